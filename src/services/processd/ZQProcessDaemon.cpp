/*
 * Runs one pass of background work over database queues: it stamps the time, answers stock balance
 * requests, re-costs queued items, hands queued documents to a callback and then runs the ledger
 * queue. RunProcessCycle calls the steps in that order and collects their counts. The callbacks in
 * ZQProcessOptions decide how much is done here: without movementsAfter or recalcItem, the
 * requests or the costing go to the stock engine's own functions. Queue entries handled here are
 * each worked in a unit of their own, so one that fails does not undo the others.
 */
#include "ZQProcessDaemon.h"

#include "ZQDataAccess.h"
#include "ZQProcessLedger.h"
#include "ZQStockEngine.h"

#include <algorithm>

#include <QStringList>
#include <vector>

namespace {

// Serves both to write the stamp and to read it back. It holds whole seconds only, which
// StampLastProcess has to allow for.
const char* kStampFormat = "yyyy/MM/dd HH:mm:ss";
const char* kItemListPrefix = "$ZQItem.Code";

QStringList requestItems(const QString& list)
{
    // Takes an item list with or without the prefix: "$ZQItem.CodeA01!!!B02!!!A01" gives A01 and
    // B02. Blank parts and repeats are dropped, and the order of first appearance is kept.
    QString body = list;
    if (body.startsWith(QLatin1String(kItemListPrefix), Qt::CaseInsensitive))
        body = body.mid(int(qstrlen(kItemListPrefix)));
    QStringList items;
    for (const QString& part : body.split(QStringLiteral("!!!"), Qt::SkipEmptyParts)) {
        const QString code = part.trimmed();
        if (!code.isEmpty() && !items.contains(code))
            items << code;
    }
    return items;
}

struct Balance {
    QString wh, shelf, unit;
    double qty;
};

} // namespace

// Keeps the stamp moving forward by at least a second per call, even when the clock does not. If
// the last stamp ends in 10:00:05 and it is now 10:00:05.700, the new one is 10:00:06; a clock set
// back also gives the last stamp plus one second. A last stamp that is missing or cannot be parsed
// leaves the current time as it is.
bool StampLastProcess(CQDataSource& ds, const QDateTime& now)
{
    QDateTime at = now.isValid() ? now : QDateTime::currentDateTime();
    // Without this cut, 10:00:05.700 would pass as later than 10:00:05 and then be written as the
    // same second again.
    at = at.addMSecs(-at.time().msec());
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT MAX(LastProcess) AS LastProcess FROM ZQConfigurations"), QVariantList{}) && !rs.IsEOF()) {
        const QDateTime last = QDateTime::fromString(rs.GetFieldValue(QStringLiteral("LastProcess")), QLatin1String(kStampFormat));
        if (last.isValid() && at <= last)
            at = last.addSecs(1);
    }
    rs.Close();
    return ds.Execute(QStringLiteral("UPDATE ZQConfigurations SET LastProcess = ?"),
                      QVariantList{at.toString(QLatin1String(kStampFormat))})
        > 0;
}

int AnswerStockRequests(CQDataSource& ds, const ZQProcessOptions& o)
{
    // The loop below is needed only when balances must be taken back to a request's date through
    // movementsAfter.
    if (!o.movementsAfter)
        return ZQAnswerStockRequests(ds);
    struct Request {
        qint64 row;
        QString session, items, date;
    };
    // The list is read to its end and the rowset closed before any request is worked, since the
    // loop updates the table it came from.
    std::vector<Request> waiting;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT RowOrder,SessionId,ItemCode,FinalDate FROM FunctionStock "
                                    "WHERE COALESCE(IsFinish, 0) = 0 AND FunctionId = 101 ORDER BY RowOrder"),
                     QVariantList{}))
            return 0;
        for (; !rs.IsEOF(); rs.FetchRow())
            waiting.push_back({rs.GetFieldValueInt64(QStringLiteral("RowOrder")), rs.GetFieldValue(QStringLiteral("SessionId")),
                               rs.GetFieldValue(QStringLiteral("ItemCode")), rs.GetFieldValue(QStringLiteral("FinalDate"))});
    }
    int answered = 0;
    for (const Request& r : waiting) {
        // One unit per request, so its result rows and its finished flag are committed together.
        CQUnitOfWork unit(ds);
        for (const QString& item : requestItems(r.items)) {
            // Earlier results for the same session and item go first, so answering a request again
            // does not double its rows. An item without balances ends up with no rows at all.
            ds.Execute(QStringLiteral("DELETE FROM FunctionStockResult WHERE SessionId = ? AND ItemCode = ?"),
                       QVariantList{r.session, item});
            QString defUnit;
            {
                CQRowset rs(ds);
                if (rs.Open(QStringLiteral("SELECT DefStkUnitCode FROM ZQItem WHERE Code = ?"), QVariantList{item}) && !rs.IsEOF())
                    defUnit = rs.GetFieldValue(QStringLiteral("DefStkUnitCode"));
            }
            std::vector<Balance> balances;
            {
                CQRowset rs(ds);
                // Both queries return the same columns, so the loop below serves either table.
                const QString sql = o.isItemRemainQty == 1
                    ? QStringLiteral("SELECT WHCode, ShelfCode, UnitCode, SUM(Qty) AS SumQty FROM ZQSTKLocation WHERE ItemCode = ? "
                                     "GROUP BY WHCode, ShelfCode, UnitCode ORDER BY WHCode, ShelfCode, UnitCode")
                    : QStringLiteral("SELECT WHCode, ShelfCode, UnitCode, SUM(Qty) AS SumQty FROM ZQStkWarehouse WHERE ItemCode = ? "
                                     "GROUP BY WHCode, ShelfCode, UnitCode ORDER BY WHCode, ShelfCode, UnitCode");
                if (rs.Open(sql, QVariantList{item}))
                    for (; !rs.IsEOF(); rs.FetchRow()) {
                        QString u = rs.GetFieldValue(QStringLiteral("UnitCode"));
                        balances.push_back({rs.GetFieldValue(QStringLiteral("WHCode")), rs.GetFieldValue(QStringLiteral("ShelfCode")),
                                            u.isEmpty() ? defUnit : u, rs.GetFieldValueDouble(QStringLiteral("SumQty"))});
                    }
            }
            for (const Balance& b : balances) {
                double qty = b.qty;
                // Works back from the present balance to the one at the request's date: with 100
                // in stock and 30 returned by movementsAfter, 70 is stored; with -30, 130.
                if (o.movementsAfter)
                    qty -= o.movementsAfter(ds, item, b.wh, b.shelf, b.unit, r.date);
                ds.Execute(QStringLiteral("INSERT INTO FunctionStockResult (SessionId,ItemCode,WHCode,Location,UnitCode,StockQty) "
                                          "VALUES (?,?,?,?,?,?)"),
                           QVariantList{r.session, item, b.wh, b.shelf, b.unit, qty});
            }
        }
        ds.Execute(QStringLiteral("UPDATE FunctionStock SET IsFinish = 1 WHERE RowOrder = ?"), QVariantList{r.row});
        if (unit.Commit())
            ++answered;
    }
    return answered;
}

int ConsumeStockQueue(CQDataSource& ds, const ZQProcessOptions& o)
{
    if (!o.recalcItem)
        return std::max(0, ZQConsumeStockQueue(ds, {}, [&o](int, int) { return !(o.stopRequested && o.stopRequested()); }));
    QStringList items;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT DISTINCT ItemCode FROM ProcessStock ORDER BY ItemCode"), QVariantList{}))
            return 0;
        for (; !rs.IsEOF(); rs.FetchRow())
            items << rs.GetFieldValue(1);
    }
    int done = 0;
    for (const QString& item : std::as_const(items)) {
        if (o.stopRequested && o.stopRequested())
            break;
        // Tells an item that was really costed from one whose rows were already gone; both let the
        // unit succeed, but only the first is counted.
        bool costed = false;
        const bool ok = ZQRunStockUnit(ds, [&] {
            // The item's rows as they stand under its lock, read in the unit
            // that costs it: exactly these go, rows queued meanwhile stay for
            // the next cycle.
            costed = false;
            QVariantList rows;
            QString from;
            if (!ZQLockStockItems(ds, {item}))
                return false;
            {
                CQRowset rs(ds);
                if (!rs.Open(QStringLiteral("SELECT RowOrder, DocDate FROM ProcessStock WHERE ItemCode = ? ORDER BY RowOrder"),
                             QVariantList{item}))
                    return false;
                for (; !rs.IsEOF(); rs.FetchRow()) {
                    rows << rs.GetFieldValueInt64(QStringLiteral("RowOrder"));
                    const QString day = rs.GetFieldValue(2);
                    // Finds the earliest queued day, comparing the days as text. Rows without a
                    // DocDate are passed over, and from stays empty when no row has one.
                    if (!rs.IsNull(QStringLiteral("DocDate")) && (from.isEmpty() || day < from))
                        from = day;
                }
            }
            if (rows.isEmpty())
                return true; // another costing took it meanwhile
            // A failed costing ends the unit before the delete, so the item's rows are still
            // queued for a later cycle.
            if (!o.recalcItem(ds, item, from))
                return false;
            costed = true;
            // One placeholder per row read, so three rows give IN (?,?,?). The list cannot be
            // empty because of the check above.
            return ds.Execute(QStringLiteral("DELETE FROM ProcessStock WHERE RowOrder IN (%1)")
                                  .arg(QStringList(int(rows.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                              rows)
                >= 0;
        });
        if (ok && costed)
            ++done;
    }
    return done;
}

int ConsumeDocQueues(CQDataSource& ds, const ZQProcessOptions& o)
{
    struct Doc {
        qint64 row;
        QString docNo;
        int type;
    };
    int handled = 0;
    // Works one queue. The select must give row, number and type in that order, as they are read
    // by position, and finish must take the row as its only parameter.
    auto take = [&](const QString& select, const QString& finish) {
        std::vector<Doc> docs;
        {
            CQRowset rs(ds);
            if (!rs.Open(select, QVariantList{}))
                return;
            for (; !rs.IsEOF(); rs.FetchRow())
                docs.push_back({rs.GetFieldValueEx(1).toLongLong(), rs.GetFieldValue(2), rs.GetFieldValueInt(3)});
        }
        for (const Doc& d : docs) {
            if (o.stopRequested && o.stopRequested())
                return;
            CQUnitOfWork unit(ds);
            // A document the callback refuses is rolled back and stays in its queue for the next
            // cycle, while the loop moves on. With no callback set, documents are simply marked as
            // done.
            if (o.onDocument && !o.onDocument(ds, d.docNo, d.type)) {
                unit.Rollback();
                continue;
            }
            ds.Execute(finish, QVariantList{d.row});
            if (unit.Commit())
                ++handled;
        }
    };
    // Entries in doctrans are kept and flagged, while those in processdoc are deleted, hence the
    // different finish statements.
    take(QStringLiteral("SELECT RowOrder, docno, doctype FROM doctrans WHERE COALESCE(isprocess, 0) = 0 ORDER BY RowOrder"),
         QStringLiteral("UPDATE doctrans SET isprocess = 1 WHERE RowOrder = ?"));
    take(QStringLiteral("SELECT RowOrder, DocNo, DocType FROM processdoc ORDER BY RowOrder"),
         QStringLiteral("DELETE FROM processdoc WHERE RowOrder = ?"));
    return handled;
}

ZQProcessCycle RunProcessCycle(CQDataSource& ds, const ZQProcessOptions& options)
{
    ZQProcessCycle c;
    // Error tracing is off for the whole cycle and comes back on at the end, so a step added in
    // between must not return early. A step that fails does not stop the later ones; it shows only
    // in its own flag or count.
    TRACEERR_OFF;
    c.stamped = StampLastProcess(ds);
    c.requests = AnswerStockRequests(ds, options);
    c.items = ConsumeStockQueue(ds, options);
    c.documents = ConsumeDocQueues(ds, options);
    ProcessLedgerQueue(ds);
    TRACEERR_ON;
    return c;
}
