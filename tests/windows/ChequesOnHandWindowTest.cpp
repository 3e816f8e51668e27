// The cheques a cash sale or an other income takes and an other expense pays
// are on the partner's cheques on hand from the save until a cheque document settles
// them, as a receipt's and a payment's are: the counter agrees with the
// register's cheques still open after the save, after a change saved again,
// after the cheque is cleared, and after a second document is cancelled
// (which takes its cheque off the register's open ones and off the counter).

#include "CBILLFrmBilling.h"
#include "CCASHFrmOtherVoucher.h"
#include "CCASHFrmOtherVouchers.h"
#include "CMyDlgRecalcCheque.h"
#include "ZQBooksCheck.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQVoucherLineGrid.h"

#include <QPushButton>
#include <QRadioButton>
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
    CBaseFormView* f = nullptr;
    const QString bill = sale.keyIn(*this, f);
    ASSERT_NE(f, nullptr);
    const double face = net(f, sale);
    ASSERT_GT(face, 0) << told();
    const QString received = QStringLiteral("RET-1");
    payByCheque(sale, received, face);
    save(sale.table, bill);
    close();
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

} // namespace

ZQ_INSTANTIATE_DB_TEST(ChequesOnHandWindows);
