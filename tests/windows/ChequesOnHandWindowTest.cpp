// The cheques a cash sale or an other income takes and an other expense pays
// are on the partner's cheques on hand from the save until a cheque document settles
// them, as a receipt's and a payment's are: the counter agrees with the
// register's cheques still open after the save, after a change saved again,
// after the cheque is cleared, and after a second document is cancelled
// (which takes its cheque off the register's open ones and off the counter).

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CCASHFrmOtherVoucher.h"
#include "CCASHFrmOtherVouchers.h"
#include "CCQFrmBaseTransStatus.h"
#include "CCQFrmChqRegister.h"
#include "CLIBDlgReceiveChq.h"
#include "CLIBDlgReceiveCredit.h"
#include "CLIBDlgReceiveMoney.h"
#include "ZQDepositForm.h"
#include "CMyDlgRecalcCheque.h"
#include "ZQBooksCheck.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQVoucherLineGrid.h"
#include "ZQXHelpers.h"
#include "ZQChequeStatus.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <span>

namespace {

const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kItem[] = "CHQ-1";
const char kBook[] = "101-1-11111-1";       // the sample's bank book of transfers
const char kChequeBook[] = "102-3-22222-2"; // the one its cheques are drawn on

class ChequesOnHandWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    // One kind of document that takes (or pays) a cheque: its form keyed up to
    // its money, which the cheque pays whole; the money key; its table.
    struct Kind {
        const char* name;
        quint32 command;
        const char* table;
        bool paid; // the cheque paid out (ZQChqOut, the supplier's counter)
        int numberId, changedId; // the number, a field changed for a second save
        std::function<QString(ChequesOnHandWindows&, CBaseFormView*&)> keyIn; // the number, the amount in the form
        quint32 clearing;
        const char* clearingTable;
    };

    // The documents that take or pay a cheque, each with its cheque
    // document that clears it.
    static std::span<const Kind> kinds()
    {
        static const Kind kinds[] = {
            {"cash sale", CBILLFrmBilling::kCommand, "ZQArInvoice", false, CBILLFrmBilling::IDC_DOCNO, CBILLFrmBilling::IDC_CONTACT,
             [](ChequesOnHandWindows& t, CBaseFormView*& f) { return cashSale(t, f, 1); }, 33219, "ZQChqInPass"},
            {"other expense", 33292, "ZQOtherExpense", true, CCASHFrmOtherExpense::IDC_DOCNO, CCASHFrmOtherExpense::IDC_DESCRIPTION,
             [](ChequesOnHandWindows& t, CBaseFormView*& f) { return otherVoucher(t, f, true, 1000); }, 33222, "ZQChqOutPass"},
            {"other income", 33291, "ZQOtherIncome", false, CCASHFrmOtherIncome::IDC_DOCNO, CCASHFrmOtherIncome::IDC_DESCRIPTION,
             [](ChequesOnHandWindows& t, CBaseFormView*& f) { return otherVoucher(t, f, false, 800); }, 33219, "ZQChqInPass"},
        };
        return kinds;
    }

    double counter(const Kind& k)
    {
        return number(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) FROM %1 WHERE Code = ?").arg(k.paid ? "ZQAP" : "ZQAR"),
                      {QString::fromLatin1(k.paid ? kSupplier : kCustomer)});
    }
    double stillOpen(const Kind& k)
    {
        return number(k.paid ? QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqOut WHERE ApCode = ? AND COALESCE(Status, 0) = 0")
                             : QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqIn WHERE ArCode = ? AND COALESCE(Status, 0) IN (0, 1)"),
                      {QString::fromLatin1(k.paid ? kSupplier : kCustomer)});
    }
    void expectAgree(const Kind& k, double open, const std::string& when)
    {
        EXPECT_NEAR(stillOpen(k), open, 0.005) << when << ": the register's cheques still open";
        EXPECT_NEAR(counter(k), stillOpen(k), 0.005) << when << ": the cheques on hand against the register";
        expectSound(when);
    }
    // The document's money: one cheque of the whole amount.
    void payByCheque(const Kind& k, const QString& cheque, double amount)
    {
        answerMoney({k.paid ? QString::fromLatin1(kChequeBook) : QStringLiteral("BBL"), k.paid ? QString() : QStringLiteral("0001"),
                     cheque, QDate::currentDate(), amount, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }

    // A cash sale paid whole by the customer's cheque, saved and closed: its
    // number, and the cheque's face in face.
    QString saleByCheque(const QString& cheque, double& face)
    {
        const Kind& sale = kinds()[0];
        CBaseFormView* f = nullptr;
        const QString bill = sale.keyIn(*this, f);
        face = f ? net(f, sale) : 0;
        EXPECT_GT(face, 0) << told();
        if (!f || face <= 0)
            return QString();
        payByCheque(sale, cheque, face);
        save(sale.table, bill);
        close();
        return bill;
    }

    // A document found on its form opened from the menu and cancelled with
    // Ctrl+F5, the clerk typing YES and answering yes; the form closed.
    void cancelOnItsForm(quint32 command, const char* table, const QString& no)
    {
        ASSERT_NE(qobject_cast<CBaseFormView*>(open(command)), nullptr);
        find(no);
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDYES);
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(amount(table, "IsCancel", no), 1) << told();
        close();
    }

    // The cheque recalculation of the register, run from its menu command on
    // the one cheque.
    void recalculate(const Kind& k, const QString& cheque)
    {
        QString finished;
        ui().AnswerModal([&finished, &k, cheque](QDialog* d) {
            auto* tool = qobject_cast<CMyDlgRecalcCheque*>(d);
            if (!tool)
                return int(IDCANCEL);
            tool->GetDlgItemT<QRadioButton>(k.paid ? CMyDlgRecalcCheque::IDC_CHQ_OUT : CMyDlgRecalcCheque::IDC_CHQ_IN)->click();
            tool->GetDlgItemT<CBMergeEdit>(CMyDlgRecalcCheque::IDC_FROM_CHQ)->SetData(cheque);
            tool->GetDlgItemT<QPushButton>(CMyDlgRecalcCheque::IDC_START)->click();
            finished = tool->GetDlgItemText(CMyDlgRecalcCheque::IDC_STATUS);
            return int(IDCANCEL);
        });
        open(32995);
        EXPECT_EQ(finished, "Process Cheque Finish!!!") << told();
    }

    // The money dialog (F7) of a receipt answered with a cheque of the bank
    // for the amount given and one card slip of the bank for the rest of
    // what is due; no cash.
    void payByChequeAndSlip(const QString& cheque, double amount, const QString& slip)
    {
        ui().AnswerModal([cheque, amount, slip](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg || !dlg->CashPage || !dlg->ChequePage || !dlg->CardPage)
                return int(IDCANCEL);
            dlg->show();
            settle();
            fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QStringLiteral("0.00"));
            auto* tabs = dlg->GetDlgItemT<QTabWidget>(1079);
            if (tabs)
                tabs->setCurrentWidget(dlg->ChequePage);
            settle();
            CLIBDlgReceiveChq* chq = dlg->ChequePage;
            fill(chq->Field(CLIBDlgReceiveChq::IdBank), QStringLiteral("BBL"));
            fill(chq->Field(CLIBDlgReceiveChq::IdBranch), QStringLiteral("0001"));
            fill(chq->Field(CLIBDlgReceiveChq::IdNumber), cheque);
            fill(chq->Field(CLIBDlgReceiveChq::IdDueDate), typedDate(QDate::currentDate()));
            fill(chq->Field(CLIBDlgReceiveChq::IdAmount), QString::number(amount, 'f', 2));
            if (auto* b = chq->GetDlgItemT<QPushButton>(1987))
                QTest::mouseClick(b, Qt::LeftButton);
            settle();
            if (tabs)
                tabs->setCurrentWidget(dlg->CardPage);
            settle();
            CLIBDlgReceiveCredit* card = dlg->CardPage;
            fill(card->Field(CLIBDlgReceiveCredit::IdNumber), slip);
            fill(card->Field(CLIBDlgReceiveCredit::IdBank), QStringLiteral("BBL"));
            fill(card->Field(CLIBDlgReceiveCredit::IdAmount), QString::number(dlg->AmountDue - amount, 'f', 2));
            if (auto* b = card->GetDlgItemT<QPushButton>(1987))
                QTest::mouseClick(b, Qt::LeftButton);
            settle();
            if (auto* ok = dlg->GetDlgItemT<QPushButton>(1008))
                QTest::mouseClick(ok, Qt::LeftButton);
            settle();
            dlg->hide();
            return dlg->Result();
        });
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }

    // A cash sale of qty units of the item to the customer.
    static QString cashSale(ChequesOnHandWindows& t, CBaseFormView*& form, int qty)
    {
        QString no;
        form = t.typeCashSale(kCustomer, kItem, QString::number(qty), no);
        return form ? no : QString();
    }
    // An other expense of the amount (rent against the cheques issued), or
    // an other income (the cheques received against other income).
    static QString otherVoucher(ChequesOnHandWindows& t, CBaseFormView*& form, bool expense, int amount)
    {
        using E = CCASHFrmOtherExpense;
        using I = CCASHFrmOtherIncome;
        auto* f = t.open<CCASHFrmOtherVoucher>(expense ? 33292 : 33291);
        form = f;
        if (!f)
            return QString();
        const QString no = t.drawNumber(f, expense ? int(E::IDC_DOCNO) : int(I::IDC_DOCNO));
        t.chooseCode(f, expense ? int(E::IDC_GLBOOK) : int(I::IDC_GLBOOK), QString::fromLatin1(expense ? "PV" : "RV"));
        t.typeInto(f, expense ? int(E::IDC_APCODE) : int(I::IDC_ARCODE), QString::fromLatin1(expense ? kSupplier : kCustomer));
        const struct {
            const char* account;
            int col;
        } lines[2][2] = {{{"1140", ZQVoucherLineGrid::ColDebit}, {"4200", ZQVoucherLineGrid::ColCredit}},
                         {{"5200", ZQVoucherLineGrid::ColDebit}, {"2120", ZQVoucherLineGrid::ColCredit}}};
        auto* g = f->GetDlgItemT<CBInputListWnd>(expense ? int(E::IDC_GRID) : int(I::IDC_GRID));
        for (int row = 0; row < 2; ++row) {
            t.typeCell(g, ZQVoucherLineGrid::ColAccount, row, QString::fromLatin1(lines[expense][row].account));
            t.typeCell(g, lines[expense][row].col, row, QString::number(amount));
        }
        return no;
    }
    // The amount the form asks to be paid.
    static double net(CBaseFormView* f, const Kind& k)
    {
        return MoneyValue(f->GetDlgItemText(k.command == CBILLFrmBilling::kCommand ? int(CBILLFrmBilling::IDC_NET)
                                            : k.paid                              ? int(CCASHFrmOtherExpense::IDC_TOTAL)
                                                                                  : int(CCASHFrmOtherIncome::IDC_TOTAL)),
                          2, 0);
    }
};

TEST_P(ChequesOnHandWindows, TheChequeOfACashSaleAnOtherExpenseOrIncomeIsOnHandUntilClearedOrItsDocumentCancelled)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const QString prefix = QString::fromLatin1(k.table).mid(2, 5) + QLatin1Char('-');

        // Saved with its cheque: on hand at the cheque's face.
        CBaseFormView* f = nullptr;
        const QString no = k.keyIn(*this, f);
        ASSERT_NE(f, nullptr);
        const double face = net(f, k);
        ASSERT_GT(face, 0) << told();
        payByCheque(k, prefix + QStringLiteral("1"), face);
        save(k.table, no);
        close();
        expectAgree(k, face, "saved");

        // Found, changed and saved again: the cheque counts once.
        f = qobject_cast<CBaseFormView*>(open(k.command));
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(k.numberId).trimmed(), no) << told();
        typeInto(f, k.changedId, QStringLiteral("again"));
        bar(ZQRecCmd::Save);
        close();
        expectAgree(k, face, "saved again");

        // Put wrong by hand, the counter is recounted by the cheque recalculation.
        exec(QStringLiteral("UPDATE %1 SET ChqOnHand = 12345 WHERE Code = ?").arg(k.paid ? "ZQAP" : "ZQAR"),
             {QString::fromLatin1(k.paid ? kSupplier : kCustomer)});
        recalculate(k, prefix + QStringLiteral("1"));
        expectAgree(k, face, "recalculated");

        // Cleared: no longer on hand.
        const QString cleared = chequeStatus(k.clearing, k.clearingTable, prefix + QStringLiteral("1"),
                                             QString::fromLatin1(k.paid ? kChequeBook : kBook));
        ASSERT_EQ(count(QLatin1String(k.clearingTable), QStringLiteral("DocNo = ?"), {cleared}), 1) << told();
        close();
        expectAgree(k, 0, "cleared");

        // A second one saved, then cancelled through its form: its cheque leaves the counter with it.
        const QString second = k.keyIn(*this, f);
        ASSERT_NE(f, nullptr);
        payByCheque(k, prefix + QStringLiteral("2"), net(f, k));
        save(k.table, second);
        expectAgree(k, face, "the second saved");
        find(second);
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDYES);
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(amount(k.table, "IsCancel", second), 1) << told();
        close();
        expectAgree(k, 0, "the second cancelled");
        // The recalculation keeps it cancelled: named by no status document,
        // it was cancelled with its document, and back on hand it could be
        // deposited or cleared against money the cancel took back.
        const char* reg = k.paid ? "ZQChqOut" : "ZQChqIn";
        const int cancelled = k.paid ? 2 : 4;
        const QString where = QStringLiteral("ChqNumber = ?");
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM %1 WHERE %2").arg(QLatin1String(reg), where), {prefix + QStringLiteral("2")}),
                  cancelled);
        recalculate(k, prefix + QStringLiteral("2"));
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM %1 WHERE %2").arg(QLatin1String(reg), where), {prefix + QStringLiteral("2")}),
                  cancelled)
            << "put back on hand by the recalculation";
        expectAgree(k, 0, "the second cancelled, recalculated");
    }
}

// Every cheque of the registers is held by the money row of the document that
// took or paid it, on hand or cleared: a money row lost under a cheque is
// named by the books check. A cheque typed into the register itself (brought
// forward) has no document and is not named.
TEST_P(ChequesOnHandWindows, AChequeOnHandOrClearedWhoseMoneyRowIsLostIsNamedByTheBooksCheck)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    struct Lost {
        const Kind* kind;
        QString cheque;
        bool cleared;
    };
    QList<Lost> lost;
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const QString prefix = QString::fromLatin1(k.table).mid(2, 5) + QLatin1Char('-');
        for (const bool cleared : {false, true}) {
            CBaseFormView* f = nullptr;
            const QString no = k.keyIn(*this, f);
            ASSERT_NE(f, nullptr);
            const QString cheque = prefix + (cleared ? QStringLiteral("C") : QStringLiteral("H"));
            payByCheque(k, cheque, net(f, k));
            save(k.table, no);
            close();
            if (cleared) {
                const QString doc = chequeStatus(k.clearing, k.clearingTable, cheque, QString::fromLatin1(k.paid ? kChequeBook : kBook));
                ASSERT_EQ(count(QLatin1String(k.clearingTable), QStringLiteral("DocNo = ?"), {doc}), 1) << told();
                close();
            }
            expectSound(cleared ? "saved and cleared" : "saved");
            lost.push_back({&k, cheque, cleared});
        }
    }
    exec(QStringLiteral("INSERT INTO ZQChqIn (ChqNumber, BankCode, BankBranchCode, ArCode, ReceiveDate, Amount, Balance, Status, SaveFrom)"
                        " VALUES ('FWD-1', 'BBL', '0001', ?, '2026-01-01', 500, 0, 0, 4)"),
         {QString::fromLatin1(kCustomer)});
    const QStringList sound = ZQCheckBooks(db());
    EXPECT_FALSE(sound.join('\n').contains(QStringLiteral("FWD-1"))) << sound.join('\n').toStdString();

    for (const Lost& l : std::as_const(lost))
        exec(QStringLiteral("DELETE FROM %1 WHERE PaymentType = 2 AND RefNo = ?").arg(l.kind->paid ? "ZQPayMoney" : "ZQRecMoney"),
             {l.cheque});
    const QStringList broken = ZQCheckBooks(db());
    for (const Lost& l : std::as_const(lost)) {
        SCOPED_TRACE(l.kind->name);
        SCOPED_TRACE(l.cleared ? "cleared" : "on hand");
        EXPECT_TRUE(broken.join('\n').contains(QStringLiteral("cheque %1 (%2").arg(l.cheque, l.kind->paid ? "ZQChqOut" : "ZQChqIn")))
            << broken.join('\n').toStdString();
    }
    EXPECT_FALSE(broken.join('\n').contains(QStringLiteral("FWD-1"))) << "brought forward";
    ZQSkipBooksCheck();
}

// A credit sale received by a cheque that the bank cleared and then returned:
// the receipt keeps the sale settled, and no road brings the debt back
// while the cheque is returned or deposited again: the receipt's cancel and
// delete are refused, the window saying why; the books agree after every
// step (the cheque documents' vouchers with them).
TEST_P(ChequesOnHandWindows, AReceiptWhoseChequeTheBankReturnedKeepsItsSaleSettledAndSaysWhyItIsNotCancelled)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    const QString bill = creditSale(kCustomer, 0, kItem, "1");
    ASSERT_FALSE(bill.isEmpty());
    const QString cheque = QStringLiteral("RC-77");
    QString no;
    ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no), nullptr);
    answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), -1, QString(), 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    const auto debt = [this] { return number(QStringLiteral("SELECT COALESCE(DebtAmount, 0) FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}); };
    const double owed = debt();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", bill), 0) << told();
    expectSound("received by cheque");
    chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook));
    close();
    expectSound("cleared");

    const struct {
        const char* name;
        quint32 command;
        const char* table;
        const char* refusal;
    } states[] = {{"returned by the bank", 33489, "ZQChqInReturn", "NOT_CANCEL_CHQRETURN"},
                  {"deposited again", 33490, "ZQChqInDeposit2", "NOT_CANCEL_CHQRETDEP"}};
    const auto returned = [this] { return number(QStringLiteral("SELECT COALESCE(ChqReturn, 0) FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}); };
    const double face = number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {cheque});
    EXPECT_GT(face, 0);
    for (const auto& st : states) {
        SCOPED_TRACE(st.name);
        const QString doc = chequeStatus(st.command, st.table, cheque, QString::fromLatin1(kBook));
        close();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {doc}), 1) << "its voucher; " << told();
        // The customer's returned cheques hold the cheque while the bank has it back.
        EXPECT_DOUBLE_EQ(returned(), QLatin1String(st.table) == QLatin1String("ZQChqInReturn") ? face : 0.0);
        expectSound(st.name);
        EXPECT_TRUE(cancelFound(33148, no).contains(ZQRes(QLatin1String(st.refusal)))) << told();
        EXPECT_EQ(amount("ZQReceipt1", "IsCancel", no), 0) << told();
        deleteFound(33148, no);
        EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 1) << "the receipt is kept";
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", bill), 0) << "the sale stays settled";
        EXPECT_EQ(debt(), owed);
        expectSound(std::string(st.name) + ", the receipt kept");
    }

    // A counter of returned cheques that no longer agrees with the register is named by the books check.
    exec(QStringLiteral("UPDATE ZQAR SET ChqReturn = ? WHERE Code = ?"), {face, QString::fromLatin1(kCustomer)});
    const QString broken = ZQCheckBooks(db()).join('\n');
    EXPECT_TRUE(broken.contains(QStringLiteral("ZQAR %1: returned cheques").arg(QLatin1String(kCustomer)))) << broken.toStdString();
    exec(QStringLiteral("UPDATE ZQAR SET ChqReturn = 0 WHERE Code = ?"), {QString::fromLatin1(kCustomer)});
}

// The customer's returned cheques and the supplier's cancelled cheques
// (ChqReturn) are rebuilt by the cheque recalculation from the register, by
// the rule the books check asks: after every ordinary step a recalculation
// changes neither figure, and a figure spoilt by hand comes back to the
// register's. Before, the recalculation left a spoilt figure as it was.
// By hand: the cash sale's cheque returned by the bank: returned = its face;
//   deposited again: 0; the other expense's cheque of 1,000.00 cancelled:
//   cancelled = 1,000.00; the cancellation deleted: 0
TEST_P(ChequesOnHandWindows, TheChequeRecalculationRebuildsTheReturnedAndCancelledCheques)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    const auto figures = [this](const Kind& k) {
        const QString sql = QStringLiteral("SELECT COALESCE(%2, 0) FROM %1 WHERE Code = ?").arg(k.paid ? "ZQAP" : "ZQAR");
        const QVariantList code{QString::fromLatin1(k.paid ? kSupplier : kCustomer)};
        return std::pair{ZQRound(number(sql.arg(QStringLiteral("ChqOnHand")), code), 2), ZQRound(number(sql.arg(QStringLiteral("ChqReturn")), code), 2)};
    };
    // The figure the step leaves, which the recalculation keeps; then spoilt
    // by hand and recalculated back to it.
    const auto expectRebuilt = [&](const Kind& k, const QString& cheque, double returned, const std::string& when) {
        SCOPED_TRACE(when);
        const auto before = figures(k);
        EXPECT_NEAR(before.second, returned, 0.005) << "the step's returned (cancelled) cheques";
        recalculate(k, cheque);
        EXPECT_EQ(figures(k), before) << "moved by a recalculation after the step";
        exec(QStringLiteral("UPDATE %1 SET ChqReturn = 12345 WHERE Code = ?").arg(k.paid ? "ZQAP" : "ZQAR"),
             {QString::fromLatin1(k.paid ? kSupplier : kCustomer)});
        recalculate(k, cheque);
        EXPECT_EQ(figures(k), before) << "a spoilt figure recalculated";
        expectSound(when);
    };

    // The customer's cheque of a cash sale, cleared, returned, deposited again.
    const Kind& sale = kinds()[0];
    const QString received = QStringLiteral("RET-1");
    double face = 0;
    ASSERT_FALSE(saleByCheque(received, face).isEmpty());
    CBaseFormView* f = nullptr;
    expectRebuilt(sale, received, 0, "received");
    const struct {
        const char* name;
        quint32 command;
        const char* table;
        bool returned;
    } steps[] = {{"cleared", 33219, "ZQChqInPass", false}, {"returned by the bank", 33489, "ZQChqInReturn", true},
                 {"deposited again", 33490, "ZQChqInDeposit2", false}};
    for (const auto& st : steps) {
        ASSERT_FALSE(chequeStatus(st.command, st.table, received, QString::fromLatin1(kBook)).isEmpty()) << told();
        close();
        expectRebuilt(sale, received, st.returned ? face : 0, st.name);
    }

    // The supplier's cheque of an other expense, cancelled, the cancellation deleted.
    const Kind& expense = kinds()[1];
    const QString voucher = expense.keyIn(*this, f);
    ASSERT_NE(f, nullptr);
    const QString paid = QStringLiteral("RET-2");
    payByCheque(expense, paid, net(f, expense));
    save(expense.table, voucher);
    close();
    expectRebuilt(expense, paid, 0, "paid");
    const QString cancel = cancelPaidCheque(QString::fromLatin1(kChequeBook), paid, false);
    ASSERT_FALSE(cancel.isEmpty()) << told();
    expectRebuilt(expense, paid, 1000, "cancelled");
    deleteFound(33223, cancel);
    EXPECT_EQ(count(QStringLiteral("ZQChqOutCancel"), QStringLiteral("DocNo = ?"), {cancel}), 0) << told();
    expectRebuilt(expense, paid, 0, "the cancellation deleted");
}

// A partner's cheques on hand and returned (cancelled) cheques are what the
// register holds after every cheque document, whatever the figure was before
// it: the engine recounts them by the rule of the cheque recalculation rather
// than moving them by the face, so a figure an earlier version or a lost
// statement left wrong comes right at the partner's next cheque document, and
// no road can leave it apart. Before, the engine added and took the face, and
// the spoilt figure stayed spoilt through every document.
// A returned cheque counts on the returned cheques only while it stands
// returned: deposited again it leaves them, returned once more it is counted
// once, not twice.
// By hand (the cash sale's cheque, face F): spoilt to on hand F + 500 and
// returned 300; cleared: on hand 0, returned 0; returned by the bank: F;
// deposited again: 0; returned again: F; that return deleted: 0 (deposited
// again). The other expense's cheque of 1,000.00, spoilt to issued 1,250.00
// and cancelled 90.00: cancelled: issued 0, cancelled 1,000.00; the
// cancellation deleted: issued 1,000.00, cancelled 0; its own document then
// cancelled: issued 0, cancelled 0 (the document's cancel puts nothing on the
// supplier's cancelled cheques).
TEST_P(ChequesOnHandWindows, TheCountersAreTheRegistersAfterEveryChequeDocumentWhateverTheyWereBefore)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    const auto figure = [this](const Kind& k, const char* column) {
        return ZQRound(number(QStringLiteral("SELECT COALESCE(%2, 0) FROM %1 WHERE Code = ?").arg(k.paid ? "ZQAP" : "ZQAR", QLatin1String(column)),
                              {QString::fromLatin1(k.paid ? kSupplier : kCustomer)}),
                       2);
    };
    const auto spoil = [this](const Kind& k, double onHand, double returned) {
        exec(QStringLiteral("UPDATE %1 SET ChqOnHand = ?, ChqReturn = ? WHERE Code = ?").arg(k.paid ? "ZQAP" : "ZQAR"),
             {onHand, returned, QString::fromLatin1(k.paid ? kSupplier : kCustomer)});
    };
    const auto expectFigures = [&](const Kind& k, const QString& cheque, double onHand, double returned, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(figure(k, "ChqOnHand"), onHand, 0.005) << "cheques on hand";
        EXPECT_NEAR(figure(k, "ChqReturn"), returned, 0.005) << "returned (cancelled) cheques";
        recalculate(k, cheque);
        EXPECT_NEAR(figure(k, "ChqOnHand"), onHand, 0.005) << "moved by a recalculation";
        EXPECT_NEAR(figure(k, "ChqReturn"), returned, 0.005) << "moved by a recalculation";
        expectSound(when);
    };

    const Kind& sale = kinds()[0];
    const QString received = QStringLiteral("CNT-1");
    double face = 0;
    ASSERT_FALSE(saleByCheque(received, face).isEmpty());
    CBaseFormView* f = nullptr;
    expectFigures(sale, received, face, 0, "received");
    spoil(sale, face + 500, 300);
    const QString book = QString::fromLatin1(kBook);
    ASSERT_FALSE(chequeStatus(33219, "ZQChqInPass", received, book).isEmpty()) << told();
    close();
    expectFigures(sale, received, 0, 0, "cleared after the figures were spoilt");
    ASSERT_FALSE(chequeStatus(33489, "ZQChqInReturn", received, book).isEmpty()) << told();
    close();
    expectFigures(sale, received, 0, face, "returned by the bank");
    ASSERT_FALSE(chequeStatus(33490, "ZQChqInDeposit2", received, book).isEmpty()) << told();
    close();
    expectFigures(sale, received, 0, 0, "deposited again");
    const QString again = chequeStatus(33489, "ZQChqInReturn", received, book);
    ASSERT_FALSE(again.isEmpty()) << told();
    close();
    expectFigures(sale, received, 0, face, "returned again");
    deleteFound(33489, again);
    EXPECT_EQ(count(QStringLiteral("ZQChqInReturn"), QStringLiteral("DocNo = ?"), {again}), 0) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {received}), ZQChqIn::Redeposited);
    expectFigures(sale, received, 0, 0, "the second return deleted");

    const Kind& expense = kinds()[1];
    const QString voucher = expense.keyIn(*this, f);
    ASSERT_NE(f, nullptr);
    const QString paid = QStringLiteral("CNT-2");
    payByCheque(expense, paid, net(f, expense));
    save(expense.table, voucher);
    close();
    expectFigures(expense, paid, 1000, 0, "paid");
    spoil(expense, 1250, 90);
    const QString cancel = cancelPaidCheque(QString::fromLatin1(kChequeBook), paid, false);
    ASSERT_FALSE(cancel.isEmpty()) << told();
    expectFigures(expense, paid, 0, 1000, "cancelled after the figures were spoilt");
    deleteFound(33223, cancel);
    EXPECT_EQ(count(QStringLiteral("ZQChqOutCancel"), QStringLiteral("DocNo = ?"), {cancel}), 0) << told();
    expectFigures(expense, paid, 1000, 0, "the cancellation deleted");
    // The document that paid the cheque cancelled: the cheque goes with it,
    // off the cheques issued, and (as the cancel of a payment moves no
    // balance) not onto the supplier's cancelled cheques.
    cancelOnItsForm(expense.command, expense.table, voucher);
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {paid}), ZQChqOut::Cancelled);
    expectFigures(expense, paid, 0, 0, "its document cancelled");
}

// A receipt taking a cheque and a card slip, a deposit taking a cheque and a
// cheque typed into the register leave the customer's cheques on hand and
// returned cheques at what the register holds after every save, save again
// and delete, whatever the figures were before: the figures are recounted by
// the rule of the cheque recalculation, which then changes nothing. The
// receipt's slip is on the slips on hand once however often it is saved.
// Before, these documents moved the figures by plus and minus the face, so
// that a figure an earlier version or a lost statement left wrong stayed
// wrong through them.
// By hand: spoilt before each step to on hand 777.00 and returned 333.00;
// the receipt of a credit sale, a cheque of 500.00 and a slip of the rest:
// on hand 500.00, returned 0; saved again: the same; deleted: 0 and 0. The
// deposit of 1,000.00 and its VAT by a cheque of 1,070.00: 1,070.00; saved
// again: the same; deleted: 0. The register's cheque of 2,000.00: 2,000.00;
// changed to 2,500.00: 2,500.00; deleted: 0.
TEST_P(ChequesOnHandWindows, TheReceiptsDepositsAndRegistersChequesRecountTheFiguresWhateverTheyWereBefore)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    const QString customer = QString::fromLatin1(kCustomer);
    const auto figure = [&](const char* column) {
        return ZQRound(number(QStringLiteral("SELECT COALESCE(%1, 0) FROM ZQAR WHERE Code = ?").arg(QLatin1String(column)), {customer}), 2);
    };
    const auto spoil = [&] { exec(QStringLiteral("UPDATE ZQAR SET ChqOnHand = 777, ChqReturn = 333 WHERE Code = ?"), {customer}); };
    const double slipsBefore = figure("CreditOnHand");
    const auto expectRegister = [&](const QString& cheque, double onHand, double slips, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(figure("ChqOnHand"), onHand, 0.005) << "cheques on hand; " << told();
        EXPECT_NEAR(figure("ChqReturn"), 0, 0.005) << "returned cheques";
        EXPECT_NEAR(figure("CreditOnHand"), slipsBefore + slips, 0.005) << "card slips on hand";
        recalculate(kinds()[0], cheque);
        EXPECT_NEAR(figure("ChqOnHand"), onHand, 0.005) << "moved by the recalculation";
        EXPECT_NEAR(figure("ChqReturn"), 0, 0.005) << "moved by the recalculation";
        expectSound(when);
    };
    // A stored document found on its form, a field changed and saved again.
    const auto saveAgain = [&](quint32 command, const QString& no, int field) {
        auto* f = qobject_cast<CBaseFormView*>(open(command));
        ASSERT_NE(f, nullptr);
        find(no);
        typeInto(f, field, QStringLiteral("again"));
        spoil();
        bar(ZQRecCmd::Save);
        close();
    };

    {
        SCOPED_TRACE("the receipt");
        const QString bill = creditSale(kCustomer, 0, kItem, "2");
        ASSERT_FALSE(bill.isEmpty());
        QString no;
        ASSERT_NE(receiveDocument(customer, bill, QString(), no), nullptr);
        payByChequeAndSlip(QStringLiteral("RCS-1"), 500, QStringLiteral("SLIP-1"));
        spoil();
        save("ZQReceipt1", no);
        close();
        const double slip = number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQCreditCard WHERE CreditCardNo = 'SLIP-1'"));
        EXPECT_GT(slip, 0) << told();
        expectRegister(QStringLiteral("RCS-1"), 500, slip, "saved");
        saveAgain(33148, no, CARFrmZQReceipt1View::IDC_REMARK);
        expectRegister(QStringLiteral("RCS-1"), 500, slip, "saved again");
        spoil();
        deleteFound(33148, no);
        EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        expectRegister(QStringLiteral("RCS-1"), 0, 0, "deleted");
    }
    {
        SCOPED_TRACE("the deposit");
        using D = ZQDepositForm;
        auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, customer);
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("DEP-1"), QDate::currentDate(), -1, QString(), 0, 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        spoil();
        save("ZQARDeposit", no);
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = 'DEP-1'")), 1070, 0.005) << told();
        expectRegister(QStringLiteral("DEP-1"), 1070, 0, "saved");
        saveAgain(CBILLFrmReceiveEarnest::kCommand, no, D::IDC_REMARK);
        expectRegister(QStringLiteral("DEP-1"), 1070, 0, "saved again");
        spoil();
        deleteFound(CBILLFrmReceiveEarnest::kCommand, no);
        EXPECT_EQ(count(QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        expectRegister(QStringLiteral("DEP-1"), 0, 0, "deleted");
    }
    {
        SCOPED_TRACE("the register");
        using G = ZQChqRegisterForm;
        auto* f = open<G>(33215);
        ASSERT_NE(f, nullptr);
        typeInto(f, G::IDC_PARTNER, customer);
        typeInto(f, G::IDC_DUEDATE, typedDate(QDate::currentDate()));
        typeInto(f, G::IDC_NUMBER, QStringLiteral("REG-1"));
        chooseCode(f, G::IDC_BANK, QStringLiteral("BBL"));
        chooseCode(f, G::IDC_BRANCH, QStringLiteral("0001"));
        typeInto(f, G::IDC_AMOUNT, QStringLiteral("2000"));
        spoil();
        bar(ZQRecCmd::Save);
        close();
        ASSERT_EQ(count(QStringLiteral("ZQChqIn"), QStringLiteral("ChqNumber = 'REG-1'")), 1) << told();
        expectRegister(QStringLiteral("REG-1"), 2000, 0, "saved");
        f = open<G>(33215);
        ASSERT_NE(f, nullptr);
        find(QStringLiteral("REG-1"));
        ASSERT_EQ(f->GetDlgItemText(G::IDC_NUMBER).trimmed(), QStringLiteral("REG-1")) << told();
        typeInto(f, G::IDC_AMOUNT, QStringLiteral("2500"));
        spoil();
        bar(ZQRecCmd::Save);
        close();
        expectRegister(QStringLiteral("REG-1"), 2500, 0, "changed");
        spoil();
        deleteFound(33215, QStringLiteral("REG-1"));
        EXPECT_EQ(count(QStringLiteral("ZQChqIn"), QStringLiteral("ChqNumber = 'REG-1'")), 0) << told();
        expectRegister(QStringLiteral("REG-1"), 0, 0, "deleted");
    }
}

// The cheque recalculation rebuilds the figures of every customer and
// supplier, not only of those its cheques name: a figure left on a partner
// who has no cheque in the register is set to 0, and a figure never given
// (NULL) is left NULL, as nothing. Before, the partner without cheques kept
// its spoilt figures.
// By hand: customer C0009 with no cheque, cheques on hand 700.00 and returned
// 500.00: both 0; customer C0010, both NULL: both NULL; supplier V0009 with no
// cheque, issued 250.00 and cancelled 90.00: both 0.
TEST_P(ChequesOnHandWindows, TheChequeRecalculationRebuildsEveryPartnerThoseWithoutChequesToo)
{
    if (HasFatalFailure())
        return;
    exec(QStringLiteral("INSERT INTO ZQAR (Code, Name1, ChqOnHand, ChqReturn) VALUES ('C0009', 'Spoilt', 700, 500)"));
    exec(QStringLiteral("INSERT INTO ZQAR (Code, Name1, ChqOnHand, ChqReturn) VALUES ('C0010', 'Never given', NULL, NULL)"));
    exec(QStringLiteral("INSERT INTO ZQAP (Code, Name1, ChqOnHand, ChqReturn) VALUES ('V0009', 'Spoilt', 250, 90)"));
    const auto zero = [this](const char* table, const char* code) {
        return number(QStringLiteral("SELECT ABS(ChqOnHand) + ABS(ChqReturn) FROM %1 WHERE Code = ?").arg(QLatin1String(table)),
                      {QString::fromLatin1(code)});
    };
    const auto neverGiven = [this] {
        return count(QStringLiteral("ZQAR"), QStringLiteral("Code = 'C0010' AND ChqOnHand IS NULL AND ChqReturn IS NULL"));
    };
    recalculate(kinds()[0], QString());
    EXPECT_NEAR(zero("ZQAR", "C0009"), 0, 0.005) << "a customer without cheques";
    EXPECT_EQ(neverGiven(), 1) << "a customer never given the figures";
    EXPECT_NEAR(zero("ZQAP", "V0009"), 250 + 90, 0.005) << "the received cheques' run leaves the suppliers";
    recalculate(kinds()[1], QString());
    EXPECT_NEAR(zero("ZQAP", "V0009"), 0, 0.005) << "a supplier without cheques";
    EXPECT_EQ(neverGiven(), 1);
    expectSound("recalculated");
}

// A status document dated before the day its cheque came in is refused at
// the save with the reason every status document gives for a date before
// the cheque's present status: the day and the document that gave it, and
// the document's own date. Before, the return (and the re-deposit, the
// deposit, the discounting and the card's cashing) looked up a typed number
// only among cheques received by its date, found none, emptied the line and
// refused the save as "The amount is not valid". Typed again with a date on
// or after that day, the document is kept.
// By hand: the cash sale's cheque received and cleared today; a return dated
// yesterday: refused, "took its present status on <today> (document <the
// clearing>) ... dated <yesterday>"; dated today: kept, status 3.
TEST_P(ChequesOnHandWindows, AReturnDatedBeforeTheChequeCameInIsRefusedNamingTheDayOfItsClearing)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    const QString cheque = QStringLiteral("EARLY-1");
    double face = 0;
    ASSERT_FALSE(saleByCheque(cheque, face).isEmpty());
    const QString book = QString::fromLatin1(kBook);
    const QString cleared = chequeStatus(33219, "ZQChqInPass", cheque, book);
    ASSERT_FALSE(cleared.isEmpty()) << told();
    close();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    const QDate yesterday = QDate::currentDate().addDays(-1);

    using S = CCQFrmBaseTransStatus;
    const QString no = chequeStatus(33489, "ZQChqInReturn", cheque, book, yesterday, false);
    auto* r = qobject_cast<S*>(activeView());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Grid()->GetData(S::ColNumber, 0).trimmed(), cheque) << "the typed cheque stays on its line; " << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    const QString said = ui().Messages().join(QLatin1Char('|'));
    const QString expected = ZQRes(QStringLiteral("CHQ_DATE_BEFORE_STATUS"))
                                 .replace(QStringLiteral("%1"), cheque)
                                 .replace(QStringLiteral("%2"), XDateToShow(today))
                                 .replace(QStringLiteral("%3"), cleared)
                                 .replace(QStringLiteral("%4"), XDateToShow(yesterday.toString(QStringLiteral("yyyy/MM/dd"))));
    EXPECT_TRUE(said.contains(expected)) << "the clerk is told why: " << said.toStdString() << "\nnot: " << expected.toStdString();
    EXPECT_FALSE(said.contains(ZQRes(QStringLiteral("MSG_CHEQAMOUNT_ERROR")))) << said.toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQChqInReturn"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), ZQChqIn::Cleared);
    ui().Clear();
    typeDate(r, S::IDC_DOCDATE, QDate::currentDate());
    save("ZQChqInReturn", no);
    close();
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), ZQChqIn::Returned);
    expectSound("returned on the day it was cleared");
}

// A supplier payment cancelled through its form takes the cheque it drew
// with it: the cheque is cancelled, off the supplier's cheques issued, and,
// as the cancel of a payment moves no balance of its own, not on the
// supplier's cancelled cheques, which hold what a cancellation of paid
// cheques took; a recalculation changes neither figure.
// By hand: a purchase of 1,000.00 paid by a cheque of its whole net:
// issued = that net, cancelled 0; the payment cancelled: issued 0, cancelled 0.
TEST_P(ChequesOnHandWindows, APaymentCancelledTakesItsChequeOffTheIssuedAndPutsNoneOnTheCancelled)
{
    if (HasFatalFailure())
        return;
    const Kind& paidKind = kinds()[1];
    const QString bill = purchaseLine(kSupplier, 0, kItem, nullptr, "1", "1000");
    ASSERT_FALSE(bill.isEmpty()) << told();
    const double owed = amount("ZQAPInvoice", "BillBalance", bill);
    ASSERT_GT(owed, 0) << told();
    QString no;
    ASSERT_NE(payDocument(QString::fromLatin1(kSupplier), bill, QString(), no), nullptr);
    const QString cheque = QStringLiteral("PAY-1");
    answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, QDate::currentDate(), -1, QString(), 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    const auto figure = [this](const char* column) {
        return ZQRound(number(QStringLiteral("SELECT COALESCE(%1, 0) FROM ZQAP WHERE Code = ?").arg(QLatin1String(column)),
                              {QString::fromLatin1(kSupplier)}),
                       2);
    };
    EXPECT_NEAR(figure("ChqOnHand"), owed, 0.005) << "issued";
    EXPECT_NEAR(figure("ChqReturn"), 0, 0.005);
    expectSound("paid by cheque");

    cancelOnItsForm(33092, "ZQPayment", no);
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}), ZQChqOut::Cancelled);
    EXPECT_NEAR(amount("ZQAPInvoice", "BillBalance", bill), owed, 0.005) << "the bill owes again; " << told();
    EXPECT_NEAR(figure("ChqOnHand"), 0, 0.005) << "no longer issued";
    EXPECT_NEAR(figure("ChqReturn"), 0, 0.005) << "not on the cancelled cheques";
    recalculate(paidKind, cheque);
    EXPECT_NEAR(figure("ChqOnHand"), 0, 0.005) << "moved by a recalculation";
    EXPECT_NEAR(figure("ChqReturn"), 0, 0.005) << "moved by a recalculation";
    expectSound("the payment cancelled");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ChequesOnHandWindows);
