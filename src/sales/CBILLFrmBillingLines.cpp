// The sales invoice's customer and header handlers, the amounts of a line,
// item entry with its prices, item sets and stock warnings, and the grid's events.

#include "CBILLFrmBilling.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "ZQFormFields.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGuiApplication>

namespace {

// Types 1 and 3 keep credit days and a due date counted from the document date, and they can raise
// the balance notice. Any other type is due on the document date itself.
bool isCredit(int saleType) { return saleType == 1 || saleType == 3; }

// The customer's columns the header takes, in this order.
const char* const kCustomerColumns =
    "SELECT Code, Name1, Name2, DefaultTaxRate, BillCredit, SaleCode, Discount, DetailDiscount, DefContactCode,"
    " DebtLimit1, DefaultWTaxCash, SaleAreaCode, DefDeliveryAddr, DefTransport, BillAddress, TaxType, DebtLimitBal,"
    " IsMakeTrans, HomeCurCode FROM ZQAR WHERE Code = ?";

// Tells the shared sale-line helpers where this grid keeps its cells. The first four are visible
// columns and itemType is a shadow, so the two kinds of index must not be mixed.
// warnDuplicateLines and onListOpening both take the map from here.
ZQSaleGridMap gridMap()
{
    ZQSaleGridMap m;
    m.item = CBILLFrmBilling::ColItem;
    m.wh = CBILLFrmBilling::ColWH;
    m.shelf = CBILLFrmBilling::ColShelf;
    m.unit = CBILLFrmBilling::ColUnit;
    m.itemType = CBILLFrmBilling::ShItemType;
    return m;
}

} // namespace

// Empty when the control is missing as well as when nothing is chosen, so callers test for an
// empty code and need no separate test for the control.
QString CBILLFrmBilling::listCode(int id) const
{
    auto* e = GetDlgItemT<CBMergeEdit>(id);
    return e ? e->GetComboData().trimmed() : QString();
}

int CBILLFrmBilling::companyOption(const char* column) const { return ZQItemDocCompanyInt(DataSource(), column); }

// The application's settings with this form's m_lookups put in, so that helpers handed the
// settings can use the rows the document has already read. The result points into the form and
// must not be kept longer than the form lives.
ZQDocSettings CBILLFrmBilling::lineSettings()
{
    ZQDocSettings s = ZQAppDocSettings();
    s.lookups = &m_lookups;
    return s;
}

// The column name goes into the SQL text itself, while the item is bound as a parameter. An empty
// or unknown item gives 0, which a caller cannot tell from a stored 0.
int CBILLFrmBilling::itemInt(const QString& item, const char* column)
{
    // The item's kinds, one read for the document (a column the form names, never typed).
    ZQKeptRow row;
    if (item.isEmpty()
        || !m_lookups.ItemRow(DataSource(), QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = ?").arg(QLatin1String(column)),
                              item, row))
        return 0;
    return row.Int(1);
}

// The discount stays a word, not a number: SetItemLine puts the text in the discount cell as it
// stands and hands it to the price look-up, and CalcLineAmount passes it on to ZQSaleLineAmountOf.
QString CBILLFrmBilling::customerDiscountWord(const QString& customer)
{
    ZQKeptRow row;
    m_lookups.ItemRow(DataSource(), QStringLiteral("SELECT DetailDiscount FROM ZQAR WHERE Code = ?"), customer, row);
    return row.Text(1).trimmed();
}

// Takes the number as an argument so that a key made from a document number alone and the key of
// the open form are built the same way. The stock checks of the lines pass this key to
// GetWarehouseStockQty.
QString CBILLFrmBilling::BillingStockKey(const QString& docNo)
{
    return ZQStockRequestKey(QStringLiteral("30007"), docNo);
}

QString CBILLFrmBilling::StockRequestKey() const
{
    return BillingStockKey(m_number ? m_number->GetData().trimmed() : QString());
}

// Gives back a price above zero untouched, with no unit conversion. Otherwise the item card is
// asked. SetItemLine and RepriceLine both send the price list's answer through here, so a zero
// from the list falls back to the card in both.
double CBILLFrmBilling::SalePriceOrCard(double price, const QString& item, const QString& unit)
{
    if (price > 0)
        return price;
    const int decimals = ZQApp().PricePoint;
    ZQKeptRow row;
    m_lookups.ItemRow(DataSource(), QStringLiteral("SELECT SalePrice1, PriceVatOut1 FROM ZQItem WHERE Code = ?"), item, row);
    // The card keeps its prices VAT included (the first) and before VAT (the
    // second, where the price list gave it one): a bill that adds VAT takes
    // the one before VAT, not VAT twice.
    const double beforeVat = MoneyValue(row.Text(2), decimals);
    // With a card of 107.00 VAT included and 100.00 before VAT, tax type 1 takes 107.00 and the
    // other types take 100.00. Where the card has no price before VAT, the included one serves for
    // every type.
    const double card = taxType() != 1 && beforeVat > 0 ? beforeVat : MoneyValue(row.Text(1), decimals);
    // The card's price is its stock unit's: a line in another unit (a bag of
    // 25 kg) takes it at that unit's rate, not one kilogram's price a bag.
    QString in = unit;
    // One of the line's unit is converted to the base unit: a bag of 25 kg gives 25, so a card
    // price of 100.00 becomes 2,500.00 a bag. The call gets the copy, so the caller's unit stays
    // as it was.
    const double rate = unit.isEmpty() ? 1.0 : ConvertToBaseUnitQty(ZQApp().CompanyDataSource(), item, in, 1.0, 6);
    // A rate of zero or less means that no conversion was found. The card price then stands as it
    // is, where multiplying by the rate would have made it zero.
    return ZQRound(card * (rate > 0 ? rate : 1.0), decimals);
}

// How many base units one of the line's unit holds, as the first rate over the second: 6 and 1
// give 6. Rates that are missing or not positive give 1, so a caller may divide by the result.
double CBILLFrmBilling::linePacking(int row) const
{
    const double r1 = MoneyValue(m_grid->GetShadowData(ShPacking1, row), 6), r2 = MoneyValue(m_grid->GetShadowData(ShPacking2, row), 6);
    return r1 > 0 && r2 > 0 ? r1 / r2 : 1.0;
}

// Must run again whenever the line's unit or item changes, because linePacking reads what is
// stored here. A rate that is not positive is stored as 1.0, which keeps a zero out of that
// division.
void CBILLFrmBilling::setLinePacking(int row, const QString& item, const QString& unit, bool severalUnits)
{
    // The unit's packing rates (1 and 1 for an item of one unit or a unit without a row).
    const int digits = ZQApp().AmountPoint;
    double r1 = 1, r2 = 1;
    // The look-up fills r1 and r2 in place. For an item of one unit it is skipped and both keep
    // their starting 1.
    if (severalUnits)
        GetPackingOrTaxRate(DataSource(), item, unit, 1, QString(), r1, r2);
    m_grid->SetShadowData(r1 > 0 ? MoneyType(r1, digits) : QStringLiteral("1.0"), ShPacking1, row);
    m_grid->SetShadowData(r2 > 0 ? MoneyType(r2, digits) : QStringLiteral("1.0"), ShPacking2, row);
}

void CBILLFrmBilling::setShadowNumber(int shadow, int row, double value, int decimals)
{
    m_grid->SetShadowData(MoneyType(value, decimals), shadow, row);
}

// Works from each line's net amount, not from the amount the clerk sees, so the nets must be up to
// date first. A net of 200.00 at a rate of 35.5 gives 7,100.00, and a rate of 0 sets the home
// amounts to zero. The header's own home amount is not touched here.
void CBILLFrmBilling::setHomeAmounts(double rate)
{
    const int digits = ZQApp().AmountPoint;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        setShadowNumber(ShHomeAmount, row, ZQRound(MoneyValue(m_grid->GetShadowData(ShNetAmount, row), digits) * rate, digits),
                        digits);
}

// Counts from the document date: the 1st of a month with 30 days gives the 31st. Without a valid
// document date the target date is left as it stands.
void CBILLFrmBilling::daysToDate(int daysId, int dateId)
{
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    if (auto* d = GetDlgItemT<CBMergeEdit>(dateId); d && doc && doc->GetDate().isValid())
        d->SetDate(doc->GetDate().addDays(MoneyValue(GetDlgItemText(daysId), 0)));
}

void CBILLFrmBilling::dateToDays(int dateId, int daysId) { ZQSaleDateToDays(*this, IDC_DOCDATE, dateId, daysId); }

// The result is used as an index into three sums in OnKillFocusTransportCharge, so it must stay
// within 0 to 2: 0 taxable, 1 exempt, 2 zero-rated. An exempt item counts as taxable while the
// company does not keep exempt values apart, and the same goes for a zero-rated one.
int CBILLFrmBilling::AmountClass(int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int except = m_grid->GetShadowData(ShExceptTax, row).toInt();
    return except == 1 && app.IsExceptTaxApart == 1 ? 1 : except == 2 && app.IsZeroTaxApart == 1 ? 2 : 0;
}

// --- header handlers -----------------------------------------------------------------------------------

void CBILLFrmBilling::onFieldNotify(CBMergeEdit* field, int code)
{
    // A choice from a list acts at once. A typed field waits until the clerk leaves it, and then
    // acts only if its content changed.
    const int id = field->GetDlgCtrlID();
    if (code == FN_SELCHANGE) {
        switch (id) {
        case IDC_SALETYPE: OnSaleTypeChanged(); break;
        case IDC_TAXTYPE: OnTaxTypeChanged(); break;
        case IDC_CURRENCY: OnCurrencyChanged(); break;
        default: break;
        }
        return;
    }
    // The filter is a piece of SQL text, so the customer's code is quoted into it. It is set again
    // at every opening, because the customer may have changed since the last one.
    if (code == FN_DROPDOWN && id == IDC_CONTACT) {
        // Only the customer's own contacts are offered.
        field->SetComboFilter(QStringLiteral(" AND ParentCode = %1").arg(ZQQuote(GetDlgItemText(IDC_ARCODE).trimmed())));
        return;
    }
    // Handled apart from the typed code: applyCustomer is told that the customer was picked, and
    // then also takes the currency, the credit terms and the transport data of the new customer.
    if (code == FN_LINK_PICKED && id == IDC_ARCODE) {
        OnCustomerPicked();
        return;
    }
    // Without the test for a change, tabbing through an untouched field would run its handler
    // again, for example putting the customer's message boxes up a second time.
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return;
    switch (id) {
    case IDC_ARCODE: OnKillFocusCustomer(); break;
    case IDC_EXCHANGE: OnKillFocusExchangeRate(); break;
    case IDC_TRANSPORT: OnKillFocusTransportCharge(); break;
    // The nets of the lines depend on the rate, so they are reworked before the totals are added
    // up from them.
    case IDC_TAXRATE:
        ReworkLineNets();
        RecalcBillTotals();
        break;
    case IDC_TAXAMOUNT: onKillFocusTaxAmount(); break;
    // A typed amount replaces whatever discount word the bill had. The thousands separators go, so
    // 1,250.00 is kept as 1250.00. Zero or less clears the word.
    case IDC_DISCOUNT: {
        const double d = fieldNumber(IDC_DISCOUNT);
        DiscountWord = d > 0 ? MoneyType(d, ZQApp().AmountPoint).remove(QLatin1Char(',')) : QString();
        CalcBillTax();
        break;
    }
    case IDC_SUMITEM: CalcBillTax(); break;
    case IDC_DOCDATE: {
        // (A date no open period covers never reaches here: the base form refuses it.)
        // The tax invoice is dated with the document, and the due and delivery
        // dates keep their days from it.
        if (auto* tax = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE))
            tax->SetDate(GetDlgItemText(IDC_DOCDATE));
        RefreshOutputTaxLine();
        // A blank number of days is left alone here. Counting it as a number would overwrite a
        // date the clerk had typed without days.
        if (!GetDlgItemText(IDC_CREDITDAY).trimmed().isEmpty())
            daysToDate(IDC_CREDITDAY, IDC_DUEDATE);
        if (!GetDlgItemText(IDC_DELIVERYDAY).trimmed().isEmpty())
            daysToDate(IDC_DELIVERYDAY, IDC_DELIVERYDATE);
        OnKillFocusDocDate();
        break;
    }
    case IDC_TAXDATE: RefreshOutputTaxLine(); break;
    // A number of days sets its date from the document date; a typed date sets
    // the days (the credit days of a credit sale only).
    case IDC_CREDITDAY: onKillFocusCreditDays(); break;
    case IDC_DELIVERYDAY: daysToDate(IDC_DELIVERYDAY, IDC_DELIVERYDATE); break;
    case IDC_DUEDATE:
        if (isCredit(saleType()))
            dateToDays(IDC_DUEDATE, IDC_CREDITDAY);
        break;
    case IDC_DELIVERYDATE: dateToDays(IDC_DELIVERYDATE, IDC_DELIVERYDAY); break;
    default: break;
    }
}

void CBILLFrmBilling::onKillFocusDocNo()
{
    // A number longer than the stored one is refused whole, not cut: the clerk mends it.
    if (m_number->GetData().trimmed().size() > 20) {
        // The defaults below are not reached for a refused number, so the warehouse and shelf for
        // new lines stay those of the last accepted one.
        ZQUi().MessageBox(this, ZQRes("DOCNO_MORE_LENG"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_DOCNO);
        return;
    }
    // New lines take the document group's warehouse and shelf.
    QString wh, shelf;
    GetDocGroupLocation(m_number->GetDocGroup(), ConfigKey(), wh, shelf);
    // The two are taken as a pair: a group with a warehouse but no shelf changes neither, which
    // avoids a shelf of one place standing beside the warehouse of another. SetItemLine prefers
    // these defaults to the item's own place.
    if (!wh.isEmpty() && !shelf.isEmpty()) {
        DefaultWH = wh;
        DefaultShelf = shelf;
    }
}

// Takes back the name, terms, discount and limits of a former customer after a code was refused,
// and puts the company's tax rate in. The lines stay as they are, and the code field is blanked by
// the caller.
void CBILLFrmBilling::resetCustomer()
{
    CZQSWinApp& app = ZQApp();
    SetDlgItemText(IDC_ARNAME, QString());
    setNumber(IDC_TAXRATE, app.TaxRate);
    for (int id : {IDC_SALECODE, IDC_CONTACT, IDC_CREDITDAY, IDC_DUEDATE})
        SetDlgItemText(id, QString());
    DiscountWord.clear();
    HeaderOther.TransportCode.clear();
    HeaderOther.DeliveryAddr.clear();
    CustomerTaxRate = CustomerWTaxPercent = DebtLimit1 = DebtLimitBal = 0;
    CustomerMakeTrans = 0;
}

// Reads the members that applyCustomer fills, so it must come after them. It shows for a credit
// sale to a customer whose IsMakeTrans is 2, and it informs without stopping the sale.
void CBILLFrmBilling::showBalanceNotice()
{
    if (CustomerMakeTrans != 2 || !isCredit(saleType()))
        return;
    ZQUi().MessageBox(this,
                      QStringLiteral("%1 [%2] \n%3 %4")
                          .arg(GetDlgItemText(IDC_ARCODE).trimmed(), GetDlgItemText(IDC_ARNAME), ZQRes("BILL_BALANCE"),
                               MoneyType(DebtLimitBal, ZQApp().AmountPoint)),
                      ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

void CBILLFrmBilling::OnKillFocusCustomer()
{
    CQDataSource& ds = DataSource();
    QString code = GetDlgItemText(IDC_ARCODE).trimmed();
    // Text with a star is a customer's barcode: what follows the star is looked up and what stands
    // before it is dropped. A barcode not found leaves the code empty, and the refusal below
    // handles it like an unknown customer.
    const int star = code.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        QString found;
        code = FindBarcodeCustomer(ds, code.mid(star + 1).trimmed(), found) ? found : QString();
        SetDlgItemText(IDC_ARCODE, code);
    }
    CQRowset rs(ds);
    // The empty code is tested first, so no query runs for it. A failed query and a customer
    // without a row end in the same refusal.
    if (code.isEmpty() || !rs.Open(QString::fromLatin1(kCustomerColumns), {code}) || rs.IsEOF()) {
        resetCustomer();
        SetDlgItemText(IDC_ARCODE, QString());
        ZQUi().MessageBox(this, ZQRes("SET_ARCODE_WRONG"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_ARCODE);
        return;
    }
    applyCustomer(rs, false);
}

// Quiet where OnKillFocusCustomer complains: if the row cannot be read, the header simply keeps
// what it has.
void CBILLFrmBilling::OnCustomerPicked()
{
    CQRowset rs(DataSource());
    const QString code = GetDlgItemText(IDC_ARCODE).trimmed();
    if (!code.isEmpty() && rs.Open(QString::fromLatin1(kCustomerColumns), {code}) && !rs.IsEOF())
        applyCustomer(rs, true);
}

// The fields are read by position, counted from 1 in the order of kCustomerColumns, so a column
// added anywhere but at the end of that list shifts the numbers here. A picked customer replaces
// more of the header than a typed one, and the typed one gets the balance notice.
void CBILLFrmBilling::applyCustomer(CQRowset& rs, bool picked)
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    const int digits = app.AmountPoint;
    const QString code = rs.GetFieldValue(1).trimmed();
    const QString name = ZQMasterName(ZQNameKind::Customer, rs, 2, 3);
    SetDlgItemText(IDC_ARNAME, name);
    // Tax type and rate: the customer's own rate, none without VAT, else the company's.
    const int tax = qBound(0, rs.GetFieldValueInt(16), 2);
    TakeCardTaxType(IDC_TAXTYPE, tax, code);
    double rate = tax == 2 ? 0 : rs.GetFieldValueDouble(4, digits);
    // An unset rate is told apart from a stored 0: a customer of a taxed type with 0 keeps 0,
    // while one whose rate is null gets the company's. A negative rate also gives way to the
    // company's.
    if (rs.GetFieldValueEx(4).isNull() && tax != 2)
        rate = app.TaxRate;
    if (rate < 0 && tax != 2)
        rate = app.TaxRate;
    setNumber(IDC_TAXRATE, rate);
    // Kept beside the field because type 2 sets the field to 0. OnTaxTypeChanged puts this rate
    // back when the invoice becomes taxed again.
    CustomerTaxRate = rate;
    GetDlgItemT<CBMergeEdit>(IDC_SALECODE)->SetComboData(rs.GetFieldValue(6).trimmed());
    DebtLimit1 = rs.GetFieldValueDouble(10, digits);
    DebtLimitBal = rs.GetFieldValueDouble(17, digits);
    CustomerMakeTrans = rs.GetFieldValueInt(18);
    CustomerWTaxPercent = rs.GetFieldValueDouble(11, digits);
    // A customer without a positive percent gets 3. CalcLineAmount multiplies by this number, so a
    // zero here would leave cash-card lines without a withholding base.
    if (CustomerWTaxPercent <= 0)
        CustomerWTaxPercent = 3;
    HeaderOther.SaleAreaCode = rs.GetFieldValue(12).trimmed();
    GetDlgItemT<CBMergeEdit>(IDC_CONTACT)->SetComboData(rs.GetFieldValue(9).trimmed());
    // An invoice re-entered with the customer it was loaded with keeps the name and address stored
    // on it, even if the customer's card has changed since. For a picked code, letter case makes
    // no difference.
    const bool changed = picked ? code.compare(LoadedArCode, Qt::CaseInsensitive) != 0 : code != LoadedArCode;
    if (changed) {
        HeaderOther.ArName = name;
        HeaderOther.ArAddress = rs.GetFieldValue(15);
    }
    // Picking the same customer again refreshes transport and delivery from the card, although the
    // name and address above are left alone.
    if (changed || picked) {
        HeaderOther.TransportCode = rs.GetFieldValue(14).trimmed();
        HeaderOther.DeliveryAddr = rs.GetFieldValue(13).trimmed();
    }
    if (picked)
        HeaderOther.PassBillTo.clear();
    // The bill discount of the customer when the company gives bill discounts.
    if (companyOption("BillDiscount") == 0)
        DiscountWord.clear();
    else if (DiscountWord.isEmpty())
        DiscountWord = rs.GetFieldValue(7).trimmed();
    // A typed customer does not change the invoice's currency, a picked one does. The rate is read
    // and shown with nine decimals, more than amounts carry.
    if (picked && app.IsMultiCurrency == 1) {
        const QString currency = rs.GetFieldValue(19).trimmed();
        GetDlgItemT<CBMergeEdit>(IDC_CURRENCY)->SetComboData(currency);
        setNumber(IDC_EXCHANGE, MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"),
                                                              QStringLiteral("ExchangeRate"), currency),
                                           9),
                  9);
    }
    // Credit terms.
    CustomerCreditDays = int(MoneyValue(rs.GetFieldValue(5), 0));
    auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE);
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    // For a typed customer, days already in the field are respected and the terms are filled only
    // when it is blank. A picked customer replaces them in either case.
    if (picked || GetDlgItemText(IDC_CREDITDAY).trimmed().isEmpty()) {
        if (!isCredit(saleType())) {
            SetDlgItemText(IDC_CREDITDAY, QString());
            if (due && doc)
                due->SetDate(doc->GetDate());
        } else {
            const int days = int(MoneyValue(rs.GetFieldValue(5), 0));
            SetDlgItemText(IDC_CREDITDAY, QString::number(days));
            if (due && doc && doc->GetDate().isValid())
                due->SetDate(doc->GetDate().addDays(days));
        }
    }
    // The customer's line discount on the lines not taken from a source document.
    const QString lineDiscount = rs.GetFieldValue(8).trimmed();
    // A picked customer without a line discount leaves the discounts of the lines alone. A typed
    // one other than the loaded one writes its word even when it is empty, and so clears them.
    const bool relabel = picked ? !lineDiscount.isEmpty() : code.compare(LoadedArCode, Qt::CaseInsensitive) != 0;
    if (companyOption("DetailDiscount") == 1 && relabel) {
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            if (m_grid->GetData(ColItem, row).trimmed().isEmpty() || !m_grid->GetShadowData(ShSORefNo, row).trimmed().isEmpty())
                continue;
            // While m_entering is set, onGridNotify ignores the grid's events, so a cell written
            // by the program is not handled as the clerk's entry. The former value is put back
            // instead of false, because a caller may already have it set. The same pattern recurs
            // wherever this form writes to the grid.
            const bool was = m_entering;
            m_entering = true;
            m_grid->SetData(lineDiscount, ColDiscount, row);
            m_entering = was;
            // CalcLineAmount treats every column but ColAmount alike, so either value works the
            // amount out from quantity, price and discount.
            CalcLineAmount(row, picked ? ColPrice : ColDiscount);
        }
    }
    if (!picked)
        showBalanceNotice();
    (void)ds;
    // Needed even when no line was relabelled, because the tax type, the tax rate and the bill
    // discount may have changed above.
    RecalcBillTotals();
}

void CBILLFrmBilling::OnSaleTypeChanged()
{
    const int type = saleType();
    // A tax number is kept only where the tax invoice is issued together with the sale. The test
    // comes after the new type is in the field, since the answer may depend on it.
    if (!taxInvoiceWithSale())
        SetDlgItemText(IDC_TAXNO, QString());
    if (companyOption("AutoBillDocGroup") == 1 && m_number)
        m_number->RunningAgain(m_number->GetUserDocGroup(type));
    showBalanceNotice();
    GLFormat = GetSaleTypeGLFormat();
    applySaleType();
    auto* due = GetDlgItemT<CBMergeEdit>(IDC_DUEDATE);
    auto* doc = GetDlgItemT<CBMergeEdit>(IDC_DOCDATE);
    if (!isCredit(type)) {
        if (due && doc)
            due->SetDate(doc->GetDate());
    } else {
        // The days are read from the customer's card again, because a cash sale had left the field
        // blank. They replace whatever the field holds, and the due date follows: a customer with
        // 30 days is due 30 days after the document.
        const int days = int(MoneyValue(OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"),
                                                          QStringLiteral("BillCredit"), GetDlgItemText(IDC_ARCODE).trimmed()),
                                        0));
        CustomerCreditDays = days;
        SetDlgItemText(IDC_CREDITDAY, QString::number(days));
        if (due && doc && doc->GetDate().isValid())
            due->SetDate(doc->GetDate().addDays(days));
    }
    RecalcBillTotals();
}

void CBILLFrmBilling::OnTaxTypeChanged()
{
    // A credit sale of services made zero-rated issues its tax invoice now;
    // made taxed again, the number proposed for it goes.
    if (IsNewRecord() && saleType() == 3) {
        // The number is taken away only while it still equals the one proposed. A number the clerk
        // typed over it stays.
        if (taxInvoiceWithSale())
            proposeTaxNumber(GetDlgItemText(IDC_DOCNO).trimmed());
        else if (!m_proposedTaxNo.isEmpty() && GetDlgItemText(IDC_TAXNO).trimmed() == m_proposedTaxNo)
            SetDlgItemText(IDC_TAXNO, QString());
    }
    // Type 2 forces the rate to 0, so a field at 0 is what tells, on the way back, that a rate
    // must be restored. A positive rate already there, perhaps typed by the clerk, is kept.
    const double current = fieldNumber(IDC_TAXRATE);
    if (taxType() == 2)
        setNumber(IDC_TAXRATE, 0);
    else if (current <= 0)
        setNumber(IDC_TAXRATE, CustomerTaxRate > 0 ? CustomerTaxRate : ZQApp().TaxRate);
    // Whether a line's amount contains VAT depends on the tax type, so each line with an item has
    // its net and home amounts worked out again. The totals are asked once more afterwards to
    // cover an invoice that has no such line.
    for (int row = 0; row < m_grid->GetRecordCount(); ++row)
        if (!m_grid->GetData(ColItem, row).trimmed().isEmpty())
            CalcLineAmount(row, ColQty);
    RecalcBillTotals();
}

void CBILLFrmBilling::OnCurrencyChanged()
{
    const QString currency = listCode(IDC_CURRENCY);
    if (!currency.isEmpty()) {
        // The rate is fetched as text so that an empty one can be told from a number. An empty
        // rate blanks the field, where a converted value would show as a rate of zero.
        const QString text = OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"), QStringLiteral("ExchangeRate"),
                                               currency);
        // A currency without a rate: no rate, no home amounts.
        if (text.trimmed().isEmpty()) {
            SetDlgItemText(IDC_EXCHANGE, QString());
            setHomeAmounts(0);
        } else {
            double rate = MoneyValue(text, 9);
            setNumber(IDC_EXCHANGE, rate, 9);
            setHomeAmounts(rate < 0 ? 1 : rate);
        }
    }
    RefreshOutputTaxLine();
}

// The lines are converted first, then the header from the net total. The header keeps nine
// decimals while the lines are rounded to the amount's decimals, so the lines' home amounts need
// not add up exactly to the header's.
void CBILLFrmBilling::OnKillFocusExchangeRate()
{
    const double rate = exchangeRate();
    setHomeAmounts(rate);
    HeaderOther.HomeAmount = ZQRound(fieldNumber(IDC_NET) * rate, 9);
    RefreshOutputTaxLine();
}

void CBILLFrmBilling::OnKillFocusTransportCharge()
{
    ZeroTaxAmount = 0;
    const double transport = fieldNumber(IDC_TRANSPORT);
    double taxable = 0, exempt = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        double* sums[] = {&taxable, &exempt, &ZeroTaxAmount};
        *sums[AmountClass(row)] += cell(ColAmount, row);
    }
    setNumber(IDC_SUMITEM, taxable + transport);
    setNumber(IDC_EXEMPT, exempt);
    const double net = taxable + transport + exempt + ZeroTaxAmount;
    setNumber(IDC_NET, net);
    HeaderOther.HomeAmount = net * exchangeRate();
    // Comes last because the tax is worked out from the sums just put in the fields.
    CalcBillTax();
}

// --- line amounts --------------------------------------------------------------------------------------

void CBILLFrmBilling::CalcLineAmount(int row, int col)
{
    // Works out the amount, the net of VAT, the home amount and the withholding tax of one line,
    // in that order since each builds on the one before, and then the bill's totals. The column
    // says what the clerk changed: ColAmount keeps the typed amount, any other column derives it.
    CZQSWinApp& app = ZQApp();
    // The company's settings the line's amounts and the totals ask, read once for it.
    const ZQCompanySettingsRead keying(DataSource());
    const int digits = app.AmountPoint;
    // The grid also reports the empty row after the last line. Such a row has no record to write
    // to and is passed over, totals included.
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const bool was = m_entering;
    m_entering = true;
    const int except = m_grid->GetShadowData(ShExceptTax, row).toInt();
    const double rate = fieldNumber(IDC_TAXRATE);
    double amount = 0;
    if (col == ColAmount) {
        // A typed amount stands; an empty price follows from it.
        amount = cell(ColAmount, row);
        // An amount of 100.00 for 3 pieces gives a price of 33.33 at two decimals. The amount
        // stays 100.00 and is not worked back to 99.99. Without a quantity the price becomes 0,
        // which avoids a division by zero.
        if (m_grid->GetData(ColPrice, row).trimmed().isEmpty()) {
            const double qty = cell(ColQty, row);
            const double price = qty != 0 ? ZQRound(amount / qty, app.PricePoint) : 0;
            m_grid->SetData(FormatMoneyText(price, digits), ColPrice, row);
        }
    } else {
        const double qty = cell(ColQty, row), price = cell(ColPrice, row);
        const QString word = m_grid->GetData(ColDiscount, row).trimmed();
        // A line whose quantity, price and discount word are still the recorded ones keeps its
        // amount. One stored as 3 at 33.33 with a typed 100.00 would otherwise turn into 99.99
        // when merely recalculated. A line without a recorded quantity, as a new one is, gets its
        // amount worked out.
        const bool unchanged = word.compare(m_grid->GetShadowData(ShOldDiscountWord, row).trimmed(), Qt::CaseInsensitive) == 0
                               && !m_grid->GetShadowData(ShOldQty, row).trimmed().isEmpty()
                               && qty == MoneyValue(m_grid->GetShadowData(ShOldQty, row), app.QtyPoint)
                               && price == MoneyValue(m_grid->GetShadowData(ShOldPrice, row), app.PricePoint)
                               && !m_grid->GetData(ColAmount, row).trimmed().isEmpty();
        if (unchanged) {
            amount = cell(ColAmount, row);
        } else {
            const ZQSaleLineAmount line =
                ZQSaleLineAmountOf(qty, price, word, companyOption("DISCOUNTMETHOD") == 1, app.PricePoint, digits);
            amount = line.amount;
            const double discount = line.discount;
            m_grid->SetData(XMoneyFormat(amount, QStringLiteral("-"), QString(), digits), ColAmount, row);
            m_grid->SetShadowData(XMoneyFormat(discount, QStringLiteral("-"), QString(), digits), ShDiscountAmount, row);
        }
    }
    // The line's net of VAT when its prices include VAT.
    double net = amount;
    // At 7 percent an amount of 107.00 contains 107.00 * 7 / 107 = 7.00 of VAT, leaving a net of
    // 100.00. An exempt item, or an invoice that has no tax number yet, keeps the whole amount as
    // its net.
    if (taxType() == 1 && except == 0 && !GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() && rate > 0 && rate != 1)
        net = ZQRound(amount - amount * rate / (100 + rate), digits);
    const double x = MoneyValue(GetDlgItemText(IDC_EXCHANGE), 9);
    setShadowNumber(ShNetAmount, row, net, digits);
    // Without a positive exchange rate the home amount equals the net, so an invoice in home money
    // needs no rate.
    setShadowNumber(ShHomeAmount, row, x > 0 ? ZQRound(net * x, digits) : net, digits);
    // Withholding tax of a cash-card line, at the customer's percent.
    const double wtaxRate = MoneyValue(m_grid->GetShadowData(ShWTaxRate, row), digits);
    // An amount of 1,000.00 at a customer percent of 3 gives a base of 30.00, and a withholding
    // rate of 5 then gives 1.50. With prices that include VAT, the VAT is taken out of the base
    // first.
    if (m_grid->GetShadowData(ShDiscCashCard, row).toInt() == 1 && wtaxRate > 0) {
        double base = amount * CustomerWTaxPercent / 100;
        if (taxType() == 1 && rate > 0)
            base -= base * rate / (100 + rate);
        const double wtax = ZQRound(base * wtaxRate / 100, digits);
        m_grid->SetShadowData(XMoneyFormat(wtax, QStringLiteral("-"), QString(), digits), ShWTaxAmount, row);
        m_grid->SetShadowData(XMoneyFormat(base, QStringLiteral("-"), QString(), digits), ShBaseWTax, row);
    } else {
        // Written out as zeros, so that a line whose item was replaced does not carry the former
        // item's withholding tax on.
        m_grid->SetShadowData(QStringLiteral("0.0"), ShWTaxAmount, row);
        m_grid->SetShadowData(QStringLiteral("0.0"), ShBaseWTax, row);
    }
    m_entering = was;
    RecalcBillTotals();
}

// Empties the line but leaves its row in the grid. The serials go first, because the blanking also
// wipes the item type and the item they are found by.
void CBILLFrmBilling::ClearLine(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const bool was = m_entering;
    m_entering = true;
    if (m_grid->GetShadowData(ShItemType, row).toInt() == 2)
        RemoveLineSerials(row);
    ZQBlankLine(*m_grid, row, ColItem, ColSend, ShBaseWTax);
    m_entering = was;
    // Brings the emptied line's amounts to zero and takes it out of the totals.
    CalcLineAmount(row, ColQty);
}

void CBILLFrmBilling::ApplyQuantityFormula(const QString& typed, int row)
{
    CZQSWinApp& app = ZQApp();
    // Leading blanks are dropped before the test for '#'. Anything that does not start with it is
    // an ordinary quantity and is left to the usual handling.
    const QString t = QString(typed).remove(QRegularExpression(QStringLiteral("^\\s+")));
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (!t.startsWith(QLatin1Char('#')) || item == QLatin1String("."))
        return;
    // "#(A*B)+C"
    const QString body = t.mid(2);
    // Traced with "#(2*12)+3": the first two characters are dropped, A is 2 up to the star, B is
    // 12 up to the bracket, and C starts after the bracket and its plus sign, so 3. The quantity
    // is 2 * 12 + 3 = 27.
    const int star = body.indexOf(QLatin1Char('*'));
    const QString a = star < 0 ? body : body.left(star);
    const QString afterStar = star < 0 ? QString() : body.mid(star + 1);
    const int close = afterStar.indexOf(QLatin1Char(')'));
    const QString b = close < 0 ? afterStar : afterStar.left(close);
    const QString c = close < 0 ? QString() : afterStar.mid(close + 2);
    const double qty = ZQRound(MoneyValue(a, app.QtyPoint) * MoneyValue(b, app.QtyPoint) + MoneyValue(c, app.QtyPoint),
                               app.QtyPoint);
    // A formula without a positive result changes nothing: the cell keeps what it had.
    if (qty <= 0)
        return;
    m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
    const int type = m_grid->GetShadowData(ShItemType, row).toInt();
    // Item types 1 and 7 go straight to the amount. For the others the amount follows only if the
    // stock check let the quantity stand, since a refused quantity has already been blanked and
    // recalculated there.
    if (type == 1 || type == 7 || lineStockCheck(row))
        CalcLineAmount(row, ColQty);
}

// --- item entry ----------------------------------------------------------------------------------------

int CBILLFrmBilling::SetItemLine(int row)
{
    // Fills a line from the code in its item cell and returns 1, or 0 for an empty, unknown or
    // inactive item. The order matters: the unit is settled before the quantity, and both before
    // the price, because the price look-up takes them all. On 0 the caller decides what becomes of
    // the line; onItemEntered clears it.
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    // The company's settings the line's look-ups ask, read once for it.
    const ZQCompanySettingsRead keying(ds);
    const ZQDocSettings settings = lineSettings();
    QString code = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (code.isEmpty())
        return 0;
    const bool was = m_entering;
    m_entering = true;
    // The type, unit and item as they were before this entry. The cells and shadows they come from
    // are overwritten further down, and the decision to price again compares against these copies.
    const int formerType = m_grid->GetShadowData(ShItemType, row).toInt();
    const QString unitAtEntry = lineCode(ColUnit, row);
    const QString oldItem = m_grid->GetShadowData(ShOldItem, row).trimmed();
    // "qty*barcode" or "qty_barcode"; a stored barcode is looked up again.
    const ZQSaleCodeEntry entry =
        ZQTakeSaleCode(ds, *m_grid, row, ColItem, ShBarCode, code, m_grid->GetShadowData(ShBarCode, row), app.QtyPoint);
    const QString barcodeUnit = entry.barcodeUnit;
    const double typedQty = entry.qty;
    code = entry.item;
    // The item's row, as the document's lines read it before.
    ZQKeptRow rs;
    // The values are read below by their position in this list, counted from 1. An inactive item
    // finds no row and so is treated as unknown.
    if (code.isEmpty()
        || !m_lookups.ItemRow(ds,
                              QStringLiteral("SELECT Name1, Name2, DefSaleUnitCode, DefSaleWHCode, DefSaleShelf, MyDescription,"
                                             " StockType, UnitType, OppositeUnit, OppositeUnit2, ExceptTax, CategoryCode, GroupCode,"
                                             " BrandCode, TypeCode, FormatCode, StockProcess, StockQty, DiscCashCard, WTaxRate,"
                                             " ColorCode, MySize, MyClass FROM ZQItem WHERE ActiveStatus = 1 AND Code = ?"),
                              code, rs)) {
        // This way out must also put m_entering back, or the grid's events would be ignored from
        // then on.
        m_entering = was;
        return 0;
    }
    m_grid->SetData(code, ColItem, row);
    // The document group's place comes before the item's own.
    const QString wh = DefaultWH.isEmpty() ? rs.Text(4).trimmed() : DefaultWH;
    const QString shelf = DefaultShelf.isEmpty() ? rs.Text(5).trimmed() : DefaultShelf;
    const bool sameItem = oldItem.compare(code, Qt::CaseInsensitive) == 0;
    // A name chosen in the look-up wins. Otherwise a name already on the line stays as long as the
    // item is the same, so wording the clerk changed is not lost when the code is entered again.
    if (m_hasChosenName)
        m_grid->SetData(m_chosenName, ColName, row);
    else if (!(sameItem && !m_grid->GetData(ColName, row).trimmed().isEmpty()))
        m_grid->SetData(ZQMasterName(ZQNameKind::Item, rs.Text(1), rs.Text(2)), ColName, row);
    if (lineCode(ColWH, row).isEmpty() || (m_lookingUp && !m_hasChosenName))
        m_grid->SetData(wh, ColWH, row);
    if (lineCode(ColShelf, row).isEmpty() || (m_lookingUp && !m_hasChosenName))
        m_grid->SetData(shelf, ColShelf, row);
    const int stockType = rs.Int(7), unitType = rs.Int(8);
    const QString saleUnit = barcodeUnit.isEmpty() ? rs.Text(3).trimmed() : barcodeUnit;
    // ExplodeItemSet fills this shadow before it calls here. A component keeps the unit its set
    // gives it and is not priced in this method.
    const bool component = !m_grid->GetShadowData(ShItemSet, row).trimmed().isEmpty();
    // An item of unit type 2 takes the unit from its OppositeUnit column whatever was entered. The
    // test stands first, so it holds for a component and for a chosen name too.
    if (unitType == 2)
        m_grid->SetData(rs.Text(9).trimmed(), ColUnit, row);
    else if (!component && m_hasChosenName) {
        if (unitAtEntry.isEmpty())
            m_grid->SetData(saleUnit, ColUnit, row);
    } else if (!component && !(sameItem && !unitAtEntry.isEmpty()))
        m_grid->SetData(saleUnit, ColUnit, row);
    // Read back from the cell, because the branches above may have set it or left the clerk's own
    // unit there.
    const QString unit = lineCode(ColUnit, row);
    // Quantity: a line that has one is re-priced; else the typed or default quantity.
    double qty = cell(ColQty, row);
    // A quantity that came with the code, or 1, is put in. Under restriction 2 it must be in stock
    // first: if it is not, the quantity stays blank but the item remains on the line for the clerk
    // to enter less.
    if (qty <= 0) {
        qty = typedQty > 0 ? typedQty : 1.0;
        if (app.ItemWarehouseRestriction == 2 && stockType != 1 && stockType != 7 && code != QLatin1String(".")
            && !GetWarehouseStockQty(ds, code, lineCode(ColWH, row), lineCode(ColShelf, row), unit, qty, false, 0,
                                     StockRequestKey(), GetDlgItemText(IDC_DOCDATE), settings)) {
            ZQUi().MessageBox(this, ZQRes("STOCK_NOT_ENOUGHLIST"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
            m_grid->SetData(QString(), ColQty, row);
        } else {
            m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
        }
    }
    // Discount word: the line's own, or the customer's on a new invoice.
    QString word;
    // On a stored invoice an empty discount stays empty. The customer's word is brought in for new
    // invoices only, so reopening an old one does not discount it afresh.
    if (companyOption("DetailDiscount") == 1) {
        word = m_grid->GetData(ColDiscount, row).trimmed();
        if (IsNewRecord() && word.isEmpty()) {
            word = customerDiscountWord(GetDlgItemText(IDC_ARCODE).trimmed());
            m_grid->SetData(word, ColDiscount, row);
        }
    }
    // Price, from the price cascade, where the line has none of its own.
    // Another item on the line, or another unit, is priced afresh (a line of an order keeps its price).
    const bool ownLine = m_grid->GetShadowData(ShSORefNo, row).trimmed().isEmpty();
    // A line of an order is priced here only when it has no price at all. One of its own is also
    // priced when its item or unit changed. A component, a line that held a set before, and a line
    // with a positive ShOppPrice2 are left out in every case.
    const bool reprice = (cell(ColPrice, row) <= 0
                          || (ownLine && !oldItem.isEmpty() && !sameItem)
                          || (unitAtEntry.compare(m_grid->GetShadowData(ShOldUnit, row), Qt::CaseInsensitive) != 0 && ownLine))
                         && formerType != 7 && MoneyValue(m_grid->GetShadowData(ShOppPrice2, row), app.PricePoint) <= 0
                         && !component;
    if (reprice) {
        // The quantity may have been blanked above for want of stock. The price is then read for
        // 1, so the line still shows one.
        const double priceQty = cell(ColQty, row) > 0 ? cell(ColQty, row) : 1.0;
        // The look-up can change the discount word it is given, so the word is written back to the
        // cell afterwards.
        double price = m_lookups.SalePrice(ds, code, unit, GetDlgItemText(IDC_DOCDATE), priceQty,
                                        GetDlgItemText(IDC_ARCODE).trimmed(), word, taxType(), saleType(),
                                        qMax(0, GetDlgItemT<CBMergeEdit>(IDC_SENDCOND)->GetComboIndex()), settings);
        price = SalePriceOrCard(price, code, unit);
        m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
        if (!word.isEmpty())
            m_grid->SetData(word, ColDiscount, row);
        // The unit and quantity this price was read for. RepriceLine compares with them and leaves
        // the price alone while they hold, which is what lets a price the clerk typed survive.
        m_grid->SetShadowData(unit, ShOldUnit, row);
        setShadowNumber(ShOldQtyPrice, row, priceQty, app.QtyPoint);
        tellForeignPrice(row, price);
    }
    m_grid->SetShadowData(QString::number(stockType), ShItemType, row);
    // A description already on the line is kept, so the clerk's own text is not replaced by the
    // item's.
    if (m_grid->GetShadowData(ShDesc, row).trimmed().isEmpty())
        m_grid->SetShadowData(rs.Text(6), ShDesc, row);
    m_grid->SetShadowData(rs.Text(10), ShOppUnit, row);
    m_grid->SetShadowData(QString::number(rs.Int(11)), ShExceptTax, row);
    // An item kept exempt bears VAT while the company keeps no exempt values
    // apart: the clerk is told why, and where that is set.
    if (rs.Int(11) == 1 && app.IsExceptTaxApart != 1)
        SetStatusBarText(ZQRes(QStringLiteral("EXEMPT_ITEM_TAXED_BY_SETTING")).arg(code));
    // Counts through five shadows from ShCategory and five columns from the 12th together, so the
    // shadows must stay next to each other in the order category, group, brand, type, format. The
    // colour, size and class below rely on the same from ShColor.
    for (int i = 0; i < 5; ++i)
        if (m_grid->GetShadowData(ShCategory + i, row).trimmed().isEmpty())
            m_grid->SetShadowData(rs.Text(12 + i), ShCategory + i, row);
    m_grid->SetShadowData(QString::number(rs.Int(17)), ShStockProcess, row);
    m_grid->SetShadowData(code, ShOldItem, row);
    setShadowNumber(ShQtyBalance, row, rs.Double(18), app.QtyPoint);
    m_grid->SetShadowData(QString::number(rs.Int(19)), ShDiscCashCard, row);
    m_grid->SetShadowData(rs.Text(20), ShWTaxRate, row);
    for (int i = 0; i < 3; ++i)
        if (m_grid->GetShadowData(ShColor + i, row).trimmed().isEmpty())
            m_grid->SetShadowData(rs.Text(21 + i), ShColor + i, row);
    m_grid->SetShadowData(QString::number(unitType), ShUnitType, row);
    // Only unit type 1 has several units, so the others get a packing of 1 and 1. The line's unit
    // must already be final here.
    setLinePacking(row, code, unit, unitType == 1);
    m_entering = was;
    // Runs once m_entering is back to what it was and every shadow it reads, such as the exempt
    // mark and the withholding rate, is set.
    CalcLineAmount(row, ColItem);
    return 1;
}

// Reads the price again after the quantity or unit changed. It sets price and discount but not the
// amount, so a caller has to follow with CalcLineAmount. Lines of an order are passed over and
// keep their agreed price.
void CBILLFrmBilling::RepriceLine(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String(".") || !m_grid->GetShadowData(ShSORefNo, row).trimmed().isEmpty())
        return;
    const QString unit = lineCode(ColUnit, row);
    const double qty = cell(ColQty, row);
    // Nothing happens while unit, item and quantity are those of the last reading. A line priced
    // for 10 is read again at 12, but not when 10 is simply confirmed, and a typed price then
    // stands.
    if (unit.compare(m_grid->GetShadowData(ShOldUnit, row).trimmed(), Qt::CaseInsensitive) == 0
        && item.compare(m_grid->GetShadowData(ShOldItem, row).trimmed(), Qt::CaseInsensitive) == 0
        && qty == MoneyValue(m_grid->GetShadowData(ShOldQtyPrice, row), app.QtyPoint))
        return;
    QString word = m_grid->GetData(ColDiscount, row).trimmed();
    const QString own = word;
    double price = m_lookups.SalePrice(ds, item, unit, GetDlgItemText(IDC_DOCDATE), qty, GetDlgItemText(IDC_ARCODE).trimmed(),
                                          word, taxType(), saleType(),
                                          qMax(0, GetDlgItemT<CBMergeEdit>(IDC_SENDCOND)->GetComboIndex()), lineSettings());
    price = SalePriceOrCard(price, item, unit);
    // The line keeps a discount the new price does not give (a promotion
    // of the old quantity's, or the clerk's): the price and the discount are
    // named, for the clerk to clear it where it no longer holds.
    const double before = cell(ColPrice, row);
    if (word.isEmpty() && !own.isEmpty() && ZQRound(price - before, app.PricePoint) != 0)
        SetStatusBarText(ZQRes(QStringLiteral("PRICE_KEEPS_LINE_DISCOUNT"))
                             .arg(row + 1)
                             .arg(item, MoneyType(price, app.PricePoint), own));
    if (word.isEmpty())
        word = own;
    const bool was = m_entering;
    m_entering = true;
    const QString set = m_grid->GetShadowData(ShItemSet, row).trimmed();
    // A set itself carries no price, its components do. A component is priced from its set and
    // customer, not from the price list figure found above.
    if (itemInt(item, "StockType") == 7)
        m_grid->SetData(QString(), ColPrice, row);
    else if (set.isEmpty())
        m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
    else
        m_grid->SetData(MoneyType(ZQSaleComponentPrice(ds, item, set, GetDlgItemText(IDC_ARCODE).trimmed(), app.PricePoint),
                                  app.PricePoint),
                        ColPrice, row);
    m_grid->SetData(word, ColDiscount, row);
    // Recorded even when no price was found, so the same quantity and unit are not looked up again
    // at the next event.
    m_grid->SetShadowData(unit, ShOldUnit, row);
    setShadowNumber(ShOldQtyPrice, row, qty, app.QtyPoint);
    m_entering = was;
    if (set.isEmpty())
        tellForeignPrice(row, price);
}

// Tells the clerk of free goods the line would earn but adds none of them. A line that already
// carries a promotion is not announced again.
void CBILLFrmBilling::tellFreeGoods(int row)
{
    // Lines of an order or a dispatch came with their free goods.
    if (!m_grid->GetShadowData(ShSORefNo, row).trimmed().isEmpty() || !m_grid->GetShadowData(ShDORefNo, row).trimmed().isEmpty()
        || !m_grid->GetShadowData(ShPromotion, row).trimmed().isEmpty())
        return;
    const QString said =
        ZQFreeGoodsNotAddedText(DataSource(), "PROMOTION_FREE_NOT_ADDED", row, GetDlgItemText(IDC_ARCODE).trimmed(),
                                m_grid->GetData(ColItem, row).trimmed(), lineCode(ColUnit, row), cell(ColQty, row),
                                GetDlgItemText(IDC_DOCDATE), lineSettings());
    if (!said.isEmpty())
        SetStatusBarText(said);
}

// Only a text in the status bar: the price is not converted. Nothing is said for a price of zero,
// for home money, or while the company does not use several currencies.
void CBILLFrmBilling::tellForeignPrice(int row, double price)
{
    // The price tables keep no money of their own: on a bill in another
    // money their figure is proposed as it stands, in that money.
    const CZQSWinApp& app = ZQApp();
    const QString currency = listCode(IDC_CURRENCY);
    if (app.IsMultiCurrency != 1 || price <= 0 || currency.isEmpty()
        || currency.compare(app.HomeCurrency.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    SetStatusBarText(ZQRes(QStringLiteral("PRICE_TABLES_IN_BILL_MONEY"))
                         .arg(row + 1)
                         .arg(MoneyType(price, app.PricePoint), currency, MoneyType(exchangeRate(), 4)));
}

// Turns a set's line into a heading with dashes for price and amount, and inserts its components
// beneath it. Each component is marked with the set's code, and that mark is how onQuantityLeft
// later finds the rows that belong to the set.
void CBILLFrmBilling::ExplodeItemSet(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString set = m_grid->GetData(ColItem, row).trimmed();
    const bool was = m_entering;
    m_entering = true;
    if (cell(ColQty, row) <= 0)
        m_grid->SetData(MoneyType(1, app.QtyPoint), ColQty, row);
    m_grid->SetData(QStringLiteral("-"), ColPrice, row);
    m_grid->SetData(QStringLiteral("-"), ColAmount, row);
    m_entering = was;
    // With an item already on the next row nothing is inserted. Entering the code of a set that is
    // already opened out therefore does not add its components twice.
    if (row + 1 < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row + 1).trimmed().isEmpty())
        return;
    const QList<ZQSetComponent> parts = ZQSaleSetComponents(ds, set);
    const double sets = cell(ColQty, row);
    int at = row + 1;
    for (const ZQSetComponent& c : parts) {
        m_entering = true;
        // Past the last record a row has to be appended, elsewhere it is inserted. This happens
        // with m_entering set, so the grid's row events do not recalculate a half-filled line.
        if (at >= m_grid->GetRecordCount())
            m_grid->AppendRow();
        else
            m_grid->InsertRow(at);
        m_grid->SetData(c.item, ColItem, at);
        m_grid->SetData(c.unit, ColUnit, at);
        // A component that goes 3 to the set gives 6 for 2 sets.
        m_grid->SetData(XMoneyFormat(c.qty * sets, QStringLiteral("-"), QString(), app.QtyPoint), ColQty, at);
        // Must be set before SetItemLine runs, which reads it to keep the component's unit and to
        // leave the pricing to RepriceLine.
        m_grid->SetShadowData(set, ShItemSet, at);
        m_entering = was;
        // The three calls depend on their order: the first fills the item's data, the second puts
        // the set's price in, the third makes the amount from both.
        SetItemLine(at);
        RepriceLine(at);
        CalcLineAmount(at, ColQty);
        // The price is brought to home money before it is compared with the cost. The message only
        // warns, and the component stays at its price.
        if (companyOption("PriceWarning") == 1 && cell(ColPrice, at) != 0
            && GetItemUnitCost(ds, c.item, c.unit, cell(ColPrice, at) * exchangeRate(), lineCode(ColWH, at), lineSettings()))
            ZQUi().MessageBox(this, ZQRes("SET_SALE_LOW_COST"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        ++at;
    }
    m_grid->Redraw();
    // Lets the cursor go to the row after the last component, including the empty one just past
    // the last record.
    if (at < m_grid->GetRecordCount() + 1)
        m_grid->Select(ColItem, at);
}

void CBILLFrmBilling::warnDuplicateLines(int row)
{
    ZQWarnDuplicateLines(this, *m_grid, gridMap(), row, false);
}

// Puts the stock in the line's unit into stock and answers whether it covers qty. The caller gets
// the figure even when the answer is 0, so it can show how much there is.
int CBILLFrmBilling::HasStockForLine(const QString& item, const QString& wh, const QString& shelf, const QString& unit,
                                     double qty, double& stock)
{
    CQDataSource& ds = DataSource();
    const int qtyPoint = ZQApp().QtyPoint;
    stock = 0;
    double r1 = 1, r2 = 1;
    if (ZQItemDocInt(ds, item, "UnitType") == 1)
        GetPackingOrTaxRate(ds, item, unit, 1, QString(), r1, r2);
    CQRowset rs(ds);
    const bool byShelf = companyOption("IsItemRemainQty") == 1;
    // The company's setting decides whether stock is counted by shelf or by the whole warehouse;
    // in the second case the shelf plays no part. If the query fails, the stock counts as 0.
    if (byShelf ? rs.Open(QStringLiteral("SELECT SUM(Qty) FROM ZQSTKLocation WHERE ItemCode = ? AND WHCode = ? AND ShelfCode = ?"),
                          {item, wh, shelf})
                : rs.Open(QStringLiteral("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"), {item, wh}))
        if (!rs.IsEOF())
            stock = rs.GetFieldValueDouble(1, qtyPoint);
    // The stock in the line's unit; a unit without a first factor counts as the base unit.
    if (r2 != 0 && r1 != 0)
        stock = ZQRound(stock * r2 / r1, qtyPoint);
    // Both sides are in the line's unit by now: 120 pieces with packing rates 6 and 1 are 20
    // packs, enough for a quantity of 20 but not for 21.
    return stock >= qty ? 1 : 0;
}

// The sum comes back as 0 when the customer has no open deposit, and a query that fails also
// answers 0.
int CBILLFrmBilling::HasOpenDeposit(const QString& customer)
{
    CQRowset rs(DataSource());
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM ZQARDeposit WHERE ArCode = ? AND BillBalance > 0"),
                   {customer})
                   && !rs.IsEOF() && rs.GetFieldValueDouble(1, ZQApp().AmountPoint) > 0
               ? 1
               : 0;
}

// --- grid events -----------------------------------------------------------------------------------------

bool CBILLFrmBilling::lineStockCheck(int row)
{
    // True lets the line stand. Under restriction 1 the question is only whether the item exists
    // in that place, under 2 whether there is enough of it, and under other values nothing is
    // asked. False means that keepShortLine has already blanked the quantity and recalculated, so
    // callers need not.
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    const int type = m_grid->GetShadowData(ShItemType, row).toInt();
    if (type == 1 || type == 7 || item == QLatin1String(".") || item.isEmpty()
        || (app.ItemWarehouseRestriction != 1 && app.ItemWarehouseRestriction != 2))
        return true;
    QString unit = lineCode(ColUnit, row), oldUnit = m_grid->GetShadowData(ShOldUnit, row).trimmed();
    // The new and the recorded quantity are both brought to the base unit, since the line's unit
    // may have changed between them: 2 packs of 6 then compare with 12 pieces as equal.
    const double qty = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
    const double old = ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_grid->GetShadowData(ShOldQty, row), app.QtyPoint),
                                            app.QtyPoint);
    const bool existsOnly = app.ItemWarehouseRestriction == 1;
    if (GetWarehouseStockQty(ds, item, lineCode(ColWH, row), lineCode(ColShelf, row), unit, qty, existsOnly, old,
                             StockRequestKey(), GetDlgItemText(IDC_DOCDATE), lineSettings()))
        return true;
    return keepShortLine(ZQRes(existsOnly ? "STOCK_NOT_MOVEMENT" : "STOCK_NOT_ENOUGH"), row);
}

bool CBILLFrmBilling::keepShortLine(const QString& question, int row)
{
    // Yes shows the stock; the line stays only when the user acted on it there.
    if (ZQUi().MessageBox(this, question, ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES && ShowLineStockBalance(row) != 0)
        return true;
    const bool was = m_entering;
    m_entering = true;
    // The item and its price remain, only the quantity and the amount go. The line counts for
    // nothing in the totals until a new quantity is entered.
    m_grid->SetData(QString(), ColQty, row);
    m_grid->SetData(QString(), ColAmount, row);
    m_entering = was;
    CalcLineAmount(row, ColQty);
    return false;
}

// Takes a code through one of four ways: an empty one clears the line, a dot makes a line of text,
// an unknown one is refused, and a found one fills the line. The duplicate warning and the delete
// mode come after the filling, because they read the item type it stores.
void CBILLFrmBilling::onItemEntered(int row)
{
    CQDataSource& ds = DataSource();
    const QString code = m_grid->GetData(ColItem, row).trimmed().toUpper();
    WarnStockProcessPending(ds, code);
    if (code.isEmpty()) {
        ClearLine(row);
        return;
    }
    if (code == QLatin1String(".")) {
        // A line of text only.
        const bool was = m_entering;
        m_entering = true;
        // Starts at the warehouse and not at the item as ClearLine does, so the dot that marks the
        // line stays in its cell.
        ZQBlankLine(*m_grid, row, ColWH, ColSend, ShBaseWTax, ShDesc);
        m_entering = was;
        RecalcBillTotals();
        return;
    }
    AskBackDatedStock(code);
    if (!SetItemLine(row)) {
        // The line is cleared after the message. The text uses the code read at the top, so it can
        // still name what was typed.
        refuse(QStringLiteral("%1 [%2] %3").arg(ZQRes("ITEMCODE"), code, ZQRes("NOT_SEEITEMCODE")));
        ClearLine(row);
        m_grid->SetEditAccepted(false); // the code is typed again where it was refused
        return;
    }
    warnDuplicateLines(row);
    updateDeleteMode();
    // Only a line that is not a set is offered paired goods, and not while an item is being looked
    // up.
    if (m_grid->GetShadowData(ShItemType, row).toInt() == 7)
        ExplodeItemSet(row);
    else if (!m_lookingUp)
        OfferPairedGoods(m_grid->GetData(ColItem, row).trimmed(), row);
    m_grid->Redraw();
    RecalcBillTotals();
}

// Checks a quantity the clerk has left. A set passes its quantity on to its components, a line of
// an order is held against that order and the free stock, and any other line against the
// warehouse. Each way returns by itself, so a line goes through one of them only.
void CBILLFrmBilling::onQuantityLeft(int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    // The components of a set follow its quantity.
    if (m_grid->GetShadowData(ShItemType, row).toInt() == 7) {
        const double sets = cell(ColQty, row);
        // Stops at the first row without a set's mark. The heading of a next set has none, so two
        // sets one after the other are kept apart.
        for (int r = row + 1; r < m_grid->GetRecordCount() && !m_grid->GetShadowData(ShItemSet, r).trimmed().isEmpty(); ++r) {
            CQRowset rs(ds);
            double per = 0;
            if (rs.Open(QStringLiteral("SELECT Qty FROM ZQITEMComponents WHERE ItemCode = ? AND ParentCode = ? AND UnitCode = ?"),
                        {m_grid->GetData(ColItem, r).trimmed(), item, lineCode(ColUnit, r)})
                && !rs.IsEOF())
                per = rs.GetFieldValueDouble(1);
            const bool was = m_entering;
            m_entering = true;
            // The quantity in one set is read anew and multiplied: 3 in the set and 4 sets give
            // 12. A component without a row for its unit has 0 per set and becomes 0.
            m_grid->SetData(MoneyType(per * sets, app.QtyPoint), ColQty, r);
            m_entering = was;
            CalcLineAmount(r, ColQty);
        }
        return;
    }
    // A line of an order still open (its status not 1) is checked by neither
    // the order's remainder nor the stock.
    const QString so = m_grid->GetShadowData(ShSORefNo, row).trimmed();
    const bool ofOrder = !so.isEmpty() && m_grid->GetShadowData(ShRefType, row).toInt() == 1;
    if (ofOrder && OLEDBGetTableData(QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo"), QStringLiteral("SOStatus"), so).toInt() != 1)
        return;
    // The reservation setting: what a line of an order may take beyond what is
    // still to be delivered (1 and 2) or also reserved (3 and 4); 2 and 4 refuse.
    const int mode = app.StockCheckMode;
    const bool refuses = mode == 2 || mode == 4;
    if (ofOrder && mode != 0) {
        // No more than the order line has left; a refusing mode sets the quantity back to it.
        QString unit = lineCode(ColUnit, row);
        double qty = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
        // A true answer means the order line has less left than was asked, with qty then holding
        // what may still be taken. A mode that does not refuse leaves the clerk's quantity. Either
        // way the stock is not checked further.
        if (CheckSaleOrderRemainQty(so, item, unit, qty, m_grid->GetShadowData(ShSOLineNumber, row).toInt())) {
            if (refuses) {
                const bool was = m_entering;
                m_entering = true;
                m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
                m_entering = was;
            }
            CalcLineAmount(row, ColQty);
            return;
        }
    }
    const int type = m_grid->GetShadowData(ShItemType, row).toInt();
    if (!so.isEmpty()) {
        // The goods of a line of an order against the item's free stock, where
        // the line's stock is checked at all.
        const bool checked = app.ItemWarehouseRestriction != 0 || m_grid->GetShadowData(ShStockProcess, row).toInt() == 1;
        if (checked && (mode == 1 || refuses) && type != 1 && type != 7 && item != QLatin1String(".")) {
            QString unit = lineCode(ColUnit, row);
            double qty = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
            // The check stands before the test of the mode, so it runs under mode 1 as well. There
            // the quantity stays, while modes 2 and 4 blank it. Mode 3 does not come this far.
            if (CheckStockQty(item, unit, qty) && refuses) {
                const bool was = m_entering;
                m_entering = true;
                m_grid->SetData(QString(), ColQty, row);
                m_entering = was;
                CalcLineAmount(row, ColQty);
            }
        }
        return;
    }
    // Goes on only when the line passed by itself and quantities are restricted. After a refusal
    // its quantity is already blank, and a second question would be pointless.
    if (!lineStockCheck(row) || app.ItemWarehouseRestriction != 2)
        return;
    // All lines of the item in the warehouse (and shelf) together.
    const QString wh = lineCode(ColWH, row), shelf = lineCode(ColShelf, row);
    const bool byShelf = companyOption("IsItemRemainQty") == 1;
    double sum = 0, oldSum = 0;
    QStringList rows;
    // Two lines of 6 and 5 against a stock of 10 each pass alone but need 11 together. The sum is
    // in the base unit because the lines may be in different units. The row numbers are kept,
    // counted from 1, for the message.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetShadowData(ShItemType, r) == QLatin1String("1") || m_grid->GetData(ColItem, r).trimmed() != item
            || lineCode(ColWH, r) != wh || (byShelf && lineCode(ColShelf, r) != shelf))
            continue;
        QString unit = lineCode(ColUnit, r), oldUnit = m_grid->GetShadowData(ShOldUnit, r).trimmed();
        sum += ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, r), app.QtyPoint);
        oldSum += ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_grid->GetShadowData(ShOldQty, r), app.QtyPoint), app.QtyPoint);
        rows << QString::number(r + 1);
    }
    // A single row was already covered by the line's own check. The unit handed over is the base
    // unit, to match the sum.
    if (rows.size() < 2
        || GetWarehouseStockQty(ds, item, wh, shelf, GetBaseUnitCode(ds, item, lineCode(ColUnit, row)), sum, false, oldSum,
                                StockRequestKey(), GetDlgItemText(IDC_DOCDATE), lineSettings()))
        return;
    // If the clerk gives way, the quantity of the line just left is blanked. The other lines of
    // the item keep theirs.
    keepShortLine(QStringLiteral("%1 %2 %3 %4 \n%5")
                      .arg(ZQRes("ITEM_DUPLICATE"), ZQRes("LIST_AT"), rows.join(QStringLiteral(", ")), ZQRes("ITEM_NOT_ENOUGH"),
                           ZQRes("STOCK_NOT_MOVEMENT")),
                  row);
}

// Acts on a cell the clerk has finished. The item and place are settled first. A unit is checked
// and its packing renewed, and it then goes on to be priced again like a quantity. A changed
// price, discount or amount goes straight to the line's amounts.
void CBILLFrmBilling::onCellCommitted(int col, int row)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (col == ColItem) {
        onItemEntered(row);
        return;
    }
    if (ZQFormFields::RefuseUnknownPlace(this, ds, *m_grid, ColWH, ColShelf, col, row))
        return;
    if (col == ColUnit && !item.isEmpty() && item != QLatin1String(".") && m_grid->GetShadowData(ShItemType, row).toInt() != 1) {
        const QString unit = lineCode(ColUnit, row);
        if (unit.isEmpty()) {
            refuse(QStringLiteral("%1 %2 %3").arg(ZQRes("ITEMCODE"), item, ZQRes("NOT_SET_UNITCODE")));
            return;
        }
        // A refused unit returns before the packing is replaced, so the stored rates still belong
        // to the last valid unit.
        if (!IsItemUnitValid(ds, item, unit)) {
            refuse(QStringLiteral("%1 %2 %3 %4").arg(ZQRes("ITEMCODE"), item, ZQRes("NOUNIT"), unit));
            return;
        }
        // Has to be read before setLinePacking overwrites the rates. Going from a pack of 6 to
        // single pieces, from is 6 and to is 1, so the price is multiplied by 1 / 6.
        const double from = linePacking(row);
        setLinePacking(row, item, unit, ZQItemDocInt(ds, item, "UnitType") == 1);
        // A line taken from an order, a reservation, a delivery or a quotation
        // keeps the price agreed there (the price list is not read for it): in
        // another unit, that price by the packing (a pack at 630.00 gives a
        // piece at 105.00).
        const double to = linePacking(row);
        if (!m_grid->GetShadowData(ShSORefNo, row).trimmed().isEmpty() && from > 0 && to > 0 && from != to)
            m_grid->SetData(MoneyType(ZQRound(cell(ColPrice, row) * to / from, app.PricePoint), app.PricePoint), ColPrice, row);
    }
    if (col == ColPrice || col == ColDiscount || col == ColAmount) {
        // A line with a price cannot be given an amount of zero or less by typing it. Without a
        // price such an amount is let through.
        if (col == ColAmount && cell(ColPrice, row) > 0 && cell(ColAmount, row) <= 0) {
            refuse(ZQRes("CHECK_WRONG_AMOUNT"));
            return;
        }
        if (col == ColPrice) {
            const double price = cell(ColPrice, row);
            // The price is compared with the cost in home money, so it is multiplied by the
            // exchange rate first. Both messages here warn only: the price is kept and the amount
            // still worked out.
            if (companyOption("PriceWarning") == 1 && price != 0
                && GetItemUnitCost(ds, item, lineCode(ColUnit, row), ZQRound(price * exchangeRate(), app.PricePoint),
                                   lineCode(ColWH, row), lineSettings()))
                ZQUi().MessageBox(this, ZQRes("SALE_LOW_COST"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
            if (cell(ColQty, row) > 0 && price <= 0)
                ZQUi().MessageBox(this, ZQRes("PRICE_MORE_ZERE"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        }
        CalcLineAmount(row, col);
        if (cell(ColPrice, row) > 0)
            LineMended(row); // the line named for its missing price has one now
        return;
    }
    if (col == ColQty || col == ColUnit) {
        // Noted before the price list is read again, since RepriceLine overwrites the cell.
        // Without it a price that was lost could not be told from one that was never there.
        const double before = cell(ColPrice, row);
        RepriceLine(row);
        // The price list read again for the new quantity or unit may hold no
        // price for it: the line is named, not left at 0.00 without a word.
        if (before > 0 && cell(ColPrice, row) <= 0 && m_grid->GetShadowData(ShItemType, row).toInt() != 7)
            SetLineStatusText(row, ZQRes(QStringLiteral("PRICE_LIST_NONE")).arg(row + 1).arg(item, lineCode(ColUnit, row)));
        CalcLineAmount(row, col);
        warnShortStock(row);
        tellFreeGoods(row);
        // The quantity's checks come last because they may cut or blank it. They then recalculate
        // the line themselves, over the amount made above.
        if (col == ColQty) {
            onQuantityLeft(row);
            tellBelowWhatCameBack();
        }
    }
}

// Changes nothing on the line. A new invoice has no credit notes against it and is skipped.
void CBILLFrmBilling::tellBelowWhatCameBack()
{
    // A stored invoice changed below what its credit notes took back is told
    // at once, on its line, what the save will refuse.
    if (IsNewRecord() || CurrentKey().isEmpty())
        return;
    QString text;
    int row = -1;
    if (lineBelowWhatCameBack(DataSource(), CurrentKey(), text, row) && !text.isEmpty())
        SetStatusBarText(text);
}

void CBILLFrmBilling::warnShortStock(int row)
{
    // Stock checked line by line: the clerk is told at once what the save will refuse.
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    const int type = m_grid->GetShadowData(ShItemType, row).toInt();
    // Under restriction 1 lineStockCheck asks only whether the item exists in the place, so the
    // quantity itself is asked for here. Under 2 that method already does it. Lines with an open
    // order, and items whose stock process is not 1, are left out.
    if (app.ItemWarehouseRestriction != 1 || item.isEmpty() || item == QLatin1String(".") || type == 1 || type == 7
        || m_grid->GetShadowData(ShStockProcess, row).toInt() != 1 || hasOpenOrder(row))
        return;
    QString unit = lineCode(ColUnit, row), oldUnit = m_grid->GetShadowData(ShOldUnit, row).trimmed();
    const double qty = ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, row), app.QtyPoint);
    const double old = ConvertToBaseUnitQty(ds, item, oldUnit, MoneyValue(m_grid->GetShadowData(ShOldQty, row), app.QtyPoint),
                                            app.QtyPoint);
    if (!GetWarehouseStockQty(ds, item, lineCode(ColWH, row), lineCode(ColShelf, row), unit, qty, false, old,
                              StockRequestKey(), GetDlgItemText(IDC_DOCDATE), lineSettings()))
        ZQUi().MessageBox(this,
                          QStringLiteral("%1 [%2] %3 %4 %5").arg(ZQRes("ITEMCODE"), item, ZQRes("LIST_AT")).arg(row + 1).arg(ZQRes("CANNOT_SUBTRACT")),
                          ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// Looked up over all rows each time, because the entry just made may have replaced the last serial
// item as well as added the first one.
void CBILLFrmBilling::updateDeleteMode()
{
    // Serial numbers are kept by line: while a serial item is on the invoice
    // lines are not removed by the grid (a line is emptied with its serials instead).
    bool serial = false;
    for (int r = 0; r < m_grid->GetRecordCount() && !serial; ++r)
        serial = m_grid->GetShadowData(ShItemType, r).toInt() == 2;
    m_grid->SetDeleteSelectRow(serial ? 2 : 0);
}

void CBILLFrmBilling::onCellLeft(int col, int row)
{
    if (row < m_grid->GetRecordCount()) {
        if (col >= ColItem && col <= ColDiscount)
            ShowLineStockText(row);
        // An item not kept in stock (a service) takes no warehouse or shelf:
        // from its code the clerk goes on to its quantity.
        const int at = m_grid->GetSelectCol();
        // The cursor has already moved when this runs, so the selected cell shows where the clerk
        // was heading. Only a step into the warehouse or shelf of the same row is redirected; a
        // click elsewhere is respected.
        if ((col == ColItem || col == ColName) && m_grid->GetSelectRow() == row && (at == ColWH || at == ColShelf)
            && m_grid->GetShadowData(ShItemType, row).toInt() == 1)
            m_grid->Select(ColQty, row);
        return;
    }
    // Enter on the empty row after the last line ends the lines: on to the delivery condition.
    if (m_grid->GetRecordCount() > 0 && m_grid->GetData(ColItem, row).trimmed().isEmpty()
        && m_grid->GetSelectRow() >= m_grid->GetRecordCount())
        GotoDlgCtrl(IDC_SENDCOND);
}

void CBILLFrmBilling::onListOpening(int col, int row)
{
    ZQSaleLineListFilter(*m_grid, DataSource(), gridMap(), col, row, ZQApp().ItemWarehouseRestriction);
}

void CBILLFrmBilling::onGridNotify(int code, int col, int row)
{
    // Cells written by the program while m_entering is set end here. Without this, SetItemLine
    // writing the item's code would enter the item again from within itself.
    if (m_entering)
        return;
    // The company's settings the cell's look-ups, checks and line text ask,
    // read once for what the clerk's key does.
    const ZQCompanySettingsRead keying(DataSource());
    switch (code) {
    case GN_CELL_COMMITTED: onCellCommitted(col, row); break;
    case GN_CELL_LEFT: onCellLeft(col, row); break;
    case GN_ROW_LEFT: OnGridRowLeave(row - 1); break;
    case GN_PICK: OnGridLookup(col, row, QGuiApplication::keyboardModifiers()); break;
    case GN_LIST_OPENING: onListOpening(col, row); break;
    case GN_ROW_COMMAND:
        // The line's other details, then its stock again.
        if (row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty()) {
            EditLineOtherDetails(row);
            if (ZQApp().ItemWarehouseRestriction != 0)
                lineStockCheck(row);
        }
        break;
    // Adding or removing rows leaves the other lines' amounts as they are, so only the totals are
    // made again.
    case GN_ROWS_CHANGED:
    case GN_ROW_DELETED:
    case GN_TOTALS: RecalcBillTotals(); break;
    default: break;
    }
}
