// The entry form's editors of its tax, withholding-tax and deposit lines: each
// opens its grid dialog over the form's list and totals and, when the user
// closes it with OK, takes the totals back and rebuilds the list from the
// dialog's lines (a line read from the table keeps its RowOrder, so the next
// save updates it instead of adding it again). Cancel leaves everything as it was.

#include "ZQEntryFormView.h"

#include "CLIBDlgPayTax.h"
#include "CLIBDlgSaveDeposit.h"
#include "CLIBDlgSetListTax.h"
#include "CZQSWinApp.h"
#include "ZQMoney.h"
#include "ZQUi.h"

namespace {
// Exchange rates are kept with the decimals the deposit rows are read back with.
constexpr int kRateDecimals = 8;
} // namespace

// --- tax lines ---------------------------------------------------------------------------------

int CMyEspeciallyFormView::EditOutputTaxLines(const QString& transKey, int taxType)
{
    return EditTaxLines(0, transKey, taxType);
}

int CMyEspeciallyFormView::EditInputTaxLines(const QString& transKey, int taxType)
{
    return EditTaxLines(1, transKey, taxType);
}

// taxType is accepted for the callers' sake; the tax-line dialog does not filter by it.
int CMyEspeciallyFormView::EditTaxLines(int mode, const QString& transKey, int /*taxType*/)
{
    CLIBDlgSetListTax dlg(this);
    dlg.SetDataSource(&DataSource());
    dlg.m_Mode = mode == 1 ? 1 : 0;
    dlg.m_TransKey = transKey;
    dlg.m_TaxAmount = TaxAmount;
    dlg.m_BeforeTaxAmount = BeforeTaxAmount;
    dlg.m_pTaxList = &TaxList;
    if (dlg.DoModal() != IDOK)
        return 0;
    // Lines without a tax number stay in the list; the save skips them.
    const ZQTaxList lines = dlg.TaxLines();
    TaxAmount = dlg.m_TaxAmount;
    BeforeTaxAmount = dlg.m_BeforeTaxAmount;
    TaxLineCount = dlg.m_TaxLineCount;
    TaxList = lines;
    return 1;
}

// --- withholding tax ---------------------------------------------------------------------------

int CMyEspeciallyFormView::EditARWTaxLines(double documentAmount, const QString& baseNote)
{
    return EditWTaxLines(0, documentAmount, baseNote);
}

int CMyEspeciallyFormView::EditAPWTaxLines(double documentAmount, const QString& baseNote)
{
    return EditWTaxLines(1, documentAmount, baseNote);
}

int CMyEspeciallyFormView::EditWTaxLines(int mode, double documentAmount, const QString& baseNote)
{
    CLIBDlgPayTax dlg(this);
    dlg.SetDataSource(&DataSource());
    dlg.m_Mode = mode == 1 ? 1 : 0;
    dlg.m_BaseAmount = documentAmount;
    dlg.m_BaseNote = baseNote;
    dlg.m_WTaxAmount = SumOfWTax;
    dlg.m_pWTaxList = &WTaxList;
    if (dlg.DoModal() != IDOK)
        return 0;
    // Lines whose income kind was emptied stay in the list: the save deletes
    // their stored rows.
    const ZQWTaxList lines = dlg.WTaxLines();
    SumOfWTax = dlg.m_WTaxAmount;
    WTaxList = lines;
    return 1;
}

// --- deposits used -----------------------------------------------------------------------------

int CMyEspeciallyFormView::EditARDepositLines(const QString& partyCode, int taxType, const QString& currencyCode,
                                              double exchangeRate)
{
    return EditDepositLines(0, partyCode, taxType, currencyCode, exchangeRate);
}

int CMyEspeciallyFormView::EditAPDepositLines(const QString& partyCode, int taxType, const QString& currencyCode,
                                              double exchangeRate)
{
    return EditDepositLines(1, partyCode, taxType, currencyCode, exchangeRate);
}

int CMyEspeciallyFormView::EditDepositLines(int mode, const QString& partyCode, int taxType,
                                            const QString& currencyCode, double exchangeRate)
{
    const bool multiCurrency = ZQApp().IsMultiCurrency != 0;
    // A bill in the home currency, or without a usable rate, is worth its face value.
    if (!multiCurrency || exchangeRate <= 0.0)
        exchangeRate = 1.0;

    CLIBDlgSaveDeposit dlg(this);
    dlg.SetDataSource(&DataSource());
    dlg.m_Mode = mode == 1 ? 1 : 0;
    dlg.m_OnlyTaxDeposits = DepositIncTax;
    dlg.m_TaxType = taxType;
    dlg.m_PartnerCode = partyCode;
    dlg.m_CurrencyCode = currencyCode;
    dlg.m_ExchangeRate = exchangeRate;
    dlg.m_ExchangeProfit = ExchangeProfit;
    dlg.m_DepositAmount = SumOfDeposit1;
    dlg.m_DepositHomeAmount = SumOfDeposit2;
    dlg.m_pDepositList = &DepositList;
    if (dlg.DoModal() != IDOK)
        return 0;
    // Lines whose deposit number was emptied stay in the list: the save gives
    // their use back and deletes the stored row.
    ZQDepositList lines = dlg.DepositLines();
    for (_DEPOSIT_LIST& d : lines) {
        d.NewExchangeRate = ZQRound(d.NewExchangeRate, kRateDecimals);
        d.DPExchangeRate = ZQRound(d.DPExchangeRate, kRateDecimals);
    }
    ExchangeProfit = dlg.m_ExchangeProfit;
    DepositIncTax = dlg.m_OnlyTaxDeposits;
    SumOfDeposit1 = dlg.m_DepositAmount;
    SumOfDeposit2 = dlg.m_DepositHomeAmount;
    DepositList = lines;
    return 1;
}
