#pragma once
// The customer's answer and the expiry date of confirmed quotations. The
// user picks quotations, sets each one's answer and expiry date, and OK
// writes them in one unit of work when the user holds the quotation form's
// edit right. m_Updated tells the quotation form to close its document so
// that the changed quotation is read again.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class CBInputListWnd;
class CQRowset;

class ZQ_SALES_EXPORT CBILLDlgUpdateQuotation : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 543 };
    enum { QUOTATION_COMMAND = 20197 };
    enum { IDC_SELECT = 1021, IDC_OK = 1020 };
    enum { COL_DOCNO, COL_DOCDATE, COL_CUSTOMER, COL_EXPIRE, COL_ASSERT };
    explicit CBILLDlgUpdateQuotation(QWidget* parent = nullptr);

    int m_Updated = 0; // 1 once a quotation was written

    bool OnInitDialog() override;
    void OnOK() override;
    void SelectQuotations();
    QString QuotationFilter() const;
    void AddQuotation(const CQRowset& rs);
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
};
