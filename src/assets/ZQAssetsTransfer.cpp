/*
 * Turns stored depreciation periods into ledger vouchers and records which periods each voucher
 * carries. ZQTransferGroups sums ZQAssetsOfPeriod into one amount per type (and department), and
 * ZQSaveTransfer writes these as debit and credit lines. Beside the voucher it keeps
 * ZQAssetsTransfer, by type and period, and ZQAssetsTransferAsset, by asset with the amount
 * charged. The refusal of double transfers and the comparison with later depreciation runs both
 * rest on those two tables. A saved voucher comes back through ZQLoadTransferVoucher and is
 * written again by ZQResaveTransfer. Both writers run in one transaction and lock the years
 * concerned before they check anything.
 */
#include "ZQAssetsTransfer.h"

#include "ZQAssetsSchedule.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"
#include "ZQVoucherBuilder.h"

#include <cmath>
#include <functional>
#include <map>

// Gives 0 when the text is empty, not a number or not positive; ZQTransferGroups then leaves the
// year out of its condition.
int ZQTransferSelection::Year() const
{
    bool ok = false;
    const QString t = year.trimmed();
    int y = t.toInt(&ok);
    if (!ok || y <= 0)
        return 0;
    // The comparison is of text, which for four-digit years agrees with the order of the numbers:
    // 2567 becomes 2024, while 2024 and 2400 stay as they are.
    return t > QLatin1String("2400") ? y - 543 : y;
}

// An empty first period means 1 to 12, whatever the last one holds, and a first period alone means
// just that one. "3" and "5" give 3, 4, 5; "0" and "14" are cut to 1 to 12; "5" and "3", or a text
// that is no number, give an empty list.
std::vector<int> ZQTransferSelection::Periods() const
{
    bool ok1 = false, ok2 = false;
    const QString f = firstPeriod.trimmed(), l = lastPeriod.trimmed();
    int first = 1, last = 12;
    if (!f.isEmpty()) {
        first = f.toInt(&ok1);
        last = l.isEmpty() ? first : l.toInt(&ok2);
        if (!ok1 || (!l.isEmpty() && !ok2))
            return {};
    }
    std::vector<int> out;
    for (int p = std::max(1, first); p <= std::min(12, last); ++p)
        out.push_back(p);
    return out;
}

namespace {

// The year the rows of year y may end in: the next one when the accounting
// year does not begin on 1 January.
bool lastYearOf(CQDataSource& ds, int y, int& last)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT StartDate FROM ZQPeriod WHERE PeriodNo > 0 AND PeriodNo < 13 ORDER BY PeriodNo")))
        return false;
    const QDate first = rs.IsEOF() ? QDate() : ZQAssetsDate(rs.GetFieldValue(1));
    // Only the month and day of the first period matter, since the period table may stand at
    // another year than y. With a start of 2024/04/01, y = 2023 gives 2024; with a start on 1
    // January, or no periods at all, last is y itself.
    last = first.isValid() && !(first.month() == 1 && first.day() == 1) ? y + 1 : y;
    return true;
}

// A type that is not found gives two empty accounts and still returns true; false is kept for a
// failed read. ZQSaveTransfer passes over a group with both accounts empty and stops at one with a
// single account.
bool typeAccounts(CQDataSource& ds, const QString& type, QString& dr, QString& cr)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DrAccountCode, CrAccountCode FROM ZQAssetsType WHERE Code = ?"), {type}))
        return false;
    dr = rs.IsEOF() ? QString() : rs.GetFieldValue(1).trimmed();
    cr = rs.IsEOF() ? QString() : rs.GetFieldValue(2).trimmed();
    return true;
}

// Runs the writing of a transfer as one unit of work; a step that stops it
// says why in the outcome, a statement that fails leaves Failed with the
// database's message.
ZQTransferOutcome runTransferWork(CQDataSource& ds, const std::function<bool(CQDataSource&, ZQTransferOutcome&)>& work)
{
    ZQTransferOutcome out;
    QString error;
    const bool ok = ZQRunInTransaction(&ds, error, [&](CQDataSource& db) { return work(db, out); });
    // The work may have set Saved before the unit as a whole failed; without this the caller would
    // take a voucher that was not kept for a stored one.
    if (!ok && out.status == ZQTransferStatus::Saved)
        out.status = ZQTransferStatus::Failed;
    // Only Failed takes the database's message. The other outcomes keep the detail their own step
    // gave, such as a batch or a voucher number.
    if (!ok && out.status == ZQTransferStatus::Failed && out.detail.isEmpty())
        out.detail = error;
    return out;
}

// Inside the unit: the number is no other source's and the date lies in an open period.
bool numberAndDateFree(CQDataSource& db, const QString& docNo, const QString& date, ZQTransferOutcome& out)
{
    CQRowset rs(db);
    // The number is looked up without its book, so the same number from another source refuses the
    // transfer in whichever book it stands. A false return that leaves the status alone means a
    // failed statement, which runTransferWork turns into Failed.
    if (!rs.Open(QStringLiteral("SELECT Source FROM ZQTrans WHERE DocNo = ? AND Source <> ?"), {docNo, kAssetsVoucherSource}))
        return false;
    if (!rs.IsEOF()) {
        out.status = ZQTransferStatus::OtherSource;
        return false;
    }
    rs.Close();
    if (!ZQIsPeriodOpen(db, date)) {
        out.status = ZQTransferStatus::Closed;
        return false;
    }
    return true;
}

// Inside the unit: the voucher written, whether it stands confirmed told. One that
// replaces a voucher the accountant posted in a batch stays in that batch,
// confirmed; where it would not balance the posted one is kept and the
// transfer stops, naming the batch.
bool writeTransferVoucher(CQDataSource& db, const ZQVoucherData& voucher, bool confirm, int digits, ZQTransferOutcome& out)
{
    QString batch;
    // Zero means the voucher posted in a batch was kept, below zero a failed write, above zero a
    // voucher written.
    const int written = ZQWriteVoucher(db, voucher, confirm, digits, &out.confirmed, &batch);
    if (written == 0) {
        out.status = ZQTransferStatus::BatchKept;
        out.detail = batch;
    }
    if (written <= 0)
        return false;
    // The voucher is told as confirmed only when ZQWriteVoucher says so and there is a ground for
    // it: the caller asked for it, or a batch holds the voucher.
    out.confirmed = out.confirmed && (confirm || !batch.isEmpty());
    return true;
}

} // namespace

// Builds a condition for queries that name their transfer table t, which must have DocNo, BookCode
// and FixedYear. It holds where a live voucher carries the row, or where the voucher is no longer
// there and its year is already closed. With posted, a live voucher must be confirmed as well.
bool ZQTransfersInLedger(CQDataSource& ds, QString& condition, QVariantList& params, bool posted)
{
    // The year the last year end closed, as transfers name years: the
    // Christian year its accounting year began in.
    int ended = 0;
    // Without the table, or without a readable date in it, ended stays 0 and the closed-year half
    // matches no positive year.
    if (ds.Dialect().TableExists(ds, QStringLiteral("ZQYearPeriodBal"))) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT MAX(StopDate) FROM ZQYearPeriodBal")))
            return false;
        // The day after the stop begins the next accounting year, and one year back is the start
        // of the closed one. A stop of 2024/12/31 gives 2024/01/01, so 2024; a stop of 2025/03/31
        // gives 2024/04/01, also 2024.
        if (const QDate stop = rs.IsEOF() ? QDate() : ZQAssetsDate(rs.GetFieldValue(1)); stop.isValid())
            ended = stop.addDays(1).addYears(-1).year();
    }
    // The second half looks for a voucher whether cancelled or not. A cancelled voucher therefore
    // fails both halves and frees its periods, even in a closed year.
    condition = QStringLiteral("(EXISTS (SELECT 1 FROM ZQTrans h WHERE h.DocNo = t.DocNo AND h.BookCode = t.BookCode AND h.Source = ?"
                               " AND COALESCE(h.IsCancel, 0) = 0%1) OR (t.FixedYear <= ? AND NOT EXISTS (SELECT 1 FROM ZQTrans h"
                               " WHERE h.DocNo = t.DocNo AND h.BookCode = t.BookCode AND h.Source = ?)))")
                    .arg(posted ? QStringLiteral(" AND COALESCE(h.IsConfirm, 0) = 1") : QString());
    // The values follow the order of the marks in the condition, and posted adds no mark, so both
    // forms take the same three. A caller puts its own values before or after them according to
    // where it places the condition.
    params = {kAssetsVoucherSource, ended, kAssetsVoucherSource};
    return true;
}

// Compares what unconfirmed, uncancelled vouchers recorded with what the schedules say now, by
// asset, year and period. Rows without a recorded amount are left out, as they give nothing to
// compare.
bool ZQTransfersOutOfStep(CQDataSource& ds, QStringList& vouchers)
{
    vouchers.clear();
    QStringList byPeriod;
    for (int p = 1; p <= 12; ++p)
        byPeriod << QStringLiteral("WHEN %1 THEN COALESCE(p.AssetsPeriod%1, 0)").arg(p);
    CQRowset rs(ds);
    // The inner sum runs over the asset's rows of that year, because a year may be split into
    // several rows by department. An asset with no rows left counts as 0. Differences under 0.005
    // are taken as rounding: 100.00 against 100.004 is in step, against 100.01 it is not.
    if (!rs.Open(QStringLiteral("SELECT t.DocNo, t.BookCode FROM ZQAssetsTransferAsset t JOIN ZQTrans h ON h.DocNo = t.DocNo AND "
                                "h.BookCode = t.BookCode AND h.Source = ? AND COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.IsConfirm, 0) = 0 "
                                "WHERE t.Amount IS NOT NULL GROUP BY t.DocNo, t.BookCode, t.FixedYear, t.PeriodNo, t.AssetsCode "
                                "HAVING ABS(SUM(t.Amount) - (SELECT COALESCE(SUM(CASE t.PeriodNo %1 ELSE 0 END), 0) FROM ZQAssetsOfPeriod p "
                                "WHERE p.AssetsCode = t.AssetsCode AND SUBSTR(p.StartCalcDate, 1, 4) = CAST(t.FixedYear AS VARCHAR(4)))) "
                                ">= 0.005 ORDER BY t.DocNo, t.BookCode")
                     .arg(byPeriod.join(QLatin1Char(' '))),
                 QVariantList{kAssetsVoucherSource}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The query gives a row for each asset and period that differs, so a voucher can come up
        // many times and is listed once. ZQTransferInStep builds the same "number (book)" text to
        // find its voucher, so the two formats must change together.
        const QString named = QStringLiteral("%1 (%2)").arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed());
        if (!vouchers.contains(named))
            vouchers << named;
    }
    return true;
}

// False has two meanings: with error filled the check could not be made, with error empty the
// voucher is out of step. A confirmed voucher is not in the list searched here and so counts as in
// step.
bool ZQTransferInStep(CQDataSource& ds, const QString& docNo, const QString& bookCode, QString& error)
{
    error.clear();
    QStringList out;
    if (!ZQTransfersOutOfStep(ds, out)) {
        error = ds.GetLastError();
        return false;
    }
    return !out.contains(QStringLiteral("%1 (%2)").arg(docNo.trimmed(), bookCode.trimmed()));
}

bool ZQTransferGroups(CQDataSource& ds, const ZQTransferSelection& sel, int digits, std::vector<ZQTransferGroup>& groups,
                      QString& error)
{
    groups.clear();
    // Schedules can outlast their asset until the next depreciation run, so rows whose code has
    // left the register are not transferred.
    QString where = QStringLiteral(" WHERE AssetsCode IN (SELECT Code FROM ZQAssetsMaster)");
    QVariantList params;
    if (const int y = sel.Year(); y > 0) {
        int last = y;
        if (!lastYearOf(ds, y, last)) {
            error = ds.GetLastError();
            return false;
        }
        where += QStringLiteral(" AND SUBSTR(StartCalcDate, 1, 4) = ? AND SUBSTR(StopCalcDate, 1, 4) <= ?");
        // These go in before the ranges below, because each ZQAddFromTo adds its own marks and
        // values at the end.
        params << QString::number(y) << QString::number(last);
    }
    ZQAddFromTo(where, params, QStringLiteral("AssetsCode"), sel.fromCode.trimmed(), sel.toCode.trimmed());
    ZQAddFromTo(where, params, QStringLiteral("AssetsType"), sel.fromType.trimmed(), sel.toType.trimmed());
    ZQAddFromTo(where, params, QStringLiteral("DepartCode"), sel.fromDepart.trimmed(), sel.toDepart.trimmed());
    const std::vector<int> periods = sel.Periods();
    QStringList cols;
    for (int p : periods)
        cols << QStringLiteral("AssetsPeriod%1").arg(p);
    CQRowset rs(ds);
    // An empty period list adds no columns; the groups are then still found, each with a zero
    // amount.
    if (!rs.Open(QStringLiteral("SELECT AssetsType, DepartCode, AssetsCode%1 FROM ZQAssetsOfPeriod%2 ORDER BY AssetsType, DepartCode, "
                                "AssetsCode")
                     .arg(cols.isEmpty() ? QString() : QStringLiteral(", ") + cols.join(QStringLiteral(", ")), where),
                 params)) {
        error = ds.GetLastError();
        return false;
    }
    const bool byDepart = sel.ByDepartment();
    std::map<std::pair<QString, QString>, double> sums;
    std::map<std::pair<QString, QString>, std::vector<ZQTransferGroup::Charged>> charged;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // When the transfer does not go by department the second part of the key is empty, so the
        // departments of a type fall into one group.
        const auto key = std::make_pair(rs.GetFieldValue(1).trimmed(), byDepart ? rs.GetFieldValue(2).trimmed() : QString());
        const QString asset = rs.GetFieldValue(3).trimmed();
        // The entry is made even if its amounts turn out to be zero, so the group still appears,
        // with amount 0.
        double& sum = sums[key];
        for (int c = 0; c < int(periods.size()); ++c) {
            // The period columns follow type, department and asset, so the first of them is field
            // 4: for periods 3 to 5, period 4 has c = 1 and is field 5.
            const double amount = rs.GetFieldValueDouble(4 + c, digits);
            sum += amount;
            // Only real charges are listed by asset. A period without one is not recorded for the
            // asset and later blocks no other voucher.
            if (!ZQMoneyEqual(amount, 0, digits))
                charged[key].push_back({asset, periods[size_t(c)], amount});
        }
    }
    rs.Close();
    for (const auto& [key, sum] : sums) {
        // The map keeps the groups in order of type and then department, and ZQSaveTransfer
        // numbers the voucher lines by that order.
        ZQTransferGroup g{key.first, key.second, {}, {}, ZQRound(sum, digits), charged[key]};
        if (!typeAccounts(ds, g.type, g.drAccount, g.crAccount)) {
            error = ds.GetLastError();
            return false;
        }
        groups.push_back(g);
    }
    return true;
}

// Lists the types whose department would appear on neither side of the voucher. One account that
// keeps departments is enough to carry it, so a group is named only when both do not.
bool ZQTransferDepartmentsLost(CQDataSource& ds, const std::vector<ZQTransferGroup>& groups, QStringList& lost, QString& error)
{
    lost.clear();
    CQRowset rs(ds);
    const auto keepsDepartment = [&](const QString& account, bool& keeps) {
        if (!rs.Open(QStringLiteral("SELECT COALESCE(DepartSeparate, 0) FROM ZQChartOfAccount WHERE Code = ?"), {account})) {
            error = ds.GetLastError();
            return false;
        }
        // An account missing from the chart counts as one that keeps no department.
        keeps = !rs.IsEOF() && rs.GetFieldValueInt(1) != 0;
        rs.Close();
        return true;
    };
    for (const ZQTransferGroup& g : groups) {
        // Nothing can be lost without a department, nor by an amount that ZQSaveTransfer passes
        // over under the same 0.0001 limit.
        if (g.depart.isEmpty() || std::fabs(g.amount) < 0.0001)
            continue;
        bool dr = false, cr = false;
        if (!keepsDepartment(g.drAccount, dr) || !keepsDepartment(g.crAccount, cr))
            return false;
        const QString named = QStringLiteral("%1 (%2, %3)").arg(g.type, g.drAccount, g.crAccount);
        if (!dr && !cr && !lost.contains(named))
            lost << named;
    }
    return true;
}

// The accounts and the voucher's own fields are checked before the transaction opens. What depends
// on other vouchers is checked inside it, after the lock. Nothing is written until those checks
// have passed.
ZQTransferOutcome ZQSaveTransfer(CQDataSource& ds, const ZQTransferSelection& sel, const std::vector<ZQTransferGroup>& groups,
                                 const ZQTransferVoucher& v, bool confirm, int digits)
{
    ZQTransferOutcome out;
    const QString docNo = v.docNo.trimmed(), book = v.bookCode.trimmed();
    const QString date = ZQPostingDate(v.docDate);
    const int year = sel.Year();
    const std::vector<int> periods = sel.Periods();
    std::vector<const ZQTransferGroup*> written;
    for (const ZQTransferGroup& g : groups) {
        // A group without an amount, or with neither account set, is passed over; with only one
        // account the entry would have a single side, so the whole transfer stops and names the
        // type.
        if (std::fabs(g.amount) < 0.0001 || (g.drAccount.isEmpty() && g.crAccount.isEmpty()))
            continue;
        if (g.drAccount.isEmpty() || g.crAccount.isEmpty()) {
            out.status = ZQTransferStatus::NoAccount;
            out.detail = g.type;
            return out;
        }
        written.push_back(&g);
    }
    if (written.empty() || docNo.isEmpty() || book.isEmpty() || date.isEmpty()) {
        out.status = ZQTransferStatus::NoGroups;
        return out;
    }
    return runTransferWork(ds, [&](CQDataSource& db, ZQTransferOutcome& out) {
        // The lock comes before the checks below: two transfers of one year could otherwise both
        // find a period free and both write it.
        if (!ZQLockKeys(db, {QStringLiteral("ZQAssetsTransfer|%1").arg(year)}) || !numberAndDateFree(db, docNo, date, out))
            return false;
        CQRowset rs(db);
        // A period of a type is carried by one voucher in the ledger only:
        // another voucher (not this one, which is being replaced) that is
        // live, or whose year a year end closed into the opening balances,
        // refuses it.
        QString inLedger;
        QVariantList inLedgerParams;
        if (!ZQTransfersInLedger(db, inLedger, inLedgerParams))
            return false;
        for (const ZQTransferGroup* g : written)
            for (int p : periods) {
                // A voucher of all departments and one of a department overlap.
                QVariantList params = inLedgerParams;
                // These follow the values of inLedger because that condition stands first in the
                // WHERE; the department, when there is one, comes last to match %2.
                params << year << p << g->type << docNo << book;
                QString depart;
                // A group without a department gets no such limit and collides with a voucher of
                // whatever department. A group of department A collides with one of A or one of no
                // department, but not with one of B.
                if (!g->depart.isEmpty()) {
                    depart = QStringLiteral(" AND (COALESCE(t.DepartCode, '') = '' OR t.DepartCode = ?)");
                    params << g->depart;
                }
                if (!rs.Open(QStringLiteral("SELECT t.DocNo FROM ZQAssetsTransfer t WHERE %1 AND t.FixedYear = ? AND t.PeriodNo = ? AND "
                                            "t.AssetsType = ? AND NOT (t.DocNo = ? AND t.BookCode = ?)%2")
                                 .arg(inLedger, depart),
                             params))
                    return false;
                if (!rs.IsEOF()) {
                    out.status = ZQTransferStatus::Transferred;
                    out.detail = QStringLiteral("%1 %2/%3 (%4)").arg(g->type).arg(p).arg(year).arg(rs.GetFieldValue(1));
                    return false;
                }
                rs.Close();
            }
        // An asset's period is carried by one live voucher only: the type and
        // department it had when that voucher was written do not matter (a
        // depreciation run gives every period of the year the asset's type and
        // department of the day).
        for (int p : periods) {
            std::map<QString, QString> carried; // asset, the voucher that carries its period
            // Read once per period into a map, so the charges of the groups can be looked up
            // without a query for each asset.
            if (!rs.Open(QStringLiteral("SELECT t.AssetsCode, t.DocNo FROM ZQAssetsTransferAsset t WHERE %1 AND t.FixedYear = ? AND "
                                        "t.PeriodNo = ? AND NOT (t.DocNo = ? AND t.BookCode = ?)")
                             .arg(inLedger),
                         inLedgerParams + QVariantList{year, p, docNo, book}))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                carried.emplace(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed());
            rs.Close();
            // Only assets charged in this period are compared, so an asset with a zero amount does
            // not stop the transfer.
            for (const ZQTransferGroup* g : written)
                for (const ZQTransferGroup::Charged& c : g->charged)
                    if (const auto it = carried.find(c.asset); c.period == p && it != carried.end()) {
                        out.status = ZQTransferStatus::Transferred;
                        out.detail = QStringLiteral("%1 %2/%3 (%4)").arg(c.asset).arg(p).arg(year).arg(it->second);
                        return false;
                    }
        }
        ZQVoucherData voucher{docNo, date, book, v.description, kAssetsVoucherSource, {}};
        int line = 0;
        // Runs over groups and not written, so a group keeps its line numbers whether or not the
        // ones before it were passed over: the third group has 4 and 5.
        for (const ZQTransferGroup& g : groups) {
            // Every group numbers its two lines, written or not.
            voucher.lines.push_back({g.drAccount, g.depart, g.amount, 0, line++});
            voucher.lines.push_back({g.crAccount, g.depart, 0, g.amount, line++});
        }
        if (!writeTransferVoucher(db, voucher, confirm, digits, out))
            return false;
        // A voucher saved again under its number and book replaces its own records; rows left from
        // the earlier save would keep periods taken that it no longer carries.
        if (db.Execute(QStringLiteral("DELETE FROM ZQAssetsTransfer WHERE DocNo = ? AND BookCode = ?"), {docNo, book}) < 0
            || db.Execute(QStringLiteral("DELETE FROM ZQAssetsTransferAsset WHERE DocNo = ? AND BookCode = ?"), {docNo, book}) < 0)
            return false;
        // The amounts are stored rounded, one row for each charge, so that ZQTransfersOutOfStep
        // and ZQResaveTransfer can compare against them later.
        for (const ZQTransferGroup* g : written)
            for (const ZQTransferGroup::Charged& c : g->charged)
                if (db.Execute(QStringLiteral("INSERT INTO ZQAssetsTransferAsset (DocNo, BookCode, FixedYear, PeriodNo, AssetsCode, "
                                              "DepartCode, Amount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {docNo, book, year, c.period, c.asset, g->depart, ZQRound(c.amount, digits)})
                    != 1)
                    return false;
        // Each selected period is recorded for the type, even one in which the group had no
        // charge, so that period is taken for later transfers too.
        for (const ZQTransferGroup* g : written)
            for (int p : periods)
                if (db.Execute(QStringLiteral("INSERT INTO ZQAssetsTransfer (DocNo, BookCode, FixedYear, PeriodNo, AssetsType, "
                                              "DepartCode) VALUES (?, ?, ?, ?, ?, ?)"),
                               {docNo, book, year, p, g->type, g->depart})
                    != 1)
                    return false;
        out.status = ZQTransferStatus::Saved;
        return true;
    });
}

// Expects the rows in pairs of debit and credit, as ZQSaveTransfer numbers them, and compares the
// running totals before each new pair and at the end. Debit 100, credit 90, debit 50, credit 60
// adds up to 150 on both sides but fails at the third row, where 100 stands against 90. No rows
// count as balanced.
bool ZQTransferRowsBalance(const std::vector<ZQTransferRow>& rows, int digits)
{
    double debit = 0, credit = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= 2 && i % 2 == 0 && !ZQMoneyEqual(debit, credit, digits))
            return false;
        debit += ZQRound(rows[i].debit, digits);
        credit += ZQRound(rows[i].credit, digits);
    }
    return ZQMoneyEqual(debit, credit, digits);
}

bool ZQLoadTransferVoucher(CQDataSource& ds, const QString& docNo, const QString& bookCode, ZQTransferVoucher& voucher,
                           std::vector<ZQTransferRow>& rows, QString& error)
{
    rows.clear();
    voucher = ZQTransferVoucher{docNo, QString(), bookCode, QString()};
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DocDate, MyDescription FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                 {docNo, bookCode, kAssetsVoucherSource})) {
        error = ds.GetLastError();
        return false;
    }
    // A voucher that is not found is no error: the date and description stay empty, and the result
    // is true.
    if (!rs.IsEOF()) {
        voucher.docDate = rs.GetFieldValue(1).trimmed();
        voucher.description = rs.GetFieldValue(2);
    }
    rs.Close();
    if (!rs.Open(QStringLiteral("SELECT AccountCode, DepartCode, Debit, Credit, LineNumber FROM ZQTransSub WHERE DocNo = ? AND "
                                "BookCode = ? AND Source = ? ORDER BY LineNumber"),
                 {docNo, bookCode, kAssetsVoucherSource})) {
        error = ds.GetLastError();
        return false;
    }
    // The rows come in line order, which ZQTransferRowsBalance relies on for its pairs, and keep
    // their line numbers so that a resave writes them back unchanged.
    for (; !rs.IsEOF(); rs.FetchRow())
        rows.push_back({rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(), rs.GetFieldValueDouble(3),
                        rs.GetFieldValueDouble(4), rs.GetFieldValueInt(5)});
    return true;
}

// Writes the voucher again from edited rows and leaves its transfer records as they are, so the
// periods and amounts it carries do not change. That is why the rows must still agree with those
// records.
ZQTransferOutcome ZQResaveTransfer(CQDataSource& ds, const ZQTransferVoucher& v, const std::vector<ZQTransferRow>& rows,
                                   bool confirm, int digits)
{
    const QString docNo = v.docNo.trimmed(), book = v.bookCode.trimmed();
    const QString date = ZQPostingDate(v.docDate);
    if (rows.empty() || docNo.isEmpty() || book.isEmpty() || date.isEmpty()) {
        ZQTransferOutcome out;
        out.status = ZQTransferStatus::NoGroups;
        return out;
    }
    return runTransferWork(ds, [&](CQDataSource& db, ZQTransferOutcome& out) {
        // The years whose periods the voucher carries are locked as a new transfer locks them.
        CQRowset rs(db);
        // The years are read from the voucher's own records, since no selection is given here, and
        // in a fixed order, so that two resaves ask for their locks alike.
        if (!rs.Open(QStringLiteral("SELECT DISTINCT FixedYear FROM ZQAssetsTransfer WHERE DocNo = ? AND BookCode = ? ORDER BY "
                                    "FixedYear"),
                     {docNo, book}))
            return false;
        QStringList keys;
        for (; !rs.IsEOF(); rs.FetchRow())
            keys << QStringLiteral("ZQAssetsTransfer|%1").arg(rs.GetFieldValueInt(1));
        rs.Close();
        // A voucher without transfer records gives no keys, and the lock is then left out.
        if ((!keys.isEmpty() && !ZQLockKeys(db, keys)) || !numberAndDateFree(db, docNo, date, out))
            return false;
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = ? AND "
                                    "COALESCE(IsCancel, 0) = 0"),
                     {docNo, book, kAssetsVoucherSource}))
            return false;
        // Checked inside the unit, because the voucher may have been deleted or cancelled since it
        // was loaded; writing it now would bring it back.
        if (rs.IsEOF() || rs.GetFieldValueInt(1) == 0) {
            out.status = ZQTransferStatus::Gone;
            return false;
        }
        rs.Close();
        // The lines must still hold what the register says of the periods
        // the voucher carries (a run since may have changed them), and the
        // total they recorded: otherwise the ledger would keep what the
        // register no longer holds, and the clerk is told to transfer again.
        QString error;
        if (!ZQTransferInStep(db, docNo, book, error)) {
            // A filled error means the comparison itself failed; leaving the status alone lets
            // runTransferWork report it as Failed and not as out of step.
            if (!error.isEmpty())
                return false;
            out.status = ZQTransferStatus::OutOfStep;
            out.detail = QStringLiteral("%1 (%2)").arg(docNo, book);
            return false;
        }
        if (!rs.Open(QStringLiteral("SELECT COUNT(*), COUNT(Amount), COALESCE(SUM(Amount), 0) FROM ZQAssetsTransferAsset WHERE DocNo = ? "
                                    "AND BookCode = ?"),
                     {docNo, book}))
            return false;
        double debit = 0;
        for (const ZQTransferRow& r : rows)
            debit += ZQRound(r.debit, digits);
        // COUNT(Amount) passes over NULLs, so equal counts mean that each row has its amount. With
        // 5 rows and 4 amounts the sum would be short, and the total is not compared.
        const bool recorded = !rs.IsEOF() && rs.GetFieldValueInt(1) > 0 && rs.GetFieldValueInt(1) == rs.GetFieldValueInt(2);
        // The debit side of the rows must come to the recorded total: with 1200.00 recorded,
        // debits of 700.00 and 500.00 pass, while 700.00 and 400.00 are refused.
        if (recorded && !ZQMoneyEqual(rs.GetFieldValueDouble(3), debit, digits)) {
            out.status = ZQTransferStatus::OutOfStep;
            out.detail = QStringLiteral("%1 (%2)").arg(docNo, book);
            return false;
        }
        rs.Close();
        ZQVoucherData voucher{docNo, date, book, v.description, kAssetsVoucherSource, {}};
        for (const ZQTransferRow& r : rows)
            voucher.lines.push_back({r.account, r.depart, r.debit, r.credit, r.lineNumber});
        if (!writeTransferVoucher(db, voucher, confirm, digits, out))
            return false;
        out.status = ZQTransferStatus::Saved;
        return true;
    });
}
