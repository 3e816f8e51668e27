// The opening state of an averaged item at the start of a new year: what the
// year end brings forward so that the closed year's documents may go without
// changing the stock, its costs or the stock account.

#include "ZQStockEngine.h"
#include "ZQStockEngineParts.h"

#include "ZQDataAccess.h"

#include <QDate>
#include <QSet>

#include <cmath>
#include <map>
#include <tuple>

using namespace zqstock;

namespace {

// Two replays agree: the item's totals, each place and the cost of each line.
bool sameOutputs(const ZQStockItemResult& a, const std::vector<size_t>& aLines, const ZQStockItemResult& b,
                 const std::vector<size_t>& bLines)
{
    // The allowance grows with the second value and never falls below 0.000001: against 20000 a
    // gap of 0.02 still passes, against 0.5 only 0.000001 does.
    const auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-6 * std::max(1.0, std::fabs(y)); };
    if (!near(a.qty, b.qty) || !near(a.amount, b.amount) || !near(a.averageCost, b.averageCost) || !near(a.reserve, b.reserve)
        || !near(a.remainIn, b.remainIn) || !near(a.remainOut, b.remainOut))
        return false;
    // Places left empty by either are as none.
    const auto places = [&near](const ZQStockItemResult& r) {
        // The pointers lead into the result's own balances and keep their order, so the result
        // must outlive the list, and the two replays are matched position by position.
        std::vector<const ZQStockBalance*> out;
        // A place with no quantity still counts while it holds an amount, a reserve or an open
        // order quantity.
        for (const ZQStockBalance& p : r.balances)
            if (!near(p.qty, 0) || !near(p.amount, 0) || !near(p.reserve, 0) || !near(p.remainIn, 0) || !near(p.remainOut, 0))
                out.push_back(&p);
        return out;
    };
    const auto pa = places(a), pb = places(b);
    // Equal sizes are needed before the loops below, which use one index for both sides.
    if (pa.size() != pb.size() || aLines.size() != bLines.size())
        return false;
    for (size_t i = 0; i < pa.size(); ++i)
        if (pa[i]->wh != pb[i]->wh || pa[i]->shelf != pb[i]->shelf || !near(pa[i]->qty, pb[i]->qty) || !near(pa[i]->amount, pb[i]->amount)
            || !near(pa[i]->reserve, pb[i]->reserve) || !near(pa[i]->remainIn, pb[i]->remainIn)
            || !near(pa[i]->remainOut, pb[i]->remainOut) || pa[i]->lastReceipt != pb[i]->lastReceipt)
            return false;
    // Each list names the same movements by their index in its own replay. With two of five
    // movements closed at the front, 0, 1, 2 on one side stand against 2, 3, 4 on the other.
    for (size_t i = 0; i < aLines.size(); ++i)
        if (!near(a.lineCost[aLines[i]], b.lineCost[bLines[i]]))
            return false;
    return true;
}

} // namespace

// False means that a read failed. True with no date in out means that there is nothing to bring
// forward; with a date, the caller must still look at sound, which tells whether a replay from the
// opening gave the same figures as the full one.
bool ZQStockOpeningAt(CQDataSource& ds, const QString& item, const QString& date, ZQStockStart& out, bool& sound)
{
    out = ZQStockStart();
    sound = false;
    const SchemaPass pass(ds);
    const QString day = ZQStockDate(date);
    ZQStockItemInfo info;
    std::vector<ZQStockMovement> moves;
    if (!ZQReadStockItemInfo(ds, item, info) || !readFromStart(ds, item, info, moves))
        return false;
    // Only cost type 0 is carried forward, and only to a day later than an opening the item
    // already has: with one at 2024/01/01, asking for 2024/01/01 gives nothing. Days compare as
    // text, which works because ZQStockDate puts them in one form.
    if (info.costType != 0 || day.isEmpty() || (!info.start.date.isEmpty() && info.start.date >= day))
        return true;
    // The movements before the day, and what follows: the rest, with the
    // open order lines, which hold what is open whatever their date.
    std::vector<ZQStockMovement> before, after;
    std::vector<size_t> afterAt; // of each of after, its place in moves
    for (size_t i = 0; i < moves.size(); ++i) {
        // A movement on the day itself belongs to what follows, since the opening stands for the
        // start of that day.
        if (ZQStockKindMoves(moves[i].kind) && moves[i].docDate < day) {
            before.push_back(moves[i]);
            continue;
        }
        after.push_back(moves[i]);
        afterAt.push_back(i);
    }
    if (before.empty())
        return true;
    // The state after the last of them as the engine keeps it (its average
    // at its own precision); none while goods taken out before they had a
    // cost wait for goods to settle them.
    const ZQStockItemResult upTo = ZQReplayStockItem(info, before, startOf(info));
    if (upTo.running.state.date.isEmpty())
        return true;
    out = upTo.running.state;
    // The state takes the opening's day in place of the one the replay left in it, so that it
    // stands for the start of that day.
    out.date = day;
    out.opening = true;
    // The shorter replay costs exactly the movements in after, so its line indexes simply count up
    // from 0.
    std::vector<size_t> own(after.size());
    for (size_t i = 0; i < own.size(); ++i)
        own[i] = i;
    // The trial replay starts from the new opening and sees only what follows; the other runs over
    // all the movements from the item's present start. A mismatch leaves out filled and only sets
    // sound to false.
    sound = sameOutputs(ZQReplayStockItem(info, after, &out), own, ZQReplayStockItem(info, moves, startOf(info)), afterAt);
    return true;
}

// Replaces the item's opening by one row for its totals and one for each place. No transaction is
// opened here, and false can come after the old rows have gone, so a caller that needs all or
// nothing must provide the unit around it.
bool ZQWriteStockOpening(CQDataSource& ds, const QString& item, const ZQStockStart& state)
{
    const SchemaPass pass(ds);
    forgetUnitReading();
    // The date is tested before the delete runs, so a state without one leaves the stored opening
    // alone. The delete takes openings of any day, which keeps an item to a single opening;
    // finding none to delete is no failure.
    if (!tableExists(ds, QStringLiteral("ZQStkOpening")) || state.date.isEmpty()
        || ds.Execute(QStringLiteral("DELETE FROM ZQStkOpening WHERE ItemCode = ?"), {item}) < 0)
        return false;
    const QString insert = QStringLiteral("INSERT INTO ZQStkOpening (ItemCode, OpenDate, IsPlace, WHCode, ShelfCode, Qty, Amount, AverageCost, "
                                          "LastReceipt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (ds.Execute(insert, {item, state.date, 0, QVariant(), QVariant(), state.qty, state.amount, state.average, QVariant()}) != 1)
        return false;
    // The average belongs to the totals row alone, so places carry 0. A place without a last
    // receipt gets NULL rather than an empty text.
    for (const ZQStockStart::Place& p : state.places)
        if (ds.Execute(insert, {item, state.date, 1, p.wh, p.shelf, p.qty, p.amount, 0.0,
                                p.lastReceipt.isEmpty() ? QVariant() : QVariant(p.lastReceipt)})
            != 1)
            return false;
    // The next costing starts from the opening: no state kept up to its day,
    // nor the one after the last movement costed.
    return (!tableExists(ds, QStringLiteral("ZQStkCheckpoint"))
            || ds.Execute(QStringLiteral("DELETE FROM ZQStkCheckpoint WHERE ItemCode = ? AND CheckDate <= ?"), {item, state.date}) >= 0)
        && (!tableExists(ds, QStringLiteral("ZQStkRunState"))
            || ds.Execute(QStringLiteral("DELETE FROM ZQStkRunState WHERE ItemCode = ?"), {item}) >= 0);
}

// Gives the first item by code whose opening is later than the date, with that opening's day. An
// opening on the date itself does not count. The pair is empty when there is none, and also when
// the read fails.
std::pair<QString, QString> ZQStockOpenedAfter(CQDataSource& ds, const QStringList& items, const QString& date)
{
    const SchemaPass pass(ds);
    const QString day = ZQStockDate(date);
    if (items.isEmpty() || day.isEmpty() || !tableExists(ds, QStringLiteral("ZQStkOpening")))
        return {};
    // The day goes first because its placeholder stands before those of the item list.
    QVariantList p{day};
    for (const QString& item : items)
        p << item;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT ItemCode, OpenDate FROM ZQStkOpening WHERE IsPlace = 0 AND OpenDate > ? AND ItemCode IN (%1) "
                                "ORDER BY ItemCode LIMIT 1")
                     .arg(QStringList(int(items.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                 p)
        || rs.IsEOF())
        return {};
    return {rs.GetFieldValue(1), rs.GetFieldValue(2)};
}

// Keeps the net quantity each of the bills moved, by day and place. It works from the item's
// movements, so the bills' lines must still be there when it runs.
bool ZQKeepStockCleared(CQDataSource& ds, const QString& item, const QStringList& bills, const QString& openDate)
{
    const SchemaPass pass(ds);
    if (bills.isEmpty() || !tableExists(ds, QStringLiteral("ZQStkCleared")))
        return true;
    const QSet<QString> going(bills.cbegin(), bills.cend());
    std::vector<std::pair<QString, std::vector<ZQStockMovement>>> got;
    if (!ZQReadStockMovementsOf(ds, {ZQStockPick(item)}, got))
        return false;
    // By bill, day and place, in that order.
    std::map<std::tuple<QString, QString, QString, QString>, double> moved;
    const std::vector<ZQStockSource>& sources = ZQStockSources();
    // The source table is checked as well as the number, so that a document of another kind with
    // the same number is not taken in. Goods out count below zero: 5 sold and 2 returned on one
    // bill, day and place give -3.
    for (const auto& [code, moves] : got)
        for (const ZQStockMovement& m : moves)
            if (ZQStockKindMoves(m.kind) && going.contains(m.docNo)
                && QLatin1String(sources[size_t(m.source)].table) == QLatin1String("ZQArInvoiceSub"))
                moved[{m.docNo, m.docDate, m.wh, m.shelf}] += ZQStockKindIsIn(m.kind) ? m.qty : -m.qty;
    // A repeated call replaces its rows instead of doubling them. All rows of the item for this
    // opening go, whatever their bill, so one call has to name every bill of that opening.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQStkCleared WHERE ItemCode = ? AND OpenDate = ?"), {item, openDate}) < 0)
        return false;
    // A net of nought is written too, so the bill can still be found by ZQStockClearedAt.
    for (const auto& [key, qty] : moved)
        if (ds.Execute(QStringLiteral("INSERT INTO ZQStkCleared (ItemCode, DocNo, DocDate, WHCode, ShelfCode, Qty, OpenDate) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {item, std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key), qty, openDate})
            != 1)
            return false;
    return true;
}

QString ZQStockClearedAt(CQDataSource& ds, const QString& bill, const QString& item)
{
    const SchemaPass pass(ds);
    // Rows without a known bill are stored with an empty DocNo, so a blank number must stop here
    // or it would match them.
    if (bill.trimmed().isEmpty() || !tableExists(ds, QStringLiteral("ZQStkCleared")))
        return QString();
    CQRowset rs(ds);
    // An empty item matches every item of the bill, which is why the item is bound twice.
    if (!rs.Open(QStringLiteral("SELECT MAX(OpenDate) FROM ZQStkCleared WHERE DocNo = ? AND (? = '' OR ItemCode = ?)"),
                 {bill.trimmed(), item.trimmed(), item.trimmed()})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

// Works out what cleared bills moved for openings whose bills were not recorded, and writes it
// under an empty DocNo.
bool ZQDeriveStockCleared(CQDataSource& ds)
{
    const SchemaPass pass(ds);
    if (!tableExists(ds, QStringLiteral("ZQStkOpeningUntraced")) || !tableExists(ds, QStringLiteral("ZQStkCleared")))
        return true;
    std::vector<std::pair<QString, QString>> untraced; // item, opening day
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT DISTINCT ItemCode, OpenDate FROM ZQStkOpeningUntraced ORDER BY ItemCode")))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            untraced.emplace_back(rs.GetFieldValue(1), rs.GetFieldValue(2).trimmed());
    }
    if (untraced.empty())
        return true;
    // The list is read in full before the unit starts. Each entry is deleted along with writing
    // its rows, so a later run does not derive it again.
    return ZQRunStockUnit(ds, [&] {
        for (const auto& [item, openDate] : untraced) {
            // The opening, by place, against what the lines left and the
            // bills kept account for at the end of the closed year's last
            // day: the rest is what the cleared bills moved.
            const QDate opened = QDate::fromString(ZQStockDate(openDate), QStringLiteral("yyyy/MM/dd"));
            std::map<Key, double> gap;
            // A day that cannot be read as a date leaves gap empty: nothing is derived, but the
            // entry below is still removed.
            if (opened.isValid()) {
                CQRowset rs(ds);
                if (!rs.Open(QStringLiteral("SELECT WHCode, ShelfCode, COALESCE(Qty, 0) FROM ZQStkOpening WHERE ItemCode = ? AND OpenDate = ? "
                                            "AND IsPlace = 1"),
                             {item, openDate}))
                    return false;
                for (; !rs.IsEOF(); rs.FetchRow())
                    gap[{rs.GetFieldValue(1), rs.GetFieldValue(2)}] += rs.GetFieldValueDouble(3);
            }
            const QString lastDay = opened.isValid() ? opened.addDays(-1).toString(QStringLiteral("yyyy/MM/dd")) : QString();
            if (!gap.empty()) {
                std::vector<ZQStockBalance> left;
                if (!ZQStockAtDate(ds, item, lastDay, left))
                    return false;
                // An opening of 10 with 4 left gives 6. A place the opening does not name starts
                // from 0, so 4 left there gives -4.
                for (const ZQStockBalance& b : left)
                    gap[{b.wh, b.shelf}] -= b.qty;
            }
            // Rows are written only for a real difference. They are dated the day before the
            // opening, 2023/12/31 for one at 2024/01/01.
            for (const auto& [place, qty] : gap)
                if (std::fabs(qty) >= 1e-9
                    && ds.Execute(QStringLiteral("INSERT INTO ZQStkCleared (ItemCode, DocNo, DocDate, WHCode, ShelfCode, Qty, OpenDate) "
                                                 "VALUES (?, '', ?, ?, ?, ?, ?)"),
                                  {item, lastDay, place.wh, place.shelf, qty, openDate})
                        != 1)
                    return false;
            if (ds.Execute(QStringLiteral("DELETE FROM ZQStkOpeningUntraced WHERE ItemCode = ? AND OpenDate = ?"), {item, openDate}) < 0)
                return false;
        }
        return true;
    });
}

// Adds up the quantities without a known bill dated after the day. With 6 at 2022/12/31 and -4 at
// 2023/12/31, asking from 2022/06/30 gives 2, and from 2022/12/31 gives -4.
ZQStockUntraced ZQStockClearedUntraced(CQDataSource& ds, const QString& item, const QString& date)
{
    ZQStockUntraced out;
    const SchemaPass pass(ds);
    const QString day = ZQStockDate(date);
    if (day.isEmpty() || !tableExists(ds, QStringLiteral("ZQStkCleared")))
        return out;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DocDate, SUM(COALESCE(Qty, 0)) FROM ZQStkCleared WHERE ItemCode = ? AND COALESCE(DocNo, '') = '' "
                                "AND DocDate > ? GROUP BY DocDate ORDER BY DocDate"),
                 {item, day}))
        return out;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        out.qty += rs.GetFieldValueDouble(2);
        // The rows come in order of date, so the last one read leaves the latest day.
        out.lastDay = rs.GetFieldValue(1).trimmed();
    }
    return out;
}
