/*
 * Asks for the template password and leaves the outcome in m_accepted, which callers read through
 * IsAccepted once the dialog has closed. OnInitDialog lowers the flag and empties the field; OnOK
 * raises the flag only after the administrator check and the password step have both passed.
 * Without a stored password the typed one is set, otherwise the typed one is compared with it.
 */
#include "CMyDlgTemplatePassword.h"

#include "CZQSWinApp.h"
#include "ZQSampleData.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CMyDlgTemplatePassword::CMyDlgTemplatePassword(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("TPL_PASSWORD_TITLE")));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("TPL_PASSWORD_LABEL")), this), 0, 0);
    auto* pw = RegisterControlT(IDC_PASSWORD, new QLineEdit(this));
    pw->setEchoMode(QLineEdit::Password);
    grid->addWidget(pw, 0, 1, 1, 2);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes(QStringLiteral("OK")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CMyDlgTemplatePassword::OnInitDialog()
{
    m_accepted = false;
    SetDlgItemText(IDC_PASSWORD, QString());
    return true;
}

void CMyDlgTemplatePassword::OnOK()
{
    const QString typed = GetDlgItemText(IDC_PASSWORD);
    SetDlgItemText(IDC_PASSWORD, QString());
    // Lowered before the first check, so each early return leaves it false.
    m_accepted = false;
    if (!ZQApp().IsAdministrator()) {
        AfxMessageBox(ZQRes(QStringLiteral("TPL_NO_RIGHT")));
        // Closes as OK without acceptance, so callers must test IsAccepted and not the dialog
        // result.
        CMyBaseDialog::OnOK();
        return;
    }
    if (!ZQHasTemplatePassword()) {
        QString again;
        if (typed.size() < 8) {
            AfxMessageBox(ZQRes(QStringLiteral("TPL_PASSWORD_SHORT")));
            return;
        }
        // Evaluated left to right: nothing is stored unless the second prompt was confirmed and
        // both entries match.
        if (!ZQUi().GetText(this, windowTitle(), ZQRes(QStringLiteral("TPL_PASSWORD_AGAIN")), again, true) || again != typed
            || !ZQSetTemplatePassword(typed)) {
            AfxMessageBox(ZQRes(QStringLiteral("TPL_PASSWORD_WRONG")));
            return;
        }
    } else if (!ZQCheckTemplatePassword(typed)) {
        AfxMessageBox(ZQRes(QStringLiteral("TPL_PASSWORD_WRONG")));
        return;
    }
    m_accepted = true;
    CMyBaseDialog::OnOK();
}
