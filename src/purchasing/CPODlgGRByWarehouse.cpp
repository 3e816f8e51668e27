/*
 * Turns the lines of one purchase order into receipt rows that can each go to a different
 * warehouse. Choosing an order fills the upper grid; ticked lines are copied into the lower grid
 * as many times as their count says, and each row is priced through m_lines when its quantity is
 * known. Both grids carry the same hidden columns at the same indexes, which is what lets a line
 * be copied index by index. OnInitDialog must run before an order is loaded, since it creates the
 * columns and m_lines. The supplier and document date must be set before the lookup, and the tax
 * members before a row is priced.
 */
#include "CPODlgGRByWarehouse.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPurchaseLines.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A name's position here is its hidden column index, the one the H constants stand for. The
// assertion below catches a missing or extra name but not two swapped ones, so names, constants
// and kHiddenSource have to be changed together.
const char* const kHidden[] = {"RowOrder",     "ItemType",     "MyDescription", "Project",    "Allocate",      "OppositeQty",
                               "OppositeUnit", "ExceptTax",    "BarCode",       "CategoryCode", "GroupCode",   "BrandCode",
                               "TypeCode",     "FormatCode",   "PODocNo",       "WHCode",     "ShelfCode",     "UnitCode",
                               "Price",        "DiscountWord", "DiscountAmount", "Amount",    "NetAmount",     "HomeAmount",
                               "DepartCode",   "CurrencyCode", "ExchangeRate",  "LineNumber", "Colorcode",     "SizeCode",
                               "StyleCode"};
static_assert(std::size(kHidden) == CPODlgGRByWarehouse::HStyle + 1, "one name for every hidden column");

// The order line's columns behind the hidden columns (none for the order number).
const char* const kHiddenSource[] = {"RowOrder",     "ItemType",     "MyDescription", "ProjectCode", "AllocateCode",
                                     "OppositeQty",  "OppositeUnit", "ExceptTax",     "BarCode",     "CategoryCode",
                                     "GroupCode",    "BrandCode",    "TypeCode",      "FormatCode",  nullptr,
                                     "WHCode",       "ShelfCode",    "UnitCode",      "Price",       "DiscountWord",
                                     "DiscountAmount", "Amount",     "NetAmount",     "HomeAmount",  "DepartCode",
                                     "CurrencyCode", "ExchangeRate", "LineNumber",    "ColorCode",   "SizeCode",
                                     "StyleCode"};

// Tells the line calculation which hidden columns of the receipt grid hold the figures it works
// with. The indexes are valid for that grid because it is set up from kHidden.
ZQPurchaseGridMap receiptMap()
{
    ZQPurchaseGridMap m;
    m.itemType = CPODlgGRByWarehouse::HItemType;
    m.netAmount = CPODlgGRByWarehouse::HNetAmount;
    m.homeAmount = CPODlgGRByWarehouse::HHomeAmount;
    m.exceptTax = CPODlgGRByWarehouse::HExceptTax;
    m.discountAmount = CPODlgGRByWarehouse::HDiscountAmount;
    return m;
}

} // namespace

CPODlgGRByWarehouse::CPODlgGRByWarehouse(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* top = new QGridLayout(this);
    top->addWidget(new QLabel(ZQRes("PURCHASE_ORDER"), this), 0, 0);
    auto* order = RegisterControlT(IDC_ORDERNO, new QLineEdit(this));
    // Read-only, so that the number shown cannot be typed over and differ from the order whose
    // lines are loaded.
    order->setReadOnly(true);
    top->addWidget(order, 0, 1);
    auto* lookup = RegisterControlT(IDC_LOOKUP, new QPushButton(QStringLiteral("..."), this));
    top->addWidget(lookup, 0, 2);
    m_orders = RegisterControlT(IDC_ORDERLINES, new CBInputListWnd(this, IDC_ORDERLINES));
    m_receipt = RegisterControlT(IDC_RECEIPT, new CBInputListWnd(this, IDC_RECEIPT));
    top->addWidget(m_orders, 1, 0, 1, 5);
    top->addWidget(m_receipt, 2, 0, 1, 5);
    auto* insert = RegisterControlT(IDC_INSERT, new QPushButton(ZQRes("F5_INSERT_WH"), this));
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes("F11_OK"), this));
    // 2 is the value of IDCANCEL.
    auto* cancel = RegisterControlT(2, new QPushButton(ZQRes("ESC_CANCEL"), this));
    top->addWidget(insert, 3, 2);
    top->addWidget(ok, 3, 3);
    top->addWidget(cancel, 3, 4);
    connect(lookup, &QPushButton::clicked, this, [this] { OnOrderNoLookup(); });
    connect(insert, &QPushButton::clicked, this, [this] { InsertWarehouseRows(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(860, 560);
}

CPODlgGRByWarehouse::~CPODlgGRByWarehouse() = default;

bool CPODlgGRByWarehouse::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes("KEEP_ITEM_WHCODE"));
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    m_orders->SetDataSource(ds);
    // The order of these entries gives the column indexes, so it must agree with the O constants
    // and with the cells array in LoadOrderLines. The count column has a limit of 0 because
    // InsertWarehouseRows takes it as a whole number of rows.
    const struct {
        QString caption;
        int width, kind, limit;
    } cols[] = {{QStringLiteral("S"), 30, GRID_CHECK, 999},
                {ZQRes("ITEMCODE"), 100, GRID_TEXT_LOCKED, 999},
                {ZQRes("ITEMNAME"), 150, GRID_TEXT_LOCKED, 999},
                {ZQRes("WAREHOUSE_ITEM"), 70, GRID_TEXT_LOCKED, 999},
                {ZQRes("SHELF"), 70, GRID_TEXT_LOCKED, 999},
                {ZQRes("UINTCODE"), 70, GRID_TEXT_LOCKED, 999},
                {ZQRes("ORDER_BUY_QTY"), 80, 0x110, app.QtyPoint},
                {ZQRes("SUM") + ZQRes("WAREHOUSE_ITEM"), 80, 0x111, 0}};
    for (int c = 0; c < int(std::size(cols)); ++c)
        m_orders->InsertColumn(c, cols[c].caption, cols[c].width, cols[c].kind, QString(), cols[c].limit);
    for (int s = 0; s < int(std::size(kHidden)); ++s)
        m_orders->InsertShadowColumn(s, QString::fromLatin1(kHidden[s]));
    m_orders->SetDeleteSelectRow(0);
    m_orders->SetAllowRowDelete(false);
    m_orders->ModifyStyle(0, GRID_NO_APPEND);
    m_orders->SetLineColor(0xE6FFFF);
    // Listed in the order of the R constants. Warehouse, shelf and unit are lists the buyer picks
    // from, while item, name and discount stay as the order gave them.
    const std::vector<ZQBuyingForm::Column> receipt = {
        {"ITEMCODE", 90, GRID_TEXT_LOCKED}, {"ITEMNAME", 150, GRID_TEXT_LOCKED}, {"WAREHOUSE_ITEM", 60, GRID_LIST},
        {"SHELF", 60, GRID_LIST},           {"UINTCODE", 60, GRID_LIST},         {"ITEMQTY", 60, 0x111},
        {"PRICE_UNIT", 60, 0x110},          {"DISCOUNT", 60, GRID_TEXT_LOCKED},  {"AMOUNT", 70, 0x110}};
    ZQBuyingForm::SetUpGrid(*m_receipt, ds, receipt, kHidden, int(std::size(kHidden)), -1, RWH, RQty, 0xFFECEC);
    m_receipt->SetAllowRowDelete(false);
    m_receipt->ModifyStyle(0, GRID_NO_APPEND);
    m_receipt->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onReceiptNotify(code, col, row); });
    m_orders->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        // A tick moves on to the count of rows.
        if (code == GN_CELL_LEFT && col == OTick && row >= 0 && row < m_orders->GetRecordCount())
            m_orders->Select(OCount, row);
    });
    // RecalcReceiptRow relies on this object, so it has to exist before a row is inserted or a
    // quantity is left.
    m_lines = std::make_unique<ZQPurchaseLines>(*ds, *m_receipt, receiptMap());
    return true;
}

void CPODlgGRByWarehouse::OnOrderNoLookup()
{
    // The supplier's orders not fully received, not cancelled, not expired at the document's date.
    CExQList list(this);
    // A missing status or cancel mark counts as 0, and an order without an expiry date never
    // expires; one expiring on the document's own date is still offered. Both values go in with
    // one arg call, so a "%2" inside the supplier code is not replaced in its turn.
    list.SetExFilter(QStringLiteral("ZQPurchaseOrder.ApCode = %1 AND COALESCE(ZQPurchaseOrder.BillStatus, 0) = 0"
                                    " AND COALESCE(ZQPurchaseOrder.IsCancel, 0) = 0 AND (ZQPurchaseOrder.ExpireDate >= %2"
                                    " OR ZQPurchaseOrder.ExpireDate IS NULL OR ZQPurchaseOrder.ExpireDate = '')")
                         .arg(ZQQuote(m_ApCode.trimmed()), ZQQuote(m_DocDate)));
    CQRowset rs(DataSource());
    // Leaving the list without a choice keeps the current order and the receipt rows already made.
    if (list.Browse2(rs, QStringLiteral("POConfig")) && !rs.IsEOF())
        ChooseOrder(rs.GetFieldValue("DocNo"));
}

// Empties both grids before loading, because receipt rows carry the hidden fields of the order
// they came from and would otherwise mix with those of the new one.
void CPODlgGRByWarehouse::ChooseOrder(const QString& docNo)
{
    m_OrderNo = docNo.trimmed();
    SetDlgItemText(IDC_ORDERNO, m_OrderNo);
    m_orders->DeleteContents();
    m_receipt->DeleteContents();
    m_receipt->Redraw();
    LoadOrderLines(m_OrderNo);
}

void CPODlgGRByWarehouse::LoadOrderLines(const QString& docNo)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    CQRowset rs(ds);
    // The number is bound as a parameter, so it needs no quoting. If the query cannot be opened,
    // no lines are added.
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQPurchaseOrderSub WHERE TransState = 0 AND IsCancel = 0 AND ItemCode <> '.'"
                                " AND DocNo = ? ORDER BY LineNumber"),
                 {docNo}))
        return;
    // These sets decide how many decimals a hidden figure keeps. With an AmountPoint of 2, a
    // NetAmount of 1234.5 is stored as "1234.50"; a column in none of them, other than the
    // exchange rate, is copied as the text it has.
    const QSet<QString> qtyCols{QStringLiteral("OppositeQty")}, priceCols{QStringLiteral("Price"), QStringLiteral("Amount")},
        amountCols{QStringLiteral("DiscountAmount"), QStringLiteral("NetAmount"), QStringLiteral("HomeAmount")};
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The record count is the index of the row being filled; AppendRow at the end of the loop
        // takes that row into the count.
        const int row = m_orders->GetRecordCount();
        const QString item = rs.GetFieldValue("ItemCode");
        // Warehouse, shelf and unit are shown here by name, while their codes go into the hidden
        // columns, from which InsertWarehouseRows takes them. The quantity is what remains to be
        // received, and the row count starts empty.
        const QString cells[] = {QStringLiteral("FALSE"),
                                 item,
                                 GetItemName(item),
                                 OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), rs.GetFieldValue("WHCode")),
                                 OLEDBGetMasterName(QStringLiteral("ZQShelf"), rs.GetFieldValue("ShelfCode")),
                                 OLEDBGetMasterName(QStringLiteral("ZQItemUnit"), rs.GetFieldValue("UnitCode")),
                                 MoneyType(rs.GetFieldValueDouble(QStringLiteral("RemainQty"), app.QtyPoint), app.QtyPoint),
                                 QString()};
        for (int c = 0; c < int(std::size(cells)); ++c)
            m_orders->SetData(cells[c], c, row);
        for (int s = 0; s < int(std::size(kHiddenSource)); ++s) {
            // The null entry is the order number's column, which is filled from the argument
            // instead of a field.
            if (!kHiddenSource[s]) {
                m_orders->SetShadowData(docNo, s, row);
                continue;
            }
            const QString column = QString::fromLatin1(kHiddenSource[s]);
            const int digits = qtyCols.contains(column)      ? app.QtyPoint
                               : priceCols.contains(column)  ? app.PricePoint
                               : amountCols.contains(column) ? app.AmountPoint
                               : column == QLatin1String("ExchangeRate") ? 9
                                                                         : -1;
            m_orders->SetShadowData(digits < 0 ? rs.GetFieldValue(column)
                                               : QString::number(rs.GetFieldValueDouble(column, digits), 'f', digits),
                                    s, row);
        }
        m_orders->AppendRow();
    }
    m_orders->Redraw();
    // Starts on the first line's row count, where the buyer's input begins.
    if (m_orders->GetRecordCount() > 0)
        m_orders->Select(OCount, 0);
}

// Appends the receipt rows for every ticked order line. A line with 10 left and a count of 1 gives
// one row of 10, priced at once; a count of 3 gives three rows without quantity or amount, each
// priced when the buyer leaves its quantity.
void CPODlgGRByWarehouse::InsertWarehouseRows()
{
    const CZQSWinApp& app = ZQApp();
    for (int o = 0; o < m_orders->GetRecordCount(); ++o) {
        if (m_orders->GetData(OTick, o).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) != 0
            || m_orders->GetData(OItem, o).trimmed().isEmpty())
            continue;
        // A count of zero or less adds no row, even when the line is ticked.
        const int n = int(MoneyValue(m_orders->GetData(OCount, o), 0));
        const double remain = MoneyValue(m_orders->GetData(ORemain, o), app.QtyPoint);
        auto money = [](double v, int d) { return XMoneyFormat(v, QStringLiteral("-"), QString(), d); };
        for (int i = 0; i < n; ++i) {
            const int row = m_receipt->GetRecordCount();
            // When a line is split, net and home amount start at zero, since a copy in each row
            // would multiply them: a net amount of 1000 over three rows would add up to 3000.
            for (int s = 0; s <= HStyle; ++s)
                m_receipt->SetShadowData((s == HNetAmount || s == HHomeAmount) && n > 1 ? QStringLiteral("0.0")
                                                                                        : m_orders->GetShadowData(s, o),
                                         s, row);
            m_receipt->SetData(m_orders->GetData(OItem, o), RItem, row);
            m_receipt->SetData(m_orders->GetData(OName, o), RName, row);
            // The order line's place for the first row; the buyer gives the others theirs.
            m_receipt->SetData(i == 0 ? m_orders->GetShadowData(HWHCode, o) : QString(), RWH, row);
            m_receipt->SetData(i == 0 ? m_orders->GetShadowData(HShelfCode, o) : QString(), RShelf, row);
            m_receipt->SetData(m_orders->GetShadowData(HUnitCode, o), RUnit, row);
            m_receipt->SetData(m_orders->GetShadowData(HPrice, o), RPrice, row);
            m_receipt->SetData(m_orders->GetShadowData(HDiscountWord, o), RDiscount, row);
            // Only a single row can take the whole remaining quantity; how a split line is shared
            // out is for the buyer to enter.
            if (n == 1) {
                m_receipt->SetData(money(remain, app.QtyPoint), RQty, row);
                m_receipt->SetData(money(MoneyValue(m_orders->GetShadowData(HAmount, o), app.AmountPoint), app.AmountPoint),
                                   RAmount, row);
            }
            // The row must be appended before it is priced, because RecalcReceiptRow ignores an
            // index that is not yet within the record count.
            m_receipt->AppendRow();
            // The row is priced for what it receives (a partly received line for what is left).
            if (n == 1)
                RecalcReceiptRow(row);
        }
    }
    m_receipt->Redraw();
}

// Prices one receipt row as if its quantity had just been changed, using the tax members of the
// dialog and the exchange rate the row brought from its order line.
void CPODlgGRByWarehouse::RecalcReceiptRow(int row)
{
    // A notification can name a row outside the records, and the caller for the quantity column
    // does not check this itself.
    if (row < 0 || row >= m_receipt->GetRecordCount())
        return;
    ZQPurchaseDocState doc;
    doc.taxType = m_TaxType;
    doc.taxRate = m_TaxRate;
    doc.isNew = false;
    // VAT comes out of an amount that includes it only on a bill with its
    // supplier's tax invoice (at any rate above 0 but 1); without one the goods
    // cost what is paid.
    doc.vatLeavesNet = !m_TaxNo.trimmed().isEmpty();
    doc.anyRateAboveZero = true;
    // Read with 9 decimals, as LoadOrderLines stored it. A rate of 0 or below becomes 1, so that
    // amounts convert one to one instead of vanishing; 31.5 stays 31.5.
    const double rate = MoneyValue(m_receipt->GetShadowData(HExchange, row), 9);
    doc.exchangeRate = rate > 0 ? rate : 1;
    m_lines->RecalcLine(row, RQty, doc, ZQPurchaseRules::OfCompany(DataSource()));
}

// Reprices a row when its quantity cell is left, and narrows a list just before it opens, so that
// the choices follow what the row holds at that moment.
void CPODlgGRByWarehouse::onReceiptNotify(int code, int col, int row)
{
    if (code == GN_CELL_LEFT && col == RQty) {
        RecalcReceiptRow(row);
    } else if (code == GN_LIST_OPENING && row >= 0 && row < m_receipt->GetRecordCount()) {
        // The warehouse is read as combo data because the shelf filter compares it with WHCode.
        const QString item = m_receipt->GetData(RItem, row).trimmed(), wh = m_receipt->GetComboData(RWH, row).trimmed();
        // Shelves are limited to the row's warehouse only when one is chosen and StockLocationMode
        // is not 0. Units are limited to those of the row's item.
        if (col == RShelf && !wh.isEmpty() && ZQApp().StockLocationMode != 0)
            m_receipt->SetComboFilter(QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
        else if (col == RUnit && !item.isEmpty())
            m_receipt->SetComboFilter(ItemUnitListFilter(DataSource(), item));
    }
}

// The keys handled here return without reaching the base class; other keys, Escape included, are
// passed on to it.
void CPODlgGRByWarehouse::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F5: InsertWarehouseRows(); return;
    case Qt::Key_F11: OnOK(); return;
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_LOOKUP); return;
    case Qt::Key_PageDown:
        // With no receipt rows there is no quantity to go to, but the key is still used up.
        if (m_receipt->GetRecordCount() > 0)
            m_receipt->Select(RQty, 0);
        return;
    default: CMyBaseDialog::keyPressEvent(e);
    }
}
