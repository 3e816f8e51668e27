/*
 * Keeps the list of items bought from one supplier in a grid, with the latest purchase of each
 * item held in hidden columns. Loading and saving share one column table, and a save replaces the
 * stored rows with the grid's lines. The page remembers the supplier last loaded or saved, because
 * an item picked later needs that code to find its latest purchase. Grid notifications drive the
 * rest: the item name below the grid, the item search and the narrowing of the unit list.
 */
#include "CAPPageMasterItem.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterGrid.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QLabel>

namespace {
using MasterItemPage = CAPPageMasterItem;
// The third value tells hidden columns from visible ones, which are numbered separately: COL_UNIT
// and SH_LASTPRICE are both 1, and only this flag keeps them apart.
const ZQGridColumn kMasterItemColumns[] = {
    {"ItemCode", MasterItemPage::COL_ITEM, false},
    {"UnitCode", MasterItemPage::COL_UNIT, false, GV_CODE},
    {"TransportTime", MasterItemPage::COL_SHIPDAYS, false, GV_WHOLE},
    {"BuyPrice", MasterItemPage::COL_PRICE, false, GV_NUMBER},
    {"FightCase", MasterItemPage::COL_FIGHT, false},
    {"PaymentCase", MasterItemPage::COL_PAYMENT, false},
    {"PriorityIndex", MasterItemPage::COL_PRIORITY, false, GV_INT},
    {"ProStartDate", MasterItemPage::COL_PROSTART, false, GV_DATE},
    {"ProStopDate", MasterItemPage::COL_PROSTOP, false, GV_DATE},
    {"ProBuyPrice", MasterItemPage::COL_PROPRICE, false, GV_NUMBER},
    {"ItemCodeSupplier", MasterItemPage::COL_SUPPCODE, false},
    {"ItemNameSupplier", MasterItemPage::COL_SUPPNAME, false},
    {"LastBuyPrice", MasterItemPage::SH_LASTPRICE, true, GV_NUMBER},
    {"LastBuyDate", MasterItemPage::SH_LASTDATE, true, GV_DATE},
    {"LastBuyUnitCode", MasterItemPage::SH_LASTUNIT, true},
};
} // namespace

CAPPageMasterItem::CAPPageMasterItem(QWidget* parent) : CZQMasterPage(IDD, {}, parent)
{
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetLineColor(0xFFECEC);
    const int price = ZQApp().PricePoint;
    const int date = ZQApp().IsChristianYear ? GRID_DATE_CHRISTIAN : GRID_DATE;
    // The entries have to stand in the order of the COL_ values, since the loop below numbers them
    // by position: PRIORITY is the seventh entry and gets 6, which is COL_PRIORITY.
    const struct {
        const char* key;
        int width, kind, limit;
    } cols[] = {{"ITEMCODE", 80, GRID_PICK, kMaxItemCode}, {"UNITSOLD", 60, GRID_LIST, 999},
                {"SHIPDATE", 70, GRID_NUMBER, 0},          {"STDPURPRICE", 80, GRID_NUMBER, price},
                {"REDUCECOSTMETHOD", 90, GRID_TEXT, 999},   {"OTHERCONDITION", 90, GRID_TEXT, 999},
                {"PRIORITY", 70, GRID_NUMBER, 0},           {"DATESTART", 70, date, 0},
                {"DATESTOP", 70, date, 0},                  {"BUYPRICE", 70, GRID_NUMBER, price},
                {"ITEMCODE_BYSUPPLIER", 90, GRID_TEXT, kMaxItemCode}, {"ITEMNAME_BYSUPPLIER", 200, GRID_TEXT, 999}};
    int c = 0;
    for (const auto& col : cols)
        m_grid->InsertColumn(c++, ZQRes(QString::fromLatin1(col.key)), col.width, col.kind, QString(), col.limit);
    m_grid->AddComboData(COL_UNIT, QStringLiteral("%1,Code,50^%2,Name,120")
                                       .arg(ZQRes(QStringLiteral("CODE")), ZQRes(QStringLiteral("UNITCODE"))));
    m_grid->AddComboData(COL_UNIT, QStringLiteral("SELECT Code,Name FROM ZQItemUnit"));
    m_grid->AddComboData(COL_UNIT, QStringLiteral("Code"));
    // The order has to match the SH_ values, as each hidden column is inserted at the current
    // count: RowOrder becomes 0 and LastBuyUnitCode 3.
    for (const char* s : {"RowOrder", "LastBuyPrice", "LastBuyDate", "LastBuyUnitCode"})
        m_grid->InsertShadowColumn(m_grid->GetShadowColumnCount(), QString::fromLatin1(s));
    auto* grid = CZQMasterPage::Grid();
    SetStartGrid(m_grid);
    grid->addWidget(m_grid, 0, 0);
    auto* name = RegisterControlT(IDC_ITEMNAME, new QLabel(this));
    grid->addWidget(name, 1, 0);
    // The name follows the item while the cursor leaves cells up to the promotional price; the
    // supplier's own code and name columns don't refresh it. When a row is left, the name is taken
    // from the row now selected. The unit list is narrowed just as it opens, so it fits the item
    // the row holds at that moment.
    connect(m_grid, &CBInputListWnd::notify, this, [this](int code, int col, int row) {
        if (code == GN_CELL_LEFT && col <= COL_PROPRICE)
            ShowItemName(row);
        else if (code == GN_ROW_LEFT)
            ShowItemName(m_grid->GetSelectRow());
        else if (code == GN_PICK && col == COL_ITEM)
            PickItem(row);
        else if (code == GN_LIST_OPENING && col == COL_UNIT)
            ZQNarrowUnitList(m_grid, DataSource(), m_grid->GetData(COL_ITEM, row));
    });
}

void CAPPageMasterItem::ClearPage()
{
    m_grid->DeleteContents();
    SetDlgItemText(IDC_ITEMNAME, QString());
}

void CAPPageMasterItem::ShowItemName(int row)
{
    // A row without an item leaves the name shown before in place.
    const QString item = m_grid->GetData(COL_ITEM, row).trimmed();
    if (!item.isEmpty())
        SetDlgItemText(IDC_ITEMNAME, GetItemName(item));
}

bool CAPPageMasterItem::PickItem(int row)
{
    const QStringList codes = ZQPickItems(this, DataSource(), m_grid, QStringLiteral("ItemTransConfig"));
    if (codes.isEmpty())
        return false;
    // Several items may come back, so the purchase lookup is handed over as a callback that gets
    // the row number. It uses the supplier remembered in m_code, while the name field below shows
    // the first item picked.
    ZQPutPickedCodes(m_grid, COL_ITEM, row, codes, [this](int r) { FillLastBuy(r, m_code); });
    SetDlgItemText(IDC_ITEMNAME, GetItemName(codes.first()));
    return true;
}

void CAPPageMasterItem::FillLastBuy(int row, const QString& supplierCode)
{
    const QString item = m_grid->GetData(COL_ITEM, row).trimmed();
    // These defaults stand when the item is empty, the query fails or nothing was ever bought: a
    // zero price with no date and no unit.
    QString price = MoneyType(0, ZQApp().PricePoint), date, unit;
    CQRowset rs(DataSource());
    if (!item.isEmpty()
        && rs.Open(QStringLiteral("SELECT Price, UnitCode, DocDate FROM ZQApInvoiceSub WHERE ItemCode = ? AND ApCode = ? "
                                  "AND TransState = 0 AND IsCancel = 0 ORDER BY DocDate DESC, RowOrder DESC LIMIT 1"),
                   {item, supplierCode})
        && !rs.IsEOF()) {
        // Fields are numbered from 1 in the order of the SELECT: price 1, unit 2, date 3. Changing
        // that list means changing these numbers.
        price = MoneyType(rs.GetFieldValueDouble(1), ZQApp().PricePoint);
        unit = rs.GetFieldValue(2);
        date = rs.GetFieldValue(3);
    }
    // Written in every case, so that a changed item doesn't keep the purchase data of the item
    // that stood in the row before.
    m_grid->SetShadowData(price, SH_LASTPRICE, row);
    m_grid->SetShadowData(date, SH_LASTDATE, row);
    m_grid->SetShadowData(unit, SH_LASTUNIT, row);
}

void CAPPageMasterItem::LoadRows(const QString& code)
{
    ClearPage();
    // Set before the query, so items picked after a failed read are still looked up under this
    // supplier.
    m_code = code;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQItemSupplier WHERE ApCode = ? ORDER BY ItemCode, RowOrder"), {code}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        ZQGridPutRow(m_grid, r, rs, kMasterItemColumns);
        m_grid->AppendRow();
        // Runs after the stored row is in place and replaces its saved purchase values with those
        // found in the invoices now. It costs one query per line.
        FillLastBuy(r, code);
    }
}

bool CAPPageMasterItem::SaveRows(const QString& code, const QString& oldCode)
{
    CQDataSource& ds = DataSource();
    // Rows go by the old code and come back under the new one, which carries the items along when
    // a supplier's code changes. With an empty old code there is nothing to delete.
    if (!oldCode.isEmpty() && ds.Execute(QStringLiteral("DELETE FROM ZQItemSupplier WHERE ApCode = ?"), {oldCode}) < 0)
        return false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(COL_ITEM, r).trimmed().isEmpty())
            continue;
        ClearFieldDataTemp();
        // The column table includes the hidden purchase columns, so they are stored with the
        // visible ones.
        ZQGridRowFields(m_grid, r, kMasterItemColumns, *this);
        AddFieldForSave(QStringLiteral("ApCode"), code);
        if (InsertDB(QStringLiteral("ZQItemSupplier")) != 1)
            return false;
    }
    // Changed only when every line has been stored; after a failed save, picks still use the
    // former supplier.
    m_code = code;
    return true;
}
