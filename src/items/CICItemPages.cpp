/*
 * Builds the grids on which an item's units, prices, barcodes, warehouses, lots, suppliers,
 * related items and balances are shown and edited. Pages with more behaviour are classes whose
 * constructors insert their own columns; the plainer ones come from factory functions that pass a
 * table description and a column array to CICItemGridPage. Where a page reacts to input, one
 * notify handler receives the grid's events and writes names, units or computed figures back into
 * the same row. Handlers address cells by number, so column order and handler code must change
 * together. Bill descriptions also write their own rows, in SaveRows.
 */
#include "CICItemPages.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemOptions.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"
#include "CExQList.h"
#include "CICDlgBalanceByWarehouse.h"
#include "CICItemHelper.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemUnits.h"

#include <QLabel>
#include <QPushButton>

#include <QGridLayout>

namespace {

// The first entry describes the drop-down itself, and the captions follow in the order of keys.
// Callers preset such columns with "0" or "1", so reordering the keys changes what a digit already
// held by a line means.
void choiceColumn(CBInputListWnd* g, int col, std::initializer_list<const char*> keys)
{
    g->AddComboData(col, QStringLiteral("Description,X,70"));
    for (const char* k : keys)
        g->AddComboData(col, ZQRes(k));
}

// Feeds a list column in a fixed order: headings, then the statement that supplies the rows, then
// the field whose value goes into the cell. All three are plain strings given to the same call, so
// a swap would compile without complaint.
void codeListColumn(CBInputListWnd* g, int col, const char* nameKey, const QString& statement)
{
    // The two captions go through one arg call, which replaces both markers in a single pass; a
    // caption that itself held %2 would not be expanded again. Each part is caption, field, width,
    // with ^ between the columns.
    g->AddComboData(col, QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes("CODE"), ZQRes(nameKey)));
    g->AddComboData(col, statement);
    g->AddComboData(col, QStringLiteral("Code"));
}
} // namespace

// Rebuilds the unit list of one column to suit the item: unit type 0 offers the stock unit alone,
// type 1 the units found in the item's packings, and other values the whole unit table. The item
// code matters for type 1 only, the stock unit for type 0 only.
void ZQSetItemUnitList(CBInputListWnd* grid, int col, int unitType, const QString& itemCode, const QString& stockUnit)
{
    // DISTINCT is needed because the join gives one row per packing: an item with two packings in
    // the same unit would otherwise show that unit twice.
    QString sql;
    if (unitType == 0)
        sql = QStringLiteral("SELECT Code, Name FROM ZQItemUnit WHERE Code = %1").arg(ZQQuote(stockUnit));
    else if (unitType == 1)
        sql = QStringLiteral("SELECT DISTINCT u.Code, u.Name FROM ZQItemUnit u JOIN ZQStkPacking p ON p.UnitCode = u.Code "
                             "WHERE p.ItemCode = %1")
                  .arg(ZQQuote(itemCode));
    else
        sql = QStringLiteral("SELECT Code, Name FROM ZQItemUnit");
    // The old entries go first, because the list is built up by successive AddComboData calls and
    // would otherwise gain a second set. Setting the style as well lets this work on a column that
    // was created as locked text.
    grid->DeleteComboData(col);
    grid->SetColStyle(col, GRID_LIST);
    codeListColumn(grid, col, "UNITCODE", sql);
}

// --- units ---------------------------------------------------------------------------------------

CICPageItemUnits::CICPageItemUnits(QWidget* parent) : CICItemGridPage(IDD, parent, IDC_GRID)
{
    CBInputListWnd* g = Grid();
    const int amount = ZQApp().AmountPoint;
    g->InsertColumn(COL_UNIT, ZQRes("UNITCODENAME"), 170, GRID_LIST);
    codeListColumn(g, COL_UNIT, "UNITCODE", QStringLiteral("SELECT Code, Name FROM ZQItemUnit"));
    g->InsertColumn(COL_RUNNING, ZQRes("RUNNING"), 50, GRID_NUMBER, QString(), 0);
    g->InsertColumn(COL_RATE1, ZQRes("RATIO1"), 70, GRID_NUMBER, QString(), amount);
    g->InsertColumn(COL_RATE2, ZQRes("RATIO2"), 70, GRID_NUMBER, QString(), amount);
    // Locked because OnGridEndEdit computes it from the two ratios. It keeps five decimals
    // whatever AmountPoint is, since a small ratio would lose too much at money precision.
    g->InsertColumn(COL_RATE, ZQRes("RATIO"), 70, GRID_NUMBER_LOCKED, QString(), 5);
    g->InsertColumn(COL_RUNNER, ZQRes("NO"), 50, GRID_NUMBER, QString(), 0);
    g->InsertColumn(COL_USEFLAG, ZQRes("USEFLAG"), 60, GRID_CHECK);
    g->InsertColumn(COL_USEFORM, ZQRes("USE_FORM"), 60, GRID_CHECK);
    // These columns carry earlier values under fixed names. The edit handler never writes them, so
    // they still hold what was put there after the clerk changes the unit or a ratio.
    g->InsertShadowColumn(SH_OLDRATE1, QStringLiteral("OldRate1"));
    g->InsertShadowColumn(SH_OLDRATE2, QStringLiteral("OldRate2"));
    g->InsertShadowColumn(SH_OLDRATE, QStringLiteral("OldRate"));
    g->InsertShadowColumn(SH_OLDUNIT, QStringLiteral("OldUnitCode"));
    // COL_RATE is left out on purpose of the columns tested: OnGridEndEdit writes that cell, and
    // reacting to it would start the calculation again.
    g->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_COMMITTED && (col == COL_UNIT || col == COL_RATE1 || col == COL_RATE2))
            OnGridEndEdit(col, row);
    });
}

void CICPageItemUnits::OnGridEndEdit(int col, int row)
{
    CBInputListWnd* g = Grid();
    if (g->GetData(COL_UNIT, row).trimmed().isEmpty()) {
        // Without a unit the ratios mean nothing, so the line is emptied. The loop runs over
        // column numbers, so anything numbered between the unit and the second ratio is cleared
        // too; a column added there shares that fate.
        for (int c = COL_UNIT; c <= COL_RATE2; ++c)
            g->SetData(QString(), c, row);
        return;
    }
    const int amount = ZQApp().AmountPoint;
    // Both ratios are read at the precision their columns were created with, so the result agrees
    // with the figures on screen.
    const double r1 = MoneyValue(g->GetData(COL_RATE1, row), amount);
    const double r2 = MoneyValue(g->GetData(COL_RATE2, row), amount);
    // With ratios 1 and 12 the cell gets 0.08333. A second ratio of zero gives 0 instead of a
    // division by zero.
    g->SetData(MoneyType(r2 == 0 ? 0.0 : ZQRound(r1 / r2, 5), 5), COL_RATE, row);
}

// --- sale prices ----------------------------------------------------------------------------------

CICPageItemSalePrice::CICPageItemSalePrice(QWidget* parent) : CICItemGridPage(IDD, parent)
{
    CBInputListWnd* g = Grid();
    const CZQSWinApp& app = ZQApp();
    const ZQItemOptions& o = ZQItemOptions::Get();
    g->SetLineColor(0xFFECEC);
    // Without the price list option no lines can be appended, and the unit and tax type become
    // locked text. The lists are therefore fed only under the same option; the tests of priceList
    // belong together.
    if (!o.priceList)
        g->ModifyStyle(0, GRID_NO_APPEND);
    g->InsertColumn(COL_UNIT, ZQRes("UNITCODE"), 60, o.priceList ? GRID_LIST : GRID_TEXT_LOCKED);
    if (o.priceList)
        codeListColumn(g, COL_UNIT, "UNITCODE", QStringLiteral("SELECT Code, Name FROM ZQItemUnit"));
    g->InsertColumn(COL_FROMQTY, ZQRes("FROM_QTY"), 70, GRID_NUMBER, QStringLiteral("1"), app.QtyPoint);
    g->InsertColumn(COL_TOQTY, ZQRes("TO_QTY"), 70, GRID_NUMBER, QStringLiteral("99999"), app.QtyPoint);
    const bool ce = app.IsChristianYear;
    // The preset must be in the calendar the program works in: the year 2003 of the Christian era
    // is 2546 in the Buddhist era, 543 more.
    g->InsertColumn(COL_START, ZQRes("FROM_DATE1"), 70, GRID_DATE, ce ? QStringLiteral("01/01/2003") : QStringLiteral("01/01/2546"));
    g->InsertColumn(COL_STOP, ZQRes("STOPDATE"), 70, GRID_DATE, ce ? QStringLiteral("31/12/3000") : QStringLiteral("31/12/3540"));
    // The option has more values than the column has choices: 0 and 2 both become "0", the first
    // caption, and the rest become "1". OnUnitEntered repeats this mapping for blank cells, so the
    // two must be changed together.
    g->InsertColumn(COL_SALETYPE, ZQRes("SALETYPE"), 70, GRID_CHOICE,
                    o.defaultSaleType != 0 && o.defaultSaleType != 2 ? QStringLiteral("1") : QStringLiteral("0"));
    choiceColumn(g, COL_SALETYPE, {"CASH_SALE", "SELL"});
    g->InsertColumn(COL_TRANSPORT, ZQRes("CONDIT_TRANS"), 70, GRID_CHOICE);
    choiceColumn(g, COL_TRANSPORT, {"OWN_RECEIVE", "SEND_TO"});
    // The eight price columns must be numbered without a gap from COL_PRICE1, and their captions
    // count from 1: i = 7 gives column COL_PRICE1 + 7 with the text SALEPRICE8.
    for (int i = 0; i < 8; ++i)
        g->InsertColumn(COL_PRICE1 + i, ZQRes(QStringLiteral("SALEPRICE%1").arg(i + 1)), 70, GRID_NUMBER, QString(),
                        app.PricePoint);
    g->InsertColumn(COL_TAXTYPE, ZQRes("TAX_TYPE"), 70, o.priceList ? GRID_CHOICE : GRID_TEXT_LOCKED,
                    o.defaultTaxType ? QStringLiteral("1") : QStringLiteral("0"));
    if (o.priceList)
        choiceColumn(g, COL_TAXTYPE, {"CB_OUT", "CB_IN"});
    // A commit names its own row, while leaving the cell uses the row selected at that moment.
    // That may be negative when nothing is selected, which is why OnUnitEntered tests for it.
    g->SetNotifyHandler([this](CBInputListWnd* grid, int code, int col, int row) {
        if (col != COL_UNIT)
            return;
        if (code == GN_CELL_COMMITTED)
            OnUnitEntered(row);
        else if (code == GN_CELL_LEFT)
            OnUnitEntered(grid->GetSelectRow());
    });
}

// Completes a line once it has a unit. Only blank cells are filled, so a sale type or tax type
// already chosen survives, and running this twice for one line changes nothing further.
void CICPageItemSalePrice::OnUnitEntered(int row)
{
    CBInputListWnd* g = Grid();
    // The row test stands first so that no cell is read with a negative row.
    if (row < 0 || g->GetComboData(COL_UNIT, row).trimmed().isEmpty())
        return;
    const ZQItemOptions& o = ZQItemOptions::Get();
    if (g->GetData(COL_SALETYPE, row).trimmed().isEmpty())
        g->SetData(o.defaultSaleType != 0 && o.defaultSaleType != 2 ? QStringLiteral("1") : QStringLiteral("0"), COL_SALETYPE,
                   row);
    if (g->GetData(COL_TAXTYPE, row).trimmed().isEmpty())
        g->SetData(QString::number(o.defaultTaxType), COL_TAXTYPE, row);
}

// --- barcodes -------------------------------------------------------------------------------------

CICPageItemBarcode::CICPageItemBarcode(QWidget* parent) : CICItemGridPage(IDD, parent)
{
    CBInputListWnd* g = Grid();
    g->SetLineColor(0xFFECEC);
    g->InsertColumn(COL_BARCODE, ZQRes("BARCODE"), 90, GRID_TEXT);
    g->InsertColumn(COL_NAME, ZQRes("BARCODE_NAME"), 200, GRID_TEXT);
    g->InsertColumn(COL_UNIT, ZQRes("UNITCODE"), 60, GRID_LIST);
    codeListColumn(g, COL_UNIT, "UNITCODE", QStringLiteral("SELECT Code, Name FROM ZQItemUnit"));
    g->InsertColumn(COL_ACTIVE, ZQRes("ACTIVE"), 60, GRID_CHOICE, QStringLiteral("1"));
    // This entry is the heading of the drop-down, not a choice. The choices after it count from 0,
    // inactive then active, which makes the column's preset "1" mean active.
    g->AddComboData(COL_ACTIVE, QStringLiteral("%1,X,100").arg(ZQRes("ACTIVE")));
    g->AddComboData(COL_ACTIVE, ZQRes("INACTIVE"));
    g->AddComboData(COL_ACTIVE, ZQRes("ACTIVE"));
    g->InsertColumn(COL_REMARK, ZQRes("REMARK"), 100, GRID_TEXT);
    // When a row is left, the line checked is the one above the reported row, so a report for row
    // 0 has nothing to check and is passed over.
    g->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_CHANGED && col == COL_BARCODE)
            OnBarcodeEntered(row);
        else if (code == GN_ROW_LEFT && row > 0)
            OnBarcodeEntered(row - 1);
    });
}

// Looks first among the stored barcodes and then among the lines on the page, which may not be
// saved yet. A blank barcode never counts as repeated.
bool CICPageItemBarcode::IsBarcodeRepeated(const QString& barcode) const
{
    const QString b = barcode.trimmed();
    if (b.isEmpty())
        return false;
    // The cast is needed because DataSource is called from a const method; the page itself is not
    // changed. The barcode is bound as a parameter, so quotes in it cannot alter the statement. If
    // the query cannot be opened, the lines on the page alone decide.
    CQRowset rs(const_cast<CICPageItemBarcode*>(this)->DataSource());
    if (rs.Open(QStringLiteral("SELECT 1 FROM ZQBarCodeMaster WHERE BarCode = ? LIMIT 1"), {b}) && !rs.IsEOF())
        return true;
    int lines = 0;
    for (int r = 0; r < Grid()->GetRecordCount(); ++r)
        if (Grid()->GetData(COL_BARCODE, r).trimmed() == b)
            ++lines;
    // The line being checked is counted as well, so one match is the line itself. A code typed on
    // two lines gives 2 and is repeated.
    return lines > 1;
}

// Refuses a barcode that is already in use and empties its line. A stored line whose code is
// unchanged must leave before IsBarcodeRepeated runs, because the table look-up would find the
// line's own record and report it as a duplicate.
void CICPageItemBarcode::OnBarcodeEntered(int row)
{
    CBInputListWnd* g = Grid();
    const QString b = g->GetData(COL_BARCODE, row).trimmed();
    // A stored line keeps its own barcode.
    if (!g->GetShadowData(QStringLiteral("RowOrder"), row).trimmed().isEmpty()
        && g->GetShadowData(QStringLiteral("LoadedBarcode"), row) == b)
        return;
    // Two cases end here without a message: a new barcode is left as typed, and a blank one takes
    // the name, unit and state of its line with it. The remark lies outside the cleared range and
    // stays.
    if (b.isEmpty() || !IsBarcodeRepeated(b)) {
        if (b.isEmpty())
            for (int c = COL_BARCODE; c <= COL_ACTIVE; ++c)
                g->SetData(QString(), c, row);
        return;
    }
    ZQUi().MessageBox(this, ZQRes("BARCODE_REPEAT"), ZQUiCaption(), MB_OK | MB_ICONWARNING);
    // The clerk is told before the cells are emptied, while the refused code can still be seen.
    // Clearing the barcode keeps the duplicate from remaining on the page.
    for (int c = COL_BARCODE; c <= COL_ACTIVE; ++c)
        g->SetData(QString(), c, row);
}

// --- warehouses -----------------------------------------------------------------------------------

CICPageItemWarehouse::CICPageItemWarehouse(QWidget* parent) : CICItemGridPage(IDD, parent)
{
    CBInputListWnd* g = Grid();
    g->InsertColumn(COL_WH, ZQRes("WAREHOUSE_ITEM"), 280, GRID_LIST);
    g->AddComboData(COL_WH, QStringLiteral("%1,Code,80^%2,Name,180").arg(ZQRes("CODE"), ZQRes("WHNAME")));
    g->AddComboData(COL_WH, QStringLiteral("SELECT Code, Name FROM ZQWarehouse"));
    g->AddComboData(COL_WH, QStringLiteral("Code"));
    g->InsertColumn(COL_SHELF, ZQRes("SHELF"), 280, GRID_LIST);
    g->AddComboData(COL_SHELF, QStringLiteral("%1,Code,80^%2,Name,180").arg(ZQRes("CODE"), ZQRes("SHELF_NAME")));
    g->AddComboData(COL_SHELF, QStringLiteral("SELECT Code, Name FROM ZQShelf WHERE Code IS NOT NULL"));
    g->AddComboData(COL_SHELF, QStringLiteral("Code"));
    // The shelves offered are those of the line's warehouse.
    g->SetNotifyHandler([g](CBInputListWnd*, int code, int col, int row) {
        // The filter is set as the list opens, not when the warehouse changes, so it follows the
        // line being edited even after moving between lines.
        if (code != GN_LIST_OPENING || col != COL_SHELF)
            return;
        const QString wh = g->GetComboData(COL_WH, row).trimmed();
        // With no warehouse on the line no filter is set here. The condition names the table, so
        // it must match the one in the shelf statement above.
        if (!wh.isEmpty())
            g->SetComboFilter(QStringLiteral("ZQShelf.WHCode = %1").arg(ZQQuote(wh)));
    });
}

// --- lots -----------------------------------------------------------------------------------------

CICPageItemLot::CICPageItemLot(QWidget* parent) : CICItemGridPage(IDD, parent)
{
    CBInputListWnd* g = Grid();
    // Lots cannot be added by hand here. On an existing line only the production date, age, expiry
    // date and remark are open for editing.
    g->ModifyStyle(0, GRID_NO_APPEND);
    g->SetLineColor(0xFFECEC);
    const CZQSWinApp& app = ZQApp();
    struct C { const char* key; int width; int kind; int dec; };
    // The loop below numbers the columns by position in this array, while the handler uses the
    // COL_ constants. An entry moved or inserted here needs the same change in those constants.
    const C cols[] = {{"LOTNUM", 80, GRID_TEXT_LOCKED, 0},           {"WAREHOUSE", 70, GRID_TEXT_LOCKED, 0},
                      {"SHELF", 70, GRID_TEXT_LOCKED, 0},            {"PODATE", 70, GRID_TEXT_LOCKED, 0},
                      {"DOCNO", 70, GRID_TEXT_LOCKED, 0},            {"PRODUCE_DATE", 70, GRID_DATE, 0},
                      {"AGE_DAY", 50, GRID_NUMBER, 0},               {"EXPDATE", 70, GRID_DATE, 0},
                      {"REMARK", 120, GRID_TEXT, 0},                 {"QTY", 80, GRID_NUMBER_LOCKED, app.QtyPoint},
                      {"COST_ITEM", 70, GRID_NUMBER_LOCKED, app.CostPoint}, {"ITEMAMOUNT", 80, GRID_NUMBER_LOCKED, app.AmountPoint}};
    int i = 0;
    for (const C& c : cols)
        g->InsertColumn(i++, ZQRes(c.key), c.width, c.kind, QString(), c.dec);
    g->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if ((code == GN_CELL_LEFT || code == GN_CELL_COMMITTED) && col == COL_AGE)
            OnAgeEntered(row);
    });
}

void CICPageItemLot::OnAgeEntered(int row)
{
    // The expiry shown follows the age from the production date; it is not stored.
    CBInputListWnd* g = Grid();
    // A line without a lot or a production date offers nothing to count from, so the expiry is
    // left as it is.
    const QString lot = g->GetData(COL_LOT, row).trimmed(), produced = g->GetData(COL_PRODUCE, row).trimmed();
    if (lot.isEmpty() || produced.isEmpty())
        return;
    // toInt does not accept thousands separators, so "1,000" must lose its comma to be read as
    // 1000. Text that is no number gives 0 and is stopped by the next test.
    const int age = QString(g->GetData(COL_AGE, row)).remove(QLatin1Char(',')).trimmed().toInt();
    if (age <= 0)
        return;
    const QDate from = XParseDate(produced);
    // A production date of 1 January with an age of 30 days shows 31 January. A date that cannot
    // be parsed leaves the expiry unchanged.
    if (from.isValid())
        g->SetData(XDateShow(from.addDays(age)), COL_EXPIRE, row);
}

// --- side-table pages -----------------------------------------------------------------------------

namespace {
const char* const kUnits = "SELECT Code, Name FROM ZQItemUnit";
enum { ZQ_IDC_SUPPLIER_NAME = 1001 };

// The code of the row the clerk picks from the find list of the key, empty
// when none; the list starts with the text of the cell being edited.
QString pickCode(CICItemGridPage* page, CBInputListWnd* g, const QString& configKey)
{
    return ZQPickCode(page, page->DataSource(), configKey, QString(), g->GetControlData().trimmed());
}

// A picked code goes into the cell (a line of its own when picked on the new
// line) and into its open editor.
void putCode(CBInputListWnd* g, int col, int row, const QString& code) { ZQPutPickedCodes(g, col, row, {code}, {}); }

// A typed code that is no item: told, and the cells of its line emptied.
void notAnItem(CICItemGridPage* page, CBInputListWnd* g, int row, std::initializer_list<int> cells)
{
    ZQUi().MessageBox(page, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    // The caller names the cells to empty, since the item's columns sit at different positions
    // from page to page and other data on the line may have to stay.
    for (int c : cells)
        g->SetData(QString(), c, row);
}

// ZQNewSupplierPricePage relies on these positions: 0 is the supplier, 2 BuyPrice and 9
// ProBuyPrice. Inserting an entry before one of them means correcting the numbers there.
const ZQItemGridDef kSupplierPrice[] = {
    {"SUPPCODE", 70, GRID_PICK, 999, "ApCode"},
    {"SHIPDATE", 70, GRID_NUMBER, 0, "TransportTime", GV_WHOLE},
    {"STDPURPRICE", 100, GRID_NUMBER, 2, "BuyPrice", GV_NUMBER},
    {"UNITSOLD", 80, GRID_LIST, 999, "UnitCode", GV_CODE, kUnits, "UNITCODE"},
    {"REDUCECOSTMETHOD", 90, GRID_TEXT, 999, "FightCase"},
    {"OTHERCONDITION", 90, GRID_TEXT, 999, "PaymentCase"},
    {"PRIORITY", 70, GRID_NUMBER, 0, "PriorityIndex", GV_INT},
    {"DATESTART", 70, GRID_DATE, 999, "ProStartDate", GV_DATE},
    {"DATESTOP", 70, GRID_DATE, 999, "ProStopDate", GV_DATE},
    {"BUYPRICE", 70, GRID_NUMBER, 2, "ProBuyPrice", GV_NUMBER},
    {"ITEMCODE_BYSUPPLIER", 90, GRID_TEXT, 999, "ItemCodeSupplier"},
    {"ITEMNAME_BYSUPPLIER", 200, GRID_TEXT, 999, "ItemNameSupplier"},
};
// The two name columns have no table field, so they are filled from the codes after loading. Each
// name must directly follow its code, because the pick handler writes it to col + 1.
const ZQItemGridDef kSupplierItems[] = {
    {"40000", 80, GRID_PICK, 999, "ApCode"},
    {"APNAME", 110, GRID_TEXT_LOCKED, 999},
    {"ITEMCODE", 80, GRID_PICK, 999, "ITEMPROMO"},
    {"ITEMNAME", 110, GRID_TEXT_LOCKED, 999},
    {"UNITCODE", 100, GRID_LIST, 999, "UnitCode", GV_CODE, kUnits, "UNITCODE"},
    {"ITEMQTY", 90, GRID_NUMBER, 2, "Qty", GV_NUMBER},
    {"DATESTART", 70, GRID_DATE, 999, "ProStartDate", GV_DATE},
    {"DATESTOP", 70, GRID_DATE, 999, "ProStopDate", GV_DATE},
};
// The first three columns must stay in the same places as in kNotMatch, as one handler serves both
// pages. The quantity in column 3 exists only here.
const ZQItemGridDef kMatch[] = {
    {"ITEMCODE", 130, GRID_PICK, 999, "MatchCode"},
    {"ITEMNAME", 220, GRID_TEXT_LOCKED, 999},
    {"UNITCODE", 120, GRID_LIST, 999, "UnitCode", GV_CODE, kUnits, "UNITCODE"},
    {"ITEMQTY", 120, GRID_NUMBER, 2, "Qty", GV_NUMBER},
};
const ZQItemGridDef kNotMatch[] = {
    {"ITEMCODE", 130, GRID_PICK, 999, "MatchCode"},
    {"ITEMNAME", 250, GRID_TEXT_LOCKED, 999},
    {"UNITCODE", 140, GRID_LIST, 999, "UnitCode", GV_CODE, kUnits, "UNITCODE"},
};
const ZQItemGridDef kSubstitute[] = {
    {"ITEMCODE", 100, GRID_PICK, 999, "SUBSTITUTECode"},
    {"ITEMNAME", 160, GRID_TEXT_LOCKED, 999},
    {"UINTCODE", 100, GRID_LIST, 999, "UnitCode", GV_CODE, kUnits, "UNITCODE"},
    {"REMARK", 230, GRID_TEXT, 999, "MyDescription"},
};
const ZQItemGridDef kPriceErect[] = {
    {"UNITCODE", 150, GRID_LIST, 999, "UnitCode", GV_CODE, kUnits, "UNITCODE"},
    {"PRICE_ERECT", 150, GRID_TEXT, 999, "PriceErect"},
    {"COMMENT_DESC", 280, GRID_TEXT, 999, "MyDescription"},
};
// The group is a text column although it is saved as a whole number, so OnGroupLeft checks its
// characters itself.
const ZQItemGridDef kBillDesc[] = {
    {"GROUPCODE", 50, GRID_TEXT, 5, "DescGroup", GV_INT},
    {"BILLINGDES", 175, GRID_TEXT, 100, "BillDesc"},
};
// The statements stop at 50 rows, so in a larger table later codes are not offered in these lists.
const ZQItemGridDef kCodesForSale[] = {
    {"DETAILS", 100, GRID_TEXT, 100, "MyDesc"},
    {"UNITCODE", 70, GRID_LIST, 999, "unitcode", GV_CODE, "SELECT Code, Name FROM ZQItemUnit LIMIT 50", "UNITCODE"},
    {"WAREHOUSE", 70, GRID_LIST, 999, "whcode", GV_CODE, "SELECT Code, Name FROM ZQWarehouse LIMIT 50", "WHCODE"},
    {"SHELF", 70, GRID_LIST, 999, "shelfcode", GV_CODE, "SELECT Code, Name FROM ZQShelf LIMIT 50", "WHCODE"},
};
// The choice column cannot get its captions from this array; ZQNewReceivePointPage adds them to
// column 2.
const ZQItemGridDef kReceivePoints[] = {
    {"CODE", 180, GRID_LIST, 999, "Code", GV_CODE, "SELECT Code, Name FROM ZQRECEIVEMASTER", "Name"},
    {"=Priority", 100, GRID_NUMBER, 0, "Priority", GV_INT},
    {"STOCK_DEFAULT", 200, GRID_CHOICE, 999, "IsWarehouse", GV_CODE},
};
const ZQItemGridDef kShelfByUnit[] = {
    {"WAREHOUSE", 140, GRID_LIST, 999, "WHCode", GV_CODE, "SELECT Code, Name FROM ZQWarehouse", "WAREHOUSE"},
    {"SHELF", 140, GRID_LIST, 999, "ShelfCode", GV_CODE, "SELECT Code, Name FROM ZQShelf", "SHELF"},
    {"=Priority", 60, GRID_NUMBER, 0, "Priority", GV_INT},
    {"UNITCODE", 120, GRID_LIST, 999, "UnitCode", GV_CODE, kUnits, "UNIT_NAME"},
    {"=MIN", 70, GRID_NUMBER, 2, "MinAmount", GV_NUMBER},
    {"=MAX", 70, GRID_NUMBER, 2, "MaxAmount", GV_NUMBER},
};
} // namespace

CICItemGridPage* ZQNewReceivePointPage(QWidget* parent)
{
    auto* p = new CICItemGridPage(32230, {"ZQRECPOINT", "ProductCode", nullptr, 0, 0, "LineNumber"}, kReceivePoints, parent);
    // The heading comes first, then the captions for no and yes in that order, which decides the
    // value each stands for.
    p->Grid()->AddComboData(2, QStringLiteral("Description,X,70"));
    p->Grid()->AddComboData(2, ZQRes("NO1"));
    p->Grid()->AddComboData(2, ZQRes("YES"));
    return p;
}

CICItemGridPage* ZQNewShelfByUnitPage(QWidget* parent)
{
    return new CICItemGridPage(32230, {"ZQRECPRODUCT", "ProductCode", nullptr, 0, 0, "LineNumber"}, kShelfByUnit, parent);
}

CICItemGridPage* ZQNewSupplierPricePage(QWidget* parent)
{
    auto* p = new CICItemGridPage(30908, {"ZQItemSupplier", "ItemCode"}, kSupplierPrice, parent, 1427);
    CBInputListWnd* g = p->Grid();
    // The supplier of the line the clerk is on, by name.
    auto* name = p->RegisterControlT(ZQ_IDC_SUPPLIER_NAME, new QLabel(p));
    p->AddBelowGrid(name);
    // The last purchase is the purchase documents' to keep: shown nowhere.
    for (const char* h : {"LastBuyPrice", "LastBuyDate", "LastBuyUnitCode"})
        g->InsertShadowColumn(g->GetShadowColumnCount(), QString::fromLatin1(h));
    if (!ZQItemOptions::Get().costFigures) {
        // Buy prices the clerk may not see are written back as they were.
        p->KeepColumnHidden("BuyPrice", 4, QStringLiteral("BuyPriceStandard"));
        // The field here is ProBuyPrice; the BuyPrice in the last argument is not the field
        // treated by the call before.
        p->KeepColumnHidden("ProBuyPrice", 5, QStringLiteral("BuyPrice"));
        // Columns 2 and 9 are those same two prices. Locking them keeps the clerk from typing over
        // a figure that is not shown.
        g->SetColStyle(2, GRID_TEXT_LOCKED);
        g->SetColStyle(9, GRID_TEXT_LOCKED);
    }
    g->SetNotifyHandler([p, g, name](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_PICK && col == 0) {
            const QString picked = pickCode(p, g, QStringLiteral("ApTransConfig"));
            if (!picked.isEmpty()) {
                putCode(g, 0, row, picked);
                name->setText(GetApName(picked));
            }
            // The selection returns to the supplier cell whether or not something was picked.
            g->Select(0, row);
        } else if ((code == GN_CELL_LEFT && col >= 0 && col <= 9) || code == GN_ROW_LEFT) {
            // The name follows the row selected now, not the one reported, so the label matches
            // the line the clerk has arrived at. With no row selected it is blanked.
            const int r = g->GetSelectRow();
            name->setText(r < 0 ? QString() : GetApName(g->GetData(0, r).trimmed()));
        }
    });
    return p;
}

CICItemGridPage* ZQNewSupplierItemsPage(QWidget* parent)
{
    auto* p = new CICItemGridPage(32085, {"ZQSUPPLIERPROMO", "ItemCode"}, kSupplierItems, parent, 1255);
    CBInputListWnd* g = p->Grid();
    // Runs for a loaded row: the names are not stored with it and are looked up from the codes, so
    // a renamed supplier or item shows its current name.
    p->SetRowLoaded([p, g](int r) {
        g->SetData(GetApName(g->GetData(0, r).trimmed()), 1, r);
        g->SetData(ZQItemName1(p->DataSource(), g->GetData(2, r).trimmed()), 3, r);
    });
    g->SetNotifyHandler([p, g](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_PICK && (col == 0 || col == 2)) {
            const bool supplier = col == 0;
            const QString picked =
                pickCode(p, g, supplier ? QStringLiteral("ApTransConfig") : QStringLiteral("ItemTransConfig"));
            if (!picked.isEmpty()) {
                putCode(g, col, row, picked);
                g->SetData(supplier ? GetApName(picked) : CICItemHelper().GetItemName(picked), col + 1, row);
            }
            if (!supplier)
                g->Select(2, row);
        } else if (code == GN_CELL_COMMITTED && (col == 0 || col == 2)) {
            // A typed code takes this path and a picked one the path above. Only here is the
            // item's existence tested, since a picked code comes from the list.
            const QString typed = g->GetData(col, row).trimmed();
            if (typed.isEmpty())
                return;
            if (col == 0) {
                // A supplier that is not found is kept, without a name.
                g->SetData(GetApName(typed), 1, row);
            } else if (CICItemHelper().IsItemCodeExist(typed)) {
                g->SetData(CICItemHelper().GetItemName(typed), 3, row);
            } else {
                // Only the item and its name are emptied; the supplier on the line was not at
                // fault and stays.
                notAnItem(p, g, row, {2, 3});
            }
        }
    });
    return p;
}

CICItemGridPage* ZQNewMatchPage(QWidget* parent, bool soldTogether)
{
    // Both pages work on the same table. MatchStatus keeps their rows apart, 0 for items sold
    // together and 1 for those that are not, so the value must agree with the column array chosen.
    auto* p = soldTogether ? new CICItemGridPage(30911, {"ZQItemMatch", "MasterCode", "MatchStatus", 0}, kMatch, parent, 1247)
                           : new CICItemGridPage(30910, {"ZQItemMatch", "MasterCode", "MatchStatus", 1}, kNotMatch, parent, 1248);
    CBInputListWnd* g = p->Grid();
    p->SetRowLoaded([p, g](int r) { g->SetData(ZQItemName1(p->DataSource(), g->GetData(0, r).trimmed()), 1, r); });
    // An item named on the line brings its name, its sale unit and, when
    // sold together, one of it.
    auto fill = [g, soldTogether](int row, const QString& code) {
        // The unit is replaced on every pick or typed code, because the unit of the former item
        // may not apply to the new one.
        g->SetData(CICItemHelper().GetItemName(code), 1, row);
        g->SetData(CICItemHelper().GetItemDefaultUnits(code, CICItemHelper::USE_SALE), 2, row);
        if (soldTogether)
            g->SetData(QStringLiteral("1.00"), 3, row);
    };
    // The handler outlives this function, so fill and the flag inside it are captured by value; a
    // reference would dangle by the time the first event arrives.
    g->SetNotifyHandler([p, g, fill](CBInputListWnd*, int code, int col, int row) {
        if (col != 0)
            return;
        if (code == GN_PICK) {
            const QString picked = pickCode(p, g, QStringLiteral("ItemTransConfig"));
            if (!picked.isEmpty()) {
                putCode(g, 0, row, picked);
                fill(row, picked);
            }
            g->Select(0, row);
        } else if (code == GN_CELL_COMMITTED) {
            const QString typed = g->GetData(0, row).trimmed();
            if (typed.isEmpty())
                return;
            if (CICItemHelper().IsItemCodeExist(typed))
                fill(row, typed);
            else
                notAnItem(p, g, row, {0, 1, 2});
        }
    });
    return p;
}

CICItemGridPage* ZQNewSubstitutePage(QWidget* parent)
{
    auto* p = new CICItemGridPage(514, {"ZQITEMSUBSTITUTE", "ItemCode"}, kSubstitute, parent, 1254);
    CBInputListWnd* g = p->Grid();
    p->SetRowLoaded([p, g](int r) { g->SetData(ZQItemName1(p->DataSource(), g->GetData(0, r).trimmed()), 1, r); });
    // A substitute picked from the list brings its name; its unit is chosen by hand.
    g->SetNotifyHandler([p, g](CBInputListWnd*, int code, int col, int row) {
        // Only a pick is acted on, so the unit already on the line is left alone. The name of a
        // stored substitute comes from the row callback above.
        if (code != GN_PICK || col != 0)
            return;
        const QString picked = pickCode(p, g, QStringLiteral("ItemTransConfig"));
        if (!picked.isEmpty()) {
            putCode(g, 0, row, picked);
            g->SetData(CICItemHelper().GetItemName(picked), 1, row);
        }
        g->Select(0, row);
    });
    return p;
}

CICItemGridPage* ZQNewPriceErectPage(QWidget* parent)
{
    return new CICItemGridPage(32416, {"ZQPriceErect", "ItemCode"}, kPriceErect, parent, 1249);
}

CICPageItemBillDesc::CICPageItemBillDesc(QWidget* parent)
    : CICItemGridPage(IDD, {"ZQITEMBILLDESC", "ItemCode", nullptr, 0, 0, "LineNumber"}, kBillDesc, parent)
{
    // A second page with its own table sits inside this one and is owned by it. OnGroupLeft and
    // SaveRows deal with the descriptions only, not with these lines.
    m_codes = new CICItemGridPage(0, {"ZQItemCodeForSale", "ItemCode", nullptr, 0, 0, "LineNumber"}, kCodesForSale, this,
                                  IDC_CODES);
    // The class name is needed because Grid() here means the input list; the one wanted is the
    // layout of the master page, where the codes go in column 1 beside the descriptions.
    CZQMasterPage::Grid()->addWidget(m_codes, 0, 1);
    Grid()->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_LEFT && col == 0)
            OnGroupLeft(row);
    });
}

void CICPageItemBillDesc::OnGroupLeft(int row)
{
    CBInputListWnd* g = Grid();
    const QString group = g->GetData(0, row).trimmed();
    if (row < 0 || group.isEmpty())
        return;
    // The first line is always the item's own name, group 0.
    g->SetData(QStringLiteral("0"), 0, 0);
    // One character that is no digit is enough to refuse the entry: "1A" fails at A and "-1" at
    // the minus sign. Returning at once keeps the message from appearing once per bad character.
    for (const QChar c : group)
        if (!c.isDigit()) {
            ZQUi().MessageBox(this, ZQRes("PLEASE_INSERT_DIGI"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            g->SetData(QString(), 0, row);
            return;
        }
}

// Saves the description lines and sees to it that an item with a code has at least one. Returns
// false as soon as writing the lines fails, before the substitute line is tried.
bool CICPageItemBillDesc::SaveRows(const QString& code, const QString& oldCode, bool isNew)
{
    CBInputListWnd* g = Grid();
    // The name line is the first one with a group, not necessarily row 0. If row 0 is blank and
    // row 1 holds group 3, row 1 is taken and saved as group 0.
    int first = -1;
    for (int r = 0; r < g->GetRecordCount() && first < 0; ++r)
        if (!g->GetData(0, r).trimmed().isEmpty())
            first = r;
    const bool ok = SaveRowOrderLines(
        QStringLiteral("ZQITEMBILLDESC"), code, oldCode, isNew, [g](int r) { return g->GetData(0, r).trimmed().isEmpty(); },
        [&](int r) {
            // The first line is the item's name; a stored item's line takes the
            // name it has now.
            const bool own = r == first;
            AddFieldForSave(QStringLiteral("DescGroup"), own ? 0 : int(MoneyValue(g->GetData(0, r), 0)));
            // For a new item the first line keeps the typed text; for a stored one it is
            // overwritten with m_itemName, so a changed item name reaches the description. Other
            // lines keep their own text.
            AddFieldForSave(QStringLiteral("BillDesc"), own && !isNew ? m_itemName : g->GetData(1, r));
            // The number is the row on the page, so blank lines between descriptions leave gaps in
            // the sequence.
            AddFieldForSave(QStringLiteral("LineNumber"), r);
        });
    if (!ok)
        return false;
    // A line with a group has been handled above, and without an item code there is nothing to
    // attach a name line to.
    if (first >= 0 || code.isEmpty())
        return true;
    // Without descriptions the item's name is its one line.
    ClearFieldDataTemp();
    // The fields gathered for the last written line had to be cleared first, or they would be
    // mixed with those of this record.
    AddFieldForSave(QStringLiteral("ItemCode"), code);
    AddFieldForSave(QStringLiteral("DescGroup"), 0);
    AddFieldForSave(QStringLiteral("BillDesc"), m_itemName);
    AddFieldForSave(QStringLiteral("LineNumber"), 0);
    if (ZQItemExportMark())
        AddFieldForSave(QStringLiteral("isexport"), 0);
    // InsertDB is given only the table; its values are the fields added since the clearing. Only a
    // result of 1 counts as success.
    return InsertDB(QStringLiteral("ZQITEMBILLDESC")) == 1;
}

void CICPageItemBillDesc::ClearPage()
{
    CICItemGridPage::ClearPage();
    // The inner page has lines of its own, which would otherwise remain from the previous item.
    m_codes->ClearPage();
}

CICPageItemBalance::CICPageItemBalance(QWidget* parent) : CICItemGridPage(IDD, parent)
{
    CBInputListWnd* g = Grid();
    g->ModifyStyle(0, GRID_NO_APPEND);
    g->SetDeleteSelectRow(2);
    g->InsertColumn(COL_WH, ZQRes("WHCODENAME"), 135, GRID_TEXT_LOCKED);
    g->InsertColumn(COL_SHELF, ZQRes("SHEFTCODENAME"), 135, GRID_TEXT_LOCKED);
    g->InsertColumn(COL_UNIT, ZQRes("UNIT"), 100, GRID_TEXT_LOCKED);
    g->InsertColumn(COL_QTY, ZQRes("QTY"), 100, GRID_NUMBER_LOCKED, QString(), ZQApp().QtyPoint);
    // The only column open to the clerk; warehouse, shelf, unit, quantity and date are locked.
    g->InsertColumn(COL_PRIORITY, ZQRes("PRIORITY"), 40, GRID_NUMBER, QString(), 0);
    g->InsertColumn(COL_DATE, ZQRes("LAST_RECEIVE_DATE"), 80, GRID_DATE_LOCKED);
    // The visible cells are meant for reading, so the codes get columns of their own under fixed
    // names. Numbering starts at 1 and leaves index 0 alone.
    g->InsertShadowColumn(1, QStringLiteral("WHCode"));
    g->InsertShadowColumn(2, QStringLiteral("ShelfCode"));
    g->InsertShadowColumn(3, QStringLiteral("UnitCode"));
    auto* byWarehouse = RegisterControlT(IDC_BYWAREHOUSE, new QPushButton(ZQRes("SHOW_QTY_BY_WH"), this));
    AddBelowGrid(byWarehouse);
    connect(byWarehouse, &QPushButton::clicked, this, [this] { ShowBalanceByWarehouse(); });
}

// Has to be called for the item on display before the button is used, as the dialog takes its
// item, unit and conversion from these three members.
void CICPageItemBalance::SetItem(const QString& code, const QString& stockUnit, int unitType)
{
    m_itemCode = code;
    m_stockUnit = stockUnit;
    m_unitType = unitType;
}

void CICPageItemBalance::ClearPage()
{
    CICItemGridPage::ClearPage();
    // Also forgets the item, so the button cannot open the balance of the one shown before.
    SetItem(QString(), QString(), 0);
}

void CICPageItemBalance::ShowBalanceByWarehouse()
{
    CICDlgBalanceByWarehouse dlg(this);
    dlg.m_ItemCode = m_itemCode;
    dlg.m_UnitCode = m_stockUnit;
    // Conversion is asked for only with unit type 1, the type whose units come from the item's
    // packings; 0 and other types give 0. The members must be set before DoModal, which shows the
    // dialog.
    dlg.m_Convert = m_unitType == 1 ? 1 : 0;
    dlg.DoModal();
}
