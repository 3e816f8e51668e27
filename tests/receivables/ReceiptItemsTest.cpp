// What a receipt keeps beside its lines, as the cashier sets it: the invoice
// items it pays (F9), stored once however often it is saved; the credit a
// line gives back to the customer (Ctrl+F6), which the customer's free
// credit follows.

#include "CARDlgDebtDetails.h"
#include "CARDlgReceiptItems.h"
#include "ReceiptFixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

using D = CARDlgReceiptItems;

class ReceiptItemsTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQItem (Code, Name1) VALUES ('PEN', 'Blue pen')");
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box')");
        // IV-1's lines: a pen without a name of its own, a text line, a service.
        const struct {
            int line;
            const char* item;
            const char* name;
            const char* text;
            double qty, price, amount;
            int taxType;
        } lines[] = {{0, "PEN", "", "", 2, 300, 600, 0}, {1, ".", "", "Delivery in March", 0, 0, 0, 0},
                     {2, "SV", "Fitting", "", 1, 400, 400, 1}};
        for (const auto& l : lines)
            exec("INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ArCode, ItemCode, ItemName, MyDescription, UnitCode, Qty, Price,"
                 " Amount, NetAmount, TaxType, TaxRate, DiscountWord, LineNumber) VALUES ('IV-1', '2026/03/02', 'C1', ?, ?, ?,"
                 " 'BOX', ?, ?, ?, ?, ?, 7, '', ?)",
                 {QString::fromLatin1(l.item), QString::fromLatin1(l.name), QString::fromUtf8(l.text), l.qty, l.price, l.amount,
                  l.amount, l.taxType, l.line});
    }
    QStringList storedItems(const char* no)
    {
        return rows("SELECT InvoiceNo, ItemCode, ItemName, Qty, Price, DiscountWord, Amount, IncTaxAmount, NetAmount, RefLineNumber"
                    " FROM ZQRecBillItemSub WHERE DocNo = ? AND RecType = 0 ORDER BY LineNumber",
                    {QString::fromLatin1(no)});
    }
};

TEST_P(ReceiptItemsTest, TheInvoiceItemsAReceiptPaysAreKeptAndPrinted)
{
    ZQScriptedUi ui;
    header(*form, "RC-1");
    typeCell(F::ColDocNo, 0, "IV-1");
    typeCell(F::ColDocNo, 1, "IV-2");
    takeMoney(3000, 0);
    // F9 asks for both boxes; printing the items asks for the items.
    EXPECT_FALSE(form->OnKey(Qt::Key_F9, Qt::NoModifier));
    form->GetDlgItemT<QCheckBox>(F::IDC_ONLYINVOICE)->click();
    form->GetDlgItemT<QCheckBox>(F::IDC_PRINTINVOICE)->click();
    ASSERT_TRUE(form->GetDlgItemT<QCheckBox>(F::IDC_PRINTINVOICE)->isChecked());
    ui.Answer(IDOK);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("F9")));

    QStringList shown;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<D*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->OnProcess();
        for (int r = 0; r < dlg->Grid()->GetRecordCount(); ++r)
            shown << dlg->Grid()->GetData(D::ColItem, r) + QLatin1Char(' ') + dlg->Grid()->GetData(D::ColName, r) + QLatin1Char(' ')
                         + dlg->Grid()->GetData(D::ColUnit, r);
        // Three pens at 100 less 10 per cent: 270.00, 288.90 with the company's tax.
        dlg->Grid()->SetData(QStringLiteral("3"), D::ColQty, 0);
        dlg->Grid()->SetData(QStringLiteral("100"), D::ColPrice, 0);
        dlg->Grid()->SetData(QStringLiteral("10%"), D::ColDiscount, 0);
        dlg->RecalcRow(0);
        EXPECT_EQ(dlg->Grid()->GetData(D::ColAmount, 0), "270.00");
        EXPECT_EQ(dlg->Grid()->GetShadowData(D::HidIncTax, 0), "288.90");
        // A price with tax in it keeps its amount with tax.
        dlg->Grid()->SetData(QStringLiteral("2"), D::ColQty, 2);
        dlg->RecalcRow(2);
        EXPECT_EQ(dlg->Grid()->GetData(D::ColAmount, 2), "800.00");
        EXPECT_EQ(dlg->Grid()->GetShadowData(D::HidIncTax, 2), "400.00");
        dlg->OnOK();
        return dlg->Result();
    });
    ASSERT_TRUE(form->OnKey(Qt::Key_F9, Qt::NoModifier));
    // Only the invoice's lines, the text line by its text, the pen by the item's name.
    EXPECT_EQ(shown, QStringList({"PEN Blue pen Box", ". Delivery in March Box", "SV Fitting Box"}));
    ASSERT_EQ(form->BillItems().size(), 3);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    const QStringList stored = {"IV-1|PEN|Blue pen|3|100|10%|270|288.9|600|0", "IV-1|.|Delivery in March|0|0||0|0|0|1",
                                "IV-1|SV|Fitting|2|400||800|400|400|2"};
    EXPECT_EQ(storedItems("RC-1"), stored);

    // Saved again after a reload: one set of items, as loaded.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    EXPECT_EQ(form->BillItems().size(), 3);
    EXPECT_TRUE(form->GetDlgItem(F::IDC_PRINTINVOICE)->isEnabled());
    takeMoney(3000, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(storedItems("RC-1"), stored);
    // Fetching them again and leaving with Esc changes nothing.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<D*>(d);
        if (!dlg)
            return int(IDCANCEL);
        EXPECT_EQ(dlg->Grid()->GetRecordCount(), 3);
        dlg->OnProcess();
        dlg->OnCancel();
        return dlg->Result();
    });
    ASSERT_TRUE(form->OnKey(Qt::Key_F9, Qt::NoModifier));
    EXPECT_EQ(form->BillItems().size(), 3);
    EXPECT_EQ(form->BillItems().at(0).amount, 270.0);

    // Deleted, the receipt's items go with it.
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQRecBillItemSub"), 0);
}

TEST_P(ReceiptItemsTest, ALinesCreditReturnSetInTheDebtDetails)
{
    ZQScriptedUi ui;
    header(*form, "RC-1");
    typeCell(F::ColDocNo, 0, "IV-1");
    typeCell(F::ColPay, 0, "1000");
    takeMoney(1000, 0);
    // What the dialog shows: the approved credit, the line's return, the invoices and the cash.
    QStringList shown;
    const auto answer = [&](const char* limit, const char* comment, bool ok) {
        ui.AnswerModal([&, limit, comment, ok](QDialog* d) {
            auto* dlg = qobject_cast<CARDlgDebtDetails*>(d);
            if (!dlg)
                return int(IDCANCEL);
            shown.clear();
            for (int id : {CARDlgDebtDetails::IDC_APPROVE, CARDlgDebtDetails::IDC_LIMITRETURN, CARDlgDebtDetails::IDC_INVOICES,
                           CARDlgDebtDetails::IDC_CASH})
                shown << dlg->GetDlgItemT<CBMergeEdit>(id)->GetData();
            dlg->GetDlgItemT<CBMergeEdit>(CARDlgDebtDetails::IDC_LIMITRETURN)->SetData(QString::fromLatin1(limit));
            dlg->GetDlgItemT<QPlainTextEdit>(CARDlgDebtDetails::IDC_COMMENT)->setPlainText(QString::fromLatin1(comment));
            if (ok)
                dlg->OnOK();
            else
                dlg->OnCancel();
            return dlg->Result();
        });
    };
    // Cancelled, the line keeps what it gives back: all it pays.
    form->Grid()->Select(F::ColDocNo, 0);
    answer("1", "none", false);
    ASSERT_TRUE(form->OnKey(Qt::Key_F6, Qt::ControlModifier));
    EXPECT_EQ(shown, QStringList({"10000", "1,000.00", "1,000.00", "1,000.00"}));
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidLimitDesc, 0), "");
    form->Grid()->Select(F::ColDocNo, 0);
    answer("400", "Half the credit until the cheque clears", true);
    ASSERT_TRUE(form->OnKey(Qt::Key_F6, Qt::ControlModifier));
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidLimitReturn, 0), "400.00");
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT DebtLimitReturn, DebtLimitRetDesc FROM ZQReceiptSub1 WHERE DocNo = 'RC-1'"),
              QStringList({"400|Half the credit until the cheque clears"}));
    EXPECT_DOUBLE_EQ(number("SELECT DEBTLIMITRETURN FROM ZQReceipt1 WHERE DocNo = 'RC-1'"), 400);
    // The customer owes 1,000 less but has 400 more credit only.
    EXPECT_DOUBLE_EQ(owed(), 2000);
    EXPECT_DOUBLE_EQ(number("SELECT DebtLimitBal FROM ZQAR WHERE Code = 'C1'"), 7400);
    // Deleted, both come back.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1);
    EXPECT_DOUBLE_EQ(owed(), 3000);
    EXPECT_DOUBLE_EQ(number("SELECT DebtLimitBal FROM ZQAR WHERE Code = 'C1'"), 7000);
}

ZQ_INSTANTIATE_DB_TEST(ReceiptItemsTest);

} // namespace
