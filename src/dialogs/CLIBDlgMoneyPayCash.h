#pragma once
// The cash page of the pay-money dialog: the same page on its own resource.

#include "CLIBDlgReceiveCash.h"

class CLIBDlgMoneyPayCash : public CLIBDlgReceiveCash {
    Q_OBJECT
public:
    explicit CLIBDlgMoneyPayCash(CLIBDlgReceiveMoney* dlg = nullptr, QWidget* parent = nullptr);
};
