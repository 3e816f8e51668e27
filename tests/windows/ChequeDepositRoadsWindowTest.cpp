// Deposits and advances paid by cheque, on both sides (a customer's cheque
// received, the company's cheque paid to a supplier), after their cheque has
// moved on in the register: cleared, deposited, returned by the bank or
// cancelled. The document stays as it was received (paid): a save, cancel
// or delete would rewrite or take away a cheque that a status document now
// holds, so each is refused with the cheque and the document that moved it
// named. A deposit or advance given back after its cheque was returned or
// cancelled asks first (the customer still owes the cheque's face; the
// supplier never had the company's). A returned cheque
// deposited again with a bank fee books the net in the bank and the fee as a
// charge, as its clearing does. The books check after every step.

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmEarnestAdvance.h"
#include "CBILLFrmEarnestAdvanceReturn.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CCQFrmBaseTransStatus.h"
#include "CPOFrmEarnestAdvance.h"
#include "CPOFrmEarnestAdvanceReturn.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmRefund.h"
#include "CPOFrmStkRefund.h"
#include "ZQAdvanceForm.h"
#include "ZQBooksCheck.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQLedgerBatch.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"

#include <QCheckBox>
#include <QTest>
#include <functional>

namespace {

const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kItem[] = "CDR-1";
const char kBook[] = "101-1-11111-1";       // the sample's bank book of transfers
const char kChequeBook[] = "102-3-22222-2"; // the one the company's cheques are drawn on

// A document that takes (pays) one cheque for its whole amount.
struct Holder {
    const char* name;
    quint32 command;
    const char* table;
    bool paid; // the company's cheque to the supplier (ZQChqOut)
    int partyId, amountId;
    const char* amount;
    bool zeroVat = false; // a deposit keyed at zero VAT
};
const Holder kCustomerDeposit{"a customer's deposit", CBILLFrmReceiveEarnest::kCommand, "ZQARDeposit", false,
                              CBILLFrmReceiveEarnest::IDC_ARCODE, ZQDepositForm::IDC_BEFORETAX, "1000"};
const Holder kSupplierDeposit{"a deposit paid to a supplier", CPOFrmReceiveEarnest::kCommand, "ZQAPDeposit", true,
                              CPOFrmReceiveEarnest::IDC_APCODE, ZQDepositForm::IDC_BEFORETAX, "2000"};
const Holder kSupplierDepositNoVat{"a deposit paid to a supplier at zero VAT", CPOFrmReceiveEarnest::kCommand, "ZQAPDeposit", true,
                                   CPOFrmReceiveEarnest::IDC_APCODE, ZQDepositForm::IDC_BEFORETAX, "2000", true};
const Holder kCustomerAdvance{"a customer's advance", CBILLFrmEarnestSpecail::kCommand, "ZQARDepositSpecial", false,
                              CBILLFrmEarnestSpecail::IDC_ARCODE, CBILLFrmEarnestSpecail::IDC_AMOUNT, "500"};
const Holder kSupplierAdvance{"an advance paid to a supplier", CPOFrmEarnestSpecail::kCommand, "ZQAPDepositSpecial", true,
                              CPOFrmEarnestSpecail::IDC_APCODE, CPOFrmEarnestSpecail::IDC_AMOUNT, "700"};

// Where the cheque went after the document took it.
enum class Move { Deposited, Cleared, Returned, Cancelled };

// A deposit or advance given back on a document keyed from its menu.
struct GiveBack {
    const Holder* holder;
    Move move; // where its cheque went: returned by the bank or cancelled
    const char* cheque;
    const char* asked; // the question's text key
    const char* giver; // the document that gives it back
    quint32 command;
    // The giver's fields typed for the deposit (advance) of that number.
    std::function<void(CBaseFormView*, const QString&)> keyIn;
};

class ChequeDepositRoadsWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    static QString party(const Holder& h) { return QString::fromLatin1(h.paid ? kSupplier : kCustomer); }
    // Bills of 1,000.00 from the supplier, each paid using an advance of its
    // own paid by the cheque; the payments' numbers.
    QStringList paidWithAdvances(std::initializer_list<const char*> cheques)
    {
        QStringList paid;
        for (const char* cheque : cheques) {
            const QString advance = byCheque(kSupplierAdvance, QString::fromLatin1(cheque), QDate::currentDate().addDays(30));
            EXPECT_FALSE(advance.isEmpty()) << told();
            const QString bill = purchaseLine(kSupplier, 0, kItem, nullptr, "1", "1000");
            EXPECT_FALSE(bill.isEmpty()) << told();
            QString no;
            auto* f = advance.isEmpty() || bill.isEmpty() ? nullptr : payDocument(QString::fromLatin1(kSupplier), bill, QString(), no);
            if (!f || !settleWithAdvance(f, kSupplierAdvance, advance, no)) {
                ADD_FAILURE() << "not paid with the advance of " << cheque << ": " << told();
                return paid;
            }
            paid << no;
        }
        return paid;
    }
    // The payment's voucher takes the advance it used (700.00) off the account.
    bool advanceCredited(const QString& no, const char* account)
    {
        return voucherLines(no, 9).contains(QStringLiteral("%1 0.00 700.00").arg(QLatin1String(account)));
    }
    // The partner's cheques on hand.
    double onHand(const Holder& h)
    {
        return sum(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) FROM %1 WHERE Code = ?").arg(h.paid ? "ZQAP" : "ZQAR"), {party(h)});
    }
    // The cheque's row in its register: status, face and the document that last moved it.
    QString registerRow(const Holder& h, const QString& cheque)
    {
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Status, Amount, StatusDocNo FROM %1 WHERE ChqNumber = ?").arg(h.paid ? "ZQChqOut" : "ZQChqIn"),
                            {cheque}));
        QStringList rows;
        for (; !rs.IsEOF(); rs.FetchRow())
            rows << QStringLiteral("%1 %2 %3").arg(rs.GetFieldValueInt(1)).arg(rs.GetFieldValueDouble(2), 0, 'f', 2).arg(rs.GetFieldValue(3).trimmed());
        return rows.join(QStringLiteral(", "));
    }
    // The document keyed from its menu and paid whole by one cheque due on
    // the date given; its number.
    QString byCheque(const Holder& h, const QString& cheque, const QDate& due)
    {
        auto* f = qobject_cast<CBaseFormView*>(open(h.command));
        if (!f)
            return QString();
        const QString no = drawNumber(f, ZQDepositForm::IDC_DOCNO);
        typeInto(f, h.partyId, party(h));
        if (h.zeroVat)
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(ZQDepositForm::IDC_TAXTYPE), 2);
        typeInto(f, h.amountId, QString::fromLatin1(h.amount));
        answerMoney({QString::fromLatin1(h.paid ? kChequeBook : "BBL"), h.paid ? QString() : QStringLiteral("0001"), cheque, due, -1,
                     QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(h.table, no);
        close();
        return no;
    }
    // The cheque moved on by its status documents; the number of the one
    // that holds it now.
    QString moved(const Holder& h, Move m, const QString& cheque)
    {
        if (m == Move::Cancelled) {
            if (h.paid)
                return cancelPaidCheque(QString::fromLatin1(kChequeBook), cheque, false);
            const QString no = chequeStatus(33220, "ZQChqInCancel", cheque, QString());
            close();
            return no;
        }
        if (h.paid) { // a paid cheque is only cleared
            const QString no = chequeStatus(33222, "ZQChqOutPass", cheque, QString::fromLatin1(kChequeBook));
            close();
            return no;
        }
        QString no;
        if (m == Move::Deposited)
            no = chequeStatus(33218, "ZQChqInDeposit", cheque, QString::fromLatin1(kBook));
        else
            no = chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook));
        close();
        if (m == Move::Returned) {
            no = chequeStatus(33489, "ZQChqInReturn", cheque, QString::fromLatin1(kBook));
            close();
        }
        return no;
    }
    // Everything the forms said, messages and the status line.
    QString said() { return ui().Messages().join(u'\n') + u'\n' + frame()->StatusBarText(); }

    // The document found on its form and changed (its remark) and saved,
    // cancelled (Ctrl+F5) and deleted (the bar), each refused with the
    // reason given; nothing of it, its cheque or the partner's counter moves.
    void expectKeptAsItIs(const Holder& h, const QString& no, const QString& cheque, const QString& why)
    {
        const QString row = registerRow(h, cheque);
        const double held = onHand(h);
        const QString remark = scalar(QStringLiteral("SELECT MyDescription FROM %1 WHERE DocNo = ?").arg(h.table), {no});
        enum Work { Change, Cancel, Delete };
        for (const Work w : {Change, Cancel, Delete}) {
            SCOPED_TRACE(w == Change ? "changed" : w == Cancel ? "cancelled" : "deleted");
            auto* f = qobject_cast<CBaseFormView*>(open(h.command));
            ASSERT_NE(f, nullptr);
            find(no);
            ASSERT_EQ(f->GetDlgItemText(ZQDepositForm::IDC_DOCNO).trimmed(), no) << told();
            ui().Clear();
            if (w == Change) {
                typeInto(f, ZQDepositForm::IDC_REMARK, QStringLiteral("changed after its cheque moved"));
                bar(ZQRecCmd::Save);
            } else {
                removeOnScreen(w == Cancel);
            }
            EXPECT_TRUE(said().contains(why)) << said().toStdString();
            ui().Clear();
            closeWindows();
            EXPECT_EQ(count(QLatin1String(h.table), QStringLiteral("DocNo = ? AND COALESCE(IsCancel, 0) = 0"), {no}), 1) << told();
            EXPECT_EQ(scalar(QStringLiteral("SELECT MyDescription FROM %1 WHERE DocNo = ?").arg(h.table), {no}), remark);
            EXPECT_EQ(registerRow(h, cheque), row) << "the cheque in its register";
            EXPECT_NEAR(onHand(h), held, 0.005) << "the partner's cheques on hand";
            expectSound("refused");
        }
    }
    // The holder paid by cheque, the cheque moved; the giver keyed and
    // saved twice: answered no, nothing is kept and the deposit stays open;
    // answered yes, the note is kept and the deposit given back whole. The
    // question names the cheque, the deposit and the document that moved
    // the cheque; the books check after every step.
    void expectAskedFirst(const GiveBack& c)
    {
        SCOPED_TRACE(c.holder->name);
        SCOPED_TRACE(c.giver);
        const QString cheque = QString::fromLatin1(c.cheque);
        const QDate today = QDate::currentDate();
        const QString deposit = byCheque(*c.holder, cheque, c.move == Move::Cancelled ? today.addDays(30) : today);
        ASSERT_FALSE(deposit.isEmpty()) << told();
        const QString by = moved(*c.holder, c.move, cheque);
        ASSERT_FALSE(by.isEmpty()) << told();
        expectSound("the cheque moved");
        const double left = amount(c.holder->table, "BillBalance", deposit);
        ASSERT_GT(left, 0);

        auto* f = qobject_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, ZQDepositForm::IDC_DOCNO);
        c.keyIn(f, deposit);
        const QString asked = ZQRes(QLatin1String(c.asked)).arg(cheque, deposit, by);
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(answer == IDYES ? "yes" : "no");
            ui().Clear();
            ui().Answer(answer);
            bar(ZQRecCmd::Save);
            EXPECT_TRUE(ui().Messages().contains(asked)) << said().toStdString();
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
            EXPECT_EQ(count(QLatin1String(c.giver), QStringLiteral("DocNo = ?"), {no}), answer == IDYES ? 1 : 0) << told();
            EXPECT_NEAR(amount(c.holder->table, "BillBalance", deposit), answer == IDYES ? 0.0 : left, 0.005) << "what is left of it";
            expectSound(answer == IDYES ? "given back" : "kept");
        }
        ui().Clear();
        closeWindows();
    }
    // A customer's deposit credit note, against the debt.
    void creditNote(CBaseFormView* f, const QString& deposit)
    {
        using N = ZQNoteForm;
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        click(f, N::IDC_DEPOSITNOTE);
        typeCell(qobject_cast<N*>(f)->InvoiceGrid(), N::InvNo, 0, deposit);
    }
    // An advance's refund (a supplier's return) in cash, whole or of the part typed.
    void refund(CBaseFormView* f, const Holder& h, int advanceId, int amountId, const QString& advance, const char* part = nullptr)
    {
        const QString typed = QString::fromLatin1(part ? part : h.amount);
        typeInto(f, advanceId, advance);
        typeInto(f, amountId, typed);
        answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, MoneyValue(typed, 2)});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }
    // The bill of 1,070.00 open on the receipt (payment) f settled by the
    // advance on its second line and the rest in cash, saved and closed.
    bool settleWithAdvance(CBaseFormView* f, const Holder& h, const QString& advance, const QString& no)
    {
        using R = CARFrmZQReceipt1View;
        // The payment keeps its grid and number column under the receipt's ids.
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        g->setFocus();
        g->Select(R::ColDocNo, 1);
        settle();
        answerPopup(7);
        AnswerPicker(ui(), {advance});
        key(Qt::Key_F4);
        EXPECT_EQ(g->GetData(R::ColDocNo, 1).trimmed(), advance) << told();
        if (g->GetData(R::ColDocNo, 1).trimmed() != advance)
            return false;
        answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, 1070 - MoneyValue(QString::fromLatin1(h.amount), 2)});
        key(Qt::Key_F7);
        save(h.paid ? "ZQPayment" : "ZQReceipt1", no);
        close();
        return true;
    }
    // The account an advance's format puts it on (its condition 1).
    QString advanceAccount(const Holder& h, const QString& no)
    {
        return scalar(QStringLiteral("SELECT f.AccountCode FROM ZQGLFormatSub f JOIN %1 d ON f.Code = d.GLFormat"
                                     " WHERE d.DocNo = ? AND f.Condition = 1")
                          .arg(h.table),
                      {no})
            .trimmed();
    }
    // A supplier note's tax number where the deposit it gives back had one.
    void taxNumberOfDeposit(CBaseFormView* f, int taxId, const QString& deposit)
    {
        if (!scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}).trimmed().isEmpty())
            typeInto(f, taxId, QStringLiteral("CN-") + deposit);
    }
};

struct MovedCase {
    const Holder* holder;
    Move move;
    const char* cheque;
};

// Cancelled in its register, a deposit's or an advance's cheque stays with
// the document as received (paid), usable on bills, its face owed on the
// cancelled cheques: the document is neither changed, cancelled nor deleted,
// the window naming the cheque and its cancellation. Before, a customer's
// deposit alone refused its cancel and delete; the others went through and
// took the cancelled cheque off the partner's counter a second time, and any
// of them saved again put the cancelled cheque back on hand.
TEST_P(ChequeDepositRoadsWindows, ADepositOrAdvanceWhoseChequeWasCancelledStaysAsItWasAndSaysWhy)
{
    if (HasFatalFailure())
        return;
    app().ZQOption[14] = 1; // the clerk may cancel documents
    const MovedCase cases[] = {
        {&kCustomerDeposit, Move::Cancelled, "DC-78"},
        {&kSupplierDeposit, Move::Cancelled, "SC-78"},
        {&kCustomerAdvance, Move::Cancelled, "AC-78"},
        {&kSupplierAdvance, Move::Cancelled, "VC-78"},
    };
    for (const MovedCase& c : cases) {
        SCOPED_TRACE(c.holder->name);
        const QString cheque = QString::fromLatin1(c.cheque);
        const QString no = byCheque(*c.holder, cheque, QDate::currentDate().addDays(30));
        ASSERT_FALSE(no.isEmpty()) << told();
        expectSound("received");
        const QString cancellation = moved(*c.holder, c.move, cheque);
        ASSERT_FALSE(cancellation.isEmpty()) << told();
        ASSERT_EQ(registerRow(*c.holder, cheque).section(u' ', 0, 0).toInt(), c.holder->paid ? int(ZQChqOut::Cancelled) : int(ZQChqIn::Cancelled));
        expectSound("the cheque cancelled");
        expectKeptAsItIs(*c.holder, no, cheque, ZQRes(QStringLiteral("DEPOSIT_CHQ_CANCELLED_STAYS")).arg(cheque, cancellation));
    }
}

// Deposited, cleared or returned by the bank, a deposit's or an advance's
// cheque is held by that status document: the deposit (advance) is neither
// changed, cancelled nor deleted, refused as a receipt whose cheque moved on
// is, the cheque and that document named. Before, a change saved again took
// the cheque out of the register and wrote it back on hand (status 0) while
// the clearing still held it; a delete took it out of the register.
TEST_P(ChequeDepositRoadsWindows, ADepositOrAdvanceWhoseChequeMovedOnIsNotChangedAndSaysWhy)
{
    if (HasFatalFailure())
        return;
    app().ZQOption[14] = 1;
    const MovedCase cases[] = {
        {&kCustomerDeposit, Move::Deposited, "DD-78"}, {&kCustomerDeposit, Move::Cleared, "DP-78"},
        {&kCustomerDeposit, Move::Returned, "DR-78"},  {&kSupplierDeposit, Move::Cleared, "SP-78"},
        {&kCustomerAdvance, Move::Cleared, "AP-78"},   {&kSupplierAdvance, Move::Cleared, "VP-78"},
    };
    for (const MovedCase& c : cases) {
        SCOPED_TRACE(c.holder->name);
        SCOPED_TRACE(c.cheque);
        const QString cheque = QString::fromLatin1(c.cheque);
        const QString no = byCheque(*c.holder, cheque, QDate::currentDate());
        ASSERT_FALSE(no.isEmpty()) << told();
        const QString by = moved(*c.holder, c.move, cheque);
        ASSERT_FALSE(by.isEmpty()) << told();
        expectSound("the cheque moved on");
        expectKeptAsItIs(*c.holder, no, cheque,
                         ZQRes(QStringLiteral("CANCEL_UPDATE_CHQ")) + u'\n' + ZQRes(QStringLiteral("CHQ_MOVED_BY")).arg(cheque, by));
    }
}

// A new amount typed on a deposit or advance whose cheque the bank cleared
// cannot be saved whatever money the clerk gives it: the save says so at
// once, before the money dialog asks for money to match the new amount.
// Before, the dialog opened first (AMOUNT_NOT_EQUAL_RECEIVE), and only the
// save after it told the clerk the cheque had moved on.
TEST_P(ChequeDepositRoadsWindows, ANewAmountOnADepositOrAdvanceWhoseChequeMovedOnIsRefusedBeforeTheMoneyIsAskedFor)
{
    if (HasFatalFailure())
        return;
    const MovedCase cases[] = {{&kCustomerDeposit, Move::Cleared, "DA-78"}, {&kSupplierAdvance, Move::Cleared, "VA-78"}};
    for (const MovedCase& c : cases) {
        SCOPED_TRACE(c.holder->name);
        const QString cheque = QString::fromLatin1(c.cheque);
        const QString no = byCheque(*c.holder, cheque, QDate::currentDate());
        ASSERT_FALSE(no.isEmpty()) << told();
        const QString by = moved(*c.holder, c.move, cheque);
        ASSERT_FALSE(by.isEmpty()) << told();
        const QString row = registerRow(*c.holder, cheque);
        auto* f = qobject_cast<CBaseFormView*>(open(c.holder->command));
        ASSERT_NE(f, nullptr);
        find(no);
        ui().Clear();
        bool asked = false;
        ui().AnswerModal([&asked](QDialog*) {
            asked = true;
            return int(IDCANCEL);
        });
        typeInto(f, c.holder->amountId, QStringLiteral("1500"));
        bar(ZQRecCmd::Save);
        EXPECT_FALSE(asked) << "the money dialog opened";
        EXPECT_TRUE(said().contains(ZQRes(QStringLiteral("CHQ_MOVED_BY")).arg(cheque, by))) << said().toStdString();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(registerRow(*c.holder, cheque), row);
        EXPECT_NEAR(amount(c.holder->table, "NetAmount", no), MoneyValue(QString::fromLatin1(c.holder->amount), 2) * (c.holder == &kCustomerDeposit ? 1.07 : 1.0), 0.005)
            << "the amount stored";
        expectSound("refused");
    }
}

// Given back after its cheque was cancelled, a customer's deposit (on a
// deposit credit note, against the debt) or advance (on its refund, in
// cash) would hand the customer money the cheque never brought while the
// cheque's face stays owed on the cancelled cheques. The save asks first,
// naming the cheque and its cancellation: no keeps nothing, yes gives it back
// as the clerk asked. Before, both saved without a word.
TEST_P(ChequeDepositRoadsWindows, ADepositOrAdvanceGivenBackAfterItsChequeWasCancelledAsksFirst)
{
    if (HasFatalFailure())
        return;
    using R = CBILLFrmEarnestSpecailReturn;
    const GiveBack cases[] = {
        {&kCustomerDeposit, Move::Cancelled, "DB-78", "DEPOSIT_CHQ_CANCELLED_PAY_BACK", "ZQCreditNote", CBILLFrmInvCreditNote::kCommand,
         [this](CBaseFormView* f, const QString& deposit) { creditNote(f, deposit); }},
        {&kCustomerAdvance, Move::Cancelled, "AB-78", "DEPOSIT_CHQ_CANCELLED_PAY_BACK", "ZQReturnDepSpecial", R::kCommand,
         [this](CBaseFormView* f, const QString& advance) { refund(f, kCustomerAdvance, R::IDC_ADVANCE, R::IDC_AMOUNT, advance); }},
    };
    for (const GiveBack& c : cases) {
        expectAskedFirst(c);
        if (HasFatalFailure())
            return;
    }
}

// The same question where the cheque is owed otherwise or never paid: a
// customer's cheque the bank returned (its face owed on the returned
// cheques) behind a deposit or an advance, and the company's cheque behind
// a supplier's deposit or advance cancelled (the supplier never had the
// money), given back on the supplier's credit note, its return note or the
// advance's return. Before, each saved without a word.
TEST_P(ChequeDepositRoadsWindows, ADepositOrAdvanceGivenBackAfterItsChequeWasReturnedOrTheCompanysWasCancelledAsksFirst)
{
    if (HasFatalFailure())
        return;
    using R = CBILLFrmEarnestSpecailReturn;
    using P = CPOFrmEarnestSpecailReturn;
    using C = CPOFrmRefund;
    using S = CPOFrmStkRefund;
    const GiveBack cases[] = {
        {&kCustomerDeposit, Move::Returned, "DQ-78", "DEPOSIT_CHQ_RETURNED_PAY_BACK", "ZQCreditNote", CBILLFrmInvCreditNote::kCommand,
         [this](CBaseFormView* f, const QString& deposit) { creditNote(f, deposit); }},
        {&kCustomerAdvance, Move::Returned, "AQ-78", "DEPOSIT_CHQ_RETURNED_PAY_BACK", "ZQReturnDepSpecial", R::kCommand,
         [this](CBaseFormView* f, const QString& advance) { refund(f, kCustomerAdvance, R::IDC_ADVANCE, R::IDC_AMOUNT, advance); }},
        {&kSupplierDepositNoVat, Move::Cancelled, "SQ-78", "DEPOSIT_PAID_CHQ_CANCELLED_PAY_BACK", "ZQStkRefund", C::kCommand,
         [this](CBaseFormView* f, const QString& deposit) {
             // Its box spans two cells: the clerk clicks on the box itself.
             auto* mode = f->GetDlgItemT<QCheckBox>(C::IDC_DEPOSITMODE);
             ASSERT_NE(mode, nullptr);
             QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
             settle();
             ASSERT_TRUE(mode->isChecked());
             typeInto(f, C::IDC_APCODE, QString::fromLatin1(kSupplier));
             typeInto(f, C::IDC_SOURCE, deposit);
         }},
        {&kSupplierDeposit, Move::Cancelled, "SR-78", "DEPOSIT_PAID_CHQ_CANCELLED_PAY_BACK", "ZQStkRefund", S::kCommand,
         [this](CBaseFormView* f, const QString& deposit) {
             typeInto(f, S::IDC_ARCODE, QString::fromLatin1(kSupplier));
             taxNumberOfDeposit(f, S::IDC_TAXNO, deposit);
             click(f, S::IDC_DEPOSITNOTE);
             typeCell(qobject_cast<S*>(f)->InvoiceGrid(), S::InvNo, 0, deposit);
         }},
        {&kSupplierAdvance, Move::Cancelled, "VQ-78", "DEPOSIT_PAID_CHQ_CANCELLED_PAY_BACK", "ZQAPReturnDepSpecial", P::kCommand,
         [this](CBaseFormView* f, const QString& advance) { refund(f, kSupplierAdvance, P::IDC_ADVANCE, P::IDC_AMOUNT, advance); }},
    };
    for (const GiveBack& c : cases) {
        expectAskedFirst(c);
        if (HasFatalFailure())
            return;
    }
}

// The books check holds each advance, received from a customer or paid to a
// supplier, and given back in part, against its account: its balance or its
// voucher changed by hand is told with the figures, and once put back the
// books are sound again.
TEST_P(ChequeDepositRoadsWindows, TheBooksCheckHoldsEachAdvanceToItsBalanceAndItsAccount)
{
    for (const Holder* h : {&kCustomerAdvance, &kSupplierAdvance}) {
        SCOPED_TRACE(h->name);
        const QString no = byCheque(*h, QString::fromLatin1(h->paid ? "VK-78" : "AK-78"), QDate::currentDate().addDays(30));
        ASSERT_FALSE(no.isEmpty()) << told();
        expectSound("the advance");
        const QString account = advanceAccount(*h, no);
        ASSERT_FALSE(account.isEmpty());
        // 200.00 of it given back on its refund (the supplier's return).
        const bool paid = h->paid;
        auto* back = qobject_cast<CBaseFormView*>(open(paid ? quint32(CPOFrmEarnestSpecailReturn::kCommand)
                                                            : quint32(CBILLFrmEarnestSpecailReturn::kCommand)));
        ASSERT_NE(back, nullptr);
        const QString refundNo = drawNumber(back, ZQDepositForm::IDC_DOCNO);
        refund(back, *h, paid ? int(CPOFrmEarnestSpecailReturn::IDC_ADVANCE) : int(CBILLFrmEarnestSpecailReturn::IDC_ADVANCE),
               paid ? int(CPOFrmEarnestSpecailReturn::IDC_AMOUNT) : int(CBILLFrmEarnestSpecailReturn::IDC_AMOUNT), no, "200");
        save(paid ? "ZQAPReturnDepSpecial" : "ZQReturnDepSpecial", refundNo);
        close();
        expectSound("200.00 of it given back");
        const double whole = MoneyValue(QString::fromLatin1(h->amount), 2) - 200;
        const QString side = QLatin1String(h->paid ? "Debit" : "Credit");
        const struct {
            const char* what;
            QString plant, putBack, told;
        } cases[] = {
            {"its balance", QStringLiteral("UPDATE %1 SET BillBalance = BillBalance - 100 WHERE DocNo = ?").arg(h->table),
             QStringLiteral("UPDATE %1 SET BillBalance = BillBalance + 100 WHERE DocNo = ?").arg(h->table),
             QStringLiteral("advance %1 has %2 left").arg(no).arg(whole - 100, 0, 'f', 2) + QStringLiteral(" (%1 at its rate), its account %2 holds %3 for it after its 1 uses").arg(whole - 100, 0, 'f', 2).arg(account).arg(whole, 0, 'f', 2)},
            {"its voucher", QStringLiteral("UPDATE ZQTransSub SET %1 = %1 + 10 WHERE DocNo = ? AND AccountCode = '%2'").arg(side, account),
             QStringLiteral("UPDATE ZQTransSub SET %1 = %1 - 10 WHERE DocNo = ? AND AccountCode = '%2'").arg(side, account),
             QStringLiteral("account %1 of the advances %2 holds %3 over the vouchers, the advances on it still hold %4")
                 .arg(account, QLatin1String(h->paid ? "paid" : "received"))
                 .arg(whole + 10, 0, 'f', 2)
                 .arg(whole, 0, 'f', 2)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_EQ(db().Execute(c.plant, {no}), 1);
            EXPECT_TRUE(ZQCheckBooks(db()).join(u'\n').contains(c.told)) << ZQCheckBooks(db()).join(u'\n').toStdString();
            ASSERT_EQ(db().Execute(c.putBack, {no}), 1);
            expectSound("put back");
        }
    }
}

// An advance used on the document that settles a bill on credit of
// 1,070.00 (1,000.00 + VAT): a customer's of 500.00 on a receipt of a sale,
// the rest 570.00 in cash; a supplier's of 700.00 on a payment of a
// purchase, the rest 370.00 in cash. The settling line takes the advance
// off its account, which holds nothing for it after; the line changed by
// hand to keep 100.00 less than it took is told by the books check.
TEST_P(ChequeDepositRoadsWindows, AnAdvanceUsedOnAReceiptOrAPaymentLeavesNothingOnItsAccount)
{
    for (const Holder* h : {&kCustomerAdvance, &kSupplierAdvance}) {
        SCOPED_TRACE(h->name);
        const bool paid = h->paid;
        const QString advance = byCheque(*h, QString::fromLatin1(paid ? "VU-78" : "AU-78"), QDate::currentDate().addDays(30));
        ASSERT_FALSE(advance.isEmpty()) << told();
        const QString account = advanceAccount(*h, advance);
        ASSERT_FALSE(account.isEmpty());
        const QByteArray code = account.toLatin1();
        const double before = ledger(code.constData()), whole = MoneyValue(QString::fromLatin1(h->amount), 2);
        QString bill, no;
        CBaseFormView* f = nullptr;
        if (paid) {
            bill = purchaseLine(kSupplier, 0, kItem, nullptr, "1", "1000");
            ASSERT_FALSE(bill.isEmpty()) << told();
            f = payDocument(QString::fromLatin1(kSupplier), bill, QString(), no);
        } else {
            auto* s = beginSale(1, kCustomer, 0, bill);
            ASSERT_NE(s, nullptr);
            typeBillLine(s->Grid(), QString::fromLatin1(kItem), QStringLiteral("1"), QStringLiteral("1000"));
            save("ZQArInvoice", bill);
            close();
            f = receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no);
        }
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(settleWithAdvance(f, *h, advance, no));
        EXPECT_EQ(amount(h->table, "BillBalance", advance), 0) << told();
        EXPECT_NEAR(ledger(code.constData()) - before, paid ? -whole : whole, 0.005) << "the advance off its account";
        expectSound("the advance used");
        const QString line = QStringLiteral("UPDATE %1 SET HomeAmount1 = %2 WHERE DocNo = ? AND BillType = 8")
                                 .arg(QLatin1String(paid ? "ZQPaymentSub" : "ZQReceiptSub1"));
        ASSERT_EQ(db().Execute(line.arg(whole - 100), {no}), 1);
        EXPECT_TRUE(ZQCheckBooks(db()).contains(
            QStringLiteral("advance %1 has 0.00 left (0.00 at its rate), its account %2 holds 100.00 for it after its 1 uses")
                .arg(advance, account)))
            << ZQCheckBooks(db()).join(u'\n').toStdString();
        ASSERT_EQ(db().Execute(line.arg(whole), {no}), 1);
        expectSound("put back");
    }
}

// A cheque the bank returned, deposited again with the bank's fee: the bank
// book takes the face less the fee, and so does the bank's account, the fee
// going to the bank charges, as the clearing books it. Before, the shipped
// format took the whole face to the bank's account (Dr 1120 1,070.00 /
// Cr 1130 1,070.00) while the book took 1,040.00: the ledger's bank stood
// 30.00 above its book and no charge was booked.
TEST_P(ChequeDepositRoadsWindows, AReturnedChequeDepositedAgainWithAFeeBooksTheNetInTheBankAndTheFeeAsACharge)
{
    if (HasFatalFailure())
        return;
    using S = CCQFrmBaseTransStatus;
    const QString cheque = QStringLiteral("RF-78");
    const QString deposit = byCheque(kCustomerDeposit, cheque, QDate::currentDate());
    ASSERT_FALSE(deposit.isEmpty()) << told();
    const double face = number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {cheque});
    ASSERT_GT(face, 0);
    ASSERT_FALSE(moved(kCustomerDeposit, Move::Returned, cheque).isEmpty()) << told();
    expectSound("returned by the bank");
    const double book = bookBalance(QString::fromLatin1(kBook)), bank = ledger("1120"), charges = ledger("5500"), owed = ledger("1130");

    const QString again = chequeStatus(33490, "ZQChqInDeposit2", cheque, QString::fromLatin1(kBook), QDate::currentDate(), false);
    auto* f = dynamic_cast<S*>(activeView());
    ASSERT_NE(f, nullptr);
    typeCell(f->Grid(), S::ColFee, 0, QStringLiteral("30"));
    save("ZQChqInDeposit2", again);
    close();
    EXPECT_EQ(voucherLines(again, 32), (QStringList{QStringLiteral("1120 %1 0.00").arg(face - 30, 0, 'f', 2), QStringLiteral("5500 30.00 0.00"),
                                                     QStringLiteral("1130 0.00 %1").arg(face, 0, 'f', 2)}))
        << "the re-deposit's voucher";
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kBook)) - book, face - 30, 0.005) << "the bank book";
    EXPECT_NEAR(ledger("1120") - bank, face - 30, 0.005) << "the bank's account moves with its book";
    EXPECT_NEAR(ledger("5500") - charges, 30, 0.005) << "the bank charges";
    EXPECT_NEAR(ledger("1130") - owed, -face, 0.005) << "the returned cheque no longer owed";
    expectSound("deposited again");
}

// A company made by an earlier version holds the shipped re-deposit format
// with its two lines (the face to the bank, the face off the receivable);
// the log-on that upgrades it brings the fee's lines in, and a format the
// company changed stays as it is.
TEST_P(ChequeDepositRoadsWindows, TheShippedReDepositFormatOfAnOldCompanyTakesTheFeeAfterTheLogOn)
{
    if (HasFatalFailure())
        return;
    const auto lines = [this](const char* code) { return formatRows(code); };
    EXPECT_EQ(lines("CQD01"), "1 1120 0 1, 2 5500 0 3, 3 1130 1 2") << "a new company's";
    // As the earlier version shipped it; a copy the company changed (its own bank account).
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'CQD01'"));
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CQD01', 1, '1120', 0, 2),"
                        " ('CQD01', 2, '1130', 1, 2)"));
    exec(QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
                        " SELECT 'CQD02', Name, FormatGroup, GLBookCode, GLDescription, 0 FROM ZQGLFormat WHERE Code = 'CQD01'"));
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CQD02', 1, '1120', 0, 2),"
                        " ('CQD02', 2, '1130', 1, 2), ('CQD02', 3, '5500', 0, 3)"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'cheques_migrations' AND Number = 178"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(lines("CQD01"), "1 1120 0 1, 2 5500 0 3, 3 1130 1 2");
    EXPECT_EQ(lines("CQD02"), "1 1120 0 2, 2 1130 1 2, 3 5500 0 3") << "a format the company changed";
}

// The shipped payment format of an earlier version took the advances a
// payment used off the deposits' account (1170), not the advances' (1175)
// their own format put them on; after the log on it takes them off theirs,
// and a company's own account on that line stays.
TEST_P(ChequeDepositRoadsWindows, TheShippedPaymentFormatOfAnOldCompanyTakesAdvancesOffTheirAccountAfterTheLogOn)
{
    const auto line = [this] {
        return scalar(QStringLiteral("SELECT AccountCode FROM ZQGLFormatSub WHERE Code = 'PAY01' AND Condition = 15")).trimmed();
    };
    EXPECT_EQ(line(), QStringLiteral("1175")) << "a new company's";
    for (const char* kept : {"1170", "1176"}) {
        SCOPED_TRACE(kept);
        exec(QStringLiteral("UPDATE ZQGLFormatSub SET AccountCode = ? WHERE Code = 'PAY01' AND Condition = 15"), {QString::fromLatin1(kept)});
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'payables_migrations' AND Number = 204"));
        ui().Clear();
        logOnAgain();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(line(), QLatin1String(kept == std::string("1170") ? "1175" : kept));
    }
}

// Payments an earlier version posted while the shipped payment format took
// the advances they used off the deposits' account (Cr 1170 700.00): the
// advances' account kept 700.00 a payment over. The log-on that brings the
// company up posts each such payment again (Cr 1175 700.00); one whose
// voucher was keyed by hand, or in a closed period, stays as it is until it
// is posted by the program in an open period.
TEST_P(ChequeDepositRoadsWindows, PaymentsPostedByTheOldPaymentFormatTakeTheirAdvancesOffTheirAccountAfterTheLogOn)
{
    if (HasFatalFailure())
        return;
    const double advances = ledger("1175"), deposits = ledger("1170");
    const QStringList paid = paidWithAdvances({"VO-78", "VH-78"});
    ASSERT_FALSE(HasFatalFailure());
    const auto logOn = [this] {
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'payables_migrations' AND Number IN (204, 205)"));
        ui().Clear();
        logOnAgain();
        ASSERT_FALSE(HasFatalFailure());
        postQueue(); // what the log-on left queued
    };
    // As the earlier version posted them.
    exec(QStringLiteral("UPDATE ZQGLFormatSub SET AccountCode = '1170' WHERE Code = 'PAY01' AND Condition = 15"));
    exec(QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) SELECT DocNo, 9, DocDate, 9 FROM ZQPayment"
                        " WHERE DocNo IN (?, ?)"),
         {paid[0], paid[1]});
    postQueue();
    for (const QString& no : paid)
        ASSERT_TRUE(advanceCredited(no, "1170")) << no.toStdString() << ": " << voucherLines(no, 9).join(u',').toStdString();
    ASSERT_NEAR(ledger("1175") - advances, 1400, 0.005) << "the advances used still on their account";
    exec(QStringLiteral("UPDATE ZQPayment SET GLTransData = '1' WHERE DocNo = ?"), {paid[1]});

    logOn();
    EXPECT_TRUE(advanceCredited(paid[0], "1175")) << voucherLines(paid[0], 9).join(u',').toStdString();
    EXPECT_TRUE(advanceCredited(paid[1], "1170")) << "keyed by hand: " << voucherLines(paid[1], 9).join(u',').toStdString();
    EXPECT_NEAR(ledger("1175") - advances, 700, 0.005);

    // Posted by the program again, but in a period since closed: it stays too.
    exec(QStringLiteral("UPDATE ZQPayment SET GLTransData = '0' WHERE DocNo = ?"), {paid[1]});
    const QString itsPeriod = QStringLiteral("UPDATE ZQPeriod SET Status = %1 WHERE (SELECT DocDate FROM ZQPayment WHERE DocNo = ?)"
                                             " BETWEEN StartDate AND StopDate");
    exec(itsPeriod.arg(0), {paid[1]});
    logOn();
    EXPECT_TRUE(advanceCredited(paid[1], "1170")) << "in a closed period: " << voucherLines(paid[1], 9).join(u',').toStdString();
    exec(itsPeriod.arg(1), {paid[1]});
    logOn();
    for (const QString& no : paid)
        EXPECT_TRUE(advanceCredited(no, "1175")) << no.toStdString() << ": " << voucherLines(no, 9).join(u',').toStdString();
    EXPECT_NEAR(ledger("1175") - advances, 0, 0.005) << "the advances used off their account";
    EXPECT_NEAR(ledger("1170") - deposits, 0, 0.005) << "the deposits' account as it was";
    expectSound("posted again after the log-on");
}

// The same payments in a company that confirms each voucher as it is
// written: posted to the ledger the moment they were saved, they were left
// as they were by the upgrade of the unposted ones, their advances off the
// deposits' account (Cr 1170 700.00) and 1175 700.00 a payment over. The
// log-on that brings the company up posts each again (Cr 1175 700.00),
// confirmed as before, its period balances with it; one an accountant
// posted in a batch is written anew in that batch, still confirmed, and a
// later undo of the batch takes it out whole.
TEST_P(ChequeDepositRoadsWindows, PaymentsPostedAtOnceByTheOldPaymentFormatTakeTheirAdvancesOffTheirAccountAfterTheLogOn)
{
    if (HasFatalFailure())
        return;
    exec(QStringLiteral("UPDATE ZQConfigurations SET AutoPostGL = 1"));
    const double advances = ledger("1175"), deposits = ledger("1170");
    const QStringList paid = paidWithAdvances({"VA-78", "VB-78", "VC-78"});
    ASSERT_FALSE(HasFatalFailure());
    const auto posted = [this](const QString& no) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(scalar(QStringLiteral("SELECT IsPostGL FROM ZQPayment WHERE DocNo = ?"), {no}).trimmed(),
                 scalar(QStringLiteral("SELECT IsConfirm FROM ZQTrans WHERE DocNo = ? AND Source = 9"), {no}).trimmed(),
                 scalar(QStringLiteral("SELECT TRIM(BatchNo) FROM ZQTrans WHERE DocNo = ? AND Source = 9"), {no}),
                 scalar(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = 9 AND IsConfirm = 1"
                                       " AND BatchNo = (SELECT BatchNo FROM ZQTrans WHERE DocNo = ? AND Source = 9)"),
                        {no, no})
                         .trimmed());
    };
    // As the earlier version posted them: the first two confirmed as written,
    // the third written unconfirmed and then posted in the accountant's batch.
    exec(QStringLiteral("UPDATE ZQGLFormatSub SET AccountCode = '1170' WHERE Code = 'PAY01' AND Condition = 15"));
    const QString queue = QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) SELECT DocNo, 9, DocDate, 9"
                                         " FROM ZQPayment WHERE DocNo = ?");
    exec(queue, {paid[0]});
    exec(queue, {paid[1]});
    postQueue();
    exec(QStringLiteral("UPDATE ZQConfigurations SET AutoPostGL = 0"));
    exec(queue, {paid[2]});
    postQueue();
    const QString book = scalar(QStringLiteral("SELECT BookCode FROM ZQTrans WHERE DocNo = ? AND Source = 9"), {paid[2]}).trimmed();
    const ZQLedgerResult batch = ZQPostBatch(db(), {QStringLiteral("B-215"), QString(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")),
                                                    QStringLiteral("U1"), QStringLiteral("PC"), QString(), QString(), QStringLiteral("Manager")},
                                             {{paid[2], book, 9}});
    ASSERT_TRUE(batch.ok()) << batch.textKey.toStdString() << " " << batch.detail.toStdString();
    exec(QStringLiteral("UPDATE ZQConfigurations SET AutoPostGL = 1"));
    const QStringList lines = voucherLines(paid[0], 9);
    for (const QString& no : paid)
        ASSERT_TRUE(advanceCredited(no, "1170")) << no.toStdString() << ": " << voucherLines(no, 9).join(u',').toStdString();
    ASSERT_EQ(posted(paid[0]), QStringLiteral("1 1 GLNULL %1").arg(lines.size())) << "confirmed as written";
    ASSERT_EQ(posted(paid[2]), QStringLiteral("1 1 B-215 %1").arg(lines.size())) << "posted in the batch";
    ASSERT_NEAR(ledger("1175") - advances, 2100, 0.005) << "the advances used still on their account";

    const auto logOn = [this] {
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'payables_migrations' AND Number IN (204, 205, 215, 220)"));
        ui().Clear();
        logOnAgain();
        ASSERT_FALSE(HasFatalFailure());
        postQueue(); // what the log-on left queued
    };
    logOn();
    for (const QString& no : paid) {
        SCOPED_TRACE(no.toStdString());
        EXPECT_TRUE(advanceCredited(no, "1175")) << voucherLines(no, 9).join(u',').toStdString();
    }
    for (const QString& no : {paid[0], paid[1]})
        EXPECT_EQ(posted(no), QStringLiteral("1 1 GLNULL %1").arg(lines.size())) << no.toStdString() << ": confirmed again";
    EXPECT_EQ(posted(paid[2]), QStringLiteral("1 1 B-215 %1").arg(lines.size())) << "written anew in its batch";
    EXPECT_EQ(scalar(QStringLiteral("SELECT TransCount FROM ZQPostTrans WHERE BatchNo = 'B-215'")).trimmed(), QStringLiteral("1"));
    EXPECT_NEAR(ledger("1175") - advances, 0, 0.005) << "the advances used off their account";
    EXPECT_NEAR(ledger("1170") - deposits, 0, 0.005) << "the deposits' account as it was";
    expectSound("posted again after the log-on");

    // The batch undone, its payment is no longer posted to the ledger, its
    // voucher whole out of the balances; a later log-on leaves it as it is.
    const ZQLedgerResult undone = ZQUndoBatch(db(), QStringLiteral("B-215"), QStringLiteral("PC"),
                                              QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    ASSERT_TRUE(undone.ok()) << undone.textKey.toStdString() << " " << undone.detail.toStdString();
    logOn();
    EXPECT_TRUE(advanceCredited(paid[2], "1175")) << voucherLines(paid[2], 9).join(u',').toStdString();
    EXPECT_EQ(posted(paid[2]), QStringLiteral("0 0 B-215 0"));
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0);
    expectSound("the batch undone");
}

ZQ_INSTANTIATE_DB_TEST(ChequeDepositRoadsWindows);

// A company keeping foreign money: the register keeps a cheque's face in its
// own money with its rate, the vouchers put it on the cheques' accounts at
// that rate.
class ChequeDepositDollarWindows : public ZQForeignMoneyDayTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareCounterCompany(db, kItem);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
    }
    // A deposit in dollars at the rate, received from US-CUS (paid to
    // US-SUP) by one cheque of the dollars due; without a rate, in baht from
    // C0001. Its number.
    QString dollarsByCheque(bool supplier, const QString& rate, const QString& dollars, const QString& cheque)
    {
        using D = ZQDepositForm;
        QString no;
        auto* f = beginDeposit(supplier, rate.isEmpty() ? kCustomer : supplier ? "US-SUP" : "US-CUS", no);
        if (!f)
            return QString();
        if (!rate.isEmpty()) {
            chooseCode(f, D::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(f, D::IDC_RATE, rate);
        }
        typeInto(f, D::IDC_TAXNO, QString());
        typeInto(f, D::IDC_BEFORETAX, dollars);
        answerMoney({QString::fromLatin1(supplier ? kChequeBook : "BBL"), supplier ? QString() : QStringLiteral("0001"), cheque,
                     QDate::currentDate(), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(supplier ? "ZQAPDeposit" : "ZQARDeposit", no);
        close();
        return no;
    }
    QString papersSaid()
    {
        QStringList papers;
        for (const QString& line : ZQCheckBooks(db()))
            if (line.contains(QStringLiteral("cheques accounts")) || line.contains(QStringLiteral("card slips accounts")))
                papers << line;
        return papers.join(u'\n');
    }
};

// The cheques' accounts of a company keeping foreign money are compared with
// the register at home money, each cheque's face at its rate: dollar cheques
// received and paid on deposits, and a baht one, agree after each step; a
// register row whose rate no longer gives what its voucher took is named.
// Before, the comparison was left out for such a company altogether.
TEST_P(ChequeDepositDollarWindows, TheChequesAccountsOfAForeignMoneyCompanyAgreeWithTheRegisterAtHomeMoney)
{
    if (HasFatalFailure())
        return;
    const QString received = dollarsByCheque(false, QStringLiteral("34.80"), QStringLiteral("123.45"), QStringLiteral("US-R78"));
    ASSERT_FALSE(received.isEmpty()) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = 'US-R78'")), 123.45) << "the cheque's dollars";
    EXPECT_NEAR(ledger("1140"), ZQRound(123.45 * 34.80, 2), 0.005) << "its baht on the cheques on hand";
    const QString paid = dollarsByCheque(true, QStringLiteral("35.20"), QStringLiteral("200.01"), QStringLiteral("US-P78"));
    ASSERT_FALSE(paid.isEmpty()) << told();
    EXPECT_NEAR(-ledger("2120"), ZQRound(200.01 * 35.20, 2), 0.005) << "its baht on the cheques issued";
    ASSERT_FALSE(dollarsByCheque(false, QString(), QStringLiteral("500"), QStringLiteral("TH-R78")).isEmpty()) << told();
    EXPECT_EQ(papersSaid(), QString()) << "received and paid";
    expectSound("received and paid");

    ASSERT_FALSE(chequeStatus(33219, "ZQChqInPass", QStringLiteral("US-R78"), QString::fromLatin1(kBook)).isEmpty()) << told();
    close();
    EXPECT_EQ(papersSaid(), QString()) << "the dollar cheque cleared";
    expectSound("the dollar cheque cleared");

    // Rates put wrong by hand in the register: its baht no longer what the vouchers took.
    exec(QStringLiteral("UPDATE ZQChqIn SET ExchangeRate = 35.80 WHERE ChqNumber = 'US-R78'"));
    exec(QStringLiteral("UPDATE ZQChqOut SET ExchangeRate = 36.20 WHERE ChqNumber = 'US-P78'"));
    EXPECT_FALSE(papersSaid().contains(QStringLiteral("received cheques"))) << "a cleared cheque is no longer on the account";
    EXPECT_TRUE(papersSaid().contains(QStringLiteral("paid cheques accounts"))) << papersSaid().toStdString();
    ASSERT_FALSE(dollarsByCheque(false, QStringLiteral("34.50"), QStringLiteral("10"), QStringLiteral("US-R79")).isEmpty()) << told();
    exec(QStringLiteral("UPDATE ZQChqIn SET ExchangeRate = 34.60 WHERE ChqNumber = 'US-R79'"));
    EXPECT_TRUE(papersSaid().contains(QStringLiteral("received cheques accounts"))) << papersSaid().toStdString();
    ZQSkipBooksCheck();
}

ZQ_INSTANTIATE_DB_TEST(ChequeDepositDollarWindows);



} // namespace
