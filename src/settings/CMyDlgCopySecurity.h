#pragma once
// Copies the options and rights of the source user onto another user.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBMergeEdit;

class ZQ_SETTINGS_EXPORT CMyDlgCopySecurity : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1951, IDC_TARGET = 1093, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CMyDlgCopySecurity(QWidget* parent = nullptr);

    QString m_SourceCode;
    CBMergeEdit* Target() const { return m_target; }

    bool OnInitDialog() override;
    // Copies and stays open for a further copy.
    void OnOK() override;

private:
    void PickTarget();
    CBMergeEdit* m_target = nullptr;
};
