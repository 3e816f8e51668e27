// A newcomer's first day on the sample company, as it went when the program
// was tried under a real display: what tripped the clerk, done again through
// the main window with the keys and the mouse, and the stored rows read back.

#include "CBILLFrmBilling.h"
#include "CGLFrmJournal.h"
#include "ZQDayWindowTest.h"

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
};

} // namespace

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

ZQ_INSTANTIATE_DB_TEST(FirstDayWindows);
