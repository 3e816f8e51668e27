/*
 * Looks up names, rates and periods, copies rows, writes the user log book and supplies company
 * details for printing. Lookups by key go through openRow, and their callers turn its false into
 * an empty name, 0, -1 or 2. Master names are chosen in ZQMasterName; ZQMasterNameColumn repeats
 * that choice in SQL, so the two must change together. For printing, ZQCompanyDetails fills a map
 * first and ZQCompanyVariable then answers from it without a query.
 */
#include "ZQFrameworkHelpers.h"

#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQUnitOfWorkRunner.h"

#include <QDate>
#include <QDateTime>
#include <QSysInfo>

namespace {
CQDataSource* companyDs()
{
    CQDataSource* ds = ZQCompanyDataSource();
    return ds && ds->IsConnect() ? ds : nullptr;
}

// One row of a table by a bound key; false (quietly) when the table is missing.
bool openRow(CQRowset& rs, const QString& table, const QString& where, const QVariantList& params)
{
    // A rowset that already has a source keeps it, so a caller can look up on its own connection;
    // a fresh one gets the company's.
    CQDataSource* ds = rs.DataSource() ? rs.DataSource() : companyDs();
    if (!ds || !ds->IsConnect())
        return false;
    rs.SetDataSource(ds);
    // A missing table is an ordinary answer here, so it is tested before the SELECT. The result
    // waits in ok so that TRACEERR_ON runs whether or not a row was found.
    TRACEERR_OFF;
    const bool ok = ds->Dialect().TableExists(*ds, table)
                    && rs.Open(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), params) && !rs.IsEOF();
    TRACEERR_ON;
    return ok;
}

// The name of the master row rs stands on; a table without Name1 (a few code
// tables) is named by its Name.
QString rowName(ZQNameKind kind, const CQRowset& rs)
{
    // FieldIndex counts from 1 and gives 0 for an absent column, so Name is read only where it
    // exists.
    const QString name = ZQMasterName(kind, rs);
    if (!name.isEmpty() || rs.FieldIndex(QStringLiteral("Name")) == 0)
        return name;
    return rs.GetFieldValue(QStringLiteral("Name")).trimmed();
}

QString masterName(ZQNameKind kind, const QString& table, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    CQRowset rs;
    if (!openRow(rs, table, QStringLiteral("Code = ?"), {code.trimmed()}))
        return {};
    return rowName(kind, rs);
}
} // namespace

int IsDoubleEqual(double a, double b, int digits) { return ZQMoneyEqual(a, b, digits) ? 1 : 0; }

bool ZQShowsName2(ZQNameKind kind)
{
    const CZQSWinApp& app = ZQApp();
    return app.NameSetting(kind) != 0 || app.ResMode != 0;
}

QString ZQMasterName(ZQNameKind kind, const QString& name1, const QString& name2)
{
    if (ZQShowsName2(kind)) {
        const QString second = name2.trimmed();
        if (!second.isEmpty())
            return second;
    }
    return name1.trimmed();
}

QString ZQMasterName(ZQNameKind kind, const CQRowset& rs)
{
    const QString name2 = QStringLiteral("Name2");
    return ZQMasterName(kind, rs.GetFieldValue(QStringLiteral("Name1")),
                        rs.FieldIndex(name2) > 0 ? rs.GetFieldValue(name2) : QString());
}

QString ZQMasterName(ZQNameKind kind, const CQRowset& rs, int name1, int name2)
{
    return ZQMasterName(kind, rs.GetFieldValue(name1), rs.GetFieldValue(name2));
}

QString ZQMasterNameColumn(ZQNameKind kind, const QString& table)
{
    // Table "a" gives a.Name1; a name that is no plain identifier gives Name1 without a prefix.
    const QString t = ZQIsIdentifier(table) ? table + QLatin1Char('.') : QString();
    if (!ZQShowsName2(kind))
        return t + QStringLiteral("Name1");
    // COALESCE makes a NULL Name2 count as blank. Unlike ZQMasterName, the chosen column comes
    // back untrimmed.
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1Name2, '')) <> '' THEN %1Name2 ELSE %1Name1 END").arg(t);
}

QString GetItemName(const QString& code) { return masterName(ZQNameKind::Item, QStringLiteral("ZQItem"), code); }
QString GetArName(const QString& code) { return masterName(ZQNameKind::Customer, QStringLiteral("ZQAR"), code); }
QString GetApName(const QString& code) { return masterName(ZQNameKind::Supplier, QStringLiteral("ZQAP"), code); }
QString GetAccountName(const QString& code)
{
    return masterName(ZQNameKind::Account, QStringLiteral("ZQChartOfAccount"), code);
}

ZQNameKind ZQNameKindOf(const QString& table)
{
    if (table.compare(QLatin1String("ZQAR"), Qt::CaseInsensitive) == 0)
        return ZQNameKind::Customer;
    if (table.compare(QLatin1String("ZQAP"), Qt::CaseInsensitive) == 0)
        return ZQNameKind::Supplier;
    if (table.compare(QLatin1String("ZQItem"), Qt::CaseInsensitive) == 0)
        return ZQNameKind::Item;
    return ZQNameKind::Account;
}

QString GetMasterName(const QString& table, const QString& code) { return masterName(ZQNameKindOf(table), table, code); }

int GetAccountName(const QString& code, QString& name)
{
    // Cleared first so that results 1 and 2 do not leave an earlier account's name with the
    // caller.
    name.clear();
    CQRowset rs;
    if (code.trimmed().isEmpty()
        || !openRow(rs, QStringLiteral("ZQChartOfAccount"), QStringLiteral("Code = ?"), {code.trimmed()}))
        return 2;
    // Only the value 1 marks a header; without an IsHeader column each account found is postable.
    if (rs.FieldIndex(QStringLiteral("IsHeader")) > 0 && rs.GetFieldValueInt(QStringLiteral("IsHeader")) == 1)
        return 1;
    name = rowName(ZQNameKind::Account, rs);
    return 0;
}

double GetStkPackingRate(CQRowset& rs, const QString& itemCode, const QString& unitCode)
{
    if (!openRow(rs, QStringLiteral("ZQStkPacking"), QStringLiteral("ItemCode = ? AND UnitCode = ?"),
                 {itemCode.trimmed(), unitCode.trimmed()}))
        return 0.0;
    double rate = rs.FieldIndex(QStringLiteral("Rate")) > 0 ? rs.GetFieldValueDouble(QStringLiteral("Rate")) : 0.0;
    // The quotient serves only when Rate is missing, zero or negative: Rate1 = 1 and Rate2 = 4
    // give 0.25. A zero Rate2 leaves the rate as read and avoids a division by zero.
    if (rate <= 0.0 && rs.FieldIndex(QStringLiteral("Rate1")) > 0 && rs.FieldIndex(QStringLiteral("Rate2")) > 0) {
        const double r2 = rs.GetFieldValueDouble(QStringLiteral("Rate2"));
        if (r2 != 0.0)
            rate = rs.GetFieldValueDouble(QStringLiteral("Rate1")) / r2;
    }
    return rate;
}

double GetStkPackingRate(const QString& itemCode, const QString& unitCode)
{
    CQRowset rs;
    return GetStkPackingRate(rs, itemCode, unitCode);
}

QString GetCurrencySumbol(const QString& currencyCode)
{
    if (currencyCode.trimmed().isEmpty())
        return {};
    CQRowset rs;
    if (!openRow(rs, QStringLiteral("ZQCurrency"), QStringLiteral("Code = ?"), {currencyCode.trimmed()}))
        return {};
    return rs.GetFieldValue(QStringLiteral("Symbol")).trimmed();
}

int GetPeriod(CQRowset& rs, const QString& date)
{
    const QString d = ZQNormalizeDate(date);
    if (d.isEmpty())
        return -1;
    // The ORDER BY travels inside the where text. Only the first row is used, so where periods
    // overlap the one that starts earliest wins.
    if (!openRow(rs, QStringLiteral("ZQPeriod"), QStringLiteral("StartDate <= ? AND StopDate >= ? ORDER BY StartDate"),
                 {d, d}))
        return -1;
    return rs.GetFieldValueInt(QStringLiteral("PeriodNo"));
}

int GetPeriod(const QString& date)
{
    CQRowset rs;
    return GetPeriod(rs, date);
}

int GetDateDiff(const QString& from, const QString& to)
{
    const QDate a = QDate::fromString(ZQNormalizeDate(from), QStringLiteral("yyyy/MM/dd"));
    const QDate b = QDate::fromString(ZQNormalizeDate(to), QStringLiteral("yyyy/MM/dd"));
    if (!a.isValid() || !b.isValid())
        return 0;
    // daysTo is signed: the next day gives 1 + 1 = 2. A second date one day before the first gives
    // 0, the same as an invalid date, and earlier ones give negative counts.
    return int(a.daysTo(b)) + 1;
}

int AddUserLogBook(const QString& menuText, int flag, int action, int commandId, const QString& docDate,
                   const QString& docNo, int lineCount)
{
    CQDataSource* ds = companyDs();
    if (!ds)
        return 0;
    return AddUserLogBook(*ds, menuText, flag, action, commandId, docDate, docNo, lineCount);
}

// The unnamed flag parameter is not stored. The insert runs on ds, so inside a caller's unit of
// work the entry stands or falls with the document.
int AddUserLogBook(CQDataSource& ds, const QString& menuText, int, int action, int commandId, const QString& docDate,
                   const QString& docNo, int lineCount)
{
    CMakeSQLScript f;
    f.AddFieldForSave(QStringLiteral("LogDateTime"),
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), ZQFIELD_DATETIME);
    f.AddFieldForSave(QStringLiteral("UserCode"), ZQApp().UserCode);
    f.AddFieldForSave(QStringLiteral("MenuText"), menuText);
    f.AddFieldForSave(QStringLiteral("ActionType"), action);
    f.AddFieldForSave(QStringLiteral("MenuID"), commandId);
    const QString date = ZQNormalizeDate(docDate);
    f.AddFieldForSave(QStringLiteral("DocDate"), date, ZQFIELD_DATE);
    f.AddFieldForSave(QStringLiteral("DocNo"), docNo);
    f.AddFieldForSave(QStringLiteral("LineCount"), lineCount);
    f.AddFieldForSave(QStringLiteral("ComputerName"), QSysInfo::machineHostName());
    return f.InsertDB(ds, QStringLiteral("ZQUserLogBook"));
}

long InsertData(CQDataSource& source, const QString& table, const QString& condition, const QVariantList& params,
                CQDataSource* target)
{
    CQDataSource* to = target ? target : companyDs();
    if (!to || !to->IsConnect() || !source.IsConnect() || !ZQIsIdentifier(table))
        return -1;
    TRACEERR_OFF;
    const bool both = source.Dialect().TableExists(source, table) && to->Dialect().TableExists(*to, table);
    const QStringList fromCols = both ? source.Dialect().Columns(source, table) : QStringList();
    const QStringList toCols = both ? to->Dialect().Columns(*to, table) : QStringList();
    TRACEERR_ON;
    QStringList cols;
    // The order of cols ties together the SELECT, the INSERT and the bound values. Source columns
    // Code, RowOrder, Old against target columns CODE, RowOrder leave just Code, in the source's
    // spelling.
    for (const QString& c : fromCols)
        if (c.compare(QLatin1String("RowOrder"), Qt::CaseInsensitive) != 0 && toCols.contains(c, Qt::CaseInsensitive)
            && ZQIsIdentifier(c))
            cols << c;
    if (cols.isEmpty())
        return -1;
    // The condition is joined in as SQL text, so its values belong in params behind ? marks.
    QString select = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), table);
    if (!condition.trimmed().isEmpty())
        select += QStringLiteral(" WHERE ") + condition;
    CQRowset rs(source);
    if (!rs.Open(select, params))
        return -1;
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    long copied = 0;
    const bool ok = ZQRunUnitOfWork(*to, [&]() {
        // Count and position are reset inside the body, so if the runner calls it again the copy
        // starts at the first row and counts no row twice.
        copied = 0;
        rs.MoveFirst();
        for (bool row = !rs.IsEOF(); row; row = rs.FetchRow()) {
            QVariantList values;
            for (int i = 1; i <= cols.size(); ++i)
                values << rs.GetFieldValueEx(i);
            // An insert that reports no row counts as a failure: the body ends with false and the
            // result is -1, whatever was counted so far.
            if (to->Execute(insert, values) < 1)
                return false;
            ++copied;
        }
        return true;
    });
    return ok ? copied : -1;
}

QMap<QString, QString> ZQCompanyDetails(CQDataSource& ds)
{
    QMap<QString, QString> company;
    CQRowset rs(ds);
    // A column the table lacks gets no key, and without a row the map stays empty;
    // ZQCompanyVariable reads such a key as empty text.
    if (rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations LIMIT 1")) && !rs.IsEOF())
        for (const char* c : {"CompanyName", "CompanyNameEng", "ManagerName", "ManagerNameEng", "Address", "AddressEng",
                              "Telephone", "TaxNumber", "TaxBranchNo", "CurrencySymbol"})
            if (rs.FieldIndex(QLatin1String(c)) > 0)
                company.insert(QString::fromLatin1(c).toUpper(), rs.GetFieldValue(QLatin1String(c)).trimmed());
    return company;
}

QString ZQTaxNumberChar(const QString& number, int n)
{
    if (number.size() != 10)
        return QString();
    // A suffix that is no number arrives as 0 and so also means the first character. For n = 3,
    // the number 1234567890 gives 3.
    if (n < 1 || n > 10)
        n = 1;
    return number.mid(n - 1, 1);
}

bool ZQCompanyVariable(const QMap<QString, QString>& company, const QString& name, QString& value)
{
    static const struct {
        const char* name;
        const char* column;
    } fields[] = {{"COMPANY_NAME", "COMPANYNAME"},     {"COMPANY_NAME_ENG", "COMPANYNAMEENG"},
                  {"MANAGER_NAME", "MANAGERNAME"},     {"MANAGER_NAME_ENG", "MANAGERNAMEENG"},
                  {"COMPANY_ADDRESS", "ADDRESS"},      {"COMPANY_ADDRESS_ENG", "ADDRESSENG"},
                  {"COMPANY_TEL", "TELEPHONE"},        {"COMPANY_TAXNO", "TAXNUMBER"}};
    // Exact names must be tried first: COMPANY_ADDRESS_ENG also begins with the prefix tested
    // below and would be taken for an address line.
    for (const auto& f : fields)
        if (name == QLatin1String(f.name)) {
            value = company.value(QLatin1String(f.column));
            return true;
        }
    if (name.startsWith(QLatin1String("COMPANY_ADDRESS_"))) {
        const QStringList lines = company.value(QStringLiteral("ADDRESS")).split(QLatin1Char('\n'));
        // The prefix has 16 characters, so COMPANY_ADDRESS_2 reads index 1. A line that does not
        // exist, or a suffix that is no number (index -1), gives empty text and still returns
        // true.
        value = lines.value(name.mid(16).toInt() - 1).trimmed();
        return true;
    }
    if (name.startsWith(QLatin1String("LTD_TAX_"))) {
        value = ZQTaxNumberChar(company.value(QStringLiteral("TAXNUMBER")), name.mid(8).toInt());
        return true;
    }
    return false;
}
