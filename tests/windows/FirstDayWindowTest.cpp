// A newcomer's first day on the sample company, as it went when the program
// was tried under a real display: what tripped the clerk, done again through
// the main window with the keys and the mouse, and the stored rows read back.

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CCASHFrmBankMovement.h"
#include "CGLFrmJournal.h"
#include "CGLFrmPostTrans.h"
#include "CLIBDlgReceiveMoney.h"
#include "CPOFrmPurchase.h"
#include "CExQList.h"
#include "ZQDayWindowTest.h"
#include "ZQTestPicker.h"
#include "ZQXHelpers.h"

#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>

namespace {

const char kItem[] = "DAY-1";

class FirstDayWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kItem, "เครื่องกรองน้ำ", "Water filter", 1000, 600); }

    // Enter where the focus is, as the clerk presses it.
    void enter() { key(Qt::Key_Return); }
    // The grid has the focus, on the cell of the column and row.
    static ::testing::AssertionResult on(CBInputListWnd* g, int col, int row)
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus != g && !(focus && g->isAncestorOf(focus)))
            return ::testing::AssertionFailure() << "the focus left the lines for "
                                                 << (focus ? focus->metaObject()->className() : "nothing");
        if (g->GetSelectCol() != col || g->GetSelectRow() != row)
            return ::testing::AssertionFailure() << "on column " << g->GetSelectCol() << " of line " << g->GetSelectRow();
        return ::testing::AssertionSuccess();
    }
    // A credit invoice of the day's item for the customer C0001; its number.
    QString creditInvoice(const QString& qty)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C0001"));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, qty);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND BillBalance > 0"), {no}), 1) << told();
        closeWindows();
        return no;
    }
    // A new receipt for the customer C0001, its number drawn; null when it does not open.
    CARFrmZQReceipt1View* newReceipt()
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        if (!f)
            return nullptr;
        drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QStringLiteral("C0001"));
        return f;
    }
    // Each one-line field of a window in view, with its width.
    static QHash<QLineEdit*, int> fieldWidths(QWidget* view)
    {
        QHash<QLineEdit*, int> out;
        for (QLineEdit* e : view->findChildren<QLineEdit*>())
            if (e->isVisibleTo(view))
                out.insert(e, e->width());
        return out;
    }
    // What a field shows is whole in it.
    static bool shownWhole(QLineEdit* e)
    {
        const QMargins m = e->textMargins();
        return e->fontMetrics().horizontalAdvance(e->text()) <= e->contentsRect().width() - m.left() - m.right() - 4;
    }
};

} // namespace

// A name shown beside a code once the code is typed, or a line's stock shown
// in the header once a line is typed, takes the room beside it: every field
// of the window keeps its width, and the code typed reads whole.
TEST_P(FirstDayWindows, ANameShownOnceACodeIsTypedSqueezesNoOtherField)
{
    {
        SCOPED_TRACE("cash deposit");
        using M = CCASHFrmBankMovement;
        auto* f = open<M>(33285);
        ASSERT_NE(f, nullptr);
        const QHash<QLineEdit*, int> before = fieldWidths(f);
        typeInto(f, M::IDC_BOOK, QStringLiteral("101-1-11111-1"));
        auto* book = qobject_cast<QLineEdit*>(f->GetDlgItem(M::IDC_BOOK));
        if (!book)
            book = f->GetDlgItem(M::IDC_BOOK)->findChild<QLineEdit*>();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->text(), QStringLiteral("101-1-11111-1"));
        EXPECT_TRUE(shownWhole(book)) << "the bank book reads cut in " << book->width() << " pixels";
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            EXPECT_GE(it.key()->width(), it.value()) << "a field narrowed: " << it.key()->objectName().toStdString()
                                                     << " \"" << it.key()->text().toStdString() << "\"";
        closeWindows();
    }
    {
        SCOPED_TRACE("purchase");
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        ASSERT_NE(f, nullptr);
        drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("V0001"));
        const QHash<QLineEdit*, int> before = fieldWidths(f);
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            EXPECT_GE(it.key()->width(), it.value()) << "a field narrowed once a line was typed: \""
                                                     << it.key()->text().toStdString() << "\" "
                                                     << it.key()->placeholderText().toStdString();
        closeWindows();
    }
}

// Enter on a cell the program filled in (the item's warehouse, shelf and
// unit; a debit's empty credit) moves on to the next cell of the line, or to
// the next line, and what the clerk types next lands there.
TEST_P(FirstDayWindows, EnterOnACellTheProgramFilledMovesAlongTheLines)
{
    {
        SCOPED_TRACE("sales invoice");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C0001"));
        CBInputListWnd* g = grid(f);
        typeCell(g, B::ColItem, 0, QString::fromLatin1(kItem));
        ASSERT_TRUE(on(g, B::ColWH, 0));
        EXPECT_EQ(g->GetData(B::ColWH, 0), QStringLiteral("WH01"));
        enter();
        ASSERT_TRUE(on(g, B::ColShelf, 0));
        enter();
        ASSERT_TRUE(on(g, B::ColUnit, 0));
        enter();
        ASSERT_TRUE(on(g, B::ColQty, 0));
        typeKeys(QStringLiteral("4"));
        enter();
        EXPECT_EQ(f->GetDlgItemText(B::IDC_ARCODE), QStringLiteral("C0001")) << "the header kept what it held";
        bar(ZQRecCmd::Save);
        EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}), 4) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT TotalAmount FROM ZQArInvoice WHERE DocNo = ?"), {no}), 4280) << told();
        closeWindows();
    }
    {
        SCOPED_TRACE("journal voucher");
        using J = CGLFrmJournal;
        auto* f = open<J>(J::COMMAND);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, J::IDC_DOCNO);
        typeInto(f, J::IDC_DESCRIPTION, QStringLiteral("Office rent"));
        CBInputListWnd* g = f->Grid();
        typeCell(g, 0, 0, QStringLiteral("5100"));
        ASSERT_TRUE(on(g, f->DebitCol(), 0));
        typeKeys(QStringLiteral("1000"));
        enter();
        ASSERT_TRUE(on(g, f->CreditCol(), 0));
        enter();
        ASSERT_TRUE(on(g, 0, 1)) << "the credit left empty, the next line";
        typeKeys(QStringLiteral("1110"));
        enter();
        ASSERT_TRUE(on(g, f->DebitCol(), 1));
        enter();
        ASSERT_TRUE(on(g, f->CreditCol(), 1));
        typeKeys(QStringLiteral("1000"));
        enter();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ?"), {no}), 2) << told();
        EXPECT_EQ(voucher(no), (QStringList{QStringLiteral("1110 -1000.00"), QStringLiteral("5100 1000.00")})) << told();
        closeWindows();
    }
    expectBooksSound("after the day");
}

// A list of many choices (the receipt's open invoices, taken with F4): the
// clerk moves with the arrow keys while the cursor is in the search field,
// and OK with nothing ticked takes the row he stands on, as a list of one
// choice does; with rows ticked, those.
TEST_P(FirstDayWindows, AListOfManyChoicesTakesTheRowTheClerkStandsOnWhenNoneIsTicked)
{
    const QString first = creditInvoice(QStringLiteral("1"));
    const QString second = creditInvoice(QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    auto* f = newReceipt();
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    const auto pick = [&](int row, const std::function<void(CExQListDlg&)>& clerk) {
        g->setFocus();
        g->Select(R::ColDocNo, row);
        settle();
        answerPopup(0); // credit sales
        QStringList listed;
        ui().AnswerModal([&](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            if (!list)
                return int(IDCANCEL);
            for (int r = 0; r < list->Table()->rowCount(); ++r)
                listed << list->Table()->item(r, 0)->text().trimmed();
            clerk(*list);
            return int(IDOK);
        });
        key(Qt::Key_F4);
        EXPECT_EQ(listed, (QStringList{first, second})) << told();
    };
    // Down from the search field, then OK: the second invoice.
    pick(0, [](CExQListDlg& list) {
        list.SearchEdit()->setFocus();
        QTest::keyClick(list.SearchEdit(), Qt::Key_Down);
        EXPECT_EQ(list.CurrentRow(), 1);
    });
    EXPECT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), second) << told();
    closeWindows();
    // A tick counts over the row stood on.
    f = newReceipt();
    ASSERT_NE(f, nullptr);
    g = grid(f, R::IDC_GRID);
    pick(0, [](CExQListDlg& list) {
        list.Table()->item(0, 0)->setCheckState(Qt::Checked);
        QTest::keyClick(list.SearchEdit(), Qt::Key_Down);
    });
    EXPECT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), first) << told();
    EXPECT_TRUE(g->GetData(R::ColDocNo, 1).trimmed().isEmpty()) << told();
    closeWindows();
}

// A list of many choices chosen from the keyboard alone: the cursor stays in
// the search field, and a space there ticks (again, unticks) the row stood on
// instead of hiding every row; typed after a search word, a space is the
// search's own.
TEST_P(FirstDayWindows, ASpaceInTheSearchFieldTicksTheRowStoodOn)
{
    const QString first = creditInvoice(QStringLiteral("1"));
    const QString second = creditInvoice(QStringLiteral("2"));
    const QString third = creditInvoice(QStringLiteral("3"));
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    auto* f = newReceipt();
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    g->setFocus();
    g->Select(R::ColDocNo, 0);
    settle();
    answerPopup(0); // credit sales
    int shown = -1;
    QString searched;
    ui().AnswerModal([&](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (!list)
            return int(IDCANCEL);
        QLineEdit* search = list->SearchEdit();
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Space); // the first row
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Space); // the second
        QTest::keyClick(search, Qt::Key_Space); // and untick it again
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Space); // the third
        shown = int(ZQShownRows(list->Table()).size());
        QTest::keyClicks(search, QStringLiteral("IV"));
        QTest::keyClick(search, Qt::Key_Space);
        searched = search->text();
        search->clear();
        list->OkButton()->click();
        return int(IDOK);
    });
    key(Qt::Key_F4);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_EQ(shown, 3) << "a space hid the rows; " << told();
    EXPECT_EQ(searched, QStringLiteral("IV ")) << told();
    QStringList held;
    for (int r = 0; r < g->GetRecordCount(); ++r)
        if (!g->GetData(R::ColDocNo, r).trimmed().isEmpty())
            held << g->GetData(R::ColDocNo, r).trimmed();
    EXPECT_EQ(held, (QStringList{first, third})) << told();
    closeWindows();
}

// The vouchers waiting to be posted read whole: each one's date as dates are
// shown, and its number, in their columns.
TEST_P(FirstDayWindows, TheVouchersWaitingToBePostedShowTheirDatesAndNumbersWhole)
{
    using J = CGLFrmJournal;
    auto* f = open<J>(J::COMMAND);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, J::IDC_DOCNO);
    typeInto(f, J::IDC_DESCRIPTION, QStringLiteral("Office rent"));
    typeCell(f->Grid(), 0, 0, QStringLiteral("5100"));
    typeCell(f->Grid(), f->DebitCol(), 0, QStringLiteral("1000"));
    typeCell(f->Grid(), 0, 1, QStringLiteral("1110"));
    typeCell(f->Grid(), f->CreditCol(), 1, QStringLiteral("1000"));
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    closeWindows();

    using P = CGLFrmPostTrans;
    auto* p = open<P>(33544);
    ASSERT_NE(p, nullptr);
    // The window as large as the screen gives it, as the clerk makes it.
    frame()->MdiArea()->currentSubWindow()->showMaximized();
    settle();
    key(Qt::Key_F7);
    settle();
    ASSERT_GE(p->RowCount(), 1) << told();
    auto* list = p->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    bool found = false;
    for (int r = 0; r < p->RowCount(); ++r) {
        const QString shownNo = p->RowText(r, P::COL_DOCNO);
        found = found || shownNo == no;
        for (int c : {int(P::COL_DATE), int(P::COL_DOCNO)})
            EXPECT_LE(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c), list->columnWidth(c)) << "\"" << p->RowText(r, c).toStdString() << "\" reads cut, column " << c;
        if (shownNo == no)
            EXPECT_EQ(p->RowText(r, P::COL_DATE), XDateToShow(scalar(QStringLiteral("SELECT DocDate FROM ZQTrans WHERE DocNo = ?"), {no})));
    }
    EXPECT_TRUE(found) << "the voucher is not listed";
    closeWindows();
}

// The money of a receipt (F7): each line of its summary beside the money
// reads whole, on one line of its own (an entry broken over two lines showed
// cut, "ผลต่าง : 0...").
TEST_P(FirstDayWindows, TheMoneyDialogsSummaryReadsWhole)
{
    const QString bill = creditInvoice(QStringLiteral("1"));
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    auto* f = newReceipt();
    ASSERT_NE(f, nullptr);
    typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, bill);
    ASSERT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), bill) << told();
    QStringList lines;
    bool fits = true;
    ui().AnswerModal([&](QDialog* d) {
        auto* money = qobject_cast<CLIBDlgReceiveMoney*>(d);
        if (!money)
            return int(IDCANCEL);
        auto* summary = money->GetDlgItemT<QListWidget>(2145);
        EXPECT_NE(summary, nullptr);
        if (!summary)
            return int(IDCANCEL);
        for (int i = 0; i < summary->count(); ++i) {
            const QString t = summary->item(i)->text();
            lines << t;
            fits = fits && summary->fontMetrics().horizontalAdvance(t) <= summary->minimumWidth();
        }
        return int(IDCANCEL);
    });
    key(Qt::Key_F7);
    ASSERT_FALSE(lines.isEmpty()) << "no money dialog: " << told();
    for (const QString& t : lines)
        EXPECT_FALSE(t.contains(QLatin1Char('\n'))) << "\"" << t.toStdString() << "\" is broken over lines";
    EXPECT_TRUE(fits) << lines.join(QLatin1Char('|')).toStdString();
    closeWindows();
}

ZQ_INSTANTIATE_DB_TEST(FirstDayWindows);
