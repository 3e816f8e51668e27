/*
 * Derives what each document does to a bank book from one table of sources, ZQBankMovementSources,
 * and uses it in two ways. For a whole book, the sources present in the database become one UNION
 * statement, whose rows are converted to home money and summed into a balance; ZQRecalcBankBooks
 * stores that sum. For a single document, ZQBankDocumentMoves turns the matching sources into
 * balance moves, which CZQProcess obtains through the effects registered here. Both ways read the
 * same signs and conditions, so a change to a source alters recounts and document moves together.
 */
#include "ZQBankBookRule.h"

#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"

#include <QStringList>

namespace {

// A null IsCancel counts as not cancelled.
const char* const kLive = "COALESCE(IsCancel, 0) = 0";

// The document tables of the bank and cash documents, whose balance effect this module keeps.
const char* const kDocumentTables[] = {"ZQCashBankIn", "ZQCashBankOut", "ZQBankExpense", "ZQBankIncome",
                                       "ZQBankTransfer"};

QString text(const char* s) { return QString::fromLatin1(s); }

// The sources whose table and columns this database holds.
QList<ZQBankMovementSource> presentSources(CQDataSource& ds)
{
    // A source with a table or column missing is left out whole, because one unknown name would
    // make the entire UNION statement fail.
    QList<ZQBankMovementSource> out;
    const ZQDialect& d = ds.Dialect();
    for (const ZQBankMovementSource& s : ZQBankMovementSources()) {
        const QString t = text(s.table);
        if (!d.TableExists(ds, t))
            continue;
        bool ok = d.ColumnExists(ds, t, text(s.bookColumn)) && d.ColumnExists(ds, t, text(s.amountColumn))
            && d.ColumnExists(ds, t, QStringLiteral("DocNo"));
        // These three are null where a source has no use for them. A condition is plain SQL text,
        // so the column it names has to be given as conditionColumn too, or its absence would go
        // unnoticed here.
        for (const char* c : {s.conditionColumn, s.numberColumn, s.rateColumn})
            ok = ok && (!c || d.ColumnExists(ds, t, text(c)));
        if (ok)
            out << s;
    }
    return out;
}

QString where(const ZQBankMovementSource& s, const QString& keyCondition)
{
    QString w = keyCondition;
    // The parentheses keep a condition containing OR from widening the key condition it is joined
    // to.
    if (s.condition)
        w += QStringLiteral(" AND (%1)").arg(text(s.condition));
    return w;
}

// The rate of a source's rows as a column of the movement statement.
QString rate(const ZQBankMovementSource& s)
{
    if (!s.rateColumn)
        return QStringLiteral("1.0");
    // A null, zero or negative rate counts as 1.0, so the line keeps its amount instead of
    // dropping out of the balance or changing sign.
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) > 0 THEN %1 ELSE 1.0 END").arg(text(s.rateColumn));
}

// The movement rows of one book, as one statement over the present sources.
QString movementStatement(const QList<ZQBankMovementSource>& sources, QVariantList& params, const QString& bookNo)
{
    QStringList parts;
    for (const ZQBankMovementSource& s : sources) {
        // Each arg call fills the lowest placeholders still open, so the calls must keep this
        // order: book and description take %1 and %2, then mark, number and type, and the last
        // call takes %6 to %9.
        parts << QStringLiteral("SELECT %1 AS BookNo, DocDate, %2 AS MyDescription, %3 AS MyMark, %4 AS MyNo, "
                                "%5 AS MyType, DocNo, %6 AS MyAmount, %7 AS MyRate FROM %8 WHERE %9")
                     .arg(text(s.bookColumn), s.description ? QStringLiteral("MyDescription") : QStringLiteral("''"))
                     .arg(s.mark)
                     .arg(s.numberColumn ? text(s.numberColumn) : QStringLiteral("''"))
                     .arg(s.type)
                     .arg(text(s.amountColumn), rate(s), text(s.table), where(s, text(s.bookColumn) + QStringLiteral(" = ?")));
        // One parameter for each SELECT: with all 16 sources present, the book number is bound 16
        // times.
        params << bookNo;
    }
    // UNION ALL: two equal movements (two like transfers into one book) count each.
    return parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY BookNo, DocDate, MyMark, MyNo, DocNo");
}

// Reads a book's movements and converts each to home money: 10.01 at a rate of 33.333 is
// 333.66333, kept as 333.66 with two digits. False means the query failed; a book without
// movements gives true and an empty list.
bool movements(CQDataSource& ds, const QList<ZQBankMovementSource>& sources, const QString& bookNo, int digits,
               QList<ZQBankMovement>& out)
{
    out.clear();
    // With no source there is no SELECT to join, only an ORDER BY, so the query is skipped and the
    // book simply has no movements.
    if (sources.isEmpty())
        return true;
    QVariantList params;
    const QString sql = movementStatement(sources, params, bookNo);
    CQRowset rs(ds);
    if (!rs.Open(sql, params))
        return false;
    // The positions 1 to 9 follow the SELECT list of movementStatement; the two must change
    // together.
    for (; !rs.IsEOF(); rs.FetchRow()) {
        ZQBankMovement m;
        m.bookNo = rs.GetFieldValue(1).trimmed();
        m.docDate = rs.GetFieldValue(2).trimmed();
        m.description = rs.GetFieldValue(3);
        m.mark = rs.GetFieldValueInt(4);
        m.number = rs.GetFieldValue(5).trimmed();
        m.type = rs.GetFieldValueInt(6);
        m.docNo = rs.GetFieldValue(7).trimmed();
        // In home money, at the amount decimals.
        m.amount = ZQRound(rs.GetFieldValueDouble(8) * rs.GetFieldValueDouble(9), digits);
        out << m;
    }
    return true;
}

// Mark 0 adds and any other mark subtracts: 500.00 in and 120.25 out give 379.75. Each amount is
// rounded before it is added, so the balance agrees with the rounded amounts listed, and the last
// rounding removes what binary addition leaves behind.
double sum(const QList<ZQBankMovement>& ms, int digits)
{
    double balance = 0;
    for (const ZQBankMovement& m : ms)
        balance += m.mark == 0 ? ZQRound(m.amount, digits) : -ZQRound(m.amount, digits);
    return ZQRound(balance, digits);
}

bool registerEffects()
{
    for (const char* t : kDocumentTables) {
        const QString table = text(t);
        // The table name is captured by value, as the effect is called long after this loop
        // variable is gone.
        CZQProcess::RegisterDocumentEffect(
            table, ZQDocumentEffect{[table](CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves) {
                                        return ZQBankDocumentMoves(ds, table, docNo, moves);
                                    },
                                    {}});
    }
    return true;
}

// Its initialiser does the registering, as part of the module's static initialisation.
const bool registered = registerEffects();

} // namespace

const QList<ZQBankMovementSource>& ZQBankMovementSources()
{
    // Built on the first call, so it can also be used during static initialisation. Mark 0 brings
    // money into the book and 1 takes it out; the type number tells the sources apart.
    // ZQBankTransfer stands here twice, once for each of its books.
    static const QList<ZQBankMovementSource> sources = {
        // Money lines keep the amount in the document's currency, with its rate.
        {"ZQPayMoney", "RefNo", "PayAmount", 1, 0, "PaymentType = 3", "PaymentType", nullptr, true, "ExchangeRate"},
        {"ZQRecMoney", "RefNo", "PayAmount", 0, 11, "PaymentType = 3", "PaymentType", nullptr, true, "ExchangeRate"},
        {"ZQCashBankIn", "BookNo", "Amount", 0, 1, kLive, "IsCancel", nullptr, true},
        {"ZQCashBankOut", "BookNo", "Amount", 1, 2, kLive, "IsCancel", nullptr, true},
        {"ZQBankExpense", "BookNo", "Amount", 1, 3, kLive, "IsCancel", nullptr, true},
        {"ZQBankIncome", "BookNo", "Amount", 0, 4, kLive, "IsCancel", nullptr, true},
        {"ZQChqInDepo2Sub", "BookNo", "NetAmount", 0, 5, nullptr, nullptr, "ChqNumber", false},
        {"ZQChqInPassSub", "BookNo", "NetAmount", 0, 6, nullptr, nullptr, "ChqNumber", false},
        // A cancellation takes back what the cheque's state had put in the book:
        // a received cheque cancelled when cleared (type 1) or re-deposited
        // (type 3) leaves it, a paid cheque cancelled when cleared comes back;
        // one never in the book moves nothing.
        {"ZQChqInCancelSub", "BookNo", "NetAmount", 1, 7, "CancelStatus IN (1, 3)", "CancelStatus", "ChqNumber", false},
        {"ZQChqInRetSub", "BookNo", "NetAmount", 1, 8, nullptr, nullptr, "ChqNumber", false},
        {"ZQChqOutPassSub", "BookNo", "NetAmount", 1, 9, nullptr, nullptr, "ChqNumber", false},
        {"ZQChqOutCancelSub", "BookNo", "NetAmount", 0, 14, "CancelStatus = 1", "CancelStatus", "ChqNumber", false},
        {"ZQCreditPassSub", "BookNo", "NetAmount", 0, 10, nullptr, nullptr, "CreditNumber", false},
        {"ZQBankTransfer", "ToBook", "Amount", 0, 12, kLive, "IsCancel", nullptr, true},
        {"ZQBankTransfer", "FromBook", "Amount", 1, 13, kLive, "IsCancel", nullptr, true},
        {"ZQChqInSaleSub", "BookNo", "NetAmount", 0, 15, nullptr, nullptr, "ChqNumber", false},
    };
    return sources;
}

// Looks up the present sources on each call and takes no lock, so it reports the movements as they
// are read.
bool ZQBankBookMovements(CQDataSource& ds, const QString& bookNo, QList<ZQBankMovement>& out, int digits)
{
    return movements(ds, presentSources(ds), bookNo, digits, out);
}

// Only computes: the stored balance is not touched, and the output is left unchanged when the
// query fails.
bool ZQBankBookBalance(CQDataSource& ds, const QString& bookNo, int digits, double& balance)
{
    QList<ZQBankMovement> ms;
    if (!ZQBankBookMovements(ds, bookNo, ms, digits))
        return false;
    balance = sum(ms, digits);
    return true;
}

// Appends to moves without clearing it, so the caller's earlier moves stay; after a failure it may
// already hold some of this document's.
bool ZQBankDocumentMoves(CQDataSource& ds, const QString& table, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    // The loop does not stop at the first match, since a transfer matches two sources: 300 from
    // book A to book B gives +300 for B and then -300 for A. A cancelled document yields no moves,
    // because its condition filters the row out.
    for (const ZQBankMovementSource& s : presentSources(ds)) {
        if (table.compare(text(s.table), Qt::CaseInsensitive) != 0)
            continue;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                         .arg(text(s.bookColumn), text(s.amountColumn), text(s.table), where(s, QStringLiteral("DocNo = ?"))),
                     {docNo}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString book = rs.GetFieldValue(1).trimmed();
            const double amount = rs.GetFieldValueDouble(2);
            // A row that names no book or carries no amount changes no balance.
            if (book.isEmpty() || amount == 0.0)
                continue;
            moves.append({QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("Balance"), book,
                          s.mark == 0 ? amount : -amount, false});
        }
    }
    return true;
}

// Recounts the books one by one, each in its own ZQRunInTransaction call, and returns how many
// were done or -1 at the first failure. The books finished before a failure are not undone here.
int ZQRecalcBankBooks(CQDataSource& ds, const QString& fromBook, const QString& toBook, int digits,
                      const std::function<void(int, int)>& progress)
{
    QString sql = QStringLiteral("SELECT BookNo FROM ZQBankBook");
    QVariantList params;
    const QString from = fromBook.trimmed(), to = toBook.trimmed();
    // A first book alone means just that book, and both ends give an inclusive range; with both
    // empty every book is recounted.
    if (!from.isEmpty() && to.isEmpty()) {
        sql += QStringLiteral(" WHERE BookNo = ?");
        params << from;
    } else if (!from.isEmpty()) {
        sql += QStringLiteral(" WHERE BookNo BETWEEN ? AND ?");
        params << from << to;
    }
    QStringList books;
    {
        CQRowset rs(ds);
        if (!rs.Open(sql + QStringLiteral(" ORDER BY BookNo"), params))
            return -1;
        for (; !rs.IsEOF(); rs.FetchRow())
            books << rs.GetFieldValue(1);
    }
    // Looked up once for the whole run, which spares the table and column checks for each book.
    const QList<ZQBankMovementSource> sources = presentSources(ds);
    int done = 0;
    for (const QString& book : std::as_const(books)) {
        QString error;
        // The book is locked while its movements are summed, so that a document
        // saved meanwhile is either counted or waits.
        const bool ok = ZQRunInTransaction(&ds, error, [&](CQDataSource& d) {
            QList<ZQBankMovement> ms;
            if (!ZQLockRows(d, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), {book})
                || !movements(d, sources, book.trimmed(), digits, ms))
                return false;
            // The lock and this update use the key exactly as it was read from ZQBankBook, so they
            // reach the same row even if the key is padded; only the movement query takes it
            // trimmed.
            return d.Execute(QStringLiteral("UPDATE ZQBankBook SET Balance = ? WHERE BookNo = ?"), {sum(ms, digits), book})
                >= 0;
        });
        if (!ok)
            return -1;
        ++done;
        // Called after the book's transaction has ended, with the count done and the total, such
        // as 3 of 12.
        if (progress)
            progress(done, int(books.size()));
    }
    return done;
}

void ZQRegisterBankBookEffects()
{
    (void)registered;
    // One table without an effect is enough to register all five again; when each has one, nothing
    // is done, so repeated calls are harmless.
    for (const char* t : kDocumentTables)
        if (!CZQProcess::HasDocumentEffect(text(t))) {
            registerEffects();
            return;
        }
}
