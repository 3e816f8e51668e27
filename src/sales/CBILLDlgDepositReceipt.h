#pragma once
// The deposit receipt a sales order or reservation asks of its customer: the
// receipt and tax invoice numbers (drawn from the deposit's number formats),
// their dates, a remark, and the amount received split into the amount
// before VAT and the VAT. The form stores the values with its document and
// writes the deposit when it saves; this dialog writes nothing.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class CBRunningEdit;

class ZQ_SALES_EXPORT CBILLDlgDepositReceipt : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 551 };
    enum {
        IDC_OK = 1020,
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_TAXNO = 1026,
        IDC_TAXDATE = 1025,
        IDC_REMARK = 1196,
        IDC_TAXRATE = 1040,
        IDC_BEFORETAX = 1346,
        IDC_TAXAMOUNT = 1032,
        IDC_TOTAL = 1033,
    };
    explicit CBILLDlgDepositReceipt(QWidget* parent = nullptr);

    QString m_DocNo;
    QString m_DocDate;  // "YYYY/MM/DD"
    QString m_TaxNo;
    QString m_TaxDate;  // "YYYY/MM/DD"
    QString m_Remark;
    double m_TaxRate = 0;
    double m_BeforeTaxAmount = 0;
    double m_TaxAmount = 0;
    double m_TotalAmount = 0;
    int m_TaxType = 0;  // the form's tax type, kept for it

    // The number formats and groups of the deposit's configuration, as read.
    QString m_DocFormat, m_TaxFormat;
    QStringList m_DocGroups, m_TaxGroups; // "code\tdescription"

    bool OnInitDialog() override;
    void OnOK() override;
    // The total split into the amount before VAT and the VAT at the rate.
    void SplitTotal();

private:
    CBRunningEdit* m_docNoEdit = nullptr;
    CBRunningEdit* m_taxNoEdit = nullptr;
};
