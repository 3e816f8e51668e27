#pragma once
// The start numbers and the count of an automatic serial run.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgAutoSerial : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32152 };
    explicit CLIBDlgAutoSerial(QWidget* parent = nullptr);

    CBMergeEdit* m_StartCtrlNoEdit = nullptr;     // 1042
    CBMergeEdit* m_CountEdit = nullptr;           // 1041
    CBMergeEdit* m_StartRegisterNoEdit = nullptr; // 1043
    CBMergeEdit* m_StartCaseNoEdit = nullptr;     // 1044
    QString m_StartCtrlNo;
    QString m_Count;
    QString m_StartRegisterNo;
    QString m_StartCaseNo;
    int m_CopyCtrlNo = 0;
    int m_UseCaseNo = 0;

    bool OnInitDialog() override;
    void OnOK() override;
    // Leaving the start control number.
    bool CheckStartCtrlNo();

private:
    QString m_checked;
};
