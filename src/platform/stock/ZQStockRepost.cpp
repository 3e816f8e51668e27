// The vouchers of documents whose costs a costing changed. Under the
// perpetual method a voucher carries the costs the stock engine gave its
// document's lines (a sale's cost of goods against the stock account, an
// issue's, a count's, a return's, what finished goods came in at, a
// standard-cost purchase's variance). A later costing moves those costs when
// a document dated before them is saved, changed or removed, or a new
// standard cost begins: the vouchers already written then no longer agree
// with the stock, so they are queued for posting again, and posted at once
// where the company posts its documents at their save.

#include "ZQStockEngineParts.h"
#include "ZQStockOwnVouchers.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQPostQueue.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <tuple>

namespace {
thread_local QStringList t_ownVouchers; // "header|number", lower-case table
QString ownKey(const QString& header, const QString& docNo) { return header.toLower() + u'|' + docNo.trimmed(); }

// The recosted documents left waiting, by data source (ZQTakeRecostedLeftWaiting).
// A daemon nobody takes them from keeps only the latest.
constexpr int kMostLeftWaiting = 200;
std::mutex g_leftMutex;
QHash<const CQDataSource*, QStringList>& leftWaiting()
{
    static QHash<const CQDataSource*, QStringList> left;
    return left;
}
void keepLeftWaiting(const CQDataSource& ds, const QStringList& problems)
{
    if (problems.isEmpty())
        return;
    std::lock_guard lock(g_leftMutex);
    QStringList& left = leftWaiting()[&ds];
    for (const QString& p : problems)
        if (!left.contains(p))
            left << p;
    if (left.size() > kMostLeftWaiting)
        left = left.mid(left.size() - kMostLeftWaiting);
}
} // namespace

QStringList ZQTakeRecostedLeftWaiting(const CQDataSource& ds)
{
    std::lock_guard lock(g_leftMutex);
    return leftWaiting().take(&ds);
}

ZQStockOwnVoucher::ZQStockOwnVoucher(const QString& headerTable, const QString& docNo) : m_key(ownKey(headerTable, docNo))
{
    t_ownVouchers << m_key;
}

ZQStockOwnVoucher::~ZQStockOwnVoucher() { t_ownVouchers.removeOne(m_key); }

bool ZQStockOwnVoucher::Names(const QString& headerTable, const QString& docNo)
{
    return !t_ownVouchers.isEmpty() && t_ownVouchers.contains(ownKey(headerTable, docNo));
}

namespace zqstock {

namespace {

// A line table's document as the ledger knows it: its header table, the
// Source of its voucher and the GL group that posts it (expressions over the
// header, h).
struct VoucherOf {
    const char* header;
    const char* source;
    const char* group;
};

const VoucherOf* voucherOf(const char* lineTable, int kind)
{
    static const QHash<QString, VoucherOf> byTable = {
        {QStringLiteral("ZQFinishGoodsSub"), {"ZQFinishGoods", "23", "27"}},
        {QStringLiteral("ZQAPInvoiceSub"),
         {"ZQAPInvoice", "2", "CASE WHEN h.BillType IN (2, 3) AND COALESCE(h.GRIRBillStatus, 0) = 0 THEN 2 ELSE 1 END"}},
        {QStringLiteral("ZQDebitNoteSub2"), {"ZQDebitNote2", "4", "4"}},
        {QStringLiteral("ZQArInvoiceSub"), {"ZQArInvoice", "CASE WHEN COALESCE(h.PosStatus, 0) > 0 THEN -1 ELSE 6 END", "6"}},
        {QStringLiteral("ZQCreditNoteSub"), {"ZQCreditNote", "7", "7"}},
        {QStringLiteral("ZQDebitNoteSub1"), {"ZQDebitNote1", "8", "8"}},
        {QStringLiteral("ZQStkRefundSub"), {"ZQStkRefund", "3", "CASE h.BillType WHEN 1 THEN 43 WHEN 2 THEN 42 ELSE 3 END"}},
        {QStringLiteral("ZQStkIssueSub"), {"ZQStkIssue", "21", "13"}},
        {QStringLiteral("ZQStkIssRetSub"), {"ZQStkIssueRet", "22", "26"}},
        {QStringLiteral("ZQStkAdjustSub"), {"ZQStkAdjust", "34", "34"}},
    };
    if (!ZQStockKindMoves(kind))
        return nullptr; // orders post nothing of their own
    auto found = byTable.constFind(QLatin1String(lineTable));
    return found == byTable.cend() ? nullptr : &*found;
}

} // namespace

namespace {

// The standing vouchers of the documents: those built from their lines (not
// keyed by hand); the others have none to follow their costs, or get theirs
// from the queue, where they wait with their costs as they are.
bool standingVouchers(CQDataSource& ds, const QSet<QPair<int, QString>>& docs, std::vector<ZQQueueRow>& rows)
{
    const auto& sources = ZQStockSources();
    QMap<QString, QStringList> byHeader; // header table -> numbers
    QHash<QString, const VoucherOf*> voucher;
    for (const auto& [source, docNo] : docs) {
        if (source < 0 || size_t(source) >= sources.size() || docNo.isEmpty())
            continue;
        const ZQStockSource& s = sources[size_t(source)];
        const VoucherOf* v = voucherOf(s.table, s.kind);
        if (!v)
            continue;
        const QString header = QLatin1String(v->header);
        voucher.insert(header, v);
        if (!byHeader[header].contains(docNo))
            byHeader[header] << docNo;
    }
    for (auto it = byHeader.cbegin(); it != byHeader.cend(); ++it) {
        const VoucherOf& v = *voucher.value(it.key());
        if (!tableExists(ds, it.key()))
            continue;
        for (int at = 0; at < it.value().size(); at += kPickChunk) {
            const QStringList part = it.value().mid(at, kPickChunk);
            QVariantList params;
            for (const QString& no : part)
                params << no;
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT h.DocNo, h.DocDate, %2, %3 FROM %1 h WHERE h.DocNo IN (%4) AND COALESCE(h.IsCancel, 0) = 0"
                                        " AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = h.DocNo AND t.Source = %2"
                                        " AND COALESCE(t.IsCancel, 0) = 0 AND COALESCE(t.IsManualKey, 0) = 0)")
                             .arg(it.key(), QLatin1String(v.source), QLatin1String(v.group),
                                  QStringList(int(part.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                         params))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                rows.push_back({rs.GetFieldValue(1), rs.GetFieldValueInt(3), rs.GetFieldValue(2), rs.GetFieldValueInt(4), true});
        }
    }
    return true;
}

// Each document's row of the posting queue, replaced.
bool queueAgain(CQDataSource& ds, const std::vector<ZQQueueRow>& rows)
{
    for (const ZQQueueRow& r : rows) {
        QString date = ZQPostingDate(r.docDate);
        if (date.isEmpty())
            date = r.docDate;
        if (ds.Execute(QStringLiteral("DELETE FROM ZQGLPostque WHERE DocNo = ? AND Source = ?"), {r.docNo, r.source}) < 0
            || ds.Execute(QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, CreateDateTime, GLGroup) VALUES (?, ?, ?, ?, ?)"),
                          {r.docNo, r.source, date, ZQPostingStamp(), r.glGroup})
                != 1)
            return false;
    }
    return true;
}

} // namespace

bool repostRecosted(CQDataSource& ds, const QSet<QPair<int, QString>>& recosted)
{
    // A document whose caller builds its voucher itself next is left to it.
    QSet<QPair<int, QString>> docs;
    const auto& sources = ZQStockSources();
    for (const auto& d : recosted)
        if (d.first < 0 || size_t(d.first) >= sources.size()
            || !ZQStockOwnVoucher::Names(QLatin1String(sources[size_t(d.first)].header), d.second))
            docs.insert(d);
    if (docs.isEmpty() || ZQCompanySetting(ds, QStringLiteral("InventoryMethod"), 0) != 1)
        return true;
    std::vector<ZQQueueRow> rows;
    const auto queue = [&] {
        rows.clear();
        return standingVouchers(ds, docs, rows) && queueAgain(ds, rows);
    };
    if (!(ds.InUnitOfWork() ? queue() : ZQRunStockUnit(ds, queue)))
        return false;
    if (rows.empty())
        return true;
    // Those dated in a closed period wait in the queue until it is opened
    // again, whether the company posts at its saves or from the queue.
    {
        ZQClosedPeriods closed;
        QStringList held;
        if (closed.Read(ds))
            for (const ZQQueueRow& r : rows)
                if (closed.Hold(ZQPostingDate(r.docDate)))
                    held << ZQRes(QStringLiteral("GLPOST_PERIOD_CLOSED")).arg(r.docNo);
        keepLeftWaiting(ds, held);
    }
    if (ZQCompanySetting(ds, QStringLiteral("IsCreateGLTrans"), 1) != 1)
        return true;
    // Posted now as the queue posts them, in runs of one group and Source; a
    // document that cannot be posted (its period closed, its format gone)
    // stays queued, and is told to whoever ran the costing (the save, the
    // recalculation) as well as when the queue is looked at.
    std::sort(rows.begin(), rows.end(), [](const ZQQueueRow& a, const ZQQueueRow& b) {
        return std::tie(a.source, a.glGroup, a.docDate, a.docNo) < std::tie(b.source, b.glGroup, b.docDate, b.docNo);
    });
    keepLeftWaiting(ds, ZQProcessPostQueue(ds, rows).problems);
    return true;
}

} // namespace zqstock
