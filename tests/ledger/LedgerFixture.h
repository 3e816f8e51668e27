/*
 * Gives a test a small double-entry ledger in its database and helpers to fill it and read it
 * back. LedgerFixture seeds the data on top of ZQDbTest; a test then writes deposits with
 * saveDeposit, runs the code under test, and compares the result as plain texts from voucherLines
 * or storedRows. Its TearDown reconciles the books before the base class is torn down.
 * LedgerFormFixture adds the application-wide settings the forms read, and takes its two pointers
 * back before the database goes.
 */
#pragma once
// A small company ledger for the ledger tests: the year's periods, a chart,
// a posting format for customer deposits, a bank book, and the deposit tables
// as the deposit forms write them.

#include "ZQBooksCheck.h"
#include "ZQDialect.h"
#include "ZQLedgerCheck.h"
#include "ZQTestDb.h"
#include "ZQTestRights.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"
#include "CZQSWinApp.h"

#include "CBInputListWnd.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

// Types a value into a grid cell as a clerk does, key by key, and presses Enter.
inline void TypeIntoGrid(CBInputListWnd* g, int col, int row, const QString& text)
{
    g->setFocus();
    g->Select(col, row);
    // Asked again for each key, because a key can open the cell's editor: the first character then
    // goes to the grid and the following ones to the editor.
    auto target = [g]() { return g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g); };
    for (const QChar& c : text)
        QTest::keyClicks(target(), QString(c));
    // Enter is sent to the same changing target, so an open editor receives it rather than the
    // grid behind it.
    QTest::keyClick(target(), Qt::Key_Return);
}

// The amounts are stored as given; nothing here checks that cash, bank and cheque add up to
// beforeTax plus tax, so a test that wants a balanced deposit must set both sides, as in beforeTax
// = cash = 100.
struct DepositRow {
    QString docNo;
    QString date = QStringLiteral("2026/01/15");
    double beforeTax = 0, tax = 0, cash = 0, bank = 0, chq = 0;
    QString format = QStringLiteral("DEP01");
    QString depart;
    double rate = 1;
};

class LedgerFixture : public ZQDbTest {
protected:
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        // Last, and also when the check above is left out: the reconciliation still needs the
        // database.
        ZQDbTest::TearDown();
    }
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends only that function, so it has to be
        // asked for here before any SQL is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Period 0 is the year before the ledger's own and stays open (Status 1), so closing
        // period 1 has an earlier open period to ask about.
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (0, '2025/01/01', '2025/12/31', 1)");
        openYear(2026, false);
        exec("INSERT INTO ZQConfigurations (CompanyName, DepartSeparate, AutoPostGL, MultiCurrency) "
             "VALUES ('Test Co', 1, 1, 0)");
        const char* chart[][4] = {
            {"1110", "Cash", "1", "0"},          {"1120", "Bank", "1", "0"},
            {"1140", "Cheques on hand", "1", "0"}, {"2150", "Deposits received", "2", "1"},
            {"2160", "Output VAT", "2", "0"},    {"4900", "Rounding income", "4", "0"},
            {"5900", "Rounding expense", "5", "0"}, {"3200", "Current profit", "3", "0"},
            {"3300", "Retained earnings", "3", "0"}, {"4100", "Sales", "4", "1"},
            {"5100", "Rent", "5", "1"},
        };
        for (const auto& a : chart)
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup, DepartSeparate) VALUES (?, ?, ?, ?)",
                 {a[0], a[1], QString(a[2]).toInt(), QString(a[3]).toInt()});
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('DEP01', 'Deposit', 7, 'RV', 'Deposit received', 1)");
        // A format that exists but has neither book code nor lines, for posting attempts that must
        // find it incomplete.
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription) "
             "VALUES ('NOBOOK', 'Incomplete', 7, '', '')");
        // Account, IsDebit, Condition. The condition picks which amount of the document a line
        // takes; the texts are turned into numbers when inserted.
        const char* lines[][3] = {{"1110", "0", "4"}, {"1120", "0", "7"}, {"1140", "0", "6"}, {"2150", "1", "1"},
                                  {"2160", "1", "2"}, {"4900", "1", "91"}, {"5900", "0", "90"}};
        int n = 1;
        for (const auto& l : lines)
            exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('DEP01', ?, ?, ?, ?)",
                 {n++, l[0], QString(l[1]).toInt(), QString(l[2]).toInt()});
        exec("INSERT INTO ZQBankBook (BookNo, Name, AccountCode) VALUES ('BK1', 'Current account', '1120')");
        // One text serves both as the body of CREATE TABLE and, cut at each comma and space, as
        // single column definitions. A column added here must therefore start with its name and
        // hold no comma followed by a space inside its type.
        const QString deposit = QStringLiteral(
            "DocNo TEXT, DocDate TEXT, ARCode TEXT, MyDescription TEXT, CurrencyCode TEXT, "
            "ExchangeRate DOUBLE PRECISION DEFAULT 1, DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT, "
            "BeforeTaxAmount DOUBLE PRECISION DEFAULT 0, TaxAmount DOUBLE PRECISION DEFAULT 0, "
            "SumOfWTax DOUBLE PRECISION DEFAULT 0, SumCashAmount DOUBLE PRECISION DEFAULT 0, "
            "SumCreditAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0, "
            "SumBankAmount DOUBLE PRECISION DEFAULT 0, ChargeAmount DOUBLE PRECISION DEFAULT 0, "
            "ExcessAmount1 DOUBLE PRECISION DEFAULT 0, OtherIncome DOUBLE PRECISION DEFAULT 0, "
            "OtherExpense DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0, GLFormat TEXT, "
            "GLTransData TEXT, IsCancel INTEGER DEFAULT 0, IsPostGL INTEGER DEFAULT 0");
        for (const char* t : {"ZQARDeposit", "ZQARDepositSpecial"}) {
            const QString table = QString::fromLatin1(t);
            if (!db().Dialect().TableExists(db(), table)) {
                exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, deposit));
                continue;
            }
            // A table that already exists keeps its columns as they are; only the absent ones are
            // added.
            for (const QString& def : deposit.split(QStringLiteral(", "))) {
                // The first word is the column name: "ExchangeRate DOUBLE PRECISION DEFAULT 1"
                // gives "ExchangeRate".
                const QString column = def.section(QLatin1Char(' '), 0, 0);
                if (!db().Dialect().ColumnExists(db(), table, column))
                    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, def));
            }
        }
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        // ASSERT leaves only exec, not its caller. The test runs on after a failed statement, but
        // is marked as fatally failed, which makes TearDown leave out the reconciliation.
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }

    // Writes (or replaces) a deposit as its form saves it, with its money rows.
    void saveDeposit(const DepositRow& d, const QString& table = QStringLiteral("ZQARDeposit"))
    {
        exec(QStringLiteral("DELETE FROM %1 WHERE DocNo = ?").arg(table), {d.docNo});
        // Money rows are found by number alone, so deposits with the same number in the two
        // deposit tables would share, and here lose, their rows.
        exec("DELETE FROM ZQRecMoney WHERE DocNo = ?", {d.docNo});
        // An empty department is stored as NULL, not as an empty text; voucherLines relies on the
        // difference.
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, ARCode, MyDescription, BeforeTaxAmount, TaxAmount, "
                            "SumCashAmount, SumBankAmount, SumChqAmount, GLFormat, DepartCode, ExchangeRate, GLTransData) "
                            "VALUES (?, ?, 'C001', 'advance', ?, ?, ?, ?, ?, ?, ?, ?, '0')")
                 .arg(table),
             {d.docNo, d.date, d.beforeTax, d.tax, d.cash, d.bank, d.chq, d.format,
              d.depart.isEmpty() ? QVariant() : QVariant(d.depart), d.rate});
        // Counts only the rows really written: with bank and cheque they are 0 and 1, with a
        // cheque alone it is 0. Cash gets no money row, only its sum in the deposit.
        int line = 0;
        if (d.bank > 0)
            exec("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, LineNumber, PaymentType, RefNo, PayAmount) "
                 "VALUES (?, ?, 0, ?, 3, 'BK1', ?)",
                 {d.docNo, d.date, line++, d.bank});
        if (d.chq > 0)
            exec("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, LineNumber, PaymentType, RefNo, RefDate, BankCode, "
                 "PayAmount) VALUES (?, ?, 0, ?, 2, 'CQ-77', '2026/02/01', 'BBL', ?)",
                 {d.docNo, d.date, line++, d.chq});
    }

    // The voucher's lines as "account debit/credit" texts in line order.
    QStringList voucherLines(const QString& docNo, int source)
    {
        QStringList out;
        CQRowset rs(&db());
        // A failed read returns a text that no expected voucher contains, so it cannot pass for a
        // voucher without lines, which gives an empty list.
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit, DepartCode FROM ZQTransSub WHERE DocNo = ? AND "
                                    "Source = ? ORDER BY LineNumber"),
                     {docNo, source}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QString s = QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2)).arg(
                rs.GetFieldValueDouble(3, 2));
            // The department is appended only when it is set, so expected texts for lines without
            // one end after the credit.
            if (!rs.IsNull(QStringLiteral("DepartCode")))
                s += QStringLiteral(" ") + rs.GetFieldValue(4);
            out << s;
        }
        return out;
    }

    // The rows of a statement as "a|b|c" texts (write COALESCE(x, '-') for a column that may be empty).
    QStringList storedRows(const QString& sql)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(sql))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList cells;
            // Columns are numbered from 1, and GetColumnCount counts the unused place 0 as well:
            // four selected columns give four cells, as in "1110|60|0|0".
            for (int c = 1; c < rs.GetColumnCount(); ++c)
                cells << rs.GetFieldValue(c).trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The ledger's rules hold (see ZQCheckLedger).
    void expectLedgerSound(const char* step)
    {
        // Each broken rule comes back as one text; the step name tells which point of a longer
        // test it belongs to.
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << step << ":\n  " << broken.join(QStringLiteral("\n  ")).toStdString();
    }
};

// The ledger for the form tests: the shipped texts, the company data source
// the forms work on, a clerk with every right, two money decimals and
// Buddhist-era years on screen.
class LedgerFormFixture : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // Asked again, since the return in the base SetUp does not stop this one.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().LoadShipped();
        ZQApp().SetCompanyDataSource(&db());
        ZQApp().SetRightsProvider(&m_rights);
        ZQApp().AmountPoint = 2;
        // From here on dates typed into forms carry Buddhist years, 543 ahead of the stored ones:
        // 2569 on screen is 2026 in the tables.
        XSetChristianYear(0);
    }
    void TearDown() override
    {
        // The application object outlives the test, so both pointers are cleared before the rights
        // object and the database they point to are gone.
        ZQApp().SetRightsProvider(nullptr);
        ZQApp().SetCompanyDataSource(nullptr);
        LedgerFixture::TearDown();
    }

    // Shows a form as a clerk meets it, so that keys reach its grids.
    static void showForm(QWidget* form)
    {
        form->show();
        // Qt gives the keyboard focus only within the active window; the events are then processed
        // so that showing and activation have taken effect before the first key.
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }

private:
    // The application is given only the address, so this has to live as long as the test and is a
    // member rather than a local of SetUp.
    ZQAllRights m_rights;
};
