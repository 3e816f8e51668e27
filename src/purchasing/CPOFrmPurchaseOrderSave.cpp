// The purchase order's checks, its save on the document road, its loading,
// and the checks of its delete and cancel.

#include "CPOFrmPurchaseOrder.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocSettings.h"
#include "ZQDocRights.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {

// The difference is rounded, not the two values. At two digits 100.004 and 100 are the same,
// because 0.004 rounds to 0, while 100.01 and 100 differ.
bool sameAt(double a, double b, int digits) { return ZQRound(a - b, digits) == 0.0; }

} // namespace

// The documents that receive or void an order's lines: a live line of one of
// them keeps the order from being changed, deleted or cancelled.
bool ZQPurchaseOrderIsUsed(CQDataSource& ds, const QString& docNo, bool* failed)
{
    // Each pair is a table and its column holding the order number. A further document that takes
    // from orders needs only a pair here, provided it has TransState and IsCancel columns.
    static const char* const takers[][2] = {{"ZQAPInvoiceSub", "PORefNo"}, {"ZQIRSub", "PORefNo"}, {"ZQPOVoidSub", "PONo"}};
    QStringList counts;
    // A table the database does not have is left out, since counting it would be an SQL error. A
    // null TransState or IsCancel is read as 0, so such a row still counts as live.
    for (const auto& t : takers)
        if (ds.Dialect().TableExists(ds, QLatin1String(t[0])))
            counts << QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND COALESCE(TransState, 0) = 0"
                                     " AND COALESCE(IsCancel, 0) = 0")
                          .arg(QLatin1String(t[0]), QLatin1String(t[1]));
    return ZQBuyingForm::AnyCounted(ds, counts, {docNo}, failed);
}

// --- the checks before a save ---------------------------------------------------------------------------

int CPOFrmPurchaseOrder::ConfirmSaveData()
{
    // The checks run in a fixed order and the first that fails ends the save with 0; only the last
    // line gives 1. Those on an edited order use what was loaded, and OnCheckStored asks the
    // database again during the save.
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const bool editing = !IsNewRecord();
    const QString docNo = m_number->GetData().trimmed();
    const QString date = storedDate(IDC_DOCDATE);
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (!ZQCheckGivenNumber(*this, *m_number))
        return 0;
    // An order may be renamed, but not to a number already stored. The comparison ignores case, so
    // changing "po-1" to "PO-1" is not taken for a clash with itself. A new order's number is
    // tested at the very end.
    if (editing && docNo.compare(CurrentKey(), Qt::CaseInsensitive) != 0
        && !OLEDBGetTableData(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), docNo).isEmpty())
        return refuseKey("DOCNO_DUPLICATE", IDC_DOCNO);
    if (date.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCDATE", IDC_DOCDATE);
    if (IsPeriodClosed(ds, date, false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return 0;
    }
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTAPCODE", IDC_SUPPLIER);
    if (!ZQCheckGivenHeader(*this, {IDC_DISCOUNT, CMD_DISCOUNT, IDC_TAXRATE, IDC_TAXAMOUNT},
                            ZQItemDocCompanyInt(ds, "BillDiscount")))
        return 0;
    // The supplier must exist as a stored code and not just be filled in, because the header and
    // each line carry that code.
    if (OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Code"), supplier).isEmpty())
        return refuseKey("NOT_APCODE", IDC_SUPPLIER);
    const int rows = m_grid->GetRecordCount();
    // Only a stored order can be cancelled, confirmed or received, so a new one skips this block.
    if (editing) {
        if (LoadedCancel == 1)
            return refuseKey("NOT_SAVE_ISCANCEL");
        if (LoadedConfirm == 1)
            return refuseKey("NOT_SAVE_ISCONFIRM");
        if (LoadedPoStatus == 2)
            return refuseKey("NOT_EDIT_BILLBALANCE");
        // The stored key is used here, since the number in the field may have been changed. A
        // partly received order, status 3, is used by definition and may still be edited, within
        // the limit below.
        if (LoadedPoStatus != 3 && ZQPurchaseOrderIsUsed(ds, CurrentKey(), nullptr))
            return refuseKey("NOT_EDIT_BILLBALANCE");
        if (LoadedPoStatus == 3)
            for (int row = 0; row < rows; ++row) {
                // A partly received line may grow but not shrink. loadLines puts the stored
                // quantity in ShRemainQty, so a line loaded with 10 is refused at 9 and passes at
                // 10 or 12. Item types 1 and 7 are exempt.
                const int type = m_grid->GetShadowData(ShItemType, row).toInt();
                if (type != 1 && type != 7
                    && cell(ColQty, row) < MoneyValue(m_grid->GetShadowData(ShRemainQty, row), app.QtyPoint))
                    return lineRefusal(row, ColQty, QStringLiteral("%1\n%2").arg(ZQRes("EDIT_POREFNO"), ZQRes("EDIT_NEWQTY")));
            }
    }
    if (rows == 0)
        return refuseKey("CANNOT_SAVE_NOTITEM");
    for (int row = 0; row < rows; ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        const int type = m_grid->GetShadowData(ShItemType, row).toInt();
        // Blank rows, "." lines and item types 1 and 7 may have no quantity. Any other line must
        // have one that does not round to zero at the quantity decimals.
        if (item.isEmpty() || item == QLatin1String(".") || type == 1 || type == 7)
            continue;
        if (sameAt(cell(ColQty, row), 0, app.QtyPoint))
            return lineRefusal(row, ColQty, ZQRes("QTY_ZERO_LIST"));
    }
    const int digits = app.AmountPoint;
    double items = 0;
    for (int row = 0; row < rows; ++row) {
        // Lines marked 1 or 2 stay out of the item total when the rules keep exempt or zero-rated
        // goods apart. The sum must follow the same split as the total shown, or the comparison
        // after the loop would refuse a correct order.
        const int except = m_grid->GetShadowData(ShExceptTax, row).toInt();
        const double amount = cell(ColAmount, row), qty = cell(ColQty, row), price = cell(ColPrice, row);
        if (!(except == 1 && m_rules.exemptApart) && !(except == 2 && m_rules.zeroApart))
            items += amount;
        // Without a quantity or a price there is nothing to recompute. The amount has already been
        // added above, so such a line still counts in the item total.
        if (qty == 0 || price == 0)
            continue;
        const QString word = m_grid->GetData(ColDiscount, row).trimmed();
        double expected = 0;
        // The two ways round at different points. With a discount per unit, a reduced price of
        // 3.3333 becomes 3.33 at two price decimals and 300 units give 999.00. With a discount on
        // the line only the result is rounded, which here would be 999.99.
        if (m_rules.perUnitDiscount) {
            double unit = price, d = 0;
            XDiscount(unit, d, word);
            expected = ZQRound(ZQRound(unit, app.PricePoint) * qty, digits);
        } else {
            expected = qty * price;
            double d = 0;
            XDiscount(expected, d, word);
            expected = ZQRound(expected, digits);
        }
        // A line with quantity and price but an amount of practically zero is refused whatever the
        // settings. The comparison with the recomputed amount is made only under ExtendedCheck.
        // The message adds 1 because rows count from 0.
        const bool none = amount > -0.0001 && amount < 0.0001;
        if (none || (ZQApp().ExtendedCheck == 1 && !sameAt(amount, expected, digits)))
            return lineRefusal(row, ColAmount,
                               QStringLiteral("%1 %2 %3").arg(ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes("CHECK_WRONG_AMOUNT")));
    }
    // OnWriteHeader stores this total as shown and does not add up the lines again, so this is
    // where header and lines are held together.
    if (!sameAt(fieldNumber(IDC_SUMITEM), items, digits))
        return refuseKey("CANNOT_SAVE_SUMGOOD_NOTEQUAL_SUMDETAILIT", IDC_SUMITEM);
    // Asked last, when nothing else can refuse the save. An edited order keeps its number or had a
    // changed one compared above.
    if (!editing && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_SUPPLIER))
        return 0;
    return 1;
}

// --- the save on the road --------------------------------------------------------------------------------

void CPOFrmPurchaseOrder::DocumentValues(ZQDocValues& v)
{
    // The base class fills its values first, so that the ones set here replace them. The codes
    // come through FieldCode, the same way OnWriteHeader reads them, which keeps the road and the
    // header in agreement.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.partyCode = GetDlgItemText(IDC_SUPPLIER).trimmed();
    v.currencyCode = ZQFormFields::FieldCode(*this, IDC_CURRENCY);
    v.exchangeRate = exchangeRate();
    v.departCode = ZQFormFields::FieldCode(*this, IDC_DEPART);
    v.projectCode = ZQFormFields::FieldCode(*this, IDC_PROJECT);
    v.description = Remark;
    v.sourceNumbers = {approvalNumbers()};
}

// Serves save, delete and cancel alike, and the kind of work decides both the message and how
// strict the check is. Returning false stops the work; Refuse supplies the text where there is one
// to give.
bool CPOFrmPurchaseOrder::OnCheckStored(ZQDocRoad& road)
{
    // A new order has no stored row that could have changed.
    if (road.IsNew())
        return true;
    CQDataSource& ds = road.DataSource();
    // Made again under the lock: a receipt or a void may have come meanwhile.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(PoStatus, 0), COALESCE(IsConfirm, 0) FROM ZQPurchaseOrder WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    // The columns are expressions without names, so they are read by position, counted from 1. If
    // the row is gone both values become 0 and the later checks go on with that.
    const int status = rs.IsEOF() ? 0 : rs.GetFieldValueInt(1), confirmed = rs.IsEOF() ? 0 : rs.GetFieldValueInt(2);
    rs.Close();
    const ZQRoadWork work = road.Work();
    if (confirmed == 1) {
        road.Refuse(ZQRes(work == ZQRoadWork::Save ? "NOT_SAVE_ISCONFIRM" : work == ZQRoadWork::Delete ? "NOT_DELETE_ISCONFIRM"
                                                                                                        : "CANNOT_CANCEL"));
        return false;
    }
    // Status 2 blocks all three kinds of work. Status 3 blocks delete and cancel but lets a save
    // through, in line with ConfirmSaveData.
    if (status == 2 || (status == 3 && work != ZQRoadWork::Save)) {
        road.Refuse(ZQRes(work == ZQRoadWork::Save ? "NOT_EDIT_BILLBALANCE" : work == ZQRoadWork::Delete ? "NOT_DELETE_PO"
                                                                                                         : "CANNOT_CANCEL"));
        return false;
    }
    // Only a save can get here with status 3. It must leave before the usage check, because the
    // receipts that made the status 3 would refuse it.
    if (status == 3)
        return true;
    bool failed = false;
    if (ZQPurchaseOrderIsUsed(ds, road.StoredNo(), &failed)) {
        // A count that failed is no proof of use, so the work stops without the message that the
        // order has been taken up.
        if (failed)
            return false;
        road.Refuse(ZQRes(work == ZQRoadWork::Save ? "NOT_EDIT_BILLBALANCE" : work == ZQRoadWork::Delete ? "NOT_DELETE_BILLBALANCE"
                                                                                                         : "CANNOT_CANCEL"));
        return false;
    }
    return true;
}

// Puts the header's columns into the script; the last argument of the numeric ones is the number
// of decimals. A column added here must also be read in OnLoadData, or the next edit would store
// it without its old value.
bool CPOFrmPurchaseOrder::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    CZQSWinApp& app = ZQApp();
    // The totals as shown: the item total was checked against the lines, and a
    // discount or VAT typed by hand stands.
    auto code = [&](int id) { return ZQFormFields::FieldCode(*this, id); };
    // The date comes from the road, as it does for the lines, so header and lines carry the same
    // one.
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    f.AddFieldForSave(QStringLiteral("TaxType"), taxType());
    f.AddFieldForSave(QStringLiteral("ApCode"), GetDlgItemText(IDC_SUPPLIER).trimmed());
    f.AddFieldForSave(QStringLiteral("DepartCode"), code(IDC_DEPART));
    f.AddFieldForSave(QStringLiteral("CreditDay"), MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0), 0);
    f.AddFieldForSave(QStringLiteral("DueDate"), storedDate(IDC_DUEDATE));
    f.AddFieldForSave(QStringLiteral("LeadTime"), MoneyValue(GetDlgItemText(IDC_LEADTIME), 0), 0);
    f.AddFieldForSave(QStringLiteral("LeadDate"), storedDate(IDC_LEADDATE));
    f.AddFieldForSave(QStringLiteral("ExpireDate"), storedDate(IDC_EXPIREDATE));
    f.AddFieldForSave(QStringLiteral("ExpireCredit"), MoneyValue(GetDlgItemText(IDC_EXPIREDAYS), 0), 0);
    f.AddFieldForSave(QStringLiteral("TaxRate"), MoneyValue(GetDlgItemText(IDC_TAXRATE), app.QtyPoint), 4);
    f.AddFieldForSave(QStringLiteral("MyDescription"), Remark);
    f.AddFieldForSave(QStringLiteral("BillGroup"), BillGroup);
    f.AddFieldForSave(QStringLiteral("OrderToArCode"), OrderToArCode);
    f.AddFieldForSave(QStringLiteral("ContactCode"), code(IDC_CONTACT));
    f.AddFieldForSave(QStringLiteral("AllocateCode"), code(IDC_ALLOCATE));
    f.AddFieldForSave(QStringLiteral("ProjectCode"), code(IDC_PROJECT));
    // A combo without a choice has the index -1, which is stored as 0.
    f.AddFieldForSave(QStringLiteral("IsConditionSend"), qMax(0, GetDlgItemT<CBMergeEdit>(IDC_RECEIVECOND)->GetComboIndex()));
    f.AddFieldForSave(QStringLiteral("CurrencyCode"), code(IDC_CURRENCY));
    f.AddFieldForSave(QStringLiteral("ExChangeRate"), exchangeRate(), 9);
    f.AddFieldForSave(QStringLiteral("RecurName"), RecurName);
    f.AddFieldForSave(QStringLiteral("SumOfItemAmount"), fieldNumber(IDC_SUMITEM), 4);
    f.AddFieldForSave(QStringLiteral("DiscountWord"), DiscountWord);
    f.AddFieldForSave(QStringLiteral("DiscountAmount"), fieldNumber(IDC_DISCOUNT), 4);
    // AfterDiscount, BeforeTax and ZeroTaxAmount are members and not read from a field. OnLoadData
    // fills them from the stored order, so an edit that recalculates nothing writes back the
    // loaded values.
    f.AddFieldForSave(QStringLiteral("AfterDiscount"), AfterDiscount, 4);
    f.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), BeforeTax, 4);
    f.AddFieldForSave(QStringLiteral("TaxAmount"), fieldNumber(IDC_TAXAMOUNT), 4);
    f.AddFieldForSave(QStringLiteral("TotalAmount"), fieldNumber(IDC_TOTALTAX), 4);
    f.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), fieldNumber(IDC_EXEMPT), 4);
    f.AddFieldForSave(QStringLiteral("NetAmount"), fieldNumber(IDC_NET), 4);
    f.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), ZeroTaxAmount, 4);
    // The statuses are set only at birth. An edit leaves them out of the script, so a partly
    // received order stays at 3 and is not put back to 0.
    if (road.IsNew()) {
        f.AddFieldForSave(QStringLiteral("BillStatus"), 0);
        f.AddFieldForSave(QStringLiteral("PoStatus"), 0);
    }
    return true;
}

// Inserts a fresh row for each filled grid row and neither updates nor deletes earlier ones.
// Values common to the order are read once before the loop; the first insert that fails ends it
// with false.
bool CPOFrmPurchaseOrder::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    // Read once, so that the lines stamped in this save share one value.
    const int serverTime = GetServerTime(ds);
    auto code = [&](int id) { return ZQFormFields::FieldCode(*this, id); };
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed(), depart = code(IDC_DEPART),
                  project = code(IDC_PROJECT), allocate = code(IDC_ALLOCATE), currency = code(IDC_CURRENCY);
    const double rate = MoneyValue(GetDlgItemText(IDC_TAXRATE), app.QtyPoint);
    const int tax = taxType();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
        // A department, project or allocation given on the line wins, and a blank one takes the
        // header's. The stored line thus has the value itself and does not depend on a later look
        // at the header.
        auto orHeader = [&](int s, const QString& header) {
            const QString own = sh(s).trimmed();
            return own.isEmpty() ? header : own;
        };
        // A partly received order shows its lines' places and units as
        // "code/name": the code alone is stored.
        auto place = [&](int col) {
            // This undoes what loadLines does for status 3: "EA/Each" is stored as "EA". For other
            // statuses the text is kept whole, so a code that itself contains a slash is not cut.
            const QString c = lineCode(col, row);
            return LoadedPoStatus == 3 ? c.section(QLatin1Char('/'), 0, 0).trimmed() : c;
        };
        const double qty = cell(ColQty, row);
        const QString unit = place(ColUnit);
        ZQSideFields l;
        l.Add(QStringLiteral("TaxType"), tax);
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        l.Add(QStringLiteral("ApCode"), supplier);
        l.Add(QStringLiteral("ItemCode"), item);
        l.Add(QStringLiteral("ItemName"), m_grid->GetData(ColName, row));
        l.Add(QStringLiteral("WHCode"), place(ColWH));
        l.Add(QStringLiteral("ShelfCode"), place(ColShelf));
        l.Add(QStringLiteral("UnitCode"), unit);
        l.AddNumber(QStringLiteral("Qty"), qty);
        l.AddNumber(QStringLiteral("Price"), cell(ColPrice, row));
        l.Add(QStringLiteral("DiscountWord"), m_grid->GetData(ColDiscount, row).trimmed());
        l.AddNumber(QStringLiteral("Amount"), cell(ColAmount, row));
        l.AddNumber(QStringLiteral("RemainQty"), qty);
        // Amounts in the shadow columns are formatted text, so they go through MoneyValue with the
        // same decimals that loadLines used to write them.
        l.AddNumber(QStringLiteral("DiscountAmount"), MoneyValue(sh(ShDiscountAmount), digits));
        l.Add(QStringLiteral("ItemType"), sh(ShItemType).toInt());
        l.Add(QStringLiteral("MyDescription"), sh(ShDesc));
        l.Add(QStringLiteral("ProjectCode"), orHeader(ShProject, project));
        l.Add(QStringLiteral("AllocateCode"), orHeader(ShAllocate, allocate));
        l.AddNumber(QStringLiteral("OppositeQty"), MoneyValue(sh(ShOppQty), app.QtyPoint));
        l.Add(QStringLiteral("OppositeUnit"), sh(ShOppUnit));
        l.AddNumber(QStringLiteral("NetAmount"), MoneyValue(sh(ShNetAmount), digits));
        l.AddNumber(QStringLiteral("HomeAmount"), MoneyValue(sh(ShHomeAmount), digits));
        l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
        // The loop counts up from ShBarCode, so the six shadow columns must stay next to each
        // other in exactly this order. A column put between them would send codes into the wrong
        // fields.
        const char* const classes[] = {"BarCode", "CategoryCode", "GroupCode", "BrandCode", "TypeCode", "FormatCode"};
        for (int i = 0; i < 6; ++i)
            l.Add(QString::fromLatin1(classes[i]), sh(ShBarCode + i));
        l.Add(QStringLiteral("StkReqNo"), sh(ShRefDocNo));
        l.Add(QStringLiteral("DepartCode"), orHeader(ShDepart, depart));
        l.Add(QStringLiteral("CurrencyCode"), currency);
        l.AddNumber(QStringLiteral("ExChangeRate"), exchangeRate());
        l.Add(QStringLiteral("ConfirmNo"), sh(ShConfirmNo).trimmed());
        l.Add(QStringLiteral("ColorCode"), sh(ShColor));
        l.Add(QStringLiteral("SizeCode"), sh(ShSize));
        l.Add(QStringLiteral("StyleCode"), sh(ShStyle));
        l.AddNumber(QStringLiteral("TaxRate"), rate);
        // Both rates start at 1, which is what a "." line keeps, as it has no item to look up. A
        // rate of zero or less is also replaced by 1 before it is stored.
        double r1 = 1, r2 = 1;
        if (item != QLatin1String("."))
            GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        l.AddNumber(QStringLiteral("PackingRate1"), r1 > 0 ? r1 : 1.0);
        l.AddNumber(QStringLiteral("PackingRate2"), r2 > 0 ? r2 : 1.0);
        const QString behind = sh(ShBehind).trimmed();
        // A new order's lines, and lines added to an old one, get the server time. A line loaded
        // from the database keeps its stored value through an edit.
        l.Add(QStringLiteral("behindindex"), road.IsNew() || behind.isEmpty() ? serverTime : behind.toInt());
        // Grouping commas must go first: toInt cannot read "1,024" and would give 0, while "1024"
        // is read correctly.
        l.Add(QStringLiteral("RefLineNumber"), sh(ShRefLineNumber).remove(QLatin1Char(',')).toInt());
        // The grid row is the line number, counted from 0. Skipped blank rows leave gaps, which do
        // no harm because the number only has to keep the order of the lines.
        l.Add(QStringLiteral("LineNumber"), row);
        // Lines start with IsProcess 0, the value that OnApply gives a cancelled order's lines to
        // make them wait for the service.
        l.Add(QStringLiteral("IsProcess"), 0);
        l.Add(QStringLiteral("TransState"), 0);
        l.Add(QStringLiteral("IsCancel"), 0);
        if (!l.Insert(ds, QStringLiteral("ZQPurchaseOrderSub")))
            return false;
    }
    return true;
}

// Save and delete need nothing more here. For a cancel, both statements must succeed, and the
// lines are not touched if the header's update fails.
bool CPOFrmPurchaseOrder::OnApply(ZQDocRoad& road)
{
    if (road.Work() != ZQRoadWork::Cancel)
        return true;
    // A cancelled order is stamped so on its header, and its lines wait for the service again.
    CQDataSource& ds = road.DataSource();
    // Exactly one header must be changed, so a missing order counts as a failure. The lines are
    // only required not to fail: an order with no lines gives 0 and passes.
    return ds.Execute(QStringLiteral("UPDATE ZQPurchaseOrder SET PoStatus = 4 WHERE DocNo = ?"), {road.StoredNo()}) == 1
           && ds.Execute(QStringLiteral("UPDATE ZQPurchaseOrderSub SET IsProcess = 0 WHERE DocNo = ?"), {road.StoredNo()}) >= 0;
}

// --- loading ------------------------------------------------------------------------------------------------

void CPOFrmPurchaseOrder::OnLoadData(CQRowset& rs)
{
    // The form is emptied before anything is read, so nothing of the previous order remains, even
    // when the number is empty and the loading stops there.
    OnClearData();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // In recall mode the stored order serves as a pattern for another one. Its number, date and
    // loaded statuses are not taken over, and its recurring name is cleared further down.
    const bool pattern = IsRecallMode();
    if (!pattern) {
        m_number->SetData(no);
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
            d->SetDate(rs.GetFieldValue("DocDate"));
    }
    GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(rs.GetFieldValueInt(QStringLiteral("TaxType")));
    const QString supplier = rs.GetFieldValue("ApCode");
    SetDlgItemText(IDC_SUPPLIER, supplier);
    // The supplier's name and description group come from the supplier's own record as it is now.
    // The credit days below come from the order, so agreed terms survive a later change of the
    // supplier.
    const ZQSupplierTerms terms = ZQSupplierTerms::Read(DataSource(), supplier);
    SetDlgItemText(IDC_SUPPLIERNAME, terms.name);
    DescGroup = terms.descGroup;
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode"));
    SetDlgItemText(IDC_CREDITDAY, QString::number(rs.GetFieldValueInt(QStringLiteral("CreditDay"))));
    for (const auto& [id, column] : {std::pair{int(IDC_DUEDATE), "DueDate"}, std::pair{int(IDC_LEADDATE), "LeadDate"},
                                     std::pair{int(IDC_EXPIREDATE), "ExpireDate"}})
        if (auto* d = GetDlgItemT<CBMergeEdit>(id); d && !rs.GetFieldValue(column).isEmpty())
            d->SetDate(rs.GetFieldValue(column));
    SetDlgItemText(IDC_LEADTIME, QString::number(rs.GetFieldValueInt(QStringLiteral("LeadTime"))));
    SetDlgItemText(IDC_EXPIREDAYS, QString::number(rs.GetFieldValueInt(QStringLiteral("ExpireCredit"))));
    GetDlgItemT<CBMergeEdit>(IDC_ALLOCATE)->SetComboData(rs.GetFieldValue("AllocateCode"));
    GetDlgItemT<CBMergeEdit>(IDC_PROJECT)->SetComboData(rs.GetFieldValue("ProjectCode"));
    GetDlgItemT<CBMergeEdit>(IDC_CONTACT)->SetComboData(rs.GetFieldValue("ContactCode"));
    BillGroup = rs.GetFieldValue("BillGroup");
    Remark = rs.GetFieldValue("MyDescription");
    OrderToArCode = rs.GetFieldValue("OrderToArCode");
    setNumber(IDC_TAXRATE, rs.GetFieldValueDouble(QStringLiteral("TaxRate")), app.QtyPoint);
    GetDlgItemT<CBMergeEdit>(IDC_CURRENCY)->SetComboData(rs.GetFieldValue("CurrencyCode"));
    GetDlgItemT<CBMergeEdit>(IDC_RECEIVECOND)->SetComboData(rs.GetFieldValueInt(QStringLiteral("IsConditionSend")));
    const int status = rs.GetFieldValueInt(QStringLiteral("PoStatus"));
    if (ZQApp().ExtendedCheck == 1) {
        // The status is the index into the keys. Position 1 is null because that status has its
        // own text, so the test for 1 must come first. A status outside 0 to 4 shows nothing.
        static const char* const keys[] = {"QUOTATION_NOTUSE", nullptr, "RECEIVE_FULL", "PART_RECEIVE", "CANCEL"};
        SetDlgItemText(IDC_STATUS, status == 1                  ? ZQRes("PO_STATUS_SENT")
                                   : status >= 0 && status <= 4 ? ZQRes(keys[status])
                                                                : QString());
    }
    // The rate is read and shown with nine decimals, as many as OnWriteHeader stores. Fewer would
    // round the rate at each edit.
    setNumber(IDC_EXCHANGE, rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9), 9);
    setNumber(IDC_NET, rs.GetFieldValueDouble(QStringLiteral("NetAmount"), digits));
    DiscountWord = rs.GetFieldValue("DiscountWord");
    setNumber(IDC_DISCOUNT, rs.GetFieldValueDouble(QStringLiteral("DiscountAmount")));
    setNumber(IDC_TAXAMOUNT, rs.GetFieldValueDouble(QStringLiteral("TaxAmount")));
    setNumber(IDC_TOTALTAX, rs.GetFieldValueDouble(QStringLiteral("TotalAmount")));
    setNumber(IDC_SUMITEM, rs.GetFieldValueDouble(QStringLiteral("SumOfItemAmount")));
    setNumber(IDC_EXEMPT, rs.GetFieldValueDouble(QStringLiteral("ExceptTaxAmount")));
    BeforeTax = rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"), digits);
    AfterDiscount = rs.GetFieldValueDouble(QStringLiteral("AfterDiscount"), digits);
    ZeroTaxAmount = rs.GetFieldValueDouble(QStringLiteral("ZeroTaxAmount"), digits);
    RecurName = rs.GetFieldValue("RecurName");
    int transState = 0;
    if (pattern) {
        RecurName.clear();
    } else {
        m_number->SetDuplicate(0);
        // These three decide later whether the order may be saved, deleted or cancelled.
        // LoadedPoStatus must also be set before loadLines runs, because it changes how places and
        // units are shown.
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedPoStatus = status;
        ShowDocStatus(LoadedConfirm, LoadedCancel, rs.GetFieldValueInt(QStringLiteral("BillStatus")) == 1 ? 0 : 1);
        // An order whose lines were not all written may be shown with its earlier lines.
        if (rs.GetFieldValueInt(QStringLiteral("IsCompleteSave")) != 1
            && ZQUi().MessageBox(this, ZQRes("CANNOT_SAVEDETAIL_WANT_OLDITEM"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            transState = 1;
        if (status == 3)
            lockReceivedColumns(true);
    }
    loadLines(no, transState);
    GotoDlgCtrl(IDC_DOCNO);
}

// Appends the lines of the given TransState to the grid, 0 for the current ones and 1 for the
// earlier ones. Whatever OnWriteLines takes from the grid or its shadow columns has to be put
// there here, or an edit would store it blank.
void CPOFrmPurchaseOrder::loadLines(const QString& docNo, int transState)
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = ? ORDER BY LineNumber"),
                 {docNo, transState}))
        return;
    const bool received = LoadedPoStatus == 3;
    // The flag stays up while the cells are filled. The loop has no early return, and one added
    // later would have to lower the flag first.
    m_entering = true;
    for (int row = m_grid->GetRecordCount(); !rs.IsEOF(); rs.FetchRow(), ++row) {
        const QString item = rs.GetFieldValue("ItemCode");
        QString name = rs.GetFieldValue("ItemName");
        // A "." line shows its description as its name. Any other line without a stored name gets
        // the item's name looked up; a stored name stays, even if the item has been renamed since.
        if (item == QLatin1String(".") && !rs.GetFieldValue("MyDescription").isEmpty())
            name = rs.GetFieldValue("MyDescription");
        else if (name.isEmpty())
            name = GetItemName(item);
        m_grid->SetData(item, ColItem, row);
        m_grid->SetData(name, ColName, row);
        const struct {
            int col;
            const char* column;
            const char* master;
        } places[] = {{ColWH, "WHCode", "ZQWarehouse"}, {ColShelf, "ShelfCode", "ZQShelf"}, {ColUnit, "UnitCode", "ZQItemUnit"}};
        for (const auto& p : places) {
            const QString c = rs.GetFieldValue(p.column);
            // On a partly received order the name is added for reading, as in "EA/Each", and the
            // place helper in OnWriteLines cuts it off again. An empty code gets no slash.
            m_grid->SetData(received && !c.isEmpty()
                                ? c + QLatin1Char('/')
                                      + OLEDBGetTableData(QLatin1String(p.master), QStringLiteral("Code"), QStringLiteral("Name"), c)
                                : c,
                            p.col, row);
        }
        const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint);
        m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
        const QString word = rs.GetFieldValue("DiscountWord");
        // A stored discount of "0" is no discount and is shown as an empty cell.
        m_grid->SetData(word == QLatin1String("0") ? QString() : word, ColDiscount, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Amount")), digits), ColAmount, row);
        const struct {
            int shadow;
            const char* column;
            int decimals; // -1: as stored
        } shadows[] = {{ShRowOrder, "RowOrder", -1},        {ShItemType, "ItemType", -1},
                       {ShDesc, "MyDescription", -1},       {ShProject, "ProjectCode", -1},
                       {ShAllocate, "AllocateCode", -1},    {ShOppQty, "OppositeQty", app.QtyPoint},
                       {ShOppUnit, "OppositeUnit", -1},     {ShNetAmount, "NetAmount", digits},
                       {ShHomeAmount, "HomeAmount", digits}, {ShExceptTax, "ExceptTax", -1},
                       {ShBarCode, "BarCode", -1},          {ShCategory, "CategoryCode", -1},
                       {ShGroup, "GroupCode", -1},          {ShBrand, "BrandCode", -1},
                       {ShTypeCode, "TypeCode", -1},        {ShFormat, "FormatCode", -1},
                       {ShRefDocNo, "StkReqNo", -1},        {ShDepart, "DepartCode", -1},
                       {ShCurrency, "CurrencyCode", -1},    {ShExchange, "ExChangeRate", 9},
                       {ShConfirmNo, "ConfirmNo", -1},      {ShDiscountAmount, "DiscountAmount", digits},
                       {ShColor, "ColorCode", -1},          {ShSize, "SizeCode", -1},
                       {ShStyle, "StyleCode", -1},          {ShBehind, "behindindex", -1},
                       {ShRefLineNumber, "RefLineNumber", -1}};
        // A negative number of decimals copies the stored text as it is. The others are formatted
        // like the visible amounts, so that MoneyValue can read them back.
        for (const auto& s : shadows)
            m_grid->SetShadowData(s.decimals < 0 ? rs.GetFieldValue(s.column)
                                                 : MoneyType(rs.GetFieldValueDouble(QLatin1String(s.column)), s.decimals),
                                  s.shadow, row);
        m_grid->SetShadowData(item, ShOldItem, row);
        // This holds the ordered quantity and not the RemainQty column. ConfirmSaveData uses it as
        // the lower limit, so filling it with the open remainder would let an order shrink below
        // what it was.
        m_grid->SetShadowData(MoneyType(qty, app.QtyPoint), ShRemainQty, row);
        m_grid->AppendRow();
    }
    m_entering = false;
    m_grid->Redraw();
}

// --- delete and cancel ------------------------------------------------------------------------------------------

int CPOFrmPurchaseOrder::ConfirmDeleteData()
{
    // The number in the field is only tested for being there; the usage check goes by the stored
    // key. The question to the user comes last, so nobody is asked about a delete that would be
    // refused anyway.
    const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
    if (IsNewRecord() || no.isEmpty())
        return refuseKey("CANNOT_DELETE_DOCNO");
    if (LoadedCancel == 1)
        return refuseKey("NOT_DELETE_ISCANCEL");
    if (LoadedConfirm == 1)
        return refuseKey("NOT_DELETE_ISCONFIRM");
    // Statuses 2 and 3 are known from loading and are refused without a query. The usage check
    // after them catches documents that the loaded status does not show.
    if (LoadedPoStatus == 2 || LoadedPoStatus == 3)
        return refuseKey("NOT_DELETE_PO");
    if (ZQPurchaseOrderIsUsed(DataSource(), CurrentKey(), nullptr))
        return refuseKey("NOT_DELETE_BILLBALANCE");
    return ZQUi().MessageBox(this, ZQRes("CONFIRM_DELETEDATA"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

// Says whether the loaded order may be cancelled, and shows the reason if not. It asks no question
// and changes nothing; the status itself is written in OnApply, after OnCheckStored has looked at
// the stored order again.
bool CPOFrmPurchaseOrder::CanCancelPurchaseOrder()
{
    if (LoadedCancel == 1)
        return refuseKey("MSG_CANNOT_CANCEL");
    // The loaded values are tested first, and the query runs only if none of them refuses. All
    // these cases share one message, whereas an order already cancelled has its own.
    if (LoadedConfirm == 1 || LoadedPoStatus == 2 || LoadedPoStatus == 3
        || ZQPurchaseOrderIsUsed(DataSource(), CurrentKey(), nullptr))
        return refuseKey("CANNOT_CANCEL");
    return true;
}
