#include "CPODlgSetDetailDocument.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMasterFields.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
using D = CPODlgSetDetailDocument;
const ZQCtlDef kFields[] = {
    {D::IDC_SUPPLIER, CTL_SHOW, "APCODE", 0, 0, 1},
    {D::IDC_DOCDATE, CTL_DATE, "DOCNO_DATE", 1, 0, 1},
    {D::IDC_TAXTYPE, CTL_FIXED, "TAX_TYPE", 1, 2, 1, nullptr, VAL_NONE, "CB_TAXTYPE_1|CB_TAXTYPE_2|TAX_ZERO"},
    {D::IDC_CREDITDAY, CTL_NUMBER, "CREDITDAY", 2, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {D::IDC_DUEDATE, CTL_DATE, "DUEDATE", 2, 2, 1},
    {D::IDC_LEADTIME, CTL_NUMBER, "CREDITDATE", 3, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {D::IDC_LEADDATE, CTL_DATE, "ASSIGN_DATE", 3, 2, 1},
    {D::IDC_EXPIREDAYS, CTL_NUMBER, "EXPCREDIT", 4, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {D::IDC_EXPIREDATE, CTL_DATE, "EXPDATE", 4, 2, 1},
    {D::IDC_CURRENCY, CTL_TABLE, "CURRENCY_CODE", 5, 0, 1, nullptr, VAL_NONE, "ZQCurrency"},
    {D::IDC_EXCHANGE, CTL_NUMBER, "EXCHANGE_RATE", 5, 2, 1, nullptr, VAL_NONE, nullptr, 9},
    {D::IDC_DEPART, CTL_TABLE, "DEPART", 6, 0, 1, nullptr, VAL_NONE, "ZQDepartment"},
    {D::IDC_PROJECT, CTL_TABLE, "PROJECT", 6, 2, 1, nullptr, VAL_NONE, "ZQProject"},
    {D::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 7, 0, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {D::IDC_CONTACT, CTL_TABLE, "CODE_CONTACT", 7, 2, 1, nullptr, VAL_NONE, "ZQContactList"},
    {D::IDC_BILLGROUP, CTL_TEXT, "DOCGROUP", 8, 0, 1},
    {D::IDC_TAXRATE, CTL_NUMBER, "TAXRATE", 8, 2, 1, nullptr, VAL_NONE, nullptr, DEC_QTY},
    {D::IDC_REMARK, CTL_TEXT, "REMARK", 9, 0, 3},
    {D::IDC_SUMITEM, CTL_NUMBER, "SUMOF_ITMEAMOUNT", 10, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_DISCOUNTWORD, CTL_SHOW, "DISCOUNT", 10, 2, 1},
    {D::IDC_DISCOUNT, CTL_NUMBER, nullptr, 11, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_AFTERDISCOUNT, CTL_NUMBER, "AFTER_DISCOUNT", 11, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_BEFORETAX, CTL_NUMBER, "BEFORE_TAX_AMOUNT", 12, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_TAXAMOUNT, CTL_NUMBER, "TAXAMOUNT", 12, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_TOTAL, CTL_NUMBER, "SUMTAXAMOUNT", 13, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_EXEMPT, CTL_NUMBER, "TOTAL_NOTTAX", 13, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {D::IDC_NET, CTL_NUMBER, "TOTAL_NET", 14, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
// The totals are worked out from the lines: shown, never typed.
const int kTotals[] = {D::IDC_SUMITEM, D::IDC_DISCOUNT, D::IDC_AFTERDISCOUNT, D::IDC_BEFORETAX,
                       D::IDC_TAXAMOUNT, D::IDC_TOTAL,    D::IDC_EXEMPT,        D::IDC_NET};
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
    grid->addWidget(RegisterControlT(IDC_DOCNO + 20000, new QLabel(ZQRes(QStringLiteral("DOCNO_PO")), this)), 0, 2);
    m_number = new CBRunningEdit(this);
    RegisterControl(IDC_DOCNO, m_number->Edit());
    grid->addWidget(m_number, 0, 3);
    ZQBuildFields(*this, this, grid, kFields, &DataSource());
    for (int id : kTotals)
        ZQField(*this, id)->SetReadOnly(true);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 15, 0, 1, 4);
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
    SetDlgItemText(IDC_DISCOUNTWORD, m_DiscountWord);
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
    return true;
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
