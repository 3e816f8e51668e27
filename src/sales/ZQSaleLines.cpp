/*
 * Holds the line and bill arithmetic of the sales documents together with the grid, lookup and
 * rights helpers around it. A typed code is split into item, barcode and quantity, the item's card
 * is read, and ZQSaleLineAmounts turns quantity, price and discount word into the line's amount,
 * net and home amount. The bill functions pass the goods amount or a typed tax through
 * BillTaxProcess. Lookups by code report a failed read and a missing row alike. Most grid
 * functions get their column numbers from the caller, so those must match the order in which the
 * columns were inserted.
 */
#include "ZQSaleLines.h"

#include "CBaseDBFormView.h"

#include "CBILLDlgLineOther.h"
#include "CBInputListWnd.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgFindGoods2.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSql.h"
#include "ZQXHelpers.h"
#include "ZQBillTax.h"

// The discount word is applied either to one unit or to the whole line. With a price of 100, a
// quantity of 3 and a word that takes 10 off, the first way gives 3 x 90 = 270 with a discount of
// 30, the second 300 - 10 = 290 with a discount of 10.
ZQSaleLineAmount ZQSaleLineAmountOf(double qty, double price, const QString& word, bool perUnitDiscount, int pricePoint,
                                    int amountPoint)
{
    ZQSaleLineAmount out;
    if (perUnitDiscount) {
        double unit = price, perUnit = 0;
        XDiscount(unit, perUnit, word, pricePoint);
        // The discounted unit price is rounded before it is multiplied, so that the amount agrees
        // with the price at its own decimals: 3.336 at two decimals becomes 3.34, and 100 units
        // come to 334.00, not 333.60.
        unit = ZQRound(unit, pricePoint);
        out.amount = ZQRound(unit * qty, amountPoint);
        out.discount = ZQRound(qty * perUnit, amountPoint);
    } else {
        // The product goes into the discount unrounded; the amount is rounded once, after the
        // discount is off.
        out.amount = price * qty;
        XDiscount(out.amount, out.discount, word, amountPoint);
        out.amount = ZQRound(out.amount, amountPoint);
    }
    return out;
}

ZQSaleCodeEntry ZQReadSaleCode(CQDataSource& ds, const QString& typed, const QString& storedBarcode, int qtyPoint)
{
    ZQSaleCodeEntry e;
    const QString code = typed.trimmed().toUpper();
    e.item = code;
    e.barcode = storedBarcode.trimmed();
    // A barcode already stored with the line wins: the typed text is then not searched for a
    // quantity. Otherwise a star is looked for first and an underscore only when there is none, so
    // "3*ABC" gives quantity 3 and barcode ABC.
    if (e.barcode.isEmpty()) {
        int sep = code.indexOf(QLatin1Char('*'));
        if (sep < 0)
            sep = code.indexOf(QLatin1Char('_'));
        if (sep >= 0) {
            e.qty = MoneyValue(code.left(sep), qtyPoint);
            e.barcode = code.mid(sep + 1).trimmed();
        }
    }
    // With no separator, or nothing after it, the typed code itself stands as the item and no
    // barcode is looked up.
    if (!e.barcode.isEmpty()) {
        QString found;
        // A barcode that is not found clears the barcode and its unit, and the item below becomes
        // empty too, so the caller sees an entry without an item. A quantity split off before
        // stays in the entry.
        if (!FindBarcodeItem(ds, e.barcode, found, e.barcodeUnit))
            found.clear(), e.barcodeUnit.clear(), e.barcode.clear();
        e.item = found.toUpper();
    }
    return e;
}

ZQSaleCodeEntry ZQTakeSaleCode(CQDataSource& ds, CBInputListWnd& grid, int row, int itemCol, int barcodeShadow, const QString& typed,
                               const QString& storedBarcode, int qtyPoint)
{
    const ZQSaleCodeEntry entry = ZQReadSaleCode(ds, typed, storedBarcode, qtyPoint);
    // The comparison is with the raw typed text, so a code that was only trimmed or put in
    // capitals is written back as well. A plain code already in that form leaves the cells alone.
    if (entry.item != typed || !entry.barcode.isEmpty()) {
        grid.SetData(entry.item, itemCol, row);
        grid.SetShadowData(entry.barcode, barcodeShadow, row);
    }
    return entry;
}

double ZQSaleComponentPrice(CQDataSource& ds, const QString& item, const QString& setCode, const QString& customer,
                            int pricePoint)
{
    // The price level belongs to the customer and is read as text from the customer's row, then
    // made a whole number before it chooses the component's price.
    const int level = int(MoneyValue(OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("PriceLevel"),
                                                       customer),
                                     0));
    return ZQRound(GetComponentPrice(ds, item, setCode, level), pricePoint);
}

void ZQInsertSaleColumns(CBInputListWnd& grid, const ZQSaleColumn* columns, const int* limits, int count, const char* const* shadows,
                         int shadowCount, int nameCol, bool editName, const QString& blankCaption)
{
    // A sales line's quantity, price and amount are never below zero.
    for (int c = 0; c < count; ++c) {
        // The position in the array becomes the column number, and likewise for the shadow columns
        // below, so reordering either array moves the cells that the column maps point to. A
        // column without a key takes the blank caption, and the name column becomes text when the
        // name may be edited, whatever its listed kind.
        grid.InsertColumn(c, columns[c].key ? ZQRes(QString::fromLatin1(columns[c].key)) : blankCaption, columns[c].width,
                          c == nameCol && editName ? GRID_TEXT : columns[c].kind, QString(), limits[c]);
        grid.SetColumnNoNegative(c, (columns[c].kind & GRID_NUMBER_FLAG) != 0);
    }
    for (int s = 0; s < shadowCount; ++s)
        grid.InsertShadowColumn(s, QString::fromLatin1(shadows[s]));
}

void ZQSaleUnitList(CBInputListWnd& grid, int unitCol)
{
    // The list starts with all units; ZQSaleLineListFilter narrows it to those of the line's item
    // when the unit cell's list is opened for a line.
    grid.AddComboData(unitCol, QStringLiteral("Unit Code,Code,50^Unit Name,Name,150"));
    grid.AddComboData(unitCol, QStringLiteral("SELECT Code,Name FROM ZQItemUnit "));
    grid.AddComboData(unitCol, QStringLiteral("Code"));
}

void ZQSaleLineListFilter(CBInputListWnd& grid, CQDataSource& ds, const ZQSaleGridMap& map, int col, int row,
                          int stockCheckMode)
{
    // The row may lie past the last record, on a line not yet entered; it then counts as having no
    // item and no filter is set.
    const QString item = row < grid.GetRecordCount() ? grid.GetData(map.item, row).trimmed() : QString();
    if (item.isEmpty())
        return;
    // Warehouses and shelves are narrowed to places recorded for the item only when the stock
    // check mode is not 0. The shelf list also depends on the line's warehouse, so the warehouse
    // has to be chosen first for the list to be of use.
    if (col == map.wh && stockCheckMode != 0)
        grid.SetComboFilter(QStringLiteral(" ZQItemWarehouse.ItemCode = %1 ").arg(ZQQuote(item)));
    else if (col == map.shelf && stockCheckMode != 0)
        grid.SetComboFilter(QStringLiteral(" ZQItemWarehouse.ItemCode = %1 AND ZQItemWarehouse.WHCode = %2 ")
                                .arg(ZQQuote(item), ZQQuote(ZQFormFields::LineCode(grid, map.wh, row))));
    else if (col == map.unit)
        grid.SetComboFilter(ItemUnitListFilter(ds, item));
}

QStringList ZQSaleDuplicateRows(const CBInputListWnd& grid, const ZQSaleGridMap& map, int row, bool samePlace)
{
    QStringList rows;
    const QString item = grid.GetData(map.item, row).trimmed(), unit = ZQFormFields::LineCode(grid, map.unit, row);
    // An item of "." is a free text line, whose name cell holds its words, so two such lines are
    // not duplicates.
    if (item.isEmpty() || item == QLatin1String("."))
        return rows;
    const QString wh = ZQFormFields::LineCode(grid, map.wh, row), shelf = ZQFormFields::LineCode(grid, map.shelf, row);
    // The scan does not leave out the asked row, so a line with no twin normally gives a list of
    // one. The numbers are those the user sees: duplicates at indexes 0 and 3 come back as "1" and
    // "4".
    for (int r = 0; r < grid.GetRecordCount(); ++r) {
        if ((map.itemType >= 0 && grid.GetShadowData(map.itemType, r) == QLatin1String("1"))
            || grid.GetData(map.item, r).trimmed() != item || ZQFormFields::LineCode(grid, map.unit, r) != unit)
            continue;
        if (samePlace && (ZQFormFields::LineCode(grid, map.wh, r) != wh || ZQFormFields::LineCode(grid, map.shelf, r) != shelf))
            continue;
        rows << QString::number(r + 1);
    }
    return rows;
}

void ZQWarnDuplicateLines(QWidget* parent, const CBInputListWnd& grid, const ZQSaleGridMap& map, int row, bool samePlace)
{
    const QStringList rows = ZQSaleDuplicateRows(grid, map, row, samePlace);
    // One entry is the line itself, so a warning needs at least two.
    if (rows.size() >= 2)
        ZQUi().MessageBox(parent,
                          QStringLiteral("%1 %2 %3")
                              .arg(ZQRes(QStringLiteral("ITEM_DUPLICATE")), ZQRes(QStringLiteral("LIST_AT")), rows.join(QStringLiteral(", "))),
                          ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

void ZQBlankLine(CBInputListWnd& grid, int row, int firstCol, int lastCol, int lastShadow, int keptShadow)
{
    for (int c = firstCol; c <= lastCol; ++c)
        grid.SetData(QString(), c, row);
    // Both last indexes are included. A keptShadow of -1 matches no column, so all the shadow
    // values up to lastShadow are blanked.
    for (int s = 0; s <= lastShadow; ++s)
        if (s != keptShadow)
            grid.SetShadowData(QString(), s, row);
}

double ZQSaleLineNet(double amount, int taxType, int exceptTax, double rate, int amountPoint)
{
    // Only tax type 1 has the tax inside the amount, and a line marked as exempt has none to take
    // out. At a rate of 7, an amount of 107 gives 107 - 107 x 7 / 107 = 100.
    if (taxType == 1 && exceptTax != 1 && rate > 1)
        return ZQRound(amount - amount * rate / (rate + 100), amountPoint);
    return amount;
}

// The column just edited decides the direction of the sum: an edited amount stands and may supply
// the price, while a change elsewhere works the amount out again from quantity, price and discount
// word. Both ways end in the same net and home amounts.
void ZQSaleLineAmounts(CBInputListWnd& grid, int row, int col, const ZQSaleAmountCells& c, int taxType, double taxRate,
                       double exchangeRate, bool perUnitDiscount)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const double qty = MoneyValue(grid.GetData(c.qty, row), app.QtyPoint);
    double amount = 0;
    if (col == c.amount) {
        amount = MoneyValue(grid.GetData(c.amount, row), digits);
        // A price already on the line is kept, since the user may have set the amount apart from
        // it. Only a blank one is derived, as amount divided by quantity, or 0 when the quantity
        // is 0 and there is nothing to divide by.
        if (grid.GetData(c.price, row).trimmed().isEmpty())
            grid.SetData(MoneyType(qty != 0 ? ZQRound(amount / qty, app.PricePoint) : 0, digits), c.price, row);
    } else {
        const ZQSaleLineAmount line = ZQSaleLineAmountOf(qty, MoneyValue(grid.GetData(c.price, row), app.PricePoint),
                                                         grid.GetData(c.discount, row).trimmed(), perUnitDiscount, app.PricePoint, digits);
        amount = line.amount;
        grid.SetData(FormatMoneyText(amount, digits), c.amount, row);
        grid.SetShadowData(MoneyType(line.discount, digits), c.discountAmount, row);
    }
    const double net = ZQSaleLineNet(amount, taxType, grid.GetShadowData(c.exceptTax, row).toInt(), taxRate, digits);
    grid.SetShadowData(MoneyType(net, digits), c.net, row);
    // The home amount starts from the rounded net, so it can be checked against the stored net:
    // 100.00 at an exchange rate of 35.5 gives 3550.00.
    grid.SetShadowData(MoneyType(ZQRound(net * exchangeRate, digits), digits), c.home, row);
}

bool ZQReadSaleItem(CQDataSource& ds, const QString& code, ZQSaleItemCard& card)
{
    CQRowset rs(ds);
    // An empty code, a failed query and an item that is not active all give false, and the card is
    // then left untouched.
    if (code.isEmpty()
        || !rs.Open(QStringLiteral("SELECT Name1, Name2, DefSaleUnitCode, DefSaleWHCode, DefSaleShelf, MyDescription, StockType,"
                                   " OppositeUnit, UnitType, ExceptTax, CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode,"
                                   " MySize, ColorCode, MyClass, OppositeUnit2 FROM ZQItem WHERE ActiveStatus = 1 AND Code = ?"),
                    {code})
        || rs.IsEOF())
        return false;
    // The pointers follow the order of the SELECT, the first six being columns 1 to 6 and the
    // codes further down columns 11 to 19. A column added or moved in the statement shifts these
    // numbers, so the arrays and the single reads between them must change with it.
    QString* texts[] = {&card.name1,    &card.name2,    &card.saleUnit, &card.saleWH, &card.saleShelf, &card.description};
    for (int i = 0; i < int(std::size(texts)); ++i)
        *texts[i] = rs.GetFieldValue(i + 1).trimmed();
    card.stockType = rs.GetFieldValueInt(7);
    card.oppositeUnit = rs.GetFieldValue(8).trimmed();
    card.unitType = rs.GetFieldValueInt(9);
    card.exceptTax = rs.GetFieldValueInt(10);
    QString* codes[] = {&card.category, &card.group, &card.brand, &card.type, &card.format,
                        &card.size,     &card.color, &card.style, &card.oppositeUnit2};
    for (int i = 0; i < int(std::size(codes)); ++i)
        *codes[i] = rs.GetFieldValue(i + 11).trimmed();
    return true;
}

ZQSaleBillTotals ZQSaleBillTotalsOf(int taxType, double goods, double rate, const QString& word, int amountPoint)
{
    ZQSaleBillTotals out;
    // A bill with no goods amount returns before priced is set, which lets the caller tell it from
    // a bill whose totals were worked out.
    if (goods <= 0)
        return out;
    _BILLTAX_DATA d;
    d.Clear();
    d.CalcMode = BILLTAX_FROM_WORD;
    d.TaxType = taxType;
    d.ItemAmount = goods;
    d.DiscountWord = word;
    // The rate is forced to 0 for a bill without VAT, so a rate still standing on the form cannot
    // bring tax into the totals.
    d.TaxRate = taxType == BILLTAX_NO_VAT ? 0 : rate;
    BillTaxProcess(&d, amountPoint);
    out.priced = true;
    out.discount = d.DiscountAmount;
    out.afterDiscount = d.AfterDiscount;
    out.beforeTax = d.BeforeTaxAmount;
    out.tax = d.TaxAmount;
    out.total = d.TotalAmount;
    return out;
}

ZQSaleTypedTax ZQSaleTaxTyped(int taxType, double beforeTax, double tax, double total, int amountPoint)
{
    _BILLTAX_DATA d;
    d.Clear();
    // This mode starts from the tax the user typed rather than from the discount word, and only
    // the two figures around it are returned, the amount before tax and the total.
    d.CalcMode = BILLTAX_FROM_TAX;
    d.TaxType = taxType;
    d.BeforeTaxAmount = beforeTax;
    d.TaxAmount = tax;
    d.TotalAmount = total;
    BillTaxProcess(&d, amountPoint);
    return {d.BeforeTaxAmount, d.TotalAmount};
}

QString ZQFreeGoodsNotAddedText(CQDataSource& ds, const char* key, int row, const QString& customer, const QString& item,
                                const QString& unit, double qty, const QString& docDate, const ZQDocSettings& s)
{
    ZQFreeGoods free;
    if (!ZQFreeGoodsOfLine(ds, customer, item, unit, qty, docDate, s, free))
        return QString();
    // The row is an index, so 1 is added for the user. It fills the text's first place; the item,
    // free quantity, free item, unit and promotion follow in that order, which the text under the
    // key must keep.
    return ZQRes(QString::fromLatin1(key)).arg(row + 1).arg(item, MoneyType(free.qty, s.qtyPoint), free.item, free.unit, free.promotion);
}

QString ZQBillPromotionNotAppliedText(CQDataSource& ds, const char* key, const QString& customer, int billType, double goods,
                                      const QString& docDate, const ZQDocSettings& s)
{
    ZQBillPromotion promo;
    if (!ZQBillPromotionOf(ds, customer, billType, goods, docDate, s, promo))
        return QString();
    // The places in the text are filled in the order goods amount, promotion, discount word and
    // discount amount.
    return ZQRes(QString::fromLatin1(key)).arg(MoneyType(goods, s.amountPoint), promo.promotion, promo.word,
                                               MoneyType(promo.discount, s.amountPoint));
}

void ZQShowTakingLines(QWidget* parent, const QString& query, const QString& captionSuffix, const QString& headerText)
{
    CMyDlgDocMovement dlg(parent);
    dlg.SetQuery(query);
    dlg.SetCaptionSuffix(captionSuffix);
    dlg.SetHeaderText(headerText);
    // The field names are those the caller's query has to return, under these very names, for the
    // columns to be filled.
    const struct {
        const char* caption;
        const char* field;
        int width, align;
    } columns[] = {{"DOCNO_DATE", "DocDate", 100, 0}, {"REFERENCE_DOCNO", "DocNo", 100, 0}, {"ITEMCODE", "ItemCode", 100, 0},
                   {"ITEMNAME", "ItemName", 200, 0},  {"REMARK", "MyDesc", 200, 0},         {"ITEMQTY", "Qty", 70, 1},
                   {"AMOUNT", "Amount", 100, 1}};
    for (const auto& c : columns)
        dlg.AddColumn(ZQRes(QString::fromLatin1(c.caption)), QString::fromLatin1(c.field), c.width, c.align);
    dlg.DoModal();
}

QList<ZQSetComponent> ZQSaleSetComponents(CQDataSource& ds, const QString& setCode)
{
    QList<ZQSetComponent> out;
    CQRowset rs(ds);
    // A failed read gives an empty list, the same as a set without components, so the caller
    // cannot tell the two apart.
    if (!rs.Open(QStringLiteral("SELECT ItemCode, UnitCode, Qty FROM ZQITEMComponents WHERE ParentCode = ? ORDER BY RowOrder"),
                 {setCode}))
        return out;
    for (; !rs.IsEOF(); rs.FetchRow())
        out.append({rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(), rs.GetFieldValueDouble(3)});
    return out;
}

double ZQSaleSetComponentQty(CQDataSource& ds, const QString& setCode, const QString& item, const QString& unit)
{
    CQRowset rs(ds);
    // The unit is part of the match: a component listed in another unit is not converted but gives
    // 0, as does one that is not in the set.
    if (rs.Open(QStringLiteral("SELECT Qty FROM ZQITEMComponents WHERE ItemCode = ? AND ParentCode = ? AND UnitCode = ?"),
                {item, setCode, unit})
        && !rs.IsEOF())
        return rs.GetFieldValueDouble(1);
    return 0;
}

namespace {

// The text members of the dialog beside the shadow columns that hold them.
template <class Dialog>
QList<QPair<int, decltype(&Dialog::m_Comment)>> lineOtherTexts(const ZQLineOtherColumns& c)
{
    // One table serves both directions, so a field added here is read into the dialog and written
    // back alike. A form that lacks a field passes a negative column, which both loops skip.
    return {{c.comment, &Dialog::m_Comment},    {c.project, &Dialog::m_ProjectCode}, {c.allocate, &Dialog::m_AllocateCode},
            {c.refNo, &Dialog::m_RefNo},        {c.depart, &Dialog::m_DepartCode},   {c.color, &Dialog::m_ColorCode},
            {c.size, &Dialog::m_SizeCode},      {c.style, &Dialog::m_StyleCode},     {c.type, &Dialog::m_TypeCode},
            {c.format, &Dialog::m_FormatCode},  {c.category, &Dialog::m_CategoryCode}, {c.group, &Dialog::m_GroupCode},
            {c.brand, &Dialog::m_BrandCode},    {c.poRef, &Dialog::m_RefPONo}};
}

} // namespace

void ZQLineOtherFromGrid(CBILLDlgLineOther& dlg, const CBInputListWnd& grid, int row, int itemCol, int nameCol,
                         const ZQLineOtherColumns& c, int amountPoint)
{
    dlg.m_ItemCode = grid.GetData(itemCol, row).trimmed();
    for (const auto& [shadow, member] : lineOtherTexts<CBILLDlgLineOther>(c))
        if (shadow >= 0)
            dlg.*member = grid.GetShadowData(shadow, row);
    // On a free text line the name cell is the text itself, so it opens as the comment when no
    // comment is stored. ZQLineOtherToGrid copies it back into the name.
    if (dlg.m_Comment.isEmpty() && dlg.m_ItemCode == QLatin1String("."))
        dlg.m_Comment = grid.GetData(nameCol, row);
    dlg.m_NetAmount = MoneyValue(grid.GetShadowData(c.net, row), amountPoint);
    // The home amount is read and written with nine decimals, so that passing through the dialog
    // does not round it to the amount decimals. These three columns are used without a test for a
    // negative number, so the form must have them.
    dlg.m_HomeAmount = MoneyValue(grid.GetShadowData(c.home, row), 9);
    dlg.m_DeliveryCharge = MoneyValue(grid.GetShadowData(c.transport, row), amountPoint);
}

void ZQLineOtherToGrid(const CBILLDlgLineOther& dlg, CBInputListWnd& grid, int row, int itemCol, int nameCol,
                       const ZQLineOtherColumns& c, int amountPoint)
{
    // A comment that was emptied does not blank the name of a free text line; the shadow column
    // below still takes the empty comment.
    if (!dlg.m_Comment.isEmpty() && grid.GetData(itemCol, row).trimmed() == QLatin1String("."))
        grid.SetData(dlg.m_Comment, nameCol, row);
    for (const auto& [shadow, member] : lineOtherTexts<CBILLDlgLineOther>(c))
        if (shadow >= 0)
            grid.SetShadowData(dlg.*member, shadow, row);
    grid.SetShadowData(MoneyType(dlg.m_NetAmount, amountPoint), c.net, row);
    grid.SetShadowData(MoneyType(dlg.m_HomeAmount, 9), c.home, row);
    grid.SetShadowData(MoneyType(dlg.m_DeliveryCharge, amountPoint), c.transport, row);
}

bool ZQEditLineOther(CBILLDlgLineOther& dlg, CBInputListWnd& grid, int row, int itemCol, int nameCol, const ZQLineOtherColumns& c,
                     int amountPoint, const QString& defaultDepart)
{
    if (row < 0 || row >= grid.GetRecordCount())
        return false;
    ZQLineOtherFromGrid(dlg, grid, row, itemCol, nameCol, c, amountPoint);
    // The default department is only offered in the dialog and reaches the line on OK; a cancel
    // leaves the line without one.
    if (dlg.m_DepartCode.trimmed().isEmpty())
        dlg.m_DepartCode = defaultDepart;
    if (dlg.DoModal() != IDOK)
        return false;
    ZQLineOtherToGrid(dlg, grid, row, itemCol, nameCol, c, amountPoint);
    return true;
}

QList<QPair<QString, QString>> ZQFindGoodsItems(QWidget* parent, CQDataSource& ds)
{
    QList<QPair<QString, QString>> out;
    CQRowset picked(ds);
    CMyDlgFindGoods2 dlg(parent);
    // The dialog puts its picks into the row set, and an empty list is returned when it gives none
    // to read.
    if (!dlg.LoadTransFindConfig(picked, QStringLiteral("ItemTransConfig")) || !picked.IsOpen())
        return out;
    // Rows with a blank code are passed over, while an item picked twice is returned twice, in the
    // order of the rows.
    for (bool more = !picked.IsEOF(); more; more = picked.FetchRow())
        if (!picked.GetFieldValue("Code").trimmed().isEmpty())
            out.append({picked.GetFieldValue("Code").trimmed(), ZQMasterName(ZQNameKind::Item, picked)});
    return out;
}

void ZQApplySaleLineRights(CBInputListWnd& grid, int priceCol, int discountCol, int amountCol, int lineDiscountSwitch)
{
    const bool price = ZQMayEditPrice();
    // Price and amount are locked together, because a typed amount can set the price through
    // ZQSaleLineAmounts and would otherwise be a way round the missing right.
    grid.SetColStyle(priceCol, price ? GRID_NUMBER : GRID_NUMBER_LOCKED);
    grid.SetColStyle(amountCol, price ? GRID_NUMBER : GRID_NUMBER_LOCKED);
    grid.SetColStyle(discountCol, ZQMayEditLineDiscount(lineDiscountSwitch) ? GRID_TEXT : GRID_TEXT_LOCKED);
    ZQKeepGivenColumns(grid, {{priceCol, price, ""}, {amountCol, price, ""}, {discountCol, false, ""}});
}

bool ZQCheckSaleLineRights(CBaseDBFormView& form, CBInputListWnd& grid, int itemCol, int priceCol, int discountCol,
                           int amountCol, int lineDiscountSwitch)
{
    const CZQSWinApp& app = ZQApp();
    const bool price = ZQMayEditPrice();
    // Tests at the save the same rights that ZQApplySaleLineRights used to lock the cells, since a
    // value can be on a line without having been typed there. Price and amount carry their
    // decimals for the comparison; the discount is a word, so it has none.
    return ZQCheckGivenLineValues(form, grid, itemCol,
                                  {{priceCol, price, "NO_RIGHT_PRICE_SAVE", app.PricePoint},
                                   {amountCol, price, "NO_RIGHT_PRICE_SAVE", app.AmountPoint},
                                   {discountCol, ZQMayEditLineDiscount(lineDiscountSwitch), "NO_RIGHT_LINE_DISCOUNT_SAVE"}});
}
