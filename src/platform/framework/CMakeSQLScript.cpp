/*
 * Collects the column values of one row and turns them into a parameterised INSERT or UPDATE. The
 * AddFieldForSave overloads convert each value and store it through put; a value that cannot be
 * converted is kept with its error instead of failing at once. InsertStatement and UpdateStatement
 * run check first, so such an error surfaces only when a statement is built. InsertDB and UpdateDB
 * execute the result. The list is not emptied by saving, so clear it before collecting another
 * row.
 */
#include "CMakeSQLScript.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQSql.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

// A column given again replaces its earlier value (names compared without
// regard to case), so that a form may write over what its base wrote.
static void put(std::vector<CMakeSQLScript::Field>& fields, CMakeSQLScript::Field field)
{
    for (CMakeSQLScript::Field& f : fields)
        if (f.name.size() == field.name.size() && f.name.compare(field.name, Qt::CaseInsensitive) == 0) {
            // The new entry takes the old one's place in the column order and also replaces its
            // error: a valid date given later for the same column lifts an earlier refusal.
            f = std::move(field);
            return;
        }
    fields.push_back(std::move(field));
}

// Tries the year-first form, then the day-first one, so 03/04/2024 is 3 April. An impossible day
// such as 31/02/2024 matches the pattern but gives an invalid QDate, which callers must test for.
static QDate parseDate(const QString& text)
{
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})$"));
    int y = 0, m = 0, d = 0;
    if (auto r = ymd.match(text); r.hasMatch()) {
        y = r.captured(1).toInt(); m = r.captured(2).toInt(); d = r.captured(3).toInt();
    } else if (auto r2 = dmy.match(text); r2.hasMatch()) {
        d = r2.captured(1).toInt(); m = r2.captured(2).toInt(); y = r2.captured(3).toInt();
    } else {
        return {};
    }
    // Converted before the QDate is built, because leap years depend on it: 29/02/2567 is valid
    // only as 29/02/2024. The year 2400 itself stays unchanged.
    if (y > 2400)
        y -= 543;
    return QDate(y, m, d);
}

QString ZQNormalizeDate(const QString& text)
{
    const QDate d = parseDate(text.trimmed());
    // Fixed width with the year first makes the stored texts sort in date order.
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString ZQNormalizeDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // Splits at the first space. A date alone gets the time 00:00:00, and "5/1/2567 9:05" becomes
    // "2024/01/05 09:05:00".
    const int sp = t.indexOf(QLatin1Char(' '));
    const QDate d = parseDate(sp < 0 ? t : t.left(sp));
    if (!d.isValid())
        return {};
    QTime time(0, 0, 0);
    if (sp >= 0) {
        static const QRegularExpression hms(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:[:.]\\d+)?$"));
        const auto r = hms.match(t.mid(sp + 1).trimmed());
        if (!r.hasMatch())
            return {};
        time = QTime(r.captured(1).toInt(), r.captured(2).toInt(), r.captured(3).isEmpty() ? 0 : r.captured(3).toInt());
        // The pattern checks only the number of digits; an hour of 24 or a minute of 60 is
        // rejected here.
        if (!time.isValid())
            return {};
    }
    return d.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

void CMakeSQLScript::AddFieldForSave(const QString& name, const QString& text, int kind)
{
    Field f{name, QVariant(), QString()};
    const QString t = text.trimmed();
    switch (kind) {
    case ZQFIELD_DATE:
        // An empty date leaves the variant null and is saved as NULL, not as an empty text.
        if (!t.isEmpty()) {
            f.value = ZQNormalizeDate(t);
            if (f.value.toString().isEmpty())
                f.error = QStringLiteral("%1: not a date: %2").arg(name, text);
        }
        break;
    case ZQFIELD_DATETIME:
        if (!t.isEmpty()) {
            f.value = ZQNormalizeDateTime(t);
            if (f.value.toString().isEmpty())
                f.error = QStringLiteral("%1: not a date and time: %2").arg(name, text);
        }
        break;
    case ZQFIELD_NUMBERTEXT: {
        QString n = t;
        // Thousands commas are dropped, so "1,234.50" is read as 1234.5. An empty number is saved
        // as 0, unlike an empty date.
        n.remove(QLatin1Char(','));
        if (n.isEmpty()) {
            f.value = 0.0;
        } else {
            bool ok = false;
            const double v = n.toDouble(&ok);
            if (ok)
                f.value = v;
            else
                f.error = QStringLiteral("%1: not a number: %2").arg(name, text);
        }
        break;
    }
    default:
        f.value = text; // texts are kept exactly as given
        break;
    }
    put(m_fields, std::move(f));
}

// Rounds before storing, so the database gets the value at the given decimals. digits has no
// default: a double passed without it does not compile, being ambiguous between the int and qint64
// overloads.
void CMakeSQLScript::AddFieldForSave(const QString& name, double value, int digits)
{
    put(m_fields, {name, QVariant(ZQRound(value, digits)), QString()});
}

void CMakeSQLScript::AddFieldForSave(const QString& name, int value) { put(m_fields, {name, QVariant(value), QString()}); }

void CMakeSQLScript::AddFieldForSave(const QString& name, qint64 value)
{
    put(m_fields, {name, QVariant(value), QString()});
}



// Table and column names become part of the SQL text and cannot be bound, so each must be a plain
// identifier. Stops at the first problem; error may be null when the caller needs no reason.
bool CMakeSQLScript::check(const QString& table, QString* error) const
{
    auto fail = [error](const QString& e) {
        if (error)
            *error = e;
        return false;
    };
    if (!ZQIsIdentifier(table))
        return fail(QStringLiteral("not a table name: %1").arg(table));
    if (m_fields.empty())
        return fail(QStringLiteral("no fields to save into %1").arg(table));
    for (const Field& f : m_fields) {
        if (!ZQIsIdentifier(f.name))
            return fail(QStringLiteral("not a column name: %1").arg(f.name));
        if (!f.error.isEmpty())
            return fail(f.error);
    }
    return true;
}

QString CMakeSQLScript::InsertStatement(const QString& table, QVariantList& params, QString* error) const
{
    params.clear();
    if (!check(table, error))
        return {};
    QStringList names, marks;
    // Name, mark and value are added in the same pass, so the nth "?" always belongs to the nth
    // value.
    for (const Field& f : m_fields) {
        names << f.name;
        marks << QStringLiteral("?");
        params << f.value;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                               marks.join(QStringLiteral(", ")));
}

QString CMakeSQLScript::UpdateStatement(const QString& table, const QString& condition, QVariantList& params,
                                        QString* error) const
{
    params.clear();
    if (!check(table, error))
        return {};
    QStringList sets;
    for (const Field& f : m_fields) {
        sets << f.name + QStringLiteral(" = ?");
        params << f.value;
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
    // The condition goes in as given, after the SET marks. A blank one adds no WHERE, and the
    // statement then covers every row of the table.
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

QString CMakeSQLScript::GetScriptSQL(const QString& table, int mode, const QString& condition) const
{
    QVariantList params;
    // Mode 2 gives the update, any other mode the insert. A refused field list gives an empty text
    // without a reason.
    const QString sql = mode == 2 ? UpdateStatement(table, condition, params) : InsertStatement(table, params);
    return sql.isEmpty() ? sql : ZQBindInline(sql, params);
}

int CMakeSQLScript::InsertDB(CQDataSource& ds, const QString& table) const
{
    QVariantList params;
    QString error;
    const QString sql = InsertStatement(table, params, &error);
    if (sql.isEmpty()) {
        // Nothing reaches the database in this case, so the unit of work has to be told of the
        // failure here.
        ds.MarkUnitFailed();
        ZQReportDbError(error);
        return 0;
    }
    return ds.Execute(sql, params) >= 1 ? 1 : 0;
}

long CMakeSQLScript::UpdateDB(CQDataSource& ds, const QString& table, const QString& condition,
                              const QVariantList& conditionParams) const
{
    QVariantList params;
    QString error;
    const QString sql = UpdateStatement(table, condition, params, &error);
    if (sql.isEmpty()) {
        ds.MarkUnitFailed();
        ZQReportDbError(error);
        // Negative keeps a refused field list apart from 0, which means that no row matched.
        return -1;
    }
    // The condition's marks come last in the text, so its values must follow the field values: for
    // SET DocNo = ? WHERE DocNo = ? the new number is bound first, then the old one.
    params += conditionParams;
    return ds.Execute(sql, params);
}
