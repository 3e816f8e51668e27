#include "ZQRepost.h"

#include "CGLDepositPost.h"
#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQLedgerConstants.h"
#include "ZQPeriodGuard.h"
#include "ZQPostQueue.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QDateTime>

QString ZQFromToCondition(const QString& column, const QString& from, const QString& to, QVariantList& params)
{
    const QString f = from.trimmed(), t = to.trimmed();
    if (f.isEmpty() && t.isEmpty())
        return QString();
    if (f.compare(t, Qt::CaseInsensitive) == 0) {
        params << f;
        return column + QStringLiteral(" = ?");
    }
    if (t.isEmpty()) {
        params << f;
        return column + QStringLiteral(" >= ?");
    }
    if (f.isEmpty()) {
        params << t;
        return column + QStringLiteral(" <= ?");
    }
    params << f << t;
    return column + QStringLiteral(" BETWEEN ? AND ?");
}

namespace {

std::function<void()>& unitBegunHook()
{
    static std::function<void()> hook;
    return hook;
}

const ZQDocumentGroup* groupOf(int row)
{
    for (const ZQDocumentGroup& g : ZQDocumentGroups())
        if (g.row == row)
            return &g;
    return nullptr;
}

// The documents of a group in the range, oldest first; false when they cannot be read.
bool documentsOf(CQDataSource& db, const ZQDocumentGroup& g, const ZQRepostRange& range, QStringList& docs, QString& why)
{
    const ZQDialect& d = db.Dialect();
    if (!ZQIsIdentifier(g.table) || !d.TableExists(db, g.table)) {
        why = ZQRes(QStringLiteral("MSG_REPOST_NO_TABLE")).arg(g.table);
        return false;
    }
    QStringList where;
    QVariantList params;
    if (d.ColumnExists(db, g.table, QStringLiteral("GLTransData")))
        where << QStringLiteral("COALESCE(GLTransData, '0') IN ('0', '')");
    if (d.ColumnExists(db, g.table, QStringLiteral("IsCancel")))
        where << QStringLiteral("COALESCE(IsCancel, 0) = 0");
    if (!g.kinds.empty()) {
        QStringList kinds;
        for (const ZQDocumentGroup::Kind& k : g.kinds)
            kinds << QLatin1Char('(') + k.condition + QLatin1Char(')');
        where << QLatin1Char('(') + kinds.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    for (const QString& c : {ZQFromToCondition(QStringLiteral("DocDate"), ZQPostingDate(range.fromDate),
                                               ZQPostingDate(range.toDate), params),
                             ZQFromToCondition(QStringLiteral("DocNo"), range.fromDocNo, range.toDocNo, params)})
        if (!c.isEmpty())
            where << c;
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT DocNo FROM %1%2 ORDER BY DocDate, DocNo")
                     .arg(g.table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))),
                 params)) {
        why = db.GetLastError();
        return false;
    }
    for (; !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(1).trimmed().isEmpty())
            docs << rs.GetFieldValue(1).trimmed();
    docs.removeDuplicates();
    return true;
}

// The group's default format written into one document of each kind it covers.
bool forceFormat(CQDataSource& db, const ZQDocumentGroup& g, const QString& docNo)
{
    for (const ZQDocumentGroup::Kind& k : g.kinds) {
        const QString format = GetDefaultGLFormat(db, k.formatGroup);
        if (format.isEmpty())
            continue;
        if (db.Execute(QStringLiteral("UPDATE %1 SET GLFormat = ? WHERE DocNo = ? AND COALESCE(GLTransData, '0') IN ('0', '') "
                                      "AND (%2)")
                           .arg(g.table, k.condition),
                       {format, docNo})
            < 0)
            return false;
    }
    return true;
}

QString documentDate(CQDataSource& db, const ZQDocumentGroup& g, const QString& docNo)
{
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT DocDate FROM %1 WHERE DocNo = ?").arg(g.table), {docNo}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1);
}

// One document posted again in its own unit of work.
ZQRepostResult repostOne(CQDataSource& db, const ZQDocumentGroup& g, const QString& docNo, bool force)
{
    ZQRepostResult r{g.row, docNo, false, QString()};
    // A document of a closed period keeps its format and its voucher as they
    // are, a forced format too (its posting would leave the voucher alone).
    if (ZQIsInClosedPeriod(db, ZQPostingDate(documentDate(db, g, docNo)))) {
        r.detail = ZQRes(QStringLiteral("GLPOST_PERIOD_CLOSED")).arg(docNo);
        return r;
    }
    QString error;
    QStringList posted, problems;
    const bool ok = ZQRunInTransaction(&db, error, [&](CQDataSource&) {
        // The document's queue rows as they stand before it is posted: the
        // ones its new voucher answers for. A clerk's save of it that commits
        // while the posting waits for the document puts in a row of its own,
        // which stays for the queue.
        QHash<QString, QVariantList> standing;
        if (!ZQStandingQueueRows(db, g.source, {docNo}, standing))
            return false;
        if (unitBegunHook())
            unitBegunHook()();
        if (force && !forceFormat(db, g, docNo))
            return false;
        // Every setting is given for each group, so that nothing of the group before carries over.
        auto setUp = [&](CGLTLSProcess& p) {
            p.m_RangeMode = 1;
            p.m_DocList = {docNo};
            p.m_IncludePosted = 1;
            // A voucher that would not balance is not written: the one it
            // replaces goes with its balances and the document is left not
            // posted (named in m_Problems with its debit, credit and format).
            p.m_RefuseUnbalanced = true;
            p.m_Source = g.source;
            p.m_SubKind = g.subKind;
            p.m_GLGroup = g.glGroup >= 0 ? g.glGroup : CGLTLSProcess::GroupOfRoutine(g.routine);
        };
        // A document whose voucher was refused waits in the posting queue,
        // as one the queue could not post does, so that it is posted once
        // its format is mended and the books never miss it unseen; one
        // posted again is done with a queue row it had.
        auto collect = [&](CGLTLSProcess& p) {
            posted = p.m_PostedDocs;
            problems = p.m_Problems;
            error = p.GetLastError();
            if (posted.contains(docNo))
                return ZQDeleteQueueRows(db, standing.value(docNo));
            if (!p.m_Unbalanced.contains(docNo))
                return true;
            p.m_DocNo = docNo;
            p.m_DocDate = documentDate(db, g, docNo);
            return p.QueueDocument() == ZQPostStatus::Queued;
        };
        if (g.routine < 0) {
            CGLDepositPost dep(&db);
            setUp(dep);
            const int built = dep.PostDeposits();
            return collect(dep) && built >= 0;
        }
        CGLTLSProcess p(&db);
        setUp(p);
        const ZQPostStatus status = p.ProcessConditionGroup(g.routine);
        return collect(p) && status == ZQPostStatus::Posted;
    });
    r.posted = ok && posted.contains(docNo);
    r.detail = problems.join(QStringLiteral("; "));
    if (!ok && r.detail.isEmpty())
        r.detail = error;
    if (!r.posted && r.detail.isEmpty())
        r.detail = ZQRes(QStringLiteral("GLPOST_NO_VOUCHER"));
    return r;
}

void keep(CQDataSource& db, const QString& runTime, const QString& user, const ZQRepostResult& r)
{
    db.Execute(QStringLiteral("INSERT INTO ZQGLRepostLog (RunTime, UserCode, RowNo, DocNo, Posted, Detail) VALUES "
                              "(?, ?, ?, ?, ?, ?)"),
               {runTime, user, r.row, r.docNo, r.posted ? 1 : 0, r.detail.left(250)});
}

} // namespace

std::vector<ZQRepostResult> ZQRepostDocuments(CQDataSource& db, const std::vector<int>& rows, const ZQRepostRange& range,
                                              const QString& userCode, const std::function<void(int, int)>& progress)
{
    std::vector<ZQRepostResult> out;
    const QString runTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    int done = 0;
    for (int row : rows) {
        const ZQDocumentGroup* g = groupOf(row);
        QStringList docs;
        QString why;
        if (!g)
            why = ZQRes(QStringLiteral("MSG_REPOST_NO_GROUP")).arg(row);
        else if (g->routine >= 0 && !CGLTLSProcess::HasRoutine(g->routine))
            why = ZQRes(QStringLiteral("GLPOST_NO_ROUTINE")).arg(g->routine);
        if (!why.isEmpty() || !documentsOf(db, *g, range, docs, why)) {
            out.push_back({row, QString(), false, why});
            keep(db, runTime, userCode, out.back());
        }
        for (const QString& doc : docs) {
            out.push_back(repostOne(db, *g, doc, range.forceFormat));
            keep(db, runTime, userCode, out.back());
        }
        if (progress)
            progress(++done, int(rows.size()));
    }
    return out;
}

void ZQOnRepostUnitBegun(std::function<void()> hook) { unitBegunHook() = std::move(hook); }
