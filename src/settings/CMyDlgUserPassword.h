#pragma once
// The log-on password of one user. A user changing his own password types the
// old one first; an administrator sets another user's password without it. The
// new password is typed twice. Nothing typed is kept once the dialog answers.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class ZQ_SETTINGS_EXPORT CMyDlgUserPassword : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32901, IDC_USER = 1001, IDC_OLD_LABEL = 1002, IDC_OLD = 1003, IDC_NEW = 1004, IDC_CONFIRM = 1005,
           IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CMyDlgUserPassword(QWidget* parent = nullptr);

    // Whose password; the logged-on user's own when empty.
    QString m_UserCode;

    bool OnInitDialog() override;
    void OnOK() override;
    // True when the old password is asked (the user's own password).
    bool AsksOldPassword() const { return m_own; }

private:
    void clearTyped();
    bool m_own = true;
};

// Runs the dialog for the logged-on user's own password; true when changed.
ZQ_SETTINGS_EXPORT bool ZQChangeOwnPassword(QWidget* parent = nullptr);
