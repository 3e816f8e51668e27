#pragma once
// Small helpers shared by the posting engine: dates as the database keeps
// them, row locks in a fixed order, and the journal of applied effects.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "zq_posting_export.h"

class CQDataSource;
class CQRowset;

// A date as the database keeps it ("YYYY/MM/DD", Christian year) from the text
// of a date field: "YYYY/MM/DD", "YYYY-MM-DD" or "DD/MM/YYYY", a year above
// 2400 being a Buddhist-era year. Empty when the text is no date.
ZQ_POSTING_EXPORT QString ZQPostingDate(const QString& text);
// The local time as the queue tables keep it: "YYYY/MM/DD HH:MM:SS:00".
ZQ_POSTING_EXPORT QString ZQPostingStamp();

// The accounting periods of ZQPeriod read once, in their order, to tell of
// the dates of many documents whether a closed period holds them (the first
// period covering a date decides, as at a save): what a closed period holds
// stays as it is.
class ZQ_POSTING_EXPORT ZQClosedPeriods {
public:
    // False when the periods could not be read; a company without the table has none.
    bool Read(CQDataSource& ds);
    // True when a period covers the stored date ("YYYY/MM/DD") and the first that does is closed.
    bool Hold(const QString& day) const;

private:
    struct Period {
        QString start, stop;
        bool open = true;
    };
    std::vector<Period> m_periods;
};

// What a run over many documents tells its user: the heading, then after an
// empty line the first `most` of the builder's problem lines (the documents
// it left out or left waiting, each with the reason). The heading alone
// when there are none.
ZQ_POSTING_EXPORT QString ZQWithProblemLines(const QString& heading, const QStringList& problems, int most = 20);

// Takes the rows of a balance table whose key column holds one of the keys
// with SELECT ... FOR UPDATE on PostgreSQL (keys sorted, so that every caller
// locks in the same order); on SQLite the writing unit already holds the
// database's write lock. The names must be plain names. False on failure.
ZQ_POSTING_EXPORT bool ZQLockRows(CQDataSource& ds, const QString& table, const QString& keyColumn, QStringList keys,
                const QString& extraWhere = QString(), const QVariantList& extraParams = {});

// A row a unit of work writes, by its table's key column and key.
struct ZQ_POSTING_EXPORT ZQRowLock {
    QString table;
    QString keyColumn;
    QString key;
};
// Takes the rows FOR UPDATE on PostgreSQL in the one order every caller uses:
// by table and key column (letter case aside), then key. Rows without a key,
// or whose table the caller says is not there, are left out. False when a
// name is not a plain name or a statement failed.
ZQ_POSTING_EXPORT bool ZQLockRowSet(CQDataSource& ds, QList<ZQRowLock> rows,
                                    const std::function<bool(const QString& table)>& exists = {});
// The same, reading with the locked rows of a table the columns named for it
// (none: only locked): each row is handed to read, its key column first and
// then the columns in their order, so that what the lock read holds is not
// read again. Nothing is read on SQLite, where nothing is locked.
ZQ_POSTING_EXPORT bool ZQLockRowSetReading(CQDataSource& ds, QList<ZQRowLock> rows,
                                           const std::function<QStringList(const QString& table, const QString& keyColumn)>& columns,
                                           const std::function<void(const QString& table, const QString& keyColumn, CQRowset& row)>& read,
                                           const std::function<bool(const QString& table)>& exists = {});

// The lines of the listed documents, taken FOR UPDATE on PostgreSQL ordered by
// document and line, so that two users taking from one document lock its lines
// in the same order. Nothing to do on SQLite (see above).
ZQ_POSTING_EXPORT bool ZQLockLines(CQDataSource& ds, const QString& table, const QString& docColumn, const QString& lineColumn,
                 QStringList docNos);

// Serialises the units that work on something not yet stored (a number being
// given, a cheque being registered): on PostgreSQL a transaction-level advisory
// lock per key, taken in sorted order and held until the unit ends. Keys are
// texts of the caller ("table|number"). Nothing to do on SQLite.
ZQ_POSTING_EXPORT bool ZQLockKeys(CQDataSource& ds, QStringList keys);
// The same for a unit whose next statement reads what the keys guard: on a
// server the locks go with that statement, in its round trip (a failure to
// take one fails it), and it waits for them.
ZQ_POSTING_EXPORT bool ZQLockKeysWithNext(CQDataSource& ds, QStringList keys);
// The same, shared: any number of units hold a shared key together, while a
// unit taking the key with ZQLockKeys waits for all of them (and they for it).
ZQ_POSTING_EXPORT bool ZQLockKeysShared(CQDataSource& ds, QStringList keys);
// Takes those of the keys that no other unit holds, without waiting for any:
// taken tells which (all of them on SQLite). A unit that holds keys so taken
// never waits for another key while it holds them, and so never deadlocks on them.
ZQ_POSTING_EXPORT bool ZQTryLockKeys(CQDataSource& ds, const QStringList& keys, QStringList& taken);

// One recorded effect of a document row on a balance row.
struct ZQ_POSTING_EXPORT ZQEffect {
    bool found = false;
    QString target;
    double amount = 0;
};
ZQ_POSTING_EXPORT ZQEffect ZQReadEffect(CQDataSource& ds, const QString& kind, const QString& key);
// Writes the effect in place of any stored under its key; stored false: the
// caller read under its locks that none is (nothing to take out first).
ZQ_POSTING_EXPORT bool ZQWriteEffect(CQDataSource& ds, const QString& kind, const QString& key, const QString& target,
                   double amount, const QString& docNo, bool stored = true);
ZQ_POSTING_EXPORT bool ZQDeleteEffect(CQDataSource& ds, const QString& kind, const QString& key);

// Runs body as one transaction on the data source (a savepoint inside an open
// unit of work): committed when body returns true, rolled back otherwise.
// On failure error says why (body may set it first). True when committed.
ZQ_POSTING_EXPORT bool ZQRunInTransaction(CQDataSource* db, QString& error, const std::function<bool(CQDataSource&)>& body);
