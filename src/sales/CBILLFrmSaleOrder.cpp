/*
 * Drives the entry form for sales orders and for goods reservations, which share the same tables
 * and differ by the Kind given to the constructor. The constructor declares the document and
 * builds the controls; the initial update then sets up fields and grid from the tables at the top,
 * clears the form and starts a new record. Field notices arrive in onFieldNotify, which passes
 * them to a handler per field, and a change that touches the lines recomputes each filled line
 * before the totals. Menu commands and buttons meet in OnCommand. The Loaded members and words
 * such as DiscountWord hold order state that has no field of its own, and OnClearData resets them
 * together with the fields.
 */
#include "CBILLFrmSaleOrder.h"

#include "CBILLDlgCancelHoldBill.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyDlgDocMovement.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDialogOptions.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocQueues.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CBILLFrmSaleOrder);

namespace {

using SaleOrderForm = CBILLFrmSaleOrder;

// The header fields as data: id, kind, label key, row, column (of the label).
using K = ZQFormFields::FieldKind;
// Row 7 is left out because buildControls puts the line grid there. The status label goes to row
// 9, column 1, next to the print count, and the buttons go to row 11, so a new field must keep
// clear of those places.
const std::vector<ZQFormFields::FieldPlace> kSaleOrderFields = {
    {SaleOrderForm::IDC_DOCNO, K::Number, "SALE_DOCNO", 0, 0},            {SaleOrderForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {SaleOrderForm::IDC_DOCTYPE, K::Edit, "BILLDOCTYPE", 0, 4},           {SaleOrderForm::IDC_ARCODE, K::Edit, "ARCODE", 1, 0},
    {SaleOrderForm::IDC_ARNAME, K::Edit, nullptr, 1, 2},                  {SaleOrderForm::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 1, 4},
    {SaleOrderForm::IDC_ORDERKIND, K::Edit, "SALEORDER_TYPE", 2, 0},      {SaleOrderForm::IDC_SENDCOND, K::Edit, "CONDIT_SEND_ITEM", 2, 2},
    {SaleOrderForm::IDC_TAXRATE, K::Edit, "TAXRATE", 2, 4},               {SaleOrderForm::IDC_SALECODE, K::Edit, "Sale_Code", 3, 0},
    {SaleOrderForm::IDC_DEPART, K::Edit, "DEPART", 3, 2},                 {SaleOrderForm::IDC_CONTACT, K::Edit, "CODE_CONTACT", 3, 4},
    {SaleOrderForm::IDC_CREDITDAY, K::Edit, "CREDITDAY", 4, 0},           {SaleOrderForm::IDC_DUEDATE, K::Edit, "SETTLE_DATE", 4, 2},
    {SaleOrderForm::IDC_REFPONO, K::Edit, "REF_PONO", 4, 4},              {SaleOrderForm::IDC_DELIVERYDAY, K::Edit, "SEND_DATE", 5, 0},
    {SaleOrderForm::IDC_DELIVERYDATE, K::Edit, "DATE_INVOICE", 5, 2},     {SaleOrderForm::IDC_TRANSPORT, K::Edit, "DELLI_CHARGE", 5, 4},
    {SaleOrderForm::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 6, 0},        {SaleOrderForm::IDC_EXCHANGE, K::Edit, "EXCHANGE_RATE", 6, 2},
    {SaleOrderForm::IDC_ROBOT, K::Display, nullptr, 6, 4},                {SaleOrderForm::IDC_INFO, K::Display, nullptr, 8, 0},
    {SaleOrderForm::IDC_SUMITEM, K::Edit, "SUMITEMAMOUNT", 8, 2},         {SaleOrderForm::IDC_DISCOUNT, K::Edit, "DISCOUNT", 8, 4},
    {SaleOrderForm::IDC_PRINTCOUNT, K::Display, nullptr, 9, 0},           {SaleOrderForm::IDC_EXEMPT, K::Edit, "TOTAL_NOTTAX", 9, 2},
    {SaleOrderForm::IDC_TAXAMOUNT, K::Edit, "TAXAMOUNT", 9, 4},           {SaleOrderForm::IDC_TOTALTAX, K::Edit, "SUMTAXAMOUNT", 10, 2},
    {SaleOrderForm::IDC_NET, K::Edit, "TOTAL_NET", 10, 4},
};

// How each field is set up.
enum Setup { SDocDate, SDate, SCustomer, SName, SDocType, STaxType, SOrderKind, SSend, SAmount, SRate, SWhole, SList };
// Ties a control id to one case of the switch in OnInitialUpdate. The statement is read for SList
// rows only and is null for the rest.
struct FieldSetup {
    int id;
    Setup setup;
    const char* statement; // table lists: the rows offered
};
// The document number is absent because SetUpNumber prepares it separately. The customer's order
// reference and the three display fields are absent too and get no setup beyond their layout.
const FieldSetup kSetups[] = {
    {SaleOrderForm::IDC_DOCDATE, SDocDate, nullptr},    {SaleOrderForm::IDC_DUEDATE, SDate, nullptr},        {SaleOrderForm::IDC_DELIVERYDATE, SDate, nullptr},
    {SaleOrderForm::IDC_ARCODE, SCustomer, nullptr},    {SaleOrderForm::IDC_ARNAME, SName, nullptr},         {SaleOrderForm::IDC_DOCTYPE, SDocType, nullptr},
    {SaleOrderForm::IDC_TAXTYPE, STaxType, nullptr},    {SaleOrderForm::IDC_ORDERKIND, SOrderKind, nullptr}, {SaleOrderForm::IDC_SENDCOND, SSend, nullptr},
    {SaleOrderForm::IDC_TAXRATE, SAmount, nullptr},     {SaleOrderForm::IDC_TRANSPORT, SAmount, nullptr},    {SaleOrderForm::IDC_SUMITEM, SAmount, nullptr},
    {SaleOrderForm::IDC_DISCOUNT, SAmount, nullptr},    {SaleOrderForm::IDC_TAXAMOUNT, SAmount, nullptr},    {SaleOrderForm::IDC_TOTALTAX, SAmount, nullptr},
    {SaleOrderForm::IDC_EXEMPT, SAmount, nullptr},      {SaleOrderForm::IDC_NET, SAmount, nullptr},          {SaleOrderForm::IDC_EXCHANGE, SRate, nullptr},
    {SaleOrderForm::IDC_CREDITDAY, SWhole, nullptr},    {SaleOrderForm::IDC_DELIVERYDAY, SWhole, nullptr},
    {SaleOrderForm::IDC_DEPART, SList, "SELECT Code, Name FROM ZQDepartment"},
    {SaleOrderForm::IDC_CURRENCY, SList, "SELECT Code, Name FROM ZQCurrency"},
    {SaleOrderForm::IDC_CONTACT, SList, "SELECT Code, Name FROM ZQContactList WHERE MyType = 0"},
    {SaleOrderForm::IDC_SALECODE, SList, "SELECT Code, Name FROM ZQSale"},
};

// The grid's visible columns: caption key, width, kind.
const ZQSaleColumn kSaleOrderColumns[] = {
    {"ITEMCODE", 90, GRID_PICK},     {"ITEMNAME", 180, GRID_TEXT_LOCKED}, {"WAREHOUSE_ITEM", 70, GRID_LIST},
    {"SHELF", 70, GRID_LIST},        {"UINTCODE", 70, GRID_LIST},         {"ITEMQTY", 70, GRID_NUMBER},
    {"PERPRICE", 80, GRID_NUMBER},   {"DISCOUNT", 70, GRID_TEXT},         {"AMOUNT", 90, GRID_NUMBER},
    {"CONDIT_TRANS", 60, GRID_TEXT_LOCKED}, {nullptr, 20, GRID_TEXT_LOCKED},
};
// The names are matched to the Sh constants by position, so a new hidden column needs its name
// here at the same place as its constant in the enum.
const char* const kSaleOrderShadows[] = {
    "RowOrder",     "ItemType",       "MyDescription", "Project",       "Allocate",     "OppositeQty",   "OppositeUnit",
    "ExceptTax",    "BarCode",        "CategoryCode",  "GroupCode",     "BrandCode",    "TypeCode",      "FormatCode",
    "NetAmount",    "HomeAmount",     "OldUnitCode",   "RefDocNo",      "OldQty",       "SetCode",       "DepartCode",
    "CurrencyCode", "ExchangeRate",   "SaleCode",      "DiscountAmount", "OppositePrice2", "StockProcess", "QtyBalance",
    "TransportAmount", "ColorCode",   "SizeCode",      "StyleCode",     "ItemSetCode",  "OldItemCode",   "PORefDocNo",
    "BehindIndex",  "promotioncode",  "MasterItemline", "OldQtyPrice",  "UnitType",     "PackingRate1",  "PackingRate2", "RefLineNumber",
    "RefType"};
// Stops the build when a constant is added at the end without a name or the other way round. It
// compares the count alone, so the order of the names still has to be kept by hand.
static_assert(std::size(kSaleOrderShadows) == SaleOrderForm::ShRefType + 1, "one name for every hidden column");

} // namespace

// Describes the plain sales order. The 0 is the SOStatus that the base filter selects by, where 1
// stands for a reservation. The part of the title before the dollar sign also serves StockSession
// as a key.
const CBILLFrmSaleOrder::Kind& CBILLFrmSaleOrder::OrderKind()
{
    static const Kind kind = {IDD, 0, kQueueSaleOrder, "30005$ใบสั่งขาย", "SaleOrderConfig"};
    return kind;
}

// The default form is the sales order; a form for the other kind passes its own Kind to the
// constructor below and shares all the rest.
CBILLFrmSaleOrder::CBILLFrmSaleOrder() : CBILLFrmSaleOrder(OrderKind()) {}

CBILLFrmSaleOrder::CBILLFrmSaleOrder(const Kind& kind) : CMyEspeciallyFormView(kind.templateId), m_kind(kind)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QString::fromUtf8(kind.title));
    SetConfigKey(QString::fromLatin1(kind.configKey));
    SetHelpKey(QStringLiteral("SALEORDER_HELP"));
    // Reservations are made under the sales order's rights.
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQSaleOrder"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQSaleOrderSub"));
    // Orders and reservations share the tables; each form keeps its own.
    SetBaseFilter(QStringLiteral("ZQSaleOrder.SOStatus = %1").arg(kind.status));
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQSaleOrder"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQSaleOrderSub")})
                    .Stock(kind.queueKind, QStringLiteral("ZQSaleOrderSub"))
                    // The log book knows orders and reservations by the order's form (208).
                    .Log(IDD, QStringLiteral("SAVE_SALES_ORDER"), QStringLiteral("SUBTRACT_SALES_ORDER"),
                         QStringLiteral("CANCEL_SALES_ORDER")));
    buildControls();
}

CBILLFrmSaleOrder::~CBILLFrmSaleOrder() = default;

void CBILLFrmSaleOrder::buildControls()
{
    // LayOut creates the fields from the table, sets m_number and returns the layout, to which the
    // grid, the status label and the buttons are then added. The lambda makes onFieldNotify the
    // one entry for notices of these fields.
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kSaleOrderFields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 7, 0, 1, 6);
    lay->addWidget(DocStatusLabel(), 9, 1, 1, 1);
    // The buttons of the quotations, the stock at the order's date and the bill discount word.
    const struct {
        int id;
        const char* key;
        int column;
    } buttons[] = {{IDC_QUOTATIONS, "CTRL_F3_QUOTATION", 0}, {IDC_CHECKSTOCK, "CHECK_STOCKREWOAD", 1}, {IDC_DISCOUNT_BUTTON, nullptr, 5}};
    // A button without a text key shows a percent sign. The click lambda copies the id because b
    // exists only during its turn of the loop, and it calls OnCommand, so a button and a menu
    // command with the same id do the same thing.
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.key ? ZQRes(b.key) : QStringLiteral("%"), this);
        RegisterControl(b.id, button);
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { OnCommand(id); });
        lay->addWidget(button, 11, b.column, 1, 1);
    }
    // Row 7, the grid, takes the spare height. The odd columns below take the spare width, since
    // the labels stand in the even ones and the fields beside them.
    lay->setRowStretch(7, 1);
    ZQFormFields::FocusLinesInTurn(lay, m_grid);
    for (int c : {1, 3, 5})
        lay->setColumnStretch(c, 1);
}

void CBILLFrmSaleOrder::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQSaleOrder"), 1013);
    EnableControl(IDC_DOCNO, ZQMayTypeNumber(*this));
    // A number longer than the 20 characters an order keeps is told and cut
    // when the clerk leaves the field, not cut silently as it is typed.
    m_number->Edit()->setMaxLength(255);
    // editingFinished comes on Enter as well as on leaving the field, and onFieldNotify also calls
    // OnDocNoChange when a changed number loses the focus. The handler can therefore run more than
    // once for one edit.
    connect(m_number->Edit(), &QLineEdit::editingFinished, this, [this] { OnDocNoChange(); });
    // An id without a control is passed over, so a form that lacks one of these fields still sets
    // up the others.
    for (const FieldSetup& f : kSetups) {
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        switch (f.setup) {
        case SDocDate: e->InitialDate(1017, 8); break;
        case SDate: e->InitialDate(0, 2); break;
        case SCustomer:
            e->InitialLink(1012, ds, QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("Name1"));
            e->SetNameBeside(false); // the name field beside shows it
            break;
        case SName: e->SetReadOnly(true); break;
        case SDocType: e->InitialCombo(1015, {ZQRes("PO_SALE"), ZQRes("PO_ORDER")}); break;
        case STaxType: e->InitialCombo(1018, {ZQRes("CB_TAXTYPE_1"), ZQRes("CB_TAXTYPE_2"), ZQRes("TAX_ZERO")}); break;
        case SOrderKind:
            e->InitialCombo(1025, {ZQRes("CB_DOCTYPE_1"), ZQRes("CB_DOCTYPE_2"), ZQRes("CB_DOCTYPE_3"), ZQRes("CB_DOCTYPE_4")});
            break;
        case SSend: e->InitialCombo(1139, {ZQRes("OWN_RECEIVE"), ZQRes("SEND_TO")}); break;
        case SAmount: e->InitialNumber(0, app.AmountPoint); break;
        case SRate: e->InitialNumber(1058, 9); break;
        case SWhole: e->InitialNumber(0, 0); break;
        case SList: e->InitialComboTable(0, ds, QString::fromLatin1(f.statement)); break;
        }
    }
    // Day counts are whole days: a fraction typed is dropped.
    for (int id : {IDC_CREDITDAY, IDC_DELIVERYDAY})
        ZQFormFields::WholeDays(*this, id);
    // The kind of document is fixed: a sale or a reservation.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_DOCTYPE))
        e->SetComboData(m_kind.status);
    EnableControl(IDC_DOCTYPE, false);
    // Currency and exchange rate can be entered only when the company works with several
    // currencies.
    const bool multi = app.IsMultiCurrency != 0;
    EnableControl(IDC_CURRENCY, multi);
    EnableControl(IDC_EXCHANGE, multi);
    // The bill discount: the company's switch and the clerk's right; the VAT
    // rate and amount only for a clerk who may edit tax.
    ZQApplyHeaderRights(*this, {IDC_DISCOUNT, IDC_DISCOUNT_BUTTON, IDC_TAXRATE, IDC_TAXAMOUNT}, companyOption("BillDiscount"));
    // The totals and the transport charge follow the lines: no company keeps a
    // setting that lets a clerk type them, as on the invoice.
    for (int id : {IDC_SUMITEM, IDC_EXEMPT, IDC_TOTALTAX, IDC_NET, IDC_TRANSPORT})
        if (auto* e = GetDlgItemT<CBMergeEdit>(id))
            e->SetReadOnly(true);

    m_grid->SetDataSource(ds);
    // One entry per visible column, in the order of kSaleOrderColumns. For the number columns the
    // entry is a count of decimals: the sixth is the quantity with QtyPoint, the seventh the price
    // with PricePoint and the ninth the amount with AmountPoint. A column inserted in one array
    // must be inserted in the other at the same place.
    const int limits[] = {25, 255, 999, 999, 999, app.QtyPoint, app.PricePoint, 999, app.AmountPoint, 15, 999};
    ZQInsertSaleColumns(*m_grid, kSaleOrderColumns, limits, kSaleOrderShadows, ColName, companyOption("IsEditItemName") == 1, QStringLiteral("P"));
    // The warehouse and shelf lists are each described by three strings in a fixed order: the
    // headings, the statement and the column that identifies the row. The order of the three calls
    // has to stay.
    m_grid->AddComboData(ColWH, QStringLiteral("WH Code,WHCode,70^WH Name,Name,150"));
    m_grid->AddComboData(ColWH, QStringLiteral("SELECT DISTINCT ZQItemWarehouse.WHCode, ZQWarehouse.Name FROM ZQItemWarehouse"
                                               " JOIN ZQWarehouse ON ZQWarehouse.Code = ZQItemWarehouse.WHCode LIMIT 50"));
    m_grid->AddComboData(ColWH, QStringLiteral("ZQItemWarehouse.WHCode"));
    m_grid->AddComboData(ColShelf, QStringLiteral("Shelf Code,ShelfCode,70^Shelf Name,Name,150"));
    m_grid->AddComboData(ColShelf, QStringLiteral("SELECT DISTINCT ZQItemWarehouse.ShelfCode, ZQShelf.Name FROM ZQItemWarehouse"
                                                  " JOIN ZQShelf ON ZQShelf.Code = ZQItemWarehouse.ShelfCode LIMIT 50"));
    m_grid->AddComboData(ColShelf, QStringLiteral("ZQItemWarehouse.ShelfCode"));
    ZQSaleUnitList(*m_grid, ColUnit);
    m_grid->SetLineColor(0xE6FFFF);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });

    // The last number tells the type of the column: 0 goes with the date, 2 with the day count and
    // 1 with the text columns.
    const struct {
        const char* column;
        const char* caption;
        int kind;
    } editable[] = {{"DepartCode", "DEPARTCODE", 1},   {"AllocateCode", "ALLOCATE_CODE", 1}, {"ProjectCode", "PROJECT_CODE", 1},
                    {"CreditDay", "CREDITDAY", 2},     {"DueDate", "ASSIGN_DATE", 0},        {"MyDescription", "REMARK", 1},
                    {"BillGroup", "DOCGROUP", 1},      {"ContactCode", "CODE_CONTACT", 1},   {"DeliveryAddr", "DeliveryAddr", 1},
                    {"SaleCode", "SALE_CODE", 1}};
    for (const auto& e : editable)
        AddCanEditField(QString::fromLatin1(e.column), ZQRes(e.caption), e.kind);
    // Clearing must come before the new record, because OnClearData empties the number field and
    // OnBeginNewRecord may then put the next running number into it. The other way round the
    // number would be lost.
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ------------------------------------------------------------------------------------

void CBILLFrmSaleOrder::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A sales order with document groups waits for the clerk's group; a
    // reservation takes the next number at once whatever groups it has.
    const bool reservation = m_kind.status == 1;
    // Without a number format no number is drawn. With a format, a reservation gets one at once,
    // while an order gets one here only if no document groups are defined.
    if (m_number && !TransConfig().docFormat.isEmpty() && (reservation || TransConfig().docGroups.isEmpty()))
        m_number->RunningAgain(QString());
    // A clerk who may not type the number starts at the customer, since the disabled number field
    // cannot take the focus.
    GotoDlgCtrl(m_number && m_number->Edit()->isEnabled() ? int(IDC_DOCNO) : int(IDC_ARCODE));
    CrAuthorizeMan.clear();
    LoadedItems.clear();
}

// Returns fields, members and grid to the state of an empty order with the company's and the
// user's defaults. A new member that describes the current order needs a reset here, or its value
// passes on to the next one.
void CBILLFrmSaleOrder::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    // The stock-balance answers of this order's session are not wanted any more.
    ZQForgetStockRequests(ds, StockSession());
    setNumber(IDC_TAXRATE, app.TaxRate);
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, companyOption("DefaultTaxType"), 2));
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)) {
        // The work date, kept as text in year/month/day form, comes before the calendar date,
        // which is used only when no work date is set.
        const QString work = ZQItemDocWorkDate();
        d->SetDate(work.isEmpty() ? QDate::currentDate() : QDate::fromString(work, QStringLiteral("yyyy/MM/dd")));
    }
    // The stock check button needs two things: the company has not switched the check off with the
    // value 1, and a warehouse restriction is in force.
    EnableControl(IDC_CHECKSTOCK, companyOption("IsNoStockReword") != 1 && app.ItemWarehouseRestriction != 0);
    RobotSale = 0;
    SetDlgItemText(IDC_ROBOT, QString());
    SetDlgItemText(IDC_PRINTCOUNT, QString());
    ZeroTaxAmount = DebtLimitBal = BillBeforeTax = AfterDiscount = LoadedTaxRate = LoadedNetAmount = 0;
    HoldingStatus = 0;
    CreditWarning = 1;
    TemplateFlag = 0;
    LoadedItems.clear();
    // A user allowed one kind of order only keeps to it.
    const ZQDialogOptions& user = ZQDlgOptions();
    // True when exactly one of the two rights is given. With cash 1 and credit 0 the order kind
    // becomes 1 and is locked; with both at 1 the company's default is taken, held within 0 to 3,
    // and the field stays open.
    const bool fixedKind = user.IsBillCash != user.IsBillCredit;
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_ORDERKIND))
        e->SetComboData(fixedKind ? (user.IsBillCash == 1 ? 1 : 0) : qBound(0, companyOption("DefItemBillType"), 3));
    EnableControl(IDC_ORDERKIND, !fixedKind);
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_SENDCOND))
        e->SetComboData(0);
    for (int id : {IDC_ARNAME, IDC_ARCODE, IDC_CREDITDAY, IDC_DELIVERYDAY, IDC_DELIVERYDATE, IDC_DEPART, IDC_REFPONO,
                   IDC_CONTACT, IDC_DUEDATE, IDC_SUMITEM, IDC_DISCOUNT, IDC_TAXAMOUNT, IDC_TOTALTAX, IDC_CURRENCY,
                   IDC_EXCHANGE, IDC_EXEMPT, IDC_NET, IDC_TRANSPORT, IDC_INFO})
        SetDlgItemText(id, QString());
    EnableControl(IDC_ARCODE, true);
    // The user's own code is the default salesperson. When it fills the field, a typed customer
    // code leaves it alone, while a customer picked from the list replaces it with the one on the
    // card.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_SALECODE))
        e->SetComboData(app.UserCode);
    for (QString* s : {&LoadedArCode, &DiscountWord, &CrAuthorizeMan, &RecurNameKept, &DeliveryAddr, &TimeTransport, &PORefNo,
                       &OwnReceive, &CarLicense, &MyDescription, &BillGroup, &ProjectCode, &AllocateCode, &PromotionCode})
        s->clear();
    SourceDiscounts.Stop();
    LoadedConfirm = LoadedCancel = LoadedBillStatus = LoadedBillType = 0;
    RecalledHold = 0;
    RecalledDocNo.clear();
    RecalledHoldNo.clear();
    m_storedQuotations.clear();
    m_storedReservations.clear();
    DefaultWH.clear();
    DefaultShelf.clear();
    // Follows ZQForgetStockRequests above, whose key is built from this number. Clearing it
    // earlier would make that call look for the wrong session.
    if (m_number)
        m_number->ClearData();
    if (m_grid) {
        // Lines are typed freely again until quotations are taken.
        m_grid->ModifyStyle(GRID_NO_APPEND, 0);
        m_grid->SetColStyle(ColItem, GRID_PICK);
        // Prices, amounts and discounts as the clerk's rights allow.
        m_grid->SetGivenWhile([this] { return m_entering; });
        // The lambda set just above reports m_entering, which marks a value as entered by the form
        // and not by the clerk. customerLineDiscounts raises it to write discounts into a column
        // whose editing depends on these rights.
        ZQApplySaleLineRights(*m_grid, ColPrice, ColDiscount, ColAmount, companyOption("DetailDiscount"));
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_DOCNO);
}

// --- small helpers ---------------------------------------------------------------------------------------

QString CBILLFrmSaleOrder::StockSession() const
{
    // Joins the part of the title before the dollar sign with the document number, so an order
    // uses 30005 and its own number. The key changes when the number changes.
    return ZQStockRequestKey(QString::fromUtf8(m_kind.title).section(QLatin1Char('$'), 0, 0), m_number ? m_number->GetData().trimmed() : QString());
}

int CBILLFrmSaleOrder::comboIndex(int id) const
{
    // A combo without a selection answers -1, which becomes 0 here, as does a missing control.
    // Callers therefore cannot tell an empty combo from its first entry.
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

double CBILLFrmSaleOrder::exchangeRate() const
{
    // An empty, zero or negative rate counts as 1, so home amounts equal the document amounts and
    // do not drop to zero.
    const double rate = MoneyValue(GetDlgItemText(IDC_EXCHANGE), 9);
    return rate > 0 ? rate : 1.0;
}

int CBILLFrmSaleOrder::companyOption(const char* column) const { return ZQItemDocCompanyInt(DataSource(), column); }

QString CBILLFrmSaleOrder::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

QString CBILLFrmSaleOrder::lineCode(int col, int row) const { return ZQFormFields::LineCode(*m_grid, col, row); }

QString CBILLFrmSaleOrder::listCode(int id) const
{
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    return e ? e->GetComboData().trimmed() : QString();
}

// Reads a cell at the decimals of its kind: quantity and price have their own, and any other
// column is read as an amount.
double CBILLFrmSaleOrder::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int decimals = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

double CBILLFrmSaleOrder::fieldNumber(int id) const { return ZQFormFields::Number(*this, id); }

void CBILLFrmSaleOrder::setNumber(int id, double value, int decimals) { ZQFormFields::SetNumber(*this, id, value, decimals); }

bool CBILLFrmSaleOrder::refuse(const QString& text, int focusId) { return ZQFormFields::Refuse(this, *this, text, focusId); }

bool CBILLFrmSaleOrder::refuseKey(const char* key, int focusId) { return refuse(ZQRes(key), focusId); }

bool CBILLFrmSaleOrder::lineRefusal(int row, int col, const QString& text) { return RefuseAtCell(*m_grid, col, row, text); }

// Sorts a line into 0 for the ordinary amounts, 1 for exempt or 2 for zero-rated. The last two
// apply only if the company keeps that class apart: a line marked 2 with IsZeroTaxApart at 0 falls
// back to class 0.
int CBILLFrmSaleOrder::amountClass(int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int except = m_grid->GetShadowData(ShExceptTax, row).toInt();
    return except == 1 && app.IsExceptTaxApart == 1 ? 1 : except == 2 && app.IsZeroTaxApart == 1 ? 2 : 0;
}

// Collects the distinct source document numbers of one reference type, in the order of the lines.
// Lines without an item are ignored, and so are lines without a source number.
QStringList CBILLFrmSaleOrder::sourceNumbers(int refType) const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        const QString no = m_grid->GetShadowData(ShRefDocNo, row).trimmed();
        // A line with an empty reference type counts as taken from a quotation, so a line that
        // carries a number and no type is still found under kRefQuotation.
        const int type = m_grid->GetShadowData(ShRefType, row).trimmed().isEmpty() ? kRefQuotation
                                                                                    : m_grid->GetShadowData(ShRefType, row).toInt();
        if (!no.isEmpty() && type == refType && !out.contains(no))
            out << no;
    }
    return out;
}

// --- header handlers -----------------------------------------------------------------------------------

void CBILLFrmSaleOrder::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    // A changed selection is dealt with completely in this block. The return keeps combo fields
    // from falling through to the focus handling further down.
    if (code == FN_SELCHANGE) {
        if (id == IDC_CURRENCY)
            OnCurrencyChange();
        else if (id == IDC_TAXTYPE || id == IDC_ORDERKIND) {
            // Zero-rated has no VAT; switched back, an empty rate takes the customer's again
            // (the company's when the customer has none), a typed one stays.
            if (id == IDC_TAXTYPE && taxType() == 2)
                setNumber(IDC_TAXRATE, 0);
            else if (id == IDC_TAXTYPE && fieldNumber(IDC_TAXRATE) <= 0)
                setNumber(IDC_TAXRATE, LoadedTaxRate >= 0 ? LoadedTaxRate : ZQApp().TaxRate);
            for (int row = 0; row < m_grid->GetRecordCount(); ++row)
                if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
                    RecomputeLine(row, ColQty);
            // The totals wait until the loop has recomputed every filled line, because both the
            // tax type and the order kind can change what the lines contribute.
            RecomputeTotals();
        }
        return;
    }
    // The contact list is narrowed just as it opens, so it follows the customer code as it stands
    // at that moment.
    if (code == FN_DROPDOWN && id == IDC_CONTACT) {
        FilterContactsByCustomer();
        return;
    }
    // A customer picked from the list takes the browse path, which overwrites the defaults on the
    // form. A code typed by hand arrives through the focus case below and fills only what is
    // empty, apart from the tax data.
    if ((code == FN_LINK_PICKED || code == FN_LOOKUP) && id == IDC_ARCODE) {
        OnCustomerBrowse();
        return;
    }
    // From here on only a field that was really edited counts; merely passing through it with the
    // keyboard recomputes nothing.
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    switch (id) {
    case IDC_ARCODE: OnCustomerChange(); break;
    case IDC_DOCNO: OnDocNoChange(); break;
    case IDC_DOCDATE: OnDocDateChange(); break;
    case IDC_CREDITDAY: OnCreditDaysChange(); break;
    case IDC_DUEDATE: OnDueDateChange(); break;
    case IDC_DELIVERYDAY: OnDeliveryDaysChange(); break;
    case IDC_DELIVERYDATE: OnDeliveryDateChange(); break;
    case IDC_CURRENCY: OnCurrencyChange(); break;
    case IDC_EXCHANGE: OnExchangeRateChange(); break;
    case IDC_EXEMPT: OnExemptAmountChange(); break;
    case IDC_TAXRATE:
        // A new rate is worked into the lines first and into the totals afterwards, just as for a
        // changed tax type.
        for (int row = 0; row < m_grid->GetRecordCount(); ++row)
            if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
                RecomputeLine(row, ColQty);
        RecomputeTotals();
        break;
    case IDC_DISCOUNT: OnBillDiscountChange(); break;
    case IDC_TAXAMOUNT: OnTaxAmountChange(); break;
    case IDC_TRANSPORT: OnTransportChange(); break;
    case IDC_SUMITEM: ComputeBillTax(); break;
    default: break;
    }
}

// Both day and date pairs, credit and delivery, are counted from the document date. The four
// handlers below name the pair and the direction, so editing either side rewrites its partner.
void CBILLFrmSaleOrder::daysToDate(int daysId, int dateId) { ZQSaleDaysToDate(*this, IDC_DOCDATE, daysId, dateId); }

void CBILLFrmSaleOrder::dateToDays(int dateId, int daysId) { ZQSaleDateToDays(*this, IDC_DOCDATE, dateId, daysId); }

void CBILLFrmSaleOrder::OnCreditDaysChange() { daysToDate(IDC_CREDITDAY, IDC_DUEDATE); }
void CBILLFrmSaleOrder::OnDueDateChange() { dateToDays(IDC_DUEDATE, IDC_CREDITDAY); }
void CBILLFrmSaleOrder::OnDeliveryDaysChange() { daysToDate(IDC_DELIVERYDAY, IDC_DELIVERYDATE); }
void CBILLFrmSaleOrder::OnDeliveryDateChange() { dateToDays(IDC_DELIVERYDATE, IDC_DELIVERYDAY); }

// Refreshes the hidden home amount of each line from its net amount, rounding line by line. At two
// decimals a net of 10.55 and a rate of 35.1234 give 370.55187, which is stored as 370.55.
void CBILLFrmSaleOrder::setHomeAmounts(double rate)
{
    const int digits = ZQApp().AmountPoint;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        m_grid->SetShadowData(MoneyType(ZQRound(MoneyValue(m_grid->GetShadowData(ShNetAmount, row), digits) * rate, digits), digits),
                              ShHomeAmount, row);
}

void CBILLFrmSaleOrder::OnCurrencyChange()
{
    const QString currency = listCode(IDC_CURRENCY);
    // An emptied currency leaves the rate and the home amounts as they were.
    if (currency.isEmpty())
        return;
    const QString text = OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"), QStringLiteral("ExchangeRate"), currency);
    setNumber(IDC_EXCHANGE, MoneyValue(text, 9), 9);
    const double rate = MoneyValue(text, 9);
    // A rate that is missing or not above zero counts as 1 for the lines, by the same rule as
    // exchangeRate().
    setHomeAmounts(rate > 0 ? rate : 1.0);
}

void CBILLFrmSaleOrder::OnExchangeRateChange() { setHomeAmounts(exchangeRate()); }

void CBILLFrmSaleOrder::OnExemptAmountChange()
{
    // The zero-rated part has no field on this form, so it is added from the member. With 200
    // exempt, 50 zero-rated and 1070 including tax the net becomes 1320.
    setNumber(IDC_NET, fieldNumber(IDC_EXEMPT) + ZeroTaxAmount + fieldNumber(IDC_TOTALTAX));
}

void CBILLFrmSaleOrder::FilterContactsByCustomer()
{
    // The text starts with AND because it continues the contact statement in kSetups, which
    // already ends in a WHERE condition; that condition has to stay there. COALESCE makes a null
    // parent equal to an empty one, so without a customer the list offers the contacts that belong
    // to nobody.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_CONTACT))
        e->SetComboFilter(QStringLiteral(" AND COALESCE(ParentCode, '') = %1").arg(ZQQuote(GetDlgItemText(IDC_ARCODE).trimmed())));
}

// --- customer entry ------------------------------------------------------------------------------------

namespace {
// applyCustomer reads these columns by position, counting from 1: TaxType is 4, DefaultTaxRate 6,
// BillCredit 12 and HomeCurCode 13. A new column belongs at the end, since one put in the middle
// would shift all numbers after it.
const char* const kCustomerColumns =
    "SELECT Code, Name1, Name2, TaxType, DebtLimitBal, DefaultTaxRate, SaleCode, DefContactCode, DefDeliveryAddr,"
    " Discount, DetailDiscount, BillCredit, HomeCurCode FROM ZQAR WHERE Code = ?";
}

// Applies the card of a customer chosen from the list. An empty code, or one that is not found,
// changes nothing and shows no message, unlike the typed path in OnCustomerChange.
void CBILLFrmSaleOrder::OnCustomerBrowse()
{
    CQRowset rs(DataSource());
    const QString code = GetDlgItemText(IDC_ARCODE).trimmed();
    if (!code.isEmpty() && rs.Open(QString::fromLatin1(kCustomerColumns), {code}) && !rs.IsEOF())
        applyCustomer(rs, true);
}

void CBILLFrmSaleOrder::OnCustomerChange()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    QString code = GetDlgItemText(IDC_ARCODE).trimmed();
    // A star marks a customer barcode: of the input up to and after it, only the part behind the
    // first star is looked up, so *123 searches for 123. A barcode that finds nobody leaves the
    // code empty and ends in the refusal below.
    const int star = code.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        QString found;
        code = FindBarcodeCustomer(ds, code.mid(star + 1).trimmed(), found) ? found : QString();
        SetDlgItemText(IDC_ARCODE, code);
    }
    CQRowset rs(ds);
    if (!code.isEmpty() && rs.Open(QString::fromLatin1(kCustomerColumns), {code}) && !rs.IsEOF()) {
        applyCustomer(rs, false);
    } else {
        // An unknown code takes the values that came with a customer off the form and puts the
        // company's tax rate back. The code itself is emptied before the message, and the focus
        // then returns to it.
        for (int id : {IDC_ARNAME, IDC_SALECODE, IDC_CONTACT, IDC_CREDITDAY})
            SetDlgItemText(id, QString());
        DiscountWord.clear();
        setNumber(IDC_TAXRATE, app.TaxRate);
        SetDlgItemText(IDC_ARCODE, QString());
        ZQUi().MessageBox(this, ZQRes("SET_ARCODE_WRONG"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_ARCODE);
        // With LoadedArCode set, the empty word removes the discounts from lines without a source
        // document, as they belonged to a customer who is no longer on the order.
        if (companyOption("DetailDiscount") == 1 && !LoadedArCode.isEmpty())
            customerLineDiscounts(QString());
    }
    if (!GetDlgItemText(IDC_ARCODE).trimmed().isEmpty())
        EnableControl(IDC_DOCTYPE, false);
}

// Copies the customer card to the header. A picked customer replaces salesperson, contact,
// address, discount word and credit days, while a typed code fills only those still empty. Name,
// tax type, tax rate and debt limit are taken from the card in both cases.
void CBILLFrmSaleOrder::applyCustomer(CQRowset& rs, bool picked)
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString code = rs.GetFieldValue(1).trimmed();
    SetDlgItemText(IDC_ARCODE, code);
    SetDlgItemText(IDC_ARNAME, ZQMasterName(ZQNameKind::Customer, rs, 2, 3));
    const int tax = qBound(0, rs.GetFieldValueInt(4), 2);
    TakeCardTaxType(IDC_TAXTYPE, tax, code);
    DebtLimitBal = rs.GetFieldValueDouble(5, digits);
    // Tax type 2 has no VAT; a negative or missing rate is the company's.
    double rate = tax == 2 ? 0 : rs.GetFieldValueEx(6).isNull() ? app.TaxRate : rs.GetFieldValueDouble(6, digits);
    // Only a negative rate falls back to the company's. A card rate of 0 is a valid rate and stays
    // 0.
    if (rate < 0)
        rate = app.TaxRate;
    setNumber(IDC_TAXRATE, rate);
    // Remembered so that onFieldNotify can bring the rate back: with 7 on the card, choosing the
    // zero-rated type sets 0, and switching away from it puts 7 in the field again.
    LoadedTaxRate = rate;
    auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE);
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    const int creditDays = int(MoneyValue(rs.GetFieldValue(12), 0));
    if (picked || listCode(IDC_SALECODE).isEmpty())
        GetDlgItemT<CBMergeEdit>(IDC_SALECODE)->SetComboData(rs.GetFieldValue(7).trimmed());
    // The filter is set before the contact, so the card's contact is selected under the list of
    // the new customer and not under that of the previous one.
    FilterContactsByCustomer();
    if (picked || listCode(IDC_CONTACT).isEmpty())
        GetDlgItemT<CBMergeEdit>(IDC_CONTACT)->SetComboData(rs.GetFieldValue(8).trimmed());
    if (picked || DeliveryAddr.isEmpty())
        DeliveryAddr = rs.GetFieldValue(9).trimmed();
    // When the company gives no bill discount the word is dropped even if one was kept, so the
    // card's discount does not get into the order.
    if (companyOption("BillDiscount") == 0)
        DiscountWord.clear();
    else if (picked || DiscountWord.isEmpty())
        DiscountWord = rs.GetFieldValue(10).trimmed();
    if (picked || GetDlgItemText(IDC_CREDITDAY).trimmed().isEmpty()) {
        SetDlgItemText(IDC_CREDITDAY, QString::number(creditDays));
        if (due && doc && doc->GetDate().isValid())
            due->SetDate(doc->GetDate(), creditDays);
    }
    // The currency changes only for a picked customer. A typed code keeps the currency and rate on
    // the form, and with them the home amounts of the lines.
    if (picked && app.IsMultiCurrency == 1) {
        const QString currency = rs.GetFieldValue(13).trimmed();
        GetDlgItemT<CBMergeEdit>(IDC_CURRENCY)->SetComboData(currency);
        setNumber(IDC_EXCHANGE, MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"),
                                                              QStringLiteral("ExchangeRate"), currency),
                                           9),
                  9);
    }
    // Another customer's line discount on the lines not taken from a quotation.
    if (companyOption("DetailDiscount") == 1 && (picked || code != LoadedArCode))
        customerLineDiscounts(rs.GetFieldValue(11).trimmed());
    // Comes last, after the tax rate, the discount word and the line discounts have been set, so
    // that the totals are worked out from the new customer's terms.
    RecomputeTotals();
}

// Writes one discount word into each filled line that has no source document. Lines taken from
// another document keep the discount agreed there, and an empty word clears the discount.
void CBILLFrmSaleOrder::customerLineDiscounts(const QString& word)
{
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty() || !m_grid->GetShadowData(ShRefDocNo, row).trimmed().isEmpty())
            continue;
        // The flag is up only around SetData, so the grid takes the value as the form's own. It is
        // lowered before RecomputeLine, which is told that the discount column changed.
        m_entering = true;
        m_grid->SetData(word, ColDiscount, row);
        m_entering = false;
        RecomputeLine(row, ColDiscount);
    }
}

// --- commands and keys -----------------------------------------------------------------------------------

// The commands the main window hands to the form first.
bool CBILLFrmSaleOrder::HandlesViewCommand(quint32 id) const
{
    // The form claims these four commands before the base is asked. Each needs a case in
    // OnCommand, which RunViewCommand tries first.
    for (int own : {int(CMD_OTHER_MENU), int(CMD_FUNCTION_MENU), int(CMD_ROUTE), int(CMD_CANCEL)})
        if (id == quint32(own))
            return true;
    return CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CBILLFrmSaleOrder::RunViewCommand(quint32 id)
{
    // The base runs the command only when OnCommand returns false, so a case that returns true
    // there also keeps the command away from the base.
    return OnCommand(int(id)) || CMyEspeciallyFormView::RunViewCommand(id);
}

bool CBILLFrmSaleOrder::OnCommand(int id)
{
    switch (id) {
    case CMD_ROUTE: ShowDocMovement(); return true;
    case CMD_RESERVATIONS: ImportReservations(); return true;
    case CMD_OTHER_MENU: ShowOtherMenu(QCursor::pos()); return true;
    case CMD_FUNCTION_MENU: ShowFunctionKeyMenu(QCursor::pos()); return true;
    case IDC_CHECKSTOCK: OnCheckStockBack(); return true;
    case IDC_QUOTATIONS: ImportQuotations(); return true;
    case IDC_DISCOUNT_BUTTON: OnBillDiscountButton(); return true;
    case CMD_CANCEL:
        // A new record and a confirmed one are ruled out before CanCancelOrder is asked. The
        // command counts as handled even when nothing is cancelled, so the base does not try it
        // again.
        if (!IsNewRecord() && LoadedConfirm == 0 && CanCancelOrder())
            CancelDocument(QStringLiteral("ZQSaleOrder"), CurrentKey());
        return true;
    default: return false;
    }
}

// --- views ------------------------------------------------------------------------------------------------

void CBILLFrmSaleOrder::ShowDocMovement()
{
    const QString no = m_number->GetData().trimmed();
    // Lists the invoice lines that took this order together with its cancelled quantities. Both
    // SELECTs must deliver the same seven columns in the same order. The left join keeps a
    // cancelled line whose item is no longer in the item table. All four texts go into one arg
    // call, which fills the places in a single pass, so a percent sign inside a caption or number
    // is not taken for another place.
    ZQShowTakingLines(this, QStringLiteral("SELECT DocDate, DocNo, ItemCode, ItemName, %1 AS MyDesc, Qty, Amount FROM ZQARInvoiceSub"
                                " WHERE SORefNo = %3 AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"
                                " UNION ALL SELECT v.DocDate, v.DocNo, v.ItemCode, %4 AS ItemName, %2 AS MyDesc,"
                                " v.VoidQty AS Qty, v.voidamount AS Amount FROM zqsovoidsub v"
                                " LEFT JOIN ZQItem i ON i.Code = v.ItemCode WHERE v.SONo = %3")
                     .arg(ZQQuote(ZQRes("SAVE_ITEM")), ZQQuote(ZQRes("CANCEL_SALES_ORDER")), ZQQuote(no),
                          ZQMasterNameColumn(ZQNameKind::Item, QStringLiteral("i"))),
                      ZQRes("SALEORDER_ROUTE_CAPTION") + QLatin1Char(' ') + no, ZQRes("SALEORDER_ROUTE_HEADER") + QLatin1Char(' ') + no);
}

// Pairs text keys with the sums of the order. Amounts shown in the header are read from their
// fields and so include what was typed there; AfterDiscount, BillBeforeTax, ZeroTaxAmount and
// SumOfWTax have no field and come from variables, which must be up to date before this is called.
QList<QPair<QString, double>> CBILLFrmSaleOrder::OtherSums() const
{
    return {{QStringLiteral("SUMOF_ITMEAMOUNT"), fieldNumber(IDC_SUMITEM)},
            {QStringLiteral("DISCOUNTAMOUNT"), fieldNumber(IDC_DISCOUNT)},
            {QStringLiteral("SUM_COUNT_DOWN"), AfterDiscount},
            {QStringLiteral("SUM_MONEY_TAX"), BillBeforeTax},
            {QStringLiteral("SUM_TAX"), fieldNumber(IDC_TAXAMOUNT)},
            {QStringLiteral("TOTAL_SUMTAX"), fieldNumber(IDC_TOTALTAX)},
            {QStringLiteral("SUM_MONEY_EX_TAX"), fieldNumber(IDC_EXEMPT)},
            {QStringLiteral("AMOUNT_VATZERO"), ZeroTaxAmount},
            {QStringLiteral("TOTALS"), fieldNumber(IDC_EXEMPT) + fieldNumber(IDC_TOTALTAX)},
            {QStringLiteral("SUM_OF_WTAX"), SumOfWTax},
            {QStringLiteral("NET_AMOUNT"), fieldNumber(IDC_NET)}};
}
