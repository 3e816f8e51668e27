#include "ZQDocumentRoad.h"
#include "ZQDocumentRoadRun.h"

#include "CGLTLSProcess.h"
#include "CMakeSQLScript.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQChequeFigures.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocQueues.h"
#include "ZQDocumentRoadNotices.h"
#include "ZQFrameworkHelpers.h"
#include "ZQHeldRows.h"
#include "ZQItemLookups.h"
#include "ZQKeptPlans.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPostAtOnce.h"
#include "ZQPostingUtil.h"
#include "ZQSideDeposits.h"
#include "ZQSideGLLines.h"
#include "ZQSideLots.h"
#include "ZQSideMoneyLines.h"
#include "ZQSideSerials.h"
#include "ZQSideTaxLines.h"
#include "ZQSideWTaxLines.h"
#include "ZQSql.h"
#include "ZQStockEngine.h"
#include "ZQStockOwnVouchers.h"
#include "ZQStockService.h"
#include "ZQTexts.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQVoucherBuilder.h"

#include <QDate>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <optional>

namespace zqroad {
bool hookSaid(ZQDocRoad& r, bool ok)
{
    if (!ok && !r.IsRefused())
        r.DataSource().MarkUnitFailed();
    return ok;
}
} // namespace zqroad

using zqroad::hookSaid;
using zqroad::ItemsRead;

namespace {

QMutex g_costingMutex;
ZQDocumentRoad::StockCosting& costing()
{
    static ZQDocumentRoad::StockCosting c;
    return c;
}

// A source line of a taking: document and line number.
QString lineKey(const QString& docNo, int line) { return docNo + QChar(0x1f) + QString::number(line); }

const ZQRemainTaking* takingOf(const ZQDocSource& s)
{
    if (!s.rule)
        return nullptr;
    for (const ZQRemainTaking& t : s.rule->taking)
        if (s.takingTable.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

QStringList column(CQDataSource& ds, const QString& sql, const QVariantList& params, bool* ok = nullptr)
{
    QStringList out;
    CQRowset rs(ds);
    const bool opened = rs.Open(sql, params) != 0;
    if (ok)
        *ok = opened;
    for (; opened && !rs.IsEOF(); rs.FetchRow())
        out << rs.GetFieldValue(1).trimmed();
    return out;
}

QString userCode() { return ZQApp().UserCode; }


// What the lines of one version of the document take from each source line.
bool takesOf(ZQDocRoad& r, const ZQRemainTaking& t, const QString& number, QHash<QString, double>& takes,
             QStringList* docs = nullptr, ItemsRead* items = nullptr)
{
    QVariantList params;
    const QString where = r.KeyWhere(QLatin1String(t.table), number, params);
    // Only lines that name a source take from one (most lines name none).
    // Lines kept in their own units take in the item's base unit.
    const QString units = t.ownUnit ? QStringLiteral(", ItemCode, UnitCode") : QString();
    const QString taking = QStringLiteral("SELECT %1, %2, SUM(%3)%7 FROM %4 WHERE %5 AND %6 AND %1 <> '' GROUP BY %1, %2%7")
                               .arg(QLatin1String(t.reference), QLatin1String(t.lineRef), QLatin1String(t.qty),
                                    QLatin1String(t.table), where, QLatin1String(t.condition), units);
    CQRowset rs(r.DataSource());
    // Part 1: what the lines take (as above); part 0, with the items: each
    // item of the lines and its lines, counted from the table's index of the
    // document's items, without reading the lines themselves, and grouped
    // apart from the takes, so that only the lines taking from a source are
    // grouped and sent back by their sources.
    const QString sql = !items ? taking
                               : QStringLiteral("SELECT 0 AS Part, %1 AS Ref, CAST(NULL AS INTEGER) AS RefLine, "
                                                "CAST(COUNT(*) AS DOUBLE PRECISION) AS Taken%2 FROM %3 WHERE %4 GROUP BY %1 "
                                                "UNION ALL SELECT 1, q.* FROM (%5) q")
                                     .arg(items->itemColumn,
                                          t.ownUnit ? QStringLiteral(", CAST(NULL AS TEXT), CAST(NULL AS TEXT)") : QString(),
                                          QLatin1String(t.table), where, taking);
    if (items)
        params += QVariantList(params);
    if (!rs.Open(sql, params))
        return false;
    const int at = items ? 1 : 0; // the columns of the takes after the part
    QSet<QString> seen;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (items && rs.GetFieldValueInt(1) == 0) {
            const QString item = rs.GetFieldValue(2).trimmed();
            if (!seen.contains(item)) {
                seen.insert(item);
                items->items << item;
            }
            items->lines += int(rs.GetFieldValueDouble(4));
            continue;
        }
        const QString doc = rs.GetFieldValue(at + 1).trimmed();
        if (doc.isEmpty())
            continue;
        double qty = rs.GetFieldValueDouble(at + 3);
        if (t.ownUnit) {
            QString unit = rs.GetFieldValue(at + 5);
            qty = ConvertToBaseUnitQty(r.DataSource(), rs.GetFieldValue(at + 4), unit, qty, 9);
        }
        takes[lineKey(doc, rs.GetFieldValueInt(at + 2))] += qty;
        if (docs)
            *docs << doc;
    }
    if (items) {
        items->read = true;
        items->writes = ZQTableWrites(r.DataSource(), QLatin1String(t.table));
    }
    return true;
}

} // namespace

// --- the work as the hooks see it --------------------------------------------------------------

void ZQDocRoad::Refuse(const QString& message, int field)
{
    m_refused = true;
    m_outcome = ZQRoadResult::Refused;
    m_message = message;
    m_field = field;
    m_line = -1;
    m_lineColumn.clear();
    if (m_ds)
        m_ds->MarkUnitFailed();
}

void ZQDocRoad::RefuseNumberTaken()
{
    Refuse(QString());
    m_outcome = ZQRoadResult::Duplicate;
}

void ZQDocRoad::RefuseLine(const QString& message, int line, const QString& column)
{
    Refuse(message);
    m_line = line;
    m_lineColumn = column;
}

int ZQDocRoad::Ask(const QString& expression, const QVariantList& params)
{
    m_asks << expression;
    m_askParams += params;
    return int(m_asks.size()) - 1;
}

bool ZQDocRoad::HasTable(const QString& table) const
{
    const QString key = table.toLower();
    auto it = m_schema.constFind(key);
    if (it == m_schema.constEnd())
        it = m_schema.insert(key, m_ds->Dialect().TableExists(*m_ds, table));
    return it.value();
}

bool ZQDocRoad::HasColumn(const QString& table, const QString& column) const
{
    const QString key = (table + QLatin1Char('.') + column).toLower();
    auto it = m_schema.constFind(key);
    if (it == m_schema.constEnd())
        it = m_schema.insert(key, m_ds->Dialect().ColumnExists(*m_ds, table, column));
    return it.value();
}

QString ZQDocRoad::KeyWhere(const QString& table, const QString& number, QVariantList& params) const
{
    QString where = m_decl->number + QStringLiteral(" = ?");
    params << number;
    if (!m_decl->bookColumn.isEmpty() && HasColumn(table, m_decl->bookColumn)) {
        where += QStringLiteral(" AND %1 = ?").arg(m_decl->bookColumn);
        params << m_values->bookCode;
    }
    if (!m_decl->sourceColumn.isEmpty() && HasColumn(table, m_decl->sourceColumn)) {
        where += QStringLiteral(" AND %1 = ?").arg(m_decl->sourceColumn);
        params << m_values->source;
    }
    return where;
}


// --- the road -------------------------------------------------------------------------------------


ZQDocumentRoad::ZQDocumentRoad(const ZQDocumentDecl& decl, const ZQDocumentSides& sides, ZQDocumentHooks& hooks)
    : m_decl(decl), m_sides(sides), m_hooks(hooks)
{
}

void ZQDocumentRoad::SetStockCosting(StockCosting c)
{
    QMutexLocker lock(&g_costingMutex);
    costing() = std::move(c);
}

bool ZQDocumentRoad::CostStock(CQDataSource& ds, const QStringList& items, const QString& fromDate)
{
    StockCosting cost;
    {
        QMutexLocker lock(&g_costingMutex);
        cost = costing();
    }
    if (!cost)
        return false;
    if (!items.isEmpty())
        cost(ds, items, fromDate);
    return true;
}

ZQRoadResult ZQDocumentRoad::Save(const QString& storedNo, int loadedVersion, const ZQDocValues& values)
{
    return run(ZQRoadWork::Save, storedNo, loadedVersion, values, {});
}

ZQRoadResult ZQDocumentRoad::Delete(const QString& docNo, int loadedVersion, const ZQDocValues& values)
{
    return run(ZQRoadWork::Delete, docNo, loadedVersion, values, {});
}

ZQRoadResult ZQDocumentRoad::Cancel(const QString& docNo, int loadedVersion, const ZQDocValues& values,
                                    const std::function<bool(CQDataSource&)>& afterStamp)
{
    return run(ZQRoadWork::Cancel, docNo, loadedVersion, values, afterStamp);
}

ZQRoadResult ZQDocumentRoad::run(ZQRoadWork work, const QString& storedNo, int loadedVersion, const ZQDocValues& values,
                                 const std::function<bool(CQDataSource&)>& afterStamp)
{
    ZQRoadResult result;
    CQDataSource& ds = *m_sides.ctx->ds;
    if (!m_decl.IsDeclared() || !ZQIsIdentifier(m_decl.header) || !ZQIsIdentifier(m_decl.number)) {
        result.message = QStringLiteral("no document is declared");
        return result;
    }
    const QString docNo = work == ZQRoadWork::Save ? values.docNo.trimmed() : storedNo;
    // What an earlier costing on the connection left waiting was that one's to tell.
    ZQTakeRecostedLeftWaiting(ds);
    std::optional<Run> current;
    int attemptNo = 0;
    auto attempt = [&]() {
        current.emplace();
        current->r.m_attempt = ++attemptNo;
        Run& run = *current;
        run.r.m_work = work;
        run.r.m_ds = &ds;
        run.r.m_decl = &m_decl;
        run.r.m_values = &values;
        run.r.m_storedNo = storedNo;
        run.r.m_docNo = docNo;
        run.r.m_docDate = ZQNormalizeDate(values.docDate);
        run.loadedVersion = loadedVersion;
        run.afterStamp = afterStamp;
        return body(run);
    };
    // What a side record's saver refuses is this work's refusal.
    ZQSideContext& ctx = *m_sides.ctx;
    const auto formRefuse = ctx.Refuse;
    ctx.Refuse = [&](const QString& message) {
        if (current)
            current->r.Refuse(message);
    };
    int attempts = 0;
    const bool committed = ZQRunUnitOfWork(ds, attempt, [&](int) { current.reset(); }, &attempts);
    ctx.Refuse = formRefuse;
    result.attempts = attempts;
    result.docNo = docNo;
    if (committed) {
        Run& run = *current;
        QStringList items = run.oldItems + run.newItems;
        items.removeDuplicates();
        StockCosting cost;
        {
            QMutexLocker lock(&g_costingMutex);
            cost = costing();
        }
        if (cost && !items.isEmpty()) {
            QString from = run.r.m_docDate;
            if (!run.r.m_storedDate.isEmpty() && (from.isEmpty() || run.r.m_storedDate < from))
                from = run.r.m_storedDate;
            // The voucher built next, from the costs written, is not queued again by them.
            std::optional<ZQStockOwnVoucher> own;
            if (run.postAgain)
                own.emplace(m_decl.header, docNo);
            cost(ds, items, from);
        }
        result.posted = run.posted;
        result.postAgain = run.postAgain;
        result.voucherLeftOut = run.voucherLeftOut;
        if (work == ZQRoadWork::Save && storedNo.isEmpty() && !m_decl.stockLines.isEmpty() && !run.newItems.isEmpty())
            if (const ZQStockStampOrder o = ZQStockSameStampAfter(ds, m_decl.stockLines, docNo, run.newItems, run.sameDaySources);
                !o.docNo.isEmpty())
                result.stockNotice = ZQRes(QLatin1String(o.noticeKey())).arg(o.docNo, ZQRes(QStringLiteral("81099")));
        // A stored document changed or deleted, its goods costed by now (in
        // its own unit of work, or just above; not while the processing
        // service costs them later): the places it left short.
        const bool storedChanged = (work == ZQRoadWork::Save && !storedNo.isEmpty()) || work == ZQRoadWork::Delete;
        if (storedChanged && !m_decl.stockLines.isEmpty() && !cost && run.storedMoved) {
            // The service costs them later: the places are told from the
            // movements, what this change moved against what stood before.
            QHash<QString, double> onHand, moved;
            if (ZQRoadNotices::MovedByPlace(ds, items, QString(), m_decl.header, work == ZQRoadWork::Save ? docNo : QString(),
                                            moved, &onHand))
                if (const QString shortNotice = ZQRoadNotices::StockBelowZeroMoved(onHand, moved, *run.storedMoved);
                    !shortNotice.isEmpty())
                    result.stockNotice = result.stockNotice.isEmpty() ? shortNotice : result.stockNotice + QStringLiteral("  ") + shortNotice;
        } else if (storedChanged && !m_decl.stockLines.isEmpty()
            && (cost || !ZQProcessServiceRunning(ds))) {
            const QString shortNotice = ZQRoadNotices::StockBelowZero(ds, items, run.onHandBefore);
            if (!shortNotice.isEmpty())
                result.stockNotice = result.stockNotice.isEmpty() ? shortNotice : result.stockNotice + QStringLiteral("  ") + shortNotice;
        }
        if (work == ZQRoadWork::Save && m_decl.payMoneyFrom >= 0)
            result.pettyCashNotice = ZQRoadNotices::PettyCashBelowZero(ds, m_decl.payMoneyFrom, docNo);
        result.recostedLeftWaiting = ZQTakeRecostedLeftWaiting(ds);
        m_hooks.OnCommitted(run.r);
        result.outcome = ZQRoadResult::Done;
        return result;
    }
    if (current && current->r.m_refused) {
        result.outcome = current->r.m_outcome;
        result.message = current->r.m_message;
        result.field = current->r.m_field;
        result.line = current->r.m_line;
        result.lineColumn = current->r.m_lineColumn;
        return result;
    }
    // A number another user stored at the same moment fails the insert itself
    // (the unique key): tell it as the taken number it is.
    if (work == ZQRoadWork::Save && !docNo.isEmpty() && docNo != storedNo && current) {
        QVariantList params;
        const QString where = current->r.KeyWhere(m_decl.header, docNo, params);
        TRACEERR_OFF;
        CQRowset rs(ds);
        const bool taken = rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(m_decl.header, where), params)
            && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0;
        TRACEERR_ON;
        if (taken) {
            result.outcome = ZQRoadResult::Duplicate;
            return result;
        }
    }
    if (current && !current->insertError.isEmpty())
        ZQReportDbError(current->insertError);
    result.outcome = ZQRoadResult::Failed;
    return result;
}

bool ZQDocumentRoad::body(Run& run)
{
    ZQDocRoad& r = run.r;
    // Each statement of the road looks up or writes rows by their keys: on a
    // server one plan of each serves every save (the first saves of a
    // connection planned each statement five times over).
    if (!ZQKeepPlansInUnit(r.DataSource()) || !lockPhase(run) || !checkPhase(run) || !takeBackPhase(run))
        return false;
    if (r.m_work == ZQRoadWork::Save) {
        if (!writePhase(run))
            return false;
    } else if (!undoSides(run)) {
        return false;
    }
    return sourcesPhase(run) && applyPhase(run) && queuePhase(run) && postPhase(run) && !r.m_refused;
}

// --- 2. locks in one order: source lines, the keys of what is not stored yet, every row written ------

bool ZQDocumentRoad::lockPhase(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    const bool pg = ds.Dialect().IsPostgreSQL();
    const bool save = r.m_work == ZQRoadWork::Save;

    // Sources: those the stored lines take from and those the form names.
    for (int i = 0; i < m_decl.sources.size(); ++i) {
        QStringList docs = r.m_values->sourceNumbers.value(i);
        const ZQRemainTaking* t = takingOf(m_decl.sources[i]);
        if (t && !r.IsNew()) {
            bool ok = false;
            QVariantList params;
            const QString where = r.KeyWhere(QLatin1String(t->table), r.m_storedNo, params);
            docs << column(ds, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3").arg(QLatin1String(t->reference),
                                                                                      QLatin1String(t->table), where),
                           params, &ok);
            if (!ok)
                return false;
        }
        docs.removeAll(QString());
        run.sourceDocs.append(docs);
    }
    if (pg) {
        QList<int> order;
        for (int i = 0; i < m_decl.sources.size(); ++i)
            order << i;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return QString::fromLatin1(m_decl.sources[a].rule->lines)
                       .compare(QString::fromLatin1(m_decl.sources[b].rule->lines), Qt::CaseInsensitive)
                < 0;
        });
        for (int i : order) {
            const QString lines = QLatin1String(m_decl.sources[i].rule->lines);
            if (!run.sourceDocs[i].isEmpty() && r.HasTable(lines)
                && !ZQLockLines(ds, lines, QStringLiteral("DocNo"), QStringLiteral("LineNumber"), run.sourceDocs[i]))
                return false;
        }
    }

    // Every row the unit writes, in one order for every document (by table,
    // key column and key): the deposits it uses, the registered cheques, the
    // bank books and cash its money moves, the rows the stored version's
    // balance effect moves, the rows the form says it writes, and its own
    // header. Taken here, before anything is written, no two clerks ever hold
    // one of them each while waiting for the other's.
    QList<ZQRowLock> rows;
    if (pg && (m_decl.arDeposits || m_decl.apDeposits)) {
        const bool supplier = m_decl.apDeposits;
        const QString uses = supplier ? QStringLiteral("ZQAPDepositUse") : QStringLiteral("ZQARDepositUse");
        const QString deposits = supplier ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit");
        QStringList keys;
        if (!r.IsNew())
            keys << column(ds, QStringLiteral("SELECT DepositNo FROM %1 WHERE DocNo = ?").arg(uses), {r.m_storedNo});
        if (save && m_sides.deposits)
            for (const _DEPOSIT_LIST& d : std::as_const(m_sides.deposits->DepositList))
                keys << d.DepositNo.trimmed();
        for (const QString& k : std::as_const(keys))
            rows.append({deposits, QStringLiteral("DocNo"), k});
    }

    // Cheques: the registered ones the lines use as rows, the new ones as keys.
    QStringList keys;
    const int moneyFrom = m_decl.recMoneyFrom >= 0 ? m_decl.recMoneyFrom : m_decl.payMoneyFrom;
    // Their partners, whose figures are recounted at the end (and their rows written).
    const bool registers = save && m_sides.money && m_sides.money->RegistersCheque();
    if (moneyFrom >= 0
        && !ZQChequeFigures::PartnersBefore(ds, m_decl.recMoneyFrom >= 0 ? 0 : 1, moneyFrom, r.IsNew() ? QString() : r.m_storedNo,
                                            registers ? r.m_values->partyCode : QString(), run.chequePartners))
        return false;
    for (const QString& p : std::as_const(run.chequePartners))
        rows.append({m_decl.recMoneyFrom >= 0 ? QStringLiteral("ZQAR") : QStringLiteral("ZQAP"), QStringLiteral("Code"), p});
    if (moneyFrom >= 0 && pg) {
        const bool receive = m_decl.recMoneyFrom >= 0;
        const QString money = receive ? QStringLiteral("ZQRecMoney") : QStringLiteral("ZQPayMoney");
        const QString register_ = receive ? QStringLiteral("ZQChqIn") : QStringLiteral("ZQChqOut");
        // The bank books (3) and cash (4) the money moves, stored and on screen.
        auto cash = [&](int type, const QString& refNo) {
            if (type == 3)
                rows.append({QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), refNo.trimmed()});
            else if (type == 4)
                rows.append({QStringLiteral("ZQPettyCash"), QStringLiteral("Code"), refNo.trimmed()});
        };
        if (!r.IsNew()) {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT RefNo, PaymentType, PayChqState FROM %1 WHERE SaveFrom = ? AND DocNo = ? "
                                        "AND PaymentType IN (2, 3, 4)")
                             .arg(money),
                         {moneyFrom, r.m_storedNo}))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow()) {
                const int type = rs.GetFieldValueInt(2);
                if (type == 2 && rs.GetFieldValueInt(3) == 1)
                    rows.append({register_, QStringLiteral("ChqNumber"), rs.GetFieldValue(1).trimmed()});
                cash(type, rs.GetFieldValue(1));
            }
        }
        if (save && m_sides.money)
            for (const _MONEYREC_LIST& m : std::as_const(m_sides.money->MoneyList)) {
                if (m.IsDeleted)
                    continue;
                cash(m.PaymentType, m.RefNo);
                if (m.PaymentType != 2)
                    continue;
                if (m.PayChqState == 1)
                    rows.append({register_, QStringLiteral("ChqNumber"), m.RefNo.trimmed()});
                else if (m.PayChqState == 0)
                    keys << (receive ? QStringLiteral("ZQChqIn|%1|%2|%3").arg(m.RefNo, m.BankCode, m.BankBranchCode)
                                     : QStringLiteral("ZQChqOut|%1|%2").arg(m.RefNo, m.BookNo));
            }
    }
    if (pg) {
        // What the stored version's balance effect moves; what the form writes.
        if (!r.IsNew() && !m_decl.balanceKind.isEmpty() && CZQProcess::HasDocumentEffect(m_decl.balanceKind)) {
            CZQProcess p(&ds);
            QList<ZQBalanceMove> moves;
            if (!p.DocumentMoves(m_decl.balanceKind, r.m_storedNo, moves))
                return false;
            for (const ZQBalanceMove& m : std::as_const(moves))
                rows.append({m.table, m.keyColumn, m.key});
        }
        if (!hookSaid(r, m_hooks.OnDeclareWrites(r, rows)))
            return false;
        if (!r.IsNew())
            rows.append({m_decl.header, m_decl.number, r.m_storedNo});
    }
    // The number being given: two users giving one number wait for each other.
    if (save && r.m_docNo != r.m_storedNo)
        keys << QStringLiteral("%1|%2|%3|%4").arg(m_decl.header, r.m_docNo, r.m_values->bookCode).arg(r.m_values->source);
    // So do two giving one tax number, whatever their documents.
    keys << taxNumberKeys(run);
    if (!ZQLockKeys(ds, keys))
        return false;
    for (const ZQRowLock& l : std::as_const(rows))
        if (!ZQIsIdentifier(l.table) || !ZQIsIdentifier(l.keyColumn))
            return ZQSide::Fail(ds);
    if (!ZQLockRowSet(ds, rows, [&](const QString& table) { return r.HasTable(table); }))
        return false;
    return lockHeader(run);
}

bool ZQDocumentRoad::lockHeader(Run& run)
{
    ZQDocRoad& r = run.r;
    if (r.IsNew())
        return true;
    CQDataSource& ds = r.DataSource();
    const QString& h = m_decl.header;
    const bool versioned = r.HasColumn(h, VersionColumn());
    const bool cancellable = r.HasColumn(h, QStringLiteral("IsCancel"));
    QVariantList params;
    QString where = r.KeyWhere(h, r.m_storedNo, params);
    // Raising the version takes the row: whoever comes second finds it changed.
    QString set = versioned ? QStringLiteral("%1 = COALESCE(%1, 0) + 1").arg(VersionColumn())
                            : QStringLiteral("%1 = %1").arg(m_decl.number);
    QVariantList conds;
    if (versioned && run.loadedVersion >= 0) {
        where += QStringLiteral(" AND COALESCE(%1, 0) = ?").arg(VersionColumn());
        conds << run.loadedVersion;
    }
    if (cancellable)
        where += QStringLiteral(" AND COALESCE(IsCancel, 0) = 0");
    const long n = ds.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(h, set, where), params + conds);
    if (n < 0)
        return false;
    if (n == 1) {
        if (r.HasColumn(h, QStringLiteral("DocDate"))) {
            QVariantList p;
            const QString w = r.KeyWhere(h, r.m_storedNo, p);
            r.m_storedDate = ZQNormalizeDate(column(ds, QStringLiteral("SELECT DocDate FROM %1 WHERE %2").arg(h, w), p).value(0));
        }
        return true;
    }
    // Why not: gone, cancelled, or changed since it was loaded.
    QVariantList p;
    const QString w = r.KeyWhere(h, r.m_storedNo, p);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                     .arg(cancellable ? QStringLiteral("COALESCE(IsCancel, 0)") : QStringLiteral("0"), h, w),
                 p))
        return false;
    if (rs.IsEOF() || n > 1) {
        r.Refuse(ZQRes(QStringLiteral("DOC_CHANGED_ELSEWHERE")));
        r.m_outcome = ZQRoadResult::Stale;
    } else if (rs.GetFieldValueInt(1) == 1) {
        r.Refuse(ZQRes(r.m_work == ZQRoadWork::Cancel ? QStringLiteral("MSG_CANNOT_CANCEL")
                                                      : QStringLiteral("DOC_IS_CANCELLED")));
        r.m_outcome = ZQRoadResult::Cancelled;
    } else {
        r.Refuse(ZQRes(QStringLiteral("DOC_CHANGED_ELSEWHERE")));
        r.m_outcome = ZQRoadResult::Stale;
    }
    return false;
}

// --- 3. the stored version's effects taken back -------------------------------------------------------

bool ZQDocumentRoad::takeBackPhase(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    // What the stored lines take from their sources, to know later whether this save takes more.
    for (int i = 0; i < m_decl.sources.size(); ++i) {
        QHash<QString, double> takes;
        const ZQRemainTaking* t = takingOf(m_decl.sources[i]);
        if (t && !r.IsNew() && r.m_work == ZQRoadWork::Save && !takesOf(r, *t, r.m_storedNo, takes))
            return false;
        run.oldTakes.append(takes);
    }
    if (!r.IsNew() && m_decl.stockKind > 0 && !m_decl.stockLines.isEmpty()) {
        QVariantList params;
        const QString where = r.KeyWhere(m_decl.stockLines, r.m_storedNo, params);
        bool ok = false;
        run.oldItems = column(ds, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3")
                                      .arg(m_decl.stockItem, m_decl.stockLines, where),
                              params, &ok);
        if (!ok)
            return false;
        if (ZQProcessServiceRunning(ds)) {
            QHash<QString, double> moved;
            if (!ZQRoadNotices::MovedByPlace(ds, run.oldItems, r.m_storedDate, m_decl.header, r.m_storedNo, moved))
                return ZQSide::Fail(ds);
            run.storedMoved = std::move(moved);
        }
    }
    if (!r.IsNew() && !balance(run, r.m_storedNo, r.m_work == ZQRoadWork::Cancel ? -2 : -1))
        return false;
    if (!hookSaid(r, m_hooks.OnTakeBack(r)))
        return false;
    return true;
}

// --- 4. the header, the lines and the side records ----------------------------------------------------

bool ZQDocumentRoad::writePhase(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    const ZQDocValues& v = *r.m_values;
    const QString& h = m_decl.header;
    const ZQSideContext& ctx = *m_sides.ctx;

    CMakeSQLScript fields;
    if (!hookSaid(r, m_hooks.OnWriteHeader(r, fields)))
        return false;
    auto has = [&](const QString& name) {
        for (const CMakeSQLScript::Field& f : fields.Fields())
            if (f.name.size() == name.size() && f.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    auto add = [&](const QString& name, const QString& value, int kind = ZQFIELD_TEXT) {
        if (!has(name) && r.HasColumn(h, name))
            fields.AddFieldForSave(name, value, kind);
    };
    if (!has(m_decl.number))
        fields.AddFieldForSave(m_decl.number, r.m_docNo);
    if (!m_decl.bookColumn.isEmpty())
        add(m_decl.bookColumn, v.bookCode);
    if (!m_decl.sourceColumn.isEmpty() && !has(m_decl.sourceColumn) && r.HasColumn(h, m_decl.sourceColumn))
        fields.AddFieldForSave(m_decl.sourceColumn, v.source);
    const QString stamp = ZQSide::NowText();
    if (r.IsNew()) {
        add(QStringLiteral("CreatorCode"), userCode());
        add(QStringLiteral("CreateDateTime"), stamp, ZQFIELD_DATETIME);
        // A new document's version starts anywhere: a document deleted and stored
        // again under its number is then not taken for the one a clerk loaded before.
        if (!has(VersionColumn()) && r.HasColumn(h, VersionColumn()))
            fields.AddFieldForSave(VersionColumn(), int(QRandomGenerator::global()->bounded(1, 1 << 30)));
    } else {
        add(QStringLiteral("LastEditorCode"), userCode());
        add(QStringLiteral("LastEditDateT"), stamp, ZQFIELD_DATETIME);
    }
    if (!has(QStringLiteral("IsCompleteSave")) && r.HasColumn(h, QStringLiteral("IsCompleteSave")))
        fields.AddFieldForSave(QStringLiteral("IsCompleteSave"), 1);
    if (r.IsNew()) {
        // A number another user stored since the check fails the unique key: that
        // is told as the taken number it is, not as a database error.
        TRACEERR_OFF;
        const bool inserted = fields.InsertDB(ds, h) == 1;
        TRACEERR_ON;
        if (!inserted) {
            run.insertError = ds.GetLastError();
            return ZQSide::Fail(ds);
        }
    } else {
        QVariantList params;
        const QString where = r.KeyWhere(h, r.m_storedNo, params);
        if (fields.UpdateDB(ds, h, where, params) != 1)
            return ZQSide::Fail(ds);
    }

    if (!r.IsNew())
        for (const QString& t : m_decl.lines) {
            if (!ZQIsIdentifier(t))
                return ZQSide::Fail(ds);
            QVariantList params;
            const QString where = r.KeyWhere(t, r.m_storedNo, params);
            if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, where), params) < 0)
                return false;
        }
    if (!hookSaid(r, m_hooks.OnWriteLines(r)) || !refuseUnknownPlaces(run))
        return false;

    // Every declared side record, each saver taking back its stored rows first.
    const QString& key = r.m_storedNo;
    const QString& no = r.m_docNo;
    const QString& date = r.m_docDate;
    const int multi = ctx.MultiCurrency ? 1 : 0;
    if (m_decl.outputTaxFrom != -1
        && !m_sides.tax->SaveOutputTaxLines(m_decl.outputTaxFrom, key, no, date, v.partyCode, m_decl.taxProcess,
                                            m_decl.taxSource, v.taxGroup, multi))
        return ZQSide::Fail(ds);
    if (m_decl.inputTaxFrom >= 0
        && !m_sides.tax->SaveInputTaxLines(m_decl.inputTaxFrom, key, no, date, v.partyCode, m_decl.taxProcess,
                                           m_decl.taxSource, v.taxGroup, multi))
        return ZQSide::Fail(ds);
    if (m_decl.arWTaxFrom >= 0 && !m_sides.wtax->SaveARWTaxList(m_decl.arWTaxFrom, key, no, date, v.partyCode))
        return ZQSide::Fail(ds);
    if (m_decl.apWTaxFrom >= 0 && !m_sides.wtax->SaveAPWTaxList(m_decl.apWTaxFrom, key, no, date, v.partyCode))
        return ZQSide::Fail(ds);
    const QString sale = v.saleCode.isEmpty() ? ctx.SaleCode : v.saleCode;
    if (m_decl.recMoneyFrom >= 0
        && !m_sides.money->SaveRecMoneyList(m_decl.recMoneyFrom, key, no, date, v.partyCode, v.currencyCode,
                                            v.exchangeRate, v.departCode, sale, v.projectCode))
        return ZQSide::Fail(ds);
    if (m_decl.payMoneyFrom >= 0
        && !m_sides.money->SavePayMoneyList(m_decl.payMoneyFrom, key, no, date, v.partyCode, v.currencyCode,
                                            v.exchangeRate, v.departCode, v.projectCode))
        return ZQSide::Fail(ds);
    if (m_decl.arDeposits && !m_sides.deposits->SaveARDepositUse(key, no, date))
        return ZQSide::Fail(ds);
    if (m_decl.apDeposits && !m_sides.deposits->SaveAPDepositUse(key, no, date))
        return ZQSide::Fail(ds);
    if (m_decl.serialKind >= 0
        && !m_sides.serials->SaveSerialStatus(m_decl.serialKind, key, no, date, v.supplierCode, &v.lineLocations))
        return ZQSide::Fail(ds);
    if (m_decl.lotKind >= 0 && !m_sides.lots->SaveLotLines(m_decl.lotKind, key, no, date))
        return ZQSide::Fail(ds);
    if (m_decl.glLines && m_sides.gl->IsManualKey == 1
        && !m_sides.gl->SaveGLTrans(key, no, date, m_decl.glSource, v.partyCode, v.description))
        return ZQSide::Fail(ds);
    if (!hookSaid(r, m_hooks.OnWriteSide(r)))
        return false;
    return true;
}

// The lines just written name only warehouses and shelves that exist: a code
// typed and then deleted from its list, or one the program set, would send
// goods to a place that is not there. The first such line refuses the save.
bool ZQDocumentRoad::refuseUnknownPlaces(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    struct Place {
        const char *column, *table, *label, *missing;
    };
    static const Place places[] = {
        {"WHCode", "ZQWarehouse", "WHCODE", "NOT_SEEWHCODE"},         {"ShelfCode", "ZQShelf", "SHELFCODE", "NOT_SEESHELFCODE"},
        {"FromWH", "ZQWarehouse", "WHCODE", "NOT_SEEWHCODE"},         {"FromShelf", "ZQShelf", "SHELFCODE", "NOT_SEESHELFCODE"},
        {"ToWH", "ZQWarehouse", "WHCODE", "NOT_SEEWHCODE"},           {"ToShelf", "ZQShelf", "SHELFCODE", "NOT_SEESHELFCODE"},
    };
    for (const QString& t : m_decl.lines) {
        if (!ZQIsIdentifier(t) || !r.HasColumn(t, QStringLiteral("LineNumber")))
            continue;
        // Every place column of the table looked at in one pass over the
        // document's lines: the first column (in the order above) naming a
        // place that is not there, at its first such line. (A line is read
        // once, whatever the number of its place columns: each column's read
        // of its own read every line again.) The lines are taken by the
        // places they name, each set of places with its first line, and
        // each set's places looked up once: the lines of a document mostly
        // name one warehouse and shelf, and a hundred lines' lookups (and on
        // a server the plan made anew for them at each save) came to half a
        // millisecond of a save.
        QStringList missing, place, code, columns;
        for (int i = 0; i < int(std::size(places)); ++i) {
            const Place& p = places[i];
            const QString col = QLatin1String(p.column);
            if (!r.HasColumn(t, col))
                continue;
            columns << col;
            missing << QStringLiteral("(%2.%1 <> '' AND NOT EXISTS (SELECT 1 FROM %3 WHERE %3.Code = %2.%1))").arg(col, t, QLatin1String(p.table));
            place << QStringLiteral("WHEN %1 THEN %2").arg(missing.last()).arg(i);
            code << QStringLiteral("WHEN %1 THEN %2.%3").arg(missing.last(), t, col);
        }
        if (missing.isEmpty())
            continue;
        QVariantList params;
        const QString where = r.KeyWhere(t, r.m_docNo, params);
        CQRowset rs(ds);
        const QString placed = columns.join(QStringLiteral(", "));
        if (!rs.Open(QStringLiteral("SELECT CASE %1 END AS Place, LineNumber, CASE %2 END AS Code FROM (SELECT MIN(LineNumber) AS LineNumber, "
                                    "%6 FROM %3 WHERE %4 GROUP BY %6) %3 WHERE %5 ORDER BY 1, 2 LIMIT 1")
                         .arg(place.join(QLatin1Char(' ')), code.join(QLatin1Char(' ')), t, where, missing.join(QStringLiteral(" OR ")), placed),
                     params))
            return ZQSide::Fail(ds);
        if (rs.IsEOF())
            continue;
        const Place& p = places[rs.GetFieldValueInt(1)];
        const int line = rs.GetFieldValueInt(2);
        r.RefuseLine(QStringLiteral("%1 %2: %3 [%4] %5")
                         .arg(ZQRes(QStringLiteral("LIST_AT")), QString::number(line + 1), ZQRes(QLatin1String(p.label)),
                              rs.GetFieldValue(3).trimmed(), ZQRes(QLatin1String(p.missing))),
                     line, QLatin1String(p.column));
        return false;
    }
    return true;
}

// --- 4. for a delete or a cancel: the side records undone, the rows removed or stamped ------------

bool ZQDocumentRoad::undoSides(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    const QString& no = r.m_storedNo;
    const bool cancel = r.m_work == ZQRoadWork::Cancel;
    const QString& h = m_decl.header;

    if (cancel) {
        // The lock above found it live; the stamp makes it cancelled.
        CMakeSQLScript f;
        if (r.HasColumn(h, QStringLiteral("CancelCode"))) {
            f.AddFieldForSave(QStringLiteral("CancelCode"), userCode());
            f.AddFieldForSave(QStringLiteral("CancelDateTime"), ZQPostingStamp(), ZQFIELD_DATETIME);
        }
        f.AddFieldForSave(QStringLiteral("IsCancel"), 1);
        QVariantList params;
        const QString where = r.KeyWhere(h, no, params);
        if (f.UpdateDB(ds, h, where, params) != 1)
            return ZQSide::Fail(ds);
        for (const QString& t : m_decl.lines) {
            if (!ZQIsIdentifier(t) || !r.HasColumn(t, QStringLiteral("IsCancel")))
                continue;
            QVariantList p;
            const QString w = r.KeyWhere(t, no, p);
            if (ds.Execute(QStringLiteral("UPDATE %1 SET IsCancel = 1 WHERE %2").arg(t, w), p) < 0)
                return false;
        }
        if (run.afterStamp && !run.afterStamp(ds))
            return ZQSide::Fail(ds);
    }

    if (m_decl.recMoneyFrom >= 0 || m_decl.payMoneyFrom >= 0) {
        ZQSideMoneyLines& m = *m_sides.money;
        const int keep = m.KeepChequesOnUndo;
        m.KeepChequesOnUndo = cancel && m_decl.keepChequesOnCancel ? 1 : 0;
        const bool ok = (m_decl.recMoneyFrom < 0 || m.UndoRecMoney(m_decl.recMoneyFrom, no))
            && (m_decl.payMoneyFrom < 0 || m.UndoPayMoney(m_decl.payMoneyFrom, no));
        m.KeepChequesOnUndo = keep;
        if (!ok)
            return ZQSide::Fail(ds);
    }
    if ((m_decl.arDeposits && !m_sides.deposits->UndoARDepositUse(no))
        || (m_decl.apDeposits && !m_sides.deposits->UndoAPDepositUse(no))
        || (m_decl.arWTaxFrom >= 0 && !m_sides.wtax->DeleteARWTaxList(m_decl.arWTaxFrom, no))
        || (m_decl.apWTaxFrom >= 0 && !m_sides.wtax->DeleteAPWTaxList(m_decl.apWTaxFrom, no))
        || (m_decl.serialKind >= 0 && !m_sides.serials->UndoSerialTrans(m_decl.serialKind, no))
        || (m_decl.lotKind >= 0 && !m_sides.lots->UndoLotLines(m_decl.lotKind, no)))
        return ZQSide::Fail(ds);
    // A cancelled tax line keeps its number; a cancelled voucher stays, marked.
    if (m_decl.outputTaxFrom != -1
        && !(cancel ? m_sides.tax->CancelOutputTax(m_decl.outputTaxFrom, no, m_decl.taxSource)
                    : m_sides.tax->DeleteOutputTax(m_decl.outputTaxFrom, no, m_decl.taxSource)))
        return ZQSide::Fail(ds);
    if (m_decl.inputTaxFrom >= 0
        && !(cancel ? m_sides.tax->CancelInputTax(m_decl.inputTaxFrom, no, m_decl.taxSource)
                    : m_sides.tax->DeleteInputTax(m_decl.inputTaxFrom, no, m_decl.taxSource)))
        return ZQSide::Fail(ds);
    if ((m_decl.glLines || m_decl.glGroup >= 0)
        && !(cancel ? m_sides.gl->CancelGLTrans(no, m_decl.glSource, 1,
                                                QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")))
                    : m_sides.gl->DeleteGLTrans(no, m_decl.glSource)))
        return ZQSide::Fail(ds);

    if (!cancel) {
        if (!m_decl.lines.isEmpty() && ZQIsIdentifier(m_decl.lines.first())) {
            QVariantList p;
            const QString w = r.KeyWhere(m_decl.lines.first(), no, p);
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(m_decl.lines.first(), w), p))
                run.lineCount = rs.GetFieldValueInt(1);
        }
        for (const QString& t : m_decl.lines) {
            if (!ZQIsIdentifier(t))
                return ZQSide::Fail(ds);
            QVariantList p;
            const QString w = r.KeyWhere(t, no, p);
            if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, w), p) < 0)
                return false;
        }
        QVariantList p;
        const QString w = r.KeyWhere(h, no, p);
        if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(h, w), p) != 1)
            return ZQSide::Fail(ds);
    }
    return true;
}

// --- 4. the sources recounted, under their lines' locks ----------------------------------------------

bool ZQDocumentRoad::sourcesPhase(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    const int qtyPoint = m_sides.ctx->QtyDecimals;
    const bool save = r.m_work == ZQRoadWork::Save;
    for (int i = 0; i < m_decl.sources.size(); ++i) {
        const ZQDocSource& s = m_decl.sources[i];
        const ZQRemainTaking* t = takingOf(s);
        if (!t)
            return ZQSide::Fail(ds);
        const QString lines = QLatin1String(s.rule->lines);
        QHash<QString, double> takes;
        QStringList docs = run.sourceDocs[i];
        // The first source taken by the stock lines also reads their items.
        ItemsRead* items = nullptr;
        if (save && !run.written.read && m_decl.stockKind > 0 && ZQIsIdentifier(m_decl.stockItem)
            && m_decl.stockLines.compare(QLatin1String(t->table), Qt::CaseInsensitive) == 0) {
            items = &run.written;
            items->itemColumn = m_decl.stockItem;
        }
        if (save && !takesOf(r, *t, r.m_docNo, takes, &docs, items))
            return false;
        docs.removeDuplicates();
        if (docs.isEmpty())
            continue;
        if (ds.Dialect().IsPostgreSQL() && r.HasTable(lines)
            && !ZQLockLines(ds, lines, QStringLiteral("DocNo"), QStringLiteral("LineNumber"), docs))
            return false;
        if (save && s.checkRemain && (!s.checkRemainWhen || s.checkRemainWhen(ds)) && !takes.isEmpty()) {
            // What each source line had left before this save, read under its
            // lock; where the takes are in base units, so is what is left, and
            // the clerk is told both in the source line's unit.
            struct Left {
                double qty, rate;
            };
            QHash<QString, Left> left;
            CQRowset rs(ds);
            QVariantList params;
            for (const QString& d : std::as_const(docs))
                params << d;
            if (!rs.Open(QStringLiteral("SELECT DocNo, LineNumber, %1%4 FROM %2 WHERE DocNo IN (%3)")
                             .arg(QLatin1String(s.rule->remain), lines, marks(docs.size()),
                                  t->ownUnit ? QStringLiteral(", ItemCode, UnitCode") : QString()),
                         params))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow()) {
                double rate = 1.0;
                if (t->ownUnit) {
                    QString unit = rs.GetFieldValue(5);
                    rate = ConvertToBaseUnitQty(ds, rs.GetFieldValue(4), unit, 1.0, 9);
                    if (!(rate > 0.0))
                        rate = 1.0;
                }
                left[lineKey(rs.GetFieldValue(1).trimmed(), rs.GetFieldValueInt(2))] = {rs.GetFieldValueDouble(3) * rate, rate};
            }
            rs.Close();
            for (auto it = takes.constBegin(); it != takes.constEnd(); ++it) {
                const double before = run.oldTakes[i].value(it.key());
                const auto l = left.constFind(it.key());
                if (l == left.constEnd() || ZQRound(it.value() - before, qtyPoint) <= 0.0)
                    continue;
                const double available = (l->qty + before) / l->rate, taking = it.value() / l->rate;
                if (ZQRound(taking - available, qtyPoint) > 0.0) {
                    // The line as the source's grid numbers it, from 1 (stored from 0).
                    const QStringList parts = it.key().split(QChar(0x1f));
                    r.Refuse(ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT"))
                                 .arg(parts.value(0), QString::number(parts.value(1).toInt() + 1), MoneyType(available, qtyPoint),
                                      MoneyType(taking, qtyPoint)));
                    return false;
                }
            }
        }
        if (!ZQRecountRemain(ds, *s.rule, docs, qtyPoint))
            return ZQSide::Fail(ds);
    }
    return true;
}

// --- 5. effects applied, queues written, the work logged ------------------------------------------------

bool ZQDocumentRoad::balance(Run& run, const QString& docNo, int sign)
{
    if (m_decl.balanceKind.isEmpty())
        return true;
    CQDataSource& ds = run.r.DataSource();
    CZQProcess p(&ds);
    const int digits = m_sides.ctx->AmountDecimals;
    p.SetAmountDecimals(digits);
    const int rc = p.ProcessDocument(m_decl.balanceKind, docNo, sign);
    if (rc == kZQProcessShort) {
        // Another document took from the same open amount first.
        run.r.Refuse(ZQRes(QStringLiteral("OPEN_AMOUNT_SHORT"))
                         .arg(p.ShortKey(), MoneyType(p.ShortBalance(), digits), MoneyType(p.ShortAmount(), digits)));
        return false;
    }
    return rc == kZQProcessOk || ZQSide::Fail(ds);
}

bool ZQDocumentRoad::applyPhase(Run& run)
{
    ZQDocRoad& r = run.r;
    if (r.m_work == ZQRoadWork::Save && !balance(run, r.m_docNo, +1))
        return false;
    if (!hookSaid(r, m_hooks.OnApply(r)))
        return false;
    // The partners' cheque figures from the register as the unit leaves it.
    const int moneyFrom = m_decl.recMoneyFrom >= 0 ? m_decl.recMoneyFrom : m_decl.payMoneyFrom;
    return moneyFrom < 0
        || ZQChequeFigures::RecountDocument(r.DataSource(), m_decl.recMoneyFrom >= 0 ? 0 : 1, moneyFrom,
                                            r.m_work == ZQRoadWork::Save ? r.m_docNo : QString(), run.chequePartners)
        || ZQSide::Fail(r.DataSource());
}

bool ZQDocumentRoad::queuePhase(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    const bool save = r.m_work == ZQRoadWork::Save;
    const int queueCase = !save ? kQueueDeleted : r.IsNew() ? kQueueNew : kQueueChanged;
    const QString& no = save ? r.m_docNo : r.m_storedNo;
    const QString date = save ? r.m_docDate : r.m_storedDate;

    // The lines the log counts, when the read of the items counted them.
    bool linesCounted = false;
    if (m_decl.stockKind > 0 && !m_decl.stockLines.isEmpty()) {
        if (save) {
            int lines = 0;
            run.newItems.clear();
            if (run.written.read && run.written.writes == ZQTableWrites(ds, m_decl.stockLines)) {
                // Read with the lines' takes, and not written since.
                run.newItems = run.written.items;
                lines = run.written.lines;
            } else {
                QVariantList params;
                const QString where = r.KeyWhere(m_decl.stockLines, no, params);
                CQRowset rs(ds);
                if (!rs.Open(QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3 GROUP BY %1")
                                 .arg(m_decl.stockItem, m_decl.stockLines, where),
                             params))
                    return false;
                for (; !rs.IsEOF(); rs.FetchRow()) {
                    run.newItems << rs.GetFieldValue(1).trimmed();
                    lines += rs.GetFieldValueInt(2);
                }
            }
            if (!m_decl.lines.isEmpty() && m_decl.lines.first().compare(m_decl.stockLines, Qt::CaseInsensitive) == 0) {
                run.lineCount = lines;
                linesCounted = true;
            }
        }
        // What a stored document's items held before this change moved them
        // (nothing has costed it yet), for the notice of the places it leaves short.
        if (!r.IsNew()) {
            QStringList items = run.oldItems + run.newItems;
            items.removeDuplicates();
            QList<std::pair<QString, double>> places;
            if (!ZQRoadNotices::OnHandByPlace(ds, items, places))
                return ZQSide::Fail(ds);
            for (const auto& [place, qty] : std::as_const(places))
                run.onHandBefore.insert(place, qty);
        }
        auto queue = [&](const QStringList& items, const QString& when) {
            for (const QString& item : items)
                if (!item.isEmpty() && item != QLatin1String(".")
                    && !QueueStockProcess(ds, item, when, m_decl.stockKind, queueCase, 0, true))
                    return false;
            return true;
        };
        // The stored version's items from its own date, so that what it moved is recounted too.
        QStringList gone = run.oldItems;
        if (save && r.m_storedDate == date)
            for (const QString& i : std::as_const(run.newItems))
                gone.removeAll(i);
        if (!queue(gone, r.m_storedDate.isEmpty() ? date : r.m_storedDate) || !queue(save ? run.newItems : QStringList(), date))
            return ZQSide::Fail(ds);
        if (!LogDocTrans(ds, no, date, m_decl.stockKind, queueCase, userCode(), true))
            return ZQSide::Fail(ds);
    }

    if (m_decl.glGroup >= 0) {
        const int source = m_decl.glSource;
        auto unqueue = [&](const QString& n) {
            return n.isEmpty()
                || ds.Execute(QStringLiteral("DELETE FROM ZQGLPostque WHERE DocNo = ? AND Source = ?"), {n, source}) >= 0;
        };
        if (!save || (m_decl.glLines && m_sides.gl->IsManualKey == 1)) {
            // Nothing to post: the document is gone, or its voucher keyed by hand.
            if (!unqueue(no) || !unqueue(r.m_storedNo))
                return false;
        } else {
            CGLTLSProcess& p = *m_sides.posting;
            p.m_OldDocNo = r.m_storedNo;
            p.m_DocNo = no;
            p.m_DocDate = date;
            p.m_Source = source;
            p.m_GLGroup = m_decl.glGroup;
            if (!r.IsNew() && r.m_storedNo != no
                && (!unqueue(r.m_storedNo) || !m_sides.gl->DeleteGLTrans(r.m_storedNo, source)))
                return ZQSide::Fail(ds);
            // Queued inside the unit: a save that commits is never left
            // unposted. One that posts at once is queued by the posting
            // phase only where it is not posted in the unit, rather than
            // queued here and taken out again.
            run.queueLater = m_sides.createGLTrans == 1 && !CGLTLSProcess::SourceTable(source).isEmpty();
            if (!run.queueLater && p.QueueDocument() != ZQPostStatus::Queued)
                return ZQSide::Fail(ds);
        }
    }

    const QString text = r.m_work == ZQRoadWork::Save    ? m_decl.logSave
                         : r.m_work == ZQRoadWork::Delete ? m_decl.logDelete
                                                          : m_decl.logCancel;
    if (!text.isEmpty() || m_decl.logCommand != 0) {
        if (save && !linesCounted && !m_decl.lines.isEmpty() && ZQIsIdentifier(m_decl.lines.first())) {
            QVariantList p;
            const QString w = r.KeyWhere(m_decl.lines.first(), no, p);
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(m_decl.lines.first(), w), p))
                run.lineCount = rs.GetFieldValueInt(1);
        }
        const int action = r.m_work == ZQRoadWork::Delete ? LOGBOOK_DELETE
                           : (r.m_work == ZQRoadWork::Cancel || !r.IsNew()) ? LOGBOOK_EDIT
                                                                            : LOGBOOK_NEW;
        if (r.HasTable(QStringLiteral("ZQUserLogBook"))
            && AddUserLogBook(ds, ZQRes(text), 0, action, m_decl.logCommand, date, no, run.lineCount) != 1)
            return ZQSide::Fail(ds);
    }
    return true;
}

// --- 5. the voucher of a document that posts at once, in the document's unit ---------------------------

// Queued for the posting queue, the document's voucher is valued now all the
// same, writing nothing, so that one that would not balance (a format or a
// book that lost a side) refuses the save rather than being written
// unconfirmed when the queue is posted. Its goods are costed here first where
// the program costs them itself; where a processing service costs them later
// the voucher's amounts are not known yet and it is not checked.
bool ZQDocumentRoad::checkQueuedVoucher(Run& run, const std::function<bool(const CGLTLSProcess&)>& refused)
{
    CQDataSource& ds = run.r.DataSource();
    bool costed = false;
    if (!(run.newItems.isEmpty() && run.oldItems.isEmpty())) {
        if (!ZQCostInUnit(ds, run.oldItems + run.newItems, costed))
            return ZQSide::Fail(ds);
        if (!costed)
            return true;
    }
    return checkVoucher(run, refused);
}

// The document's voucher valued on the unit's connection, writing nothing:
// false (the work refused or failed) when it would not balance or its number
// is another source's voucher in its book.
bool ZQDocumentRoad::checkVoucher(Run& run, const std::function<bool(const CGLTLSProcess&)>& refused)
{
    CQDataSource& ds = run.r.DataSource();
    CGLTLSProcess& p = *m_sides.posting;
    CQDataSource* own = p.DataSource();
    p.SetDataSource(&ds);
    p.m_CheckOnly = true;
    const ZQPostStatus status = p.PostGLNow(0);
    p.m_CheckOnly = false;
    p.SetDataSource(own);
    // What the valuing read serves the build after the commit, and no other.
    if (!run.postAgain)
        p.m_Kept.reset();
    if (refused(p))
        return false;
    if (status == ZQPostStatus::Failed)
        return ZQSide::Fail(ds);
    p.SetLastError(QString());
    return true;
}

bool ZQDocumentRoad::postPhase(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    // Nothing of a document whose voucher does not balance, or whose number
    // another source's voucher holds in its book, is kept.
    const auto refused = [&](const CGLTLSProcess& p) {
        bool taken = false;
        const QString text = ZQVoucherRefusal(p, &taken);
        if (text.isEmpty())
            return false;
        r.Refuse(text, taken ? m_decl.numberControl : 0);
        return true;
    };
    if (r.m_work != ZQRoadWork::Save || (m_sides.gl && m_sides.gl->IsManualKey == 1 && (m_decl.glLines || m_decl.glGroup < 0)))
        return true;
    if (ZQVoucherAdapter own; m_decl.glGroup < 0 && m_hooks.OnOwnVoucher(r, own)) {
        CGLTLSProcess p(&ds);
        p.m_AmountDecimals = m_sides.ctx ? m_sides.ctx->AmountDecimals : 2;
        p.m_Source = own.source;
        p.m_DocNo = r.m_docNo;
        p.m_OldDocNo = r.m_storedNo;
        const int built = ZQBuildVouchers(p, own);
        if (built < 0)
            return ZQSide::Fail(ds);
        if (refused(p))
            return false;
        run.posted = built > 0;
        if (!run.posted)
            run.voucherLeftOut = p.m_Problems;
        return true;
    }
    if (m_decl.glGroup < 0 || !m_sides.posting || (m_decl.glLines && m_sides.gl && m_sides.gl->IsManualKey == 1))
        return true;
    CGLTLSProcess& p = *m_sides.posting;
    if (CGLTLSProcess::SourceTable(p.m_Source).isEmpty())
        return true;
    if (m_sides.createGLTrans != 1)
        return checkQueuedVoucher(run, refused);
    // Not written in the unit (built after the commit, or left out), the
    // voucher waits in the posting queue, queued in the same unit.
    return postAtOnce(run, refused) && (run.posted || !run.queueLater || p.QueueDocument() == ZQPostStatus::Queued
                                        || ZQSide::Fail(ds));
}

bool ZQDocumentRoad::postAtOnce(Run& run, const std::function<bool(const CGLTLSProcess&)>& refused)
{
    CQDataSource& ds = run.r.DataSource();
    CGLTLSProcess& p = *m_sides.posting;
    // The voucher reads the costs of the items the document moves. Where the
    // program costs them itself, they are costed here, in the unit, so that
    // the voucher is built from them and one that does not balance refuses
    // the save like any other. Where they are costed only after the commit,
    // the voucher is built once, from them: here it is only valued, so that
    // one that would not balance refuses the save all the same, and it is
    // never written short of its costs. A processing service costs them and
    // then posts the queue, where the document waits; the costing after the
    // commit is followed by its posting. Where nothing costs them it is built
    // now, from what the document holds.
    const bool moves = !(run.newItems.isEmpty() && run.oldItems.isEmpty());
    bool costed = false;
    if (moves && !ZQCostInUnit(ds, run.oldItems + run.newItems, costed))
        return ZQSide::Fail(ds);
    // Stock issues, their returns and finished goods post what their costing
    // gave their lines, which only the costing gives.
    if (!costed && (p.m_Source == 21 || p.m_Source == 22 || p.m_Source == 23)) {
        run.postAgain = true;
        return true;
    }
    if (moves && !costed) {
        bool afterCommit = false;
        {
            QMutexLocker lock(&g_costingMutex);
            afterCommit = bool(costing());
        }
        if (ZQProcessServiceRunning(ds))
            return checkVoucher(run, refused);
        if (afterCommit) {
            run.postAgain = true;
            return checkVoucher(run, refused);
        }
    }
    // On the unit's own connection, whatever the form's posting object names.
    CQDataSource* own = p.DataSource();
    p.SetDataSource(&ds);
    const ZQPostStatus status = p.PostGLNow(0);
    p.SetDataSource(own);
    if (refused(p))
        return false;
    if (status == ZQPostStatus::Failed)
        return ZQSide::Fail(ds);
    if (status != ZQPostStatus::Posted)
        return true; // left in the queue (no format yet), as the unit queued it
    run.posted = true;
    return true;
}
