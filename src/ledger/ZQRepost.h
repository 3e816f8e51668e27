#pragma once
// Re-posting saved documents: for each chosen document group, the documents
// of its table in a date and number range are posted again by the group's
// registered routine, one unit of work per document (its forced default
// format, the old voucher replaced, the new one written), so that one
// document that fails leaves the others posted. Every document's result is
// kept in ZQGLRepostLog.

#include <QString>
#include <functional>
#include <vector>

#include "zq_ledger_export.h"

class CQDataSource;

struct ZQ_LEDGER_EXPORT ZQRepostRange {
    QString fromDate, toDate;   // stored dates; from/to rules: none, equal, one bound, or a range
    QString fromDocNo, toDocNo;
    bool forceFormat = false;   // write the group's default format into each document first
};

struct ZQ_LEDGER_EXPORT ZQRepostResult {
    int row = 0;        // document group
    QString docNo;      // empty: the group itself could not run
    bool posted = false;
    QString detail;     // why not, or what the builder reported
};

// The condition and parameters of a from/to pair on a column.
ZQ_LEDGER_EXPORT QString ZQFromToCondition(const QString& column, const QString& from, const QString& to, QVariantList& params);

ZQ_LEDGER_EXPORT std::vector<ZQRepostResult> ZQRepostDocuments(CQDataSource& db, const std::vector<int>& rows, const ZQRepostRange& range,
                                              const QString& userCode = QString(),
                                              const std::function<void(int done, int total)>& progress = {});

// Tests: the action runs in each document's unit of work once its queue rows
// are read, before it is posted (another user's save then commits while the
// posting would wait for the document); an empty action ends it.
ZQ_LEDGER_EXPORT void ZQOnRepostUnitBegun(std::function<void()> hook);
