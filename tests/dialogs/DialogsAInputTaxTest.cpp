// The input-tax adjustment as the accountant uses it: ranges typed, Process
// pressed, tax groups and filing dates typed into the grid, Update pressed,
// then the rows of ZQInputTax looked at.
#include "DialogsAFixture.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CLIBDlgAdjInputTax.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Drives CLIBDlgAdjInputTax with simulated keys and clicks, then checks the grid, the messages and
// the ZQInputTax rows that result. SetUp seeds four rows before each test. A test first queues a
// lambda in ZQScriptedUi and then calls DoModal; the lambda works on the open dialog and carries
// what it saw out through locals captured by reference. The queue has to be filled before DoModal,
// and the grid is read before the lambda returns.
class DialogsAInputTax : public DialogsADb {
protected:
    void SetUp() override
    {
        DialogsADb::SetUp();
        // A skip or fatal failure raised in the base SetUp leaves only that function, so it has to
        // be asked about here; otherwise the insert below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Dates shown in the Buddhist era: 2569 is 2026.
        exec("INSERT INTO ZQInputTax (DocNo, DocDate, ApCode, TaxNo, TaxDate, ShortTaxDesc, TaxRate, BeforeTaxAmount, "
             "TaxAmount, TaxGroup) VALUES "
             "('P1', '2026/03/01', 'V1', 'T1', '2026/03/01', 'Paper', 7, 1000, 70, 'G0'), "
             "('P2', '2026/03/05', 'V2', 'T2', '2026/03/04', 'Ink', 7, 2000, 140, NULL), "
             "('P3', '2026/03/10', 'V3', 'T3', '2026/03/09', 'Desk', 7, 3000, 210, NULL), "
             "('P4', '2026/03/05', 'V1', '', '2026/03/05', 'No number', 7, 10, 0.7, NULL)");
    }
    int rowOrder(const char* docNo) { return scalar("SELECT RowOrder FROM ZQInputTax WHERE DocNo = ?", {docNo}).toInt(); }
    // Returns the descriptions in grid order, so comparisons check the order of the rows as well
    // as which ones are there.
    static QStringList listed(CLIBDlgAdjInputTax* d)
    {
        QStringList out;
        for (int r = 0; r < d->m_Grid->GetRecordCount(); ++r)
            out << d->m_Grid->GetData(CLIBDlgAdjInputTax::ColDesc, r);
        return out;
    }
    static void type(CBMergeEdit* f, const QString& text)
    {
        f->setFocus();
        // The selection makes the typed keys replace the old content. Empty text sends no keys and
        // leaves the field as it was, which is enough for the new dialog each case opens.
        f->lineEdit()->selectAll();
        QTest::keyClicks(f->lineEdit(), text);
    }
    // click() returns after the button's handlers have run, so results can be read on the next
    // line. Of the ids used here, 1388 lists the rows, 1987 saves the grid and 1390 sets the
    // filing dates of the whole table.
    static void press(CLIBDlgAdjInputTax* d, int id) { d->GetDlgItemT<QPushButton>(id)->click(); }
};

TEST_P(DialogsAInputTax, ProcessListsTheRowsOfTheRangesGiven)
{
    struct Case {
        const char* docFrom;
        const char* docTo;
        const char* taxFrom;
        const char* taxTo;
        const char* apFrom;
        const char* apTo;
        QStringList expected;
    };
    // Dates are typed as day/month/year, 543 years ahead: 05/03/2569 is 2026/03/05, the document
    // date of P2 and P4. Both ends of a range count: tax dates 04/03 to 09/03 take in P2 on the
    // 4th and P3 on the 9th and leave out P1 on the 1st.
    const Case cases[] = {
        {"", "", "", "", "", "", {"Paper", "Ink", "Desk", "No number"}},
        {"05/03/2569", "", "", "", "", "", {"Ink", "No number"}},               // that very date only
        {"", "05/03/2569", "", "", "", "", {"Paper", "Ink", "Desk", "No number"}}, // a last date alone filters nothing
        {"01/03/2569", "05/03/2569", "", "", "", "", {"Paper", "Ink", "No number"}},
        {"", "", "04/03/2569", "09/03/2569", "", "", {"Ink", "Desk", "No number"}},
        {"", "", "", "", "V1", "", {"Paper", "No number"}},                     // that supplier only
        {"", "", "", "", "V2", "V3", {"Ink", "Desk"}},
        {"01/03/2569", "31/03/2569", "", "", "V1", "V2", {"Paper", "Ink", "No number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringList({c.docFrom, c.docTo, c.taxFrom, c.taxTo, c.apFrom, c.apTo}).join('|').toStdString());
        ZQScriptedUi ui;
        QStringList shown;
        ui.AnswerModal([&](QDialog* dlg) {
            // The cast is unchecked, so answers must be queued in the order in which the dialogs
            // open.
            auto* d = static_cast<CLIBDlgAdjInputTax*>(dlg);
            ShowForTyping(d);
            type(d->m_DocDateFrom, c.docFrom);
            type(d->m_DocDateTo, c.docTo);
            type(d->m_TaxDateFrom, c.taxFrom);
            type(d->m_TaxDateTo, c.taxTo);
            type(d->m_ApCodeFrom, c.apFrom);
            type(d->m_ApCodeTo, c.apTo);
            press(d, 1388);
            shown = listed(d);
            return IDCANCEL;
        });
        CLIBDlgAdjInputTax dlg;
        dlg.DoModal();
        EXPECT_EQ(shown, c.expected);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

TEST_P(DialogsAInputTax, UpdateWritesTypedGroupsAndFilingDates)
{
    ZQScriptedUi ui;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CLIBDlgAdjInputTax*>(dlg);
        ShowForTyping(d);
        press(d, 1388);
        CBInputListWnd* g = d->m_Grid;
        EXPECT_EQ(g->GetData(CLIBDlgAdjInputTax::ColBase, 1), "2,000.00");
        // Grid rows follow the listing: 0 is P1, 1 is P2, 2 is P3 and 3 is P4. Row 2 gets no
        // typing, which is what the P3 check below rests on.
        TypeCell(g, CLIBDlgAdjInputTax::ColGroup, 0, "G1");
        TypeCell(g, CLIBDlgAdjInputTax::ColTaxDate2, 0, "15/04/2569");
        TypeCell(g, CLIBDlgAdjInputTax::ColGroup, 1, "G2");             // no filing date: its tax date
        TypeCell(g, CLIBDlgAdjInputTax::ColGroup, 3, "GX");             // no tax number: skipped
        TypeCell(g, CLIBDlgAdjInputTax::ColTaxDate2, 3, "20/04/2569");
        press(d, 1987);
        return IDCANCEL;
    });
    CLIBDlgAdjInputTax dlg;
    dlg.DoModal();
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("COMPLETE_DONE"))});
    // P1 started with G0, so G1 shows that a typed group replaces a stored one; 15/04/2569 is
    // stored as 2026/04/15.
    EXPECT_EQ(scalar("SELECT TaxGroup || ' ' || TaxDate2 FROM ZQInputTax WHERE DocNo = 'P1'"), "G1 2026/04/15");
    EXPECT_EQ(scalar("SELECT TaxGroup || ' ' || TaxDate2 FROM ZQInputTax WHERE DocNo = 'P2'"), "G2 2026/03/04");
    // Joining NULL with || gives NULL, so the leading blank also shows that the group of P3, NULL
    // at the start, is now empty text.
    EXPECT_EQ(scalar("SELECT TaxGroup || ' ' || TaxDate2 FROM ZQInputTax WHERE DocNo = 'P3'"), " 2026/03/09")
        << "a line left as it was gets its tax date as filing date";
    // The OR makes a write to either column count, although both were typed for this row.
    EXPECT_EQ(count("ZQInputTax", "DocNo = 'P4' AND (TaxGroup IS NOT NULL OR TaxDate2 IS NOT NULL)"), 0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAInputTax, UpdateThatCannotSaveEveryLineSavesNoneAndSaysSo)
{
    ZQScriptedUi ui;
    QStringList afterEmptyGrid;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CLIBDlgAdjInputTax*>(dlg);
        ShowForTyping(d);
        press(d, 1987); // nothing listed yet: nothing to save
        // Copied now, because the list of messages grows with the second save.
        afterEmptyGrid = ui.Messages();
        press(d, 1388);
        TypeCell(d->m_Grid, CLIBDlgAdjInputTax::ColGroup, 0, "G1");
        TypeCell(d->m_Grid, CLIBDlgAdjInputTax::ColGroup, 1, "G2");
        // Another user removes the second row meanwhile.
        exec("DELETE FROM ZQInputTax WHERE DocNo = 'P2'");
        // P1 stands before the missing P2 in the grid, so its line may already be written when P2
        // fails; the checks below want that undone too.
        press(d, 1987);
        return IDCANCEL;
    });
    CLIBDlgAdjInputTax dlg;
    dlg.DoModal();
    EXPECT_EQ(afterEmptyGrid, QStringList{ZQRes(QStringLiteral("COMPLETE_DONE"))});
    // at(1) needs two entries, so a wrong count must end the test here.
    ASSERT_EQ(ui.Messages().size(), 2);
    EXPECT_EQ(ui.Messages().at(1), ZQRes("SAVEDETAIL_NOTCOMPLETE")) << "never \"Complete\" after a failed save";
    EXPECT_EQ(scalar("SELECT TaxGroup FROM ZQInputTax WHERE DocNo = 'P1'"), "G0");
    // This covers the default as well: P3 must not have been given its tax date as filing date.
    EXPECT_EQ(count("ZQInputTax", "TaxDate2 IS NOT NULL"), 0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAInputTax, FilingDatesOfTheWholeTableFollowTheTaxDatesOnlyAfterYes)
{
    ZQScriptedUi ui;
    // Answers are used in the order queued: No for the first press of 1390, Yes for the second.
    ui.Answer(IDNO);
    ui.Answer(IDYES);
    // Starts at -1 so that a script that never ran cannot pass for a count of zero.
    long afterNo = -1;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CLIBDlgAdjInputTax*>(dlg);
        ShowForTyping(d);
        type(d->m_ApCodeFrom, "V3"); // one row listed; the question covers the table
        press(d, 1388);
        press(d, 1390);
        afterNo = count("ZQInputTax", "TaxDate2 IS NOT NULL");
        press(d, 1390);
        return IDCANCEL;
    });
    CLIBDlgAdjInputTax dlg;
    dlg.DoModal();
    EXPECT_EQ(afterNo, 0);
    EXPECT_EQ(ui.Messages(), (QStringList{ZQRes(QStringLiteral("ADJTAX_CONFIRM")), ZQRes(QStringLiteral("ADJTAX_CONFIRM"))}));
    // All four rows match, P4 included: unlike Update, this step does not pass over a row without
    // a tax number. A row whose filing date is still NULL would not satisfy the equality.
    EXPECT_EQ(count("ZQInputTax", "TaxDate2 = TaxDate"), 4);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAInputTax, SupplierPickedFromTheFindListFillsTheFieldThatAsked)
{
    exec("INSERT INTO ZQAP (Code, Name1) VALUES ('V1', 'Paper shop'), ('V2', 'Ink shop')");
    // The find list is described by data: this row names its table and sort field, the next insert
    // its single column. Sorting by code puts V2 in the second row, the one the script picks.
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) "
         "VALUES ('ApTransConfig', 'ZQAP', 'ZQAP', 'ZQAP.Code', 'Suppliers')");
    exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) "
         "VALUES ('ApTransConfig', 'ZQAP.Code', 'Code', 100, 0)");
    ZQScriptedUi ui;
    QString from, to;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CLIBDlgAdjInputTax*>(dlg);
        ShowForTyping(d);
        // Queued from inside the running script, because the list opens only when PressButton is
        // called below.
        ui.AnswerModal([](QDialog* l) { // the supplier list: the second row
            auto* list = qobject_cast<CExQListDlg*>(l);
            list->Table()->setCurrentCell(1, 0);
            list->OkButton()->click();
            return int(IDOK);
        });
        d->m_ApCodeFrom->PressButton();
        ui.AnswerModal(IDCANCEL); // closed without a pick
        d->m_ApCodeTo->PressButton();
        // Both fields are read after both lists have closed, so a pick that landed in the wrong
        // field, or a cancel that wrote something, would show.
        from = d->m_ApCodeFrom->GetData();
        to = d->m_ApCodeTo->GetData();
        press(d, 1388);
        EXPECT_EQ(listed(d), QStringList{"Ink"});
        return IDCANCEL;
    });
    CLIBDlgAdjInputTax dlg;
    dlg.DoModal();
    EXPECT_EQ(from, "V2");
    EXPECT_EQ(to, "");
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// TEST_P bodies run only for a suite that is instantiated.
ZQ_INSTANTIATE_DB_TEST(DialogsAInputTax);
