// The PostgreSQL engine over libpq. Parameters travel as text beside the
// statement (never inside it); a statement text seen twice is prepared once
// on the server and reused.

#include "ZQBackend.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"

#include <QHash>
#include <QSet>
#include <libpq-fe.h>
#include <vector>

QString ZQNumberPlaceholders(const QString& sql, int* count);

namespace {

// Type numbers of the server's catalogue.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700, kBytea = 17;

class PgResult final : public ZQResult {
public:
    explicit PgResult(PGresult* r) : m_r(r) {}
    ~PgResult() override { PQclear(m_r); }
    int Columns() const override { return PQnfields(m_r); }
    long Rows() override { return PQntuples(m_r); }
    bool Seek(long row) override { return row >= 0 && row < PQntuples(m_r); }
    QString Name(int c) const override { return QString::fromUtf8(PQfname(m_r, c)); }
    int Type(int c) const override
    {
        switch (PQftype(m_r, c)) {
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
    bool IsNull(long r, int c) const override { return PQgetisnull(m_r, int(r), c); }
    QString Text(long r, int c) const override
    {
        if (PQgetisnull(m_r, int(r), c))
            return QString();
        const Oid t = PQftype(m_r, c);
        if (t == kFloat4 || t == kFloat8 || t == kNumeric)
            return ZQFormatDouble(Double(r, c));
        if (t == kBool)
            return *PQgetvalue(m_r, int(r), c) == 't' ? QStringLiteral("1") : QStringLiteral("0");
        return QString::fromUtf8(PQgetvalue(m_r, int(r), c), PQgetlength(m_r, int(r), c));
    }
    double Double(long r, int c) const override
    {
        if (PQgetisnull(m_r, int(r), c))
            return 0.0;
        const char* v = PQgetvalue(m_r, int(r), c);
        if (PQftype(m_r, c) == kBool)
            return *v == 't' ? 1.0 : 0.0;
        char* end = nullptr;
        const double d = strtod(v, &end);
        if (end != v)
            return d;
        bool ok = false;
        const double t = QString::fromUtf8(v).trimmed().remove(QLatin1Char(',')).toDouble(&ok);
        return ok ? t : 0.0;
    }
    qint64 Int64(long r, int c) const override
    {
        if (PQgetisnull(m_r, int(r), c))
            return 0;
        const char* v = PQgetvalue(m_r, int(r), c);
        if (PQftype(m_r, c) == kBool)
            return *v == 't' ? 1 : 0;
        char* end = nullptr;
        const long long i = strtoll(v, &end, 10);
        if (end != v && (*end == 0 || *end == '.'))
            return *end == '.' ? qint64(strtod(v, nullptr)) : i;
        return qint64(Double(r, c));
    }
    QVariant Value(long r, int c) const override
    {
        if (PQgetisnull(m_r, int(r), c))
            return QVariant();
        switch (Type(c)) {
        case ZQTYPE_I4:
        case ZQTYPE_I8: return QVariant(Int64(r, c));
        case ZQTYPE_R8: return QVariant(Double(r, c));
        case ZQTYPE_BOOL: return QVariant(Int64(r, c) != 0);
        default: return QVariant(Text(r, c));
        }
    }

private:
    PGresult* m_r;
};

QByteArray paramText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? "1" : "0";
    case QMetaType::Double:
    case QMetaType::Float: return QByteArray::number(v.toDouble(), 'g', 17);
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
        m_prepared.clear();
        m_seen.clear();
        if (m_conn) {
            PQfinish(m_conn);
            m_conn = nullptr;
        }
    }

    bool IsOpen() const override { return m_conn != nullptr; }
    QString User() const override { return m_user; }

    std::unique_ptr<ZQResult> Query(const QString& sql, const QVariantList& params, ZQDbError& error) override
    {
        PGresult* r = run(sql, params, error);
        if (!r)
            return nullptr;
        return std::make_unique<PgResult>(r);
    }

    long Exec(const QString& sql, const QVariantList& params, ZQDbError& error) override
    {
        PGresult* r = run(sql, params, error);
        if (!r)
            return -1;
        const char* n = PQcmdTuples(r);
        const long rows = (n && *n) ? atol(n) : 0;
        PQclear(r);
        return rows;
    }

private:
    PGresult* run(const QString& sql, const QVariantList& params, ZQDbError& error)
    {
        if (!m_conn) {
            error.text = QStringLiteral("Not connected.");
            error.lost = true;
            return nullptr;
        }
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        texts.reserve(size_t(params.size()));
        values.reserve(size_t(params.size()));
        for (const QVariant& v : params) {
            if (!v.isValid() || v.isNull()) {
                texts.emplace_back();
                values.push_back(nullptr);
            } else {
                texts.push_back(paramText(v));
                values.push_back(texts.back().constData());
            }
        }
        PGresult* r = nullptr;
        // A statement prepared before runs by its name: one look-up, no parsing.
        auto it = m_prepared.constFind(sql);
        if (it != m_prepared.constEnd()) {
            r = PQexecPrepared(m_conn, it.value().constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
        } else {
            int count = 0;
            const QString numbered = params.isEmpty() ? sql : ZQNumberPlaceholders(sql, &count);
            if (count != params.size()) {
                error.text = QStringLiteral("The statement takes %1 values, %2 were given.").arg(count).arg(params.size());
                return nullptr;
            }
            if (m_seen.contains(sql) && m_prepared.size() < kMaxPrepared && !isTransactionControl(sql)) {
                const QByteArray name = "zq" + QByteArray::number(++m_nextName);
                PGresult* pr = PQprepare(m_conn, name.constData(), numbered.toUtf8().constData(), 0, nullptr);
                const bool ok = PQresultStatus(pr) == PGRES_COMMAND_OK;
                if (!ok) {
                    setError(pr, error);
                    PQclear(pr);
                    return nullptr;
                }
                PQclear(pr);
                m_prepared.insert(sql, name);
                m_seen.remove(sql);
                r = PQexecPrepared(m_conn, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
            } else {
                if (m_seen.size() > 4 * kMaxPrepared)
                    m_seen.clear();
                m_seen.insert(sql);
                r = PQexecParams(m_conn, numbered.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0);
            }
        }
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            setError(r, error);
            PQclear(r);
            return nullptr;
        }
        return r;
    }

    static bool isTransactionControl(const QString& sql)
    {
        const QString s = sql.trimmed().left(10).toUpper();
        return s.startsWith(QLatin1String("BEGIN")) || s.startsWith(QLatin1String("COMMIT"))
            || s.startsWith(QLatin1String("ROLLBACK")) || s.startsWith(QLatin1String("SAVEPOINT"))
            || s.startsWith(QLatin1String("RELEASE"));
    }

    void setError(PGresult* r, ZQDbError& error)
    {
        const char* msg = r ? PQresultErrorMessage(r) : nullptr;
        error.text = QString::fromUtf8(msg && *msg ? msg : PQerrorMessage(m_conn)).trimmed();
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        error.retryable = state && (qstrcmp(state, "40001") == 0 || qstrcmp(state, "40P01") == 0);
        error.duplicate = state && qstrcmp(state, "23505") == 0;
        // The session is gone (ended by the server, or the network): the
        // connection is not reset here, so that nothing of the unit it was in
        // runs on in a fresh session outside that unit.
        error.lost = PQstatus(m_conn) == CONNECTION_BAD;
    }

    static constexpr int kMaxPrepared = 512;
    PGconn* m_conn = nullptr;
    QString m_user;
    QHash<QString, QByteArray> m_prepared;
    QSet<QString> m_seen;
    int m_nextName = 0;
};

} // namespace

std::unique_ptr<ZQBackend> ZQMakePgBackend()
{
    return std::make_unique<PgBackend>();
}
