/*
 * Answers how much stock an item has, either now or as of a past document date. A past balance is
 * first asked for as a row in FunctionStock under the document's request key, then read from
 * FunctionStockResult under keys starting with it; today's balance comes from the stock tables
 * directly. RequestStockBalanceCalc therefore has to succeed before the reading functions are
 * called with the same key and date, as ZQBackDatedShortages does for its lines.
 * ZQForgetStockRequests clears both tables for a key once its answers are no longer wanted. The
 * two tables are the only state shared between these calls, apart from the look-ups kept in the
 * settings.
 */
#include "ZQStockRequest.h"

#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSql.h"
#include "ZQStockEngine.h"
#include "ZQStockService.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QSet>
#include <QThread>

// The date is that of the computer the program runs on, not of the database server.
QDate ZQStockClock::Today() const { return QDate::currentDate(); }
// Blocks the calling thread for the whole time; no events are handled meanwhile.
void ZQStockClock::Wait(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// One clock for the whole program, made at the first call and living until exit, so the reference
// may be kept.
ZQStockClock& ZQDefaultStockClock()
{
    static ZQStockClock clock;
    return clock;
}

namespace {

// Runs a query whose result column must be named SumQty. A query that fails or yields no row
// counts as 0.0, so callers can't tell it from an empty stock.
double firstSum(CQDataSource& ds, const QString& sql, const QVariantList& params, int digits)
{
    CQRowset rs(ds);
    if (!rs.Open(sql, params) || rs.IsEOF())
        return 0.0;
    return rs.GetFieldValueDouble(QStringLiteral("SumQty"), digits);
}

// The results of a request key: "SessionId LIKE key%" with the key's own
// wildcards taken literally.
QString sessionLike() { return QStringLiteral("SessionId LIKE ?") + QLatin1String(kZQLikeEscape); }

// Compares as plain text, which orders dates only because both begin with the year: a text
// starting with 2023 sorts before one starting with 2024 whatever follows. Both must use the same
// calendar. An empty date is not past.
bool isPastYearFirst(const QString& converted, const QString& today)
{
    return !converted.isEmpty() && converted.compare(today, Qt::CaseInsensitive) != 0 && converted < today;
}

} // namespace

// The closing bar ends the document number, so that a search by leading text stays within one
// document: without it the key of X1 would also match the rows of X10, while "X1|" does not begin
// "X10|".
QString ZQStockRequestKey(const QString& prefix, const QString& docNo)
{
    // Upper case, as the requests store their keys.
    return (prefix + docNo + QLatin1Char('|')).toUpper();
}

// Builds the LIKE pattern for the rows whose SessionId starts with the key. It belongs with the
// escape clause that sessionLike and ZQForgetStockRequests append; used without it, wildcards in a
// document number would not be taken literally.
QString ZQStockAnswersPattern(const QString& requestKey)
{
    // Without a key nothing is read: a bare "%" would read every document's answers.
    const QString key = requestKey.toUpper();
    return key.isEmpty() ? QString() : ZQLikeStartsWith(key);
}

// Deletes the requests and the answers of one key. Another call to RequestStockBalanceCalc is
// needed before past balances can be read under this key again.
void ZQForgetStockRequests(CQDataSource& ds, const QString& requestKey)
{
    const QString pattern = ZQStockAnswersPattern(requestKey);
    // An empty key deletes nothing, rather than the rows of every document.
    if (pattern.isEmpty())
        return;
    // The pattern is cast, not bound bare: SQLite compiles a statement whose
    // LIKE takes a bare value again for every new value (to look for an index
    // range it could use; these columns have none such), and a form clears its
    // requests after every save.
    const auto remove = [](const char* table) {
        return QStringLiteral("DELETE FROM %1 WHERE SessionId LIKE CAST(? AS TEXT)%2").arg(QLatin1String(table), QLatin1String(kZQLikeEscape));
    };
    // Either table may be absent from a database, so each is looked for before it is named in a
    // statement.
    const bool requests = ds.Dialect().TableExists(ds, QStringLiteral("FunctionStock"));
    const bool answers = ds.Dialect().TableExists(ds, QStringLiteral("FunctionStockResult"));
    // On a server both go in one statement, one round trip: a form clears
    // its requests after every save, outside the save's unit of work.
    if (requests && answers && ds.Dialect().IsPostgreSQL()) {
        // PostgreSQL carries out a DELETE inside WITH even though the main statement never refers
        // to it. The pattern is bound twice, once for each DELETE.
        ds.Execute(QStringLiteral("WITH requests AS (%1) %2").arg(remove("FunctionStock"), remove("FunctionStockResult")), {pattern, pattern});
        return;
    }
    if (requests)
        ds.Execute(remove("FunctionStock"), {pattern});
    if (answers)
        ds.Execute(remove("FunctionStockResult"), {pattern});
}

// An empty date, today's date and a date that can't be converted all count as not past, which
// sends callers to the current balances. Dates after today do so too.
bool ZQIsPastDisplayDate(const QString& displayDate, const QDate& today, bool christianYear)
{
    const QString todayText = ZQTodayText(today, christianYear);
    if (displayDate.isEmpty() || displayDate.compare(todayText, Qt::CaseInsensitive) == 0)
        return false;
    return isPastYearFirst(ZQDisplayDateYearFirst(displayDate), todayText);
}

// Files the request for one item and waits until it is marked finished. NotNeeded means that no
// past balance has to be worked out, Answered that the results can be read, and TimedOut that the
// user has already been told, so the caller should not report it again.
ZQStockRequestResult RequestStockBalanceCalc(CQDataSource& ds, const QString& requestKey, const QString& displayDate,
                                             const QString& itemCode, const ZQDocSettings& s, ZQStockClock& clock)
{
    // With this setting on, a line without an item, or with a lone dot as its item, leaves before
    // any database access.
    if (s.isNoStockReword == 1 && (itemCode.isEmpty() || itemCode == QLatin1String(".")))
        return ZQStockRequestResult::NotNeeded;
    int stockProcess = 0, stockType = 0;
    {
        ZQKeptRow rs;
        // An unknown item gets no request; the card is read through the document's kept look-ups,
        // so several lines with one item need not read it again.
        if (!ZQDocLookups::Row(s.lookups, ds, QStringLiteral("SELECT StockProcess,StockType FROM ZQItem WHERE Code = ?"), itemCode, rs))
            return ZQStockRequestResult::NotNeeded;
        stockProcess = rs.Int(1);
        stockType = rs.Int(2);
    }
    // In location mode 0 only items whose StockProcess is 1 are worked out for a past date.
    if (s.stockLocationMode == 0 && stockProcess != 1)
        return ZQStockRequestResult::NotNeeded;
    const QString key = requestKey.toUpper();
    const QString item = itemCode.toUpper();
    if (!ZQIsPastDisplayDate(displayDate, clock.Today(), s.christianYear))
        return ZQStockRequestResult::NotNeeded;
    if (stockType == 1 || stockType == 7)
        return ZQStockRequestResult::NotNeeded;

    // The text is cut to 255 characters once and then used for the update, the insert and the
    // polling alike, so a very long code still finds its own row.
    const QString request = (QLatin1String(kStockRequestItemPrefix) + item).left(255);
    const QString finalDate = ZQDocDateToDb(displayDate, s.christianYear);
    // An earlier request for the same key and item is reused. Setting IsFinish back to 0 matters:
    // otherwise the mark left by the previous calculation, perhaps for another date, would be
    // taken as the answer to this one.
    const long changed = ds.Execute(QStringLiteral("UPDATE FunctionStock SET SessionId = ?, FunctionId = ?, ItemCode = ?, "
                                                   "FinalDate = ?, IsFinish = 0 WHERE SessionId = ? AND ItemCode = ?"),
                                    QVariantList{key, kFunctionStockAtDate, request, finalDate, key, request});
    // No row was changed, so this is the first request for the item under this key.
    if (changed <= 0)
        ds.Execute(QStringLiteral("INSERT INTO FunctionStock (SessionId,FunctionId,ItemCode,IsFinish,FinalDate) "
                                  "VALUES (?,?,?,0,?)"),
                   QVariantList{key, kFunctionStockAtDate, request, finalDate});

    // Without a service the program answers at once.
    if (ZQStockInProcess() && !ds.InUnitOfWork() && !ZQProcessServiceRunning(ds)) {
        // Answers the open requests of this key within the program. The mark is read back instead
        // of assuming success; a request still unfinished goes on to the polling below.
        ZQAnswerStockRequests(ds, key);
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT IsFinish FROM FunctionStock WHERE SessionId = ? AND ItemCode = ?"), QVariantList{key, request})
            && !rs.IsEOF() && rs.GetFieldValueInt(1) != 0)
            return ZQStockRequestResult::Answered;
    }
    // Waits one second before each look, so the longest wait is about kStockRequestPolls seconds.
    // A query that fails counts as not finished yet and is tried again in the next round.
    for (int poll = 0; poll < kStockRequestPolls; ++poll) {
        clock.Wait(1000);
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT SessionId,ItemCode,IsFinish FROM FunctionStock WHERE SessionId = ? AND ItemCode = ?"),
                    QVariantList{key, request})
            && !rs.IsEOF() && rs.GetFieldValueInt(QStringLiteral("IsFinish")) != 0)
            return ZQStockRequestResult::Answered;
    }
    // The request stays in FunctionStock after the time has run out; a later call for the same key
    // and item takes it up again through the update above.
    AfxMessageBox(ZQRes(QStringLiteral("STOCK_NOTCOMPLETE")), MB_OK);
    return ZQStockRequestResult::TimedOut;
}

// Tells whether a warehouse, or a shelf when isItemRemainQty is 1, can supply qty given in
// unitCode. For a past date the answers must already be there under requestKey, since this
// function files no request; without them the stock sums to zero.
bool GetWarehouseStockQty(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode,
                          const QString& unitCode, double qty, bool existsOnly, double extraQty,
                          const QString& requestKey, const QString& displayDate, const ZQDocSettings& s,
                          const ZQStockClock& clock)
{
    const QString key = requestKey.toUpper();
    const QString item = itemCode.toUpper();
    // Here only the presence of a warehouse row counts: a row with quantity zero gives true, and
    // qty, shelf and date are ignored.
    if (existsOnly) {
        CQRowset rs(ds);
        return rs.Open(QStringLiteral("SELECT Qty FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"),
                       QVariantList{item, whCode})
            && !rs.IsEOF();
    }
    const bool past = ZQIsPastDisplayDate(displayDate, clock.Today(), s.christianYear);
    {
        CQRowset rs(ds);
        // Items with UnitType 1 are sold in several units while stock is kept in the base unit.
        // With Rate1 12 and Rate2 1, a qty of 2 becomes 2 * 12 / 1 = 24. A unit without a packing
        // row, or with Rate2 zero, leaves qty unconverted.
        if (rs.Open(QStringLiteral("SELECT UnitType FROM ZQItem WHERE Code = ?"), QVariantList{item}) && !rs.IsEOF()
            && rs.GetFieldValueInt(QStringLiteral("UnitType")) == 1) {
            // The rowset must be closed before it is opened again for the second query.
            rs.Close();
            if (rs.Open(QStringLiteral("SELECT Rate1,Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"),
                        QVariantList{item, unitCode})
                && !rs.IsEOF()) {
                const double r1 = rs.GetFieldValueDouble(QStringLiteral("Rate1"), s.amountPoint);
                const double r2 = rs.GetFieldValueDouble(QStringLiteral("Rate2"), s.amountPoint);
                if (r2 != 0.0)
                    qty = qty * r1 / r2;
            }
            qty = ZQRound(qty, s.qtyPoint);
        }
    }
    double stock = 0.0;
    if (past) {
        const QString like = ZQStockAnswersPattern(key);
        if (s.isItemRemainQty == 1)
            stock = firstSum(ds, QStringLiteral("SELECT SUM(StockQty) AS SumQty FROM FunctionStockResult WHERE %1 "
                                                "AND ItemCode = ? AND WHCode = ? AND Location = ?")
                                     .arg(sessionLike()),
                             QVariantList{like, item, whCode, shelfCode}, s.qtyPoint);
        else
            stock = firstSum(ds, QStringLiteral("SELECT SUM(StockQty) AS SumQty FROM FunctionStockResult WHERE %1 "
                                                "AND ItemCode = ? AND WHCode = ?")
                                     .arg(sessionLike()),
                             QVariantList{like, item, whCode}, s.qtyPoint);
    } else {
        if (s.isItemRemainQty == 1)
            stock = firstSum(ds, QStringLiteral("SELECT SUM(Qty) AS SumQty FROM ZQSTKLocation WHERE ItemCode = ? "
                                                "AND WHCode = ? AND ShelfCode = ?"),
                             QVariantList{item, whCode, shelfCode}, s.qtyPoint);
        else
            stock = firstSum(ds, QStringLiteral("SELECT SUM(Qty) AS SumQty FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"),
                             QVariantList{item, whCode}, s.qtyPoint);
        // Quantities already promised reduce today's stock only; a past balance is compared as it
        // was calculated. Modes 1 and 2 deduct RemainOutQty, 3 and 4 add ReserveQty to it, and
        // other modes deduct nothing. COALESCE keeps a null in one column from voiding the other
        // column's value in the sum.
        QString committed;
        if (s.stockCheckMode == 1 || s.stockCheckMode == 2)
            committed = QStringLiteral("COALESCE(RemainOutQty, 0)");
        else if (s.stockCheckMode == 3 || s.stockCheckMode == 4)
            committed = QStringLiteral("COALESCE(RemainOutQty, 0) + COALESCE(ReserveQty, 0)");
        if (!committed.isEmpty()) {
            // The promised quantity is kept per warehouse, so the whole of it is taken off even
            // when the stock was read for one shelf.
            const double out = firstSum(ds, QStringLiteral("SELECT SUM(%1) AS SumQty FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?")
                                                .arg(committed),
                                        QVariantList{item, whCode}, s.qtyPoint);
            // A negative sum is ignored, so that it can't raise the stock. With stock 10, promised
            // 4 and extraQty 1, the available quantity is 7.
            if (out > 0.0)
                stock -= out;
        }
    }
    const double available = stock + extraQty;
    if (available >= qty)
        return true;
    // A tiny shortage left by rounding is forgiven by rounding one digit coarser than quantities
    // are kept. With qtyPoint 3, needing 10 and having 9.996 leaves 0.004, which rounds to 0.00
    // and passes; a shortage of 0.01 does not. Below one digit there is nothing coarser, so two
    // digits are used.
    const int digits = s.qtyPoint < 1 ? 2 : s.qtyPoint - 1;
    const double shortfall = ZQRound(qty - available, digits);
    return ZQMoneyEqual(shortfall, 0.0, 2);
}

// Builds the one-line text shown for a document line: name, quantity in the item's units, price,
// then balance. Unlike the other functions here it takes date already in year-first form and does
// not convert it. For a past date the answers must have been requested under requestKey
// beforehand.
QString FormatItemStockBalance(CQDataSource& ds, const QString& itemCode, int lineIndex, const QString& unitCode,
                               double qty, double price, const QString& date, const QString& requestKey,
                               const ZQDocSettings& s, const ZQStockClock& clock)
{
    const QString key = requestKey.toUpper();
    const QString item = itemCode.toUpper();
    const bool past = isPastYearFirst(date, ZQTodayText(clock.Today(), s.christianYear));

    QString name1, name2, balanceUnit;
    int unitType = 0, stockType = 0;
    double stockQty = 0.0;
    {
        // What the item's card says of it and its balance of today, once for
        // the document where its look-ups are kept: the costing writes the
        // balance on the item's card, and a write of the cards through this
        // connection (its own saves costed) ends what is kept, so the next
        // line shows the balance they left.
        ZQKeptRow rs;
        if (ZQDocLookups::Row(s.lookups, ds,
                              QStringLiteral("SELECT Name1,Name2,DefStkUnitCode,UnitType,StockType,StockQty FROM ZQItem WHERE Code = ?"),
                              item, rs)) {
            name1 = rs.Text(1);
            name2 = rs.Text(2);
            balanceUnit = rs.Text(3);
            unitType = rs.Int(4);
            stockType = rs.Int(5);
            // For a past date the balance of the card is not used; the answers are read at the end
            // instead.
            if (!past)
                stockQty = ZQRound(rs.Double(6), s.qtyPoint);
        }
    }
    // Unit names are asked for several times per line, so they come from the document's kept
    // look-ups when there are any; an empty code or missing look-ups go to GetUnitName.
    const auto unitName = [&](const QString& code) {
        if (!s.lookups || code.isEmpty())
            return GetUnitName(ds, code);
        TRACEERR_OFF;
        ZQKeptRow unit;
        s.lookups->ItemRow(ds, QStringLiteral("SELECT Name FROM ZQItemUnit WHERE Code = ?"), code, unit);
        TRACEERR_ON;
        return unit.Text(1);
    };
    QString text;
    const QString name = s.nameSetting ? name1 : name2;
    // No name part for a line without an item or an item without the name shown.
    if (!item.isEmpty() && !name.isEmpty()) {
        // lineIndex counts from zero and is shown from one. The name is filled in by the last arg
        // call, so a percent sign in it is not mistaken for a placeholder.
        text = QStringLiteral("%1 %2 : %3 = %4")
                   .arg(ZQRes(QStringLiteral("LIST_AT")))
                   .arg(lineIndex + 1)
                   .arg(ZQRes(s.nameSetting ? QStringLiteral("USE_NAME1") : QStringLiteral("SHORTNAME")), name);
    }
    if (qty > 0.0 && stockType != 1 && stockType != 7) {
        // The price part is prepared here but added only after the unit conversions. Its opening
        // bracket is closed at that point, under the same price test, so the two conditions must
        // stay alike.
        QString pricePart;
        if (price > 0.0)
            pricePart = QStringLiteral(" [ %1 %2 %3 %4")
                            .arg(ZQRes(QStringLiteral("PRICE")), unitName(unitCode), ZQRes(QStringLiteral("IS")),
                                 MoneyType(price, s.pricePoint));
        if (unitType == 1 && !unitCode.isEmpty()) {
            // The balance is kept in the stock unit: it stays named by that
            // unit (or the in-use unit of rate one), not by the line's.
            double base = qty;
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT UnitCode,Rate1,Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UseFlag = 1 AND UnitCode = ?"),
                        QVariantList{item, unitCode})
                && !rs.IsEOF()) {
                text += QStringLiteral(" >> %1 %2 %3")
                            .arg(ZQRes(QStringLiteral("ITEMQTY")), MoneyType(qty, s.qtyPoint), unitName(unitCode));
                const double r2 = rs.GetFieldValueDouble(QStringLiteral("Rate2"), s.amountPoint);
                // Converts to the base unit, from which the other units are worked out below. If
                // the line's unit is not an active packing unit, base stays equal to qty.
                if (r2 != 0.0)
                    base = qty * rs.GetFieldValueDouble(QStringLiteral("Rate1"), s.amountPoint) / r2;
            }
            rs.Close();
            // The remaining active units follow, largest Rate1 first, each appended as a further
            // equal amount.
            if (rs.Open(QStringLiteral("SELECT UnitCode,Rate1,Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UseFlag = 1 "
                                       "AND UnitCode <> ? ORDER BY Rate1 DESC, Rate2"),
                        QVariantList{item, unitCode})) {
                for (; !rs.IsEOF(); rs.FetchRow()) {
                    const QString u = rs.GetFieldValue(QStringLiteral("UnitCode"));
                    const double r1 = rs.GetFieldValueDouble(QStringLiteral("Rate1"), s.amountPoint);
                    const double r2 = rs.GetFieldValueDouble(QStringLiteral("Rate2"), s.amountPoint);
                    // A rate of 1 to 1 marks the base unit, whose name then replaces the card's
                    // default unit beside the balance.
                    if (r1 == 1.0 && r2 == 1.0)
                        balanceUnit = u;
                    // The reverse of the conversion above: 2 units of rate 12 to 1 make base 24,
                    // which is 24 * 1 / 6 = 4 units of rate 6 to 1. A zero Rate1 gives 0 instead
                    // of a division by zero.
                    const double inUnit = r1 == 0.0 ? 0.0 : ZQRound(base * r2 / r1, s.amountPoint);
                    const QString part = QStringLiteral("%1 %2").arg(FormatMoneyText(inUnit, s.amountPoint), unitName(u));
                    text += text.isEmpty() ? part : QStringLiteral(" = ") + part;
                }
            }
        }
        if (price > 0.0)
            text += pricePart + QStringLiteral("]");
    }
    // An item not kept in stock (a service) has no balance to show.
    if (stockType == 1)
        return text;
    // Past answers are summed per unit, so an item answered in two units shows two balances, and
    // one without answers shows none.
    if (past) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT UnitCode, SUM(StockQty) AS SumQty FROM FunctionStockResult WHERE %1 AND ItemCode = ? "
                                   "GROUP BY UnitCode ORDER BY UnitCode")
                        .arg(sessionLike()),
                    QVariantList{ZQStockAnswersPattern(key), item})) {
            for (; !rs.IsEOF(); rs.FetchRow())
                text += QStringLiteral(" %1 %2 %3")
                            .arg(ZQRes(QStringLiteral("BALANCE")),
                                 MoneyType(rs.GetFieldValueDouble(QStringLiteral("SumQty"), s.qtyPoint), s.qtyPoint),
                                 unitName(rs.GetFieldValue(QStringLiteral("UnitCode"))));
        }
    } else {
        text += QStringLiteral(" %1 %2 %3")
                    .arg(ZQRes(QStringLiteral("BALANCE")), MoneyType(stockQty, s.qtyPoint), unitName(balanceUnit));
    }
    return text;
}

// Returns the stock that can be taken from one place, in the unit the stock is kept in; promised
// quantities are not deducted here.
double GetItemStockQty(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode,
                       const QString& requestKey, const QString& displayDate, const ZQDocSettings& s,
                       const ZQStockClock& clock)
{
    // The key is compared as the request stored it: upper case.
    const QString key = requestKey.toUpper();
    const QString item = itemCode;
    double inWarehouse = 0.0, total = 0.0;
    // With location mode 0 the current tables are read even for a past date. Otherwise a past date
    // needs the answers requested beforehand.
    if (ZQIsPastDisplayDate(displayDate, clock.Today(), s.christianYear) && s.stockLocationMode != 0) {
        const QString like = ZQStockAnswersPattern(key);
        if (s.isItemRemainQty == 1)
            inWarehouse = firstSum(ds, QStringLiteral("SELECT SUM(StockQty) AS SumQty FROM FunctionStockResult WHERE %1 "
                                                      "AND ItemCode = ? AND WHCode = ? AND Location = ?")
                                           .arg(sessionLike()),
                                   QVariantList{like, item, whCode, shelfCode}, s.qtyPoint);
        else
            inWarehouse = firstSum(ds, QStringLiteral("SELECT SUM(StockQty) AS SumQty FROM FunctionStockResult WHERE %1 "
                                                      "AND ItemCode = ? AND WHCode = ?")
                                           .arg(sessionLike()),
                                   QVariantList{like, item, whCode}, s.qtyPoint);
        // The total covers all warehouses of the item, whichever way the place itself was read.
        total = firstSum(ds, QStringLiteral("SELECT SUM(StockQty) AS SumQty FROM FunctionStockResult WHERE %1 AND ItemCode = ?")
                                 .arg(sessionLike()),
                         QVariantList{like, item}, s.qtyPoint);
    } else {
        if (s.isItemRemainQty == 1)
            inWarehouse = firstSum(ds, QStringLiteral("SELECT SUM(Qty) AS SumQty FROM ZQSTKLocation WHERE ItemCode = ? "
                                                      "AND WHCode = ? AND ShelfCode = ?"),
                                   QVariantList{item, whCode, shelfCode}, s.qtyPoint);
        else
            inWarehouse = firstSum(ds, QStringLiteral("SELECT SUM(Qty) AS SumQty FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"),
                                   QVariantList{item, whCode}, s.qtyPoint);
        total = firstSum(ds, QStringLiteral("SELECT SUM(Qty) AS SumQty FROM ZQStkWarehouse WHERE ItemCode = ?"),
                         QVariantList{item}, s.qtyPoint);
    }
    // The smaller figure counts because another warehouse may be negative: with 8 here and -3
    // elsewhere the item has only 5 in total, so 5 is returned.
    return qMin(inWarehouse, total);
}

// Checks the outgoing lines against the stock at the document's date and returns one message per
// place that falls short. An empty list means enough stock only if timedOut was not set, so
// callers should pass the flag and look at it first.
QStringList ZQBackDatedShortages(CQDataSource& ds, const QList<ZQStockOutLine>& lines, const QString& requestKey,
                                 const QString& displayDate, const ZQDocSettings& s, bool* timedOut, ZQStockClock& clock)
{
    if (timedOut)
        *timedOut = false;
    // All balances are requested before any is compared, once per item, since each request may
    // wait for seconds.
    QSet<QString> asked;
    for (const ZQStockOutLine& l : lines) {
        if (asked.contains(l.item))
            continue;
        asked.insert(l.item);
        if (RequestStockBalanceCalc(ds, requestKey, displayDate, l.item, s, clock) == ZQStockRequestResult::TimedOut) {
            if (timedOut)
                *timedOut = true;
            // One unanswered item ends the whole check: partial results would look like a complete
            // list.
            return {};
        }
    }
    const bool byShelf = s.isItemRemainQty == 1;
    QStringList shortages;
    QSet<QString> compared;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ZQStockOutLine& l = lines.at(i);
        // The place is item and warehouse, with the shelf added only when stock is kept by shelf.
        // The tab separates the parts, so that codes can't run together: AB with C and A with BC
        // stay different.
        const QString place = l.item + QLatin1Char('\t') + l.wh + (byShelf ? QLatin1Char('\t') + l.shelf : QString());
        if (compared.contains(place))
            continue;
        compared.insert(place);
        double needed = 0;
        // Lines drawing on the same place are added up, as each may fit alone: 5 and 7 against a
        // stock of 10 both pass singly, but together need 12. Starting at i is enough, because an
        // earlier line of this place would already have put it in compared.
        for (qsizetype k = i; k < lines.size(); ++k)
            if (lines.at(k).item == l.item && lines.at(k).wh == l.wh && (!byShelf || lines.at(k).shelf == l.shelf))
                needed += lines.at(k).baseQty;
        const double stock = GetItemStockQty(ds, l.item, l.wh, byShelf ? l.shelf : QString(), requestKey, displayDate, s, clock);
        // baseQty and the stock are compared in the same base unit. The message carries the unit
        // name of the first line for the place, and both numbers are shown with two decimals.
        if (stock < needed)
            shortages << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                             .arg(ZQRes(QStringLiteral("ITEMCODE")), l.item, ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST")),
                                  ZQRes(QStringLiteral("OPENED_ITEM")), QString::number(needed, 'f', 2), l.unitName,
                                  ZQRes(QStringLiteral("BALANCE")), QString::number(stock, 'f', 2), l.unitName);
    }
    return shortages;
}
