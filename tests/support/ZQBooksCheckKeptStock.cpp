// The states the stock engine keeps of an averaged item at the start of a
// day (ZQStkCheckpoint), from which it answers the stock at a date and costs
// a document: each holds, by warehouse and shelf, the quantity the item's
// movements before that day give.

#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <cmath>

namespace ZQBooksCheckDetail {

void keptStockStates(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQStkCheckpoint"), {QStringLiteral("CheckDate"), QStringLiteral("IsPlace"), QStringLiteral("Qty")}))
        return;
    QList<QStringList> rows, queued, openings;
    if (!query(db,
               QStringLiteral("SELECT ItemCode, CheckDate, COALESCE(IsPlace, 0), COALESCE(WHCode, ''), COALESCE(ShelfCode, ''), Qty"
                              " FROM ZQStkCheckpoint ORDER BY ItemCode, CheckDate"),
               QString(), rows)
        || (hasTable(db, QStringLiteral("ProcessStock"))
            && !query(db, QStringLiteral("SELECT DISTINCT ItemCode FROM ProcessStock"), QString(), queued))
        || (hasTable(db, QStringLiteral("ZQStkOpening"))
            && !query(db, QStringLiteral("SELECT ItemCode, MAX(OpenDate) FROM ZQStkOpening GROUP BY ItemCode"), QString(), openings))) {
        cannot(db, QStringLiteral("the kept stock states"), broken);
        return;
    }
    // An item still queued is kept again from its queued day on; a state at
    // or before an item's opening counts a closed year, and serves nothing.
    QSet<QString> waiting;
    for (const QStringList& r : std::as_const(queued))
        waiting.insert(r.at(0));
    QMap<QString, QString> openedOn;
    for (const QStringList& r : std::as_const(openings))
        openedOn.insert(r.at(0), r.at(1));
    const int qtyDigits = qMax(digits, 4);
    auto text = [qtyDigits](const QMap<QString, double>& places) {
        QStringList out;
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            if (ZQRound(*it, qtyDigits) != 0)
                out << it.key() + QLatin1Char('=') + QString::number(ZQRound(*it, qtyDigits), 'f', qtyDigits);
        return out.join(QStringLiteral("; "));
    };
    for (qsizetype i = 0; i < rows.size();) {
        const QString item = rows.at(i).at(0), day = rows.at(i).at(1);
        QMap<QString, double> kept;
        for (; i < rows.size() && rows.at(i).at(0) == item && rows.at(i).at(1) == day; ++i)
            if (rows.at(i).at(2).toInt() == 1)
                kept[rows.at(i).at(3) + QLatin1Char('|') + rows.at(i).at(4)] += rows.at(i).at(5).toDouble();
        const QDate start = QDate::fromString(day, QStringLiteral("yyyy/MM/dd"));
        if (waiting.contains(item) || (openedOn.contains(item) && day <= openedOn.value(item)))
            continue;
        if (!start.isValid()) {
            broken << QStringLiteral("item %1 keeps a stock state of no day: '%2'").arg(item, day);
            continue;
        }
        std::vector<ZQStockBalance> at;
        if (!ZQStockAtDateOfMovements(db, item, start.addDays(-1).toString(QStringLiteral("yyyy/MM/dd")), at)) {
            cannot(db, QStringLiteral("the movements of item ") + item, broken);
            continue;
        }
        QMap<QString, double> moved;
        for (const ZQStockBalance& b : at)
            moved[b.wh + QLatin1Char('|') + b.shelf] += b.qty;
        if (text(kept) != text(moved))
            broken << QStringLiteral("item %1: the stock kept at the start of %2 is %3, its movements before that day give %4")
                          .arg(item, day, text(kept), text(moved));
    }
}

} // namespace ZQBooksCheckDetail
