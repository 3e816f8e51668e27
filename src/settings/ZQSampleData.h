#pragma once
// The sample company data shipped with the program (":/sample/*.tsv", one
// file a table), the sample database "ExampleData.db" made from it, the
// import of that database into a company and the loading of configuration
// templates from it. Both copies run in one unit of work: nothing of a failed
// copy remains, and a failure is reported as one.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "zq_settings_export.h"

class CQDataSource;

struct ZQ_SETTINGS_EXPORT ZQSampleTable {
    QString table;
    QStringList columns;
    QList<QVariantList> rows; // an empty value is a null
};
// The shipped sample tables, in name order.
ZQ_SETTINGS_EXPORT QList<ZQSampleTable> ZQShippedSample();

// Writes the shipped rows into a database that holds the company schema.
// False, with the reason and nothing written, when a table or column is
// unknown or a row cannot be written.
ZQ_SETTINGS_EXPORT bool ZQLoadSampleRows(CQDataSource& ds, QString* error = nullptr);

// Opens the twelve monthly accounting periods of the given year (numbered 1 to
// 12), replacing whatever periods the company had. False when a row failed.
ZQ_SETTINGS_EXPORT bool ZQOpenYearPeriods(CQDataSource& company, int year);

// What a company made new starts with, where it has none yet: the company
// options of the sample under the name given (the sample's own name when
// empty), the accounting periods of the given year, open, the settings of
// every configuration key (number formats, document groups, find lists and
// printed forms), and the warehouses and shelves the document groups put
// their goods on, so that every form numbers, finds and prints at once. The
// masters, the ledger and the sample documents come with the sample import.
// One unit of work; false with the reason when a row could not be written.
ZQ_SETTINGS_EXPORT bool ZQStartNewCompany(CQDataSource& company, const QString& name, int year, QString* error = nullptr);
// The tables a company made new takes from the sample.
ZQ_SETTINGS_EXPORT QStringList ZQNewCompanyTables();

// The sample documents the sample database holds beside the shipped rows,
// saved through the program's own forms (the program installs the maker, since
// the forms live in modules that come after the settings). The maker runs on
// the sample database file, closed, once the shipped rows and the current
// year's periods are in; version names what it makes, so that the database is
// made again when it changes, and each month, so that its documents stay
// current. False, with the reason, when the documents could not be saved.
using ZQSampleDocumentsMaker = std::function<bool(const QString& sampleFile, QString* error)>;
ZQ_SETTINGS_EXPORT void ZQSetSampleDocumentsMaker(ZQSampleDocumentsMaker maker, const QString& version);

// The sample database of a folder: "ExampleData.db", made from the shipped
// sample when it is missing or was made from another sample or schema.
ZQ_SETTINGS_EXPORT QString ZQExampleDataPath(const QString& folder);
// The path, or empty (with the reason) when it could not be made.
ZQ_SETTINGS_EXPORT QString ZQEnsureExampleData(const QString& folder, QString* error = nullptr);
// The same, where blank is a company database on file that holds the company
// schema just applied and no row yet: a sample database to be made starts as
// a copy of it instead of applying the schema once more (most of the making
// when the documents are not counted).
ZQ_SETTINGS_EXPORT QString ZQEnsureExampleDataFrom(const QString& folder, CQDataSource& blank, QString* error = nullptr);

// Copies every table of the sample database that holds rows into the company
// database. A table the company lacks, or one that already holds rows there,
// is left alone and listed as skipped, so that an import never doubles rows.
struct ZQ_SETTINGS_EXPORT ZQSampleImportResult {
    bool ok = false;
    QStringList copied, skipped;
    long rows = 0;
    QString error;
};
ZQ_SETTINGS_EXPORT ZQSampleImportResult ZQImportSampleData(CQDataSource& sample, CQDataSource& company,
                                        const std::function<void(int done, int total)>& progress = {});

// The kinds of settings a template load replaces.
enum ZQTemplateKind : int { ZQTPL_FIND = 1, ZQTPL_FORM = 2, ZQTPL_DOC = 4 };
// For each key, the company's rows of each chosen kind are replaced by the
// template's rows of that key. A kind the template holds no rows of for the
// key is left as it is. keysLoaded counts the keys that changed.
struct ZQ_SETTINGS_EXPORT ZQTemplateLoadResult {
    bool ok = false;
    int keysLoaded = 0;
    QString error;
};
ZQ_SETTINGS_EXPORT ZQTemplateLoadResult ZQLoadConfigTemplates(CQDataSource& templates, CQDataSource& company, const QStringList& keys,
                                           int kinds);

// The password that guards the template load on a database server: an
// installation setting kept as a salted hash in the connection configuration.
// There is none until an administrator sets one.
ZQ_SETTINGS_EXPORT bool ZQHasTemplatePassword();
ZQ_SETTINGS_EXPORT bool ZQSetTemplatePassword(const QString& password);
ZQ_SETTINGS_EXPORT bool ZQCheckTemplatePassword(const QString& typed);
