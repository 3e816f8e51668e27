/*
 * Tells the documents an upgrade queued apart from those that were waiting already, by pairs of
 * source and document number. The keys are taken first, before the upgrade adds its rows;
 * afterwards the rows whose key is not among them are picked out. Those rows are then either
 * reported as waiting, or posted and reported in two groups, posted and kept.
 */
#include "ZQUpgradeQueue.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"

#include <QStringList>

ZQQueueKeys ZQQueueKeysNow(CQDataSource& ds)
{
    ZQQueueKeys keys;
    // The connection is tested first, because the table lookup goes through it. An empty set is
    // also what a failed read gives.
    if (!ds.IsConnect() || !ds.Dialect().TableExists(ds, QStringLiteral("ZQGLPostque")))
        return keys;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Source, DocNo FROM ZQGLPostque")))
        return keys;
    // Fields are read by position counted from 1, in the order of the SELECT list.
    for (; !rs.IsEOF(); rs.FetchRow())
        keys.insert({rs.GetFieldValueInt(1), rs.GetFieldValue(2)});
    return keys;
}

std::vector<ZQQueueRow> ZQQueuedSince(CQDataSource& ds, const ZQQueueKeys& before)
{
    std::vector<ZQQueueRow> rows, all;
    if (!ds.IsConnect() || !ds.Dialect().TableExists(ds, QStringLiteral("ZQGLPostque")) || !ZQReadPostQueue(ds, all))
        return rows;
    for (const ZQQueueRow& r : all)
        if (!before.contains({r.source, r.docNo}))
            rows.push_back(r);
    return rows;
}

namespace {

// The documents named, a few of them where there are many.
QString named(const QStringList& docs)
{
    constexpr int kShown = 12;
    QString text = docs.mid(0, kShown).join(QStringLiteral(", "));
    // With 15 documents the first 12 are named and the text adds that there are 3 more.
    if (docs.size() > kShown)
        text += QLatin1Char(' ') + ZQRes(QStringLiteral("UPGRADE_QUEUE_MORE")).arg(docs.size() - kShown);
    return text;
}

} // namespace

QString ZQSettleUpgradeQueue(CQDataSource& ds, const std::vector<ZQQueueRow>& rows, bool postNow,
                             const std::function<void(const QString&)>& progress)
{
    if (rows.empty())
        return QString();
    QStringList docs;
    for (const ZQQueueRow& r : rows)
        docs << r.docNo;
    if (!postNow)
        return ZQRes(QStringLiteral("UPGRADE_QUEUE_WAITING")).arg(rows.size()).arg(named(docs));
    const ZQQueueResult result = ZQProcessPostQueue(ds, rows, [&](int done, int total) {
        if (progress)
            progress(ZQRes(QStringLiteral("UPGRADE_QUEUE_POSTING")).arg(done).arg(total));
    });
    // What stayed in the queue is told with the reason, beside what was posted.
    const ZQQueueKeys left = ZQQueueKeysNow(ds);
    // The queue itself, read again after the run, decides the group: a row whose key is still
    // there was kept, one whose key is gone counts as posted. Of three rows with one still queued,
    // two go to posted and one to kept.
    QStringList posted, kept;
    for (const ZQQueueRow& r : rows)
        (left.contains({r.source, r.docNo}) ? kept : posted) << r.docNo;
    QString text;
    if (!posted.isEmpty())
        text = ZQRes(QStringLiteral("UPGRADE_QUEUE_POSTED")).arg(posted.size()).arg(named(posted));
    if (!kept.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n"))
            + ZQWithProblemLines(ZQRes(QStringLiteral("UPGRADE_QUEUE_KEPT")).arg(kept.size()).arg(named(kept)), result.problems, 12);
    return text;
}
