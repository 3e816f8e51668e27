#include "ZQSchema.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSql.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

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

// The recounts of "RECOUNT name", by name, as the modules registered them.
QHash<QString, ZQSchemaRecount>& schemaRecounts()
{
    static QHash<QString, ZQSchemaRecount> recounts;
    return recounts;
}

// The name of a "RECOUNT name" statement, or empty for any other.
QString recountName(const QString& text)
{
    static const QRegularExpression leadingComments(QStringLiteral("^(\\s*--[^\\n]*(\\n|$))+"));
    static const QRegularExpression recount(QStringLiteral("^RECOUNT\\s+([A-Za-z0-9_-]+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = recount.match(QString(text).remove(leadingComments).trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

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

// The definitions of a table's body; a comment between them (which may hold
// a comma) is no part of them.
QStringList definitionsOf(const QString& body)
{
    static const QRegularExpression comment(QStringLiteral("(^|\\s)--[^\\n]*"));
    return splitDefinitions(QString(body).replace(comment, QStringLiteral(" ")));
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

    bool run(const QString& sql, const QVariantList& params = {})
    {
        if (ds.Execute(sql, params) < 0) {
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
        QStringList missing;
        for (const QString& def : definitionsOf(body)) {
            if (isConstraint(def))
                continue;
            const QString col = def.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            bool present = false;
            for (const QString& h : have)
                if (h.compare(col, Qt::CaseInsensitive) == 0) {
                    present = true;
                    break;
                }
            if (!present)
                missing << addableColumn(def);
        }
        return addColumns(table, missing);
    }

    // The columns added to a table. On the file database each ALTER TABLE
    // ADD COLUMN reads the whole schema again (some 2,000 entries in a
    // company: 6 ms a column, over a second for a new company's schema), so
    // a table that holds no rows, as every table of a new company, is made
    // again with them instead, in one step for all of them.
    bool addColumns(const QString& table, const QStringList& defs)
    {
        bool done = false;
        if (!addToEmpty(table, defs, done))
            return false;
        for (const QString& def : defs)
            if (!done && !run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, def)))
                return false;
        return true;
    }
    // The columns added to an empty table of the file database by making it
    // again (done then); nothing done on the server or where the table holds rows.
    bool addToEmpty(const QString& table, const QStringList& defs, bool& done)
    {
        done = defs.isEmpty();
        if (done || ds.Dialect().IsPostgreSQL())
            return true;
        SqliteTable t;
        if (!readSqliteTable(table, t))
            return false;
        if (!t.empty)
            return true;
        int at = 0;
        while (at < t.defs.size() && !isConstraint(t.defs.at(at)))
            ++at;
        for (const QString& def : defs)
            t.defs.insert(at++, def);
        done = true;
        return remakeEmpty(t);
    }

    // A table of the file database as its schema holds it: its definitions,
    // the statements of its own indexes and triggers, and whether it holds
    // no rows and has numbered none (no AUTOINCREMENT counter past 0 to keep).
    struct SqliteTable {
        QString name;
        QStringList defs;
        QStringList dependents;
        bool readable = false; // its definitions read
        bool empty = false;    // readable, no rows, no counter
        qint64 sequence = 0;   // its AUTOINCREMENT counter, where past 0
    };
    bool readSqliteTable(const QString& table, SqliteTable& t)
    {
        CQRowset rs(&ds);
        if (!rs.Open(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                     {table})
            || rs.IsEOF()) {
            error = QStringLiteral("The table %1 does not exist.").arg(table);
            return false;
        }
        static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+[^(]*\\((.*)\\)\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = head.match(rs.GetFieldValue(2));
        t.name = rs.GetFieldValue(1);
        if (!m.hasMatch())
            return true; // a form not read here (WITHOUT ROWID, STRICT): not made again
        t.defs = definitionsOf(m.captured(1));
        if (!rs.Open(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                    "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL ORDER BY rowid"),
                     {table}))
            return false;
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            t.dependents << rs.GetFieldValue(1);
        if (!rs.Open(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(t.name)))
            return false;
        t.readable = true;
        t.empty = rs.IsEOF();
        if (ds.Dialect().TableExists(ds, QStringLiteral("sqlite_sequence"))) {
            if (!rs.Open(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?) AND seq > 0"), {table}))
                return false;
            if (!rs.IsEOF()) {
                t.sequence = qint64(rs.GetFieldValueDouble(1));
                t.empty = false;
            }
        }
        return true;
    }
    // The AUTOINCREMENT counter a table made again had reached: dropping it
    // dropped the counter, and numbers it gave would be given again.
    bool keepSequence(const SqliteTable& t)
    {
        return t.sequence <= 0
            || (run(QStringLiteral("DELETE FROM sqlite_sequence WHERE lower(name) = lower(?)"), {t.name})
                && ds.Execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {t.name, t.sequence}) == 1);
    }
    // An empty table dropped and made again of its definitions, with its
    // indexes and triggers: no statement here reads the schema whole.
    bool remakeEmpty(const SqliteTable& t)
    {
        if (!run(QStringLiteral("DROP TABLE %1").arg(t.name))
            || !run(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, t.defs.join(QStringLiteral(", ")))))
            return false;
        for (const QString& sql : t.dependents)
            if (!run(sql))
                return false;
        return true;
    }

    // "ALTER TABLE t ALTER COLUMN c TYPE type [USING expression]".
    bool changeColumnType(const QString& table, const QString& column, const QString& type, const QString& usingExpr)
    {
        if (ds.Dialect().IsPostgreSQL()) {
            QString sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(table, column, type);
            if (!usingExpr.isEmpty())
                sql += QStringLiteral(" USING ") + usingExpr;
            return run(sql);
        }
        // The file database: a new table of the changed definition takes the
        // rows, then the old one's name and indexes; a table that holds no
        // rows is made again (a renaming reads the whole schema twice).
        SqliteTable t;
        if (!readSqliteTable(table, t))
            return false;
        if (!t.readable) {
            error = QStringLiteral("The definition of %1 cannot be read.").arg(table);
            return false;
        }
        QStringList defs = t.defs;
        QStringList cols;
        bool found = false;
        for (QString& def : defs) {
            if (isConstraint(def))
                continue;
            const QStringList words = def.simplified().split(QLatin1Char(' '));
            cols << words.at(0);
            if (words.at(0).compare(column, Qt::CaseInsensitive) != 0)
                continue;
            // The type is the words before the first constraint word.
            static const QStringList constraintWords{
                QStringLiteral("PRIMARY"), QStringLiteral("NOT"), QStringLiteral("NULL"), QStringLiteral("DEFAULT"),
                QStringLiteral("UNIQUE"), QStringLiteral("CHECK"), QStringLiteral("REFERENCES"),
                QStringLiteral("COLLATE"), QStringLiteral("GENERATED"), QStringLiteral("CONSTRAINT"),
                QStringLiteral("AS")};
            int rest = 1;
            while (rest < words.size() && !constraintWords.contains(words.at(rest).toUpper()))
                ++rest;
            def = (QStringList{words.at(0), type} + words.mid(rest)).join(QLatin1Char(' '));
            found = true;
        }
        if (!found) {
            error = QStringLiteral("The table %1 has no column %2.").arg(table, column);
            return false;
        }
        if (t.empty) {
            t.defs = defs;
            return remakeEmpty(t);
        }
        QStringList values = cols;
        for (QString& v : values)
            if (v.compare(column, Qt::CaseInsensitive) == 0)
                v = usingExpr.isEmpty() ? v : usingExpr;
        const QString fresh = QStringLiteral("zq_rebuild_") + table;
        if (!run(QStringLiteral("CREATE TABLE %1 (%2)").arg(fresh, defs.join(QStringLiteral(", "))))
            || !run(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                        .arg(fresh, cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), table))
            || !run(QStringLiteral("DROP TABLE %1").arg(table))
            || !run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(fresh, table)) || !keepSequence(t))
            return false;
        for (const QString& ix : std::as_const(t.dependents))
            if (!run(ix))
                return false;
        return true;
    }

    // A statement of a migration: the applier's own forms, else as written.
    bool migrationStatement(const QString& text)
    {
        static const QRegularExpression leadingComments(QStringLiteral("^(\\s*--[^\\n]*(\\n|$))+"));
        const QString stmt = QString(text).remove(leadingComments).trimmed();
        static const QRegularExpression alterType(
            QStringLiteral("^ALTER\\s+TABLE\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+ALTER\\s+COLUMN\\s+([A-Za-z_][A-Za-z0-9_]*)"
                           "\\s+TYPE\\s+(.+?)(\\s+USING\\s+(.+))?$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = alterType.match(stmt);
        if (m.hasMatch())
            return changeColumnType(m.captured(1), m.captured(2), m.captured(3).trimmed(), m.captured(5).trimmed());
        static const QRegularExpression addColumn(
            QStringLiteral("^ALTER\\s+TABLE\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+ADD\\s+(COLUMN\\s+)?(.+)$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        if (const QRegularExpressionMatch am = addColumn.match(stmt); am.hasMatch() && !isConstraint(am.captured(3).trimmed())) {
            bool done = false;
            if (!addToEmpty(am.captured(1), {am.captured(3).trimmed()}, done))
                return false;
            return done || run(stmt);
        }
        if (const QString name = recountName(stmt); !name.isEmpty()) {
            const ZQSchemaRecount recount = schemaRecounts().value(name);
            if (!recount) {
                error = QStringLiteral("no recount %1").arg(name);
                return false;
            }
            QString why;
            if (recount(ds, &why))
                return true;
            error = why.isEmpty() ? ds.GetLastError() : why;
            return false;
        }
        static const QRegularExpression mergeText(QStringLiteral("^MERGE\\s+TEXT\\s+INDEXES$"), QRegularExpression::CaseInsensitiveOption);
        if (mergeText.match(stmt).hasMatch())
            return mergeTextIndexes();
        return stmt.isEmpty() || run(stmt);
    }

    // "MERGE TEXT INDEXES": see ZQMergeTextIndexes.
    bool mergeTextIndexes()
    {
        QString why;
        if (ZQMergeTextIndexes(ds, &why))
            return true;
        error = why;
        return false;
    }

    // "CREATE TEXT INDEX ON t (c1, c2, ...)": the text index of the columns
    // (ZQDialect::TextIndexStatements), made where missing or of other
    // columns. On the file database the table's rows need their RowOrder as
    // the integer primary key; the server needs the trigram extension, made
    // where the company's owner may (trigramOps); without it the company goes
    // without the index, searched by a reading of the table as before.
    bool textIndex(const QString& table, const QStringList& columns)
    {
        const ZQDialect& d = ds.Dialect();
        if (d.IsPostgreSQL()) {
            const QString ops = trigramOps();
            if (ops.isEmpty())
                return true;
            // An index of the column itself, as companies were first given,
            // goes: it answered lookups by "=" (TextIndexStatements).
            for (const QString& c : columns) {
                CQRowset rs(&ds);
                if (!rs.Open(QStringLiteral("SELECT pg_get_indexdef(c.oid, 1, true) FROM pg_class c WHERE c.relname = lower(?) "
                                            "AND c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind = 'i'"),
                             {ZQDialect::TextIndexName(table, c)}))
                    return false;
                if (!rs.IsEOF() && rs.GetFieldValue(1) != QStringLiteral("lower(%1)").arg(c.toLower())
                    && !run(QStringLiteral("DROP INDEX %1").arg(ZQDialect::TextIndexName(table, c))))
                    return false;
            }
            for (const QString& sql : d.TextIndexStatements(table, columns, ops))
                if (!run(sql))
                    return false;
            return true;
        }
        CQRowset rs(&ds);
        if (!rs.Open(QStringLiteral("SELECT 1 FROM pragma_table_info('%1') WHERE lower(name) = 'roworder' AND pk = 1 "
                                    "AND upper(type) = 'INTEGER'")
                         .arg(table))
            || rs.IsEOF()) {
            error = QStringLiteral("The text index of %1 needs its RowOrder as its integer primary key.").arg(table);
            return false;
        }
        // The indexes of columns no longer declared go, and the table's one
        // index of all its columns that companies were first given.
        QStringList gone{table + QStringLiteral("_fts")};
        for (const QString& c : d.TextIndexColumns(ds, table))
            if (!columns.contains(c, Qt::CaseInsensitive))
                gone << ZQDialect::TextIndexName(table, c);
        for (const QString& c : columns) {
            const QStringList make = d.TextIndexStatements(table, {c});
            const QString index = ZQDialect::TextIndexName(table, c);
            if (!rs.Open(QStringLiteral("SELECT sql FROM sqlite_master WHERE lower(name) = lower(?)"), {index}))
                return false;
            if (!rs.IsEOF() && rs.GetFieldValue(1) == make.constFirst())
                continue; // made before, as it is declared
            rs.Close();
            if (!drop(index))
                return false;
            for (const QString& sql : make)
                if (!run(sql))
                    return false;
        }
        for (const QString& index : std::as_const(gone))
            if (!drop(index))
                return false;
        return true;
    }

    // A text index of the file database and its triggers, where they are.
    bool drop(const QString& index)
    {
        for (const char* t : {"_ai", "_ad", "_au"})
            if (!run(QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(index, QLatin1String(t))))
                return false;
        return run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(index));
    }

    // The server's trigram operators, named with their schema; empty where
    // they cannot be had. The extension is made where the server has it and the
    // user may make it (asked first: a failed statement would fail the whole
    // unit of work), in the database's public schema where the user may write
    // there (the companies of a database that keep a schema each share it, and
    // dropping one company does not take it from the others), else in the
    // company's own.
    QString trigramOps()
    {
        if (trigramsKnown)
            return trigrams;
        trigramsKnown = true;
        static const QString installed = QStringLiteral(
            "SELECT n.nspname FROM pg_opclass o JOIN pg_namespace n ON n.oid = o.opcnamespace "
            "JOIN pg_am a ON a.oid = o.opcmethod WHERE o.opcname = 'gin_trgm_ops' AND a.amname = 'gin'");
        CQRowset rs(&ds);
        if (!rs.Open(installed))
            return QString();
        if (rs.IsEOF()) {
            if (!rs.Open(QStringLiteral(
                    "SELECT s.nspname FROM pg_namespace s WHERE s.nspname IN ('public', current_schema()) "
                    "AND has_schema_privilege(s.oid, 'CREATE') AND EXISTS (SELECT 1 FROM pg_available_extension_versions v "
                    "WHERE v.name = 'pg_trgm' AND ((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = current_user) "
                    "OR (v.trusted AND has_database_privilege(current_database(), 'CREATE')))) "
                    "ORDER BY s.nspname <> 'public' LIMIT 1"))
                || rs.IsEOF() || !ZQIsIdentifier(rs.GetFieldValue(1)))
                return QString();
            const QString schema = rs.GetFieldValue(1);
            rs.Close();
            if (!run(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA %1").arg(schema)) || !rs.Open(installed)
                || rs.IsEOF())
                return QString();
        }
        if (ZQIsIdentifier(rs.GetFieldValue(1)))
            trigrams = rs.GetFieldValue(1) + QStringLiteral(".gin_trgm_ops");
        return trigrams;
    }
    bool trigramsKnown = false;
    QString trigrams;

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
        static const QRegularExpression textIndexForm(
            QStringLiteral("^CREATE\\s+TEXT\\s+INDEX\\s+ON\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^()]*)\\)\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch tm = textIndexForm.match(stmt); tm.hasMatch()) {
            QStringList columns;
            for (const QString& c : tm.captured(2).split(u','))
                columns << c.trimmed();
            for (const QString& c : std::as_const(columns))
                if (!ZQIsIdentifier(c)) {
                    error = QStringLiteral("A text index of %1 names the column \"%2\".").arg(tm.captured(1), c);
                    return false;
                }
            return textIndex(tm.captured(1), columns);
        }
        static const QRegularExpression leavingForm(
            QStringLiteral("^CREATE\\s+LEAVING\\s+ROW\\s+TRIGGER\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+ON\\s+([A-Za-z_][A-Za-z0-9_]*)"
                           "\\s*\\(([^()]*)\\)\\s+WHEN\\s+(.+?)\\s+DO\\s+(.+)$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        if (const QRegularExpressionMatch lm = leavingForm.match(stmt); lm.hasMatch()) {
            QStringList columns;
            for (const QString& c : lm.captured(3).split(u','))
                columns << c.trimmed();
            for (const QString& sql : ds.Dialect().LeavingRowTriggerStatements(lm.captured(1), lm.captured(2), columns,
                                                                               lm.captured(4).simplified(),
                                                                               lm.captured(5).simplified()))
                if (!run(sql))
                    return false;
            return true;
        }
        // "ALTER TABLE t SET (storage parameters)": how the server keeps the
        // table's pages; the file database keeps no such settings.
        static const QRegularExpression storageForm(
            QStringLiteral("^ALTER\\s+TABLE\\s+[A-Za-z_][A-Za-z0-9_]*\\s+SET\\s*\\([^()]*\\)\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        if (storageForm.match(stmt).hasMatch())
            return !ds.Dialect().IsPostgreSQL() || run(stmt);
        QString s = stmt;
        const QRegularExpressionMatch im = index.match(s);
        if (im.hasMatch())
            s.insert(im.capturedEnd(), QLatin1String("IF NOT EXISTS "));
        return run(s);
    }
};

bool applyModuleText(CQDataSource& ds, Applier& a, const ZQSchemaModule& m, const QString& expanded,
                     const QString& sum, bool known, QString* error);
bool applyMigrations(CQDataSource& ds, Applier& a, const ZQSchemaModule& m, QString* error);

} // namespace

namespace {

// What a module's applied text is recorded by. On the server the form its
// text indexes take counts too, so that a company whose indexes have an
// earlier form gains the present one when its schema is applied; and on both
// engines the form of its leaving-row triggers.
QString moduleSum(const QString& expanded, const CQDataSource& ds)
{
    QByteArray text = expanded.toUtf8();
    static const QRegularExpression textIndex(QStringLiteral("CREATE\\s+TEXT\\s+INDEX"), QRegularExpression::CaseInsensitiveOption);
    if (ds.Dialect().IsPostgreSQL() && expanded.contains(textIndex))
        text += ds.Dialect().TextIndexStatements(QStringLiteral("t"), {QStringLiteral("c")}).join(u';').toUtf8();
    // So too the form of the record of rows that leave, on both engines.
    static const QRegularExpression leaving(QStringLiteral("CREATE\\s+LEAVING\\s+ROW\\s+TRIGGER"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (expanded.contains(leaving))
        text += ds.Dialect()
                    .LeavingRowTriggerStatements(QStringLiteral("t"), QStringLiteral("t"), {QStringLiteral("c")},
                                                 QStringLiteral("w"), QStringLiteral("s"))
                    .join(u';')
                    .toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

} // namespace

void ZQRegisterSchemaRecount(const QString& name, ZQSchemaRecount recount) { schemaRecounts().insert(name, recount); }

bool ZQSchemaIsCurrent(CQDataSource& ds, const std::vector<ZQSchemaModule>& modules)
{
    if (!ds.IsConnect())
        return false;
    for (const ZQSchemaModule& m : modules) {
        CQRowset rs(&ds);
        if (!rs.Open(QStringLiteral("SELECT Checksum FROM ZQSchemaVersion WHERE Module = ?"), {m.name}) || rs.IsEOF()
            || rs.GetFieldValue(1) != moduleSum(ZQExpandSchema(m.script, ds), ds))
            return false;
        if (m.migrations.empty())
            continue;
        QSet<int> done;
        CQRowset ran(&ds);
        if (!ran.Open(QStringLiteral("SELECT Number FROM ZQSchemaMigration WHERE Module = ?"), {m.name}))
            return false;
        for (bool more = !ran.IsEOF(); more; more = ran.FetchRow())
            done.insert(ran.GetFieldValueInt(1));
        for (const ZQMigration& g : m.migrations)
            if (!done.contains(g.number))
                return false;
    }
    return true;
}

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
                              "AppliedAt TEXT)"))
        || !a.run(QStringLiteral("CREATE TABLE IF NOT EXISTS ZQSchemaMigration (Module TEXT NOT NULL, Number INTEGER "
                                 "NOT NULL, Name TEXT, AppliedAt TEXT, PRIMARY KEY (Module, Number))"))) {
        if (error)
            *error = a.error;
        return false;
    }
    for (const ZQSchemaModule& m : modules) {
        const QString expanded = ZQExpandSchema(m.script, ds);
        const QString sum = moduleSum(expanded, ds);
        CQRowset rs(&ds);
        if (!rs.Open(QStringLiteral("SELECT Checksum FROM ZQSchemaVersion WHERE Module = ?"), {m.name})) {
            if (error)
                *error = ds.GetLastError();
            return false;
        }
        const bool known = rs.GetRecordCount() > 0;
        const bool unchanged = known && rs.GetFieldValue(1) == sum;
        rs.Close();
        if (!unchanged && !applyModuleText(ds, a, m, expanded, sum, known, error))
            return false;
        if (!applyMigrations(ds, a, m, error))
            return false;
    }
    if (!uow.Commit()) {
        if (error)
            *error = ds.GetLastError();
        return false;
    }
    return true;
}

namespace {

bool applyModuleText(CQDataSource& ds, Applier& a, const ZQSchemaModule& m, const QString& expanded,
                     const QString& sum, bool known, QString* error)
{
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
    return true;
}

bool applyMigrations(CQDataSource& ds, Applier& a, const ZQSchemaModule& m, QString* error)
{
    if (m.migrations.empty())
        return true;
    QSet<int> done;
    {
        CQRowset rs(&ds);
        if (!rs.Open(QStringLiteral("SELECT Number FROM ZQSchemaMigration WHERE Module = ?"), {m.name})) {
            if (error)
                *error = ds.GetLastError();
            return false;
        }
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            done.insert(rs.GetFieldValueInt(1));
    }
    std::vector<const ZQMigration*> order;
    for (const ZQMigration& g : m.migrations)
        order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const ZQMigration* x, const ZQMigration* y) { return x->number < y->number; });
    for (const ZQMigration* g : order) {
        if (done.contains(g->number))
            continue;
        const QStringList statements = ZQSplitStatements(ZQExpandSchema(g->script, ds));
        // A recount of a module this program lacks waits for one that has it.
        if (std::any_of(statements.begin(), statements.end(), [](const QString& stmt) {
                const QString name = recountName(stmt);
                return !name.isEmpty() && !schemaRecounts().contains(name);
            }))
            continue;
        for (const QString& stmt : statements) {
            if (!a.migrationStatement(stmt)) {
                if (error)
                    *error = QStringLiteral("%1, migration %2 (%3): %4").arg(m.name).arg(g->number).arg(g->name, a.error);
                return false;
            }
        }
        if (ds.Execute(QStringLiteral("INSERT INTO ZQSchemaMigration (Module, Number, Name, AppliedAt) VALUES (?, ?, ?, %1)")
                           .arg(ds.Dialect().NowText()),
                       {m.name, g->number, g->name})
            != 1) {
            if (error)
                *error = ds.GetLastError();
            return false;
        }
        done.insert(g->number);
    }
    return true;
}

} // namespace

bool ZQMergeTextIndexes(CQDataSource& ds, QString* error)
{
    if (!ds.Dialect().IsSQLite())
        return true;
    QStringList indexes;
    {
        CQRowset rs(&ds);
        if (!rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%USING fts5%'"))) {
            if (error)
                *error = ds.GetLastError();
            return false;
        }
        for (; !rs.IsEOF(); rs.FetchRow())
            indexes << rs.GetFieldValue(1);
    }
    for (const QString& index : std::as_const(indexes))
        if (!ZQIsIdentifier(index) || ds.Execute(QStringLiteral("INSERT INTO %1 (%1) VALUES ('optimize')").arg(index)) < 0) {
            if (error)
                *error = ds.GetLastError();
            return false;
        }
    return true;
}
