/*
 * Implements the small modal dialogs for designing and printing a statement sheet. They share one
 * pattern: the constructor builds the controls from a static table, OnInitDialog copies the
 * members into them, and OnOK reads them back before the base class closes the dialog. Callers
 * therefore set the members before showing a dialog and read them after OK. The sheet and print
 * dialogs also share loadPeriod and readPeriod, which handle the choice between a period number
 * and own dates. Fixed-choice fields are stored as indexes, so the order of the entries in the
 * tables fixes what a stored number means.
 */
#include "CFinanceDlgSheetDesign.h"

#include "CBMergeEdit.h"
#include "ZQFormulaBuilder.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Gives -1 when the host has no such field. Callers that need a usable index raise it to 0
// themselves, as item() and the text dialog's OnOK do.
int ZQComboIndex(const ZQControlHost& host, int id)
{
    const CBMergeEdit* f = ZQField(host, id);
    return f ? f->GetComboIndex() : -1;
}

void ZQSetCombo(ZQControlHost& host, int id, int index)
{
    if (CBMergeEdit* f = ZQField(host, id))
        f->SetComboData(index);
}

// Sets up the code picker with the codes in the first place and returns false when nothing was
// picked, which OnPick takes as a reason to keep its field.
bool ZQPickSheetCodes(QWidget* parent, CQDataSource& ds, const QString& table, const char* titleKey, QString& codes)
{
    ZQPickList list;
    list.codeWidth = 150;
    list.byCode = true;
    // The account group table gets one more column, filled from ACCOUNTCODE. None of the tables in
    // kQualifiers is this one, so OnPick does not reach this branch.
    if (table.compare(QLatin1String("ZQAccGroup"), Qt::CaseInsensitive) == 0) {
        list.extraColumn = "AccGroup";
        list.extraKey = "ACCOUNTCODE";
        list.extraWidth = 200;
    }
    return ZQPickCodes(parent, ds, table, titleKey, "NAME", 200, codes, list);
}

namespace {
void captions(ZQControlHost& host, std::initializer_list<std::pair<int, const char*>> list)
{
    for (const auto& [id, key] : list)
        host.SetCaption(id, ZQRes(QLatin1String(key)));
}
// The grid is created with the dialog as its parent, which makes it the dialog's layout and leaves
// its deletion to the dialog. It is returned so that callers can add further rows.
QGridLayout* buildDialog(CBaseDialog& dlg, const char* titleKey, ZQCtlDefs defs)
{
    dlg.setWindowTitle(ZQRes(QLatin1String(titleKey)));
    auto* grid = new QGridLayout(&dlg);
    ZQBuildFields(dlg, &dlg, grid, defs, nullptr);
    return grid;
}
void addButtons(CBaseDialog& dlg, QGridLayout* grid, int okId = 1)
{
    // rowCount() is the first row below what the grid already holds, so this call must come after
    // the last field. In the saved-sum dialog the radio buttons are in row 1 and the OK and Cancel
    // buttons land in row 2.
    grid->addLayout(ZQDialogButtons(dlg, okId, 2, "OK", "CANCEL"), grid->rowCount(), 0, 1, 4);
}
// The qualifier items of the column-wide change: caption key, keyword, table and list caption.
struct QualifierItem {
    const char* key;
    // This is the word written before the bracket in the formula, and it can differ from the
    // caption key: DEPART gives DEP and PROJECT gives PROJ.
    const char* keyword;
    // Null means that there is no list to pick from, so the condition has to be typed; YEAR is the
    // one such item.
    const char* table;
    const char* listKey;
};
// The index in this array is the index in the combo box, so the order must stay the same as in the
// choice string of kQualifierFields. item() also clamps to 0..7, the eight entries here, and needs
// changing along with them.
const QualifierItem kQualifiers[] = {
    {"ALLOCATE", "ALLOCATE", "ZQAllocate", "ALLOCATE_LIST"}, {"BRANCH", "BRANCH", "ZQBranch", "BRANCH_LIST"},
    {"DEPART", "DEP", "ZQDepartMent", "DEPART_LIST"},       {"JOB", "JOB", "ZQJob", "JOB_LIST"},
    {"PART", "PART", "ZQPart", "PART_LIST"},                {"PROJECT", "PROJ", "ZQProject", "PROJECT_LIST"},
    {"SIDE", "SIDE", "ZQSide", "SIDE_LIST"},                {"YEAR", "YEAR", nullptr, nullptr},
};
} // namespace

// ---------------------------------------------------------------- column properties

namespace {
using CP = CFinanceDlgColumnProperty;
// The order of the alignment entries gives the number kept in m_nAlign: 0 left, 1 centre, 2 right.
const ZQCtlDef kColumnFields[] = {
    {CP::IDC_CAPTION, CTL_TEXT, "COLUMN_NAME", 0, 0, 3},
    {CP::IDC_NAME, CTL_TEXT, "COLUMN_CODE", 1, 0, 1},
    {CP::IDC_ALIGN, CTL_FIXED, "FORMAT", 1, 2, 1, nullptr, VAL_NONE, "FS_ALIGN_LEFT|FS_ALIGN_CENTRE|FS_ALIGN_RIGHT"},
    {CP::IDC_WIDTH, CTL_TEXT, "WIDTH", 2, 0, 1},
    {CP::IDC_NO_PRINT, CTL_CHECK, nullptr, 2, 2, 2},
    {CP::IDC_TOTAL, CTL_SHOW, nullptr, 3, 0, 4},
};
} // namespace

CFinanceDlgColumnProperty::CFinanceDlgColumnProperty(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    addButtons(*this, buildDialog(*this, "COL_PROPERTY", kColumnFields));
    captions(*this, {{IDC_NO_PRINT, "NO_PRINTED"}});
}

bool CFinanceDlgColumnProperty::OnInitDialog()
{
    // The total is a display line built from m_nTotalWidth when the dialog opens; OnOK does not
    // read it back.
    SetDlgItemText(IDC_TOTAL, ZQRes("SUM_TOTAL_WIDTH").arg(m_nTotalWidth));
    SetDlgItemText(IDC_CAPTION, m_strCaption);
    SetDlgItemText(IDC_NAME, m_strName);
    ZQSetCombo(*this, IDC_ALIGN, m_nAlign);
    SetDlgItemText(IDC_WIDTH, m_strWidth);
    CheckDlgButton(IDC_NO_PRINT, m_bNoPrint);
    return true;
}

void CFinanceDlgColumnProperty::OnOK()
{
    // The caption, name and width lose their outer spaces here, so a caption of spaces alone comes
    // back empty.
    m_strCaption = GetDlgItemText(IDC_CAPTION).trimmed();
    m_strName = GetDlgItemText(IDC_NAME).trimmed();
    m_nAlign = ZQComboIndex(*this, IDC_ALIGN);
    m_strWidth = GetDlgItemText(IDC_WIDTH).trimmed();
    m_bNoPrint = IsDlgButtonChecked(IDC_NO_PRINT);
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- delete rows

namespace {
using DR = CFinanceDlgDeleteRow;
const ZQCtlDef kDeleteFields[] = {
    {DR::IDC_FROM, CTL_SHOW, nullptr, 0, 0, 4},
    {DR::IDC_LAST, CTL_NUMBER, "INSERT_RULER_FINAL", 1, 0, 1},
};
} // namespace

CFinanceDlgDeleteRow::CFinanceDlgDeleteRow(int position, QWidget* parent) : CMyBaseDialog(IDD, parent), m_nPosition(position)
{
    addButtons(*this, buildDialog(*this, "DELETE_ROW", kDeleteFields));
    // position counts from 0 while the row numbers on screen count from 1. For position 4 the
    // dialog shows row 5 as the start and offers 5 as the last row, so accepting the default
    // covers that one row.
    m_nLastRow = position + 1;
}

bool CFinanceDlgDeleteRow::OnInitDialog()
{
    SetDlgItemText(IDC_FROM, ZQRes(QStringLiteral("FS_DELETE_FROM_ROW")).arg(m_nPosition + 1));
    SetDlgItemText(IDC_LAST, QString::number(m_nLastRow));
    return true;
}

void CFinanceDlgDeleteRow::OnOK()
{
    // m_nLastRow stays a row number counted from 1, unlike m_nPosition.
    m_nLastRow = int(ZQFieldNumber(*this, IDC_LAST));
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- text properties

namespace {
using TP = CFinanceDlgTextProperty;
// The alignment has a fourth entry here, so m_nAlign can also be 3, justified.
const ZQCtlDef kTextFields[] = {
    {TP::IDC_TEXT, CTL_TEXT, "TEXT", 0, 0, 3},
    {TP::IDC_ALIGN, CTL_FIXED, "FORMAT", 1, 0, 1, nullptr, VAL_NONE,
     "FS_ALIGN_LEFT|FS_ALIGN_CENTRE|FS_ALIGN_RIGHT|FS_ALIGN_JUSTIFY"},
    {TP::IDC_INDENT, CTL_NUMBER, "SPAGE_BAR", 1, 2, 1},
    {TP::IDC_TEXT_COLOUR, CTL_BUTTON, "COLOR_FONT", 2, 0, 1},
    {TP::IDC_BACK_COLOUR, CTL_BUTTON, "BK_COLOR", 2, 2, 1},
    {TP::IDC_BOLD, CTL_CHECK, nullptr, 3, 0, 1},
    {TP::IDC_ITALIC, CTL_CHECK, nullptr, 3, 1, 1},
    {TP::IDC_STRIKE, CTL_CHECK, nullptr, 3, 2, 1},
    {TP::IDC_UNDERLINE, CTL_CHECK, nullptr, 3, 3, 1},
    {TP::IDC_HEADER, CTL_CHECK, nullptr, 4, 0, 2},
    {TP::IDC_NO_PRINT_ROW, CTL_CHECK, nullptr, 4, 2, 2},
};
// The chosen colour lives in this dynamic property of its button. SetColour writes it and Colour
// reads it, so the style sheet is for display only.
const char* const kColourProperty = "rgb";
} // namespace

CFinanceDlgTextProperty::CFinanceDlgTextProperty(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    addButtons(*this, buildDialog(*this, "SET_COM", kTextFields));
    captions(*this, {{IDC_BOLD, "BOLD"},
                     {IDC_ITALIC, "ITALIC"},
                     {IDC_STRIKE, "STRIKE_OUT"},
                     {IDC_UNDERLINE, "UNDERLINE"},
                     {IDC_HEADER, "HAED_REPORT"},
                     {IDC_NO_PRINT_ROW, "NO_PRINT_RULER"}});
    // Both buttons share one handler, and the lambda holds its own copy of id to tell them apart.
    for (int id : {int(IDC_TEXT_COLOUR), int(IDC_BACK_COLOUR)})
        if (auto* b = GetDlgItemT<QPushButton>(id))
            connect(b, &QPushButton::clicked, this, [this, id] { OnColour(id); });
}

// A button whose property was not set gives 0, as a missing button does; 0 is also the value of
// black.
int CFinanceDlgTextProperty::Colour(int id) const
{
    const QWidget* b = GetDlgItem(id);
    return b ? b->property(kColourProperty).toInt() : 0;
}

void CFinanceDlgTextProperty::SetColour(int id, int rgb)
{
    auto* b = GetDlgItemT<QPushButton>(id);
    if (!b)
        return;
    // The number is stored unchanged beside the painted colour, so a colour the user does not
    // touch returns from OnOK exactly as it came in.
    b->setProperty(kColourProperty, rgb);
    // The cell stores the colour as 0x00BBGGRR.
    const QColor c(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    b->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

void CFinanceDlgTextProperty::OnColour(int id)
{
    // The picker opens on the button's present colour, and leaving it without OK changes nothing.
    const int rgb = Colour(id);
    QColorDialog pick(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF), this);
    if (ZQUi().DoModal(&pick) != IDOK)
        return;
    const QColor c = pick.currentColor();
    // Packs the parts with red in the lowest byte, the reverse of the unpacking above: red 16,
    // green 32 and blue 48 give 0x302010.
    SetColour(id, c.red() | (c.green() << 8) | (c.blue() << 16));
}

bool CFinanceDlgTextProperty::OnInitDialog()
{
    SetDlgItemText(IDC_TEXT, m_strText);
    ZQSetCombo(*this, IDC_ALIGN, m_nAlign);
    SetDlgItemText(IDC_INDENT, QString::number(m_nIndent));
    SetColour(IDC_TEXT_COLOUR, m_crText);
    SetColour(IDC_BACK_COLOUR, m_crBack);
    CheckDlgButton(IDC_BOLD, m_bBold);
    CheckDlgButton(IDC_ITALIC, m_bItalic);
    CheckDlgButton(IDC_STRIKE, m_bStrikeOut);
    CheckDlgButton(IDC_UNDERLINE, m_bUnderline);
    CheckDlgButton(IDC_HEADER, m_bHeader);
    CheckDlgButton(IDC_NO_PRINT_ROW, m_bNoPrint);
    return true;
}

void CFinanceDlgTextProperty::OnOK()
{
    // The text is not trimmed, so spaces typed at its start or end are kept.
    m_strText = GetDlgItemText(IDC_TEXT);
    // An index of -1 from the combo box is stored as 0, left.
    m_nAlign = std::max(0, ZQComboIndex(*this, IDC_ALIGN));
    // The indent is kept in one byte.
    m_nIndent = std::clamp(int(ZQFieldNumber(*this, IDC_INDENT)), 0, 255);
    m_crText = Colour(IDC_TEXT_COLOUR);
    m_crBack = Colour(IDC_BACK_COLOUR);
    m_bBold = IsDlgButtonChecked(IDC_BOLD);
    m_bItalic = IsDlgButtonChecked(IDC_ITALIC);
    m_bStrikeOut = IsDlgButtonChecked(IDC_STRIKE);
    m_bUnderline = IsDlgButtonChecked(IDC_UNDERLINE);
    m_bHeader = IsDlgButtonChecked(IDC_HEADER);
    m_bNoPrint = IsDlgButtonChecked(IDC_NO_PRINT_ROW);
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- period or own dates

void CFinanceDlgPeriodChoice::OnOwnDates()
{
    // Exactly one side can be edited, either the period number or the two dates. The values on the
    // disabled side stay in their fields and readPeriod still reads them.
    const bool own = IsDlgButtonChecked(IDC_OWN_DATES);
    EnableControl(IDC_PERIOD, !own);
    EnableControl(IDC_FROM_DATE, own);
    EnableControl(IDC_TO_DATE, own);
}

void CFinanceDlgPeriodChoice::loadPeriod()
{
    SetDlgItemText(IDC_PERIOD, QString::number(m_nComputePeriod));
    CheckDlgButton(IDC_OWN_DATES, m_bOwnDates);
    SetDlgItemText(IDC_FROM_DATE, m_strFromDate);
    SetDlgItemText(IDC_TO_DATE, m_strToDate);
    // Qt::UniqueConnection keeps a second loadPeriod on the same dialog from connecting the slot
    // twice. It works because the slot is a member function; Qt does not support it for lambdas.
    if (auto* b = GetDlgItemT<QAbstractButton>(IDC_OWN_DATES))
        connect(b, &QAbstractButton::toggled, this, &CFinanceDlgPeriodChoice::OnOwnDates, Qt::UniqueConnection);
    // Called directly because toggled fires only when the check box changes, and it was set before
    // the connection was made.
    OnOwnDates();
}

void CFinanceDlgPeriodChoice::readPeriod()
{
    m_nComputePeriod = int(ZQFieldNumber(*this, IDC_PERIOD));
    m_bOwnDates = IsDlgButtonChecked(IDC_OWN_DATES);
    m_strFromDate = GetDlgItemText(IDC_FROM_DATE).trimmed();
    m_strToDate = GetDlgItemText(IDC_TO_DATE).trimmed();
    // m_strDateRange is built only for own dates and otherwise keeps its earlier value, so
    // m_bOwnDates has to be looked at first.
    if (m_bOwnDates)
        m_strDateRange = ZQFormulaBuilder::DateOperand(m_strFromDate, m_strToDate);
}

// ---------------------------------------------------------------- sheet properties

namespace {
using SP = CFinanceDlgSheetProperty;
const ZQCtlDef kSheetFields[] = {
    {SP::IDC_COMPANY, CTL_TEXT, "COMPANYNAME", 0, 0, 3},
    {SP::IDC_REPORT, CTL_TEXT, "REPORTNAME", 1, 0, 3},
    {SP::IDC_CONDITION, CTL_TEXT, "CONDITION", 2, 0, 3},
    {SP::IDC_OTHER1, CTL_TEXT, "OTHER1", 3, 0, 3},
    {SP::IDC_OTHER2, CTL_TEXT, "OTHER2", 4, 0, 3},
    {SP::IDC_PERIOD, CTL_NUMBER, "PERIOD_COMPUTE", 5, 0, 1},
    {SP::IDC_OWN_DATES, CTL_CHECK, nullptr, 5, 2, 2},
    {SP::IDC_FROM_DATE, CTL_DATE, "FROM_DATE1", 6, 0, 1},
    {SP::IDC_TO_DATE, CTL_DATE, "STOPDATE", 6, 2, 1},
};
// Position i here matches m_titles[i] when the dialog opens, and OnOK collects the titles in this
// same order.
const int kTitleFields[] = {SP::IDC_COMPANY, SP::IDC_REPORT, SP::IDC_CONDITION, SP::IDC_OTHER1, SP::IDC_OTHER2};
} // namespace

CFinanceDlgSheetProperty::CFinanceDlgSheetProperty(QStringList& titles, QWidget* parent)
    : CFinanceDlgPeriodChoice(IDD, parent), m_titles(titles)
{
    addButtons(*this, buildDialog(*this, "SET_PROPERTY", kSheetFields));
    captions(*this, {{IDC_OWN_DATES, "DEF_DATE_SELF"}});
}

bool CFinanceDlgSheetProperty::OnInitDialog()
{
    // With fewer than five titles the remaining fields are not written; two titles fill the
    // company and report fields only.
    for (int i = 0; i < 5; ++i)
        if (i < m_titles.size())
            SetDlgItemText(kTitleFields[i], m_titles[i]);
    loadPeriod();
    return true;
}

void CFinanceDlgSheetProperty::OnOK()
{
    readPeriod();
    m_titles.clear();
    // Empty fields are left out, so the list can come back with fewer than five entries.
    for (int id : kTitleFields)
        if (const QString t = GetDlgItemText(id); !t.isEmpty())
            m_titles << t;
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- print

namespace {
using PR = CFinanceDlgPrint;
const ZQCtlDef kPrintFields[] = {
    {PR::IDC_PERIOD, CTL_NUMBER, "PERIOD_COMPUTE", 0, 0, 1},
    {PR::IDC_OWN_DATES, CTL_CHECK, nullptr, 0, 2, 2},
    {PR::IDC_FROM_DATE, CTL_DATE, "FROM_DATE1", 1, 0, 1},
    {PR::IDC_TO_DATE, CTL_DATE, "STOPDATE", 1, 2, 1},
    {PR::IDC_PAGE_NO, CTL_CHECK, nullptr, 2, 0, 2},
    {PR::IDC_BORDER, CTL_CHECK, nullptr, 2, 2, 2},
    {PR::IDC_NO_ZERO, CTL_CHECK, nullptr, 3, 0, 2},
    {PR::IDC_PREVIEW, CTL_BUTTON, "PRINT_PRE_VIEW", 4, 0, 1},
    {PR::IDC_PRINT, CTL_BUTTON, "BEGIN_PRINT", 4, 2, 1},
    {PR::IDC_CANCEL, CTL_BUTTON, "CANCEL", 4, 4, 1},
};
} // namespace

CFinanceDlgPrint::CFinanceDlgPrint(QWidget* parent) : CFinanceDlgPeriodChoice(IDD, parent)
{
    // This dialog does not call addButtons: Preview and Print stand in for OK and have handlers of
    // their own, and its Cancel button comes from the field table.
    buildDialog(*this, "REP_FINANCE", kPrintFields);
    captions(*this, {{IDC_OWN_DATES, "DEF_DATE_SELF"},
                     {IDC_PAGE_NO, "NUM_PAGE_PRINT"},
                     {IDC_BORDER, "PRE_CIRCLE"},
                     {IDC_NO_ZERO, "NO_PRINT_0"}});
    if (auto* b = GetDlgItemT<QPushButton>(IDC_PREVIEW))
        connect(b, &QPushButton::clicked, this, &CFinanceDlgPrint::OnPreview);
    if (auto* b = GetDlgItemT<QPushButton>(IDC_PRINT))
        connect(b, &QPushButton::clicked, this, &CFinanceDlgPrint::OnPrint);
    if (auto* b = GetDlgItemT<QPushButton>(IDC_CANCEL))
        connect(b, &QPushButton::clicked, this, &CFinanceDlgPrint::OnCancel);
}

bool CFinanceDlgPrint::OnInitDialog()
{
    loadPeriod();
    CheckDlgButton(IDC_PAGE_NO, m_bPrintPageNo);
    CheckDlgButton(IDC_BORDER, m_bPrintBorder);
    CheckDlgButton(IDC_NO_ZERO, m_bHideZeroRows);
    return true;
}

void CFinanceDlgPrint::finish(int result)
{
    // The fields are read before the base class closes the dialog. The closing is the same
    // whatever result is, so m_nResult is what tells the outcomes apart.
    readPeriod();
    m_bPrintPageNo = IsDlgButtonChecked(IDC_PAGE_NO);
    m_bPrintBorder = IsDlgButtonChecked(IDC_BORDER);
    m_bHideZeroRows = IsDlgButtonChecked(IDC_NO_ZERO);
    m_nResult = result;
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- qualifier of a whole column

namespace {
using CF = CFinanceDlgChangeColumnFormula;
const ZQCtlDef kQualifierFields[] = {
    {CF::IDC_ITEM, CTL_FIXED, "CHANGEITEM", 0, 0, 3, nullptr, VAL_NONE,
     "ALLOCATE|BRANCH|DEPART|JOB|PART|PROJECT|SIDE|YEAR"},
    {CF::IDC_CONDITION, CTL_TEXT, "CONDITION", 1, 0, 2},
    {CF::IDC_PICK, CTL_BUTTON, "FS_PLUS_MINUS_BUTTON", 1, 3, 1},
    {CF::IDC_PREVIEW, CTL_SHOW, nullptr, 2, 0, 4},
};
} // namespace

CFinanceDlgChangeColumnFormula::CFinanceDlgChangeColumnFormula(CQDataSource* ds, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_ds(ds)
{
    addButtons(*this, buildDialog(*this, "CHANGEFOMULA_ALLCOLUMN", kQualifierFields));
    if (auto* b = GetDlgItemT<QPushButton>(IDC_PICK))
        connect(b, &QPushButton::clicked, this, &CFinanceDlgChangeColumnFormula::OnPick);
    // The preview follows the typed condition when the field loses the focus, not at each
    // keystroke.
    if (CBMergeEdit* f = ZQField(*this, IDC_CONDITION))
        connect(f, &CBMergeEdit::notify, this, [this](int code) {
            if (code == FN_KILLFOCUS)
                UpdatePreview();
        });
}

// A number outside the table gives an empty string: Keyword(2) is DEP and Keyword(8) is empty.
QString CFinanceDlgChangeColumnFormula::Keyword(int item)
{
    return item >= 0 && item < int(std::size(kQualifiers)) ? QLatin1String(kQualifiers[item].keyword) : QString();
}

// With no entry chosen the combo index is -1 and becomes 0, so the result can index kQualifiers
// without a further check.
int CFinanceDlgChangeColumnFormula::item() const { return std::clamp(ZQComboIndex(*this, IDC_ITEM), 0, 7); }

bool CFinanceDlgChangeColumnFormula::OnInitDialog()
{
    ZQSetCombo(*this, IDC_ITEM, m_nItem);
    SetDlgItemText(IDC_CONDITION, m_strCondition);
    UpdatePreview();
    return true;
}

void CFinanceDlgChangeColumnFormula::UpdatePreview()
{
    const QString condition = GetDlgItemText(IDC_CONDITION).trimmed();
    // With item 1 and the condition 12 this gives BRANCH(12). An empty condition gives an empty
    // string, so no BRANCH() without content is made.
    m_strPreview = condition.isEmpty() ? QString() : Keyword(item()) + QLatin1Char('(') + condition + QLatin1Char(')');
    SetDlgItemText(IDC_PREVIEW, m_strPreview);
}

void CFinanceDlgChangeColumnFormula::OnPick()
{
    const QualifierItem& q = kQualifiers[item()];
    // There is nothing to pick for an item without a table or for a dialog without a data source.
    if (!q.table || !m_ds)
        return;
    QString codes;
    if (!ZQPickSheetCodes(this, *m_ds, QLatin1String(q.table), q.listKey, codes))
        return;
    // The picked codes replace the whole condition. The preview is rebuilt directly, since a text
    // set from code does not depend on the user leaving the field.
    SetDlgItemText(IDC_CONDITION, codes);
    UpdatePreview();
}

void CFinanceDlgChangeColumnFormula::OnOK()
{
    m_nItem = item();
    m_strCondition = GetDlgItemText(IDC_CONDITION).trimmed();
    // Rebuilt here so that m_strPreview fits the item and condition just read, even if they
    // changed after the last preview.
    UpdatePreview();
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- formula template

namespace {
using FF = CFinanceDlgFormulaFormat;
const ZQCtlDef kTemplateFields[] = {
    {FF::IDC_TEMPLATE, CTL_MULTI, "FORMULAFORMAT", 0, 0, 3},
    {FF::IDC_EXAMPLE, CTL_SHOW, nullptr, 1, 0, 4},
};
} // namespace

CFinanceDlgFormulaFormat::CFinanceDlgFormulaFormat(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    addButtons(*this, buildDialog(*this, "FORMULAFORMAT", kTemplateFields));
    // The example is fixed text that depends on no member, so it is set once here and not in
    // OnInitDialog.
    SetDlgItemText(IDC_EXAMPLE, ZQRes("FORMULA_SUM_EXAMPLE"));
}

bool CFinanceDlgFormulaFormat::OnInitDialog()
{
    SetDlgItemText(IDC_TEMPLATE, m_strTemplate);
    return true;
}

void CFinanceDlgFormulaFormat::OnOK()
{
    // The template is stored as typed, with its spaces and line breaks.
    m_strTemplate = GetDlgItemText(IDC_TEMPLATE);
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- saved-sum type

namespace {
using ST = CFinanceDlgSumType;
const ZQCtlDef kSumTypeFields[] = {
    {ST::IDC_SUM_TYPE, CTL_FIXED, "SUMTYPE", 0, 0, 3, nullptr, VAL_NONE,
     "NOSET|SUMOFSALEMANAGEMENT|BUILDPRODUCT|SALEPRODUCT|PROFIT_ENDPERIOD"},
};
} // namespace

CFinanceDlgSumType::CFinanceDlgSumType(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    QGridLayout* grid = buildDialog(*this, "SUMTYPE", kSumTypeFields);
    int col = 0;
    // The two radio buttons go into row 1, below the combo box, and take two grid columns each: 0
    // and 1 for saving, 2 and 3 for reading.
    for (const auto& [id, key] : {std::pair{int(IDC_SAVE), "SAVEVALUE"}, std::pair{int(IDC_TAKE), "GETVALUE"}}) {
        auto* r = RegisterControlT(id, new QRadioButton(ZQRes(QLatin1String(key)), this));
        r->setAutoExclusive(true);
        grid->addWidget(r, 1, col, 1, 2);
        col += 2;
    }
    addButtons(*this, grid, IDC_OK);
}

bool CFinanceDlgSumType::OnInitDialog()
{
    ZQSetCombo(*this, IDC_SUM_TYPE, m_nSumType);
    // m_nDirection is 0 for saving and 1 for reading a value; with another number, such as -1,
    // neither button is checked.
    CheckDlgButton(IDC_SAVE, m_nDirection == 0);
    CheckDlgButton(IDC_TAKE, m_nDirection == 1);
    return true;
}

void CFinanceDlgSumType::OnOK()
{
    // Index 0 is the NOSET entry, so a combo box without a choice also counts as not set.
    m_nSumType = std::max(0, ZQComboIndex(*this, IDC_SUM_TYPE));
    // With neither button checked the direction becomes -1, which OnInitDialog shows again as no
    // choice.
    m_nDirection = IsDlgButtonChecked(IDC_SAVE) ? 0 : IsDlgButtonChecked(IDC_TAKE) ? 1 : -1;
    CMyBaseDialog::OnOK();
}
