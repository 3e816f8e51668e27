// The billing note a supplier hands in, as the clerk keys it: invoices billed
// in part, a second note offered only what the first left, a typed number
// held to the same rules as the lists, an edited note giving its old
// amounts back first, a note a payment took kept as it is, a deleted note's
// amounts billable again; what is left to bill recounts the same each time.

#include "ApNotesFixture.h"
#include "PayablesAnswers.h"
#include "CAPFrmApStatement1View.h"
#include "CMyDlgSelectDocument.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QDir>
#include <QTreeWidget>
#include <memory>

namespace {

using N = CAPFrmApStatement1View;

class ApStatementTest : public ApNotesFixture {
protected:
    void SetUp() override
    {
        ApNotesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        note = std::make_unique<N>();
        note->InitialUpdate();
    }
    void TearDown() override
    {
        note.reset();
        ApNotesFixture::TearDown();
    }
    void cell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(note->Grid(), col, row, text); }
    void header(const char* no)
    {
        note->OnRecNew();
        note->SetDlgItemText(N::IDC_DOCNO, QString::fromLatin1(no));
        note->GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(QStringLiteral("10/03/2569"));
        ZQFormDriver::TypeField(note->GetDlgItemT<CBMergeEdit>(N::IDC_APCODE), "S1");
    }
    // Billing moves no money: the supplier is owed as much as before.
    void expectUnbilled(const char* when, double pi1, double pi2)
    {
        expectInvoices(when, "PayBillAmount", pi1, pi2);
        expectInvoices(when, "BillBalance", 1000, 2000);
        EXPECT_DOUBLE_EQ(owed(), 2700) << when;
    }
    std::unique_ptr<N> note;
};

TEST_P(ApStatementTest, InvoicesBilledInPartNeverBilledTwice)
{
    ZQScriptedUi ui;
    header("SB-1");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_APNAME), "Siam Supply");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_CREDITDAY), "30");
    cell(N::ColDocNo, 0, "PI-1");
    cell(N::ColDocNo, 1, "PI-2");
    ASSERT_EQ(note->Grid()->GetRecordCount(), 2) << messages(ui).toStdString();
    EXPECT_EQ(note->Grid()->GetData(N::ColDesc, 0), ZQRes(QStringLiteral("PURCHASES_RECEIVE_NO")));
    // More than the invoice has left to bill is refused, and the totals follow.
    ui.Answer(IDOK);
    cell(N::ColPay, 1, "2500");
    EXPECT_EQ(note->Grid()->GetData(N::ColPay, 1), "");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_TOTAL), "1,000.00");
    cell(N::ColPay, 1, "1500");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_TOTAL), "2,500.00");
    ASSERT_EQ(note->RecSave(), 1) << messages(ui).toStdString();
    EXPECT_EQ(count("ZQStatementSub", "DocNo = 'SB-1' AND PayBalance = PayAmount AND HomeAmount = PayAmount"), 2);
    EXPECT_EQ(rows("SELECT ApCode, TotalAmount, SumOfInvoice, IsCompleteSave FROM ZQStatement WHERE DocNo = 'SB-1'"),
              QStringList({"S1|2500|2500|1"}));
    expectUnbilled("billed", 0, 500);
    EXPECT_EQ(invoiceColumn("StatementState", "PI-1"), 1);
    EXPECT_EQ(invoiceColumn("StatementState", "PI-2"), 0);

    // A second note: a typed number is held to the lists' rules, so what the
    // first note billed in full is not offered again.
    header("SB-2");
    ui.Answer(IDOK);
    cell(N::ColDocNo, 0, "PI-1");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_DATA_INVOICE")));
    cell(N::ColDocNo, 0, "PI-2");
    EXPECT_EQ(note->Grid()->GetData(N::ColPay, 0), "500.00");
    // Nor is a document already on the note listed or typed a second time.
    QStringList offered;
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(note->LoadOpenDocuments(N::LoadInvoices), 0);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(' ').toStdString();
    ui.Answer(IDOK);
    cell(N::ColDocNo, 1, "PI-2");
    EXPECT_EQ(note->Grid()->GetData(N::ColDocNo, 1), "");
    ASSERT_EQ(note->RecSave(), 1) << messages(ui).toStdString();
    expectUnbilled("billed by two notes", 0, 0);

    // The first note edited: its old amounts go back first, then the new ones are taken.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("SB-1")), 1);
    EXPECT_EQ(note->Grid()->GetShadowData(N::HidLimit, 1), "1,500.00");
    cell(N::ColPay, 1, "1000");
    ASSERT_EQ(note->RecSave(), 1) << messages(ui).toStdString();
    expectUnbilled("first note lowered", 0, 500);

    // Deleted, the second note's amount may be billed again.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("SB-2")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(note->RecDelete(), 1) << messages(ui).toStdString();
    EXPECT_EQ(count("ZQStatementSub", "DocNo = 'SB-2'"), 0);
    expectUnbilled("second note deleted", 0, 1000);
}

TEST_P(ApStatementTest, ListsOfferWhatIsLeftAndAReturnLowersTheNote)
{
    ZQScriptedUi ui;
    header("SB-1");
    AnswerPicker(ui, {"PI-1", "PI-2"});
    EXPECT_EQ(note->LoadOpenDocuments(N::LoadInvoices), 2);
    QStringList offered;
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(note->LoadOpenDocuments(N::LoadInvoicesIR), 0);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(' ').toStdString();
    AnswerPicker(ui, {"RT-1"});
    EXPECT_EQ(note->LoadOpenDocuments(N::LoadReturns), 1);
    ASSERT_EQ(note->Grid()->GetRecordCount(), 3);
    EXPECT_EQ(note->Grid()->GetData(N::ColDesc, 2), ZQRes(QStringLiteral("CREDITNOTE")));
    EXPECT_EQ(note->GetDlgItemText(N::IDC_SUMINVOICE), "3,000.00");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_SUMCREDIT), "300.00");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_TOTAL), "2,700.00");
    ASSERT_EQ(note->RecSave(), 1) << messages(ui).toStdString();
    EXPECT_DOUBLE_EQ(number("SELECT PayBillAmount FROM ZQStkRefund WHERE DocNo = 'RT-1'"), 0);
    expectUnbilled("all billed", 0, 0);
    // Lists offer nothing more.
    header("SB-2");
    for (int entry : {N::LoadInvoices, N::LoadReturns}) {
        offered.clear();
        AnswerPicker(ui, {}, &offered);
        EXPECT_EQ(note->LoadOpenDocuments(entry), 0) << entry;
        EXPECT_TRUE(offered.isEmpty()) << entry << ": " << offered.join(' ').toStdString();
    }
}

// Ticks every document the next Select Document dialog lists.
void tickAll(ZQScriptedUi& ui)
{
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgSelectDocument*>(d);
        if (!dlg)
            return int(IDCANCEL);
        for (int r = 0; r < dlg->List()->topLevelItemCount(); ++r)
            dlg->List()->topLevelItem(r)->setCheckState(0, Qt::Checked);
        dlg->OnOK();
        return dlg->Result();
    });
}

TEST_P(ApStatementTest, DocumentsTickedInTheListAreHeldToTheListsRules)
{
    ZQScriptedUi ui;
    header("SB-1");
    cell(N::ColDocNo, 0, "PI-1");
    cell(N::ColPay, 0, "400");
    // The document on the note is not listed; the others come in whole.
    tickAll(ui);
    EXPECT_EQ(note->LoadSelectedDocuments(), 2);
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_EQ(note->GetDlgItemText(N::IDC_TOTAL), "2,100.00");
    ASSERT_EQ(note->RecSave(), 1) << messages(ui).toStdString();
    expectUnbilled("billed", 600, 0);
    // A second note: what the first billed in full is listed (it is still to be paid) but not taken.
    header("SB-2");
    tickAll(ui);
    EXPECT_EQ(note->LoadSelectedDocuments(), 1);
    ASSERT_EQ(note->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(note->Grid()->GetData(N::ColDocNo, 0), "PI-1");
    EXPECT_EQ(note->Grid()->GetData(N::ColPay, 0), "600.00");
}

TEST_P(ApStatementTest, ANoteTakenOrConfirmedIsKept)
{
    ZQScriptedUi ui;
    header("SB-1");
    cell(N::ColDocNo, 0, "PI-1");
    ASSERT_EQ(note->RecSave(), 1) << messages(ui).toStdString();
    const struct {
        const char* change;
        const char* saveKey;
        const char* deleteKey;
    } cases[] = {
        {"BillStatus = 1", "CANNOT_UPDATE_STATEMENT", "CANNOT_DELETE_STATEMENT"},
        {"BillStatus = 0, IsConfirm = 1", "NOT_SAVE_ISCONFIRM", "CANCEL_DELETE_CONFIRM"},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE ZQStatement SET %1 WHERE DocNo = 'SB-1'").arg(QLatin1String(c.change)));
        ASSERT_EQ(note->LoadRecord(QStringLiteral("SB-1")), 1);
        EXPECT_EQ(note->RecSave(), 0) << c.change;
        EXPECT_EQ(ui.LastMessage(), ZQRes(QLatin1String(c.saveKey))) << c.change;
        EXPECT_EQ(note->RecDelete(), 0) << c.change;
        EXPECT_EQ(ui.LastMessage(), ZQRes(QLatin1String(c.deleteKey))) << c.change;
        EXPECT_EQ(count("ZQStatementSub", "DocNo = 'SB-1'"), 1) << c.change;
        expectUnbilled(c.change, 0, 2000);
    }
}

TEST_P(ApStatementTest, PrintedNoteShowsTheBillsAndTheTaxTheyInclude)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    header("SB-1");
    cell(N::ColDocNo, 0, "PI-1");
    AnswerPicker(ui, {"RT-1"});
    EXPECT_EQ(note->LoadOpenDocuments(N::LoadReturns), 1);
    ASSERT_EQ(note->RecSave(), 1) << messages(ui).toStdString();
    ASSERT_EQ(note->LoadRecord(QStringLiteral("SB-1")), 1);
    const QString file = QDir(tempDir()).filePath(QStringLiteral("SB-1.pdf"));
    ZQAnswerPrintToPdfFile(ui, file);
    EXPECT_EQ(note->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    // At 7% VAT: the invoice of 1,000.00 holds 65.42 of it; the return prints negative.
    ZQExpectPdfTexts(pages[0], {"SB-1", "PI-1", "RT-1", "934.58", "65.42", "1,000.00", "(280.37)", "(19.63)", "(300.00)",
                                "654.21", "45.79"},
                     {});
    EXPECT_EQ(number("SELECT PrintCount FROM ZQStatement WHERE DocNo = 'SB-1'"), 1.0);
}

ZQ_INSTANTIATE_DB_TEST(ApStatementTest);

} // namespace
