/*
 * Assigns one classification code to many items at once. The user chooses a kind and a code,
 * enters item codes or ranges in the upper grid, loads the matching active items into the list,
 * ticks some and saves. The chosen kind is an index into one fixed table, which supplies the
 * lookup table for the code and the item column that is written. Loading reads the ranges but not
 * the code, and saving works on the ticks of the loaded list, so the ranges have no effect on a
 * save until the list is loaded again.
 */
#include "CMyDlgItemClassify.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CICDlgStockMasterFiding.h"
#include "CMyDlgFindGoods2.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CMyDlgItemClassify);

namespace {
// Ties a kind to its radio button, caption, code table, item column and the message for a missing
// code. The position in the array is the kind itself, so entries can't be reordered alone.
struct KindInfo {
    int button;
    const char* caption;
    const char* table;
    const char* column;
    const char* missingKey;
};
// In the order of the kinds; the columns are fixed names, never taken from input.
const KindInfo kKinds[] = {
    {CMyDlgItemClassify::IDC_GROUP, "!SET_MASTER_GROUP$กำหนดรหัสกลุ่มสินค้า", "ZQItemGroup", "GroupCode", "NOT_GROUP"},
    {CMyDlgItemClassify::IDC_TYPE, "!SET_MASTER_TYPE$กำหนดรหัสชนิดสินค้า", "ZQItemType", "TypeCode", "NOT_ITEMTYPE"},
    {CMyDlgItemClassify::IDC_CATEGORY, "!SET_MASTER_CATEGORY$กำหนดรหัสหมวดสินค้า", "ZQItemCategory", "CategoryCode", "NOT_CATEGORY"},
    {CMyDlgItemClassify::IDC_BRAND, "!SET_MASTER_BRAND$กำหนดรหัสยี่ห้อสินค้า", "ZQItemBrand", "BrandCode", "NOT_BRAND"},
    {CMyDlgItemClassify::IDC_FORMAT, "!SET_MASTER_FORMAT$กำหนดรหัสรูปแบบสินค้า", "ZQItemFormat", "FormatCode", "NOT_FORMAT"},
};
// The list's code columns in list order (group, type, category, brand, format).
const char* const kListKeys[] = {"ITEMGROUP", "ITEMTYPE", "CATEGORY", "ITEM_BRAN", "FORMATCODE"};
// Gives for each code column of the list the kind whose table holds its names. It has to follow
// the order of kListKeys and of the code fields in the query of Load.
const int kListTableOf[] = {CMyDlgItemClassify::KIND_GROUP, CMyDlgItemClassify::KIND_TYPE, CMyDlgItemClassify::KIND_CATEGORY,
                            CMyDlgItemClassify::KIND_BRAND, CMyDlgItemClassify::KIND_FORMAT};
// The captions hold Thai text, so they are decoded as UTF-8, unlike the plain keys elsewhere.
QString Txt(const char* caption) { return ZQTexts::Instance().Caption(QString::fromUtf8(caption)); }
} // namespace

CMyDlgItemClassify::CMyDlgItemClassify(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("SET_ITEMMASTER")));
    auto* lay = new QGridLayout(this);

    auto* kinds = new QHBoxLayout;
    for (int k = 0; k < 5; ++k) {
        auto* radio = RegisterControlT(kKinds[k].button, new QRadioButton(Txt(kKinds[k].caption), this));
        radio->setChecked(k == 0);
        kinds->addWidget(radio);
        // Qt emits clicked for a user's press but not for setChecked, so checking a button from
        // code doesn't come back through this connection.
        connect(radio, &QRadioButton::clicked, this, [this, k] { SetKind(k); });
    }
    lay->addLayout(kinds, 0, 0, 1, 4);
    m_code = RegisterControlT(IDC_CODE, new CBMergeEdit(this, IDC_CODE));
    // Has to agree with kind 0, whose button is checked in the loop above.
    m_code->InitialLink(0, &DataSource(), QStringLiteral("ZQItemGroup"), QStringLiteral("Code"), QStringLiteral("Name"));
    lay->addWidget(m_code, 1, 0, 1, 2);

    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetDataSource(&DataSource());
    m_grid->InsertColumn(COL_FROM, ZQRes(QStringLiteral("FROM_GOODS")), 100, GRID_PICK, QString(), 25);
    m_grid->InsertColumn(COL_TO, ZQRes(QStringLiteral("TO_GOODS")), 100, GRID_PICK, QString(), 25);
    m_grid->SetLineColor(0xFFECEC); // red 236, green 236, blue 255
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_PICK && (col == COL_FROM || col == COL_TO))
            PickItems(col, row);
    });
    lay->addWidget(m_grid, 2, 0, 1, 4);

    m_list = RegisterControlT(IDC_LIST, new QTableWidget(0, LIST_COUNT, this));
    QStringList headers{QStringLiteral("S"), ZQRes(QStringLiteral("PRODUCTCODE")), ZQRes(QStringLiteral("ITEMNAME"))};
    // The five code headings go in twice, first for the visible code and name columns, then for
    // the hidden bare codes: 3 + 2 * 5 = 13 headings.
    for (int pass = 0; pass < 2; ++pass)
        for (const char* key : kListKeys)
            headers << ZQRes(QString::fromLatin1(key));
    m_list->setHorizontalHeaderLabels(headers);
    const int widths[] = {25, 90, 200, 100, 100, 100, 100, 100};
    for (int c = 0; c < LIST_COUNT; ++c) {
        // There are eight widths, so this test also keeps the index inside the array as long as at
        // most eight columns precede LIST_BARE_GROUP.
        if (c < LIST_BARE_GROUP)
            m_list->setColumnWidth(c, widths[c]);
        m_list->setColumnHidden(c, c >= LIST_BARE_GROUP);
    }
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(242, 242, 230); color: black; }"));
    m_list->verticalHeader()->hide();
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OpenItemCard(); });
    lay->addWidget(m_list, 3, 0, 1, 4);

    auto* all = RegisterControlT(IDC_SELECTALL, new QCheckBox(ZQRes(QStringLiteral("SELECT_ALL_ITEMS")), this));
    connect(all, &QCheckBox::clicked, this, [this](bool on) { SelectAll(on); });
    lay->addWidget(all, 4, 0);
    const std::pair<int, const char*> buttons[] = {{IDC_LOAD, "!F5_PROCESS_CONDIT$F5=ประมวลผลเงื่อนไข"},
                                                   {IDC_SAVE, "!F11_SAVE$F11=บันทึกรายการ F11"},
                                                   {IDC_CLOSE, "!ESC_CANCEL$Esc=ยกเลิก"}};
    int col = 1;
    for (const auto& [id, text] : buttons)
        lay->addWidget(RegisterControl(id, new QPushButton(Txt(text), this)), 4, col++);
    connect(GetDlgItemT<QPushButton>(IDC_LOAD), &QPushButton::clicked, this, [this] { Load(); });
    connect(GetDlgItemT<QPushButton>(IDC_SAVE), &QPushButton::clicked, this, [this] { Save(); });
    connect(GetDlgItemT<QPushButton>(IDC_CLOSE), &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Switches the kind, with out-of-range values pulled to the nearest end: -1 gives 0 and 9 gives 4.
// The code is cleared because it belongs to the previous table. The loaded list and its ticks
// stay, so the next save writes the new kind's column for the same items.
void CMyDlgItemClassify::SetKind(int kind)
{
    m_kind = std::clamp(kind, 0, 4);
    const KindInfo& k = kKinds[m_kind];
    CheckDlgButton(k.button, true);
    m_code->InitialLink(0, &DataSource(), QString::fromLatin1(k.table), QStringLiteral("Code"), QStringLiteral("Name"));
    m_code->ClearData();
}

// Builds the item condition from the grid and appends its values to params in the order of the
// question marks. Rows (A1, A9) and (B5, blank) give " AND ((Code BETWEEN ? AND ?) OR (Code = ?))"
// with A1, A9, B5. When the first row has no "from", the result is empty and later rows are not
// looked at, so Load takes all active items.
QString CMyDlgItemClassify::CodeFilter(QVariantList& params) const
{
    if (m_grid->GetRecordCount() == 0 || m_grid->GetData(COL_FROM, 0).trimmed().isEmpty())
        return QString();
    QStringList terms;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString from = m_grid->GetData(COL_FROM, r).trimmed(), to = m_grid->GetData(COL_TO, r).trimmed();
        if (!from.isEmpty() && !to.isEmpty()) {
            terms << QStringLiteral("(Code BETWEEN ? AND ?)");
            params << from << to;
        } else {
            terms << QStringLiteral("(Code = ?)"); // an empty "from" matches no item
            params << from;
        }
    }
    // The outer brackets keep the OR terms together; without them a later term would bypass the
    // ActiveStatus test in front.
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Fills the list with unticked rows. A code must be present, though it takes no part in the query.
// The old rows are removed before the query runs, so when no item matches the list ends empty, and
// the result is still true.
bool CMyDlgItemClassify::Load()
{
    if (m_code->GetData().trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(QString::fromLatin1(kKinds[m_kind].missingKey)));
        m_code->setFocus();
        return false;
    }
    QVariantList params;
    const QString filter = CodeFilter(params);
    m_list->setRowCount(0);
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT Code, Name1, Name2, GroupCode, TypeCode, CategoryCode, BrandCode, FormatCode "
                                "FROM ZQItem WHERE ActiveStatus = 1")
                     + filter,
                 params)
        || rs.IsEOF())
        return true;
    const int n = int(rs.GetRecordCount());
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, n);
    for (bool more = true; more; more = rs.FetchRow()) {
        const int r = m_list->rowCount();
        // r counts the rows already done, so with 200 items row 50 shows 25% and the last one 99%.
        // The max keeps the divisor above zero.
        bar.SetText(QStringLiteral("%1% Complete").arg(r * 100 / std::max(1, n)));
        m_list->insertRow(r);
        auto* box = new QTableWidgetItem;
        box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        box->setCheckState(Qt::Unchecked);
        box->setTextAlignment(Qt::AlignCenter);
        m_list->setItem(r, LIST_CHECK, box);
        m_list->setItem(r, LIST_CODE, new QTableWidgetItem(rs.GetFieldValue(1).trimmed()));
        m_list->setItem(r, LIST_NAME, new QTableWidgetItem(rs.GetFieldValue(2)));
        for (int c = 0; c < 5; ++c) {
            // Fields count from 1 and the codes follow Code, Name1 and Name2, so they are fields 4
            // to 8: c = 3 reads field 7, BrandCode.
            const QString code = rs.GetFieldValue(4 + c).trimmed();
            // A code A01 named Tools is shown as "A01/Tools", at the cost of one name lookup for
            // each filled code; the bare code goes to the hidden column.
            const QString shown = code.isEmpty() ? QString()
                                                 : code + QLatin1Char('/')
                                                       + OLEDBGetMasterName(QString::fromLatin1(kKinds[kListTableOf[c]].table), code);
            m_list->setItem(r, LIST_GROUP + c, new QTableWidgetItem(shown));
            m_list->setItem(r, LIST_BARE_GROUP + c, new QTableWidgetItem(code));
        }
        bar.StepIt();
    }
    return true;
}

// A row without a check cell counts as unticked.
bool CMyDlgItemClassify::IsChecked(int row) const
{
    const QTableWidgetItem* it = m_list->item(row, LIST_CHECK);
    return it && it->checkState() == Qt::Checked;
}

void CMyDlgItemClassify::SetChecked(int row, bool checked)
{
    if (QTableWidgetItem* it = m_list->item(row, LIST_CHECK))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CMyDlgItemClassify::SelectAll(bool checked)
{
    // Sets the box as well, so that it agrees with the rows when this is called from code and not
    // by a click.
    CheckDlgButton(IDC_SELECTALL, checked);
    for (int r = 0; r < m_list->rowCount(); ++r)
        SetChecked(r, checked);
}

// Writes the code to the chosen column of the ticked items, in one unit of work. The list isn't
// refreshed afterwards and shows the former codes until the next load.
bool CMyDlgItemClassify::Save()
{
    // An empty choice is allowed here: it clears the column of the ticked items.
    const QString code = m_code->GetData().trimmed();
    // A column name can't be bound as a parameter, so it is put in from the fixed table, while the
    // code and the item code are bound.
    const QString sql = QStringLiteral("UPDATE ZQItem SET %1 = ? WHERE Code = ?").arg(QString::fromLatin1(kKinds[m_kind].column));
    const int rows = m_list->rowCount();
    int ticked = 0;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, rows);
    const bool ok = ZQRunUnitOfWork(DataSource(), [&] {
        // Counting restarts with the body, so the total stays right even if the body is run more
        // than once.
        ticked = 0;
        for (int r = 0; r < rows; ++r) {
            bar.SetText(QStringLiteral("%1% Complete").arg(r * 100 / std::max(1, rows)));
            bar.StepIt();
            if (!IsChecked(r))
                continue;
            ++ticked;
            const QTableWidgetItem* item = m_list->item(r, LIST_CODE);
            // Only a negative result is a failure, and the first one ends the loop; 0 passes.
            if (DataSource().Execute(sql, {code, item ? item->text() : QString()}) < 0)
                return false;
        }
        return true;
    });
    if (!ok) {
        AfxMessageBox(ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
        return false;
    }
    // With nothing ticked the unit of work succeeds without a statement, but the user gets the
    // failure text and the result is false.
    AfxMessageBox(ZQRes(ticked > 0 ? QStringLiteral("SAVE_DATA_COMPLETE") : QStringLiteral("SAVE_DATA_FAIL")));
    return ticked > 0;
}

// The modifier key held during the pick decides the path: Shift takes several items, Ctrl only
// opens the stock finder and leaves the grid unchanged, and no modifier takes one item. Shift is
// tested first, so it wins when both are held.
void CMyDlgItemClassify::PickItems(int col, int row)
{
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    if (mods & Qt::ShiftModifier) {
        // Loading the configuration runs the finder and fills the rowset with the
        // ticked items.
        CQRowset picked(DataSource());
        CMyDlgFindGoods2 dlg(this);
        if (!dlg.LoadTransFindConfig(picked, QStringLiteral("ItemTransConfig")) || !picked.IsOpen() || picked.IsEOF())
            return;
        m_grid->SetControlData(picked.GetFieldValue(QStringLiteral("Code")));
        // The first item was taken above, so the loop fetches before it reads; three ticked items
        // make two passes.
        while (picked.FetchRow()) {
            const int r = m_grid->GetRecordCount();
            m_grid->SetData(picked.GetFieldValue(QStringLiteral("Code")), col, r);
            m_grid->AppendRow();
        }
        m_grid->Redraw();
        return;
    }
    if (mods & Qt::ControlModifier) {
        CICDlgStockMasterFiding finder(this);
        finder.DoModal();
        return;
    }
    CQRowset rs(DataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    if (list.Browse2(rs, QStringLiteral("ItemTransConfig"), m_grid->GetControlData()) && !rs.IsEOF()) {
        const QString code = rs.GetFieldValue(QStringLiteral("Code"));
        // The code goes to the cell and to the edit control, so that both hold the same text.
        m_grid->SetData(code, col, row);
        m_grid->SetControlData(code);
    }
}

void CMyDlgItemClassify::OpenItemCard()
{
    const QList<QTableWidgetItem*> chosen = m_list->selectedItems();
    // Falls back to the current row when nothing is selected. That is -1 in a list without a
    // current cell, which the next line turns into no item.
    const int row = chosen.isEmpty() ? m_list->currentRow() : chosen.first()->row();
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, LIST_CODE) : nullptr;
    if (!item || item->text().isEmpty())
        return;
    // The item master form takes the filter as it opens.
    ZQApp().ParamString = QStringLiteral("CODE='%1'").arg(ZQEscape(item->text()));
    ZQSendMainCommand(20207);
    ZQSendMainCommand(1353);
}

void CMyDlgItemClassify::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5)
        Load(); // and still passed on
    CMyBaseDialog::keyPressEvent(e);
}
