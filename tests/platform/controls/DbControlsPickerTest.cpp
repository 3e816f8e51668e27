// The multi-row pickers: over a key's find list, over the caller's rowset and
// over a main table; the rowset keeps only the rows ticked.
#include "CMyMultiSelect.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Fixture that gives a test its own small tables and two find-list settings. The expected lists in
// the tests are worked out from the rows inserted here, so a row added or changed in SetUp shifts
// row numbers and counts further down.
class DbControlsPicker : public ZQDbTest {
protected:
    void SetUp() override
    {
        // The base class has to open the database first. A skip or a fatal failure there returns
        // only from the base SetUp, so it is checked again here before db() is used.
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().SetResMode(1);
        // A statement that changes no rows passes with 0 or more. The inserts below must report
        // exactly one row.
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestDoc (DocNo TEXT, ArCode TEXT, Amount DOUBLE PRECISION, IsCancel INTEGER)")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestDocLine (DocNo TEXT, ItemCode TEXT, Qty DOUBLE PRECISION)")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestGroup (Code TEXT, Name TEXT)")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestEmpty (DocNo TEXT, ArCode TEXT)")), 0);
        struct Doc {
            const char* no;
            const char* ar;
            double amount;
            int cancel;
        };
        // SO-003 is the one cancelled document, which the TestDocConfig filter must drop. The
        // apostrophe in A'1 puts a quote character into both the stored data and the search text.
        const Doc docs[] = {{"SO-001", "A'1", 100.5, 0}, {"SO-002", "B2", 200, 0}, {"SO-003", "A'1", 300, 1},
                            {"SO-004", "A'1", 400.25, 0}, {"SO-005", "C3", 500, 0}};
        for (const Doc& d : docs)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestDoc (DocNo, ArCode, Amount, IsCancel) VALUES (?, ?, ?, ?)"),
                                   {QString::fromUtf8(d.no), QString::fromUtf8(d.ar), d.amount, d.cancel}),
                      1);
        // SO-001 gets two lines, so a plain join would list it twice. SO-003 and SO-005 get none,
        // so a join on the lines leaves them out.
        for (const char* line : {"SO-001", "SO-001", "SO-002", "SO-004"})
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestDocLine (DocNo, ItemCode, Qty) VALUES (?, 'I1', 2)"),
                                   {QString::fromUtf8(line)}),
                      1);
        for (const char* g : {"G1", "G2", "G3"})
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestGroup (Code, Name) VALUES (?, ?)"),
                                   {QString::fromUtf8(g), QStringLiteral("Group %1").arg(QString::fromUtf8(g))}),
                      1);
        // One key has a filter and rows to show, the other has no filter and a table that stays
        // empty.
        configure(QStringLiteral("TestDocConfig"), QStringLiteral("TestDoc"), QStringLiteral("TestDoc.IsCancel = 0"));
        configure(QStringLiteral("EmptyConfig"), QStringLiteral("TestEmpty"), QString());
    }

    // Writes the settings row of a key and its two find columns, replacing what the key had
    // before. An ASSERT that fails in here leaves this helper but not its caller.
    void configure(const QString& key, const QString& table, const QString& filter)
    {
        db().Execute(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = ?"), {key});
        db().Execute(QStringLiteral("DELETE FROM ZQSysTRFind WHERE TransKey = ?"), {key});
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, FilterBy, SortBy, TransTitle) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               {key, table, table, filter, table + QStringLiteral(".DocNo"), QStringLiteral("Documents")}),
                  1);
        int line = 0;
        // Each suffix becomes a qualified field and a heading: for TestDoc, ".DocNo" gives the
        // field TestDoc.DocNo and the heading DocNo. LineNumber 0 puts DocNo first, which is why
        // the tests read document numbers from column 0.
        for (const QString& f : {QStringLiteral(".DocNo"), QStringLiteral(".ArCode")})
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) "
                                                  "VALUES (?, ?, ?, 100, ?)"),
                                   {key, table + f, f.mid(1), line++}),
                      1);
    }

    // Reads one column from top to bottom. A cell without an item yields an empty string, so the
    // positions in the result still match the rows read.
    static QStringList column(QTableWidget* t, int c, bool visibleOnly = false)
    {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            if (!visibleOnly || !t->isRowHidden(r))
                out << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return out;
    }
    // The check box sits in the first column. The row is a position in the whole table, with
    // hidden rows counted, and its item must exist.
    static void tick(QTableWidget* t, int row) { t->item(row, 0)->setCheckState(Qt::Checked); }

    // Reads from the row the rowset stands on and does not rewind, so it should be called while
    // the rowset is on its first row. The record count is tested first so that an empty rowset is
    // not read.
    static QStringList rows(CQRowset& rs, const char* field)
    {
        QStringList out;
        for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow())
            out << rs.GetFieldValue(field);
        return out;
    }
};

TEST_P(DbControlsPicker, KeyFindListKeepsTheTickedRows)
{
    ZQScriptedUi ui;
    QStringList shown, narrowed;
    QString title;
    // The answer is queued before Browse, which runs it once the list is open. What it sees goes
    // into outer variables and is checked after Browse returns.
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        title = d->windowTitle();
        shown = column(dlg->Table(), 0);
        // Ticked before the search, which then hides this row because its ArCode is C3. The tick
        // has to survive the narrowing.
        tick(dlg->Table(), 3);                              // SO-005
        // The text is found in the ArCode column, not in the document number, which leaves rows 0
        // and 2 visible.
        dlg->SearchEdit()->setText(QStringLiteral("a'1")); // narrows, literally and in any case
        narrowed = column(dlg->Table(), 0, true);
        // Ticked after row 3 although it stands above it, so the result shows list order and not
        // the order of ticking.
        tick(dlg->Table(), 0);                              // SO-001
        dlg->OkButton()->click();
        return int(IDOK);
    });
    CQRowset rs(&db());
    CMyMultiSelect picker;
    // The doubled quote is one quote inside an SQL string. No document has the code Z'9, so this
    // condition removes nothing, but it must combine with the filter stored under the key.
    picker.SetExFilter(QStringLiteral("TestDoc.ArCode <> 'Z''9'"));
    ASSERT_EQ(picker.Browse(rs, QStringLiteral("TestDocConfig")), 1);
    EXPECT_EQ(title, QStringLiteral("Documents"));
    EXPECT_EQ(shown, (QStringList{"SO-001", "SO-002", "SO-004", "SO-005"})); // the cancelled one filtered out
    EXPECT_EQ(narrowed, (QStringList{"SO-001", "SO-004"}));
    // The chosen rows, in list order, with every column of the main table.
    ASSERT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.GetFieldValue("DocNo"), QStringLiteral("SO-001"));
    // Amount is not a column of the find list, so its value must come from the main table's row.
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble("Amount", 2), 100.5);
    EXPECT_EQ(rows(rs, "DocNo"), (QStringList{"SO-001", "SO-005"}));
    // Positions are zero-based and count the full list of four, not the two rows left by the
    // search.
    EXPECT_EQ(picker.ChosenRows(), (QList<long>{0, 3}));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DbControlsPicker, CallersRowsetAndMainTableQuery)
{
    ZQScriptedUi ui;
    // Over the caller's own rowset, columns read by their aliases.
    QStringList names;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        // Column 1 holds the names, added second below.
        names = column(dlg->Table(), 1);
        d->findChild<QPushButton*>(QStringLiteral("all"))->click();
        dlg->OkButton()->click();
        return int(IDOK);
    });
    CQRowset groups(&db());
    // The rowset is opened by the caller before Browse, and the same object is cut down to the
    // choice afterwards.
    ASSERT_TRUE(groups.Open(QStringLiteral("SELECT * FROM TestGroup WHERE Code IS NOT NULL ORDER BY Code")));
    CUDFMultiSelect groupPicker;
    groupPicker.SetTitle(QStringLiteral("Groups"));
    // The rowset was read with SELECT *, so it knows the field as Code. The part after AS is what
    // finds it.
    groupPicker.AddColumn(QStringLiteral("TestGroup.Code AS Code"), QStringLiteral("Code"), 100);
    groupPicker.AddColumn(QStringLiteral("TestGroup.Name AS Name"), QStringLiteral("Name"), 400);
    ASSERT_EQ(groupPicker.Browse(groups), 1);
    EXPECT_EQ(names, (QStringList{"Group G1", "Group G2", "Group G3"}));
    EXPECT_EQ(rows(groups, "Code").join(u','), QStringLiteral("G1,G2,G3"));

    // Over a main table with extra tables, a condition and an order of the calling
    // code: one row per document however many lines it has.
    QStringList docs;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        docs = column(dlg->Table(), 0);
        tick(dlg->Table(), 1);
        dlg->OkButton()->click();
        return int(IDOK);
    });
    CQRowset rs(&db());
    CUDFMultiSelect picker;
    picker.SetTable(QStringLiteral("TestDoc"), QStringLiteral("DocNo"));
    // The leading comma continues the table list after TestDoc. The condition that joins the two
    // tables is supplied through SetExFilter.
    picker.SetExTable(QStringLiteral(",TestDocLine"));
    picker.SetExFilter(QStringLiteral(" TestDoc.DocNo = TestDocLine.DocNo AND TestDocLine.Qty > 0 "));
    // Descending order gives SO-004, SO-002, SO-001, so the tick on row 1 selects SO-002.
    picker.SetSortBy(QStringLiteral("TestDoc.DocNo DESC"));
    picker.AddColumn(QStringLiteral("TestDoc.DocNo"), QStringLiteral("No"));
    picker.AddColumn(QStringLiteral("TestDoc.Amount"), QStringLiteral("Amount"), 100, 2);
    ASSERT_EQ(picker.Browse(rs), 1);
    EXPECT_EQ(docs, (QStringList{"SO-004", "SO-002", "SO-001"}));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue("DocNo"), QStringLiteral("SO-002"));
}

// Nothing is chosen from an empty list or a cancelled one; OK with nothing
// ticked takes the row the user stands on, as a list of one choice does.
TEST_P(DbControlsPicker, EmptyTableNothingTickedOrCancelled)
{
    // expectedRows is what the open list shows. chosen is both the return value of Browse and the
    // number of chosen rows.
    struct Case {
        const char* name;
        const char* key;
        bool tickFirst;
        int answer;
        int expectedRows;
        int chosen;
    };
    const Case cases[] = {
        {"empty table, OK", "EmptyConfig", false, IDOK, 0, 0},
        {"nothing ticked, OK", "TestDocConfig", false, IDOK, 4, 1},
        {"ticked, then cancelled", "TestDocConfig", true, IDCANCEL, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // Starts at -1 so that a list which never opened differs from one that opened with 0 rows.
        // The empty table must still open its list.
        int shown = -1;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            shown = dlg->Table()->rowCount();
            if (c.tickFirst)
                tick(dlg->Table(), 0);
            // OK goes through the real button so that the dialog's own handling collects the
            // choice. Cancelling rejects the dialog even though a row was ticked.
            if (c.answer == IDOK)
                dlg->OkButton()->click();
            else
                d->reject();
            return c.answer;
        });
        CQRowset rs(&db());
        CMyMultiSelect picker;
        EXPECT_EQ(picker.Browse(rs, QString::fromUtf8(c.key)), c.chosen);
        EXPECT_EQ(shown, c.expectedRows);
        EXPECT_EQ(picker.ChosenRows().size(), c.chosen);
        if (c.chosen)
            EXPECT_EQ(rs.GetRecordCount(), 1) << "the rowset keeps the row stood on";
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
    }

    // Refused settings show why and no list.
    configure(QStringLiteral("BadConfig"), QStringLiteral("TestDoc"), QStringLiteral("IsCancel = 0; DELETE FROM TestDoc"));
    ZQScriptedUi ui;
    // One answer is queued for the message and none for a list, so a list opening here would not
    // be an expected dialog.
    ui.Answer(IDOK);
    CQRowset rs(&db());
    CMyMultiSelect picker;
    EXPECT_EQ(picker.Browse(rs, QStringLiteral("BadConfig")), 0);
    EXPECT_EQ(ui.Messages().size(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
    // The five documents are still there, so the DELETE after the semicolon in the filter did not
    // run.
    EXPECT_EQ(count(QStringLiteral("TestDoc")), 5);
}

} // namespace

// Parameterised tests do not run until their suite is instantiated, which this line does.
ZQ_INSTANTIATE_DB_TEST(DbControlsPicker);
