/*
 * Lets a clerk enter a purchase order: the header fields and the grid are laid out from tables,
 * and each edit is carried through to the bill totals. The constructor declares the document and
 * builds the controls, then OnInitialUpdate sets them up and opens a blank record. Edits arrive
 * through onFieldNotify and onGridNotify, which pass line work to the shared line engine m_lines
 * with a fresh DocState. Most paths end in SumLines, which fills the subtotal fields and calls
 * RecalcBillTax. DiscountWord and ZeroTaxAmount carry values between these steps, and m_entering
 * keeps the engine's own cell writes from being handled as typing.
 */
#include "CPOFrmPurchaseOrder.h"

#include "CExQList.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyDlgDocMovement.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDocRights.h"
#include "ZQDocSettings.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQPriceLookup.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CPOFrmPurchaseOrder);

namespace {

using PurchaseOrderForm = CPOFrmPurchaseOrder;

// The header fields as data: id, kind, label key, row, column (of the label).
using K = ZQFormFields::FieldKind;
// Labels stand in columns 0, 2 and 4. Row 7 is left out on purpose: buildControls puts the grid
// there, between the header (rows 0 to 6) and the totals (rows 8 to 10). A null label key means
// the field has no caption of its own.
const std::vector<ZQFormFields::FieldPlace> kPurchaseOrderFields = {
    {PurchaseOrderForm::IDC_DOCNO, K::Number, "DOCNO_PO", 0, 0},          {PurchaseOrderForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {PurchaseOrderForm::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 0, 4},          {PurchaseOrderForm::IDC_SUPPLIER, K::Edit, "APCODE", 1, 0},
    {PurchaseOrderForm::IDC_SUPPLIERNAME, K::Edit, nullptr, 1, 2},        {PurchaseOrderForm::IDC_TAXRATE, K::Edit, "TAXRATE", 1, 4},
    {PurchaseOrderForm::IDC_DEPART, K::Edit, "DEPART", 2, 0},             {PurchaseOrderForm::IDC_PROJECT, K::Edit, "PROJECT", 2, 2},
    {PurchaseOrderForm::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 2, 4},     {PurchaseOrderForm::IDC_CONTACT, K::Edit, "CODE_CONTACT", 3, 0},
    {PurchaseOrderForm::IDC_CREDITDAY, K::Edit, "CREDITDAY", 3, 2},       {PurchaseOrderForm::IDC_LEADTIME, K::Edit, "CREDITDATE", 3, 4},
    {PurchaseOrderForm::IDC_LEADDATE, K::Edit, "DELIVERY_DATE", 4, 0},      {PurchaseOrderForm::IDC_EXPIREDAYS, K::Edit, "EXPCREDIT", 4, 2},
    {PurchaseOrderForm::IDC_EXPIREDATE, K::Edit, "EXPDATE", 4, 4},        {PurchaseOrderForm::IDC_RECEIVECOND, K::Edit, "CONDIT_RECEIVE", 5, 0},
    {PurchaseOrderForm::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 2},    {PurchaseOrderForm::IDC_EXCHANGE, K::Edit, "EXCHANGE_RATE", 5, 4},
    {PurchaseOrderForm::IDC_STATUS, K::Display, nullptr, 6, 0},           {PurchaseOrderForm::IDC_DUEDATE, K::Edit, "ASSIGN_DATE", 6, 2},
    {PurchaseOrderForm::IDC_STOCKTEXT, K::Display, nullptr, 8, 0},        {PurchaseOrderForm::IDC_SUMITEM, K::Edit, "SUMOF_ITMEAMOUNT", 8, 2},
    {PurchaseOrderForm::IDC_DISCOUNT, K::Edit, "DISCOUNT", 8, 4},         {PurchaseOrderForm::IDC_EXEMPT, K::Edit, "TOTAL_NOTTAX", 9, 2},
    {PurchaseOrderForm::IDC_TAXAMOUNT, K::Edit, "TAXAMOUNT", 9, 4},       {PurchaseOrderForm::IDC_TOTALTAX, K::Edit, "SUMTAXAMOUNT", 10, 2},
    {PurchaseOrderForm::IDC_NET, K::Edit, "TOTAL_NET", 10, 4},
};

// How each field is set up.
using S = ZQBuyingForm::Setup;
// The third value is the query behind a list field and stays null for every other setup. A field
// missing here, such as IDC_DOCNO or IDC_STATUS, gets no setup from this table.
const std::vector<ZQBuyingForm::Field> kSetups = {
    {PurchaseOrderForm::IDC_DOCDATE, S::DocDate, nullptr},   {PurchaseOrderForm::IDC_TAXTYPE, S::TaxType, nullptr},     {PurchaseOrderForm::IDC_SUPPLIER, S::Supplier, nullptr},
    {PurchaseOrderForm::IDC_SUPPLIERNAME, S::Name, nullptr}, {PurchaseOrderForm::IDC_TAXRATE, S::TaxRate, nullptr},     {PurchaseOrderForm::IDC_CREDITDAY, S::Whole, nullptr},
    {PurchaseOrderForm::IDC_LEADTIME, S::Whole, nullptr},    {PurchaseOrderForm::IDC_LEADDATE, S::Date, nullptr},       {PurchaseOrderForm::IDC_EXPIREDAYS, S::Whole, nullptr},
    {PurchaseOrderForm::IDC_EXPIREDATE, S::Date, nullptr},   {PurchaseOrderForm::IDC_RECEIVECOND, S::Receive, nullptr}, {PurchaseOrderForm::IDC_EXCHANGE, S::Rate, nullptr},
    {PurchaseOrderForm::IDC_DUEDATE, S::HiddenDate, nullptr}, {PurchaseOrderForm::IDC_SUMITEM, S::Amount, nullptr},     {PurchaseOrderForm::IDC_DISCOUNT, S::Amount, nullptr},
    {PurchaseOrderForm::IDC_EXEMPT, S::Amount, nullptr},     {PurchaseOrderForm::IDC_TAXAMOUNT, S::Amount, nullptr},    {PurchaseOrderForm::IDC_TOTALTAX, S::Amount, nullptr},
    {PurchaseOrderForm::IDC_NET, S::Amount, nullptr},
    {PurchaseOrderForm::IDC_DEPART, S::List, "SELECT Code, Name FROM ZQDepartment"},
    {PurchaseOrderForm::IDC_PROJECT, S::List, "SELECT Code, Name FROM ZQProject"},
    {PurchaseOrderForm::IDC_ALLOCATE, S::List, "SELECT Code, Name FROM ZQAllocate"},
    {PurchaseOrderForm::IDC_CONTACT, S::List, "SELECT Code, Name FROM ZQContactList WHERE MyType = 1"},
    {PurchaseOrderForm::IDC_CURRENCY, S::List, "SELECT Code, Name FROM ZQCurrency"},
};

// The grid's visible columns: caption key, width, kind.
const std::vector<ZQBuyingForm::Column> kPurchaseOrderColumns = {
    {"ITEMCODE", 90, GRID_PICK},  {"ITEMNAME", 180, GRID_TEXT_LOCKED}, {"WAREHOUSE_ITEM", 70, GRID_LIST},
    {"SHELF", 70, GRID_LIST},     {"UINTCODE", 70, GRID_LIST},         {"ITEMQTY", 70, GRID_NUMBER},
    {"BUYPRICE", 80, GRID_NUMBER}, {"DISCOUNT", 70, GRID_TEXT},        {"AMOUNT", 90, GRID_NUMBER},
};
// Names are matched to the Shadow enum by position, so a new hidden column goes at the same place
// in both. The spellings "ItemCodePormo", "ComfirmQty" and "ComfirmUnit" are the names the grid is
// given and have to stay as they are.
const char* const kPurchaseOrderShadows[] = {
    "RowOrder",   "ItemType",      "MyDescription", "ProjectCode",  "AllocateCode", "OppositeQty",  "OppositeUnit",
    "NetAmount",  "HomeAmount",    "ExceptTax",     "BarCode",      "CategoryCode", "GroupCode",    "BrandCode",
    "TypeCode",   "FormatCode",    "WHCode",        "RefDocNo",     "ItemCodePormo", "PromotionItem", "DepartCode",
    "CurrencyCode", "ExchangeRate", "ConfirmNo",    "DiscountAmount", "ComfirmQty", "ComfirmUnit",  "ColorCode",
    "SizeCode",   "StyleCode",     "BehindIndex",   "OldItemCode",  "RefLineNumber", "RemainQty"};
// This compares the number of names only. Two names swapped would still compile, and each value
// would then be kept under the other's column.
static_assert(std::size(kPurchaseOrderShadows) == PurchaseOrderForm::ShRemainQty + 1, "one name for every hidden column");

} // namespace

// Only the declarations and the bare controls are made here. Field setups, grid columns, rights
// and the first blank record wait for OnInitialUpdate, which relies on m_grid and m_number being
// there already.
CPOFrmPurchaseOrder::CPOFrmPurchaseOrder() : ZQBuyingFormView(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    m_sh = ShadowsOf<CPOFrmPurchaseOrder>(ShRefDocNo);
    SetFormTitle(QStringLiteral("20005$ใบสั่งซื้อ"));
    SetConfigKey(QStringLiteral("POConfig"));
    SetHelpKey(QStringLiteral("PURCHASEORDER_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQPurchaseOrder"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQPurchaseOrderSub"));
    // The document is described once, with its number and date fields, line table, the approved
    // requests it takes from, its stock type and its log texts. The line table is named separately
    // for the lines, the taking and the stock, so a change of table has to reach each of them as
    // well as SetLineTable.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQPurchaseOrder"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQPurchaseOrderSub")})
                    .TakesFrom(ZQRemainRuleOf(ZQOrderRemainKind::ApprovedRequest), QStringLiteral("ZQPurchaseOrderSub"))
                    .Stock(kDocType, QStringLiteral("ZQPurchaseOrderSub"))
                    .Log(kCommand, QStringLiteral("SAVE_PURCHASE_ORDER"), QStringLiteral("DELETE_PURCHASE_ORDER"),
                         QStringLiteral("CANCEL_PURCHASE_ORDER")));
    buildControls();
}

CPOFrmPurchaseOrder::~CPOFrmPurchaseOrder() = default;

void CPOFrmPurchaseOrder::buildControls()
{
    // Every header field reports to the one handler, onFieldNotify, which tells them apart by
    // control id. The 7 is the layout row that the field table leaves free for the grid.
    m_grid = ZQBuyingForm::LayOut(*this, kPurchaseOrderFields, m_number, [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); },
                                  IDC_GRID, 7);
    // The bill discount's "%" beside its field: the discount dialog.
    if (auto* lay = qobject_cast<QGridLayout*>(layout())) {
        // The bill discount's label is in column 4 of row 8, so column 6 puts the button just
        // after the field. It is registered under CMD_DISCOUNT so that it can be enabled by id
        // together with the discount field.
        auto* percent = new QPushButton(QStringLiteral("%"), this);
        RegisterControl(CMD_DISCOUNT, percent);
        connect(percent, &QPushButton::clicked, this, [this] { OnCommand(CMD_DISCOUNT); });
        lay->addWidget(percent, 8, 6, 1, 1);
    }
}

void CPOFrmPurchaseOrder::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    ZQPurchaseGridMap map = linesMap(m_sh);
    map.freeGoods = ShPromotionItem;
    map.freeGoodsOf = ShItemCodePromo;
    setUpBuying(map, QStringLiteral("ZQPurchaseOrder"), kSetups);
    m_number->SetRunningDate(XTodayShown());
    // A number longer than the 20 characters an order keeps is told with the
    // number's own message and cut when the clerk leaves the field, not cut
    // as it is typed.
    m_number->Edit()->setMaxLength(255);
    connect(m_number->Edit(), &QLineEdit::editingFinished, this, [this] { OnDocNoChange(); });
    // The totals follow the lines.
    for (int id : {IDC_SUMITEM, IDC_EXEMPT, IDC_TOTALTAX, IDC_NET})
        if (auto* e = GetDlgItemT<CBMergeEdit>(id))
            e->SetReadOnly(true);
    // What the buyer's rights leave open: the number, the bill discount (where
    // the company gives one) and the VAT rate and amount.
    EnableControl(IDC_DOCNO, ZQMayTypeNumber(*this));
    ZQApplyHeaderRights(*this, {IDC_DISCOUNT, CMD_DISCOUNT, IDC_TAXRATE, IDC_TAXAMOUNT}, ZQItemDocCompanyInt(*ds, "BillDiscount"));

    ZQBuyingForm::SetUpGrid(*m_grid, ds, kPurchaseOrderColumns, kPurchaseOrderShadows, int(std::size(kPurchaseOrderShadows)), ColName, ColWH, ColQty, 0xEFFFDF);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });

    allowEditsWhenTaken({{"DepartCode", "DEPARTCODE", 1}, {"AllocateCode", "ALLOCATE_CODE", 1}, {"ProjectCode", "PROJECT_CODE", 1},
                         {"CreditDay", "CREDITDAY", 2}, {"DueDate", "ASSIGN_DATE", 0}, {"LeadTime", "CREDITDATE", 2},
                         {"ExpireDate", "EXPDATE", 0}, {"ExpireCredit", "EXPCREDIT", 2}, {"MyDescription", "REMARK", 1},
                         {"BillGroup", "DOCGROUP", 1}, {"ContactCode", "CODE_CONTACT", 1}});
    // The clear has to come first: it empties the number field, while OnBeginNewRecord asks for
    // the next running number. The other way round, the clear would follow the new number.
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ------------------------------------------------------------------------------------

void CPOFrmPurchaseOrder::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A running number is asked for only when a number format is configured. Without one the field
    // stays as the clear left it.
    if (m_number && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    GotoDlgCtrl(IDC_SUPPLIER);
}

// Brings the form back to an empty order. The kept values are reset before the grid is emptied, so
// a SumLines set off by the grid can't work with the last order's discount word or zero-rated
// amount. The tax type, tax rate and document date are given defaults and are therefore missing
// from the list of fields that are blanked.
void CPOFrmPurchaseOrder::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    CZQSWinApp& app = ZQApp();
    // The company setting is held to the range 0 to 2: a stored 7 selects 2 and a stored -1
    // selects 0.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, ZQItemDocCompanyInt(DataSource(), "DefaultTaxType"), 2));
    setNumber(IDC_TAXRATE, app.TaxRate, app.QtyPoint);
    // Columns locked for a received order would otherwise stay locked for the next record.
    if (m_lockedColumns)
        lockReceivedColumns(false);
    RecurName.clear();
    DiscountWord.clear();
    BeforeTax = AfterDiscount = ZeroTaxAmount = 0;
    LoadedConfirm = LoadedCancel = LoadedPoStatus = 0;
    SupplierCreditDays = 0;
    DescGroup = 0;
    DefaultWH.clear();
    DefaultShelf.clear();
    Remark.clear();
    BillGroup.clear();
    OrderToArCode.clear();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE))
        d->SetDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    for (int id : {IDC_SUPPLIERNAME, IDC_SUPPLIER, IDC_CREDITDAY, IDC_DEPART, IDC_PROJECT, IDC_CONTACT, IDC_LEADDATE,
                   IDC_LEADTIME, IDC_ALLOCATE, IDC_SUMITEM, IDC_DISCOUNT, IDC_TAXAMOUNT, IDC_TOTALTAX, IDC_CURRENCY,
                   IDC_EXCHANGE, IDC_EXEMPT, IDC_NET, IDC_EXPIREDATE, IDC_EXPIREDAYS, IDC_STATUS, IDC_STOCKTEXT})
        SetDlgItemText(id, QString());
    EnableControl(IDC_SUPPLIER, true);
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_RECEIVECOND))
        e->SetComboData(0);
    if (m_number)
        m_number->ClearData();
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
}

// A partly received order: only the quantities may still change.
void CPOFrmPurchaseOrder::lockReceivedColumns(bool locked)
{
    m_lockedColumns = locked;
    // The open style is read from kPurchaseOrderColumns by column number, so that table has to
    // keep the order of the Col enum. ColName isn't listed because it is locked at all times, and
    // ColQty because it stays open.
    for (int c : {ColItem, ColWH, ColShelf, ColUnit, ColDiscount})
        m_grid->SetColStyle(c, locked ? GRID_TEXT_LOCKED : kPurchaseOrderColumns[c].kind);
    // Price and amount get the locked number style, not the locked text style, so they go on being
    // number cells while locked.
    for (int c : {ColPrice, ColAmount})
        m_grid->SetColStyle(c, locked ? GRID_NUMBER_LOCKED : GRID_NUMBER);
}

// --- small helpers ---------------------------------------------------------------------------------------

double CPOFrmPurchaseOrder::fieldNumber(int id) const { return ZQFormFields::Number(*this, id); }

void CPOFrmPurchaseOrder::setNumber(int id, double value, int decimals) { ZQFormFields::SetNumber(*this, id, value, decimals); }

QStringList CPOFrmPurchaseOrder::approvalNumbers() const
{
    // Numbers come out in the order they first appear: lines taken from A, B and A give A, B. Rows
    // without an item code are passed over even when a hidden approval number is still on them.
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        const QString no = m_grid->GetShadowData(ShConfirmNo, row).trimmed();
        if (!no.isEmpty() && !out.contains(no))
            out << no;
    }
    return out;
}

// The order's tax rate is kept at the quantity decimals.
ZQPurchaseDocState CPOFrmPurchaseOrder::DocState() const
{
    // The state is read from the screen at each call and not kept, so a handler must write its
    // header fields before it calls the line engine. OnSupplierChanged, for one, sets the tax rate
    // before it applies the line discount.
    ZQPurchaseDocState s;
    s.supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    s.docDate = storedDate(IDC_DOCDATE);
    s.taxType = taxType();
    s.taxRate = MoneyValue(GetDlgItemText(IDC_TAXRATE), ZQApp().QtyPoint);
    s.exchangeRate = exchangeRate();
    s.defaultWH = DefaultWH;
    s.defaultShelf = DefaultShelf;
    s.isNew = IsNewRecord() != 0;
    return s;
}

// --- header handlers -----------------------------------------------------------------------------------

void CPOFrmPurchaseOrder::OnDocNoChange()
{
    // The text is measured as it stands, blanks included: 23 characters are told and cut to the
    // first 20. Leaving the field can bring the call twice, through the edit's signal and through
    // onFieldNotify; the second finds a number already cut and does not repeat the message.
    const QString no = GetDlgItemText(IDC_DOCNO);
    if (no.size() > 20) {
        refuseKey("DOCNO_MORE_LENG");
        SetDlgItemText(IDC_DOCNO, no.left(20));
    }
    // The document group's warehouse and shelf become the lines' defaults.
    if (m_number)
        GetDocGroupLocation(m_number->GetDocGroup(), ConfigKey(), DefaultWH, DefaultShelf);
}

void CPOFrmPurchaseOrder::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_SELCHANGE) {
        if (id == IDC_TAXTYPE) {
            // The line amounts are refigured for the new tax type first, because SumLines builds
            // the bill from the lines.
            m_lines->RecalcNetAmounts(DocState(), m_rules, true);
            SumLines();
        } else if (id == IDC_CURRENCY) {
            // The currency's stored rate replaces whatever the rate field holds, at 9 decimals.
            // The home amounts are refigured here because the IDC_EXCHANGE case below answers only
            // to a rate changed in its own field.
            const QString rate = OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"),
                                                   QStringLiteral("ExchangeRate"), ZQFormFields::FieldCode(*this, IDC_CURRENCY));
            setNumber(IDC_EXCHANGE, MoneyValue(rate, 9), 9);
            m_lines->RecalcHomeAmounts(exchangeRate(), m_rules);
        }
        return;
    }
    if (code == FN_DROPDOWN && id == IDC_CONTACT) {
        // The filter is set each time the list opens, so it follows the supplier now in the field.
        // Quoting the code keeps an apostrophe in it from ending the text early.
        field->SetComboFilter(QStringLiteral("ParentCode = %1").arg(ZQQuote(GetDlgItemText(IDC_SUPPLIER).trimmed())));
        return;
    }
    if (code == FN_LOOKUP && id == IDC_SUPPLIER) {
        field->SetNotifyHandled();
        LookupSupplier();
        return;
    }
    // From here on only a field that was really changed counts. Tabbing through the discount or
    // tax amount must not start a recalculation as if it had been typed.
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    const QDate date = doc ? doc->GetDate() : QDate();
    switch (id) {
    case IDC_SUPPLIER:
        // On a stored order, leaving the field does not read the terms again, so its dates, tax
        // rate and discounts stay as they are.
        if (IsNewRecord())
            OnSupplierChanged();
        break;
    case IDC_DOCNO:
        OnDocNoChange();
        break;
    case IDC_CREDITDAY: {
        setDates();
        const int days = int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0));
        // Paying sooner than the supplier's terms earns its cash discount.
        if (SupplierCreditDays > days) {
            // With supplier terms of 30 days, typing 15 puts the cash discount in place of the
            // bill discount word, and the bill is refigured. Typing 30 or 45 leaves the word
            // alone.
            DiscountWord = ZQSupplierTerms::Read(DataSource(), GetDlgItemText(IDC_SUPPLIER)).cashDiscount;
            RecalcBillTax();
        }
        break;
    }
    case IDC_LEADTIME: setDates(); break;
    case IDC_LEADDATE:
        if (auto* lead = GetDlgItemT<CBMergeEdit>(IDC_LEADDATE); lead && lead->GetDate().isValid() && date.isValid()) {
            // setDates rewrites the delivery date as the order date plus this lead time, so the
            // two must agree. With the 1 not taken off, the typed date could come back a day
            // later.
            SetDlgItemText(IDC_LEADTIME, QString::number(GetDateDiff(ZQDbDate(date), ZQDbDate(lead->GetDate())) - 1));
            setDates();
        }
        break;
    case IDC_EXPIREDAYS:
        // The expiry runs from the document date alone. Credit and lead days play no part, so
        // neither expiry case calls setDates.
        if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_EXPIREDATE); e && date.isValid())
            e->SetDate(date, int(MoneyValue(GetDlgItemText(IDC_EXPIREDAYS), 0)));
        break;
    case IDC_EXPIREDATE:
        if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_EXPIREDATE); e && e->GetDate().isValid() && date.isValid())
            SetDlgItemText(IDC_EXPIREDAYS, QString::number(GetDateDiff(ZQDbDate(date), ZQDbDate(e->GetDate())) - 1));
        break;
    case IDC_EXCHANGE: m_lines->RecalcHomeAmounts(exchangeRate(), m_rules); break;
    case IDC_TAXRATE:
        m_lines->RecalcNetAmounts(DocState(), m_rules, false);
        SumLines();
        break;
    case IDC_SUMITEM: RecalcBillTax(); break;
    case IDC_DISCOUNT: OnKillFocusBillDiscount(); break;
    case IDC_TAXAMOUNT: OnKillFocusTaxAmount(); break;
    // The zero-rated amount has no field on the form and is added from ZeroTaxAmount. A taxed
    // total of 1,070, an exempt amount of 200 and a zero-rated 50 give a net of 1,320.
    case IDC_EXEMPT: setNumber(IDC_NET, fieldNumber(IDC_TOTALTAX) + fieldNumber(IDC_EXEMPT) + ZeroTaxAmount); break;
    default: break;
    }
}

// The due date after the credit and lead days, the delivery date after the lead days.
void CPOFrmPurchaseOrder::setDates()
{
    // Without a valid document date nothing is changed. For an order of 1 March with 30 credit
    // days and 7 lead days, delivery falls on 8 March and the due date on 7 April, 37 days on.
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    if (!doc || !doc->GetDate().isValid())
        return;
    const int credit = int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0)), lead = int(MoneyValue(GetDlgItemText(IDC_LEADTIME), 0));
    if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE))
        due->SetDate(doc->GetDate(), credit + lead);
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_LEADDATE))
        d->SetDate(doc->GetDate(), lead);
}

void CPOFrmPurchaseOrder::OnSupplierChanged()
{
    CZQSWinApp& app = ZQApp();
    const ZQSupplierTerms t = ZQSupplierTerms::Read(DataSource(), GetDlgItemText(IDC_SUPPLIER));
    if (!t.found) {
        // An emptied field and an unknown code both end here: the name, contact and discount word
        // go and the tax rate returns to the general one. Only a code that was really typed is
        // also removed and refused with a message.
        SetDlgItemText(IDC_SUPPLIERNAME, QString());
        setNumber(IDC_TAXRATE, app.TaxRate, app.QtyPoint);
        DiscountWord.clear();
        for (int id : {IDC_CONTACT, IDC_CREDITDAY, IDC_LEADDATE})
            SetDlgItemText(id, QString());
        if (!GetDlgItemText(IDC_SUPPLIER).trimmed().isEmpty()) {
            SetDlgItemText(IDC_SUPPLIER, QString());
            refuseKey("SET_APCODE_WRONG", IDC_SUPPLIER);
        }
        // An empty discount word is applied so that the lines don't keep the discount of the
        // supplier who was there before.
        m_lines->ApplyLineDiscount(QString(), DocState(), m_rules);
        SumLines();
        return;
    }
    SetDlgItemText(IDC_SUPPLIERNAME, t.name);
    // A negative rate stands for a supplier without a rate of its own, and the general rate is
    // used. Zero is a real rate and is kept.
    setNumber(IDC_TAXRATE, t.taxRate >= 0 ? t.taxRate : app.TaxRate, app.QtyPoint);
    DescGroup = t.descGroup;
    // The supplier's bill discount counts only where the company setting is 1. The word has to be
    // in place before SumLines below, which works the bill discount out from it.
    DiscountWord = ZQItemDocCompanyInt(DataSource(), "BillDiscount") == 1 ? t.billDiscount : QString();
    if (auto* c = GetDlgItemT<CBMergeEdit>(IDC_CONTACT))
        c->SetComboData(t.contact);
    // Both day fields must be filled before setDates, which reads them back from the screen.
    SetDlgItemText(IDC_CREDITDAY, QString::number(t.creditDays));
    SetDlgItemText(IDC_LEADTIME, QString::number(t.leadDays));
    SupplierCreditDays = t.creditDays;
    setDates();
    m_lines->ApplyLineDiscount(t.lineDiscount, DocState(), m_rules);
    SumLines();
}

void CPOFrmPurchaseOrder::LookupSupplier()
{
    // A list closed without a choice changes nothing.
    if (ZQBuyingForm::PickSupplier(this, DataSource(), *GetDlgItemT<CBMergeEdit>(IDC_SUPPLIER)))
        OnSupplierChanged();
}

// --- lines ---------------------------------------------------------------------------------------------

// A line without a price after its unit or quantity changed takes the
// supplier's buy price of that unit at the document's date.
void CPOFrmPurchaseOrder::proposePrice(int row)
{
    // A price already on the line is never replaced, and text lines (".") and free goods get none.
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String(".") || m_lines->IsFreeGoods(row) || cell(ColPrice, row) != 0)
        return;
    const double price = GetSupplierBuyPrice(DataSource(), GetDlgItemText(IDC_SUPPLIER).trimmed(), item, lineCode(ColUnit, row),
                                             storedDate(IDC_DOCDATE), ZQAppDocSettings());
    // When no price is found the cell is left as it was. Only the price is written here, so the
    // callers run RecalcLine afterwards to bring the amount in line.
    if (price != 0)
        m_grid->SetData(MoneyType(price, ZQApp().PricePoint), ColPrice, row);
}

void CPOFrmPurchaseOrder::onGridNotify(int code, int col, int row)
{
    // RecalcLine and FillLineFromItem raise m_entering while the line engine writes cells. Without
    // this check each of those writes could come back as a typed change and start the work again.
    if (m_entering)
        return;
    switch (code) {
    case GN_CELL_CHANGED:
        if (col == ColItem) {
            m_entering = true;
            const QString code = m_grid->GetData(ColItem, row).trimmed().toUpper();
            // Typing a code below the last record adds a row first, so that the code and the
            // details that follow have a record to go into.
            if (row >= m_grid->GetRecordCount())
                m_grid->AppendRow();
            m_grid->SetData(code, ColItem, row);
            if (code.isEmpty())
                ClearLine(row);
            else if (code == QLatin1String("."))
                m_lines->MakeTextLine(row);
            else if (!FillLineFromItem(row) && !m_finding) {
                // While an item finder is filling lines (m_finding), a code that can't be filled
                // is passed over without this message and without clearing the line.
                refuseKey("NOT_SEEITEMCODE");
                ClearLine(row);
                m_grid->SetEditAccepted(false); // the code is typed again where it was refused
            }
            m_entering = false;
            SumLines();
        }
        break;
    case GN_CELL_COMMITTED:
        if (ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_grid, ColWH, ColShelf, col, row))
            return;
        if (col == ColUnit) {
            const QString item = m_grid->GetData(ColItem, row).trimmed(), unit = lineCode(ColUnit, row);
            // A line taken from an approval keeps its approved unit: with BOX approved, PCS is put
            // back to BOX. The quantity check further down compares with the approved quantity
            // without converting units, so it depends on this.
            const QString approved = m_grid->GetShadowData(ShConfirmUnit, row);
            if (!m_grid->GetShadowData(ShConfirmNo, row).trimmed().isEmpty() && !approved.isEmpty() && unit != approved) {
                m_grid->SetData(approved, ColUnit, row);
                refuseKey("CAN_NOT_CHANG_UNIT");
                return;
            }
            if (!item.isEmpty() && item != QLatin1String(".") && m_grid->GetShadowData(ShItemType, row).toInt() != 1
                && lineUnitRefused(row, item))
                return;
            // The price goes in before RecalcLine so that the amount is worked out from the new
            // price.
            proposePrice(row);
            RecalcLine(row, col);
            tellNoSupplierPrice(row, true);
        } else if (col >= ColQty && col <= ColAmount && !m_lines->IsFreeGoods(row)) {
            // The range test above takes in quantity, price, discount and amount because they
            // follow one another in the Col enum. A column put between them would be handled here
            // too.
            const QString item = m_grid->GetData(ColItem, row).trimmed();
            // An empty item type reads as 0, so such a line is checked as well.
            const bool checked = col == ColQty && m_grid->GetShadowData(ShItemType, row).toInt() < 3 && item != QLatin1String(".");
            const QString approval = m_grid->GetShadowData(ShConfirmNo, row).trimmed();
            const int qtyPoint = ZQApp().QtyPoint;
            // No more than the approved request has left of the item. A stored
            // order's own lines are already taken off what is left: its save
            // recounts them.
            if (checked && IsNewRecord()) {
                double qty = cell(ColQty, row);
                // When the check answers true, the quantity it leaves in qty goes back into the
                // cell, and the line is refigured before the handler stops.
                if (CheckReqConfirmRemainQty(approval, item, lineCode(ColUnit, row), qty)) {
                    m_grid->SetData(MoneyType(qty, qtyPoint), ColQty, row);
                    RecalcLine(row, ColQty);
                    return;
                }
            }
            if (col == ColQty && !approval.isEmpty()) {
                // This limit holds for stored orders too. With 10 approved, a typed 12 becomes 10;
                // an approved quantity of 0 sets no limit here.
                const double approved = MoneyValue(m_grid->GetShadowData(ShConfirmQty, row), qtyPoint);
                if (approved > 0 && cell(ColQty, row) > approved) {
                    m_grid->SetData(MoneyType(approved, qtyPoint), ColQty, row);
                    RecalcLine(row, ColQty);
                    refuseKey("MORE_QTY_APPROVE");
                    return;
                }
            }
            if (col == ColPrice && ZQItemDocCompanyInt(DataSource(), "BuyPriceWarning") == 1) {
                // A local copy is discounted and converted, so a price that passes stays in the
                // cell as it was typed.
                double price = cell(ColPrice, row);
                const QString word = m_grid->GetData(ColDiscount, row).trimmed();
                if (!word.isEmpty()) {
                    double d = 0;
                    XDiscount(price, d, word);
                }
                // The price is rounded before the exchange rate as well as after it. At 2 decimals
                // and a rate of 35, 90.004 becomes 90.00 and is compared as 3,150.00, not
                // 3,150.14.
                price = ZQRound(ZQRound(price, ZQApp().PricePoint) * exchangeRate(), ZQApp().PricePoint);
                if (GetPriceListPrice(DataSource(), m_grid->GetData(ColItem, row).trimmed(), lineCode(ColUnit, row), price,
                                      taxType(), storedDate(IDC_DOCDATE), ZQAppDocSettings())) {
                    m_grid->SetData(QString(), ColPrice, row);
                    refuseKey("BUYPRICE_MORE_SALEPRICE");
                    return;
                }
            }
            if (col == ColQty)
                proposePrice(row);
            RecalcLine(row, col);
            priceTypedOnLine(row);
            // The item already on order with the supplier: the buyer is shown
            // the open order lines, and no free goods are added on top.
            if (checked && WarnItemOnOrder(GetDlgItemText(IDC_SUPPLIER).trimmed(), item, lineCode(ColUnit, row)))
                return;
            if (col == ColQty)
                AddSupplierFreeGoods(item, storedDate(IDC_DOCDATE), GetDlgItemText(IDC_SUPPLIER).trimmed(), cell(ColQty, row));
        }
        break;
    case GN_LIST_OPENING: OnGridListOpening(col, row); break;
    case GN_PICK: OnGridFindItem(col, row, QApplication::keyboardModifiers()); break;
    case GN_ROW_COMMAND: OnLineCommand(row); break;
    case GN_ROWS_CHANGED:
    case GN_ROW_DELETED:
    case GN_TOTALS: SumLines(); break;
    default: break;
    }
}

// Returns the line engine's answer. On zero neither the totals nor the notice about a missing
// supplier price is run, and the caller decides whether the code is refused.
int CPOFrmPurchaseOrder::FillLineFromItem(int row)
{
    m_entering = true;
    const int rc = m_lines->FillLineFromItem(row, DocState(), m_rules);
    m_entering = false;
    if (rc) {
        SumLines();
        tellNoSupplierPrice(row, false);
    }
    return rc;
}

void CPOFrmPurchaseOrder::RecalcLine(int row, int column)
{
    // The earlier value is put back, not simply false, because this can be called while an entry
    // is already under way and must not end that entry's protection.
    const bool was = m_entering;
    m_entering = true;
    m_lines->RecalcLine(row, column, DocState(), m_rules);
    m_entering = was;
    SumLines();
}

void CPOFrmPurchaseOrder::ClearLine(int row)
{
    m_lines->ClearLine(row);
    SumLines();
}

void CPOFrmPurchaseOrder::SumLines()
{
    const ZQPurchaseTotals t = m_lines->Totals(taxType(), MoneyValue(GetDlgItemText(IDC_TAXRATE), ZQApp().QtyPoint),
                                               DiscountWord, m_rules);
    // ZeroTaxAmount and both fields must be written before RecalcBillTax, which takes its starting
    // amounts from them and not from t.
    ZeroTaxAmount = t.zeroRated;
    setNumber(IDC_SUMITEM, t.itemTotal);
    setNumber(IDC_EXEMPT, t.exempt);
    RecalcBillTax();
}

void CPOFrmPurchaseOrder::RecalcBillTax()
{
    const int digits = ZQApp().AmountPoint;
    // The amounts are read back from the form, so the same steps serve new line totals, a changed
    // subtotal and a new discount word without going through the lines again.
    ZQPurchaseTotals t;
    t.itemTotal = fieldNumber(IDC_SUMITEM);
    t.exempt = fieldNumber(IDC_EXEMPT);
    t.zeroRated = ZeroTaxAmount;
    ZQPurchaseLines::BillTax(t, taxType(), MoneyValue(GetDlgItemText(IDC_TAXRATE), ZQApp().QtyPoint), DiscountWord, digits);
    AfterDiscount = t.afterDiscount;
    BeforeTax = t.beforeTax;
    // With no item total the discount, tax and taxed total are shown blank instead of as zeros.
    // The net is written in both cases, since it also takes in exempt and zero-rated amounts.
    if (t.itemTotal > 0) {
        setNumber(IDC_DISCOUNT, t.discount);
        setNumber(IDC_TAXAMOUNT, t.tax);
        setNumber(IDC_TOTALTAX, t.total);
    } else {
        for (int id : {IDC_DISCOUNT, IDC_TAXAMOUNT, IDC_TOTALTAX})
            SetDlgItemText(id, QString());
    }
    setNumber(IDC_NET, t.net);
}
