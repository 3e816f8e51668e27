// The card slips a cash sale, a receipt, a deposit or an advance takes are
// on the customer's slips on hand (CreditOnHand) from the save until the card
// company's money is cashed in: the counter agrees with the card register's slips not yet
// cashed after the save, after a second save, after the cashing, after the
// cashing is deleted, and after a second document is cancelled or deleted.
// A deposit's or an advance's cheque leaves the cheques on hand with its
// cancel, and an earlier version's counters are counted again at the log-on.

#include "CBILLFrmBilling.h"
#include "CBILLFrmEarnestAdvance.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CCQFrmBaseTransStatus.h"
#include "CLIBDlgReceiveCredit.h"
#include "CMyDlgRecalcCheque.h"
#include "ZQAdvanceForm.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQMoney.h"

#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <map>
#include <vector>

namespace {

const char kCustomer[] = "C0001";
const char kItem[] = "CARD-1";
const char kBook[] = "101-1-11111-1";

class CardSlipsOnHandWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    // One kind of document taking a card slip: its form keyed up to its
    // money (the number drawn), its table and the field changed for a second save.
    struct Kind {
        const char* name;
        quint32 command;
        const char* table;
        int numberId, changedId;
        std::function<QString(CardSlipsOnHandWindows&)> keyIn;
    };

    double counter()
    {
        return number(QStringLiteral("SELECT COALESCE(CreditOnHand, 0) FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)});
    }
    double notCashed()
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQCreditCard WHERE ArCode = ? AND COALESCE(Status, 0) = 0"),
                      {QString::fromLatin1(kCustomer)});
    }
    void expectAgree(double onHand, const std::string& when)
    {
        EXPECT_NEAR(notCashed(), onHand, 0.005) << when << ": the register's slips not cashed";
        EXPECT_NEAR(counter(), onHand, 0.005) << when << ": the customer's slips on hand";
        expectSound(when);
    }

    // The money dialog (F7) answered on its card page: one slip of the bank
    // for what is due; its amount into paid.
    void payByCard(const QString& slip, double& paid)
    {
        answerCardSlip(slip, paid);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }

    // The document shown deleted through the bar, every question answered yes.
    void deleteShown()
    {
        ui().Clear();
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        ui().Clear();
    }
    // A cash sale of one unit to the customer.
    static QString cashSale(CardSlipsOnHandWindows& t)
    {
        QString no;
        return t.typeCashSale(kCustomer, kItem, QStringLiteral("1"), no) ? no : QString();
    }
    // A credit sale of one unit, then its receipt keyed up to its money.
    static QString receipt(CardSlipsOnHandWindows& t)
    {
        const QString bill = t.creditSale(kCustomer, 0, kItem, "1");
        if (bill.isEmpty())
            return QString();
        QString no;
        return t.receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no) ? no : QString();
    }
    // A deposit of 1,000.00 and its VAT taken before the goods are billed.
    static QString deposit(CardSlipsOnHandWindows& t)
    {
        using D = ZQDepositForm;
        auto* f = t.open<D>(CBILLFrmReceiveEarnest::kCommand);
        if (!f)
            return QString();
        const QString no = t.drawNumber(f, D::IDC_DOCNO);
        t.typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(kCustomer));
        t.typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        return no;
    }
    // An advance of 500.00 taken from the customer.
    static QString advance(CardSlipsOnHandWindows& t)
    {
        using A = CBILLFrmEarnestSpecail;
        auto* f = t.open<A>(A::kCommand);
        if (!f)
            return QString();
        const QString no = t.drawNumber(f, ZQAdvanceForm::IDC_DOCNO);
        t.typeInto(f, A::IDC_ARCODE, QString::fromLatin1(kCustomer));
        t.typeInto(f, A::IDC_AMOUNT, QStringLiteral("500"));
        return no;
    }
    static const std::vector<Kind>& kinds()
    {
        static const std::vector<Kind> k = {
            {"cash sale", CBILLFrmBilling::kCommand, "ZQArInvoice", CBILLFrmBilling::IDC_DOCNO, CBILLFrmBilling::IDC_CONTACT, cashSale},
            {"receipt", 33148, "ZQReceipt1", CARFrmZQReceipt1View::IDC_DOCNO, CARFrmZQReceipt1View::IDC_REMARK, receipt},
            {"deposit", CBILLFrmReceiveEarnest::kCommand, "ZQARDeposit", ZQDepositForm::IDC_DOCNO, ZQDepositForm::IDC_REMARK, deposit},
            {"advance", CBILLFrmEarnestSpecail::kCommand, "ZQARDepositSpecial", ZQAdvanceForm::IDC_DOCNO, ZQAdvanceForm::IDC_REMARK,
             advance},
        };
        return k;
    }
};

TEST_P(CardSlipsOnHandWindows, ACardSlipIsOnHandFromItsDocumentsSaveUntilCashedOrItsDocumentCancelledOrDeleted)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    for (size_t i = 0; i < kinds().size(); ++i) {
        const Kind& k = kinds()[i];
        SCOPED_TRACE(k.name);
        // Each kind's slips numbered apart (a deposit's and an advance's tables begin alike).
        const QString prefix = QString::fromLatin1(k.table).mid(2, 5) + QString::number(i) + QLatin1Char('-');

        // Saved with its slip: on hand at the slip's amount.
        const QString no = k.keyIn(*this);
        ASSERT_FALSE(no.isEmpty()) << told();
        double slip = 0;
        payByCard(prefix + QStringLiteral("1"), slip);
        ASSERT_GT(slip, 0) << told();
        save(k.table, no);
        close();
        expectAgree(slip, "saved");

        // Found, changed and saved again: the slip counts once.
        auto* f = qobject_cast<CBaseFormView*>(open(k.command));
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(k.numberId).trimmed(), no) << told();
        typeInto(f, k.changedId, QStringLiteral("again"));
        bar(ZQRecCmd::Save);
        close();
        expectAgree(slip, "saved again");

        // Cashed: no longer on hand; the cashing deleted: on hand again.
        const QString cashed = chequeStatus(33224, "ZQCreditPass", prefix + QStringLiteral("1"), QString::fromLatin1(kBook));
        ASSERT_EQ(count(QStringLiteral("ZQCreditPass"), QStringLiteral("DocNo = ?"), {cashed}), 1) << told();
        close();
        expectAgree(0, "cashed");
        open(33224);
        find(cashed);
        deleteShown();
        EXPECT_EQ(count(QStringLiteral("ZQCreditPass"), QStringLiteral("DocNo = ?"), {cashed}), 0) << told();
        close();
        expectAgree(slip, "the cashing deleted");
        chequeStatus(33224, "ZQCreditPass", prefix + QStringLiteral("1"), QString::fromLatin1(kBook));
        close();
        expectAgree(0, "cashed again");

        // A second one saved, then cancelled through its form: its slip leaves the counter with it.
        const QString second = k.keyIn(*this);
        ASSERT_FALSE(second.isEmpty()) << told();
        payByCard(prefix + QStringLiteral("2"), slip);
        save(k.table, second);
        expectAgree(slip, "the second saved");
        find(second);
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDYES);
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(amount(k.table, "IsCancel", second), 1) << told();
        close();
        expectAgree(0, "the second cancelled");

        // A third one saved, then deleted: the same.
        const QString third = k.keyIn(*this);
        ASSERT_FALSE(third.isEmpty()) << told();
        payByCard(prefix + QStringLiteral("3"), slip);
        save(k.table, third);
        expectAgree(slip, "the third saved");
        find(third);
        deleteShown();
        EXPECT_EQ(count(QLatin1String(k.table), QStringLiteral("DocNo = ?"), {third}), 0) << told();
        close();
        expectAgree(0, "the third deleted");
    }
}

// A deposit paid by card keeps its slip on the counter while a bill uses the
// deposit, which then may be neither cancelled nor deleted; the slip cashed
// leaves the counter, and while it is cashed (or cancelled in the register) the
// deposit is neither cancelled nor deleted either, saying why, for the cashing
// holds a slip the deposit would take away. The cashing deleted, the deposit
// is cancelled and its slip leaves the register and the counter with it. A
// slip cancelled in the register stays on the counter, as only the cashing
// takes a slip off, and the cancellation says so.
TEST_P(CardSlipsOnHandWindows, ADepositsCardSlipStaysOnHandWhileUsedAndLeavesItOnlyByItsCashingOrTheDepositsCancel)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    app().ZQOption[14] = 1; // the clerk may cancel documents
    const QString book = QString::fromLatin1(kBook);
    const auto cancelShown = [this] {
        ui().Clear();
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDYES);
        key(Qt::Key_F5, Qt::ControlModifier);
    };
    const auto left = [this](const QString& deposit) {
        return number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit});
    };

    // The deposit paid by card: its slip on hand.
    const QString dep = deposit(*this);
    ASSERT_FALSE(dep.isEmpty()) << told();
    double slip = 0;
    payByCard(QStringLiteral("DEP-1"), slip);
    save("ZQARDeposit", dep);
    close();
    ASSERT_NEAR(slip, 1070, 0.005);
    expectAgree(slip, "the deposit saved");

    // A credit sale of two units takes the whole deposit (F8): the slip stays on hand.
    using B = CBILLFrmBilling;
    auto* bill = open<B>(B::kCommand);
    ASSERT_NE(bill, nullptr);
    const QString invoice = drawNumber(bill, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(bill, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(bill), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(bill), B::ColQty, 0, QStringLiteral("2"));
    const bool taxed = !scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQARDeposit WHERE DocNo = ?"), {dep}).trimmed().isEmpty();
    answerDepositUse(dep, taxed, left(dep));
    grid(bill)->Select(B::ColItem, 0);
    key(Qt::Key_F8);
    save("ZQArInvoice", invoice);
    close();
    EXPECT_NEAR(left(dep), 0, 0.005) << told();
    expectAgree(slip, "the deposit used");

    // Used, the deposit is neither cancelled nor deleted.
    open(CBILLFrmReceiveEarnest::kCommand);
    find(dep);
    cancelShown();
    EXPECT_EQ(amount("ZQARDeposit", "IsCancel", dep), 0) << told();
    deleteShown();
    EXPECT_EQ(count(QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo = ?"), {dep}), 1) << told();
    close();
    expectAgree(slip, "the used deposit kept");

    // The slip cashed: off the counter. The invoice deleted gives the deposit back; the slip stays cashed.
    const QString cashed = chequeStatus(33224, "ZQCreditPass", QStringLiteral("DEP-1"), book);
    ASSERT_EQ(count(QStringLiteral("ZQCreditPass"), QStringLiteral("DocNo = ?"), {cashed}), 1) << told();
    close();
    expectAgree(0, "the slip cashed");
    open(B::kCommand);
    find(invoice);
    deleteShown();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {invoice}), 0) << told();
    close();
    EXPECT_NEAR(left(dep), 1000, 0.005) << told();
    expectAgree(0, "the invoice deleted");

    // Its slip cashed, the deposit is neither cancelled nor deleted, and the window says why.
    const QString why = ZQRes(QStringLiteral("CARD_SLIP_TAKEN")).arg(QStringLiteral("DEP-1"), cashed);
    open(CBILLFrmReceiveEarnest::kCommand);
    find(dep);
    cancelShown();
    EXPECT_EQ(amount("ZQARDeposit", "IsCancel", dep), 0) << told();
    EXPECT_TRUE(ui().Messages().contains(why)) << told();
    deleteShown();
    EXPECT_EQ(count(QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo = ?"), {dep}), 1) << told();
    close();
    expectAgree(0, "the deposit of a cashed slip kept");

    // The cashing deleted, the deposit is cancelled: its slip leaves the register and the counter.
    open(33224);
    find(cashed);
    deleteShown();
    close();
    expectAgree(slip, "the cashing deleted");
    open(CBILLFrmReceiveEarnest::kCommand);
    find(dep);
    cancelShown();
    EXPECT_EQ(amount("ZQARDeposit", "IsCancel", dep), 1) << told();
    close();
    EXPECT_EQ(count(QStringLiteral("ZQCreditCard"), QStringLiteral("CreditCardNo = ?"), {QStringLiteral("DEP-1")}), 0);
    expectAgree(0, "the deposit cancelled");

    // A second deposit's slip cancelled in the register: it stays on the
    // counter, and the cancellation says so; the deposit is then kept.
    const QString second = deposit(*this);
    ASSERT_FALSE(second.isEmpty()) << told();
    payByCard(QStringLiteral("DEP-2"), slip);
    save("ZQARDeposit", second);
    close();
    expectAgree(slip, "the second deposit saved");
    const QString cancelled = chequeStatus(33225, "ZQCreditCancel", QStringLiteral("DEP-2"), book);
    ASSERT_EQ(count(QStringLiteral("ZQCreditCancel"), QStringLiteral("DocNo = ?"), {cancelled}), 1) << told();
    EXPECT_TRUE(frame()->StatusBarText().contains(ZQRes(QStringLiteral("CARD_SLIP_CANCEL_STAYS_ON_HAND"))))
        << frame()->StatusBarText().toStdString();
    close();
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQCreditCard WHERE CreditCardNo = ?"), {QStringLiteral("DEP-2")}), 2);
    EXPECT_NEAR(counter(), slip, 0.005) << "a cancelled slip stays on the customer's slips on hand";
    expectSound("the second deposit's slip cancelled");
    open(CBILLFrmReceiveEarnest::kCommand);
    find(second);
    ui().Clear();
    for (int i = 0; i < 3; ++i)
        ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo = ?"), {second}), 1) << told();
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("CARD_SLIP_TAKEN")).arg(QStringLiteral("DEP-2"), cancelled))) << told();
    ui().Clear();
    close();
    EXPECT_NEAR(counter(), slip, 0.005);
    expectSound("the second deposit kept");
}

// A card slip cancelled in the register before it is cashed puts nothing back
// on the bills its document settled, gives no deposit back and stays on the
// customer's slips on hand: the card company will not pay it, so the customer
// owes it apart from the bills. Its voucher takes it off the card receivables
// to the cancelled slips to collect, wherever the slip came from; before, it
// debited the trade receivables (Dr 1130 / Cr 1135) by the slip's whole
// amount with no debt behind it.
TEST_P(CardSlipsOnHandWindows, ACancelledSlipsVoucherOwesItApartFromTheBillsWhereverTheSlipCameFrom)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    const QString customer = QString::fromLatin1(kCustomer);
    const auto debt = [&] { return sum(QStringLiteral("SELECT COALESCE(DebtAmount, 0) FROM ZQAR WHERE Code = ?"), {customer}); };
    const char* const accounts[] = {"1130", "1135", "1138", "2150"};
    for (size_t i = 0; i < kinds().size(); ++i) {
        const Kind& k = kinds()[i];
        SCOPED_TRACE(k.name);
        const QString slipNo = QStringLiteral("CX-%1").arg(i);
        const QString no = k.keyIn(*this);
        ASSERT_FALSE(no.isEmpty()) << told();
        double slip = 0;
        payByCard(slipNo, slip);
        save(k.table, no);
        close();
        const double face = ZQRound(slip, 2);
        ASSERT_GT(face, 0) << told();
        const double onHand = counter(), owed = debt();
        std::map<std::string, double> held;
        for (const char* a : accounts)
            held[a] = ledger(a);

        const QString cancelled = chequeStatus(33225, "ZQCreditCancel", slipNo, QString::fromLatin1(kBook));
        ASSERT_EQ(count(QStringLiteral("ZQCreditCancel"), QStringLiteral("DocNo = ?"), {cancelled}), 1) << told();
        EXPECT_TRUE(frame()->StatusBarText().contains(ZQRes(QStringLiteral("CARD_SLIP_CANCEL_STAYS_ON_HAND"))))
            << frame()->StatusBarText().toStdString();
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQCreditCard WHERE CreditCardNo = ?"), {slipNo}), 2);
        const QString amount = QString::number(face, 'f', 2);
        EXPECT_EQ(voucherLines(cancelled, 28), (QStringList{QStringLiteral("1138 %1 0.00").arg(amount), QStringLiteral("1135 0.00 %1").arg(amount)}))
            << "the cancellation's voucher";
        const std::map<std::string, double> moved = {{"1130", 0}, {"1135", -face}, {"1138", face}, {"2150", 0}};
        for (const char* a : accounts)
            EXPECT_NEAR(ledger(a) - held[a], moved.at(a), 0.005) << a;
        EXPECT_NEAR(debt(), owed, 0.005) << "the customer's debt";
        EXPECT_NEAR(counter(), onHand, 0.005) << "the customer's slips on hand";
        expectSound("the slip cancelled");
    }
}

// A company made by an earlier version holds the shipped slip cancellation
// format that debited the trade receivables; the log-on that upgrades it
// sends that debit to the cancelled slips to collect, keeps the receivable
// where the chart has no such account, and leaves a format the company
// changed as it is.
TEST_P(CardSlipsOnHandWindows, TheShippedSlipCancellationFormatOfAnOldCompanyIsBroughtUpAtTheLogOn)
{
    if (HasFatalFailure())
        return;
    const auto lines = [this] { return formatRows("CCX01"); };
    EXPECT_EQ(lines(), "1 1138 0 2, 2 1135 1 2");
    const struct {
        const char* name;
        const char* rows;  // the format's lines as the company holds them
        bool chartHas1138; // the chart holds the cancelled slips' account
        const char* after; // the lines after the log-on
    } cases[] = {
        {"as shipped before", "('CCX01', 1, '1130', 0, 2), ('CCX01', 2, '1135', 1, 2)", true, "1 1138 0 2, 2 1135 1 2"},
        {"as the company changed it (a fee line added)", "('CCX01', 1, '1130', 0, 2), ('CCX01', 2, '1135', 1, 2), ('CCX01', 3, '5500', 0, 3)",
         true, "1 1130 0 2, 2 1135 1 2, 3 5500 0 3"},
        {"as shipped, in a chart without the account", "('CCX01', 1, '1130', 0, 2), ('CCX01', 2, '1135', 1, 2)", false,
         "1 1130 0 2, 2 1135 1 2"},
    };
    // The chart's account is taken away last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'CCX01'"));
        exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES %1").arg(QLatin1String(c.rows)));
        if (!c.chartHas1138)
            exec(QStringLiteral("DELETE FROM ZQChartOfAccount WHERE Code = '1138'"));
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'cheques_migrations' AND Number = 169"));
        ui().Clear();
        logOnAgain();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(lines(), c.after);
    }
}

// A company an earlier version kept: the slips of its cash sales raised no
// counter while their cashing took them off, and its deposits' slips raised
// none either; its sample advance format had no line for a card slip. The
// log-on that brings it up to this version counts each customer's slips on
// hand again from the slips documents took and no cashing took off, and
// gives the sample advance format its card lines, so that an advance paid by
// card is kept and its slip comes on the counter.
TEST_P(CardSlipsOnHandWindows, AnOldCompanysCardSlipsOnHandAreCountedAgainAtTheLogOnThatUpgrades)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    double sold = 0, deposited = 0;
    const QString sale = cashSale(*this);
    ASSERT_FALSE(sale.isEmpty()) << told();
    payByCard(QStringLiteral("OLD-1"), sold);
    save("ZQArInvoice", sale);
    close();
    const QString dep = deposit(*this);
    ASSERT_FALSE(dep.isEmpty()) << told();
    payByCard(QStringLiteral("OLD-2"), deposited);
    save("ZQARDeposit", dep);
    close();
    chequeStatus(33224, "ZQCreditPass", QStringLiteral("OLD-1"), QString::fromLatin1(kBook));
    close();
    expectAgree(deposited, "the slips of this version");

    // As the earlier version left them: the cash sale's slip cashed off a counter it never raised, the deposit's not on it.
    exec(QStringLiteral("UPDATE ZQAR SET CreditOnHand = ? WHERE Code = ?"), {-sold, QString::fromLatin1(kCustomer)});
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'ADV01' AND Condition IN (5, 8)"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module IN ('cheques_migrations', 'ledger_migrations') AND Number = 144"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    expectAgree(deposited, "after the log-on");
    EXPECT_EQ(count(QStringLiteral("ZQGLFormatSub"), QStringLiteral("Code = 'ADV01' AND IsDebit = 0 AND ((Condition = 5 AND AccountCode ="
                                                               " '1135') OR (Condition = 8 AND AccountCode = '5500'))")),
              2);

    double advanced = 0;
    const QString adv = advance(*this);
    ASSERT_FALSE(adv.isEmpty()) << told();
    payByCard(QStringLiteral("OLD-3"), advanced);
    save("ZQARDepositSpecial", adv);
    close();
    expectAgree(deposited + advanced, "an advance paid by card after the log-on");
}

// A deposit or an advance paid by cheque and cancelled: its cheque stays in
// the register marked cancelled, out of what the customer holds, so it leaves
// the customer's cheques on hand with it; before, the counter kept it (1,570.00
// on hand against 1,070.00 open in the register once the advance was cancelled).
TEST_P(CardSlipsOnHandWindows, ADepositOrAdvanceCancelledTakesItsChequeOffTheCustomersChequesOnHand)
{
    if (HasFatalFailure())
        return;
    app().ZQOption[14] = 1; // the clerk may cancel documents
    const QString customer = QString::fromLatin1(kCustomer);
    const auto agree = [&](const std::string& when) {
        double open = 0;
        ASSERT_TRUE(CMyDlgRecalcCheque::ChequesOnHand(db(), 0, customer, open));
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) FROM ZQAR WHERE Code = ?"), {customer}), open, 0.005)
            << when << ": the customer's cheques on hand against the cheques open in the register";
        expectSound(when);
    };
    double held = 0;
    for (size_t i = 2; i < kinds().size(); ++i) {
        const Kind& k = kinds()[i];
        SCOPED_TRACE(k.name);
        const QString cheque = QStringLiteral("CQ-%1").arg(i);
        const QString no = k.keyIn(*this);
        ASSERT_FALSE(no.isEmpty()) << told();
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), -1, QString(), 0, 0});
        key(Qt::Key_F7);
        save(k.table, no);
        close();
        held += number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {cheque});
        agree("saved");
        open(k.command);
        find(no);
        ui().Clear();
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDYES);
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(amount(k.table, "IsCancel", no), 1) << told();
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), ZQChqIn::Cancelled);
        agree("cancelled");
    }
    EXPECT_GT(held, 0);
}

// A deposit saved, the form starts the next one: Ctrl+F5 there has no saved
// deposit to cancel and says so (it said the document had been changed or
// deleted by another user), cancelling nothing; the saved deposit, found
// again, is cancelled and its slip leaves the counter.
TEST_P(CardSlipsOnHandWindows, CtrlF5OnTheNextDepositSaysItIsNotSavedAndCancelsNothing)
{
    if (HasFatalFailure())
        return;
    app().ZQOption[14] = 1; // the clerk may cancel documents
    const QString no = deposit(*this);
    ASSERT_FALSE(no.isEmpty()) << told();
    double slip = 0;
    payByCard(QStringLiteral("NEXT-1"), slip);
    save("ZQARDeposit", no);
    expectAgree(slip, "saved");
    ui().Clear();
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDYES);
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("CANCEL_NOT_SAVED")))) << told();
    EXPECT_EQ(amount("ZQARDeposit", "IsCancel", no), 0) << told();
    ui().Clear();
    expectAgree(slip, "Ctrl+F5 on the next deposit");
    find(no);
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDYES);
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(amount("ZQARDeposit", "IsCancel", no), 1) << told();
    close();
    expectAgree(0, "the saved deposit cancelled");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(CardSlipsOnHandWindows);
