// The UI gateway, texts by key and the small tool helpers.

#include "VxAdmintool.h"
#include "VxTool.h"
#include "ZQQtTexts.h"
#include "ZQRegistry.h"
#include "ZQTestDb.h"
#include "ZQTestModal.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Exercises the UI gateway, the text table, the file dialogs, a few small tool helpers and the
// owner password change. Many cases put a ZQScriptedUi on the stack, which stands in for the
// gateway returned by ZQUi() while it lives: answers are queued first, the code under test uses
// them up, and the recorded log is checked afterwards. State outlives a single test in two places,
// the ZQTexts singleton with its language mode and the stored LAST_FILE_FOLDER, so tests that
// change these put the mode back or empty the folder at the end. The password test runs once per
// database parameter and needs a live connection.
TEST(ScriptedUiTest, AnswersInOrderRecordsAndFlagsWhatWasNotAnswered)
{
    // Answers are queued in the same order as the calls that use them further down; a call added
    // in between needs its answer at the matching place.
    ZQScriptedUi ui;
    ui.Answer(IDYES);
    ui.Answer(IDNO);
    ui.AnswerText(QStringLiteral("typed"));
    ui.AnswerText(QString()); // cancels
    ui.AnswerFile(QStringLiteral("/tmp/a.txt"));
    ui.AnswerModal(IDOK);

    EXPECT_EQ(AfxMessageBox(QStringLiteral("first?"), MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("second?"), MB_YESNO), IDNO);
    // Without MB_YESNO or a similar flag the box returns IDOK and takes nothing from the queue. If
    // it did take an answer, the text inputs below would no longer get theirs.
    EXPECT_EQ(AfxMessageBox(QStringLiteral("notice")), IDOK) << "a plain notice needs no answer";
    // The starting value differs from the queued answer, so the first input shows that the text is
    // replaced and the second, cancelled one that "typed" survives.
    QString t = QStringLiteral("before");
    EXPECT_TRUE(ZQUi().GetText(nullptr, QStringLiteral("c"), QStringLiteral("label 1"), t));
    EXPECT_EQ(t, QStringLiteral("typed"));
    EXPECT_FALSE(ZQUi().GetText(nullptr, QStringLiteral("c"), QStringLiteral("label 2"), t));
    EXPECT_EQ(t, QStringLiteral("typed")) << "a cancelled input leaves the text";
    EXPECT_EQ(ZQUi().GetOpenFileName(nullptr, QStringLiteral("Open"), {}, {}), QStringLiteral("/tmp/a.txt"));
    QDialog d;
    EXPECT_EQ(ZQUi().DoModal(&d), IDOK);
    // Checked before the unanswered calls, so that the four entries counted later come from those
    // calls alone.
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_TRUE(ui.Unexpected().isEmpty());

    // Questions nobody answered fail the test, are cancelled and listed, never waited on.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AfxMessageBox(QStringLiteral("unanswered?"), MB_YESNO), IDNO), "unanswered?");
    // The cancelling answer depends on the buttons: a Yes/No box has no Cancel and gives IDNO,
    // while Retry/Cancel gives IDCANCEL. EXPECT_NONFATAL_FAILURE wants exactly one failure
    // containing the given text, and the gateway raises it; the inner EXPECT_EQ must therefore
    // hold, or there would be two.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AfxMessageBox(QStringLiteral("retry?"), MB_RETRYCANCEL), IDCANCEL), "retry?");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ZQUi().GetSaveFileName(nullptr, QStringLiteral("Save"), {}, {}), QString()),
                            "save dialog: Save");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ZQUi().DoModal(&d), IDCANCEL), "unanswered dialog: QDialog");
    // Two message boxes, one save dialog and one modal dialog.
    EXPECT_EQ(ui.Unexpected().size(), 4);
    EXPECT_TRUE(ui.Unexpected().first().contains(QLatin1String("unanswered?")));

    // Answered and unanswered boxes are both listed, in call order. Text inputs, file dialogs and
    // modal dialogs do not appear here, which is why "retry?" is still the last message although
    // two dialogs came after it.
    EXPECT_EQ(ui.Messages(), (QStringList{QStringLiteral("first?"), QStringLiteral("second?"), QStringLiteral("notice"),
                                          QStringLiteral("unanswered?"), QStringLiteral("retry?")}));
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("retry?"));
    // The first box was opened without a caption, so the log must show the default one.
    EXPECT_EQ(ui.Log().front().caption, ZQUiCaption());
}

TEST(ScriptedUiTest, RestoresThePreviousGatewayWhenDone)
{
    // Scripted gateways nest like a stack: each one puts back what was current when it was built.
    // Here the current gateway goes from real to outer to inner and back the same way.
    ZQUiGateway* real = &ZQUi();
    {
        ZQScriptedUi outer;
        {
            ZQScriptedUi inner;
            EXPECT_EQ(&ZQUi(), &inner);
        }
        EXPECT_EQ(&ZQUi(), &outer);
    }
    EXPECT_EQ(&ZQUi(), real);
}

// Get and ZQRes look up the whole string as a key and return it unchanged when it is unknown.
// Caption also understands "KEY$fallback" with an optional leading "!": for "ZQTEST_BOTH$..." in
// mode 1 it finds the key and gives "English", and for "ZQTEST_MISSING$..." it gives the part
// after the "$".
TEST(TextsTest, KeysCaptionsAndLanguages)
{
    ZQTexts& t = ZQTexts::Instance();
    const int mode = t.ResMode();
    t.Set(QStringLiteral("ZQTEST_BOTH"), QStringLiteral("ไทย"), QStringLiteral("English"));
    // With the English text empty, mode 1 must fall back to the Thai one instead of showing
    // nothing.
    t.Set(QStringLiteral("ZQTEST_THAI_ONLY"), QStringLiteral("ไทยเท่านั้น"), QString());
    struct Case {
        // 0 selects Thai, 1 English.
        int mode;
        QString in, get, caption;
    };
    const Case cases[] = {
        {0, QStringLiteral("ZQTEST_BOTH"), QStringLiteral("ไทย"), QStringLiteral("ไทย")},
        {1, QStringLiteral("ZQTEST_BOTH"), QStringLiteral("English"), QStringLiteral("English")},
        {1, QStringLiteral("ZQTEST_THAI_ONLY"), QStringLiteral("ไทยเท่านั้น"), QStringLiteral("ไทยเท่านั้น")},
        {0, QStringLiteral("ZQTEST_MISSING"), QStringLiteral("ZQTEST_MISSING"), QStringLiteral("ZQTEST_MISSING")},
        {0, QStringLiteral("ZQTEST_BOTH$ข้อความ"), QStringLiteral("ZQTEST_BOTH$ข้อความ"), QStringLiteral("ไทย")},
        {1, QStringLiteral("ZQTEST_BOTH$ข้อความ"), QStringLiteral("ZQTEST_BOTH$ข้อความ"), QStringLiteral("English")},
        {1, QStringLiteral("!ZQTEST_BOTH$ข้อความ"), QStringLiteral("!ZQTEST_BOTH$ข้อความ"), QStringLiteral("English")},
        {0, QStringLiteral("ZQTEST_MISSING$ข้อความสำรอง"), QStringLiteral("ZQTEST_MISSING$ข้อความสำรอง"),
         QStringLiteral("ข้อความสำรอง")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString() + " mode " + std::to_string(c.mode));
        t.SetResMode(c.mode);
        EXPECT_EQ(t.Get(c.in), c.get);
        EXPECT_EQ(ZQRes(c.in), c.get);
        EXPECT_EQ(t.Caption(c.in), c.caption);
    }
    // The table is shared by the whole process, so the mode found at the start is put back for the
    // tests that follow.
    t.SetResMode(mode);
}

TEST(TextsTest, TsvFilesLoadWithEscapesAndSkipComments)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("x.tsv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The doubled backslashes put a literal \n or \t into the file for the loader to turn into a
    // line break or tab, while the single ones are real separators and line ends. Both CRLF and LF
    // endings occur, and no carriage return may remain in the last field.
    f.write("# key\tThai\tEnglish\r\n"
            "ZQTEST_LINES\tบรรทัด1\\nบรรทัด2\tline 1\\nline 2\r\n"
            "\n"
            "ZQTEST_SHORT\tonly two fields\n"
            "ZQTEST_TAB\ta\\tb\tc\n");
    // Closing writes the buffered bytes out; the loader opens the file again by name.
    f.close();
    ZQTexts& t = ZQTexts::Instance();
    // Of the five lines only ZQTEST_LINES and ZQTEST_TAB count: the comment, the blank line and
    // the line with too few fields are skipped without failing the load.
    EXPECT_EQ(t.LoadFile(f.fileName()), 2);
    // Naming the language makes these checks independent of the current mode.
    EXPECT_EQ(t.Get(QStringLiteral("ZQTEST_LINES"), ZQTexts::Thai), QStringLiteral("บรรทัด1\nบรรทัด2"));
    EXPECT_EQ(t.Get(QStringLiteral("ZQTEST_LINES"), ZQTexts::English), QStringLiteral("line 1\nline 2"));
    EXPECT_EQ(t.Get(QStringLiteral("ZQTEST_TAB"), ZQTexts::Thai), QStringLiteral("a\tb"));
    EXPECT_FALSE(t.Has(QStringLiteral("ZQTEST_SHORT")));
    EXPECT_TRUE(t.Has(QStringLiteral("OWNER_PASSWORD_NOT_APPLICABLE"))) << "shipped texts are loaded";
}

// The extension is added only when the chosen name has none: "/tmp/export" with "txt" becomes
// "/tmp/export.txt", but "/tmp/export.csv" stays. A leading dot in the extension is not doubled,
// and a cancelled dialog stays an empty string instead of turning into ".txt".
TEST(VxToolTest, SaveFileNameGetsItsDefaultExtension)
{
    struct Case {
        QString answer, ext, expected;
    };
    const Case cases[] = {
        {QStringLiteral("/tmp/export"), QStringLiteral("txt"), QStringLiteral("/tmp/export.txt")},
        {QStringLiteral("/tmp/export.csv"), QStringLiteral("txt"), QStringLiteral("/tmp/export.csv")},
        {QStringLiteral("/tmp/export"), QStringLiteral(".txt"), QStringLiteral("/tmp/export.txt")},
        {QStringLiteral("/tmp/export"), QString(), QStringLiteral("/tmp/export")},
        {QString(), QStringLiteral("txt"), QString()},
    };
    for (const Case& c : cases) {
        // A new gateway per case starts with an empty log, so exactly one entry is expected below.
        ZQScriptedUi ui;
        ui.AnswerFile(c.answer);
        EXPECT_EQ(GetSaveFileNameEx(nullptr, QStringLiteral("Select Export file"), QStringLiteral("Text Files (*.txt)"),
                                    c.ext),
                  c.expected);
        // ASSERT, because the next lines index into the log.
        ASSERT_EQ(ui.Log().size(), 1u);
        EXPECT_EQ(ui.Log()[0].kind, QStringLiteral("save"));
        EXPECT_EQ(ui.Log()[0].caption, QStringLiteral("Select Export file"));
    }
}

// A file dialog opens where the clerk works: in the folder named, at the
// file named (its name proposed), or, for a bare name or nothing, in the
// folder of the file chosen last, else the user's documents folder (the
// home folder where there is none); never in the program's working folder.
TEST(FileDialogTest, OpensWhereTheClerkKeepsHisFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kept = QDir(dir.path()).filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(kept));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The expected fallback is worked out for the machine the test runs on, as a documents folder
    // may not exist there. The path is cleaned because it is compared as text.
    const QString first = QDir::cleanPath(QFileInfo(documents).isDir() ? documents : QDir::homePath());
    ZQRegSetValue(QStringLiteral("LAST_FILE_FOLDER"), QString());
    const struct {
        const char* name;
        QString last; // the folder of the file chosen last
        // A bare file name is joined to the remembered folder, so "IV6912-0001.pdf" opens in kept.
        // A proposal with a path of its own wins over that folder, even when the file does not
        // exist, as with backup.mdb.
        QString dir;  // what the caller proposes
        QString start;
    } cases[] = {
        {"nothing, nothing chosen yet", QString(), QString(), first},
        {"a name, nothing chosen yet", QString(), QStringLiteral("IV6912-0001.pdf"), QDir(first).filePath(QStringLiteral("IV6912-0001.pdf"))},
        {"a name, a folder chosen before", kept, QStringLiteral("IV6912-0001.pdf"), QDir(kept).filePath(QStringLiteral("IV6912-0001.pdf"))},
        {"nothing, a folder chosen before", kept, QString(), kept},
        {"a folder chosen before that is gone", QDir(dir.path()).filePath(QStringLiteral("gone")), QString(), first},
        {"a folder named", kept, dir.path(), QDir::cleanPath(dir.path())},
        {"a file named", kept, QDir(dir.path()).filePath(QStringLiteral("backup.mdb")), QDir(dir.path()).filePath(QStringLiteral("backup.mdb"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The remembered folder reaches FileDialogStart through this stored value, not as an
        // argument, so it has to be set before the call.
        ZQRegSetValue(QStringLiteral("LAST_FILE_FOLDER"), c.last);
        const QString start = ZQWidgetUi::FileDialogStart(c.dir);
        EXPECT_EQ(start, c.start);
        EXPECT_NE(QFileInfo(start).absolutePath(), QDir::currentPath()) << "the working folder";
    }
    // The last value lies in the temporary directory, which is deleted with this test; later tests
    // must not start from it.
    ZQRegSetValue(QStringLiteral("LAST_FILE_FOLDER"), QString());
}

// Qt's own words that the program answers (the file dialog's, the standard
// buttons') are texts of the program in both languages, given in the user's.
TEST(FileDialogTest, QtsWordsAreTheProgramsInBothLanguages)
{
    const QStringList keys = ZQQtTexts::Keys();
    // Without a lower bound an empty key list would let the loop below pass without checking
    // anything.
    ASSERT_GE(keys.size(), 20);
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(ZQTexts::Instance().Has(key));
        EXPECT_FALSE(ZQTexts::Instance().Get(key, ZQTexts::Thai).trimmed().isEmpty());
        EXPECT_FALSE(ZQTexts::Instance().Get(key, ZQTexts::English).trimmed().isEmpty());
    }
    // Built once, before the mode changes, so the loop also shows that the words follow the
    // current language at the time of the call.
    ZQQtTexts qt;
    const int mode = ZQTexts::Instance().ResMode();
    for (const int language : {0, 1}) {
        ZQTexts::Instance().SetResMode(language);
        EXPECT_EQ(qt.translate("QFileDialog", "Look in:"), ZQRes(QStringLiteral("FILEDLG_LOOK_IN")));
        EXPECT_EQ(qt.translate("QPlatformTheme", "Cancel"), ZQRes(QStringLiteral("MSGBOX_CANCEL")));
        // A null string is how a Qt translator says it has no translation; Qt then shows the
        // source text.
        EXPECT_TRUE(qt.translate("QFileDialog", "no such text").isNull()) << "Qt keeps its own words";
    }
    ZQTexts::Instance().SetResMode(mode);
}

// A dialog or message run from a dialog through the widget gateway gives the
// activation back, as it closes, to the dialog it was opened from and to the
// field that held the cursor there, as a desktop's window manager does: the
// keys typed next (the OK of F11) reach that dialog, not the window behind.
TEST(WidgetUiTest, ADialogOpenedFromADialogGivesTheKeysBackWhenItCloses)
{
    QDialog outer;
    auto* field = new QLineEdit(&outer);
    outer.show();
    outer.activateWindow();
    QApplication::processEvents();
    // The rest depends on this: if outer were not active to begin with, nothing could be given
    // back to it, and the field would not become the application's focus widget.
    ASSERT_EQ(QApplication::activeWindow(), &outer);
    field->setFocus();
    ZQWidgetUi ui;
    const ZQDrivenModal drivenDialog("QDialog"), drivenMessage("QMessageBox");
    for (const char* kind : {"dialog", "message"}) {
        SCOPED_TRACE(kind);
        // Whatever runs modal is answered as soon as it is up.
        QTimer::singleShot(0, &outer, [] {
            // Runs inside the modal's own event loop, since the calls below block until the box
            // closes; the timer must therefore be set before them. QMessageBox is a QDialog, so
            // one cast serves both kinds.
            if (QWidget* modal = QApplication::activeModalWidget())
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->done(QDialog::Accepted);
        });
        if (QLatin1String(kind) == QLatin1String("dialog")) {
            QDialog inner(&outer);
            EXPECT_EQ(ui.DoModal(&inner), IDOK);
        } else {
            ui.MessageBox(&outer, QStringLiteral("notice"), QStringLiteral("caption"), MB_OK);
        }
        // Changes of activation and focus may arrive as events, so they are let through before
        // looking.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &outer) << "the dialog it was opened from is not active again";
        EXPECT_EQ(QApplication::focusWidget(), field) << "the cursor is not back in its field";
    }
}

TEST(VxToolTest, HtmlControlReportsLinksInsteadOfFollowingThem)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("default.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1>\xe0\xb8\xa2\xe0\xb8\xb4\xe0\xb8\x99\xe0\xb8\x94\xe0\xb8\xb5</h1>"
            "<a href=\"zqgl.html\">GL</a> <a href=\"customer.html\">AR</a></body></html>");
    f.close();

    CZQHtmlCtrl html;
    // The path deliberately ends in a backslash separator: OpenPage has to accept it on platforms
    // that use slashes as well.
    ASSERT_TRUE(html.OpenPage(dir.path() + QStringLiteral("\\default.html")));
    EXPECT_TRUE(html.toPlainText().contains(QStringLiteral("ยินดี")));
    const QString page = html.toHtml();
    QList<QStringList> spy;
    QObject::connect(&html, &CZQHtmlCtrl::linkClicked,
                     [&](const QString& target, const QString& name) { spy << QStringList{target, name}; });
    // The signal is emitted by hand in place of a mouse click, once with a relative address and
    // once with a full file URL. For the second, the reported target is the plain local path and
    // the name just its last part.
    emit html.anchorClicked(QUrl(QStringLiteral("customer.html")));
    emit html.anchorClicked(QUrl::fromLocalFile(dir.filePath(QStringLiteral("zqgl.html"))));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0][1], QStringLiteral("customer.html"));
    EXPECT_EQ(spy[1][1], QStringLiteral("zqgl.html"));
    EXPECT_EQ(spy[1][0], dir.filePath(QStringLiteral("zqgl.html")));
    EXPECT_EQ(html.toHtml(), page) << "the control stays on its page";

    // A page that cannot be opened also clears the old one, so no stale content stays visible.
    EXPECT_FALSE(html.OpenPage(dir.filePath(QStringLiteral("missing.html"))));
    EXPECT_TRUE(html.toPlainText().isEmpty());

    struct Case {
        QString target, name;
    };
    const Case names[] = {{QStringLiteral("c:\\zqs\\zqadvancemenu\\exit.html"), QStringLiteral("exit.html")},
                          {QStringLiteral("query_data.html"), QStringLiteral("query_data.html")},
                          {QStringLiteral("/a/b/so_sales.html?x=1"), QStringLiteral("so_sales.html")}};
    // The name is what follows the last slash or backslash, without the query:
    // "/a/b/so_sales.html?x=1" gives "so_sales.html".
    for (const Case& c : names)
        EXPECT_EQ(ZQLinkFileName(c.target), c.name);
}

TEST(VxToolTest, ProgressWindowShowsItsTextAndShare)
{
    CShowAction w(QStringLiteral("Year end process"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Text(), QStringLiteral("Year end process"));
    // -1 stands for no share set yet, which differs from 0 percent.
    EXPECT_EQ(w.Progress(), -1);
    w.SetText(QStringLiteral("ประมวลผลบัญชี"));
    w.SetProgress(40);
    EXPECT_EQ(w.Text(), QStringLiteral("ประมวลผลบัญชี"));
    EXPECT_EQ(w.Progress(), 40);
    // Values above 100 are cut to 100.
    w.SetProgress(250);
    EXPECT_EQ(w.Progress(), 100);
    w.Close();
    EXPECT_FALSE(w.isVisible());
}

// The role is quoted as an identifier, with inner double quotes doubled, and the password as a
// literal, with inner single quotes doubled. So it's' becomes it''s'' and the DROP ROLE text after
// it stays inside the literal. Backslashes pass unchanged, as PostgreSQL reads them literally in
// plain strings under standard_conforming_strings.
TEST(VxAdmintoolTest, StatementQuotesRoleAndPassword)
{
    struct Case {
        QString role, password, sql;
    };
    const Case cases[] = {
        {QStringLiteral("zqtest"), QStringLiteral("new-pass"), QStringLiteral("ALTER ROLE \"zqtest\" WITH PASSWORD 'new-pass'")},
        {QStringLiteral("Owner"), QStringLiteral("it's'; DROP ROLE x; --"),
         QStringLiteral("ALTER ROLE \"Owner\" WITH PASSWORD 'it''s''; DROP ROLE x; --'")},
        {QStringLiteral("a\"b"), QStringLiteral("back\\slash"), QStringLiteral("ALTER ROLE \"a\"\"b\" WITH PASSWORD 'back\\slash'")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxAdmintool::OwnerPasswordStatement(c.role, c.password), c.sql);
}

class OwnerPasswordTest : public ZQDbTest {
protected:
    // The test works on a login role and touches no company tables.
    bool WithCompanySchema() const override { return false; }
};

TEST_P(OwnerPasswordTest, AsksTwiceSetsItAndNeverShowsIt)
{
    // Errors the data layer reports are collected: the password must not be among them.
    QStringList reported;
    ZQSetDbErrorHandler([&](const QString& m) { reported << m; });
    // Holds a single quote, a double quote and a backslash, the characters that matter when the
    // statement is quoted.
    const QString secret = QStringLiteral("n'ew\"pass\\word");
    ZQScriptedUi ui;
    if (!isPg()) {
        // On other databases the call returns 0 after a single notice. No answers are queued, so
        // an input shown here would turn up in Unexpected().
        EXPECT_EQ(VxAdmintool::ChangeOwnerPassword(QString(), db()), 0);
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("OWNER_PASSWORD_NOT_APPLICABLE"))});
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        // The handler refers to the local list and must be removed before that list goes out of
        // scope.
        ZQSetDbErrorHandler(nullptr);
        return;
    }

    // Two different answers: nothing is changed.
    ui.AnswerText(secret);
    ui.AnswerText(QStringLiteral("other"));
    EXPECT_EQ(VxAdmintool::ChangeOwnerPassword(QString(), db()), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("PASSWORD_NOT_MATCH")));

    // Cancelled: nothing asked further, nothing shown.
    ui.Clear();
    ui.AnswerText(QString());
    EXPECT_EQ(VxAdmintool::ChangeOwnerPassword(QString(), db()), 0);
    // A second input after the cancelled one would find no answer, and a mismatch notice would
    // show up in Messages().
    EXPECT_TRUE(ui.Messages().isEmpty());

    // The real change runs inside a transaction that is rolled back, so the
    // shared test login keeps its password.
    ui.Clear();
    ui.AnswerText(secret);
    ui.AnswerText(secret);
    {
        // PostgreSQL treats ALTER ROLE as part of the transaction, so Abort undoes it even though
        // the call has reported success with 1.
        CQTransaction tr(db());
        ASSERT_TRUE(tr.StartTransaction());
        EXPECT_EQ(VxAdmintool::ChangeOwnerPassword(QString(), db()), 1);
        tr.Abort();
    }
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("OWNER_PASSWORD_CHANGED")));
    // Two text inputs and the closing message.
    ASSERT_EQ(ui.Log().size(), 3u);
    EXPECT_EQ(ui.Log()[0].kind, QStringLiteral("text"));
    EXPECT_TRUE(ui.Unexpected().isEmpty());

    // A login that does not exist fails, and the failure does not carry the password.
    ui.Clear();
    {
        // A transaction of its own, because PostgreSQL refuses further statements in one where a
        // statement has failed. The password is passed as an argument this time, so no input is
        // expected and none is queued.
        CQTransaction tr(db());
        ASSERT_TRUE(tr.StartTransaction());
        EXPECT_EQ(VxAdmintool::ChangeOwnerPassword(QStringLiteral("zq_no_such_role"), db(), secret), 0);
        tr.Abort();
    }
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QStringLiteral("OWNER_PASSWORD_FAILED"))));
    EXPECT_FALSE(ui.LastMessage().contains(secret));
    // Looks for a fragment instead of the whole secret: in a quoted statement n'ew becomes n''ew,
    // so the full text would not match, while pass\word comes through quoting unchanged.
    for (const QString& m : reported)
        EXPECT_FALSE(m.contains(QLatin1String("pass\\word"))) << m.toStdString();
    ZQSetDbErrorHandler(nullptr);

    // Only a new login proves the password; the connection already open would keep working after a
    // change.
    auto second = openSecond();
    EXPECT_TRUE(second && second->IsConnect()) << "the login still works with its old password";
}

ZQ_INSTANTIATE_DB_TEST(OwnerPasswordTest);
