#pragma once
// The work of the processing daemon zqprocessd, one cycle at a time: the
// heartbeat stamp, the answers of the stock-balance worker and the queues the
// document forms leave behind. Every function works on one company data
// source and is called directly by the tests.

#include <QDateTime>
#include <QString>
#include <functional>

#include "zq_processd_export.h"

class CQDataSource;

struct ZQ_PROCESSD_EXPORT ZQProcessOptions {
    // 1: stock is held per shelf (answers come from ZQSTKLocation), else per warehouse.
    int isItemRemainQty = 0;
    // Quantity of an item that moved in (positive) or out (negative) of a
    // warehouse and shelf after a date, in the unit of the balance row; the
    // answer at a past date is then the current balance less it. Unset: the
    // stock engine answers from the movements.
    std::function<double(CQDataSource&, const QString& item, const QString& wh, const QString& shelf,
                         const QString& unit, const QString& date)>
        movementsAfter;
    // Recalculates one item's stock from the earliest date queued for it;
    // false leaves its queue rows for the next cycle. Unset: the stock engine.
    std::function<bool(CQDataSource&, const QString& item, const QString& fromDate)> recalcItem;
    // Called for each logged document (doctrans) and each processdoc row; false
    // leaves the row for the next cycle. Unset: rows are marked done.
    std::function<bool(CQDataSource&, const QString& docNo, int docType)> onDocument;
    // Asked between units of work: true stops the cycle there (a service told to stop).
    std::function<bool()> stopRequested;
};

// Writes the time of this pass into ZQConfigurations.LastProcess as
// "YYYY/MM/DD HH:MM:SS", always later than the stamp already there (one second
// on when the clock has not moved past it). False when no row took the stamp.
ZQ_PROCESSD_EXPORT bool StampLastProcess(CQDataSource& ds, const QDateTime& now = QDateTime());

// Answers every waiting FunctionStock request (FunctionId 101, IsFinish 0):
// writes FunctionStockResult rows for each item of its list and sets IsFinish.
// Returns how many requests were answered.
ZQ_PROCESSD_EXPORT int AnswerStockRequests(CQDataSource& ds, const ZQProcessOptions& options = {});

// Takes the ProcessStock rows of each queued item away once the item was
// recalculated: each item under its lock, in a unit of work that reads its
// rows and deletes exactly those, as the in-process costing does. Returns how
// many items were done.
ZQ_PROCESSD_EXPORT int ConsumeStockQueue(CQDataSource& ds, const ZQProcessOptions& options = {});

// Marks logged documents done (doctrans.isprocess = 1) and removes the handled
// processdoc rows. Returns how many rows were handled.
ZQ_PROCESSD_EXPORT int ConsumeDocQueues(CQDataSource& ds, const ZQProcessOptions& options = {});

struct ZQ_PROCESSD_EXPORT ZQProcessCycle {
    bool stamped = false;
    int requests = 0, items = 0, documents = 0;
};
// One pass: stamp, answer requests, consume the queues.
ZQ_PROCESSD_EXPORT ZQProcessCycle RunProcessCycle(CQDataSource& ds, const ZQProcessOptions& options = {});
