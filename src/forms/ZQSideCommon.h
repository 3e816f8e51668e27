#pragma once
// What the side-record services of a document need from the form that calls
// them: the company database, the decimals and options of the company, the
// logged-on user, and the hooks through which balances of other registers move.
//
// The services write inside the caller's unit of work (the save, delete or
// cancel driver opens it) and never open one of their own; a writing service
// called without one refuses and returns false. A false result means the unit
// of work has failed and must not be committed.

#include <QList>
#include <QPair>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <functional>

#include "zq_forms_export.h"

class CQDataSource;
class CQRowset;

// Balance effects of side records. Each hook returns false when it failed.
// A hook left empty goes to the posting engine (CZQProcess, CZQDumpProcJob).
struct ZQ_FORMS_EXPORT ZQSidePosting {
    // Deposit used by a document (a rowset on the use row): sign +1 gives the
    // use back to its deposit, -1 takes it from the deposit.
    std::function<bool(CQDataSource& ds, CQRowset& useRow, int sign)> ProcessARDeposit;
    std::function<bool(CQDataSource& ds, CQRowset& useRow, int sign)> ProcessAPDeposit;
    // Balance of a bank book or petty-cash fund moved by delta.
    std::function<bool(CQDataSource& ds, const QString& bookNo, double delta)> ProcessBankBook;
    std::function<bool(CQDataSource& ds, const QString& code, double delta)> ProcessPettyCash;
    // The stock job's lot-out update: a lot row taken (+1) or given back (-1).
    std::function<bool(CQDataSource& ds, int sign, const QString& docDate, double lotQty, double costOfLot,
                       double cost, const QString& itemCode, const QString& lotNumber)>
        UpdateLotOut;
};

struct ZQ_FORMS_EXPORT ZQSideContext {
    CQDataSource* ds = nullptr;
    int AmountDecimals = 2;
    int PriceDecimals = 2;
    int QtyDecimals = 2;
    int CostDecimals = 2;
    bool MultiCurrency = false;  // the company works in several currencies
    bool SerialOption = true;    // items may be kept by serial number
    bool LotOption = true;       // items may be kept by lot
    bool MoneyOver = false;      // a receipt may keep money paid over the bill
    bool IncomePayOther = false; // money lines may carry other income and expense
    QString UserID;              // the logged-on user
    QString SaleCode;            // the logged-on user's salesperson code
    // The accounting period of a date "YYYY/MM/DD" (default: its month).
    std::function<int(const QString& date)> GetPeriod;
    // The packing rate of an item's unit (default: none, 0).
    std::function<double(const QString& itemCode, const QString& unitCode)> GetStkPackingRate;
    // The ledger book of a posting format (default: empty).
    std::function<QString(const QString& glFormat)> GetGLBookCode;
    ZQSidePosting Posting;
    // Told why a save is refused (a deposit or cheque with too little left, a
    // cheque another document holds): the form shows it instead of its general
    // failure message. The unit of work fails either way.
    std::function<void(const QString& message)> Refuse;

    CQDataSource& db() const { return *ds; }
    // Refuses the running save with the message: marks the unit failed, tells
    // Refuse (or the error handler when none is set), and returns false.
    bool RefuseWith(const QString& message) const;
    int Period(const QString& date) const;

    // The balance effects, through the hooks or the posting engine. A failure
    // marks the unit of work failed.
    bool ARDeposit(CQRowset& useRow, int sign) const;
    bool APDeposit(CQRowset& useRow, int sign) const;
    bool BankBook(const QString& bookNo, double delta) const;
    bool PettyCash(const QString& code, double delta) const;
    bool LotOut(int sign, const QString& docDate, double lotQty, double costOfLot, double cost,
                const QString& itemCode, const QString& lotNumber) const;
};

// One row of a printed table: variable names and their texts, in the order put.
using ZQPrintRow = QList<QPair<QString, QString>>;
using ZQPrintRows = QList<ZQPrintRow>;
// The text of a variable in a printed row ("" when absent).
ZQ_FORMS_EXPORT QString ZQPrintValue(const ZQPrintRow& row, const QString& variable);

// The columns of one row to insert or update, in order (the form's field list).
// The names and the values are kept apart, so that the values go to the
// statement as they are.
class ZQ_FORMS_EXPORT ZQSideFields {
public:
    ZQSideFields();
    void Clear()
    {
        m_names.clear();
        m_values.clear();
    }
    void Add(const QString& column, const QVariant& value)
    {
        m_names.append(column);
        m_values.append(value);
    }
    // A value made for the row (most are) is moved in, not copied.
    void Add(const QString& column, QVariant&& value)
    {
        m_names.append(column);
        m_values.append(std::move(value));
    }
    // A number as the field list hands it: rounded to 4 decimals.
    void AddNumber(const QString& column, double value);
    // A date or date-time text; an empty text is stored as null.
    void AddDate(const QString& column, const QString& value);
    bool Insert(CQDataSource& ds, const QString& table) const;
    // Rows changed, or -1 when the statement failed.
    long Update(CQDataSource& ds, const QString& table, const QString& where, const QVariantList& whereParams) const;
    // A line of the form's list: its stored row updated, or inserted when the
    // line is new (rowOrder -1) or its stored row is no longer there (taken
    // back and deleted earlier in the unit), so that no line of the list is lost.
    bool Store(CQDataSource& ds, const QString& table, int rowOrder, const QString& where,
               const QVariantList& whereParams) const;
    // The same, with the row as written open in written (its every column):
    // what follows from the row reads it there, not from the table again.
    bool StoreReturning(CQDataSource& ds, const QString& table, int rowOrder, const QString& where,
                        const QVariantList& whereParams, CQRowset& written) const;

private:
    QStringList m_names;
    QVariantList m_values;
};

// Helpers shared by the services.
namespace ZQSide {
// False (and reported) when no unit of work is open on the data source.
ZQ_FORMS_EXPORT bool RequireUnit(CQDataSource& ds, const char* what);
// Runs a statement whose rows affected nobody reads (on a server it goes
// with the unit's next statement, which its failure fails); false when it failed.
ZQ_FORMS_EXPORT bool Exec(CQDataSource& ds, const QString& sql, const QVariantList& params = {});
// The spelling of a table among the known ones (case-insensitive), or "".
ZQ_FORMS_EXPORT QString KnownTable(const QString& name, const QStringList& known);
// One printed row per row of the query, a text per variable (the column of
// that name); the variables in moneyVariables are formatted as amounts.
ZQ_FORMS_EXPORT ZQPrintRows PrintRows(CQDataSource& ds, const QString& sql, const QVariantList& params, const QStringList& variables,
                      const QStringList& moneyVariables, int amountDecimals);
// Marks the unit failed and returns false (for failures that are not statements).
ZQ_FORMS_EXPORT bool Fail(CQDataSource& ds);
// An integer option of the company (a column of ZQConfigurations); fallback
// when the column or its row is missing.
ZQ_FORMS_EXPORT int ConfigOption(CQDataSource& ds, const char* column, int fallback);
// The current local time as stored in stamps: "YYYY/MM/DD HH:MM:SS".
ZQ_FORMS_EXPORT QString NowText();
// A number written with thousands separators, read back.
ZQ_FORMS_EXPORT double Number(const QString& text);
ZQ_FORMS_EXPORT int Int(const QString& text);
} // namespace ZQSide
