/*
 * Asks where new rows go and whether they are a number of blank rows or rows for a range of
 * accounts; the inserting is left to the caller. OnInitDialog fills the controls from the members,
 * SetRowKind enables the fields that belong to the chosen kind, and OnOK writes the choices back.
 * Both account fields share LookUpAccount, which needs the caller's m_DataSource. As with
 * m_showCode and m_ShowCode, some controls and results differ by case alone.
 */
#include "CLIBDlgInsertRow.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CLIBDlgInsertRow::CLIBDlgInsertRow(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("INSERT_ROW"));
    auto* top = new QVBoxLayout(this);
    auto* atBox = new QGroupBox(this);
    auto* atLay = new QVBoxLayout(atBox);
    m_atCurrent = RegisterControlT(IdAtCurrent, new QRadioButton(ZQRes(QStringLiteral("INSERT_SPACE")), atBox));
    m_atEnd = RegisterControlT(IdAtEnd, new QRadioButton(ZQRes(QStringLiteral("INSERT_FINAL")), atBox));
    atLay->addWidget(m_atCurrent);
    atLay->addWidget(m_atEnd);
    top->addWidget(atBox);
    auto* ats = new QButtonGroup(this);
    ats->addButton(m_atCurrent);
    ats->addButton(m_atEnd);

    auto* kindBox = new QGroupBox(this);
    auto* kindLay = new QVBoxLayout(kindBox);
    m_emptyRows = RegisterControlT(IdEmptyRows, new QRadioButton(ZQRes(QStringLiteral("RULER_SPACE")), kindBox));
    kindLay->addWidget(m_emptyRows);
    auto* countForm = new QFormLayout;
    kindLay->addLayout(countForm);
    m_count = RegisterControlT(IdRowCount, new QSpinBox(kindBox));
    // At least one row is inserted and at most 999; the spin box holds a value set or typed to
    // these limits.
    m_count->setRange(1, 999);
    countForm->addRow(ZQRes(QStringLiteral("NUM_RULER")), m_count);
    m_accountRows = RegisterControlT(IdAccountRows, new QRadioButton(ZQRes(QStringLiteral("FLOW_ACC")), kindBox));
    kindLay->addWidget(m_accountRows);
    auto* accForm = new QFormLayout;
    kindLay->addLayout(accForm);
    m_FromEdit = RegisterControlT(IdFromAccount, new CBMergeEdit(kindBox, IdFromAccount));
    m_ToEdit = RegisterControlT(IdToAccount, new CBMergeEdit(kindBox, IdToAccount));
    accForm->addRow(ZQRes(QStringLiteral("FROM_FLOW_ACC")), m_FromEdit);
    accForm->addRow(ZQRes(QStringLiteral("TO_FLOW_ACC")), m_ToEdit);
    m_showCode = RegisterControlT(IdShowCode, new QCheckBox(ZQRes(QStringLiteral("INSROW_SHOW_ACC_CODE")), kindBox));
    kindLay->addWidget(m_showCode);
    top->addWidget(kindBox);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_emptyRows);
    kinds->addButton(m_accountRows);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1, QStringLiteral("OK")), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    // Reacts to the button being switched on and ignores the matching signal of the one switched
    // off, so SetRowKind runs once for a change.
    connect(m_emptyRows, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetRowKind(0);
    });
    connect(m_accountRows, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetRowKind(1);
    });
    // One handler serves both fields; the field passed in tells LookUpAccount where the picked
    // code belongs.
    for (CBMergeEdit* f : {m_FromEdit, m_ToEdit})
        f->SetNotifyHandler([this](CBMergeEdit* field, int code) {
            if (code != FN_LOOKUP)
                return false;
            LookUpAccount(field);
            return true; // the chart's own list, never the field's plain one
        });
}

bool CLIBDlgInsertRow::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_FromEdit->InitialLink(0, m_DataSource, QStringLiteral("ZQChartOfAccount"), QStringLiteral("Code"), QString());
    m_ToEdit->InitialLink(0, m_DataSource, QStringLiteral("ZQChartOfAccount"), QStringLiteral("Code"), QString());
    m_FromEdit->SetData(m_FromAccount);
    m_ToEdit->SetData(m_ToAccount);
    // A count of 0 or less from the caller becomes 1, and a count such as 5000 is cut to 999 by
    // the range of the spin box.
    m_count->setValue(std::max(1, m_RowCount));
    m_showCode->setChecked(m_ShowCode != 0);
    // An empty m_CurRowText is the caller's sign that the sheet has no current row; there is no
    // separate flag for it.
    if (!m_CurRowText.isEmpty()) {
        m_atCurrent->setText(ZQRes(QStringLiteral("INSROW_AT")) + m_CurRowText);
        (m_InsertAt == 1 ? m_atEnd : m_atCurrent)->setChecked(true);
    } else {
        // No current row: only "after the last" is possible.
        m_InsertAt = 1;
        m_atEnd->setChecked(true);
        // Disabled so the user cannot go back to a place that does not exist; OnOK then reads
        // "after the last" from the radio button.
        m_atCurrent->setEnabled(false);
    }
    m_emptyRows->setChecked(true);
    // Sets the enabled state even if the radio button was checked already and sent no signal. An
    // m_RowKind of 1 from the caller is therefore not kept: the dialog opens on blank rows.
    SetRowKind(0);
    return true;
}

void CLIBDlgInsertRow::SetRowKind(int kind)
{
    m_RowKind = kind;
    // The count belongs to blank rows and the two account fields to account rows; values in
    // disabled fields are kept, so switching back and forth loses nothing.
    m_count->setEnabled(kind == 0);
    m_FromEdit->setEnabled(kind == 1);
    m_ToEdit->setEnabled(kind == 1);
}

void CLIBDlgInsertRow::LookUpAccount(CBMergeEdit* field)
{
    // Without a data source there is no chart to list, so the key does nothing and the field keeps
    // its text.
    if (!m_DataSource)
        return;
    // Declared before the list that browses it, so it is destroyed after it. The data source
    // itself belongs to the caller.
    CQRowset rs(*m_DataSource);
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // The picked code is read from the rowset's current row. If the list returns false or the
    // rowset is at its end, the field is left as it was.
    if (list.Browse2(rs, QStringLiteral("GLChartOfAccountConfig")) && !rs.IsEOF()) {
        field->SetData(rs.GetFieldValue(QStringLiteral("Code")));
        field->setFocus();
    }
}

void CLIBDlgInsertRow::OnOK()
{
    // Every choice is handed back whatever the kind, so the caller must look at m_RowKind first:
    // with 1 the row count is still filled but does not apply.
    m_InsertAt = m_atEnd->isChecked() ? 1 : 0;
    m_RowKind = m_accountRows->isChecked() ? 1 : 0;
    m_RowCount = m_count->value();
    m_ShowCode = m_showCode->isChecked() ? 1 : 0;
    // Blanks around a typed code are dropped, so " 1100 " is handed back as "1100". The two codes
    // are passed on without being compared or looked up here.
    m_FromAccount = m_FromEdit->GetData().trimmed();
    m_ToAccount = m_ToEdit->GetData().trimmed();
    EndDialog(IDOK);
}

ZQ_REGISTER_VIEW(CLIBDlgInsertRow);
