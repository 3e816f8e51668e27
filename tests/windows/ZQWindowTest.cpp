/*
 * Runs the whole program inside the test process and works it as a clerk would, with keys, clicks
 * and menu commands, against a company database made for one test. SetUp builds the company on
 * SQLite or PostgreSQL, adds a clerk with his rights and logs him on; TearDown checks the books,
 * closes the program and puts the shared state back. A modal dialog runs inside the action that
 * opens it, so the answer methods queue a reply in the scripted ui first and the key, click or
 * command follows. After an action, settle() lets the program's events run before the screen or
 * the tables are read. Failure messages carry told(), the log of what the program showed.
 */
#include "ZQBooksCheck.h"
#include "ZQWindowTest.h"

#include "CXpFinanceSheet.h"

#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CICFrmStockCount.h"
#include "CBRunningEdit.h"
#include "CGLDlgClosePeriodBatch.h"
#include "CGLDlgPostBatch.h"
#include "CMyDlgSelectForm.h"
#include "CMyDlgSetWorkDate.h"
#include "CDlgUserLogin.h"
#include "CExQList.h"
#include "CLIBDlgAdjInputTax.h"
#include "CMyDlgRecalcDebtBalance.h"
#include "CMyDlgSysConfigGeneral.h"
#include "CMyFrmSysConfig.h"
#include "CTaxPrintView.h"
#include "CLIBDlgReceiveCash.h"
#include "CPOFrmCancelPoSoView.h"
#include "CLIBDlgReceiveMoney.h"
#include "CLIBDlgSerialNumber.h"
#include "CLIBDlgSetListTax.h"
#include "CMyDlgSelectForm.h"
#include "CSelectBillFormDlg.h"
#include "CZQProcess.h"
#include "ZQBankBookRule.h"
#include "ZQCommandTable.h"
#include "ZQDialect.h"
#include "ZQFormDriver.h"
#include "ZQTestSheet.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"
#include "ZQRegistry.h"
#include "ZQSampleData.h"
#include "ZQTestSample.h"
#include "ZQStockEngine.h"
#include "ZQTestPdf.h"
#include "ZQTestProgram.h"
#include "ZQTestTotals.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidget>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>

namespace {

// The password typed for a SQLite company. On PostgreSQL the log-on types the server user's
// password instead, though the hash stored with the clerk is made from this one on both.
const char kClerkPassword[] = "clerk-pw";

// Year first and padded with zeros, such as 2026/03/05, so that dates kept as text sort and
// compare in date order.
QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// The rows of a query as text, one line a row, numbers at the decimals
// given, for comparing before and after a rebuild.
QStringList snapshot(CQDataSource& db, const QString& sql, int decimals = 2)
{
    QStringList out;
    CQRowset rs(db);
    // A failed query gives one line with the error, so that it cannot pass for a query without
    // rows.
    if (!rs.Open(sql))
        return {QStringLiteral("(query failed: %1)").arg(db.GetLastError())};
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QStringList cells;
        for (int c = 1; c < rs.GetColumnCount(); ++c) {
            const QString v = rs.GetFieldValue(c);
            bool number = false;
            // Whatever reads as a number is shown as one, codes included: with two decimals the
            // text 1150 becomes 1150.00. Both sides of a comparison therefore need the same
            // decimals.
            const double d = v.toDouble(&number);
            QString shown = number ? QString::number(d, 'f', decimals) : v;
            if (number && shown.startsWith(QLatin1Char('-')) && QString::number(-d, 'f', decimals).toDouble() == 0)
                shown.remove(0, 1);
            // A tiny negative rest loses its sign here: -0.001 at two decimals prints as -0.00,
            // its opposite prints as 0.00 and reads as zero, so the cell becomes 0.00 and equals a
            // true zero. -0.01 keeps its sign.
            cells << shown;
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Keys typed one by one to the widget. A letter of no Latin key, such as
// Thai, comes as a Thai keyboard gives it: a key of no code that carries its text.
void keyText(QWidget* target, const QString& text)
{
    // The whole text goes to the one widget given, even if the first key opens an editor
    // elsewhere. That is why typeCell calls this with one character at a time and looks for the
    // editor before each.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(target, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the key has been handled when the next one is made, in
        // step with the clicks of QTest above.
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

} // namespace

void ZQWindowTest::SetUp()
{
    ZQConnParams pg;
    if (isPg() && !ZQTestPgParams(pg))
        GTEST_SKIP() << "ZQ_TEST_PG is not set";
    ASSERT_TRUE(m_dir.isValid());
    ZQStartTestProgram(m_dir, m_ui, m_app);
    // An ASSERT inside a helper returns from that helper alone, so its failure has to be looked
    // for here before m_app is used.
    if (HasFailure())
        return;
    QString err;

    // The company, made from the test template of the whole schema.
    ZQCompanyConnection company;
    company.companyName = QStringLiteral("Alpha");
    CQDataSource setup;
    if (isPg()) {
        ASSERT_TRUE(ZQTestMakePgCompany(m_pgDatabase, &err)) << err.toStdString();
        company.provider = QStringLiteral("PostgreSQL");
        // The port is joined to the host only when there is one: host db1 with port 5433 gives
        // db1:5433, without a port it stays db1.
        company.serverDsn = pg.port.isEmpty() ? pg.host : pg.host + QLatin1Char(':') + pg.port;
        company.databaseName = m_pgDatabase;
        // The same server and user as the test's parameters, but pointed at the database just made
        // for this test.
        ZQConnParams p = pg;
        p.database = m_pgDatabase;
        ASSERT_TRUE(setup.Connect(p)) << setup.GetLastError().toStdString();
        // The clerk takes the code of the server's user, because the log-on further down gives
        // that user's password.
        m_clerk = pg.user;
    } else {
        const QString file = m_dir.filePath(QStringLiteral("alpha.db"));
        ASSERT_TRUE(ZQTestMakeSqliteCompany(file, &err)) << err.toStdString();
        company.provider = QStringLiteral("SQLite");
        company.serverDsn = file;
        ZQConnParams p;
        p.provider = ZQProvider::SQLite;
        p.file = file;
        ASSERT_TRUE(setup.Connect(p)) << setup.GetLastError().toStdString();
        m_clerk = QStringLiteral("CLERK");
    }
    // With IsSetWorkDate at 1 the log-on takes today without asking. The logOnAgain that is given
    // a date sets it to 0 to get the question.
    ASSERT_EQ(setup.Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, IsSetWorkDate) VALUES ('Alpha', 1)")), 1)
        << setup.GetLastError().toStdString();
    // Monthly periods, open, from last year to next year.
    const int year = QDate::currentDate().year();
    // The numbers run on over the three years, 1 to 36, so January of the current year is period
    // 13.
    int no = 0;
    for (int y = year - 1; y <= year + 1; ++y)
        for (int m = 1; m <= 12; ++m) {
            const QDate first(y, m, 1);
            // The last day is the day before the next month's first, which gets the month lengths
            // right: 2024/02/01 goes to 2024/03/01 and back to 2024/02/29.
            ASSERT_EQ(setup.Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)"),
                                    {++no, dateText(first), dateText(first.addMonths(1).addDays(-1))}),
                      1)
                << setup.GetLastError().toStdString();
        }
    // The document types' settings a company starts with: number formats,
    // document groups and find lists, as the configuration templates give them
    // (some seven hundred rows: one unit of work, whose rows go together).
    {
        CQTransaction t(&setup);
        ASSERT_TRUE(t.StartTransaction()) << setup.GetLastError().toStdString();
        for (const ZQSampleTable& table : ZQShippedSample()) {
            if (!table.table.startsWith(QLatin1String("ZQSysTR")))
                continue;
            QStringList marks;
            for (int i = 0; i < table.columns.size(); ++i)
                marks << QStringLiteral("?");
            // One mark for each column, so the columns Code and Name give "(Code,Name) VALUES
            // (?,?)". A sample row must hold its values in the order of the table's columns.
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table.table, table.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
            for (const QVariantList& row : table.rows)
                ASSERT_EQ(t.Execute(sql, row), 1) << table.table.toStdString() << ": " << setup.GetLastError().toStdString();
        }
        ASSERT_TRUE(t.Commit()) << setup.GetLastError().toStdString();
    }
    // Runs before the program connects, so what a fixture writes here is in place when the log-on
    // reads the company. db() is not connected yet; AddPensInStock and LoadSampleMasters can be
    // used because they take the connection as a parameter.
    PrepareCompany(setup);
    if (HasFatalFailure())
        return;
    // The setup connection is closed before the program opens its own to the same database.
    setup.Disconnect();
    // Enters the company in the users' database. Its name must be the one the queued log-on gives,
    // Alpha.
    ASSERT_TRUE(ZQAddCompany(m_app->UsersDatabase(), company));

    // The clerk: not an administrator, every right on every command; he may
    // change prices, line discounts and bill discounts (his options 2, 3, 4),
    // and types no document numbers of his own unless a test lets him.
    CQDataSource& local = m_app->UsersDatabase();
    // The clerk's hash of few rounds (the log-on reads the rounds from it), so
    // that no test spends a second of its start hashing; the program's own
    // rounds are the password tests' business.
    ASSERT_EQ(local.Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, PasswordHash, IsAdmin, ZQOption2, ZQOption3, ZQOption4)"
                                           " VALUES (?, 'Clerk', ?, 0, 1, 1, 1)"),
                            {m_clerk, ZQPasswordHash(QString::fromLatin1(kClerkPassword), 10)}),
              1);
    {
        CQTransaction t(&local);
        t.StartTransaction();
        // Different commands can share one rightsCommand, and the set keeps that id from being
        // inserted twice. Commands 101 and 102 that both have rightsCommand 100 give three rows:
        // 101, 100 and 102. An id of 0 gets no row.
        QSet<quint32> done;
        for (const ZQCommandInfo& c : ZQCommandTable::Instance().Commands())
            for (quint32 id : {c.id, c.rightsCommand})
                if (id != 0 && !done.contains(id)) {
                    done.insert(id);
                    t.Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, MenuID, IsMake, IsEdit, IsInsert, IsDelete)"
                                             " VALUES (?, ?, 1, 1, 1, 1)"),
                              {m_clerk, qint64(id)});
                }
        t.Commit();
    }

    // The program starts and the clerk logs on through the log-on dialog.
    ASSERT_TRUE(m_app->CreateMainFrame());
    m_app->InitDocTemplates();
    const QString password = isPg() ? pg.password : QString::fromLatin1(kClerkPassword);
    ZQQueueTestLogon(*m_ui, QStringLiteral("Alpha"), m_clerk, password);
    ASSERT_EQ(m_app->IsConnect(), 1) << told();
    m_ui->Clear();
    // The mode sits in a singleton that outlives the test; TearDown sets it back to 0.
    ZQTexts::Instance().SetResMode(1);
    CMainFrame* f = frame();
    ASSERT_NE(f, nullptr);
    // A fixed size, not maximised, gives the helpers that click by position the same layout in
    // each run.
    f->setWindowState(Qt::WindowNoState);
    f->resize(1366, 768);
    f->show();
    // Without an active window QApplication::focusWidget() is null, and typeKeys and typeInto
    // would have nothing to type to.
    f->activateWindow();
    settle();
}

void ZQWindowTest::logOnAgain()
{
    ZQConnParams pg;
    const QString password = isPg() && ZQTestPgParams(pg) ? pg.password : QString::fromLatin1(kClerkPassword);
    // Queued before the command, since the log-on dialog opens and is answered while OnCommand is
    // still running.
    ZQQueueTestLogon(*m_ui, QStringLiteral("Alpha"), m_clerk, password);
    frame()->OnCommand(20050);
    settle();
    ASSERT_EQ(m_app->IsConnect(), 1) << told();
    EXPECT_EQ(m_app->CompanyName, QStringLiteral("Alpha")) << told();
}

void ZQWindowTest::logOnAgain(const QDate& workDate)
{
    // Makes the log-on ask for the work date. The row stays at 0 after this call, so a later
    // log-on in the same test asks again.
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsSetWorkDate = 0"));
    ZQConnParams pg;
    const QString password = isPg() && ZQTestPgParams(pg) ? pg.password : QString::fromLatin1(kClerkPassword);
    ZQQueueTestLogon(*m_ui, QStringLiteral("Alpha"), m_clerk, password);
    // Queued after the log-on's own answers, in the order in which the dialogs come up.
    m_ui->AnswerModal([workDate](QDialog* d) {
        auto* wd = qobject_cast<CMyDlgSetWorkDate*>(d);
        // Any other dialog at this point is cancelled, and the checks after the command then show
        // that the log-on went another way.
        if (!wd)
            return int(IDCANCEL);
        wd->DateEdit()->SetDate(workDate);
        wd->OnOK();
        return wd->Result();
    });
    frame()->OnCommand(20050);
    settle();
    ASSERT_EQ(m_app->IsConnect(), 1) << told();
    EXPECT_EQ(XParseDate(m_app->WorkDate), workDate) << told();
    m_ui->Clear();
}

void ZQWindowTest::AddPensInStock(CQDataSource& db, int qty, const QString& date)
{
    // The ASSERT leaves only the lambda, so after a failed statement the following ones still run.
    // Execute gives a negative number on failure, and a statement that touches no row passes.
    const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
        ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
    };
    // The codes are fixed, so a second call on the same company would insert the same warehouse,
    // shelf, unit and item once more.
    run("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
    run("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')");
    run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
    run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
        " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
        " VALUES ('PEN', 'Pen', 'Pen', 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 10, 0, 1, 1)");
    run("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('PEN', 'WH1', 'S1')");
    // A pen costs 6 and sells for 10. For a qty of 20 the head's SumOfAmount and the line's Amount
    // are both 120; the two must stay equal when the cost is changed.
    run("INSERT INTO ZQFinishGoods (DocNo, DocDate, SumOfAmount, IsCompleteSave) VALUES ('IN1', ?, ?, 1)", {date, qty * 6});
    run("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, LineNumber,"
        " TransState, PackingRate1, PackingRate2) VALUES ('IN1', ?, 'PEN', 'WH1', 'S1', 'PCS', ?, 6, ?, 0, 0, 1, 1)",
        {date, qty, qty * 6});
}

void ZQWindowTest::LoadSampleMasters(CQDataSource& db, bool perpetual)
{
    const auto run = [&db](const QString& sql) { ASSERT_GE(db.Execute(sql), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString(); };
    // SetUp has already filled these tables, and the sample brings its own rows for them, so the
    // first rows go before the load. Tables that the shipped sample does not have are left alone.
    for (const ZQSampleTable& t : ZQShippedSample())
        if (t.table.startsWith(QLatin1String("ZQSysTR")) || t.table == QLatin1String("ZQConfigurations"))
            run(QStringLiteral("DELETE FROM %1").arg(t.table));
    QString error;
    ASSERT_TRUE(ZQLoadSampleRows(db, &error)) << error.toStdString();
    // The log-on takes today as the work date.
    run(QStringLiteral("UPDATE ZQConfigurations SET IsSetWorkDate = 1"));
    if (perpetual)
        KeepStockPerpetually(db);
}

void ZQWindowTest::KeepStockPerpetually(CQDataSource& db)
{
    // Replaces the posting formats by the second set, kept in ZQGLFormat2 and ZQGLFormatSub2. That
    // set has to be loaded before this call: with those tables empty the company would be left
    // without any posting format.
    const auto run = [&db](const QString& sql) { ASSERT_GE(db.Execute(sql), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString(); };
    // Stock kept perpetually: each sale posts its cost, each movement its stock.
    run(QStringLiteral("DELETE FROM ZQGLFormatSub"));
    // The lines are deleted before their heads, and the heads are copied back before their lines,
    // so at no moment does a line stand without its head.
    run(QStringLiteral("DELETE FROM ZQGLFormat"));
    run(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
                       " SELECT Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault FROM ZQGLFormat2"));
    run(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)"
                       " SELECT Code, LineNumber, AccountCode, IsDebit, Condition FROM ZQGLFormatSub2"));
    // The value expectStockAccountSound looks for: with any other it passes over its check of the
    // stock account.
    run(QStringLiteral("UPDATE ZQConfigurations SET InventoryMethod = 1"));
}

void ZQWindowTest::TearDown()
{
    // googletest calls TearDown also after a SetUp that skipped or failed, and m_app is then null
    // if the program was not started.
    if (m_app) {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure() && m_app->CompanyDataSource().IsConnect()) {
            // Left out after a fatal failure, since a test that stopped half-way says nothing
            // about finished books. A test with only EXPECT failures is still checked.
            ZQExpectBooksReconciled(m_app->CompanyDataSource());
            expectStockAccountSound("at the end of the test");
        }
        if (CMainFrame* f = frame()) {
            // Whatever a test left on screen goes without questions.
            for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
                if (auto* form = qobject_cast<CBaseFormView*>(
                        qobject_cast<CZQSChildFrame*>(w) ? qobject_cast<CZQSChildFrame*>(w)->GetActiveView() : nullptr))
                    form->SetEdited(false);
        }
        // A test whose own checks all passed still fails if the scripted ui has noted something
        // unexpected. This has to be read before the Clear that follows.
        if (m_ui)
            EXPECT_TRUE(m_ui->Unexpected().isEmpty()) << m_ui->Unexpected().join(QLatin1Char('\n')).toStdString();
        m_ui->Clear();
        // The company connection is closed while the program still stands, before the database
        // itself is dropped further down.
        m_app->CompanyDataSource().Disconnect();
        m_app.reset();
    }
    // Lets the widgets the program left for deferred deletion go while the scripted ui still
    // exists.
    settle();
    m_ui.reset();
    // The data folder and the text mode belong to the whole process, so they are put back for the
    // test that comes next.
    ZQSetDataFolder(QString());
    ZQTexts::Instance().SetResMode(0);
    // Set on PostgreSQL alone. The server refuses to drop a database that still has sessions, so
    // the drop waits until the program has disconnected.
    if (!m_pgDatabase.isEmpty()) {
        QString err;
        EXPECT_TRUE(ZQTestDropPgDatabase(m_pgDatabase, &err)) << err.toStdString();
    }
}

// The program's own connection, so a test reads and writes over the same one as the forms. It is
// usable once the clerk has logged on.
CQDataSource& ZQWindowTest::db() { return m_app->CompanyDataSource(); }

void ZQWindowTest::setRights(unsigned command, bool make, bool insert, bool edit, bool remove)
{
    CQDataSource& local = m_app->UsersDatabase();
    // SetUp has given the clerk a row for every command, so the old row goes first and one row is
    // left for this command. With all rights false a row of zeros remains.
    local.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ? AND MenuID = ?"), {m_clerk, qint64(command)});
    // The parameters run make, insert, edit, remove, but the columns run make, edit, insert,
    // delete, so the middle two change places. make and edit alone give 1, 1, 0, 0.
    ASSERT_EQ(local.Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, MenuID, IsMake, IsEdit, IsInsert, IsDelete)"
                                           " VALUES (?, ?, ?, ?, ?, ?)"),
                            {m_clerk, qint64(command), int(make), int(edit), int(insert), int(remove)}),
              1);
}

// --- the clerk's hands -----------------------------------------------------------------------

QWidget* ZQWindowTest::open(quint32 command)
{
    QAction* a = frame()->MenuAction(command);
    EXPECT_NE(a, nullptr) << "no menu item for command " << command;
    if (!a)
        return nullptr;
    // A command that opens a modal dialog returns from here only when the dialog has closed, so
    // its answer must be queued before open() is called.
    a->trigger();
    settle();
    // The view in front now, not proof of a new window: if the command opened none, this is the
    // view that was active before, or null. Callers check the type or the window count.
    return activeView();
}

QWidget* ZQWindowTest::activeView() const
{
    // qobject_cast takes a null window, so an empty area and a window of another class both end in
    // null here.
    auto* child = qobject_cast<CZQSChildFrame*>(m_app->Frame()->MdiArea()->currentSubWindow());
    return child ? child->GetActiveView() : nullptr;
}

void ZQWindowTest::closeWindows(QMdiSubWindow* keep)
{
    // The list is a copy, so windows may close while it is walked. With keep null none is spared.
    for (QMdiSubWindow* w : frame()->MdiArea()->subWindowList()) {
        if (w == keep)
            continue;
        if (auto* child = qobject_cast<CZQSChildFrame*>(w)) {
            // A form that counts as unedited closes without asking whether to save. The finance
            // sheet has its own call for the same purpose.
            if (auto* form = qobject_cast<CBaseFormView*>(child->GetActiveView()))
                form->SetEdited(false);
            if (auto* sheet = qobject_cast<CXpFinanceSheet*>(child->GetActiveView()))
                sheet->KeepAsStored();
        }
        w->close();
    }
    // The closed windows are really deleted here, so that a windowCount() straight after does not
    // meet them.
    settle();
    ui().Clear();
}

void ZQWindowTest::activate(QWidget* view)
{
    for (QMdiSubWindow* w : frame()->MdiArea()->subWindowList())
        if (auto* child = qobject_cast<CZQSChildFrame*>(w); child && child->GetActiveView() == view)
            frame()->MdiArea()->setActiveSubWindow(w);
    settle();
    ASSERT_EQ(activeView(), view) << "the window of the form is gone";
}

int ZQWindowTest::windowCount() const
{
    // Hidden windows do not count, as a subwindow can stay in the list for a while after it has
    // gone from the screen.
    int n = 0;
    for (QMdiSubWindow* w : m_app->Frame()->MdiArea()->subWindowList())
        if (!w->isHidden())
            ++n;
    return n;
}

bool ZQWindowTest::enabled(ZQRecCmd cmd) const
{
    // An item the bar does not have reads the same as a greyed one: false.
    QAction* a = m_app->Frame()->RecordAction(ZQRecordCommandId(cmd));
    return a && a->isEnabled();
}

std::string ZQWindowTest::barState() const
{
    // One letter for each record command, in the order of ZQRecCmd, plus the closing zero. A
    // command added to the enum needs its letter at the same place. With the first and the eighth
    // item alone enabled the result is NC.
    static const char letters[kZQRecCmdCount + 1] = "NSDFPXRC";
    std::string out;
    for (int i = 0; i < kZQRecCmdCount; ++i)
        if (enabled(ZQRecCmd(i)))
            out += letters[i];
    return out;
}

void ZQWindowTest::bar(ZQRecCmd cmd)
{
    QAction* a = frame()->RecordAction(ZQRecordCommandId(cmd));
    ASSERT_NE(a, nullptr);
    // Triggering a greyed action does nothing at all, so without this check the test would fail
    // later, at a record that is missing.
    ASSERT_TRUE(a->isEnabled()) << "the record bar's item " << int(cmd) << " is greyed; the bar reads " << barState();
    a->trigger();
    settle();
}

void ZQWindowTest::removeOnScreen(bool cancel)
{
    // Cancelling asks for the word YES to be typed and then shows a message to confirm; both
    // replies wait in the queue before Ctrl+F5.
    if (cancel) {
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        key(Qt::Key_F5, Qt::ControlModifier);
        return;
    }
    // Three yeses are queued however many questions the deletion asks. Those not needed stay in
    // the queue, which matters to a test that checks AllAnswersUsed() afterwards.
    for (int i = 0; i < 3; ++i)
        ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
}

void ZQWindowTest::key(int key, Qt::KeyboardModifiers modifiers)
{
    // A command key still reaches the form when nothing has the focus. typeKeys has no such
    // fallback and fails, since text needs a field to go to.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = activeView();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    settle();
}

void ZQWindowTest::typeKeys(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    keyText(target, text);
}

QString ZQWindowTest::typeSupplierTaxInvoice(ZQControlHost* form)
{
    // A form that keeps no supplier's tax invoice (a goods receipt, an order) is left as it is.
    QWidget* field = form ? form->GetDlgItem(1026) : nullptr;
    // isVisibleTo asks whether the field would show within its window, so a field on a hidden page
    // is passed over, even though the control exists.
    if (!field || !field->isVisibleTo(field->window()) || !field->isEnabled())
        return QString();
    // Counts over all the tests of the process, so no number comes twice: the first is STI-0001,
    // the twelfth STI-0012.
    static int issued = 0;
    const QString taxNo = QStringLiteral("STI-%1").arg(++issued, 4, 10, QLatin1Char('0'));
    typeInto(form, 1026, taxNo);
    return taxNo;
}

void ZQWindowTest::typeInto(ZQControlHost* form, int id, const QString& text, bool leave)
{
    ASSERT_NE(form, nullptr);
    QWidget* control = form->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    ASSERT_TRUE(control->isEnabled()) << "control " << id << " is greyed";
    // The focus may land on an editor inside the control, so from here on the keys go to the
    // widget that has the focus and not to the control itself.
    form->GotoDlgCtrl(id);
    settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "control " << id << " takes no focus";
    // What the field held goes, as a clerk selects it and types over it. A
    // drop-down list is chosen from by typing the start of its entry alone:
    // any other key would become part of the text searched for.
    auto* list = qobject_cast<QComboBox*>(focus);
    // End, Shift+Home: many forms keep Ctrl+A for a command of their own.
    if (!list || list->isEditable()) {
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClick(focus, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(focus, Qt::Key_Delete);
    }
    keyText(focus, text);
    // Tab goes to whatever has the focus after typing, which need not be the widget typed into.
    // With leave false the cursor stays, and the form has not yet seen the field being left.
    if (leave)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_Tab);
    settle();
}

void ZQWindowTest::typeCell(CBInputListWnd* grid, int col, int row, const QString& text)
{
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    // Selecting the cell opens the way for typing; the text replaces nothing by itself, as no End,
    // Shift+Home and Delete are sent here as in typeInto.
    grid->Select(col, row);
    settle();
    // Key by key to whatever has the focus: the first key opens the cell's
    // editor, the rest go to it.
    for (const QChar c : text)
        keyText(grid->ActiveEditor() ? grid->ActiveEditor() : static_cast<QWidget*>(grid), QString(c));
    // Looked up again, because typing may have opened an editor since. If there is none, as can be
    // with an empty text, Return goes to the grid.
    QWidget* now = grid->ActiveEditor() ? grid->ActiveEditor() : static_cast<QWidget*>(grid);
    QTest::keyClick(now, Qt::Key_Return);
    settle();
}

void ZQWindowTest::cancelOrderRest(quint32 command, const QString& table, const QString& order, int lineNumber, const QDate& from)
{
    using CX = CPOFrmCancelPoSoView;
    // The windows the clerk had open before stay; the cancellation's closes.
    const int windows = windowCount();
    auto* f = open<CX>(command);
    ASSERT_NE(f, nullptr);
    // The number is kept now, because the check after saving looks for exactly this document in
    // the table.
    const QString no = drawNumber(f, CX::IDC_DOCNO);
    if (from.isValid())
        typeInto(f, CX::IDC_FROM_DATE, XDateToShow(from.toString(QStringLiteral("yyyy/MM/dd"))));
    key(Qt::Key_F5);
    // There is no break, so the last matching row is taken. With a negative lineNumber any line of
    // the order matches; otherwise the hidden line number is compared without its thousands
    // commas, 1,002 as 1002.
    int row = -1;
    for (int r = 0; r < f->Grid()->GetRecordCount(); ++r)
        if (f->Grid()->GetData(CX::ColOrder, r).trimmed() == order
            && (lineNumber < 0 || f->Grid()->GetShadowData(CX::ShRefLine, r).remove(QLatin1Char(',')).toInt() == lineNumber))
            row = r;
    ASSERT_GE(row, 0) << "the order's open line is listed; " << told();
    f->Grid()->setFocus();
    f->Grid()->Select(CX::ColTick, row);
    settle();
    // Space ticks the row selected just before, so only this line of the order is cancelled by the
    // save.
    key(Qt::Key_Space);
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(table, QStringLiteral("DocNo = ?"), {no}), 1) << table.toStdString() << " " << no.toStdString() << ": " << told();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), windows) << told();
    ui().Clear();
}

void ZQWindowTest::click(CBaseFormView* form, int id)
{
    ASSERT_NE(form, nullptr);
    QWidget* control = form->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    // A greyed or hidden control takes no click, so this is checked first and the failure names
    // the control.
    ASSERT_TRUE(control->isVisible() && control->isEnabled()) << "control " << id << " cannot be clicked";
    QTest::mouseClick(control, Qt::LeftButton);
    settle();
}

void ZQWindowTest::pickByMouse(CBMergeEdit* field, int entry, QString* clicked)
{
    ASSERT_NE(field, nullptr);
    QComboBox* box = field->comboBox();
    ASSERT_NE(box, nullptr) << "not a list field";
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << "the list cannot be clicked";
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    settle();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible()) << "a click on the field opened no list";
    // A negative entry counts from the end: in a list of five, -1 becomes 4, the last one. The
    // range is checked after this step, so -6 is refused.
    if (entry < 0)
        entry += view->model()->rowCount();
    ASSERT_TRUE(entry >= 0 && entry < view->model()->rowCount()) << "the list has no entry " << entry;
    const QModelIndex index = view->model()->index(entry, box->modelColumn());
    // The data behind the entry, not its visible text. It is read before the click, since choosing
    // an entry may make the form fill the list anew.
    if (clicked)
        *clicked = index.data(Qt::UserRole).toString();
    const QRect at = view->visualRect(index);
    // The pointer travels from the field into the list to the entry, as a
    // hand moves it (a list takes no release from a pointer that never moved).
    QTest::mouseMove(view->viewport(), QPoint(at.center().x(), 1));
    QTest::mouseMove(view->viewport(), at.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    settle();
    EXPECT_FALSE(view->isVisible()) << "the list stayed open after the click on an entry";
}

void ZQWindowTest::fillCountSheet(CICFrmStockInspect* sheet, const QString& wh, const QString& item)
{
    using C = CICFrmStockInspect;
    ASSERT_NE(sheet, nullptr);
    // From and to get the same code, which narrows the sheet to one warehouse and one item.
    for (int id : {int(C::IDC_FROM_WH), int(C::IDC_TO_WH)})
        typeInto(sheet, id, wh);
    for (int id : {int(C::IDC_FROM_ITEM), int(C::IDC_TO_ITEM)})
        typeInto(sheet, id, item);
    click(sheet, C::IDC_PROCESS);
}

QString ZQWindowTest::printOnOwnForm(const char* file, const QString& text)
{
    QDir().mkpath(ZQApp().GetFomFolder());
    QFile own(QDir(ZQApp().GetFomFolder()).filePath(QString::fromLatin1(file)));
    // Trouble comes back as text and not as a failure, so the caller's comparison with the
    // expected page shows what went wrong.
    if (!own.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write the form");
    own.write(text.toUtf8());
    // Closed before printing, so that all the text is on disk when the program reads the form.
    own.close();
    const QString pdf = QDir(tempDir()).filePath(QString::fromLatin1(file) + QStringLiteral(".pdf"));
    ZQAnswerPrintToPdfFile(*m_ui, pdf, ZQChooseDocumentFormOnly);
    bar(ZQRecCmd::Print);
    const QStringList pages = ZQPdfPages(pdf);
    // Only the first page is returned, so an own form that runs over several pages is not compared
    // as a whole.
    return pages.isEmpty() ? QStringLiteral("nothing printed") : ZQThaiComparable(pages[0]);
}

void ZQWindowTest::answerPopup(int entry)
{
    // The lambda runs when a dialog comes up, after this method has returned, so it captures its
    // values by copy. A dialog of another kind is cancelled; the other answer methods follow the
    // same pattern.
    m_ui->AnswerModal([entry](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        popup->Choose(entry);
        return int(IDOK);
    });
}

void ZQWindowTest::answerByButton(int id)
{
    m_ui->AnswerModal([id](QDialog* d) {
        auto* dlg = qobject_cast<CMyBaseDialog*>(d);
        auto* button = dlg ? dlg->GetDlgItemT<QPushButton>(id) : nullptr;
        // EXPECT with a return of its own, because ASSERT works only in a function that returns
        // void and this lambda returns the dialog's result.
        EXPECT_NE(button, nullptr) << "no button " << id;
        if (!button)
            return int(IDCANCEL);
        button->click();
        return dlg->Result();
    });
}

void ZQWindowTest::rowCommand(CBInputListWnd* grid, int row)
{
    ASSERT_NE(grid, nullptr);
    QHeaderView* h = grid->verticalHeader();
    // The middle of the row's header. The position is relative to the scrolled view, so the row
    // has to be in sight: one that starts at 40 and is 20 high is clicked at 50.
    const QPoint at(h->width() / 2, h->sectionViewportPosition(row) + h->sectionSize(row) / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

void ZQWindowTest::rightClick(QWidget* form, Qt::KeyboardModifiers modifiers)
{
    ASSERT_NE(form, nullptr);
    // Looks from the bottom right corner for a point no child covers, in steps of 13 across and 7
    // up. Both loops stop above 0, so a found point is never (0, 0) and isNull() safely means none
    // was found yet.
    QPoint at;
    for (int y = form->height() - 4; y > 0 && at.isNull(); y -= 7)
        for (int x = form->width() - 4; x > 0 && at.isNull(); x -= 13)
            if (!form->childAt(x, y))
                at = QPoint(x, y);
    ASSERT_FALSE(at.isNull()) << "no free place to click";
    // Sent as an event of its own, since a QTest click on a widget delivers only press and release
    // and would open no menu.
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, form->mapToGlobal(at), modifiers);
    QApplication::sendEvent(form, &e);
    settle();
}

QStringList ZQWindowTest::modalsShown() const
{
    QStringList out;
    for (const ZQScriptedUi::Shown& shown : m_ui->Log())
        if (shown.kind == QLatin1String("modal"))
            out << shown.text;
    return out;
}

void ZQWindowTest::answerPostBatch(const QString& batch)
{
    ui().AnswerModal([batch](QDialog* d) {
        auto* dlg = qobject_cast<CGLDlgPostBatch*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QLineEdit>(CGLDlgPostBatch::IDC_BATCHNO)->setText(batch);
        dlg->GetDlgItemT<QLineEdit>(CGLDlgPostBatch::IDC_APPROVE)->setText(QStringLiteral("Manager"));
        dlg->GetDlgItemT<QPushButton>(CGLDlgPostBatch::IDC_OK)->click();
        return dlg->Result();
    });
}

void ZQWindowTest::answerCloseBatch(int period, const QString& code)
{
    ui().AnswerModal([period, code](QDialog* d) {
        auto* dlg = qobject_cast<CGLDlgClosePeriodBatch*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // The period serves only to make up the codes and is typed nowhere. Period 3 without a
        // code gives CP3 and PC3; with the code A they are CPA and PCA.
        const QString own = code.isEmpty() ? QString::number(period) : code;
        dlg->GetDlgItemT<QLineEdit>(CGLDlgClosePeriodBatch::IDC_CLOSECODE)->setText(QStringLiteral("CP%1").arg(own));
        dlg->GetDlgItemT<QLineEdit>(CGLDlgClosePeriodBatch::IDC_BATCHNO)->setText(QStringLiteral("PC%1").arg(own));
        dlg->GetDlgItemT<QLineEdit>(CGLDlgClosePeriodBatch::IDC_APPROVE)->setText(QStringLiteral("Manager"));
        dlg->GetDlgItemT<QPushButton>(CGLDlgClosePeriodBatch::IDC_OK)->click();
        return dlg->Result();
    });
}

QString ZQWindowTest::drawNumber(CBaseFormView* form, int id, const QString& group, QStringList* offered)
{
    if (!form)
        return QString();
    // The id may belong to the number control or to the plain edit inside it. In the second case
    // the form's number controls are searched for the one that holds this edit.
    CBRunningEdit* running = form->GetDlgItemT<CBRunningEdit>(id);
    if (!running)
        for (CBRunningEdit* e : form->findChildren<CBRunningEdit*>())
            if (e->Edit() == form->GetDlgItem(id))
                running = e;
    // Reads the field anew at each call, as the number changes once the button has been clicked.
    const auto shown = [&] { return running ? running->GetData().trimmed() : form->GetDlgItemText(id).trimmed(); };
    const bool groups = running && !running->DocGroups().isEmpty();
    const QString drawnIn = groups ? running->GetDocGroup() : QString();
    // A number already there is used if the document has no groups, or if it was drawn in the
    // group asked for; when none is asked for, any group will do. A number drawn in group A is
    // drawn again when B is wanted.
    if (!shown().isEmpty() && (!groups || (group.isEmpty() ? !drawnIn.isEmpty() : drawnIn == group)))
        return shown();
    QToolButton* button = running ? running->Button() : nullptr;
    EXPECT_TRUE(button && button->isVisible()) << "no number and no button to draw one";
    if (!button || !button->isVisible())
        return QString();
    // Queued only where the type has groups. Without them no list opens, and a waiting answer
    // would catch the next dialog instead.
    if (groups)
        ui().AnswerModal([group, offered](QDialog* d) {
            auto* list = d->findChild<QListWidget*>(QStringLiteral("groups"));
            if (!list || list->count() == 0)
                return int(IDCANCEL);
            // offered may be null when the caller does not want the list. The pointer is used
            // during the click below, while the caller's list still exists.
            for (int i = 0; offered && i < list->count(); ++i)
                *offered << list->item(i)->text();
            // Without a group, or with one that is not in the list, the first entry is taken. The
            // name has to match in full.
            const QList<QListWidgetItem*> found = group.isEmpty() ? QList<QListWidgetItem*>() : list->findItems(group, Qt::MatchExactly);
            if (found.isEmpty())
                list->setCurrentRow(0);
            else
                list->setCurrentItem(found.first());
            return int(IDOK);
        });
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_FALSE(shown().isEmpty()) << "the number's button drew no number: " << told();
    return shown();
}

QString ZQWindowTest::printedText(const QString& name, bool certificate)
{
    // The certificate gets a file name of its own, so document and certificate can be printed
    // under one name in the same test.
    const QString pdf = m_dir.filePath(name + (certificate ? QStringLiteral("-wtax.pdf") : QStringLiteral(".pdf")));
    // Whichever print dialog the form has: the document's form alone (or its
    // withholding-tax certificate alone), to a PDF.
    answerPrintToPdf(pdf, [certificate](CSelectBillFormDlg& bill) {
        EXPECT_TRUE(!certificate || bill.m_AllowWTax) << "the certificate is not offered";
        bill.CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, !certificate);
        bill.CheckDlgButton(CSelectBillFormDlg::IDC_GLSLIP, false);
        bill.CheckDlgButton(CSelectBillFormDlg::IDC_WTAXFORM, certificate);
        bill.UpdateButtons();
    });
    bar(ZQRecCmd::Print);
    EXPECT_TRUE(ui().AllAnswersUsed()) << name.toStdString() << ": " << told();
    EXPECT_GT(QFileInfo(pdf).size(), 0) << name.toStdString() << " was not printed: " << told();
    ui().Clear();
    return ZQThaiComparable(ZQPdfPages(pdf).join(QLatin1Char('\n')));
}

QString ZQWindowTest::printedDocument(quint32 command, const QString& no, const QString& name, bool certificate)
{
    QWidget* f = open(command);
    EXPECT_NE(f, nullptr);
    if (!f)
        return QString();
    // The row must be among those the list shows on opening, as findRow does not scroll.
    findRow(no);
    const QString text = printedText(name, certificate);
    ui().Clear();
    // Answers no to a question the form may ask on closing, so the stored document stays as it
    // was.
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    // Expects no window at all, so this must be called with none open beforehand.
    EXPECT_EQ(windowCount(), 0) << told();
    return text;
}

QString ZQWindowTest::withholdingPayment()
{
    // Takes the payment with the lowest number, so the company must already hold one.
    const QString no = scalar(QStringLiteral("SELECT MIN(DocNo) FROM ZQPayment"));
    const QString supplier = scalar(QStringLiteral("SELECT ApCode FROM ZQPayment WHERE DocNo = ?"), {no});
    // The tax follows from the row itself, 3 per cent of 1000 is 30, and the same 30 goes to the
    // payment's SumOfWTax below. Change one and the other two must follow.
    exec(QStringLiteral("INSERT INTO ZQAPWTaxList (DocNo, DocDate, SaveFrom, PayDate, BookNo, ApCode, BaseOfTax, WTaxRate, WTaxAmount, "
                        "ShortDesc, TaxGroup, LineNumber) VALUES (?, '2026/03/12', 2, '2026/03/12', 'WT-07', ?, 1000, 3, 30, "
                        "'ค่าขนส่ง', '53', 0)"),
         {no, supplier});
    exec(QStringLiteral("UPDATE ZQPayment SET SumOfWTax = 30 WHERE DocNo = ?"), {no});
    return no;
}

void ZQWindowTest::settle()
{
    // Handling one event can post others, hence several rounds. Deferred deletions are sent by
    // hand, because processEvents() does not carry them out by itself here.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // A dialog that closed leaves no active window on the offscreen
    // platform, where a desktop gives the activation back to the main
    // window: do as the desktop does.
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CMainFrame*>(w) && w->isVisible()) {
                w->activateWindow();
                QApplication::processEvents();
                break;
            }
}

// --- the database -----------------------------------------------------------------------------

void ZQWindowTest::findRow(const QString& text)
{
    QList<int> listed;
    // No scrolling, and contains() on a list of cells wants a whole cell, trimmed: PEN does not
    // find a row with PENCIL.
    findOnScrolled(0, [text](const QStringList& cells) { return cells.contains(text); }, listed);
}

void ZQWindowTest::cancelThroughCommands(quint32 command, const QString& table, const QString& no)
{
    ASSERT_NE(open(command), nullptr);
    // Waits for the list that Ctrl+F opens and picks the row of this document.
    ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
    key(Qt::Key_F, Qt::ControlModifier);
    app().ZQOption[14] = 1; // the clerk may cancel documents
    QAction* cancelDocument = frame()->RecordAction(33572);
    ASSERT_NE(cancelDocument, nullptr);
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDOK);
    // Where the command is greyed the form's own key, Ctrl+F5, is tried. Both ways use the same
    // queued replies.
    if (cancelDocument->isEnabled())
        cancelDocument->trigger();
    else
        key(Qt::Key_F5, Qt::ControlModifier);
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM %1 WHERE DocNo = ?").arg(table), {no}), "1") << told();
    // Works off the stock queue after the cancellation, as is also done before the stock account
    // is checked.
    ZQConsumeStockQueue(db());
    closeWindows();
    ui().Clear();
}

void ZQWindowTest::findOnScrolled(int scrolls, const std::function<bool(const QStringList& cells)>& take, QList<int>& listed)
{
    // Kept by the answer, which may outlive this call when no list opens.
    auto shown = std::make_shared<QList<int>>();
    ui().AnswerModal([scrolls, take, shown](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (!list)
            return int(IDCANCEL);
        list->show();
        QCoreApplication::processEvents();
        QTableWidget* t = list->Table();
        *shown << t->rowCount();
        // Keys reach the table only with the focus on it, both for scrolling and for the Return
        // that chooses.
        t->setFocus();
        for (int i = 0; i < scrolls; ++i) {
            // Ctrl+End goes to the last row, and the row count is noted again, which shows whether
            // the list has fetched more. Two scrolls give three counts in listed.
            QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
            *shown << t->rowCount();
        }
        // Every row is offered to take, even after a match, so take may also collect what it sees.
        // The last match wins; without one Return falls on the row that was current.
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c)
                cells << (t->item(r, c) ? t->item(r, c)->text().trimmed() : QString());
            if (take(cells))
                t->setCurrentCell(r, 0);
        }
        QTest::keyClick(t, Qt::Key_Return);
        return list->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
    key(Qt::Key_F, Qt::ControlModifier);
    // Stays empty when no list opened.
    listed = *shown;
}

void ZQWindowTest::answerTaxInvoice(const QString& taxNo, const QString& base)
{
    ui().AnswerModal([taxNo, base](QDialog* d) {
        auto* t = qobject_cast<CLIBDlgSetListTax*>(d);
        if (!t)
            return int(IDCANCEL);
        ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColTaxNo, 0, taxNo);
        ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColTaxDate, 0, XTodayShown());
        ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColBase, 0, base);
        t->GetDlgItemT<QPushButton>(1020)->click();
        return t->Result();
    });
}

void ZQWindowTest::answerSerials(const QStringList& numbers)
{
    ui().AnswerModal([numbers](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgSerialNumber*>(d);
        if (!dlg)
            return int(IDCANCEL);
        for (int r = 0; r < numbers.size(); ++r)
            ZQFormDriver::TypeCell(dlg->m_SerialGrid, 0, r, numbers[r]);
        dlg->OnOK();
        return dlg->Result();
    });
}

void ZQWindowTest::answerCash(const QString& amount)
{
    ui().AnswerModal([amount](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
        // Unlike most answers, this one reports a wrong dialog as a failure, with its class name,
        // before cancelling it.
        EXPECT_NE(dlg, nullptr) << (d ? d->metaObject()->className() : "no dialog");
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        // Makes the dialog the active window, so that the cash field can take the focus when it is
        // typed into.
        QApplication::setActiveWindow(dlg);
        QApplication::processEvents();
        ZQFormDriver::TypeField(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), amount);
        dlg->GetDlgItemT<QPushButton>(1008)->click();
        return dlg->Result();
    });
}

void ZQWindowTest::answerEmptySheet() { ZQAnswerEmptySheet(ui()); }

void ZQWindowTest::typeCompanyBranch(const QString& branch)
{
    using F = CMyFrmSysConfig;
    auto* f = open<F>(F::kCommand);
    ASSERT_NE(f, nullptr);
    typeInto(f->General(), CMyDlgSysConfigGeneral::IDC_TAX_BRANCH, branch);
    // Ctrl+S from the general page, where the branch is typed.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui().LastMessage(), "Complete") << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxBranchNo FROM ZQConfigurations")), branch) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    // No other window may be open when this is called, or the count is not 0.
    EXPECT_EQ(windowCount(), 0) << told();
}

QString ZQWindowTest::printedFromWithholdingView(bool companies, const QString& formFile, const QString& name)
{
    auto* v = qobject_cast<CTaxPrintView*>(open(32993));
    EXPECT_NE(v, nullptr);
    if (!v)
        return QString();
    click(v, companies ? CTaxPrintView::IDC_PND53 : CTaxPrintView::IDC_PND3);
    click(v, CTaxPrintView::IDC_SHOW);
    EXPECT_GT(v->List()->topLevelItemCount(), 0) << told();
    v->GetDlgItemT<QCheckBox>(CTaxPrintView::IDC_SELECT_ALL)->click();
    // On a list that is not editable, setCurrentText picks the entry with this text and changes
    // nothing if there is none, so formFile must be written as the list has it.
    v->GetDlgItemT<QComboBox>(CTaxPrintView::IDC_FORM_FILE)->setCurrentText(formFile);
    const QString pdf = tempDir() + QLatin1Char('/') + name + QStringLiteral("-withheld.pdf");
    // The file name is asked for during printing, so its answer is queued first.
    ui().AnswerFile(pdf);
    EXPECT_GT(v->PrintTicked(ZQPrintTarget::Pdf), 0) << told();
    ui().Clear();
    closeWindows();
    return ZQThaiComparable(ZQPdfPages(pdf).join(QLatin1Char('\n')));
}

QStringList ZQWindowTest::claimInputTax(const QHash<QString, QDate>& filingDates)
{
    QStringList listed;
    // Captures by reference, unlike the answers queued for later: the dialog runs inside open()
    // below, while the locals still exist.
    ui().AnswerModal([&](QDialog* d) {
        auto* a = qobject_cast<CLIBDlgAdjInputTax*>(d);
        if (!a)
            return int(IDCANCEL);
        a->show();
        settle();
        a->GetDlgItemT<QPushButton>(1388)->click(); // Process
        settle();
        for (int r = 0; r < a->m_Grid->GetRecordCount(); ++r) {
            const QString taxNo = a->m_Grid->GetData(CLIBDlgAdjInputTax::ColTaxNo, r).trimmed();
            // Noted before the filing date is typed, one line a row as number, bar and tax.
            listed << taxNo + QLatin1Char('|') + a->m_Grid->GetData(CLIBDlgAdjInputTax::ColTax, r).trimmed();
            if (filingDates.contains(taxNo)) {
                const QDate d = filingDates.value(taxNo);
                // The date is typed day first in the Buddhist era, 543 years ahead: 5 March 2026
                // becomes 05/03/2569.
                typeCell(a->m_Grid, CLIBDlgAdjInputTax::ColTaxDate2, r,
                         QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year() + 543));
            }
        }
        a->GetDlgItemT<QPushButton>(1987)->click(); // Update
        settle();
        a->hide();
        // The Update button has already done the work, so the dialog can end as cancelled.
        return int(IDCANCEL);
    });
    open(20055);
    settle();
    EXPECT_TRUE(ui().AllAnswersUsed()) << "the input-tax adjustment did not open; " << told();
    ui().Clear();
    closeWindows();
    // Sorted, so that the result does not depend on the order of the rows on screen.
    listed.sort();
    return listed;
}

void ZQWindowTest::answerPrintToPdf(const QString& pdf, const std::function<void(CSelectBillFormDlg&)>& choose)
{
    ui().AnswerModal([choose](QDialog* d) {
        if (auto* bill = qobject_cast<CSelectBillFormDlg*>(d)) {
            // choose may be empty, and then the dialog's boxes stay as it set them. It is not
            // called for the plain form dialog below.
            if (choose)
                choose(*bill);
            bill->OnPdf();
            return bill->Result();
        }
        if (auto* form = qobject_cast<CMyDlgSelectForm*>(d)) {
            form->OnPdf();
            return form->Result();
        }
        ADD_FAILURE() << "no print dialog: " << d->metaObject()->className();
        return int(IDCANCEL);
    });
    // Used while OnPdf runs, when the program asks where to save.
    ui().AnswerFile(pdf);
}

void ZQWindowTest::importSample(CQDataSource& db)
{
    QString error;
    const QString file = ZQTestExampleData(tempDir(), &error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    CQDataSource sample;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = file;
    ASSERT_TRUE(sample.Connect(p));
    // The import brings its own configuration row, so the one from SetUp goes first. The last
    // check wants exactly one row after it.
    ASSERT_GE(db.Execute(QStringLiteral("DELETE FROM ZQConfigurations")), 0);
    const ZQSampleImportResult r = ZQImportSampleData(sample, db);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(db.Execute(QStringLiteral("UPDATE ZQConfigurations SET IsSetWorkDate = 1")), 1);
}

QString ZQWindowTest::scalar(const QString& sql, const QVariantList& params)
{
    CQRowset rs(db());
    if (!rs.Open(sql, params)) {
        ADD_FAILURE() << sql.toStdString() << ": " << db().GetLastError().toStdString();
        return QString();
    }
    // The first column of the first row. No row gives an empty text without a failure, so a test
    // that needs the row must compare the value.
    return rs.IsEOF() ? QString() : rs.GetFieldValue(1);
}

long ZQWindowTest::count(const QString& table, const QString& where, const QVariantList& params)
{
    // The condition comes without the word WHERE. Table and condition are put into the SQL as they
    // stand, so values belong in params. A failed query counts as 0 beside the failure it reports.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                  params)
        .toLong();
}

void ZQWindowTest::exec(const QString& sql, const QVariantList& params)
{
    // A statement that touches no row passes. The failure is not fatal, so the test goes on after
    // it.
    EXPECT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
}

void ZQWindowTest::refuseWrites(const QString& name, const QString& statement, const QString& table,
                                const QString& condition)
{
    if (isPg()) {
        // A BEFORE trigger must return a row for the write to go on. A delete has no NEW row, and
        // returning null would skip the delete without an error, hence OLD in that case.
        exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'refused'; END IF;"
                            " IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                 .arg(name, condition));
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, statement, table));
    } else {
        // SQLite needs no function: the condition stands in the trigger itself, and ABORT undoes
        // the refused statement.
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(name, statement, table, condition));
    }
}

void ZQWindowTest::dropRefusal(const QString& name, const QString& table)
{
    // PostgreSQL wants the table named in DROP TRIGGER, SQLite does not take it. On PostgreSQL the
    // function remains after the trigger has gone, so a later refusal in the same test needs a new
    // name.
    exec(QStringLiteral("DROP TRIGGER %1").arg(name) + (isPg() ? QStringLiteral(" ON ") + table : QString()));
}

void ZQWindowTest::expectStockAccountHoldsTheStock(const std::string& when, const char* account)
{
    // Pending stock work is done first, so that the account is compared with the stock as it
    // stands after it.
    ZQConsumeStockQueue(db());
    const QStringList broken = ZQCheckStockAccount(db(), QString::fromLatin1(account));
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString() << ", " << when;
}

QStringList ZQWindowTest::voucher(const QString& docNo)
{
    QStringList out;
    CQRowset rs(db());
    if (!rs.Open(QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE DocNo = ? AND IsCancel = 0"
                                " GROUP BY AccountCode ORDER BY AccountCode"),
                 {docNo})) {
        ADD_FAILURE() << db().GetLastError().toStdString();
        return out;
    }
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double net = rs.GetFieldValueDouble(2);
        // Debit less credit for each account, so a credit shows as negative: debits of 60 and
        // credits of 100 on 1150 give "1150 -40.00". Less than half a hundredth would print as
        // 0.00 and is left out.
        if (qAbs(net) >= 0.005)
            out << QStringLiteral("%1 %2").arg(rs.GetFieldValue(1), QString::number(net, 'f', 2));
    }
    return out;
}

QString ZQWindowTest::recalculateDebts(bool payables)
{
    QString status;
    // status is captured by reference, since the dialog opens and closes inside open() below. It
    // stays empty if the dialog does not come.
    ui().AnswerModal([&status](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgRecalcDebtBalance*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QPushButton>(CMyDlgRecalcDebtBalance::IDC_START)->click();
        settle();
        status = dlg->GetDlgItemText(CMyDlgRecalcDebtBalance::IDC_STATUS);
        // The Start button has done the recalculation by now, and its status text has been read,
        // so the dialog is simply dismissed.
        return int(IDCANCEL);
    });
    open(payables ? 20015 : 20008);
    settle();
    ui().Clear();
    return status;
}

void ZQWindowTest::expectBooksSound(const std::string& when)
{
    const QStringList broken = ZQCheckBooks(db());
    EXPECT_TRUE(broken.isEmpty()) << when << ":\n" << broken.join(QLatin1Char('\n')).toStdString();
    expectStockAccountSound(when);
}

void ZQWindowTest::expectStockAccountSound(const std::string& when)
{
    // A test that sets this flag also switches off the check TearDown makes at its end.
    if (m_stockAccountUnchecked)
        return;
    // Only stock kept perpetually moves the stock account with the goods: under
    // the periodic method the count at the period's close sets it, and a
    // company none of whose posting formats names the account keeps its stock
    // off the ledger altogether.
    if (number(QStringLiteral("SELECT COALESCE(MAX(InventoryMethod), 0) FROM ZQConfigurations")) != 1
        || count(QStringLiteral("ZQGLFormatSub"), QStringLiteral("AccountCode = '1150'")) == 0)
        return;
    expectStockAccountHoldsTheStock(when);
}

std::string ZQWindowTest::told() const
{
    // One line for each thing shown, in the order of the log, as kind and text.
    QStringList out;
    for (const auto& s : m_ui->Log())
        out << s.kind + QStringLiteral(": ") + s.text;
    return out.join(QLatin1Char('\n')).toStdString();
}
