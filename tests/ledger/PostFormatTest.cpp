// The posting-format form driven as a clerk drives it: a format typed with
// its lines and saved, renamed, refused without a book or under a code in
// use, accounts checked as they are typed, the conditions of the chosen
// kind listed, formats and conditions loaded from a template database;
// then ZQGLFormat and ZQGLFormatSub read back.

#include "CGLFrmPostFormat.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQRegistry.h"
#include "ZQUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

// Tests fill the form through header() and line(), store it with save() and compare the text that
// lines() builds from ZQGLFormatSub. They count on the fixture's two stored formats, one of them
// DEP01 with seven lines, as the record that must survive refusals and template loads. The
// inventory method is a setting of the application object, not of the form, so it is set before
// the form is made and put back afterwards.
class PostFormatTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The books have to exist before the form is created, because header() picks one by its
        // code from the combo box.
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('RV', 'Receipts'), ('PV', 'Payments')");
        // IsHeader makes 1000 a title account, which the account check refuses as a posting
        // account.
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES ('1000', 'Current assets', 1)");
        // Kind 7 (customer deposits) takes the conditions of group 5, kind 8 (cash sales) those of group 6.
        exec("INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name) VALUES "
             "(5, 2, 1, 'Before tax'), (5, 0, 2, 'Periodic only'), (5, 1, 3, 'Perpetual only'), (6, 2, 1, 'Other group')");
        ZQApp().InventoryMethod = 0;
        // The factory finds the class by name. The pointer is tested before use, as a null result
        // stays null through the cast.
        form.reset(static_cast<CGLFrmPostFormat*>(ZQViewFactory::Create("CGLFrmPostFormat")));
        ASSERT_TRUE(form);
        form->InitialUpdate();
        showForm(form.get());
    }
    void TearDown() override
    {
        form.reset();
        // The setting outlives the form, so a test that ended with method 1 would otherwise pass
        // it on to the next.
        ZQApp().InventoryMethod = 0;
        LedgerFormFixture::TearDown();
    }
    void header(const QString& code, const QString& book, int kind)
    {
        form->SetDlgItemText(CGLFrmPostFormat::IDC_CODE, code);
        form->SetDlgItemText(CGLFrmPostFormat::IDC_NAME, QStringLiteral("Format ") + code);
        auto* b = form->GetDlgItemT<QComboBox>(CGLFrmPostFormat::IDC_BOOK);
        // findData gives -1 for a code the box does not hold, which leaves no book selected. The
        // index chosen for the kind is the number stored as FormatGroup: 7 here is read back as 7.
        b->setCurrentIndex(b->findData(book));
        form->GetDlgItemT<QComboBox>(CGLFrmPostFormat::IDC_KIND)->setCurrentIndex(kind);
    }
    // Types a line: account, then side (0 debit, 1 credit) and condition.
    void line(int row, const QString& account, const QString& side, const QString& condition)
    {
        // Typed rather than set, so that the form's account check runs. It fills in the name and
        // makes a new line a debit, which is what an empty side leaves in place.
        TypeIntoGrid(form->Grid(), CGLFrmPostFormat::COL_ACCOUNT, row, account);
        if (!side.isEmpty())
            form->Grid()->SetData(side, CGLFrmPostFormat::COL_SIDE, row);
        if (!condition.isEmpty())
            TypeIntoGrid(form->Grid(), CGLFrmPostFormat::COL_CONDITION, row, condition);
    }
    QStringList save()
    {
        ZQScriptedUi ui;
        form->RecSave();
        // A prompt the script did not foresee fails the test here. A save that went through gives
        // an empty list, so callers compare with QStringList().
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('|')).toStdString();
        return ui.Messages();
    }
    // The stored lines of a format: "line:account:side:condition".
    std::string lines(const QString& code)
    {
        // Accounts are trimmed so that padding from the database does not count. An unknown code
        // gives an empty text, while a failed query gives "cannot read".
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT LineNumber, AccountCode, IsDebit, Condition FROM ZQGLFormatSub WHERE Code = ? "
                                    "ORDER BY LineNumber"),
                     {code}))
            return "cannot read";
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1:%2:%3:%4").arg(rs.GetFieldValue(1), rs.GetFieldValue(2).trimmed(), rs.GetFieldValue(3),
                                                     rs.GetFieldValue(4));
        return out.join(QLatin1Char(' ')).toStdString();
    }
    QStringList conditionNames() const
    {
        // Names are taken in display order, so the comparisons check the sorting too.
        QStringList out;
        for (int i = 0; i < form->ConditionList()->topLevelItemCount(); ++i)
            out << form->ConditionList()->topLevelItem(i)->text(0);
        return out;
    }
    std::unique_ptr<CGLFrmPostFormat> form;
};

TEST_P(PostFormatTest, FormatSavedWithItsLinesAndRenamedWithThem)
{
    form->OnRecNew();
    header("REC01", "RV", 7);
    line(0, "1110", "", "4");
    line(1, "2150", "1", "1");
    // A row left without an account is skipped; the next keeps its grid index.
    form->Grid()->SetData(QStringLiteral("9"), CGLFrmPostFormat::COL_CONDITION, 2);
    // Row 2 must become a record, though it has no account, so that row 3 can be typed below it.
    form->Grid()->AppendRow();
    line(3, "2160", "1", "2");
    EXPECT_EQ(save(), QStringList());
    EXPECT_EQ(scalar("SELECT Name || '|' || FormatGroup || '|' || GLBookCode || '|' || IsDefault FROM ZQGLFormat "
                     "WHERE Code = 'REC01'"),
              "Format REC01|7|RV|0");
    // LineNumber is the grid index, so the skipped row leaves a gap: 0, 1, 3.
    EXPECT_EQ(lines("REC01"), "0:1110:0:4 1:2150:1:1 3:2160:1:2");

    ASSERT_EQ(form->LoadRecord(QStringLiteral("REC01")), 1);
    // The name was not typed by the test; the form has to find it from account 2150.
    EXPECT_EQ(form->Grid()->GetData(CGLFrmPostFormat::COL_NAME, 1), QStringLiteral("Deposits received"));
    // Changing the code of a loaded record renames it. The checks below want both the header and
    // the lines gone from REC01 and present under REC02.
    form->SetDlgItemText(CGLFrmPostFormat::IDC_CODE, QStringLiteral("REC02"));
    form->CheckDlgButton(CGLFrmPostFormat::IDC_DEFAULT, true);
    EXPECT_EQ(save(), QStringList());
    EXPECT_EQ(count("ZQGLFormat", "Code = 'REC01'"), 0);
    EXPECT_EQ(scalar("SELECT IsDefault FROM ZQGLFormat WHERE Code = 'REC02'"), "1");
    EXPECT_EQ(lines("REC01"), "");
    EXPECT_EQ(lines("REC02"), "0:1110:0:4 1:2150:1:1 2:2160:1:2");

    ASSERT_EQ(form->LoadRecord(QStringLiteral("REC02")), 1);
    {
        ZQScriptedUi ui;
        // The delete asks first; the scripted yes lets it go on.
        ui.Answer(IDYES);
        form->RecDelete();
    }
    EXPECT_EQ(count("ZQGLFormat", "Code = 'REC02'"), 0);
    EXPECT_EQ(count("ZQGLFormatSub", "Code = 'REC02'"), 0);
}

TEST_P(PostFormatTest, RefusedSavesLeaveTheStoredFormatAlone)
{
    const struct {
        const char* code;
        const char* book;
        QStringList shown;
    } cases[] = {
        {"", "RV", {}},                                            // no code: refused without a word
        {"NEW01", "", {ZQRes("CANNOT_SAVE_NOTACCOUNTCODE")}},      // no journal book
        {"DEP01", "RV", {ZQRes("GL_CANNOT_SAVE")}},                // the code of another format
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Starting a new record matters for DEP01: the code then belongs to another format,
        // whereas on the loaded DEP01 it would be the record's own.
        form->OnRecNew();
        header(QString::fromLatin1(c.code), QString::fromLatin1(c.book), 3);
        // A valid line is typed in each case, so that missing lines cannot be the reason for the
        // refusal.
        line(0, "5100", "0", "1");
        EXPECT_EQ(save(), c.shown);
    }
    EXPECT_EQ(count("ZQGLFormat"), 2);
    EXPECT_EQ(count("ZQGLFormat", "Code = 'NEW01'"), 0);
    // An overwritten record would read "Format DEP01|3", from the name and kind that header()
    // typed.
    EXPECT_EQ(scalar("SELECT Name || '|' || FormatGroup FROM ZQGLFormat WHERE Code = 'DEP01'"), "Deposit|7");
    EXPECT_EQ(count("ZQGLFormatSub", "Code = 'DEP01'"), 7);
}

TEST_P(PostFormatTest, LineAccountsAreCheckedAsTyped)
{
    const struct {
        const char* account;
        const char* message; // nullptr: taken
        const char* name;
    } cases[] = {
        {"1110", nullptr, "Cash"},
        {"1000", "CANNOT_DO_TITLE_GL", ""},
        {"9999", "NO_GL_CODE", ""},
    };
    form->OnRecNew();
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        ZQScriptedUi ui;
        TypeIntoGrid(form->Grid(), CGLFrmPostFormat::COL_ACCOUNT, row, QString::fromLatin1(c.account));
        EXPECT_EQ(ui.Messages(), c.message ? QStringList{ZQRes(QString::fromLatin1(c.message))} : QStringList());
        // A refused account is cleared from its cell, and its name stays empty.
        EXPECT_EQ(form->Grid()->GetData(CGLFrmPostFormat::COL_ACCOUNT, row), c.message ? QString() : QString::fromLatin1(c.account));
        EXPECT_EQ(form->Grid()->GetData(CGLFrmPostFormat::COL_NAME, row), QString::fromLatin1(c.name));
        if (!c.message)
            EXPECT_EQ(form->Grid()->GetData(CGLFrmPostFormat::COL_SIDE, row), QStringLiteral("0")) << "a new line is a debit";
        // Move on only if the grid kept a record at this row. With row 0 and one record, 1 > 0
        // leads to row 1; with no record the next account is typed into the same place.
        if (form->Grid()->GetRecordCount() > row)
            ++row;
    }
}

TEST_P(PostFormatTest, CheckingAnAccountAgainKeepsTheSideChosen)
{
    form->OnRecNew();
    header("CR01", "RV", 7);
    line(0, "2150", "1", "1");
    // Starting the next line checks the account above again.
    line(1, "1110", "", "4");
    // The repeated check must not apply the debit default again, or the credit would turn into 0.
    EXPECT_EQ(form->Grid()->GetData(CGLFrmPostFormat::COL_SIDE, 0), QStringLiteral("1"));
    // Replacing the account on an existing line keeps the side as well.
    TypeIntoGrid(form->Grid(), CGLFrmPostFormat::COL_ACCOUNT, 0, QStringLiteral("2160"));
    EXPECT_EQ(form->Grid()->GetData(CGLFrmPostFormat::COL_SIDE, 0), QStringLiteral("1"));
    EXPECT_EQ(save(), QStringList());
    EXPECT_EQ(lines("CR01"), "0:2160:1:1 1:1110:0:4");
}

TEST_P(PostFormatTest, ConditionsFollowTheKindAndTheInventoryMethod)
{
    // A condition's InventoryMethod of 2 fits both methods, 0 or 1 just that one. Kind 7 under
    // method 0 therefore lists the rows marked 2 and 0, and under method 1 those marked 2 and 1.
    const struct {
        int method, kind;
        QStringList names;
    } cases[] = {
        {0, 7, {"Before tax", "Periodic only"}},
        {1, 7, {"Before tax", "Perpetual only"}},
        {0, 8, {"Other group"}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ZQApp().InventoryMethod = c.method;
        auto* kind = form->GetDlgItemT<QComboBox>(CGLFrmPostFormat::IDC_KIND);
        // The first two cases share kind 7. Choosing the same index again would send no change
        // signal, and the list would still show the conditions of method 0.
        kind->setCurrentIndex(-1);
        kind->setCurrentIndex(c.kind);
        EXPECT_EQ(conditionNames(), c.names);
    }
    ZQApp().InventoryMethod = 0;
    // The last case left the list empty, so these names come from loading a format of kind 7.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("DEP01")), 1);
    EXPECT_EQ(conditionNames(), QStringList({"Before tax", "Periodic only"}));
}

TEST_P(PostFormatTest, TemplateGivesTheSetOfTheInventoryMethodOnce)
{
    // A template database with a different format in each set, and one the company has.
    const QString file = tempDir() + QStringLiteral("/template.db");
    QString error;
    ASSERT_TRUE(ZQTestMakeSqliteCompany(file, &error)) << error.toStdString();
    {
        // The block ends this connection before the form opens the same file.
        CQDataSource t;
        ASSERT_TRUE(t.Connect(QStringLiteral("Provider=SQLite;Data Source=") + file));
        // The tables ending in 2 hold the perpetual set, the others the periodic one. The
        // template's DEP01 differs in name and account and has one line, so an overwrite of the
        // company's own would show.
        for (const char* sql :
             {"INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode) VALUES ('PER01', 'Periodic sale', 11, 'SV'), "
              "('DEP01', 'Template deposit', 7, 'RV')",
              "INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('PER01', 0, '1110', 0, 1), "
              "('PER01', 1, '4100', 1, 2), ('DEP01', 0, '9999', 0, 1)",
              "INSERT INTO ZQGLFormat2 (Code, Name, FormatGroup, GLBookCode) VALUES ('PPT01', 'Perpetual sale', 11, 'SV')",
              "INSERT INTO ZQGLFormatSub2 (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('PPT01', 0, '1110', 0, 1)"})
            ASSERT_GE(t.Execute(QString::fromLatin1(sql)), 1) << sql;
    }
    const struct {
        int method;
        const char* copied;
        const char* lines;
    } cases[] = {{0, "PER01", "0:1110:0:1 1:4100:1:2"}, {1, "PPT01", "0:1110:0:1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        ZQApp().InventoryMethod = c.method;
        // The second run finds the format already there; copying it again would change the lines
        // or the count of formats.
        for (int twice = 0; twice < 2; ++twice) {
            ZQScriptedUi ui;
            ui.Answer(IDYES);
            ui.AnswerFile(file);
            ui.Answer(IDYES);
            form->LoadFormatTemplate();
            // Unused answers would mean that the load stopped before the file or the set's
            // question.
            EXPECT_TRUE(ui.AllAnswersUsed());
        }
        EXPECT_EQ(lines(QString::fromLatin1(c.copied)), c.lines);
    }
    // Two formats from the fixture plus PER01 and PPT01; the template's DEP01 adds none.
    EXPECT_EQ(count("ZQGLFormat"), 4);
    EXPECT_EQ(scalar("SELECT Name FROM ZQGLFormat WHERE Code = 'DEP01'"), "Deposit");
    EXPECT_EQ(count("ZQGLFormatSub", "Code = 'DEP01'"), 7);

    // Answering No to the set's question copies nothing.
    exec("DELETE FROM ZQGLFormat WHERE Code = 'PER01'");
    exec("DELETE FROM ZQGLFormatSub WHERE Code = 'PER01'");
    ZQApp().InventoryMethod = 0;
    ZQScriptedUi ui;
    ui.Answer(IDYES);
    ui.AnswerFile(file);
    ui.Answer(IDNO);
    form->LoadFormatTemplate();
    // The set's question is the second message. value(1) gives an empty text if there was none,
    // where an index would be out of range.
    EXPECT_EQ(ui.Messages().value(1), ZQRes("GLFORMAT_FOR_PERIODIC"));
    EXPECT_EQ(count("ZQGLFormat", "Code = 'PER01'"), 0);
}

TEST_P(PostFormatTest, ConditionTemplateAddsOnlyConditionsNotYetThere)
{
    // This load asks for no file: it looks for ExampleData.db in the data folder, so the setting
    // and the file name must agree.
    ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
    const QString file = tempDir() + QStringLiteral("/ExampleData.db");
    QString error;
    ASSERT_TRUE(ZQTestMakeSqliteCompany(file, &error)) << error.toStdString();
    {
        CQDataSource t;
        ASSERT_TRUE(t.Connect(QStringLiteral("Provider=SQLite;Data Source=") + file));
        ASSERT_EQ(t.Execute(QStringLiteral("INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name) VALUES "
                                           "(5, 2, 1, 'Before tax'), (5, 2, 4, 'Cash')")),
                  2);
    }
    for (int twice = 0; twice < 2; ++twice) {
        ZQScriptedUi ui;
        ui.Answer(IDYES);
        EXPECT_TRUE(form->LoadConditionTemplate());
    }
    // The setting would otherwise still point to this test's folder in later tests.
    ZQRegSetValue(QStringLiteral("DataFolder"), QString());
    // Three conditions from SetUp plus Cash; the template's "Before tax" is already there, and the
    // second run adds nothing.
    EXPECT_EQ(count("ZQGLCondition", "FormatGroup = 5"), 4);
    form->GetDlgItemT<QComboBox>(CGLFrmPostFormat::IDC_KIND)->setCurrentIndex(7);
    EXPECT_EQ(conditionNames(), QStringList({"Before tax", "Periodic only", "Cash"}));
}

ZQ_INSTANTIATE_DB_TEST(PostFormatTest);
