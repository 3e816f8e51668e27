#pragma once
// "Password": guards the loading of configuration templates on a database
// server. Only an administrator passes; the password is an installation
// setting kept as a salted hash. While none is set, the administrator's first
// password, typed twice, becomes it.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class ZQ_SETTINGS_EXPORT CMyDlgTemplatePassword : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 17021, IDC_PASSWORD = 1010, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CMyDlgTemplatePassword(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    bool IsAccepted() const { return m_accepted; }

private:
    bool m_accepted = false;
};
