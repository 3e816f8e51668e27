#pragma once
// Stock at a past date, asked of the stock-balance worker through FunctionStock
// and read back from FunctionStockResult, and the stock tests and texts of the
// item lines that use it.

#include <QDate>
#include <QString>

#include "zq_forms_export.h"

class CQDataSource;
struct ZQDocSettings;

// Time as the requests see it. The program uses the real clock; tests drive
// one of their own (a wait that runs the worker instead of sleeping).
class ZQ_FORMS_EXPORT ZQStockClock {
public:
    virtual ~ZQStockClock() = default;
    virtual QDate Today() const;
    virtual void Wait(int ms);
};
ZQ_FORMS_EXPORT ZQStockClock& ZQDefaultStockClock();

// How many times a request is polled, one second apart.
inline constexpr int kStockRequestPolls = 31;
inline constexpr int kFunctionStockAtDate = 101;
// The prefix of the item list of a request row.
inline constexpr const char* kStockRequestItemPrefix = "$ZQItem.Code!!!";

// The key of a document's stock-balance requests: the form's menu text key and
// the document number, closed by "|". The answers of a key are read by prefix
// (a form may ask per item under its key followed by the item code), so the
// closing separator keeps document "1" from reading the answers of "10".
ZQ_FORMS_EXPORT QString ZQStockRequestKey(const QString& prefix, const QString& docNo);

enum class ZQStockRequestResult {
    NotNeeded, // current balances serve (no request was made)
    Answered,
    TimedOut,  // "STOCK_NOTCOMPLETE" was shown
};

// The LIKE pattern (with kZQLikeEscape) of the answers of a request key:
// those of the key and of the keys that continue it; none without a key.
ZQ_FORMS_EXPORT QString ZQStockAnswersPattern(const QString& requestKey);

// Forgets the requests of a key and of the keys that continue it, with their
// answers (their rows of FunctionStock and FunctionStockResult).
ZQ_FORMS_EXPORT void ZQForgetStockRequests(CQDataSource& ds, const QString& requestKey);

// True when a display date ("DD/MM/YYYY") lies before today.
ZQ_FORMS_EXPORT bool ZQIsPastDisplayDate(const QString& displayDate, const QDate& today, bool christianYear);

// Asks the worker for the item's balances at the display date and waits for the answer.
ZQ_FORMS_EXPORT ZQStockRequestResult RequestStockBalanceCalc(CQDataSource& ds, const QString& requestKey, const QString& displayDate,
                                             const QString& itemCode, const ZQDocSettings& s,
                                             ZQStockClock& clock = ZQDefaultStockClock());

// TRUE when the stock of the warehouse (and shelf) covers the quantity in the unit.
ZQ_FORMS_EXPORT bool GetWarehouseStockQty(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode,
                          const QString& unitCode, double qty, bool existsOnly, double extraQty,
                          const QString& requestKey, const QString& displayDate, const ZQDocSettings& s,
                          const ZQStockClock& clock = ZQDefaultStockClock());

// The one-line text about an item line: name, quantity in other units, price and balance.
// date is year first in the screen's era, like today's text.
ZQ_FORMS_EXPORT QString FormatItemStockBalance(CQDataSource& ds, const QString& itemCode, int lineIndex, const QString& unitCode,
                               double qty, double price, const QString& date, const QString& requestKey,
                               const ZQDocSettings& s, const ZQStockClock& clock = ZQDefaultStockClock());

// The item's quantity in a warehouse (and shelf), never more than its total.
ZQ_FORMS_EXPORT double GetItemStockQty(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode,
                       const QString& requestKey, const QString& displayDate, const ZQDocSettings& s,
                       const ZQStockClock& clock = ZQDefaultStockClock());

// One line of a document that sends stock out, for the check of stock at a
// past date: its item and place, its quantity in the base unit and the name
// of its unit (for the message).
struct ZQ_FORMS_EXPORT ZQStockOutLine {
    QString item, wh, shelf, unitName;
    double baseQty = 0;
};
// The stock at the display date asked for each item once, then each item's
// lines at a warehouse (and shelf, when stock is held per shelf) compared
// together with what the date holds there: one text per place short of
// stock. timedOut is set when the worker did not answer ("STOCK_NOTCOMPLETE"
// was shown); nothing is compared then.
ZQ_FORMS_EXPORT QStringList ZQBackDatedShortages(CQDataSource& ds, const QList<ZQStockOutLine>& lines, const QString& requestKey,
                                 const QString& displayDate, const ZQDocSettings& s, bool* timedOut = nullptr,
                                 ZQStockClock& clock = ZQDefaultStockClock());
