/*
 * Puts the active customers of the chosen ranges into a grid and prints that grid as pages of
 * labels. The two steps meet in the grid: OnShowLabelData fills it from the database, then
 * OnPrintLabels counts the pages from its rows and runs the label form, which calls
 * ResolveLabelVariable for its texts. That method turns a page and slot back into a grid row, so
 * customers must be shown before printing, and the page count and the row lookup must use the same
 * LabelsPerPage.
 */
#include "CARFrmPrintLabel.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQFormFields.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CARFrmPrintLabel);

namespace {

using PrintLabelV = CARFrmPrintLabel;
using K = ZQFormFields::FieldKind;
// Pairs start at layout columns 0 and 2, and the constructor stretches 1 and 3. Rows 0 to 6 are
// taken here, so a new row has to push the buttons (row 7) and the grid (row 8) down.
const std::vector<ZQFormFields::FieldPlace> kPrintLabelFields = {
    {PrintLabelV::IDC_FROM_AR, K::Edit, "FROM_AR_CODE", 0, 0},         {PrintLabelV::IDC_TO_AR, K::Edit, "TO_AR_CODE", 0, 2},
    {PrintLabelV::IDC_FROM_TYPE, K::Edit, "FROM_CUSTYPE", 1, 0},       {PrintLabelV::IDC_TO_TYPE, K::Edit, "TO_CUSTYPE", 1, 2},
    {PrintLabelV::IDC_FROM_GROUP, K::Edit, "FROM_CUSTGROUP", 2, 0},    {PrintLabelV::IDC_TO_GROUP, K::Edit, "TO_CUSTGROUP", 2, 2},
    {PrintLabelV::IDC_FROM_SALE, K::Edit, "FROM_SALE", 3, 0},          {PrintLabelV::IDC_TO_SALE, K::Edit, "TO_SALE", 3, 2},
    {PrintLabelV::IDC_FROM_AREA, K::Edit, "FROM_SALEAREACODE", 4, 0},  {PrintLabelV::IDC_TO_AREA, K::Edit, "TO_SALEAREACODE", 4, 2},
    {PrintLabelV::IDC_ACROSS, K::Edit, "LABELS_ACROSS", 5, 0},         {PrintLabelV::IDC_DOWN, K::Edit, "LABELS_DOWN", 5, 2},
    {PrintLabelV::IDC_FORM_PATH, K::Edit, "LABEL_FORM", 6, 0},
};

// The ranges of the customer list: field pair and customer column, in the order they apply.
const struct {
    int from, to;
    const char* column;
} kRanges[] = {{PrintLabelV::IDC_FROM_AR, PrintLabelV::IDC_TO_AR, "Code"},
               {PrintLabelV::IDC_FROM_GROUP, PrintLabelV::IDC_TO_GROUP, "GroupCode"},
               {PrintLabelV::IDC_FROM_TYPE, PrintLabelV::IDC_TO_TYPE, "TypeCode"},
               {PrintLabelV::IDC_FROM_SALE, PrintLabelV::IDC_TO_SALE, "SaleCode"},
               {PrintLabelV::IDC_FROM_AREA, PrintLabelV::IDC_TO_AREA, "SaleAreaCode"}};

// Grid columns: caption key, share of the width in per cent.
const struct {
    // Entries stand in the order of ColCode to ColWorkAddress and of the SELECT in
    // OnShowLabelData, which copies by position (field 1 to column 0); change all three together.
    // The shares add up to 95.
    const char* caption;
    int share;
} kPrintLabelColumns[] = {{"ARCODE", 5}, {"ARNAME1", 20}, {"ARNAME2", 20}, {"ADDRESS_BILL", 25}, {"ADDRESS_HOME", 25}};

// The slot variables and the grid column each prints.
const struct {
    // The slot name without its two digits but with the closing underscore: "NAME1_07" is matched
    // as "NAME1_".
    const char* prefix;
    int column; // -1: printed empty
} kSlots[] = {{"CUST_CODE_", PrintLabelV::ColCode},        {"MEMBER_ID_", -1},
              {"NAME1_", PrintLabelV::ColName1},           {"NAME2_", PrintLabelV::ColName2},
              {"BILL_ADDRESS_", PrintLabelV::ColBillAddress}, {"WORK_ADDRESS_", PrintLabelV::ColWorkAddress}};

} // namespace

CARFrmPrintLabel::CARFrmPrintLabel() : CMyBaseFormView(IDD), m_form(std::make_unique<CZQObForm>())
{
    SetFormTitle(QStringLiteral("56000$พิมพ์ป้ายชื่อลูกค้า"));
    // It keeps no record: the print command prints the labels of the grid.
    BindRecordCommand(ZQRecCmd::Print, [this] { OnPrintLabels(); });
    CBRunningEdit* none = nullptr;
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kPrintLabelFields, none, [this](CBMergeEdit* field, int code) {
        if (code != FN_LOOKUP)
            return;
        const int id = field->GetDlgCtrlID();
        if (id == IDC_FORM_PATH) {
            field->SetNotifyHandled();
            OnChooseLabelForm();
            return;
        }
        if (id != IDC_FROM_AR && id != IDC_TO_AR)
            return;
        field->SetNotifyHandled();
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        CQRowset rs(DataSource());
        if (!list.Browse2(rs, QStringLiteral("ArTransConfig")))
            return;
        field->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
        field->setFocus();
        field->lineEdit()->selectAll();
    });
    auto* buttons = new QHBoxLayout;
    lay->addLayout(buttons, 7, 0, 1, 4);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, IDC_SHOW, ZQRes("98017")), &QPushButton::clicked, this, [this] { OnShowLabelData(); });
    connect(ZQAddButton(this, this, buttons, IDC_CHOOSE, ZQRes("LABEL_FORM")), &QPushButton::clicked, this,
            [this] { OnChooseLabelForm(); });
    connect(ZQAddButton(this, this, buttons, IDC_PRINT, ZQRes("PRN_LABEL")), &QPushButton::clicked, this, [this] { OnPrintLabels(); });
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 8, 0, 1, 4);
    lay->setRowStretch(8, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

CARFrmPrintLabel::~CARFrmPrintLabel() = default;

void CARFrmPrintLabel::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    for (int id : {IDC_FROM_AR, IDC_TO_AR, IDC_FORM_PATH})
        GetDlgItemT<CBMergeEdit>(id)->InitialLink(0, ds, QString(), QStringLiteral("Code"), QString());
    const struct {
        int from, to;
        const char* table;
    } combos[] = {{IDC_FROM_GROUP, IDC_TO_GROUP, "ZQARGroup"},
                  {IDC_FROM_TYPE, IDC_TO_TYPE, "ZQCustType"},
                  {IDC_FROM_SALE, IDC_TO_SALE, "ZQSale"},
                  {IDC_FROM_AREA, IDC_TO_AREA, "ZQSaleArea"}};
    for (const auto& c : combos)
        for (int id : {c.from, c.to})
            GetDlgItemT<CBMergeEdit>(id)->InitialComboTable(
                0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(c.table)));
    // One by one is a valid page, so LabelsPerPage gives 1 rather than 0 until the clerk types
    // other numbers.
    for (int id : {IDC_ACROSS, IDC_DOWN}) {
        GetDlgItemT<CBMergeEdit>(id)->InitialNumber(0, 0, 0);
        GetDlgItemT<CBMergeEdit>(id)->SetData(QStringLiteral("1"));
    }
    m_grid->SetDataSource(ds);
    // Shares of the grid's width, at least that of a form at 1366 by 768.
    const int w = std::max(900, m_grid->width() - 60);
    // A grid 1060 wide gives w = 1000 and columns of 50, 200, 200, 250 and 250; below 960, w stays
    // at 900.
    for (int c = 0; c < int(std::size(kPrintLabelColumns)); ++c)
        m_grid->InsertColumn(c, ZQRes(kPrintLabelColumns[c].caption), w * kPrintLabelColumns[c].share / 100, GRID_TEXT, QString(), 999);
    m_grid->SetLineColor(0xF2F2E6);
    m_grid->SetDeleteSelectRow(0);
}

int CARFrmPrintLabel::OnShowLabelData()
{
    // Qt keeps override cursors on a stack, so a return added before the restore at the end would
    // leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Emptied before the query, so one that fails or finds nothing leaves no earlier customers to
    // print.
    m_grid->DeleteContents();
    QString where;
    QVariantList params;
    // Conditions and their values are collected range by range, so placeholders and bound values
    // keep one order. The text lands right behind "ActiveStatus = 1", so a condition has to bring
    // its own leading AND.
    for (const auto& r : kRanges)
        ZQAddFromTo(where, params, QLatin1String(r.column), ZQFormFields::FieldCode(*this, r.from),
                    ZQFormFields::FieldCode(*this, r.to));
    CQRowset rs(DataSource());
    int n = 0;
    if (rs.Open(QStringLiteral("SELECT Code, Name1, Name2, BillAddress, WorkAddress FROM ZQAR WHERE ActiveStatus = 1%1 ORDER BY Code")
                    .arg(where),
                params)
        && !rs.IsEOF()) {
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, std::max(1, int(rs.GetRecordCount())), 0, 0);
        // After Open the first row is already current, so the fetch comes after the body; fetching
        // first would skip a customer.
        for (bool row = true; row; row = rs.FetchRow()) {
            bar.SetText(QStringLiteral("%d%% Complete"));
            for (int c = 0; c < int(std::size(kPrintLabelColumns)); ++c)
                m_grid->SetData(rs.GetFieldValue(c + 1).trimmed(), c, n);
            m_grid->AppendRow();
            ++n;
            bar.StepIt();
        }
    }
    m_grid->Redraw();
    if (n > 0)
        m_grid->Select(0, 0);
    QGuiApplication::restoreOverrideCursor();
    return n;
}

bool CARFrmPrintLabel::OnChooseLabelForm()
{
    const QString path = ZQUi().GetOpenFileName(this, ZQRes("OPENFILE"), ZQApp().GetFomFolder(),
                                                QStringLiteral("ZQ Form Files (*.wfm*);;All Files (*.*)"));
    if (path.isEmpty())
        return false;
    GetDlgItemT<CBMergeEdit>(IDC_FORM_PATH)->SetData(path);
    return true;
}

// An absolute path is used as it is, a bare name is taken from the form folder. An empty field
// stays empty, because QDir::filePath would turn it into the folder's own path and OnPrintLabels
// could not tell that no form was chosen.
QString CARFrmPrintLabel::LabelFormPath() const
{
    const QString name = GetDlgItemT<CBMergeEdit>(IDC_FORM_PATH)->GetData().trimmed();
    if (name.isEmpty() || QFileInfo(name).isAbsolute())
        return name;
    return QDir(ZQApp().GetFomFolder()).filePath(name);
}

int CARFrmPrintLabel::LabelsPerPage() const
{
    const int across = int(ZQFormFields::Number(*this, IDC_ACROSS, 0));
    const int down = int(ZQFormFields::Number(*this, IDC_DOWN, 0));
    // Each factor is tested by itself, since -2 by -3 would pass as 6. 3 across and 8 down give
    // 24; 0 makes OnPrintLabels refuse.
    return across < 1 || down < 1 ? 0 : across * down;
}

int CARFrmPrintLabel::OnPrintLabels(ZQPrintTarget target)
{
    const auto tell = [this](const char* key) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return 0;
    };
    // Choosing a form here does not go on to print: the method ends with 0 either way, and
    // printing has to be started again.
    if (LabelFormPath().isEmpty()) {
        tell("MSG_SELECT_LABEL_FORM");
        OnChooseLabelForm();
        return 0;
    }
    const int n = m_grid->GetRecordCount();
    if (n == 0)
        return tell("MSG_DATA_EMPTY");
    const int perPage = LabelsPerPage();
    if (perPage < 1)
        return tell("MSG_SPEC_LABEL_PER_PAGE");
    m_form->DeleteContents();
    if (!m_form->LoadOrReport(LabelFormPath()))
        return -1;
    // Rounded up for a partly filled last page: 50 customers at 24 a page give 2 + 1 = 3 pages, 48
    // give 2. The checks above rule out a division by zero.
    int pages = n / perPage + (n % perPage ? 1 : 0);
    m_form->AddDocProperty(pages, 0, n);
    m_totalPages = pages;
    CZQObForm::Callbacks cb;
    cb.document = [](int) { return true; };
    cb.table = [](CZQTableItem*, const QString&) { return true; };
    cb.text = [this](const QString& variable, int page) { return ResolveLabelVariable(variable, page); };
    return m_form->Run(target, this, cb);
}

QString CARFrmPrintLabel::ResolveLabelVariable(const QString& name, int pageIndex) const
{
    if (name.isEmpty() || !name.contains(QLatin1Char('_')))
        return QString();
    // The slot: the number in the name's last two characters, from 1. A slot 0
    // (a name ending in one digit) or a slot past the last customer prints empty.
    bool digits = false;
    const int slot = name.right(2).toInt(&digits);
    // Pages and rows count from 0, slots from 1: with 24 labels a page, slot 3 of page 1 is row 24
    // * 1 + 3 - 1 = 26, the 27th customer. The form's slots must stay within the labels per page,
    // or two pages would print the same customer.
    const int row = LabelsPerPage() * pageIndex + slot - 1;
    if (!digits || slot < 1 || row < 0 || row >= m_grid->GetRecordCount())
        return QString();
    const QString stem = name.left(name.size() - 2);
    // The fixed prefixes go before the column rule below: cut at its first underscore,
    // "CUST_CODE_03" would be looked up as a column CUST. A prefix with column -1 ends the search
    // with an empty text.
    for (const auto& s : kSlots)
        if (stem == QLatin1String(s.prefix))
            return s.column < 0 ? QString() : m_grid->GetData(s.column, row);
    // Any other column of the customer, named before the first "_": only a
    // column the customer table has.
    const QString column = name.section(QLatin1Char('_'), 0, 0);
    CQDataSource& ds = DataSource();
    // The name comes from the label form, and a column name cannot be a bound value in SQL, so it
    // has to be an identifier before the dialect is asked about it.
    if (!ZQIsIdentifier(column) || !ds.Dialect().ColumnExists(ds, QStringLiteral("ZQAR"), column))
        return QString();
    // "TELEPHONE_03" reads TELEPHONE from the table at print time, one lookup for each such slot,
    // while the fixed prefixes print what the grid holds.
    return OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), column, m_grid->GetData(ColCode, row)).trimmed();
}
