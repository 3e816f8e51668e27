/*
 * Lets a sales user pick items and read their prices, promotions, stock and open purchase orders,
 * using nothing but SELECT statements. Items get into the list in two ways: Search replaces the
 * list with the result of the classification fields, while the item code field adds one code at a
 * time through AddItem. A click on a row sends its code to ShowItem, which refills the four grids.
 * The typing flag m_typed is shared by the event filter and the field handlers, and with the
 * automatic box checked it decides whether leaving a text field starts a search.
 */
#include "CBILLDlgPriceCheck.h"

#include "CBILLDlgCommon.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using PriceCheckDlg = CBILLDlgPriceCheck;
// Read twice: the constructor builds the fields from it and OnInitDialog installs the typing watch
// on the same ids, so a field added here gets both. The first number after the text key is the
// layout row, which runs from 0 to 10.
const ZQCtlDef kSearch[] = {
    {PriceCheckDlg::IDC_ITEMCODE, CTL_LINK, "ITEMCODE", 0, 0, 1},
    {PriceCheckDlg::IDC_GROUP, CTL_TABLE, "GROUPCODE_ITEM", 1, 0, 1, nullptr, VAL_NONE, "ZQItemGroup"},
    {PriceCheckDlg::IDC_BRAND, CTL_TABLE, "ITEMBRANCODE", 2, 0, 1, nullptr, VAL_NONE, "ZQItemBrand"},
    {PriceCheckDlg::IDC_FORMAT, CTL_TABLE, "FORMAT_CODE", 3, 0, 1, nullptr, VAL_NONE, "ZQItemFormat"},
    {PriceCheckDlg::IDC_TYPE, CTL_TABLE, "ITEMTYPE_CODE", 4, 0, 1, nullptr, VAL_NONE, "ZQItemType"},
    {PriceCheckDlg::IDC_CATEGORY, CTL_TABLE, "CATEGORY_CODE", 5, 0, 1, nullptr, VAL_NONE, "ZQItemCategory"},
    {PriceCheckDlg::IDC_COLOR, CTL_TEXT, "COLORCODE", 6, 0, 1},
    {PriceCheckDlg::IDC_MODEL, CTL_TEXT, "ITEM_MODEL", 7, 0, 1},
    {PriceCheckDlg::IDC_WEIGHT, CTL_TEXT, "ITEM_WEIGHT", 8, 0, 1},
    {PriceCheckDlg::IDC_GRADE, CTL_TEXT, "ITEM_GRADE", 9, 0, 1},
    {PriceCheckDlg::IDC_SIZE, CTL_TEXT, "ITEMSIZE_CODE", 10, 0, 1},
};
// The classification fields that narrow the search, and the item column each compares.
struct Filter {
    int id;
    // Search pastes this name into the SQL text, so it has to be a plain column name of ZQITEM;
    // the value typed by the user is bound as a parameter instead.
    const char* column;
};
// The order here is the order of the conditions in Search and therefore of their bound values.
// Each field listed also gets the handler that searches as soon as its value changes.
const Filter kFilters[] = {{PriceCheckDlg::IDC_GROUP, "GroupCode"},
                           {PriceCheckDlg::IDC_TYPE, "TypeCode"},
                           {PriceCheckDlg::IDC_FORMAT, "FormatCode"},
                           {PriceCheckDlg::IDC_CATEGORY, "CategoryCode"},
                           {PriceCheckDlg::IDC_BRAND, "BrandCode"}};
// Fields whose handler relies on m_typed, not on IsChanged, to tell whether leaving them should
// start an automatic search.
const int kTextFields[] = {PriceCheckDlg::IDC_COLOR, PriceCheckDlg::IDC_MODEL, PriceCheckDlg::IDC_WEIGHT, PriceCheckDlg::IDC_GRADE, PriceCheckDlg::IDC_SIZE};

QString numberText(double v, int digits) { return XMoneyFormat(v, QStringLiteral("-"), QString(), digits); }

// Maps 0 to the CB_OUT text and 1 to the CB_IN text; every other value gives an empty cell.
// ShowItem passes -1 for a blank TaxType to get that empty cell.
QString taxCase(int taxType)
{
    return taxType == 0 ? ZQRes(QStringLiteral("CB_OUT")) : taxType == 1 ? ZQRes(QStringLiteral("CB_IN")) : QString();
}

// "code/name" of a master row.
QString codeName(CQDataSource& ds, const char* table, const QString& code, const QString& extra = QString(),
                 const QVariantList& extraParams = {})
{
    // A blank code gives an empty cell without a query, not a lone slash.
    if (code.trimmed().isEmpty())
        return QString();
    // Has a rowset of its own because ShowItem calls this while it is still stepping through
    // another one.
    CQRowset rs(ds);
    QVariantList params{code};
    // The code comes first and the extra values after it, matching the order of the question
    // marks. For shelf "A1" in warehouse "W1" the statement ends in "WHERE Code = ? AND WHCode =
    // ?" and the values are A1, W1.
    params << extraParams;
    rs.Open(QStringLiteral("SELECT Name FROM %1 WHERE Code = ?%2").arg(QString::fromLatin1(table), extra), params);
    // A code without a master row keeps its slash: "A1" shows as "A1/".
    return code + QLatin1Char('/') + (rs.IsEOF() ? QString() : rs.GetFieldValue("Name"));
}

// Makes a display grid: rows cannot be deleted, GRID_NO_APPEND is set and every column is locked
// text. The position of a key is its column number, so the key lists in the constructor must stay
// in step with the cells ShowItem writes.
CBInputListWnd* makeGrid(CBaseDialog* dlg, int id, const QStringList& keys)
{
    auto* g = dlg->RegisterControlT(id, new CBInputListWnd(dlg, id));
    g->SetAllowRowDelete(false);
    g->ModifyStyle(0, GRID_NO_APPEND);
    g->SetLineColor(0x00E8F3FF);
    for (int i = 0; i < keys.size(); ++i)
        g->InsertColumn(i, ZQRes(keys[i]), i == 0 ? 90 : 80, GRID_TEXT_LOCKED);
    return g;
}
} // namespace

CBILLDlgPriceCheck::CBILLDlgPriceCheck(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("PRICE_CHECK_CAPTION")));
    resize(1100, 700);
    auto* top = new QHBoxLayout(this);
    auto* left = new QGridLayout;
    top->addLayout(left);
    ZQBuildFields(*this, this, left, kSearch, &DataSource());
    // The fields end at row 10, so the empty row 11 takes the spare height and keeps them together
    // at the top.
    left->setRowStretch(11, 1);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    m_list = ZQSalesCheckList(this, IDC_LIST,
                              {{QStringLiteral("S"), 25},
                               {ZQRes(QStringLiteral("ITEMCODE")), 100},
                               {ZQRes(QStringLiteral("ITEMNAME")), 250},
                               {ZQRes(QStringLiteral("BALANCE_NUMBER")), 120}});
    m_list->headerItem()->setTextAlignment(3, Qt::AlignRight);
    right->addWidget(m_list, 2);
    // The grid ids start at 1 and the array at 0, so GRID_PRICES sits in m_grids[0] and Grid()
    // subtracts one. The twelve columns are unit, two quantities, eight price levels and tax case.
    m_grids[0] = makeGrid(this, GRID_PRICES,
                          {"UINTCODE", "FROM_QTY", "TO_QTY", "SALEPRICE1", "SALEPRICE2", "SALEPRICE3", "SALEPRICE4",
                           "SALEPRICE5", "SALEPRICE6", "SALEPRICE7", "SALEPRICE8", "TAXCASE"});
    m_grids[1] = makeGrid(this, GRID_PROMOTIONS,
                          {"UINTCODE", "FROM_QTY", "TO_QTY", "FROM_DATE1", "STOPDATE", "FROM_AR_GROUP", "TO_AR_GROUP",
                           "PROMOTION_PRICE", "LIST_SALE", "TAXCASE"});
    m_grids[2] = makeGrid(this, GRID_STOCK, {"WAREHOUSE", "SHELF", "UINTCODE", "BALANCE_NUMBER"});
    m_grids[3] = makeGrid(this, GRID_ORDERS, {"UINTCODE", "ITEMQTY", "DELIVERY_DATE"});
    auto* lower = new QGridLayout;
    lower->addWidget(m_grids[0], 0, 0, 1, 2);
    lower->addWidget(m_grids[1], 1, 0, 1, 2);
    lower->addWidget(m_grids[2], 2, 0);
    lower->addWidget(m_grids[3], 2, 1);
    right->addLayout(lower, 3);

    auto* buttons = new QHBoxLayout;
    right->addLayout(buttons);
    auto* autoBox = RegisterControlT(IDC_AUTO, new QCheckBox(ZQRes("AUTO_CHECK"), this));
    buttons->addWidget(autoBox);
    const std::pair<int, const char*> keys[] = {{IDC_PROCESS, "PRICE_CHECK_PROCESS"}, {IDC_SELECTALL, "SELECT_ALL"},
                                                {IDC_DESELECTALL, "DESELECT_ALL"},    {IDC_CLEAR, "PRICE_CHECK_CLEAR"},
                                                {IDC_OK, "OK"},                        {2, "CANCEL"}};
    // The buttons must be registered before the connects below, which fetch them again by id.
    for (const auto& [id, key] : keys) {
        auto* b = RegisterControlT(id, new QPushButton(ZQRes(QString::fromLatin1(key)), this));
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    connect(GetDlgItemT<QPushButton>(IDC_PROCESS), &QPushButton::clicked, this, [this] { Search(); });
    connect(GetDlgItemT<QPushButton>(IDC_CLEAR), &QPushButton::clicked, this, [this] { m_list->clear(); });
    connect(GetDlgItemT<QPushButton>(IDC_SELECTALL), &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(GetDlgItemT<QPushButton>(IDC_DESELECTALL), &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(GetDlgItemT<QPushButton>(IDC_OK), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(GetDlgItemT<QPushButton>(2), &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(autoBox, &QCheckBox::toggled, this, [this](bool on) { SetAuto(on); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row, int) { ShowItem(row); });

    // Leaving a field with a changed value or choosing another entry searches at once when the
    // automatic box is checked. Clearing m_typed first keeps an earlier keystroke from starting
    // the same search again when a text field is left later.
    for (const Filter& f : kFilters)
        ZQField(*this, f.id)->SetNotifyHandler([this](CBMergeEdit* e, int code) {
            const bool changed = (code == FN_KILLFOCUS && e->IsChanged()) || code == FN_SELCHANGE;
            if (changed && IsDlgButtonChecked(IDC_AUTO)) {
                m_typed = false;
                Search();
            }
            return false;
        });
    for (int id : kTextFields)
        ZQField(*this, id)->SetNotifyHandler([this](CBMergeEdit*, int code) {
            if (code != FN_KILLFOCUS)
                return false;
            // The flag is read before it is cleared, and cleared even with the automatic box off,
            // so characters typed while it was off do not start a search after it is switched on.
            const bool run = m_typed && IsDlgButtonChecked(IDC_AUTO);
            m_typed = false;
            if (run)
                Search();
            return false;
        });
    // The lookup key opens the item browser and is the one notification in this dialog answered
    // with true; leaving the field takes over the code typed by hand.
    ZQField(*this, IDC_ITEMCODE)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_LOOKUP) {
            lookupItem();
            return true;
        }
        if (code == FN_KILLFOCUS)
            leaveItemCode();
        return false;
    });
}

// Only notes the keystroke and leaves the event to the base class, so the field still receives the
// character. Keys without text, such as the arrows, do not set the flag.
bool CBILLDlgPriceCheck::eventFilter(QObject* watched, QEvent* e)
{
    // A character typed into a field counts for the automatic search.
    if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty())
        m_typed = true;
    return CMyBaseDialog::eventFilter(watched, e);
}

bool CBILLDlgPriceCheck::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // Without this filter on the line edits m_typed would stay false, and leaving a text field
    // would never search.
    for (const ZQCtlDef& d : kSearch)
        if (CBMergeEdit* f = ZQField(*this, d.id))
            f->lineEdit()->installEventFilter(this);
    // Brings the process button into line with the box's initial state, since toggled is emitted
    // only on a change.
    SetAuto(IsDlgButtonChecked(IDC_AUTO));
    return true;
}

// Keeps box and button opposite: with automatic search on, the process button is disabled. The
// box's toggled signal also ends up here, with the box already in the state passed.
void CBILLDlgPriceCheck::SetAuto(bool on)
{
    CheckDlgButton(IDC_AUTO, on);
    EnableControl(IDC_PROCESS, !on);
}

void CBILLDlgPriceCheck::CheckAll(bool checked)
{
    for (int r = 0; r < m_list->topLevelItemCount(); ++r)
        m_list->topLevelItem(r)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CBILLDlgPriceCheck::Search()
{
    // Clearing comes first, so items added by code are dropped too, and a query that fails leaves
    // an empty list.
    m_list->clear();
    QString sql = QStringLiteral("SELECT Code,Name1,Name2,StockQty FROM ZQITEM WHERE ZQITEM.ActiveStatus = 1");
    QVariantList params;
    for (const Filter& f : kFilters) {
        const QString code = ZQField(*this, f.id)->GetComboData();
        if (code.isEmpty())
            continue;
        // With group "G1" and brand "B2" chosen this adds "AND ZQITEM.GroupCode = ? AND
        // ZQITEM.BrandCode = ?" with the values G1, B2. Empty fields add nothing, so with no field
        // filled every active item is listed.
        sql += QStringLiteral(" AND ZQITEM.%1 = ?").arg(QString::fromLatin1(f.column));
        params << code;
    }
    sql += QStringLiteral(" ORDER BY Code");
    CQRowset rs(DataSource());
    if (!rs.Open(sql, params))
        return;
    for (; !rs.IsEOF(); rs.FetchRow())
        ZQSalesListRow(m_list,
                       {rs.GetFieldValue("Code"), ZQMasterName(ZQNameKind::Item, rs),
                        numberText(rs.GetFieldValueDouble("StockQty"), ZQDlgQtyDecimals())},
                       false);
}

// Looks in column 1, where the code stands; column 0 holds the check box.
bool CBILLDlgPriceCheck::hasItem(const QString& code) const
{
    return ZQSalesListColumn(m_list, 1).contains(code);
}

// Both ways of adding a single item pass through here, so an empty code or one already listed is
// ignored for either.
void CBILLDlgPriceCheck::AddItem(const QString& code, const QString& name, double stock)
{
    if (code.isEmpty() || hasItem(code))
        return;
    ZQSalesListRow(m_list, {code, name, numberText(stock, ZQDlgQtyDecimals())}, true);
}

// Cancelling the browser or choosing nothing leaves field and list as they were. The chosen code
// is put in the field and selected, so the next code typed replaces it; leaving the field
// afterwards adds nothing, as the code is already listed.
void CBILLDlgPriceCheck::lookupItem()
{
    CQRowset rs(DataSource());
    CExQList list(this);
    if (!list.Browse2(rs, QStringLiteral("ItemTransConfig")) || rs.IsEOF())
        return;
    CBMergeEdit* f = ZQField(*this, IDC_ITEMCODE);
    const QString code = rs.GetFieldValue("Code");
    f->SetData(code);
    f->setFocus();
    f->lineEdit()->selectAll();
    AddItem(code, ZQMasterName(ZQNameKind::Item, rs), rs.GetFieldValueDouble("StockQty"));
}

void CBILLDlgPriceCheck::leaveItemCode()
{
    const QString code = ZQField(*this, IDC_ITEMCODE)->GetData().trimmed();
    // Checked here as well as in AddItem to spare the stock and name queries for a code that needs
    // no row.
    if (code.isEmpty() || hasItem(code))
        return;
    CQRowset rs(DataSource());
    rs.Open(QStringLiteral("SELECT StockQty FROM ZQITEM WHERE Code = ?"), {code});
    AddItem(code, GetItemName(code), rs.IsEOF() ? 0.0 : rs.GetFieldValueDouble("StockQty"));
}

// Refills all four grids for the code in column 1. A null row or a blank code returns before
// anything is cleared, so the grids keep the item shown before.
void CBILLDlgPriceCheck::ShowItem(QTreeWidgetItem* row)
{
    const QString item = row ? row->text(1).trimmed() : QString();
    if (item.isEmpty())
        return;
    CQDataSource& ds = DataSource();
    const int qd = ZQDlgQtyDecimals(), pd = ZQDlgPriceDecimals();
    for (CBInputListWnd* g : m_grids)
        g->DeleteContents();
    // Writes the cells at the index equal to the current record count and then appends. The count
    // is read once, before AppendRow, so all cells of a record land in the same row.
    auto addRow = [](CBInputListWnd* g, const QStringList& cells) {
        const int r = g->GetRecordCount();
        for (int c = 0; c < cells.size(); ++c)
            g->SetData(cells[c], c, r);
        g->AppendRow();
    };

    // One rowset serves the four queries in turn. Each Open is tested by itself, so a failing
    // query leaves its own grid empty and the others are still filled.
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT * FROM ZQPriceList WHERE ItemCode = ? ORDER BY UnitCode, FromQty"), {item}))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList cells{rs.GetFieldValue("UnitCode"), numberText(rs.GetFieldValueDouble("FromQty"), qd),
                              numberText(rs.GetFieldValueDouble("ToQty"), qd)};
            // Reads SalePrice1 to SalePrice8; together with the three cells before and the tax
            // case after, this makes the twelve columns of the price grid.
            for (int level = 1; level <= 8; ++level)
                cells << numberText(rs.GetFieldValueDouble(QStringLiteral("SalePrice%1").arg(level)), pd);
            cells << taxCase(rs.GetFieldValue("TaxType").trimmed().isEmpty() ? -1 : rs.GetFieldValueInt("TaxType"));
            addRow(m_grids[0], cells);
        }
    if (rs.Open(QStringLiteral("SELECT * FROM ZQPromoPrice WHERE ItemCode = ? ORDER BY UnitCode, FromQty"), {item}))
        for (; !rs.IsEOF(); rs.FetchRow())
            addRow(m_grids[1], {rs.GetFieldValue("UnitCode"), numberText(rs.GetFieldValueDouble("FromQty"), qd),
                                numberText(rs.GetFieldValueDouble("ToQty"), qd), rs.GetFieldValue("FromDate"),
                                rs.GetFieldValue("ToDate"), rs.GetFieldValue("FromARGroup"), rs.GetFieldValue("ToARGroup"),
                                numberText(rs.GetFieldValueDouble("SalePrice"), pd), rs.GetFieldValue("DiscountWord"),
                                taxCase(rs.GetFieldValue("TaxType").trimmed().isEmpty() ? -1 : rs.GetFieldValueInt("TaxType"))});
    if (rs.Open(QStringLiteral("SELECT * FROM ZQStkWarehouse WHERE ItemCode = ? ORDER BY WHCode, ShelfCode"), {item}))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            // Kept in a variable because it is needed twice: for the warehouse's own name and to
            // find the shelf, whose name is looked up by shelf code and warehouse together.
            const QString wh = rs.GetFieldValue("WHCode");
            addRow(m_grids[2], {codeName(ds, "ZQWarehouse", wh),
                                codeName(ds, "ZQShelf", rs.GetFieldValue("ShelfCode"), QStringLiteral(" AND WHCode = ?"), {wh}),
                                codeName(ds, "ZQItemUnit", rs.GetFieldValue("UnitCode")),
                                numberText(rs.GetFieldValueDouble("Qty"), qd)});
        }
    // Takes the uncancelled order lines in state 0 with a quantity remaining, earliest due date
    // first. The left join keeps a line whose order header is not found, with no due date.
    if (rs.Open(QStringLiteral("SELECT s.UnitCode, s.RemainQty, h.DueDate FROM ZQPurchaseOrderSub s "
                               "LEFT JOIN ZQPurchaseOrder h ON h.DocNo = s.DocNo "
                               "WHERE s.ItemCode = ? AND s.TransState = 0 AND s.IsCancel = 0 AND s.RemainQty > 0 "
                               "ORDER BY h.DueDate, s.DocNo"),
                {item}))
        for (; !rs.IsEOF(); rs.FetchRow())
            addRow(m_grids[3], {codeName(ds, "ZQItemUnit", rs.GetFieldValue("UnitCode")),
                                numberText(rs.GetFieldValueDouble("RemainQty"), qd), rs.GetFieldValue("DueDate")});
    for (CBInputListWnd* g : m_grids)
        g->Redraw();
}
