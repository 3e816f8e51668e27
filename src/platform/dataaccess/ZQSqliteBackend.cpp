// The SQLite engine: one sqlite3 handle and its prepared statements, kept by
// their text. A query streams its rows from the statement while nothing else
// runs on the connection; before any other statement the rows it has left are
// read into memory, so that no statement ever sees another half-read.

#include "ZQBackend.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <strings.h>
#include <thread>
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

// Whether the declared type holds the word, ignoring case, without allocating.
bool declHas(const char* decl, const char* word)
{
    const size_t n = strlen(word);
    for (const char* p = decl; *p; ++p)
        if (strncasecmp(p, word, n) == 0)
            return true;
    return false;
}

int declToType(const char* decl)
{
    if (!decl)
        return ZQTYPE_EMPTY;
    // The spellings the company schema uses, without a search.
    if (strcasecmp(decl, "TEXT") == 0)
        return ZQTYPE_WSTR;
    if (strcasecmp(decl, "INTEGER") == 0)
        return ZQTYPE_I8;
    if (strcasecmp(decl, "DOUBLE PRECISION") == 0)
        return ZQTYPE_R8;
    if (declHas(decl, "INT"))
        return ZQTYPE_I8;
    if (declHas(decl, "REAL") || declHas(decl, "FLOA") || declHas(decl, "DOUB") || declHas(decl, "NUMERIC")
        || declHas(decl, "DECIMAL"))
        return ZQTYPE_R8;
    if (declHas(decl, "BLOB"))
        return ZQTYPE_BYTES;
    return ZQTYPE_WSTR;
}

int typeOfValue(int sqliteType)
{
    switch (sqliteType) {
    case SQLITE_INTEGER: return ZQTYPE_I8;
    case SQLITE_FLOAT: return ZQTYPE_R8;
    case SQLITE_BLOB: return ZQTYPE_BYTES;
    default: return ZQTYPE_WSTR;
    }
}

double textToDouble(const char* p, int n)
{
    bool ok = false;
    const double v = QString::fromUtf8(p, n).trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? v : 0.0;
}

// Waits for a lock held by another connection: true while the statement
// should try again. SQLite's own wait sleeps longer the longer it has waited
// (up to 100 ms a time), so that of several clerks waiting for the write lock
// the one that came last took it first and the one that waited longest waited
// on; with many clerks on one file a few saves waited seconds. Here the pause
// grows shorter instead: the lock passes on within a fraction of a
// millisecond of its release, and mostly to whoever has waited longest.
// A wait that begins moments after this connection's last one (the next unit
// of the same save: its stock costing, its voucher after it) keeps the place
// that one had, so that a save waits its turn once, not once for each unit.
struct BusyWait {
    qint64 began = 0;     // when the present wait began (its time limit counts from here)
    qint64 place = 0;     // when the turn it waits in began (its place among the waiting)
    qint64 lastPause = 0; // when it last paused
};

// How long a statement waits for a lock before it fails as busy.
constexpr qint64 kBusyWaitNs = 10'000'000'000;
// A wait beginning within this time of the last pause is the same turn...
constexpr qint64 kSameTurnNs = 30'000'000;
// ...unless that turn began longer ago than this.
constexpr qint64 kLongestTurnNs = 1'000'000'000;

int busyWait(void* state, int count)
{
    auto* w = static_cast<BusyWait*>(state);
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (count == 0) {
        w->began = now;
        if (now - w->lastPause > kSameTurnNs || now - w->place > kLongestTurnNs)
            w->place = now;
    }
    if (now - w->began >= kBusyWaitNs)
        return 0;
    const qint64 waited = now - w->place;
    const int pauseUs = waited < 20'000'000 ? 1000 : waited < 200'000'000 ? 500 : 200;
    std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
    w->lastPause = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return 1;
}

qint64 textToInt64(const char* p, int n)
{
    const QString t = QString::fromUtf8(p, n).trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? v : qint64(t.toDouble());
}

class SqliteBackend;

class SqliteResult final : public ZQResult {
public:
    SqliteResult(SqliteBackend* owner, sqlite3_stmt* st, const QVariantList& params,
                 std::shared_ptr<ZQStatementColumns> kept);
    ~SqliteResult() override;

    int Columns() const override { return m_cols; }
    QString Name(int c) const override;
    int Type(int c) const override
    {
        if (m_declTypes[c] != ZQTYPE_EMPTY)
            return m_declTypes[c];
        if (m_st && m_cur >= 0)
            return typeOfValue(sqlite3_column_type(m_st, c));
        if (m_cells.empty())
            return ZQTYPE_WSTR;
        return typeOfValue(m_cells[c].type);
    }
    bool Seek(long row) override;
    long Rows() override
    {
        Materialise();
        return m_base + heldRows();
    }
    long FirstHeld() const override { return m_base; }
    QString StreamError() const override { return m_error; }
    ZQStatementColumns* KeptColumns() const override { return m_kept.get(); }

    bool IsNull(long r, int c) const override
    {
        if (live(r))
            return sqlite3_value_type(cell(c)) == SQLITE_NULL;
        return at(r, c).type == SQLITE_NULL;
    }
    QString Text(long r, int c) const override
    {
        if (live(r)) {
            sqlite3_value* v = cell(c);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
            case SQLITE_FLOAT: return ZQFormatDouble(sqlite3_value_double(v));
            case SQLITE_NULL: return QString();
            default: {
                const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                return QString::fromUtf8(p, sqlite3_value_bytes(v));
            }
            }
        }
        const Cell& x = at(r, c);
        switch (x.type) {
        case SQLITE_INTEGER: return QString::number(x.i);
        case SQLITE_FLOAT: return ZQFormatDouble(x.d);
        case SQLITE_TEXT:
        case SQLITE_BLOB: return QString::fromUtf8(m_text.data() + x.s.off, x.s.len);
        default: return QString();
        }
    }
    double Double(long r, int c) const override
    {
        if (live(r)) {
            sqlite3_value* v = cell(c);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
            case SQLITE_FLOAT: return sqlite3_value_double(v);
            case SQLITE_TEXT:
                return textToDouble(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
            default: return 0.0;
            }
        }
        const Cell& x = at(r, c);
        switch (x.type) {
        case SQLITE_INTEGER: return double(x.i);
        case SQLITE_FLOAT: return x.d;
        case SQLITE_TEXT: return textToDouble(m_text.data() + x.s.off, int(x.s.len));
        default: return 0.0;
        }
    }
    qint64 Int64(long r, int c) const override
    {
        if (live(r)) {
            sqlite3_value* v = cell(c);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: return sqlite3_value_int64(v);
            case SQLITE_FLOAT: return qint64(sqlite3_value_double(v));
            case SQLITE_TEXT:
                return textToInt64(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
            default: return 0;
            }
        }
        const Cell& x = at(r, c);
        switch (x.type) {
        case SQLITE_INTEGER: return x.i;
        case SQLITE_FLOAT: return qint64(x.d);
        case SQLITE_TEXT: return textToInt64(m_text.data() + x.s.off, int(x.s.len));
        default: return 0;
        }
    }
    QVariant Value(long r, int c) const override
    {
        if (live(r)) {
            sqlite3_value* v = cell(c);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
            case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
            case SQLITE_TEXT: return QVariant(Text(r, c));
            case SQLITE_BLOB:
                return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
            default: return QVariant();
            }
        }
        const Cell& x = at(r, c);
        switch (x.type) {
        case SQLITE_INTEGER: return QVariant(x.i);
        case SQLITE_FLOAT: return QVariant(x.d);
        case SQLITE_TEXT: return QVariant(QString::fromUtf8(m_text.data() + x.s.off, x.s.len));
        case SQLITE_BLOB: return QVariant(QByteArray(m_text.data() + x.s.off, int(x.s.len)));
        default: return QVariant();
        }
    }

    // Steps to the first row; false (error set) when the statement fails.
    bool Start(ZQDbError& error);
    // Reads the rows left into memory and gives the statement back.
    void Materialise();

private:
    bool live(long r) const { return m_st && r == m_cur; }
    // The current row's value of a column, read in place: one call to the
    // statement, where each sqlite3_column_* call would enter and leave the
    // connection again. The value is the statement's own, valid until its next
    // step; it is not safe to share across threads, and a connection is used
    // by one thread at a time.
    sqlite3_value* cell(int c) const { return sqlite3_column_value(m_st, c); }
    long heldRows() const { return m_cols ? long(m_cells.size() / size_t(m_cols)) : 0; }
    const Cell& at(long r, int c) const { return m_cells[size_t(r - m_base) * size_t(m_cols) + size_t(c)]; }
    void keepCurrentRow();
    void release();

    SqliteBackend* m_owner;
    sqlite3_stmt* m_st;     // while streaming
    QVariantList m_params;  // bound blobs live as long as the statement may read them
    int m_cols = 0;
    std::vector<int> m_declTypes;
    std::vector<QString> m_names;
    std::shared_ptr<ZQStatementColumns> m_kept; // those of the statement kept prepared
    long m_cur = -1;        // the statement's current row, while streaming
    long m_base = 0;        // first row held in memory
    std::vector<Cell> m_cells;
    std::string m_text;
    QString m_error;
};

// zq_round(value, digits): ZQRound; NULL stays NULL.
void roundFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, ZQRound(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

class SqliteBackend final : public ZQBackend {
public:
    ~SqliteBackend() override { Close(); }

    bool Open(const ZQConnParams& p, QString& error) override
    {
        // The library counts every allocation under a lock of the whole
        // process unless told not to, before its first use; nothing here
        // asks for those counts.
        static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK || true;
        (void)uncounted;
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
        sqlite3_busy_handler(m_db, &busyWait, &m_busy);
        sqlite3_extended_result_codes(m_db, 1);
        // Amounts summed in a statement are rounded there as the program rounds them.
        sqlite3_create_function_v2(m_db, "zq_round", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &roundFunction, nullptr,
                                   nullptr, nullptr);
        // A file that is not a database fails here. A save reads and writes
        // pages of many tables and their indexes: a page cache of 16 MB (the
        // default holds 2 MB) keeps them between the statements of a save
        // and the saves of a clerk instead of reading them again. The file
        // is also read through a mapping of it (up to the library's bound,
        // 2 GB where it is built so): a page outside the cache is then read
        // where the system holds it instead of copied from it by a call,
        // which on a large company is most of a read that visits pages far
        // apart (an item's lines of a year, each in a page of its own: the
        // stock at a day took 1.5 times as long at ten times the rows, 1.2
        // times so). The file is only ever grown in place (a copy is made by
        // VACUUM INTO), and being in WAL mode it is on a local disk, where a
        // mapping is safe.
        char* err = nullptr;
        if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF; PRAGMA cache_size=-16384; PRAGMA mmap_size=1099511627776;",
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
        MaterialiseAll();
        dropCache();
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
        auto res = std::make_unique<SqliteResult>(this, st, params, m_lastColumns);
        if (!res->Start(error))
            return nullptr;
        return res;
    }

    long Exec(const QString& sql, const QVariantList& params, ZQDbError& error) override
    {
        sqlite3_stmt* st = prepare(sql, params, error);
        return st ? run(st, error) : -1;
    }

    // About a thousand values to a statement: no round trip to save here, and
    // a statement of many rows binds its values into memory of its own (and
    // runs a program of its own) that the next save finds gone from the
    // processor's caches, while a statement of one row pays its start for each
    // row. Measured on a 100-line invoice: 14 rows of 70 values to a statement
    // cost fewer instructions and a fifth fewer cache misses than all 100 in one.
    long ExecRows(const QString& head, const QString& row, const QList<QVariantList>& rows, ZQDbError& error) override
    {
        if (rows.isEmpty())
            return 0;
        const qsizetype per = std::clamp<qsizetype>(kValuesPerStatement / std::max<qsizetype>(1, rows.first().size()), 1, 100);
        long changed = 0;
        for (qsizetype from = 0; from < rows.size(); from += per) {
            const qsizetype to = std::min(rows.size(), from + per);
            const QString sql = head + QStringList(to - from, row).join(QStringLiteral(", "));
            sqlite3_stmt* st = compiled(sql, error);
            if (!st)
                return -1;
            qsizetype count = 0;
            for (qsizetype r = from; r < to; ++r)
                count += rows.at(r).size();
            if (!countIs(st, count, error))
                return -1;
            const bool bound = bindValues(
                st,
                [&](auto&& each) {
                    for (qsizetype r = from; r < to; ++r)
                        for (const QVariant& v : rows.at(r))
                            each(v);
                },
                error);
            const long n = bound ? run(st, error) : -1;
            if (n < 0)
                return -1;
            changed += n;
        }
        return changed;
    }

    // --- for the results ---
    void Streaming(SqliteResult* r) { m_live.push_back(r); }
    void Done(SqliteResult* r) { m_live.erase(std::remove(m_live.begin(), m_live.end(), r), m_live.end()); }
    void finish(sqlite3_stmt* st)
    {
        // The statement stays in the cache by its text; its bindings are all
        // set again before it runs next.
        sqlite3_reset(st);
    }
    void setError(ZQDbError& error, int rc)
    {
        error.text = QString::fromUtf8(sqlite3_errmsg(m_db));
        const int code = rc ? rc : sqlite3_extended_errcode(m_db);
        const int primary = code & 0xff;
        error.retryable = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        error.duplicate = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
        switch (primary) {
        case SQLITE_BUSY: case SQLITE_LOCKED: error.fault = ZQDbFault::Busy; break;
        case SQLITE_FULL: error.fault = ZQDbFault::DiskFull; break;
        case SQLITE_READONLY: error.fault = ZQDbFault::ReadOnly; break;
        case SQLITE_CORRUPT: case SQLITE_NOTADB: error.fault = ZQDbFault::Damaged; break;
        default: error.fault = error.duplicate ? ZQDbFault::Duplicate : ZQDbFault::Other; break;
        }
    }

private:
    void MaterialiseAll()
    {
        while (!m_live.empty())
            m_live.back()->Materialise();
    }

    void dropCache()
    {
        for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
            sqlite3_finalize(it.value().st);
        m_cache.clear();
    }

    // Makes room in a full cache: the half of the statements used longest
    // ago goes (a company's schema written once, a statement made of
    // literals), and those a save uses again and again stay prepared.
    void makeRoom()
    {
        std::vector<quint64> uses;
        uses.reserve(size_t(m_cache.size()));
        for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
            uses.push_back(it.value().used);
        auto middle = uses.begin() + std::ptrdiff_t(uses.size() / 2);
        std::nth_element(uses.begin(), middle, uses.end());
        const quint64 keepFrom = *middle;
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            if (it.value().used < keepFrom) {
                sqlite3_finalize(it.value().st);
                it = m_cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The statement of the text, prepared once and kept; null (error set) when
    // it cannot be.
    sqlite3_stmt* compiled(const QString& sql, ZQDbError& error)
    {
        if (!m_db) {
            error.text = QStringLiteral("Not connected.");
            return nullptr;
        }
        // No statement runs while another is half-read.
        MaterialiseAll();
        const auto it = m_cache.find(sql);
        if (it != m_cache.end()) {
            it.value().used = ++m_uses;
            m_lastColumns = it.value().columns;
            return it.value().st;
        }
        sqlite3_stmt* st = nullptr;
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
        if (m_cache.size() >= kCacheSize)
            makeRoom();
        m_lastColumns = std::make_shared<ZQStatementColumns>();
        m_cache.insert(sql, Kept{st, ++m_uses, m_lastColumns});
        return st;
    }

    // Whether the statement takes that many values (error set when not).
    bool countIs(sqlite3_stmt* st, qsizetype count, ZQDbError& error)
    {
        const int n = sqlite3_bind_parameter_count(st);
        if (n == count)
            return true;
        error.text = QStringLiteral("The statement takes %1 values, %2 were given.").arg(n).arg(count);
        finish(st);
        return false;
    }

    // Binds the values that walk(each) hands to each, in order; false (error
    // set, the statement given back) when one cannot be bound.
    template <class Walk>
    bool bindValues(sqlite3_stmt* st, Walk walk, ZQDbError& error)
    {
        // Room for every text as UTF-8 (at most three bytes for each UTF-16 unit).
        size_t room = 0;
        walk([&](const QVariant& v) {
            if (v.typeId() == QMetaType::QString)
                room += size_t(static_cast<const QString*>(v.constData())->size()) * 3;
        });
        if (m_texts.size() <= room)
            m_texts.resize(room + 1); // never empty: an empty text is bound at a real address, not as null
        char* out = m_texts.data();
        int at = 0;
        int rc = SQLITE_OK;
        walk([&](const QVariant& v) {
            if (rc == SQLITE_OK)
                rc = bind(st, ++at, v, out);
        });
        if (rc == SQLITE_OK)
            return true;
        setError(error, rc);
        finish(st);
        return false;
    }

    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params, ZQDbError& error)
    {
        sqlite3_stmt* st = compiled(sql, error);
        if (!st || !countIs(st, params.size(), error))
            return nullptr;
        const bool bound = bindValues(
            st,
            [&](auto&& each) {
                for (const QVariant& v : params)
                    each(v);
            },
            error);
        return bound ? st : nullptr;
    }

    // Runs a bound statement to its end: the rows it changed, -1 (error set) on failure.
    long run(sqlite3_stmt* st, ZQDbError& error)
    {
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

    // Numbers are bound as they are held. Texts are written as UTF-8 into the
    // connection's buffer and bound there without a further copy: they stay
    // until the next statement binds its own, and by then every statement
    // still reading has read its rows (see prepare). Blobs are bound where
    // they are: the caller's values (or a streaming result's copy of them)
    // outlive the statement's use of them.
    int bind(sqlite3_stmt* st, int at, const QVariant& v, char*& out)
    {
        // A value of the types below is null exactly when the variant says
        // so of itself (QVariant::isNull, a call of its own for each of the
        // some ten thousand values a save binds, looks further only into
        // pointers); any other type asks it.
        if (v.data_ptr().is_null)
            return sqlite3_bind_null(st, at);
        const void* p = v.constData();
        switch (v.typeId()) {
        case QMetaType::QString: {
            char* start = out;
            out = m_utf8.appendToBuffer(out, *static_cast<const QString*>(p));
            return sqlite3_bind_text(st, at, start, int(out - start), SQLITE_STATIC);
        }
        case QMetaType::Bool: return sqlite3_bind_int64(st, at, *static_cast<const bool*>(p) ? 1 : 0);
        case QMetaType::Int: return sqlite3_bind_int64(st, at, *static_cast<const int*>(p));
        case QMetaType::UInt: return sqlite3_bind_int64(st, at, *static_cast<const uint*>(p));
        case QMetaType::Long: return sqlite3_bind_int64(st, at, *static_cast<const long*>(p));
        case QMetaType::LongLong: return sqlite3_bind_int64(st, at, *static_cast<const qlonglong*>(p));
        case QMetaType::Short: return sqlite3_bind_int64(st, at, *static_cast<const short*>(p));
        case QMetaType::Double: return sqlite3_bind_double(st, at, *static_cast<const double*>(p));
        case QMetaType::Float: return sqlite3_bind_double(st, at, double(*static_cast<const float*>(p)));
        case QMetaType::QByteArray: {
            const QByteArray& b = *static_cast<const QByteArray*>(p);
            return sqlite3_bind_blob64(st, at, b.constData(), sqlite3_uint64(b.size()), SQLITE_STATIC);
        }
        default: {
            if (!v.isValid() || v.isNull())
                return sqlite3_bind_null(st, at);
            const QByteArray t = v.toString().toUtf8();
            return sqlite3_bind_text64(st, at, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }

    static constexpr int kCacheSize = 256;
    static constexpr qsizetype kValuesPerStatement = 1000;
    sqlite3* m_db = nullptr;
    BusyWait m_busy; // this connection's waits for a lock (busyWait)
    struct Kept {
        sqlite3_stmt* st = nullptr;
        quint64 used = 0; // when it last ran (m_uses)
        std::shared_ptr<ZQStatementColumns> columns;
    };
    std::shared_ptr<ZQStatementColumns> m_lastColumns; // those of the statement compiled() gave last
    QHash<QString, Kept> m_cache;
    quint64 m_uses = 0;
    std::vector<SqliteResult*> m_live;
    std::vector<char> m_texts; // the texts bound last, as UTF-8
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

SqliteResult::SqliteResult(SqliteBackend* owner, sqlite3_stmt* st, const QVariantList& params,
                           std::shared_ptr<ZQStatementColumns> kept)
    : m_owner(owner), m_st(st), m_params(params), m_kept(std::move(kept))
{
}

SqliteResult::~SqliteResult() { release(); }

QString SqliteResult::Name(int c) const { return m_names[size_t(c)]; }

bool SqliteResult::Start(ZQDbError& error)
{
    const int rc = sqlite3_step(m_st);
    // The columns are taken after the first step: a statement kept prepared
    // is prepared again there when the schema it read has changed since (a
    // column added, a table made again), and only then has its new columns.
    m_cols = sqlite3_column_count(m_st);
    // Those of the statement kept, while it was not prepared again since they
    // were read (the engine counts each time it prepares a statement again
    // for a changed schema).
    const qint64 shape = sqlite3_stmt_status(m_st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (m_kept && m_kept->shape == shape && m_kept->names.size() == size_t(m_cols)) {
        m_declTypes = m_kept->types;
        m_names = m_kept->names;
    } else {
        m_declTypes.reserve(size_t(m_cols));
        m_names.reserve(size_t(m_cols));
        for (int c = 0; c < m_cols; ++c) {
            m_declTypes.push_back(declToType(sqlite3_column_decltype(m_st, c)));
            m_names.push_back(QString::fromUtf8(sqlite3_column_name(m_st, c)));
        }
        if (m_kept) {
            m_kept->Clear(shape);
            m_kept->types = m_declTypes;
            m_kept->names = m_names;
        }
    }
    if (rc == SQLITE_ROW) {
        m_cur = 0;
        m_owner->Streaming(this);
        return true;
    }
    if (rc == SQLITE_DONE) {
        release();
        return true;
    }
    m_owner->setError(error, rc);
    release();
    return false;
}

bool SqliteResult::Seek(long row)
{
    if (row < m_base)
        return false;
    if (m_st) {
        if (row == m_cur)
            return true;
        // Forward only: the rows in between are passed by.
        while (m_cur < row) {
            const int rc = sqlite3_step(m_st);
            if (rc != SQLITE_ROW) {
                if (rc != SQLITE_DONE)
                    m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_st)));
                m_base = m_cur + 1;
                m_cur = -1;
                release();
                return false;
            }
            ++m_cur;
        }
        m_base = m_cur;
        return true;
    }
    return row < m_base + heldRows();
}

void SqliteResult::keepCurrentRow()
{
    for (int c = 0; c < m_cols; ++c) {
        sqlite3_value* v = cell(c);
        Cell kept;
        kept.type = sqlite3_value_type(v);
        switch (kept.type) {
        case SQLITE_INTEGER: kept.i = sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: kept.d = sqlite3_value_double(v); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* p = kept.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
            const int n = sqlite3_value_bytes(v);
            kept.s.off = quint32(m_text.size());
            kept.s.len = quint32(n);
            if (n)
                m_text.append(static_cast<const char*>(p), size_t(n));
            break;
        }
        default: kept.i = 0; break;
        }
        m_cells.push_back(kept);
    }
}

void SqliteResult::Materialise()
{
    if (!m_st)
        return;
    m_base = m_cur;
    m_cells.clear();
    m_text.clear();
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        keepCurrentRow();
        rc = sqlite3_step(m_st);
    }
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_st)));
    m_cur = -1;
    release();
}

void SqliteResult::release()
{
    if (!m_st)
        return;
    m_owner->Done(this);
    m_owner->finish(m_st);
    m_st = nullptr;
    m_params.clear();
}

} // namespace

std::unique_ptr<ZQBackend> ZQMakeSqliteBackend()
{
    return std::make_unique<SqliteBackend>();
}
