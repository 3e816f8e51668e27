#pragma once
// "More Details" of a supplier payment: what its bills come to by kind
// (purchases, debt increases, debt decreases) and how it is paid (cash,
// transfers, cheques). The caller hands in the six amounts as texts and
// shows the dialog; nothing is handed back.

#include "CBaseDialog.h"
#include "zq_payables_export.h"

class ZQ_PAYABLES_EXPORT CAPDlgDebtDetails : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 481,
        IDC_INVOICES = 1689, IDC_INCREASE = 1690, IDC_DECREASE = 1074, IDC_CASH = 1076, IDC_TRANSFERS = 1077,
        IDC_CHEQUES = 1079,
    };
    explicit CAPDlgDebtDetails(QWidget* parent = nullptr);

    QString m_InvoiceTotal, m_DebtIncrease, m_DebtDecrease, m_CashTotal, m_TransferTotal, m_ChequeTotal;

    bool OnInitDialog() override;
};
