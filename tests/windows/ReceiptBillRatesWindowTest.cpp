// Goods received in dollars and billed later on the debt set-up from goods
// received: at another rate than the receipt's, in parts, and with an
// earlier bill of a part deleted and billed again. After every step the
// books agree with their rebuild, the stock account (1150) holds the stock's
// value and the account of goods received not yet billed (2115) holds only
// what is received and not billed.
//
// By hand (VAT 7 % on top, the bill under the supplier's tax invoice):
//   received: 10 desks at 100.00 USD at 35.50 = 35,500.00 (Dr 1150 = Cr 2115)
//   billed at 36.00: goods 36,000.00, VAT 2,520.00, owed 38,520.00 (1,070.00
//     USD); the goods stay in stock at 35,500.00, which clears 2115, and the
//     500.00 the dearer rate adds is booked with the purchase price variance
//     (5360): no posting condition of the bill names an exchange account
//     for it (its gain and loss are those of the deposits it uses)
//   billed at 35.00: goods 35,000.00, 500.00 less than they came in at
//   3 chairs at 11.11 USD at 35.60 = 1,186.55; billed a chair at a time:
//     395.52, 395.52 and what the two left, 395.51

#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"

#include <vector>

namespace {

class ReceiptBillRatesWindows : public ZQForeignMoneyDayTest {
protected:
    static constexpr const char* kSupplier = "US-SUP";
    static constexpr const char* kDesk = "DESK-R";
    static constexpr const char* kChair = "CHAIR-R";

    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kDesk, "โต๊ะ", "Desk", 5000, 3500);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kChair, "เก้าอี้", "Chair", 800, 400);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
    }

    double stock() { return stockValue(QString::fromLatin1(kDesk)) + stockValue(QString::fromLatin1(kChair)); }
    // The books sound, the stock account holding the stock and 2115 what is
    // received and not billed.
    void expectBooks(const std::string& when, double notBilled)
    {
        expectSound(when);
        expectStockAccountHoldsTheStock(when);
        EXPECT_NEAR(ledger("2115"), -notBilled, 0.005) << when << ": goods received not billed; " << told();
    }
    // A goods receipt of the dollar supplier at the rate, one line of the
    // item; saved and closed. Its number.
    QString dollarReceipt(const char* item, const char* qty, const char* price, const char* rate)
    {
        using GR = CPOFrmGoodsReceive;
        auto* g = open<GR>(GR::kCommand);
        if (!g)
            return QString();
        const QString no = drawNumber(g, GR::IDC_DOCNO);
        typeInto(g, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        chooseCode(g, GR::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(g, GR::IDC_EXCHANGE, QString::fromLatin1(rate));
        typeCell(g->Grid(), GR::ColItem, 0, QString::fromLatin1(item));
        typeCell(g->Grid(), GR::ColQty, 0, QString::fromLatin1(qty));
        typeCell(g->Grid(), GR::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // The supplier's bill of what the receipt has left to bill, at the rate
    // given (none: the receipt's, as the form takes it), the line's quantity
    // typed where given; saved and closed. Its number.
    QString billAt(const QString& receipt, const char* rate, const char* qty = nullptr)
    {
        using IR = CPOFrmInvoiceReceive;
        QString no;
        auto* f = billOfReceipts(kSupplier, {receipt}, no);
        if (!f)
            return QString();
        EXPECT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        if (qty)
            typeCell(f->Grid(), IR::ColQty, 0, QString::fromLatin1(qty));
        if (rate)
            typeOver(f, IR::IDC_EXCHANGE, QString::fromLatin1(rate));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    double irLines(const char* column, const QString& no)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQIRSub WHERE DocNo = ?").arg(QLatin1String(column)), {no});
    }
    // What the live bills' lines of a receipt say they clear of it, in baht.
    double billedOf(const QString& receipt)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(s.HomeAmount), 0) FROM ZQIRSub s JOIN ZQAPInvoice h ON h.DocNo = s.DocNo"
                                  " WHERE s.GRRefNo = ? AND s.TransState = 0 AND COALESCE(s.IsCancel, 0) = 0"
                                  " AND COALESCE(h.IsCancel, 0) = 0"),
                   {receipt});
    }
};

// A dollar bill at another rate than its goods receipt's: the goods stay in
// stock at what the receipt brought them in at, the bill clears 2115 of
// that, owes the supplier its dollars at its own rate, and what the rates
// leave between them goes with the purchase price variance (5360).
TEST_P(ReceiptBillRatesWindows, ABillAtAnotherRateThanItsReceiptBooksTheDifferenceWithThePriceVariance)
{
    const struct {
        const char* name;
        const char* rate;
        double owed;
        QStringList voucher;
    } cases[] = {
        {"billed dearer, at 36.00", "36", 38520, {"1160 2520.00", "2110 -38520.00", "2115 35500.00", "5360 500.00"}},
        {"billed cheaper, at 35.00", "35", 37450, {"1160 2450.00", "2110 -37450.00", "2115 35500.00", "5360 -500.00"}},
    };
    double owed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = stock();
        const QString receipt = dollarReceipt(kDesk, "10", "100", "35.50");
        ASSERT_FALSE(receipt.isEmpty());
        expectBooks("the receipt", 35500);
        EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1150 35500.00", "2115 -35500.00"})) << told();

        const QString bill = billAt(receipt, c.rate);
        ASSERT_FALSE(bill.isEmpty());
        expectBooks("the bill", 0);
        EXPECT_EQ(balancedVoucher(bill), c.voucher) << told();
        EXPECT_NEAR(amount("ZQAPInvoice", "NetDebtAmount", bill), 1070, 0.005) << "owed in dollars";
        EXPECT_NEAR(stock() - before, 35500, 0.005) << "the goods stay at what they came in at";
        owed += c.owed;
        EXPECT_NEAR(supplier(kSupplier), owed, 0.005) << "owed in baht at the bill's rate";
    }
}

// The stored line of a bill at another rate keeps in home money what its
// goods stand in stock at, the figure the voucher clears 2115 by: a whole
// line the receipt line's 35,500.00 (not 36,000.00 at the bill's rate), a
// part its share of the receipt line; found again and saved as it is, the
// same.
TEST_P(ReceiptBillRatesWindows, ABillsStoredLineKeepsWhatItsGoodsStandInStockAt)
{
    const QString whole = dollarReceipt(kDesk, "10", "100", "35.50");
    ASSERT_FALSE(whole.isEmpty());
    const QString bill = billAt(whole, "36");
    ASSERT_FALSE(bill.isEmpty());
    expectBooks("the whole line billed at 36.00", 0);
    EXPECT_NEAR(irLines("NetAmount", bill), 1000, 0.005) << told();
    EXPECT_NEAR(irLines("HomeAmount", bill), 35500, 0.005) << "what the goods stand in stock at";
    EXPECT_NEAR(stock(), 35500, 0.005);
    EXPECT_EQ(balancedVoucher(bill), (QStringList{"1160 2520.00", "2110 -38520.00", "2115 35500.00", "5360 500.00"})) << told();

    billSavedAgain(bill, kDesk);
    if (HasFatalFailure())
        return;
    expectBooks("the bill saved again", 0);
    EXPECT_NEAR(irLines("HomeAmount", bill), 35500, 0.005) << told();
    EXPECT_EQ(balancedVoucher(bill), (QStringList{"1160 2520.00", "2110 -38520.00", "2115 35500.00", "5360 500.00"})) << told();

    // 3 chairs at 11.11 USD at 35.60 (1,186.55), one billed at 36.00: its third, 395.52.
    const QString chairs = dollarReceipt(kChair, "3", "11.11", "35.60");
    ASSERT_FALSE(chairs.isEmpty());
    expectBooks("the chairs received", 1186.55);
    const QString part = billAt(chairs, "36", "1");
    ASSERT_FALSE(part.isEmpty());
    expectBooks("a chair billed", 791.03);
    EXPECT_NEAR(irLines("HomeAmount", part), 395.52, 0.005) << told();
    EXPECT_EQ(balancedVoucher(part), (QStringList{"1160 28.08", "2110 -428.04", "2115 395.52", "5360 4.44"})) << told();
}

// Three chairs billed one by one, then one of the bills deleted and the
// chair billed again, in every order: what each bill cleared of 2115 is
// kept on its line, the bill that completes the receipt line clears what the
// others left of it, and 2115 ends at nothing to the satang (deleting the
// middle bill and billing again cleared 395.52 where 395.51 was left, 0.01
// over).
TEST_P(ReceiptBillRatesWindows, ABillOfAPartDeletedAndBilledAgainLeavesTheReceivedAccountClearedToTheSatang)
{
    const struct {
        const char* name;
        std::vector<int> deleted; // of the three bills, in this order, before the rest is billed again
        const char* again;        // the quantity billed again
    } cases[] = {
        {"the first bill deleted", {0}, "1"},
        {"the middle bill deleted", {1}, "1"},
        {"the last bill deleted", {2}, "1"},
        {"the middle and the first deleted", {1, 0}, "2"},
    };
    double received = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString receipt = dollarReceipt(kChair, "3", "11.11", "35.60");
        ASSERT_FALSE(receipt.isEmpty());
        received += 1186.55;
        expectBooks("the chairs received", 1186.55);
        QStringList bills;
        for (int n = 0; n < 3; ++n) {
            bills << billAt(receipt, nullptr, "1");
            ASSERT_FALSE(bills.last().isEmpty());
            expectBooks("a chair billed", ZQRound(1186.55 - billedOf(receipt), 2));
        }
        EXPECT_NEAR(billedOf(receipt), 1186.55, 0.005) << "the three bills clear the receipt line";
        for (int d : c.deleted) {
            deleteFound(CPOFrmInvoiceReceive::kCommand, bills[d]);
            EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {bills[d]}), 0) << told();
            expectBooks("a bill deleted", ZQRound(1186.55 - billedOf(receipt), 2));
        }
        const QString again = billAt(receipt, nullptr, c.again);
        ASSERT_FALSE(again.isEmpty());
        expectBooks("billed again", 0);
        EXPECT_NEAR(billedOf(receipt), 1186.55, 0.005) << told();
        EXPECT_NEAR(stock(), received, 0.005);
    }
}

// A company made by an earlier version keeps on its bills' lines their nets
// at the bills' rates (36,000.00 for the desks billed at 36.00, 399.96 for
// each chair): the log-on that upgrades it gives each line what its voucher
// cleared of 2115, the receipt line's value, in thirds by the bills' order
// (395.52, 395.51 and 395.52), and a bill posted again books what it booked.
TEST_P(ReceiptBillRatesWindows, TheLogOnOfAnEarlierCompanyGivesItsBillsLinesWhatTheirGoodsCameInAt)
{
    const QString desks = dollarReceipt(kDesk, "10", "100", "35.50");
    ASSERT_FALSE(desks.isEmpty());
    const QString bill = billAt(desks, "36");
    ASSERT_FALSE(bill.isEmpty());
    const QString chairs = dollarReceipt(kChair, "3", "11.11", "35.60");
    ASSERT_FALSE(chairs.isEmpty());
    QStringList thirds;
    for (int n = 0; n < 3; ++n) {
        thirds << billAt(chairs, "36", "1");
        ASSERT_FALSE(thirds.last().isEmpty());
    }
    expectBooks("the bills", 0);
    const QStringList desksVoucher = balancedVoucher(bill);

    exec(QStringLiteral("UPDATE ZQIRSub SET HomeAmount = ROUND(CAST(NetAmount * 36 AS NUMERIC), 2)"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number = 265"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(irLines("HomeAmount", bill), 35500, 0.005) << told();
    const double parts[] = {395.52, 395.51, 395.52};
    for (int n = 0; n < 3; ++n)
        EXPECT_NEAR(irLines("HomeAmount", thirds[n]), parts[n], 0.005) << "bill " << n;

    // Posted again from the posting queue.
    exec(QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) SELECT DocNo, 2, DocDate, 1 FROM ZQAPInvoice"
                        " WHERE DocNo = '%1'")
             .arg(bill));
    postQueue();
    expectBooks("the bill posted again", 0);
    EXPECT_EQ(balancedVoucher(bill), desksVoucher) << told();
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ReceiptBillRatesWindows);
