/*
 * Seeds three accounting periods and one configuration row on top of the database the base fixture
 * opens, then lets a test write, replace and delete vouchers with plain SQL. Writes go through
 * exec, which turns a negative result into a test failure showing the statement and the database's
 * message. The voucher helpers touch only ZQTransSub and ZQTrans and issue no SQL against
 * ZQPeriodBalance. A test reads that table through balance(), and ends a step with
 * expectBalancesEqualRebuild, which runs the posting code's own check on the same connection.
 */
#pragma once
// A small ledger for the posting tests: three periods, a configuration row,
// vouchers written line by line as the ledger forms write them.

#include "CGLAutoProcess.h"
#include "ZQDialect.h"
#include "ZQTestDb.h"

#include <QStringList>
#include <vector>

struct TestLine {
    QString account;
    QString depart; // empty: no code
    double debit = 0;
    double credit = 0;
};

class PostingFixture : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp returns only from that function, so it has
        // to be asked for here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (0, '2025/01/01', '2025/12/31', 0)");
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (1, '2026/01/01', '2026/01/31', 1)");
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (2, '2026/02/01', '2026/02/28', 1)");
        exec("INSERT INTO ZQConfigurations (CompanyName, DepartSeparate) VALUES ('Test Co', 1)");
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        // A result of 0 passes, as for a DELETE that finds no voucher yet. A failure leaves only
        // exec; the calling helper goes on to its next statement.
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }

    // Creates a table a later module defines, when this database has none yet.
    void ensureTable(const QString& name, const QString& columns)
    {
        // A table that is already there keeps its own columns, whatever the caller lists.
        if (!db().Dialect().TableExists(db(), name))
            exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns));
    }

    // Replaces a voucher's header and lines, as a save does.
    void writeVoucher(const QString& docNo, const QString& book, int source, const QString& date,
                      const std::vector<TestLine>& lines, int confirm = 1)
    {
        exec("DELETE FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ?", {docNo, book, source});
        exec("DELETE FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = ?", {docNo, book, source});
        double total = 0;
        int n = 0;
        for (const TestLine& l : lines) {
            // An empty depart is bound as NULL, which is what balance() looks for when called
            // without one. Lines are numbered from 0 in the order given.
            exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, DepartCode, Debit, Credit, "
                 "IsConfirm, LineNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {docNo, book, source, date, l.account, l.depart.isEmpty() ? QVariant() : QVariant(l.depart), l.debit,
                  l.credit, confirm, n++});
            // The header's Amount sums the debit side alone: lines of 100/0 and 0/100 give 100.
            total += l.debit;
        }
        exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) VALUES (?, ?, ?, ?, ?, ?)",
             {docNo, book, source, date, total, confirm});
    }

    void deleteVoucher(const QString& docNo, const QString& book, int source)
    {
        exec("DELETE FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ?", {docNo, book, source});
        exec("DELETE FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = ?", {docNo, book, source});
    }

    // The stored balance of a key ("" when no row), as "debit/credit".
    QString balance(int period, const QString& account, const QString& depart = QString())
    {
        CQRowset rs(&db());
        const QString sql = depart.isEmpty()
            ? QStringLiteral("SELECT Debit, Credit FROM ZQPeriodBalance WHERE PeriodNo = ? AND AccountCode = ? AND "
                             "DepartCode IS NULL")
            : QStringLiteral("SELECT Debit, Credit FROM ZQPeriodBalance WHERE PeriodNo = ? AND AccountCode = ? AND "
                             "DepartCode = ?");
        QVariantList params{period, account};
        if (!depart.isEmpty())
            params << depart;
        // A failed query gives the same empty string as a missing row.
        if (!rs.Open(sql, params) || rs.IsEOF())
            return QString();
        QString out = QStringLiteral("%1/%2").arg(rs.GetFieldValueDouble(QStringLiteral("Debit"), 2))
                          .arg(rs.GetFieldValueDouble(QStringLiteral("Credit"), 2));
        // A second row for one key changes the text, so comparing with "100/0" fails on a
        // duplicate balance.
        if (rs.FetchRow())
            out += QStringLiteral(" (twice)");
        return out;
    }

    // The invariant every change must keep: stored balances equal a rebuild.
    void expectBalancesEqualRebuild(const char* step)
    {
        CGLAutoProcess check(&db());
        QStringList diff;
        EXPECT_TRUE(check.CheckBalances(&diff)) << step << ": " << diff.join(QStringLiteral("; ")).toStdString();
    }
};
