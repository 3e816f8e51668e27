#pragma once
// Confirms a user code and that user's debt password before a destructive
// action. The debt password is kept as a salted hash; an older clear value is
// accepted once and replaced by its hash. An empty password never passes.

#include "CBaseDialog.h"
#include "ZQDebtPassword.h"
#include "zq_app_export.h"

class ZQ_APP_EXPORT CDlgEnterUser : public CMyBaseDialog {
    Q_OBJECT
    // Read by forms of other modules, which make the dialog by its class name.
    Q_PROPERTY(int m_bVerified MEMBER m_bVerified)
public:
    explicit CDlgEnterUser(QWidget* parent = nullptr);
    enum { IDD = 32618, IDC_USER = 1002, IDC_PASSWORD = 1003 };

    void OnOK() override;
    void OnCancel() override;
    // Set when the code and the debt password matched; callers rely on it alone.
    int m_bVerified = 0;
    QString VerifiedUser() const { return m_user; }

private:
    QString m_user;
};
