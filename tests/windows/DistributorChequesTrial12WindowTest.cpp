// The distributor pays its bottler by post-dated company cheques on its
// current account, every step through the main window: two bills, each paid
// by a cheque dated ahead; the first cheque cancelled before its date (the
// bottler lost it), the second cleared by the bank on its date. After each
// step the cheque register, the bank book against its movements and the
// books check agree.
//
// By hand: the bottler's bills of 1,000.00 and 600.00 (Dr 5250 = Cr 2110); paid by cheques
// 0000801 due in 15 days and 0000802 due in 20 (Dr 2110 = Cr 2120); the book does not move
// until a cheque clears.
//   0000801 cancelled while not yet cleared: the book keeps its balance; its payment, found
//     again, says that its cheque has moved on and keeps it
//   0000802 cleared on its date: the book 600.00 lower
//
// A cheque cancelled after the payment that gave it: the supplier and the
// bills the payment settled are owed again what the cheque paid, as the
// cancellation's voucher gives the payable back to the ledger (Dr 2120 /
// Cr 2110); the payment stays as it is and says why; a new payment pays the
// bills again; the cancellation is not taken back while the bills it put back
// are paid again, and once the new payment is deleted it is, and the first
// payment settles them again. By hand: bills of 1,000.00 and 600.00 paid on
// one payment by a cheque of 1,600.00 (not cleared, or cleared first)
//   cancelled: the bills owe 1,000.00 and 600.00 again, the supplier 1,600.00,
//     2110 Cr 1,600.00 (paid 400.00 by the cheque and 1,200.00 in cash: the
//     first bill owes 400.00 again, the second nothing)
//   paid again by another cheque: the bills and the supplier 0
//   the new payment deleted, then the cancellation: the bills and the
//     supplier 0, the cheque back as it was before its cancellation

#include "CAPFrmApMasterView.h"
#include "CAPFrmApPayment1View.h"
#include "CAPPageMasterCredit.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "CPOFrmReceiveEarnest.h"
#include "ZQChequeStatus.h"
#include "ZQDepositForm.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"

#include <QCheckBox>

namespace {

const char kBottler[] = "V0001";
const char kCurrentBook[] = "102-3-22222-2"; // on 1115

class DistributorChequesTrial12Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, "WATER", "น้ำดื่ม", "Drinking water", 12.5, 10); }

    // The cheque's money answered on the payment's money dialog (F7): the
    // number, due on the date, of the amount on the current book, and the cash given.
    void answerCheque(const QString& number, const QDate& due, double amount, double cash = 0)
    {
        answerMoney({QString::fromLatin1(kCurrentBook), QString(), number, due, amount, QString(), 0, cash});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
    }
    // Bills of the bottler paid whole on one payment by a cheque due on the
    // date and the cash given; the payment's number.
    QString payByCheque(const QStringList& bills, const QString& cheque, const QDate& due, double amount, double cash = 0)
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kBottler));
        for (int row = 0; row < bills.size(); ++row)
            typeCell(grid(f, P::IDC_GRID), P::ColDocNo, row, bills.at(row));
        answerCheque(cheque, due, amount, cash);
        save("ZQPayment", no);
        close();
        return no;
    }
    // The register's cheques "number:status" and the book's movement since the start.
    void expectFigures(const QStringList& cheques, double book, double bookAtStart, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT ChqNumber, Status FROM ZQChqOut ORDER BY ChqNumber")), cheques);
        EXPECT_EQ(ZQRound(bookBalance(QString::fromLatin1(kCurrentBook)) - bookAtStart, 2), book) << "the book's movement";
    }
    // The paid cheque cancelled on its document, the box "already cleared"
    // ticked with the space bar where the cheque was cleared.
    QString cancelCheque(const QString& cheque, bool cleared)
    {
        return cancelPaidCheque(QString::fromLatin1(kCurrentBook), cheque, cleared, &m_said);
    }
    // A stored document deleted with Ctrl+D, the question answered Yes;
    // whether it is gone, and what the window said.
    bool remove(quint32 command, const char* table, const QString& no, QString* said = nullptr)
    {
        if (!open<CMyEspeciallyFormView>(command))
            return false;
        find(no);
        ui().Answer(IDYES);
        key(Qt::Key_D, Qt::ControlModifier);
        const bool gone = count(QString::fromLatin1(table), QStringLiteral("DocNo = ?"), {no}) == 0;
        if (said)
            *said = QString::fromStdString(told());
        closeWindows();
        ui().Clear();
        return gone;
    }
    QString m_said; // the status line after the last cancellation's save
    double billOwes(const QString& bill)
    {
        return number(QStringLiteral("SELECT COALESCE(BillBalance, 0) FROM ZQAPOtherDebt WHERE DocNo = ?"), {bill});
    }
    // The supplier, each bill and the cheque, then the books.
    void expectOwed(double supplierOwed, const QStringList& bills, const QList<double>& owed, const QString& cheque, int status,
                    const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_DOUBLE_EQ(supplier(kBottler), supplierOwed);
        for (int i = 0; i < bills.size(); ++i)
            EXPECT_DOUBLE_EQ(billOwes(bills.at(i)), owed.at(i)) << bills.at(i).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), status);
        expectSound(when);
    }
};

TEST_P(DistributorChequesTrial12Windows, APostDatedChequeCancelledBeforeItsDateLeavesTheBookAndTheOtherLeavesItOnlyWhenCleared)
{
    const double start = bookBalance(QString::fromLatin1(kCurrentBook));
    QStringList bills;
    for (const char* amount : {"1000", "600"}) {
        bills << otherPayable(kBottler, {{QStringLiteral("5250"), QString::fromLatin1(amount), QString()},
                                         {QStringLiteral("2110"), QString(), QString::fromLatin1(amount)}});
        ASSERT_FALSE(bills.last().isEmpty()) << told();
    }
    EXPECT_EQ(supplier(kBottler), 1600);
    const QDate first = QDate::currentDate().addDays(15), second = QDate::currentDate().addDays(20);
    const QString payment = payByCheque({bills[0]}, QStringLiteral("0000801"), first, 1000);
    ASSERT_FALSE(payment.isEmpty()) << told();
    ASSERT_FALSE(payByCheque({bills[1]}, QStringLiteral("0000802"), second, 600).isEmpty()) << told();
    EXPECT_EQ(supplier(kBottler), 0);
    expectFigures({QStringLiteral("0000801|0"), QStringLiteral("0000802|0")}, 0, start, "paid by two post-dated cheques");

    // The first cancelled while not yet cleared.
    {
        using S = CCQFrmBaseTransStatus;
        auto* f = open<S>(33223);
        ASSERT_NE(f, nullptr);
        f->SetDlgItemText(S::IDC_DOCNO, QString());
        const QString no = drawNumber(f, S::IDC_DOCNO);
        typeInto(f, S::IDC_BOOK, QString::fromLatin1(kCurrentBook));
        EXPECT_EQ(f->CancelType(), 0) << "a new cancellation takes cheques not yet cleared";
        typeCell(f->Grid(), S::ColNumber, 0, QStringLiteral("0000801"));
        save("ZQChqOutCancel", no);
        close();
    }
    expectFigures({QStringLiteral("0000801|2"), QStringLiteral("0000802|0")}, 0, start, "the first cheque cancelled");

    // Its payment found again and given a new cheque: refused with the reason, nothing changed.
    {
        using P = CAPFrmApPayment1View;
        ASSERT_NE(open<P>(33092), nullptr);
        find(payment);
        ui().Clear();
        answerCheque(QStringLiteral("0000803"), first, 1000);
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("CANCEL_UPDATE_CHQ")))) << told();
        closeWindows();
    }
    expectFigures({QStringLiteral("0000801|2"), QStringLiteral("0000802|0")}, 0, start, "the payment kept its cancelled cheque");

    chequeStatus(33222, "ZQChqOutPass", QStringLiteral("0000802"), QString::fromLatin1(kCurrentBook), second);
    close();
    expectFigures({QStringLiteral("0000801|2"), QStringLiteral("0000802|1")}, -600, start, "the second cheque cleared");
}

TEST_P(DistributorChequesTrial12Windows, ACancelledChequeOwesItsPaymentsBillsAgainUntilANewPaymentPaysThem)
{
    // Both bills on one payment; what the cheque paid is owed again on the
    // bills in the payment's order, each up to what the payment paid of it.
    const struct Case {
        const char* name;
        bool cleared; // by the bank before it was cancelled
        double cash;  // the rest of the payment, in cash
        double back[2]; // owed again on each bill once the cheque is cancelled
    } cases[] = {{"not yet cleared", false, 0, {1000, 600}},
                 {"cleared by the bank first", true, 0, {1000, 600}},
                 {"the first bill's part by cheque, the rest in cash", false, 1200, {400, 0}}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = QStringLiteral("00008%1").arg(n * 2 + 1, 2, 10, QLatin1Char('0'));
        const QString second = QStringLiteral("00008%1").arg(n * 2 + 2, 2, 10, QLatin1Char('0'));
        ++n;
        QStringList bills;
        for (const char* amount : {"1000", "600"}) {
            bills << otherPayable(kBottler, {{QStringLiteral("5250"), QString::fromLatin1(amount), QString()},
                                             {QStringLiteral("2110"), QString(), QString::fromLatin1(amount)}});
            ASSERT_FALSE(bills.last().isEmpty()) << told();
        }
        // A cheque the bank clears is due today: cleared on its date, it is
        // cancelled no earlier than that.
        const QDate due = QDate::currentDate().addDays(c.cleared ? 0 : 15);
        const double cheque = 1600 - c.cash, owed = c.back[0] + c.back[1];
        const QList<double> back{c.back[0], c.back[1]};
        const QString payment = payByCheque(bills, first, due, cheque, c.cash);
        ASSERT_FALSE(payment.isEmpty()) << told();
        expectOwed(0, bills, {0, 0}, first, ZQChqOut::Issued, "paid by the cheque");
        if (c.cleared) {
            chequeStatus(33222, "ZQChqOutPass", first, QString::fromLatin1(kCurrentBook), due);
            close();
            expectOwed(0, bills, {0, 0}, first, ZQChqOut::Cleared, "the cheque cleared");
        }

        const QString cancel = cancelCheque(first, c.cleared);
        ASSERT_FALSE(cancel.isEmpty()) << told();
        expectOwed(owed, bills, back, first, ZQChqOut::Cancelled, "the cheque cancelled");

        // The payment found again keeps its cheque and says where the money went.
        {
            using P = CAPFrmApPayment1View;
            ASSERT_NE(open<P>(33092), nullptr);
            find(payment);
            ui().Clear();
            bar(ZQRecCmd::Save);
            const QString told_ = ui().Messages().join(QLatin1Char('\n'));
            EXPECT_TRUE(told_.contains(ZQRes(QStringLiteral("CANCEL_UPDATE_CHQ")))) << told();
            EXPECT_TRUE(told_.contains(cancel)) << "the cancellation named: " << told();
            closeWindows();
            ui().Clear();
        }
        expectOwed(owed, bills, back, first, ZQChqOut::Cancelled, "the payment kept as it was");

        // What is owed again paid by a new cheque.
        QStringList open;
        for (int i = 0; i < 2; ++i)
            if (c.back[i] > 0)
                open << bills.at(i);
        const QString again = payByCheque(open, second, due, owed);
        ASSERT_FALSE(again.isEmpty()) << told();
        expectOwed(0, bills, {0, 0}, second, ZQChqOut::Issued, "paid again");

        // The cancellation is not taken back while its bills are paid again.
        QString said;
        EXPECT_FALSE(remove(33223, "ZQChqOutCancel", cancel, &said));
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("CHQOUT_CANCEL_BILL_PAID_AGAIN")))) << said.toStdString();
        expectOwed(0, bills, {0, 0}, first, ZQChqOut::Cancelled, "the cancellation kept");

        // The new payment deleted, the bills are owed again; the cancellation
        // deleted, the first cheque pays them again.
        EXPECT_TRUE(remove(33092, "ZQPayment", again, &said)) << said.toStdString();
        expectOwed(owed, bills, back, first, ZQChqOut::Cancelled, "the new payment deleted");
        EXPECT_TRUE(remove(33223, "ZQChqOutCancel", cancel, &said)) << said.toStdString();
        expectOwed(0, bills, {0, 0}, first, c.cleared ? ZQChqOut::Cleared : ZQChqOut::Issued, "the cancellation deleted");
        EXPECT_EQ(count(QStringLiteral("ZQChqOutCancelBill"), QStringLiteral("DocNo = ?"), {cancel}), 0);
    }
}

// The supplier's card keeps its cancelled cheques (its "cancelled cheques"
// figure, ChqReturn): a cancellation puts each cheque's face on it, cleared
// or not, and takes a cheque not yet cleared off the cheques issued
// (ChqOnHand), which a cleared one already left; deleting the cancellation
// takes both back. The card shows the figure. Before, a cancellation left
// the figure at 0 whatever it cancelled.
// By hand: a bill of 1,000.00 paid by a cheque of 1,000.00: issued 1,000.00;
//   not cleared, cancelled: issued 0, cancelled 1,000.00; cleared first: issued 0
//   at the clearing, cancelled 1,000.00; the cancellation deleted: back as before it
TEST_P(DistributorChequesTrial12Windows, ASuppliersCardKeepsItsCancelledChequesWhileTheirCancellationStands)
{
    const auto figure = [this](const char* column) {
        return ZQRound(number(QStringLiteral("SELECT COALESCE(%1, 0) FROM ZQAP WHERE Code = ?").arg(QLatin1String(column)),
                              {QString::fromLatin1(kBottler)}),
                       2);
    };
    // The supplier's card found again from the menu: its cancelled cheques as the card shows them.
    const auto shown = [this] {
        auto* card = open<CAPFrmApMasterView>(CAPFrmApMasterView::kCommand);
        if (!card)
            return QString();
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(kBottler)); });
        key(Qt::Key_F, Qt::ControlModifier);
        const QString text = card->CreditPage()->GetDlgItemText(CAPPageMasterCredit::IDC_CHQ_RETURN).trimmed();
        closeWindows();
        ui().Clear();
        return text;
    };
    const struct Case {
        const char* name;
        const char* cheque;
        bool cleared;
    } cases[] = {{"not yet cleared", "0000951", false}, {"cleared by the bank first", "0000952", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cheque = QString::fromLatin1(c.cheque);
        const double issued = figure("ChqOnHand"), cancelled = figure("ChqReturn");
        const QString bill = otherPayable(kBottler, {{QStringLiteral("5250"), QStringLiteral("1000"), QString()},
                                                     {QStringLiteral("2110"), QString(), QStringLiteral("1000")}});
        ASSERT_FALSE(bill.isEmpty()) << told();
        const QDate due = QDate::currentDate();
        ASSERT_FALSE(payByCheque({bill}, cheque, due, 1000).isEmpty()) << told();
        EXPECT_NEAR(figure("ChqOnHand") - issued, 1000, 0.005) << "issued";
        if (c.cleared) {
            chequeStatus(33222, "ZQChqOutPass", cheque, QString::fromLatin1(kCurrentBook), due);
            close();
            EXPECT_NEAR(figure("ChqOnHand") - issued, 0, 0.005) << "cleared";
        }
        expectSound("paid");

        const QString cancel = cancelCheque(cheque, c.cleared);
        ASSERT_FALSE(cancel.isEmpty()) << told();
        EXPECT_NEAR(figure("ChqOnHand") - issued, 0, 0.005) << "no longer issued";
        EXPECT_NEAR(figure("ChqReturn") - cancelled, 1000, 0.005) << "the supplier's cancelled cheques";
        EXPECT_EQ(shown(), MoneyType(figure("ChqReturn"), 2)) << "the card's cancelled cheques";
        expectSound("cancelled");

        QString said;
        EXPECT_TRUE(remove(33223, "ZQChqOutCancel", cancel, &said)) << said.toStdString();
        EXPECT_NEAR(figure("ChqOnHand") - issued, c.cleared ? 0 : 1000, 0.005) << "the cancellation deleted";
        EXPECT_NEAR(figure("ChqReturn") - cancelled, 0, 0.005) << "the cancellation deleted";
        expectSound("the cancellation deleted");
    }
}

// A company made by an earlier version: its shipped cancellation format of
// received cheques without the line for a returned cheque, and a supplier
// whose cheque a cancellation took with its cancelled cheques left at 0.
// The log-on that upgrades it adds the line, counts the supplier's cancelled
// cheques from the register, so that deleting that cancellation takes off
// only what it put on (before, the figure went to -1,000.00), and leaves a
// format the company changed as it is.
TEST_P(DistributorChequesTrial12Windows, TheLogOnOfAnEarlierCompanyBringsUpTheCancellationsOfReturnedAndPaidCheques)
{
    const QString bill = otherPayable(kBottler, {{QStringLiteral("5250"), QStringLiteral("1000"), QString()},
                                                 {QStringLiteral("2110"), QString(), QStringLiteral("1000")}});
    ASSERT_FALSE(bill.isEmpty()) << told();
    const QString cheque = QStringLiteral("0000961");
    ASSERT_FALSE(payByCheque({bill}, cheque, QDate::currentDate(), 1000).isEmpty()) << told();
    const QString cancel = cancelCheque(cheque, false);
    ASSERT_FALSE(cancel.isEmpty()) << told();
    const auto cancelled = [this] {
        return number(QStringLiteral("SELECT COALESCE(ChqReturn, 0) FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(kBottler)});
    };
    EXPECT_NEAR(cancelled(), 1000, 0.005);
    const std::string shipped = formatRows("CQC01");
    EXPECT_EQ(shipped, "1 1130 0 4, 2 1138 0 5, 3 1138 0 6, 4 1140 1 7, 5 1120 1 8, 6 5500 1 3, 7 1130 1 9, 8 4400 0 10,"
                       " 9 5480 1 11");
    exec(QStringLiteral("UPDATE ZQAP SET ChqReturn = 0 WHERE Code = ?"), {QString::fromLatin1(kBottler)});
    // Nor had that version the exchange lines that came after.
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'CQC01' AND LineNumber IN (7, 8, 9)"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'cheques_migrations' AND Number IN (208, 230)"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(formatRows("CQC01"), shipped) << "the returned cheques' line added";
    EXPECT_NEAR(cancelled(), 1000, 0.005) << "counted from the register";
    expectSound("logged on again");
    QString said;
    EXPECT_TRUE(remove(33223, "ZQChqOutCancel", cancel, &said)) << said.toStdString();
    EXPECT_NEAR(cancelled(), 0, 0.005) << "the cancellation deleted";
    expectSound("the cancellation deleted");

    // A format the company changed stays as it is.
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'CQC01' AND LineNumber IN (6, 7)"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'cheques_migrations' AND Number = 208"));
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(formatRows("CQC01"), "1 1130 0 4, 2 1138 0 5, 3 1138 0 6, 4 1140 1 7, 5 1120 1 8, 8 4400 0 10, 9 5480 1 11");
}

// A cancelled paid cheque's voucher takes it back from where it came and
// where it sits: a payment's cheque the bank had cleared comes back into the
// current account (its book's 1115) and is owed again to the supplier (2110);
// a deposit's cheque not yet cleared leaves the cheques issued (2120) and is
// owed to the supplier apart from any bill (2118), the deposit staying as it
// was paid, with its tax invoice, which the window says. Before, both
// vouchers were Dr 2120 / Cr 2110: the cleared cheque's book got its money
// back while 1115 did not, and the deposit's gave the supplier a payable no
// bill holds.
TEST_P(DistributorChequesTrial12Windows, ACancelledPaidChequesVoucherTakesItBackFromWhereItCameAndWhereItSits)
{
    const struct Case {
        const char* name;
        const char* cheque;
        bool cleared;
        const char* debit;
        const char* credit;
        bool owedAgain; // to the supplier, on the bill its payment settled
    } cases[] = {{"a payment's cheque cleared by the bank", "0000901", true, "1115", "2110", true},
                 {"a deposit's cheque not yet cleared", "0000902", false, "2120", "2118", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cheque = QString::fromLatin1(c.cheque);
        const QDate due = QDate::currentDate();
        double face = 1000;
        QString deposit;
        if (c.owedAgain) {
            const QString bill = otherPayable(kBottler, {{QStringLiteral("5250"), QStringLiteral("1000"), QString()},
                                                         {QStringLiteral("2110"), QString(), QStringLiteral("1000")}});
            ASSERT_FALSE(bill.isEmpty()) << told();
            ASSERT_FALSE(payByCheque({bill}, cheque, due, 1000).isEmpty()) << told();
        } else {
            // A deposit of 1,000.00 and its VAT paid to the bottler before its goods are billed.
            using D = ZQDepositForm;
            auto* f = open<D>(CPOFrmReceiveEarnest::kCommand);
            ASSERT_NE(f, nullptr);
            const QString no = drawNumber(f, D::IDC_DOCNO);
            typeInto(f, CPOFrmReceiveEarnest::IDC_APCODE, QString::fromLatin1(kBottler));
            typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
            face = f->GetDlgItemText(D::IDC_NET).remove(QLatin1Char(',')).toDouble();
            answerCheque(cheque, due.addDays(15), face);
            save("ZQAPDeposit", no);
            close();
            deposit = no;
        }
        if (c.cleared) {
            chequeStatus(33222, "ZQChqOutPass", cheque, QString::fromLatin1(kCurrentBook), due);
            close();
        }
        expectSound("paid");
        const double owed = supplier(kBottler), debit = ledger(c.debit), credit = ledger(c.credit);
        const QString cancel = cancelCheque(cheque, c.cleared);
        ASSERT_FALSE(cancel.isEmpty()) << told();
        EXPECT_EQ(voucherLines(cancel, 27), (QStringList{QStringLiteral("%1 %2 0.00").arg(QLatin1String(c.debit)).arg(face, 0, 'f', 2),
                                      QStringLiteral("%1 0.00 %2").arg(QLatin1String(c.credit)).arg(face, 0, 'f', 2)}))
            << "the cancellation's voucher";
        EXPECT_NEAR(ledger(c.debit) - debit, face, 0.005) << c.debit;
        EXPECT_NEAR(ledger(c.credit) - credit, -face, 0.005) << c.credit;
        EXPECT_NEAR(supplier(kBottler) - owed, c.owedAgain ? face : 0.0, 0.005) << "owed to the supplier again";
        if (!deposit.isEmpty())
            EXPECT_TRUE(m_said.contains(ZQRes(QStringLiteral("CHQ_CANCEL_DEPOSIT_STAYS")).arg(deposit))) << m_said.toStdString();
        expectSound("cancelled");
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(DistributorChequesTrial12Windows);
