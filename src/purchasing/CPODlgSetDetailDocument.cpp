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
using D = CPODlgSetDetailDocument;
const ZQCtlDef kFields[] = {
    {D::IDC_SUPPLIER, CTL_SHOW, "APCODE", 0, 0, 1},
    {D::IDC_SUPPLIERNAME, CTL_SHOW, nullptr, 0, 2, 2},
    {D::IDC_DOCDATE, CTL_DATE, "DOCNO_DATE", 1, 2, 1},
    {D::IDC_TAXTYPE, CTL_FIXED, "TAX_TYPE", 2, 0, 1, nullptr, VAL_NONE, "CB_TAXTYPE_1|CB_TAXTYPE_2|TAX_ZERO"},
    {D::IDC_TAXRATE, CTL_NUMBER, "TAXRATE", 2, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_CREDITDAY, CTL_NUMBER, "CREDITDAY", 3, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {D::IDC_DUEDATE, CTL_DATE, "DUEDATE", 3, 2, 1},
    {D::IDC_LEADTIME, CTL_NUMBER, "CREDITDATE", 4, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {D::IDC_LEADDATE, CTL_DATE, "ASSIGN_DATE", 4, 2, 1},
    {D::IDC_EXPIREDAYS, CTL_NUMBER, "EXPCREDIT", 5, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {D::IDC_EXPIREDATE, CTL_DATE, "EXPDATE", 5, 2, 1},
    {D::IDC_CURRENCY, CTL_TABLE, "CURRENCY_CODE", 6, 0, 1, nullptr, VAL_NONE, "ZQCurrency"},
    {D::IDC_EXCHANGE, CTL_NUMBER, "EXCHANGE_RATE", 6, 2, 1, nullptr, VAL_NONE, nullptr, 9},
    {D::IDC_DEPART, CTL_TABLE, "DEPART", 7, 0, 1, nullptr, VAL_NONE, "ZQDepartment"},
    {D::IDC_PROJECT, CTL_TABLE, "PROJECT", 7, 2, 1, nullptr, VAL_NONE, "ZQProject"},
    {D::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 8, 0, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {D::IDC_CONTACT, CTL_TABLE, "CODE_CONTACT", 8, 2, 1, nullptr, VAL_NONE, "ZQContactList"},
    {D::IDC_BILLGROUP, CTL_TEXT, "DOCGROUP", 9, 0, 1},
    {D::IDC_REMARK, CTL_TEXT, "REMARK", 10, 0, 3},
    {D::IDC_SUMITEM, CTL_NUMBER, "SUMOF_ITMEAMOUNT", 11, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_DISCOUNT, CTL_NUMBER, "DISCOUNT", 11, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_AFTERDISCOUNT, CTL_NUMBER, "AFTER_DISCOUNT", 12, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_BEFORETAX, CTL_NUMBER, "BEFORE_TAX_AMOUNT", 12, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_TAXAMOUNT, CTL_NUMBER, "TAXAMOUNT", 13, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_TOTAL, CTL_NUMBER, "SUMTAXAMOUNT", 13, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_EXEMPT, CTL_NUMBER, "TOTAL_NOTTAX", 14, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_NET, CTL_NUMBER, "TOTAL_NET", 14, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
// What the bill works out: shown, never typed. The goods total, the VAT
// rate, the tax and the exempt amount may be typed over.
const int kWorkedOut[] = {D::IDC_DISCOUNT, D::IDC_AFTERDISCOUNT, D::IDC_BEFORETAX, D::IDC_TOTAL, D::IDC_NET};
struct Money {
    int id;
    double D::*member;
};
const Money kMoney[] = {{D::IDC_SUMITEM, &D::m_SumOfItem},       {D::IDC_DISCOUNT, &D::m_DiscountAmount},
                        {D::IDC_AFTERDISCOUNT, &D::m_AfterDiscount}, {D::IDC_BEFORETAX, &D::m_BeforeTax},
                        {D::IDC_TAXAMOUNT, &D::m_TaxAmount},     {D::IDC_TOTAL, &D::m_TotalAmount},
                        {D::IDC_EXEMPT, &D::m_ExceptTaxAmount},  {D::IDC_NET, &D::m_NetAmount},
                        {D::IDC_EXCHANGE, &D::m_ExchangeRate},   {D::IDC_TAXRATE, &D::m_TaxRate}};
struct Days {
    int id;
    int D::*member;
};
const Days kDays[] = {{D::IDC_CREDITDAY, &D::m_CreditDay}, {D::IDC_LEADTIME, &D::m_LeadTime}, {D::IDC_EXPIREDAYS, &D::m_ExpireCredit}};
struct Text {
    int id;
    QString D::*member;
    bool date, list;
};
const Text kTexts[] = {{D::IDC_DOCDATE, &D::m_DocDate, true, false},      {D::IDC_DUEDATE, &D::m_DueDate, true, false},
                       {D::IDC_LEADDATE, &D::m_LeadDate, true, false},    {D::IDC_EXPIREDATE, &D::m_ExpireDate, true, false},
                       {D::IDC_CURRENCY, &D::m_CurrencyCode, false, true}, {D::IDC_DEPART, &D::m_DepartCode, false, true},
                       {D::IDC_PROJECT, &D::m_ProjectCode, false, true},  {D::IDC_ALLOCATE, &D::m_AllocateCode, false, true},
                       {D::IDC_CONTACT, &D::m_ContactCode, false, true},  {D::IDC_BILLGROUP, &D::m_BillGroup, false, false},
                       {D::IDC_REMARK, &D::m_Remark, false, false}};
} // namespace

CPODlgSetDetailDocument::CPODlgSetDetailDocument(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("SET_DETAIL_DOCUMENT")));
    auto* grid = new QGridLayout(this);
    grid->addWidget(RegisterControlT(IDC_DOCNO + 20000, new QLabel(ZQRes(QStringLiteral("DOCNO_PO")), this)), 1, 0);
    m_number = new CBRunningEdit(this);
    RegisterControl(IDC_DOCNO, m_number->Edit());
    grid->addWidget(m_number, 1, 1);
    ZQBuildFields(*this, this, grid, kFields, &DataSource());
    for (int id : kWorkedOut)
        ZQField(*this, id)->SetReadOnly(true);
    auto* percent = RegisterControlT(IDC_DISCOUNTBUTTON, new QPushButton(QStringLiteral("%"), this));
    grid->addWidget(percent, 11, 4);
    connect(percent, &QPushButton::clicked, this, [this] { OnDiscountButton(); });
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 15, 0, 1, 5);
    for (int id : {IDC_CURRENCY, IDC_EXEMPT, IDC_TAXAMOUNT, IDC_TAXRATE, IDC_SUMITEM, IDC_EXPIREDAYS, IDC_LEADTIME, IDC_CREDITDAY})
        ZQField(*this, id)->SetNotifyHandler([this, id](CBMergeEdit* f, int code) {
            if ((code == FN_KILLFOCUS && f->IsChanged()) || code == FN_LINK_PICKED)
                onFieldNotify(id, code);
            return false;
        });
}

bool CPODlgSetDetailDocument::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CQDataSource& ds = DataSource();
    const ZQTransDocConfig config = ZQReadTransDocConfig(ds, QStringLiteral("POConfig"));
    m_number->OnInit(this, 1013);
    m_number->SetRunningDate(QDate::fromString(ZQItemDocWorkDate(), QStringLiteral("yyyy/MM/dd")).isValid()
                                 ? ZQItemDocWorkDate()
                                 : XTodayShown());
    m_number->SetOption(&ds, QStringLiteral("ZQPurchaseOrder"), config.docFormat, config.docGroups, QStringLiteral("DocNo"));
    SetDlgItemText(IDC_SUPPLIER, m_ApCode);
    EnableControl(IDC_SUPPLIER, false);
    const bool multi = ZQApp().IsMultiCurrency != 0;
    EnableControl(IDC_CURRENCY, multi);
    EnableControl(IDC_EXCHANGE, multi);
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
    ZQField(*this, IDC_TAXTYPE)->SetComboData(qBound(0, m_TaxType, 2));
    for (const Days& d : kDays)
        ZQField(*this, d.id)->SetData(double(this->*d.member));
    for (const Money& m : kMoney)
        ZQField(*this, m.id)->SetData(this->*m.member);
    // The number: the order's own, else the one after the run's previous order, else a new one.
    QString no = m_DocNo.trimmed();
    if (no.isEmpty() && !m_PrevDocNo.trimmed().isEmpty()) {
        no = m_PrevDocNo.trimmed();
        XHighRunning(no);
    }
    if (no.isEmpty())
        m_number->RunningAgain(QString());
    else
        m_number->SetData(no);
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
    const CZQSWinApp& app = ZQApp();
    const ZQSupplierTerms terms = ZQSupplierTerms::Read(ds, m_ApCode, app.NameSetting);
    if (terms.found) {
        SetDlgItemText(IDC_SUPPLIERNAME, terms.name);
        if (number(IDC_TAXRATE) <= 0) {
            const bool company = OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("PersonType"), m_ApCode)
                                     .trimmed()
                                     .toInt()
                                 == 0;
            setNumber(IDC_TAXRATE, company && terms.taxRate >= 0 ? terms.taxRate : ZQDlgDefaultTaxRate());
        }
        CBMergeEdit* contact = ZQField(*this, IDC_CONTACT);
        if (contact->GetComboData().trimmed().isEmpty() && !terms.contact.trimmed().isEmpty())
            contact->SetComboData(terms.contact.trimmed());
        for (const auto& [daysId, dateId, supplierDays] :
             {std::tuple{int(IDC_CREDITDAY), int(IDC_DUEDATE), terms.creditDays}, std::tuple{int(IDC_LEADTIME), int(IDC_LEADDATE), terms.leadDays}})
            if (int(number(daysId)) == 0) {
                setNumber(daysId, supplierDays);
                dateFromDays(daysId, dateId);
            }
    }
    setWindowTitle(QStringLiteral("%1 : %2(%3)").arg(ZQRes(QStringLiteral("PO_FROM_AP")), m_ApCode, terms.name));
}

void CPODlgSetDetailDocument::dateFromDays(int daysId, int dateId)
{
    const QDate day = ZQField(*this, IDC_DOCDATE)->GetDate();
    if (day.isValid())
        ZQField(*this, dateId)->SetDate(day.addDays(int(number(daysId))));
}

void CPODlgSetDetailDocument::RecalcBill()
{
    const int digits = ZQApp().AmountPoint;
    ZQPurchaseTotals t;
    t.itemTotal = number(IDC_SUMITEM);
    t.exempt = number(IDC_EXEMPT);
    ZQPurchaseLines::BillTax(t, qMax(0, ZQField(*this, IDC_TAXTYPE)->GetComboIndex()), number(IDC_TAXRATE), m_DiscountWord, digits);
    m_AfterDiscount = t.afterDiscount;
    m_BeforeTax = t.beforeTax;
    setNumber(IDC_DISCOUNT, t.discount);
    setNumber(IDC_AFTERDISCOUNT, t.afterDiscount);
    setNumber(IDC_BEFORETAX, t.beforeTax);
    setNumber(IDC_TAXAMOUNT, t.tax);
    setNumber(IDC_TOTAL, t.total);
    setNumber(IDC_NET, t.net);
}

void CPODlgSetDetailDocument::onFieldNotify(int id, int code)
{
    const int digits = ZQApp().AmountPoint;
    switch (id) {
    case IDC_TAXAMOUNT: {
        // The tax typed by hand: the total follows it.
        _BILLTAX_DATA b;
        b.Clear();
        b.CalcMode = BILLTAX_FROM_TAX;
        b.TaxType = qMax(0, ZQField(*this, IDC_TAXTYPE)->GetComboIndex());
        b.BeforeTaxAmount = m_BeforeTax;
        b.TaxAmount = number(IDC_TAXAMOUNT);
        BillTaxProcess(&b, digits);
        setNumber(IDC_TOTAL, b.TotalAmount);
        setNumber(IDC_NET, ZQRound(b.TotalAmount + number(IDC_EXEMPT), digits));
        break;
    }
    case IDC_EXEMPT: setNumber(IDC_NET, ZQRound(number(IDC_TOTAL) + number(IDC_EXEMPT), digits)); break;
    case IDC_CURRENCY: {
        const QString code = ZQField(*this, IDC_CURRENCY)->GetComboData().trimmed();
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

void CPODlgSetDetailDocument::OnOK()
{
    m_DocNo = m_number->GetData().trimmed();
    for (const Text& t : kTexts) {
        CBMergeEdit* f = ZQField(*this, t.id);
        this->*t.member = t.list ? f->GetComboData().trimmed() : t.date ? (f->GetDate().isValid() ? ZQDbDate(f->GetDate()) : QString())
                                                                        : f->GetData();
    }
    m_TaxType = qMax(0, ZQField(*this, IDC_TAXTYPE)->GetComboIndex());
    for (const Days& d : kDays)
        this->*d.member = int(ZQFieldNumber(*this, d.id));
    for (const Money& m : kMoney)
        this->*m.member = ZQFieldNumber(*this, m.id);
    EndDialog(IDOK_CODE);
}
