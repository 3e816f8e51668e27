// A small maker of rubber dolls that keeps its items by three cost methods
// at once, in two warehouses (WH01 the works, WH02 the shop), in boxes of
// 12 and pieces; January of the year, every step through the main window,
// on fixed days. Resin (RESIN) is kept at its moving average, pigment
// (PIGMENT) by lot, the dolls (DOLL) at their standard, 30.00 a piece from
// the 1st and 33.00 from the 16th. Then the clerk goes back: a purchase of
// the 3rd keyed after everything, the issue of the 10th changed, a transfer
// deleted, a sale cancelled, the stock recalculated. After every step the
// books check finds the books agreeing (the stock account with the stock),
// the pigment's lots add up to its stock, and each figure is the one worked
// out by hand below (stock as "pieces value", by warehouse where it matters).
//
// By hand (VAT 7 % added on the local supplier's bills and the sales):
//   5th   resin from US-SUP: 10 boxes at 24.00 USD at 35.00 = 120 pcs 8,400.00 (70.00), 240.00 USD owed
//   6th   resin from V0001: 60 pcs at 76.00 = 4,560.00 + 319.20; 180 pcs 12,960.00 (72.00)
//   6th   pigment lot P-A (expires first): 5 boxes at 120.00 = 60 pcs 600.00 + 42.00 (10.00 a piece)
//   7th   pigment lot P-B: 48 pcs at 12.00 = 576.00 + 40.32; pigment 108 pcs 1,176.00
//   10th  issued: 5 boxes of resin = 60 pcs at 72.00 = 4,320.00 (Dr 5350 = Cr 1150); on a second issue
//         30 pcs of pigment, naming no lot, from P-A (it expires first) at 10.00 = 300.00;
//         resin 120 pcs 8,640.00, pigment 78 pcs 876.00 (P-A 30, P-B 48)
//   11th  a box of resin back at the issue's 72.00 = 864.00: resin 132 pcs 9,504.00
//   12th  100 dolls made at 37.56 (what went in: 4,620.00 - 864.00 = 3,756.00) at the standard 30.00:
//         Dr 1150 3,000.00 + Dr 5360 756.00 = Cr 5350 3,756.00; 5350 back to 0
//   14th  40 dolls to the shop at 30.00 = 1,200.00: WH01 60 pcs 1,800.00, WH02 40 pcs 1,200.00
//   18th  2 boxes sold from the shop to C0001 at 720.00 = 1,440.00 + 100.80 = 1,540.80; cost at the
//         standard of the day 24 x 33.00 = 792.00; WH02 16 pcs 408.00
//   19th  10 dolls sold from the works to C0002 at 60.00 = 600.00 + 42.00 = 642.00; cost 330.00;
//         WH01 50 pcs 1,470.00
//   20th  4 dolls back from C0001 into the shop at 33.00 = 132.00, credited 240.00 + 16.80 = 256.80;
//         C0001 owes 1,284.00; WH02 20 pcs 540.00
//   21st  a box of resin to the shop: WH01 120 pcs 8,640.00, WH02 12 pcs 864.00 (the average goes with it)
//   25th  the works' dolls counted: 48 where the books say 50, 2 x 33.00 = 66.00 lost; WH01 48 pcs 1,404.00;
//         dolls 68 pcs 1,944.00
// The clerk goes back:
//   a purchase of the 3rd: 60 pcs of resin at 60.00 = 3,600.00 + 252.00 from V0001: the average
//         3,600.00 + 8,400.00 + 4,560.00 = 16,560.00 / 240 = 69.00; the issue 60 x 69.00 = 4,140.00, the
//         return 12 x 69.00 = 828.00; resin 192 pcs 13,248.00 (WH01 180 12,420.00, WH02 12 828.00);
//         5350: 4,440.00 - 828.00 - 3,756.00 = -144.00 (what was made was typed at 37.56)
//   the resin's issue of the 10th, which the return took from, cannot be saved again (the window says
//         why); the pigment's issue of the 10th changed to 24 pcs = 240.00: pigment 84 pcs 936.00
//         (P-A 36, P-B 48); 5350 -204.00
//   the transfer of the 21st deleted: WH01 192 pcs 13,248.00, WH02 none
//   the sale to C0002 cancelled: 10 dolls back at 330.00: WH01 58 pcs 1,734.00; dolls 78 pcs 2,274.00
//   the stock at the end: 13,248.00 + 936.00 + 1,734.00 + 540.00 = 16,458.00 = 1150
//   the stock recalculated from the first movement: every figure as it was.

#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CICFrmFinishGood.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockTransfer.h"
#include "ZQBooksCheck.h"
#include "ZQBuyingFormView.h"
#include "ZQLotAnswers.h"
#include "ZQNoteForm.h"
#include "ZQProductionWindows.h"
#include "ZQTexts.h"

namespace {

const char kSupplier[] = "V0001";
const char kDollars[] = "US-SUP";
const char kCustomer[] = "C0001";
const char kOther[] = "C0002";
const char kResin[] = "RESIN";
const char kPigment[] = "PIGMENT";
const char kDoll[] = "DOLL";

class ThreeCostMethodsTrial33Windows : public ZQProductionWindowTest {
protected:
    static int year() { return QDate::currentDate().year(); }
    static QDate jan(int d) { return QDate(year(), 1, d); }
    static std::string s(const QString& t) { return t.toStdString(); }

    void PrepareCompany(CQDataSource& db) override
    {
        // The dolls, made into the works and sold from both warehouses, kept
        // at their standard: 28.00 on the card, 30.00 from the 1st and 33.00
        // from the 16th; sold at 60.00 a piece.
        PrepareDayCompany(db, kDoll, "ตุ๊กตายาง", "Rubber doll", 60, 28, {QStringLiteral("WH01"), QStringLiteral("WH02")});
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET CostType = 2, UnitType = 1, DefFGWHCode = 'WH01', DefFGShelf = 'S01' WHERE Code = ?"), {kDoll}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQItemStandardCost (ItemCode, StartDate, StandardCost, TransState) VALUES (?, ?, 30, 0), (?, ?, 33, 0)"),
            {kDoll, jan(1).toString(QStringLiteral("yyyy/MM/dd")), kDoll, jan(16).toString(QStringLiteral("yyyy/MM/dd"))}, 2);
        // The raw materials, by the piece and the box of 12: resin at its
        // average, pigment by lot; the resin kept in the shop too.
        AddRawGoods(db, kResin, "เรซิน", "Resin", "PCS", 1);
        AddRawGoods(db, kPigment, "ผงสี", "Pigment", "PCS", 1);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET CostType = 1 WHERE Code = ?"), {kPigment}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH02', 'S01')"), {kResin}, 1);
        for (const char* item : {kDoll, kResin, kPigment})
            Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1), (?, 'BOX', 12, 1, 12)"),
                {QString::fromLatin1(item), QString::fromLatin1(item)}, 2);
        // Resin bought from abroad in US dollars, without Thai VAT; lots
        // tracked, a lot number used once, returns back at their cost.
        AddDollarPartners(db);
        Run(db, QStringLiteral("UPDATE ZQAP SET DefaultTaxRate = 0 WHERE Code = ?"), {kDollars}, 1);
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 1, IsLotDuplicate = 0, IsReturnType = 0"), {}, 1);
    }
    void SetUp() override
    {
        ZQProductionWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clerk works on the last of the month, on the month's documents.
        logOnAgain(jan(31));
        if (HasFatalFailure())
            return;
        app().IsMultiCurrency = 1;
        app().IsLotMode = 1;
    }
    void TearDown() override
    {
        if (!IsSkipped())
            app().IsLotMode = 0;
        ZQProductionWindowTest::TearDown();
    }
    void formKey(CBaseFormView* f, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(k, m);
    }

    // An item's stock in a warehouse, "pieces value".
    std::string stockIn(const char* item, const char* wh)
    {
        ZQConsumeStockQueue(db());
        const QString code = QString::fromLatin1(item), place = QString::fromLatin1(wh);
        return s(QStringLiteral("%1 %2").arg(onHand(code, place), 0, 'f', 2).arg(ZQRound(stockValue(code, place), 2), 0, 'f', 2));
    }
    // The pigment's stock with its lots holding any, "pieces value LOT=pieces ...".
    std::string pigment() { return stock(kPigment) + s(lotsHeld(QString::fromLatin1(kPigment))); }
    // The figures of a step: the resin and the dolls in each warehouse, the
    // pigment with its lots, what C0001 and C0002 owe and the suppliers are
    // owed (US-SUP in dollars); the books check, the stock account.
    struct Figures {
        const char *resin1, *resin2, *pigment, *doll1, *doll2;
        double owes, otherOwes, supplier, dollars;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        ZQExpectBooksReconciled(db(), when.c_str());
        expectStockAccountHoldsTheStock(when);
        EXPECT_EQ(stockIn(kResin, "WH01"), w.resin1);
        EXPECT_EQ(stockIn(kResin, "WH02"), w.resin2);
        EXPECT_EQ(pigment(), w.pigment);
        EXPECT_EQ(stockIn(kDoll, "WH01"), w.doll1);
        EXPECT_EQ(stockIn(kDoll, "WH02"), w.doll2);
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kCustomer}), w.owes);
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kOther}), w.otherOwes);
        EXPECT_EQ(supplier(kSupplier), w.supplier);
        // The dollar supplier: its dollars left on its bills, and its card in
        // baht at the bills' rates.
        const auto [dollars, home] = openDocuments(true, QString::fromLatin1(kDollars));
        EXPECT_EQ(dollars, w.dollars);
        EXPECT_EQ(supplier(kDollars), home);
    }

    // Resin bought from abroad: boxes at a dollar price at the rate, no tax invoice.
    QString buyInDollars(const QDate& date, const char* boxes, const char* usd, const char* rate)
    {
        using P = ZQBuyingFormView;
        return purchaseLine(kDollars, date, kResin, "BOX", boxes, usd, 1, nullptr, {}, [this, rate](P* f) {
            chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, P::IDC_EXCHANGE, QString::fromLatin1(rate));
        });
    }
    // Pigment bought from the local supplier into a new lot with its expiry.
    QString buyLot(const QDate& date, const char* unit, const char* qty, const char* price, const QString& lot, const QDate& expires)
    {
        using P = ZQBuyingFormView;
        return purchaseLine(kSupplier, date, kPigment, unit, qty, price, 1, nullptr, [this, lot, expires](P* f) {
            f->Grid()->Select(P::ColItem, 0);
            ZQAnswerLotIn(ui(), lot, typedDate(expires));
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        });
    }
    // Dolls sold on credit from a warehouse, in the unit and at the price typed.
    QString sell(const QDate& date, const char* to, const char* wh, const char* unit, const char* qty, const char* price)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(1, to, 0, no);
        if (!f)
            return QString();
        typeDate(f, B::IDC_DOCDATE, date);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kDoll));
        typeCell(grid(f), B::ColWH, 0, QString::fromLatin1(wh));
        typeCell(grid(f), B::ColShelf, 0, QStringLiteral("S01"));
        typeCell(grid(f), B::ColUnit, 0, QString::fromLatin1(unit));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(price));
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // Dolls of a sale given back on the customer's credit note, by the piece.
    QString takeBack(const QDate& date, const QString& invoice, const char* qty)
    {
        using N = ZQNoteForm;
        QString no;
        auto* n = beginCreditNote(kCustomer, date, kDoll, invoice, "PCS", no);
        if (!n)
            return QString();
        typeCell(n->Grid(), N::ColQty, 0, QString::fromLatin1(qty));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "60.00") << "the sale's piece price; " << told();
        EXPECT_EQ(s(n->Grid()->GetData(N::ColWH, 0).section(QLatin1Char('/'), 0, 0).trimmed()), "WH02") << "where the sale took them; " << told();
        save("ZQCreditNote", no);
        close();
        return no;
    }
};

} // namespace

TEST_P(ThreeCostMethodsTrial33Windows, AMonthByThreeCostMethodsThenBackDatedEditsAndARecalculationKeepEveryFigure)
{
    const char none[] = "0.00 0.00";
    // --- the materials bought ---
    const QString dollars = buyInDollars(jan(5), "10", "24", "35");
    ASSERT_FALSE(dollars.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", dollars), 8400) << told();
    EXPECT_EQ(voucher(dollars), (QStringList{"1150 8400.00", "2110 -8400.00"})) << told();
    expectFigures({"120.00 8400.00", none, none, none, none, 0, 0, 0, 240}, "the resin from abroad");
    const QString local = purchaseLine(kSupplier, jan(6), kResin, "PCS", "60", "76");
    ASSERT_FALSE(local.isEmpty());
    expectFigures({"180.00 12960.00", none, none, none, none, 0, 0, 4879.2, 240}, "the local resin");
    const QString lotA = buyLot(jan(6), "BOX", "5", "120", QStringLiteral("P-A"), QDate(year() + 1, 6, 30));
    ASSERT_FALSE(lotA.isEmpty());
    const QString lotB = buyLot(jan(7), "PCS", "48", "12", QStringLiteral("P-B"), QDate(year() + 1, 12, 31));
    ASSERT_FALSE(lotB.isEmpty());
    expectFigures({"180.00 12960.00", none, "108.00 1176.00 P-A=60.00 P-B=48.00", none, none, 0, 0, 6137.52, 240}, "the pigment's lots");

    // --- issued to production, a box of resin back ---
    const QString issued = issue(jan(10), {{kResin, "BOX", "5"}});
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 4320) << told();
    EXPECT_EQ(voucher(issued), (QStringList{"1150 -4320.00", "5350 4320.00"})) << told();
    const QString colours = issue(jan(10), {{kPigment, "PCS", "30"}});
    ASSERT_FALSE(colours.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssueSub", colours), 300) << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE DocNo = ?"), {colours})), "P-A") << "the lot that expires first";
    expectFigures({"120.00 8640.00", none, "78.00 876.00 P-A=30.00 P-B=48.00", none, none, 0, 0, 6137.52, 240}, "the issues");
    const QString back = bringBack(jan(11), issued, kResin, "1");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 864) << told();
    expectFigures({"132.00 9504.00", none, "78.00 876.00 P-A=30.00 P-B=48.00", none, none, 0, 0, 6137.52, 240}, "a box back");

    // --- the dolls made at their standard ---
    std::string proposed;
    const QString made = receiveMade(jan(12), kDoll, "100", "37.56", &proposed);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(proposed, "30.00") << "the standard of the 12th";
    EXPECT_EQ(voucher(made), (QStringList{"1150 3000.00", "5350 -3756.00", "5360 756.00"})) << told();
    EXPECT_EQ(ledger("5350"), 0) << "production keeps nothing";
    expectFigures({"132.00 9504.00", none, "78.00 876.00 P-A=30.00 P-B=48.00", "100.00 3000.00", none, 0, 0, 6137.52, 240}, "the dolls made");

    // --- to the shop, sold from both, some back, a box of resin to the shop ---
    const QString toShop = moveGoods(jan(14), QString::fromLatin1(kDoll), QStringLiteral("40"));
    ASSERT_FALSE(toShop.isEmpty());
    expectFigures({"132.00 9504.00", none, "78.00 876.00 P-A=30.00 P-B=48.00", "60.00 1800.00", "40.00 1200.00", 0, 0, 6137.52, 240},
                  "dolls to the shop");
    const QString sale = sell(jan(18), kCustomer, "WH02", "BOX", "2", "720");
    ASSERT_FALSE(sale.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", sale), 1540.8) << told();
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale), 792) << "at the standard of the 18th";
    expectFigures({"132.00 9504.00", none, "78.00 876.00 P-A=30.00 P-B=48.00", "60.00 1800.00", "16.00 408.00", 1540.8, 0, 6137.52, 240},
                  "two boxes sold from the shop");
    const QString other = sell(jan(19), kOther, "WH01", "PCS", "10", "60");
    ASSERT_FALSE(other.isEmpty());
    EXPECT_EQ(lineCost("ZQArInvoiceSub", other), 330);
    expectFigures({"132.00 9504.00", none, "78.00 876.00 P-A=30.00 P-B=48.00", "50.00 1470.00", "16.00 408.00", 1540.8, 642, 6137.52, 240},
                  "ten sold from the works");
    const QString returned = takeBack(jan(20), sale, "4");
    ASSERT_FALSE(returned.isEmpty());
    EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", returned), 256.8) << told();
    EXPECT_EQ(lineCost("ZQCreditNoteSub", returned), 132) << "back at the standard of the 20th";
    expectFigures({"132.00 9504.00", none, "78.00 876.00 P-A=30.00 P-B=48.00", "50.00 1470.00", "20.00 540.00", 1284, 642, 6137.52, 240},
                  "four back");
    const QString resinToShop = moveGoods(jan(21), QString::fromLatin1(kResin), QStringLiteral("12"));
    ASSERT_FALSE(resinToShop.isEmpty());
    expectFigures({"120.00 8640.00", "12.00 864.00", "78.00 876.00 P-A=30.00 P-B=48.00", "50.00 1470.00", "20.00 540.00", 1284, 642, 6137.52,
                   240},
                  "resin to the shop");

    // --- the works' dolls counted, two short ---
    const QString counted = countItem(QStringLiteral("WH01"), QString::fromLatin1(kDoll), 50, 48, jan(25));
    ASSERT_FALSE(counted.isEmpty()) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {counted}), 66) << "two at 33.00";
    expectFigures({"120.00 8640.00", "12.00 864.00", "78.00 876.00 P-A=30.00 P-B=48.00", "48.00 1404.00", "20.00 540.00", 1284, 642, 6137.52,
                   240},
                  "the count");

    // --- back to the 3rd: a purchase keyed after everything ---
    const QString early = purchaseLine(kSupplier, jan(3), kResin, "PCS", "60", "60");
    ASSERT_FALSE(early.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 4140) << "the resin at the new average 69.00; " << told();
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 828) << "the return follows its issue";
    EXPECT_EQ(voucher(issued), (QStringList{"1150 -4140.00", "5350 4140.00"})) << told();
    EXPECT_EQ(voucher(back), (QStringList{"1150 828.00", "5350 -828.00"})) << told();
    EXPECT_EQ(ledger("5350"), -144);
    expectFigures({"180.00 12420.00", "12.00 828.00", "78.00 876.00 P-A=30.00 P-B=48.00", "48.00 1404.00", "20.00 540.00", 1284, 642, 9989.52,
                   240},
                  "the purchase of the 3rd");

    // --- the issues of the 10th: the resin's, which a return took from, kept as it is (the window
    // says why); the pigment's changed to 24 pieces ---
    {
        using I = CICFrmStockIssue;
        const struct {
            QString no;
            const char* qty;
            bool kept;
        } edits[] = {{issued, "4", false}, {colours, "24", true}};
        for (const auto& e : edits) {
            SCOPED_TRACE(s(e.no));
            auto* f = open<I>(I::kCommand);
            ASSERT_NE(f, nullptr);
            find(e.no);
            ASSERT_EQ(f->GetDlgItemText(I::IDC_DOCNO).trimmed(), e.no) << told();
            typeCell(grid(f, I::IDC_GRID), I::ColQty, 0, QString::fromLatin1(e.qty));
            ui().Clear();
            bar(ZQRecCmd::Save);
            EXPECT_EQ(ui().Messages().contains(ZQRes(QStringLiteral("CANNOT_SAVE_BILLSTATUS_REF"))), !e.kept) << told();
            ui().Clear();
            if (!e.kept)
                ui().Answer(IDNO); // the change dropped
            close();
        }
    }
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 4140) << told();
    EXPECT_EQ(lineCost("ZQStkIssueSub", colours), 240) << told();
    EXPECT_EQ(voucher(colours), (QStringList{"1150 -240.00", "5350 240.00"})) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(LotQty) FROM ZQLotOut WHERE DocNo = ?"), {colours}), 24) << "the lot gives 24 now";
    EXPECT_EQ(ledger("5350"), -204);
    expectFigures({"180.00 12420.00", "12.00 828.00", "84.00 936.00 P-A=36.00 P-B=48.00", "48.00 1404.00", "20.00 540.00", 1284, 642, 9989.52,
                   240},
                  "the pigment's issue changed");

    // --- the resin's transfer deleted ---
    deleteFound(CICFrmStockTransfer::kCommand, resinToShop);
    EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {resinToShop}), 0) << told();
    expectFigures({"192.00 13248.00", none, "84.00 936.00 P-A=36.00 P-B=48.00", "48.00 1404.00", "20.00 540.00", 1284, 642, 9989.52, 240},
                  "the transfer deleted");

    // --- the sale to C0002 cancelled ---
    cancelFound(CBILLFrmBilling::kCommand, other);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {other}), 1) << told();
    EXPECT_EQ(voucher(other), QStringList());
    expectFigures({"192.00 13248.00", none, "84.00 936.00 P-A=36.00 P-B=48.00", "58.00 1734.00", "20.00 540.00", 1284, 0, 9989.52, 240},
                  "the sale cancelled");

    // --- the stock recalculated: nothing moves ---
    recalculateStock();
    ASSERT_FALSE(HasFatalFailure());
    expectFigures({"192.00 13248.00", none, "84.00 936.00 P-A=36.00 P-B=48.00", "58.00 1734.00", "20.00 540.00", 1284, 0, 9989.52, 240},
                  "the stock recalculated");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 4140);
    EXPECT_EQ(lineCost("ZQStkIssueSub", colours), 240);
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 828);
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale), 792);
    EXPECT_EQ(lineCost("ZQCreditNoteSub", returned), 132);
    EXPECT_EQ(ledger("1150"), 13248 + 936 + 1734 + 540);

    // A sale's cost left as an earlier costing wrote it (700.00 where the
    // balances took 792.00) no longer rolls the dolls' stock forward: 4,332.00
    // came in (3,000.00 made, 1,200.00 moved in, 132.00 back), 2,058.00 went
    // out (1,200.00 moved out, 792.00 sold, 66.00 lost), 2,274.00 held.
    exec(QStringLiteral("UPDATE ZQArInvoiceSub SET SumOfCost = 700 WHERE DocNo = ?"), {sale});
    EXPECT_TRUE(ZQCheckBooks(db()).contains(QStringLiteral("item DOLL: 4332.00 came in and its outgoing lines keep 1966.00 of cost, which leaves"
                                                           " 2366.00; the warehouses hold 2274.00")))
        << ZQCheckBooks(db()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale), 792) << "the check's replay costs it again";
}

// The pigment's lots through the month and the clerk's going back: each
// movement keeps its lot, the lots of each warehouse add up to its stock,
// and a lot keeps its own cost wherever it goes.
// By hand (10.00 a piece in P-A, 12.00 in P-B, 9.00 in P-0):
//   6th   P-A 5 boxes = 60 pcs 600.00; 7th P-B 48 pcs 576.00
//   10th  30 pcs issued naming no lot: P-A (it expires first) 300.00; P-A 30
//   11th  6 pcs back from production into P-A at 10.00 = 60.00; pigment 84 pcs 936.00
//   14th  a box of P-B to the shop, still P-B there, at 12.00 = 144.00: WH01 72 pcs 792.00, WH02 12 pcs 144.00
//   15th  the shop issues 6 pcs of P-B (72.00): the transfer may not be deleted while they are used
//         (the window names the lot); the shop's issue deleted: WH02 12 pcs 144.00 again
//   25th  the works counted: 70 where the books say 72, 2 pcs of P-A (it expires first) at 10.00 = 20.00;
//         WH01 70 pcs 772.00 (P-A 34, P-B 36)
//   then a purchase of the 3rd keyed: P-0 (expiring before P-A) 12 pcs at 9.00 = 108.00; what the
//         issue and the count took stays as they took it: WH01 82 pcs 880.00
//   the transfer deleted: P-B's box back at the works: WH01 94 pcs 1,024.00 (P-0 12, P-A 34, P-B 48)
//   the stock recalculated: the same.
TEST_P(ThreeCostMethodsTrial33Windows, ThePigmentsLotsKeepTheirPiecesAndCostsThroughIssuesReturnsATransferACountAndTheClerksGoingBack)
{
    const QString pigment = QString::fromLatin1(kPigment);
    const auto expectLots = [&](const char* works, const char* shop, const char* lots, const std::string& when) {
        SCOPED_TRACE(when);
        expectSound(when);
        ZQExpectBooksReconciled(db(), when.c_str());
        expectStockAccountHoldsTheStock(when);
        EXPECT_EQ(stockIn(kPigment, "WH01"), works);
        EXPECT_EQ(stockIn(kPigment, "WH02"), shop);
        EXPECT_EQ(s(lotsHeld(pigment)), lots);
        for (const char* wh : {"WH01", "WH02"})
            EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND WHCode = ?"),
                             {pigment, QString::fromLatin1(wh)}),
                      onHand(pigment, QString::fromLatin1(wh)))
                << "the lots of " << wh << " against its stock";
    };
    const char none[] = "0.00 0.00";
    ASSERT_FALSE(buyLot(jan(6), "BOX", "5", "120", QStringLiteral("P-A"), QDate(year() + 1, 6, 30)).isEmpty());
    ASSERT_FALSE(buyLot(jan(7), "PCS", "48", "12", QStringLiteral("P-B"), QDate(year() + 1, 12, 31)).isEmpty());
    expectLots("108.00 1176.00", none, " P-A=60.00 P-B=48.00", "bought");

    const QString issued = issue(jan(10), {{kPigment, "PCS", "30"}});
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 300) << told();
    const QString back = bringBack(jan(11), issued, kPigment, "6");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 60) << told();
    EXPECT_EQ(voucher(back), (QStringList{"1150 60.00", "5350 -60.00"})) << told();
    expectLots("84.00 936.00", none, " P-A=36.00 P-B=48.00", "six back into P-A");

    const QString moved = moveGoods(jan(14), pigment, QStringLiteral("12"), QStringLiteral("P-B"));
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotMaster WHERE WHCode = 'WH02' AND ItemCode = ?"), {pigment})), "P-B") << told();
    expectLots("72.00 792.00", "12.00 144.00", " P-A=36.00 P-B=48.00", "a box of P-B to the shop");

    // The shop uses 6 pcs of P-B: the transfer that brought them is not
    // deleted while it does, and the window says why; with the shop's issue
    // gone it could be.
    const QString shopUse = issue(jan(15), {{kPigment, "PCS", "6", "WH02"}});
    ASSERT_FALSE(shopUse.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssueSub", shopUse), 72) << told();
    expectLots("72.00 792.00", "6.00 72.00", " P-A=36.00 P-B=42.00", "the shop's issue");
    {
        ASSERT_NE(open(CICFrmStockTransfer::kCommand), nullptr);
        find(moved);
        ui().Clear();
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("LOT_TAKEN_NOT_REMOVED")).arg(QStringLiteral("P-B")))) << told();
        ui().Clear();
        closeWindows();
    }
    EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {moved}), 1) << told();
    expectLots("72.00 792.00", "6.00 72.00", " P-A=36.00 P-B=42.00", "the transfer kept");
    deleteFound(CICFrmStockIssue::kCommand, shopUse);
    EXPECT_EQ(count(QStringLiteral("ZQStkIssue"), QStringLiteral("DocNo = ?"), {shopUse}), 0) << told();
    expectLots("72.00 792.00", "12.00 144.00", " P-A=36.00 P-B=48.00", "the shop's issue deleted");

    const QString counted = countItem(QStringLiteral("WH01"), pigment, 72, 70, jan(25));
    ASSERT_FALSE(counted.isEmpty()) << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE DocNo = ?"), {counted})), "P-A") << "the lot that expires first";
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {counted}), 20);
    expectLots("70.00 772.00", "12.00 144.00", " P-A=34.00 P-B=48.00", "counted");

    ASSERT_FALSE(buyLot(jan(3), "PCS", "12", "9", QStringLiteral("P-0"), QDate(year() + 1, 3, 31)).isEmpty());
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE DocNo = ?"), {issued})), "P-A") << "as the issue took it";
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 300);
    expectLots("82.00 880.00", "12.00 144.00", " P-0=12.00 P-A=34.00 P-B=48.00", "a lot of the 3rd");

    deleteFound(CICFrmStockTransfer::kCommand, moved);
    EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {moved}), 0) << told();
    expectLots("94.00 1024.00", none, " P-0=12.00 P-A=34.00 P-B=48.00", "the transfer deleted");

    recalculateStock();
    ASSERT_FALSE(HasFatalFailure());
    expectLots("94.00 1024.00", none, " P-0=12.00 P-A=34.00 P-B=48.00", "recalculated");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 300);
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 60);
}

// Going back over the two other methods: a sale of dolls moved back over
// the standard's change takes the standard of its new day; the dollar
// bill's rate mended costs the resin again, the issue after it with it,
// and a box sent back to the supplier leaves at the mended average.
// By hand:
//   5th   resin from US-SUP: 10 boxes at 24.00 USD at 35.00 = 120 pcs 8,400.00 (70.00)
//   12th  100 dolls made at their standard 30.00 = 3,000.00
//   18th  2 boxes sold to C0001 from the works: 24 x 33.00 = 792.00; 20th 1 box of resin issued: 840.00
//   the sale moved to the 15th: 24 x 30.00 = 720.00; dolls 76 pcs 2,280.00
//   the bill's rate mended to 36.00: 8,640.00 (72.00 a piece); the issue 864.00; resin 108 pcs 7,776.00
//   a box back to US-SUP on a return note: 24.00 USD at the bill's 36.00 = 864.00 off the stock and the
//         debt: resin 96 pcs 6,912.00; 216.00 USD owed
TEST_P(ThreeCostMethodsTrial33Windows, ASaleMovedOverTheStandardsChangeAndADollarRateMendedCostWhatFollowsAgain)
{
    const char none[] = "0.00 0.00";
    const QString dollars = buyInDollars(jan(5), "10", "24", "35");
    ASSERT_FALSE(dollars.isEmpty());
    ASSERT_FALSE(receiveMade(jan(12), kDoll, "100", "30").isEmpty());
    const QString sale = sell(jan(18), kCustomer, "WH01", "BOX", "2", "720");
    ASSERT_FALSE(sale.isEmpty());
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale), 792) << told();
    const QString issued = issue(jan(20), {{kResin, "BOX", "1"}});
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 840) << told();
    expectFigures({"108.00 7560.00", none, none, "76.00 2208.00", none, 1540.8, 0, 0, 240}, "the month");

    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(sale);
        typeDate(f, B::IDC_DOCDATE, jan(15));
        save("ZQArInvoice", sale);
        close();
    }
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT DocDate FROM ZQArInvoice WHERE DocNo = ?"), {sale})), s(jan(15).toString(QStringLiteral("yyyy/MM/dd"))));
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale), 720) << "the standard of the 15th";
    EXPECT_EQ(voucher(sale), (QStringList{"1130 1540.80", "1150 -720.00", "2160 -100.80", "4100 -1440.00", "5100 720.00"}));
    expectFigures({"108.00 7560.00", none, none, "76.00 2280.00", none, 1540.8, 0, 0, 240}, "the sale moved back");

    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        find(dollars);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), dollars) << told();
        typeInto(f, P::IDC_EXCHANGE, QStringLiteral("36"));
        save("ZQAPInvoice", dollars);
        close();
    }
    EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", dollars), 8640) << told();
    EXPECT_EQ(voucher(dollars), (QStringList{"1150 8640.00", "2110 -8640.00"}));
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 864) << "the issue at the mended average";
    expectFigures({"108.00 7776.00", none, none, "76.00 2280.00", none, 1540.8, 0, 0, 240}, "the rate mended");

    const QString refund = supplierNote(false, QString::fromLatin1(kDollars), dollars, {{QString::fromLatin1(kResin), QStringLiteral("1")}});
    ASSERT_FALSE(refund.isEmpty());
    EXPECT_EQ(voucher(refund), (QStringList{"1150 -864.00", "2110 864.00"})) << told();
    expectFigures({"96.00 6912.00", none, none, "76.00 2280.00", none, 1540.8, 0, 0, 216}, "a box back to the supplier");
}

ZQ_INSTANTIATE_DB_TEST(ThreeCostMethodsTrial33Windows);
