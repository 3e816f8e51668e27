#pragma once
// The pay-money dialog of the supplier payment preparation: cash and cheque
// pages over _MONEYPAY_LIST records. It behaves as the receive-money dialog in
// mode 0, but its caption is always the pay caption, its summary and its check
// without the change option leave other income and expense out, and OK checks
// neither cards nor the petty-cash code. The caller sets MoneyPayList.

#include "CLIBDlgReceiveMoney.h"
#include "zq_dialogs_export.h"

class ZQ_DIALOGS_EXPORT CLIBDlgMoneyPay : public CLIBDlgReceiveMoney {
    Q_OBJECT
public:
    explicit CLIBDlgMoneyPay(QWidget* parent = nullptr);

    ZQMoneyPayList* MoneyPayList = nullptr;

protected:
    void CopyListIn() override;
    void CopyListOut() override;
};
