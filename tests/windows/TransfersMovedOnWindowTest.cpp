// Transfers changed after their goods moved on: lowered or deleted after the
// other warehouse sold them, and costed again after the purchase they came
// from was mended. Through the main window (the transfer form from the stock
// menu), on both engines, the books check after every step (the lots of each
// warehouse against its stock, the stock's value against the vouchers, every
// balance against a rebuild).
//
// By hand:
//   dolls (pieces, averaged): 40 bought at 33.00 = 1,320.00 at the port and
//     moved to the town; 24 sold there, 4 given back: the town holds 20 at
//     660.00. The transfer lowered to 30: the town 10; to 10: the town -10 at
//     -330.00; deleted: the town -20 at -660.00, the port 40 at 1,320.00.
//   cups (pieces, boxes of 12, averaged): 4 boxes (48 pieces) at 120.00 a box
//     moved; 30 pieces sold in the town; the transfer lowered to 2 boxes:
//     the town -6; deleted: the town -30.
//   rice by lot: LOT-A 100 kg at 12.00, 40 kg moved into the town's LOT-T,
//     24 kg of LOT-T sold there: the transfer's delete or lowering below
//     what LOT-T gave out is refused with the reason, nothing moves.
//   costs mended: dolls bought 40 at 36.00, 24 moved (864.00); the bill
//     mended to 34.50: the transfer's line and both its movements 828.00.
//     LOT-A bought at 12.00, 40 kg moved into LOT-T (480.00); mended to
//     13.00: LOT-T's record at 13.00 (520.00), the transfer's line and what
//     it took of LOT-A 520.00. Cups bought 10 boxes at 120.00, 2 boxes moved
//     (240.00); mended to 132.00: 264.00.

#include "LotsWindows.h"
#include "ZQBooksCheck.h"
#include "ZQMoney.h"
#include "ZQProcessDaemon.h"
#include "ZQStockService.h"

#include <QScopeGuard>

namespace {

using ZQLotsTest::Form;

class TransfersMovedOnWindows : public ZQLotsTest::LotsWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LotsWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        ASSERT_GE(db.Execute(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece'), ('BOX', 'Box of 12')")), 1)
            << db.GetLastError().toStdString();
        AddStoredItem(db, QStringLiteral("DOLL"), QStringLiteral("Doll"), QStringLiteral("Doll"), 0, 0, QStringLiteral("PCS"),
                      QStringLiteral("PCS"), 50, {{QStringLiteral("PCS"), 1}});
        if (HasFatalFailure())
            return;
        AddStoredItem(db, QStringLiteral("CUP"), QStringLiteral("Cup"), QStringLiteral("Cup"), 0, 0, QStringLiteral("BOX"),
                      QStringLiteral("PCS"), 15, {{QStringLiteral("PCS"), 1}, {QStringLiteral("BOX"), 12}});
    }

    // Goods of an item kept without lots moved from the port to the town in
    // the unit given; the transfer's number ("" when not saved).
    QString move(const QString& item, const char* qty, const QString& unit)
    {
        using T = CICFrmStockTransfer;
        QString no;
        auto* t = transferToTown(no);
        if (!t)
            return QString();
        CBInputListWnd* g = grid(t, T::IDC_GRID);
        typeCell(g, T::ColItem, 0, item);
        typeCell(g, T::ColUnit, 0, unit);
        typeCell(g, T::ColQty, 0, QString::fromLatin1(qty));
        click(t, T::IDC_PROCESS);
        saveAndClose(QStringLiteral("ZQStkTransfer"), no);
        return no;
    }
    // A sale to the grocer from the town (WH2, S2), in pieces, from the lot
    // given (none: an item kept without lots); its number.
    QString sellInTown(const QString& item, const char* qty, const char* price, const QString& lot = QString())
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(no);
        if (!f)
            return QString();
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        typeCell(g, B::ColItem, 0, item);
        typeCell(g, B::ColWH, 0, QStringLiteral("WH2"));
        typeCell(g, B::ColShelf, 0, QStringLiteral("S2"));
        if (item != QLatin1String("RICE"))
            typeCell(g, B::ColUnit, 0, QStringLiteral("PCS"));
        typeCell(g, B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(g, B::ColPrice, 0, QString::fromLatin1(price));
        g->Select(B::ColItem, 0);
        if (!lot.isEmpty()) {
            answerLotOut(lot);
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        }
        saveAndClose(QStringLiteral("ZQArInvoice"), no);
        return no;
    }
    // The stored transfer found on its form and its first line's quantity
    // typed over, saved with the bar (qty none: deleted through the bar,
    // Yes to its question). What the window said, its messages and its
    // status line; the form closed.
    QString changeTransfer(const QString& transfer, const char* qty)
    {
        using T = CICFrmStockTransfer;
        auto* t = open<Form>(T::kCommand);
        EXPECT_NE(t, nullptr);
        if (!t)
            return QString();
        find(transfer);
        ui().Clear();
        if (qty) {
            typeCell(grid(t, T::IDC_GRID), T::ColQty, 0, QString::fromLatin1(qty));
            bar(ZQRecCmd::Save);
        } else {
            ui().Answer(IDYES);
            bar(ZQRecCmd::Delete);
        }
        ZQConsumeStockQueue(db());
        const QString said = ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
        ui().Clear();
        ui().Answer(IDNO); // what was typed and refused is not kept
        bar(ZQRecCmd::Close);
        ui().Clear();
        return said;
    }
    // The stored purchase found on its form, its first line's price typed
    // over and saved; its window closed.
    void reprice(const QString& no, const char* price)
    {
        using B = ZQBuyingFormView;
        auto* f = open<Form>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        find(no);
        typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QString::fromLatin1(price));
        saveAndClose(QStringLiteral("ZQAPInvoice"), no);
    }
    // What the status line says of an item left below nothing in a warehouse.
    QString leftShort(const char* item, const char* wh, double qty)
    {
        return ZQRes(QStringLiteral("STOCK_EDIT_BELOW_ZERO"))
            .arg(QString::fromLatin1(item), QString::fromLatin1(wh), MoneyType(qty, app().QtyPoint));
    }
    double onHand(const char* item, const char* wh)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"),
                      {QString::fromLatin1(item), QString::fromLatin1(wh)});
    }
    double valueAt(const char* item, const char* wh)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"),
                      {QString::fromLatin1(item), QString::fromLatin1(wh)});
    }
    // A transfer's costs: its line's, and its two movements' (in, out), "line in out".
    std::string transferCosts(const QString& no)
    {
        auto cost = [&](const QString& sql) { return QString::number(number(sql, {no}), 'f', 2); };
        return s(cost(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM ZQStkTransfSub WHERE DocNo = ?")) + QLatin1Char(' ')
                 + cost(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM ZQStkTransfSub3 WHERE DocNo = ? AND MyType = 12"))
                 + QLatin1Char(' ')
                 + cost(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM ZQStkTransfSub3 WHERE DocNo = ? AND MyType = 13")));
    }
};

// The dolls and the cups moved to the town and sold there beyond what the
// lowered transfer leaves: each change is kept (a transfer checks only the
// place it takes its goods from) and the status line names the town left
// below nothing and how far; a change that leaves enough says nothing.
TEST_P(TransfersMovedOnWindows, ATransferLoweredOrDeletedAfterTheTownSoldItsGoodsIsKeptAndNamesTheTownLeftShort)
{
    struct Step {
        const char* name;
        const char* qty; // none: the transfer deleted
        double town, townValue, port;
        bool told;
    };
    const struct {
        const char* item;
        const char* unit;
        const char* bought;  // in the buying unit
        const char* price;
        const char* moved;   // in the transfer's unit
        const char* sold;    // pieces sold in the town
        const char* back;    // pieces given back there (none: none)
        std::vector<Step> steps;
    } roads[] = {
        {"DOLL", "PCS", "40", "33", "40", "24", "4",
         {{"lowered to 30", "30", 10, 330, 10, false},
          {"lowered to 10", "10", -10, -330, 30, true},
          {"deleted", nullptr, -20, -660, 40, true}}},
        {"CUP", "BOX", "4", "120", "4", "30", nullptr,
         {{"lowered to 3 boxes", "3", 6, 60, 12, false},
          {"lowered to 2 boxes", "2", -6, -60, 24, true},
          {"deleted", nullptr, -30, -300, 48, true}}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.item);
        const QString item = QString::fromLatin1(road.item);
        ASSERT_FALSE(buy(road.bought, road.price, QString(), QString(), CPOFrmPurchase::kCommand, item).isEmpty()) << told();
        const QString transfer = move(item, road.moved, QString::fromLatin1(road.unit));
        ASSERT_FALSE(transfer.isEmpty()) << told();
        const QString sale = sellInTown(item, road.sold, "50");
        ASSERT_FALSE(sale.isEmpty()) << told();
        if (road.back) {
            ZQNoteForm* n = nullptr;
            const QString note = creditNote(sale, item, QString::fromLatin1(road.back), &n);
            ASSERT_NE(n, nullptr);
            saveAndClose(QStringLiteral("ZQCreditNote"), note);
        }
        expectSound("sold in the town");
        for (const Step& c : road.steps) {
            SCOPED_TRACE(c.name);
            const QString said = changeTransfer(transfer, c.qty);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {transfer}), c.qty ? 1 : 0) << s(said);
            EXPECT_EQ(onHand(road.item, "WH2"), c.town) << s(said);
            EXPECT_EQ(valueAt(road.item, "WH2"), c.townValue);
            EXPECT_EQ(onHand(road.item, "WH1"), c.port);
            EXPECT_EQ(said.contains(leftShort(road.item, "WH2", c.town)), c.told) << s(said);
            EXPECT_FALSE(said.contains(QStringLiteral("WH1"))) << "the port is not short; " << s(said);
            expectSound(c.name);
        }
    }
}

// The same change where the processing service costs the company's goods
// (it holds the company; the program costs nothing after its saves): the
// warehouse rows wait for the service, so the status line tells the town
// left short from the movements, what the change moved against what stood
// before. Dolls: 40 moved, 24 sold in the town; lowered to 30 nothing is
// said, to 10 the town is -10, deleted -24. The service's pass then brings
// the rows to the same figures and the books agree.
TEST_P(TransfersMovedOnWindows, ATransferLoweredWhileTheServiceCostsStillNamesTheTownLeftShort)
{
    const QString item = QStringLiteral("DOLL");
    ASSERT_FALSE(buy("40", "33", QString(), QString(), CPOFrmPurchase::kCommand, item).isEmpty()) << told();
    const QString transfer = move(item, "40", QStringLiteral("PCS"));
    ASSERT_FALSE(transfer.isEmpty()) << told();
    ASSERT_FALSE(sellInTown(item, "24", "50").isEmpty()) << told();
    expectSound("sold in the town");

    CQDataSource service;
    ASSERT_TRUE(service.Connect(db().Params())) << service.GetLastError().toStdString();
    ZQProcessLock lock;
    ASSERT_TRUE(lock.Acquire(service)) << "the service holds the company";
    auto release = qScopeGuard([&] { lock.Release(); });
    const struct {
        const char* name;
        const char* qty; // none: deleted
        double town;     // on hand there after the service's pass
        bool told;
    } steps[] = {{"lowered to 30", "30", 6, false}, {"lowered to 10", "10", -14, true}, {"deleted", nullptr, -24, true}};
    for (const auto& c : steps) {
        SCOPED_TRACE(c.name);
        const QString said = changeTransfer(transfer, c.qty);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(said.contains(leftShort("DOLL", "WH2", c.town)), c.told) << s(said);
        EXPECT_FALSE(said.contains(QStringLiteral("WH1"))) << "the port is not short; " << s(said);
        ConsumeStockQueue(service);
        EXPECT_EQ(onHand("DOLL", "WH2"), c.town) << s(said);
    }
    release.dismiss();
    lock.Release();
    expectSound("after the service's passes");
}

// Rice moved by lot into the town's LOT-T and sold there from it: the
// transfer can neither be deleted nor lowered below what LOT-T gave out (the
// goods it brought in are gone from their lot), as a purchase cannot; the
// window says why, naming the lot, and nothing moves. Lowered to what stays
// unsold, it is kept.
TEST_P(TransfersMovedOnWindows, ALotTransferWhoseLotWasSoldInTheTownRefusesWhatWouldTakeBackTheSoldGoods)
{
    ASSERT_FALSE(buy("100", "12", QStringLiteral("LOT-A"), QStringLiteral("31/12/2570")).isEmpty()) << told();
    const QString transfer = moveToTown("40", QStringLiteral("LOT-A"), QStringLiteral("RICE"), QStringLiteral("LOT-T"),
                                        QStringLiteral("31/12/2570"));
    ASSERT_FALSE(transfer.isEmpty()) << told();
    ASSERT_FALSE(sellInTown(QStringLiteral("RICE"), "24", "48", QStringLiteral("LOT-T")).isEmpty()) << told();
    EXPECT_EQ(lotBalance("LOT-T", "WH2"), 16);
    expectSound("LOT-T sold in the town");

    const struct {
        const char* name;
        const char* qty; // none: the transfer deleted
        double moved;    // the transfer's quantity after the step
        double lotT, lotA;
    } cases[] = {
        {"deleted", nullptr, 40, 16, 60},
        {"lowered to 20", "20", 40, 16, 60},
        {"lowered to 30", "30", 30, 6, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString said = changeTransfer(transfer, c.qty);
        ASSERT_FALSE(HasFatalFailure());
        const bool refused = c.moved == 40;
        EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {transfer}), 1) << s(said);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQStkTransfSub WHERE DocNo = ?"), {transfer}), c.moved) << s(said);
        EXPECT_EQ(said.contains(QStringLiteral("LOT-T")), refused) << "the clerk is told which lot; " << s(said);
        EXPECT_EQ(lotBalance("LOT-T", "WH2"), c.lotT) << s(said);
        EXPECT_EQ(lotBalance("LOT-A", "WH1"), c.lotA);
        EXPECT_EQ(onHand("RICE", "WH2"), c.lotT);
        EXPECT_EQ(valueAt("RICE", "WH2"), c.lotT * 12);
        expectSound(c.name);
    }
}

// The purchase a transfer's goods came from mended after the move: the
// transfer's line, its two movements, the lot it took and the lot it brought
// into the town carry the mended cost, without the transfer saved again.
TEST_P(TransfersMovedOnWindows, APurchaseMendedAfterTheMoveCarriesItsCostToTheTransfersLineAndLots)
{
    // Averaged dolls in pieces and cups in boxes of 12.
    const struct {
        const char* item;
        const char* unit;
        const char* bought;
        const char* price;
        const char* moved;
        const char* mended;
        const char* before; // line in out
        const char* after;
    } roads[] = {
        {"DOLL", "PCS", "40", "36", "24", "34.5", "864.00 864.00 864.00", "828.00 828.00 828.00"},
        {"CUP", "BOX", "10", "120", "2", "132", "240.00 240.00 240.00", "264.00 264.00 264.00"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.item);
        const QString item = QString::fromLatin1(road.item);
        const QString bill = buy(road.bought, road.price, QString(), QString(), CPOFrmPurchase::kCommand, item);
        ASSERT_FALSE(bill.isEmpty()) << told();
        const QString transfer = move(item, road.moved, QString::fromLatin1(road.unit));
        ASSERT_FALSE(transfer.isEmpty()) << told();
        EXPECT_EQ(transferCosts(transfer), road.before);
        reprice(bill, road.mended);
        EXPECT_EQ(transferCosts(transfer), road.after) << told();
        expectSound("the bill mended");
    }

    // Rice by lot: LOT-A at 12.00, 40 kg of it moved into the town's LOT-T.
    const QString bill = buy("100", "12", QStringLiteral("LOT-A"), QStringLiteral("31/12/2570"));
    ASSERT_FALSE(bill.isEmpty()) << told();
    const QString transfer = moveToTown("40", QStringLiteral("LOT-A"), QStringLiteral("RICE"), QStringLiteral("LOT-T"),
                                        QStringLiteral("31/12/2570"));
    ASSERT_FALSE(transfer.isEmpty()) << told();
    auto lotT = [&] {
        return s(scalar(QStringLiteral("SELECT Cost FROM ZQLotMaster WHERE DocNo = ? AND LotNumber = 'LOT-T'"), {transfer}) + QLatin1Char(' ')
                 + scalar(QStringLiteral("SELECT Amount FROM ZQLotMaster WHERE DocNo = ? AND LotNumber = 'LOT-T'"), {transfer}));
    };
    auto tookOfLotA = [&] {
        return number(QStringLiteral("SELECT COALESCE(SUM(CostOfLot), 0) FROM ZQLotOut WHERE DocNo = ? AND LotNumber = 'LOT-A'"), {transfer});
    };
    EXPECT_EQ(transferCosts(transfer), "480.00 480.00 480.00");
    EXPECT_EQ(tookOfLotA(), 480);
    EXPECT_EQ(number(QStringLiteral("SELECT Cost FROM ZQLotMaster WHERE DocNo = ? AND LotNumber = 'LOT-T'"), {transfer}), 12);
    reprice(bill, "13");
    EXPECT_EQ(transferCosts(transfer), "520.00 520.00 520.00") << told();
    EXPECT_EQ(tookOfLotA(), 520);
    EXPECT_EQ(number(QStringLiteral("SELECT Cost FROM ZQLotMaster WHERE DocNo = ? AND LotNumber = 'LOT-T'"), {transfer}), 13) << lotT();
    EXPECT_EQ(number(QStringLiteral("SELECT Amount FROM ZQLotMaster WHERE DocNo = ? AND LotNumber = 'LOT-T'"), {transfer}), 520) << lotT();
    EXPECT_EQ(valueAt("RICE", "WH2"), 520);
    expectSound("LOT-A's bill mended");

    // The books check names a transfer's line or lot left at the old cost.
    exec(QStringLiteral("UPDATE ZQStkTransfSub SET SumOfCost = 480 WHERE DocNo = ?"), {transfer});
    exec(QStringLiteral("UPDATE ZQLotMaster SET Amount = 480 WHERE DocNo = ? AND LotNumber = 'LOT-T'"), {transfer});
    const QStringList broken = ZQCheckBooks(db());
    const QString no = transfer.trimmed();
    EXPECT_TRUE(broken.contains(QStringLiteral("transfer %1 line 0 keeps a cost of 480.00, its goods left at 520.00 and came in at 520.00").arg(no)))
        << s(broken.join(QLatin1Char('\n')));
    EXPECT_TRUE(broken.contains(QStringLiteral("transfer %1 line 0 brought its lots in at 480.00, they left their lots at 520.00").arg(no)))
        << s(broken.join(QLatin1Char('\n')));
    ZQSkipBooksCheck();
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(TransfersMovedOnWindows);
