// What source lines have left for the documents that take from them, against
// the recount by the rule of the module that keeps each figure: the sale
// lines' quantity left to give back, the purchase and goods receipt lines'
// left to send back, the debt set-up lines' left to receive and the dispatch
// orders' left to invoice (the orders' own remainders are orderRemains' in
// ZQBooksCheck.cpp).
#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQRemainQty.h"
#include "ZQSalesNotePosting.h"
#include "ZQSupplierNotePosting.h"

#include <algorithm>

namespace ZQBooksCheckDetail {

namespace {

// Each line of the rule's current, not cancelled source documents: what it
// keeps left against its quantity less what the rule's taking lines took of
// it, both in the item's stock unit. A rule whose takings keep their own
// units counts through the item's packing, as its recount does; the others
// count in the line's unit and come to the stock unit by the packing rates
// the line was stored with (the item's packing where it keeps none). A line never recounted (its figure empty) has its
// whole quantity left. Takings beyond the quantity leave nothing where the
// rule says so (clamp), else less than nothing.
void leftByRule(CQDataSource& db, const ZQRemainRule& r, const char* what, int qtyDigits, QStringList& broken)
{
    const QString lines = QLatin1String(r.lines);
    if (!hasTable(db, lines) || !hasTable(db, QLatin1String(r.header)))
        return;
    const bool ownUnits = std::any_of(r.taking.begin(), r.taking.end(), [](const ZQRemainTaking& t) { return t.ownUnit; });
    const bool storedRates = hasColumns(db, lines, {QStringLiteral("PackingRate1"), QStringLiteral("PackingRate2")});
    const QString unit =
        ownUnits || !storedRates ? baseRate(QStringLiteral("s"))
                 : QStringLiteral("(COALESCE(NULLIF(s.PackingRate1, 0), 1) / COALESCE(NULLIF(s.PackingRate2, 0), 1))");
    QString taken;
    for (const ZQRemainTaking& t : r.taking) {
        const QString table = QLatin1String(t.table);
        // The taking table is read unaliased: the rule's quantity and condition name it so.
        if (!hasTable(db, table) || table == lines)
            return;
        const QString qty = t.ownUnit ? QStringLiteral("%1 * %2").arg(QLatin1String(t.qty), baseRate(table))
                                      : QStringLiteral("(%1) * %2").arg(QLatin1String(t.qty), unit);
        taken += QStringLiteral(" - (SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %2.%3 = s.DocNo AND %2.%4 = s.LineNumber%5 AND (%6))")
                     .arg(qty, table, QLatin1String(t.reference), QLatin1String(t.lineRef),
                          t.sameItem ? QStringLiteral(" AND %1.ItemCode = s.ItemCode").arg(table) : QString(),
                          QLatin1String(t.condition));
    }
    QString ordered = QLatin1String(r.ordered);
    if (!ordered.contains(QLatin1Char(' ')))
        ordered = QStringLiteral("s.") + ordered;
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT s.DocNo, s.LineNumber, s.ItemCode, COALESCE(s.%1, %2), (%2 * %3%4) / %3, %3 FROM %5 s"
                              " WHERE %6 AND COALESCE(s.IsCancel, 0) = 0 AND NOT EXISTS (SELECT 1 FROM %7 h WHERE h.DocNo = s.DocNo"
                              " AND COALESCE(h.IsCancel, 0) <> 0) ORDER BY s.DocNo, s.LineNumber")
                   .arg(QLatin1String(r.remain), ordered, unit, taken, lines, QLatin1String(r.lineCondition), QLatin1String(r.header)),
               QLatin1String(what), rows)) {
        cannot(db, QLatin1String(what), broken);
        return;
    }
    // The figure is kept in the line's own unit at the quantity decimals (of
    // 3 boxes of 12, 5 pieces given back leave 2.58 boxes), so it is
    // compared there and told in the stock unit.
    for (const QStringList& row : std::as_const(rows)) {
        const double kept = ZQRound(row.at(3).toDouble(), qtyDigits), rate = row.at(5).toDouble();
        double left = ZQRound(row.at(4).toDouble(), qtyDigits);
        if (r.clamp && left < 0)
            left = 0;
        const auto inStock = [&](double q) { return QString::number(q * rate, 'f', qtyDigits); };
        if (!ZQMoneyEqual(kept, left, qtyDigits))
            broken << QStringLiteral("%1 %2 line %3 (%4): %5 left in the stock unit, its documents leave %6")
                          .arg(QLatin1String(what), row.at(0).trimmed(), row.at(1), row.at(2).trimmed(), inStock(kept), inStock(left));
        else if (left < 0)
            broken << QStringLiteral("%1 %2 line %3 (%4): %5 in the stock unit given back beyond what it holds")
                          .arg(QLatin1String(what), row.at(0).trimmed(), row.at(1), row.at(2).trimmed(), inStock(-left));
    }
}

} // namespace

void leftOnSourceLines(CQDataSource& db, QStringList& broken)
{
    // The quantity decimals the recounts round to.
    int digits = 2;
    QList<QStringList> point;
    if (hasColumns(db, QStringLiteral("ZQConfigurations"), {QStringLiteral("QtyPoint")})
        && query(db, QStringLiteral("SELECT QtyPoint FROM ZQConfigurations WHERE QtyPoint IS NOT NULL"), QString(), point)
        && !point.isEmpty())
        digits = point.first().value(0).toInt();
    leftByRule(db, ZQInvoiceReturnRule(), "sale to give back", digits, broken);
    leftByRule(db, ZQPurchaseReturnRule(), "purchase to send back", digits, broken);
    leftByRule(db, ZQRemainRuleOf(ZQOrderRemainKind::DebtSetupToReceive), "debt set-up to receive", digits, broken);
    leftByRule(db, ZQRemainRuleOf(ZQOrderRemainKind::DeliveryOrder), "dispatch order to invoice", digits, broken);
}

} // namespace ZQBooksCheckDetail
