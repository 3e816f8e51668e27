#pragma once
// Processing of the posting queue ZQGLPostque: documents whose vouchers were
// not made at their save are posted in runs of one GL group and Source, and
// a queue row leaves the queue only when its document's voucher was written.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "zq_posting_export.h"

class CQDataSource;

struct ZQ_POSTING_EXPORT ZQQueueRow {
    QString docNo;
    int source = 0;
    QString docDate;
    int glGroup = 0;
    bool checked = true;
};

// The waiting rows as the queue dialog lists them (groups that post nothing
// by the queue left out), ordered by Source, GL group, date and number.
ZQ_POSTING_EXPORT bool ZQReadPostQueue(CQDataSource& db, std::vector<ZQQueueRow>& rows);
// Every waiting row, whatever its group (how many wait for the main window).
ZQ_POSTING_EXPORT long ZQCountPostQueue(CQDataSource& db);

struct ZQ_POSTING_EXPORT ZQQueueResult {
    int posted = 0;       // queue rows whose voucher was written (and that left the queue)
    int kept = 0;         // checked rows still waiting
    QStringList problems; // one line for each document or run left waiting, and each unbalanced voucher
};

// Posts the checked rows: consecutive checked rows of one GL group and one
// Source make one run, posted by the group's routine in one transaction. A
// run that fails is tried again document by document, so that only the
// documents that fail stay queued. A posted document's queue rows as they
// stood when its run began leave the queue; a row a save of it put in while
// the run posted stays, as that save's voucher is still to be built.
// progress(done, total) follows the rows.
ZQ_POSTING_EXPORT ZQQueueResult ZQProcessPostQueue(CQDataSource& db, const std::vector<ZQQueueRow>& rows,
                                 const std::function<void(int done, int total)>& progress = {});

// The queue rows of documents of one Source as they stand now, their row
// numbers by document number: a pass that posts them later takes out only
// these, so that a row a save put in meanwhile stays for the next pass.
ZQ_POSTING_EXPORT bool ZQStandingQueueRows(CQDataSource& db, int source, const QStringList& docs,
                                           QHash<QString, QVariantList>& rows);
// Takes the numbered queue rows out, many to a statement.
ZQ_POSTING_EXPORT bool ZQDeleteQueueRows(CQDataSource& db, const QVariantList& rowOrders);

// Tests: the action runs once a run's vouchers are written, before its rows
// leave the queue (another user's save then finds the pass between the two);
// an empty action ends it.
ZQ_POSTING_EXPORT void ZQOnQueueRunPosted(std::function<void()> hook);

// Posts every waiting row of the queue (the processing daemon's pass over the
// ledger queue), with the routines of the posting engine registered.
ZQ_POSTING_EXPORT ZQQueueResult ZQProcessWaitingQueue(CQDataSource& db);
