// The line entry of the stock documents as a storekeeper uses it: a quantity
// the stock does not cover is asked about and emptied, a back-dated issue
// lists what that day lacked, the item finders fill lines, the balance dialog
// moves a line to where the stock is, the issue prints one document per
// warehouse, the transfer's detail, price and row tools, and the issue
// return keeps costs from users who may not see them.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBComboPopup.h"
#include "CICDlgLineDetail.h"
#include "CICFrmStockBalance.h"
#include "CICFrmStockCount.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CICFrmStockTransfer.h"
#include "CLIBDlgCheckPrice.h"
#include "CLIBDlgLotDescription.h"
#include "CMyDlgFindGoods2.h"
#include "CMyDlgSelectForm.h"
#include "CMyDlgShowBalance.h"
#include "ZQFormDriver.h"
#include "ZQInquiryHelpers.h"
#include "ZQLocalDb.h"
#include "ZQStockService.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

using F = CICFrmStockIssue;

class StockLineEntryTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(AddPickerSettings(db(), "ItemTransConfig", "ZQItem", {"Code", "Name1"}, false));
        form = std::make_unique<F>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        ZQApp().StockLocationMode = 0;
        ZQSetStockInProcess(false);
        ZQInquiryShowCost() = 1;
        StockDocsFixture::TearDown();
    }
    void header(CICStockDocForm& f, int numberId, const char* no, const char* date, int dateId = 1022)
    {
        f.SetDlgItemText(numberId, QString::fromLatin1(no));
        f.GetDlgItemT<CBMergeEdit>(dateId)->SetData(QString::fromLatin1(date));
    }
    // Answers the next item finder: the items ticked, then OK.
    static void answerFinder(ZQScriptedUi& ui, const QStringList& tick)
    {
        ui.AnswerModal([tick](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgFindGoods2*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->FillItemList();
            QTreeWidget* list = dlg->List();
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                for (int c = 0; c < list->columnCount(); ++c)
                    if (tick.contains(list->topLevelItem(r)->text(c)))
                        list->topLevelItem(r)->setCheckState(0, Qt::Checked);
            dlg->GetDlgItemT<QAbstractButton>(1878)->click();
            return dlg->Result();
        });
    }
    // Answers the next stock balance dialog: its first place ticked, then OK.
    static void answerBalance(ZQScriptedUi& ui)
    {
        ui.AnswerModal([](QDialog* d) {
            auto* b = qobject_cast<CMyDlgShowBalance*>(d);
            if (!b || !b->OnInitDialog() || b->StockList->topLevelItemCount() == 0)
                return int(IDCANCEL);
            b->SetChecked(b->StockList, 0, true);
            b->OnOK();
            return b->Result();
        });
    }
    // Today as the date field shows it (Buddhist year).
    static QByteArray today()
    {
        const QDate d = QDate::currentDate();
        return QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year() + 543).toLatin1();
    }
    // The pick key of a grid cell, with Shift held or not.
    static void pickKey(CBInputListWnd* g, int col, int row, bool shift)
    {
        g->setFocus();
        g->Select(col, row);
        QTest::keyClick(g, Qt::Key_F4, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QTest::keyRelease(g, Qt::Key_Shift);
    }
    static void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(w, &press);
    }
    QStringList cells(CBInputListWnd* g, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r) {
            QStringList row;
            for (int c : cols)
                row << g->GetData(c, r);
            out << row.join(' ');
        }
        return out;
    }
    static QStringList texts(CBComboPopup* popup)
    {
        QStringList out;
        for (int i = 0; i < popup->list()->topLevelItemCount(); ++i)
            out << popup->list()->topLevelItem(i)->text(0);
        return out;
    }
    static QString told(const ZQScriptedUi& ui) { return ui.Messages().join(QStringLiteral(" | ")); }

    std::unique_ptr<F> form;
};

TEST_P(StockLineEntryTest, AQuantityTheStockDoesNotCoverIsAskedAboutAndEmptied)
{
    ZQScriptedUi ui;
    ZQApp().ItemWarehouseRestriction = 1;
    header(*form, F::IDC_DOCNO, "IS0100", "10/03/2569");
    CBInputListWnd* g = form->Grid();
    typeCell(g, F::ColItem, 0, "FG1");
    // 25 chairs of the 20 in the warehouse: the storekeeper does not look at the balance.
    ui.Answer(IDNO);
    typeCell(g, F::ColQty, 0, "25");
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("STOCK_NOT_ENOUGH")));
    EXPECT_EQ(S(cells(g, {F::ColQty, F::ColCost, F::ColAmount})), "  -") << "quantity, cost and amount emptied";
    // 15 are there.
    ui.Clear();
    typeCell(g, F::ColQty, 0, "15");
    EXPECT_TRUE(ui.Messages().isEmpty()) << S(told(ui));
    EXPECT_EQ(S(g->GetData(F::ColAmount, 0)), "900.00");
    // A second line of chairs from the same place: both lines together are more than the stock.
    typeCell(g, F::ColItem, 1, "FG1");
    ui.Answer(IDNO);
    typeCell(g, F::ColQty, 1, "8");
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("ITEM_DUPLICATE")) && ui.LastMessage().contains("1, 2")) << S(told(ui));
    EXPECT_EQ(S(cells(g, {F::ColQty})), "15.00 | ") << "only the line typed is emptied";
    // Yes opens the balance of the line; closed without a choice, the shortage stands.
    ui.Answer(IDYES);
    bool balanceShown = false;
    ui.AnswerModal([&](QDialog* d) {
        balanceShown = qobject_cast<CMyDlgShowBalance*>(d) != nullptr;
        return int(IDCANCEL);
    });
    typeCell(g, F::ColQty, 1, "6");
    EXPECT_TRUE(balanceShown);
    EXPECT_EQ(S(cells(g, {F::ColQty})), "15.00 | ");
    EXPECT_TRUE(ui.AllAnswersUsed());
    // With the stock check off nothing is asked.
    ZQApp().ItemWarehouseRestriction = 0;
    ui.Clear();
    typeCell(g, F::ColQty, 1, "6");
    EXPECT_TRUE(ui.Messages().isEmpty()) << S(told(ui));
    EXPECT_EQ(S(cells(g, {F::ColQty})), "15.00 | 6.00");
}

TEST_P(StockLineEntryTest, ABackDatedIssueListsWhatThatDayLacked)
{
    ZQScriptedUi ui;
    // 10 chairs came on 5 January and 10 more on the 6th; 15 are keyed.
    header(*form, F::IDC_DOCNO, "IS0101", "05/01/2569");
    CBInputListWnd* g = form->Grid();
    typeCell(g, F::ColItem, 0, "FG1");
    typeCell(g, F::ColQty, 0, "15");
    typeCell(g, F::ColItem, 1, "FG2");
    typeCell(g, F::ColQty, 1, "2");
    ZQApp().ItemWarehouseRestriction = 1;
    ZQApp().StockLocationMode = 1;
    ZQSetStockInProcess(true);
    EXPECT_TRUE(form->GetDlgItem(F::IDC_CHECKSTOCK)) << "the button of the check";
    // Another issue's request, whose key begins with this one's, is not this issue's to remove.
    exec("INSERT INTO FunctionStock (SessionId, FunctionId, ItemCode, IsFinish, FinalDate) VALUES"
         " ('80004IS01010|', 101, '$ZQItem.Code!!!FG1', 1, '2026/01/05')");
    // Home asks the stock of the day on demand.
    key(form.get(), Qt::Key_Home);
    QStringList shown = ui.Messages();
    ASSERT_EQ(shown.size(), 2) << S(told(ui));
    EXPECT_EQ(S(shown[0]), S(ZQRes("CHECKSTOCK_TURNBACK")));
    const QStringList lines = shown[1].split('\n');
    ASSERT_EQ(lines.size(), 2) << S(shown[1]);
    EXPECT_TRUE(lines[0].contains("FG1") && lines[0].contains("15.00") && lines[0].contains("10.00")) << S(lines[0]);
    EXPECT_TRUE(lines[1].contains("FG2") && lines[1].contains("2.00") && lines[1].contains("0.00")) << "the cups came on the 6th";
    // Moved to the 6th when all 20 had come: the date's stock covers the lines.
    ui.Clear();
    ZQFormDriver::TypeField(form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE), "06/01/2569");
    EXPECT_EQ(S(told(ui)), S(ZQRes("CHECKSTOCK_BACKDATE")));
    // Left again on the same date, the answers kept for it serve.
    ui.Clear();
    auto* date = form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE);
    ZQFormDriver::TypeField(date, "06/01/2569");
    EXPECT_TRUE(ui.Messages().isEmpty()) << S(told(ui));
    form->OnClearData();
    EXPECT_EQ(count("FunctionStock", "SessionId = '80004IS01010|'"), 1) << "the other issue's request stays";
    EXPECT_EQ(count("FunctionStock", "SessionId = '80004IS0101|'"), 0) << "a cleared form drops its own";
    header(*form, F::IDC_DOCNO, "IS0101", "06/01/2569");
    typeCell(g, F::ColItem, 0, "FG1");
    // A company that turned the check off is never asked.
    exec("UPDATE ZQConfigurations SET IsNoStockReword = 1");
    ZQApp().ItemWarehouseRestriction = 0;
    key(form.get(), Qt::Key_Home);
    EXPECT_TRUE(ui.Messages().isEmpty()) << S(told(ui));
}

TEST_P(StockLineEntryTest, TheCompanysStockOptionsRuleTheIssuesChecks)
{
    // 20 chairs stand on shelf S1; shelf S2 of the same warehouse is empty.
    exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S2', 'Shelf 2', 'WH1')");
    exec("INSERT INTO ZQSTKLocation (ItemCode, WHCode, ShelfCode, UnitCode, Qty) VALUES ('FG1', 'WH1', 'S1', 'PCS', 20)");
    CBInputListWnd* g = form->Grid();
    // Stock held per shelf: 5 chairs from S2 are short though the warehouse has 20.
    const struct {
        int perShelf;
        const char* shelf;
        bool short_;
    } lines[] = {{0, "S2", false}, {1, "S2", true}, {1, "S1", false}};
    for (const auto& c : lines) {
        SCOPED_TRACE(testing::Message() << c.perShelf << " " << c.shelf);
        exec("UPDATE ZQConfigurations SET IsItemRemainQty = ?", {c.perShelf});
        ZQScriptedUi ui;
        ZQApp().ItemWarehouseRestriction = 1;
        form->OnClearData();
        header(*form, F::IDC_DOCNO, "IS0110", today().constData());
        typeCell(g, F::ColItem, 0, "FG1");
        typeCell(g, F::ColShelf, 0, c.shelf);
        ASSERT_TRUE(g->GetData(F::ColShelf, 0).trimmed().startsWith(QLatin1String(c.shelf))) << S(g->GetData(F::ColShelf, 0));
        ui.Answer(IDNO);
        typeCell(g, F::ColQty, 0, "5");
        EXPECT_EQ(ui.Messages().contains(ZQRes("STOCK_NOT_ENOUGH")), c.short_) << S(told(ui));
        EXPECT_EQ(S(g->GetData(F::ColQty, 0)), c.short_ ? "" : "5.00");
    }
    // No stock requests: a back-dated issue neither asks nor leaves a request.
    exec("UPDATE ZQConfigurations SET IsItemRemainQty = 0");
    ZQApp().StockLocationMode = 1;
    ZQSetStockInProcess(true);
    for (int noRequests : {0, 1}) {
        SCOPED_TRACE(noRequests);
        exec("UPDATE ZQConfigurations SET IsNoStockReword = ?", {noRequests});
        ZQScriptedUi ui;
        form->OnClearData();
        header(*form, F::IDC_DOCNO, "IS0111", today().constData());
        typeCell(g, F::ColItem, 0, "FG1");
        typeCell(g, F::ColQty, 0, "15");
        ui.Clear();
        ZQFormDriver::TypeField(form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE), "05/01/2569");
        EXPECT_EQ(ui.Messages().contains(ZQRes("CHECKSTOCK_BACKDATE")), noRequests == 0) << S(told(ui));
        EXPECT_EQ(count("FunctionStock", "SessionId LIKE '%IS0111|'") > 0, noRequests == 0);
        key(form.get(), Qt::Key_Home);
        EXPECT_EQ(ui.Messages().contains(ZQRes("CHECKSTOCK_TURNBACK")), noRequests == 0) << S(told(ui));
    }
}

TEST_P(StockLineEntryTest, FindersAndTheBalanceDialogFillLines)
{
    ZQScriptedUi ui;
    // Dated today: the balance dialog shows the stock as it stands.
    header(*form, F::IDC_DOCNO, "IS0102", today().constData());
    CBInputListWnd* g = form->Grid();
    // Shift: the item finder; both items ticked, the first line is filled at its cost.
    answerFinder(ui, {"FG1", "FG2"});
    pickKey(g, F::ColItem, 0, true);
    EXPECT_TRUE(ui.AllAnswersUsed()) << S(told(ui));
    EXPECT_EQ(S(cells(g, {F::ColItem, F::ColName, F::ColWH, F::ColCost})), "FG1 Chair WH1 60.00 | FG2 Cup WH1 10.00");
    // The item list: the second line takes the cup again.
    AnswerListChoice(ui, "FG2");
    pickKey(g, F::ColItem, 1, false);
    EXPECT_EQ(S(cells(g, {F::ColItem, F::ColWH, F::ColCost})), "FG1 WH1 60.00 | FG2 WH1 10.00");
    // Ctrl+F2: the chairs' balance by place and unit; the storekeeper ticks their place.
    exec("INSERT INTO ZQSTKLocation (ItemCode, WHCode, ShelfCode, UnitCode, Qty) VALUES ('FG1', 'WH1', 'S1', 'PCS', 20)");
    answerBalance(ui);
    g->Select(F::ColItem, 0);
    g->SetData(QStringLiteral("WH2"), F::ColWH, 0);
    key(form.get(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(ui.AllAnswersUsed()) << S(told(ui));
    EXPECT_EQ(S(cells(g, {F::ColItem, F::ColWH, F::ColCost})), "FG1 WH1 60.00 | FG2 WH1 10.00") << "back where the chairs are";
    typeCell(g, F::ColQty, 0, "2");
    typeCell(g, F::ColQty, 1, "3");
    form->SetDlgItemText(F::IDC_ISSUETYPE, "USE");
    // The customer the goods are for, from the customer list.
    exec("INSERT INTO ZQAr (Code, Name1) VALUES ('C001', 'First customer')");
    ASSERT_TRUE(AddPickerSettings(db(), "ArTransConfig", "ZQAr", {"Code", "Name1"}));
    AnswerListChoice(ui, "C001");
    form->GetDlgItemT<CBMergeEdit>(F::IDC_CUSTOMER)->PressButton();
    ASSERT_EQ(form->RecSave(), 1) << S(told(ui));
    EXPECT_EQ(scalar("SELECT ArCode FROM ZQStkIssue WHERE DocNo = 'IS0102'"), "C001");
    // Enter in the remark goes on to the first cell of the lines, adding no line break.
    auto* remark = form->GetDlgItemT<QPlainTextEdit>(F::IDC_REMARK);
    remark->setPlainText(QStringLiteral("for the canteen"));
    g->Select(F::ColWH, 1);
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_EQ(g->GetSelectCol(), 0);
    EXPECT_EQ(g->GetSelectRow(), 0);
    EXPECT_EQ(S(remark->toPlainText()), "for the canteen");
    EXPECT_EQ(S(stock("FG1")), "18 1080");
    EXPECT_EQ(S(stock("FG2")), "21 210");
}

TEST_P(StockLineEntryTest, AnIssuePrintsOneDocumentForEachWarehouseOfItsLines)
{
    ZQScriptedUi ui;
    ZQSetDataFolder(tempDir());
    // The issue prints on the shipped line-printer form, without a print limit.
    exec("DELETE FROM ZQSysTRFormat WHERE TransKey = 'ICStkIssueConfig'");
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, PrintFrmInText, PrintLimit) VALUES ('ICStkIssueConfig', 'ZQStkIssue', 1, 0)");
    form->LoadTransactionConfig(QStringLiteral("ICStkIssueConfig"));
    header(*form, F::IDC_DOCNO, "IS0103", "10/03/2569");
    form->SetDlgItemText(F::IDC_ISSUETYPE, "USE");
    CBInputListWnd* g = form->Grid();
    typeCell(g, F::ColItem, 0, "FG1");
    typeCell(g, F::ColQty, 0, "2");
    typeCell(g, F::ColItem, 1, "FG2");
    typeCell(g, F::ColQty, 1, "3");
    g->SetData(QStringLiteral("WH2"), F::ColWH, 1);
    g->SetData(QStringLiteral("S2"), F::ColShelf, 1);
    ASSERT_EQ(form->RecSave(), 1) << S(told(ui));
    ASSERT_EQ(form->LoadRecord("IS0103"), 1);
    struct Case {
        const char* name;
        bool perPrinter;
        int button;
        int files;    // PDF files written
        int messages; // announcements, one per warehouse run
    };
    const Case cases[] = {
        {"one file, a document for each warehouse", false, CMyDlgSelectForm::ID_PDF, 1, 0},
        {"a printer for each warehouse, each run announced", true, CMyDlgSelectForm::ID_PRINT, 2, 2},
    };
    int run = 0, printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgSelectForm*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QCheckBox>(1078)->click();
            dlg->CheckDlgButton(1079, c.perPrinter);
            c.button == CMyDlgSelectForm::ID_PDF ? dlg->OnPdf() : dlg->OnPrint();
            return dlg->result();
        });
        QStringList files;
        for (int i = 0; i < c.files; ++i) {
            files << QDir(tempDir()).filePath(QStringLiteral("issue%1-%2.pdf").arg(run).arg(i));
            if (c.button == CMyDlgSelectForm::ID_PDF)
                ui.AnswerFile(files.last());
            else
                ZQAnswerPrinterToPdf(ui, files.last());
        }
        ++run;
        form->RecPrint();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << S(ui.Unexpected());
        EXPECT_EQ(ui.Messages().size(), c.messages) << S(told(ui));
        QStringList pages;
        for (const QString& f : files)
            pages << ZQPdfPages(f);
        ASSERT_EQ(pages.size(), 2);
        ZQExpectPdfTexts(pages[0], {"IS0103", "Main", "Chair", "2.00"}, {"Cup", "Second"});
        ZQExpectPdfTexts(pages[1], {"IS0103", "Second", "Cup", "3.00"}, {"Chair"});
        EXPECT_EQ(num("SELECT PrintCount FROM ZQStkIssue WHERE DocNo = 'IS0103'"), ++printed) << "counted once a run";
    }
    // Not split: one document with every line, and no warehouse in its header.
    ui.Clear();
    const QString whole = QDir(tempDir()).filePath(QStringLiteral("issue-whole.pdf"));
    ZQAnswerPrintToPdfFile<CMyDlgSelectForm>(ui, whole);
    form->RecPrint();
    const QStringList pages = ZQPdfPages(whole);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"IS0103", "Chair", "Cup"}, {"WHNAME", "Second"});
}

// A company's own issue form that prints what the shipped one leaves out:
// the cost of one unit, the other unit's quantity, the item's group name, and
// a money column of the header, each as the company writes numbers.
TEST_P(StockLineEntryTest, AnIssuePrintsItsUnitCostOtherQuantityGroupAndHeaderAmountsFormatted)
{
    ZQScriptedUi ui;
    ZQSetDataFolder(tempDir());
    exec("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Furniture')");
    exec("UPDATE ZQItem SET GroupCode = 'G1' WHERE Code = 'FG1'");
    {
        QFile f(QDir(ZQApp().GetFomFolder()).filePath(QStringLiteral("issuevars.wfm")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZQFORM 1\nTITLE \"Issue\"\nPAGE A4 PORTRAIT\nMARGINS 10 10 10 10\nFONT body \"Garuda\" 10\n"
                "FIELD 0 0 60 6 body L DOCNO\nFIELD 60 0 60 6 body R SUMOFAMOUNT\n"
                "TABLE MAIN_DETAIL 0 10 8 10 body GRID\n  COLUMN ITEMCODE 0 20 L\n  COLUMN AVERCOST 20 30 R\n"
                "  COLUMN OPPOSITEQTY 50 30 R\n  COLUMN ITEMGROUPNAME 80 40 L\nEND\n");
    }
    exec("DELETE FROM ZQSysTRFormat WHERE TransKey = 'ICStkIssueConfig'");
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, PrintFrmInText, PrintLimit) VALUES ('ICStkIssueConfig', 'ZQStkIssue', 0, 0)");
    exec("INSERT INTO ZQSysTRFom (TransKey, FormFileName) VALUES ('ICStkIssueConfig', 'issuevars.wfm')");
    form->LoadTransactionConfig(QStringLiteral("ICStkIssueConfig"));
    header(*form, F::IDC_DOCNO, "IS0104", "10/03/2569");
    form->SetDlgItemText(F::IDC_ISSUETYPE, "USE");
    typeCell(form->Grid(), F::ColItem, 0, "FG1");
    typeCell(form->Grid(), F::ColQty, 0, "3");
    ASSERT_EQ(form->RecSave(), 1) << S(told(ui));
    exec("UPDATE ZQStkIssue SET SumOfAmount = 1234.5 WHERE DocNo = 'IS0104'");
    exec("UPDATE ZQStkIssueSub SET SumOfCost = 100, OppositeQty = 1.5 WHERE DocNo = 'IS0104'");
    ASSERT_EQ(form->LoadRecord("IS0104"), 1);
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("issuevars.pdf"));
    ZQAnswerPrintToPdfFile<CMyDlgSelectForm>(ui, pdf);
    form->RecPrint();
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_EQ(pages.size(), 1) << S(told(ui));
    // 100 over 3 pieces: 33.33 each.
    ZQExpectPdfTexts(pages[0], {"IS0104", "1,234.50", "33.33", "1.50", "Furniture"}, {"1234.5"});
}

TEST_P(StockLineEntryTest, TransferLinesTakeTheirDetailsPricesAndRowTools)
{
    using T = CICFrmStockTransfer;
    ZQScriptedUi ui;
    auto transfer = std::make_unique<T>();
    transfer->InitialUpdate();
    header(*transfer, T::IDC_DOCNO, "TR0100", "10/03/2569");
    CBInputListWnd* g = transfer->Grid();
    typeCell(g, T::ColItem, 0, "FG1");
    typeCell(g, T::ColQty, 0, "4");
    // The line's details: its remark and colour go into the line.
    exec("INSERT INTO ZQItemColor (Code, Name) VALUES ('RED', 'Red')");
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CICDlgReceiveLineDetail*>(d);
        if (!dlg || !dlg->OnInitDialog())
            return int(IDCANCEL);
        dlg->FieldOf(CICDlgLineDetailBase::REMARK)->SetData(QStringLiteral("for the shop"));
        dlg->FieldOf(CICDlgLineDetailBase::COLOR)->SetComboData(QStringLiteral("RED"));
        dlg->OnOK();
        return dlg->result();
    });
    // A double click on the line's name, a cell nobody types into.
    const QRect cell = g->visualRect(g->model()->index(0, T::ColName));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_TRUE(ui.AllAnswersUsed()) << S(told(ui));
    EXPECT_EQ(S(g->GetShadowData(T::ShDesc, 0) + "/" + g->GetShadowData(T::ShColor, 0)), "for the shop/RED");
    // F6: the chair's prices on the date, only to look at.
    CLIBDlgCheckPrice* price = nullptr;
    QString priced;
    ui.AnswerModal([&](QDialog* d) {
        price = qobject_cast<CLIBDlgCheckPrice*>(d);
        if (price)
            priced = price->m_ItemCode + " " + QString::number(price->m_Mode);
        return int(IDCANCEL);
    });
    key(transfer.get(), Qt::Key_F6);
    EXPECT_EQ(S(priced), "FG1 999");
    // The row menu offers the lot and serial tools; a chair keeps no lots.
    ZQApp().IsLotMode = 1;
    QStringList offered;
    ui.AnswerModal([&](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        offered = texts(popup);
        popup->Choose(0);
        return int(IDOK);
    });
    transfer->OnCommand(T::CMD_KEYS_MENU);
    ZQApp().IsLotMode = 0;
    EXPECT_EQ(offered, (QStringList{ZQRes("SHIFT_F9"), ZQRes("CTRL_F9")}));
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("CANNOT_SET_LOT")));
    // The shelf list of the destination lists the destination warehouse's shelves.
    transfer->SetDlgItemText(T::IDC_WH_IN, "WH2");
    QStringList shelves;
    ui.AnswerModal([&](QDialog* d) {
        if (auto* popup = qobject_cast<CBComboPopup*>(d))
            shelves = texts(popup);
        return int(IDCANCEL);
    });
    transfer->GetDlgItemT<CBMergeEdit>(T::IDC_SHELF_IN)->PressButton();
    ASSERT_EQ(shelves.size(), 1) << S(shelves);
    EXPECT_TRUE(shelves[0].startsWith("S2")) << S(shelves);
    // The detail survives the save.
    g->SetData(QStringLiteral("WH2"), T::ColInWH, 0);
    g->SetData(QStringLiteral("S2"), T::ColInShelf, 0);
    ASSERT_EQ(transfer->RecSave(), 1) << S(told(ui));
    EXPECT_EQ(scalar("SELECT MyDescription || '/' || Colorcode FROM ZQStkTransfSub WHERE DocNo = 'TR0100'"), "for the shop/RED");
    expectStockSound("FG1", "transferred");
}

TEST_P(StockLineEntryTest, ATransferShowsSalePricesWhereTheCompanyWantsThem)
{
    using T = CICFrmStockTransfer;
    ZQScriptedUi ui;
    exec("UPDATE ZQConfigurations SET IsShowPriceStkTR = 1");
    exec("UPDATE ZQItem SET SalePrice1 = 75 WHERE Code = 'FG1'");
    auto transfer = std::make_unique<T>();
    transfer->InitialUpdate();
    header(*transfer, T::IDC_DOCNO, "TR0101", "10/03/2569");
    CBInputListWnd* g = transfer->Grid();
    ASSERT_EQ(g->GetColumnCount(), T::ColSalePrice + 1);
    typeCell(g, T::ColItem, 0, "FG1");
    typeCell(g, T::ColQty, 0, "4");
    EXPECT_EQ(S(g->GetData(T::ColSalePrice, 0)), "75.00");
    EXPECT_EQ(S(transfer->GetDlgItemText(T::IDC_TOTALAMOUNT)), "300.00");
    typeCell(g, T::ColSalePrice, 0, "80");
    EXPECT_EQ(S(transfer->GetDlgItemText(T::IDC_TOTALAMOUNT)), "320.00") << "a price typed counts";
    g->SetData(QStringLiteral("WH2"), T::ColInWH, 0);
    g->SetData(QStringLiteral("S2"), T::ColInShelf, 0);
    ASSERT_EQ(transfer->RecSave(), 1) << S(told(ui));
    EXPECT_EQ(num("SELECT SumOfAmount FROM ZQStkTransfer WHERE DocNo = 'TR0101'"), 320);
    EXPECT_EQ(num("SELECT Price FROM ZQStkTransfSub WHERE DocNo = 'TR0101'"), 80);
    ASSERT_EQ(transfer->LoadRecord("TR0101"), 1);
    EXPECT_EQ(S(g->GetData(T::ColSalePrice, 0)), "80.00");
    EXPECT_EQ(S(transfer->GetDlgItemText(T::IDC_TOTALAMOUNT)), "320.00");
    // Without the setting the column is not there.
    exec("UPDATE ZQConfigurations SET IsShowPriceStkTR = 0");
    auto plain = std::make_unique<T>();
    plain->InitialUpdate();
    EXPECT_EQ(plain->Grid()->GetColumnCount(), T::ColSalePrice);
}

TEST_P(StockLineEntryTest, OpeningBalanceLinesTakeTheFinderAndTheirDetails)
{
    using B = CICFrmStockBalance;
    ZQScriptedUi ui;
    auto balance = std::make_unique<B>();
    balance->InitialUpdate();
    header(*balance, B::IDC_DOCNO, "OB0100", "01/01/2569");
    CBInputListWnd* g = balance->Grid();
    // Two items from the finder, each with its defaults.
    answerFinder(ui, {"FG1", "FG2"});
    pickKey(g, B::ColItem, 0, true);
    EXPECT_TRUE(ui.AllAnswersUsed()) << S(told(ui));
    EXPECT_EQ(S(cells(g, {B::ColItem, B::ColName, B::ColCost})), "FG1 Chair 60.00 | FG2 Cup 10.00");
    // Shift+F8: the details of a chair, which has no parallel unit: its remark stays, its colour is chosen.
    exec("INSERT INTO ZQItemColor (Code, Name) VALUES ('RED', 'Red')");
    g->SetShadowData(QStringLiteral("as counted"), B::ShDesc, 0);
    bool parallelOpen = true;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CICDlgTransferLineDetail*>(d);
        if (!dlg || !dlg->OnInitDialog())
            return int(IDCANCEL);
        parallelOpen = dlg->FieldOf(CICDlgLineDetailBase::REMARK)->isEnabled();
        dlg->FieldOf(CICDlgLineDetailBase::COLOR)->SetComboData(QStringLiteral("RED"));
        dlg->OnOK();
        return dlg->result();
    });
    g->Select(B::ColItem, 0);
    key(balance.get(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_TRUE(ui.AllAnswersUsed()) << S(told(ui));
    EXPECT_FALSE(parallelOpen) << "an item without a parallel unit keeps those fields shut";
    EXPECT_EQ(S(g->GetShadowData(B::ShDesc, 0) + "/" + g->GetShadowData(B::ShColor, 0)), "as counted/RED");
    typeCell(g, B::ColQty, 0, "5");
    typeCell(g, B::ColQty, 1, "2");
    ASSERT_EQ(balance->RecSave(), 1) << S(told(ui));
    EXPECT_EQ(scalar("SELECT Colorcode FROM ZQStkBalanceSub WHERE DocNo = 'OB0100' AND ItemCode = 'FG1'"), "RED");
}

TEST_P(StockLineEntryTest, CountLinesComeFromTheFinderTheBalanceAndAWarnedFill)
{
    using C = CICFrmStockInspect;
    ZQScriptedUi ui;
    auto count = std::make_unique<C>();
    count->InitialUpdate();
    header(*count, C::IDC_DOCNO, "CT0100", "10/03/2569", C::IDC_DOCDATE);
    CBInputListWnd* g = count->Grid();
    // The item range of the header is picked from the item list.
    AnswerListChoice(ui, "FG2");
    count->GetDlgItemT<CBMergeEdit>(C::IDC_TO_ITEM)->PressButton();
    EXPECT_EQ(S(count->GetDlgItemText(C::IDC_TO_ITEM)), "FG2");
    count->SetDlgItemText(C::IDC_TO_ITEM, QString());
    // Shift: the chairs and the cups, each with a line for the place that holds it.
    answerFinder(ui, {"FG1", "FG2"});
    pickKey(g, C::ColItem, 0, true);
    EXPECT_EQ(S(cells(g, {C::ColItem, C::ColWH, C::ColShelf, C::ColUnit, C::ColQty})),
              "FG1 WH1 S1 PCS 20.00 | FG2 WH1 S1 PCS 24.00");
    // Ctrl+F2 on the cups: the place picked takes the line, its quantity to be counted again.
    exec("INSERT INTO ZQSTKLocation (ItemCode, WHCode, ShelfCode, UnitCode, Qty) VALUES ('FG2', 'WH1', 'S1', 'PCS', 24)");
    answerBalance(ui);
    header(*count, C::IDC_DOCNO, "CT0100", today().constData(), C::IDC_DOCDATE);
    g->Select(C::ColItem, 1);
    key(count.get(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(ui.AllAnswersUsed()) << S(told(ui));
    EXPECT_EQ(S(cells(g, {C::ColItem, C::ColWH, C::ColQty})), "FG1 WH1 20.00 | FG2 WH1 ");
    // Filling a count dated 5 January warns of the lines the stock of that day does not cover.
    typeCell(g, C::ColQty, 0, "15");
    ZQApp().ItemWarehouseRestriction = 1;
    ZQApp().StockLocationMode = 1;
    ZQSetStockInProcess(true);
    header(*count, C::IDC_DOCNO, "CT0100", "05/01/2569", C::IDC_DOCDATE);
    count->SetDlgItemText(C::IDC_FROM_ITEM, "FG1");
    ui.Clear();
    ASSERT_TRUE(count->FillFromStock());
    const QStringList shown = ui.Messages();
    ASSERT_GE(shown.size(), 2) << S(told(ui));
    EXPECT_EQ(S(shown[0]), S(ZQRes("CHECKSTOCK_TURNBACK")));
    EXPECT_TRUE(shown[1].contains("FG1") && shown[1].contains("15.00") && shown[1].contains("10.00")) << S(shown[1]);
    EXPECT_EQ(S(cells(g, {C::ColItem, C::ColQty})), "FG1 10.00") << "the fill gives the book quantity of that day";
}

TEST_P(StockLineEntryTest, AReturnKeepsCostsFromAUserWhoMayNotSeeThem)
{
    using R = CICFrmStockIssueRet;
    ZQScriptedUi ui;
    // 4 chairs issued at 60.
    header(*form, F::IDC_DOCNO, "IS0104", "10/03/2569");
    form->SetDlgItemText(F::IDC_ISSUETYPE, "USE");
    typeCell(form->Grid(), F::ColItem, 0, "FG1");
    typeCell(form->Grid(), F::ColQty, 0, "4");
    ASSERT_EQ(form->RecSave(), 1) << S(told(ui));
    ZQInquiryShowCost() = 0;
    auto ret = std::make_unique<R>();
    ret->InitialUpdate();
    header(*ret, R::IDC_DOCNO, "RT0100", "11/03/2569");
    ASSERT_TRUE(ret->AppendIssueLines("IS0104"));
    CBInputListWnd* g = ret->Grid();
    EXPECT_EQ(S(cells(g, {R::ColItem, R::ColCost, R::ColTotal, R::ColAmount})), "FG1   240.00") << "costs hidden, the amount shown";
    typeCell(g, R::ColQty, 0, "1");
    EXPECT_EQ(S(g->GetData(R::ColAmount, 0)), "60.00") << "from the hidden cost";
    ASSERT_EQ(ret->RecSave(), 1) << S(told(ui));
    EXPECT_EQ(scalar("SELECT Price || ' ' || Amount FROM ZQStkIssRetSub WHERE DocNo = 'RT0100'").remove(".0"), "60 60");
    ASSERT_EQ(ret->LoadRecord("RT0100"), 1);
    EXPECT_EQ(S(cells(g, {R::ColCost, R::ColTotal})), " ") << "still hidden when loaded";
    expectStockSound("FG1", "returned");

    // A lot item keyed by hand comes back into the lot Shift+F9 names.
    ZQInquiryShowCost() = 1;
    exec("UPDATE ZQItem SET CostType = 1 WHERE Code = 'FG2'");
    // What the company already holds of it, kept from now on in a lot of its own.
    exec("INSERT INTO ZQLotMaster (ItemCode, LotNumber, WHCode, ShelfCode, BillLineNumber, TransType, DocNo, DocDate, Qty, Cost,"
         " Amount, BalAmount, BalQty) SELECT ItemCode, 'L-00', WHCode, ShelfCode, 0, 0, 'OPEN', '2026/03/01', Qty, AverageCost,"
         " Amount, Amount, Qty FROM ZQStkWarehouse WHERE ItemCode = 'FG2' AND Qty <> 0");
    ZQApp().IsLotMode = 1;
    struct Restore {
        ~Restore() { ZQApp().IsLotMode = 0; }
    } restore;
    auto lotted = std::make_unique<R>();
    lotted->InitialUpdate();
    header(*lotted, R::IDC_DOCNO, "RT0101", "11/03/2569");
    CBInputListWnd* lg = lotted->Grid();
    typeCell(lg, R::ColItem, 0, "FG2");
    typeCell(lg, R::ColQty, 0, "2");
    typeCell(lg, R::ColCost, 0, "10");
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotDescription*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->m_LotText = QStringLiteral("L-07\t31/01/2570\tfrom the canteen\t0");
        return int(IDOK);
    });
    lg->Select(R::ColItem, 0);
    key(lotted.get(), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_TRUE(ui.AllAnswersUsed()) << S(told(ui));
    ASSERT_EQ(lotted->RecSave(), 1) << S(told(ui));
    EXPECT_EQ(scalar("SELECT LotNumber || '/' || LotMyDesc FROM ZQStkIssRetSub WHERE DocNo = 'RT0101'"), "L-07/from the canteen");
}

ZQ_INSTANTIATE_DB_TEST(StockLineEntryTest);

} // namespace
