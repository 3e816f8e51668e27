/*
 * Lets the user edit one short text. The caller's text waits in m_ShortName, OnInitDialog copies
 * it into the edit, and OnOK copies the edit back before closing with IDOK.
 */
#include "CLIBDlgShortName.h"

#include "CZQSMainFrame.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CLIBDlgShortName::CLIBDlgShortName(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("SHORT_NAME_CAPTION"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    m_NameEdit = RegisterControlT(1213, new QLineEdit(this));
    form->addRow(QStringLiteral("Shortcut Name:"), m_NameEdit);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1, QStringLiteral("OK")), &QPushButton::clicked, this, [this] { OnOK(); });
}

bool CLIBDlgShortName::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_NameEdit->setText(m_ShortName);
    return true;
}

void CLIBDlgShortName::OnOK()
{
    // Taken as typed, blanks and empty text included. The copy is made only here, so m_ShortName
    // keeps its earlier text unless OnOK runs.
    m_ShortName = m_NameEdit->text();
    EndDialog(IDOK);
}

ZQ_REGISTER_VIEW(CLIBDlgShortName);
