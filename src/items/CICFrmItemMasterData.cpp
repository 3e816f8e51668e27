// The loaders and savers of the item card: which column of which table goes
// to which field or grid cell of its pages, and back.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CICFrmItemMaster.h"

#include "CMakeSQLScript.h"
#include "CICItemFieldPages.h"
#include "CICItemPages.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQInquiryHelpers.h"
#include "ZQDialect.h"
#include "ZQItemLookups.h"
#include "ZQItemOptions.h"
#include "ZQItemUnits.h"
#include "ZQMasterGrid.h"
#include "ZQMoney.h"
#include "ZQPartnerFormView.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <algorithm>
#include <cmath>

namespace {
using G = CICPageItemGeneral;
using C = CICPageItemClass;
using O = CICPageItemOther;

// A null, empty or non-numeric column should read as 0 here, because toInt() returns 0 when it
// can't parse the text. The status and type tests below therefore treat an unset column as their
// zero case.
int intOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed().toInt(); }
double numOf(const CQRowset& rs, const char* col) { return rs.GetFieldValueDouble(QString::fromLatin1(col)); }
QString textOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed(); }
// Reads the code selected in a combo field, giving an empty string when the field pointer is null.
// Methods that declare a local variable called code hide this helper inside their own scope, so
// call it only where no such local exists.
QString code(const CBMergeEdit* f) { return f ? f->GetComboData().trimmed() : QString(); }

} // namespace

// --- the item row --------------------------------------------------------------------------------

void CICFrmItemMaster::LoadGeneralFields(CQRowset& rs)
{
    // Fills the general page from the item row. The page's own LoadFields handles the plainly
    // mapped columns first; the fields set after it need a conversion, a combined column or a
    // fallback, so they must stay after that call or it could overwrite them.
    CICPageItemGeneral& g = *m_general;
    const CZQSWinApp& app = ZQApp();
    SetCode(textOf(rs, "Code"));
    g.LoadFields(rs);
    const int costType = intOf(rs, "CostType");
    double std = numOf(rs, "StandardCost");
    // For cost type 1 the row's standard cost is per base unit, while the page shows it per stock
    // unit. The factor is the number of base units in one stock unit: a cost of 2.5 with 12 base
    // units in the stock unit shows as 30. Cost type 2 is shown as stored, since the clerk types
    // it directly.
    if (costType == 1) {
        QString unit = textOf(rs, "DefStkUnitCode");
        std = ZQRound(std * ConvertToBaseUnitQty(DataSource(), textOf(rs, "Code"), unit, 1.0, app.QtyPoint), app.CostPoint);
    }
    ZQField(g, G::IDC_STDCOST)->SetData(std);
    // Only cost type 2 lets the clerk type a standard, which matches SaveGeneralFields: for the
    // other types it stores 0 whatever the field shows.
    g.EnableControl(G::IDC_STDCOST, costType == 2);
    g.EnableControl(G::IDC_COSTTYPE, intOf(rs, "StockType") != KIND_SERVICE);
    // One combo stands for two columns. CanMakePO = 1 gives entry 2 whatever ActiveStatus holds;
    // otherwise ActiveStatus is clamped to 0 or 1, so an unexpected stored value still selects an
    // existing entry. SaveGeneralFields splits the entry back, and the two mappings must be
    // changed together.
    ZQField(g, G::IDC_STATUS)->SetComboData(intOf(rs, "CanMakePO") == 1 ? 2 : qBound(0, intOf(rs, "ActiveStatus"), 1));
    // Kept as the unit type the item was stored with, so a later change on the form can be told
    // from it. The invoice lookup below also depends on it being set by now.
    m_loadedUnitType = intOf(rs, "UnitType");
    for (int i = 0; i < 4; ++i)
        g.m_pictures[i] = rs.GetFieldValue(QStringLiteral("PicFileName%1").arg(i + 1)).trimmed();
    g.ShowPictures();
    QString price = textOf(rs, "LastBuyPrice"), home = textOf(rs, "LastBuyPriceHome"), currency = textOf(rs, "LastBuyCurrencyCode");
    // The price on the item row wins. Only when it is zero at the price precision are the purchase
    // invoices searched, and that search replaces price, home price and currency together, so the
    // three always come from the same source.
    if (MoneyValue(price, app.PricePoint) == 0)
        GetLastBuyPriceFromInvoices(textOf(rs, "Code"), m_loadedUnitType, price, home, currency);
    else
        price = MoneyType(MoneyValue(price, app.PricePoint), app.PricePoint);
    // Shown as "home (price currency)", for example 350.00 (10.00 USD), or as the price alone when
    // no currency is known. The field stays blank when the cost figures option is off.
    g.SetDlgItemText(G::IDC_LASTBUY, !ZQItemOptions::Get().costFigures ? QString()
                                     : currency.isEmpty()                ? price
                                                          : QStringLiteral("%1 (%2 %3)").arg(home, price, currency));
    CodeField()->SetDuplicate(0);
}

// Queues the general page's columns for the write of the item row; nothing reaches the database
// here. The columns added after SaveFields are those that LoadGeneralFields also treats specially.
void CICFrmItemMaster::SaveGeneralFields()
{
    CICPageItemGeneral& g = *m_general;
    AddFieldForSave(QStringLiteral("Code"), Code());
    g.SaveFields(*this);
    // A combo with no selection has a negative index and counts as entry 0. Entry 0 is then saved
    // as ActiveStatus 0 and CanMakePO 0, entry 1 as 1 and 0, and entry 2 as 1 and 1.
    const int status = qMax(0, ZQField(g, G::IDC_STATUS)->GetComboIndex());
    AddFieldForSave(QStringLiteral("ActiveStatus"), status == 0 ? 0 : 1);
    AddFieldForSave(QStringLiteral("CanMakePO"), status == 2 ? 1 : 0);
    const int costType = qMax(0, ZQField(g, G::IDC_COSTTYPE)->GetComboIndex());
    // A standard is stored only for cost type 2. For any other type 0 is written, so the converted
    // figure that LoadGeneralFields shows for cost type 1 never goes back into the per-base-unit
    // column.
    AddFieldForSave(QStringLiteral("StandardCost"), costType == 2 ? ZQFieldNumber(g, G::IDC_STDCOST) : 0.0, 6);
    for (int i = 0; i < 4; ++i)
        AddFieldForSave(QStringLiteral("PicFileName%1").arg(i + 1), g.m_pictures[i]);
}

void CICFrmItemMaster::LoadOtherFields(CQRowset& rs)
{
    const CZQSWinApp& app = ZQApp();
    m_other->LoadFields(rs);
    m_other->EnableControl(O::IDC_SERIALS, intOf(rs, "StockType") == 2);
    m_other->EnableControl(O::IDC_SPECIFYCOST, intOf(rs, "CostType") == 2);
    double qty = numOf(rs, "StockQty");
    // The stock quantity is held in base units and shown in the stock unit for an item of several
    // units. The rates say that r1 base units make r2 stock units: with r1 = 12 and r2 = 1, a
    // quantity of 24 shows as 2. A zero r1 leaves the quantity in base units rather than dividing
    // by zero.
    if (intOf(rs, "UnitType") == UNIT_MULTI) {
        double r1 = 1, r2 = 1;
        GetPackingOrTaxRate(DataSource(), textOf(rs, "Code"), textOf(rs, "DefStkUnitCode"), 1, QString(), r1, r2);
        if (r1 != 0)
            qty = ZQRound(qty * r2 / r1, app.QtyPoint);
    }
    // With the cost figures option off, the amount and the average cost are blanked, not left
    // alone, so figures of the item shown before can't remain on the page. The quantity is shown
    // either way.
    const bool costs = ZQItemOptions::Get().costFigures;
    m_other->SetDlgItemText(O::IDC_STOCKQTY, MoneyType(qty, app.QtyPoint));
    m_other->SetDlgItemText(O::IDC_AMOUNT, costs ? MoneyType(numOf(rs, "Amount"), app.AmountPoint) : QString());
    // The average cost is converted from base unit to stock unit as the quantity above is, so that
    // the two figures on the page refer to the same unit.
    m_other->SetDlgItemText(O::IDC_AVGCOST,
                            costs ? MoneyType(ConvertBaseCostToStockUnit(DataSource(), textOf(rs, "Code"),
                                                                         numOf(rs, "AverageCost"), app.CostPoint),
                                              app.CostPoint)
                                  : QString());
}

void CICFrmItemMaster::SaveOtherFields() { m_other->SaveFields(*this); }

void CICFrmItemMaster::LoadClassFields(CQRowset& rs)
{
    // Fills the classification page. The four unit combos are set by code after the page's mapped
    // fields.
    m_class->LoadFields(rs);
    ZQField(*m_class, C::IDC_STOCKUNIT)->SetComboData(textOf(rs, "DefStkUnitCode"));
    ZQField(*m_class, C::IDC_SALEUNIT)->SetComboData(textOf(rs, "DefSaleUnitCode"));
    ZQField(*m_class, C::IDC_BUYUNIT)->SetComboData(textOf(rs, "DefBuyUnitCode"));
    ZQField(*m_class, C::IDC_OPPUNIT)->SetComboData(textOf(rs, "OppositeUnit"));
    // Remembers the stock unit as stored, because the combo may be changed before the save and the
    // old unit can then no longer be read from the form.
    m_loadedStockUnit = textOf(rs, "DefStkUnitCode");
    // Takes the unit type from the row being loaded, not from the general page, so enabling the
    // unit fields doesn't depend on which page was filled first.
    enableUnitFields(intOf(rs, "UnitType"));
}

// Queues the classification columns and derives all four default units from the unit type, so the
// stored units always agree with that type even if a disabled combo still holds an old choice.
void CICFrmItemMaster::SaveClassFields()
{
    m_class->SaveFields(*this);
    const int unitType = UnitType();
    const QString opposite = code(ZQField(*m_class, C::IDC_OPPUNIT));
    const QString stock = StockUnit();
    // The opposite unit is blanked for the other unit types, so a unit left in the combo from an
    // earlier type is not stored.
    AddFieldForSave(QStringLiteral("OppositeUnit"), unitType == UNIT_OPPOSITE ? opposite : QString());
    // The order must match cols below, since the two arrays are paired by index. A single-unit
    // item keeps the stock unit in all four. An item of several units replaces only sale and
    // purchase, so the fixed unit stays the stock unit. An item with an opposite unit uses that
    // unit for all four.
    QString units[4] = {stock, stock, stock, stock}; // stock, fixed, sale, buy
    if (unitType == UNIT_MULTI) {
        units[2] = code(ZQField(*m_class, C::IDC_SALEUNIT));
        units[3] = code(ZQField(*m_class, C::IDC_BUYUNIT));
    } else if (unitType == UNIT_OPPOSITE) {
        for (QString& u : units)
            u = opposite;
    }
    const char* cols[] = {"DefStkUnitCode", "DefFixUnitCode", "DefSaleUnitCode", "DefBuyUnitCode"};
    for (int i = 0; i < 4; ++i)
        AddFieldForSave(QString::fromLatin1(cols[i]), units[i]);
}

// Finds the latest purchase invoice line of the item with a price above zero and returns its
// price, its value in home currency and its currency code. When there is no such line, or the
// query fails, both prices are zero and the currency is empty, which makes LoadGeneralFields show
// the bare price.
void CICFrmItemMaster::GetLastBuyPriceFromInvoices(const QString& itemCode, int unitType, QString& price,
                                                   QString& homePrice, QString& currency)
{
    const int pp = ZQApp().PricePoint;
    double p = 0, home = 0;
    currency.clear();
    CQDataSource& ds = DataSource();
    const QString t = QStringLiteral("ZQApInvoiceSub");
    QString where = QStringLiteral("ItemCode = ? AND Price > 0");
    // The filters on these two columns are added only where the column exists, so the same query
    // runs on databases whose invoice table lacks them.
    for (const char* c : {"TransState", "IsCancel"})
        if (ds.Dialect().ColumnExists(ds, t, QString::fromLatin1(c)))
            where += QStringLiteral(" AND %1 = 0").arg(QString::fromLatin1(c));
    CQRowset rs(ds);
    if (ds.Dialect().TableExists(ds, t)
        && rs.Open(QStringLiteral("SELECT UnitCode, Price, ExchangeRate, CurrencyCode FROM %1 WHERE %2 "
                                  "ORDER BY DocDate DESC, DocNo DESC LIMIT 1")
                       .arg(t, where),
                   {itemCode})
        && !rs.IsEOF()) {
        // Field numbers start at 1 in the order of the SELECT list: unit, price, exchange rate,
        // currency. Changing that list means renumbering these reads.
        p = ZQRound(rs.GetFieldValueDouble(2), pp);
        home = ZQRound(rs.GetFieldValueDouble(3), pp) * p;
        currency = rs.GetFieldValue(4).trimmed();
        // An invoice may be in any packing unit, so for an item of several units the price is
        // brought down to one base unit. With r1 = 12 and r2 = 1, a carton price of 120 becomes
        // 10. The home price takes the same factor so that both stay per the same unit.
        if (unitType == UNIT_MULTI) {
            double r1 = 1, r2 = 1;
            GetPackingOrTaxRate(ds, itemCode, rs.GetFieldValue(1).trimmed(), 1, QString(), r1, r2);
            if (r1 > 0) {
                p = ZQRound(p * r2 / r1, pp);
                home = ZQRound(home * r2 / r1, pp);
            }
        }
    }
    price = MoneyType(p, pp);
    homePrice = MoneyType(home, pp);
    // A zero price is written out with its decimals, such as 0.00 at two places, instead of
    // relying on how MoneyType renders zero.
    if (p == 0)
        price = QString::number(0.0, 'f', pp);
}

// --- units, prices, warehouses and barcodes -------------------------------------------------------

void CICFrmItemMaster::LoadPackingUnits(const QString& itemCode) { m_units->LoadUnits(itemCode); }

// Passes both the code on the form and the key code, because the two can differ when an item is
// saved under a changed code. The last argument tells the page whether the item has several units
// at all.
bool CICFrmItemMaster::SavePackingUnits(const QString& keyCode)
{
    return m_units->SaveUnits(Code(), keyCode, IsNewRecord(), UnitType() == UNIT_MULTI);
}

// The prices depend on the unit type and stock unit, which come from the card and not from the
// item code. The general and classification fields must therefore be loaded before this is called.
void CICFrmItemMaster::LoadPriceList(const QString& itemCode) { m_prices->LoadPrices(itemCode, UnitType(), StockUnit()); }

bool CICFrmItemMaster::SavePriceList(const QString& keyCode) { return m_prices->SavePrices(Code(), keyCode, IsNewRecord()); }

void CICFrmItemMaster::LoadWarehouses(const QString& itemCode) { m_warehouses->LoadWarehouses(itemCode); }

bool CICFrmItemMaster::SaveWarehouses(const QString& keyCode) { return m_warehouses->SaveWarehouses(Code(), keyCode); }

// As with the price list, the unit type and stock unit must already be those of this item when the
// barcodes are loaded.
void CICFrmItemMaster::LoadBarcodes(const QString& itemCode) { m_barcodes->LoadBarcodes(itemCode, UnitType(), StockUnit()); }

bool CICFrmItemMaster::SaveBarcodes(const QString& keyCode) { return m_barcodes->SaveBarcodes(Code(), keyCode, IsNewRecord()); }

// --- lots ----------------------------------------------------------------------------------------

void CICFrmItemMaster::LoadLots(const QString& itemCode)
{
    using L = CICPageItemLot;
    if (itemCode.isEmpty())
        return;
    CBInputListWnd* g = m_lots->Grid();
    g->DeleteContents();
    const CZQSWinApp& app = ZQApp();
    const bool costs = ZQItemOptions::Get().costFigures;
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    // The joins are LEFT joins so that a lot is still listed when its warehouse or shelf has no
    // master row; named() then shows the bare code.
    if (!rs.Open(QStringLiteral("SELECT l.*, w.Name AS WHName, s.Name AS ShelfName FROM ZQLotMaster l "
                                "LEFT JOIN ZQWarehouse w ON w.Code = l.WHCode LEFT JOIN ZQShelf s ON s.Code = l.ShelfCode "
                                "WHERE l.ItemCode = ? ORDER BY l.LotNumber, l.WHCode, l.ShelfCode, l.RowOrder"),
                 {itemCode}))
        return;
    auto named = [](const QString& code, const QString& name) {
        return name.isEmpty() ? code : QStringLiteral("%1/%2").arg(code, name);
    };
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // Each record is written at the index just past the counted rows, and AppendRow at the end
        // of the pass moves that index on for the next one.
        const int r = g->GetRecordCount();
        g->SetData(textOf(rs, "LotNumber"), L::COL_LOT, r);
        g->SetData(named(textOf(rs, "WHCode"), textOf(rs, "WHName")), L::COL_WH, r);
        g->SetData(named(textOf(rs, "ShelfCode"), textOf(rs, "ShelfName")), L::COL_SHELF, r);
        g->SetData(textOf(rs, "DocDate"), L::COL_DOCDATE, r);
        g->SetData(textOf(rs, "DocNo"), L::COL_DOCNO, r);
        g->SetData(XDateToShow(textOf(rs, "ProduceDate")), L::COL_PRODUCE, r);
        g->SetData(textOf(rs, "AgeDay"), L::COL_AGE, r);
        g->SetData(XDateToShow(textOf(rs, "ExpireDate")), L::COL_EXPIRE, r);
        g->SetData(textOf(rs, "MyDescription"), L::COL_DESC, r);
        const double qty = ZQRound(numOf(rs, "BalQty"), app.QtyPoint), value = ZQRound(numOf(rs, "BalAmount"), app.AmountPoint);
        g->SetData(MoneyType(qty, app.QtyPoint), L::COL_BALQTY, r);
        // The quantity is always shown, while unit cost and value are filled only with the cost
        // figures option on.
        if (costs) {
            // The unit cost is derived, not read: a balance of 10 worth 25 gives 2.5. A zero or
            // negative balance shows a cost of 0, which avoids dividing by zero and a meaningless
            // negative cost.
            g->SetData(MoneyType(qty > 0 ? ZQRound(value / qty, app.CostPoint) : 0.0, app.CostPoint), L::COL_COST, r);
            g->SetData(MoneyType(value, app.AmountPoint), L::COL_BALAMOUNT, r);
        }
        // The row order is kept as hidden data, since lot, warehouse and shelf alone need not tell
        // two rows apart.
        g->SetShadowData(textOf(rs, "RowOrder"), 0, r);
        g->AppendRow();
    }
}

// --- customer prices -----------------------------------------------------------------------------

void CICFrmItemMaster::LoadCustomerPrices()
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQArPriceList WHERE ItemCode = ? ORDER BY ItemCode, UnitCode, FromQty"), {Code()})
        || rs.IsEOF())
        return;
    m_customerPrices.clear();
    for (; !rs.IsEOF(); rs.FetchRow())
        m_customerPrices.push_back(ZQArPriceRow::FromRowset(rs));
}

// Replaces the item's whole price sheet: its rows are deleted and the list in memory is written
// anew. Any false return must fail the surrounding save, because by then the old rows are already
// deleted within it.
bool CICFrmItemMaster::SaveCustomerPrices()
{
    CQDataSource& ds = DataSource();
    const QString code = Code();
    // Only a negative result is an error. Zero deleted rows is normal for an item that had no
    // customer prices.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQArPriceList WHERE ItemCode = ?"), {code}) < 0)
        return false;
    int line = 0;
    for (const ZQArPriceRow& p : m_customerPrices) {
        // The queued fields are shared by all savers of the card, so they are cleared for each
        // row; otherwise values from the row before, or from another table, would go into this
        // insert.
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("ItemCode"), code);
        AddFieldForSave(QStringLiteral("ArCode"), p.ArCode);
        AddFieldForSave(QStringLiteral("ArGroupCode"), p.ArGroupCode);
        AddFieldForSave(QStringLiteral("UnitCode"), p.UnitCode);
        AddFieldForSave(QStringLiteral("Remark"), p.Remark);
        AddFieldForSave(QStringLiteral("FromQty"), p.FromQty, 6);
        AddFieldForSave(QStringLiteral("ToQty"), p.ToQty, 6);
        for (int i = 0; i < 8; ++i) {
            AddFieldForSave(QStringLiteral("PriceAmount%1").arg(i + 1), p.PriceAmount[size_t(i)], 6);
            AddFieldForSave(QStringLiteral("PriceFormula%1").arg(i + 1), p.PriceFormula[size_t(i)]);
        }
        // Lines are renumbered from 0 in list order at each save, so the numbers have no gaps
        // after a line is removed.
        AddFieldForSave(QStringLiteral("LineNumber"), line++);
        if (InsertDB(QStringLiteral("ZQArPriceList")) != 1)
            return false;
    }
    return true;
}

// --- side tables of the grid pages ---------------------------------------------------------------

void CICFrmItemMaster::LoadSideTables(const QString& itemCode)
{
    // The cast gives all the entries one pointer type, which a braced list in a range-for
    // requires. This list and the one in SaveSideTables must name the same pages: a page loaded
    // but not saved would lose its edits, and one saved but not loaded could write rows of another
    // item.
    for (CICItemGridPage* p : {m_receivePoints, m_shelfByUnit, m_priceErect, m_match, m_notMatch, m_supplierPrices,
                               static_cast<CICItemGridPage*>(m_billDesc), m_billDesc->CodesForSale(), m_substitutes,
                               m_supplierItems})
        p->LoadRows(itemCode);
}

bool CICFrmItemMaster::SaveSideTables(const QString& keyCode)
{
    const QString code = Code();
    const bool isNew = IsNewRecord();
    // The name typed on the general page is handed over before the loop, so the billing
    // description page has the current name by the time its rows are saved.
    m_billDesc->SetItemName(m_general->GetDlgItemText(CICPageItemGeneral::IDC_NAME1).trimmed());
    // The codes for sale are kept whether or not the item has descriptions.
    for (CICItemGridPage* p : {m_receivePoints, m_shelfByUnit, m_priceErect, m_match, m_notMatch, m_supplierPrices,
                               static_cast<CICItemGridPage*>(m_billDesc), m_billDesc->CodesForSale(), m_substitutes,
                               m_supplierItems})
        if (!p->SaveRows(code, keyCode, isNew))
            return false;
    return true;
}

// --- stock by location ---------------------------------------------------------------------------

void CICFrmItemMaster::LoadStockLocations(const QString& itemCode)
{
    using L = CICPageItemBalance;
    CBInputListWnd* g = m_balance->Grid();
    // The grid is emptied before the test for an empty code, so a new item doesn't show the places
    // of the item seen before.
    g->DeleteContents();
    if (itemCode.isEmpty())
        return;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // The rates start at 1, which leaves quantities unchanged for items that do not have several
    // units. For the others they convert base units to the stock unit, as in LoadOtherFields.
    double r1 = 1, r2 = 1;
    if (UnitType() == UNIT_MULTI)
        GetPackingOrTaxRate(ds, itemCode, StockUnit(), 1, QString(), r1, r2);
    m_balance->SetItem(itemCode, StockUnit(), UnitType());
    CQRowset rs(ds);
    // The priority of a place is kept on the item's stock row of that place;
    // a shelf's name is its warehouse's (one shelf code may be in several).
    if (!rs.Open(QStringLiteral("SELECT l.WHCode, w.Name, l.ShelfCode, %1, "
                                "l.UnitCode, u.Name, l.Qty, l.DocDate, "
                                "(SELECT MAX(k.ItemPriority) FROM ZQStkWarehouse k WHERE k.ItemCode = l.ItemCode AND "
                                "k.WHCode = l.WHCode AND k.ShelfCode = l.ShelfCode AND COALESCE(k.UnitCode, '') = "
                                "COALESCE(l.UnitCode, '')) "
                                "FROM ZQSTKLocation l LEFT JOIN ZQWarehouse w ON w.Code = l.WHCode "
                                "LEFT JOIN ZQItemUnit u ON u.Code = l.UnitCode "
                                "WHERE l.ItemCode = ? ORDER BY l.WHCode, l.ShelfCode, l.RowOrder")
                     .arg(ZQShelfNameSql(QStringLiteral("l.WHCode"), QStringLiteral("l.ShelfCode"))),
                 {itemCode}))
        return;
    auto named = [](const QString& code, const QString& name) {
        return code.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(code, name);
    };
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        const QString wh = rs.GetFieldValue(1).trimmed(), shelf = rs.GetFieldValue(3).trimmed(),
                      unit = rs.GetFieldValue(5).trimmed();
        g->SetData(named(wh, rs.GetFieldValue(2).trimmed()), L::COL_WH, r);
        g->SetData(named(shelf, rs.GetFieldValue(4).trimmed()), L::COL_SHELF, r);
        g->SetData(named(unit, rs.GetFieldValue(6).trimmed()), L::COL_UNIT, r);
        // With r1 = 12 and r2 = 1, a place holding 30 shows 2.5. A zero r1 shows the stored
        // quantity unconverted.
        const double qty = r1 == 0 ? rs.GetFieldValueDouble(7) : rs.GetFieldValueDouble(7) * r2 / r1;
        g->SetData(FormatMoneyText(ZQRound(qty, app.QtyPoint), app.QtyPoint), L::COL_QTY, r);
        g->SetData(QString::number(rs.GetFieldValueInt(9)), L::COL_PRIORITY, r);
        g->SetData(rs.GetFieldValue(8).trimmed(), L::COL_DATE, r);
        // The cells show "code/name" text, so the bare codes are kept as hidden data in slots 1 to
        // 3. SaveStockLocations builds its key from exactly these slots, and their numbers must
        // stay the same in both methods.
        g->SetShadowData(wh, 1, r);
        g->SetShadowData(shelf, 2, r);
        g->SetShadowData(unit, 3, r);
        g->AppendRow();
    }
}

QString CICFrmItemMaster::KeptLineReason() const { return ZQRes(QStringLiteral("ITEM_STOCK_LINES_KEPT")); }

bool CICFrmItemMaster::SaveStockLocations(const QString& keyCode)
{
    using L = CICPageItemBalance;
    // Only the priorities are the card's: the stock rows themselves belong to
    // the stock postings, so a place is updated, or added with no stock, and
    // never deleted.
    CBInputListWnd* g = m_balance->Grid();
    CQDataSource& ds = DataSource();
    const QString code = Code();
    for (int r = 0; r < g->GetRecordCount(); ++r) {
        const QString wh = g->GetShadowData(1, r), shelf = g->GetShadowData(2, r), unit = g->GetShadowData(3, r);
        // A row without a warehouse code names no place, such as a blank row, and is passed over
        // without failing the save.
        if (wh.isEmpty())
            continue;
        // The conversion to int cuts off decimals, so a typed 2.9 is saved as 2.
        const int priority = int(MoneyValue(g->GetData(L::COL_PRIORITY, r), 6));
        // The key values follow the order of the placeholders after the priority. A unit stored as
        // NULL matches an empty unit code, the same rule the priority subquery in
        // LoadStockLocations uses.
        const QVariantList key{code, wh, shelf, unit};
        const long n = ds.Execute(QStringLiteral("UPDATE ZQStkWarehouse SET ItemPriority = ? WHERE ItemCode = ? AND WHCode = ? "
                                                 "AND ShelfCode = ? AND COALESCE(UnitCode, '') = ?"),
                                  QVariantList{priority} + key);
        if (n < 0)
            return false;
        // No stock row took the update, so one is added to carry the priority for this place; the
        // quantity columns are not set here.
        if (n == 0) {
            ClearFieldDataTemp();
            AddFieldForSave(QStringLiteral("ItemCode"), code);
            AddFieldForSave(QStringLiteral("WHCode"), wh);
            AddFieldForSave(QStringLiteral("ShelfCode"), shelf);
            AddFieldForSave(QStringLiteral("UnitCode"), unit);
            AddFieldForSave(QStringLiteral("ItemPriority"), priority);
            // The export column is named only when the export mark is in use, so the insert
            // doesn't mention it otherwise.
            if (ZQItemExportMark())
                AddFieldForSave(QStringLiteral("isexport"), 0);
            if (InsertDB(QStringLiteral("ZQStkWarehouse")) != 1)
                return false;
        }
    }
    Q_UNUSED(keyCode);
    return true;
}

// --- standard-cost history -----------------------------------------------------------------------

void CICFrmItemMaster::LoadStandardCosts(const QString& itemCode)
{
    // The list is emptied before the query, so a failed read or an item without history never
    // leaves the entries of another item behind. Entries are "StartDate<TAB>StandardCost", oldest
    // first, and a NULL TransState counts as 0.
    m_standardCosts.clear();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT StartDate, StandardCost FROM ZQItemStandardCost WHERE ItemCode = ? AND "
                                "(TransState = 0 OR TransState IS NULL) ORDER BY StartDate"),
                 {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow())
        m_standardCosts << QStringLiteral("%1\t%2").arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed());
}

// The stock costs a standard-cost item's goods by its history, and only
// by the item's own standard before the history's first day; a standard
// beginning on a day does not revalue the goods on hand then (no document
// books a revaluation), they keep the value they came into stock at. Both
// surprise a clerk, so the card says so after a save that runs into them: a
// standard typed into the field of an item with a history, and each new line
// of the history that begins while the item has goods on hand.
void CICFrmItemMaster::gatherStandardNotices()
{
    m_standardNotices.clear();
    // The notices apply only to a stored item whose cost type on the form is 2. Stored values are
    // read under the loaded code, because the code on the form may already have been changed.
    if (IsNewRecord() || m_loadedCode.isEmpty() || qMax(0, ZQField(*m_general, G::IDC_COSTTYPE)->GetComboIndex()) != 2)
        return;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    double storedStandard = 0;
    std::vector<std::pair<QString, double>> stored, saved;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT StandardCost, UnitType, DefStkUnitCode FROM ZQItem WHERE Code = ?"), {m_loadedCode}) || rs.IsEOF())
            return;
        storedStandard = rs.GetFieldValueDouble(1);
    }
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT StartDate, StandardCost FROM ZQItemStandardCost WHERE ItemCode = ? AND COALESCE(TransState, 0) = 0"),
                    {m_loadedCode}))
            for (; !rs.IsEOF(); rs.FetchRow())
                stored.push_back({ZQNormalizeDate(rs.GetFieldValue(1).trimmed().section(QLatin1Char(' '), 0, 0)), rs.GetFieldValueDouble(2)});
    }
    // The lines as SaveStandardCosts writes them.
    for (const QString& e : std::as_const(m_standardCosts)) {
        const QString day = ZQNormalizeDate(e.section(QLatin1Char('\t'), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0));
        const QString cost = e.section(QLatin1Char('\t'), 1).trimmed();
        if (!day.isEmpty() && !cost.isEmpty())
            saved.push_back({day, MoneyValue(cost, 6)});
    }
    // Days are in yyyy/MM/dd form, so sorting them as text also sorts them by date. Both front()
    // and the search for the current line below rely on this order.
    std::sort(saved.begin(), saved.end());
    const auto money = [&app](double v) { return FormatMoneyText(v, app.CostPoint); };
    const double typed = ZQFieldNumber(*m_general, G::IDC_STDCOST);
    // The first notice needs a history and a typed standard that really differs from the stored
    // one; the small tolerance keeps rounding noise from counting as a change.
    if (!saved.empty() && std::fabs(typed - storedStandard) > 0.000001) {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        // Ends as the last line that has begun by today. If every line still lies ahead, it stays
        // the first one. With lines of 10 from last month, 12 from last week and 15 from next
        // month, it is the 12.
        auto now = saved.front();
        for (const auto& line : saved)
            if (line.first <= today)
                now = line;
        m_standardNotices << ZQRes("STDCOST_FIELD_BEFORE_HISTORY")
                                 .arg(money(now.second), XDateToShow(now.first), money(typed), XDateToShow(saved.front().first));
    }
    const QString unit = StockUnit();
    for (const auto& line : saved) {
        // A line counts as already stored only if both its day and its cost match. Changing the
        // cost of an existing day therefore makes it a new line and can bring the notice again.
        if (std::find_if(stored.begin(), stored.end(), [&line](const auto& s) {
                return s.first == line.first && std::fabs(s.second - line.second) < 0.000001;
            }) != stored.end())
            continue;
        // What is on hand as the day begins: at the end of the day before.
        const QDate from = QDate::fromString(line.first, QStringLiteral("yyyy/MM/dd"));
        std::vector<ZQStockBalance> at;
        // A line beginning on a Monday asks for the stock at the end of Sunday. A day that can't
        // be parsed, or a failed stock query, just drops the notice: this method only informs and
        // never stops a save.
        if (!from.isValid() || !ZQStockAtDate(ds, m_loadedCode, from.addDays(-1).toString(QStringLiteral("yyyy/MM/dd")), at))
            continue;
        double qty = 0;
        for (const ZQStockBalance& b : at)
            qty += b.qty;
        // The balances of all returned rows are added up first, so the notice appears once per
        // line and only when the item as a whole has stock on hand.
        if (qty > 0.000001)
            m_standardNotices << ZQRes("STDCOST_ON_HAND_NOT_REVALUED")
                                     .arg(money(line.second), XDateToShow(line.first), FormatMoneyText(qty, app.QtyPoint), unit);
    }
}

bool CICFrmItemMaster::SaveStandardCosts(const QString& keyCode)
{
    // Written once, after the item row: the history of an item is its list.
    CQDataSource& ds = DataSource();
    const QString code = Code();
    // The old history is deleted under the key code and written again under the code on the form,
    // so it follows an item whose code changes. An empty key code means there is nothing to
    // delete.
    if (!keyCode.isEmpty() && ds.Execute(QStringLiteral("DELETE FROM ZQItemStandardCost WHERE ItemCode = ?"), {keyCode}) < 0)
        return false;
    auto insert = [&](const QString& date, double cost) {
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("ItemCode"), code);
        AddFieldForSave(QStringLiteral("StartDate"), date);
        AddFieldForSave(QStringLiteral("StandardCost"), cost, 6);
        return InsertDB(QStringLiteral("ZQItemStandardCost")) == 1;
    };
    if (m_standardCosts.isEmpty()) {
        const QString text = m_general->GetDlgItemText(CICPageItemGeneral::IDC_STDCOST).trimmed();
        // With no history, a standard typed for a cost type 2 item starts one, beginning at the
        // moment of the save. An empty field starts none, while a typed 0 does count as a
        // standard.
        if (qMax(0, ZQField(*m_general, CICPageItemGeneral::IDC_COSTTYPE)->GetComboIndex()) == 2 && !text.isEmpty())
            return insert(ZQStampNow(), ZQFieldNumber(*m_general, CICPageItemGeneral::IDC_STDCOST));
        return true;
    }
    // The dialog's lines hold the dates as its grid shows them: each is kept
    // as the day it names, from midnight; a line without a day or a cost is
    // left out.
    for (const QString& e : std::as_const(m_standardCosts)) {
        const QString day = ZQNormalizeDate(e.section(QLatin1Char('\t'), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0));
        // Takes everything after the first tab. An entry without a tab gives an empty cost and is
        // skipped by the test below. gatherStandardNotices parses the entries in the same way, and
        // the two must stay alike for its notices to fit what is saved.
        const QString cost = e.section(QLatin1Char('\t'), 1).trimmed();
        if (!day.isEmpty() && !cost.isEmpty() && !insert(day + QStringLiteral(" 00:00:00:00"), MoneyValue(cost, 6)))
            return false;
    }
    return true;
}
