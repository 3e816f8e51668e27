// The tax a customer withholds on a receipt, and the tax withheld from a
// supplier on a payment, as a clerk keys them through the main window: while
// the discount or the amount field holds the focus the status line names F6
// (and the money key); F6 opens the withholding lines over the bills' value
// before VAT, the status line saying that a new line takes that base and how
// it came from the bills; the clerk types the kind of income only, and the
// line takes the base at 3 %. Closed, the dialog leaves nothing of what it said
// on the form's status line. Saved, the withholding is in its list, the amount
// received or paid the rest, and the books agree, on both engines.
//
// By hand: a credit bill of 1,000.00 + VAT 70.00 = 1,070.00; 3 % of 1,000.00
// = 30.00 withheld; 1,040.00 in cash.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CLIBDlgPayTax.h"
#include "ZQDayWindowTest.h"
#include "ZQTexts.h"

namespace {

const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kItem[] = "WHT-1";

class WithholdingAtTheBillsWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }
    static std::string s(const QString& t) { return t.toStdString(); }

};

TEST_P(WithholdingAtTheBillsWindows, F6IsNamedAndProposesTheBillsValueBeforeVatAsTheBaseOfANewLine)
{
    struct Side {
        const char* name;
        bool supplier;
        int amountId;          // the amount received or paid
        const char* moneyKey;  // the text naming the money key
        const char* header;    // the document's table
        const char* withheld;  // its withholding list
    };
    const Side sides[] = {
        {"a customer's receipt", false, CARFrmZQReceipt1View::IDC_RECEIPT, "F7_BL_RECEIVE", "ZQReceipt1", "ZQARWTaxList"},
        {"a supplier's payment", true, CAPFrmApPayment1View::IDC_NETAMOUNT, "F7PAYMENT", "ZQPayment", "ZQAPWTaxList"},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        const QString bill = creditBillOfOne(side.supplier, side.supplier ? kSupplier : kCustomer, kItem, QStringLiteral("1000"));
        ASSERT_FALSE(bill.isEmpty());
        QString no;
        CBaseFormView* f = side.supplier ? static_cast<CBaseFormView*>(payDocument(QString::fromLatin1(kSupplier), bill, QString(), no))
                                         : static_cast<CBaseFormView*>(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(s(f->GetDlgItemText(side.amountId).trimmed()), "1,070.00") << told();

        // The amount field names the keys of the money side.
        frame()->SetStatusBarText(QString());
        f->GotoDlgCtrl(side.amountId);
        settle();
        EXPECT_EQ(s(frame()->StatusBarText()), s(ZQRes("F6_TAX") + QStringLiteral("  ") + ZQRes(side.moneyKey)));
        // Only while it holds the focus: the remark is told nothing of them.
        f->GotoDlgCtrl(side.supplier ? int(CAPFrmApPayment1View::IDC_REMARK) : int(CARFrmZQReceipt1View::IDC_REMARK));
        settle();
        EXPECT_EQ(s(frame()->StatusBarText()), "");
        f->GotoDlgCtrl(side.amountId);
        settle();

        // F6: the clerk reads the base a new line takes and types the kind of income only.
        double proposed = 0;
        QString said, base, rate, tax;
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgPayTax*>(d);
            if (!dlg || !dlg->m_Grid)
                return int(IDCANCEL);
            dlg->show();
            settle();
            proposed = dlg->m_BaseAmount;
            said = frame()->StatusBarText();
            typeCell(dlg->m_Grid, CLIBDlgPayTax::ColDesc, 0, QStringLiteral("ค่าบริการ"));
            base = dlg->m_Grid->GetData(CLIBDlgPayTax::ColBase, 0).trimmed();
            rate = dlg->m_Grid->GetData(CLIBDlgPayTax::ColRate, 0).trimmed();
            tax = dlg->m_Grid->GetData(CLIBDlgPayTax::ColTax, 0).trimmed();
            dlg->OnOK();
            dlg->hide();
            return dlg->Result();
        });
        key(Qt::Key_F6);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(proposed, 1000);
        EXPECT_TRUE(said.contains(ZQRes("WTAX_NEW_LINE_TAKES_BASE").arg(QStringLiteral("1,000.00")))) << s(said);
        EXPECT_TRUE(said.contains(ZQRes("WTAX_BASE_OF_BILLS").arg(QStringLiteral("1,000.00"), QStringLiteral("1,070.00"), QStringLiteral("70.00"))))
            << s(said);
        EXPECT_EQ((QStringList{base, rate, tax}), (QStringList{"1,000.00", "3.00", "30.00"}));
        EXPECT_FALSE(frame()->StatusBarText().contains(said)) << "the dialog's words stay with it; " << s(frame()->StatusBarText());
        EXPECT_EQ(s(f->GetDlgItemText(side.amountId).trimmed()), "1,040.00") << told();

        answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, 1040});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(side.header, no);
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(BaseOfTax) FROM %1 WHERE DocNo = ?").arg(QLatin1String(side.withheld)), {no}), 1000);
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(WTaxAmount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(side.withheld)), {no}), 30);
        EXPECT_EQ(sum(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(side.supplier ? "ZQAPInvoice" : "ZQArInvoice"), {bill}), 0);
        expectBooksSound(side.name);
    }
}

ZQ_INSTANTIATE_DB_TEST(WithholdingAtTheBillsWindows);

} // namespace
