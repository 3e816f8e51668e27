/*
 * Writes the rows that saved documents leave behind for later processing and answers whether such
 * rows still wait. Stock rows and log rows pass their date through one converter that remembers
 * its last result, so a save of many lines converts its date once. Order lines are flagged again
 * in one statement for the whole list of documents. The item queue helpers work in memory, with a
 * list for the order and a key set for the duplicates.
 */
#include "ZQDocQueues.h"

#include "ZQDataAccess.h"
#include "ZQStockService.h"
#include "ZQDocSettings.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <utility>

namespace {
// A save queues each of its items with its document's date: the last date
// converted is kept (some 9,000 instructions a conversion, a hundred a save
// of a hundred items).
QVariant dateValue(const QString& text, bool christianYear)
{
    struct Last {
        QString text;
        bool christianYear = false;
        QVariant value;
        bool set = false;
    };
    // One entry per thread, so no lock is needed. Both the text and the era must match, since the
    // same text gives another date in the other era.
    static thread_local Last last;
    if (last.set && last.christianYear == christianYear && last.text == text)
        return last.value;
    const QString d = ZQDocDateToDb(text, christianYear);
    // A text that is no valid date is kept as an empty QVariant, which binds as NULL, and is
    // remembered like a good one.
    last = {text, christianYear, d.isEmpty() ? QVariant() : QVariant(d), true};
    return last.value;
}
} // namespace

bool QueueStockProcess(CQDataSource& ds, const QString& itemCode, const QString& docDate, int kind, int processCase,
                       int flag, bool christianYear)
{
    return ZQQueueStockRow(ds, itemCode, dateValue(docDate, christianYear), flag, kind, processCase);
}

bool LogDocTrans(CQDataSource& ds, const QString& docNo, const QString& docDate, int kind, int mode,
                 const QString& userCode, bool christianYear, const QDateTime& now)
{
    const QDateTime at = now.isValid() ? now : QDateTime::currentDateTime();
    // The stamp carries a fourth two-digit group, as in 2024/01/05 09:07:03:00.
    const QString stamp = at.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral(":00");
    return ds.Execute(QStringLiteral("INSERT INTO doctrans (docno,docdate,doctype,docmode,isprocess,docuser,doctimestamp) "
                                     "VALUES (?,?,?,?,0,?,?)"),
                      QVariantList{docNo, dateValue(docDate, christianYear), kind, mode, userCode.left(10), stamp})
        == 1;
}

bool ResetDocProcessFlag(CQDataSource& ds, const QString& table, const QStringList& docNos)
{
    const QString t = table.toLower();
    // A table name cannot be bound as a parameter and goes into the SQL text below, so only these
    // two names get past this point.
    if (t != QLatin1String("zqpurchaseordersub") && t != QLatin1String("zqsaleordersub"))
        return false;
    // An empty list would build IN (), which is not valid SQL; having nothing to reset counts as
    // success.
    if (docNos.isEmpty())
        return true;
    QStringList marks;
    QVariantList params;
    for (const QString& no : docNos) {
        marks << QStringLiteral("?");
        params << no;
    }
    return ds.Execute(QStringLiteral("UPDATE %1 SET IsProcess = 0 WHERE DocNo IN (%2)").arg(t, marks.join(QLatin1Char(','))),
                      params)
        >= 0;
}

void WarnStockProcessPending(CQDataSource& ds, const QString& itemCode)
{
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT COUNT(*) AS counter FROM ProcessStock WHERE ItemCode = ?"), QVariantList{itemCode})
        && !rs.IsEOF() && rs.GetFieldValueInt(QStringLiteral("counter")) > 0)
        AfxMessageBox(ZQRes(QStringLiteral("PROCESS_ALRET")), MB_OK);
}

bool CountGLPostQueue(CQDataSource& ds)
{
    TRACEERR_OFF;
    CQRowset rs(ds);
    const bool any = rs.Open(QStringLiteral("SELECT COUNT(*) AS aaa FROM ZQGLPostque"), QVariantList{}) && !rs.IsEOF()
        && rs.GetFieldValueInt(QStringLiteral("aaa")) > 0;
    // Reached on every path: a return placed between the two macros would skip it. A query that
    // fails gives false, the same as an empty queue.
    TRACEERR_ON;
    return any;
}

// Each character folded on its own, a surrogate pair as one, as the case-blind
// comparison does; a set of keys then finds a code without comparing it with
// every one before.
QString ZQCaseBlindKey(const QString& code)
{
    QString key;
    key.reserve(code.size());
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c.isHighSurrogate() && i + 1 < code.size() && code.at(i + 1).isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, code.at(i + 1)));
            key += QString::fromUcs4(&folded, 1);
            // The low half was folded together with its high half, so it is stepped over. A
            // surrogate without its partner takes the other branch.
            ++i;
        } else {
            key += c.toCaseFolded();
        }
    }
    return key;
}

void ZQQueueItemOnce(QStringList& queue, QSet<QString>& keys, const QString& code)
{
    QString key = ZQCaseBlindKey(code);
    if (keys.contains(key))
        return;
    // After "A01" and then "a01" the queue holds only "A01".
    keys.insert(std::move(key));
    queue << code;
}
