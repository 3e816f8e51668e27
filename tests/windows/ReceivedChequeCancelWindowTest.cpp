// A customer's cheque that settled a sale and then failed: cancelled while
// still on hand (a post-dated cheque given up before its date), or cleared
// and then returned by the bank. Either voucher gives the receivable back to
// its account (1130), so the customer owes the cheque's face again: on the
// customer's debt and the sale's balance for a cancelled cheque, on the
// customer's returned cheques for a returned one (which its re-deposit takes
// off again). After every step the receivable account moves by what the
// customer owes plus its returned cheques, and the books check agrees.

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CCQFrmChqRegister.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQMoney.h"


namespace {

const char kCustomer[] = "C0001";
const char kItem[] = "CHQ-1";
const char kBook[] = "101-1-11111-1"; // the sample's bank book of transfers

class ReceivedChequeCancelWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    double customer(const char* column)
    {
        return sum(QStringLiteral("SELECT COALESCE(%1, 0) FROM ZQAR WHERE Code = ?").arg(QLatin1String(column)),
                   {QString::fromLatin1(kCustomer)});
    }
    struct Figures {
        double control, debt, returned, onHand, bill, credit;
    };
    Figures start{}; // before the sale
    Figures figures(const QString& bill)
    {
        return {ledger("1130"), customer("DebtAmount"), customer("ChqReturn"), customer("ChqOnHand"),
                ZQRound(amount("ZQArInvoice", "BillBalance", bill), 2), customer("DebtLimitBal")};
    }
    // The customer's figures moved from the start as expected, the
    // receivable account by the debt and the returned cheques together.
    void expectMoved(const QString& bill, double debt, double returned, double onHand, double billBalance,
                     const std::string& when)
    {
        const Figures now = figures(bill);
        EXPECT_NEAR(now.debt - start.debt, debt, 0.005) << when << ": the customer's debt; " << told();
        EXPECT_NEAR(now.returned - start.returned, returned, 0.005) << when << ": the customer's returned cheques";
        EXPECT_NEAR(now.onHand - start.onHand, onHand, 0.005) << when << ": the customer's cheques on hand";
        EXPECT_NEAR(now.bill, billBalance, 0.005) << when << ": the sale's balance";
        EXPECT_NEAR(now.control - start.control, (now.debt - start.debt) + (now.returned - start.returned), 0.005)
            << when << ": 1130 against the customer's debt and returned cheques";
        // The credit left (DebtLimitBal) follows the debt: the sale took it,
        // the receipt gave it back, a cheque owed again takes it again.
        EXPECT_NEAR(now.credit - start.credit, -(now.debt - start.debt), 0.005) << when << ": the customer's credit left";
        expectSound(when);
    }
    // A credit sale of one unit settled whole by a receipt paying a cheque
    // due on the date given; the sale's number, its amount in owed. The
    // customer's figures before it are kept in start, the receipt's number
    // in receipt.
    QString saleSettledByCheque(const QString& cheque, const QDate& due, double& owed, QString& receipt)
    {
        start = figures(QString());
        openingStock(QString::fromLatin1(kItem), 20, 600);
        const QString bill = creditSale(kCustomer, 0, kItem, "1");
        owed = ZQRound(amount("ZQArInvoice", "BillBalance", bill), 2);
        QString& no = receipt;
        if (bill.isEmpty() || !receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no))
            return QString();
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, due, -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        return bill;
    }
};

// Cancelled before its date, a post-dated cheque no longer pays the sale: the
// sale and the customer owe its face again while the cancellation stands,
// a new receipt pays them, and a cancellation whose sale was paid again is
// not taken back (the cheque would pay it twice), saying why.
TEST_P(ReceivedChequeCancelWindows, APostDatedChequeCancelledBeforeItsDateIsOwedAgainOnTheSaleAndTheCustomer)
{
    if (HasFatalFailure())
        return;
    const QString cheque = QStringLiteral("PD-31");
    double owed = 0;
    QString receipt;
    const QString bill = saleSettledByCheque(cheque, QDate::currentDate().addDays(30), owed, receipt);
    ASSERT_FALSE(bill.isEmpty());
    ASSERT_GT(owed, 0);
    expectMoved(bill, 0, 0, owed, 0, "received by a post-dated cheque");

    const QString cancel = chequeStatus(33220, "ZQChqInCancel", cheque, QString());
    close();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {cancel}), 1) << "its voucher; " << told();
    expectMoved(bill, owed, 0, 0, owed, "cancelled before its date");
    // The receipt is kept as it stands and its cancel says which cancellation
    // took its cheque and that the sale is received anew.
    const QStringList said = cancelFound(33148, receipt);
    EXPECT_TRUE(said.join(u'\n').contains(ZQRes(QStringLiteral("RECEIPT_CHQ_CANCELLED_RECEIVE_AGAIN")).arg(cheque, cancel)))
        << said.join(u'\n').toStdString();
    EXPECT_EQ(amount("ZQReceipt1", "IsCancel", receipt), 0) << told();
    expectMoved(bill, owed, 0, 0, owed, "the receipt's cancel refused");

    // Taken back, the cheque pays the sale again.
    deleteFound(33220, cancel);
    EXPECT_EQ(count(QStringLiteral("ZQChqInCancel"), QStringLiteral("DocNo = ?"), {cancel}), 0) << told();
    expectMoved(bill, 0, 0, owed, 0, "the cancellation deleted");

    const QString again = chequeStatus(33220, "ZQChqInCancel", cheque, QString());
    close();
    expectMoved(bill, owed, 0, 0, owed, "cancelled again");

    // The customer pays the sale in cash.
    receiveInCash(kCustomer, bill, owed);
    expectMoved(bill, 0, 0, 0, 0, "paid again in cash");

    // Deleted with Ctrl+D, the cancellation is kept and says why.
    ASSERT_NE(open(33220), nullptr);
    find(again);
    ui().Answer(IDYES);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQChqInCancel"), QStringLiteral("DocNo = ?"), {again}), 1)
        << "a cancellation whose sale was paid again is kept; " << told();
    EXPECT_TRUE(QString::fromStdString(told()).contains(ZQRes(QStringLiteral("CHQIN_CANCEL_BILL_PAID_AGAIN")))) << told();
    closeWindows();
    ui().Clear();
    expectMoved(bill, 0, 0, 0, 0, "the cancellation kept");
}

// Returned by the bank after it cleared, the cheque is owed on the customer's
// returned cheques, apart from its debt (the sale stays settled by the
// receipt); a re-deposit takes it off them and puts it back in the bank.
TEST_P(ReceivedChequeCancelWindows, AClearedChequeReturnedByTheBankIsOwedOnTheReturnedChequesUntilDepositedAgain)
{
    if (HasFatalFailure())
        return;
    const QString cheque = QStringLiteral("RT-31");
    double owed = 0;
    QString receipt;
    const QString bill = saleSettledByCheque(cheque, QDate::currentDate(), owed, receipt);
    ASSERT_FALSE(bill.isEmpty());
    chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook));
    close();
    expectMoved(bill, 0, 0, 0, 0, "cleared");

    const QString back = chequeStatus(33489, "ZQChqInReturn", cheque, QString::fromLatin1(kBook));
    close();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {back}), 1) << "its voucher; " << told();
    expectMoved(bill, 0, owed, 0, 0, "returned by the bank");

    chequeStatus(33490, "ZQChqInDeposit2", cheque, QString::fromLatin1(kBook));
    close();
    expectMoved(bill, 0, 0, 0, 0, "deposited again");
}

// A cancellation's voucher takes each cheque back from where it came and
// where it sits. A table of cheques cancelled one after the other: the
// account it debits (the receivable for a cheque a receipt held, owed again
// on the sale; the cancelled cheques to collect for a deposit's cheque, the
// deposit staying as it was received with its tax invoice, which the window
// says, and for one typed into the register alone, which no bill here was
// paid with) and the one it credits (the cheques on hand for a cheque not
// in the bank; the bank book's account for one the bank holds again after a
// return). The receivable moves only by what the customer owes again, and
// the books agree. Before, every voucher was Dr 1130 / Cr 1140.
struct Origin;

class ChequeOriginWindows : public ReceivedChequeCancelWindows {
public:
    // A deposit of 1,000.00 and its VAT paid by the cheque.
    double depositByCheque(const QString& cheque)
    {
        using D = ZQDepositForm;
        auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
        if (!f)
            return 0;
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate().addDays(30), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQARDeposit", no);
        close();
        m_deposit = no;
        return amount("ZQARDeposit", "SumChqAmount", no);
    }
    // A customer's cheque of 2,500.00 typed into the received-cheque register alone.
    double typedIntoTheRegister(const QString& cheque)
    {
        using R = ZQChqRegisterForm;
        auto* reg = open<R>(33215);
        if (!reg)
            return 0;
        typeInto(reg, R::IDC_PARTNER, QString::fromLatin1(kCustomer));
        typeInto(reg, R::IDC_DUEDATE, typedDate(QDate::currentDate().addDays(30)));
        typeInto(reg, R::IDC_NUMBER, cheque);
        for (const auto& [id, code] : {std::pair{int(R::IDC_BANK), "BBL"}, {int(R::IDC_BRANCH), "0001"}}) {
            reg->GotoDlgCtrl(id);
            settle();
            typeKeys(QString::fromLatin1(code));
            key(Qt::Key_Tab);
        }
        typeInto(reg, R::IDC_AMOUNT, QStringLiteral("2500"));
        bar(ZQRecCmd::Save);
        // Brought forward: on no voucher, its face stands on the cheques'
        // account (which its clearing or cancellation credits) only through
        // the opening balances; the status line says so.
        EXPECT_TRUE(frame()->StatusBarText().contains(ZQRes(QStringLiteral("CHQ_REGISTER_BROUGHT_FORWARD"))))
            << frame()->StatusBarText().toStdString();
        close();
        EXPECT_EQ(count(QStringLiteral("ZQChqIn"), QStringLiteral("ChqNumber = ? AND SaveFrom = 4"), {cheque}), 1) << told();
        return 2500;
    }
    // A receipt's cheque cleared, returned by the bank and deposited again.
    double receiptsChequeDepositedAgain(const QString& cheque)
    {
        double owed = 0;
        QString receipt;
        m_bill = saleSettledByCheque(cheque, QDate::currentDate(), owed, receipt);
        for (const auto& [command, table] : {std::pair{33219u, "ZQChqInPass"}, {33489u, "ZQChqInReturn"}, {33490u, "ZQChqInDeposit2"}}) {
            chequeStatus(command, table, cheque, QString::fromLatin1(kBook));
            close();
        }
        return owed;
    }
    // The cancellation of the cheque keyed with its type (and the bank book
    // for a cheque the bank holds), saved; its number.
    QString cancelled(const Origin& o);
    QString keyCancellation(const QString& cheque, int cancelType, const QString& fee);
    QString m_bill, m_deposit, m_said;
};

struct Origin {
    const char* name;
    const char* cheque;
    int cancelType;          // 0 on hand, 3 deposited again after a return
    const char* debit;       // the account the voucher debits by the face
    const char* credit;      // the account it credits
    bool owedAgain;          // the face is owed again on the sale
    double (ChequeOriginWindows::*receive)(const QString& cheque); // keys it in; its face
};

// A new cancellation of the cheque keyed with its type (and the bank book for
// a cheque the bank holds) and a fee where one is given, left open unsaved;
// its number.
QString ChequeOriginWindows::keyCancellation(const QString& cheque, int cancelType, const QString& fee)
{
    using S = CCQFrmBaseTransStatus;
    auto* f = open<S>(33220);
    if (!f)
        return QString();
    f->SetDlgItemText(S::IDC_DOCNO, QString());
    const QString no = drawNumber(f, S::IDC_DOCNO);
    f->GotoDlgCtrl(S::IDC_CANCEL_TYPE);
    settle();
    for (int i = 0; i < cancelType; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(f->CancelType(), cancelType);
    if (cancelType != 0)
        typeInto(f, S::IDC_BOOK, QString::fromLatin1(kBook));
    typeCell(f->Grid(), S::ColNumber, 0, cheque);
    if (!fee.isEmpty())
        typeCell(f->Grid(), S::ColFee, 0, fee);
    return no;
}

QString ChequeOriginWindows::cancelled(const Origin& o)
{
    const QString no = keyCancellation(QString::fromLatin1(o.cheque), o.cancelType, QString());
    if (no.isEmpty())
        return no;
    save("ZQChqInCancel", no);
    m_said = frame()->StatusBarText();
    close();
    return no;
}

TEST_P(ChequeOriginWindows, ACancelledChequesVoucherTakesItBackFromWhereItCameAndWhereItSits)
{
    if (HasFatalFailure())
        return;
    const Origin cases[] = {
        {"a deposit's cheque on hand", "DP-71", 0, "1138", "1140", false, &ChequeOriginWindows::depositByCheque},
        {"a cheque typed into the register alone", "RG-71", 0, "1138", "1140", false, &ChequeOriginWindows::typedIntoTheRegister},
        {"a receipt's cheque deposited again after a return", "RD-71", 3, "1130", "1120", true,
         &ChequeOriginWindows::receiptsChequeDepositedAgain},
    };
    for (const Origin& o : cases) {
        SCOPED_TRACE(o.name);
        m_bill.clear();
        m_deposit.clear();
        start = figures(QString());
        const double before1140 = ledger("1140");
        const double face = ZQRound((this->*o.receive)(QString::fromLatin1(o.cheque)), 2);
        ASSERT_GT(face, 0) << told();
        expectSound("received");
        const double held1140 = ledger("1140"), heldDebit = ledger(o.debit), heldCredit = ledger(o.credit);

        const QString no = cancelled(o);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {QString::fromLatin1(o.cheque)}).toInt(),
                  ZQChqIn::Cancelled)
            << told();
        EXPECT_EQ(voucherLines(no, 25), (QStringList{QStringLiteral("%1 %2 0.00").arg(QLatin1String(o.debit)).arg(face, 0, 'f', 2),
                                                     QStringLiteral("%1 0.00 %2").arg(QLatin1String(o.credit)).arg(face, 0, 'f', 2)}))
            << "the cancellation's voucher";
        EXPECT_NEAR(ledger(o.debit) - heldDebit, face, 0.005) << o.debit;
        EXPECT_NEAR(ledger(o.credit) - heldCredit, -face, 0.005) << o.credit;
        // A cheque the bank held left the cheques on hand at its clearing.
        if (o.cancelType != 0)
            EXPECT_NEAR(ledger("1140"), before1140, 0.005) << "1140 over the cheque's life";
        else
            EXPECT_NEAR(ledger("1140") - held1140, -face, 0.005);
        const Figures now = figures(m_bill);
        EXPECT_NEAR(now.debt - start.debt, o.owedAgain ? face : 0.0, 0.005) << "the customer's debt";
        EXPECT_NEAR(now.control - start.control, (now.debt - start.debt) + (now.returned - start.returned), 0.005)
            << "1130 against the customer's debt and returned cheques";
        // A deposit's cheque cancelled: the window says the deposit stays as it was received.
        const QString stays = ZQRes(QStringLiteral("CHQ_CANCEL_DEPOSIT_STAYS"));
        if (m_deposit.isEmpty())
            EXPECT_FALSE(m_said.contains(stays.section(QStringLiteral("%1"), 0, 0))) << m_said.toStdString();
        else
            EXPECT_TRUE(m_said.contains(stays.arg(m_deposit))) << m_said.toStdString();
        expectSound("cancelled");
    }
}

// A fee on a cancellation is the clearing's fee taken back with the money
// the bank takes back: a cheque cleared with a fee of 20.00 and cancelled
// with it posts Dr 1130 the face / Cr 1120 the face less the fee / Cr 5500 the
// fee, the bank book and the bank charges back where they were before the
// clearing. A cheque still on hand never reached the bank: its fee is
// refused with the reason, and the cancellation saves once the fee is
// cleared. Before, both saves were refused as vouchers out of balance (the
// shipped format had no fee line, and no bank book takes the on-hand one).
TEST_P(ChequeOriginWindows, ACancellationTakesBackTheFeeOfTheClearingItUndoesAndNoneOnAChequeTheBankNeverHeld)
{
    if (HasFatalFailure())
        return;
    const struct Case {
        const char* name;
        const char* cheque;
        bool cleared; // cleared with a fee of 20.00 before the cancellation
    } cases[] = {
        {"a cheque cleared with a fee", "FE-71", true},
        {"a cheque on hand", "FH-71", false},
    };
    using S = CCQFrmBaseTransStatus;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cheque = QString::fromLatin1(c.cheque);
        double owed = 0;
        QString receipt;
        const QString bill = saleSettledByCheque(cheque, c.cleared ? QDate::currentDate() : QDate::currentDate().addDays(30), owed, receipt);
        ASSERT_FALSE(bill.isEmpty()) << told();
        const double bank = bookBalance(QString::fromLatin1(kBook)), charges = ledger("5500"), book1120 = ledger("1120");
        if (c.cleared) {
            const QString pass = chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook), QDate::currentDate(), false);
            auto* f = dynamic_cast<S*>(activeView());
            ASSERT_NE(f, nullptr);
            typeCell(f->Grid(), S::ColFee, 0, QStringLiteral("20"));
            save("ZQChqInPass", pass);
            close();
            EXPECT_NEAR(bookBalance(QString::fromLatin1(kBook)) - bank, owed - 20, 0.005) << "cleared less the fee";
            EXPECT_NEAR(ledger("5500") - charges, 20, 0.005) << "the clearing's fee";
        }
        const QString no = keyCancellation(cheque, c.cleared ? 1 : 0, QStringLiteral("20"));
        ASSERT_FALSE(no.isEmpty()) << told();
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        if (c.cleared) {
            EXPECT_EQ(count(QStringLiteral("ZQChqInCancel"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(voucherLines(no, 25), (QStringList{QStringLiteral("1130 %1 0.00").arg(owed, 0, 'f', 2),
                                                         QStringLiteral("5500 0.00 20.00"),
                                                         QStringLiteral("1120 0.00 %1").arg(owed - 20, 0, 'f', 2)}))
                << "the cancellation's voucher";
        } else {
            EXPECT_TRUE(ui().Messages().join(u'\n').contains(ZQRes(QStringLiteral("CHQ_CANCEL_FEE_NOT_IN_BANK")))) << told();
            EXPECT_EQ(count(QStringLiteral("ZQChqInCancel"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
            EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::OnHand);
            auto* f = dynamic_cast<S*>(activeView());
            ASSERT_NE(f, nullptr);
            typeCell(f->Grid(), S::ColFee, 0, QStringLiteral("0"));
            save("ZQChqInCancel", no);
            EXPECT_EQ(voucherLines(no, 25), (QStringList{QStringLiteral("1130 %1 0.00").arg(owed, 0, 'f', 2),
                                                         QStringLiteral("1140 0.00 %1").arg(owed, 0, 'f', 2)}));
        }
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::Cancelled);
        // Over the cheque's life the bank and its charges are back where they were.
        EXPECT_NEAR(bookBalance(QString::fromLatin1(kBook)), bank, 0.005) << "the bank book";
        EXPECT_NEAR(ledger("1120"), book1120, 0.005) << "the bank book's account";
        EXPECT_NEAR(ledger("5500"), charges, 0.005) << "the bank charges";
        expectMoved(bill, owed, 0, 0, owed, "cancelled");
        // Paid again in cash, for the next case.
        receiveInCash(kCustomer, bill, owed);
    }
}

// A cheque the bank returned goes on by one of two roads. Deposited again
// (above), or, where the customer pays another way, cancelled as a returned
// cheque: it leaves the customer's returned cheques and the sale its receipt
// settled owes its face again, so that a new cheque or cash received on the
// sale settles it; the bank book, which the return already emptied, does not
// move, and the voucher moves the face from the returned cheque to the sale
// on the receivable (Dr 1130 / Cr 1130). Before, no cancel type took a
// returned cheque, and the customer's new cheque left the face on his
// returned cheques until the old one was deposited again.
TEST_P(ChequeOriginWindows, AReturnedChequeCancelledIsOwedAgainOnTheSaleThatANewChequeOrCashSettles)
{
    if (HasFatalFailure())
        return;
    const struct Road {
        const char* name;
        const char* cheque;
        const char* replacement; // the new cheque, or none for cash
    } roads[] = {{"replaced by a new cheque", "RB-81", "RN-81"}, {"paid in cash", "RB-82", nullptr}};
    const QString book = QString::fromLatin1(kBook);
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        const QString cheque = QString::fromLatin1(r.cheque);
        double owed = 0;
        QString receipt;
        const QString bill = saleSettledByCheque(cheque, QDate::currentDate(), owed, receipt);
        ASSERT_FALSE(bill.isEmpty()) << told();
        const double bank = bookBalance(book);
        chequeStatus(33219, "ZQChqInPass", cheque, book);
        close();
        chequeStatus(33489, "ZQChqInReturn", cheque, book);
        close();
        expectMoved(bill, 0, owed, 0, 0, "returned by the bank");

        const QString no = keyCancellation(cheque, 4, QString());
        ASSERT_FALSE(no.isEmpty()) << told();
        save("ZQChqInCancel", no);
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::Cancelled)
            << told();
        EXPECT_EQ(voucherLines(no, 25), (QStringList{QStringLiteral("1130 %1 0.00").arg(owed, 0, 'f', 2),
                                                     QStringLiteral("1130 0.00 %1").arg(owed, 0, 'f', 2)}))
            << "the cancellation's voucher";
        EXPECT_NEAR(bookBalance(book), bank, 0.005) << "the bank book, emptied by the return";
        expectMoved(bill, owed, 0, 0, owed, "the returned cheque cancelled");

        if (r.replacement) {
            QString again;
            ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), again), nullptr) << told();
            answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QString::fromLatin1(r.replacement), QDate::currentDate(), -1,
                         QString(), 0});
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
            save("ZQReceipt1", again);
            close();
            expectMoved(bill, 0, 0, owed, 0, "received anew by a new cheque");
            chequeStatus(33219, "ZQChqInPass", QString::fromLatin1(r.replacement), book);
            close();
            EXPECT_NEAR(bookBalance(book), bank + owed, 0.005) << "the new cheque cleared";
            expectMoved(bill, 0, 0, 0, 0, "the new cheque cleared");
        } else {
            receiveInCash(kCustomer, bill, owed);
            expectMoved(bill, 0, 0, 0, 0, "received anew in cash");
        }
    }
}

// A company made by an earlier version holds the shipped cancellation formats
// that sent every cheque to the debt account; the log-on that upgrades it
// brings them to the lines above, where a chart without the cancelled
// cheques' account keeps the debt account for that part, and leaves a format
// the company changed as it is.
TEST_P(ChequeOriginWindows, TheShippedCancellationFormatsOfAnOldCompanyAreBroughtUpAtTheLogOn)
{
    if (HasFatalFailure())
        return;
    const auto lines = [this](const char* code) { return formatRows(code); };
    EXPECT_EQ(lines("CQC01"), "1 1130 0 4, 2 1138 0 5, 3 1138 0 6, 4 1140 1 7, 5 1120 1 8, 6 5500 1 3, 7 1130 1 9, 8 4400 0 10,"
                              " 9 5480 1 11");
    // As the earlier version shipped them, in a chart without the payable side's new account.
    // The received side's as the company changed it (a fee line added).
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code IN ('CQC01', 'CQX01')"));
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CQC01', 1, '1130', 0, 2),"
                        " ('CQC01', 2, '1140', 1, 2), ('CQC01', 3, '5500', 0, 3), ('CQX01', 1, '2120', 0, 2), ('CQX01', 2, '2110', 1, 2)"));
    exec(QStringLiteral("DELETE FROM ZQChartOfAccount WHERE Code = '2118'"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'cheques_migrations' AND Number = 159"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(lines("CQX01"), "1 2120 0 7, 2 1115 0 8, 3 2110 1 4, 4 2110 1 5, 5 2110 1 6");
    EXPECT_EQ(lines("CQC01"), "1 1130 0 2, 2 1140 1 2, 3 5500 0 3") << "a format the company changed";
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ReceivedChequeCancelWindows);
ZQ_INSTANTIATE_DB_TEST(ChequeOriginWindows);

// A deposit whose cheque a cancellation took stays as it was received: its
// own cancel (Ctrl+F5) and delete (the bar) are refused with the cheque and
// the cancellation named, and nothing moves. Before, both went through and
// took the cancelled cheque off the customer's cheques on hand a second
// time (the counter fell below the register's open cheques).
TEST_P(ChequeOriginWindows, ADepositWhoseChequeWasCancelledIsNeitherCancelledNorDeletedAndSaysWhy)
{
    if (HasFatalFailure())
        return;
    const Origin o{"a deposit's cheque on hand", "DP-74", 0, "1138", "1140", false, &ChequeOriginWindows::depositByCheque};
    m_deposit.clear();
    start = figures(QString());
    ASSERT_GT(depositByCheque(QString::fromLatin1(o.cheque)), 0) << told();
    const QString deposit = m_deposit;
    const QString cancellation = cancelled(o);
    ASSERT_FALSE(cancellation.isEmpty());
    expectSound("the cheque cancelled");
    const Figures held = figures(QString());
    const QString why = ZQRes(QStringLiteral("DEPOSIT_CHQ_CANCELLED_STAYS")).arg(QString::fromLatin1(o.cheque), cancellation);
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "deleted");
        auto* f = open<ZQDepositForm>(CBILLFrmReceiveEarnest::kCommand);
        ASSERT_NE(f, nullptr);
        find(deposit);
        ASSERT_EQ(f->GetDlgItemText(ZQDepositForm::IDC_DOCNO).trimmed(), deposit);
        ui().Clear();
        removeOnScreen(cancel);
        EXPECT_TRUE(ui().Messages().contains(why) || frame()->StatusBarText().contains(why))
            << ui().Messages().join(QStringLiteral(" | ")).toStdString() << " / " << frame()->StatusBarText().toStdString();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(count(QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo = ? AND COALESCE(IsCancel, 0) = 0"), {deposit}), 1);
        const Figures now = figures(QString());
        EXPECT_NEAR(now.onHand, held.onHand, 0.005) << "the customer's cheques on hand";
        EXPECT_NEAR(now.debt, held.debt, 0.005) << "the customer's debt";
        expectSound("refused");
    }
}
