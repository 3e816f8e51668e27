// A trading company's import road on the sample company, every step through
// the main window, the stock account on: the store asks for goods on a
// purchase request, part of it is approved and the approval ordered from a
// supplier abroad in US dollars; the goods come in two receipts and are
// billed; the customs' import duty and the carrier's freight are brought onto
// the goods' cost by the hidden-cost allocation, the duty by the goods' value
// and the freight by their quantity. After every step each quantity left on
// the documents and held apart in the warehouse, the stock on hand and its
// value are the figures worked out by hand below, equal to a replay, and the
// books check finds the books agreeing with themselves.
//
// By hand: LED panels (LED) and their drivers (DRV) from US-LED, who bills in
// US dollars without Thai VAT; the dollar at 35.00.
//   request:   LED 100, DRV 50                      (nothing approved: open)
//   approval:  LED 100, DRV 40; the request keeps DRV 10 to approve
//              (confirmed, not wholly approved)
//   order from the approval (Ctrl+F3): LED 100 at 10.00 USD, DRV 40 at 4.00 USD
//              = 1,160.00 USD (40,600.00 THB); nothing left on the approval;
//              LED 100 and DRV 40 to come in
//   the request's last 10 drivers approved: the request wholly approved, the
//              new approval's 10 waiting to be ordered
//   receipt 1: LED 60 = 21,000.00, DRV 40 = 5,600.00   Dr 1150 26,600.00 = Cr 2115
//   receipt 2: LED 40 = 14,000.00                      Dr 1150 14,000.00 = Cr 2115
//              nothing left on the order
//   the bill of both receipts: 1,160.00 USD = 40,600.00 THB owed
//              Dr 2115 40,600.00 = Cr 2110 40,600.00
//   import duty, the customs' other payable: Dr 1150 3,333.33 = Cr 2110 3,333.33;
//              spread by value over 40,600.00, the receipts' lines in their order
//              (the drivers first, as the order took the approval's lines):
//              5,600 / 40,600 x 3,333.33 = 459.77, 21,000 / 40,600 x 3,333.33 = 1,724.14,
//              the last line the rest 1,149.42
//   freight, the carrier's other payable: Dr 1150 1,400.00 + Dr 1160 98.00 = Cr 2110
//              1,498.00; spread by quantity over 140: 400.00, 600.00, 400.00
//   (the debt and its spreading together keep the stock account with the stock:
//   the books are checked after both)
//   LED 100 = 35,000.00 + 1,724.14 + 1,149.42 + 600.00 + 400.00 = 38,873.56 (388.7356 each)
//   DRV  40 =  5,600.00 + 459.77 + 400.00 = 6,459.77
//   a sale of 10 LED: cost 3,887.36; LED 90 = 34,986.20

#include "CApFrmZQWeightCostView.h"
#include "CBILLFrmBilling.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmPurchaseOrder.h"
#include "CPOFrmStkRequset.h"
#include "ZQBooksCheck.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQOtherDebtForm.h"
#include "ZQStockEngine.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <QTest>

#include <map>
#include <tuple>

namespace ZQImportRoadsTrial8 {

const char kSupplier[] = "US-LED";
const char kCustoms[] = "CUSTOMS";
const char kCarrier[] = "V0002";
const char kCustomer[] = "C0001";
const char kPanel[] = "LED";
const char kDriver[] = "DRV";

// The documents that bring panels in on the supplier's bill: a goods
// receipt and a credit purchase.
const struct {
    const char* name;
    quint32 command;
} kPanelDocuments[] = {{"a goods receipt", CPOFrmGoodsReceive::kCommand}, {"a credit purchase", CPOFrmPurchase::kCommand}};

class ImportRoadsTrial8Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kPanel, "แผงไฟแอลอีดี", "LED panel", 500, 350);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kDriver, "ชุดขับแอลอีดี", "LED driver", 200, 140);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1"));
        // The supplier abroad bills in dollars without Thai VAT; so does the customs office its duty.
        for (const auto& [code, name] : {std::pair{kSupplier, "Shenzhen Lighting Ltd."}, std::pair{kCustoms, "กรมศุลกากร"}})
            Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, DebtAmount, EarnestAmount)"
                                   " VALUES (?, ?, ?, 1, 30, 0, 0, 0)"),
                {QString::fromLatin1(code), QString::fromUtf8(name), QString::fromUtf8(name)}, 1);
        // The supplier's prices in dollars, for the order to take.
        Run(db, QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, LastBuyUnitCode, PriorityIndex)"
                               " VALUES (?, ?, 'PCS', 10, 'PCS', 0), (?, ?, 'PCS', 4, 'PCS', 0)"),
            {kPanel, kSupplier, kDriver, kSupplier}, 1);
    }

    // An item's figures: on hand, its value, to come in.
    struct Figures {
        double qty, value, toCome;
    };
    // Each item's figures as by hand, the rows the warehouse keeps equal to a
    // replay of the documents, and the books sound.
    void expectFigures(const std::map<QString, Figures>& want, const std::string& when)
    {
        ZQConsumeStockQueue(db());
        for (const auto& [item, w] : want) {
            SCOPED_TRACE(item.toStdString());
            EXPECT_EQ(onHand(item), w.qty) << when;
            EXPECT_NEAR(stockValue(item), w.value, 0.005) << when;
            EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(RemainInQty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {item}), w.toCome)
                << when << ": to come in";
            const QStringList kept = heldApart(item);
            ZQRecalcStockItem(db(), item);
            EXPECT_EQ(heldApart(item), kept) << when << ": kept against a replay";
            EXPECT_TRUE(ZQStockDifferencesFromReplay(db(), item).isEmpty()) << when;
        }
        expectSound(when);
    }
    QStringList heldApart(const QString& item)
    {
        return ZQQueryRows(db(), QStringLiteral("SELECT WHCode, ShelfCode, Qty, Amount, RemainInQty FROM ZQStkWarehouse"
                                                " WHERE ItemCode = ? ORDER BY WHCode, ShelfCode"),
                           {item});
    }
    // What is left on a document's lines of an item.
    double left(const char* lines, const QString& no, const char* item)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM %1 WHERE DocNo = ? AND ItemCode = ?").arg(QLatin1String(lines)),
                   {no, QString::fromLatin1(item)});
    }
    // The request's status: confirmed, wholly approved.
    std::pair<int, int> requestStatus(const QString& no)
    {
        return {scalar(QStringLiteral("SELECT COALESCE(IsConfirm, 0) FROM ZQStkRequest WHERE DocNo = ?"), {no}).toInt(),
                scalar(QStringLiteral("SELECT COALESCE(BillStatus, 0) FROM ZQStkRequest WHERE DocNo = ?"), {no}).toInt()};
    }
    // The row of a grid that holds the item in a column.
    static int rowOf(CBInputListWnd* g, int col, const char* item)
    {
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (g->GetData(col, r).trimmed() == QLatin1String(item))
                return r;
        return -1;
    }
    // A credit purchase of panels from V0001 under its tax invoice, dated days
    // from today; or a goods receipt of them. Its number.
    QString buyPanels(int days, const char* qty, const char* price, quint32 command = CPOFrmPurchase::kCommand)
    {
        return buyGoods(days, {{kPanel, qty, price}}, command);
    }
    // A goods line typed: its item, quantity and price.
    struct Line {
        const char* item;
        const char* qty;
        const char* price;
    };
    // The same of the lines given, in their order.
    QString buyGoods(int days, const std::vector<Line>& lines, quint32 command)
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(command);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("V0001"));
        typeDate(f, P::IDC_DOCDATE, QDate::currentDate().addDays(days));
        typeSupplierTaxInvoice(f);
        if (command == CPOFrmPurchase::kCommand)
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        for (int row = 0; row < int(lines.size()); ++row)
            typeLine(f->Grid(), row, lines[size_t(row)]);
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    void typeLine(CBInputListWnd* g, int row, const Line& l)
    {
        using P = ZQBuyingFormView;
        typeCell(g, P::ColItem, row, QString::fromLatin1(l.item));
        typeCell(g, P::ColQty, row, QString::fromLatin1(l.qty));
        typeCell(g, P::ColPrice, row, QString::fromLatin1(l.price));
    }
    // A stored document found on the form of its command; null (after the
    // failure) where the form does not show it.
    template <class V> V* openFound(quint32 command, const QString& no)
    {
        auto* f = open<V>(command);
        if (!f)
            return nullptr;
        find(no);
        EXPECT_EQ(f->GetDlgItemText(1023).trimmed(), no) << told();
        return f->GetDlgItemText(1023).trimmed() == no ? f : nullptr;
    }
    // A grid's row taken off with Ctrl+Delete.
    void takeOffRow(CBInputListWnd* g, int col, int row)
    {
        g->setFocus();
        g->Select(col, row);
        settle();
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        settle();
    }
    // The hidden cost a document's live line of an item carries, and the
    // spreading lines that name that line (by its number and item).
    std::pair<double, long> carried(const QString& no, int line, const char* item)
    {
        return {sum(QStringLiteral("SELECT COALESCE(SUM(SumOfExpCost), 0) FROM ZQAPInvoiceSub WHERE DocNo = ? AND LineNumber = ?"
                                   " AND ItemCode = ? AND COALESCE(TransState, 0) = 0"),
                    {no, line, QString::fromLatin1(item)}),
                count(QStringLiteral("ZQWeightCostSub"), QStringLiteral("BuyDocNo = ? AND BillLineNumber = ? AND ItemCode = ?"),
                      {no, line, QString::fromLatin1(item)})};
    }
    // Panels sold on credit to C0001, dated days from today. Its number.
    QString sellPanels(int days, const char* qty) { return creditSale(kCustomer, days, kPanel, qty); }
    double saleCost(const QString& no) { return sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}); }
    // The carrier's freight of an amount, owed on an other payable and put on
    // the stock account (Dr 1150 = Cr 2110), spread onto the goods of one
    // document by quantity. The spreading's number, empty where the debt was
    // not kept. Only the lines of onlyItem take it, where one is given.
    QString freightOnto(const QString& bought, const char* amount, const QStringList& shares, const char* onlyItem = nullptr)
    {
        const QString a = QString::fromLatin1(amount);
        if (otherPayable(kCarrier, {{QStringLiteral("1150"), a, QString()}, {QStringLiteral("2110"), QString(), a}}).isEmpty())
            return QString();
        return spread(amount, CApFrmZQWeightCostView::ByQuantity, {bought}, shares, onlyItem);
    }
    // A hidden cost spread over the receipts' lines (from the first to the
    // last receipt), by quantity or by value, as the form shows the shares
    // before the save. Its number.
    QString spread(const char* amount, int by, const QStringList& receipts, const QStringList& shares, const char* onlyItem = nullptr)
    {
        using W = CApFrmZQWeightCostView;
        auto* f = open<W>(33632);
        if (!f)
            return QString();
        const QString no = drawNumber(f, W::IDC_DOCNO);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(W::IDC_WEIGHTBY), by);
        typeInto(f, W::IDC_AMOUNT, QString::fromLatin1(amount));
        typeInto(f, W::IDC_FROMPO, receipts.first());
        typeInto(f, W::IDC_TOPO, receipts.last());
        key(Qt::Key_F9);
        // The lines of other items taken off the spreading.
        for (int r = f->Grid()->GetRecordCount() - 1; onlyItem && r >= 0; --r)
            if (f->Grid()->GetData(W::ColItem, r).trimmed() != QLatin1String(onlyItem))
                takeOffRow(f->Grid(), W::ColBill, r);
        EXPECT_EQ(f->Grid()->GetRecordCount(), shares.size()) << told();
        key(Qt::Key_F5);
        QStringList shown;
        for (int r = 0; r < f->Grid()->GetRecordCount(); ++r)
            shown << f->Grid()->GetData(W::ColShare, r).trimmed();
        EXPECT_EQ(shown, shares) << told();
        save("ZQWeightCost", no);
        close();
        return no;
    }
};

TEST_P(ImportRoadsTrial8Windows, ARequestApprovedInPartOrderedAbroadReceivedInTwoBilledAndItsDutyAndFreightSpreadOntoTheGoods)
{
    const QString panel = QString::fromLatin1(kPanel), driver = QString::fromLatin1(kDriver);
    expectFigures({{panel, {0, 0, 0}}, {driver, {0, 0, 0}}}, "the company as it starts");

    // --- the store's request: 100 panels and 50 drivers ---
    QString request;
    {
        SCOPED_TRACE("request");
        using R = CPOFrmStkRequset;
        auto* f = open<R>(R::kCommand);
        ASSERT_NE(f, nullptr);
        request = drawNumber(f, R::IDC_DOCNO);
        typeCell(f->Grid(), R::ColItem, 0, panel);
        typeCell(f->Grid(), R::ColQty, 0, QStringLiteral("100"));
        typeCell(f->Grid(), R::ColItem, 1, driver);
        typeCell(f->Grid(), R::ColQty, 1, QStringLiteral("50"));
        save("ZQStkRequest", request);
        close();
        EXPECT_EQ(left("ZQStkRequestSub", request, kPanel), 100);
        EXPECT_EQ(left("ZQStkRequestSub", request, kDriver), 50);
        EXPECT_EQ(requestStatus(request), std::pair(0, 0)) << "open";
        expectFigures({{panel, {0, 0, 0}}, {driver, {0, 0, 0}}}, "the request");
    }

    // --- approved: all the panels, 40 of the drivers ---
    QString approval;
    {
        SCOPED_TRACE("approval");
        int offered = 0;
        approval = approveRequest(request, {{panel, QStringLiteral("100")}, {driver, QStringLiteral("40")}}, &offered);
        ASSERT_FALSE(approval.isEmpty());
        EXPECT_EQ(offered, 2) << "both lines of the request";
        EXPECT_EQ(left("ZQReqConfirmSub", approval, kPanel), 100) << "to be ordered";
        EXPECT_EQ(left("ZQReqConfirmSub", approval, kDriver), 40);
        EXPECT_EQ(left("ZQStkRequestSub", request, kPanel), 0) << "to be approved";
        EXPECT_EQ(left("ZQStkRequestSub", request, kDriver), 10);
        EXPECT_EQ(requestStatus(request), std::pair(1, 0)) << "confirmed, not wholly approved";
        expectFigures({{panel, {0, 0, 0}}, {driver, {0, 0, 0}}}, "the approval");
    }

    // --- the order of the approved lines, in dollars at 35.00 ---
    QString order;
    {
        SCOPED_TRACE("purchase order");
        using PO = CPOFrmPurchaseOrder;
        auto* f = open<PO>(PO::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, PO::IDC_DOCNO);
        typeInto(f, PO::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        chooseCode(f, PO::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, PO::IDC_EXCHANGE, QStringLiteral("35"));
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::TickListRows(d, {QString::fromLatin1(kPanel), QString::fromLatin1(kDriver)}); });
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
        const int p = rowOf(f->Grid(), PO::ColItem, kPanel), d = rowOf(f->Grid(), PO::ColItem, kDriver);
        ASSERT_TRUE(p >= 0 && d >= 0) << told();
        EXPECT_EQ(f->Grid()->GetData(PO::ColQty, p).remove(QLatin1Char(',')).toDouble(), 100);
        EXPECT_EQ(f->Grid()->GetData(PO::ColQty, d).remove(QLatin1Char(',')).toDouble(), 40) << "what was approved";
        EXPECT_EQ(f->Grid()->GetData(PO::ColPrice, p).remove(QLatin1Char(',')).toDouble(), 10) << "the supplier's price";
        EXPECT_EQ(f->Grid()->GetData(PO::ColPrice, d).remove(QLatin1Char(',')).toDouble(), 4);
        save("ZQPurchaseOrder", order);
        close();
        EXPECT_EQ(amount("ZQPurchaseOrder", "TotalAmount", order), 1160) << told();
        EXPECT_EQ(amount("ZQPurchaseOrder", "ExchangeRate", order), 35);
        EXPECT_EQ(left("ZQReqConfirmSub", approval, kPanel), 0) << "nothing left to order";
        EXPECT_EQ(left("ZQReqConfirmSub", approval, kDriver), 0);
        EXPECT_EQ(left("ZQStkRequestSub", request, kDriver), 10) << "the request keeps what was not approved";
        EXPECT_EQ(requestStatus(request), std::pair(1, 0));
        EXPECT_EQ(left("ZQPurchaseOrderSub", order, kPanel), 100);
        EXPECT_EQ(left("ZQPurchaseOrderSub", order, kDriver), 40);
        expectFigures({{panel, {0, 0, 100}}, {driver, {0, 0, 40}}}, "the purchase order");
    }

    // --- the request's rest approved: the request wholly approved ---
    {
        SCOPED_TRACE("the request's rest approved");
        const QString rest = approveRequest(request, {{driver, QStringLiteral("10")}});
        ASSERT_FALSE(rest.isEmpty());
        EXPECT_EQ(left("ZQStkRequestSub", request, kDriver), 0);
        EXPECT_EQ(requestStatus(request), std::pair(1, 1)) << "wholly approved";
        EXPECT_EQ(left("ZQReqConfirmSub", rest, kDriver), 10) << "waiting to be ordered";
        EXPECT_EQ(left("ZQReqConfirmSub", approval, kDriver), 0) << "the first approval ordered";
        expectFigures({{panel, {0, 0, 100}}, {driver, {0, 0, 40}}}, "the request's rest approved");
    }

    // --- the goods in two receipts ---
    QStringList receipts;
    {
        const struct {
            const char* name;
            int lines;
            double panels; // of the panels offered, those that came
            QStringList voucher;
            Figures panel, driver;
            double panelsLeft;
        } received[] = {
            {"receipt 1", 2, 60, {"1150 26600.00", "2115 -26600.00"}, {60, 21000, 40}, {40, 5600, 0}, 40},
            {"receipt 2", 1, 40, {"1150 14000.00", "2115 -14000.00"}, {100, 35000, 0}, {40, 5600, 0}, 0},
        };
        for (const auto& r : received) {
            SCOPED_TRACE(r.name);
            using GR = CPOFrmGoodsReceive;
            auto* f = open<GR>(GR::kCommand);
            ASSERT_NE(f, nullptr);
            const QString no = drawNumber(f, 1023);
            typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
            AnswerPicker(ui(), {order});
            key(Qt::Key_F3, Qt::ControlModifier);
            ui().Clear();
            ASSERT_EQ(f->Grid()->GetRecordCount(), r.lines) << told();
            EXPECT_EQ(f->GetDlgItemText(GR::IDC_EXCHANGE).trimmed().toDouble(), 35) << "the order's rate";
            const int p = rowOf(f->Grid(), GR::ColItem, kPanel);
            ASSERT_GE(p, 0) << told();
            typeCell(f->Grid(), GR::ColQty, p, QString::number(r.panels));
            save("ZQAPInvoice", no);
            close();
            receipts << no;
            EXPECT_EQ(voucher(no), r.voucher) << told();
            EXPECT_EQ(left("ZQPurchaseOrderSub", order, kPanel), r.panelsLeft) << told();
            EXPECT_EQ(left("ZQPurchaseOrderSub", order, kDriver), 0);
            expectFigures({{panel, r.panel}, {driver, r.driver}}, r.name);
            expectStockAccountHoldsTheStock(r.name);
        }
    }

    // --- the supplier's bill of both receipts ---
    {
        SCOPED_TRACE("the supplier's bill");
        using IR = CPOFrmInvoiceReceive;
        auto* f = open<IR>(IR::kCommand);
        ASSERT_NE(f, nullptr);
        const QString bill = drawNumber(f, 1023);
        typeInto(f, IR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        AnswerPicker(ui(), receipts);
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        ASSERT_EQ(f->Grid()->GetRecordCount(), 3) << told();
        save("ZQAPInvoice", bill);
        close();
        EXPECT_EQ(amount("ZQAPInvoice", "TotalAmount", bill), 1160) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", bill), 40600);
        EXPECT_EQ(voucher(bill), (QStringList{"2110 -40600.00", "2115 40600.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(kSupplier)}), 40600)
            << "its 1,160.00 USD in baht at the bill's rate";
        expectFigures({{panel, {100, 35000, 0}}, {driver, {40, 5600, 0}}}, "the bill");
        expectStockAccountHoldsTheStock("the bill");
    }

    // --- the import duty: the customs' debt, spread over the goods by their value ---
    {
        SCOPED_TRACE("duty");
        const QString duty = otherPayable(kCustoms, {{QStringLiteral("1150"), QStringLiteral("3333.33"), QString()}, {QStringLiteral("2110"), QString(), QStringLiteral("3333.33")}});
        ASSERT_FALSE(duty.isEmpty());
        EXPECT_EQ(voucher(duty), (QStringList{"1150 3333.33", "2110 -3333.33"})) << told();
        const QString no = spread("3333.33", CApFrmZQWeightCostView::ByAmount, receipts, {"459.77", "1,724.14", "1,149.42"});
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), QStringList()) << "the spreading itself makes no voucher";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(SumOfExpCost), 0) FROM ZQAPInvoiceSub WHERE DocNo IN (?, ?)"), {receipts[0], receipts[1]}),
                  3333.33)
            << told();
        expectFigures({{panel, {100, 37873.56, 0}}, {driver, {40, 6059.77, 0}}}, "the duty spread");
        expectStockAccountHoldsTheStock("the duty spread");
    }

    // --- the freight: the carrier's bill with VAT, spread over the goods by their quantity ---
    {
        SCOPED_TRACE("freight");
        const QString freight = otherPayable(kCarrier,
                                             {{QStringLiteral("1150"), QStringLiteral("1400"), QString()},
                                              {QStringLiteral("1160"), QStringLiteral("98"), QString()},
                                              {QStringLiteral("2110"), QString(), QStringLiteral("1498")}},
                                             QStringLiteral("FR-0001"), QStringLiteral("1400"));
        ASSERT_FALSE(freight.isEmpty());
        EXPECT_EQ(voucher(freight), (QStringList{"1150 1400.00", "1160 98.00", "2110 -1498.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ?"), {freight}), 98) << told();
        const QString no = spread("1400", CApFrmZQWeightCostView::ByQuantity, receipts, {"400.00", "600.00", "400.00"});
        ASSERT_FALSE(no.isEmpty());
        expectFigures({{panel, {100, 38873.56, 0}}, {driver, {40, 6459.77, 0}}}, "the freight spread");
        expectStockAccountHoldsTheStock("the freight spread");
    }

    // --- ten panels sold at what they cost landed ---
    {
        SCOPED_TRACE("sale");
        const QString no = sellPanels(0, "10");
        ASSERT_FALSE(no.isEmpty());
        expectFigures({{panel, {90, 34986.20, 0}}, {driver, {40, 6459.77, 0}}}, "ten panels sold");
        EXPECT_EQ(saleCost(no), 3887.36) << told();
        expectStockAccountHoldsTheStock("ten panels sold");
    }
    EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(kCustoms)}), 3333.33);
    EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(kCarrier)}), 1498);
}

// The freight of a receipt, or of a purchase bill, spread onto its goods;
// then the clerk corrects the document's price and saves it again: the
// freight stays with the goods, as the spreading keeps it, and the stock
// takes the new price beside it.
//   10 LED at 350.00 = 3,500.00; the freight 100.00 spread onto them
//   (the carrier's debt Dr 1150 100.00 = Cr 2110 100.00): 3,600.00
//   the price corrected to 385.00: 3,850.00 + 100.00 = 3,950.00
TEST_P(ImportRoadsTrial8Windows, AHiddenCostStaysWithItsGoodsWhenTheirDocumentIsSavedAgain)
{
    using P = ZQBuyingFormView;
    const QString panel = QString::fromLatin1(kPanel);
    double held = 0, before = 0; // the panels on hand and their value before the document
    for (const auto& d : kPanelDocuments) {
        SCOPED_TRACE(d.name);
        const QString no = buyPanels(0, "10", "350", d.command);
        ASSERT_FALSE(no.isEmpty());
        expectFigures({{panel, {held + 10, before + 3500, 0}}}, "bought");
        ASSERT_FALSE(freightOnto(no, "100", {"100.00"}).isEmpty());
        expectFigures({{panel, {held + 10, before + 3600, 0}}}, "the freight spread");
        expectStockAccountHoldsTheStock("the freight spread");

        auto* f = open<P>(d.command);
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), no) << told();
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("385"));
        save("ZQAPInvoice", no);
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(SumOfExpCost), 0) FROM ZQAPInvoiceSub WHERE DocNo = ? AND COALESCE(TransState, 0) = 0"),
                      {no}),
                  100)
            << "the line keeps the freight spread onto it";
        expectFigures({{panel, {held + 10, before + 3950, 0}}}, "the price corrected");
        expectStockAccountHoldsTheStock("the price corrected");
        held += 10;
        before += 3950;
    }
}

// Goods bought three days ago and half of them sold two days ago, their
// freight spread onto them today: the sale takes its share of the freight,
// as the goods cost that when they came in, and its voucher with it.
//   day -3: 10 LED at 350.00 = 3,500.00      day -2: 5 sold, cost 1,750.00
//   today: the freight 100.00 (Dr 1150 100.00 = Cr 2110 100.00) spread onto
//   the purchase: 3,600.00, 360.00 each; the sale's cost 1,800.00 (its voucher
//   1150 -1,800.00), the 5 left 1,800.00
TEST_P(ImportRoadsTrial8Windows, AHiddenCostSpreadAfterASaleOfItsGoodsCostsTheSaleAsTheGoodsCameIn)
{
    const QString panel = QString::fromLatin1(kPanel);
    const QString bought = buyPanels(-3, "10", "350");
    ASSERT_FALSE(bought.isEmpty());
    expectFigures({{panel, {10, 3500, 0}}}, "bought");
    const QString sold = sellPanels(-2, "5");
    ASSERT_FALSE(sold.isEmpty());
    expectFigures({{panel, {5, 1750, 0}}}, "half sold");
    EXPECT_EQ(saleCost(sold), 1750);

    ASSERT_FALSE(freightOnto(bought, "100", {"100.00"}).isEmpty());
    expectFigures({{panel, {5, 1800, 0}}}, "the freight spread today");
    EXPECT_EQ(saleCost(sold), 1800) << "the sale's share of the freight";
    EXPECT_EQ(voucher(sold).filter(QStringLiteral("1150 ")), QStringList{QStringLiteral("1150 -1800.00")}) << told();
    expectStockAccountHoldsTheStock("the freight spread today");
}

// Goods whose freight was spread onto them, two of them sent back on the
// supplier's return note: they leave at what they cost landed, and the
// stock account goes down with the stock.
//   10 LED at 350.00 + the freight 100.00: 3,600.00, 360.00 each
//   2 sent back at 350.00: out at 720.00, 8 left at 2,880.00; the supplier
//   gives back 700.00 + VAT 49.00 = 749.00
TEST_P(ImportRoadsTrial8Windows, GoodsSentBackAfterTheirFreightWasSpreadLeaveAtWhatTheyCostLanded)
{
    const QString panel = QString::fromLatin1(kPanel);
    const QString bought = buyPanels(0, "10", "350");
    ASSERT_FALSE(bought.isEmpty());
    ASSERT_FALSE(freightOnto(bought, "100", {"100.00"}).isEmpty());
    expectFigures({{panel, {10, 3600, 0}}}, "bought and its freight spread");

    const QString back = supplierNote(false, QStringLiteral("V0001"), bought, {{panel, QStringLiteral("2")}});
    ASSERT_FALSE(back.isEmpty());
    expectFigures({{panel, {8, 2880, 0}}}, "two sent back");
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkRefundSub WHERE DocNo = ?"), {back}), 720) << told();
    EXPECT_EQ(voucher(back).filter(QStringLiteral("1150 ")), QStringList{QStringLiteral("1150 -720.00")}) << voucher(back).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(voucher(back).filter(QStringLiteral("2110 ")), QStringList{QStringLiteral("2110 749.00")});
    expectStockAccountHoldsTheStock("two sent back");
}

// A spreading corrected and taken back on its window: a share typed beyond
// the cost spread is refused with the reason; the cost and its shares
// corrected move the goods' cost; its delete takes the share off the goods
// again, and a new spreading puts it back.
//   10 LED at 350.00 + the freight 100.00: 3,600.00
//   the share alone typed as 150.00: refused, the shares 150.00 and the cost 100.00
//   the cost corrected to 150.00 and spread again: 3,650.00; back to 100.00: 3,600.00
//   the spreading deleted: 3,500.00; spread again: 3,600.00
TEST_P(ImportRoadsTrial8Windows, AHiddenCostSpreadChangedOrDeletedMovesTheGoodsCostWithIt)
{
    using W = CApFrmZQWeightCostView;
    const QString panel = QString::fromLatin1(kPanel);
    const QString bought = buyPanels(0, "10", "350");
    ASSERT_FALSE(bought.isEmpty());
    const QString spreading = freightOnto(bought, "100", {"100.00"});
    ASSERT_FALSE(spreading.isEmpty());
    expectFigures({{panel, {10, 3600, 0}}}, "the freight spread");
    // What the goods carry and are worth, the stock against a replay.
    const auto expectCarried = [&](double share, const std::string& when) {
        ZQConsumeStockQueue(db());
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(SumOfExpCost), 0) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {bought}), share) << when;
        EXPECT_NEAR(stockValue(panel), 3500 + share, 0.005) << when;
        EXPECT_TRUE(ZQStockDifferencesFromReplay(db(), panel).isEmpty()) << when;
    };
    {
        SCOPED_TRACE("the share alone");
        auto* f = open<W>(33632);
        ASSERT_NE(f, nullptr);
        find(spreading);
        ASSERT_EQ(f->GetDlgItemText(W::IDC_DOCNO).trimmed(), spreading) << told();
        typeCell(f->Grid(), W::ColShare, 0, QStringLiteral("150"));
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(ZQRes("WEIGHTCOST_SHARES_UNEQUAL").arg(QStringLiteral("150.00"), QStringLiteral("100.00")))) << told();
        ui().Clear();
        closeWindows();
        expectCarried(100, "a share beyond the cost refused");
    }
    for (const char* cost : {"150", "100"}) {
        SCOPED_TRACE(cost);
        auto* f = open<W>(33632);
        ASSERT_NE(f, nullptr);
        find(spreading);
        ASSERT_EQ(f->GetDlgItemText(W::IDC_DOCNO).trimmed(), spreading) << told();
        typeOver(f, W::IDC_AMOUNT, QString::fromLatin1(cost));
        key(Qt::Key_F5);
        ui().Clear();
        save("ZQWeightCost", spreading);
        // What the goods took on or gave up beyond the voucher of the cost is told.
        const bool more = QByteArray(cost) == "150";
        EXPECT_TRUE(ui().Messages().contains(ZQRes(more ? "WEIGHTCOST_ADDED_GOODS" : "WEIGHTCOST_LEFT_GOODS").arg(QStringLiteral("50.00"))))
            << told();
        close();
        expectCarried(QByteArray(cost).toDouble(), "the cost corrected");
    }
    expectFigures({{panel, {10, 3600, 0}}}, "the share typed back");

    auto* f = open<W>(33632);
    ASSERT_NE(f, nullptr);
    find(spreading);
    ASSERT_EQ(f->GetDlgItemText(W::IDC_DOCNO).trimmed(), spreading) << told();
    for (int i = 0; i < 3; ++i)
        ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQWeightCost"), QStringLiteral("DocNo = ?"), {spreading}), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQWeightCostSub"), QStringLiteral("ExpCostNo = ?"), {spreading}), 0);
    ui().Clear();
    close();
    expectCarried(0, "the spreading deleted");

    ASSERT_FALSE(spread("100", W::ByQuantity, {bought}, {"100.00"}).isEmpty());
    expectFigures({{panel, {10, 3600, 0}}}, "spread again");
    expectStockAccountHoldsTheStock("spread again");
}

// A purchase or goods receipt whose freight was spread onto its goods is
// neither deleted nor cancelled while the spreading names its lines: the
// clerk is told which spreading to change or delete first, and nothing
// moves (the freight would be left on no goods).
//   10 LED at 350.00 + the freight 100.00: 3,600.00; the delete (record bar)
//   and the cancel (Ctrl+F5) refused, the goods still 3,600.00
TEST_P(ImportRoadsTrial8Windows, ADocumentWhoseGoodsCarryASpreadCostIsNotDeletedOrCancelledBeforeTheSpreading)
{
    using P = ZQBuyingFormView;
    const QString panel = QString::fromLatin1(kPanel);
    double held = 0; // the panels bought before
    for (const auto& d : kPanelDocuments) {
        SCOPED_TRACE(d.name);
        const QString bought = buyPanels(0, "10", "350", d.command);
        ASSERT_FALSE(bought.isEmpty());
        const QString spreading = freightOnto(bought, "100", {"100.00"});
        ASSERT_FALSE(spreading.isEmpty());
        held += 10;
        expectFigures({{panel, {held, 360 * held, 0}}}, "the freight spread");
        const QString said = ZQRes("WEIGHTCOST_DOC_SPREAD").arg(spreading);
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(cancel ? "cancel" : "delete");
            auto* f = open<P>(d.command);
            ASSERT_NE(f, nullptr);
            find(bought);
            ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), bought) << told();
            ui().Clear();
            removeOnScreen(cancel);
            EXPECT_TRUE(ui().Messages().contains(said)) << told();
            ui().Clear();
            closeWindows();
            EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ? AND COALESCE(IsCancel, 0) = 0"), {bought}), 1);
            expectFigures({{panel, {held, 360 * held, 0}}}, "refused");
        }
    }
}

// Duty spread by value over two dollar receipts taken at different rates:
// each line weighs what it cost in baht, not in dollars.
//   10 LED at 10.00 USD at 35.00 = 3,500.00; 10 more at 36.00 = 3,600.00
//   the duty 710.00 by value over 7,100.00: 350.00 and 360.00 (not 355.00 each)
//   LED 20 = 3,850.00 + 3,960.00 = 7,810.00
TEST_P(ImportRoadsTrial8Windows, DutySpreadByValueOverDollarReceiptsAtTwoRatesWeighsTheirBahtCost)
{
    using GR = CPOFrmGoodsReceive;
    const QString panel = QString::fromLatin1(kPanel);
    QStringList receipts;
    for (const char* rate : {"35", "36"}) {
        SCOPED_TRACE(rate);
        auto* f = open<GR>(GR::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, 1023);
        typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        chooseCode(f, GR::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, GR::IDC_EXCHANGE, QString::fromLatin1(rate));
        typeCell(f->Grid(), GR::ColItem, 0, panel);
        typeCell(f->Grid(), GR::ColQty, 0, QStringLiteral("10"));
        typeCell(f->Grid(), GR::ColPrice, 0, QStringLiteral("10"));
        save("ZQAPInvoice", no);
        close();
        receipts << no;
    }
    expectFigures({{panel, {20, 7100, 0}}}, "received at two rates");
    ASSERT_FALSE(otherPayable(kCustoms, {{QStringLiteral("1150"), QStringLiteral("710"), QString()},
                                         {QStringLiteral("2110"), QString(), QStringLiteral("710")}})
                     .isEmpty());
    ASSERT_FALSE(spread("710", CApFrmZQWeightCostView::ByAmount, receipts, {"350.00", "360.00"}).isEmpty());
    expectFigures({{panel, {20, 7810, 0}}}, "the duty spread");
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(SumOfExpCost), 0) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {receipts[1]}), 360) << told();
    expectStockAccountHoldsTheStock("the duty spread");
}

// A purchase or goods receipt whose goods line carries a hidden cost, edited:
// the share stays with its goods line wherever the line comes to stand when
// a line above it is taken off, and the spreading, saved again, finds it
// there; the line that carries it is neither taken off nor given another
// item while the spreading names it (the cost would be left on no goods or
// on other goods): the clerk is told which spreading to change first.
//   line 1 LED 10 at 350.00 = 3,500.00, line 2 DRV 5 at 140.00 = 700.00
//   the freight 50.00 (Dr 1150 50.00 = Cr 2110 50.00) spread onto the
//   drivers alone: DRV 750.00
//   the panels' line taken off: the drivers, now line 1, keep 50.00 (750.00),
//   no panels; the spreading saved again: still 750.00
//   a panel line typed below and the drivers' line taken off, or the
//   panels' code typed over the drivers': refused, nothing moves
TEST_P(ImportRoadsTrial8Windows, AHiddenCostStaysWithItsGoodsLineWhenTheLinesOfItsDocumentMove)
{
    using P = ZQBuyingFormView;
    using W = CApFrmZQWeightCostView;
    const QString panel = QString::fromLatin1(kPanel), driver = QString::fromLatin1(kDriver);
    double drivers = 0; // the drivers bought before
    for (const auto& d : kPanelDocuments) {
        SCOPED_TRACE(d.name);
        const QString no = buyGoods(0, {{kPanel, "10", "350"}, {kDriver, "5", "140"}}, d.command);
        ASSERT_FALSE(no.isEmpty());
        const QString spreading = freightOnto(no, "50", {"50.00"}, kDriver);
        ASSERT_FALSE(spreading.isEmpty());
        expectFigures({{panel, {10, 3500, 0}}, {driver, {drivers + 5, 150 * drivers + 750, 0}}}, "the freight spread onto the drivers");
        EXPECT_EQ(carried(no, 1, kDriver), std::pair(50.0, 1L));
        expectStockAccountHoldsTheStock("the freight spread onto the drivers");

        {
            SCOPED_TRACE("the panels' line taken off");
            auto* f = openFound<P>(d.command, no);
            ASSERT_NE(f, nullptr);
            takeOffRow(f->Grid(), P::ColItem, 0);
            ASSERT_EQ(f->Grid()->GetData(P::ColItem, 0).trimmed(), driver) << told();
            save("ZQAPInvoice", no);
            close();
            EXPECT_EQ(carried(no, 0, kDriver), std::pair(50.0, 1L)) << "the share and its spreading line with the goods" << told();
            EXPECT_EQ(carried(no, 1, kDriver), std::pair(0.0, 0L));
            drivers += 5;
            expectFigures({{panel, {0, 0, 0}}, {driver, {drivers, 150 * drivers, 0}}}, "the panels' line taken off");
            expectStockAccountHoldsTheStock("the panels' line taken off");
        }
        {
            SCOPED_TRACE("the spreading saved again");
            auto* f = openFound<W>(33632, spreading);
            ASSERT_NE(f, nullptr);
            key(Qt::Key_F5);
            save("ZQWeightCost", spreading);
            close();
            EXPECT_EQ(carried(no, 0, kDriver), std::pair(50.0, 1L)) << told();
            expectFigures({{panel, {0, 0, 0}}, {driver, {drivers, 150 * drivers, 0}}}, "the spreading saved again");
            expectStockAccountHoldsTheStock("the spreading saved again");
        }
        const QString said = ZQRes("WEIGHTCOST_LINE_SPREAD").arg(QStringLiteral("1"), driver, spreading);
        for (const bool otherItem : {false, true}) {
            SCOPED_TRACE(otherItem ? "the panels' code typed over the drivers'" : "the drivers' line taken off");
            auto* f = openFound<P>(d.command, no);
            ASSERT_NE(f, nullptr);
            if (otherItem) {
                typeLine(f->Grid(), 0, {kPanel, "5", "350"});
            } else {
                typeLine(f->Grid(), 1, {kPanel, "5", "350"});
                takeOffRow(f->Grid(), P::ColItem, 0);
                ASSERT_EQ(f->Grid()->GetData(P::ColItem, 0).trimmed(), panel) << told();
            }
            ui().Clear();
            bar(ZQRecCmd::Save);
            EXPECT_TRUE(ui().Messages().contains(said)) << told();
            ui().Clear();
            closeWindows();
            EXPECT_EQ(carried(no, 0, kDriver), std::pair(50.0, 1L)) << told();
            expectFigures({{panel, {0, 0, 0}}, {driver, {drivers, 150 * drivers, 0}}}, "refused");
        }
    }
}

// The freight of goods taken off them again: the spreading deleted after two
// of the goods were sent back. The goods left and those sent back go back to
// their own cost, and the window tells the clerk that the freight the
// carrier's debt put on the stock account is now on no goods (the spreading
// makes no voucher); the debt's line moved to the expense account, the stock
// account holds the stock again.
//   10 LED at 350.00 + the freight 100.00 (Dr 1150 100.00 = Cr 2110 100.00): 3,600.00
//   2 sent back at what they cost landed, 720.00: 8 left at 2,880.00
//   the spreading deleted: told of the 100.00; the 2 sent back at 700.00, the 8
//   left at 2,800.00, while 1150 keeps 2,900.00
//   the debt's 1150 line typed as 5250: 1150 2,800.00
TEST_P(ImportRoadsTrial8Windows, ASpreadingDeletedSaysItsCostStaysOnTheStockAccountUntilItsVoucherMovesIt)
{
    using W = CApFrmZQWeightCostView;
    const QString panel = QString::fromLatin1(kPanel);
    const QString bought = buyPanels(0, "10", "350");
    ASSERT_FALSE(bought.isEmpty());
    const QString debt = otherPayable(kCarrier, {{QStringLiteral("1150"), QStringLiteral("100"), QString()},
                                                 {QStringLiteral("2110"), QString(), QStringLiteral("100")}});
    ASSERT_FALSE(debt.isEmpty());
    const QString spreading = spread("100", W::ByQuantity, {bought}, {"100.00"});
    ASSERT_FALSE(spreading.isEmpty());
    const QString back = supplierNote(false, QStringLiteral("V0001"), bought, {{panel, QStringLiteral("2")}});
    ASSERT_FALSE(back.isEmpty());
    expectFigures({{panel, {8, 2880, 0}}}, "two sent back");
    EXPECT_EQ(voucher(back).filter(QStringLiteral("1150 ")), QStringList{QStringLiteral("1150 -720.00")});

    {
        SCOPED_TRACE("the spreading deleted");
        auto* f = openFound<W>(33632, spreading);
        ASSERT_NE(f, nullptr);
        ui().Clear();
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQWeightCost"), QStringLiteral("DocNo = ?"), {spreading}), 0) << told();
        EXPECT_TRUE(ui().Messages().contains(ZQRes("WEIGHTCOST_LEFT_GOODS").arg(QStringLiteral("100.00")))) << told();
        ui().Clear();
        close();
        ZQConsumeStockQueue(db());
        EXPECT_NEAR(stockValue(panel), 2800, 0.005);
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkRefundSub WHERE DocNo = ?"), {back}), 700) << told();
        EXPECT_EQ(voucher(back).filter(QStringLiteral("1150 ")), QStringList{QStringLiteral("1150 -700.00")});
        EXPECT_TRUE(ZQStockDifferencesFromReplay(db(), panel).isEmpty());
        const QStringList broken = ZQCheckBooks(db());
        EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ledger("1150"), 2900) << "the freight on no goods, as the window said";
    }
    {
        SCOPED_TRACE("the debt's line moved to the expense account");
        auto* f = openFound<ZQOtherDebtForm>(33089, debt);
        ASSERT_NE(f, nullptr);
        typeCell(f->Grid(), 0, 0, QStringLiteral("5250"));
        save("ZQAPOtherDebt", debt);
        close();
        EXPECT_EQ(voucher(debt), (QStringList{"2110 -100.00", "5250 100.00"})) << told();
        expectFigures({{panel, {8, 2800, 0}}}, "the freight an expense");
        expectStockAccountHoldsTheStock("the freight an expense");
    }
}

// A spreading moved from the goods of one purchase onto those of another:
// the first may then be deleted, and the goods and the stock account keep
// the freight with the goods that carry it.
//   A: 10 LED at 350.00 + the freight 100.00; B: 5 LED at 350.00: 5,350.00
//   the spreading's line of A taken off and B typed in its place: A 3,500.00,
//   B 1,850.00 (5,350.00)
//   A deleted: 5 LED at 1,850.00
TEST_P(ImportRoadsTrial8Windows, ASpreadingMovedOntoOtherGoodsLetsTheDocumentItLeftBeDeleted)
{
    using W = CApFrmZQWeightCostView;
    const QString panel = QString::fromLatin1(kPanel);
    const QString first = buyPanels(0, "10", "350");
    ASSERT_FALSE(first.isEmpty());
    const QString spreading = freightOnto(first, "100", {"100.00"});
    ASSERT_FALSE(spreading.isEmpty());
    const QString second = buyPanels(0, "5", "350");
    ASSERT_FALSE(second.isEmpty());
    expectFigures({{panel, {15, 5350, 0}}}, "both bought, the freight on the first");
    expectStockAccountHoldsTheStock("both bought");
    {
        SCOPED_TRACE("the spreading moved");
        auto* f = openFound<W>(33632, spreading);
        ASSERT_NE(f, nullptr);
        takeOffRow(f->Grid(), W::ColBill, 0);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 0) << told();
        typeCell(f->Grid(), W::ColBill, 0, second);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        key(Qt::Key_F5);
        EXPECT_EQ(f->Grid()->GetData(W::ColShare, 0).trimmed(), QStringLiteral("100.00")) << told();
        ui().Clear();
        save("ZQWeightCost", spreading);
        EXPECT_TRUE(ui().Messages().filter(QStringLiteral("100.00")).isEmpty()) << "the goods carry the whole cost: " << told();
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(SumOfExpCost), 0) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {first}), 0);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(SumOfExpCost), 0) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {second}), 100);
        expectFigures({{panel, {15, 5350, 0}}}, "the spreading moved");
        expectStockAccountHoldsTheStock("the spreading moved");
    }
    deleteFound(CPOFrmPurchase::kCommand, first);
    EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {first}), 0) << told();
    closeWindows();
    expectFigures({{panel, {5, 1850, 0}}}, "the first deleted");
    expectStockAccountHoldsTheStock("the first deleted");
}

ZQ_INSTANTIATE_DB_TEST(ImportRoadsTrial8Windows);

} // namespace ZQImportRoadsTrial8
