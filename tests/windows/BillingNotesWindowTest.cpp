// Billing notes and supplier statements never ask for more than is owed, as
// a clerk works them through the main window on the sample company: the
// debts are brought forward from last year (1,000.00 each), billed on notes,
// received or paid in part beside the notes or through them, changed,
// deleted and cancelled. After every step each note line's open amount
// (PayBalance) is what the bills' recalculation counts again, the partner's
// balance what the debt rebuild gives, and the books agree.
//
// By hand, a debt of 1,000.00 billed 600.00 on a note:
//   paid 700.00 beside the note     owes 300.00, the note asks 300.00
//   the payment changed to 200.00   owes 800.00, the note asks 600.00
//   the payment deleted             owes 1,000.00, the note asks 600.00
//   paid 400.00 through the note    owes 600.00, the note asks 200.00
// Two notes of 600.00 and 400.00 on one debt, 500.00 paid beside them: the
// first asks 500.00, the second nothing; the debt cannot be billed again.

#include "CAPFrmApPayment1View.h"
#include "CAPFrmApStatement1View.h"
#include "CARFrmPaybillAutoView.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqpaybill1View.h"
#include "CMyDlgBillProcessNew.h"
#include "CMyDlgSelectDocument.h"
#include "ZQBooksCheck.h"
#include "ZQBroughtForwardForm.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQPickerList.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <functional>

namespace {

// One side of the books: the customer's billing notes and receipts, or the
// supplier's statements and payments.
struct NoteSide {
    const char* name;
    bool supplier;
    const char* partner;
    quint32 broughtForward, note, settle;
    const char* bills;      // the brought-forward debts' table
    const char* noteTable;  // the notes' header and lines
    const char* noteLines;
    const char* settleTable;
    int settlePartnerId, settleGrid;
};

const NoteSide kCustomers = {"customer", false, "C0001", 33142, 33144, 33148, "ZQARInvBalance", "ZQPaybill", "ZQPaybillSub",
                             "ZQReceipt1", CARFrmZQReceipt1View::IDC_ARCODE, CARFrmZQReceipt1View::IDC_GRID};
// The payment preparation's form.
constexpr quint32 kPreparation = 33037;
const NoteSide kSuppliers = {"supplier", true, "V0001", 33088, 33090, 33092, "ZQAPInvBalance", "ZQStatement", "ZQStatementSub",
                             "ZQPayment", CAPFrmApPayment1View::IDC_APCODE, CAPFrmApPayment1View::IDC_GRID};

class BillingNotesWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { LoadSampleMasters(db, true); }

    using N = CARFrmZqpaybill1View;
    using P = CAPFrmApPayment1View;
    using R = CARFrmZQReceipt1View;
    using F = ZQBroughtForwardForm;

    // A debt of last year brought forward for the partner: its number.
    QString broughtForward(const NoteSide& s, const QString& amount = QStringLiteral("1000"))
    {
        auto* f = open<F>(s.broughtForward);
        if (!f)
            return QString();
        const QString no = drawNumber(f, F::IDC_DOCNO);
        typeInto(f, F::IDC_PARTY, QString::fromLatin1(s.partner));
        typeInto(f, F::IDC_AMOUNT, amount);
        save(s.bills, no);
        close();
        return no;
    }
    double owes(const NoteSide& s, const QString& bill)
    {
        return number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(QLatin1String(s.bills)), {bill});
    }
    // The first column of the first row a query gives, as text.
    QString rowText(const QString& sql, const QVariantList& params)
    {
        CQRowset rs(db());
        return rs.Open(sql, params) && !rs.IsEOF() ? rs.GetFieldValue(1).trimmed() : QStringLiteral("(none)");
    }
    // The numbers a note's kind list (the pop-up's entry of the grid's first
    // column) offers; the list closed.
    QStringList kindListOffers(N* f, int entry)
    {
        QStringList shown;
        CBInputListWnd* g = grid(f, N::IDC_GRID);
        g->setFocus();
        g->Select(N::ColDocNo, g->GetRecordCount() > 0 ? g->GetRecordCount() - 1 : 0);
        settle();
        answerPopup(entry);
        AnswerPicker(ui(), {}, &shown);
        key(Qt::Key_F4);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        return shown;
    }
    // F8 on the note: its Select Document dialog answered with the rows ticked
    // for which tick gives a text (kept in listed), then OK.
    void pickWithF8(const std::function<QString(QTreeWidgetItem*)>& tick, QStringList& listed)
    {
        ui().AnswerModal([&listed, tick](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgSelectDocument*>(d);
            if (!dlg)
                return int(IDCANCEL);
            for (int r = 0; r < dlg->List()->topLevelItemCount(); ++r) {
                QTreeWidgetItem* row = dlg->List()->topLevelItem(r);
                const QString text = tick(row);
                if (text.isEmpty())
                    continue;
                listed << text;
                ZQSetRowChecked(row, true);
            }
            dlg->OnOK();
            return dlg->Result();
        });
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }
    // An invoice of the point of sale of 500.00 for the customer, kept as the
    // point of sale keeps it: its number.
    QString shopInvoice(const NoteSide& s)
    {
        const QString shop = QStringLiteral("POS-0001");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        exec(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, DueDate, ArCode, BillType, PosStatus, NetDebtAmount, TotalAmount,"
                            " BillBalance, PayBillAmount, BillTemporary, PayBillStatus, ExchangeRate, IsCancel, IsCompleteSave)"
                            " VALUES (?, ?, ?, ?, 0, 1, 500, 500, 500, 500, 500, 0, 1, 0, 1)"),
             {shop, today, today, QString::fromLatin1(s.partner)});
        expectSound("the point of sale's invoice");
        return shop;
    }
    // The shop's invoice typed into the first row of a note's or receipt's
    // grid, where it is refused, then F8 with every document the Select
    // Document dialog lists ticked: what it listed, and the numbers the grid
    // then holds.
    void typedThenPickedAll(CBInputListWnd* g, int docNoColumn, const QString& shop, QStringList& listed, QStringList& held)
    {
        ui().Clear();
        typeCell(g, docNoColumn, 0, shop);
        EXPECT_TRUE(g->GetData(docNoColumn, 0).trimmed().isEmpty()) << "typed, it is refused; " << told();
        ui().Clear();
        g->setFocus();
        g->Select(docNoColumn, 0);
        settle();
        pickWithF8([](QTreeWidgetItem* row) { return row->text(1).trimmed(); }, listed);
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (!g->GetData(docNoColumn, r).trimmed().isEmpty())
                held << g->GetData(docNoColumn, r).trimmed();
    }
    // A statement's lines taken from the source menu of a settling form's grid.
    void takeStatement(CBaseFormView* f, int gridId, const QStringList& ticks, QStringList* shown = nullptr)
    {
        CBInputListWnd* g = grid(f, gridId);
        g->setFocus();
        g->Select(P::ColDocNo, g->GetRecordCount() > 0 ? g->GetRecordCount() - 1 : 0);
        settle();
        answerPopup(4); // the statements' lines
        AnswerPicker(ui(), ticks, shown);
        key(Qt::Key_F4);
    }
    // A payment preparation paying amount of the statement's line of the
    // bill, its money typed (F7): its number.
    QString prepare(const NoteSide& s, const QString& statement, const QString& bill, const QString& amount)
    {
        auto* f = dynamic_cast<CBaseFormView*>(open(kPreparation));
        if (!f)
            return QString();
        const QString prep = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, s.settlePartnerId, QString::fromLatin1(s.partner));
        takeStatement(f, s.settleGrid, {statement});
        CBInputListWnd* g = grid(f, s.settleGrid);
        EXPECT_EQ(g->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        EXPECT_GT(MoneyValue(g->GetData(P::ColPay, 0), 2), 0) << told();
        typeCell(g, P::ColPay, 0, amount);
        answerCash(amount);
        key(Qt::Key_F7);
        save("ZQPaymentTemp", prep);
        close();
        return prep;
    }
    // A payment that takes the preparation over (Ctrl+F3), saved: its number.
    QString takeOver(const NoteSide& s, const QString& prep, const QString& bill)
    {
        auto* p = dynamic_cast<CBaseFormView*>(open(s.settle));
        if (!p)
            return QString();
        const QString paid = drawNumber(p, P::IDC_DOCNO);
        typeInto(p, s.settlePartnerId, QString::fromLatin1(s.partner));
        AnswerPicker(ui(), {prep});
        key(Qt::Key_F3, Qt::ControlModifier);
        CBInputListWnd* g = grid(p, s.settleGrid);
        EXPECT_EQ(g->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        // The prepared lines are taken as they stand: Ctrl+Delete keeps
        // them, and the status line says where they are changed instead.
        const int rows = g->GetRecordCount();
        ZQApp().SetStatusBarText(QString());
        g->setFocus();
        g->Select(P::ColDocNo, 0);
        settle();
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        settle();
        EXPECT_EQ(g->GetRecordCount(), rows) << told();
        EXPECT_EQ(g->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("PREPARED_PAYMENT_LINES_KEPT")))
            << "Ctrl+Delete did nothing and said nothing; " << told();
        save(s.settleTable, paid);
        close();
        return paid;
    }
    // What a note's lines still ask of a bill.
    double asks(const NoteSide& s, const QString& note, const QString& bill)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM %1 WHERE DocNo = ? AND InvoiceNo = ?")
                          .arg(QLatin1String(s.noteLines)),
                      {note, bill});
    }
    // A new note of the partner, the bill typed into its first row, and the
    // amount where one is given; left open on screen. The row's amount then.
    N* beginNote(const NoteSide& s, const QString& bill, QString& no, const QString& amount = QString())
    {
        auto* f = open<N>(s.note);
        if (!f)
            return nullptr;
        no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(s.partner));
        typeCell(grid(f, N::IDC_GRID), N::ColDocNo, 0, bill);
        if (!amount.isEmpty())
            typeCell(grid(f, N::IDC_GRID), N::ColPay, 0, amount);
        return f;
    }
    QString note(const NoteSide& s, const QString& bill, const QString& amount)
    {
        QString no;
        auto* f = beginNote(s, bill, no, amount);
        if (!f)
            return QString();
        EXPECT_EQ(MoneyValue(grid(f, N::IDC_GRID)->GetData(N::ColPay, 0), 2), amount.toDouble()) << told();
        save(s.noteTable, no);
        close();
        return no;
    }
    // A receipt or payment of one bill in cash: the bill typed (taken alone,
    // or through the note that bills it where the clerk picks the note), the
    // amount typed; its number.
    QString pay(const NoteSide& s, const QString& bill, const QString& amount, const QString& throughNote = QString())
    {
        auto* f = dynamic_cast<CBaseFormView*>(open(s.settle));
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, s.settlePartnerId, QString::fromLatin1(s.partner));
        CBInputListWnd* g = grid(f, s.settleGrid);
        if (throughNote.isEmpty()) {
            typeCell(g, P::ColDocNo, 0, bill);
        } else {
            g->setFocus();
            g->Select(P::ColDocNo, 0);
            settle();
            answerPopup(4); // the statements' lines (a payment's menu)
            AnswerPicker(ui(), {throughNote});
            key(Qt::Key_F4);
        }
        EXPECT_EQ(g->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        typeCell(g, P::ColPay, 0, amount);
        answerCash(amount);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(s.settleTable, no);
        close();
        return no;
    }
    void changeSettled(const NoteSide& s, const QString& no, const QString& amount)
    {
        auto* f = dynamic_cast<CBaseFormView*>(open(s.settle));
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), no) << told();
        typeCell(grid(f, s.settleGrid), P::ColPay, 0, amount);
        answerCash(amount);
        key(Qt::Key_F7);
        bar(ZQRecCmd::Save);
        close();
    }
    // Deleted with the bar, or cancelled with Ctrl+F5, the questions answered yes.
    void removeSettled(const NoteSide& s, const QString& no, bool cancel) { remove(s, s.settle, s.settleTable, no, cancel); }
    // A settling document of the form (command) deleted or cancelled (Ctrl+F5).
    void remove(const NoteSide& s, quint32 command, const char* table, const QString& no, bool cancel)
    {
        auto* f = dynamic_cast<CBaseFormView*>(open(command));
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), no) << told();
        ui().Clear();
        if (cancel) {
            ui().AnswerText(QStringLiteral("YES"));
            ui().Answer(IDOK);
            f->GotoDlgCtrl(s.supplier ? int(P::IDC_REMARK) : int(R::IDC_REMARK));
            key(Qt::Key_F5, Qt::ControlModifier);
            EXPECT_EQ(count(QLatin1String(table), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}), 1) << told();
        } else {
            for (int i = 0; i < 3; ++i)
                ui().Answer(IDYES);
            bar(ZQRecCmd::Delete);
            EXPECT_EQ(count(QLatin1String(table), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        }
        ui().Clear();
        closeWindows();
    }
    // Each note line's open amount is what the bills' recalculation counts
    // again for the bill, and the books agree.
    void expectRecounted(const NoteSide& s, const QString& bill, const std::string& when)
    {
        SCOPED_TRACE(when);
        const auto lines = [&] {
            QStringList out;
            CQRowset rs(db());
            EXPECT_TRUE(rs.Open(QStringLiteral("SELECT DocNo, PayBalance FROM %1 WHERE InvoiceNo = ? ORDER BY DocNo, LineNumber")
                                    .arg(QLatin1String(s.noteLines)),
                                {bill}));
            for (; !rs.IsEOF(); rs.FetchRow())
                out << rs.GetFieldValue(1).trimmed() + QLatin1Char(' ') + MoneyType(rs.GetFieldValueDouble(2), 2);
            return out;
        };
        const QStringList stored = lines();
        ASSERT_TRUE(s.supplier ? CMyDlgBillProcessNew::RecountPayable(db(), 1, bill, 2)
                               : CMyDlgBillProcessNew::RecountReceivable(db(), 1, bill, 2));
        EXPECT_EQ(lines(), stored) << "the lines as the recalculation counts them";
        expectSound(when);
    }
};

} // namespace

// A supplier statement's line follows its debt on every road that pays it:
// paid beside the statement, the payment changed, deleted, paid again and
// cancelled, then paid through the statement.
TEST_P(BillingNotesWindows, AStatementsLineAsksNoMoreThanItsDebtOwesWhateverRoadPaidIt)
{
    const NoteSide& s = kSuppliers;
    const QString bill = broughtForward(s);
    ASSERT_FALSE(bill.isEmpty());
    const QString statement = note(s, bill, QStringLiteral("600"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(asks(s, statement, bill), 600);
    expectRecounted(s, bill, "the statement");

    const QString paid = pay(s, bill, QStringLiteral("700"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 300);
    EXPECT_EQ(asks(s, statement, bill), 300) << "no more than the debt owes";
    expectRecounted(s, bill, "paid beside the statement");
    {
        SCOPED_TRACE("a statement left asking for what was paid");
        // The books check finds it, and the bills' recalculation mends it.
        exec(QStringLiteral("UPDATE ZQStatementSub SET PayBalance = PayAmount WHERE DocNo = ?"), {statement});
        const QStringList broken = ZQCheckBooks(db());
        EXPECT_TRUE(broken.join('\n').contains(QStringLiteral("ZQAPInvBalance %1: the notes ask 600").arg(bill))) << broken.join('\n').toStdString();
        ASSERT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 1, bill, 2));
        EXPECT_EQ(asks(s, statement, bill), 300);
        expectSound("recounted");
    }

    changeSettled(s, paid, QStringLiteral("200"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 800);
    EXPECT_EQ(asks(s, statement, bill), 600) << "all it billed again";
    expectRecounted(s, bill, "the payment changed");

    changeSettled(s, paid, QStringLiteral("900"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 100);
    EXPECT_EQ(asks(s, statement, bill), 100);
    removeSettled(s, paid, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 1000);
    EXPECT_EQ(asks(s, statement, bill), 600);
    expectRecounted(s, bill, "the payment deleted");

    const QString again = pay(s, bill, QStringLiteral("800"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(asks(s, statement, bill), 200);
    removeSettled(s, again, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 1000);
    EXPECT_EQ(asks(s, statement, bill), 600);
    expectRecounted(s, bill, "the payment cancelled");

    const QString through = pay(s, bill, QStringLiteral("400"), statement);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 600);
    EXPECT_EQ(asks(s, statement, bill), 200) << "what was paid through it";
    expectRecounted(s, bill, "paid through the statement");
    removeSettled(s, through, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(asks(s, statement, bill), 600);
    expectRecounted(s, bill, "that payment cancelled");
}

// A new note bills no more than its debt still owes less what the other
// notes ask of it, offered so and refused at the cell with the limit, in
// whatever order the debt was settled and billed: settled before the note,
// billed on another note, settled beside two notes, an earlier note changed.
TEST_P(BillingNotesWindows, ANewNoteBillsNoMoreThanItsDebtOwesLessWhatOtherNotesAsk)
{
    for (const NoteSide* side : {&kCustomers, &kSuppliers}) {
        const NoteSide& s = *side;
        SCOPED_TRACE(s.name);
        {
            SCOPED_TRACE("settled in part before the note");
            const QString bill = broughtForward(s);
            pay(s, bill, QStringLiteral("400"));
            ASSERT_FALSE(HasFatalFailure());
            QString no;
            N* f = beginNote(s, bill, no);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(MoneyValue(grid(f, N::IDC_GRID)->GetData(N::ColPay, 0), 2), 600) << "what it still owes; " << told();
            ui().Clear();
            typeCell(grid(f, N::IDC_GRID), N::ColPay, 0, QStringLiteral("700"));
            EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("DATAINCORRECT_PLEASENEWBILL"))) << told();
            EXPECT_TRUE(ui().Messages().join('|').contains(QStringLiteral("600.00"))) << told();
            typeCell(grid(f, N::IDC_GRID), N::ColPay, 0, QStringLiteral("600"));
            save(s.noteTable, no);
            close();
            EXPECT_EQ(asks(s, no, bill), 600);
            expectRecounted(s, bill, "the note after the settlement");
        }
        {
            SCOPED_TRACE("two notes on one debt, then settled beside them");
            const QString bill = broughtForward(s);
            const QString first = note(s, bill, QStringLiteral("600"));
            ASSERT_FALSE(HasFatalFailure());
            QString second;
            N* f = beginNote(s, bill, second);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(MoneyValue(grid(f, N::IDC_GRID)->GetData(N::ColPay, 0), 2), 400) << "what the first left; " << told();
            ui().Clear();
            typeCell(grid(f, N::IDC_GRID), N::ColPay, 0, QStringLiteral("500"));
            EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("DATAINCORRECT_PLEASENEWBILL"))) << told();
            typeCell(grid(f, N::IDC_GRID), N::ColPay, 0, QStringLiteral("300"));
            save(s.noteTable, second);
            close();
            expectRecounted(s, bill, "the second note");
            // 500.00 settled: a supplier's payment takes the debt beside the
            // statements (100.00 of it is on none); a customer's receipt takes
            // it through the first note, which lets it take what is on none.
            pay(s, bill, QStringLiteral("500"));
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(owes(s, bill), 500);
            EXPECT_EQ(asks(s, first, bill), s.supplier ? 500 : 100) << "the earlier note asks first";
            EXPECT_EQ(asks(s, second, bill), s.supplier ? 0 : 300) << "together they ask no more than is owed";
            expectRecounted(s, bill, "settled beside the two notes");
            QString third;
            ui().Clear();
            f = beginNote(s, bill, third);
            ASSERT_NE(f, nullptr);
            if (s.supplier) {
                // Nothing is left to bill: typed, the window says why with the figures.
                EXPECT_TRUE(grid(f, N::IDC_GRID)->GetData(N::ColDocNo, 0).trimmed().isEmpty()) << told();
                EXPECT_TRUE(ui().Messages().join('|').contains(
                    ZQRes("NOTE_NOTHING_LEFT_TO_BILL").arg(bill, QStringLiteral("500.00"), QStringLiteral("500.00"))))
                    << told();
            } else {
                EXPECT_EQ(MoneyValue(grid(f, N::IDC_GRID)->GetData(N::ColPay, 0), 2), 100) << "what no note asks; " << told();
            }
            ui().Clear();
            closeWindows();
        }
        {
            SCOPED_TRACE("an earlier note changed");
            const QString bill = broughtForward(s);
            const QString first = note(s, bill, QStringLiteral("600"));
            const QString second = note(s, bill, QStringLiteral("400"));
            ASSERT_FALSE(HasFatalFailure());
            auto* f = open<N>(s.note);
            ASSERT_NE(f, nullptr);
            find(first);
            ASSERT_EQ(f->GetDlgItemText(N::IDC_DOCNO).trimmed(), first) << told();
            ui().Clear();
            typeCell(grid(f, N::IDC_GRID), N::ColPay, 0, QStringLiteral("700"));
            EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("DATAINCORRECT_PLEASENEWBILL"))) << told();
            EXPECT_TRUE(ui().Messages().join('|').contains(QStringLiteral("600.00"))) << "the other note asks 400.00; " << told();
            typeCell(grid(f, N::IDC_GRID), N::ColPay, 0, QStringLiteral("500"));
            bar(ZQRecCmd::Save);
            close();
            EXPECT_EQ(asks(s, first, bill), 500) << told();
            EXPECT_EQ(asks(s, second, bill), 400);
            expectRecounted(s, bill, "the earlier note changed");
        }
    }
}

// F8 lists each debt with what the new note may still bill of it, as a line
// typed offers it, and leaves out a debt whose whole balance other notes
// ask; every row ticked comes onto the note at that amount. Two notes of
// 600.00 and 300.00 on a debt of 1,000.00, 500.00 settled beside them: a
// customer's first note asks 100.00 and the second 300.00, 100.00 is left;
// a supplier's first statement asks 500.00, nothing is left. A new debt of
// 1,000.00 is offered whole.
TEST_P(BillingNotesWindows, TheSelectDocumentListOffersWhatTheNoteMayStillBill)
{
    for (const NoteSide* side : {&kCustomers, &kSuppliers}) {
        const NoteSide& s = *side;
        SCOPED_TRACE(s.name);
        const QString asked = broughtForward(s);
        note(s, asked, QStringLiteral("600"));
        note(s, asked, QStringLiteral("300"));
        pay(s, asked, QStringLiteral("500"));
        const QString fresh = broughtForward(s);
        ASSERT_FALSE(HasFatalFailure());
        expectRecounted(s, asked, "two notes, settled beside them");
        const double left = s.supplier ? 0 : 100;

        auto* f = open<N>(s.note);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(s.partner));
        grid(f, N::IDC_GRID)->setFocus();
        grid(f, N::IDC_GRID)->Select(N::ColDocNo, 0);
        settle();
        // The rows of the two debts as listed (number and amount), all ticked.
        QStringList listed;
        ui().Clear();
        pickWithF8(
            [asked, fresh](QTreeWidgetItem* row) {
                return row->text(1) == asked || row->text(1) == fresh ? row->text(1) + QLatin1Char(' ') + row->text(4) : QString();
            },
            listed);
        QStringList expected{fresh + QStringLiteral(" 1,000.00")};
        if (left > 0)
            expected << asked + QStringLiteral(" 100.00");
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected) << "what the note may still bill of each; " << told();
        // What was ticked is on the note at what was listed.
        QStringList onNote;
        for (int r = 0; r < grid(f, N::IDC_GRID)->GetRecordCount(); ++r)
            if (!grid(f, N::IDC_GRID)->GetData(N::ColDocNo, r).trimmed().isEmpty())
                onNote << grid(f, N::IDC_GRID)->GetData(N::ColDocNo, r).trimmed() + QLatin1Char(' ')
                        + grid(f, N::IDC_GRID)->GetData(N::ColPay, r).trimmed();
        onNote.sort();
        EXPECT_EQ(onNote, expected) << told();
        // A customer's row picked so keeps its document's own row number (a
        // statement's row keeps none).
        for (int r = 0; r < grid(f, N::IDC_GRID)->GetRecordCount(); ++r) {
            const QString picked = grid(f, N::IDC_GRID)->GetData(N::ColDocNo, r).trimmed();
            if (picked.isEmpty())
                continue;
            const QString own = s.supplier ? QString()
                                           : rowText(QStringLiteral("SELECT RowOrder FROM %1 WHERE DocNo = ?").arg(QLatin1String(s.bills)),
                                                     {picked});
            EXPECT_EQ(grid(f, N::IDC_GRID)->GetShadowData(N::HidRowOrder, r).trimmed(), own) << picked.toStdString();
        }
        save(s.noteTable, no);
        close();
        EXPECT_EQ(asks(s, no, asked), left);
        EXPECT_EQ(asks(s, no, fresh), 1000);
        expectRecounted(s, asked, "the note of the ticked debts");
        expectRecounted(s, fresh, "the note of the ticked debts");
    }
}

// A note typed while another window settles its debt is refused at the save
// with the figures: what the debt owes, what the other notes ask, what the
// note may bill; nothing of it is kept.
TEST_P(BillingNotesWindows, ANoteWhoseDebtWasSettledWhileItWasTypedIsRefusedAtTheSave)
{
    for (const NoteSide* side : {&kCustomers, &kSuppliers}) {
        const NoteSide& s = *side;
        SCOPED_TRACE(s.name);
        const QString bill = broughtForward(s);
        QString no;
        N* f = beginNote(s, bill, no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(MoneyValue(grid(f, N::IDC_GRID)->GetData(N::ColPay, 0), 2), 1000) << told();
        QMdiSubWindow* typed = frame()->MdiArea()->activeSubWindow();
        ASSERT_NE(typed, nullptr);
        // Meanwhile 600.00 of it is settled beside the notes in another window.
        {
            auto* other = dynamic_cast<CBaseFormView*>(open(s.settle));
            ASSERT_NE(other, nullptr);
            const QString paid = drawNumber(other, P::IDC_DOCNO);
            typeInto(other, s.settlePartnerId, QString::fromLatin1(s.partner));
            typeCell(grid(other, s.settleGrid), P::ColDocNo, 0, bill);
            typeCell(grid(other, s.settleGrid), P::ColPay, 0, QStringLiteral("600"));
            answerCash(QStringLiteral("600"));
            key(Qt::Key_F7);
            save(s.settleTable, paid);
            bar(ZQRecCmd::Close);
        }
        frame()->MdiArea()->setActiveSubWindow(typed);
        settle();
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("NOTE_BILLS_MORE_THAN_OWED")
                                                            .arg(bill, QStringLiteral("400.00"), QStringLiteral("0.00"),
                                                                 QStringLiteral("400.00"), QStringLiteral("1,000.00"))))
            << told();
        EXPECT_EQ(count(QLatin1String(s.noteTable), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(owes(s, bill), 400);
        expectRecounted(s, bill, "the refused note");
    }
}

// The kind lists offer a debt exactly when a line typed takes it, by one
// rule: what the note may still bill of it. A debt of 1,000.00 billed 600.00
// on a note that was cancelled (as a company made before keeps one, its
// lines left standing), 500.00 settled beside it: the cancelled note asks
// nothing of it, so 400.00 (what is not billed yet) is offered, typed or
// listed; a debt whose whole balance a live note asks is neither.
TEST_P(BillingNotesWindows, TheKindListsOfferWhatALineTypedTakesAndSkipCancelledNotes)
{
    for (const NoteSide* side : {&kCustomers, &kSuppliers}) {
        const NoteSide& s = *side;
        SCOPED_TRACE(s.name);
        const QString withdrawn = broughtForward(s);
        const QString cancelled = note(s, withdrawn, QStringLiteral("600"));
        ASSERT_FALSE(HasFatalFailure());
        exec(QStringLiteral("UPDATE %1 SET IsCancel = 1 WHERE DocNo = ?").arg(QLatin1String(s.noteTable)), {cancelled});
        pay(s, withdrawn, QStringLiteral("500"));
        const QString asked = broughtForward(s);
        note(s, asked, QStringLiteral("1000"));
        ASSERT_FALSE(HasFatalFailure());
        expectRecounted(s, withdrawn, "a cancelled note, settled beside it");

        QString no;
        N* f = beginNote(s, withdrawn, no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(MoneyValue(grid(f, N::IDC_GRID)->GetData(N::ColPay, 0), 2), 400) << "what is not billed yet; " << told();
        grid(f, N::IDC_GRID)->SetData(QString(), N::ColDocNo, 0);
        ui().Clear();
        const QStringList offered = kindListOffers(f, 1); // the debts brought forward
        EXPECT_TRUE(offered.contains(withdrawn)) << "as typed; " << offered.join(' ').toStdString();
        EXPECT_FALSE(offered.contains(asked)) << "a live note asks all of it; " << offered.join(' ').toStdString();
        ui().Clear();
        closeWindows();
    }
}

// A supplier statement paid through a payment preparation: the payment that
// takes the preparation over pays the statement's line, as one paying the
// statement itself does, and so does every road that counts the statement
// again. A debt of 1,000.00, a statement of 600.00, a preparation paying
// 400.00 of the statement's line, the payment of the preparation: the debt
// owes 600.00 and the statement asks 200.00; the 200.00 written off through
// the statement: it asks nothing, is settled and is not offered again; the
// payment cancelled, it asks the 400.00 again.
TEST_P(BillingNotesWindows, AStatementPaidThroughAPaymentPreparationIsTakenByThePaymentOfIt)
{
    using W = CARFrmZQReceipt1View;
    const NoteSide& s = kSuppliers;
    const QString bill = broughtForward(s);
    const QString statement = note(s, bill, QStringLiteral("600"));
    ASSERT_FALSE(HasFatalFailure());
    const auto statementStatus = [&] {
        return number(QStringLiteral("SELECT COALESCE(BillStatus, 0) FROM ZQStatement WHERE DocNo = ?"), {statement});
    };
    // The preparation pays 400.00 of the statement's line.
    const QString prep = prepare(s, statement, bill, QStringLiteral("400"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 1000) << "a preparation pays nothing";
    EXPECT_EQ(asks(s, statement, bill), 600);
    expectRecounted(s, bill, "the preparation");

    const QString paid = takeOver(s, prep, bill);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 600);
    EXPECT_EQ(asks(s, statement, bill), 200) << "paid in part through the preparation of it";
    EXPECT_EQ(statementStatus(), 2) << "taken in part";
    expectRecounted(s, bill, "the preparation paid");

    // The rest written off through the statement.
    auto* w = dynamic_cast<CBaseFormView*>(open(33720));
    ASSERT_NE(w, nullptr);
    const QString writtenOff = drawNumber(w, W::IDC_DOCNO);
    typeInto(w, W::IDC_ARCODE, QString::fromLatin1(s.partner));
    takeStatement(w, W::IDC_GRID, {statement});
    ASSERT_EQ(grid(w, W::IDC_GRID)->GetData(W::ColDocNo, 0).trimmed(), bill) << told();
    EXPECT_EQ(MoneyValue(grid(w, W::IDC_GRID)->GetData(W::ColPay, 0), 2), 200) << told();
    save("ZQPayment2", writtenOff);
    close();
    EXPECT_EQ(owes(s, bill), 400);
    EXPECT_EQ(asks(s, statement, bill), 0) << "paid through the preparation and written off";
    EXPECT_EQ(statementStatus(), 1) << "settled";
    expectRecounted(s, bill, "the rest written off");
    {
        auto* other = dynamic_cast<CBaseFormView*>(open(s.settle));
        ASSERT_NE(other, nullptr);
        drawNumber(other, P::IDC_DOCNO);
        typeInto(other, s.settlePartnerId, QString::fromLatin1(s.partner));
        ui().Clear();
        QStringList offered;
        takeStatement(other, s.settleGrid, {}, &offered);
        EXPECT_FALSE(offered.contains(statement)) << "not offered again; " << offered.join(' ').toStdString();
        ui().Clear();
        closeWindows();
    }

    removeSettled(s, paid, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(owes(s, bill), 800);
    EXPECT_EQ(asks(s, statement, bill), 400) << "the payment cancelled";
    EXPECT_EQ(statementStatus(), 2);
    expectRecounted(s, bill, "the payment of the preparation cancelled");
}

// A statement paid through a preparation follows it at once when the
// preparation is changed after a payment took it over, as the preparation
// may be: its line is what the recalculation counts. A debt of 1,000.00, a
// statement of 600.00, 400.00 prepared and paid: it asks 200.00. The
// preparation cancelled or deleted, the payment's 400.00 is paid beside the
// statement and it asks the 600.00 the debt owes; its line typed again at
// 300.00, the payment still pays 400.00 through it and it asks 200.00.
TEST_P(BillingNotesWindows, AStatementFollowsThePreparationAPaymentTookOverWhenItChanges)
{
    const NoteSide& s = kSuppliers;
    const struct {
        const char* road;
        double asks;
    } roads[] = {{"cancelled", 600}, {"changed", 200}, {"deleted", 600}};
    for (const auto& [road, asked] : roads) {
        SCOPED_TRACE(road);
        const QString bill = broughtForward(s);
        const QString statement = note(s, bill, QStringLiteral("600"));
        const QString prep = prepare(s, statement, bill, QStringLiteral("400"));
        ASSERT_FALSE(HasFatalFailure());
        takeOver(s, prep, bill);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(asks(s, statement, bill), 200);
        if (road[0] == 'c' && road[1] == 'h') {
            auto* f = dynamic_cast<CBaseFormView*>(open(kPreparation));
            ASSERT_NE(f, nullptr);
            find(prep);
            ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), prep) << told();
            typeCell(grid(f, s.settleGrid), P::ColPay, 0, QStringLiteral("300"));
            answerCash(QStringLiteral("300"));
            key(Qt::Key_F7);
            bar(ZQRecCmd::Save);
            close();
        } else {
            remove(s, kPreparation, "ZQPaymentTemp", prep, road[0] == 'c');
        }
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(owes(s, bill), 600) << "the payment stands";
        EXPECT_EQ(asks(s, statement, bill), asked);
        expectRecounted(s, bill, road);
    }
}

// A preparation that a payment took over and that was deleted afterwards
// leaves its number to the payment's line, which still names it: the next
// preparation draws another number, the old one typed again is refused as
// another document's (the next offered), and the new preparation is taken
// over by a payment of its own. Before, the deleted number was drawn again
// and taking the new preparation over was refused ("Prepared payment ... is
// already taken by another payment").
TEST_P(BillingNotesWindows, ADeletedPreparationsNumberThatAPaymentNamesIsNeitherDrawnNorTypedAgain)
{
    const NoteSide& s = kSuppliers;
    const QString bill = broughtForward(s);
    const QString statement = note(s, bill, QStringLiteral("600"));
    const QString prep = prepare(s, statement, bill, QStringLiteral("400"));
    ASSERT_FALSE(HasFatalFailure());
    const QString paid = takeOver(s, prep, bill);
    ASSERT_FALSE(HasFatalFailure());
    remove(s, kPreparation, "ZQPaymentTemp", prep, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(count(QStringLiteral("ZQPaymentSub"), QStringLiteral("DocNo = ? AND PayBillNo = ? AND RefType = 1"), {paid, prep}), 1)
        << "the payment still names the deleted preparation";
    EXPECT_EQ(owes(s, bill), 600) << "the payment stands";
    EXPECT_EQ(asks(s, statement, bill), 600) << "the payment pays beside the statement now";
    expectRecounted(s, bill, "the taken preparation deleted");

    auto* f = dynamic_cast<CBaseFormView*>(open(kPreparation));
    ASSERT_NE(f, nullptr);
    const QString drawn = drawNumber(f, P::IDC_DOCNO);
    EXPECT_FALSE(drawn.isEmpty()) << told();
    EXPECT_NE(drawn, prep) << "drawn again while a payment names it";
    // The deleted number typed by hand: refused at the save, the next one offered.
    typeOver(f, P::IDC_DOCNO, prep);
    typeInto(f, s.settlePartnerId, QString::fromLatin1(s.partner));
    takeStatement(f, s.settleGrid, {statement});
    CBInputListWnd* g = grid(f, s.settleGrid);
    ASSERT_EQ(g->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
    typeCell(g, P::ColPay, 0, QStringLiteral("200"));
    answerCash(QStringLiteral("200"));
    key(Qt::Key_F7);
    ui().Clear();
    ui().Answer(IDYES);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQPaymentTemp"), QStringLiteral("DocNo = ?"), {prep}), 0) << told();
    const QString again = f->GetDlgItemText(P::IDC_DOCNO).trimmed();
    EXPECT_NE(again, prep) << told();
    EXPECT_FALSE(again.isEmpty()) << told();
    ui().Clear();
    save("ZQPaymentTemp", again);
    close();
    ASSERT_FALSE(HasFatalFailure());
    expectRecounted(s, bill, "the new preparation");

    takeOver(s, again, bill);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(number(QStringLiteral("SELECT BillStatus FROM ZQPaymentTemp WHERE DocNo = ?"), {again}), 1) << told();
    EXPECT_EQ(owes(s, bill), 400);
    EXPECT_EQ(asks(s, statement, bill), 400);
    expectRecounted(s, bill, "the new preparation taken over");
}

// The automatic billing notes offer each debt at what a note may still bill
// of it, as a note typed by hand does, and the notes they make are saved. A
// debt of 1,000.00 billed 600.00 and received 700.00 owes 300.00: offered
// 300.00, not the 400.00 no note has billed; a new debt of 1,000.00 whole.
TEST_P(BillingNotesWindows, TheAutomaticBillingNotesOfferWhatANoteMayStillBillAndAreSaved)
{
    const NoteSide& s = kCustomers;
    const QString billed = broughtForward(s);
    note(s, billed, QStringLiteral("600"));
    pay(s, billed, QStringLiteral("700"));
    const QString fresh = broughtForward(s);
    ASSERT_FALSE(HasFatalFailure());
    expectRecounted(s, billed, "billed and received in part");
    const int notesBefore = int(number(QStringLiteral("SELECT COUNT(*) FROM ZQPaybill")));

    auto* a = open<CARFrmPaybillAutoView>(20143);
    ASSERT_NE(a, nullptr);
    // Every kind, as the conditions dialog gives them.
    answerByButton(1020);
    click(a, CARFrmPaybillAutoView::IDC_SETCONDITION);
    click(a, CARFrmPaybillAutoView::IDC_SHOW);
    QStringList offered;
    for (int r = 0; r < a->Grid()->GetRecordCount(); ++r)
        offered << a->Grid()->GetData(CARFrmPaybillAutoView::ColDocNo, r).trimmed() + QLatin1Char(' ')
                + a->Grid()->GetData(CARFrmPaybillAutoView::ColPay, r).trimmed();
    offered.sort();
    QStringList expected{billed + QStringLiteral(" 300.00"), fresh + QStringLiteral(" 1,000.00")};
    expected.sort();
    EXPECT_EQ(offered, expected) << told();
    typeOver(a, CARFrmPaybillAutoView::IDC_BILLDATE, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Save);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZQPaybill")), notesBefore + 1) << told();
    ui().Clear();
    closeWindows();
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM ZQPaybillSub WHERE InvoiceNo = ?"), {fresh}), 1000);
    expectRecounted(s, billed, "the automatic note");
    expectRecounted(s, fresh, "the automatic note");
}

// A customer's receipt lists in its Select Document dialog (F8) only what a
// line of it takes: an invoice of the point of sale, refused when typed, is
// not offered (it was listed, ticked and silently left off); the debt of last
// year is, and is received whole in cash.
TEST_P(BillingNotesWindows, TheReceiptsSelectDocumentListLeavesOutWhatTheReceiptDoesNotTake)
{
    const NoteSide& s = kCustomers;
    const QString debt = broughtForward(s);
    ASSERT_FALSE(debt.isEmpty());
    const QString shop = shopInvoice(s);

    auto* f = open<R>(s.settle);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, R::IDC_DOCNO);
    typeInto(f, R::IDC_ARCODE, QString::fromLatin1(s.partner));
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    QStringList listed, onReceipt;
    typedThenPickedAll(g, R::ColDocNo, shop, listed, onReceipt);
    EXPECT_EQ(listed, QStringList{debt}) << "only what the receipt takes; " << told();
    ASSERT_EQ(onReceipt, QStringList{debt}) << told();
    int row = 0;
    while (row < g->GetRecordCount() && g->GetData(R::ColDocNo, row).trimmed() != debt)
        ++row;
    EXPECT_EQ(MoneyValue(g->GetData(R::ColBalance, row), 2), 1000) << told();
    typeCell(g, R::ColPay, row, QStringLiteral("1000"));
    answerCash(QStringLiteral("1000"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save(s.settleTable, no);
    close();
    EXPECT_EQ(owes(s, debt), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = ?"), {shop}), 500) << "the shop's own";
    expectSound("the receipt of the ticked debt");
}

// A customer's note lists in its Select Document dialog (F8) only what it
// takes, by the rule of a line typed: an invoice of the point of sale is not
// offered (typed, it is refused), a debt of last year is, and comes onto the
// note when ticked.
TEST_P(BillingNotesWindows, TheSelectDocumentListLeavesOutWhatTheNoteDoesNotTake)
{
    const NoteSide& s = kCustomers;
    const QString debt = broughtForward(s);
    ASSERT_FALSE(debt.isEmpty());
    // An invoice of the point of sale of 500.00, kept as the point of sale keeps it.
    const QString shop = shopInvoice(s);

    auto* f = open<N>(s.note);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(s.partner));
    QStringList listed, onNote;
    typedThenPickedAll(grid(f, N::IDC_GRID), N::ColDocNo, shop, listed, onNote);
    EXPECT_EQ(listed, QStringList{debt}) << "only what the note takes; " << told();
    EXPECT_EQ(onNote, QStringList{debt}) << told();
    save(s.noteTable, no);
    close();
    expectRecounted(s, debt, "the note of the ticked debt");
}

ZQ_INSTANTIATE_DB_TEST(BillingNotesWindows);
