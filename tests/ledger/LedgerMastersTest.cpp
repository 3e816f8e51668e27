// The journal books and the account groups edited in their grids as a clerk
// does: codes typed, repeated and mended, defaults asked for; then the tables
// read back.

#include "CGLDlgAccountGroup.h"
#include "ZQSampleData.h"
#include "ZQTestSample.h"
#include "CGLDlgGLBook.h"
#include "LedgerFixture.h"
#include "ZQTestPicker.h"
#include "ZQLedgerMasterGrid.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QTableWidget>

// Drives the journal book and account group dialogs through their grids and compares the stored
// tables with what was typed. Every test seeds rows with SQL, opens a dialog with OnInitDialog and
// enters cells through the type helper. A ZQScriptedUi holds the answers to the messages a step
// raises and records their texts. The steps within a test share one dialog and one grid, so each
// starts from what the step before it left, and their order matters.
class LedgerMastersTest : public LedgerFormFixture {
protected:
    static void type(QTableWidget* g, int row, int col, const QString& text) { ZQSetGridText(g, row, col, text); }
};

TEST_P(LedgerMastersTest, JournalBooksCheckedAgainstEveryRowAndReplacedWhole)
{
    // Two equal codes already stored pass no longer: every row is checked.
    exec("INSERT INTO ZQGLBook (Code, Name, TitleName) VALUES ('GL', 'General', 'JV'), ('GL', 'Again', 'JV2'), "
         "('PV', 'Payments', 'PV')");
    CGLDlgGLBook dlg;
    dlg.OnInitDialog();
    QTableWidget* g = dlg.Grid();
    ASSERT_EQ(g->rowCount(), 4) << "three books and the row to type into";
    // Row 1 changes from GL to PV, which row 2 already holds, so typing and saving each complain.
    // 16 characters are refused and 15 are accepted. The blank code goes into row 3, the typing
    // row, and must not stop the save.
    const struct {
        int row;
        const char* code;
        QStringList shown; // while typing, then on saving
        bool saved;
    } steps[] = {
        {0, "GL", {ZQRes("CANNOT_SAVE_BOOKCODE_IS_REPEATED")}, false},                              // as loaded
        {1, "PV", {ZQRes("MSG_DATA_REPEATED"), ZQRes("CANNOT_SAVE_BOOKCODE_IS_REPEATED")}, false}, // typed over
        {1, "1234567890123456", {ZQRes("MESS_CODE_NOT_LENGTH_15")}, false},
        {1, "123456789012345", {ZQRes("SAVE_COMPLETE")}, true},
        {3, "   ", {ZQRes("SAVE_COMPLETE")}, true}, // a code of blanks is not saved
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.code);
        // The script has to exist before anything is typed, because a repeated code already raises
        // its message while the cell is being set.
        ZQScriptedUi ui;
        // One OK is queued for each expected message, so the PV step gets two, one for typing and
        // one for saving.
        for (int i = 0; i < s.shown.size(); ++i)
            ui.Answer(IDOK);
        // Row 0 is saved just as it was loaded. Typing its code again could bring a message that
        // belongs to the typing and not to the save.
        if (s.row != 0)
            type(g, s.row, 0, QString::fromLatin1(s.code));
        EXPECT_EQ(dlg.OnSave(), s.saved);
        EXPECT_EQ(ui.Messages(), s.shown);
    }
    // Row 1 changed only its code, so Again and JV2 now stand under the new code and the second GL
    // is gone.
    EXPECT_EQ(storedRows("SELECT Code, Name, TitleName FROM ZQGLBook ORDER BY Code"),
              (QStringList{"123456789012345|Again|JV2", "GL|General|JV", "PV|Payments|PV"}));

    for (int answer : {IDNO, IDYES}) {
        ZQScriptedUi ui;
        ui.Answer(answer);
        // Agreeing to the defaults is followed by one more message, which needs its own OK.
        if (answer == IDYES)
            ui.Answer(IDOK);
        EXPECT_EQ(dlg.CreateDefaultBooks(), answer == IDYES);
    }
    // The five defaults replace the three books saved above and are not added to them.
    EXPECT_EQ(storedRows("SELECT Code FROM ZQGLBook ORDER BY Code"), (QStringList{"01", "02", "03", "04", "05"}));
    EXPECT_EQ(scalar("SELECT TitleName FROM ZQGLBook WHERE Code = '05'"), QString::fromUtf8("ใบสำคัญทั่วไป"));
    EXPECT_EQ(g->rowCount(), 6) << "the grid shows what was written";
}

TEST_P(LedgerMastersTest, AccountGroupsNeedTheirOwnCodesAndCollectPickedAccounts)
{
    exec("INSERT INTO ZQAccGroup (Code, Name, AccGroup) VALUES ('AG1', 'Cash', '1110')");
    CGLDlgAccountGroup dlg;
    dlg.OnInitDialog();
    QTableWidget* g = dlg.Grid();
    ASSERT_EQ(g->rowCount(), 2);
    dlg.AddAccount(0, "1120");
    EXPECT_EQ(g->item(0, 2)->text(), "1110:1120") << "picked after those already there";
    // The start of a code typed after the last account narrows the chart list and gives way to the account picked.
    g->item(0, 2)->setText("1110:1120:114");
    {
        ZQScriptedUi ui;
        QStringList offered;
        AnswerListChoice(ui, QStringLiteral("1140"), &offered);
        dlg.OnPickAccount(0);
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_EQ(offered, QStringList{"1140"});
    }
    EXPECT_EQ(g->item(0, 2)->text(), "1110:1120:1140");
    // The picked 1140 is taken out again, since the rows read back at the end expect 1110:1120.
    g->item(0, 2)->setText("1110:1120");
    // The cases build on each other: row 1 loses its repeated AG1 and stays without a code, so row
    // 2 without a code makes the second such row.
    const struct {
        const char* name;
        int row;
        const char* code;
        const char* accounts;
        bool ok;
    } cases[] = {
        {"same code twice", 1, "AG1", "4100", false},
        {"a group without a code", 1, "", "4100", true}, // one such row alone is left out
        {"two groups without a code", 2, "", "5100", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        type(g, c.row, 2, QString::fromLatin1(c.accounts));
        type(g, c.row, 0, QString::fromLatin1(c.code));
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        dlg.OnOK();
        // OnOK returns nothing here, so an empty message list is the sign that the save went
        // through.
        EXPECT_EQ(ui.Messages().isEmpty(), c.ok) << ui.LastMessage().toStdString();
        if (!c.ok)
            EXPECT_EQ(ui.LastMessage(), ZQRes("ID_REPEAT_CHECKAGENT"));
    }
    // With a code in row 2 only row 1 is left without one, and its 4100 is dropped from what is
    // stored.
    type(g, 2, 0, "AG2");
    {
        ZQScriptedUi ui;
        dlg.OnOK();
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
    }
    // AG2 was never given a name, so its Name is null and COALESCE shows it as a dash.
    EXPECT_EQ(storedRows("SELECT Code, COALESCE(Name, '-'), AccGroup FROM ZQAccGroup ORDER BY Code"),
              (QStringList{"AG1|Cash|1110:1120", "AG2|-|5100"}));
}

TEST_P(LedgerMastersTest, AccountGroupTemplateAddsTheGroupsTheCompanyLacks)
{
    QString error;
    const QString sample = ZQTestExampleData(tempDir(), &error);
    ASSERT_FALSE(sample.isEmpty()) << error.toStdString();
    exec("INSERT INTO ZQAccGroup (Code, Name, AccGroup) VALUES ('CASH', 'Our cash', '1110')");
    CGLDlgAccountGroup dlg;
    dlg.OnInitDialog();
    QTableWidget* g = dlg.Grid();
    type(g, 1, 0, "MY1"); // a group being typed, not saved yet
    type(g, 1, 2, "5200");
    // Lists the codes in grid order. A row may have no item in column 0, hence the null test
    // before the text is read.
    const auto codes = [g] {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0) && !g->item(r, 0)->text().isEmpty())
                out << g->item(r, 0)->text();
        return out;
    };
    {
        // No, and a cancelled file choice, copy nothing.
        ZQScriptedUi ui;
        ui.Answer(IDNO);
        EXPECT_FALSE(dlg.OnLoadTemplate());
        ui.Answer(IDYES);
        // An empty path stands for a file choice that was cancelled.
        ui.AnswerFile(QString());
        EXPECT_FALSE(dlg.OnLoadTemplate());
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    // Only the seeded CASH is stored; the typed MY1 is still in the grid alone.
    EXPECT_EQ(count("ZQAccGroup"), 1);
    // The second load finds every code present and must add no row, yet it still returns true.
    for (int twice = 0; twice < 2; ++twice) {
        ZQScriptedUi ui;
        ui.Answer(IDYES);
        ui.AnswerFile(sample);
        EXPECT_TRUE(dlg.OnLoadTemplate());
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes("USE_TEMPLATE_YESNO")});
    }
    // The rows already in the grid come first, MY1 included, and the fifteen added groups follow.
    EXPECT_EQ(codes(), (QStringList{"CASH", "MY1", "AP", "AR", "ASSETS", "DEP", "EQ", "EQUITY", "EXP", "EXPENSES", "FA",
                                    "INCOME", "INV", "LIABILITIES", "OCA", "REV", "TAX"}))
        << "each group once";
    EXPECT_EQ(scalar("SELECT AccGroup FROM ZQAccGroup WHERE Code = 'CASH'"), "1110") << "the company's group is kept";
    // OK keeps the copied groups together with the typed one.
    ZQScriptedUi ui;
    // No answer is queued, as this save should ask and report nothing.
    dlg.OnOK();
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(storedRows("SELECT Code, AccGroup FROM ZQAccGroup ORDER BY Code"),
              (QStringList{"AP|2110:2120", "AR|1130:1140", "ASSETS|1000:1999", "CASH|1110", "DEP|2150", "EQ|3100:3300",
                           "EQUITY|3000:3999", "EXP|5100:5900", "EXPENSES|5000:5999", "FA|1210:1219", "INCOME|4000:4999",
                           "INV|1150", "LIABILITIES|2000:2999", "MY1|5200", "OCA|1160:1180", "REV|4100:4900",
                           "TAX|2160:2170"}));
}

ZQ_INSTANTIATE_DB_TEST(LedgerMastersTest);
