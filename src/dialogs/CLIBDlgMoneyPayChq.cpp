#include "CLIBDlgMoneyPayChq.h"

CLIBDlgMoneyPayChq::CLIBDlgMoneyPayChq(CLIBDlgReceiveMoney* dlg, QWidget* parent)
    : CLIBDlgReceiveChq(9, true, dlg, parent)
{
}
