/*
 * Runs the sales invoice form: its header fields, line grid, numbering and commands. The
 * constructor declares the document and its dependencies as data and builds the widgets from
 * tables; OnInitialUpdate then connects them to the database, the company's options and the user's
 * rights. After that a record starts in two steps, OnClearData to empty the form and
 * OnBeginNewRecord to draw its numbers. The sale type steers much of the rest: credit days, ledger
 * format and whether the invoice number also serves as tax number. Buttons and main window
 * commands meet in OnCommand.
 */
#include "CBILLFrmBilling.h"

#include "ZQGridFit.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDocQueues.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPriceLookup.h"
#include "ZQSaleLines.h"
#include "ZQSalesInvoicePosting.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>

ZQ_REGISTER_VIEW(CBILLFrmBilling);

namespace {

using BillingForm = CBILLFrmBilling;

// The header fields as data: id, kind, label key, row, column (of the label).
enum FieldKind { FNumber, FTaxNumber, FDate, FCustomer, FName, FSaleType, FTaxType, FSend, FAmount, FRate,
                 FWhole, FList, FInfo };
// One header field. The label stands at the given row and column and the entry in the column after
// it; a field without a label key gets no label widget.
struct FieldDef {
    int id;
    FieldKind kind;
    const char* label;
    int row, col;
    const char* statement; // table lists: the rows offered
};
// Labels use columns 0, 2 and 4, which leaves 1, 3 and 5 for the entries. Row 7 is kept free for
// the grid and row 11 for the buttons, both placed by buildControls, so a new field must avoid
// them.
const FieldDef kBillingFields[] = {
    {BillingForm::IDC_DOCNO, FNumber, "BILL_DOCNO", 0, 0, nullptr},
    {BillingForm::IDC_DOCDATE, FDate, "DOCNO_DATE", 0, 2, nullptr},
    {BillingForm::IDC_SALETYPE, FSaleType, "SALETYPE", 0, 4, nullptr},
    {BillingForm::IDC_TAXNO, FTaxNumber, "TAXNO", 1, 0, nullptr},
    {BillingForm::IDC_TAXDATE, FDate, "TAXDATE", 1, 2, nullptr},
    {BillingForm::IDC_TAXTYPE, FTaxType, "TAX_TYPE", 1, 4, nullptr},
    {BillingForm::IDC_ARCODE, FCustomer, "ARCODE", 2, 0, nullptr},
    {BillingForm::IDC_ARNAME, FName, nullptr, 2, 2, nullptr},
    {BillingForm::IDC_TAXRATE, FAmount, "TAXRATE", 2, 4, nullptr},
    {BillingForm::IDC_SALECODE, FList, "Sale_Code", 3, 0, "SELECT Code, Name FROM ZQSale"},
    {BillingForm::IDC_DEPART, FList, "DEPART_CODE", 3, 2, "SELECT Code, Name FROM ZQDepartment"},
    {BillingForm::IDC_CONTACT, FList, "CODE_CONTACT", 3, 4, "SELECT Code, Name FROM ZQContactList WHERE MyType = 0"},
    {BillingForm::IDC_CREDITDAY, FWhole, "CREDITDAY", 4, 0, nullptr},
    {BillingForm::IDC_DUEDATE, FDate, "SETTLE_DATE", 4, 2, nullptr},
    {BillingForm::IDC_SENDCOND, FSend, "CONDIT_SEND_ITEM", 4, 4, nullptr},
    {BillingForm::IDC_CURRENCY, FList, "CURRENCY_CODE", 5, 0, "SELECT Code, Name FROM ZQCurrency"},
    {BillingForm::IDC_EXCHANGE, FRate, "EXCHANGE_RATE", 5, 2, nullptr},
    {BillingForm::IDC_DELIVERYDAY, FWhole, "DELIVERE_CREDIT", 5, 4, nullptr},
    {BillingForm::IDC_DELIVERYDATE, FDate, "DELIVERY_DATE", 6, 0, nullptr},
    {BillingForm::IDC_TRANSPORT, FAmount, "DELLI_CHARGE", 6, 2, nullptr},
    {BillingForm::IDC_INFO, FInfo, nullptr, 8, 0, nullptr},
    {BillingForm::IDC_SUMITEM, FAmount, "SUMITEMAMOUNT", 8, 2, nullptr},
    {BillingForm::IDC_DISCOUNT, FAmount, "DISCOUNT", 8, 4, nullptr},
    {BillingForm::IDC_EXEMPT, FAmount, "TOTAL_NOTTAX", 9, 2, nullptr},
    {BillingForm::IDC_TAXAMOUNT, FAmount, "TAXAMOUNT", 9, 4, nullptr},
    {BillingForm::IDC_TOTALTAX, FAmount, "SUMTAXAMOUNT", 10, 2, nullptr},
    {BillingForm::IDC_NET, FAmount, "TOTAL_NET", 10, 4, nullptr},
};

// The grid's visible columns: caption key, width, kind.
const ZQSaleColumn kBillingColumns[] = {
    {"ITEMCODE", 90, GRID_PICK},     {"ITEMNAME", 180, GRID_TEXT_LOCKED}, {"WAREHOUSE_ITEM", 70, GRID_LIST},
    {"SHELF", 70, GRID_LIST},        {"UINTCODE", 70, GRID_LIST},         {"ITEMQTY", 70, GRID_NUMBER},
    {"PERPRICE", 80, GRID_NUMBER},   {"DISCOUNT", 70, GRID_TEXT},         {"AMOUNT", 90, GRID_NUMBER},
    {"CONDIT_TRANS", 60, GRID_TEXT_LOCKED}, {nullptr, 20, GRID_TEXT_LOCKED},
};
// Names of the hidden grid columns, in the order of the Sh constants through which the code
// reaches them. The assertion below compares only the count: two names swapped here would still
// compile, and each would then be read under the other's constant. A new column needs its name and
// its constant at the same place.
const char* const kBillingShadows[] = {
    "RowOrder",       "ItemType",       "MyDescription",   "Project",       "Allocate",        "OppositeQty",
    "OppositeUnit",   "ExceptTax",      "BarCode",         "CategoryCode",  "GroupCode",       "BrandCode",
    "TypeCode",       "FormatCode",     "OldUnitCode",     "NetAmount",     "HomeAmount",      "SORefNo",
    "OldQty",         "SetCode",        "DepartCode",      "CurrencyCode",  "ExchangeRate",    "SaleCode",
    "LotScript",      "OppositePrice2", "DiscountAmount",  "LineNumber",    "StockProcess",    "QtyBalance",
    "SOLineNumber",   "TransportAmount", "ContainerWeight", "ContainerCapacity", "OldItemCode", "LotNumber",
    "ColorCode",      "SizeCode",       "StyleCode",       "ItemSet",       "HoldingStatus",   "OldPrice",
    "OldDiscountWord", "OldQtyPrice",   "DORefNo",         "PORefNo",       "BehindIndex",     "RefType",
    "ItemNameDesc",   "promotioncode",  "MasterItemline",  "OldWHCode",     "OldShelfCode",    "UnitType",
    "PackingRate1",   "PackingRate2",   "DiscCashCard",    "WTaxRate",      "WTaxAmount",      "BaseWTax"};
static_assert(std::size(kBillingShadows) == BillingForm::ShBaseWTax + 1, "one name for every hidden column");

// The buttons: command and caption key ("%" stands for itself).
const std::pair<int, const char*> kButtons[] = {
    {BillingForm::CMD_SALEORDER, "CTRL_F3_SALEORDER"}, {BillingForm::CMD_GOODSRECEIPT, "CTRL_F3_GR"},
    {BillingForm::CMD_QUOTATION, "SELECT_QUOTATION"},  {BillingForm::CMD_CHECK_STOCK, "CHECK_STOCKREWOAD"},
    {BillingForm::CMD_DISCOUNT, "%"},                  {BillingForm::CMD_INSTALMENT, "SET_PERIOD"},
};

} // namespace

// Describes the form before any widget exists: tables, key, base filter and the document
// declaration. Work that needs the data source, such as number formats and list contents, waits
// for OnInitialUpdate.
CBILLFrmBilling::CBILLFrmBilling() : CMyEspeciallyFormView(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QStringLiteral("30007$ขายสินค้า"));
    SetConfigKey(QStringLiteral("BillingTransConfig"));
    SetHelpKey(QStringLiteral("BILLING_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQArInvoice"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQArInvoiceSub"));
    // Invoices made by a point of sale are not this form's.
    SetBaseFilter(QStringLiteral("ZQArInvoice.PosStatus = 0"));
    ZQRegisterSalesInvoicePosting();
    // Each call in this chain adds one part of the document. The two TakenBy groups differ in
    // their messages: the first gives one each for editing, deleting and cancelling, while the
    // second has none for editing, so those notes block only deletion and cancellation. A further
    // table that refers to invoices belongs in the group whose effect it should have.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQArInvoice"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    // Another invoice's, or another document's tax record's.
                    .TaxNumber(IDC_TAXNO, true)
                    // The documents that settle or correct an invoice, each by
                    // the invoice's number: a live one keeps it as it is.
                    .TakenBy({{QStringLiteral("ZQInvCreditNote"), QStringLiteral("InvoiceNo"),
                               QStringLiteral("BillType = 0 AND COALESCE(IsCancel, 0) = 0"), {QStringLiteral("BillType"), QStringLiteral("IsCancel")}},
                              {QStringLiteral("ZQInvDebitNote1"), QStringLiteral("InvoiceNo"), QStringLiteral("COALESCE(IsCancel, 0) = 0"),
                               {QStringLiteral("IsCancel")}},
                              {QStringLiteral("ZQPaybillSub"), QStringLiteral("InvoiceNo"),
                               QStringLiteral("BillType = 0 AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"),
                               {QStringLiteral("BillType"), QStringLiteral("TransState"), QStringLiteral("IsCancel")}},
                              {QStringLiteral("ZQReceiptSub2"), QStringLiteral("InvoiceNo"),
                               QStringLiteral("BillType = 0 AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"),
                               {QStringLiteral("BillType"), QStringLiteral("TransState"), QStringLiteral("IsCancel")}},
                              {QStringLiteral("ZQReceiptSub1"), QStringLiteral("InvoiceNo"),
                               QStringLiteral("BillType = 0 AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"),
                               {QStringLiteral("BillType"), QStringLiteral("TransState"), QStringLiteral("IsCancel")}}},
                             QStringLiteral("CANNOT_EDIT_REFERENCE"), QStringLiteral("CANNOT_DELETE_BILLSTATUS_REF"),
                             QStringLiteral("CANNOT_CANCEL_USE"))
                    // Goods given back, or charged again, on a note's goods
                    // line that names the invoice: the invoice is changed
                    // under them (its lines recount what came back), but not
                    // taken away, which would leave the note crediting or
                    // charging a sale that is not there.
                    .TakenBy({{QStringLiteral("ZQCreditNoteSub"), QStringLiteral("InvoiceNo"),
                               QStringLiteral("COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0"),
                               {QStringLiteral("TransState"), QStringLiteral("IsCancel")}},
                              {QStringLiteral("ZQDebitNoteSub1"), QStringLiteral("InvoiceNo"),
                               QStringLiteral("COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0"),
                               {QStringLiteral("TransState"), QStringLiteral("IsCancel")}}},
                             QString(), QStringLiteral("CANNOT_DELETE_BILLSTATUS_REF"), QStringLiteral("CANNOT_CANCEL_USE"))
                    .Lines({QStringLiteral("ZQArInvoiceSub")})
                    .OutputTax(kSaveFrom, kSource)
                    .ReceivableWTax(kSaveFrom)
                    .ReceivedMoney(kSaveFrom)
                    .CustomerDeposits()
                    .Serials(kSideKind)
                    .Lots(kSideKind)
                    .GLLines()
                    .TakesFrom(ZQRemainRuleOf(ZQOrderRemainKind::SaleOrder), QStringLiteral("ZQArInvoiceSub"))
                    .Balance(QStringLiteral("ZQArInvoice"))
                    .Stock(kQueueSalesInvoice, QStringLiteral("ZQArInvoiceSub"))
                    .Voucher(kGLGroup, kSource)
                    .Log(kCommand, QStringLiteral("SAVE_ITEM"), QStringLiteral("SUBTRACT_BILL"),
                         QStringLiteral("CANCEL_BILL")));
    buildControls();
}

CBILLFrmBilling::~CBILLFrmBilling() = default;

// Makes one widget for each entry of the field table and registers it under the field's id, by
// which the other methods find it. The grid and the button row follow the fields.
void CBILLFrmBilling::buildControls()
{
    auto* lay = new QGridLayout(this);
    for (const FieldDef& f : kBillingFields) {
        // The label's id is the field's id plus 20000, so a label can be found from its field.
        if (f.label)
            lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(f.label), this)), f.row, f.col);
        QWidget* w = nullptr;
        if (f.kind == FNumber || f.kind == FTaxNumber) {
            auto* r = new CBRunningEdit(this);
            (f.kind == FNumber ? m_number : m_taxNumber) = r;
            // The inner line edit is registered, not the running-number widget around it. Code
            // that needs the numbering itself uses m_number and m_taxNumber.
            RegisterControl(f.id, r->Edit());
            // A number the user changed is checked when its field is left.
            connect(r->Edit(), &QLineEdit::editingFinished, this, [this, r, number = f.kind == FNumber] {
                // Qt marks a line edit as modified only when the user types, and setText clears
                // the mark, so numbers set by the program pass without a check.
                if (!r->Edit()->isModified())
                    return;
                // Cleared before the check runs. Should the check open a message box, the lost
                // focus would fire editingFinished again, and the cleared mark stops a second
                // check.
                r->Edit()->setModified(false);
                if (number)
                    onKillFocusDocNo();
                else
                    onKillFocusTaxNo();
            });
            w = r;
        } else if (f.kind == FInfo) {
            auto* t = new QPlainTextEdit(this);
            t->setReadOnly(true);
            t->setMaximumHeight(70);
            w = RegisterControlT(f.id, t);
        } else {
            auto* e = RegisterControlT(f.id, new CBMergeEdit(this, f.id));
            e->SetNotifyHandler([this](CBMergeEdit* field, int code) {
                onFieldNotify(field, code);
                return false;
            });
            w = e;
        }
        if (f.kind == FName) // the name beside the code takes its label's cell too
            lay->addWidget(w, f.row, f.col, 1, 2);
        else
            lay->addWidget(w, f.row, f.col + 1, f.kind == FInfo ? 3 : 1, 1);
    }
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 7, 0, 1, 6);
    lay->addWidget(DocStatusLabel(), 6, 4, 1, 2);
    lay->setRowStretch(7, 1);
    // The form's buttons; the goods-receipt import and the instalments stay hidden.
    auto* buttons = new QHBoxLayout;
    for (const auto& [id, key] : kButtons) {
        auto* b = RegisterControlT(id, new QPushButton(QString::fromUtf8(key).startsWith(QLatin1Char('%'))
                                                           ? QString::fromUtf8(key)
                                                           : ZQRes(key),
                                                       this));
        b->setAutoDefault(false);
        // The id is copied into a capture of its own, because a structured binding cannot be
        // captured by name before C++20.
        connect(b, &QPushButton::clicked, this, [this, id = id] { OnCommand(id); });
        b->setVisible(id != CMD_GOODSRECEIPT && id != CMD_INSTALMENT);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(RegisterControlT(IDC_PRINTCOUNT, new QLabel(this)));
    lay->addLayout(buttons, 11, 0, 1, 6);
    ZQFormFields::FocusLinesInTurn(lay, m_grid);
    for (int c : {1, 3, 5})
        lay->setColumnStretch(c, 1);
}

void CBILLFrmBilling::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    // Must come before the two SetOption calls below, which take the number formats and document
    // groups from the loaded configuration.
    LoadTransactionConfig(ConfigKey());
    m_number->OnInit(this, 1013);
    m_number->SetRunningDate(ZQFormFields::NumberingDate());
    m_number->SetOption(ds, QStringLiteral("ZQArInvoice"), TransConfig().docFormat,
                        ZQTransConfig::Codes(TransConfig().docGroups), QStringLiteral("DocNo"));
    m_taxNumber->OnInit(this, 1016);
    m_taxNumber->SetRunningDate(ZQFormFields::NumberingDate());
    // The tax number takes the groups of the tax-invoice numbering.
    m_taxNumber->SetOption(ds, QStringLiteral("ZQArInvoice"), TransConfig().taxFormat,
                           ZQTransConfig::Codes(TransConfig().taxGroups), QStringLiteral("TaxNo"));
    // A number drawn in a document group leaves the tax number to the tax
    // invoices' own numbering: it is proposed there, so that the sale keeps its
    // tax record.
    connect(m_number, &CBRunningEdit::numberDrawn, this, [this](const QString& number) {
        if (!m_number->GetDocGroup().isEmpty())
            proposeTaxNumber(number);
    });
    for (const FieldDef& f : kBillingFields) {
        // Number fields and the information box are registered as other widget types, so there is
        // no CBMergeEdit to set up for them and the loop passes on.
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        switch (f.kind) {
        case FDate: e->InitialDate(0, f.id == IDC_DOCDATE || f.id == IDC_TAXDATE ? 8 : 2); break;
        case FCustomer:
            e->InitialLink(1012, ds, QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("Name1"));
            e->SetNameBeside(false); // the name field beside shows it
            break;
        case FName: e->SetReadOnly(true); break;
        case FSaleType:
            e->InitialCombo(1015, {ZQRes("CB_DOCTYPE_1"), ZQRes("CB_DOCTYPE_2"), ZQRes("CB_DOCTYPE_3"), ZQRes("CB_DOCTYPE_4")});
            break;
        case FTaxType: e->InitialCombo(1018, {ZQRes("CB_TAXTYPE_1"), ZQRes("CB_TAXTYPE_2"), ZQRes("TAX_ZERO")}); break;
        case FSend: e->InitialCombo(1139, {ZQRes("OWN_RECEIVE"), ZQRes("SEND_TO")}); break;
        case FAmount: e->InitialNumber(0, app.AmountPoint); break;
        // Nine decimals here match the nine with which exchangeRate reads the field back.
        case FRate: e->InitialNumber(1058, 9); break;
        case FWhole: e->InitialNumber(0, 0); break;
        case FList: e->InitialComboTable(0, ds, QString::fromLatin1(f.statement)); break;
        default: break;
        }
    }
    // What the company's options lock.
    const bool multi = app.IsMultiCurrency != 0;
    // With a single currency both fields are locked. OnClearData leaves the rate empty, and
    // exchangeRate reads an empty field as 1.
    EnableControl(IDC_CURRENCY, multi);
    EnableControl(IDC_EXCHANGE, multi);
    // The bill discount (the company's switch and the clerk's right) and the
    // VAT rate and amount (users who may edit tax).
    ZQApplyHeaderRights(*this, {IDC_DISCOUNT, CMD_DISCOUNT, IDC_TAXRATE, IDC_TAXAMOUNT}, companyOption("BillDiscount"));
    EnableControl(IDC_DOCNO, ZQMayTypeNumber(*this));
    EnableControl(CMD_CHECK_STOCK, app.ItemWarehouseRestriction != 0);
    for (int id : {IDC_SUMITEM, IDC_EXEMPT, IDC_TOTALTAX, IDC_NET, IDC_TRANSPORT})
        if (auto* e = GetDlgItemT<CBMergeEdit>(id))
            e->SetReadOnly(true);

    m_grid->SetDataSource(ds);
    // One entry for each visible column, in the order of kBillingColumns: the sixth is the
    // quantity, the seventh the price and the ninth the amount, each with the decimals the company
    // has set. A column added to that table needs an entry here at the same place.
    const int decimals[] = {25, 255, 999, 999, 999, app.QtyPoint, app.PricePoint, 999, app.AmountPoint, 15, 999};
    ZQInsertSaleColumns(*m_grid, kBillingColumns, decimals, kBillingShadows, ColName, companyOption("IsEditItemName") == 1, QStringLiteral("P"));
    // The columns share the grid's free width equally as the form is resized.
    ZQFitGridColumns(m_grid, [](int) {
        QList<int> widths;
        // The fitting starts from the widths in the column table, so a changed width there takes
        // effect here as well.
        for (const ZQSaleColumn& c : kBillingColumns)
            widths << c.width;
        return widths;
    }, 42, 1);
    m_grid->AddComboData(ColWH, QStringLiteral("WH Code,Code,70^WH Name,Name,150"));
    m_grid->AddComboData(ColWH, QStringLiteral("SELECT DISTINCT Code, Name FROM ZQWarehouse"));
    m_grid->AddComboData(ColWH, QStringLiteral("Code"));
    m_grid->AddComboData(ColShelf, QStringLiteral("Shelf Code,Code,70^Shelf Name,Name,150"));
    m_grid->AddComboData(ColShelf, QStringLiteral("SELECT Code, Name FROM ZQShelf"));
    m_grid->AddComboData(ColShelf, QStringLiteral("Code"));
    ZQSaleUnitList(*m_grid, ColUnit);
    m_grid->SetLineColor(0xDFEFFF);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });

    // Columns registered one by one through AddCanEditField. The kind is 0 for the date columns, 2
    // for the credit days and 1 for the others.
    const struct {
        const char* column;
        const char* caption;
        int kind;
    } editable[] = {{"DepartCode", "DEPARTCODE", 1},     {"AllocateCode", "ALLOCATE_CODE", 1},
                    {"ProjectCode", "PROJECT_CODE", 1},  {"CreditDay", "CREDITDAY", 2},
                    {"DueDate", "ASSIGN_DATE", 0},       {"MyDescription", "REMARK", 1},
                    {"BillGroup", "DOCGROUP", 1},        {"ContactCode", "CODE_CONTACT", 1},
                    {"DeliveryAddr", "DeliveryAddr", 1}, {"SaleCode", "SALE_CODE", 1},
                    {"SaleAreaCode", "SALEAREACODE", 1}, {"DeliveryDate", "DELIVERY_DATE", 0},
                    {"PassBillTo", "PASSBILLTO", 1},     {"TransportCode", "TRANSPORT_CODE", 1},
                    {"PayBillDate", "BILL_DATE", 0}};
    for (const auto& e : editable)
        AddCanEditField(QString::fromLatin1(e.column), ZQRes(e.caption), e.kind);
    // A work date in a closed period is told once the form is on screen; the
    // form opens all the same.
    ZQTellWorkDateClosed(this, *ds, ZQItemDocWorkDate());
    // The order matters: OnClearData empties both number fields, so running it second would wipe
    // the numbers that OnBeginNewRecord has just drawn.
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ------------------------------------------------------------------------------------

void CBILLFrmBilling::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // Numbered by the work date as it is now: the clerk may have changed it.
    for (CBRunningEdit* e : {m_number, m_taxNumber})
        if (e)
            e->SetRunningDate(ZQFormFields::NumberingDate());
    // Every sale but a credit sale of services takes its number as its tax number.
    auto numberAsTaxNumber = [this] {
        if (saleType() != 3)
            m_taxNumber->SetData(m_number->GetData());
        else
            m_taxNumber->ClearData();
    };
    // Without a number format nothing is drawn and both number fields stay as they are.
    if (m_number && !TransConfig().docFormat.isEmpty()) {
        // There are three ways to number. With AutoBillDocGroup set, the user's group for the sale
        // type is used. Otherwise, when no groups are configured, the plain numbering runs. When
        // groups exist, the field stays empty until one is picked.
        if (companyOption("AutoBillDocGroup") == 1) {
            // The user's document group of the sale type numbers the invoice.
            const QString group = m_number->GetUserDocGroup(saleType());
            m_number->RunningAgain(group);
            // Only a number drawn without a group is copied to the tax number. For one drawn in a
            // group, the numberDrawn handler set up in OnInitialUpdate proposes the tax number
            // instead.
            if (group.isEmpty())
                numberAsTaxNumber();
        } else if (TransConfig().docGroups.isEmpty()) {
            m_number->RunningAgain(QString());
            numberAsTaxNumber();
        } else {
            m_number->ClearData(); // the user picks a group
        }
    }
    // The cursor starts in the number field only for users who may type a number, since
    // OnInitialUpdate disables that field for the others; they start at the customer.
    GotoDlgCtrl(ZQMayTypeNumber(*this) ? IDC_DOCNO : IDC_ARCODE);
    EnableControl(IDC_GRID, true);
    ItemQueueList.clear();
}

// When the two rights are equal, the company's default type applies and the field stays open. The
// default is held within 0 to 3, the four types offered, so a setting of 7 would select type 3.
void CBILLFrmBilling::applyUserSaleType()
{
    const ZQDialogOptions& user = ZQDlgOptions();
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_SALETYPE);
    if (!e)
        return;
    // A user allowed one kind of sale only keeps to it.
    const bool fixed = user.IsBillCash != user.IsBillCredit;
    e->SetComboData(fixed ? (user.IsBillCash == 1 ? 1 : 0) : qBound(0, companyOption("DefItemBillType"), 3));
    EnableControl(IDC_SALETYPE, !fixed);
}

// Brings every field and member back to the state of a new invoice. The order counts: the stock
// requests are dropped while the number field still holds the document's number, and the sale type
// is set before GetSaleTypeGLFormat and applySaleType, which both read it from its field. A member
// added to the form's state has to be reset here too, or it carries over from the invoice shown
// before.
void CBILLFrmBilling::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    m_lookups.Forget();
    // The stock requests this document left behind.
    if (m_number && !m_number->GetData().trimmed().isEmpty())
        forgetStockRequests();
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    HeaderOther.Clear();
    InstalmentSet = InstalmentCount = 0;
    InstalmentFirstDate.clear();
    DiscountWord.clear();
    SourceDiscounts.Stop();
    CrAuthorizeMan.clear();
    BillBeforeTax = AfterDiscount = ZeroTaxAmount = BillBalance = NetDebtAmount = 0;
    DebtLimit1 = DebtLimitBal = BaseWTax = HeaderWTax = SumOfWTaxCash = SumBaseWTaxCash = 0;
    WTaxCashList.clear();
    OverCreditWarning = 1;
    CustomerMakeTrans = 0;
    CustomerTaxRate = CustomerWTaxPercent = 0;
    CustomerCreditDays = 0;
    LoadedBillType = LoadedConfirm = LoadedCancel = LoadedPayBillStatus = LoadedHolding = 0;
    HoldingStatus = 0;
    LoadedTaxNo.clear();
    LoadedArCode.clear();
    LoadedItems.clear();
    applyUserSaleType();
    // Held within 0 to 2, the three tax types offered, so a company setting of 5 would select the
    // last one, zero tax.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, ZQItemDocCompanyInt(ds, "DefaultTaxType"), 2));
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_SENDCOND))
        e->SetComboData(0);
    // The tax rate is given its default here and is therefore missing from the list of fields
    // emptied below.
    setNumber(IDC_TAXRATE, app.TaxRate);
    IsManualKey = 0;
    GLProcess.m_NoPost = 0;
    GLFormat = GetSaleTypeGLFormat();
    // An emptied exchange rate is no zero rate: exchangeRate turns it into 1.
    for (int id : {IDC_TAXAMOUNT, IDC_TOTALTAX, IDC_SUMITEM, IDC_DISCOUNT, IDC_DEPART, IDC_CREDITDAY, IDC_ARNAME,
                   IDC_ARCODE, IDC_CURRENCY, IDC_EXCHANGE, IDC_EXEMPT, IDC_NET, IDC_CONTACT, IDC_DELIVERYDAY,
                   IDC_DELIVERYDATE, IDC_TRANSPORT, IDC_INFO, IDC_DUEDATE})
        SetDlgItemText(id, QString());
    // The salesperson is proposed as the user who is logged in.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_SALECODE))
        e->SetComboData(app.UserCode);
    if (m_number)
        m_number->ClearData();
    if (m_taxNumber)
        m_taxNumber->ClearData();
    // A new invoice is dated on the work date.
    for (int id : {IDC_DOCDATE, IDC_TAXDATE})
        if (auto* d = GetDlgItemT<CBMergeEdit>(id))
            d->SetDate(ZQItemDocWorkDate());
    EnableControl(IDC_ARCODE, true);
    EnableControl(CMD_CHECK_STOCK, companyOption("IsNoStockReword") != 1);
    SetDlgItemText(IDC_PRINTCOUNT, QString());
    applySaleType();
    if (m_grid) {
        // Lines from a sales order may have locked the grid (loading); a new invoice is free.
        m_grid->ModifyStyle(GRID_NO_APPEND, 0, 0);
        m_grid->SetColStyle(ColItem, kBillingColumns[ColItem].kind);
        // Prices, amounts and discounts as the clerk's rights allow.
        m_grid->SetGivenWhile([this] { return m_entering; });
        ZQApplySaleLineRights(*m_grid, ColPrice, ColDiscount, ColAmount, companyOption("DetailDiscount"));
        m_grid->SetDeleteSelectRow(0);
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
}

// Credit days and the due date follow the sale type: a cash sale has none.
void CBILLFrmBilling::applySaleType()
{
    // Types 1 and 3 are the credit sales. For 0 and 2 the days are emptied as well as locked, so
    // that days typed before a change of type do not stay behind in a field the clerk can no
    // longer reach. Changing to a credit type only opens the field.
    const bool credit = saleType() == 1 || saleType() == 3;
    if (!credit)
        SetDlgItemText(IDC_CREDITDAY, QString());
    EnableControl(IDC_CREDITDAY, credit);
}

// The four sale types use consecutive default formats from 8 on, so type 2 takes 10. A type
// outside 0 to 3 falls back to 8, the format of type 0.
QString CBILLFrmBilling::GetSaleTypeGLFormat()
{
    const int type = saleType();
    return GetDefaultGLFormat(DataSource(), 8 + (type >= 0 && type <= 3 ? type : 0));
}

// --- small helpers ---------------------------------------------------------------------------------------

bool CBILLFrmBilling::taxInvoiceWithSale() const { return saleType() != 3 || taxType() == 2; }

// Fills the tax number for a new invoice whose number was drawn in a document group. It does
// nothing for a stored invoice, for a sale that takes no tax invoice yet, or when the field
// already holds a number, so a typed tax number is never replaced here.
void CBILLFrmBilling::proposeTaxNumber(const QString& number)
{
    if (!IsNewRecord() || !taxInvoiceWithSale() || !m_taxNumber->GetData().isEmpty())
        return;
    // The tax invoices' own numbering is tried when it works by groups or has a format of its own.
    if (m_taxNumber->NumbersByGroup() || !TransConfig().taxFormat.isEmpty())
        m_taxNumber->RunningAgain(QString());
    // Still empty means that there was no such numbering or that it gave nothing, for instance
    // because a group must be picked first. The invoice number then serves as the tax number.
    if (m_taxNumber->GetData().isEmpty())
        m_taxNumber->SetData(number);
    // Remembers what the field holds at the end, whichever of the two ways filled it.
    m_proposedTaxNo = m_taxNumber->GetData();
}

// An index below 0 or a missing field counts as type 0, so callers can use the result without a
// test for a negative value.
int CBILLFrmBilling::saleType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_SALETYPE);
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

// Treats a missing choice in the same way as saleType. The value 2 is the third entry, zero tax,
// which taxInvoiceWithSale tests for.
int CBILLFrmBilling::taxType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE);
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

// An empty, zero or negative rate becomes 1, so a caller may divide by the result.
double CBILLFrmBilling::exchangeRate() const
{
    const double rate = MoneyValue(GetDlgItemText(IDC_EXCHANGE), 9);
    return rate > 0 ? rate : 1.0;
}

QString CBILLFrmBilling::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

QString CBILLFrmBilling::lineCode(int col, int row) const { return ZQFormFields::LineCode(*m_grid, col, row); }

// Reads a cell as a number with the decimals of its kind: quantities and prices have their own,
// and any other column is read with those of an amount. Another column with different decimals
// needs a case here.
double CBILLFrmBilling::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int decimals = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

double CBILLFrmBilling::fieldNumber(int id) const { return MoneyValue(GetDlgItemText(id), ZQApp().AmountPoint); }

// A negative number of decimals stands for the company's decimals for amounts.
void CBILLFrmBilling::setNumber(int id, double value, int decimals)
{
    SetDlgItemText(id, MoneyType(value, decimals < 0 ? ZQApp().AmountPoint : decimals));
}

// Collects the source documents of one reference type from the lines, each number once and in grid
// order. Three lines taken from S1, S1 and S2 give S1 and S2. Type 4 is read from the DORefNo
// column and every other type from SORefNo. Lines without an item or without a number are left
// out.
QStringList CBILLFrmBilling::sourceNumbers(int refType) const
{
    QStringList out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty() || m_grid->GetShadowData(ShRefType, row).toInt() != refType)
            continue;
        const QString no = m_grid->GetShadowData(refType == 4 ? ShDORefNo : ShSORefNo, row).trimmed();
        if (!no.isEmpty() && !out.contains(no))
            out << no;
    }
    return out;
}

// Returns false in every case, so a check can tell the user and fail in one return statement. A
// focus id of 0 leaves the cursor where it is.
bool CBILLFrmBilling::refuse(const QString& text, int focusId)
{
    ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        GotoDlgCtrl(focusId);
    return false;
}

bool CBILLFrmBilling::refuseKey(const char* key, int focusId) { return refuse(ZQRes(key), focusId); }

bool CBILLFrmBilling::lineRefusal(int row, const QString& text, int col) { return RefuseAtCell(*m_grid, col, row, text); }

// --- commands --------------------------------------------------------------------------------------

// The commands the main window hands to the form first.
bool CBILLFrmBilling::HandlesViewCommand(quint32 id) const
{
    // Commands that the form claims in addition to those of its base class. A new case in
    // OnCommand that the main window should reach has to be listed here too, unless the base class
    // already claims it.
    for (int own : {int(CMD_TOTALS), int(CMD_FUNCTIONS), int(CMD_ROUTE), int(CMD_RECUR), int(CMD_CANCEL)})
        if (id == quint32(own))
            return true;
    return CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CBILLFrmBilling::RunViewCommand(quint32 id)
{
    // The form's own handling comes first, and the base class is asked only when OnCommand returns
    // false.
    return OnCommand(int(id)) || CMyEspeciallyFormView::RunViewCommand(id);
}

// Serves both the form's buttons and the commands from RunViewCommand. The result says whether the
// id is known, not whether something was done: a cancel command on a new invoice does nothing and
// still returns true, which keeps the base class from trying it as well.
bool CBILLFrmBilling::OnCommand(int id)
{
    switch (id) {
    case CMD_CHECK_STOCK: CheckStockBackDate(); return true;
    case CMD_CANCEL:
        // A new invoice has no stored row to cancel, so CanCancel is asked only about a stored
        // one.
        if (!IsNewRecord() && CanCancel())
            CancelDocument(QStringLiteral("ZQArInvoice"), CurrentKey());
        return true;
    case CMD_INSTALMENT: OnSetPayPeriod(); return true;
    case CMD_SALEORDER: ImportSaleOrders(); return true;
    case CMD_QUOTATION: ImportQuotations(); return true;
    case CMD_GOODSRECEIPT: ImportGoodsReceipts(); return true;
    case CMD_PRINT: // the print dialog prints, previews or writes a PDF
        RecPrint();
        return true;
    case CMD_DISCOUNT: OnDiscountButton(); return true;
    case CMD_TOTALS: OnTotalsMenu(QCursor::pos()); return true;
    case CMD_FUNCTIONS: OnFunctionMenu(QCursor::pos()); return true;
    case CMD_ROUTE: ShowDocumentRoute(); return true;
    case CMD_RECUR:
        // A stored invoice named as recurring, or recalled as the pattern of
        // a new one, which then takes its own numbers.
        if (BaseRecur(CMD_RECUR) && IsNewRecord()) {
            // Runs here without OnClearData, which would empty the header and delete the lines
            // just recalled.
            OnBeginNewRecord();
            ProposeGroupNumber();
        }
        return true;
    default: return false;
    }
}
