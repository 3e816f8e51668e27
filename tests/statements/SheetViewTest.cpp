// The statement window as a user drives it: rows inserted, formulas typed
// into the cells' properties, F9 computing them from the small ledger, the
// sheet saved and opened again, a cell's voucher lines, the spreadsheet and
// XML exports read back, and the printed PDF read with pdftotext.

#include "CMyXpFinanceSheet.h"
#include "CXpDlgTransDetail.h"
#include "StatementsFixture.h"
#include "ZQTestPdf.h"
#include "ZQTestXlsx.h"
#include "ZQUi.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QtTest/QTest>

namespace {

class StatementViewTest : public StatementsFixture {
protected:
    void SetUp() override
    {
        StatementsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser("ACC", 1);
        logon("ACC");
        view = std::make_unique<CMyXpFinanceSheet>();
        view->Ledger().m_nComputePeriod = 1;
    }
    void TearDown() override
    {
        view.reset();
        StatementsFixture::TearDown();
    }

    // Types a formula (and period) into the cell's properties, as a user does.
    void typeFormula(int row, int column, const QString& formula, const QString& period = QStringLiteral(""))
    {
        view->SelectCell(row, column);
        ui.AnswerText(formula);
        ui.AnswerText(period);
        ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES));
    }
    QString value(int row, int column) { return view->Sheet().RowAt(row)->GetCellAt(column)->AsFormula()->m_strValue; }

    // Cash, bank, a row with nothing in it, and their total.
    void designSheet()
    {
        ui.AnswerText(QStringLiteral("4"));
        ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_INSERT_ROW));
        ZQSheetData& s = view->Sheet();
        const char* labels[] = {"Cash", "Bank", "Idle", "Total"};
        for (int r = 0; r < 4; ++r)
            s.RowAt(r)->GetCellAt(0)->m_strText = QString::fromLatin1(labels[r]);
        s.m_arTitle << QStringLiteral("Balance sheet &STARTPERIOD&");
        typeFormula(0, 1, QStringLiteral("ACC(1101)"));
        typeFormula(0, 2, QStringLiteral("ACC(1101)"), QStringLiteral("BALABCEPREV"));
        typeFormula(1, 1, QStringLiteral("ACC(1102)"));
        typeFormula(1, 2, QStringLiteral("ACC(1102)"), QStringLiteral("PERIOD(NO,0:1)"));
        typeFormula(2, 1, QStringLiteral("ACC(2101)"));
        typeFormula(3, 1, QStringLiteral("=SUM(C2,R1:R3)"));
        typeFormula(3, 2, QStringLiteral("=&C3R1&+&C3R2&"));
        QTest::keyClick(view.get(), Qt::Key_F9);
    }

    ZQScriptedUi ui;
    std::unique_ptr<CMyXpFinanceSheet> view;
};

TEST_P(StatementViewTest, ASheetDesignedIsComputedSavedAndOpenedAgain)
{
    designSheet();
    EXPECT_DOUBLE_EQ(value(0, 1).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(value(0, 2).toDouble(), 300);   // the balance before period 1
    EXPECT_DOUBLE_EQ(value(1, 2).toDouble(), 250);
    EXPECT_EQ(value(2, 1), QString());               // nothing on 2101 in period 1
    EXPECT_EQ(value(3, 1), QStringLiteral("1250.000000"));
    EXPECT_EQ(value(3, 2), QStringLiteral("550.000000"));

    const QString path = QDir(tempDir()).filePath(QStringLiteral("cash.wfs"));
    ui.AnswerFile(path);
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_SAVE_AS));
    EXPECT_TRUE(view->windowTitle().endsWith(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();

    CMyXpFinanceSheet again;
    ASSERT_TRUE(again.LoadSheet(path));
    EXPECT_EQ(again.Sheet().Save(), saved);
    EXPECT_EQ(again.Sheet().RowAt(3)->GetCellAt(1)->AsFormula()->m_strValue, QStringLiteral("1250.000000"));
    // Computed again in period 2 from the opened file.
    again.Ledger().m_nComputePeriod = 2;
    again.OnCommand(CXpFinanceSheet::ID_RECALCULATE);
    EXPECT_EQ(again.Sheet().RowAt(3)->GetCellAt(1)->AsFormula()->m_strValue, QStringLiteral("0.000000")); // 500 - 500
    EXPECT_EQ(again.Sheet().RowAt(3)->GetCellAt(2)->AsFormula()->m_strValue, QStringLiteral("1550.000000"));
}

TEST_P(StatementViewTest, ACellsVoucherLinesAddUpToItsValue)
{
    designSheet();
    struct Case {
        int row, column;
    } cases[] = {{0, 1}, {1, 1}, {1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.column);
        view->SelectCell(c.row, c.column);
        double debit = -1, credit = -1;
        int lines = -1;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CXpDlgTransDetail*>(d);
            if (!dlg)
                return int(IDCANCEL);
            debit = dlg->TotalDebit();
            credit = dlg->TotalCredit();
            lines = dlg->List()->rowCount();
            return int(IDCANCEL);
        });
        QTest::keyClick(view.get(), Qt::Key_F12);
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_GT(lines, 0);
        EXPECT_NEAR(debit - credit, value(c.row, c.column).toDouble(), 0.005);
    }
    // An expression has no lines of its own.
    view->SelectCell(3, 1);
    QTest::keyClick(view.get(), Qt::Key_F12);
    EXPECT_EQ(ui.LastMessage(), ZQApp().GetMyRes(QStringLiteral("SHOW_ERROR_MSG")));
}

TEST_P(StatementViewTest, TheExportsHoldTheTitlesAndTheFormattedValues)
{
    designSheet();
    ZQSheetData& s = view->Sheet();
    s.RowAt(0)->GetCellAt(0)->m_nIndent = 3;
    s.RowAt(2)->GetCellAt(1)->AsFormula()->m_strValue = QStringLiteral("-1234.5");
    view->SelectCell(0, 0);

    const QString xlsx = QDir(tempDir()).filePath(QStringLiteral("sheet.xlsx"));
    ui.AnswerFile(xlsx);
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_EXPORT_EXCEL));
    Cells cells;
    QString error;
    ZQ_READ_BACK(xlsx, cells, error);
    EXPECT_EQ(cells.value("sheet").value, QStringLiteral("ZQFinanceSheet"));
    EXPECT_EQ(cells.value("A1").value, QStringLiteral("C1"));
    EXPECT_EQ(cells.value("C1").value, QStringLiteral("C3"));
    EXPECT_EQ(cells.value("A2").value, QStringLiteral("Acme Trading"));
    EXPECT_EQ(cells.value("A3").value, QStringLiteral("BALANCE SHEET 2024/01/01"));
    EXPECT_EQ(cells.value("A4").value, QStringLiteral("   Cash"));
    EXPECT_EQ(cells.value("B4").value, QStringLiteral("1,000.00"));
    EXPECT_EQ(cells.value("C4").value, QStringLiteral("300.00"));
    EXPECT_EQ(cells.value("B6").value, QStringLiteral("(1,234.50)"));
    EXPECT_EQ(cells.value("B7").value, QStringLiteral("1,250.00"));

    const QString xml = QDir(tempDir()).filePath(QStringLiteral("sheet"));
    ui.AnswerFile(xml);
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_EXPORT_XML));
    QFile f(xml + QStringLiteral(".xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\"  encoding=\"windows-874\"?>\r\n<ZQFinanceSheet>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Row  id= \"Row1\">\r\n<Col1>   Cash</Col1>\r\n<Col2>1,000.00</Col2>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Col2>(1,234.50)</Col2>")));
}

TEST_P(StatementViewTest, PrintingLeavesZeroRowsOut)
{
    designSheet();
    view->Sheet().RowAt(2)->GetCellAt(0)->m_strText = QStringLiteral("Idle row");
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("sheet.pdf"));
    ZQAnswerPrinterToPdf(ui, pdf);
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_PRINT));
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("BALANCE SHEET 2024/01/01")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Cash")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1,000.00")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1,250.00")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Idle row")));
    EXPECT_FALSE(pages[0].contains(ZQApp().GetMyRes(QStringLiteral("MYJOB")) + QStringLiteral(" 1/1"))); // one page: no page line
}

TEST_P(StatementViewTest, PagesFollowTheRowsAndTheKeys)
{
    ui.AnswerText(QStringLiteral("120"));
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_INSERT_ROW));
    const int perPage = view->Sheet().m_nRowsPerPage;
    ASSERT_GT(perPage, 0);
    EXPECT_EQ(view->PageCount(), (120 + perPage - 1) / perPage);
    for (int i = 0; i < view->PageCount() + 2; ++i)
        QTest::keyClick(view.get(), Qt::Key_F8);
    EXPECT_EQ(view->CurrentPage(), view->PageCount());
    for (int i = 0; i < view->PageCount() + 2; ++i)
        QTest::keyClick(view.get(), Qt::Key_F7);
    EXPECT_EQ(view->CurrentPage(), 1);
    // The arrow keys walk from the end of a row to the start of the next.
    view->SelectCell(0, 2);
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(view->CurrentRow(), view->Sheet().RowAt(1));
    EXPECT_EQ(view->CurrentColumn(), 0);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(view->CurrentRow(), view->Sheet().RowAt(0));
    EXPECT_EQ(view->CurrentColumn(), 2);
}

TEST_P(StatementViewTest, APrintOnlySheetRefusesEveryChange)
{
    designSheet();
    view->m_nOpenMode = CXpFinanceSheet::OpenPrintOnly;
    const QByteArray before = view->Sheet().Save();
    for (int id : {CXpFinanceSheet::ID_INSERT_ROW, CXpFinanceSheet::ID_CLEAR_CELL, CXpFinanceSheet::ID_DELETE_COLUMN,
                   CXpFinanceSheet::ID_EXPORT_EXCEL})
        EXPECT_FALSE(view->OnCommand(id)) << id;
    EXPECT_FALSE(view->SaveSheet(QDir(tempDir()).filePath(QStringLiteral("no.wfs"))));
    EXPECT_EQ(ui.Messages().count(ZQApp().GetMyRes(QStringLiteral("FS_PRINT_ONLY"))), 5);
    EXPECT_EQ(view->Sheet().Save(), before);
}

ZQ_INSTANTIATE_DB_TEST(StatementViewTest);

} // namespace
