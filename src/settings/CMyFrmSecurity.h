#pragma once
// The rights form: per user the options and approval code (tab "SPECIAL") and
// the rights per menu command (tab "MENU"); clearing and copying of rights.
// Only an administrator (ZQUSER.IsAdmin = 1) may use it, and no one changes
// his own options or rights.

#include "CBaseFormView.h"
#include "zq_settings_export.h"

class CTabCtrlEx;
class QTableWidget;
class CMyDlgUserOption;
class CMyDlgUserRight;

class ZQ_SETTINGS_EXPORT CMyFrmSecurity : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32054,
        IDC_TAB = 1035,
        IDC_USERS = 1034,
        IDC_SAVE = 1114,
        IDC_CLOSE = 1162,
        IDC_CLEAR = 1163,
        IDC_COPY = 1115,
        kCommand = 20077,
    };
    CMyFrmSecurity();

    void OnInitialUpdate() override;

    // The handlers, as the buttons run them.
    void PickUser(int row);
    bool OnSave();
    void OnClose();
    void OnClearAll();
    void OnCopy();

    bool IsChanged() const { return m_changed; }
    QString SelectedUser() const { return m_user; }
    QTableWidget* Users() const { return m_users; }
    CMyDlgUserOption* OptionPage() const { return m_options; }
    CMyDlgUserRight* RightPage() const { return m_rights; }

protected:
    bool HasUnsavedChanges() const override { return m_changed && !m_user.isEmpty(); }
    QString UnsavedChangesQuestion() const override { return QStringLiteral("Do you to save any changed ?"); }
    bool SaveUnsavedChanges() override { return OnSave(); }

private:
    bool CheckAdministrator();
    bool CheckNotOwn(const QString& user);
    void FillUsers();
    CTabCtrlEx* m_tab = nullptr;
    QTableWidget* m_users = nullptr;
    CMyDlgUserOption* m_options = nullptr;
    CMyDlgUserRight* m_rights = nullptr;
    QString m_user;
    bool m_changed = false;
};
