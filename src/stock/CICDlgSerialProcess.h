#pragma once
// Repair of the serial-number register: fills the missing same-day order of
// the serial movements, removes movements whose document line no longer
// exists, and gives a serial without warehouse or shelf the place of its
// latest movement. One run is one unit of work.

#include "ZQStockTools.h"
#include "zq_stock_export.h"

class CBMergeEdit;
class CQDataSource;
class QProgressBar;

class ZQ_STOCK_EXPORT CICDlgSerialProcess : public CICStockToolDialog {
    Q_OBJECT
public:
    enum { IDD = 3763, IDC_FROM = 1404, IDC_TO = 1405, IDC_TO_LABEL = 1406, IDC_PROGRESS = 1088, IDC_STATUS = 1238,
           IDC_PROCESS = 1008, IDC_CANCEL = 2 };
    explicit CICDlgSerialProcess(QWidget* parent = nullptr);

    // The control number the register form shows, put into the from field.
    QString m_StartCtrlNo;

    bool OnInitDialog() override;
    // The rebuild; false when a statement failed (nothing changed then).
    bool OnProcess();

private:
    bool Rebuild(CQDataSource& ds);
    CQDataSource* m_ds = nullptr;
    CBMergeEdit* m_from = nullptr;
    CBMergeEdit* m_to = nullptr;
    QProgressBar* m_progress = nullptr;
};
