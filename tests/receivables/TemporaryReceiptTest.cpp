// The temporary receipt as a cashier keys it: an invoice reserved in part,
// no longer offered to the receipt directly but through the temporary
// receipt, taken over by a receipt (then neither changed nor deleted), free
// again when that receipt is cancelled, its reservation given back when it
// is deleted; every step's balances checked against a recount.

#include "CARFrmZQRecipt3View.h"
#include "CARFrmZqpaybill1View.h"
#include "ReceiptFixture.h"

namespace {

using T = CARFrmZQRecipt3View;
using N = CARFrmZqpaybill1View;

class TemporaryReceiptTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        temp = std::make_unique<T>();
        temp->InitialUpdate();
    }
    void TearDown() override
    {
        temp.reset();
        ReceiptFixture::TearDown();
    }
    double reserved(const char* no) { return number("SELECT BillTemporary FROM ZQArInvoice WHERE DocNo = ?", {QString::fromLatin1(no)}); }
    QString status(const char* no) { return scalar("SELECT BillStatus FROM ZQReceipt2 WHERE DocNo = ?", {QString::fromLatin1(no)}); }
    void tempCell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(temp->Grid(), col, row, text); }
    std::unique_ptr<T> temp;
};

TEST_P(TemporaryReceiptTest, ReservesItsDocumentsUntilAReceiptTakesItOver)
{
    ZQScriptedUi ui;
    header(*temp, "TR-1");
    tempCell(T::ColDocNo, 0, "IV-1");
    ASSERT_EQ(gridRows(temp->Grid()), QStringList({"IV-1 0 1,000.00 -1"})) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(temp->Grid()->GetData(T::ColBalance, 0), "1,000.00");
    // More than the invoice has left to reserve is refused.
    ui.Answer(IDOK);
    tempCell(T::ColPay, 0, "1200");
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QStringLiteral("DATA_INCORRECT_PLEASE_NEWPAY")))) << ui.LastMessage().toStdString();
    EXPECT_EQ(temp->Grid()->GetData(T::ColPay, 0), "") << "emptied for the clerk to type again";
    tempCell(T::ColPay, 0, "600");
    EXPECT_EQ(temp->GetDlgItemText(T::IDC_RECEIPT), "600.00");
    ASSERT_EQ(temp->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT InvoiceNo, PayAmount, BillType FROM ZQReceiptSub2 WHERE DocNo = 'TR-1'"), QStringList({"IV-1|600|0"}));
    EXPECT_DOUBLE_EQ(reserved("IV-1"), 400);
    // A temporary receipt moves no balance.
    expectBalancesSound("reserved", 1000, 2000);

    // The receipt no longer takes IV-1 directly, but through the temporary receipt.
    header(*form, "RC-1");
    QStringList offered;
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(form->LoadOpenDocuments(0), 0);
    EXPECT_EQ(offered, QStringList({"IV-2"}));
    AnswerPicker(ui, {QStringLiteral("TR-1")});
    EXPECT_EQ(form->LoadOpenDocuments(5), 1);
    ASSERT_EQ(gridRows(form->Grid()), QStringList({"IV-1 0 600.00 TR-1 1"}));
    // Through it the receipt may take what the invoice has not reserved besides.
    ui.Answer(IDOK);
    typeCell(F::ColPay, 0, "1100");
    EXPECT_EQ(form->Grid()->GetData(F::ColPay, 0), "1,000.00");
    EXPECT_TRUE(ui.LastMessage().contains(ZQRes(QStringLiteral("FROM_STATEMENT"))));
    typeCell(F::ColPay, 0, "600");
    takeMoney(600, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT RefNo, RefType FROM ZQReceiptSub1 WHERE DocNo = 'RC-1'"), QStringList({"TR-1|1"}));
    EXPECT_EQ(status("TR-1"), "1");
    expectBalancesSound("taken over", 400, 2000);

    // Taken over, it stays as it is.
    ASSERT_EQ(temp->LoadRecord(QStringLiteral("TR-1")), 1);
    EXPECT_EQ(temp->Grid()->GetShadowData(F::HidBillBalance, 0), "1,000.00");
    EXPECT_EQ(temp->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_UPDATE_PAY")));
    EXPECT_EQ(temp->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_PAY")));

    // The receipt cancelled settles nothing more: the temporary receipt is free again.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(status("TR-1"), "0");
    expectBalancesSound("receipt cancelled", 1000, 2000);

    // Deleted, its reservation is given back.
    ASSERT_EQ(temp->LoadRecord(QStringLiteral("TR-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(temp->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQReceiptSub2"), 0);
    EXPECT_DOUBLE_EQ(reserved("IV-1"), 1000);
    expectBalancesSound("deleted", 1000, 2000);
}

TEST_P(TemporaryReceiptTest, TypedNumbersAndStatesItRefuses)
{
    exec("INSERT INTO ZQCreditNote (DocNo, DocDate, ArCode, NetDebtAmount, BillBalance, PayBillAmount, BillTemporary,"
         " ReturnStatus, ReturnMoney, IsCancel, IsCompleteSave) VALUES ('CN-1', '2026/03/03', 'C1', 100, 100, 100, 100, 0, 0, 0, 1)");
    ZQScriptedUi ui;
    header(*temp, "TR-1");
    // Only invoices are typed in; a credit note comes through the pop-up.
    ui.Answer(IDOK);
    tempCell(T::ColDocNo, 0, "CN-1");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_DATA_INVOICE")));
    EXPECT_TRUE(temp->Grid()->GetData(T::ColDocNo, 0).isEmpty());
    tempCell(T::ColDocNo, 0, "IV-2");
    AnswerPicker(ui, {QStringLiteral("CN-1")});
    EXPECT_EQ(temp->LoadOpenDocuments(T::LoadCreditNotes), 1);
    EXPECT_EQ(temp->GetDlgItemText(T::IDC_BATHTOTAL), "1,900.00");
    ASSERT_EQ(temp->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(reserved("IV-2"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT BillTemporary FROM ZQCreditNote WHERE DocNo = 'CN-1'"), 0);

    // A second temporary receipt finds nothing left of IV-2 to reserve.
    header(*temp, "TR-2");
    ui.Answer(IDOK);
    tempCell(T::ColDocNo, 0, "IV-2");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_DATA_INVOICE")));

    // Confirmed, it is neither changed nor deleted.
    ASSERT_EQ(temp->LoadRecord(QStringLiteral("TR-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(temp->OnKey(Qt::Key_F5, Qt::ShiftModifier));
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQReceipt2 WHERE DocNo = 'TR-1'"), "1");
    ASSERT_EQ(temp->LoadRecord(QStringLiteral("TR-1")), 1);
    EXPECT_EQ(temp->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_UPDATE_ISCONFIRM")));
    EXPECT_EQ(temp->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANCEL_DELETE_CONFIRM")));
    // F5 alone does nothing.
    EXPECT_TRUE(temp->OnKey(Qt::Key_F5, Qt::NoModifier));
}

// A billing note's lines reserved by a temporary receipt: the note is no
// longer changed, what it has open to temporary receipts falls, and a
// receipt takes the bills through the temporary receipt.
TEST_P(TemporaryReceiptTest, ABillingNotesLinesReservedAndReceivedThroughIt)
{
    ZQScriptedUi ui;
    auto note = std::make_unique<N>();
    note->InitialUpdate();
    header(*note, "BN-1", "05/03/2569");
    ZQFormDriver::TypeCell(note->Grid(), N::ColDocNo, 0, "IV-1");
    ASSERT_EQ(note->RecSave(), 1) << ui.Messages().join(" | ").toStdString();

    header(*temp, "TR-1");
    AnswerPicker(ui, {QStringLiteral("BN-1")});
    EXPECT_EQ(temp->LoadOpenDocuments(T::LoadBillingNotes), 1);
    ASSERT_EQ(gridRows(temp->Grid()), QStringList({"IV-1 0 1,000.00 BN-1 0"}));
    tempCell(T::ColPay, 0, "700");
    ASSERT_EQ(temp->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT PaybillNo, PayAmount FROM ZQReceiptSub2 WHERE DocNo = 'TR-1'"), QStringList({"BN-1|700"}));
    EXPECT_EQ(rows("SELECT h.BillTemporary, h.BillStatus, l.PayBalance FROM ZQPaybill h JOIN ZQPaybillSub l ON l.DocNo = h.DocNo"),
              QStringList({"300|2|300"}));
    ASSERT_EQ(note->LoadRecord(QStringLiteral("BN-1")), 1);
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_EDIT_TEMP")));

    // The receipt takes the bill through the temporary receipt.
    header(*form, "RC-1");
    AnswerPicker(ui, {QStringLiteral("TR-1")});
    EXPECT_EQ(form->LoadOpenDocuments(5), 1);
    EXPECT_EQ(gridRows(form->Grid()), QStringList({"IV-1 0 700.00 TR-1 1"}));
    takeMoney(700, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    expectBalancesSound("received through the temporary receipt", 300, 2000);
    // Deleting the temporary receipt's receipt frees the note's share again.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1);
    ASSERT_EQ(temp->LoadRecord(QStringLiteral("TR-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(temp->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT h.BillTemporary, h.BillStatus, l.PayBalance FROM ZQPaybill h JOIN ZQPaybillSub l ON l.DocNo = h.DocNo"),
              QStringList({"1000|0|1000"}));
    expectBalancesSound("all deleted", 1000, 2000);
}

ZQ_INSTANTIATE_DB_TEST(TemporaryReceiptTest);

} // namespace
