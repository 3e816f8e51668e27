/*
 * Lets the user type a start control number, a count, a register number and a case number for a
 * serial run, and hands them back as text in public members. The caller fills m_StartCtrlNo and
 * the two flags before OnInitDialog runs. Leaving the changed control number runs
 * CheckStartCtrlNo, and OnOK runs it again only for text that has not been through it, with
 * m_checked as the memory shared by both.
 */
#include "CLIBDlgAutoSerial.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CLIBDlgAutoSerial::CLIBDlgAutoSerial(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(ZQRes("AUTO_SERIAL_CAPTION"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    m_StartCtrlNoEdit = RegisterControlT(1042, new CBMergeEdit(this, 1042));
    m_CountEdit = RegisterControlT(1041, new CBMergeEdit(this, 1041));
    m_StartRegisterNoEdit = RegisterControlT(1043, new CBMergeEdit(this, 1043));
    m_StartCaseNoEdit = RegisterControlT(1044, new CBMergeEdit(this, 1044));
    form->addRow(ZQRes(QStringLiteral("START_CTRLNO")), m_StartCtrlNoEdit);
    form->addRow(ZQRes(QStringLiteral("NUM_RUNAUTO")), m_CountEdit);
    form->addRow(ZQRes(QStringLiteral("START_RECORD")), m_StartRegisterNoEdit);
    form->addRow(ZQRes(QStringLiteral("START_CASENO")), m_StartCaseNoEdit);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = ZQAddButton(this, this, buttons, 1020, QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    m_StartCtrlNoEdit->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            CheckStartCtrlNo();
        return false;
    });
}

bool CLIBDlgAutoSerial::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_CountEdit->InitialNumber(0, ZQApp().AmountPoint, 1);
    m_StartCtrlNoEdit->SetData(m_StartCtrlNo);
    // The caller's number counts as already checked, so OnOK does not test it again unless the
    // user edits it.
    m_checked = m_StartCtrlNo;
    EnableControl(1044, m_UseCaseNo != 0);
    return true;
}

bool CLIBDlgAutoSerial::CheckStartCtrlNo()
{
    const QString text = m_StartCtrlNoEdit->GetData();
    // Remembered before the length test, so OnOK repeats the check only when the text has changed
    // since.
    m_checked = text;
    m_StartCtrlNoEdit->SetChanged(false);
    if (text.isEmpty())
        return true;
    if (text.size() == 1) {
        AfxMessageBox(ZQRes(QStringLiteral("MASSAGE_CHAR")), MB_ICONWARNING);
        m_StartCtrlNoEdit->setFocus();
        return false;
    }
    // An empty number has returned earlier, so it never clears the register number; a longer one
    // replaces whatever stands there.
    if (m_CopyCtrlNo)
        m_StartRegisterNoEdit->SetData(text);
    return true;
}

void CLIBDlgAutoSerial::OnOK()
{
    if (m_StartCtrlNoEdit->GetData() != m_checked && !CheckStartCtrlNo())
        return;
    m_Count = m_CountEdit->GetData();
    m_StartCtrlNo = m_StartCtrlNoEdit->GetData();
    m_StartRegisterNo = m_StartRegisterNoEdit->GetData();
    m_StartCaseNo = m_StartCaseNoEdit->GetData();
    // A count of 5 with a blank start number keeps the dialog open; with a count of 0 the start
    // number may stay blank.
    if (ZQNumberText(m_Count) > 0.0 && m_StartCtrlNo.trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("START_RUN")), MB_ICONWARNING);
        m_StartCtrlNoEdit->setFocus();
        return;
    }
    EndDialog(IDOK);
}

ZQ_REGISTER_VIEW(CLIBDlgAutoSerial);
