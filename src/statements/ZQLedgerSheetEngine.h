#pragma once
// The ledger side of statement formulas. A ledger term is a chain of
// qualifiers joined by "~", each KEYWORD(argument): ACC, ACCGRP, BUDGET, DEP,
// PROJ, ALLOCATE, JOB, PART, SIDE, BRANCH and YEAR. An argument is a code, a
// range "a:b", or a list of both separated by ",". The period operand says
// which periods ("PERIOD(NO,n)", "PERIOD(NO,a:b)", "PERIOD(NO,+n)" from the
// computed period) or dates ("PERIOD(DATE,d1:d2)") to sum.
//
// Sums are debit less credit, read from the period balances (by period), the
// balances of closed years (YEAR) or the confirmed voucher lines (by date),
// never by adding up a period's lines. Every code and date is bound as a
// parameter; table and column names come only from the keyword table.

#include "ZQSheetEngine.h"

#include <QVariantList>

#include "zq_statements_export.h"

// A condition of a statement: its text (starting with a blank) and the values
// of its "?" marks.
struct ZQ_STATEMENTS_EXPORT ZQSqlCond {
    QString text;
    QVariantList params;
    bool isEmpty() const { return text.isEmpty(); }
};

// A period operand as read: dates or period numbers, one or a range.
struct ZQ_STATEMENTS_EXPORT ZQPeriodOperand {
    bool valid = false;
    bool isDate = false;
    bool isRange = false;
    QString from, to;
};

class ZQ_STATEMENTS_EXPORT ZQLedgerSheetEngine : public ZQSheetEngine {
public:
    ZQLedgerSheetEngine(ZQSheetData& sheet, CQDataSource* ds);

    int CheckSumType(QString& formula, int* n) override;
    QString EvaluateLedgerTerm(const QString& term, const QString& period) override;

    // The company's dimension switches, from ZQConfigurations.
    void LoadSeparateSwitches();
    // Title lines: with "&", upper case and the company name and period dates put in.
    void ExpandTitleText(QString& title);
    // The statement of the voucher lines behind a ledger-term cell (empty for
    // an expression or an empty formula).
    ZQSqlCond BuildDetailSelect(const _FS_FML_CELL_OBJECT& cell);

    // The parts, open to tests.
    ZQSqlCond BuildCodeCondition(const QString& term, const QString& keyword, const QString& column, const QString& table);
    ZQPeriodOperand ReadPeriod(const QString& operand) const;
    ZQSqlCond BuildPeriodCondition(const QString& operand) const;
    ZQSqlCond BuildDateCondition(const QString& operand);
    QString GetPeriodDateText(int period, bool start);
    bool ExpandAccountGroups(QString& term);
    ZQSqlCond BuildBudgetCondition(const ZQSqlCond& budget);
    QString GetAccountSum(const QString& term, const QString& operand);
    QString GetBudgetSum(const QString& term, const QString& operand);
    QString RunSumQuery(const ZQSqlCond& statement);
    static QString ReadArgument(const QString& term, const QString& keyword, bool* found = nullptr);

    QString m_strCompanyName;
    int m_bDepartSeparate = 0, m_bProjectSeparate = 0, m_bAllocateSeparate = 0, m_bJobSeparate = 0, m_bPartSeparate = 0,
        m_bSideSeparate = 0, m_bBranchSeparate = 0;

private:
    // The period condition of a sum (balances) and whether it reads voucher lines.
    ZQSqlCond sumPeriod(const QString& operand, bool* byDate);
    ZQSqlCond detailDates(const QString& period);
    void appendCodeConditions(const QString& term, ZQSqlCond& where);
    int periodNumber(const QString& text) const;
};
