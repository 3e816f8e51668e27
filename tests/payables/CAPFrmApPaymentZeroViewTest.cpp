// The write-off of payables as a clerk keys it: what a payment left of an
// invoice written off, edited and deleted; never more than a bill has left,
// no bill twice; the supplier's balance, the bills' balances and the ledger
// checked against a recount after each step.

#include "ApNotesFixture.h"
#include "PayablesAnswers.h"
#include "CAPFrmApPaymentZeroView.h"
#include "CDlgMultiCurrency.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QDir>

#include <memory>

namespace {

using W = CAPFrmApPaymentZeroView;

// The state a test starts from: PI-1 has 1,000 left, PI-2 has 500 after a payment of 1,500, the
// return RT-1 stands at 300 against them, and the supplier is owed 1,200.
class ApWriteOffTest : public ApNotesFixture {
protected:
    void SetUp() override
    {
        ApNotesFixture::SetUp();
        // A skip or a failed ASSERT in the base returns from the base's SetUp alone, so it has to
        // be looked for here before the company is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // 1,500 of PI-2 paid beforehand.
        exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, ApCode, InvoiceNo, BillType, PayAmount) "
             "VALUES ('PV-1', '2026/03/15', 'S1', 'PI-2', 0, 1500)");
        // The payment was put in as a bare row; the recount takes it off PI-2's BillBalance, 2,000
        // less 1,500. The supplier's DebtAmount is then set by hand, 2,700 less 1,500.
        ASSERT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 0, QStringLiteral("PI-2"), 2));
        exec("UPDATE ZQAP SET DebtAmount = 1200 WHERE Code = 'S1'");
        writeOff = std::make_unique<W>();
        writeOff->InitialUpdate();
        writeOff->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        // The form goes first, while the application still has the rights provider and the
        // company's data source that the base takes away.
        writeOff.reset();
        ApNotesFixture::TearDown();
    }
    void cell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(writeOff->Grid(), col, row, text); }
    // The bills as stored and recounted; the supplier is owed what its bills have left.
    void expectBalances(const char* when, double pi2)
    {
        // PI-1 and RT-1 must stay as they are while PI-2 changes, and the supplier is owed the
        // bills less the return: 500 left of PI-2 means 1,200 owed. expectInvoices also recounts
        // both bills, so a stored balance that the documents do not explain fails here.
        expectInvoices(when, "BillBalance", 1000, pi2);
        EXPECT_DOUBLE_EQ(owed(), 1000 + pi2 - 300) << when;
        EXPECT_DOUBLE_EQ(number("SELECT BillBalance FROM ZQStkRefund WHERE DocNo = 'RT-1'"), 300) << when;
    }
    std::unique_ptr<W> writeOff;
};

TEST_P(ApWriteOffTest, WhatIsLeftWrittenOffEditedAndDeleted)
{
    ZQScriptedUi ui;
    expectBalances("paid in part", 500);
    writeOff->SetDlgItemText(W::IDC_DOCNO, QStringLiteral("WP-1"));
    writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_DOCDATE)->SetData(QStringLiteral("31/03/2569"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_APCODE), "S1");
    EXPECT_EQ(writeOff->GetDlgItemText(W::IDC_APNAME), "Siam Supply");
    cell(W::ColDocNo, 0, "PI-2");
    ASSERT_EQ(writeOff->Grid()->GetRecordCount(), 1) << messages(ui).toStdString();
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColBalance, 0), "500.00");
    // More than is left goes back to what is left.
    ui.Answer(IDOK);
    cell(W::ColPay, 0, "800");
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColPay, 0), "500.00");
    EXPECT_EQ(writeOff->GetDlgItemText(W::IDC_PAYAMOUNT), "500.00");
    // The same bill is not taken twice, and only invoices are found by number.
    for (const char* typed : {"PI-2", "RT-1"}) {
        // An answer is queued in each round for the message of the refused number. RT-1 is open
        // and of the same supplier, yet a return comes onto the grid through LoadReturns and not
        // by its number.
        ui.Answer(IDOK);
        cell(W::ColDocNo, 1, QString::fromLatin1(typed));
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_DATA_INVOICE"))) << typed;
        EXPECT_EQ(writeOff->Grid()->GetData(W::ColDocNo, 1), "") << typed;
    }
    ASSERT_EQ(writeOff->RecSave(), 1) << messages(ui).toStdString();
    EXPECT_EQ(rows("SELECT ApCode, InvoiceNo, PayAmount, BillType, LineNumber FROM ZQPaymentSub2 WHERE DocNo = 'WP-1'"),
              QStringList({"S1|PI-2|500|0|0"}));
    EXPECT_EQ(voucherLines("WP-1", 36), QStringList({"2110 500/0", "4900 0/500"}));
    expectBalances("written off", 0);

    // Edited: the old amount goes back first; on a stored write-off too no more than the bill had left.
    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WP-1")), 1);
    // PI-2's stored balance is 0 by now, but WP-1's own 500 counts as free again while it is
    // edited, so 600 is cut to 500 and not to 0.
    ui.Answer(IDOK);
    cell(W::ColPay, 0, "600");
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColPay, 0), "500.00");
    cell(W::ColPay, 0, "300");
    ASSERT_EQ(writeOff->RecSave(), 1) << messages(ui).toStdString();
    // The voucher is replaced, not added to: still two lines, now of 300.
    EXPECT_EQ(voucherLines("WP-1", 36), QStringList({"2110 300/0", "4900 0/300"}));
    expectBalances("written off in part", 200);

    // A second write-off may take only what the first left.
    writeOff->OnRecNew();
    writeOff->SetDlgItemText(W::IDC_DOCNO, QStringLiteral("WP-2"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_APCODE), "S1");
    cell(W::ColDocNo, 0, "PI-2");
    // The row takes the whole rest by itself: 500 less the 300 of WP-1.
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColPay, 0), "200.00");
    ASSERT_EQ(writeOff->RecSave(), 1) << messages(ui).toStdString();
    expectBalances("written off by two", 0);

    // WP-2 keeps its 200, so deleting WP-1 gives back 300 and not the full 500, and its voucher
    // lines go with it.
    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WP-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(writeOff->RecDelete(), 1) << messages(ui).toStdString();
    EXPECT_EQ(count("ZQPayment2", "DocNo = 'WP-1'"), 0);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'WP-1'"), 0);
    expectBalances("first write-off deleted", 300);
}

TEST_P(ApWriteOffTest, AWriteOffWhoseVoucherCannotBeMadeSaysSo)
{
    ZQScriptedUi ui;
    // The posting format names no journal book: no voucher can be made of it.
    exec("UPDATE ZQGLFormat SET GLBookCode = NULL WHERE Code = 'WP01'");
    writeOff->SetDlgItemText(W::IDC_DOCNO, QStringLiteral("WP-7"));
    writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_DOCDATE)->SetData(QStringLiteral("31/03/2569"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_APCODE), "S1");
    cell(W::ColDocNo, 0, "PI-2");
    ui.Answer(IDOK);
    // The return value is 1 even though no voucher comes of it, so a caller cannot learn of the
    // missing voucher from RecSave; the message is what tells.
    ASSERT_EQ(writeOff->RecSave(), 1) << messages(ui).toStdString();
    // Saved, its bills written off, and the clerk told that its voucher is still to be made.
    EXPECT_EQ(count("ZQPayment2", "DocNo = 'WP-7'"), 1);
    EXPECT_TRUE(voucherLines("WP-7", 36).isEmpty());
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("POST_GL_NOT_COMPLETE"))) << messages(ui).toStdString();
    expectBalances("written off without its voucher", 0);
}

TEST_P(ApWriteOffTest, WhatABillingNoteLeftWrittenOffThroughTheNote)
{
    ZQScriptedUi ui;
    // A billing note of the supplier bills what is left of PI-2.
    exec("INSERT INTO ZQStatement (DocNo, DocDate, ApCode, TotalAmount, BillStatus, IsCompleteSave)"
         " VALUES ('SB-1', '2026/03/20', 'S1', 500, 0, 1)");
    exec("INSERT INTO ZQStatementSub (DocNo, DocDate, ApCode, InvoiceNo, InvoiceDate, BillType, InvBalance, PayAmount,"
         " PayBalance, HomeAmount, LineNumber) VALUES ('SB-1', '2026/03/20', 'S1', 'PI-2', '2026/03/02', 0, 500, 500, 500, 500, 0)");
    // The note was put in as bare rows; the recount brings PI-2 in line with it before the form
    // looks for open documents.
    ASSERT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 0, QStringLiteral("PI-2"), 2));
    // Read afresh at each step as BillStatus|PayBalance: 0|500 with nothing written off, 2|300
    // with 200 of the 500, 1|0 with the whole.
    const auto note = [this] {
        return rows("SELECT s.BillStatus, l.PayBalance FROM ZQStatement s JOIN ZQStatementSub l ON l.DocNo = s.DocNo"
                    " WHERE s.DocNo = 'SB-1'");
    };
    writeOff->SetDlgItemText(W::IDC_DOCNO, QStringLiteral("WP-1"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_APCODE), "S1");
    // Queued before the load, which asks for the documents while it runs and returns how many rows
    // it added.
    AnswerPicker(ui, {"SB-1"});
    EXPECT_EQ(writeOff->LoadOpenDocuments(W::LoadBillingNotes), 1);
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColPay, 0), "500.00");
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColDesc, 0), ZQRes(QStringLiteral("STATEMENT")));
    // The bill is on the grid once: neither the note nor the bill itself is offered again.
    QStringList offered;
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(writeOff->LoadOpenDocuments(W::LoadBillingNotes), 0);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(' ').toStdString();
    offered.clear();
    AnswerPicker(ui, {"PI-1"}, &offered);
    EXPECT_EQ(writeOff->LoadOpenDocuments(W::LoadInvoices), 1);
    EXPECT_EQ(offered, QStringList({"PI-1"}));
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColDocNo, 1), "PI-1");
    // PI-1 was added to see what the picker offers; it must go before the save, as the balances
    // below expect its 1,000 untouched.
    writeOff->Grid()->DeleteRow(1);
    ASSERT_EQ(writeOff->RecSave(), 1) << messages(ui).toStdString();
    // The line keeps both the bill and the note it was reached through; the edit and the delete
    // further down have to bring both up to date.
    EXPECT_EQ(rows("SELECT InvoiceNo, PayBillNo, PayAmount FROM ZQPaymentSub2 WHERE DocNo = 'WP-1'"), QStringList({"PI-2|SB-1|500"}));
    EXPECT_EQ(note(), QStringList({"1|0"}));
    expectBalances("written off through the note", 0);

    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WP-1")), 1);
    cell(W::ColPay, 0, "200");
    ASSERT_EQ(writeOff->RecSave(), 1) << messages(ui).toStdString();
    EXPECT_EQ(note(), QStringList({"2|300"}));
    expectBalances("written off in part through the note", 300);

    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WP-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(writeOff->RecDelete(), 1) << messages(ui).toStdString();
    EXPECT_EQ(note(), QStringList({"0|500"}));
    expectBalances("write-off deleted", 500);
}

TEST_P(ApWriteOffTest, AConfirmedWriteOffIsKept)
{
    ZQScriptedUi ui;
    writeOff->SetDlgItemText(W::IDC_DOCNO, QStringLiteral("WP-1"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_APCODE), "S1");
    AnswerPicker(ui, {"PI-1", "PI-2"});
    EXPECT_EQ(writeOff->LoadOpenDocuments(W::LoadInvoices), 2);
    AnswerPicker(ui, {"RT-1"});
    EXPECT_EQ(writeOff->LoadOpenDocuments(W::LoadReturns), 1);
    // A return counts against the bills: 1,000 and 500 less 300.
    EXPECT_EQ(writeOff->GetDlgItemText(W::IDC_PAYAMOUNT), "1,200.00");
    ASSERT_EQ(writeOff->RecSave(), 1) << messages(ui).toStdString();
    // expectBalances does not fit here, as it expects PI-1 at 1,000 and RT-1 at 300.
    expectInvoices("all written off", "BillBalance", 0, 0);
    EXPECT_DOUBLE_EQ(owed(), 0);
    exec("UPDATE ZQPayment2 SET IsConfirm = 1 WHERE DocNo = 'WP-1'");
    // The flag was set straight in the table, so the record is loaded again before the save and
    // the delete are tried on it.
    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WP-1")), 1);
    EXPECT_EQ(writeOff->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_UPDATE_ISCONFIRM")));
    EXPECT_EQ(writeOff->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANCEL_DELETE_CONFIRM")));
    EXPECT_DOUBLE_EQ(owed(), 0);
}

TEST_P(ApWriteOffTest, AForeignReturnWrittenOffAtANewRateGainsWhatItsHomeValueRose)
{
    // The application object outlives the test, and a failed ASSERT returns at once; the
    // destructor puts the flag back on that way out too.
    struct MultiCurrency {
        MultiCurrency() { ZQApp().IsMultiCurrency = 1; }
        ~MultiCurrency() { ZQApp().IsMultiCurrency = 0; }
    } multiCurrency;
    exec("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'US dollar', 30)");
    exec("UPDATE ZQStkRefund SET CurrencyCode = 'USD', ExchangeRate = 30 WHERE DocNo = 'RT-1'");
    // SetUp initialised its form with multi-currency off, so a new one takes its place.
    writeOff = std::make_unique<W>();
    writeOff->InitialUpdate();
    ZQScriptedUi ui;
    writeOff->SetDlgItemText(W::IDC_DOCNO, QStringLiteral("WP-1"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_APCODE), "S1");
    AnswerPicker(ui, {"RT-1"});
    ASSERT_EQ(writeOff->LoadOpenDocuments(W::LoadReturns), 1);
    // The return's 300 at its stored rate of 30.
    EXPECT_EQ(writeOff->Grid()->GetShadowData(W::HidHome1, 0), "9,000.00");
    // Every row of a supplier's write-off, a return too, gains the new home value less the old.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CDlgMultiCurrency*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // 300 at 31 is 9,300, which is 300 above the 9,000 at the old rate. The two checks read
        // this in the dialog before OK hands it to the row.
        ZQFormDriver::TypeField(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_NEWRATE), QStringLiteral("31"));
        EXPECT_EQ(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_NEWAMOUNT)->GetData(), "9,300.00");
        EXPECT_EQ(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_PROFIT)->GetData(), "300.00");
        dlg->OnOK();
        return int(IDOK);
    });
    writeOff->EditRowExchange(0);
    // The checks inside the answer run only if the dialog opened; this line fails when it did not.
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_EQ(writeOff->Grid()->GetShadowData(W::HidNewRate, 0).toDouble(), 31.0);
    EXPECT_EQ(writeOff->Grid()->GetShadowData(W::HidHome2, 0), "9,300.00");
    EXPECT_EQ(writeOff->Grid()->GetShadowData(W::HidProfit, 0), "300.00");
    EXPECT_EQ(writeOff->GetDlgItemText(W::IDC_PROFIT), "300.00");
}

TEST_P(ApWriteOffTest, PrintedWriteOffShowsTheSupplierAndTheBillsAsStored)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    writeOff->SetDlgItemText(W::IDC_DOCNO, QStringLiteral("WP-1"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(W::IDC_APCODE), "S1");
    cell(W::ColDocNo, 0, "PI-2");
    ASSERT_EQ(writeOff->RecSave(), 1) << messages(ui).toStdString();
    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WP-1")), 1);
    const QString file = QDir(tempDir()).filePath(QStringLiteral("WP-1.pdf"));
    ZQAnswerPrintToPdfFile(ui, file);
    EXPECT_EQ(writeOff->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    // PI-1 is a bill of the same supplier but not part of this write-off, so its number must stay
    // off the page.
    ZQExpectPdfTexts(pages[0], {"WP-1", "S1", "PI-2", "500", "PAYABLE WRITE-OFF"}, {"PI-1"});
    // Printing also writes to the stored write-off: one print, a count of 1.
    EXPECT_EQ(number("SELECT PrintCount FROM ZQPayment2 WHERE DocNo = 'WP-1'"), 1.0);
}

ZQ_INSTANTIATE_DB_TEST(ApWriteOffTest);

} // namespace
