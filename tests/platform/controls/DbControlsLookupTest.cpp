// The look-up list: a key's find list as configured, hostile search texts,
// refused settings, empty tables, and the rowset standing on the chosen row.
#include "CExQList.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

namespace {

// Runs the look-up list against real tables: settings are stored by configure, Browse2 or Browse
// builds and opens the list, and a handler registered beforehand plays the user inside the modal
// dialog. The handler records what the table widget shows, picks a row and presses OK; the test
// then checks the return value and the row the rowset stands on. Handlers must be registered
// before the browse call, which does not return until the dialog is answered. Several tests also
// call the query builders directly, to compare their rows with a plain reference query or to look
// at the SQL text. The shared tables made in SetUp hold six customers whose names contain the
// characters that LIKE and SQL treat specially.
class DbControlsLookup : public ZQDbTest {
protected:
    // Prepares the tables and one sound configuration, TestArConfig, which joins customers to
    // their phones.
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function only, so it
        // has to be asked about here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().SetResMode(1); // the reasons are matched in English
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestAr (Code TEXT, Name TEXT, Balance DOUBLE PRECISION)")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestArContact (ArCode TEXT, Phone TEXT)")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestEmpty (Code TEXT, Name TEXT)")), 0);
        // Four names contain a quote, a percent sign, an underscore and a backslash. C003 "A_B"
        // and C004 "AXB" are a pair: an underscore taken as a wildcard would find both.
        const QList<QStringList> rows = {
            {"C001", "O'Brien Trading", "02-111"},   {"C002", "100% Cotton Shop", "02-222"},
            {"C003", "A_B Supplies", "02-333"},      {"C004", "AXB Supplies", "02-444"},
            {"C005", QStringLiteral("ร้านสมชาย"), "02-555"}, {"C006", "Back\\slash Co", "02-666"},
        };
        // Balances rise by 50.25 with the code: C001 has 100, C002 150.25, C003 200.5, C004
        // 250.75, C005 301 and C006 351.25. Sorting by balance therefore gives the same order as
        // sorting by code.
        double balance = 100;
        for (const QStringList& r : rows) {
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestAr (Code, Name, Balance) VALUES (?, ?, ?)"),
                                   {r[0], r[1], balance}),
                      1);
            balance += 50.25;
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestArContact (ArCode, Phone) VALUES (?, ?)"), {r[0], r[2]}), 1);
        }
        configure(QStringLiteral("TestArConfig"), QStringLiteral("TestAr"), QStringLiteral("TestAr, TestArContact c"),
                  QStringLiteral("TestAr.Code = c.ArCode"), QStringLiteral("TestAr.Code"),
                  {QStringLiteral("TestAr.Code"), QStringLiteral("TestAr.Name AS ArName"), QStringLiteral("c.Phone")});
    }

    // Replaces the settings stored under a key, so a test may call it repeatedly with the same
    // key. Search style 1 looks for the text anywhere in a value and 0 at its beginning;
    // searchFirst 1 searches before any list is shown. The ASSERTs inside end this helper, not the
    // test that called it.
    void configure(const QString& key, const QString& mainTable, const QString& join, const QString& filter,
                   const QString& sort, const QStringList& fields, int searchStyle = 1, int searchFirst = 0,
                   int displayStyle = 0)
    {
        db().Execute(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = ?"), {key});
        db().Execute(QStringLiteral("DELETE FROM ZQSysTRFind WHERE TransKey = ?"), {key});
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, FilterBy, SortBy, "
                                              "TransTitle, FindRect, SearchStyle, IsSearchFirst, DisplayStyle) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {key, mainTable, join, filter, sort, QStringLiteral("Customers"),
                                QStringLiteral("10\t10\t600\t400\t"), searchStyle, searchFirst, displayStyle}),
                  1);
        // Stored out of order: the list takes LineNumber order.
        for (int i = int(fields.size()) - 1; i >= 0; --i)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, SortBy, ColWidth, "
                                                  "ColAlign, LineNumber, ColColor) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {key, fields[i], QStringLiteral("Col%1").arg(i), expressionOf(fields[i]),
                                    100, 0, i * 2, 0}),
                      1);
    }

    // Lets ZQFindColumn split off the alias: "TestAr.Name AS ArName" gives "TestAr.Name". The
    // result is stored as the column's sort expression and also serves to build reference queries.
    static QString expressionOf(const QString& field)
    {
        ZQFindColumn c;
        c.field = field;
        return c.expression();
    }

    // What the user saw: the first column of every row.
    static QStringList firstColumn(QTableWidget* t)
    {
        QStringList out;
        // A cell without an item adds an empty text, so the result has one entry for each row and
        // positions still match row numbers.
        for (int r = 0; r < t->rowCount(); ++r)
            out << (t->item(r, 0) ? t->item(r, 0)->text() : QString());
        return out;
    }

    // The user scrolls on to the end of the list, a page at a time, as far as it goes.
    static void scrollToEnd(QTableWidget* t)
    {
        // Starting from -1 forces at least one pass. Each pass goes to the bottom and lets pending
        // events run, which may add a page; the loop ends on the first pass that leaves the row
        // count unchanged. The page size need not be known.
        for (int before = -1; t->rowCount() != before;) {
            before = t->rowCount();
            t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
    }
};

// Follows one complete use of the list: open, narrow by typing, pick, and then a second opening
// that is cancelled.
TEST_P(DbControlsLookup, FindListOfAKeyPicksTheChosenRow)
{
    ZQScriptedUi ui;
    QStringList captions, shownBefore, shownAfter;
    QString title;
    // The handler runs while Browse2 is waiting, so the locals it captures by reference are filled
    // by the time Browse2 returns.
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        // Another kind of dialog is cancelled here rather than read through a null pointer; the
        // ASSERT on Browse2 then reports the failure.
        if (!dlg)
            return int(IDCANCEL);
        title = dlg->windowTitle();
        for (int c = 0; c < dlg->Table()->columnCount(); ++c)
            captions << dlg->Table()->horizontalHeaderItem(c)->text();
        shownBefore = firstColumn(dlg->Table());
        // setText signals the change at once and the table is read on the next line with no event
        // processing between, so the search has to be complete when setText returns.
        dlg->SearchEdit()->setText(QStringLiteral("supplies")); // typed by the user, any case
        shownAfter = firstColumn(dlg->Table());
        // Row numbers count from 0 in the narrowed list: row 1 of C003, C004 is C004.
        dlg->Table()->setCurrentCell(1, 0);
        dlg->OkButton()->click();
        // The answer is taken from the dialog's own result after the click, so an OK that the
        // dialog did not accept counts as a cancel.
        return d->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
    CQRowset rs(&db());
    CExQList list;
    ASSERT_EQ(list.Browse2(rs, QStringLiteral("TestArConfig")), 1);
    EXPECT_EQ(title, QStringLiteral("Customers"));
    EXPECT_EQ(captions, (QStringList{"Col0", "Col1", "Col2"}));
    EXPECT_EQ(shownBefore, (QStringList{"C001", "C002", "C003", "C004", "C005", "C006"}));
    EXPECT_EQ(shownAfter, (QStringList{"C003", "C004"}));
    // The rowset stands on the chosen row, with every column of the main table.
    EXPECT_EQ(rs.GetFieldValue("Code"), QStringLiteral("C004"));
    EXPECT_EQ(rs.GetFieldValue("Name"), QStringLiteral("AXB Supplies"));
    // Balance is not among the configured fields, so a correct value shows that more than the
    // listed columns was read. C004 is the fourth customer: 100 + 3 * 50.25 = 250.75.
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble("Balance", 2), 250.75);
    EXPECT_TRUE(ui.Unexpected().isEmpty());

    // Cancel: nothing chosen.
    ui.AnswerModal(int(IDCANCEL));
    // "C00" is part of all six codes, so the 0 comes from the cancel and not from an empty result.
    EXPECT_EQ(list.Browse2(rs, QStringLiteral("TestArConfig"), QStringLiteral("C00")), 0);
}

// Each text goes through the whole path, from Browse2 to the chosen row, and must be compared as
// plain characters.
TEST_P(DbControlsLookup, HostileSearchTextsMatchLiterally)
{
    struct Case {
        QString text;
        QStringList expected;
    };
    // Each text matches one customer at most. As a wildcard "%" would list all six, but taken
    // literally it is found only in "100% Cotton Shop"; "_" likewise is found only in "A_B
    // Supplies". The two texts shaped like SQL occur in no value and so list nothing.
    const std::vector<Case> cases = {
        {QStringLiteral("'"), {"C001"}},
        {QStringLiteral("O'Brien"), {"C001"}},
        {QStringLiteral("%"), {"C002"}},
        {QStringLiteral("_"), {"C003"}},
        {QStringLiteral("A_B"), {"C003"}},
        {QStringLiteral("\\"), {"C006"}},
        {QStringLiteral("' OR '1'='1"), {}},
        {QStringLiteral("x'); DELETE FROM TestAr; --"), {}},
        {QStringLiteral("สมชาย"), {"C005"}},
        {QStringLiteral("02-3"), {"C003"}}, // a column of the joined table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ZQScriptedUi ui;
        QStringList shown;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            shown = firstColumn(dlg->Table());
            // OK is pressed without choosing a row first. With one match that row is taken; with
            // an empty list Browse2 must return 0.
            dlg->OkButton()->click();
            return d->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        CQRowset rs(&db());
        CExQList list;
        const int picked = list.Browse2(rs, QStringLiteral("TestArConfig"), c.text);
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(picked, c.expected.isEmpty() ? 0 : 1);
        // first() needs a non-empty list, and the rowset has a chosen row to read only when
        // something was picked.
        if (picked) {
            EXPECT_EQ(rs.GetFieldValue("Code"), c.expected.first());
        }
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
    }
    // The count is taken after all the texts have run; a DELETE carried out by one of them would
    // show here.
    EXPECT_EQ(count(QStringLiteral("TestAr")), 6);
}

// Every case must end in one message that names both the key and the offending part, with no list
// opened.
TEST_P(DbControlsLookup, MalformedSettingsAreRefusedBeforeTheyRun)
{
    // The four settings and the fields go to configure as they are, and reason is looked for in
    // the message without regard to case.
    struct Case {
        const char* name;
        QString mainTable, join, filter, sort;
        QStringList fields;
        QString reason; // a part of the message shown
    };
    const QStringList f = {QStringLiteral("TestAr.Code"), QStringLiteral("TestAr.Name")};
    const QString t = QStringLiteral("TestAr");
    // Each case spoils one setting and keeps the others usable, so the reason found belongs to
    // that fault. In the second case TestArContact does exist, which leaves its absence from the
    // table list as the ground for refusal.
    const std::vector<Case> cases = {
        {"unknown main table", "NoSuchTable", "NoSuchTable", "", "Code", f, "NoSuchTable"},
        {"main table outside the FROM list", "TestArContact", "TestAr", "", "TestAr.Code", f, "TestArContact"},
        {"second statement in the tables", t, "TestAr; DELETE FROM TestAr", "", "TestAr.Code", f, ";"},
        {"line comment in the filter", t, t, "1=1 --", "TestAr.Code", f, "--"},
        {"block comment in the filter", t, t, "1=1 /* x */", "TestAr.Code", f, "/*"},
        {"second statement in the filter", t, t, "Code = 'A'; DROP TABLE TestAr", "TestAr.Code", f, ";"},
        {"unknown column in the filter", t, t, "NoSuchColumn = 1", "TestAr.Code", f, "NoSuchColumn"},
        {"unknown qualified column", t, t, "TestAr.Nope = 1", "TestAr.Code", f, "TestAr.Nope"},
        {"function outside the allowed set", t, t, "sqlite_version() IS NULL", "TestAr.Code", f, "sqlite_version"},
        {"sleeping function", t, t, "pg_sleep(5) IS NULL", "TestAr.Code", f, "pg_sleep"},
        {"statement word in the sort", t, t, "", "TestAr.Code; DELETE FROM TestAr", f, ";"},
        {"unclosed quote", t, t, "Name = 'x", "TestAr.Code", f, "quote"},
        {"placeholder in the filter", t, t, "Code = ?", "TestAr.Code", f, "?"},
        {"sub-select on an unknown table", t, t, "", "TestAr.Code", {QStringLiteral("(SELECT Code FROM NoTable)")}, "NoTable"},
        {"write inside a field", t, t, "", "TestAr.Code", {QStringLiteral("TestAr.Code INTO Copied")}, "INTO"},
        {"unknown column of a field", t, t, "", "TestAr.Code", {QStringLiteral("Secret AS Code")}, "Secret"},
        {"dollar quoting", t, t, "Name = $$x$$", "TestAr.Code", f, "$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are bound as parameters, so even a text with a quote or a semicolon is stored
        // unchanged. It is judged when Browse2 loads it. All cases reuse the key BadConfig.
        configure(QStringLiteral("BadConfig"), c.mainTable, c.join, c.filter, c.sort, c.fields);
        ZQScriptedUi ui;
        // Supplies the answer to the message box; no answer is prepared for a list.
        ui.Answer(IDOK);
        CQRowset rs(&db());
        CExQList list;
        // The search text "C" occurs in customer codes, so with sound settings there would have
        // been rows to show.
        EXPECT_EQ(list.Browse2(rs, QStringLiteral("BadConfig"), QStringLiteral("C")), 0);
        ASSERT_EQ(ui.Messages().size(), 1);
        EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("BadConfig")));
        EXPECT_TRUE(ui.LastMessage().contains(c.reason, Qt::CaseInsensitive)) << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << "no list is shown";
    }
    // Two of the refused settings contain a DELETE on TestAr and one a DROP TABLE; six rows mean
    // that none of them ran.
    EXPECT_EQ(count(QStringLiteral("TestAr")), 6);

    // Sound settings with a sub-select, an alias and functions are accepted.
    configure(QStringLiteral("GoodConfig"), QStringLiteral("TestAr"), QStringLiteral("TestAr"),
              QStringLiteral("TestAr.Code IN (SELECT x.ArCode FROM TestArContact x WHERE x.Phone <> '02-111') "
                             "AND COALESCE(Balance, 0) >= 0"),
              QStringLiteral("COALESCE(TestAr.Balance, 0) DESC"),
              {QStringLiteral("TestAr.Code"), QStringLiteral("CAST(TestAr.Balance AS TEXT) AS Amount")});
    ZQScriptedUi ui;
    QStringList shown;
    ui.AnswerModal([&](QDialog* d) {
        shown = firstColumn(qobject_cast<CExQListDlg*>(d)->Table());
        return int(IDCANCEL);
    });
    CQRowset rs(&db());
    CExQList list;
    // The 0 here comes from the handler's cancel. A refusal would return 0 as well, so the empty
    // message list on the next line is what tells the two apart.
    EXPECT_EQ(list.Browse2(rs, QStringLiteral("GoodConfig")), 0);
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
    // The sub-select leaves out C001, whose phone is 02-111, and the rest run from C006 with
    // 351.25 down to C002 with 150.25.
    EXPECT_EQ(shown, (QStringList{"C006", "C005", "C004", "C003", "C002"})); // by balance, descending; C001 filtered
}

// An empty list is a normal outcome without a message, whereas a key with no settings is reported.
TEST_P(DbControlsLookup, EmptyTableShowsAnEmptyList)
{
    configure(QStringLiteral("EmptyConfig"), QStringLiteral("TestEmpty"), QStringLiteral("TestEmpty"), QString(),
              QStringLiteral("TestEmpty.Code"), {QStringLiteral("TestEmpty.Code"), QStringLiteral("TestEmpty.Name")});
    ZQScriptedUi ui;
    // The start value of -1 differs from an empty table's 0, so the later check also proves that
    // the handler ran.
    int rows = -1;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        rows = dlg->Table()->rowCount();
        dlg->OkButton()->click();
        // The handler answers IDOK although there is no row to take; Browse2 still has to return
        // 0.
        return int(IDOK);
    });
    CQRowset rs(&db());
    CExQList list;
    EXPECT_EQ(list.Browse2(rs, QStringLiteral("EmptyConfig"), QStringLiteral("x")), 0);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(ui.Messages().isEmpty());

    // A key that was never configured says so.
    ui.Answer(IDOK);
    // The same list object and rowset are used again, so nothing left from the empty list may
    // stand in for the missing settings.
    EXPECT_EQ(list.Browse2(rs, QStringLiteral("NeverSaved")), 0);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("NeverSaved")));
}

TEST_P(DbControlsLookup, SearchFirstTopRowsAndColumnSort)
{
    // Search first: a single match is taken without showing the list.
    configure(QStringLiteral("FirstConfig"), QStringLiteral("TestAr"), QStringLiteral("TestAr"), QString(),
              QStringLiteral("TestAr.Code"), {QStringLiteral("TestAr.Code"), QStringLiteral("TestAr.Name")}, 0, 1, 0);
    {
        ZQScriptedUi ui;
        CQRowset rs(&db());
        CExQList list;
        // With style 0, "C003" begins one code and no name. That single match is taken at once,
        // and since no modal answer has been prepared, an opened list would be recorded as
        // unexpected.
        EXPECT_EQ(list.Browse2(rs, QStringLiteral("FirstConfig"), QStringLiteral("C003")), 1);
        EXPECT_EQ(rs.GetFieldValue("Name"), QStringLiteral("A_B Supplies"));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        // Begin of value: "Supplies" is inside names, not at their start.
        QStringList shown;
        ui.AnswerModal([&](QDialog* d) {
            shown = firstColumn(qobject_cast<CExQListDlg*>(d)->Table());
            return int(IDCANCEL);
        });
        // No code or name begins with "Supplies", so there is no single match to take and the list
        // is shown, without rows.
        EXPECT_EQ(list.Browse2(rs, QStringLiteral("FirstConfig"), QStringLiteral("Supplies")), 0);
        EXPECT_TRUE(shown.isEmpty());
    }
    // Clicking a column header sorts by that column's sort expression, again to reverse.
    configure(QStringLiteral("SortConfig"), QStringLiteral("TestAr"), QStringLiteral("TestAr"), QString(),
              QStringLiteral("TestAr.Code DESC"), {QStringLiteral("TestAr.Code"), QStringLiteral("TestAr.Balance")});
    {
        ZQScriptedUi ui;
        QStringList shown, byBalance, byBalanceDesc;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            shown = firstColumn(dlg->Table());
            // Emitting the header's signal stands in for the mouse click. Section 1 is the Balance
            // column, which replaces the stored order "TestAr.Code DESC".
            emit dlg->Table()->horizontalHeader()->sectionClicked(1);
            byBalance = firstColumn(dlg->Table());
            emit dlg->Table()->horizontalHeader()->sectionClicked(1);
            byBalanceDesc = firstColumn(dlg->Table());
            // Row 1 is taken after the second click, when the order runs from C006 downwards, and
            // so means C005. In the ascending order of the first click it would have been C002.
            dlg->Table()->setCurrentCell(1, 0);
            dlg->OkButton()->click();
            return int(IDOK);
        });
        CQRowset rs(&db());
        CExQList list;
        ASSERT_EQ(list.Browse2(rs, QStringLiteral("SortConfig")), 1);
        EXPECT_EQ(shown, (QStringList{"C006", "C005", "C004", "C003", "C002", "C001"}));
        EXPECT_EQ(byBalance, (QStringList{"C001", "C002", "C003", "C004", "C005", "C006"}));
        // Balances rise with the codes, so descending by balance equals the opening order,
        // descending by code.
        EXPECT_EQ(byBalanceDesc, shown);
        EXPECT_EQ(rs.GetFieldValue("Code"), QStringLiteral("C005"));
    }
}

// Browse works from a table name, a search text, a filter and a sort given by the caller, with no
// stored settings for a key.
TEST_P(DbControlsLookup, BrowseOfOneTableWithTheCallersFilter)
{
    ZQScriptedUi ui;
    QStringList shown;
    int columns = 0;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        shown = firstColumn(dlg->Table());
        columns = dlg->Table()->columnCount();
        dlg->Table()->setCurrentCell(1, 0);
        dlg->OkButton()->click();
        return int(IDOK);
    });
    CQRowset rs(&db());
    CExQList list;
    // "Balance > 100" leaves out C001, whose balance is exactly 100, and the search text then
    // leaves C003 and C004.
    ASSERT_EQ(list.Browse(rs, QStringLiteral("TestAr"), QStringLiteral("Supplies"), QStringLiteral("Balance > 100"),
                          QStringLiteral("TestAr.Code")),
              1);
    // No fields were named, so the list shows the table's own three columns: Code, Name and
    // Balance.
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(shown, (QStringList{"C003", "C004"}));
    EXPECT_EQ(rs.GetFieldValue("Code"), QStringLiteral("C004"));

    // A table that is not in the schema is refused, whatever it holds.
    ui.Answer(IDOK);
    // The whole text is taken as one table name, and no table is called that.
    EXPECT_EQ(list.Browse(rs, QStringLiteral("TestAr; DROP TABLE TestAr"), QString(), QString(), QStringLiteral("Code")), 0);
    // The first browse was silent, so the single message belongs to the refusal.
    EXPECT_EQ(ui.Messages().size(), 1);
    EXPECT_EQ(count(QStringLiteral("TestAr")), 6);
}

TEST_P(DbControlsLookup, LongListsOpenOnAPageAndReadMoreAsTheUserScrolls)
{
    // A table of its own rows (they carry RowOrder), more than two pages of them.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestPaged (RowOrder INTEGER, Code TEXT, Name TEXT)")), 0);
    // Two full pages and 50 more rows: the third page is only partly filled, which checks that
    // reading stops properly at the end.
    const int rows = 2 * CExQList::kPageRows + 50;
    // The recursive query counts from 1 to the number of rows. The codes are P1001, P1002 and so
    // on; while 1000 + i keeps four digits, their order as text is their order as numbers.
    ASSERT_EQ(db().Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                          "INSERT INTO TestPaged (RowOrder, Code, Name) "
                                          "SELECT i, 'P' || (1000 + i), 'Name ' || (1000 + i) FROM n")
                               .arg(rows)),
              rows);
    configure(QStringLiteral("PagedConfig"), QStringLiteral("TestPaged"), QStringLiteral("TestPaged"), QString(),
              QStringLiteral("TestPaged.Code"), {QStringLiteral("TestPaged.Code"), QStringLiteral("TestPaged.Name")});
    ZQScriptedUi ui;
    QList<int> listed;
    int currentAfterScroll = -1, listedAfterSearch = 0;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        // The dialog is given a size and shown so that the table is laid out and its scroll bar
        // has a range to move through.
        dlg->resize(600, 400);
        dlg->show();
        QCoreApplication::processEvents();
        QScrollBar* bar = dlg->Table()->verticalScrollBar();
        listed << dlg->Table()->rowCount();
        // The current row is set before any scrolling; it must still be row 5 after more pages
        // have been appended.
        dlg->Table()->setCurrentCell(5, 0);
        // The first two moves bring the second and the third page. The third finds nothing more to
        // read and must leave the count unchanged, so listed ends with the full number twice.
        for (int i = 0; i < 3; ++i) { // to the end of the list, three times
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            listed << dlg->Table()->rowCount();
        }
        currentAfterScroll = dlg->Table()->currentRow();
        // A new search starts again from its first page.
        dlg->SearchEdit()->setText(QStringLiteral("Name"));
        // "Name" is part of every name here, so the search narrows nothing; the count falls back
        // to one page only because reading starts again.
        listedAfterSearch = dlg->Table()->rowCount();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        // This row exists only once the second page has been read. List rows count from 0 and the
        // inserted numbers from 1, so row page + 20 is RowOrder page + 21 with code P followed by
        // 1000 + page + 21.
        dlg->Table()->setCurrentCell(CExQList::kPageRows + 20, 0);
        dlg->OkButton()->click();
        return int(IDOK);
    });
    CQRowset rs(&db());
    CExQList list;
    ASSERT_EQ(list.Browse2(rs, QStringLiteral("PagedConfig")), 1);
    const int page = CExQList::kPageRows;
    EXPECT_EQ(listed, (QList<int>{page, 2 * page, rows, rows}));
    EXPECT_EQ(currentAfterScroll, 5); // the user stays on his row while more rows come
    EXPECT_EQ(listedAfterSearch, page);
    // The rowset stands on the chosen row of the second page, with every column.
    EXPECT_EQ(rs.GetFieldValue("Code"), QStringLiteral("P%1").arg(1000 + page + 21));
    EXPECT_EQ(rs.GetFieldValue("RowOrder"), QString::number(page + 21));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// A list of its own kind that records what the rowset held while listed.
class RecordingList : public CExQList {
public:
    // listedColumns is filled by OnListShown and extra is returned by RowColumns. Names are
    // appended without clearing, so the tests make a new object for each browse.
    QStringList listedColumns;
    QStringList extra;

protected:
    // Notes the column names while the list is open, before the chosen row is read whole. Field
    // numbers start at 1, and lower case evens out the engines' spelling of names.
    void OnListShown(CExQListDlg&, CQRowset& rs) override
    {
        for (int c = 1; c < rs.GetColumnCount(); ++c)
            listedColumns << rs.GetFieldName(c).toLower();
    }
    // Names further columns of the main table to be read along with the list; an empty list asks
    // for none.
    QStringList RowColumns() const override { return extra; }
};

// Separates what the list reads from what the chosen row holds: a few columns while listing, then
// the whole row found by its RowOrder.
TEST_P(DbControlsLookup, KeyedListsReadWhatTheyShowAndTheChosenRowWhole)
{
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestKeyed (RowOrder INTEGER, Code TEXT, Name TEXT, Note TEXT, "
                                          "Amount DOUBLE PRECISION)")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestKeyedTag (Code TEXT, Tag TEXT)")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO TestKeyed VALUES (1, 'K1', 'One', 'note one', 10), "
                                          "(2, 'K2', 'Two', 'note two', 20), (3, 'K3', 'Three', 'note three', 30)")), 0);
    // K2 is listed twice, once with each of its tags.
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO TestKeyedTag VALUES ('K1', 'red'), ('K2', 'blue'), ('K2', 'green'), "
                                          "('K3', 'red')")), 0);
    configure(QStringLiteral("KeyedConfig"), QStringLiteral("TestKeyed"), QStringLiteral("TestKeyed, TestKeyedTag t"),
              QStringLiteral("TestKeyed.Code = t.Code"), QStringLiteral("TestKeyed.Code, t.Tag"),
              {QStringLiteral("TestKeyed.Code"), QStringLiteral("t.Tag")});
    // pick counts from 0 in the order of code and tag: 0 is K1 red, 1 is K2 blue, 2 is K2 green
    // and 3 is K3 red.
    struct Case {
        const char* name;
        int pick;             // row of the list the user takes
        QString deleteBefore; // a row another user deletes while the list is open
        int chosen;
        QString code, tag;
    };
    // The deleting case comes last because K1 stays deleted, and without it the row numbers of the
    // other two cases would shift.
    const std::vector<Case> cases = {
        {"the second listing of a row", 2, QString(), 1, "K2", "green"},
        {"a plain row", 3, QString(), 1, "K3", "red"},
        {"a row deleted meanwhile", 0, QStringLiteral("K1"), 0, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            // Deletes after the list was filled and before OK, so the row is still shown but its
            // key no longer finds it. Browse2 then has to return 0.
            if (!c.deleteBefore.isEmpty())
                db().Execute(QStringLiteral("DELETE FROM TestKeyed WHERE Code = ?"), {c.deleteBefore});
            dlg->Table()->setCurrentCell(c.pick, 0);
            dlg->OkButton()->click();
            return int(IDOK);
        });
        CQRowset rs(&db());
        RecordingList list;
        // Note exists and is listed; NoSuchColumn does not, and must be left out without stopping
        // the list.
        list.extra = {QStringLiteral("Note"), QStringLiteral("NoSuchColumn")};
        ASSERT_EQ(list.Browse2(rs, QStringLiteral("KeyedConfig")), c.chosen);
        // Listed: the key, the column asked for, the shown and the sort columns.
        EXPECT_EQ(list.listedColumns, (QStringList{"roworder", "note", "zq_c0", "zq_c1", "zq_s0", "zq_s1"}));
        if (c.chosen) {
            EXPECT_EQ(rs.GetFieldValue("Code"), c.code);
            // K2 has a single row in the main table, so its key alone cannot say which of the two
            // listings was taken. The tag shown on the picked line has to survive the reading of
            // the whole row: green, not blue.
            EXPECT_EQ(rs.GetFieldValue("zq_c1"), c.tag);
            EXPECT_EQ(rs.GetFieldValue("Name"), c.code == "K2" ? QStringLiteral("Two") : QStringLiteral("Three"));
            // Amount was not among the listed columns, so its value must come from the later read
            // by key.
            EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble("Amount", 2), c.code == "K2" ? 20 : 30);
        }
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // Searched first to one row: the row is read whole too.
    configure(QStringLiteral("KeyedFirst"), QStringLiteral("TestKeyed"), QStringLiteral("TestKeyed"), QString(),
              QStringLiteral("TestKeyed.Code"), {QStringLiteral("TestKeyed.Code")}, 1, 1);
    CQRowset rs(&db());
    CExQList list;
    // The search style is 1 and the search runs first. "K3" matches one row, which is taken
    // without a dialog, yet Note, which is not configured, must be filled.
    ASSERT_EQ(list.Browse2(rs, QStringLiteral("KeyedFirst"), QStringLiteral("K3")), 1);
    EXPECT_EQ(rs.GetFieldValue("Note"), QStringLiteral("note three"));
}

// Tables without RowOrder: a code-keyed master and vouchers known by their
// unique (number, book, source), one number in two books. Their own key is
// the row's identity: the list reads its first page without DISTINCT, the key
// and the shown columns only, and the chosen row is read whole by its key.
// A table whose only unique index covers some of its rows has no key and is
// listed whole and distinct, as before.
TEST_P(DbControlsLookup, ListsWithoutRowOrderTakeTheTablesOwnKeyAsTheRowsIdentity)
{
    // One page and 40 more rows: the list opens on a full page, and one scroll to the bottom is
    // enough to reach the rest.
    const int rows = CExQList::kPageRows + 40;
    // Counts from 0 to rows - 1, which gives exactly the wanted number of rows; the same prefix
    // serves both inserts.
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(rows - 1);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestCoded (Code TEXT PRIMARY KEY, Name TEXT, Note TEXT)")), 0);
    ASSERT_GE(db().Execute(series + "INSERT INTO TestCoded SELECT 'A' || (1000 + i), 'Name ' || i, 'note ' || i FROM n"), rows);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestVoucher (DocNo TEXT, BookCode TEXT, Source INTEGER, Note TEXT)")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX TestVoucher_Key ON TestVoucher (DocNo, BookCode, Source)")), 0);
    // A plain index beside the unique one: DocNo alone occurs twice, so this index must not be
    // taken for the key.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE INDEX TestVoucher_DocNo ON TestVoucher (DocNo)")), 0);
    // Whole-number division pairs the rows: i = 6 and i = 7 both give V1003, the first in book GL
    // and the second in PV with "note 7".
    ASSERT_GE(db().Execute(series + "INSERT INTO TestVoucher SELECT 'V' || (1000 + i / 2), CASE WHEN i % 2 = 0 THEN 'GL' "
                                    "ELSE 'PV' END, 0, 'note ' || i FROM n"),
              rows);
    // A voucher without a book: its key has a NULL.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestVoucher VALUES ('V0999', NULL, 0, 'no book')")), 1);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestPartly (Code TEXT, Name TEXT, Note TEXT)")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX TestPartly_Code ON TestPartly (Code) WHERE Note IS NOT NULL")), 0);
    // Code P1 occurs three times, which the partial index allows because two of those rows have no
    // note. Made distinct over code and note, the four rows become three.
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO TestPartly VALUES ('P1', 'One', 'note one'), ('P1', 'One', NULL), "
                                          "('P1', 'One', NULL), ('P2', 'Two', 'note two')")),
              0);
    struct Case {
        const char* name;
        QString table, sort;
        QStringList fields;
        QStringList key;     // listed before the shown columns; none: listed whole
        long firstPage;      // rows the list opens on
        QStringList picked;  // the shown values of the row the user takes
        QString note;        // of the chosen row, read whole
    };
    // The voucher without a book needs care in the read by key, since a comparison with NULL by
    // "=" is never true in SQL. It is found among the first rows because V0999 sorts before V1000.
    const std::vector<Case> cases = {
        {"by code", "TestCoded", "TestCoded.Code", {"TestCoded.Code", "TestCoded.Name"}, {"code"},
         CExQList::kPageRows, {"A1007", "Name 7"}, "note 7"},
        {"the second book of a number", "TestVoucher", "TestVoucher.DocNo, TestVoucher.BookCode",
         {"TestVoucher.DocNo", "TestVoucher.BookCode"}, {"docno", "bookcode", "source"}, CExQList::kPageRows,
         {"V1003", "PV"}, "note 7"},
        {"a key with a NULL", "TestVoucher", "TestVoucher.DocNo, TestVoucher.BookCode",
         {"TestVoucher.DocNo", "TestVoucher.BookCode"}, {"docno", "bookcode", "source"}, CExQList::kPageRows,
         {"V0999", ""}, "no book"},
        {"a unique index of some rows only", "TestPartly", "TestPartly.Code", {"TestPartly.Code", "TestPartly.Note"}, {},
         3, {"P2", "note two"}, "note two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure(QStringLiteral("OwnKeyConfig"), c.table, c.table, QString(), c.sort, c.fields);
        ZQFindConfig cfg;
        ASSERT_TRUE(ZQLoadFindConfig(db(), QStringLiteral("OwnKeyConfig"), cfg));
        ZQFindQuery q;
        // Builds the statement without filter or search text, for one page, to look at its SQL.
        // DISTINCT must be there exactly when the table has no key of its own.
        ASSERT_TRUE(CExQList::BuildFindQuery(db(), cfg, QString(), QString(), -1, false, q, nullptr, CExQList::kPageRows));
        EXPECT_EQ(q.sql.contains(QLatin1String("DISTINCT")), c.key.isEmpty()) << q.sql.toStdString();
        QStringList key;
        // The dialect's answer is checked by itself as well: the key columns in index order, or
        // nothing for the table with the partial index.
        for (const QString& k : db().Dialect().RowKey(db(), c.table))
            key << k.toLower();
        EXPECT_EQ(key, c.key);

        ZQScriptedUi ui;
        long opened = -1;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            // Read before the dialog is shown or scrolled, so this is the size of the first page
            // alone.
            opened = dlg->Table()->rowCount();
            dlg->resize(600, 400);
            dlg->show();
            QCoreApplication::processEvents();
            // The user looks for the row further down, reading on as he scrolls.
            QScrollBar* bar = dlg->Table()->verticalScrollBar();
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            // Both columns are compared because the number alone is ambiguous: V1003 stands in the
            // list once for GL and once for PV.
            for (int r = 0; r < dlg->Table()->rowCount(); ++r)
                if (dlg->Table()->item(r, 0)->text() == c.picked.at(0) && dlg->Table()->item(r, 1)->text() == c.picked.at(1))
                    dlg->Table()->setCurrentCell(r, 0);
            dlg->OkButton()->click();
            return int(IDOK);
        });
        CQRowset rs(&db());
        RecordingList list;
        ASSERT_EQ(list.Browse2(rs, QStringLiteral("OwnKeyConfig")), 1);
        EXPECT_EQ(opened, c.firstPage);
        if (!c.key.isEmpty()) {
            QStringList listed = c.key + QStringList{"zq_c0", "zq_c1"};
            // There is one hidden sort column for each term of the sort, which is one more than
            // the number of commas. "TestVoucher.DocNo, TestVoucher.BookCode" gives zq_s0 and
            // zq_s1.
            for (int i = 0; i <= c.sort.count(u','); ++i)
                listed << QStringLiteral("zq_s%1").arg(i);
            EXPECT_EQ(list.listedColumns, listed);
        }
        // section takes the part after the dot, so "TestVoucher.DocNo" is read back as DocNo.
        EXPECT_EQ(rs.GetFieldValue(c.fields.at(0).section(u'.', 1)), c.picked.at(0));
        EXPECT_EQ(rs.GetFieldValue(c.fields.at(1).section(u'.', 1)), c.picked.at(1));
        // Note is not a shown column in the first three cases, so there its value proves the read
        // of the whole row.
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Note")), c.note);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

// A search through a list whose rows carry a key of several columns (a
// voucher's number, book and source), read page by page to its end: every
// match is shown once, in the list's order, however many there are.
TEST_P(DbControlsLookup, ASearchOfManyMatchesOfAKeyOfSeveralColumnsReadsToItsEnd)
{
    // Numbers run from V10000 to V11099. All have five digits, so sorting them as text keeps them
    // in the order in which expected is built.
    const int rows = 1100;
    QStringList expected;
    for (int i = 0; i < rows; ++i)
        expected << QStringLiteral("V%1").arg(10000 + i);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestVoucher (DocNo TEXT, BookCode TEXT, Source INTEGER, Note TEXT)")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX TestVoucher_Key ON TestVoucher (DocNo, BookCode, Source)")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                          "INSERT INTO TestVoucher SELECT 'V' || (10000 + i), 'GL', 0, 'note ' || i FROM n")
                               .arg(rows - 1)),
              rows);
    configure(QStringLiteral("VoucherConfig"), QStringLiteral("TestVoucher"), QStringLiteral("TestVoucher"), QString(),
              QStringLiteral("TestVoucher.DocNo"), {QStringLiteral("TestVoucher.DocNo"), QStringLiteral("TestVoucher.Note")});
    ZQScriptedUi ui;
    QStringList shown;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        dlg->resize(600, 400);
        dlg->show();
        QCoreApplication::processEvents();
        // Every page has to be in the table before the last row, number 1099, can be made current.
        scrollToEnd(dlg->Table());
        shown = firstColumn(dlg->Table());
        dlg->Table()->setCurrentCell(rows - 1, 0);
        dlg->OkButton()->click();
        return int(IDOK);
    });
    CQRowset rs(&db());
    CExQList list;
    // Every note contains "note", so the search excludes nothing and all 1100 rows have to come
    // through the paged reading.
    EXPECT_EQ(list.Browse2(rs, QStringLiteral("VoucherConfig"), QStringLiteral("note")), 1);
    // Comparing whole lists catches a row that is missing, repeated or out of place where two
    // pages meet, which a count might not.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(rs.GetFieldValue("DocNo"), expected.last());
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
}

// Compares the built search with a plain case-blind LIKE over the same columns, and then checks
// that the search can use the prefix index.
TEST_P(DbControlsLookup, SearchFromTheBeginningFindsWhatTheCaseBlindSearchFinds)
{
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestPrefix (RowOrder INTEGER, Code TEXT, Amount DOUBLE PRECISION)")), 0);
    // Letter case varies within one prefix, and three codes differ only in the character after
    // "AB", so "AB_" must find just "AB_1". The Thai names share a beginning, and the empty code
    // and the short "IV" test the lower end.
    const QStringList codes = {"IV001", "iv002", "Iv003", "iV004", "IW001", "AB_1", "AB%2", "ABX3", "A\\B",
                               QStringLiteral("ร้านสมชาย"), QStringLiteral("ร้านสมหญิง"), "12.5", "", "IV"};
    // Amounts are 12.5 times the position, so numbers can match as well: "12" finds amounts 12.5
    // and 125 and the code "12.5".
    for (int i = 0; i < codes.size(); ++i)
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestPrefix VALUES (?, ?, ?)"), {i + 1, codes[i], 12.5 * i}), 1);
    // A row of nulls, which no search text may bring up.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestPrefix VALUES (99, NULL, NULL)")), 1);
    ASSERT_GE(db().Execute(db().Dialect().PrefixIndexSql(QStringLiteral("IX_TestPrefix_Code"), QStringLiteral("TestPrefix"),
                                                          QStringLiteral("Code"))), 0);
    // The settings are built in memory here, since BuildFindQuery needs only the structure and not
    // the stored rows.
    ZQFindConfig cfg;
    cfg.key = QStringLiteral("Prefix");
    cfg.mainTable = cfg.joinTable = QStringLiteral("TestPrefix");
    cfg.sortBy = QStringLiteral("TestPrefix.RowOrder");
    cfg.searchStyle = 0;
    for (const char* f : {"TestPrefix.Code", "Amount"}) {
        ZQFindColumn c;
        c.field = QString::fromLatin1(f);
        cfg.columns << c;
    }
    // Returns the RowOrder values in the order the statement delivers them. An opened rowset
    // already stands on its first row, so FetchRow is called after each read, not before.
    auto rowsOf = [&](const QString& sql, const QVariantList& params) {
        QStringList out;
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open(sql, params)) << db().GetLastError().toStdString();
        for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow())
            out << rs.GetFieldValue("RowOrder");
        return out;
    };
    for (const QString text : {"iv", "IV0", "iV00", "I", "AB_", "AB%", "ab", "A\\", "ร้านสม", "ร้านสมช", "12", "12.", "x", "IV001"}) {
        SCOPED_TRACE(text.toStdString());
        ZQFindQuery q;
        QString err;
        ASSERT_TRUE(CExQList::BuildFindQuery(db(), cfg, QString(), text, -1, false, q, &err)) << err.toStdString();
        const QString like = ZQLikeStartsWith(text);
        // The reference casts both columns to text and binds the same pattern twice, once for each
        // column. The escape clause keeps "%", "_" and the backslash in the text literal.
        const QStringList expected = rowsOf(
            QStringLiteral("SELECT RowOrder FROM TestPrefix WHERE CAST(Code AS TEXT) %1 ?%2 OR CAST(Amount AS TEXT) %1 ?%2 "
                           "ORDER BY RowOrder")
                .arg(db().Dialect().ILike(), QString::fromLatin1(kZQLikeEscape)),
            {like, like});
        EXPECT_EQ(rowsOf(q.sql, q.params), expected);
        // Equal lists prove little if both are empty, so each text except "x" is required to find
        // something.
        EXPECT_EQ(expected.isEmpty(), text == "x");
    }
    // Alone, the plain column is searched by its index.
    cfg.columns.removeLast();
    ZQFindQuery q;
    ASSERT_TRUE(CExQList::BuildFindQuery(db(), cfg, QString(), QStringLiteral("iv0"), -1, false, q, nullptr));
    // The table has 15 rows, for which the planner may well prefer a sequential scan. Discouraging
    // that shows whether the condition is able to use the index.
    if (isPg()) {
        ASSERT_GE(db().Execute(QStringLiteral("SET enable_seqscan = off")), 0);
    }
    QStringList plan;
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open((isPg() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + q.sql, q.params)) << db().GetLastError().toStdString();
    // PostgreSQL gives its plan as one text column, read by number; SQLite gives several columns,
    // of which "detail" names the index.
    for (; !rs.IsEOF(); rs.FetchRow())
        plan << (isPg() ? rs.GetFieldValue(1) : rs.GetFieldValue(QStringLiteral("detail")));
    // The setting belongs to the connection, so it is put back before the check that may fail.
    if (isPg())
        db().Execute(QStringLiteral("SET enable_seqscan = on"));
    // Case is ignored because an unquoted index name may be stored in lower case.
    EXPECT_TRUE(plan.join('\n').contains(QStringLiteral("ix_testprefix_code"), Qt::CaseInsensitive)) << plan.join('\n').toStdString();
}

// A search in part of the values of a list of keyed rows: the same rows, in
// the same order and pages, as the search of every shown column's text, on
// values that tell its faster forms apart: a looked-up name whose code has
// two rows (the largest name counts), a code without a row, a row without a
// code, a name that is NULL, amounts (a number's text holds no letters; an
// amount typed with separators is that number), dates as shown (a day and
// month, a year of the Buddhist era, a whole date typed as kept), constant
// state texts, letters in any case, Thai, texts that match literally,
// few matches (all found by one read) and more than a page (read on as the
// clerk scrolls); from the beginning of the values too.
TEST_P(DbControlsLookup, ASearchFindsWhatEveryShownColumnsTextHoldsPageByPage)
{
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestSale (RowOrder INTEGER, DocNo TEXT, DocDate TEXT, ArCode TEXT, "
                                          "Amount DOUBLE PRECISION, IsCancel INTEGER)")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestCust (RowOrder INTEGER, Code TEXT, Name TEXT)")), 0);
    // Two full pages and 30 more rows, so a text found in every sale has to be read over three
    // pages.
    const int sales = 2 * CExQList::kPageRows + 30;
    // One transaction around all the inserts, closed by CommitLevel below, instead of one for each
    // row.
    ASSERT_TRUE(db().BeginLevel(true));
    for (int i = 0; i < sales; ++i) {
        // Every fiftieth sale has no customer, and those at other multiples of 61 have C9, which
        // is not in TestCust. The rest go round C0 to C6: sale 8 has C1.
        const QVariant code = i % 50 == 0 ? QVariant() : i % 61 == 0 ? QVariant(QStringLiteral("C9")) : QVariant(QStringLiteral("C%1").arg(i % 7));
        // Sale 13, for example, is S1013 of 2026/01/14 with amount 136.5 and is cancelled, as 13
        // is a multiple of 13. Days stay between 1 and 28.
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestSale VALUES (?, ?, ?, ?, ?, ?)"),
                               {i + 1, QStringLiteral("S%1").arg(1000 + i), QStringLiteral("2026/01/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                code, 10.5 * i, i % 13 == 0 ? 1 : 0}),
                  1);
    }
    // C1 has two names and the list shows the larger, "Zeta Co". Its sales must therefore not be
    // found by "Alpha", although a row of that name exists.
    const QList<QVariantList> customers = {
        {1, "C0", "Alpha Co"}, {2, "C1", "Zeta Co"}, {3, "C1", "Alpha Co"}, {4, "C2", QVariant()},
        {5, "C3", QStringLiteral("ร้านสมชาย")}, {6, "C4", "Beta Shop"}, {7, "C5", "beta 100% shop"}, {8, "C6", "O'Brien_1"}};
    for (const QVariantList& c : customers)
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestCust VALUES (?, ?, ?)"), c), 1);
    ASSERT_TRUE(db().CommitLevel());
    // One field of each kind: a plain text, a date, a name looked up by a sub-select, a number and
    // a text chosen from constants.
    const QStringList fields = {
        QStringLiteral("TestSale.DocNo"), QStringLiteral("TestSale.DocDate"),
        QStringLiteral("(SELECT MAX(TestCust.Name) FROM TestCust WHERE TestCust.Code = TestSale.ArCode) AS CustName"),
        QStringLiteral("TestSale.Amount"),
        QStringLiteral("CASE WHEN TestSale.IsCancel = 1 THEN 'ยกเลิก' ELSE '' END AS DocState")};
    // The rows of the plain search: each shown column's text, as the list
    // shows it, holds the text. A date is shown in the era of the year
    // setting (a whole date typed in another form being that date); a
    // number's text (without separators) holds it, or it is the number typed.
    auto plainSearch = [&](const QString& text, int style) {
        const QString like = style == 0 ? ZQLikeStartsWith(text) : ZQLikeContains(text);
        QStringList any;
        QVariantList params;
        for (const QString& f : fields) {
            // The date is kept out of the SQL condition because it is searched as shown, not as
            // stored; it is compared row by row further down.
            if (f.endsWith(QLatin1String("DocDate")))
                continue;
            any << QStringLiteral("CAST(%1 AS TEXT) %2 ?%3").arg(expressionOf(f), db().Dialect().ILike(), QString::fromLatin1(kZQLikeEscape));
            params << like;
        }
        double typed = 0;
        const bool number = ZQPlainNumber(text, typed, false, true);
        QStringList out;
        CQRowset rs(db());
        // Reads all sales, with the SQL verdict as a fourth column, so that the date and amount
        // rules can still add rows the text comparison missed. The order is the one configured for
        // the list.
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT DocNo, DocDate, Amount, CASE WHEN %1 THEN 1 ELSE 0 END FROM TestSale "
                                           "ORDER BY DocDate, DocNo")
                                .arg(any.join(QStringLiteral(" OR "))),
                            params))
            << db().GetLastError().toStdString();
        for (bool more = rs.IsOpen() && !rs.IsEOF(); more; more = rs.FetchRow()) {
            // With the Buddhist era in use, 2026/01/15 is shown as 15/01/2569, since 2026 + 543 =
            // 2569. A whole date typed as "2026/01/15" matches through the parsed dates instead.
            const QString shown = XDateToShow(rs.GetFieldValue(2));
            const bool date = (style == 0 ? shown.startsWith(text) : shown.contains(text))
                || (XParseDate(text).isValid() && XParseDate(text) == XParseDate(shown));
            // "1,050.00" is read as 1050 and matches sale 100, whose amount is 10.5 * 100,
            // although the number's text has no comma. The tolerance of 0.005 absorbs
            // floating-point differences.
            const bool amount = number && std::abs(rs.GetFieldValueDouble(3) - typed) < 0.005;
            if (rs.GetFieldValueInt(4) == 1 || date || amount)
                out << rs.GetFieldValue(1);
        }
        return out;
    };
    struct Case {
        const char* text;
        int style;      // 1 part of the value, 0 its beginning
        int atLeast;    // rows the plain search finds, at least
    };
    // The minimum keeps a comparison from passing on two empty lists, and 0 means that nothing may
    // be found. "s101" has to find at least the ten sales S1010 to S1019, while "Co" from the
    // beginning finds none, as no name starts with it.
    const Case cases[] = {
        {"S1013", 1, 1},   {"s101", 1, 10},   {"S1", 1, sales}, {"Alpha", 1, 50}, {"zeta", 1, 50},
        {"ยกเลิก", 1, 30},  {"สมชาย", 1, 50},  {"beta", 1, 100},  {"100%", 1, 50},  {"n_1", 1, 50},
        {"52.5", 1, 1},    {"1/01/2569", 1, 30}, {"0", 1, sales / 2}, {"no such", 1, 0}, {"%", 1, 50},
        {"S10", 0, 100},   {"alpha", 0, 50},  {"52", 0, 1},     {"Co", 0, 0},     {"2", 0, 100},
        {"15/01/2569", 0, 10}, {"2026/01/15", 1, 10}, {"1,050.00", 1, 1}, {"1050", 0, 1}, {"/2569", 1, sales},
        {"เลิก", 1, 30},    {"ย", 0, 30},       {"s1\\", 1, 0},   {"_1", 1, 50},    {"O'b", 1, 50},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString() + (c.style == 0 ? " from the beginning" : ""));
        configure(QStringLiteral("SaleConfig"), QStringLiteral("TestSale"), QStringLiteral("TestSale"), QString(),
                  QStringLiteral("TestSale.DocDate, TestSale.DocNo"), fields, c.style);
        // The reference is computed from the tables before the list opens, independently of the
        // list's own query.
        const QStringList expected = plainSearch(text, c.style);
        EXPECT_GE(expected.size(), c.atLeast);
        if (c.atLeast == 0) {
            EXPECT_TRUE(expected.isEmpty());
        }
        ZQScriptedUi ui;
        int opened = -1;
        QStringList shown;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            // The count before scrolling shows the paging, and the contents after scrolling show
            // the complete result.
            opened = dlg->Table()->rowCount();
            dlg->resize(600, 400);
            dlg->show();
            QCoreApplication::processEvents();
            scrollToEnd(dlg->Table());
            shown = firstColumn(dlg->Table());
            dlg->Table()->setCurrentCell(0, 0);
            dlg->OkButton()->click();
            return int(IDOK);
        });
        CQRowset rs(&db());
        CExQList list;
        const int picked = list.Browse2(rs, QStringLiteral("SaleConfig"), text);
        // Fewer matches than a page are all there on opening; otherwise exactly one page is.
        EXPECT_EQ(opened, std::min<int>(int(expected.size()), CExQList::kPageRows));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(picked, expected.isEmpty() ? 0 : 1);
        if (picked) {
            EXPECT_EQ(rs.GetFieldValue("DocNo"), expected.first());
        }
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
    }
    // A number's text holds no letters: a search for letters does not read
    // the amounts as text; one for figures does. The state is read only
    // where one of its texts holds the search's. The looked-up name is found
    // by a read of its own table, not row by row.
    ZQFindConfig cfg;
    // Loads what the last pass of the loop stored, which has style 1. That matters for the third
    // text below, which is only the end of the state text.
    ASSERT_TRUE(ZQLoadFindConfig(db(), QStringLiteral("SaleConfig"), cfg));
    struct Read {
        const char* text;
        bool amounts, state;
    };
    // "Alpha" can be neither in a number nor in a state. "5.2e" could belong to a number written
    // with an exponent, so the amounts are read. The Thai text is the end of the state text for
    // cancelled sales.
    for (const Read& r : {Read{"Alpha", false, false}, Read{"5.2e", true, false}, Read{"เลิก", false, true}}) {
        SCOPED_TRACE(r.text);
        ZQFindQuery q;
        // BuildMatchQuery is asked for at most a handful of matches, and its SQL text is then
        // searched for the columns it touches.
        ASSERT_TRUE(CExQList::BuildMatchQuery(db(), cfg, QString(), QString::fromUtf8(r.text), 10, q));
        EXPECT_EQ(q.sql.contains(QLatin1String("TestSale.Amount")), r.amounts) << q.sql.toStdString();
        EXPECT_EQ(q.sql.contains(QLatin1String("TestSale.IsCancel")), r.state) << q.sql.toStdString();
        // The customer names are matched in a sub-select of their own and the sales are selected
        // by code, whichever text is searched.
        EXPECT_TRUE(q.sql.contains(QLatin1String("TestSale.ArCode IN (SELECT TestCust.Code FROM TestCust"))) << q.sql.toStdString();
    }
}

// Calls OpenFind directly, without the checks on stored settings that Browse2 goes through.
TEST_P(DbControlsLookup, FindStatementsRunReadOnly)
{
    // Were a writing statement ever to get past the checks, it would change nothing.
    TRACEERR_OFF;
    CQRowset rs(&db());
    // Both statements are valid SQL on an existing table, so a result of 0 comes from the
    // read-only run and not from a mistake in the statement.
    EXPECT_EQ(CExQList::OpenFind(rs, {QStringLiteral("DELETE FROM TestAr"), {}}), 0);
    EXPECT_EQ(CExQList::OpenFind(rs, {QStringLiteral("UPDATE TestAr SET Name = ?"), {QStringLiteral("x")}}), 0);
    TRACEERR_ON;
    EXPECT_EQ(count(QStringLiteral("TestAr")), 6);
    // The row count cannot reveal an UPDATE, so the changed name is looked for separately.
    EXPECT_EQ(count(QStringLiteral("TestAr"), QStringLiteral("Name = 'x'")), 0);
    // Reading works, and the connection writes again afterwards.
    ASSERT_EQ(CExQList::OpenFind(rs, {QStringLiteral("SELECT Code FROM TestAr WHERE Code = ?"), {QStringLiteral("C002")}}), 1);
    EXPECT_EQ(rs.GetRecordCount(), 1);
    // A write that affects its one row shows that the read-only state ended with the find
    // statement.
    EXPECT_EQ(db().Execute(QStringLiteral("DELETE FROM TestAr WHERE Code = 'C006'")), 1);
    // OpenFind must not leave a transaction open behind it.
    EXPECT_EQ(db().TransactionDepth(), 0);
}

// A plain TEST: it parses texts in memory and needs neither the fixture nor a database.
TEST(DbControlsFindSettings, WindowPositionAndColumnAliases)
{
    struct RectCase {
        const char* stored;
        QRect expected;
    };
    // The stored parts are left, top, right and bottom, each closed by a tab. QRect's second
    // corner is inclusive, so a stored 605 and 406 become 604 and 405. In the last case "x" and
    // the empty part fall back to 20 and 749, while 30 and 500 are taken.
    const RectCase rects[] = {
        {"", QRect(QPoint(20, 20), QPoint(749, 549))},
        {"10\t10\t600", QRect(QPoint(10, 10), QPoint(749, 549))}, // a part without its tab keeps the default
        {"5\t6\t605\t406\t", QRect(QPoint(5, 6), QPoint(604, 405))},
        {"x\t30\t\t500\t", QRect(QPoint(20, 30), QPoint(749, 499))},
    };
    for (const RectCase& c : rects) {
        ZQFindConfig cfg;
        cfg.findRect = QString::fromUtf8(c.stored);
        EXPECT_EQ(cfg.rect(), c.expected) << c.stored;
    }
    struct FieldCase {
        const char* field;
        const char* expression;
        const char* alias;
    };
    // Without AS, the alias is the name after the dot. The AS inside CAST(...) does not divide the
    // field; the one after the closing bracket does, in either case of letters.
    const FieldCase fields[] = {
        {"ZQAR.Code", "ZQAR.Code", "Code"},
        {"ZQAR.Name1 AS ArName", "ZQAR.Name1", "ArName"},
        {"CAST(ZQAR.Balance AS TEXT) as Amount", "CAST(ZQAR.Balance AS TEXT)", "Amount"},
        {"COALESCE(ZQAR.Name2, 'A AS B')", "COALESCE(ZQAR.Name2, 'A AS B')", nullptr}, // AS inside a text
    };
    for (const FieldCase& f : fields) {
        ZQFindColumn c;
        c.field = QString::fromUtf8(f.field);
        EXPECT_EQ(c.expression(), QString::fromUtf8(f.expression)) << f.field;
        // A null alias means that the table makes no statement about it, so only the expression is
        // compared.
        if (f.alias) {
            EXPECT_EQ(c.alias(), QString::fromUtf8(f.alias)) << f.field;
        }
    }
}

} // namespace

// Gives the parameterized tests of this suite their parameters; the plain TEST above runs without
// them.
ZQ_INSTANTIATE_DB_TEST(DbControlsLookup);
