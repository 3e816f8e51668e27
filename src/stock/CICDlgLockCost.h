#pragma once
// Stock period lock: lists every stock line dated inside one accounting
// period and sets or clears, document by document, the cost lock of its line
// table. Locked lines keep their cost whenever stock is costed again.
// Writing the marks is one unit of work: every mark is written, or, when a
// statement fails, none.

#include "ZQStockTools.h"
#include "zq_stock_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CQDataSource;
class QCheckBox;
class QProgressBar;

class ZQ_STOCK_EXPORT CICDlgLockCost : public CICStockToolDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1766,
        IDC_PERIOD = 1467,
        IDC_PERIOD_LABEL = 1468,
        IDC_SPIN_UP = 1383,
        IDC_SPIN_DOWN = 1384,
        IDC_FROM_DATE = 1200,
        IDC_FROM_LABEL = 1202,
        IDC_TO_DATE = 1201,
        IDC_TO_LABEL = 1203,
        IDC_SELECT_ALL = 1344,
        IDC_PROGRESS = 1088,
        IDC_COUNT = 1388,
        IDC_GRID = 1042,
        IDC_SHOW = 2014,
        IDC_SAVE = 2013,
        IDC_CLOSE = 22009,
    };
    explicit CICDlgLockCost(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    // The up-down control: a step of delta 1 lowers the period, never below 0.
    void OnSpin(int delta);
    // The period field lost the focus: its dates, or the message.
    void OnPeriodChanged();
    void OnShowList();
    void OnSelectAll(bool on);
    void OnSave();

    CBInputListWnd* Grid() const { return m_grid; }

private:
    CQDataSource* m_ds = nullptr;
    CBMergeEdit* m_period = nullptr;
    CBMergeEdit* m_from = nullptr;
    CBMergeEdit* m_to = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QProgressBar* m_progress = nullptr;
    CBInputListWnd* m_grid = nullptr;
};

// The text of a stock kind (MyType) in the user's language; empty for another kind.
ZQ_STOCK_EXPORT QString ZQStockKindText(int kind);
