/*
 * Enters goods received from a supplier: a header, a grid of lines with visible and hidden
 * columns, and totals that follow the edits. The constructor declares the document,
 * OnInitialUpdate prepares fields and grid, and OnClearData followed by OnBeginNewRecord opens an
 * empty receipt. Keys, menus and view commands meet in OnCommand; header edits arrive in
 * OnFieldNotify and line edits in onGridNotify, which recalculates the line and its sums. The flag
 * m_entering holds back grid notices while code fills cells. DocKind 1 is the receipt itself, and
 * several commands answer to that kind alone.
 */
#include "CPOFrmGoodsReceive.h"
#include "ZQRemainQty.h"
#include "ZQDocRights.h"

#include "CPODlgOtherDetailReceive.h"

#include "CPODlgHistoryPurchase.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgDescription.h"
#include "CLIBDlgLotDescription.h"
#include "CMyDlgDocMovement.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQGoodsReceiptPosting.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPriceLookup.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QCursor>
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CPOFrmGoodsReceive);

namespace {

using GoodsReceiveForm = CPOFrmGoodsReceive;

// The header fields as data: id, kind, label key, row, column (of the label).
using K = ZQFormFields::FieldKind;
// Row 6 has no field because the default constructor passes 6 as the grid's row; the stock text in
// row 7 therefore stands below the grid. A form with more header rows must pass a larger grid row
// with its own table.
const std::vector<ZQFormFields::FieldPlace> kGoodsReceiveFields = {
    {GoodsReceiveForm::IDC_DOCNO, K::Number, "GR_DOCNO", 0, 0},          {GoodsReceiveForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {GoodsReceiveForm::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 0, 4},          {GoodsReceiveForm::IDC_SUPPLIER, K::Edit, "APCODE", 1, 0},
    {GoodsReceiveForm::IDC_SUPPLIERNAME, K::Edit, nullptr, 1, 2},        {GoodsReceiveForm::IDC_TAXRATE, K::Edit, "TAXRATE", 1, 4},
    {GoodsReceiveForm::IDC_CREDITDAY, K::Edit, "CREDITDAY", 2, 0},       {GoodsReceiveForm::IDC_DUEDATE, K::Edit, "SETTLE_DATE", 2, 2},
    {GoodsReceiveForm::IDC_CONTACT, K::Edit, "CODE_CONTACT", 2, 4},      {GoodsReceiveForm::IDC_DEPART, K::Edit, "DEPART_CODE", 3, 0},
    {GoodsReceiveForm::IDC_PROJECT, K::Edit, "PROJECT", 3, 2},           {GoodsReceiveForm::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 3, 4},
    {GoodsReceiveForm::IDC_TRANSPORT, K::Edit, "OWN_COMPANY_TRANSPORT", 4, 0}, {GoodsReceiveForm::IDC_DOCGROUP, K::Edit, "DOCGROUP", 4, 2},
    {GoodsReceiveForm::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 0},    {GoodsReceiveForm::IDC_EXCHANGE, K::Edit, "EXCHANGE_RATE", 5, 2},
    {GoodsReceiveForm::IDC_STOCKTEXT, K::Display, nullptr, 7, 0},
};

// How each field is set up.
using S = ZQBuyingForm::Setup;
// The third member is the query behind a drop-down list and stays null for the other setups. A
// field placed in the table above but left out here gets no setup, as with the number and the
// stock text.
const std::vector<ZQBuyingForm::Field> kSetups = {
    {GoodsReceiveForm::IDC_DOCDATE, S::DocDate, nullptr},   {GoodsReceiveForm::IDC_DUEDATE, S::Date, nullptr},       {GoodsReceiveForm::IDC_SUPPLIER, S::Supplier, nullptr},
    {GoodsReceiveForm::IDC_SUPPLIERNAME, S::Name, nullptr}, {GoodsReceiveForm::IDC_TRANSPORT, S::Customer, nullptr}, {GoodsReceiveForm::IDC_TAXTYPE, S::TaxType, nullptr},
    {GoodsReceiveForm::IDC_TAXRATE, S::Amount, nullptr},    {GoodsReceiveForm::IDC_EXCHANGE, S::Rate, nullptr},      {GoodsReceiveForm::IDC_CREDITDAY, S::Whole, nullptr},
    {GoodsReceiveForm::IDC_DOCGROUP, S::Text, nullptr},
    {GoodsReceiveForm::IDC_DEPART, S::List, "SELECT Code, Name FROM ZQDepartment"},
    {GoodsReceiveForm::IDC_PROJECT, S::List, "SELECT Code, Name FROM ZQProject"},
    {GoodsReceiveForm::IDC_ALLOCATE, S::List, "SELECT Code, Name FROM ZQAllocate"},
    {GoodsReceiveForm::IDC_CONTACT, S::List, "SELECT Code, Name FROM ZQContactList WHERE MyType = 1"},
    {GoodsReceiveForm::IDC_CURRENCY, S::List, "SELECT Code, Name FROM ZQCurrency"},
};

// The grid's visible columns: caption key, width, kind.
const std::vector<ZQBuyingForm::Column> kGoodsReceiveColumns = {
    {"ITEMCODE", 90, GRID_PICK},     {"ITEMNAME", 160, GRID_TEXT_LOCKED}, {"WAREHOUSE_ITEM", 60, GRID_LIST},
    {"SHELF", 60, GRID_LIST},        {"UINTCODE", 60, GRID_LIST},         {"ITEMQTY", 60, GRID_NUMBER},
    {"PRICE_UNIT", 70, GRID_NUMBER}, {"DISCOUNT", 60, GRID_TEXT},         {"AMOUNT", 80, GRID_NUMBER},
    {"DOCNO_PO_IR", 90, GRID_TEXT_LOCKED},
};
// The position of a name is the number of its hidden column, so the order must follow the Sh
// constants of the class. A new column needs its constant and its name at the same position.
const char* const kGoodsReceiveShadows[] = {
    "RowOrder",     "ItemType",    "MyDescription", "ProjectCode",  "AllocateCode", "OppositeQty",   "OppositeUnit",
    "ExceptTax",    "BarCode",     "CategoryCode",  "GroupCode",    "BrandCode",    "TypeCode",      "FormatCode",
    "WHCode",       "DepartCode",  "CurrencyCode",  "ExchangeRate", "PORefNo",      "OldQty",        "Discount",
    "Amount",       "NetAmount",   "HomeAmount",    "LotScript",    "DiscountAmount", "LineNumber",  "MyPrice",
    "MyDiscount",   "POLinenumber", "IRRefNo",      "StatusReceive", "LotNumber",   "LotExpireDate", "LotMyDesc",
    "OldWHCode",    "OldShelfCode", "ColorCode",    "SizeCode",     "StyleCode",    "MyNetAmount",   "MyHomeAmount",
    "BehindIndex",  "OldItemCode", "OldUnitCode",  "ItemCodePormo", "PromotionItem"};
// This compares the count only: a forgotten name stops the build, but two names exchanged still
// compile and would put values under each other's column.
static_assert(std::size(kGoodsReceiveShadows) == GoodsReceiveForm::ShPromotionItem + 1, "one name for every hidden column");

} // namespace

CPOFrmGoodsReceive::CPOFrmGoodsReceive() : CPOFrmGoodsReceive(IDD, 1, kGoodsReceiveFields, 6) {}

// Shared by the receipt and by forms built on it, which bring their own dialog id, document kind,
// field table and grid row. The titles, keys and document declaration set below are the receipt's,
// so another form has to replace those that differ.
CPOFrmGoodsReceive::CPOFrmGoodsReceive(int idd, int docKind, const std::vector<ZQFormFields::FieldPlace>& fields, int gridRow)
    : ZQBuyingFormView(idd), DocKind(docKind)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    m_sh = ShadowsOf<CPOFrmGoodsReceive>(ShPORefNo);
    SetFormTitle(QStringLiteral("20010$รับสินค้า"));
    SetConfigKey(QStringLiteral("GoodsReceiveConfig"));
    SetHelpKey(QStringLiteral("GOODSRECEIVE_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQAPInvoice"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQAPInvoiceSub"));
    // Purchases and debt set-ups share the table: navigation and find see receipts only.
    SetBaseFilter(QStringLiteral("ZQAPInvoice.GRIRBillStatus = 1"));
    ZQRegisterGoodsReceiptPosting();
    // The declaration ties the header fields and line table to what a save also touches: serials,
    // lots, ledger lines, the remainders of purchase orders, the stock queue and the voucher. The
    // three texts after the takers belong to a refused edit, delete and cancel, in that order.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQAPInvoice"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .TakenByAsked(ReceiptTakers(), QStringLiteral("NOT_EDIT_BILLBALANCE"), QStringLiteral("NOT_DELETE_BILLBALANCE"),
                                  QStringLiteral("CANNOT_CANCEL"))
                    .Lines({QStringLiteral("ZQAPInvoiceSub")})
                    .Serials(kSideKind)
                    .Lots(kSideKind)
                    .GLLines()
                    .TakesFrom(ZQRemainRuleOf(ZQOrderRemainKind::PurchaseOrder), QStringLiteral("ZQAPInvoiceSub"), false)
                    .Stock(kQueueKind, QStringLiteral("ZQAPInvoiceSub"))
                    .Voucher(kGLGroup, kSource)
                    .Log(kCommand, QStringLiteral("SAVE_RECEIPT"), QStringLiteral("SUBTRACT_RECEIPT"),
                         QStringLiteral("CANCEL_RECEIPT")));
    // LayOut reports field events through the lambda and returns the grid that nearly the whole
    // class works on, so nothing above this line may use m_grid.
    m_grid = ZQBuyingForm::LayOut(*this, fields, m_number, [this](CBMergeEdit* field, int code) { OnFieldNotify(field, code); },
                                  IDC_GRID, gridRow);
}

CPOFrmGoodsReceive::~CPOFrmGoodsReceive() = default;

void CPOFrmGoodsReceive::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    ZQPurchaseGridMap map = linesMap(m_sh);
    map.freeGoods = ShPromotionItem;
    map.freeGoodsOf = ShItemCodePromo;
    map.starCodeMayBeItem = StarCodeMayBeItem();
    setUpBuying(map, QStringLiteral("ZQAPInvoice"), kSetups);
    // The number the format draws is typed over only by users who may type numbers.
    EnableControl(IDC_DOCNO, ZQMayTypeNumber(*this));
    // The tax rate is typed only by users who may edit tax.
    if (ZQDlgOptions().IsUserEditTax == 0)
        EnableControl(IDC_TAXRATE, false);

    ZQBuyingForm::SetUpGrid(*m_grid, ds, kGoodsReceiveColumns, kGoodsReceiveShadows, int(std::size(kGoodsReceiveShadows)), ColName, ColWH, ColQty, 0xE6E6FF);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });

    // What stays editable on a receipt that later documents took.
    allowEditsWhenTaken({{"DepartCode", "DEPARTCODE", 1}, {"AllocateCode", "ALLOCATE_CODE", 1}, {"ProjectCode", "PROJECT_CODE", 1},
                         {"Billgroup", "DOCGROUP", 1}, {"CreditDay", "CREDITDAY", 2}, {"DueDate", "DUE_DATE", 0},
                         {"ContactCode", "CODE_CONTACT", 1}, {"MyDescription", "REMARK", 1}});
    // Clearing comes after the setup because it writes to fields, combos and the grid prepared
    // above. The new record follows it, since clearing empties the number that OnBeginNewRecord
    // then draws.
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ------------------------------------------------------------------------------------

void CPOFrmGoodsReceive::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A number is drawn only into an empty field and only when a number format is configured. A
    // number already present is kept, so calling this again does not use up another one.
    if (m_number && m_number->GetData().trimmed().isEmpty() && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    // Users who may not type numbers start at the supplier, because their number field is
    // disabled.
    GotoDlgCtrl(ZQMayTypeNumber(*this) ? IDC_DOCNO : IDC_SUPPLIER);
    TouchedItems.clear();
}

void CPOFrmGoodsReceive::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    CZQSWinApp& app = ZQApp();
    EnableControl(IDC_TAXTYPE, true);
    // The rate is enabled again here but not disabled: for users without the right, the lock set
    // in OnInitialUpdate has to survive each clearing.
    if (ZQDlgOptions().IsUserEditTax != 0)
        EnableControl(IDC_TAXRATE, true);
    Remark.clear();
    DiscountWord.clear();
    OrderDiscounts.Stop();
    RecurName.clear();
    DefaultWH.clear();
    DefaultShelf.clear();
    ItemSum = ZeroTaxSum = 0;
    // The remembered states of the loaded document go back to zero; otherwise the cancel command,
    // which passes on LoadedConfirm, would judge the new receipt by the previous one.
    LoadedConfirm = LoadedCancel = LoadedBillStatus = 0;
    TouchedItems.clear();
    // The company's default is forced into the three entries 0 to 2, so a stored 5 selects 2 and a
    // stored -1 selects 0.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, ZQItemDocCompanyInt(DataSource(), "DefaultTaxType"), 2));
    ZQFormFields::SetNumber(*this, IDC_TAXRATE, app.TaxRate);
    GLFormat = GetDefaultGLFormat(DataSource(), kFormatGroup);
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    clearHeaderFields();
    SetDlgItemText(IDC_TRANSPORT, QString());
    EnableControl(IDC_SUPPLIER, true);
    if (m_grid)
        lockTakenColumns(false);
    if (m_number)
        m_number->ClearData();
    if (m_grid) {
        m_grid->DeleteContents();
        // Lifts the ban on removing lines that typing or picking a serial item had set with the
        // value 2. The new document starts without serials, so its rows may go again.
        m_grid->SetDeleteSelectRow(0);
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_DOCNO);
}

void CPOFrmGoodsReceive::PleaseUpdateRecurName(const QString& name)
{
    // Writes the name straight to the stored header without a save, and does nothing while no
    // document is current. The kind is part of the condition because the table also holds other
    // kinds of document, which must not be renamed through this form.
    if (!CurrentKey().isEmpty())
        DataSource().Execute(QStringLiteral("UPDATE ZQAPInvoice SET RecurName = ? WHERE DocNo = ? AND GRIRBillStatus = ?"),
                             {name, CurrentKey(), DocKind});
}

// --- small helpers ---------------------------------------------------------------------------------------

void CPOFrmGoodsReceive::touch(const QString& item)
{
    // A single dot is the code of a text line. It names no item, so it is not collected.
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    // Codes are compared without regard to case: with AB1 in the list, ab1 is not added again and
    // the first spelling stays.
    for (const QString& t : std::as_const(TouchedItems))
        if (t.compare(item, Qt::CaseInsensitive) == 0)
            return;
    TouchedItems << item;
}

// Collects the order numbers in grid order, each once: rows naming PO1, PO1 and PO2 give PO1 and
// PO2. Rows without an item code are passed over, even if their hidden order number is still
// filled.
QStringList CPOFrmGoodsReceive::orderNumbers() const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no = m_grid->GetShadowData(ShPORefNo, row).trimmed();
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty() && !no.isEmpty() && !out.contains(no))
            out << no;
    }
    return out;
}

// Answers in the item's base unit, whatever unit the order line uses: 3 boxes left at 12 pieces to
// the box come back as 36. Zero means nothing left, but also no such line or a failed query, so a
// caller cannot tell these apart.
double CPOFrmGoodsReceive::GetOrderLineRemainQty(const QString& orderNo, const QString& itemCode, int lineNumber)
{
    const int digits = ZQApp().QtyPoint;
    CQRowset rs(DataSource());
    // The line number is part of the search because one order may hold the same item on several
    // lines, each with its own remainder.
    if (!rs.Open(QStringLiteral("SELECT UnitCode, RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = ? AND ItemCode = ?"
                                " AND LineNumber = ?"),
                 {orderNo, itemCode, lineNumber})
        || rs.IsEOF())
        return 0;
    QString unit = rs.GetFieldValue(1);
    return ConvertToBaseUnitQty(DataSource(), itemCode, unit, rs.GetFieldValueDouble(2, digits), digits);
}

// --- header handlers -----------------------------------------------------------------------------------

void CPOFrmGoodsReceive::setDueDate()
{
    // Nothing is changed unless both fields exist and the document has a valid date. The credit
    // days are read as a whole number and counted on from that date.
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); doc && due && doc->GetDate().isValid())
        due->SetDate(doc->GetDate(), int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0)));
}

void CPOFrmGoodsReceive::OnLineFields(int, ZQSideFields&) {}

void CPOFrmGoodsReceive::OnFieldNotify(CBMergeEdit* field, int code)
{
    // The order of the tests matters. A new tax type is handled first, then the shared handler may
    // finish the notice, and only what remains is treated as a picked supplier or a field being
    // left.
    const int id = field->GetDlgCtrlID();
    if (code == FN_SELCHANGE) {
        // The tax type decides how net amounts come out of the line amounts, so the existing lines
        // are recalculated before they are summed.
        if (id == IDC_TAXTYPE) {
            m_lines->RecalcNetAmounts(DocState(), m_rules, true);
            SumLines();
            return;
        }
    }
    if (commonFieldNotify(field, code))
        return;
    // A supplier picked from the linked list takes effect at once instead of waiting for the focus
    // to leave the field.
    if (code == FN_LINK_PICKED && id == IDC_SUPPLIER) {
        OnSupplierChanged();
        return;
    }
    // Passing through an unchanged field must do nothing; otherwise just visiting the supplier
    // would overwrite contact, credit days and due date that the clerk had altered.
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    switch (id) {
    case IDC_SUPPLIER: OnSupplierChanged(); break;
    case IDC_CREDITDAY: setDueDate(); break;
    // The counterpart of setDueDate: here the due date stands and the credit days follow. From 1
    // March to 31 March the count is 31, so 30 days are shown, the number that leads from the
    // first date to the second.
    case IDC_DUEDATE: {
        auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
        auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE);
        // The days from the document's day to the due day (the day count holds both ends).
        if (doc && due && doc->GetDate().isValid() && due->GetDate().isValid())
            SetDlgItemText(IDC_CREDITDAY, QString::number(GetDateDiff(ZQDbDate(doc->GetDate()), ZQDbDate(due->GetDate())) - 1));
        break;
    }
    case IDC_TAXRATE:
        m_lines->RecalcNetAmounts(DocState(), m_rules, true);
        SumLines();
        break;
    default: break;
    }
}

void CPOFrmGoodsReceive::OnSupplierChanged()
{
    const ZQSupplierTerms t = ZQSupplierTerms::Read(DataSource(), GetDlgItemText(IDC_SUPPLIER));
    // An unknown code takes the name, contact and bill discount with it, so no terms of the former
    // supplier remain. A code that was typed is removed and refused with a message, while an
    // emptied field is accepted silently.
    if (!t.found) {
        SetDlgItemText(IDC_SUPPLIERNAME, QString());
        SetDlgItemText(IDC_CONTACT, QString());
        DiscountWord.clear();
        if (!GetDlgItemText(IDC_SUPPLIER).trimmed().isEmpty()) {
            SetDlgItemText(IDC_SUPPLIER, QString());
            refuseKey("SET_APCODE_WRONG", IDC_SUPPLIER);
        }
        return;
    }
    SetDlgItemText(IDC_SUPPLIERNAME, t.name);
    // A negative answer means that the supplier gives no rate of its own, and the rate on the form
    // stays. Zero is a real rate and is written.
    if (const double rate = SupplierTaxRate(t.taxRate); rate >= 0)
        ZQFormFields::SetNumber(*this, IDC_TAXRATE, rate);
    // The supplier's bill discount fills an empty one only, so a discount already on the document
    // is not replaced.
    if (DiscountWord.isEmpty())
        DiscountWord = t.billDiscount;
    if (!t.contact.trimmed().isEmpty())
        if (auto* c = GetDlgItemT<CBMergeEdit>(IDC_CONTACT))
            c->SetComboData(t.contact);
    // Without a document date there is nothing to count the due date from, so the supplier's
    // credit days are not taken either.
    if (!storedDate(IDC_DOCDATE).isEmpty()) {
        SetDlgItemText(IDC_CREDITDAY, QString::number(t.creditDays));
        setDueDate();
    }
    // A new receipt's typed lines without a discount take the supplier's line discount.
    if (!IsNewRecord())
        return;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty() && m_grid->GetShadowData(ShPORefNo, row).trimmed().isEmpty()
            && m_grid->GetData(ColDiscount, row).trimmed().isEmpty()) {
            // The discount goes into the visible cell and its hidden copy together, as it does
            // when typed. The line is then recalculated from its price; lines that came from an
            // order keep the terms they brought.
            m_grid->SetData(t.lineDiscount, ColDiscount, row);
            m_grid->SetShadowData(t.lineDiscount, ShDiscountWord, row);
            m_lines->RecalcLine(row, ColPrice, DocState(), m_rules);
        }
    SumLines();
}

// --- lines ---------------------------------------------------------------------------------------------

void CPOFrmGoodsReceive::onGridNotify(int code, int col, int row)
{
    // Filling or recalculating a line writes cells and could raise these same notices. While
    // m_entering is set they are dropped, so values set by code are not handled as typing.
    if (m_entering)
        return;
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem) {
            // The shared handler decides whether the typed code fills the line or clears it and
            // uses the two callbacks for that. The item type tested next is therefore that of the
            // line after filling.
            itemCodeEntered(row, [this](int r) { return FillLineFromItem(r); }, [this](int r) { ClearLine(r); }, true);
            // Serial numbers are kept by line: once a serial item is typed the
            // grid removes no line until the document is cleared.
            if (row >= 0 && row < m_grid->GetRecordCount() && m_grid->GetShadowData(ShItemType, row).toInt() == 2)
                m_grid->SetDeleteSelectRow(2);
            SumLines();
        }
        break;
    case GN_CELL_COMMITTED: {
        // Warehouse and shelf are checked before anything else, so no later step works with a
        // place that was refused.
        if (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColWH, ColShelf, col, row))
            return;
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // Goods are lines with a code other than the dot and an item type other than 1. The checks
        // on shelf and unit are made for these alone.
        const bool goods = !item.isEmpty() && item != QLatin1String(".") && m_grid->GetShadowData(ShItemType, row).toInt() != 1;
        if (col == ColShelf && goods && lineCode(ColShelf, row).isEmpty())
            return void(refuse(QStringLiteral("  %1  %2").arg(item, ZQRes("NOT_SET_SHELFCODE"))));
        if (col == ColUnit && goods) {
            if (lineUnitRefused(row, item))
                return;
            const QString unit = lineCode(ColUnit, row);
            // Another unit has another price: an order line's price by the
            // packing (the price agreed with the supplier), else the supplier's.
            if (unit != m_grid->GetShadowData(ShOldUnit, row)) {
                // On this form OrderLineHeld answers false for the unit column, so a change of
                // unit goes on to the new price.
                if (OrderLineHeld(col, row))
                    return;
                const int places = ZQApp().PricePoint;
                double ordered = 0;
                const QString order = m_grid->GetShadowData(ShPORefNo, row).trimmed();
                // The order's price is looked up only for a line that names an order and no debt
                // set-up; the test stops early otherwise and ordered stays 0. The comma is taken
                // out of the line number because toInt turns a text such as 1,234 into 0.
                const bool fromOrder = !order.isEmpty() && m_grid->GetShadowData(ShIRRefNo, row).trimmed().isEmpty()
                                       && ZQSourcePriceInUnit(DataSource(), QStringLiteral("ZQPurchaseOrderSub"), order,
                                                              m_grid->GetShadowData(ShSourceLine, row).remove(QLatin1Char(',')).toInt(),
                                                              item, unit, places, ordered);
                m_grid->SetData(MoneyType(fromOrder ? ordered
                                                    : GetSupplierBuyPrice(DataSource(), GetDlgItemText(IDC_SUPPLIER).trimmed(), item, unit,
                                                                          storedDate(IDC_DOCDATE), ZQAppDocSettings()),
                                          places),
                                ColPrice, row);
                // Remembering the unit here lets a price typed later survive: committing the same
                // unit again finds no difference and does not fetch the price anew.
                m_grid->SetShadowData(unit, ShOldUnit, row);
                if (!fromOrder)
                    tellNoSupplierPrice(row, true);
            }
        }
        // With the warning switched on, the price is compared after its line discount: 100 less 10
        // percent is tested as 90. If the test succeeds, the price cell is emptied and the message
        // shown.
        if (col == ColPrice && ZQItemDocCompanyInt(DataSource(), "BuyPriceWarning") == 1) {
            double price = cell(ColPrice, row), d = 0;
            XDiscount(price, d, m_grid->GetData(ColDiscount, row).trimmed());
            if (GetPriceListPrice(DataSource(), item, lineCode(ColUnit, row), ZQRound(price, ZQApp().PricePoint), taxType(),
                                  storedDate(IDC_DOCDATE), ZQAppDocSettings())) {
                m_grid->SetData(QString(), ColPrice, row);
                return void(refuseKey("BUYPRICE_MORE_SALEPRICE"));
            }
        }
        // A text line keeps its text as its description.
        if (col == ColName && item == QLatin1String("."))
            m_grid->SetShadowData(m_grid->GetData(ColName, row), ShDesc, row);
        // The hidden copy has to follow the visible discount, since the two are separate columns
        // and both are written wherever a discount is set or dropped.
        if (col == ColDiscount)
            m_grid->SetShadowData(m_grid->GetData(ColDiscount, row).trimmed(), ShDiscountWord, row);
        if (col == ColQty && !m_grid->GetShadowData(ShPORefNo, row).trimmed().isEmpty() && OrderLineHeld(col, row))
            return;
        // When the settings say so, a typed amount is taken as final. The discount is then removed
        // from the cell, its hidden word and its hidden amount before the recalculation, or it
        // would be taken off the typed figure again.
        if (col == ColAmount && TypedAmountDropsDiscount() && !m_lines->IsFreeGoods(row)) {
            m_grid->SetData(QString(), ColDiscount, row);
            m_grid->SetShadowData(QString(), ShDiscountWord, row);
            m_grid->SetShadowData(QString(), ShDiscountAmount, row);
        }
        // A free goods line keeps no price or amount.
        if (col >= ColUnit && col <= ColAmount && !m_lines->IsFreeGoods(row)) {
            // The range test relies on unit, quantity, price, discount and amount being neighbours
            // in the column order; a column inserted between them would also recalculate the line.
            // The edited column is passed on so that the calculation knows which value was typed.
            RecalcLine(row, col);
            priceTypedOnLine(row);
        }
        // This comes after the recalculation, so the handler finds the line's amounts already
        // matching the new quantity.
        if (col == ColQty && !m_lines->IsFreeGoods(row))
            OnLineQuantityEntered(row);
        break;
    }
    case GN_CELL_LEFT:
        // The stock of the line's item, as the storekeeper moves over it.
        if (col <= ColDiscount && row >= 0 && row < m_grid->GetRecordCount())
            showLineStock(row);
        break;
    case GN_LIST_OPENING: lineListOpening(col, row); break;
    case GN_PICK: FindLineItems(col, row, QApplication::keyboardModifiers()); break;
    case GN_ROW_COMMAND: lineDetailsUntilPlaced(row, [this](int r) { return EditLineDetails(r); }); break;
    // Adding or removing rows changes no cell of the rows that remain, so the sums have to be
    // renewed here as well.
    case GN_ROWS_CHANGED:
    case GN_ROW_DELETED:
    case GN_TOTALS: SumLines(); break;
    default: break;
    }
}

// A true answer would stop the caller's edit, but both paths here return false, so the typed
// quantity stands. The message appears for a new receipt alone, when the company setting is 1 and
// the edited column is the quantity.
bool CPOFrmGoodsReceive::OrderLineHeld(int col, int row)
{
    if (col != ColQty || !IsNewRecord() || ZQItemDocCompanyInt(DataSource(), "IsItemRemainQty") != 1)
        return false;
    // More than the order has left is told, not refused: the supplier may send more.
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    QString unit = lineCode(ColUnit, row);
    // The typed quantity is converted before the comparison because the hidden remainder is held
    // in base units. With 24 pieces left, 3 boxes of 12 become 36 and bring the message, while 2
    // boxes become 24 and do not.
    const double qty = ConvertToBaseUnitQty(DataSource(), item, unit, cell(ColQty, row), ZQApp().QtyPoint);
    if (qty > MoneyValue(m_grid->GetShadowData(ShOldQty, row), ZQApp().QtyPoint))
        refuseKey("QTY_RECEIVE_MUCH_ORDER");
    return false;
}

void CPOFrmGoodsReceive::showLineStock(int row) { showLineStockText(row); }

void CPOFrmGoodsReceive::FindLineItems(int col, int row, Qt::KeyboardModifiers modifiers)
{
    // Filled rows are gathered first and their quantities handled after the search has returned,
    // so the handler does not run while further rows are still being filled.
    QList<int> filled;
    findLineItems(
        col, row, modifiers,
        [this, &filled](int r) {
            const int rc = FillLineFromItem(r);
            // Picked serial items need the same ban on removing rows as typed ones, because they
            // do not pass through the cell notice that sets it.
            if (rc > 0 && m_grid->GetShadowData(ShItemType, r).toInt() == 2)
                m_grid->SetDeleteSelectRow(2);
            if (rc > 0)
                filled.append(r);
            return rc;
        },
        [this](int r) { ClearLine(r); });
    // Each item found, with the quantity it was given.
    for (int r : filled)
        OnLineQuantityEntered(r);
    SumLines();
}

// Does nothing on the receipt itself. It is reached after a typed quantity has been recalculated
// and once for each row filled by the item search.
void CPOFrmGoodsReceive::OnLineQuantityEntered(int) {}

// Returns the line calculator's result unchanged: zero means that the line was not filled, and
// FindLineItems counts only positive results as filled rows.
int CPOFrmGoodsReceive::FillLineFromItem(int row)
{
    m_entering = true;
    const int rc = m_lines->FillLineFromItem(row, DocState(), m_rules);
    if (rc) {
        // The copies start equal to the fresh line. The remembered unit matters most: without it,
        // the first commit of the unit cell would look like a change and replace the price.
        m_grid->SetShadowData(lineCode(ColUnit, row), ShOldUnit, row);
        m_grid->SetShadowData(m_grid->GetData(ColDiscount, row).trimmed(), ShDiscountWord, row);
        m_grid->SetShadowData(m_grid->GetShadowData(ShNetAmount, row), ShMyNetAmount, row);
        m_grid->SetShadowData(m_grid->GetShadowData(ShHomeAmount, row), ShMyHomeAmount, row);
        m_grid->SetShadowData(m_grid->GetData(ColAmount, row), ShAmount, row);
    }
    // The flag is dropped before the sums and the message about a missing supplier price, which
    // belong to a finished line.
    m_entering = false;
    if (rc) {
        SumLines();
        tellNoSupplierPrice(row, false);
    }
    return rc;
}

void CPOFrmGoodsReceive::RecalcLine(int row, int column)
{
    // The former state is restored rather than set to false, so a recalculation made while another
    // fill is running does not let grid notices through too early.
    const bool was = m_entering;
    m_entering = true;
    m_lines->RecalcLine(row, column, DocState(), m_rules);
    m_grid->SetShadowData(m_grid->GetData(ColAmount, row), ShAmount, row);
    m_entering = was;
    SumLines();
}

void CPOFrmGoodsReceive::ClearLine(int row)
{
    // Serials go first, while the row still carries the item type that shows it has any; after
    // ClearLine that test could no longer find them.
    if (m_grid->GetShadowData(ShItemType, row).toInt() == 2)
        RemoveLineSerials(row);
    m_lines->ClearLine(row);
    SumLines();
}

void CPOFrmGoodsReceive::SumLines()
{
    const int digits = ZQApp().AmountPoint;
    // With this setting on, the amounts of lines marked 2 are also added to ZeroTaxSum. They stay
    // part of ItemSum: lines of 100 and 50, the second marked, give 150 and 50.
    const bool zeroApart = ZQApp().IsZeroTaxApart == 1;
    ItemSum = ZeroTaxSum = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // Each amount is reduced by its own line discount before it is added. The amount is a
        // local copy, so the cell keeps the figure before discount.
        double amount = cell(ColAmount, row), d = 0;
        XDiscount(amount, d, m_grid->GetData(ColDiscount, row).trimmed());
        ItemSum += amount;
        if (zeroApart && m_grid->GetShadowData(ShExceptTax, row).toInt() == 2)
            ZeroTaxSum += amount;
    }
    // Rounding is done once on each finished sum, not line by line, so small fractions do not
    // build up into a difference.
    ItemSum = ZQRound(ItemSum, digits);
    ZeroTaxSum = ZQRound(ZeroTaxSum, digits);
    // The orders' bill discounts came off their goods once: the lines taken
    // from each bear that one's, an amount by their share of its goods
    // counted over the receipts and purchases that took it before.
    const QString said = ZQFollowSourcesDiscount(DataSource(), *m_grid, ColItem, ColAmount, -1,
                                                 {{QString(), ShPORefNo, ZQDiscountSourceKind::PurchaseOrder}}, "ZQAPInvoiceSub",
                                                 m_number ? m_number->GetData().trimmed() : QString(), digits, OrderDiscounts, DiscountWord);
    if (!said.isEmpty())
        SetStatusBarText(said);
}

// --- line dialogs ----------------------------------------------------------------------------------------

void CPOFrmGoodsReceive::EditLineLot(int row)
{
    // The row comes from the grid's selection and may lie outside the lines, so it is tested
    // before any cell is read. Text lines and empty lines leave without a message.
    if (!ZQApp().IsLotMode || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    // Lots are accepted only for items whose cost type is 1; others are refused with a message
    // before the dialog opens.
    if (ZQItemDocInt(DataSource(), item, "CostType") != 1)
        return void(refuseKey("CANNOT_SET_LOT"));
    // A line receives one lot: the status line says how an order line's
    // goods come in several (a row each).
    if (!m_grid->GetShadowData(ShPORefNo, row).trimmed().isEmpty())
        SetStatusBarText(ZQRes(QStringLiteral("LOT_ONE_PER_LINE")));
    CLIBDlgLotDescription dlg(this);
    dlg.m_ItemCode = item;
    dlg.m_LotText = m_grid->GetShadowData(ShLotScript, row);
    // The lot text is written back on OK alone, so leaving the dialog otherwise keeps the line's
    // former lot.
    if (dlg.DoModal() == IDOK)
        m_grid->SetShadowData(dlg.m_LotText, ShLotScript, row);
}

void CPOFrmGoodsReceive::EditLineSerials(int row)
{
    if (!ZQApp().IsSerialMode || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    // Serial numbers are kept for items of stock type 2 only. The type is read from the item
    // record, not from the hidden column of the line.
    if (ZQItemDocInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    // A line that was stored is known by its line number, a new one by its row. A new line in row
    // 3 therefore keeps its serials under 3, and removing a row above it would leave them with
    // another line.
    const QString stored = m_grid->GetShadowData(ShLineNumber, row).trimmed();
    EditSerialNumbers(kSideKind, int(cell(ColQty, row)), item, stored.isEmpty() ? row : stored.toInt(), m_number->GetData());
}

// --- commands --------------------------------------------------------------------------------------

// The receipt's own menu commands (a form built on the receipt answers its own).
bool CPOFrmGoodsReceive::HandlesViewCommand(quint32 id) const
{
    // RunViewCommand repeats this list of ids, so the two must be changed together; an id listed
    // here alone would be announced but passed to the base class.
    return ZQBuyingForm::IsViewCommand({CMD_ACTION_MENU, CMD_ROUTE_MENU, CMD_MOVEMENT, CMD_POST_NOW}, id)
        || ZQBuyingFormView::HandlesViewCommand(id);
}

bool CPOFrmGoodsReceive::RunViewCommand(quint32 id)
{
    // OnCommand is the form's own: the purchase answers these with its menus and route.
    if (ZQBuyingForm::IsViewCommand({CMD_ACTION_MENU, CMD_ROUTE_MENU, CMD_MOVEMENT, CMD_POST_NOW}, id))
        return OnCommand(int(id));
    return ZQBuyingFormView::RunViewCommand(id);
}

// The common entry for keys, menus and view commands. A known id returns true even if nothing
// could be done, for instance when no line is selected; false is kept for ids that this class does
// not know.
bool CPOFrmGoodsReceive::OnCommand(int id)
{
    // Read once for the line commands below. It may be no valid row, so each command or the method
    // it calls has to test it.
    const int row = m_grid->GetSelectRow();
    switch (id) {
    case CMD_CANCEL: cancelLoaded(QStringLiteral("ZQAPInvoice"), LoadedConfirm, [this] { return CanCancel(); }); return true;
    case CMD_CONFIRM: confirmLoaded(QStringLiteral("ZQAPInvoice")); return true;
    case CMD_POST_NOW: PostGLNow(); return true;
    case CMD_TAKE_ORDERS: TakePurchaseOrders(); return true;
    case CMD_TAKE_DEBTSETUP:
        // Debt set-ups can be taken by document kind 1 alone, yet the command counts as handled
        // for other kinds too.
        if (DocKind == 1)
            TakeDebtSetup();
        return true;
    case CMD_PICK_LINES: PickOrderLines(); return true;
    case CMD_BY_WAREHOUSE: ReceiveByWarehouse(); return true;
    case CMD_LINE_DETAIL:
        if (row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty())
            EditLineDetails(row);
        return true;
    case CMD_DEFAULT_WH: AskAutoWHShelf(DefaultWH, DefaultShelf); return true;
    case CMD_PARALLEL_UNIT: AskLineParallelUnit(row); return true;
    case CMD_HISTORY: ShowPurchaseHistory(row); return true;
    case CMD_GL_LINES: EditGLEntries(); return true;
    case CMD_ACTION_MENU: ShowActionMenu(QCursor::pos()); return true;
    case CMD_ROUTE_MENU:
        if (ZQPopupChoice(this, QCursor::pos(), {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_SCR_EXAM")}) == 0)
            OnCommand(CMD_MOVEMENT);
        return true;
    case CMD_REMARK: editRemark(Remark); return true;
    case CMD_LOT: EditLineLot(row); return true;
    case CMD_SERIALS: EditLineSerials(row); return true;
    case CMD_ONE_WAREHOUSE: oneWarehouse(); return true;
    case CMD_MOVEMENT: {
        // The debt set-ups and goods returns that took the receipt.
        const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
        CMyDlgDocMovement dlg(this);
        // The three values are filled in by one arg call, so a percent sign inside a document
        // number is not taken for a placeholder. The column names given below must match the
        // aliases of the first SELECT, which name the result of the union. Sorting by 1, 2 and 7
        // means date, number and source line.
        dlg.SetQuery(QStringLiteral("SELECT DocDate, DocNo, ItemCode, %1 AS BillDesc, NetAmount AS XAmount, Qty,"
                                    " GRRefLinenum AS RefLineNumber FROM ZQIRSub WHERE GRRefNo = %2 AND TransState = 0"
                                    " AND IsCancel = 0 UNION SELECT DocDate, DocNo, ItemCode, %3 AS BillDesc,"
                                    " NetAmount AS XAmount, DiscQty AS Qty, RefLineNumber FROM ZQStkRefundSub"
                                    " WHERE InvoiceNo = %2 ORDER BY 1, 2, 7")
                         .arg(ZQQuote(ZQRes("INVOICE_IR")), ZQQuote(no), ZQQuote(ZQRes("CREDITNOTE_ITEM"))));
        dlg.SetCaptionSuffix(ZQRes("RECEIPT_NO") + QLatin1Char(' ') + no);
        dlg.SetHeaderText(ZQRes("DAILY_REF_RECEIPT") + QLatin1Char(' ') + no);
        dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
        dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 150, 0);
        dlg.AddColumn(ZQRes("PRODUCTCODE"), QStringLiteral("ItemCode"), 150, 0);
        dlg.AddColumn(ZQRes("ITEM_TYPE"), QStringLiteral("BillDesc"), 200, 0);
        dlg.AddColumn(ZQRes("ITEMQTY"), QStringLiteral("Qty"), 100, 1);
        dlg.AddColumn(ZQRes("AMOUNT"), QStringLiteral("XAmount"), 100, 1);
        dlg.DoModal();
        return true;
    }
    default: return false;
    }
}

void CPOFrmGoodsReceive::contextMenuEvent(QContextMenuEvent* e)
{
    // A right click with Ctrl held opens the route menu, and one without it the action menu. Both
    // go through OnCommand, as the keys do.
    OnCommand(e->modifiers() & Qt::ControlModifier ? CMD_ROUTE_MENU : CMD_ACTION_MENU);
}

void CPOFrmGoodsReceive::keyPressEvent(QKeyEvent* e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier, ctrl = e->modifiers() & Qt::ControlModifier;
    // The F5 commands act on a numbered document, so the key does nothing while the number is
    // empty.
    const bool numbered = !GetDlgItemText(IDC_DOCNO).trimmed().isEmpty();
    switch (e->key()) {
    case Qt::Key_PageDown: m_grid->Select(ColItem, 0); return;
    case Qt::Key_PageUp:
        // Ctrl+Page Up: the quick-entry item list of the receipt.
        if (ctrl && DocKind == 1)
            showItemList([this](int r) { RecalcLine(r, ColItem); });
        else
            m_grid->setFocus();
        return;
    // Ctrl is tested before Shift, here and for the other function keys, so holding both runs the
    // Ctrl command. Plain F5 opens the remark.
    case Qt::Key_F5:
        if (numbered)
            OnCommand(ctrl ? CMD_CANCEL : shift ? CMD_CONFIRM : CMD_REMARK);
        return;
    // For other document kinds the key is still consumed without effect and does not reach the
    // base class. The same holds for the further keys that ask for kind 1.
    case Qt::Key_F2:
        if (DocKind == 1)
            OnCommand(shift ? CMD_LINE_DETAIL : CMD_GL_LINES);
        return;
    case Qt::Key_F3:
        if (ctrl || (shift && DocKind == 1))
            OnCommand(ctrl ? CMD_TAKE_ORDERS : CMD_TAKE_DEBTSETUP);
        return;
    case Qt::Key_F6:
        if (shift && DocKind == 1)
            OnCommand(CMD_BY_WAREHOUSE);
        return;
    case Qt::Key_F7:
        if ((ctrl || shift) && DocKind == 1)
            OnCommand(ctrl ? CMD_DEFAULT_WH : CMD_PICK_LINES);
        return;
    case Qt::Key_F8:
        if (ctrl || (shift && DocKind == 1))
            OnCommand(ctrl ? int(CMD_ONE_WAREHOUSE) : int(CMD_PARALLEL_UNIT));
        return;
    case Qt::Key_F9:
        if (ctrl || shift)
            OnCommand(ctrl ? CMD_SERIALS : CMD_LOT);
        return;
    // Ctrl+F12 shows the purchase history for kind 1; in each other case F12 shows the documents
    // that took the receipt.
    case Qt::Key_F12: OnCommand(ctrl && DocKind == 1 ? int(CMD_HISTORY) : int(CMD_MOVEMENT)); return;
    default: break;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// --- the action menu and the line's dialogs ----------------------------------------------------------------

namespace {

// The action menu: its entries in order, each with the command it runs.
const std::vector<ZQBuyingForm::MenuEntry> kActions = {
    {"F2GL", CPOFrmGoodsReceive::CMD_GL_LINES},          {"F12_CHECK_DOCUMENT", CPOFrmGoodsReceive::CMD_MOVEMENT},
    {"SHIFT_F3_IR", CPOFrmGoodsReceive::CMD_TAKE_DEBTSETUP}, {"F8_OPPOSITEUNIT", CPOFrmGoodsReceive::CMD_PARALLEL_UNIT},
    {"SHIFT_F9", CPOFrmGoodsReceive::CMD_LOT},           {"CTRL_F3_PO", CPOFrmGoodsReceive::CMD_TAKE_ORDERS},
    {"CTRL_7", CPOFrmGoodsReceive::CMD_DEFAULT_WH},      {"CTRL_8", CPOFrmGoodsReceive::CMD_ONE_WAREHOUSE},
    {"CTRL_F9", CPOFrmGoodsReceive::CMD_SERIALS},        {"HISTORY_PURCHASE", CPOFrmGoodsReceive::CMD_HISTORY},
    {"SHIFT_F7_PO", CPOFrmGoodsReceive::CMD_PICK_LINES}, {"SHIFT_F6_PO", CPOFrmGoodsReceive::CMD_BY_WAREHOUSE},
};

} // namespace

// The texts come from the same table that ShowActionMenu runs, so a caption and its command cannot
// drift apart.
QStringList CPOFrmGoodsReceive::ActionMenuTexts() { return ZQBuyingForm::MenuTexts(kActions); }

int CPOFrmGoodsReceive::ShowActionMenu(const QPoint& at)
{
    // The chosen command goes back through OnCommand, which gives a menu entry the same conditions
    // as its shortcut key.
    return ZQBuyingForm::RunMenu(this, at, kActions, [this](int command) { return OnCommand(command); });
}

int CPOFrmGoodsReceive::EditLineDetails(int row)
{
    const CZQSWinApp& app = ZQApp();
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    CPODlgOtherDetailReceive dlg(this);
    detailsToDialog(dlg, row);
    dlg.m_StatusReceive = sh(ShStatusReceive).toInt();
    // The dialog shows one source: the order if the line names one, else the debt set-up.
    dlg.m_RefNo = sh(ShPORefNo).trimmed().isEmpty() ? sh(ShIRRefNo) : sh(ShPORefNo);
    dlg.m_HomeAmount = MoneyValue(sh(ShHomeAmount), app.AmountPoint);
    // Leaving without OK returns 0 before anything is written, so the line is untouched; 1 tells
    // the caller that the details were taken over.
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return 0;
    // The reference stays the source's: the save recounts the order or debt set-up it names.
    detailsFromDialog(dlg, row);
    m_grid->SetShadowData(QString::number(dlg.m_StatusReceive), ShStatusReceive, row);
    // The amounts come back already decided in the dialog, so they are stored as they are and the
    // line is not recalculated. Each goes into two hidden columns, which FillLineFromItem also
    // keeps equal.
    const std::pair<int, QString> amounts[] = {{ShNetAmount, MoneyType(dlg.m_NetAmount, app.AmountPoint)},
                                               {ShHomeAmount, MoneyType(dlg.m_HomeAmount, app.AmountPoint)},
                                               {ShMyNetAmount, MoneyType(dlg.m_NetAmount, app.AmountPoint)},
                                               {ShMyHomeAmount, MoneyType(dlg.m_HomeAmount, app.AmountPoint)}};
    for (const auto& [shadow, value] : amounts)
        m_grid->SetShadowData(value, shadow, row);
    SumLines();
    return 1;
}

void CPOFrmGoodsReceive::AskLineParallelUnit(int row)
{
    // Once the dialog is accepted the line is recalculated as if its unit had been typed, because
    // the parallel unit may have altered unit and quantity together.
    if (ZQBuyingForm::AskLineParallelUnit(*this, *m_grid, row, ColItem, ColUnit, ColQty, ShOppUnit, ShOppQty))
        RecalcLine(row, ColUnit);
}

void CPOFrmGoodsReceive::ShowPurchaseHistory(int row) { showPurchaseHistory(row); }
