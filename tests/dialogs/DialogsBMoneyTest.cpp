// The money dialogs driven as the cashier drives them: the change worked out on
// the cash handed over (with the small-change option on and off), the cheque
// numbers the registers already hold refused, and totals that do not cover the
// amount due refused with the money message while the caller's list stays as it was.

#include "CBMergeEdit.h"
#include "CLIBDlgMoneyPay.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveChq.h"
#include "CLIBDlgReceiveMoney.h"
#include "CLIBMoneyCashChange.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
// English texts use one fixed sentence whatever payMode is; otherwise the message comes from the
// resources and payMode picks which one. Expectations built from it follow the language in force
// when the test runs.
QString moneyMessage(bool payMode)
{
    return ZQDlgIsEnglishText() == 1 ? QStringLiteral("Money not enough or more than one")
                                     : ZQRes(payMode ? "SAVE_MONEY_PAY" : "SAVE_MONEY");
}

// Shows the dialog, takes the proposed cash away and turns to the cheque page.
CLIBDlgReceiveChq* openChequePage(CLIBDlgReceiveMoney* dlg)
{
    // typeAndLeave works by moving the focus, so the dialog has to be on screen before a field is
    // typed into.
    ShowForTyping(dlg);
    // The dialog opens with the amount due already in the cash field; left there, it would count
    // on top of the cheques, such as 1000 in cash beside 1000 in cheques for 1000 due.
    typeAndLeave(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), "0", dlg->GetDlgItemT<QPushButton>(1008));
    // A widget on a hidden tab cannot take the focus, so the cheque page is brought to the front
    // before its fields are used.
    dlg->GetDlgItemT<QTabWidget>(1079)->setCurrentWidget(dlg->ChequePage);
    QApplication::processEvents();
    return dlg->ChequePage;
}

// Gives the first line of the payment type that is not marked deleted, or null when there is none,
// so callers check it before use. The pointer leads into the list and holds only while the list is
// alive and unchanged. The tests use type 0 for cash, 2 for cheques and 3 for transfers.
const ZQMoneyLine* lineOf(const ZQMoneyRecList& list, int type)
{
    for (const _MONEYREC_LIST& l : list)
        if (l.PaymentType == type && !l.IsDeleted)
            return &l;
    return nullptr;
}
} // namespace

// Adds the bank data the money dialogs look up: bank BBL with branch SL, and bank book B1, which
// belongs to BBL. The dialog options are one shared object, so they are put back to their defaults
// before and after each test; otherwise a small-change setting would carry over into the next one.
class DialogsBMoney : public DialogsBDb {
protected:
    void SetUp() override
    {
        DialogsBDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQDlgOptions() = ZQDialogOptions();
        ZQApp().AmountPoint = 2;
        exec(QStringLiteral("INSERT INTO ZQBank (Code, Name) VALUES ('BBL', 'Bangkok')"));
        exec(QStringLiteral("INSERT INTO ZQBankBranch (Code, Name) VALUES ('SL', 'Silom')"));
        exec(QStringLiteral("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode) VALUES ('B1', 'Current', 'BBL', 'SL')"));
    }
    void TearDown() override
    {
        ZQDlgOptions() = ZQDialogOptions();
        DialogsBDb::TearDown();
    }
};

TEST_P(DialogsBMoney, CashHandedOverGivesChangeOnlyWithTheSmallChangeOption)
{
    struct Case {
        const char* name;
        int smallChange;
        QString cash, transfer; // typed; an empty transfer is left alone
        bool accepted;
        double totalReceived, change, cashKept, cashLine;
    };
    // The amount due is 1000 throughout. With 1000 in cash and 300 by transfer, 1300 came in, 300
    // goes back and 700 of the cash is kept. A transfer of 1100 without cash is refused even with
    // the option on, as there is no cash to give change from. With the option off the total
    // received stays 0, although the money is accepted.
    const Case cases[] = {
        {"change on cash", 1, "1200", "", true, 1200.0, 200.0, 1000.0, 1200.0},
        {"exact cash", 1, "1000", "", true, 1000.0, 0.0, 1000.0, 1000.0},
        {"change only on the cash part", 1, "1000", "300", true, 1300.0, 300.0, 700.0, 1000.0},
        {"satang of change", 1, "1000.25", "", true, 1000.25, 0.25, 1000.0, 1000.25},
        {"too much without the option", 0, "1200", "", false, 0, 0, 0, 0},
        {"exact without the option", 0, "1000", "", true, 0.0, 0.0, 1000.0, 1000.0},
        {"short with the option", 1, "800", "", false, 0, 0, 0, 0},
        {"transfer alone too much", 1, "0", "1100", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQDlgOptions().IsSmallChange = c.smallChange;
        ZQMoneyRecList list;
        ZQScriptedUi ui;
        if (!c.accepted)
            ui.Answer(IDOK);
        QStringList shown;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
            ShowForTyping(dlg);
            CLIBDlgReceiveCash* cash = dlg->CashPage;
            // The OK button is also where the focus goes after each field, so that the field is
            // properly left before OK is clicked.
            QWidget* ok = dlg->GetDlgItemT<QPushButton>(1008);
            EXPECT_EQ(cash->Field(CLIBDlgReceiveCash::IdCash)->GetData(), "1,000.00") << "the amount due is proposed";
            typeAndLeave(cash->Field(CLIBDlgReceiveCash::IdCash), c.cash, ok);
            if (!c.transfer.isEmpty()) {
                typeAndLeave(cash->Field(CLIBDlgReceiveCash::IdTransfer), c.transfer, ok);
                // A transfer is accepted only with its bank book, so B1 is given along with the
                // amount.
                typeAndLeave(cash->Field(CLIBDlgReceiveCash::IdBookNo), "B1", ok);
            }
            static_cast<QPushButton*>(ok)->click();
            shown = ui.Messages();
            if (dlg->Result() != IDOK)
                dlg->GetDlgItemT<QPushButton>(2)->click();
            return dlg->Result();
        });
        CLIBDlgReceiveMoney dlg;
        dlg.Mode = 0;
        dlg.AmountDue = 1000.0;
        dlg.DocNo = "RC1";
        dlg.MoneyList = &list;
        const int result = dlg.DoModal();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        if (!c.accepted) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(shown, QStringList{moneyMessage(false)});
            EXPECT_TRUE(list.isEmpty()) << "a refused dialog leaves the document's money as it was";
            continue;
        }
        ASSERT_EQ(result, IDOK);
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_DOUBLE_EQ(dlg.TotalReceived, c.totalReceived);
        EXPECT_DOUBLE_EQ(dlg.ChangeAmount, c.change);
        EXPECT_DOUBLE_EQ(dlg.CashAmount, c.cashKept);
        const ZQMoneyLine* cashLine = lineOf(list, 0);
        ASSERT_NE(cashLine, nullptr);
        EXPECT_DOUBLE_EQ(cashLine->PayAmount, c.cashLine) << "the cash line keeps what was handed over";
        if (!c.transfer.isEmpty()) {
            const ZQMoneyLine* transfer = lineOf(list, 3);
            ASSERT_NE(transfer, nullptr);
            EXPECT_EQ(transfer->RefNo, "B1");
            EXPECT_DOUBLE_EQ(transfer->PayAmount, MoneyValue(c.transfer, 2));
        }
    }
}

// The two amounts are set by hand and shown as given, with a thousands separator and two decimals;
// no amount due is needed.
TEST_P(DialogsBMoney, ChangeDialogShowsWhatWasHandedOverAndTheChange)
{
    ZQScriptedUi ui;
    QString received, change;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBMoneyCashChange*>(d);
        ShowForTyping(dlg);
        received = dlg->GetDlgItemText(10731);
        change = dlg->GetDlgItemText(10448);
        dlg->GetDlgItemT<QPushButton>(1)->click();
        return dlg->Result();
    });
    CLIBMoneyCashChange dlg;
    dlg.TotalReceived = 1500.0;
    dlg.ChangeAmount = 285.5;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(received, "1,500.00");
    EXPECT_EQ(change, "285.50");
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsBMoney, TotalsShortOfTheAmountDueAreRefusedInEveryDialog)
{
    // Each dialog kind refuses money that is short of or over the amount, and a
    // transfer without its bank book sends the user to the bank book field.
    struct Case {
        const char* name;
        int mode;
        bool payDialog;
        QString cash, transfer;
        QString message;
    };
    // The amount due is 1000 each time, so 999.99 and 1000.01 miss it by the smallest step of two
    // decimals. In the last case the transfer of 1000 covers the amount, and the missing bank book
    // alone causes the refusal. The payment preparation dialog runs with mode 0 and expects the
    // same message as receiving.
    const Case cases[] = {
        {"receive short", 0, false, "999.99", "", moneyMessage(false)},
        {"pay short", 1, false, "400", "", moneyMessage(true)},
        {"other income short", 2, false, "1", "", moneyMessage(false)},
        {"payment preparation short", 0, true, "400", "", moneyMessage(false)},
        {"pay more than due", 1, false, "1000.01", "", moneyMessage(true)},
        {"transfer without a bank book", 0, false, "0", "1000", moneyMessage(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caller's list starts with one cash line of 1000, so that a refused and cancelled
        // dialog can be seen to leave it untouched.
        ZQMoneyRecList list{_MONEYREC_LIST(ZQMoneyLine(0, "", "", "", 1000.0, "kept", 0, 0, "", "", "", "", "", 0, "", 7))};
        ZQMoneyPayList payList;
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        bool stayedOpen = false, onBookField = false;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
            ShowForTyping(dlg);
            QWidget* ok = dlg->GetDlgItemT<QPushButton>(1008);
            typeAndLeave(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), c.cash, ok);
            if (!c.transfer.isEmpty())
                typeAndLeave(dlg->CashPage->Field(CLIBDlgReceiveCash::IdTransfer), c.transfer, ok);
            static_cast<QPushButton*>(ok)->click();
            stayedOpen = dlg->Result() != IDOK;
            QWidget* book = dlg->CashPage->Field(CLIBDlgReceiveCash::IdBookNo);
            // The field holds a line edit of its own, so focus on a child counts as focus on the
            // field. It is read here, while the dialog is still open, because closing it moves the
            // focus away.
            onBookField = QApplication::focusWidget() && (QApplication::focusWidget() == book || book->isAncestorOf(QApplication::focusWidget()));
            dlg->GetDlgItemT<QPushButton>(2)->click();
            return dlg->Result();
        });
        // The payment dialog derives from the receiving dialog, so the script above and the checks
        // below serve both through one pointer. The list differs: MoneyPayList is set while the
        // pointer still has the derived type.
        std::unique_ptr<CLIBDlgReceiveMoney> dlg;
        if (c.payDialog) {
            auto* pay = new CLIBDlgMoneyPay;
            pay->MoneyPayList = &payList;
            dlg.reset(pay);
        } else {
            dlg = std::make_unique<CLIBDlgReceiveMoney>();
            dlg->MoneyList = &list;
        }
        dlg->Mode = c.mode;
        dlg->AmountDue = 1000.0;
        dlg->DocNo = "RC1";
        EXPECT_EQ(dlg->DoModal(), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(ui.Messages(), QStringList{c.message});
        // Only the last case types a transfer, so in the others the focus must not land on the
        // bank book field.
        EXPECT_EQ(onBookField, !c.transfer.isEmpty());
        // For the payment dialog this list was never attached; there the empty payList is the
        // check that counts.
        ASSERT_EQ(list.size(), 1);
        EXPECT_DOUBLE_EQ(list[0].PayAmount, 1000.0);
        EXPECT_TRUE(payList.isEmpty());
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
}

TEST_P(DialogsBMoney, ChequeNumberInTheRegisterIsRefusedUnlessItIsThisDocuments)
{
    // Received cheques: C100 of Bangkok Silom stands for another receipt, C300 for this one.
    exec(QStringLiteral("INSERT INTO ZQChqIn (DocNo, ChqNumber, BankCode, BankBranchCode, DueDate, Amount, Balance, Status) "
                        "VALUES ('RC0', 'C100', 'BBL', 'SL', '2026/01/15', 500, 500, 0), "
                        "('RC1', 'C300', 'BBL', 'SL', '2026/01/15', 200, 200, 0)"));
    // C300 is stored under RC1 both in the register and in its money lines, so the dialog opened
    // for RC1 may take that number again.
    exec(QStringLiteral("INSERT INTO ZQRecMoney (DocNo, RefNo, PaymentType, BankCode, PayAmount) VALUES ('RC1', 'C300', 2, 'BBL', 200)"));
    ZQMoneyRecList list;
    ZQScriptedUi ui;
    ui.Answer(IDOK); // number left: duplicate
    ui.Answer(IDOK); // number pressed straight to the list: duplicate
    QStringList afterLeaving, afterUpdate;
    QString numberAfterLeaving;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
        auto* ok = dlg->GetDlgItemT<QPushButton>(1008);
        CLIBDlgReceiveChq* chq = openChequePage(dlg);
        auto* update = chq->GetDlgItemT<QPushButton>(1987);
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdBank), "BBL", update);
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdBranch), "SL", update);
        // Bank and branch are filled in first, so that on leaving the number the three together
        // match the cheque of RC0.
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdNumber), "C100", update);
        afterLeaving = ui.Messages();
        numberAfterLeaving = chq->Field(CLIBDlgReceiveChq::IdNumber)->GetData();
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdDueDate), "15/01/2569", update);
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdAmount), "500", update);
        // SetData fills in the number without leaving the field, so here the duplicate has to be
        // caught by the update button, and the list must stay empty.
        chq->Field(CLIBDlgReceiveChq::IdNumber)->SetData(QStringLiteral("C100"));
        update->click();
        afterUpdate = ui.Messages();
        EXPECT_EQ(chq->List()->topLevelItemCount(), 0);
        // This receipt's own cheque and a cheque of another branch are taken.
        for (auto [number, branch, amount] : {std::tuple{"C300", "SL", "200"}, std::tuple{"C100", "", "800"}}) {
            // C300 keeps the branch SL typed before the loop. An empty branch in the table marks
            // the second round, which clears SL and uses RM: C100 is in the register for SL only,
            // so the same number at RM is a different cheque.
            if (QString::fromLatin1(branch).isEmpty()) {
                chq->Field(CLIBDlgReceiveChq::IdBranch)->SetData(QString());
                exec(QStringLiteral("INSERT INTO ZQBankBranch (Code, Name) VALUES ('RM', 'Rama 4')"));
                typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdBranch), "RM", update);
            }
            typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdBank), "BBL", update);
            typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdNumber), number, update);
            typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdDueDate), "15/01/2569", update);
            typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdAmount), amount, update);
            update->click();
        }
        EXPECT_EQ(chq->List()->topLevelItemCount(), 2);
        ok->setFocus();
        ok->click();
        return dlg->Result();
    });
    CLIBDlgReceiveMoney dlg;
    dlg.Mode = 0;
    dlg.AmountDue = 1000.0;
    dlg.DocNo = "RC1";
    dlg.MoneyList = &list;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(afterLeaving, QStringList{ZQRes(QStringLiteral("Chq Duplicate"))});
    EXPECT_EQ(numberAfterLeaving, QString()) << "the refused number is taken out of the field";
    // Messages accumulate, so the first one is here again beside the one from the update button;
    // the two cheques taken afterwards add none.
    EXPECT_EQ(afterUpdate, (QStringList{ZQRes(QStringLiteral("Chq Duplicate")), ZQRes(QStringLiteral("Chq Duplicate"))}));
    EXPECT_EQ(ui.Messages().size(), 2);
    EXPECT_DOUBLE_EQ(dlg.ChequeAmount, 1000.0);
    QStringList cheques;
    for (const _MONEYREC_LIST& l : list)
        if (l.PaymentType == 2)
            cheques << QStringLiteral("%1 %2 %3 %4").arg(l.RefNo, l.BankCode, l.BankBranchCode, MoneyType(l.PayAmount, 2));
    EXPECT_EQ(cheques, (QStringList{"C300 BBL SL 200.00", "C100 BBL RM 800.00"}));
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

// In paying mode the bank field takes a bank book, B1, rather than a bank code. P100 is already in
// the register for that book under another document, PV0, while P101 is free.
TEST_P(DialogsBMoney, PaidChequeNumberOfTheBankBookIsRefused)
{
    exec(QStringLiteral("INSERT INTO ZQChqOut (DocNo, ChqNumber, BookNo, BankCode, DueDate, Amount, Balance, Status) "
                        "VALUES ('PV0', 'P100', 'B1', 'BBL', '2026/01/15', 500, 500, 0)"));
    ZQMoneyRecList list;
    ZQScriptedUi ui;
    ui.Answer(IDOK);
    QString numberAfterLeaving;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgReceiveMoney*>(d);
        auto* ok = dlg->GetDlgItemT<QPushButton>(1008);
        CLIBDlgReceiveChq* chq = openChequePage(dlg);
        auto* update = chq->GetDlgItemT<QPushButton>(1987);
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdBank), "B1", update);
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdNumber), "P100", update);
        numberAfterLeaving = chq->Field(CLIBDlgReceiveChq::IdNumber)->GetData();
        // The refusal emptied the field, so a new number is typed before the rest; the one cheque
        // of 750 then meets the amount due exactly.
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdNumber), "P101", update);
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdDueDate), "15/01/2569", update);
        typeAndLeave(chq->Field(CLIBDlgReceiveChq::IdAmount), "750", update);
        update->click();
        ok->click();
        return dlg->Result();
    });
    CLIBDlgReceiveMoney dlg;
    dlg.Mode = 1;
    dlg.AmountDue = 750.0;
    dlg.DocNo = "PV1";
    dlg.MoneyList = &list;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("Chq Duplicate"))});
    EXPECT_EQ(numberAfterLeaving, QString());
    const ZQMoneyLine* cheque = lineOf(list, 2);
    ASSERT_NE(cheque, nullptr);
    EXPECT_EQ(cheque->RefNo, "P101");
    EXPECT_EQ(cheque->BookNo, "B1");
    // BBL was not typed in this test; it comes from the row of B1 in ZQBankBook.
    EXPECT_EQ(cheque->BankCode, "BBL") << "the bank of the bank book";
    EXPECT_DOUBLE_EQ(cheque->PayAmount, 750.0);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

ZQ_INSTANTIATE_DB_TEST(DialogsBMoney);
