// The SQL console driven as a user would: type a statement, press OK, answer
// the question, copy or export the list; then look at the database.

#include "CDBInfoView.h"
#include "ShellToolsTestWorld.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// Drives the console view through its own controls and checks the outcome in three places: the
// result list, the scripted message gateway and the ToolItem table. A test passes its statement to
// run(), which fills the query box and fires the run command, then reads the list back as text
// through headings() and rows(). The base fixture seeds two rows, a1/Alpha/5 and b2/Beta/7, and
// the expected counts and sums rest on them. Answers to questions must be queued on the gateway
// before run(), because the question comes up inside it.
class ShellToolsConsole : public ShellToolsDbTest {
protected:
    void SetUp() override
    {
        ShellToolsDbTest::SetUp();
        // A skip raised in the base SetUp ends just that function, so this one has to stop by
        // itself before it touches a database that may not be there.
        if (IsSkipped())
            return;
        // The fixture's rights provider looks in this set at the time of the call, so a test can
        // still take the right away after the view is built.
        rights.allowed.insert(CDBInfoView::kCommand);
        view = std::make_unique<CDBInfoView>();
        view->SetDataSource(&db());
        view->resize(800, 500);
        view->InitialUpdate();
    }
    void TearDown() override
    {
        // The view holds a pointer to the database, so it goes before the base tears the database
        // and the application down. After a skipped set-up it is null and the reset does nothing.
        view.reset();
        ShellToolsDbTest::TearDown();
    }

    void run(const QString& text)
    {
        // setPlainText replaces the whole text, so nothing of an earlier statement is left to run
        // with this one.
        view->GetDlgItemT<QPlainTextEdit>(CDBInfoView::IDC_QUERY)->setPlainText(text);
        view->OnCommand(CDBInfoView::IDC_RUN);
    }
    QStringList headings()
    {
        QStringList h;
        QTreeWidget* list = view->ResultList();
        // Lower-cased because PostgreSQL folds unquoted column names to lower case while SQLite
        // gives them as typed; one expected list then serves both.
        for (int c = 0; c < list->columnCount(); ++c)
            h << list->headerItem()->text(c).toLower();
        return h;
    }
    // Cells come back as the list shows them, so the integer 5 is compared as the text "5".
    QList<QStringList> rows()
    {
        QList<QStringList> out;
        QTreeWidget* list = view->ResultList();
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(r)->text(c);
            out << cells;
        }
        return out;
    }

    std::unique_ptr<CDBInfoView> view;
};

TEST_P(ShellToolsConsole, SelectFillsTheListAsTypedWithItsLiteralsUnchanged)
{
    // Lower case, a mixed-case literal and line breaks: all run as typed.
    run(QStringLiteral("  select Code, Name, Qty\nfrom ToolItem\r\nwhere Name in ('Alpha', 'Beta') order by Code  "));
    EXPECT_EQ(headings(), (QStringList{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("qty")}));
    EXPECT_EQ(rows(), (QList<QStringList>{{QStringLiteral("a1"), QStringLiteral("Alpha"), QStringLiteral("5")},
                                          {QStringLiteral("b2"), QStringLiteral("Beta"), QStringLiteral("7")}}));
    // Three columns are selected and the list shows three, but the view's own count is one higher.
    EXPECT_EQ(view->ColumnCount(), 4); // the rowset's count, placeholder column 0 included
    EXPECT_TRUE(ui->Messages().isEmpty());

    // Upper-casing the literal would find nothing here.
    run(QStringLiteral("select Code from ToolItem where Name = 'Beta'"));
    EXPECT_EQ(rows(), (QList<QStringList>{{QStringLiteral("b2")}}));

    // No rows: an empty list and no message.
    run(QStringLiteral("SELECT Code FROM ToolItem WHERE Code = 'none'"));
    EXPECT_EQ(view->ResultList()->topLevelItemCount(), 0);
    // The single column of the select before this is gone too, so an empty result does not leave
    // old headings standing.
    EXPECT_EQ(view->ResultList()->columnCount(), 0);
    EXPECT_TRUE(ui->Messages().isEmpty());
    EXPECT_TRUE(ui->Unexpected().isEmpty());
}

TEST_P(ShellToolsConsole, UpdateInAUnitOfWorkIsCommittedOnYesAndRolledBackOnNo)
{
    // The answer goes to the commit question; nameAfter is what the row's Name must be once that
    // answer has been acted on.
    struct Case {
        const char* statement;
        int answer;
        const char* code;
        const char* nameAfter;
    };
    // The cases share one table and run in order: the second is rolled back, so b2 is still Beta
    // when the third renames it. They also place blanks before and after the "!!", and the doubled
    // quote in o''Brien must be stored as a single one.
    const Case cases[] = {
        {"!!update ToolItem set Name = 'Mixed Case o''Brien' where Code = 'a1'", IDYES, "a1", "Mixed Case o'Brien"},
        {"  !!UPDATE ToolItem SET Name = 'never' WHERE Code = 'b2'", IDNO, "b2", "Beta"},
        {"!!  update ToolItem set Name = 'lower text' where Code = 'b2'", IDYES, "b2", "lower text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        ui->Clear();
        ui->Answer(c.answer);
        run(QString::fromUtf8(c.statement));
        ASSERT_EQ(ui->Messages().size(), 1);
        // The blank after the digit matters: without it "Effect 12" would match as well.
        EXPECT_TRUE(ui->LastMessage().contains(QStringLiteral("Effect 1 "))) << ui->LastMessage().toUtf8().toStdString();
        // The question opens with the statement without its prefix: "!!  update ToolItem ..."
        // loses the two marks, then the blanks, and leaves "update ToolItem ...".
        EXPECT_TRUE(ui->LastMessage().startsWith(QString::fromUtf8(c.statement).trimmed().mid(2).trimmed()));
        EXPECT_EQ(ui->Log().back().type & MB_YESNO, MB_YESNO);
        EXPECT_EQ(nameOf(QString::fromUtf8(c.code)), QString::fromUtf8(c.nameAfter));
        EXPECT_TRUE(ui->Unexpected().isEmpty());
    }
    // Neither Yes nor No may leave a transaction open, or later statements would silently join it.
    EXPECT_FALSE(db().InUnitOfWork());

    // Several rows: the question tells how many.
    ui->Clear();
    ui->Answer(IDNO);
    run(QStringLiteral("!!update ToolItem set Qty = Qty + 1"));
    EXPECT_TRUE(ui->LastMessage().contains(QStringLiteral("Effect 2 ")));
    // 5 + 7 = 12 means the increment was undone; committed, the sum would be 14.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Qty) FROM ToolItem")), QStringLiteral("12"));
}

TEST_P(ShellToolsConsole, FailedStatementIsReportedAndNeverOfferedForCommit)
{
    // A missing table, a missing column in an existing table, and a select that cannot be opened:
    // the failure is met on the writing path and on the reading path.
    const char* failing[] = {
        "!!update NoSuchTable set Name = 'x'",
        "!!insert into ToolItem (Code, Missing) values ('c3', 1)",
        "select Nothing from NoSuchTable",
    };
    for (const char* s : failing) {
        SCOPED_TRACE(s);
        ui->Clear();
        run(QString::fromUtf8(s));
        // One message, the failure; no question was asked (none was answered).
        ASSERT_EQ(ui->Messages().size(), 1);
        EXPECT_TRUE(ui->LastMessage().contains(QStringLiteral("failed")));
        EXPECT_EQ(ui->Log().back().type & MB_YESNO, 0);
        EXPECT_TRUE(ui->Unexpected().isEmpty());
        EXPECT_EQ(count(QStringLiteral("ToolItem")), 2);
        // PostgreSQL refuses further statements in a transaction that has failed until it is
        // rolled back, so a unit left open here would spoil the next case.
        EXPECT_FALSE(db().InUnitOfWork());
    }
    // The connection is still usable afterwards.
    ui->Answer(IDYES);
    run(QStringLiteral("!!delete from ToolItem where Code = 'b2'"));
    EXPECT_EQ(count(QStringLiteral("ToolItem")), 1);
}

TEST_P(ShellToolsConsole, StatementWithoutTheUpdatePrefixChangesNothing)
{
    // Holds "select", so it is opened as a rowset; without "!!" it may not write.
    run(QStringLiteral("insert into ToolItem (Code, Name, Qty) select 'z9', Name, Qty from ToolItem"));
    // Had the insert gone through, it would have copied both rows and the count would be 4.
    EXPECT_EQ(count(QStringLiteral("ToolItem")), 2);
    // Neither "!!" nor a select: nothing runs.
    run(QStringLiteral("delete from ToolItem"));
    EXPECT_EQ(count(QStringLiteral("ToolItem")), 2);
    EXPECT_TRUE(ui->Unexpected().isEmpty());
}

TEST_P(ShellToolsConsole, UserWithoutTheRightOfTheConsoleRunsNothing)
{
    // Taken away after the view was opened with the right, so the refusal shows that the right is
    // asked for when a statement is run.
    rights.allowed.clear();
    for (const char* s : {"select Code from ToolItem", "!!delete from ToolItem"}) {
        SCOPED_TRACE(s);
        ui->Clear();
        run(QString::fromUtf8(s));
        ASSERT_EQ(ui->Messages().size(), 1);
        EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("SQL_NO_RIGHT")));
        EXPECT_EQ(view->ResultList()->topLevelItemCount(), 0);
        EXPECT_EQ(count(QStringLiteral("ToolItem")), 2);
    }
    EXPECT_TRUE(ui->Unexpected().isEmpty());
}

TEST_P(ShellToolsConsole, CopyAndExportWriteOneCellPerColumnEachFollowedByATab)
{
    run(QStringLiteral("select Code, Name from ToolItem order by Code"));
    const QStringList h = headings();
    ASSERT_EQ(h.size(), 2);
    // Built from the headings as shown, not from headings(), whose lower case could differ from
    // the text that is copied.
    const QString head = view->ResultList()->headerItem()->text(0) + QLatin1Char('\t')
                         + view->ResultList()->headerItem()->text(1) + QLatin1Char('\t');

    view->OnCommand(CDBInfoView::IDC_COPY);
    // The heading line ends in a tab and so does the first row, but the last cell of the last row
    // has none. Lines are parted by a bare line feed here.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), head + QStringLiteral("\na1\tAlpha\t\nb2\tBeta"));

    const QString file = QDir(tempDir()).filePath(QStringLiteral("export"));
    ui->AnswerFile(file);
    view->OnCommand(CDBInfoView::ID_EXPORT);
    ASSERT_EQ(ui->Log().back().kind, QStringLiteral("save"));
    EXPECT_EQ(ui->Log().back().caption, QStringLiteral("Select Export file"));
    // The chosen name had no extension; the export adds ".txt" to it.
    QFile f(file + QStringLiteral(".txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Opened without text mode, so the bytes are compared as written: the file parts its lines
    // with CR LF where the clipboard has LF alone.
    EXPECT_EQ(f.readAll(), (head + QStringLiteral("\r\na1\tAlpha\t\r\nb2\tBeta")).toUtf8());
    f.close();

    // An empty list: an empty clipboard and no file.
    run(QStringLiteral("select Code from ToolItem where Code = 'none'"));
    view->OnCommand(CDBInfoView::IDC_COPY);
    // The two rows copied earlier must be gone; an untouched clipboard would still hold them.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    const QString empty = QDir(tempDir()).filePath(QStringLiteral("empty.txt"));
    ui->AnswerFile(empty);
    view->OnCommand(CDBInfoView::ID_EXPORT);
    EXPECT_FALSE(QFile::exists(empty));
    EXPECT_TRUE(ui->Unexpected().isEmpty());
}

ZQ_INSTANTIATE_DB_TEST(ShellToolsConsole);

} // namespace
