// An accountant's month and year through the main window: January's
// vouchers typed in the journal, posted in the posting view (one corrected in
// its lines first), January closed with its two closing vouchers, the other
// months closed, the year ended into the new year's opening voucher and that
// posted. After each step the trial balance and the balance sheet are what a
// rebuild of the period balances gives, and the books are sound.

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CGLDlgClosingVoucher.h"
#include "CGLDlgClosingVoucherEdit.h"
#include "CGLAutoProcess.h"
#include "CGLFrmClosePeriod.h"
#include "CGLFrmJournal.h"
#include "CGLFrmPostTrans.h"
#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CICFrmFormula.h"
#include "CICFrmGoodsRec.h"
#include "CICFrmItemMaster.h"
#include "CICFrmItemMasterEx.h"
#include "CICItemFieldPages.h"
#include "CLIBDlgAccount.h"
#include "CYearEndProcess.h"
#include "ZQDialogOptions.h"
#include "ZQFinanceRecords.h"
#include "ZQLedgerSheetEngine.h"
#include "ZQStandardStatements.h"
#include "CBILLFrmBilling.h"
#include "CFADlgTransferGL.h"
#include "CExQList.h"
#include "CFinanceDlgNewSheet.h"
#include "ZQTestSheet.h"
#include "CFinanceDlgSheetDesign.h"
#include "CMyXpFinanceSheet.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "ZQTestXlsx.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"
#include "ZQXHelpers.h"
#include "ZQYearEndAnswers.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using J = CGLFrmJournal;
using P = CGLFrmPostTrans;
using C = CGLFrmClosePeriod;
using Y = CYearEndProcess;
const quint32 kJournal = 33447, kPost = 33544, kClose = 33626, kYearEnd = 33633;

// A date as the clerk types it, in the Thai era.
QString typed(const QDate& d)
{
    return QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year() + 543);
}

// The gateway that notes what the main window shows at each message.
struct WatchingUi : ZQScriptedUi {
    std::function<void()> seen;
    int MessageBox(QWidget* parent, const QString& text, const QString& caption, int type) override
    {
        if (seen)
            seen();
        return ZQScriptedUi::MessageBox(parent, text, caption, type);
    }
};

class LedgerCloseWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const char* accounts[][3] = {{"1110", "Cash", "1"},          {"1120", "Bank", "1"},
                                     {"3100", "Capital", "3"},       {"3200", "Current profit", "3"},
                                     {"3300", "Retained earnings", "3"}, {"4100", "Sales", "4"},
                                     {"5200", "Rent", "5"}};
        for (const auto& a : accounts)
            ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsGLAccess) "
                                                "VALUES (?, ?, ?, ?, 1)"),
                                 {a[0], a[1], a[1], QString(a[2]).toInt()}),
                      1)
                << db.GetLastError().toStdString();
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal')")), 1);
        // For the goods inspection: a supplier, a warehouse and an item.
        for (const char* sql : {"INSERT INTO ZQAP (Code, Name1) VALUES ('V1', 'Siam Supply')",
                                "INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')",
                                "INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')",
                                "INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')",
                                "INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, "
                                "DefFGWHCode, DefFGShelf, DefRawWHCode, DefRawShelf, DefBuyWHCode, DefBuyShelf, DefBuyUnitCode, "
                                "ActiveStatus) VALUES ('FG1', 'Chair', 'Chair', 0, 0, 0, 'PCS', 'WH1', 'S1', 'WH1', 'S1', 'WH1', "
                                "'S1', 'PCS', 1)",
                                "INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, "
                                "ActiveStatus) VALUES ('RM1', 'Wood', 'Wood', 0, 0, 0, 'PCS', 1)",
                                "INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('FG1', 'WH1', 'S1')"})
            ASSERT_EQ(db.Execute(QString::fromLatin1(sql)), 1) << sql << ": " << db.GetLastError().toStdString();
    }
    // The document on screen printed on its own form to a PDF; the PDF's pages.
    QStringList printed(const QString& name)
    {
        const QString pdf = QDir(tempDir()).filePath(name + QStringLiteral(".pdf"));
        ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
        bar(ZQRecCmd::Print);
        EXPECT_GT(QFileInfo(pdf).size(), 0) << told();
        return QFileInfo::exists(pdf) ? ZQPdfPages(pdf) : QStringList();
    }

    // Last year: its months are periods 1 to 12 of the company.
    QDate day(int month, int d) const { return QDate(QDate::currentDate().year() - 1, month, d); }

    QStringList rows(const QString& sql)
    {
        QStringList out;
        CQRowset rs(db());
        if (!rs.Open(sql))
            return {QStringLiteral("cannot read: ") + db().GetLastError()};
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList cells;
            for (int c = 1; c < rs.GetColumnCount(); ++c)
                cells << rs.GetFieldValue(c).trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The trial balance of every period, at two decimals.
    QStringList trialBalance()
    {
        QStringList out;
        CQRowset rs(db());
        if (!rs.Open(QStringLiteral("SELECT PeriodNo, AccountCode, SUM(Debit), SUM(Credit) FROM ZQPeriodBalance "
                                    "GROUP BY PeriodNo, AccountCode ORDER BY PeriodNo, AccountCode")))
            return {QStringLiteral("cannot read: ") + db().GetLastError()};
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const double debit = rs.GetFieldValueDouble(3), credit = rs.GetFieldValueDouble(4);
            if (std::fabs(debit) >= 0.005 || std::fabs(credit) >= 0.005)
                out << QStringLiteral("%1|%2|%3|%4")
                           .arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed())
                           .arg(debit, 0, 'f', 2)
                           .arg(credit, 0, 'f', 2);
        }
        return out;
    }
    // The shipped balance sheet computed at a period: each row's label and its value at the period's end.
    QStringList balanceSheet(int period) { return statement(QStringLiteral("balance.wfs"), period); }
    // A shipped statement computed at a period (or over the periods of a range): each row's value in its first figure column.
    QStringList statement(const QString& name, int period, const QString& range = QString())
    {
        const QString file = ZQStandardStatements::Install(tempDir(), name);
        ZQSheetData sheet;
        if (file.isEmpty() || !sheet.LoadSheet(file))
            return {QStringLiteral("no statement ") + name};
        ZQLedgerSheetEngine engine(sheet, &db());
        engine.LoadSeparateSwitches();
        engine.m_nComputePeriod = period;
        engine.m_strDateRange = range;
        engine.Recalculate();
        QStringList out;
        for (int r = 0; r < sheet.RowCount(); ++r) {
            _ROW_OBJECT* row = sheet.RowAt(r);
            _FS_FML_CELL_OBJECT* cell = row ? sheet.FindCell(QStringLiteral("C2R%1").arg(r + 1), sheet.IndexOfColumn("C2")) : nullptr;
            if (cell)
                out << QStringLiteral("R%1 %2").arg(r + 1).arg(ZQSheetValue(cell->m_strValue), 0, 'f', 2);
        }
        return out;
    }
    double sheetValue(const QStringList& sheet, int row)
    {
        for (const QString& line : sheet)
            if (line.startsWith(QStringLiteral("R%1 ").arg(row)))
                return line.section(QLatin1Char(' '), 1).toDouble();
        return -1e9;
    }
    // The trial balance and the balance sheet against a rebuild of every period's balances.
    void expectAsRebuilt(const std::string& step, int period, double cash, double capital, double retained)
    {
        SCOPED_TRACE(step);
        const QStringList trial = trialBalance(), sheet = balanceSheet(period);
        CGLAutoProcess balances(&db());
        balances.SetAmountDecimals(2);
        ASSERT_EQ(balances.RebuildAll(), 1) << balances.GetLastError().toStdString();
        EXPECT_EQ(trialBalance(), trial) << "the trial balance against its rebuild";
        EXPECT_EQ(balanceSheet(period), sheet) << "the balance sheet against its rebuild";
        EXPECT_NEAR(sheetValue(sheet, 3), cash, 0.005);
        EXPECT_NEAR(sheetValue(sheet, 19), capital, 0.005) << sheet.join(QLatin1Char(' ')).toStdString();
        EXPECT_NEAR(sheetValue(sheet, 20) + sheetValue(sheet, 21), retained, 0.005) << "retained and current profit";
        EXPECT_NEAR(sheetValue(sheet, 11), sheetValue(sheet, 23), 0.005) << "the sides of the balance sheet";
        EXPECT_NEAR(sheetValue(sheet, 24), 0, 0.005);
        expectBooksSound(step);
    }

    // Types a control of a page (not registered with the form): focus, what it held selected and replaced.
    void typeIn(QWidget* control, const QString& text)
    {
        ASSERT_NE(control, nullptr);
        control->setFocus();
        settle();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : control;
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClick(focus, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(focus, Qt::Key_Delete);
        QTest::keyClicks(focus, text);
        settle();
    }
    // A double click as the window system delivers it: press, release, the
    // double click, release.
    void doubleClick(QWidget* w, const QPoint& at)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        settle();
    }
    struct Line {
        const char* account;
        const char* debit;
        const char* credit;
    };
    void keyVoucher(J* f, const QString& no, const QDate& date, const QString& description, const std::vector<Line>& lines)
    {
        bar(ZQRecCmd::New);
        typeInto(f, J::IDC_DOCNO, no);
        typeInto(f, J::IDC_DOCDATE, typed(date));
        typeInto(f, J::IDC_DESCRIPTION, description);
        for (size_t i = 0; i < lines.size(); ++i) {
            typeCell(f->Grid(), 0, int(i), QString::fromLatin1(lines[i].account));
            if (*lines[i].debit)
                typeCell(f->Grid(), f->DebitCol(), int(i), QString::fromLatin1(lines[i].debit));
            if (*lines[i].credit)
                typeCell(f->Grid(), f->CreditCol(), int(i), QString::fromLatin1(lines[i].credit));
        }
        f->GotoDlgCtrl(J::IDC_DESCRIPTION);
        key(Qt::Key_F11);
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    }
    // Closes a period through the close window: processed, saved with F11, the questions answered.
    void closePeriod(C* c, int period)
    {
        typeInto(c, C::IDC_PERIOD, QString::number(period));
        click(c, C::IDC_PROCESS);
        ui().Answer(IDYES); // what is not posted is left out
        answerCloseBatch(period);
        key(Qt::Key_F11);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = ?"), {period}), "0") << told();
    }
};

} // namespace

TEST_P(LedgerCloseWindows, AnAccountantsMonthAndYear)
{
    // --- January's vouchers typed in the journal ------------------------------------------------
    J* j = open<J>(kJournal);
    ASSERT_NE(j, nullptr);
    keyVoucher(j, QStringLiteral("JV-01"), day(1, 5), QStringLiteral("Capital paid in"), {{"1110", "10000", ""}, {"3100", "", "10000"}});
    keyVoucher(j, QStringLiteral("JV-02"), day(1, 10), QStringLiteral("Cash sales"), {{"1110", "5000", ""}, {"4100", "", "5000"}});

    // The focus goes from the field left to the lines and back, by F6 and by the toggle commands.
    bar(ZQRecCmd::New);
    typeInto(j, J::IDC_DESCRIPTION, QStringLiteral("Rent of January"), false);
    key(Qt::Key_F6);
    EXPECT_TRUE(j->Grid()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == j->Grid());
    EXPECT_EQ(j->Grid()->GetSelectRow(), 0);
    EXPECT_EQ(j->Grid()->GetSelectCol(), 0);
    key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), j->GetDlgItem(J::IDC_DESCRIPTION));
    for (quint32 command : {33538u, 33539u, 20125u}) {
        frame()->OnCommand(command);
        settle();
        EXPECT_NE(QApplication::focusWidget(), j->GetDlgItem(J::IDC_DESCRIPTION)) << command;
        frame()->OnCommand(command);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), j->GetDlgItem(J::IDC_DESCRIPTION)) << command;
    }
    // A negative amount is refused as it is typed: it belongs on the other side.
    typeInto(j, J::IDC_DOCNO, QStringLiteral("JV-03"));
    typeInto(j, J::IDC_DOCDATE, typed(day(1, 20)));
    typeCell(j->Grid(), 0, 0, QStringLiteral("5200"));
    ui().Answer(IDOK);
    typeCell(j->Grid(), j->DebitCol(), 0, QStringLiteral("-2000"));
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("MSG_AMOUNT_NEGATIVE"))) << told();
    EXPECT_TRUE(j->Grid()->GetData(j->DebitCol(), 0).trimmed().isEmpty());
    // Working in the lines, the next toggle goes back to the header field left.
    typeCell(j->Grid(), j->DebitCol(), 0, QStringLiteral("2000"));
    typeCell(j->Grid(), 0, 1, QStringLiteral("1110"));
    typeCell(j->Grid(), j->CreditCol(), 1, QStringLiteral("2000"));
    key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), j->GetDlgItem(J::IDC_DESCRIPTION));
    key(Qt::Key_F11);
    EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = 'JV-03'")), 2) << told();
    // Found again and printed on the journal's own form.
    ui().Clear();
    findRow(QStringLiteral("JV-03"));
    ASSERT_EQ(j->GetDlgItemT<CBRunningEdit>(J::IDC_DOCNO)->GetData().trimmed(), "JV-03") << told();
    const QStringList voucher = printed(QStringLiteral("JV-03"));
    ASSERT_EQ(voucher.size(), 1) << told();
    ZQExpectPdfTexts(voucher[0], {"JV-03", typed(day(1, 20)), "General journal", "Rent of January",
                                  "5200", "Rent", "1110", "Cash", "2,000.00"},
                     {});
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    ui().Clear();
    expectAsRebuilt("vouchers typed, none posted", 1, 0, 0, 0);
    // A voucher of another program that does not balance: rent of 300 with 250 paid.
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) VALUES ('JV-04', 'GL', 0, ?, 250, 0)",
         {day(1, 25).toString(QStringLiteral("yyyy/MM/dd"))});
    exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber) VALUES "
         "('JV-04', 'GL', 0, ?, '5200', 300, 0, 0, 0), ('JV-04', 'GL', 0, ?, '1110', 0, 250, 0, 1)",
         {day(1, 25).toString(QStringLiteral("yyyy/MM/dd")), day(1, 25).toString(QStringLiteral("yyyy/MM/dd"))});

    // --- posted in the posting view ---------------------------------------------------------------
    P* p = open<P>(kPost);
    ASSERT_NE(p, nullptr);
    typeInto(p, P::IDC_FROM_DATE, typed(day(1, 1)));
    typeInto(p, P::IDC_TO_DATE, typed(day(1, 31)));
    key(Qt::Key_F7);
    ASSERT_EQ(p->RowCount(), 4) << told();
    EXPECT_EQ(p->RowText(0, P::COL_DOCNO), "JV-04") << "what cannot be posted first";
    EXPECT_FALSE(p->IsRowChecked(0));
    // Double-clicked, its credit line corrected in the line editor.
    ui().AnswerModal([this](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        settle();
        typeCell(dlg->m_Grid, CLIBDlgAccount::ColCredit, 1, QStringLiteral("300"));
        dlg->OnOK();
        return dlg->Result();
    });
    QTreeWidget* list = p->GetDlgItemT<QTreeWidget>(P::IDC_LIST);
    doubleClick(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
    settle();
    EXPECT_TRUE(p->IsRowChecked(0)) << told();
    EXPECT_EQ(p->RowText(0, P::COL_STATUS), ZQRes(QStringLiteral("TRUE")));
    EXPECT_EQ(number(QStringLiteral("SELECT Credit FROM ZQTransSub WHERE DocNo = 'JV-04' AND AccountCode = '1110'")), 300);
    answerPostBatch(QStringLiteral("B-01"));
    key(Qt::Key_F11);
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("IsConfirm = 1")), 4) << told();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    ui().Clear();
    // Cash 10,000 + 5,000 - 2,000 - 300; the profit of 2,700 not yet closed.
    expectAsRebuilt("January posted", 1, 12700, 10000, 2700);

    // --- January closed ----------------------------------------------------------------------
    C* c = open<C>(kClose);
    ASSERT_NE(c, nullptr);
    typeInto(c, C::IDC_PERIOD, QStringLiteral("1"));
    // An account outside group 3 is refused as the field is left.
    ui().Answer(IDOK);
    typeInto(c, C::IDC_CURRENT_ACCOUNT, QStringLiteral("4100"));
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("NO_GL_CODE"))) << told();
    ui().Clear();
    EXPECT_TRUE(c->GetDlgItemText(C::IDC_CURRENT_ACCOUNT).isEmpty());
    // F4 lists the accounts of group 3.
    QStringList offered;
    AnswerListChoice(ui(), QStringLiteral("3200"), &offered);
    c->GotoDlgCtrl(C::IDC_CURRENT_ACCOUNT);
    key(Qt::Key_F4);
    EXPECT_EQ(offered, (QStringList{"3100", "3200", "3300"}));
    EXPECT_EQ(c->GetDlgItemText(C::IDC_CURRENT_ACCOUNT), "3200");
    typeInto(c, C::IDC_ACCUMULATED_ACCOUNT, QStringLiteral("3300"));
    click(c, C::IDC_PROCESS);
    CGLDlgClosingVoucher* closing = c->ClosingPage();
    CBInputListWnd* g = closing->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2) << told();
    EXPECT_EQ(g->GetData(0, 0), "4100");
    EXPECT_EQ(g->GetData(1, 0), "Sales") << "the account's name beside it";
    EXPECT_EQ(g->GetData(closing->DebitColumn(), 0), "5,000.00");
    EXPECT_EQ(g->GetData(closing->CreditColumn(), 1), "2,300.00");
    // Every amount and name reads whole in its column (the columns the close
    // opens with are too narrow for a year's amounts).
    for (int col : {1, closing->DebitColumn(), closing->CreditColumn()})
        for (int row = 0; row < g->GetRecordCount(); ++row)
            EXPECT_GE(g->columnWidth(col), g->fontMetrics().horizontalAdvance(g->GetData(col, row)))
                << "column " << col << " cuts " << g->GetData(col, row).toStdString();
    EXPECT_EQ(closing->GetDlgItemText(CGLDlgClosingVoucher::IDC_ACCOUNT), "3200");
    EXPECT_EQ(closing->GetDlgItemText(CGLDlgClosingVoucher::IDC_DEBIT_TOTAL), "5,000.00");
    EXPECT_EQ(closing->GetDlgItemText(CGLDlgClosingVoucher::IDC_CREDIT_TOTAL), "2,300.00");
    EXPECT_EQ(closing->GetDlgItemText(CGLDlgClosingVoucher::IDC_CREDIT_DIFFERENCE), "2,700.00");
    EXPECT_FALSE(closing->DocNo().isEmpty()) << "a number drawn";
    // The transfer moves the profit from the current account to the accumulated one.
    c->Tabs()->setCurrentIndex(1);
    CBInputListWnd* t = c->TransferPage()->Grid();
    ASSERT_EQ(t->GetRecordCount(), 2);
    EXPECT_EQ(t->GetData(0, 0), "3200");
    EXPECT_EQ(t->GetData(c->TransferPage()->DebitColumn(), 0), "2,700.00");
    EXPECT_EQ(t->GetData(0, 1), "3300");
    // Its number emptied: told at once, before any question or batch header.
    typeIn(c->TransferPage()->NumberField(), QString());
    ui().Answer(IDOK);
    key(Qt::Key_F11);
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes(QStringLiteral("CANNOT_SAVE_NOTDOCNO"))}) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 1")), "1");
    typeIn(c->TransferPage()->NumberField(), QStringLiteral("TR-01"));
    // The close dated on the 30th: both its vouchers carry that date.
    typeIn(closing->GetDlgItem(CGLDlgClosingVoucher::IDC_DATE), typed(day(1, 30)));
    EXPECT_EQ(c->TransferPage()->GetDlgItemText(CGLDlgClosingVoucherEdit::IDC_DATE), typed(day(1, 30))) << "shown at once";
    ui().Answer(IDYES); // what is not posted is left out
    answerCloseBatch(1);
    key(Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 1")), "0") << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'TR-01' AND IsConfirm = 1 AND BatchNo = 'PC1'")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT DocDate FROM ZQTrans WHERE BatchNo = 'PC1'")),
              QStringList{day(1, 30).toString(QStringLiteral("yyyy/MM/dd"))});
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT DocDate FROM ZQTransSub WHERE BatchNo = 'PC1'")),
              QStringList{day(1, 30).toString(QStringLiteral("yyyy/MM/dd"))});
    ui().Clear();
    expectAsRebuilt("January closed", 1, 12700, 10000, 2700);
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQPeriodBalance WHERE AccountCode IN ('4100', '5200')")), 0)
        << "income and expense closed";
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Credit) - SUM(Debit) FROM ZQPeriodBalance WHERE AccountCode = '3300'")), 2700);

    // --- the other months of the year closed -------------------------------------------------------
    c = open<C>(kClose);
    for (int period = 2; period <= 12; ++period) {
        SCOPED_TRACE(period);
        closePeriod(c, period);
        ui().Clear();
    }
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    expectAsRebuilt("the year closed", 12, 12700, 10000, 2700);
    // The year's profit and loss read after the closes: what the year earned and spent, and its result.
    {
        const QStringList pl = statement(QStringLiteral("financecmp.wfs"), 12, QStringLiteral("PERIOD(NO,1:12)"));
        EXPECT_NEAR(sheetValue(pl, 3), 5000, 0.005) << pl.join(QLatin1Char(' ')).toStdString();
        EXPECT_NEAR(sheetValue(pl, 5), 5000, 0.005) << "total revenue";
        EXPECT_NEAR(sheetValue(pl, 8), 2300, 0.005) << "selling and administrative expenses";
        EXPECT_NEAR(sheetValue(pl, 10), 2300, 0.005) << "total expense";
        EXPECT_NEAR(sheetValue(pl, 11), 2700, 0.005) << "net profit";
        // January alone, closed, and by its dates.
        EXPECT_NEAR(sheetValue(statement(QStringLiteral("financecmp.wfs"), 1), 11), 2700, 0.005);
        EXPECT_NEAR(sheetValue(statement(QStringLiteral("financecmp.wfs"), 1,
                                         QStringLiteral("PERIOD(DATE,%1:%2)").arg(typed(day(1, 1)), typed(day(1, 31)))),
                               11),
                    2700, 0.005);
        // The voucher lines behind the year's sales add up to the figure: the closing voucher left out.
        ZQSheetData sheet;
        ASSERT_TRUE(sheet.LoadSheet(ZQStandardStatements::Install(tempDir(), QStringLiteral("financecmp.wfs"))));
        ZQLedgerSheetEngine engine(sheet, &db());
        engine.m_nComputePeriod = 12;
        engine.m_strDateRange = QStringLiteral("PERIOD(NO,1:12)");
        _FS_FML_CELL_OBJECT* sales = sheet.FindCell(QStringLiteral("C2R3"), sheet.IndexOfColumn("C2"));
        ASSERT_NE(sales, nullptr);
        sales->m_strText = QStringLiteral("ACC(4100)~CLOSE(0)");
        const ZQSqlCond detail = engine.BuildDetailSelect(*sales);
        double lines = 0;
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open(detail.text, detail.params)) << db().GetLastError().toStdString();
        for (; !rs.IsEOF(); rs.FetchRow())
            lines += rs.GetFieldValueDouble("Debit") - rs.GetFieldValueDouble("Credit");
        EXPECT_NEAR(lines, -5000, 0.005);
        const QStringList expenses = statement(QStringLiteral("saleandmanage.wfs"), 12, QStringLiteral("PERIOD(NO,1:12)"));
        EXPECT_NEAR(sheetValue(expenses, 2), 2300, 0.005) << expenses.join(QLatin1Char(' ')).toStdString();
    }

    // --- the year ended ----------------------------------------------------------------------------
    Y* y = open<Y>(kYearEnd);
    ASSERT_NE(y, nullptr);
    typeInto(y, Y::IDC_PERIOD, QStringLiteral("12"));
    typeInto(y, Y::IDC_RETAINED, QStringLiteral("3300"));
    typeInto(y, Y::IDC_DOCNO, QStringLiteral("OB-01"));
    typeInto(y, Y::IDC_DESCRIPTION, QStringLiteral("Opening balances"));
    if (!isPg())
        typeInto(y, Y::IDC_BACKUP, tempDir() + QStringLiteral("/before-year-end.db"));
    y->GotoDlgCtrl(Y::IDC_DESCRIPTION);
    key(Qt::Key_F5);
    QStringList lines;
    for (int r = 0; r < y->ClosingGrid()->GetRecordCount(); ++r)
        lines << y->ClosingGrid()->GetData(0, r) + QLatin1Char(' ') + y->ClosingGrid()->GetData(y->ClosingGrid()->GetColumnCount() - 2, r)
                     + QLatin1Char('/') + y->ClosingGrid()->GetData(y->ClosingGrid()->GetColumnCount() - 1, r);
    EXPECT_EQ(lines, (QStringList{"1110 12,700.00/0.00", "3100 0.00/10,000.00", "3300 0.00/2,700.00"})) << told();
    EXPECT_EQ(y->GetDlgItemText(Y::IDC_DATE), typed(QDate(day(1, 1).year() + 1, 1, 1))) << "dated on the new year's first day";
    // Before the run the window says what the year end replaces and deletes, "Is Clear old transaction" unticked
    // or not; No runs nothing.
    const long posted = count(QStringLiteral("ZQTrans"), QStringLiteral("IsConfirm = 1"));
    const long balances = count(QStringLiteral("ZQPeriodBalance"), QStringLiteral("PeriodNo <= 12"));
    ASSERT_GT(posted, 4);
    const QString whatGoes = ZQRes(QStringLiteral("YEAREND_WHAT_GOES"))
                                 .arg(posted)
                                 .arg(typed(day(12, 31)), QStringLiteral("OB-01"))
                                 .arg(balances)
                                 .arg(12)
                                 .arg(0)
                                 .arg(0)
                             + QStringLiteral("\n") + ZQRes(QStringLiteral("YEAREND_CLEAR_DOCS_OFF"));
    ui().Clear();
    ui().Answer(IDNO);
    key(Qt::Key_F11);
    EXPECT_EQ(ui().Messages(), QStringList{whatGoes}) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("IsConfirm = 1")), posted) << "nothing run";
    EXPECT_EQ(count(QStringLiteral("ZQClosePeriod"), QStringLiteral("BatchNo = 'Y-LAST'")), 0);
    ui().Clear();
    ZQAnswerYearEndRun(ui(), QStringLiteral("Y-LAST"));
    key(Qt::Key_F11);
    EXPECT_EQ(ui().Messages(), (QStringList{whatGoes, ZQRes(QStringLiteral("PROCESS_YEAREND_COMPLETE"))})) << told();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    ui().Clear();
    // Last year is period 0, closed; this year's months are periods 1 to 12, next year's 13 to 24.
    EXPECT_EQ(rows(QStringLiteral("SELECT PeriodNo, StartDate, StopDate, Status FROM ZQPeriod WHERE PeriodNo <= 1 ORDER BY PeriodNo")),
              (QStringList{QStringLiteral("0|%1|%2|0").arg(day(1, 1).toString("yyyy/MM/dd"), day(12, 31).toString("yyyy/MM/dd")),
                           QStringLiteral("1|%1|%2|1").arg(day(1, 1).addYears(1).toString("yyyy/MM/dd"),
                                                           day(1, 31).addYears(1).toString("yyyy/MM/dd"))}));
    EXPECT_EQ(count(QStringLiteral("ZQPeriod")), 25);
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, IsConfirm FROM ZQTrans ORDER BY DocNo")), QStringList{"OB-01|0"});
    expectAsRebuilt("the year ended", 1, 0, 0, 0);

    // --- the opening voucher posted into the new year's first period -------------------------------
    p = open<P>(kPost);
    key(Qt::Key_F7);
    ASSERT_EQ(p->RowCount(), 1) << told();
    answerPostBatch(QStringLiteral("B-02"));
    key(Qt::Key_F11);
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'OB-01' AND IsConfirm = 1")), 1) << told();
    EXPECT_EQ(trialBalance(), (QStringList{"1|1110|12700.00|0.00", "1|3100|0.00|10000.00", "1|3300|0.00|2700.00"}));
    expectAsRebuilt("the opening posted", 1, 12700, 10000, 2700);
}

// The year end proposes its opening voucher on the new year's first day,
// whatever the work date: on the closed year's last day, in the middle or at
// the end of the new year's first month, or none. A date the clerk types in
// the new year's first month is kept by the preview; one outside it becomes
// the first day again. Choosing another closing period moves the proposal
// with it.
TEST_P(LedgerCloseWindows, TheYearEndProposesTheNewYearsFirstDayWhateverTheWorkDate)
{
    const QDate opens = day(1, 1).addYears(1); // the day after period 12 ends
    const QString kept = ZQDlgOptions().WorkDate;
    const struct {
        const char* what;
        QDate work;
    } works[] = {{"the year's last day", day(12, 31)}, {"the new year's first day", opens}, {"the second", opens.addDays(1)},
                 {"the fifteenth", opens.addDays(14)}, {"the month's last day", opens.addDays(30)}, {"no work date", QDate()}};
    for (const auto& w : works) {
        SCOPED_TRACE(w.what);
        ZQDlgOptions().WorkDate = w.work.isValid() ? typed(w.work) : QString();
        Y* y = open<Y>(kYearEnd);
        ASSERT_NE(y, nullptr);
        typeInto(y, Y::IDC_PERIOD, QStringLiteral("12"));
        EXPECT_EQ(y->GetDlgItemText(Y::IDC_DATE), typed(opens)) << told();
        y->GotoDlgCtrl(Y::IDC_DESCRIPTION);
        key(Qt::Key_F5);
        EXPECT_EQ(y->GetDlgItemText(Y::IDC_DATE), typed(opens)) << "the preview keeps the proposal; " << told();
        ui().Clear();
        ui().Answer(IDNO); // not run
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    ZQDlgOptions().WorkDate = typed(opens.addDays(14));
    Y* y = open<Y>(kYearEnd);
    ASSERT_NE(y, nullptr);
    typeInto(y, Y::IDC_PERIOD, QStringLiteral("12"));
    // Typed by the clerk: a day of the new year's first month stays, a day after it does not.
    const struct {
        QDate typedDay, shown;
    } days[] = {{opens.addDays(19), opens.addDays(19)}, {opens.addMonths(1).addDays(2), opens}};
    for (const auto& d : days) {
        typeInto(y, Y::IDC_DATE, typed(d.typedDay));
        y->GotoDlgCtrl(Y::IDC_DESCRIPTION);
        key(Qt::Key_F5);
        EXPECT_EQ(y->GetDlgItemText(Y::IDC_DATE), typed(d.shown)) << told();
    }
    ui().Clear();
    ui().Answer(IDNO); // not run
    bar(ZQRecCmd::Close);
    ui().Clear();
    // The proposal follows the closing period: period 24 closes this year, the next opens.
    y = open<Y>(kYearEnd);
    ASSERT_NE(y, nullptr);
    typeInto(y, Y::IDC_PERIOD, QStringLiteral("24"));
    EXPECT_EQ(y->GetDlgItemText(Y::IDC_DATE), typed(opens.addYears(1))) << told();
    typeInto(y, Y::IDC_PERIOD, QStringLiteral("12"));
    EXPECT_EQ(y->GetDlgItemText(Y::IDC_DATE), typed(opens)) << told();
    ui().Clear();
    ui().Answer(IDNO); // not run
    bar(ZQRecCmd::Close);
    ZQDlgOptions().WorkDate = kept;
    EXPECT_EQ(windowCount(), 0) << told();
}

// A delivery inspected, saved and printed on the inspection's own form.
// The posting view's search clears away half-written vouchers (a header
// without lines, unposted lines without a header) rather than listing them as
// rejected; a batch the accountant cancels posts nothing and empties the list.
TEST_P(LedgerCloseWindows, ThePostingSearchDropsHalfWrittenVouchersAndACancelledBatchEmptiesTheList)
{
    const QString date = day(1, 10).toString(QStringLiteral("yyyy/MM/dd"));
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) VALUES"
         " ('JV-81', 'GL', 0, ?, 100, 0), ('JV-82', 'GL', 0, ?, 100, 0)",
         {date, date});
    exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber) VALUES "
         "('JV-82', 'GL', 0, ?, '5200', 100, 0, 0, 0), ('JV-82', 'GL', 0, ?, '1110', 0, 100, 0, 1),"
         " ('JV-83', 'GL', 0, ?, '5200', 40, 0, 0, 0)",
         {date, date, date});
    P* p = open<P>(kPost);
    ASSERT_NE(p, nullptr);
    key(Qt::Key_F7);
    ASSERT_EQ(p->RowCount(), 1) << told();
    EXPECT_EQ(p->RowText(0, P::COL_DOCNO), "JV-82");
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'JV-81'")), 0) << "a header without lines";
    EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = 'JV-83'")), 0) << "lines without a header";
    ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
    key(Qt::Key_F11);
    EXPECT_EQ(p->RowCount(), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("IsConfirm = 1")), 0) << "nothing posted";
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// The year-end window closed after its fields were typed asks whether to run
// the year end, in those words; No closes it and runs nothing.
TEST_P(LedgerCloseWindows, ClosingTheYearEndWindowAsksWhetherToRunIt)
{
    Y* y = open<Y>(kYearEnd);
    ASSERT_NE(y, nullptr);
    typeInto(y, Y::IDC_PERIOD, QStringLiteral("12"));
    typeInto(y, Y::IDC_RETAINED, QStringLiteral("3300"));
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes(QStringLiteral("YEAREND_RUN_ON_CLOSE"))}) << told();
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), 0) << "nothing run";
}

TEST_P(LedgerCloseWindows, AGoodsInspectionPrintsOnItsOwnForm)
{
    using G = CICFrmGoodsRec;
    G* g = open<G>(33646);
    ASSERT_NE(g, nullptr);
    typeInto(g, G::IDC_DOCNO, QStringLiteral("GI-01"));
    typeInto(g, G::IDC_DOCDATE, typed(day(3, 15)));
    typeInto(g, G::IDC_SUPPLIER, QStringLiteral("V1"));
    typeInto(g, G::IDC_REMARK, QStringLiteral("Second delivery"));
    typeCell(g->Grid(), G::ColItem, 0, QStringLiteral("FG1"));
    typeCell(g->Grid(), G::ColQty, 0, QStringLiteral("12"));
    typeCell(g->Grid(), G::ColPerfect, 0, QStringLiteral("9"));
    typeCell(g->Grid(), G::ColBad, 0, QStringLiteral("2"));
    typeCell(g->Grid(), G::ColBroken, 0, QStringLiteral("1"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQGoodsRecChkSub"), QStringLiteral("DocNo = 'GI-01' AND PerfectQty = 9 AND BrokenQty = 1")), 1)
        << told() << rows(QStringLiteral("SELECT DocNo, ItemCode, Qty, PerfectQty, BadQty, BrokenQty FROM ZQGoodsRecChkSub")).join(';').toStdString()
        << rows(QStringLiteral("SELECT DocNo, ApCode FROM ZQGoodsRecCheck")).join(';').toStdString();
    ui().Clear();
    findRow(QStringLiteral("GI-01"));
    ASSERT_EQ(g->GetDlgItemText(G::IDC_DOCNO).trimmed(), "GI-01") << told();
    const QStringList pages = printed(QStringLiteral("GI-01"));
    ASSERT_EQ(pages.size(), 1) << told();
    ZQExpectPdfTexts(pages[0], {"GI-01", typed(day(3, 15)), "V1", "Siam Supply", "Second delivery", "FG1",
                                "Chair", "WH1", "12.00", "9.00", "2.00", "1.00"},
                     {});
    EXPECT_EQ(number(QStringLiteral("SELECT PrintCount FROM ZQGoodsRecCheck WHERE DocNo = 'GI-01'")), 1);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// The item card's commands for what only it leads to: its production
// formulas, which its formula lists are filled from, and the compact card.
TEST_P(LedgerCloseWindows, TheItemCardLeadsToItsFormulasAndItsCompactCard)
{
    auto* card = open<CICFrmItemMaster>(20207);
    ASSERT_NE(card, nullptr);
    findRow(QStringLiteral("FG1"));
    ASSERT_EQ(card->Code(), "FG1") << told();
    // An entry of the card's command list, chosen by its text after a right click.
    auto command = [&](const QString& text) {
        ui().AnswerModal([text](QDialog* d) {
            auto* popup = qobject_cast<CBComboPopup*>(d);
            if (!popup)
                return int(IDCANCEL);
            for (int i = 0; i < popup->GetCount(); ++i)
                if (popup->list()->topLevelItem(i)->text(0) == text)
                    popup->Choose(i);
            return popup->GetSelIndex() >= 0 ? int(IDOK) : int(IDCANCEL);
        });
        QWidget* at = card->General();
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), at->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(card, &e);
        settle();
    };

    // The formulas: a new one made for the item shown.
    command(ZQRes(QStringLiteral("87000")));
    auto* formula = qobject_cast<CICFrmFormula*>(activeView());
    ASSERT_NE(formula, nullptr) << told();
    EXPECT_EQ(formula->GetDlgItemText(CICFrmFormula::IDC_ITEM).trimmed(), "FG1");
    typeInto(formula, CICFrmFormula::IDC_CODE, QStringLiteral("F-01"));
    typeInto(formula, CICFrmFormula::IDC_NAME, QStringLiteral("Chair of wood"));
    typeCell(formula->Grid(), CICFrmFormula::ColItem, 0, QStringLiteral("RM1"));
    typeCell(formula->Grid(), CICFrmFormula::ColQty, 0, QStringLiteral("4"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(rows(QStringLiteral("SELECT f.Code, f.ItemCode, s.ItemCode, s.Qty FROM ZQFormula f JOIN ZQFormulaSub s ON s.Code = f.Code")),
              QStringList{"F-01|FG1|RM1|4"})
        << told();
    bar(ZQRecCmd::Close);
    ASSERT_EQ(activeView(), card) << told();
    ui().Clear();

    // Back on the card, the new formula is in its first formula list.
    auto* other = card->OtherPage();
    QTabWidget* tabs = card->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (QTabWidget* t : card->findChildren<QTabWidget*>())
        if (t->isAncestorOf(other) || t->indexOf(other) >= 0)
            tabs = t;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == other || tabs->widget(i)->isAncestorOf(other))
            tabs->setCurrentIndex(i);
    settle();
    auto* list = other->GetDlgItemT<CBMergeEdit>(CICPageItemOther::IDC_FORMULA1);
    ASSERT_NE(list, nullptr);
    // Chosen with the arrow keys: the first entry is no choice, the next the formula made.
    other->GotoDlgCtrl(CICPageItemOther::IDC_FORMULA1);
    settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == list || list->isAncestorOf(focus)) << "the formula list takes no focus";
    QTest::keyClick(focus, Qt::Key_Home);
    QTest::keyClick(focus, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(list->GetComboData(), "F-01") << "the formula made is offered";
    ui().Answer(IDNO); // no sale price to set now
    ui().Answer(IDNO); // no recount of its stock
    bar(ZQRecCmd::Save);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Formula1 FROM ZQItem WHERE Code = 'FG1'")), "F-01") << told();
    ui().Clear();

    // The compact card shows the item the card shows.
    findRow(QStringLiteral("FG1"));
    ASSERT_EQ(card->Code(), "FG1") << told();
    command(ZQRes(QStringLiteral("ITEM_CARD_COMPACT")));
    auto* compact = qobject_cast<CICFrmItemMasterEx*>(activeView());
    ASSERT_NE(compact, nullptr) << told();
    EXPECT_EQ(compact->CurrentKey(), "FG1");
    EXPECT_EQ(compact->Head()->GetDlgItemText(CICFrmItemMasterEx::IDC_NAME1), "Chair");
    bar(ZQRecCmd::Close);
    ui().Clear();

    // Without the right to make finished goods, the formulas stay shut.
    setRights(33321, false, false, false, false);
    ASSERT_EQ(activeView(), card);
    command(ZQRes(QStringLiteral("87000")));
    EXPECT_EQ(activeView(), card) << told();
    EXPECT_EQ(windowCount(), 1);
}

// The balance-sheet wizard as the accountant opens it, in Thai and in
// English: its figures are the balances at the end of the period it computes
// (capital paid in last year, a sale the month before, the rent this month),
// not the period's movements; the print dialog's period moves the date the
// balances are read at; every label reads in the clerk's language.
TEST_P(LedgerCloseWindows, TheBalanceSheetWizardShowsBalancesAtThePeriodsEndInTheClerksLanguage)
{
    struct Voucher {
        const char* no;
        int periodsBack; // from the period the sheet computes; -1: last year's first period
        const char* debit;
        const char* credit;
        double amount;
    };
    const Voucher vouchers[] = {{"JV-91", -1, "1110", "3100", 10000}, {"JV-92", 1, "1110", "4100", 5000}, {"JV-93", 0, "5200", "1110", 2000}};
    const int now = int(number(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ?"),
                               {QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")),
                                QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))}));
    ASSERT_GT(now, 1);
    for (const Voucher& v : vouchers) {
        const int period = v.periodsBack < 0 ? 1 : now - v.periodsBack;
        const QString date = scalar(QStringLiteral("SELECT StartDate FROM ZQPeriod WHERE PeriodNo = ?"), {period});
        exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm, IsCancel) VALUES (?, 'GL', 0, ?, ?, 1, 0)",
             {QString::fromLatin1(v.no), date, v.amount});
        exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, LineNumber, AccountCode, Debit, Credit, IsConfirm, IsCancel)"
             " VALUES (?, 'GL', 0, ?, 0, ?, ?, 0, 1, 0), (?, 'GL', 0, ?, 1, ?, 0, ?, 1, 0)",
             {QString::fromLatin1(v.no), date, QString::fromLatin1(v.debit), v.amount, QString::fromLatin1(v.no), date,
              QString::fromLatin1(v.credit), v.amount});
    }
    CGLAutoProcess periods(&db());
    ASSERT_EQ(periods.RebuildAll(), 1) << periods.GetLastError().toStdString();

    // The rows by hand: cash 10,000 + 5,000 - 2,000; the profit 5,000 - 2,000.
    const struct {
        const char* cell;
        double now, monthBefore;
    } figures[] = {{"C2R3", 13000, 15000}, {"C3R7", 13000, 15000}, {"C3R11", 13000, 15000}, {"C2R19", 10000, 10000},
                   {"C2R21", 3000, 5000},  {"C3R22", 13000, 15000}, {"C3R23", 13000, 15000}, {"C3R24", 0, 0}};
    const struct {
        quint32 command;
        ZQTexts::Language language;
    } languages[] = {{57920, ZQTexts::Thai}, {57921, ZQTexts::English}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language == ZQTexts::Thai ? "in Thai" : "in English");
        QAction* choice = frame()->MenuAction(l.command);
        ASSERT_NE(choice, nullptr);
        choice->trigger();
        settle();
        ZQAnswerNewSheet(ui(), 2);
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CFinanceDlgProperty*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->OnOK();
            return int(IDOK);
        });
        auto* sheet = open<CMyXpFinanceSheet>(33609);
        ASSERT_NE(sheet, nullptr) << told();
        ASSERT_EQ(sheet->Ledger().m_nComputePeriod, now);
        QTest::keyClick(sheet, Qt::Key_F9);
        settle();
        ZQSheetData& s = sheet->Sheet();
        ASSERT_EQ(s.RowCount(), 24) << told();
        auto value = [&](const char* cell) {
            const QString name = QString::fromLatin1(cell);
            _FS_FML_CELL_OBJECT* c = s.FindCell(name, s.IndexOfColumn(name.left(name.indexOf(QLatin1Char('R')))));
            return c ? ZQSheetValue(c->m_strValue) : -1e9;
        };
        for (const auto& f : figures)
            EXPECT_NEAR(value(f.cell), f.now, 0.005) << f.cell << " at the end of period " << now;
        // Labels: the key's text in the clerk's language, none in the other's script.
        EXPECT_EQ(s.RowAt(2)->GetTextAt(0), ZQTexts::Instance().Get(QStringLiteral("FS_BS_CASH"), l.language));
        EXPECT_EQ(s.RowAt(18)->GetTextAt(0), ZQTexts::Instance().Get(QStringLiteral("FS_BS_CAPITAL"), l.language));
        for (int r = 0; r < s.RowCount(); ++r) {
            const QString label = s.RowAt(r)->GetTextAt(0);
            const bool thai = std::any_of(label.begin(), label.end(), [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; });
            EXPECT_EQ(thai, l.language == ZQTexts::Thai) << "row " << r + 1 << ": " << label.toStdString();
        }

        // Printed for the month before: the balances at that month's end on paper.
        ui().AnswerModal([now](QDialog* d) {
            auto* dlg = qobject_cast<CFinanceDlgPrint*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->SetDlgItemText(CFinanceDlgPrint::IDC_PERIOD, QString::number(now - 1));
            dlg->OnPrint();
            return int(IDOK);
        });
        const QString pdf = QDir(tempDir()).filePath(QStringLiteral("balance%1.pdf").arg(int(l.language)));
        ZQAnswerPrinterToPdf(ui(), pdf);
        QTest::keyClick(sheet, Qt::Key_F6);
        settle();
        for (const auto& f : figures)
            EXPECT_NEAR(value(f.cell), f.monthBefore, 0.005) << f.cell << " at the end of period " << now - 1;
        const QStringList pages = QFileInfo::exists(pdf) ? ZQPdfPages(pdf) : QStringList();
        ASSERT_FALSE(pages.isEmpty()) << told();
        ZQExpectPdfTexts(pages.at(0), {"15,000.00", "10,000.00", "5,000.00"}, {"(2,000.00)"});
        if (l.language == ZQTexts::English)
            ZQExpectPdfTexts(pages.at(0), {QStringLiteral("Cash and cash equivalents"), QStringLiteral("Registered capital")}, {});

        // Exported to a spreadsheet: headed by the sheet's headings, its
        // figures numbers, its labels and titles texts.
        const QString xlsx = QDir(tempDir()).filePath(QStringLiteral("balance%1.xlsx").arg(int(l.language)));
        ui().AnswerFile(xlsx);
        ASSERT_TRUE(sheet->OnCommand(CXpFinanceSheet::ID_EXPORT_EXCEL)) << told();
        Cells cells;
        QString error;
        ZQ_READ_BACK(xlsx, cells, error);
        for (const auto& [cell, column] : {std::pair{"A1", 0}, std::pair{"B1", 1}, std::pair{"C1", 2}})
            EXPECT_EQ(cells.value(QString::fromLatin1(cell)).value, s.m_arColCaption.value(column)) << cell;
        const int first = 1 + int(s.m_arTitle.size()); // the spreadsheet's row before the sheet's first
        EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(first + 3)).value.trimmed(), s.RowAt(2)->GetTextAt(0));
        for (const auto& f : figures) {
            const QString name = QString::fromLatin1(f.cell);
            const QString at = QStringLiteral("%1%2").arg(name.startsWith(QLatin1String("C2")) ? QLatin1String("B") : QLatin1String("C")).arg(first + name.mid(3).toInt());
            EXPECT_EQ(cells.value(at).type, QStringLiteral("n")) << f.cell << " at " << at.toStdString();
            EXPECT_NEAR(cells.value(at).value.toDouble(), f.monthBefore, 0.005) << f.cell << " at " << at.toStdString();
        }

        // Printed over dates of the clerk's own, the year to this day: the
        // balances at the end of this day's period.
        ZQAnswerSheetPrintOverDates(ui(), typed(QDate(QDate::currentDate().year(), 1, 1)), typed(QDate::currentDate()));
        ZQAnswerPrinterToPdf(ui(), QDir(tempDir()).filePath(QStringLiteral("dates%1.pdf").arg(int(l.language))));
        QTest::keyClick(sheet, Qt::Key_F6);
        settle();
        for (const auto& f : figures)
            EXPECT_NEAR(value(f.cell), f.now, 0.005) << f.cell << " to " << typed(QDate::currentDate()).toStdString();
        closeWindows();
        ui().Clear();
    }
}

// After the accountant has closed the last period, the clerk opens the sales
// invoice on the work date: one message, naming the work date, over the
// invoice already on screen, not from inside its building.
TEST_P(LedgerCloseWindows, AfterTheLastCloseTheInvoiceTellsOnceOverItsFormThatTheWorkDateIsClosed)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    exec("UPDATE ZQPeriod SET Status = 0 WHERE StartDate <= ?", {today});
    WatchingUi watch;
    QStringList state;
    watch.seen = [&] {
        auto* f = qobject_cast<CBILLFrmBilling*>(activeView());
        state << (f ? QStringLiteral("%1 %2 no %3")
                          .arg(f->isVisible() ? "invoice shown" : "invoice hidden",
                               f->GetDlgItemText(CBILLFrmBilling::IDC_DOCDATE).trimmed(),
                               f->GetDlgItemText(CBILLFrmBilling::IDC_DOCNO).trimmed())
                    : QStringLiteral("no invoice on screen"));
    };
    auto* f = open<CBILLFrmBilling>(20203);
    ASSERT_NE(f, nullptr);
    settle();
    EXPECT_EQ(watch.Messages(), QStringList{ZQRes(QStringLiteral("WORKDATE_CLOSE_PERIOD")).arg(XDateToShow(today))});
    // Told over the finished form: its date and its new number already drawn.
    const QString number = f->GetDlgItemText(CBILLFrmBilling::IDC_DOCNO).trimmed();
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(state, QStringList{QStringLiteral("invoice shown %1 no %2").arg(XDateToShow(today), number)});
    watch.seen = nullptr;
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// The receipt, the bank and petty-cash documents and the cheques' forms tell
// it the same way: once, naming the work date, over the form on screen.
TEST_P(LedgerCloseWindows, AfterTheLastCloseTheMoneyFormsTellOnceOverTheirFormThatTheWorkDateIsClosed)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    exec("UPDATE ZQPeriod SET Status = 0 WHERE StartDate <= ?", {today});
    WatchingUi watch;
    QStringList state;
    watch.seen = [&] {
        QWidget* f = activeView();
        state << (f && f->isVisible() ? QStringLiteral("shown") : QStringLiteral("not on screen"));
    };
    for (const quint32 command : {quint32(33148), quint32(33285), quint32(33291), quint32(33722), quint32(33218)}) {
        SCOPED_TRACE(std::to_string(command));
        watch.Clear();
        state.clear();
        ASSERT_NE(open(command), nullptr);
        settle();
        EXPECT_EQ(watch.Messages(), QStringList{ZQRes(QStringLiteral("WORKDATE_CLOSE_PERIOD")).arg(XDateToShow(today))});
        EXPECT_EQ(state, QStringList{QStringLiteral("shown")});
        closeWindows();
    }
}

// The depreciation transfer to the ledger, a dialog of its own, tells it the
// same way: once, naming the work date, over the dialog on screen and dated
// on that day.
TEST_P(LedgerCloseWindows, AfterTheLastCloseTheDepreciationTransferTellsOnceOverItsDialogThatTheWorkDateIsClosed)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    exec("UPDATE ZQPeriod SET Status = 0 WHERE StartDate <= ?", {today});
    WatchingUi watch;
    QStringList state, whileShown;
    QPointer<CFADlgTransferGL> shown;
    watch.seen = [&] {
        state << (shown && shown->isVisible() ? QStringLiteral("shown %1").arg(shown->Field(CFADlgTransferGL::IDC_DATE)->GetData().trimmed())
                                              : QStringLiteral("not on screen"));
    };
    watch.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CFADlgTransferGL*>(d);
        if (!dlg)
            return int(IDCANCEL);
        shown = dlg;
        dlg->show();
        settle();
        whileShown = watch.Messages();
        dlg->hide();
        shown = nullptr;
        return int(IDCANCEL);
    });
    ASSERT_NE(frame()->MenuAction(30023), nullptr);
    frame()->MenuAction(30023)->trigger();
    settle();
    EXPECT_TRUE(watch.AllAnswersUsed()) << "the dialog did not open";
    EXPECT_EQ(watch.Messages(), QStringList{ZQRes(QStringLiteral("WORKDATE_CLOSE_PERIOD")).arg(XDateToShow(today))});
    EXPECT_EQ(whileShown, watch.Messages()) << "told after the dialog was gone";
    EXPECT_EQ(state, QStringList{QStringLiteral("shown %1").arg(XDateToShow(today))});
    watch.seen = nullptr;
}

ZQ_INSTANTIATE_DB_TEST(LedgerCloseWindows);
