// The document-number field: numbers drawn from the transaction configuration
// of a key, duplicates, and refused targets.
#include "CBRunningEdit.h"
#include "ZQTestDb.h"
#include "ZQUi.h"

#include <QDialog>
#include <QListWidget>
#include <QToolButton>

namespace {

// Fixture with an empty document table. The tests fill it with numbers and check which number the
// field draws next, so a leftover row would change the result.
class DbControlsRunning : public ZQDbTest {
protected:
    void SetUp() override
    {
        // As the base SetUp can skip or fail without stopping this one, its outcome is tested
        // before the table is created.
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestDoc (DocNo TEXT, DocDate TEXT)")), 0);
    }
    // Stores the numbers alone and leaves DocDate null, so the month of a drawn number can come
    // from the running date but not from the stored rows.
    void addDocs(const QStringList& numbers)
    {
        for (const QString& n : numbers)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestDoc (DocNo) VALUES (?)"), {n}), 1);
    }
    // Stores a key's number format and groups the way the settings pages do.
    void configure(const QString& key, const QString& docFormat, const QStringList& groups,
                   const QString& taxFormat = QStringLiteral(" "))
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, DocFormat, TaxFormat) VALUES (?, ?, ?)"),
                               {key, docFormat, taxFormat}),
                  1);
        int line = 0;
        for (const QString& g : groups) {
            // In this helper a group code that begins with T is stored as a tax group: TX gets 1
            // and AB gets 0. Both kinds share one run of line numbers.
            const bool tax = g.startsWith(u'T');
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, GoupDesc, LineNumber, IsTaxGoup) "
                                                  "VALUES (?, ?, ?, ?, ?)"),
                                   {key, g, g, line++, tax ? 1 : 0}),
                      1);
        }
    }
};

struct NumberCase {
    const char* name;
    const char* format;
    const char* date; // as the work date is shown or stored
    const char* group;
    QStringList existing;
    const char* expected;
};

TEST_P(DbControlsRunning, ConfigurationOfAKeyDrivesTheNextNumber)
{
    // First case traced: 2024 is 2567 in the Buddhist era, so YYMM gives 6703, @@ takes the group
    // AB and ##### asks for five digits. Among the numbers starting 6703-AB the highest is 41,
    // hence 00042. The other month, the other group and 0004X with its letter do not count.
    const std::vector<NumberCase> cases = {
        {"highest of the same prefix plus one", "YYMM-@@#####", "2024/03/15", "AB",
         {"6703-AB00041", "6703-AB00007", "6702-AB00099", "6703-CD00100", "6703-AB0004X"}, "6703-AB00042"},
        {"a fresh month starts at 1", "YYMM-@@#####", "2024/04/01", "AB", {"6703-AB00041"}, "6704-AB00001"},
        {"work date shown in the Buddhist era", "YYMM-@@#####", "15/03/2567", "AB", {"6703-AB00041"}, "6703-AB00042"},
        {"Christian year when the format says yy", "yyMM-@@#####", "2024/03/15", "AB",
         {"6703-AB00041", "2403-AB00009"}, "2403-AB00010"},
        {"four-digit Buddhist year, text after the digits", "IV-YYYY/####-X", "2024/12/31", "",
         {"IV-2567/0012-X", "IV-2567/0013-Y"}, "IV-2567/0013-X"},
        {"no group named draws in the field's first group", "IV@@-####", "2024/01/05", "", {"IVAB-0005", "IV-0007"}, "IVAB-0006"},
        {"group text matches literally", "YYMM-@@###", "2024/03/15", "A_", {"6703-AX050", "6703-A%051"}, "6703-A_001"},
        {"no format raises the highest code", "", "2024/03/15", "", {"AR0099", "AR0100", "AR099"}, "AR0101"},
    };
    // More of the cases traced: 0013-Y has another ending, so 0012-X is raised to 0013-X. The
    // underscore in A_ would match the X of AX050 if it were read as a pattern, and the number
    // would not start at 001. Without a format AR0100 beats AR099, because the longer code wins
    // although it sorts lower as text.
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and one key, so numbers and settings of the previous case
        // must go before the next is stored.
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM TestDoc")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQSysTRFormat")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQSysTRDocG")), 0);
        addDocs(c.existing);
        configure(QStringLiteral("TestConfig"), QString::fromUtf8(c.format), {QStringLiteral("AB"), QStringLiteral("TX")});

        // The settings are read back from the tables and feed the field below, so this covers the
        // path from stored configuration to drawn number.
        const ZQTransDocConfig cfg = ZQReadTransDocConfig(db(), QStringLiteral("TestConfig"));
        ASSERT_TRUE(cfg.found);
        EXPECT_EQ(cfg.docGroups, QStringList{QStringLiteral("AB")});
        EXPECT_EQ(cfg.taxGroups, QStringList{QStringLiteral("TX")});
        EXPECT_TRUE(cfg.taxFormat.isEmpty()); // the page stores a single blank

        CBRunningEdit edit;
        edit.OnInit(nullptr, 1013);
        // The document groups alone are passed on. With AB first in that list, a format with group
        // places and no named group draws in AB.
        edit.SetOption(&db(), QStringLiteral("TestDoc"), cfg.docFormat, cfg.docGroups, QStringLiteral("DocNo"));
        // Must precede the draw, since year and month of the prefix come from it. The text may
        // carry either era: 15/03/2567 is the same day as 2024/03/15.
        edit.SetRunningDate(QString::fromUtf8(c.date));
        ZQScriptedUi ui;
        EXPECT_TRUE(edit.RunningAgain(QString::fromUtf8(c.group)));
        EXPECT_EQ(edit.GetData(), QString::fromUtf8(c.expected));
        // A named group is reported as given. With no name, a format that has group places reports
        // the first group, AB, and a format without them leaves the group empty.
        EXPECT_EQ(edit.GetDocGroup(), *c.group || !edit.NumbersByGroup() ? QString::fromUtf8(c.group) : QStringLiteral("AB"));
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
        // Without an argument the check is made on the number now in the field, which was drawn
        // but not saved.
        EXPECT_EQ(edit.IsDuplicate(), 0) << "a drawn number is free";
    }
}

// The next number is the same whether the table's codes are read by the
// index of their length and code or read and sorted: the longest, highest
// code of the group that holds a digit, of the group as written (not another
// case), and, with a format, the highest number of the format's own text
// even where numbers of a later month sort above it.
TEST_P(DbControlsRunning, NumbersDrawnFromTheIndexesAreTheNumbersOfTheSort)
{
    // A twin of TestDoc that differs by its two indexes, so the same cases can be run with and
    // without them.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestIdx (DocNo TEXT, DocDate TEXT)")), 0);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX TestIdx_Key ON TestIdx (DocNo)")), 0);
    // The index name is taken from the control itself, so the test and the control cannot disagree
    // about it.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE INDEX %1 ON TestIdx (LENGTH(DocNo), DocNo)")
                               .arg(CBRunningEdit::NumberLengthIndex(QStringLiteral("TestIdx"), QStringLiteral("DocNo")))),
              0);
    struct Case {
        const char* name;
        const char* format;
        const char* group;
        QStringList existing;
        const char* expected;
    };
    // 150 codes of the format's length and prefix whose places of digits
    // hold a letter, all above its highest number.
    QStringList notOfTheFormat{QStringLiteral("JV-03-0005")};
    // Builds JV-03-0A00 up to JV-03-0B49: i / 100 picks the letter A or B, i % 100 the last two
    // digits. They are as long as a real number of the format, and a letter sorts above a digit,
    // so a search from the top meets them before JV-03-0005.
    for (int i = 0; i < 150; ++i)
        notOfTheFormat << QStringLiteral("JV-03-0%1%2").arg(QChar(u'A' + i / 100)).arg(i % 100, 2, 10, QChar(u'0'));
    // First case traced for March: JV-04-0100 is another month, jv-03-0009 another case, 00A1
    // holds a letter and 00051 has a digit too many, which leaves 0005 to raise to 0006. Without a
    // format, XYZW and ZZZZ are as long as C099 but hold no digit, so C099 becomes C100.
    const std::vector<Case> cases = {
        {"a later month sorts above the month drawn", "JV-MM-####", "",
         {"JV-03-0005", "JV-04-0100", "jv-03-0009", "JV-03-00A1", "JV-03-0004", "JV-03-00051"}, "JV-03-0006"},
        {"the format's first number", "JV-MM-####", "", {"JV-04-0100", "JV-02-0007"}, "JV-03-0001"},
        {"longer numbers of the same prefix sort above the format's", "JV####", "", {"JV0099", "JV1000000", "JV1039999"}, "JV0100"},
        {"the longest code that holds a digit", "", "", {"A9", "B10", "C099", "XYZW", "ZZZZ"}, "C100"},
        {"the group's codes in its own case", "", "AR", {"AR0099", "AR0100", "AR099", "ar0200", "ARX", "B00500"}, "AR0101"},
        {"a shorter code when the longest hold no digit", "", "AR", {"ARXXXX", "AR05", "AS0700"}, "AR06"},
        {"nothing to raise", "", "AR", {"ARXXXX", "AS0700"}, ""},
        {"every code raised without a group", "", "", {"IV1000099", "JV1000100", "JV999"}, "JV1000101"},
        {"more codes of the format's length and prefix than a page sort above its highest", "JV-MM-####", "",
         notOfTheFormat, "JV-03-0006"},
    };
    // Both tables get the same rows and must give the same answer. A failure on one table alone
    // points to the way its codes are read.
    for (const char* table : {"TestDoc", "TestIdx"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(table) + ": " + c.name);
            ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))), 0);
            // The table name is put into the text because SQL cannot bind an identifier. The
            // number itself is bound.
            for (const QString& n : c.existing)
                ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO %1 (DocNo) VALUES (?)").arg(QLatin1String(table)), {n}), 1);
            CBRunningEdit edit;
            // No groups are given, so an empty group stays empty and cannot fall back to a first
            // group.
            edit.SetOption(&db(), QLatin1String(table), QString::fromUtf8(c.format), {}, QStringLiteral("DocNo"));
            edit.SetRunningDate(QDate(2024, 3, 15));
            QString error;
            // NextNumber hands the number back to the caller and reports trouble through the error
            // text. Having nothing to raise is an empty result and not an error.
            EXPECT_EQ(edit.NextNumber(QString::fromUtf8(c.group), &error), QString::fromUtf8(c.expected));
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }
}

// Without a group the format drops its group places.
TEST(DbControlsRunningFormat, NoGroupDropsTheGroupPlaces)
{
    // Calls the format expansion directly, so no database is needed. The same format drew in AB
    // earlier because the field had a group list. Here the group is an empty string, so both @
    // places vanish and IV- remains.
    const ZQRunningPattern p = ZQExpandRunningFormat(QStringLiteral("IV@@-####"), QDate(2024, 1, 5), QString());
    EXPECT_EQ(p.prefix, QStringLiteral("IV-"));
    EXPECT_EQ(p.digits, 4);
}

TEST_P(DbControlsRunning, ButtonDrawsTheNumberOfTheChosenGroup)
{
    // The one stored number belongs to CD. Drawing 00008 therefore proves the chosen group was
    // used, as AB would have started at 00001.
    addDocs({QStringLiteral("6703-CD00007")});
    CBRunningEdit edit;
    edit.OnInit(nullptr, 1013);
    edit.SetOption(&db(), QStringLiteral("TestDoc"), QStringLiteral("YYMM-@@#####"),
                   {QStringLiteral("AB"), QStringLiteral("CD")}, QStringLiteral("DocNo"));
    edit.SetRunningDate(QDate(2024, 3, 2));
    ZQScriptedUi ui;
    ui.AnswerModal([](QDialog* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("groups"));
        // A missing list or a wrong number of groups cancels the dialog, so no number is drawn and
        // the checks after the click fail.
        if (!list || list->count() != 2)
            return int(IDCANCEL);
        list->setCurrentRow(1);
        d->accept();
        return int(IDOK);
    });
    // Asked relative to the field, because the field is never shown here and isVisible would be
    // false for its child.
    ASSERT_TRUE(edit.Button()->isVisibleTo(&edit));
    edit.Button()->click();
    EXPECT_EQ(edit.GetData(), QStringLiteral("6703-CD00008"));
    EXPECT_EQ(edit.GetDocGroup(), QStringLiteral("CD"));
    // Shows that the group dialog really opened and took the queued answer.
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_TRUE(ui.Unexpected().isEmpty());

    // Cancelling the group choice leaves the number as it was.
    ui.AnswerModal(int(IDCANCEL));
    edit.Button()->click();
    EXPECT_EQ(edit.GetData(), QStringLiteral("6703-CD00008"));
}

TEST_P(DbControlsRunning, DuplicateCheckKnowsTheDocumentsOwnNumber)
{
    // The second number holds an apostrophe, which would end an SQL string if it were pasted into
    // the query text.
    addDocs({QStringLiteral("6703-AB00041"), QStringLiteral("O'Brien-1")});
    CBRunningEdit edit;
    edit.SetOption(&db(), QStringLiteral("TestDoc"), QStringLiteral("YYMM-@@#####"), {}, QStringLiteral("DocNo"));
    // The form with an argument checks the given text and does not need the field to hold it.
    EXPECT_EQ(edit.IsDuplicate(QStringLiteral("6703-AB00041")), 1);
    EXPECT_EQ(edit.IsDuplicate(QStringLiteral("O'Brien-1")), 1);
    EXPECT_EQ(edit.IsDuplicate(QStringLiteral("6703-AB00042")), 0);
    // As a pattern, the underscore would match the last digit of 6703-AB00041 and report a
    // duplicate.
    EXPECT_EQ(edit.IsDuplicate(QStringLiteral("6703-AB0004_")), 0) << "compared exactly, not as a pattern";

    // A loaded document: its own number is not a duplicate of itself.
    edit.SetData(QStringLiteral("6703-AB00041"));
    EXPECT_EQ(edit.IsDuplicate(), 1);
    // Called after SetData, because the mark belongs to the number then in the field. It does not
    // switch the check off: another taken number is still reported below.
    edit.SetDuplicate(0);
    EXPECT_EQ(edit.IsDuplicate(), 0);
    // Typing another taken number is caught again.
    edit.SetData(QStringLiteral("O'Brien-1"));
    EXPECT_EQ(edit.IsDuplicate(), 1);
    // A new record forgets the mark.
    edit.ClearData();
    EXPECT_TRUE(edit.GetData().isEmpty());
    // The same number as before the clear, now without the mark, counts as taken again.
    edit.SetData(QStringLiteral("6703-AB00041"));
    EXPECT_EQ(edit.IsDuplicate(), 1);
}

TEST_P(DbControlsRunning, TargetsNotInTheSchemaAreRefused)
{
    addDocs({QStringLiteral("6703-AB00041")});
    struct Target {
        const char* table;
        const char* column;
    };
    // Two targets name a table or column that does not exist, and two carry extra SQL behind a
    // real name. Names cannot be bound as parameters, so they have to be checked against the
    // schema before they go into a statement.
    const std::vector<Target> targets = {
        {"NoSuchTable", "DocNo"},
        {"TestDoc", "NoSuchColumn"},
        {"TestDoc; DROP TABLE TestDoc", "DocNo"},
        {"TestDoc", "DocNo FROM TestDoc --"},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.table);
        CBRunningEdit edit;
        edit.SetOption(&db(), QString::fromUtf8(t.table), QStringLiteral("YYMM-@@#####"), {},
                       QString::fromUtf8(t.column));
        // A known value is placed in the field to show that a refused draw leaves it untouched.
        edit.SetData(QStringLiteral("kept"));
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        EXPECT_FALSE(edit.RunningAgain(QStringLiteral("AB")));
        EXPECT_EQ(edit.GetData(), QStringLiteral("kept"));
        EXPECT_EQ(ui.Messages().size(), 1);
        // The number does exist in TestDoc, yet a refused target yields 0. For such a target, 0
        // does not mean that the number is free.
        EXPECT_EQ(edit.IsDuplicate(QStringLiteral("6703-AB00041")), 0);
    }
    // The table and its row are still there after every target, so the DROP TABLE in the third one
    // was not executed.
    EXPECT_EQ(count(QStringLiteral("TestDoc")), 1);
}

TEST_P(DbControlsRunning, UserDocumentGroupsByType)
{
    // CD already has number 2 for March and AB has none, so the result tells which group was used.
    addDocs({QStringLiteral("6703-CD00002")});
    CBRunningEdit edit;
    edit.SetOption(&db(), QStringLiteral("TestDoc"), QStringLiteral("YYMM-@@#####"),
                   {QStringLiteral("AB"), QStringLiteral("CD")}, QStringLiteral("DocNo"));
    edit.SetRunningDate(QStringLiteral("2024/03/20"));
    // Before any user groups are set, the answer is empty and does not fall back to the groups
    // given in SetOption.
    EXPECT_TRUE(edit.GetUserDocGroup(0).isEmpty());
    edit.SetUserDocGroups({QStringLiteral("AB"), QStringLiteral("CD")});
    // The type is a zero-based position in the user's list, and a position past its end gives an
    // empty string.
    EXPECT_EQ(edit.GetUserDocGroup(1), QStringLiteral("CD"));
    EXPECT_TRUE(edit.GetUserDocGroup(2).isEmpty());
    ZQScriptedUi ui;
    ASSERT_TRUE(edit.RunningAgain(edit.GetUserDocGroup(1)));
    EXPECT_EQ(edit.GetData(), QStringLiteral("6703-CD00003"));
    // The older calling form passes the date: that date's month, in the user's own first group.
    ASSERT_TRUE(edit.RunningAgain(QStringLiteral("2024/05/01")));
    EXPECT_EQ(edit.GetData(), QStringLiteral("6705-AB00001"));
    EXPECT_EQ(edit.DefaultGroup(), QStringLiteral("AB"));
}

} // namespace

// Registers the parameterised tests of this fixture. The plain format test above is a suite of its
// own and does not depend on it.
ZQ_INSTANTIATE_DB_TEST(DbControlsRunning);
