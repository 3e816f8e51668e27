/*
 * Runs the quotation entry form: it lays out the header fields and line grid from tables, sets
 * them up by the user's rights and the company's options, and reacts to edits, commands and record
 * changes. The constructor builds the controls, and OnInitialUpdate then connects them to data,
 * offers the expired quotations for cancelling and starts an empty record. Header edits arrive in
 * onFieldNotify, which keeps day counts and dates in step and leads tax, customer and discount
 * changes into the recalculation. The Loaded fields hold the state that later decisions on tax
 * rate, line discounts and cancelling depend on, and OnClearData resets them. m_entering marks the
 * cells the form itself is writing.
 */
#include "CBILLFrmSubmitPrice.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CMyDlgDocMovement.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QCursor>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLineEdit>

ZQ_REGISTER_VIEW(CBILLFrmSubmitPrice);

namespace {

using SubmitPriceForm = CBILLFrmSubmitPrice;

// The header fields as data: id, kind, label key, row, column (of the label).
using K = ZQFormFields::FieldKind;
// Labels stand in columns 0, 2 and 4, and the columns between them are the ones buildControls
// stretches. Row 7 is left free for the grid, which spans all six columns, and row 11 takes the
// buttons, so a new field must keep clear of both.
const std::vector<ZQFormFields::FieldPlace> kSubmitPriceFields = {
    {SubmitPriceForm::IDC_DOCNO, K::Number, "QUOTATION_NO", 0, 0},        {SubmitPriceForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {SubmitPriceForm::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 0, 4},            {SubmitPriceForm::IDC_ARCODE, K::Edit, "ARCODE", 1, 0},
    {SubmitPriceForm::IDC_ARNAME, K::Edit, nullptr, 1, 2},                {SubmitPriceForm::IDC_QUOTYPE, K::Edit, "QUO_TYPE", 1, 4},
    {SubmitPriceForm::IDC_DEPART, K::Edit, "DEPART", 2, 0},               {SubmitPriceForm::IDC_SALECODE, K::Edit, "Sale_Code", 2, 2},
    {SubmitPriceForm::IDC_TAXRATE, K::Edit, "TAXRATE", 2, 4},             {SubmitPriceForm::IDC_VALIDITY, K::Edit, "VALIDITY", 3, 0},
    {SubmitPriceForm::IDC_ANSWER, K::Edit, "CUSTOMER_ASSERT", 3, 2},      {SubmitPriceForm::IDC_ANSWERDAYS, K::Edit, "AR_CREDIT", 3, 4},
    {SubmitPriceForm::IDC_EXPIREDAYS, K::Edit, "EXPCREDIT", 4, 0},        {SubmitPriceForm::IDC_EXPIREDATE, K::Edit, "EXPDATE", 4, 2},
    {SubmitPriceForm::IDC_CALLDATE, K::Edit, "TEL_DATE", 4, 4},           {SubmitPriceForm::IDC_CREDITDAY, K::Edit, "CREDITDAY", 5, 0},
    {SubmitPriceForm::IDC_DUEDATE, K::Edit, "SETTLE_DATE", 5, 2},         {SubmitPriceForm::IDC_DELIVERYDAY, K::Edit, "SEND_DATE", 5, 4},
    {SubmitPriceForm::IDC_DELIVERYDATE, K::Edit, "DATED", 6, 0},          {SubmitPriceForm::IDC_TRANSPORT, K::Edit, "DELLI_CHARGE", 6, 2},
    {SubmitPriceForm::IDC_INFO, K::Display, nullptr, 8, 0},               {SubmitPriceForm::IDC_SUMITEM, K::Edit, "AMOUNT_TRANS", 8, 2},
    {SubmitPriceForm::IDC_DISCOUNT, K::Edit, "DISCOUNT", 8, 4},           {SubmitPriceForm::IDC_EXEMPT, K::Edit, "TOTAL_NOTTAX", 9, 2},
    {SubmitPriceForm::IDC_TAXAMOUNT, K::Edit, "TAXAMOUNT", 9, 4},         {SubmitPriceForm::IDC_TOTALTAX, K::Edit, "SUMTAXAMOUNT", 10, 2},
    {SubmitPriceForm::IDC_NET, K::Edit, "TOTAL_NET", 10, 4},
};

// How each field is set up.
enum Setup { SDocDate, SDate, SCustomer, SName, STaxType, SQuoType, SAnswer, SAmount, SWhole, SList };
// Ties a control to the way OnInitialUpdate prepares it. The statement is read for SList entries,
// which therefore must have one; the other kinds leave it null.
struct FieldSetup {
    int id;
    Setup setup;
    const char* statement; // table lists: the rows offered
};
const FieldSetup kSetups[] = {
    {SubmitPriceForm::IDC_DOCDATE, SDocDate, nullptr},    {SubmitPriceForm::IDC_EXPIREDATE, SDate, nullptr},    {SubmitPriceForm::IDC_CALLDATE, SDate, nullptr},
    {SubmitPriceForm::IDC_DUEDATE, SDate, nullptr},       {SubmitPriceForm::IDC_DELIVERYDATE, SDate, nullptr},  {SubmitPriceForm::IDC_ARCODE, SCustomer, nullptr},
    {SubmitPriceForm::IDC_ARNAME, SName, nullptr},        {SubmitPriceForm::IDC_TAXTYPE, STaxType, nullptr},    {SubmitPriceForm::IDC_QUOTYPE, SQuoType, nullptr},
    {SubmitPriceForm::IDC_ANSWER, SAnswer, nullptr},      {SubmitPriceForm::IDC_TAXRATE, SAmount, nullptr},     {SubmitPriceForm::IDC_SUMITEM, SAmount, nullptr},
    {SubmitPriceForm::IDC_DISCOUNT, SAmount, nullptr},    {SubmitPriceForm::IDC_TAXAMOUNT, SAmount, nullptr},   {SubmitPriceForm::IDC_TOTALTAX, SAmount, nullptr},
    {SubmitPriceForm::IDC_EXEMPT, SAmount, nullptr},      {SubmitPriceForm::IDC_NET, SAmount, nullptr},         {SubmitPriceForm::IDC_TRANSPORT, SAmount, nullptr},
    {SubmitPriceForm::IDC_VALIDITY, SWhole, nullptr},     {SubmitPriceForm::IDC_ANSWERDAYS, SWhole, nullptr},   {SubmitPriceForm::IDC_EXPIREDAYS, SWhole, nullptr},
    {SubmitPriceForm::IDC_CREDITDAY, SWhole, nullptr},    {SubmitPriceForm::IDC_DELIVERYDAY, SWhole, nullptr},
    {SubmitPriceForm::IDC_DEPART, SList, "SELECT Code, Name FROM ZQDepartment"},
    {SubmitPriceForm::IDC_SALECODE, SList, "SELECT Code, Name FROM ZQSale"},
};

// The grid's visible columns: caption key, width, kind.
const ZQSaleColumn kSubmitPriceColumns[] = {
    {"ITEMCODE", 90, GRID_PICK},   {"ITEMNAME", 190, GRID_TEXT_LOCKED}, {"UINTCODE", 70, GRID_LIST},
    {"ITEMQTY", 70, GRID_NUMBER},  {"PERPRICE", 80, GRID_NUMBER},       {"DISCOUNT", 80, GRID_TEXT},
    {"AMOUNT", 90, GRID_NUMBER},   {"CONDIT_TRANS", 70, GRID_CHOICE},     {nullptr, 20, GRID_TEXT_LOCKED},
};
// A name's position is its hidden column's index, the same number the Sh constants give, so a new
// name needs its constant at the same place. The assertion below compares the count alone: two
// swapped names would still compile and mix up the stored columns.
const char* const kSubmitPriceShadows[] = {
    "RowOrder",  "ItemType",  "MyDescription", "ProjectCode",    "AllocateCode", "OppositeQty",   "OppositeUnit",
    "NetAmount", "HomeAmount", "ExceptTax",    "BarCode",        "CategoryCode", "GroupCode",     "BrandCode",
    "TypeCode",  "FormatCode", "SetCode",      "SetQty",         "WHCode",       "ShelfCode",     "DiscountAmount",
    "DepartCode", "QuoStatusCode", "TransportAmount", "Spare",   "ColorCode",    "SizeCode",      "StyleCode",
    "BehindIndex", "ItemSetCode", "OldItemCode"};
static_assert(std::size(kSubmitPriceShadows) == SubmitPriceForm::ShOldItem + 1, "one name for every hidden column");

} // namespace

// An index outside the table gives an empty name instead of reading past the array.
QString CBILLFrmSubmitPrice::ShadowName(int s)
{
    return s >= 0 && s < int(std::size(kSubmitPriceShadows)) ? QString::fromLatin1(kSubmitPriceShadows[s]) : QString();
}

CBILLFrmSubmitPrice::CBILLFrmSubmitPrice() : CMyEspeciallyFormView(IDD)
{
    // A confirmed document is neither changed nor removed: the bar greys both.
    SetConfirmedLocks(true, true);
    SetFormTitle(QStringLiteral("30002$ใบเสนอราคา"));
    SetConfigKey(QStringLiteral("QuotationTransConfig"));
    SetHelpKey(QStringLiteral("QUOTATION_HELP"));
    SetUserAuthorization(kCommand);
    SetMainTable(QStringLiteral("ZQQuotation"));
    SetKeyField(QStringLiteral("DocNo"));
    SetLineTable(QStringLiteral("ZQQuotationSub"));
    // Declares once which table, number field, date field and line table make up the document, and
    // which log texts belong to saving, deleting and cancelling it.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQQuotation"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQQuotationSub")})
                    .Log(kCommand, QStringLiteral("SAVE_QUOTATION"), QStringLiteral("SUBTRACT_QUOTATION"),
                         QStringLiteral("CANCEL_QUOTATION")));
    buildControls();
}

CBILLFrmSubmitPrice::~CBILLFrmSubmitPrice() = default;

// Creates and registers the controls without touching data; lists, decimals and rights follow in
// OnInitialUpdate, which finds the controls by the ids registered here.
void CBILLFrmSubmitPrice::buildControls()
{
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, kSubmitPriceFields, m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    m_grid = new CBInputListWnd(this, IDC_GRID);
    RegisterControl(IDC_GRID, m_grid);
    lay->addWidget(m_grid, 7, 0, 1, 6);
    lay->addWidget(DocStatusLabel(), 9, 1, 1, 1);
    // The buttons: command and caption key ("%" stands for itself); the approval notice stays hidden.
    const std::pair<int, const char*> buttons[] = {
        {CMD_DISCOUNT, "%"}, {CMD_UPDATE, "UPDATE_BILL"}, {CMD_APPROVAL, "SEND_APPROVE_NOTICE"}};
    auto* row = new QHBoxLayout;
    for (const auto& [id, key] : buttons) {
        auto* b = RegisterControlT(id, new QPushButton(*key == '%' ? QString::fromLatin1(key) : ZQRes(key), this));
        // Qt lets an auto-default button react to Enter inside a dialog; with this off, Enter in a
        // field does not set off one of these commands.
        b->setAutoDefault(false);
        // The id is copied into the lambda under its own name because it is a structured binding,
        // which C++17 does not allow to be captured directly. The copy also outlives the loop.
        connect(b, &QPushButton::clicked, this, [this, id = id] { OnCommand(id); });
        b->setVisible(id != CMD_APPROVAL);
        row->addWidget(b);
    }
    row->addStretch(1);
    lay->addLayout(row, 11, 0, 1, 6);
    lay->setRowStretch(7, 1);
    ZQFormFields::FocusLinesInTurn(lay, m_grid);
    for (int c : {1, 3, 5})
        lay->setColumnStretch(c, 1);
}

// The order matters: the fields need their lists and decimals before OnClearData can put default
// values into them, and the grid needs its columns before it is emptied. OnBeginNewRecord comes
// last because it fills the number that OnClearData has just cleared.
void CBILLFrmSubmitPrice::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    CZQSWinApp& app = ZQApp();
    ZQFormFields::SetUpNumber(*this, *m_number, QStringLiteral("ZQQuotation"), 1013);
    EnableControl(IDC_DOCNO, ZQMayTypeNumber(*this));
    for (const FieldSetup& f : kSetups) {
        // A control that is not there, or is of another type, is passed over, so an entry in the
        // table without its field does no harm.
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
        // The position in the list is the value the code works with: the third entry, index 2, is
        // the zero tax type that onTaxChange and onCustomer test for. Reordering the entries would
        // change the meaning of those tests.
        case STaxType: e->InitialCombo(1055, {ZQRes("CB_TAXTYPE_1"), ZQRes("CB_TAXTYPE_2"), ZQRes("TAX_ZERO")}); break;
        case SQuoType:
            // OnClearData relies on this order too: it picks index 1 for a user with cash sales
            // alone and index 0 for one with credit sales alone.
            e->InitialCombo(1025, {ZQRes("CB_DOCTYPE_1"), ZQRes("CB_DOCTYPE_2"), ZQRes("CB_DOCTYPE_3"), ZQRes("CB_DOCTYPE_4")});
            break;
        case SAnswer:
            e->InitialCombo(2072, {ZQRes("STATUS_CUSTOMER1"), ZQRes("STATUS_CUSTOMER2"), ZQRes("STATUS_CUSTOMER3")});
            break;
        case SAmount: e->InitialNumber(0, app.AmountPoint); break;
        case SWhole: e->InitialNumber(0, 0); break;
        case SList: e->InitialComboTable(0, ds, QString::fromLatin1(f.statement)); break;
        }
    }
    // The bill discount (the company's switch and the clerk's right) and the
    // VAT rate and amount (users who may edit tax).
    ZQApplyHeaderRights(*this, {IDC_DISCOUNT, CMD_DISCOUNT, IDC_TAXRATE, IDC_TAXAMOUNT}, companyOption("BillDiscount"));
    // The totals follow the lines; a user who may edit bill totals may type them.
    const bool editTotals = app.IsAdministrator() || app.ZQOption[4] == 1;
    for (int id : {IDC_SUMITEM, IDC_EXEMPT, IDC_TOTALTAX, IDC_NET, IDC_TRANSPORT, IDC_TAXAMOUNT})
        if (auto* e = GetDlgItemT<CBMergeEdit>(id))
            e->SetReadOnly(!editTotals);

    m_grid->SetDataSource(ds);
    // One limit for each entry of kSubmitPriceColumns, in the same order. Quantity, price and
    // amount take the program's decimal places here, so a column inserted above needs its limit at
    // the same position.
    const int limits[] = {25, 255, 999, app.QtyPoint, app.PricePoint, 999, app.AmountPoint, 15, 999};
    ZQInsertSaleColumns(*m_grid, kSubmitPriceColumns, limits, kSubmitPriceShadows, ColName, companyOption("IsEditItemName") == 1, QStringLiteral("S"));
    // Prices, amounts and discounts as the clerk's rights allow.
    m_grid->SetGivenWhile([this] { return m_entering; });
    ZQApplySaleLineRights(*m_grid, ColPrice, ColDiscount, ColAmount, companyOption("DetailDiscount"));
    ZQSaleUnitList(*m_grid, ColUnit);
    m_grid->AddComboData(ColSend, QStringLiteral("Description,X,70"));
    m_grid->AddComboData(ColSend, ZQRes("OWN_RECEIVE"));
    m_grid->AddComboData(ColSend, ZQRes("SEND_TO"));
    m_grid->SetLineColor(0xE8F3FF);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGridNotify(code, col, row); });

    const struct {
        const char* column;
        const char* caption;
        // In the table below, the date columns have kind 0, the codes and texts kind 1, and the
        // day counts kind 2.
        int kind;
    } editable[] = {{"DepartCode", "DEPARTCODE", 1},      {"AllocateCode", "ALLOCATE_CODE", 1},
                    {"ProjectCode", "PROJECT_CODE", 1},    {"CreditDay", "CREDITDAY", 2},
                    {"DueDate", "ASSIGN_DATE", 0},         {"ExpireDate", "EXPDATE", 0},
                    {"ExpireCredit", "EXPCREDIT", 2},      {"MyDescription1", "ONE_DESCRIPTION", 1},
                    {"MyDescription2", "TWO_DESCRPTION", 1}, {"BillGroup", "DOCGROUP", 1},
                    {"ContactCode", "CODE_CONTACT", 1},    {"CallCheckDate", "DATED", 0},
                    {"Validity", "VALIDITY", 2},           {"SaleCode", "SALE_CODE", 1},
                    {"Subject", "SUBJECT", 1},             {"Enclosures", "ENCLOSURES", 1}};
    for (const auto& e : editable)
        AddCanEditField(QString::fromLatin1(e.column), ZQRes(e.caption), e.kind);
    // The quotations that expired since the form was last opened are offered first.
    CancelExpiredQuotations();
    OnClearData();
    OnBeginNewRecord();
}

// --- record state ------------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    // A new quotation takes the next number at once, with or without document
    // groups; the clerk may still pick a group with the number's button.
    if (m_number && !TransConfig().docFormat.isEmpty())
        m_number->RunningAgain(QString());
    // Focus goes to the number if the user may type it, otherwise straight to the customer, since
    // a disabled field cannot take the focus.
    GotoDlgCtrl(m_number && m_number->Edit()->isEnabled() ? int(IDC_DOCNO) : int(IDC_ARCODE));
}

void CBILLFrmSubmitPrice::OnClearPrimary()
{
    CMyEspeciallyFormView::OnClearPrimary();
    // The details kept outside the visible fields are reset as well; otherwise the contact,
    // currency and exchange rate of the previous document would go on into the new one.
    Other = _QUOTATIONOTHER_DATA();
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)) {
        const QString work = ZQItemDocWorkDate();
        // The work date is text with the year first, as in "2024/03/09", and is parsed by that
        // pattern. An empty one falls back to the computer's date.
        d->SetDate(work.isEmpty() ? QDate::currentDate() : QDate::fromString(work, QStringLiteral("yyyy/MM/dd")));
    }
}

void CBILLFrmSubmitPrice::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    CZQSWinApp& app = ZQApp();
    Other = _QUOTATIONOTHER_DATA();
    // The bound keeps a company setting inside the three list entries: 5 becomes 2 and -1 becomes
    // 0.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE))
        e->SetComboData(qBound(0, companyOption("DefaultTaxType"), 2));
    setNumber(IDC_TAXRATE, app.TaxRate);
    DiscountWord.clear();
    RecurNameKept.clear();
    // An empty LoadedArCode makes onCustomer take the next code it sees as the starting customer,
    // against which later typed codes are compared.
    LoadedArCode.clear();
    // Undoes the lock onCustomer sets when customer groups are in use; without this the next
    // record could not be given a customer.
    EnableControl(IDC_ARCODE, true);
    EnableControl(IDC_SALECODE, true);
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_SALECODE))
        e->SetComboData(app.UserCode);
    // With LoadedTaxRate at 0, onTaxChange falls back to the program's rate until a customer
    // supplies one.
    ZeroTaxAmount = BillBeforeTax = AfterDiscount = LoadedTaxRate = 0;
    // The cancel checks read these flags, so they must not carry over from the document shown
    // before.
    LoadedConfirm = LoadedCancel = LoadedBillStatus = 0;
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE)) {
        const QString work = ZQItemDocWorkDate();
        d->SetDate(work.isEmpty() ? QDate::currentDate() : QDate::fromString(work, QStringLiteral("yyyy/MM/dd")));
    }
    if (m_number)
        m_number->ClearData();
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_ANSWER))
        e->SetComboData(1);
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_QUOTYPE)) {
        // A user allowed one kind of sale only keeps to it.
        const ZQDialogOptions& user = ZQDlgOptions();
        // The two rights differ when exactly one kind of sale is allowed: cash 1 and credit 0
        // gives type 1 and locks the field. With equal rights the company's default is used,
        // bounded to the four entries.
        const bool fixed = user.IsBillCash != user.IsBillCredit;
        e->SetComboData(fixed ? (user.IsBillCash == 1 ? 1 : 0) : qBound(0, companyOption("DefItemBillType"), 3));
        if (fixed)
            EnableControl(IDC_QUOTYPE, false);
    }
    for (int id : {IDC_ARNAME, IDC_ARCODE, IDC_DEPART, IDC_VALIDITY, IDC_EXPIREDAYS, IDC_EXPIREDATE, IDC_ANSWERDAYS,
                   IDC_CALLDATE, IDC_CREDITDAY, IDC_DUEDATE, IDC_DELIVERYDAY, IDC_DELIVERYDATE, IDC_SUMITEM, IDC_DISCOUNT,
                   IDC_TAXAMOUNT, IDC_TOTALTAX, IDC_EXEMPT, IDC_NET, IDC_TRANSPORT, IDC_INFO})
        SetDlgItemText(id, QString());
    if (m_grid) {
        m_grid->DeleteContents();
        m_grid->Redraw();
    }
    GotoDlgCtrl(IDC_DOCNO);
}

// --- small helpers ---------------------------------------------------------------------------------------

int CBILLFrmSubmitPrice::comboIndex(int id) const
{
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    // A missing field and a value that is not a number both give 0, which is also the first entry
    // of a list, so a caller cannot tell them apart.
    return e ? e->GetComboData().toInt() : 0;
}

int CBILLFrmSubmitPrice::companyOption(const char* column) const { return ZQItemDocCompanyInt(DataSource(), column); }

QString CBILLFrmSubmitPrice::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

QString CBILLFrmSubmitPrice::lineCode(int col, int row) const { return ZQFormFields::LineCode(*m_grid, col, row); }

QString CBILLFrmSubmitPrice::listCode(int id) const
{
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    return e ? e->GetComboData().trimmed() : QString();
}

double CBILLFrmSubmitPrice::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    // Quantity and price have decimal places of their own; any other column is read with those of
    // amounts.
    const int decimals = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

// A negative decimals argument stands for the decimal places of amounts.
double CBILLFrmSubmitPrice::shadowNumber(int s, int row, int decimals) const
{
    return MoneyValue(m_grid->GetShadowData(s, row), decimals < 0 ? ZQApp().AmountPoint : decimals);
}

double CBILLFrmSubmitPrice::fieldNumber(int id) const { return ZQFormFields::Number(*this, id); }

void CBILLFrmSubmitPrice::setNumber(int id, double value, int decimals)
{
    ZQFormFields::SetNumber(*this, id, value, decimals);
}

bool CBILLFrmSubmitPrice::refuse(const QString& text, int focusId) { return ZQFormFields::Refuse(this, *this, text, focusId); }

bool CBILLFrmSubmitPrice::refuseKey(const char* key, int focusId) { return refuse(ZQRes(key), focusId); }

// Sorts a line by its tax mark: 1 or 2 if the matching switch keeps that kind apart, otherwise 0
// for the ordinary lines. A line marked 2 while IsZeroTaxApart is 0 therefore counts as ordinary.
int CBILLFrmSubmitPrice::amountClass(int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int except = m_grid->GetShadowData(ShExceptTax, row).toInt();
    return except == 1 && app.IsExceptTaxApart == 1 ? 1 : except == 2 && app.IsZeroTaxApart == 1 ? 2 : 0;
}

// --- header handlers -----------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    // Every selection change ends here, but the tax type alone recalculates; other lists are read
    // when their value is needed.
    if (code == FN_SELCHANGE) {
        if (id == IDC_TAXTYPE)
            onTaxChange();
        return;
    }
    if ((code == FN_LINK_PICKED || code == FN_LOOKUP) && id == IDC_ARCODE) {
        // A customer picked from the list takes over the card's values. A code typed by hand
        // arrives below as not picked, and then the card mostly fills what is still empty.
        onCustomer(true);
        return;
    }
    // Leaving a field that was not edited does nothing, so merely tabbing through does not
    // recalculate or replace a value.
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    switch (id) {
    case IDC_ARCODE: onCustomer(false); break;
    case IDC_TAXRATE: onTaxChange(); break;
    // The fields below work in pairs: typing the days sets the date and typing the date sets the
    // days, each counted from the document date.
    case IDC_EXPIREDAYS: daysToDate(IDC_EXPIREDAYS, IDC_EXPIREDATE); break;
    case IDC_EXPIREDATE: dateToDays(IDC_EXPIREDATE, IDC_EXPIREDAYS); break;
    case IDC_ANSWERDAYS: daysToDate(IDC_ANSWERDAYS, IDC_CALLDATE); break;
    case IDC_CALLDATE: dateToDays(IDC_CALLDATE, IDC_ANSWERDAYS); break;
    case IDC_CREDITDAY: daysToDate(IDC_CREDITDAY, IDC_DUEDATE); break;
    case IDC_DUEDATE: dateToDays(IDC_DUEDATE, IDC_CREDITDAY); break;
    case IDC_DELIVERYDAY: daysToDate(IDC_DELIVERYDAY, IDC_DELIVERYDATE); break;
    case IDC_DELIVERYDATE: dateToDays(IDC_DELIVERYDATE, IDC_DELIVERYDAY); break;
    case IDC_SUMITEM:
    case IDC_TRANSPORT:
    case IDC_TAXAMOUNT:
    case IDC_EXEMPT: onTotalTyped(id); break;
    case IDC_DISCOUNT: {
        // A typed bill discount amount stands; the word goes when it is none.
        const double typed = fieldNumber(IDC_DISCOUNT);
        // The discount is kept as a word, so the typed amount is turned into one without thousands
        // separators: 1250 at two decimals is formatted as "1,250.00" and kept as "1250.00". Zero
        // or less leaves the word empty. The word must be set before CalcBillTax runs.
        DiscountWord = typed <= 0 ? QString() : MoneyType(typed, ZQApp().AmountPoint).remove(QLatin1Char(','));
        CalcBillTax();
        break;
    }
    default: break;
    }
}

void CBILLFrmSubmitPrice::daysToDate(int daysId, int dateId) { ZQSaleDaysToDate(*this, IDC_DOCDATE, daysId, dateId); }

void CBILLFrmSubmitPrice::dateToDays(int dateId, int daysId) { ZQSaleDateToDays(*this, IDC_DOCDATE, dateId, daysId); }

void CBILLFrmSubmitPrice::onTaxChange()
{
    CZQSWinApp& app = ZQApp();
    // Type 2 forces the rate to 0, and leaving it must bring a rate back. With a customer rate of
    // 7, choosing type 2 shows 0 and choosing type 0 again restores 7; without a loaded rate the
    // program's rate is used.
    if (taxType() == 2)
        setNumber(IDC_TAXRATE, 0);
    else if (fieldNumber(IDC_TAXRATE) <= 0)
        setNumber(IDC_TAXRATE, LoadedTaxRate > 0 ? LoadedTaxRate : app.TaxRate);
    // Each line with an item is worked out again as though its quantity had changed. The totals
    // follow once, after the loop, because they build on the finished lines.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            RecalcLine(row, ColQty);
    RecalcTotals();
}

void CBILLFrmSubmitPrice::setHomeAmounts()
{
    const int digits = ZQApp().AmountPoint;
    // The previous state is put back at the end instead of plain false, so a caller that is itself
    // writing cells keeps its flag up.
    bool was = m_entering;
    m_entering = true;
    // Each home amount is the line's net amount times the exchange rate, rounded to amount
    // decimals: 100.50 at a rate of 35.5 gives 3567.75.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        m_grid->SetShadowData(MoneyType(ZQRound(shadowNumber(ShNetAmount, row) * exchangeRate(), digits), digits), ShHomeAmount,
                              row);
    m_entering = was;
}

// Brings the customer's card into the header. With picked true the card replaces salesperson,
// contact, discount, credit days and currency; with false it fills the first four where they are
// empty and leaves the currency alone. Tax type and rate are taken from the card either way.
void CBILLFrmSubmitPrice::onCustomer(bool picked)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString code = GetDlgItemText(IDC_ARCODE).trimmed();
    // The first code met becomes the starting customer, so typing it does not touch the line
    // discounts, while a different code typed later does.
    if (LoadedArCode.isEmpty())
        LoadedArCode = code;
    CQRowset rs(ds);
    // An empty code skips the query. Empty code, failed query and unknown customer all end in the
    // same branch, which clears the customer's fields and returns before any total is touched.
    // Fields are read by position below, counted from 1, so the numbers must follow any change to
    // the column list.
    const bool found = !code.isEmpty()
                       && rs.Open(QStringLiteral("SELECT Name1, Name2, TaxType, DefaultTaxRate, SaleCode, DefContactCode, Discount,"
                                                 " DetailDiscount, BillCredit, HomeCurCode FROM ZQAR WHERE Code = ?"),
                                  {code})
                       && !rs.IsEOF();
    if (!found) {
        for (int id : {IDC_ARNAME, IDC_SALECODE, IDC_CREDITDAY, IDC_DUEDATE, IDC_ARCODE})
            SetDlgItemText(id, QString());
        setNumber(IDC_TAXRATE, app.TaxRate);
        DiscountWord.clear();
        ZQUi().MessageBox(this, ZQRes("SET_ARCODE_WRONG"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_ARCODE);
        return;
    }
    SetDlgItemText(IDC_ARNAME, ZQMasterName(ZQNameKind::Customer, rs, 1, 2));
    // With customer groups in use the code is locked once a customer is found, until OnClearData
    // opens it again.
    if (app.IsCustGroup == 1)
        EnableControl(IDC_ARCODE, false);
    const int tax = qBound(0, rs.GetFieldValueInt(3), 2);
    TakeCardTaxType(IDC_TAXTYPE, tax, code);
    // Tax type 2 has no VAT; a negative or missing rate is the company's.
    double rate = tax == 2 ? 0 : rs.GetFieldValueEx(4).isNull() ? app.TaxRate : rs.GetFieldValueDouble(4, app.AmountPoint);
    if (rate < 0)
        rate = app.TaxRate;
    setNumber(IDC_TAXRATE, rate);
    // Remembered so that onTaxChange can restore this rate after a spell with tax type 2.
    LoadedTaxRate = rate;
    if (picked || listCode(IDC_SALECODE).isEmpty())
        GetDlgItemT<CBMergeEdit>(IDC_SALECODE)->SetComboData(rs.GetFieldValue(5).trimmed());
    if (picked || Other.ContactCode.isEmpty())
        Other.ContactCode = rs.GetFieldValue(6).trimmed();
    if (picked || DiscountWord.isEmpty())
        DiscountWord = rs.GetFieldValue(7).trimmed();
    // Placed after the card's discount was taken, so a company without bill discounts drops that
    // word as well as an older one.
    if (companyOption("BillDiscount") == 0)
        DiscountWord.clear();
    if (picked || GetDlgItemText(IDC_CREDITDAY).trimmed().isEmpty()) {
        SetDlgItemText(IDC_CREDITDAY, QString::number(int(MoneyValue(rs.GetFieldValue(9), 0))));
        // Setting the text from code does not itself move the due date, so it is worked out here
        // from the new credit days.
        daysToDate(IDC_CREDITDAY, IDC_DUEDATE);
    }
    if (picked && app.IsMultiCurrency == 1) {
        Other.CurrencyCode = rs.GetFieldValue(10).trimmed();
        // The rate is read with nine decimals because rounding it like an amount would falsify the
        // converted totals.
        Other.ExchangeRate = MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"),
                                                          QStringLiteral("ExchangeRate"), Other.CurrencyCode),
                                        9);
    }
    // Another customer's line discount on the lines.
    if (companyOption("DetailDiscount") == 1 && (picked || code != LoadedArCode))
        customerLineDiscounts(rs.GetFieldValue(8).trimmed());
    RecalcTotals();
}

void CBILLFrmSubmitPrice::customerLineDiscounts(const QString& word)
{
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        // The flag covers the write alone and is down again before RecalcLine. An empty word is
        // written too, which removes the former customer's discount from the line.
        m_entering = true;
        m_grid->SetData(word, ColDiscount, row);
        m_entering = false;
        RecalcLine(row, ColDiscount);
    }
}

// --- commands and keys -----------------------------------------------------------------------------------

// The commands the main window hands to the form first.
bool CBILLFrmSubmitPrice::HandlesViewCommand(quint32 id) const
{
    // An id listed here must also have a case in OnCommand, because RunViewCommand goes there
    // first.
    for (int own : {int(CMD_TOTALS), int(CMD_FUNCTIONS), int(CMD_ROUTE), int(CMD_CANCEL), int(CMD_CONFIRM)})
        if (id == quint32(own))
            return true;
    return CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CBILLFrmSubmitPrice::RunViewCommand(quint32 id)
{
    // The base class gets the command if OnCommand does not know it. A refused command still
    // returns true, so the base class does not carry it out after the refusal.
    return OnCommand(int(id)) || CMyEspeciallyFormView::RunViewCommand(id);
}

bool CBILLFrmSubmitPrice::OnCommand(int id)
{
    switch (id) {
    case CMD_ROUTE: ShowDocMovement(); return true;
    case CMD_DETAILS: EditHeaderDetails(); return true;
    case CMD_PRINT: RecPrint(); return true;
    case CMD_CANCEL:
        // A new record is not stored yet, so there is nothing to cancel and the command ends
        // without a message.
        if (IsNewRecord())
            return true;
        if (LoadedConfirm == 1) {
            refuseKey("CANNOT_CANCEL");
            return true;
        }
        if (CanCancelQuotation())
            CancelDocument(QStringLiteral("ZQQuotation"), CurrentKey());
        return true;
    case CMD_CONFIRM:
        // Confirming needs the user's option or an administrator. The right is checked before the
        // record state, so a user without it gets the message on a new record as well.
        if (ZQApp().ZQOption[8] != 1 && !ZQApp().IsAdministrator())
            refuseKey("NOT_CONFIRM_NO");
        else if (!IsNewRecord())
            ConfirmDocument(QStringLiteral("ZQQuotation"), CurrentKey(), QStringLiteral("DocNo"));
        return true;
    case CMD_TOTALS: OnTotalsMenu(QCursor::pos()); return true;
    case CMD_FUNCTIONS: OnFunctionMenu(QCursor::pos()); return true;
    case CMD_APPROVAL: SendApprovalNotice(); return true;
    case CMD_DISCOUNT: OnDiscountButton(); return true;
    case CMD_UPDATE: OnUpdateQuotations(); return true;
    default: return false;
    }
}

// A result of 1 allows the cancel; otherwise the refusal has already been shown to the user. A
// document cancelled before gets its own message, tested first, so it is not reported as confirmed
// or used.
int CBILLFrmSubmitPrice::CanCancelQuotation()
{
    if (LoadedCancel == 1)
        return refuseKey("MSG_CANNOT_CANCEL");
    if (LoadedConfirm == 1 || LoadedBillStatus == 1)
        return refuseKey("CANNOT_CANCEL");
    return 1;
}

void CBILLFrmSubmitPrice::EditHeaderDetails()
{
    // The dialog works directly on Other through the pointer, so the net amount, customer and home
    // amount are brought up to date from the form before it opens.
    Other.NetAmount = fieldNumber(IDC_NET);
    Other.ArCode = GetDlgItemText(IDC_ARCODE).trimmed();
    Other.HomeAmount = Other.NetAmount * exchangeRate();
    CBILLDlgQuotationOther dlg(&Other);
    dlg.DoModal();
    // The exchange rate may have been changed in the dialog, so the home amounts of the lines are
    // worked out again after it closes, whatever way it was closed.
    setHomeAmounts();
}

// --- views ------------------------------------------------------------------------------------------------

void CBILLFrmSubmitPrice::ShowDocMovement()
{
    const QString no = m_number->GetData().trimmed();
    // Lists the sales order lines and invoice lines that name this quotation and are not
    // cancelled. Both halves must offer the same columns in the same order, and the sort counts
    // them by position: date, then number. All four texts go in through a single arg call, so a
    // "%1" inside a document number is not taken for a marker.
    ZQShowTakingLines(this, QStringLiteral("SELECT s.DocDate, s.DocNo, s.ItemCode, %4 AS ItemName, %1 AS MyDesc, s.Qty, s.Amount"
                                " FROM ZQSaleOrderSub s LEFT JOIN ZQItem i ON i.Code = s.ItemCode"
                                " WHERE s.StkReserveNo = %3 AND s.IsCancel = 0 AND s.TransState = 0"
                                " UNION ALL SELECT v.DocDate, v.DocNo, v.ItemCode, %4 AS ItemName, %2 AS MyDesc, v.Qty, v.Amount"
                                " FROM ZQARInvoiceSub v LEFT JOIN ZQItem i ON i.Code = v.ItemCode"
                                " WHERE v.SORefNo = %3 AND v.IsCancel = 0 AND v.TransState = 0 AND v.RefType = 2"
                                " ORDER BY 1, 2")
                     .arg(ZQQuote(ZQRes("SALE_REV_ITEM")), ZQQuote(ZQRes("SALE_GOOD_SERVICE")), ZQQuote(no),
                          ZQMasterNameColumn(ZQNameKind::Item, QStringLiteral("i"))),
                      ZQRes(QStringLiteral("QUOTE_MOVEMENT_TITLE")).arg(no), ZQRes(QStringLiteral("QUOTE_MOVEMENT_HEADING")).arg(no));
}

// --- the expiry sweep ---------------------------------------------------------------------------------------

namespace {
// Quotations expired by the cut-off: an expiry date on or before it, not
// cancelled, not accepted by the customer. The cut-off is bound as a parameter.
const char* const kExpired = "COALESCE(ExpireDate, '') <> '' AND ExpireDate <= ? AND COALESCE(IsCancel, 0) = 0"
                             " AND COALESCE(AssertStatus, 0) <> 1";
} // namespace

// The cut-off day itself counts as expired: with "2024/05/10" a quotation expiring on that day is
// listed and one expiring on "2024/05/11" is not. An empty cut-off and a failed query both give an
// empty list.
QStringList CBILLFrmSubmitPrice::ExpiredQuotations(CQDataSource& ds, const QString& cutOff)
{
    QStringList out;
    CQRowset rs(ds);
    if (cutOff.isEmpty() || !rs.Open(QStringLiteral("SELECT DocNo FROM ZQQuotation WHERE %1 ORDER BY DocNo").arg(QLatin1String(kExpired)),
                                     {cutOff}))
        return out;
    for (; !rs.IsEOF(); rs.FetchRow())
        out << rs.GetFieldValue(1);
    return out;
}

// Cancels the given quotations with their lines in one unit of work, so either all of the changes
// stay or none. The result tells whether the unit succeeded, not whether anything was cancelled;
// that is what the count is for.
bool CBILLFrmSubmitPrice::CancelQuotations(CQDataSource& ds, const QStringList& docNos, const QString& cutOff, int* cancelled)
{
    int done = 0;
    const bool ok = ZQRunUnitOfWork(ds, [&]() {
        // Counting starts inside the unit, so running the block again would not add to an earlier
        // count.
        done = 0;
        for (const QString& no : docNos) {
            // Only what is still expired: a second run, or a quotation accepted meanwhile, changes nothing.
            const int n = ds.Execute(QStringLiteral("UPDATE ZQQuotation SET IsCancel = 1 WHERE DocNo = ? AND %1").arg(QLatin1String(kExpired)),
                                     {no, cutOff});
            if (n < 0)
                return false;
            // No row changed means this quotation no longer meets the condition, so its lines are
            // left alone and it is not counted. Of three numbers with one accepted meanwhile, two
            // are counted.
            if (n == 0)
                continue;
            ++done;
            if (ds.Execute(QStringLiteral("UPDATE ZQQuotationSub SET IsCancel = 1 WHERE DocNo = ?"), {no}) < 0)
                return false;
        }
        return true;
    });
    // After a failure the count is 0, since the changes counted so far do not stay.
    if (cancelled)
        *cancelled = ok ? done : 0;
    return ok;
}

int CBILLFrmSubmitPrice::CancelExpiredQuotations()
{
    CQDataSource& ds = DataSource();
    // Only a user who may cancel documents is offered the cancel.
    const CZQSWinApp& app = ZQApp();
    if (!app.IsAdministrator() && app.ZQOption[14] != 1)
        return 0;
    // The cut-off is the work date, the date a new quotation of this opening
    // is dated on (today when no work date is set), not the computer's clock.
    const QString cutOff = ZQItemDocWorkDate();
    // The question appears if at least one quotation has expired; an empty list ends the sweep
    // before any message.
    if (ExpiredQuotations(ds, cutOff).isEmpty()
        || ZQUi().MessageBox(this, ZQRes("LIST_QUOTATION_EXPIRE"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    CMyMultiSelect picker;
    picker.SetTitle(ZQRes("QUOTATION_EXPIREDATE"));
    picker.SetTable(QStringLiteral("ZQQuotation"), QStringLiteral("DocNo"));
    picker.SetSortBy(QStringLiteral("ZQQuotation.DocNo"));
    // States the same condition as kExpired, with table names and the cut-off as quoted text
    // because the picker takes a plain filter. The two must be changed together, or the picker
    // would offer quotations that the update then skips.
    picker.SetExFilter(QStringLiteral("COALESCE(ZQQuotation.ExpireDate, '') <> '' AND ZQQuotation.ExpireDate <= %1"
                                      " AND COALESCE(ZQQuotation.IsCancel, 0) = 0 AND COALESCE(ZQQuotation.AssertStatus, 0) <> 1")
                           .arg(ZQQuote(cutOff)));
    CQRowset chosen(ds);
    if (!picker.Browse(chosen, QStringLiteral("QuotationTransConfig")))
        return 0;
    QStringList docNos;
    // The rowset stands on its first row after the choice, so that row is read before FetchRow
    // moves on; the count guards the case of nothing chosen.
    for (bool more = chosen.GetRecordCount() > 0; more; more = chosen.FetchRow())
        docNos << chosen.GetFieldValue("DocNo");
    int cancelled = 0;
    if (!CancelQuotations(ds, docNos, cutOff, &cancelled))
        ZQUi().MessageBox(this, ZQRes("CANNOT_SAVE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    // Can be less than the number chosen, because quotations that stopped qualifying in the
    // meantime are not counted.
    return cancelled;
}
