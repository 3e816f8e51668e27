/*
 * Builds the dialogs a statement sheet starts from and hands their answers back through public
 * members or lists the caller passes in. The new-sheet dialog needs a row of its file list only
 * for the edit and print choices; the cash-flow dialog gives a name and a number from 0 to 5.
 * ZQSheetPropertyFields holds the column grid and titles for both the properties dialog and the
 * wizard's first page. In the wizard, Next writes that page into the caller's lists and Finish
 * reads the second page, so the lists must outlive the dialog.
 */
#include "CFinanceDlgNewSheet.h"

#include "CBMergeEdit.h"
#include "CFinanceDlgSheetDesign.h"
#include "CQAccountList.h"
#include "CZQSWinApp.h"
#include "ZQFormulaBuilder.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace {
QString text(const char* key) { return ZQRes(QLatin1String(key)); }

// Radio buttons in a column, registered under their ids.
QButtonGroup* radios(ZQControlHost& host, QWidget* parent, QGridLayout* grid, int row,
                     std::initializer_list<std::pair<int, const char*>> list)
{
    // The group numbers its buttons from 0 in list order, apart from their control ids: in the
    // new-sheet dialog IDC_EDIT is button 4. idClicked hands this position to OnChoice, so
    // reordering the list changes what the numbers mean.
    auto* group = new QButtonGroup(parent);
    int n = 0;
    for (const auto& [id, key] : list) {
        auto* r = host.RegisterControlT(id, new QRadioButton(text(key), parent));
        group->addButton(r, n++);
        grid->addWidget(r, row++, 0, 1, 4);
    }
    // The list needs at least one entry, as button(0) is null otherwise. Checking the button in
    // code emits no idClicked, so OnChoice does not run for this default.
    group->button(0)->setChecked(true);
    return group;
}
} // namespace

// ---------------------------------------------------------------- new sheet

CFinanceDlgNewSheet::CFinanceDlgNewSheet(const QString& folder, QWidget* parent) : CMyBaseDialog(IDD, parent), m_folder(folder)
{
    setWindowTitle(text("100011"));
    auto* grid = new QGridLayout(this);
    QButtonGroup* group = radios(*this, this, grid, 0,
                                 {{IDC_EMPTY, "USE_MONEY_EMPTY"},
                                  {IDC_WIZARD, "CREATOR_BUDJET"},
                                  {IDC_BALANCE, "CREATOR_FINANCE2"},
                                  {IDC_CASH_FLOW, "CREATOR_FINANCE3"},
                                  {IDC_EDIT, "EDIT_BUDJET"},
                                  {IDC_PRINT_ONLY, "OPEN_PRINT_BUDJET"}});
    connect(group, &QButtonGroup::idClicked, this, &CFinanceDlgNewSheet::OnChoice);
    auto* list = RegisterControlT(IDC_FILES, new QListWidget(this));
    grid->addWidget(list, 6, 0, 1, 4);
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, list](QListWidgetItem* item) { OnFileDoubleClicked(list->row(item)); });
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL, "OK", "CANCEL"), 7, 0, 1, 4);
}

bool CFinanceDlgNewSheet::OnInitDialog()
{
    auto* list = GetDlgItemT<QListWidget>(IDC_FILES);
    list->clear();
    // Row 0 is a fixed entry and not a file, so the first file sits at row 1 and m_nSelected == 0
    // means that this entry was chosen.
    list->addItem(text("OPEN_OTHER_FORMAT"));
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.wfs")}, QDir::Files, QDir::Name);
    list->addItems(files);
    // The default choice 0 takes no file; OnChoice turns the list on for choices 4 and 5.
    list->setEnabled(false);
    return true;
}

// Gives the rows as shown, with the fixed entry ahead of the file names; the result is empty
// without the list control.
QStringList CFinanceDlgNewSheet::Files() const
{
    QStringList out;
    const auto* list = GetDlgItemT<QListWidget>(IDC_FILES);
    for (int i = 0; list && i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Counts through the ids up to the checked one, which gives the same 0 to 5 as the button group.
// The order must therefore match the constructor's list: with IDC_BALANCE checked, n has been
// raised twice and the result is 2. With nothing checked the result is 0.
int CFinanceDlgNewSheet::choice() const
{
    int n = 0;
    for (int id : {int(IDC_EMPTY), int(IDC_WIZARD), int(IDC_BALANCE), int(IDC_CASH_FLOW), int(IDC_EDIT), int(IDC_PRINT_ONLY)}) {
        if (IsDlgButtonChecked(id))
            return n;
        ++n;
    }
    return 0;
}

// c is the position in the group and not a control id: 4 is IDC_EDIT and 5 is IDC_PRINT_ONLY, the
// two choices for which OnOK asks for a list entry.
void CFinanceDlgNewSheet::OnChoice(int c)
{
    auto* list = GetDlgItemT<QListWidget>(IDC_FILES);
    if (c == 0 || c == 1)
        list->setEnabled(false);
    else if (c == 4 || c == 5) {
        list->setEnabled(true);
        list->setFocus();
    }
}

void CFinanceDlgNewSheet::OnFileDoubleClicked(int index)
{
    if (auto* list = GetDlgItemT<QListWidget>(IDC_FILES); list && index >= 0 && index < list->count()) {
        // OnOK takes the entry from the current row, so the clicked row has to become current
        // first.
        list->setCurrentRow(index);
        OnOK();
    }
}

// m_nSelected and m_strSelected are written only for choices 4 and 5. For the others they keep
// their earlier values, at first -1 and an empty string.
void CFinanceDlgNewSheet::OnOK()
{
    m_nChoice = choice();
    if (m_nChoice == 4 || m_nChoice == 5) {
        const auto* list = GetDlgItemT<QListWidget>(IDC_FILES);
        // A missing list counts as row -1, which ends the test below before the null pointer is
        // used.
        const int row = list ? list->currentRow() : -1;
        // Opening a sheet needs a chosen entry: the dialog stays open without one.
        if (row < 0 || !list->currentItem() || !list->currentItem()->isSelected())
            return;
        m_nSelected = row;
        m_strSelected = list->item(row)->text();
    }
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- cash-flow choice

CFinanceDlgCashFlowWizard::CFinanceDlgCashFlowWizard(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* grid = new QGridLayout(this);
    static const ZQCtlDef kName[] = {{IDC_NAME, CTL_TEXT, "NAME_FIELD", 0, 0, 3}};
    ZQBuildFields(*this, this, grid, kName, nullptr);
    // The name is in row 0 and the six choices fill rows 1 to 6, so the text and the buttons
    // follow in 7 and 8. The ids run on from IDC_FIRST_CHOICE without a gap; SetChoice and OnOK
    // need that to turn a number into an id.
    radios(*this, this, grid, 1,
           {{IDC_FIRST_CHOICE, "CREATOR_FINANCE3"},
            {IDC_FIRST_CHOICE + 1, "CREATOR_FINANCE4"},
            {IDC_FIRST_CHOICE + 2, "CREATOR_FINANCE5"},
            {IDC_FIRST_CHOICE + 3, "CREATOR_FINANCE6"},
            {IDC_FIRST_CHOICE + 4, "CREATOR_FINANCE7"},
            {IDC_FIRST_CHOICE + 5, "CREATOR_FINANCE8"}});
    auto* about = new QLabel(text("FS_CASH_FLOW_ABOUT"), this);
    about->setWordWrap(true);
    grid->addWidget(about, 7, 0, 1, 4);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL, "OK", "CANCEL"), 8, 0, 1, 4);
}

// A number outside 0 to 5 goes to the nearest end: 9 checks the last choice and -1 the first.
void CFinanceDlgCashFlowWizard::SetChoice(int choice) { CheckDlgButton(IDC_FIRST_CHOICE + std::clamp(choice, 0, 5), true); }

void CFinanceDlgCashFlowWizard::OnOK()
{
    m_strFileName = GetDlgItemText(IDC_NAME);
    m_nChoice = 0;
    for (int i = 0; i < 6; ++i)
        if (IsDlgButtonChecked(IDC_FIRST_CHOICE + i))
            m_nChoice = i;
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- columns and titles

namespace {
using PF = ZQSheetPropertyFields;
// The title rows start at 1 because Build puts the column grid in row 0.
const ZQCtlDef kTitleFields[] = {
    {PF::IDC_COMPANY, CTL_TEXT, "COMPANYNAME", 1, 0, 3},  {PF::IDC_REPORT, CTL_TEXT, "REPORTNAME", 2, 0, 3},
    {PF::IDC_CONDITION, CTL_TEXT, "CONDITION", 3, 0, 3}, {PF::IDC_OTHER1, CTL_TEXT, "OTHER1", 4, 0, 3},
    {PF::IDC_OTHER2, CTL_TEXT, "OTHER2", 5, 0, 3},
};
const int kTitleIds[] = {PF::IDC_COMPANY, PF::IDC_REPORT, PF::IDC_CONDITION, PF::IDC_OTHER1, PF::IDC_OTHER2};
// One line of the grid is one column, so this is also the largest number of columns these fields
// can give.
constexpr int kGridLines = 10;
} // namespace

void ZQSheetPropertyFields::Build(ZQControlHost& host, QWidget* parent, QGridLayout* grid)
{
    // The host is kept because WriteTo reads the titles through it later, so it must live as long
    // as these fields are used. Build has to run before SetLine and WriteTo, which use m_grid
    // without a test.
    m_host = &host;
    m_grid = host.RegisterControlT(IDC_GRID, new QTableWidget(kGridLines, 3, parent));
    m_grid->setHorizontalHeaderLabels({text("COLUMN_NAME"), text("WIDTH"), text("FORMAT")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // A new QTableWidget has no items and item() would return null, so each line gets its cells
    // here for SetLine and WriteTo to use.
    for (int r = 0; r < kGridLines; ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem);
        m_grid->setItem(r, 1, new QTableWidgetItem);
        auto* align = new QComboBox(m_grid);
        align->addItems({text("LEFT"), text("CENTER"), text("RIGHT")});
        m_grid->setCellWidget(r, 2, align);
    }
    grid->addWidget(m_grid, 0, 0, 1, 4);
    ZQBuildFields(host, parent, grid, kTitleFields, nullptr);
    // The default is three columns that add up to 100%: 60% aligned left, then 20% and 20% aligned
    // right. The other seven lines have no caption and give no column.
    SetLine(0, text("COL1"), QStringLiteral("60%"), 0);
    SetLine(1, text("COL2"), QStringLiteral("20%"), 2);
    SetLine(2, text("COL3"), QStringLiteral("20%"), 2);
    host.SetDlgItemText(IDC_COMPANY, QStringLiteral("&COMPANY_NAME&"));
    host.SetDlgItemText(IDC_REPORT, text("REPORT_NAME_FINANCE_SHEET"));
    host.SetDlgItemText(IDC_CONDITION, text("END_OF_DATE"));
}

void ZQSheetPropertyFields::SetLine(int line, const QString& caption, const QString& width, int align)
{
    // Lines run from 0 to 9 and others are ignored. The alignment is clamped instead, so 7 becomes
    // 2, right.
    if (line < 0 || line >= m_grid->rowCount())
        return;
    m_grid->item(line, 0)->setText(caption);
    m_grid->item(line, 1)->setText(width);
    if (auto* c = qobject_cast<QComboBox*>(m_grid->cellWidget(line, 2)))
        c->setCurrentIndex(std::clamp(align, 0, 2));
}

void ZQSheetPropertyFields::WriteTo(QStringList& widths, QStringList& captions, QList<uint32_t>& aligns,
                                    QStringList& titles) const
{
    titles.clear();
    for (int id : kTitleIds)
        if (const QString t = m_host->GetDlgItemText(id); !t.isEmpty())
            titles << t;
    // The three column lists grow by one entry each per captioned line, so equal indexes belong to
    // the same column. A blank line between two filled ones leaves no gap.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QString caption = m_grid->item(r, 0)->text();
        if (caption.isEmpty())
            continue;
        widths << m_grid->item(r, 1)->text().trimmed();
        captions << caption;
        const auto* c = qobject_cast<QComboBox*>(m_grid->cellWidget(r, 2));
        // A combo box without a chosen entry has index -1, which would turn into 4294967295 as
        // uint32_t; it is stored as 0, left.
        aligns << uint32_t(c ? std::max(0, c->currentIndex()) : 0);
    }
}

// Keeps references to the caller's four lists, which must outlive the dialog. They are written in
// OnOK, so Cancel leaves them as they were.
CFinanceDlgProperty::CFinanceDlgProperty(QStringList& widths, QStringList& captions, QList<uint32_t>& aligns,
                                         QStringList& titles, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_widths(widths), m_captions(captions), m_aligns(aligns), m_titles(titles)
{
    setWindowTitle(text("SET_PROPERTY"));
    auto* grid = new QGridLayout(this);
    m_fields.Build(*this, this, grid);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL, "OK", "CANCEL"), 6, 0, 1, 4);
}

void CFinanceDlgProperty::OnOK()
{
    m_fields.WriteTo(m_widths, m_captions, m_aligns, m_titles);
    CMyBaseDialog::OnOK();
}

// The page is a control host of its own, so ids need to be unique only within it: 1015 is
// IDC_CONDITION here and IDC_FORMULA on the wizard's other page.
CFinancePageProperty::CFinancePageProperty(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(text("SET_PROPERTY"));
    m_fields.Build(*this, this, new QGridLayout(this));
}

// ---------------------------------------------------------------- automatic items

namespace {
using AI = CFinancePageAutoItems;
const ZQCtlDef kItemFields[] = {
    {AI::IDC_FROM_ACCOUNT, CTL_LINK, "SELECT_FROM_FLOW", 0, 0, 1},
    {AI::IDC_TO_ACCOUNT, CTL_LINK, "SELECT_TO_FLOW", 0, 2, 1},
    {AI::IDC_SHOW_CODE, CTL_CHECK, nullptr, 1, 0, 2},
    {AI::IDC_PERIOD, CTL_NUMBER, "PERIOD_COMPUTE", 2, 0, 1},
    {AI::IDC_OWN_DATES, CTL_CHECK, nullptr, 2, 2, 2},
    {AI::IDC_FROM_DATE, CTL_DATE, "FROM_DATE1", 3, 0, 1},
    {AI::IDC_TO_DATE, CTL_DATE, "STOPDATE", 3, 2, 1},
    {AI::IDC_FORMULA, CTL_CHECK, nullptr, 4, 0, 2},
};
} // namespace

CFinancePageAutoItems::CFinancePageAutoItems(CQDataSource* ds, QWidget* parent) : QWidget(parent), m_ds(ds)
{
    setWindowTitle(text("FS_AUTO_ITEMS"));
    ZQBuildFields(*this, this, new QGridLayout(this), kItemFields, ds);
    SetCaption(IDC_SHOW_CODE, text("FS_SHOW_CODE_TOO"));
    SetCaption(IDC_OWN_DATES, text("DEF_DATE_SELF"));
    SetCaption(IDC_FORMULA, text("AUTO_FORMAL"));
    // Each handler holds its own copy of id, so a lookup fills the field it was started from.
    for (int id : {int(IDC_FROM_ACCOUNT), int(IDC_TO_ACCOUNT)})
        ZQField(*this, id)->SetNotifyHandler([this, id](CBMergeEdit*, int code) {
            if (code != FN_LOOKUP)
                return false;
            OnBrowseAccount(id);
            return true;
        });
    if (auto* b = GetDlgItemT<QAbstractButton>(IDC_OWN_DATES))
        connect(b, &QAbstractButton::toggled, this, &CFinancePageAutoItems::OnOwnDates);
    // toggled fires only on a change, so the first state is set by a direct call.
    OnOwnDates();
}

void CFinancePageAutoItems::OnOwnDates()
{
    // The period and the two dates exclude each other, and OnFinish reads only the side that is
    // enabled here.
    const bool own = IsDlgButtonChecked(IDC_OWN_DATES);
    EnableControl(IDC_PERIOD, !own);
    EnableControl(IDC_FROM_DATE, own);
    EnableControl(IDC_TO_DATE, own);
}

void CFinancePageAutoItems::OnBrowseAccount(int id)
{
    // Without a data source nothing opens, and a browse that returns false leaves the field's text
    // alone.
    if (!m_ds)
        return;
    CQAccountList list(this, 1);
    list.SetDataFolder(ZQApp().GetDataFolder());
    if (!list.Browse(QStringLiteral("GLChartOfAccountConfig")))
        return;
    SetDlgItemText(id, list.PickedCode());
    GotoDlgCtrl(id);
}

// ---------------------------------------------------------------- the wizard

CFinanceWizard::CFinanceWizard(CQDataSource* ds, int computePeriod, QStringList* widths, QStringList* captions,
                               QList<uint32_t>* aligns, QStringList* titles, QWidget* parent)
    : CMyBaseDialog(0, parent), m_pDataSource(ds), m_nComputePeriod(computePeriod), m_widths(widths),
      m_captions(captions), m_aligns(aligns), m_titles(titles)
{
    setWindowTitle(ZQRes("AUTO_ACC_TITLE"));
    auto* grid = new QGridLayout(this);
    m_pages = new QStackedWidget(this);
    m_pageProperty = new CFinancePageProperty(m_pages);
    m_pageItems = new CFinancePageAutoItems(ds, m_pages);
    // The order of these two calls gives the page numbers used below: 0 for the properties, 1 for
    // the automatic items.
    m_pages->addWidget(m_pageProperty);
    m_pages->addWidget(m_pageItems);
    grid->addWidget(m_pages, 0, 0, 1, 4);
    int col = 0;
    for (const auto& [id, key] : {std::pair{int(IDC_BACK), "FS_WIZARD_BACK"}, std::pair{int(IDC_NEXT), "FS_WIZARD_NEXT"},
                                  std::pair{int(IDC_FINISH), "FS_WIZARD_FINISH"}, std::pair{int(IDC_CANCEL), "CANCEL"}}) {
        auto* b = RegisterControlT(id, new QPushButton(text(key), this));
        grid->addWidget(b, 1, col++);
    }
    connect(GetDlgItemT<QPushButton>(IDC_BACK), &QPushButton::clicked, this, &CFinanceWizard::OnBack);
    connect(GetDlgItemT<QPushButton>(IDC_NEXT), &QPushButton::clicked, this, &CFinanceWizard::OnNext);
    connect(GetDlgItemT<QPushButton>(IDC_FINISH), &QPushButton::clicked, this, &CFinanceWizard::OnFinish);
    connect(GetDlgItemT<QPushButton>(IDC_CANCEL), &QPushButton::clicked, this, &CFinanceWizard::OnCancel);
    // This comes last because showPage needs the pages and buttons made above.
    showPage(0);
}

int CFinanceWizard::CurrentPage() const { return m_pages->currentIndex(); }

void CFinanceWizard::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    // The first page offers only Next; the second Back and Finish.
    ShowControl(IDC_BACK, page == 1);
    ShowControl(IDC_FINISH, page == 1);
    ShowControl(IDC_NEXT, page == 0);
    if (page == 1)
        m_pageItems->SetDlgItemText(CFinancePageAutoItems::IDC_PERIOD, QString::number(m_nComputePeriod));
}

void CFinanceWizard::OnNext()
{
    // The caller's lists change here and not in OnFinish, so they stay filled if the user cancels
    // on the second page. The four list pointers are used without a test and must not be null.
    if (CurrentPage() != 0)
        return;
    // The arrays are filled again, so Back and Next give the same columns.
    m_widths->clear();
    m_captions->clear();
    m_aligns->clear();
    m_pageProperty->Fields().WriteTo(*m_widths, *m_captions, *m_aligns, *m_titles);
    showPage(1);
}

void CFinanceWizard::OnBack()
{
    if (CurrentPage() == 1)
        showPage(0);
}

// m_strDateRange is set only with own dates and m_nComputePeriod only without them, so after own
// dates the period is still the one given to the constructor.
void CFinanceWizard::OnFinish()
{
    if (CurrentPage() != 1)
        return;
    using P = CFinancePageAutoItems;
    m_strFromCode = m_pageItems->GetDlgItemText(P::IDC_FROM_ACCOUNT).trimmed();
    m_strToCode = m_pageItems->GetDlgItemText(P::IDC_TO_ACCOUNT).trimmed();
    m_bFormula = m_pageItems->IsDlgButtonChecked(P::IDC_FORMULA);
    m_bCode = m_pageItems->IsDlgButtonChecked(P::IDC_SHOW_CODE);
    if (m_pageItems->IsDlgButtonChecked(P::IDC_OWN_DATES))
        m_strDateRange = ZQFormulaBuilder::DateOperand(m_pageItems->GetDlgItemText(P::IDC_FROM_DATE).trimmed(),
                                          m_pageItems->GetDlgItemText(P::IDC_TO_DATE).trimmed());
    else
        m_nComputePeriod = int(ZQFieldNumber(*m_pageItems, P::IDC_PERIOD));
    CMyBaseDialog::OnOK();
}
