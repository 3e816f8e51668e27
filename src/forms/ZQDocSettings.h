#pragma once
// Company and user settings that the shared document functions read, passed in
// by the caller (the application object fills one from its options), and the
// date conversions they share.

#include <QDate>
#include <QString>

#include "zq_forms_export.h"

class ZQDocLookups;

struct ZQ_FORMS_EXPORT ZQDocSettings {
    int qtyPoint = 2;      // quantity decimals
    int pricePoint = 2;    // price decimals
    int amountPoint = 2;   // amount decimals
    int costPoint = 2;     // cost decimals
    bool christianYear = false; // dates on screen in the Christian year (else Buddhist, +543)
    int isItemRemainQty = 0;    // 1: stock is held and tested per shelf
    int isNoStockReword = 0;    // 1: the company asks for no stock requests (no back-dated check)
    int stockCheckMode = 0;     // 0..4: which commitments reduce the stock
    int stockLocationMode = 0;  // non-zero: every item's past balance comes from the worker
    int nameSetting = 0;        // the company's item name setting: the stock-balance line names Name1 when set, else Name2
    int promotionMode = 0;      // 0: promotion prices table, 1: the promotion engine
    int costType = 0;           // 1: cost of the item overall
    int parallelUnit = 0;       // 1: items sold in a parallel unit are priced by it
    QString costMargin;         // discount word taken off the cost in the low-price check
    // The look-ups of the document on screen, where a form keeps them: the
    // shared functions then read an item's, unit's or customer's row once
    // for the document (ZQDocLookups); none: each is read when asked.
    ZQDocLookups* lookups = nullptr;
};

// The settings of the running application: its decimals, year setting, name
// setting, parallel-unit and stock-check modes, and the company's per-shelf
// stock, no-stock-request and promotion options.
ZQ_FORMS_EXPORT ZQDocSettings ZQAppDocSettings();

// A date as the database keeps it, "YYYY/MM/DD" in the Christian year, from
// either a display date "DD/MM/YYYY" (year in the era the settings show) or a
// text already in the stored form. Empty when the text is not a valid date.
ZQ_FORMS_EXPORT QString ZQDocDateToDb(const QString& text, bool christianYear);
// The stored date of a QDate.
ZQ_FORMS_EXPORT QString ZQDbDate(const QDate& d);
// Today as the stock-balance functions compare it: "%i/%02i/%02i" in the
// era of the screen (Buddhist unless christianYear).
ZQ_FORMS_EXPORT QString ZQTodayText(const QDate& today, bool christianYear);
// A display date "DD/MM/YYYY" rewritten year first, "%i/%02i/%02i", its year
// unchanged. Empty when it has not the three parts.
ZQ_FORMS_EXPORT QString ZQDisplayDateYearFirst(const QString& display);
