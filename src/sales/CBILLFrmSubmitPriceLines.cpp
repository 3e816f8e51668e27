// The quotation's line entry: the grid's events, an item's line from the item
// card, its price and amounts, the line details and the bill totals.

#include "CBILLFrmSubmitPrice.h"

#include "CBILLDlgLineOther.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CICDlgStockMasterFiding.h"
#include "CMyDlgFindGoods2.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSaleLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGuiApplication>

namespace {

// Tells the shared list filter where this grid keeps its data. Item and unit are visible columns,
// whereas itemType is a hidden one. Warehouse and shelf have no visible column in the quotation,
// hence -1.
ZQSaleGridMap gridMap()
{
    ZQSaleGridMap m;
    m.item = CBILLFrmSubmitPrice::ColItem;
    m.wh = -1;
    m.shelf = -1;
    m.unit = CBILLFrmSubmitPrice::ColUnit;
    m.itemType = CBILLFrmSubmitPrice::ShItemType;
    return m;
}

} // namespace

// --- the grid's events ---------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::onGridNotify(int code, int col, int row)
{
    // Every method that writes cells raises m_entering first. Without this test its own writes
    // would come back here as user input and start another lookup or recalculation.
    if (m_entering)
        return;
    switch (code) {
    case GN_CELL_COMMITTED: onCellCommitted(col, row); break;
    case GN_PICK: OnLineGridLookup(col, row, QGuiApplication::keyboardModifiers()); break;
    // Runs before the cell's list opens, so that the list can be narrowed to what fits the line.
    case GN_LIST_OPENING: ZQSaleLineListFilter(*m_grid, DataSource(), gridMap(), col, row, 0); break;
    case GN_ROW_COMMAND:
        if (row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty())
            EditLineDetails(row);
        break;
    // Adding, removing or moving rows leaves the amounts of the remaining lines as they are, so
    // only the bill is summed again.
    case GN_ROWS_CHANGED:
    case GN_ROW_DELETED:
    case GN_TOTALS: RecalcTotals(); break;
    default: break;
    }
}

// Handles one finished cell. A changed code goes through the item lookup, which recalculates the
// line itself, so that branch returns early. For other cells the order matters: check the entry,
// find the price, work out the amounts, then tell about free goods.
void CBILLFrmSubmitPrice::onCellCommitted(int col, int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    // The item code is kept upper-cased whatever cell changed.
    const QString item = m_grid->GetData(ColItem, row).trimmed().toUpper();
    m_entering = true;
    m_grid->SetData(item, ColItem, row);
    m_entering = false;
    if (col == ColItem) {
        // Emptying the code empties the whole line, since price and quantity mean nothing without
        // an item.
        if (item.isEmpty()) {
            ClearLine(row);
            return;
        }
        if (item == QLatin1String(".")) {
            // A text line keeps its name and description only.
            m_entering = true;
            // Blanks from the unit to the amount and leaves code and name alone. The totals are
            // then summed again, because the line may have held an amount before it became text.
            ZQBlankLine(*m_grid, row, ColUnit, ColAmount, ShOldItem, ShDesc);
            m_entering = false;
            RecalcTotals();
            return;
        }
        // An unknown code is not left on the grid: the user is told and the line is cleared.
        if (!LookupLineItem(row)) {
            ZQUi().MessageBox(this, ZQRes("NOT_SEEITEMCODE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            ClearLine(row);
        }
        return;
    }
    if (item.isEmpty())
        return;
    // A priced line cannot be given an amount of zero or less. With a price of 50 and a typed
    // amount of 0, the user is told and the line and totals are not recalculated from it.
    if (col == ColAmount && cell(ColPrice, row) > 0 && cell(ColAmount, row) <= 0) {
        refuseKey("CHECK_WRONG_AMOUNT");
        return;
    }
    if (col == ColPrice)
        warnLowCost(row, "SALE_LOW_COST");
    // Must come before RecalcLine. If a new quantity brings the price from 100 to 90, the amount
    // has to be worked out from 90.
    if (col == ColUnit || col == ColQty)
        PriceLine(row);
    // Unit, quantity, price, discount, amount and send all bear on the money. The name and mark
    // columns lie outside the range and change nothing.
    if (col >= ColUnit && col <= ColSend)
        RecalcLine(row, col);
    if (col == ColUnit || col == ColQty)
        tellFreeGoods(row);
}

// Only writes to the status bar; the grid and the totals stay as they are.
void CBILLFrmSubmitPrice::tellFreeGoods(int row)
{
    // A quotation prices the goods; the free goods a promotion gives with
    // them come on the sales order that takes it: the clerk is told which.
    const QString said = ZQFreeGoodsNotAddedText(DataSource(), "PROMOTION_FREE_NOT_QUOTED", row, GetDlgItemText(IDC_ARCODE).trimmed(),
                                                 m_grid->GetData(ColItem, row).trimmed().toUpper(), lineCode(ColUnit, row),
                                                 cell(ColQty, row), GetDlgItemText(IDC_DOCDATE), ZQAppDocSettings());
    if (!said.isEmpty())
        SetStatusBarText(said);
}

// --- an item's line ----------------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::OnLineGridLookup(int col, int row, Qt::KeyboardModifiers mods)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // Only the code cell has item lists here. A pick on another cell merely selects it.
    if (col != ColItem) {
        m_grid->Select(col, row);
        return;
    }
    // Items offered by customer group: the customer comes first and stays.
    if (app.IsCustGroup == 1) {
        if (GetDlgItemText(IDC_ARCODE).trimmed().isEmpty()) {
            refuseKey("MSG_FINDITEM_ARGROUP", IDC_ARCODE);
            return;
        }
        EnableControl(IDC_ARCODE, false);
    }
    // Items offered by the salesperson's group: the salesperson comes first and stays.
    if (app.IsUserGroup == 1) {
        if (listCode(IDC_SALECODE).isEmpty()) {
            refuseKey("MSG_FINDITEM_SALEGROUP", IDC_SALECODE);
            return;
        }
        EnableControl(IDC_SALECODE, false);
    }
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    // The item the list picked onto the line, its price checked against the cost;
    // a set takes one and the next line is selected.
    auto take = [&](const QString& code, const QString& unit) {
        const bool was = m_entering;
        m_entering = true;
        // The code also goes into the open editor, which would otherwise still hold the text typed
        // before the pick.
        if (m_grid->ActiveEditor())
            m_grid->SetControlData(code);
        m_grid->SetData(code, ColItem, row);
        if (!unit.isEmpty())
            m_grid->SetData(unit, ColUnit, row);
        // A pick on the row past the last record must first make it a record, because RecalcLine,
        // called from the lookup, ignores rows beyond the record count.
        if (row >= m_grid->GetRecordCount())
            m_grid->AppendRow();
        m_entering = was;
        if (!LookupLineItem(row))
            return;
        warnLowCost(row, "SET_SALE_LOW_COST");
        if (m_grid->GetShadowData(ShItemType, row).toInt() == 7) {
            m_entering = true;
            m_grid->SetData(MoneyType(1, app.QtyPoint), ColQty, row);
            m_entering = was;
            RecalcLine(row, ColQty);
            m_grid->Select(ColItem, row + 1);
        }
    };
    // Both keys together must be tested first, or the Shift branch would catch them.
    if (ctrl && shift) {
        CQRowset rs(ds);
        CExQList list(this);
        list.SetDataFolder(app.GetDataFolder());
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig2"), m_grid->GetControlData()) && !rs.IsEOF())
            take(rs.GetFieldValue("ItemCode").trimmed().toUpper(), rs.GetFieldValue("UnitCode").trimmed());
    } else if (shift) {
        // The find dialog: the first item takes this line, each further one a line of its own,
        // completed when its line is next edited.
        CQRowset picked(ds);
        CMyDlgFindGoods2 dlg(this);
        if (dlg.LoadTransFindConfig(picked, QStringLiteral("ItemTransConfig")) && picked.IsOpen() && !picked.IsEOF()) {
            const bool was = m_entering;
            m_entering = true;
            // A row without a code is skipped while first stays true, so it does not use up the
            // current line. With four lines and row 1 selected, codes A, blank and B put A on row
            // 1 and B on row 4.
            for (bool first = true, more = true; more; more = picked.FetchRow()) {
                const QString code = picked.GetFieldValue("Code").trimmed();
                if (code.isEmpty())
                    continue;
                const int at = first ? row : m_grid->GetRecordCount();
                if (first && m_grid->ActiveEditor())
                    m_grid->SetControlData(code);
                m_grid->SetData(code, ColItem, at);
                m_grid->SetData(ZQMasterName(ZQNameKind::Item, picked), ColName, at);
                if (at >= m_grid->GetRecordCount())
                    m_grid->AppendRow();
                first = false;
            }
            m_entering = was;
            m_grid->Redraw();
        }
    } else if (ctrl) {
        // No result of the finder is read here; the line stays as it was.
        CICDlgStockMasterFiding finder(this);
        ZQUi().DoModal(&finder);
    } else {
        CQRowset rs(ds);
        CExQList list(this);
        list.SetDataFolder(app.GetDataFolder());
        // No unit is passed on, so LookupLineItem chooses it from the item card.
        if (list.Browse2(rs, QStringLiteral("ItemTransConfig"), m_grid->GetControlData()) && !rs.IsEOF())
            take(rs.GetFieldValue("Code").trimmed().toUpper(), QString());
    }
    m_grid->Select(col, row);
}

// The price typed is in the bill's currency and the cost in the home currency, so the price is
// converted first: 10 at a rate of 35 is compared as 350. Without a currency code or a positive
// rate it is compared as typed. The company option PriceWarning switches the check on, and a line
// without a price raises no warning.
void CBILLFrmSubmitPrice::warnLowCost(int row, const char* key)
{
    const CZQSWinApp& app = ZQApp();
    // A warning only: a price at or below the item's cost, compared in the home currency.
    double price = cell(ColPrice, row);
    if (!Other.CurrencyCode.isEmpty() && Other.ExchangeRate > 0)
        price = ZQRound(price * Other.ExchangeRate, app.PricePoint);
    if (companyOption("PriceWarning") == 1 && price != 0
        && GetItemUnitCost(DataSource(), m_grid->GetData(ColItem, row).trimmed(), lineCode(ColUnit, row), price, QString(),
                           ZQAppDocSettings()))
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// Completes a line from its code and recalculates it. Returns 0 for an empty code or an item that
// cannot be read, and the caller then decides what becomes of the line. Most fields are filled
// only where blank, so that entries of the user survive when the same line is looked up again.
int CBILLFrmSubmitPrice::LookupLineItem(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    QString code = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (code.isEmpty())
        return 0;
    const bool was = m_entering;
    m_entering = true;
    // Former type and former item are read now because both hidden cells are overwritten further
    // down.
    const int formerType = m_grid->GetShadowData(ShItemType, row).toInt();
    const QString oldItem = m_grid->GetShadowData(ShOldItem, row).trimmed();
    // "qty*barcode" (or "qty_barcode"): a quantity and the item of the barcode.
    const ZQSaleCodeEntry entry = ZQTakeSaleCode(ds, *m_grid, row, ColItem, ShBarCode, code, QString(), app.QtyPoint);
    code = entry.item;
    ZQSaleItemCard card;
    // The guard must be restored on this way out too, or the grid would stay deaf to later
    // entries.
    if (!ZQReadSaleItem(ds, code, card)) {
        m_entering = was;
        return 0;
    }
    const bool sameItem = oldItem == code;
    m_grid->SetData(ZQMasterName(ZQNameKind::Item, card.name1, card.name2), ColName, row);
    // Unit: a parallel-unit item's own, the barcode's, else the item's sale unit for a new item.
    if (card.unitType == 2)
        m_grid->SetData(card.oppositeUnit, ColUnit, row);
    else if (!sameItem || lineCode(ColUnit, row).isEmpty())
        m_grid->SetData(entry.barcodeUnit.isEmpty() ? card.saleUnit : entry.barcodeUnit, ColUnit, row);
    // "3*barcode" on a line without a quantity gives 3, a plain code gives 1. A quantity above
    // zero is kept. A line that was an item set (type 7) is not given a default.
    if (cell(ColQty, row) <= 0 && formerType != 7)
        m_grid->SetData(MoneyType(entry.qty > 0 ? entry.qty : 1.0, app.QtyPoint), ColQty, row);
    const QString setCode = m_grid->GetShadowData(ShItemSet, row).trimmed();
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    // A price above zero is kept. Otherwise it is asked for a quantity of 1; PriceLine asks again
    // with the line's own quantity when unit or quantity is changed.
    if (cell(ColPrice, row) <= 0) {
        QString word;
        double price = ResolveSalePrice(ds, code, entry.barcodeUnit.isEmpty() ? card.saleUnit : entry.barcodeUnit,
                                        GetDlgItemText(IDC_DOCDATE), 1.0, customer, word, taxType(), comboIndex(IDC_QUOTYPE),
                                        MoneyValue(lineCode(ColSend, row), 0) != 0 ? 1 : 0, ZQAppDocSettings());
        // A line that came from an item set takes its component price instead of the normal one. A
        // set inside a set keeps the normal price.
        if (!setCode.isEmpty() && card.stockType != 7)
            price = ZQSaleComponentPrice(ds, code, setCode, customer, app.PricePoint);
        m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
    }
    // A new quotation gives the customer's line discount to a line without one.
    if (companyOption("DetailDiscount") == 1 && IsNewRecord() && m_grid->GetData(ColDiscount, row).trimmed().isEmpty())
        m_grid->SetData(OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("DetailDiscount"), customer)
                            .trimmed(),
                        ColDiscount, row);
    m_grid->SetShadowData(QString::number(card.stockType), ShItemType, row);
    // Filled only when blank, because the user may have changed the description in the line
    // details.
    if (m_grid->GetShadowData(ShDesc, row).trimmed().isEmpty())
        m_grid->SetShadowData(card.description, ShDesc, row);
    m_grid->SetShadowData(card.oppositeUnit2, ShOppUnit, row);
    m_grid->SetShadowData(QString::number(card.exceptTax), ShExceptTax, row);
    const QString* classes[] = {&card.category, &card.group, &card.brand, &card.type, &card.format};
    // Counts on the five hidden columns from ShCategory to ShFormat standing next to each other in
    // the Shadow enum, in the same order as classes. A column inserted between them would put
    // values in the wrong place.
    for (int i = 0; i < 5; ++i)
        if (m_grid->GetShadowData(ShCategory + i, row).trimmed().isEmpty())
            m_grid->SetShadowData(*classes[i], ShCategory + i, row);
    m_grid->SetShadowData(card.saleWH, ShWH, row);
    m_grid->SetShadowData(card.saleShelf, ShShelf, row);
    m_grid->SetShadowData(code, ShOldItem, row);
    const struct {
        int shadow;
        const QString& value;
    } looks[] = {{ShColor, card.color}, {ShSize, card.size}, {ShStyle, card.style}};
    for (const auto& l : looks)
        if (m_grid->GetShadowData(l.shadow, row).trimmed().isEmpty())
            m_grid->SetShadowData(l.value, l.shadow, row);
    // An item set typed on the last line brings its components below it.
    if (card.stockType == 7 && row + 1 >= m_grid->GetRecordCount()) {
        CQRowset parts(ds);
        if (parts.Open(QStringLiteral("SELECT ItemCode, UnitCode, Qty FROM ZQITEMComponents WHERE ParentCode = ? ORDER BY RowOrder"),
                       {code})) {
            for (; !parts.IsEOF(); parts.FetchRow()) {
                const int r = m_grid->GetRecordCount();
                m_grid->SetData(parts.GetFieldValue(1).trimmed().toUpper(), ColItem, r);
                m_grid->SetData(parts.GetFieldValue(2).trimmed(), ColUnit, r);
                m_grid->SetData(MoneyType(parts.GetFieldValueDouble(3, app.QtyPoint), app.QtyPoint), ColQty, r);
                // The set code must be on the row before the lookup, which reads it to choose the
                // component price. The row must also be appended first, or its amounts would not
                // be calculated.
                m_grid->SetShadowData(code, ShItemSet, r);
                m_grid->AppendRow();
                // The component is completed by this same method. It is the last row at that
                // moment, so a component that is itself a set brings its own parts too.
                LookupLineItem(r);
            }
        }
    }
    m_entering = was;
    // Runs after the cells are complete, and also sums the bill again.
    RecalcLine(row, ColItem);
    return 1;
}

// Called when unit or quantity changes. A price found replaces the one on the line, even one typed
// by hand. Empty lines and text lines are left alone.
void CBILLFrmSubmitPrice::PriceLine(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    const QString own = m_grid->GetData(ColDiscount, row).trimmed();
    // The lookup receives the line's discount word and may change it. If it comes back empty, the
    // line's own word is put back, so a discount is not lost.
    QString word = own;
    // The thousands commas are removed before the text is read as a number, so "1,200" counts as
    // 1200.
    const double qty = MoneyValue(QString(m_grid->GetData(ColQty, row)).remove(QLatin1Char(',')), app.QtyPoint);
    const double price = ResolveSalePrice(ds, item, lineCode(ColUnit, row), GetDlgItemText(IDC_DOCDATE), qty,
                                          GetDlgItemText(IDC_ARCODE).trimmed(), word, taxType(), comboIndex(IDC_QUOTYPE),
                                          MoneyValue(lineCode(ColSend, row), 0) != 0 ? 1 : 0, ZQAppDocSettings());
    const bool was = m_entering;
    m_entering = true;
    // When no price is found, the one already on the line stays instead of becoming zero.
    if (price > 0)
        m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
    m_grid->SetData(word.isEmpty() ? own : word, ColDiscount, row);
    m_entering = was;
}

// The column tells the shared calculation which cell was changed: for ColAmount the typed amount
// stands, for the others it is worked out. Tax type, tax rate and exchange rate come from the
// header, so a change there calls for this on each line. The bill is always summed afterwards.
void CBILLFrmSubmitPrice::RecalcLine(int row, int col)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const bool was = m_entering;
    m_entering = true;
    ZQSaleLineAmounts(*m_grid, row, col, {ColQty, ColPrice, ColDiscount, ColAmount, ShDiscountAmount, ShExceptTax, ShNetAmount, ShHomeAmount},
                      taxType(), fieldNumber(IDC_TAXRATE), exchangeRate(), companyOption("DISCOUNTMETHOD") == 1);
    m_entering = was;
    RecalcTotals();
}

// Empties the cells but keeps the row. The recalculation at the end takes the line's former amount
// out of the bill totals.
void CBILLFrmSubmitPrice::ClearLine(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const bool was = m_entering;
    m_entering = true;
    ZQBlankLine(*m_grid, row, ColItem, ColAmount, ShOldItem);
    m_entering = was;
    RecalcLine(row, ColQty);
}

// Copies the line into the dialog and, on OK, back again. The department offered is the header's
// when the line has none, and OK then stores it on the line.
void CBILLFrmSubmitPrice::EditLineDetails(int row)
{
    const int digits = ZQApp().AmountPoint;
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row).trimmed(); };
    const bool textLine = m_grid->GetData(ColItem, row).trimmed() == QLatin1String(".");
    CBILLDlgQuotationLineOther dlg;
    dlg.m_ItemCode = m_grid->GetData(ColItem, row).trimmed();
    // A text line may carry its text only in the name cell, so the name is offered when there is
    // no description. On OK the comment goes into both places.
    dlg.m_Comment = textLine && sh(ShDesc).isEmpty() ? m_grid->GetData(ColName, row) : sh(ShDesc);
    dlg.m_DepartCode = sh(ShDepart).isEmpty() ? listCode(IDC_DEPART) : sh(ShDepart);
    dlg.m_ProjectCode = sh(ShProject);
    dlg.m_AllocateCode = sh(ShAllocate);
    dlg.m_QuotationStatus = sh(ShStatus);
    dlg.m_NetAmount = shadowNumber(ShNetAmount, row);
    // The home amount is carried with nine decimals in both directions, because it results from
    // multiplying by an exchange rate and would lose digits at the normal amount precision.
    dlg.m_HomeAmount = shadowNumber(ShHomeAmount, row, 9);
    dlg.m_DeliveryCharge = shadowNumber(ShTransport, row);
    QString* codes[] = {&dlg.m_CategoryCode, &dlg.m_GroupCode, &dlg.m_BrandCode, &dlg.m_TypeCode, &dlg.m_FormatCode};
    for (int i = 0; i < 5; ++i)
        *codes[i] = sh(ShCategory + i);
    dlg.m_ColorCode = sh(ShColor);
    dlg.m_SizeCode = sh(ShSize);
    dlg.m_StyleCode = sh(ShStyle);
    if (dlg.DoModal() == IDOK) {
        // The guard covers the whole copy back, so the cells are not handled one by one as if they
        // had been typed.
        m_entering = true;
        if (textLine && !dlg.m_Comment.isEmpty())
            m_grid->SetData(dlg.m_Comment, ColName, row);
        const struct {
            int shadow;
            const QString& value;
        } back[] = {{ShDesc, dlg.m_Comment},          {ShProject, dlg.m_ProjectCode},    {ShAllocate, dlg.m_AllocateCode},
                    {ShDepart, dlg.m_DepartCode},     {ShStatus, dlg.m_QuotationStatus}, {ShCategory, dlg.m_CategoryCode},
                    {ShGroup, dlg.m_GroupCode},       {ShBrand, dlg.m_BrandCode},        {ShTypeCode, dlg.m_TypeCode},
                    {ShFormat, dlg.m_FormatCode},     {ShColor, dlg.m_ColorCode},        {ShSize, dlg.m_SizeCode},
                    {ShStyle, dlg.m_StyleCode}};
        for (const auto& b : back)
            m_grid->SetShadowData(b.value, b.shadow, row);
        m_grid->SetShadowData(MoneyType(dlg.m_NetAmount, digits), ShNetAmount, row);
        m_grid->SetShadowData(MoneyType(dlg.m_DeliveryCharge, digits), ShTransport, row);
        m_grid->SetShadowData(MoneyType(dlg.m_HomeAmount, 9), ShHomeAmount, row);
        m_entering = false;
    }
    // A changed transport charge changes the transport total.
    RecalcTotals();
}

// --- the bill totals ---------------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::RecalcTotals(double typedTransport)
{
    // Sums the lines into the three tax classes and hands over to CalcBillTax. Amounts are added
    // up from the grid each time, never adjusted by a difference, so the method may be called as
    // often as needed.
    const int digits = ZQApp().AmountPoint;
    double taxable = 0, exempt = 0, zero = 0, transport = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // The charge is per unit and rounded per line: a quantity of 3 at 10 adds 30. It is added
        // before the test for an item, so the charge of a text line counts whenever that line has
        // a quantity.
        transport += ZQRound(cell(ColQty, row) * shadowNumber(ShTransport, row), digits);
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        // The order of the array is the meaning of amountClass: 0 taxable, 1 exempt, 2 zero-rated.
        double* sums[] = {&taxable, &exempt, &zero};
        *sums[amountClass(row)] += cell(ColAmount, row);
    }
    // Must be set before CalcBillTax, which adds it to the net.
    ZeroTaxAmount = ZQRound(zero, digits);
    // The default of -1 means nothing was typed, while a typed 0 does stand. It holds for this
    // call only; the next call without an argument takes the lines' charges again.
    if (typedTransport >= 0)
        transport = typedTransport;
    setNumber(IDC_TRANSPORT, transport);
    // Transport is part of the taxable goods: 1000 of goods and 30 of transport give 1030. This
    // field and the exempt one must be written before CalcBillTax, which reads both back from the
    // form.
    setNumber(IDC_SUMITEM, ZQRound(taxable + transport, digits));
    setNumber(IDC_EXEMPT, ZQRound(exempt, digits));
    CalcBillTax();
    tellBillPromotion(fieldNumber(IDC_SUMITEM));
}

// Comes after the totals because it needs the finished goods value. It only writes to the status
// bar and changes no amount.
void CBILLFrmSubmitPrice::tellBillPromotion(double goods)
{
    // A quotation takes no bill promotion; the sales order taking it applies
    // the one that holds then: where one holds for a bill that carries no
    // discount, the clerk is told which, and what it takes off.
    if (!DiscountWord.trimmed().isEmpty())
        return;
    const QString said = ZQBillPromotionNotAppliedText(DataSource(), "PROMOTION_BILL_NOT_QUOTED", GetDlgItemText(IDC_ARCODE).trimmed(),
                                                       comboIndex(IDC_QUOTYPE), goods, GetDlgItemText(IDC_DOCDATE), ZQAppDocSettings());
    if (!said.isEmpty())
        SetStatusBarText(said);
}

// Takes the goods value from its field, not from the lines, so it serves a sum typed by the user
// as well as one from RecalcTotals. The discount is worked out anew from DiscountWord each time.
void CBILLFrmSubmitPrice::CalcBillTax()
{
    const int digits = ZQApp().AmountPoint;
    const ZQSaleBillTotals t = ZQSaleBillTotalsOf(taxType(), fieldNumber(IDC_SUMITEM), fieldNumber(IDC_TAXRATE), DiscountWord, digits);
    AfterDiscount = t.afterDiscount;
    BillBeforeTax = t.beforeTax;
    // A bill that gives no price shows blank fields, not zeros.
    if (t.priced) {
        setNumber(IDC_DISCOUNT, t.discount);
        setNumber(IDC_TAXAMOUNT, t.tax);
        setNumber(IDC_TOTALTAX, t.total);
    } else {
        for (int id : {IDC_DISCOUNT, IDC_TAXAMOUNT, IDC_TOTALTAX})
            SetDlgItemText(id, QString());
    }
    // Exempt and zero-rated goods bypass discount and VAT and join only here: 200 exempt, 100
    // zero-rated and a total of 1070 give 1370. The net is rounded, while the home amount keeps
    // all the digits of the multiplication.
    const double net = ZQRound(fieldNumber(IDC_EXEMPT) + ZeroTaxAmount + t.total, digits);
    setNumber(IDC_NET, net);
    Other.NetAmount = net;
    Other.HomeAmount = net * exchangeRate();
}
