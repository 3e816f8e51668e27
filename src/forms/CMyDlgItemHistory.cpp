/*
 * Shows what is known about one item: a summary of its master record, its stock by location, its
 * suppliers and its lots. The constructor lays out a summary list and three grids, and
 * OnInitDialog sets up the grid columns and connects the code field. Leaving that field or picking
 * a code from the lookup leads to Reload, which runs four independent loads. Each load clears its
 * own part before querying, so a code without data leaves no rows of the previous item behind.
 */
#include "CMyDlgItemHistory.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQInquiryHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgItemHistory);

namespace {

// A number of the row at the decimals given, "-" standing for zero.
QString number(const CQRowset& rs, const char* field, int digits)
{
    return XMoneyFormat(MoneyValue(rs.GetFieldValue(QString::fromLatin1(field)), digits), QStringLiteral("-"), QString(), digits);
}

// The cells that the load methods append have to follow the order of these column tables, as
// nothing but position ties a value to its heading.
const ZQInquiryColumn kLocationColumns[] = {
    {"WHCODENAME", 170, -1}, {"SHEFTCODENAME", 170, -1}, {"UNIT", 100, -1}, {"QTY", 90, -1}};
const ZQInquiryColumn kSupplierColumns[] = {{"SUPPCODE", 70, -1},  {"SHIPDATE", 80, -1},         {"STDPURPRICE", 100, -1},
                                            {"UNITSOLD", 80, -1},  {"REDUCECOSTMETHOD", 100, -1}, {"OTHERCONDITION", 100, -1}};
const ZQInquiryColumn kLotColumns[] = {{"LOTNUM", 80, -1}, {"WAREHOUSE", 70, -1}, {"SHELF", 70, -1},     {"PODATE", 70, -1},
                                       {"DOCNO", 70, -1},  {"EXPDATE", 70, -1},   {"REMARK", 100, -1},   {"QTY", 80, -1},
                                       {"COST_ITEM", 70, -1}, {"ITEMAMOUNT", 80, -1}};

// Turns a stored number into a text by its position among the keys, so their order must not
// change. For the cost type, 1 gives FIFOCOST; a number outside the list, such as 7 or -1, gives
// an empty text, which LoadItemInfo leaves out.
QString textOf(int value, std::initializer_list<const char*> keys)
{
    if (value < 0 || value >= int(keys.size()))
        return QString();
    return ZQRes(QString::fromLatin1(*(keys.begin() + value)));
}

} // namespace

CMyDlgItemHistory::CMyDlgItemHistory(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("HISTORY_ITEM")));
    auto* top = new QGridLayout(this);
    auto* head = new QHBoxLayout;
    top->addLayout(head, 0, 0, 1, 2);
    head->addWidget(new QLabel(ZQRes(QStringLiteral("POST_ITEMCODE")), this));
    CodeField = RegisterControlT(1011, new CBMergeEdit(this, 1011));
    head->addWidget(CodeField);
    head->addStretch();
    SummaryList = RegisterControlT(1693, new QListWidget(this));
    SummaryList->setMaximumWidth(240);
    top->addWidget(SummaryList, 1, 0, 2, 1);

    // The numbers 1 to 3 given to the grids do not follow the order on the form, which is set by
    // the bands below: locations, suppliers, lots.
    LocationGrid = ZQMakeInquiryGrid(this, 1);
    LotGrid = ZQMakeInquiryGrid(this, 2);
    SupplierGrid = ZQMakeInquiryGrid(this, 3);
    const ZQInquiryBand bands[] = {{1825, "WHANDSHELF", LocationGrid}, {1826, "SUPPLIER", SupplierGrid}, {1827, "LOTFIFOCOST", LotGrid}};
    ZQLayoutInquiryBands(*this, this, top, bands, int(std::size(bands)));
    resize(1100, 700);
}

// Loads no item; the lists stay empty until a code arrives through the field or Reload is called.
bool CMyDlgItemHistory::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    ZQSetupInquiryCodeField(CodeField, [this] { OnBrowseCode(); }, [this] { OnKillFocusCode(); });
    // Adds the maximised flag to the present state, keeping other flags that are set.
    setWindowState(windowState() | Qt::WindowMaximized);
    ZQSetupInquiryGrid(LocationGrid, 0xFF0080, 0xFFE6F2, kLocationColumns, int(std::size(kLocationColumns)));
    ZQSetupInquiryGrid(SupplierGrid, 0, 0xF2F2E6, kSupplierColumns, int(std::size(kSupplierColumns)));
    ZQSetupInquiryGrid(LotGrid, 0x4080FF, 0xECF3FF, kLotColumns, int(std::size(kLotColumns)));
    return true;
}

void CMyDlgItemHistory::Reload(const QString& itemCode)
{
    LoadItemInfo(itemCode);
    LoadSuppliers(itemCode);
    LoadStockLocations(itemCode);
    LoadLots(itemCode);
}

void CMyDlgItemHistory::LoadItemInfo(const QString& itemCode)
{
    // Cleared before the tests, so an empty or unknown code ends with an empty summary.
    SummaryList->clear();
    if (itemCode.isEmpty())
        return;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQItem WHERE Code = ?"), QVariantList{itemCode}) || rs.IsEOF())
        return;
    const CZQSWinApp& app = ZQApp();
    // Users who may not see costs get no average cost, stock amount or last purchase price line.
    const bool showCost = ZQInquiryShowCost() != 0;
    CQDataSource& ds = DataSource();
    auto text = [&](const char* field) { return rs.GetFieldValue(QString::fromLatin1(field)).trimmed(); };
    // Looks up the name for the code held in a field, in the master table given; the code is
    // trimmed first.
    auto codeName = [&](const char* field, const char* table) {
        return ZQInquiryCodeName(ds, QString::fromLatin1(table), text(field));
    };
    QStringList lines;
    // Leaves out a line without a value, so the summary holds just the fields that are filled in.
    // The first line is kept regardless. Zero numbers also stay, because number returns "-" for
    // them and that is not empty.
    auto add = [&](const char* key, const QString& value) {
        if (!value.isEmpty() || lines.isEmpty())
            lines << ZQRes(QString::fromLatin1(key)) + QStringLiteral("  ") + value;
    };
    // Both types are kept in variables because they choose a text and also decide whether a
    // further line follows.
    const int costType = rs.GetFieldValueInt(QStringLiteral("CostType"));
    const int unitType = rs.GetFieldValueInt(QStringLiteral("UnitType"));

    add("ITEMCODE", text("Code"));
    add("ITEMNAME1", text("Name1"));
    add("ITEMNAME2", text("Name2"));
    add("StockType", textOf(rs.GetFieldValueInt(QStringLiteral("StockType")),
                            {"GOODS", "CB_INVOICETYPE_2", "ITEMSERIAL", "RENTITEM", "CONSIGNITEM", "ITEMSET", "EXTGOODS"}));
    add("COSTTYPE", textOf(costType, {"AVENGECOST", "FIFOCOST", "STANDARDCOST"}));
    // Type 2 is STANDARDCOST in the key list above; the other cost types have no line for this
    // value.
    if (costType == 2)
        add("STANDARDCOST", number(rs, "StandardCost", app.AmountPoint));
    add("UNITCODE", textOf(unitType, {"SINGLEUNIT", "MULTIUNIT", "OPPOSITEUNIT"}));
    // Type 2 is OPPOSITEUNIT in the list above, the one case in which a second unit is named.
    if (unitType == 2)
        add("OPPOSITEUNIT", ZQInquiryMasterName(ds, QStringLiteral("ZQItemUnit"), text("OppositeUnit")));
    // Added directly, not through add, as one of the two texts applies to every item: 0 gives
    // TAXCASE and any other number NON_TAX.
    lines << ZQRes(rs.GetFieldValueInt(QStringLiteral("ExceptTax")) == 0 ? QStringLiteral("TAXCASE") : QStringLiteral("NON_TAX"));
    add("GENERICCODE", ZQInquiryMasterName(ds, QStringLiteral("ZQGeneric"), text("GenericCode")));
    add("ITEMACCOUNT", text("AccGroupCode"));
    add("FORMULA1", text("Formula1"));
    add("FORMULA2", text("Formula2"));
    add("FORMULA3", text("Formula3"));
    add("QTY", number(rs, "StockQty", app.QtyPoint));
    if (showCost) {
        add("AVENGECOST", number(rs, "AverageCost", app.PricePoint));
        add("ITEMAMOUNT", number(rs, "Amount", app.AmountPoint));
    }
    add("STOCKMIN", number(rs, "StockMin", app.QtyPoint));
    add("STOCKMAX", number(rs, "StockMax", app.QtyPoint));
    add("ORDERPOINT", number(rs, "OrderPoint", app.QtyPoint));
    add("STOCKUNIT", codeName("DefStkUnitCode", "ZQItemUnit"));
    add("SALEUNIT", codeName("DefSaleUnitCode", "ZQItemUnit"));
    add("BUYUNIT", codeName("DefBuyUnitCode", "ZQItemUnit"));
    add("ITEMGROUP", codeName("GroupCode", "ZQItemGroup"));
    add("CATEGORY", codeName("CategoryCode", "ZQItemCategory"));
    add("ITEMTYPE", codeName("TypeCode", "ZQItemType"));
    add("ITEMBRANCODE", codeName("BrandCode", "ZQItemBrand"));
    add("ITEMCOLOR", text("ColorCode"));
    add("FORMATCODE", codeName("FormatCode", "ZQItemFormat"));
    add("MYCLASS", text("MyClass"));
    add("ITEMGRADE", text("MyGrade"));
    add("ITEMWEIGHT", number(rs, "Weight", app.AmountPoint));
    add("ITEMSIZE", text("MySize"));
    if (showCost)
        add("LASTBUYPRICE", number(rs, "LastBuyPrice", app.PricePoint));
    add("LASTUPDATE", text("LastUpdate"));
    add("REMAINOUTQTY", number(rs, "RemainOutQty", app.QtyPoint));
    add("REMAININQTY", number(rs, "RemainInQty", app.QtyPoint));
    add("RESERVEQTY", number(rs, "ReserveQty", app.QtyPoint));
    // A price, shown at the price decimals.
    add("BASEPRICE", number(rs, "BasePrice", app.PricePoint));
    // The lines are handed over in one go at the end, in the order in which they were collected.
    SummaryList->addItems(lines);
}

// Fills the grid with one row per stored location of the item, sorted by warehouse and then shelf.
// The shelf name comes with the query, through the expression built by ZQShelfNameSql, so it needs
// no lookup per row.
void CMyDlgItemHistory::LoadStockLocations(const QString& itemCode)
{
    LocationGrid->DeleteContents();
    if (itemCode.isEmpty())
        return;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT l.ItemCode, l.WHCode, l.ShelfCode, l.UnitCode, l.Qty, %1 AS ShelfName FROM ZQSTKLocation l"
                                " WHERE l.ItemCode = ? ORDER BY l.WHCode, l.ShelfCode")
                     .arg(ZQShelfNameSql(QStringLiteral("l.WHCode"), QStringLiteral("l.ShelfCode"))),
                 QVariantList{itemCode})
        || rs.IsEOF())
        return;
    CQDataSource& ds = DataSource();
    // The shelf by its name in the row's warehouse (one code may be in several).
    const auto shelfNamed = [](const QString& code, const QString& name) {
        // "A1" with the name "Front" gives "A1/Front"; without a name the code stands alone, and
        // without a code the cell is empty even if a name was found.
        return code.isEmpty() || name.isEmpty() ? code : code + QLatin1Char('/') + name;
    };
    // Open already stands on the first row, so the row is used before FetchRow moves on. A plain
    // while on FetchRow would lose it; the other loads loop in the same way.
    do
        ZQInquiryAppendRow(LocationGrid, {ZQInquiryCodeName(ds, QStringLiteral("ZQWarehouse"), rs.GetFieldValue("WHCode").trimmed()),
                                 shelfNamed(rs.GetFieldValue("ShelfCode").trimmed(), rs.GetFieldValue("ShelfName").trimmed()),
                                 ZQInquiryCodeName(ds, QStringLiteral("ZQItemUnit"), rs.GetFieldValue("UnitCode").trimmed()),
                                 number(rs, "Qty", ZQApp().QtyPoint)});
    while (rs.FetchRow());
}

// Lists the item's supplier records in RowOrder order.
void CMyDlgItemHistory::LoadSuppliers(const QString& itemCode)
{
    SupplierGrid->DeleteContents();
    if (itemCode.isEmpty())
        return;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQItemSupplier WHERE ItemCode = ? ORDER BY RowOrder"), QVariantList{itemCode})
        || rs.IsEOF())
        return;
    // Asked once before the loop, as the answer holds for all rows. When costs are hidden the
    // price cell is still passed as an empty text, so the unit and the cells after it stay under
    // their headings.
    const bool showCost = ZQInquiryShowCost() != 0;
    do
        ZQInquiryAppendRow(SupplierGrid, {rs.GetFieldValue("ApCode"), rs.GetFieldValue("TransportTime"),
                                 showCost ? number(rs, "BuyPrice", ZQApp().PricePoint) : QString(),
                                 rs.GetFieldValue("UnitCode"), rs.GetFieldValue("FightCase"), rs.GetFieldValue("PaymentCase")});
    while (rs.FetchRow());
}

// Lists the item's lots by lot number, then warehouse and shelf. The unit cost is not read from
// the table but worked out from the lot's balance.
void CMyDlgItemHistory::LoadLots(const QString& itemCode)
{
    LotGrid->DeleteContents();
    if (itemCode.isEmpty())
        return;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQLotMaster WHERE ItemCode = ? ORDER BY LotNumber, WHCode, ShelfCode"),
                 QVariantList{itemCode})
        || rs.IsEOF())
        return;
    const CZQSWinApp& app = ZQApp();
    const bool showCost = ZQInquiryShowCost() != 0;
    CQDataSource& ds = DataSource();
    do {
        // Quantity and amount are read at their own decimals before the division, so the cost
        // agrees with the figures shown beside it.
        const double qty = MoneyValue(rs.GetFieldValue(QStringLiteral("BalQty")), app.QtyPoint);
        const double amount = MoneyValue(rs.GetFieldValue(QStringLiteral("BalAmount")), app.AmountPoint);
        // A lot with an amount of 100 and a quantity of 3 costs 33.33 when CostPoint is 2. A
        // quantity of zero or less gives 0, which avoids the division and is shown as "-".
        const double cost = qty > 0 ? ZQRound(amount / qty, app.CostPoint) : 0.0;
        ZQInquiryAppendRow(LotGrid, {rs.GetFieldValue("LotNumber"),
                            ZQInquiryCodeName(ds, QStringLiteral("ZQWarehouse"), rs.GetFieldValue("WHCode").trimmed()),
                            ZQInquiryCodeName(ds, QStringLiteral("ZQShelf"), rs.GetFieldValue("ShelfCode").trimmed()),
                            ZQInquiryDate(rs, "DocDate"), rs.GetFieldValue("DocNo"), ZQInquiryDate(rs, "ExpireDate"),
                            rs.GetFieldValue("MyDescription"), number(rs, "BalQty", app.QtyPoint),
                            showCost ? XMoneyFormat(cost, QStringLiteral("-"), QString(), app.CostPoint) : QString(),
                            showCost ? number(rs, "BalAmount", app.AmountPoint) : QString()});
    } while (rs.FetchRow());
}

// Runs whenever the code field is left and loads the item again even if the code is the same. An
// empty field keeps the item on display instead of clearing it.
void CMyDlgItemHistory::OnKillFocusCode()
{
    const QString code = CodeField->GetData().trimmed();
    if (!code.isEmpty())
        Reload(code);
}

void CMyDlgItemHistory::OnBrowseCode()
{
    const QString code = ZQInquiryPickCode(this, DataSource(), CodeField, QStringLiteral("ItemTransConfig"));
    // An empty answer means that no code was picked, and the item on display stays.
    if (!code.isEmpty())
        Reload(code);
}
