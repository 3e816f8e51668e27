// A restaurant's bank and cash over three months through the windows, in the
// order its clerk keys them: the petty-cash float set up, spent on small bills
// with VAT and without and filled again; the day's cash takings paid into the
// savings book; the card takings paid in by the bank less its fee; a transfer
// to the current account with the bank's charge; the interest credited; the
// firm's cheque for the rent written in one month and cleared in the next; a
// customer's cheque deposited at one month end and cleared in the next; a
// cheque the bank returned and that was deposited again; at each month end
// the book against the bank's statement, with what is not yet through carried
// to the next month; then a deposit of a month already reconciled corrected
// and another cancelled. After every step the books agree.

#include "CCASHDlgRecalcBankBook.h"
#include "ZQBankDayWindows.h"
#include "ZQBooksCheck.h"

namespace RestaurantBankTrial26 {

const char kCustomer[] = "C0001";
const char kSupplier[] = "V0002";
const char kSavings[] = "101-1-11111-1"; // on 1120, the takings are paid into it
const char kCurrent[] = "102-3-22222-2"; // on 1115, the firm's cheques are drawn on it

using M = CCASHFrmBankMovement;

class RestaurantBankWindows : public ZQBankDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { LoadSampleMasters(db, true); }

    // The day of the k-th of the three months (0, 1, 2), the last of them
    // this month (from January while this year has fewer months behind it).
    static QDate on(int month, int day)
    {
        const QDate today = QDate::currentDate();
        return QDate(today.year(), std::max(1, today.month() - 2) + month, day);
    }

    // The firm's cheques drawn on the book and not cleared yet.
    double notPresented(const char* bookNo)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqOut WHERE Status = ? AND BookNo = ?"),
                   {int(ZQChqOut::Issued), QString::fromLatin1(bookNo)});
    }

    // The VAT of an amount before it, to the satang.
    static QString vatOf(double net) { return QString::number(ZQRound(net * 0.07, 2), 'f', 2); }
    static QString money(double v) { return QString::number(v, 'f', 2); }

    // A customer's cheque for a catering job taken on an other income, VAT
    // on top under its tax invoice: Dr 1140 = Cr 4250 + Cr 2160.
    QString chequeTaken(const QString& cheque, double net, const QDate& date)
    {
        const double gross = ZQRound(net * 1.07, 2);
        const QByteArray g = money(gross).toLatin1(), n = money(net).toLatin1(), v = vatOf(net).toLatin1();
        return otherIncome(kCustomer, {{"1140", true, g.constData()}, {"4250", false, n.constData()}, {"2160", false, v.constData()}},
                           [&] { answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, date, gross, QString(), 0}); },
                           QStringLiteral("TX-") + cheque, money(net), date);
    }

    // The day's card takings on an other income, one slip for what is due,
    // VAT on top under its tax invoice: Dr 1135 = Cr 4250 + Cr 2160.
    QString cardTakings(const QString& slip, double net, const QDate& date)
    {
        const QByteArray g = money(ZQRound(net * 1.07, 2)).toLatin1(), n = money(net).toLatin1(), v = vatOf(net).toLatin1();
        double paid = 0;
        return otherIncome(kCustomer, {{"1135", true, g.constData()}, {"4250", false, n.constData()}, {"2160", false, v.constData()}},
                           [&] { answerCardSlip(slip, paid); }, QStringLiteral("TX-") + slip, money(net), date);
    }

    // The card company's money for a slip paid into the savings book less
    // its fee, which holds no VAT (rate 0); saved and closed. Its number.
    QString cashIn(const QString& slip, const QString& fee, const QDate& date)
    {
        using S = CCQFrmBaseTransStatus;
        const QString no = chequeStatus(33224, "ZQCreditPass", slip, QString::fromLatin1(kSavings), date, false);
        auto* f = qobject_cast<S*>(activeView());
        EXPECT_NE(f, nullptr);
        if (!f)
            return no;
        typeCell(f->Grid(), S::ColFee, 0, fee);
        typeInto(f, S::IDC_TAX_RATE, QStringLiteral("0"));
        save("ZQCreditPass", no);
        close();
        return no;
    }

    // The books as they stand when the road starts, and the books then as
    // the clerk's figures give them: each moved by as much, and its account
    // in the ledger with it; the books check after.
    void startBooks()
    {
        m_savings0 = book(kSavings);
        m_current0 = book(kCurrent);
        m_ledgerSavings0 = ledger("1120");
        m_ledgerCurrent0 = ledger("1115");
    }
    void expectBooks(double savings, double current, const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(book(kSavings), ZQRound(m_savings0 + savings, 2)) << "the savings book";
        EXPECT_EQ(book(kCurrent), ZQRound(m_current0 + current, 2)) << "the current book";
        EXPECT_EQ(ZQRound(ledger("1120") - m_ledgerSavings0, 2), ZQRound(savings, 2)) << "the savings account against its book";
        EXPECT_EQ(ZQRound(ledger("1115") - m_ledgerCurrent0, 2), ZQRound(current, 2)) << "the current account against its book";
        expectSound(when);
    }
    double m_savings0 = 0, m_current0 = 0, m_ledgerSavings0 = 0, m_ledgerCurrent0 = 0;

    // The bank's statement at a month end: the book, plus what the bank
    // has not credited yet, less the cheques it has not paid yet, is what the
    // bank will hold once all is through; the ledger holds the book.
    struct Statement {
        double book, inTransit, notPresented;
    };
    Statement statement(const char* bookNo) { return {book(bookNo), inTransit(bookNo), notPresented(bookNo)}; }
};

// What the books check says of the bank books' accounts against the ledger.
QStringList bankLedgerLines(CQDataSource& db)
{
    QStringList lines;
    for (const QString& l : ZQCheckBooks(db))
        if (l.contains(QLatin1String("of the bank books")))
            lines << l;
    return lines;
}

// The books check holds each bank book's account in the ledger against its
// book. A clean company passes; then each kind of disagreement is planted on
// the savings account (1120) and reported, and what the comparison leaves
// out by its rule is not: an opening balance brought forward without a
// voucher, a cancelled voucher line, and an account a journal touched.
TEST_P(RestaurantBankWindows, TheBooksCheckFindsEachBankAccountThatDisagreesWithItsBook)
{
    const QString deposit = movement(33285, "ZQCashBankIn", kSavings, "1110", QStringLiteral("1000"));
    ASSERT_FALSE(deposit.isEmpty());
    ASSERT_FALSE(movement(33289, "ZQBankTransfer", kSavings, nullptr, QStringLiteral("400"), kCurrent).isEmpty());
    EXPECT_EQ(bankLedgerLines(db()), QStringList()) << "the clean company";

    const QString book = QString::fromLatin1(kSavings), today = day();
    const QString voucherOf = QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsCancel) VALUES (?, 'GL', ?, ?, 100, ?)");
    const QString lineOf = QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsCancel,"
                                          " LineNumber) VALUES (?, 'GL', ?, ?, ?, ?, ?, ?, ?)");
    const QString dropVoucher = QStringLiteral("DELETE FROM ZQTrans WHERE DocNo = 'PLANT'");
    const QString dropLines = QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = 'PLANT'");
    struct Sql {
        QString sql;
        QVariantList values;
    };
    const struct Case {
        const char* name;
        std::vector<Sql> plant, undo;
        bool reported;
    } cases[] = {
        {"a deposit that moved the book with no voucher",
         {{QStringLiteral("INSERT INTO ZQCashBankIn (DocNo, DocDate, BookNo, AccountCode, Amount) VALUES ('PLANT', ?, ?, '1110', 100)"),
           {today, book}},
          {QStringLiteral("UPDATE ZQBankBook SET Balance = Balance + 100 WHERE BookNo = ?"), {book}}},
         {{QStringLiteral("DELETE FROM ZQCashBankIn WHERE DocNo = 'PLANT'"), {}},
          {QStringLiteral("UPDATE ZQBankBook SET Balance = Balance - 100 WHERE BookNo = ?"), {book}}},
         true},
        {"a deposit's voucher with no deposit behind it",
         {{voucherOf, {"PLANT", 14, today, 0}},
          {lineOf, {"PLANT", 14, today, "1120", 100, 0, 0, 1}},
          {lineOf, {"PLANT", 14, today, "1110", 0, 100, 0, 2}}},
         {{dropVoucher, {}}, {dropLines, {}}},
         true},
        {"a deposit whose voucher takes more to the account than the book",
         {{QStringLiteral("UPDATE ZQTransSub SET Debit = Debit + 100 WHERE DocNo = ? AND Source = 14 AND AccountCode = '1120'"), {deposit}},
          {QStringLiteral("UPDATE ZQTransSub SET Credit = Credit + 100 WHERE DocNo = ? AND Source = 14 AND AccountCode = '1110'"), {deposit}}},
         {{QStringLiteral("UPDATE ZQTransSub SET Debit = Debit - 100 WHERE DocNo = ? AND Source = 14 AND AccountCode = '1120'"), {deposit}},
          {QStringLiteral("UPDATE ZQTransSub SET Credit = Credit - 100 WHERE DocNo = ? AND Source = 14 AND AccountCode = '1110'"), {deposit}}},
         true},
        {"an opening balance brought forward, which has no voucher",
         {{QStringLiteral("INSERT INTO ZQCashBankIn (DocNo, DocDate, BookNo, AccountCode, Amount, IsBankBalance)"
                          " VALUES ('PLANT', ?, ?, '1110', 100, 1)"),
           {today, book}},
          {QStringLiteral("UPDATE ZQBankBook SET Balance = Balance + 100 WHERE BookNo = ?"), {book}}},
         {{QStringLiteral("DELETE FROM ZQCashBankIn WHERE DocNo = 'PLANT'"), {}},
          {QStringLiteral("UPDATE ZQBankBook SET Balance = Balance - 100 WHERE BookNo = ?"), {book}}},
         false},
        {"a cancelled voucher's lines",
         {{voucherOf, {"PLANT", 14, today, 1}},
          {lineOf, {"PLANT", 14, today, "1120", 100, 0, 1, 1}},
          {lineOf, {"PLANT", 14, today, "1110", 0, 100, 1, 2}}},
         {{dropVoucher, {}}, {dropLines, {}}},
         false},
        {"a journal on the account, which leaves the account out",
         {{voucherOf, {"PLANT", 0, today, 0}},
          {lineOf, {"PLANT", 0, today, "1120", 100, 0, 0, 1}},
          {lineOf, {"PLANT", 0, today, "1110", 0, 100, 0, 2}}},
         {{dropVoucher, {}}, {dropLines, {}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Sql& s : c.plant)
            exec(s.sql, s.values);
        const QStringList said = bankLedgerLines(db());
        if (c.reported) {
            ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
            EXPECT_TRUE(said.first().startsWith(QStringLiteral("account 1120 of the bank books holds"))) << said.first().toStdString();
        } else {
            EXPECT_EQ(said, QStringList());
        }
        for (const Sql& s : c.undo)
            exec(s.sql, s.values);
        EXPECT_EQ(bankLedgerLines(db()), QStringList()) << "undone";
    }
    expectSound("the plants undone");
}

// The three months by hand, on the savings book S (1120) and the current
// book C (1115), from what the sample company holds:
// - month 1: the float PC1 set up with 2,000.00; the takings of two days
//   paid in, 12,500.00 and 9,870.50; the card takings of 4,000.00 + VAT
//   280.00 paid in by the bank less its fee of 80.00: S + 4,200.00; bills
//   from the float 214.00 (200.00 + VAT 14.00) and 150.00 without VAT: the
//   float 1,636.00; the rent of 15,000.00 paid by a cheque on C; a customer's
//   cheque of 10,700.00 deposited on the 28th. At the month end S is
//   26,570.50 with 10,700.00 not yet credited by the bank, C is 0 with
//   15,000.00 not yet paid by it.
// - month 2: the cheque cleared: S + 10,700.00; 20,000.00 sent to C, the
//   bank's charge of 25.00 on S; the rent cheque cleared: C - 15,000.00; the
//   takings 8,400.00 paid in; 364.00 drawn to fill the float again (2,000.00);
//   a customer's cheque of 5,350.00 deposited and cleared, returned by the
//   bank and deposited again, which puts it in the book at once: S +
//   5,350.00, nothing left for the clearing to take. At the month end S is
//   30,631.50, C 5,000.00, nothing on its way.
// - month 3: interest of 42.75 credited; the first month's 9,870.50
//   corrected to 9,780.50 (S - 90.00) and its 12,500.00 cancelled
//   (S - 12,500.00): S 18,084.25, C 5,000.00.
TEST_P(RestaurantBankWindows, ThreeMonthsOfTakingsFloatTransfersChargesInterestAndChequesReconcileEachMonthEnd)
{
    startBooks();
    const QString savingsNo = QString::fromLatin1(kSavings), currentNo = QString::fromLatin1(kCurrent);

    // --- month 1 ---
    fillPettyCash();
    EXPECT_EQ(fund(), 2000);
    expectSound("the float set up");
    const QString takings1 = movement(33285, "ZQCashBankIn", kSavings, "1110", QStringLiteral("12500"), nullptr, on(0, 2));
    const QString takings2 = movement(33285, "ZQCashBankIn", kSavings, "1110", QStringLiteral("9,870.50"), nullptr, on(0, 3));
    ASSERT_FALSE(takings2.isEmpty());
    EXPECT_EQ(voucher(takings2), (QStringList{"1110 -9870.50", "1120 9870.50"})) << told();
    expectBooks(22370.50, 0, "the takings paid in");

    const QString card = cardTakings(QStringLiteral("CARD-0103"), 4000, on(0, 3));
    ASSERT_FALSE(card.isEmpty());
    EXPECT_EQ(ledger("1135"), 4280) << "the card slip waits for the bank";
    const QString cashed = cashIn(QStringLiteral("CARD-0103"), QStringLiteral("80"), on(0, 5));
    EXPECT_EQ(voucher(cashed), (QStringList{"1120 4200.00", "1135 -4280.00", "5500 80.00"})) << told();
    EXPECT_EQ(ledger("1135"), 0);
    expectBooks(26570.50, 0, "the card takings paid in less the fee");

    const QString taxed = otherVoucher(false, kSupplier,
                                       {{QStringLiteral("5250"), QStringLiteral("200"), QString()},
                                        {QStringLiteral("1160"), QStringLiteral("14"), QString()},
                                        {QStringLiteral("1111"), QString(), QStringLiteral("214")}},
                                       fromFund("214.00"), QStringLiteral("PC-0107"), QStringLiteral("200"), nullptr, on(0, 7));
    ASSERT_FALSE(taxed.isEmpty());
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ?"), {taxed}), 14) << "its tax record";
    const QString plain = otherVoucher(false, kSupplier,
                                       {{QStringLiteral("5250"), QStringLiteral("150"), QString()},
                                        {QStringLiteral("1111"), QString(), QStringLiteral("150")}},
                                       fromFund("150.00"), QString(), QString(), nullptr, on(0, 8));
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(fund(), 1636);
    EXPECT_EQ(ledger("1111"), 1636) << "the ledger holds the float";
    expectBooks(26570.50, 0, "the small bills paid from the float");

    const QString rent = otherVoucher(false, kSupplier,
                                      {{QStringLiteral("5200"), QStringLiteral("15000"), QString()},
                                       {QStringLiteral("2120"), QString(), QStringLiteral("15000")}},
                                      [&] { answerMoney({currentNo, QString(), QStringLiteral("CQ-0001"), on(0, 25), 15000, QString(), 0}); },
                                      QString(), QString(), nullptr, on(0, 25));
    ASSERT_FALSE(rent.isEmpty());
    EXPECT_EQ(notPresented(kCurrent), 15000) << told();
    expectBooks(26570.50, 0, "the rent paid by cheque");

    ASSERT_FALSE(chequeTaken(QStringLiteral("CH-2601"), 10000, on(0, 27)).isEmpty());
    chequeStatus(33218, "ZQChqInDeposit", QStringLiteral("CH-2601"), savingsNo, on(0, 28));
    close();
    {
        SCOPED_TRACE("the first month end");
        const Statement st = statement(kSavings);
        EXPECT_EQ(st.book, ZQRound(m_savings0 + 26570.50, 2));
        EXPECT_EQ(st.inTransit, 10700) << "the cheque deposited, not yet credited";
        EXPECT_EQ(statement(kCurrent).notPresented, 15000) << "the rent cheque, not yet paid";
        EXPECT_EQ(ledger("1140"), 10700) << "the cheque on its way is still on its account";
        expectBooks(26570.50, 0, "the first month end");
    }

    // --- month 2 ---
    chequeStatus(33219, "ZQChqInPass", QStringLiteral("CH-2601"), savingsNo, on(1, 2));
    close();
    EXPECT_EQ(inTransit(kSavings), 0) << "the item carried from the first month is through";
    expectBooks(37270.50, 0, "the cheque cleared in the next month");
    const QString sent = movement(33289, "ZQBankTransfer", kSavings, nullptr, QStringLiteral("20000"), kCurrent, on(1, 3));
    EXPECT_EQ(voucher(sent), (QStringList{"1115 20000.00", "1120 -20000.00"})) << told();
    const QString charge = movement(33287, "ZQBankExpense", kSavings, "5500", QStringLiteral("25"), nullptr, on(1, 3));
    EXPECT_EQ(voucher(charge), (QStringList{"1120 -25.00", "5500 25.00"})) << told();
    expectBooks(17245.50, 20000, "the transfer and its charge");
    chequeStatus(33222, "ZQChqOutPass", QStringLiteral("CQ-0001"), currentNo, on(1, 5));
    close();
    EXPECT_EQ(notPresented(kCurrent), 0);
    expectBooks(17245.50, 5000, "the rent cheque cleared in the next month");
    movement(33285, "ZQCashBankIn", kSavings, "1110", QStringLiteral("8400"), nullptr, on(1, 6));
    const QString drawn = movement(33286, "ZQCashBankOut", kSavings, "1110", QStringLiteral("364"), nullptr, on(1, 6));
    EXPECT_EQ(voucher(drawn), (QStringList{"1110 364.00", "1120 -364.00"})) << told();
    ASSERT_FALSE(otherIncome(kCustomer, {{"1111", true, "364"}, {"1110", false, "364"}}, fromFund("364.00"), QString(), QString(), on(1, 6))
                     .isEmpty());
    EXPECT_EQ(fund(), 2000) << "the float full again";
    EXPECT_EQ(ledger("1111"), 2000);
    expectBooks(25281.50, 5000, "the float filled again");

    ASSERT_FALSE(chequeTaken(QStringLiteral("CH-2602"), 5000, on(1, 10)).isEmpty());
    chequeStatus(33218, "ZQChqInDeposit", QStringLiteral("CH-2602"), savingsNo, on(1, 10));
    close();
    chequeStatus(33219, "ZQChqInPass", QStringLiteral("CH-2602"), savingsNo, on(1, 12));
    close();
    expectBooks(30631.50, 5000, "the second cheque cleared");
    const QString returned = chequeStatus(33489, "ZQChqInReturn", QStringLiteral("CH-2602"), savingsNo, on(1, 15));
    close();
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = 'CH-2602'")), ZQChqIn::Returned);
    EXPECT_EQ(sum(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), 5350)
        << "the customer owes the returned cheque";
    expectBooks(25281.50, 5000, "the cheque returned by the bank");
    chequeStatus(33490, "ZQChqInDeposit2", QStringLiteral("CH-2602"), savingsNo, on(1, 18));
    close();
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = 'CH-2602'")), ZQChqIn::Redeposited);
    EXPECT_EQ(sum(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), 0);
    {
        SCOPED_TRACE("the second month end");
        expectBooks(30631.50, 5000, "the cheque deposited again");
        EXPECT_EQ(inTransit(kSavings), 0) << "the cheque deposited again is in the book";
        EXPECT_EQ(notPresented(kCurrent), 0);
    }

    // --- month 3 ---
    const QString interest = movement(33288, "ZQBankIncome", kSavings, "4200", QStringLiteral("42.75"), nullptr, on(2, 1));
    EXPECT_EQ(voucher(interest), (QStringList{"1120 42.75", "4200 -42.75"})) << told();
    expectBooks(30674.25, 5000, "the interest credited");

    // A deposit of the first month, already reconciled, found and corrected:
    // the book and its voucher move together.
    auto* f = open<M>(33285);
    ASSERT_NE(f, nullptr);
    find(takings2);
    ASSERT_EQ(f->GetDlgItemText(f->NumberId()).trimmed(), takings2) << told();
    typeOver(f, f->AmountId(), QStringLiteral("9780.50"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(amount("ZQCashBankIn", "Amount", takings2), 9780.50) << told();
    EXPECT_EQ(voucher(takings2), (QStringList{"1110 -9780.50", "1120 9780.50"})) << told();
    expectBooks(30584.25, 5000, "the first month's deposit corrected");
    // Another cancelled: the voucher is zeroed and the book gives the amount back.
    find(takings1);
    ASSERT_EQ(f->GetDlgItemText(f->NumberId()).trimmed(), takings1) << told();
    ui().AnswerText(QStringLiteral("YES"));
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(amount("ZQCashBankIn", "IsCancel", takings1), 1) << told();
    close();
    EXPECT_EQ(voucher(takings1), QStringList()) << "the cancelled deposit's voucher holds nothing";
    expectBooks(18084.25, 5000, "the first month's deposit cancelled");
    EXPECT_EQ(inTransit(kSavings), 0);
    EXPECT_EQ(notPresented(kCurrent), 0);
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0) << "the trial balance";

    // The books recalculated from the menu, every book: nothing moves.
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CCASHDlgRecalcBankBook*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QPushButton>(CCASHDlgRecalcBankBook::IDC_START)->click();
        settle();
        return int(IDCANCEL);
    });
    QAction* recalc = frame()->MenuAction(20023);
    ASSERT_NE(recalc, nullptr);
    recalc->trigger();
    settle();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    expectBooks(18084.25, 5000, "the books recalculated");
    // And the float's balance processed again with F5 on its form: 2,000.00 still.
    auto* petty = open<CCASHFrmPettyCash>(33290);
    ASSERT_NE(petty, nullptr);
    ui().Answer(IDOK);
    key(Qt::Key_F5);
    close();
    EXPECT_EQ(fund(), 2000);
    expectSound("the float processed again");
}

// Documents of a month already reconciled, undone in the next as their forms
// allow, the books following each: the clearing of a cheque and then its
// deposit deleted (the cheque back on its way, then on hand: S - 1,070.00),
// the transfer corrected from 500.00 to 450.00, the card cash-in (1,070.00
// less a fee of 20.00) deleted (S - 1,050.00, the slip waiting again); a
// cheque or card document is deleted, never cancelled, and Ctrl+F5 on one
// says so. Then the month posted and closed: its deposit is neither saved
// nor cancelled again, the window saying why where the key asks for it.
TEST_P(RestaurantBankWindows, AReconciledMonthsChequeCardAndTransferDocumentsAreUndoneAsTheirFormsAllow)
{
    using S = CCQFrmBaseTransStatus;
    const QString savingsNo = QString::fromLatin1(kSavings);
    startBooks();
    const auto chequeStatusNow = [this] { return number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = 'CH-1'")); };
    // Found on the form of its command and removed with Ctrl+D, the question answered Yes.
    const auto deleteFound = [this](quint32 command, const QString& no) {
        auto* f = open<CBaseFormView>(command);
        ASSERT_NE(f, nullptr);
        find(no);
        ui().Answer(IDYES);
        key(Qt::Key_D, Qt::ControlModifier);
        close();
    };

    // The first month, reconciled at its end.
    const QString deposit = movement(33285, "ZQCashBankIn", kSavings, "1110", QStringLiteral("1000"), nullptr, on(0, 2));
    const QString sent = movement(33289, "ZQBankTransfer", kSavings, nullptr, QStringLiteral("500"), kCurrent, on(0, 3));
    ASSERT_FALSE(cardTakings(QStringLiteral("CARD-1"), 1000, on(0, 4)).isEmpty());
    const QString cashed = cashIn(QStringLiteral("CARD-1"), QStringLiteral("20"), on(0, 5));
    ASSERT_FALSE(chequeTaken(QStringLiteral("CH-1"), 1000, on(0, 20)).isEmpty());
    const QString deposited = chequeStatus(33218, "ZQChqInDeposit", QStringLiteral("CH-1"), savingsNo, on(0, 28));
    close();
    const QString cleared = chequeStatus(33219, "ZQChqInPass", QStringLiteral("CH-1"), savingsNo, on(1, 2));
    close();
    expectBooks(2620, 500, "the first month and the cheque cleared in the next");

    // The deposit of the cleared cheque is not saved again: the window names
    // the cheque that moved on, as a document of this kind.
    {
        auto* f = open<S>(33218);
        ASSERT_NE(f, nullptr);
        find(deposited);
        typeInto(f, S::IDC_REMARK, QStringLiteral("checked"), false);
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("CANNOT_EDIT_REFERENCE")) + QStringLiteral(" : CH-1")) << told();
        EXPECT_FALSE(ui().LastMessage().contains(QLatin1String("invoice"))) << "a cheque deposit is no invoice";
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    EXPECT_EQ(chequeStatusNow(), ZQChqIn::Cleared);

    // Ctrl+F5 on the clearing: not cancelled, the window says how it is undone.
    {
        auto* f = open<S>(33219);
        ASSERT_NE(f, nullptr);
        find(cleared);
        ui().Clear();
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("CHQ_STATUS_NOT_CANCELLED"))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQChqInPass"), QStringLiteral("DocNo = ?"), {cleared}), 1);
        close();
    }
    deleteFound(33219, cleared);
    EXPECT_EQ(count(QStringLiteral("ZQChqInPass"), QStringLiteral("DocNo = ?"), {cleared}), 0) << told();
    EXPECT_EQ(chequeStatusNow(), ZQChqIn::Deposited);
    EXPECT_EQ(inTransit(kSavings), 1070) << "on its way again";
    EXPECT_EQ(ledger("1140"), 1070);
    expectBooks(1550, 500, "the clearing deleted");
    deleteFound(33218, deposited);
    EXPECT_EQ(chequeStatusNow(), ZQChqIn::OnHand) << told();
    EXPECT_EQ(inTransit(kSavings), 0);
    expectBooks(1550, 500, "the deposit of the cheque deleted");

    {
        auto* f = open<M>(33289);
        ASSERT_NE(f, nullptr);
        find(sent);
        typeOver(f, f->AmountId(), QStringLiteral("450"));
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(voucher(sent), (QStringList{"1115 450.00", "1120 -450.00"})) << told();
    }
    expectBooks(1600, 450, "the transfer corrected");

    deleteFound(33224, cashed);
    EXPECT_EQ(count(QStringLiteral("ZQCreditPass"), QStringLiteral("DocNo = ?"), {cashed}), 0) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQCreditCard WHERE CreditCardNo = 'CARD-1'")), ZQCard::NotCashed);
    EXPECT_EQ(ledger("1135"), 1070) << "the slip waits for the bank again";
    expectBooks(550, 450, "the card cash-in deleted");

    // The month posted and closed: its deposit stays as it was.
    postAll(QStringLiteral("B-1"));
    closeMonth(12 + on(0, 1).month());
    {
        auto* f = open<M>(33285);
        ASSERT_NE(f, nullptr);
        find(deposit);
        EXPECT_FALSE(enabled(ZQRecCmd::Save)) << "a posted deposit of a closed month";
        EXPECT_FALSE(enabled(ZQRecCmd::Delete));
        // Asked for by their keys all the same, the status line says why not.
        typeOver(f, f->AmountId(), QStringLiteral("900"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("CANNOT_SAVE_POSTGL"))) << told();
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("NOT_DELETE_POSTGL"))) << told();
        EXPECT_EQ(amount("ZQCashBankIn", "Amount", deposit), 1000);
        ui().Clear();
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_FALSE(ui().Messages().isEmpty()) << "the cancel is refused with its reason";
        ui().Clear();
        ui().Answer(IDNO);
        close();
    }
    EXPECT_EQ(amount("ZQCashBankIn", "IsCancel", deposit), 0);
    expectBooks(550, 450, "the closed month");
}

ZQ_INSTANTIATE_DB_TEST(RestaurantBankWindows);

} // namespace RestaurantBankTrial26
