// The sales invoice's bill totals: the sums of the lines, the bill discount
// and its share on exempt goods, VAT, the net amount and the output-tax line.

#include "CBILLFrmBilling.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQCreditCheck.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDocSettings.h"
#include "ZQBillTax.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <algorithm>

namespace {

// The bill discount's share of the exempt goods.
double exemptShare(double discount, double exempt, double taxable, int digits)
{
    return discount > 0 && exempt > 0 && exempt + taxable != 0 ? ZQRound(discount * exempt / (exempt + taxable), digits)
                                                               : 0.0;
}

} // namespace

// What the customer still owes (a credit sale) or pays in money (a cash sale):
// the goods with their VAT less every deposit used. A deposit with its own tax
// invoice is already off the total with VAT (CalcBillTax charges VAT on what is
// left after it); one without comes off here, after the VAT on the whole goods.
double CBILLFrmBilling::NetAmountOfTotals() const
{
    const int digits = ZQApp().AmountPoint;
    const double exempt = fieldNumber(IDC_EXEMPT), taxable = fieldNumber(IDC_SUMITEM),
                 discount = fieldNumber(IDC_DISCOUNT);
    const double exemptAfterShare = exempt - exemptShare(discount, exempt, taxable, digits);
    return ZQRound(fieldNumber(IDC_TOTALTAX) + exemptAfterShare + ZeroTaxAmount - SumOfWTax + SumOfWTaxCash
                       - SumBaseWTaxCash - Deposits.DepositSplit(false, taxType()).untaxed,
                   digits);
}

// The goods of a zero-rated bill after its discount (its before-tax amount at
// rate 0, read from the amount after discount, which RefreshOutputTaxLine
// leaves alone, so that a second refresh gives the same figure) and its lines
// zero-rated apart. A deposit used without a tax invoice had its value on no
// tax record: the bill's supply is reported whole, the deposit coming off only
// what is owed. One used under its own tax invoice reported its value then,
// as a bill with VAT charges VAT only on what is left after it: the bill
// reports the rest. Whatever is owed after those deposits and the tax
// withheld, the VAT return takes this figure.
double CBILLFrmBilling::ZeroRatedValue() const
{
    if (taxType() != 2)
        return 0.0;
    const double goods = BillBeforeTax > 0 ? BillBeforeTax : AfterDiscount;
    const double reported = Deposits.DepositSplit(false, 0).taxed;
    return ZQRound(std::max(0.0, goods + ZeroTaxAmount - reported), ZQApp().AmountPoint);
}

void CBILLFrmBilling::RecalcBillTotals()
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    BaseWTax = HeaderWTax = ZeroTaxAmount = 0;
    double transport = 0, taxable = 0, exempt = 0, held = 0, open = 0;
    const int rows = m_grid->GetRecordCount();
    for (int row = 0; row < rows; ++row) {
        const double qty = cell(ColQty, row);
        transport += ZQRound(MoneyValue(m_grid->GetShadowData(ShTransport, row), digits) * qty, digits);
        BaseWTax += MoneyValue(m_grid->GetShadowData(ShBaseWTax, row), digits);
        HeaderWTax += MoneyValue(m_grid->GetShadowData(ShWTaxAmount, row), digits);
    }
    setNumber(IDC_TRANSPORT, transport);
    for (int row = 0; row < rows; ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        const double amount = cell(ColAmount, row);
        double* sums[] = {&taxable, &exempt, &ZeroTaxAmount};
        *sums[AmountClass(row)] += amount;
        (m_grid->GetShadowData(ShHolding, row).toInt() == 1 ? held : open) += amount;
    }
    taxable += transport;
    setNumber(IDC_SUMITEM, taxable);
    setNumber(IDC_EXEMPT, exempt);
    shareSourceDiscount();
    double rest = taxable + exempt, discount = 0;
    XDiscount(rest, discount, DiscountWord, digits);
    AfterDiscount = ZQRound(rest, digits);
    setNumber(IDC_DISCOUNT, discount);
    CalcBillTax();
    tellBillPromotion(taxable);
    // A warning only: the save's credit check decides. The credit left is
    // home money: the lines count at the bill's rate.
    const int type = saleType();
    if (ZQItemDocCompanyInt(DataSource(), "CreditLimitFlag") == 1 && type != 0 && type != 2 && OverCreditWarning && DebtLimit1 != 0
        && open > 0
        && DebtLimitBal - ZQCreditHome(DataSource(), held, exchangeRate()) < ZQCreditHome(DataSource(), open, exchangeRate()))
        ZQUi().MessageBox(this,
                          QStringLiteral("%1 !!!!!\n%2 %3\n[%4]")
                              .arg(ZQRes(QStringLiteral("CREDIT_ARCODE_OVER")), ZQRes(QStringLiteral("BILL_BALANCE")),
                                   MoneyType(DebtLimitBal, digits), ZQRes(QStringLiteral("CANCEL_ARCREDIT"))),
                          ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

void CBILLFrmBilling::shareSourceDiscount()
{
    // The orders' (deliveries', quotation's) bill discounts came off their
    // goods once: the lines taken from each bear that one's discount, an
    // amount by their share of its goods, for as long as the clerk keeps the
    // word; a word the clerk gave is the bill's own.
    const QString said = ZQFollowSourcesDiscount(DataSource(), *m_grid, ColItem, ColAmount, ShRefType,
                                                 {{QStringLiteral("1"), ShSORefNo, ZQDiscountSourceKind::SaleOrder},
                                                  {QStringLiteral("2"), ShSORefNo, ZQDiscountSourceKind::Quotation},
                                                  {QStringLiteral("4"), ShDORefNo, ZQDiscountSourceKind::DeliveryOrder}},
                                                 "ZQArInvoiceSub", GetDlgItemText(IDC_DOCNO).trimmed(), ZQApp().AmountPoint,
                                                 SourceDiscounts, DiscountWord);
    if (!said.isEmpty())
        SetStatusBarText(said);
}

void CBILLFrmBilling::tellBillPromotion(double goods)
{
    // An invoice applies no bill promotion of its own (a sale taken from an
    // order brings the order's discount): where one holds for a bill that
    // carries no discount, the clerk is told which, and what it takes off.
    if (!DiscountWord.trimmed().isEmpty())
        return;
    const QString said = ZQBillPromotionNotAppliedText(DataSource(), "PROMOTION_BILL_NOT_APPLIED", GetDlgItemText(IDC_ARCODE).trimmed(),
                                                       saleType(), goods, GetDlgItemText(IDC_DOCDATE), lineSettings());
    if (!said.isEmpty())
        SetStatusBarText(said);
}

void CBILLFrmBilling::CalcBillTax()
{
    const int digits = ZQApp().AmountPoint;
    _BILLTAX_DATA d;
    d.Clear();
    d.CalcMode = BILLTAX_FROM_WORD;
    d.TaxType = taxType();
    const double taxable = fieldNumber(IDC_SUMITEM);
    double exempt = fieldNumber(IDC_EXEMPT), discount = fieldNumber(IDC_DISCOUNT);
    QString word = DiscountWord;
    if (discount > 0 && exempt > 0) {
        const double share = exemptShare(discount, exempt, taxable, digits);
        discount -= share;
        exempt -= share;
        word = discount == 0 ? QStringLiteral("-") : MoneyType(discount, digits).remove(QLatin1Char(','));
    }
    d.ItemAmount = taxable > 0 ? taxable : 0;
    d.DiscountWord = word;
    d.TaxRate = d.TaxType == BILLTAX_NO_VAT ? 0 : fieldNumber(IDC_TAXRATE);
    // The deposits whose VAT their own tax invoices charged come off the amount VAT is charged on.
    d.DepositAmount = Deposits.DepositSplit(false, d.TaxType).taxed;
    d.TaxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    if (saleType() == 3 && d.TaxNo.isEmpty())
        d.TaxNo = QStringLiteral("TAX");
    if (d.ItemAmount > 0) {
        BillTaxProcess(&d, digits);
        AfterDiscount = d.AfterDiscount;
        BillBeforeTax = d.BeforeTaxAmount;
        setNumber(IDC_TAXAMOUNT, d.TaxAmount);
        setNumber(IDC_TOTALTAX, d.TotalAmount);
    } else {
        AfterDiscount = BillBeforeTax = 0;
        if (exempt <= 0)
            SetDlgItemText(IDC_DISCOUNT, QString());
        SetDlgItemText(IDC_TAXAMOUNT, QString());
        SetDlgItemText(IDC_TOTALTAX, QString());
    }
    const double net = NetAmountOfTotals();
    setNumber(IDC_NET, net);
    HeaderOther.HomeAmount = ZQRound(net * exchangeRate(), digits);
    RefreshOutputTaxLine();
}

void CBILLFrmBilling::RefreshOutputTaxLine()
{
    CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    double before = BillBeforeTax, zero = 0;
    if (taxType() == 2) {
        // Zero-rated goods: the line carries the value of the supply as
        // zero-rated, nothing before tax.
        zero = ZeroRatedValue();
        before = 0;
        BillBeforeTax = 0;
    }
    const double rate = fieldNumber(IDC_TAXRATE);
    double exempt = fieldNumber(IDC_EXEMPT), tax = fieldNumber(IDC_TAXAMOUNT);
    const double x = exchangeRate();
    if (app.IsMultiCurrency == 1 && x != 1) {
        before = ZQRound(before * x, digits);
        tax = ZQRound(tax * x, digits);
        exempt = ZQRound(exempt * x, digits);
        zero = ZQRound(zero * x, digits);
    }
    QString description = ZQRes(QStringLiteral("SALE_ITEM"));
    if (!HeaderOther.ArName.isEmpty() && GetDlgItemText(IDC_ARNAME) != HeaderOther.ArName)
        description = QStringLiteral("%1#%2").arg(description, HeaderOther.ArName);
    // An invoice without a tax number keeps no output-tax line.
    const QString taxNo = GetDlgItemText(IDC_TAXNO).trimmed();
    if (taxNo.isEmpty()) {
        TaxList.clear();
        return;
    }
    SetSingleTaxLine(taxNo, storedDate(IDC_TAXDATE), rate, before, exempt, tax, description, QString(), zero);
}

void CBILLFrmBilling::ReworkLineNets()
{
    const int digits = ZQApp().AmountPoint;
    const double rate = fieldNumber(IDC_TAXRATE), x = MoneyValue(GetDlgItemText(IDC_EXCHANGE), 9);
    const bool included = taxType() == 1 && !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() && rate > 0 && rate != 1;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const double amount = cell(ColAmount, row);
        double net = amount;
        if (included && m_grid->GetShadowData(ShExceptTax, row).toInt() != 1)
            net = ZQRound(amount - amount * rate / (rate + 100), digits);
        setShadowNumber(ShNetAmount, row, net, digits);
        setShadowNumber(ShHomeAmount, row, x > 0 ? ZQRound(net * x, digits) : net, digits);
    }
}

void CBILLFrmBilling::onKillFocusTaxNo()
{
    QString no = GetDlgItemText(IDC_TAXNO).trimmed();
    if (no.size() > 20) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("TAXNO_MORE_LENG")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        no = no.left(20);
        m_taxNumber->SetData(no);
    }
    // An edited invoice may not take a tax number another document holds.
    if (!IsNewRecord() && !no.isEmpty() && no != LoadedTaxNo
        && !OLEDBGetTableData(QStringLiteral("ZQOutputTax"), QStringLiteral("TaxNo"), QStringLiteral("TaxNo"), no).isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("DUPLICATE_TAXNO")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_TAXNO);
        return;
    }
    ReworkLineNets();
    if (!IsNewRecord())
        RefreshOutputTaxLine();
    RecalcBillTotals();
}

void CBILLFrmBilling::onKillFocusTaxAmount()
{
    const int digits = ZQApp().AmountPoint;
    // The typed VAT stands; the amount before VAT or the total follows from it.
    const ZQSaleTypedTax t = ZQSaleTaxTyped(taxType(), BillBeforeTax, fieldNumber(IDC_TAXAMOUNT), fieldNumber(IDC_TOTALTAX), digits);
    BillBeforeTax = t.beforeTax;
    setNumber(IDC_TOTALTAX, t.total);
    const double net = NetAmountOfTotals();
    setNumber(IDC_NET, net);
    HeaderOther.HomeAmount = ZQRound(net * exchangeRate(), digits);
    RefreshOutputTaxLine();
}

void CBILLFrmBilling::onKillFocusCreditDays()
{
    const int digits = ZQApp().AmountPoint;
    const int days = int(MoneyValue(GetDlgItemText(IDC_CREDITDAY), 0));
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    if (auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE); due && doc && doc->GetDate().isValid())
        due->SetDate(doc->GetDate().addDays(days));
    // Paying sooner than the customer's terms earns the customer's cash discount.
    if (CustomerCreditDays > days) {
        DiscountWord = OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("CashDiscount"),
                                         GetDlgItemText(IDC_ARCODE).trimmed())
                           .trimmed();
        double amount = fieldNumber(IDC_SUMITEM), discount = 0;
        XDiscount(amount, discount, DiscountWord, digits);
        setNumber(IDC_DISCOUNT, discount);
        CalcBillTax();
    }
}

void CBILLFrmBilling::OnDiscountButton()
{
    const double taxable = fieldNumber(IDC_SUMITEM), exempt = fieldNumber(IDC_EXEMPT);
    // The bill's VAT reckons the amount after the discount again.
    if ((taxable > 0 || exempt > 0) && ZQAskBillDiscount(*this, exempt + taxable, IDC_DISCOUNT, DiscountWord, AfterDiscount))
        CalcBillTax();
    GotoDlgCtrl(IDC_DISCOUNT);
}

int CBILLFrmBilling::OnTotalsMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, {ZQRes(QStringLiteral("SHOW_ROUTE_DOC")), ZQRes(QStringLiteral("SHOW_TOP_NUMBER_OTHER"))});
    if (chosen == 0) {
        ShowDocumentRoute();
    } else if (chosen == 1) {
        const int d = ZQApp().AmountPoint;
        QList<QPair<QString, QString>> lines;
        auto add = [&](const char* key, double value) { lines << qMakePair(ZQRes(QString::fromLatin1(key)), MoneyType(value, d)); };
        add("SUMOF_ITMEAMOUNT", fieldNumber(IDC_SUMITEM));
        add("DISCOUNTAMOUNT", fieldNumber(IDC_DISCOUNT));
        add("SUM_COUNT_DOWN", AfterDiscount);
        add("EARNEST", SumOfDeposit1);
        add("SUM_MONEY_TAX", BillBeforeTax);
        add("SUM_TAX", fieldNumber(IDC_TAXAMOUNT));
        add("TOTAL_SUMTAX", fieldNumber(IDC_TOTALTAX));
        add("SUM_MONEY_EX_TAX", fieldNumber(IDC_EXEMPT));
        add("AMOUNT_VATZERO", ZeroTaxAmount);
        add("TOTALS", fieldNumber(IDC_NET));
        add("SUM_OF_WTAX", SumOfWTax);
        add("NET_AMOUNT", fieldNumber(IDC_NET));
        if (saleType() != 0 && saleType() != 2) {
            add("BALANCE", BillBalance);
        } else {
            add("TOTALCASH", SumCashAmount);
            add("TOTAL_CHECK", SumChqAmount);
            add("SUM_CREDITAMOUNT", SumCreditAmount);
            add("SUM_BANKAMOUNT", SumBankAmount);
        }
        ZQPopupTotals(this, at, lines);
    }
    return chosen;
}
