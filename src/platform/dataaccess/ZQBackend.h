#pragma once
// The engine behind a data source. Internal to the data-access layer.

#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "zq_dataaccess_export.h"
#include "ZQDataAccess.h"

struct ZQConnParams;
class CQDataSource;

// What a failed statement says about itself.
struct ZQ_DATAACCESS_EXPORT ZQDbError {
    QString text;
    bool retryable = false; // serialisation failure, deadlock or busy database
    bool duplicate = false; // a unique key refused the row
    bool lost = false;      // the connection to the server is gone
    bool afterFailure = false; // refused only because an earlier statement of the transaction failed
    bool earlier = false;      // a statement sent ahead with this one failed (SendWithNext); this one did not run
    ZQDbFault fault = ZQDbFault::Other; // what kind of failure it was
};

// What the columns of a statement the engine keeps prepared are, kept with
// it: a new open of the statement takes the names from here instead of
// reading them from the engine again, and finds a name asked before in one
// look-up instead of among its columns. The engine keeps it only while the
// statement keeps its shape.
struct ZQ_DATAACCESS_EXPORT ZQStatementColumns {
    std::vector<QString> names;
    std::vector<int> types; // the engine's own record of them
    qint64 shape = -1;      // what the engine says of the statement's shape when they were read; -1 not read
    // The column of each name asked (as spelt, as a text or as bytes), -1 none.
    QHash<QString, int> byText;
    std::unordered_map<std::string, int> byBytes;
    static constexpr size_t kMostNames = 256;
    // Forgets the columns (the statement's shape changed).
    void Clear(qint64 now)
    {
        names.clear();
        types.clear();
        byText.clear();
        byBytes.clear();
        shape = now;
    }
};

// The rows of a statement. A result may stream its rows from the engine: the
// rows are then read in order, one at a time, and only a row made current by
// Seek can be read; Rows() (or any other statement on the connection) reads
// the rest into memory first. Rows before FirstHeld() are gone.
class ZQ_DATAACCESS_EXPORT ZQResult {
public:
    virtual ~ZQResult() = default;
    virtual int Columns() const = 0;
    virtual QString Name(int col) const = 0;
    virtual int Type(int col) const = 0; // ZQFieldType of the column
    // Makes the row readable: false when the result has no such row (or no
    // longer has it).
    virtual bool Seek(long row) = 0;
    // How many rows the result has; a streamed result reads its rest into memory.
    virtual long Rows() = 0;
    virtual long FirstHeld() const { return 0; }
    virtual bool IsNull(long row, int col) const = 0;
    virtual QString Text(long row, int col) const = 0;
    virtual double Double(long row, int col) const = 0;
    virtual qint64 Int64(long row, int col) const = 0;
    virtual QVariant Value(long row, int col) const = 0;
    // A failure met while streaming (the rows stop there); empty when none.
    virtual QString StreamError() const { return QString(); }
    // The columns kept with the statement the rows are of; null when the
    // statement is not kept.
    virtual ZQStatementColumns* KeptColumns() const { return nullptr; }
};

class ZQ_DATAACCESS_EXPORT ZQBackend {
public:
    virtual ~ZQBackend() = default;
    virtual bool Open(const ZQConnParams& p, QString& error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Null on failure (error set, with what the engine said of it).
    virtual std::unique_ptr<ZQResult> Query(const QString& sql, const QVariantList& params, ZQDbError& error) = 0;
    // Rows affected, -1 on failure.
    virtual long Exec(const QString& sql, const QVariantList& params, ZQDbError& error) = 0;
    // Rows of one insert written together: the statement "head row" (an insert
    // of one row of bound values: "INSERT INTO t (a, b) VALUES " and "(?, ?)")
    // for each list of values. Rows written, -1 when one was refused.
    virtual long ExecRows(const QString& head, const QString& row, const QList<QVariantList>& rows, ZQDbError& error) = 0;
    // The rows of several such statements, each of its own table, in their
    // order: by default one statement after another; -1 when one failed.
    struct Rows {
        const QString& head;
        const QString& row;
        const QList<QVariantList>& rows;
    };
    virtual long ExecRowsOfTables(const std::vector<Rows>& statements, ZQDbError& error)
    {
        long n = 0;
        for (const Rows& r : statements) {
            const long done = ExecRows(r.head, r.row, r.rows, error);
            if (done < 0)
                return -1;
            n += done;
        }
        return n;
    }
    // While on, the statements given (Exec, ExecRows, ExecRowsOfTables) are
    // not sent at once but with the connection's next statement, in its round
    // trip (a server's pipeline): their results are not read, and the failure
    // of one fails that next statement (ZQDbError::earlier) before it runs.
    // An engine without round trips (the file) runs them at once as always.
    virtual void SendWithNext(bool on) { Q_UNUSED(on); }
    // Whether the session is known gone without asking the server (it said
    // so, or closed the connection, while the program did not wait on it).
    virtual bool SessionGone() { return false; }
    // Whether statements can wait for the next one on this engine.
    virtual bool HoldsWithNext() const { return false; }
    // The statements waiting are dropped unsent (their unit rolls back).
    virtual void DropWithNext() {}
    // The statements waiting sent now, alone: false (error set) when one failed.
    virtual bool SendAhead(ZQDbError& error) { Q_UNUSED(error); return true; }
    virtual QString User() const = 0;
    // The tables or columns may have changed (a statement of the connection
    // changed them, or a unit that did was rolled back): statements kept
    // prepared are prepared again when next used, so that none runs on the
    // shape of a table it was prepared for.
    virtual void SchemaChanged() {}
    // A table of the connection's own (a temporary one) was dropped: the
    // statements prepared on it are given up, the others kept.
    virtual void OwnTableDropped(const QString& table) { Q_UNUSED(table); }
};

ZQ_DATAACCESS_EXPORT std::unique_ptr<ZQBackend> ZQMakeSqliteBackend();
ZQ_DATAACCESS_EXPORT std::unique_ptr<ZQBackend> ZQMakePgBackend();

// Forgets what the schema questions of ZQDialect learnt on the connection
// (its tables and their columns); asked afresh next time.
ZQ_DATAACCESS_EXPORT void ZQForgetSchemaAnswers(const CQDataSource* ds);

// Shared conversions of the engines.
ZQ_DATAACCESS_EXPORT QString ZQFormatDouble(double v); // honours VxOleDb_SetDecimal
