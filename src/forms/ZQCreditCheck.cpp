/*
 * Judges a proposed sale by reading first and testing afterwards. The reader follows a chain of
 * lookups, from customer row to credit group to check method, where each step needs the key found
 * by the one before, and gathers the results in one position. The checker then runs its tests on
 * that snapshot, querying again only for overdue bills, and adds up the faults as bits. The caller
 * can take the same snapshot back to show the figures behind the verdict.
 */
#include "ZQCreditCheck.h"

#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"

#include <QDate>

namespace {

// Only the first ten characters count, so a time after the date is ignored; empty or differently
// written text gives an invalid date, which callers must test for.
QDate dbDate(const QString& text)
{
    return QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
}

// Year first and zero-padded, so comparing these texts in SQL orders them as dates.
QString dbText(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// Amounts are compared at two decimals.
bool moreThan(double a, double b) { return qRound64(a * 100.0) > qRound64(b * 100.0); }

// True when an open bill of the customer in that table fell due before the date.
bool hasDueBefore(CQDataSource& ds, const QString& table, const QString& customerCode, const QString& date)
{
    if (!ds.Dialect().TableExists(ds, table))
        return false;
    // The filter is added only where the column exists, since naming an absent column would fail
    // the whole statement.
    const QString cancelled = ds.Dialect().ColumnExists(ds, table, QStringLiteral("IsCancel"))
                                  ? QStringLiteral(" AND COALESCE(IsCancel, 0) = 0")
                                  : QString();
    CQRowset rs(ds);
    return rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ArCode = ? AND COALESCE(BillBalance, 0) > 0.005"
                                  " AND DueDate IS NOT NULL AND DueDate <> '' AND DueDate < ?%2")
                       .arg(table, cancelled),
                   {customerCode, date})
           && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
}

} // namespace

ZQCreditPosition ZQReadCreditPosition(CQDataSource& ds, const QString& customerCode)
{
    ZQCreditPosition p;
    TRACEERR_OFF;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Code, Name1, LastPayDate, DebtLimit1, DebtLimitBal, DebtAmount, ChqOnHand, "
                                   "ChqReturn, CreditOnHand, GroupCreditCode FROM ZQAR WHERE Code = ?"),
                    {customerCode})
            && !rs.IsEOF()) {
            p.found = true;
            // Fields are read by position, counted from 1, so this order must follow the SELECT
            // list.
            p.code = rs.GetFieldValue(1);
            p.name = rs.GetFieldValue(2);
            p.lastPayDate = rs.GetFieldValue(3);
            p.limit = rs.GetFieldValueDouble(4);
            p.open = rs.GetFieldValueDouble(5);
            p.debt = rs.GetFieldValueDouble(6);
            p.chqOnHand = rs.GetFieldValueDouble(7);
            p.chqReturn = rs.GetFieldValueDouble(8);
            p.creditOnHand = rs.GetFieldValueDouble(9);
            p.groupCode = rs.GetFieldValue(10).trimmed();
        }
    }
    if (p.found && !p.groupCode.isEmpty() && ds.Dialect().TableExists(ds, QStringLiteral("ZQArCreditGroup"))) {
        QString limitCode;
        {
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT LimitCode, Expire_Date FROM ZQArCreditGroup WHERE Code = ?"), {p.groupCode})
                && !rs.IsEOF()) {
                limitCode = rs.GetFieldValue(1).trimmed();
                p.groupExpire = rs.GetFieldValue(2).trimmed();
            }
        }
        CQRowset rs(ds);
        if (!limitCode.isEmpty()
            && rs.Open(QStringLiteral("SELECT Code, CreditCheck, ChqReturnCheck, OverDueCheck, OverDay, CreditExpireCheck, "
                                      "ExpireDay FROM ZQCreditLimit WHERE Code = ? ORDER BY RowOrder"),
                       {limitCode})
            && !rs.IsEOF()) {
            ZQCreditMethod& m = p.method;
            m.code = rs.GetFieldValue(1);
            // A method row replaces the default, so it can also switch the amount check off.
            m.creditCheck = rs.GetFieldValueInt(2) == 1;
            m.chqReturnCheck = rs.GetFieldValueInt(3) == 1;
            m.overDueCheck = rs.GetFieldValueInt(4) == 1;
            m.overDay = qMax(0, rs.GetFieldValueInt(5));
            m.expireCheck = rs.GetFieldValueInt(6) == 1;
            m.expireDay = qMax(0, rs.GetFieldValueInt(7));
        }
    }
    TRACEERR_ON;
    return p;
}

int ZQCheckCredit(CQDataSource& ds, const QString& customerCode, double amount, const QString& dateText,
                  ZQCreditPosition* position)
{
    ZQCreditPosition p = ZQReadCreditPosition(ds, customerCode);
    int faults = CREDIT_OK;
    if (p.found) {
        // An unreadable date skips the overdue and expiry tests, while the amount and cheque tests
        // still run.
        const QDate date = dateText.isEmpty() ? QDate::currentDate() : dbDate(dateText);
        const ZQCreditMethod& m = p.method;
        // With 100.00 left, 100.004 passes because both round to 10000 hundredths; 100.01 is a
        // fault.
        if (m.creditCheck && p.limit > 0.005 && moreThan(amount, p.open))
            faults |= CREDIT_OVER_LIMIT;
        if (m.chqReturnCheck && p.chqReturn > 0.005)
            faults |= CREDIT_CHQ_RETURN;
        if (m.overDueCheck && date.isValid()) {
            TRACEERR_OFF;
            // With 30 days allowed and a sale on the 31st, the cut-off is the 1st: a bill due that
            // day passes, one due the day before counts.
            const QString due = dbText(date.addDays(-m.overDay));
            if (hasDueBefore(ds, QStringLiteral("ZQArInvoice"), customerCode, due)
                || hasDueBefore(ds, QStringLiteral("ZQARInvBalance"), customerCode, due))
                faults |= CREDIT_OVER_DUE;
            TRACEERR_ON;
        }
        const QDate expire = dbDate(p.groupExpire);
        // A line ending on the 10th with 5 days allowed passes on the 15th and faults on the 16th;
        // a group without an end date never expires.
        if (m.expireCheck && date.isValid() && expire.isValid() && date > expire.addDays(m.expireDay))
            faults |= CREDIT_EXPIRED;
    }
    if (position)
        *position = p;
    return faults;
}

// ZQCheckCredit takes no rate and compares its amount as given, so foreign amounts need converting
// first.
double ZQCreditHome(CQDataSource& ds, double amount, double rate)
{
    return CZQProcess::PartnerHome(ds, amount, rate, 2);
}
