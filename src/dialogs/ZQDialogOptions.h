#pragma once
// The company and user options that the shared dialogs read. The application
// fills ZQDlgOptions() after each log-on (from ZQConfigurations, the user's
// ZQUSER row and its own settings); the decimals, the default tax rate, the
// year setting and the currency switch are read from the framework's
// application object. Every dialog and page reads the same values.

#include <QString>

#include "zq_dialogs_export.h"

struct ZQ_DIALOGS_EXPORT ZQDialogOptions {
    int IsSmallChange = 0;        // 1: change is computed on cash received
    int IsMoneyOver = 0;          // 1: the over-money amounts of a receipt are in use
    int IsIncomePayOther = 0;     // 1: other income and other expense lines are in use
    int IsUserEditTax = 0;        // 1: the user may type tax rates and tax amounts
    int IsLotDuplicate = 0;       // non-zero: a lot number may be given again for an item
    int IsLotTracking = 0;        // 1: lots are tracked for FIFO items
    int IsLotNumberRequired = 0;  // 1: a lot number must be given
    int SelectPrintSerial = 0;    // 1: printing asks which serial value to print
    double DefaultLineQty = 0.0;  // quantity of a new goods line (0: none)
    int IsReceiveCash = 0;        // 1: the user may take the money of a cash sale
    int IsBillCash = 0;           // the user's sale-type flags: one set without the
    int IsBillCredit = 0;         //   other fixes the sale type of a new invoice
    QString WorkDate;             // "DD/MM/YYYY", the year in the era shown; empty when not set
};

// The options of the running program (one instance).
ZQ_DIALOGS_EXPORT ZQDialogOptions& ZQDlgOptions();

// Settings of the framework's application object, as the dialogs read them.
ZQ_DIALOGS_EXPORT int ZQDlgAmountDecimals();
ZQ_DIALOGS_EXPORT int ZQDlgQtyDecimals();
ZQ_DIALOGS_EXPORT int ZQDlgPriceDecimals();
ZQ_DIALOGS_EXPORT int ZQDlgCostDecimals();
ZQ_DIALOGS_EXPORT double ZQDlgDefaultTaxRate();
ZQ_DIALOGS_EXPORT int ZQDlgMultiCurrency();         // 1 when the company works in several currencies
ZQ_DIALOGS_EXPORT int ZQDlgUseChristianYear();      // non-zero: years shown in the Christian era
ZQ_DIALOGS_EXPORT int ZQDlgIsEnglishText();         // 1: English built-in texts
