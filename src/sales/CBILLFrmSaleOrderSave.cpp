// The sales order's checks, its save on the document road, its loading, and
// the checks of its delete and cancel.

#include "CBILLFrmSaleOrder.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQCreditCheck.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialect.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQRemainQty.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQSalePrint.h"
#include "ZQSideCommon.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {

// The difference is rounded, not the two values. At two decimals 1.004 and 1.006 count as equal,
// since -0.002 rounds to 0, although rounded one by one they would give 1.00 and 1.01. Amounts of
// 100.00 and 100.01 differ.
bool sameAt(double a, double b, int digits) { return ZQRound(a - b, digits) == 0.0; }

// The quotations (refType 1) or reservations (3) the stored lines of an order came from.
QStringList storedSources(CQDataSource& ds, const QString& docNo, int refType)
{
    QStringList out;
    CQRowset rs(ds);
    // A line without a RefType counts as one from a quotation, the same default that LineValues
    // writes. A failed query returns the same empty list as an order without sources, so the
    // caller cannot tell the two apart.
    if (!rs.Open(QStringLiteral("SELECT DISTINCT StkReserveNo FROM ZQSaleOrderSub WHERE DocNo = ? AND TransState = 0"
                                " AND StkReserveNo IS NOT NULL AND COALESCE(RefType, 1) = ?"),
                 {docNo, refType}))
        return out;
    for (; !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(1).trimmed().isEmpty())
            out << rs.GetFieldValue(1).trimmed();
    return out;
}

} // namespace

// The documents that take an order's lines: invoice lines (RefType 1),
// dispatch lines and cancelled quantities.
bool ZQSaleOrderIsUsed(CQDataSource& ds, const QString& docNo, bool* failed)
{
    // Each row names a table, the column in it that holds the order number, and an extra condition
    // put at the end of the query. A new kind of document that takes order lines needs a row here,
    // or orders it has taken could still be changed, deleted and cancelled.
    static const char* const takers[][3] = {{"ZQArInvoiceSub", "SORefNo", " AND RefType = 1"},
                                            {"ZQDeliveryOrderSub", "SORefNo", ""},
                                            {"ZQSOVoidSub", "SONo", ""},
                                            // a reservation taken by sales orders
                                            {"ZQSaleOrderSub", "StkReserveNo", " AND RefType = 3"}};
    for (const auto& t : takers) {
        const QString table = QLatin1String(t[0]);
        // A database may lack some of these tables; a missing one has taken nothing and is passed
        // over instead of making the query fail.
        if (!ds.Dialect().TableExists(ds, table))
            continue;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND COALESCE(TransState, 0) = 0"
                                    " AND COALESCE(IsCancel, 0) = 0%3")
                         .arg(table, QLatin1String(t[1]), QLatin1String(t[2])),
                     {docNo})) {
            // A query that fails answers true, so an order whose use is unknown is treated as
            // used. OnCheckStored passes failed to tell this case from a real use; the checks on
            // the form pass nothing and refuse in both cases.
            if (failed)
                *failed = true;
            return true;
        }
        if (!rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
            return true;
    }
    return false;
}

// --- the checks before a save ---------------------------------------------------------------------------

int CBILLFrmSaleOrder::ConfirmSaveData()
{
    // The checks run in a fixed order and stop at the first refusal: number, date, customer,
    // rights, status, credit, lines, totals, stock. A result of 1 lets the save go on. The checks
    // are not all passive: the credit check sets HoldingStatus, CrAuthorizeMan and LoadedConfirm,
    // which HeaderValues later writes, and lines without a quantity may be removed from the grid.
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const bool editing = !IsNewRecord();
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (!ZQCheckGivenNumber(*this, *m_number))
        return 0;
    // An edited order may be given another number, but not one that a stored order already has.
    // The test is skipped while the number is unchanged, as the order would then find itself. The
    // number of a new order is checked at the end.
    if (editing && docNo != CurrentKey().toUpper()
        && !OLEDBGetTableData(QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty())
        return refuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
    if (storedDate(IDC_DOCDATE).isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    if (customer.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTARCODE", IDC_ARCODE);
    if (!ZQCheckSaleLineRights(*this, *m_grid, ColItem, ColPrice, ColDiscount, ColAmount, companyOption("DetailDiscount")))
        return 0;
    if (!ZQCheckGivenHeader(*this, {IDC_DISCOUNT, IDC_DISCOUNT_BUTTON, IDC_TAXRATE, IDC_TAXAMOUNT}, companyOption("BillDiscount")))
        return 0;
    // The status and use checks come before the credit check, so that an
    // order that may not change is never touched by it.
    // A confirmed order is refused as one taken.
    if (editing
        && ZQRefuseSaleDocResave(*this, LoadedCancel == 1, false,
                                 LoadedConfirm == 1 || LoadedBillStatus == 1 || ZQSaleOrderIsUsed(ds, CurrentKey())))
        return 0;
    // Credit: an order on credit over the customer's limit is approved, held or refused.
    const int kind = comboIndex(IDC_ORDERKIND);
    // In home money, as the credit left is: an order in foreign money at its rate.
    double amount = ZQCreditHome(ds, fieldNumber(IDC_NET), exchangeRate());
    // When a stored credit order of the same customer is edited, its old net amount is taken off
    // and just the increase is checked. With 1,000 stored and 1,200 now in home money, 200 is
    // asked for; lowered to 900 the result is -100 and no check is made. The old amount is
    // converted at its stored rate, not at the rate now on the form.
    if (editing && (LoadedBillType == 1 || LoadedBillType == 3) && customer.compare(LoadedArCode, Qt::CaseInsensitive) == 0)
        amount -= ZQCreditHome(ds, LoadedNetAmount,
                               ZQFirstValue(ds, QStringLiteral("SELECT ExchangeRate FROM ZQSaleOrder WHERE DocNo = ?"), {CurrentKey()})
                                   .toDouble());
    // The check is made for order kinds 1 and 3 when the company option is on. An order already
    // held for the same customer is not asked about again, unless it was recalled from a hold
    // bill. Leaving this block out keeps the HoldingStatus and CrAuthorizeMan that the form
    // already has.
    if ((kind == 1 || kind == 3) && amount > 0 && companyOption("CreditLimitFlag") == 1
        && (HoldingStatus != 1 || customer != LoadedArCode || RecalledHold == 1)) {
        CrAuthorizeMan.clear();
        // CheckCreditLimit can change flag: 0 means refused, 1 lets the order through and 2 keeps
        // it on hold. A return value of 0 ends the save before flag is looked at.
        int flag = 1;
        QString approver;
        if (CheckCreditLimit(customer, amount, flag, approver) == 0)
            return 0;
        if (flag == 0) {
            // Refused by the approver: the order is not saved and stays on screen to be changed.
            return 0;
        }
        // The 2 is carried to the save in LoadedConfirm, where HeaderValues writes it as
        // IsConfirm. It differs from 1, the value that marks a confirmed order and blocks later
        // changes.
        if (flag == 1)
            LoadedConfirm = 2;
        // With flag 2 the order is still saved, but as held, and OnPrintForm then refuses to print
        // it. With flag 1 an earlier hold is lifted.
        HoldingStatus = flag == 2 ? 1 : 0;
        CrAuthorizeMan = approver;
    }
    const int rows = m_grid->GetRecordCount();
    bool anyLine = false;
    for (int row = 0; row < rows && !anyLine; ++row)
        anyLine = !m_grid->GetData(ColItem, row).trimmed().isEmpty();
    if (!anyLine)
        return refuseKey("CANNOT_SAVE_NOTITEM");
    m_grid->Select(ColItem, 0);
    // With StockLocationMode 1 a line may lack its warehouse and shelf; the unit is demanded in
    // both modes.
    const bool fixedLocation = app.StockLocationMode == 1;
    QStringList asked;
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        const int type = m_grid->GetShadowData(ShItemType, row).toInt();
        // Lines of item type 1 or 7, empty lines and the text line "." are passed over for the
        // whole loop body, so they need neither stock nor warehouse, shelf or unit.
        if (type == 1 || type == 7 || item.isEmpty() || item == QLatin1String("."))
            continue;
        // The warehouse must hold what the order takes, less what other orders hold.
        if (app.ItemWarehouseRestriction != 0 || m_grid->GetShadowData(ShStockProcess, row).toInt() == 1) {
            // The new quantity and the stored one are both turned into the base unit, because the
            // clerk may have changed the unit as well. With 12 pieces to a box, a stored line of 2
            // boxes changed to 30 pieces compares 24 with 30. The old unit and quantity are those
            // that loadLines kept in the shadow cells.
            QString unit = lineCode(ColUnit, row), oldUnit = m_grid->GetShadowData(ShOldUnit, row).trimmed();
            const double base = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
            const double oldBase = editing ? ConvertToBaseUnitQty(ds, item, oldUnit,
                                                                  MoneyValue(m_grid->GetShadowData(ShOldQty, row), app.QtyPoint),
                                                                  app.QtyPoint)
                                           : 0;
            // A back-dated order asks for the stock at its date first.
            if (!asked.contains(item, Qt::CaseInsensitive)) {
                // The request is made per item and not per line, so an item on five lines asks
                // once. It has to come before GetWarehouseStockQty, which is given the same
                // session and date.
                asked << item;
                RequestStockBalanceCalc(ds, StockSession(), GetDlgItemText(IDC_DOCDATE), item, ZQAppDocSettings());
            }
            if (!GetWarehouseStockQty(ds, item, lineCode(ColWH, row), lineCode(ColShelf, row), unit, base, false, oldBase,
                                      StockSession(), GetDlgItemText(IDC_DOCDATE), ZQAppDocSettings()))
                return lineRefusal(row, ColItem,
                                   QStringLiteral("%1 [%2] %3 %4 %5")
                                       .arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT"))
                                       .arg(row + 1)
                                       .arg(ZQRes("CANNOT_SUBTRACT")));
        }
        // Items are added and none is taken out, so the list holds the items the order was loaded
        // with, even those whose lines were since deleted, together with those now on the grid.
        if (!LoadedItems.contains(item, Qt::CaseInsensitive))
            LoadedItems << item;
        // The third place stays open here and is filled by the check that fails, so the three
        // refusals below share the item part of the message.
        const QString missing = QStringLiteral("%1  %2  %3").arg(ZQRes("NOT_SAVE_FORMITEM"), item);
        if (!fixedLocation && lineCode(ColWH, row).isEmpty())
            return lineRefusal(row, ColWH, missing.arg(ZQRes("NOT_SET_WHCODE")));
        if (!fixedLocation && lineCode(ColShelf, row).isEmpty())
            return lineRefusal(row, ColShelf, missing.arg(ZQRes("NOT_SET_SHELFCODE")));
        if (lineCode(ColUnit, row).isEmpty())
            return lineRefusal(row, ColUnit, missing.arg(ZQRes("NOT_SET_UNITCODE")));
    }
    // Lines without a quantity: the clerk may have them removed.
    for (int row = 0; row < m_grid->GetRecordCount();) {
        // The clerk is asked once at most. Answering yes removes this line and the later ones
        // without a quantity; any other answer keeps them, moves to the quantity cell and goes on
        // with the remaining checks. Empty lines and text lines are not counted as lines without a
        // quantity.
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String(".") || !sameAt(cell(ColQty, row), 0, app.QtyPoint)) {
            ++row;
            continue;
        }
        if (ZQUi().MessageBox(this, QStringLiteral("%1 %2 %3").arg(ZQRes("WANT_DELETE_ITEM"), ZQRes("QTY_ZERO"), ZQRes("LIST_ITEM_TITLE")),
                              ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            != IDYES) {
            m_grid->Select(ColQty, row);
            break;
        }
        // Yes: this line and every later line without a quantity go.
        for (int r = m_grid->GetRecordCount() - 1; r >= row; --r) {
            const QString it = m_grid->GetData(ColItem, r).trimmed();
            if (!it.isEmpty() && it != QLatin1String(".") && sameAt(cell(ColQty, r), 0, app.QtyPoint))
                m_grid->DeleteRow(r);
        }
        m_grid->Redraw();
        // The sums on the form must follow the removed lines, as the header sum is compared with
        // the lines further down.
        RecomputeTotals();
        break;
    }
    double items = 0;
    const bool perUnit = companyOption("DISCOUNTMETHOD") == 1, exact = companyOption("IsDepositCheck") == 1;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        const int type = m_grid->GetShadowData(ShItemType, row).toInt();
        const double amount = cell(ColAmount, row), qty = cell(ColQty, row), price = cell(ColPrice, row);
        // A priced line must have a positive amount. Item types 1 and 7 and text lines are exempt
        // here, though they still meet the amount check below when they have both a quantity and a
        // price.
        if (type != 1 && type != 7 && item != QLatin1String(".") && price > 0 && amount <= 0)
            return lineRefusal(row, ColAmount, ZQRes("CHECK_AMOUNT_ZERO"));
        // Just the lines of amount class 0 go into the sum that must match the header.
        if (amountClass(row) == 0)
            items += amount;
        // Without a quantity or a price there is nothing to work the amount out from.
        if (qty == 0 || price == 0)
            continue;
        const double expected =
            ZQSaleLineAmountOf(qty, price, m_grid->GetData(ColDiscount, row).trimmed(), perUnit, app.PricePoint, digits).amount;
        // A line with quantity and price may not have a zero amount, whatever the options say. The
        // full comparison depends on the company option: where 150.00 is expected and the line
        // shows 149.00, the line is refused with IsDepositCheck at 1 and passes otherwise.
        if ((amount > -0.0001 && amount < 0.0001) || (exact && !sameAt(amount, expected, digits)))
            return lineRefusal(row, ColAmount,
                               QStringLiteral("%1 %2 %3").arg(ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes("CHECK_WRONG_AMOUNT")));
    }
    const double transport = fieldNumber(IDC_TRANSPORT);
    // The sum on the form includes a positive transport amount, which the lines do not. With
    // 1,050.00 on the form and 50.00 transport, the lines must add up to 1,000.00.
    if (!sameAt(fieldNumber(IDC_SUMITEM) - (transport > 0 ? transport : 0), items, digits))
        return refuseKey("CANNOT_SAVE_SUMGOOD_NOTEQUAL_SUMDETAILIT", IDC_SUMITEM);
    // A sale's lines of one item and warehouse together against its stock.
    if (app.ItemWarehouseRestriction == 2 && comboIndex(IDC_DOCTYPE) == 0) {
        const bool byShelf = companyOption("IsItemRemainQty") == 1;
        QStringList places;
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            if (item.isEmpty() || item == QLatin1String("."))
                continue;
            const int stockType = ZQItemDocInt(ds, item, "StockType");
            const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row);
            // The tab keeps the parts of the key apart, so item A1 in warehouse 2 is not taken for
            // item A in warehouse 12. The shelf is part of the key when stock is checked by shelf.
            const QString place = item + QLatin1Char('\t') + wh + (byShelf ? QLatin1Char('\t') + shelf : QString());
            if (stockType == 1 || stockType == 7 || places.contains(place))
                continue;
            places << place;
            const bool multi = ZQItemDocInt(ds, item, "UnitType") == 1;
            double total = 0, old = 0;
            // The inner loop can start at the current row: had an earlier row shared this place,
            // the place would be listed already and this row passed over.
            for (int r = row; r < m_grid->GetRecordCount(); ++r) {
                if (m_grid->GetData(ColItem, r).trimmed() != item || lineCode(ColWH, r) != wh
                    || (byShelf && lineCode(ColShelf, r) != shelf))
                    continue;
                QString unit = lineCode(ColUnit, r), oldUnit = m_grid->GetShadowData(ShOldUnit, r).trimmed();
                const double q = cell(ColQty, r), o = editing ? MoneyValue(m_grid->GetShadowData(ShOldQty, r), app.QtyPoint) : 0;
                // Items with several units are added up in the base unit; for the others the
                // quantities are used as they stand.
                total += multi ? ConvertToBaseUnitQty(ds, item, unit, q, app.QtyPoint) : q;
                old += multi ? ConvertToBaseUnitQty(ds, item, oldUnit, o, app.QtyPoint) : o;
            }
            const double stock = GetItemStockQty(ds, item, wh, byShelf ? shelf : QString(), StockSession(),
                                                 GetDlgItemText(IDC_DOCDATE), ZQAppDocSettings());
            // The stored quantity of an edited order is given back before the new total is taken
            // off. With 5 in stock and 3 stored, a new total of 8 leaves 0 and passes, while 9
            // leaves -1 and is refused. Rounding to the quantity decimals keeps tiny binary
            // remainders from causing a refusal.
            if (ZQRound(stock + old - total, app.QtyPoint) < 0)
                return refuse(QStringLiteral("%1 %2 [%3] = %4  \n%5 = %6 %7")
                                  .arg(ZQRes("SUMAMOUNT"), ZQRes("ITEMCODE"), item, QString::number(total, 'f', 2), ZQRes("BALANCE"),
                                       QString::number(stock, 'f', 2), ZQRes("STOCK_NOT_ENOUGHLIST")));
        }
    }
    // For a new order the number is tested last, after the other checks have passed.
    if (!editing && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_ARCODE))
        return 0;
    return 1;
}

// --- the save on the road --------------------------------------------------------------------------------

void CBILLFrmSaleOrder::DocumentValues(ZQDocValues& v)
{
    // The base class runs first, so the values set below are the ones that stand.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.partyCode = GetDlgItemText(IDC_ARCODE).trimmed();
    v.currencyCode = listCode(IDC_CURRENCY);
    v.exchangeRate = exchangeRate();
    v.departCode = listCode(IDC_DEPART);
    v.saleCode = listCode(IDC_SALECODE);
    v.projectCode = ProjectCode;
    v.description = MyDescription;
}

// Runs for a save, a delete and a cancel alike, before the stored lines change. It keeps the
// sources of those lines for OnApply and repeats the status check of the form against the
// database. A new order has no stored state, so its lists are emptied and the check passes.
bool CBILLFrmSaleOrder::OnCheckStored(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    // The quotations the stored lines took from, read before they change.
    m_storedQuotations = road.IsNew() ? QStringList() : storedSources(ds, road.StoredNo(), kRefQuotation);
    m_storedReservations = road.IsNew() ? QStringList() : storedSources(ds, road.StoredNo(), kRefReservation);
    if (road.IsNew())
        return true;
    // Made again under the lock: an invoice may have taken the order meanwhile.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(BillStatus, 0) FROM ZQSaleOrder WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    // A missing header row counts as not confirmed and not used; the taker tables are still asked
    // below.
    const int confirmed = rs.IsEOF() ? 0 : rs.GetFieldValueInt(1), status = rs.IsEOF() ? 0 : rs.GetFieldValueInt(2);
    rs.Close();
    const ZQRoadWork work = road.Work();
    // The message follows the work in hand; a confirmed order that is to be deleted gets its own
    // text further down.
    const char* refusal = work == ZQRoadWork::Save     ? "CANNOT_SAVE_BILLSTATUS_REF"
                          : work == ZQRoadWork::Delete ? "CANNOT_DELETE_BILLSTATUS_REF"
                                                       : "CANNOT_CANCEL";
    bool failed = false;
    // The tests run from left to right, so the taker tables are queried only when the header
    // itself does not block the order. If such a query fails, the work stops without the message
    // that the order is in use, since that is not known.
    if (confirmed == 1 || status == 1 || ZQSaleOrderIsUsed(ds, road.StoredNo(), &failed)) {
        if (failed)
            return false;
        road.Refuse(ZQRes(confirmed == 1 && work == ZQRoadWork::Delete ? "NOT_DELETE_ISCONFIRM" : refusal));
        return false;
    }
    return true;
}

// The type of each value matters: OnWriteHeader writes doubles with decimals, ints as whole
// numbers and everything else as text. A new column must therefore be given a value of the right
// C++ type. RecomputeTotals comes first because many of the values below are read from the fields
// and members holding the sums.
QList<QPair<QString, QVariant>> CBILLFrmSaleOrder::HeaderValues()
{
    RecomputeTotals();
    const QString saleCode = listCode(IDC_SALECODE);
    QList<QPair<QString, QVariant>> v = {
        {QStringLiteral("TaxType"), taxType()},
        {QStringLiteral("SOStatus"), comboIndex(IDC_DOCTYPE)},
        {QStringLiteral("ArCode"), GetDlgItemText(IDC_ARCODE).trimmed()},
        {QStringLiteral("DepartCode"), listCode(IDC_DEPART)},
        {QStringLiteral("DueDate"), storedDate(IDC_DUEDATE)},
        {QStringLiteral("CreditDay"), MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0)},
        {QStringLiteral("DeliveryDay"), MoneyValue(GetDlgItemText(IDC_DELIVERYDAY), 0)},
        {QStringLiteral("DeliveryDate"), storedDate(IDC_DELIVERYDATE)},
        {QStringLiteral("UserGroup"),
         OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("UserGroup"), saleCode)},
        {QStringLiteral("SaleCode"), saleCode},
        {QStringLiteral("TaxRate"), fieldNumber(IDC_TAXRATE)},
        {QStringLiteral("RefDocNo"), GetDlgItemText(IDC_REFPONO).trimmed()},
        {QStringLiteral("ContactCode"), listCode(IDC_CONTACT)},
        {QStringLiteral("DeliveryAddr"), DeliveryAddr},
        {QStringLiteral("TimeTransport"), TimeTransport},
        {QStringLiteral("AllocateCode"), AllocateCode},
        {QStringLiteral("ProjectCode"), ProjectCode},
        {QStringLiteral("MyDescription"), MyDescription},
        {QStringLiteral("IsConditionSend"), comboIndex(IDC_SENDCOND)},
        {QStringLiteral("OwnReceive"), OwnReceive},
        {QStringLiteral("CarLicense"), CarLicense},
        {QStringLiteral("BillType"), comboIndex(IDC_ORDERKIND)},
        {QStringLiteral("PORefNo"), PORefNo},
        {QStringLiteral("BillGroup"), BillGroup},
        {QStringLiteral("CurrencyCode"), listCode(IDC_CURRENCY)},
        {QStringLiteral("ZeroTaxAmount"), ZeroTaxAmount},
        {QStringLiteral("CrAuthorizeMan"), CrAuthorizeMan},
        {QStringLiteral("ExChangeRate"), exchangeRate()},
        {QStringLiteral("RecurName"), RecurNameKept},
        {QStringLiteral("HoldingStatus"), HoldingStatus},
        {QStringLiteral("SumOfItemAmount"), fieldNumber(IDC_SUMITEM)},
        {QStringLiteral("DiscountWord"), DiscountWord},
        {QStringLiteral("DiscountAmount"), fieldNumber(IDC_DISCOUNT)},
        {QStringLiteral("BeforeTaxAmount"), BillBeforeTax},
        {QStringLiteral("AfterDiscount"), AfterDiscount},
        {QStringLiteral("TaxAmount"), fieldNumber(IDC_TAXAMOUNT)},
        {QStringLiteral("TotalAmount"), fieldNumber(IDC_TOTALTAX)},
        {QStringLiteral("ExceptTaxAmount"), fieldNumber(IDC_EXEMPT)},
        {QStringLiteral("NetAmount"), fieldNumber(IDC_NET)},
        {QStringLiteral("TotalTransport"), fieldNumber(IDC_TRANSPORT)},
        {QStringLiteral("IsUseRobotSale"), RobotSale == 1 ? 1 : 0},
        {QStringLiteral("promotioncode"), PromotionCode},
    };
    // IsConfirm is in the list only after the credit check has set the 2. In other cases the
    // column is left out of the save, so an edit does not overwrite what is stored.
    if (LoadedConfirm == 2)
        v.append({QStringLiteral("IsConfirm"), 2});
    return v;
}

QList<QPair<QString, QVariant>> CBILLFrmSaleOrder::LineValues(int row)
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row).trimmed(); };
    // A code set on the line wins, and an empty one takes the header's. With header project P1, a
    // line with P2 is saved with P2 and a line without a project with P1.
    auto orHeader = [&](int s, const QString& header) { return sh(s).isEmpty() ? header : sh(s); };
    const QString saleCode = listCode(IDC_SALECODE);
    const double qty = cell(ColQty, row);
    // A packing rate that is missing, zero or negative is saved as 1, so a stored rate is above
    // zero.
    const double r1 = MoneyValue(sh(ShPacking1), 4), r2 = MoneyValue(sh(ShPacking2), 4);
    // RemainQty and DeliveryQty start at the full quantity; OnWriteLines has the remaining
    // quantities recounted once the lines are in. LineNumber is the grid row counted from 0, and
    // as empty rows are not written the stored numbers can have gaps: with row 2 empty, the lines
    // are 0, 1 and 3. A line without a source line number gets a null variant, not 0.
    QList<QPair<QString, QVariant>> v = {
        {QStringLiteral("ArCode"), GetDlgItemText(IDC_ARCODE).trimmed()},
        {QStringLiteral("TaxType"), taxType()},
        {QStringLiteral("TaxRate"), fieldNumber(IDC_TAXRATE)},
        {QStringLiteral("CurrencyCode"), listCode(IDC_CURRENCY)},
        {QStringLiteral("ExChangeRate"), exchangeRate()},
        {QStringLiteral("UserGroup"),
         OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("UserGroup"), saleCode)},
        {QStringLiteral("SaleCode"), saleCode},
        {QStringLiteral("SOStatus"), comboIndex(IDC_DOCTYPE)},
        {QStringLiteral("HoldingStatus"), HoldingStatus},
        {QStringLiteral("IsUseRobotSale"), RobotSale == 1 ? 1 : 0},
        {QStringLiteral("LineNumber"), row},
        {QStringLiteral("ItemCode"), m_grid->GetData(ColItem, row).trimmed()},
        {QStringLiteral("ItemName"), m_grid->GetData(ColName, row)},
        {QStringLiteral("WHCode"), lineCode(ColWH, row)},
        {QStringLiteral("ShelfCode"), lineCode(ColShelf, row)},
        {QStringLiteral("UnitCode"), lineCode(ColUnit, row)},
        {QStringLiteral("Qty"), qty},
        {QStringLiteral("RemainQty"), qty},
        {QStringLiteral("DeliveryQty"), qty},
        {QStringLiteral("Price"), cell(ColPrice, row)},
        {QStringLiteral("DiscountWord"), m_grid->GetData(ColDiscount, row).trimmed()},
        {QStringLiteral("DiscountAmount"), MoneyValue(sh(ShDiscountAmount), digits)},
        {QStringLiteral("Amount"), cell(ColAmount, row)},
        {QStringLiteral("NetAmount"), MoneyValue(sh(ShNetAmount), digits)},
        {QStringLiteral("HomeAmount"), MoneyValue(sh(ShHomeAmount), digits)},
        {QStringLiteral("IsConditionSend"), m_grid->GetData(ColSend, row).trimmed().toInt()},
        {QStringLiteral("ItemType"), sh(ShItemType).toInt()},
        {QStringLiteral("MyDescription"), m_grid->GetShadowData(ShDesc, row)},
        {QStringLiteral("ProjectCode"), orHeader(ShProject, ProjectCode)},
        {QStringLiteral("AllocateCode"), orHeader(ShAllocate, AllocateCode)},
        {QStringLiteral("DepartCode"), orHeader(ShDepart, listCode(IDC_DEPART))},
        {QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint)},
        {QStringLiteral("OppositeUnit"), sh(ShOppUnit)},
        {QStringLiteral("PackingRate1"), r1 > 0 ? r1 : 1.0},
        {QStringLiteral("PackingRate2"), r2 > 0 ? r2 : 1.0},
        {QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt()},
        {QStringLiteral("TransportAmount"), MoneyValue(sh(ShTransport), digits)},
        {QStringLiteral("RefType"), sh(ShRefType).isEmpty() ? int(kRefQuotation) : sh(ShRefType).toInt()},
        {QStringLiteral("RefLineNumber"), sh(ShRefLineNumber).isEmpty() ? QVariant() : QVariant(sh(ShRefLineNumber).toInt())},
        {QStringLiteral("IsProcess"), 0},
        {QStringLiteral("TransState"), 0},
        {QStringLiteral("IsCancel"), 0},
    };
    // Outside parallel unit mode the second price is not written at all.
    if (app.ParallelUnitMode == 1)
        v.append({QStringLiteral("OppositePrice2"), MoneyValue(sh(ShOppPrice2), app.PricePoint)});
    // These columns are plain text copies of shadow cells. A code added here also needs an entry
    // in the shadow table of loadLines, or it is lost when a stored order is opened and saved
    // again.
    const struct {
        const char* column;
        int shadow;
    } codes[] = {{"BarCode", ShBarCode},     {"CategoryCode", ShCategory},     {"GroupCode", ShGroup},
                 {"BrandCode", ShBrand},     {"TypeCode", ShTypeCode},         {"FormatCode", ShFormat},
                 {"ColorCode", ShColor},     {"SizeCode", ShSize},             {"StyleCode", ShStyle},
                 {"ItemSetCode", ShItemSet}, {"masteritemcode", ShMasterLine}, {"StkReserveNo", ShRefDocNo},
                 {"PORefNo", ShPORefDocNo},  {"promotioncode", ShPromotion}};
    for (const auto& c : codes)
        v.append({QLatin1String(c.column), sh(c.shadow)});
    return v;
}

bool CBILLFrmSaleOrder::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    // The date comes from the road and not from the screen, the same source OnWriteLines uses, so
    // header and lines agree.
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    for (const auto& [column, value] : HeaderValues()) {
        // Amounts are written with 4 decimals and the exchange rate with 9. The name is compared
        // with case, so it must be spelt here exactly as in HeaderValues, or the rate would be cut
        // to 4 decimals.
        if (value.typeId() == QMetaType::Double)
            f.AddFieldForSave(column, value.toDouble(), column == QLatin1String("ExChangeRate") ? 9 : 4);
        else if (value.typeId() == QMetaType::Int)
            f.AddFieldForSave(column, value.toInt());
        else
            f.AddFieldForSave(column, value.toString());
    }
    // These two are set when the order is first stored. An edit leaves them out, so a reprinted
    // order keeps its count.
    if (road.IsNew()) {
        f.AddFieldForSave(QStringLiteral("BillStatus"), 0);
        f.AddFieldForSave(QStringLiteral("PrintCount"), 0);
    }
    return true;
}

// Inserts one record per grid row that has an item, then marks the recalled hold bill and recounts
// the open quantities. The recount has to come last, as it needs the new lines in place. The first
// failure returns false and leaves the remaining steps undone.
bool CBILLFrmSaleOrder::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    // Read once before the loop, so the lines that take it in this save share one value.
    const int serverTime = GetServerTime(ds);
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        for (const auto& [column, value] : LineValues(row))
            l.Add(column, value);
        const QString behind = m_grid->GetShadowData(ShBehind, row).trimmed();
        // A line that already has a behindindex keeps it when the order is saved again, and a line
        // added during an edit gets the server time. On a new order the time is used even if the
        // grid brought a value along, as lines copied from another order do.
        l.Add(QStringLiteral("behindindex"), road.IsNew() || behind.isEmpty() ? serverTime : behind.toInt());
        if (!l.Insert(ds, QStringLiteral("ZQSaleOrderSub")))
            return false;
    }
    // The hold bill the order was recalled from is used now, in the same unit of work.
    if (!MarkHoldBillUsed(ds, RecalledDocNo, RecalledHoldNo))
        return false;
    // What is open on the order, recounted from every document that takes it.
    return ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::SaleOrder), {road.DocNo()}, ZQApp().QtyPoint);
}

bool CBILLFrmSaleOrder::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    // The quotations from before and after the save are joined, so one that the order no longer
    // uses is updated too. With Q1 and Q2 stored and Q2 and Q3 saved, Q1, Q2 and Q3 are handled.
    // For a delete or a cancel the earlier list alone counts.
    QStringList quotations = m_storedQuotations;
    if (road.Work() == ZQRoadWork::Save)
        quotations += storedSources(ds, road.DocNo(), kRefQuotation);
    // Q2 of such a case is in both lists and must be handled once, not twice.
    quotations.removeDuplicates();
    // The reservations the order's lines take: what is left on them, and so the stock they hold.
    QStringList reservations = m_storedReservations;
    // By this time the new lines are stored, so the query finds the sources of the order as saved.
    if (road.Work() == ZQRoadWork::Save)
        reservations += storedSources(ds, road.DocNo(), kRefReservation);
    if (!reservations.isEmpty() && !ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::SaleOrder), reservations, ZQApp().QtyPoint))
        return false;
    // A negative result means the statement failed; zero changed lines is not an error.
    if (road.Work() == ZQRoadWork::Cancel
        && ds.Execute(QStringLiteral("UPDATE ZQSaleOrderSub SET IsProcess = 0 WHERE DocNo = ?"), {road.StoredNo()}) < 0)
        return false;
    // The quotations the order's lines came from have their quantities back, or taken again.
    for (const QString& q : std::as_const(quotations))
        UpdateRefDocRemainQty(ds, road.Work() == ZQRoadWork::Save ? 1 : -1, kRemainQuotation, q, ZQApp().QtyPoint,
                              road.Work() == ZQRoadWork::Save ? QString() : road.StoredNo());
    return true;
}

// --- loading ------------------------------------------------------------------------------------------------

void CBILLFrmSaleOrder::OnLoadData(CQRowset& rs)
{
    // Fills the form in one of three ways. A stored order is loaded with its number, date and
    // status; in recall mode it serves as a pattern for a new order; a recalled hold bill keeps
    // the new number and takes its lines from ZQRecurTempSub. The header fields in between are
    // mostly shared, and the lines come last.
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // A recalled hold bill keeps the new number the form gave it.
    const bool recall = RecalledHold == 1;
    // These are copied before OnClearData because they are put back after it, once the form has
    // been cleared for the loading.
    const QString recalledDoc = RecalledDocNo, recalledHold = RecalledHoldNo, newNo = m_number->GetData();
    OnClearData();
    const bool pattern = IsRecallMode();
    // Recall mode is tested first and so wins over a recalled hold bill in this choice. The
    // pattern's number is not taken over, and neither is its date below.
    if (pattern) {
        TemplateFlag = 1;
    } else if (recall) {
        RecalledHold = 1;
        RecalledDocNo = recalledDoc;
        RecalledHoldNo = recalledHold;
        m_number->SetData(newNo);
    } else {
        m_number->SetData(no);
    }
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE); d && !pattern)
        d->SetDate(rs.GetFieldValue("DocDate"));
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(rs.GetFieldValueInt(QStringLiteral("TaxType")));
    GetDlgItemT<CBMergeEdit>(IDC_DOCTYPE)->SetComboData(rs.GetFieldValueInt(QStringLiteral("SOStatus")));
    // The document type is fixed once an order has been loaded.
    EnableControl(IDC_DOCTYPE, false);
    LoadedArCode = rs.GetFieldValue("ArCode");
    SetDlgItemText(IDC_ARCODE, LoadedArCode);
    SetDlgItemText(IDC_ARNAME, GetArName(LoadedArCode));
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_CREDITDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("CreditDay"))));
    SetDlgItemText(IDC_DELIVERYDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("DeliveryDay"))));
    // A date that is empty in the record is not set, so the field keeps what it had after the
    // clearing.
    for (const auto& [id, column] : {std::pair{int(IDC_DUEDATE), "DueDate"}, std::pair{int(IDC_DELIVERYDATE), "DeliveryDate"}})
        if (auto* d = GetDlgItemT<CBMergeEdit>(id); d && !rs.GetFieldValue(column).isEmpty())
            d->SetDate(rs.GetFieldValue(column));
    GetDlgItemT<CBMergeEdit>(IDC_SALECODE)->SetComboData(rs.GetFieldValue("SaleCode"));
    // The contact list must be narrowed to the loaded customer before the stored contact is chosen
    // from it.
    FilterContactsByCustomer();
    GetDlgItemT<CBMergeEdit>(IDC_CONTACT)->SetComboData(rs.GetFieldValue("ContactCode"));
    LoadedTaxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), digits);
    setNumber(IDC_TAXRATE, LoadedTaxRate);
    SetDlgItemText(IDC_REFPONO, rs.GetFieldValue("RefDocNo"));
    const struct {
        QString* value;
        const char* column;
    } texts[] = {{&AllocateCode, "AllocateCode"}, {&ProjectCode, "ProjectCode"},   {&PORefNo, "PORefNo"},
                 {&BillGroup, "BillGroup"},       {&MyDescription, "MyDescription"}, {&OwnReceive, "OwnReceive"},
                 {&CarLicense, "CarLicense"},     {&DeliveryAddr, "DeliveryAddr"}, {&TimeTransport, "TimeTransport"},
                 {&DiscountWord, "DiscountWord"}, {&PromotionCode, "Promotioncode"}};
    for (const auto& t : texts)
        *t.value = rs.GetFieldValue(t.column);
    GetDlgItemT<CBMergeEdit>(IDC_CURRENCY)->SetComboData(rs.GetFieldValue("CurrencyCode"));
    setNumber(IDC_EXCHANGE, rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9), 9);
    GetDlgItemT<CBMergeEdit>(IDC_ORDERKIND)->SetComboData(rs.GetFieldValueInt(QStringLiteral("BillType")));
    GetDlgItemT<CBMergeEdit>(IDC_SENDCOND)->SetComboData(rs.GetFieldValueInt(QStringLiteral("IsConditionSend")));
    const struct {
        int id;
        const char* column;
    } sums[] = {{IDC_SUMITEM, "SumOfItemAmount"}, {IDC_DISCOUNT, "DiscountAmount"}, {IDC_TAXAMOUNT, "TaxAmount"},
                {IDC_TOTALTAX, "TotalAmount"},    {IDC_EXEMPT, "ExceptTaxAmount"},  {IDC_NET, "NetAmount"},
                {IDC_TRANSPORT, "TotalTransport"}};
    // The sums are shown as they were stored and not worked out again here, so opening an order
    // does not by itself change its amounts.
    for (const auto& s : sums)
        setNumber(s.id, rs.GetFieldValueDouble(QLatin1String(s.column), digits));
    BillBeforeTax = rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"), digits);
    AfterDiscount = rs.GetFieldValueDouble(QStringLiteral("AfterDiscount"), digits);
    ZeroTaxAmount = rs.GetFieldValueDouble(QStringLiteral("ZeroTaxAmount"), digits);
    const int printed = rs.GetFieldValueInt(QStringLiteral("PrintCount"));
    SetDlgItemText(IDC_PRINTCOUNT, printed > 0 ? QStringLiteral("P[%1]").arg(printed) : QString());
    HoldingStatus = rs.GetFieldValueInt(QStringLiteral("HoldingStatus"));
    CrAuthorizeMan = rs.GetFieldValue("CrAuthorizeMan");
    RecurNameKept = rs.GetFieldValue("RecurName");
    // For a held order the credit left is not read, and DebtLimitBal stays as it was.
    if (HoldingStatus != 1)
        DebtLimitBal = MoneyValue(OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("DebtLimitBal"),
                                                    LoadedArCode),
                                  digits);
    int transState = 0;
    if (recall) {
        // An earlier hold and its approver do not carry over, so the credit check judges a
        // recalled bill afresh. The lines are found by document number and hold name together. The
        // return below skips the Loaded status fields, which belong to a stored order.
        HoldingStatus = 0;
        RecurNameKept.clear();
        CrAuthorizeMan.clear();
        loadLines(QStringLiteral("ZQRecurTempSub"), QStringLiteral("DocNo = ? AND RecurName = ? AND MyType = 0"),
                  {recalledDoc, recalledHold});
        GotoDlgCtrl(IDC_DOCNO);
        return;
    }
    if (pattern) {
        RecurNameKept.clear();
    } else {
        // From here on the stored state is kept for later: confirm, cancel and bill status for the
        // checks before a save, delete or cancel, and bill type and net amount for the credit
        // check, which takes the old amount off.
        m_number->SetDuplicate(0);
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedBillStatus = rs.GetFieldValueInt(QStringLiteral("BillStatus"));
        LoadedBillType = rs.GetFieldValueInt(QStringLiteral("BillType"));
        LoadedNetAmount = rs.GetFieldValueDouble(QStringLiteral("NetAmount"), digits);
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBillStatus == 1 ? 0 : 1);
        // An order whose lines were not all written may be shown with its earlier lines.
        if (rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1
            && ZQUi().MessageBox(this, ZQRes("CANNOT_SAVEDETAIL_WANT_OLDITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            transState = 1;
    }
    loadLines(QStringLiteral("ZQSaleOrderSub"), QStringLiteral("DocNo = ? AND TransState = %1").arg(transState), {no});
    // Lines taken from quotations keep the company's locks when the order is opened again.
    if (!quotationNumbers().isEmpty())
        applySourceLocks();
    GotoDlgCtrl(IDC_DOCNO);
}

// Adds stored lines to the end of the grid, for orders and for hold bills. The condition is placed
// in the SQL text as it is, so values belong in params, in the order of the placeholders. If the
// query fails, the grid and LoadedItems stay as they were.
void CBILLFrmSaleOrder::loadLines(const QString& table, const QString& where, const QVariantList& params)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    // A hold bill keeps a line's item kind as StockType.
    const bool held = table == QLatin1String("ZQRecurTempSub");
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 AND COALESCE(TransState, 0) = 0 ORDER BY LineNumber").arg(table, where),
                 params))
        return;
    // The flag stays up while the cells are filled. A return added before it is lowered again
    // would leave the form marked as entering.
    m_entering = true;
    LoadedItems.clear();
    // The row starts at the current record count and moves on together with the AppendRow at the
    // end of the loop; the two must stay in step, or a line would be written to the wrong row.
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        LoadedItems << item;
        QString name = rs.GetFieldValue("ItemName");
        // A text line keeps its words in MyDescription, which is shown as the name. Another line
        // with an empty stored name gets the item's name from GetItemName.
        if (item == QLatin1String(".") && !rs.GetFieldValue("MyDescription").isEmpty())
            name = rs.GetFieldValue("MyDescription");
        else if (name.isEmpty())
            name = GetItemName(item);
        const QString word = rs.GetFieldValue("DiscountWord");
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint);
        auto money = [](double v, int d) { return XMoneyFormat(v, QStringLiteral("-"), QString(), d); };
        // The place in this array is the grid column number, so the entries must stay in column
        // order. A stored discount of "0" is shown as an empty cell.
        const QString cells[] = {item, name, rs.GetFieldValue("WHCode"), rs.GetFieldValue("ShelfCode"), rs.GetFieldValue("UnitCode"),
                                 money(qty, app.QtyPoint),
                                 money(rs.GetFieldValueDouble(QStringLiteral("Price"), app.PricePoint), app.PricePoint),
                                 word == QLatin1String("0") ? QString() : word,
                                 money(rs.GetFieldValueDouble(QStringLiteral("Amount"), digits), digits),
                                 QString::number(rs.GetFieldValueInt(QStringLiteral("IsConditionSend")))};
        for (int c = 0; c < int(std::size(cells)); ++c)
            m_grid->SetData(cells[c], c, row);
        // Some columns are loaded twice on purpose: UnitCode and Qty fill the visible cells and
        // also the old-value shadows. ConfirmSaveData needs those after the clerk has changed the
        // cells, to give the stored quantity back to the stock. Entries with decimals are
        // formatted as numbers, those with -1 are copied as stored.
        const struct {
            int shadow;
            const char* column;
            int decimals; // -1: as stored
        } shadows[] = {{ShRowOrder, "RowOrder", -1},          {ShItemType, held ? "StockType" : "ItemType", -1},
                       {ShDesc, "MyDescription", -1},         {ShProject, "ProjectCode", -1},
                       {ShAllocate, "AllocateCode", -1},      {ShOppQty, "OppositeQty", app.QtyPoint},
                       {ShOppUnit, "OppositeUnit", -1},       {ShExceptTax, "ExceptTax", -1},
                       {ShBarCode, "BarCode", -1},            {ShCategory, "CategoryCode", -1},
                       {ShGroup, "GroupCode", -1},            {ShBrand, "BrandCode", -1},
                       {ShTypeCode, "TypeCode", -1},          {ShFormat, "FormatCode", -1},
                       {ShNetAmount, "NetAmount", digits},    {ShHomeAmount, "HomeAmount", digits},
                       {ShOldUnit, "UnitCode", -1},           {ShRefDocNo, held ? "" : "StkReserveNo", -1},
                       {ShOldQty, "Qty", app.QtyPoint},       {ShDepart, "DepartCode", -1},
                       {ShCurrency, "CurrencyCode", -1},      {ShExchange, "ExChangeRate", 9},
                       {ShSaleCode, "SaleCode", -1},          {ShDiscountAmount, "DiscountAmount", digits},
                       {ShOppPrice2, "OppositePrice2", app.PricePoint}, {ShTransport, "TransportAmount", digits},
                       {ShColor, "ColorCode", -1},            {ShSize, "SizeCode", -1},
                       {ShStyle, "StyleCode", -1},            {ShItemSet, "ItemSetCode", -1},
                       {ShOldItem, "ItemCode", -1},           {ShPORefDocNo, "PORefNo", -1},
                       {ShBehind, "behindindex", -1},         {ShPromotion, "promotioncode", -1},
                       {ShMasterLine, "masteritemcode", -1},  {ShOldQtyPrice, "Qty", app.QtyPoint},
                       {ShPacking1, "PackingRate1", digits},  {ShPacking2, "PackingRate2", digits},
                       {ShRefLineNumber, held ? "" : "RefLineNumber", -1},
                       {ShRefType, held ? "" : "RefType", -1}};
        for (const auto& s : shadows)
            m_grid->SetShadowData(s.decimals < 0 ? rs.GetFieldValue(s.column)
                                                 : MoneyType(rs.GetFieldValueDouble(QLatin1String(s.column)), s.decimals),
                                  s.shadow, row);
        // StockProcess, the stock quantity and UnitType are read from the item as it is now, not
        // from the stored line, so a change to the item shows when an old order is opened.
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "StockProcess")), ShStockProcess, row);
        m_grid->SetShadowData(MoneyType(MoneyValue(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                                                     QStringLiteral("StockQty"), item),
                                                   app.QtyPoint),
                                        app.QtyPoint),
                              ShQtyBalance, row);
        m_grid->SetShadowData(QString::number(ZQItemDocInt(ds, item, "UnitType")), ShUnitType, row);
        // Free goods keep their mark: they are not priced or given free goods again.
        if (!m_grid->GetShadowData(ShMasterLine, row).trimmed().isEmpty())
            m_grid->SetData(QStringLiteral("Y"), ColMark, row);
        m_grid->AppendRow();
    }
    m_entering = false;
    m_grid->Redraw();
}

// Gives the key by which the order is found for its form. The column carries its table name, and
// the value is the number now in the number field.
int CBILLFrmSaleOrder::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQSaleOrder.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// Just table 0, the order lines, has a count; other table numbers answer 0.
long CBILLFrmSaleOrder::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    return table == 0 ? ZQSaleLiveLineCount(DataSource(), QStringLiteral("ZQSaleOrderSub"), rs.GetFieldValue("DocNo")) : 0;
}

// --- delete and cancel ------------------------------------------------------------------------------------------

int CBILLFrmSaleOrder::ConfirmDeleteData()
{
    // A new order or one without a number has nothing stored to delete.
    if (IsNewRecord() || m_number->GetData().trimmed().isEmpty())
        return refuseKey("CANNOT_DELETE");
    // The bill status is tested before the taker tables, so an order already marked as taken needs
    // no queries. OnCheckStored makes the confirm and use tests again when the delete is carried
    // out.
    return ZQConfirmSaleDocDelete(*this, LoadedCancel == 1, LoadedConfirm == 1,
                                  LoadedBillStatus == 1 || ZQSaleOrderIsUsed(DataSource(), CurrentKey()));
}

// Answers 1 when the order may be cancelled. A new order is turned down without a message of its
// own. The period check comes next and moves to the date field, then come the order already
// cancelled and the order confirmed or taken, each with its own text.
int CBILLFrmSaleOrder::CanCancelOrder()
{
    if (IsNewRecord())
        return 0;
    if (IsPeriodClosed(DataSource(), storedDate(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    if (LoadedCancel == 1)
        return refuseKey("MSG_CANNOT_CANCEL");
    // A taker query that fails counts as a use here, so the cancel is refused when the state
    // cannot be read.
    if (LoadedConfirm == 1 || LoadedBillStatus == 1 || ZQSaleOrderIsUsed(DataSource(), CurrentKey()))
        return refuseKey("CANNOT_CANCEL");
    return 1;
}
