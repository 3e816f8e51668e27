/*
 * Compares one foreign amount at two exchange rates in home currency. OnInitDialog decides whether
 * the members describe an earlier adjustment or a new one and fills the fields; NewRateChanged
 * then recalculates from the fields, and OnOK copies them to the members. m_Amount must be set by
 * the caller, since every home amount calculated here comes from it.
 */
#include "CBILLDlgExchangeAdjust.h"

#include "CBMergeEdit.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using ExchangeAdjustDlg = CBILLDlgExchangeAdjust;
const ZQCtlDef kExchangeAdjustFields[] = {
    {ExchangeAdjustDlg::IDC_DOCKIND, CTL_SHOW, "BILLDOCTYPE", 0, 0, 1},
    {ExchangeAdjustDlg::IDC_OLDRATE, CTL_NUMBER, "OLD_EXCHANGE_RATE", 1, 0, 1, nullptr, VAL_NONE, nullptr, 9},
    {ExchangeAdjustDlg::IDC_OLDHOME, CTL_NUMBER, "INV_HOMEAMOUNT", 1, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {ExchangeAdjustDlg::IDC_NEWRATE, CTL_NUMBER, "NEW_EXCHANGE_RATE", 2, 0, 1, nullptr, VAL_NONE, nullptr, 9},
    {ExchangeAdjustDlg::IDC_NEWHOME, CTL_NUMBER, "NEW_HOMEAMOUNT", 2, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {ExchangeAdjustDlg::IDC_PROFIT, CTL_NUMBER, "EXCHANGE_PROFIT", 3, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
} // namespace

CBILLDlgExchangeAdjust::CBILLDlgExchangeAdjust(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("OTHER")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kExchangeAdjustFields, nullptr);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 4, 0, 1, 4);
    // Recalculates only when the focus leaves a changed rate, so passing through the field does
    // not replace stored amounts.
    ZQField(*this, IDC_NEWRATE)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            NewRateChanged();
        return false;
    });
}

bool CBILLDlgExchangeAdjust::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const int ad = ZQDlgAmountDecimals();
    // Rounded to the amount decimals before it is compared or shown, so it matches stored amounts
    // of the same precision.
    const double atOld = ZQRound(m_Amount * m_OldRate, ad);
    // A re-opened adjustment shows what was stored; otherwise both rates start at the old one.
    const bool reopened = m_NewRate != 0 && !IsDoubleEqual(m_NewRate, m_OldRate, 9)
                          && IsDoubleEqual(m_OldHomeAmount, atOld, ad);
    // Stored results are dropped when the new rate is 0, equals the old one to 9 decimals, or the
    // old home amount no longer fits. With 3500 stored for 100 at 35, a changed amount of 120
    // gives 4200, so the adjustment starts afresh with a profit of 0.
    if (!reopened) {
        m_NewRate = m_OldRate;
        m_OldHomeAmount = m_NewHomeAmount = atOld;
        m_Profit = 0;
    }
    ZQField(*this, IDC_OLDRATE)->SetData(m_OldRate);
    ZQField(*this, IDC_NEWRATE)->SetData(m_NewRate);
    ZQField(*this, IDC_OLDHOME)->SetData(m_OldHomeAmount);
    ZQField(*this, IDC_NEWHOME)->SetData(m_NewHomeAmount);
    ZQField(*this, IDC_PROFIT)->SetData(m_Profit);
    SetDlgItemText(IDC_DOCKIND, m_DocKind);
    return true;
}

// The profit is the old home amount less the new one. For an amount of 100, an old rate of 35 and
// a new rate of 34, that is 3500 - 3400 = 100; a new rate of 36 gives -100, a loss.
void CBILLDlgExchangeAdjust::NewRateChanged()
{
    const int ad = ZQDlgAmountDecimals();
    const double atNew = ZQRound(m_Amount * ZQFieldNumber(*this, IDC_NEWRATE), ad);
    ZQField(*this, IDC_NEWHOME)->SetData(atNew);
    ZQField(*this, IDC_PROFIT)->SetData(ZQRound(ZQFieldNumber(*this, IDC_OLDHOME) - atNew, ad));
}

void CBILLDlgExchangeAdjust::OnOK()
{
    m_OldRate = ZQFieldNumber(*this, IDC_OLDRATE);
    m_NewRate = ZQFieldNumber(*this, IDC_NEWRATE);
    m_OldHomeAmount = ZQFieldNumber(*this, IDC_OLDHOME);
    m_NewHomeAmount = ZQFieldNumber(*this, IDC_NEWHOME);
    m_Profit = ZQFieldNumber(*this, IDC_PROFIT);
    EndDialog(IDOK_CODE);
}
