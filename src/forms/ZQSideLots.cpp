/*
 * Keeps the lots behind a document's lines: the lot rows goods come in with (ZQLotMaster) and the
 * lots goods leave from (ZQLotOut). The Add methods turn form lines into records of LotList, some
 * carrying a marker instead of a lot number. SaveLotLines then lets chooseLots replace the
 * markers, drops stored rows the list no longer keeps, writes the records and recounts the touched
 * lots. UndoLotLines removes a stored version but remembers it in the m_undone members, so a
 * following save of the same document picks its old lots first. In a transfer (kind 10) the list
 * alternates entering and leaving records, and that order must hold throughout.
 */
#include "ZQSideLots.h"

#include "CZQDumpProcJob.h"
#include "ZQDataAccess.h"
#include "ZQLotLookup.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

// The kinds whose rows go to ZQLotMaster. The transfer, kind 10, is not among the numbers here or
// in IsLotOutKind because it writes to both tables, so callers that handle it test for 10
// themselves.
bool ZQSideLots::IsLotInKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 9 || kind == kAdjustIn;
}

// The kinds whose rows go to ZQLotOut only. A new kind has to be added to one of these two lists:
// removeUnlisted deletes from neither table for a kind that is in neither list and is not 10.
bool ZQSideLots::IsLotOutKind(int kind)
{
    return kind == 4 || kind == 6 || kind == 7 || kind == 8 || kind == kAdjustOut;
}

// Converts a quantity typed in a line's unit to the item's stock unit, the unit lots are counted
// in. Only items with UnitType 1 are converted. With a rate of 12 for the line's unit and 6 for
// the stock unit, 3 becomes 3 * 12 / 6 = 6. An item that is not found keeps unitType 0, so its
// quantity comes back as it was given.
double ZQSideLots::stockQuantity(const QString& itemCode, const QString& unitCode, double quantity) const
{
    CQRowset rs(m_ctx->ds);
    QString stockUnit;
    int unitType = 0;
    if (rs.Open(QStringLiteral("SELECT DefStkUnitCode, UnitType FROM ZQItem WHERE Code = ?"), QVariantList{itemCode})
        && !rs.IsEOF()) {
        stockUnit = rs.GetFieldValue(1);
        unitType = ZQSide::Int(rs.GetFieldValue(2));
    }
    if (unitType != 1 || !m_ctx->GetStkPackingRate)
        return quantity;
    const double stockRate = m_ctx->GetStkPackingRate(itemCode, stockUnit);
    // The stock rate is the divisor below, so without a positive one the quantity is left
    // unconverted.
    if (stockRate <= 0.0)
        return quantity;
    return ZQRound(quantity * m_ctx->GetStkPackingRate(itemCode, unitCode) / stockRate, m_ctx->QtyDecimals);
}

// Reads what a sale line sold, in stock units, and what it cost in total. Callers test both sold
// and cost for being above zero before they divide, which is how a blank invoice number or a line
// not found falls through to their other valuation.
ZQSideLots::SaleLine ZQSideLots::saleLine(const QString& itemCode, const QString& invoiceNo, int invoiceLine) const
{
    SaleLine line;
    if (invoiceNo.trimmed().isEmpty())
        return line;
    CQRowset rs(m_ctx->ds);
    if (rs.Open(QStringLiteral("SELECT Qty, PackingRate1, PackingRate2, SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ? "
                               "AND LineNumber = ? AND ItemCode = ? AND COALESCE(TransState, 0) = 0"),
                QVariantList{invoiceNo.trimmed(), invoiceLine, itemCode})
        && !rs.IsEOF()) {
        const double r1 = rs.GetFieldValueDouble(2), r2 = rs.GetFieldValueDouble(3);
        // A packing rate that is zero or negative counts as 1, which also keeps the division
        // defined. Qty 2 with rates 12 and 1 gives 24 sold; with both rates 0 it gives 2.
        line.sold = rs.GetFieldValueDouble(1) * (r1 > 0 ? r1 : 1.0) / (r2 > 0 ? r2 : 1.0);
        line.cost = rs.GetFieldValueDouble(4);
    }
    return line;
}

// Returns -1 when the item cannot be read, so that a real cost of zero stays distinct from no
// cost. ReturnValue passes the -1 on, while AddReturnLotLines turns it into 0.
double ZQSideLots::latestCost(const QString& itemCode) const
{
    CQRowset rs(m_ctx->ds);
    if (rs.Open(QStringLiteral("SELECT AverageCost FROM ZQItem WHERE Code = ?"), QVariantList{itemCode}) && !rs.IsEOF())
        return rs.GetFieldValueDouble(1);
    return -1.0;
}

// Values returned goods at the share of the sale line's cost they stand for: a line of 10 that
// cost 100 gives 30 for 3 returned. Without a usable sale line it falls back to the item's average
// cost times the quantity. A result of -1 means no value could be found, either because the
// quantity is not positive or because the item has no readable cost.
double ZQSideLots::ReturnValue(const QString& itemCode, const QString& invoiceNo, int invoiceLine, const QString& unitCode,
                               double quantity) const
{
    const double qty = stockQuantity(itemCode, unitCode, quantity);
    if (qty <= 0.0)
        return -1.0;
    // With IsReturnType set to 1 the sale line is not looked at. AddReturnLotLines reads the same
    // option, so a change to its meaning has to be made in both places.
    if (ZQSide::ConfigOption(m_ctx->db(), "IsReturnType", 0) != 1)
        if (const SaleLine sale = saleLine(itemCode, invoiceNo, invoiceLine); sale.sold > 0 && sale.cost > 0)
            return ZQRound(sale.cost * qty / sale.sold, m_ctx->AmountDecimals);
    const double latest = latestCost(itemCode);
    return latest < 0 ? -1.0 : ZQRound(qty * latest, m_ctx->AmountDecimals);
}

// The marker a record carries until chooseLots gives it a real lot. A tab cannot clash with a lot
// named on a line, because the line's lot text is split at tabs and no part of it can contain one.
const QString& ZQSideLots::ChosenLot()
{
    static const QString chosen = QStringLiteral("\t");
    return chosen;
}

// Tells whether the program may pick lots for an item. It needs the lot option on, LotStatus at 0,
// and an item with CostType 1 and a StockType other than 1. An empty code, the code "." or an
// unknown item gives false, and the Add methods then add no record for a line that names no lot.
bool ZQSideLots::ChoosesLot(const QString& itemCode) const
{
    if (!m_ctx->LotOption || itemCode.isEmpty() || itemCode == QLatin1String("."))
        return false;
    CQDataSource& ds = m_ctx->db();
    if (ZQSide::ConfigOption(ds, "LotStatus", 0) != 0)
        return false;
    CQRowset rs(m_ctx->ds);
    return rs.Open(QStringLiteral("SELECT COALESCE(CostType, 0), COALESCE(StockType, 0) FROM ZQItem WHERE Code = ?"),
                   QVariantList{itemCode})
        && !rs.IsEOF() && ZQSide::Int(rs.GetFieldValue(1)) == 1 && ZQSide::Int(rs.GetFieldValue(2)) != 1;
}

// Adds one record for a line and returns 1, or 0 when the line takes no part in lots. The lot text
// holds four fields parted by tabs: lot, expiry date, description and stored row number. "A1",
// "2030/01/31", "blue", "7" is lot A1 already stored as row 7, while an empty last field gives -1,
// a record with no stored row yet.
int ZQSideLots::AddLotLine(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                           const QString& lotText, double quantity, const QString& unitCode, double amount,
                           int lineNumber)
{
    const QStringList parts = lotText.split(QLatin1Char('\t'));
    // Exactly four fields with a lot in the first make a named lot. Four fields with an empty
    // first one count as naming none, just like blank text; text of any other shape is ignored and
    // the line adds nothing.
    const bool named = parts.size() == 4 && !parts.at(0).isEmpty();
    // A line naming no lot: the program chooses under the automatic choice.
    if (!named && !((lotText.trimmed().isEmpty() || parts.size() == 4) && ChoosesLot(itemCode)))
        return 0;
    const double qty = stockQuantity(itemCode, unitCode, quantity);
    if (qty <= 0.0)
        return 0;
    // This record carries a cost per unit, since writeLotIn stores it in the Cost column of the
    // lot row. An amount of 50 for 4 gives 12.5. The check above keeps the divisor positive.
    const double unitCost = ZQRound(amount / qty, m_ctx->CostDecimals);
    if (!named) {
        LotList.append(_LOTITEM_LIST(itemCode, ChosenLot(), QString(), QString(), whCode, shelfCode, amount, qty, unitCost,
                                     lineNumber, -1));
        return 1;
    }
    LotList.append(_LOTITEM_LIST(itemCode, parts.at(0), parts.at(1), parts.at(2), whCode, shelfCode, amount, qty, unitCost,
                                 lineNumber, parts.at(3).isEmpty() ? -1 : ZQSide::Int(parts.at(3))));
    return 1;
}

// The counterpart of AddLotLine for lines valued at the lot's own cost. The third field of the lot
// text is read here as a cost per unit, not as a description, so the two methods need differently
// built text.
int ZQSideLots::AddLotLineAtLotCost(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                    const QString& lotText, double quantity, const QString& unitCode, int lineNumber)
{
    const QStringList parts = lotText.split(QLatin1Char('\t'));
    const bool named = parts.size() == 4 && !parts.at(0).isEmpty();
    // A line naming no lot: the program chooses under the automatic choice.
    if (!named && !((lotText.trimmed().isEmpty() || parts.size() == 4) && ChoosesLot(itemCode)))
        return 0;
    const double qty = stockQuantity(itemCode, unitCode, quantity);
    if (qty <= 0.0)
        return 0;
    if (!named) {
        // Cost and amount stay 0 on a marked record, because chooseLots works out the cost from
        // the lots it takes.
        LotList.append(_LOTITEM_LIST(itemCode, ChosenLot(), QString(), QString(), whCode, shelfCode, 0.0, qty, 0.0,
                                     lineNumber, -1));
        return 1;
    }
    const double unitCost = ZQSide::Number(parts.at(2));
    // CostOfLot is the cost of the whole quantity here, 5 at 2.5 giving 12.5, unlike the cost per
    // unit AddLotLine puts in the same field. It is the total that writeLotOut stores.
    LotList.append(_LOTITEM_LIST(itemCode, parts.at(0), QString(), QString(), whCode, shelfCode, 0.0, qty,
                                 ZQRound(qty * unitCost, m_ctx->CostDecimals), lineNumber,
                                 parts.at(3).isEmpty() ? -1 : ZQSide::Int(parts.at(3))));
    return 1;
}

// Spreads returned goods over the lots the sale line took, the last taken first, and returns the
// number of records added. If the sale took 6 from A at a cost of 60 and then 4 from B at 48, a
// return of 5 puts 4 into B valued 48 and 1 into A valued 10, and the result is 2. What the lots
// cannot absorb becomes one marked record.
int ZQSideLots::AddReturnLotLines(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                  const QString& invoiceNo, int invoiceLine, double quantity, const QString& unitCode,
                                  int lineNumber, const QString& noteNo)
{
    if (!ChoosesLot(itemCode))
        return 0;
    const double qty = stockQuantity(itemCode, unitCode, quantity);
    if (qty <= 0.0)
        return 0;
    CQDataSource& ds = m_ctx->db();
    const bool latest = ZQSide::ConfigOption(ds, "IsReturnType", 0) == 1;
    // An unknown cost arrives as -1 and is raised to 0, so that it cannot give a return a negative
    // value.
    const double average = std::max(latestCost(itemCode), 0.0);
    // Adds one record of the return. The value is for the whole take and is divided by it for the
    // cost per unit, so take must be above zero; both calls below see to that.
    auto add = [&](const QString& lot, double take, double value) {
        _LOTITEM_LIST r(itemCode, lot, QString(), QString(), whCode, shelfCode, ZQRound(value, m_ctx->AmountDecimals), take,
                        ZQRound(value / take, m_ctx->CostDecimals), lineNumber, -1);
        // A lot named here keeps the earliest expiry date its rows carry. A marked record is
        // skipped because its lot is not known yet; chooseLots fills in its date and description.
        CQRowset m(m_ctx->ds);
        if (lot != ChosenLot()
            && m.Open(QStringLiteral("SELECT MIN(ExpireDate), MAX(MyDescription) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ?"),
                      QVariantList{itemCode, lot})
            && !m.IsEOF()) {
            r.ExpireDate = m.GetFieldValue(1);
            r.MyDescription = m.GetFieldValue(2);
        }
        LotList.append(r);
    };
    // What other credit notes of the sale line gave back into each lot already.
    QHash<QString, double> back;
    {
        // The note being saved is left out through its own number; otherwise an edit would count
        // its earlier return against the room left in each lot. Keys are trimmed and in capitals,
        // as the lookup by sold lot below expects.
        CQRowset b(m_ctx->ds);
        if (!invoiceNo.trimmed().isEmpty()
            && b.Open(QStringLiteral("SELECT m.LotNumber, SUM(m.Qty) FROM ZQLotMaster m JOIN ZQCreditNoteSub c ON c.DocNo = m.DocNo "
                                     "AND c.LineNumber = m.BillLineNumber AND c.ItemCode = m.ItemCode WHERE m.TransType = 5 "
                                     "AND m.ItemCode = ? AND m.DocNo <> ? AND c.InvoiceNo = ? AND c.RefLineNumber = ? "
                                     "AND COALESCE(c.TransState, 0) = 0 GROUP BY m.LotNumber"),
                      QVariantList{itemCode, noteNo.trimmed(), invoiceNo.trimmed(), invoiceLine}))
            for (; !b.IsEOF(); b.FetchRow())
                back.insert(b.GetFieldValue(1).trimmed().toUpper(), ZQSide::Number(b.GetFieldValue(2)));
    }
    // The lots the sale line took, the last taken first.
    struct Taken {
        QString lot;
        // Both figures are for the whole row: cost is the cost of qty, not of one unit.
        double qty, cost;
    };
    QList<Taken> taken;
    double lotsTook = 0.0, lotsCost = 0.0;
    {
        CQRowset rs(m_ctx->ds);
        if (!invoiceNo.trimmed().isEmpty()
            && rs.Open(QStringLiteral("SELECT LotNumber, LotQty, CostOfLot FROM ZQLotOut WHERE TransType = 4 AND DocNo = ? "
                                      "AND ItemCode = ? AND BillLineNumber = ? ORDER BY RowOrder DESC"),
                       QVariantList{invoiceNo.trimmed(), itemCode, invoiceLine}))
            for (; !rs.IsEOF(); rs.FetchRow()) {
                taken << Taken{rs.GetFieldValue(1).trimmed(), ZQSide::Number(rs.GetFieldValue(2)), ZQSide::Number(rs.GetFieldValue(3))};
                lotsTook += taken.last().qty;
                lotsCost += taken.last().cost;
            }
    }
    // What the lots cannot take back has no lot of origin: the goods of the
    // sale line that left from no lot (sold before the company kept lots, or
    // the part of it that took none), or of no sale, come in as goods with no
    // lot do, at what the sale took them at: its cost less what its lots
    // took, over the quantity they did not cover (where they covered it all,
    // the line's cost a unit); with "returns at the last cost", without a
    // sale line or a cost, the item's latest cost.
    double restUnit = average;
    if (const SaleLine sale = saleLine(itemCode, invoiceNo, invoiceLine); !latest && sale.sold > 0 && sale.cost > 0) {
        // With 10 sold for 100 and lots that took 6 of them at a cost of 72, 4 are uncovered and
        // the rest is worth (100 - 72) / 4 = 7 a unit. When nothing is uncovered the plain 100 /
        // 10 = 10 is used, which also avoids dividing by zero.
        const double uncovered = ZQRound(sale.sold - lotsTook, m_ctx->QtyDecimals);
        restUnit = uncovered > 0 ? std::max(sale.cost - lotsCost, 0.0) / uncovered : sale.cost / sale.sold;
    }
    int added = 0;
    double left = qty;
    for (const Taken& t : taken) {
        if (left <= 0.0000001)
            break;
        // What was given back is held per lot, but a lot can fill several rows of the sale, so the
        // figure is used up row by row. With rows of 4 and 3 for one lot and 5 given back, the
        // first row has no room and reduces the figure to 1, leaving the second with room for 2.
        double& given = back[t.lot.toUpper()];
        const double room = ZQRound(t.qty - given, m_ctx->QtyDecimals);
        if (t.lot.isEmpty() || t.qty <= 0.0 || room <= 0.0) {
            given = std::max(0.0, given - t.qty);
            continue;
        }
        const double take = std::min(left, room);
        // The room of this row already allowed for all that was given back, so a further row of
        // the same lot must start from nothing.
        given = 0.0;
        // The lot's share is valued at what that lot cost in the sale, in proportion to the
        // quantity, unless the option asks for the item's latest cost.
        add(t.lot, take, latest ? take * average : t.cost * take / t.qty);
        left = ZQRound(left - take, m_ctx->QtyDecimals);
        ++added;
    }
    if (left > 0.0000001) {
        add(ChosenLot(), left, left * restUnit);
        ++added;
    }
    return added;
}

// Adds the two records of a transfer line, both marked, and returns 1 for the line. The entering
// record must come before the leaving one: chooseLots, removeUnlisted and SaveLotLines tell the
// halves apart by even and odd position alone.
int ZQSideLots::AddTransferLotLine(const QString& itemCode, const QString& fromWH, const QString& fromShelf,
                                   const QString& toWH, const QString& toShelf, double quantity, const QString& unitCode,
                                   int lineNumber)
{
    if (!ChoosesLot(itemCode))
        return 0;
    const double qty = stockQuantity(itemCode, unitCode, quantity);
    if (qty <= 0.0)
        return 0;
    LotList.append(_LOTITEM_LIST(itemCode, ChosenLot(), QString(), QString(), toWH, toShelf, 0.0, qty, 0.0, lineNumber, -1));
    LotList.append(_LOTITEM_LIST(itemCode, ChosenLot(), QString(), QString(), fromWH, fromShelf, 0.0, qty, 0.0, lineNumber, -1));
    return 1;
}

// Lists the lots at one warehouse and shelf in the order goods should leave, earliest expiry
// first. Lots without an expiry date are sorted as if they expired in 9999 and so come last. Lots
// with a zero or negative balance are listed too, so callers taking goods skip them. The cost is
// that of the lot's first row at the place.
QList<ZQSideLots::PlaceLot> ZQSideLots::lotsAt(const QString& itemCode, const QString& whCode, const QString& shelfCode) const
{
    QList<PlaceLot> lots;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT LotNumber, MIN(ExpireDate), MAX(MyDescription), SUM(BalQty), "
                                "(SELECT f.Cost FROM ZQLotMaster f WHERE f.ItemCode = m.ItemCode AND f.LotNumber = m.LotNumber "
                                "AND f.WHCode = m.WHCode AND f.ShelfCode = m.ShelfCode ORDER BY f.RowOrder LIMIT 1) "
                                "FROM ZQLotMaster m WHERE ItemCode = ? AND WHCode = ? AND ShelfCode = ? "
                                "AND COALESCE(LotNumber, '') <> '' GROUP BY ItemCode, LotNumber, WHCode, ShelfCode "
                                "ORDER BY COALESCE(MIN(ExpireDate), '9999/12/31'), MIN(DocDate), LotNumber"),
                 QVariantList{itemCode, whCode, shelfCode}))
        return lots;
    for (; !rs.IsEOF(); rs.FetchRow())
        lots << PlaceLot{rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3),
                         ZQRound(ZQSide::Number(rs.GetFieldValue(4)), m_ctx->QtyDecimals),
                         ZQRound(ZQSide::Number(rs.GetFieldValue(5)), m_ctx->CostDecimals)};
    return lots;
}

// Gives positions in the lots list, not lots: the preferred ones in the order of preference, then
// the others as listed. For lots A, B, C with C preferred the result is 2, 0, 1. A lot preferred
// twice appears once.
QList<int> ZQSideLots::takingOrder(const QList<PlaceLot>& lots, const QStringList& prefer, const QSet<QString>* only)
{
    QList<int> order;
    // A null set means no restriction, while an empty set lets no lot through. Callers depend on
    // this: goods going back to a supplier none of the lots came from find nothing to take. The
    // set has to hold lot numbers in capitals.
    const auto allowed = [&](int i) { return !only || only->contains(lots.at(i).lotNumber.toUpper()); };
    for (const QString& p : prefer)
        for (int i = 0; i < lots.size(); ++i)
            if (!order.contains(i) && allowed(i) && lots.at(i).lotNumber.compare(p, Qt::CaseInsensitive) == 0)
                order << i;
    for (int i = 0; i < lots.size(); ++i)
        if (!order.contains(i) && allowed(i))
            order << i;
    return order;
}

// Collects the lots of an item that came from one supplier, in capitals for takingOrder. The
// supplier is bound twice after the item, to fill the places in the shared condition; if that
// condition changes its number of places, this list of values must follow.
QSet<QString> ZQSideLots::boughtFrom(const QString& itemCode, const QString& supplier) const
{
    QSet<QString> lots;
    CQRowset rs(m_ctx->ds);
    if (rs.Open(QStringLiteral("SELECT DISTINCT m.LotNumber FROM ZQLotMaster m WHERE m.ItemCode = ? AND %1")
                    .arg(ZQLotBoughtFromCondition()),
                QVariantList{itemCode, supplier, supplier}))
        for (; !rs.IsEOF(); rs.FetchRow())
            lots.insert(rs.GetFieldValue(1).trimmed().toUpper());
    return lots;
}

// Finds the lots the stored version of a document used for one line, so that a save again can
// prefer them. The parameter in picks the side: lots brought in or lots taken out. A blank
// document number, as for a new document, gives none.
QList<ZQSideLots::StoredLot> ZQSideLots::storedLineLots(int kind, const QString& docNo, const QString& itemCode, int lineNumber,
                                                        bool in) const
{
    QList<StoredLot> lots;
    if (docNo.trimmed().isEmpty())
        return lots;
    // After UndoLotLines the rows are gone from the tables, so the answer comes from what it
    // remembered. Both the kind and the number must match, or the lots of another document would
    // be handed out.
    if (kind == m_undoneKind && docNo.trimmed() == m_undoneNo) {
        for (const StoredLot& l : m_undone)
            if (l.in == in && l.line == lineNumber && l.item == itemCode)
                lots << l;
        return lots;
    }
    CQRowset rs(m_ctx->ds);
    if (rs.Open(in ? QStringLiteral("SELECT LotNumber, WHCode, ShelfCode, ExpireDate, MyDescription FROM ZQLotMaster "
                                    "WHERE TransType = ? AND DocNo = ? AND ItemCode = ? AND BillLineNumber = ? ORDER BY RowOrder")
                   : QStringLiteral("SELECT LotNumber, WHCode, ShelfCode, '', '' FROM ZQLotOut "
                                    "WHERE TransType = ? AND DocNo = ? AND ItemCode = ? AND BillLineNumber = ? ORDER BY RowOrder"),
                QVariantList{kind, docNo.trimmed(), itemCode, lineNumber}))
        for (; !rs.IsEOF(); rs.FetchRow())
            lots << StoredLot{itemCode,          rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(),
                              rs.GetFieldValue(3).trimmed(), rs.GetFieldValue(4), rs.GetFieldValue(5), lineNumber, in};
    return lots;
}

// Lists the lots a document brought in for a line, each once, in stored order. The caller gives no
// kind: the rows are read for the document number and then filtered by IsLotInKind.
QStringList ZQSideLots::LotsBroughtBy(const QString& docNo, const QString& itemCode, int lineNumber) const
{
    QStringList lots;
    if (docNo.trimmed().isEmpty())
        return lots;
    CQRowset rs(m_ctx->ds);
    if (rs.Open(QStringLiteral("SELECT LotNumber, TransType FROM ZQLotMaster WHERE DocNo = ? AND ItemCode = ? "
                               "AND BillLineNumber = ? ORDER BY RowOrder"),
                QVariantList{docNo.trimmed(), itemCode, lineNumber}))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (const QString lot = rs.GetFieldValue(1).trimmed();
                IsLotInKind(ZQSide::Int(rs.GetFieldValue(2))) && !lot.isEmpty() && !lots.contains(lot))
                lots << lot;
    return lots;
}

// Tries out whether the lots can cover a document's lines without writing anything. It returns the
// position of the first line that falls short, with held set to what was there for it, or -1 when
// all are covered. When values is given, it receives the cost of each line whose lots are chosen;
// lines naming their lot stay at 0. The taking rules match those of chooseLots and must change
// together with them.
int ZQSideLots::FirstUncovered(const QList<Need>& needs, int kind, const QString& storedNo, double& held,
                               QList<double>* values) const
{
    // What each lot at each place holds for the document: its balance and
    // what the stored version took from it there.
    struct Place {
        QList<PlaceLot> lots;
    };
    QHash<QString, Place> places; // by item, warehouse and shelf
    // Each place is read once and then shared, so that lines drawing on the same lot see what
    // earlier lines took. The reference returned should not be kept across another call, as adding
    // a place can move the entries of the hash.
    auto place = [&](const Need& n) -> Place& {
        const QString key = n.item + QLatin1Char('\t') + n.wh + QLatin1Char('\t') + n.shelf;
        auto it = places.find(key);
        if (it == places.end()) {
            Place p{lotsAt(n.item, n.wh, n.shelf)};
            // What the stored version took is put back first, or a document could be refused for
            // its own goods: a lot with balance 0 from which this document took 5 has 5 free. Once
            // UndoLotLines has removed those rows, ownTake gives 0 and nothing is counted twice.
            for (PlaceLot& l : p.lots)
                l.balance += ownTake(kind, storedNo, n.item, l.lotNumber, n.wh, n.shelf);
            it = places.insert(key, p);
        }
        return *it;
    };
    // The lines naming their lots take theirs first, each no more than its
    // lot holds at its place (a line found again names the lot it took, and
    // may since ask for more).
    for (int i = 0; i < needs.size(); ++i) {
        const Need& n = needs.at(i);
        if (!n.named)
            continue;
        double free = 0.0;
        for (PlaceLot& l : place(n).lots)
            if (l.lotNumber.compare(n.lot, Qt::CaseInsensitive) == 0) {
                free = ZQRound(l.balance, m_ctx->QtyDecimals);
                // The quantity is taken off before the test, so the next line naming this lot sees
                // what is left. With 10 in the lot and two lines of 6, the first leaves 4 and the
                // second fails with held at 4. A lot not found at the place leaves free at 0, and
                // the line falls short.
                l.balance -= n.qty;
                break;
            }
        if (ZQRound(n.qty - free, m_ctx->QtyDecimals) > 0.0) {
            held = std::max(free, 0.0);
            return i;
        }
    }
    // The list is sized only after the named lines have passed, so a shortage among those leaves
    // the caller's list as it was.
    if (values)
        *values = QList<double>(needs.size(), 0.0);
    for (int i = 0; i < needs.size(); ++i) {
        const Need& n = needs.at(i);
        if (n.named)
            continue;
        double left = n.qty, value = 0.0, all = 0.0;
        QList<PlaceLot>& lots = place(n).lots;
        // The lots the stored version chose for the line first, then those it prefers.
        QStringList prefer;
        for (const StoredLot& l : storedLineLots(kind, storedNo, n.item, n.row, false))
            prefer << l.lot;
        prefer += n.prefer;
        const QSet<QString> supplierLots = n.supplier.isEmpty() ? QSet<QString>() : boughtFrom(n.item, n.supplier);
        for (int at : takingOrder(lots, prefer, n.supplier.isEmpty() ? nullptr : &supplierLots)) {
            PlaceLot& l = lots[at];
            const double free = ZQRound(l.balance, m_ctx->QtyDecimals);
            if (free <= 0.0)
                continue;
            // Adds up the free quantity met on the way, including what this line takes, since held
            // must report all the line could have had when it turns out too little.
            all += free;
            const double take = std::min(left, free);
            l.balance -= take;
            // Rounded for each lot, just as chooseLots rounds CostOfLot, so that this value agrees
            // with the sum of the rows a save writes. Taking 3 at 2 and 2 at 2.5 gives 6 + 5 = 11.
            value += ZQRound(take * l.cost, m_ctx->CostDecimals);
            left = ZQRound(left - take, m_ctx->QtyDecimals);
        }
        if (left > 0.0000001) {
            held = ZQRound(all, m_ctx->QtyDecimals);
            return i;
        }
        if (values)
            (*values)[i] = value;
    }
    return -1;
}

// The quantity a stored document took from one lot at one place. Callers add it to the balance,
// which already has it deducted. A new document, with a blank number, has taken nothing.
double ZQSideLots::ownTake(int kind, const QString& docNo, const QString& item, const QString& lot, const QString& wh,
                           const QString& shelf) const
{
    if (docNo.trimmed().isEmpty())
        return 0.0;
    CQRowset rs(m_ctx->ds);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(LotQty), 0) FROM ZQLotOut WHERE TransType = ? AND DocNo = ? "
                                  "AND ItemCode = ? AND LotNumber = ? AND WHCode = ? AND ShelfCode = ?"),
                   QVariantList{kind, docNo.trimmed(), item, lot, wh, shelf})
            && !rs.IsEOF()
        ? ZQSide::Number(rs.GetFieldValue(1))
        : 0.0;
}

// Replaces the marked records of LotList by records with real lots. It returns false when goods
// going out cannot be covered, and LotList is then unchanged, because the new list is only put in
// place at the end. It must run while the stored rows still exist or after UndoLotLines has
// remembered them, as the earlier choice is looked up there.
bool ZQSideLots::chooseLots(int kind, const QString& oldDocNo, const QString& docNo)
{
    bool any = false;
    for (const _LOTITEM_LIST& r : std::as_const(LotList))
        any = any || r.LotNumber == ChosenLot();
    if (!any)
        return true;
    const bool in = kind != 10 && IsLotInKind(kind);
    // What the lots at each place still hold for this save: their balance
    // and what the stored version took, less what the named lots take.
    QHash<QString, double> taken; // by item, lot, warehouse and shelf
    auto key = [](const QString& item, const QString& lot, const QString& wh, const QString& shelf) {
        return QStringList{item, lot, wh, shelf}.join(QLatin1Char('\t'));
    };
    // Named lots are counted before any choice is made, wherever they stand in the list, so that a
    // chosen line cannot use up goods a later line asks for by name. In a transfer only the odd
    // positions leave a place.
    for (int i = 0; i < LotList.size(); ++i) {
        const _LOTITEM_LIST& r = LotList.at(i);
        const bool goesOut = kind == 10 ? i % 2 == 1 : !in;
        if (goesOut && r.LotNumber != ChosenLot() && !r.LotNumber.isEmpty())
            taken[key(r.ItemCode, r.LotNumber, r.WHCode, r.ShelfCode)] += r.LotQty;
    }
    ZQLotList chosen;
    for (int i = 0; i < LotList.size(); ++i) {
        const _LOTITEM_LIST& r = LotList.at(i);
        if (r.LotNumber != ChosenLot()) {
            chosen << r;
            continue;
        }
        if (in) {
            // Goods coming in go into the lot the stored version chose for the
            // line at its place, else the lot that expires last at the place,
            // else a lot of their own.
            _LOTITEM_LIST c = r;
            const QList<StoredLot> stored = storedLineLots(kind, oldDocNo, r.ItemCode, r.BillLineNumber, true);
            const auto kept = std::find_if(stored.cbegin(), stored.cend(), [&](const StoredLot& l) {
                return !l.lot.isEmpty() && l.wh.compare(r.WHCode, Qt::CaseInsensitive) == 0
                    && l.shelf.compare(r.ShelfCode, Qt::CaseInsensitive) == 0;
            });
            if (kept != stored.cend()) {
                c.LotNumber = kept->lot;
                c.ExpireDate = kept->expireDate;
                c.MyDescription = kept->description;
                chosen << c;
                continue;
            }
            const QList<PlaceLot> lots = lotsAt(r.ItemCode, r.WHCode, r.ShelfCode);
            // The last lot listed is the one expiring last, or one without an expiry date if the
            // place has any. With no lot at the place, the document's own number becomes the lot
            // number.
            c.LotNumber = lots.isEmpty() ? docNo : lots.last().lotNumber;
            if (!lots.isEmpty()) {
                c.ExpireDate = lots.last().expireDate;
                c.MyDescription = lots.last().description;
            }
            chosen << c;
            continue;
        }
        // Skipping is only for a marked entering record: the matching one is added together with
        // each lot the leaving half takes.
        if (kind == 10 && i % 2 == 0)
            continue; // the entering half follows its leaving half
        // Goods going out: the lots the stored version chose for the line,
        // then those the line prefers, then the earliest expiry first, as many
        // lots as the quantity needs; going back to a supplier, only its lots.
        double left = r.LotQty;
        const QList<PlaceLot> lots = lotsAt(r.ItemCode, r.WHCode, r.ShelfCode);
        const LinePrefer linePrefer = m_prefer.value(r.BillLineNumber);
        QStringList prefer;
        for (const StoredLot& l : storedLineLots(kind, oldDocNo, r.ItemCode, r.BillLineNumber, false))
            prefer << l.lot;
        prefer += linePrefer.lots;
        const QSet<QString> supplierLots =
            linePrefer.supplier.isEmpty() ? QSet<QString>() : boughtFrom(r.ItemCode, linePrefer.supplier);
        for (int at : takingOrder(lots, prefer, linePrefer.supplier.isEmpty() ? nullptr : &supplierLots)) {
            const PlaceLot& l = lots.at(at);
            if (left <= 0.0000001)
                break;
            double& t = taken[key(r.ItemCode, l.lotNumber, r.WHCode, r.ShelfCode)];
            // With a balance of 3, 2 taken by the stored version and 1 already claimed in this
            // save, 4 are free. The claim is raised right after, so the next record drawing on the
            // lot sees it.
            const double free = ZQRound(l.balance + ownTake(kind, oldDocNo, r.ItemCode, l.lotNumber, r.WHCode, r.ShelfCode) - t,
                                        m_ctx->QtyDecimals);
            if (free <= 0.0)
                continue;
            const double take = std::min(left, free);
            t += take;
            left = ZQRound(left - take, m_ctx->QtyDecimals);
            _LOTITEM_LIST out(r.ItemCode, l.lotNumber, QString(), QString(), r.WHCode, r.ShelfCode, 0.0, take,
                              ZQRound(take * l.cost, m_ctx->CostDecimals), r.BillLineNumber, -1);
            if (kind == 10) {
                // The position is odd here, so the record before it is the entering half and names
                // the destination. Each lot taken adds a full pair, entering then leaving: 8 taken
                // as 5 from A and 3 from B makes four records, and the even and odd order stays
                // intact. The entering cost stays 0 until SaveLotLines reads it from the lot.
                const _LOTITEM_LIST& to = LotList.at(i - 1);
                chosen << _LOTITEM_LIST(r.ItemCode, l.lotNumber, l.expireDate, l.description, to.WHCode, to.ShelfCode, 0.0,
                                        take, 0.0, r.BillLineNumber, -1);
            }
            chosen << out;
        }
        if (left > 0.0000001)
            return false;
    }
    LotList = chosen;
    return true;
}

// Writes one row of goods brought in. The row is looked up under the old document number, since a
// save may change the number and the stored row still carries the old one.
bool ZQSideLots::writeLotIn(int kind, const _LOTITEM_LIST& r, const QString& oldDocNo, const QString& docNo,
                            const QString& docDate, int period, double cost, double amount, double balAmount)
{
    CQDataSource& ds = m_ctx->db();
    ZQSideFields f;
    f.Add(QStringLiteral("ItemCode"), r.ItemCode);
    f.Add(QStringLiteral("LotNumber"), r.LotNumber);
    f.Add(QStringLiteral("WHCode"), r.WHCode);
    f.Add(QStringLiteral("ShelfCode"), r.ShelfCode);
    f.Add(QStringLiteral("BillLineNumber"), r.BillLineNumber);
    f.Add(QStringLiteral("TransType"), kind);
    f.Add(QStringLiteral("DocNo"), docNo);
    f.AddDate(QStringLiteral("DocDate"), docDate);
    f.AddDate(QStringLiteral("ExpireDate"), StoredExpireDate(r.ExpireDate));
    f.Add(QStringLiteral("MyDescription"), r.MyDescription);
    f.AddNumber(QStringLiteral("Qty"), r.LotQty);
    f.AddNumber(QStringLiteral("Cost"), cost);
    f.AddNumber(QStringLiteral("Amount"), amount);
    f.AddNumber(QStringLiteral("BalAmount"), balAmount);
    // The balance, and below it the thirteen period balances, start at the full quantity as if
    // nothing had been taken. That is only right until later takings are counted, so recountLots
    // must follow for the lot.
    f.AddNumber(QStringLiteral("BalQty"), r.LotQty);
    f.Add(QStringLiteral("TransPeriod"), period);
    for (int i = 1; i <= 13; ++i)
        f.AddNumber(QStringLiteral("BalQtyPeriod%1").arg(i), r.LotQty);
    // A stored lot whose row an edit took back earlier in the unit is written again.
    return f.Store(ds, QStringLiteral("ZQLotMaster"), r.RowOrder, QStringLiteral("TransType = ? AND DocNo = ? AND RowOrder = ?"),
                   {kind, oldDocNo, r.RowOrder});
}

// Writes one row of a lot that goods left from. It does not touch the lot's balance itself; the
// save recounts that after the rows are written.
bool ZQSideLots::writeLotOut(int kind, const _LOTITEM_LIST& r, const QString& oldDocNo, const QString& docNo,
                             const QString& docDate, int period)
{
    CQDataSource& ds = m_ctx->db();
    ZQSideFields f;
    f.Add(QStringLiteral("DocNo"), docNo);
    f.AddDate(QStringLiteral("DocDate"), docDate);
    f.Add(QStringLiteral("ItemCode"), r.ItemCode);
    f.Add(QStringLiteral("BillLineNumber"), r.BillLineNumber);
    f.Add(QStringLiteral("LotNumber"), r.LotNumber);
    f.Add(QStringLiteral("TransType"), kind);
    f.AddNumber(QStringLiteral("LotQty"), r.LotQty);
    f.AddNumber(QStringLiteral("CostOfLot"), r.CostOfLot);
    f.Add(QStringLiteral("TransPeriod"), period);
    // The place the lot leaves, for its balance there (a record loaded from
    // the stored rows names none: the stored place stays).
    if (!r.WHCode.isEmpty()) {
        f.Add(QStringLiteral("WHCode"), r.WHCode);
        f.Add(QStringLiteral("ShelfCode"), r.ShelfCode);
    }
    return f.Store(ds, QStringLiteral("ZQLotOut"), r.RowOrder, QStringLiteral("TransType = ? AND DocNo = ? AND RowOrder = ?"),
                   {kind, oldDocNo, r.RowOrder});
}

// Saves LotList as the lots of a document, inside a unit of work the caller must already have
// open. With the lot option off or a kind out of range there is nothing to do and it returns true.
// On false the caller has to give up the whole unit, because rows may already have been deleted or
// written.
bool ZQSideLots::SaveLotLines(int kind, const QString& oldDocNo, const QString& docNo, const QString& docDate)
{
    if (!m_ctx->LotOption || kind < 0 || kind > kAdjustOut)
        return true;
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "lots"))
        return false;
    // The lines' preferences hold for this save only.
    const auto forget = qScopeGuard([this] {
        m_prefer.clear();
        m_undoneKind = -1;
        m_undoneNo.clear();
        m_undone.clear();
        m_undoneShort.clear();
    });
    const int period = m_ctx->Period(docDate);
    // The lots this document held and holds: their balances are recounted
    // once its rows are written. Rows of the stored version that no record
    // of the list keeps (lines removed by an edit) go.
    QSet<LotKey> touched;
    // Lots of the stored version are gathered before any row changes. A lot the edit drops would
    // otherwise not be recounted and would keep a balance that no longer fits its rows.
    if (!storedLots(kind, oldDocNo, touched))
        return ZQSide::Fail(ds);
    // What the lots a stored receiving document (or a transfer, at its
    // destination) brought in were short of before this save (before its
    // stored version was undone, where the form undid it first): an edit may
    // not leave them shorter than that.
    QHash<LotKey, double> shortBefore;
    if (kind == m_undoneKind && oldDocNo.trimmed() == m_undoneNo)
        shortBefore = m_undoneShort;
    else if (IsLotInKind(kind) && !oldDocNo.isEmpty() && !lotsShort(touched, shortBefore))
        return ZQSide::Fail(ds);
    // Goods of a lot this document brought in that later documents took
    // stay theirs: an edit that brings in less than they took is refused.
    auto keepsWhatWasTaken = [&] {
        // Compares shortages after the save with those before. A lot short by 2 may stay short by
        // 2, but 5 is refused with a message naming the lot. It reads the balances, so it has to
        // run after recountLots.
        for (auto k = shortBefore.cbegin(); k != shortBefore.cend(); ++k) {
            double after = 0;
            if (!lotShort(k.key(), after))
                return ZQSide::Fail(ds);
            if (after > k.value() + 0.000001)
                return m_ctx->RefuseWith(ZQRes(QStringLiteral("LOT_TAKEN_NOT_LESS")).arg(k.key().second));
        }
        return true;
    };
    // The lots the program chooses, before the stored version's rows go.
    if (!chooseLots(kind, oldDocNo, docNo))
        return ZQSide::Fail(ds);
    // Runs after chooseLots, so the lots it picked are recounted as well and the marker never gets
    // among the keys.
    for (const _LOTITEM_LIST& r : std::as_const(LotList))
        if (!r.LotNumber.isEmpty() && !r.ItemCode.isEmpty())
            touched.insert({r.ItemCode, r.LotNumber});
    // Records made by chooseLots have no stored row number, so the rows of the earlier choice are
    // deleted here and written anew. Only records that were loaded with their row number keep
    // their row.
    if (!oldDocNo.isEmpty() && !removeUnlisted(kind, oldDocNo))
        return false;
    auto removeEmptied = [&](const QString& table, const _LOTITEM_LIST& r) {
        return ZQSide::Exec(ds, QStringLiteral("DELETE FROM %1 WHERE TransType = ? AND DocNo = ? AND RowOrder = ?").arg(table),
                            {kind, oldDocNo, r.RowOrder});
    };
    auto handled = [&](const QString& table, const _LOTITEM_LIST& r, bool& ok) {
        // An emptied stored lot is removed; a record without lot or item is skipped.
        ok = true;
        // A record with a row number but no lot means the user cleared the lot, and its stored row
        // goes. A result of true tells the caller there is nothing to write; whether the deletion
        // worked is reported through ok.
        if (r.LotNumber.isEmpty() && r.RowOrder != -1) {
            ok = removeEmptied(table, r);
            return true;
        }
        return r.LotNumber.isEmpty() || r.ItemCode.isEmpty();
    };

    if (kind != 10) {
        const bool in = IsLotInKind(kind);
        const QString table = in ? QStringLiteral("ZQLotMaster") : QStringLiteral("ZQLotOut");
        for (const _LOTITEM_LIST& r : LotList) {
            bool ok = true;
            if (handled(table, r, ok)) {
                if (!ok)
                    return false;
                continue;
            }
            if (!(in ? writeLotIn(kind, r, oldDocNo, docNo, docDate, period, r.CostOfLot, r.Amount, r.Amount)
                     : writeLotOut(kind, r, oldDocNo, docNo, docDate, period)))
                return false;
        }
        return recountLots(touched) && keepsWhatWasTaken();
    }

    // A transfer: the leaving lot of each pair is written first, so that the
    // entering lot finds the lot it comes from and takes its cost.
    for (int i = 0; i < LotList.size(); i += 2) {
        if (i + 1 < LotList.size()) {
            _LOTITEM_LIST& out = LotList[i + 1];
            bool ok = true;
            if (handled(QStringLiteral("ZQLotOut"), out, ok)) {
                if (!ok)
                    return false;
            } else {
                if (!writeLotOut(kind, out, oldDocNo, docNo, docDate, period))
                    return false;
                // Only a record with no stored row is booked through LotOut; a row written again
                // is not booked a second time. UndoLotLines makes the opposite call with -1.
                if (out.RowOrder == -1
                    && !m_ctx->LotOut(+1, docDate, out.LotQty, out.CostOfLot, 0.0, out.ItemCode, out.LotNumber))
                    return false;
            }
        }
        _LOTITEM_LIST& in = LotList[i];
        bool ok = true;
        if (handled(QStringLiteral("ZQLotMaster"), in, ok)) {
            if (!ok)
                return false;
            continue;
        }
        // The cost stays 0 when no row outside the transfers is found for the lot left, and the
        // entering row is then valued at 0.
        double cost = 0.0;
        // The lot it left: its own pair's, else the line's first.
        QString leftLot = i + 1 < LotList.size() ? LotList.at(i + 1).LotNumber : QString();
        if (leftLot.isEmpty()) {
            CQRowset rs(m_ctx->ds);
            if (!rs.Open(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE TransType = 10 AND DocNo = ? AND ItemCode = ? "
                                        "AND BillLineNumber = ? ORDER BY RowOrder"),
                         QVariantList{docNo, in.ItemCode, in.BillLineNumber}))
                return ZQSide::Fail(ds);
            if (!rs.IsEOF())
                leftLot = rs.GetFieldValue(1);
        }
        if (!leftLot.isEmpty()) {
            CQRowset c(m_ctx->ds);
            if (!c.Open(QStringLiteral("SELECT Cost, ExpireDate, MyDescription FROM ZQLotMaster WHERE LotNumber = ? AND ItemCode = ?"
                                       " AND TransType <> 10 ORDER BY RowOrder"),
                        QVariantList{leftLot, in.ItemCode}))
                return ZQSide::Fail(ds);
            if (!c.IsEOF()) {
                cost = ZQRound(ZQSide::Number(c.GetFieldValue(1)), m_ctx->CostDecimals);
                // A lot that keeps its number at the other place is the same
                // goods: it keeps the expiry date it came with whatever date
                // was typed (one lot number, one date, so that its expiry
                // still orders the lot lists and the pharmacist's checks);
                // left without a description there, it keeps its own.
                if (in.LotNumber.compare(leftLot, Qt::CaseInsensitive) == 0) {
                    in.ExpireDate = c.GetFieldValue(2);
                    if (in.MyDescription.trimmed().isEmpty())
                        in.MyDescription = c.GetFieldValue(3);
                }
            }
        }
        // Goods moved into another lot the item already has (numbers may be
        // used again) join that lot and take its date, as the lot dialog put
        // it: one lot number, one date.
        if (!in.LotNumber.trimmed().isEmpty() && in.LotNumber.compare(leftLot, Qt::CaseInsensitive) != 0) {
            // The document's own rows are left out under both its numbers, so that a date it wrote
            // earlier does not answer for the lot. Rows from outside transfers are asked first, as
            // they carry the date the goods came with.
            CQRowset o(m_ctx->ds);
            if (!o.Open(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE LotNumber = ? AND ItemCode = ?"
                                       " AND NOT (TransType = ? AND DocNo IN (?, ?))"
                                       " ORDER BY CASE WHEN TransType = 10 THEN 1 ELSE 0 END, RowOrder"),
                        QVariantList{in.LotNumber.trimmed(), in.ItemCode, kind, docNo, oldDocNo}))
                return ZQSide::Fail(ds);
            if (!o.IsEOF())
                in.ExpireDate = o.GetFieldValue(1);
        }
        const double amount = ZQRound(cost * in.LotQty, m_ctx->AmountDecimals);
        // A record already stored keeps the amount LoadLotLines read from BalAmount, so the row's
        // balance amount survives an edit, while Amount is worked out anew. A new record starts
        // with both equal.
        if (in.RowOrder == -1)
            in.Amount = amount;
        if (!writeLotIn(kind, in, oldDocNo, docNo, docDate, period, cost, amount, in.Amount))
            return false;
    }
    return recountLots(touched) && keepsWhatWasTaken();
}

// Lots that are not short are entered too, with 0. SaveLotLines checks only the lots in this hash,
// so leaving them out would let an edit drive them below zero unnoticed.
bool ZQSideLots::lotsShort(const QSet<LotKey>& lots, QHash<LotKey, double>& shortBy) const
{
    for (const LotKey& k : lots) {
        double s = 0;
        if (!lotShort(k, s))
            return false;
        shortBy.insert(k, s);
    }
    return true;
}

// Adds up the negative balances of a lot by warehouse. Balances of 5, -2 and -1 give a shortage of
// 3: a surplus in one warehouse does not make up for a lack in another. It returns false only when
// the query fails.
bool ZQSideLots::lotShort(const LotKey& lot, double& shortBy) const
{
    shortBy = 0;
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT WHCode, SUM(COALESCE(BalQty, 0)) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ?"
                                " GROUP BY WHCode"),
                 QVariantList{lot.first, lot.second}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        shortBy += std::max(0.0, -ZQSide::Number(rs.GetFieldValue(2)));
    return true;
}

// Names the first lot a document brought in of which something has since been taken, that is,
// whose balance is below the quantity received. The small margin keeps rounding residue from
// counting as a taking. An empty result also stands for a kind that brings in no lots.
QString ZQSideLots::TakenLot(int kind, const QString& docNo) const
{
    if (!IsLotInKind(kind) && kind != 10)
        return QString();
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT LotNumber FROM ZQLotMaster WHERE TransType = ? AND DocNo = ?"
                                " AND COALESCE(BalQty, 0) < COALESCE(Qty, 0) - 0.000001 ORDER BY BillLineNumber, RowOrder"),
                 QVariantList{kind, docNo})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

// Removes a document's lot rows and brings the balances of its lots up to date. It does not look
// at the lot option, so rows stored earlier are removed even when lots are now switched off. What
// it remembers lasts until the next save clears it or another undo replaces it.
bool ZQSideLots::UndoLotLines(int kind, const QString& docNo)
{
    if (kind < 0 || kind > kAdjustOut)
        return true;
    CQDataSource& ds = m_ctx->db();
    if (!ZQSide::RequireUnit(ds, "lots"))
        return false;
    QSet<LotKey> touched;
    if (!storedLots(kind, docNo, touched))
        return ZQSide::Fail(ds);
    // What the stored version held, for a save of it that follows, and what
    // the lots it brought in were short of, which that save may not deepen.
    m_undoneKind = kind;
    m_undoneNo = docNo.trimmed();
    m_undone.clear();
    m_undoneShort.clear();
    QSet<LotKey> brought;
    // Shortages are measured before the rows are deleted. Afterwards the balances would lack these
    // goods, and the following save would compare itself with a shortage that the undo caused.
    if ((IsLotInKind(kind) || kind == 10)
        && !(storedLots(kind, docNo, brought, true) && lotsShort(brought, m_undoneShort)))
        return ZQSide::Fail(ds);
    // Both tables are read for the document before anything is deleted, since storedLineLots
    // serves the next save from this copy. Rows taken out have no expiry date or description of
    // their own and get blanks.
    for (const bool in : {true, false}) {
        CQRowset rows(m_ctx->ds);
        if (!rows.Open(in ? QStringLiteral("SELECT ItemCode, LotNumber, WHCode, ShelfCode, ExpireDate, MyDescription, BillLineNumber "
                                           "FROM ZQLotMaster WHERE TransType = ? AND DocNo = ? ORDER BY RowOrder")
                          : QStringLiteral("SELECT ItemCode, LotNumber, WHCode, ShelfCode, '', '', BillLineNumber "
                                           "FROM ZQLotOut WHERE TransType = ? AND DocNo = ? ORDER BY RowOrder"),
                       QVariantList{kind, docNo}))
            return ZQSide::Fail(ds);
        for (; !rows.IsEOF(); rows.FetchRow())
            m_undone << StoredLot{rows.GetFieldValue(1),         rows.GetFieldValue(2).trimmed(), rows.GetFieldValue(3).trimmed(),
                                  rows.GetFieldValue(4).trimmed(), rows.GetFieldValue(5),       rows.GetFieldValue(6),
                                  ZQSide::Int(rows.GetFieldValue(7)), in};
    }
    if (IsLotInKind(kind) || kind == 10) {
        if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQLotMaster WHERE TransType = ? AND DocNo = ?"), {kind, docNo}))
            return false;
        // A kind that only brings goods in has no rows in ZQLotOut and ends here. A transfer goes
        // on to give back what left the source.
        if (kind != 10)
            return recountLots(touched);
    }
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQLotOut WHERE TransType = ? AND DocNo = ? ORDER BY BillLineNumber, RowOrder"),
                 QVariantList{kind, docNo}))
        return ZQSide::Fail(ds);
    // Each taking is reversed with its own date, quantity and cost while its row can still be
    // read; the rows are deleted only after the loop.
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double cost = kind == 10 ? 0.0 : ZQSide::Number(rs.GetFieldValue("Cost"));
        if (!m_ctx->LotOut(-1, rs.GetFieldValue("DocDate"), ZQSide::Number(rs.GetFieldValue("LotQty")),
                           ZQSide::Number(rs.GetFieldValue("CostOfLot")), cost, rs.GetFieldValue("ItemCode"),
                           rs.GetFieldValue("LotNumber")))
            return false;
    }
    // The recount comes last because it works from the rows in the tables: run before the
    // deletion, it would still count the takings being undone.
    return ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQLotOut WHERE TransType = ? AND DocNo = ?"), {kind, docNo})
        && recountLots(touched);
}

// Blank text becomes a null string instead of being converted, so a lot without an expiry date is
// not passed to the date conversion.
QString ZQSideLots::StoredExpireDate(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : XDateToStore(text.trimmed());
}

// Adds the lots of a stored document to the set without clearing it first, so callers can gather
// from several sources. With broughtOnly the lots it took out are left aside. An empty document
// number adds nothing and counts as success.
bool ZQSideLots::storedLots(int kind, const QString& docNo, QSet<LotKey>& lots, bool broughtOnly) const
{
    if (docNo.isEmpty())
        return true;
    for (const char* table : {"ZQLotMaster", "ZQLotOut"}) {
        if (broughtOnly && qstrcmp(table, "ZQLotOut") == 0)
            continue;
        CQRowset rs(m_ctx->ds);
        if (!rs.Open(QStringLiteral("SELECT ItemCode, LotNumber FROM %1 WHERE TransType = ? AND DocNo = ?").arg(QLatin1String(table)),
                     QVariantList{kind, docNo}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            lots.insert({rs.GetFieldValue(1), rs.GetFieldValue(2)});
    }
    return true;
}

bool ZQSideLots::removeUnlisted(int kind, const QString& oldDocNo)
{
    // A transfer's records alternate: entering (ZQLotMaster), leaving (ZQLotOut).
    QList<QVariant> keepIn, keepOut;
    for (int i = 0; i < LotList.size(); ++i) {
        const _LOTITEM_LIST& r = LotList.at(i);
        // A record with row number -1 has no row to keep.
        if (r.RowOrder == -1)
            continue;
        const bool in = kind == 10 ? i % 2 == 0 : IsLotInKind(kind);
        (in ? keepIn : keepOut) << r.RowOrder;
    }
    CQDataSource& ds = m_ctx->db();
    auto remove = [&](const char* table, const QList<QVariant>& keep) {
        QString sql = QStringLiteral("DELETE FROM %1 WHERE TransType = ? AND DocNo = ?").arg(QLatin1String(table));
        QVariantList params{kind, oldDocNo};
        // With nothing to keep, the condition is left off and all rows of the document go, since
        // an empty list after NOT IN is not valid in every SQL dialect. If rows 1, 2 and 3 are
        // stored and the list holds 1 and 3, row 2 is deleted.
        if (!keep.isEmpty()) {
            sql += QStringLiteral(" AND RowOrder NOT IN (%1)").arg(QStringList(keep.size(), QStringLiteral("?")).join(QLatin1Char(',')));
            params += keep;
        }
        return ZQSide::Exec(ds, sql, params);
    };
    return (!(IsLotInKind(kind) || kind == 10) || remove("ZQLotMaster", keepIn))
        && (!(IsLotOutKind(kind) || kind == 10) || remove("ZQLotOut", keepOut));
}

// Builds the statement that fills the record of days a lot moved. The lot filter is put in twice,
// once for each half of the UNION, so with oneLot the caller binds item and lot twice; without it
// nothing is bound and all lots are covered. UNION merges a day with several movements into one
// row. It only inserts, so old rows must be deleted first.
QString ZQSideLots::LotDaysStatement(bool oneLot)
{
    // A day a lot moved: a day any of its rows, in or out, is dated; the
    // lot's description and its expiry date from the rows that brought it.
    const QString lot = oneLot ? QStringLiteral(" WHERE ItemCode = ? AND LotNumber = ?") : QString();
    return QStringLiteral("INSERT INTO ZQLOTMASTERPERIOD (ItemCode, LotNumber, DocDate, MyDescription, ExpireDate) "
                          "SELECT d.ItemCode, d.LotNumber, d.DocDate, "
                          "(SELECT MAX(m.MyDescription) FROM ZQLotMaster m WHERE m.ItemCode = d.ItemCode AND m.LotNumber = d.LotNumber), "
                          "(SELECT MIN(m.ExpireDate) FROM ZQLotMaster m WHERE m.ItemCode = d.ItemCode AND m.LotNumber = d.LotNumber) "
                          "FROM (SELECT ItemCode, LotNumber, DocDate FROM ZQLotMaster%1 "
                          "UNION SELECT ItemCode, LotNumber, DocDate FROM ZQLotOut%1) d "
                          "WHERE d.DocDate IS NOT NULL AND COALESCE(d.ItemCode, '') <> '' AND COALESCE(d.LotNumber, '') <> '' "
                          "AND EXISTS (SELECT 1 FROM ZQLotMaster m WHERE m.ItemCode = d.ItemCode AND m.LotNumber = d.LotNumber)")
        .arg(lot);
}

// Recounts each lot from its rows and rebuilds its day records. It has to come after the last
// change to the lot rows, as it takes their state at that moment. RecountLot reports success with
// 1; anything else stops the loop and fails the caller.
bool ZQSideLots::recountLots(const QSet<LotKey>& lots) const
{
    CZQDumpProcJob job(m_ctx->ds);
    job.SetQtyDecimals(m_ctx->QtyDecimals);
    job.SetAmountDecimals(m_ctx->AmountDecimals);
    CQDataSource& ds = m_ctx->db();
    for (const LotKey& k : lots) {
        job.m_ItemCode = k.first;
        if (job.RecountLot(k.second) != 1)
            return ZQSide::Fail(ds);
        // The lot's record for each day it moved (ZQLOTMASTERPERIOD): what
        // the lot dialogs show of it for a document of that day, its
        // description and expiry date. Made again from the lot's rows, by the
        // rule the company's upgrade fills it with for the lots of before.
        if (!ZQSide::Exec(ds, QStringLiteral("DELETE FROM ZQLOTMASTERPERIOD WHERE ItemCode = ? AND LotNumber = ?"),
                          {k.first, k.second})
            || !ZQSide::Exec(ds, LotDaysStatement(true), {k.first, k.second, k.first, k.second}))
            return false;
    }
    return true;
}


// Reads a document's lots back into LotList with their row numbers, which is what lets a later
// save rewrite the same rows. It appends, so the list should be empty beforehand if only this
// document is wanted. A transfer is loaded in pairs, entering then leaving.
bool ZQSideLots::LoadLotLines(int kind, const QString& docNo)
{
    if (kind < 0 || kind > kAdjustOut)
        return true;
    const int d = m_ctx->AmountDecimals;
    if (IsLotInKind(kind)) {
        CQRowset rs(m_ctx->ds);
        if (!rs.Open(QStringLiteral("SELECT * FROM ZQLotMaster WHERE TransType = ? AND DocNo = ? ORDER BY BillLineNumber, RowOrder"),
                     QVariantList{kind, docNo}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            LotList.append(_LOTITEM_LIST(rs.GetFieldValue("ItemCode"), rs.GetFieldValue("LotNumber"),
                                         rs.GetFieldValue("ExpireDate"), rs.GetFieldValue("MyDescription"),
                                         rs.GetFieldValue("WHCode"), rs.GetFieldValue("ShelfCode"),
                                         rs.GetFieldValueDouble(QStringLiteral("Amount"), d),
                                         rs.GetFieldValueDouble(QStringLiteral("Qty"), m_ctx->QtyDecimals),
                                         rs.GetFieldValueDouble(QStringLiteral("Cost"), m_ctx->CostDecimals),
                                         ZQSide::Int(rs.GetFieldValue("BillLineNumber")),
                                         rs.GetFieldValueInt(QStringLiteral("RowOrder"))));
        return true;
    }
    // A transfer's lots entering the destination, each to go beside the lot it left.
    ZQLotList entering;
    if (kind == 10) {
        CQRowset in(m_ctx->ds);
        if (!in.Open(QStringLiteral("SELECT * FROM ZQLotMaster WHERE TransType = 10 AND DocNo = ? ORDER BY BillLineNumber, RowOrder"),
                     QVariantList{docNo}))
            return false;
        for (; !in.IsEOF(); in.FetchRow())
            entering << _LOTITEM_LIST(in.GetFieldValue("ItemCode"), in.GetFieldValue("LotNumber"), in.GetFieldValue("ExpireDate"),
                                      in.GetFieldValue("MyDescription"), in.GetFieldValue("WHCode"), in.GetFieldValue("ShelfCode"),
                                      in.GetFieldValueDouble(QStringLiteral("BalAmount"), d),
                                      in.GetFieldValueDouble(QStringLiteral("Qty"), m_ctx->QtyDecimals),
                                      in.GetFieldValueDouble(QStringLiteral("Cost"), m_ctx->CostDecimals),
                                      ZQSide::Int(in.GetFieldValue("BillLineNumber")),
                                      in.GetFieldValueInt(QStringLiteral("RowOrder")));
    }
    CQRowset rs(m_ctx->ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQLotOut WHERE TransType = ? AND DocNo = ? ORDER BY BillLineNumber, RowOrder"),
                 QVariantList{kind, docNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString item = rs.GetFieldValue("ItemCode");
        const QString lot = rs.GetFieldValue("LotNumber");
        const int line = ZQSide::Int(rs.GetFieldValue("BillLineNumber"));
        if (kind == 10) {
            // The entering lot of the pair comes first: of the line's entering
            // rows not yet paired, the one of the lot it left (the program's
            // choice keeps the numbers), else the first.
            int at = -1;
            // If the line's entering rows are B then A and the lot that left is A, the first pass
            // notes B as a fallback and then settles on A. The row is taken out of the list below,
            // so the next leaving lot, B, finds its own.
            for (int i = 0; i < entering.size(); ++i) {
                const _LOTITEM_LIST& e = entering.at(i);
                if (e.ItemCode != item || e.BillLineNumber != line)
                    continue;
                if (at < 0)
                    at = i;
                if (e.LotNumber.compare(lot, Qt::CaseInsensitive) == 0) {
                    at = i;
                    break;
                }
            }
            // Without a partner an empty record fills the place, so that leaving records stay at
            // odd positions. On a save such a record has neither lot nor row number and is
            // skipped.
            LotList.append(at < 0 ? _LOTITEM_LIST() : entering.takeAt(at));
        }
        _LOTITEM_LIST r(item, lot, QString(), QString(), QString(), QString(), 0.0,
                        rs.GetFieldValueDouble(QStringLiteral("LotQty"), m_ctx->QtyDecimals),
                        rs.GetFieldValueDouble(QStringLiteral("CostOfLot"), m_ctx->CostDecimals), line,
                        rs.GetFieldValueInt(QStringLiteral("RowOrder")));
        CQRowset m(m_ctx->ds);
        // A row in ZQLotOut holds neither date nor description, so they come from the first row
        // that brought the lot in. Transfers are passed over because they only moved it. If none
        // is found, the fields stay blank and the record is still loaded.
        if (m.Open(QStringLiteral("SELECT ExpireDate, MyDescription, BalAmount FROM ZQLotMaster WHERE ItemCode = ? AND "
                                  "LotNumber = ? AND TransType <> 10 ORDER BY RowOrder"),
                   QVariantList{item, lot})
            && !m.IsEOF()) {
            r.ExpireDate = m.GetFieldValue(1);
            r.MyDescription = m.GetFieldValue(2);
            r.Amount = ZQRound(ZQSide::Number(m.GetFieldValue(3)), d);
        }
        LotList.append(r);
    }
    return true;
}

// Gives the first stored lot of a document line, or an empty string when there is none. Kinds
// outside IsLotInKind are looked up in ZQLotOut, so for a transfer this is the lot the goods left.
QString ZQSideLots::GetLineLotNumber(const QString& docNo, const QString& itemCode, int lineNumber, int kind) const
{
    CQRowset rs(m_ctx->ds);
    const QString table = IsLotInKind(kind) ? QStringLiteral("ZQLotMaster") : QStringLiteral("ZQLotOut");
    if (!rs.Open(QStringLiteral("SELECT LotNumber FROM %1 WHERE DocNo = ? AND ItemCode = ? AND BillLineNumber = ? AND "
                                "TransType = ? ORDER BY RowOrder")
                     .arg(table),
                 QVariantList{docNo, itemCode, lineNumber, kind})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1);
}
