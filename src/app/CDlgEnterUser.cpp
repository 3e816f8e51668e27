/*
 * Asks for a user code and a password and leaves the outcome in m_bVerified and m_user for the
 * caller. OnOK closes the dialog only when ZQCheckDebtPassword accepts the pair; a refusal keeps
 * it open for another try. Both members are set together on every way out of OnOK and OnCancel.
 */
#include "CDlgEnterUser.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQPassword.h"
#include "ZQUi.h"

#include "ZQTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CDlgEnterUser);

CDlgEnterUser::CDlgEnterUser(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("ENTERUSER_TITLE")));
    auto* user = RegisterControlT(IDC_USER, new QLineEdit(this));
    auto* pw = RegisterControlT(IDC_PASSWORD, new QLineEdit(this));
    pw->setEchoMode(QLineEdit::Password);
    auto* ok = RegisterControlT(1, new QPushButton(ZQRes(QStringLiteral("OK")), this));
    auto* cancel = RegisterControlT(2, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this]() { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this]() { OnCancel(); });
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("LOGON_USER")), this), 0, 0);
    grid->addWidget(user, 0, 1);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("LOGON_PASSWORD")), this), 1, 0);
    grid->addWidget(pw, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setMinimumWidth(300);
}

void CDlgEnterUser::OnOK()
{
    // Spaces around the code are dropped, but those in the password count.
    const QString code = GetDlgItemText(IDC_USER).trimmed();
    const QString password = GetDlgItemText(IDC_PASSWORD);
    // The field is emptied before the check, so the typed password does not stay there whatever
    // the result.
    SetDlgItemText(IDC_PASSWORD, QString());
    if (ZQCheckDebtPassword(code, password)) {
        m_bVerified = 1;
        m_user = code;
        EndDialog(IDOK);
        return;
    }
    // Clears what an earlier success may have left in the same dialog object.
    m_bVerified = 0;
    m_user.clear();
    AfxMessageBox(ZQRes(QStringLiteral("ENTERUSER_NOT_FOUND")));
    GotoDlgCtrl(IDC_PASSWORD);
}

void CDlgEnterUser::OnCancel()
{
    // Callers may read m_bVerified without the dialog's result, so cancelling must reset it.
    m_bVerified = 0;
    m_user.clear();
    EndDialog(IDCANCEL);
}
