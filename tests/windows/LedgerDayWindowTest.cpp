// The storekeeper's, cashier's and accountant's day on the sample company,
// every step through the main window: stock moved to the branch, taken for
// use, counted and its difference adjusted; cash banked, moved between two
// books and a bank charge; a journal voucher kept and an unbalanced one
// refused; the posting queue posted, the trial balance agreeing with the
// vouchers and with its rebuild; an asset's first month of depreciation put to
// the ledger; a period closed and a document dated inside it refused. After
// every step the figures are those worked out by hand below and every
// balance the engines keep agrees with its rebuild; each document is printed
// once and its Thai text read back.
//
// By hand: item DAY-3, 20 on hand in WH01 at 100.
//   transfer 10 to WH02                         WH01 10, WH02 10
//   issue 3 from WH01                           WH01 7, cost 300.00 to goods used
//   count of WH01 finds 6: adjustment of -1     WH01 6, loss 100.00
//   owner's capital 300,000.00 in cash; 200,000.00 banked in the savings book;
//   50,000.00 moved to the current account; a bank charge of 100.00
//   asset 120,000.00 over 5 years, straight line, a salvage of 1.00:
//   (120,000.00 - 1.00) / 60 = 1,999.98 a month

#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CFinanceDlgCellFormat.h"
#include "CMyXpFinanceSheet.h"
#include "CXpDlgTransDetail.h"
#include "ZQSheetEdit.h"
#include "CCASHFrmBankMovement.h"
#include "CGLAutoProcess.h"
#include "CGLFrmJournal.h"
#include "CGLFrmPostTrans.h"
#include "CICFrmFinishGood.h"
#include "CICFrmStockCount.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CICFrmStockAdjust.h"
#include "CICItemSetFormBase.h"
#include "CICFrmStockCountResult.h"
#include "CICStockDocForm.h"
#include "ZQDayWindowTest.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <numeric>
#include <QTableWidget>

namespace {

const char kItem[] = "DAY-3";
const char kItemName[] = "ถุงมือยาง";
const char kSavings[] = "101-1-11111-1";
const char kCurrent[] = "102-3-22222-2";
using J = CGLFrmJournal;

class LedgerDayWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, kItemName, "Rubber gloves", 150, 100, {QStringLiteral("WH01"), QStringLiteral("WH02")});
        if (HasFatalFailure())
            return;
        const auto run = [&db](const QString& sql) { ASSERT_GE(db.Execute(sql), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString(); };
        // The fixed assets' accounts and their kind.
        run(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsHeader) VALUES"
                           " ('1610', 'อุปกรณ์สำนักงาน', 'Office equipment', 1, 0),"
                           " ('1619', 'ค่าเสื่อมราคาสะสม', 'Accumulated depreciation', 1, 0),"
                           " ('5610', 'ค่าเสื่อมราคา', 'Depreciation', 5, 0)"));
        run(QStringLiteral("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('OF', 'Office', '5610', '1619')"));
    }

    double onHand(const char* warehouse) { return ZQDayWindowTest::onHand(QString::fromLatin1(kItem), QString::fromLatin1(warehouse)); }

    // A stock document of the day's item: its places typed in the header, its lines.
    template <class F = CICStockDocForm> F* stockDocument(quint32 command, QString& no, int numberId = 1023)
    {
        auto* f = qobject_cast<F*>(open(command));
        EXPECT_NE(f, nullptr) << command;
        if (f)
            no = drawNumber(f, numberId);
        return f;
    }
    // Printed once: the number, the texts named and the item by either of its names.
    void expectPrinted(const QString& no, const QStringList& texts = {})
    {
        ZQDayWindowTest::expectPrinted(no, texts, {QString::fromUtf8(kItemName), QStringLiteral("Rubber gloves")});
    }
    // Money into, out of or between the bank books: the form's own fields,
    // typed in order, and kept (unless keep is false).
    QString bankMovement(quint32 command, const char* table, const std::vector<std::pair<int, QString>>& fields, bool keep = true)
    {
        using M = CCASHFrmBankMovement;
        auto* f = open<M>(command);
        if (!f)
            return QString();
        for (const auto& [id, text] : fields)
            typeInto(f, id, text);
        typeInto(f, f->GLBookId(), QStringLiteral("GL"));
        // The number drawn from the document's own group: the one proposed
        // once the book is known leaves the group out.
        const QString no = drawNumber(f, f->NumberId());
        EXPECT_FALSE(no.isEmpty()) << table << ": " << told();
        if (keep)
            save(table, no);
        return no;
    }
    // A journal voucher of the lines (account, debit, credit) typed in the journal; its number.
    QString journal(const QString& text, const QDate& date, const std::vector<std::tuple<const char*, const char*, const char*>>& lines)
    {
        auto* f = open<J>(33447);
        if (!f)
            return QString();
        const QString no = drawNumber(f, J::IDC_DOCNO);
        typeInto(f, J::IDC_DOCDATE, typedDate(date));
        typeInto(f, J::IDC_DESCRIPTION, text);
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& [account, debit, credit] = lines[i];
            typeCell(f->Grid(), 0, int(i), QString::fromLatin1(account));
            if (*debit)
                typeCell(f->Grid(), f->DebitCol(), int(i), QString::fromLatin1(debit));
            if (*credit)
                typeCell(f->Grid(), f->CreditCol(), int(i), QString::fromLatin1(credit));
        }
        return no;
    }

    // Each account's debit and credit, from the period balances (the trial
    // balance) or from the confirmed voucher lines themselves.
    QStringList trialBalance(bool fromVouchers = false)
    {
        QStringList out;
        CQRowset rs(db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, SUM(Debit), SUM(Credit) FROM %1 GROUP BY AccountCode"
                                    " HAVING SUM(Debit) <> 0 OR SUM(Credit) <> 0 ORDER BY AccountCode")
                         .arg(fromVouchers ? QStringLiteral("ZQTransSub WHERE IsConfirm = 1 AND IsCancel = 0") : QStringLiteral("ZQPeriodBalance"))))
            return {db().GetLastError()};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3").arg(rs.GetFieldValue(1).trimmed(), QString::number(rs.GetFieldValueDouble(2), 'f', 2),
                                                  QString::number(rs.GetFieldValueDouble(3), 'f', 2));
        return out;
    }
    void expectUnbalancedRefused(bool queued);
};

} // namespace

TEST_P(LedgerDayWindows, StockIsMovedCountedAndAdjustedMoneyBankedVouchersPostedAnAssetDepreciatedAndAPeriodClosed)
{
    openingStock(QString::fromLatin1(kItem), 20, 100);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(onHand("WH01"), 20);

    // --- ten to the branch ---
    {
        SCOPED_TRACE("transfer");
        QString no;
        auto* f = stockDocument(33322, no);
        ASSERT_NE(f, nullptr);
        typeInto(f, 1025, QStringLiteral("WH01"));
        typeInto(f, 1026, QStringLiteral("S01"));
        typeInto(f, 1027, QStringLiteral("WH02"));
        typeInto(f, 1028, QStringLiteral("S01"));
        typeCell(f->Grid(), 0, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), 7, 0, QStringLiteral("10"));
        click(f, 2013);
        save("ZQStkTransfer", no);
        expectPrinted(no);
        close();
        expectSound("the transfer");
        EXPECT_EQ(onHand("WH01"), 10);
        EXPECT_EQ(onHand("WH02"), 10);
        EXPECT_EQ(stockValue(QString::fromLatin1(kItem)), 2000) << "a transfer moves no value out of stock";
    }

    // --- three taken for the office ---
    {
        SCOPED_TRACE("issue");
        QString no;
        auto* f = stockDocument(33319, no);
        ASSERT_NE(f, nullptr);
        typeCell(f->Grid(), 0, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), 5, 0, QStringLiteral("3"));
        save("ZQStkIssue", no);
        expectPrinted(no, {QStringLiteral("300.00")});
        close();
        expectSound("the issue");
        EXPECT_EQ(onHand("WH01"), 7);
        EXPECT_EQ(stockValue(QString::fromLatin1(kItem)), 1700);
        EXPECT_EQ(voucher(no), (QStringList{"1150 -300.00", "5350 300.00"}));
    }

    // --- the owner's capital, banked, moved between the books, a bank charge ---
    {
        SCOPED_TRACE("money");
        const QString capital = journal(QStringLiteral("รับชำระค่าหุ้นเป็นเงินสด"), QDate::currentDate(),
                                        {{"1110", "300000", ""}, {"3100", "", "300000"}});
        save("ZQTrans", capital);
        ZQDayWindowTest::expectPrinted(capital, {QStringLiteral("รับชำระค่าหุ้นเป็นเงินสด"), QStringLiteral("300,000.00")});
        close();
        using M = CCASHFrmBankMovement;
        const QString deposit = bankMovement(33285, "ZQCashBankIn",
                                             {{M::IDC_BOOK, QString::fromLatin1(kSavings)},
                                              {M::IDC_ACCOUNT, QStringLiteral("1110")},
                                              {M::IDC_AMOUNT, QStringLiteral("200000")},
                                              {M::IDC_DESCRIPTION, QStringLiteral("นำเงินสดฝากธนาคาร")}});
        ZQDayWindowTest::expectPrinted(deposit, {QStringLiteral("นำเงินสดฝากธนาคาร"), QStringLiteral("200,000.00")});
        close();
        const QString transfer = bankMovement(33289, "ZQBankTransfer",
                                              {{M::IDC_FROM_BOOK, QString::fromLatin1(kSavings)},
                                               {M::IDC_TO_BOOK, QString::fromLatin1(kCurrent)},
                                               {M::IDC_T_AMOUNT, QStringLiteral("50000")},
                                               {M::IDC_T_DESCRIPTION, QStringLiteral("โอนเงินเข้าบัญชีกระแสรายวัน")}});
        close();
        const QString charge = bankMovement(33287, "ZQBankExpense",
                                            {{M::IDC_BOOK, QString::fromLatin1(kSavings)},
                                             {M::IDC_ACCOUNT, QStringLiteral("5500")},
                                             {M::IDC_AMOUNT, QStringLiteral("100")},
                                             {M::IDC_DESCRIPTION, QStringLiteral("ค่าธรรมเนียมโอนเงิน")}});
        close();
        expectSound("the money");
        EXPECT_EQ(bookBalance(QString::fromLatin1(kSavings)), 200000 - 50000 - 100);
        EXPECT_EQ(bookBalance(QString::fromLatin1(kCurrent)), 50000);
        EXPECT_EQ(voucher(deposit), (QStringList{"1110 -200000.00", "1120 200000.00"}));
        EXPECT_EQ(voucher(transfer), (QStringList{"1115 50000.00", "1120 -50000.00"}));
        EXPECT_EQ(voucher(charge), (QStringList{"1120 -100.00", "5500 100.00"}));
    }

    // --- a voucher that does not balance is refused ---
    {
        SCOPED_TRACE("unbalanced voucher");
        const QString no = journal(QStringLiteral("ค่าเช่าสำนักงาน"), QDate::currentDate(), {{"5200", "15000", ""}, {"1110", "", "14000"}});
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_FALSE(ui().Messages().isEmpty()) << "the clerk is told why";
        ui().Answer(IDNO);
        close();
        expectSound("the unbalanced voucher");
    }

    // --- the posting queue posted; the trial balance is the vouchers' ---
    {
        SCOPED_TRACE("posting");
        using P = CGLFrmPostTrans;
        auto* p = open<P>(33544);
        ASSERT_NE(p, nullptr);
        key(Qt::Key_F7);
        ASSERT_GE(p->RowCount(), 1) << told();
        // The count of the vouchers listed stands apart from the word that counts them.
        EXPECT_TRUE(p->GetDlgItemText(P::IDC_COUNT).endsWith(QStringLiteral(" %1 %2").arg(p->RowCount()).arg(ZQRes("INSTANCE").trimmed())))
            << p->GetDlgItemText(P::IDC_COUNT).toStdString();
        answerPostBatch(QStringLiteral("B-DAY"));
        key(Qt::Key_F11);
        close();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("IsConfirm = 0 AND IsCancel = 0")), 0) << "nothing waits to be posted";
        expectSound("the posting");
        const QStringList trial = trialBalance();
        EXPECT_EQ(trial, trialBalance(true)) << "the trial balance against the posted vouchers";
        CGLAutoProcess balances(&db());
        balances.SetAmountDecimals(2);
        ASSERT_EQ(balances.RebuildAll(), 1) << balances.GetLastError().toStdString();
        EXPECT_EQ(trialBalance(), trial) << "the trial balance against its rebuild";
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQPeriodBalance")), 0) << "the sides agree";
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQPeriodBalance WHERE AccountCode = '1110'")), 100000);
    }

    // --- an asset of 120,000 over 5 years: its first month put to the ledger ---
    {
        SCOPED_TRACE("asset");
        const QString voucherNo = depreciateThisMonth(QStringLiteral("FA-DAY"), QStringLiteral("เครื่องถ่ายเอกสาร"), QStringLiteral("OF"),
                                                      QStringLiteral("120000"), QStringLiteral("5"));
        ASSERT_FALSE(voucherNo.isEmpty());
        // The form keeps a salvage of one baht: a month is (120,000 - 1) / 60.
        EXPECT_EQ(voucher(voucherNo), (QStringList{"1619 -1999.98", "5610 1999.98"})) << told();
        expectSound("the depreciation");
    }

    // --- the first month of last year closed: a voucher dated inside it is refused ---
    {
        SCOPED_TRACE("period closed");
        closeFirstPeriod();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 1")), "0") << told();
        close();

        const QDate closed(QDate::currentDate().year() - 1, 1, 15);
        const QString no = journal(QStringLiteral("ค่าเช่าย้อนหลัง"), closed, {{"5200", "1000", ""}, {"1110", "", "1000"}});
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocDate = ?"), {closed.toString(QStringLiteral("yyyy/MM/dd"))}), 0);
        ui().Answer(IDNO);
        close();
        expectSound("the closed period");
    }

    // --- WH01 counted: 6 found where the books say 7; the difference adjusted ---
    {
        SCOPED_TRACE("count and adjustment");
        using C = CICFrmStockInspect;
        QString count;
        auto* f = stockDocument<C>(C::kCommand, count, C::IDC_DOCNO);
        ASSERT_NE(f, nullptr);
        typeInto(f, C::IDC_FROM_WH, QStringLiteral("WH01"));
        typeInto(f, C::IDC_TO_WH, QStringLiteral("WH01"));
        typeInto(f, C::IDC_FROM_ITEM, QString::fromLatin1(kItem));
        typeInto(f, C::IDC_TO_ITEM, QString::fromLatin1(kItem));
        click(f, C::IDC_PROCESS);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(f->Grid()->GetData(C::ColQty, 0).trimmed().toDouble(), 7) << "the book quantity";
        save("ZQStkInspect", count);
        expectPrinted(count);
        close();

        using R = CICFrmStockInspectResult;
        auto* r = open<R>(33535);
        ASSERT_NE(r, nullptr);
        // The count called up: its number typed and Enter pressed.
        const auto callUp = [&] {
            typeInto(r, R::IDC_DOCNO, count, false);
            QTest::keyClick(r->GetDlgItem(R::IDC_DOCNO), Qt::Key_Return);
            settle();
        };
        callUp();
        ASSERT_EQ(r->Grid()->GetRecordCount(), 1) << "the count's line, its number typed and Enter pressed\n" << told();
        typeCell(r->Grid(), R::ColCounted, 0, QStringLiteral("6"));
        EXPECT_EQ(r->Grid()->GetData(R::ColDiff, 0).trimmed().toDouble(), -1);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(InspectQty) FROM ZQStkInspectSub WHERE DocNo = ?"), {count}), 6) << told();
        // The saved results leave the view empty: the count is called up again and applied.
        callUp();
        ASSERT_EQ(r->Grid()->GetData(R::ColCounted, 0).trimmed().toDouble(), 6);
        ui().Answer(IDOK);
        click(r, R::IDC_APPLY);
        const QString adjustment = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkAdjust WHERE InspectNo = ?"), {count});
        ASSERT_FALSE(adjustment.isEmpty()) << told();
        close();
        expectSound("the adjustment");
        EXPECT_EQ(onHand("WH01"), 6);
        EXPECT_EQ(stockValue(QString::fromLatin1(kItem)), 1600);
        EXPECT_EQ(voucher(adjustment), (QStringList{"1150 -100.00", "5460 100.00"}));
    }
}

// Vouchers have no row number of their own: the find list knows each by its
// number, book and source. With more vouchers than two pages, one number in
// two books, the clerk scrolls on and takes the payments book's voucher of a
// later page; the journal shows that voucher, not the other book's.
TEST_P(LedgerDayWindows, TheVouchersFindListReadsOnAsTheClerkScrollsAndLoadsTheVoucherOfTheBookTaken)
{
    const int vouchers = 2 * CExQList::kPageRows + 50;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(vouchers - 1);
    const QString day = QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy/MM/dd"));
    const QString book = QStringLiteral("CASE WHEN i % 2 = 0 THEN 'GL' ELSE 'PV' END");
    exec(series + QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, MyDescription, Amount, IsConfirm, "
                                 "IsCancel) SELECT 'JP' || (10000 + i / 2), %1, 0, ?, 'voucher ' || i, 100 + i, 0, 0 FROM n")
                      .arg(book),
         {day});
    exec(series + QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, LineNumber, AccountCode, Debit, "
                                 "Credit, IsConfirm, IsCancel) SELECT 'JP' || (10000 + i / 2), %1, 0, ?, 1, CASE WHEN i % 2 = 0 "
                                 "THEN '1110' ELSE '1130' END, 100 + i, 0, 0, 0 FROM n")
                      .arg(book),
         {day});
    // Each balanced by its credit line.
    exec(series + QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, LineNumber, AccountCode, Debit, "
                                 "Credit, IsConfirm, IsCancel) SELECT 'JP' || (10000 + i / 2), %1, 0, ?, 2, '4100', 0, 100 + i,"
                                 " 0, 0 FROM n")
                      .arg(book),
         {day});
    const int taken = CExQList::kPageRows + 71; // the payments book's voucher of a number on the second page
    const QString wanted = QStringLiteral("JP%1").arg(10000 + taken / 2);
    auto* f = open<J>(33447);
    ASSERT_NE(f, nullptr);
    QList<int> listed;
    // To the end of what is shown, twice; the number in the payments book taken.
    findOnScrolled(2, [&](const QStringList& cells) { return cells.value(0) == wanted && cells.contains(QStringLiteral("PV")); },
                   listed);
    const int page = CExQList::kPageRows;
    EXPECT_EQ(listed, (QList<int>{page, 2 * page, vouchers})) << told();
    EXPECT_EQ(f->GetDlgItemT<CBRunningEdit>(J::IDC_DOCNO)->GetData().trimmed(), wanted) << told();
    EXPECT_EQ(f->GetDlgItemT<QComboBox>(J::IDC_BOOK)->currentData().toString(), QStringLiteral("PV"));
    EXPECT_EQ(f->GetDlgItemText(J::IDC_DESCRIPTION).trimmed(), QStringLiteral("voucher %1").arg(taken));
    EXPECT_EQ(f->Grid()->GetData(0, 0).trimmed(), QStringLiteral("1130"));
}

// One number in three books, and in the general journal from a sale beside
// the clerk's own voucher: the record bar's next and previous and the keys
// walk every voucher once, a number's vouchers by book and source before the
// next number, from a new voucher to the first or the last. After a save or
// a delete they go on from the voucher that was on screen, and a delete the
// database refuses shows that same voucher again.
TEST_P(LedgerDayWindows, NextAndPreviousWalkEveryVoucherOfANumberSharedByBooksOnce)
{
    struct V {
        const char *no, *book;
        int source;
    };
    // In number, book and source order (26 a source of no document); stored in another.
    const V vouchers[] = {{"JN-01", "GL", 0}, {"JN-02", "GL", 0}, {"JN-02", "GL", 26},
                          {"JN-02", "PV", 0}, {"JN-02", "RV", 0}, {"JN-03", "PV", 0}};
    const QString day = QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy/MM/dd"));
    const auto name = [](const V& v) { return QStringLiteral("%1 %2 %3").arg(v.no, v.book).arg(v.source); };
    for (int i : {4, 2, 0, 5, 3, 1}) {
        const V& v = vouchers[i];
        const QVariantList key{QString::fromLatin1(v.no), QString::fromLatin1(v.book), v.source, day};
        exec(QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, MyDescription, Amount, IsConfirm, IsCancel) "
                            "VALUES (?, ?, ?, ?, ?, 100, 0, 0)"),
             key + QVariantList{name(v)});
        for (const auto& [line, account, debit] : {std::tuple{0, "1110", 100}, std::tuple{1, "4100", 0}})
            exec(QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, LineNumber, AccountCode, Debit, "
                                "Credit, IsConfirm, IsCancel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                 key + QVariantList{line, QString::fromLatin1(account), debit, 100 - debit});
    }
    auto* f = open<J>(33447);
    ASSERT_NE(f, nullptr);
    // The voucher on screen, as the clerk reads it: number, book and description.
    const auto shown = [f] {
        return f->GetDlgItemT<CBRunningEdit>(J::IDC_DOCNO)->GetData().trimmed() + u'|'
               + f->GetDlgItemT<QComboBox>(J::IDC_BOOK)->currentData().toString() + u'|'
               + f->GetDlgItemText(J::IDC_DESCRIPTION).trimmed();
    };
    const auto is = [&name](const V& v, const QString& description = QString()) {
        return QStringLiteral("%1|%2|%3").arg(v.no, v.book, description.isEmpty() ? name(v) : description);
    };
    QStringList inOrder;
    for (const V& v : vouchers)
        inOrder << is(v);
    const int n = int(std::size(vouchers));

    // From a new voucher Next begins at the first; past the last it stays.
    QStringList walked;
    for (int i = 0; i <= n; ++i) {
        bar(ZQRecCmd::Next);
        walked << shown();
    }
    EXPECT_EQ(walked, inOrder + QStringList{inOrder.constLast()}) << told();

    // From a new voucher Page Up begins at the last, typed in the description.
    key(Qt::Key_N, Qt::ControlModifier);
    walked.clear();
    for (int i = 0; i <= n; ++i) {
        f->GetDlgItem(J::IDC_DESCRIPTION)->setFocus(Qt::MouseFocusReason);
        key(Qt::Key_PageUp);
        walked << shown();
    }
    QStringList backwards(inOrder.crbegin(), inOrder.crend());
    EXPECT_EQ(walked, backwards + QStringList{backwards.constLast()}) << told();
    f->GetDlgItem(J::IDC_DESCRIPTION)->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_PageDown);
    EXPECT_EQ(shown(), inOrder.at(1)) << told();

    // The payments book's voucher of the shared number changed and saved: Next
    // goes on to the receipts book's, not to the next number.
    for (int i = 1; i < 3; ++i)
        bar(ZQRecCmd::Next);
    ASSERT_EQ(shown(), inOrder.at(3)) << told();
    typeInto(f, J::IDC_DESCRIPTION, QStringLiteral("rent paid"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MyDescription FROM ZQTrans WHERE DocNo = 'JN-02' AND BookCode = 'PV'")),
              QStringLiteral("rent paid"))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("MyDescription = 'rent paid'")), 1);
    bar(ZQRecCmd::Next);
    EXPECT_EQ(shown(), inOrder.at(4)) << told();
    bar(ZQRecCmd::Prev);
    EXPECT_EQ(shown(), is(vouchers[3], QStringLiteral("rent paid"))) << told();
    bar(ZQRecCmd::Next);

    // The database refuses to remove the receipts book's voucher: the same
    // voucher is shown again, not the first book's of its number.
    refuseWrites(QStringLiteral("refuse_rv"), QStringLiteral("DELETE"), QStringLiteral("ZQTrans"),
                 QStringLiteral("OLD.BookCode = 'RV'"));
    ui().Clear();
    ui().Answer(IDYES);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("DELETE_NOT_COMPLETE"))) << told();
    EXPECT_EQ(shown(), inOrder.at(4)) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'JN-02'")), 4);
    dropRefusal(QStringLiteral("refuse_rv"), QStringLiteral("ZQTrans"));

    // The general journal's own voucher of the shared number removed: Next
    // goes on to the voucher of the sale under the same number and book.
    for (int i = 0; i < 3; ++i)
        bar(ZQRecCmd::Prev);
    ASSERT_EQ(shown(), inOrder.at(1)) << told();
    ui().Clear();
    ui().Answer(IDYES);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'JN-02' AND BookCode = 'GL' AND Source = 0")), 0)
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'JN-02'")), 3);
    bar(ZQRecCmd::Next);
    EXPECT_EQ(shown(), inOrder.at(2)) << told();
    bar(ZQRecCmd::Prev);
    EXPECT_EQ(shown(), inOrder.at(0)) << told();
    expectBooksSound("the vouchers walked, one saved and one removed");
}

// A journal voucher on a bank book's account leaves the book's balance as it
// was, since only the bank documents and the documents' money lines move it:
// the status line says so once the voucher is kept, naming each book; a
// voucher on no bank book's account says only that it is kept.
TEST_P(LedgerDayWindows, AJournalVoucherOnABankBooksAccountSaysTheBookKeepsItsBalance)
{
    const QString savings = QString::fromLatin1(kSavings), current = QString::fromLatin1(kCurrent);
    const struct {
        const char* what;
        std::vector<std::tuple<const char*, const char*, const char*>> lines;
        QStringList books;
    } cases[] = {{"a bank charge on the savings book", {{"5500", "100", ""}, {"1120", "", "100"}}, {savings}},
                 {"between the two books", {{"1115", "300", ""}, {"1120", "", "300"}}, {savings, current}},
                 {"rent paid in cash", {{"5200", "500", ""}, {"1110", "", "500"}}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double before = bookBalance(savings), beforeCurrent = bookBalance(current);
        const QString no = journal(QString::fromLatin1(c.what), QDate::currentDate(), c.lines);
        save("ZQTrans", no);
        const QString kept = ZQRes(QStringLiteral("SAVE_COMPLETE"));
        EXPECT_EQ(frame()->StatusBarText(),
                  c.books.isEmpty() ? kept
                                    : kept + QStringLiteral("  ")
                                          + ZQRes(QStringLiteral("JOURNAL_BANKBOOK_KEPT")).arg(c.books.join(QStringLiteral(", "))))
            << told();
        EXPECT_EQ(bookBalance(savings), before);
        EXPECT_EQ(bookBalance(current), beforeCurrent);
        close();
    }
    expectSound("vouchers on the bank books' accounts");
}

// One voucher number in two books, each voucher with its own amounts: the
// accountant opens the payments book's from a statement cell's voucher lines
// (the line's voucher, not the first book's of its number), then prints it:
// the print is that voucher alone, once, and only it counts the print.
TEST_P(LedgerDayWindows, AVoucherOpenedFromAStatementAndPrintedIsTheOneOfItsBook)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    for (const auto& [book, amount, text] : {std::tuple{"GL", 100, "rent of the shop"}, std::tuple{"PV", 250, "wages paid"}}) {
        const QVariantList key{QStringLiteral("JN-02"), QString::fromLatin1(book), 0, today};
        exec(QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, MyDescription, Amount, IsConfirm, IsCancel) "
                            "VALUES (?, ?, ?, ?, ?, ?, 1, 0)"),
             key + QVariantList{QString::fromLatin1(text), amount});
        for (const auto& [line, account, debit] : {std::tuple{0, "1110", amount}, std::tuple{1, "4100", 0}})
            exec(QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, LineNumber, AccountCode, Debit, "
                                "Credit, IsConfirm, IsCancel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"),
                 key + QVariantList{line, QString::fromLatin1(account), debit, amount - debit});
    }
    CGLAutoProcess periods(&db());
    ASSERT_EQ(periods.RebuildAll(), 1);

    // A new empty statement sheet, one cell of the cash account's movements.
    answerEmptySheet();
    auto* sheet = open<CMyXpFinanceSheet>(33609);
    ASSERT_NE(sheet, nullptr) << told();
    ZQSheetEdit::InsertEmptyRows(sheet->Sheet(), nullptr, 2);
    sheet->SelectCell(0, 1);
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CFinanceDlgCellFormat*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->SetDlgItemText(CFinanceDlgCellFormat::IDC_FORMULA, QStringLiteral("ACC(1110)"));
        return int(IDOK);
    });
    ASSERT_TRUE(sheet->OnCommand(CXpFinanceSheet::ID_CELL_PROPERTIES));
    QTest::keyClick(sheet, Qt::Key_F9);
    // F12: the cell's voucher lines; a double click on the payments book's.
    int lines = -1;
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CXpDlgTransDetail*>(d);
        if (!dlg)
            return int(IDCANCEL);
        lines = dlg->List()->rowCount();
        const int book = dlg->List()->columnCount() - 2;
        for (int r = 0; r < dlg->List()->rowCount(); ++r)
            if (dlg->List()->item(r, book)->text() == QLatin1String("PV"))
                emit dlg->List()->cellDoubleClicked(r, 0);
        return int(IDCANCEL);
    });
    QTest::keyClick(sheet, Qt::Key_F12);
    settle();
    EXPECT_EQ(lines, 2) << told();
    auto* f = qobject_cast<J*>(activeView());
    ASSERT_NE(f, nullptr) << "the journal did not open: " << told();
    EXPECT_EQ(f->GetDlgItemT<CBRunningEdit>(J::IDC_DOCNO)->GetData().trimmed(), QStringLiteral("JN-02"));
    EXPECT_EQ(f->GetDlgItemT<QComboBox>(J::IDC_BOOK)->currentData().toString(), QStringLiteral("PV"));
    EXPECT_EQ(f->GetDlgItemText(J::IDC_DESCRIPTION).trimmed(), QStringLiteral("wages paid"));
    EXPECT_EQ(f->Grid()->GetData(f->DebitCol(), 0).trimmed(), QStringLiteral("250.00")) << told();

    // Printed from the record bar: the payments book's voucher alone, once.
    const QString page = printedText(QStringLiteral("JN-02-PV"));
    // (The text read back is made comparable without its spaces.)
    EXPECT_EQ(page.count(QStringLiteral("JN-02")), 1) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("wagespaid"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("250.00"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("rentoftheshop"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("100.00"))) << page.toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(PrintCount, 0) FROM ZQTrans WHERE DocNo = 'JN-02' AND BookCode = 'PV'")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(PrintCount, 0) FROM ZQTrans WHERE DocNo = 'JN-02' AND BookCode = 'GL'")), 0);
    expectBooksSound("a voucher opened from a statement and printed");
}

// The journal's lines fill its window however wide the clerk makes it: the
// codes, dimensions and amounts keep their widths and the line's description
// takes the room left, the account's name where the company keeps no extra
// description of the line, the extra description where it does; a long
// account name then reads whole.
TEST_P(LedgerDayWindows, TheJournalsLinesFillItsWindowAndTheDescriptionTakesTheRoomLeft)
{
    const QString longName = QStringLiteral("ค่าบริการที่ปรึกษาด้านระบบบัญชีและภาษีอากรสำหรับสาขาต่างจังหวัด");
    // No English name: the clerk, working in English, sees the Thai one.
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, IsHeader)"
                                          " VALUES ('5990', ?, '', 5, 0)"),
                           {longName}),
              1)
        << db().GetLastError().toStdString();
    for (const bool extra : {false, true}) {
        SCOPED_TRACE(extra ? "with the line's extra description" : "the account's name");
        ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQConfigurations SET IsExDescription = ?"), {extra ? 1 : 0}), 0);
        auto* f = open<J>(33447);
        ASSERT_NE(f, nullptr);
        auto* child = frame()->MdiArea()->currentSubWindow();
        ASSERT_NE(child, nullptr);
        child->showNormal();
        CBInputListWnd* g = f->Grid();
        const int fill = extra ? f->ExDescriptionCol() : 1;
        ASSERT_GE(fill, 1);
        const int thumb = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
        QList<int> first;
        for (const int width : {1000, 1300}) {
            SCOPED_TRACE(width);
            child->resize(width, 640);
            settle();
            QList<int> widths;
            int sum = 0;
            for (int c = 0; c < g->GetColumnCount(); ++c) {
                widths << g->columnWidth(c);
                sum += g->columnWidth(c);
            }
            EXPECT_NEAR(sum + (g->verticalScrollBar()->isVisible() ? 0 : thumb), g->viewport()->width(), 1)
                << "the lines fill the grid's " << g->viewport()->width() << " pixels";
            EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << "the lines scroll sideways";
            if (first.isEmpty()) {
                first = widths;
                continue;
            }
            for (int c = 0; c < widths.size(); ++c)
                if (c != fill)
                    EXPECT_EQ(widths[c], first[c]) << "column " << c << " keeps its width";
            EXPECT_EQ(widths[fill] - first[fill], sum - std::accumulate(first.begin(), first.end(), 0))
                << "the description takes all the room the window gained";
        }
        if (!extra) {
            typeCell(g, 0, 0, QStringLiteral("5990"));
            EXPECT_EQ(g->GetData(1, 0), longName) << told();
            EXPECT_LE(g->fontMetrics().horizontalAdvance(longName) + 6, g->columnWidth(1)) << "the account's name is cut";
        }
        closeWindows();
    }
}

// Each road of a document whose voucher would not balance, typed on a
// posting format (or a book) that lost one side: refused with the reason and
// nothing of it kept (no document, no voucher, nothing queued, the stock and
// the bank book as they were); with the side back the same document, still on
// screen, saves with its balanced voucher. Posted at once (queued false) or
// into the posting queue, whose posting then builds the voucher.
void LedgerDayWindows::expectUnbalancedRefused(bool queued)
{
    openingStock(QString::fromLatin1(kItem), 20, 100);
    ASSERT_FALSE(HasFatalFailure());
    if (queued)
        exec(QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 0"));
    using M = CCASHFrmBankMovement;
    using Adj = CICFrmStockAdjust;
    const QString line = QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ");
    // A stock document of the day's item: one line of the quantity (and the cost, where typed).
    const auto stockLine = [this](quint32 command, const char* qty, const char* cost, int type = -1) {
        QString no;
        auto* f = stockDocument(command, no);
        if (!f)
            return QString();
        if (type > 0) {
            // The adjustment's kind chosen with the arrow keys.
            f->GotoDlgCtrl(Adj::IDC_TYPE);
            settle();
            key(Qt::Key_Home);
            for (int i = 0; i < type; ++i)
                key(Qt::Key_Down);
            key(Qt::Key_Tab);
            EXPECT_EQ(static_cast<Adj*>(f)->AdjustType(), type);
        }
        typeCell(f->Grid(), 0, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), 5, 0, QString::fromLatin1(qty));
        if (cost)
            typeCell(f->Grid(), 6, 0, QString::fromLatin1(cost));
        return no;
    };
    const UnbalancedCase cases[] = {
        {"an issue at the engine's cost", "ZQStkIssue", QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'ISS01' AND LineNumber = 2"),
         line + QStringLiteral("('ISS01', 2, '1150', 1, 1)"), [&] { return stockLine(33319, "3", nullptr); },
         {"1150 -300.00", "5350 300.00"}},
        {"damaged goods at the engine's cost", "ZQStkAdjust",
         QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'ADJ02' AND LineNumber = 4"), line + QStringLiteral("('ADJ02', 4, '1150', 1, 2)"),
         [&] { return stockLine(Adj::kCommand, "2", nullptr, Adj::TypeDamage); }, {"1150 -200.00", "5460 200.00"}},
        {"a surplus at its typed cost", "ZQStkAdjust", QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'ADJ01' AND LineNumber = 2"),
         line + QStringLiteral("('ADJ01', 2, '4500', 1, 1)"), [&] { return stockLine(Adj::kCommand, "1", "100"); },
         {"1150 100.00", "4500 -100.00"}},
        {"cash banked in a book without its account", "ZQCashBankIn",
         QStringLiteral("UPDATE ZQBankBook SET AccountCode = NULL WHERE BookNo = '%1'").arg(QString::fromLatin1(kSavings)),
         QStringLiteral("UPDATE ZQBankBook SET AccountCode = '1120' WHERE BookNo = '%1'").arg(QString::fromLatin1(kSavings)),
         [&] {
             return bankMovement(33285, "ZQCashBankIn",
                                 {{M::IDC_BOOK, QString::fromLatin1(kSavings)}, {M::IDC_ACCOUNT, QStringLiteral("1110")},
                                  {M::IDC_AMOUNT, QStringLiteral("5000")}, {M::IDC_DESCRIPTION, QStringLiteral("นำเงินสดฝากธนาคาร")}},
                                 false);
         },
         {"1110 -5000.00", "1120 5000.00"}},
    };
    for (const UnbalancedCase& c : cases)
        expectRefusedUntilMended(c, [this] {
            const double stock = stockValue(QString::fromLatin1(kItem)), held = onHand("WH01");
            const double banked = bookBalance(QString::fromLatin1(kSavings));
            return [=, this] {
                EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0) << "nothing of it waits to be costed";
                EXPECT_EQ(stockValue(QString::fromLatin1(kItem)), stock);
                EXPECT_EQ(onHand("WH01"), held);
                EXPECT_EQ(bookBalance(QString::fromLatin1(kSavings)), banked);
            };
        }, queued);
}


// Posted at once, a voucher that does not balance is never stored, whatever
// its document reads it from: the amounts the clerk typed, a bank book's
// account, or the cost the stock engine gives the goods that leave.
TEST_P(LedgerDayWindows, ADocumentWhoseVoucherDoesNotBalanceIsRefusedAndNothingOfItIsKept)
{
    expectUnbalancedRefused(false);
}

// Where the company posts from the queue, the same documents are refused at
// their save: a voucher that cannot balance is not left for the queue to
// write unconfirmed.
TEST_P(LedgerDayWindows, OnTheQueueADocumentWhoseVoucherWouldNotBalanceIsRefusedAtItsSave)
{
    expectUnbalancedRefused(true);
}

// Sets built where the issue's format lost its credit side: the issue's
// voucher at the cost the stock engine gives the components debits the goods
// used only, and the Process is refused with the reason; neither the issue
// nor the sets' receipt is kept, the gloves stay on hand. With the side back
// the same Process, still on screen, keeps both with their balanced vouchers.
TEST_P(LedgerDayWindows, SetsWhoseIssueVoucherDoesNotBalanceAreNotBuilt)
{
    openingStock(QString::fromLatin1(kItem), 20, 100);
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
                        " DefBuyUnitCode, DefSaleWHCode, DefSaleShelf) VALUES ('KIT-1', 'ชุดถุงมือ', 'Glove kit', 5, 1, 0, 0, 'PCS', 'PCS', 'PCS',"
                        " 'WH01', 'S01')"));
    exec(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('KIT-1', 'WH01', 'S01')"));
    exec(QStringLiteral("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price, Amount) VALUES"
                        " ('KIT-1', ?, 'PCS', 2, 100, 200)"),
         {QString::fromLatin1(kItem)});
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'ISS01' AND LineNumber = 2"));
    using B = CICItemSetFormBase;
    auto* f = qobject_cast<B*>(open(33656));
    ASSERT_NE(f, nullptr);
    typeInto(f, B::IDC_SETCODE, QStringLiteral("KIT-1"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    typeInto(f, B::IDC_WANTED, QStringLiteral("3"));
    typeInto(f, B::IDC_ISSUENO, QStringLiteral("KIT-IS1"));
    typeInto(f, B::IDC_RECEIPTNO, QStringLiteral("KIT-FG1"));
    for (int id : {B::IDC_ISSUE_WH, B::IDC_RECEIPT_WH})
        chooseCode(f, id, QStringLiteral("WH01"));
    for (int id : {B::IDC_ISSUE_SHELF, B::IDC_RECEIPT_SHELF})
        chooseCode(f, id, QStringLiteral("S01"));
    ui().Clear();
    click(f, B::IDC_PROCESS);
    EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("VOUCHER_NOT_BALANCED")))) << told();
    for (const char* t : {"ZQStkIssue", "ZQStkIssueSub", "ZQFinishGoods", "ZQFinishGoodsSub", "ZQTrans", "ZQTransSub", "ZQGLPostque"})
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("DocNo IN ('KIT-IS1', 'KIT-FG1')")), 0) << t;
    EXPECT_EQ(onHand("WH01"), 20);
    EXPECT_EQ(ZQDayWindowTest::onHand(QStringLiteral("KIT-1")), 0);
    expectSound("the sets refused");

    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('ISS01', 2, '1150', 1, 1)"));
    ui().Clear();
    click(f, B::IDC_PROCESS);
    EXPECT_EQ(count(QStringLiteral("ZQStkIssue"), QStringLiteral("DocNo = 'KIT-IS1'")), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQFinishGoods"), QStringLiteral("DocNo = 'KIT-FG1'")), 1) << told();
    EXPECT_EQ(voucher(QStringLiteral("KIT-IS1")), (QStringList{"1150 -600.00", "5350 600.00"}));
    EXPECT_EQ(voucher(QStringLiteral("KIT-FG1")), (QStringList{"1150 600.00", "5350 -600.00"}));
    EXPECT_EQ(onHand("WH01"), 14);
    EXPECT_EQ(ZQDayWindowTest::onHand(QStringLiteral("KIT-1")), 3);
    close();
    expectSound("the sets built");
}

// A standard-cost item made in the company comes into stock at its
// standard, and the stock account with it: what making it cost beyond its
// standard, or short of it, is its variance (5360, the receipt's conditions 3
// and 4). Issued and returned, it leaves and comes back at its standard, the
// voucher moving the stock account by what the stock's value moves.
TEST_P(LedgerDayWindows, AStandardCostItemMadeComesInAtItsStandardAndWhatItCostBesidesIsItsVariance)
{
    const QString item = QStringLiteral("STD-1");
    AddDayItem(db(), "STD-1", "เก้าอี้", "Chair", 120, 50);
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("UPDATE ZQItem SET CostType = 2, DefFGWHCode = 'WH01', DefFGShelf = 'S01', DefRawWHCode = 'WH01',"
                        " DefRawShelf = 'S01' WHERE Code = 'STD-1'"));
    using F = CICFrmFinishGood;
    const struct {
        const char* name;
        const char *qty, *cost;
        double value;
        QStringList voucher;
    } made[] = {
        {"made dearer than its standard", "10", "55", 500, {"1150 500.00", "5350 -550.00", "5360 50.00"}},
        {"made cheaper than its standard", "5", "48", 750, {"1150 250.00", "5350 -240.00", "5360 -10.00"}},
        {"made at its standard", "2", "50", 850, {"1150 100.00", "5350 -100.00"}},
    };
    for (const auto& m : made) {
        SCOPED_TRACE(m.name);
        QString no;
        auto* f = stockDocument<F>(33321, no, F::IDC_DOCNO);
        ASSERT_NE(f, nullptr);
        typeCell(f->Grid(), F::ColItem, 0, item);
        typeCell(f->Grid(), F::ColQty, 0, QString::fromLatin1(m.qty));
        typeCell(f->Grid(), F::ColCost, 0, QString::fromLatin1(m.cost));
        save("ZQFinishGoods", no);
        close();
        expectSound(m.name);
        EXPECT_NEAR(stockValue(item), m.value, 0.005) << "in at the standard of 50";
        EXPECT_EQ(voucher(no), m.voucher) << told();
        expectStockAccountHoldsTheStock(m.name);
    }

    // Three taken for the office, one of them brought back.
    QString issue;
    {
        SCOPED_TRACE("issue");
        using I = CICFrmStockIssue;
        auto* f = stockDocument<I>(I::kCommand, issue, I::IDC_DOCNO);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f, I::IDC_GRID), I::ColItem, 0, item);
        typeCell(grid(f, I::IDC_GRID), I::ColQty, 0, QStringLiteral("3"));
        save("ZQStkIssue", issue);
        close();
        expectSound("the issue");
        EXPECT_NEAR(stockValue(item), 700, 0.005);
        EXPECT_EQ(voucher(issue), (QStringList{"1150 -150.00", "5350 150.00"})) << told();
        expectStockAccountHoldsTheStock("the issue");
    }
    {
        SCOPED_TRACE("issue return");
        using R = CICFrmStockIssueRet;
        QString no;
        auto* f = stockDocument<R>(R::kCommand, no, R::IDC_DOCNO);
        ASSERT_NE(f, nullptr);
        AnswerPicker(ui(), {issue});
        click(f, R::IDC_PICK);
        ASSERT_GE(grid(f, R::IDC_GRID)->GetRecordCount(), 1) << told();
        typeCell(grid(f, R::IDC_GRID), R::ColQty, 0, QStringLiteral("1"));
        save("ZQStkIssueRet", no);
        close();
        expectSound("the issue return");
        EXPECT_NEAR(stockValue(item), 750, 0.005);
        EXPECT_EQ(voucher(no), (QStringList{"1150 50.00", "5350 -50.00"})) << told();
        expectStockAccountHoldsTheStock("the issue return");
    }
}

// The first finished goods of an average-cost item find no average to
// propose: the cost cell says 0.00 and the status line tells the clerk to
// type the cost, else the goods come in at no value. An item with an average
// proposes it without a word. Kept at 0.00 the goods come in at nothing, as
// the clerk was told; typed, at the cost typed. A standard-cost item comes in
// at its standard whatever cost is typed: with a standard of 0.00 the goods
// come in at no value and all they cost is variance, which the status line
// says too; with a standard, it is proposed without a word.
TEST_P(LedgerDayWindows, FinishedGoodsThatWouldComeInAtNoValueSaySoOnTheStatusLine)
{
    using F = CICFrmFinishGood;
    const struct {
        const char* name;
        const char* item;
        int costType;
        double cost;          // its average, or its standard
        const char* proposed; // the cost cell, zero shown as "-"
        const char* typed;    // typed over the one proposed, if any
        double value;
        const char* word;     // what the status line says, if anything
    } made[] = {
        {"no average yet, kept", "AVG-0", 0, 0, "-", nullptr, 0, "FINISHED_GOODS_NO_COST"},
        {"no average yet, cost typed", "AVG-1", 0, 0, "-", "40", 400, "FINISHED_GOODS_NO_COST"},
        {"an average of 35.00", "AVG-2", 0, 35, "35.00", nullptr, 350, nullptr},
        {"a standard of 0.00, cost typed", "STD-0", 2, 0, "-", "40", 0, "FINISHED_GOODS_NO_STANDARD_COST"},
        {"a standard of 45.00", "STD-2", 2, 45, "45.00", nullptr, 450, nullptr},
    };
    for (const auto& m : made) {
        SCOPED_TRACE(m.name);
        AddDayItem(db(), m.item, "ขนมปัง", "Bread", 60, 0);
        ASSERT_FALSE(HasFatalFailure());
        exec(QStringLiteral("UPDATE ZQItem SET CostType = ?, AverageCost = ?, StandardCost = ?, DefFGWHCode = 'WH01', DefFGShelf = 'S01'"
                            " WHERE Code = ?"),
             {m.costType, m.costType == 2 ? 0.0 : m.cost, m.costType == 2 ? m.cost : 0.0, QString::fromLatin1(m.item)});
        QString no;
        auto* f = stockDocument<F>(33321, no, F::IDC_DOCNO);
        ASSERT_NE(f, nullptr);
        SetStatusBarText(QString());
        typeCell(f->Grid(), F::ColItem, 0, QString::fromLatin1(m.item));
        EXPECT_EQ(f->Grid()->GetData(F::ColCost, 0).trimmed(), QLatin1String(m.proposed)) << "the cost proposed";
        EXPECT_EQ(frame()->StatusBarText(), m.word ? ZQRes(QString::fromLatin1(m.word)).arg(1).arg(QString::fromLatin1(m.item)) : QString())
            << told();
        typeCell(f->Grid(), F::ColQty, 0, QStringLiteral("10"));
        if (m.typed)
            typeCell(f->Grid(), F::ColCost, 0, QString::fromLatin1(m.typed));
        save("ZQFinishGoods", no);
        close();
        expectSound(m.name);
        EXPECT_NEAR(stockValue(QString::fromLatin1(m.item)), m.value, 0.005);
        expectStockAccountHoldsTheStock(m.name);
    }
}

ZQ_INSTANTIATE_DB_TEST(LedgerDayWindows);
