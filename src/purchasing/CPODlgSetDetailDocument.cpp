/*
 * Shows and edits the header of one purchase order and keeps its bill totals in step. OnInitDialog
 * copies the members into the fields, fills gaps from the supplier's row and then works out the
 * bill; OnOK copies the fields back. While the dialog is open the fields hold the current values,
 * and onFieldNotify answers edits by moving a date, fetching an exchange rate or recalculating.
 * m_BeforeTax and m_AfterDiscount are refreshed by RecalcBill, because the tax and discount
 * handling read them as members.
 */
#include "CPODlgSetDetailDocument.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "CLIBDlgDiscount.h"
#include "ZQDialogOptions.h"
#include "ZQBillTax.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQMasterFields.h"
#include "ZQPurchaseLines.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace {
using SetDetailDocumentDlg = CPODlgSetDetailDocument;
// A row gives the control id, its kind, the caption key and then grid row, column and span; list
// fields also name their table or their fixed choices. The order number is absent because the
// constructor places it by hand on row 1, beside the document date.
const ZQCtlDef kSetDetailDocumentFields[] = {
    {SetDetailDocumentDlg::IDC_SUPPLIER, CTL_SHOW, "APCODE", 0, 0, 1},
    {SetDetailDocumentDlg::IDC_SUPPLIERNAME, CTL_SHOW, nullptr, 0, 2, 2},
    {SetDetailDocumentDlg::IDC_DOCDATE, CTL_DATE, "DOCNO_DATE", 1, 2, 1},
    {SetDetailDocumentDlg::IDC_TAXTYPE, CTL_FIXED, "TAX_TYPE", 2, 0, 1, nullptr, VAL_NONE, "CB_TAXTYPE_1|CB_TAXTYPE_2|TAX_ZERO"},
    {SetDetailDocumentDlg::IDC_TAXRATE, CTL_NUMBER, "TAXRATE", 2, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {SetDetailDocumentDlg::IDC_CREDITDAY, CTL_NUMBER, "CREDITDAY", 3, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {SetDetailDocumentDlg::IDC_DUEDATE, CTL_DATE, "DUEDATE", 3, 2, 1},
    {SetDetailDocumentDlg::IDC_LEADTIME, CTL_NUMBER, "CREDITDATE", 4, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {SetDetailDocumentDlg::IDC_LEADDATE, CTL_DATE, "ASSIGN_DATE", 4, 2, 1},
    {SetDetailDocumentDlg::IDC_EXPIREDAYS, CTL_NUMBER, "EXPCREDIT", 5, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {SetDetailDocumentDlg::IDC_EXPIREDATE, CTL_DATE, "EXPDATE", 5, 2, 1},
    {SetDetailDocumentDlg::IDC_CURRENCY, CTL_TABLE, "CURRENCY_CODE", 6, 0, 1, nullptr, VAL_NONE, "ZQCurrency"},
    {SetDetailDocumentDlg::IDC_EXCHANGE, CTL_NUMBER, "EXCHANGE_RATE", 6, 2, 1, nullptr, VAL_NONE, nullptr, 9},
    {SetDetailDocumentDlg::IDC_DEPART, CTL_TABLE, "DEPART", 7, 0, 1, nullptr, VAL_NONE, "ZQDepartment"},
    {SetDetailDocumentDlg::IDC_PROJECT, CTL_TABLE, "PROJECT", 7, 2, 1, nullptr, VAL_NONE, "ZQProject"},
    {SetDetailDocumentDlg::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 8, 0, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {SetDetailDocumentDlg::IDC_CONTACT, CTL_TABLE, "CODE_CONTACT", 8, 2, 1, nullptr, VAL_NONE, "ZQContactList"},
    {SetDetailDocumentDlg::IDC_BILLGROUP, CTL_TEXT, "DOCGROUP", 9, 0, 1},
    {SetDetailDocumentDlg::IDC_REMARK, CTL_TEXT, "REMARK", 10, 0, 3},
    {SetDetailDocumentDlg::IDC_SUMITEM, CTL_NUMBER, "SUMOF_ITMEAMOUNT", 11, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {SetDetailDocumentDlg::IDC_DISCOUNT, CTL_NUMBER, "DISCOUNT", 11, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {SetDetailDocumentDlg::IDC_AFTERDISCOUNT, CTL_NUMBER, "AFTER_DISCOUNT", 12, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {SetDetailDocumentDlg::IDC_BEFORETAX, CTL_NUMBER, "BEFORE_TAX_AMOUNT", 12, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {SetDetailDocumentDlg::IDC_TAXAMOUNT, CTL_NUMBER, "TAXAMOUNT", 13, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {SetDetailDocumentDlg::IDC_TOTAL, CTL_NUMBER, "SUMTAXAMOUNT", 13, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {SetDetailDocumentDlg::IDC_EXEMPT, CTL_NUMBER, "TOTAL_NOTTAX", 14, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {SetDetailDocumentDlg::IDC_NET, CTL_NUMBER, "TOTAL_NET", 14, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
// What the bill works out: shown, never typed. The goods total, the VAT
// rate, the tax and the exempt amount may be typed over.
const int kWorkedOut[] = {SetDetailDocumentDlg::IDC_DISCOUNT, SetDetailDocumentDlg::IDC_AFTERDISCOUNT, SetDetailDocumentDlg::IDC_BEFORETAX, SetDetailDocumentDlg::IDC_TOTAL, SetDetailDocumentDlg::IDC_NET};
// Ties a number field to the member it is loaded from and stored to, so that loading and saving
// walk the same list.
struct Money {
    int id;
    double SetDetailDocumentDlg::*member;
};
// OnInitDialog and OnOK both go through this table, so a field added here is carried both ways.
// The exchange rate and the VAT rate sit here too, being doubles like the amounts.
const Money kMoney[] = {{SetDetailDocumentDlg::IDC_SUMITEM, &SetDetailDocumentDlg::m_SumOfItem},       {SetDetailDocumentDlg::IDC_DISCOUNT, &SetDetailDocumentDlg::m_DiscountAmount},
                        {SetDetailDocumentDlg::IDC_AFTERDISCOUNT, &SetDetailDocumentDlg::m_AfterDiscount}, {SetDetailDocumentDlg::IDC_BEFORETAX, &SetDetailDocumentDlg::m_BeforeTax},
                        {SetDetailDocumentDlg::IDC_TAXAMOUNT, &SetDetailDocumentDlg::m_TaxAmount},     {SetDetailDocumentDlg::IDC_TOTAL, &SetDetailDocumentDlg::m_TotalAmount},
                        {SetDetailDocumentDlg::IDC_EXEMPT, &SetDetailDocumentDlg::m_ExceptTaxAmount},  {SetDetailDocumentDlg::IDC_NET, &SetDetailDocumentDlg::m_NetAmount},
                        {SetDetailDocumentDlg::IDC_EXCHANGE, &SetDetailDocumentDlg::m_ExchangeRate},   {SetDetailDocumentDlg::IDC_TAXRATE, &SetDetailDocumentDlg::m_TaxRate}};
// The same pairing for whole day counts, kept apart because the members are int and the field's
// number has to be converted.
struct Days {
    int id;
    int SetDetailDocumentDlg::*member;
};
const Days kDays[] = {{SetDetailDocumentDlg::IDC_CREDITDAY, &SetDetailDocumentDlg::m_CreditDay}, {SetDetailDocumentDlg::IDC_LEADTIME, &SetDetailDocumentDlg::m_LeadTime}, {SetDetailDocumentDlg::IDC_EXPIREDAYS, &SetDetailDocumentDlg::m_ExpireCredit}};
// The pairing for text members. The date flag marks a field stored as a database date, the list
// flag one whose code comes from a combo; with neither, the text is copied as it is. OnOK tests
// list before date, and no row sets both.
struct Text {
    int id;
    QString SetDetailDocumentDlg::*member;
    bool date, list;
};
const Text kTexts[] = {{SetDetailDocumentDlg::IDC_DOCDATE, &SetDetailDocumentDlg::m_DocDate, true, false},      {SetDetailDocumentDlg::IDC_DUEDATE, &SetDetailDocumentDlg::m_DueDate, true, false},
                       {SetDetailDocumentDlg::IDC_LEADDATE, &SetDetailDocumentDlg::m_LeadDate, true, false},    {SetDetailDocumentDlg::IDC_EXPIREDATE, &SetDetailDocumentDlg::m_ExpireDate, true, false},
                       {SetDetailDocumentDlg::IDC_CURRENCY, &SetDetailDocumentDlg::m_CurrencyCode, false, true}, {SetDetailDocumentDlg::IDC_DEPART, &SetDetailDocumentDlg::m_DepartCode, false, true},
                       {SetDetailDocumentDlg::IDC_PROJECT, &SetDetailDocumentDlg::m_ProjectCode, false, true},  {SetDetailDocumentDlg::IDC_ALLOCATE, &SetDetailDocumentDlg::m_AllocateCode, false, true},
                       {SetDetailDocumentDlg::IDC_CONTACT, &SetDetailDocumentDlg::m_ContactCode, false, true},  {SetDetailDocumentDlg::IDC_BILLGROUP, &SetDetailDocumentDlg::m_BillGroup, false, false},
                       {SetDetailDocumentDlg::IDC_REMARK, &SetDetailDocumentDlg::m_Remark, false, false}};
} // namespace

CPODlgSetDetailDocument::CPODlgSetDetailDocument(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("SET_DETAIL_DOCUMENT")));
    auto* grid = new QGridLayout(this);
    grid->addWidget(RegisterControlT(IDC_DOCNO + 20000, new QLabel(ZQRes(QStringLiteral("DOCNO_PO")), this)), 1, 0);
    m_number = new CBRunningEdit(this);
    RegisterControl(IDC_DOCNO, m_number->Edit());
    grid->addWidget(m_number, 1, 1);
    // The fields have to exist before the read-only loop and the handlers below, because both find
    // them by id.
    ZQBuildFields(*this, this, grid, kSetDetailDocumentFields, &DataSource());
    for (int id : kWorkedOut)
        ZQField(*this, id)->SetReadOnly(true);
    auto* percent = RegisterControlT(IDC_DISCOUNTBUTTON, new QPushButton(QStringLiteral("%"), this));
    // Row 11 is the discount's row in the field table, so the button lands at its end; the dialog
    // buttons go to row 15, under the last field row, 14. Moving rows in the table means moving
    // these too.
    grid->addWidget(percent, 11, 4);
    connect(percent, &QPushButton::clicked, this, [this] { OnDiscountButton(); });
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 15, 0, 1, 5);
    // These are the fields whose change affects other fields; the rest are simply read in OnOK.
    for (int id : {IDC_CURRENCY, IDC_EXEMPT, IDC_TAXAMOUNT, IDC_TAXRATE, IDC_SUMITEM, IDC_EXPIREDAYS, IDC_LEADTIME, IDC_CREDITDAY})
        ZQField(*this, id)->SetNotifyHandler([this, id](CBMergeEdit* f, int code) {
            // Reacts when a field that was really edited loses the focus, or when a value is
            // picked. Merely tabbing through must not recalculate, as that would replace a tax
            // typed by hand.
            if ((code == FN_KILLFOCUS && f->IsChanged()) || code == FN_LINK_PICKED)
                onFieldNotify(id, code);
            return false;
        });
}

// The order of the stages matters: the members go into the fields, the supplier's row fills what
// is empty there, and the bill is worked out last from the fields.
bool CPODlgSetDetailDocument::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CQDataSource& ds = DataSource();
    const ZQTransDocConfig config = ZQReadTransDocConfig(ds, QStringLiteral("POConfig"));
    m_number->OnInit(this, 1013);
    // The work date is used when it reads as a year/month/day date, otherwise today's.
    m_number->SetRunningDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")).isValid()
                                 ? ZQItemDocWorkDate()
                                 : XTodayShown());
    m_number->SetOption(&ds, QStringLiteral("ZQPurchaseOrder"), config.docFormat, config.docGroups, QStringLiteral("DocNo"));
    SetDlgItemText(IDC_SUPPLIER, m_ApCode);
    EnableControl(IDC_SUPPLIER, false);
    // Without multi-currency the code and the rate are still shown and still read back by OnOK;
    // the user just cannot change them.
    const bool multi = ZQApp().IsMultiCurrency != 0;
    EnableControl(IDC_CURRENCY, multi);
    EnableControl(IDC_EXCHANGE, multi);
    // The filter is set ahead of the loop below, which reloads the contact list. The supplier code
    // is quoted because it becomes part of the condition's text.
    ZQField(*this, IDC_CONTACT)->SetComboFilter(QStringLiteral("MyType = 1 AND ParentCode = %1").arg(ZQQuote(m_ApCode)));
    for (const Text& t : kTexts) {
        CBMergeEdit* f = ZQField(*this, t.id);
        if (t.list) {
            f->ReloadList();
            f->SetComboData(this->*t.member);
        } else {
            f->SetData(this->*t.member);
        }
    }
    // The tax types are rows 0 to 2. A member outside that range is pulled to the nearest row: 5
    // shows as 2 and -1 as 0.
    ZQField(*this, IDC_TAXTYPE)->SetComboData(qBound(0, m_TaxType, 2));
    for (const Days& d : kDays)
        ZQField(*this, d.id)->SetData(double(this->*d.member));
    for (const Money& m : kMoney)
        ZQField(*this, m.id)->SetData(this->*m.member);
    // The number: the order's own, else the one after the run's previous order, else a new one.
    QString no = m_DocNo.trimmed();
    if (no.isEmpty() && !m_PrevDocNo.trimmed().isEmpty()) {
        no = m_PrevDocNo.trimmed();
        // The call changes its argument in place, so it works on a copy and m_PrevDocNo keeps the
        // previous order's number.
        XHighRunning(no);
    }
    if (no.isEmpty())
        m_number->RunningAgain(QString());
    else
        m_number->SetData(no);
    // This may fill in the VAT rate, which RecalcBill reads from its field, so it has to come
    // first.
    readSupplier();
    RecalcBill();
    return true;
}

double CPODlgSetDetailDocument::number(int id) const { return ZQFieldNumber(*this, id); }

void CPODlgSetDetailDocument::setNumber(int id, double value) { ZQField(*this, id)->SetData(value); }

// What the form left empty comes from the supplier's row: the VAT rate (the
// company's for a supplier who is not a registered company), the contact,
// the credit and delivery days with their dates. The caption names the supplier.
void CPODlgSetDetailDocument::readSupplier()
{
    CQDataSource& ds = DataSource();
    const ZQSupplierTerms terms = ZQSupplierTerms::Read(ds, m_ApCode);
    if (terms.found) {
        SetDlgItemText(IDC_SUPPLIERNAME, terms.name);
        if (number(IDC_TAXRATE) <= 0) {
            // PersonType 0 stands for a company, and an empty or non-numeric value converts to 0
            // as well. A company's own rate of 0 is kept, since just a negative one counts as not
            // given; other suppliers get the default rate.
            const bool company = OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("PersonType"), m_ApCode)
                                     .trimmed()
                                     .toInt()
                                 == 0;
            setNumber(IDC_TAXRATE, company && terms.taxRate >= 0 ? terms.taxRate : ZQDlgDefaultTaxRate());
        }
        CBMergeEdit* contact = ZQField(*this, IDC_CONTACT);
        // A contact the form has already chosen wins over the supplier's.
        if (contact->GetComboData().trimmed().isEmpty() && !terms.contact.trimmed().isEmpty())
            contact->SetComboData(terms.contact.trimmed());
        // Zero days counts as not filled in, so the supplier's count replaces it and the date is
        // set from that count, even when the form supplied a date. The expiry days are not among
        // these pairs.
        for (const auto& [daysId, dateId, supplierDays] :
             {std::tuple{int(IDC_CREDITDAY), int(IDC_DUEDATE), terms.creditDays}, std::tuple{int(IDC_LEADTIME), int(IDC_LEADDATE), terms.leadDays}})
            if (int(number(daysId)) == 0) {
                setNumber(daysId, supplierDays);
                dateFromDays(daysId, dateId);
            }
    }
    setWindowTitle(QStringLiteral("%1 : %2(%3)").arg(ZQRes(QStringLiteral("PO_FROM_AP")), m_ApCode, terms.name));
}

// Counts calendar days: 2024/01/30 plus 30 days gives 2024/02/29. While the document date is not
// valid, the dependent date stays as it was.
void CPODlgSetDetailDocument::dateFromDays(int daysId, int dateId)
{
    const QDate day = ZQField(*this, IDC_DOCDATE)->GetDate();
    if (day.isValid())
        ZQField(*this, dateId)->SetDate(day.addDays(int(number(daysId))));
}

// Works from the fields, not the members, so it sees what has just been typed; the discount word
// is the exception, having no field of its own. It rewrites the tax field too, so a tax typed by
// hand lasts until the next recalculation.
void CPODlgSetDetailDocument::RecalcBill()
{
    const int digits = ZQApp().AmountPoint;
    ZQPurchaseTotals t;
    t.itemTotal = number(IDC_SUMITEM);
    t.exempt = number(IDC_EXEMPT);
    // With no tax type selected the index is negative and is taken as type 0.
    ZQPurchaseLines::BillTax(t, qMax(0, ZQField(*this, IDC_TAXTYPE)->GetComboIndex()), number(IDC_TAXRATE), m_DiscountWord, digits);
    // Kept as members as well: a tax typed by hand is worked from m_BeforeTax, and the discount
    // dialog is opened with m_AfterDiscount.
    m_AfterDiscount = t.afterDiscount;
    m_BeforeTax = t.beforeTax;
    setNumber(IDC_DISCOUNT, t.discount);
    setNumber(IDC_AFTERDISCOUNT, t.afterDiscount);
    setNumber(IDC_BEFORETAX, t.beforeTax);
    setNumber(IDC_TAXAMOUNT, t.tax);
    setNumber(IDC_TOTAL, t.total);
    setNumber(IDC_NET, t.net);
}

// Each case updates just what depends on the field that changed. The tax and exempt cases stay
// away from RecalcBill, which would put the calculated tax back over a typed one.
void CPODlgSetDetailDocument::onFieldNotify(int id, int code)
{
    const int digits = ZQApp().AmountPoint;
    switch (id) {
    case IDC_TAXAMOUNT: {
        // The tax typed by hand: the total follows it.
        _BILLTAX_DATA b;
        b.Clear();
        // In this mode the tax is an input, together with the amount before tax from the last
        // recalculation; the total comes back and the exempt amount is added to it for the net.
        b.CalcMode = BILLTAX_FROM_TAX;
        b.TaxType = qMax(0, ZQField(*this, IDC_TAXTYPE)->GetComboIndex());
        b.BeforeTaxAmount = m_BeforeTax;
        b.TaxAmount = number(IDC_TAXAMOUNT);
        BillTaxProcess(&b, digits);
        setNumber(IDC_TOTAL, b.TotalAmount);
        setNumber(IDC_NET, ZQRound(b.TotalAmount + number(IDC_EXEMPT), digits));
        break;
    }
    // The exempt amount stands outside the taxed total: a total of 107 with 20 exempt gives a net
    // of 127.
    case IDC_EXEMPT: setNumber(IDC_NET, ZQRound(number(IDC_TOTAL) + number(IDC_EXEMPT), digits)); break;
    case IDC_CURRENCY: {
        const QString code = ZQField(*this, IDC_CURRENCY)->GetComboData().trimmed();
        // Clearing the currency leaves the rate alone. The rate is taken with 9 decimals, the same
        // number the field table gives its field.
        if (!code.isEmpty())
            setNumber(IDC_EXCHANGE,
                      MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"), QStringLiteral("ExchangeRate"), code), 9));
        break;
    }
    case IDC_EXPIREDAYS: dateFromDays(IDC_EXPIREDAYS, IDC_EXPIREDATE); break;
    case IDC_LEADTIME: dateFromDays(IDC_LEADTIME, IDC_LEADDATE); break;
    case IDC_CREDITDAY: dateFromDays(IDC_CREDITDAY, IDC_DUEDATE); break;
    case IDC_TAXRATE:
    case IDC_SUMITEM: RecalcBill(); break;
    default: break;
    }
    Q_UNUSED(code);
}

// The dialog gives the discount back both as a word and as amounts. RecalcBill then derives the
// amounts again from the word, so the word is what decides the bill. Without OK nothing changes,
// and the focus goes to the discount either way.
void CPODlgSetDetailDocument::OnDiscountButton()
{
    CLIBDlgDiscount dlg(this);
    dlg.m_Amount = number(IDC_SUMITEM);
    dlg.m_NetAmount = m_AfterDiscount;
    dlg.m_DiscountWord = m_DiscountWord;
    dlg.m_DiscountAmount = number(IDC_DISCOUNT);
    if (dlg.DoModal() == IDOK) {
        m_DiscountWord = dlg.m_DiscountWord;
        m_AfterDiscount = dlg.m_NetAmount;
        setNumber(IDC_DISCOUNT, dlg.m_DiscountAmount);
        RecalcBill();
    }
    GotoDlgCtrl(IDC_DISCOUNT);
}

// Reads the worked-out fields back along with the typed ones, so the members match what was on
// screen when the dialog closed.
void CPODlgSetDetailDocument::OnOK()
{
    m_DocNo = m_number->GetData().trimmed();
    for (const Text& t : kTexts) {
        CBMergeEdit* f = ZQField(*this, t.id);
        // Lists give their trimmed code, dates their stored form or an empty string when no valid
        // date is entered, and plain text is copied untrimmed.
        this->*t.member = t.list ? f->GetComboData().trimmed() : t.date ? (f->GetDate().isValid() ? ZQDbDate(f->GetDate()) : QString())
                                                                        : f->GetData();
    }
    m_TaxType = qMax(0, ZQField(*this, IDC_TAXTYPE)->GetComboIndex());
    // The conversion drops a fraction: 7.9 would be stored as 7.
    for (const Days& d : kDays)
        this->*d.member = int(ZQFieldNumber(*this, d.id));
    for (const Money& m : kMoney)
        this->*m.member = ZQFieldNumber(*this, m.id);
    EndDialog(IDOK_CODE);
}
