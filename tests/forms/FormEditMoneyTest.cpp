// The entry form's money editors driven as the cashier drives them: money typed
// into the receive/pay money dialog comes back into the form's lines and totals
// and is stored by the save; the change window after cash handed over; a
// cancelled dialog leaves the document's money as it was.

#include "CBMergeEdit.h"
#include "CLIBDlgMoneyPay.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveMoney.h"
#include "FormEditorsFixture.h"
#include "ZQUi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Types into a field and moves on, as the user does with Tab.
void typeAndLeave(CBMergeEdit* field, const QString& text, QWidget* next)
{
    // The field needs the focus first, otherwise moving on to the next widget would not be a
    // departure from it.
    field->lineEdit()->setFocus();
    QApplication::processEvents();
    field->lineEdit()->setText(text);
    // QLineEdit::setText emits textChanged but not textEdited, which Qt keeps for edits by the
    // user, so the signal is sent by hand.
    emit field->lineEdit()->textEdited(text);
    next->setFocus();
    // Lets pending events be handled before the caller types the next amount or clicks a button.
    QApplication::processEvents();
}

// Filled by position as cash, transfer, book. An empty string and "0" differ: {"0", "1000", "BK1"}
// types a zero over the proposed cash, while {"", ...} would keep the proposal. The book number is
// typed only along with a transfer.
struct Typed {
    QString cash;                // empty: the proposed amount stays
    QString transfer, bookNo;    // empty: left alone
};

// Answers the next money dialog: types the amounts and presses OK (or Cancel).
void answerMoney(ZQScriptedUi& ui, const Typed& t, bool cancel = false)
{
    // The answer is queued now and runs when the dialog opens, after this function has returned.
    // The amounts are therefore captured by value; a reference to a temporary Typed would be dead
    // by then.
    ui.AnswerModal([t, cancel](QDialog* d) {
        // The cast is unchecked, so the answer must be queued in the place where the money dialog
        // is the next modal to open.
        auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
        ShowForTyping(dlg);
        CLIBDlgReceiveCash* cash = dlg->CashPage;
        QWidget* ok = dlg->GetDlgItemT<QPushButton>(1008);
        if (!t.cash.isEmpty())
            typeAndLeave(cash->Field(CLIBDlgReceiveCash::IdCash), t.cash, ok);
        if (!t.transfer.isEmpty()) {
            typeAndLeave(cash->Field(CLIBDlgReceiveCash::IdTransfer), t.transfer, ok);
            typeAndLeave(cash->Field(CLIBDlgReceiveCash::IdBookNo), t.bookNo, ok);
        }
        // Cancel is clicked after the amounts are typed, so that there is something to throw away.
        dlg->GetDlgItemT<QPushButton>(cancel ? 2 : 1008)->click();
        return dlg->Result();
    });
}

// Counts log entries by exact class name, which keeps the money dialog and the change window apart
// although both are logged as modal.
int modalsOf(const ZQScriptedUi& ui, const char* className)
{
    int n = 0;
    for (const ZQScriptedUi::Shown& s : ui.Log())
        if (s.kind == QLatin1String("modal") && s.text == QLatin1String(className))
            ++n;
    return n;
}

class FormEditMoney : public FormEditorsDb {
protected:
    void SetUp() override
    {
        FormEditorsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ensure(QStringLiteral("ZQBankBook"), {"BankCode TEXT", "BranchCode TEXT"});
        // The opening balance of 10000 is the base of the later checks: a receipt with a 300
        // transfer must end at 10300.
        exec("INSERT INTO ZQBankBook (BookNo, Name, Balance) VALUES ('BK1', 'main', 10000)");
    }
    // Gives the first line of that payment type not marked deleted, or nullptr. The pointer leads
    // into the form's own list and ends with any change to it, such as the save that empties it.
    // The tests use 0 for cash and 3 for a transfer.
    const _MONEYREC_LIST* lineOf(int type) const
    {
        for (const _MONEYREC_LIST& l : form->MoneyList)
            if (l.PaymentType == type && !l.IsDeleted)
                return &l;
        return nullptr;
    }
};

} // namespace

TEST_P(FormEditMoney, ReceiptTypedInTheDialogIsTakenBackAndStoredLessTheChange)
{
    CMyEspeciallyFormView& f = *form;
    ZQDlgOptions().IsSmallChange = 1;
    ZQScriptedUi ui;
    // Answers are used in the order queued: the money dialog comes first, the change window after
    // it.
    answerMoney(ui, {"1000", "300", "BK1"});
    ui.AnswerModal(int(IDOK)); // the change window
    // 1000 in cash and 300 by transfer against 1000 due leave 300 of change. The result is 1 for a
    // confirmed dialog and 0 for a cancelled one.
    ASSERT_EQ(f.EditReceiveMoneyLines(1000.0, 1, "paid at the counter", "RE-10", QString()), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    EXPECT_EQ(modalsOf(ui, "CLIBMoneyCashChange"), 1);

    // Change is given on the cash part only: 300 of the 1,000 handed over.
    EXPECT_DOUBLE_EQ(f.SumCashAmount, 700.0);
    EXPECT_DOUBLE_EQ(f.SumBankAmount, 300.0);
    EXPECT_DOUBLE_EQ(f.ChangeAmount, 300.0);
    // 700 of cash kept plus 300 transferred is the 1000 due; adding up the 1000 on the cash line
    // would come to 1300.
    EXPECT_EQ(f.IsPaymentBalanced(0, 1000.0), 1);
    const _MONEYREC_LIST* cash = lineOf(0);
    const _MONEYREC_LIST* transfer = lineOf(3);
    // Stops here when a line is missing, since both pointers are followed below.
    ASSERT_TRUE(cash && transfer);
    EXPECT_DOUBLE_EQ(cash->PayAmount, 1000.0) << "the line holds what was handed over";
    EXPECT_EQ(transfer->RefNo, "BK1");
    EXPECT_DOUBLE_EQ(transfer->PayAmount, 300.0);

    ASSERT_TRUE(inUnit([&] {
        return f.SaveRecMoneyList(2, QString(), "RE-10", "2026/05/01", "C001", "THB", 1.0, "D1", "S01", "P1");
    }));
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'RE-10'"), 2);
    // The save splits the cash line of 1000 into 700 paid and 300 change, so the stored row still
    // adds up to what was handed over.
    EXPECT_EQ(num("SELECT PayAmount FROM ZQRecMoney WHERE DocNo = 'RE-10' AND PaymentType = 0"), 700.0);
    EXPECT_EQ(num("SELECT ChangeAmount FROM ZQRecMoney WHERE DocNo = 'RE-10' AND PaymentType = 0"), 300.0);
    EXPECT_EQ(num("SELECT PayAmount FROM ZQRecMoney WHERE DocNo = 'RE-10' AND PaymentType = 3"), 300.0);
    EXPECT_EQ(num("SELECT Balance FROM ZQBankBook WHERE BookNo = 'BK1'"), 10300.0);
    // The save leaves the form without money lines, so the line pointers taken above must not be
    // used from here on.
    EXPECT_TRUE(f.MoneyList.isEmpty());
    EXPECT_EQ(f.ChangeAmount, 0.0);
}

TEST_P(FormEditMoney, ChangeWindowOnlyAfterCashReceivedWithTheOption)
{
    struct Case {
        const char* name;
        int smallChange;
        int mode;            // 0 receipt, 1 payment, 2 other income
        Typed typed;
        int changeAnswer;    // 0: the change window must not open
        double change;       // ChangeAmount afterwards
    };
    // The due amount is 1000 throughout, so 1200 gives 200 and 1050 gives 50. Exact cash still
    // opens the window, with change 0, and closing it with Esc keeps the 200 already worked out.
    const Case cases[] = {
        {"cash over the amount due", 1, 0, {"1200", "", ""}, IDOK, 200.0},
        {"other income in cash", 1, 2, {"1050", "", ""}, IDOK, 50.0},
        {"change window closed with Esc", 1, 0, {"1200", "", ""}, IDCANCEL, 200.0},
        {"exact cash", 1, 0, {"1000", "", ""}, IDOK, 0.0},
        {"option off", 0, 0, {"1000", "", ""}, 0, 0.0},
        {"payment", 1, 1, {"1000", "", ""}, 0, 0.0},
        {"no cash", 1, 0, {"0", "1000", "BK1"}, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyEspeciallyFormView& f = *form;
        // The form is shared by the rounds, so the lines and sums of the case before must be gone
        // before the next one starts.
        f.OnClearData();
        ZQDlgOptions().IsSmallChange = c.smallChange;
        ZQScriptedUi ui;
        answerMoney(ui, c.typed);
        // Queued only where the window should open; an answer left over would fail the
        // AllAnswersUsed check.
        if (c.changeAnswer)
            ui.AnswerModal(c.changeAnswer);
        const int r = c.mode == 0   ? f.EditReceiveMoneyLines(1000.0, 1, QString(), "D-1", QString())
                      : c.mode == 1 ? f.EditPayMoneyLines(1000.0, 1, QString(), "D-1", QString())
                                    : f.EditIncomeMoneyLines(1000.0, 1, QString(), "D-1", QString());
        EXPECT_EQ(r, 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_EQ(modalsOf(ui, "CLIBMoneyCashChange"), c.changeAnswer ? 1 : 0);
        EXPECT_DOUBLE_EQ(f.ChangeAmount, c.change);
    }
}

TEST_P(FormEditMoney, CancelledDialogsLeaveTheMoneyAsItWas)
{
    CMyEspeciallyFormView& f = *form;
    ZQDlgOptions().IsSmallChange = 1;
    _MONEYREC_LIST stored;
    stored.PaymentType = 3;
    stored.RefNo = "BK1";
    stored.PayAmount = 400;
    stored.RowOrder = 7;
    // Sets up a document that already has money: one transfer line with its sum and a change
    // amount. Had the typed 900 been taken back, SumCashAmount would no longer be 0.
    f.MoneyList = {stored};
    f.SumBankAmount = 400;
    f.ChangeAmount = 25;
    // Nothing is reset between the rounds, so the second dialog starts from what the first cancel
    // left behind.
    for (int preparation = 0; preparation < 2; ++preparation) {
        SCOPED_TRACE(preparation ? "payment preparation" : "receipt");
        ZQScriptedUi ui;
        answerMoney(ui, {"900", "", ""}, true);
        const int r = preparation ? f.EditPaymentMoney(1000.0, 1, QString(), "PP-1", QString())
                                  : f.EditReceiveMoneyLines(1000.0, 1, QString(), "RE-1", QString());
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        EXPECT_EQ(modalsOf(ui, "CLIBMoneyCashChange"), 0);
        // Must hold before element 0 is read.
        ASSERT_EQ(f.MoneyList.size(), 1);
        EXPECT_EQ(f.MoneyList[0].RowOrder, 7);
        EXPECT_DOUBLE_EQ(f.MoneyList[0].PayAmount, 400.0);
        EXPECT_DOUBLE_EQ(f.SumBankAmount, 400.0);
        EXPECT_DOUBLE_EQ(f.SumCashAmount, 0.0);
        EXPECT_DOUBLE_EQ(f.ChangeAmount, 25.0);
    }
}

TEST_P(FormEditMoney, PaymentPreparationMoneyTypedComesBackAndIsStored)
{
    CMyEspeciallyFormView& f = *form;
    ZQScriptedUi ui;
    answerMoney(ui, {"600", "400", "BK1"});
    ASSERT_EQ(f.EditPaymentMoney(1000.0, 1, QString(), "PP-2", QString()), 1);
    // No answer was queued for a change window, so one opening in a preparation would show up
    // here.
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    EXPECT_DOUBLE_EQ(f.SumCashAmount, 600.0);
    EXPECT_DOUBLE_EQ(f.SumBankAmount, 400.0);
    ASSERT_TRUE(lineOf(0) && lineOf(3));
    ASSERT_TRUE(inUnit([&] {
        return f.SavePayMoney2List(2, QString(), "PP-2", "2026/05/01", "V001", "THB", 1.0, "D1", "P1");
    }));
    EXPECT_EQ(count("ZQPayMoney2", "DocNo = 'PP-2'"), 2);
    EXPECT_EQ(num("SELECT PayAmount FROM ZQPayMoney2 WHERE DocNo = 'PP-2' AND PaymentType = 3"), 400.0);
    // The receipt test expects the same book to move with its transfer; here the 400 is stored but
    // the balance stays at 10000.
    EXPECT_EQ(num("SELECT Balance FROM ZQBankBook WHERE BookNo = 'BK1'"), 10000.0) << "the preparation moves no balance";
}

ZQ_INSTANTIATE_DB_TEST(FormEditMoney);
