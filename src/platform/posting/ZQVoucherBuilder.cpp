#include "ZQVoucherBuilder.h"

#include "CGLAutoProcess.h"
#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

ZQSourceMark ZQSourceMarkOf(int source)
{
    static const std::map<int, const char*> tables = {
        {1, "ZQAPDeposit"},      {2, "ZQApInvoice"},     {3, "ZQStkRefund"},     {4, "ZQDebitNote2"},
        {5, "ZQARDeposit"},      {6, "ZQArInvoice"},     {7, "ZQCreditNote"},    {8, "ZQDebitNote1"},
        {9, "ZQPayment"},        {10, "ZQReceipt1"},     {11, "ZQChqInPass"},    {12, "ZQChqOutPass"},
        {13, "ZQCreditPass"},    {14, "ZQCashBankIn"},   {15, "ZQCashBankOut"},  {16, "ZQBankExpense"},
        {17, "ZQBankIncome"},    {18, "ZQBankTransfer"}, {19, "ZQOtherIncome"},  {20, "ZQOtherExpense"},
        {21, "ZQStkIssue"},      {22, "ZQStkIssueRet"},  {23, "ZQFinishGoods"},  {24, "ZQChqInReturn"},
        {25, "ZQChqInCancel"},   {27, "ZQChqOutCancel"}, {28, "ZQCreditCancel"}, {29, "ZQChqInSale"},
        {30, "ZQAROtherDebt"},   {31, "ZQAPOtherDebt"},  {32, "ZQChqInDeposit2"}, {33, "ZQStkTransfer"},
        {34, "ZQStkAdjust"},     {35, "ZQReceipt3"},     {36, "ZQPayment2"},     {37, "ZQOtherExpense2"},
        {38, "ZQARDepositSpecial"}, {39, "ZQReturnDepSpecial"}, {41, "ZQStdRevalueSub"},
        {42, "ZQAPDepositSpecial"}, {43, "ZQAPReturnDepSpecial"},
    };
    ZQSourceMark m;
    if (source == -1) {
        m.table = QStringLiteral("ZQArInvoice");
        m.condition = QStringLiteral("PosStatus > 0");
        return m;
    }
    const auto it = tables.find(source);
    if (it == tables.end())
        return m;
    m.table = QString::fromLatin1(it->second);
    if (source == 6)
        m.condition = QStringLiteral("COALESCE(PosStatus, 0) < 1");
    return m;
}

bool ZQMarkSourcePosted(CQDataSource& db, const QString& docNo, int source, int posted)
{
    const ZQSourceMark m = ZQSourceMarkOf(source);
    if (m.table.isEmpty() || !db.Dialect().TableExists(db, m.table))
        return true;
    QString sql = QStringLiteral("UPDATE %1 SET IsPostGL = ? WHERE %2 = ?").arg(m.table, m.keyColumn);
    if (!m.condition.isEmpty())
        sql += QStringLiteral(" AND ") + m.condition;
    return db.Execute(sql, {posted, docNo}) >= 0;
}

bool ZQSourceIsDocument(int source) { return !ZQSourceMarkOf(source).table.isEmpty(); }

QString ZQVoucherWhere(const QString& docNo, int source, const QString& book, QVariantList& params)
{
    params << docNo << source;
    if (ZQSourceIsDocument(source))
        return QStringLiteral("DocNo = ? AND Source = ?");
    params << book;
    return QStringLiteral("DocNo = ? AND Source = ? AND COALESCE(BookCode, '') = ?");
}

namespace {
// The books a voucher stands in and its balances were last summed in, as
// rows of part 1 of a read (a voucher's cheque rows as a row of part 2), its
// values appended to params: the read of ZQRemoveVoucher, which a caller may
// send with a read of its own.
QString voucherBooksRead(const QString& docNo, int source, const QString& book, QVariantList& params)
{
    QVariantList key;
    const QString where = ZQVoucherWhere(docNo, source, book, key);
    params += key + key + key + key;
    return QStringLiteral("SELECT 1 AS Part, b.BookCode FROM (SELECT BookCode FROM ZQTransSub WHERE %1 UNION SELECT BookCode "
                          "FROM ZQTrans WHERE %1 UNION SELECT BookCode FROM ZQPeriodBalanceDoc WHERE %1) b "
                          "UNION ALL SELECT 2, NULL FROM (SELECT 1 AS c FROM ZQGLChq WHERE %1 LIMIT 1) q")
        .arg(where);
}

// Of a row of that read, what it says; false for a row of another part.
bool takeVoucherBook(const CQRowset& rs, int part, QStringList& books, bool& cheques)
{
    if (part == 1)
        books << rs.GetFieldValue(2);
    else if (part == 2)
        cheques = true;
    return part == 1 || part == 2;
}

// Removes the voucher whose books (and cheque rows) that read found.
bool removeVoucherFound(CQDataSource& db, const QString& docNo, int source, const QString& book, bool voucher, bool cheques)
{
    QVariantList key;
    const QString where = ZQVoucherWhere(docNo, source, book, key);
    // A number without a voucher has no lines or header to remove (cheque
    // rows left without their voucher are removed all the same).
    for (const char* t : {"ZQTransSub", "ZQTrans", "ZQGLChq"})
        if ((qstrcmp(t, "ZQGLChq") == 0 ? cheques : voucher)
            && db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(t), where), key) < 0)
            return false;
    return true;
}
} // namespace

bool ZQRemoveVoucher(CQDataSource& db, const QString& docNo, int source, const QString& book, QStringList& books)
{
    QVariantList params;
    CQRowset rs(&db);
    if (!rs.Open(voucherBooksRead(docNo, source, book, params), params))
        return false;
    const qsizetype had = books.size();
    bool cheques = false;
    for (; !rs.IsEOF(); rs.FetchRow())
        takeVoucherBook(rs, rs.GetFieldValueInt(1), books, cheques);
    rs.Close();
    return removeVoucherFound(db, docNo, source, book, books.size() > had, cheques);
}

namespace {

// A posting format as the builder uses it, read once per run.
struct FormatLine {
    int condition = 0;
    int isDebit = 0;
    QString account;
};
struct Format {
    bool complete = false;
    QString book, description;
    std::vector<FormatLine> lines;
    bool hasRounding = false;
};

// Which of the three document dimensions an account takes.
struct Separate {
    bool depart = false, project = false, allocate = false;
};

// One voucher line, a missing dimension code null, in the batch given (the
// unbatched one where none is).
bool insertVoucherLine(CQDataSource& db, int source, const QString& docNo, const QString& date, const QString& book,
                       int lineNo, const QString& account, const QString& depart, const QString& project,
                       const QString& allocate, double debit, double credit, double fdebit, double fcredit, int confirmed,
                       const QString& batch = QString())
{
    auto code = [](const QString& c) { return c.isEmpty() ? QVariant() : QVariant(c); };
    return db.Execute(QStringLiteral("INSERT INTO ZQTransSub (FDebit, FCredit, Debit, Credit, LineNumber, BookCode, "
                                     "DocDate, DocNo, AccountCode, DepartCode, ProjectCode, AllocateCode, Source, "
                                     "IsConfirm, BatchNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {fdebit, fcredit, debit, credit, lineNo, book, date, docNo, account, code(depart), code(project),
                       code(allocate), source, confirmed, batch.isEmpty() ? QStringLiteral("GLNULL") : batch})
        == 1;
}

// On a server, the batch of the voucher replaced is taken for the unit, as
// its undo takes it, and the voucher read again under it: one whose batch
// was undone meanwhile is no longer confirmed, and batch comes back empty
// (the voucher takes the road of one in no batch).
bool holdVoucherBatch(CQDataSource& db, const QString& docNo, int source, const QString& book, QString& batch)
{
    CQRowset lock(&db);
    if (!lock.Open(QStringLiteral("SELECT BatchStatus FROM ZQPostTrans WHERE BatchNo = ? FOR UPDATE"), {batch}))
        return false;
    lock.Close();
    QVariantList key;
    const QString where = ZQVoucherWhere(docNo, source, book, key);
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT 1 FROM ZQTrans WHERE %1 AND IsConfirm = 1 AND TRIM(BatchNo) = ?").arg(where),
                 key + QVariantList{batch}))
        return false;
    if (rs.IsEOF())
        batch.clear();
    return true;
}

// The batch's header counts the cheque lines of its vouchers.
bool recountBatchCheques(CQDataSource& db, const QString& batch)
{
    return db.Execute(QStringLiteral("UPDATE ZQPostTrans SET ChqCount = (SELECT COALESCE(SUM(COALESCE(CheqCount, 0)), 0) "
                                     "FROM ZQTrans WHERE BatchNo = ? AND IsConfirm = 1) WHERE BatchNo = ?"),
                      {batch, batch})
        >= 0;
}

struct Run {
    CGLTLSProcess& p;
    const ZQVoucherAdapter& a;
    CQDataSource& db;
    std::map<QString, Format> formats;
    std::map<QString, Separate> accounts;
    bool foreign = false;
    bool confirm = false;
    int digits = 2;
    bool moneyTable = false; // the adapter's money table is in this database
    ZQSourceMark mark;       // the document table its vouchers mark posted
    bool markable = false;
    ZQClosedPeriods closed;  // of a run over many documents

    // A list of numbers (a queue's run) has its cheque rows read ahead, a
    // hundred numbers to a statement, and its marks written together after
    // it; each of its numbers is looked up once in every voucher table by
    // one statement, and one that none holds needs no statements to find
    // its place in the book taken or an earlier voucher to remove. A number
    // not in such a list (one document, a range) is asked as before.
    struct Cheque {
        QVariant bank, number, date;
        double amount = 0;
        QVariant description;
    };
    struct Ahead {
        QSet<QString> read, met; // in the list read ahead; met in this run
        std::map<QString, std::vector<Cheque>> cheques;
        std::map<QString, int> marks; // posted or not, to write
    } ahead;
    // One document's own posting counts its cheque rows with the document's
    // read: one that has none needs no read of its money rows.
    static constexpr const char* kChequeRows = "ZQChequeRows";
    QSet<QString> noCheques;

    // A hundred numbers to a statement: many more, and the server reads the
    // table whole of a small company rather than look each up.
    bool readAhead(const QVariantList& numbers)
    {
        for (qsizetype at = 0; at < numbers.size(); at += 100)
            if (!readAheadPart(numbers.mid(at, 100)))
                return false;
        return true;
    }
    bool readAheadPart(const QVariantList& numbers)
    {
        const QString marks = QStringList(numbers.size(), QStringLiteral("?")).join(u',');
        CQRowset rs(&db);
        if (moneyTable) {
            if (!rs.Open(QStringLiteral("SELECT DocNo, BankCode, RefNo, RefDate, PayAmount, MyDescription FROM %1 WHERE "
                                        "DocNo IN (%2) AND SaveFrom = ? AND PaymentType = 2 ORDER BY DocNo, LineNumber")
                             .arg(a.moneyTable, marks),
                         numbers + QVariantList{a.moneySaveFrom}))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                ahead.cheques[rs.GetFieldValue(1)].push_back(
                    {rs.GetFieldValueEx(2), rs.GetFieldValueEx(3), rs.GetFieldValueEx(4), rs.GetFieldValueDouble(5),
                     rs.GetFieldValueEx(6)});
        }
        for (const QVariant& n : numbers)
            ahead.read.insert(n.toString());
        return true;
    }

    // The document marked posted (1) or not (0), now or with the others read ahead.
    bool markPosted(const QString& docNo, int posted)
    {
        if (!markable)
            return true;
        if (ahead.read.contains(docNo)) {
            ahead.marks[docNo] = posted;
            return true;
        }
        return markNow({docNo}, posted);
    }
    bool markNow(const QVariantList& numbers, int posted)
    {
        QString sql = QStringLiteral("UPDATE %1 SET IsPostGL = ? WHERE %2 IN (%3)")
                          .arg(mark.table, mark.keyColumn, QStringList(numbers.size(), QStringLiteral("?")).join(u','));
        if (!mark.condition.isEmpty())
            sql += QStringLiteral(" AND ") + mark.condition;
        // Nobody reads how many it marked: inside a unit on a server it goes with the next statement.
        return db.ExecuteWithNext(sql, QVariantList{posted} + numbers);
    }
    bool writeMarks()
    {
        for (const int posted : {0, 1}) {
            QVariantList numbers;
            for (const auto& [no, m] : ahead.marks)
                if (m == posted)
                    numbers << no;
            for (qsizetype at = 0; at < numbers.size(); at += 400)
                if (!markNow(numbers.mid(at, 400), posted))
                    return false;
        }
        ahead.marks.clear();
        return true;
    }

    bool fail(const QString& why)
    {
        p.m_Problems << why;
        return false;
    }

    const Format* format(const QString& code)
    {
        auto it = formats.find(code);
        if (it != formats.end())
            return &it->second;
        // The format and its lines in one read (its code is its key): a row
        // of the format alone where it has none. With each line, what its
        // account keeps apart, so that a voucher whose accounts all come
        // from its format reads nothing more of the chart of accounts.
        Format f;
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT f.GLBookCode, f.GLDescription, s.Condition, s.IsDebit, s.AccountCode, s.Code AS Line, "
                                    "a.Code AS Account, a.DepartSeparate, a.ProjectSeparate, a.AllocateSeparate "
                                    "FROM ZQGLFormat f LEFT JOIN ZQGLFormatSub s ON s.Code = f.Code "
                                    "LEFT JOIN ZQChartOfAccount a ON a.Code = s.AccountCode WHERE f.Code = ? "
                                    "ORDER BY s.LineNumber, s.RowOrder"),
                     {code}))
            return nullptr;
        if (!rs.IsEOF()) {
            f.book = rs.GetFieldValue(1).trimmed();
            f.description = rs.GetFieldValue(2);
            f.complete = !f.book.isEmpty();
        }
        for (; f.complete && !rs.IsEOF(); rs.FetchRow()) {
            if (rs.IsNull("Line"))
                continue;
            FormatLine l{rs.GetFieldValueInt(3), rs.GetFieldValueInt(4), rs.GetFieldValue(5).trimmed()};
            if (!rs.IsNull("Account") && rs.GetFieldValue(7) == l.account)
                accounts.emplace(l.account, Separate{rs.GetFieldValueInt(8) == 1, rs.GetFieldValueInt(9) == 1, rs.GetFieldValueInt(10) == 1});
            f.hasRounding = f.hasRounding || l.condition == 90 || l.condition == 91;
            f.lines.push_back(l);
        }
        return &formats.emplace(code, f).first->second;
    }

    // The accounts' separations not known yet, a hundred accounts to a statement.
    bool learnAccounts(QStringList codes)
    {
        codes.removeDuplicates();
        codes.removeIf([&](const QString& c) { return accounts.count(c) > 0; });
        for (qsizetype at = 0; at < codes.size(); at += 100) {
            const QStringList part = codes.mid(at, 100);
            QVariantList keys;
            for (const QString& c : part)
                keys << c;
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT Code, DepartSeparate, ProjectSeparate, AllocateSeparate FROM ZQChartOfAccount "
                                        "WHERE Code IN (%1)")
                             .arg(QStringList(part.size(), QStringLiteral("?")).join(u',')),
                         keys))
                return false;
            for (const QString& c : part)
                accounts.emplace(c, Separate{});
            for (; !rs.IsEOF(); rs.FetchRow())
                if (const auto it = accounts.find(rs.GetFieldValue(1)); it != accounts.end())
                    it->second = {rs.GetFieldValueInt(2) == 1, rs.GetFieldValueInt(3) == 1, rs.GetFieldValueInt(4) == 1};
        }
        return true;
    }

    bool separate(const QString& account, Separate& out)
    {
        auto it = accounts.find(account);
        if (it == accounts.end()) {
            Separate s;
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT DepartSeparate, ProjectSeparate, AllocateSeparate FROM "
                                        "ZQChartOfAccount WHERE Code = ?"),
                         {account}))
                return false;
            if (!rs.IsEOF())
                s = {rs.GetFieldValueInt(1) == 1, rs.GetFieldValueInt(2) == 1, rs.GetFieldValueInt(3) == 1};
            it = accounts.emplace(account, s).first;
        }
        out = it->second;
        return true;
    }

    // The document's voucher under its number and its earlier one, in
    // whatever book it stood: removed, its books remembered for the balances.
    // The voucher of the first number as the read beside the number's check
    // found it (its books and cheque rows).
    struct Found {
        QStringList books;
        bool cheques = false;
        // The batch an accountant confirmed it in (empty: none), with the
        // counts of tax and cheque lines the batch counted for it.
        QString batch;
        int taxCount = 0, cheqCount = 0;
    };
    bool deleteOld(const QStringList& numbers, const QString& book, std::vector<std::pair<QString, QString>>& old,
                   const Found* first)
    {
        for (const QString& no : numbers) {
            QStringList books;
            if (first && no == numbers.first()) {
                books = first->books;
                if (!removeVoucherFound(db, no, a.source, book, !books.isEmpty(), first->cheques))
                    return false;
            } else if (!ZQRemoveVoucher(db, no, a.source, book, books)) {
                return false;
            }
            for (const QString& b : std::as_const(books))
                old.emplace_back(no, b);
        }
        return true;
    }

    bool holdBatch(const QString& docNo, const QString& book, Found& found)
    {
        if (!holdVoucherBatch(db, docNo, a.source, book, found.batch))
            return false;
        if (found.batch.isEmpty())
            found = Found{found.books, found.cheques, {}, 0, 0};
        return true;
    }

    bool insertLine(const QString& docNo, const QString& date, const QString& book, int lineNo, const QString& account,
                    const QString& depart, const QString& project, const QString& allocate, double debit,
                    double credit, double fdebit, double fcredit, int confirmed, const QString& batch)
    {
        return insertVoucherLine(db, a.source, docNo, date, book, lineNo, account, depart, project, allocate, debit, credit,
                                 fdebit, fcredit, confirmed, batch);
    }

    // Cheque lines of the voucher from the document's money rows.
    bool addCheques(const QString& docNo, const QString& date, const QString& book, int& written)
    {
        written = 0;
        if (!moneyTable)
            return true;
        std::vector<Cheque> cheques;
        if (noCheques.contains(docNo))
            return true;
        if (ahead.read.contains(docNo)) {
            if (const auto it = ahead.cheques.find(docNo); it != ahead.cheques.end())
                cheques = it->second;
        } else {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT BankCode, RefNo, RefDate, PayAmount, MyDescription FROM %1 WHERE DocNo = ? "
                                        "AND SaveFrom = ? AND PaymentType = 2 ORDER BY LineNumber")
                             .arg(a.moneyTable),
                         {docNo, a.moneySaveFrom}))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                cheques.push_back({rs.GetFieldValueEx(1), rs.GetFieldValueEx(2), rs.GetFieldValueEx(3),
                                   rs.GetFieldValueDouble(4), rs.GetFieldValueEx(5)});
        }
        int n = 0;
        for (const Cheque& c : cheques) {
            if (db.Execute(QStringLiteral("INSERT INTO ZQGLChq (DocNo, BookCode, Source, DocDate, BankCode, Chqno, Duedate, "
                                          "Amount, MyDescription, ChqType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {docNo, book, a.source, date, c.bank, c.number, c.date, c.amount, c.description, a.chqType})
                != 1)
                return false;
            ++n;
        }
        written = n;
        return n == 0
            || db.Execute(QStringLiteral("UPDATE ZQTrans SET CheqCount = ? WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                          {n, docNo, book, a.source})
            >= 0;
    }

    // 1 written, 0 left out, -1 failed.
    int post(CQRowset& doc, CGLAutoProcess& balances)
    {
        const QString docNo = doc.GetFieldValue("DocNo");
        if (doc.FieldIndex(kChequeRows) > 0) {
            if (doc.GetFieldValueInt(kChequeRows) == 0)
                noCheques.insert(docNo);
            else
                noCheques.remove(docNo);
        }
        // What a closed period holds stays as it is: a run over many
        // documents (the queue's, a re-posting's, a recalculation's) leaves
        // the voucher of one dated there, or its want of one, alone. A
        // document's own posting follows its save, which refused the date.
        if (p.m_RangeMode != 0 && closed.Hold(ZQPostingDate(doc.GetFieldValue("DocDate")))) {
            p.m_Problems << ZQRes(QStringLiteral("GLPOST_PERIOD_CLOSED")).arg(docNo);
            return 0;
        }
        const QString code = doc.FieldIndex(QStringLiteral("GLFormat")) > 0 ? doc.GetFieldValue("GLFormat").trimmed() : QString();
        Format own;
        const Format* f = nullptr;
        if (code.isEmpty() && a.ownFormat) {
            QList<ZQVoucherAdapter::FormatLine> ls;
            if (!a.ownFormat(db, doc, own.book, own.description, ls) || own.book.isEmpty()) {
                p.m_Problems << ZQRes(QStringLiteral("GLPOST_NO_BOOK")).arg(docNo);
                return 0;
            }
            own.complete = true;
            for (const ZQVoucherAdapter::FormatLine& l : ls)
                own.lines.push_back({l.condition, l.isDebit, l.account});
            f = &own;
        } else if (code.isEmpty()) {
            p.m_Problems << ZQRes(QStringLiteral("GLPOST_NO_FORMAT")).arg(docNo);
            return 0;
        } else {
            f = format(code);
        }
        if (!f)
            return -1;
        if (!f->complete) {
            p.m_Problems << ZQRes(QStringLiteral("GLPOST_FORMAT_INCOMPLETE")).arg(docNo, code);
            return 0;
        }
        // A number of the list, met first, that no voucher table holds: no
        // voucher stands under it, to take its place in the book or to be removed.
        bool unheld = false;
        if (ahead.read.contains(docNo) && !ahead.met.contains(docNo)) {
            QStringList any;
            for (const char* t : {"ZQTrans", "ZQTransSub", "ZQPeriodBalanceDoc", "ZQGLChq"})
                any << QStringLiteral("SELECT 1 FROM %1 WHERE DocNo = ?").arg(QLatin1String(t));
            CQRowset held(&db);
            if (!held.Open(any.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1"), {docNo, docNo, docNo, docNo}))
                return -1;
            unheld = held.IsEOF();
        }
        ahead.met.insert(docNo);
        // A voucher number stands once in its book: one that another source's
        // voucher holds there (a typed journal voucher, another kind of
        // document) is not taken, so that the book never shows two vouchers
        // of one number.
        // Read with it: the books and cheque rows of the voucher it replaces.
        Found found;
        if (!unheld) {
            QVariantList params{docNo, f->book, a.source};
            const QString books = voucherBooksRead(docNo, a.source, f->book, params);
            QVariantList key;
            const QString where = ZQVoucherWhere(docNo, a.source, f->book, key);
            params += key;
            CQRowset taken(&db);
            if (!taken.Open(QStringLiteral("SELECT 0 AS Part, CAST(Source AS TEXT) FROM ZQTrans WHERE DocNo = ? AND BookCode = ? "
                                           "AND Source <> ? UNION ALL ")
                                + books
                                + QStringLiteral(" UNION ALL SELECT 3, TRIM(BatchNo) || '|' || CAST(COALESCE(TaxCount, 0) AS TEXT) || '|' "
                                                 "|| CAST(COALESCE(CheqCount, 0) AS TEXT) FROM ZQTrans WHERE %1 AND IsConfirm = 1 "
                                                 "AND COALESCE(TRIM(BatchNo), '') NOT IN ('', 'GLNULL')")
                                      .arg(where),
                            params))
                return -1;
            QString other;
            for (; !taken.IsEOF(); taken.FetchRow()) {
                const int part = taken.GetFieldValueInt(1);
                if (part == 3) {
                    const QString batch = taken.GetFieldValue(2);
                    found.batch = batch.section(u'|', 0, -3);
                    found.taxCount = batch.section(u'|', -2, -2).toInt();
                    found.cheqCount = batch.section(u'|', -1).toInt();
                } else if (!takeVoucherBook(taken, part, found.books, found.cheques) && other.isEmpty()) {
                    other = taken.GetFieldValue(2).trimmed();
                }
            }
            if (!other.isEmpty()) {
                p.m_Problems << ZQRes(QStringLiteral("GLPOST_NUMBER_TAKEN"))
                                    .arg(docNo, other, f->book);
                p.m_NumberTaken << docNo;
                return 0;
            }
            if (!found.batch.isEmpty() && !p.m_CheckOnly && db.Dialect().IsPostgreSQL() && !holdBatch(docNo, f->book, found))
                return -1;
        }
        QStringList numbers{docNo};
        if (p.m_RangeMode == 0 && !p.m_OldDocNo.isEmpty() && p.m_OldDocNo != docNo)
            numbers << p.m_OldDocNo;
        std::vector<std::pair<QString, QString>> old;
        // A voucher an accountant confirmed in a posting batch is written
        // anew in that batch, confirmed, and stays as it is until the new one
        // is known to balance: it is never left out of its batch nor replaced
        // by one that is not confirmed (the batch would no longer hold it, and
        // the period balances would lose what the accountant posted).
        const bool keepsBatch = !found.batch.isEmpty();
        if (p.m_CheckOnly) {
            // Amounts not known yet (costs to come) cannot be checked.
            if (a.waits && !a.waits(db, doc).isEmpty())
                return 0;
        } else if (!keepsBatch && !unheld && !deleteOld(numbers, f->book, old, &found)) {
            return -1;
        } else if (const QString why = a.waits ? a.waits(db, doc) : QString(); !why.isEmpty()) {
            if (keepsBatch) {
                p.m_Problems << QStringLiteral("%1: %2; ").arg(docNo, why) + ZQRes(QStringLiteral("GLPOST_BATCH_KEPT")).arg(found.batch);
                return 0;
            }
            for (const auto& [no, book] : old)
                if (!balances.OnProcessPeriod(no, QString(), book, a.source))
                    return -1;
            if (!markPosted(docNo, 0))
                return -1;
            p.m_Problems << QStringLiteral("%1: %2").arg(docNo, why);
            return 0;
        }

        QString date = ZQPostingDate(doc.GetFieldValue("DocDate"));
        if (date.isEmpty())
            date = doc.GetFieldValue("DocDate").trimmed();
        double rate = 1.0;
        if (foreign) {
            rate = doc.FieldIndex(QStringLiteral("ExchangeRate")) > 0 ? doc.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9) : 1.0;
            if (rate <= 0)
                rate = 1.0;
        }
        auto column = [&](const QString& c) { return c.isEmpty() || doc.FieldIndex(c) <= 0 ? QString() : doc.GetFieldValue(c).trimmed(); };
        const QString depart = column(a.departColumn), project = column(a.projectColumn),
                      allocate = column(a.allocateColumn);

        // The lines are written once it is known whether the voucher balances.
        struct Line {
            int n;
            QString account, depart, project, allocate;
            double debit, credit, fdebit, fcredit;
        };
        std::vector<Line> lines;
        double debit = 0, credit = 0, amount = 0, famount = 0;
        const FormatLine* roundDebit = nullptr;
        const FormatLine* roundCredit = nullptr;
        // Each line's amount and account first, so that the accounts are read in one statement.
        struct Valued {
            int n;
            const FormatLine* l;
            QString account;
            double value;
        };
        std::vector<Valued> valued;
        // A condition two lines of the format name (the cost of goods, and
        // the stock it leaves) is valued once for the document, where the
        // routine left the account of the first line as the format gave it
        // (it names none itself) and the second line names one.
        struct Known {
            double value;
            QString given, account;
        };
        std::map<int, Known> known;
        int lineNo = 0;
        for (const FormatLine& l : f->lines) {
            ++lineNo;
            if (l.condition == 90 || l.condition == 91) {
                (l.condition == 90 ? roundDebit : roundCredit) = &l;
                continue;
            }
            QString account = l.account;
            double value = 0.0;
            if (a.amount) {
                const auto it = known.find(l.condition);
                if (it != known.end()
                    && (it->second.given == account || (it->second.given == it->second.account && !account.isEmpty()))) {
                    value = it->second.value;
                    if (it->second.given == account)
                        account = it->second.account;
                } else {
                    const QString given = account;
                    value = ZQRound(a.amount(db, doc, l.condition, account), digits);
                    if (it == known.end())
                        known.emplace(l.condition, Known{value, given, account});
                }
            }
            if (value > 0 && !account.isEmpty())
                valued.push_back({lineNo, &l, account, value});
        }
        QStringList used;
        for (const Valued& v : valued)
            used << v.account;
        // Valued for a build to come, the accounts of every line of the
        // format: the costs it waits for may give lines a value that have none yet.
        if (p.m_CheckOnly)
            for (const FormatLine& l : f->lines)
                if (!l.account.isEmpty())
                    used << l.account;
        for (const FormatLine* r : {roundDebit, roundCredit})
            if (r && !r->account.isEmpty())
                used << r->account;
        if (!learnAccounts(used))
            return -1;
        int converted = 0; // the lines the rate converted to home money
        for (const Valued& v : valued) {
            const FormatLine& l = *v.l;
            lineNo = v.n;
            const QString& account = v.account;
            Separate s;
            if (!separate(account, s))
                return -1;
            const bool settles = foreign && a.settlesAtRate && a.settlesAtRate(db, doc, l.condition);
            const bool inHome = settles
                || (foreign
                    && ((a.homeCondition && a.homeCondition(l.condition))
                        || (a.homeConditionOf && a.homeConditionOf(db, doc, l.condition))));
            if (settles)
                converted += 2;
            // An amount made of other documents' goes under the codes each
            // part was booked with; what they leave under the document's.
            std::vector<ZQCodedAmount> parts = a.codedParts ? a.codedParts(db, doc, l.condition) : std::vector<ZQCodedAmount>();
            double rest = v.value;
            bool sound = true;
            for (ZQCodedAmount& part : parts) {
                part.value = ZQRound(part.value, digits);
                rest = ZQRound(rest - part.value, digits);
                sound = sound && part.value > 0;
            }
            if (!sound || rest < -0.0001) {
                parts.clear();
                rest = v.value;
            }
            if (parts.empty() || rest >= 0.0001)
                parts.push_back({rest, depart, project, allocate});
            const bool isDebit = l.isDebit == 0;
            const std::size_t first = lines.size();
            for (const ZQCodedAmount& part : parts) {
                double value = part.value;
                double base = foreign ? ZQRound(value * rate, digits) : value * rate;
                if (inHome) {
                    base = value;
                    value = settles && a.settledOwn && parts.size() == 1 ? ZQRound(a.settledOwn(db, doc, l.condition), digits)
                                                                          : ZQRound(value / rate, digits);
                } else if (foreign && rate != 1.0) {
                    ++converted;
                }
                const QString d = s.depart ? part.depart.trimmed() : QString(), j = s.project ? part.project.trimmed() : QString(),
                              c = s.allocate ? part.allocate.trimmed() : QString();
                // Parts the account keeps under the same codes make one line.
                std::size_t at = first;
                while (at < lines.size() && !(lines[at].depart == d && lines[at].project == j && lines[at].allocate == c))
                    ++at;
                if (at == lines.size())
                    lines.push_back({lineNo, account, d, j, c, 0, 0, 0, 0});
                Line& line = lines[at];
                (isDebit ? line.debit : line.credit) += base;
                (isDebit ? line.fdebit : line.fcredit) += value;
                if (isDebit) {
                    debit += base;
                    amount += base;
                    famount += value;
                } else {
                    credit += base;
                }
            }
        }

        // A difference of rounding, up to one unit either way, goes to the
        // format's rounding line; a larger one is left for the clerk to see.
        const double diff = ZQRound(debit - credit, digits);
        const double unit = std::pow(10.0, -digits);
        const double roundable = a.roundsRateOnly ? converted * unit / 2 + unit / 10 : 1.0;
        if (f->hasRounding && std::fabs(diff) >= 0.0001 && std::fabs(debit) >= 0.0001 && std::fabs(credit) >= 0.0001
            && std::fabs(diff) <= roundable) {
            const FormatLine* t = diff > 0 ? roundCredit : roundDebit;
            if (t && !t->account.isEmpty()) {
                Separate s;
                if (!separate(t->account, s))
                    return -1;
                const double v = std::fabs(diff);
                const int n = int(t - f->lines.data()) + 1;
                lines.push_back({n, t->account, s.depart ? depart : QString(), s.project ? project : QString(),
                                 s.allocate ? allocate : QString(), diff < 0 ? v : 0, diff > 0 ? v : 0, diff < 0 ? v : 0,
                                 diff > 0 ? v : 0});
                (diff > 0 ? credit : debit) += v;
                if (diff < 0)
                    amount += v;
            }
        }
        const bool balanced = ZQMoneyEqual(ZQRound(debit, digits), ZQRound(credit, digits), digits);
        if (!balanced) {
            const QString debitText = QString::number(debit, 'f', digits), creditText = QString::number(credit, 'f', digits);
            QString why = ZQRes(QStringLiteral("GLPOST_UNBALANCED")).arg(docNo, debitText, creditText);
            if (!code.isEmpty()) {
                QStringList lacks;
                for (int c : a.conditions) {
                    if (std::any_of(f->lines.begin(), f->lines.end(), [c](const FormatLine& l) { return l.condition == c; }))
                        continue;
                    QString account;
                    const double value = a.amount ? ZQRound(a.amount(db, doc, c, account), digits) : 0.0;
                    if (value > 0)
                        lacks << QStringLiteral("%1 (%2)").arg(c).arg(value, 0, 'f', digits);
                }
                why = lacks.isEmpty() ? ZQRes(QStringLiteral("GLPOST_UNBALANCED_IN_FORMAT")).arg(docNo, debitText, creditText, code)
                                      : ZQRes(QStringLiteral("GLPOST_UNBALANCED_FORMAT_LACKS"))
                                            .arg(docNo, debitText, creditText, code, lacks.join(QStringLiteral(", ")));
            }
            // One the accountant confirmed in a batch keeps the voucher the
            // batch holds, its balances with it: the document is named, and
            // waits where its road queues it, until its format is mended.
            if (keepsBatch && !p.m_CheckOnly) {
                p.m_Problems << why + QStringLiteral("; ") + ZQRes(QStringLiteral("GLPOST_BATCH_KEPT")).arg(found.batch);
                p.m_Unbalanced << docNo;
                return 0;
            }
            // The queue's runs leave it out, rather than store it out of
            // balance: the voucher it replaces is gone with its balances (it
            // stood for a version of the document that is no more), and the
            // document waits in the queue until its format is mended.
            const bool refused = p.m_RefuseUnbalanced && !p.m_CheckOnly;
            if (refused)
                why += QStringLiteral("; ") + ZQRes(QStringLiteral("GLPOST_UNBALANCED_QUEUED"));
            p.m_Problems << why;
            p.m_Unbalanced << docNo;
            if (refused) {
                for (const auto& [no, book] : old)
                    if (!balances.OnProcessPeriod(no, QString(), book, a.source))
                        return -1;
                return markPosted(docNo, 0) ? 0 : -1;
            }
        }
        if (p.m_CheckOnly)
            return 0;
        if (keepsBatch && !deleteOld(numbers, f->book, old, &found))
            return -1;
        const int confirmed = keepsBatch || (confirm && balanced) ? 1 : 0;
        std::sort(lines.begin(), lines.end(), [](const Line& x, const Line& y) { return x.n < y.n; });
        std::vector<CGLAutoProcess::LineKey> posted;
        for (const Line& l : lines) {
            if (!insertLine(docNo, date, f->book, l.n, l.account, l.depart, l.project, l.allocate, l.debit, l.credit,
                            l.fdebit, l.fcredit, confirmed, found.batch))
                return -1;
            if (confirmed)
                posted.push_back({date, l.account, l.allocate, {}, l.depart, {}, {}, l.project, {}});
        }

        const QString partner = column(a.partnerColumn);
        const QString description = GetGLDesc(f->description, partner, column(QStringLiteral("MyDescription")));
        const QString currency = column(QStringLiteral("CurrencyCode"));
        if (db.Execute(QStringLiteral("INSERT INTO ZQTrans (BookCode, DocDate, DocNo, Amount, FAmount, FCurrency, "
                                      "FExchangeRate, MyDescription, Source, IsConfirm, BatchNo, TaxCount) VALUES (?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?)"),
                       {f->book, date, docNo, ZQRound(amount, digits), ZQRound(famount, digits),
                        currency.isEmpty() ? QVariant() : QVariant(currency), rate, description, a.source, confirmed,
                        keepsBatch ? found.batch : QStringLiteral("GLNULL"), found.taxCount})
            != 1)
            return -1;
        int cheques = 0;
        if (!addCheques(docNo, date, f->book, cheques))
            return -1;
        if (keepsBatch && cheques != found.cheqCount && !recountBatchCheques(db, found.batch))
            return -1;
        // Balances: the keys of the vouchers removed and of the one written.
        for (const auto& [no, book] : old)
            if (!(no == docNo && book == f->book) && !balances.OnProcessPeriod(no, QString(), book, a.source))
                return -1;
        // A number no voucher table held has no lines that left: its balance
        // keys are those of the lines just written.
        if (!(unheld ? balances.OnProcessWritten(docNo, f->book, a.source, posted)
                     : balances.OnProcessPeriod(docNo, date, f->book, a.source)))
            return -1;
        if (!markPosted(docNo, confirmed))
            return -1;
        p.m_PostedDocs << docNo;
        if (a.source == p.m_Source)
            p.m_BalancedDocs << numbers;
        return 1;
    }
};

} // namespace

struct ZQVoucherReads {
    QString docNo;
    int source = 0;
    std::map<QString, Format> formats;
    std::map<QString, Separate> accounts;
};

int ZQBuildVouchers(CGLTLSProcess& p, const ZQVoucherAdapter& a)
{
    p.m_PostedDocs.clear();
    p.m_Problems.clear();
    p.m_Unbalanced.clear();
    p.m_NumberTaken.clear();
    p.m_DocGone = false;
    CQDataSource* ds = p.DataSource();
    if (!ds || !ds->IsConnect() || !ZQIsIdentifier(a.table))
        return -1;
    CQDataSource& db = *ds;
    if (!db.Dialect().TableExists(db, a.table)) {
        p.m_Problems << ZQRes(QStringLiteral("GLPOST_NO_TABLE")).arg(a.table);
        return 0;
    }
    Run run{p, a, db, {}, {}, false, false, p.m_AmountDecimals, false, {}, false, {}};
    run.foreign = ZQCompanySetting(db, QStringLiteral("MultiCurrency")) == 1;
    run.mark = ZQSourceMarkOf(a.source);
    run.markable = !run.mark.table.isEmpty() && db.Dialect().TableExists(db, run.mark.table);
    run.moneyTable = !a.moneyTable.isEmpty() && ZQIsIdentifier(a.moneyTable) && db.Dialect().TableExists(db, a.moneyTable);
    run.confirm = (p.m_ConfirmAsWritten >= 0 ? p.m_ConfirmAsWritten : ZQCompanySetting(db, QStringLiteral("AutoPostGL"))) == 1;
    if (p.m_RangeMode != 0 && !run.closed.Read(db))
        return -1;
    // The build that follows the valuing of the same document takes what
    // the valuing read of its format and accounts; what the valuing reads is
    // kept for it.
    const bool one = p.m_RangeMode == 0 && !p.m_DocNo.isEmpty();
    if (const std::shared_ptr<ZQVoucherReads> kept = std::exchange(p.m_Kept, {});
        kept && one && !p.m_CheckOnly && kept->docNo == p.m_DocNo && kept->source == a.source) {
        run.formats = kept->formats;
        run.accounts = kept->accounts;
    }
    struct Keep {
        CGLTLSProcess& p;
        const Run& run;
        bool on;
        int source;
        ~Keep()
        {
            if (on && !run.db.UnitFailed())
                p.m_Kept = std::make_shared<ZQVoucherReads>(ZQVoucherReads{p.m_DocNo, source, run.formats, run.accounts});
        }
    } keep{p, run, one && p.m_CheckOnly, a.source};

    // The documents: one, a list of numbers, or a range.
    QString where = QStringLiteral("COALESCE(GLTransData, '0') IN ('0', '') AND COALESCE(IsCancel, 0) = 0");
    if (!a.kindCondition.isEmpty())
        where += QStringLiteral(" AND (%1)").arg(a.kindCondition);
    // A document's own posting replaces its voucher; a run over many skips
    // those already posted unless told otherwise.
    if (p.m_RangeMode != 0 && p.m_IncludePosted == 0)
        where += QStringLiteral(" AND COALESCE(IsPostGL, 0) = 0");
    std::vector<std::pair<QString, QVariantList>> selections;
    if (p.m_RangeMode == 0) {
        if (p.m_DocNo.isEmpty())
            return 0;
        selections.push_back({where + QStringLiteral(" AND DocNo = ?"), {p.m_DocNo}});
    } else if (!p.m_DocList.isEmpty()) {
        constexpr int kChunk = 400;
        for (int i = 0; i < p.m_DocList.size(); i += kChunk) {
            const QStringList part = p.m_DocList.mid(i, kChunk);
            QVariantList params;
            for (const QString& d : part)
                params << d;
            selections.push_back({where + QStringLiteral(" AND DocNo IN (%1)")
                                              .arg(QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                                  params});
        }
    } else {
        QString w = where;
        QVariantList params;
        const QString from = ZQPostingDate(p.m_FromDate), to = ZQPostingDate(p.m_ToDate);
        if (!from.isEmpty() && !to.isEmpty()) {
            w += QStringLiteral(" AND DocDate >= ? AND DocDate <= ?");
            params << from << to;
        }
        if (!p.m_FromDocNo.isEmpty()) {
            if (p.m_ToDocNo.isEmpty()) {
                w += QStringLiteral(" AND DocNo = ?");
                params << p.m_FromDocNo;
            } else {
                w += QStringLiteral(" AND DocNo >= ? AND DocNo <= ?");
                params << p.m_FromDocNo << p.m_ToDocNo;
            }
        }
        selections.push_back({w, params});
    }

    CGLAutoProcess balances(&db);
    balances.SetAmountDecimals(run.digits);
    balances.SetLinesAsCompared(true);
    balances.BeginDeferred();
    int written = 0;
    // The documents are taken for the unit (on a server): one that another
    // user deletes or cancels waits for its voucher, or is found gone and
    // gets none; no voucher outlives its document.
    const QString lock = db.Dialect().IsPostgreSQL() ? QStringLiteral(" FOR UPDATE") : QString();
    QString readWith = a.readWith.isEmpty() ? QString() : QStringLiteral(", ") + a.readWith;
    if (p.m_RangeMode == 0 && run.moneyTable && ZQIsIdentifier(a.moneyTable))
        readWith += QStringLiteral(", (SELECT COUNT(*) FROM %1 zq_m WHERE zq_m.DocNo = %2.DocNo AND zq_m.SaveFrom = %3 AND zq_m.PaymentType = 2) AS %4")
                        .arg(a.moneyTable, a.table)
                        .arg(a.moneySaveFrom)
                        .arg(QLatin1String(Run::kChequeRows));
    for (const auto& [w, params] : selections) {
        CQRowset doc(&db);
        if (!doc.Open(QStringLiteral("SELECT *%4 FROM %1 WHERE %2 ORDER BY DocDate, DocNo%3").arg(a.table, w, lock, readWith), params))
            return -1;
        // Once the documents are taken, what their numbers hold already.
        if (p.m_RangeMode != 0 && !p.m_DocList.isEmpty() && !run.readAhead(params))
            return -1;
        if (doc.IsEOF() && p.m_RangeMode == 0) {
            // Left out: gone or cancelled, or not a document this routine posts.
            const bool cancels = db.Dialect().ColumnExists(db, a.table, QStringLiteral("IsCancel"));
            CQRowset live(&db);
            if (!live.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ?%2")
                               .arg(a.table, cancels ? QStringLiteral(" AND COALESCE(IsCancel, 0) = 0") : QString()),
                           {p.m_DocNo}))
                return -1;
            if (live.IsEOF() || live.GetFieldValueInt(1) == 0) {
                p.m_Problems << ZQRes(QStringLiteral("GLPOST_DOC_GONE")).arg(p.m_DocNo);
                p.m_DocGone = true;
            }
        }
        for (; !doc.IsEOF(); doc.FetchRow()) {
            const int r = run.post(doc, balances);
            if (r < 0)
                return -1;
            written += r;
        }
        if (!run.writeMarks())
            return -1;
    }
    if (!balances.FlushDeferred())
        return -1;
    return written > 0 ? 1 : 0;
}

bool ZQConfirmVouchersAsWritten(CQDataSource& db) { return ZQCompanySetting(db, QStringLiteral("AutoPostGL")) == 1; }

int ZQWriteVoucher(CQDataSource& db, const ZQVoucherData& v, bool confirm, int digits, bool* balanced, QString* keptIn)
{
    const QString date = ZQPostingDate(v.docDate).isEmpty() ? v.docDate.trimmed() : ZQPostingDate(v.docDate);
    // The batch an accountant confirmed the voucher it replaces in, with the
    // counts of tax and cheque lines the batch counted for it.
    QString batch;
    int taxCount = 0, cheqCount = 0;
    {
        QVariantList key;
        const QString where = ZQVoucherWhere(v.docNo, v.source, v.bookCode, key);
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT TRIM(BatchNo), COALESCE(TaxCount, 0), COALESCE(CheqCount, 0) FROM ZQTrans WHERE %1 AND "
                                    "IsConfirm = 1 AND COALESCE(TRIM(BatchNo), '') NOT IN ('', 'GLNULL')")
                         .arg(where),
                     key))
            return -1;
        if (!rs.IsEOF()) {
            batch = rs.GetFieldValue(1);
            taxCount = rs.GetFieldValueInt(2);
            cheqCount = rs.GetFieldValueInt(3);
        }
    }
    if (!batch.isEmpty() && db.Dialect().IsPostgreSQL() && !holdVoucherBatch(db, v.docNo, v.source, v.bookCode, batch))
        return -1;
    double debit = 0, credit = 0;
    std::map<QString, bool> departs;
    struct Line {
        const ZQVoucherLine* l;
        double debit, credit;
        QString depart;
    };
    std::vector<Line> lines;
    for (const ZQVoucherLine& l : v.lines) {
        const double d = ZQRound(l.debit, digits), c = ZQRound(l.credit, digits);
        if (l.account.trimmed().isEmpty() || !(d > 0 || c > 0))
            continue;
        auto it = departs.find(l.account);
        if (it == departs.end()) {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT DepartSeparate FROM ZQChartOfAccount WHERE Code = ?"), {l.account}))
                return -1;
            it = departs.emplace(l.account, !rs.IsEOF() && rs.GetFieldValueInt(1) == 1).first;
        }
        lines.push_back({&l, d, c, it->second ? l.depart.trimmed() : QString()});
        debit += d;
        credit += c;
    }
    const bool even = ZQMoneyEqual(debit, credit, digits);
    if (balanced)
        *balanced = even;
    // A voucher an accountant confirmed in a posting batch is written anew in
    // that batch, confirmed; one that would not balance leaves it as it is
    // (the batch would no longer add up, and the period balances would lose
    // what the accountant posted).
    if (keptIn)
        *keptIn = batch;
    if (!batch.isEmpty() && !even)
        return 0;
    // The voucher it replaces goes from the book it stood in.
    QStringList removed;
    if (!ZQRemoveVoucher(db, v.docNo, v.source, v.bookCode, removed))
        return -1;
    const int confirmed = !batch.isEmpty() || (confirm && even) ? 1 : 0;
    for (const Line& l : lines)
        if (!insertVoucherLine(db, v.source, v.docNo, date, v.bookCode, l.l->lineNumber, l.l->account.trimmed(), l.depart,
                               QString(), QString(), l.debit, l.credit, l.debit, l.credit, confirmed, batch))
            return -1;
    if (db.Execute(QStringLiteral("INSERT INTO ZQTrans (BookCode, DocDate, DocNo, Amount, FAmount, MyDescription, Source, "
                                  "IsConfirm, BatchNo, TaxCount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {v.bookCode, date, v.docNo, ZQRound(credit, digits), ZQRound(credit, digits), v.description, v.source,
                    confirmed, batch.isEmpty() ? QStringLiteral("GLNULL") : batch, taxCount})
        != 1)
        return -1;
    // It writes no cheque lines: the batch's header no longer counts any the old one had.
    if (!batch.isEmpty() && cheqCount != 0 && !recountBatchCheques(db, batch))
        return -1;
    CGLAutoProcess balances(&db);
    balances.SetAmountDecimals(digits);
    balances.SetLinesAsCompared(true);
    for (const QString& b : std::as_const(removed))
        if (b != v.bookCode && !balances.OnProcessPeriod(v.docNo, QString(), b, v.source))
            return -1;
    return balances.OnProcessPeriod(v.docNo, date, v.bookCode, v.source) ? 1 : -1;
}
