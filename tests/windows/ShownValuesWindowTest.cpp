// Dates and amounts read the same wherever the clerk meets them: in the find
// lists and the pickers, in the lines a receipt or a payment takes, in the
// item card's price grid, under the journal's columns and on paper; and what
// the clerk types as he reads it finds it. What is stored stays as stored.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CExQList.h"
#include "CFinanceDlgSheetDesign.h"
#include "CGLFrmJournal.h"
#include "CICFrmItemMaster.h"
#include "CICItemFieldPages.h"
#include "CICItemPages.h"
#include "CMyXpFinanceSheet.h"
#include "CPOFrmPurchase.h"
#include "ZQDayWindowTest.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "ZQXHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QTabBar>
#include <QTableWidget>

namespace {

const char kItem[] = "SHOWN-1";

class ShownValuesWindows : public ZQDayWindowTest {
protected:
    // A price with satang, so that the amounts show their separators and decimals.
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kItem, "โต๊ะทำงาน", "Desk", 1153.5, 700); }

    static QString stored(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
    // A date typed over what a date field holds; the field then shows it.
    void typeDate(CBaseFormView* f, int id, const QDate& date)
    {
        ZQDayWindowTest::typeDate(f, id, date);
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
    // A purchase of the item on credit from V0001 dated as typed; its number.
    QString purchase(const QDate& date)
    {
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, date);
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("V0001"));
        typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1); // goods on credit
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("3"));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("712.25"));
        bar(ZQRecCmd::Save);
        EXPECT_GT(number(QStringLiteral("SELECT BillBalance FROM ZQAPInvoice WHERE DocNo = ?"), {no}), 2000) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQAPInvoice WHERE DocNo = ?"), {no}), stored(date)) << told();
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
        for (const QChar& c : text) // key by key, Thai too
            ZQFormDriver::Send(search, ZQFormDriver::KeyOf(c), QString(c));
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
    // What a line grid's cell shows.
    static QString shownCell(CBInputListWnd* g, int col, int row)
    {
        return g->model()->data(g->model()->index(row, col), Qt::DisplayRole).toString();
    }
    // A column reads whole: the widest thing it shows fits its width.
    static ::testing::AssertionResult whole(QAbstractItemView* view, int col)
    {
        auto* table = qobject_cast<QTableView*>(view);
        const int need = view->sizeHintForColumn(col), has = table ? table->columnWidth(col) : 0;
        if (need <= has)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "column " << col << " needs " << need << " pixels and has " << has;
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

// The sales invoices' find list found by part of an invoice's number and by
// part of its customer's name, as the clerk types them, each read from the
// company's text indexes; the invoice taken opens on the form.
TEST_P(ShownValuesWindows, TheFindListFindsAnInvoiceByPartOfItsNumberOrOfItsCustomersName)
{
    const QDate today = QDate::currentDate();
    const QString first = invoice(today, QStringLiteral("1")), second = invoice(today, QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(first, second);
    EXPECT_TRUE(db().Dialect().TextIndexColumns(db(), QStringLiteral("ZQArInvoice")).contains(QStringLiteral("DocNo"), Qt::CaseInsensitive));
    EXPECT_TRUE(db().Dialect().TextIndexColumns(db(), QStringLiteral("ZQAR")).contains(QStringLiteral("Name1"), Qt::CaseInsensitive));
    const QString name = scalar(QStringLiteral("SELECT Name1 FROM ZQAR WHERE Code = 'C0001'"));
    ASSERT_GE(name.size(), 5) << name.toStdString();
    // The part of the number that tells the second from the first, with the figure before it.
    qsizetype differ = 0;
    while (differ < first.size() && first.at(differ) == second.at(differ))
        ++differ;
    const QString part = second.mid(qMax<qsizetype>(0, differ - 2));
    ASSERT_GE(part.size(), 3) << part.toStdString();

    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    QList<QStringList> byName, byNumber;
    answerList([&](CExQListDlg* list) {
        byName = searched(list, name.mid(1, 4));
        byNumber = searched(list, part.toLower());
    });
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(column(byName, 0), (QStringList{first, second})) << told();
    EXPECT_EQ(column(byNumber, 0), QStringList{second}) << part.toStdString();
    EXPECT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), second) << told();
    EXPECT_EQ(f->GetDlgItemText(B::IDC_ARCODE).trimmed(), QStringLiteral("C0001"));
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

// The lines of a receipt and of a supplier payment show the invoice's date as
// the date fields do, whole in its column; the saved lines keep it as stored.
TEST_P(ShownValuesWindows, TheLinesOfReceiptsAndPaymentsShowTheInvoicesDateAsTheDateFieldsDo)
{
    const QDate earlier = QDate::currentDate().addDays(-5);
    const QString sold = invoice(earlier, QStringLiteral("2")), bought = purchase(earlier.addDays(1));
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    using P = CAPFrmApPayment1View;
    const struct {
        const char* name;
        quint32 command;
        int numberId, partnerId, gridId, colDocNo, colDate, colBalance;
        const char *partner, *header, *lines, *bills;
        QString bill;
        QDate dated;
    } docs[] = {
        {"receipt", 33148, R::IDC_DOCNO, R::IDC_ARCODE, R::IDC_GRID, R::ColDocNo, R::ColDate, R::ColBalance, "C0001",
         "ZQReceipt1", "ZQReceiptSub1", "ZQArInvoice", sold, earlier},
        {"supplier payment", 33092, P::IDC_DOCNO, P::IDC_APCODE, P::IDC_GRID, P::ColDocNo, P::ColDate, P::ColBalance, "V0001",
         "ZQPayment", "ZQPaymentSub", "ZQAPInvoice", bought, earlier.addDays(1)},
    };
    for (const auto& d : docs) {
        SCOPED_TRACE(d.name);
        auto* f = qobject_cast<CBaseFormView*>(open(d.command));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, d.numberId);
        typeInto(f, d.partnerId, QString::fromLatin1(d.partner));
        CBInputListWnd* g = grid(f, d.gridId);
        typeCell(g, d.colDocNo, 0, d.bill);
        ASSERT_EQ(g->GetData(d.colDocNo, 0).trimmed(), d.bill) << told();
        EXPECT_EQ(shownCell(g, d.colDate, 0), XDateToShow(stored(d.dated)));
        EXPECT_TRUE(whole(g, d.colDate));
        const double owed = number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(QLatin1String(d.bills)), {d.bill});
        EXPECT_EQ(shownCell(g, d.colBalance, 0), MoneyType(owed, 2));
        answerCash(QString::number(owed, 'f', 2));
        key(Qt::Key_F7);
        save(d.header, no);
        EXPECT_EQ(scalar(QStringLiteral("SELECT InvoiceDate FROM %1 WHERE DocNo = ?").arg(QLatin1String(d.lines)), {no}), stored(d.dated))
            << told();
        EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(QLatin1String(d.bills)), {d.bill}), 0) << told();
        closeWindows();
    }
    expectSound("after the receipt and the payment");
}

// On paper a date reads as on screen: the invoice's date and due date, the
// receipt's date and the date of the invoice it settles, and the "as at" line
// of a statement sheet; the amounts with their separators.
TEST_P(ShownValuesWindows, PrintedDatesReadAsTheyAreShown)
{
    const QDate earlier = QDate::currentDate().addDays(-2);
    const QString no = invoice(earlier, QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    const QString due = scalar(QStringLiteral("SELECT DueDate FROM ZQArInvoice WHERE DocNo = ?"), {no});
    ASSERT_FALSE(due.isEmpty());
    const QString total = MoneyType(number(QStringLiteral("SELECT TotalAmount FROM ZQArInvoice WHERE DocNo = ?"), {no}), 2);
    {
        SCOPED_TRACE("invoice");
        auto* f = open<CBILLFrmBilling>(CBILLFrmBilling::kCommand);
        ASSERT_NE(f, nullptr);
        find(no);
        const QString page = printedText(no);
        for (const QString& t : {XDateToShow(stored(earlier)), XDateToShow(due), total})
            EXPECT_TRUE(page.contains(ZQThaiComparable(t))) << t.toStdString() << " not in:\n" << page.toStdString();
        for (const QString& t : {stored(earlier), due})
            EXPECT_FALSE(page.contains(ZQThaiComparable(t))) << t.toStdString() << " printed as stored:\n" << page.toStdString();
        closeWindows();
    }
    {
        SCOPED_TRACE("receipt");
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        const QString receipt = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QStringLiteral("C0001"));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, no);
        ASSERT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), no) << told();
        answerCash(QString(total).remove(u','));
        key(Qt::Key_F7);
        save("ZQReceipt1", receipt);
        find(receipt);
        const QString page = printedText(receipt);
        for (const QString& t : {XDateToShow(stored(QDate::currentDate())), XDateToShow(stored(earlier)), total})
            EXPECT_TRUE(page.contains(ZQThaiComparable(t))) << t.toStdString() << " not in:\n" << page.toStdString();
        EXPECT_FALSE(page.contains(ZQThaiComparable(stored(earlier)))) << page.toStdString();
        closeWindows();
    }
    {
        SCOPED_TRACE("statement sheet");
        answerEmptySheet();
        auto* sheet = open<CMyXpFinanceSheet>(33609);
        ASSERT_NE(sheet, nullptr) << told();
        // The title's "as at" line takes the end of the period the sheet computes.
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CFinanceDlgSheetProperty*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->SetDlgItemText(CFinanceDlgSheetProperty::IDC_REPORT, QStringLiteral("Cash report"));
            dlg->SetDlgItemText(CFinanceDlgSheetProperty::IDC_CONDITION, QStringLiteral("As at &ENDPERIOD&"));
            dlg->OnOK();
            return int(IDOK);
        });
        ASSERT_TRUE(sheet->OnCommand(CXpFinanceSheet::ID_SHEET_PROPERTIES));
        const QString end = sheet->Ledger().GetPeriodDateText(sheet->Ledger().m_nComputePeriod, false);
        ASSERT_FALSE(XDateToShow(end).isEmpty()) << end.toStdString();
        const QString pdf = tempDir() + QStringLiteral("/sheet.pdf");
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CFinanceDlgPrint*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->OnPrint();
            return int(IDOK);
        });
        ZQAnswerPrinterToPdf(ui(), pdf);
        ASSERT_TRUE(sheet->OnCommand(CXpFinanceSheet::ID_PRINT)) << told();
        const QStringList pages = ZQPdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty()) << told();
        EXPECT_TRUE(pages.at(0).contains(QStringLiteral("AS AT ") + XDateToShow(end))) << pages.at(0).toStdString();
        EXPECT_FALSE(pages.at(0).contains(end)) << pages.at(0).toStdString();
        closeWindows();
    }
}

// The item card's price grid shows its dates whole, whatever room the window
// leaves it; a price line typed with its dates as shown is kept as stored.
TEST_P(ShownValuesWindows, TheItemCardsPriceGridShowsItsDatesWhole)
{
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(kItem)); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->Code(), QString::fromLatin1(kItem)) << told();
    // The prices' page of the card's upper tabs, clicked.
    QTabWidget* tabs = f->General()->Upper();
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(CICFrmItemMaster::TAB_PRICES).center());
    settle();
    using S = CICPageItemSalePrice;
    CBInputListWnd* g = f->PricePage()->Grid();
    ASSERT_TRUE(g->isVisible());
    ASSERT_GE(g->GetRecordCount(), 1);
    EXPECT_EQ(shownCell(g, S::COL_START, 0), XDateToShow(QStringLiteral("2000/01/01")));
    EXPECT_EQ(shownCell(g, S::COL_STOP, 0), XDateToShow(QStringLiteral("2099/12/31")));
    for (int col : {int(S::COL_START), int(S::COL_STOP)})
        EXPECT_TRUE(whole(g, col));
    // The window made as small as it goes: the dates still read whole.
    frame()->MdiArea()->currentSubWindow()->resize(400, 300);
    settle();
    for (int col : {int(S::COL_START), int(S::COL_STOP)})
        EXPECT_TRUE(whole(g, col)) << "in a small window";
    // A start date typed as shown is kept as stored.
    const int row = 0;
    typeCell(g, S::COL_START, row, QStringLiteral("01/02/2568"));
    EXPECT_EQ(shownCell(g, S::COL_START, row), QStringLiteral("01/02/2568"));
    ui().Answer(IDNO); // no sale price to set now
    ui().Answer(IDNO); // no recount of its stock
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQPriceList"), QStringLiteral("ItemCode = ? AND StartDate = '2025/02/01'"), {QString::fromLatin1(kItem)}), 1)
        << told();
    closeWindows();
}

// The journal's debit and credit totals stand under the debit and credit
// columns, in a window of any size and after the clerk widens a column.
TEST_P(ShownValuesWindows, TheJournalsTotalsStandUnderTheirColumns)
{
    using J = CGLFrmJournal;
    auto* f = open<J>(J::COMMAND);
    ASSERT_NE(f, nullptr);
    drawNumber(f, J::IDC_DOCNO);
    CBInputListWnd* g = f->Grid();
    typeCell(g, 0, 0, QStringLiteral("5100"));
    typeCell(g, f->DebitCol(), 0, QStringLiteral("1234.5"));
    typeCell(g, 0, 1, QStringLiteral("1110"));
    typeCell(g, f->CreditCol(), 1, QStringLiteral("1234.5"));
    const auto under = [&](int id, int col) -> ::testing::AssertionResult {
        settle();
        auto* total = qobject_cast<QLabel*>(f->GetDlgItem(id));
        if (!total || !total->isVisible())
            return ::testing::AssertionFailure() << "the total " << id << " is not shown";
        if (total->text() != QLatin1String("1,234.50"))
            return ::testing::AssertionFailure() << "the total reads " << total->text().toStdString();
        QHeaderView* h = g->horizontalHeader();
        const int left = g->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(col), 0)).x();
        const int right = left + h->sectionSize(col);
        const QRect r(total->mapToGlobal(QPoint(0, 0)), total->size());
        const int below = g->mapToGlobal(QPoint(0, g->height())).y();
        if (r.left() < left - 1 || r.right() > right + 1 || r.top() < below - 1)
            return ::testing::AssertionFailure() << "the total " << id << " stands at " << r.left() << ".." << r.right()
                                                 << " from " << r.top() << ", its column at " << left << ".." << right
                                                 << " above " << below;
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(under(J::IDC_DEBIT_TOTAL, f->DebitCol()));
    EXPECT_TRUE(under(J::IDC_CREDIT_TOTAL, f->CreditCol()));
    frame()->MdiArea()->currentSubWindow()->showMaximized();
    EXPECT_TRUE(under(J::IDC_DEBIT_TOTAL, f->DebitCol())) << "in the window made large";
    EXPECT_TRUE(under(J::IDC_CREDIT_TOTAL, f->CreditCol())) << "in the window made large";
    g->horizontalHeader()->resizeSection(1, g->horizontalHeader()->sectionSize(1) + 120);
    EXPECT_TRUE(under(J::IDC_DEBIT_TOTAL, f->DebitCol())) << "after the name column was widened";
    EXPECT_TRUE(under(J::IDC_CREDIT_TOTAL, f->CreditCol())) << "after the name column was widened";
    closeWindows();
}

ZQ_INSTANTIATE_DB_TEST(ShownValuesWindows);
