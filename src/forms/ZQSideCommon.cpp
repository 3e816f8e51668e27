/*
 * Carries out balance effects, row writing and small text conversions for the services that store
 * a document's side records. Each balance effect of the context goes to the caller's hook when one
 * is set and to the posting engine otherwise, and a failure on either path marks the unit of work
 * failed. The field list gathers column names and values in parallel, then turns them into
 * parameterised insert or update statements, with insert texts kept per thread. A row must be
 * filled before it is stored, and cleared before the list is used for the next one.
 */
#include "ZQSideCommon.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "CZQDumpProcJob.h"
#include "CZQProcess.h"

#include <QDateTime>
#include <cmath>
#include <vector>

int ZQSideContext::Period(const QString& date) const
{
    if (GetPeriod)
        return GetPeriod(date);
    // Without a hook the period is the middle part of the date: "2024/03/15" gives 3. A text
    // without a slash gives 0.
    const QStringList parts = date.split(QLatin1Char('/'));
    return parts.size() >= 2 ? parts.at(1).toInt() : 0;
}

namespace {
// An engine that reports the step as not available counts as success here, so a deposit use does
// not fail the save for it. The bank book and petty cash calls below accept only kZQProcessOk.
bool processed(int result) { return result == kZQProcessOk || result == kZQProcessNotAvailable; }

// A deposit use through the posting engine; a use of more than is left refuses the save.
bool depositUse(const ZQSideContext& c, CQRowset& useRow, int sign, bool supplier)
{
    CZQProcess p(c.ds);
    p.SetAmountDecimals(c.AmountDecimals);
    const int rc = supplier ? p.ProcessAPDeposit(&useRow, sign) : p.ProcessARDeposit(&useRow, sign);
    // Only a shortage gets its own message, naming the key, the balance left and the amount asked
    // for. Other failures return false and leave the marking of the unit to the caller.
    if (rc == kZQProcessShort)
        return c.RefuseWith(ZQRes(QStringLiteral("DEPOSIT_BALANCE_SHORT"))
                                .arg(p.ShortKey(), MoneyType(p.ShortBalance(), c.AmountDecimals),
                                     MoneyType(useRow.GetFieldValueDouble(QStringLiteral("Amount")), c.AmountDecimals)));
    return processed(rc);
}
} // namespace

bool ZQSideContext::RefuseWith(const QString& message) const
{
    // The unit is marked failed before the message goes out, so it is already failed while the
    // Refuse hook runs.
    if (ds)
        ds->MarkUnitFailed();
    if (Refuse)
        Refuse(message);
    else
        ZQReportDbError(message);
    return false;
}

bool ZQSideContext::ARDeposit(CQRowset& useRow, int sign) const
{
    const bool ok = Posting.ProcessARDeposit ? Posting.ProcessARDeposit(*ds, useRow, sign)
                                             : depositUse(*this, useRow, sign, false);
    return ok || ZQSide::Fail(*ds);
}

bool ZQSideContext::APDeposit(CQRowset& useRow, int sign) const
{
    const bool ok = Posting.ProcessAPDeposit ? Posting.ProcessAPDeposit(*ds, useRow, sign)
                                             : depositUse(*this, useRow, sign, true);
    return ok || ZQSide::Fail(*ds);
}

bool ZQSideContext::BankBook(const QString& bookNo, double delta) const
{
    bool ok;
    if (Posting.ProcessBankBook) {
        ok = Posting.ProcessBankBook(*ds, bookNo, delta);
    } else {
        CZQProcess p(ds);
        p.SetAmountDecimals(AmountDecimals);
        // The engine takes an amount without sign and a direction, so delta is split: -250.00
        // becomes 250.00 with -1. A delta of zero goes with +1.
        ok = p.ProcessBankBook(bookNo, delta < 0 ? -delta : delta, 1.0, delta < 0 ? -1 : 1) == kZQProcessOk;
    }
    return ok || ZQSide::Fail(*ds);
}

bool ZQSideContext::PettyCash(const QString& code, double delta) const
{
    bool ok;
    if (Posting.ProcessPettyCash) {
        ok = Posting.ProcessPettyCash(*ds, code, delta);
    } else {
        CZQProcess p(ds);
        p.SetAmountDecimals(AmountDecimals);
        ok = p.ProcessPettyCash(code, delta < 0 ? -delta : delta, delta < 0 ? -1 : 1) == kZQProcessOk;
    }
    return ok || ZQSide::Fail(*ds);
}

bool ZQSideContext::LotOut(int sign, const QString& docDate, double lotQty, double costOfLot, double cost,
                           const QString& itemCode, const QString& lotNumber) const
{
    bool ok;
    if (Posting.UpdateLotOut) {
        ok = Posting.UpdateLotOut(*ds, sign, docDate, lotQty, costOfLot, cost, itemCode, lotNumber);
    } else {
        CZQDumpProcJob job(ds);
        job.SetQtyDecimals(QtyDecimals);
        job.SetAmountDecimals(AmountDecimals);
        job.m_Sign = sign;
        job.m_DocDate = docDate;
        job.m_LotQty = lotQty;
        job.m_CostOfLot = costOfLot;
        job.m_Cost = cost;
        job.m_ItemCode = itemCode;
        ok = job.UpdateLotOut(lotNumber) == 1;
    }
    return ok || ZQSide::Fail(*ds);
}

QString ZQPrintValue(const ZQPrintRow& row, const QString& variable)
{
    for (const auto& p : row)
        if (p.first == variable)
            return p.second;
    return QString();
}

// Room for the columns of a document's line at once.
ZQSideFields::ZQSideFields()
{
    m_names.reserve(96);
    m_values.reserve(96);
}

void ZQSideFields::AddNumber(const QString& column, double value) { Add(column, ZQRound(value, 4)); }

void ZQSideFields::AddDate(const QString& column, const QString& value)
{
    // An empty text becomes an invalid QVariant, which Qt binds as SQL NULL, rather than an empty
    // string.
    Add(column, value.isEmpty() ? QVariant() : QVariant(value));
}

namespace {

// The insert of a table and its columns, written once and kept: a document's
// lines all go by the same columns, and writing their statement again for each
// line cost more than storing it. The same text also lets the data source see
// at once that a row belongs to the rows it holds.
// The same names in the same order. A form names a line's columns by the
// same literals line after line, so most names are the very text kept
// (told by where it lies) and their characters need no comparing.
bool sameNames(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if ((a[i].constData() != b[i].constData() || a[i].size() != b[i].size()) && a[i] != b[i])
            return false;
    return true;
}

QString insertText(const QString& table, const QStringList& columns)
{
    struct Shape {
        QString table;
        QStringList columns;
        QString sql;
    };
    // The list and its cursor belong to the thread, so no lock is needed.
    thread_local std::vector<Shape> kept;
    thread_local size_t next = 0;
    for (const Shape& s : kept)
        if (sameNames(s.columns, columns) && s.table == table)
            return s.sql;
    Shape shape{table, columns, {}};
    shape.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    // A few dozen shapes serve a save; the oldest gives way.
    constexpr size_t room = 32;
    if (kept.size() < room) {
        kept.push_back(std::move(shape));
        return kept.back().sql;
    }
    // Once 32 shapes are kept, next walks round the slots: the 33rd shape replaces slot 0, the
    // 34th slot 1, and after slot 31 it starts at 0 again. The text is returned by value, so a
    // caller's copy outlives the replacement of its slot.
    Shape& slot = kept[next];
    next = (next + 1) % room;
    slot = std::move(shape);
    return slot.sql;
}

} // namespace

bool ZQSideFields::Insert(CQDataSource& ds, const QString& table) const
{
    return ZQSide::Exec(ds, insertText(table, m_names), m_values);
}

bool ZQSideFields::Store(CQDataSource& ds, const QString& table, int rowOrder, const QString& where,
                         const QVariantList& whereParams) const
{
    // A new line skips the update and counts as 0 rows changed, which leads to the insert. A
    // failed update gives -1, which is neither above 0 nor equal to it, so no insert is tried
    // after a failure.
    const long changed = rowOrder == -1 ? 0 : Update(ds, table, where, whereParams);
    return changed > 0 || (changed == 0 && Insert(ds, table));
}

namespace {
QString updateText(const QString& table, const QStringList& columns, const QString& where)
{
    QStringList sets;
    for (const QString& name : columns)
        sets << name + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where);
}
} // namespace

bool ZQSideFields::StoreReturning(CQDataSource& ds, const QString& table, int rowOrder, const QString& where,
                                  const QVariantList& whereParams, CQRowset& written) const
{
    if (rowOrder != -1) {
        if (!written.Open(updateText(table, m_names, where) + QStringLiteral(" RETURNING *"), m_values + whereParams))
            return false;
        // A row returned means the update found its target. An empty result means no stored row
        // matched, so the rowset is closed and reused for the insert.
        if (!written.IsEOF())
            return true;
        written.Close();
    }
    return written.Open(insertText(table, m_names) + QStringLiteral(" RETURNING *"), m_values) && !written.IsEOF();
}

long ZQSideFields::Update(CQDataSource& ds, const QString& table, const QString& where,
                          const QVariantList& whereParams) const
{
    // The column values come before the condition's parameters because the SET placeholders stand
    // before those of the WHERE clause.
    return ds.Execute(updateText(table, m_names, where), m_values + whereParams);
}

namespace ZQSide {

bool RequireUnit(CQDataSource& ds, const char* what)
{
    if (ds.InUnitOfWork())
        return true;
    ZQReportDbError(QStringLiteral("%1: no unit of work is open; nothing was written.").arg(QLatin1String(what)));
    return false;
}

bool Exec(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    return ds.ExecuteWithNext(sql, params);
}

QString KnownTable(const QString& name, const QStringList& known)
{
    // The answer is the list's own spelling, not the caller's text, so what goes into a statement
    // comes from the known names.
    for (const QString& t : known)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

ZQPrintRows PrintRows(CQDataSource& ds, const QString& sql, const QVariantList& params, const QStringList& variables,
                      const QStringList& moneyVariables, int amountDecimals)
{
    ZQPrintRows rows;
    CQRowset rs(&ds);
    // A failed query gives the same empty list as a query without rows.
    if (!rs.Open(sql, params))
        return rows;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        ZQPrintRow row;
        for (const QString& v : variables) {
            // A variable with no column of that name still gets its entry, with an empty text. If
            // it is also a money variable, the empty text reads as 0 and is printed as a zero
            // amount.
            QString text = rs.FieldIndex(v) > 0 ? rs.GetFieldValue(v) : QString();
            if (moneyVariables.contains(v))
                text = MoneyType(Number(text), amountDecimals);
            row.append({v, text});
        }
        rows.append(row);
    }
    return rows;
}

bool Fail(CQDataSource& ds)
{
    ds.MarkUnitFailed();
    return false;
}

int ConfigOption(CQDataSource& ds, const char* column, int fallback)
{
    return ZQCompanySetting(ds, QLatin1String(column), fallback);
}

QString NowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

double Number(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t.trimmed().toDouble();
}

int Int(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (ok)
        return v;
    // Text that is not a whole number is read as a decimal and rounded, halves away from zero:
    // "12.6" gives 13 and "-2.5" gives -3.
    return static_cast<int>(std::lround(t.trimmed().toDouble()));
}

} // namespace ZQSide
