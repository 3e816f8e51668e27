// The tool dialogs that write code tables and the user's shortcuts, driven as
// the user drives them: each save is all or nothing, and a save that failed
// says so and leaves every row as it was.

#include "CBInputListWnd.h"
#include "CDlgChangeMasterCode.h"
#include "CLIBDlgCodeMaster.h"
#include "CLIBDlgMyShortcut.h"
#include "CLIBDlgShortName.h"
#include "CXpListBox.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"
#include "ZQItemDialogHelpers.h"
#include "ZQRegistry.h"
#include "ZQTestRights.h"
#include "ZQTexts.h"

#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

// Drives the code master editor, the master code change and the shortcut editor through scripted
// sessions, then reads the tables back with SQL. To prove that a save is all or nothing, the tests
// give a table a CHECK or a unique index that makes one statement of the save fail, and then look
// for traces of the others. A ZQScriptedUi holds the queued answers and must be filled before
// DoModal. The dialogs also depend on application-wide state (rights, user code, users database,
// settings file, command handler), which the fixture and the tests set up before a dialog opens.
class DialogsBTools : public DialogsBDb {
protected:
    void SetUp() override
    {
        DialogsBDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().SetRightsProvider(&m_rights);
        ZQApp().UserCode = QStringLiteral("CLERK");
        // Names no longer than 10 characters: a longer one makes its statement fail.
        exec(QStringLiteral("CREATE TABLE ZQTestCodes (Code TEXT, Name TEXT CHECK (length(Name) <= 10))"));
        exec(QStringLiteral("INSERT INTO ZQTestCodes (Code, Name) VALUES ('B008', 'Krung'), ('B009', 'Siam')"));
    }
    // GoogleTest calls this even when SetUp stopped early. The rights provider, the users database
    // and the settings file are released before the base class tears down, because they refer to
    // m_rights, db() and a file in tempDir(), which do not outlive the test.
    void TearDown() override
    {
        ZQApp().SetRightsProvider(nullptr);
        ZQApp().SetUsersDatabase(nullptr);
        ZQRegUseFile(QString());
        DialogsBDb::TearDown();
    }
    // Runs the code master editor on a table; work drives it and returns the result.
    int runCodeMaster(const QString& table, ZQScriptedUi& ui, const std::function<void(CLIBDlgCodeMaster*)>& work)
    {
        CLIBDlgCodeMaster dlg;
        dlg.m_TableName = table;
        ui.AnswerModal([&](QDialog* d) {
            auto* t = static_cast<CLIBDlgCodeMaster*>(d);
            ShowForTyping(t);
            work(t);
            // A successful save has already set IDOK. Anything else is closed by cancelling, so
            // the value returned by DoModal tells the caller whether the rows were saved.
            if (t->Result() != IDOK)
                t->OnCancel();
            return t->Result();
        });
        return dlg.DoModal();
    }
    QString name(const QString& code) { return scalar(QStringLiteral("SELECT Name FROM ZQTestCodes WHERE Code = ?"), {code}); }
    ZQAllRights m_rights;  // every right, so that the tools run
};

// An empty table starts at "001". Otherwise the digits of the highest code are counted up with
// prefix and width kept: after B008 and B009 comes B010.
TEST_P(DialogsBTools, CodeMasterProposesTheNextCode)
{
    exec(QStringLiteral("CREATE TABLE ZQTestEmpty (Code TEXT, Name TEXT)"));
    struct Case {
        const char* table;
        const char* proposed;
    };
    for (const Case c : {Case{"ZQTestEmpty", "001"}, Case{"ZQTestCodes", "B010"}}) {
        SCOPED_TRACE(c.table);
        ZQScriptedUi ui;
        QString proposed;
        runCodeMaster(QString::fromLatin1(c.table), ui, [&](CLIBDlgCodeMaster* t) {
            CBInputListWnd* g = t->m_Grid;
            g->setFocus();
            // Rows count from 0, so the record count is the index of the new line below the last
            // stored row.
            g->Select(CLIBDlgCodeMaster::ColCode, g->GetRecordCount());
            QTest::keyClick(g, Qt::Key_F2);
            // The proposal may stand in an open cell editor or already in the cell; either is
            // accepted.
            proposed = g->IsEditing() ? g->GetControlData() : g->GetData(CLIBDlgCodeMaster::ColCode, g->GetRecordCount());
        });
        EXPECT_EQ(proposed, QString::fromLatin1(c.proposed));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

TEST_P(DialogsBTools, CodeMasterSavesAllRowsOrNone)
{
    struct Case {
        const char* what;
        QStringList codes, names; // typed on new lines
        bool saved;
        QString message;
    };
    // The cases share one table that is not reset between them, so the case that saves must stay
    // last: the failing ones expect the two original rows. C01 and C02 can be used twice because
    // the failed save leaves nothing behind.
    const Case cases[] = {
        {"codes equal but for case", {"a01", "A01"}, {"One", "Two"}, false,
         ZQRes("MASTER_CODE_DUPLICATE_AT").section(QStringLiteral(" %1"), 0, 0)},
        // The first row fails, the last one would succeed: nothing is written.
        {"a failed row", {"C01", "C02"}, {"Far too long a name", "Fine"}, false, ZQRes(QStringLiteral("SAVE_DATA_FAIL_SEVE"))},
        {"all good", {"C01", "C02"}, {"Kasikorn", "Fine"}, true, ZQRes(QStringLiteral("SAVE_DATA_COMPLETE_SEVE"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        const int result = runCodeMaster(QStringLiteral("ZQTestCodes"), ui, [&](CLIBDlgCodeMaster* t) {
            CBInputListWnd* g = t->m_Grid;
            // Row 1 is B009. The rename is valid in every case, so in the failing ones it shows
            // that an update is undone too, not just the inserts.
            TypeCell(g, CLIBDlgCodeMaster::ColName, 1, "Siam Comm"); // rename a stored row
            for (int i = 0; i < c.codes.size(); ++i) {
                // Fixed before typing, because entering the code adds a record and the name has to
                // go into the same row.
                const int row = g->GetRecordCount();
                TypeCell(g, CLIBDlgCodeMaster::ColCode, row, c.codes[i]);
                TypeCell(g, CLIBDlgCodeMaster::ColName, row, c.names[i]);
            }
            t->GetDlgItemT<QPushButton>(1020)->click();
        });
        // Guards first() below, and requires each case to end in a single message, whether it
        // saved or not.
        ASSERT_EQ(ui.Messages().size(), 1);
        // Only the beginning is compared. For the duplicate case section() cut the text at its
        // first " %1", as the filled-in row numbers would differ from the placeholders.
        EXPECT_TRUE(ui.Messages().first().startsWith(c.message)) << ui.Messages().first().toStdString();
        EXPECT_EQ(result == IDOK, c.saved);
        EXPECT_EQ(name("B009"), c.saved ? "Siam Comm" : "Siam");
        // Two stored rows plus the two typed ones make 4; a refused save leaves 2.
        EXPECT_EQ(count("ZQTestCodes"), c.saved ? 4 : 2);
        if (c.saved)
            EXPECT_EQ(name("C01"), "Kasikorn");
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

TEST_P(DialogsBTools, CodeMasterDuplicateNamesBothRows)
{
    ZQScriptedUi ui;
    ui.Answer(IDOK);
    runCodeMaster(QStringLiteral("ZQTestCodes"), ui, [&](CLIBDlgCodeMaster* t) {
        // Row 2 is the first free line after B008 and B009. The code differs from row 0 only in
        // case, which still counts as a duplicate.
        TypeCell(t->m_Grid, CLIBDlgCodeMaster::ColCode, 2, "b008");
        TypeCell(t->m_Grid, CLIBDlgCodeMaster::ColName, 2, "Again");
        t->GetDlgItemT<QPushButton>(1020)->click();
        EXPECT_EQ(t->m_Grid->GetSelectRow(), 2) << "the later row of the pair is selected";
    });
    // The message counts lines from 1, so grid rows 0 and 2 appear as 1 and 3. Each arg() fills
    // the lowest placeholders still open, which fixes the order of this chain.
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("MASTER_CODE_DUPLICATE_AT")
                                             .arg(ZQRes("LIST_AT"))
                                             .arg(1)
                                             .arg(ZQRes("AND"), ZQRes("LIST_AT"))
                                             .arg(3)
                                             .arg(ZQRes("DUPLICATE"))});
}

// The customer code renamed in every table of the definition file, or in none:
// one table that refuses the new code rolls back the tables done before it.
TEST_P(DialogsBTools, MasterCodeChangeIsAllOrNothing)
{
    // The redirect must come before the value is set, so that DataFolder is written to the
    // temporary file and not to the user's settings.
    ZQRegUseFile(tempDir() + QStringLiteral("/settings.ini"));
    ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
    {
        // The enclosing block closes the file, and so flushes it, before a dialog reads it. Its
        // name begins with the "Ar" given as m_Module below.
        QFile f(tempDir() + QStringLiteral("/ArChangedefine.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The comment line does not count, which leaves the three grid rows expected below.
        // ZQTestLocked comes last on purpose: the two tables before it are already changed when it
        // fails.
        f.write("# tables holding a customer code\r\nZQAR,Code\r\nZQTestRef,ArCode\r\nZQTestLocked,ArCode\r\n");
    }
    exec(QStringLiteral("CREATE TABLE ZQTestRef (DocNo TEXT, ArCode TEXT)"));
    exec(QStringLiteral("CREATE TABLE ZQTestLocked (ArCode TEXT)"));
    exec(QStringLiteral("CREATE UNIQUE INDEX UX_ZQTestLocked ON ZQTestLocked (ArCode)"));
    exec(QStringLiteral("INSERT INTO ZQAR (Code, Name1) VALUES ('C-OLD', 'Customer')"));
    exec(QStringLiteral("INSERT INTO ZQTestRef (DocNo, ArCode) VALUES ('IV1', 'C-OLD'), ('IV2', 'C-OLD')"));
    // Both codes are present, so renaming C-OLD to C-NEW here breaks the unique index.
    exec(QStringLiteral("INSERT INTO ZQTestLocked (ArCode) VALUES ('C-OLD'), ('C-NEW')"));

    auto run = [&](ZQScriptedUi& ui, CDlgChangeMasterCode& dlg) {
        dlg.m_Kind = 0;
        dlg.m_Module = QStringLiteral("Ar");
        dlg.m_OldCode = QStringLiteral("C-OLD");
        // The answers are used in the order queued: first the question, then the message with the
        // outcome.
        ui.Answer(IDYES); // "update the data?"
        ui.Answer(IDOK);  // the outcome
        ui.AnswerModal([&](QDialog* d) {
            auto* t = static_cast<CDlgChangeMasterCode*>(d);
            EXPECT_EQ(t->m_Grid->GetRecordCount(), 3);
            typeInto(t->m_NewCodeEdit, QStringLiteral("C-NEW"));
            t->GetDlgItemT<QPushButton>(2013)->click();
            return t->Result();
        });
        return dlg.DoModal();
    };
    {
        ZQScriptedUi ui;
        CDlgChangeMasterCode dlg;
        EXPECT_EQ(run(ui, dlg), IDCANCEL);
        EXPECT_TRUE(dlg.m_NewCode.isEmpty()) << "the caller keeps its code";
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CHANGECODE_FAIL")));
        EXPECT_EQ(count("ZQAR", "Code = 'C-OLD'"), 1);
        EXPECT_EQ(count("ZQTestRef", "ArCode = 'C-OLD'"), 2);
        // The history entry belongs to the same all-or-nothing change, so a failed run must not
        // leave one.
        EXPECT_EQ(count("ZQHistoryMaster"), 0);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // Removes the only obstacle. The second run repeats the same steps and relies on the first
    // having left C-OLD in every table.
    exec(QStringLiteral("DELETE FROM ZQTestLocked WHERE ArCode = 'C-NEW'"));
    {
        ZQScriptedUi ui;
        CDlgChangeMasterCode dlg;
        EXPECT_EQ(run(ui, dlg), IDOK);
        EXPECT_EQ(dlg.m_NewCode, "C-NEW");
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("PROCESS_COMPLETE_DOTS")));
        EXPECT_EQ(count("ZQAR", "Code = 'C-NEW'"), 1);
        EXPECT_EQ(count("ZQTestRef", "ArCode = 'C-NEW'"), 2);
        EXPECT_EQ(count("ZQTestLocked", "ArCode = 'C-NEW'"), 1);
        EXPECT_EQ(scalar("SELECT OldCode || '>' || NewCode FROM ZQHistoryMaster"), "C-OLD>C-NEW");
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

// The user's shortcuts are replaced together: a shortcut that cannot be stored
// leaves the old ones in place and the editor open.
TEST_P(DialogsBTools, ShortcutsReplacedAllOrNothing)
{
    // The shortcuts are read from the users database, which is pointed at the test's own here.
    ZQApp().SetUsersDatabase(&db());
    // The limit of 12 makes the insert fail inside the save: "Receipts of the day" has 19
    // characters, "Receipts" has 8.
    exec(QStringLiteral("CREATE TABLE UserShortcut (UserCode TEXT, CommandID INTEGER, Name TEXT CHECK (length(Name) <= 12), "
                        "ItemNo INTEGER)"));
    // OTHER holds the same command as CLERK, so a delete or update that matched on the command
    // without the user would show in the counts.
    exec(QStringLiteral("INSERT INTO UserShortcut (UserCode, CommandID, Name, ItemNo) VALUES ('CLERK', 20203, 'Invoice', 0), "
                        "('CLERK', 20201, 'Order', 1), ('OTHER', 20203, 'Theirs', 0)"));
    QMenuBar bar;
    QMenu* sales = bar.addMenu(QStringLiteral("Sales"));
    sales->addAction(QStringLiteral("Receipts"))->setData(20300);
    sales->addAction(QStringLiteral("Billing"))->setData(20301);
    QList<quint32> sent;
    ZQSetMainCommandHandler([&](quint32 id) { sent << id; });

    struct Case {
        const char* what;
        QString shortName; // given to the shortcut added
        bool saved;
    };
    // The failing case runs first and must leave the two stored shortcuts alone, as the second
    // case starts from them.
    for (const Case& c : {Case{"a name too long to store", QStringLiteral("Receipts of the day"), false},
                          Case{"a good name", QStringLiteral("Receipts"), true}}) {
        SCOPED_TRACE(c.what);
        sent.clear();
        ZQScriptedUi ui;
        if (!c.saved)
            ui.Answer(IDOK); // the failure
        int result = 0;
        ui.AnswerModal([&](QDialog* d) {
            auto* t = static_cast<CLIBDlgMyShortcut*>(d);
            t->LoadMenuCommands(&bar);
            EXPECT_EQ(t->m_MyList->GetCount(), 2);
            t->m_AllList->SetCurSel(1); // "Receipts", under its menu's header line
            // Queued from inside the running session, and before the click on 1209 that opens the
            // name dialog.
            ui.AnswerModal([&](QDialog* n) {
                auto* s = static_cast<CLIBDlgShortName*>(n);
                s->m_NameEdit->setText(c.shortName);
                s->OnOK();
                return s->Result();
            });
            t->GetDlgItemT<QPushButton>(1209)->click();
            // The long name is accepted into the list as well; it is refused only when the click
            // on 1212 stores the rows.
            EXPECT_EQ(t->m_MyList->GetCount(), 3);
            t->GetDlgItemT<QPushButton>(1212)->click();
            result = t->Result();
            // After a failed save the editor is still open and has to be cancelled to end the
            // session.
            if (result != IDOK)
                t->OnCancel();
            return t->Result();
        });
        CLIBDlgMyShortcut dlg;
        dlg.DoModal();
        EXPECT_EQ(result == IDOK, c.saved);
        const QString mine = scalar(QStringLiteral("SELECT COUNT(*) FROM UserShortcut WHERE UserCode = 'CLERK'"));
        EXPECT_EQ(mine, c.saved ? "3" : "2");
        // Exactly one row: the old shortcuts are replaced, so Invoice is neither lost nor stored a
        // second time.
        EXPECT_EQ(count("UserShortcut", "UserCode = 'CLERK' AND Name = 'Invoice' AND CommandID = 20203"), 1);
        EXPECT_EQ(count("UserShortcut", "UserCode = 'OTHER'"), 1);
        EXPECT_EQ(sent, c.saved ? QList<quint32>{102} : QList<quint32>{}) << "the shortcut bar is rebuilt after a save";
        // The added shortcut follows the stored ones at positions 0 and 1, and keeps the command
        // id taken from its menu action.
        if (c.saved)
            EXPECT_EQ(scalar("SELECT CommandID FROM UserShortcut WHERE UserCode = 'CLERK' AND ItemNo = 2"), "20300");
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // The handler is application-wide and holds a reference to the local list sent, so it must be
    // withdrawn before this function returns.
    ZQSetMainCommandHandler({});
}

ZQ_INSTANTIATE_DB_TEST(DialogsBTools);
