// The SQLite engine: one sqlite3 handle, prepared statements cached by text,
// results copied into memory so that the row count is known at once.

#include "ZQBackend.h"
#include "ZQDataAccess.h"

#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

struct Cell {
    int type; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    union {
        qint64 i;
        double d;
        struct { quint32 off, len; } s;
    };
};

class SqliteResult final : public ZQResult {
public:
    int cols = 0;
    std::vector<QString> names;
    std::vector<int> declTypes;
    std::vector<Cell> cells;
    std::string text;

    int Columns() const override { return cols; }
    long Rows() const override { return cols ? long(cells.size() / cols) : 0; }
    QString Name(int c) const override { return names[c]; }
    int Type(int c) const override
    {
        if (declTypes[c] != ZQTYPE_EMPTY)
            return declTypes[c];
        if (Rows() == 0)
            return ZQTYPE_WSTR;
        switch (cells[c].type) {
        case SQLITE_INTEGER: return ZQTYPE_I8;
        case SQLITE_FLOAT: return ZQTYPE_R8;
        case SQLITE_BLOB: return ZQTYPE_BYTES;
        default: return ZQTYPE_WSTR;
        }
    }
    const Cell& at(long r, int c) const { return cells[size_t(r) * cols + c]; }
    bool IsNull(long r, int c) const override { return at(r, c).type == SQLITE_NULL; }
    QString Text(long r, int c) const override
    {
        const Cell& x = at(r, c);
        switch (x.type) {
        case SQLITE_INTEGER: return QString::number(x.i);
        case SQLITE_FLOAT: return ZQFormatDouble(x.d);
        case SQLITE_TEXT:
        case SQLITE_BLOB: return QString::fromUtf8(text.data() + x.s.off, x.s.len);
        default: return QString();
        }
    }
    double Double(long r, int c) const override
    {
        const Cell& x = at(r, c);
        switch (x.type) {
        case SQLITE_INTEGER: return double(x.i);
        case SQLITE_FLOAT: return x.d;
        case SQLITE_TEXT: {
            bool ok = false;
            const double v = QString::fromUtf8(text.data() + x.s.off, x.s.len).trimmed().remove(QLatin1Char(',')).toDouble(&ok);
            return ok ? v : 0.0;
        }
        default: return 0.0;
        }
    }
    qint64 Int64(long r, int c) const override
    {
        const Cell& x = at(r, c);
        switch (x.type) {
        case SQLITE_INTEGER: return x.i;
        case SQLITE_FLOAT: return qint64(x.d);
        case SQLITE_TEXT: {
            const QString t = QString::fromUtf8(text.data() + x.s.off, x.s.len).trimmed();
            bool ok = false;
            const qint64 v = t.toLongLong(&ok);
            return ok ? v : qint64(t.toDouble());
        }
        default: return 0;
        }
    }
    QVariant Value(long r, int c) const override
    {
        const Cell& x = at(r, c);
        switch (x.type) {
        case SQLITE_INTEGER: return QVariant(x.i);
        case SQLITE_FLOAT: return QVariant(x.d);
        case SQLITE_TEXT: return QVariant(QString::fromUtf8(text.data() + x.s.off, x.s.len));
        case SQLITE_BLOB: return QVariant(QByteArray(text.data() + x.s.off, int(x.s.len)));
        default: return QVariant();
        }
    }
};

int declToType(const char* decl)
{
    if (!decl)
        return ZQTYPE_EMPTY;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("INT"))
        return ZQTYPE_I8;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUMERIC") || d.contains("DECIMAL"))
        return ZQTYPE_R8;
    if (d.contains("BLOB"))
        return ZQTYPE_BYTES;
    return ZQTYPE_WSTR;
}

class SqliteBackend final : public ZQBackend {
public:
    ~SqliteBackend() override { Close(); }

    bool Open(const ZQConnParams& p, QString& error) override
    {
        Close();
        if (p.file.isEmpty()) {
            error = QStringLiteral("No database file is named in the connection.");
            return false;
        }
        if (!p.create && p.file != QLatin1String(":memory:") && !QFileInfo::exists(p.file)) {
            error = QStringLiteral("The database file \"%1\" does not exist.").arg(p.file);
            return false;
        }
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        if (p.create)
            flags |= SQLITE_OPEN_CREATE;
        const QByteArray path = p.file.toUtf8();
        if (sqlite3_open_v2(path.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            error = QStringLiteral("Cannot open the database file \"%1\": %2")
                        .arg(p.file, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory"));
            Close();
            return false;
        }
        sqlite3_busy_timeout(m_db, 10000);
        sqlite3_extended_result_codes(m_db, 1);
        // A file that is not a database fails here.
        char* err = nullptr;
        if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;",
                         nullptr, nullptr, &err) != SQLITE_OK) {
            error = QStringLiteral("Cannot open the database file \"%1\": %2").arg(p.file, QString::fromUtf8(err ? err : ""));
            sqlite3_free(err);
            Close();
            return false;
        }
        return true;
    }

    void Close() override
    {
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            sqlite3_finalize(it.value());
        m_cache.clear();
        if (m_db) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
    }

    bool IsOpen() const override { return m_db != nullptr; }
    QString User() const override { return QString(); }

    std::unique_ptr<ZQResult> Query(const QString& sql, const QVariantList& params, ZQDbError& error) override
    {
        sqlite3_stmt* st = prepare(sql, params, error);
        if (!st)
            return nullptr;
        auto res = std::make_unique<SqliteResult>();
        res->cols = sqlite3_column_count(st);
        res->names.reserve(res->cols);
        res->declTypes.reserve(res->cols);
        for (int c = 0; c < res->cols; ++c) {
            res->names.push_back(QString::fromUtf8(sqlite3_column_name(st, c)));
            res->declTypes.push_back(declToType(sqlite3_column_decltype(st, c)));
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < res->cols; ++c) {
                Cell cell;
                cell.type = sqlite3_column_type(st, c);
                switch (cell.type) {
                case SQLITE_INTEGER: cell.i = sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: cell.d = sqlite3_column_double(st, c); break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const void* p = cell.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, c))
                                                             : sqlite3_column_blob(st, c);
                    const int n = sqlite3_column_bytes(st, c);
                    cell.s.off = quint32(res->text.size());
                    cell.s.len = quint32(n);
                    if (n)
                        res->text.append(static_cast<const char*>(p), size_t(n));
                    break;
                }
                default: cell.i = 0; break;
                }
                res->cells.push_back(cell);
            }
        }
        if (rc != SQLITE_DONE) {
            setError(error, rc);
            finish(st);
            return nullptr;
        }
        finish(st);
        return res;
    }

    long Exec(const QString& sql, const QVariantList& params, ZQDbError& error) override
    {
        sqlite3_stmt* st = prepare(sql, params, error);
        if (!st)
            return -1;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            setError(error, rc);
            finish(st);
            return -1;
        }
        const bool isDml = !sqlite3_stmt_readonly(st);
        finish(st);
        return isDml ? long(sqlite3_changes(m_db)) : 0;
    }

private:
    void setError(ZQDbError& error, int rc)
    {
        error.text = QString::fromUtf8(sqlite3_errmsg(m_db));
        const int primary = rc & 0xff;
        error.retryable = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        error.duplicate = rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY;
    }

    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params, ZQDbError& error)
    {
        if (!m_db) {
            error.text = QStringLiteral("Not connected.");
            return nullptr;
        }
        sqlite3_stmt* st = m_cache.value(sql, nullptr);
        if (st) {
            m_cache.remove(sql); // taken out while in use; put back by finish()
        } else {
            const QByteArray text = sql.toUtf8();
            const char* tail = nullptr;
            const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
            if (rc != SQLITE_OK || !st) {
                if (rc == SQLITE_OK && !st) {
                    error.text = QStringLiteral("The statement is empty.");
                } else {
                    setError(error, rc);
                }
                return nullptr;
            }
            if (tail && *tail) {
                const QByteArray rest = QByteArray(tail).trimmed();
                if (!rest.isEmpty() && rest != ";") {
                    sqlite3_finalize(st);
                    error.text = QStringLiteral("Only one statement may run at a time.");
                    return nullptr;
                }
            }
        }
        m_sqlOf[st] = sql;
        const int n = sqlite3_bind_parameter_count(st);
        if (n != params.size()) {
            error.text = QStringLiteral("The statement takes %1 values, %2 were given.").arg(n).arg(params.size());
            finish(st);
            return nullptr;
        }
        for (int i = 0; i < n; ++i) {
            const QVariant& v = params.at(i);
            int rc = SQLITE_OK;
            if (!v.isValid() || v.isNull()) {
                rc = sqlite3_bind_null(st, i + 1);
            } else {
                switch (v.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::Short:
                    rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob64(st, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray t = v.toString().toUtf8();
                    rc = sqlite3_bind_text64(st, i + 1, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                    break;
                }
                }
            }
            if (rc != SQLITE_OK) {
                setError(error, rc);
                finish(st);
                return nullptr;
            }
        }
        return st;
    }

    void finish(sqlite3_stmt* st)
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        const QString sql = m_sqlOf.take(st);
        if (m_cache.contains(sql)) {
            sqlite3_finalize(st);
            return;
        }
        if (m_cache.size() >= kCacheSize) {
            // Statements made from literals fill the cache once and are seldom
            // seen again: start afresh rather than keep the oldest forever.
            for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
                sqlite3_finalize(it.value());
            m_cache.clear();
        }
        m_cache.insert(sql, st);
    }

    static constexpr int kCacheSize = 256;
    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_cache;
    QHash<sqlite3_stmt*, QString> m_sqlOf;
};

} // namespace

std::unique_ptr<ZQBackend> ZQMakeSqliteBackend()
{
    return std::make_unique<SqliteBackend>();
}
