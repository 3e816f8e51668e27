/*
 * Edits the container size, weight and unit of one item as plain text. OnInitDialog copies the
 * public members into the controls and OnOK copies the three editable ones back, so after a cancel
 * they still hold what the caller put in.
 */
#include "CICDlgPackingContainer.h"

#include "CZQSMainFrame.h"

#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgPackingContainer);

namespace {
// The fields of the dialog: id and label key.
const struct { int id; const char* label; } kFields[] = {
    {CICDlgPackingContainer::IDC_SIZE, "CONTAINER_SIZE"},
    {CICDlgPackingContainer::IDC_WEIGHT, "CONTAINER_WEIGHT"},
    {CICDlgPackingContainer::IDC_UNIT, "CONTAINER_UNIT"},
};
} // namespace

CICDlgPackingContainer::CICDlgPackingContainer(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("CONTAINER")));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    // Ids 1 and 2 belong to the item's code and name labels in this dialog, which is why OK and
    // Cancel are registered as 11 and 12 below.
    form->addRow(ZQRes(QStringLiteral("ItemCode")), RegisterControl(1, new QLabel(this)));
    form->addRow(ZQRes(QStringLiteral("ItemName1")), RegisterControl(2, new QLabel(this)));
    for (const auto& f : kFields)
        form->addRow(ZQRes(QString::fromLatin1(f.label)), RegisterControlT(f.id, new QLineEdit(this)));
    // The same limit of 20 is applied with left(20) in OnInitDialog and OnOK; all three have to
    // change together. A unit text of 25 characters is shown, and handed back after OK, as its
    // first 20.
    Edit(IDC_UNIT)->setMaxLength(20);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 11, ZQRes(QStringLiteral("OK"))), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 12, ZQRes(QStringLiteral("CANCEL"))), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

QLineEdit* CICDlgPackingContainer::Edit(int id) const { return GetDlgItemT<QLineEdit>(id); }

bool CICDlgPackingContainer::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    SetDlgItemText(1, m_ItemCode);
    SetDlgItemText(2, m_ItemName);
    Edit(IDC_SIZE)->setText(m_Size);
    Edit(IDC_WEIGHT)->setText(m_Weight);
    Edit(IDC_UNIT)->setText(m_UnitText.left(20));
    return true;
}

void CICDlgPackingContainer::OnOK()
{
    // Size and weight are returned exactly as typed, neither trimmed nor checked to be numbers, so
    // converting them is up to the caller.
    m_Size = Edit(IDC_SIZE)->text();
    m_Weight = Edit(IDC_WEIGHT)->text();
    m_UnitText = Edit(IDC_UNIT)->text().left(20);
    EndDialog(IDOK_CODE);
}
