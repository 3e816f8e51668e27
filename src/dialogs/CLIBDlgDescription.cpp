/*
 * Runs a one-field text dialog: OnInitDialog copies m_Remark into the edit and OnOK alone copies
 * the text back, so a cancelled dialog leaves the caller's remark as it was.
 */
#include "CLIBDlgDescription.h"

#include "CZQSMainFrame.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CLIBDlgDescription);

CLIBDlgDescription::CLIBDlgDescription(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("DESCRIPTION"));
    resize(480, 260);
    auto* top = new QVBoxLayout(this);
    top->addWidget(RegisterControlT(1320, new QLabel(ZQRes(QStringLiteral("REMARK")), this)));
    m_RemarkEdit = RegisterControlT(1138, new QPlainTextEdit(this));
    top->addWidget(m_RemarkEdit, 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1020, QStringLiteral("OK")), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

bool CLIBDlgDescription::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_RemarkEdit->setPlainText(m_Remark);
    m_RemarkEdit->setFocus();
    return true;
}

void CLIBDlgDescription::OnOK()
{
    // Taken before EndDialog because the caller reads m_Remark once DoModal returns. The text goes
    // back as typed: it is not trimmed, may be empty and may hold several lines.
    m_Remark = m_RemarkEdit->toPlainText();
    EndDialog(IDOK);
}
