// The document road's checks that depend on other rows (step 2, after the
// locks): the number, the period, the tax numbers, the later documents that
// take the stored one, and the form's own questions, in one read.

#include "ZQDocumentRoadRun.h"

#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQPeriodGuard.h"
#include "ZQSideLots.h"
#include "ZQSideSerials.h"
#include "ZQSql.h"
#include "ZQStockEngine.h"
#include "ZQStockService.h"
#include "ZQTexts.h"

using zqroad::hookSaid;

namespace {
// The read of how many other rows hold the document's tax numbers.
void taxNumbersRead(const ZQDocumentDecl& decl, const ZQDocRoad& r, const QStringList& numbers, QString& sql, QVariantList& params)
{
    // The document's own tax rows are those under its number (the stored
    // one, a new document's the one it is given); every other one counts,
    // every number of the document in one read.
    const QString& own = r.IsNew() ? r.DocNo() : r.StoredNo();
    const QString in = numbers.size() == 1
        ? QStringLiteral("TaxNo = ?")
        : QStringLiteral("TaxNo IN (%1)").arg(QStringList(numbers.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    if (decl.outputTaxFrom != -1) {
        sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM ZQOutputTax WHERE %1 AND NOT (SaveFrom = ? AND DocNo = ?))").arg(in);
        for (const QString& n : numbers)
            params << n;
        params << decl.outputTaxFrom << own.trimmed();
        if (decl.taxNumberInHeaders && ZQIsIdentifier(decl.header) && ZQIsIdentifier(decl.number)) {
            sql += QStringLiteral(" + (SELECT COUNT(*) FROM %1 WHERE %2 AND %3 <> ?)").arg(decl.header, in, decl.number);
            for (const QString& n : numbers)
                params << n;
            params << r.StoredNo();
        }
    } else {
        sql = QStringLiteral("SELECT COUNT(*) FROM ZQInputTax WHERE %1 AND COALESCE(ApCode, '') = ? AND COALESCE(IsCancel, 0) = 0"
                             " AND SaveFrom >= 0 AND NOT (SaveFrom = ? AND DocNo = ?)")
                  .arg(in);
        for (const QString& n : numbers)
            params << n;
        params << r.Values().partyCode.trimmed() << decl.inputTaxFrom << own.trimmed();
    }
}
} // namespace

// --- 2. checks that depend on other rows ------------------------------------------------------------

bool ZQDocumentRoad::checkPhase(Run& run)
{
    ZQDocRoad& r = run.r;
    CQDataSource& ds = r.DataSource();
    // What a closed period holds stays there: a stored document dated in one is
    // neither moved out, deleted nor cancelled (its voucher, stock and debts
    // belong to the closed books).
    if (!r.IsNew() && r.HasTable(QStringLiteral("ZQPeriod")) && ZQIsInClosedPeriod(ds, r.m_storedDate)) {
        r.Refuse(ZQRes(QStringLiteral("DOC_IN_CLOSED_PERIOD")));
        return false;
    }
    if (r.m_work == ZQRoadWork::Save) {
        if (r.m_docNo.isEmpty()) {
            r.Refuse(ZQRes(QStringLiteral("CANNOT_SAVE_NOTDOCNO")));
            return false;
        }
        // Whether its number is taken, whether its date's period is open
        // (the first covering it, periods in their order, that is not
        // closed) and how many other rows hold its tax numbers: one read.
        const bool newNumber = r.m_docNo != r.m_storedNo;
        const bool periods = r.HasTable(QStringLiteral("ZQPeriod"));
        const QStringList taxNos = taxNumbers(run);
        QStringList parts;
        QVariantList params;
        if (newNumber)
            parts << QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE %2)").arg(m_decl.header, r.KeyWhere(m_decl.header, r.m_docNo, params));
        if (periods) {
            parts << QStringLiteral("(SELECT CASE WHEN Status <> 0 THEN 1 ELSE 0 END FROM ZQPeriod WHERE ? BETWEEN StartDate AND StopDate"
                                    " ORDER BY StartDate, PeriodNo LIMIT 1)");
            params << r.m_docDate;
        }
        if (!taxNos.isEmpty()) {
            QString sql;
            taxNumbersRead(m_decl, r, taxNos, sql, params);
            parts << QLatin1Char('(') + sql + QLatin1Char(')');
        }
        // Whether a processing service costs the goods, which the posting
        // asks before it costs them in the unit, or before it leaves them to
        // the costing after the commit: read here, with the rest.
        const QString serviceProbe = m_decl.stockKind > 0 && m_decl.glGroup >= 0 && !parts.isEmpty()
            ? ZQProcessServiceProbe(ds)
            : QString();
        if (!serviceProbe.isEmpty())
            parts << serviceProbe;
        // Which kinds the look at a new document's stamp after the commit
        // would search hold a document of its day: none, and it is not sent.
        const QString sameDay = r.IsNew() && !m_decl.stockLines.isEmpty() && !parts.isEmpty()
            ? ZQStockSameDayQuestion(ds, m_decl.stockLines, r.m_docDate, params)
            : QString();
        if (!sameDay.isEmpty())
            parts << QLatin1Char('(') + sameDay + QLatin1Char(')');
        else if (r.IsNew() && !parts.isEmpty())
            run.sameDaySources = 0;
        // The form's own questions, in the same read.
        m_hooks.OnAskWithChecks(r);
        const int asksAt = int(parts.size());
        for (const QString& a : std::as_const(r.m_asks))
            parts << QLatin1Char('(') + a + QLatin1Char(')');
        params += r.m_askParams;
        if (!parts.isEmpty()) {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")), params) || rs.IsEOF())
                return false;
            int col = 1;
            if (newNumber && rs.GetFieldValueInt(col++) > 0) {
                r.RefuseNumberTaken();
                return false;
            }
            if (periods && (r.m_docDate.isEmpty() || rs.GetFieldValueInt(col++) != 1)) {
                r.Refuse(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")), m_decl.dateControl);
                return false;
            }
            if (!taxNos.isEmpty())
                run.taxTaken = rs.GetFieldValueInt(col++);
            if (!serviceProbe.isEmpty())
                ZQNoteProcessServiceRunning(ds, rs.GetFieldValueInt(col++) != 0);
            if (!sameDay.isEmpty())
                run.sameDaySources = rs.GetFieldValueEx(col++).toLongLong();
            for (int i = 0; i < r.m_asks.size(); ++i)
                r.m_answers << rs.GetFieldValue(asksAt + i + 1);
            r.m_answered = true;
        }
    }
    // Goods of a lot this document brought in that later documents took stay
    // theirs: the document is neither deleted nor cancelled under them.
    if (r.m_work != ZQRoadWork::Save && m_decl.lotKind >= 0 && m_sides.lots) {
        const QString lot = m_sides.lots->TakenLot(m_decl.lotKind, r.m_storedNo);
        if (!lot.isEmpty()) {
            r.Refuse(ZQRes(QStringLiteral("LOT_TAKEN_NOT_REMOVED")).arg(lot));
            return false;
        }
    }
    // Nor under a serial number it moved that another document moved on
    // since: the undo would put the unit where the stock no longer is.
    if (r.m_work != ZQRoadWork::Save && m_decl.serialKind >= 0 && m_sides.serials) {
        QString holder;
        const QString unit = m_sides.serials->MovedOnUnit(m_decl.serialKind, r.m_storedNo, &holder);
        if (!unit.isEmpty()) {
            r.Refuse(ZQRes(QStringLiteral("SERIAL_MOVED_NOT_REMOVED")).arg(unit, holder));
            return false;
        }
    }
    if (!hookSaid(r, m_hooks.OnCheckStored(r)))
        return false;
    return notTakenByLater(run) && taxNumberFree(run);
}

bool ZQDocumentRoad::notTakenByLater(Run& run)
{
    ZQDocRoad& r = run.r;
    if (r.IsNew())
        return true;
    for (int g = 0; g < m_decl.takenBy.size(); ++g)
        if (!m_decl.takenBy.at(g).askedByForm && !r.m_takerAsked.value(g) && !r.NotTaken(g))
            return false;
    return true;
}

QList<int> ZQDocumentRoad::TakerCounts(CQDataSource& ds, const ZQDocumentDecl& decl, const QString& docNo)
{
    const ZQDialect& dialect = ds.Dialect();
    // Every group's live rows, a column each, in one statement.
    QStringList groups;
    QVariantList params;
    QList<int> counts;
    for (const ZQDocumentDecl::TakerGroup& g : decl.takenBy) {
        QStringList parts;
        for (const ZQDocTaker& t : g.takers) {
            if (!ZQIsIdentifier(t.table) || !ZQIsIdentifier(t.column) || !dialect.TableExists(ds, t.table))
                continue;
            QString condition = t.condition.isEmpty() ? QStringLiteral("1 = 1") : t.condition;
            for (const QString& c : t.conditionColumns)
                if (!dialect.ColumnExists(ds, t.table, c)) {
                    condition = QStringLiteral("1 = 1");
                    break;
                }
            parts << QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3)").arg(t.table, t.column, condition);
            params << docNo;
        }
        groups << (parts.isEmpty() ? QStringLiteral("0") : parts.join(QStringLiteral(" + ")));
        counts << 0;
    }
    if (groups.isEmpty() || params.isEmpty())
        return counts;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT ") + groups.join(QStringLiteral(", ")), params))
        return QList<int>(counts.size(), -1);
    for (int g = 0; g < counts.size(); ++g)
        counts[g] = rs.IsEOF() ? 0 : rs.GetFieldValueInt(g + 1);
    return counts;
}

bool ZQDocRoad::NotTaken(int group)
{
    if (IsNew() || group < 0 || group >= m_decl->takenBy.size())
        return true;
    if (m_takerCounts.isEmpty())
        m_takerCounts = ZQDocumentRoad::TakerCounts(*m_ds, *m_decl, m_storedNo);
    while (m_takerAsked.size() <= group)
        m_takerAsked << false;
    m_takerAsked[group] = true;
    const int n = m_takerCounts.value(group);
    if (n < 0)
        return false; // the read failed: the unit fails with it
    if (n == 0)
        return true;
    const ZQDocumentDecl::TakerGroup& g = m_decl->takenBy.at(group);
    const QString& key = m_work == ZQRoadWork::Save ? g.save : m_work == ZQRoadWork::Delete ? g.del : g.cancel;
    if (key.isEmpty())
        return true; // a group that holds the document only against this work's others
    Refuse(ZQRes(key));
    return false;
}

QStringList ZQDocumentRoad::taxNumbers(const Run& run) const
{
    const ZQDocRoad& r = run.r;
    if (r.m_work != ZQRoadWork::Save || m_decl.taxNumberControl == 0)
        return {};
    QStringList numbers;
    for (const QString& n : QStringList{r.m_values->taxNo} + r.m_values->taxNos)
        if (const QString t = n.trimmed(); !t.isEmpty() && !numbers.contains(t))
            numbers << t;
    return numbers;
}

QStringList ZQDocumentRoad::taxNumberKeys(const Run& run) const
{
    QStringList keys;
    // A supplier's number is its own: another supplier's of the same text is free.
    for (const QString& taxNo : taxNumbers(run))
        keys << (m_decl.outputTaxFrom != -1 ? QStringLiteral("ZQOutputTax|TaxNo|%1").arg(taxNo)
                                            : QStringLiteral("ZQInputTax|TaxNo|%1|%2").arg(run.r.m_values->partyCode, taxNo));
    return keys;
}

bool ZQDocumentRoad::taxNumberFree(Run& run)
{
    const QStringList numbers = taxNumbers(run);
    if (numbers.isEmpty())
        return true;
    ZQDocRoad& r = run.r;
    long taken = 0;
    if (run.taxTaken) {
        taken = *run.taxTaken;
    } else {
        QString sql;
        QVariantList params;
        taxNumbersRead(m_decl, r, numbers, sql, params);
        CQRowset rs(r.DataSource());
        if (!rs.Open(sql, params))
            return false;
        taken = rs.IsEOF() ? 0 : rs.GetFieldValueInt(1);
    }
    if (taken == 0)
        return true;
    r.Refuse(ZQRes(QStringLiteral("DUPLICATE_TAXNO")), m_decl.taxNumberControl);
    return false;
}
