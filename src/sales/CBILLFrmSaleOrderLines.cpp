// The sales order's line entry: the grid's events, an item's line from the
// item card, its price and amounts, and the bill totals.

#include "CBILLFrmSaleOrder.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "ZQCreditCheck.h"
#include "ZQFormFields.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQPromotion.h"
#include "ZQSaleLines.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGuiApplication>

#include <cmath>

namespace {

// Tells the shared sale-line helpers which columns of this grid hold the item, its place, its unit
// and its type, so they need not know this form's column numbers.
ZQSaleGridMap gridMap()
{
    ZQSaleGridMap m;
    m.item = CBILLFrmSaleOrder::ColItem;
    m.wh = CBILLFrmSaleOrder::ColWH;
    m.shelf = CBILLFrmSaleOrder::ColShelf;
    m.unit = CBILLFrmSaleOrder::ColUnit;
    m.itemType = CBILLFrmSaleOrder::ShItemType;
    return m;
}

} // namespace

// --- the grid's events ---------------------------------------------------------------------------------

void CBILLFrmSaleOrder::onGridNotify(int code, int col, int row)
{
    // The methods here write cells through the same grid that reports changes. While m_entering is
    // set those reports are ignored; otherwise each SetData could start another round of checks
    // and pricing. Code that fills cells must raise the flag and afterwards call RecomputeLine or
    // RecomputeTotals itself.
    if (m_entering)
        return;
    switch (code) {
    case GN_CELL_COMMITTED: onCellCommitted(col, row); break;
    case GN_PICK: OnGridLookup(col, row, QGuiApplication::keyboardModifiers()); break;
    case GN_ROW_COMMAND: OnLineCommand(row); break;
    case GN_LIST_OPENING: ZQSaleLineListFilter(*m_grid, DataSource(), gridMap(), col, row, ZQApp().ItemWarehouseRestriction); break;
    case GN_ROW_DELETED:
        // Free lines keep pointing at their paid lines; one whose paid line went stays free on its own.
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            // Master lines are stored as row numbers, so those after the deleted row move up by
            // one. With row 2 deleted, a master of 5 becomes 4, a master of 2 becomes -1 and a
            // master of 1 stays. A later deletion skips the -1, as it is below any row.
            const QString master = m_grid->GetShadowData(ShMasterLine, r).trimmed();
            if (master.isEmpty() || master.toInt() < row)
                continue;
            m_grid->SetShadowData(QString::number(master.toInt() == row ? -1 : master.toInt() - 1), ShMasterLine, r);
        }
        RecomputeTotals();
        break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS: RecomputeTotals(); break;
    default: break;
    }
}

// Checks a typed cell and carries its effects through the line. The order matters: place and unit
// are judged first, then the price is looked up, the amounts follow from the price, and stock and
// free goods come last because they need the final quantity and unit.
void CBILLFrmSaleOrder::onCellCommitted(int col, int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (col == ColItem) {
        onItemEntered(row);
        return;
    }
    // Comes before the test for an empty item, so an unknown warehouse or shelf is refused even on
    // a line that has no item yet.
    if (ZQFormFields::RefuseUnknownPlace(this, ds, *m_grid, ColWH, ColShelf, col, row))
        return;
    if (item.isEmpty()) {
        ClearLine(row);
        return;
    }
    // Remark lines and item type 1 skip the unit check. For the rest the unit must be filled in
    // and be one the item is kept in, as the packing ratios below belong to the pair of item and
    // unit.
    if (col == ColUnit && item != QLatin1String(".") && m_grid->GetShadowData(ShItemType, row).toInt() != 1) {
        const QString unit = lineCode(ColUnit, row);
        if (unit.isEmpty()) {
            refuse(QStringLiteral("%1 %2 %3").arg(ZQRes("ITEMCODE"), item, ZQRes("NOT_SET_UNITCODE")));
            return;
        }
        if (!IsItemUnitValid(ds, item, unit)) {
            refuse(QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), item, ZQRes("NOUNIT"), unit));
            return;
        }
        double r1 = 1, r2 = 1;
        // Ratios are looked up only for unit type 1; other items keep 1 to 1. A ratio that comes
        // back as zero or less is stored as 1.0, so no line carries a zero ratio.
        if (m_grid->GetShadowData(ShUnitType, row).toInt() == 1)
            GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        m_grid->SetShadowData(r1 > 0 ? MoneyType(r1, app.AmountPoint) : QStringLiteral("1.0"), ShPacking1, row);
        m_grid->SetShadowData(r2 > 0 ? MoneyType(r2, app.AmountPoint) : QStringLiteral("1.0"), ShPacking2, row);
    }
    // A line with a price cannot be given an amount of zero or less. Without a price the amount
    // may be anything.
    if (col == ColAmount && cell(ColPrice, row) > 0 && cell(ColAmount, row) <= 0) {
        refuse(ZQRes("CHECK_WRONG_AMOUNT"));
        return;
    }
    if (col == ColPrice) {
        const double price = cell(ColPrice, row);
        // The price is turned into home currency before it is compared with the cost. This only
        // warns: the typed price stays and the line is worked out with it.
        if (companyOption("PriceWarning") == 1 && price != 0
            && GetItemUnitCost(ds, item, lineCode(ColUnit, row), ZQRound(price * exchangeRate(), app.PricePoint),
                               lineCode(ColWH, row), ZQAppDocSettings()))
            ZQUi().MessageBox(this, ZQRes("SALE_LOW_COST"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    }
    if (col == ColQty || col == ColUnit) {
        // The price before the lookup is kept to tell a line that has just lost its price from one
        // that never had any. Sets are left out below because PriceLine empties their price on
        // purpose.
        const double before = cell(ColPrice, row);
        PriceLine(row, col);
        // The price list holds prices by unit and quantity, with no rule for
        // another unit: a line it gives no price is named, not left at 0.00.
        if (before > 0 && cell(ColPrice, row) <= 0 && m_grid->GetShadowData(ShItemType, row).toInt() != 7)
            SetLineStatusText(row, ZQRes(QStringLiteral("PRICE_LIST_NONE")).arg(row + 1).arg(item, lineCode(ColUnit, row)));
    }
    // The range test relies on the order of the column enumeration: what lies from ColUnit to
    // ColAmount is taken as a value the line's amounts depend on. A column moved into or out of
    // that range changes what sets off a recount.
    if (col >= ColUnit && col <= ColAmount) {
        RecomputeLine(row, col);
        if (cell(ColPrice, row) > 0)
            LineMended(row); // the line named for its missing price has one now
    }
    if (col == ColQty) {
        // The parts of a set follow it; a sale's quantity is checked against the stock.
        if (m_grid->GetShadowData(ShItemType, row).toInt() == 7) {
            FollowSetQuantity(row);
        } else if (comboIndex(IDC_DOCTYPE) == 0 && !QuantityStockCheck(row)) {
            // The refused quantity keeps the edit open, and leaving here means that no free goods
            // are worked out from it.
            m_grid->SetEditAccepted(false);
            return;
        }
    }
    if (col == ColQty || col == ColUnit) {
        // Free goods are applied only after the stock check has let the quantity through, as they
        // are reckoned from the line as it now stands.
        if (!SubtractStockCheck(row))
            return;
        ApplyFreeGoods(item, row);
    }
    showLineStatus(row);
}

// Handles a code typed in the item cell: empty clears the line, "." makes a remark, anything else
// must be found by SetItem. Only an accepted item goes on to the duplicate warning, the stock
// request, and sets or free goods.
void CBILLFrmSaleOrder::onItemEntered(int row)
{
    const QString code = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (code.isEmpty()) {
        ClearLine(row);
        return;
    }
    if (code == QLatin1String(".")) {
        // A remark line keeps its code, its name and its description.
        m_entering = true;
        ZQBlankLine(*m_grid, row, ColWH, ColSend, ShRefType, ShDesc);
        m_entering = false;
        // Blanking may have removed an amount the line had before, and the grid's events were
        // ignored meanwhile, so the totals are made again.
        RecomputeTotals();
        return;
    }
    if (!SetItem(row)) {
        ZQUi().MessageBox(this, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        ClearLine(row);
        m_grid->SetEditAccepted(false); // the code is typed again where it was refused
        return;
    }
    m_entering = true;
    // The line starts with the header's delivery condition, stored as the index of the list entry.
    // PriceLine later reads it from the line, so lines can differ from the header.
    m_grid->SetData(QString::number(comboIndex(IDC_SENDCOND)), ColSend, row);
    m_entering = false;
    ZQWarnDuplicateLines(this, *m_grid, gridMap(), row, true);
    // The stock at the order's date is asked for the item once it is on a line.
    RequestStockBalanceCalc(DataSource(), StockSession(), GetDlgItemText(IDC_DOCDATE), code, ZQAppDocSettings());
    // A set is split into its parts and gets no free goods here. For other items the code is read
    // from the grid again, since SetItem may have replaced a typed barcode with the item's own
    // code.
    if (m_grid->GetShadowData(ShItemType, row).toInt() == 7)
        ExplodeItemSet(row);
    else if (SubtractStockCheck(row))
        ApplyFreeGoods(m_grid->GetData(ColItem, row).trimmed(), row);
    showLineStatus(row);
    m_grid->Redraw();
}

// --- an item's line ----------------------------------------------------------------------------------------

int CBILLFrmSaleOrder::SetItem(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    QString code = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (code.isEmpty())
        return 0;
    const bool was = m_entering;
    m_entering = true;
    // Read before ShItemType is overwritten: the choice of unit further down depends on the type
    // the line had, not on the new one.
    const int formerType = m_grid->GetShadowData(ShItemType, row).toInt();
    const QString unitAtEntry = lineCode(ColUnit, row);
    const QString oldItem = m_grid->GetShadowData(ShOldItem, row).trimmed();
    // "qty*barcode" (or "qty_barcode"); a line scanned before follows its barcode.
    const ZQSaleCodeEntry entry =
        ZQTakeSaleCode(ds, *m_grid, row, ColItem, ShBarCode, code, m_grid->GetShadowData(ShBarCode, row), app.QtyPoint);
    const QString barcodeUnit = entry.barcodeUnit;
    const double typedQty = entry.qty;
    code = entry.item;
    CQRowset rs(ds);
    if (code.isEmpty()
        || !rs.Open(QStringLiteral("SELECT Name1, Name2, DefSaleUnitCode, DefSaleWHCode, DefSaleShelf, DiscCashCard, MyDescription,"
                                   " StockType, OppositeUnit, StockProcess, UnitType, ExceptTax, CategoryCode, GroupCode,"
                                   " BrandCode, TypeCode, FormatCode, MySize, ColorCode, MyClass, StockQty, OppositeUnit2"
                                   " FROM ZQItem WHERE ActiveStatus = 1 AND Code = ?"),
                    {code})
        || rs.IsEOF()) {
        // Leaving early must put the flag back as well, or the grid's later events would go
        // unheard.
        m_entering = was;
        return 0;
    }
    m_grid->SetData(code, ColItem, row);
    // The former item is compared without regard to case. Entering the same code again keeps a
    // name the user has changed; another item brings its own name.
    const bool sameItem = oldItem.compare(code, Qt::CaseInsensitive) == 0;
    if (m_grid->GetData(ColName, row).trimmed().isEmpty() || !sameItem)
        m_grid->SetData(ZQMasterName(ZQNameKind::Item, rs, 1, 2), ColName, row);
    if (m_grid->GetShadowData(ShDesc, row).trimmed().isEmpty())
        m_grid->SetShadowData(rs.GetFieldValue(7), ShDesc, row);
    // The numbers passed to the GetFieldValue calls are positions in the SELECT list, counted from
    // 1. A column added in the middle of the query shifts all those after it; one added at the end
    // does not.
    const int stockType = rs.GetFieldValueInt(8), unitType = rs.GetFieldValueInt(11);
    m_grid->SetShadowData(QString::number(stockType), ShItemType, row);
    // The line's parallel unit is the item's second unit; OppositeUnit is the unit it is sold in.
    m_grid->SetShadowData(rs.GetFieldValue(22), ShOppUnit, row);
    m_grid->SetShadowData(QString::number(rs.GetFieldValueInt(12)), ShExceptTax, row);
    // Copies category, group, brand, type and format in one loop: query columns 13 to 17 go to
    // five shadow columns starting at ShCategory. The shadow columns must therefore stand next to
    // each other in that same order.
    for (int i = 0; i < 5; ++i)
        m_grid->SetShadowData(rs.GetFieldValue(13 + i), ShCategory + i, row);
    m_grid->SetShadowData(QString::number(rs.GetFieldValueInt(10)), ShStockProcess, row);
    m_grid->SetShadowData(code, ShOldItem, row);
    m_grid->SetShadowData(MoneyType(rs.GetFieldValueDouble(21), app.QtyPoint), ShQtyBalance, row);
    // Colour, size and style: the line's own, else the item's.
    const struct {
        int shadow, column;
    } looks[] = {{ShColor, 19}, {ShSize, 18}, {ShStyle, 20}};
    for (const auto& l : looks)
        if (m_grid->GetShadowData(l.shadow, row).trimmed().isEmpty())
            m_grid->SetShadowData(rs.GetFieldValue(l.column), l.shadow, row);
    // Warehouse and shelf: the document group's, else the item's.
    const QString wh = DefaultWH.isEmpty() ? rs.GetFieldValue(4).trimmed() : DefaultWH;
    const QString shelf = DefaultShelf.isEmpty() ? rs.GetFieldValue(5).trimmed() : DefaultShelf;
    if (lineCode(ColWH, row).isEmpty())
        m_grid->SetData(wh, ColWH, row);
    if (lineCode(ColShelf, row).isEmpty())
        m_grid->SetData(shelf, ColShelf, row);
    // Unit: a parallel-unit item's own, a set component's as given, the barcode's, else the item's sale unit.
    const QString saleUnit = rs.GetFieldValue(3).trimmed();
    // A line with a set code in ShItemSet is a part of that set. Its unit comes from the set, and
    // it is kept out of the price lookup below.
    const bool component = !m_grid->GetShadowData(ShItemSet, row).trimmed().isEmpty();
    // The first rule that fits decides, so their order is the priority. With an ordinary item, a
    // barcode's unit wins over the one on the line; without a barcode, a unit already there stays
    // as long as the item is the same.
    if (formerType == 2 || formerType == 3)
        m_grid->SetData(saleUnit, ColUnit, row);
    else if (unitType == 2)
        m_grid->SetData(rs.GetFieldValue(9).trimmed(), ColUnit, row);
    else if (component)
        ;
    else if (!barcodeUnit.isEmpty())
        m_grid->SetData(barcodeUnit, ColUnit, row);
    else if (unitAtEntry.isEmpty() || !sameItem)
        m_grid->SetData(saleUnit, ColUnit, row);
    // Read back from the grid because the branches above may have changed it; the packing ratios
    // at the end need the unit that was finally chosen.
    const QString unit = lineCode(ColUnit, row);
    // Quantity: the barcode's, else the company's default; a template's empty quantity stays empty.
    if (cell(ColQty, row) <= 0) {
        // A scanned 3*CODE gives 3, a plain code gives 1. With TemplateFlag set the cell is left
        // empty, even for a scanned quantity.
        if (TemplateFlag == 0) {
            const double qty = typedQty > 0 ? typedQty : 1.0;
            m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
        }
    } else if (!sameItem) {
        m_entering = was;
        PriceLine(row, ColQty);
        m_entering = true;
    }
    // Price: the price cascade, where the line has none of its own (a part of a set takes the set's price of it).
    if (cell(ColPrice, row) <= 0 && stockType != 7 && !component) {
        QString word;
        if (companyOption("DetailDiscount") == 1) {
            word = m_grid->GetData(ColDiscount, row).trimmed();
            if (word.isEmpty()) {
                // With DetailDiscount switched on, a line without a discount of its own takes the
                // customer's. One already typed is not overwritten at this point.
                word = OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("DetailDiscount"),
                                         GetDlgItemText(IDC_ARCODE).trimmed())
                           .trimmed();
                m_grid->SetData(word, ColDiscount, row);
            }
        }
        // The lookup gets a copy of the discount, which it may change. An empty result is not
        // written back, so the line keeps the discount it had.
        QString resolved = word;
        const double price = ResolveSalePrice(ds, code, barcodeUnit.isEmpty() ? saleUnit : barcodeUnit,
                                              GetDlgItemText(IDC_DOCDATE), 1.0, GetDlgItemText(IDC_ARCODE).trimmed(), resolved,
                                              taxType(), comboIndex(IDC_ORDERKIND), comboIndex(IDC_SENDCOND), PricingSettings());
        m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
        if (!resolved.isEmpty())
            m_grid->SetData(resolved, ColDiscount, row);
        m_grid->SetShadowData(unit, ShOldUnit, row);
        m_grid->SetShadowData(MoneyType(cell(ColQty, row), app.QtyPoint), ShOldQtyPrice, row);
    }
    m_grid->SetShadowData(QString::number(unitType), ShUnitType, row);
    double r1 = 1, r2 = 1;
    if (unitType == 1)
        GetPackingOrTaxRate(ds, code, unit, 1, QString(), r1, r2);
    m_grid->SetShadowData(r1 > 0 ? MoneyType(r1, app.AmountPoint) : QStringLiteral("1.0"), ShPacking1, row);
    m_grid->SetShadowData(r2 > 0 ? MoneyType(r2, app.AmountPoint) : QStringLiteral("1.0"), ShPacking2, row);
    // The flag goes back before the recount, which saves and raises it again for itself. The
    // quantity, unit and price must all be in place by now, since the amounts are worked out from
    // them.
    m_entering = was;
    RecomputeLine(row, ColItem);
    return 1;
}

// Looks the price up again for the line's present item, unit and quantity and writes it with its
// discount. It does not work out amounts, so the caller has to follow it with RecomputeLine.
void CBILLFrmSaleOrder::PriceLine(int row, int)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    const QString unit = lineCode(ColUnit, row);
    // Thousands separators are removed before the text is read as a number, so 1,200.00 counts as
    // 1200.
    const double qty = MoneyValue(QString(m_grid->GetData(ColQty, row)).remove(QLatin1Char(',')), app.QtyPoint);
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    // A template's own price, a quotation's price and free goods are kept.
    if ((TemplateFlag == 1 && cell(ColPrice, row) > 0) || !m_grid->GetShadowData(ShRefDocNo, row).trimmed().isEmpty()
        || IsFreeLine(row))
        return;
    // Nothing is looked up when item, unit and quantity are those the price was last found for.
    // Typing 12 over 12 therefore keeps a price the clerk entered by hand, while 13 fetches a new
    // one.
    if (unit.compare(m_grid->GetShadowData(ShOldUnit, row).trimmed(), Qt::CaseInsensitive) == 0
        && item.compare(m_grid->GetShadowData(ShOldItem, row).trimmed(), Qt::CaseInsensitive) == 0
        && qty == MoneyValue(m_grid->GetShadowData(ShOldQtyPrice, row), app.QtyPoint))
        return;
    QString word = m_grid->GetData(ColDiscount, row).trimmed();
    // The lookup can return the discount empty. The line's own is kept here so that it can be put
    // back instead of being lost.
    const QString own = word;
    const double price = ResolveSalePrice(ds, item, unit, GetDlgItemText(IDC_DOCDATE), qty, GetDlgItemText(IDC_ARCODE).trimmed(),
                                          word, taxType(), comboIndex(IDC_ORDERKIND),
                                          MoneyValue(lineCode(ColSend, row), 0) != 0 ? 1 : 0, PricingSettings());
    if (word.isEmpty())
        word = own;
    const bool was = m_entering;
    m_entering = true;
    // Three cases follow: a set is left without a price, an ordinary item takes the price just
    // found, and a part of a set takes the price the set gives it for this customer.
    const QString set = m_grid->GetShadowData(ShItemSet, row).trimmed();
    if (ZQItemDocInt(ds, item, "StockType") == 7) {
        // A set carries no price of its own.
        m_grid->SetData(QString(), ColPrice, row);
    } else if (set.isEmpty()) {
        m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
        m_grid->SetShadowData(item, ShOldItem, row);
    } else {
        m_grid->SetData(MoneyType(ZQSaleComponentPrice(ds, item, set, GetDlgItemText(IDC_ARCODE).trimmed(), app.PricePoint),
                                  app.PricePoint),
                        ColPrice, row);
    }
    m_grid->SetData(word, ColDiscount, row);
    // Unit and quantity are remembered as the basis of this price. The test above compares with
    // them at the next call, so they must be written whenever a price is.
    m_grid->SetShadowData(unit, ShOldUnit, row);
    m_grid->SetShadowData(MoneyType(qty, app.QtyPoint), ShOldQtyPrice, row);
    m_entering = was;
}

// The column tells the amount calculation which value was changed. The flag is raised because the
// results are written into the grid, and the totals are counted after it is put back. Each call
// therefore costs a full pass over the lines.
void CBILLFrmSaleOrder::RecomputeLine(int row, int col)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const bool was = m_entering;
    m_entering = true;
    // Prices with VAT in them: the line's net leaves the VAT out.
    ZQSaleLineAmounts(*m_grid, row, col, {ColQty, ColPrice, ColDiscount, ColAmount, ShDiscountAmount, ShExceptTax, ShNetAmount, ShHomeAmount},
                      taxType(), fieldNumber(IDC_TAXRATE), exchangeRate(), companyOption("DISCOUNTMETHOD") == 1);
    m_entering = was;
    RecomputeTotals();
}

void CBILLFrmSaleOrder::ClearLine(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const bool was = m_entering;
    m_entering = true;
    ZQBlankLine(*m_grid, row, ColItem, ColMark, ShRefType);
    m_entering = was;
    // The recount brings the blanked line's amounts into step and takes its former share out of
    // the bill totals.
    RecomputeLine(row, ColQty);
}

// --- the bill totals ---------------------------------------------------------------------------------------

void CBILLFrmSaleOrder::RecomputeTotals()
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    double taxable = 0, exempt = 0, zero = 0, transport = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // The line's charge is per unit and is rounded line by line: 12 pieces at 2.50 add 30.00.
        // These sums replace what the transport field held.
        transport += ZQRound(cell(ColQty, row) * MoneyValue(m_grid->GetShadowData(ShTransport, row), digits), digits);
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        double* sums[] = {&taxable, &exempt, &zero};
        *sums[amountClass(row)] += cell(ColAmount, row);
    }
    ZeroTaxAmount = ZQRound(zero, digits);
    setNumber(IDC_TRANSPORT, transport);
    // Transport counts as taxable, so 1,000.00 of goods and 30.00 of transport show as 1,030.00.
    // ComputeBillTax takes its base from the field written next.
    taxable = ZQRound(taxable + transport, digits);
    setNumber(IDC_SUMITEM, taxable);
    setNumber(IDC_EXEMPT, exempt);
    // This net is still without the bill discount and the tax calculation. The credit comparison
    // below uses it; ComputeBillTax writes the final figure over it.
    const double net = taxable + exempt + ZeroTaxAmount;
    setNumber(IDC_NET, net);
    // A warning only: the save's credit check decides.
    const int kind = comboIndex(IDC_ORDERKIND);
    // A DebtLimitBal of 0 switches the warning off, as do order kinds 0 and 2. The amount is
    // converted to home currency before it is compared. Since this runs at each recount, the
    // message can return until the user sets CreditWarning to 0 with Ctrl+A.
    if (companyOption("CreditLimitFlag") == 1 && kind != 0 && kind != 2 && CreditWarning == 1 && DebtLimitBal != 0
        && DebtLimitBal < ZQCreditHome(DataSource(), net, exchangeRate()))
        ZQUi().MessageBox(this,
                          QStringLiteral("%1 !!!!!\n%2 %3\n[%4]")
                              .arg(ZQRes("CREDIT_ARCODE_OVER"), ZQRes("BILL_BALANCE"), MoneyType(DebtLimitBal, digits),
                                   ZQRes("CANCEL_ARCREDIT")),
                          ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    ApplyBillPromotion(GetDlgItemText(IDC_ARCODE).trimmed(), taxable);
    // The quotations' bill discounts came off their goods once: the lines
    // taken from each bear that one's discount, an amount by their share,
    // while the clerk keeps the word.
    const QString said =
        ZQFollowSourcesDiscount(DataSource(), *m_grid, ColItem, ColAmount, ShRefType,
                                {{QString(), ShRefDocNo, ZQDiscountSourceKind::Quotation},
                                 {QString::number(kRefQuotation), ShRefDocNo, ZQDiscountSourceKind::Quotation}},
                                "ZQSaleOrderSub", m_number ? m_number->GetData().trimmed() : QString(), digits, SourceDiscounts, DiscountWord);
    if (!said.isEmpty())
        SetStatusBarText(said);
    ComputeBillTax();
}

// Works only with promotion mode 1, a customer and an amount that is not practically zero;
// otherwise the discount word is left alone. When it does work, it sets the word afresh at each
// recount.
void CBILLFrmSaleOrder::ApplyBillPromotion(const QString& customer, double amount)
{
    if (PricingSettings().promotionMode != 1 || customer.isEmpty() || std::fabs(amount) < 0.0001)
        return;
    CZQPromotionList list(DataSource());
    const std::unique_ptr<CZQPromotionObj> promo =
        list.getBillPromotion(customer, comboIndex(IDC_ORDERKIND), amount, storedDate(IDC_DOCDATE));
    AfterDiscount = amount;
    // Only a promotion of type 3 supplies a discount word. With none found, or one of another
    // type, code and word are cleared together, so the order does not keep the discount of a
    // promotion that no longer applies.
    if (promo && promo->promotionType() == 3) {
        PromotionCode = promo->getAttribute(QStringLiteral("code"));
        DiscountWord = promo->getAttribute(QStringLiteral("DiscountWord"));
    } else {
        PromotionCode.clear();
        DiscountWord.clear();
    }
}

// Works out discount, tax and total from DiscountWord and the goods sum in the header. It reads
// IDC_SUMITEM, IDC_EXEMPT and ZeroTaxAmount, so those must be up to date before the call.
void CBILLFrmSaleOrder::ComputeBillTax()
{
    const int digits = ZQApp().AmountPoint;
    _BILLTAX_DATA d;
    d.Clear();
    d.CalcMode = BILLTAX_FROM_WORD;
    d.TaxType = taxType();
    d.ItemAmount = fieldNumber(IDC_SUMITEM);
    // Without taxable goods the three fields are emptied and not set to zero. DiscountWord itself
    // stays, so the discount applies again once goods are entered.
    if (d.ItemAmount <= 0) {
        AfterDiscount = BillBeforeTax = 0;
        for (int id : {IDC_DISCOUNT, IDC_TAXAMOUNT, IDC_TOTALTAX})
            SetDlgItemText(id, QString());
    } else {
        d.DiscountWord = DiscountWord;
        // A bill without VAT is calculated at rate 0, whatever the rate field still shows.
        d.TaxRate = d.TaxType == BILLTAX_NO_VAT ? 0 : fieldNumber(IDC_TAXRATE);
        BillTaxProcess(&d, digits);
        setNumber(IDC_DISCOUNT, d.DiscountAmount);
        AfterDiscount = d.AfterDiscount;
        BillBeforeTax = d.BeforeTaxAmount;
        setNumber(IDC_TAXAMOUNT, d.TaxAmount);
        setNumber(IDC_TOTALTAX, d.TotalAmount);
    }
    // Exempt and zero-rated goods are added even when nothing is taxable: with no taxable goods
    // and 200.00 exempt the net is 200.00, and no bill discount touches it.
    setNumber(IDC_NET, ZQRound((d.ItemAmount > 0 ? d.TotalAmount : 0) + fieldNumber(IDC_EXEMPT) + ZeroTaxAmount, digits));
}

ZQDocSettings CBILLFrmSaleOrder::PricingSettings() const
{
    // Promotions come from the company's promotion setting.
    ZQDocSettings s = ZQAppDocSettings();
    // The mode is changed in a local copy, so the application's own document settings stay as they
    // are.
    s.promotionMode = companyOption("Promotionmode");
    return s;
}
