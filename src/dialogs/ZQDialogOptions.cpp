/*
 * Gives the shared dialogs one options object for the whole program and short readers of the
 * application's settings. The readers ask at each call and keep no copy, so a changed setting
 * counts at once.
 */
#include "ZQDialogOptions.h"

#include "CZQSWinApp.h"
#include "ZQTexts.h"

ZQDialogOptions& ZQDlgOptions()
{
    static ZQDialogOptions options;
    return options;
}

int ZQDlgAmountDecimals() { return ZQApp().AmountPoint; }
int ZQDlgQtyDecimals() { return ZQApp().QtyPoint; }
int ZQDlgPriceDecimals() { return ZQApp().PricePoint; }
int ZQDlgCostDecimals() { return ZQApp().CostPoint; }
double ZQDlgDefaultTaxRate() { return ZQApp().TaxRate; }
int ZQDlgMultiCurrency() { return ZQApp().IsMultiCurrency ? 1 : 0; }
int ZQDlgUseChristianYear() { return ZQApp().IsChristianYear; }
int ZQDlgIsEnglishText() { return ZQTexts::Instance().ResMode(); }
