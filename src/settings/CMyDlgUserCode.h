#pragma once
// The list of users: code, name, comment, icon and order. Only an
// administrator may change it; a renamed or removed user takes its rights
// rows along, in the same unit of work.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBInputListWnd;

class ZQ_SETTINGS_EXPORT CMyDlgUserCode : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 191, IDC_GRID = 1, IDC_SAVE = 1008, IDC_CANCEL = 2, IDC_NOTE = 1238, IDC_PASSWORD = 1239 };
    enum { COL_CODE = 0, COL_NAME = 1, COL_COMMENT = 2, COL_PICTURE = 3 };
    explicit CMyDlgUserCode(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Save: writes every row in one unit of work and closes with OK; on a
    // failure tells the user, writes nothing and stays open.
    void OnOK() override;
    CBInputListWnd* Grid() const { return m_grid; }
    // "Password...": the administrator sets the log-on password of the chosen saved user.
    void OnPassword();
    // Runs the password dialog for one user; true when the password was set.
    bool SetPassword(const QString& code);

private:
    void PickPicture(int row);
    CBInputListWnd* m_grid = nullptr;
};
