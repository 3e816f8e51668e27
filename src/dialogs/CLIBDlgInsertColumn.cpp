/*
 * Collects the choices for a new column and closes with IDOK once the code is unused and a copy
 * has its source column. OnInitDialog moves the caller's values into the controls, SetColumnKind
 * switches the copy fields with the radio buttons, and OnOK moves everything back. Member names
 * differ by case alone in places: m_copyFrom is the combo box, m_CopyFrom the index handed to the
 * caller.
 */
#include "CLIBDlgInsertColumn.h"

#include "CZQSMainFrame.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CLIBDlgInsertColumn::CLIBDlgInsertColumn(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("INSERT_COL"));
    auto* top = new QVBoxLayout(this);
    auto* kindBox = new QGroupBox(this);
    auto* kindLay = new QVBoxLayout(kindBox);
    m_empty = RegisterControlT(IdEmpty, new QRadioButton(ZQRes(QStringLiteral("COLUMN_EMPTY")), kindBox));
    m_copy = RegisterControlT(IdCopy, new QRadioButton(ZQRes(QStringLiteral("COLUMN_COPY")), kindBox));
    kindLay->addWidget(m_empty);
    kindLay->addWidget(m_copy);
    auto* copyForm = new QFormLayout;
    kindLay->addLayout(copyForm);
    m_copyFrom = RegisterControlT(IdCopyFrom, new QComboBox(kindBox));
    m_period = RegisterControlT(IdCopyPeriod, new QComboBox(kindBox));
    copyForm->addRow(ZQRes(QStringLiteral("FROM_COPY_COLUMN")), m_copyFrom);
    copyForm->addRow(ZQRes(QStringLiteral("COPY_PERIOD")), m_period);
    top->addWidget(kindBox);
    // Separate groups for the kind and the place keep the two choices independent: picking one in
    // either pair leaves the other pair alone.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_empty);
    kinds->addButton(m_copy);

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

    auto* form = new QFormLayout;
    top->addLayout(form);
    m_width = RegisterControlT(IdWidth, new QLineEdit(this));
    m_name = RegisterControlT(IdName, new QLineEdit(this));
    m_code = RegisterControlT(IdCode, new QLineEdit(this));
    form->addRow(ZQRes(QStringLiteral("WIDTH")), m_width);
    form->addRow(ZQRes(QStringLiteral("COLUMN_NAME")), m_name);
    form->addRow(ZQRes(QStringLiteral("COLUMN_CODE")), m_code);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1, QStringLiteral("OK")), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, QStringLiteral("CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    // Switching fires toggled on both buttons, once with false and once with true; the test lets
    // just the newly chosen one set the kind.
    connect(m_empty, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetColumnKind(0);
    });
    connect(m_copy, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetColumnKind(1);
    });
}

bool CLIBDlgInsertColumn::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_copyFrom->clear();
    // The list is borrowed from the caller and read only while the dialog opens, so it must live
    // at least until then. Null leaves the combo box empty.
    if (m_ColumnNames)
        m_copyFrom->addItems(*m_ColumnNames);
    // Qt selects the first entry when items are added to an empty combo box. Clearing that makes
    // the user pick the source column, which OnOK insists on.
    m_copyFrom->setCurrentIndex(-1);
    // The caption names the current column only when the index lies within the names; with five
    // names that means 0 to 4. Otherwise the general caption stays.
    if (m_ColumnNames && m_CurColumn >= 0 && m_CurColumn < m_ColumnNames->size())
        m_atCurrent->setText(ZQRes(QStringLiteral("INSCOL_BETWEEN")).arg(m_ColumnNames->at(m_CurColumn)));
    (m_InsertAt == 1 ? m_atEnd : m_atCurrent)->setChecked(true);
    m_width->setText(m_Width);
    m_name->setText(m_ColumnName);
    m_code->setText(m_ColumnCode);
    m_empty->setChecked(true);
    // Called directly because setChecked emits nothing when the button is already checked. The
    // dialog thus opens on an empty column, whatever m_ColumnKind held before.
    SetColumnKind(0);
    return true;
}

void CLIBDlgInsertColumn::SetColumnKind(int kind)
{
    m_ColumnKind = kind;
    m_copyFrom->setEnabled(kind == 1);
    m_period->setEnabled(kind == 1);
}

void CLIBDlgInsertColumn::OnOK()
{
    // The members are written before the checks, so they may hold refused input while the dialog
    // is still open; they count only after IDOK.
    m_ColumnKind = m_copy->isChecked() ? 1 : 0;
    m_InsertAt = m_atEnd->isChecked() ? 1 : 0;
    m_CopyPeriod = m_period->currentIndex();
    m_Width = m_width->text();
    m_ColumnName = m_name->text();
    // Taken without trimming, so "A1", "a1" and "A1 " are three different codes to the check
    // below.
    m_ColumnCode = m_code->text();
    // Codes are told apart by their exact spelling.
    if (m_ColumnCodes.contains(m_ColumnCode, Qt::CaseSensitive)) {
        AfxMessageBox(ZQRes(QStringLiteral("COL_CODE_RECURE")), MB_ICONWARNING);
        return;
    }
    // Filled for an empty column too, where it may hold an earlier pick; it has a meaning only
    // when m_ColumnKind is 1.
    m_CopyFrom = m_copyFrom->currentIndex();
    if (m_ColumnKind == 1 && m_CopyFrom < 0)
        return; // a copy needs its column
    EndDialog(IDOK);
}

ZQ_REGISTER_VIEW(CLIBDlgInsertColumn);
