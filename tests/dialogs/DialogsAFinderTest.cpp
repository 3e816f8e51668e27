// The item finder as the clerk uses it: a text typed and Enter, narrowing
// steps, F7 and F8, items ticked with Space and sent with Enter.
#include "DialogsAFixture.h"

#include "CICDlgStockMasterFiding.h"
#include "ZQUi.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QTreeWidget>

// Fixture data for the finder. The colours split the 250 items into 125 red and 125 green, so
// narrowing by "red" has a known result that is larger than the 100 rows a new search shows.
class DialogsAFinder : public DialogsADb {
protected:
    void SetUp() override
    {
        DialogsADb::SetUp();
        // A skip or fatal failure in the base leaves only the base's SetUp, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // 250 items whose second name begins with "AP", every odd one red.
        QStringList values;
        // The number is padded to three digits, giving I001 with "AP001 red" and I002 with "AP002
        // green", so text order equals number order.
        for (int i = 1; i <= 250; ++i)
            values << QStringLiteral("('I%1', 'Item %1', 'AP%1 %2', 5, 10, 9, 8)")
                          .arg(i, 3, 10, QLatin1Char('0'))
                          .arg(i % 2 ? "red" : "green");
        exec("INSERT INTO ZQItem (Code, Name1, Name2, StockQty, SalePrice1, SalePrice2, SalePrice3) VALUES "
             + values.join(", "));
        // Holds "red" but doesn't begin with "AP". If narrowing searched all items and not the
        // earlier result, it would give 126 rows, not 125.
        exec("INSERT INTO ZQItem (Code, Name1, Name2) VALUES ('X1', 'Other', 'BANANA red')");
    }
    // Doesn't clear the field first; the text is typed into whatever the last step left there. An
    // empty text sends Enter alone.
    static void enter(CICDlgStockMasterFiding* d, const QString& text)
    {
        d->m_Search->setFocus();
        QTest::keyClicks(d->m_Search, text);
        QTest::keyClick(d->m_Search, Qt::Key_Return);
    }
    // Returns -1 for a file that can't be opened, so a missing step file differs from an empty
    // result, which gives 0.
    static int lines(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return -1;
        int n = 0;
        QTextStream s(&f);
        while (!s.atEnd())
            if (!s.readLine().isEmpty())
                ++n;
        return n;
    }
    static int rows(CICDlgStockMasterFiding* d) { return d->m_List->topLevelItemCount(); }
};

TEST_P(DialogsAFinder, StepsNarrowTheWholeResultNotJustTheRowsShown)
{
    ZQScriptedUi ui;
    struct Seen {
        int rows;
        QString prompt, path;
    };
    // Filled while the dialog is open and checked after it has closed.
    std::vector<Seen> seen;
    int file1 = -1, file2 = -1, file3 = -1;
    // Registered before DoModal(), which runs this script once the dialog is up.
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CICDlgStockMasterFiding*>(dlg);
        ShowForTyping(d);
        auto look = [&] { seen.push_back({rows(d), d->GetDlgItemText(1006), d->GetDlgItemText(1007)}); };
        enter(d, "AP");    // new search: a prefix test, at most 100 rows shown
        look();
        file1 = lines(CICDlgStockMasterFiding::StepFile(1));
        enter(d, "red");   // narrowing: a substring test over all 250
        look();
        file2 = lines(CICDlgStockMasterFiding::StepFile(2));
        enter(d, "RED");   // case counts
        look();
        file3 = lines(CICDlgStockMasterFiding::StepFile(3));
        enter(d, "");      // an empty Enter only moves the step on
        look();
        QTest::keyClick(d->m_Search, Qt::Key_F7); // back to the input of step 1: the new search's result
        look();
        QTest::keyClick(d->m_Search, Qt::Key_F7);
        look();
        QTest::keyClick(d->m_Search, Qt::Key_F8);
        look();
        enter(d, "red");
        look();
        enter(d, "5 ");    // trimmed: names holding "5"
        look();
        return IDCANCEL;
    });
    CICDlgStockMasterFiding dlg;
    dlg.DoModal();
    // Fatal, because the checks below index up to seen[8].
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0].rows, 100);
    // The list stops at 100 but the step file holds the full 250, which is what lets the next step
    // find 125.
    EXPECT_EQ(file1, 250);
    EXPECT_EQ(seen[0].prompt, "ค้นหาผลลัพธ์นี้ 1:");
    EXPECT_EQ(seen[0].path, "AP");
    EXPECT_EQ(seen[1].rows, 125);
    EXPECT_EQ(file2, 125);
    EXPECT_EQ(seen[1].path, "AP+red");
    EXPECT_EQ(seen[2].rows, 0);
    EXPECT_EQ(file3, 0);
    // The third step closes the round, so the prompt offers a new search again; the empty Enter
    // then moves it to the first narrowing prompt with the rows still at 0.
    EXPECT_EQ(seen[2].prompt, "ค้นหาใหม่:");
    EXPECT_EQ(seen[3].rows, 0);
    EXPECT_EQ(seen[3].prompt, "ค้นหาผลลัพธ์นี้ 1:");
    EXPECT_EQ(seen[4].rows, 250);
    EXPECT_EQ(seen[4].prompt, "ค้นหาผลลัพธ์นี้ 1:");
    // A second F7 has no earlier step to go to and keeps the 250 rows.
    EXPECT_EQ(seen[5].rows, 250);
    EXPECT_EQ(seen[6].rows, 250);
    EXPECT_EQ(seen[7].rows, 125);
    // Odd numbers from 1 to 250 holding a 5.
    int withFive = 0;
    // 25 odd numbers end in 5 and 8 more have a 5 in the tens (051, 053, 057, 059 and the same
    // from 151), 33 in all. Untrimmed, "5 " would match just the 25.
    for (int i = 1; i <= 250; i += 2)
        withFive += QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')).contains('5') ? 1 : 0;
    EXPECT_EQ(seen[8].rows, withFive);
    EXPECT_EQ(seen[8].prompt, "ค้นหาใหม่:");
    EXPECT_TRUE(CICDlgStockMasterFiding::StepFile(1).startsWith(tempDir())) << "the user's cache folder";
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAFinder, EnterInTheListSendsTheTickedItemsOrElseTheSelectedOne)
{
    struct Case {
        const char* name;
        double defaultQty;
        std::vector<int> ticked; // rows ticked with Space
        int selected;            // row selected last (-1: none)
        QStringList expected;
    };
    // The narrowed list holds the odd items, so row r is item 2r + 1: rows 1 and 3 are I003 and
    // I007. Ticks win over the selected row 0, and a default quantity of 0 is sent as 1.
    const Case cases[] = {
        {"two ticked", 0.0, {1, 3}, 0, {"I003$1.000000", "I007$1.000000"}},
        {"selected only", 2.5, {}, 2, {"I005$2.500000"}},
        {"nothing", 0.0, {}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQDlgOptions().DefaultLineQty = c.defaultQty;
        ZQScriptedUi ui;
        QStringList sent;
        ui.AnswerModal([&](QDialog* dlg) {
            auto* d = static_cast<CICDlgStockMasterFiding*>(dlg);
            ShowForTyping(d);
            enter(d, "AP");
            enter(d, "red");
            QTest::keyClick(d->m_Search, Qt::Key_F6);
            EXPECT_TRUE(d->m_List->hasFocus());
            d->m_List->clearSelection();
            // Space acts on the current item, so each row is made current before the key.
            for (int r : c.ticked) {
                d->m_List->setCurrentItem(d->m_List->topLevelItem(r));
                QTest::keyClick(d->m_List, Qt::Key_Space);
            }
            if (c.selected >= 0)
                d->m_List->setCurrentItem(d->m_List->topLevelItem(c.selected));
            else {
                // Both the current item and the selection are dropped, so Enter finds nothing to
                // send.
                d->m_List->setCurrentItem(nullptr);
                d->m_List->clearSelection();
            }
            QTest::keyClick(d->m_List, Qt::Key_Return);
            return IDCANCEL;
        });
        CICDlgStockMasterFiding dlg;
        // Connected before DoModal(), since the items are sent while the dialog is running.
        QObject::connect(&dlg, &CICDlgStockMasterFiding::ItemChosen, [&](const QString& t) { sent << t; });
        // Enter in the list closes the dialog with IDOK even when nothing is sent; the script's
        // IDCANCEL doesn't count by then.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(sent, c.expected);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

ZQ_INSTANTIATE_DB_TEST(DialogsAFinder);
