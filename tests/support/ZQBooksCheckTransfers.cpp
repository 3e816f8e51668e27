// The stock transfers against the movements they made (ZQBooksCheck.h).
#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <cmath>

namespace ZQBooksCheckDetail {

// A transfer's line keeps the cost its goods left the source at, the value
// its two movements carry (into the destination at what left the source);
// and a lot it brought goods into holds them at what they left their lot at.
void transfers(CQDataSource& db, int digits, QStringList& broken)
{
    // Where a column the comparison rests on is absent, the check ends here and adds nothing to
    // broken, unlike a query that fails, which goes through cannot.
    if (!hasColumns(db, QStringLiteral("ZQStkTransfSub"), {QStringLiteral("SumOfCost"), QStringLiteral("LineNumber")})
        || !hasColumns(db, QStringLiteral("ZQStkTransfSub3"), {QStringLiteral("SumOfCost"), QStringLiteral("LineNumber")}))
        return;
    // Formats with the same digits the amounts are rounded to, so a message shows the figures that
    // were compared: with 2 digits, 12.5 reads 12.50.
    auto shown = [digits](double v) { return QString::number(v, 'f', digits); };
    // Both queries below splice this in, so each must alias its outer table as l and have a DocNo
    // there. A header whose IsCancel is null counts as not cancelled, but one whose IsCompleteSave
    // is null fails the test and its lines are left out.
    const QString live = QStringLiteral("EXISTS (SELECT 1 FROM ZQStkTransfer h WHERE h.DocNo = l.DocNo AND h.IsCompleteSave = 1"
                                        " AND COALESCE(h.IsCancel, 0) = 0)");
    QList<QStringList> lines, lots;
    // The movements are summed in subqueries, not joined, so a line with several movement rows
    // still gives one row and its own cost is not multiplied. MyType 13 fills column 3, the cost
    // that went out, and MyType 12 column 4, the cost that came in.
    if (!query(db,
               QStringLiteral("SELECT l.DocNo, l.LineNumber, COALESCE(l.SumOfCost, 0),"
                              " (SELECT SUM(COALESCE(m.SumOfCost, 0)) FROM ZQStkTransfSub3 m WHERE m.DocNo = l.DocNo"
                              "  AND m.LineNumber = l.LineNumber AND m.MyType = 13 AND COALESCE(m.TransState, 0) = 0),"
                              " (SELECT SUM(COALESCE(m.SumOfCost, 0)) FROM ZQStkTransfSub3 m WHERE m.DocNo = l.DocNo"
                              "  AND m.LineNumber = l.LineNumber AND m.MyType = 12 AND COALESCE(m.TransState, 0) = 0)"
                              " FROM ZQStkTransfSub l WHERE COALESCE(l.TransState, 0) = 0 AND l.ItemCode <> '.' AND %1"
                              " ORDER BY l.DocNo, l.LineNumber")
                   .arg(live),
               QString(), lines)) {
        // A failed read here ends the lots' comparison below as well.
        cannot(db, QStringLiteral("the transfers' lines"), broken);
        return;
    }
    for (const QStringList& r : std::as_const(lines)) {
        // SUM over no rows is null, which arrives as empty text, while movements that sum to zero
        // arrive as a number and are still compared. Only the outgoing side is tested: a line with
        // 50 out and no incoming row goes on, reads 0 for the incoming cost and is reported.
        if (r.at(3).isEmpty()) // a line of no movement
            continue;
        const double line = ZQRound(r.at(2).toDouble(), digits), out = ZQRound(r.at(3).toDouble(), digits),
                     in = ZQRound(r.at(4).toDouble(), digits);
        // Both figures are held to the outgoing cost. With a line of 100, 100 out and 90 in, the
        // first test passes and the second reports it.
        if (!ZQMoneyEqual(line, out) || !ZQMoneyEqual(in, out))
            broken << QStringLiteral("transfer %1 line %2 keeps a cost of %3, its goods left at %4 and came in at %5")
                          .arg(r.at(0).trimmed(), r.at(1).trimmed(), shown(line), shown(out), shown(in));
    }
    // From here on only lots are compared. Returning now keeps what the lines above have already
    // put into broken.
    if (!hasColumns(db, QStringLiteral("ZQLotMaster"), {QStringLiteral("Amount"), QStringLiteral("TransType")})
        || !hasColumns(db, QStringLiteral("ZQLotOut"), {QStringLiteral("CostOfLot"), QStringLiteral("TransType")}))
        return;
    // The lots of a line that named the lots it moved (the lot of its
    // incoming movement is the one it brought the goods into).
    if (!query(db,
               QStringLiteral("SELECT l.DocNo, l.BillLineNumber, SUM(COALESCE(l.Amount, 0)),"
                              " (SELECT SUM(COALESCE(o.CostOfLot, 0)) FROM ZQLotOut o WHERE o.TransType = 10 AND o.DocNo = l.DocNo"
                              "  AND o.BillLineNumber = l.BillLineNumber AND o.ItemCode = l.ItemCode)"
                              " FROM ZQLotMaster l WHERE l.TransType = 10 AND %1 AND EXISTS (SELECT 1 FROM ZQStkTransfSub3 m"
                              "  WHERE m.DocNo = l.DocNo AND m.LineNumber = l.BillLineNumber AND m.MyType = 12"
                              "  AND m.LotNumber = l.LotNumber AND COALESCE(m.TransState, 0) = 0)"
                              " GROUP BY l.DocNo, l.BillLineNumber, l.ItemCode ORDER BY l.DocNo, l.BillLineNumber")
                   .arg(live),
               QString(), lots)) {
        cannot(db, QStringLiteral("the transfers' lots"), broken);
        return;
    }
    // Each row is one item of one line: the value brought into its named lots against the cost
    // taken from all the lots it drew on. Lots of 60 and 40 taken out must therefore come in at
    // 100 together.
    for (const QStringList& r : std::as_const(lots)) {
            const double in = ZQRound(r.at(2).toDouble(), digits), out = ZQRound(r.at(3).toDouble(), digits);
        // An empty column 3 means the line has no ZQLotOut row for the item, so there is no cost
        // to hold the incoming value to.
        if (!r.at(3).isEmpty() && !ZQMoneyEqual(in, out))
            broken << QStringLiteral("transfer %1 line %2 brought its lots in at %3, they left their lots at %4")
                          .arg(r.at(0).trimmed(), r.at(1).trimmed(), shown(in), shown(out));
    }
}

// A transfer line that named no lot brought its goods into the lots the
// program took them from: each of those lots holds them at what the line
// took out of it (where it brought in as much as it took).
void chosenTransferLots(CQDataSource& db, int digits, QStringList& broken)
{
    // LotNumber of ZQStkTransfSub3 is needed here because the query picks its lines by that column
    // being empty on the incoming movement.
    if (!hasColumns(db, QStringLiteral("ZQLotMaster"), {QStringLiteral("Amount"), QStringLiteral("TransType")})
        || !hasColumns(db, QStringLiteral("ZQLotOut"), {QStringLiteral("CostOfLot"), QStringLiteral("TransType")})
        || !hasColumns(db, QStringLiteral("ZQStkTransfSub3"), {QStringLiteral("LotNumber"), QStringLiteral("LineNumber")}))
        return;
    QList<QStringList> lots;
    // Grouping by lot holds each lot to its own cost, which a total per line would miss: lots
    // taken at 60 and 40 but brought in at 50 each agree at 100, yet both are reported. ItemCode
    // is grouped though not selected, since the subqueries match on it.
    if (!query(db,
               QStringLiteral("SELECT l.DocNo, l.BillLineNumber, l.LotNumber, SUM(COALESCE(l.Qty, 0)), SUM(COALESCE(l.Amount, 0)),"
                              " (SELECT SUM(COALESCE(o.LotQty, 0)) FROM ZQLotOut o WHERE o.TransType = 10 AND o.DocNo = l.DocNo"
                              "  AND o.BillLineNumber = l.BillLineNumber AND o.ItemCode = l.ItemCode AND o.LotNumber = l.LotNumber),"
                              " (SELECT SUM(COALESCE(o.CostOfLot, 0)) FROM ZQLotOut o WHERE o.TransType = 10 AND o.DocNo = l.DocNo"
                              "  AND o.BillLineNumber = l.BillLineNumber AND o.ItemCode = l.ItemCode AND o.LotNumber = l.LotNumber)"
                              " FROM ZQLotMaster l WHERE l.TransType = 10"
                              " AND EXISTS (SELECT 1 FROM ZQStkTransfer h WHERE h.DocNo = l.DocNo AND h.IsCompleteSave = 1"
                              "  AND COALESCE(h.IsCancel, 0) = 0)"
                              " AND EXISTS (SELECT 1 FROM ZQStkTransfSub3 m WHERE m.DocNo = l.DocNo AND m.LineNumber = l.BillLineNumber"
                              "  AND m.MyType = 12 AND COALESCE(m.LotNumber, '') = '' AND COALESCE(m.TransState, 0) = 0)"
                              " GROUP BY l.DocNo, l.BillLineNumber, l.ItemCode, l.LotNumber ORDER BY l.DocNo, l.BillLineNumber, l.LotNumber"),
               QString(), lots)) {
        cannot(db, QStringLiteral("the lots chosen for transfers"), broken);
        return;
    }
    for (const QStringList& r : std::as_const(lots)) {
        // Values are compared only for equal quantities: 10 taken at 100 and 6 brought in at 60
        // would differ without any cost being wrong. The small tolerance absorbs floating-point
        // noise in the summed quantities. An empty column 5 means the line took nothing from this
        // lot.
        if (r.at(5).isEmpty() || std::fabs(r.at(3).toDouble() - r.at(5).toDouble()) > 0.000001)
            continue;
        // Columns 4 and 6 are the values, 3 and 5 the quantities tested above, so the order of the
        // SELECT list must stay as it is.
        const double in = ZQRound(r.at(4).toDouble(), digits), out = ZQRound(r.at(6).toDouble(), digits);
        if (!ZQMoneyEqual(in, out))
            broken << QStringLiteral("transfer %1 line %2 brought lot %3 in at %4, it left the lot at %5")
                          .arg(r.at(0).trimmed(), r.at(1).trimmed(), r.at(2).trimmed(), QString::number(in, 'f', digits),
                               QString::number(out, 'f', digits));
    }
}

} // namespace ZQBooksCheckDetail
