/*
 * Reuses the receive-cash page unchanged, passing only its own number, 2351.
 */
#include "CLIBDlgMoneyPayCash.h"

CLIBDlgMoneyPayCash::CLIBDlgMoneyPayCash(CLIBDlgReceiveMoney* dlg, QWidget* parent)
    : CLIBDlgReceiveCash(2351, dlg, parent)
{
}
