/*
 * Keeps the stored balances of one lot's rows in ZQLotMaster, either by moving them or by
 * rebuilding them. UpdateLotOut shifts the balances by a single document's quantity and cost,
 * inside a transaction it opens itself. RecountLot ignores the stored balances, starts again from
 * the received quantities and replays the takes recorded in ZQLotOut. Both work on m_ItemCode and
 * the rounding digits, which must be set before the call, and both return 1 on success or 0 with
 * the reason in m_error.
 */
#include "CZQDumpProcJob.h"
#include "ZQTexts.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"

#include <algorithm>
#include <cmath>
#include <vector>

CZQDumpProcJob::CZQDumpProcJob(CQDataSource* ds) : m_ds(ds) {}

CQDataSource* CZQDumpProcJob::ds() const { return m_ds ? m_ds : ZQCompanyDataSource(); }

namespace {

// moveQty and moveAmount hold the row's share of the move without direction; the sign is applied
// only when the row is written.
struct LotRow {
    qint64 rowOrder = 0;
    double qty = 0, balQty = 0, balAmount = 0;
    double moveQty = 0, moveAmount = 0;
};

// Highest BalQtyPeriod column looked for; it also sizes LotPlace::bal, which has one slot more for
// the current balance.
constexpr int kLotPeriods = 13;

} // namespace

int CZQDumpProcJob::UpdateLotOut(const QString& lotNumber)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect()) {
        m_error = ZQRes(QStringLiteral("ENGINE_NO_DATABASE"));
        return 0;
    }
    if (m_Sign != 1 && m_Sign != -1) {
        m_error = ZQRes(QStringLiteral("ENGINE_BAD_SIGN"));
        return 0;
    }
    const double qty = ZQRound(m_LotQty, m_qtyDigits);
    // Nothing to move counts as success. The negated test also stops a NaN, which a plain qty <= 0
    // would let through.
    if (!(qty > 0))
        return 1;

    CQTransaction tr(db);
    if (!tr.StartTransaction()) {
        m_error = db->GetLastError();
        return 0;
    }
    // The error text is fetched before the abort, so that the rollback cannot replace the message
    // of the statement that failed.
    auto failed = [&](const QString& why) {
        m_error = why.isEmpty() ? db->GetLastError() : why;
        tr.Abort();
        return 0;
    };

    std::vector<LotRow> rows;
    QList<int> periodColumns;
    {
        CQRowset rs(db);
        QString sql = QStringLiteral("SELECT * FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ? ORDER BY RowOrder");
        // The new balances are computed here from the values read, so the rows stay locked until
        // the commit; otherwise two documents could overwrite each other's move.
        if (db->Dialect().IsPostgreSQL())
            sql += QStringLiteral(" FOR UPDATE");
        if (!rs.Open(sql, {m_ItemCode, lotNumber}))
            return failed(QString());
        // Only period columns the table really has go into the update.
        for (int n = 1; n <= kLotPeriods; ++n)
            if (rs.FieldIndex(QStringLiteral("BalQtyPeriod%1").arg(n)) > 0)
                periodColumns << n;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            LotRow r;
            r.rowOrder = rs.GetFieldValueInt64(QStringLiteral("RowOrder"));
            r.qty = rs.GetFieldValueDouble(QStringLiteral("Qty"));
            r.balQty = rs.GetFieldValueDouble(QStringLiteral("BalQty"));
            r.balAmount = rs.GetFieldValueDouble(QStringLiteral("BalAmount"));
            rows.push_back(r);
        }
    }
    // A missing lot is an error here because the quantity would have no row to go to; RecountLot
    // treats it as nothing to do.
    if (rows.empty())
        return failed(ZQRes(QStringLiteral("ENGINE_LOT_NOT_FOUND")).arg(lotNumber, m_ItemCode));

    // Taken in receipt order, given back in the reverse order; what the rows
    // cannot hold goes to the last (first) row, so the lot's total is exact.
    double remaining = qty;
    if (m_Sign > 0) {
        // With balances 5 and 3 and a quantity of 10, the rows give 5 and 3, and the remaining 2
        // is added to the last row, whose balance ends at -2.
        for (LotRow& r : rows) {
            const double take = std::min(std::max(r.balQty, 0.0), remaining);
            r.moveQty = ZQRound(take, m_qtyDigits);
            remaining = ZQRound(remaining - r.moveQty, m_qtyDigits);
        }
        rows.back().moveQty = ZQRound(rows.back().moveQty + remaining, m_qtyDigits);
    } else {
        // A row takes back at most what has left it, Qty less BalQty. With two rows of 5 holding 0
        // and 3, a return of 4 puts 2 on the second and 2 on the first.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const double give = std::min(std::max(it->qty - it->balQty, 0.0), remaining);
            it->moveQty = ZQRound(give, m_qtyDigits);
            remaining = ZQRound(remaining - it->moveQty, m_qtyDigits);
        }
        rows.front().moveQty = ZQRound(rows.front().moveQty + remaining, m_qtyDigits);
    }
    // The cost follows the quantity; the last moved row takes the rounding rest.
    const double cost = ZQRound(m_CostOfLot, m_amountDigits);
    double costLeft = cost;
    LotRow* lastMoved = nullptr;
    for (LotRow& r : rows) {
        if (r.moveQty == 0)
            continue;
        // A cost of 10.00 over three rows of 1 gives 3.33 each at two digits; the 0.01 left in
        // costLeft makes the last share 3.34, so the shares add up to the cost.
        r.moveAmount = ZQRound(cost * r.moveQty / qty, m_amountDigits);
        costLeft = ZQRound(costLeft - r.moveAmount, m_amountDigits);
        lastMoved = &r;
    }
    if (lastMoved)
        lastMoved->moveAmount = ZQRound(lastMoved->moveAmount + costLeft, m_amountDigits);

    // The document's period: the period balances from it on move.
    int period = 1;
    // Without period columns, a ZQPeriod table or a period containing the date, the period stays 1
    // and every period column present moves.
    if (!periodColumns.isEmpty() && db->Dialect().TableExists(*db, QStringLiteral("ZQPeriod"))) {
        CQRowset rs(db);
        const QString date = m_DocDate.trimmed();
        if (rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ? ORDER BY "
                                   "RowOrder LIMIT 1"),
                    {date, date})
            && !rs.IsEOF())
            period = std::max(1, rs.GetFieldValueInt(QStringLiteral("PeriodNo")));
    }

    const double sign = m_Sign > 0 ? -1.0 : 1.0; // taking out lowers the balance
    for (const LotRow& r : rows) {
        if (r.moveQty == 0 && r.moveAmount == 0)
            continue;
        QString sets = QStringLiteral("BalQty = ?, BalAmount = ?");
        QVariantList params{ZQRound(r.balQty + sign * r.moveQty, m_qtyDigits),
                            ZQRound(r.balAmount + sign * r.moveAmount, m_amountDigits)};
        for (int n : std::as_const(periodColumns)) {
            if (n < period)
                continue;
            // These are end-of-period balances, so a document in period 4 changes columns 4 and up
            // and leaves 1 to 3 alone. COALESCE is needed because adding to a NULL would leave
            // NULL.
            sets += QStringLiteral(", BalQtyPeriod%1 = COALESCE(BalQtyPeriod%1, 0) + ?").arg(n);
            params << sign * r.moveQty;
        }
        params << r.rowOrder;
        // Exactly one row must change; any other result rolls back the rows already updated.
        if (db->Execute(QStringLiteral("UPDATE ZQLotMaster SET %1 WHERE RowOrder = ?").arg(sets), params) != 1)
            return failed(QString());
    }
    if (!tr.Commit()) {
        m_error = db->GetLastError();
        return 0;
    }
    return 1;
}

namespace {

struct LotPlace {
    qint64 rowOrder = 0;
    QString place; // warehouse and shelf, upper case
    double qty = 0, cost = 0, amount = 0;
    double bal[kLotPeriods + 1] = {}; // [0] now, [n] at the end of period n
};

// Both parts are trimmed and upper-cased so that receipts and takes match despite spacing or case.
// The tab keeps "A" with "BC" apart from "AB" with "C".
QString placeKey(const QString& wh, const QString& shelf)
{
    return wh.trimmed().toUpper() + QLatin1Char('\t') + shelf.trimmed().toUpper();
}

} // namespace

// Writes absolute balances, not differences, so repeating it on unchanged data gives the same
// result. It opens no transaction itself: a caller that needs the row updates to stand or fall
// together must hold one.
int CZQDumpProcJob::RecountLot(const QString& lotNumber)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect()) {
        m_error = ZQRes(QStringLiteral("ENGINE_NO_DATABASE"));
        return 0;
    }
    std::vector<LotPlace> rows;
    QList<int> periodColumns;
    {
        CQRowset rs(db);
        QString sql = QStringLiteral("SELECT * FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ? "
                                     "ORDER BY DocDate, RowOrder");
        if (db->Dialect().IsPostgreSQL())
            sql += QStringLiteral(" FOR UPDATE");
        if (!rs.Open(sql, {m_ItemCode, lotNumber})) {
            m_error = db->GetLastError();
            return 0;
        }
        for (int n = 1; n <= kLotPeriods; ++n)
            if (rs.FieldIndex(QStringLiteral("BalQtyPeriod%1").arg(n)) > 0)
                periodColumns << n;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            LotPlace r;
            r.rowOrder = rs.GetFieldValueInt64(QStringLiteral("RowOrder"));
            r.place = placeKey(rs.GetFieldValue("WHCode"), rs.GetFieldValue("ShelfCode"));
            r.qty = ZQRound(rs.GetFieldValueDouble(QStringLiteral("Qty")), m_qtyDigits);
            r.cost = rs.GetFieldValueDouble(QStringLiteral("Cost"));
            r.amount = rs.GetFieldValueDouble(QStringLiteral("Amount"));
            // Every column starts at the full received quantity, whatever the receipt's date; the
            // takes are then subtracted column by column.
            for (double& b : r.bal)
                b = r.qty;
            rows.push_back(r);
        }
    }
    if (rows.empty())
        return 1;
    // What the lot's documents took, by place and period.
    struct Taken { QString place; int period; double qty; };
    std::vector<Taken> taken;
    {
        CQRowset rs(db);
        const QString sql = QStringLiteral("SELECT WHCode, ShelfCode, COALESCE(TransPeriod, 0), COALESCE(LotQty, 0) "
                                           "FROM ZQLotOut WHERE ItemCode = ? AND LotNumber = ? ORDER BY RowOrder");
        if (!rs.Open(sql, {m_ItemCode, lotNumber})) {
            m_error = db->GetLastError();
            return 0;
        }
        // A blank warehouse gives an empty key, meaning any place, even if a shelf is named;
        // placeKey would return a lone tab, which matches no such test.
        for (; !rs.IsEOF(); rs.FetchRow())
            taken.push_back({rs.GetFieldValue(1).trimmed().isEmpty() ? QString() : placeKey(rs.GetFieldValue(1), rs.GetFieldValue(2)),
                             rs.GetFieldValueInt(3), ZQRound(rs.GetFieldValueDouble(4), m_qtyDigits)});
    }
    // A quantity taken from the rows of a place (all rows for none): each gives
    // what it holds, the last of them what is left over.
    auto take = [&](const QString& place, int column, double qty) {
        LotPlace* last = nullptr;
        for (LotPlace& r : rows) {
            if (!place.isEmpty() && r.place != place)
                continue;
            last = &r;
            // A negative quantity passes through min unchanged, so it is added whole to the first
            // matching row and the loop ends there.
            const double t = std::min(std::max(r.bal[column], 0.0), qty);
            r.bal[column] = ZQRound(r.bal[column] - t, m_qtyDigits);
            qty = ZQRound(qty - t, m_qtyDigits);
            if (qty <= 0)
                return;
        }
        if (!last)
            last = &rows.back(); // taken from a place the lot never came to
        last->bal[column] = ZQRound(last->bal[column] - qty, m_qtyDigits);
    };
    // Each column is replayed on its own from the full quantities, column 0 with every take and
    // column n with those up to period n.
    for (int column = 0; column <= kLotPeriods; ++column) {
        // Placed takes first, so that one naming no place takes what is left.
        for (int pass = 0; pass < 2; ++pass)
            for (const Taken& t : taken) {
                // With 5 in A and 5 in B, a take of 5 from A and one of 5 without place empty
                // both. In the other order the unplaced take would empty A, and the placed one
                // would push A to -5 while B kept 5.
                if ((pass == 0) == t.place.isEmpty())
                    continue;
                // A period of 0 counts as period 1, so such a take lowers every column.
                if (column > 0 && std::max(t.period, 1) > column)
                    continue;
                take(t.place, column, t.qty);
            }
    }
    for (const LotPlace& r : rows) {
        const double bal = r.bal[0];
        // An untouched row keeps its received Amount, since quantity times unit cost may miss it
        // by rounding: 3 at 3.33 gives 9.99 for a receipt of 10.00.
        const double amount = std::fabs(bal - r.qty) < 1e-9 ? r.amount : ZQRound(bal * r.cost, m_amountDigits);
        QString sets = QStringLiteral("BalQty = ?, BalAmount = ?");
        QVariantList params{bal, amount};
        for (int n : std::as_const(periodColumns)) {
            sets += QStringLiteral(", BalQtyPeriod%1 = ?").arg(n);
            params << r.bal[n];
        }
        params << r.rowOrder;
        if (db->Execute(QStringLiteral("UPDATE ZQLotMaster SET %1 WHERE RowOrder = ?").arg(sets), params) < 0) {
            m_error = db->GetLastError();
            return 0;
        }
    }
    return 1;
}
