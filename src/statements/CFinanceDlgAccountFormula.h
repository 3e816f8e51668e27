#pragma once
// The ledger-term builder of a formula cell (accounts or account groups, the
// dimensions, the year, or a budget), the print format of a whole column's
// cells, and the new account of a whole row.

#include "CBaseDialog.h"
#include "ZQFormulaBuilder.h"
#include "zq_statements_export.h"

class CQDataSource;
class _FS_FML_CELL_OBJECT;

class ZQ_STATEMENTS_EXPORT CFinanceDlgAccountFormula : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1718, IDC_BUDGET = 1816, IDC_BUDGET_CODE = 1036, IDC_BY_ACCOUNT = 1813, IDC_BY_GROUP = 1814,
           IDC_ACCOUNTS = 1140, IDC_PICK_ACCOUNT = 1141, IDC_GROUPS = 1142, IDC_PICK_GROUP = 1145,
           IDC_DEPARTMENTS = 1035, IDC_PICK_DEPARTMENT = 1143, IDC_PROJECTS = 1146, IDC_PICK_PROJECT = 1147,
           IDC_ALLOCATIONS = 1039, IDC_PICK_ALLOCATION = 1149, IDC_BRANCHES = 1151, IDC_PICK_BRANCH = 1152,
           IDC_JOBS = 1153, IDC_PICK_JOB = 1154, IDC_PARTS = 1155, IDC_PICK_PART = 1156, IDC_SIDES = 1157,
           IDC_PICK_SIDE = 1158, IDC_YEAR = 1074, IDC_TERM = 1013, IDC_OK = 1, IDC_CANCEL = 2 };
    CFinanceDlgAccountFormula(const QString& term, CQDataSource* ds, QWidget* parent = nullptr);
    void OnOK() override;
    // The term rebuilt from the fields and shown.
    void BuildFormula();
    void OnBudget();
    void OnMode();
    // The chart-of-accounts list: the account is added as a range end or a list item.
    void OnPickAccount();
    // The multiple choice of a dimension table (or the account groups) for a field.
    void OnPickCodes(int field);
    ZQAccountTermFields Fields() const;

    QString m_strTerm;

private:
    void setFields(const ZQAccountTermFields& f);
    CQDataSource* m_ds;
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgCellPrintFormat : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32605, IDC_ALIGN = 1145, IDC_SIGN = 1144, IDC_DECIMALS = 1127, IDC_COMMA = 1126, IDC_NO_VALUE = 1191,
           IDC_NO_ZERO = 1192, IDC_NO_ZERO_ROW = 1190, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CFinanceDlgCellPrintFormat(QWidget* parent = nullptr);
    // The column's display fields written into a cell (alignment, sign rule,
    // decimals, separators and the three no-print switches).
    void WriteTo(_FS_FML_CELL_OBJECT& cell) const;
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgChangeAccountCode : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32599, IDC_FROM = 1043, IDC_TO = 1044, IDC_OK = 1, IDC_CANCEL = 2 };
    CFinanceDlgChangeAccountCode(const QString& from, CQDataSource* ds, QWidget* parent = nullptr);
    void OnOK() override;
    // The browse of the new account: the chosen account's code replaces the text.
    void OnBrowse();

    QString m_strTo;

private:
    CQDataSource* m_ds;
};
