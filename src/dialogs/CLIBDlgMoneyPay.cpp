/*
 * Runs the receive-money dialog over the caller's payment list, copied into m_lines by CopyListIn
 * and back by CopyListOut.
 */
#include "CLIBDlgMoneyPay.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CLIBDlgMoneyPay);

CLIBDlgMoneyPay::CLIBDlgMoneyPay(QWidget* parent) : CLIBDlgReceiveMoney(10, true, parent)
{
    IsPettyCashAllowed = 1;
}

void CLIBDlgMoneyPay::CopyListIn()
{
    m_lines.clear();
    if (MoneyPayList)
        for (const _MONEYPAY_LIST& r : *MoneyPayList)
            m_lines.append(r);
}

void CLIBDlgMoneyPay::CopyListOut()
{
    // With no list set, the edited lines go nowhere.
    if (!MoneyPayList)
        return;
    MoneyPayList->clear();
    for (const ZQMoneyLine& l : m_lines)
        MoneyPayList->append(_MONEYPAY_LIST(l));
}
