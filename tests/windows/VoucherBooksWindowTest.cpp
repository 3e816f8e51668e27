// A document has one voucher, whatever journal book its posting format names.
// Through the main window a clerk saves sales invoices, opens them again and
// turns them into credit sales of services, whose posting format writes to
// another book (the sales book SV, the services book SS): posted at once, with
// the voucher lines keyed by hand, from posted lines to hand-keyed ones,
// queued for the posting queue with a new number, then deleted and cancelled
// while the queue still waits. After every step each invoice's voucher is
// found in one book only, it is the document's own, and every balance the
// engines keep agrees with its rebuild; at the end the accountant posts the
// vouchers and the receivables in the period balances are the invoices'
// once. The re-posting tool and the cancelling of a posting batch keep the
// same rule.
//
// By hand: 10 pens at 10, VAT 7%: receivables 107.00 = sales 100.00 + VAT
// 7.00; the goods sale also moves the cost, 10 pens at 6 (60.00).

#include "CBILLFrmBilling.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CGLFrmJournal.h"
#include "CGLDlgCancelPost.h"
#include "CGLDlgPostQueue.h"
#include "CGLDlgReprocessJournal.h"
#include "CGLFrmPostTrans.h"
#include "CLIBDlgAccount.h"
#include "ZQFormDriver.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using VoucherBooksForm = CBILLFrmBilling;

// Lines of the voucher a clerk keys by hand: account, debit, credit.
struct VoucherBooksLine {
    const char* account;
    const char* debit;
    const char* credit;
};

class VoucherBooksWindows : public ZQWindowTest {
protected:
    static constexpr int kCreditGoods = 1, kCreditServices = 3;

    void PrepareCompany(CQDataSource& db) override
    {
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // Credit sales; vouchers made at once and left for the accountant to post.
        run("UPDATE ZQConfigurations SET DefItemBillType = 1, DefaultTaxType = 0, BillDiscount = 1, MultiCurrency = 0,"
            " IsCreateGLTrans = 1, AutoPostGL = 0");
        const char* const accounts[][2] = {{"1100", "Cash"},       {"1130", "Receivables"}, {"1150", "Stock"},
                                           {"2150", "Output VAT"}, {"4100", "Sales"},       {"4200", "Services"},
                                           {"5100", "Cost of sales"}};
        for (const auto& a : accounts)
            run("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a[0], a[1]});
        for (const char* book : {"SV", "SS", "SV2"})
            run("INSERT INTO ZQGLBook (Code, Name) VALUES (?, ?)", {book, book});
        // Goods sold on credit go to the sales book, services on credit to the services book.
        run("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
            " ('CR01', 'Credit sale', 9, 'SV', 'Sales', 1), ('CS01', 'Credit services', 11, 'SS', 'Services', 1),"
            " ('CR02', 'Credit sale, second book', 9, 'SV2', 'Sales', 0)");
        for (const char* code : {"CR01", "CR02"})
            run("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
                " (?, 1, '1130', 0, 1), (?, 2, '4100', 1, 2), (?, 3, '2150', 1, 3), (?, 4, '5100', 0, 11), (?, 5, '1150', 1, 11)",
                {code, code, code, code, code});
        run("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
            " ('CS01', 1, '1130', 0, 1), ('CS01', 2, '4200', 1, 2), ('CS01', 3, '2150', 1, 3)");
        run("UPDATE ZQSysTRDocG SET WHCode = 'WH1', ShelfCode = 'S1'");
        // A thousand pens came in at 6 each.
        AddPensInStock(db, 1000, QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy/MM/01")));
        if (HasFatalFailure())
            return;
        run("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount)"
            " VALUES ('C1', 'First customer', 'First customer', 1, 0, 30, 100000, 100000, 0)");
        ASSERT_TRUE(ZQRecalcStockItem(db, QStringLiteral("PEN")));
    }
    void SetUp() override
    {
        ZQWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clerk types the numbers and may cancel documents.
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption11 = 1, ZQOption14 = 1 WHERE Code = ?"),
                                                {clerk()}),
                  1);
        app().ReadUserSettings();
    }

    VoucherBooksForm* openInvoice()
    {
        auto* f = open<VoucherBooksForm>(VoucherBooksForm::kCommand);
        ui().Clear();
        return f;
    }
    void find(const QString& no)
    {
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(modalsShown(), QStringList{QStringLiteral("CExQListDlg")}) << told();
        ui().Clear();
    }
    // The number typed over what the field shows, as the clerk rubs it out.
    void typeNumber(VoucherBooksForm* f, const QString& no)
    {
        f->GotoDlgCtrl(VoucherBooksForm::IDC_DOCNO);
        settle();
        key(Qt::Key_End);
        for (qsizetype i = f->GetDlgItemText(VoucherBooksForm::IDC_DOCNO).size(); i > 0; --i)
            key(Qt::Key_Backspace);
        typeKeys(no);
        key(Qt::Key_Tab);
    }
    // The sale type chosen in its list with the arrow keys.
    void chooseSaleType(VoucherBooksForm* f, int type)
    {
        auto* field = f->GetDlgItemT<CBMergeEdit>(VoucherBooksForm::IDC_SALETYPE);
        ASSERT_TRUE(field && field->comboBox());
        QComboBox* box = field->comboBox();
        f->GotoDlgCtrl(VoucherBooksForm::IDC_SALETYPE);
        box->setFocus();
        settle();
        while (box->currentIndex() != type) {
            const int before = box->currentIndex();
            key(before < type ? Qt::Key_Down : Qt::Key_Up);
            if (box->currentIndex() == before)
                break;
        }
        ASSERT_EQ(box->currentIndex(), type);
        settle();
    }
    // A new invoice of ten pens on credit under the clerk's own number, saved with Ctrl+S.
    void newInvoice(VoucherBooksForm* f, const QString& no)
    {
        bar(ZQRecCmd::New);
        typeNumber(f, no);
        typeInto(f, VoucherBooksForm::IDC_ARCODE, QStringLiteral("C1"));
        typeCell(f->Grid(), VoucherBooksForm::ColItem, 0, QStringLiteral("PEN"));
        typeCell(f->Grid(), VoucherBooksForm::ColQty, 0, QStringLiteral("10"));
    }
    void saveKeys(const QString& no)
    {
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << no.toStdString() << ": " << told();
        ui().Clear();
    }
    // F2 opens the voucher lines: the box "keyed by hand" ticked (the lines
    // typed after those shown) or cleared (the format makes them), OK.
    void voucherLines(bool byHand, const std::vector<VoucherBooksLine>& lines = {})
    {
        ui().AnswerModal([this, byHand, lines](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            settle();
            auto* manual = dlg->GetDlgItemT<QCheckBox>(CLIBDlgAccount::IdManualKey);
            if (manual && manual->isChecked() != byHand)
                QTest::mouseClick(manual, Qt::LeftButton, Qt::NoModifier, QPoint(4, manual->height() / 2));
            EXPECT_TRUE(manual && manual->isChecked() == byHand);
            CBInputListWnd* g = dlg->m_Grid;
            int row = g->GetRecordCount();
            for (const VoucherBooksLine& l : lines) {
                typeCell(g, CLIBDlgAccount::ColAccount, row, QString::fromLatin1(l.account));
                if (*l.debit)
                    typeCell(g, CLIBDlgAccount::ColDebit, row, QString::fromLatin1(l.debit));
                if (*l.credit)
                    typeCell(g, CLIBDlgAccount::ColCredit, row, QString::fromLatin1(l.credit));
                ++row;
            }
            dlg->GetDlgItemT<QPushButton>(IDOK)->click();
            dlg->hide();
            return dlg->Result();
        });
        key(Qt::Key_F2);
        EXPECT_EQ(modalsShown(), QStringList{QStringLiteral("CLIBDlgAccount")}) << told();
    }
    // The posting queue worked through the main window: the re-posting
    // command, Yes to the question of the waiting documents, the queue's
    // dialog processing every row; left: the rows it leaves queued.
    void postQueue(long left = 0)
    {
        ui().Clear();
        ui().Answer(IDYES);
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CGLDlgPostQueue*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QPushButton>(CGLDlgPostQueue::IDC_PROCESS)->click();
            return int(IDCANCEL);
        });
        open(33645); // from the menu
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), left) << told();
        ui().Clear();
    }

    // The books the invoice's vouchers stand in, in order ("SS", "SV SS" for two).
    QString booksOf(const QString& no)
    {
        QStringList books;
        CQRowset rs(db());
        if (rs.Open(QStringLiteral("SELECT BookCode FROM ZQTrans WHERE DocNo = ? AND Source = 6 ORDER BY BookCode"), {no}))
            for (; !rs.IsEOF(); rs.FetchRow())
                books << rs.GetFieldValue(1);
        return books.join(QLatin1Char(' '));
    }
    long linesOf(const QString& no) { return count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ? AND Source = 6"), {no}); }
    void expectSound(const std::string& when)
    {
        ZQConsumeStockQueue(db());
        expectBooksSound(when);
    }
    // What the period balances hold on an account, debit less credit.
    double periodBalance(const char* account)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQPeriodBalance WHERE AccountCode = ?"),
                      {QString::fromLatin1(account)});
    }

    const std::vector<VoucherBooksLine> kHandLines = {{"1130", "107", ""}, {"4100", "", "100"}, {"2150", "", "7"}};
};

// Posted at once, keyed by hand, and from posted lines to hand-keyed ones:
// each invoice, changed to a sale of services, keeps one voucher, in the
// services book; posted, the receivables count each invoice once.
TEST_P(VoucherBooksWindows, AnInvoiceTurnedToAnotherBookKeepsOneVoucherOnEveryRoadOfItsSave)
{
    struct Road {
        const char* name;
        const char* no;
        bool handFirst;  // the first save's lines keyed by hand
        bool handAfter;  // the changed save's lines keyed by hand
        const char* firstVoucher;
        const char* changedVoucher;
    };
    const Road roads[] = {
        {"posted at once", "VB-01", false, false, "1130 107.00|1150 -60.00|2150 -7.00|4100 -100.00|5100 60.00",
         "1130 107.00|2150 -7.00|4200 -100.00"},
        {"keyed by hand", "VB-02", true, true, "1130 107.00|2150 -7.00|4100 -100.00", "1130 107.00|2150 -7.00|4100 -100.00"},
        {"posted, then keyed by hand", "VB-03", false, true, "1130 107.00|1150 -60.00|2150 -7.00|4100 -100.00|5100 60.00",
         "1130 107.00|1150 -60.00|2150 -7.00|4100 -100.00|5100 60.00"},
        {"keyed by hand, then posted", "VB-04", true, false, "1130 107.00|2150 -7.00|4100 -100.00",
         "1130 107.00|2150 -7.00|4200 -100.00"},
    };
    VoucherBooksForm* f = openInvoice();
    ASSERT_NE(f, nullptr);
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        const QString no = QString::fromLatin1(r.no);
        newInvoice(f, no);
        if (r.handFirst)
            voucherLines(true, kHandLines);
        saveKeys(no);
        EXPECT_EQ(booksOf(no), "SV") << told();
        EXPECT_EQ(voucher(no).join(QLatin1Char('|')), QString::fromLatin1(r.firstVoucher));
        expectSound(std::string(r.name) + ": saved");

        // Opened again, made a credit sale of services: its format writes to the services book.
        find(no);
        ASSERT_EQ(f->GetDlgItemText(VoucherBooksForm::IDC_DOCNO).trimmed(), no) << told();
        chooseSaleType(f, kCreditServices);
        EXPECT_EQ(f->GLFormat, "CS01");
        // The lines shown kept, now by hand; or the hand-keyed lines given up,
        // the format making them again.
        if (r.handAfter || r.handFirst)
            voucherLines(r.handAfter);
        saveKeys(no);
        EXPECT_EQ(booksOf(no), "SS") << "one voucher, in the book of the format it has now";
        EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ? AND BookCode <> 'SS'"), {no}), 0);
        EXPECT_EQ(voucher(no).join(QLatin1Char('|')), QString::fromLatin1(r.changedVoucher));
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsManualKey FROM ZQTrans WHERE DocNo = ?"), {no}), r.handAfter ? "1" : "0");
        expectSound(std::string(r.name) + ": changed to the services book");
    }

    // The accountant posts the day: each invoice is in the receivables once.
    bar(ZQRecCmd::Close);
    ui().Clear();
    auto* p = open<CGLFrmPostTrans>(33544);
    ASSERT_NE(p, nullptr);
    key(Qt::Key_F7);
    EXPECT_EQ(p->RowCount(), int(std::size(roads))) << "one voucher an invoice waits to be posted";
    answerPostBatch(QStringLiteral("B-01"));
    key(Qt::Key_F11);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("IsConfirm = 0")), 0) << told();
    EXPECT_EQ(periodBalance("1130"), 107.0 * std::size(roads));
    EXPECT_EQ(periodBalance("1130"), number(QStringLiteral("SELECT SUM(NetDebtAmount) FROM ZQArInvoice")));
    expectSound("the invoices posted");
}

// Waiting in the posting queue: an invoice posted from the queue, then given a
// new number and the services book, leaves no voucher under its old number;
// one changed and deleted, or changed and cancelled, before the queue posts
// it again takes its voucher along from the book it was posted in.
TEST_P(VoucherBooksWindows, AnInvoiceChangedWhileTheQueueWaitsTakesItsVoucherFromTheBookItWasPostedIn)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 0"));
    VoucherBooksForm* f = openInvoice();
    ASSERT_NE(f, nullptr);
    for (const char* no : {"VQ-01", "VQ-02", "VQ-03"}) {
        newInvoice(f, QString::fromLatin1(no));
        saveKeys(QString::fromLatin1(no));
    }
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 3);
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), 0) << "queued, not posted";
    postQueue();
    for (const char* no : {"VQ-01", "VQ-02", "VQ-03"})
        EXPECT_EQ(booksOf(QString::fromLatin1(no)), "SV") << no;
    expectSound("posted from the queue");

    // A new number and the services book.
    find(QStringLiteral("VQ-01"));
    typeNumber(f, QStringLiteral("VQ-11"));
    chooseSaleType(f, kCreditServices);
    saveKeys(QStringLiteral("VQ-11"));
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = 'VQ-01'")), 0);
    EXPECT_EQ(booksOf(QStringLiteral("VQ-01")), "") << "no voucher stays under the number the invoice gave up";
    EXPECT_EQ(linesOf(QStringLiteral("VQ-01")), 0);
    expectSound("renumbered into the services book, queued");
    postQueue();
    EXPECT_EQ(booksOf(QStringLiteral("VQ-01")), "");
    EXPECT_EQ(booksOf(QStringLiteral("VQ-11")), "SS");
    expectSound("renumbered into the services book, posted");

    // Changed to services and deleted before the queue posts it again.
    find(QStringLiteral("VQ-02"));
    chooseSaleType(f, kCreditServices);
    saveKeys(QStringLiteral("VQ-02"));
    find(QStringLiteral("VQ-02"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = 'VQ-02'")), 0) << told();
    EXPECT_EQ(booksOf(QStringLiteral("VQ-02")), "") << "the voucher posted in the sales book goes with the invoice";
    EXPECT_EQ(linesOf(QStringLiteral("VQ-02")), 0);
    expectSound("changed and deleted");

    // Changed to services and cancelled before the queue posts it again.
    find(QStringLiteral("VQ-03"));
    chooseSaleType(f, kCreditServices);
    saveKeys(QStringLiteral("VQ-03"));
    find(QStringLiteral("VQ-03"));
    ui().AnswerText(QStringLiteral("YES"));
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = 'VQ-03' AND IsCancel = 1")), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'VQ-03' AND COALESCE(IsCancel, 0) = 0")), 0)
        << "the voucher posted in the sales book is cancelled with the invoice";
    EXPECT_EQ(linesOf(QStringLiteral("VQ-03")), 0);
    expectSound("changed and cancelled");
    bar(ZQRecCmd::Close);
    ui().Clear();
    postQueue();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("COALESCE(IsCancel, 0) = 0")), 1) << "VQ-11 alone";
    expectSound("the queue worked again");
}

// The ledger's tools: re-posting with the default formats forced, the
// default now a format of another book, moves the voucher to that book; a
// posting batch cancelled leaves the vouchers to be posted again, and the
// invoice changed then keeps one voucher.
TEST_P(VoucherBooksWindows, TheLedgerToolsKeepOneVoucherAnInvoiceWhenTheBookChanges)
{
    VoucherBooksForm* f = openInvoice();
    ASSERT_NE(f, nullptr);
    newInvoice(f, QStringLiteral("VR-01"));
    saveKeys(QStringLiteral("VR-01"));
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(booksOf(QStringLiteral("VR-01")), "SV");

    // Re-posted with the default format forced: the default is now the second book's.
    exec(QStringLiteral("UPDATE ZQGLFormat SET IsDefault = CASE WHEN Code = 'CR02' THEN 1 ELSE 0 END WHERE FormatGroup = 9"));
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CGLDlgReprocessJournal*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QCheckBox>(CGLDlgReprocessJournal::IDC_FORCE_FORMAT)->setChecked(true);
        dlg->GetDlgItemT<QLineEdit>(CGLDlgReprocessJournal::IDC_FROM_DOC)->setText(QStringLiteral("VR-01"));
        dlg->GetDlgItemT<QLineEdit>(CGLDlgReprocessJournal::IDC_TO_DOC)->setText(QStringLiteral("VR-01"));
        dlg->GetDlgItemT<QPushButton>(CGLDlgReprocessJournal::IDC_PROCESS)->click();
        return int(IDCANCEL);
    });
    ui().Answer(IDYES); // the default formats forced
    ui().Answer(IDOK);  // done
    open(33645); // from the menu
    EXPECT_EQ(scalar(QStringLiteral("SELECT GLFormat FROM ZQArInvoice WHERE DocNo = 'VR-01'")), "CR02") << told();
    EXPECT_EQ(booksOf(QStringLiteral("VR-01")), "SV2");
    expectSound("re-posted into the second book");
    ui().Clear();

    // Posted in a batch, the batch cancelled: the invoice may be changed again.
    auto* p = open<CGLFrmPostTrans>(33544);
    ASSERT_NE(p, nullptr);
    key(Qt::Key_F7);
    answerPostBatch(QStringLiteral("B-09"));
    key(Qt::Key_F11);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsPostGL FROM ZQArInvoice WHERE DocNo = 'VR-01'")), "1") << told();
    EXPECT_EQ(periodBalance("1130"), 107.0);
    expectSound("posted in a batch");
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CGLDlgCancelPost*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QLineEdit>(CGLDlgCancelPost::IDC_BATCHNO)->setText(QStringLiteral("B-09"));
        dlg->GetDlgItemT<QPushButton>(CGLDlgCancelPost::IDC_RUN)->click();
        return int(IDCANCEL);
    });
    ui().Answer(IDYES);
    open(33629); // from the menu
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsPostGL FROM ZQArInvoice WHERE DocNo = 'VR-01'")), "0") << told();
    EXPECT_EQ(periodBalance("1130"), 0.0);
    expectSound("the batch cancelled");
    ui().Clear();

    f = openInvoice();
    ASSERT_NE(f, nullptr);
    find(QStringLiteral("VR-01"));
    chooseSaleType(f, kCreditServices);
    saveKeys(QStringLiteral("VR-01"));
    EXPECT_EQ(booksOf(QStringLiteral("VR-01")), "SS");
    expectSound("changed after the batch was cancelled");
}

// Posted at once, a voucher that does not balance is never stored: a format
// without its VAT line makes Dr 167.00 / Cr 160.00 (the debt and the cost of
// the goods, costed with the save, against the sale and the goods); the save
// is refused with the reason, and nothing of the invoice is kept (no
// document, no voucher, no queue row, no debt, no stock movement). With the
// line back the same invoice saves with its balanced voucher.
TEST_P(VoucherBooksWindows, AnInvoiceWhoseVoucherDoesNotBalanceIsRefusedAndNothingOfItIsKept)
{
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'CR01' AND LineNumber = 3"));
    VoucherBooksForm* f = openInvoice();
    ASSERT_NE(f, nullptr);
    newInvoice(f, QStringLiteral("VU-01"));
    key(Qt::Key_S, Qt::ControlModifier);
    bool toldWhy = false;
    for (const auto& s : ui().Log())
        toldWhy = toldWhy || (s.text.contains(ZQRes(QStringLiteral("VOUCHER_NOT_BALANCED"))) && s.text.contains(QStringLiteral("debit 167.00, credit 160.00")));
    EXPECT_TRUE(toldWhy) << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = 'VU-01'")), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = 'VU-01'")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQTransSub")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C1'")), 0.0);
    EXPECT_EQ(f->GetDlgItemText(VoucherBooksForm::IDC_DOCNO).trimmed(), "VU-01") << "the invoice stays on screen";
    ui().Clear();
    expectSound("refused");

    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CR01', 3, '2150', 1, 3)"));
    saveKeys(QStringLiteral("VU-01"));
    EXPECT_EQ(voucher(QStringLiteral("VU-01")).join(QLatin1Char('|')), "1130 107.00|1150 -60.00|2150 -7.00|4100 -100.00|5100 60.00");
    expectSound("saved with its VAT line");
}

// A voucher number stands once in its book. An invoice whose number another
// source's voucher already holds in the sales book (a journal voucher typed
// there, the depreciation put to the ledger) is refused at its save with the reason, nothing
// of it kept and the other voucher left as it was; under another number it
// saves. Left to the queue, it is refused at its save the same way.
TEST_P(VoucherBooksWindows, AnInvoiceDoesNotTakeAVoucherNumberAnotherSourceHoldsInItsBook)
{
    const struct {
        const char* name;
        int source;
        const char* no;
    } holders[] = {{"a journal voucher", 0, "VN-01"}, {"the depreciation put to the ledger", -2, "VN-02"}};
    for (const auto& h : holders) {
        SCOPED_TRACE(h.name);
        exec(QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm, BatchNo)"
                            " VALUES (?, 'SV', ?, ?, 50, 0, 'GLNULL')"),
             {h.no, h.source, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))});
        exec(QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, LineNumber,"
                            " IsConfirm, BatchNo) VALUES (?, 'SV', ?, ?, '1100', 50, 0, 0, 0, 'GLNULL'),"
                            " (?, 'SV', ?, ?, '4100', 0, 50, 1, 0, 'GLNULL')"),
             {h.no, h.source, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), h.no, h.source,
              QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))});
        const double owed = number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C1'"));
        VoucherBooksForm* f = openInvoice();
        ASSERT_NE(f, nullptr);
        newInvoice(f, QString::fromLatin1(h.no));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("VOUCHER_NUMBER_TAKEN")))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {h.no}), 0) << told();
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {h.no}), 0);
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {h.no}), 1);
        EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ? AND Source = ?"), {h.no, h.source}), 2);
        EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C1'")), owed);
        ui().Clear();
        typeNumber(f, QString::fromLatin1(h.no) + QStringLiteral("A"));
        saveKeys(QString::fromLatin1(h.no) + QStringLiteral("A"));
        EXPECT_EQ(booksOf(QString::fromLatin1(h.no) + QStringLiteral("A")), "SV");
        bar(ZQRecCmd::Close);
        ui().Clear();
        expectSound(h.name);
    }

    // Left to the queue, refused at its save all the same, rather than kept
    // queued with a voucher the queue could never write.
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 0"));
    VoucherBooksForm* f = openInvoice();
    ASSERT_NE(f, nullptr);
    newInvoice(f, QStringLiteral("VN-01"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("VOUCHER_NUMBER_TAKEN")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = 'VN-01'")), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = 'VN-01'")), 0);
    ui().Clear();
    typeNumber(f, QStringLiteral("VN-01B"));
    saveKeys(QStringLiteral("VN-01B"));
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = 'VN-01B'")), 1);
    bar(ZQRecCmd::Close);
    postQueue(0);
    EXPECT_EQ(booksOf(QStringLiteral("VN-01B")), "SV") << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'VN-01'")), 1);
    ui().Clear();
    expectSound("refused, then queued under another number");
}

// The journal voucher proposes the next number of its own group, with the
// month in the format and without it: the second voucher typed after the
// first was saved takes the number after it; a credit sale's voucher in the
// sales book under the invoice's number (its running number above the
// journal's) is neither proposed nor raised by a new voucher opened from the
// menu, nor by a new one after that sale's voucher was shown in the form.
TEST_P(VoucherBooksWindows, AJournalVoucherProposesTheNextNumberOfItsOwnGroupNotAnotherBooksVoucher)
{
    const QDate today = QDate::currentDate();
    const QString month = QStringLiteral("%1%2").arg((today.year() + 543) % 100, 2, 10, QChar(u'0')).arg(today.month(), 2, 10, QChar(u'0'));
    const struct {
        const char* format;
        QString running; // the text between the group and the running digits
    } formats[] = {{"@@YYMM-####", month + u'-'}, {"@@####", QString()}};
    for (const auto& fmt : formats) {
        SCOPED_TRACE(fmt.format);
        exec(QStringLiteral("UPDATE ZQSysTRFormat SET DocFormat = ? WHERE TransKey = 'GLJournalConfig'"), {fmt.format});
        if (count(QStringLiteral("ZQGLBook"), QStringLiteral("Code = 'GL'")) == 0)
            exec(QStringLiteral("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General')"));
        const auto numbered = [&fmt](const char* group, int n) {
            return QString::fromLatin1(group) + fmt.running + QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
        };
        const auto proposed = [](CGLFrmJournal* f) { return f->GetDlgItemT<CBRunningEdit>(CGLFrmJournal::IDC_DOCNO)->GetData().trimmed(); };
        // Two journal vouchers in the general book, the second typed after the first was saved.
        auto* j = open<CGLFrmJournal>(33447);
        ASSERT_NE(j, nullptr);
        for (int n : {1, 2}) {
            EXPECT_EQ(proposed(j), numbered("JV", n)) << told();
            typeInto(j, CGLFrmJournal::IDC_BOOK, QStringLiteral("GL"));
            typeCell(j->Grid(), 0, 0, QStringLiteral("1100"));
            typeCell(j->Grid(), j->DebitCol(), 0, QStringLiteral("50"));
            typeCell(j->Grid(), 0, 1, QStringLiteral("4100"));
            typeCell(j->Grid(), j->CreditCol(), 1, QStringLiteral("50"));
            key(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ? AND BookCode = 'GL' AND Source = 0"), {numbered("JV", n)}), 1)
                << told();
            ui().Clear();
        }
        bar(ZQRecCmd::Close);
        ui().Clear();
        // A credit sale under the invoice group's number: its voucher in the sales book.
        VoucherBooksForm* f = openInvoice();
        ASSERT_NE(f, nullptr);
        newInvoice(f, numbered("IV", 3));
        saveKeys(numbered("IV", 3));
        EXPECT_EQ(booksOf(numbered("IV", 3)), "SV");
        bar(ZQRecCmd::Close);
        ui().Clear();
        // A new journal voucher from the menu.
        j = open<CGLFrmJournal>(33447);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(proposed(j), numbered("JV", 3)) << told();
        // Back through the vouchers to the sale's, then a new voucher.
        for (int i = 0; i < 10 && proposed(j) != numbered("IV", 3); ++i)
            bar(ZQRecCmd::Prev);
        EXPECT_EQ(proposed(j), numbered("IV", 3)) << told();
        bar(ZQRecCmd::New);
        EXPECT_EQ(proposed(j), numbered("JV", 3)) << "after the sale's voucher was shown; " << told();
        bar(ZQRecCmd::Close);
        ui().Clear();
        expectSound(fmt.format);
    }
}

ZQ_INSTANTIATE_DB_TEST(VoucherBooksWindows);

} // namespace
