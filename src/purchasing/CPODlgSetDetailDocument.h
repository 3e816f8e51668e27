#pragma once
// The header of one order the automatic purchase orders will write (dialog
// 539): its number, date, tax, credit, expiry and delivery terms, currency,
// group, remark, department, project, allocation and contact, and its bill
// totals. The number proposed is a new running number of the purchase orders
// when no order was numbered before in this run, else the number after the
// previous one. The supplier's row gives what the form left empty (VAT rate,
// contact, credit and delivery days); the bill is worked out again when the
// rate, the goods total or the discount ("%") changes, and each day count
// moves its date. The form fills the members, opens the dialog and on IDOK
// reads them back; on Cancel they keep what the form put in.

#include "CBaseDialog.h"
#include "zq_purchasing_export.h"

class CBRunningEdit;

class ZQ_PURCHASING_EXPORT CPODlgSetDetailDocument : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 539 };
    enum {
        IDC_OK = 1020,
        IDC_SUPPLIER = 1114,
        IDC_SUPPLIERNAME = 1137,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_TAXTYPE = 1029,
        IDC_EXPIREDAYS = 1945,
        IDC_EXPIREDATE = 1047,
        IDC_LEADTIME = 1914,
        IDC_LEADDATE = 2126,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_CURRENCY = 1190,
        IDC_EXCHANGE = 1171,
        IDC_BILLGROUP = 1111,
        IDC_TAXRATE = 1040,
        IDC_REMARK = 1099,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_CONTACT = 1238,
        IDC_DISCOUNTBUTTON = 1267,
        IDC_SUMITEM = 1014,
        IDC_BEFORETAX = 1015,
        IDC_DISCOUNT = 1031,
        IDC_AFTERDISCOUNT = 1016,
        IDC_TAXAMOUNT = 1032,
        IDC_TOTAL = 1033,
        IDC_EXEMPT = 1193,
        IDC_NET = 1412,
    };
    explicit CPODlgSetDetailDocument(QWidget* parent = nullptr);

    QString m_PrevDocNo, m_ApCode;
    QString m_DocNo, m_DocDate; // the date as stored, "YYYY/MM/DD"
    int m_TaxType = 0, m_ExpireCredit = 0, m_LeadTime = 0, m_CreditDay = 0;
    QString m_ExpireDate, m_LeadDate, m_DueDate;
    QString m_CurrencyCode;
    double m_ExchangeRate = 1;
    QString m_BillGroup;
    double m_TaxRate = 0;
    QString m_Remark, m_DiscountWord;
    double m_SumOfItem = 0, m_BeforeTax = 0, m_DiscountAmount = 0, m_AfterDiscount = 0, m_TaxAmount = 0, m_TotalAmount = 0,
           m_ExceptTaxAmount = 0, m_NetAmount = 0;
    QString m_DepartCode, m_ProjectCode, m_AllocateCode, m_ContactCode;

    bool OnInitDialog() override;
    void OnOK() override;
    CBRunningEdit* NumberField() const { return m_number; }

    // The bill from the goods total, the tax type, the VAT rate and the discount word.
    void RecalcBill();
    // The discount dialog over the goods total ("%").
    void OnDiscountButton();

private:
    void readSupplier();
    void onFieldNotify(int id, int code);
    // The date field that follows a day count: the document date plus that many days.
    void dateFromDays(int daysId, int dateId);
    double number(int id) const;
    void setNumber(int id, double value);
    CBRunningEdit* m_number = nullptr;
};
