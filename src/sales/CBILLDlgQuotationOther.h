#pragma once
// The other details of a quotation: notes, subject, enclosures, project and
// allocation codes, document group, currency and rate with the net amount in
// home currency, and the customer's contact. Changes go into the quotation's
// record on OK only.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

struct ZQ_SALES_EXPORT _QUOTATIONOTHER_DATA {
    double HomeAmount = 0;   // net amount in home currency
    double ExchangeRate = 0;
    double NetAmount = 0;    // net amount in the document's currency
    QString Note1, Note2, Subject, Enclosures, AllocateCode, ProjectCode, BillGroup, CurrencyCode, ContactCode;
    QString ArCode;          // in: the quotation's customer, whose contacts are offered
};

class ZQ_SALES_EXPORT CBILLDlgQuotationOther : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 344 };
    enum {
        IDC_OK = 1008,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_CONTACT = 1238,
        IDC_CURRENCY = 1190,
        IDC_RATE = 1171,
        IDC_NOTE1 = 1417,
        IDC_NOTE2 = 1100,
        IDC_SUBJECT = 1119,
        IDC_ENCLOSURES = 1055,
        IDC_HOMEAMOUNT = 1017,
        IDC_BILLGROUP = 1111,
    };
    CBILLDlgQuotationOther(_QUOTATIONOTHER_DATA* data, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void recountHome();
    _QUOTATIONOTHER_DATA* m_data;
};
