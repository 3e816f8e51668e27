/*
 * Turns a supplier's goods receipts into a debt document and keeps its lines, bill discount,
 * deposits, VAT and tax line in step. Lines arrive by typing, through onGridNotify and
 * FillItemLine, or from receipts, through TakeGoodsReceipts and appendReceiptLine. A change to a
 * line's figures ends in SumLines, which adds the lines up and calls RecalcBill, which works out
 * VAT and net and calls SyncTaxLine; header changes enter that chain at the step they affect.
 * AfterDiscount, BeforeTax and ZeroTaxSum carry results between the steps. While code fills the
 * grid, m_entering keeps the grid's notices from starting the chain again.
 */
#include "CPOFrmInvoiceReceive.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgDescription.h"
#include "CLIBDlgDiscount.h"
#include "CMyDlgDocMovement.h"
#include "CPODlgOtherDetailReceive.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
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
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCursor>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CPOFrmInvoiceReceive);

namespace {

// The main window's form commands: the shortcut menu and the totals menu.
constexpr int kFunctionsCommand = 519, kTotalsCommand = 517;

using InvoiceReceiveForm = CPOFrmInvoiceReceive;

// The header fields as data: id, kind, label key, row, column (of the label).
using K = ZQFormFields::FieldKind;
// Labels stand in columns 0, 2 and 4. A null label is for a field shown without one, like the
// supplier's name beside its code.
const std::vector<ZQFormFields::FieldPlace> kInvoiceReceiveFields = {
    {InvoiceReceiveForm::IDC_DOCNO, K::Number, "IR_DOCN", 0, 0},          {InvoiceReceiveForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {InvoiceReceiveForm::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 0, 4},         {InvoiceReceiveForm::IDC_SUPPLIER, K::Edit, "APCODE", 1, 0},
    {InvoiceReceiveForm::IDC_SUPPLIERNAME, K::Edit, nullptr, 1, 2},       {InvoiceReceiveForm::IDC_BILLTYPE, K::Edit, "PURCHASETYPE", 1, 4},
    {InvoiceReceiveForm::IDC_TAXNO, K::Edit, "TAXNO", 2, 0},              {InvoiceReceiveForm::IDC_TAXDATE, K::Edit, "TAXDATE", 2, 2},
    {InvoiceReceiveForm::IDC_TAXRATE, K::Edit, "TAXRATE", 2, 4},          {InvoiceReceiveForm::IDC_BILLDATE, K::Edit, "BILL_DATE", 3, 0},
    {InvoiceReceiveForm::IDC_CREDITDAY, K::Edit, "CREDITDAY", 3, 2},      {InvoiceReceiveForm::IDC_DUEDATE, K::Edit, "SETTLE_DATE", 3, 4},
    {InvoiceReceiveForm::IDC_CONTACT, K::Edit, "CODE_CONTACT", 4, 0},     {InvoiceReceiveForm::IDC_DEPART, K::Edit, "DEPART_CODE", 4, 2},
    {InvoiceReceiveForm::IDC_PROJECT, K::Edit, "PROJECT", 4, 4},          {InvoiceReceiveForm::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 5, 0},
    {InvoiceReceiveForm::IDC_DOCGROUP, K::Edit, "DOCGROUP", 5, 2},        {InvoiceReceiveForm::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 4},
    {InvoiceReceiveForm::IDC_EXCHANGE, K::Edit, "EXCHANGE_RATE", 6, 0},   {InvoiceReceiveForm::IDC_STOCKTEXT, K::Display, nullptr, 7, 0},
    {InvoiceReceiveForm::IDC_ITEMSUM, K::Edit, "SUMOF_ITMEAMOUNT", 9, 0}, {InvoiceReceiveForm::IDC_DISCOUNT, K::Edit, "DISCOUNT", 9, 2},
    {InvoiceReceiveForm::IDC_TAXAMOUNT, K::Edit, "TAXAMOUNT", 9, 4},      {InvoiceReceiveForm::IDC_TOTAL, K::Edit, "SUMTAXAMOUNT", 10, 0},
    {InvoiceReceiveForm::IDC_EXEMPT, K::Edit, "TOTAL_NOTTAX", 10, 2},     {InvoiceReceiveForm::IDC_NET, K::Edit, "TOTAL_NET", 10, 4},
};
// The fields leave row 8 free: rows 0 to 7 lie above the grid, 9 and 10 below it. A field added in
// row 8 would claim the grid's place.
const int kGridRow = 8;

// How each field is set up.
using S = ZQBuyingForm::Setup;
// The query belongs to the List kind; the other kinds pass null. The document number and the stock
// text have no entry here.
const std::vector<ZQBuyingForm::Field> kSetups = {
    {InvoiceReceiveForm::IDC_DOCDATE, S::DocDate, nullptr},   {InvoiceReceiveForm::IDC_TAXDATE, S::Date, nullptr},   {InvoiceReceiveForm::IDC_DUEDATE, S::Date, nullptr},
    {InvoiceReceiveForm::IDC_BILLDATE, S::Date, nullptr},     {InvoiceReceiveForm::IDC_SUPPLIER, S::Supplier, nullptr}, {InvoiceReceiveForm::IDC_SUPPLIERNAME, S::Name, nullptr},
    {InvoiceReceiveForm::IDC_TAXTYPE, S::TaxType, nullptr},   {InvoiceReceiveForm::IDC_BILLTYPE, S::PurchaseType, nullptr},
    {InvoiceReceiveForm::IDC_TAXRATE, S::Amount, nullptr},    {InvoiceReceiveForm::IDC_EXCHANGE, S::Rate, nullptr},  {InvoiceReceiveForm::IDC_CREDITDAY, S::Whole, nullptr},
    {InvoiceReceiveForm::IDC_DOCGROUP, S::Text, nullptr},     {InvoiceReceiveForm::IDC_TAXNO, S::Text, nullptr},
    {InvoiceReceiveForm::IDC_ITEMSUM, S::Amount, nullptr},    {InvoiceReceiveForm::IDC_DISCOUNT, S::Amount, nullptr}, {InvoiceReceiveForm::IDC_TAXAMOUNT, S::Amount, nullptr},
    {InvoiceReceiveForm::IDC_TOTAL, S::Amount, nullptr},      {InvoiceReceiveForm::IDC_EXEMPT, S::Amount, nullptr},  {InvoiceReceiveForm::IDC_NET, S::Amount, nullptr},
    {InvoiceReceiveForm::IDC_DEPART, S::List, "SELECT Code, Name FROM ZQDepartment"},
    {InvoiceReceiveForm::IDC_PROJECT, S::List, "SELECT Code, Name FROM ZQProject"},
    {InvoiceReceiveForm::IDC_ALLOCATE, S::List, "SELECT Code, Name FROM ZQAllocate"},
    {InvoiceReceiveForm::IDC_CONTACT, S::List, "SELECT Code, Name FROM ZQContactList WHERE MyType = 1"},
    {InvoiceReceiveForm::IDC_CURRENCY, S::List, "SELECT Code, Name FROM ZQCurrency"},
};

// The grid's visible columns: caption key, width, kind.
const std::vector<ZQBuyingForm::Column> kInvoiceReceiveColumns = {
    {"ITEMCODE", 80, GRID_PICK},   {"ITEMNAME", 160, GRID_TEXT_LOCKED}, {"WAREHOUSE_ITEM", 60, GRID_LIST},
    {"SHELF", 60, GRID_LIST},      {"UINTCODE", 60, GRID_LIST},         {"ITEMQTY", 60, GRID_NUMBER},
    {"BUYPRICE", 70, GRID_NUMBER}, {"DISCOUNT", 70, GRID_TEXT},         {"AMOUNT", 80, GRID_NUMBER},
    {"GR_DOCNO", 90, GRID_TEXT_LOCKED},
};
// Hidden columns are addressed by position through the form's Sh constants, so a new name goes to
// the place its constant has. The assertion below catches a missing or surplus name, but not two
// that changed places.
const char* const kInvoiceReceiveShadows[] = {
    "RowOrder",   "ItemType",  "MyDescription", "Project",    "Allocate",       "OppositeQty",  "OppositeUnit", "ExceptTax",
    "BarCode",    "CategoryCode", "GroupCode",  "BrandCode",  "TypeCode",       "FormatCode",   "WHCode",       "NetAmount",
    "HomeAmount", "PORefNo",   "OldQty",        "SetCode",    "DepartCode",     "DiscountAmount", "PORefLinenum", "GRRefLinenum",
    "ColorCode",  "SizeCode",  "StyleCode",     "StatusReceive", "OldItemCode", "GROldQty",     "GROldUnit"};
static_assert(std::size(kInvoiceReceiveShadows) == InvoiceReceiveForm::ShOldUnit + 1, "one name for every hidden column");

} // namespace

CPOFrmInvoiceReceive::CPOFrmInvoiceReceive() : ZQBuyingFormView(IDD)
{
    // A confirmed invoice is not changed: the bar greys Save (its removal
    // depends on its kind and is refused by ConfirmDeleteData).
    SetConfirmedLocks(true, false);
    m_sh = ShadowsOf<CPOFrmInvoiceReceive>(ShPORefNo);
    SetFormTitle(QStringLiteral("20011$ตั้งหนี้จากการรับสินค้า"));
    SetConfigKey(QStringLiteral("InvoiceReceiveConfig"));
    SetHelpKey(QStringLiteral("INVOICERECEIVE_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQAPInvoice"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQIRSub"));
    // Purchases and receipts share the table: navigation and find see debt set-ups only.
    SetBaseFilter(QStringLiteral("ZQAPInvoice.GRIRBillStatus = 2"));
    ZQRegisterGoodsReceiptPosting();
    // Says in one chain what the document consists of and touches: its number, date and tax number
    // fields, the later documents that block a change, its line table, input tax, deposits,
    // voucher and the texts of the user log.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQAPInvoice"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .TaxNumber(IDC_TAXNO)
                    // The later documents that settle or return the debt: a line of any names it.
                    .TakenByAsked(ZQBuyingForm::BillTakers(false),
                                  QStringLiteral("NOT_EDIT_BILL"), QStringLiteral("CANNOT_DELETE_BILLSTATUS_REF"),
                                  QStringLiteral("CANNOT_CANCEL_USE"))
                    .Lines({QStringLiteral("ZQIRSub")})
                    .InputTax(kSaveFrom, kSource)
                    .PayableWTax(kSaveFrom)
                    .SupplierDeposits()
                    .GLLines()
                    .TakesFrom(ZQRemainRuleOf(ZQOrderRemainKind::GoodsReceipt), QStringLiteral("ZQIRSub"))
                    .Voucher(39, kSource)
                    .Log(kCommand, QStringLiteral("SAVE_IR"), QStringLiteral("SUBTRACT_IR"), QStringLiteral("CANCEL_IR")));
    buildControls();
}

CPOFrmInvoiceReceive::~CPOFrmInvoiceReceive() = default;

// LayOut creates the fields and the grid and routes the fields' notices to onFieldNotify. The
// discount button and the discount field's own lookup both end in CMD_DISCOUNT_WORD.
void CPOFrmInvoiceReceive::buildControls()
{
    m_grid = ZQBuyingForm::LayOut(*this, kInvoiceReceiveFields, m_number, [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); },
                                  IDC_GRID, kGridRow);
    ZQBuyingForm::AddDiscountButton(*this, IDC_DISCOUNT, CMD_DISCOUNT_WORD, [this] { OnCommand(CMD_DISCOUNT_WORD); });
}

// Sets up the lines, the fields and the grid, then starts an empty new document. OnClearData and
// OnBeginNewRecord come last because they write to the fields and the grid prepared above them.
void CPOFrmInvoiceReceive::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    setUpBuying(linesMap(m_sh), QStringLiteral("ZQAPInvoice"), kSetups);
    // The purchase type of a debt set-up is always credit goods.
    EnableControl(IDC_BILLTYPE, false);
    // The totals follow the lines; the bill discount is typed where the company allows bill discounts.
    for (int id : {IDC_ITEMSUM, IDC_TOTAL, IDC_EXEMPT, IDC_NET})
        EnableControl(id, false);
    // Only the value 1 allows bill discounts. OnSupplierChanged tests the same setting before it
    // keeps a supplier's bill discount.
    EnableControl(IDC_DISCOUNT, ZQItemDocCompanyInt(*ds, "BillDiscount") == 1);
    EnableControl(CMD_DISCOUNT_WORD, ZQItemDocCompanyInt(*ds, "BillDiscount") == 1);
    // Tax rate and tax amount are typed only by users who may edit tax.
    if (ZQDlgOptions().IsUserEditTax == 0) {
        EnableControl(IDC_TAXRATE, false);
        EnableControl(IDC_TAXAMOUNT, false);
    }

    ZQBuyingForm::SetUpGrid(*m_grid, ds, kInvoiceReceiveColumns, kInvoiceReceiveShadows, int(std::size(kInvoiceReceiveShadows)), ColName, ColWH, ColQty, 0xE6FFE6);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });

    // What stays editable on a debt set-up that later documents took.
    allowEditsWhenTaken({{"DepartCode", "DEPARTCODE", 1}, {"AllocateCode", "ALLOCATE_CODE", 1}, {"ProjectCode", "PROJECT_CODE", 1},
                         {"Billgroup", "DOCGROUP", 1}, {"CreditDay", "CREDITDAY", 2}, {"DueDate", "DUE_DATE", 0},
                         {"StatementDate", "BILL_DATE", 0}, {"ContactCode", "CODE_CONTACT", 1}, {"MyDescription", "REMARK", 1}});
    const QString work = ZQItemDocWorkDate();
    if (!work.isEmpty())
        IsPeriodClosed(*ds, work, false);
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ------------------------------------------------------------------------------------

void CPOFrmInvoiceReceive::OnBeginNewRecord()
{
    // A number by purchase type is tried first. The running number is drawn only when that gave
    // none, the field is still blank and the configuration has a number format, so a number
    // already there is kept.
    CMyEspeciallyFormView::OnBeginNewRecord();
    if (!numberByType(billType()) && m_number && m_number->GetData().trimmed().isEmpty() && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    GotoDlgCtrl(IDC_SUPPLIER);
}

void CPOFrmInvoiceReceive::OnClearData()
{
    // The form's own state is cleared after the base class's. Members that no field shows, such as
    // the discount word, the receipts' discounts and the sums kept between calculations, must be
    // reset here too, or the next document would start with the last one's.
    CMyEspeciallyFormView::OnClearData();
    CZQSWinApp& app = ZQApp();
    Remark.clear();
    DiscountWord.clear();
    ReceiptDiscounts.Stop();
    RecurName.clear();
    DefaultWH.clear();
    DefaultShelf.clear();
    AfterDiscount = BeforeTax = ZeroTaxSum = 0;
    LoadedBillType = 1;
    LoadedConfirm = LoadedCancel = 0;
    LoadedBalance = LoadedNet = 0;
    IsManualKey = 0;
    setBillType(1);
    // A company setting outside 0 to 2 is brought to the nearer end: 5 selects 2 and -1 selects 0.
    // The tax type must be set before the GL format below, which is chosen from it.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, ZQItemDocCompanyInt(DataSource(), "DefaultTaxType"), 2));
    ZQFormFields::SetNumber(*this, IDC_TAXRATE, app.TaxRate);
    GLFormat = GetGLFormatByType();
    const QDate work = QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd"));
    // Without a valid work date both dates are emptied, so no date of the previous document stays.
    for (int id : {int(IDC_DOCDATE), int(IDC_TAXDATE)})
        if (auto* d = GetDlgItemT<CBMergeEdit>(id)) {
            if (work.isValid())
                d->SetDate(work);
            else
                d->SetData(QString());
        }
    clearHeaderFields();
    for (int id : {IDC_TAXNO, IDC_BILLDATE, IDC_ITEMSUM, IDC_DISCOUNT, IDC_TAXAMOUNT, IDC_TOTAL, IDC_EXEMPT, IDC_NET})
        SetDlgItemText(id, QString());
    // TakeGoodsReceipts locks the supplier; a blank document frees it again.
    EnableControl(IDC_SUPPLIER, true);
    if (m_number)
        m_number->ClearData();
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_DOCNO);
}

// Written straight to the stored row, without a save; with no current key nothing is written. The
// status condition keeps the update to debt set-ups, since purchases and receipts lie in the same
// table.
void CPOFrmInvoiceReceive::PleaseUpdateRecurName(const QString& name)
{
    if (!CurrentKey().isEmpty())
        DataSource().Execute(QStringLiteral("UPDATE ZQAPInvoice SET RecurName = ? WHERE DocNo = ? AND GRIRBillStatus = 2"),
                             {name, CurrentKey()});
}

// The format depends on the tax type, so it is fetched again where that type changes: in
// OnClearData, onFieldNotify and TakeGoodsReceipts.
QString CPOFrmInvoiceReceive::GetGLFormatByType() const
{
    return GetDefaultGLFormat(const_cast<CPOFrmInvoiceReceive*>(this)->DataSource(), taxType() == 0 ? 39 : 30);
}

// --- small helpers ---------------------------------------------------------------------------------------

bool CPOFrmInvoiceReceive::vatClaimed() const { return !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() || billType() == 3; }

// Without the field the type counts as 1; with nothing selected, a negative index, it counts as 0.
int CPOFrmInvoiceReceive::billType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_BILLTYPE);
    return e ? qMax(0, e->GetComboIndex()) : 1;
}

void CPOFrmInvoiceReceive::setBillType(int type)
{
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_BILLTYPE))
        e->SetComboData(type);
    // Cash: no credit, due at once.
    const bool credit = type == 1 || type == 3;
    // Types 1 and 3 leave the credit days and the due date as they are; the other types overwrite
    // both.
    EnableControl(IDC_CREDITDAY, credit);
    if (!credit) {
        SetDlgItemText(IDC_CREDITDAY, QString());
        if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE))
            due->SetData(GetDlgItemText(IDC_DOCDATE));
    }
}

// Gives the distinct receipt numbers of the lines that have an item, in row order: rows R1, R1, R2
// give R1, R2. TakeGoodsReceipts uses the list to keep receipts already on the document out of the
// choice.
QStringList CPOFrmInvoiceReceive::receiptNumbers() const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString no = m_grid->GetData(ColReceipt, row).trimmed();
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty() && !no.isEmpty() && !out.contains(no))
            out << no;
    }
    return out;
}

// --- header handlers -----------------------------------------------------------------------------------

void CPOFrmInvoiceReceive::setDueDate()
{
    // From the statement date when there is one, else from the document date.
    auto* from = GetDlgItemT<CBMergeEdit>(IDC_BILLDATE);
    if (!from || !from->GetDate().isValid())
        from = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    // The start date and the credit days go to the field together: a statement date of 1 March and
    // 30 days pass 1 March and 30. Without a valid start date the due date stays as it was.
    if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); from && due && from->GetDate().isValid())
        due->SetDate(from->GetDate(), int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0)));
}

// Takes the header fields' notices in a fixed order: the tax type, what the buying forms share,
// lookups and picked links, and last a field left with a changed value. The tax type has to come
// before commonFieldNotify, which ends the method when it has dealt with a notice. Leaving an
// unchanged field recalculates nothing.
void CPOFrmInvoiceReceive::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_SELCHANGE) {
        if (id == IDC_TAXTYPE) {
            // The type decides the GL format and whether amounts include VAT, so the lines' net
            // amounts are worked out again before the sum.
            GLFormat = GetGLFormatByType();
            m_lines->RecalcNetAmounts(DocState(), m_rules, true);
            SumLines();
            return;
        }
    }
    if (commonFieldNotify(field, code))
        return;
    // The discount field's button: the bill's discount word in its dialog.
    if (code == FN_LOOKUP && id == IDC_DISCOUNT) {
        OnCommand(CMD_DISCOUNT_WORD);
        return;
    }
    // A picked supplier counts as chosen, which takes over its credit days whatever the purchase
    // type.
    if (code == FN_LINK_PICKED && id == IDC_SUPPLIER) {
        OnSupplierChanged(true);
        return;
    }
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    switch (id) {
    case IDC_SUPPLIER:
        // A typed supplier brings in its terms on a new document only, so a stored one keeps those
        // it was saved with.
        if (IsNewRecord())
            OnSupplierChanged();
        break;
    case IDC_CREDITDAY:
    case IDC_BILLDATE: setDueDate(); break;
    case IDC_DUEDATE: {
        auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
        auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE);
        // The reverse of setDueDate: the credit days follow from the two dates. One is taken off
        // the difference, and a result below 0 becomes 0, so the field never shows negative days.
        if (doc && due && doc->GetDate().isValid() && due->GetDate().isValid())
            SetDlgItemText(IDC_CREDITDAY,
                           QString::number(qMax(0, GetDateDiff(ZQDbDate(doc->GetDate()), ZQDbDate(due->GetDate())) - 1)));
        break;
    }
    case IDC_TAXNO: {
        const QString no = GetDlgItemText(IDC_TAXNO);
        if (no.size() > 20) {
            refuseKey("TAXNO_MORE_LENG");
            SetDlgItemText(IDC_TAXNO, no.left(20));
        }
        // An empty tax date takes the document date; one already entered is kept.
        if (storedDate(IDC_TAXDATE).isEmpty())
            if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE))
                d->SetData(GetDlgItemText(IDC_DOCDATE));
        // The tax number bears on the amounts: unless the purchase type is 3, vatClaimed() depends
        // on whether it is filled, so the bill's VAT can appear or vanish here.
        m_lines->RecalcNetAmounts(DocState(), m_rules, true);
        SumLines();
        break;
    }
    case IDC_TAXRATE:
        m_lines->RecalcNetAmounts(DocState(), m_rules, true);
        SumLines();
        break;
    case IDC_TAXDATE: SyncTaxLine(); break;
    case IDC_DISCOUNT: {
        // A typed bill discount: the word is that amount.
        const double discount = ZQFormFields::Number(*this, IDC_DISCOUNT);
        // Thousands commas are taken out so that the word is a plain number: with two decimals,
        // 1,500.00 becomes 1500.00. Zero or less leaves an empty word, which means no discount.
        DiscountWord = discount > 0 ? MoneyType(discount, ZQApp().AmountPoint).remove(QLatin1Char(',')) : QString();
        RecalcBill();
        break;
    }
    case IDC_TAXAMOUNT: {
        // A typed VAT amount stands; the total follows it.
        const int digits = ZQApp().AmountPoint;
        const double vat = ZQFormFields::Number(*this, IDC_TAXAMOUNT);
        // With VAT included (type 1) the total is fixed and the typed VAT comes out of the amount
        // before tax: 1,070 with VAT 70 leaves 1,000. For the other types VAT goes on top: 1,000
        // and 70 make 1,070. RecalcBill is not called, as it would replace the typed amount.
        const double total = taxType() == 1 ? AfterDiscount : ZQRound(BeforeTax + vat, digits);
        if (taxType() == 1)
            BeforeTax = ZQRound(AfterDiscount - vat, digits);
        ZQFormFields::SetNumber(*this, IDC_TOTAL, total);
        ZQFormFields::SetNumber(*this, IDC_NET,
                                ZQRound(ZQFormFields::Number(*this, IDC_EXEMPT) + total - SumOfWTax + ZeroTaxSum, digits));
        SyncTaxLine();
        break;
    }
    default: break;
    }
}

// Copies the supplier's terms to the header and to the typed lines. With chosen false, as for a
// typed code, the credit days are taken over for purchase types 1 and 3 only.
void CPOFrmInvoiceReceive::OnSupplierChanged(bool chosen)
{
    CZQSWinApp& app = ZQApp();
    const ZQSupplierTerms t = ZQSupplierTerms::Read(DataSource(), GetDlgItemText(IDC_SUPPLIER));
    // An unknown code empties what the former supplier had filled in. An empty field is reset
    // without a message; a wrong code is cleared first and then refused.
    if (!t.found) {
        SetDlgItemText(IDC_SUPPLIERNAME, QString());
        SetDlgItemText(IDC_CONTACT, QString());
        ZQFormFields::SetNumber(*this, IDC_TAXRATE, app.TaxRate);
        DiscountWord.clear();
        if (!GetDlgItemText(IDC_SUPPLIER).trimmed().isEmpty()) {
            SetDlgItemText(IDC_SUPPLIER, QString());
            refuseKey("SET_APCODE_WRONG", IDC_SUPPLIER);
        }
        return;
    }
    SetDlgItemText(IDC_SUPPLIERNAME, t.name);
    ZQFormFields::SetNumber(*this, IDC_TAXRATE, t.taxRate > 0 ? t.taxRate : app.TaxRate);
    // A discount already on the bill wins over the supplier's. The company's setting is tested
    // afterwards, so it also removes a word that was there before.
    if (DiscountWord.isEmpty())
        DiscountWord = t.billDiscount;
    if (ZQItemDocCompanyInt(DataSource(), "BillDiscount") != 1)
        DiscountWord.clear();
    if (!t.contact.trimmed().isEmpty())
        if (auto* c = GetDlgItemT<CBMergeEdit>(IDC_CONTACT))
            c->SetComboData(t.contact);
    const int type = billType();
    if (chosen || type == 1 || type == 3) {
        SetDlgItemText(IDC_CREDITDAY, QString::number(t.creditDays));
        setDueDate();
    }
    // Typed lines (of no order) take the supplier's line discount.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty() && m_grid->GetShadowData(ShPORefNo, row).trimmed().isEmpty()) {
            // Overwrites the discount of each such line, with an empty one too when the supplier
            // has none. The line class is called directly, so that the totals are worked out once
            // after the loop and not for each line.
            m_grid->SetData(t.lineDiscount, ColDiscount, row);
            m_lines->RecalcLine(row, ColPrice, DocState(), m_rules);
        }
    SumLines();
}

// --- lines ---------------------------------------------------------------------------------------------

void CPOFrmInvoiceReceive::onGridNotify(int code, int col, int row)
{
    // Set while this form's own code fills rows; without this return those writes would be handled
    // as if the clerk had typed them.
    if (m_entering)
        return;
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem) {
            itemCodeEntered(row, [this](int r) { return FillItemLine(r); }, [this](int r) { ClearLine(r); }, false);
            SumLines();
        }
        break;
    case GN_CELL_COMMITTED: {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        // Goods are lines with a code other than the text mark "." and an item type other than 1.
        // Only they have their unit checked and an empty price filled.
        const bool goods = !item.isEmpty() && item != QLatin1String(".") && m_grid->GetShadowData(ShItemType, row).toInt() != 1;
        // A refused unit ends here, before a price is looked up or the line is recalculated with
        // it.
        if (col == ColUnit && goods && lineUnitRefused(row, item))
            return;
        if (col == ColUnit || col == ColQty) {
            // An empty price takes the supplier's price of the item in the unit.
            if (goods && cell(ColPrice, row) == 0.0) {
                // Reached only while the price is 0, so a price the clerk typed survives a change
                // of unit or quantity. A lookup that gives 0 leaves the cell alone.
                const double price = GetSupplierBuyPrice(DataSource(), GetDlgItemText(IDC_SUPPLIER).trimmed(), item,
                                                         lineCode(ColUnit, row), storedDate(IDC_DOCDATE), ZQAppDocSettings());
                if (price != 0.0)
                    m_grid->SetData(MoneyType(price, ZQApp().PricePoint), ColPrice, row);
            }
            if (goods && col == ColUnit)
                tellNoSupplierPrice(row, true);
        }
        // A text line keeps its text as its description.
        if (col == ColName && item == QLatin1String("."))
            m_grid->SetShadowData(m_grid->GetData(ColName, row), ShDesc, row);
        // Checked on new documents, for lines with an order number and a remembered receipt
        // quantity. With 10 remembered, typing 12 puts 10 back and shows the message; the
        // recalculation below then works with 10.
        if (col == ColQty && IsNewRecord() && !m_grid->GetShadowData(ShPORefNo, row).trimmed().isEmpty()
            && cell(ColQty, row) > MoneyValue(m_grid->GetShadowData(ShOldQty, row), ZQApp().QtyPoint)
            && !m_grid->GetShadowData(ShOldQty, row).trimmed().isEmpty()) {
            // Not more than the receipt line brought.
            m_grid->SetData(MoneyType(MoneyValue(m_grid->GetShadowData(ShOldQty, row), ZQApp().QtyPoint), ZQApp().QtyPoint),
                            ColQty, row);
            refuseKey("IRQTY_MORE_GRQTY");
        }
        // The range covers unit, quantity, price, discount and amount, which stand side by side in
        // the grid; a column moved out of it would no longer be recalculated.
        if (col >= ColUnit && col <= ColAmount) {
            RecalcLine(row, col);
            priceTypedOnLine(row);
        }
        break;
    }
    case GN_CELL_LEFT:
        // The stock of the line's item, as the clerk moves over it.
        if (col <= ColDiscount)
            showLineStockText(row);
        break;
    case GN_LIST_OPENING: lineListOpening(col, row); break;
    case GN_PICK:
        // The picker fills cells itself, so the notices are muted and the sum is made when it is
        // done.
        m_entering = true;
        findLineItems(col, row, QApplication::keyboardModifiers(), [this](int r) { return FillItemLine(r); },
                      [this](int r) { ClearLine(r); });
        m_entering = false;
        SumLines();
        break;
    case GN_ROW_COMMAND: lineDetailsUntilPlaced(row, [this](int r) { return EditLineDetails(r); }); break;
    case GN_ROWS_CHANGED:
    case GN_ROW_DELETED:
    case GN_TOTALS: SumLines(); break;
    default: break;
    }
}

// Returns 1 only when the dialog was accepted. A cancelled dialog or a row outside the records
// gives 0 and leaves the line unchanged.
int CPOFrmInvoiceReceive::EditLineDetails(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return 0;
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    CPODlgOtherDetailReceive dlg(this);
    detailsToDialog(dlg, row);
    dlg.m_StatusReceive = sh(ShStatusReceive).toInt();
    dlg.m_RefNo = sh(ShPORefNo);
    dlg.m_HomeAmount = MoneyValue(sh(ShHomeAmount), 9);
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return 0;
    // The amounts and the receipt's order stay the line's: the save recounts what it names.
    detailsFromDialog(dlg, row);
    m_grid->SetShadowData(QString::number(dlg.m_StatusReceive), ShStatusReceive, row);
    return 1;
}

int CPOFrmInvoiceReceive::FillItemLine(int row)
{
    // A taken line that keeps its item keeps its warehouse and shelf.
    const bool taken = !m_grid->GetData(ColReceipt, row).trimmed().isEmpty();
    // Read before the fill, because FillLineFromItem may put other places into these cells.
    const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row);
    // For a taken line ShOldItem holds the item of the receipt line. If that same code is entered
    // again, in whatever letter case, the receipt's warehouse and shelf are restored after the
    // fill; another item keeps what the fill gave.
    const bool sameItem = m_grid->GetShadowData(ShOldItem, row).compare(m_grid->GetData(ColItem, row).trimmed(),
                                                                        Qt::CaseInsensitive)
                          == 0;
    m_entering = true;
    const int rc = m_lines->FillLineFromItem(row, DocState(), m_rules);
    if (rc && taken && sameItem) {
        m_grid->SetData(wh, ColWH, row);
        m_grid->SetData(shelf, ColShelf, row);
    }
    m_entering = false;
    if (rc) {
        SumLines();
        tellNoSupplierPrice(row, false);
    }
    return rc;
}

void CPOFrmInvoiceReceive::RecalcLine(int row, int column)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    // A taken line keeps the receipt line's amounts until its quantity changes.
    const QString taken = m_grid->GetShadowData(ShTakenQty, row).trimmed();
    // The quantities are compared after rounding to the company's quantity digits. A line taken
    // with 4 and committed again with 4 keeps the amounts appendReceiptLine gave it; with 3 it is
    // priced anew. The totals are summed either way.
    if (column == ColQty && !taken.isEmpty()
        && ZQRound(cell(ColQty, row) - MoneyValue(taken, ZQApp().QtyPoint), ZQApp().QtyPoint) == 0.0)
        return SumLines();
    // Put back to its former value and not to false, since a caller may itself be filling rows.
    const bool was = m_entering;
    m_entering = true;
    m_lines->RecalcLine(row, column, DocState(), m_rules);
    m_entering = was;
    SumLines();
}

void CPOFrmInvoiceReceive::ClearLine(int row)
{
    m_lines->ClearLine(row);
    SumLines();
}

// Writes the totals that come straight from the lines. The net is provisional when SumLines calls
// this, as RecalcBill works it out again.
void CPOFrmInvoiceReceive::showTotals(double itemSum, double exempt, double net)
{
    ZQFormFields::SetNumber(*this, IDC_ITEMSUM, itemSum);
    ZQFormFields::SetNumber(*this, IDC_EXEMPT, exempt);
    ZQFormFields::SetNumber(*this, IDC_NET, net);
}

// To be called after a change of lines: it carries the grid's sums into the header fields, from
// which RecalcBill goes on.
void CPOFrmInvoiceReceive::SumLines()
{
    // The receipts' bill discounts (their orders') came off their goods once:
    // the lines taken from each bear that one's, an amount by their share of
    // its goods counted over the bills that took it before.
    const QString said = ZQFollowSourcesDiscount(DataSource(), *m_grid, ColItem, ColAmount, -1,
                                                 {{QString(), ColReceipt, ZQDiscountSourceKind::GoodsReceipt, true}}, "ZQIRSub",
                                                 m_number ? m_number->GetData().trimmed() : QString(), m_rules.amountPoint,
                                                 ReceiptDiscounts, DiscountWord);
    if (!said.isEmpty())
        SetStatusBarText(said);
    // Taken after the receipts' discounts have been followed, because both steps work with
    // DiscountWord.
    const ZQPurchaseTotals t = m_lines->Totals(taxType(), taxRate(), DiscountWord, m_rules);
    // No input field holds the zero-rated sum, so it is kept for RecalcBill, SyncTaxLine and the
    // typed VAT amount.
    ZeroTaxSum = t.zeroRated;
    showTotals(t.itemTotal, t.exempt, ZQRound(t.itemTotal + t.exempt + t.zeroRated, m_rules.amountPoint));
    RecalcBill();
}

// Works from the sums on the form, not from the lines, so a change of discount or deposits can
// call it alone. It replaces a typed VAT amount with the calculated one.
void CPOFrmInvoiceReceive::RecalcBill()
{
    const int digits = m_rules.amountPoint;
    ZQPurchaseTotals t;
    t.itemTotal = ZQFormFields::Number(*this, IDC_ITEMSUM);
    t.exempt = ZQFormFields::Number(*this, IDC_EXEMPT);
    t.zeroRated = ZeroTaxSum;
    // Without the supplier's tax invoice no VAT is claimed (a credit purchase of
    // services claims it later, under its payment's tax invoice).
    // The deposits with their supplier's tax invoice come off before VAT, the
    // others from the debt after it.
    const ZQDepositSplit deposits = Deposits.DepositSplit(true, taxType());
    ZQPurchaseLines::BillTax(t, taxType(), taxRate(), DiscountWord, digits, vatClaimed(), deposits.taxed);
    // Kept because a typed VAT amount, the tax line and the totals list need them later without a
    // new calculation.
    AfterDiscount = t.afterDiscount;
    BeforeTax = t.beforeTax;
    ZQFormFields::SetNumber(*this, IDC_DISCOUNT, t.discount);
    ZQFormFields::SetNumber(*this, IDC_TAXAMOUNT, t.tax);
    ZQFormFields::SetNumber(*this, IDC_TOTAL, t.total);
    // The net is exempt, total and zero-rated together, less withholding tax and the deposits that
    // did not come off before VAT. Exempt 100, total 1,070, withholding tax 30 and deposits of
    // 500, of which 200 came off before VAT, give 100 + 1,070 - 30 - 300 = 840.
    ZQFormFields::SetNumber(*this, IDC_NET,
                            ZQRound(t.exempt + t.total - SumOfWTax + t.zeroRated - (SumOfDeposit1 - t.depositBeforeVat), digits));
    SyncTaxLine();
}

// Rewrites the single input tax line from the bill's figures. RecalcBill ends here, and so do a
// changed tax date and a typed VAT amount, which do not pass through RecalcBill.
void CPOFrmInvoiceReceive::SyncTaxLine()
{
    const int digits = m_rules.amountPoint;
    const int type = taxType();
    // A zero-rated bill keeps its line as it was once stored.
    if (type == 2 && !IsNewRecord())
        return;
    double before = BeforeTax, vat = ZQFormFields::Number(*this, IDC_TAXAMOUNT), exempt = ZQFormFields::Number(*this, IDC_EXEMPT);
    double zero = ZeroTaxSum;
    // On a zero-rated bill the amount before tax is counted as zero-rated: 500 before tax and 100
    // zero-rated become 0 and 600.
    if (type == 2) {
        zero += before;
        before = 0;
    }
    // The tax line is kept in home currency: at a rate of 35, 100 before tax and 7 VAT go in as
    // 3,500 and 245. Each part is rounded on its own. Without multi-currency the rate field is
    // ignored.
    if (ZQApp().IsMultiCurrency != 0) {
        const double rate = exchangeRate();
        before = ZQRound(before * rate, digits);
        vat = ZQRound(vat * rate, digits);
        exempt = ZQRound(exempt * rate, digits);
        zero = ZQRound(zero * rate, digits);
    }
    SetSingleTaxLine(GetDlgItemText(IDC_TAXNO).trimmed(), storedDate(IDC_TAXDATE), taxRate(), before, exempt, vat,
                     ZQRes("BUY_ITEM"), QString(), zero);
}

// --- the open lines of goods receipts ------------------------------------------------------------------

void CPOFrmInvoiceReceive::appendReceiptLine(CQRowset& rs, double rate)
{
    // Appends one open receipt line without summing, so the caller has to call SumLines when its
    // rows are in.
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString item = rs.GetFieldValue("ItemCode");
    QString word = rs.GetFieldValue("DiscountWord").trimmed();
    // A stored word of 0 means no discount and would otherwise stand in the discount cell.
    if (word == QLatin1String("0"))
        word.clear();
    // The line is billed with what is left on the receipt. The receipt's whole quantity goes into
    // ShOldQty as the ceiling for typing, and the remainder into ShTakenQty, by which RecalcLine
    // knows an unchanged line.
    const double qty = rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint);
    const double left = rs.GetFieldValueDouble(QStringLiteral("GRRemainQty"), app.QtyPoint);
    const double price = rs.GetFieldValueDouble(QStringLiteral("Price"), app.PricePoint);
    double amount = rs.GetFieldValueDouble(QStringLiteral("Amount"), digits);
    double net = rs.GetFieldValueDouble(QStringLiteral("NetAmount"), digits);
    double home = rs.GetFieldValueDouble(QStringLiteral("HomeAmount"), digits);
    // What is left of a partly billed line, or a line without amount, is priced again.
    if ((left != qty && left > 0) || amount <= 0) {
        double d = 0;
        // Received 10, left 4, price 107, no discount, VAT of 7 percent included: the amount is 4
        // x 107 = 428, the net 428 - 428 x 7 / 107 = 400, and at a rate of 35 the home amount is
        // 14,000. A fully open line with an amount above 0 does not come here and keeps the
        // receipt's stored amount and net.
        amount = ZQRound((left != qty && left > 0 ? left : qty) * price, digits);
        XDiscount(amount, d, word);
        amount = ZQRound(amount, digits);
        net = amount;
        const double vat = taxRate();
        if (taxType() == 1 && rs.GetFieldValueInt(QStringLiteral("ExceptTax")) != 1 && vat > 1)
            net = ZQRound(amount - amount * vat / (vat + 100), digits);
        home = ZQRound(app.IsMultiCurrency != 0 && rate > 0 ? net * rate : net, digits);
    } else if (home <= 0 && net > 0) {
        // A line stored with a net but no home amount gets one here; a rate of 0 or less counts as
        // 1.
        home = ZQRound(net * (rate > 0 ? rate : 1.0), digits);
    }
    QString name = rs.GetFieldValue("ItemName");
    if (item == QLatin1String("."))
        name = rs.GetFieldValue("MyDescription");
    else if (name.isEmpty())
        name = GetItemName(item);
    const int row = m_grid->GetRecordCount();
    // The order is that of the grid's columns, as the loop below uses the position as the column
    // number.
    const QString cells[] = {item,
                             name,
                             rs.GetFieldValue("WHCode"),
                             rs.GetFieldValue("ShelfCode"),
                             rs.GetFieldValue("UnitCode"),
                             MoneyType(left, app.QtyPoint),
                             MoneyType(price, app.PricePoint),
                             word,
                             MoneyType(amount, digits),
                             rs.GetFieldValue("DocNo")};
    for (int c = 0; c < int(std::size(cells)); ++c)
        m_grid->SetData(cells[c], c, row);
    // Pairs each hidden column with the receipt column it is copied from. ShOldItem remembers the
    // received item code, which FillItemLine compares with the one entered later.
    const struct {
        int shadow;
        const char* column;
    } copied[] = {{ShItemType, "StockType"},    {ShDesc, "MyDescription"},    {ShProject, "ProjectCode"},
                  {ShAllocate, "AllocateCode"}, {ShOppQty, "OppositeQty"},    {ShOppUnit, "OppositeUnit"},
                  {ShExceptTax, "ExceptTax"},   {ShBarCode, "BarCode"},       {ShCategory, "CategoryCode"},
                  {ShGroup, "GroupCode"},       {ShBrand, "BrandCode"},       {ShTypeCode, "TypeCode"},
                  {ShFormat, "FormatCode"},     {ShPORefNo, "PORefNo"},       {ShDepart, "DepartCode"},
                  {ShReceiptLine, "LineNumber"}, {ShColor, "ColorCode"},      {ShSize, "SizeCode"},
                  {ShStyle, "StyleCode"},       {ShStatusReceive, "StatusReceive"}, {ShOldItem, "ItemCode"},
                  {ShOldUnit, "UnitCode"}};
    for (const auto& c : copied)
        m_grid->SetShadowData(rs.GetFieldValue(c.column), c.shadow, row);
    m_grid->SetShadowData(MoneyType(net, digits), ShNetAmount, row);
    m_grid->SetShadowData(MoneyType(home, digits), ShHomeAmount, row);
    m_grid->SetShadowData(MoneyType(qty, app.QtyPoint), ShOldQty, row);
    m_grid->SetShadowData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("DiscountAmount")), digits), ShDiscountAmount, row);
    m_grid->SetShadowData(MoneyType(left, app.QtyPoint), ShTakenQty, row);
    m_grid->AppendRow();
}

// Bills chosen receipts of the supplier and returns the number of lines added. 0 also stands for a
// missing supplier, a failed read, nothing open or nothing chosen. Rows already on the document
// stay, and the new ones follow them.
int CPOFrmInvoiceReceive::TakeGoodsReceipts()
{
    CQDataSource& ds = DataSource();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("PURCHORDER_APCODE", IDC_SUPPLIER), 0;
    // The supplier's complete receipts with something left to bill, not yet on the document, of the form's tax type.
    const QStringList taken = receiptNumbers();
    auto open = [&](CQRowset& rs, int tax) {
        // The parameters follow the order of the markers: supplier, tax type, then one for each
        // receipt already taken. With none taken the NOT IN part is left out, since standard SQL
        // has no empty list.
        QVariantList params{supplier, tax};
        for (const QString& r : taken)
            params << r;
        return rs.Open(QStringLiteral("SELECT DocNo, DocDate, NetDebtAmount, TaxType FROM ZQAPInvoice WHERE ApCode = ?"
                                      " AND GRIRBillStatus = 1 AND COALESCE(IsCancel, 0) = 0 AND IsCompleteSave = 1"
                                      " AND COALESCE(GRBillStatus, 0) = 0 AND TaxType = ?%1 ORDER BY DocNo")
                           .arg(taken.isEmpty() ? QString() : QStringLiteral(" AND DocNo NOT IN (%1)").arg(markers(taken.size()))),
                       params);
    };
    // None of the form's tax type: the receipts of the next type that has any
    // (excluded, included, zero-rated), and the document follows them. A
    // supplier of zero-rated goods is billed while the form still shows the
    // default type.
    const int shown = taxType();
    int tax = shown;
    CQRowset rs(ds);
    // One turn through the three types, starting from the form's: from 1 it goes on to 2 and then
    // 0. After three empty results rs is at its end, which the test below reports.
    for (int tried = 0; tried < 3; ++tried, tax = (tax + 1) % 3) {
        rs.Close();
        if (!open(rs, tax))
            return 0;
        if (!rs.IsEOF())
            break;
    }
    if (rs.IsEOF()) {
        // Nothing open to take: said, so that the key is not taken for dead.
        return refuse(ZQRes(QStringLiteral("GR_NONE_TO_BILL")).arg(supplier)), 0;
    }
    if (tax != shown) {
        // Set before lines are appended, because appendReceiptLine reads taxType() to decide
        // whether VAT has to come out of the net.
        GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(tax);
        GLFormat = GetGLFormatByType();
    }
    const QStringList chosen = pickDocuments(rs, "SELECT_GR", "GR_DOCNO", "NetDebtAmount");
    if (chosen.isEmpty())
        return 0;
    // The lines now belong to this supplier's receipts, so the field stays locked until
    // OnClearData frees it.
    EnableControl(IDC_SUPPLIER, false);
    m_entering = true;
    int added = 0;
    // True when the first row already has an item: the document then keeps its header and the
    // receipts only add lines.
    bool header = m_grid->GetRecordCount() > 0 && !m_grid->GetData(ColItem, 0).trimmed().isEmpty();
    for (const QString& receipt : std::as_const(chosen)) {
        CQRowset h(ds);
        // A receipt that cannot be read is passed over; the others are still taken.
        if (!h.Open(QStringLiteral("SELECT * FROM ZQAPInvoice WHERE DocNo = ? AND GRIRBillStatus = 1"), {receipt}) || h.IsEOF())
            continue;
        // Until the first line is in, the header follows the receipt.
        if (!header) {
            ZQFormFields::SetNumber(*this, IDC_TAXRATE, h.GetFieldValueDouble(QStringLiteral("TaxRate")));
            SetDlgItemText(IDC_CREDITDAY, QString::number(h.GetFieldValueInt(QStringLiteral("CreditDay"))));
            if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); due && !h.GetFieldValue("DueDate").isEmpty())
                due->SetDate(h.GetFieldValue("DueDate"));
            for (const auto& [id, column] : {std::pair{int(IDC_CONTACT), "ContactCode"}, std::pair{int(IDC_CURRENCY), "CurrencyCode"},
                                             std::pair{int(IDC_DEPART), "DepartCode"}, std::pair{int(IDC_PROJECT), "ProjectCode"},
                                             std::pair{int(IDC_ALLOCATE), "AllocateCode"}})
                GetDlgItemT<CBMergeEdit>(id)->SetComboData(h.GetFieldValue(column));
            // Read and shown with 9 decimals; cut to the digits of money, the rate would shift the
            // home amounts.
            ZQFormFields::SetNumber(*this, IDC_EXCHANGE, h.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9), 9);
            SetDlgItemText(IDC_DOCGROUP, h.GetFieldValue("BillGroup"));
            DiscountWord = h.GetFieldValue("DiscountWord");
            // The goods of each receipt bear that receipt's bill discount (SumLines).
            ReceiptDiscounts.Start(DiscountWord);
        }
        // The receipt that fills the header brings its own rate. Later ones are valued at the rate
        // on the form, so the document keeps to one rate.
        const double rate = header ? exchangeRate() : h.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9);
        h.Close();
        CQRowset l(ds);
        if (!l.Open(QStringLiteral("SELECT * FROM ZQAPInvoiceSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0"
                                   " AND GRRemainQty > 0 ORDER BY LineNumber, ItemCode, UnitCode"),
                    {receipt}))
            continue;
        for (; !l.IsEOF(); l.FetchRow(), ++added) {
            appendReceiptLine(l, rate);
            // Set only once a line is in: a receipt without open lines leaves the header for the
            // next one to fill.
            header = true;
        }
    }
    m_entering = false;
    m_grid->Redraw();
    SumLines();
    return added;
}

// --- commands --------------------------------------------------------------------------------------

bool CPOFrmInvoiceReceive::OnCommand(int id)
{
    // Shortcut keys, the menu and the discount button come through here, so each action has one
    // place. True means the id was known, not that the action was carried through.
    switch (id) {
    case CMD_TAKE_RECEIPTS: TakeGoodsReceipts(); return true;
    case CMD_CANCEL: cancelLoaded(QStringLiteral("ZQAPInvoice"), LoadedConfirm, [this] { return CanCancel(); }); return true;
    case CMD_CONFIRM: confirmLoaded(QStringLiteral("ZQAPInvoice")); return true;
    case CMD_POST_NOW: PostGLNow(); return true;
    case CMD_GL_LINES: EditGLEntries(0); return true;
    case CMD_INPUT_TAX: {
        if (EditInputTaxLines(ConfigKey(), taxType()) == 1) {
            double before = 0, vat = 0;
            QString no, date;
            GetFirstTaxLine(before, vat, no, date);
            SetDlgItemText(IDC_TAXNO, no);
            if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE))
                d->SetDate(date);
        }
        return true;
    }
    // Deposits change the net and, where they come off before VAT, the tax as well, so the bill is
    // recalculated; the lines are not touched.
    case CMD_DEPOSITS:
        if (EditAPDepositLines(GetDlgItemText(IDC_SUPPLIER).trimmed(), taxType(), fieldCode(IDC_CURRENCY),
                               exchangeRate())
            == 1)
            RecalcBill();
        return true;
    case CMD_REMARK: editRemark(Remark); return true;
    case CMD_ONE_WAREHOUSE: oneWarehouse(); return true;
    case CMD_DEFAULT_WH: AskAutoWHShelf(DefaultWH, DefaultShelf); return true;
    case CMD_LINE_DETAILS: {
        const int row = m_grid->GetSelectRow();
        if (row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty())
            EditLineDetails(row);
        return true;
    }
    case CMD_PARALLEL_UNIT: {
        const int row = m_grid->GetSelectRow();
        if (ZQBuyingForm::AskLineParallelUnit(*this, *m_grid, row, ColItem, ColUnit, ColQty, ShOppUnit, ShOppQty))
            RecalcLine(row, ColUnit);
        return true;
    }
    case CMD_HISTORY: showPurchaseHistory(m_grid->GetSelectRow()); return true;
    case CMD_DISCOUNT_WORD: {
        CLIBDlgDiscount dlg(this);
        dlg.m_Amount = ZQFormFields::Number(*this, IDC_ITEMSUM);
        dlg.m_DiscountWord = DiscountWord;
        if (dlg.DoModal() == IDOK) {
            DiscountWord = dlg.m_DiscountWord;
            RecalcBill();
        }
        return true;
    }
    case CMD_MOVEMENT: {
        // What settled or returned the debt.
        if (IsNewRecord())
            return refuse(ZQRes("SELECT_DOCUMENT_FIRST")), true;
        ShowPayableRoute(this, CurrentKey(), ZQRes("DAILY_REF_IRNO") + QLatin1Char(' ') + CurrentKey(),
                         QStringLiteral("%1  %2  %3  %4").arg(ZQRes("DAILY_REF_IRNO"), CurrentKey(), ZQRes("NETAMOUNT"),
                                                              MoneyType(LoadedNet, ZQApp().AmountPoint)));
        return true;
    }
    default: return false;
    }
}

// The documents that returned, raised, billed, paid or wrote off a supplier's
// bill (a purchase or a debt set-up), in the document-movement dialog.
void CPOFrmInvoiceReceive::ShowPayableRoute(QWidget* parent, const QString& no, const QString& caption, const QString& header)
{
    // Five queries are joined by UNION, so their four columns must keep the same order. %6, the
    // quoted document number, is used in each of them. All six values go in by one call of arg, so
    // a percent sign inside one of them is not read as a placeholder. ORDER BY 1, 2 sorts the
    // joined list by date and number.
    ZQShowDocMovement(parent, QStringLiteral("SELECT DocDate, StkRefundNo AS DocNo, %1 AS BillDesc, (ZeroTaxAmount + ExceptTaxAmount"
                                " + DiffAmount) AS XAmount FROM ZQInvStkRefund WHERE InvoiceNo = %6 AND BillType = 0"
                                " UNION SELECT DocDate, DebitNoteNo AS DocNo, %2 AS BillDesc, (ZeroTaxAmount"
                                " + ExceptTaxAmount + DiffAmount) AS XAmount FROM ZQInvDebitNote2 WHERE InvoiceNo = %6"
                                " UNION SELECT DocDate, DocNo, %3 AS BillDesc, PayAmount AS XAmount FROM ZQStatementSub"
                                " WHERE InvoiceNo = %6 AND TransState = 0 AND IsCancel = 0 AND BillType = 0"
                                " UNION SELECT DocDate, DocNo, %4 AS BillDesc, PayAmount AS XAmount FROM ZQPaymentSub"
                                " WHERE InvoiceNo = %6 AND TransState = 0 AND IsCancel = 0 AND BillType = 0"
                                " UNION SELECT DocDate, DocNo, %5 AS BillDesc, PayAmount AS XAmount FROM ZQPaymentSub2"
                                " WHERE InvoiceNo = %6 AND TransState = 0 AND IsCancel = 0 AND BillType = 0"
                                " ORDER BY 1, 2")
                     .arg(ZQQuote(ZQRes("PURCHASE_RETURNED")), ZQQuote(ZQRes("DEBITNOTE2_APCODE")), ZQQuote(ZQRes("STATEMENT")),
                          ZQQuote(ZQRes("DEBT_PAYMENT")), ZQQuote(ZQRes("GLFOR_WRITEOFF_AP")), ZQQuote(no)),
                      caption, header);
}

namespace {

// Text and command stand in one entry, and both the menu and ShortcutMenuTexts use this table, so
// the two cannot drift apart.
const std::vector<ZQBuyingForm::MenuEntry> kShortcuts = {
    {"F2GL", CPOFrmInvoiceReceive::CMD_GL_LINES},        {"F3POTAX", CPOFrmInvoiceReceive::CMD_INPUT_TAX},
    {"F8EARNEST_PAYMENT", CPOFrmInvoiceReceive::CMD_DEPOSITS}, {"F12_CHECK_DOCUMENT", CPOFrmInvoiceReceive::CMD_MOVEMENT},
    {"F8_OPPOSITEUNIT", CPOFrmInvoiceReceive::CMD_PARALLEL_UNIT}, {"CTRL_F3_GR", CPOFrmInvoiceReceive::CMD_TAKE_RECEIPTS},
    {"CTRL_7", CPOFrmInvoiceReceive::CMD_DEFAULT_WH},    {"CTRL_8", CPOFrmInvoiceReceive::CMD_ONE_WAREHOUSE},
    {"HISTORY_PURCHASE", CPOFrmInvoiceReceive::CMD_HISTORY},
};

} // namespace

QStringList CPOFrmInvoiceReceive::ShortcutMenuTexts() { return ZQBuyingForm::MenuTexts(kShortcuts); }

int CPOFrmInvoiceReceive::ShowShortcutMenu(const QPoint& at)
{
    return ZQBuyingForm::RunMenu(this, at, kShortcuts, [this](int command) { return OnCommand(command); });
}

// Takes its figures as arguments and reads no field, so it can list the totals of another bill as
// well. The sum line is exempt plus total; the zero-rated amount stands on a line of its own.
QList<QPair<QString, QString>> CPOFrmInvoiceReceive::BillTotalsLines(const ZQPurchaseTotals& t, double deposit, double wtax,
                                                                     double net)
{
    const int d = ZQApp().AmountPoint;
    auto line = [d](const QString& label, double value) { return qMakePair(label, MoneyType(value, d)); };
    return {line(QStringLiteral("TOT_ITEM_TOTAL$ยอดรวมมูลค่าสินค้า"), t.itemTotal), line(QStringLiteral("TOT_DISCOUNT$ยอดส่วนลด"), t.discount),
            line(QStringLiteral("TOT_AFTER_DISCOUNT$ยอดที่ลดแล้ว"), t.afterDiscount),    line(QStringLiteral("TOT_DEPOSIT$ยอดเงินมัดจำ"), deposit),
            line(QStringLiteral("TOT_BEFORE_TAX$ยอดเงินก่อนภาษี"), t.beforeTax),     line(QStringLiteral("TOT_TAX$ยอดภาษี"), t.tax),
            line(QStringLiteral("TOT_TOTAL_WITH_TAX$ยอดรวมภาษี"), t.total),             line(QStringLiteral("TOT_EXEMPT$ยอดเงินยกเว้นภาษี"), t.exempt),
            line(ZQRes("AMOUNT_VATZERO"), t.zeroRated),                line(QStringLiteral("TOT_SUM$รวมเงิน"), t.exempt + t.total),
            line(QStringLiteral("TOT_WTAX$ยอดภาษีหัก ณ ที่จ่าย"), wtax),         line(QStringLiteral("TOT_NET$ยอดเงินสุทธิ"), net)};
}

// Rebuilds the totals from the fields and the kept members instead of recalculating, so that a
// typed VAT amount is listed as it stands. The loaded balance and the payment sums follow the
// shared lines.
QList<QPair<QString, QString>> CPOFrmInvoiceReceive::TotalsLines() const
{
    const int d = ZQApp().AmountPoint;
    auto line = [d](const QString& label, double value) { return qMakePair(label, MoneyType(value, d)); };
    auto shown = [this](int id) { return ZQFormFields::Number(*this, id); };
    ZQPurchaseTotals t;
    t.itemTotal = shown(IDC_ITEMSUM);
    t.discount = shown(IDC_DISCOUNT);
    t.afterDiscount = AfterDiscount;
    t.beforeTax = BeforeTax;
    t.tax = shown(IDC_TAXAMOUNT);
    t.total = shown(IDC_TOTAL);
    t.exempt = shown(IDC_EXEMPT);
    t.zeroRated = ZeroTaxSum;
    return BillTotalsLines(t, SumOfDeposit1, SumOfWTax, shown(IDC_NET))
           << line(QStringLiteral("TOT_BALANCE$ยอดคงเหลือ"), LoadedBalance) << line(QStringLiteral("TOT_CASH_IN$ยอดเงินสดรับ"), SumCashAmount)
           << line(QStringLiteral("TOT_CHQ_IN$ยอดเช็ครับ"), SumChqAmount) << line(QStringLiteral("TOT_CARD_IN$ยอดบัตรเครดิตรับ"), SumCreditAmount)
           << line(QStringLiteral("TOT_TRANSFER$ยอดเงินโอนเข้าบัญชี"), SumBankAmount);
}

int CPOFrmInvoiceReceive::ShowTotals(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_TOP_NUMBER_OTHER")});
    if (chosen == 0)
        OnCommand(CMD_MOVEMENT);
    else if (chosen == 1)
        ZQPopupTotals(this, at, TotalsLines());
    return chosen;
}

void CPOFrmInvoiceReceive::contextMenuEvent(QContextMenuEvent* e) { ShowShortcutMenu(e->globalPos()); }

// An id listed here needs its branch in RunViewCommand; the form's three have one there, and any
// other goes to the base class.
bool CPOFrmInvoiceReceive::HandlesViewCommand(quint32 id) const
{
    return ZQBuyingForm::IsViewCommand({kFunctionsCommand, kTotalsCommand, CMD_MOVEMENT}, id) || ZQBuyingFormView::HandlesViewCommand(id);
}

bool CPOFrmInvoiceReceive::RunViewCommand(quint32 id)
{
    if (id == kFunctionsCommand)
        return ShowShortcutMenu(QCursor::pos()), true;
    if (id == kTotalsCommand)
        return ShowTotals(QCursor::pos()), true;
    if (id == CMD_MOVEMENT)
        return OnCommand(int(id));
    return ZQBuyingFormView::RunViewCommand(id);
}

void CPOFrmInvoiceReceive::keyPressEvent(QKeyEvent* e)
{
    // On F5 and F8 Control is tested before Shift, on F2 Shift comes first. The keys listed below
    // return at once and do not reach the base class, even where the combination does nothing, as
    // F7 without Control.
    const bool shift = e->modifiers() & Qt::ShiftModifier, ctrl = e->modifiers() & Qt::ControlModifier;
    const bool numbered = !GetDlgItemText(IDC_DOCNO).trimmed().isEmpty();
    switch (e->key()) {
    case Qt::Key_PageDown: m_grid->Select(ColItem, 0); return;
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_CONTACT); return;
    case Qt::Key_F2:
        if (shift)
            OnCommand(CMD_LINE_DETAILS);
        else if (!ctrl)
            OnCommand(CMD_GL_LINES);
        return;
    case Qt::Key_F7:
        if (ctrl)
            OnCommand(CMD_DEFAULT_WH);
        return;
    case Qt::Key_F3: OnCommand(ctrl ? CMD_TAKE_RECEIPTS : CMD_INPUT_TAX); return;
    case Qt::Key_F5:
        // Remark, confirm and cancel need a document number; without one F5 does nothing.
        if (numbered)
            OnCommand(ctrl ? CMD_CANCEL : shift ? CMD_CONFIRM : CMD_REMARK);
        return;
    case Qt::Key_F8:
        if (ctrl)
            OnCommand(CMD_ONE_WAREHOUSE);
        else if (shift)
            OnCommand(CMD_PARALLEL_UNIT);
        else
            OnCommand(CMD_DEPOSITS);
        return;
    case Qt::Key_F12: OnCommand(ctrl ? CMD_HISTORY : CMD_MOVEMENT); return;
    default: break;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}
