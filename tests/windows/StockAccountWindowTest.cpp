// The stock account of a company that keeps its stock perpetually holds what
// the stock is worth after every road the clerk takes, also where a later
// document moves the costs of documents posted before it.
//
// By hand (moving average, VAT 7 % on top):
//   day -5: 10 bought at 100.00                 stock 10 at 100.00 = 1,000.00
//   day -3: 5 sold                              cost 500.00, stock 500.00
//   day -4 (typed after the sale): 10 bought at 130.00
//           the average of day -4 (1,000.00 + 1,300.00) / 20 = 115.00
//           the sale's cost 575.00, stock 15 at 115.00 = 1,725.00
//   the first purchase changed to 120.00: the average (1,200.00 + 1,300.00) / 20
//           = 125.00, the sale's cost 625.00, stock 1,875.00
//   the back-dated purchase deleted: the sale's cost 600.00, stock 600.00

#include "CBILLFrmBilling.h"
#include "CICDlgStandardCost.h"
#include "CICFrmStockAdjust.h"
#include "CICFrmItemMaster.h"
#include "CICFrmItemSetBuild.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CICFrmStockTransfer.h"
#include "CICItemFieldPages.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmPurchase.h"
#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"
#include "ZQProcessDaemon.h"
#include "ZQSchema.h"
#include "ZQTestPicker.h"

#include <QTimer>
#include <tuple>

namespace {

const char kSupplier[] = "V0001";
const char kCustomer[] = "C0001";
const char kItem[] = "AVG-K";
const char kService[] = "SVC-K";

class StockAccountWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, "โคมไฟ", "Lamp", 200, 100);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kService, "ค่าติดตั้ง", "Installation", 800, 0);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(db.Execute(QStringLiteral("UPDATE ZQItem SET StockType = 1 WHERE Code = ?"), {kService}), 1);
    }

    // A purchase dated days from today: of the item on credit, or of what
    // is named with the bill type given.
    QString purchase(int days, const char* qty, const char* price, const char* item = kItem, int billType = 1, const QString& lot = {})
    {
        std::function<void(ZQBuyingFormView*)> inLot;
        if (!lot.isEmpty())
            inLot = [this, lot](ZQBuyingFormView* f) {
                f->Grid()->Select(ZQBuyingFormView::ColItem, 0);
                ZQAnswerLotIn(ui(), lot);
                if (!f->isAncestorOf(QApplication::focusWidget()))
                    f->setFocus();
                key(Qt::Key_F9, Qt::ShiftModifier);
            };
        return purchaseLine(kSupplier, days, item, nullptr, qty, price, billType, &saidAtSave, inLot);
    }
    // A credit sale dated days from today.
    QString sale(int days, const char* qty, const char* item = kItem) { return creditSale(kCustomer, days, item, qty, &saidAtSave); }
    QString saidAtSave; // what the status line said as the last purchase or sale was saved
    // Goods of the item issued for the company's own use, dated days from today.
    QString issue(int days, const char* qty, const char* item = kItem)
    {
        using I = CICFrmStockIssue;
        auto* f = open<CBaseFormView>(I::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, I::IDC_DOCNO);
        typeDate(f, I::IDC_DOCDATE, QDate::currentDate().addDays(days));
        typeCell(grid(f, I::IDC_GRID), I::ColItem, 0, QString::fromLatin1(item));
        typeCell(grid(f, I::IDC_GRID), I::ColQty, 0, QString::fromLatin1(qty));
        save("ZQStkIssue", no);
        close();
        return no;
    }
    // A new issue return of today, the issue's line taken with the form's
    // button and its quantity typed; the form is left open to be read.
    CBaseFormView* issueReturn(const QString& issued, const char* qty, QString& no)
    {
        using R = CICFrmStockIssueRet;
        auto* f = open<CBaseFormView>(R::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, R::IDC_DOCNO);
        AnswerPicker(ui(), {issued});
        click(f, R::IDC_PICK);
        ui().Clear();
        if (grid(f, R::IDC_GRID)->GetRecordCount() != 1)
            return nullptr;
        typeCell(grid(f, R::IDC_GRID), R::ColQty, 0, QString::fromLatin1(qty));
        return f;
    }
    // What the document's voucher moves on the stock account.
    double onStockAccount(const QString& no)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub"
                                     " WHERE DocNo = ? AND AccountCode = '1150' AND COALESCE(IsCancel, 0) = 0"),
                      {no});
    }
    // Lamps at 100.00 and their fitting bought on one goods bill: a credit
    // purchase under the supplier's tax invoice, or a goods receipt. Its number.
    QString lampsAndFitting(quint32 command, const char* lamps, const char* fitting)
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(command);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        if (command == CPOFrmPurchase::kCommand) {
            typeSupplierTaxInvoice(f);
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        }
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), P::ColQty, 0, QString::fromLatin1(lamps));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("100"));
        typeCell(f->Grid(), P::ColItem, 1, QString::fromLatin1(kService));
        typeCell(f->Grid(), P::ColQty, 1, QStringLiteral("1"));
        typeCell(f->Grid(), P::ColPrice, 1, QString::fromLatin1(fitting));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // The service keeps no stock: no balance by warehouse.
    void expectServiceKeepsNoStock(const std::string& when)
    {
        EXPECT_EQ(count(QStringLiteral("ZQStkWarehouse"), QStringLiteral("ItemCode = ? AND (Qty <> 0 OR Amount <> 0)"),
                        {QString::fromLatin1(kService)}),
                  0)
            << "a service keeps no stock, " << when;
    }
    // A document of lamps and the fitting booked: sound books, its voucher as
    // given, the lamps' stock at value, the fitting kept out of stock and the
    // stock account holding the stock.
    void expectLampsAndFittingBooked(const char* when, const QString& no, const QStringList& lines, double value)
    {
        expectSound(when);
        EXPECT_EQ(voucher(no), lines) << told();
        EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), value, 0.005);
        expectServiceKeepsNoStock(when);
        expectStockAccountHoldsTheStock(when);
    }
    double saleCost(const QString& no) { return number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}); }
    void expectSaleCostEverywhere(const QString& sold, double cost, double value, const std::string& when)
    {
        expectSound(when);
        EXPECT_NEAR(saleCost(sold), cost, 0.005) << when;
        EXPECT_NEAR(onStockAccount(sold), -cost, 0.005) << "the sale's voucher follows its cost, " << when << "; " << told();
        EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), value, 0.005) << when;
        expectStockAccountHoldsTheStock(when);
    }
};

} // namespace

TEST_P(StockAccountWindows, APostedSalesVoucherFollowsItsCostWhenAnEarlierPurchaseIsAddedChangedOrDeleted)
{
    const QString first = purchase(-5, "10", "100");
    ASSERT_FALSE(first.isEmpty());
    const QString sold = sale(-3, "5");
    ASSERT_FALSE(sold.isEmpty());
    expectSaleCostEverywhere(sold, 500, 500, "sold from the first purchase");

    const QString later = purchase(-4, "10", "130");
    ASSERT_FALSE(later.isEmpty());
    expectSaleCostEverywhere(sold, 575, 1725, "a purchase typed after the sale, dated before it");

    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        find(first);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), first) << told();
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("120"));
        save("ZQAPInvoice", first);
        close();
    }
    expectSaleCostEverywhere(sold, 625, 1875, "the first purchase's price changed");

    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        find(later);
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {later}), 0) << told();
        ui().Clear();
        close();
    }
    expectSaleCostEverywhere(sold, 600, 600, "the back-dated purchase deleted");
}

// Where documents wait in the posting queue, a posted sale whose cost a
// back-dated purchase moved waits there again, and is posted with its new cost.
TEST_P(StockAccountWindows, APostedSaleWhoseCostMovedWaitsInThePostingQueueAgainWhereDocumentsAreQueued)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 0"));
    ASSERT_FALSE(purchase(-5, "10", "100").isEmpty());
    const QString sold = sale(-3, "5");
    ASSERT_FALSE(sold.isEmpty());
    postQueue();
    expectSound("sold and posted");
    EXPECT_NEAR(onStockAccount(sold), -500, 0.005) << told();
    ASSERT_FALSE(purchase(-4, "10", "130").isEmpty());
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ? AND Source = 6"), {sold}), 1) << "the sale waits again";
    EXPECT_NEAR(onStockAccount(sold), -500, 0.005) << "until the queue is posted";
    postQueue();
    expectSaleCostEverywhere(sold, 575, 1725, "the queue posted");
}

// A service bought on the supplier's bill for services and sold keeps no
// stock: no balance by warehouse, no quantity or value on its card, no cost
// on its sale, nothing on the stock account; the goods bought beside it
// keep theirs.
TEST_P(StockAccountWindows, AServiceBoughtAndSoldKeepsNoStockAndLeavesTheStockAccountAlone)
{
    const QString service = QString::fromLatin1(kService);
    const QString goods = purchase(-2, "4", "100");
    ASSERT_FALSE(goods.isEmpty());
    const QString bought = purchase(-1, "1", "500", kService, 3); // services, on credit
    ASSERT_FALSE(bought.isEmpty());
    expectSound("the service bought");
    EXPECT_EQ(onStockAccount(bought), 0) << told();
    const QString sold = sale(0, "2", kService);
    ASSERT_FALSE(sold.isEmpty());
    expectSound("the service sold");
    expectServiceKeepsNoStock("the service sold");
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(StockQty, 0) FROM ZQItem WHERE Code = ?"), {service}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(Amount, 0) FROM ZQItem WHERE Code = ?"), {service}), 0);
    EXPECT_EQ(saleCost(sold), 0);
    EXPECT_EQ(onStockAccount(sold), 0) << told();
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), 400, 0.005);
    expectStockAccountHoldsTheStock("a service bought and sold");
    EXPECT_TRUE(ZQStockDifferencesFromReplay(db(), service).isEmpty());
}

// A service bought on a goods bill beside the goods, as a clerk buys lamps
// and their fitting from one supplier on one bill or one goods receipt: the
// service comes into no stock, so the voucher puts it on the services
// purchased (5250), where a services bill puts it, and only the goods on the
// stock account, which keeps the stock's value. VAT 7 % on top:
//   credit bill, 4 lamps at 100.00 and the fitting at 500.00:
//     1150 400.00, 1160 63.00, 2110 -963.00, 5250 500.00
//   goods receipt, 2 lamps at 100.00 and the fitting at 300.00:
//     1150 200.00, 2115 -500.00, 5250 300.00
// The service went onto the stock account with the goods (900.00 against a
// stock of 400.00).
TEST_P(StockAccountWindows, AServiceBoughtOnAGoodsBillGoesToTheServicesAccountAndTheStockAccountKeepsTheStock)
{
    const struct {
        const char* name;
        quint32 command;
        const char *lamps, *fitting;
        double value; // the lamps' stock after it
        QStringList voucher;
    } bought[] = {
        {"a credit bill", CPOFrmPurchase::kCommand, "4", "500", 400, {"1150 400.00", "1160 63.00", "2110 -963.00", "5250 500.00"}},
        {"a goods receipt", CPOFrmGoodsReceive::kCommand, "2", "300", 600, {"1150 200.00", "2115 -500.00", "5250 300.00"}},
    };
    for (const auto& b : bought) {
        SCOPED_TRACE(b.name);
        const QString no = lampsAndFitting(b.command, b.lamps, b.fitting);
        ASSERT_FALSE(no.isEmpty());
        expectLampsAndFittingBooked(b.name, no, b.voucher, b.value);
    }
}

// The supplier's notes on such a bill, a lamp and the fitting sent back on a
// return note and a lamp and the fitting charged again on a debit note: the
// fitting never came into stock, so it leaves the stock account alone and
// goes back to (or again onto) the services purchased, where the bill put
// it. VAT 7 % on top, the lamps at 100.00 each:
//   the bill, 4 lamps and the fitting at 500.00       lamps' stock 400.00
//   return note, 1 lamp and the fitting:
//     1150 -100.00, 1160 -42.00, 2110 642.00, 5250 -500.00   stock 300.00
//   debit note, 1 lamp and the fitting:
//     1150 100.00, 1160 42.00, 2110 -642.00, 5250 500.00     stock 400.00
// The notes moved the stock account by the fitting too (1150 -600.00 and
// 600.00 against a stock that moved by 100.00).
TEST_P(StockAccountWindows, AServiceOnASupplierNoteGoesToTheServicesAccountAndTheStockAccountKeepsTheStock)
{
    const QString bill = lampsAndFitting(CPOFrmPurchase::kCommand, "4", "500");
    ASSERT_FALSE(bill.isEmpty());
    expectSound("the bill");
    ASSERT_NEAR(stockValue(QString::fromLatin1(kItem)), 400, 0.005) << told();

    const struct {
        const char* name;
        bool debit;
        double value; // the lamps' stock after it
        QStringList voucher;
    } notes[] = {
        {"a return note", false, 300, {"1150 -100.00", "1160 -42.00", "2110 642.00", "5250 -500.00"}},
        {"a debit note", true, 400, {"1150 100.00", "1160 42.00", "2110 -642.00", "5250 500.00"}},
    };
    for (const auto& n : notes) {
        SCOPED_TRACE(n.name);
        const QString one = QStringLiteral("1");
        const QString no = supplierNote(n.debit, QString::fromLatin1(kSupplier), bill,
                                        {{QString::fromLatin1(kItem), one}, {QString::fromLatin1(kService), one}});
        ASSERT_FALSE(no.isEmpty());
        expectLampsAndFittingBooked(n.name, no, n.voucher, n.value);
    }
}

// Supplier's notes with no goods lines (the price was wrong on the bill, 4
// lamps at 100.00): a return note taking the bill whole and a debit note of
// an amount typed on it. An earlier version put their goods amount on the
// stock account (condition 8) while no goods moved; posted, they cannot be
// saved again. The upgrade sends each to the posting queue, which writes
// its voucher as a note of this version is written (the goods amount beyond
// what the stock took, on 5360); in a closed period they stay as they are,
// and the bill and notes posted right are left alone.
TEST_P(StockAccountWindows, SupplierNotesWithNoGoodsPostedOnTheStockAccountBeforeArePostedAgainByTheUpgradeOutsideAClosedPeriod)
{
    const QString bill = purchase(-1, "4", "100");
    ASSERT_FALSE(bill.isEmpty());
    const struct {
        const char* name;
        bool debit;
        const char* typed; // on the bill's line; none: the bill whole
    } notes[] = {{"a return note", false, ""}, {"a debit note", true, "107"}};
    struct Stale {
        QString no;
        QStringList right;
    };
    std::vector<Stale> stale;
    for (const auto& n : notes) {
        SCOPED_TRACE(n.name);
        using N = ZQNoteForm;
        QString no;
        auto* f = beginSupplierNote(n.debit, QString::fromLatin1(kSupplier), no);
        ASSERT_NE(f, nullptr);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1); // the price was wrong
        settle();
        typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
        if (*n.typed)
            typeCell(f->InvoiceGrid(), N::InvDiff, 0, QString::fromLatin1(n.typed));
        save(n.debit ? "ZQDebitNote2" : "ZQStkRefund", no);
        close();
        expectSound(n.name);
        const QStringList right = voucher(no);
        ASSERT_EQ(right.filter(QStringLiteral("1150 ")), QStringList()) << told();
        ASSERT_EQ(right.filter(QStringLiteral("5360 ")).size(), 1) << right.join(QLatin1Char('|')).toStdString();
        stale.push_back({no, right});
    }
    const QStringList billVoucher = voucher(bill);
    // As the earlier version wrote them: the goods amount on the stock account.
    for (const Stale& s : stale) {
        exec(QStringLiteral("UPDATE ZQTransSub SET AccountCode = '1150' WHERE DocNo = ? AND AccountCode = '5360'"), {s.no});
        ASSERT_NE(onStockAccount(s.no), 0);
    }
    const auto upgrade = [this](const char* when) {
        SCOPED_TRACE(when);
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number = 120"));
        QString error;
        ASSERT_TRUE(ZQApplyCompanySchema(db(), &error)) << error.toStdString();
    };
    const QString day = scalar(QStringLiteral("SELECT DocDate FROM ZQStkRefund WHERE DocNo = ?"), {stale.front().no});
    const QString period = QStringLiteral("? BETWEEN StartDate AND StopDate");
    ASSERT_GE(number(QStringLiteral("SELECT COUNT(*) FROM ZQPeriod WHERE ") + period, {day}), 1);
    exec(QStringLiteral("UPDATE ZQPeriod SET Status = 0 WHERE ") + period, {day});
    upgrade("the notes' period closed");
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("1 = 1")), 0) << "nothing is posted into a closed period";
    exec(QStringLiteral("UPDATE ZQPeriod SET Status = 1 WHERE ") + period, {day});

    upgrade("the period open");
    for (const Stale& s : stale)
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {s.no}), 1) << s.no.toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("1 = 1")), 2) << "the bill posted right stays as it is";
    postQueue();
    for (const Stale& s : stale)
        EXPECT_EQ(voucher(s.no), s.right) << told();
    EXPECT_EQ(voucher(bill), billVoucher);
    expectSound("the notes posted again");
    expectStockAccountHoldsTheStock("the notes posted again");
    upgrade("once more");
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("1 = 1")), 0) << "posted right, the notes are left alone";
}

// Goods sold before the company ever had them (an item never bought, its
// stock empty) cost nothing at the sale; the goods bought afterwards to
// cover them settle them: the sale takes what those goods cost, and its
// voucher with it, so that the stock account holds what the stock is worth,
// whatever was bought beyond the sale.
//   5 sold, then 3 bought at 100.00 and 10 at 120.00: the sale costs
//   3 x 100.00 + 2 x 120.00 = 540.00; the stock 8 at 120.00 = 960.00
TEST_P(StockAccountWindows, GoodsSoldFromAnEmptyStockTakeTheCostOfTheGoodsBoughtToCoverThem)
{
    const QString sold = sale(-3, "5");
    ASSERT_FALSE(sold.isEmpty());
    expectSaleCostEverywhere(sold, 0, 0, "sold from an empty stock");
    ASSERT_FALSE(purchase(-2, "3", "100").isEmpty());
    expectSaleCostEverywhere(sold, 300, 0, "three bought to cover it");
    EXPECT_EQ(onHand(QString::fromLatin1(kItem)), -2);
    ASSERT_FALSE(purchase(-1, "10", "120").isEmpty());
    expectSaleCostEverywhere(sold, 540, 960, "ten more bought");
    EXPECT_EQ(onHand(QString::fromLatin1(kItem)), 8);
}

// A set of a standard cost built of its components on the set-building
// window: the components leave at what they cost, the sets come in at their
// standard, and the difference is the standard-cost variance (5360), as
// for any standard-cost goods made; the account of goods being made (5350)
// is left clear.
//   a table of 2 legs (30.00 each) and a top (40.00): 100.00, its standard 90.00
//   2 tables built: components 200.00 out, tables 180.00 in, variance 20.00
//   legs bought before them at 36.00 (their average 33.00): components
//   212.00, variance 32.00
TEST_P(StockAccountWindows, AStandardCostSetBuiltOfItsComponentsPutsWhatItsComponentsCostBeyondItsStandardOnTheVariance)
{
    for (const auto& [code, name, cost] : {std::tuple{"LEG-K", "Leg", 30}, std::tuple{"TOP-K", "Top", 40}, std::tuple{"TABLE-K", "Table", 90}}) {
        AddDayItem(db(), code, name, name, 2 * cost, cost);
        ASSERT_FALSE(HasFatalFailure());
    }
    exec(QStringLiteral("UPDATE ZQItem SET CostType = 2, StockType = 5 WHERE Code = 'TABLE-K'"));
    exec(QStringLiteral("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price, Amount) VALUES"
                        " ('TABLE-K', 'LEG-K', 'PCS', 2, 30, 60), ('TABLE-K', 'TOP-K', 'PCS', 1, 40, 40)"));
    ASSERT_FALSE(purchase(-2, "10", "30", "LEG-K").isEmpty());
    ASSERT_FALSE(purchase(-2, "5", "40", "TOP-K").isEmpty());
    expectSound("the components bought");

    using S = CICFrmItemSetBuild;
    auto* f = open<S>(33656);
    ASSERT_NE(f, nullptr);
    typeInto(f, S::IDC_SETCODE, QStringLiteral("TABLE-K"));
    typeOver(f, S::IDC_WANTED, QStringLiteral("2"));
    for (int id : {S::IDC_ISSUE_WH, S::IDC_RECEIPT_WH}) {
        chooseCode(f, id, QStringLiteral("WH01"));
        ASSERT_FALSE(HasFatalFailure());
    }
    for (int id : {S::IDC_ISSUE_SHELF, S::IDC_RECEIPT_SHELF}) {
        chooseCode(f, id, QStringLiteral("S01"));
        ASSERT_FALSE(HasFatalFailure());
    }
    const QString issue = f->GetDlgItemText(S::IDC_ISSUENO).trimmed(), receipt = f->GetDlgItemText(S::IDC_RECEIPTNO).trimmed();
    click(f, S::IDC_PROCESS);
    ASSERT_EQ(count(QStringLiteral("ZQFinishGoods"), QStringLiteral("DocNo = ?"), {receipt}), 1) << told();
    ui().Clear();
    close();
    expectSound("two tables built");
    EXPECT_NEAR(stockValue(QStringLiteral("TABLE-K")), 180, 0.005) << "in at the standard of 90";
    EXPECT_NEAR(stockValue(QStringLiteral("LEG-K")) + stockValue(QStringLiteral("TOP-K")), 300 + 200 - 200, 0.005);
    EXPECT_EQ(voucher(issue), (QStringList{"1150 -200.00", "5350 200.00"})) << told();
    EXPECT_EQ(voucher(receipt), (QStringList{"1150 180.00", "5350 -200.00", "5360 20.00"})) << told();
    expectStockAccountHoldsTheStock("two tables built");

    // Legs bought at 36.00 before the others: the legs' average 33.00, the
    // components 4 x 33.00 + 2 x 40.00 = 212.00; both vouchers follow.
    ASSERT_FALSE(purchase(-3, "10", "36", "LEG-K").isEmpty());
    expectSound("legs bought before the build");
    EXPECT_NEAR(stockValue(QStringLiteral("TABLE-K")), 180, 0.005);
    EXPECT_EQ(voucher(issue), (QStringList{"1150 -212.00", "5350 212.00"})) << told();
    EXPECT_EQ(voucher(receipt), (QStringList{"1150 180.00", "5350 -212.00", "5360 32.00"})) << told();
    expectStockAccountHoldsTheStock("legs bought before the build");
}

// A standard cost from an earlier day set on the item card, the stock
// recalculated as the card asks: the purchase and the sale that the old
// standard costed take the new one, and their posted vouchers with them.
//   standard 90.00: 10 bought at 100.00 (stock 900.00, variance 100.00),
//   4 sold (cost 360.00); a standard of 95.00 from before both: 950.00 in,
//   variance 50.00, the sale's cost 380.00, the stock 6 x 95.00 = 570.00
TEST_P(StockAccountWindows, ANewStandardCostOfAnEarlierDayMovesThePostedVouchersOfWhatItCosts)
{
    const QString item = QStringLiteral("STD-K");
    AddDayItem(db(), "STD-K", "พัดลม", "Fan", 150, 90);
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("UPDATE ZQItem SET CostType = 2 WHERE Code = 'STD-K'"));
    const QString bought = purchase(-5, "10", "100", "STD-K");
    ASSERT_FALSE(bought.isEmpty());
    const QString sold = sale(-3, "4", "STD-K");
    ASSERT_FALSE(sold.isEmpty());
    expectSound("bought and sold at the standard of 90");
    EXPECT_EQ(voucher(bought), (QStringList{"1150 900.00", "1160 70.00", "2110 -1070.00", "5360 100.00"})) << told();
    EXPECT_NEAR(onStockAccount(sold), -360, 0.005) << told();

    typeNewStandard(item, QDate::currentDate().addDays(-6), QStringLiteral("95"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(ui().Messages().contains(ZQRes("RECALC_ITEM"))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQItemStandardCost"), QStringLiteral("ItemCode = ? AND StandardCost = 95"), {item}), 1) << told();
    ui().Clear();
    close();

    expectSound("a standard of 95 from before both");
    EXPECT_NEAR(stockValue(item), 570, 0.005);
    EXPECT_EQ(voucher(bought), (QStringList{"1150 950.00", "1160 70.00", "2110 -1070.00", "5360 50.00"})) << told();
    EXPECT_NEAR(saleCost(sold), 380, 0.005);
    EXPECT_NEAR(onStockAccount(sold), -380, 0.005) << told();
    expectStockAccountHoldsTheStock("a standard of 95 from before both");
}

// Goods issued for the company's own use come back on an issue return at
// the cost the issue took them at, as the window shows and the line keeps,
// not at the average of the day they come back: the line's cost, the stock's
// value and the voucher are that one figure.
//   10 bought at 100.00 (day -3), 5 issued (day -2): 500.00
//   10 bought at 130.00 (day -1): stock 15, 1,800.00, average 120.00
//   2 of the issue back today: 200.00 (not 240.00), stock 2,000.00
TEST_P(StockAccountWindows, GoodsIssuedComeBackOnAnIssueReturnAtTheCostTheIssueTookThemAt)
{
    ASSERT_FALSE(purchase(-3, "10", "100").isEmpty());
    const QString issued = issue(-2, "5");
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssueSub WHERE DocNo = ?"), {issued}), 500, 0.005) << told();
    ASSERT_FALSE(purchase(-1, "10", "130").isEmpty());
    expectSound("bought, issued and bought again");
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), 1800, 0.005);

    using R = CICFrmStockIssueRet;
    QString back;
    auto* f = issueReturn(issued, "2", back);
    ASSERT_NE(f, nullptr) << told();
    EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColTotal, 0).trimmed(), QStringLiteral("200.00")) << "the window shows what the issue took";
    save("ZQStkIssueRet", back);
    close();
    expectSound("two of the issue back");
    EXPECT_NEAR(number(QStringLiteral("SELECT ReturnCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), 200, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), 200, 0.005)
        << "the stock took them back at another value than the line keeps";
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), 2000, 0.005);
    EXPECT_NEAR(onStockAccount(back), 200, 0.005) << voucher(back).join(QLatin1Char(' ')).toStdString();
    expectStockAccountHoldsTheStock("two of the issue back");
}

// A supplier's debit note that only adds to the price of goods on its bill
// ("the price was wrong": the line names the goods, no quantity moves) adds
// to the stock's value where the stock keeps an average, and nowhere else:
// a lot keeps the cost it came in at, a standard-cost item its standard, so
// for those the added price is beyond what the stock took (5360 in the
// shipped formats) and the stock account keeps the stock. VAT 7 % on top;
// 4 bought at 100.00 each, 25.00 added on the note:
//   averaged   stock 425.00   1150 25.00, 1160 1.75, 2110 -26.75
//   lot-kept   stock 400.00   5360 25.00, 1160 1.75, 2110 -26.75
//   standard   stock 400.00   5360 25.00, 1160 1.75, 2110 -26.75
// The lot and standard-cost notes put 25.00 on 1150 against a stock that did not move.
// The lot-kept line moves no lot: the note asks for none and writes no lot row.
TEST_P(StockAccountWindows, APriceAddedOnASupplierDebitNoteGoesWhereTheStockPutsIt)
{
    const struct {
        const char* name;
        const char* item;
        int costType;
        double value; // the item's stock after the note
        QStringList voucher;
    } cases[] = {
        {"averaged", "AVG-N", 0, 425, {"1150 25.00", "1160 1.75", "2110 -26.75"}},
        {"lot-kept", "LOT-N", 1, 400, {"1160 1.75", "2110 -26.75", "5360 25.00"}},
        {"standard", "STD-N", 2, 400, {"1160 1.75", "2110 -26.75", "5360 25.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddDayItem(db(), c.item, "สินค้า", c.name, 200, 100);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQItem SET CostType = ? WHERE Code = ?"), {c.costType, QString::fromLatin1(c.item)}), 1);
        const QString bill = purchase(0, "4", "100", c.item, 1, c.costType == 1 ? QStringLiteral("L-N1") : QString());
        ASSERT_FALSE(bill.isEmpty());
        expectSound("the bill");
        ASSERT_NEAR(stockValue(QString::fromLatin1(c.item)), 400, 0.005) << told();

        using N = ZQNoteForm;
        QString no;
        auto* f = beginSupplierNote(true, QString::fromLatin1(kSupplier), no);
        ASSERT_NE(f, nullptr);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1); // the price was wrong
        settle();
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(c.item));
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("25"));
        if (c.costType == 1) {
            // A line that moves no goods moves no lot: the window asks for
            // none and says why when the clerk asks for the lot dialog.
            f->Grid()->Select(N::ColItem, 0);
            ui().Clear();
            ZQAnswerLotIn(ui(), QStringLiteral("L-N2"));
            if (!f->isAncestorOf(QApplication::focusWidget()))
                f->setFocus();
            key(Qt::Key_F9, Qt::ShiftModifier);
            EXPECT_TRUE(ui().Messages().contains(ZQRes("NOTE_LINE_NO_LOT"))) << told();
            ui().Clear();
        }
        save("ZQDebitNote2", no);
        close();
        expectSound("the note");
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(DiscQty) FROM ZQDebitNoteSub2 WHERE DocNo = ?"), {no}), 0, 0.005)
            << "no goods moved";
        EXPECT_EQ(count(QStringLiteral("ZQLotMaster"), QStringLiteral("DocNo = ?"), {no}), 0) << "the note brought a lot in";
        EXPECT_EQ(count(QStringLiteral("ZQLotOut"), QStringLiteral("DocNo = ?"), {no}), 0) << "the note took a lot out";
        EXPECT_EQ(count(QStringLiteral("ZQDebitNoteSub2"), QStringLiteral("DocNo = ? AND COALESCE(LotNumber, '') <> ''"), {no}), 0)
            << "the note's line names a lot";
        if (c.costType == 1) {
            const QVariantList item{QString::fromLatin1(c.item)};
            EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ?"), item), 4, 0.005);
            EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), item), 4, 0.005)
                << "the lots do not add up to the stock";
        }
        EXPECT_EQ(voucher(no), c.voucher) << told();
        EXPECT_NEAR(stockValue(QString::fromLatin1(c.item)), c.value, 0.005);
        expectStockAccountHoldsTheStock(c.name);
    }
}

// Documents of one day saved within the same ten seconds carry the same
// ordering stamp and are costed by their kind, not in the order saved: a
// receipt before a sale, a sale before an issue return. The window that saves
// the second says so, naming the first and the ordering tool, since its
// costs are not what the clerk saw when saving it. By hand:
//   20 bought yesterday at 60.00 (1,200.00); 7 sold today, then 4 bought today at 50.00:
//     in the order saved the sale costs 420.00 and 980.00 is left;
//     receipt first (one stamp) it costs 7 x 1,400.00 / 24 = 408.33 and 991.67 is left
//   10 bought yesterday at 100.00 and issued; 2 of them back today (200.00), then 2 sold today:
//     in the order saved the sale costs 200.00; sale first it takes stock below
//     nothing and the return covers it at its cost: 200.00 all the same
// Where the ten seconds turned between the two saves, they are costed as
// saved and nothing is said.
TEST_P(StockAccountWindows, DocumentsSavedInOneTenSecondStampAreCostedByKindAndTheWindowSaysSo)
{
    const char* const kinds[] = {"a purchase after a sale", "a sale after an issue return"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const bool receipt = kind == kinds[0];
        const char* item = receipt ? "STAMP-A" : "STAMP-B";
        AddDayItem(db(), item, "สินค้า", kind, 200, 100);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(purchase(-1, receipt ? "20" : "10", receipt ? "60" : "100", item).isEmpty());
        QString first, second;
        if (receipt) {
            first = sale(0, "7", item);
        } else {
            // Issued whole yesterday, 2 of it back today.
            using I = CICFrmStockIssue;
            auto* f = open<CBaseFormView>(I::kCommand);
            ASSERT_NE(f, nullptr);
            const QString issued = drawNumber(f, I::IDC_DOCNO);
            typeDate(f, I::IDC_DOCDATE, QDate::currentDate().addDays(-1));
            typeCell(grid(f, I::IDC_GRID), I::ColItem, 0, QString::fromLatin1(item));
            typeCell(grid(f, I::IDC_GRID), I::ColQty, 0, QStringLiteral("10"));
            save("ZQStkIssue", issued);
            close();
            ASSERT_NE(issueReturn(issued, "2", first), nullptr) << told();
            save("ZQStkIssueRet", first);
            close();
        }
        ASSERT_FALSE(first.isEmpty());
        second = receipt ? purchase(0, "4", "50", item) : sale(0, "2", item);
        ASSERT_FALSE(second.isEmpty());
        expectSound(kind);
        expectStockAccountHoldsTheStock(kind);
        const QString firstTable = QLatin1String(receipt ? "ZQArInvoiceSub" : "ZQStkIssRetSub");
        const QString secondTable = QLatin1String(receipt ? "ZQAPInvoiceSub" : "ZQArInvoiceSub");
        const QString stampOf = QStringLiteral("SELECT MAX(BehindIndex) FROM %1 WHERE DocNo = ?");
        const bool oneStamp = scalar(stampOf.arg(firstTable), {first}) == scalar(stampOf.arg(secondTable), {second});
        const QString told = saidAtSave;
        const QString sold = receipt ? first : second;
        if (oneStamp) {
            EXPECT_EQ(told, ZQRes("SAVE_COMPLETE") + QStringLiteral("  ")
                                + ZQRes(receipt ? "STOCK_STAMP_IN_BEFORE_OUT" : "STOCK_STAMP_OUT_BEFORE_IN").arg(first, ZQRes("81099")));
        } else {
            EXPECT_EQ(told, ZQRes("SAVE_COMPLETE"));
        }
        EXPECT_NEAR(saleCost(sold), receipt ? (oneStamp ? 408.33 : 420) : 200, 0.005) << told.toStdString();
        EXPECT_NEAR(stockValue(QString::fromLatin1(item)), receipt ? (oneStamp ? 991.67 : 980) : 0, 0.005);
        EXPECT_NEAR(onStockAccount(sold), -saleCost(sold), 0.005) << "the sale's voucher follows its cost";
    }
}

// Goods moved to the second warehouse and sold from there at once, on a day
// that issued goods before: the transfer brings them in at what they left at,
// the sale takes them out at the item's average over both warehouses, and
// the issue keeps its cost and its voucher. Where a supplier's note took 30.00
// off the price of goods bought earlier before the issue, and the sale is
// saved within the note's ten seconds, the sale is costed first by its kind
// and the note's 30.00 comes off 8 pieces instead of 10: the issue, saved
// before the sale, costs otherwise. That is the day's order the costing
// keeps; the sale's window says so, naming the note and the ordering tool.
// By hand (10 bought yesterday at 100.00):
//   in the order saved: the note 1,000.00 - 30.00 = 970.00, 97.00 each; the
//     issue of 2 194.00; 3 moved 291.00; the 2 sold 194.00; WH02 1 at 97.00
//   the sale in the note's stamp: 3 moved 300.00; the 2 sold 200.00; the note
//     800.00 - 30.00 over 8 = 96.25; the issue 192.50; WH02 1 at 100.00
//   only the transfer in the note's stamp: 3 moved 300.00; the note 97.00 each;
//     the issue 194.00; the 2 sold 194.00; WH02 1 at 106.00
//   no note: the issue 200.00, 3 moved 300.00, the 2 sold 200.00
TEST_P(StockAccountWindows, GoodsMovedAndSoldFromTheSecondWarehouseKeepTheDaysEarlierCostsOrTheWindowSaysWhy)
{
    const struct {
        const char* name;
        const char* item;
        bool note;
    } cases[] = {{"no note before", "XFER-A", false}, {"a supplier's price note before", "XFER-B", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = QString::fromLatin1(c.item);
        AddDayItem(db(), c.item, "แก้วน้ำ", "Glass", 200, 100, {QStringLiteral("WH01"), QStringLiteral("WH02")});
        ASSERT_FALSE(HasFatalFailure());
        const QString bill = purchase(-1, "10", "100", c.item);
        ASSERT_FALSE(bill.isEmpty());
        QString note;
        if (c.note) {
            // One piece's price corrected by 30.00: no goods go back.
            using N = ZQNoteForm;
            auto* f = beginSupplierNote(false, QString::fromLatin1(kSupplier), note, bill);
            ASSERT_NE(f, nullptr);
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
            settle();
            typeCell(f->Grid(), N::ColItem, 0, item);
            typeCell(f->Grid(), N::ColInvoice, 0, bill);
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
            typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("30"));
            save("ZQStkRefund", note);
            close();
            expectSound("the note");
            ASSERT_NEAR(stockValue(item), 970, 0.005) << told();
        }
        const QString issued = issue(0, "2", c.item);
        ASSERT_FALSE(issued.isEmpty());
        expectSound("the issue");
        const double issueCost = c.note ? 194 : 200;
        ASSERT_NEAR(onStockAccount(issued), -issueCost, 0.005) << told();

        const QString moved = moveGoods(0, item, QStringLiteral("3"));
        ASSERT_FALSE(moved.isEmpty());
        expectSound("the transfer");

        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString sold = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, item);
        typeCell(grid(f), B::ColWH, 0, QStringLiteral("WH02"));
        typeCell(grid(f), B::ColShelf, 0, QStringLiteral("S01"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        save("ZQArInvoice", sold);
        const QString told = frame()->StatusBarText();
        close();
        expectSound("the sale");
        expectStockAccountHoldsTheStock(c.name);

        // Which of the transfer and the sale share the note's ten seconds (each
        // then goes before the note by its kind); the issue, saved between the
        // note and the transfer, shares it too whenever the sale does.
        const QString stampOf = QStringLiteral("SELECT MAX(BehindIndex) FROM %1 WHERE DocNo = ?");
        const auto inNotesStamp = [&](const char* table, const QString& no) {
            return c.note && scalar(stampOf.arg(QStringLiteral("ZQStkRefundSub")), {note}) == scalar(stampOf.arg(QLatin1String(table)), {no});
        };
        const bool noteFirst = inNotesStamp("ZQArInvoiceSub", sold);
        const bool movedFirst = inNotesStamp("ZQStkTransfSub3", moved);
        if (noteFirst)
            EXPECT_EQ(told, ZQRes("SAVE_COMPLETE") + QStringLiteral("  ") + ZQRes("STOCK_STAMP_OUT_BEFORE_VALUE").arg(note, ZQRes("81099")));
        else
            EXPECT_EQ(told, ZQRes("SAVE_COMPLETE"));
        const double unit = !c.note || noteFirst ? 100 : 97;
        const double movedUnit = !c.note || movedFirst ? 100 : 97;
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkTransfSub3 WHERE DocNo = ? AND MyType = 13"), {moved}), 3 * movedUnit, 0.005)
            << "what the transfer took out";
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkTransfSub3 WHERE DocNo = ? AND MyType = 12"), {moved}), 3 * movedUnit, 0.005)
            << "it brings in what it took out";
        EXPECT_NEAR(saleCost(sold), 2 * unit, 0.005);
        EXPECT_NEAR(onStockAccount(sold), -2 * unit, 0.005) << "the sale's voucher follows its cost; " << told.toStdString();
        const double issueNow = noteFirst ? 192.5 : issueCost;
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkIssueSub WHERE DocNo = ?"), {issued}), issueNow, 0.005)
            << "the issue saved before the sale";
        EXPECT_NEAR(onStockAccount(issued), -issueNow, 0.005) << "its voucher follows it";
        EXPECT_NEAR(onHand(item, QStringLiteral("WH02")), 1, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = 'WH02'"), {item}),
                    3 * movedUnit - 2 * unit, 0.005)
            << "what came into WH02 less what the sale took from there";
        EXPECT_NEAR(stockValue(item), c.note ? (noteFirst ? 577.5 : 582) : 600, 0.005);
    }
}

// Goods moved between warehouses cost nothing after them otherwise: the
// item's average over its warehouses stays what it was, however the lines
// that went out before rounded the value left. A transfer typed late, dated
// before a sale, leaves the sale's cost, its voucher and the stock's value
// as they were. By hand:
//   day -4: 2 bought at 100.00 and 5 at 100.50: 702.50, average 100.357142...
//   day -3: 2 sold: 200.71, 5 left at 501.79 (501.79 / 5 = 100.358)
//   today:  2 sold at the average: 200.71, 3 left at 301.08
//   day -1, typed last: 1 moved to WH02 at 100.36; the sale stays 200.71 (at
//           501.79 / 5 it would take 200.72 and leave 301.07)
TEST_P(StockAccountWindows, GoodsMovedToTheOtherWarehouseChangeNoCostAfterThem)
{
    const char* item = "XFER-C";
    AddDayItem(db(), item, "แก้วน้ำ", "Glass", 200, 100, {QStringLiteral("WH01"), QStringLiteral("WH02")});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(purchase(-4, "2", "100", item).isEmpty());
    ASSERT_FALSE(purchase(-4, "5", "100.50", item).isEmpty());
    ASSERT_FALSE(sale(-3, "2", item).isEmpty());
    const QString sold = sale(0, "2", item);
    ASSERT_FALSE(sold.isEmpty());
    expectSound("sold");
    ASSERT_NEAR(saleCost(sold), 200.71, 0.005);
    ASSERT_NEAR(stockValue(QString::fromLatin1(item)), 301.08, 0.005);

    const QString moved = moveGoods(-1, QString::fromLatin1(item), QStringLiteral("1"));
    ASSERT_FALSE(moved.isEmpty());
    expectSound("moved");
    expectStockAccountHoldsTheStock("moved");
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkTransfSub3 WHERE DocNo = ? AND MyType = 12"), {moved}), 100.36, 0.005);
    EXPECT_NEAR(saleCost(sold), 200.71, 0.005) << "the sale after the transfer";
    EXPECT_NEAR(onStockAccount(sold), -200.71, 0.005) << "its voucher";
    EXPECT_NEAR(stockValue(QString::fromLatin1(item)), 301.08, 0.005) << "a transfer keeps the stock's value";
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = 'WH02'"), {QString::fromLatin1(item)}),
                100.36, 0.005);
}

// What goods going out cost is money: each line's cost and the value left
// in stock are kept to the satang, as the vouchers book them, while the
// average goes on at its own precision; so the stock account holds exactly
// what the stock is worth, however many sales leave a fraction behind.
//   1 bought at 100.00 and 2 at 100.50: 301.00, average 100.3333...
//   1 sold: 100.33 (not 100.3333), stock 200.67
//   the last 2 sold: 200.67, stock 0.00
TEST_P(StockAccountWindows, WhatGoodsGoingOutCostIsMoneyToTheSatangAndTheStockAccountHoldsTheStockExactly)
{
    const QString item = QString::fromLatin1(kItem);
    auto account = [this] {
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub"
                                     " WHERE AccountCode = '1150' AND COALESCE(IsCancel, 0) = 0"));
    };
    ASSERT_FALSE(purchase(-3, "1", "100").isEmpty());
    ASSERT_FALSE(purchase(-2, "2", "100.50").isEmpty());
    const QString first = sale(-1, "1");
    ASSERT_FALSE(first.isEmpty());
    expectSound("one sold");
    EXPECT_NEAR(saleCost(first), 100.33, 1e-6);
    EXPECT_NEAR(stockValue(item), 200.67, 1e-6);
    EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQItem WHERE Code = ?"), {item}), 200.67, 1e-6) << "on the card";
    EXPECT_NEAR(account(), stockValue(item), 1e-6) << "the stock account holds the stock to the satang";
    EXPECT_NEAR(number(QStringLiteral("SELECT AverageCost FROM ZQItem WHERE Code = ?"), {item}), 200.67 / 2, 1e-6)
        << "the average at its own precision";

    const QString last = sale(0, "2");
    ASSERT_FALSE(last.isEmpty());
    expectSound("the last two sold");
    EXPECT_NEAR(saleCost(last), 200.67, 1e-6);
    EXPECT_NEAR(stockValue(item), 0, 1e-6);
    EXPECT_NEAR(account(), 0, 1e-6);
}

// Goods written off on an adjustment are costed again when a purchase dated
// before it comes in later: the adjustment's line and its total of what it
// took out follow the stock and the voucher, one figure everywhere.
//   day -3: 3 bought at 100.00; day -2: 2 damaged, written off at 200.00
//   day -4 (typed after): 4 bought at 100.01, the average of day -2
//           (400.04 + 300.00) / 7 = 100.005714..., the write-off 200.01,
//           its unit cost 100.005
TEST_P(StockAccountWindows, GoodsWrittenOffOnAnAdjustmentShowTheCostTheStockAndTheVoucherTakeWhenCostedAgain)
{
    using A = CICFrmStockAdjust;
    ASSERT_FALSE(purchase(-3, "3", "100").isEmpty());
    QString no;
    {
        auto* f = open<A>(A::kCommand);
        ASSERT_NE(f, nullptr);
        no = drawNumber(f, A::IDC_DOCNO);
        typeDate(f, A::IDC_DOCDATE, QDate::currentDate().addDays(-2));
        f->ChooseAdjustType(A::TypeDamage);
        typeCell(f->Grid(), A::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), A::ColQty, 0, QStringLiteral("2"));
        save("ZQStkAdjust", no);
        close();
    }
    auto shown = [&] {
        auto* f = open<A>(A::kCommand);
        if (!f)
            return std::string("no window");
        find(no);
        EXPECT_EQ(f->GetDlgItemText(A::IDC_DOCNO).trimmed(), no) << told();
        const std::string out =
            (f->Grid()->GetData(A::ColTotal, 0).trimmed() + QLatin1Char(' ') + f->GetDlgItemText(A::IDC_SUM_OUT).trimmed()).toStdString();
        close();
        return out;
    };
    auto stored = [&] {
        return QStringLiteral("line %1 cost %2 unit %3 total %4 voucher %5")
            .arg(number(QStringLiteral("SELECT Amount FROM ZQStkAdjustSub WHERE DocNo = ?"), {no}), 0, 'f', 2)
            .arg(number(QStringLiteral("SELECT SumOfCost FROM ZQStkAdjustSub WHERE DocNo = ?"), {no}), 0, 'f', 2)
            .arg(number(QStringLiteral("SELECT AdjCost FROM ZQStkAdjustSub WHERE DocNo = ?"), {no}), 0, 'f', 3)
            .arg(number(QStringLiteral("SELECT SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {no}), 0, 'f', 2)
            .arg(onStockAccount(no), 0, 'f', 2)
            .toStdString();
    };
    expectSound("two written off");
    EXPECT_EQ(stored(), "line 200.00 cost 200.00 unit 100.000 total 200.00 voucher -200.00");
    EXPECT_EQ(shown(), "200.00 200.00");

    ASSERT_FALSE(purchase(-4, "4", "100.01").isEmpty());
    expectSound("a purchase dated before the write-off");
    EXPECT_EQ(stored(), "line 200.01 cost 200.01 unit 100.005 total 200.01 voucher -200.01")
        << "the adjustment keeps the figure the stock and the voucher take";
    EXPECT_EQ(shown(), "200.01 200.01");
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), 700.04 - 200.01, 0.005);
    expectStockAccountHoldsTheStock("a purchase dated before the write-off");
}

ZQ_INSTANTIATE_DB_TEST(StockAccountWindows);

namespace {

// A company made before, whose service the costing gave a stock: one bought
// (500.00) and sold twice, its sale costed at 1,000.00, its card and its
// balance by warehouse at -1 and -500.00.
class OldCompanyServiceWindows : public StockAccountWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        StockAccountWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ZQStkWarehouse (ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, AverageCost)"
                           " VALUES ('SVC-K', 'WH01', 'S01', 'PCS', -1, -500, 500)"));
        Run(db, QStringLiteral("UPDATE ZQItem SET StockQty = -1, Amount = -500, AverageCost = 500 WHERE Code = 'SVC-K'"));
        // The upgrade not run yet.
        Run(db, QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'stock_migrations' AND Number = 105"));
    }
};

} // namespace

// After the log-on the service waits to be costed again from its first
// line; costed (by the processing service, the recalculation, or the next
// save that moves it) it keeps no stock.
TEST_P(OldCompanyServiceWindows, AServiceGivenAStockBeforeIsCostedAgainAfterTheLogOnAndKeepsNone)
{
    const QString service = QString::fromLatin1(kService);
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = ?"), {service}), 1);
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = ?"), {QString::fromLatin1(kItem)}), 0)
        << "the goods wait for nothing";
    ZQConsumeStockQueue(db());
    EXPECT_EQ(count(QStringLiteral("ZQStkWarehouse"), QStringLiteral("ItemCode = ? AND (Qty <> 0 OR Amount <> 0)"), {service}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(StockQty, 0) + COALESCE(Amount, 0) FROM ZQItem WHERE Code = ?"), {service}), 0);
    expectStockAccountHoldsTheStock("the service costed again");
}

ZQ_INSTANTIATE_DB_TEST(OldCompanyServiceWindows);

namespace {

// A company made before, whose costing kept the lamp's value to a fraction
// of a satang: 3 bought for 301.00, one sold at 100.333333, 2 left at
// 200.666667.
class OldCompanyStockValueWindows : public StockAccountWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        StockAccountWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        const QString bought = QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy/MM/dd"));
        const QString sold = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyyy/MM/dd"));
        Run(db, QStringLiteral("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, BillType, IsCompleteSave, IsCancel)"
                           " VALUES ('PI-OLD', '%1', 'V0001', 1, 1, 0)").arg(bought));
        Run(db, QStringLiteral("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, HomeAmount,"
                           " MyType, TransState, LineNumber) VALUES ('PI-OLD', '%1', 'AVG-K', 'WH01', 'S01', 'PCS', 3, 301, 301, 2, 0, 0)")
                .arg(bought));
        Run(db, QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, IsCompleteSave, IsCancel)"
                           " VALUES ('IV-OLD', '%1', 'C0001', 1, 1, 0)").arg(sold));
        Run(db, QStringLiteral("INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, SumOfCost,"
                           " MyType, TransState, LineNumber) VALUES ('IV-OLD', '%1', 'AVG-K', 'WH01', 'S01', 'PCS', 1, 200, 100.333333, 4, 0, 0)")
                .arg(sold));
        Run(db, QStringLiteral("INSERT INTO ZQStkWarehouse (ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, AverageCost)"
                           " VALUES ('AVG-K', 'WH01', 'S01', 'PCS', 2, 200.666667, 100.3333335)"));
        Run(db, QStringLiteral("UPDATE ZQItem SET StockQty = 2, Amount = 200.666667, AverageCost = 100.3333335 WHERE Code = 'AVG-K'"));
        // The upgrade not run yet.
        Run(db, QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'stock_migrations' AND Number = 112"));
    }
};

} // namespace

// After the log-on the item whose value the costing kept to a fraction of a
// satang waits to be costed again from its first line; the others wait for
// nothing.
TEST_P(OldCompanyStockValueWindows, AValueKeptToAFractionOfASatangIsCostedAgainAfterTheLogOn)
{
    leaveStockAccountUnchecked("the old company's documents were written without vouchers");
    const QString item = QString::fromLatin1(kItem);
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = ?"), {item}), 1);
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = ?"), {QString::fromLatin1(kService)}), 0)
        << "the service waits for nothing";
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = 'IV-OLD'")), 100.33, 1e-6);
    EXPECT_NEAR(stockValue(item), 200.67, 1e-6);
    EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQItem WHERE Code = ?"), {item}), 200.67, 1e-6);
    EXPECT_TRUE(ZQStockDifferencesFromReplay(db(), item).isEmpty());
}

ZQ_INSTANTIATE_DB_TEST(OldCompanyStockValueWindows);

namespace {

// A company whose issue and issue return were costed again by an earlier
// version, which wrote only the lines' SumOfCost: 10 bought at 22.00, 5
// issued (saved at 20.00, 100.00; costed again at 110.00) beside a fitting
// (a service, 50.00, costed by nothing), 1 back (saved at 20.00; costed
// again at 22.00). The upgrade not run yet.
class OldCompanyIssueCostsWindows : public StockAccountWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        StockAccountWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        const QString day = QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy/MM/dd"));
        Run(db, QStringLiteral("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, BillType, IsCompleteSave, IsCancel)"
                           " VALUES ('PI-OLD', '%1', 'V0001', 1, 1, 0)").arg(day));
        Run(db, QStringLiteral("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, HomeAmount,"
                           " SumOfCost, MyType, TransState, LineNumber) VALUES ('PI-OLD', '%1', 'AVG-K', 'WH01', 'S01', 'PCS', 10, 220, 220,"
                           " 220, 2, 0, 0)")
                .arg(day));
        Run(db, QStringLiteral("INSERT INTO ZQStkIssue (DocNo, DocDate, SumOfAmount, IsCompleteSave, IsCancel) VALUES ('IS-OLD', '%1', 150, 1, 0)")
                .arg(day));
        Run(db, QStringLiteral("INSERT INTO ZQStkIssueSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, RetQty, Price, Amount,"
                           " SumOfCost, MyType, TransState, LineNumber) VALUES"
                           " ('IS-OLD', '%1', 'AVG-K', 'WH01', 'S01', 'PCS', 5, 4, 20, 100, 110, 8, 0, 0),"
                           " ('IS-OLD', '%1', 'SVC-K', 'WH01', 'S01', 'PCS', 1, 1, 50, 50, 0, 8, 0, 1)")
                .arg(day));
        Run(db, QStringLiteral("INSERT INTO ZQStkIssueRet (DocNo, DocDate, IsCompleteSave, IsCancel) VALUES ('RT-OLD', '%1', 1, 0)").arg(day));
        Run(db, QStringLiteral("INSERT INTO ZQStkIssRetSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Price, ReturnCost, Amount,"
                           " HomeAmount, SumOfCost, IssueRefNo, RefLineNumber, MyType, TransState, LineNumber) VALUES"
                           " ('RT-OLD', '%1', 'AVG-K', 'WH01', 'S01', 'PCS', 1, 20, 20, 20, 20, 22, 'IS-OLD', 0, 9, 0, 0)")
                .arg(day));
        Run(db, QStringLiteral("INSERT INTO ZQStkWarehouse (ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, AverageCost)"
                           " VALUES ('AVG-K', 'WH01', 'S01', 'PCS', 6, 132, 22)"));
        Run(db, QStringLiteral("UPDATE ZQItem SET StockQty = 6, Amount = 132, AverageCost = 22 WHERE Code = 'AVG-K'"));
        Run(db, QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'stock_migrations' AND Number = 125"));
    }
    // What the window of a document found again shows of its first line in the columns named.
    std::string shown(quint32 command, const QString& no, std::initializer_list<int> columns)
    {
        auto* f = open<CBaseFormView>(command);
        if (!f)
            return "no window";
        find(no);
        CBInputListWnd* g = grid(f, 1);
        QStringList out;
        for (int c : columns)
            out << g->GetData(c, 0).trimmed();
        close();
        return out.join(QLatin1Char(' ')).toStdString();
    }
};

} // namespace

// After the log-on the issue and the return show, and keep, the costs the
// books hold: the issue's line 22.00 and 110.00 (its sum 160.00 with the
// fitting's 50.00, left as it was), the return 22.00.
TEST_P(OldCompanyIssueCostsWindows, AnIssueAndItsReturnCostedAgainBeforeShowTheirCostsAfterTheLogOn)
{
    leaveStockAccountUnchecked("the old company's documents were written without vouchers");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM ZQStkIssueSub WHERE DocNo = 'IS-OLD' AND LineNumber = 0")).toDouble(), 110);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Price FROM ZQStkIssueSub WHERE DocNo = 'IS-OLD' AND LineNumber = 0")).toDouble(), 22);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM ZQStkIssueSub WHERE DocNo = 'IS-OLD' AND LineNumber = 1")).toDouble(), 50)
        << "a service is costed by nothing";
    EXPECT_EQ(scalar(QStringLiteral("SELECT SumOfAmount FROM ZQStkIssue WHERE DocNo = 'IS-OLD'")).toDouble(), 160);
    for (const char* column : {"Price", "ReturnCost", "Amount", "HomeAmount"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM ZQStkIssRetSub WHERE DocNo = 'RT-OLD'").arg(QLatin1String(column))).toDouble(), 22)
            << column;
    using I = CICFrmStockIssue;
    using R = CICFrmStockIssueRet;
    EXPECT_EQ(shown(I::kCommand, QStringLiteral("IS-OLD"), {I::ColCost, I::ColAmount}), "22.0000 110.0000");
    EXPECT_EQ(shown(R::kCommand, QStringLiteral("RT-OLD"), {R::ColCost, R::ColTotal}), "22.0000 22.00");
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), 132, 0.005);
    EXPECT_TRUE(ZQStockDifferencesFromReplay(db(), QString::fromLatin1(kItem)).isEmpty())
        << ZQStockDifferencesFromReplay(db(), QString::fromLatin1(kItem)).join(QLatin1Char('\n')).toStdString();
}

ZQ_INSTANTIATE_DB_TEST(OldCompanyIssueCostsWindows);

namespace {

// The same company with the lamp waiting in the costing queue, from the
// issue's day, when the upgrade runs (queued before the log-on, not costed yet).
class OldCompanyQueuedIssueCostsWindows : public OldCompanyIssueCostsWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        OldCompanyIssueCostsWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase)"
                               " VALUES ('AVG-K', '%1', 0, 1, 5, 2)")
                    .arg(QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy/MM/dd"))));
        Run(db, QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'stock_migrations' AND Number = 136"));
    }
};

} // namespace

// The queue costs the lamp again at the costs its lines already hold, so it
// writes none of them: after the queue the issue and the return still show
// those costs (22.00, 110.00; 22.00), not the figures of their save.
TEST_P(OldCompanyQueuedIssueCostsWindows, AnIssueOfAnItemWaitingToBeCostedShowsItsCostOnceTheQueueIsDone)
{
    leaveStockAccountUnchecked("the old company's documents were written without vouchers");
    ZQConsumeStockQueue(db());
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = 'AVG-K'")), 0) << "the queue done";
    using I = CICFrmStockIssue;
    using R = CICFrmStockIssueRet;
    EXPECT_EQ(shown(I::kCommand, QStringLiteral("IS-OLD"), {I::ColCost, I::ColAmount}), "22.0000 110.0000");
    EXPECT_EQ(scalar(QStringLiteral("SELECT SumOfAmount FROM ZQStkIssue WHERE DocNo = 'IS-OLD'")).toDouble(), 160);
    EXPECT_EQ(shown(R::kCommand, QStringLiteral("RT-OLD"), {R::ColCost, R::ColTotal}), "22.0000 22.00");
    for (const char* column : {"Price", "ReturnCost", "Amount", "HomeAmount"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM ZQStkIssRetSub WHERE DocNo = 'RT-OLD'").arg(QLatin1String(column))).toDouble(), 22)
            << column;
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), 132, 0.005);
    EXPECT_TRUE(ZQStockDifferencesFromReplay(db(), QString::fromLatin1(kItem)).isEmpty());
}

ZQ_INSTANTIATE_DB_TEST(OldCompanyQueuedIssueCostsWindows);

namespace {

// A company whose supplier's notes of a lamp and its fitting an earlier
// version posted: each note's stock line (condition 8) took the fitting with
// the lamp, since the shipped note formats had no line for a service
// (condition 17); a posted note cannot be saved again.
class OldCompanyServiceNoteWindows : public StockAccountWindows {
protected:
    // The bill of 4 lamps at 100.00 and the fitting at 500.00, and a return
    // note and a debit note of a lamp and the fitting on it, typed and posted
    // as this version posts them; their numbers and their vouchers.
    void typeTheNotes()
    {
        bill = lampsAndFitting(CPOFrmPurchase::kCommand, "4", "500");
        ASSERT_FALSE(bill.isEmpty());
        for (const bool debit : {false, true}) {
            const QString no = supplierNote(debit, QString::fromLatin1(kSupplier), bill,
                                            {{QString::fromLatin1(kItem), QStringLiteral("1")}, {QString::fromLatin1(kService), QStringLiteral("1")}});
            ASSERT_FALSE(no.isEmpty());
            notes << no;
            right << voucher(no).join(QLatin1Char('|'));
        }
        expectSound("the notes typed");
    }
    // The notes' vouchers as the earlier version wrote them, the shipped
    // formats without their services' line, and the upgrades not run yet.
    void asTheEarlierVersionLeftThem(bool formatsToo)
    {
        for (const QString& no : std::as_const(notes))
            exec(QStringLiteral("UPDATE ZQTransSub SET AccountCode = '1150' WHERE DocNo = ? AND AccountCode = '5250'"), {no});
        if (formatsToo) {
            exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Condition = 17 AND Code IN ('PRT01', 'PRP01', 'PRC01', 'PCN01', 'PDN01', 'PDP01')"));
            exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'ledger_migrations' AND Number = 120"));
        }
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number = 127"));
    }
    QStringList vouchers()
    {
        QStringList v;
        for (const QString& no : std::as_const(notes))
            v << voucher(no).join(QLatin1Char('|'));
        return v;
    }
    // What the log-on told of the upgrade's vouchers.
    QStringList toldOfTheUpgrade()
    {
        return ui().Messages().filter(QRegularExpression(QStringLiteral("^Bringing the company up to this version")));
    }
    QString bill;
    QStringList notes, right;
};

} // namespace

// The notes' stale vouchers (return note 1150 -600.00, debit note 1150
// 600.00, where the lamp alone moved the stock by 100.00) are written anew
// at the log-on that brings the company up to this version, as the
// company's saves are written: at once where its saves post at once (the
// clerk is told which were posted again), in the posting queue where it
// leaves its documents to the queue (the clerk is told which wait there and
// where they are posted). A note in a closed period, and the bill posted
// right, are left as they are; once written right, nothing is done again.
TEST_P(OldCompanyServiceNoteWindows, SupplierNotesPostedWithTheirServiceOnTheStockAccountAreWrittenAgainAtTheLogOnThatUpgrades)
{
    typeTheNotes();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(right.size(), 2);
    EXPECT_EQ(right.front(), QStringLiteral("1150 -100.00|1160 -42.00|2110 642.00|5250 -500.00"));
    const QStringList billVoucher = voucher(bill);
    asTheEarlierVersionLeftThem(true);
    const QStringList stale = vouchers();
    ASSERT_EQ(stale.front(), QStringLiteral("1150 -600.00|1160 -42.00|2110 642.00")) << "as the earlier version wrote it";
    const QString day = scalar(QStringLiteral("SELECT DocDate FROM ZQStkRefund WHERE DocNo = ?"), {notes.front()});
    const QString period = QStringLiteral("UPDATE ZQPeriod SET Status = %1 WHERE ? BETWEEN StartDate AND StopDate");

    const struct {
        const char* name;
        int periodStatus;
        int createAtOnce; // IsCreateGLTrans
        bool queued;      // the notes wait in the queue after the log-on
        bool written;     // their vouchers written anew at the log-on
        const char* told; // the start of what the log-on says, none: nothing
    } cases[] = {
        {"the notes' period closed", 0, 1, false, false, nullptr},
        {"a company that leaves its documents to the posting queue", 1, 0, true, false,
         "Bringing the company up to this version sent 2 document(s)"},
        {"a company that posts each save at once", 1, 1, false, true, "Bringing the company up to this version posted 2 document(s) again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(period.arg(c.periodStatus), {day});
        exec(QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = ?"), {c.createAtOnce});
        ui().Clear();
        ui().Answer(IDOK);
        logOnAgain();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(formatLines("PRT01").filter(QStringLiteral(" 17")), QStringList{QStringLiteral("5250 Cr 17")}) << "the formats brought up";
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), c.queued ? 2 : 0) << told();
        for (const QString& no : std::as_const(notes))
            EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {no}), c.queued ? 1 : 0) << no.toStdString();
        EXPECT_EQ(vouchers(), c.written ? right : stale) << told();
        EXPECT_EQ(voucher(bill), billVoucher) << "the bill posted right is left alone";
        const QStringList said = toldOfTheUpgrade();
        if (!c.told) {
            EXPECT_EQ(said, QStringList()) << told();
        } else {
            ASSERT_EQ(said.size(), 1) << told();
            EXPECT_TRUE(said.front().startsWith(QLatin1String(c.told))) << said.front().toStdString();
            for (const QString& no : std::as_const(notes))
                EXPECT_TRUE(said.front().contains(no)) << "names " << no.toStdString() << ": " << said.front().toStdString();
            if (c.queued)
                EXPECT_TRUE(said.front().contains(QStringLiteral("Re-process Accounting Data"))) << "says where they are posted";
        }
        if (c.queued) {
            // Posted from the queue's window, the vouchers are right; then as
            // the earlier version left them again, for the next company.
            postQueue();
            EXPECT_EQ(vouchers(), right) << told();
            expectSound(c.name);
            asTheEarlierVersionLeftThem(false);
        } else if (c.written) {
            expectSound(c.name);
            expectStockAccountHoldsTheStock(c.name);
        } else {
            exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number = 127"));
        }
    }
    // Written right, the notes are left alone by a later upgrade.
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'purchasing_migrations' AND Number = 127"));
    ui().Clear();
    logOnAgain();
    EXPECT_EQ(toldOfTheUpgrade(), QStringList()) << told();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0);
    EXPECT_EQ(vouchers(), right);
}

// The same notes at the log-on that upgrades while the processing service
// runs: its stamp moves between the log-on's two looks. The upgrade's queue
// rows are left to the service even where saves post at once (the log-on
// and the service would otherwise post the same documents side by side), the
// clerk is told they wait for it, and the service's next pass writes them
// right.
TEST_P(OldCompanyServiceNoteWindows, AtTheLogOnThatUpgradesWhileTheProcessingServiceRunsTheNotesAreLeftToTheService)
{
    typeTheNotes();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(right.size(), 2);
    asTheEarlierVersionLeftThem(true);
    const QStringList stale = vouchers();
    ASSERT_NE(stale, right);
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 1, IsCheckService = 1, LastProcess = '2026/01/05 10:00:00'"));

    // The service stamps while the log-on waits between its two looks (the
    // status line says it waits), and only then.
    const QString waitingForTheService = app().GetMyRes(QStringLiteral("SERVICE_CHECK_WAIT"));
    int stamps = 0;
    QTimer service;
    QObject::connect(&service, &QTimer::timeout, [&] {
        if (app().StatusBarText() == waitingForTheService && StampLastProcess(db()))
            ++stamps;
    });
    service.start(0);
    app().ServiceCheckDelayMs = 100;
    ui().Clear();
    ui().Answer(IDOK);
    logOnAgain();
    service.stop();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(stamps, 0) << "the service never stamped between the looks";
    EXPECT_EQ(app().ProcessServerAlive, 1) << told();
    EXPECT_EQ(app().StatusBarText(), app().GetMyRes(QStringLiteral("SERVICE_RUNNING")));
    EXPECT_EQ(formatLines("PRT01").filter(QStringLiteral(" 17")), QStringList{QStringLiteral("5250 Cr 17")}) << "the formats brought up";
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 2) << told();
    for (const QString& no : std::as_const(notes))
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {no}), 1) << no.toStdString();
    EXPECT_EQ(vouchers(), stale) << "left to the service: " << told();
    const QStringList said = toldOfTheUpgrade();
    ASSERT_EQ(said.size(), 1) << told();
    EXPECT_TRUE(said.front().startsWith(QLatin1String("Bringing the company up to this version sent 2 document(s)")))
        << said.front().toStdString();
    for (const QString& no : std::as_const(notes))
        EXPECT_TRUE(said.front().contains(no)) << "names " << no.toStdString() << ": " << said.front().toStdString();
    EXPECT_TRUE(said.front().contains(QStringLiteral("processing service"))) << said.front().toStdString();
    EXPECT_FALSE(ui().Messages().contains(app().GetMyRes(QStringLiteral("PROCESSSERVER_ISNOT_RESPOND"), 1))) << told();

    // The service's next pass, as zqprocessd makes it.
    const ZQProcessCycle pass = RunProcessCycle(db());
    EXPECT_TRUE(pass.stamped);
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0) << told();
    EXPECT_EQ(vouchers(), right);
    expectSound("posted by the service");
    expectStockAccountHoldsTheStock("posted by the service");
}

ZQ_INSTANTIATE_DB_TEST(OldCompanyServiceNoteWindows);
