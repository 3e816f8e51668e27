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

#include "CAPFrmApPayment1View.h"
#include "ZQChequeStatus.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"

namespace {

const char kBottler[] = "V0001";
const char kCurrentBook[] = "102-3-22222-2"; // on 1115

class DistributorChequesTrial12Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, "WATER", "น้ำดื่ม", "Drinking water", 12.5, 10); }

    // The cheque's money answered on the payment's money dialog (F7): the
    // number, due on the date, of the amount on the current book.
    void answerCheque(const QString& number, const QDate& due, double amount)
    {
        answerMoney({QString::fromLatin1(kCurrentBook), QString(), number, due, amount, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
    }
    // A bill of the bottler paid whole by a cheque due on the date; the payment's number.
    QString payByCheque(const QString& bill, const QString& cheque, const QDate& due, double amount)
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kBottler));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        answerCheque(cheque, due, amount);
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
    const QString payment = payByCheque(bills[0], QStringLiteral("0000801"), first, 1000);
    ASSERT_FALSE(payment.isEmpty()) << told();
    ASSERT_FALSE(payByCheque(bills[1], QStringLiteral("0000802"), second, 600).isEmpty()) << told();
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

} // namespace

ZQ_INSTANTIATE_DB_TEST(DistributorChequesTrial12Windows);
