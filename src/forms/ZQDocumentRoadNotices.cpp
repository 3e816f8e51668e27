// What the document road tells the clerk of a save it keeps: a petty-cash fund
// paid below nothing, a warehouse a changed document left below nothing; and
// what the items hold by warehouse, which those notices compare.

#include "ZQDocumentRoadNotices.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"

namespace ZQRoadNotices {

// The funds the document's petty-cash lines paid from that hold less than
// nothing now, with their balances: the payment is the clerk's to make (the
// fund is filled again afterwards), so it is kept and the clerk told.
QString PettyCashBelowZero(CQDataSource& ds, int saveFrom, const QString& docNo)
{
    const int digits = ZQApp().AmountPoint;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT p.Code, p.Balance FROM ZQPettyCash p WHERE p.Code IN (SELECT m.RefNo FROM ZQPayMoney m"
                                " WHERE m.SaveFrom = ? AND m.DocNo = ? AND m.PaymentType = 4) ORDER BY p.Code"),
                 {saveFrom, docNo}))
        return {};
    QStringList funds;
    for (; !rs.IsEOF(); rs.FetchRow())
        if (const double balance = ZQRound(rs.GetFieldValueDouble(2), digits); balance < 0)
            funds << ZQRes(QStringLiteral("PETTYCASH_BELOW_ZERO")).arg(rs.GetFieldValue(1).trimmed(), MoneyType(balance, digits));
    return funds.join(QStringLiteral("  "));
}

// What the items hold in each warehouse now, by item and warehouse
// (PlaceKey), rounded to the quantity decimals; false where it cannot be read.
QString PlaceKey(const QString& item, const QString& warehouse) { return item + QChar(0x1f) + warehouse; }

bool OnHandByPlace(CQDataSource& ds, const QStringList& items, QList<std::pair<QString, double>>& places)
{
    places.clear();
    if (items.isEmpty())
        return true;
    const int digits = ZQApp().QtyPoint;
    QVariantList params;
    for (const QString& item : items)
        params << item;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT ItemCode, WHCode, SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode IN (%1)"
                                " GROUP BY ItemCode, WHCode ORDER BY ItemCode, WHCode")
                     .arg(QStringList(int(items.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                 params))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        places.append({PlaceKey(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed()),
                       ZQRound(rs.GetFieldValueDouble(3), digits)});
    return true;
}

// What the clerk is told of a changed or deleted stock document that leaves
// one of its items below nothing in a warehouse: the change is kept (a
// document checks only the places it takes goods from, and only when the
// company asks), but the documents after it took out more there than the
// change now leaves. Only the places this change put below nothing, or left
// further below than they stood before it (before), are named: a warehouse
// already short that the change did not lower is not the change's to tell.
QString StockBelowZero(CQDataSource& ds, const QStringList& items, const QHash<QString, double>& before)
{
    QList<std::pair<QString, double>> now;
    if (!OnHandByPlace(ds, items, now))
        return {};
    const int digits = ZQApp().QtyPoint;
    QStringList places;
    for (const auto& [place, qty] : std::as_const(now))
        if (qty < 0 && qty < before.value(place, 0.0))
            places << ZQRes(QStringLiteral("STOCK_EDIT_BELOW_ZERO"))
                          .arg(place.section(QChar(0x1f), 0, 0), place.section(QChar(0x1f), 1), MoneyType(qty, digits));
    return places.join(QStringLiteral("  "));
}

bool MovedByPlace(CQDataSource& ds, const QStringList& items, const QString& from, const QString& header,
                  const QString& docNo, QHash<QString, double>& moved, QHash<QString, double>* onHand)
{
    moved.clear();
    if (onHand)
        onHand->clear();
    if (items.isEmpty())
        return true;
    std::vector<ZQStockPick> picks;
    for (const QString& item : items)
        if (!item.isEmpty() && item != QLatin1String("."))
            picks.emplace_back(item, from);
    if (picks.empty())
        return true;
    std::vector<std::pair<QString, std::vector<ZQStockMovement>>> read;
    if (!ZQReadStockMovementsOf(ds, picks, read))
        return false;
    const std::vector<ZQStockSource>& sources = ZQStockSources();
    for (const auto& [item, moves] : read)
        for (const ZQStockMovement& m : moves) {
            if (!ZQStockKindMoves(m.kind))
                continue;
            const QString place = PlaceKey(item, m.wh.trimmed());
            const double qty = ZQStockKindIsIn(m.kind) ? m.qty : -m.qty;
            if (onHand)
                (*onHand)[place] += qty;
            if (!docNo.isEmpty() && m.docNo == docNo && m.source >= 0 && m.source < int(sources.size())
                && header.compare(QLatin1String(sources[m.source].header), Qt::CaseInsensitive) == 0)
                moved[place] += qty;
        }
    return true;
}

QString StockBelowZeroMoved(const QHash<QString, double>& onHand, const QHash<QString, double>& movedNow,
                            const QHash<QString, double>& movedBefore)
{
    const int digits = ZQApp().QtyPoint;
    QStringList keys = onHand.keys();
    keys.sort();
    QStringList places;
    for (const QString& place : std::as_const(keys)) {
        const double qty = ZQRound(onHand.value(place), digits);
        const double change = ZQRound(movedNow.value(place) - movedBefore.value(place), digits);
        if (qty < 0 && change < 0)
            places << ZQRes(QStringLiteral("STOCK_EDIT_BELOW_ZERO"))
                          .arg(place.section(QChar(0x1f), 0, 0), place.section(QChar(0x1f), 1), MoneyType(qty, digits));
    }
    return places.join(QStringLiteral("  "));
}

} // namespace ZQRoadNotices
