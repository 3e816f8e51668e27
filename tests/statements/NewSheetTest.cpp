// How a statement window starts, as the user chooses in the new-sheet dialog:
// an empty sheet, the statement wizard over the chart of accounts, a balance
// sheet from the script file, a standard file copied under a new name, and
// an existing file opened to edit or to print only.

#include "CFinanceDlgNewSheet.h"
#include "CMyXpFinanceSheet.h"
#include "StatementsFixture.h"
#include "ZQRegistry.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableWidget>

namespace {

// Gives each test a new statement window over the fixture's database, a data folder of its own,
// and scripted answers for the dialogs the window opens.
class StatementNewSheetTest : public StatementsFixture {
protected:
    void SetUp() override
    {
        StatementsFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used. TearDown still runs then, with view empty.
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser("ACC", 1);
        logon("ACC");
        // The folder is a stored setting that outlives the window, which is why TearDown empties
        // it again.
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        // A header account above the fixture's 1101 to 1103. The wizard test expects it as a
        // header row without a formula.
        put("ZQChartOfAccount", {{"Code", "1100"}, {"Name1", "Current assets"}, {"IsHeader", 1}, {"ACCLEVEL", 1}});
        view = std::make_unique<CMyXpFinanceSheet>();
        // The wizard's period box starts with this number, so the wizard test can tell it from the
        // 2 entered later.
        view->Ledger().m_nComputePeriod = 1;
    }
    void TearDown() override
    {
        // The window goes first, while the database and the folder it works with are still there.
        view.reset();
        ZQRegSetValue(QStringLiteral("DataFolder"), QString());
        StatementsFixture::TearDown();
    }

    // Answers the new-sheet dialog with a choice and, for 4 and 5, a list entry.
    void choose(int choice, int entry = -1)
    {
        // The answer is only queued here and runs when the window opens the dialog, after choose
        // has returned. That is why choice and entry are captured by value. Several queued answers
        // are used in the order they were given.
        ui.AnswerModal([choice, entry](QDialog* d) {
            auto* dlg = qobject_cast<CFinanceDlgNewSheet*>(d);
            EXPECT_NE(dlg, nullptr);
            // EXPECT_NE records a failure but goes on, so the null pointer needs its own exit.
            if (!dlg)
                return int(IDCANCEL);
            // The position in the array is the choice number: 0 for an empty sheet up to 5 for
            // printing only.
            const int ids[] = {CFinanceDlgNewSheet::IDC_EMPTY, CFinanceDlgNewSheet::IDC_WIZARD, CFinanceDlgNewSheet::IDC_BALANCE,
                               CFinanceDlgNewSheet::IDC_CASH_FLOW, CFinanceDlgNewSheet::IDC_EDIT, CFinanceDlgNewSheet::IDC_PRINT_ONLY};
            dlg->CheckDlgButton(ids[choice], true);
            // Checking the button is not relied on to call the handler. OnChoice is what enables
            // the file list for choices 4 and 5.
            dlg->OnChoice(choice);
            if (entry >= 0)
                dlg->GetDlgItemT<QListWidget>(CFinanceDlgNewSheet::IDC_FILES)->setCurrentRow(entry);
            dlg->OnOK();
            // OnOK may refuse to close, for instance with no file selected. The dialog then counts
            // as cancelled.
            return dlg->Result() == IDOK ? int(IDOK) : int(IDCANCEL);
        });
    }
    // A failed ASSERT leaves only this helper; the calling test goes on. The file is closed when f
    // goes out of scope.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The first-column text of every row, from top to bottom, so that one comparison covers both
    // the rows and their order.
    QStringList labels()
    {
        QStringList out;
        for (const auto& r : view->Sheet().m_lstRows)
            out << r->GetTextAt(0);
        return out;
    }

    // Declared before view, so it is built first and still exists while the window is being
    // destroyed.
    ZQScriptedUi ui;
    std::unique_ptr<CMyXpFinanceSheet> view;
};

TEST_P(StatementNewSheetTest, TheDialogListsTheSheetFilesAndNeedsOneToOpen)
{
    // Written out of order and with a foreign extension, so the expected list proves both the
    // sorting and the filter on sheet files.
    writeFile(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("b.wfs")), "x");
    writeFile(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("a.wfs")), "x");
    writeFile(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("notes.txt")), "x");
    CFinanceDlgNewSheet dlg(ZQApp().GetFomFolder());
    // Runs inside DoModal below. The inner dlg is the same dialog seen through the pointer it is
    // handed.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CFinanceDlgNewSheet*>(d);
        auto* list = dlg->GetDlgItemT<QListWidget>(CFinanceDlgNewSheet::IDC_FILES);
        EXPECT_EQ(dlg->Files(), (QStringList{ZQApp().GetMyRes(QStringLiteral("OPEN_OTHER_FORMAT")), "a.wfs", "b.wfs"}));
        EXPECT_FALSE(list->isEnabled());
        dlg->CheckDlgButton(CFinanceDlgNewSheet::IDC_EDIT, true);
        dlg->OnChoice(4);
        EXPECT_TRUE(list->isEnabled());
        // No entry chosen: OK leaves the dialog open.
        dlg->OnOK();
        EXPECT_EQ(dlg->Result(), 0); // not ended
        dlg->OnChoice(1);
        EXPECT_FALSE(list->isEnabled());
        dlg->OnChoice(4);
        // Entry 0 is the one for other formats, so index 2 is b.wfs. The double click selects it
        // and ends the dialog as OK would.
        dlg->OnFileDoubleClicked(2);
        return dlg->Result();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nChoice, 4);
    EXPECT_EQ(dlg.m_nSelected, 2);
    EXPECT_EQ(dlg.m_strSelected, QStringLiteral("b.wfs"));
}

TEST_P(StatementNewSheetTest, TheWizardBuildsColumnsTitlesAndChartRows)
{
    choose(1);
    // Second in the queue: the new-sheet dialog is answered first, and its choice 1 brings up the
    // wizard.
    ui.AnswerModal([this](QDialog* d) {
        auto* w = qobject_cast<CFinanceWizard*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return int(IDCANCEL);
        // On the first page Finish may be disabled or hidden; it only must not be both visible and
        // usable.
        EXPECT_FALSE(w->IsControlEnabled(CFinanceWizard::IDC_FINISH) && w->GetDlgItem(CFinanceWizard::IDC_FINISH)->isVisibleTo(w));
        ZQSheetPropertyFields& f = w->PropertyPage()->Fields();
        // A fourth column, then the third emptied: its width does not count.
        f.SetLine(3, QStringLiteral("Budget"), QStringLiteral("15%"), 1);
        // The columns left are 60%, 20% and 15%, together 95%; with the emptied line counted they
        // would come to 115%.
        f.SetLine(2, QString(), QStringLiteral("20%"), 2);
        // An empty title line is left out, so the report name moves up to be the first title.
        w->PropertyPage()->SetDlgItemText(ZQSheetPropertyFields::IDC_COMPANY, QString());
        w->PropertyPage()->SetDlgItemText(ZQSheetPropertyFields::IDC_OTHER1, QStringLiteral("Unaudited"));
        w->OnNext();
        EXPECT_EQ(w->CurrentPage(), 1);
        EXPECT_EQ(w->AutoItemsPage()->GetDlgItemText(CFinancePageAutoItems::IDC_PERIOD).toInt(), 1);
        // Back and Next again: the same columns, not twice as many.
        w->OnBack();
        w->OnNext();
        // Next already writes the columns into the window's sheet, before Finish. Each pass
        // through it must therefore replace them.
        EXPECT_EQ(view->Sheet().m_arColCaption.size(), 3);
        CFinancePageAutoItems* p = w->AutoItemsPage();
        p->SetDlgItemText(CFinancePageAutoItems::IDC_FROM_ACCOUNT, QStringLiteral("1100"));
        p->SetDlgItemText(CFinancePageAutoItems::IDC_TO_ACCOUNT, QStringLiteral("1103"));
        p->CheckDlgButton(CFinancePageAutoItems::IDC_FORMULA, true);
        p->CheckDlgButton(CFinancePageAutoItems::IDC_SHOW_CODE, true);
        // Changed from 1 to 2 so that the checks on the ledger and the status bar prove that the
        // entry is taken over.
        p->SetDlgItemText(CFinancePageAutoItems::IDC_PERIOD, QStringLiteral("2"));
        w->OnFinish();
        return w->Result();
    });
    ASSERT_TRUE(view->OnNewSheet());
    EXPECT_TRUE(ui.AllAnswersUsed());
    // Refers to the window's own sheet, so the same reference shows the new content after the
    // second OnNewSheet below.
    ZQSheetData& s = view->Sheet();
    EXPECT_EQ(s.m_arColCaption, (QStringList{ZQApp().GetMyRes(QStringLiteral("COL1")), ZQApp().GetMyRes(QStringLiteral("COL2")), "Budget"}));
    EXPECT_EQ(s.m_arColWidth, (QStringList{"60%", "20%", "15%"}));
    EXPECT_EQ(s.m_arColAlign, (QList<uint32_t>{0, 2, 1}));
    // Names are given after the empty line is dropped: Budget was entered fourth but becomes C3,
    // without a gap.
    EXPECT_EQ(s.m_arColName, (QStringList{"C1", "C2", "C3"}));
    EXPECT_EQ(s.m_arTitle, (QStringList{ZQApp().GetMyRes(QStringLiteral("REPORT_NAME_FINANCE_SHEET")),
                                        ZQApp().GetMyRes(QStringLiteral("END_OF_DATE")), "Unaudited"}));
    EXPECT_EQ(view->Ledger().m_nComputePeriod, 2);
    // The code in brackets comes from IDC_SHOW_CODE. Accounts 1101 to 1103 have their code as
    // name, so it appears twice.
    EXPECT_EQ(labels(), (QStringList{"(1100)Current assets", "(1101)1101", "(1102)1102", "(1103)1103"}));
    EXPECT_EQ(s.RowAt(0)->m_bHeader, 1);
    EXPECT_EQ(s.RowAt(0)->GetCellAt(2)->m_strText, QString()); // a header account takes no formula
    // Formulas go into the last column only; the cell before it stays empty.
    EXPECT_EQ(s.RowAt(2)->GetCellAt(2)->m_strText, QStringLiteral("ACC(1102)"));
    EXPECT_EQ(s.RowAt(2)->GetCellAt(1)->m_strText, QString());
    EXPECT_EQ(ZQApp().StatusBarText(), QStringLiteral("Current period is 2"));

    // Cancelled after Next: the three default columns, no rows.
    choose(1);
    // Next has put four columns into the sheet by the time the wizard is cancelled, so the window
    // has to set its default three again.
    ui.AnswerModal([](QDialog* d) {
        auto* w = qobject_cast<CFinanceWizard*>(d);
        w->PropertyPage()->Fields().SetLine(3, QStringLiteral("Extra"), QStringLiteral("10%"), 2);
        w->OnNext();
        return int(IDCANCEL);
    });
    // Cancelling the wizard still opens the window with an empty sheet, unlike cancelling the
    // new-sheet dialog itself.
    ASSERT_TRUE(view->OnNewSheet());
    EXPECT_EQ(s.m_arColName, (QStringList{"C1", "C2", "C3"}));
    EXPECT_EQ(s.m_arColWidth, (QStringList{"60%", "20%", "20%"}));
    EXPECT_EQ(s.RowCount(), 0);
    EXPECT_TRUE(s.m_arTitle.isEmpty());
}

TEST_P(StatementNewSheetTest, ABalanceSheetIsBuiltFromTheScriptFile)
{
    // A script file that cannot be read (here a folder stands in its place): the
    // message, and the window does not open.
    const QString scriptPath = QDir(ZQApp().GetConfigFolder()).filePath(QStringLiteral("FinanceScript1.txt"));
    // A folder cannot be opened as a file, so reading fails although the path exists.
    ASSERT_TRUE(QDir().mkpath(scriptPath));
    choose(2);
    ZQAnswerSheetProperties(ui);
    EXPECT_FALSE(view->OnCreateView());
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("READ_SCRIPT_FILE_ERROR")));
    // The folder must go before the real script can be written under the same name.
    ASSERT_TRUE(QDir().rmdir(scriptPath));

    // Five lines give four rows, as the blank one is skipped. The leading field is CENTER for a
    // header or a number for the indent, followed by the label and the formulas of the two other
    // columns.
    writeFile(QDir(ZQApp().GetConfigFolder()).filePath(QStringLiteral("FinanceScript1.txt")),
              "CENTER$Assets$$\n3$Cash$ACC(1101)$ACC(1101)~PERIOD(NO,0:1)\n$only the third\n\n6$Bank$ACC(1102)$");
    choose(2);
    // Only the report name is changed. It is the second title, behind the company, and also starts
    // the window's caption.
    ui.AnswerModal([](QDialog* d) {
        auto* p = qobject_cast<CFinanceDlgProperty*>(d);
        p->SetDlgItemText(ZQSheetPropertyFields::IDC_REPORT, QStringLiteral("Balance sheet"));
        p->OnOK();
        return int(IDOK);
    });
    ASSERT_TRUE(view->OnCreateView());
    ZQSheetData& s = view->Sheet();
    EXPECT_EQ(s.m_arColName, (QStringList{"C1", "C2", "C3"}));
    EXPECT_EQ(s.m_arTitle.value(1), QStringLiteral("Balance sheet"));
    ASSERT_EQ(s.RowCount(), 4);
    EXPECT_EQ(s.RowAt(0)->m_bHeader, 1);
    EXPECT_EQ(s.RowAt(0)->GetCellAt(0)->m_nAlign, 3);
    EXPECT_EQ(s.RowAt(0)->GetCellAt(0)->m_nWeight, 700);
    EXPECT_EQ(s.RowAt(1)->GetCellAt(0)->m_nIndent, 3);
    EXPECT_EQ(s.RowAt(1)->GetCellAt(2)->m_strText, QStringLiteral("ACC(1101)~PERIOD(NO,0:1)"));
    EXPECT_EQ(s.RowAt(2)->GetCellAt(2)->m_strText, QStringLiteral("only the third")); // one "$": the third column
    EXPECT_EQ(s.RowAt(3)->GetTextAt(0), QStringLiteral("Bank"));                       // the last line has no line break
    EXPECT_TRUE(view->windowTitle().startsWith(QStringLiteral("Balance sheet : ")));
}

TEST_P(StatementNewSheetTest, AStandardFileIsCopiedAndExistingFilesOpen)
{
    // A standard cash-flow file saved in the configuration folder.
    CMyXpFinanceSheet model;
    model.Sheet().m_arTitle = QStringList{"Acme", "Cash flow"};
    // The file name matters: choice 3 with the first standard entry looks for this file in the
    // configuration folder.
    ASSERT_TRUE(model.SaveSheet(QDir(ZQApp().GetConfigFolder()).filePath(QStringLiteral("CashFlow.wfs"))));
    choose(3);
    // The name is typed with blanks around it and no extension; the copy is named cash2026.wfs.
    ZQAnswerStandardChoice(ui, 0, QStringLiteral(" cash2026 "));
    ASSERT_TRUE(view->OnNewSheet());
    const QString copied = QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("cash2026.wfs"));
    EXPECT_TRUE(QFile::exists(copied));
    EXPECT_EQ(view->FilePath(), copied);
    EXPECT_EQ(view->Sheet().m_arTitle.value(1), QStringLiteral("Cash flow"));
    // A missing standard file copies nothing.
    EXPECT_EQ(CMyXpFinanceSheet::CopyFileWithProgress(QDir(ZQApp().GetConfigFolder()).filePath(QStringLiteral("salecost.wfs")),
                                                      QDir(tempDir()).filePath(QStringLiteral("x.wfs"))),
              -1);

    // Opened for printing only from the list: edits are refused.
    choose(5, 1);
    ASSERT_TRUE(view->OnNewSheet());
    // List entry 1 is the copy made above, since entry 0 stands for other formats and the folder
    // holds no other sheet file.
    EXPECT_EQ(view->FilePath(), copied);
    EXPECT_EQ(view->m_nOpenMode, CXpFinanceSheet::OpenPrintOnly);
    EXPECT_FALSE(view->OnCommand(CXpFinanceSheet::ID_INSERT_ROW));
    // The empty sheet: three columns and no file.
    choose(0);
    // The file opened before must be forgotten too, or the path check below would still find it.
    ASSERT_TRUE(view->OnNewSheet());
    EXPECT_EQ(view->Sheet().m_arColName, (QStringList{"C1", "C2", "C3"}));
    EXPECT_TRUE(view->FilePath().isEmpty());
    // A cancelled choice: the window does not open.
    ui.AnswerModal(int(IDCANCEL));
    // With the first dialog cancelled there is no sheet to show, so creating the view fails.
    EXPECT_FALSE(view->OnCreateView());
    EXPECT_TRUE(ui.AllAnswersUsed());
}

ZQ_INSTANTIATE_DB_TEST(StatementNewSheetTest);

} // namespace
