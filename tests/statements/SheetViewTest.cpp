// The statement window as a user drives it: rows inserted, formulas typed
// into the cells' properties, F9 computing them from the small ledger, the
// sheet saved and opened again, a cell's voucher lines, the spreadsheet and
// XML exports read back, and the printed PDF read with pdftotext.

#include "CFinanceDlgAccountFormula.h"
#include "CFinanceDlgCellFormat.h"
#include "CFinanceDlgSheetDesign.h"
#include "CLIBDlgInsertColumn.h"
#include "CLIBDlgInsertRow.h"
#include "CMyXpFinanceSheet.h"
#include "CXpDlgTransDetail.h"
#include "CZQExFontDialog.h"
#include "StatementsFixture.h"
#include "ZQRegistry.h"
#include "ZQTestPdf.h"
#include "ZQTestXlsx.h"
#include "ZQItemDialogHelpers.h"
#include "ZQUi.h"

#include <utility>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFontInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include "CExQList.h"
#include "ZQMasterFields.h"
#include "CBMergeEdit.h"
#include "ZQXHelpers.h"
#include <QtTest/QTest>

namespace {

// Shared setting for the window tests. A modal dialog blocks the command that opens it, so a test
// first queues a handler in ui, then sends the command or key, and the handler works the dialog
// while it is open. Handlers are used in the order they were queued; for a dialog opened from
// within another, the inner handler must be queued before the call that opens it. AllAnswersUsed
// then proves that each expected dialog really appeared.
class StatementViewTest : public StatementsFixture {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base class only returns from its own SetUp, so it has to
        // be checked here before anything uses the database.
        StatementsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user must exist and be logged on before the window is created.
        addUser("ACC", 1);
        logon("ACC");
        view = std::make_unique<CMyXpFinanceSheet>();
        // The figures the tests expect are those of period 1 unless a test sets another.
        view->Ledger().m_nComputePeriod = 1;
    }
    void TearDown() override
    {
        // The window has to go before the base class tears down the surroundings it works in.
        view.reset();
        StatementsFixture::TearDown();
    }

    // Types a formula into the cell's format dialog and, for a period, sets
    // it in the period dialog, as a user does.
    void typeFormula(int row, int column, const QString& formula, const QString& period = QString())
    {
        // Two handlers are queued before the command is sent. The first enters the formula and
        // calls OnPeriod, which opens the period dialog from inside the first one, and the second
        // handler answers that. Without a period the second must not be queued, or it would be
        // left over and fail the AllAnswersUsed check.
        view->SelectCell(row, column);
        ui.AnswerModal([formula, period](QDialog* d) {
            auto* dlg = qobject_cast<CFinanceDlgCellFormat*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->SetDlgItemText(CFinanceDlgCellFormat::IDC_FORMULA, formula);
            if (!period.isEmpty())
                dlg->OnPeriod();
            return int(IDOK);
        });
        if (!period.isEmpty())
            ui.AnswerModal([period](QDialog* d) {
                auto* dlg = qobject_cast<CFinanceDlgPeriodFormula*>(d);
                if (!dlg)
                    return int(IDCANCEL);
                // The period text is split into the dialog's fields and put together again by its
                // OK. The comparison at the end of the helper therefore also checks that the text
                // survives this round trip.
                dlg->SetFields(ZQFormulaBuilder::ReadPeriodOperand(period));
                dlg->OnOK();
                return int(IDOK);
            });
        // A failed ASSERT in a helper leaves only the helper, so the test that called it carries
        // on.
        ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES));
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_EQ(view->Sheet().RowAt(row)->GetCellAt(column)->AsFormula()->m_strPeriod, period);
    }
    // The stored result as text, empty when nothing was computed. The cell must be a formula cell:
    // AsFormula gives null for the labels in column 0.
    QString value(int row, int column) { return view->Sheet().RowAt(row)->GetCellAt(column)->AsFormula()->m_strValue; }

    // Empty rows added at the end through the insert-row dialog, as a user does.
    void insertRows(int count)
    {
        ui.AnswerModal([count](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgInsertRow*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertRow::IdAtEnd)->setChecked(true);
            dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertRow::IdEmptyRows)->setChecked(true);
            dlg->GetDlgItemT<QSpinBox>(CLIBDlgInsertRow::IdRowCount)->setValue(count);
            dlg->OnOK();
            // The dialog's own result is passed on, not a fixed IDOK, so the window sees what OnOK
            // made of the fields.
            return dlg->Result();
        });
        ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_INSERT_ROW));
        EXPECT_TRUE(ui.AllAnswersUsed());
    }

    // Cash, bank, a row with nothing in it, and their total.
    void designSheet()
    {
        // The labels are written to rows 0 to 3, so this helper expects a sheet that has no rows
        // yet.
        insertRows(4);
        ZQSheetData& s = view->Sheet();
        const char* labels[] = {"Cash", "Bank", "Idle", "Total"};
        for (int r = 0; r < 4; ++r)
            s.RowAt(r)->GetCellAt(0)->m_strText = QString::fromLatin1(labels[r]);
        // The marker between the ampersands is replaced by a date when the sheet is exported or
        // printed; the title itself keeps the marker.
        s.m_arTitle << QStringLiteral("Balance sheet &STARTPERIOD&");
        typeFormula(0, 1, QStringLiteral("ACC(1101)"));
        typeFormula(0, 2, QStringLiteral("ACC(1101)"), QStringLiteral("BALABCEPREV"));
        typeFormula(1, 1, QStringLiteral("ACC(1102)"));
        typeFormula(1, 2, QStringLiteral("ACC(1102)"), QStringLiteral("PERIOD(NO,0:1)"));
        typeFormula(2, 1, QStringLiteral("ACC(2101)"));
        // The two totals use different forms on purpose: one sums rows 1 to 3 of column C2, the
        // other adds two named cells. In period 1 they give 1000 + 250 = 1250 and 300 + 250 = 550.
        typeFormula(3, 1, QStringLiteral("=SUM(C2,R1:R3)"));
        typeFormula(3, 2, QStringLiteral("=&C3R1&+&C3R2&"));
        QTest::keyClick(view.get(), Qt::Key_F9);
    }

    // Answers the next dialog of the kind: fill runs on it, then OK (or Cancel).
    template <class D, class F> void answer(F fill, bool ok = true)
    {
        // A dialog of the wrong kind is reported with its class name and cancelled, so the command
        // returns and the test doesn't hang. With ok false, fill still runs and its checks count,
        // but OnOK is never called.
        ui.AnswerModal([fill, ok](QDialog* d) {
            auto* dlg = qobject_cast<D*>(d);
            EXPECT_NE(dlg, nullptr) << d->metaObject()->className();
            if (!dlg)
                return int(IDCANCEL);
            fill(*dlg);
            if (!ok)
                return int(IDCANCEL);
            dlg->OnOK();
            return int(IDOK);
        });
    }
    // Answers the print dialog with its print button after fill.
    template <class F> void answerPrint(F fill)
    {
        // Differs from answer in ending with OnPrint, the dialog's print button, in place of OnOK.
        ui.AnswerModal([fill](QDialog* d) {
            auto* dlg = qobject_cast<CFinanceDlgPrint*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(IDCANCEL);
            fill(*dlg);
            dlg->OnPrint();
            return int(IDOK);
        });
    }
    // Names from the top row down, for formula columns only: a label cell has no formula part to
    // ask.
    QStringList columnNames(int column)
    {
        QStringList out;
        for (const auto& r : view->Sheet().m_lstRows)
            out << r->GetCellAt(column)->AsFormula()->m_strName;
        return out;
    }

    // Declared before view, so it outlives the window, which may still ask for answers.
    ZQScriptedUi ui;
    std::unique_ptr<CMyXpFinanceSheet> view;
};

TEST_P(StatementViewTest, ASheetDesignedIsComputedSavedAndOpenedAgain)
{
    designSheet();
    EXPECT_DOUBLE_EQ(value(0, 1).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(value(0, 2).toDouble(), 300);   // the balance before period 1
    // The period operand 0:1 runs from period 0 through period 1, so this takes in what was there
    // before the first period as well.
    EXPECT_DOUBLE_EQ(value(1, 2).toDouble(), 250);
    EXPECT_EQ(value(2, 1), QString());               // nothing on 2101 in period 1
    // Computed figures are kept as text with six decimals. The empty cell above counts as zero in
    // the sum: 1000 + 250 + nothing.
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
    // Opening and saving again must give the same bytes, the computed values among them.
    EXPECT_EQ(again.Sheet().Save(), saved);
    // The total is there straight after loading, before anything is computed in this window.
    EXPECT_EQ(again.Sheet().RowAt(3)->GetCellAt(1)->AsFormula()->m_strValue, QStringLiteral("1250.000000"));
    // Computed again in period 2 from the opened file.
    again.Ledger().m_nComputePeriod = 2;
    again.OnCommand(CXpFinanceSheet::ID_RECALCULATE);
    EXPECT_EQ(again.Sheet().RowAt(3)->GetCellAt(1)->AsFormula()->m_strValue, QStringLiteral("0.000000")); // 500 - 500
    // Row 1 now shows the balance before period 2, 300 + 1000 = 1300. Row 2 names periods 0 to 1
    // outright and stays at 250 whatever period is computed, so the total is 1550.
    EXPECT_EQ(again.Sheet().RowAt(3)->GetCellAt(2)->AsFormula()->m_strValue, QStringLiteral("1550.000000"));
}

TEST_P(StatementViewTest, ACellsVoucherLinesAddUpToItsValue)
{
    designSheet();
    struct Case {
        int row, column;
    } cases[] = {{0, 1}, {1, 1}, {1, 2}};
    for (const Case& c : cases) {
        // Names the cell in failure messages: row 1, column 2 gives 12.
        SCOPED_TRACE(c.row * 10 + c.column);
        view->SelectCell(c.row, c.column);
        // Starting values no dialog would give. If the handler never reaches the list, lines stays
        // -1 and the check for more than 0 fails.
        double debit = -1, credit = -1;
        int lines = -1;
        QStringList dates, kept; // the lines' dates as listed, and as their vouchers keep them
        // The figures are copied out while the dialog is open. Capturing by reference works
        // because the key press below doesn't return until the handler has run.
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CXpDlgTransDetail*>(d);
            if (!dlg)
                return int(IDCANCEL);
            debit = dlg->TotalDebit();
            credit = dlg->TotalCredit();
            lines = dlg->List()->rowCount();
            for (int r = 0; r < lines; ++r) {
                dates << dlg->List()->item(r, 1)->text();
                CQRowset rs(db());
                // Column 0 of the list is the voucher number, and one of the voucher's lines is
                // enough to learn its date. The stored date goes through the same display
                // conversion that the list is expected to use.
                EXPECT_TRUE(rs.Open(QStringLiteral("SELECT DocDate FROM ZQTransSub WHERE DocNo = ? LIMIT 1"), {dlg->List()->item(r, 0)->text()}));
                kept << XDateToShow(rs.IsEOF() ? QString() : rs.GetFieldValue(1));
            }
            return int(IDCANCEL);
        });
        QTest::keyClick(view.get(), Qt::Key_F12);
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_GT(lines, 0);
        EXPECT_EQ(dates, kept) << "the dates as dates are shown";
        // The lines carry debit and credit apart, and the cell holds their difference. The
        // tolerance is half of the second decimal, to allow for floating-point sums.
        EXPECT_NEAR(debit - credit, value(c.row, c.column).toDouble(), 0.005);
    }
    // An expression has no lines of its own.
    view->SelectCell(3, 1);
    QTest::keyClick(view.get(), Qt::Key_F12);
    EXPECT_EQ(ui.LastMessage(), ZQApp().GetMyRes(QStringLiteral("SHOW_ERROR_MSG")));
}

// A double click on a listed line has the statement window ask the main
// window for the journal voucher form (where the user's right is checked),
// with the line's voucher as the selection; Back asks for the statement
// window. A detail without its window opens nothing.
TEST_P(StatementViewTest, ALinesVoucherOpensThroughTheStatementWindow)
{
    designSheet();
    view->SelectCell(0, 1);
    QList<quint32> sent;
    // The handler writes to the local list by reference, so it is taken away again after the key
    // press, before any ASSERT can end the test and leave it pointing at a dead variable.
    ZQSetMainCommandHandler([&sent](quint32 id) { sent << id; });
    // This string belongs to the whole application. It is emptied so that a selection left by
    // earlier work can't satisfy the check below.
    ZQApp().ParamString.clear();
    QString doc;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CXpDlgTransDetail*>(d);
        if (!dlg || dlg->List()->rowCount() == 0)
            return int(IDCANCEL);
        doc = dlg->List()->item(0, 0)->text();
        // Raises the signal directly for the first line, so no mouse position has to be worked
        // out.
        emit dlg->List()->cellDoubleClicked(0, 0);
        // The Back button is found by its caption from the resources.
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == ZQApp().GetMyRes(QStringLiteral("FS_BACK")))
                b->click();
        return int(IDCANCEL);
    });
    QTest::keyClick(view.get(), Qt::Key_F12);
    ZQSetMainCommandHandler(nullptr);
    EXPECT_TRUE(ui.AllAnswersUsed());
    ASSERT_FALSE(doc.isEmpty());
    // The order matters: the voucher form has to be asked for before it can be told to show a
    // record. The last command comes from the Back button.
    EXPECT_EQ(sent, (QList<quint32>{CMyXpFinanceSheet::ID_JOURNAL_FORM, CXpDlgTransDetail::kShowRecordCommand,
                                    CXpDlgTransDetail::kStatementCommand}));
    // Only the start of the selection is compared; the book code after it is left open.
    EXPECT_TRUE(ZQApp().ParamString.startsWith(QStringLiteral("DOCNO =  '%1' AND BookCode =  ").arg(doc)))
        << ZQApp().ParamString.toStdString();

    sent.clear();
    ZQSetMainCommandHandler([&sent](quint32 id) { sent << id; });
    CXpDlgTransDetail alone(db(), view->Ledger().BuildDetailSelect(*view->Sheet().RowAt(0)->GetCellAt(1)->AsFormula()));
    ASSERT_GT(alone.List()->rowCount(), 0);
    EXPECT_FALSE(alone.OpenVoucher(0));
    ZQSetMainCommandHandler(nullptr);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_P(StatementViewTest, TheExportsHoldTheTitlesAndTheFormattedValues)
{
    designSheet();
    ZQSheetData& s = view->Sheet();
    // The exports have no indent of their own to check, so it shows as leading spaces: 3 gives "
    // Cash".
    s.RowAt(0)->GetCellAt(0)->m_nIndent = 3;
    // Written over the computed result after F9. The exports have to use the value as stored, so
    // the total stays 1250 although one of its rows has changed.
    s.RowAt(2)->GetCellAt(1)->AsFormula()->m_strValue = QStringLiteral("-1234.5");
    view->SelectCell(0, 0);

    const QString xlsx = QDir(tempDir()).filePath(QStringLiteral("sheet.xlsx"));
    ui.AnswerFile(xlsx);
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_EXPORT_EXCEL));
    Cells cells;
    QString error;
    ZQ_READ_BACK(xlsx, cells, error);
    EXPECT_EQ(cells.value("sheet").value, QStringLiteral("ZQFinanceSheet"));
    // Headed by the sheet's own headings; the figures are numbers a
    // spreadsheet counts with, the labels and titles texts.
    ASSERT_EQ(s.m_arColCaption.size(), 3);
    // Headings are expected as text cells, type "s"; the figures further down are type "n".
    for (const auto& [cell, column] : {std::pair{"A1", 0}, std::pair{"B1", 1}, std::pair{"C1", 2}}) {
        EXPECT_EQ(cells.value(cell).value, s.m_arColCaption.at(column)) << cell;
        EXPECT_EQ(cells.value(cell).type, QStringLiteral("s")) << cell;
    }
    EXPECT_EQ(cells.value("A2").value, QStringLiteral("Acme Trading"));
    // The title comes out in capitals with the period's first day in it. The year is counted in
    // the Buddhist era, 543 ahead: 2567 is 2024.
    EXPECT_EQ(cells.value("A3").value, QStringLiteral("BALANCE SHEET 01/01/2567"));
    // One heading row and two title rows come first, so sheet row n stands in spreadsheet row n +
    // 3: Cash in 4, Idle in 6 and Total in 7.
    EXPECT_EQ(cells.value("A4").value, QStringLiteral("   Cash"));
    const struct {
        const char* cell;
        const char* value;
    } figures[] = {{"B4", "1000"}, {"C4", "300"}, {"B6", "-1234.5"}, {"B7", "1250"}};
    // Compared as numbers, so it doesn't matter how the spreadsheet file writes 1000.
    for (const auto& f : figures) {
        EXPECT_EQ(cells.value(f.cell).type, QStringLiteral("n")) << f.cell;
        EXPECT_EQ(cells.value(f.cell).value.toDouble(), QString::fromLatin1(f.value).toDouble()) << f.cell;
    }

    const QString xml = QDir(tempDir()).filePath(QStringLiteral("sheet"));
    ui.AnswerFile(xml);
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_EXPORT_XML));
    // The name was given without an extension, and the export adds it.
    QFile f(xml + QStringLiteral(".xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the ASCII parts can be searched whatever code
    // page the other texts use.
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\"  encoding=\"windows-874\"?>\r\n<ZQFinanceSheet>\r\n")));
    // Unlike the spreadsheet, the XML holds figures as they are printed: thousands separated, two
    // decimals, and a negative in brackets, -1234.5 as (1,234.50).
    EXPECT_TRUE(text.contains(QStringLiteral("<Row  id= \"Row1\">\r\n<Col1>   Cash</Col1>\r\n<Col2>1,000.00</Col2>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Col2>(1,234.50)</Col2>")));
}

TEST_P(StatementViewTest, PrintingLeavesZeroRowsOut)
{
    designSheet();
    // A text that occurs nowhere else on the page. It also shows that a label alone doesn't keep a
    // row in print when its figures are empty.
    view->Sheet().RowAt(2)->GetCellAt(0)->m_strText = QStringLiteral("Idle row");
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("sheet.pdf"));
    // Two dialogs follow each other, the sheet's own print dialog and then the system's printer
    // choice, so the answers must be queued in this order.
    answerPrint([](CFinanceDlgPrint&) {});
    ZQAnswerPrinterToPdf(ui, pdf);
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_PRINT));
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("BALANCE SHEET 01/01/2567")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Cash")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1,000.00")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1,250.00")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Idle row")));
    EXPECT_FALSE(pages[0].contains(ZQApp().GetMyRes(QStringLiteral("MYJOB")) + QStringLiteral(" 1/1"))); // one page: no page line
}

// Rows come from the insert-row dialog: chart accounts with their codes before
// the current row, which then is current no more. A column comes from the
// insert-column dialog: a copy of a column one period on, at the current
// column, its width taken from the first column.
TEST_P(StatementViewTest, RowsAndColumnsComeFromTheirInsertDialogs)
{
    designSheet();
    ZQSheetData& s = view->Sheet();
    // Row index 1 is Bank. The dialog is expected to offer this row's label as the place to insert
    // at.
    view->SelectCell(1, 0);
    QString offered;
    ui.AnswerModal([&offered](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgInsertRow*>(d);
        if (!dlg)
            return int(IDCANCEL);
        offered = dlg->m_CurRowText;
        dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertRow::IdAtCurrent)->setChecked(true);
        dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertRow::IdAccountRows)->setChecked(true);
        dlg->m_FromEdit->SetData(QStringLiteral("1102"));
        dlg->m_ToEdit->SetData(QStringLiteral("1103"));
        dlg->GetDlgItemT<QCheckBox>(CLIBDlgInsertRow::IdShowCode)->setChecked(true);
        dlg->OnOK();
        return dlg->Result();
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_INSERT_ROW));
    EXPECT_EQ(offered, QStringLiteral("Bank"));
    QStringList labels;
    for (const auto& r : s.m_lstRows)
        labels << r->GetTextAt(0);
    // The two accounts of the range 1102 to 1103 stand before Bank, each with its code in brackets
    // because the code box was ticked.
    EXPECT_EQ(labels, (QStringList{"Cash", "(1102)1102", "(1103)1103", "Bank", "Idle", "Total"}));
    EXPECT_EQ(view->CurrentRow(), nullptr);

    // Set straight in the cell so that the copied column has a numbered period to move on; the
    // formula had none before.
    s.RowAt(0)->GetCellAt(1)->AsFormula()->m_strPeriod = QStringLiteral("PERIOD(NO,3)");
    // Reads the number out of a width such as "60%". value returns a copy, so removing the sign
    // leaves the sheet's own text alone.
    const int firstWidth = s.m_arColWidth.value(0).remove(QLatin1Char('%')).toInt();
    view->SelectCell(0, 2);
    QStringList periodItems;
    ui.AnswerModal([&periodItems](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgInsertColumn*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertColumn::IdAtCurrent)->setChecked(true);
        dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertColumn::IdCopy)->setChecked(true);
        // Index 1 is the second column, the one whose first cell holds ACC(1101) with the period
        // set above.
        dlg->GetDlgItemT<QComboBox>(CLIBDlgInsertColumn::IdCopyFrom)->setCurrentIndex(1);
        auto* periods = dlg->GetDlgItemT<QComboBox>(CLIBDlgInsertColumn::IdCopyPeriod);
        for (int i = 0; i < periods->count(); ++i)
            periodItems << periods->itemText(i);
        periods->setCurrentIndex(1);
        dlg->GetDlgItemT<QLineEdit>(CLIBDlgInsertColumn::IdWidth)->setText(QStringLiteral("10%"));
        dlg->GetDlgItemT<QLineEdit>(CLIBDlgInsertColumn::IdName)->setText(QStringLiteral("Next month"));
        dlg->GetDlgItemT<QLineEdit>(CLIBDlgInsertColumn::IdCode)->setText(QStringLiteral("C9"));
        dlg->OnOK();
        return dlg->Result();
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_INSERT_COLUMN));
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_EQ(periodItems.size(), 3);
    ASSERT_EQ(s.ColumnCount(), 4);
    EXPECT_EQ(s.m_arColCaption.value(2), QStringLiteral("Next month"));
    EXPECT_EQ(s.m_arColName.value(2), QStringLiteral("C9"));
    // The first column gives up the width of the new one: 60 less 10 leaves 50 percent, and the
    // total stays the same.
    EXPECT_EQ(s.m_arColWidth.value(0), QStringLiteral("%1%").arg(firstWidth - 10));
    const _FS_FML_CELL_OBJECT* copy = s.RowAt(0)->GetCellAt(2)->AsFormula();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_strText, QStringLiteral("ACC(1101)"));
    // One period on from the source: 3 becomes 4, while the account formula is copied unchanged.
    EXPECT_EQ(copy->m_strPeriod, QStringLiteral("PERIOD(NO,4)"));
    // The copies get names of their own from the new column code and the row number, counted from
    // 1. With two rows inserted, the total stands at index 5 and becomes C9R6.
    EXPECT_EQ(copy->m_strName, QStringLiteral("C9R1"));
    EXPECT_EQ(s.RowAt(5)->GetCellAt(2)->AsFormula()->m_strName, QStringLiteral("C9R6"));
}

// Ctrl+F sets the sheet's font (the dialog shows it at half its height),
// Ctrl+P the paper and its orientation; both change the rows a page holds
// and stay with the saved sheet. F1 writes the rows that are not zero as a
// text list in the data folder.
TEST_P(StatementViewTest, FontPaperAndTheTextListOfTheSheet)
{
    // The text list of F1 goes to the folder named in this setting, so it is pointed at the test's
    // own directory first and emptied again at the end.
    ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
    designSheet();
    ZQSheetData& s = view->Sheet();
    // Taken as values because s refers to the live sheet and would show the new numbers after the
    // dialog.
    const int rowsPerPage = s.m_nRowsPerPage, rowHeight = s.m_nRowHeight;
    int shownHeight = 0;
    ui.AnswerModal([&shownHeight](QDialog* d) {
        auto* dlg = qobject_cast<CZQExFontDialog*>(d);
        if (!dlg)
            return int(IDCANCEL);
        shownHeight = QFontInfo(dlg->GetFont()).pixelSize();
        QFont f(QStringLiteral("Loma"));
        f.setPixelSize(40);
        f.setBold(true);
        dlg->setCurrentFont(f);
        return int(IDOK);
    });
    QTest::keyClick(view.get(), Qt::Key_F, Qt::ControlModifier);
    // Half of the stored height, give or take a pixel of rounding. The other way round, 40 pixels
    // chosen in the dialog become a stored height of 80.
    EXPECT_NEAR(shownHeight, 25, 1);
    // Negative by the Windows convention, where a height below zero gives the size of the
    // characters and not of the whole line cell.
    EXPECT_NEAR(s.m_logFont.lfHeight, -80, 2);
    EXPECT_EQ(s.m_logFont.lfFaceName, QStringLiteral("Loma"));
    EXPECT_EQ(s.m_logFont.lfWeight, 700);
    EXPECT_GT(s.m_nRowHeight, rowHeight);
    // A taller row on the same paper leaves room for fewer of them.
    EXPECT_LT(s.m_nRowsPerPage, rowsPerPage);

    // Remembered after the font change, so the next comparison measures the effect of the paper
    // alone.
    const int tallRows = s.m_nRowsPerPage;
    ui.AnswerModal([](QDialog* d) {
        // The system's page set-up, or the print dialog where no printer is installed.
        QPrinter* printer = nullptr;
        if (auto* setup = qobject_cast<QPageSetupDialog*>(d))
            printer = setup->printer();
        else if (auto* print = qobject_cast<QPrintDialog*>(d))
            printer = print->printer();
        if (!printer)
            return int(IDCANCEL);
        printer->setPageOrientation(QPageLayout::Landscape);
        return int(IDOK);
    });
    QTest::keyClick(view.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_EQ(s.m_nOrientation, 2);
    // The paper's measures have to be exchanged along with the orientation value, as the number of
    // rows on a page follows from the height.
    EXPECT_GT(s.m_sizePaperCx, s.m_sizePaperCy);
    EXPECT_LT(s.m_nRowsPerPage, tallRows);

    const QString path = QDir(tempDir()).filePath(QStringLiteral("paper.wfs"));
    ASSERT_TRUE(view->SaveSheet(path));
    CMyXpFinanceSheet again;
    ASSERT_TRUE(again.LoadSheet(path));
    EXPECT_EQ(again.Sheet().m_nOrientation, 2);
    EXPECT_EQ(again.Sheet().m_logFont.lfFaceName, QStringLiteral("Loma"));

    QTest::keyClick(view.get(), Qt::Key_F1);
    QFile list(QDir(tempDir()).filePath(QStringLiteral("xxx.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    // Each line is a running number, the label and the two formulas, joined by "=". A formula that
    // itself starts with "=" therefore shows two. The row with no figure is left out and takes no
    // number, so the total, fourth in the sheet, is 3.
    EXPECT_EQ(QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"1.Cash=ACC(1101)=ACC(1101)", "2.Bank=ACC(1102)=ACC(1102)", "3.Total==SUM(C2,R1:R3)==&C3R1&+&C3R2&"}));
    ZQRegSetValue(QStringLiteral("DataFolder"), QString());
}

TEST_P(StatementViewTest, PagesFollowTheRowsAndTheKeys)
{
    insertRows(120);
    // Read from the sheet, not assumed, because it depends on the font and the paper.
    const int perPage = view->Sheet().m_nRowsPerPage;
    ASSERT_GT(perPage, 0);
    // Division rounded up, so a partly filled last page counts: with 50 rows a page, (120 + 49) /
    // 50 gives 3.
    EXPECT_EQ(view->PageCount(), (120 + perPage - 1) / perPage);
    // Two presses more than there are pages, to show that the page number stops at the last one.
    // The loop after it does the same towards the first.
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
    // From the first column the step goes back to the last column of the row above.
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(view->CurrentRow(), view->Sheet().RowAt(0));
    EXPECT_EQ(view->CurrentColumn(), 2);
}

TEST_P(StatementViewTest, APrintOnlySheetRefusesEveryChange)
{
    designSheet();
    // Set only after the sheet is designed, since designing it needs the very changes this mode
    // refuses.
    view->m_nOpenMode = CXpFinanceSheet::OpenPrintOnly;
    const QByteArray before = view->Sheet().Save();
    // These four commands and the save below each give the message once, which makes the five
    // counted afterwards. No dialog answer is queued, as the refusal must come before any dialog.
    for (int id : {CXpFinanceSheet::ID_INSERT_ROW, CXpFinanceSheet::ID_CLEAR_CELL, CXpFinanceSheet::ID_DELETE_COLUMN,
                   CXpFinanceSheet::ID_EXPORT_EXCEL})
        EXPECT_FALSE(view->OnCommand(id)) << id;
    EXPECT_FALSE(view->SaveSheet(QDir(tempDir()).filePath(QStringLiteral("no.wfs"))));
    EXPECT_EQ(ui.Messages().count(ZQApp().GetMyRes(QStringLiteral("FS_PRINT_ONLY"))), 5);
    // Comparing the saved form catches a change in any member that is written to the file.
    EXPECT_EQ(view->Sheet().Save(), before);
}

TEST_P(StatementViewTest, ColumnPropertiesRenameRealignAndShareTheWidth)
{
    designSheet();
    ZQSheetData& s = view->Sheet();
    // The widths checked further down rest on this starting point, which adds up to 100.
    ASSERT_EQ(s.m_arColWidth, (QStringList{"60%", "20%", "20%"}));
    // Column 3 renamed to C9, right to centre, 30 percent, not printed.
    view->OnCommand(CXpFinanceSheet::ID_SHOW_FORMULAS);
    view->SelectCell(0, 2);
    int shownTotal = -1;
    answer<CFinanceDlgColumnProperty>([&](CFinanceDlgColumnProperty& d) {
        // Copied out while the dialog is open, and checked after it has closed.
        shownTotal = d.m_nTotalWidth;
        EXPECT_EQ(d.GetDlgItemText(CFinanceDlgColumnProperty::IDC_NAME), QStringLiteral("C3"));
        EXPECT_FALSE(d.IsDlgButtonChecked(CFinanceDlgColumnProperty::IDC_NO_PRINT));
        d.SetDlgItemText(CFinanceDlgColumnProperty::IDC_NAME, QStringLiteral("C9"));
        d.SetDlgItemText(CFinanceDlgColumnProperty::IDC_WIDTH, QStringLiteral("30%"));
        d.SetDlgItemText(CFinanceDlgColumnProperty::IDC_CAPTION, QStringLiteral("Year to date"));
        ZQField(d, CFinanceDlgColumnProperty::IDC_ALIGN)->SetComboData(1);
        d.CheckDlgButton(CFinanceDlgColumnProperty::IDC_NO_PRINT, true);
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_COLUMN_PROPERTIES));
    EXPECT_EQ(shownTotal, 100);
    EXPECT_EQ(s.m_arColName, (QStringList{"C1", "C2", "C9"}));
    EXPECT_EQ(s.m_arColCaption.value(2), QStringLiteral("Year to date"));
    // The column grew from 20 to 30 percent and the first one paid for it, 60 to 50, so the sum is
    // still 100.
    EXPECT_EQ(s.m_arColWidth, (QStringList{"50%", "20%", "30%"}));
    EXPECT_EQ(s.m_arColAlign.value(2), 1u);
    EXPECT_EQ(s.m_arColPrint.value(2), 0);
    // Cells renamed in row order whatever their old numbers; aligned with the column.
    EXPECT_EQ(columnNames(2), (QStringList{"C9R1", "C9R2", "C9R3", "C9R4"}));
    // The alignment isn't only a setting of the column; it is written into each of its cells.
    for (const auto& r : s.m_lstRows)
        EXPECT_EQ(r->GetCellAt(2)->m_nAlign, 1);
    // A formula naming the old cell is the user's to mend; the other column is untouched.
    EXPECT_EQ(columnNames(1), (QStringList{"C2R1", "C2R2", "C2R3", "C2R4"}));

    // Cancel changes nothing.
    const QByteArray before = s.Save();
    // The name is typed but the dialog is cancelled, so it must not reach the sheet; the command
    // then reports false.
    answer<CFinanceDlgColumnProperty>([](CFinanceDlgColumnProperty& d) {
        d.SetDlgItemText(CFinanceDlgColumnProperty::IDC_NAME, QStringLiteral("X"));
    }, false);
    EXPECT_FALSE(view->OnCommand(CXpFinanceSheet::ID_COLUMN_PROPERTIES));
    EXPECT_EQ(s.Save(), before);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(StatementViewTest, RowsDeletedToTheRowTheUserGivesAndLabelsFormatted)
{
    // Eight numbered rows, so that the labels left at the end tell exactly which ones went.
    insertRows(8);
    ZQSheetData& s = view->Sheet();
    for (int r = 0; r < 8; ++r)
        s.RowAt(r)->GetCellAt(0)->m_strText = QStringLiteral("row %1").arg(r + 1);
    // Row 5 current: the dialog proposes 5, the user enters 7, three rows go.
    view->SelectCell(4, 1);
    QString proposed;
    // The dialog counts rows from 1, the sheet from 0: index 4 is row 5. Rows 5 to 7 are deleted,
    // both ends included.
    answer<CFinanceDlgDeleteRow>([&](CFinanceDlgDeleteRow& d) {
        proposed = d.GetDlgItemText(CFinanceDlgDeleteRow::IDC_LAST);
        d.SetDlgItemText(CFinanceDlgDeleteRow::IDC_LAST, QStringLiteral("7"));
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_DELETE_ROW));
    EXPECT_EQ(proposed.toInt(), 5);
    QStringList left;
    for (const auto& r : s.m_lstRows)
        left << r->GetTextAt(0);
    EXPECT_EQ(left, (QStringList{"row 1", "row 2", "row 3", "row 4", "row 8"}));
    // A last row above the current one deletes nothing; past the end stops at the end.
    view->SelectCell(3, 1);
    // The current row is row 4, so a last row of 2 gives an empty range. The command returns false
    // and the sheet keeps its five rows.
    answer<CFinanceDlgDeleteRow>([](CFinanceDlgDeleteRow& d) { d.SetDlgItemText(CFinanceDlgDeleteRow::IDC_LAST, QStringLiteral("2")); });
    EXPECT_FALSE(view->OnCommand(CXpFinanceSheet::ID_DELETE_ROW));
    EXPECT_EQ(s.RowCount(), 5);
    // 99 is cut back to the last row, so rows 4 and 5 go and three remain.
    answer<CFinanceDlgDeleteRow>([](CFinanceDlgDeleteRow& d) { d.SetDlgItemText(CFinanceDlgDeleteRow::IDC_LAST, QStringLiteral("99")); });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_DELETE_ROW));
    EXPECT_EQ(s.RowCount(), 3);

    // The label cell of row 1: text, bold, indent, colours, a header row not printed.
    view->SelectCell(0, 0);
    answer<CFinanceDlgTextProperty>([](CFinanceDlgTextProperty& d) {
        EXPECT_EQ(d.GetDlgItemText(CFinanceDlgTextProperty::IDC_TEXT), QStringLiteral("row 1"));
        d.SetDlgItemText(CFinanceDlgTextProperty::IDC_TEXT, QStringLiteral("Current assets"));
        d.SetDlgItemText(CFinanceDlgTextProperty::IDC_INDENT, QStringLiteral("6"));
        d.CheckDlgButton(CFinanceDlgTextProperty::IDC_BOLD, true);
        d.CheckDlgButton(CFinanceDlgTextProperty::IDC_UNDERLINE, true);
        d.CheckDlgButton(CFinanceDlgTextProperty::IDC_HEADER, true);
        d.CheckDlgButton(CFinanceDlgTextProperty::IDC_NO_PRINT_ROW, true);
        d.SetColour(CFinanceDlgTextProperty::IDC_TEXT_COLOUR, 0x0000FF);
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES));
    const _FS_CELL_OBJECT* c = s.RowAt(0)->GetCellAt(0);
    EXPECT_EQ(c->m_strText, QStringLiteral("Current assets"));
    EXPECT_EQ(c->m_nWeight, 700);
    EXPECT_EQ(c->m_nIndent, 6);
    EXPECT_EQ(c->m_bUnderline, 1);
    // Italic was not ticked and the background colour not set, so both have to keep their former
    // values.
    EXPECT_EQ(c->m_bItalic, 0);
    EXPECT_EQ(c->m_crText, 0x0000FF);
    EXPECT_EQ(c->m_crBack, 0xFFFFFF);
    // The header and print marks belong to the whole row, although they are set in the dialog of
    // one cell.
    EXPECT_EQ(s.RowAt(0)->m_bHeader, 1);
    EXPECT_EQ(s.RowAt(0)->m_bNoPrint, 1);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(StatementViewTest, SheetPropertiesAndThePrintDialogSetTitlesAndPeriod)
{
    designSheet();
    ZQSheetData& s = view->Sheet();
    // The company name left empty: the report name becomes title line 0.
    QString expectedRange;
    answer<CFinanceDlgSheetProperty>([&expectedRange](CFinanceDlgSheetProperty& d) {
        d.SetDlgItemText(CFinanceDlgSheetProperty::IDC_COMPANY, QString());
        d.SetDlgItemText(CFinanceDlgSheetProperty::IDC_REPORT, QStringLiteral("Cash report"));
        d.SetDlgItemText(CFinanceDlgSheetProperty::IDC_CONDITION, QStringLiteral("As at &ENDPERIOD&"));
        // Ticking own dates switches the period field off and the date fields on, so it comes
        // before the dates are entered.
        d.CheckDlgButton(CFinanceDlgSheetProperty::IDC_OWN_DATES, true);
        EXPECT_FALSE(d.IsControlEnabled(CFinanceDlgSheetProperty::IDC_PERIOD));
        EXPECT_TRUE(d.IsControlEnabled(CFinanceDlgSheetProperty::IDC_FROM_DATE));
        d.SetDlgItemText(CFinanceDlgSheetProperty::IDC_FROM_DATE, QStringLiteral("2024/01/01"));
        d.SetDlgItemText(CFinanceDlgSheetProperty::IDC_TO_DATE, QStringLiteral("2024/02/29"));
        // Built from what the fields show after the dates were entered, not from the typed text,
        // because the fields may display a date in another form.
        expectedRange = QStringLiteral("PERIOD(DATE,%1:%2)")
                            .arg(d.GetDlgItemText(CFinanceDlgSheetProperty::IDC_FROM_DATE),
                                 d.GetDlgItemText(CFinanceDlgSheetProperty::IDC_TO_DATE));
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_SHEET_PROPERTIES));
    EXPECT_EQ(s.m_arTitle, (QStringList{"Cash report", "As at &ENDPERIOD&"}));
    EXPECT_EQ(view->Ledger().m_strDateRange, expectedRange);
    // Two dates with two slashes each. This rules out that the fields came back empty and both
    // sides merely agreed on an empty range.
    EXPECT_EQ(expectedRange.count(QLatin1Char('/')), 4);
    EXPECT_TRUE(ZQApp().StatusBarText().startsWith(QStringLiteral("Current date is ")));
    // Opened again: the company-name field shows title line 0.
    answer<CFinanceDlgSheetProperty>([](CFinanceDlgSheetProperty& d) {
        EXPECT_EQ(d.GetDlgItemText(CFinanceDlgSheetProperty::IDC_COMPANY), QStringLiteral("Cash report"));
        d.SetDlgItemText(CFinanceDlgSheetProperty::IDC_COMPANY, QStringLiteral("Acme"));
    }, false);
    EXPECT_FALSE(view->OnCommand(CXpFinanceSheet::ID_SHEET_PROPERTIES));
    EXPECT_EQ(s.m_arTitle.value(0), QStringLiteral("Cash report"));

    // Printing for period 2 computes the figures of period 2 first.
    view->Ledger().m_strDateRange.clear();
    // The date range has been cleared just above, so that the period number decides the figures
    // again.
    view->Ledger().m_nComputePeriod = 1;
    view->OnCommand(CXpFinanceSheet::ID_RECALCULATE);
    EXPECT_EQ(value(3, 1), QStringLiteral("1250.000000"));
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("period2.pdf"));
    answerPrint([](CFinanceDlgPrint& d) {
        // The print dialog has to offer the period the ledger stands at; entering another moves
        // the ledger itself, as the check after printing shows.
        EXPECT_EQ(d.GetDlgItemText(CFinanceDlgPrint::IDC_PERIOD).toInt(), 1);
        d.SetDlgItemText(CFinanceDlgPrint::IDC_PERIOD, QStringLiteral("2"));
        d.CheckDlgButton(CFinanceDlgPrint::IDC_NO_ZERO, false);
    });
    ZQAnswerPrinterToPdf(ui, pdf);
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_PRINT));
    EXPECT_EQ(view->Ledger().m_nComputePeriod, 2);
    // The box left empty in the dialog is kept in the window as 0.
    EXPECT_EQ(view->m_bHideZeroRows, 0);
    EXPECT_DOUBLE_EQ(value(0, 1).toDouble(), 500);
    const QStringList pages = ZQPdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("500.00")));
    // Cancelled, nothing is printed or changed.
    ui.AnswerModal(int(IDCANCEL));
    EXPECT_FALSE(view->OnCommand(CXpFinanceSheet::ID_PREVIEW));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(StatementViewTest, AQualifierOrATemplateIsWrittenOverAWholeColumn)
{
    designSheet();
    // The pick list is filled from the database, so the branches must be there before the dialog
    // opens it. B03 is never ticked and has to stay out of the result.
    put("ZQBranch", {{"Code", "B01"}, {"Name", "Head office"}});
    put("ZQBranch", {{"Code", "B02"}, {"Name", "North"}});
    put("ZQBranch", {{"Code", "B03"}, {"Name", "South"}});
    view->SelectCell(0, 1);
    // Two branches ticked in the +/- list.
    answer<CFinanceDlgChangeColumnFormula>([this](CFinanceDlgChangeColumnFormula& d) {
        ZQField(d, CFinanceDlgChangeColumnFormula::IDC_ITEM)->SetComboData(1);
        // Queued from inside the outer handler, because the list only opens when OnPick is called
        // below.
        ui.AnswerModal([](QDialog* list) {
            auto* dlg = qobject_cast<CExQListDlg*>(list);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(IDCANCEL);
            QTableWidget* t = dlg->Table();
            // Looks in every column for the code, so the test doesn't depend on where the list
            // shows it. The tick box itself sits in the first column.
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (t->item(r, c) && (t->item(r, c)->text() == QLatin1String("B01") || t->item(r, c)->text() == QLatin1String("B02")))
                        t->item(r, 0)->setCheckState(Qt::Checked);
            dlg->accept();
            return int(IDOK);
        });
        d.OnPick();
        // The ticked codes are joined by commas, and the preview puts them into the term the
        // chosen item stands for.
        EXPECT_EQ(d.GetDlgItemText(CFinanceDlgChangeColumnFormula::IDC_CONDITION), QStringLiteral("B01,B02"));
        EXPECT_EQ(d.GetDlgItemText(CFinanceDlgChangeColumnFormula::IDC_PREVIEW), QStringLiteral("BRANCH(B01,B02)"));
    });
    view->OnCommand(CXpFinanceSheet::ID_COLUMN_FORMULA);
    ZQSheetData& s = view->Sheet();
    EXPECT_EQ(s.RowAt(0)->GetCellAt(1)->m_strText, QStringLiteral("ACC(1101)~BRANCH(B01,B02)"));
    // The qualifier is added behind "~" to each formula of the column, the sum included.
    EXPECT_EQ(s.RowAt(3)->GetCellAt(1)->m_strText, QStringLiteral("=SUM(C2,R1:R3)~BRANCH(B01,B02)"));
    // A cleared condition gives an empty preview and takes the qualifier out again.
    answer<CFinanceDlgChangeColumnFormula>([](CFinanceDlgChangeColumnFormula& d) {
        ZQField(d, CFinanceDlgChangeColumnFormula::IDC_ITEM)->SetComboData(1);
        d.SetDlgItemText(CFinanceDlgChangeColumnFormula::IDC_CONDITION, QString());
        // The preview is refreshed by hand after the field was set from code.
        d.UpdatePreview();
        EXPECT_EQ(d.GetDlgItemText(CFinanceDlgChangeColumnFormula::IDC_PREVIEW), QString());
    });
    view->OnCommand(CXpFinanceSheet::ID_COLUMN_FORMULA);
    // Replacing with an empty condition removes the separator too, so the formula is exactly what
    // it was.
    EXPECT_EQ(s.RowAt(0)->GetCellAt(1)->m_strText, QStringLiteral("ACC(1101)"));

    // The template: every "#" is the cell's row number.
    view->SelectCell(0, 2);
    answer<CFinanceDlgFormulaFormat>([](CFinanceDlgFormulaFormat& d) {
        d.SetDlgItemText(CFinanceDlgFormulaFormat::IDC_TEMPLATE, QStringLiteral("=&C2R#&*2"));
    });
    view->OnCommand(CXpFinanceSheet::ID_COLUMN_SUM);
    // The "#" becomes the row number counted from 1, so index 1 gets C2R2 and index 3 gets C2R4.
    // The former formulas are replaced whole.
    EXPECT_EQ(s.RowAt(1)->GetCellAt(2)->m_strText, QStringLiteral("=&C2R2&*2"));
    EXPECT_EQ(s.RowAt(3)->GetCellAt(2)->m_strText, QStringLiteral("=&C2R4&*2"));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(StatementViewTest, TheSavedSumButtonMarksTheCellsFormula)
{
    designSheet();
    struct Case {
        const char* name;
        int slot, direction;
        const char* formula;
    } cases[] = {
        {"saves into slot 2", 2, 0, "ACC(1101)~SETFS(2)"},
        {"saves into slot 3 instead", 3, 0, "ACC(1101)~SETFS(3)"},
        {"no slot takes the marker out", 0, 0, "ACC(1101)"},
        {"reads slot 4", 4, 1, "=GETFS(4)"},
    };
    // The cases run on one cell, each starting from the result of the one before. So slot 3 must
    // replace the marker of slot 2, not add a second, and slot 0 takes it out. Their order can't
    // be changed without changing the expected formulas.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SelectCell(0, 1);
        answer<CFinanceDlgCellFormat>([this, c](CFinanceDlgCellFormat& d) {
            // The sum dialog opens from the cell dialog, so its answer is queued here, just before
            // OnSumType is called.
            answer<CFinanceDlgSumType>([c](CFinanceDlgSumType& t) {
                ZQField(t, CFinanceDlgSumType::IDC_SUM_TYPE)->SetComboData(c.slot);
                // Direction 0 saves the cell's value into the slot and leaves the account formula
                // in front; 1 takes the value from the slot, which replaces the formula
                // altogether.
                t.CheckDlgButton(c.direction == 0 ? CFinanceDlgSumType::IDC_SAVE : CFinanceDlgSumType::IDC_TAKE, true);
            });
            d.OnSumType();
        });
        ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES));
        EXPECT_EQ(view->Sheet().RowAt(0)->GetCellAt(1)->m_strText, QString::fromLatin1(c.formula));
    }
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(StatementViewTest, TheDecimalsSpinStepsWithinZeroToTen)
{
    designSheet();
    const struct {
        const char* name;
        int steps; // up when positive, down when negative
        int decimals;
    } cases[] = {{"up three from two", 3, 5}, {"down past zero", -9, 0}, {"up past ten", 14, 10}};
    // Each case goes on from the decimals the last one left: 2 + 3 = 5, then 5 - 9 stops at 0,
    // then 0 + 14 stops at 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->SelectCell(0, 1);
        const int before = view->Sheet().RowAt(0)->GetCellAt(1)->AsFormula()->m_nDecimals;
        answer<CFinanceDlgCellFormat>([c, before](CFinanceDlgCellFormat& d) {
            auto* spin = d.GetDlgItemT<QSpinBox>(CFinanceDlgCellFormat::IDC_DECIMALS_SPIN);
            // Leaves only this handler when it fails, but the null pointer is never used.
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->value(), before) << "the spin starts at the cell's decimals";
            for (int i = 0; i < std::abs(c.steps); ++i)
                c.steps > 0 ? spin->stepUp() : spin->stepDown();
        });
        ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES));
        EXPECT_EQ(view->Sheet().RowAt(0)->GetCellAt(1)->AsFormula()->m_nDecimals, c.decimals);
    }
    EXPECT_TRUE(ui.AllAnswersUsed());
}

// Answers the next chart-of-accounts list with the account of the code.
void answerAccount(ZQScriptedUi& ui, const QString& code)
{
    // The list is searched for a cell whose whole text is the code, and its row is made the
    // current one before the dialog is accepted. If no cell matches, the list is accepted with
    // whatever row is current, and the caller's own checks have to notice.
    ui.AnswerModal([code](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->item(r, c) && t->item(r, c)->text() == code)
                    t->setCurrentCell(r, 0);
        dlg->accept();
        return int(IDOK);
    });
}

TEST_P(StatementViewTest, TheAccountFormulaIsBuiltFromPicksAndFields)
{
    designSheet();
    view->SelectCell(2, 1);
    QString shownTerm;
    answer<CFinanceDlgCellFormat>([&](CFinanceDlgCellFormat& d) {
        // Empties the formula the cell already had, so the account dialog starts without a term to
        // read.
        d.SetDlgItemText(CFinanceDlgCellFormat::IDC_FORMULA, QString());
        answer<CFinanceDlgAccountFormula>([&](CFinanceDlgAccountFormula& a) {
            using A = CFinanceDlgAccountFormula;
            // Three picks on an empty field: a range, then a list item.
            for (const char* code : {"1101", "1103", "1102"}) {
                // An answer is good for one dialog, so each pick queues its own. The first two
                // codes form the range 1101:1103 and the third is added to it as a list item, even
                // though it lies inside the range.
                answerAccount(ui, QLatin1String(code));
                a.OnPickAccount();
            }
            EXPECT_EQ(a.GetDlgItemText(A::IDC_ACCOUNTS), QStringLiteral("1101:1103,1102"));
            a.SetDlgItemText(A::IDC_DEPARTMENTS, QStringLiteral("d1"));
            a.SetDlgItemText(A::IDC_YEAR, QStringLiteral("2024x"));
            a.BuildFormula();
            // The department is put in capitals and the year keeps only its digits, so "d1" and
            // "2024x" become D1 and 2024.
            EXPECT_EQ(a.GetDlgItemText(A::IDC_TERM), QStringLiteral("ACC(1101:1103,1102)~DEP(D1)~YEAR(2024)"));
            // A budget takes the term whole, even without a code.
            a.CheckDlgButton(A::IDC_BUDGET, true);
            EXPECT_FALSE(a.IsControlEnabled(A::IDC_ACCOUNTS));
            EXPECT_EQ(a.GetDlgItemText(A::IDC_TERM), QStringLiteral("BUDGET()"));
            a.CheckDlgButton(A::IDC_BUDGET, false);
            EXPECT_TRUE(a.IsControlEnabled(A::IDC_ACCOUNTS));
            // With the budget off again the dialog is back to choosing by account, so the group
            // field stays switched off.
            EXPECT_FALSE(a.IsControlEnabled(A::IDC_GROUPS));
            a.SetDlgItemText(A::IDC_YEAR, QString());
            a.BuildFormula();
            // Kept in a local variable because the dialog is gone when the cell is compared with
            // it.
            shownTerm = a.GetDlgItemText(A::IDC_TERM);
        });
        d.OnAccountFormula();
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES));
    EXPECT_EQ(shownTerm, QStringLiteral("ACC(1101:1103,1102)~DEP(D1)"));
    // The cell holds the term and nothing else, as its formula field was emptied first.
    EXPECT_EQ(view->Sheet().RowAt(2)->GetCellAt(1)->m_strText, shownTerm);

    // Opened on that term: the fields read back, by account.
    view->SelectCell(2, 1);
    // Both dialogs are cancelled this time: the inner one only has its fields read, and the cell
    // must keep its formula.
    answer<CFinanceDlgCellFormat>([&](CFinanceDlgCellFormat& d) {
        answer<CFinanceDlgAccountFormula>([](CFinanceDlgAccountFormula& a) {
            EXPECT_EQ(a.GetDlgItemText(CFinanceDlgAccountFormula::IDC_DEPARTMENTS), QStringLiteral("D1"));
            EXPECT_TRUE(a.IsDlgButtonChecked(CFinanceDlgAccountFormula::IDC_BY_ACCOUNT));
        }, false);
        d.OnAccountFormula();
    }, false);
    view->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES);
    EXPECT_EQ(view->Sheet().RowAt(2)->GetCellAt(1)->m_strText, shownTerm);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

// The account groups are picked from a list that shows each group's accounts
// beside its code and name; the codes ticked make the group term.
TEST_P(StatementViewTest, AccountGroupsArePickedSeeingTheirAccounts)
{
    put("ZQAccGroup", {{"Code", "G1"}, {"Name", "Cash"}, {"AccGroup", "1101:1103"}});
    put("ZQAccGroup", {{"Code", "G2"}, {"Name", "Banks"}, {"AccGroup", "1110,1111"}});
    put("ZQAccGroup", {{"Code", "G3"}, {"Name", "Loans"}, {"AccGroup", "2101"}});
    using A = CFinanceDlgAccountFormula;
    // The dialog is created directly on a group term, without the window or a cell. The term
    // decides that it opens by group.
    A a(QStringLiteral("ACCGRP(G3)"), &db());
    ASSERT_TRUE(a.IsDlgButtonChecked(A::IDC_BY_GROUP));
    QStringList shown;
    ui.AnswerModal([&shown](QDialog* list) {
        auto* dlg = qobject_cast<CExQListDlg*>(list);
        if (!dlg)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c)
                cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
            // Each row is flattened into one string, so a single comparison covers code, name and
            // accounts in their column order.
            shown << cells.join(QLatin1Char('|'));
            if (cells.first() == QLatin1String("G1") || cells.first() == QLatin1String("G2"))
                t->item(r, 0)->setCheckState(Qt::Checked);
        }
        dlg->accept();
        return int(IDOK);
    });
    // Clicks the real button, which also tests that it is connected to the pick list.
    a.GetDlgItemT<QPushButton>(A::IDC_PICK_GROUP)->click();
    EXPECT_TRUE(ui.AllAnswersUsed());
    for (const char* row : {"G1|Cash|1101:1103", "G2|Banks|1110,1111", "G3|Loans|2101"})
        EXPECT_TRUE(shown.contains(QLatin1String(row))) << row << ": " << shown.join(QLatin1Char(' ')).toStdString();
    // The group already in the field stays in front although the handler didn't tick it, and the
    // newly ticked ones follow in list order. The term is rebuilt without a further call.
    EXPECT_EQ(a.GetDlgItemText(A::IDC_GROUPS), QStringLiteral("G3,G1,G2"));
    EXPECT_EQ(a.GetDlgItemText(A::IDC_TERM), QStringLiteral("ACCGRP(G3,G1,G2)"));
}

TEST_P(StatementViewTest, ARowsAccountAndAColumnsFormatChangeTogether)
{
    designSheet();
    ZQSheetData& s = view->Sheet();
    // Row 1 (cash): the dialog offers its account term; both cells take the new code.
    view->SelectCell(0, 1);
    // The new code is typed without the ACC( ) around it; the term is put together from it and
    // replaces the old one across the row.
    answer<CFinanceDlgChangeAccountCode>([](CFinanceDlgChangeAccountCode& d) {
        EXPECT_EQ(d.GetDlgItemText(CFinanceDlgChangeAccountCode::IDC_FROM), QStringLiteral("ACC(1101)"));
        d.SetDlgItemText(CFinanceDlgChangeAccountCode::IDC_TO, QStringLiteral("1102:1103"));
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_CHANGE_ACCOUNT));
    EXPECT_EQ(s.RowAt(0)->GetCellAt(1)->m_strText, QStringLiteral("ACC(1102:1103)"));
    EXPECT_EQ(s.RowAt(0)->GetCellAt(2)->m_strText, QStringLiteral("ACC(1102:1103)"));
    // Another row with an account of its own must not change.
    EXPECT_EQ(s.RowAt(1)->GetCellAt(1)->m_strText, QStringLiteral("ACC(1102)"));
    // Not on the label column.
    view->SelectCell(0, 0);
    // No answer is queued, since a label cell has no account to change and the command has to
    // refuse before opening a dialog.
    EXPECT_FALSE(view->OnCommand(CXpFinanceSheet::ID_CHANGE_ACCOUNT));

    // Column 2's cells all take the print format.
    view->SelectCell(1, 1);
    // Opened on one cell of the column, but the settings go to every row, including the total.
    answer<CFinanceDlgCellPrintFormat>([](CFinanceDlgCellPrintFormat& d) {
        d.SetDlgItemText(CFinanceDlgCellPrintFormat::IDC_DECIMALS, QStringLiteral("0"));
        ZQField(d, CFinanceDlgCellPrintFormat::IDC_SIGN)->SetComboData(3);
        ZQField(d, CFinanceDlgCellPrintFormat::IDC_ALIGN)->SetComboData(1);
        d.CheckDlgButton(CFinanceDlgCellPrintFormat::IDC_COMMA, true);
        d.CheckDlgButton(CFinanceDlgCellPrintFormat::IDC_NO_ZERO_ROW, true);
    });
    ASSERT_TRUE(view->OnCommand(CXpFinanceSheet::ID_COLUMN_FORMAT));
    for (const auto& r : s.m_lstRows) {
        const _FS_FML_CELL_OBJECT* f = r->GetCellAt(1)->AsFormula();
        EXPECT_EQ(f->m_nDecimals, 0);
        EXPECT_EQ(f->m_nSignRule, 3);
        EXPECT_EQ(f->m_nAlign, 1);
        EXPECT_EQ(f->m_bComma, 1);
        EXPECT_EQ(f->m_bNoPrintRowIfZero, 1);
        // The handler leaves this box alone and ticks only the comma and the zero-row box, so the
        // two zero settings must not be mixed up.
        EXPECT_EQ(f->m_bNoPrintZero, 0);
        EXPECT_EQ(r->GetCellAt(2)->AsFormula()->m_nDecimals, 2); // the other column keeps its own
    }
    EXPECT_TRUE(ui.AllAnswersUsed());
}

// The TEST_P bodies above are only patterns until they are instantiated with parameters; without
// this line none of them would run.
ZQ_INSTANTIATE_DB_TEST(StatementViewTest);

} // namespace
