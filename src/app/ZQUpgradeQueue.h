#pragma once
// The documents an upgrade of a company database sent to the posting queue:
// vouchers an earlier version wrote wrongly, which a posted document cannot
// have written anew by a save. A company that posts each save at once has
// them posted right after the log-on that upgraded it, as its saves are;
// one that leaves its documents to the queue is told which wait there.

#include "ZQPostQueue.h"
#include "zq_app_export.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

class CQDataSource;

using ZQQueueKeys = QSet<QPair<int, QString>>; // Source and document number

// The rows the queue holds (none where the company has no queue yet).
ZQ_APP_EXPORT ZQQueueKeys ZQQueueKeysNow(CQDataSource& ds);
// The rows waiting now that were not there before, in the queue's order.
ZQ_APP_EXPORT std::vector<ZQQueueRow> ZQQueuedSince(CQDataSource& ds, const ZQQueueKeys& before);

// What the log-on tells the clerk of them: with postNow they are posted
// first, progress(text) following the runs. Empty when there are none.
ZQ_APP_EXPORT QString ZQSettleUpgradeQueue(CQDataSource& ds, const std::vector<ZQQueueRow>& rows, bool postNow,
                                           const std::function<void(const QString&)>& progress = {});
