// The clearing of old receivable documents at the year end: which of the
// closed year's cash sales and settled bills, and of the receipts, billing
// notes and deposits that settled, billed or were used up by only them, go
// without changing a figure that is built from documents, and their removal.

#include "ZQYearEnd.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQStockEngine.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <tuple>

#include <algorithm>
#include <cmath>

namespace {

// Lines that name a sales invoice by its number, of documents the clearing
// never removes: temporary receipts, write-offs, the goods lines and invoice
// lists of notes.
const char* const kStayingNamers[] = {"ZQReceiptSub2", "ZQReceiptSub3", "ZQCreditNoteSub", "ZQDebitNoteSub1", "ZQInvCreditNote",
                                      "ZQInvDebitNote1"};

// A receipt's or billing note's line, or a deposit's use: the document it
// names (bill type 0: a sales invoice) and what it settled of it (a
// receipt's current lines).
struct Line {
    QString invoice;
    int billType = 0;
    double paid = 0;
};
// A receipt, billing note or deposit that may go with the bills it names.
struct Settler {
    bool ownOk = false;      // its own rows let it go: dated in the year, cash only, no tax withheld, ...
    QList<Line> lines;
    QSet<QString> notes;     // of a receipt: the billing notes whose lines it took
    QSet<QString> takers;    // of a billing note: the receipts that took its lines
};

enum Reason { kStock, kNamed, kDebt, kDeposit, kMoney, kVoucher, kTax };
const char* const kReasonKeys[] = {"YEAREND_KEPT_STOCK", "YEAREND_KEPT_NAMED",   "YEAREND_KEPT_DEBT",   "YEAREND_KEPT_DEPOSIT",
                                   "YEAREND_KEPT_MONEY", "YEAREND_KEPT_VOUCHER", "YEAREND_KEPT_TAX"};

// How a line table names the billing note a line came through: its own
// column, or RefNo with reference type 0; empty when it names none.
QString noteReference(CQDataSource& db, const QString& table)
{
    const ZQDialect& d = db.Dialect();
    if (!d.TableExists(db, table))
        return QString();
    if (d.ColumnExists(db, table, QStringLiteral("PaybillNo")))
        return QStringLiteral("PaybillNo");
    if (d.ColumnExists(db, table, QStringLiteral("RefNo")) && d.ColumnExists(db, table, QStringLiteral("RefType")))
        return QStringLiteral("RefNo");
    return QString();
}

QString noteCondition(const QString& column) { return column == QLatin1String("RefNo") ? QStringLiteral(" AND RefType = 0") : QString(); }

// Reads a statement's rows, each given to the reader.
bool readRows(CQDataSource& db, const QString& sql, const QVariantList& params, const std::function<void(CQRowset&)>& reader)
{
    CQRowset rs(&db);
    if (!rs.Open(sql, params))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        reader(rs);
    return true;
}

// The bills of goods of a set (%1) that go only when their goods are brought
// into the new year with their opening state: the stock is rebuilt from each
// item's movements, so a bill goes when every item it holds is kept at its
// average (no lots, no serial numbers: their rows name the bill) and its
// state at the new year's first day is sound (ZQStockOpeningAt); the engine
// then replays the item from that state and no longer reads the closed year.
// The others stay, for the stock (why). openings: the state of each item of
// a bill that may go, by item.
bool goodsToOpen(CQDataSource& db, const QString& of, const QString& stop, int periodNo, QHash<QString, int>& why,
                 std::vector<std::pair<QString, ZQStockStart>>& openings)
{
    const ZQDialect& d = db.Dialect();
    openings.clear();
    if (!d.TableExists(db, QStringLiteral("ZQArInvoiceSub")) || !d.TableExists(db, QStringLiteral("ZQItem")))
        return true;
    const auto stays = [&why](const QString& no) { why.insert(no, std::min(why.value(no, int(kStock)), int(kStock))); };
    QString firstDay, firstStop;
    const bool newYear = ZQNewYearFirstPeriod(db, periodNo, firstDay, firstStop);
    QHash<QString, QStringList> itemsOf; // bill -> its goods
    QHash<QString, bool> plain;          // item -> kept at its average, without lots or serial numbers
    if (!readRows(db,
                  QStringLiteral("SELECT DISTINCT s.DocNo, s.ItemCode, COALESCE(i.CostType, 0), COALESCE(i.StockType, 0) FROM ZQArInvoiceSub s "
                                 "JOIN ZQItem i ON i.Code = s.ItemCode WHERE s.DocNo IN (%1) AND COALESCE(i.StockType, 0) <> 1")
                          .arg(of)
                      + (d.ColumnExists(db, QStringLiteral("ZQArInvoiceSub"), QStringLiteral("IsCancel"))
                             ? QStringLiteral(" AND COALESCE(s.IsCancel, 0) = 0")
                             : QString()),
                  {stop}, [&](CQRowset& rs) {
                      itemsOf[rs.GetFieldValue(1)] << rs.GetFieldValue(2);
                      plain.insert(rs.GetFieldValue(2), rs.GetFieldValueInt(3) == 0 && rs.GetFieldValueInt(4) == 0);
                  }))
        return false;
    for (const char* named : {"ZQLotOut", "ZQSerialTrans"})
        if (d.TableExists(db, QLatin1String(named))
            && !readRows(db, QStringLiteral("SELECT DISTINCT x.DocNo FROM %1 x WHERE x.DocNo IN (%2)").arg(QLatin1String(named), of), {stop},
                         [&](CQRowset& rs) { stays(rs.GetFieldValue(1)); }))
            return false;
    QHash<QString, bool> opens;
    for (auto it = itemsOf.cbegin(); it != itemsOf.cend(); ++it) {
        bool goes = newYear && !why.contains(it.key());
        for (const QString& item : it.value()) {
            if (!goes)
                break;
            if (!opens.contains(item)) {
                ZQStockStart state;
                bool sound = false;
                if (plain.value(item) && !ZQStockOpeningAt(db, item, firstDay, state, sound))
                    return false;
                opens.insert(item, plain.value(item) && sound);
                if (plain.value(item) && sound)
                    openings.emplace_back(item, state);
            }
            goes = opens.value(item);
        }
        if (!goes)
            stays(it.key());
    }
    std::sort(openings.begin(), openings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

} // namespace

bool ZQOldReceivablesToClear(CQDataSource& db, int periodNo, ZQReceivableClearing& out)
{
    out = ZQReceivableClearing();
    const QString stop = ZQPeriodStopDate(db, periodNo);
    const ZQDialect& d = db.Dialect();
    if (stop.isEmpty())
        return false;
    if (!d.TableExists(db, QStringLiteral("ZQArInvoice")))
        return true;
    // The documents the clearing takes: the cash sales and the bills no longer owed.
    const QString old = QStringLiteral("SELECT o.DocNo FROM ZQArInvoice o WHERE o.DocDate <= ? AND (o.BillType IN (0, 2) OR "
                                       "(o.BillType IN (1, 3) AND o.BillBalance <= 0))");
    const QVariantList once{stop};
    QStringList docs;
    QHash<QString, double> debt; // what each puts on its customer's debt
    if (!readRows(db,
                  QStringLiteral("SELECT b.DocNo, CASE WHEN b.BillType IN (1, 3) AND COALESCE(b.IsCancel, 0) = 0 AND "
                                 "b.IsCompleteSave = 1 THEN COALESCE(b.NetDebtAmount, 0) ELSE 0 END FROM ZQArInvoice b "
                                 "WHERE b.DocNo IN (%1) ORDER BY b.DocNo")
                      .arg(old),
                  once, [&](CQRowset& rs) {
                      docs << rs.GetFieldValue(1);
                      debt.insert(rs.GetFieldValue(1), rs.GetFieldValueDouble(2));
                  }))
        return false;
    if (docs.isEmpty())
        return true;

    // The reasons a bill stays whatever else goes; the first that applies is said.
    QHash<QString, int> why;
    auto keep = [&](Reason reason, const QString& sql, const QVariantList& params) {
        return readRows(db, sql.arg(old), params, [&](CQRowset& rs) {
            const QString no = rs.GetFieldValue(1);
            why.insert(no, std::min(why.value(no, int(reason)), int(reason)));
        });
    };
    if (!goodsToOpen(db, old, stop, periodNo, why, out.openings))
        return false;
    for (const char* t : kStayingNamers)
        if (d.TableExists(db, QLatin1String(t)) && d.ColumnExists(db, QLatin1String(t), QStringLiteral("InvoiceNo"))
            && !keep(kNamed,
                     QStringLiteral("SELECT DISTINCT n.InvoiceNo FROM %1 n WHERE n.InvoiceNo IN (%2)").arg(QLatin1String(t), QStringLiteral("%1")),
                     once))
            return false;
    // Invoice items a temporary receipt keeps (a receipt's own go with it).
    const bool items = d.TableExists(db, QStringLiteral("ZQRecBillItemSub"))
        && d.ColumnExists(db, QStringLiteral("ZQRecBillItemSub"), QStringLiteral("InvoiceNo"));
    const bool itemKinds = items && d.ColumnExists(db, QStringLiteral("ZQRecBillItemSub"), QStringLiteral("RecType"));
    if (items
        && !keep(kNamed,
                 QStringLiteral("SELECT DISTINCT n.InvoiceNo FROM ZQRecBillItemSub n WHERE n.InvoiceNo IN (%1)")
                     + (itemKinds ? QStringLiteral(" AND COALESCE(n.RecType, 0) <> 0") : QString()),
                 once))
        return false;
    if (d.TableExists(db, QStringLiteral("ZQRecMoney"))
        && !keep(kMoney,
                 QStringLiteral("SELECT DISTINCT m.DocNo FROM ZQRecMoney m WHERE m.SaveFrom = 1 AND COALESCE(m.PaymentType, 0) <> 0 "
                                "AND m.DocNo IN (%1)"),
                 once))
        return false;
    // A voucher the year end does not replace (not posted), or one waiting to be made.
    if (!keep(kVoucher,
              QStringLiteral("SELECT DISTINCT t.DocNo FROM ZQTrans t WHERE t.DocNo IN (%1) AND NOT (COALESCE(t.IsConfirm, 0) = 1 AND "
                             "t.DocDate IS NOT NULL AND t.DocDate <= ?)"),
              {stop, stop}))
        return false;
    if (d.TableExists(db, QStringLiteral("ZQGLPostque"))
        && !keep(kVoucher, QStringLiteral("SELECT DISTINCT q.DocNo FROM ZQGLPostque q WHERE q.DocNo IN (%1)"), once))
        return false;
    // The tax records the year end keeps (output tax of the closing period for
    // its return, withholding tax of the last twelve periods) name their
    // documents by number: such a document stays, or a later document given
    // its number would count the record as its own.
    const QString outputTaxUpTo = periodNo - 1 > 0 ? ZQPeriodStopDate(db, periodNo - 1) : QString();
    const QString wTaxUpTo = periodNo - 12 >= 0 ? ZQPeriodStopDate(db, periodNo - 12) : QString();
    // The statement of the documents of a set (%1) whose records of the
    // table the year end keeps, and its parameters.
    const auto taxKept = [&](const QString& table, const QString& condition) {
        const QString upTo = table == QLatin1String("ZQOutputTax") ? outputTaxUpTo : wTaxUpTo;
        return QPair<QString, QVariantList>{
            QStringLiteral("SELECT DISTINCT x.DocNo FROM %1 x WHERE x.DocNo IN (%2)%3%4")
                .arg(table, QStringLiteral("%1"), condition, upTo.isEmpty() ? QString() : QStringLiteral(" AND x.DocDate > ?")),
            upTo.isEmpty() ? once : QVariantList{stop, upTo}};
    };
    for (const auto& [table, condition] : {QPair<QString, QString>{QStringLiteral("ZQOutputTax"), QString()},
                                           QPair<QString, QString>{QStringLiteral("ZQARWTaxList"), QStringLiteral(" AND x.SaveFrom = 1")}})
        if (d.TableExists(db, table)) {
            const auto [sql, params] = taxKept(table, condition);
            if (!keep(kTax, sql, params))
                return false;
        }

    // The rows of a receipt or deposit (money of its kind, saveFrom) that a
    // figure is built from, each keeping its document: money other than cash
    // (the cheque register and bank books), tax withheld, the tax records the
    // year end keeps, a voucher it does not replace or one waiting, and the
    // further reads given (table, statement of the documents in %1). of: the
    // statement of the set's numbers.
    const auto keepOwn = [&](QHash<QString, Settler>& set, const QString& of, int saveFrom,
                             const QList<QPair<QString, QString>>& further) {
        QList<std::tuple<QString, QString, QVariantList>> reads{
            {QStringLiteral("ZQRecMoney"),
             QStringLiteral("SELECT DISTINCT m.DocNo FROM ZQRecMoney m WHERE m.SaveFrom = %1 AND COALESCE(m.PaymentType, 0) <> 0 AND "
                            "m.DocNo IN (%2)").arg(saveFrom).arg(QStringLiteral("%1")),
             once},
            {QStringLiteral("ZQARWTaxList"),
             QStringLiteral("SELECT DISTINCT w.DocNo FROM ZQARWTaxList w WHERE w.SaveFrom = %1 AND w.DocNo IN (%2)").arg(saveFrom).arg(QStringLiteral("%1")),
             once},
            {QStringLiteral("ZQOutputTax"), taxKept(QStringLiteral("ZQOutputTax"), QString()).first,
             taxKept(QStringLiteral("ZQOutputTax"), QString()).second},
            {QStringLiteral("ZQTrans"),
             QStringLiteral("SELECT DISTINCT t.DocNo FROM ZQTrans t WHERE t.DocNo IN (%1) AND NOT (COALESCE(t.IsConfirm, 0) = 1 AND "
                            "t.DocDate IS NOT NULL AND t.DocDate <= ?)"),
             {stop, stop}},
            {QStringLiteral("ZQGLPostque"), QStringLiteral("SELECT DISTINCT q.DocNo FROM ZQGLPostque q WHERE q.DocNo IN (%1)"), once}};
        for (const auto& [table, sql] : further)
            reads.append({table, sql, once});
        for (const auto& [table, sql, params] : std::as_const(reads))
            if (d.TableExists(db, table) && !readRows(db, sql.arg(of), params, [&](CQRowset& rs) {
                    const auto it = set.find(rs.GetFieldValue(1));
                    if (it != set.end())
                        it->ownOk = false;
                }))
                return false;
        return true;
    };

    // The receipts that settled any of them, with every line of each.
    QHash<QString, Settler> receipts, notes;
    const bool receiptTables = d.TableExists(db, QStringLiteral("ZQReceipt1")) && d.TableExists(db, QStringLiteral("ZQReceiptSub1"));
    const QString receiptsOf = QStringLiteral("SELECT r.DocNo FROM ZQReceiptSub1 r WHERE r.InvoiceNo IN (%1)").arg(old);
    const QString receiptNote = receiptTables ? noteReference(db, QStringLiteral("ZQReceiptSub1")) : QString();
    if (receiptTables) {
        if (!readRows(db,
                      QStringLiteral("SELECT h.DocNo, CASE WHEN h.DocDate <= ? AND COALESCE(h.IsCancel, 0) = 0 THEN 1 ELSE 0 END FROM ZQReceipt1 h "
                                     "WHERE h.DocNo IN (%1)")
                          .arg(receiptsOf),
                      {stop, stop},
                      [&](CQRowset& rs) {
                          receipts[rs.GetFieldValue(1)].ownOk = rs.GetFieldValueInt(2) == 1;
                      })
            || !readRows(db,
                         QStringLiteral("SELECT l.DocNo, l.InvoiceNo, l.BillType, CASE WHEN l.TransState = 0 AND COALESCE(l.IsCancel, "
                                        "0) = 0 THEN l.PayAmount ELSE 0 END%1 FROM ZQReceiptSub1 l WHERE l.DocNo IN (%2)")
                             .arg(receiptNote.isEmpty() ? QString()
                                  : receiptNote == QLatin1String("RefNo")
                                      ? QStringLiteral(", CASE WHEN l.RefType = 0 THEN l.RefNo END, CASE WHEN l.RefType = 0 THEN "
                                                       "'' ELSE l.RefNo END")
                                      : QStringLiteral(", l.PaybillNo, ''"),
                                  receiptsOf),
                         once, [&](CQRowset& rs) {
                             Settler& r = receipts[rs.GetFieldValue(1)];
                             r.lines.append({rs.GetFieldValue(2).trimmed(), rs.GetFieldValueInt(3), rs.GetFieldValueDouble(4)});
                             if (receiptNote.isEmpty())
                                 return;
                             if (!rs.GetFieldValue(5).trimmed().isEmpty())
                                 r.notes.insert(rs.GetFieldValue(5).trimmed());
                             // A line taken over from a temporary receipt: that receipt stays, and so does this one.
                             if (!rs.GetFieldValue(6).trimmed().isEmpty())
                                 r.ownOk = false;
                         }))
            return false;
        // A deposit used: its balance is built from its uses.
        if (!keepOwn(receipts, receiptsOf, 2,
                     {{QStringLiteral("ZQARDepositUse"), QStringLiteral("SELECT DISTINCT u.DocNo FROM ZQARDepositUse u WHERE u.DocNo IN (%1)")}}))
            return false;
    }
    // The billing notes that billed any of them, and who took their lines.
    if (d.TableExists(db, QStringLiteral("ZQPaybill")) && d.TableExists(db, QStringLiteral("ZQPaybillSub"))) {
        const QString notesOf = QStringLiteral("SELECT n.DocNo FROM ZQPaybillSub n WHERE n.InvoiceNo IN (%1)").arg(old);
        if (!readRows(db,
                      QStringLiteral("SELECT h.DocNo, CASE WHEN h.DocDate <= ? AND COALESCE(h.IsCancel, 0) = 0 THEN 1 ELSE 0 END FROM ZQPaybill h "
                                     "WHERE h.DocNo IN (%1)").arg(notesOf),
                      {stop, stop},
                      [&](CQRowset& rs) {
                          notes[rs.GetFieldValue(1)].ownOk = rs.GetFieldValueInt(2) == 1;
                      })
            || !readRows(db, QStringLiteral("SELECT l.DocNo, l.InvoiceNo, l.BillType FROM ZQPaybillSub l WHERE l.DocNo IN (%1)").arg(notesOf),
                         once,
                         [&](CQRowset& rs) {
                             notes[rs.GetFieldValue(1)].lines.append({rs.GetFieldValue(2).trimmed(), rs.GetFieldValueInt(3), 0});
                         }))
            return false;
        // A receipt that took a note's lines goes only with it; a temporary
        // receipt or a write-off that did keeps it.
        for (const char* t : {"ZQReceiptSub1", "ZQReceiptSub2", "ZQReceiptSub3"}) {
            const QString column = noteReference(db, QLatin1String(t));
            if (column.isEmpty())
                continue;
            const bool receipt = QLatin1String(t) == QLatin1String("ZQReceiptSub1");
            if (!readRows(db,
                          QStringLiteral("SELECT DISTINCT x.%1, x.DocNo FROM %2 x WHERE x.%1 IN (%3)%4")
                              .arg(column, QLatin1String(t), notesOf, noteCondition(column)),
                          once, [&](CQRowset& rs) {
                              const auto it = notes.find(rs.GetFieldValue(1));
                              if (it == notes.end())
                                  return;
                              if (receipt)
                                  it->takers.insert(rs.GetFieldValue(2));
                              else
                                  it->ownOk = false;
                          }))
                return false;
        }
    }

    // The deposits they used, with every use of each: a deposit goes when it
    // is used up by bills that go, in the year, taken in cash, no tax
    // withheld, its voucher replaced by the year end.
    QHash<QString, Settler> deposits;
    if (d.TableExists(db, QStringLiteral("ZQARDepositUse")) && d.TableExists(db, QStringLiteral("ZQARDeposit"))) {
        const QString depositsOf = QStringLiteral("SELECT u.DepositNo FROM ZQARDepositUse u WHERE u.DocNo IN (%1)").arg(old);
        if (!readRows(db,
                      QStringLiteral("SELECT h.DocNo, CASE WHEN h.DocDate <= ? AND COALESCE(h.IsCancel, 0) = 0 AND "
                                     "ABS(COALESCE(h.BillBalance, 0)) < 0.005 THEN 1 ELSE 0 END FROM ZQARDeposit h WHERE h.DocNo IN (%1)")
                          .arg(depositsOf),
                      {stop, stop}, [&](CQRowset& rs) { deposits[rs.GetFieldValue(1)].ownOk = rs.GetFieldValueInt(2) == 1; })
            || !readRows(db, QStringLiteral("SELECT u.DepositNo, u.DocNo FROM ZQARDepositUse u WHERE u.DepositNo IN (%1)").arg(depositsOf),
                         once, [&](CQRowset& rs) { deposits[rs.GetFieldValue(1)].lines.append({rs.GetFieldValue(2), 0, 0}); }))
            return false;
        // A receipt that took the deposit in (a deposit line) keeps it.
        if (!keepOwn(deposits, depositsOf, 0,
                     {{QStringLiteral("ZQReceiptSub1"),
                       QStringLiteral("SELECT DISTINCT r.InvoiceNo FROM ZQReceiptSub1 r WHERE r.BillType = 8 AND r.InvoiceNo IN (%1)")}}))
            return false;
    }

    // Who names each bill: the receipts, billing notes and deposits that may go with it.
    enum Kind { kReceipt, kNote, kDepositUsed };
    QHash<QString, QList<QPair<int, QString>>> namers; // bill -> (kind, number)
    const QHash<QString, Settler>* const settlers[] = {&receipts, &notes, &deposits};
    for (int kind : {kReceipt, kNote, kDepositUsed})
        for (auto it = settlers[kind]->cbegin(); it != settlers[kind]->cend(); ++it)
            for (const Line& l : it->lines)
                if (l.billType == 0 && debt.contains(l.invoice))
                    namers[l.invoice].append({kind, it.key()});

    // What goes: the bills no reason keeps, with the receipts and notes that
    // name only them, narrowed until each one that goes has every document
    // naming it going too and leaves its customer's balance as it was.
    QSet<QString> bills, going[3];
    QSet<QString>& goingReceipts = going[kReceipt];
    QSet<QString>& goingNotes = going[kNote];
    for (const QString& no : std::as_const(docs))
        if (!why.contains(no))
            bills.insert(no);
    for (int kind : {kReceipt, kNote, kDepositUsed})
        for (auto it = settlers[kind]->cbegin(); it != settlers[kind]->cend(); ++it)
            if (it->ownOk)
                going[kind].insert(it.key());
    // The reason a document naming the bill that stays gives it; -1: none stays.
    const auto stayingNamer = [&](const QString& bill) {
        int reason = -1;
        for (const auto& [kind, no] : namers.value(bill))
            if (!going[kind].contains(no))
                reason = std::max(reason, kind == kDepositUsed ? int(kDeposit) : int(kNamed));
        return reason;
    };
    // What the bill leaves on its customer's debt once the receipts naming it go.
    const auto leftOwed = [&](const QString& bill) {
        double left = debt.value(bill);
        for (const auto& [kind, no] : namers.value(bill))
            if (kind == kReceipt)
                for (const Line& l : receipts.value(no).lines)
                    if (l.billType == 0 && l.invoice == bill)
                        left -= l.paid;
        return std::fabs(left) >= 0.005;
    };
    for (bool changed = true; changed;) {
        changed = false;
        const auto drop = [&changed](QSet<QString>& set, const QString& no) {
            set.remove(no);
            changed = true;
        };
        // A receipt (note) stays when a line of it names what stays, or a note
        // it took (a receipt that took it) stays.
        const auto narrow = [&](QSet<QString>& going, const QHash<QString, Settler>& all, const QSet<QString>& others,
                                QSet<QString> Settler::*linked) {
            for (const QString& no : QSet<QString>(going)) {
                const Settler& x = all.value(no);
                bool stays = std::any_of(x.lines.cbegin(), x.lines.cend(),
                                         [&](const Line& l) { return l.billType != 0 || !bills.contains(l.invoice); });
                for (const QString& o : x.*linked)
                    stays = stays || !others.contains(o);
                if (stays)
                    drop(going, no);
            }
        };
        narrow(goingReceipts, receipts, goingNotes, &Settler::notes);
        narrow(goingNotes, notes, goingReceipts, &Settler::takers);
        narrow(going[kDepositUsed], deposits, going[kDepositUsed], &Settler::takers);
        for (const QString& no : QSet<QString>(bills))
            if (stayingNamer(no) >= 0 || leftOwed(no))
                drop(bills, no);
    }
    for (const QString& no : std::as_const(docs)) {
        if (bills.contains(no)) {
            out.cleared << no;
            continue;
        }
        int reason = why.value(no, kTax + 1);
        if (const int named = stayingNamer(no); named >= 0)
            reason = std::min(reason, named);
        if (leftOwed(no))
            reason = std::min(reason, int(kDebt));
        out.kept.push_back({no.trimmed(), QString::fromLatin1(kReasonKeys[std::min(reason, int(kTax))])});
    }
    out.receipts = QStringList(goingReceipts.cbegin(), goingReceipts.cend());
    out.billingNotes = QStringList(goingNotes.cbegin(), goingNotes.cend());
    out.deposits = QStringList(going[kDepositUsed].cbegin(), going[kDepositUsed].cend());
    out.receipts.sort();
    out.billingNotes.sort();
    out.deposits.sort();
    return true;
}

bool ZQClearOldReceivables(CQDataSource& db, int periodNo)
{
    // What an earlier version's clearing moved is kept before a new opening
    // replaces the one it is worked out from.
    ZQReceivableClearing clearing;
    if (!ZQDeriveStockCleared(db) || !ZQOldReceivablesToClear(db, periodNo, clearing))
        return false;
    // The goods of the bills that go are brought into the new year first:
    // their stock is replayed from that state from now on.
    if (!clearing.cleared.isEmpty() && !clearing.openings.empty()) {
        QSet<QString> goods;
        const QString marks = QStringList(int(clearing.cleared.size()), QStringLiteral("?")).join(QLatin1Char(','));
        QVariantList p;
        for (const QString& no : std::as_const(clearing.cleared))
            p << no;
        if (!readRows(db, QStringLiteral("SELECT DISTINCT ItemCode FROM ZQArInvoiceSub WHERE DocNo IN (%1)").arg(marks), p,
                      [&goods](CQRowset& rs) { goods.insert(rs.GetFieldValue(1)); }))
            return false;
        // Each costed first, so that the lines of the closed year, which
        // the engine no longer reads, keep the costs their replay gives; what
        // the bills moved is kept for the stock at a day before the opening.
        for (const auto& [item, state] : clearing.openings)
            if (goods.contains(item)
                && (!ZQRecalcStockItem(db, item) || !ZQKeepStockCleared(db, item, clearing.cleared, state.date)
                    || !ZQWriteStockOpening(db, item, state)))
                return false;
    }
    const QString stop12 = periodNo - 12 >= 0 ? ZQPeriodStopDate(db, periodNo - 12) : QString();
    if (!stop12.isEmpty() && db.Dialect().TableExists(db, QStringLiteral("ZQARWTaxList"))
        && db.Execute(QStringLiteral("DELETE FROM ZQARWTaxList WHERE SaveFrom = 1 AND DocDate <= ?"), {stop12}) < 0)
        return false;
    // Each kind of document with the tables of its rows, its header last.
    struct Rows {
        const char* table;
        const char* condition;
    };
    const bool itemKinds = db.Dialect().TableExists(db, QStringLiteral("ZQRecBillItemSub"))
        && db.Dialect().ColumnExists(db, QStringLiteral("ZQRecBillItemSub"), QStringLiteral("RecType"));
    const std::vector<Rows> billRows{
        {"ZQArInvoiceSub", ""}, {"ZQRecMoney", " AND SaveFrom = 1"}, {"ZQARDepositUse", ""}, {"ZQArInvoice", ""}};
    const std::vector<Rows> receiptRows{{"ZQReceiptSub1", ""},
                                        {"ZQRecBillItemSub", itemKinds ? " AND COALESCE(RecType, 0) = 0" : ""},
                                        {"ZQRecMoney", " AND SaveFrom = 2"},
                                        {"ZQReceipt1", ""}};
    const std::vector<Rows> noteRows{{"ZQPaybillSub", ""}, {"ZQPaybill", ""}};
    const std::vector<Rows> depositRows{{"ZQRecMoney", " AND SaveFrom = 0"}, {"ZQARDeposit", ""}};
    const struct {
        const QStringList& docs;
        const std::vector<Rows>& rows;
    } kinds[] = {{clearing.cleared, billRows},
                 {clearing.receipts, receiptRows},
                 {clearing.billingNotes, noteRows},
                 {clearing.deposits, depositRows}};
    constexpr qsizetype chunk = 200;
    // Each bill that goes is remembered, with its customer and the new year's
    // first day, for a note that names it later (its lines are gone).
    QString firstDay, firstStop;
    if (!clearing.cleared.isEmpty() && !ZQNewYearFirstPeriod(db, periodNo, firstDay, firstStop))
        return false;
    for (qsizetype from = 0; from < clearing.cleared.size(); from += chunk) {
        const QStringList some = clearing.cleared.mid(from, chunk);
        QVariantList p{firstDay};
        for (const QString& no : some)
            p << no;
        if (db.Execute(QStringLiteral("INSERT INTO ZQArClearedBill (DocNo, DocDate, ArCode, OpenDate) SELECT DocNo, DocDate, ArCode, ? "
                                      "FROM ZQArInvoice WHERE DocNo IN (%1)")
                           .arg(QStringList(some.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                       p)
            < 0)
            return false;
    }
    for (const auto& k : kinds)
        for (qsizetype from = 0; from < k.docs.size(); from += chunk) {
            const QStringList some = k.docs.mid(from, chunk);
            QVariantList p;
            for (const QString& no : some)
                p << no;
            const QString marks = QStringList(some.size(), QStringLiteral("?")).join(QLatin1Char(','));
            for (const Rows& r : k.rows)
                if (db.Dialect().TableExists(db, QLatin1String(r.table))
                    && db.Execute(QStringLiteral("DELETE FROM %1 WHERE DocNo IN (%2)%3").arg(QLatin1String(r.table), marks, QLatin1String(r.condition)),
                                  p)
                        < 0)
                    return false;
        }
    return true;
}
