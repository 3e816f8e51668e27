// The purchase form: set-up, new document, loading, clearing, the header
// fields that make the bill, its totals and its keys and side dialogs.

#include "CPOFrmPurchase.h"
#include "ZQDocRights.h"

#include "CPOFrmInvoiceReceive.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgARWTaxCash.h"
#include "CLIBDlgDiscount.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialogOptions.h"
#include "ZQDocQueues.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPurchaseInvoicePosting.h"
#include "ZQSideWTaxLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCursor>
#include <QDate>
#include <QKeyEvent>

ZQ_REGISTER_VIEW(CPOFrmPurchase);

namespace {

using P = CPOFrmPurchase;
using K = ZQFormFields::FieldKind;

// The header fields as data: id, kind, label key, row, column (of the label).
const std::vector<ZQFormFields::FieldPlace> kPurchaseFields = {
    {P::IDC_DOCNO, K::Number, "PO_DOCNO", 0, 0},          {P::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
    {P::IDC_BILLTYPE, K::Edit, "PURCHASETYPE", 0, 4},     {P::IDC_SUPPLIER, K::Edit, "APCODE", 1, 0},
    {P::IDC_SUPPLIERNAME, K::Edit, nullptr, 1, 2},        {P::IDC_TAXTYPE, K::Edit, "TAX_TYPE", 1, 4},
    {P::IDC_TAXNO, K::Edit, "TAXNO", 2, 0},               {P::IDC_TAXDATE, K::Edit, "TAXDATE", 2, 2},
    {P::IDC_TAXRATE, K::Edit, "TAXRATE", 2, 4},           {P::IDC_CREDITDAY, K::Edit, "CREDITDAY", 3, 0},
    {P::IDC_DUEDATE, K::Edit, "SETTLE_DATE", 3, 2},       {P::IDC_STATEMENTDATE, K::Edit, "BILL_DATE", 3, 4},
    {P::IDC_CONTACT, K::Edit, "CODE_CONTACT", 4, 0},      {P::IDC_DEPART, K::Edit, "DEPART_CODE", 4, 2},
    {P::IDC_PROJECT, K::Edit, "PROJECT", 4, 4},           {P::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 5, 0},
    {P::IDC_DOCGROUP, K::Edit, "DOCGROUP", 5, 2},         {P::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 5, 4},
    {P::IDC_EXCHANGE, K::Edit, "EXCHANGE_RATE", 6, 0},    {P::IDC_STOCKTEXT, K::Display, nullptr, 6, 2},
    {P::IDC_ITEMSUM, K::Edit, "SUMOF_ITMEAMOUNT", 8, 0},  {P::IDC_DISCOUNT, K::Edit, "DISCOUNT", 8, 2},
    {P::IDC_EXCEPTTAX, K::Edit, "TOTAL_NOTTAX", 8, 4},    {P::IDC_TAXAMOUNT, K::Edit, "TAXAMOUNT", 9, 0},
    {P::IDC_TOTAL, K::Edit, "SUMTAXAMOUNT", 9, 2},        {P::IDC_NET, K::Edit, "TOTAL_NET", 9, 4},
};
// The field table leaves this row free: the header fields take rows 0 to 6 and the totals rows 8
// and 9. A field placed in row 7 would meet the grid.
constexpr int kGridRow = 7;

// How the purchase's own fields are set up (the receipt's set up the rest).
using S = ZQBuyingForm::Setup;
// OnInitialUpdate applies these after the base class has set up its own fields.
const std::vector<ZQBuyingForm::Field> kSetups = {
    {P::IDC_TAXDATE, S::Date, nullptr},    {P::IDC_STATEMENTDATE, S::Date, nullptr}, {P::IDC_TAXNO, S::Text, nullptr},
    {P::IDC_ITEMSUM, S::Amount, nullptr},  {P::IDC_DISCOUNT, S::Amount, nullptr},    {P::IDC_TAXAMOUNT, S::Amount, nullptr},
    {P::IDC_TOTAL, S::Amount, nullptr},    {P::IDC_EXCEPTTAX, S::Amount, nullptr},   {P::IDC_NET, S::Amount, nullptr},
};
// The totals are worked out from the lines, never typed.
constexpr int kTotalFields[] = {P::IDC_ITEMSUM, P::IDC_DISCOUNT, P::IDC_TAXAMOUNT, P::IDC_TOTAL, P::IDC_EXCEPTTAX, P::IDC_NET};

} // namespace

// Builds on the goods receipt form with this form's own field table, and declares what belongs to
// a purchase when it is saved, changed or cancelled.
CPOFrmPurchase::CPOFrmPurchase() : CPOFrmGoodsReceive(IDD, 0, kPurchaseFields, kGridRow)
{
    // The bill discount as a word (a percentage, amounts) through its dialog.
    ZQBuyingForm::AddDiscountButton(*this, IDC_DISCOUNT, CMD_DISCOUNT_WORD, [this] { OnCommand(CMD_DISCOUNT_WORD); });
    SetFormTitle(QStringLiteral("20007$ซื้อสินค้า"));
    SetConfigKey(QStringLiteral("PurchaseConfig"));
    SetHelpKey(QStringLiteral("PURCHASE_HELP"));
    SetUserAuthorization(kCommand);
    // Restricts the form to invoices whose GRIRBillStatus is 0; other records of the same table
    // are outside its reach.
    SetBaseFilter(QStringLiteral("ZQAPInvoice.GRIRBillStatus = 0"));
    ZQRegisterPurchasePosting();
    // Declares the header, its lines, the side records and the documents whose use of a purchase
    // stands in the way of editing, deleting or cancelling it. The side records are filed under
    // kSaveFrom and kSource, and OnLoadData reads them with the same constants, so a change to one
    // side alone would lose them on loading.
    SetDocument(ZQDocumentDecl(QStringLiteral("ZQAPInvoice"))
                    .Number(IDC_DOCNO)
                    .Dated(IDC_DOCDATE)
                    .TaxNumber(IDC_TAXNO)
                    .TakenByAsked(ReceiptTakers(), QStringLiteral("NOT_EDIT_BILLBALANCE"), QStringLiteral("NOT_DELETE_BILLBALANCE"),
                                  QStringLiteral("CANNOT_CANCEL"))
                    // Debit notes, goods returns and debt reductions, billing
                    // statements, payments (current, not cancelled).
                    .TakenByAsked(ZQBuyingForm::BillTakers(true),
                                  QStringLiteral("CANNOT_SAVE_BILLSTATUS_REF"), QStringLiteral("NOT_DELETE_BILLBALANCE"),
                                  QStringLiteral("CANNOT_CANCEL_USE"))
                    .Lines({QStringLiteral("ZQAPInvoiceSub")})
                    .InputTax(kSaveFrom, kSource)
                    .PayableWTax(kSaveFrom)
                    .PaidMoney(kSaveFrom)
                    .SupplierDeposits()
                    .Serials(kSideKind)
                    .Lots(kSideKind)
                    .GLLines()
                    // Bought beyond what the order has left only where the company lets its orders be exceeded.
                    .TakesFrom(ZQRemainRuleOf(ZQOrderRemainKind::PurchaseOrder), QStringLiteral("ZQAPInvoiceSub"),
                               [](CQDataSource& ds) { return ZQItemDocCompanyInt(ds, "IsItemRemainQty") == 1; })
                    .Stock(kQueueKind, QStringLiteral("ZQAPInvoiceSub"))
                    .Voucher(1, kSource)
                    .Log(kCommand, QStringLiteral("SAVE_PURCHASE"), QStringLiteral("SUBTRACT_PURCHASE"),
                         QStringLiteral("CANCEL_PURCHASE")));
}

CPOFrmPurchase::~CPOFrmPurchase() = default;

void CPOFrmPurchase::OnInitialUpdate()
{
    CPOFrmGoodsReceive::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    ZQBuyingForm::SetUpFields(*this, ds, kSetups);
    // The four entries stand in the order of the stored BillType, 0 to 3, so the position in the
    // list is the value saved and loaded.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_BILLTYPE))
        e->InitialCombo(1015, {ZQRes("CP_DOCTYPE_1"), ZQRes("CP_DOCTYPE_2"), ZQRes("CP_DOCTYPE_3"), ZQRes("CP_DOCTYPE_4")});
    // The totals follow the lines; the bill discount is typed where the
    // company allows bill discounts, the VAT amount by users who may edit tax.
    for (int id : kTotalFields)
        EnableControl(id, false);
    // Has to follow the loop that disables all the totals, because it opens the discount again
    // where the company's setting is 1. The tax amount below is opened the same way, by the user's
    // right.
    EnableControl(IDC_DISCOUNT, ZQItemDocCompanyInt(*ds, "BillDiscount") == 1);
    EnableControl(CMD_DISCOUNT_WORD, ZQItemDocCompanyInt(*ds, "BillDiscount") == 1);
    EnableControl(IDC_TAXAMOUNT, ZQDlgOptions().IsUserEditTax != 0);
    // Clearing sets the default purchase type, and beginning a record takes its number from that
    // type, so the two run in this order and after the list of types is filled.
    OnClearData();
    OnBeginNewRecord();
}

// The result is always from 0 to 3. A list with nothing selected, index -1, counts as 0, and so
// does a missing control.
int CPOFrmPurchase::BillType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_BILLTYPE);
    return e ? qBound(0, e->GetComboIndex(), 3) : 0;
}

// Cash purchase (0) and any index outside the three others take the first group.
QString CPOFrmPurchase::GetGLFormatByType(int billType)
{
    // Types 1, 2 and 3 take groups 2, 3 and 4.
    return GetDefaultGLFormat(DataSource(), billType >= 1 && billType <= 3 ? billType + 1 : 1);
}

// Works from the totals SumLines left, so those must be current. With a net of 1,070, 30 withheld,
// no cash withholding, and deposits of 300 of which 100 came off before VAT, it gives 1,070 - 30 -
// (300 - 100) = 840.
double CPOFrmPurchase::NetAmount() const
{
    // The deposits with their tax invoice are off the total already (VAT is
    // claimed on what is left after them); the others come off after VAT.
    return ZQRound(m_totals.net - SumOfWTax + WTaxCashAdded - WTaxCashDeducted - (SumOfDeposit1 - m_totals.depositBeforeVat),
                   ZQApp().AmountPoint);
}

// Works out the commission on a cash card item, the base without VAT and the tax withheld on it. A
// blank or "." line, an unknown item, an item that is not a cash card item or one with no
// withholding rate gives zero amounts.
CPOFrmPurchase::LineWTax CPOFrmPurchase::LineWithholding(int row)
{
    LineWTax w;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String("."))
        return w;
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(DiscCashCard, 0), COALESCE(WTaxRate, 0) FROM ZQItem WHERE Code = ?"), {item})
        || rs.IsEOF())
        return w;
    w.cashCard = rs.GetFieldValueInt(1) == 1 ? 1 : 0;
    const double wtaxRate = rs.GetFieldValueDouble(2);
    if (!w.cashCard || wtaxRate <= 0)
        return w;
    // The supplier's commission percent, 3 unless it has one of its own.
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    // SumLines calls this for every row, so the percentage is read once and kept until the
    // supplier changes.
    if (supplier != m_commissionOf) {
        m_commissionOf = supplier;
        const double own = ZQFirstValue(ds, QStringLiteral("SELECT DefaultWTaxCash FROM ZQAP WHERE Code = ?"), {supplier}).toDouble();
        m_commission = own > 0 ? own : 3;
    }
    const int d = ZQApp().AmountPoint;
    const double rate = taxRate();
    // Each step is rounded before the next one uses it. For an amount of 1,000 at 3 percent, VAT 7
    // included, withholding 5 percent and two decimals: the commission is 30.00, the base 30 - 30
    // x 7 / 107 = 28.04, and the tax 1.40.
    w.commission = ZQRound(cell(ColAmount, row) * m_commission * 0.01, d);
    w.base = w.commission;
    // Under tax type 1 the amount contains its VAT, which is taken out as rate / (rate + 100). For
    // other types the base stays the full commission.
    if (taxType() == 1 && rate > 0)
        w.base = ZQRound(w.base - w.base * rate / (rate + 100), d);
    w.tax = ZQRound(w.base * wtaxRate * 0.01, d);
    return w;
}

void CPOFrmPurchase::EditWTaxCashLines()
{
    // LineBaseWTaxSum comes from the last SumLines; without a cash card line that withholds, there
    // is nothing to edit.
    if (LineBaseWTaxSum <= 0)
        return;
    CLIBDlgARWTaxCash dlg;
    dlg.setWindowTitle(ZQRes(QStringLiteral("DISCOUNT_CASHCARD")));
    dlg.m_BaseAmount = LineBaseWTaxSum;
    dlg.m_WTaxAmount = WTaxCashAdded;
    // An amount deducted earlier is offered again; otherwise the dialog starts from the commission
    // summed over the lines.
    dlg.m_WTaxBaseAmount = WTaxCashDeducted > 0 ? WTaxCashDeducted : LineComWTaxSum;
    dlg.m_pWTaxCashList = &WTaxCashList;
    if (ZQUi().DoModal(&dlg) != IDOK)
        return;
    // The results are taken over only after OK, and the totals follow because NetAmount adds the
    // first figure and subtracts the second.
    WTaxCashAdded = dlg.m_WTaxAmount;
    WTaxCashDeducted = dlg.m_WTaxBaseAmount;
    WTaxCashList = dlg.WTaxCashLines();
    SumLines();
}

// Brings every total up to date from the lines, the discount word, the deposits and the tax.
// Whatever changes one of these has to call it afterwards, since NetAmount and the fields on
// screen use its results.
void CPOFrmPurchase::SumLines()
{
    CPOFrmGoodsReceive::SumLines();
    // The lines object may not exist yet when the base class asks for a sum.
    if (!m_lines)
        return;
    m_totals = m_lines->Totals(taxType(), taxRate(), DiscountWord, m_rules, VatClaimed(),
                               Deposits.DepositSplit(true, taxType()).taxed);
    // Runs between the fresh totals and their display: it compares against the new amount after
    // discount and then replaces the VAT in them.
    applyTypedVat();
    // The sums are members, so they start from zero on each pass; otherwise every recalculation
    // would add the lines once more.
    LineWTaxSum = LineBaseWTaxSum = LineComWTaxSum = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const LineWTax w = LineWithholding(row);
        LineWTaxSum += w.tax;
        LineBaseWTaxSum += w.base;
        LineComWTaxSum += w.commission;
    }
    // The net shown is NetAmount, after withholding and deposits, and not the net kept in the
    // totals.
    const struct {
        int id;
        double value;
    } shown[] = {{IDC_ITEMSUM, m_totals.itemTotal}, {IDC_DISCOUNT, m_totals.discount},  {IDC_TAXAMOUNT, m_totals.tax},
                 {IDC_TOTAL, m_totals.total},       {IDC_EXCEPTTAX, m_totals.exempt}, {IDC_NET, NetAmount()}};
    for (const auto& s : shown)
        ZQFormFields::SetNumber(*this, s.id, s.value);
}

void CPOFrmPurchase::applyTypedVat()
{
    // A VAT amount typed stands while the amount it was typed on stays; once
    // the lines, the discount or the tax change, the VAT is worked out again.
    const int type = taxType();
    // The typed amount is dropped for good once the type, the rate or the amount after discount
    // differs, and always under tax type 2. Going back to the earlier lines does not bring it
    // back.
    if (!m_typedVat.set || type == 2 || m_typedVat.type != type || m_typedVat.rate != taxRate()
        || m_typedVat.afterDiscount != m_totals.afterDiscount) {
        m_typedVat.set = false;
        return;
    }
    const int digits = m_rules.amountPoint;
    const double charged = ZQRound(m_totals.afterDiscount - m_totals.depositBeforeVat, digits);
    // Under type 1 the total stands and the typed VAT changes the amount before tax: 1,070 with
    // 69.99 typed gives 1,000.01 before tax. For other types the VAT is added: 1,000 before tax
    // gives a total of 1,069.99.
    const double total = type == 1 ? charged : ZQRound(m_totals.beforeTax + m_typedVat.vat, digits);
    if (type == 1)
        m_totals.beforeTax = ZQRound(charged - m_typedVat.vat, digits);
    // Moves the net by the change in the total, so it has to run before the old total is
    // overwritten below.
    m_totals.net = ZQRound(m_totals.net - m_totals.total + total, digits);
    m_totals.tax = m_typedVat.vat;
    m_totals.total = total;
}

// Records the typed VAT with the type, rate and amount it was typed on, which is what
// applyTypedVat later compares. The totals must be current when this is called; an outdated amount
// after discount would make the next sum discard the entry.
void CPOFrmPurchase::keepTypedVat(double vat)
{
    m_typedVat = {true, vat, taxType(), taxRate(), m_totals.afterDiscount};
    SumLines();
}

void CPOFrmPurchase::OnLineQuantityEntered(int row)
{
    // The supplier's free goods with a bought item.
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    // A line of free goods brings no further free goods, so an added line cannot start another
    // round.
    if (item.isEmpty() || item == QLatin1String(".") || m_lines->IsFreeGoods(row))
        return;
    // The earlier value is put back instead of false, so a caller that had already raised the flag
    // keeps it raised.
    const bool was = m_entering;
    m_entering = true;
    const int lines = m_lines->AddSupplierFreeGoods(this, item, DocState(), cell(ColQty, row), m_rules);
    m_entering = was;
    // Redrawing and summing are needed only when lines were added.
    if (lines) {
        m_grid->Redraw();
        SumLines();
    }
}

// To be called once the tax number is in its field: the net amounts of the lines are worked out
// again first, then the totals built on them.
void CPOFrmPurchase::taxInvoiceChanged()
{
    m_lines->RecalcNetAmounts(DocState(), m_rules, true);
    SumLines();
}

// The description is applied whatever the base dialog returned; one that does not begin with "#"
// changes nothing.
int CPOFrmPurchase::EditLineDetails(int row)
{
    const int rc = CPOFrmGoodsReceive::EditLineDetails(row);
    ApplyDescriptionQty(m_grid->GetShadowData(ShDesc, row), row);
    return rc;
}

void CPOFrmPurchase::ApplyDescriptionQty(const QString& description, int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount() || m_grid->GetData(ColItem, row).trimmed() == QLatin1String(".")
        || !description.startsWith(QLatin1Char('#')))
        return;
    // "# " then A up to "*", B up to ")", two characters passed over, C the rest.
    const QString coded = description.mid(2);
    const int star = coded.indexOf(QLatin1Char('*'));
    const int close = star < 0 ? -1 : coded.indexOf(QLatin1Char(')'), star + 1);
    // Without both the star and the closing bracket after it, the text is an ordinary description
    // and the quantity stays.
    if (close < 0)
        return;
    const int digits = ZQApp().QtyPoint;
    const double a = MoneyValue(coded.left(star), digits), b = MoneyValue(coded.mid(star + 1, close - star - 1), digits),
                 c = MoneyValue(coded.mid(close + 2), digits);
    const double qty = ZQRound(c + b * a, digits);
    // A result of zero or less leaves the line as it was.
    if (qty <= 0)
        return;
    // The cell is written first because RecalcLine works from what the grid holds; the totals come
    // last.
    m_grid->SetData(MoneyType(qty, digits), ColQty, row);
    RecalcLine(row, ColQty);
    SumLines();
}

// Checks that the supplier sells the item before the goods receipt fills the line. A refusal gives
// -1 and leaves the line unfilled; otherwise the result is the base class's own.
int CPOFrmPurchase::FillLineFromItem(int row)
{
    CQDataSource& ds = DataSource();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    QString item = m_grid->GetData(ColItem, row).trimmed();
    // "quantity*code" names the barcode's item, or the item of that code.
    if (const int star = item.indexOf(QLatin1Char('*')); star >= 0) {
        // Only the local copy is resolved. For "2*A100" the item checked is the one with barcode
        // A100, or else the code A100, while the cell keeps the typed text for the base class to
        // read.
        QString code, unit;
        const QString typed = item.mid(star + 1).trimmed();
        item = FindBarcodeItem(ds, typed, code, unit) ? code : typed;
    }
    // The conditions run from left to right and stop at the first that fails, so the queries are
    // made only when the company's setting asks for them. An item not found in ZQItem is not
    // refused here but passed on to the base class.
    if (ZQItemDocCompanyInt(ds, "BuyItemSupplier") == 1 && !supplier.isEmpty() && !item.isEmpty()
        && ZQFirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQItem WHERE Code = ?"), {item}).toInt() > 0
        && ZQFirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQItemSupplier WHERE ItemCode = ? AND ApCode = ?"), {item, supplier})
                   .toInt()
               == 0) {
        refuseKey("NOT_ITEM_SUPPLIER");
        return -1;
    }
    return CPOFrmGoodsReceive::FillLineFromItem(row);
}

// Keeps a line taken from an order within that order. True means the entry was overruled and the
// cell rewritten; false lets the entry stand. Lines without an order and free goods are not held.
bool CPOFrmPurchase::OrderLineHeld(int col, int row)
{
    const QString order = m_grid->GetShadowData(ShPORefNo, row).trimmed(), item = m_grid->GetData(ColItem, row).trimmed();
    if (order.isEmpty() || m_lines->IsFreeGoods(row))
        return false;
    // The unit of an order line never changes here: the one kept in the shadow is put back and the
    // user is told.
    if (col == ColUnit) {
        m_grid->SetData(m_grid->GetShadowData(ShOldUnit, row), ColUnit, row);
        refuseKey("CANNOT_CHANG_UNIT_PO");
        return true;
    }
    CQDataSource& ds = DataSource();
    if (col != ColQty || m_grid->GetShadowData(ShItemType, row).toInt() >= 3 || ZQItemDocCompanyInt(ds, "IsItemRemainQty") != 1)
        return false;
    // What the order line has left, with what the stored purchase took of it
    // and less what the other lines on screen take, in the item's base unit.
    const int digits = ZQApp().QtyPoint;
    // The line number is kept as formatted text, and toInt would give 0 for "1,234", so the commas
    // go first.
    const int orderLine = m_grid->GetShadowData(ShSourceLine, row).remove(QLatin1Char(',')).toInt();
    // Counts up for what the stored purchase took and down for other lines on screen. If the order
    // has 4 left, this purchase had stored 6 and another line now takes 3, held is 3 and this row
    // has 4 + 3 = 7 to draw on.
    double held = 0;
    CQRowset rs(ds);
    // A new record has taken nothing from the order yet, so only a stored one is read.
    if (!IsNewRecord() && !CurrentKey().isEmpty()
        && rs.Open(QStringLiteral("SELECT UnitCode, Qty FROM ZQAPInvoiceSub WHERE DocNo = ? AND PORefNo = ? AND PORefLinenum = ?"
                                  " AND ItemCode = ? AND TransState = 0 AND IsCancel = 0"),
                   {CurrentKey(), order, orderLine, item}))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QString unit = rs.GetFieldValue(1).trimmed();
            held += ConvertToBaseUnitQty(ds, item, unit, rs.GetFieldValueDouble(2), digits);
        }
    // Other lines count only when order, item and order line all match; the edited row is left out
    // because its quantity is what is being checked.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (r != row && m_grid->GetShadowData(ShPORefNo, r).trimmed() == order && m_grid->GetData(ColItem, r).trimmed() == item
            && m_grid->GetShadowData(ShSourceLine, r).remove(QLatin1Char(',')).toInt() == orderLine) {
            QString unit = lineCode(ColUnit, r);
            held -= ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, r), digits);
        }
    double qty = cell(ColQty, row);
    if (!CheckPORemainQty(order, orderLine, item, lineCode(ColUnit, row), qty, held))
        return false;
    // The quantity is written back after the check, and the line is recalculated with it.
    m_grid->SetData(MoneyType(qty, digits), ColQty, row);
    RecalcLine(row, ColQty);
    return true;
}

// A rate of 0 counts as the supplier's own and is kept; only a negative one falls back to the
// company's rate.
double CPOFrmPurchase::SupplierTaxRate(double own) const { return own >= 0 ? own : ZQApp().TaxRate; }

// Sets the credit days and the due date to suit the type. The argument is true only when the user
// switches the type; on clearing and loading it is false, so the days of a stored credit purchase
// are not replaced by the supplier's present terms.
void CPOFrmPurchase::applyBillType(bool changed)
{
    const bool credit = IsCredit();
    EnableControl(IDC_CREDITDAY, credit);
    if (credit) {
        // Turned to credit: the supplier's credit days from the purchase's day.
        if (changed) {
            const ZQSupplierTerms t = ZQSupplierTerms::Read(DataSource(), GetDlgItemText(IDC_SUPPLIER).trimmed());
            if (t.found) {
                // The days go into their field before setDueDate is called, so the due date can
                // follow them.
                SetDlgItemText(IDC_CREDITDAY, QString::number(t.creditDays));
                setDueDate();
            }
        }
        return;
    }
    // A cash purchase is due on its own date.
    SetDlgItemText(IDC_CREDITDAY, QString());
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); doc && due && doc->GetDate().isValid())
        due->SetDate(doc->GetDate());
}

// Takes the fields a purchase treats differently first, and each of these branches returns, so the
// base class does not act on the same event. What is left goes to the goods receipt.
void CPOFrmPurchase::OnFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (id == IDC_BILLTYPE && code == FN_SELCHANGE) {
        // A new purchase is numbered in the user's group of its type; a stored
        // one keeps the number it is filed under.
        if (IsNewRecord())
            numberByType(BillType());
        applyBillType(true);
        // The ledger format belongs to the type as well, so it is replaced along with the number
        // and the terms.
        GLFormat = GetGLFormatByType(BillType());
        SumLines();
        return;
    }
    // The billing date typed: due so many credit days after it.
    if (code == FN_KILLFOCUS && field->IsChanged() && id == IDC_STATEMENTDATE) {
        auto* bill = GetDlgItemT<CBMergeEdit>(IDC_STATEMENTDATE);
        // With a billing date of 10 March and 30 credit days, the due date becomes 9 April; blank
        // credit days count as 0.
        if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); bill && due && bill->GetDate().isValid())
            due->SetDate(bill->GetDate(), int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0)));
        return;
    }
    if (code == FN_LOOKUP && id == IDC_DISCOUNT) {
        OnCommand(CMD_DISCOUNT_WORD);
        return;
    }
    if (code == FN_KILLFOCUS && field->IsChanged() && id == IDC_DISCOUNT) {
        // A typed bill discount: the word is that amount.
        const double discount = ZQFormFields::Number(*this, IDC_DISCOUNT);
        // The thousands separators are removed, so 1,500 becomes a word without a comma. A
        // discount of zero or less clears the word.
        DiscountWord = discount > 0 ? MoneyType(discount, ZQApp().AmountPoint).remove(QLatin1Char(',')) : QString();
        SumLines();
        return;
    }
    // A due date typed on a cash purchase leaves its credit days alone.
    if (code == FN_KILLFOCUS && id == IDC_DUEDATE && !IsCredit())
        return;
    if (code == FN_KILLFOCUS && field->IsChanged() && id == IDC_TAXNO) {
        const QString no = GetDlgItemText(IDC_TAXNO);
        // A longer number is reported and cut to its first 20 characters, and the rest of the
        // handling goes on with the cut one.
        if (no.size() > 20) {
            refuseKey("TAXNO_MORE_LENG");
            SetDlgItemText(IDC_TAXNO, no.left(20));
        }
        // A tax invoice named is dated the purchase's day until its own date is typed.
        auto* taxDate = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE);
        if (auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE); taxDate && doc && !no.trimmed().isEmpty() && doc->GetDate().isValid())
            taxDate->SetDate(doc->GetDate());
        // Runs also when the number was emptied, since the line amounts and the totals are worked
        // out anew in either case.
        taxInvoiceChanged();
        return;
    }
    if (code == FN_KILLFOCUS && field->IsChanged() && id == IDC_TAXAMOUNT) {
        // Rounded before it is kept, so the figure in the totals has no more decimals than an
        // amount can show.
        keepTypedVat(ZQRound(ZQFormFields::Number(*this, IDC_TAXAMOUNT), ZQApp().AmountPoint));
        return;
    }
    CPOFrmGoodsReceive::OnFieldNotify(field, code);
    // After the base class has dealt with a new document date, the due date of a cash purchase is
    // set to that day again.
    if (id == IDC_DOCDATE && code == FN_KILLFOCUS && !IsCredit())
        applyBillType();
}

// --- record state ------------------------------------------------------------------------------------

void CPOFrmPurchase::OnBeginNewRecord()
{
    CPOFrmGoodsReceive::OnBeginNewRecord();
    // The base class starts the record first; the number is then taken by the purchase type that
    // OnClearData has put into the list.
    numberByType(BillType());
    GotoDlgCtrl(ZQMayTypeNumber(*this) ? IDC_DOCNO : IDC_SUPPLIER);
}

void CPOFrmPurchase::OnClearData()
{
    CPOFrmGoodsReceive::OnClearData();
    // The company's default type is limited to 0 to 3, so a setting outside that range still
    // selects an entry.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_BILLTYPE))
        e->SetComboData(qBound(0, ZQItemDocCompanyInt(DataSource(), "DefBuyBillType"), 3));
    for (int id : {int(IDC_TAXNO), int(IDC_STATEMENTDATE)})
        SetDlgItemText(id, QString());
    for (int id : kTotalFields)
        SetDlgItemText(id, QString());
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE))
        d->SetDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")));
    m_totals = ZQPurchaseTotals();
    // A VAT amount typed on the last purchase must not be tried against the next one.
    m_typedVat = {};
    // The amounts of the cash withholding dialog go together with its list; left behind, they
    // would change the next purchase's net.
    WTaxCashList.clear();
    WTaxCashAdded = WTaxCashDeducted = 0;
    LineWTaxSum = LineBaseWTaxSum = LineComWTaxSum = 0;
    // Forgetting the supplier makes LineWithholding read the commission percentage again when the
    // next supplier is entered.
    m_commissionOf.clear();
    LoadedBillType = LoadedStatementState = 0;
    LoadedBillBalance = LoadedNetDebt = LoadedPayBill = 0;
    // This and the next call read the type from the list, so they come after the default type is
    // set.
    GLFormat = GetGLFormatByType(BillType());
    applyBillType();
}

// Adds to the goods receipt's loading what only a purchase has. The side records have to be in
// place before the totals are worked out, and the stored VAT is compared last.
void CPOFrmPurchase::OnLoadData(CQRowset& rs)
{
    CPOFrmGoodsReceive::OnLoadData(rs);
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return;
    // In recall mode the stored purchase serves as a pattern: its type, tax number and billing
    // date are shown, but its payments, deposits, tax lines and balances are not read.
    const bool pattern = IsRecallMode();
    const int type = qBound(0, rs.GetFieldValueInt(QStringLiteral("BillType")), 3);
    GetDlgItemT<CBMergeEdit>(IDC_BILLTYPE)->SetComboData(type);
    applyBillType();
    SetDlgItemText(IDC_TAXNO, rs.GetFieldValue("TaxNo"));
    if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_STATEMENTDATE); d && !rs.GetFieldValue("StatementDate").isEmpty())
        d->SetDate(rs.GetFieldValue("StatementDate"));
    // A pattern, or a record stored without a format, takes the format of its type; otherwise this
    // method leaves the format alone.
    if (pattern || rs.GetFieldValue("GLFormat").isEmpty())
        GLFormat = GetGLFormatByType(type);
    if (!pattern) {
        // These keep the state as it was stored, apart from what the user changes on screen
        // afterwards.
        LoadedBillType = type;
        LoadedStatementState = rs.GetFieldValueInt(QStringLiteral("StatementState"));
        LoadedBillBalance = rs.GetFieldValueDouble(QStringLiteral("BillBalance"));
        LoadedNetDebt = rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount"));
        LoadedPayBill = rs.GetFieldValueDouble(QStringLiteral("PayBillAmount"));
        ShowDocStatus(LoadedConfirm, LoadedCancel, LoadedBillBalance);
        // The bill's side records: money paid, deposits used, input and withholding tax.
        LoadPayMoneyList(kSaveFrom, no);
        LoadAPDepositUse(no);
        Deposits.TakeStoredTotals(rs);
        LoadInputTaxLines(kSaveFrom, no, kSource);
        LoadAPWTaxList(kSaveFrom, no);
        // The sum is taken from the header after the withholding lines are loaded, and NetAmount
        // subtracts it.
        SumOfWTax = rs.GetFieldValueDouble(QStringLiteral("SumOfWTax"), ZQApp().AmountPoint);
        // A cash purchase keeps what its cash withholding tax added to and deducted from the net.
        if (!IsCreditType(type)) {
            WTaxCashList = ZQLoadWTaxCashList(DataSource(), QStringLiteral("ZQAPWTaxCashList"), kSaveFrom, no, ZQApp().AmountPoint);
            WTaxCashAdded = rs.GetFieldValueDouble(QStringLiteral("SumOfWTaxCash"), ZQApp().AmountPoint);
            WTaxCashDeducted = rs.GetFieldValueDouble(QStringLiteral("SumComWTaxCash"), ZQApp().AmountPoint);
        }
        // The tax date shown comes from the first input tax line, so this has to wait until those
        // lines are loaded.
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE); d && !TaxList.isEmpty())
            d->SetDate(TaxList.first().TaxDate);
    }
    // Comes after the deposits and the withholding are loaded, because the totals and the net
    // depend on them.
    SumLines();
    // The VAT amount saved is the one shown, also when it was typed.
    const double vat = rs.GetFieldValueDouble(QStringLiteral("TaxAmount"), ZQApp().AmountPoint);
    // A stored VAT that differs from the computed one, such as 69.99 against 70.00, is treated as
    // typed. Without this, opening and saving the purchase would replace it with the computed
    // amount.
    if (!pattern && vat != m_totals.tax)
        keepTypedVat(vat);
}

// --- keys and side dialogs --------------------------------------------------------------------------------

namespace {

// The command menu (519): its entries in order, each with the command it runs.
const std::vector<ZQBuyingForm::MenuEntry> kCommandMenu = {
    {"F2GL", P::CMD_GL_LINES},          {"F3POTAX", P::CMD_TAX},
    {"F6_TAX", P::CMD_WTAX},            {"F7PAYMENT", P::CMD_PAYMENT},
    {"F8EARNEST_PAYMENT", P::CMD_DEPOSITS}, {"F12_CHECK_DOCUMENT", P::CMD_MOVEMENT},
    {"SHIFT_F6_PO", P::CMD_BY_WAREHOUSE}, {"SHIFT_F7_WTAX", P::CMD_WTAXCASH},
    {"F8_OPPOSITEUNIT", P::CMD_PARALLEL_UNIT}, {"SHIFT_F9", P::CMD_LOT},
    {"CTRL_F3_PO", P::CMD_TAKE_ORDERS}, {"CTRL_7", P::CMD_DEFAULT_WH},
    {"CTRL_8", P::CMD_ONE_WAREHOUSE},   {"CTRL_F9", P::CMD_SERIALS},
    {"HISTORY_PURCHASE", P::CMD_HISTORY}, {"CTRL_F6_PO", P::CMD_PICK_LINES},
};

} // namespace

QStringList CPOFrmPurchase::CommandMenuTexts() { return ZQBuyingForm::MenuTexts(kCommandMenu); }

// The chosen entry runs through OnCommand, the same way as its key, so the conditions checked
// there hold for both.
int CPOFrmPurchase::ShowCommandMenu(const QPoint& at)
{
    return ZQBuyingForm::RunMenu(this, at, kCommandMenu, [this](int command) { return OnCommand(command); });
}

QList<QPair<QString, QString>> CPOFrmPurchase::TotalsLines() const
{
    const int d = ZQApp().AmountPoint;
    auto line = [d](const QString& label, double value) { return qMakePair(label, MoneyType(value, d)); };
    // The opening lines are shared with the invoice receipt form. A credit purchase adds only its
    // balance, as it was loaded; a cash purchase adds the amounts by which it was paid.
    QList<QPair<QString, QString>> out = CPOFrmInvoiceReceive::BillTotalsLines(m_totals, SumOfDeposit1, SumOfWTax, NetAmount());
    if (IsCredit())
        return out << line(QStringLiteral("TOT_BALANCE$ยอดคงเหลือ"), LoadedBillBalance);
    return out << line(QStringLiteral("TOT_CASH_OUT$ยอดเงินสดจ่าย"), SumCashAmount) << line(QStringLiteral("TOT_CHQ_OUT$ยอดเช็คจ่าย"), SumChqAmount)
               << line(QStringLiteral("TOT_TRANSFER$ยอดเงินโอนเข้าบัญชี"), SumBankAmount) << line(QStringLiteral("TOT_EXCESS_RECEIPT$ยอดเงินเกินในใบเสร็จ"), ExcessAmount1)
               << line(QStringLiteral("TOT_EXCESS_USED$ยอดเงินเกินนำมาหัก"), ExcessAmount2) << line(QStringLiteral("TOT_OTHER_EXPENSE$ค่าใช้จ่ายอื่นๆ"), OtherExpense)
               << line(QStringLiteral("TOT_OTHER_INCOME$รายได้อื่นๆ"), OtherIncome) << line(QStringLiteral("TOT_PETTY$ยอดเงินสดย่อย"), PettyCashAmount);
}

int CPOFrmPurchase::ShowInfoMenu(const QPoint& at)
{
    // The result is the position in this list, so the tests below depend on the order of the two
    // texts. Any other result runs nothing and is handed back.
    const int chosen = ZQPopupChoice(this, at, {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_TOP_NUMBER_OTHER")});
    if (chosen == 0)
        OnCommand(CMD_MOVEMENT);
    else if (chosen == 1)
        ZQPopupTotals(this, at, TotalsLines());
    return chosen;
}

// Commands a purchase treats itself end with true, also when a condition keeps them from doing
// anything; the others go to the goods receipt.
bool CPOFrmPurchase::OnCommand(int id)
{
    const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
    switch (id) {
    case CMD_CANCEL:
        // Only a stored purchase can be cancelled, and CanCancel has the last word before it is
        // done.
        if (IsNewRecord() || CurrentKey().isEmpty())
            return true;
        if (CanCancel())
            CancelDocument(QStringLiteral("ZQAPInvoice"), CurrentKey());
        return true;
    // The amount to pay is NetAmount, so withholding and deposits are best entered before the
    // payment; a later change to them does not pass through this dialog again.
    case CMD_PAYMENT:
        // Only a cash purchase is paid on the bill.
        if (!no.isEmpty() && !IsCredit())
            EditPayMoneyLines(NetAmount(), 1, Remark, no, GetDlgItemText(IDC_SUPPLIER).trimmed());
        return true;
    case CMD_WTAX:
        // Tax is withheld on the goods before VAT, the exempt ones included. The sum afterwards
        // brings the withheld amount into the net.
        EditAPWTaxLines(m_totals.beforeTax + m_totals.exempt);
        SumLines();
        return true;
    case CMD_WTAXCASH:
        EditWTaxCashLines();
        return true;
    case CMD_TAX:
        if (EditInputTaxLines(ConfigKey(), taxType()) == 1) {
            // The supplier's tax invoice of the first tax line heads the bill.
            double before = 0, vat = 0;
            QString taxNo, taxDate;
            GetFirstTaxLine(before, vat, taxNo, taxDate);
            SetDlgItemText(IDC_TAXNO, taxNo);
            if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE); d && !taxDate.isEmpty())
                d->SetDate(taxDate);
            // Called once the tax number is set, so the lines and the totals are worked out as
            // they are after a typed number.
            taxInvoiceChanged();
        }
        return true;
    case CMD_DEPOSITS:
        // Where the company's setting is 1, deposits are used on cash purchases only, and a credit
        // purchase gets a message instead of the dialog.
        if (IsCredit() && ZQItemDocCompanyInt(DataSource(), "IsDepositCash") == 1) {
            ZQUi().MessageBox(this, ZQRes("EARNEST_CASH"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
            return true;
        }
        EditAPDepositLines(GetDlgItemText(IDC_SUPPLIER).trimmed(), taxType(), fieldCode(IDC_CURRENCY),
                           exchangeRate());
        // Deposits with a tax invoice change the VAT and the others only the net, so the totals
        // are worked out in full.
        SumLines();
        return true;
    case CMD_DISCOUNT_WORD: {
        // A bill discount needs goods to take it off.
        if (m_totals.itemTotal <= 0)
            return true;
        CLIBDlgDiscount dlg(this);
        dlg.m_Amount = m_totals.itemTotal;
        dlg.m_DiscountWord = DiscountWord;
        if (dlg.DoModal() == IDOK) {
            // The word is kept, not an amount, so a percentage is applied to the new item total
            // each time the lines change.
            DiscountWord = dlg.m_DiscountWord;
            SumLines();
        }
        return true;
    }
    case CMD_ITEM_LIST:
        ShowItemList(m_grid, ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, ShBarCode,
                     GetDlgItemText(IDC_SUPPLIER).trimmed(), GetDlgItemText(IDC_DOCDATE), taxType(), -1, true);
        // The list works on the grid itself, so every line is recalculated as if its item had just
        // been entered, and the totals follow once at the end.
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            RecalcLine(r, ColItem);
        SumLines();
        return true;
    case CMD_MOVEMENT:
        // What returned, raised, billed, paid or wrote off the purchase.
        if (IsNewRecord() || CurrentKey().isEmpty())
            return true;
        CPOFrmInvoiceReceive::ShowPayableRoute(this, CurrentKey(), ZQRes("GOODS_PURCHASE") + QLatin1Char(' ') + CurrentKey(),
                                               ZQRes("DAILY_REF_PURCHASE") + QLatin1Char(' ') + CurrentKey());
        return true;
    case CMD_ACTION_MENU: ShowCommandMenu(QCursor::pos()); return true;
    case CMD_ROUTE_MENU: ShowInfoMenu(QCursor::pos()); return true;
    default: return CPOFrmGoodsReceive::OnCommand(id);
    }
}

// The purchase's key table: every key it names is taken, also when its
// action cannot run now; F5 and F9 work as on the goods receipt,
// and other keys go on to the framework.
void CPOFrmPurchase::keyPressEvent(QKeyEvent* e)
{
    // Only Shift and Ctrl count, so a key pressed with Alt works like the plain key. Shift and
    // Ctrl together match none of the three cases, and pick gives 0.
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool plain = m == Qt::NoModifier, shift = m == Qt::ShiftModifier, ctrl = m == Qt::ControlModifier;
    // The command of a key: plain, with Shift, with Ctrl (0 for none).
    auto pick = [&](int onPlain, int onShift, int onCtrl) { return plain ? onPlain : shift ? onShift : ctrl ? onCtrl : 0; };
    // 0 means that the key is taken but runs nothing, as with Ctrl+F2.
    int command = 0;
    switch (e->key()) {
    case Qt::Key_PageUp:
        if (plain) {
            GotoDlgCtrl(IDC_CONTACT);
            return;
        }
        // Page Up with Shift ends here with no command but is still accepted below.
        if (!ctrl)
            break;
        command = CMD_ITEM_LIST;
        break;
    case Qt::Key_PageDown:
        if (!plain)
            break;
        // The first line's item, ready for typing.
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
        e->accept();
        return;
    // Plain F2 opens the ledger lines and Shift+F2 the details of the line.
    case Qt::Key_F2: command = pick(CMD_GL_LINES, CMD_LINE_DETAIL, 0); break;
    case Qt::Key_F3: command = pick(CMD_TAX, 0, CMD_TAKE_ORDERS); break;
    case Qt::Key_F6: command = pick(CMD_WTAX, CMD_BY_WAREHOUSE, CMD_PICK_LINES); break;
    // Shift+F7: the cash withholding tax of a cash purchase only.
    case Qt::Key_F7: command = pick(CMD_PAYMENT, IsCredit() ? 0 : int(CMD_WTAXCASH), CMD_DEFAULT_WH); break;
    case Qt::Key_F8: command = pick(CMD_DEPOSITS, CMD_PARALLEL_UNIT, CMD_ONE_WAREHOUSE); break;
    case Qt::Key_F12: command = pick(CMD_MOVEMENT, 0, CMD_HISTORY); break;
    // Keys outside the table return from here, so the accept below does not touch them and the
    // base class decides.
    default: CPOFrmGoodsReceive::keyPressEvent(e); return;
    }
    if (command)
        OnCommand(command);
    e->accept();
}
