#pragma once
// Data access over SQLite's C library and PostgreSQL's libpq.
//
// One CQDataSource is one database connection. Every statement goes through
// CQRowset, CQTransaction or CQDataSource::Execute. Statements are written in
// portable SQL; values are bound as parameters ("?" placeholders) or quoted by
// ZQQuote. Nothing here throws: failures are results, and are reported through
// the error handler unless TRACEERR_OFF is in force.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "zq_dataaccess_export.h"

class ZQBackend;
class ZQResult;
struct ZQDbError;
struct ZQSourceState;
class ZQDialect;

enum class ZQProvider { None, SQLite, PostgreSQL };

// A column name given as a plain C string.
template <typename P>
concept ZQCharPointer = std::same_as<P, const char*> || std::same_as<P, char*>;

// A column name a rowset was asked for by a C string, kept for the rows
// after: its first bytes (the whole of a name of up to 16), its length and
// its 0-based column (-1 when the statement has none of that name).
struct ZQ_DATAACCESS_EXPORT ZQAskedName {
    char bytes[16];
    qint32 length;
    qint32 col;
};

// The provider names that connection strings and callers use.
inline constexpr const char* kZQProviderSQLite = "SQLite";
inline constexpr const char* kZQProviderPostgreSQL = "PostgreSQL";
// The name the older file database went by; some statements compare with it.
inline constexpr const char* kZQProviderJet = "Microsoft.Jet.OLEDB.4.0";

// A parsed connection string: "Provider=SQLite;Data Source=/path/company.db"
// or "Provider=PostgreSQL;Host=h;Port=5432;Database=d;User ID=u;Password=p;Schema=s".
// Values may be written in double quotes (a doubled quote inside) when they hold ';'.
struct ZQ_DATAACCESS_EXPORT ZQConnParams {
    ZQProvider provider = ZQProvider::None;
    QString file;      // SQLite: the database file
    bool create = false; // SQLite: create the file when missing ("Mode=Create")
    QString host, port, database, user, password, schema; // PostgreSQL
    QString options;   // PostgreSQL: further libpq "options"

    static ZQConnParams Parse(const QString& connectionString, QString* error = nullptr);
    // The string again, with the password left out: safe to show or log.
    QString ToDisplayString() const;
    QString ToString() const; // full, password included; never log it
};

// What kind of failure a statement met, as its engine tells it: what the
// unit of work does about it (run again, connect again) and what the user is
// told. Told here once for both engines, so that every caller reads the same.
enum class ZQDbFault {
    None,
    Other,         // any other refusal: the engine's text says what
    Lost,          // the connection to the server is gone (or cannot be made)
    Deadlock,      // two units waited on each other; the engine ended this one
    Serialization, // another unit changed what this one read
    Busy,          // the file database stayed locked by another program
    DiskFull,      // the disk or the database is full
    ReadOnly,      // the database may not be written (a read-only file or server)
    Damaged,       // the database file is damaged
    Refused,       // a value no engine keeps (a NUL character, a number past the limit)
    Duplicate,     // a unique key refused the row
};
// A failure that goes by itself when the unit of work runs again.
inline bool ZQDbFaultRetryable(ZQDbFault f)
{
    return f == ZQDbFault::Deadlock || f == ZQDbFault::Serialization || f == ZQDbFault::Busy;
}

// Error reporting: a failed statement calls the handler with a message,
// unless TRACEERR_OFF is in force. The framework installs its UI gateway here.
using ZQDbErrorHandler = std::function<void(const QString& message)>;
ZQ_DATAACCESS_EXPORT void ZQSetDbErrorHandler(ZQDbErrorHandler handler);
ZQ_DATAACCESS_EXPORT void ZQReportDbError(const QString& message, ZQDbFault fault = ZQDbFault::Other); // honours TRACEERR_OFF
// While the handler runs: the kind of the failure it was called for.
ZQ_DATAACCESS_EXPORT ZQDbFault ZQReportedDbFault();
ZQ_DATAACCESS_EXPORT void ZQTraceErr(bool on);                      // nesting: OFF twice needs ON twice; per thread
ZQ_DATAACCESS_EXPORT bool ZQTraceErrIsOn();
#define TRACEERR_OFF ZQTraceErr(false)
#define TRACEERR_ON ZQTraceErr(true)

// Decimals used when a floating column is read as text (-1: shortest form, the default).
ZQ_DATAACCESS_EXPORT void VxOleDb_SetDecimal(int decimals);
ZQ_DATAACCESS_EXPORT int VxOleDb_GetDecimal();

// Column types as GetFieldType reports them (the OLE DB type numbers).
enum ZQFieldType {
    ZQTYPE_EMPTY = 0,
    ZQTYPE_I4 = 3,
    ZQTYPE_R8 = 5,
    ZQTYPE_BOOL = 11,
    ZQTYPE_I8 = 20,
    ZQTYPE_BYTES = 128,
    ZQTYPE_WSTR = 130,
};

class ZQ_DATAACCESS_EXPORT CQDataSource {
public:
    CQDataSource();
    ~CQDataSource();
    CQDataSource(const CQDataSource&) = delete;
    CQDataSource& operator=(const CQDataSource&) = delete;

    // Non-zero when connected. The window argument is kept for callers that pass one.
    int Connect(const QString& connectionString, void* window = nullptr);
    int Connect(const ZQConnParams& params);
    // Connected, or connected and the server lost since: the next unit of work
    // (or statement outside one) connects again first.
    bool IsConnect() const;
    // After a lost server: connects again, trying a few times over a few
    // seconds (notice is told each try, its number and of how many, before
    // it). True once connected; false when the server stays away (the data
    // source stays as lost, to be tried again by the next unit).
    bool ConnectAgain(const std::function<void(int attempt, int of)>& notice = {});
    void Disconnect();

    // Rows affected; a failure is negative (-1). Statements without "?" run as given.
    long Execute(const QString& sql, void* noRowset = nullptr);
    long Execute(const QString& sql, const QVariantList& params);
    // A statement of the open unit of work whose rows affected nobody reads
    // (a setting of the unit, a queue row taken out): on a server it goes
    // with the connection's next statement, in its round trip, and its
    // failure fails that statement and the unit; on a file, or outside a
    // unit, it runs at once. False when it failed (so far as is known yet).
    bool ExecuteWithNext(const QString& sql, const QVariantList& params = {});

    QString GetUID() const;          // the user of the connection (PostgreSQL role; SQLite: empty)
    QString GetProviderName() const; // "SQLite" or "PostgreSQL"
    ZQProvider Provider() const;
    // The older library's provider level, mapped onto our engines: a file database
    // (SQLite, like the older file provider) is 1; a database server (PostgreSQL) is 3.
    // Callers treat 3 or more as a server.
    int IsJetProvider() const;
    void SetJetSystemDB(const QString&) {} // no system database on either engine
    const ZQConnParams& Params() const { return m_params; }

    const ZQDialect& Dialect() const;
    QString GetLastError() const { return m_lastError; }
    // The last failure was a serialisation failure, deadlock or busy database:
    // the unit of work may be tried again.
    bool LastErrorIsRetryable() const { return m_lastRetryable; }
    // A failure since the outermost unit of work began was retryable (the statements
    // that follow it in the failed unit fail for other reasons).
    bool UnitRetryable() const { return m_unitRetryable; }
    // The last failure was a row refused by a unique key (a document number
    // already taken); UnitDuplicateKey: one such failure since the outermost
    // unit of work began. The save tells the user and offers the next number.
    bool LastErrorIsDuplicateKey() const { return m_lastDuplicate; }
    bool UnitDuplicateKey() const { return m_unitDuplicate; }
    // The server session was lost: the unit it was in has failed, and the next
    // unit (or statement outside one) connects again first.
    bool SessionLost() const { return m_lost; }
    // The kind of the last failure (None when the last statement succeeded is not told).
    ZQDbFault LastFault() const { return m_lastFault; }
    // While set, a failure the unit of work may outlive by running again (a
    // deadlock, a serialisation failure, a busy file, a lost session) is kept
    // (LastFault, GetLastError) and not reported: the runner of the unit sets
    // it for every try but the last.
    void HoldRetryableReports(bool hold);
    // Reports the failure kept while reports were held, if one was (the unit
    // is not run again after all).
    void ReportHeldFailure();

    // Refuses every write from now on, with the reason given (a damaged
    // company file opened only to read and export what it holds): a writing
    // unit of work, or a statement that writes, fails with it (Damaged). An
    // empty reason allows writing again; a new connection does too.
    void RefuseWrites(const QString& reason) { m_refuseWrites = reason; }
    QString WritesRefused() const { return m_refuseWrites; }

    // --- unit of work and transactions (used by CQTransaction and CQUnitOfWork) ---
    int TransactionDepth() const { return m_depth; }
    bool InUnitOfWork() const { return m_depth > 0; }
    bool UnitFailed() const { return m_unitFailed; }
    void MarkUnitFailed() { if (m_depth > 0) m_unitFailed = true; }
    // Runs the action once the open unit of work has committed, in the order
    // given; a unit that rolls back drops it. Outside a unit it runs at once.
    // For changes of the caller's own memory that must not outlive a unit that
    // fails (a list emptied only once its rows are stored).
    void AfterCommit(std::function<void()> action);
    // Runs the action when the open unit of work is about to commit, inside
    // it (after every other statement of the unit, before its held rows are
    // sent), in the order given; an action that answers false fails the
    // unit, which then rolls back. A unit that rolls back drops it. Outside
    // a unit it runs at once. For rows the caller keeps in memory while the
    // unit may still take them itself, written only when it did not.
    bool BeforeCommit(std::function<bool()> action);
    // The outermost level is the engine's transaction; a level inside it
    // sends nothing: its abort marks the unit failed, and the unit then
    // rolls back whole.
    bool BeginLevel(bool writing = true); // BEGIN, or a level inside the unit
    bool CommitLevel();                   // COMMIT (a failed unit rolls back), or the level ends
    void AbortLevel();                    // ROLLBACK, or marks the unit failed

    // Internal: used by CQRowset.
    std::unique_ptr<ZQResult> Query(const QString& sql, const QVariantList& params);
    // Internal: the number of the outermost unit of work last begun, which
    // no other unit of any data source of the process shares (a data source
    // made where a gone one was does not take up its units' numbers).
    quint64 UnitNumber() const { return m_units; }
    // Internal: what the data layer keeps of the data source (its held rows,
    // statements, schema answers); made and gone with it.
    ZQSourceState& State() const { return *m_state; }

private:
    void Fail(const QString& sql, const ZQDbError& error);
    // Whether a statement may go to the engine; its values are looked at
    // unless they were when they came (held rows).
    bool ReadyFor(const QString& sql, const QVariantList& params, bool checkValues = true);
    // Sends the rows held for the next statement: false when they were
    // refused (the unit has then failed).
    bool SendHeld();
    bool Reconnect();
    // A statement given to the engine to go with the next one: its text, for
    // the report of its failure.
    void waitsForNext(const QString& sql);
    // The statements waiting sent alone, before one whose failure its caller
    // handles itself (theirs is told as always): false when one failed.
    bool SendAheadAlone();
    // What went with the statement is sent: the marks of waiting statements cleared.
    void SentWithStatement();
    // One round trip to the engine (send answers whether it succeeded),
    // carrying what waits for it (outside a unit, where again says so, a
    // statement that changes nothing is sent once more after connecting
    // again); a failure told as the statement's own, or as that of the
    // statement it carried. False when it failed.
    bool RoundTrip(const QString& sql, ZQDbError& err, bool again, const std::function<bool()>& send);
    std::unique_ptr<ZQSourceState> m_state;
    std::unique_ptr<ZQBackend> m_backend;
    std::unique_ptr<ZQDialect> m_dialect;
    ZQConnParams m_params;
    QString m_lastError;
    bool m_lastRetryable = false;
    bool m_unitRetryable = false;
    bool m_lastDuplicate = false;
    bool m_unitDuplicate = false;
    bool m_lost = false;
    bool m_holdRetryable = false;
    QString m_heldReport; // the report kept while held
    QString m_refuseWrites;
    ZQDbFault m_lastFault = ZQDbFault::None;
    int m_depth = 0;
    quint64 m_units = 0;
    bool m_unitFailed = false;
    int m_failedLevel = 0;      // the level of the unit's first failure (0: none)
    bool m_failureLeft = false; // an inner level that failed has ended since
    QList<std::function<void()>> m_afterCommit;
    QList<std::function<bool()>> m_beforeCommit;
    // Statements waiting to go with the next one (ZQBackend::SendWithNext):
    // the unit's BEGIN, others of the unit (their texts, for the report of
    // their failure).
    bool m_beginAhead = false;
    QStringList m_aheadTexts;
};

// What the engine's own check of the database file finds wrong (SQLite's
// quick_check, or with full its integrity_check): empty when the file is
// sound, and on a server (which looks after its own files). The check itself
// failing is a finding too.
ZQ_DATAACCESS_EXPORT QStringList ZQCheckDatabaseFile(CQDataSource& ds, bool full = false);

// The company data source of the running program (set at log-on); the helpers
// OLEDBGetTableData and OLEDBGetMasterName read through it.
ZQ_DATAACCESS_EXPORT void ZQSetCompanyDataSource(CQDataSource* ds);
ZQ_DATAACCESS_EXPORT CQDataSource* ZQCompanyDataSource();

// An integer setting of the company (a column of its settings row,
// ZQConfigurations): the fallback when the column or the row is missing, 0
// for a null. While a ZQCompanySettingsRead of the data source lives (a save),
// each setting is read once, and the first read takes with it, in one
// statement, every setting asked for while an earlier one lived; until a
// statement of the data source writes the row or changes the schema, after
// which, as outside, each setting is read when asked.
ZQ_DATAACCESS_EXPORT int ZQCompanySetting(CQDataSource& ds, const QString& column, int fallback = 0);
// Several settings at once, in the order of the columns, those not known yet
// read in one statement.
ZQ_DATAACCESS_EXPORT std::vector<int> ZQCompanySettings(CQDataSource& ds, const QStringList& columns, int fallback = 0);
class ZQ_DATAACCESS_EXPORT ZQCompanySettingsRead {
public:
    explicit ZQCompanySettingsRead(CQDataSource& ds);
    ~ZQCompanySettingsRead();
    ZQCompanySettingsRead(const ZQCompanySettingsRead&) = delete;
    ZQCompanySettingsRead& operator=(const ZQCompanySettingsRead&) = delete;

private:
    CQDataSource& m_ds;
};

class ZQ_DATAACCESS_EXPORT CQRowset {
public:
    explicit CQRowset(CQDataSource* ds = nullptr);
    explicit CQRowset(CQDataSource& ds) : CQRowset(&ds) {}
    ~CQRowset();
    CQRowset(const CQRowset&) = delete;
    CQRowset& operator=(const CQRowset&) = delete;

    void SetDataSource(CQDataSource* ds) { m_ds = ds; }
    CQDataSource* DataSource() const { return m_ds; }

    // Non-zero on success, the first row then current (when there is one).
    int Open(const QString& sql, int flags = 0);
    int Open(const QString& sql, const QVariantList& params);
    bool IsOpen() const;
    void Close();

    long GetRecordCount() const;
    bool IsEOF() const; // no current row
    long CurrentRow() const { return m_row; }

    // Columns are numbered as the older providers did: column 0 is the bookmark
    // placeholder (always empty), the statement's columns are 1..GetColumnCount()-1.
    int GetColumnCount() const;
    QString GetFieldName(int column) const;
    int GetFieldType(int column) const;   // ZQFieldType
    int FieldIndex(const QString& name) const; // 1-based, 0 when missing (case-insensitive)
    template <ZQCharPointer P> int FieldIndex(P name) const { return Col(name) + 1; }
    template <std::size_t N> int FieldIndex(const char (&name)[N]) const { return spelled(name) + 1; }

    // A column asked by a Latin-1 name (a literal) is found without building a
    // text for the name on each call. Callers read a row's columns in the same
    // order row after row: a name written in the call (its length known to the
    // compiler) that is the one asked after the last is known again by
    // comparing a word or two of its bytes here, without a call.
    QString GetFieldValue(const QString& name, int flag = 0) const;
    QString GetFieldValue(int column, int flag = 0) const;
    template <ZQCharPointer P> QString GetFieldValue(P name, int = 0) const { return textAt(Col(name)); }
    template <std::size_t N> QString GetFieldValue(const char (&name)[N], int = 0) const { return textAt(spelled(name)); }
    int GetFieldValueInt(const QString& name, int flag = 0) const;
    int GetFieldValueInt(int column, int flag = 0) const;
    template <ZQCharPointer P> int GetFieldValueInt(P name, int = 0) const { return int(int64At(Col(name))); }
    template <std::size_t N> int GetFieldValueInt(const char (&name)[N], int = 0) const { return int(int64At(spelled(name))); }
    qint64 GetFieldValueInt64(const QString& name) const;
    template <ZQCharPointer P> qint64 GetFieldValueInt64(P name) const { return int64At(Col(name)); }
    template <std::size_t N> qint64 GetFieldValueInt64(const char (&name)[N]) const { return int64At(spelled(name)); }
    double GetFieldValueDouble(const QString& name, int digits = -1, int flag = 0) const;
    double GetFieldValueDouble(int column, int digits = -1, int flag = 0) const;
    template <ZQCharPointer P> double GetFieldValueDouble(P name, int digits = -1, int = 0) const
    {
        return doubleAt(Col(name), digits);
    }
    template <std::size_t N> double GetFieldValueDouble(const char (&name)[N], int digits = -1, int = 0) const
    {
        return doubleAt(spelled(name), digits);
    }
    // Amount text with thousands separators, rounded to digits.
    QString GetFieldValueDoubleSTR(const QString& name, int digits = 2, int flag = 0) const;
    template <ZQCharPointer P> QString GetFieldValueDoubleSTR(P name, int digits = 2, int = 0) const
    {
        return moneyAt(Col(name), digits);
    }
    template <std::size_t N> QString GetFieldValueDoubleSTR(const char (&name)[N], int digits = 2, int = 0) const
    {
        return moneyAt(spelled(name), digits);
    }
    // The value as a variant; a null gives a null QVariant.
    QVariant GetFieldValueEx(const QString& name) const;
    QVariant GetFieldValueEx(int column) const;
    template <ZQCharPointer P> QVariant GetFieldValueEx(P name) const { return valueAt(Col(name)); }
    template <std::size_t N> QVariant GetFieldValueEx(const char (&name)[N]) const { return valueAt(spelled(name)); }
    bool IsNull(const QString& name) const;
    template <ZQCharPointer P> bool IsNull(P name) const { return nullAt(Col(name)); }
    template <std::size_t N> bool IsNull(const char (&name)[N]) const { return nullAt(spelled(name)); }

    // Row by row: non-zero while a further row was fetched (then current).
    // With a block set by InitRowHandle(n), FetchRow(n) instead fetches the next
    // block of up to n rows (the first call starts at the first row) and returns
    // how many it got; MoveRowHandle(i) makes row i of the block current.
    int FetchRow(int count = 1, int flag = 0);
    void InitRowHandle(int n);
    void MoveRowHandle(int i);
    void ReleaseAllRow();
    bool MoveFirst();
    // Keeps only the given rows (0-based, in the order given), the first then
    // current: a multi-row picker hands back the rows the user chose this way.
    void KeepRows(const QList<long>& rows);

private:
    int Col(const QString& name) const; // 0-based result column or -1
    int Col(const char* name) const; // also makes m_asked current
    // The column of a name written in the call: the name asked after the last
    // one found, when it is this one, else as any other C string.
    template <std::size_t N> int spelled(const char (&name)[N]) const
    {
        if constexpr (N - 1 <= sizeof(ZQAskedName::bytes)) {
            if (m_next < m_askedCount) {
                const ZQAskedName& a = m_asked[m_next];
                if (a.length == qint32(N - 1) && std::memcmp(a.bytes, name, N - 1) == 0 && name[N - 1] == 0) {
                    m_next = m_next + 1 < m_askedCount ? m_next + 1 : 0;
                    return a.col;
                }
            }
        }
        return Col(name);
    }
    // Of the current row's 0-based column c; empty, 0 or null when c < 0 or
    // there is no current row.
    QString textAt(int c) const;
    qint64 int64At(int c) const;
    double doubleAt(int c, int digits) const;
    QVariant valueAt(int c) const;
    bool nullAt(int c) const;
    QString moneyAt(int c, int digits) const;
    int colOf(int column) const; // 1-based column to 0-based, -1 when out of range
    CQDataSource* m_ds = nullptr;
    std::unique_ptr<ZQResult> m_res;
    long m_row = -1;
    int m_block = 0;         // rows per block, 0 when not in block mode
    long m_blockStart = -1;  // first row of the current block
    long m_blockRows = 0;
    // The names asked by C strings of the open statement (the data layer's
    // own list, made current by each Col), and the one expected next.
    mutable const ZQAskedName* m_asked = nullptr;
    mutable int m_askedCount = 0;
    mutable int m_next = 0;
};

// A transaction on a data source. Started while a unit of work is open it is a
// level of that unit, and its Abort marks the whole unit failed (what it
// wrote goes when the unit rolls back).
class ZQ_DATAACCESS_EXPORT CQTransaction {
public:
    explicit CQTransaction(CQDataSource* ds = nullptr) : m_ds(ds) {}
    explicit CQTransaction(CQDataSource& ds) : m_ds(&ds) {}
    ~CQTransaction();
    CQTransaction(const CQTransaction&) = delete;
    CQTransaction& operator=(const CQTransaction&) = delete;

    void SetDataSource(CQDataSource* ds) { m_ds = ds; }
    int StartTransaction(int isolation = 256);
    long Execute(const QString& sql);
    long Execute(const QString& sql, const QVariantList& params);
    int Commit();  // non-zero when committed
    void Abort();
    bool IsActive() const { return m_active; }

private:
    CQDataSource* m_ds = nullptr;
    bool m_active = false;
};

// The unit of work of one save, delete or cancel: opened by the framework's
// drivers, it holds every statement run on the data source until Commit.
// Without Commit, or when anything inside failed, nothing remains.
class ZQ_DATAACCESS_EXPORT CQUnitOfWork {
public:
    explicit CQUnitOfWork(CQDataSource& ds, bool writing = true);
    ~CQUnitOfWork();
    CQUnitOfWork(const CQUnitOfWork&) = delete;
    CQUnitOfWork& operator=(const CQUnitOfWork&) = delete;
    bool IsOpen() const { return m_open; }
    bool Failed() const;
    void Fail() { m_ds.MarkUnitFailed(); }
    bool Commit();   // false when the unit failed (it is then rolled back)
    void Rollback();

private:
    CQDataSource& m_ds;
    bool m_open = false;
};

// The list of tables of the database, as a rowset whose columns are
// TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME (the third column) and TABLE_TYPE.
class ZQ_DATAACCESS_EXPORT CQTable {
public:
    explicit CQTable(CQDataSource* ds) : m_rs(ds) {}
    explicit CQTable(CQDataSource& ds) : m_rs(&ds) {}
    int Open();
    CQRowset& Rowset() { return m_rs; }
    CQRowset* operator->() { return &m_rs; }

private:
    CQRowset m_rs;
};

// The connection configuration: a settings file of key=value lines
// ("enableDTS" among its keys), in the data folder unless set otherwise.
class ZQ_DATAACCESS_EXPORT CQConnectionConfig {
public:
    static void SetFile(const QString& path);
    static QString File();
    static QString GetValue(const QString& key);
    static bool SetValue(const QString& key, const QString& value);
};

// Splits a text at a separator into parts (empty parts kept).
ZQ_DATAACCESS_EXPORT int StrToArray(const QString& text, const QString& separator, QStringList& out);

#include "ZQDialect.h"
