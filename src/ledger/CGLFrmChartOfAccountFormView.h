#pragma once
// The chart of accounts: one account at a time (code, names, group, level,
// header and voucher-use switches) with, on its first page, the dimensions
// the account is analysed by and the codes it allows per dimension, and where
// the account is used. The account row and its dimension rows are saved in
// one unit of work.

#include "CBaseDialog.h"
#include "CMyBaseDBFormView.h"
#include "ZQLedgerDimensions.h"
#include "zq_ledger_export.h"

class CBInputListWnd;
class CBRunningEdit;
class CGLDlgBudgetCompare;
class CGLDlgPeriodBalance;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// Per dimension (in the order of ZQLedgerDimensions): used, every code, the code list.
struct ZQ_LEDGER_EXPORT ZQDimensionChoice {
    std::array<int, 7> enable{}, all{};
    std::array<QString, 7> codes;
};

// Chooses the allowed codes of each dimension: every code, or codes picked
// from the dimension's code table.
class ZQ_LEDGER_EXPORT CGLDlgSelectDimension : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 11131, IDC_OK = 1008, IDC_CANCEL = 1687 };
    // Controls of dimension i (order of ZQLedgerDimensions): its every-code box,
    // its code field (shown only: the codes come from the picker or the box) and its picker.
    static int AllId(int i);
    static int CodesId(int i);
    static int PickId(int i);
    explicit CGLDlgSelectDimension(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    ZQDimensionChoice m_Choice;

private:
    void pick(int i);
    void refresh(int i);
};

// The first page of the chart form.
class ZQ_LEDGER_EXPORT CGLDlgAccountSeparate : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 343,
        IDC_SELECT = 1045,
        IDC_SELECT_ALL = 1046,
        IDC_SHOW = 1020,
        IDC_USAGE = 1541,
        IDC_GRID = 2525,
    };
    // The check box of dimension i (order of ZQLedgerDimensions).
    static int CheckId(int i);
    explicit CGLDlgAccountSeparate(QWidget* parent = nullptr);

    void Init(CQDataSource& ds);
    void LoadFromChart(CQRowset& rs);
    void Clear();
    bool IsChecked(int i) const;
    // Rewrites the account's ZQAccSeparate rows (inside the save's unit of work).
    bool SaveRows(const QString& accountCode);
    // Separates every account by every switched-on dimension; true when done.
    bool SelectAll();
    int SelectDimensions();
    void FillUsage();
    const ZQDimensionChoice& Choice() const { return m_choice; }
    CBInputListWnd* UsageGrid() const { return m_grid; }

private:
    void loadRows();
    void resetToDefaults();
    QString m_account;
    ZQLedgerSwitches m_switches;
    ZQDimensionChoice m_choice;
    CBInputListWnd* m_grid = nullptr;
    CQDataSource* m_ds = nullptr;
};

class ZQ_LEDGER_EXPORT CGLFrmChartOfAccountFormView : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum {
        IDD = 1701,
        IDC_CODE = 1003,
        IDC_NAME1 = 1001,
        IDC_NAME2 = 1002,
        IDC_GROUP = 1114,
        IDC_LEVEL = 1116,
        IDC_HEADER = 1277,
        IDC_GLACCESS = 2033,
        IDC_TAB = 1540,
        IDC_ALLOW_ALL = 2044,
        IDC_CHANGE_CODE = 2161,
        IDC_GL_REPORT = 2045,
        IDC_TEMPLATE = 1312,
        IDC_SAVE = 1716,
        IDC_NEW = 1712,
        IDC_DELETE = 1717,
        IDC_FIND = 1711,
        COMMAND = 33443,
    };
    CGLFrmChartOfAccountFormView();
    void OnInitialUpdate() override;
    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

    // Button 2044: every account may be used on journal vouchers.
    bool AllowAllAccounts();
    // Button 2161: renames the loaded account everywhere; true when renamed.
    bool ChangeAccountCode();
    // Button 1312: copies the accounts of a template's chart that the company has not yet,
    // after an administrator gave the template password; true when copied.
    bool LoadChartTemplate();
    CGLDlgAccountSeparate* SeparatePage() const { return m_separate; }
    CGLDlgBudgetCompare* BudgetPage() const { return m_budget; }
    CGLDlgPeriodBalance* BalancePage() const { return m_balance; }

protected:
    // F11 saves and F2 finds, as the buttons name them.
    void keyPressEvent(QKeyEvent* e) override;

private:
    CBRunningEdit* m_code = nullptr;
    QComboBox* m_group = nullptr;
    QSpinBox* m_level = nullptr;
    QTabWidget* m_tabs = nullptr;
    CGLDlgAccountSeparate* m_separate = nullptr;
    CGLDlgBudgetCompare* m_budget = nullptr;
    CGLDlgPeriodBalance* m_balance = nullptr;
};
