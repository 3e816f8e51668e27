// The PostgreSQL engine over libpq. Parameters travel as text beside the
// statement (never inside it); a statement text seen twice is prepared once
// on the server and reused. A query streams its rows (see PgRows).

#include "ZQBackend.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <libpq-fe.h>
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

QString ZQNumberPlaceholders(const QString& sql, int* count);

namespace {

// Type numbers of the server's catalogue.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700, kBytea = 17;

int typeOf(Oid t)
{
    switch (t) {
    case kInt2:
    case kInt4: return ZQTYPE_I4;
    case kInt8: return ZQTYPE_I8;
    case kFloat4:
    case kFloat8:
    case kNumeric: return ZQTYPE_R8;
    case kBool: return ZQTYPE_BOOL;
    case kBytea: return ZQTYPE_BYTES;
    default: return ZQTYPE_WSTR;
    }
}

// One value as the server sent it: text, null when v is.
struct PgValue {
    const char* v;
    int len;
    Oid type;
};

double doubleOf(const PgValue& x)
{
    if (!x.v)
        return 0.0;
    if (x.type == kBool)
        return *x.v == 't' ? 1.0 : 0.0;
    char* end = nullptr;
    const double d = strtod(x.v, &end);
    if (end != x.v)
        return d;
    bool ok = false;
    const double t = QString::fromUtf8(x.v, x.len).trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? t : 0.0;
}

qint64 int64Of(const PgValue& x)
{
    if (!x.v)
        return 0;
    if (x.type == kBool)
        return *x.v == 't' ? 1 : 0;
    char* end = nullptr;
    const long long i = strtoll(x.v, &end, 10);
    if (end != x.v && (*end == 0 || *end == '.'))
        return *end == '.' ? qint64(strtod(x.v, nullptr)) : i;
    return qint64(doubleOf(x));
}

QString textOf(const PgValue& x)
{
    if (!x.v)
        return QString();
    if (x.type == kFloat4 || x.type == kFloat8 || x.type == kNumeric)
        return ZQFormatDouble(doubleOf(x));
    if (x.type == kBool)
        return *x.v == 't' ? QStringLiteral("1") : QStringLiteral("0");
    return QString::fromUtf8(x.v, x.len);
}

QVariant valueOf(const PgValue& x)
{
    if (!x.v)
        return QVariant();
    switch (typeOf(x.type)) {
    case ZQTYPE_I4:
    case ZQTYPE_I8: return QVariant(int64Of(x));
    case ZQTYPE_R8: return QVariant(doubleOf(x));
    case ZQTYPE_BOOL: return QVariant(int64Of(x) != 0);
    default: return QVariant(textOf(x));
    }
}

class PgBackend;

// The rows of a query, streamed from the server a row at a time (libpq's
// single-row mode) while nothing else runs on the connection, so that reading
// many rows holds only the current one. Before any other statement the rows
// left are read into memory (the server sends them all before it takes the
// next statement).
class PgRows final : public ZQResult {
public:
    PgRows(PgBackend* owner, PGconn* conn, std::shared_ptr<ZQStatementColumns> kept)
        : m_owner(owner), m_conn(conn), m_kept(std::move(kept))
    {
    }
    ~PgRows() override;

    int Columns() const override { return int(m_types.size()); }
    QString Name(int c) const override { return m_names[size_t(c)]; }
    int Type(int c) const override { return typeOf(m_types[size_t(c)]); }
    bool Seek(long row) override;
    long Rows() override
    {
        Materialise();
        return m_base + heldRows();
    }
    long FirstHeld() const override { return m_base; }
    QString StreamError() const override { return m_error; }
    ZQStatementColumns* KeptColumns() const override { return m_kept.get(); }
    bool IsNull(long r, int c) const override { return value(r, c).v == nullptr; }
    QString Text(long r, int c) const override { return textOf(value(r, c)); }
    double Double(long r, int c) const override { return doubleOf(value(r, c)); }
    qint64 Int64(long r, int c) const override { return int64Of(value(r, c)); }
    QVariant Value(long r, int c) const override { return valueOf(value(r, c)); }

    // Takes the statement's first result; false (error set) when it failed.
    bool Start(ZQDbError& error);
    // Reads the rows left into memory and frees the connection.
    void Materialise();

private:
    struct Held {
        size_t off;
        int len; // -1: null
    };
    long heldRows() const { return m_types.empty() ? 0 : long(m_held.size() / m_types.size()); }
    bool live(long r) const { return m_chunk && r >= m_chunkStart && r < m_chunkStart + m_chunkRows; }
    PgValue value(long r, int c) const
    {
        const Oid t = m_types[size_t(c)];
        if (live(r)) {
            const int i = int(r - m_chunkStart);
            if (PQgetisnull(m_chunk, i, c))
                return {nullptr, 0, t};
            return {PQgetvalue(m_chunk, i, c), PQgetlength(m_chunk, i, c), t};
        }
        const Held& h = m_held[size_t(r - m_base) * m_types.size() + size_t(c)];
        if (h.len < 0)
            return {nullptr, 0, t};
        return {m_text.data() + h.off, h.len, t};
    }
    // The next rows from the server; false at the end of the rows (or on a failure).
    bool nextChunk();
    void keep(long from); // the chunk's rows from that one, into memory
    void dropChunk();
    void finish();        // the rest of the statement's results are read and dropped

    PgBackend* m_owner;
    PGconn* m_conn;
    bool m_streaming = false;
    PGresult* m_chunk = nullptr; // the rows now at hand, while streaming
    long m_chunkStart = 0, m_chunkRows = 0;
    bool m_last = false; // the chunk at hand is the statement's last
    long m_base = 0;     // first row still readable
    std::vector<Oid> m_types;
    std::vector<QString> m_names;
    std::shared_ptr<ZQStatementColumns> m_kept; // those of the statement prepared
    std::vector<Held> m_held;
    std::string m_text;
    QString m_error;
};

QByteArray paramText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? "1" : "0";
    case QMetaType::Double:
    case QMetaType::Float: {
        // Seventeen significant digits, which the server reads back as the
        // same double. QByteArray::number takes a slow road for the values
        // of few digits most amounts are (10.25: 440 ns against 105 here),
        // on a batch of many rows most of the program's time. Zero is "0"
        // whatever its sign, as before.
        const double d = v.toDouble();
        if (d == 0)
            return QByteArrayLiteral("0");
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, d, std::chars_format::general, 17).ptr;
        return QByteArray(text, qsizetype(end - text));
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short: return QByteArray::number(v.toLongLong());
    default: return v.toString().toUtf8();
    }
}

class PgBackend final : public ZQBackend {
public:
    ~PgBackend() override { Close(); }

    bool Open(const ZQConnParams& p, QString& error) override
    {
        Close();
        // Keyword and value arrays: no value can change the meaning of another.
        std::vector<QByteArray> keys, vals;
        auto add = [&](const char* k, const QString& v) {
            if (!v.isEmpty()) { keys.emplace_back(k); vals.push_back(v.toUtf8()); }
        };
        add("host", p.host);
        add("port", p.port);
        add("dbname", p.database);
        add("user", p.user);
        add("password", p.password);
        add("options", p.options);
        keys.emplace_back("client_encoding");
        vals.emplace_back("UTF8");
        keys.emplace_back("connect_timeout");
        vals.emplace_back("10");
        std::vector<const char*> k, v;
        for (size_t i = 0; i < keys.size(); ++i) {
            k.push_back(keys[i].constData());
            v.push_back(vals[i].constData());
        }
        k.push_back(nullptr);
        v.push_back(nullptr);
        m_conn = PQconnectdbParams(k.data(), v.data(), 0);
        if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
            error = QStringLiteral("Cannot connect to the database server: %1")
                        .arg(QString::fromUtf8(m_conn ? PQerrorMessage(m_conn) : "out of memory").trimmed());
            Close();
            return false;
        }
        PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
        m_user = QString::fromUtf8(PQuser(m_conn));
        if (!p.schema.isEmpty()) {
            if (!ZQIsIdentifier(p.schema)) {
                error = QStringLiteral("The schema name \"%1\" is not a plain name.").arg(p.schema);
                Close();
                return false;
            }
            ZQDbError err;
            if (Exec(QStringLiteral("SET search_path TO %1").arg(p.schema), {}, err) < 0) {
                error = err.text;
                Close();
                return false;
            }
        }
        return true;
    }

    void Close() override
    {
        MaterialiseAll();
        m_ahead.clear();
        m_withNext = false;
        m_prepared.clear();
        m_columns.clear();
        m_runs.clear();
        m_toFree.clear();
        m_seen.clear();
        m_deallocate = false;
        if (m_conn) {
            PQfinish(m_conn);
            m_conn = nullptr;
        }
    }

    bool IsOpen() const override { return m_conn != nullptr; }
    QString User() const override { return m_user; }

    std::unique_ptr<ZQResult> Query(const QString& sql, const QVariantList& params, ZQDbError& error) override
    {
        for (int attempt = 1;; ++attempt) {
            QByteArray prepared;
            if (!send(sql, params, error, &prepared))
                return nullptr;
            // A prepared statement's columns stay as they were prepared (the
            // server refuses to run it on a changed shape): they are kept with it.
            std::shared_ptr<ZQStatementColumns> kept;
            if (!prepared.isEmpty()) {
                std::shared_ptr<ZQStatementColumns>& k = m_columns[prepared];
                if (!k)
                    k = std::make_shared<ZQStatementColumns>();
                kept = k;
            }
            auto rows = std::make_unique<PgRows>(this, m_conn, std::move(kept));
            if (rows->Start(error))
                return rows;
            if (!sendAgain(attempt))
                return nullptr;
        }
    }

    long Exec(const QString& sql, const QVariantList& params, ZQDbError& error) override
    {
        if (m_withNext) {
            Ready s;
            if (!ready(sql, params, s, error))
                return -1;
            m_ahead.push_back(std::move(s));
            return 0;
        }
        PGresult* r = run(sql, params, error);
        if (!r)
            return -1;
        const char* n = PQcmdTuples(r);
        const long rows = (n && *n) ? atol(n) : 0;
        PQclear(r);
        return rows;
    }

    // All the rows in one statement ("... VALUES (?, ?), (?, ?)"): one round trip.
    long ExecRows(const QString& head, const QString& row, const QList<QVariantList>& rows, ZQDbError& error) override
    {
        QVariantList all;
        qsizetype count = 0;
        for (const QVariantList& r : rows)
            count += r.size();
        all.reserve(count);
        for (const QVariantList& r : rows)
            all += r;
        return Exec(head + QStringList(rows.size(), row).join(QStringLiteral(", ")), all, error);
    }

    // The rows of inserts into several tables in one statement: each insert
    // but the last a part of its WITH, which the server runs in their order
    // after the statement's own select, as the statement's end: one round
    // trip. (Each table's rows take their numbers in their order; no two
    // parts write one table.)
    long ExecRowsOfTables(const std::vector<Rows>& statements, ZQDbError& error) override
    {
        QStringList parts;
        QVariantList all;
        for (const Rows& r : statements) {
            parts << QStringLiteral("zq_rows%1 AS (%2%3)")
                         .arg(parts.size() + 1)
                         .arg(r.head, QStringList(r.rows.size(), r.row).join(QStringLiteral(", ")));
            for (const QVariantList& v : r.rows)
                all += v;
        }
        const long n = Exec(QStringLiteral("WITH ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" SELECT 1"), all, error);
        return n < 0 ? -1 : n;
    }

    // The server refuses to run a prepared statement whose columns a change
    // of the schema changed: they are given up here (on the server before
    // the next statement, as a failed unit's statements are refused until it
    // rolls back) and prepared again as they come.
    void SchemaChanged() override
    {
        if (m_prepared.isEmpty() && m_seen.isEmpty())
            return;
        m_prepared.clear();
        m_columns.clear();
        m_runs.clear();
        m_seen.clear();
        m_deallocate = true;
    }

    // A statement that named the table may have been planned on its rows or
    // columns: given up under its name between units, prepared again when
    // it comes (on a table made again of that name).
    void OwnTableDropped(const QString& table) override
    {
        const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(table), QRegularExpression::CaseInsensitiveOption);
        for (auto it = m_prepared.begin(); it != m_prepared.end();) {
            if (it.key().contains(named)) {
                m_toFree.push_back(it.value());
                m_columns.remove(it.value());
                m_runs.remove(it.key());
                it = m_prepared.erase(it);
            } else {
                ++it;
            }
        }
    }

    void SendWithNext(bool on) override { m_withNext = on; }
    bool SessionGone() override
    {
        if (!m_conn)
            return true;
        if (!m_live.empty() || PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
            return false;
        // What the server sent meanwhile, read without waiting: its word
        // that it ends the session comes first, the closed connection after.
        for (int i = 0; i < 3 && PQstatus(m_conn) == CONNECTION_OK; ++i)
            if (!PQconsumeInput(m_conn))
                break;
        return PQstatus(m_conn) == CONNECTION_BAD;
    }
    bool HoldsWithNext() const override { return true; }
    void DropWithNext() override { m_ahead.clear(); }
    bool SendAhead(ZQDbError& error) override { return sendAhead(error); }

    // --- for the results ---
    void Streaming(PgRows* r) { m_live.push_back(r); }
    void Done(PgRows* r)
    {
        m_live.erase(std::remove(m_live.begin(), m_live.end(), r), m_live.end());
        endPipeline();
    }
    void setError(PGresult* r, ZQDbError& error)
    {
        const char* msg = r ? PQresultErrorMessage(r) : nullptr;
        error.text = QString::fromUtf8(msg && *msg ? msg : PQerrorMessage(m_conn)).trimmed();
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        error.retryable = state && (qstrcmp(state, "40001") == 0 || qstrcmp(state, "40P01") == 0);
        // Another session changed the columns of a table a statement prepared
        // here reads ("cached plan must not change result type"): the server
        // refuses the statement once, before it did anything. The prepared
        // statements are given up; the statement is sent again at once where
        // no transaction holds it, and a unit of work it failed is retried.
        m_stalePlan = state && qstrcmp(state, "0A000") == 0 && error.text.contains(QLatin1String("cached plan"));
        if (m_stalePlan) {
            SchemaChanged();
            error.retryable = true;
        }
        error.duplicate = state && qstrcmp(state, "23505") == 0;
        error.afterFailure = state && qstrcmp(state, "25P02") == 0;
        // The session is gone (ended by the server, or the network): the
        // connection is not reset here, so that nothing of the unit it was in
        // runs on in a fresh session outside that unit.
        error.lost = PQstatus(m_conn) == CONNECTION_BAD;
        error.fault = faultOf(state, error);
    }
    static ZQDbFault faultOf(const char* state, const ZQDbError& error)
    {
        const auto is = [state](const char* s) { return state && qstrcmp(state, s) == 0; };
        if (error.lost || (state && qstrncmp(state, "08", 2) == 0))
            return ZQDbFault::Lost;
        if (is("40P01"))
            return ZQDbFault::Deadlock;
        if (is("40001") || error.retryable)
            return ZQDbFault::Serialization;
        if (error.duplicate)
            return ZQDbFault::Duplicate;
        if (is("53100") || is("53200"))
            return ZQDbFault::DiskFull;
        if (is("25006"))
            return ZQDbFault::ReadOnly;
        if (is("XX001") || is("XX002"))
            return ZQDbFault::Damaged;
        return ZQDbFault::Other;
    }

private:
    void MaterialiseAll()
    {
        while (!m_live.empty())
            m_live.back()->Materialise();
    }

    // The statement's values as text, and the name it was prepared under
    // (empty: not prepared, numbered is then the text to send). False (error
    // set) when it cannot be sent.
    struct Ready {
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        QByteArray name, numbered;
    };
    bool ready(const QString& sql, const QVariantList& params, Ready& out, ZQDbError& error)
    {
        if (!m_conn) {
            error.text = QStringLiteral("Not connected.");
            error.lost = true;
            return false;
        }
        // No statement runs while another's rows are still coming.
        MaterialiseAll();
        // What waits to go with the next statement goes first where the
        // connection has something to do at once (statements given up or
        // prepared): they may name a statement given up here.
        const bool giveUp = m_deallocate || (!m_toFree.isEmpty() && PQtransactionStatus(m_conn) == PQTRANS_IDLE);
        if (giveUp && !m_ahead.empty() && !sendAhead(error))
            return false;
        if (m_deallocate && PQtransactionStatus(m_conn) != PQTRANS_INERROR) {
            PQclear(PQexec(m_conn, "DEALLOCATE ALL"));
            m_deallocate = false;
            m_toFree.clear();
        }
        // The statements planned again are given up under their old names
        // between units only: inside one, the server would count that as the
        // unit's first query (before its isolation level is set).
        if (!m_toFree.isEmpty() && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
            for (const QByteArray& name : std::as_const(m_toFree))
                PQclear(PQexec(m_conn, ("DEALLOCATE " + name).constData()));
            m_toFree.clear();
        }
        out.texts.reserve(size_t(params.size()));
        out.values.reserve(size_t(params.size()));
        for (const QVariant& v : params) {
            if (!v.isValid() || v.isNull()) {
                out.texts.emplace_back();
                out.values.push_back(nullptr);
            } else {
                out.texts.push_back(paramText(v));
                out.values.push_back(out.texts.back().constData());
            }
        }
        // A statement prepared before runs by its name: one look-up, no parsing.
        // It is planned again after 256, 1,024, 4,096 ... runs: the server
        // keeps the plan it settled on after the first few runs for as long
        // as the statement lives, and one settled on while a new company's
        // tables were nearly empty no longer fits them once they have filled.
        auto it = m_prepared.find(sql);
        if (it != m_prepared.end()) {
            const quint32 runs = ++m_runs[sql];
            if (runs >= 256 && (runs & (runs - 1)) == 0 && (qCountTrailingZeroBits(runs) & 1) == 0) {
                m_toFree.push_back(it.value());
                m_columns.remove(it.value());
                m_prepared.erase(it);
                m_seen.insert(sql);
            } else {
                out.name = it.value();
                return true;
            }
        }
        int count = 0;
        const QString numbered = params.isEmpty() ? sql : ZQNumberPlaceholders(sql, &count);
        if (count != params.size()) {
            error.text = QStringLiteral("The statement takes %1 values, %2 were given.").arg(count).arg(params.size());
            return false;
        }
        if (m_seen.contains(sql) && m_prepared.size() < kMaxPrepared && !isTransactionControl(sql) && !plannedEachRun(sql)) {
            if (!m_ahead.empty() && !sendAhead(error))
                return false;
            const QByteArray name = "zq" + QByteArray::number(++m_nextName);
            PGresult* pr = PQprepare(m_conn, name.constData(), numbered.toUtf8().constData(), 0, nullptr);
            const bool ok = PQresultStatus(pr) == PGRES_COMMAND_OK;
            if (!ok) {
                setError(pr, error);
                PQclear(pr);
                return false;
            }
            PQclear(pr);
            m_prepared.insert(sql, name);
            m_seen.remove(sql);
            out.name = name;
            return true;
        }
        if (m_seen.size() > 4 * kMaxPrepared)
            m_seen.clear();
        m_seen.insert(sql);
        out.numbered = numbered.toUtf8();
        return true;
    }

    PGresult* run(const QString& sql, const QVariantList& params, ZQDbError& error)
    {
        for (int attempt = 1;; ++attempt) {
            Ready s;
            if (!ready(sql, params, s, error))
                return nullptr;
            if (!m_ahead.empty()) {
                // Those waiting go with it: one round trip.
                if (!pipeline(&s, error))
                    return nullptr;
                PGresult* r = PQgetResult(m_conn);
                endPipeline();
                const ExecStatusType st = PQresultStatus(r);
                if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
                    return r;
                setError(r, error);
                PQclear(r);
                return nullptr;
            }
            const int n = int(s.values.size());
            PGresult* r = s.name.isEmpty()
                ? PQexecParams(m_conn, s.numbered.constData(), n, nullptr, s.values.data(), nullptr, nullptr, 0)
                : PQexecPrepared(m_conn, s.name.constData(), n, s.values.data(), nullptr, nullptr, 0);
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
                return r;
            setError(r, error);
            PQclear(r);
            if (!sendAgain(attempt))
                return nullptr;
        }
    }

    // A statement refused for a stale prepared plan outside any transaction
    // changed nothing: it is sent once more, unprepared.
    bool sendAgain(int attempt)
    {
        const bool again = m_stalePlan && attempt == 1 && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
        m_stalePlan = false;
        return again;
    }

    // Sends a query whose rows are then taken one at a time.
    // prepared: the name it runs under, empty when it is not prepared.
    bool send(const QString& sql, const QVariantList& params, ZQDbError& error, QByteArray* prepared = nullptr)
    {
        Ready s;
        if (!ready(sql, params, s, error))
            return false;
        if (prepared)
            *prepared = s.name;
        if (!m_ahead.empty()) {
            // Those waiting go with it, in one round trip; its rows then
            // stream as any query's (the end of the round is read after them).
            if (!pipeline(&s, error))
                return false;
            PQsetSingleRowMode(m_conn);
            return true;
        }
        const int n = int(s.values.size());
        const int sent = s.name.isEmpty()
            ? PQsendQueryParams(m_conn, s.numbered.constData(), n, nullptr, s.values.data(), nullptr, nullptr, 0)
            : PQsendQueryPrepared(m_conn, s.name.constData(), n, s.values.data(), nullptr, nullptr, 0);
        if (!sent) {
            setError(nullptr, error);
            return false;
        }
        // Refused only right after a failed send; the rows then come all at once.
        PQsetSingleRowMode(m_conn);
        return true;
    }

    // Sends one statement of a pipeline.
    bool sendOne(const Ready& s)
    {
        const int n = int(s.values.size());
        return s.name.isEmpty()
            ? PQsendQueryParams(m_conn, s.numbered.constData(), n, nullptr, s.values.data(), nullptr, nullptr, 0) != 0
            : PQsendQueryPrepared(m_conn, s.name.constData(), n, s.values.data(), nullptr, nullptr, 0) != 0;
    }

    // The statements waiting, then last (when given), sent in libpq's
    // pipeline in one round trip, and the results of those waiting read: on
    // true the results of last come next, then the end of the round
    // (endPipeline). False (error set, the round read to its end) when one
    // could not be sent or one waiting failed: the server then did not run
    // the rest, last among them, and the failure told is the one waiting's
    // (error.earlier).
    bool pipeline(const Ready* last, ZQDbError& error)
    {
        std::vector<Ready> ahead;
        ahead.swap(m_ahead);
        bool sent = PQenterPipelineMode(m_conn) != 0;
        for (const Ready& a : ahead)
            sent = sent && sendOne(a);
        sent = sent && (!last || sendOne(*last)) && PQpipelineSync(m_conn) != 0;
        if (!sent) {
            setError(nullptr, error);
            endPipeline();
            lostAfterAll(error);
            return false;
        }
        bool failed = false;
        for (size_t i = 0; i < ahead.size(); ++i) {
            PGresult* r = PQgetResult(m_conn);
            const ExecStatusType st = PQresultStatus(r);
            // (A statement of rows may answer a row at a time.)
            if (!failed && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_SINGLE_TUPLE) {
                setError(r, error);
                error.earlier = true;
                failed = true;
            }
            PQclear(r);
            // Each statement's results end with a null.
            if (r)
                while (PGresult* more = PQgetResult(m_conn))
                    PQclear(more);
            if (!r && PQstatus(m_conn) == CONNECTION_BAD)
                break;
        }
        if (failed || PQstatus(m_conn) == CONNECTION_BAD) {
            if (!failed)
                setError(nullptr, error);
            endPipeline();
            lostAfterAll(error);
            return false;
        }
        return true;
    }

    // A session the server ended shows itself lost only once the round is
    // read to its end.
    void lostAfterAll(ZQDbError& error)
    {
        if (PQstatus(m_conn) != CONNECTION_BAD)
            return;
        error.lost = true;
        error.fault = ZQDbFault::Lost;
    }

    // The statements waiting sent alone (one round trip): false (error set)
    // when one failed.
    bool sendAhead(ZQDbError& error)
    {
        if (m_ahead.empty())
            return true;
        if (!pipeline(nullptr, error))
            return false;
        endPipeline();
        return true;
    }

    // Reads the pipeline's round to its end and leaves pipeline mode.
    void endPipeline()
    {
        if (!m_conn || PQpipelineStatus(m_conn) == PQ_PIPELINE_OFF)
            return;
        for (int nulls = 0; nulls < 2;) {
            PGresult* r = PQgetResult(m_conn);
            if (!r) {
                if (PQexitPipelineMode(m_conn) || PQstatus(m_conn) == CONNECTION_BAD)
                    return;
                ++nulls;
                continue;
            }
            nulls = 0;
            const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (end) {
                PQexitPipelineMode(m_conn);
                return;
            }
        }
    }

    static bool isTransactionControl(const QString& sql)
    {
        const QString s = sql.trimmed().left(10).toUpper();
        return s.startsWith(QLatin1String("BEGIN")) || s.startsWith(QLatin1String("COMMIT"))
            || s.startsWith(QLatin1String("ROLLBACK")) || s.startsWith(QLatin1String("SAVEPOINT"))
            || s.startsWith(QLatin1String("RELEASE"));
    }

    // A statement of one select over a list of values ("IN (?, ?, ...)" of
    // eight or more) is planned with its values at each run, never prepared:
    // a plan made for any values cannot see that a list is a handful of keys
    // to look up, and one made over a new company's near-empty tables read
    // them whole, value by value, once they had filled (seconds a statement).
    // Such a statement serves many rows and plans in a fraction of a
    // millisecond; a union of many selects (the stock engine's movements)
    // stays prepared, as its planning costs milliseconds.
    bool plannedEachRun(const QString& sql)
    {
        if (m_eachRun.contains(sql))
            return true;
        static const QRegularExpression list(QStringLiteral("\\bIN\\s*\\(\\s*\\?(\\s*,\\s*\\?){7}"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression unionOf(QStringLiteral("\\bUNION\\b"), QRegularExpression::CaseInsensitiveOption);
        if (!sql.contains(list) || sql.contains(unionOf))
            return false;
        if (m_eachRun.size() > 4 * kMaxPrepared)
            m_eachRun.clear();
        m_eachRun.insert(sql);
        return true;
    }

    static constexpr int kMaxPrepared = 512;
    PGconn* m_conn = nullptr;
    QString m_user;
    QHash<QString, QByteArray> m_prepared;
    QHash<QByteArray, std::shared_ptr<ZQStatementColumns>> m_columns; // by the name prepared
    QHash<QString, quint32> m_runs; // the runs of each statement since it was first prepared
    QList<QByteArray> m_toFree;     // names planned again under another, to give up between units
    QSet<QString> m_seen;
    QSet<QString> m_eachRun; // planned at each run (plannedEachRun)
    int m_nextName = 0;
    bool m_deallocate = false; // statements given up are still prepared on the server
    bool m_stalePlan = false;  // the last failure was a prepared plan another session's change made stale
    std::vector<PgRows*> m_live;
    bool m_withNext = false;      // statements given wait for the next one (SendWithNext)
    std::vector<Ready> m_ahead;   // those waiting, in their order
};

PgRows::~PgRows()
{
    dropChunk();
    if (m_streaming)
        finish();
}

bool PgRows::Start(ZQDbError& error)
{
    PGresult* r = PQgetResult(m_conn);
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        // Read to the end first: a session the server ended shows itself lost only then.
        m_streaming = true;
        finish();
        m_owner->setError(r, error);
        PQclear(r);
        return false;
    }
    const int cols = PQnfields(r);
    m_types.reserve(size_t(cols));
    for (int c = 0; c < cols; ++c)
        m_types.push_back(PQftype(r, c));
    if (m_kept && m_kept->names.size() == size_t(cols)) {
        m_names = m_kept->names;
    } else {
        m_names.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c)
            m_names.push_back(QString::fromUtf8(PQfname(r, c)));
        if (m_kept) {
            m_kept->Clear(0);
            m_kept->names = m_names;
        }
    }
    m_streaming = true;
    m_owner->Streaming(this);
    m_chunk = r;
    m_chunkStart = 0;
    m_chunkRows = PQntuples(r);
    m_last = st != PGRES_SINGLE_TUPLE;
    if (m_chunkRows == 0) {
        dropChunk();
        finish();
    }
    return true;
}

void PgRows::dropChunk()
{
    if (m_chunk)
        PQclear(m_chunk);
    m_chunk = nullptr;
}

void PgRows::finish()
{
    if (!m_streaming)
        return;
    while (PGresult* r = PQgetResult(m_conn)) {
        if (m_error.isEmpty() && PQresultStatus(r) == PGRES_FATAL_ERROR)
            m_error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    m_streaming = false;
    m_owner->Done(this);
}

bool PgRows::nextChunk()
{
    const long next = m_chunkStart + m_chunkRows;
    dropChunk();
    m_chunkStart = next;
    m_chunkRows = 0;
    if (m_last) {
        finish();
        return false;
    }
    PGresult* r = PQgetResult(m_conn);
    const ExecStatusType st = PQresultStatus(r);
    if (st == PGRES_SINGLE_TUPLE || st == PGRES_TUPLES_OK) {
        m_last = st == PGRES_TUPLES_OK;
        if (PQntuples(r) > 0) {
            m_chunk = r;
            m_chunkRows = PQntuples(r);
            return true;
        }
        PQclear(r);
    } else if (r) {
        m_error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        if (m_error.isEmpty())
            m_error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQclear(r);
    }
    finish();
    return false;
}

bool PgRows::Seek(long row)
{
    if (row < m_base)
        return false;
    if (m_streaming) {
        // Forward only: the rows in between are passed by.
        while (row >= m_chunkStart + m_chunkRows) {
            if (!nextChunk()) {
                m_base = m_chunkStart;
                return false;
            }
        }
        m_base = row;
        return true;
    }
    return row < m_base + heldRows();
}

void PgRows::keep(long from)
{
    const int cols = int(m_types.size());
    for (long r = std::max(from, m_chunkStart); r < m_chunkStart + m_chunkRows; ++r) {
        const int i = int(r - m_chunkStart);
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(m_chunk, i, c)) {
                m_held.push_back({0, -1});
                continue;
            }
            const int n = PQgetlength(m_chunk, i, c);
            m_held.push_back({m_text.size(), n});
            // Each value is kept with its NUL, as the conversions read up to it.
            m_text.append(PQgetvalue(m_chunk, i, c), size_t(n));
            m_text.push_back('\0');
        }
    }
}

void PgRows::Materialise()
{
    if (!m_streaming)
        return;
    m_held.clear();
    m_text.clear();
    const long from = m_base;
    do
        keep(from);
    while (nextChunk());
    m_base = from;
}

} // namespace

std::unique_ptr<ZQBackend> ZQMakePgBackend()
{
    return std::make_unique<PgBackend>();
}
