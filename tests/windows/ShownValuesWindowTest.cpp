// Dates and amounts read the same wherever the clerk meets them: in the find
// lists and the pickers; and what the clerk types as he reads it finds it.
// What is stored stays as stored.

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CExQList.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQTestPicker.h"
#include "ZQXHelpers.h"

#include <QTableWidget>

namespace {

const char kItem[] = "SHOWN-1";

class ShownValuesWindows : public ZQDayWindowTest {
protected:
    // A price with satang, so that the amounts show their separators and decimals.
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kItem, "โต๊ะทำงาน", "Desk", 1153.5, 700); }

    static QString stored(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
    // Types a date over what a date field holds, key by key: End, Backspace
    // over it (Home is a command of the sales invoice), the date, Tab.
    void typeDate(CBaseFormView* f, int id, const QDate& date)
    {
        f->GotoDlgCtrl(id);
        settle();
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << "the date field " << id << " takes no focus";
        QTest::keyClick(edit, Qt::Key_End);
        for (int n = int(edit->text().size()); n > 0; --n)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typedDate(date));
        QTest::keyClick(edit, Qt::Key_Tab);
        settle();
        EXPECT_EQ(f->GetDlgItemText(id), typedDate(date)) << told();
    }
    // A credit invoice of the item for C0001 dated as typed; its number.
    QString invoice(const QDate& date, const QString& qty)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, date);
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C0001"));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, qty);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQArInvoice WHERE DocNo = ?"), {no}), stored(date)) << told();
        closeWindows();
        return no;
    }
    // What a list shows after the clerk typed into its search field (what it held first taken away).
    static QList<QStringList> searched(CExQListDlg* list, const QString& text)
    {
        QLineEdit* search = list->SearchEdit();
        search->setFocus();
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(search, Qt::Key_Delete);
        QTest::keyClicks(search, text);
        QCoreApplication::processEvents();
        return ZQShownRows(list->Table());
    }
    static QStringList column(const QList<QStringList>& rows, int c)
    {
        QStringList out;
        for (const QStringList& r : rows)
            out << r.value(c);
        return out;
    }
    // The next list dialog answered as the clerk works it: shown, then
    // clerk's work (reading it, searching it), then Enter on its table.
    void answerList(const std::function<void(CExQListDlg* list)>& clerk)
    {
        ui().AnswerModal([clerk](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            if (!list)
                return int(IDCANCEL);
            list->show();
            QCoreApplication::processEvents();
            clerk(list);
            list->Table()->setFocus();
            QTest::keyClick(list->Table(), Qt::Key_Return);
            return list->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
    }
};

} // namespace

// The sales invoices' find list (Ctrl+F) shows each invoice's date as the
// date field does and its amounts with separators and satang; the clerk finds
// an invoice by typing its date or its amount as he reads them, and the one
// taken opens on the form.
TEST_P(ShownValuesWindows, TheFindListShowsDatesAndAmountsAsTheFormsDoAndFindsWhatItShows)
{
    const QDate today = QDate::currentDate(), earlier = today.addDays(-3);
    const QString first = invoice(earlier, QStringLiteral("1")), second = invoice(today, QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    const double total = number(QStringLiteral("SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = ?"), {second});
    ASSERT_GT(total, 1000);
    const QString amount = MoneyType(total, 2);
    ASSERT_TRUE(amount.contains(u',') && !amount.endsWith(QLatin1String(".00"))) << amount.toStdString();

    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    QList<QStringList> listed, byAmount, byBareAmount, byDate, byDayMonth, byOldForm, byOtherDate;
    answerList([&](CExQListDlg* list) {
        listed = ZQShownRows(list->Table());
        byAmount = searched(list, amount);
        byBareAmount = searched(list, QString::number(total, 'f', 2));
        byDayMonth = searched(list, XDateToShow(stored(earlier)).left(5));
        byOldForm = searched(list, stored(earlier));
        byOtherDate = searched(list, XDateToShow(stored(today.addDays(-1))));
        byDate = searched(list, XDateToShow(stored(today)));
    });
    key(Qt::Key_F, Qt::ControlModifier);
    // Number, date, customer, name, net amount, balance, state.
    ASSERT_EQ(column(listed, 0), (QStringList{first, second})) << told();
    EXPECT_EQ(column(listed, 1), (QStringList{XDateToShow(stored(earlier)), XDateToShow(stored(today))}));
    EXPECT_EQ(listed.value(1).value(4), amount);
    EXPECT_EQ(listed.value(1).value(5), amount);
    EXPECT_EQ(column(byAmount, 0), QStringList{second}) << "the amount typed as shown";
    EXPECT_EQ(column(byBareAmount, 0), QStringList{second}) << "the amount typed without its separators";
    EXPECT_EQ(column(byDayMonth, 0), QStringList{first}) << "the day and month typed as shown";
    EXPECT_EQ(column(byOldForm, 0), QStringList{first}) << "the date typed as it is kept";
    EXPECT_TRUE(byOtherDate.isEmpty()) << "a day of no invoice";
    EXPECT_EQ(column(byDate, 0), QStringList{second}) << "the date typed as shown";
    EXPECT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), second) << told();
    EXPECT_EQ(f->GetDlgItemText(B::IDC_DOCDATE).trimmed(), XDateToShow(stored(today)));
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice")), 2);
    closeWindows();
}

// The receipt's list of open invoices (F4) shows their dates and balances as
// they read everywhere, and finds one by its balance typed with or without
// its separators; the one taken fills the receipt's line.
TEST_P(ShownValuesWindows, TheReceiptsListOfOpenInvoicesShowsDatesAndBalancesAsReadAndFindsWhatItShows)
{
    const QDate earlier = QDate::currentDate().addDays(-5);
    const QString first = invoice(earlier, QStringLiteral("1")), second = invoice(earlier.addDays(1), QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    const QString balance = MoneyType(number(QStringLiteral("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = ?"), {second}), 2);

    using R = CARFrmZQReceipt1View;
    auto* f = open<R>(33148);
    ASSERT_NE(f, nullptr);
    drawNumber(f, R::IDC_DOCNO);
    typeInto(f, R::IDC_ARCODE, QStringLiteral("C0001"));
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    g->setFocus();
    g->Select(R::ColDocNo, 0);
    settle();
    answerPopup(0); // credit sales
    QList<QStringList> listed, byBalance, byBareBalance;
    answerList([&](CExQListDlg* list) {
        listed = ZQShownRows(list->Table());
        byBareBalance = searched(list, QString(balance).remove(u','));
        byBalance = searched(list, balance);
        // The one row left, clicked.
        for (int r = 0; r < list->Table()->rowCount(); ++r)
            if (!list->Table()->isRowHidden(r))
                QTest::mouseClick(list->Table()->viewport(), Qt::LeftButton, {},
                                  list->Table()->visualItemRect(list->Table()->item(r, 0)).center());
    });
    key(Qt::Key_F4);
    ASSERT_EQ(column(listed, 0), (QStringList{first, second})) << told();
    EXPECT_EQ(column(listed, 1), (QStringList{XDateToShow(stored(earlier)), XDateToShow(stored(earlier.addDays(1)))}));
    EXPECT_EQ(listed.value(1).value(2), balance);
    EXPECT_EQ(column(byBalance, 0), QStringList{second}) << "the balance typed as shown";
    EXPECT_EQ(column(byBareBalance, 0), QStringList{second}) << "the balance typed without separators";
    EXPECT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), second) << told();
    closeWindows();
}

ZQ_INSTANTIATE_DB_TEST(ShownValuesWindows);
