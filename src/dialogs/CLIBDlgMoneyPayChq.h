#pragma once
// The cheque page of the pay-money dialog: the pay side only, cheques on the
// company's bank books, the payment preparation's own lines in ZQPayMoney2, and
// a cut taken from a cheque prepared for payment.

#include "CLIBDlgReceiveChq.h"
#include "zq_dialogs_export.h"

class ZQ_DIALOGS_EXPORT CLIBDlgMoneyPayChq : public CLIBDlgReceiveChq {
    Q_OBJECT
public:
    explicit CLIBDlgMoneyPayChq(CLIBDlgReceiveMoney* dlg = nullptr, QWidget* parent = nullptr);
};
