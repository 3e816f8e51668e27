#pragma once
// The cash page of the pay-money dialog: the same page on its own resource.

#include "CLIBDlgReceiveCash.h"
#include "zq_dialogs_export.h"

class ZQ_DIALOGS_EXPORT CLIBDlgMoneyPayCash : public CLIBDlgReceiveCash {
    Q_OBJECT
public:
    explicit CLIBDlgMoneyPayCash(CLIBDlgReceiveMoney* dlg = nullptr, QWidget* parent = nullptr);
};
