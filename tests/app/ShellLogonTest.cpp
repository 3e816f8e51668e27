// The log-on: credentials checked by the server (PostgreSQL role) or against
// the user's salted hash (file companies), companies that cannot be opened,
// the remembered company and user, and the debt-password confirmation.

#include "CDlgEnterUser.h"
#include "ShellFixtureTest.h"
#include "ZQTestDb.h"

#include <QFile>

namespace {

// Runs the log-on through scripted answers instead of a user, one fresh ShellWorld per case.
// Companies, users and any damage to them are put in place before Start; then the dialog's answers
// are queued, and the next IsConnect call opens the dialog and uses them up. So the messages, the
// company data source and the remembered value are read only after that call. The debt-password
// test needs no log-on: it runs its dialog directly on the local user table. The text here is the
// one refusal shared by file companies and server companies.
QString notConnected() { return ZQTexts::Instance().Get(QStringLiteral("NOT_CONNET"), ZQTexts::English); }

} // namespace

TEST(ShellLogon, FileCompanyChecksThePasswordAgainstTheUsersHash)
{
    struct Case {
        const char* name;
        QString company, user, password;
        bool connects;
        QString message; // the message shown, empty when none
    };
    // The company name is matched without regard to case but is not trimmed: "ALPHA" opens Alpha,
    // "Alpha " finds nothing. A wrong password, an unknown user and a user without a hash all give
    // the same text, so the message does not tell which part was wrong.
    const QList<Case> cases = {
        {"right password", "Alpha", "CLERK", "right-pw", true, {}},
        {"company in another case", "ALPHA", "clerk", "right-pw", true, {}},
        {"wrong password", "Alpha", "CLERK", "wrong-pw", false, notConnected()},
        {"empty password", "Alpha", "CLERK", "", false, notConnected()},
        {"unknown user", "Alpha", "NOBODY", "right-pw", false, notConnected()},
        {"user without a hash", "Alpha", "NOHASH", "", false, notConnected()},
        {"company with a trailing blank", "Alpha ", "CLERK", "right-pw", false, "Can not connect to specify connection"},
        {"no company typed", "", "CLERK", "right-pw", false, "Please enter company name"},
        {"no user typed", "Alpha", "", "right-pw", false, "Please enter user ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        w.AddSqliteCompany(QStringLiteral("Alpha"));
        w.AddUser(QStringLiteral("CLERK"), QStringLiteral("right-pw"));
        // This row is written directly because its hash must be empty. Paired with an empty typed
        // password it proves that two empty values do not count as a match. Execute gives the
        // number of rows written, hence the 1.
        ASSERT_EQ(w.local().Execute(QStringLiteral("INSERT INTO ZQUSER (Code, PasswordHash) VALUES ('NOHASH', '')")), 1);
        w.Start();
        w.QueueLogon(c.company, c.user, c.password);
        // This call has to come first: it runs the queued log-on that the checks below it look at.
        EXPECT_EQ(w.app->IsConnect() == 1, c.connects);
        // A refusal must also leave the company database closed, even where the company was found
        // and only the password failed.
        EXPECT_EQ(w.app->CompanyDataSource().IsConnect(), c.connects);
        // value(0) gives an empty string when the list is empty, so a log-on that shows nothing
        // equals the empty message of its case.
        EXPECT_EQ(w.ui->Messages().value(0), c.message);
        if (c.connects)
            EXPECT_EQ(w.app->UserCode, QStringLiteral("CLERK")); // the stored code
    }
}

TEST(ShellLogon, CompanyThatCannotBeOpenedIsReportedAndTheLogOnOfferedAgain)
{
    struct Case {
        const char* name;
        std::function<void(const QString& file)> spoil;
    };
    // SQLite by default creates a missing file when it opens it, so the removed file checks that
    // the log-on reports the loss and does not go on with a new, empty company.
    const QList<Case> cases = {
        {"file removed", [](const QString& f) { QFile::remove(f); }},
        {"file is no database",
         [](const QString& f) {
             QFile file(f);
             // A failed ASSERT leaves only this lambda, not the test around it; the test would run
             // on but already count as failed.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The file stays in place with a plausible size but lacks the header SQLite expects,
             // so the error can come up as late as the first read instead of at the opening.
             file.write(QByteArray(4096, 'x'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        const QString file = w.AddSqliteCompany(QStringLiteral("Broken"));
        w.AddSqliteCompany(QStringLiteral("Good"));
        w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw-5678"));
        c.spoil(file);
        w.Start();
        // The user tries the broken company, reads why, then picks the good one.
        w.ui->AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CDlgUserLogin*>(d);
            dlg->SetDlgItemText(CDlgUserLogin::IDC_COMPANY, QStringLiteral("Broken"));
            dlg->SetDlgItemText(CDlgUserLogin::IDC_USER, QStringLiteral("CLERK"));
            dlg->SetDlgItemText(CDlgUserLogin::IDC_PASSWORD, QStringLiteral("pw-5678"));
            // The handler is called directly, as the button would do, so both attempts happen
            // within one run of the dialog. After the first one the dialog must still be open for
            // another try.
            dlg->OnConnect();
            EXPECT_NE(dlg->Result(), IDOK);
            dlg->SetDlgItemText(CDlgUserLogin::IDC_COMPANY, QStringLiteral("Good"));
            // The user is not typed again: the second attempt relies on that field still holding
            // CLERK after the failure.
            dlg->SetDlgItemText(CDlgUserLogin::IDC_PASSWORD, QStringLiteral("pw-5678"));
            dlg->OnConnect();
            return dlg->Result();
        });
        ASSERT_EQ(w.app->IsConnect(), 1);
        // Exactly one message: the broken company's. The attempt that succeeds adds none.
        ASSERT_EQ(w.ui->Messages().size(), 1);
        EXPECT_TRUE(w.ui->Messages().first().contains(file)) << w.ui->Messages().first().toStdString();
        // The data source must describe the second company by now, with nothing left of the first
        // one's parameters.
        EXPECT_TRUE(w.app->CompanyDataSource().Params().file.endsWith(QStringLiteral("Good.db")));
    }
}

// A company made by an earlier version of the program is brought up to this
// one's schema at the log-on: a lot that moved before the days of lots were
// recorded gets its record of them. Where the upgrade cannot be made, the
// log-on is refused saying why, and nothing of it is kept.
TEST(ShellLogon, ACompanyOfAnEarlierVersionIsBroughtUpToDateAtTheLogOn)
{
    const struct {
        const char* name;
        // Dropping the table the upgrade writes the lot's days to makes that step fail halfway,
        // with the lot itself still there.
        const char* spoil; // what also keeps the upgrade from being made ("" nothing)
        bool connects;
    } cases[] = {{"brought up to date", "", true},
                 {"cannot be", "DROP TABLE ZQLOTMASTERPERIOD", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        const QString file = w.AddSqliteCompany(QStringLiteral("Alpha"));
        w.AddUser(QStringLiteral("CLERK"), QStringLiteral("right-pw"));
        // Reads the company file over a connection of its own, so it sees what was really stored
        // and not what the program's connection may hold unfinished. It joins the first column of
        // all rows with blanks; a query that fails or finds no row gives an empty string.
        auto read = [&file](const QString& sql) {
            CQDataSource ds;
            ZQConnParams p;
            p.provider = ZQProvider::SQLite;
            p.file = file;
            EXPECT_TRUE(ds.Connect(p));
            CQRowset rs(&ds);
            QStringList out;
            if (rs.Open(sql))
                for (; !rs.IsEOF(); rs.FetchRow())
                    out << rs.GetFieldValue(1);
            return out.join(QLatin1Char(' '));
        };
        {
            // A new company already has the present schema, so the older state is made by hand.
            // Deleting the 'lot-days' row is what makes that step due again. The inner block ends
            // this connection before the log-on opens the same file.
            CQDataSource ds;
            ZQConnParams p;
            p.provider = ZQProvider::SQLite;
            p.file = file;
            ASSERT_TRUE(ds.Connect(p));
            // As the earlier version left it: a lot received, its days not recorded.
            for (const QString& sql : {QStringLiteral("INSERT INTO ZQLotMaster (ItemCode, LotNumber, WHCode, ShelfCode, TransType, DocNo,"
                                                      " DocDate, ExpireDate, Qty, BalQty) VALUES ('RICE', 'L1', 'WH1', 'S1', 2, 'GR1',"
                                                      " '2026/12/01', '2027/01/31', 10, 10)"),
                                       QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Name = 'lot-days'"), QString::fromLatin1(c.spoil)})
                if (!sql.isEmpty())
                    ASSERT_GE(ds.Execute(sql), 0) << sql.toStdString() << ": " << ds.GetLastError().toStdString();
        }
        w.Start();
        w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("right-pw"));
        EXPECT_EQ(w.app->IsConnect() == 1, c.connects);
        // The row marks the step as done, so it must be missing after a failure. If it stayed, the
        // next log-on would take the step for finished and the lot would never get its days.
        EXPECT_EQ(read(QStringLiteral("SELECT Name FROM ZQSchemaMigration WHERE Name = 'lot-days'")), c.connects ? "lot-days" : "");
        if (c.connects) {
            EXPECT_TRUE(w.ui->Messages().isEmpty()) << w.ui->Messages().join('\n').toStdString();
            // The one lot put in gives one row, with its document date and expiry date carried
            // over unchanged.
            EXPECT_EQ(read(QStringLiteral("SELECT ItemCode || '|' || LotNumber || '|' || DocDate || '|' || ExpireDate FROM ZQLOTMASTERPERIOD")),
                      "RICE|L1|2026/12/01|2027/01/31");
        } else {
            ASSERT_FALSE(w.ui->Messages().isEmpty());
            // section() cuts the text at its first line break, so only the opening line is
            // compared and the reason that follows may vary.
            EXPECT_TRUE(w.ui->Messages().first().startsWith(ZQTexts::Instance()
                                                                 .Get(QStringLiteral("COMPANY_UPGRADE_FAILED"), ZQTexts::English)
                                                                 .section(QLatin1Char('\n'), 0, 0)))
                << w.ui->Messages().first().toStdString();
        }
    }
}

TEST(ShellLogon, LastCompanyAndUserAreRememberedButNeverThePassword)
{
    ShellWorld w;
    w.AddSqliteCompany(QStringLiteral("Alpha"));
    // An unusual password, so that finding it in a file further down cannot be chance.
    w.AddUser(QStringLiteral("CLERK"), QStringLiteral("unique-pw-4711"));
    w.Start();

    // First start: nothing remembered, the fields are empty.
    QString company, user;
    // The lambda runs only when IsConnect opens the dialog. It copies the fields out and cancels,
    // which leaves the world without a connection for the next attempt.
    w.ui->AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CDlgUserLogin*>(d);
        company = dlg->GetDlgItemText(CDlgUserLogin::IDC_COMPANY);
        user = dlg->GetDlgItemText(CDlgUserLogin::IDC_USER);
        return int(IDCANCEL);
    });
    EXPECT_EQ(w.app->IsConnect(), 0);
    EXPECT_TRUE(company.isEmpty());
    EXPECT_TRUE(user.isEmpty());

    // A failed attempt remembers nothing.
    w.QueueLogon(QStringLiteral("alpha"), QStringLiteral("CLERK"), QStringLiteral("wrong"));
    EXPECT_EQ(w.app->IsConnect(), 0);
    // An invalid value means the entry was never written, which is stricter than finding it empty.
    EXPECT_FALSE(ZQRegGetValue(QStringLiteral("LOGIN_DEFAULT")).isValid());

    w.QueueLogon(QStringLiteral("alpha"), QStringLiteral("CLERK"), QStringLiteral("unique-pw-4711"));
    ASSERT_EQ(w.app->IsConnect(), 1);
    // The company is kept as it was typed, "alpha" and not the listed "Alpha", then a caret and
    // the user.
    EXPECT_EQ(ZQRegGetValue(QStringLiteral("LOGIN_DEFAULT")).toString(), QStringLiteral("alpha^CLERK"));

    // The next log-on shows them, and the password field is empty.
    w.app->OnDisconect();
    // Starts out filled, so the check for an empty password fails if the dialog never opened and
    // the lambda never ran.
    QString password = QStringLiteral("?");
    w.ui->AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CDlgUserLogin*>(d);
        company = dlg->GetDlgItemText(CDlgUserLogin::IDC_COMPANY);
        user = dlg->GetDlgItemText(CDlgUserLogin::IDC_USER);
        password = dlg->GetDlgItemText(CDlgUserLogin::IDC_PASSWORD);
        return int(IDCANCEL);
    });
    EXPECT_EQ(w.app->IsConnect(), 0);
    EXPECT_EQ(company, QStringLiteral("alpha"));
    EXPECT_EQ(user, QStringLiteral("CLERK"));
    EXPECT_TRUE(password.isEmpty());

    // The password is nowhere in the registry stand-in or the local database file.
    for (const QString& file : {w.path(QStringLiteral("registry.ini")), w.path(QStringLiteral("zqdata.db"))}) {
        // The files are searched as raw bytes, whatever table or entry a clear password might sit
        // in. A file that does not open is passed over.
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            EXPECT_FALSE(f.readAll().contains("unique-pw-4711")) << file.toStdString();
    }
}

TEST(ShellLogon, NoCompanyListedSaysSoWhenTheDialogOpens)
{
    ShellWorld w;
    w.Start();
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("x"));
    EXPECT_EQ(w.app->IsConnect(), 0);
    const QStringList m = w.ui->Messages();
    // The first message comes as the dialog opens, the second from the attempt with a name that is
    // not listed. ASSERT keeps at(1) from reading past a shorter list.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m.at(0), ZQTexts::Instance().Get(QStringLiteral("NOT_CONNECTION"), ZQTexts::English));
    EXPECT_EQ(m.at(1), QStringLiteral("Can not connect to specify connection"));
}

TEST(ShellLogon, ServerCompanyIsCheckedByTheServerRole)
{
    ZQConnParams pg;
    if (!ZQTestPgParams(pg))
        GTEST_SKIP() << "ZQ_TEST_PG not set";
    struct Case {
        const char* name;
        QString password;
        bool connects;
    };
    // The suffix makes the second password wrong whatever the real one is. The server has to ask
    // for passwords: under PostgreSQL's trust method it would let the wrong one in.
    const QList<Case> cases = {
        {"role password", pg.password, true},
        {"wrong password", pg.password + QStringLiteral("-not"), false},
        {"empty password", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        // The port is joined to the host only when there is one: host "db" with port "5433" gives
        // "db:5433", without a port just "db".
        const QString dsn = pg.port.isEmpty() ? pg.host : pg.host + QLatin1Char(':') + pg.port;
        ASSERT_TRUE(ZQAddCompany(w.local(), {dsn, pg.database, QStringLiteral("Server Co"), QStringLiteral("PostgreSQL")}));
        w.Start();
        w.QueueLogon(QStringLiteral("server co"), pg.user, c.password);
        // Answers are used in the order they were queued, so this one must follow the log-on's. A
        // refused log-on never gets as far as the work date and would leave it unused. Cancelling
        // the date does not undo the connection.
        if (c.connects)
            w.ui->AnswerModal(IDCANCEL); // the server database has no work date yet: the log-on asks for one
        EXPECT_EQ(w.app->IsConnect() == 1, c.connects);
        EXPECT_EQ(w.app->CompanyDataSource().IsConnect(), c.connects);
        if (c.connects) {
            // No user was added to the local table: the server role itself becomes the user code.
            EXPECT_EQ(w.app->UserCode, pg.user);
            EXPECT_EQ(w.app->DatabaseName, pg.database);
        } else {
            EXPECT_EQ(w.ui->LastMessage(), notConnected());
        }
        // Nothing shown or remembered holds the password.
        for (const QString& m : w.ui->Messages())
            EXPECT_FALSE(!pg.password.isEmpty() && m.contains(pg.password));
        EXPECT_FALSE(ZQRegGetValue(QStringLiteral("LOGIN_DEFAULT")).toString().contains(pg.password));
    }
}

TEST(ShellLogon, DebtPasswordIsComparedAsASaltedHash)
{
    struct Case {
        const char* name;
        QString stored; // "" empty, "hash:<pw>" hashed, else clear
        QString typed;
        bool verified;
        bool storedBecomesHash;
    };
    // A clear value turns into a hash only after a right answer: "debt-42" typed against a clear
    // "debt-42" is replaced, while "nope" leaves it as it stands. An empty stored value matches
    // nothing.
    const QList<Case> cases = {
        {"hash, right", "hash:debt-42", "debt-42", true, true},
        {"hash, wrong", "hash:debt-42", "debt-43", false, true},
        {"clear, right: accepted once and hashed", "debt-42", "debt-42", true, true},
        {"clear, wrong: left as it was", "debt-42", "nope", false, false},
        {"nothing stored", "", "", false, false},
        {"empty typed against a clear empty", "", "anything", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        // A salted hash cannot be written into the table above as a constant, so it is made here:
        // "hash:debt-42" loses its five-character prefix and "debt-42" is hashed.
        const QString stored =
            c.stored.startsWith(QLatin1String("hash:")) ? ZQPasswordHash(c.stored.mid(5)) : c.stored;
        ASSERT_EQ(w.local().Execute(QStringLiteral("INSERT INTO ZQUSER (Code, DEBTPASSWORD) VALUES ('BOSS', ?)"), {stored}), 1);

        CDlgEnterUser dlg;
        w.ui->AnswerModal([&](QDialog*) {
            dlg.SetDlgItemText(CDlgEnterUser::IDC_USER, QStringLiteral("BOSS"));
            dlg.SetDlgItemText(CDlgEnterUser::IDC_PASSWORD, c.typed);
            dlg.OnOK();
            // A refused password keeps the dialog open, so it is cancelled to give the run a
            // result to end with.
            if (dlg.Result() != IDOK)
                dlg.OnCancel();
            return dlg.Result();
        });
        const int r = dlg.DoModal();
        EXPECT_EQ(r == IDOK, c.verified);
        EXPECT_EQ(dlg.m_bVerified, c.verified ? 1 : 0);
        if (!c.verified)
            EXPECT_EQ(w.ui->LastMessage(), ZQRes(QStringLiteral("ENTERUSER_NOT_FOUND")));
        CQRowset rs(w.local());
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = 'BOSS'")));
        const QString now = rs.GetFieldValue(QStringLiteral("DEBTPASSWORD"));
        // Read back from the table after the dialog has closed, so this checks what was stored and
        // not what the dialog holds.
        EXPECT_EQ(ZQIsPasswordHash(now), c.storedBecomesHash) << now.toStdString();
        if (c.verified)
            EXPECT_TRUE(ZQPasswordVerify(c.typed, now));
        // The clear value is accepted only once: afterwards only the hash is there.
        if (c.verified && !c.stored.startsWith(QLatin1String("hash:")))
            EXPECT_FALSE(now.contains(c.typed));
    }
}
