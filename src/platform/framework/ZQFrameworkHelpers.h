#pragma once
// Small services every form uses: comparisons at decimals, master names, packing
// rates, currency symbols, periods, day counts and the user log book. Lookups read
// the company data source with bound values; a missing table or row gives an
// empty name (or 0).

#include <QMap>
#include <QString>
#include <QVariantList>

#include "zq_framework_export.h"

class CQDataSource;
class CQRowset;

// Non-zero when a and b are equal at that many decimals.
ZQ_FRAMEWORK_EXPORT int IsDoubleEqual(double a, double b, int digits = 2);

// The kinds of master whose shown name the company chooses one by one.
enum class ZQNameKind { Account, Supplier, Customer, Item };

// Whether masters of a kind are shown by their second name (Name2): the
// company's name setting for that kind asks for it, or the clerk works in
// English (the second name being the English one).
ZQ_FRAMEWORK_EXPORT bool ZQShowsName2(ZQNameKind kind);
// The name a clerk sees beside a master's code: Name2 where ZQShowsName2 holds
// and Name2 is not blank, else Name1; trimmed.
ZQ_FRAMEWORK_EXPORT QString ZQMasterName(ZQNameKind kind, const QString& name1, const QString& name2);
// The same of the row a rowset stands on, from its columns Name1 and Name2
// (Name1 alone where the rowset has no Name2), or from the columns at those positions.
ZQ_FRAMEWORK_EXPORT QString ZQMasterName(ZQNameKind kind, const CQRowset& rs);
ZQ_FRAMEWORK_EXPORT QString ZQMasterName(ZQNameKind kind, const CQRowset& rs, int name1, int name2);
// The same as an SQL expression over the Name1 and Name2 columns of a table
// (or its alias) in a statement, for lists that show the name as one column.
ZQ_FRAMEWORK_EXPORT QString ZQMasterNameColumn(ZQNameKind kind, const QString& table);

// The name of a master code as ZQMasterName chooses it; empty when the code or
// the table is not there.
ZQ_FRAMEWORK_EXPORT QString GetItemName(const QString& code);
ZQ_FRAMEWORK_EXPORT QString GetArName(const QString& code);
ZQ_FRAMEWORK_EXPORT QString GetApName(const QString& code);
ZQ_FRAMEWORK_EXPORT QString GetAccountName(const QString& code);
// The kind of master a table holds: ZQAR customers, ZQAP suppliers, ZQItem
// items, anything else (ZQChartOfAccount) accounts; and the name of a code of it.
ZQ_FRAMEWORK_EXPORT ZQNameKind ZQNameKindOf(const QString& table);
ZQ_FRAMEWORK_EXPORT QString GetMasterName(const QString& table, const QString& code);
// The account's kind: 0 a postable account (its name in name), 1 a title
// (header) account, 2 no such account; name is emptied unless the result is 0.
ZQ_FRAMEWORK_EXPORT int GetAccountName(const QString& code, QString& name);

// The packing rate of an item's unit (ZQStkPacking.Rate, else Rate1 / Rate2); 0 when none.
ZQ_FRAMEWORK_EXPORT double GetStkPackingRate(CQRowset& rs, const QString& itemCode, const QString& unitCode);
ZQ_FRAMEWORK_EXPORT double GetStkPackingRate(const QString& itemCode, const QString& unitCode);

// The symbol of a currency (ZQCurrency.Symbol); empty when none.
ZQ_FRAMEWORK_EXPORT QString GetCurrencySumbol(const QString& currencyCode);

// The owner variables of a printed form, names starting with "#": #COMPANYNAME,
// #USERCODE, #USERNAME, #TODAY, #NOWTIME and #DOCNO (the document printed).
// 1 when the name is one of them (value set), else 0 with value empty.
ZQ_FRAMEWORK_EXPORT int ZQOwnerVariable(const QString& name, const QString& docNo, QString& value);

// The company's details for printed forms, read from ZQConfigurations, keyed
// by the column name in upper case (COMPANYNAME, COMPANYNAMEENG, MANAGERNAME,
// MANAGERNAMEENG, ADDRESS, ADDRESSENG, TELEPHONE, TAXNUMBER, TAXBRANCHNO,
// CURRENCYSYMBOL).
ZQ_FRAMEWORK_EXPORT QMap<QString, QString> ZQCompanyDetails(CQDataSource& ds);
// A company variable of a printed form: COMPANY_NAME, COMPANY_NAME_ENG,
// MANAGER_NAME, MANAGER_NAME_ENG, COMPANY_ADDRESS, COMPANY_ADDRESS_ENG,
// COMPANY_TEL, COMPANY_TAXNO; COMPANY_ADDRESS_1 to _3 the address's lines (the
// first the whole address when it has one line); LTD_TAX_n the n-th character
// of a ten-character tax number (outside 1 to 10 the first; empty for a
// number of another length). False for any other name.
ZQ_FRAMEWORK_EXPORT bool ZQCompanyVariable(const QMap<QString, QString>& company, const QString& name, QString& value);
// The n-th character (from 1; outside 1 to 10 the first) of a ten-character
// number, empty for a number of another length.
ZQ_FRAMEWORK_EXPORT QString ZQTaxNumberChar(const QString& number, int n);

// The accounting period (ZQPeriod.PeriodNo) whose dates hold the date (as typed or
// stored); -1 when no period holds it.
ZQ_FRAMEWORK_EXPORT int GetPeriod(CQRowset& rs, const QString& date);
ZQ_FRAMEWORK_EXPORT int GetPeriod(const QString& date);

// The days from the first date to the second, both counted: the same day gives 1,
// the next day 2. 0 when either is not a date.
ZQ_FRAMEWORK_EXPORT int GetDateDiff(const QString& from, const QString& to);

// Copies the rows of a table that meet the condition (empty: all) from a source
// database into the same table of the target (the company database when none),
// in one unit of work: the columns both tables have, but RowOrder, which the target
// numbers itself. The rows copied, or -1 (nothing copied) when the table is not in
// both, or a statement failed.
ZQ_FRAMEWORK_EXPORT long InsertData(CQDataSource& source, const QString& table, const QString& condition = QString(),
                const QVariantList& params = {}, CQDataSource* target = nullptr);

// User log-book actions.
enum { LOGBOOK_NEW = 0, LOGBOOK_EDIT = 1, LOGBOOK_DELETE = 3, LOGBOOK_PRINT = 4 };
// Writes one entry of the user log book (ZQUserLogBook) on the company data source:
// the action's text, a flag kept for callers, the action, the command or form id,
// the document date, the document number and the number of lines. 1 when written.
ZQ_FRAMEWORK_EXPORT int AddUserLogBook(const QString& menuText, int flag, int action, int commandId, const QString& docDate,
                   const QString& docNo, int lineCount);
// The same on a given connection (a document's own, inside its unit of work).
ZQ_FRAMEWORK_EXPORT int AddUserLogBook(CQDataSource& ds, const QString& menuText, int flag, int action, int commandId,
                   const QString& docDate, const QString& docNo, int lineCount);
