#include "CDlgEnterUser.h"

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

namespace {
// Compares two texts in time that does not depend on where they differ.
bool sameText(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    unsigned diff = unsigned(x.size() ^ y.size());
    for (int i = 0; i < qMax(x.size(), y.size()); ++i)
        diff |= unsigned(uchar(i < x.size() ? x[i] : 0) ^ uchar(i < y.size() ? y[i] : 0));
    return diff == 0;
}
} // namespace

bool ZQCheckDebtPassword(const QString& userCode, const QString& password, CQDataSource* users)
{
    CQDataSource& ds = users ? *users : ZQApp().UsersDatabase();
    if (password.isEmpty() || userCode.isEmpty() || !ds.IsConnect())
        return false;
    QString stored;
    {
        TRACEERR_OFF;
        CQRowset rs(ds);
        const bool found = rs.Open(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = ?"), {userCode})
                           && !rs.IsEOF();
        TRACEERR_ON;
        if (!found)
            return false;
        stored = rs.GetFieldValue(QStringLiteral("DEBTPASSWORD"));
    }
    if (stored.isEmpty())
        return false;
    if (ZQIsPasswordHash(stored))
        return ZQPasswordVerify(password, stored);
    if (!sameText(password, stored))
        return false;
    // An older clear value: keep only its hash from now on.
    ds.Execute(QStringLiteral("UPDATE ZQUSER SET DEBTPASSWORD = ? WHERE Code = ?"), {ZQPasswordHash(password), userCode});
    return true;
}

CDlgEnterUser::CDlgEnterUser(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(QStringLiteral("Enter user"));
    auto* user = RegisterControlT(IDC_USER, new QLineEdit(this));
    auto* pw = RegisterControlT(IDC_PASSWORD, new QLineEdit(this));
    pw->setEchoMode(QLineEdit::Password);
    auto* ok = RegisterControlT(1, new QPushButton(QStringLiteral("OK"), this));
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
    const QString code = GetDlgItemText(IDC_USER).trimmed();
    const QString password = GetDlgItemText(IDC_PASSWORD);
    SetDlgItemText(IDC_PASSWORD, QString());
    if (ZQCheckDebtPassword(code, password)) {
        m_bVerified = 1;
        m_user = code;
        EndDialog(IDOK);
        return;
    }
    m_bVerified = 0;
    m_user.clear();
    AfxMessageBox(QStringLiteral("User not found"));
    GotoDlgCtrl(IDC_PASSWORD);
}

void CDlgEnterUser::OnCancel()
{
    m_bVerified = 0;
    m_user.clear();
    EndDialog(IDCANCEL);
}
