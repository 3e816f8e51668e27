/*
 * Edits the format of one formula cell, with a second dialog for the period it refers to. The
 * cell's constructor argument is only read: its values go into the controls and m_period, and they
 * reach a cell again only when the caller runs WriteTo. In between, the period, account and
 * sum-type buttons open their own dialogs, and an accepted result changes m_period or the formula
 * text. The period dialog works in the same way on a single string, read into fields at the start
 * and composed again on OK.
 */
#include "CFinanceDlgCellFormat.h"

#include "CBMergeEdit.h"
#include "CFinanceDlgAccountFormula.h"
#include "CZQSWinApp.h"
#include "CFinanceDlgSheetDesign.h"
#include "ZQFinanceRecords.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
using P = CFinanceDlgPeriodFormula;
// The list index of the choice is what ZQPeriodFields carries as choice, 0 to 6 in this order, so
// the entries have to keep their places.
const ZQCtlDef kPeriodFields[] = {
    {P::IDC_CHOICE, CTL_FIXED, "FS_PERIOD_CHOICE", 0, 0, 3, nullptr, VAL_NONE,
     "FS_ACC_PERIOD|FS_DEF_SELF|FS_ADD_DEL_PERIOD|FS_SUM_PERIOD|FS_BALANCEFIRST|FS_SUMPREV|FS_BALABCEPREV"},
    {P::IDC_FROM_PERIOD, CTL_NUMBER, "FS_FROM_PERIOD", 1, 0, 1},
    {P::IDC_TO_PERIOD, CTL_NUMBER, "FS_TO_PERIOD", 1, 2, 1},
    {P::IDC_FROM_DATE, CTL_DATE, "FS_FROM_DATE", 2, 0, 1},
    {P::IDC_TO_DATE, CTL_DATE, "FS_TO_DATE", 2, 2, 1},
    {P::IDC_PLUS_MINUS, CTL_TEXT, "FS_PLUS_MINUS", 3, 0, 1},
};

using C = CFinanceDlgCellFormat;
// The align and sign lists are stored by index. Their lengths are repeated as the limits 2 and 4
// in the constructor, so a list that grows needs its limit raised there as well, or the new entry
// would be shown as the one before it.
const ZQCtlDef kCellFields[] = {
    {C::IDC_FORMULA, CTL_MULTI, "FS_CELL_FORMULA", 0, 0, 3},
    {C::IDC_PERIOD, CTL_SHOW, "FS_CELL_PERIOD", 1, 0, 2},
    {C::IDC_PERIOD_BUTTON, CTL_BUTTON, "FS_PERIODCAL", 1, 3, 1},
    {C::IDC_SUM_TYPE_BUTTON, CTL_BUTTON, "SUMTYPE", 0, 4, 1},
    {C::IDC_ACCOUNT_BUTTON, CTL_BUTTON, "FS_ACCOUNT_FORMULA", 1, 4, 1},
    {C::IDC_ALIGN, CTL_FIXED, "FS_ALIGNMENT", 2, 0, 1, nullptr, VAL_NONE, "FS_ALIGN_LEFT|FS_ALIGN_CENTRE|FS_ALIGN_RIGHT"},
    {C::IDC_SIGN, CTL_FIXED, "FS_SIGN_RULE", 2, 2, 1, nullptr, VAL_NONE, "FS_SIGN_0|FS_SIGN_1|FS_SIGN_2|FS_SIGN_3|FS_SIGN_4"},
    {C::IDC_DECIMALS, CTL_NUMBER, "FS_DECIMALS", 3, 0, 1},
    {C::IDC_COMMA, CTL_CHECK, nullptr, 3, 2, 1, nullptr, VAL_NONE, nullptr},
    {C::IDC_NO_VALUE, CTL_CHECK, nullptr, 4, 0, 2},
    {C::IDC_NO_ZERO, CTL_CHECK, nullptr, 4, 2, 2},
    {C::IDC_NO_ZERO_ROW, CTL_CHECK, nullptr, 5, 0, 2},
    {C::IDC_BOLD, CTL_CHECK, nullptr, 5, 2, 1},
    {C::IDC_ITALIC, CTL_CHECK, nullptr, 6, 0, 1},
    {C::IDC_UNDERLINE, CTL_CHECK, nullptr, 6, 1, 1},
    {C::IDC_STRIKE, CTL_CHECK, nullptr, 6, 2, 1},
};
// The captions of the check boxes.
const std::pair<int, const char*> kCheckCaptions[] = {
    {C::IDC_COMMA, "FS_COMMA"},          {C::IDC_NO_VALUE, "FS_NO_PRINT_VALUE"}, {C::IDC_NO_ZERO, "FS_NO_PRINT_ZERO"},
    {C::IDC_NO_ZERO_ROW, "FS_NO_PRINT_ROW"}, {C::IDC_BOLD, "FS_BOLD"},        {C::IDC_ITALIC, "FS_ITALIC"},
    {C::IDC_UNDERLINE, "FS_UNDERLINE"},  {C::IDC_STRIKE, "FS_STRIKE_OUT"}};

// A negative index, as for a list without a choice, becomes 0, the first entry.
int comboIndex(const ZQControlHost& host, int id) { return std::max(0, ZQComboIndex(host, id)); }
} // namespace

CFinanceDlgPeriodFormula::CFinanceDlgPeriodFormula(const QString& operand, QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("FS_PERIOD_TITLE")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kPeriodFields, nullptr);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL, "OK", "CANCEL"), 4, 0, 1, 4);
    SetFields(ZQFormulaBuilder::ReadPeriodOperand(operand));
}

void CFinanceDlgPeriodFormula::SetFields(const ZQPeriodFields& f)
{
    ZQSetCombo(*this, IDC_CHOICE, f.choice);
    SetDlgItemText(IDC_FROM_PERIOD, QString::number(f.fromPeriod));
    SetDlgItemText(IDC_TO_PERIOD, QString::number(f.toPeriod));
    SetDlgItemText(IDC_FROM_DATE, f.fromDate);
    SetDlgItemText(IDC_TO_DATE, f.toDate);
    SetDlgItemText(IDC_PLUS_MINUS, f.plusMinus);
}

// The counterpart of SetFields: what one puts into the controls the other reads back, so a new
// period field has to be added to both.
ZQPeriodFields CFinanceDlgPeriodFormula::Fields() const
{
    ZQPeriodFields f;
    f.choice = comboIndex(*this, IDC_CHOICE);
    f.fromPeriod = int(ZQFieldNumber(*this, IDC_FROM_PERIOD));
    f.toPeriod = int(ZQFieldNumber(*this, IDC_TO_PERIOD));
    f.fromDate = GetDlgItemText(IDC_FROM_DATE);
    f.toDate = GetDlgItemText(IDC_TO_DATE);
    f.plusMinus = GetDlgItemText(IDC_PLUS_MINUS).trimmed();
    return f;
}

void CFinanceDlgPeriodFormula::OnOK()
{
    // The operand is composed only on OK, so a cancelled dialog never fills it from the controls.
    m_operand = ZQFormulaBuilder::PeriodOperand(Fields());
    CMyBaseDialog::OnOK();
}

// Builds the controls, links the decimals spin to its field and only then loads the cell. Loading
// last lets the spin follow the number written into the field.
CFinanceDlgCellFormat::CFinanceDlgCellFormat(const _FS_FML_CELL_OBJECT& cell, QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("FS_CELL_FORMAT_TITLE")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kCellFields, nullptr);
    for (const auto& [id, key] : kCheckCaptions)
        SetCaption(id, ZQRes(QLatin1String(key)));
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL, "OK", "CANCEL"), 7, 0, 1, 4);
    if (auto* b = GetDlgItemT<QPushButton>(IDC_PERIOD_BUTTON))
        connect(b, &QPushButton::clicked, this, &CFinanceDlgCellFormat::OnPeriod);
    if (auto* b = GetDlgItemT<QPushButton>(IDC_ACCOUNT_BUTTON))
        connect(b, &QPushButton::clicked, this, &CFinanceDlgCellFormat::OnAccountFormula);
    if (auto* b = GetDlgItemT<QPushButton>(IDC_SUM_TYPE_BUTTON))
        connect(b, &QPushButton::clicked, this, &CFinanceDlgCellFormat::OnSumType);
    // The decimals are set with a spin from 0 to 10 in the place of their field,
    // which keeps the number the dialog reads.
    auto* field = GetDlgItemT<CBMergeEdit>(IDC_DECIMALS);
    // The spin takes over the grid position of the field, which is hidden but stays the one that
    // WriteTo reads. Without a line edit to link to, the plain field remains visible.
    if (QLineEdit* edit = field ? field->lineEdit() : nullptr) {
        auto* spin = RegisterControlT(IDC_DECIMALS_SPIN, new QSpinBox(this));
        spin->setRange(0, 10);
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(grid->indexOf(field), &row, &col, &rowSpan, &colSpan);
        grid->addWidget(spin, row, col, rowSpan, colSpan);
        field->hide();
        // The two connections feed each other, and the comparison in each stops the loop. A spin
        // set to 3 writes "3" into the field, whose change finds the spin already at 3 and ends
        // there.
        connect(spin, &QSpinBox::valueChanged, edit, [edit](int v) {
            if (edit->text().trimmed() != QString::number(v))
                edit->setText(QString::number(v));
        });
        // Text that is not a whole number, such as an empty field, leaves the spin where it was. A
        // number out of range is cut by the spin: 12 moves it from 0 to 10, which writes "10"
        // back. With -1 the spin stays at 0 and sends nothing, so the field keeps "-1" until
        // WriteTo clamps it.
        connect(edit, &QLineEdit::textChanged, spin, [spin](const QString& text) {
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            if (ok && v != spin->value())
                spin->setValue(v);
        });
    }

    SetDlgItemText(IDC_FORMULA, cell.m_strText);
    m_period = cell.m_strPeriod;
    SetDlgItemText(IDC_PERIOD, m_period);
    // Stored values outside the lists are drawn to the nearest entry, so a sign rule of 7 is shown
    // as 4, and WriteTo then saves 4.
    ZQSetCombo(*this, IDC_ALIGN, std::clamp(int(cell.m_nAlign), 0, 2));
    ZQSetCombo(*this, IDC_SIGN, std::clamp(int(cell.m_nSignRule), 0, 4));
    SetDlgItemText(IDC_DECIMALS, QString::number(cell.m_nDecimals));
    CheckDlgButton(IDC_COMMA, cell.m_bComma);
    CheckDlgButton(IDC_NO_VALUE, cell.m_bNoPrintValue);
    CheckDlgButton(IDC_NO_ZERO, cell.m_bNoPrintZero);
    CheckDlgButton(IDC_NO_ZERO_ROW, cell.m_bNoPrintRowIfZero);
    // Only a weight of exactly 700 counts as bold. WriteTo knows just 700 and 400, so a cell of
    // weight 600 opens unticked and is written back as 400.
    CheckDlgButton(IDC_BOLD, cell.m_nWeight == 700);
    CheckDlgButton(IDC_ITALIC, cell.m_bItalic);
    CheckDlgButton(IDC_UNDERLINE, cell.m_bUnderline);
    CheckDlgButton(IDC_STRIKE, cell.m_bStrikeOut);
}

// Changes the period alone; the formula text is left as it is. The new period enters the formula
// when OnAccountFormula is next accepted.
void CFinanceDlgCellFormat::OnPeriod()
{
    CFinanceDlgPeriodFormula dlg(m_period, this);
    if (ZQUi().DoModal(&dlg) != IDOK)
        return;
    m_period = dlg.Operand();
    SetDlgItemText(IDC_PERIOD, m_period);
}

void CFinanceDlgCellFormat::OnAccountFormula()
{
    CFinanceDlgAccountFormula dlg(GetDlgItemText(IDC_FORMULA).trimmed(), &ZQApp().CompanyDataSource(), this);
    if (dlg.DoModal() != IDOK)
        return;
    // The accepted term replaces the whole formula, not just a part of it. The current period is
    // joined on with "~": a term T and a period P give T~P, and with no period the term stands
    // alone.
    SetDlgItemText(IDC_FORMULA, m_period.isEmpty() ? dlg.m_strTerm : dlg.m_strTerm + QLatin1Char('~') + m_period);
}

void CFinanceDlgCellFormat::OnSumType()
{
    CFinanceDlgSumType dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The sum is applied to the formula as it now stands in the control, edits included. Direction
    // 1 is passed as true and any other value as false.
    SetDlgItemText(IDC_FORMULA, ZQFormulaBuilder::ApplySavedSum(GetDlgItemText(IDC_FORMULA).trimmed(), dlg.m_nSumType,
                                                                dlg.m_nDirection == 1));
}

// Copies the controls into a cell, which need not be the one the dialog was opened with. The
// period comes from m_period, which OnPeriod keeps equal to the one shown.
void CFinanceDlgCellFormat::WriteTo(_FS_FML_CELL_OBJECT& cell) const
{
    cell.m_strText = GetDlgItemText(IDC_FORMULA).trimmed();
    cell.m_strPeriod = m_period;
    cell.m_nAlign = comboIndex(*this, IDC_ALIGN);
    cell.m_nSignRule = comboIndex(*this, IDC_SIGN);
    // Decimals stay between 0 and 10.
    cell.m_nDecimals = std::clamp(int(ZQFieldNumber(*this, IDC_DECIMALS)), 0, 10);
    cell.m_bComma = IsDlgButtonChecked(IDC_COMMA);
    cell.m_bNoPrintValue = IsDlgButtonChecked(IDC_NO_VALUE);
    cell.m_bNoPrintZero = IsDlgButtonChecked(IDC_NO_ZERO);
    cell.m_bNoPrintRowIfZero = IsDlgButtonChecked(IDC_NO_ZERO_ROW);
    cell.m_nWeight = IsDlgButtonChecked(IDC_BOLD) ? 700 : 400;
    cell.m_bItalic = IsDlgButtonChecked(IDC_ITALIC);
    cell.m_bUnderline = IsDlgButtonChecked(IDC_UNDERLINE);
    cell.m_bStrikeOut = IsDlgButtonChecked(IDC_STRIKE);
}
