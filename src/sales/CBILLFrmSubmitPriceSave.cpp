// The quotation's checks, its save on the document road, its loading and the
// checks of its delete.

#include "CBILLFrmSubmitPrice.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CMakeSQLScript.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQRemainQty.h"
#include "ZQSaleDialogs.h"
#include "ZQSalePrint.h"
#include "ZQSaleLines.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

// Sales-order and reservation lines (StkReserveNo, RefType 1) and invoice
// lines (SORefNo, RefType 2) that take the quotation.
bool CBILLFrmSubmitPrice::isTaken(CQDataSource& ds, const QString& docNo, bool* failed) const
{
    // One query adds two counts, so docNo is bound twice, once for each placeholder. Lines that
    // are cancelled or have a TransState other than 0 do not count, and a NULL in either column is
    // read as 0.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZQSaleOrderSub WHERE StkReserveNo = ? AND COALESCE(IsCancel, 0) = 0"
                                " AND COALESCE(TransState, 0) = 0) + (SELECT COUNT(*) FROM ZQArInvoiceSub WHERE SORefNo = ?"
                                " AND RefType = 2 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(TransState, 0) = 0)"),
                 {docNo, docNo})) {
        // A query that could not run answers "taken", so a caller that passes no pointer blocks
        // the save or delete instead of letting it through. The flag lets OnCheckStored tell this
        // case from a real reference.
        if (failed)
            *failed = true;
        return true;
    }
    // Field numbers start at 1 here. With two order lines and one invoice line the sum is 3, and
    // the quotation counts as taken.
    return !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
}

// --- the checks before a save ---------------------------------------------------------------------------

int CBILLFrmSubmitPrice::ConfirmSaveData()
{
    // Runs from the cheap field checks to those that walk the grid. 1 lets the save go on, and the
    // first check that fails ends the method. The tests on the stored state use what OnLoadData
    // kept; OnCheckStored repeats them against the database during the save itself.
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString docNo = m_number->GetData().trimmed();
    if (docNo.isEmpty())
        return refuseKey("CANNOT_SAVE_NOTDOCNO", IDC_DOCNO);
    if (!ZQCheckGivenNumber(*this, *m_number))
        return 0;
    if (GetDlgItemText(IDC_ARCODE).trimmed().isEmpty())
        return refuseKey("CANNOT_SAVE_NOTARCODE", IDC_ARCODE);
    if (!ZQCheckSaleLineRights(*this, *m_grid, ColItem, ColPrice, ColDiscount, ColAmount, companyOption("DetailDiscount")))
        return 0;
    if (!ZQCheckGivenHeader(*this, {IDC_DISCOUNT, CMD_DISCOUNT, IDC_TAXRATE, IDC_TAXAMOUNT}, companyOption("BillDiscount")))
        return 0;
    // A new quotation has no stored state to test. For a stored one the Loaded fields hold what
    // was read on loading, and isTaken is asked only when LoadedBillStatus is not already 1, which
    // spares the query.
    if (!IsNewRecord()
        && ZQRefuseSaleDocResave(*this, LoadedCancel == 1, LoadedConfirm == 1,
                                 LoadedBillStatus == 1 || isTaken(DataSource(), CurrentKey())))
        return 0;
    const int rows = m_grid->GetRecordCount();
    if (rows == 0)
        return refuseKey("CANNOT_SAVE_NOTITEM");
    // Rebuilds the goods total from the lines, to be compared with the total shown in IDC_SUMITEM.
    double goods = 0;
    for (int row = 0; row < rows; ++row) {
        // Transport is an amount per unit, rounded per line before it is added. This stands before
        // the skip below, so transport on a line without an item or with "." counts too. With two
        // decimals, quantity 3 at 10.50 adds 31.50; a line amount of 200.00 then brings the total
        // to 231.50.
        goods += ZQRound(cell(ColQty, row) * shadowNumber(ShTransport, row), digits);
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // Empty lines and "." text lines need neither quantity nor amount, and an amount on them
        // stays out of the total.
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        // Item type 1 may stand with quantity 0. An empty type reads as 0, so such a line does
        // need a quantity.
        if (m_grid->GetShadowData(ShItemType, row).toInt() != 1 && cell(ColQty, row) == 0) {
            PutCursorOnCell(*m_grid, ColQty, row);
            return refuseKey("QTY_ZERO_LIST");
        }
        // A priced line must come to more than zero. A line with price 0 passes, so goods can be
        // quoted free of charge.
        if (cell(ColPrice, row) > 0 && cell(ColAmount, row) <= 0) {
            PutCursorOnCell(*m_grid, ColAmount, row);
            return refuseKey("CHECK_AMOUNT_ZERO");
        }
        // Lines of another amount class pass the checks above but are left out of the goods total.
        if (amountClass(row) == 0)
            goods += cell(ColAmount, row);
    }
    // Compared at the amount decimals, because sums of doubles can differ in their last binary
    // digits.
    if (!ZQMoneyEqual(goods, fieldNumber(IDC_SUMITEM), digits))
        return refuseKey("CANNOT_SAVE_SUMGOOD_NOTEQUAL_SUMDETAILIT", IDC_SUMITEM);
    // A new quotation's number taken meanwhile: the next one, or an empty field.
    if (IsNewRecord() && !ZQFormFields::NumberIsFree(this, *this, *m_number, docNo, IDC_DOCNO))
        return 0;
    return 1;
}

// --- the save on the road -----------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::DocumentValues(ZQDocValues& v)
{
    // The base class fills its values first; those set below then replace them. Party, departments
    // and codes come from the dialog, the rest from Other, the same sources OnWriteHeader uses, so
    // both records of the document agree.
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.partyCode = GetDlgItemText(IDC_ARCODE).trimmed();
    v.currencyCode = Other.CurrencyCode;
    v.exchangeRate = exchangeRate();
    v.departCode = listCode(IDC_DEPART);
    v.saleCode = listCode(IDC_SALECODE);
    v.projectCode = Other.ProjectCode;
    v.description = Other.Note1;
}

// Repeats the confirm and reference checks of ConfirmSaveData and ConfirmDeleteData on the
// database as it is now, since the Loaded fields may be out of date. True lets the work go on. A
// new document has nothing stored to check, and a cancel passes without these checks.
bool CBILLFrmSubmitPrice::OnCheckStored(ZQDocRoad& road)
{
    if (road.IsNew() || road.Work() == ZQRoadWork::Cancel)
        return true;
    // Made again under the lock: an order may have taken the quotation meanwhile.
    CQDataSource& ds = road.DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(BillStatus, 0) FROM ZQQuotation WHERE DocNo = ?"),
                 {road.StoredNo()}))
        return false;
    // NULL and a missing row both count as 0, that is, not confirmed and still open. The values
    // are copied out before the rowset closes, as isTaken opens its own on the same source.
    const int confirmed = rs.IsEOF() ? 0 : rs.GetFieldValueInt(1), status = rs.IsEOF() ? 0 : rs.GetFieldValueInt(2);
    rs.Close();
    const bool save = road.Work() == ZQRoadWork::Save;
    if (confirmed == 1) {
        road.Refuse(ZQRes(save ? "NOT_SAVE_ISCONFIRM" : "NOT_DELETE_ISCONFIRM"));
        return false;
    }
    // Stays false when status is 1, because isTaken is then not called.
    bool failed = false;
    if (status == 1 || isTaken(ds, road.StoredNo(), &failed)) {
        // After a failed query isTaken also returned true. The work stops here without the
        // "referenced" message, which would name the wrong reason.
        if (failed)
            return false;
        road.Refuse(ZQRes(save ? "CANNOT_SAVE_BILLSTATUS_REF" : "CANNOT_DELETE_BILLSTATUS_REF"));
        return false;
    }
    return true;
}

// Hands the header columns to the script builder. Columns written here and read in OnLoadData must
// be kept in step: a column added to one side alone is lost on the next load and save.
bool CBILLFrmSubmitPrice::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    // Comes before any total is read: the sum fields and the members AfterDiscount, BillBeforeTax
    // and ZeroTaxAmount are all taken further down.
    RecalcTotals();
    const int digits = ZQApp().AmountPoint;
    const QString saleCode = listCode(IDC_SALECODE);
    const struct {
        const char* column;
        int id;
    } dates[] = {{"DocDate", IDC_DOCDATE},   {"ExpireDate", IDC_EXPIREDATE},     {"CallCheckDate", IDC_CALLDATE},
                 {"DueDate", IDC_DUEDATE},   {"DeliveryDate", IDC_DELIVERYDATE}};
    for (const auto& d : dates)
        f.AddFieldForSave(QLatin1String(d.column), storedDate(d.id));
    const struct {
        const char* column;
        int id;
    } lists[] = {{"TaxType", IDC_TAXTYPE}, {"BillType", IDC_QUOTYPE}, {"AssertStatus", IDC_ANSWER}};
    // These lists are stored as the number comboIndex gives, and OnLoadData passes that number
    // back to SetComboData. Changing the order of the entries would change what stored quotations
    // show.
    for (const auto& l : lists)
        f.AddFieldForSave(QLatin1String(l.column), comboIndex(l.id));
    const struct {
        const char* column;
        int id;
    } numbers[] = {{"Validity", IDC_VALIDITY},         {"ExpireCredit", IDC_EXPIREDAYS}, {"CustomerAssert", IDC_ANSWERDAYS},
                   {"CreditDay", IDC_CREDITDAY},       {"DeliveryDay", IDC_DELIVERYDAY}, {"TaxRate", IDC_TAXRATE},
                   {"SumOfItemAmount", IDC_SUMITEM},   {"DiscountAmount", IDC_DISCOUNT}, {"TaxAmount", IDC_TAXAMOUNT},
                   {"TotalAmount", IDC_TOTALTAX},      {"ExceptTaxAmount", IDC_EXEMPT},  {"NetAmount", IDC_NET},
                   {"TotalTransport", IDC_TRANSPORT}};
    // Day counts and the tax rate share the amount decimals with the sums. OnLoadData reads
    // TaxRate back with the same digits.
    for (const auto& n : numbers)
        f.AddFieldForSave(QLatin1String(n.column), fieldNumber(n.id), digits);
    // UserGroup is not entered on the form; it is looked up from the sales code. OnWriteLines
    // looks it up in the same way, so header and lines carry the same group.
    const QList<QPair<const char*, QString>> texts = {
        {"ArCode", GetDlgItemText(IDC_ARCODE).trimmed()},
        {"DepartCode", listCode(IDC_DEPART)},
        {"SaleCode", saleCode},
        {"UserGroup", OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("UserGroup"), saleCode)},
        {"CurrencyCode", Other.CurrencyCode},
        {"Subject", Other.Subject},
        {"Enclosures", Other.Enclosures},
        {"MyDescription1", Other.Note1},
        {"MyDescription2", Other.Note2},
        {"ProjectCode", Other.ProjectCode},
        {"AllocateCode", Other.AllocateCode},
        {"BillGroup", Other.BillGroup},
        {"ContactCode", Other.ContactCode},
        {"DiscountWord", DiscountWord},
    };
    for (const auto& [column, value] : texts)
        f.AddFieldForSave(QLatin1String(column), value);
    // The rate keeps nine decimals, not the amount decimals. At two decimals a rate of 0.028571
    // would be stored as 0.03 and distort each conversion made with it. OnLoadData reads it with
    // nine as well.
    f.AddFieldForSave(QStringLiteral("ExchangeRate"), exchangeRate(), 9);
    f.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), ZeroTaxAmount, digits);
    f.AddFieldForSave(QStringLiteral("AfterDiscount"), AfterDiscount, digits);
    f.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), BillBeforeTax, digits);
    f.AddFieldForSave(QStringLiteral("IsCancel"), 0);
    // Set at the first save alone. Writing them again on a later save would reset the print count
    // and the stored status.
    if (road.IsNew()) {
        f.AddFieldForSave(QStringLiteral("BillStatus"), 0);
        f.AddFieldForSave(QStringLiteral("IsConfirm"), 0);
        f.AddFieldForSave(QStringLiteral("PrintCount"), 0);
    }
    return true;
}

// Inserts one ZQQuotationSub row for each grid line that has an item code, then has the remaining
// quantities worked out. It returns false at the first insert that fails.
bool CBILLFrmSubmitPrice::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    CZQSWinApp& app = ZQApp();
    // Read once, so that all lines given a new behindindex in this save share the same value.
    const int serverTime = GetServerTime(ds);
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed(), saleCode = listCode(IDC_SALECODE);
    const QString userGroup = OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("UserGroup"), saleCode);
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // A skipped line still uses up its row number. With row 1 empty, rows 0 and 2 are stored
        // as LineNumber 0 and 2; the order holds, and OnLoadData counts its grid rows afresh.
        if (item.isEmpty())
            continue;
        auto sh = [&](int s) { return m_grid->GetShadowData(s, row).trimmed(); };
        // A line's own department, project or allocation wins, and an empty one takes the
        // header's. The value is stored on the line, so after loading it counts as the line's own
        // and no longer follows a change in the header.
        auto orHeader = [&](int s, const QString& header) { return sh(s).isEmpty() ? header : sh(s); };
        const QString unit = lineCode(ColUnit, row);
        // A "." line is text without packing and keeps the rates 1 and 1. Rates of zero or less
        // from the lookup are also replaced by 1 when the values are listed below.
        double r1 = 1, r2 = 1;
        if (item != QLatin1String("."))
            GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
        const double qty = cell(ColQty, row);
        ZQSideFields l;
        l.Add(QStringLiteral("DocNo"), road.DocNo());
        l.Add(QStringLiteral("TaxType"), taxType());
        l.AddDate(QStringLiteral("DocDate"), road.DocDate());
        // RemainQty starts as the full quantity and is settled after the loop by
        // UpdateRefDocRemainQty. On a resave a line keeps the behindindex it was loaded with; a
        // line added since has none and takes the server time, as do all lines of a new document.
        const QList<QPair<const char*, QVariant>> values = {
            {"ArCode", customer},
            {"UserGroup", userGroup},
            {"SaleCode", saleCode},
            {"CurrencyCode", Other.CurrencyCode},
            {"ExchangeRate", exchangeRate()},
            {"ItemCode", item},
            {"ItemName", m_grid->GetData(ColName, row)},
            {"UnitCode", unit},
            {"Qty", qty},
            {"Price", cell(ColPrice, row)},
            {"DiscountWord", m_grid->GetData(ColDiscount, row).trimmed()},
            {"Amount", cell(ColAmount, row)},
            {"RemainQty", qty},
            {"IsConditionSend", MoneyValue(lineCode(ColSend, row), 0) != 0 ? 1 : 0},
            {"DiscountAmount", shadowNumber(ShDiscountAmount, row)},
            {"DepartCode", orHeader(ShDepart, listCode(IDC_DEPART))},
            {"ItemType", sh(ShItemType).toInt()},
            {"MyDescription", m_grid->GetShadowData(ShDesc, row)},
            {"ProjectCode", orHeader(ShProject, Other.ProjectCode)},
            {"AllocateCode", orHeader(ShAllocate, Other.AllocateCode)},
            {"OppositeQty", shadowNumber(ShOppQty, row, app.QtyPoint)},
            {"OppositeUnit", sh(ShOppUnit)},
            {"NetAmount", shadowNumber(ShNetAmount, row)},
            {"HomeAmount", shadowNumber(ShHomeAmount, row)},
            {"ExceptTax", sh(ShExceptTax).toInt()},
            {"BarCode", sh(ShBarCode)},
            {"CategoryCode", sh(ShCategory)},
            {"GroupCode", sh(ShGroup)},
            {"BrandCode", sh(ShBrand)},
            {"TypeCode", sh(ShTypeCode)},
            {"FormatCode", sh(ShFormat)},
            {"WHCode", sh(ShWH)},
            {"ShelfCode", sh(ShShelf)},
            {"QuoStatusCode", sh(ShStatus)},
            {"TransportAmount", shadowNumber(ShTransport, row)},
            {"ColorCode", sh(ShColor)},
            {"SizeCode", sh(ShSize)},
            {"StyleCode", sh(ShStyle)},
            {"ItemSetCode", sh(ShItemSet)},
            {"TransState", 0},
            {"IsCancel", 0},
            {"PackingRate1", r1 > 0 ? r1 : 1.0},
            {"PackingRate2", r2 > 0 ? r2 : 1.0},
            {"behindindex", road.IsNew() || sh(ShBehind).isEmpty() ? serverTime : sh(ShBehind).toInt()},
            {"LineNumber", row},
        };
        for (const auto& [column, value] : values)
            l.Add(QLatin1String(column), value);
        if (!l.Insert(ds, QStringLiteral("ZQQuotationSub")))
            return false;
    }
    // What is left of each line: its quantity less what orders and invoices already took of it.
    UpdateRefDocRemainQty(ds, 1, kRemainQuotation, road.DocNo(), app.QtyPoint);
    return true;
}

// --- loading ------------------------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::OnLoadData(CQRowset& rs)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    // An empty number ends the load before OnClearData, so the form keeps its present content.
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // In recall mode the stored quotation serves as a pattern for another document. Its contents
    // are copied, but the number on the form is kept and the stored status is not taken over.
    const bool pattern = IsRecallMode();
    // Read before OnClearData and put back after it, so that clearing the form cannot lose the
    // number.
    const QString newNo = m_number->GetData();
    OnClearData();
    m_number->SetData(pattern ? newNo : no);
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(rs.GetFieldValue("DocDate"));
    LoadedArCode = rs.GetFieldValue("ArCode");
    SetDlgItemText(IDC_ARCODE, LoadedArCode);
    SetDlgItemText(IDC_ARNAME, GetArName(LoadedArCode));
    const struct {
        int id;
        const char* column;
    } lists[] = {{IDC_TAXTYPE, "TaxType"}, {IDC_QUOTYPE, "BillType"}, {IDC_ANSWER, "AssertStatus"}};
    for (const auto& l : lists)
        GetDlgItemT<CBMergeEdit>(l.id)->SetComboData(rs.GetFieldValueInt(QLatin1String(l.column)));
    GetDlgItemT<CBMergeEdit>(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode"));
    GetDlgItemT<CBMergeEdit>(IDC_SALECODE)->SetComboData(rs.GetFieldValue("SaleCode"));
    LoadedTaxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), digits);
    setNumber(IDC_TAXRATE, LoadedTaxRate);
    const struct {
        int id;
        const char* column;
    } days[] = {{IDC_VALIDITY, "Validity"},     {IDC_EXPIREDAYS, "ExpireCredit"},  {IDC_ANSWERDAYS, "CustomerAssert"},
                {IDC_CREDITDAY, "CreditDay"},   {IDC_DELIVERYDAY, "DeliveryDay"}};
    // A NULL day count leaves the field empty, while a stored 0 is shown as "0". GetFieldValueInt
    // alone could not keep the two apart.
    for (const auto& d : days)
        SetDlgItemText(d.id, rs.GetFieldValueEx(d.column).isNull() ? QString() : QString::number(rs.GetFieldValueInt(QLatin1String(d.column))));
    const struct {
        int id;
        const char* column;
    } dates[] = {{IDC_EXPIREDATE, "ExpireDate"}, {IDC_CALLDATE, "CallCheckDate"}, {IDC_DUEDATE, "DueDate"},
                 {IDC_DELIVERYDATE, "DeliveryDate"}};
    // A date that is empty in the database is not set, so the field stays as OnClearData left it.
    for (const auto& d : dates)
        if (auto* e = GetDlgItemT<CBMergeEdit>(d.id); e && !rs.GetFieldValue(d.column).isEmpty())
            e->SetDate(rs.GetFieldValue(d.column));
    const struct {
        int id;
        const char* column;
    } sums[] = {{IDC_SUMITEM, "SumOfItemAmount"}, {IDC_DISCOUNT, "DiscountAmount"}, {IDC_TAXAMOUNT, "TaxAmount"},
                {IDC_TOTALTAX, "TotalAmount"},    {IDC_EXEMPT, "ExceptTaxAmount"},  {IDC_NET, "NetAmount"},
                {IDC_TRANSPORT, "TotalTransport"}};
    // Totals are shown as stored and are not worked out again from the lines; RecalcTotals runs at
    // the next save.
    for (const auto& s : sums)
        setNumber(s.id, rs.GetFieldValueDouble(QLatin1String(s.column), digits));
    AfterDiscount = rs.GetFieldValueDouble(QStringLiteral("AfterDiscount"), digits);
    BillBeforeTax = rs.GetFieldValueDouble(QStringLiteral("BeforeTaxAmount"), digits);
    ZeroTaxAmount = rs.GetFieldValueDouble(QStringLiteral("ZeroTaxAmount"), digits);
    DiscountWord = rs.GetFieldValue("DiscountWord");
    // Starts from a fresh structure, so a member not filled below cannot carry over from the
    // document shown before.
    Other = _QUOTATIONOTHER_DATA();
    // The entries pair by position with the column names below. Add, remove or move an entry in
    // both arrays together, since the loop takes its length from this one.
    QString* texts[] = {&Other.CurrencyCode, &Other.ContactCode, &Other.Note1,        &Other.Note2,
                        &Other.Subject,      &Other.Enclosures,  &Other.ProjectCode,  &Other.AllocateCode, &Other.BillGroup};
    const char* const columns[] = {"CurrencyCode", "ContactCode", "MyDescription1", "MyDescription2", "Subject",
                                   "Enclosures",   "ProjectCode", "AllocateCode",   "BillGroup"};
    for (int i = 0; i < int(std::size(texts)); ++i)
        *texts[i] = rs.GetFieldValue(columns[i]);
    Other.ExchangeRate = rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9);
    Other.NetAmount = rs.GetFieldValueDouble(QStringLiteral("NetAmount"), digits);
    // The home amount is worked out, not read, and after the net amount and the rate have been
    // set. A net amount of 100.00 at a rate of 35.5 gives 3550.00.
    Other.HomeAmount = Other.NetAmount * exchangeRate();
    if (pattern) {
        RecurNameKept.clear();
    } else {
        RecurNameKept = rs.GetFieldValue("RecurName");
        m_number->SetDuplicate(0);
        // These three feed the checks in ConfirmSaveData and ConfirmDeleteData, so they are set
        // just for a document opened under its own number.
        LoadedConfirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
        LoadedCancel = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
        LoadedBillStatus = rs.GetFieldValueInt(QStringLiteral("BillStatus"));
        // The last argument is the reverse of the stored status: 1 becomes 0, and any other value
        // becomes 1.
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBillStatus == 1 ? 0 : 1);
    }

    // Asked with the stored number, which in recall mode differs from the number on the form.
    CQRowset l(ds);
    if (!l.Open(QStringLiteral("SELECT * FROM ZQQuotationSub WHERE DocNo = ? AND COALESCE(TransState, 0) = 0 ORDER BY LineNumber"),
                {no}))
        return;
    const int count = l.GetRecordCount();
    std::unique_ptr<CBStatusbarProgress> progress;
    if (count > 0) {
        progress = std::make_unique<CBStatusbarProgress>(QStringLiteral("Load Res"), 40, count);
        progress->SetText(QStringLiteral("%d%% Complete"));
    }
    auto money = [](double v, int d) { return XMoneyFormat(v, QStringLiteral("-"), QString(), d); };
    // Held true while code, not the user, fills the grid. An early exit added to the loop must set
    // it back to false first.
    m_entering = true;
    for (int row = 0; !l.IsEOF(); l.FetchRow(), ++row) {
        const QString item = l.GetFieldValue("ItemCode");
        QString name = l.GetFieldValue("ItemName");
        // A "." line shows its long description when it has one. Otherwise the stored name is
        // used, so a later renaming of the item does not alter the quotation, and GetItemName
        // steps in when no name was stored.
        if (item == QLatin1String(".") && !l.GetFieldValue("MyDescription").isEmpty())
            name = l.GetFieldValue("MyDescription");
        else if (name.isEmpty())
            name = GetItemName(item);
        const QString word = l.GetFieldValue("DiscountWord").trimmed();
        // The position in this array is the grid column number, so its order must match the
        // columns from 0 on. A discount word of "0" is shown as an empty cell.
        const QString cells[] = {item,
                                 name,
                                 l.GetFieldValue("UnitCode"),
                                 money(l.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint), app.QtyPoint),
                                 money(l.GetFieldValueDouble(QStringLiteral("Price"), app.PricePoint), app.PricePoint),
                                 word == QLatin1String("0") ? QString() : word,
                                 money(l.GetFieldValueDouble(QStringLiteral("Amount"), digits), digits),
                                 QString::number(l.GetFieldValueInt(QStringLiteral("IsConditionSend")))};
        for (int c = 0; c < int(std::size(cells)); ++c)
            m_grid->SetData(cells[c], c, row);
        // Loads the hidden values of the line up to ShOldItem. The three skipped ones are not read
        // from the table. Two have a column of their own: ShBehind reads behindindex, which
        // OnWriteLines writes back, and ShOldItem takes the line's item code. The others use the
        // column that ShadowName gives.
        for (int s = 0; s <= ShOldItem; ++s) {
            if (s == ShSetCode || s == ShSetQty || s == ShSpare)
                continue;
            const QString column = s == ShBehind ? QStringLiteral("behindindex") : s == ShOldItem ? QStringLiteral("ItemCode")
                                                                                                   : ShadowName(s);
            m_grid->SetShadowData(l.GetFieldValue(column), s, row);
        }
        // Without a long description the text line's name is copied into ShDesc, which
        // OnWriteLines stores as MyDescription. It must follow the loop above, which would
        // overwrite it with the empty stored value.
        if (item == QLatin1String(".") && l.GetFieldValue("MyDescription").isEmpty())
            m_grid->SetShadowData(name, ShDesc, row);
        m_grid->AppendRow();
        if (progress)
            progress->StepIt();
    }
    m_entering = false;
    m_grid->Redraw();
    GotoDlgCtrl(IDC_DOCNO);
}

// Gives the key of the document to print: the column with its table name, and the number now in
// the form.
int CBILLFrmSubmitPrice::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQQuotation.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// Table 0 is answered with the count of live quotation lines of the record in rs; other table
// numbers give 0.
long CBILLFrmSubmitPrice::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    return table == 0 ? ZQSaleLiveLineCount(DataSource(), QStringLiteral("ZQQuotationSub"), rs.GetFieldValue("DocNo")) : 0;
}

// --- delete ----------------------------------------------------------------------------------------------------

int CBILLFrmSubmitPrice::ConfirmDeleteData()
{
    // A new or unnumbered quotation has nothing stored to delete.
    if (IsNewRecord() || m_number->GetData().trimmed().isEmpty())
        return refuseKey("CANNOT_DELETE_DOCNO");
    // Uses the same state as the resave check: cancelled, confirmed, or taken by an order or
    // invoice. OnCheckStored tests confirmation and references once more when the delete runs.
    return ZQConfirmSaleDocDelete(*this, LoadedCancel == 1, LoadedConfirm == 1,
                                  LoadedBillStatus == 1 || isTaken(DataSource(), CurrentKey()));
}
