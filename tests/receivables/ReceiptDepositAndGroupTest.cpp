// Two ways a receipt takes more than one customer's plain invoices: a special
// deposit the customer paid earlier set against an invoice (the deposit's
// balance and the customer's deposit money follow save and delete), and the
// invoices of a group of customers under one parent received at once
// (Ctrl+F8), each customer's debt lowered by its own invoices.

#include "CMyDlgSelectDocument.h"
#include "ReceiptFixture.h"
#include "ZQPickerList.h"

#include <QTreeWidget>

namespace {

class ReceiptDepositAndGroupTest : public ReceiptFixture {
protected:
    QString deposit() { return rows("SELECT BillBalance, IsConfirm FROM ZQArDepositSpecial WHERE DocNo = 'DS-1'").join(";"); }
    double held(const char* ar) { return number("SELECT EarnestAmount FROM ZQAR WHERE Code = ?", {QString::fromLatin1(ar)}); }
    double debt(const char* ar) { return number("SELECT DebtAmount FROM ZQAR WHERE Code = ?", {QString::fromLatin1(ar)}); }
    // Each invoice's balance as stored and recounted, each customer's debt, the ledger.
    void expectGroupSound(const char* when, double iv1, double iv2, double iv9)
    {
        const std::pair<const char*, double> invoices[] = {{"IV-1", iv1}, {"IV-2", iv2}, {"IV-9", iv9}};
        for (const auto& [no, balance] : invoices) {
            ASSERT_TRUE(CMyDlgBillProcessNew::RecountReceivable(db(), 0, QString::fromLatin1(no), 2)) << when;
            EXPECT_DOUBLE_EQ(left(no), balance) << when << " " << no;
        }
        EXPECT_DOUBLE_EQ(debt("C1"), iv1 + iv2) << when;
        EXPECT_DOUBLE_EQ(debt("C2"), iv9) << when;
        EXPECT_DOUBLE_EQ(number("SELECT DebtLimitBal FROM ZQAR WHERE Code = 'C2'"), 5000 - iv9) << when;
        EXPECT_DOUBLE_EQ(debt("C3"), 700) << when << ": a customer of another parent";
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }
};

TEST_P(ReceiptDepositAndGroupTest, ASpecialDepositSetAgainstAnInvoice)
{
    exec("INSERT INTO ZQArDepositSpecial (DocNo, DocDate, ArCode, NetAmount, BillBalance, IsConfirm, IsCancel, IsCompleteSave)"
         " VALUES ('DS-1', '2026/03/01', 'C1', 500, 500, 0, 0, 1)");
    exec("UPDATE ZQAR SET EarnestAmount = 500 WHERE Code = 'C1'");
    ZQScriptedUi ui;
    header(*form, "RC-1");
    typeCell(F::ColDocNo, 0, "IV-1");
    AnswerPicker(ui, {QStringLiteral("DS-1")});
    ASSERT_EQ(form->LoadOpenDocuments(7), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(gridRows(form->Grid()), QStringList({"IV-1 0 1,000.00 -1", "DS-1 8 500.00 -1"}));
    // The deposit lowers what is received: 1,000 less 500.
    EXPECT_EQ(form->GetDlgItemText(F::IDC_BATHTOTAL), "500.00");
    takeMoney(500, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(number("SELECT SumOfEarnest FROM ZQReceipt1 WHERE DocNo = 'RC-1'"), 500.0);
    EXPECT_EQ(deposit(), "0|1") << "used up, the deposit is closed";
    EXPECT_DOUBLE_EQ(held("C1"), 0);
    // The invoice is settled; the deposit money, not the debt, paid half of it.
    EXPECT_DOUBLE_EQ(left("IV-1"), 0);
    EXPECT_DOUBLE_EQ(owed(), 2000);
    EXPECT_TRUE(ZQCheckLedger(db()).isEmpty()) << ZQCheckLedger(db()).join("; ").toStdString();

    // Deleted, the receipt gives the deposit back.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(deposit(), "500|0");
    EXPECT_DOUBLE_EQ(held("C1"), 500);
    EXPECT_DOUBLE_EQ(left("IV-1"), 1000);
    EXPECT_DOUBLE_EQ(owed(), 3000);
}

TEST_P(ReceiptDepositAndGroupTest, TheInvoicesOfTheCustomersUnderOneParent)
{
    exec("UPDATE ZQAR SET ParentCode = 'P1' WHERE Code = 'C1'");
    exec("INSERT INTO ZQAR (Code, Name1, ActiveStatus, ParentCode, DebtLimit1, DebtLimitBal, DebtAmount, EarnestAmount)"
         " VALUES ('C2', 'Chai Branch', 1, 'P1', 5000, 4600, 400, 0), ('C3', 'Other Co', 1, 'P2', 0, 0, 700, 0)");
    exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, PosStatus, NetDebtAmount, TotalAmount, BillBalance,"
         " PayBillAmount, BillTemporary, ExchangeRate, IsCancel, IsCompleteSave) VALUES"
         " ('IV-9', '2026/03/05', 'C2', 1, 0, 400, 400, 400, 400, 400, 1, 0, 1),"
         " ('IV-8', '2026/03/05', 'C3', 1, 0, 700, 700, 700, 700, 700, 1, 0, 1)");
    ZQScriptedUi ui;
    header(*form, "RC-1");
    QStringList listed;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgSelectDocument*>(d);
        if (!dlg)
            return int(IDCANCEL);
        for (int r = 0; r < dlg->List()->topLevelItemCount(); ++r) {
            listed << dlg->List()->topLevelItem(r)->text(1);
            ZQSetRowChecked(dlg->List()->topLevelItem(r), true);
        }
        dlg->OnOK();
        return dlg->Result();
    });
    ASSERT_TRUE(form->OnKey(Qt::Key_F8, Qt::ControlModifier));
    listed.sort();
    EXPECT_EQ(listed, QStringList({"IV-1", "IV-2", "IV-9"})) << "only the parent's customers";
    ASSERT_EQ(form->Grid()->GetRecordCount(), 3);
    takeMoney(3400, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    // Each line keeps the customer of its invoice.
    EXPECT_EQ(rows("SELECT InvoiceNo, ArCode FROM ZQReceiptSub1 WHERE DocNo = 'RC-1' ORDER BY InvoiceNo"),
              QStringList({"IV-1|C1", "IV-2|C1", "IV-9|C2"}));
    expectGroupSound("a group received", 0, 0, 0);

    // Cancelled, each customer owes its invoices again.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQReceipt1 WHERE DocNo = 'RC-1'"), "1");
    expectGroupSound("cancelled", 1000, 2000, 400);
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ReceiptDepositAndGroupTest);
