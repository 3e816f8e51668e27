/*
 * Turns the shipped tab-separated sample into company rows, and makes, renews and copies a sample
 * database built from them. ZQShippedSample parses the files on each call and feeds both the full
 * load and the start of a new company, which takes only the listed tables. ensureExampleData
 * compares a hash of its inputs with the one stored in the file and builds a new file when they
 * differ. Writes to a company run inside ZQRunUnitOfWork, whose lambda returns false to fail the
 * run. The documents maker is shared state: set it before asking for the sample database, or the
 * file is made without documents.
 */
#include "ZQSampleData.h"

#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQPassword.h"
#include "ZQSchema.h"
#include "ZQShippedForms.h"
#include "ZQSql.h"
#include "ZQUnitOfWorkRunner.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char* kInfoTable = "ZQSampleInfo";
const char* kPasswordKey = "TemplatePassword";

struct DocumentsMaker {
    ZQSampleDocumentsMaker make;
    QString version;
};
// The static lives inside the function, so it is constructed on first use and can be set from
// another file's start-up code.
DocumentsMaker& documentsMaker()
{
    static DocumentsMaker m;
    return m;
}

// One pass from left to right that takes an escape as a pair: backslash, backslash, n gives a
// backslash and the letter n, not a line feed. An unknown escape and a lone backslash at the end
// stay as they are.
QString unescape(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (int i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
            const QChar n = v[i + 1];
            if (n == QLatin1Char('t') || n == QLatin1Char('n') || n == QLatin1Char('\\')) {
                out += n == QLatin1Char('t') ? QLatin1Char('\t') : n == QLatin1Char('n') ? QLatin1Char('\n') : n;
                ++i;
                continue;
            }
        }
        out += v[i];
    }
    return out;
}

// The raw input of the stamp. Files are taken in name order, so the same files give the same
// bytes, and each name goes in with its content, so a renamed file changes the stamp too. The
// bytes are not parsed: even another line ending counts as a change.
QByteArray sampleText()
{
    QByteArray all;
    QFile forms(QStringLiteral(":/forms/defaults.tsv"));
    if (forms.open(QIODevice::ReadOnly))
        all += "forms\n" + forms.readAll();
    const QDir dir(QStringLiteral(":/sample"));
    for (const QString& f : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            all += f.toUtf8() + '\n' + file.readAll();
    }
    return all;
}

// What the sample database was made from: the sample and the schema.
QString buildStamp()
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(sampleText());
    // A changed script or an added migration gives another stamp, so a sample file with an older
    // schema is not kept.
    for (const ZQSchemaModule& m : ZQCompanySchemaModules()) {
        h.addData((m.name + QLatin1Char('\n') + m.script).toUtf8());
        for (const ZQMigration& g : m.migrations)
            h.addData((QString::number(g.number) + QLatin1Char('\n') + g.script).toUtf8());
    }
    // The month counts only when a maker is set: a file made in March no longer matches in April.
    // Without a maker the date plays no part and the file stays until the sample or the schema
    // changes.
    if (documentsMaker().make)
        h.addData((documentsMaker().version + QLatin1Char('\n') + QDate::currentDate().toString(QStringLiteral("yyyy/MM")))
                      .toUtf8());
    return QString::fromLatin1(h.result().toHex());
}

// Empty when the file is missing, cannot be opened or holds no stamp. A computed stamp is a hex
// digest and never empty, so each of these cases leads to a new build.
QString storedStamp(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QString();
    CQDataSource ds;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = path;
    // A file without the info table is an expected case here. Nothing may return between this line
    // and TRACEERR_ON, which has to run on every path.
    TRACEERR_OFF;
    QString stamp;
    if (ds.Connect(p)) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Value FROM %1 WHERE Name = 'build'").arg(QLatin1String(kInfoTable)))
            && !rs.IsEOF())
            stamp = rs.GetFieldValue(1);
    }
    TRACEERR_ON;
    return stamp;
}

// A copy of a database on file, written as file whole: its log put into the
// file first, with no reader left on an older state of it (a copy by VACUUM
// INTO makes every table and index again, a quarter of applying the schema).
bool copyOfFile(CQDataSource& ds, const QString& copy)
{
    {
        CQRowset rs(ds);
        // The first field of the checkpoint's answer is SQLite's busy flag. Anything but 0 means
        // the log could not be fully moved into the file, and a plain file copy could lack the
        // latest changes; VACUUM INTO then writes the copy through the connection.
        if (!rs.Open(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || rs.IsEOF() || rs.GetFieldValueInt(1) != 0)
            return ds.Execute(QStringLiteral("VACUUM INTO ?"), {copy}) >= 0;
    }
    // The rowset is out of scope by now, so the checkpoint statement is finished before the file
    // is read. QFile::copy does not overwrite, so the caller has to remove an old copy first.
    return QFile::copy(ds.Params().file, copy);
}

// Gives -1 when the query fails, which callers must keep apart from 0 for an empty table. table
// and where become part of the SQL text, so values belong in params, where they are bound.
long rowCount(CQDataSource& ds, const QString& table, const QString& where = QString(), const QVariantList& params = {})
{
    CQRowset rs(ds);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!rs.Open(sql, params) || rs.IsEOF())
        return -1;
    return rs.GetFieldValueInt(1);
}
} // namespace

QList<ZQSampleTable> ZQShippedSample()
{
    QList<ZQSampleTable> out;
    const QDir dir(QStringLiteral(":/sample"));
    for (const QString& f : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ZQSampleTable t;
        t.table = QFileInfo(f).completeBaseName();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            // Splitting at the line feed leaves the carriage return of a Windows line ending,
            // which would otherwise stick to the last column name or value.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.isEmpty())
                continue;
            // Cells are split before they are unescaped, so a tab written as an escape inside a
            // value does not start a new cell.
            const QStringList cells = line.split(QLatin1Char('\t'));
            // The first line that is not empty names the columns; the lines after it are rows.
            if (t.columns.isEmpty()) {
                t.columns = cells;
                continue;
            }
            QVariantList row;
            // Each row gets exactly as many values as there are columns, as the INSERT needs one
            // for each mark. With three columns, a line of two cells gets a null as its third
            // value, and a fourth cell would be dropped.
            for (int c = 0; c < t.columns.size(); ++c) {
                const QString v = c < cells.size() ? cells[c] : QString();
                row << (v.isEmpty() ? QVariant() : QVariant(unescape(v)));
            }
            t.rows << row;
        }
        out << t;
    }
    // The printed forms of each configuration key: the shipped forms of the
    // kind its number format prints on (text mode or drawn), the first offered
    // first, so that the administrator sees them and may change them.
    const auto formats = std::find_if(out.cbegin(), out.cend(), [](const ZQSampleTable& t) {
        return t.table.compare(QLatin1String("ZQSysTRFormat"), Qt::CaseInsensitive) == 0;
    });
    // A shipped ZQSysTRFom file takes precedence: forms are derived from the number formats only
    // when there is none.
    const bool ownForms = std::any_of(out.cbegin(), out.cend(), [](const ZQSampleTable& t) {
        return t.table.compare(QLatin1String("ZQSysTRFom"), Qt::CaseInsensitive) == 0;
    });
    if (formats != out.cend() && !ownForms) {
        // indexOf gives -1 for a column the file lacks. The loop then falls back to an empty key
        // or to the drawn kind instead of reading a wrong cell.
        const int key = int(formats->columns.indexOf(QStringLiteral("TransKey")));
        const int text = int(formats->columns.indexOf(QStringLiteral("PrintFrmInText")));
        ZQSampleTable forms;
        forms.table = QStringLiteral("ZQSysTRFom");
        forms.columns = {QStringLiteral("TransKey"), QStringLiteral("FormFileName")};
        for (const QVariantList& row : formats->rows) {
            const QString k = key >= 0 ? row.value(key).toString().trimmed() : QString();
            const bool textMode = text >= 0 && row.value(text).toInt() != 0;
            // One row for each form file: a key with three forms gives three rows with the same
            // TransKey, in the order the list offers them.
            for (const QString& file : ZQDefaultFormFilesOfKind(k, textMode))
                forms.rows << QVariantList{k, file};
        }
        // Appended only after the loop, because formats points into out and adding an element may
        // move the list's storage.
        out << forms;
    }
    return out;
}

bool ZQLoadSampleRows(CQDataSource& ds, QString* error)
{
    QString why;
    const QList<ZQSampleTable> tables = ZQShippedSample();
    // Every name comes from the shipped files; still, only names the schema holds are used.
    for (const ZQSampleTable& t : tables) {
        // Table and column names cannot be bound as parameters and are joined into the INSERT
        // below. All tables are checked before the first row is written, so an unknown name is
        // found without starting a unit of work.
        if (!ZQIsIdentifier(t.table) || !ds.Dialect().TableExists(ds, t.table)) {
            why = QStringLiteral("no table %1").arg(t.table);
            break;
        }
        for (const QString& c : t.columns)
            if (!ZQIsIdentifier(c) || !ds.Dialect().ColumnExists(ds, t.table, c)) {
                why = QStringLiteral("no column %1.%2").arg(t.table, c);
                break;
            }
        // The break above leaves only the column loop; this one ends the table loop, so that the
        // first reason found is the one reported.
        if (!why.isEmpty())
            break;
    }
    bool ok = why.isEmpty();
    if (ok)
        ok = ZQRunUnitOfWork(ds, [&] {
            for (const ZQSampleTable& t : tables) {
                QStringList marks;
                for (int i = 0; i < t.columns.size(); ++i)
                    marks << QStringLiteral("?");
                const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(t.table, t.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
                // Tables are filled in the order ZQShippedSample gives them. Anything but exactly
                // one inserted row fails the whole load.
                for (const QVariantList& row : t.rows)
                    if (ds.Execute(sql, row) != 1) {
                        // The reason is put together here, while the last error still belongs to
                        // this statement.
                        why = QStringLiteral("%1: %2").arg(t.table, ds.GetLastError());
                        return false;
                    }
            }
            return true;
        });
    // why is still empty when the unit of work failed outside a row, for instance on its commit;
    // the connection's own error is reported then.
    if (!ok && error)
        *error = why.isEmpty() ? ds.GetLastError() : why;
    return ok;
}

bool ZQOpenYearPeriods(CQDataSource& company, int year)
{
    return ZQRunUnitOfWork(company, [&] {
        // Deleting nothing is fine, as in a new company: only a negative result is an error.
        if (company.Execute(QStringLiteral("DELETE FROM ZQPeriod")) < 0)
            return false;
        for (int month = 1; month <= 12; ++month) {
            const QDate start(year, month, 1);
            // The last day comes from the calendar, not from a table of month lengths: 1 February
            // plus a month is 1 March, less a day is 28 or 29 February. December runs over into
            // the next year and back to the 31st.
            const QDate stop = start.addMonths(1).addDays(-1);
            if (company.Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)"),
                                {month, start.toString(QStringLiteral("yyyy/MM/dd")), stop.toString(QStringLiteral("yyyy/MM/dd"))})
                != 1)
                return false;
        }
        return true;
    });
}

// Only membership counts here: ZQStartNewCompany fills the tables in the order of the sample, not
// of this list. ZQSysTRFom can be found there even without a file of its own, through the rows
// ZQShippedSample derives.
QStringList ZQNewCompanyTables()
{
    return {QStringLiteral("ZQConfigurations"), QStringLiteral("ZQSysTRFormat"), QStringLiteral("ZQSysTRFind"),
            QStringLiteral("ZQSysTRDocG"),      QStringLiteral("ZQSysTRFom"),    QStringLiteral("ZQWarehouse"),
            QStringLiteral("ZQShelf")};
}

bool ZQStartNewCompany(CQDataSource& company, const QString& name, int year, QString* error)
{
    QString why;
    const QList<ZQSampleTable> sample = ZQShippedSample();
    const QStringList tables = ZQNewCompanyTables();
    const bool ok = ZQRunUnitOfWork(company, [&] {
        for (const ZQSampleTable& t : sample) {
            const bool options = t.table.compare(QLatin1String("ZQConfigurations"), Qt::CaseInsensitive) == 0;
            if (!tables.contains(t.table, Qt::CaseInsensitive))
                continue;
            // Counted inside the unit of work and table by table, so a company that has warehouses
            // but no shelves gets only the shelves.
            const long there = rowCount(company, t.table);
            if (there < 0) {
                why = company.GetLastError();
                return false;
            }
            if (there > 0)
                continue; // the company's own settings stay
            QStringList marks;
            for (int i = 0; i < t.columns.size(); ++i)
                marks << QStringLiteral("?");
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(t.table, t.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            // The row is a copy, so that the company name can be put into it while the parsed
            // sample stays unchanged.
            for (QVariantList row : t.rows) {
                const int at = int(t.columns.indexOf(QStringLiteral("CompanyName")));
                // Only the options table takes the name. A blank name leaves the sample's own
                // value in place.
                if (options && at >= 0 && !name.trimmed().isEmpty())
                    row[at] = name.trimmed();
                if (company.Execute(sql, row) != 1) {
                    why = QStringLiteral("%1: %2").arg(t.table, company.GetLastError());
                    return false;
                }
            }
        }
        const long periods = rowCount(company, QStringLiteral("ZQPeriod"));
        if (periods < 0)
            return false;
        // ZQOpenYearPeriods begins by deleting all periods, so it may run only when the company
        // has none.
        return periods > 0 || ZQOpenYearPeriods(company, year);
    });
    if (!ok && error)
        *error = why.isEmpty() ? company.GetLastError() : why;
    return ok;
}

// Replaces a maker set earlier. The version goes into the build stamp, so a change in what the
// maker saves needs a new version before an existing file is made again.
void ZQSetSampleDocumentsMaker(ZQSampleDocumentsMaker maker, const QString& version)
{
    documentsMaker() = {std::move(maker), version};
}

QString ZQExampleDataPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("ExampleData.db")); }

namespace {
// Gives the path of a current sample database, or an empty string with the reason in error. The
// steps hand on through why: once it holds a text, the later build steps are skipped and control
// goes to the clean-up. The old file is not touched until the new one is complete.
QString ensureExampleData(const QString& folder, QString* error, CQDataSource* blank)
{
    const QString path = ZQExampleDataPath(folder);
    const QString stamp = buildStamp();
    if (storedStamp(path) == stamp)
        return path;
    // Built beside the file and put in its place only when complete.
    QDir().mkpath(folder);
    const QString part = path + QStringLiteral(".part");
    // A part file left by an interrupted run has to go first, as neither way of copying writes
    // over a filled file.
    QFile::remove(part);
    QString why;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = part;
    p.create = true;
    // Only a SQLite source can be taken over as a file. For another kind of database, or none, the
    // schema is applied to an empty file instead.
    const bool copied = blank && blank->Dialect().IsSQLite();
    if (copied && !copyOfFile(*blank, part))
        why = blank->GetLastError().isEmpty() ? QStringLiteral("cannot write %1").arg(part) : blank->GetLastError();
    if (why.isEmpty()) {
        // The order matters: the tables must exist before the rows, which are followed by the
        // periods. A copied file already has the schema and skips that step. The first step that
        // fails stops the rest.
        CQDataSource ds;
        if (!ds.Connect(p))
            why = ds.GetLastError();
        else if ((!copied && !ZQApplyCompanySchema(ds, &why)) || !ZQLoadSampleRows(ds, &why)
                 || !ZQOpenYearPeriods(ds, QDate::currentDate().year()))
            if (why.isEmpty())
                why = ds.GetLastError();
        // Closed here because the documents maker opens the same file by its path.
        ds.Disconnect();
    }
    // The documents are saved by the program's forms on the closed file.
    if (why.isEmpty() && documentsMaker().make && !documentsMaker().make(part, &why) && why.isEmpty())
        why = QStringLiteral("the sample documents could not be saved");
    // The stamp is written last, after the rows and the documents, so a file that carries it has
    // been through all the steps before.
    if (why.isEmpty()) {
        CQDataSource ds;
        // The file exists by now, so this connection must not ask for a new one.
        p.create = false;
        // The rows and documents just written left the text indexes in parts.
        const bool stamped =
            ds.Connect(p) && ZQMergeTextIndexes(ds, &why)
            && ds.Execute(QStringLiteral("CREATE TABLE %1 (Name TEXT, Value TEXT)").arg(QLatin1String(kInfoTable))) >= 0
            && ds.Execute(QStringLiteral("INSERT INTO %1 (Name, Value) VALUES ('build', ?)").arg(QLatin1String(kInfoTable)), {stamp})
                   == 1;
        if (!stamped)
            why = ds.GetLastError();
        ds.Disconnect();
    }
    // QFile::rename does not replace an existing file, so the old one is removed first, and only
    // when the build succeeded.
    if (why.isEmpty() && QFile::exists(path) && !QFile::remove(path))
        why = QStringLiteral("cannot replace %1").arg(path);
    if (why.isEmpty() && !QFile::rename(part, path))
        why = QStringLiteral("cannot write %1").arg(path);
    // Runs after success and failure alike. After a successful rename the part file itself is
    // gone, and removing a file that does not exist does nothing.
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(part + QLatin1String(side));
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return QString();
    }
    return path;
}

} // namespace

QString ZQEnsureExampleData(const QString& folder, QString* error) { return ensureExampleData(folder, error, nullptr); }

QString ZQEnsureExampleDataFrom(const QString& folder, CQDataSource& blank, QString* error)
{
    return ensureExampleData(folder, error, &blank);
}

ZQSampleImportResult ZQImportSampleData(CQDataSource& sample, CQDataSource& company,
                                        const std::function<void(int, int)>& progress)
{
    ZQSampleImportResult r;
    QStringList tables;
    {
        // The block ends the listing before any row is copied, so no open read of the table list
        // remains during the import.
        CQTable list(sample);
        if (!list.Open()) {
            r.error = sample.GetLastError();
            return r;
        }
        CQRowset& rs = list.Rowset();
        // An opened rowset already stands on its first row, so the loop tests for the end first
        // and fetches only after a name is taken.
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            tables << rs.GetFieldValue(3);
    }
    // These tables describe the database they stand in. The company keeps its own schema records,
    // and the sample's build stamp has no place there.
    const QStringList bookkeeping{QStringLiteral("ZQSchemaVersion"), QStringLiteral("ZQSchemaMigration"),
                                  QString::fromLatin1(kInfoTable)};
    r.ok = ZQRunUnitOfWork(company, [&] {
        // The result is filled from inside the lambda, so each run of it starts from empty lists
        // and a zero count.
        r.copied.clear();
        r.skipped.clear();
        r.rows = 0;
        int done = 0;
        for (const QString& t : tables) {
            // Called before each table with the number already dealt with: for 40 tables it gets 0
            // to 39 of 40, and 40 of 40 after the loop. Tables passed over count too, so the bar
            // reaches its end.
            if (progress)
                progress(done++, int(tables.size()));
            if (!ZQIsIdentifier(t) || bookkeeping.contains(t, Qt::CaseInsensitive))
                continue;
            TRACEERR_OFF;
            // Both sides are counted first. With 12 rows in the sample, 0 in the company means a
            // copy and 3 means the table is skipped; a count that failed gives -1 and is skipped
            // as well.
            const long have = rowCount(sample, t);
            const bool known = company.Dialect().TableExists(company, t);
            const long there = known ? rowCount(company, t) : -1;
            TRACEERR_ON;
            // Tested before the skip, so a table with nothing to offer appears in neither list.
            if (have <= 0)
                continue;
            if (!known || there != 0) {
                r.skipped << t;
                continue;
            }
            // The empty condition and parameters select the whole table.
            const long n = InsertData(sample, t, QString(), {}, &company);
            if (n < 0) {
                r.error = QStringLiteral("%1: %2").arg(t, company.GetLastError());
                return false;
            }
            r.rows += n;
            r.copied << t;
        }
        if (progress)
            progress(done, int(tables.size()));
        return true;
    });
    // The rows copied by one unit of work left the company's text indexes in
    // parts, which every later save would carry on merging.
    if (r.ok && !ZQMergeTextIndexes(company, &r.error))
        r.ok = false;
    if (!r.ok && r.error.isEmpty())
        r.error = company.GetLastError();
    return r;
}

ZQTemplateLoadResult ZQLoadConfigTemplates(CQDataSource& templates, CQDataSource& company, const QStringList& keys, int kinds)
{
    // One bit of kinds, the table that decides whether the template has anything for a key, and
    // the tables that are then replaced together.
    struct Kind {
        int flag;
        const char* source;      // the template table whose rows decide
        QStringList tables;      // the tables replaced
    };
    // For the first kind the rows of ZQSysTRFormat decide for both tables. If the template has a
    // format but no find rows for a key, the company's find rows of that key are deleted and none
    // take their place.
    const Kind all[] = {
        {ZQTPL_FIND, "ZQSysTRFormat", {QStringLiteral("ZQSysTRFormat"), QStringLiteral("ZQSysTRFind")}},
        {ZQTPL_FORM, "ZQSysTRFom", {QStringLiteral("ZQSysTRFom")}},
        {ZQTPL_DOC, "ZQSysTRDocG", {QStringLiteral("ZQSysTRDocG")}},
    };
    ZQTemplateLoadResult r;
    const QString cond = QStringLiteral("TransKey IS NOT NULL AND TransKey = ?");
    r.ok = ZQRunUnitOfWork(company, [&] {
        r.keysLoaded = 0;
        for (const QString& key : keys) {
            bool changed = false;
            for (const Kind& k : all) {
                // kinds is a sum of flags: 5 is 1 + 4 and loads the find and document kinds,
                // leaving the forms as they are.
                if (!(kinds & k.flag))
                    continue;
                TRACEERR_OFF;
                const long have = rowCount(templates, QString::fromLatin1(k.source), cond, {key});
                TRACEERR_ON;
                if (have <= 0)
                    continue; // the template knows nothing of this key: keep the company's
                for (const QString& t : k.tables) {
                    // Deleted before the insert, so the key ends with the template's rows alone;
                    // rows the company had added under this key go too. Other keys are not
                    // touched.
                    if (company.Execute(QStringLiteral("DELETE FROM %1 WHERE TransKey = ?").arg(t), {key}) < 0) {
                        r.error = company.GetLastError();
                        return false;
                    }
                    if (InsertData(templates, t, cond, {key}, &company) < 0) {
                        r.error = QStringLiteral("%1: %2").arg(t, company.GetLastError());
                        return false;
                    }
                }
                changed = true;
            }
            // A key counts once, whether one kind or all three were replaced for it.
            if (changed)
                ++r.keysLoaded;
        }
        return true;
    });
    // The rows copied by one unit of work left the company's text indexes in
    // parts, which every later save would carry on merging.
    if (r.ok && !ZQMergeTextIndexes(company, &r.error))
        r.ok = false;
    if (!r.ok && r.error.isEmpty())
        r.error = company.GetLastError();
    return r;
}

// A stored value that does not have the form of a hash counts as no password.
bool ZQHasTemplatePassword() { return ZQIsPasswordHash(CQConnectionConfig::GetValue(QLatin1String(kPasswordKey))); }

bool ZQSetTemplatePassword(const QString& password)
{
    // An empty password is refused and leaves the stored one unchanged, so this function cannot be
    // used to clear it.
    if (password.isEmpty())
        return false;
    return CQConnectionConfig::SetValue(QLatin1String(kPasswordKey), ZQPasswordHash(password));
}

// True only when a hash is stored and the typed text matches it, so with no password set every
// input is refused. The text is compared as typed, without trimming.
bool ZQCheckTemplatePassword(const QString& typed)
{
    const QString stored = CQConnectionConfig::GetValue(QLatin1String(kPasswordKey));
    return !typed.isEmpty() && ZQIsPasswordHash(stored) && ZQPasswordVerify(typed, stored);
}
