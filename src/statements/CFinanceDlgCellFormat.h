#pragma once
// The format of a formula cell: its formula, its period (built in the period
// dialog), alignment, sign rule, decimals, separators, printing and font.
// Also the period dialog: by period numbers, own dates, plus or minus from
// the computed period, the sheet's period, or the opening and earlier balances.

#include "CBaseDialog.h"
#include "ZQFormulaBuilder.h"
#include "zq_statements_export.h"

class _FS_FML_CELL_OBJECT;

class ZQ_STATEMENTS_EXPORT CFinanceDlgPeriodFormula : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 422, IDC_CHOICE = 1781, IDC_FROM_PERIOD = 1451, IDC_TO_PERIOD = 1078, IDC_FROM_DATE = 1111,
           IDC_TO_DATE = 1112, IDC_PLUS_MINUS = 1073, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CFinanceDlgPeriodFormula(const QString& operand, QWidget* parent = nullptr);
    void OnOK() override;
    // The operand the choice and fields make (after OK).
    QString Operand() const { return m_operand; }
    void SetFields(const ZQPeriodFields& f);
    ZQPeriodFields Fields() const;

private:
    QString m_operand;
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgCellFormat : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1717, IDC_FORMULA = 1782, IDC_ALIGN = 1145, IDC_SIGN = 1144, IDC_DECIMALS = 1127, IDC_COMMA = 1126,
           IDC_NO_VALUE = 1191, IDC_NO_ZERO = 1192, IDC_NO_ZERO_ROW = 1190, IDC_BOLD = 1150, IDC_ITALIC = 1187,
           IDC_UNDERLINE = 1137, IDC_STRIKE = 1188, IDC_PERIOD = 1071, IDC_PERIOD_BUTTON = 1025, IDC_SUM_TYPE_BUTTON = 1026, IDC_ACCOUNT_BUTTON = 1024,
           IDC_DECIMALS_SPIN = 1261, IDC_OK = 1,
           IDC_CANCEL = 2 };
    explicit CFinanceDlgCellFormat(const _FS_FML_CELL_OBJECT& cell, QWidget* parent = nullptr);
    // The fields written into the cell.
    void WriteTo(_FS_FML_CELL_OBJECT& cell) const;
    // Opens the period dialog on the cell's period.
    void OnPeriod();
    // Opens the ledger-term builder on the formula.
    void OnAccountFormula();
    // Opens the saved-sum dialog: the formula saves its result in a slot or reads one.
    void OnSumType();

private:
    QString m_period;
};
