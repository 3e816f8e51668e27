// A customer's credit left (DebtLimitBal) through a sale on credit paid by a
// card slip or a cheque, and through a deposit paid by cheque and an advance
// paid by card slip, with the company's option that the money counts only
// once it reaches the bank (ChqCreditBalance) off and on. The sale takes its
// amount off the credit; the receipt gives it back at once without the
// option, or once the card company's money is cashed or the cheque cleared
// with it (the slip or cheque holding the credit meanwhile); a cheque
// cancelled before its date owes the sale again and takes the credit again,
// either way. A deposit owes nothing and leaves the credit alone; an advance
// raises it by its amount while it stands (the customer paid ahead), and its
// cancel takes that back. With the option on, the cheque or slip of either
// holds the credit until cleared or cashed; a cancelled cheque or document
// gives the hold back. The credit never rises above the credit line and the
// standing advances by counting one payment twice: before,
// with the option on, the receipt gave the 1,070.00 back and the cashing or
// clearing gave it again, 51,070.00 left on a line of 50,000.00.

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmEarnestAdvance.h"
#include "CBILLFrmReceiveEarnest.h"
#include "ZQAdvanceForm.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQMoney.h"

namespace {

const char kCustomer[] = "C0001"; // a credit line of 50,000.00 in the sample
const char kItem[] = "CRL-1";
const char kBook[] = "101-1-11111-1";

class ChequeCreditLeftWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    double creditLeft()
    {
        return sum(QStringLiteral("SELECT COALESCE(DebtLimitBal, 0) FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)});
    }
    // A deposit of 1,000.00 and its VAT, keyed up to its money.
    QString keyDeposit()
    {
        auto* f = open<ZQDepositForm>(CBILLFrmReceiveEarnest::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, ZQDepositForm::IDC_DOCNO);
        typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeInto(f, ZQDepositForm::IDC_BEFORETAX, QStringLiteral("1000"));
        return no;
    }
    // An advance of 500.00, keyed up to its money.
    QString keyAdvance()
    {
        using A = CBILLFrmEarnestSpecail;
        auto* f = open<A>(A::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, ZQAdvanceForm::IDC_DOCNO);
        typeInto(f, A::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeInto(f, A::IDC_AMOUNT, QStringLiteral("500"));
        return no;
    }
};

TEST_P(ChequeCreditLeftWindows, TheCreditLeftComesBackOnceWhenThePaymentReachesTheBankAndGoesAgainWithACancelledCheque)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    enum Doc { Receipt, Deposit, Advance };
    app().ZQOption[14] = 1; // the clerk may cancel documents
    // How the money ends: cashed or cleared in the register, the cheque
    // cancelled there, or the document cancelled through its own form.
    enum Money { CardCashed, ChequeCleared, ChequeCancelled, CardDocCancelled, ChequeDocCancelled };
    const struct Case {
        const char* name;
        Doc doc;
        int option; // the money counts once in the bank
        Money money;
        // What stays off the credit, as a part of the payment after the
        // document's save and of the sale after the settling (1 all of it, 0 none).
        double afterSaved, afterSettled;
    } cases[] = {
        {"card slip cashed, option off", Receipt, 0, CardCashed, 0, 0},
        {"card slip cashed, option on", Receipt, 1, CardCashed, 1, 0},
        {"cheque cleared, option off", Receipt, 0, ChequeCleared, 0, 0},
        {"cheque cleared, option on", Receipt, 1, ChequeCleared, 1, 0},
        {"cheque cancelled before its date, option off", Receipt, 0, ChequeCancelled, 0, 1},
        {"cheque cancelled before its date, option on", Receipt, 1, ChequeCancelled, 1, 1},
        {"deposit by cheque cleared, option off", Deposit, 0, ChequeCleared, 0, 0},
        {"deposit by cheque cleared, option on", Deposit, 1, ChequeCleared, 1, 0},
        {"deposit by cheque cancelled before its date, option off", Deposit, 0, ChequeCancelled, 0, 0},
        {"deposit by cheque cancelled before its date, option on", Deposit, 1, ChequeCancelled, 1, 0},
        {"advance by card slip cashed, option off", Advance, 0, CardCashed, 0, 0},
        {"advance by card slip cashed, option on", Advance, 1, CardCashed, 1, 0},
        {"deposit by cheque, the deposit cancelled, option off", Deposit, 0, ChequeDocCancelled, 0, 0},
        {"deposit by cheque, the deposit cancelled, option on", Deposit, 1, ChequeDocCancelled, 1, 0},
        {"advance by card slip, the advance cancelled, option off", Advance, 0, CardDocCancelled, 0, 0},
        {"advance by card slip, the advance cancelled, option on", Advance, 1, CardDocCancelled, 1, 0},
    };
    int n = 0;
    double advanced = 0; // what the standing advances add to the credit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE ZQConfigurations SET ChqCreditBalance = ?"), {c.option});
        const double start = creditLeft();
        // A receipt settles a sale on credit; a deposit or an advance owes nothing.
        QString bill, doc;
        double owed = 0;
        const char* table = c.doc == Receipt ? "ZQReceipt1" : c.doc == Deposit ? "ZQARDeposit" : "ZQARDepositSpecial";
        if (c.doc == Receipt) {
            bill = creditSale(kCustomer, 0, kItem, "1");
            ASSERT_FALSE(bill.isEmpty()) << told();
            owed = ZQRound(amount("ZQArInvoice", "BillBalance", bill), 2);
            EXPECT_NEAR(creditLeft(), start - owed, 0.005) << "the sale";
            ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), doc), nullptr);
        } else {
            doc = c.doc == Deposit ? keyDeposit() : keyAdvance();
            ASSERT_FALSE(doc.isEmpty()) << told();
        }

        const QString paperNo = QStringLiteral("CL-%1").arg(++n);
        double paid = 0;
        const bool card = c.money == CardCashed || c.money == CardDocCancelled;
        if (card)
            answerCardSlip(paperNo, paid);
        else
            answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), paperNo,
                         c.money == ChequeCancelled ? QDate::currentDate().addDays(30) : QDate::currentDate(), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(table, doc);
        close();
        if (!card)
            paid = number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {paperNo});
        ASSERT_GT(paid, 0) << told();
        // An advance adds its amount to the credit while it stands.
        const double raise = c.doc == Advance ? amount(table, "NetAmount", doc) : 0.0;
        EXPECT_NEAR(creditLeft(), start + raise - c.afterSaved * paid, 0.005) << "saved";
        expectSound("saved");

        switch (c.money) {
        case CardCashed: chequeStatus(33224, "ZQCreditPass", paperNo, QString::fromLatin1(kBook)); break;
        case ChequeCleared: chequeStatus(33219, "ZQChqInPass", paperNo, QString::fromLatin1(kBook)); break;
        case ChequeCancelled: chequeStatus(33220, "ZQChqInCancel", paperNo, QString()); break;
        case CardDocCancelled:
        case ChequeDocCancelled:
            open(c.doc == Deposit ? CBILLFrmReceiveEarnest::kCommand : CBILLFrmEarnestSpecail::kCommand);
            find(doc);
            ui().Clear();
            ui().AnswerText(QStringLiteral("YES"));
            ui().Answer(IDYES);
            key(Qt::Key_F5, Qt::ControlModifier);
            EXPECT_EQ(amount(table, "IsCancel", doc), 1) << told();
            break;
        }
        close();
        const double kept = c.money == CardDocCancelled || c.money == ChequeDocCancelled ? 0.0 : raise;
        advanced += kept;
        EXPECT_NEAR(creditLeft(), start + kept - c.afterSettled * owed, 0.005) << "settled";
        EXPECT_LE(creditLeft(), 50000.005 + advanced) << "above the credit line and the standing advances";
        expectSound("settled");
        // What the cancelled cheque owes again paid in cash, for the next case.
        if (c.money == ChequeCancelled && c.doc == Receipt)
            receiveInCash(kCustomer, bill, owed);
        EXPECT_NEAR(creditLeft(), start + kept, 0.005) << "paid";
    }
}

// What a receipt's cheque or card slip held of the customer's credit is what
// its clearing, cashing or the receipt's delete gives back, whatever the
// option (that money counts once in the bank) or the credit line says by
// then. A credit sale of 1,070.00 settled by the receipt: with the option
// turned on after the save, the clearing gave back what nothing held
// (51,070.00 on a 50,000.00 line); turned off after it, the cashing gave
// nothing back (48,930.00 with nothing owed), the receipt's delete neither;
// with the credit line given after the save, the clearing gave back what the
// save, without a line, never held.
TEST_P(ChequeCreditLeftWindows, WhatAPaperHeldOfTheCreditIsWhatComesBackWhateverTheOptionOrTheLineSaysBy)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    enum End { Cleared, Cashed, ReceiptDeleted };
    const struct Case {
        const char* name;
        int optionAtSave, optionAfter;
        bool lineAtSave; // the customer had its credit line when the receipt was saved
        End end;
    } cases[] = {
        {"option turned on after the save, cheque cleared", 0, 1, true, Cleared},
        {"option turned off after the save, card slip cashed", 1, 0, true, Cashed},
        {"option turned off after the save, the receipt deleted", 1, 0, true, ReceiptDeleted},
        {"credit line given after the save, cheque cleared", 1, 1, false, Cleared},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE ZQConfigurations SET ChqCreditBalance = ?"), {c.optionAtSave});
        if (!c.lineAtSave)
            exec(QStringLiteral("UPDATE ZQAR SET DebtLimit1 = 0 WHERE Code = ?"), {QString::fromLatin1(kCustomer)});
        const double start = creditLeft();
        const QString bill = creditSale(kCustomer, 0, kItem, "1");
        ASSERT_FALSE(bill.isEmpty()) << told();
        const double owed = ZQRound(amount("ZQArInvoice", "BillBalance", bill), 2);
        QString receipt;
        ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), receipt), nullptr);
        const QString paperNo = QStringLiteral("HL-%1").arg(++n);
        double paid = 0;
        if (c.end == Cashed)
            answerCardSlip(paperNo, paid);
        else
            answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), paperNo, QDate::currentDate(), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", receipt);
        close();
        if (c.end != Cashed)
            paid = number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {paperNo});
        ASSERT_GT(paid, 0) << told();
        const double held = c.optionAtSave == 1 && c.lineAtSave ? paid : 0.0;
        EXPECT_NEAR(creditLeft(), start - held, 0.005) << "saved";
        expectSound("saved");

        // Meanwhile: the option changed, or the line given (the open credit
        // recounted from the debt, as the card does, nothing being held).
        exec(QStringLiteral("UPDATE ZQConfigurations SET ChqCreditBalance = ?"), {c.optionAfter});
        const double line = 50000;
        if (!c.lineAtSave)
            exec(QStringLiteral("UPDATE ZQAR SET DebtLimit1 = ?, DebtLimitBal = ? - COALESCE(DebtAmount, 0) WHERE Code = ?"),
                 {line, line, QString::fromLatin1(kCustomer)});
        const double before = creditLeft();
        switch (c.end) {
        case Cleared: chequeStatus(33219, "ZQChqInPass", paperNo, QString::fromLatin1(kBook)); close(); break;
        case Cashed: chequeStatus(33224, "ZQCreditPass", paperNo, QString::fromLatin1(kBook)); close(); break;
        case ReceiptDeleted: deleteFound(33148, receipt); break; // closes its window
        }
        if (c.end == ReceiptDeleted) {
            EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {receipt}), 0) << told();
            // The sale is owed again; the cheque's hold comes back with the receipt.
            EXPECT_NEAR(creditLeft(), before + held - owed, 0.005) << "the receipt deleted";
        } else {
            EXPECT_NEAR(creditLeft(), before + held, 0.005) << "cleared or cashed: what was held comes back, no more";
        }
        EXPECT_LE(creditLeft(), line + 0.005) << "above the credit line";
        expectSound("settled");
        // The sale paid in cash where the receipt went, for the next case.
        if (c.end == ReceiptDeleted)
            receiveInCash(kCustomer, bill, owed);
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ChequeCreditLeftWindows);
