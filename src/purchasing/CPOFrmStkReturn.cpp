/*
 * Runs the entry form for goods sent back to a supplier and for price reductions on goods already
 * received. The grid holds the lines while they are edited: its visible columns show what the user
 * works with, and its shadow columns keep the source receipt line, the earlier quantities and the
 * derived amounts. Lines come from a receipt, from an item code or from the stored document, and
 * edits to quantity, price, discount or amount go through RecalcLineAmount, which ends by
 * refreshing the totals. The tax type and rate must be set before that, because both steps read
 * them. While rows are loaded in bulk, m_filling keeps the grid's notifications from starting
 * further work.
 */
#include "CPOFrmStkReturn.h"
#include "CPOFrmStkReturnParts.h"
#include "ZQLotLookup.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CLIBDlgLotOut.h"
#include "CMakeSQLScript.h"
#include "CMyDlgShowBalance.h"
#include "CPODlgHistoryPurchase.h"
#include "CPODlgOtherDetailStkReturn.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPriceLookup.h"
#include "ZQSideCommon.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQSupplierNotePosting.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

ZQ_REGISTER_VIEW(CPOFrmStkReturn);

namespace {

using StkReturnForm = CPOFrmStkReturn;
using K = ZQFormFields::FieldKind;

// This table drives both the layout in the constructor and the clearing in OnClearData, so a field
// added here is placed and emptied without further code. The last two numbers are the grid row and
// column. Row 7 is left out because the constructor puts the goods grid there.
const std::vector<ZQFormFields::FieldPlace>& headerFields()
{
    static const std::vector<ZQFormFields::FieldPlace> f = {
        {StkReturnForm::IDC_DOCNO, K::Number, "REFUND_DOCNO", 0, 0},        {StkReturnForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
        {StkReturnForm::IDC_APCODE, K::Edit, "APCODE", 1, 0},               {StkReturnForm::IDC_APNAME, K::Display, nullptr, 1, 2},
        {StkReturnForm::IDC_RECEIPT, K::Edit, "PO_GOODS_RECEIVE", 2, 0},    {StkReturnForm::IDC_RETURNTYPE, K::Edit, "RETURN_TYPE", 2, 2},
        {StkReturnForm::IDC_DEPART, K::Edit, "DEPART_CODE", 3, 0},          {StkReturnForm::IDC_CAUSE, K::Edit, "CAUSE_REFUND", 3, 2},
        {StkReturnForm::IDC_PROJECT, K::Edit, "PROJECT", 4, 0},             {StkReturnForm::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 4, 2},
        {StkReturnForm::IDC_BILLGROUP, K::Edit, "BILLGROUP", 5, 0},         {StkReturnForm::IDC_REMARK, K::Edit, "REMARK", 5, 2},
        {StkReturnForm::IDC_CURRENCY, K::Edit, "CURRENCY", 6, 0},           {StkReturnForm::IDC_RATE, K::Edit, "EXCHANGE_RATE", 6, 2},
        {StkReturnForm::IDC_TAXABLE, K::Edit, "CALC_TAXAMOUNT", 8, 0},      {StkReturnForm::IDC_EXEMPT, K::Edit, "SUM_EXCEPT_TAX", 8, 2},
        {StkReturnForm::IDC_NET, K::Edit, "NETAMOUNT", 9, 0},
    };
    return f;
}

// One visible goods column: the text key of its heading, its width and its starting cell kind. The
// kind is not final, as applyCellKinds changes some of them with the return type.
struct StkReturnColumnDef {
    const char* key;
    int width, kind;
};
// The position in this array is the column number that the Col constants address. The limits array
// in OnInitialUpdate runs parallel to it, so a column inserted here needs an entry at the same
// place there.
const StkReturnColumnDef kStkReturnColumns[] = {
    {"ITEMCODE", 80, GRID_PICK},        {"ITEMNAME", 160, GRID_TEXT_LOCKED}, {"PO_BUYTRANS", 90, GRID_TEXT_LOCKED},
    {"WAREHOUSE_ITEM", 60, GRID_LIST},  {"SHELF", 60, GRID_LIST},            {"UNITCODE", 60, GRID_LIST},
    {"STKREFUND_NUMBER", 70, GRID_NUMBER}, {"BUYPRICE_DECREASE", 70, GRID_NUMBER_LOCKED},
    {"DISCOUNT", 70, GRID_TEXT_LOCKED}, {"AMOUNT", 90, GRID_NUMBER_LOCKED},
};
// The position of a name is the number of its shadow column, so the order must follow the Sh
// constants. FillLineFromItem also relies on CategoryCode to FormatCode standing next to each
// other in this order.
const char* const kStkReturnShadows[] = {
    "RowOrder",     "ItemType",     "MyDescription", "ProjectCode",  "AllocateCode", "OppositeQty",   "OppositeUnit",
    "ExceptTax",    "BarCode",      "CategoryCode",  "GroupCode",    "BrandCode",    "TypeCode",      "FormatCode",
    "OldUnitCode",  "OldInvoiceUnit", "NetAmount",   "HomeAmount",   "BillQty",      "RefDocNo",      "OldQty",
    "SetCode",      "DepartCode",   "CurrencyCode",  "ExchangeRate", "StockProcess", "LotScript",     "DiscountAmount",
    "LineNumber",   "RefLineNumber", "LotNumber",    "ColorCode",    "SizeCode",     "StyleCode",     "BehindIndex",
    "OldItemCode",  "OldWHCode",    "OldShelfCode"};
// This catches a name added or dropped without its constant. It compares only the counts, so two
// names swapped by mistake would still compile.
static_assert(std::size(kStkReturnShadows) == StkReturnForm::ShOldShelf + 1, "one name for every hidden goods column");

using zqstkreturn::itemInt;
using zqstkreturn::kLineTexts;
using zqstkreturn::kOpenReceipt;

} // namespace

CPOFrmStkReturn::CPOFrmStkReturn()
    : ZQStkRefundForm({IDD, kBillType, kCommand, kFormatGroup, "20012", "POStkReturnConfig", IDC_REMARK, IDC_CURRENCY, 1056})
{
    SetLineTable(QStringLiteral("ZQStkRefundSub"));
    // The chain describes the stored document as data: its number, date, lines, and what it posts
    // or takes from. OnLoadData finds the lots and the ledger entries again by the same
    // kSerialKind and kSource, so a change to either must reach both places.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQStkRefund"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .Lines({QStringLiteral("ZQStkRefundSub")})
                    .GLLines()
                    .Serials(kSerialKind)
                    .Lots(kSerialKind)
                    // Goods sent back leave the receipt lines only what is still returnable.
                    .TakesFrom(ZQPurchaseReturnRule(), QStringLiteral("ZQStkRefundSub"))
                    .Balance(QStringLiteral("ZQStkRefund"))
                    .Stock(kQueueStkReturn, QStringLiteral("ZQStkRefundSub"))
                    .Voucher(kGLGroup, kSource)
                    .Log(IDD, QStringLiteral("SAVE_APRETURN"), QStringLiteral("DELETE_APRETURN"), QStringLiteral("CANCEL_APRETURN")));

    // The header fields from the table report through this one callback, and onFieldNotify tells
    // them apart by control id.
    QGridLayout* lay = ZQFormFields::LayOut(this, *this, headerFields(), m_number,
                                            [this](CBMergeEdit* field, int code) { onFieldNotify(field, code); });
    m_goods = new CBInputListWnd(this, IDC_GOODS);
    RegisterControl(IDC_GOODS, m_goods);
    // The goods grid spans all five layout columns in the row the field table leaves free. The
    // stretch set on row 7 below gives it the extra height when the window grows.
    lay->addWidget(m_goods, 7, 0, 1, 5);
    auto* check = RegisterControlT(CMD_CHECK_STOCK, new QPushButton(ZQRes("CHECK_STOCKREWOAD"), this));
    // The result is ignored here because a shortage is reported by stockCoversGoods itself.
    connect(check, &QPushButton::clicked, this, [this] { stockCoversGoods(); });
    lay->addWidget(check, 9, 2);
    lay->addWidget(DocStatusLabel(), 0, 4);
    lay->setRowStretch(7, 1);
    for (int c : {1, 3})
        lay->setColumnStretch(c, 1);
}

CPOFrmStkReturn::~CPOFrmStkReturn() = default;

// Reads a numeric cell with the decimals of its column: quantity and price have their own setting,
// and every other column is read with the amount's decimals. It is therefore meant for number
// columns only.
double CPOFrmStkReturn::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int digits = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_goods->GetData(col, row), digits);
}

// A negative combo index, as when nothing is selected, counts as 0, the kind that sends goods
// back.
int CPOFrmStkReturn::ReturnType() const { return qMax(0, Field(IDC_RETURNTYPE)->GetComboIndex()); }

// --- set-up, new document, clearing ----------------------------------------------------------------

void CPOFrmStkReturn::OnInitialUpdate()
{
    ZQStkRefundForm::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    const CZQSWinApp& app = ZQApp();
    SetUpCommonFields();
    Field(IDC_RECEIPT)->InitialLink(1014, nullptr, QString(), QStringLiteral("Code"), QString());
    // The order of the entries fixes the type numbers used throughout: the first is 0, goods sent
    // back, and the second is 1, a price lowered. Swapping them would change the meaning of stored
    // documents.
    Field(IDC_RETURNTYPE)->InitialCombo(1015, {ZQRes("DEBT_TYPE4"), ZQRes("DEBT_TYPE2")}, QStringLiteral("MyDescription,X,150"));
    const std::pair<int, int> numbers[] = {{IDC_TAXABLE, 1052}, {IDC_EXEMPT, 1064}, {IDC_NET, 1062}};
    for (const auto& [id, button] : numbers)
        Field(id)->InitialNumber(button, app.AmountPoint, 1);
    // The same setting also decides whether the Home key and a changed date check the stock.
    EnableControl(CMD_CHECK_STOCK, app.ItemWarehouseRestriction != 0);

    m_goods->SetDataSource(ds);
    const int limits[] = {999, 999, 999, 999, 999, 999, app.QtyPoint, app.PricePoint, 999, app.AmountPoint};
    const bool editName = ZQSide::ConfigOption(*ds, "IsEditItemName", 0) == 1;
    // The loop takes heading, width, kind and limit by the same index. Only the name column can
    // differ from its table entry: it becomes editable when the IsEditItemName option is 1.
    for (int c = 0; c < int(std::size(kStkReturnColumns)); ++c)
        m_goods->InsertColumn(c, ZQRes(kStkReturnColumns[c].key), kStkReturnColumns[c].width, c == ColName && editName ? GRID_TEXT : kStkReturnColumns[c].kind,
                              QString(), limits[c]);
    // Inserted strictly by position, so that the Sh constants reach the column whose name stands
    // at that place.
    for (int s = 0; s < int(std::size(kStkReturnShadows)); ++s)
        m_goods->InsertShadowColumn(s, QString::fromLatin1(kStkReturnShadows[s]));
    const struct {
        int col;
        const char* columns;
        const char* sql;
        const char* key;
    } lists[] = {
        {ColWH, "WH Code,Code,70^WH Name,Name,150", "SELECT DISTINCT Code, Name FROM ZQWarehouse", "Code"},
        {ColShelf, "Shelf Code,Code,70^Shelf Name,Name,150", "SELECT Code, Name FROM ZQShelf", "Code"},
        {ColUnit, "Unit Code,Code,50^Unit Name,Name,150", "SELECT Code,Name FROM ZQItemUnit ", "Code"},
    };
    for (const auto& l : lists)
        for (const char* t : {l.columns, l.sql, l.key})
            m_goods->AddComboData(l.col, QString::fromLatin1(t));
    m_goods->SetLineColor(0xFFFDD5);
    m_goods->SetOtherCommandIcon(196);
    m_goods->SetDeleteSelectRow(0);
    m_goods->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGoodsNotify(code, col, row); });
    IsPeriodClosed(DataSource(), ZQFormFields::StoredDate(*this, IDC_DOCDATE), true);
    // Clearing must wait until the columns exist, because it empties the grid and sets the cell
    // kinds of four of its columns. It also puts the defaults in place before the new record
    // begins.
    OnClearData();
    OnBeginNewRecord();
}

void CPOFrmStkReturn::OnClearData()
{
    ZQStkRefundForm::OnClearData();
    CQDataSource& ds = DataSource();
    // The stock asked for this document's number is asked afresh for the next one.
    if (!m_number->GetData().trimmed().isEmpty())
        ZQForgetStockRequests(ds, ZQStockRequestKey(QStringLiteral("20012"), m_number->GetData().trimmed()));
    ClearTaxLines();
    ClearGLLines();
    IsManualKey = 0;
    GLFormat = GetDefaultGLFormat(ds, kFormatGroup);
    // Emptied only at this point, since the key of the stock requests dropped above is built from
    // the number.
    m_number->ClearData();
    // A new document starts on the working date from the options, not on today's date. The format
    // string in the parse below must match the stored form, as QDate::fromString returns an
    // invalid date for text that does not fit it.
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    if (work.isEmpty())
        Field(IDC_DOCDATE)->ClearData();
    else
        Field(IDC_DOCDATE)->SetDate(QDate::fromString(work, QStringLiteral("yyyy/MM/dd")));
    // The number and date are skipped because they have just been dealt with. A control that Field
    // does not return as an edit field, such as a plain display, has its text emptied instead.
    for (const ZQFormFields::FieldPlace& f : headerFields())
        if (f.id != IDC_DOCNO && f.id != IDC_DOCDATE) {
            if (CBMergeEdit* e = Field(f.id))
                e->ClearData();
            else
                SetDlgItemText(f.id, QString());
        }
    // Set after the loop, which has just cleared this combo. Together with applyCellKinds(0) and
    // m_loadedType = 0 below it puts the combo, the grid and the remembered type on the same kind;
    // changing one alone would make them disagree.
    Field(IDC_RETURNTYPE)->SetComboData(0);
    m_goods->DeleteContents();
    applyCellKinds(0);
    m_goods->Redraw();
    m_loadedType = 0;
    ClearState();
    // Forgetting the checked date lets the next document ask for the stock of the same day again.
    m_checkedDate.clear();
    // The option is forced into the range 0 to 2, so a configured 5 acts as 2 and a negative value
    // as 0.
    m_taxType = qBound(0, ZQSide::ConfigOption(ds, "DefaultTaxType", 0), 2);
    m_taxRate = ZQApp().TaxRate;
    m_taxAmount = m_zeroTax = 0;
    m_storedReceipts.clear();
    GotoDlgCtrl(IDC_DOCNO);
}

void CPOFrmStkReturn::applyCellKinds(int type)
{
    // A price lowered moves no goods: its price is typed; goods sent back are counted.
    m_goods->SetColStyle(ColQty, type == 1 ? GRID_NUMBER_LOCKED : GRID_NUMBER);
    // Price and discount open exactly when the quantity locks. The amount stays locked for both
    // types, so on screen it follows from the other cells.
    m_goods->SetColStyle(ColPrice, type == 1 ? GRID_NUMBER : GRID_NUMBER_LOCKED);
    m_goods->SetColStyle(ColDiscount, type == 1 ? GRID_TEXT : GRID_TEXT_LOCKED);
    m_goods->SetColStyle(ColAmount, GRID_NUMBER_LOCKED);
}

// --- the header ------------------------------------------------------------------------------------------

void CPOFrmStkReturn::returnTypeChanged()
{
    // A new document may switch freely. For a stored one, the combo is put back to the loaded type
    // after the refusal; should that raise another notification, the types are equal by then and
    // nothing is refused twice.
    const int type = ReturnType();
    // A stored document keeps the kind it was saved with.
    if (!IsNewRecord() && type != m_loadedType) {
        ZQFormFields::Refuse(this, *this, ZQRes("NOTEDIT_REFUND") + QLatin1Char('\n') + ZQRes("CANCEL_REFUND"));
        Field(IDC_RETURNTYPE)->SetComboData(m_loadedType);
        return;
    }
    // Each line carries the type in its own shadow column, so the rows already entered must follow
    // the header.
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        m_goods->SetShadowData(QString::number(type), ShStockProcess, row);
    applyCellKinds(type);
    m_goods->Redraw();
}

// Works out only the home amounts again, from each line's net amount; the amounts in document
// currency do not depend on the rate. A net amount of 100 at rate 32.5 gives 3250. An empty, zero
// or negative rate counts as 1, as it does in RecalcLineAmount.
void CPOFrmStkReturn::rateChanged()
{
    const int d = ZQApp().AmountPoint;
    double rate = Field(IDC_RATE)->GetDouble();
    if (rate <= 0)
        rate = 1;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        m_goods->SetShadowData(MoneyType(ZQRound(MoneyValue(m_goods->GetShadowData(ShNetAmount, row), d) * rate, d), d), ShHomeAmount, row);
}

// Accepts a receipt only if it belongs to the supplier in the header and meets kOpenReceipt.
// Otherwise it clears the fields a receipt would have filled, restores the default tax settings
// and returns false, leaving the goods lines to the caller. With fill false only the header is
// taken over.
bool CPOFrmStkReturn::TakeReceipt(const QString& number, bool fill)
{
    const int d = ZQApp().AmountPoint;
    CQRowset rs(DataSource());
    if (number.isEmpty()
        || !rs.Open(QStringLiteral("SELECT * FROM ZQAPInvoice WHERE DocNo = ? AND ApCode = ? AND %1").arg(QLatin1String(kOpenReceipt)),
                    {number, Code(IDC_APCODE)})
        || rs.IsEOF()) {
        // The supplier is not among these fields: it is what the receipt was looked up by, and
        // stays as entered.
        for (int id : {int(IDC_RECEIPT), int(IDC_DEPART), int(IDC_PROJECT), int(IDC_ALLOCATE), int(IDC_BILLGROUP),
                       int(IDC_CURRENCY), int(IDC_RATE)})
            Field(id)->ClearData();
        m_taxType = qBound(0, ZQSide::ConfigOption(DataSource(), "DefaultTaxType", 0), 2);
        m_taxRate = ZQApp().TaxRate;
        return false;
    }
    Field(IDC_RECEIPT)->SetData(number);
    Field(IDC_DEPART)->SetComboData(rs.GetFieldValue("DepartCode").trimmed());
    Field(IDC_PROJECT)->SetComboData(rs.GetFieldValue("ProjectCode").trimmed());
    Field(IDC_ALLOCATE)->SetComboData(rs.GetFieldValue("AllocateCode").trimmed());
    SetDlgItemText(IDC_BILLGROUP, rs.GetFieldValue("BillGroup"));
    Field(IDC_CURRENCY)->SetComboData(rs.GetFieldValue("CurrencyCode").trimmed());
    Field(IDC_RATE)->SetData(rs.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9));
    // Tax type and rate have to be in place before the lines are filled below, because
    // RecalcLineAmount takes the included tax out of each line by them.
    m_taxType = qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    m_taxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), d);
    rs.Close();
    if (fill)
        FillLinesFromReceipt(number);
    return true;
}

// Needs a supplier first, as the list shows that supplier's receipts only. The grid is emptied
// before the list opens. A cancelled list passes an empty number on, so TakeReceipt clears the
// header fields of the receipt and the result is 0.
int CPOFrmStkReturn::PickReceipt()
{
    const QString supplier = Code(IDC_APCODE);
    if (supplier.isEmpty()) {
        Refuse("BEFORE_ARCODE_GR", IDC_APCODE);
        return 0;
    }
    m_goods->DeleteContents();
    CExQList list(this);
    // The filter is handed over as finished SQL text without placeholders, which is why the
    // supplier code goes in through ZQQuote.
    list.SetExFilter(QStringLiteral("ZQApInvoice.ApCode = %1 AND ZQApInvoice.GRIRBillStatus = 1 AND ZQApInvoice.IsCancel = 0"
                                    " AND ZQApInvoice.IsCreditNote = 0")
                         .arg(ZQQuote(supplier)));
    CQRowset picked(DataSource());
    const bool chosen = list.Browse2(picked, QStringLiteral("GoodsReceiveConfig"), QString()) && !picked.IsEOF();
    const bool taken = TakeReceipt(chosen ? picked.GetFieldValue(QStringLiteral("DocNo")).trimmed() : QString(), true);
    GotoDlgCtrl(IDC_RECEIPT);
    CalcReturnTotals();
    return taken ? 1 : 0;
}

void CPOFrmStkReturn::onFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_LOOKUP) {
        if (id == IDC_RECEIPT)
            PickReceipt();
        else if (id == IDC_APCODE)
            PickSupplier(field);
        return;
    }
    if (code == FN_SELCHANGE && id == IDC_RETURNTYPE) {
        returnTypeChanged();
        return;
    }
    // A chosen currency acts at once. The other fields handled below wait until the focus leaves
    // them, and then only if their content changed, so tabbing through the header recalculates
    // nothing.
    const bool chosen = code == FN_SELCHANGE && id == IDC_CURRENCY;
    if (!chosen && !(code == FN_KILLFOCUS && field->IsChanged()))
        return;
    switch (id) {
    case IDC_APCODE: SupplierTyped(field); return;
    case IDC_DOCNO: CheckNumberLength(); return;
    case IDC_RECEIPT:
        // Unlike picking from the list, typing a number does not empty the grid first. Lines of
        // another receipt stay, and the new ones are added below them.
        TakeReceipt(field->GetData().trimmed(), true);
        CalcReturnTotals();
        return;
    case IDC_EXEMPT: SetAmount(IDC_NET, Amount(IDC_TAXABLE) + Amount(IDC_EXEMPT) + m_zeroTax); return;
    case IDC_RATE: rateChanged(); return;
    case IDC_DOCDATE: OnDateChanged(); return;
    case IDC_CURRENCY:
        // CurrencyChanged goes first so that the home amounts are worked out with whatever rate it
        // leaves in the field.
        CurrencyChanged();
        rateChanged();
        return;
    default: return;
    }
}

// --- the goods ---------------------------------------------------------------------------------------------

void CPOFrmStkReturn::CalcReturnTotals()
{
    // Sorts each line amount by its ShExceptTax mark. An exempt line (1) leaves the taxable sum
    // only if exempt goods are kept apart; a zero-rated line (2) stays in the taxable sum and is
    // also added up separately if that setting is on. With both settings on, lines of 100
    // unmarked, 50 exempt and 30 zero-rated give 130 taxable, 50 exempt and 30 zero-rated.
    const CZQSWinApp& app = ZQApp();
    const int d = app.AmountPoint;
    double taxable = 0, exempt = 0, zero = 0;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const double amount = cell(ColAmount, row);
        const int except = m_goods->GetShadowData(ShExceptTax, row).toInt();
        if (except == 1 && app.IsExceptTaxApart) {
            exempt += amount;
        } else {
            taxable += amount;
            if (except == 2 && app.IsZeroTaxApart)
                zero += amount;
        }
    }
    m_zeroTax = ZQRound(zero, d);
    // For tax type 1 the amounts already contain the tax, so it is taken out: 107 at 7 percent
    // holds 107 * 7 / 107 = 7. For the other types it is worked out on top: 100 at 7 percent gives
    // 7.
    m_taxAmount = ZQRound(m_taxType == 1 ? taxable * m_taxRate / (m_taxRate + 100) : taxable * m_taxRate * 0.01, d);
    SetAmount(IDC_TAXABLE, taxable);
    SetAmount(IDC_EXEMPT, exempt);
    SetAmount(IDC_NET, taxable);
}

// The column tells which value is the given one. For ColAmount the amount stands as it is and only
// a blank price is derived from it; for any other column the amount is worked out from price,
// quantity and discount. Both ways then renew the net and home amounts and the totals, so callers
// need not do so. A row outside the grid is ignored.
void CPOFrmStkReturn::RecalcLineAmount(int row, int col)
{
    const CZQSWinApp& app = ZQApp();
    if (row < 0 || row >= m_goods->GetRecordCount())
        return;
    const int d = app.AmountPoint;
    double rate = Field(IDC_RATE)->GetDouble();
    if (rate <= 0)
        rate = 1;
    const int except = m_goods->GetShadowData(ShExceptTax, row).toInt();
    double amount = 0, discount = 0;
    const double qty = cell(ColQty, row);
    if (col == ColAmount) {
        amount = cell(ColAmount, row);
        // A price that is already there is never replaced, not even by one that fits the amount
        // better. With two price decimals, an amount of 100 for 3 pieces gives 33.33; a zero
        // quantity gives 0 instead of a division by zero.
        if (m_goods->GetData(ColPrice, row).trimmed().isEmpty())
            m_goods->SetData(MoneyType(qty != 0 ? ZQRound(amount / qty, app.PricePoint) : 0.0, app.PricePoint), ColPrice, row);
    } else {
        const QString word = m_goods->GetData(ColDiscount, row).trimmed();
        // The option decides whether the discount word applies to the unit price or to the whole
        // line, which matters for fixed sums and for rounding. If the word takes 1 off a price of
        // 10, 3 pieces give an amount of 27 and a discount of 3; applied to the line, the same 1
        // comes off 30 once.
        if (ZQSide::ConfigOption(DataSource(), "IsDiscountPrice", 0) == 1) {
            double price = cell(ColPrice, row), off = 0;
            XDiscount(price, off, word, app.PricePoint);
            amount = ZQRound(price * qty, d);
            discount = ZQRound(off * qty, d);
        } else {
            amount = ZQRound(cell(ColPrice, row) * qty, d);
            XDiscount(amount, discount, word, d);
            amount = ZQRound(amount, d);
        }
        m_goods->SetData(MoneyType(amount, d), ColAmount, row);
        m_goods->SetShadowData(MoneyType(discount, d), ShDiscountAmount, row);
    }
    // Only tax type 1 has tax inside the amount, so only there is it taken out, and not for exempt
    // lines. At 7 percent, 107 becomes a net amount of 100. In the other cases the net amount
    // equals the line amount.
    const double net = m_taxType == 1 && except != 1 && m_taxRate > 1 ? ZQRound(amount - amount * m_taxRate / (m_taxRate + 100), d) : amount;
    m_goods->SetShadowData(MoneyType(net, d), ShNetAmount, row);
    m_goods->SetShadowData(MoneyType(ZQRound(net * rate, d), d), ShHomeAmount, row);
    CalcReturnTotals();
}

void CPOFrmStkReturn::FillLinesFromReceipt(const QString& receipt)
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    // Collects the item codes already taken from this receipt, so that naming the same receipt
    // twice does not enter its goods twice. The comparison is by item code, not by line number.
    QStringList present;
    for (int row = 0; row < m_goods->GetRecordCount(); ++row)
        if (m_goods->GetShadowData(ShRefDocNo, row).trimmed() == receipt)
            present << m_goods->GetData(ColItem, row).trimmed();
    QVariantList params{receipt};
    QString notIn;
    if (!present.isEmpty()) {
        QStringList marks;
        // Adds one placeholder for each code, with the values behind the receipt number in the
        // same order as the marks in the statement. Two codes give NOT IN (?,?). With no code the
        // clause is dropped altogether, since an empty list is not valid in standard SQL.
        for (const QString& c : std::as_const(present)) {
            marks << QStringLiteral("?");
            params << c;
        }
        notIn = QStringLiteral(" AND ItemCode NOT IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    CQRowset l(ds);
    // CNQty is what the receipt line still has to send back, so lines with nothing left are not
    // offered.
    if (!l.Open(QStringLiteral("SELECT * FROM ZQAPInvoiceSub WHERE DocNo = ? AND CNQty > 0 AND COALESCE(IsCancel, 0) = 0"
                               " AND TransState = 0%1 ORDER BY LineNumber")
                    .arg(notIn),
                params))
        return;
    const QString type = QString::number(ReturnType());
    // From here onGoodsNotify returns at once, which stops each cell written below from triggering
    // a recalculation or a check. The flag must be reset on every way out; an early return added
    // inside the loop would leave the grid deaf to the user's edits.
    m_filling = true;
    for (; !l.IsEOF(); l.FetchRow()) {
        const QString item = l.GetFieldValue("ItemCode").trimmed();
        const int row = m_goods->AppendRow();
        // The item code "." marks a text line, whose text is its description. If the receipt
        // stored no name, the item's current one is looked up.
        QString name = item == QLatin1String(".") ? l.GetFieldValue("MyDescription") : l.GetFieldValue("ItemName");
        if (name.trimmed().isEmpty())
            name = GetItemName(item);
        QString word = l.GetFieldValue("DiscountWord").trimmed();
        // A stored word of 0 means no discount and is shown as an empty cell.
        if (word == QLatin1String("0"))
            word.clear();
        const double qty = l.GetFieldValueDouble(QStringLiteral("Qty")), left = l.GetFieldValueDouble(QStringLiteral("CNQty"));
        const double price = l.GetFieldValueDouble(QStringLiteral("Price"));
        const QString unit = l.GetFieldValue("UnitCode").trimmed();
        m_goods->SetData(item, ColItem, row);
        m_goods->SetData(name, ColName, row);
        m_goods->SetData(receipt, ColReceipt, row);
        m_goods->SetData(l.GetFieldValue("WHCode").trimmed(), ColWH, row);
        m_goods->SetData(l.GetFieldValue("ShelfCode").trimmed(), ColShelf, row);
        m_goods->SetData(unit, ColUnit, row);
        m_goods->SetData(MoneyType(left, app.QtyPoint), ColQty, row);
        m_goods->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
        m_goods->SetData(word, ColDiscount, row);
        // The whole line at its own amount; a part of it at the price of what is left.
        double amount = ZQRound(price * (ZQRound(left - qty, app.QtyPoint) == 0 ? qty : left), app.AmountPoint);
        // This form of XDiscount returns the discount and leaves the subtraction to the caller,
        // unlike the form with an extra parameter that RecalcLineAmount uses.
        amount -= XDiscount(amount, word, app.AmountPoint);
        m_goods->SetData(MoneyType(amount, app.AmountPoint), ColAmount, row);
        for (const auto& t : kLineTexts)
            m_goods->SetShadowData(l.GetFieldValue(t.second), t.first, row);
        m_goods->SetShadowData(l.GetFieldValue("StockType"), ShItemType, row);
        m_goods->SetShadowData(l.GetFieldValue("OppositeQty"), ShOppQty, row);
        m_goods->SetShadowData(l.GetFieldValue("ExceptTax"), ShExceptTax, row);
        m_goods->SetShadowData(unit, ShOldInvoiceUnit, row);
        m_goods->SetShadowData(unit, ShOldUnit, row);
        m_goods->SetShadowData(MoneyType(qty, app.QtyPoint), ShBillQty, row);
        m_goods->SetShadowData(receipt, ShRefDocNo, row);
        // This is the upper limit for the line: onGoodsNotify compares a typed quantity with it,
        // reading it in the unit kept in ShOldInvoiceUnit. The receipt's full quantity is kept
        // separately in ShBillQty.
        m_goods->SetShadowData(MoneyType(left, app.QtyPoint), ShOldQty, row);
        m_goods->SetShadowData(l.GetFieldValue("DepartCode"), ShDepart, row);
        m_goods->SetShadowData(l.GetFieldValue("CurrencyCode"), ShCurrency, row);
        m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("ExchangeRate")), 9), ShExchange, row);
        m_goods->SetShadowData(type, ShStockProcess, row);
        m_goods->SetShadowData(l.GetFieldValue("LineNumber"), ShRefLine, row);
        m_goods->SetShadowData(item, ShOldItem, row);
        m_goods->SetShadowData(l.GetFieldValue("WHCode").trimmed(), ShOldWH, row);
        m_goods->SetShadowData(l.GetFieldValue("ShelfCode").trimmed(), ShOldShelf, row);
        // Passing ColAmount keeps the amount just set and derives only the net and home amounts
        // from it. Any other column would work the amount out again from price and quantity.
        RecalcLineAmount(row, ColAmount);
    }
    // What a stored version held of the receipt's lines is still the document's to send back.
    m_filling = false;
    m_goods->Redraw();
    CalcReturnTotals();
}

// Completes a row from the code typed into it. False means there is no usable item, because the
// code is empty, its barcode is unknown or the item is missing or inactive, and the callers then
// clear the row. A line that came from a receipt returns true before any item data is read.
bool CPOFrmStkReturn::FillLineFromItem(int row)
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    QString item = m_goods->GetData(ColItem, row).trimmed().toUpper();
    if (item.isEmpty())
        return false;
    // "quantity*barcode": the barcode's item in the barcode's unit, that many.
    QString typedQty, barcodeUnit;
    // For "3*ABC" the quantity is 3 and ABC is looked up as a barcode. The cell then gets the item
    // code found instead of the typed text; if none is found, it is left empty.
    if (const int star = item.indexOf(QLatin1Char('*')); star >= 0) {
        typedQty = item.left(star).trimmed();
        QString code;
        if (!FindBarcodeItem(ds, item.mid(star + 1).trimmed(), code, barcodeUnit))
            code.clear();
        item = code.trimmed().toUpper();
        m_goods->SetData(item, ColItem, row);
        if (item.isEmpty())
            return false;
    }
    m_goods->SetData(item, ColItem, row);
    // A line taken from a goods receipt keeps what the receipt gave it.
    if (!m_goods->GetShadowData(ShRefDocNo, row).trimmed().isEmpty())
        return true;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2, DefBuyUnitCode, DefBuyWHCode, DefBuyShelf, MyDescription, StockType,"
                                " OppositeUnit2, UnitType, OppositeUnit, ExceptTax, CategoryCode, GroupCode, BrandCode, TypeCode,"
                                " FormatCode, MySize, ColorCode, MyClass FROM ZQItem WHERE ActiveStatus = 1 AND Code = ?"),
                 {item})
        || rs.IsEOF())
        return false;
    // Compares with the code of the last fill, so it has to be read before ShOldItem is
    // overwritten near the end. Entering the same code again keeps an edited name and a chosen
    // unit, while another code replaces them.
    const bool sameItem = m_goods->GetShadowData(ShOldItem, row).trimmed() == item;
    if (m_goods->GetData(ColName, row).trimmed().isEmpty() || !sameItem)
        m_goods->SetData(ZQMasterName(ZQNameKind::Item, rs), ColName, row);
    m_goods->SetData(rs.GetFieldValue("DefBuyWHCode").trimmed(), ColWH, row);
    m_goods->SetData(rs.GetFieldValue("DefBuyShelf").trimmed(), ColShelf, row);
    const QString buyUnit = barcodeUnit.isEmpty() ? rs.GetFieldValue("DefBuyUnitCode").trimmed() : barcodeUnit;
    // An item with UnitType 2 takes its OppositeUnit whatever unit the barcode named. Otherwise
    // the buying unit or the barcode's unit is set if the cell is blank, the item is another one
    // or a barcode gave the unit.
    if (rs.GetFieldValueInt(QStringLiteral("UnitType")) == 2)
        m_goods->SetData(rs.GetFieldValue("OppositeUnit").trimmed(), ColUnit, row);
    else if (m_goods->GetData(ColUnit, row).trimmed().isEmpty() || !sameItem || !barcodeUnit.isEmpty())
        m_goods->SetData(buyUnit, ColUnit, row);
    // A quantity typed before the star wins. Without one, a quantity above 0 stays and an empty or
    // zero one becomes 1.
    if (!typedQty.isEmpty())
        m_goods->SetData(MoneyType(MoneyValue(typedQty, app.QtyPoint), app.QtyPoint), ColQty, row);
    else if (cell(ColQty, row) <= 0)
        m_goods->SetData(MoneyType(1, app.QtyPoint), ColQty, row);
    if (cell(ColPrice, row) <= 0)
        m_goods->SetData(MoneyType(GetSupplierBuyPrice(ds, Code(IDC_APCODE), item, buyUnit, ZQFormFields::StoredDate(*this, IDC_DOCDATE),
                                                       ZQAppDocSettings()),
                                   app.PricePoint),
                         ColPrice, row);
    m_goods->SetData(QString(), ColDiscount, row);
    m_goods->SetShadowData(rs.GetFieldValue("StockType"), ShItemType, row);
    m_goods->SetShadowData(rs.GetFieldValue("MyDescription"), ShDesc, row);
    m_goods->SetShadowData(rs.GetFieldValue("OppositeUnit2"), ShOppUnit, row);
    m_goods->SetShadowData(rs.GetFieldValue("ExceptTax"), ShExceptTax, row);
    // The counter moves through five neighbouring shadow columns from ShCategory on. It is right
    // only while the constants and kStkReturnShadows keep these five together in the order of this
    // list.
    int s = ShCategory;
    for (const char* c : {"CategoryCode", "GroupCode", "BrandCode", "TypeCode", "FormatCode"})
        m_goods->SetShadowData(rs.GetFieldValue(c), s++, row);
    // These three are filled only where they are blank, so a colour, size or style chosen for the
    // line earlier is not replaced by the item's own.
    const std::pair<int, const char*> kept[] = {{ShColor, "ColorCode"}, {ShSize, "MySize"}, {ShStyle, "MyClass"}};
    for (const auto& [shadow, column] : kept)
        if (m_goods->GetShadowData(shadow, row).trimmed().isEmpty())
            m_goods->SetShadowData(rs.GetFieldValue(column), shadow, row);
    m_goods->SetShadowData(QString::number(ReturnType()), ShStockProcess, row);
    m_goods->SetShadowData(item, ShOldItem, row);
    // Any column other than ColAmount would do here: the amount has to be worked out from the
    // price and quantity just set.
    RecalcLineAmount(row, ColItem);
    return true;
}

void CPOFrmStkReturn::FindLineItems(int row, Qt::KeyboardModifiers modifiers)
{
    // The item finders of the buying forms: the first item found goes into the row, the others into new lines.
    bool first = true;
    const QList<ZQBuyingForm::FoundItem> found =
        ZQBuyingForm::FindItems(this, DataSource(), *m_goods, ColItem, row, Code(IDC_APCODE), modifiers, false, first, nullptr);
    for (const ZQBuyingForm::FoundItem& it : found) {
        int r = first ? row : m_goods->GetRecordCount();
        first = false;
        const bool append = r >= m_goods->GetRecordCount();
        m_goods->SetData(it.code, ColItem, r);
        if (append)
            r = m_goods->AppendRow();
        // A found item that cannot be filled in, such as an inactive one, leaves an empty row
        // behind rather than half a line.
        if (!FillLineFromItem(r))
            ClearLine(r);
    }
    m_goods->Redraw();
    // The row can be negative when no cell was selected, so the selection falls back to the first
    // row.
    m_goods->Select(ColItem, qMax(row, 0));
}

// Empties the row but keeps it in the grid. The serial numbers must be removed first, as the test
// for a serial item reads a shadow column that is wiped further down.
void CPOFrmStkReturn::ClearLine(int row)
{
    if (row < 0 || row >= m_goods->GetRecordCount())
        return;
    // The serial numbers keyed for a serial item's line go with it.
    if (m_goods->GetShadowData(ShItemType, row).trimmed() == QLatin1String("2"))
        RemoveLineSerials(row);
    // ColAmount and ShOldShelf serve as the last column of their kind in these two loops. A column
    // added behind either of them would keep its old content unless the bound moves too.
    for (int c = 0; c <= ColAmount; ++c)
        m_goods->SetData(QString(), c, row);
    for (int s = 0; s <= ShOldShelf; ++s)
        m_goods->SetShadowData(QString(), s, row);
    // With price and quantity empty this sets the derived amounts to zero and takes the line out
    // of the totals.
    RecalcLineAmount(row, ColQty);
}

void CPOFrmStkReturn::onGoodsNotify(int code, int col, int row)
{
    // Rows being loaded in bulk are recalculated by the loading code itself, so notifications are
    // dropped until it has finished.
    if (m_filling)
        return;
    if (code == GN_ROWS_CHANGED || code == GN_TOTALS) {
        CalcReturnTotals();
        return;
    }
    if (code == GN_ROW_COMMAND && row >= 0 && row < m_goods->GetRecordCount() && !m_goods->GetData(ColItem, row).trimmed().isEmpty()) {
        EditLineDetails(row);
        return;
    }
    if (code == GN_PICK && col == ColItem) {
        FindLineItems(row, QApplication::keyboardModifiers());
        return;
    }
    // The row bounds are tested before RefuseUnknownPlace, which therefore only sees rows that
    // exist. A place it refuses ends the handling here, before anything is recalculated.
    if (code != GN_CELL_COMMITTED || row < 0 || row >= m_goods->GetRecordCount()
        || ZQFormFields::RefuseUnknownPlace(this, DataSource(), *m_goods, ColWH, ColShelf, col, row))
        return;
    const CZQSWinApp& app = ZQApp();
    switch (col) {
    case ColItem: {
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        if (item.isEmpty()) {
            // A deleted code empties the whole row, including its link to the receipt. The code
            // "." passes without a lookup below, since a text line has no item.
            ClearLine(row);
        } else if (item != QLatin1String(".") && !FillLineFromItem(row)) {
            Refuse("NOT_SEEITEMCODE");
            ClearLine(row);
            m_goods->SetEditAccepted(false); // the code is typed again where it was refused
        }
        return;
    }
    case ColQty: {
        // A line from a goods receipt sends back no more than the receipt left returnable.
        const QString item = m_goods->GetData(ColItem, row).trimmed();
        // Text lines and lines entered without a receipt have no upper limit.
        if (!m_goods->GetShadowData(ShRefDocNo, row).trimmed().isEmpty() && item != QLatin1String(".")) {
            CQDataSource& ds = DataSource();
            QString unit = ZQFormFields::LineCode(*m_goods, ColUnit, row), oldUnit = m_goods->GetShadowData(ShOldInvoiceUnit, row).trimmed();
            if (oldUnit.isEmpty())
                oldUnit = unit;
            // Both quantities are converted to the item's base unit before they are compared,
            // because the line may use another unit than the limit. With 2 boxes of 12 left and 30
            // pieces typed, 30 is compared with 24 and refused. A limit without a unit is taken to
            // be in the unit of the line.
            const double wanted = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
            const double left = ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_goods->GetShadowData(ShOldQty, row), app.QtyPoint),
                                                     app.QtyPoint);
            if (wanted > left) {
                Refuse("QTY_RETURN_MUCH_RECEIVE");
                m_goods->SetData(MoneyType(left, app.QtyPoint), ColQty, row);
            }
        }
        RecalcLineAmount(row, col);
        return;
    }
    case ColPrice:
    case ColDiscount:
    case ColAmount: RecalcLineAmount(row, col); return;
    default: return;
    }
}

// --- stock at the document date --------------------------------------------------------------------------------

bool CPOFrmStkReturn::stockCoversGoods()
{
    // Checks the quantities in the grid against the balance at the document date. Blank rows, text
    // lines and items of stock type 1 are passed over. The first shortage selects its row, reports
    // the figures and ends the check, so later shortages show up only after that one has been
    // dealt with.
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const ZQDocSettings settings = ZQAppDocSettings();
    const QString shown = GetDlgItemText(IDC_DOCDATE), key = ZQStockRequestKey(QStringLiteral("20012"), m_number->GetData().trimmed());
    auto line = [this](int col, int r) { return ZQFormFields::LineCode(*m_goods, col, r); };
    // Two sets, because two things happen at different rates: a balance is compared once for each
    // pair of item and warehouse, while the calculation is requested once for each item, however
    // many warehouses it appears with. The tab keeps the two codes of a pair apart.
    QSet<QString> compared, asked;
    for (int r = 0; r < m_goods->GetRecordCount(); ++r) {
        const QString item = m_goods->GetData(ColItem, r).trimmed(), wh = line(ColWH, r), shelf = line(ColShelf, r);
        if (item.isEmpty() || item == QLatin1String(".") || itemInt(ds, item, "StockType") == 1
            || compared.contains(item + QLatin1Char('\t') + wh))
            continue;
        compared.insert(item + QLatin1Char('\t') + wh);
        // This line and every later one of the item at the warehouse, less what the stored version held.
        double needed = 0;
        // Starting at r misses nothing, as an earlier line of the same pair would have handled it
        // already. In a new document, lines of 5 and 3 pieces at one warehouse are compared as 8,
        // which catches a shortage that neither line shows alone.
        for (int k = r; k < m_goods->GetRecordCount(); ++k) {
            if (m_goods->GetData(ColItem, k).trimmed() != item || line(ColWH, k) != wh)
                continue;
            QString unit = line(ColUnit, k), oldUnit = m_goods->GetShadowData(ShOldUnit, k).trimmed();
            if (oldUnit.isEmpty())
                oldUnit = unit;
            needed += ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, k), app.QtyPoint);
            if (!IsNewRecord() && m_goods->GetShadowData(ShRowOrder, k).trimmed().size() > 0)
                needed -= ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_goods->GetShadowData(ShOldQty, k), app.QtyPoint),
                                               app.QtyPoint);
        }
        if (!asked.contains(item)) {
            asked.insert(item);
            // A calculation that timed out ends the check with false and no comparison. Any other
            // result goes on to the balance.
            if (RequestStockBalanceCalc(ds, key, shown, item, settings) == ZQStockRequestResult::TimedOut)
                return false;
        }
        const double balance = GetItemStockQty(ds, item, wh, shelf, key, shown, settings);
        // Lines that need nothing more are not refused, even when the balance is already below
        // zero.
        if (needed > 0 && balance < needed) {
            m_goods->Select(ColItem, r);
            return ZQFormFields::Refuse(this, *this,
                                        QStringLiteral("%1 %2 [%3] = %4  \n%5 = %6 %7")
                                            .arg(ZQRes("SUMAMOUNT"), ZQRes("ITEMCODE"), item, QString::number(needed, 'f', 2), ZQRes("BALANCE"),
                                                 QString::number(balance, 'f', 2), ZQRes("STOCK_NOT_ENOUGHLIST")));
        }
    }
    return true;
}

// --- keys and commands -----------------------------------------------------------------------------------------

bool CPOFrmStkReturn::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Returning true marks the key as used, and keyPressEvent then does not pass it on. F9 and F12
    // count as used even without a modifier that does anything.
    switch (key) {
    case Qt::Key_PageDown: m_goods->Select(ColItem, 0); return true;
    case Qt::Key_PageUp:
        if (modifiers & Qt::ControlModifier)
            ShowItems();
        else
            m_goods->Select(ColItem, 0);
        return true;
    case Qt::Key_Home:
        // The stock check needs the warehouse restriction and a document that moves goods. In the
        // other cases a plain Home key tells the user that it checks nothing.
        if (ZQApp().ItemWarehouseRestriction != 0 && ReturnType() != 1)
            stockCoversGoods();
        else if (modifiers == Qt::NoModifier)
            ZQFormFields::TellHomeKeyChecksNoStock();
        return true;
    case Qt::Key_F2:
        // Shift is tested before Ctrl, so F2 with both opens the line details. F2 alone goes to
        // the base form.
        if (modifiers & Qt::ShiftModifier)
            return OnCommand(CMD_LINE_DETAILS);
        if (modifiers & Qt::ControlModifier)
            return OnCommand(CMD_LINE_STOCK);
        return ZQStkRefundForm::OnKey(key, modifiers);
    case Qt::Key_F12:
        if (modifiers & Qt::ControlModifier)
            OnCommand(CMD_HISTORY);
        return true;
    case Qt::Key_F9:
        // The two tests are independent: F9 with both modifiers opens the serial numbers first and
        // then the lots.
        if (modifiers & Qt::ControlModifier)
            EditLineSerials();
        if (modifiers & Qt::ShiftModifier)
            EditLineLots();
        return true;
    default: return ZQStkRefundForm::OnKey(key, modifiers);
    }
}

bool CPOFrmStkReturn::OnCommand(int id)
{
    const int row = m_goods->GetSelectRow();
    // A line counts as selected only if the row exists and holds an item code. Without one,
    // details and stock do nothing, while the purchase history tells the user to choose a line.
    // The command counts as handled either way.
    const bool line = row >= 0 && row < m_goods->GetRecordCount() && !m_goods->GetData(ColItem, row).trimmed().isEmpty();
    switch (id) {
    case CMD_LINE_DETAILS:
        if (line)
            EditLineDetails(row);
        return true;
    case CMD_LINE_STOCK:
        if (line)
            ShowLineStockBalance(row);
        return true;
    case CMD_HISTORY: {
        if (!line) {
            Refuse("SET_CURSER_ITEM");
            m_goods->Select(ColItem, qMax(row, 0));
            return true;
        }
        CPODlgHistoryPurchase dlg(this);
        dlg.m_ApCode = Code(IDC_APCODE);
        dlg.m_ItemCode = m_goods->GetData(ColItem, row).trimmed();
        dlg.DoModal();
        return true;
    }
    default: return false;
    }
}

int CPOFrmStkReturn::EditLineDetails(int row)
{
    if (row < 0 || row >= m_goods->GetRecordCount())
        return 0;
    const CZQSWinApp& app = ZQApp();
    auto sh = [&](int s) { return m_goods->GetShadowData(s, row); };
    CPODlgOtherDetailStkReturn dlg(this);
    // A price lowered moves no goods: its lines offer only what leaves the goods where they are.
    dlg.CostOnly = ReturnType() == 1;
    dlg.m_ItemCode = m_goods->GetData(ColItem, row).trimmed();
    // A line without a department of its own starts with the one in the header. When the dialog is
    // confirmed, the department it returns is written into the line, which from then on no longer
    // follows the header.
    dlg.m_DepartCode = sh(ShDepart).trimmed().isEmpty() ? Code(IDC_DEPART) : sh(ShDepart);
    dlg.m_Comment = sh(ShDesc);
    dlg.m_ProjectCode = sh(ShProject);
    dlg.m_AllocateCode = sh(ShAllocate);
    dlg.m_NetAmount = MoneyValue(sh(ShNetAmount), app.AmountPoint);
    dlg.m_HomeAmount = MoneyValue(sh(ShHomeAmount), app.AmountPoint);
    dlg.m_OldQty = MoneyValue(sh(ShBillQty), app.QtyPoint);
    dlg.m_RefNo = sh(ShRefDocNo);
    dlg.m_ResultStock = sh(ShStockProcess).toInt();
    dlg.m_ColorCode = sh(ShColor);
    dlg.m_SizeCode = sh(ShSize);
    dlg.m_StyleCode = sh(ShStyle);
    dlg.m_CategoryCode = sh(ShCategory);
    dlg.m_GroupCode = sh(ShGroup);
    dlg.m_BrandCode = sh(ShBrand);
    dlg.m_TypeCode = sh(ShTypeCode);
    dlg.m_FormatCode = sh(ShFormat);
    // Nothing is written to the line unless the dialog is confirmed; the result 0 tells the caller
    // that the line is unchanged.
    if (ZQUi().DoModal(&dlg) != IDOK)
        return 0;
    // Each value goes back to the shadow column it was read from, so a field added to the dialog
    // needs an entry here as well as above. No recalculation follows, because RecalcLineAmount
    // would replace the net and home amounts just confirmed. They last until the line's quantity,
    // price or discount is next changed.
    const std::pair<int, QString> back[] = {
        {ShDesc, dlg.m_Comment},         {ShProject, dlg.m_ProjectCode},
        {ShAllocate, dlg.m_AllocateCode}, {ShNetAmount, MoneyType(dlg.m_NetAmount, app.AmountPoint)},
        {ShHomeAmount, MoneyType(dlg.m_HomeAmount, app.AmountPoint)}, {ShBillQty, MoneyType(dlg.m_OldQty, app.QtyPoint)},
        {ShRefDocNo, dlg.m_RefNo},       {ShDepart, dlg.m_DepartCode},
        {ShStockProcess, QString::number(dlg.m_ResultStock)},
        {ShColor, dlg.m_ColorCode},      {ShSize, dlg.m_SizeCode},
        {ShStyle, dlg.m_StyleCode},      {ShCategory, dlg.m_CategoryCode},
        {ShGroup, dlg.m_GroupCode},      {ShBrand, dlg.m_BrandCode},
        {ShTypeCode, dlg.m_TypeCode},    {ShFormat, dlg.m_FormatCode}};
    for (const auto& [shadow, value] : back)
        m_goods->SetShadowData(value, shadow, row);
    // The description of a text line is also its visible name, so the grid has to follow the
    // comment edited in the dialog.
    if (dlg.m_ItemCode == QLatin1String("."))
        m_goods->SetData(dlg.m_Comment, ColName, row);
    return 1;
}

void CPOFrmStkReturn::ShowLineStockBalance(int row)
{
    CMyDlgShowBalance dlg(this);
    dlg.ItemCode = m_goods->GetData(ColItem, row).trimmed();
    dlg.WHCode = ZQFormFields::LineCode(*m_goods, ColWH, row);
    dlg.ShelfCode = ZQFormFields::LineCode(*m_goods, ColShelf, row);
    dlg.UnitCode = ZQFormFields::LineCode(*m_goods, ColUnit, row);
    dlg.NeedQty = m_goods->GetData(ColQty, row);
    dlg.DisplayDate = GetDlgItemText(IDC_DOCDATE);
    // Built the same way as in stockCoversGoods and OnClearData, so the requests made from this
    // dialog are dropped together with the others when the form is cleared.
    dlg.RequestKey = ZQStockRequestKey(QStringLiteral("20012"), m_number->GetData().trimmed());
    // The grid is left alone both when the dialog is cancelled and when it reports the split as
    // done.
    if (ZQUi().DoModal(&dlg) != IDOK || dlg.IsSplitDone)
        return;
    // The places chosen: the first into the row, each further one a new line.
    int r = row;
    for (const _SELSTOCK_ITEM& pick : std::as_const(dlg.PickList)) {
        if (r >= m_goods->GetRecordCount())
            r = m_goods->AppendRow();
        m_goods->SetData(pick.ItemCode, ColItem, r);
        m_goods->SetData(GetItemName(pick.ItemCode), ColName, r);
        m_goods->SetData(pick.WHCode, ColWH, r);
        m_goods->SetData(pick.ShelfCode, ColShelf, r);
        m_goods->SetData(pick.UnitCode, ColUnit, r);
        // The quantity is left empty, because the pick supplies an item, a place and a unit but no
        // quantity is taken from it here.
        m_goods->SetData(QString(), ColQty, r);
        ++r;
    }
    m_goods->Redraw();
}

QStringList CPOFrmStkReturn::FunctionMenuTexts()
{
    // OnFunctionMenu acts on the position in this list, so a text inserted or moved here needs the
    // same change in its switch.
    return {ZQRes("F2GL"), ZQRes("CTRL_F2_GETSTOCK"), ZQRes("HISTORY_PURCHASE")};
}

int CPOFrmStkReturn::OnFunctionMenu(const QPoint& at)
{
    // A result outside 0 to 2 runs nothing and is still passed back to the caller.
    const int chosen = ZQPopupChoice(this, at, FunctionMenuTexts());
    switch (chosen) {
    case 0: EditGLEntries(0); break;
    case 1: OnCommand(CMD_LINE_STOCK); break;
    case 2: OnCommand(CMD_HISTORY); break;
    default: break;
    }
    return chosen;
}

void CPOFrmStkReturn::contextMenuEvent(QContextMenuEvent* e) { OnFunctionMenu(e->globalPos()); }

void CPOFrmStkReturn::OnDateChanged()
{
    // A price lowered moves no goods; the stock of a day is asked once for the day.
    const QString date = ZQFormFields::StoredDate(*this, IDC_DOCDATE);
    // The stock is checked only for days before today. Comparing the dates as text works because
    // year, month and day are written from largest to smallest and padded with zeros. An empty
    // grid or a date already checked also ends here.
    if (ReturnType() == 1 || ZQApp().ItemWarehouseRestriction == 0 || date.isEmpty() || m_goods->GetRecordCount() == 0
        || date >= QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) || date == m_checkedDate)
        return;
    // Remembered before the message and the check, so a second notification for the same date does
    // not start them again, whatever the check finds.
    m_checkedDate = date;
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_BACKDATE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    stockCoversGoods();
}

void CPOFrmStkReturn::keyPressEvent(QKeyEvent* e)
{
    // An accepted event is not offered to the parent widget. Keys that OnKey declines take the
    // ordinary route through the base class.
    if (OnKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    ZQStkRefundForm::keyPressEvent(e);
}

// --- loading ---------------------------------------------------------------------------------------------------

void CPOFrmStkReturn::OnLoadData(CQRowset& rs)
{
    // Clearing comes first so that nothing of the previous document remains. A rowset without a
    // number therefore ends with an empty form.
    OnClearData();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int d = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    if (no.isEmpty())
        return;
    const bool pattern = IsRecallMode();
    LoadCommonHeader(rs);
    // The remembered type is set before the combo, so if setting the combo raises a notification,
    // returnTypeChanged finds both equal and refuses nothing. Values outside 0 and 1 are pulled to
    // the nearer end.
    m_loadedType = qBound(0, rs.GetFieldValueInt(QStringLiteral("CauseType")), 1);
    Field(IDC_RETURNTYPE)->SetComboData(m_loadedType);
    m_taxType = qBound(0, rs.GetFieldValueInt(QStringLiteral("TaxType")), 2);
    m_taxRate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), d);
    m_zeroTax = rs.GetFieldValueDouble(QStringLiteral("SumOfZeroTax"), d);
    LoadState(rs);

    applyCellKinds(m_loadedType);
    CQRowset l(ds);
    if (l.Open(QStringLiteral("SELECT * FROM ZQStkRefundSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no})) {
        // As when filling from a receipt, the cells written below must not set off checks or
        // recalculations, which would replace stored figures.
        m_filling = true;
        for (; !l.IsEOF(); l.FetchRow()) {
            const int row = m_goods->AppendRow();
            const QString item = l.GetFieldValue("ItemCode").trimmed();
            // The header shows the receipt of the first line. Each line still keeps its own
            // receipt number, and the limits further down are worked out from that.
            if (row == 0)
                Field(IDC_RECEIPT)->SetData(l.GetFieldValue("InvoiceNo").trimmed());
            // A text line shows its description if it has one. A line of item type 2, or one
            // stored without a name, shows the name the item has now.
            QString name = item == QLatin1String(".") && !l.GetFieldValue("MyDescription").trimmed().isEmpty()
                ? l.GetFieldValue("MyDescription")
                : l.GetFieldValue("ItemName");
            if (name.trimmed().isEmpty() || l.GetFieldValueInt(QStringLiteral("ItemType")) == 2)
                name = GetItemName(item);
            QString word = l.GetFieldValue("DiscountWord").trimmed();
            if (word == QLatin1String("0"))
                word.clear();
            const QString unit = l.GetFieldValue("UnitCode").trimmed();
            m_goods->SetData(item, ColItem, row);
            m_goods->SetData(name, ColName, row);
            m_goods->SetData(l.GetFieldValue("InvoiceNo").trimmed(), ColReceipt, row);
            m_goods->SetData(l.GetFieldValue("WHCode").trimmed(), ColWH, row);
            m_goods->SetData(l.GetFieldValue("ShelfCode").trimmed(), ColShelf, row);
            m_goods->SetData(unit, ColUnit, row);
            m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("TempQty")), app.QtyPoint), ColQty, row);
            m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Price")), app.PricePoint), ColPrice, row);
            m_goods->SetData(word, ColDiscount, row);
            m_goods->SetData(MoneyType(l.GetFieldValueDouble(QStringLiteral("Amount")), d), ColAmount, row);
            for (const auto& t : kLineTexts)
                m_goods->SetShadowData(l.GetFieldValue(t.second), t.first, row);
            m_goods->SetShadowData(l.GetFieldValue("RowOrder"), ShRowOrder, row);
            m_goods->SetShadowData(l.GetFieldValue("ItemType"), ShItemType, row);
            m_goods->SetShadowData(l.GetFieldValue("OppositeQty"), ShOppQty, row);
            m_goods->SetShadowData(l.GetFieldValue("ExceptTax"), ShExceptTax, row);
            m_goods->SetShadowData(unit, ShOldUnit, row);
            // The stored net and home amounts are taken over as they are. RecalcLineAmount is not
            // called while loading, so a document opened after a change of settings still shows
            // the figures it was saved with.
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("NetAmount")), d), ShNetAmount, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("HomeAmount")), d), ShHomeAmount, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("BillQty")), app.QtyPoint), ShBillQty, row);
            m_goods->SetShadowData(l.GetFieldValue("InvoiceNo").trimmed(), ShRefDocNo, row);
            // This value remains only for lines without a receipt. The loop after this one
            // replaces it for lines that refer to one.
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("TempQty")), app.QtyPoint), ShOldQty, row);
            m_goods->SetShadowData(l.GetFieldValue("DepartCode"), ShDepart, row);
            m_goods->SetShadowData(l.GetFieldValue("CurrencyCode"), ShCurrency, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("ExchangeRate")), 9), ShExchange, row);
            m_goods->SetShadowData(l.GetFieldValue("StockProcess"), ShStockProcess, row);
            m_goods->SetShadowData(MoneyType(l.GetFieldValueDouble(QStringLiteral("DiscountAmount")), d), ShDiscountAmount, row);
            m_goods->SetShadowData(l.GetFieldValue("LineNumber"), ShLineNumber, row);
            m_goods->SetShadowData(l.GetFieldValue("RefLineNumber"), ShRefLine, row);
            m_goods->SetShadowData(l.GetFieldValue("behindindex"), ShBehind, row);
            m_goods->SetShadowData(item, ShOldItem, row);
            m_goods->SetShadowData(l.GetFieldValue("WHCode").trimmed(), ShOldWH, row);
            m_goods->SetShadowData(l.GetFieldValue("ShelfCode").trimmed(), ShOldShelf, row);
            // The lot the line took, as its lot entry gave it: a re-save keeps
            // it. A line the program split over several lots names none: saved
            // again, the program takes them again.
            const int line = l.GetFieldValueInt(QStringLiteral("LineNumber"));
            // The saved lot text is restored only in lot mode, for a real item, and if at most one
            // lot was taken.
            if (app.IsLotMode && item != QLatin1String(".") && ZQLotsTakenBy(item, no, line, kSerialKind).size() <= 1)
                m_goods->SetShadowData(ZQStoredLotOutText(item, no, kSerialKind, line, l.GetFieldValue("WHCode").trimmed(),
                                                          l.GetFieldValue("ShelfCode").trimmed()),
                                       ShLotScript, row);
        }
        m_filling = false;
    }
    // A line of a receipt may send back what the receipt has left and what this document holds already.
    for (int row = 0; row < m_goods->GetRecordCount(); ++row) {
        const QString receipt = m_goods->GetShadowData(ShRefDocNo, row).trimmed();
        if (receipt.isEmpty())
            continue;
        const double left = MoneyValue(ZQFirstValue(ds, QStringLiteral("SELECT CNQty FROM ZQAPInvoiceSub WHERE DocNo = ? AND LineNumber = ?"
                                                                       " AND TransState = 0"),
                                                    {receipt, m_goods->GetShadowData(ShRefLine, row).toInt()}),
                                       app.QtyPoint);
        // If the receipt has 4 left and this document already sends back 6, the line may be set to
        // anything up to 10; with the 4 alone, even the stored quantity would be refused. A price
        // reduction moves no goods, so it adds nothing to what is left.
        const double held = ReturnType() == 0 ? cell(ColQty, row) : 0;
        m_goods->SetShadowData(MoneyType(left + held, app.QtyPoint), ShOldQty, row);
        // The limit just stored is read in this unit when a new quantity is typed, so the two have
        // to be set together.
        m_goods->SetShadowData(m_goods->GetData(ColUnit, row), ShOldInvoiceUnit, row);
    }
    m_goods->Redraw();
    // Must run before the stored totals are set, because it writes the same three fields from the
    // lines and would overwrite totals that were typed by hand. It is still needed, as it works
    // out the tax amount.
    CalcReturnTotals();
    // The totals as stored (typed totals kept).
    SetAmount(IDC_TAXABLE, rs.GetFieldValueDouble(QStringLiteral("SumOfBeforeTax"), d));
    SetAmount(IDC_EXEMPT, rs.GetFieldValueDouble(QStringLiteral("SumOfExceptTax"), d));
    SetAmount(IDC_NET, rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount"), d));
    // In recall mode the stored document only supplies the header and lines, and its tax lines and
    // ledger entries are not loaded.
    if (!pattern) {
        LoadInputTaxLines(1, no, kSource);
        LoadGLTrans(no, kSource);
    }
    GotoDlgCtrl(IDC_DOCNO);
}
