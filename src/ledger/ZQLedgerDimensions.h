#pragma once
// The seven analysis dimensions of voucher lines: their line column, the
// switch of the company and of an account, their code table and the number a
// dimension's allowed codes are kept under in ZQAccSeparate.

#include <QString>
#include <QStringList>
#include <array>

#include "zq_ledger_export.h"

class CQDataSource;

struct ZQ_LEDGER_EXPORT ZQLedgerDimension {
    const char* column;    // line column ("DepartCode")
    const char* separate;  // switch column of ZQConfigurations and ZQChartOfAccount ("DepartSeparate")
    const char* table;     // code table ("ZQDepartment")
    const char* caption;   // caption key of the grid column
    const char* listName;  // caption of the name column of its code list
    int separateType;      // SeparateType in ZQAccSeparate
};

// In the order the voucher grids show them: department, project, allocation,
// job, branch, part, side.
ZQ_LEDGER_EXPORT const std::array<ZQLedgerDimension, 7>& ZQLedgerDimensions();

// The order the chart form's budget and balance pages show the dimensions:
// allocation, branch, department, job, part, project, side (indices into the above).
ZQ_LEDGER_EXPORT const std::array<int, 7>& ZQLedgerPageDimensionOrder();

// The company's switches (1 = on) in that order, and whether lines carry an
// extra description; all off when the configuration row is missing.
struct ZQ_LEDGER_EXPORT ZQLedgerSwitches {
    std::array<int, 7> on{};
    int exDescription = 0;
};
ZQ_LEDGER_EXPORT ZQLedgerSwitches ZQReadLedgerSwitches(CQDataSource& ds);

// What an account admits in one dimension: nothing, every code, or a list.
struct ZQ_LEDGER_EXPORT ZQAccountDimension {
    bool uses = false;      // the account's switch is 1
    bool all = false;       // "_ALL"
    QStringList codes;      // the allowed codes, trimmed and upper case
    // Whether a code typed into a line may stay: an account that does not use
    // the dimension leaves it to the save's check, one that does admits "_ALL"
    // or its listed codes (none when it has no row).
    bool Admits(const QString& code) const;
};
// The account as the voucher grids read it; found is false for an unknown code.
struct ZQ_LEDGER_EXPORT ZQAccountRules {
    bool found = false;
    QString code, name1, name2;
    int isHeader = 0, isGLAccess = 1;
    std::array<ZQAccountDimension, 7> dims;
};
ZQ_LEDGER_EXPORT ZQAccountRules ZQReadAccountRules(CQDataSource& ds, const QString& code);

// The condition a dimension cell's code list gets for an account: nothing
// listed for an unknown account or one not analysed by the dimension, every
// code for "_ALL" (empty condition), else its listed codes.
ZQ_LEDGER_EXPORT QString ZQDimensionListFilter(const ZQAccountRules& account, int dim);
// Whether a code typed into a dimension cell may stay beside the account: an
// empty code always; an unknown account or one not analysed by the dimension keeps it only
// when keepUnused (the save's check then refuses it); a listed code must also
// be in the dimension's code table.
ZQ_LEDGER_EXPORT bool ZQDimensionCodeAllowed(CQDataSource& ds, const ZQAccountRules& account, int dim, const QString& code,
                            bool keepUnused);

class QComboBox;
class QWidget;
// Fills a journal-book field from ZQGLBook: "code name" shown, the code as the entry's data.
ZQ_LEDGER_EXPORT void ZQFillGLBookCombo(QComboBox* combo, CQDataSource& ds);
// The chart-of-accounts list of the profit accounts (group 3): the code
// picked, empty when the list was closed without one.
ZQ_LEDGER_EXPORT QString ZQPickProfitAccount(QWidget* parent);
