#pragma once
// The texts the formula dialogs build for a cell: ledger terms from their
// fields, period operands from a choice, saved-sum markers, and the start
// state of the period dialog read back from an operand.

#include <QString>

#include "zq_statements_export.h"

// The fields of the account formula dialog.
struct ZQ_STATEMENTS_EXPORT ZQAccountTermFields {
    bool budget = false;
    QString budgetCode;
    bool byGroup = false;
    QString accounts, groups, departments, projects, allocations, branches, jobs, parts, sides, year;
};

// The choices of the period dialog.
enum ZQPeriodChoice {
    ZQPeriodByNumber = 0, ZQPeriodByDates = 1, ZQPeriodPlusMinus = 2, ZQPeriodOfSheet = 3,
    ZQPeriodBalanceFirst = 4, ZQPeriodSumPrevious = 5, ZQPeriodBalancePrevious = 6
};

struct ZQ_STATEMENTS_EXPORT ZQPeriodFields {
    int choice = ZQPeriodOfSheet;
    int fromPeriod = 0, toPeriod = 0;
    QString fromDate, toDate, plusMinus;
};

namespace ZQFormulaBuilder {
// "BUDGET(code)", or the qualifiers of the filled fields joined by "~".
ZQ_STATEMENTS_EXPORT QString BuildAccountTerm(const ZQAccountTermFields& f);
// The fields a term holds (the year is not read back).
ZQ_STATEMENTS_EXPORT ZQAccountTermFields ReadAccountTerm(const QString& term);
// A picked account added to the field: the first alone, a second after ":"
// (a range), any further after ",".
ZQ_STATEMENTS_EXPORT QString AddPickedAccount(const QString& field, const QString& code);
ZQ_STATEMENTS_EXPORT QString PeriodOperand(const ZQPeriodFields& f);
// The operand of own dates: PERIOD(DATE,from:to).
ZQ_STATEMENTS_EXPORT QString DateOperand(const QString& fromDate, const QString& toDate);
ZQ_STATEMENTS_EXPORT ZQPeriodFields ReadPeriodOperand(const QString& operand);
// A "SETFS(n)" marker taken out of a formula.
ZQ_STATEMENTS_EXPORT QString RemoveSetMarker(const QString& formula);
// The saved-sum choice: slot 0 none, reading takes the sum, else the result is saved.
ZQ_STATEMENTS_EXPORT QString ApplySavedSum(const QString& formula, int slot, bool reading);
} // namespace ZQFormulaBuilder
