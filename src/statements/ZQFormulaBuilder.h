#pragma once
// The texts the formula dialogs build for a cell: ledger terms from their
// fields, period operands from a choice, saved-sum markers, and the start
// state of the period dialog read back from an operand.

#include <QString>

// The fields of the account formula dialog.
struct ZQAccountTermFields {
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

struct ZQPeriodFields {
    int choice = ZQPeriodOfSheet;
    int fromPeriod = 0, toPeriod = 0;
    QString fromDate, toDate, plusMinus;
};

namespace ZQFormulaBuilder {
// "BUDGET(code)", or the qualifiers of the filled fields joined by "~".
QString BuildAccountTerm(const ZQAccountTermFields& f);
// The fields a term holds (the year is not read back).
ZQAccountTermFields ReadAccountTerm(const QString& term);
// A picked account added to the field: the first alone, a second after ":"
// (a range), any further after ",".
QString AddPickedAccount(const QString& field, const QString& code);
QString PeriodOperand(const ZQPeriodFields& f);
// The operand of own dates: PERIOD(DATE,from:to).
QString DateOperand(const QString& fromDate, const QString& toDate);
ZQPeriodFields ReadPeriodOperand(const QString& operand);
// A "SETFS(n)" marker taken out of a formula.
QString RemoveSetMarker(const QString& formula);
// The saved-sum choice: slot 0 none, reading takes the sum, else the result is saved.
QString ApplySavedSum(const QString& formula, int slot, bool reading);
} // namespace ZQFormulaBuilder
