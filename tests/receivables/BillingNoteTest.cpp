// The billing note as a clerk keys it: invoices billed by hand, in part; a
// second note bills only what the first left; a note edited on a stale
// screen never bills more than is left; a note a temporary receipt took part
// of is neither changed nor deleted; what is left to bill recounts the same.

#include "CARFrmZqpaybill1View.h"
#include "ReceiptFixture.h"

namespace {

using N = CARFrmZqpaybill1View;

class BillingNoteTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        form.reset();
        note = std::make_unique<N>();
        note->InitialUpdate();
    }
    void TearDown() override
    {
        note.reset();
        ReceiptFixture::TearDown();
    }
    void cell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(note->Grid(), col, row, text); }
    void header(const char* no)
    {
        note->OnRecNew();
        note->SetDlgItemText(N::IDC_DOCNO, QString::fromLatin1(no));
        note->GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        ZQFormDriver::TypeField(note->GetDlgItemT<CBMergeEdit>(N::IDC_ARCODE), "C1");
    }
    double unbilled(const char* no)
    {
        return number("SELECT PayBillAmount FROM ZQArInvoice WHERE DocNo = ?", {QString::fromLatin1(no)});
    }
    // What is left to bill, as stored and as recounted from the note lines.
    void expectUnbilled(const char* when, double iv1, double iv2)
    {
        EXPECT_DOUBLE_EQ(unbilled("IV-1"), iv1) << when;
        EXPECT_DOUBLE_EQ(unbilled("IV-2"), iv2) << when;
        for (const char* no : {"IV-1", "IV-2"})
            ASSERT_TRUE(CMyDlgBillProcessNew::RecountReceivable(db(), 0, QString::fromLatin1(no), 2)) << when;
        EXPECT_DOUBLE_EQ(unbilled("IV-1"), iv1) << when << ": a recount changed IV-1";
        EXPECT_DOUBLE_EQ(unbilled("IV-2"), iv2) << when << ": a recount changed IV-2";
        // Billing moves no money: what is owed stays.
        expectBalancesSound(when, 1000, 2000);
    }
    std::unique_ptr<N> note;
};

TEST_P(BillingNoteTest, InvoicesBilledInPartNeverBilledTwice)
{
    ZQScriptedUi ui;
    header("BN-1");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_ARNAME), "Chai Trading");
    cell(N::ColDocNo, 0, "IV-1");
    cell(N::ColDocNo, 1, "IV-2");
    ASSERT_EQ(note->Grid()->GetRecordCount(), 2) << ui.Messages().join(" | ").toStdString();
    // More than the invoice may be billed is refused, and the totals follow.
    ui.Answer(IDOK);
    cell(N::ColPay, 1, "2500");
    EXPECT_EQ(note->Grid()->GetData(N::ColPay, 1), "");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_TOTAL), "1,000.00");
    cell(N::ColPay, 1, "1500");
    EXPECT_EQ(note->GetDlgItemText(N::IDC_TOTAL), "2,500.00");
    ASSERT_EQ(note->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT BillTemporary FROM ZQPaybill WHERE DocNo = 'BN-1'").toDouble(), 2500.0);
    EXPECT_EQ(count("ZQPaybillSub", "DocNo = 'BN-1' AND PAYBALANCE = PayAmount"), 2);
    expectUnbilled("billed", 0, 500);

    // A second note offers only what the first left.
    header("BN-2");
    ui.Answer(IDOK);
    cell(N::ColDocNo, 0, "IV-1");
    EXPECT_TRUE(ui.Messages().contains(ZQRes(QStringLiteral("NOT_DATA_INVOICE"))));
    cell(N::ColDocNo, 0, "IV-2");
    EXPECT_EQ(note->Grid()->GetData(N::ColPay, 0), "500.00");
    ASSERT_EQ(note->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    expectUnbilled("billed by two notes", 0, 0);

    // The first note, on a screen that did not see the second: IV-2 cannot be billed in full.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("BN-1")), 1);
    note->Grid()->SetData(QStringLiteral("2,000.00"), N::ColPay, 1);
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("OPEN_AMOUNT_SHORT")).arg("IV-2", "1,500.00", "2,000.00"));
    expectUnbilled("refused", 0, 0);

    // Deleted, the first note's amounts may be billed again.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("BN-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(note->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQPaybillSub", "DocNo = 'BN-1'"), 0);
    expectUnbilled("first note deleted", 1000, 1500);
}

TEST_P(BillingNoteTest, ANoteATemporaryReceiptTookPartOfIsNeitherChangedNorDeleted)
{
    ZQScriptedUi ui;
    header("BN-1");
    cell(N::ColDocNo, 0, "IV-1");
    ASSERT_EQ(note->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    exec("UPDATE ZQPaybill SET BillTemporary = 400 WHERE DocNo = 'BN-1'");
    ASSERT_EQ(note->LoadRecord(QStringLiteral("BN-1")), 1);
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_EDIT_TEMP")));
    EXPECT_EQ(note->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_EDIT_TEMP")));
    EXPECT_EQ(count("ZQPaybillSub", "DocNo = 'BN-1'"), 1);
    expectUnbilled("kept", 0, 2000);
}

ZQ_INSTANTIATE_DB_TEST(BillingNoteTest);

} // namespace
