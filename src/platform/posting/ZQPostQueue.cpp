/*
 * Turns waiting rows of ZQGLPostque into vouchers and takes the rows out afterwards. Rows are
 * gathered into runs, and a run's row numbers are read before CGLTLSProcess posts it, so the later
 * delete names exactly those rows. Posting and deleting are separate steps: if the delete fails,
 * the vouchers are written but the documents still count as kept. The only state shared between
 * calls is the hook set by ZQOnQueueRunPosted, which runs between these two steps.
 */
#include "ZQPostQueue.h"

#include "CGLDepositPost.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"

#include <QHash>
#include <QSet>

// The order by Source and GLGroup matters beyond display: ZQProcessPostQueue joins only
// neighbouring rows into a run. A row whose GLGroup is NULL does not pass the NOT IN test and is
// left out. On failure rows is left empty.
bool ZQReadPostQueue(CQDataSource& db, std::vector<ZQQueueRow>& rows)
{
    rows.clear();
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT DocNo, Source, DocDate, GLGroup FROM ZQGLPostque WHERE GLGroup NOT IN "
                                "(-2, -1, 29, 30, 31, 32, 33, 35, 36, 37, 38) ORDER BY Source, GLGroup, DocDate, DocNo")))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        rows.push_back({rs.GetFieldValue(1), rs.GetFieldValueInt(2), rs.GetFieldValue(3), rs.GetFieldValueInt(4), true});
    return true;
}

// Gives 0 for an empty queue and also when the count could not be read.
long ZQCountPostQueue(CQDataSource& db)
{
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQGLPostque")) || rs.IsEOF())
        return 0;
    return rs.GetFieldValueInt(1);
}

namespace {

struct RunOf {
    int group = 0, source = 0;
    QStringList docs;
};

std::function<void()>& runPostedHook()
{
    static std::function<void()> hook;
    return hook;
}

// Document or row numbers bound per statement: 900 of them go as 400, 400 and 100.
constexpr int kChunk = 400;

// Posts the documents through the routine; the numbers whose voucher was
// written go to posted.
bool postRun(CQDataSource& db, int routine, const RunOf& run, const QStringList& docs, QSet<QString>& posted,
             QStringList& problems, QString* error = nullptr)
{
    // Each call works with a fresh process object, so a retry of one document carries nothing over
    // from the failed run.
    CGLTLSProcess p(&db);
    p.m_RangeMode = 1;
    p.m_DocList = docs;
    p.m_Source = run.source;
    p.m_GLGroup = run.group;
    p.m_IncludePosted = 1; // a queued document waits for its voucher, posted before or not
    p.m_RefuseUnbalanced = true;
    const ZQPostStatus status = p.ProcessConditionGroup(routine);
    // On failure posted and problems are left untouched, so the caller can try the same documents
    // again without false entries.
    if (status != ZQPostStatus::Posted) {
        if (error)
            *error = p.GetLastError();
        return false;
    }
    for (const QString& d : std::as_const(p.m_PostedDocs))
        posted.insert(d);
    problems << p.m_Problems;
    return true;
}

} // namespace

// Adds to rows without clearing it. A document with no queue row gets no entry, and after a
// failure the entries of earlier chunks remain.
bool ZQStandingQueueRows(CQDataSource& db, int source, const QStringList& docs, QHash<QString, QVariantList>& rows)
{
    for (int i = 0; i < docs.size(); i += kChunk) {
        const QStringList part = docs.mid(i, kChunk);
        // Source is bound first because its mark stands before those of the IN list.
        QVariantList params{source};
        for (const QString& d : part)
            params << d;
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT RowOrder, DocNo FROM ZQGLPostque WHERE Source = ? AND DocNo IN (%1)")
                         .arg(QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                     params))
            return false;
        // A document queued twice gets both row numbers under its one key.
        for (; !rs.IsEOF(); rs.FetchRow())
            rows[rs.GetFieldValue(2)] << rs.GetFieldValueInt64("RowOrder");
    }
    return true;
}

// An empty list succeeds without a statement, and a row already gone is no failure. With several
// chunks, the caller needs an open unit of work if they are to go all or none.
bool ZQDeleteQueueRows(CQDataSource& db, const QVariantList& rowOrders)
{
    for (int i = 0; i < rowOrders.size(); i += kChunk) {
        const QVariantList part = rowOrders.mid(i, kChunk);
        if (db.Execute(QStringLiteral("DELETE FROM ZQGLPostque WHERE RowOrder IN (%1)")
                           .arg(QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                       part)
            < 0)
            return false;
    }
    return true;
}

ZQQueueResult ZQProcessPostQueue(CQDataSource& db, const std::vector<ZQQueueRow>& rows,
                                 const std::function<void(int, int)>& progress)
{
    ZQQueueResult result;
    std::vector<RunOf> runs;
    QSet<QString> inRun; // the numbers of the last run
    for (const ZQQueueRow& r : rows) {
        if (!r.checked || r.docNo.isEmpty())
            continue;
        // Only the last run is compared: groups 5, 5, 7, 5 of one Source make three runs.
        // Unchecked rows were skipped above and do not split a run.
        if (runs.empty() || runs.back().group != r.glGroup || runs.back().source != r.source) {
            runs.push_back({r.glGroup, r.source, {}});
            inRun.clear();
        }
        // A document queued twice is posted once; the standing rows still hold both of its row
        // numbers.
        if (!inRun.contains(r.docNo)) {
            inRun.insert(r.docNo);
            runs.back().docs << r.docNo;
        }
    }
    const int total = int(rows.size());
    int done = 0;
    for (const RunOf& run : runs) {
        QSet<QString> posted;
        QHash<QString, QVariantList> standing;
        const int routine = CGLTLSProcess::RoutineOfGroup(run.group);
        // The rows the run's vouchers answer for, read before it posts them.
        if (!ZQStandingQueueRows(db, run.source, run.docs, standing)) {
            // Without the row numbers nothing could be taken out afterwards, so the run is not
            // posted at all.
            const QString why = db.GetLastError().simplified();
            for (const QString& d : run.docs)
                result.problems << ZQRes(QStringLiteral("GLQUEUE_DOC_NOT_POSTED")).arg(d, why);
        } else if (routine < 0 || !CGLTLSProcess::HasRoutine(routine)) {
            // One line speaks for the whole run; posted stays empty, so all its documents count as
            // kept below.
            result.problems << ZQRes(QStringLiteral("GLQUEUE_NO_ROUTINE"))
                                   .arg(run.group)
                                   .arg(run.docs.size());
        } else if (!postRun(db, routine, run, run.docs, posted, result.problems)) {
            // One by one, so that one bad document does not hold the others.
            for (const QString& d : run.docs) {
                QStringList problems;
                QString error;
                if (!postRun(db, routine, run, {d}, posted, problems, &error)) {
                    result.problems << ZQRes(QStringLiteral("GLQUEUE_DOC_NOT_POSTED")).arg(d, error.simplified());
                } else {
                    result.problems << problems;
                }
            }
        }
        if (!posted.isEmpty() && runPostedHook())
            runPostedHook()();
        // The rows the posted documents had when the run began go, many to a
        // statement and all in one unit; a row a save put in since stays.
        QStringList gone;
        QVariantList rowsGone;
        for (const QString& d : run.docs)
            if (posted.contains(d)) {
                gone << d;
                // Appending a list to a QVariantList adds its elements, so rowsGone stays a flat
                // list of row numbers.
                rowsGone << standing.value(d);
            }
        // Counts documents, not queue rows. With 7 of 10 posted this adds 3; should the delete
        // then fail, the other 7 are added below and posted gains nothing.
        result.kept += int(run.docs.size() - gone.size());
        bool deleted = true;
        {
            CQUnitOfWork unit(db);
            deleted = ZQDeleteQueueRows(db, rowsGone) && unit.Commit();
        }
        if (deleted) {
            result.posted += int(gone.size());
        } else {
            const QString why = db.GetLastError();
            for (const QString& d : std::as_const(gone))
                result.problems << ZQRes(QStringLiteral("GLQUEUE_ROW_STAYS")).arg(d, why);
            result.kept += int(gone.size());
        }
        done += int(run.docs.size());
        if (progress)
            progress(std::min(done, total), total);
    }
    // done counts distinct checked documents but total counts all rows handed in. With 10 rows and
    // 8 such documents the loop ends at 8 of 10, and this call brings it to 10 of 10.
    if (progress)
        progress(total, total);
    return result;
}

void ZQOnQueueRunPosted(std::function<void()> hook) { runPostedHook() = std::move(hook); }

ZQQueueResult ZQProcessWaitingQueue(CQDataSource& db)
{
    // The routines must be registered first, because ZQProcessPostQueue refuses a group whose
    // routine HasRoutine does not know.
    CGLDepositPost::RegisterRoutines();
    std::vector<ZQQueueRow> rows;
    if (!ZQReadPostQueue(db, rows) || rows.empty())
        return {};
    return ZQProcessPostQueue(db, rows);
}
