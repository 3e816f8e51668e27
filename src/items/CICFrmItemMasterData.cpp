// The loaders and savers of the item card: which column of which table goes
// to which field or grid cell of its pages, and back.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CICFrmItemMaster.h"
#include "CICItemFieldPages.h"
#include "CICItemPages.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQItemLookups.h"
#include "ZQItemOptions.h"
#include "ZQItemUnits.h"
#include "ZQMasterGrid.h"
#include "ZQMoney.h"
#include "ZQPartnerFormView.h"
#include "ZQTexts.h"

namespace {
using G = CICPageItemGeneral;
using C = CICPageItemClass;
using O = CICPageItemOther;
using U = CICPageItemUnits;
using P = CICPageItemSalePrice;
using B = CICPageItemBarcode;

int intOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed().toInt(); }
double numOf(const CQRowset& rs, const char* col) { return rs.GetFieldValueDouble(QString::fromLatin1(col)); }
QString textOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed(); }
QString code(const CBMergeEdit* f) { return f ? f->GetComboData().trimmed() : QString(); }

// Shows the rows of a grid loaded with a progress bar; one call per row.
struct LoadProgress {
    explicit LoadProgress(int count) : bar(count > 0 ? new CBStatusbarProgress(QStringLiteral("Load Res"), 40, count) : nullptr)
    {
        if (bar)
            bar->SetText(QStringLiteral("%d%% Complete"));
    }
    ~LoadProgress() { delete bar; }
    void step()
    {
        if (bar)
            bar->StepIt();
    }
    CBStatusbarProgress* bar;
};

int rowCount(CQDataSource& ds, const QString& table, const QString& code)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ItemCode = ?").arg(table), {code}) || rs.IsEOF())
        return 0;
    return rs.GetFieldValueInt(1);
}
} // namespace

// --- the item row --------------------------------------------------------------------------------

void CICFrmItemMaster::LoadGeneralFields(CQRowset& rs)
{
    CICPageItemGeneral& g = *m_general;
    const CZQSWinApp& app = ZQApp();
    SetCode(textOf(rs, "Code"));
    g.LoadFields(rs);
    const int costType = intOf(rs, "CostType");
    double std = numOf(rs, "StandardCost");
    if (costType == 1) {
        QString unit = textOf(rs, "DefStkUnitCode");
        std = ZQRound(std * ConvertToBaseUnitQty(DataSource(), textOf(rs, "Code"), unit, 1.0, app.QtyPoint), app.CostPoint);
    }
    ZQField(g, G::IDC_STDCOST)->SetData(std);
    g.EnableControl(G::IDC_STDCOST, costType == 2);
    g.EnableControl(G::IDC_COSTTYPE, intOf(rs, "StockType") != KIND_SERVICE);
    ZQField(g, G::IDC_STATUS)->SetComboData(intOf(rs, "CanMakePO") == 1 ? 2 : qBound(0, intOf(rs, "ActiveStatus"), 1));
    m_loadedUnitType = intOf(rs, "UnitType");
    for (int i = 0; i < 4; ++i)
        g.m_pictures[i] = rs.GetFieldValue(QStringLiteral("PicFileName%1").arg(i + 1)).trimmed();
    QString price = textOf(rs, "LastBuyPrice"), home = textOf(rs, "LastBuyPriceHome"), currency = textOf(rs, "LastBuyCurrencyCode");
    if (MoneyValue(price, app.PricePoint) == 0)
        GetLastBuyPriceFromInvoices(textOf(rs, "Code"), m_loadedUnitType, price, home, currency);
    else
        price = MoneyType(MoneyValue(price, app.PricePoint), app.PricePoint);
    g.SetDlgItemText(G::IDC_LASTBUY, !ZQItemOptions::Get().costFigures ? QString()
                                     : currency.isEmpty()                ? price
                                                          : QStringLiteral("%1 (%2 %3)").arg(home, price, currency));
    CodeField()->SetDuplicate(0);
}

void CICFrmItemMaster::SaveGeneralFields()
{
    CICPageItemGeneral& g = *m_general;
    AddFieldForSave(QStringLiteral("Code"), Code());
    g.SaveFields(*this);
    const int status = qMax(0, ZQField(g, G::IDC_STATUS)->GetComboIndex());
    AddFieldForSave(QStringLiteral("ActiveStatus"), status == 0 ? 0 : 1);
    AddFieldForSave(QStringLiteral("CanMakePO"), status == 2 ? 1 : 0);
    const int costType = qMax(0, ZQField(g, G::IDC_COSTTYPE)->GetComboIndex());
    AddFieldForSave(QStringLiteral("StandardCost"), costType == 2 ? ZQFieldNumber(g, G::IDC_STDCOST) : 0.0, 6);
    for (int i = 0; i < 4; ++i)
        AddFieldForSave(QStringLiteral("PicFileName%1").arg(i + 1), g.m_pictures[i]);
}

void CICFrmItemMaster::LoadOtherFields(CQRowset& rs)
{
    const CZQSWinApp& app = ZQApp();
    m_other->LoadFields(rs);
    m_other->EnableControl(O::IDC_SERIALS, intOf(rs, "StockType") == 2);
    double qty = numOf(rs, "StockQty");
    if (intOf(rs, "UnitType") == UNIT_MULTI) {
        double r1 = 1, r2 = 1;
        GetPackingOrTaxRate(DataSource(), textOf(rs, "Code"), textOf(rs, "DefStkUnitCode"), 1, QString(), r1, r2);
        if (r1 != 0)
            qty = ZQRound(qty * r2 / r1, app.QtyPoint);
    }
    const bool costs = ZQItemOptions::Get().costFigures;
    m_other->SetDlgItemText(O::IDC_STOCKQTY, MoneyType(qty, app.QtyPoint));
    m_other->SetDlgItemText(O::IDC_AMOUNT, costs ? MoneyType(numOf(rs, "Amount"), app.AmountPoint) : QString());
    m_other->SetDlgItemText(O::IDC_AVGCOST,
                            costs ? MoneyType(ConvertBaseCostToStockUnit(DataSource(), textOf(rs, "Code"),
                                                                         numOf(rs, "AverageCost"), app.CostPoint),
                                              app.CostPoint)
                                  : QString());
}

void CICFrmItemMaster::SaveOtherFields() { m_other->SaveFields(*this); }

void CICFrmItemMaster::LoadClassFields(CQRowset& rs)
{
    m_class->LoadFields(rs);
    ZQField(*m_class, C::IDC_STOCKUNIT)->SetComboData(textOf(rs, "DefStkUnitCode"));
    ZQField(*m_class, C::IDC_SALEUNIT)->SetComboData(textOf(rs, "DefSaleUnitCode"));
    ZQField(*m_class, C::IDC_BUYUNIT)->SetComboData(textOf(rs, "DefBuyUnitCode"));
    ZQField(*m_class, C::IDC_OPPUNIT)->SetComboData(textOf(rs, "OppositeUnit"));
    m_loadedStockUnit = textOf(rs, "DefStkUnitCode");
    enableUnitFields(intOf(rs, "UnitType"));
}

void CICFrmItemMaster::SaveClassFields()
{
    m_class->SaveFields(*this);
    const int unitType = UnitType();
    const QString opposite = code(ZQField(*m_class, C::IDC_OPPUNIT));
    const QString stock = StockUnit();
    AddFieldForSave(QStringLiteral("OppositeUnit"), unitType == UNIT_OPPOSITE ? opposite : QString());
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

void CICFrmItemMaster::GetLastBuyPriceFromInvoices(const QString& itemCode, int unitType, QString& price,
                                                   QString& homePrice, QString& currency)
{
    const int pp = ZQApp().PricePoint;
    double p = 0, home = 0;
    currency.clear();
    CQDataSource& ds = DataSource();
    const QString t = QStringLiteral("ZQApInvoiceSub");
    QString where = QStringLiteral("ItemCode = ? AND Price > 0");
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
        p = ZQRound(rs.GetFieldValueDouble(2), pp);
        home = ZQRound(rs.GetFieldValueDouble(3), pp) * p;
        currency = rs.GetFieldValue(4).trimmed();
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
    if (p == 0)
        price = QString::number(0.0, 'f', pp);
}

// --- units and packing ---------------------------------------------------------------------------

void CICFrmItemMaster::LoadPackingUnits(const QString& itemCode)
{
    CBInputListWnd* g = m_units->Grid();
    g->DeleteContents();
    const int amount = ZQApp().AmountPoint;
    CQDataSource& ds = DataSource();
    LoadProgress progress(rowCount(ds, QStringLiteral("ZQStkPacking"), itemCode));
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkPacking WHERE ItemCode = ? ORDER BY Running, RowOrder"), {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        // Rates at full precision, so that a save writes back what was stored.
        const QString r1 = QString::number(numOf(rs, "Rate1"), 'g', 15), r2 = QString::number(numOf(rs, "Rate2"), 'g', 15);
        g->SetData(textOf(rs, "UnitCode"), U::COL_UNIT, r);
        g->SetData(QString::number(qint64(numOf(rs, "Running"))), U::COL_RUNNING, r);
        g->SetData(r1, U::COL_RATE1, r);
        g->SetData(r2, U::COL_RATE2, r);
        g->SetData(MoneyType(numOf(rs, "Rate"), qMax(amount, 5)), U::COL_RATE, r);
        g->SetData(QString::number(qint64(numOf(rs, "Runner"))), U::COL_RUNNER, r);
        g->SetData(intOf(rs, "UseFlag") == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), U::COL_USEFLAG, r);
        g->SetData(intOf(rs, "UseForm") == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), U::COL_USEFORM, r);
        g->SetShadowData(textOf(rs, "RowOrder"), U::SH_ROWORDER, r);
        g->SetShadowData(r1, U::SH_OLDRATE1, r);
        g->SetShadowData(r2, U::SH_OLDRATE2, r);
        g->SetShadowData(QString::number(numOf(rs, "Rate"), 'g', 15), U::SH_OLDRATE, r);
        g->SetShadowData(textOf(rs, "UnitCode"), U::SH_OLDUNIT, r);
        g->AppendRow();
        progress.step();
    }
}

bool CICFrmItemMaster::SavePackingUnits(const QString& keyCode)
{
    CBInputListWnd* g = m_units->Grid();
    CQDataSource& ds = DataSource();
    const QString code = Code();
    const bool multi = UnitType() == UNIT_MULTI;
    auto number = [g](int col, int r) { return MoneyValue(g->GetData(col, r), 6); };
    if (!m_units->SaveRowOrderLines(
            QStringLiteral("ZQStkPacking"), code, keyCode, IsNewRecord(),
            [g, multi](int r) { return !multi || g->GetData(U::COL_UNIT, r).trimmed().isEmpty(); },
            [&](int r) {
                const double r1 = number(U::COL_RATE1, r), r2 = number(U::COL_RATE2, r);
                m_units->AddFieldForSave(QStringLiteral("UnitCode"), g->GetData(U::COL_UNIT, r).trimmed());
                m_units->AddFieldForSave(QStringLiteral("Running"), number(U::COL_RUNNING, r), 0);
                m_units->AddFieldForSave(QStringLiteral("Rate1"), r1, 6);
                m_units->AddFieldForSave(QStringLiteral("Rate2"), r2, 6);
                m_units->AddFieldForSave(QStringLiteral("Rate"), r2 == 0 ? 0.0 : ZQRound(r1 / r2, 6), 6);
                m_units->AddFieldForSave(QStringLiteral("Runner"), number(U::COL_RUNNER, r), 0);
                m_units->AddFieldForSave(QStringLiteral("UseFlag"), g->GetData(U::COL_USEFLAG, r) == QLatin1String("TRUE") ? 1 : 0);
                m_units->AddFieldForSave(QStringLiteral("UseForm"), g->GetData(U::COL_USEFORM, r) == QLatin1String("TRUE") ? 1 : 0);
            }))
        return false;
    if (!multi)
        return true;
    // The fixed unit is the row whose two rates are equal.
    for (int r = 0; r < g->GetRecordCount(); ++r) {
        const QString unit = g->GetData(U::COL_UNIT, r).trimmed();
        if (!unit.isEmpty() && number(U::COL_RATE1, r) == number(U::COL_RATE2, r))
            if (ds.Execute(QStringLiteral("UPDATE ZQItem SET DefFixUnitCode = ? WHERE Code = ?"), {unit, code}) < 0)
                return false;
    }
    return true;
}

// --- sale prices ---------------------------------------------------------------------------------

void CICFrmItemMaster::LoadPriceList(const QString& itemCode)
{
    CBInputListWnd* g = m_prices->Grid();
    g->DeleteContents();
    const CZQSWinApp& app = ZQApp();
    const bool editable = ZQItemOptions::Get().priceList;
    if (editable)
        ZQSetItemUnitList(g, P::COL_UNIT, UnitType(), itemCode, StockUnit());
    CQDataSource& ds = DataSource();
    LoadProgress progress(rowCount(ds, QStringLiteral("ZQPriceList"), itemCode));
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQPriceList WHERE ItemCode = ? ORDER BY RowOrder"), {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        const QString unit = textOf(rs, "UnitCode");
        if (editable) {
            g->SetData(unit, P::COL_UNIT, r);
            g->SetData(QString::number(intOf(rs, "TaxType")), P::COL_TAXTYPE, r);
        } else {
            const QString name = GetUnitName(ds, unit);
            g->SetData(name.isEmpty() ? unit : QStringLiteral("%1/%2").arg(unit, name), P::COL_UNIT, r);
            g->SetData(ZQRes(intOf(rs, "TaxType") == 0 ? QStringLiteral("CB_TAXTYPE_1") : QStringLiteral("CB_TAXTYPE_2")),
                       P::COL_TAXTYPE, r);
        }
        g->SetData(MoneyType(numOf(rs, "FromQty"), app.QtyPoint), P::COL_FROMQTY, r);
        g->SetData(MoneyType(numOf(rs, "ToQty"), app.QtyPoint), P::COL_TOQTY, r);
        g->SetData(textOf(rs, "StartDate"), P::COL_START, r);
        g->SetData(textOf(rs, "StopDate"), P::COL_STOP, r);
        g->SetData(QString::number(intOf(rs, "SaleType")), P::COL_SALETYPE, r);
        g->SetData(QString::number(intOf(rs, "TransportType")), P::COL_TRANSPORT, r);
        for (int i = 0; i < 8; ++i)
            g->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("SalePrice%1").arg(i + 1)), app.PricePoint),
                       P::COL_PRICE1 + i, r);
        g->SetShadowData(textOf(rs, "RowOrder"), 0, r);
        g->AppendRow();
        progress.step();
    }
}

bool CICFrmItemMaster::SavePriceList(const QString& keyCode)
{
    if (!ZQItemOptions::Get().priceList)
        return true;
    CBInputListWnd* g = m_prices->Grid();
    const QString code = Code();
    int line = 0;
    if (!m_prices->SaveRowOrderLines(
            QStringLiteral("ZQPriceList"), code, keyCode, IsNewRecord(),
            [g](int r) { return g->GetData(P::COL_UNIT, r).trimmed().isEmpty(); },
            [&](int r) {
                CICPageItemSalePrice& p = *m_prices;
                p.AddFieldForSave(QStringLiteral("UnitCode"), g->GetComboData(P::COL_UNIT, r).trimmed());
                p.AddFieldForSave(QStringLiteral("FromQty"), MoneyValue(g->GetData(P::COL_FROMQTY, r), 6), 6);
                p.AddFieldForSave(QStringLiteral("ToQty"), MoneyValue(g->GetData(P::COL_TOQTY, r), 6), 6);
                p.AddFieldForSave(QStringLiteral("StartDate"), g->GetData(P::COL_START, r), ZQFIELD_DATE);
                p.AddFieldForSave(QStringLiteral("StopDate"), g->GetData(P::COL_STOP, r), ZQFIELD_DATE);
                p.AddFieldForSave(QStringLiteral("SaleType"), g->GetComboData(P::COL_SALETYPE, r).toInt());
                p.AddFieldForSave(QStringLiteral("TransportType"), g->GetComboData(P::COL_TRANSPORT, r).toInt());
                for (int i = 0; i < 8; ++i)
                    p.AddFieldForSave(QStringLiteral("SalePrice%1").arg(i + 1), MoneyValue(g->GetData(P::COL_PRICE1 + i, r), 6), 6);
                p.AddFieldForSave(QStringLiteral("TaxType"), g->GetComboData(P::COL_TAXTYPE, r).toInt());
                p.AddFieldForSave(QStringLiteral("LineNumber"), line++);
            }))
        return false;
    // The item's own prices follow its price line of the default sale unit;
    // without such a line they are kept as they were.
    QString set;
    for (int i = 1; i <= 8; ++i)
        set += QStringLiteral("%1SalePrice%2 = (SELECT p.SalePrice%2 FROM ZQPriceList p WHERE p.ItemCode = ZQItem.Code "
                              "AND p.UnitCode = ZQItem.DefSaleUnitCode ORDER BY p.RowOrder LIMIT 1)")
                   .arg(i == 1 ? QString() : QStringLiteral(", "))
                   .arg(i);
    return DataSource().Execute(QStringLiteral("UPDATE ZQItem SET %1 WHERE Code = ? AND EXISTS (SELECT 1 FROM ZQPriceList p "
                                               "WHERE p.ItemCode = ZQItem.Code AND p.UnitCode = ZQItem.DefSaleUnitCode)")
                                    .arg(set),
                                {code})
           >= 0;
}

// --- warehouses ----------------------------------------------------------------------------------

void CICFrmItemMaster::LoadWarehouses(const QString& itemCode)
{
    CBInputListWnd* g = m_warehouses->Grid();
    g->DeleteContents();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT WHCode, ShelfCode, RowOrder FROM ZQItemWarehouse WHERE ItemCode = ? ORDER BY RowOrder"),
                 {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        g->SetData(rs.GetFieldValue(1).trimmed(), CICPageItemWarehouse::COL_WH, r);
        g->SetData(rs.GetFieldValue(2).trimmed(), CICPageItemWarehouse::COL_SHELF, r);
        g->SetShadowData(rs.GetFieldValue(3), 0, r);
        g->AppendRow();
    }
}

bool CICFrmItemMaster::SaveWarehouses(const QString& keyCode)
{
    CBInputListWnd* g = m_warehouses->Grid();
    return m_warehouses->SaveReplaceAll(
        QStringLiteral("ZQItemWarehouse"), Code(), keyCode,
        [g](int r) { return g->GetComboData(CICPageItemWarehouse::COL_WH, r).trimmed().isEmpty(); },
        [this, g](int r) {
            m_warehouses->AddFieldForSave(QStringLiteral("WHCode"), g->GetComboData(CICPageItemWarehouse::COL_WH, r).trimmed());
            m_warehouses->AddFieldForSave(QStringLiteral("ShelfCode"),
                                          g->GetComboData(CICPageItemWarehouse::COL_SHELF, r).trimmed());
        });
}

// --- barcodes ------------------------------------------------------------------------------------

void CICFrmItemMaster::LoadBarcodes(const QString& itemCode)
{
    CBInputListWnd* g = m_barcodes->Grid();
    g->DeleteContents();
    ZQSetItemUnitList(g, B::COL_UNIT, UnitType(), itemCode, StockUnit());
    CQDataSource& ds = DataSource();
    LoadProgress progress(rowCount(ds, QStringLiteral("ZQBarCodeMaster"), itemCode));
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQBarCodeMaster WHERE ItemCode = ? ORDER BY RowOrder"), {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        g->SetData(textOf(rs, "BarCode"), B::COL_BARCODE, r);
        g->SetData(textOf(rs, "BarcodeName"), B::COL_NAME, r);
        g->SetData(textOf(rs, "UnitCode"), B::COL_UNIT, r);
        g->SetData(QString::number(intOf(rs, "ActiveStatus")), B::COL_ACTIVE, r);
        g->SetData(textOf(rs, "Remark"), B::COL_REMARK, r);
        g->SetShadowData(textOf(rs, "RowOrder"), 0, r);
        g->AppendRow();
        progress.step();
    }
}

bool CICFrmItemMaster::SaveBarcodes(const QString& keyCode)
{
    CBInputListWnd* g = m_barcodes->Grid();
    CICPageItemBarcode& p = *m_barcodes;
    return p.SaveRowOrderLines(
        QStringLiteral("ZQBarCodeMaster"), Code(), keyCode, IsNewRecord(),
        [g](int r) { return g->GetData(B::COL_BARCODE, r).trimmed().isEmpty(); },
        [&](int r) {
            p.AddFieldForSave(QStringLiteral("BarCode"), g->GetData(B::COL_BARCODE, r).trimmed());
            p.AddFieldForSave(QStringLiteral("BarcodeName"), g->GetData(B::COL_NAME, r));
            p.AddFieldForSave(QStringLiteral("UnitCode"), g->GetComboData(B::COL_UNIT, r).trimmed());
            const QString active = g->GetComboData(B::COL_ACTIVE, r).trimmed();
            p.AddFieldForSave(QStringLiteral("ActiveStatus"), active.isEmpty() ? 1 : active.toInt());
            p.AddFieldForSave(QStringLiteral("Remark"), g->GetData(B::COL_REMARK, r));
        });
}

// --- lots ----------------------------------------------------------------------------------------

void CICFrmItemMaster::LoadLots(const QString& itemCode)
{
    using L = CICPageItemLot;
    CBInputListWnd* g = m_lots->Grid();
    g->DeleteContents();
    const CZQSWinApp& app = ZQApp();
    const bool costs = ZQItemOptions::Get().costFigures;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQLotMaster WHERE ItemCode = ? ORDER BY LotNumber, RowOrder"), {itemCode}))
        return;
    const char* cols[] = {"LotNumber", "WHCode", "ShelfCode", "DocDate", "DocNo", "ProduceDate", "AgeDay", "ExpireDate",
                          "MyDescription"};
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        for (int c = 0; c < 9; ++c)
            g->SetData(textOf(rs, cols[c]), c, r);
        g->SetData(MoneyType(numOf(rs, "BalQty"), app.QtyPoint), L::COL_BALQTY, r);
        g->SetData(costs ? MoneyType(numOf(rs, "BalAmount"), app.AmountPoint) : QString(), L::COL_BALAMOUNT, r);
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

bool CICFrmItemMaster::SaveCustomerPrices()
{
    CQDataSource& ds = DataSource();
    const QString code = Code();
    if (ds.Execute(QStringLiteral("DELETE FROM ZQArPriceList WHERE ItemCode = ?"), {code}) < 0)
        return false;
    int line = 0;
    for (const ZQArPriceRow& p : m_customerPrices) {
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
        AddFieldForSave(QStringLiteral("LineNumber"), line++);
        if (InsertDB(QStringLiteral("ZQArPriceList")) != 1)
            return false;
    }
    return true;
}

// --- side tables of the grid pages ---------------------------------------------------------------

void CICFrmItemMaster::LoadSideTables(const QString& itemCode)
{
    for (CICItemGridPage* p : {m_receivePoints, m_shelfByUnit, m_priceErect, m_match, m_notMatch, m_supplierPrices,
                               static_cast<CICItemGridPage*>(m_billDesc), m_billDesc->CodesForSale(), m_substitutes,
                               m_supplierItems})
        p->LoadRows(itemCode);
}

bool CICFrmItemMaster::SaveSideTables(const QString& keyCode)
{
    const QString code = Code();
    const bool isNew = IsNewRecord();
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
    g->DeleteContents();
    if (itemCode.isEmpty())
        return;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    double r1 = 1, r2 = 1;
    if (UnitType() == UNIT_MULTI)
        GetPackingOrTaxRate(ds, itemCode, StockUnit(), 1, QString(), r1, r2);
    CQRowset rs(ds);
    // The priority of a place is kept on the item's stock row of that place.
    if (!rs.Open(QStringLiteral("SELECT l.WHCode, w.Name, l.ShelfCode, s.Name, l.UnitCode, u.Name, l.Qty, l.DocDate, "
                                "(SELECT MAX(k.ItemPriority) FROM ZQStkWarehouse k WHERE k.ItemCode = l.ItemCode AND "
                                "k.WHCode = l.WHCode AND k.ShelfCode = l.ShelfCode AND COALESCE(k.UnitCode, '') = "
                                "COALESCE(l.UnitCode, '')) "
                                "FROM ZQSTKLocation l LEFT JOIN ZQWarehouse w ON w.Code = l.WHCode "
                                "LEFT JOIN ZQShelf s ON s.Code = l.ShelfCode LEFT JOIN ZQItemUnit u ON u.Code = l.UnitCode "
                                "WHERE l.ItemCode = ? ORDER BY l.WHCode, l.ShelfCode, l.RowOrder"),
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
        const double qty = r1 == 0 ? rs.GetFieldValueDouble(7) : rs.GetFieldValueDouble(7) * r2 / r1;
        g->SetData(FormatMoneyText(ZQRound(qty, app.QtyPoint), app.QtyPoint), L::COL_QTY, r);
        g->SetData(QString::number(rs.GetFieldValueInt(9)), L::COL_PRIORITY, r);
        g->SetData(rs.GetFieldValue(8).trimmed(), L::COL_DATE, r);
        g->SetShadowData(wh, 1, r);
        g->SetShadowData(shelf, 2, r);
        g->SetShadowData(unit, 3, r);
        g->AppendRow();
    }
}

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
        if (wh.isEmpty())
            continue;
        const int priority = int(MoneyValue(g->GetData(L::COL_PRIORITY, r), 6));
        const QVariantList key{code, wh, shelf, unit};
        const long n = ds.Execute(QStringLiteral("UPDATE ZQStkWarehouse SET ItemPriority = ? WHERE ItemCode = ? AND WHCode = ? "
                                                 "AND ShelfCode = ? AND COALESCE(UnitCode, '') = ?"),
                                  QVariantList{priority} + key);
        if (n < 0)
            return false;
        if (n == 0) {
            ClearFieldDataTemp();
            AddFieldForSave(QStringLiteral("ItemCode"), code);
            AddFieldForSave(QStringLiteral("WHCode"), wh);
            AddFieldForSave(QStringLiteral("ShelfCode"), shelf);
            AddFieldForSave(QStringLiteral("UnitCode"), unit);
            AddFieldForSave(QStringLiteral("ItemPriority"), priority);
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
    m_standardCosts.clear();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT StartDate, StandardCost FROM ZQItemStandardCost WHERE ItemCode = ? AND "
                                "(TransState = 0 OR TransState IS NULL) ORDER BY StartDate"),
                 {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow())
        m_standardCosts << QStringLiteral("%1\t%2").arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed());
}

bool CICFrmItemMaster::SaveStandardCosts(const QString& keyCode)
{
    // Written once, after the item row: the history of an item is its list.
    CQDataSource& ds = DataSource();
    const QString code = Code();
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
        if (qMax(0, ZQField(*m_general, CICPageItemGeneral::IDC_COSTTYPE)->GetComboIndex()) == 2 && !text.isEmpty())
            return insert(ZQStampNow(), ZQFieldNumber(*m_general, CICPageItemGeneral::IDC_STDCOST));
        return true;
    }
    for (const QString& e : std::as_const(m_standardCosts)) {
        const QString date = e.section(QLatin1Char('\t'), 0, 0).trimmed(), cost = e.section(QLatin1Char('\t'), 1).trimmed();
        if (!date.isEmpty() && !cost.isEmpty() && !insert(date, MoneyValue(cost, 6)))
            return false;
    }
    return true;
}
