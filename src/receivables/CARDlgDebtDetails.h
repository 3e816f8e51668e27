#pragma once
// "More Details" of one invoice row of a customer receipt: the customer's
// approved credit and the receipt's running totals, handed in as texts, and
// the credit the row gives back to the customer with a comment, handed back.
// The caller sets the members, runs DoModal and on 1 reads the return and the
// comment; the dialog looks up the approved credit alone.

#include "CBaseDialog.h"
#include "zq_receivables_export.h"

class ZQ_RECEIVABLES_EXPORT CARDlgDebtDetails : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 383,
        IDC_APPROVE = 1957, IDC_LIMITRETURN = 1948, IDC_COMMENT = 1138, IDC_INVOICES = 1689, IDC_INCREASE = 1690,
        IDC_DECREASE = 1074, IDC_CASH = 1076, IDC_CARD = 1077, IDC_CHEQUES = 1079, IDC_OK = 2121,
    };
    explicit CARDlgDebtDetails(QWidget* parent = nullptr);

    QString m_CashTotal, m_ChequeTotal, m_InvoiceTotal, m_DebtIncrease, m_DebtDecrease, m_CardTotal;
    QString m_LimitReturn; // in and out
    QString m_CustomerCode;
    QString m_Comment;     // in and out

    bool OnInitDialog() override;
    void OnOK() override;
};
