#include "ZQSchema.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSql.h"

#include <QCryptographicHash>
#include <QRegularExpression>

QString ZQDocStatusColumns()
{
    return QStringLiteral(
        "IsCompleteSave INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0, IsConfirm INTEGER DEFAULT 0, "
        "PrintCount INTEGER DEFAULT 0, RecurName TEXT, GLFormat TEXT, GLTransData TEXT, IsPostGL INTEGER DEFAULT 0, "
        // Raised by every save, delete and cancel, so that an edit of a version no longer stored is refused.
        "RowVersion INTEGER DEFAULT 0");
}

QString ZQLineStatusColumns()
{
    return QStringLiteral("TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0, RemainQty DOUBLE PRECISION DEFAULT 0");
}

QString ZQExpandSchema(const QString& script, const CQDataSource& ds)
{
    QString s = script;
    s.replace(QLatin1String("@IDENTITY@"), ds.Dialect().IdentityColumn());
    s.replace(QLatin1String("@DOC_STATUS@"), ZQDocStatusColumns());
    s.replace(QLatin1String("@LINE_STATUS@"), ZQLineStatusColumns());
    return s;
}

namespace {

// Splits the inside of "CREATE TABLE x ( ... )" at top-level commas.
QStringList splitDefinitions(const QString& body)
{
    QStringList out;
    int depth = 0;
    QString cur;
    for (const QChar c : body) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

bool isConstraint(const QString& def)
{
    const QString w = def.section(QLatin1Char(' '), 0, 0).toUpper();
    return w == QLatin1String("PRIMARY") || w == QLatin1String("UNIQUE") || w == QLatin1String("CONSTRAINT")
        || w == QLatin1String("FOREIGN") || w == QLatin1String("CHECK");
}

// A column definition fit for ALTER TABLE ADD COLUMN: no key or uniqueness.
QString addableColumn(QString def)
{
    static const QRegularExpression key(QStringLiteral("\\b(PRIMARY\\s+KEY(\\s+AUTOINCREMENT)?|UNIQUE|NOT\\s+NULL)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    def.replace(key, QString());
    return def.simplified();
}

struct Applier {
    CQDataSource& ds;
    QString error;

    bool run(const QString& sql)
    {
        if (ds.Execute(sql) < 0) {
            error = ds.GetLastError();
            return false;
        }
        return true;
    }

    bool createTable(const QString& stmt, const QString& table, const QString& body)
    {
        if (!ds.Dialect().TableExists(ds, table))
            return run(stmt);
        const QStringList have = ds.Dialect().Columns(ds, table);
        for (const QString& def : splitDefinitions(body)) {
            if (isConstraint(def))
                continue;
            const QString col = def.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            bool present = false;
            for (const QString& h : have)
                if (h.compare(col, Qt::CaseInsensitive) == 0) {
                    present = true;
                    break;
                }
            if (!present && !run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, addableColumn(def))))
                return false;
        }
        return true;
    }

    bool statement(const QString& text)
    {
        // A comment above a statement belongs to the file, not to the statement.
        static const QRegularExpression leadingComments(QStringLiteral("^(\\s*--[^\\n]*(\\n|$))+"));
        const QString stmt = QString(text).remove(leadingComments).trimmed();
        static const QRegularExpression create(
            QStringLiteral("^CREATE\\s+TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\s*\\((.*)\\)\\s*$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression index(
            QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(?!IF\\s)"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = create.match(stmt);
        if (m.hasMatch())
            return createTable(stmt, m.captured(2), m.captured(3));
        QString s = stmt;
        const QRegularExpressionMatch im = index.match(s);
        if (im.hasMatch())
            s.insert(im.capturedEnd(), QLatin1String("IF NOT EXISTS "));
        return run(s);
    }
};

} // namespace

bool ZQApplySchema(CQDataSource& ds, const std::vector<ZQSchemaModule>& modules, QString* error)
{
    if (!ds.IsConnect()) {
        if (error)
            *error = QStringLiteral("Not connected.");
        return false;
    }
    CQUnitOfWork uow(ds);
    Applier a{ds, {}};
    if (!uow.IsOpen()) {
        if (error)
            *error = ds.GetLastError();
        return false;
    }
    if (!a.run(QStringLiteral("CREATE TABLE IF NOT EXISTS ZQSchemaVersion (Module TEXT PRIMARY KEY, Checksum TEXT, "
                              "AppliedAt TEXT)"))) {
        if (error)
            *error = a.error;
        return false;
    }
    for (const ZQSchemaModule& m : modules) {
        const QString expanded = ZQExpandSchema(m.script, ds);
        const QString sum = QString::fromLatin1(
            QCryptographicHash::hash(expanded.toUtf8(), QCryptographicHash::Sha1).toHex());
        CQRowset rs(&ds);
        if (!rs.Open(QStringLiteral("SELECT Checksum FROM ZQSchemaVersion WHERE Module = ?"), {m.name})) {
            if (error)
                *error = ds.GetLastError();
            return false;
        }
        const bool known = rs.GetRecordCount() > 0;
        if (known && rs.GetFieldValue(1) == sum)
            continue;
        for (const QString& stmt : ZQSplitStatements(expanded)) {
            if (!a.statement(stmt)) {
                if (error)
                    *error = QStringLiteral("%1: %2").arg(m.name, a.error);
                return false;
            }
        }
        const long rc = known
            ? ds.Execute(QStringLiteral("UPDATE ZQSchemaVersion SET Checksum = ?, AppliedAt = %1 WHERE Module = ?")
                             .arg(ds.Dialect().NowText()),
                         {sum, m.name})
            : ds.Execute(QStringLiteral("INSERT INTO ZQSchemaVersion (Module, Checksum, AppliedAt) VALUES (?, ?, %1)")
                             .arg(ds.Dialect().NowText()),
                         {m.name, sum});
        if (rc < 1) {
            if (error)
                *error = ds.GetLastError();
            return false;
        }
    }
    if (!uow.Commit()) {
        if (error)
            *error = ds.GetLastError();
        return false;
    }
    return true;
}
