#include "ZQStockService.h"

#include "ZQDataAccess.h"
#include "ZQStockEngine.h"
#include "ZQStockEngineParts.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_inProcess{false};

// The session lock's two keys on PostgreSQL: the service, and the schema of the company.
const int kLockClass = 0x5A510D01;

int schemaKey(const CQDataSource& ds)
{
    const QString schema = ds.Params().schema.isEmpty() ? QStringLiteral("public") : ds.Params().schema;
    uint h = 0;
    for (const QChar c : schema.toLower())
        h = h * 31u + c.unicode();
    return int(h & 0x7fffffff);
}

QString lockFile(const CQDataSource& ds) { return ds.Params().file + QStringLiteral(".zqprocessd.lock"); }

// The sessions holding the company's lock, read from the server's whole lock
// table: this session's, or those holding it as a service does (alone).
QString pgHolders(const CQDataSource& ds, bool mine)
{
    return QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = %1 AND objid = %2 "
                          "AND objsubid = 2 AND granted AND database = (SELECT oid FROM pg_database WHERE datname = current_database())%3")
        .arg(kLockClass)
        .arg(schemaKey(ds))
        .arg(mine ? QStringLiteral(" AND pid = pg_backend_pid()") : QStringLiteral(" AND mode = 'ExclusiveLock'"));
}

// The connections of this program on which a lock is held as a service: a
// session never waits for its own lock, so the probe below, asked there,
// finds the lock free.
std::mutex g_holdersMutex;
std::vector<const CQDataSource*> g_holders;

void noteHolder(const CQDataSource* ds, bool holds)
{
    const std::lock_guard<std::mutex> lock(g_holdersMutex);
    const auto it = std::find(g_holders.begin(), g_holders.end(), ds);
    if (holds && it == g_holders.end())
        g_holders.push_back(ds);
    else if (!holds && it != g_holders.end())
        g_holders.erase(it);
}

bool holdsHere(const CQDataSource* ds)
{
    const std::lock_guard<std::mutex> lock(g_holdersMutex);
    return std::find(g_holders.begin(), g_holders.end(), ds) != g_holders.end();
}

bool isTrue(const QString& v)
{
    const QString t = v.toLower();
    return t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("1");
}

int countOf(CQDataSource& ds, const QString& sql)
{
    CQRowset rs(ds);
    if (!rs.Open(sql, QVariantList{}) || rs.IsEOF())
        return -1;
    return rs.GetFieldValueInt(1);
}

} // namespace

ZQProcessLock::ZQProcessLock() = default;
ZQProcessLock::~ZQProcessLock() { Release(); }

bool ZQProcessLock::Acquire(CQDataSource& ds, QString* why)
{
    Release();
    m_anotherHolds = false;
    if (ds.Provider() == ZQProvider::SQLite) {
        const QByteArray path = QFile::encodeName(lockFile(ds));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (why)
                *why = QStringLiteral("cannot open the lock file %1").arg(lockFile(ds));
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            m_anotherHolds = true;
            if (why)
                *why = QStringLiteral("another processing service runs on this company");
            return false;
        }
        m_fd = fd;
        m_ds = &ds;
        return true;
    }
    // A program asking whether a service runs holds the lock shared for the
    // moment of its probe: refused while no service holds it, the lock is
    // asked for again.
    for (int attempt = 0;; ++attempt) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(kLockClass).arg(schemaKey(ds)), QVariantList{})
            || rs.IsEOF()) {
            if (why)
                *why = QStringLiteral("cannot take the service lock");
            return false;
        }
        if (isTrue(rs.GetFieldValue(1)))
            break;
        if (attempt >= 50 || countOf(ds, pgHolders(ds, false)) != 0) {
            m_anotherHolds = true;
            if (why)
                *why = QStringLiteral("another processing service runs on this company");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_ds = &ds;
    noteHolder(&ds, true);
    return true;
}

bool ZQProcessLock::Held(CQDataSource& ds)
{
    if (!m_ds)
        return false;
    if (ds.Provider() == ZQProvider::SQLite)
        return m_fd >= 0;
    return countOf(ds, pgHolders(ds, true)) > 0;
}

void ZQProcessLock::Release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    } else if (m_ds && m_ds->IsConnect() && m_ds->Provider() == ZQProvider::PostgreSQL) {
        TRACEERR_OFF;
        CQRowset rs(*m_ds);
        rs.Open(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kLockClass).arg(schemaKey(*m_ds)), QVariantList{});
        TRACEERR_ON;
    }
    if (m_ds)
        noteHolder(m_ds, false);
    m_ds = nullptr;
}

namespace {
// The answers of probes read with another statement, by connection: for the
// unit of work they were read in (units are numbered through the process).
std::mutex g_notedMutex;
QHash<const CQDataSource*, std::pair<quint64, bool>> g_noted;

QString probeText(const CQDataSource& ds)
{
    return QStringLiteral("CASE WHEN pg_try_advisory_lock_shared(%1, %2) THEN NOT pg_advisory_unlock_shared(%1, %2) ELSE TRUE END")
        .arg(kLockClass)
        .arg(schemaKey(ds));
}
} // namespace

QString ZQProcessServiceProbe(CQDataSource& ds)
{
    if (ds.Provider() != ZQProvider::PostgreSQL || !ds.InUnitOfWork() || holdsHere(&ds))
        return QString();
    return QStringLiteral("(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(probeText(ds));
}

void ZQNoteProcessServiceRunning(CQDataSource& ds, bool running)
{
    if (!ds.InUnitOfWork())
        return;
    const std::lock_guard<std::mutex> lock(g_notedMutex);
    g_noted.insert(&ds, {ds.UnitNumber(), running});
}

bool ZQProcessServiceRunning(CQDataSource& ds)
{
    if (ds.InUnitOfWork()) {
        const std::lock_guard<std::mutex> lock(g_notedMutex);
        if (const auto it = g_noted.constFind(&ds); it != g_noted.constEnd()) {
            if (it->first == ds.UnitNumber())
                return it->second;
            g_noted.erase(it);
        }
    }
    if (ds.Provider() == ZQProvider::SQLite) {
        const QByteArray path = QFile::encodeName(lockFile(ds));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        if (free)
            ::flock(fd, LOCK_UN);
        ::close(fd);
        return !free;
    }
    // A probe of the lock itself, not a read of the server's whole lock
    // table: taken shared for the moment of the statement, which a service
    // holding it refuses. On the service's own connection (where it is never
    // refused) the server is asked whether this session still holds it.
    TRACEERR_OFF;
    bool running = false;
    if (holdsHere(&ds)) {
        running = countOf(ds, pgHolders(ds, true)) > 0;
    } else {
        CQRowset rs(ds);
        running = rs.Open(QStringLiteral("SELECT ") + probeText(ds), QVariantList{})
            && !rs.IsEOF() && isTrue(rs.GetFieldValue(1));
    }
    TRACEERR_ON;
    return running;
}

void ZQSetStockInProcess(bool on) { g_inProcess.store(on); }
bool ZQStockInProcess() { return g_inProcess.load(); }

namespace {
// The items a unit of work queued, by connection, to be costed after its
// commit: in the order first queued, with a set to find one in them; and the
// unit whose commit costs them, once its action is registered.
struct PendingItems {
    QStringList items;
    QSet<QString> listed;
    quint64 unit = 0;
};
QHash<CQDataSource*, PendingItems>& pendingItems()
{
    static QHash<CQDataSource*, PendingItems> pending;
    return pending;
}
} // namespace

void ZQStockCostedInUnit(CQDataSource& ds, const QStringList& items)
{
    const auto it = pendingItems().find(&ds);
    if (it == pendingItems().end())
        return;
    // One pass over the pending items (a save's hundred items, each looked
    // for in a hundred, took some 0.3 M instructions).
    const QSet<QString> done(items.cbegin(), items.cend());
    it->items.removeIf([&done](const QString& item) { return done.contains(item); });
    it->listed.subtract(done);
}

void ZQStockAfterSave(CQDataSource& ds, const QString& item)
{
    if (!ZQStockInProcess() || item.isEmpty())
        return;
    // The items of a save are costed together: the first action after the
    // commit takes them all, the others find nothing left. Items of a unit
    // that rolled back cost nothing: their queue rows are gone with it.
    PendingItems& pending = pendingItems()[&ds];
    if (!pending.listed.contains(item)) {
        pending.listed.insert(item);
        pending.items << item;
    }
    // One action a unit (a save of a hundred items registered a hundred, each
    // after the first finding nothing left): registered where the unit's first
    // item came, so that it runs where the first of them ran. Outside a unit
    // the action runs at once.
    if (ds.InUnitOfWork()) {
        if (pending.unit == ds.UnitNumber())
            return;
        pending.unit = ds.UnitNumber();
    }
    CQDataSource* d = &ds;
    ds.AfterCommit([d] {
        const QStringList take = pendingItems().take(d).items;
        if (!take.isEmpty() && !ZQProcessServiceRunning(*d))
            ZQConsumeStockQueue(*d, take);
    });
}

namespace {
// The queue rows held in memory by the unit of work open on each data
// source (see ZQQueueStockRow): by the unit's number, which no other unit
// shares, so that rows of a unit that rolled back are never taken for
// another's.
struct HeldQueue {
    quint64 unit = 0;
    qint64 next = 0;
    std::vector<zqstock::HeldQueueRow> rows;
};
std::mutex g_heldMutex;
QHash<const CQDataSource*, HeldQueue>& heldQueues()
{
    static QHash<const CQDataSource*, HeldQueue> held;
    return held;
}
const QString kQueueInsert = QStringLiteral("INSERT INTO ProcessStock (ItemCode,DocDate,ProcessFlag,FlowStatus,ProcessType,ProcessCase) "
                                            "VALUES (?,?,?,1,?,?)");

// The rows still held by the unit open on ds, written (inside it, just
// before its commit).
bool writeHeldQueue(CQDataSource& ds)
{
    std::vector<zqstock::HeldQueueRow> rows;
    {
        const std::lock_guard lock(g_heldMutex);
        const auto it = heldQueues().find(&ds);
        if (it == heldQueues().end() || it->unit != ds.UnitNumber())
            return true;
        rows = std::move(it->rows);
        heldQueues().erase(it);
    }
    for (const zqstock::HeldQueueRow& r : rows)
        if (ds.Execute(kQueueInsert, QVariantList{r.item, r.date, r.flag, r.kind, r.processCase}) != 1)
            return false;
    return true;
}
} // namespace

bool ZQQueueStockRow(CQDataSource& ds, const QString& item, const QVariant& date, int flag, int kind, int processCase)
{
    if (ZQStockInProcess() && ds.InUnitOfWork()) {
        bool first = false;
        {
            const std::lock_guard lock(g_heldMutex);
            HeldQueue& held = heldQueues()[&ds];
            if (held.unit != ds.UnitNumber()) {
                held = HeldQueue();
                held.unit = ds.UnitNumber();
                first = true;
            }
            // Numbered below 0, apart from every stored row's number.
            held.rows.push_back({--held.next, item, date, flag, 1, kind, processCase});
        }
        if (first)
            ds.BeforeCommit([&ds] { return writeHeldQueue(ds); });
    } else if (ds.Execute(kQueueInsert, QVariantList{item, date, flag, kind, processCase}) != 1) {
        return false;
    }
    ZQStockAfterSave(ds, item);
    return true;
}

namespace zqstock {
void heldQueueRows(const CQDataSource& ds, const QStringList& items, const std::function<void(const HeldQueueRow&)>& take)
{
    std::vector<HeldQueueRow> rows;
    {
        const std::lock_guard lock(g_heldMutex);
        const auto it = heldQueues().constFind(&ds);
        if (it == heldQueues().cend() || !ds.InUnitOfWork() || it->unit != ds.UnitNumber())
            return;
        if (items.isEmpty()) {
            rows = it->rows;
        } else {
            const QSet<QString> of(items.cbegin(), items.cend());
            for (const HeldQueueRow& r : it->rows)
                if (of.contains(r.item))
                    rows.push_back(r);
        }
    }
    for (const HeldQueueRow& r : rows)
        take(r);
}

void dropHeldQueueRows(const CQDataSource& ds, const QSet<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    const std::lock_guard lock(g_heldMutex);
    const auto it = heldQueues().find(&ds);
    if (it == heldQueues().end() || it->unit != ds.UnitNumber())
        return;
    std::erase_if(it->rows, [&ids](const HeldQueueRow& r) { return ids.contains(r.id); });
}
} // namespace zqstock

bool ZQQueueStockItem(CQDataSource& ds, const QString& item, const QString& date)
{
    if (item.isEmpty())
        return true;
    // A row of the tools (ProcessFlag 1) or of no kind of document asks for
    // the whole history, as the engine reads the queue.
    if (ds.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, ProcessType) SELECT ?, ?, 0, 0 "
                                  "WHERE NOT EXISTS (SELECT 1 FROM ProcessStock WHERE ItemCode = ? "
                                  "AND (ProcessFlag = 1 OR ProcessType IS NULL OR ProcessType <= 0))"),
                   {item, date, item})
        < 0)
        return false;
    ZQStockAfterSave(ds, item);
    return true;
}
