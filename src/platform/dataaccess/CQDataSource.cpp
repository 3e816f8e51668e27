#include "ZQBackend.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQHeldRows.h"
#include "ZQMoney.h"
#include "ZQNumberBounds.h"
#include "ZQSql.h"
#include "ZQSourceState.h"
#include "ZQUnitLocks.h"
#include "ZQSettingsWithRow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>

// ---------------------------------------------------------------- errors

namespace {
ZQDbErrorHandler& errorHandler()
{
    static ZQDbErrorHandler h;
    return h;
}
// Per thread: a connection working on another thread neither silences nor
// wakes the error reports of this one.
thread_local int g_traceOffDepth = 0;
int g_readDecimals = -1;
CQDataSource* g_company = nullptr;
} // namespace

void ZQSetDbErrorHandler(ZQDbErrorHandler handler) { errorHandler() = std::move(handler); }

namespace {
thread_local ZQDbFault g_reportedFault = ZQDbFault::None;
}

void ZQReportDbError(const QString& message, ZQDbFault fault)
{
    if (g_traceOffDepth > 0 || !errorHandler())
        return;
    const ZQDbFault outer = std::exchange(g_reportedFault, fault);
    errorHandler()(message);
    g_reportedFault = outer;
}

ZQDbFault ZQReportedDbFault() { return g_reportedFault; }

void ZQTraceErr(bool on)
{
    if (on) {
        if (g_traceOffDepth > 0)
            --g_traceOffDepth;
    } else {
        ++g_traceOffDepth;
    }
}

bool ZQTraceErrIsOn() { return g_traceOffDepth == 0; }

void VxOleDb_SetDecimal(int decimals) { g_readDecimals = decimals; }
int VxOleDb_GetDecimal() { return g_readDecimals; }

QString ZQFormatDouble(double v)
{
    if (!std::isfinite(v))
        return QString::number(v);
    if (g_readDecimals >= 0)
        return QString::number(v, 'f', g_readDecimals);
    // Fifteen significant digits hide the binary noise of sums (0.1 + 0.2).
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        s = QString::number(v, 'f', 6);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

void ZQSetCompanyDataSource(CQDataSource* ds) { g_company = ds; }
CQDataSource* ZQCompanyDataSource() { return g_company; }

// ---------------------------------------------------------------- data source

// ---------------------------------------------------------------- held rows

namespace {
using HeldRows = ZQHeldRowsOf;
using Traffic = ZQTraffic;
QMutex g_trafficLock;
Traffic& traffic(const CQDataSource* ds) { return ds->State().traffic; }
// A statement sent to the engine: counted, and while the data source logs,
// its text and the time until the engine answered are kept.
class Sent {
public:
    // rows: held rows of a one-row insert sent together, that many;
    // waited: whether the engine is waited on for it (not when it goes with
    // the next statement).
    Sent(const CQDataSource* ds, const QString& sql, int rows = 0, bool waited = true)
        : m_ds(ds), m_waited(waited)
    {
        QMutexLocker lock(&g_trafficLock);
        Traffic& t = traffic(ds);
        ++t.statements;
        if (waited)
            ++t.roundTrips;
        if (t.logging) {
            m_sql = rows > 0 ? sql + QStringLiteral(" -- %1 rows").arg(rows) : sql;
            m_timer.start();
        }
    }
    ~Sent()
    {
        if (!m_timer.isValid())
            return;
        QMutexLocker lock(&g_trafficLock);
        Traffic& t = traffic(m_ds);
        if (t.logging)
            t.log.append(ZQLoggedStatement{m_sql, m_timer.nsecsElapsed() / 1e6, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(), m_waited});
    }
    Sent(const Sent&) = delete;
    Sent& operator=(const Sent&) = delete;

private:
    const CQDataSource* m_ds;
    bool m_waited;
    QString m_sql;
    QElapsedTimer m_timer;
};
// Every statement's rows held, in their order.
QList<HeldRows> takeHeld(const CQDataSource* ds)
{
    QMutexLocker lock(&g_trafficLock);
    Traffic& t = traffic(ds);
    QList<HeldRows> out = std::exchange(t.heldBefore, {});
    if (!t.held.rows.isEmpty())
        out.append(std::exchange(t.held, HeldRows()));
    return out;
}
// Tables whose rows a server takes in one statement at most.
constexpr qsizetype kMaxHeldTables = 8;
// Values a statement of held rows carries at most: well inside what either
// engine binds in one statement.
constexpr qsizetype kMaxHeldValues = 8000;

// A statement that writes one row of bound values and constants,
// "INSERT INTO t (a, b, c) VALUES (?, ?, 0)": its head up to VALUES, its row
// and how many values it binds; nothing for any other statement (a row of
// constants only binds none and is not held). Remembered by text.
struct OneRowInsert {
    QString head, row;
    QString table; // lower case
    int values = 0;
};
const OneRowInsert& oneRowInsert(const QString& sql)
{
    static const OneRowInsert none;
    const QStringView v = QStringView(sql).trimmed();
    if (v.size() < 12 || (v.at(0) != u'I' && v.at(0) != u'i'))
        return none;
    // A writer that sends one kept text row after row is known by the text itself.
    thread_local QString lastSql;
    thread_local OneRowInsert lastFound;
    if (sql.constData() == lastSql.constData() && sql.size() == lastSql.size() && !lastSql.isNull())
        return lastFound;
    thread_local QHash<QString, OneRowInsert> known;
    if (auto it = known.constFind(sql); it != known.constEnd()) {
        lastSql = sql;
        lastFound = *it;
        return lastFound;
    }
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(INSERT\\s+INTO\\s+\\w+\\s*\\([\\w\\s,]*\\)\\s*VALUES\\s*)"
                       "(\\(\\s*(?:\\?|-?\\d+(?:\\.\\d+)?|'(?:[^']|'')*'|NULL)(?:\\s*,\\s*(?:\\?|-?\\d+(?:\\.\\d+)?|'(?:[^']|'')*'|NULL))*\\s*\\))\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    OneRowInsert found;
    const QRegularExpressionMatch m = shape.match(sql);
    if (m.hasMatch()) {
        found.head = m.captured(1);
        found.row = m.captured(2);
        found.table = found.head.simplified().section(QLatin1Char(' '), 2, 2).section(QLatin1Char('('), 0, 0).toLower();
        // The placeholders outside the row's quoted texts.
        bool quoted = false;
        for (const QChar c : found.row) {
            if (c == u'\'')
                quoted = !quoted;
            else if (c == u'?' && !quoted)
                ++found.values;
        }
    }
    if (known.size() > 512)
        known.clear();
    known.insert(sql, found);
    lastSql = sql;
    lastFound = found;
    return lastFound;
}

} // namespace

void ZQLogStatements(const CQDataSource& ds, bool on)
{
    QMutexLocker lock(&g_trafficLock);
    Traffic& t = traffic(&ds);
    t.logging = on;
    t.log.clear();
}

QList<ZQLoggedStatement> ZQLoggedStatements(const CQDataSource& ds)
{
    QMutexLocker lock(&g_trafficLock);
    return traffic(&ds).log;
}

namespace {
QString lockedRow(const QString& table, const QString& keyColumn, const QString& key)
{
    return table.toLower() + u'|' + keyColumn.toLower() + u'|' + key.trimmed();
}
} // namespace

void ZQNoteUnitLocks(CQDataSource& ds, const QString& table, const QString& keyColumn, const QStringList& keys)
{
    // A savepoint's locks go with it when it is rolled back: only the unit's own level counts.
    if (ds.TransactionDepth() != 1)
        return;
    QMutexLocker lock(&g_trafficLock);
    ZQUnitLockRows& held = ds.State().locks;
    if (held.unit != ds.UnitNumber()) {
        held.unit = ds.UnitNumber();
        held.rows.clear();
    }
    for (const QString& k : keys)
        held.rows.insert(lockedRow(table, keyColumn, k));
}

bool ZQUnitHoldsLocks(const CQDataSource& ds, const QString& table, const QString& keyColumn, const QStringList& keys)
{
    if (!ds.InUnitOfWork() || ds.UnitFailed() || ds.SessionLost() || keys.isEmpty())
        return false;
    QMutexLocker lock(&g_trafficLock);
    const ZQUnitLockRows& held = ds.State().locks;
    if (held.unit != ds.UnitNumber())
        return false;
    for (const QString& k : keys)
        if (!held.rows.contains(lockedRow(table, keyColumn, k)))
            return false;
    return true;
}

namespace {
// Numbers the connections of the process (ZQConnectionNumber).
std::atomic<quint64> g_connections{0};
void holdConnection(const CQDataSource* ds, bool held)
{
    QMutexLocker lock(&g_trafficLock);
    traffic(ds).connection = held ? ++g_connections : 0;
}
} // namespace

quint64 ZQConnectionNumber(const CQDataSource& ds)
{
    QMutexLocker lock(&g_trafficLock);
    return traffic(&ds).connection;
}

quint64 ZQTableWrites(const CQDataSource& ds, const QString& table)
{
    QMutexLocker lock(&g_trafficLock);
    const Traffic& t = traffic(&ds);
    return t.schemaWrites + t.tableWrites.value(table.toLower());
}

long ZQStatementCount(const CQDataSource& ds)
{
    QMutexLocker lock(&g_trafficLock);
    return traffic(&ds).statements;
}

long ZQRoundTripCount(const CQDataSource& ds)
{
    QMutexLocker lock(&g_trafficLock);
    return traffic(&ds).roundTrips;
}

namespace {
// The rows held, given to the engine: those of one statement, or of several.
long sendRows(ZQBackend& backend, const QList<HeldRows>& groups, ZQDbError& err)
{
    const HeldRows& held = groups.first();
    if (groups.size() == 1)
        return backend.ExecRows(held.head, held.row, held.rows, err);
    std::vector<ZQBackend::Rows> statements;
    for (const HeldRows& g : groups)
        statements.push_back({g.head, g.row, g.rows});
    return backend.ExecRowsOfTables(statements, err);
}
} // namespace

void CQDataSource::waitsForNext(const QString& sql) { m_aheadTexts << sql; }

bool CQDataSource::SendHeld()
{
    const QList<HeldRows> groups = takeHeld(this);
    if (groups.isEmpty() || m_unitFailed)
        return true; // a failed unit rolls back: its rows need not go
    QStringList texts;
    int rows = 0;
    for (const HeldRows& held : groups) {
        texts << held.head + held.row;
        if (!ReadyFor(texts.last(), {}, false)) // their values were looked at as they came
            return false;
        rows += int(held.rows.size());
    }
    const QString sql = texts.join(QStringLiteral("; "));
    ZQDbError err;
    // On a server the rows go with the statement that comes for them (their
    // failure fails it, as when they went just before it).
    const bool ahead = m_depth > 0 && m_backend->HoldsWithNext();
    auto send = [&] {
        Sent sent(this, sql, rows, !ahead);
        m_backend->SendWithNext(ahead);
        const long n = sendRows(*m_backend, groups, err);
        m_backend->SendWithNext(false);
        return n;
    };
    if (!ahead)
        return RoundTrip(sql, err, false, [&] { return send() >= 0; });
    if (send() < 0) {
        Fail(sql, err);
        return false;
    }
    waitsForNext(sql);
    return true;
}

bool CQDataSource::RoundTrip(const QString& sql, ZQDbError& err, bool again, const std::function<bool()>& send)
{
    bool ok = send();
    if (!ok && again && err.lost && m_depth == 0 && Reconnect()) {
        // A read outside a unit of work changed nothing: once more on the new session.
        err = ZQDbError();
        ok = send();
    }
    const QString failed = err.earlier ? m_aheadTexts.join(QStringLiteral("; ")) : sql;
    SentWithStatement();
    if (!ok)
        Fail(failed, err);
    return ok;
}

void CQDataSource::SentWithStatement()
{
    {
        QMutexLocker lock(&g_trafficLock);
        traffic(this).aheadTold = false;
    }
    m_beginAhead = false;
    m_aheadTexts.clear();
}

bool CQDataSource::SendAheadAlone()
{
    {
        QMutexLocker lock(&g_trafficLock);
        if (!traffic(this).aheadTold)
            return true; // held rows only: their failure goes with the statement, as it did
    }
    if (m_aheadTexts.isEmpty())
        return true;
    ZQDbError err;
    bool ok = false;
    {
        QMutexLocker lock(&g_trafficLock);
        ++traffic(this).roundTrips;
    }
    ok = m_backend->SendAhead(err);
    const QString failed = m_aheadTexts.join(QStringLiteral("; "));
    SentWithStatement();
    if (!ok) {
        // Their failure is theirs, told as when they were given.
        const int off = std::exchange(g_traceOffDepth, 0);
        Fail(failed, err);
        g_traceOffDepth = off;
    }
    return ok;
}


CQDataSource::CQDataSource() : m_state(std::make_unique<ZQSourceState>()) {}

CQDataSource::~CQDataSource() { Disconnect(); }

int CQDataSource::Connect(const QString& connectionString, void*)
{
    QString err;
    const ZQConnParams p = ZQConnParams::Parse(connectionString, &err);
    if (!err.isEmpty()) {
        Disconnect();
        m_lastError = err;
        ZQReportDbError(err);
        return 0;
    }
    return Connect(p);
}

int CQDataSource::Connect(const ZQConnParams& params)
{
    Disconnect();
    m_params = params;
    switch (params.provider) {
    case ZQProvider::SQLite: m_backend = ZQMakeSqliteBackend(); break;
    case ZQProvider::PostgreSQL: m_backend = ZQMakePgBackend(); break;
    default:
        m_lastError = QStringLiteral("The connection string names no provider.");
        ZQReportDbError(m_lastError);
        return 0;
    }
    QString err;
    if (!m_backend->Open(params, err)) {
        m_backend.reset();
        m_lastError = err; // the engines' messages never hold the password
        ZQReportDbError(err);
        return 0;
    }
    m_dialect = std::make_unique<ZQDialect>(params.provider);
    m_lastError.clear();
    m_refuseWrites.clear();
    holdConnection(this, true);
    return 1;
}

bool CQDataSource::IsConnect() const { return m_backend && (m_backend->IsOpen() || m_lost); }

void CQDataSource::Disconnect()
{
    takeHeld(this); // their unit is rolled back
    if (m_backend) {
        if (m_depth > 0 && !m_lost) {
            ZQDbError e;
            m_backend->Exec(QStringLiteral("ROLLBACK"), {}, e);
        }
        m_backend->Close();
        m_backend.reset();
    }
    m_depth = 0;
    m_unitFailed = false;
    m_lost = false;
    m_afterCommit.clear();
    m_beforeCommit.clear();
    ZQForgetSchemaAnswers(this);
    holdConnection(this, false);
}

void CQDataSource::AfterCommit(std::function<void()> action)
{
    if (!action)
        return;
    if (m_depth <= 0) {
        action();
        return;
    }
    m_afterCommit.append(std::move(action));
}

bool CQDataSource::BeforeCommit(std::function<bool()> action)
{
    if (!action)
        return true;
    if (m_depth <= 0)
        return action();
    m_beforeCommit.append(std::move(action));
    return true;
}

void CQDataSource::Fail(const QString& sql, const ZQDbError& error)
{
    // The server refuses every statement of a transaction after one failed.
    // Once the inner level that failed has ended (no savepoint took it back,
    // which would have let them run), that refusal is no news: the unit has
    // failed, its failure was told and stays the one its callers read.
    if (error.afterFailure && m_failureLeft)
        return;
    if (m_depth > 0 && m_failedLevel == 0)
        m_failedLevel = m_depth;
    m_lastError = error.text;
    m_lastFault = error.lost ? ZQDbFault::Lost : error.fault;
    m_lastRetryable = error.retryable;
    m_lastDuplicate = error.duplicate;
    if (error.retryable)
        m_unitRetryable = true;
    if (error.duplicate)
        m_unitDuplicate = true;
    if (error.lost && !m_lost) {
        m_lost = true;
        // The server rolled back what the unit had done; the unit may run
        // again once the next one has reconnected.
        if (m_depth > 0)
            m_unitRetryable = true;
    }
    MarkUnitFailed();
    const QString report = error.text + QStringLiteral("\n\n") + sql.left(2000);
    if (m_holdRetryable && (m_lastFault == ZQDbFault::Lost || ZQDbFaultRetryable(m_lastFault))) {
        // The unit runs again: told only when it is not run again after all.
        if (ZQTraceErrIsOn())
            m_heldReport = report;
        return;
    }
    ZQReportDbError(report, m_lastFault);
}

void CQDataSource::HoldRetryableReports(bool hold)
{
    m_holdRetryable = hold;
    m_heldReport.clear();
}

void CQDataSource::ReportHeldFailure()
{
    if (!m_heldReport.isEmpty())
        ZQReportDbError(std::exchange(m_heldReport, QString()), m_lastFault);
}

namespace {
// What keeps a statement's values from the engine: a text holding a NUL
// character (one engine would cut the text there and the other keep it, so
// neither gets it), or a number no amount can be (infinite, not a number) or
// beyond what a double keeps exactly at a satang (stored, it would drift from
// every sum made of it). One look at each value, as it is held.
struct ValueFault {
    bool nul = false;
    int unkept = -1; // the parameter of the number
};
// Most values are short codes and names: a plain look at each character
// costs less than a general search.
bool holdsNul(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() == 0)
            return true;
    return false;
}
ValueFault valueFault(const QString& sql, const QVariantList& params)
{
    ValueFault f;
    // The statement's text: a writer sends one kept text row after row (a
    // line of some sixty columns, a text of a thousand characters, a hundred
    // times a save), and the text looked at last, held here (a text that
    // owns its characters: held, they stay as they are), is the same while
    // it is the same string.
    thread_local QString lastClean;
    if (sql.constData() != lastClean.constData() || sql.size() != lastClean.size() || !lastClean.data_ptr().d_ptr()) {
        if (QStringView(sql).contains(QChar(0))) {
            f.nul = true;
            return f;
        }
        lastClean = sql;
    }
    auto kept = [](double d) { return std::isfinite(d) && std::fabs(d) <= kZQLargestStoredNumber; };
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        switch (v.typeId()) {
        case QMetaType::QString:
            if (holdsNul(*static_cast<const QString*>(v.constData()))) {
                f.nul = true;
                return f;
            }
            break;
        case QMetaType::Double:
            if (!kept(*static_cast<const double*>(v.constData())) && f.unkept < 0)
                f.unkept = i;
            break;
        case QMetaType::Float:
            if (!kept(double(*static_cast<const float*>(v.constData()))) && f.unkept < 0)
                f.unkept = i;
            break;
        default: break;
        }
    }
    return f;
}

// The column a statement's n-th parameter goes to: "INSERT INTO t (a, b) VALUES
// (?, ?)" and "UPDATE t SET a = ?, b = ?"; empty when it cannot be told.
QString parameterColumn(const QString& sql, int n)
{
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+\\w+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\(([^)]*)\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (m.hasMatch()) {
        const QStringList cols = m.captured(1).split(QLatin1Char(','));
        const QStringList values = m.captured(2).split(QLatin1Char(','));
        int seen = 0;
        for (int i = 0; i < values.size() && i < cols.size(); ++i)
            if (values.at(i).trimmed() == QLatin1String("?") && seen++ == n)
                return cols.at(i).trimmed();
        return QString();
    }
    // Each "column = ?" (or a comparison) in order, as far as the n-th parameter.
    static const QRegularExpression assign(QStringLiteral("(\\w+)\\s*(?:=|<>|<=|>=|<|>)\\s*\\?|\\?"));
    int seen = 0;
    for (auto it = assign.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch a = it.next();
        if (seen++ == n)
            return a.captured(1);
    }
    return QString();
}

// Why the number of parameter i is refused, naming its column where the
// statement tells it.
QString unkeptNumber(const QString& sql, const QVariantList& params, int i)
{
    const double d = params.at(i).toDouble();
    const QString column = parameterColumn(sql, i);
    return QStringLiteral("The number %1%2 is beyond the largest number that is kept exactly (%3); nothing was saved.")
        .arg(QString::number(d, 'g', 17), column.isEmpty() ? QString() : QStringLiteral(" for %1").arg(column),
             MoneyType(kZQLargestStoredNumber, 2));
}

QStringView writtenTable(const QString& sql);
bool changesSchema(const QString& sql);
// A statement that changes what the database holds.
bool writesSomething(const QString& sql) { return !writtenTable(sql).isEmpty() || changesSchema(sql); }

const QString& lostText()
{
    static const QString t = QStringLiteral("The connection to the database server was lost; this work was not saved.");
    return t;
}
} // namespace

bool CQDataSource::ReadyFor(const QString& sql, const QVariantList& params, bool checkValues)
{
    ZQDbError e;
    if (!IsConnect()) {
        e.text = QStringLiteral("Not connected.");
        e.fault = ZQDbFault::Lost;
    } else if (checkValues) { // else looked at already
        const ValueFault f = valueFault(sql, params);
        e.fault = ZQDbFault::Refused;
        if (f.nul)
            e.text = QStringLiteral("A value holds a NUL character (code 0), which cannot be stored; remove it and try again.");
        else if (f.unkept >= 0)
            e.text = unkeptNumber(sql, params, f.unkept);
    }
    if (e.text.isEmpty() && !m_refuseWrites.isEmpty() && writesSomething(sql)) {
        e.text = m_refuseWrites;
        e.fault = ZQDbFault::Damaged;
    }
    if (e.text.isEmpty() && m_lost) {
        // Inside the unit that lost its session nothing more may run; outside
        // one the connection is made again first.
        if (m_depth > 0 || !Reconnect()) {
            e.text = lostText();
            e.lost = true;
        }
    }
    if (e.text.isEmpty())
        return true;
    Fail(sql, e);
    return false;
}

bool CQDataSource::ConnectAgain(const std::function<void(int, int)>& notice)
{
    if (!m_backend || m_depth > 0)
        return false;
    if (!m_lost)
        return true;
    // Waits that grow, a few seconds in all: a server that restarts is back
    // within them; one that stays away is told to the user soon.
    static const int kWaitMs[] = {0, 250, 500, 1000, 2000};
    constexpr int tries = int(std::size(kWaitMs));
    for (int i = 0; i < tries; ++i) {
        if (notice)
            notice(i + 1, tries);
        if (kWaitMs[i] > 0)
            QThread::msleep(kWaitMs[i]);
        if (Reconnect())
            return true;
    }
    return false;
}

bool CQDataSource::Reconnect()
{
    if (!m_backend)
        return false;
    QString err;
    takeHeld(this); // the unit they belonged to is gone with the session
    SentWithStatement();
    m_backend->Close();
    if (!m_backend->Open(m_params, err)) {
        m_lastError = err;
        return false;
    }
    m_lost = false;
    ZQForgetSchemaAnswers(this);
    holdConnection(this, true);
    return true;
}

long CQDataSource::Execute(const QString& sql, void*) { return Execute(sql, QVariantList()); }

namespace {
// A statement that may change which tables and columns there are.
bool changesSchema(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    if (i == sql.size())
        return false;
    switch (sql.at(i).unicode() | 0x20) {
    case 'c': case 'a': case 'd': break;
    default: return false; // most statements: no word to compare
    }
    const QStringView head = QStringView(sql).mid(i, 6);
    return head.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
        || head.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive)
        || head.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive);
}

// A temporary table the connection makes for itself ("CREATE TEMPORARY
// TABLE t ...", a name no table of the company's schema has) and its drop
// ("DROP TABLE t" of such a name) change no table another statement of the
// connection was prepared on: what was learnt and prepared stays (the
// server itself plans again a statement that read an earlier table of that
// name). True for such a statement; the name of the table it drops in dropped.
bool ownTableStatement(CQDataSource* ds, const QString& sql, QString& dropped)
{
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+TEMP(?:ORARY)?\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\s"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral("^\\s*DROP\\s+TABLE\\s+(?:IF\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\s*;?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = create.match(sql); m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (ds->Dialect().TableExists(*ds, name))
            return false; // it would stand in for the company's table of that name
        QMutexLocker lock(&g_trafficLock);
        traffic(ds).ownTables.insert(name);
        return true;
    }
    if (const QRegularExpressionMatch m = drop.match(sql); m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        {
            QMutexLocker lock(&g_trafficLock);
            if (!traffic(ds).ownTables.remove(name))
                return false;
        }
        dropped = name;
        return true;
    }
    return false;
}

// What a connection learnt of its schema goes when a statement changes it,
// and again when a unit of work that changed it rolls back; a unit that
// changed nothing (most of them, the reading ones too) keeps what was learnt.
// True when it may have changed; a table of the connection's own it drops
// is named in dropped.
bool noteSchemaChange(CQDataSource* ds, const QString& sql, QString& dropped)
{
    if (!changesSchema(sql) || ownTableStatement(ds, sql, dropped))
        return false;
    {
        // A table made since of one of the names is the company's.
        QMutexLocker lock(&g_trafficLock);
        traffic(ds).ownTables.clear();
    }
    ZQForgetSchemaAnswers(ds);
    if (ds->InUnitOfWork()) {
        QMutexLocker lock(&g_trafficLock);
        traffic(ds).unitChangedSchema = true;
    }
    return true;
}

// When the outermost unit begins (rolledBack false) the mark starts afresh;
// when a unit or a level of it rolls back, what was learnt goes if it changed
// (true then).
bool unitSchemaDone(const CQDataSource* ds, bool rolledBack)
{
    bool changed = false;
    {
        QMutexLocker lock(&g_trafficLock);
        Traffic& t = traffic(ds);
        changed = t.unitChangedSchema;
        if (!rolledBack)
            t.unitChangedSchema = false;
    }
    if (!changed || !rolledBack)
        return false;
    ZQForgetSchemaAnswers(ds);
    return true;
}
} // namespace

namespace {
// The table a statement writes or alters ("UPDATE t", "INSERT INTO t",
// "DELETE FROM t", "REPLACE INTO t", "ALTER TABLE t"); empty for any other.
QStringView writtenTable(const QString& sql)
{
    QStringView v = QStringView(sql).trimmed();
    if (v.isEmpty())
        return {};
    switch (v.front().unicode() | 0x20) {
    case 'u': case 'i': case 'd': case 'r': case 'a': break;
    default: return {};
    }
    auto word = [&v]() {
        qsizetype i = 0;
        while (i < v.size() && v.at(i).isSpace())
            ++i;
        qsizetype j = i;
        while (j < v.size() && (v.at(j).isLetterOrNumber() || v.at(j) == u'_'))
            ++j;
        const QStringView w = v.mid(i, j - i);
        v = v.mid(j);
        return w;
    };
    const QStringView first = word();
    auto is = [](QStringView w, const char* k) { return w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    if (is(first, "UPDATE"))
        return word();
    if (is(first, "INSERT") || is(first, "REPLACE") || is(first, "DELETE") || is(first, "ALTER")) {
        word(); // INTO, FROM, TABLE
        return word();
    }
    return {};
}

// Each statement that writes a table is counted for it, one that changes the
// schema for every table (ZQTableWrites). One that writes the settings row, or
// changes the schema, ends what a connection keeps of the row: until the last ZQCompanySettingsRead of the
// connection ends, each setting is read when asked (so that none is answered
// from a row a rolled-back unit wrote).
// The table a statement writes, in small letters, and whether it changes
// the schema; a writer of many rows sends one kept text row after row,
// known by the text itself.
struct StatementWrite {
    QString table;
    bool schema = false;
};
const StatementWrite& statementWrite(const QString& sql)
{
    thread_local QString lastSql;
    thread_local StatementWrite last;
    if (sql.constData() == lastSql.constData() && sql.size() == lastSql.size() && !lastSql.isNull())
        return last;
    last.table = writtenTable(sql).toString().toLower();
    last.schema = changesSchema(sql);
    lastSql = sql;
    return last;
}

void noteSettingsWrite(const CQDataSource* ds, const QString& sql)
{
    const StatementWrite& written = statementWrite(sql);
    const bool schema = written.schema;
    if (written.table.isEmpty() && !schema)
        return;
    QMutexLocker lock(&g_trafficLock);
    Traffic& t = traffic(ds);
    if (schema)
        ++t.schemaWrites;
    else
        ++t.tableWrites[written.table];
    if (!schema && written.table != QLatin1String("zqconfigurations"))
        return;
    if (t.settingsReads > 0) {
        t.settingsWritten = true;
        t.settings.clear();
    }
}
} // namespace

ZQCompanySettingsRead::ZQCompanySettingsRead(CQDataSource& ds) : m_ds(ds)
{
    QMutexLocker lock(&g_trafficLock);
    ++traffic(&m_ds).settingsReads;
}

ZQCompanySettingsRead::~ZQCompanySettingsRead()
{
    QMutexLocker lock(&g_trafficLock);
    Traffic& t = traffic(&m_ds);
    if (--t.settingsReads == 0) {
        t.settingsKnown = t.settingsWritten = false;
        t.settings.clear();
    }
}

namespace {
// Of the settings wanted, those the settings row has a column for; the
// others are answered (none) in got. The table's columns asked once for all
// of them (the file database checks its schema counter at each question
// outside a unit of work) and looked through for the few wanted: a set of
// all of them, made at each read, cost a form some 0.2 M instructions a setting.
QStringList settingsPresent(CQDataSource& ds, const QStringList& wanted, QHash<QString, std::optional<int>>& got)
{
    const QStringList columnsOfTable = ds.Dialect().Columns(ds, QStringLiteral("ZQConfigurations"));
    auto hasColumn = [&columnsOfTable](const QString& c) {
        for (const QString& t : columnsOfTable)
            if (t.size() == c.size() && t.compare(c, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QStringList present;
    for (const QString& c : wanted)
        if (hasColumn(c))
            present << c;
        else
            got.insert(c, std::nullopt);
    return present;
}

// The settings read kept for the rest of the live settings read (unless the
// row was written meanwhile), the columns read remembered for the next one.
void keepSettings(CQDataSource& ds, const QHash<QString, std::optional<int>>& got, const QStringList& wanted)
{
    QMutexLocker lock(&g_trafficLock);
    Traffic& t = traffic(&ds);
    if (t.settingsReads > 0 && !t.settingsWritten) {
        t.settings.insert(got);
        t.settingsKnown = true;
        for (const QString& c : wanted)
            if (!t.settingsAsked.contains(c))
                t.settingsAsked << c;
    }
}
} // namespace

bool ZQOpenWithCompanySettings(CQDataSource& ds, CQRowset& rs, const QString& sql, const QVariantList& params)
{
    QStringList wanted;
    {
        QMutexLocker lock(&g_trafficLock);
        const Traffic& t = traffic(&ds);
        if (t.settingsReads > 0 && !t.settingsWritten && !t.settingsKnown)
            for (const QString& c : t.settingsAsked)
                if (!t.settings.contains(c))
                    wanted << c;
    }
    QHash<QString, std::optional<int>> got;
    const QStringList present = wanted.isEmpty() ? QStringList() : settingsPresent(ds, wanted, got);
    if (present.isEmpty()) {
        if (!wanted.isEmpty())
            keepSettings(ds, got, wanted);
        return rs.Open(sql, params);
    }
    // The settings row joined to the caller's row, its columns after the
    // caller's; a mark tells a row that is there from one that is not.
    if (!rs.Open(QStringLiteral("SELECT q.*, z.* FROM (%1) q LEFT JOIN (SELECT 1 AS zq_settings_row, %2 FROM ZQConfigurations LIMIT 1) z"
                                " ON 1 = 1")
                     .arg(sql, present.join(QStringLiteral(", "))),
                 params))
        return false;
    if (rs.IsEOF())
        return true; // no row of the caller's: the settings are read when asked
    const int first = rs.GetColumnCount() - int(present.size());
    const bool row = !rs.GetFieldValueEx(first - 1).isNull();
    for (int c = 0; c < present.size(); ++c)
        got.insert(present.at(c), row ? std::optional<int>(rs.GetFieldValueInt(first + c)) : std::nullopt);
    keepSettings(ds, got, wanted);
    return true;
}

int ZQCompanySetting(CQDataSource& ds, const QString& column, int fallback)
{
    return ZQCompanySettings(ds, {column}, fallback).front();
}

std::vector<int> ZQCompanySettings(CQDataSource& ds, const QStringList& columns, int fallback)
{
    QStringList keys;
    for (const QString& c : columns)
        keys << (ZQIsIdentifier(c) ? c.toLower() : QString());
    QHash<QString, std::optional<int>> got;
    bool kept = false;
    QStringList together; // the columns asked for in earlier reads, when none is read yet
    {
        QMutexLocker lock(&g_trafficLock);
        const Traffic& t = traffic(&ds);
        if (t.settingsReads > 0 && !t.settingsWritten) {
            kept = true;
            for (const QString& key : std::as_const(keys))
                if (const auto it = t.settings.constFind(key); !key.isEmpty() && it != t.settings.constEnd())
                    got.insert(key, *it);
            if (!t.settingsKnown)
                together = t.settingsAsked;
        }
    }
    QStringList wanted;
    for (const QString& key : std::as_const(keys))
        if (!key.isEmpty() && !got.contains(key) && !wanted.contains(key))
            wanted << key;
    if (!wanted.isEmpty()) {
        for (const QString& c : std::as_const(together))
            if (!got.contains(c) && !wanted.contains(c))
                wanted << c;
        // Every read guards its columns by the schema: on a server a statement
        // that fails inside a unit of work fails the unit. The columns not
        // known yet are read in one statement.
        TRACEERR_OFF;
        const QStringList present = settingsPresent(ds, wanted, got);
        CQRowset rs(ds);
        const bool row = !present.isEmpty()
            && rs.Open(QStringLiteral("SELECT %1 FROM ZQConfigurations LIMIT 1").arg(present.join(QStringLiteral(", ")))) && !rs.IsEOF();
        for (int c = 0; c < present.size(); ++c)
            got.insert(present.at(c), row ? std::optional<int>(rs.GetFieldValueInt(c + 1)) : std::nullopt);
        TRACEERR_ON;
        if (kept)
            keepSettings(ds, got, wanted);
    }
    std::vector<int> out;
    out.reserve(size_t(keys.size()));
    for (const QString& key : std::as_const(keys))
        out.push_back(key.isEmpty() ? fallback : got.value(key).value_or(fallback));
    return out;
}

long CQDataSource::Execute(const QString& sql, const QVariantList& params)
{
    noteSettingsWrite(this, sql);
    // Inside a unit of work a row of bound values is held, to go with the
    // rows of the same statement that follow it. Where a failure is not
    // reported the caller handles it itself: its statement runs at once.
    if (m_depth > 0 && !m_unitFailed && !params.isEmpty() && ZQTraceErrIsOn()) {
        const OneRowInsert& one = oneRowInsert(sql);
        if (one.values == params.size() && one.values <= kMaxHeldValues) {
            if (!ReadyFor(sql, params)) // a value no engine keeps is refused at its row
                return -1;
            bool sendFirst = false;
            {
                QMutexLocker lock(&g_trafficLock);
                Traffic& t = traffic(this);
                HeldRows& h = t.held;
                qsizetype values = h.values + params.size();
                bool tableHeld = h.table == one.table;
                for (const HeldRows& b : std::as_const(t.heldBefore)) {
                    values += b.values;
                    tableHeld = tableHeld || b.table == one.table;
                }
                const bool other = h.head != one.head || h.row != one.row;
                sendFirst = !h.rows.isEmpty() && (other || values > kMaxHeldValues);
                // On a server the rows of another table wait with these for
                // the same statement.
                if (sendFirst && other && m_dialect->IsPostgreSQL() && !tableHeld && values <= kMaxHeldValues
                    && t.heldBefore.size() + 1 < kMaxHeldTables) {
                    t.heldBefore.append(std::exchange(h, HeldRows()));
                    sendFirst = false;
                }
            }
            if (sendFirst && !SendHeld())
                return -1;
            QMutexLocker lock(&g_trafficLock);
            HeldRows& h = traffic(this).held;
            if (h.rows.isEmpty()) {
                h.head = one.head;
                h.row = one.row;
                h.table = one.table;
                h.rows.reserve(kMaxHeldValues / params.size());
            }
            h.rows.append(params);
            h.values += params.size();
            return 1;
        }
    }
    if (!SendHeld() || (!ZQTraceErrIsOn() && !SendAheadAlone()) || !ReadyFor(sql, params))
        return -1;
    if (QString dropped; noteSchemaChange(this, sql, dropped))
        m_backend->SchemaChanged();
    else if (!dropped.isEmpty())
        m_backend->OwnTableDropped(dropped);
    ZQDbError err;
    long n = -1;
    RoundTrip(sql, err, false, [&] {
        Sent sent(this, sql);
        return (n = m_backend->Exec(sql, params, err)) >= 0;
    });
    return n;
}

bool CQDataSource::ExecuteWithNext(const QString& sql, const QVariantList& params)
{
    // A row of bound values is held with the rows of its statement that follow it.
    if (!params.isEmpty() && oneRowInsert(sql).values == params.size())
        return Execute(sql, params) >= 0;
    if (m_depth == 0 || m_unitFailed || !m_backend || !m_backend->HoldsWithNext() || !ZQTraceErrIsOn() || changesSchema(sql))
        return Execute(sql, params) >= 0;
    noteSettingsWrite(this, sql);
    if (!SendHeld() || !ReadyFor(sql, params))
        return false;
    ZQDbError err;
    long n = 0;
    {
        Sent sent(this, sql, 0, false);
        m_backend->SendWithNext(true);
        n = m_backend->Exec(sql, params, err);
        m_backend->SendWithNext(false);
    }
    if (n < 0) {
        Fail(sql, err);
        return false;
    }
    waitsForNext(sql);
    QMutexLocker lock(&g_trafficLock);
    traffic(this).aheadTold = true;
    return true;
}

std::unique_ptr<ZQResult> CQDataSource::Query(const QString& sql, const QVariantList& params)
{
    noteSettingsWrite(this, sql);
    if (!SendHeld() || (!ZQTraceErrIsOn() && !SendAheadAlone()) || !ReadyFor(sql, params))
        return nullptr;
    if (QString dropped; noteSchemaChange(this, sql, dropped))
        m_backend->SchemaChanged();
    else if (!dropped.isEmpty())
        m_backend->OwnTableDropped(dropped);
    ZQDbError err;
    std::unique_ptr<ZQResult> res;
    RoundTrip(sql, err, true, [&] {
        Sent sent(this, sql);
        return (res = m_backend->Query(sql, params, err)) != nullptr;
    });
    return res;
}

QString CQDataSource::GetUID() const { return m_backend ? m_backend->User() : QString(); }

QString CQDataSource::GetProviderName() const
{
    switch (m_params.provider) {
    case ZQProvider::SQLite: return QString::fromLatin1(kZQProviderSQLite);
    case ZQProvider::PostgreSQL: return QString::fromLatin1(kZQProviderPostgreSQL);
    default: return QString();
    }
}

ZQProvider CQDataSource::Provider() const { return m_params.provider; }

int CQDataSource::IsJetProvider() const
{
    switch (m_params.provider) {
    case ZQProvider::SQLite: return 1;
    case ZQProvider::PostgreSQL: return 3;
    default: return 0;
    }
}

const ZQDialect& CQDataSource::Dialect() const
{
    static const ZQDialect none(ZQProvider::None);
    return m_dialect ? *m_dialect : none;
}

bool CQDataSource::BeginLevel(bool writing)
{
    if (!IsConnect())
        return false;
    QString sql;
    if (m_depth == 0) {
        static std::atomic<quint64> units{0};
        m_units = ++units;
        m_unitFailed = false;
        m_failedLevel = 0;
        m_failureLeft = false;
        unitSchemaDone(this, false);
        m_unitRetryable = false;
        m_unitDuplicate = false;
        m_afterCommit.clear();
        m_beforeCommit.clear();
        if (writing && !m_refuseWrites.isEmpty()) {
            ZQDbError e;
            e.text = m_refuseWrites;
            e.fault = ZQDbFault::Damaged;
            Fail(QStringLiteral("BEGIN"), e);
            return false;
        }
        // A unit after a lost session starts on a new one: the schema set
        // again, statements prepared afresh.
        if (m_lost && !Reconnect()) {
            ZQDbError e;
            e.text = lostText() + QStringLiteral("\n") + m_lastError;
            e.lost = true;
            Fail(QStringLiteral("BEGIN"), e);
            m_unitRetryable = true; // nothing of it ran: it may run once connected again
            return false;
        }
        // On SQLite a writing unit takes the write lock at once, so that two
        // programs never deadlock upgrading their read locks.
        sql = m_params.provider == ZQProvider::SQLite && writing ? QStringLiteral("BEGIN IMMEDIATE")
                                                                  : QStringLiteral("BEGIN");
    } else {
        // A level inside a unit of work is no savepoint of the engine's: its
        // abort fails the whole unit, which then rolls back, so nothing ever
        // goes back to where the level began (a savepoint's two statements a
        // level saved). Rows held so far belong to the level outside it.
        if (!SendHeld() || !ReadyFor(QStringLiteral("SAVEPOINT"), {}, false))
            return false;
        ++m_depth;
        return true;
    }
    ZQDbError err;
    // A session that died while idle shows itself here (the server said so
    // as it ended it): nothing was done yet, so the unit begins on a new one.
    if (m_depth == 0 && m_backend->SessionGone() && !Reconnect()) {
        ZQDbError e;
        e.text = lostText() + QStringLiteral("\n") + m_lastError;
        e.lost = true;
        Fail(sql, e);
        m_unitRetryable = true; // nothing of it ran: it may run once connected again
        return false;
    }
    // On a server the unit's BEGIN goes with its first statement.
    SentWithStatement();
    m_backend->SendWithNext(true);
    const bool ahead = m_backend->HoldsWithNext();
    const long begun = (Sent(this, sql, 0, !ahead), m_backend->Exec(sql, {}, err));
    m_backend->SendWithNext(false);
    m_beginAhead = ahead && begun >= 0;
    if (begun < 0) {
        // A session that died while idle shows itself here: nothing was done yet,
        // so the unit begins once more on a new session.
        if (!(err.lost && m_depth == 0 && Reconnect() && m_backend->Exec(sql, {}, err = ZQDbError()) >= 0)) {
            Fail(sql, err);
            if (m_depth == 0 && m_lost)
                m_unitRetryable = true; // nothing of it ran: it may run once connected again
            return false;
        }
    }
    ++m_depth;
    return true;
}

bool CQDataSource::CommitLevel()
{
    if (m_depth <= 0 || !IsConnect())
        return false;
    // The unit's last writes, while it is still open (an action may add
    // others: each runs once).
    if (m_depth == 1)
        while (!m_beforeCommit.isEmpty()) {
            const std::function<bool()> action = m_beforeCommit.takeFirst();
            if (!m_unitFailed && !action())
                MarkUnitFailed();
        }
    if (m_depth > 1) {
        // An inner level ends without a statement: its rows may wait for the
        // next statement of the unit, the unit's commit or rollback decides.
        --m_depth;
        return !m_unitFailed;
    }
    SendHeld(); // refused: the unit has failed and rolls back below
    ZQDbError err;
    // The actions belong to this unit only, whatever becomes of it.
    QList<std::function<void()>> actions;
    actions.swap(m_afterCommit);
    // A unit that sent nothing (its BEGIN still waits) has nothing to end.
    const bool nothingSent = m_beginAhead && m_aheadTexts.isEmpty();
    if (m_unitFailed) {
        m_backend->DropWithNext();
        const Sent sent(this, QStringLiteral("ROLLBACK"), 0, !nothingSent);
        if (!m_lost && !nothingSent)
            m_backend->Exec(QStringLiteral("ROLLBACK"), {}, err);
        SentWithStatement();
        m_depth = 0;
        if (unitSchemaDone(this, true))
            m_backend->SchemaChanged();
        return false;
    }
    if (nothingSent) {
        m_backend->DropWithNext();
        SentWithStatement();
        m_depth = 0;
        for (const auto& a : std::as_const(actions))
            a();
        return true;
    }
    const long rc = (Sent(this, QStringLiteral("COMMIT")), m_backend->Exec(QStringLiteral("COMMIT"), {}, err));
    // What went with the commit failed: told as its own failure, as the unit's.
    const bool earlier = rc < 0 && err.earlier;
    if (earlier)
        Fail(m_aheadTexts.join(QStringLiteral("; ")), err);
    SentWithStatement();
    m_depth = 0;
    if (rc < 0) {
        if (unitSchemaDone(this, true))
            m_backend->SchemaChanged();
        ZQDbError ignored;
        if (err.lost)
            m_lost = true; // whether the server committed is unknown: never run again by itself
        else
            m_backend->Exec(QStringLiteral("ROLLBACK"), {}, ignored);
        m_lastError = err.text;
        m_lastRetryable = err.retryable;
        m_lastFault = err.lost ? ZQDbFault::Lost : err.fault;
        if (!earlier)
            ZQReportDbError(err.text, m_lastFault);
        return false;
    }
    for (const auto& a : std::as_const(actions))
        a();
    return true;
}

void CQDataSource::AbortLevel()
{
    if (m_depth <= 0 || !IsConnect())
        return;
    takeHeld(this); // held since the level began: taken back with it
    if (m_depth > 1) {
        // What an inner level did stays in the unit until the unit rolls
        // back, which its failure now makes certain.
        if (m_failedLevel >= m_depth)
            m_failureLeft = true;
        --m_depth;
        m_unitFailed = true;
        return;
    }
    // What waits for the next statement is the unit's: dropped with it (a
    // unit that sent nothing has nothing to roll back).
    const bool nothingSent = m_beginAhead && m_aheadTexts.isEmpty();
    m_backend->DropWithNext();
    SentWithStatement();
    const Sent sent(this, QStringLiteral("ROLLBACK"), 0, !nothingSent);
    ZQDbError err;
    if (unitSchemaDone(this, true)) // what the unit created or dropped is undone
        m_backend->SchemaChanged();
    if (!m_lost && !nothingSent)
        m_backend->Exec(QStringLiteral("ROLLBACK"), {}, err);
    m_depth = 0;
    m_unitFailed = false;
    m_afterCommit.clear();
    m_beforeCommit.clear();
}

QStringList ZQCheckDatabaseFile(CQDataSource& ds, bool full)
{
    if (ds.Provider() != ZQProvider::SQLite || !ds.IsConnect())
        return {};
    QStringList found;
    TRACEERR_OFF;
    {
        CQRowset rs(ds);
        if (!rs.Open(full ? QStringLiteral("PRAGMA integrity_check") : QStringLiteral("PRAGMA quick_check"))) {
            found << ds.GetLastError();
        } else {
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow() != 0)
                if (const QString line = rs.GetFieldValue(1).trimmed(); line.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
                    found << line;
        }
    }
    TRACEERR_ON;
    return found;
}

// ---------------------------------------------------------------- transactions

CQTransaction::~CQTransaction()
{
    if (m_active)
        Abort();
}

int CQTransaction::StartTransaction(int)
{
    if (!m_ds || m_active)
        return 0;
    m_active = m_ds->BeginLevel(true);
    return m_active ? 1 : 0;
}

long CQTransaction::Execute(const QString& sql) { return m_ds ? m_ds->Execute(sql) : -1; }

long CQTransaction::Execute(const QString& sql, const QVariantList& params)
{
    return m_ds ? m_ds->Execute(sql, params) : -1;
}

int CQTransaction::Commit()
{
    if (!m_active)
        return 0;
    m_active = false;
    return m_ds->CommitLevel() ? 1 : 0;
}

void CQTransaction::Abort()
{
    if (!m_active)
        return;
    m_active = false;
    m_ds->AbortLevel();
}

CQUnitOfWork::CQUnitOfWork(CQDataSource& ds, bool writing) : m_ds(ds) { m_open = m_ds.BeginLevel(writing); }

CQUnitOfWork::~CQUnitOfWork()
{
    if (m_open)
        Rollback();
}

bool CQUnitOfWork::Failed() const { return !m_open || m_ds.UnitFailed(); }

bool CQUnitOfWork::Commit()
{
    if (!m_open)
        return false;
    m_open = false;
    return m_ds.CommitLevel();
}

void CQUnitOfWork::Rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_ds.AbortLevel();
}

// ---------------------------------------------------------------- tables

int CQTable::Open()
{
    CQDataSource* ds = m_rs.DataSource();
    if (!ds || !ds->IsConnect())
        return 0;
    QString sql;
    if (ds->Provider() == ZQProvider::SQLite)
        sql = QStringLiteral("SELECT '' AS TABLE_CATALOG, '' AS TABLE_SCHEMA, name AS TABLE_NAME, 'TABLE' AS TABLE_TYPE "
                             "FROM pragma_table_list WHERE schema = 'main' AND type = 'table' AND name NOT LIKE 'sqlite%' "
                             "ORDER BY name"); // not a text index's virtual table nor its shadow tables
    else
        sql = QStringLiteral("SELECT table_catalog AS TABLE_CATALOG, table_schema AS TABLE_SCHEMA, "
                             "table_name AS TABLE_NAME, 'TABLE' AS TABLE_TYPE FROM information_schema.tables "
                             "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name");
    return m_rs.Open(sql);
}
