#pragma once
// The stock engine. It turns the stock lines of every document into the
// balances of each item by warehouse and shelf, the item's average cost, the
// cost of every outgoing line (SumOfCost), the amounts of the lots that went
// out, and the stock on hand at a past date.
//
// Movements are the current lines (TransState 0, not cancelled, of a document
// saved completely) of the line tables that exist in the database; a table
// that a later module brings is read from the moment it exists. Quantities are
// turned into the item's stock unit with the line's stored packing rates.
// A day's movements run in the order DocDate, BehindIndex (none first), source
// table, DocNo, RowOrder; within one BehindIndex the goods adjustments bring
// in and take out run in the order their lines were written (RowOrder).
//
// A recalculation from any date gives the rows of a recalculation from the
// first movement. An averaged item keeps its state (quantity, value and
// average by warehouse and shelf) at the start of a day every few dozen
// movements (ZQStkCheckpoint); a saved document is costed from the latest
// state kept at or before its day, reading only the movements from that day
// on, so that its costing does not grow with the item's history; a back-dated
// document replays from the state kept before its day. The state after the
// last movement costed is kept too (ZQStkRunState): new documents whose lines
// all come after that movement are costed from it, reading only their own
// lines, so that the day's next invoice does not replay the day's earlier
// ones. So are new lines placed before that movement on its day when each
// takes stock out (an outgoing line of some quantity, its cost not locked)
// and comes after the day's last movement that moved the value other than at
// the average (an incoming line, a value-only note, a locked cost): under
// moving average such a line changes the cost of no line after it, and it
// goes out at the average the state after the last movement holds (the
// outgoing lines between kept it), so many clerks whose invoice numbers
// interleave on one day are all costed from the kept state. New lines are
// found by number: those above the highest line costed that day, and when the
// documents found fall short of the queue, those above the figure at or below
// which every line of the day was costed that are none of the highest lines
// the state names (on a server saves commit in another order than their lines
// were numbered); the queue is read in the same statement as the lines, so
// that both see the same saves. A request of the tools or of the item card,
// and a lot or standard-cost item, replay from the first movement. Lines
// whose cost is locked (IsLockCost 1) keep their stored cost; the quantities
// run through them and what follows is costed from there. Only what differs
// from what is stored is written.
//
// While a costing holds its items other clerks wait for them, so a costing
// sends few statements: one reads the items' queue, rows and kept states,
// one their movements with their queue again, their stored places and the
// order lines waiting for the document flow; each table written is written
// by one statement for all items. On a server its statements are planned
// once for any values (a generic plan), their conditions written so that one
// plan serves.

#include <QHash>
#include <QVariantList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "zq_stockengine_export.h"

class CQDataSource;

// Stock kinds of a line (MyType).
enum ZQStockKind {
    kStkOpening = 0, kStkFinishGoods = 1, kStkBuy = 2, kStkSupplierDebit = 3, kStkSale = 4, kStkCustomerReturn = 5,
    kStkCustomerDebit = 6, kStkSupplierReturn = 7, kStkIssue = 8, kStkIssueReturn = 9, kStkAdjustIn = 10,
    kStkAdjustOut = 11, kStkTransferIn = 12, kStkTransferOut = 13,
    kStkSaleOrder = 20, kStkSaleReserve = 21, kStkSaleOrderVoid = 22, kStkPurchaseOrder = 30, kStkPurchaseOrderVoid = 31,
};

// One source of movements: a line table (with its document table) and the
// kind its lines carry.
struct ZQ_STOCKENGINE_EXPORT ZQStockSource {
    int rowIndex;          // the source's place among the sources (100-118)
    const char* table;     // line table
    const char* header;    // its document table
    const char* qty;       // quantity column
    const char* condition; // which lines of the table, or nullptr
    int kind;              // MyType of a line that carries none; for order lines always this
    const char* value;     // column of the value an incoming line brings, or nullptr
};
// The sources in their order (rowindex 100 to 118).
ZQ_STOCKENGINE_EXPORT const std::vector<ZQStockSource>& ZQStockSources();
// True for kinds that bring stock in, false for those that take it out;
// order kinds (20 and up) move neither.
ZQ_STOCKENGINE_EXPORT bool ZQStockKindIsIn(int kind);
ZQ_STOCKENGINE_EXPORT bool ZQStockKindMoves(int kind);

struct ZQ_STOCKENGINE_EXPORT ZQStockMovement {
    int source = 0; // index into ZQStockSources()
    qint64 rowOrder = 0;
    QString docNo, docDate;
    bool behindNull = true;
    qint64 behind = 0;
    int kind = 0;
    double qty = 0;   // in the stock unit
    double remain = 0; // open quantity of an order line, in the stock unit
    QString wh, shelf, lot;
    int lineNumber = 0;
    bool locked = false;
    bool hasStored = false;
    double stored = 0; // SumOfCost as stored
    double value = 0;  // value brought by the line (purchase amount, adjustment amount)
    bool packing = false; // a line of a unit change: its value passes from the lines taken out
    bool built = false;   // sets built by an issue: value = the issue's cost, stored = the line's amount
    double lineQty = 0;   // quantity in the line's unit
    // Of a line read after its item's last costing: the lowest RowOrder of
    // the item's lines of the same document in its line table, where it is at
    // or below the highest figure the read was above (the largest number: it
    // is not; 0: not read).
    qint64 firstOfDocument = 0;
};

// Reads the movements of one item in the canonical order. False when a
// statement failed.
ZQ_STOCKENGINE_EXPORT bool ZQReadStockMovements(CQDataSource& ds, const QString& item, std::vector<ZQStockMovement>& out);
// Which lines of an item a read takes: those dated from a day, or (from
// empty) its whole history; with after (by source), only those of them whose
// RowOrder is above the source's figure and is none of the source's costed,
// and with sources only those of the sources named. Open order lines are
// always read whole: what is open on them does not depend on a date.
struct ZQ_STOCKENGINE_EXPORT ZQStockPick {
    ZQStockPick(QString i = {}, QString f = {}, std::vector<qint64> a = {}) : item(std::move(i)), from(std::move(f)), after(std::move(a)) {}
    QString item, from;
    QString to; // the last day read (empty: every day on); order lines are not read up to a day
    std::vector<qint64> after;
    std::vector<std::vector<qint64>> costed; // by source, beside after
    std::vector<int> sources;                // with after: indexes into ZQStockSources(), ascending; empty: all
    // With after: whether the item's open order lines are read too (false:
    // it had none open at its last costing and nothing queued since orders).
    bool orders = true;
};
// The movements of the items picked (of every item when none is), by item.
ZQ_STOCKENGINE_EXPORT bool ZQReadStockMovementsOf(CQDataSource& ds, const std::vector<ZQStockPick>& picks,
                            std::vector<std::pair<QString, std::vector<ZQStockMovement>>>& out);
// The statements with which the movements of the items picked are read, one
// per line table that exists, each with its parameters (for a look at their
// plans). On a file, those of items read after their last costing leave the
// checks of the lines' documents to the reader, who makes them once for each
// document.
ZQ_STOCKENGINE_EXPORT std::vector<std::pair<QString, QVariantList>> ZQStockMovementStatements(CQDataSource& ds, const std::vector<ZQStockPick>& picks);
// Sorts movements into the canonical order.
ZQ_STOCKENGINE_EXPORT void ZQSortStockMovements(std::vector<ZQStockMovement>& moves);
// A line's quantity in its item's stock unit, as the movements read it: the
// quantity stored times its packing rates (PackingRate1 / PackingRate2, each 1
// where missing or <= 0).
ZQ_STOCKENGINE_EXPORT double ZQStockQtyInStockUnit(double qty, double rate1, double rate2);

// The balance of an item in one warehouse and shelf.
struct ZQ_STOCKENGINE_EXPORT ZQStockBalance {
    QString wh, shelf;
    double qty = 0, amount = 0, reserve = 0, remainIn = 0, remainOut = 0;
    QString lastReceipt;
};

// The state of an item at the start of a day: what a replay from that day
// starts from.
struct ZQ_STOCKENGINE_EXPORT ZQStockStart {
    QString date; // "YYYY/MM/DD"; empty: no state
    struct Place {
        QString wh, shelf;
        double qty = 0, amount = 0;
        QString lastReceipt;
    };
    std::vector<Place> places; // in code order
    double qty = 0, amount = 0, average = 0;
    // The item's opening state (ZQStkOpening), written when a year end
    // brought it into the new year: nothing before its day is replayed.
    bool opening = false;
    bool operator==(const ZQStockStart& o) const;
};
// An averaged item's state is kept at the start of the first day after at
// least this many movements since the state kept before.
constexpr int kZQStockCheckpointSpan = 32;
// How many of the highest RowOrders of an item's lines costed on its last
// day the state after its last movement names, by source.
constexpr int kZQStockCostedKept = 16;

// The state of an averaged item after the last movement costed (its place
// in the order given by last): what a costing of new lines continues from,
// when they all come after that movement, or when those placed before it on
// its day all take stock out at the average and come after valueAt.
struct ZQ_STOCKENGINE_EXPORT ZQStockRunning {
    ZQStockStart state;        // date: the day of the last movement; empty: none kept
    int since = 0;             // movements since the last state kept at the start of a day
    ZQStockMovement last;      // the last movement's place: DocDate, BehindIndex, source, DocNo, RowOrder
    // By source, the item's lines of that day costed: every one numbered at
    // or below after (0: none), and those above it (ascending): the
    // kZQStockCostedKept highest RowOrders of the day's lines, so that a line
    // numbered before others but saved after their costing (on a server saves
    // commit in another order than their lines were numbered) is still found
    // new.
    std::vector<qint64> after;
    std::vector<std::vector<qint64>> costed;
    // The place of the last movement costed that moved the item's value
    // other than at its average (see ZQStockMovesAtAverage); an empty date:
    // none on the day of last. Read as last where it was not kept.
    ZQStockMovement valueAt;
    bool kept = false; // read as stored (its row is written again in place); not compared
    qint64 row = 0;    // of one read as stored: its row's RowOrder, by which it is written again; not compared
    bool operator==(const ZQStockRunning& o) const;
};
// True when a movement of an averaged item takes stock out at the average
// in force at its place and so changes the average of no movement after it:
// an outgoing line of some quantity whose cost is not locked. Any other
// movement (a line that brings stock in, a value-only note, a locked cost)
// may change the cost of every outgoing line after it.
ZQ_STOCKENGINE_EXPORT bool ZQStockMovesAtAverage(const ZQStockMovement& m);
// True when a comes before b in the order of a day's movements.
ZQ_STOCKENGINE_EXPORT bool ZQStockMovementBefore(const ZQStockMovement& a, const ZQStockMovement& b);

// What a replay of an item gives.
struct ZQ_STOCKENGINE_EXPORT ZQStockItemResult {
    double qty = 0, amount = 0, averageCost = 0, reserve = 0, remainIn = 0, remainOut = 0;
    std::vector<ZQStockBalance> balances; // by warehouse and shelf, in code order
    std::vector<double> lineCost;         // per movement: the value it moved (0 for order lines)
    struct LotOut { qint64 rowOrder; double unitCost, amount; };
    std::vector<LotOut> lotOut;           // ZQLotOut rows and their amounts
    // The lots transfers brought goods into, by document and line: each
    // lot's quantity (stock unit) and the value it came in at, what left the
    // source.
    struct LotIn { QString docNo; int line; QString lot; double qty, amount; };
    std::vector<LotIn> transferLotsIn;
    // The lots a customer's goods went back into whose value follows the
    // cost its sale line took each lot at: the row, its value and unit cost.
    struct LotBack { qint64 rowOrder; double amount, cost; };
    std::vector<LotBack> lotsBack;
    std::vector<ZQStockStart> kept;       // the states to keep after the one replayed from, by day
    ZQStockRunning running;               // the state after the last movement (an averaged item's only)
};

// The cost type of an item that keeps no stock (a service, or an item set
// whose components are sold on lines of their own, StockType 7): its lines
// move nothing and cost nothing, and it has no balances.
constexpr int kStkKeepsNoStock = -1;

// An item's costing data.
struct ZQ_STOCKENGINE_EXPORT ZQStockItemInfo {
    QString code, stockUnit;
    int costType = 0; // 0 moving average, 1 by lot, 2 standard; kStkKeepsNoStock a service
    int amountDigits = 2; // the company's money decimals, to which line costs and values are kept (below 0: unrounded)
    double standardCost = 0;
    std::vector<std::pair<QString, double>> standardCosts; // from-date, unit cost; by date
    struct LotRow { qint64 rowOrder; QString docNo; int line; QString lot; double qty; };
    std::vector<LotRow> lotRows;                   // ZQLotOut rows of the item
    std::vector<std::pair<QString, double>> lotCosts; // ZQLotMaster cost by lot
    // The lots goods given back from issues went into (ZQLotMaster rows of
    // the issue return, TransType 9): by document and line, each lot's
    // quantity and the value it came back at.
    struct LotInRow { QString docNo; int line; QString lot; double qty, amount; qint64 rowOrder = 0; };
    std::vector<LotInRow> issueReturnLots;
    // Likewise the lots goods a customer gave back went into (TransType 5):
    // by credit note and line.
    std::vector<LotInRow> creditNoteLots;
    // The lots transfers brought goods into (ZQLotMaster rows, TransType 10),
    // by document and line, with the unit cost stored on each.
    struct TransferLotRow { qint64 rowOrder; QString docNo; int line; QString lot; double qty, amount, cost; };
    std::vector<TransferLotRow> transferLots;
    // An averaged item's goods a customer gives back against a sale line
    // (unless returns come back at the latest cost, IsReturnType 1), by the
    // RowOrder of the credit note line: the sale line, and its cost and
    // quantity (in the stock unit) as stored, for a sale before the replay.
    struct ReturnRef { QString docNo; int line = 0; double cost = 0, qty = 0; };
    QHash<qint64, ReturnRef> returnRefs;
    // Likewise an averaged item's goods an issue gave out coming back, by the
    // RowOrder of the issue return line: the issue line, and its cost and
    // quantity (in the stock unit) as stored.
    QHash<qint64, ReturnRef> issueReturnRefs;
    // The item's totals as stored: StockQty, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty.
    double stored[6] = {};
    bool storedNull = true;
    ZQStockStart start;              // the kept state a replay starts from (empty: the first movement)
    std::vector<ZQStockStart> later; // the states kept after it, as stored, by day
    bool laterUnread = false;        // later was not read: the states a replay keeps replace all stored from their day
    ZQStockRunning running;          // the state after the last movement costed, as stored
};

// The standard cost of a standard-cost item on a day ("YYYY/MM/DD"): the
// latest line of its history dated on or before the day, else the item's own
// standard. Its goods move at it that day; the documents propose it.
ZQ_STOCKENGINE_EXPORT double ZQStandardCostOn(const ZQStockItemInfo& info, const QString& day);
// The same read from the item's history for one item, its own standard given.
ZQ_STOCKENGINE_EXPORT double ZQItemStandardCostOn(CQDataSource& ds, const QString& item, const QString& day, double ownStandard);
ZQ_STOCKENGINE_EXPORT bool ZQReadStockItemInfo(CQDataSource& ds, const QString& item, ZQStockItemInfo& info);

// The kept states of the items picked, by item and day: of an item picked
// from a day, the latest kept at or before that day and every one after it;
// of one picked whole (and of every item when none is picked), all; and the
// item's opening state, when it has one (marked opening).
ZQ_STOCKENGINE_EXPORT bool ZQReadStockCheckpoints(CQDataSource& ds, const std::vector<ZQStockPick>& picks,
                            QHash<QString, std::vector<ZQStockStart>>& out);

// Replays an item's movements (no database access): from nothing, or, with
// from, from that state over the movements dated from its day (and the open
// order lines). The states it keeps are those after from.
ZQ_STOCKENGINE_EXPORT ZQStockItemResult ZQReplayStockItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                                    const ZQStockStart* from = nullptr);
// The same from the state after an item's last movement costed, over
// movements that all come after that one (and the open order lines).
ZQ_STOCKENGINE_EXPORT ZQStockItemResult ZQReplayStockItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                                    const ZQStockRunning& from);

// What of an item's stored outputs (its totals and average, its balances by
// warehouse and shelf, the cost of each of its stock lines) differs from a
// replay of its whole history (from its opening, when a year end brought it
// into a new year), as text, one entry a difference (empty: none;
// a failed read is one entry too). Read as the open unit of work sees it.
ZQ_STOCKENGINE_EXPORT QStringList ZQStockDifferencesFromReplay(CQDataSource& ds, const QString& item);

// An averaged item brought into a new year: its state at the start of the
// day (the first of the new year), replayed from its movements before that
// day (from its earlier opening, when it has one). sound: a replay from that
// state over the movements from the day on gives what a replay of the whole
// history gives (no goods taken out before they ever had a cost are waiting
// to be settled across the day, nothing in the day's road depends on a line
// before it), so that the history before the day may go without changing a
// figure. False when a read failed.
ZQ_STOCKENGINE_EXPORT bool ZQStockOpeningAt(CQDataSource& ds, const QString& item, const QString& date, ZQStockStart& out, bool& sound);
// Writes the item's opening state (replacing any earlier one) in the open
// unit of work; from then on every replay of the item starts from it, a
// recalculation from an earlier day too, and what is dated before it is not
// read. The states kept up to its day and the one after the last movement
// go, so that the next costing starts from the opening.
ZQ_STOCKENGINE_EXPORT bool ZQWriteStockOpening(CQDataSource& ds, const QString& item, const ZQStockStart& state);
// Of the items given, the first in code order whose opening is after the day
// (a document of that day no longer moves its stock), and its opening day;
// empty when none is (or a read failed: the save then finds the fault).
ZQ_STOCKENGINE_EXPORT std::pair<QString, QString> ZQStockOpenedAfter(CQDataSource& ds, const QStringList& items, const QString& date);
// Keeps, in the open unit of work, what the bills given (about to be
// cleared by the year end that opens the item at openDate) moved of the
// item, by bill, day and place, so that the stock at a day before the
// opening still counts them (ZQStockAtDate). False when a statement failed.
ZQ_STOCKENGINE_EXPORT bool ZQKeepStockCleared(CQDataSource& ds, const QString& item, const QStringList& bills, const QString& openDate);
// The opening day of the year end that cleared the bill's lines of the item
// (of any item when item is empty); empty when it cleared none.
ZQ_STOCKENGINE_EXPORT QString ZQStockClearedAt(CQDataSource& ds, const QString& bill, const QString& item = QString());
// A company whose bills a year end of an earlier version cleared kept no
// record of what they moved: at the log-on that upgrades it, what each
// opening holds by warehouse and shelf beyond what the lines left account
// for at the end of the closed year's last day is kept as cleared on that
// day (no bill, no day of its own: neither was kept), for each opening the
// upgrade found without such a record (ZQStkOpeningUntraced). The stock at
// that day and after is then what it was; before it, it leaves that out
// (ZQStockClearedUntraced). False when a statement failed.
ZQ_STOCKENGINE_EXPORT bool ZQDeriveStockCleared(CQDataSource& ds);
// What the stock of an item at the end of a day leaves out of the bills an
// earlier version's year end cleared: the quantity (in the stock unit, out
// negative) kept as cleared on the closed year's last day, after the day
// asked, and that last day; none (an empty day) when nothing is left out.
struct ZQ_STOCKENGINE_EXPORT ZQStockUntraced {
    double qty = 0;
    QString lastDay;
};
ZQ_STOCKENGINE_EXPORT ZQStockUntraced ZQStockClearedUntraced(CQDataSource& ds, const QString& item, const QString& date);

// Forgets the kept states after the last movement costed of every item, so
// that each item's next costing replays from its state at the start of a day
// (for a change of the lines that queues no costing, as the lock of costs).
ZQ_STOCKENGINE_EXPORT bool ZQForgetStockRunningStates(CQDataSource& ds);

// Takes the lock under which an item is costed, for each item given, in item
// order, held until the open unit of work ends: on PostgreSQL a transaction
// advisory lock per company and item; on SQLite the writing unit already holds
// the file's write lock. Every costing (after a save, in zqprocessd, by the
// tools) takes it before it reads an item's queue rows, costing data and
// movements, and writes the item's outputs in that same unit, so that two
// costings of one item run one after the other and the later one reads what
// the earlier one and every save before it committed. False when a lock could
// not be taken (or no unit of work is open on PostgreSQL).
ZQ_STOCKENGINE_EXPORT bool ZQLockStockItems(CQDataSource& ds, QStringList items);

// Runs a costing's work in a unit of work of its own, committed when the work
// reports success and nothing in it failed; tried again a few times when it
// failed for meeting another user (a busy file, a serialisation failure, a
// deadlock). Inside a unit of work already open, the work is a savepoint of
// it and runs once. True when committed.
ZQ_STOCKENGINE_EXPORT bool ZQRunStockUnit(CQDataSource& ds, const std::function<bool()>& work);

// One outgoing line a document is about to write: its item and its quantity
// in the item's stock unit (ZQStockQtyInStockUnit of what the line stores).
struct ZQ_STOCKENGINE_EXPORT ZQStockGoodsOut {
    QString item;
    double qty = 0;
};
// The cost each of the lines given goes out at when its item's costing
// continues from the state after its last movement costed, as that costing
// computes it: what the costing writes to the line (SumOfCost) when the
// document's lines come after every line costed, so that the document writes
// its lines with their costs and the costing, finding them so, writes none of
// them again. The lines of one item draw its stock down in the order given.
// None for a line whose cost that state does not tell: of an item not kept at
// its moving average (by lot, at a standard cost, a service), of one without
// that state, and from a line taken out of a stock that never had a cost on.
// The costing still costs every line and writes those it finds otherwise
// (a line dated before others, one costed together with lines saved
// meanwhile). False when the read failed.
ZQ_STOCKENGINE_EXPORT bool ZQStockCostsAtAverage(CQDataSource& ds, const std::vector<ZQStockGoodsOut>& lines,
                                                 std::vector<std::optional<double>>& out);

// Recalculates one item from its first movement (from its opening, when a
// year end brought it into a new year) and writes its outputs
// (balances, item totals and average, line costs, lot amounts, kept states)
// where they differ from what is stored, under the item's lock, inside a unit
// of work of its own unless one is open. False when a statement failed
// (nothing written then).
ZQ_STOCKENGINE_EXPORT bool ZQRecalcStockItem(CQDataSource& ds, const QString& item);
ZQ_STOCKENGINE_EXPORT bool ZQWriteStockItem(CQDataSource& ds, const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                      const ZQStockItemResult& r);

// Consumes the stock queue (ProcessStock): each queued item is recalculated
// under its lock, from its queue rows and movements as read in the unit of
// work that writes its outputs, and exactly the rows read for it are deleted,
// so that rows queued meanwhile stay for the next pass. Items are costed a
// batch to a unit of work (inside one already open, as its savepoints). With
// items given only those are taken. progress, when set, is told (done,
// total) after each item and may answer false to stop between items: the
// items done are kept, the others stay queued. Returns the number of items
// done, -1 when the queue could not be read.
// The items of a save on a server (a few given, outside a unit of work) are
// costed as their locks come free: a unit takes those no other costing holds
// (waiting, when all are held, for the first alone) and costs everything
// queued for them; the rest is looked at again until what was queued for them
// when the costing began is gone, taken by this costing or by another that
// read it after this save's commit. Many clerks on shared items so cost side
// by side, each item held only while it is costed, and none waits for an
// item while it holds another.
ZQ_STOCKENGINE_EXPORT int ZQConsumeStockQueue(CQDataSource& ds, const QStringList& items = {},
                        const std::function<bool(int, int)>& progress = {});

// Stock on hand of an item at the end of a day (date "YYYY/MM/DD"), by
// warehouse and shelf, in the stock unit, from the movements (from its
// opening on, when a year end brought it into a new year and the day is not
// before it; a day before it counts the lines left and what the bills the
// year end cleared had moved, ZQStkCleared). An averaged item is answered
// from the latest state kept at a day's start (ZQStkCheckpoint) up to the
// day after, plus the lines from that day on, where that state holds: after
// the item's opening, and no document queued and not yet costed dated
// before it. A place where nothing is, nor was ever received, by that
// state's day is then listed only when a later line moves it.
ZQ_STOCKENGINE_EXPORT bool ZQStockAtDate(CQDataSource& ds, const QString& item, const QString& date, std::vector<ZQStockBalance>& out);
// The same from the movements alone (from the opening), never from a kept
// state: what every kept state must give (the books check).
ZQ_STOCKENGINE_EXPORT bool ZQStockAtDateOfMovements(CQDataSource& ds, const QString& item, const QString& date,
                                                    std::vector<ZQStockBalance>& out);
// Whether the item has movements of stock dated after the day (documents
// dated ahead of it, or a year end's opening after it): then what
// ZQStkWarehouse holds is not its stock at the end of the day, which
// ZQStockAtDate gives. False when a statement failed.
ZQ_STOCKENGINE_EXPORT bool ZQStockMovesAfter(CQDataSource& ds, const QString& item, const QString& date, bool& moves);
// A stored or typed date as "YYYY/MM/DD" ("DD/MM/YYYY" and "YYYY-MM-DD" read too).
ZQ_STOCKENGINE_EXPORT QString ZQStockDate(const QString& text);

// Answers the waiting stock-balance requests (FunctionStock, FunctionId 101,
// IsFinish 0) from the movements: FunctionStockResult rows per item, warehouse
// and shelf in the stock unit, then IsFinish 1. With sessionPrefix only the
// requests of that key. Returns how many were answered.
ZQ_STOCKENGINE_EXPORT int ZQAnswerStockRequests(CQDataSource& ds, const QString& sessionPrefix = QString());

// One stock line as the stock tools list it.
struct ZQ_STOCKENGINE_EXPORT ZQStockListRow {
    int rowIndex = 0;
    QString table; // the line table, from the fixed list of sources
    qint64 rowOrder = 0;
    int kind = 0;
    int mark = 0;       // IsLockCost, or BehindIndex when listing the order
    bool markNull = true;
    int lineNumber = 0;
    QString docNo, itemCode, docDate, wh, shelf, unit;
    double qty = 0;     // as stored on the line
};
// The lines of every source dated from..to (either may be empty), of one item
// when item is not empty. behind: the mark is BehindIndex, else IsLockCost.
// Sorted by DocDate, source, DocNo, ItemCode, RowOrder. False on a failed read.
ZQ_STOCKENGINE_EXPORT bool ZQListStockLines(CQDataSource& ds, const QString& fromDate, const QString& toDate, const QString& item, bool behind,
                      std::vector<ZQStockListRow>& out);
// The line table of a source number (100-118), empty for another number.
ZQ_STOCKENGINE_EXPORT QString ZQStockSourceTable(int rowIndex);
// The stock line table of that name as the sources spell it; empty when the
// name is none of them (a name from a grid or a file is checked so).
ZQ_STOCKENGINE_EXPORT QString ZQStockLineTable(const QString& name);

// Documents of one day saved within the same ten seconds carry the same
// BehindIndex, and are then costed by their kind (rowindex), not in the order
// they were saved. Of a new document (its lines in lineTable, of the items
// given): the first other document of the same day and stamp whose lines of
// those items come after its own and whose costs the order changes (goods
// going out after goods this one brought in, or goods coming in after goods
// this one took out, or a supplier's note of a price alone that moves the
// value of an averaged item's stock after goods this one took out: the value
// is spread over fewer pieces, and what goes out after it costs otherwise).
// Empty docNo when there is none.
struct ZQ_STOCKENGINE_EXPORT ZQStockStampOrder {
    QString docNo;       // that other document
    int kind = -1;       // its lines' kind (ZQStockSources)
    bool broughtIn = false; // the new document brought goods in (that one took them out)
    bool valueOnly = false; // that one moves a value and no goods
    // The text key of what the window says of it.
    const char* noticeKey() const
    {
        return broughtIn ? "STOCK_STAMP_IN_BEFORE_OUT" : valueOnly ? "STOCK_STAMP_OUT_BEFORE_VALUE" : "STOCK_STAMP_OUT_BEFORE_IN";
    }
};
// daySources: which of the sources it searches hold a document of its day,
// as the answer to ZQStockSameDayQuestion (0: none, no statement sent; -1:
// not asked, every source searched).
ZQ_STOCKENGINE_EXPORT ZQStockStampOrder ZQStockSameStampAfter(CQDataSource& ds, const QString& lineTable, const QString& docNo,
                                                              const QStringList& items, qint64 daySources = -1);
// The question, one value over its parameters (appended to params), that
// tells which of those sources hold a document dated day: asked with the
// save's own checks, in their read, it spares the look when none do (most
// days: no return, adjustment or note shares a sale's day). Empty when the
// look would search nothing for a document of that line table.
ZQ_STOCKENGINE_EXPORT QString ZQStockSameDayQuestion(CQDataSource& ds, const QString& lineTable, const QString& day,
                                                     QVariantList& params);
