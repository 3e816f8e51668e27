#pragma once
// "Set Work Date": asks, after the log-on, for the date new documents take.
// On OK the date text as the field shows it ("DD/MM/YYYY", in the era the
// screen uses) is kept; the shell reads it from the property "WorkDate".

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBMergeEdit;

class ZQ_SETTINGS_EXPORT CMyDlgSetWorkDate : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(QString WorkDate READ WorkDate)
public:
    enum { IDD = 446, IDC_DATE = 1022, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CMyDlgSetWorkDate(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    // The date chosen; empty until OK.
    QString WorkDate() const { return m_date; }
    CBMergeEdit* DateEdit() const { return m_edit; }

private:
    CBMergeEdit* m_edit = nullptr;
    QString m_date;
};
