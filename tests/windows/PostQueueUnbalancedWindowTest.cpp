// The posting queue never stores a voucher that does not balance. A company
// that posts from the queue (its vouchers are built when the accountant
// works the queue, and posted by the accountant later) sells on credit; the
// accountant then changes the sales' posting format so that it loses its
// VAT side, and works the queue from the main window: every sale waiting is
// named with the reason and stays waiting, nothing of its voucher is stored
// (the voucher an earlier version of it had is taken out with its balances,
// as the sale it stood for is no more), and the sale's own window refuses to
// save it again, saying why. With the side back in the format the queue posts
// them all, balanced, and the accountant posts them.
//
// By hand: 10 pens at 180.00 = 1,800.00 + VAT 126.00 = 1,926.00 owed, their
// cost 1,000.00: without its VAT line the voucher is Dr 2,926.00 / Cr
// 2,800.00; the first sale raised to 12 pens: 2,160.00 + 151.20 = 2,311.20,
// Dr 3,511.20 / Cr 3,360.00.

#include "CBILLFrmBilling.h"
#include "CGLDlgCancelPost.h"
#include "CGLDlgPostQueue.h"
#include "CGLDlgReprocessJournal.h"
#include "CGLFrmPostFormat.h"
#include "ZQBooksCheck.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"
#include "ZQFormDriver.h"
#include "ZQPostQueue.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const char kPen[] = "PEN";
const char kCustomer[] = "C0001";

class PostQueueWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kPen, "ปากกา", "Pen", 180, 100);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 0, AutoPostGL = 0"), {}, 1);
    }

    // The books while sales wait for their vouchers: every check of the
    // books passes, and the stock account lacks exactly the cost of the
    // goods the waiting sales took (those queued with no voucher yet).
    void expectSoundWhileWaiting(const std::string& when)
    {
        ZQConsumeStockQueue(db());
        const QStringList broken = ZQCheckBooks(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ":\n" << broken.join(u'\n').toStdString();
        const double onAccount = number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub"
                                                       " WHERE AccountCode = '1150'"));
        const double held = stockValue(QString::fromLatin1(kPen));
        const double waiting = number(QStringLiteral("SELECT COALESCE(SUM(l.SumOfCost), 0) FROM ZQArInvoiceSub l"
                                                     " JOIN ZQGLPostque q ON q.DocNo = l.DocNo AND q.Source = 6"
                                                     " WHERE NOT EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = l.DocNo AND t.Source = 6)"));
        EXPECT_NEAR(onAccount, held - 10000.00 + waiting, 0.005) << when << ": the opening stock 10,000.00 on the account";
    }
    // The posting format found in its window and the line of the condition
    // given typed over with another condition; saved and closed.
    void retypeCondition(const QString& format, int from, int to)
    {
        retypeLine(format, from, CGLFrmPostFormat::COL_CONDITION, QString::number(to));
        EXPECT_EQ(count(QStringLiteral("ZQGLFormatSub"), QStringLiteral("Code = ? AND Condition = ?"), {format, to}), 1) << told();
    }
    // The same line given another account.
    void retypeAccount(const QString& format, int condition, const QString& account)
    {
        retypeLine(format, condition, CGLFrmPostFormat::COL_ACCOUNT, account);
        EXPECT_EQ(count(QStringLiteral("ZQGLFormatSub"), QStringLiteral("Code = ? AND Condition = ? AND AccountCode = ?"),
                        {format, condition, account}),
                  1)
            << told();
    }
    // The line of the condition given typed over in the column given; saved and closed.
    void retypeLine(const QString& format, int condition, int column, const QString& text)
    {
        using P = CGLFrmPostFormat;
        auto* f = open<P>(P::COMMAND);
        ASSERT_NE(f, nullptr);
        ui().AnswerModal([format](QDialog* d) { return ZQFormDriver::PickListRow(d, format); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_CODE).trimmed(), format) << told();
        ui().Clear();
        int row = -1;
        for (int r = 0; r < f->Grid()->GetRecordCount() && row < 0; ++r)
            if (f->Grid()->GetData(P::COL_CONDITION, r).trimmed().section(u' ', 0, 0) == QString::number(condition))
                row = r;
        ASSERT_GE(row, 0) << "no line of condition " << condition << " in " << format.toStdString();
        typeCell(f->Grid(), column, row, text);
        bar(ZQRecCmd::Save);
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // The sales re-posted from the main window (the re-posting command, No
    // to the question of documents waiting when some are, every group but
    // the sales cleared, the numbers typed); the tool's list of results, one
    // "number: status" a line, and what it said.
    // With force, the group's default format first written into them (Yes to the tool's question).
    QStringList repostSales(const QString& from, const QString& to, QStringList& said, bool force = false)
    {
        QStringList results;
        ui().Clear();
        if (count(QStringLiteral("ZQGLPostque")) > 0)
            ui().Answer(IDNO);
        if (force)
            ui().Answer(IDYES);
        ui().AnswerModal([&](QDialog* d) {
            using R = CGLDlgReprocessJournal;
            auto* dlg = qobject_cast<R*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            settle();
            dlg->GetDlgItemT<QPushButton>(R::IDC_CHECK_ALL)->click(); // the first press clears every group
            auto* groups = dlg->GetDlgItemT<QTreeWidget>(R::IDC_GROUPS);
            for (int i = 0; i < groups->topLevelItemCount(); ++i)
                if (groups->topLevelItem(i)->data(0, Qt::UserRole).toInt() == kSalesGroup)
                    groups->topLevelItem(i)->setCheckState(0, Qt::Checked);
            typeInto(dlg, R::IDC_FROM_DOC, from);
            typeInto(dlg, R::IDC_TO_DOC, to);
            if (force)
                dlg->GetDlgItemT<QCheckBox>(R::IDC_FORCE_FORMAT)->setChecked(true);
            dlg->GetDlgItemT<QPushButton>(R::IDC_PROCESS)->click();
            auto* list = dlg->GetDlgItemT<QTreeWidget>(R::IDC_RESULTS);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                results << list->topLevelItem(i)->text(1) + QStringLiteral(": ") + list->topLevelItem(i)->text(2);
            dlg->hide();
            return int(IDCANCEL);
        });
        open(33645);
        said = ui().Messages();
        said.removeAll(ZQRes(QStringLiteral("MESS_LIST")));
        ui().Clear();
        return results;
    }
    // The stock recalculation from the menu with its re-post of the vouchers
    // ticked, its range typed from the first date to the last, F5; every item
    // (Yes), the notice, and the end of the run answered, then closed. What
    // it said at the end of the run.
    QString recalculateWithRepost(const QDate& from, const QDate& to)
    {
        ui().Clear();
        ui().Answer(IDYES);
        ui().Answer(IDOK);
        ui().Answer(IDOK);
        bool ran = false;
        QString said;
        ui().AnswerModal([&, from, to](QDialog* d) {
            using R = CICDlgRecalcItem;
            auto* dlg = qobject_cast<R*>(d);
            if (!dlg)
                return int(IDCANCEL);
            ran = true;
            dlg->show();
            settle();
            auto* repost = dlg->GetDlgItemT<QCheckBox>(R::IDC_RECALC_GL);
            EXPECT_TRUE(repost->isEnabled()) << "the company keeps its stock perpetually";
            repost->setFocus();
            QTest::keyClick(repost, Qt::Key_Space);
            EXPECT_TRUE(repost->isChecked());
            typeInto(dlg, R::IDC_GL_FROM, typedDate(from));
            typeInto(dlg, R::IDC_GL_TO, typedDate(to));
            QTest::keyClick(dlg, Qt::Key_F5);
            const QString done = ZQRes(QStringLiteral("MSG_PROCESS_NEWACC_COMPLETE"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return ui().Messages().join(u'\n').contains(done); }, 15000)) << told();
            said = ui().Messages().join(u'\n');
            QTest::keyClick(dlg, Qt::Key_Escape);
            return int(IDCANCEL);
        });
        open(33333);
        settle();
        closeWindows();
        EXPECT_TRUE(ran) << told();
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        return said;
    }
    static constexpr int kSalesGroup = 6; // goods and services sales
    long voucherRows(const QString& no)
    {
        return count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no})
               + count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ?"), {no});
    }
    long queued(const QString& no) { return count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {no}); }
};

TEST_P(PostQueueWindows, ASaleWhoseFormatLostASideStaysQueuedNamedAndNothingOfItsVoucherIsStored)
{
    openingStock(QString::fromLatin1(kPen), 100, 100);
    ASSERT_FALSE(HasFatalFailure());
    const QString first = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(first.isEmpty()) << told();
    EXPECT_EQ(queued(first), 1);
    EXPECT_EQ(voucherRows(first), 0) << "queued, not posted";
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    EXPECT_EQ(queued(first), 0);
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {first}), 1) << told();
    expectSound("the first sale posted from the queue");

    // The first sale raised to 12 pens, a second sold: both wait in the queue.
    {
        using B = CBILLFrmBilling;
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(first);
        ui().Clear();
        auto* f = qobject_cast<B*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("12"));
        save("ZQArInvoice", first);
        close();
    }
    const QString second = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(second.isEmpty()) << told();
    EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", first), 2311.20, 0.005);
    EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", second), 1926.00, 0.005);
    EXPECT_EQ(queued(first) + queued(second), 2);

    // The sales' format loses its VAT line (condition 3 typed over with 0).
    const QString format = scalar(QStringLiteral("SELECT GLFormat FROM ZQArInvoice WHERE DocNo = ?"), {second});
    ASSERT_FALSE(format.isEmpty());
    retypeCondition(format, 3, 0);
    ASSERT_FALSE(HasFatalFailure());

    const QStringList said = workTheQueue();
    const QString text = said.join(u'\n');
    EXPECT_TRUE(text.contains(ZQRes(QStringLiteral("GLQUEUE_NOT_ALL_POSTED")).arg(0).arg(2))) << told();
    for (const auto& [no, debit, credit] : {std::tuple{first, "3511.20", "3360.00"}, std::tuple{second, "2926.00", "2800.00"}}) {
        SCOPED_TRACE(no.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("%1: the voucher does not balance (debit %2, credit %3)")
                                      .arg(no, QLatin1String(debit), QLatin1String(credit))))
            << told();
        EXPECT_EQ(voucherRows(no), 0) << "nothing of its voucher stored";
        EXPECT_EQ(queued(no), 1) << "it waits for its voucher";
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsPostGL FROM ZQArInvoice WHERE DocNo = ?"), {no}), "0");
    }
    expectSoundWhileWaiting("the queue worked with the format short of its VAT line");

    // The second sale's own window refuses it again, saying why.
    {
        using B = CBILLFrmBilling;
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(second);
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(ui().Messages().join(u'\n').contains(ZQRes(QStringLiteral("VOUCHER_NOT_BALANCED")))) << told();
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
        closeWindows();
    }
    EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", second), 1926.00, 0.005) << "stored as it was";
    EXPECT_EQ(queued(second), 1);
    expectSoundWhileWaiting("the second sale refused again");

    // The VAT line back: the queue posts both, balanced; the accountant posts them.
    retypeCondition(format, 0, 3);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0) << told();
    postAll(QStringLiteral("Q-01"));
    for (const QString& no : {first, second}) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsConfirm FROM ZQTrans WHERE DocNo = ?"), {no}), "1") << no.toStdString();
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE DocNo = ?"), {no}), 0.00, 0.005);
    }
    EXPECT_NEAR(ledger("1130"), 2311.20 + 1926.00, 0.005);
    expectSound("the queue worked with the format mended");
}

// The re-posting tool stores no voucher that does not balance either. Two
// credit sales: the first posted from the queue and posted by the
// accountant in a batch, the second posted from the queue and not yet in a
// batch. Their format loses its VAT line and the accountant re-posts the
// sales from the main window: each is named in the tool's results with its
// debit, credit and format and waits in the posting queue. The second keeps
// nothing of its voucher (it goes with its balances) and is not marked
// posted; the first keeps the voucher its batch confirmed, line for line,
// still posted, as the batch's balances keep it, so the books still agree.
// With the line back the tool posts both, balanced, the first again in its
// batch, and takes them out of the queue.
TEST_P(PostQueueWindows, RepostingASaleWhoseFormatLostASideStoresNothingOfItAndNamesIt)
{
    openingStock(QString::fromLatin1(kPen), 100, 100);
    ASSERT_FALSE(HasFatalFailure());
    const QString first = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(first.isEmpty()) << told();
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    postAll(QStringLiteral("R-01"));
    const QString second = creditSale(kCustomer, 0, kPen, "12");
    ASSERT_FALSE(second.isEmpty()) << told();
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    EXPECT_NEAR(ledger("1130"), 1926.00 + 2311.20, 0.005);
    expectSound("both sales posted");
    const auto voucher = [this](const QString& no) {
        return ZQQueryRows(db(), QStringLiteral("SELECT h.IsConfirm, h.BatchNo, h.Amount, l.LineNumber, l.AccountCode, l.Debit, l.Credit,"
                                                " l.IsConfirm, l.BatchNo FROM ZQTrans h JOIN ZQTransSub l ON l.DocNo = h.DocNo AND"
                                                " l.Source = h.Source AND l.BookCode = h.BookCode WHERE h.DocNo = ? ORDER BY l.LineNumber,"
                                                " l.AccountCode"),
                           {no});
    };
    const QStringList batched = voucher(first);
    ASSERT_FALSE(batched.isEmpty());

    const QString format = scalar(QStringLiteral("SELECT GLFormat FROM ZQArInvoice WHERE DocNo = ?"), {second});
    ASSERT_FALSE(format.isEmpty());
    retypeCondition(format, 3, 0);
    ASSERT_FALSE(HasFatalFailure());

    QStringList said;
    const QStringList results = repostSales(first, second, said);
    EXPECT_TRUE(said.join(u'\n').contains(ZQRes(QStringLiteral("MSG_REPOST_SOME_NOT_DONE")).arg(2))) << told();
    for (const auto& [no, debit, credit, then] :
         {std::tuple{first, "2926.00", "2800.00", ZQRes(QStringLiteral("GLPOST_BATCH_KEPT")).arg(QStringLiteral("R-01"))},
          std::tuple{second, "3511.20", "3360.00", ZQRes(QStringLiteral("GLPOST_UNBALANCED_QUEUED"))}}) {
        SCOPED_TRACE(no.toStdString());
        const QStringList line = results.filter(no + QStringLiteral(": "));
        ASSERT_EQ(line.size(), 1) << results.join(u'\n').toStdString();
        EXPECT_TRUE(line[0].startsWith(QStringLiteral("%1: %2: %1: the voucher does not balance (debit %3, credit %4) under posting format %5")
                                           .arg(no, ZQRes(QStringLiteral("MSG_REPOST_NOT_DONE")), QLatin1String(debit),
                                                QLatin1String(credit), format)))
            << line[0].toStdString();
        EXPECT_TRUE(line[0].endsWith(QStringLiteral("; ") + then)) << line[0].toStdString();
        EXPECT_EQ(queued(no), 1) << "it waits for its voucher";
    }
    EXPECT_EQ(voucher(first), batched) << "the voucher its batch confirmed, line for line";
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsPostGL FROM ZQArInvoice WHERE DocNo = ?"), {first}), "1");
    EXPECT_EQ(voucherRows(second), 0) << "nothing of its voucher stored";
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsPostGL FROM ZQArInvoice WHERE DocNo = ?"), {second}), "0");
    EXPECT_NEAR(ledger("1130"), 1926.00, 0.005) << "the second's voucher gone with its balances";
    expectSoundWhileWaiting("re-posted with the format short of its VAT line");

    retypeCondition(format, 0, 3);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList done = repostSales(first, second, said);
    EXPECT_EQ(done, QStringList({first + QStringLiteral(": ") + ZQRes(QStringLiteral("MSG_REPOST_DONE")),
                                 second + QStringLiteral(": ") + ZQRes(QStringLiteral("MSG_REPOST_DONE"))}))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0) << "posted, out of the queue";
    EXPECT_EQ(voucher(first), batched) << "written anew in its batch";
    postAll(QStringLiteral("R-02"));
    for (const QString& no : {first, second})
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE DocNo = ?"), {no}), 0.00, 0.005);
    EXPECT_NEAR(ledger("1130"), 1926.00 + 2311.20, 0.005);
    expectSound("re-posted with the format mended");
}

// A sale the accountant posted in a batch, in a company that posts from the
// queue and confirms nothing as it is written, stays in its batch on every
// road that writes its voucher again: the re-posting tool, the posting queue
// (the sale queued again, as an upgrade of the company queues it) and the
// stock recalculation's re-post. Before each, the sales' format puts the
// sale (1,800.00, condition 2) on another account; each road writes the
// voucher anew by it, confirmed in the batch, header and lines; the sale
// stays posted, the batch's header still counts its vouchers, and the
// period balances hold the sale on the account the road wrote. The batch
// undone from its window then takes the sale out of them whole.
TEST_P(PostQueueWindows, ASalePostedInABatchIsWrittenAgainInItsBatchOnEveryRoad)
{
    openingStock(QString::fromLatin1(kPen), 100, 100);
    ASSERT_FALSE(HasFatalFailure());
    const QString sale = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    postAll(QStringLiteral("B-01"));
    const QString format = scalar(QStringLiteral("SELECT GLFormat FROM ZQArInvoice WHERE DocNo = ?"), {sale});
    ASSERT_FALSE(format.isEmpty());
    const long lines = count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ? AND Source = 6"), {sale});
    ASSERT_GE(lines, 3);
    // The sale's state: posted, its voucher's header confirmed in the batch, the lines confirmed in it of all its lines.
    const auto state = [this, &sale] {
        return QStringLiteral("%1 %2 %3 %4/%5")
            .arg(scalar(QStringLiteral("SELECT IsPostGL FROM ZQArInvoice WHERE DocNo = ?"), {sale}).trimmed(),
                 scalar(QStringLiteral("SELECT IsConfirm FROM ZQTrans WHERE DocNo = ? AND Source = 6"), {sale}).trimmed(),
                 scalar(QStringLiteral("SELECT TRIM(BatchNo) FROM ZQTrans WHERE DocNo = ? AND Source = 6"), {sale}))
            .arg(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ? AND Source = 6 AND IsConfirm = 1 AND BatchNo = 'B-01'"), {sale}))
            .arg(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ? AND Source = 6"), {sale}));
    };
    const QString posted = QStringLiteral("1 1 B-01 %1/%1").arg(lines);
    ASSERT_EQ(state(), posted);
    const QString header = QStringLiteral("SELECT TransCount, TaxCount, ChqCount, BatchStatus FROM ZQPostTrans WHERE BatchNo = 'B-01'");
    const QStringList counted = ZQQueryRows(db(), header);
    const auto inBatch = [this] { return count(QStringLiteral("ZQTrans"), QStringLiteral("BatchNo = 'B-01' AND IsConfirm = 1")); };
    ASSERT_EQ(counted.value(0).section(u'|', 0, 0).toLong(), inBatch()) << counted.join(u',').toStdString();
    const auto periods = [this](const char* account) {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Credit - Debit), 0) FROM ZQPeriodBalance WHERE AccountCode = ?"),
                   {QString::fromLatin1(account)});
    };
    ASSERT_NEAR(periods("4100"), 1800.00, 0.005);

    const QDate today = QDate::currentDate();
    const struct {
        const char* road;
        const char* account; // the sale's account in the format, and so in its voucher
        std::function<QString()> post;
    } roads[] = {
        {"the re-posting tool", "4250",
         [&] {
             QStringList said;
             return (repostSales(sale, sale, said) + said).join(u'\n');
         }},
        {"the posting queue", "4200",
         [&] {
             exec(QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) SELECT DocNo, 6, DocDate, 6 FROM ZQArInvoice"
                                 " WHERE DocNo = ?"),
                  {sale});
             return workTheQueue().join(u'\n');
         }},
        {"the stock recalculation's re-post", "4100", [&] { return recalculateWithRepost(today, today); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        retypeAccount(format, 2, QString::fromLatin1(r.account));
        ASSERT_FALSE(HasFatalFailure());
        const QString said = r.post();
        EXPECT_EQ(state(), posted) << said.toStdString();
        EXPECT_TRUE(voucherLines(sale, 6).contains(QStringLiteral("%1 0.00 1800.00").arg(QLatin1String(r.account))))
            << voucherLines(sale, 6).join(u',').toStdString() << "\n" << said.toStdString();
        for (const char* account : {"4100", "4200", "4250"})
            EXPECT_NEAR(periods(account), qstrcmp(account, r.account) == 0 ? 1800.00 : 0.00, 0.005) << account;
        EXPECT_EQ(ZQQueryRows(db(), header), counted) << "the batch's header";
        EXPECT_EQ(inBatch(), counted.value(0).section(u'|', 0, 0).toLong());
        EXPECT_EQ(queued(sale), 0);
        expectSound(r.road);
    }

    // The batch undone from its window: the sale no longer posted, its
    // voucher unconfirmed whole with the batch's number, nothing of it in the
    // period balances.
    EXPECT_GE(undoBatch(QStringLiteral("B-01")), 1) << told();
    EXPECT_EQ(state(), QStringLiteral("0 0 B-01 0/%1").arg(lines)) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BatchStatus FROM ZQPostTrans WHERE BatchNo = 'B-01'")), "0");
    for (const char* account : {"1130", "2160", "4100"})
        EXPECT_NEAR(periods(account), 0.00, 0.005) << account;
    expectSound("the batch undone");
}

// A clerk working in Thai reads why in Thai: the re-posting tool's results
// and the queue's message name the sale whose format lost its VAT line in
// the texts of the language chosen, with its figures, and no English of the
// engine's is left among them. The same sale is then named in English when
// the clerk changes language.
TEST_P(PostQueueWindows, TheQueueAndTheRepostingToolNameASaleThatDoesNotBalanceInTheClerksLanguage)
{
    openingStock(QString::fromLatin1(kPen), 100, 100);
    ASSERT_FALSE(HasFatalFailure());
    const QString sale = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    EXPECT_EQ(queued(sale), 0);
    const QString format = scalar(QStringLiteral("SELECT GLFormat FROM ZQArInvoice WHERE DocNo = ?"), {sale});
    ASSERT_FALSE(format.isEmpty());
    retypeCondition(format, 3, 0);
    ASSERT_FALSE(HasFatalFailure());

    // The language set back to English whatever happens below.
    const auto english = qScopeGuard([this] {
        ZQTexts::Instance().SetResMode(1);
        app().ResMode = 1;
    });
    const QString tool = QStringLiteral("the re-posting tool"), queue = QStringLiteral("the queue");
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "in Thai" : "in English");
        ZQTexts::Instance().SetResMode(mode);
        app().ResMode = mode;
        const QString why = ZQRes(QStringLiteral("GLPOST_UNBALANCED_FORMAT_LACKS"))
                                .arg(sale, QStringLiteral("2926.00"), QStringLiteral("2800.00"), format, QStringLiteral("3 (126.00)"));
        const QString waits = why + QStringLiteral("; ") + ZQRes(QStringLiteral("GLPOST_UNBALANCED_QUEUED"));
        QStringList said;
        const QStringList results = repostSales(sale, sale, said);
        const QString queueSaid = workTheQueue().join(u'\n');
        for (const auto& [where, text, expected] :
             {std::tuple{tool, results.join(u'\n'), sale + QStringLiteral(": ") + ZQRes(QStringLiteral("MSG_REPOST_NOT_DONE"))
                                                        + QStringLiteral(": ") + waits},
              std::tuple{queue, queueSaid, waits}}) {
            SCOPED_TRACE(where.toStdString());
            EXPECT_TRUE(text.contains(expected)) << text.toStdString() << "\nexpected: " << expected.toStdString();
            if (mode == 0)
                for (const char* english : {"voucher", "debit", "format", "queued", "not posted"})
                    EXPECT_FALSE(text.contains(QLatin1String(english), Qt::CaseInsensitive)) << english << " in " << text.toStdString();
        }
        EXPECT_TRUE(said.join(u'\n').contains(ZQRes(QStringLiteral("MSG_REPOST_SOME_NOT_DONE")).arg(1))) << told();
        EXPECT_EQ(voucherRows(sale), 0) << "nothing of its voucher stored";
        EXPECT_EQ(queued(sale), 1) << "it waits for its voucher";
    }
    expectSoundWhileWaiting("named in both languages");

    // The VAT line back: the queue posts the sale, balanced.
    retypeCondition(format, 0, 3);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    EXPECT_EQ(queued(sale), 0);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE DocNo = ?"), {sale}), 0.00, 0.005);
    expectSound("the queue worked with the format mended");
}

// What a closed month holds stays as it is, whatever road posts into it. A
// sale posted and confirmed in a batch, another still waiting in the queue,
// and the month closed; the first sale then queued again, as an upgrade of
// the company or a recosting queues a document whose voucher it would have
// built anew. The queue worked from its window, the processing service's
// pass and the re-posting tool with the format forced (the format by then
// short of its VAT line) each leave the first sale's confirmed voucher line
// for line as it was, write nothing for the second, leave the month's
// balances as the close left them, and name both sales with the reason;
// both wait in the queue. With the month opened again the queue posts them.
TEST_P(PostQueueWindows, SalesOfAClosedMonthKeepTheirVouchersOnEveryRoadThatPostsAndWaitNamed)
{
    openingStock(QString::fromLatin1(kPen), 100, 100);
    ASSERT_FALSE(HasFatalFailure());
    const QString posted = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(posted.isEmpty()) << told();
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    postAll(QStringLiteral("C-01"));
    const QString waiting = creditSale(kCustomer, 0, kPen, "12");
    ASSERT_FALSE(waiting.isEmpty()) << told();
    closeThisMonth();
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) SELECT DocNo, 6, DocDate, 6 FROM ZQArInvoice"
                        " WHERE DocNo = ?"),
         {posted});
    expectSoundWhileWaiting("the month closed with a sale waiting");

    const auto books = [this] {
        return ZQQueryRows(db(), QStringLiteral("SELECT h.DocNo, h.IsConfirm, h.BatchNo, h.Amount, l.LineNumber, l.AccountCode, l.Debit,"
                                                " l.Credit, l.IsConfirm FROM ZQTrans h JOIN ZQTransSub l ON l.DocNo = h.DocNo"
                                                " AND l.Source = h.Source AND l.BookCode = h.BookCode ORDER BY h.DocNo, l.LineNumber,"
                                                " l.AccountCode"))
            + ZQQueryRows(db(), QStringLiteral("SELECT PeriodNo, AccountCode, Debit, Credit FROM ZQPeriodBalance"
                                                " ORDER BY PeriodNo, AccountCode, Debit, Credit"));
    };
    const QStringList closed = books();
    ASSERT_FALSE(closed.isEmpty());
    const auto expectKept = [&](const QString& said, const std::string& road) {
        SCOPED_TRACE(road);
        for (const QString& no : {posted, waiting}) {
            EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("GLPOST_PERIOD_CLOSED")).arg(no))) << no.toStdString() << ": " << said.toStdString();
            EXPECT_EQ(queued(no), 1) << no.toStdString() << " waits";
        }
        EXPECT_EQ(books(), closed) << "the closed month's vouchers and balances as they were";
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {waiting}), 0) << "nothing posted into the month";
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsPostGL FROM ZQArInvoice WHERE DocNo = ?"), {posted}), "1");
        expectSoundWhileWaiting(road);
    };

    const QString fromWindow = workTheQueue().join(u'\n');
    EXPECT_TRUE(fromWindow.contains(ZQRes(QStringLiteral("GLQUEUE_NOT_ALL_POSTED")).arg(0).arg(2))) << fromWindow.toStdString();
    expectKept(fromWindow, "the queue worked from its window");

    const ZQQueueResult service = ZQProcessWaitingQueue(db());
    EXPECT_EQ(service.posted, 0);
    EXPECT_EQ(service.kept, 2);
    expectKept(service.problems.join(u'\n'), "the processing service's pass");

    const QString format = scalar(QStringLiteral("SELECT GLFormat FROM ZQArInvoice WHERE DocNo = ?"), {posted});
    ASSERT_FALSE(format.isEmpty());
    retypeCondition(format, 3, 0);
    ASSERT_FALSE(HasFatalFailure());
    QStringList said;
    const QString results = repostSales(std::min(posted, waiting), std::max(posted, waiting), said, true).join(u'\n');
    EXPECT_TRUE(said.join(u'\n').contains(ZQRes(QStringLiteral("MSG_REPOST_SOME_NOT_DONE")).arg(2))) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GLFormat FROM ZQArInvoice WHERE DocNo = ?"), {posted}), format);
    expectKept(results, "the re-posting tool with the format forced");

    // The VAT line back and the month opened again: the queue posts both.
    retypeCondition(format, 0, 3);
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("UPDATE ZQPeriod SET Status = 1 WHERE PeriodNo = ?"), {12 + QDate::currentDate().month()});
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0);
    postAll(QStringLiteral("C-02"));
    EXPECT_NEAR(ledger("1130"), 1926.00 + 2311.20, 0.005);
    expectSound("the month opened again and the queue worked");
}

// The stock recalculation's re-post of the stock vouchers runs over a range
// of dates that takes in a closed month: a sale of last month posted and
// confirmed before the month was closed, and one of this month still waiting
// for its voucher. The recalculation run from the menu with its re-post
// writes the open month's sale its voucher, leaves the closed month's
// voucher and balances as the close left them, and says which sale it left
// and why with the end of the run.
TEST_P(PostQueueWindows, TheRecalculationsRepostNamesTheSaleOfAClosedMonthItLeftAsItWas)
{
    const QDate today = QDate::currentDate();
    const QDate lastMonth = today.addDays(-today.day()); // its last day
    const int closedPeriod = (lastMonth.year() == today.year() ? 12 : 0) + lastMonth.month();
    openingStock(QString::fromLatin1(kPen), 100, 100, lastMonth.addDays(1 - lastMonth.day()));
    ASSERT_FALSE(HasFatalFailure());
    const QString closedSale = creditSale(kCustomer, -today.day(), kPen, "10");
    ASSERT_FALSE(closedSale.isEmpty()) << told();
    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    postAll(QStringLiteral("C-01"));
    closeMonth(closedPeriod);
    ASSERT_FALSE(HasFatalFailure());
    const QString openSale = creditSale(kCustomer, 0, kPen, "12");
    ASSERT_FALSE(openSale.isEmpty()) << told();
    ASSERT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {openSale}), 0) << "waiting for its voucher";

    const auto closedBooks = [&] {
        return ZQQueryRows(db(), QStringLiteral("SELECT h.DocNo, h.IsConfirm, h.BatchNo, h.Amount, l.LineNumber, l.AccountCode, l.Debit,"
                                                " l.Credit, l.IsConfirm FROM ZQTrans h JOIN ZQTransSub l ON l.DocNo = h.DocNo"
                                                " AND l.Source = h.Source AND l.BookCode = h.BookCode WHERE h.DocNo = ?"
                                                " ORDER BY l.LineNumber, l.AccountCode"),
                           {closedSale})
            + ZQQueryRows(db(), QStringLiteral("SELECT PeriodNo, AccountCode, Debit, Credit FROM ZQPeriodBalance WHERE PeriodNo <= ?"
                                                " ORDER BY PeriodNo, AccountCode, Debit, Credit"),
                          {closedPeriod});
    };
    const QStringList closed = closedBooks();
    ASSERT_FALSE(closed.isEmpty());

    const QString said = recalculateWithRepost(lastMonth.addDays(1 - lastMonth.day()), today);
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("GLPOST_PERIOD_CLOSED")).arg(closedSale))) << said.toStdString();
    EXPECT_FALSE(said.contains(ZQRes(QStringLiteral("GLPOST_PERIOD_CLOSED")).arg(openSale))) << said.toStdString();
    EXPECT_EQ(closedBooks(), closed) << "the closed month's voucher and balances as they were";
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {openSale}), 1) << "the open month's sale re-posted";
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(l.Debit) FROM ZQTransSub l WHERE l.DocNo = ? AND l.AccountCode = '1130'"), {openSale}),
                2311.20, 0.005);
    expectSoundWhileWaiting("the recalculation re-posted the stock vouchers");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(PostQueueWindows);
