#pragma once
// Who costs the stock of a company: the processing service when it runs,
// otherwise the program itself right after a save's commit.
//
// One service per company database: the service holds a lock that lives as
// long as its process (a file lock beside an SQLite file, a session lock on
// PostgreSQL), so a second service refuses to start, a killed one leaves no
// stale lock, and the program can tell whether a service runs.

#include <QString>
#include <QVariant>
#include <memory>

#include "zq_stockengine_export.h"

class CQDataSource;

class ZQ_STOCKENGINE_EXPORT ZQProcessLock {
public:
    ZQProcessLock();
    ~ZQProcessLock();
    ZQProcessLock(const ZQProcessLock&) = delete;
    ZQProcessLock& operator=(const ZQProcessLock&) = delete;
    // Takes the company's lock on this connection; false (the reason in why)
    // when another service holds it or it could not be taken.
    bool Acquire(CQDataSource& ds, QString* why = nullptr);
    // After a failed Acquire: whether another service holds the lock (as
    // against a company that could not be reached to ask).
    bool AnotherHolds() const { return m_anotherHolds; }
    // Still held (a server session that was lost and reconnected has lost it).
    bool Held(CQDataSource& ds);
    void Release();

private:
    CQDataSource* m_ds = nullptr;
    int m_fd = -1;
    bool m_anotherHolds = false;
};

// True when a processing service holds the company's lock.
ZQ_STOCKENGINE_EXPORT bool ZQProcessServiceRunning(CQDataSource& ds);
// The same question as a column of another read of the unit of work open on
// ds, so that it takes no round trip of its own: an expression that is 1
// where a service holds the lock, 0 where not (empty where the answer needs
// no statement, or not this one: a file, the service's own connection).
// The answer read, noted, is ZQProcessServiceRunning's for the rest of that
// unit of work.
ZQ_STOCKENGINE_EXPORT QString ZQProcessServiceProbe(CQDataSource& ds);
ZQ_STOCKENGINE_EXPORT void ZQNoteProcessServiceRunning(CQDataSource& ds, bool running);

// The program costs in-process (set by the application from its options);
// off by default, so that only a program that says so costs without a service.
ZQ_STOCKENGINE_EXPORT void ZQSetStockInProcess(bool on);
ZQ_STOCKENGINE_EXPORT bool ZQStockInProcess();

// Called inside a save's unit of work for each item it queued: once the unit
// has committed, and when costing in-process with no service running, the
// item's queued rows are consumed at once. A save never waits for a service.
ZQ_STOCKENGINE_EXPORT void ZQStockAfterSave(CQDataSource& ds, const QString& item);
// The items given were costed inside the unit of work open on ds: nothing of
// them is left to cost after its commit.
ZQ_STOCKENGINE_EXPORT void ZQStockCostedInUnit(CQDataSource& ds, const QStringList& items);

// Queues an item of a saved document for costing: a ProcessStock row of its
// date (stored text, or null), kind of document (ProcessType), case and flag.
// Inside a unit of work of a program that costs in-process the row is kept
// in memory, where the costing of the same unit (ZQConsumeStockQueue) finds
// it as it finds the stored ones, so that a save that costs its own items
// writes, reads and deletes no queue rows of its own; what the unit has not
// costed by its commit is written then, inside it, so that it is never lost
// (a processing service that started meanwhile, a document whose items are
// costed after the commit). False when a row could not be written.
ZQ_STOCKENGINE_EXPORT bool ZQQueueStockRow(CQDataSource& ds, const QString& item, const QVariant& date, int flag, int kind,
                                           int processCase);

// Queues the whole history of an item for costing (what the item card
// changed, its units or its kind of cost, may change every cost), unless a
// row that asks for the whole history already waits for it, so that saving
// the card again adds nothing; called inside the save's unit of work, the
// item is then costed after the commit as a save's items are. False when the
// row could not be written.
ZQ_STOCKENGINE_EXPORT bool ZQQueueStockItem(CQDataSource& ds, const QString& item, const QString& date);
