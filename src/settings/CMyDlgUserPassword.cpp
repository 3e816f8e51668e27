/*
 * Asks for a new log-on password and stores it, for the logged-on user or, when an administrator
 * runs it, for somebody else. OnInitDialog settles the user in m_UserCode and records in m_own
 * whether that is the logged-on user; OnOK relies on both, so OnInitDialog has to run first. The
 * dialog closes with success once ZQSetLogonPassword has succeeded, while a refusal leaves it open
 * with emptied fields.
 */
#include "CMyDlgUserPassword.h"

#include "CZQSWinApp.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQControlLayout.h"
#include "ZQUserPassword.h"

#include <QGridLayout>
#include <QPushButton>


CMyDlgUserPassword::CMyDlgUserPassword(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("USERPW_TITLE")));
    auto* grid = new QGridLayout(this);
    ZQLayOut(*this, this, grid,
             {{-1, ZQCtl::Label, "USERPW_USER$รหัสผู้ใช้:", 0, 0},
              {IDC_USER, ZQCtl::Label, "", 0, 1},
              {IDC_OLD_LABEL, ZQCtl::Label, "USERPW_OLD$รหัสผ่านเดิม:", 1, 0},
              {IDC_OLD, ZQCtl::Secret, "", 1, 1},
              {-1, ZQCtl::Label, "NEW_PASSWORD$รหัสผ่านใหม่", 2, 0},
              {IDC_NEW, ZQCtl::Secret, "", 2, 1},
              {-1, ZQCtl::Label, "CONFIRM_PASSWORD$ยืนยันรหัสผ่านใหม่", 3, 0},
              {IDC_CONFIRM, ZQCtl::Secret, "", 3, 1},
              {IDC_OK, ZQCtl::Button, "USERPW_OK$ตกลง", 4, 0},
              {IDC_CANCEL, ZQCtl::Button, "USERPW_CANCEL$ยกเลิก", 4, 1}});
    GetDlgItemT<QPushButton>(IDC_OK)->setDefault(true);
    connect(GetDlgItemT<QPushButton>(IDC_OK), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(GetDlgItemT<QPushButton>(IDC_CANCEL), &QPushButton::clicked, this, [this] {
        clearTyped();
        OnCancel();
    });
}

// The code is trimmed and compared without regard to case, so " abc" typed while ABC is logged on
// still counts as the own password. A user who is neither the owner nor an administrator gets
// false before a field is filled.
bool CMyDlgUserPassword::OnInitDialog()
{
    CZQSWinApp& app = ZQApp();
    if (m_UserCode.trimmed().isEmpty())
        m_UserCode = app.UserCode;
    m_UserCode = m_UserCode.trimmed();
    m_own = m_UserCode.compare(app.UserCode.trimmed(), Qt::CaseInsensitive) == 0;
    if (m_UserCode.isEmpty() || (!m_own && !app.IsAdministrator())) {
        AfxMessageBox(ZQRes(QStringLiteral("SECURITY_ADMIN_ONLY")), MB_ICONSTOP);
        return false;
    }
    SetDlgItemText(IDC_USER, m_UserCode);
    ShowControl(IDC_OLD_LABEL, m_own);
    ShowControl(IDC_OLD, m_own);
    clearTyped();
    GotoDlgCtrl(m_own ? IDC_OLD : IDC_NEW);
    return true;
}

void CMyDlgUserPassword::clearTyped()
{
    for (int id : {int(IDC_OLD), int(IDC_NEW), int(IDC_CONFIRM)})
        SetDlgItemText(id, QString());
}

// The text is copied out and the fields emptied first, so a refused user starts again from blank
// boxes. The rights test is repeated with the administrator state at the time of saving.
void CMyDlgUserPassword::OnOK()
{
    QString old = GetDlgItemText(IDC_OLD), typed = GetDlgItemText(IDC_NEW), again = GetDlgItemText(IDC_CONFIRM);
    clearTyped();
    const auto forget = [&] {
        for (QString* s : {&old, &typed, &again})
            s->fill(QLatin1Char(' '));
    };
    const auto refuse = [&](const char* key, int focus) {
        forget();
        AfxMessageBox(ZQRes(QString::fromLatin1(key)), MB_ICONWARNING);
        GotoDlgCtrl(focus);
    };
    if (m_UserCode.isEmpty() || (!m_own && !ZQApp().IsAdministrator())) {
        forget();
        AfxMessageBox(ZQRes(QStringLiteral("SECURITY_ADMIN_ONLY")), MB_ICONSTOP);
        return;
    }
    if (m_own && !ZQCheckLogonPassword(m_UserCode, old))
        return refuse("USERPW_OLD_WRONG", IDC_OLD);
    if (typed.isEmpty())
        return refuse("PASSWORD_EMPTY", IDC_NEW);
    if (typed != again)
        return refuse("PASSWORD_NOT_MATCH", IDC_NEW);
    QString error;
    // This needs typed intact, so forget may run after it but not before.
    const bool ok = ZQSetLogonPassword(m_UserCode, typed, &error);
    forget();
    if (!ok) {
        AfxMessageBox(ZQRes(QStringLiteral("OWNER_PASSWORD_FAILED")) + (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
                      MB_ICONERROR);
        return;
    }
    AfxMessageBox(ZQRes(QStringLiteral("OWNER_PASSWORD_CHANGED")), MB_ICONINFORMATION);
    CMyBaseDialog::OnOK();
}

bool ZQChangeOwnPassword(QWidget* parent)
{
    // m_UserCode is left empty below, which makes OnInitDialog take the logged-on user; with
    // nobody logged on no dialog opens.
    if (ZQApp().UserCode.trimmed().isEmpty())
        return false;
    CMyDlgUserPassword dlg(parent);
    return dlg.DoModal() == IDOK;
}
