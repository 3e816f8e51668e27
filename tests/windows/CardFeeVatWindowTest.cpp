// The fee a card company keeps when it pays card charges into the bank holds
// VAT at the header's rate. A cash-in whose fee holds VAT is kept only with
// the card company's tax invoice for it (F3), holding that VAT, under a tax
// number no other document keeps; else the save is refused with the reason
// and nothing of the cash-in is stored. A fee at the rate 0 holds none and
// needs no tax invoice.

#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"

namespace {

using S = CCQFrmBaseTransStatus;

const char kBook[] = "101-1-11111-1";

class CardFeeVatWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // Three charges of a customer's card waiting for the card company's money.
        for (const char* card : {"4111-01", "4111-02", "4111-03"})
            ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQCreditCard (DocNo, CreditCardNo, BankCode, ArCode, ReceiveDate, DueDate,"
                                                " Amount, Status) VALUES ('RC1', ?, 'BBL', 'C0001', ?, ?, 1070, 0)"),
                                 {QString::fromLatin1(card), day(-5), day(-1)}),
                      1)
                << db.GetLastError().toStdString();
        ASSERT_EQ(db.Execute(QStringLiteral("UPDATE ZQAR SET CreditOnHand = 3210 WHERE Code = 'C0001'")), 1);
    }

    // The cash-in of one charge keyed up to its save: the book, the charge,
    // the fee the card company kept and, where given, the fee's tax rate.
    QString keyCashIn(const char* card, const char* fee, const char* rate = nullptr)
    {
        const QString no = chequeStatus(33224, "ZQCreditPass", QString::fromLatin1(card), QString::fromLatin1(kBook),
                                        QDate::currentDate(), false);
        auto* f = qobject_cast<S*>(activeView());
        EXPECT_NE(f, nullptr);
        if (!f)
            return no;
        typeCell(f->Grid(), S::ColFee, 0, QString::fromLatin1(fee));
        if (rate)
            typeInto(f, S::IDC_TAX_RATE, QString::fromLatin1(rate));
        return no;
    }
    // The card company's tax invoice keyed with F3: its number, today, the fee before tax.
    void keyTaxInvoice(const QString& taxNo, const QString& base)
    {
        answerTaxInvoice(taxNo, base);
        auto* f = qobject_cast<S*>(activeView());
        ASSERT_NE(f, nullptr);
        f->GotoDlgCtrl(S::IDC_BOOK);
        key(Qt::Key_F3);
        EXPECT_TRUE(ui().AllAnswersUsed()) << "F3 opened no tax lines; " << told();
        ui().Clear();
    }
    // Saved with Ctrl+S and refused with the message: nothing of it stored,
    // the charge still waiting, the bank book as it was.
    void expectRefused(const QString& no, const char* card, const QString& message)
    {
        const double bank = bookBalance(QString::fromLatin1(kBook));
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ui().LastMessage(), message) << told();
        for (const char* t : {"ZQCreditPass", "ZQCreditPassSub", "ZQInputTax", "ZQTrans", "ZQGLPostque"})
            EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("DocNo = ?"), {no}), 0) << t << " " << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQCreditCard WHERE CreditCardNo = ?"), {QString::fromLatin1(card)}), "0");
        EXPECT_DOUBLE_EQ(bookBalance(QString::fromLatin1(kBook)), bank);
    }
    // Saved with Ctrl+S and kept with the VAT of its tax record.
    void expectKept(const QString& no, double vat)
    {
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(count(QStringLiteral("ZQCreditPass"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_DOUBLE_EQ(amount("ZQCreditPass", "TaxAmount", no), vat);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ? AND SaveFrom = 7"
                                               " AND Source = 13"),
                                {no}),
                         vat);
    }
    static QString money(double v) { return MoneyType(v, 2); }
};

TEST_P(CardFeeVatWindows, ACashInWhoseFeeHoldsVatKeepsItsTaxInvoiceOrIsRefusedWithTheReason)
{
    {
        SCOPED_TRACE("a fee of 107.00 at 7%: 7.00 of VAT");
        const QString no = keyCashIn("4111-01", "107");
        ASSERT_FALSE(no.isEmpty());
        expectRefused(no, "4111-01", ZQRes("CARD_FEE_VAT_NEEDS_TAX_INVOICE").arg(money(7)));
        // A tax invoice of another amount is not the fee's.
        keyTaxInvoice(QStringLiteral("KB-FEE-1"), QStringLiteral("200"));
        expectRefused(no, "4111-01", ZQRes("CARD_FEE_VAT_NOT_TAX_INVOICE").arg(money(7), money(14)));
        keyTaxInvoice(QStringLiteral("KB-FEE-1"), QStringLiteral("100"));
        expectKept(no, 7);
        EXPECT_DOUBLE_EQ(bookBalance(QString::fromLatin1(kBook)), 963);
        expectSound("cashed with its tax invoice");
        // Found again and saved as it is, it keeps its tax invoice.
        find(no);
        typeInto(qobject_cast<S*>(activeView()), S::IDC_REMARK, QStringLiteral("checked"), false);
        expectKept(no, 7);
        close();
        expectSound("saved again");
    }
    {
        SCOPED_TRACE("the same tax number on another cash-in");
        const QString no = keyCashIn("4111-02", "53.50");
        keyTaxInvoice(QStringLiteral("KB-FEE-1"), QStringLiteral("50"));
        expectRefused(no, "4111-02", ZQRes("DUPLICATE_TAXNO") + QStringLiteral(" : KB-FEE-1"));
        keyTaxInvoice(QStringLiteral("KB-FEE-2"), QStringLiteral("50"));
        expectKept(no, 3.5);
        close();
        expectSound("a second tax invoice");
    }
    {
        SCOPED_TRACE("a fee holding no VAT: the rate 0");
        const QString no = keyCashIn("4111-03", "20", "0");
        expectKept(no, 0);
        EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ?"), {no}), 0);
        close();
        expectSound("a fee without VAT");
    }
}

// The cash-in's voucher: the bank book takes what reached it, the fee before
// its VAT is the card company's charge (expense), the VAT in it is input VAT
// as its tax record claims, and the card charges cashed leave the cards
// receivable. A fee at the rate 0 is expense whole.
TEST_P(CardFeeVatWindows, ACashInPostsTheFeeBeforeItsVatToExpenseAndTheVatToInputVat)
{
    const struct {
        const char* name;
        const char* card;
        const char* fee;
        const char* rate;   // the fee's tax rate typed, or the company's
        const char* taxNo;  // the card company's tax invoice, keyed with F3
        const char* base;
        QStringList voucher;
    } cases[] = {
        {"a fee of 107.00 holding 7.00 of VAT", "4111-01", "107", nullptr, "KB-FEE-1", "100",
         {"1120 963.00", "1135 -1070.00", "1160 7.00", "5500 100.00"}},
        {"a fee of 20.00 at the rate 0", "4111-02", "20", "0", nullptr, nullptr, {"1120 1050.00", "1135 -1070.00", "5500 20.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = keyCashIn(c.card, c.fee, c.rate);
        ASSERT_FALSE(no.isEmpty());
        if (c.taxNo)
            keyTaxInvoice(QString::fromLatin1(c.taxNo), QString::fromLatin1(c.base));
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(count(QStringLiteral("ZQCreditPass"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(voucher(no), c.voucher) << told();
        // The input-VAT account moves by the VAT the register claims.
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1160'"),
                                {no}),
                         number(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ? AND SaveFrom = 7"), {no}));
        close();
        expectSound(c.name);
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(CardFeeVatWindows);
