#include "ZQYearEnd.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cmath>

QString ZQPeriodStopDate(CQDataSource& db, int periodNo)
{
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT StopDate FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{periodNo}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

bool ZQLoadYearEndLines(CQDataSource& db, const QString& closingDate, std::vector<ZQCloseLine>& lines, int digits)
{
    lines.clear();
    bool on[7];
    ZQReadCloseSwitches(db, on);
    QString dims;
    for (int i = 0; i < 7; ++i)
        if (on[i])
            dims += QLatin1Char(',') + QLatin1String(ZQCloseDimensionColumn(i));
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) AS SumAmount, AccountCode%1 FROM ZQTransSub WHERE "
                                "IsConfirm = 1 AND DocDate <= ? GROUP BY AccountCode%1 ORDER BY AccountCode%1")
                     .arg(dims),
                 {ZQPostingDate(closingDate).isEmpty() ? closingDate : ZQPostingDate(closingDate)}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double amount = ZQRound(rs.GetFieldValueDouble(1), std::max(digits, 4));
        if (std::fabs(amount) < 0.0001)
            continue;
        ZQCloseLine l;
        l.account = rs.GetFieldValue(2).trimmed();
        int col = 3;
        for (int i = 0; i < 7; ++i)
            if (on[i])
                l.codes[i] = rs.GetFieldValue(col++).trimmed();
        if (amount >= 0)
            l.debit = amount;
        else
            l.credit = -amount;
        lines.push_back(l);
    }
    return true;
}

bool ZQLoadPartnerStates(CQDataSource& db, bool payables, int periodNo, bool english, std::vector<ZQPartnerState>& out)
{
    out.clear();
    const QString sql = payables
        ? QStringLiteral("SELECT a.ApCode, b.Name1, b.Name2, a.EndAmount FROM ZQAPPeriodState a JOIN ZQAP b ON "
                         "a.ApCode = b.Code WHERE a.PeriodNo = ? ORDER BY a.ApCode")
        : QStringLiteral("SELECT a.ArCode, b.Name1, b.Name2, a.EndAmount FROM ZQARPeriodState a JOIN ZQAR b ON "
                         "a.ArCode = b.Code WHERE a.PeriodNo = ? ORDER BY a.ArCode");
    CQRowset rs(&db);
    if (!rs.Open(sql, QVariantList{periodNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        out.push_back({rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(english ? 3 : 2), rs.GetFieldValueDouble(4)});
    return true;
}

namespace {

bool fail(ZQLedgerResult& r, const char* key, const QString& detail = QString())
{
    r.textKey = QString::fromLatin1(key);
    r.detail = detail;
    return false;
}

QString quoted(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// A copy is sound when the engine opens it and finds it whole, with the company's voucher lines.
bool copyIsSound(const QString& file, long expectedLines)
{
    CQDataSource copy;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = file;
    if (copy.Connect(p) == 0)
        return false;
    CQRowset rs(&copy);
    if (!rs.Open(QStringLiteral("PRAGMA integrity_check")) || rs.IsEOF() || rs.GetFieldValue(1).trimmed() != QLatin1String("ok"))
        return false;
    rs.Close();
    return rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub")) && !rs.IsEOF()
        && rs.GetFieldValueInt(1) == expectedLines;
}

} // namespace

ZQLedgerResult ZQBackupCompanyFile(CQDataSource& db, const QString& target)
{
    ZQLedgerResult r;
    if (!db.Dialect().IsSQLite())
        return r;
    const QString live = QFileInfo(db.Params().file).absoluteFilePath();
    const QString to = QFileInfo(target.trimmed()).absoluteFilePath();
    if (target.trimmed().isEmpty()) {
        fail(r, "PLEASE_ENTER_BKNAME");
        return r;
    }
    if (to == live || QFileInfo(to).canonicalFilePath() == QFileInfo(live).canonicalFilePath()) {
        fail(r, "MSG_BACKUP_IS_COMPANY_FILE", to);
        return r;
    }
    long lines = 0;
    {
        CQRowset rs(&db);
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub")) && !rs.IsEOF())
            lines = rs.GetFieldValueInt(1);
    }
    // The engine writes a consistent copy (the write-ahead log included) to a
    // fresh file beside the target; only a copy that passed its check replaces it.
    const QString fresh = to + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    if (db.Execute(QStringLiteral("VACUUM INTO ") + quoted(fresh)) < 0 || !copyIsSound(fresh, lines)) {
        QFile::remove(fresh);
        fail(r, "MSG_BACKUP_FAILED", db.GetLastError().isEmpty() ? to : db.GetLastError());
        return r;
    }
    if ((QFile::exists(to) && !QFile::remove(to)) || !QFile::rename(fresh, to)) {
        QFile::remove(fresh);
        fail(r, "MSG_BACKUP_FAILED", to);
    }
    return r;
}

bool ZQBringPartnerStatesForward(CQDataSource& db, bool payables, int periodNo)
{
    const QStringList tables = payables ? QStringList{QStringLiteral("ZQAPPeriodState"), QStringLiteral("ZQAPDebtTable")}
                                        : QStringList{QStringLiteral("ZQARPeriodState"), QStringLiteral("ZQARDebtTable")};
    for (const QString& t : tables) {
        // Renumbered through negative numbers, so that no row takes a number
        // another row still holds (the period and partner are a key).
        if (db.Execute(QStringLiteral("DELETE FROM %1 WHERE PeriodNo < ?").arg(t), QVariantList{periodNo}) < 0
            || db.Execute(QStringLiteral("UPDATE %1 SET PeriodNo = -1 - (PeriodNo - ?)").arg(t), QVariantList{periodNo}) < 0
            || db.Execute(QStringLiteral("UPDATE %1 SET PeriodNo = -1 - PeriodNo").arg(t)) < 0)
            return false;
    }
    return true;
}

namespace {

// The old receivable documents of the closed year: lines, settled bills,
// their money and deposit rows, and withholding tax a year older; the unpaid
// bills stay, holding what is still owed.
bool purgeReceivables(CQDataSource& db, int periodNo, const QString& stop)
{
    const QString stop12 = periodNo - 12 >= 0 ? ZQPeriodStopDate(db, periodNo - 12) : QString();
    const QVariantList d{stop};
    return db.Execute(QStringLiteral("DELETE FROM ZQARInvoiceSub WHERE DocDate <= ?"), d) >= 0
        && db.Execute(QStringLiteral("DELETE FROM ZQARInvoice WHERE DocDate <= ? AND BillType IN (0, 2)"), d) >= 0
        && db.Execute(QStringLiteral("DELETE FROM ZQRecMoney WHERE SaveFrom = 1 AND DocDate <= ?"), d) >= 0
        && (stop12.isEmpty()
            || db.Execute(QStringLiteral("DELETE FROM ZQARWTaxList WHERE SaveFrom = 1 AND DocDate <= ?"), {stop12}) >= 0)
        && db.Execute(QStringLiteral("DELETE FROM ZQARDepositUse WHERE DocDate <= ?"), d) >= 0
        && db.Execute(QStringLiteral("DELETE FROM ZQARInvoice WHERE BillType IN (1, 3) AND BillBalance <= 0.0 AND "
                                     "DocDate <= ?"),
                      d)
            >= 0
        && db.Execute(QStringLiteral("UPDATE ZQARInvoice SET NetDebtAmount = BillBalance WHERE BillType IN (1, 3) AND "
                                     "BillBalance > 0.0 AND DocDate <= ?"),
                      d)
            >= 0;
}

QVariant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

} // namespace

ZQLedgerResult ZQCloseYear(CQDataSource& db, const ZQYearEndClose& c, int digits)
{
    return ZQRunLedgerUnit(db, [&](ZQLedgerResult& r) {
        const ZQCloseVoucher& v = c.voucher;
        const QString docNo = v.docNo.trimmed();
        if (!ZQLockKeys(db, {QStringLiteral("ZQPeriod|close")}))
            return false;
        const QString stop = ZQPeriodStopDate(db, c.periodNo);
        if (stop.isEmpty())
            return fail(r, "MESS_PERIOD_PROCESS");
        if (docNo.isEmpty())
            return fail(r, "CANNOT_SAVE_NOTDOCNO");
        if (docNo.size() > 20)
            return fail(r, "MESS_ERROR_DOCNO_LENGTHOVER20", docNo);
        if (v.bookCode.trimmed().isEmpty())
            return fail(r, "CANNOT_SAVE_NOTACCOUNTCODE");
        const QString date = ZQPostingDate(v.docDate);
        if (date.isEmpty())
            return fail(r, "CANNOT_SAVE_NOTDOCDATE");
        double debits = 0, credits = 0;
        for (const ZQCloseLine& l : v.lines)
            if (!l.account.trimmed().isEmpty()) {
                debits += l.debit;
                credits += l.credit;
            }
        debits = ZQRound(debits, digits);
        credits = ZQRound(credits, digits);
        if (!ZQMoneyEqual(debits, credits))
            return fail(r, "MSG_CREDIT_NOTEQUAL_DEBIT");
        const QString code = c.batch.batchNo.trimmed();
        if (code.isEmpty() || c.batch.approver.trimmed().isEmpty())
            return fail(r, "CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME");
        {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT 1 FROM ZQClosePeriod WHERE BatchNo = ?"), {code}))
                return false;
            if (!rs.IsEOF())
                return fail(r, "MSG_BATCHNO_USED", code);
            rs.Close();
            if (!rs.Open(QStringLiteral("SELECT 1 FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = 0"),
                         {docNo, v.bookCode.trimmed()}))
                return false;
            if (!rs.IsEOF())
                return fail(r, "MESS_NOTSAVE_CLOSEPERIOD", docNo);
        }
        // The confirmed history up to the closing date, and the cheque lines it leaves without a voucher.
        if (db.Execute(QStringLiteral("DELETE FROM ZQTrans WHERE IsConfirm = 1 AND DocDate <= ?"), {stop}) < 0
            || db.Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE IsConfirm = 1 AND DocDate <= ?"), {stop}) < 0
            || db.Execute(QStringLiteral("DELETE FROM ZQGLChq WHERE DocDate <= ? AND NOT EXISTS (SELECT 1 FROM ZQTrans t "
                                         "WHERE t.DocNo = ZQGLChq.DocNo AND t.BookCode = ZQGLChq.BookCode AND t.Source = "
                                         "ZQGLChq.Source)"),
                          {stop})
                < 0)
            return false;
        // The balances of the closed periods only, archived under the year code.
        if (db.Execute(QStringLiteral("INSERT INTO ZQYearPeriodBal (YearCode, BranchCode, AccountCode, DepartCode, "
                                      "ProjectCode, AllocateCode, PartCode, SideCode, JobCode, StartDate, StopDate, Debit, "
                                      "Credit) SELECT ?, BranchCode, AccountCode, DepartCode, ProjectCode, AllocateCode, "
                                      "PartCode, SideCode, JobCode, StartDate, StopDate, Debit, Credit FROM ZQPeriodBalance "
                                      "WHERE PeriodNo <= ?"),
                       {code.left(10), c.periodNo})
                < 0
            || db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalance WHERE PeriodNo <= ?"), QVariantList{c.periodNo}) < 0)
            return false;
        // Input tax is kept six periods, output tax one.
        const struct {
            const char* table;
            int keep;
        } taxes[] = {{"ZQInputTax", 6}, {"ZQOutputTax", 1}};
        for (const auto& t : taxes) {
            if (c.periodNo - t.keep <= 0)
                continue;
            const QString upTo = ZQPeriodStopDate(db, c.periodNo - t.keep);
            if (!upTo.isEmpty()
                && db.Execute(QStringLiteral("DELETE FROM %1 WHERE DocDate <= ?").arg(QLatin1String(t.table)), {upTo}) < 0)
                return false;
        }
        // The closing voucher, unconfirmed, restating every balance.
        bool anyLine = false;
        for (const ZQCloseLine& l : v.lines)
            anyLine = anyLine || !l.account.trimmed().isEmpty();
        if (anyLine) {
            ZQCloseVoucher w = v;
            w.docNo = docNo;
            w.bookCode = v.bookCode.trimmed();
            w.docDate = date;
            if (!ZQWriteCloseVoucher(db, w, QString(), v.lines, debits, digits, 0))
                return false;
        }
        // The close, as a period close records it.
        const QVariant closeDate = textOrNull(ZQPostingDate(c.batch.batchDate));
        if (db.Execute(QStringLiteral("INSERT INTO ZQClosePeriod (BatchNo, WorkStation, MyDescription, BatchDate, BatchOwner, "
                                      "BatchCheck1, BatchCheck2, BatchApprove, BatchStatus, TransCount) VALUES (?, ?, ?, ?, "
                                      "?, ?, ?, ?, 1, 2)"),
                       {code, textOrNull(c.batch.workStation), textOrNull(c.batch.description), closeDate,
                        textOrNull(c.batch.owner), textOrNull(c.batch.check1), textOrNull(c.batch.check2),
                        textOrNull(c.batch.approver)})
                != 1
            || db.Execute(QStringLiteral("INSERT INTO ZQCLSPDHISTORY (BatchNo, WorkStation, EventDate, EventType) VALUES "
                                         "(?, ?, ?, 1)"),
                          {code, textOrNull(c.batch.workStation), closeDate})
                != 1)
            return false;
        // Customers and suppliers carried into the new year.
        return ZQBringPartnerStatesForward(db, false, c.periodNo) && ZQBringPartnerStatesForward(db, true, c.periodNo)
            && (!c.purgeReceivables || purgeReceivables(db, c.periodNo, stop));
    });
}
