// The loaders and savers of the grid pages that both item cards show: units
// and packing, sale prices, barcodes, and the warehouses of the item.

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CICItemPages.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQItemOptions.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

namespace {
using U = CICPageItemUnits;
using P = CICPageItemSalePrice;
using B = CICPageItemBarcode;
using W = CICPageItemWarehouse;

// Text that is not a whole number, an empty one included, gives 0.
int intOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed().toInt(); }
double numOf(const CQRowset& rs, const char* col) { return rs.GetFieldValueDouble(QString::fromLatin1(col)); }
QString textOf(const CQRowset& rs, const char* col) { return rs.GetFieldValue(QString::fromLatin1(col)).trimmed(); }

// Shows the rows of a grid loaded with a progress bar; one call per row.
struct LoadProgress {
    // The rows are counted beforehand because the bar needs its total when it is made. With no
    // rows, or when the count fails, there is no bar and step does nothing.
    LoadProgress(CQDataSource& ds, const char* table, const QString& code)
    {
        CQRowset rs(ds);
        const int count = rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ItemCode = ?").arg(QString::fromLatin1(table)),
                                  {code})
                                  && !rs.IsEOF()
                              ? rs.GetFieldValueInt(1)
                              : 0;
        if (count > 0) {
            bar = new CBStatusbarProgress(QStringLiteral("Load Res"), 40, count);
            bar->SetText(QStringLiteral("%d%% Complete"));
        }
    }
    // The bar goes away with the object, also when a loader returns early because its query
    // failed. The pointer is owned, so the object is to stay a single local and not be copied.
    ~LoadProgress() { delete bar; }
    void step()
    {
        if (bar)
            bar->StepIt();
    }
    CBStatusbarProgress* bar = nullptr;
};
} // namespace

// --- units and packing ---------------------------------------------------------------------------

void CICPageItemUnits::LoadUnits(const QString& itemCode)
{
    CBInputListWnd* g = Grid();
    g->DeleteContents();
    const int amount = ZQApp().AmountPoint;
    CQDataSource& ds = DataSource();
    LoadProgress progress(ds, "ZQStkPacking", itemCode);
    CQRowset rs(ds);
    // Lines appear by their Running number, and RowOrder settles the order of lines that share
    // one.
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQStkPacking WHERE ItemCode = ? ORDER BY Running, RowOrder"), {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        // Up to 15 significant digits without trailing zeros, so 12 shows as "12" and 0.5 as
        // "0.5".
        const QString r1 = QString::number(numOf(rs, "Rate1"), 'g', 15), r2 = QString::number(numOf(rs, "Rate2"), 'g', 15);
        g->SetData(textOf(rs, "UnitCode"), COL_UNIT, r);
        g->SetData(QString::number(qint64(numOf(rs, "Running"))), COL_RUNNING, r);
        g->SetData(r1, COL_RATE1, r);
        g->SetData(r2, COL_RATE2, r);
        // The rate is shown with at least five decimals even when amounts use fewer: an
        // AmountPoint of 2 gives 5, one of 6 gives 6.
        g->SetData(MoneyType(numOf(rs, "Rate"), qMax(amount, 5)), COL_RATE, r);
        g->SetData(QString::number(qint64(numOf(rs, "Runner"))), COL_RUNNER, r);
        // SaveUnits compares with exactly "TRUE", so the two texts must stay the same in both
        // places. A stored value other than 1 loads as "FALSE".
        g->SetData(intOf(rs, "UseFlag") == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), COL_USEFLAG, r);
        g->SetData(intOf(rs, "UseForm") == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), COL_USEFORM, r);
        g->SetShadowData(textOf(rs, "RowOrder"), SH_ROWORDER, r);
        // The rates and the unit are put into hidden cells as well, so the loaded values remain at
        // hand after the user edits the visible ones.
        g->SetShadowData(r1, SH_OLDRATE1, r);
        g->SetShadowData(r2, SH_OLDRATE2, r);
        g->SetShadowData(QString::number(numOf(rs, "Rate"), 'g', 15), SH_OLDRATE, r);
        g->SetShadowData(textOf(rs, "UnitCode"), SH_OLDUNIT, r);
        g->AppendRow();
        progress.step();
    }
}

bool CICPageItemUnits::HasUnit(const QString& unit) const
{
    // An empty unit is never found, even though the grid may have lines with an empty unit cell.
    // The comparison is exact, including case and blanks.
    if (unit.isEmpty())
        return false;
    for (int r = 0; r < Grid()->GetRecordCount(); ++r)
        if (Grid()->GetData(COL_UNIT, r) == unit)
            return true;
    return false;
}

// Writes the packing lines through SaveRowOrderLines, then brings the item's own DefFixUnitCode in
// line with them. That second step looks the item up by its new code, so the ZQItem row has to
// carry that code already; otherwise the update matches nothing and still counts as success.
bool CICPageItemUnits::SaveUnits(const QString& code, const QString& keyCode, bool isNew, bool packed)
{
    CBInputListWnd* g = Grid();
    auto number = [g](int col, int r) { return MoneyValue(g->GetData(col, r), 6); };
    if (!SaveRowOrderLines(
            QStringLiteral("ZQStkPacking"), code, keyCode, isNew,
            [g, packed](int r) { return !packed || g->GetData(COL_UNIT, r).trimmed().isEmpty(); },
            [&](int r) {
                const double r1 = number(COL_RATE1, r), r2 = number(COL_RATE2, r);
                AddFieldForSave(QStringLiteral("UnitCode"), g->GetData(COL_UNIT, r).trimmed());
                AddFieldForSave(QStringLiteral("Running"), number(COL_RUNNING, r), 0);
                AddFieldForSave(QStringLiteral("Rate1"), r1, 6);
                AddFieldForSave(QStringLiteral("Rate2"), r2, 6);
                // The rate is worked out from the two figures and not read from its own cell, so a
                // stale display cannot be stored. 12 and 1 give 12, 1 and 3 give 0.333333, and a
                // Rate2 of 0 gives 0 in place of a division by zero.
                AddFieldForSave(QStringLiteral("Rate"), r2 == 0 ? 0.0 : ZQRound(r1 / r2, 6), 6);
                AddFieldForSave(QStringLiteral("Runner"), number(COL_RUNNER, r), 0);
                AddFieldForSave(QStringLiteral("UseFlag"), g->GetData(COL_USEFLAG, r) == QLatin1String("TRUE") ? 1 : 0);
                AddFieldForSave(QStringLiteral("UseForm"), g->GetData(COL_USEFORM, r) == QLatin1String("TRUE") ? 1 : 0);
            }))
        return false;
    if (!packed)
        return true;
    for (int r = 0; r < g->GetRecordCount(); ++r) {
        const QString unit = g->GetData(COL_UNIT, r).trimmed();
        // A line whose two rates are equal, such as 1 and 1, names the fixed unit. If several
        // lines qualify, each update overwrites the one before and the last grid line wins; if
        // none does, the item keeps the unit it had.
        if (!unit.isEmpty() && number(COL_RATE1, r) == number(COL_RATE2, r))
            if (DataSource().Execute(QStringLiteral("UPDATE ZQItem SET DefFixUnitCode = ? WHERE Code = ?"), {unit, code}) < 0)
                return false;
    }
    return true;
}

// --- sale prices ---------------------------------------------------------------------------------

void CICPageItemSalePrice::LoadPrices(const QString& itemCode, int unitType, const QString& stockUnit)
{
    CBInputListWnd* g = Grid();
    g->DeleteContents();
    const CZQSWinApp& app = ZQApp();
    // The option decides what the cells hold: bare codes for the list columns when prices can be
    // edited, readable text when they cannot. SavePrices tests the same option and writes nothing
    // when it is off, so the readable text does not reach the table.
    const bool editable = ZQItemOptions::Get().priceList;
    if (editable)
        ZQSetItemUnitList(g, COL_UNIT, unitType, itemCode, stockUnit);
    CQDataSource& ds = DataSource();
    LoadProgress progress(ds, "ZQPriceList", itemCode);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQPriceList WHERE ItemCode = ? ORDER BY RowOrder"), {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        const QString unit = textOf(rs, "UnitCode");
        if (editable) {
            g->SetData(unit, COL_UNIT, r);
            g->SetData(QString::number(intOf(rs, "TaxType")), COL_TAXTYPE, r);
        } else {
            const QString name = GetUnitName(ds, unit);
            // Unit "BX" named "Box" shows as "BX/Box", and as "BX" alone when no name is found.
            g->SetData(name.isEmpty() ? unit : QStringLiteral("%1/%2").arg(unit, name), COL_UNIT, r);
            // The text keys count from 1 while the stored value counts from 0: TaxType 0 shows
            // CB_TAXTYPE_1 and any other value shows CB_TAXTYPE_2.
            g->SetData(ZQRes(intOf(rs, "TaxType") == 0 ? QStringLiteral("CB_TAXTYPE_1") : QStringLiteral("CB_TAXTYPE_2")),
                       COL_TAXTYPE, r);
        }
        g->SetData(MoneyType(numOf(rs, "FromQty"), app.QtyPoint), COL_FROMQTY, r);
        g->SetData(MoneyType(numOf(rs, "ToQty"), app.QtyPoint), COL_TOQTY, r);
        g->SetData(textOf(rs, "StartDate"), COL_START, r);
        g->SetData(textOf(rs, "StopDate"), COL_STOP, r);
        g->SetData(QString::number(intOf(rs, "SaleType")), COL_SALETYPE, r);
        g->SetData(QString::number(intOf(rs, "TransportType")), COL_TRANSPORT, r);
        // SalePrice1 to SalePrice8 go to eight neighbouring cells, so the column numbers from
        // COL_PRICE1 on have to stay consecutive. SavePrices reads them back by the same rule.
        for (int i = 0; i < 8; ++i)
            g->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("SalePrice%1").arg(i + 1)), app.PricePoint),
                       COL_PRICE1 + i, r);
        g->SetShadowData(textOf(rs, "RowOrder"), 0, r);
        g->AppendRow();
        progress.step();
    }
}

bool CICPageItemSalePrice::SavePrices(const QString& code, const QString& keyCode, bool isNew)
{
    // With the option off the stored lines stay untouched and the save counts as done.
    if (!ZQItemOptions::Get().priceList)
        return true;
    CBInputListWnd* g = Grid();
    // Counts only the lines that are written, because SaveRowOrderLines asks for fields only when
    // a line has a key. With grid row 1 empty, rows 0 and 2 get LineNumber 0 and 1, without the
    // gap that SaveRows would leave.
    int line = 0;
    if (!SaveRowOrderLines(
            QStringLiteral("ZQPriceList"), code, keyCode, isNew,
            [g](int r) { return g->GetData(COL_UNIT, r).trimmed().isEmpty(); },
            [&](int r) {
                // Columns with a list are read with GetComboData and typed ones with GetData; a
                // column that changes its kind needs the other call here.
                AddFieldForSave(QStringLiteral("UnitCode"), g->GetComboData(COL_UNIT, r).trimmed());
                AddFieldForSave(QStringLiteral("FromQty"), MoneyValue(g->GetData(COL_FROMQTY, r), 6), 6);
                AddFieldForSave(QStringLiteral("ToQty"), MoneyValue(g->GetData(COL_TOQTY, r), 6), 6);
                AddFieldForSave(QStringLiteral("StartDate"), g->GetData(COL_START, r), ZQFIELD_DATE);
                AddFieldForSave(QStringLiteral("StopDate"), g->GetData(COL_STOP, r), ZQFIELD_DATE);
                AddFieldForSave(QStringLiteral("SaleType"), g->GetComboData(COL_SALETYPE, r).toInt());
                AddFieldForSave(QStringLiteral("TransportType"), g->GetComboData(COL_TRANSPORT, r).toInt());
                for (int i = 0; i < 8; ++i)
                    AddFieldForSave(QStringLiteral("SalePrice%1").arg(i + 1), MoneyValue(g->GetData(COL_PRICE1 + i, r), 6), 6);
                AddFieldForSave(QStringLiteral("TaxType"), g->GetComboData(COL_TAXTYPE, r).toInt());
                AddFieldForSave(QStringLiteral("LineNumber"), line++);
            }))
        return false;
    // The item's own prices follow its price line of the default sale unit;
    // without such a line they are kept as they were.
    QString set;
    // Builds eight assignments for one UPDATE, with a comma before each but the first. For i = 2
    // the piece starts ", SalePrice2 = (SELECT p.SalePrice2". If the default sale unit has several
    // price lines, the one with the lowest RowOrder supplies the prices.
    for (int i = 1; i <= 8; ++i)
        set += QStringLiteral("%1SalePrice%2 = (SELECT p.SalePrice%2 FROM ZQPriceList p WHERE p.ItemCode = ZQItem.Code "
                              "AND p.UnitCode = ZQItem.DefSaleUnitCode ORDER BY p.RowOrder LIMIT 1)")
                   .arg(i == 1 ? QString() : QStringLiteral(", "))
                   .arg(i);
    // This reads the price lines just written, so it has to come after them, and the item row must
    // already hold its new code and default sale unit. Without the EXISTS test an item lacking
    // such a line would have its prices overwritten with NULL.
    return DataSource().Execute(QStringLiteral("UPDATE ZQItem SET %1 WHERE Code = ? AND EXISTS (SELECT 1 FROM ZQPriceList p "
                                               "WHERE p.ItemCode = ZQItem.Code AND p.UnitCode = ZQItem.DefSaleUnitCode)")
                                    .arg(set),
                                {code})
           >= 0;
}

// --- warehouses ----------------------------------------------------------------------------------

void CICPageItemWarehouse::LoadWarehouses(const QString& itemCode)
{
    CBInputListWnd* g = Grid();
    g->DeleteContents();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT WHCode, ShelfCode, RowOrder FROM ZQItemWarehouse WHERE ItemCode = ? ORDER BY RowOrder"),
                 {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        g->SetData(rs.GetFieldValue(1).trimmed(), COL_WH, r);
        g->SetData(rs.GetFieldValue(2).trimmed(), COL_SHELF, r);
        g->SetShadowData(rs.GetFieldValue(3), 0, r);
        g->AppendRow();
    }
}

// Goes through the lines from the top and returns the message for the first problem, with the
// offending cell selected. Blank cells are tested before the database is asked, and the warehouse
// before the shelf, since the shelf is judged against it. An empty result means no problem was
// found, which is also the answer for a grid without lines; NoLineMessage has the text for that
// case.
QString CICPageItemWarehouse::IncompleteLineMessage()
{
    CBInputListWnd* g = Grid();
    CQDataSource& ds = DataSource();
    const auto onFile = [&ds](const QString& sql, const QVariantList& params) {
        CQRowset rs(ds);
        // A query that fails counts as "not on file", so the line is refused and not let through.
        return rs.Open(sql, params) && !rs.IsEOF();
    };
    for (int r = 0; r < g->GetRecordCount(); ++r) {
        const QString wh = g->GetComboData(COL_WH, r), shelf = g->GetComboData(COL_SHELF, r);
        // The page and the line, what is wrong with the cell, and what to do
        // in that column; the cell chosen.
        const auto refuse = [&](int col, const QString& wrong) {
            g->Select(col, r);
            const QString column = g->GetColumnCaption(col);
            return QStringLiteral("Tab %1 %2 %3 %4: %5")
                .arg(ZQRes(QStringLiteral("WHANDSHELF")), ZQRes(QStringLiteral("LIST_AT")))
                .arg(r + 1)
                .arg(wrong, ZQRes(col == COL_WH ? QStringLiteral("ITEM_WH_FIX_WH") : QStringLiteral("ITEM_WH_FIX_SHELF")).arg(column));
        };
        if (wh.isEmpty())
            return refuse(COL_WH, ZQRes(QStringLiteral("NOT_SET_WHCODE")));
        if (shelf.isEmpty())
            return refuse(COL_SHELF, ZQRes(QStringLiteral("NOT_SET_SHELFCODE")));
        if (!onFile(QStringLiteral("SELECT 1 FROM ZQWarehouse WHERE Code = ?"), {wh}))
            return refuse(COL_WH, ZQRes(QStringLiteral("ITEM_WH_NOT_ON_FILE")).arg(wh));
        // A shelf kept for no warehouse in particular serves any.
        if (!onFile(QStringLiteral("SELECT 1 FROM ZQShelf WHERE Code = ? AND (WHCode = ? OR COALESCE(WHCode, '') = '')"), {shelf, wh}))
            return refuse(COL_SHELF, ZQRes(QStringLiteral("ITEM_SHELF_NOT_OF_WH")).arg(shelf, wh));
    }
    return QString();
}

QString CICPageItemWarehouse::NoLineMessage()
{
    // Only builds the text; whether the grid really has no line is for the caller to find out.
    return QStringLiteral("%1 %2: %3")
        .arg(ZQRes(QStringLiteral("CANNOT_SAVE")), ZQRes(QStringLiteral("NOT_SET_WHCODE_SHELF")),
             ZQRes(QStringLiteral("ITEM_WH_ADD_LINE")).arg(ZQRes(QStringLiteral("WHANDSHELF"))));
}

// The rows under keyCode are deleted and the grid's lines inserted afresh, so the RowOrder values
// kept by LoadWarehouses play no part. For a copied item keyCode has to be empty, or the source
// item loses its rows. Only a missing warehouse makes a line be skipped; a missing shelf would be
// written blank, so IncompleteLineMessage should be asked first.
bool CICPageItemWarehouse::SaveWarehouses(const QString& code, const QString& keyCode)
{
    CBInputListWnd* g = Grid();
    return SaveReplaceAll(
        QStringLiteral("ZQItemWarehouse"), code, keyCode,
        [g](int r) { return g->GetComboData(COL_WH, r).trimmed().isEmpty(); },
        [this, g](int r) {
            AddFieldForSave(QStringLiteral("WHCode"), g->GetComboData(COL_WH, r).trimmed());
            AddFieldForSave(QStringLiteral("ShelfCode"), g->GetComboData(COL_SHELF, r).trimmed());
        });
}

// --- barcodes ------------------------------------------------------------------------------------

void CICPageItemBarcode::LoadBarcodes(const QString& itemCode, int unitType, const QString& stockUnit)
{
    CBInputListWnd* g = Grid();
    g->DeleteContents();
    // The choices of the unit column depend on the item, so they are set again on each load,
    // before the rows put their unit codes into it.
    ZQSetItemUnitList(g, COL_UNIT, unitType, itemCode, stockUnit);
    CQDataSource& ds = DataSource();
    LoadProgress progress(ds, "ZQBarCodeMaster", itemCode);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQBarCodeMaster WHERE ItemCode = ? ORDER BY RowOrder"), {itemCode}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = g->GetRecordCount();
        g->SetData(textOf(rs, "BarCode"), COL_BARCODE, r);
        g->SetData(textOf(rs, "BarcodeName"), COL_NAME, r);
        g->SetData(textOf(rs, "UnitCode"), COL_UNIT, r);
        // The cell gets the number as text, the form in which SaveBarcodes reads it back.
        g->SetData(QString::number(intOf(rs, "ActiveStatus")), COL_ACTIVE, r);
        g->SetData(textOf(rs, "Remark"), COL_REMARK, r);
        g->SetShadowData(textOf(rs, "RowOrder"), 0, r);
        g->AppendRow();
        progress.step();
    }
}

bool CICPageItemBarcode::SaveBarcodes(const QString& code, const QString& keyCode, bool isNew)
{
    CBInputListWnd* g = Grid();
    return SaveRowOrderLines(
        QStringLiteral("ZQBarCodeMaster"), code, keyCode, isNew,
        [g](int r) { return g->GetData(COL_BARCODE, r).trimmed().isEmpty(); },
        [&](int r) {
            AddFieldForSave(QStringLiteral("BarCode"), g->GetData(COL_BARCODE, r).trimmed());
            AddFieldForSave(QStringLiteral("BarcodeName"), g->GetData(COL_NAME, r));
            AddFieldForSave(QStringLiteral("UnitCode"), g->GetComboData(COL_UNIT, r).trimmed());
            const QString active = g->GetComboData(COL_ACTIVE, r).trimmed();
            // A line whose status was never chosen is stored as 1, while an explicit "0" stays 0.
            AddFieldForSave(QStringLiteral("ActiveStatus"), active.isEmpty() ? 1 : active.toInt());
            AddFieldForSave(QStringLiteral("Remark"), g->GetData(COL_REMARK, r));
        });
}

// Returns the first grid row whose barcode is already taken, or -1. Within the grid a row is
// compared only with the rows above it, so for A, B, A the answer is 2, the later of the pair.
// ownCode has to be the code the stored rows still carry: during a rename the new code would make
// the item's own barcodes look like another item's.
int CICPageItemBarcode::RepeatedRow(const QString& ownCode) const
{
    CBInputListWnd* g = Grid();
    for (int r = 0; r < g->GetRecordCount(); ++r) {
        const QString b = g->GetData(COL_BARCODE, r).trimmed();
        if (b.isEmpty())
            continue;
        for (int o = 0; o < r; ++o)
            if (g->GetData(COL_BARCODE, o).trimmed() == b)
                return r;
        CQRowset rs(const_cast<CICPageItemBarcode*>(this)->DataSource());
        // Reached only when the grid itself has no earlier twin. A query that fails counts as no
        // match, and the search goes on with the next row.
        if (rs.Open(QStringLiteral("SELECT 1 FROM ZQBarCodeMaster WHERE BarCode = ? AND ItemCode <> ? LIMIT 1"), {b, ownCode})
            && !rs.IsEOF())
            return r;
    }
    return -1;
}
