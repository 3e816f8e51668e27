#pragma once
// The queues that saved documents leave for the processing daemon: the stock
// recalculation queue, the document log and the processed flag of order lines.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include "zq_forms_export.h"

class CQDataSource;

// Document kinds of both queues, one per form.
enum ZQQueueDocKind {
    kQueueStockBalance = 1,      // opening stock balance
    kQueueFinishGood = 2,        // finished goods; receipt side of item-set building and breaking
    kQueuePurchaseOrder = 3,
    kQueueCancelPoLines = 4,
    kQueuePurchaseInvoice = 5,   // also the hidden-cost allocation
    kQueueStkRefund = 6,         // goods return with debt reduction
    kQueueSupplierDebitNote = 7,
    kQueueSaleOrder = 8,
    kQueueSaleReserve = 9,
    kQueueCancelSoLines = 10,
    kQueueSalesInvoice = 11,     // also the goods dispatch order
    kQueueSalesCreditNote = 12,
    kQueueArDebitNote = 13,
    kQueueStockIssue = 14,       // also the issue side of item-set building and breaking
    kQueueStockIssueReturn = 15,
    kQueueStockAdjust = 16,
    kQueueStockTransfer = 17,
    kQueueGoodsReceive = 18,
    kQueueStkReturn = 19,
};

// The case of a queue row: new, changed, or deleted / cancelled document.
enum ZQQueueCase { kQueueNew = 1, kQueueChanged = 2, kQueueDeleted = 3 };

// Appends one ProcessStock row for an item line (held in memory while the
// save may cost the item itself, written by its commit when it did not: see
// ZQQueueStockRow). The date is a display date ("DD/MM/YYYY", era by
// christianYear) or a stored date. False when nothing was written.
ZQ_FORMS_EXPORT bool QueueStockProcess(CQDataSource& ds, const QString& itemCode, const QString& docDate, int kind, int processCase,
                       int flag = 0, bool christianYear = false);

// Appends one doctrans row; the user code is kept to its first 10 characters.
// now is the moment of the write (the current local time when invalid).
ZQ_FORMS_EXPORT bool LogDocTrans(CQDataSource& ds, const QString& docNo, const QString& docDate, int kind, int mode,
                 const QString& userCode, bool christianYear = false, const QDateTime& now = QDateTime());

// Clears the processed flag of the lines of the documents on an order line
// table ("zqpurchaseordersub" or "zqsaleordersub"); any other table is refused.
ZQ_FORMS_EXPORT bool ResetDocProcessFlag(CQDataSource& ds, const QString& table, const QStringList& docNos);

// Says "PROCESS_ALRET" when stock rows of the item still wait for the daemon.
ZQ_FORMS_EXPORT void WarnStockProcessPending(CQDataSource& ds, const QString& itemCode);

// TRUE when the GL posting queue holds rows.
ZQ_FORMS_EXPORT bool CountGLPostQueue(CQDataSource& ds);

// A code as a case-blind comparison (QString::compare with Qt::CaseInsensitive)
// sees it: two codes compare equal that way exactly when their keys are equal.
ZQ_FORMS_EXPORT QString ZQCaseBlindKey(const QString& code);

// Appends code to a save's item queue unless a case-blind equal is queued
// already, so the queue keeps each item once, in the spelling it first came
// in, in order. keys holds the ZQCaseBlindKey of every code in queue.
ZQ_FORMS_EXPORT void ZQQueueItemOnce(QStringList& queue, QSet<QString>& keys, const QString& code);
