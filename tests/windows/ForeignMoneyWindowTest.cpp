// Debts in US dollars settled at another rate than they were set up at, every
// step through the main window on the sample company with several currencies
// on: the debt set up at 35.50, paid (or received) at 36.00, in part and the
// rest at a third rate, a payment changed and removed again. After every step
// the voucher balances, the partner's balance is its documents' balance and
// the home amounts are the amounts at their rates.
//
// By hand, the supplier's debt of 1,200.00 USD at 35.50 = 42,600.00 THB:
//   paid whole at 36.00: 1,200.00 USD to pay, 43,200.00 THB out,
//     Dr 2110 42,600.00 + Dr 5480 (exchange loss) 600.00 = Cr 1110 43,200.00
//   paid 500.00 at 36.00: Dr 2110 17,750.00 + Dr 5480 250.00 = Cr 1110 18,000.00;
//     left 700.00 USD = 24,850.00 THB at the debt's rate;
//   changed to 600.00: Dr 2110 21,300.00 + Dr 5480 300.00 = Cr 1110 21,600.00;
//     left 600.00 USD = 21,300.00 THB;
//   the rest 600.00 at 34.00: Dr 2110 21,300.00 = Cr 1110 20,400.00 + Cr 4400
//     (exchange gain) 900.00; nothing left.
// The customer's debt of 1,000.00 USD at 35.50 received at 36.00:
//     Dr 1110 36,000.00 = Cr 1130 35,500.00 + Cr 4400 500.00.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmEarnestAdvance.h"
#include "CCASHFrmPettyCash.h"
#include "CDlgMultiCurrency.h"
#include "CMyDlgDocMovement.h"
#include "CPOFrmEarnestAdvance.h"
#include "ZQBankBookRule.h"
#include "ZQBroughtForwardForm.h"
#include "ZQDayWindowTest.h"
#include "ZQAdvanceForm.h"
#include "ZQMoney.h"
#include "ZQTestPicker.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

const char kSupplier[] = "US-SUP";
const char kCustomer[] = "US-CUS";
const char kBook[] = "101-1-11111-1";       // the sample's bank book of transfers
const char kChequeBook[] = "102-3-22222-2"; // the one its cheques are drawn on

class ForeignMoneyWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
    }

    // A debt brought forward in US dollars at a rate: its number.
    QString setUpDebt(quint32 command, const char* partner, const QString& rate, const QString& amount)
    {
        using F = ZQBroughtForwardForm;
        auto* f = dynamic_cast<F*>(open(command));
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        // The sample numbers no debts brought forward: the clerk types one.
        const QString no = command == 33088 ? QStringLiteral("APBF-0001") : QStringLiteral("ARBF-0001");
        typeInto(f, F::IDC_DOCNO, no);
        typeInto(f, F::IDC_PARTY, QString::fromLatin1(partner));
        chooseCode(f, F::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, F::IDC_RATE, rate);
        typeInto(f, F::IDC_AMOUNT, amount);
        save(command == 33088 ? "ZQAPInvBalance" : "ZQARInvBalance", no);
        close();
        return no;
    }

    // The header of a settling document in US dollars at the rate, and the
    // bill typed into the row of its grid.
    void dollarsAt(CBaseFormView* f, int currencyId, int rateId, const QString& rate)
    {
        chooseCode(f, currencyId, QStringLiteral("USD"));
        typeInto(f, rateId, rate);
    }

    double supplierOwed() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {kSupplier}); }
    double customerOwes() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kCustomer}); }
    double column(const char* table, const char* name, const QString& no) { return amount(table, name, no); }
    // The voucher of a document balances at two decimals.
    void expectBalanced(const QString& no)
    {
        const double debit = number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no});
        const double credit = number(QStringLiteral("SELECT COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no});
        EXPECT_GT(debit, 0) << no.toStdString() << " has no voucher";
        EXPECT_NEAR(debit, credit, 0.005) << no.toStdString() << "'s voucher is out of balance";
    }
    // A payment's or receipt's home amounts are its amounts at their rates.
    void expectHomeAmounts(const char* header, const char* lines, const QString& no)
    {
        const double rate = column(header, "ExchangeRate", no);
        if (QLatin1String(header) == QLatin1String("ZQPayment"))
            EXPECT_NEAR(column(header, "HomeAmountInv", no), ZQRound(rate * column(header, "SumOfInvoice", no), 2), 0.005);
        EXPECT_NEAR(column(header, "SumHomeAmount2", no), ZQRound(rate * column(header, "TotalAmount", no), 2), 0.005);
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT PayAmount, InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2"
                                           " FROM %1 WHERE DocNo = ?")
                                .arg(QLatin1String(lines)),
                            {no}));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            EXPECT_NEAR(rs.GetFieldValueDouble(4), ZQRound(rs.GetFieldValueDouble(1) * rs.GetFieldValueDouble(2), 2), 0.005);
            EXPECT_NEAR(rs.GetFieldValueDouble(5), ZQRound(rs.GetFieldValueDouble(1) * rs.GetFieldValueDouble(3), 2), 0.005);
        }
    }

    // The settling document of a side: a supplier's payment or a customer's
    // receipt, its form's command, partner, net amount field and table.
    struct Settling {
        quint32 command;
        const char* partner;
        int partnerId, netId;
        const char* table;
    };
    static Settling payment()
    {
        using P = CAPFrmApPayment1View;
        return {33092, kSupplier, P::IDC_APCODE, P::IDC_NETAMOUNT, "ZQPayment"};
    }
    static Settling receipt()
    {
        using R = CARFrmZQReceipt1View;
        return {33148, kCustomer, R::IDC_ARCODE, R::IDC_RECEIPT, "ZQReceipt1"};
    }
    // The document in US dollars at the rate, settling the debt by the amount
    // typed (or all that is open when empty) in cash: its number. Both forms
    // keep the number, currency, rate and bill grid under the same ids.
    // With rowRate, the clerk settles the row at that rate in its exchange
    // dialog (the row's command) before the money.
    QString settleDebt(const Settling& s, const QString& debt, const QString& rate, const QString& paid, const QString& cash,
                       QString* proposed = nullptr, const QString& rowRate = QString())
    {
        using P = CAPFrmApPayment1View;
        auto* f = dynamic_cast<CBaseFormView*>(open(s.command));
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, s.partnerId, QString::fromLatin1(s.partner));
        dollarsAt(f, P::IDC_CURRENCY, P::IDC_EXCHANGERATE, rate);
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, debt);
        EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), debt) << told();
        if (proposed)
            *proposed = f->GetDlgItemText(s.netId).trimmed();
        if (!paid.isEmpty())
            typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, paid);
        if (!rowRate.isEmpty()) {
            ui().AnswerModal([this, rowRate](QDialog* d) {
                auto* dlg = qobject_cast<CDlgMultiCurrency*>(d);
                if (!dlg)
                    return int(IDCANCEL);
                dlg->show();
                settle();
                fill(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_NEWRATE), rowRate);
                if (auto* ok = dlg->GetDlgItemT<QPushButton>(CDlgMultiCurrency::IDC_OK))
                    QTest::mouseClick(ok, Qt::LeftButton);
                settle();
                dlg->hide();
                return dlg->Result();
            });
            rowCommand(grid(f, P::IDC_GRID), 0);
            if (proposed)
                *proposed = f->GetDlgItemText(s.netId).trimmed();
        }
        answerCash(cash);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(s.table, no);
        close();
        return no;
    }
    // A new supplier payment in US dollars at the rate, the debt (where
    // given) typed into its first row; its number goes to no.
    CAPFrmApPayment1View* dollarPayment(const QString& rate, const QString& debt, QString& no)
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        if (!f)
            return nullptr;
        no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        dollarsAt(f, P::IDC_CURRENCY, P::IDC_EXCHANGERATE, rate);
        if (!debt.isEmpty())
            typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, debt);
        return f;
    }
    // A deposit (an advance) taken into a row of a payment's or receipt's
    // grid from the source menu of the row's number cell (F4): whether the
    // row shows it. Both forms keep the grid and its number column under the
    // same ids, and their menus offer deposits eighth.
    bool takeDeposit(CBaseFormView* f, int row, const QString& no)
    {
        using P = CAPFrmApPayment1View;
        CBInputListWnd* g = grid(f, P::IDC_GRID);
        g->setFocus();
        g->Select(P::ColDocNo, row);
        settle();
        answerPopup(7);
        AnswerPicker(ui(), {no});
        key(Qt::Key_F4);
        return g->GetData(P::ColDocNo, row).trimmed() == no;
    }
    double bookBalance(const char* book)
    {
        return number(QStringLiteral("SELECT COALESCE(Balance, 0) FROM ZQBankBook WHERE BookNo = ?"), {QString::fromLatin1(book)});
    }
    // The books' stored balances are what the recalculation gives them.
    void expectBooksRebuilt(const char* why)
    {
        const double book = bookBalance(kBook), cheques = bookBalance(kChequeBook);
        ASSERT_GE(ZQRecalcBankBooks(db(), QString(), QString(), 2), 0);
        EXPECT_NEAR(bookBalance(kBook), book, 0.005) << why;
        EXPECT_NEAR(bookBalance(kChequeBook), cheques, 0.005) << why;
    }
    // The advance of a side: paid to the supplier or received from the customer.
    struct Advance {
        const char* name;
        bool supplier;
        quint32 command;
        int partyId, amountId;
        const char* table;
    };
    static Advance supplierAdvance()
    {
        using A = CPOFrmEarnestSpecail;
        return {"an advance paid to the supplier", true, A::kCommand, A::IDC_APCODE, A::IDC_AMOUNT, "ZQAPDepositSpecial"};
    }
    static Advance customerAdvance()
    {
        using A = CBILLFrmEarnestSpecail;
        return {"an advance received from the customer", false, A::kCommand, A::IDC_ARCODE, A::IDC_AMOUNT, "ZQARDepositSpecial"};
    }
    // The advance keyed on its own form in US dollars at the rate, of the
    // dollars typed, in cash; its number, and the account its format puts it
    // on in account.
    QString dollarAdvance(const Advance& a, const QString& rate, const QString& dollars, QString& account)
    {
        auto* f = qobject_cast<CBaseFormView*>(open(a.command));
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        const QString no = drawNumber(f, ZQAdvanceForm::IDC_DOCNO);
        typeInto(f, a.partyId, QString::fromLatin1(a.supplier ? kSupplier : kCustomer));
        dollarsAt(f, ZQAdvanceForm::IDC_CURRENCY, ZQAdvanceForm::IDC_RATE, rate);
        typeInto(f, a.amountId, dollars);
        answerCash(dollars);
        key(Qt::Key_F7);
        save(a.table, no);
        close();
        account = scalar(QStringLiteral("SELECT f.AccountCode FROM ZQGLFormatSub f JOIN %1 d ON f.Code = d.GLFormat"
                                        " WHERE d.DocNo = ? AND f.Condition = 1")
                             .arg(QLatin1String(a.table)),
                         {no})
                      .trimmed();
        return no;
    }
    // The debt settled in US dollars at the rate with the advance on the
    // second row: of the debt what is typed (all that is open when empty), of
    // the advance what is typed (all that is left when empty), the rest in
    // cash. The dollars left to settle and the exchange result shown go to
    // left and result; the document's number.
    QString settleWithAdvance(const Settling& s, const QString& debt, const QString& rate, const QString& paid, const QString& advance,
                              const QString& used, QString& left, QString& result)
    {
        using P = CAPFrmApPayment1View;
        auto* f = dynamic_cast<CBaseFormView*>(open(s.command));
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, s.partnerId, QString::fromLatin1(s.partner));
        dollarsAt(f, P::IDC_CURRENCY, P::IDC_EXCHANGERATE, rate);
        CBInputListWnd* g = grid(f, P::IDC_GRID);
        typeCell(g, P::ColDocNo, 0, debt);
        if (!paid.isEmpty())
            typeCell(g, P::ColPay, 0, paid);
        EXPECT_TRUE(takeDeposit(f, 1, advance)) << told();
        if (!used.isEmpty())
            typeCell(g, P::ColPay, 1, used);
        left = f->GetDlgItemText(s.netId).trimmed();
        result = f->GetDlgItemText(P::IDC_PROFIT).trimmed();
        answerCash(QString(left).remove(QLatin1Char(',')));
        key(Qt::Key_F7);
        save(s.table, no);
        close();
        return no;
    }
    // What the documents leave on the account: debits less credits.
    double leftOn(const QString& account, const QStringList& docs)
    {
        QVariantList params{account};
        for (const QString& d : docs)
            params << d;
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub"
                                     " WHERE AccountCode = ? AND DocNo IN (%1)")
                          .arg(QStringList(docs.size(), QStringLiteral("?")).join(QLatin1String(", "))),
                      params);
    }
    QString pay(const QString& debt, const QString& rate, const QString& paid, const QString& cash, QString* proposed = nullptr)
    {
        return settleDebt(payment(), debt, rate, paid, cash, proposed);
    }
    QString receive(const QString& debt, const QString& rate, const QString& paid, const QString& cash, QString* proposed = nullptr)
    {
        return settleDebt(receipt(), debt, rate, paid, cash, proposed);
    }
};

} // namespace

// The issue's own road: the debt of 1,200.00 USD at 35.50 paid whole at
// 36.00. The payment proposes the debt's dollars, takes them, books the
// loss, and leaves the supplier owing nothing.
TEST_P(ForeignMoneyWindows, ADollarDebtPaidWholeAtAHigherRateBooksTheLoss)
{
    const QString debt = setUpDebt(33088, kSupplier, QStringLiteral("35.50"), QStringLiteral("1200"));
    ASSERT_FALSE(debt.isEmpty());
    EXPECT_EQ(column("ZQAPInvBalance", "BillBalance", debt), 1200);
    EXPECT_EQ(column("ZQAPInvBalance", "ExchangeRate", debt), 35.5);
    EXPECT_EQ(supplierOwed(), 42600) << "owed in baht at the debt's rate";

    QString proposed;
    const QString no = pay(debt, QStringLiteral("36"), QString(), QStringLiteral("1200"), &proposed);
    EXPECT_EQ(proposed, "1,200.00") << "the debt's own dollars are proposed";
    ASSERT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(column("ZQPayment", "TotalAmount", no), 1200);
    EXPECT_EQ(column("ZQPayment", "NetAmount", no), 1200);
    EXPECT_EQ(column("ZQPayment", "ExchangeRate", no), 36);
    EXPECT_EQ(column("ZQPayment", "SumHomeAmount1", no), 42600);
    EXPECT_EQ(column("ZQPayment", "SumHomeAmount2", no), 43200);
    EXPECT_EQ(column("ZQPayment", "ExchangeProfit", no), -600);
    EXPECT_EQ(column("ZQPayment", "HomeAmountInv", no), 43200);
    EXPECT_EQ(number(QStringLiteral("SELECT NewExchangeRate FROM ZQPaymentSub WHERE DocNo = ?"), {no}), 36);
    EXPECT_EQ(number(QStringLiteral("SELECT PayAmount FROM ZQPaymentSub WHERE DocNo = ?"), {no}), 1200);
    expectHomeAmounts("ZQPayment", "ZQPaymentSub", no);
    EXPECT_EQ(voucher(no), (QStringList{"1110 -43200.00", "2110 42600.00", "5480 600.00"})) << told();
    expectBalanced(no);
    EXPECT_EQ(column("ZQAPInvBalance", "BillBalance", debt), 0);
    EXPECT_EQ(supplierOwed(), 0);
    expectSound("after the dollar payment");
}

// Paid in part at 36.00, changed, the rest at 34.00, that removed again: the
// debt keeps its dollars left and their home value at its own rate, each
// voucher books the difference of its own rate, and a change or a removal
// takes back exactly what the payment did.
TEST_P(ForeignMoneyWindows, PartPaymentsKeepTheDollarsLeftAndTakeBackExactlyWhatTheyDid)
{
    using P = CAPFrmApPayment1View;
    const QString debt = setUpDebt(33088, kSupplier, QStringLiteral("35.50"), QStringLiteral("1200"));
    ASSERT_FALSE(debt.isEmpty());
    const auto left = [&] { return column("ZQAPInvBalance", "BillBalance", debt); };
    // What the ledger still owes the supplier at the debt's rate.
    const auto ledgerLeft = [&] {
        return 42600 - number(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE AccountCode = '2110'"
                                             " AND IsCancel = 0"));
    };

    const QString first = pay(debt, QStringLiteral("36"), QStringLiteral("500"), QStringLiteral("500"));
    ASSERT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ?"), {first}), 1) << told();
    EXPECT_EQ(voucher(first), (QStringList{"1110 -18000.00", "2110 17750.00", "5480 250.00"})) << told();
    expectBalanced(first);
    expectHomeAmounts("ZQPayment", "ZQPaymentSub", first);
    EXPECT_EQ(left(), 700);
    EXPECT_EQ(supplierOwed(), 24850) << "its 700.00 USD left at its rate";
    EXPECT_NEAR(ledgerLeft(), 24850, 0.005);
    EXPECT_NEAR(ledgerLeft(), ZQRound(left() * 35.5, 2), 0.005);
    expectSound("after the first part");

    // Changed to 600.00: the 500.00 comes back first.
    {
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        find(first);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), first) << told();
        EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColBalance, 0).trimmed(), "1,200.00");
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QStringLiteral("600"));
        EXPECT_EQ(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed(), "600.00");
        answerCash(QStringLiteral("600"));
        key(Qt::Key_F7);
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(column("ZQPayment", "TotalAmount", first), 600) << told();
        close();
    }
    EXPECT_EQ(voucher(first), (QStringList{"1110 -21600.00", "2110 21300.00", "5480 300.00"})) << told();
    expectBalanced(first);
    EXPECT_EQ(left(), 600);
    EXPECT_EQ(supplierOwed(), 21300);
    EXPECT_NEAR(ledgerLeft(), 21300, 0.005);
    expectSound("after the change");

    // The rest at 34.00: a gain, and nothing left in either money.
    QString proposed;
    const QString rest = pay(debt, QStringLiteral("34"), QString(), QStringLiteral("600"), &proposed);
    EXPECT_EQ(proposed, "600.00");
    EXPECT_EQ(voucher(rest), (QStringList{"1110 -20400.00", "2110 21300.00", "4400 -900.00"})) << told();
    expectBalanced(rest);
    expectHomeAmounts("ZQPayment", "ZQPaymentSub", rest);
    EXPECT_EQ(column("ZQPayment", "ExchangeProfit", rest), 900);
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(supplierOwed(), 0);
    EXPECT_NEAR(ledgerLeft(), 0, 0.005);
    expectSound("after the rest");

    // The rest removed: the debt owes its 600.00 dollars again, its voucher is gone.
    {
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        find(rest);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), rest) << told();
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ?"), {rest}), 0) << told();
        close();
    }
    EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ?"), {rest}), 0);
    EXPECT_EQ(left(), 600);
    EXPECT_EQ(supplierOwed(), 21300);
    EXPECT_NEAR(ledgerLeft(), 21300, 0.005);
    expectSound("after the removal");
}

// A customer's dollars received at a higher rate than they were set up at: a gain.
TEST_P(ForeignMoneyWindows, ACustomersDollarsReceivedAtAHigherRateBookTheGain)
{
    const QString debt = setUpDebt(33142, kCustomer, QStringLiteral("35.50"), QStringLiteral("1000"));
    ASSERT_FALSE(debt.isEmpty());
    EXPECT_EQ(customerOwes(), 35500) << "owed in baht at the debt's rate";
    QString proposed;
    const QString no = receive(debt, QStringLiteral("36"), QString(), QStringLiteral("1000"), &proposed);
    EXPECT_EQ(proposed, "1,000.00") << "the debt's own dollars are proposed";
    EXPECT_EQ(column("ZQReceipt1", "TotalAmount", no), 1000);
    EXPECT_EQ(column("ZQReceipt1", "ExchangeProfit", no), 500);
    EXPECT_EQ(column("ZQReceipt1", "SumHomeAmount1", no), 35500);
    expectHomeAmounts("ZQReceipt1", "ZQReceiptSub1", no);
    EXPECT_EQ(voucher(no), (QStringList{"1110 36000.00", "1130 -35500.00", "4400 -500.00"})) << told();
    expectBalanced(no);
    EXPECT_EQ(column("ZQARInvBalance", "BillBalance", debt), 0);
    EXPECT_EQ(customerOwes(), 0);
    expectSound("after the dollar receipt");
}

// A credit note in dollars taken on the same payment lowers the debt at its
// own rate: 1,200.00 less 200.00 USD, both at 35.50, paid at 36.00 are
// 1,000.00 USD, 36,000.00 THB out and a loss of 500.00:
//   Dr 2110 35,500.00 + Dr 5480 500.00 = Cr 1110 36,000.00
TEST_P(ForeignMoneyWindows, ADollarCreditNoteOnThePaymentLowersTheDebtAtItsRate)
{
    using P = CAPFrmApPayment1View;
    const QString debt = setUpDebt(33088, kSupplier, QStringLiteral("35.50"), QStringLiteral("1200"));
    ASSERT_FALSE(debt.isEmpty());
    // The supplier's credit note for goods sent back, kept before the payment:
    // 200.00 USD at 35.50, 7,100.00 off what it is owed in baht.
    exec(QStringLiteral("INSERT INTO ZQStkRefund (DocNo, DocDate, ApCode, BillType, NetDebtAmount, BillBalance, PayBillAmount,"
                        " StatementState, ReturnStatus, ReturnMoney, IsCancel, IsCompleteSave, CurrencyCode, ExchangeRate)"
                        " VALUES ('CN-US-1', ?, ?, 1, 200, 200, 200, 0, 0, 0, 0, 1, 'USD', 35.5)"),
         {day(), QString::fromLatin1(kSupplier)});
    exec(QStringLiteral("UPDATE ZQAP SET DebtAmount = DebtAmount - 7100 WHERE Code = ?"), {QString::fromLatin1(kSupplier)});
    ASSERT_EQ(supplierOwed(), 35500);

    QString no;
    auto* f = dollarPayment(QStringLiteral("36"), debt, no);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 1, QStringLiteral("CN-US-1"));
    ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColKind, 1).trimmed(), "2") << told();
    EXPECT_EQ(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed(), "1,000.00");
    EXPECT_EQ(f->GetDlgItemText(P::IDC_PROFIT).trimmed(), "-500.00");
    answerCash(QStringLiteral("1000"));
    key(Qt::Key_F7);
    save("ZQPayment", no);
    close();
    EXPECT_EQ(voucher(no), (QStringList{"1110 -36000.00", "2110 35500.00", "5480 500.00"})) << told();
    expectBalanced(no);
    expectHomeAmounts("ZQPayment", "ZQPaymentSub", no);
    EXPECT_EQ(column("ZQPayment", "SumOfCreditNote", no), 200);
    EXPECT_EQ(column("ZQPayment", "HomeAmountCrd", no), 7200);
    EXPECT_EQ(column("ZQAPInvBalance", "BillBalance", debt), 0);
    EXPECT_EQ(column("ZQStkRefund", "BillBalance", QStringLiteral("CN-US-1")), 0);
    EXPECT_EQ(supplierOwed(), 0);
    expectSound("after the payment with the credit note");
}

// A payment prepared at 35.80 and taken over by the payment at 36.00 pays
// the debt at the payment's rate: the whole 1,200.00 USD, 43,200.00 THB out.
TEST_P(ForeignMoneyWindows, APreparedPaymentTakenOverPaysAtThePaymentsRate)
{
    using P = CAPFrmApPayment1View;
    const QString debt = setUpDebt(33088, kSupplier, QStringLiteral("35.50"), QStringLiteral("1200"));
    ASSERT_FALSE(debt.isEmpty());
    const QString prepared = settleDebt({33037, kSupplier, P::IDC_APCODE, P::IDC_NETAMOUNT, "ZQPaymentTemp"}, debt,
                                        QStringLiteral("35.80"), QString(), QStringLiteral("1200"));
    ASSERT_EQ(count(QStringLiteral("ZQPaymentTemp"), QStringLiteral("DocNo = ?"), {prepared}), 1) << told();

    QString no;
    auto* f = dollarPayment(QStringLiteral("36"), QString(), no);
    ASSERT_NE(f, nullptr);
    AnswerPicker(ui(), {prepared});
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), debt) << told();
    EXPECT_EQ(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed(), "1,200.00");
    EXPECT_EQ(f->GetDlgItemText(P::IDC_PROFIT).trimmed(), "-600.00");
    save("ZQPayment", no);
    close();
    EXPECT_EQ(voucher(no), (QStringList{"1110 -43200.00", "2110 42600.00", "5480 600.00"})) << told();
    expectBalanced(no);
    expectHomeAmounts("ZQPayment", "ZQPaymentSub", no);
    EXPECT_EQ(column("ZQAPInvBalance", "BillBalance", debt), 0);
    EXPECT_EQ(supplierOwed(), 0);
    expectSound("after the prepared payment");
}

// A dollar advance paid at 35.00 used on the payment at 36.00: the advance
// leaves the books at its own rate, off the advances' account (1175), the
// difference goes to the result.
//   1,200.00 USD debt at 35.50 = 42,600.00; 100.00 USD advance at 35.00 = 3,500.00;
//   1,100.00 USD paid at 36.00 = 39,600.00; loss 42,600.00 - 3,500.00 - 39,600.00 = -500.00
//   Dr 2110 42,600.00 + Dr 5480 500.00 = Cr 1175 3,500.00 + Cr 1110 39,600.00
TEST_P(ForeignMoneyWindows, ADollarDepositUsedOnThePaymentLeavesTheBooksAtItsOwnRate)
{
    using P = CAPFrmApPayment1View;
    const QString debt = setUpDebt(33088, kSupplier, QStringLiteral("35.50"), QStringLiteral("1200"));
    ASSERT_FALSE(debt.isEmpty());
    // The deposit paid to the supplier before, kept before the payment.
    exec(QStringLiteral("INSERT INTO ZQAPDepositSpecial (DocNo, DocDate, ApCode, NetAmount, BillBalance, TotalAmount, CurrencyCode,"
                        " ExchangeRate, IsCancel, IsConfirm) VALUES ('DP-US-1', ?, ?, 100, 100, 100, 'USD', 35, 0, 0)"),
         {day(), QString::fromLatin1(kSupplier)});
    exec(QStringLiteral("UPDATE ZQAP SET EarnestAmount = 100 WHERE Code = ?"), {QString::fromLatin1(kSupplier)});

    QString no;
    auto* f = dollarPayment(QStringLiteral("36"), debt, no);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(takeDeposit(f, 1, QStringLiteral("DP-US-1"))) << told();
    EXPECT_EQ(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed(), "1,100.00");
    EXPECT_EQ(f->GetDlgItemText(P::IDC_PROFIT).trimmed(), "-500.00");
    answerCash(QStringLiteral("1100"));
    key(Qt::Key_F7);
    save("ZQPayment", no);
    close();
    EXPECT_EQ(voucher(no), (QStringList{"1110 -39600.00", "1175 -3500.00", "2110 42600.00", "5480 500.00"})) << told();
    expectBalanced(no);
    EXPECT_EQ(column("ZQAPInvBalance", "BillBalance", debt), 0);
    EXPECT_EQ(column("ZQAPDepositSpecial", "BillBalance", QStringLiteral("DP-US-1")), 0);
    EXPECT_EQ(supplierOwed(), 0);
    expectSound("after the payment with the deposit");
}

// A customer's dollar advance received at 35.00 used on a dollar receipt at
// 36.00: the advance leaves the books at its own rate, as on the payment.
//   1,000.00 USD debt at 35.50 = 35,500.00; 100.00 USD advance at 35.00 = 3,500.00;
//   900.00 USD received at 36.00 = 32,400.00;
//   gain 500.00 on the debt less 100.00 on the advance = 400.00
//   Dr 1110 32,400.00 + Dr (advances) 3,500.00 = Cr 1130 35,500.00 + Cr 4400 400.00
TEST_P(ForeignMoneyWindows, ADollarAdvanceUsedOnTheReceiptLeavesTheBooksAtItsOwnRate)
{
    using R = CARFrmZQReceipt1View;
    const QString debt = setUpDebt(33142, kCustomer, QStringLiteral("35.50"), QStringLiteral("1000"));
    ASSERT_FALSE(debt.isEmpty());
    exec(QStringLiteral("INSERT INTO ZQArDepositSpecial (DocNo, DocDate, ArCode, NetAmount, BillBalance, TotalAmount, CurrencyCode,"
                        " ExchangeRate, IsCancel, IsConfirm) VALUES ('AD-US-1', ?, ?, 100, 100, 100, 'USD', 35, 0, 0)"),
         {day(), QString::fromLatin1(kCustomer)});
    exec(QStringLiteral("UPDATE ZQAR SET EarnestAmount = 100 WHERE Code = ?"), {QString::fromLatin1(kCustomer)});

    auto* f = open<R>(33148);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, R::IDC_DOCNO);
    typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
    dollarsAt(f, R::IDC_CURRENCY, R::IDC_EXCHANGERATE, QStringLiteral("36"));
    typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, debt);
    ASSERT_TRUE(takeDeposit(f, 1, QStringLiteral("AD-US-1"))) << told();
    EXPECT_EQ(f->GetDlgItemText(R::IDC_RECEIPT).trimmed(), "900.00");
    EXPECT_EQ(f->GetDlgItemText(R::IDC_PROFIT).trimmed(), "400.00");
    answerCash(QStringLiteral("900"));
    key(Qt::Key_F7);
    save("ZQReceipt1", no);
    close();
    const QString advances = scalar(QStringLiteral("SELECT AccountCode FROM ZQTransSub WHERE DocNo = ? AND Debit > 0"
                                                   " AND AccountCode <> '1110'"),
                                    {no});
    EXPECT_FALSE(advances.isEmpty()) << voucher(no).join(QStringLiteral(", ")).toStdString();
    QStringList expected{QStringLiteral("1110 32400.00"), QStringLiteral("1130 -35500.00"), QStringLiteral("4400 -400.00"),
                         advances + QStringLiteral(" 3500.00")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(voucher(no), expected) << told();
    expectBalanced(no);
    expectHomeAmounts("ZQReceipt1", "ZQReceiptSub1", no);
    EXPECT_EQ(number(QStringLiteral("SELECT InvExchangeRate FROM ZQReceiptSub1 WHERE DocNo = ? AND BillType = 8"), {no}), 35);
    EXPECT_EQ(number(QStringLiteral("SELECT HomeAmount1 FROM ZQReceiptSub1 WHERE DocNo = ? AND BillType = 8"), {no}), 3500);
    EXPECT_EQ(column("ZQReceipt1", "ExchangeProfit", no), 400);
    EXPECT_EQ(column("ZQARInvBalance", "BillBalance", debt), 0);
    EXPECT_EQ(column("ZQArDepositSpecial", "BillBalance", QStringLiteral("AD-US-1")), 0);
    EXPECT_EQ(customerOwes(), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT EarnestAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), 0);
    expectSound("after the receipt with the advance");
}

// A dollar advance keyed on its own form, with a voucher of its own, used on
// a payment (a receipt) at another rate: 100.00 USD paid to the supplier
// (received from the customer) in cash at 35.00, its voucher putting 3,500.00
// on the advances' account; the debt set up at 35.50 then settled at 36.00
// with the advance on its second row. The advance leaves its account at what
// its voucher put there, the exchange difference of the debt and of the
// advance is the payment's (receipt's) result, and the advances' account
// holds nothing of it after the use.
//   supplier: debt 1,200.00 USD = 42,600.00; 1,100.00 USD paid = 39,600.00; loss 500.00
//     Dr 2110 42,600.00 + Dr 5480 500.00 = Cr (advances) 3,500.00 + Cr 1110 39,600.00
//   customer: debt 1,000.00 USD = 35,500.00; 900.00 USD received = 32,400.00; gain 400.00
//     Dr 1110 32,400.00 + Dr (advances) 3,500.00 = Cr 1130 35,500.00 + Cr 4400 400.00
TEST_P(ForeignMoneyWindows, ADollarAdvanceKeyedOnItsFormAndUsedAtAnotherRateLeavesItsAccountEmpty)
{
    struct Side {
        Advance advance;
        const char *debt, *left, *result;
        QStringList settled; // the settling voucher, the advances' account as @
    };
    const Side sides[] = {
        {supplierAdvance(), "1200", "1,100.00", "-500.00", {"1110 -39600.00", "2110 42600.00", "5480 500.00", "@ -3500.00"}},
        {customerAdvance(), "1000", "900.00", "400.00", {"1110 32400.00", "1130 -35500.00", "4400 -400.00", "@ 3500.00"}},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.advance.name);
        const bool supplier = s.advance.supplier;
        const Settling settling = supplier ? payment() : receipt();
        QString account;
        const QString advance = dollarAdvance(s.advance, QStringLiteral("35"), QStringLiteral("100"), account);
        ASSERT_FALSE(advance.isEmpty());
        EXPECT_NEAR(column(s.advance.table, "ExchangeRate", advance), 35, 0.000001) << told();
        ASSERT_FALSE(account.isEmpty()) << "the advance's format names its account";
        QStringList own{QStringLiteral("1110 ") + QLatin1String(supplier ? "-3500.00" : "3500.00"),
                        account + QLatin1String(supplier ? " 3500.00" : " -3500.00")};
        std::sort(own.begin(), own.end());
        EXPECT_EQ(voucher(advance), own) << "the advance's own voucher, at its rate; " << told();
        expectBalanced(advance);
        expectSound("the dollar advance");

        const QString debt = setUpDebt(supplier ? 33088 : 33142, settling.partner, QStringLiteral("35.50"), QLatin1String(s.debt));
        ASSERT_FALSE(debt.isEmpty());
        QString left, result;
        const QString no = settleWithAdvance(settling, debt, QStringLiteral("36"), QString(), advance, QString(), left, result);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(left, QLatin1String(s.left)) << "the dollars left to settle";
        EXPECT_EQ(result, QLatin1String(s.result)) << "the exchange result shown";
        QStringList settled = QStringList(s.settled).replaceInStrings(QStringLiteral("@"), account);
        std::sort(settled.begin(), settled.end());
        EXPECT_EQ(voucher(no), settled) << told();
        expectBalanced(no);
        expectHomeAmounts(settling.table, supplier ? "ZQPaymentSub" : "ZQReceiptSub1", no);
        EXPECT_EQ(column(s.advance.table, "BillBalance", advance), 0);
        EXPECT_EQ(column(supplier ? "ZQAPInvBalance" : "ZQARInvBalance", "BillBalance", debt), 0);
        EXPECT_EQ(supplier ? supplierOwed() : customerOwes(), 0);
        EXPECT_NEAR(leftOn(account, {advance, no}), 0, 0.005) << "the advances' account holds nothing of the advance used";
        expectSound("the dollar advance used at another rate");
    }
}

// The same advance of 100.00 USD at 35.00 used in two parts on two payments
// (receipts) of the debt at two rates: each part leaves the advances'
// account at the advance's own rate, each document books its own exchange
// result, and once the advance is used up its account holds nothing of it.
//   supplier, debt 1,200.00 USD at 35.50:
//     500.00 with 60.00 of the advance at 36.00: 440.00 USD = 15,840.00 paid, loss 190.00
//       Dr 2110 17,750.00 + Dr 5480 190.00 = Cr 1175 2,100.00 + Cr 1110 15,840.00
//     the 700.00 left with the 40.00 left at 34.00: 660.00 USD = 22,440.00 paid, gain 1,010.00
//       Dr 2110 24,850.00 = Cr 1175 1,400.00 + Cr 1110 22,440.00 + Cr 4400 1,010.00
//   customer, debt 1,000.00 USD at 35.50:
//     500.00 with 60.00 of the advance at 36.00: 440.00 USD = 15,840.00 received, gain 190.00
//       Dr 1110 15,840.00 + Dr 2150 2,100.00 = Cr 1130 17,750.00 + Cr 4400 190.00
//     the 500.00 left with the 40.00 left at 34.00: 460.00 USD = 15,640.00 received, loss 710.00
//       Dr 1110 15,640.00 + Dr 2150 1,400.00 + Dr 5480 710.00 = Cr 1130 17,750.00
TEST_P(ForeignMoneyWindows, ADollarAdvanceUsedInPartsAtTwoRatesLeavesItsAccountEmpty)
{
    struct Part {
        const char *rate, *paid, *used, *left, *result;
        QStringList settled;
    };
    struct Side {
        Advance advance;
        const char* debt;
        Part parts[2];
    };
    const Side sides[] = {
        {supplierAdvance(), "1200",
         {{"36", "500", "60", "440.00", "-190.00", {"1110 -15840.00", "2110 17750.00", "5480 190.00", "@ -2100.00"}},
          {"34", "", "", "660.00", "1,010.00", {"1110 -22440.00", "2110 24850.00", "4400 -1010.00", "@ -1400.00"}}}},
        {customerAdvance(), "1000",
         {{"36", "500", "60", "440.00", "190.00", {"1110 15840.00", "1130 -17750.00", "4400 -190.00", "@ 2100.00"}},
          {"34", "", "", "460.00", "-710.00", {"1110 15640.00", "1130 -17750.00", "5480 710.00", "@ 1400.00"}}}},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.advance.name);
        const bool supplier = s.advance.supplier;
        const Settling settling = supplier ? payment() : receipt();
        QString account;
        const QString advance = dollarAdvance(s.advance, QStringLiteral("35"), QStringLiteral("100"), account);
        ASSERT_FALSE(advance.isEmpty());
        const QString debt = setUpDebt(supplier ? 33088 : 33142, settling.partner, QStringLiteral("35.50"), QLatin1String(s.debt));
        ASSERT_FALSE(debt.isEmpty());
        QStringList docs{advance};
        for (const Part& p : s.parts) {
            SCOPED_TRACE(std::string("at ") + p.rate);
            QString left, result;
            const QString no = settleWithAdvance(settling, debt, QLatin1String(p.rate), QLatin1String(p.paid), advance, QLatin1String(p.used),
                                                 left, result);
            ASSERT_FALSE(no.isEmpty());
            docs << no;
            EXPECT_EQ(left, QLatin1String(p.left)) << "the dollars left to settle";
            EXPECT_EQ(result, QLatin1String(p.result)) << "the exchange result shown";
            QStringList settled = QStringList(p.settled).replaceInStrings(QStringLiteral("@"), account);
            std::sort(settled.begin(), settled.end());
            EXPECT_EQ(voucher(no), settled) << told();
            expectBalanced(no);
            expectHomeAmounts(settling.table, supplier ? "ZQPaymentSub" : "ZQReceiptSub1", no);
            expectSound("a part of the dollar advance used");
        }
        EXPECT_EQ(column(s.advance.table, "BillBalance", advance), 0);
        EXPECT_EQ(column(supplier ? "ZQAPInvBalance" : "ZQARInvBalance", "BillBalance", debt), 0);
        EXPECT_EQ(supplier ? supplierOwed() : customerOwes(), 0);
        EXPECT_NEAR(leftOn(account, docs), 0, 0.005) << "the advances' account holds nothing of the advance used up";
    }
}

// A row settled in its exchange dialog at 36.0123 while the document's rate
// is 36.00: the document's dollars are its home total at its own rate, and
// the voucher books the debt at what it was set up at, the money at the
// document's rate, and what is left, the rounding with it, as the exchange
// difference, to the satang.
//   333.33 USD at 35.50 = 11,833.22; at 36.0123 = 12,003.98; 12,003.98 / 36 = 333.44 USD
//   money 333.44 x 36.00 = 12,003.84; exchange 12,003.84 - 11,833.22 = 170.62
TEST_P(ForeignMoneyWindows, ARowRateAwayFromTheDocumentsLeavesTheVoucherBalancedToTheSatang)
{
    struct Case {
        Settling side;
        quint32 debtCommand;
        QStringList voucher;
    };
    const Case cases[] = {
        {payment(), 33088, {"1110 -12003.84", "2110 11833.22", "5480 170.62"}},
        {receipt(), 33142, {"1110 12003.84", "1130 -11833.22", "4400 -170.62"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side.table);
        const QString debt = setUpDebt(c.debtCommand, c.side.partner, QStringLiteral("35.50"), QStringLiteral("333.33"));
        ASSERT_FALSE(debt.isEmpty());
        QString proposed;
        const QString no = settleDebt(c.side, debt, QStringLiteral("36"), QString(), QStringLiteral("333.44"), &proposed,
                                      QStringLiteral("36.0123"));
        EXPECT_EQ(proposed, "333.44");
        ASSERT_EQ(count(QLatin1String(c.side.table), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(column(c.side.table, "TotalAmount", no), 333.44);
        EXPECT_EQ(column(c.side.table, "SumHomeAmount2", no), 12003.98);
        EXPECT_EQ(voucher(no), c.voucher) << told();
        expectBalanced(no);
        EXPECT_EQ(column(c.debtCommand == 33088 ? "ZQAPInvBalance" : "ZQARInvBalance", "BillBalance", debt), 0);
        expectSound("after the row settled at its own rate");
    }
}

// Dollars paid out of a petty-cash fund: the fund is kept in baht, so its
// movements (F12 on the funds' list) show the baht that left it, as its
// balance counts them.
//   1,200.00 USD at 36.00 = 43,200.00 out of a fund of 50,000.00: 6,800.00 left.
TEST_P(ForeignMoneyWindows, DollarsPaidFromPettyCashShowTheirBahtAmongTheFundsMovements)
{
    using P = CAPFrmApPayment1View;
    exec(QStringLiteral("INSERT INTO ZQPettyCash (Code, Name, Amount, BeginAmount, Balance) VALUES ('PC-US', 'Front desk', 50000,"
                        " 50000, 50000)"));
    const QString debt = setUpDebt(33088, kSupplier, QStringLiteral("35.50"), QStringLiteral("1200"));
    ASSERT_FALSE(debt.isEmpty());
    QString no;
    auto* f = dollarPayment(QStringLiteral("36"), debt, no);
    ASSERT_NE(f, nullptr);
    answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")}, {CLIBDlgReceiveCash::IdPetty, QStringLiteral("1200.00")},
                    {CLIBDlgReceiveCash::IdPettyCode, QStringLiteral("PC-US")}});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    expectBalanced(no);
    EXPECT_EQ(number(QStringLiteral("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC-US'")), 6800) << told();

    auto* funds = open<CCASHFrmPettyCash>(33290);
    ASSERT_NE(funds, nullptr);
    CBInputListWnd* g = funds->GetDlgItemT<CBInputListWnd>(CCASHFrmPettyCash::IDC_GRID);
    ASSERT_NE(g, nullptr);
    int row = 0;
    while (row < g->GetRecordCount() && g->GetData(CCASHFrmPettyCash::ColCode, row).trimmed() != "PC-US")
        ++row;
    ASSERT_LT(row, g->GetRecordCount());
    EXPECT_EQ(g->GetData(CCASHFrmPettyCash::ColBalance, row).trimmed(), "6,800.00");
    g->setFocus();
    g->Select(CCASHFrmPettyCash::ColName, row);
    settle();
    QStringList shown;
    ui().AnswerModal([&shown](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->OnInitDialog();
        for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i)
            shown << dlg->List()->topLevelItem(i)->text(1).trimmed() + QLatin1Char(' ') + dlg->List()->topLevelItem(i)->text(3).trimmed();
        return int(IDOK);
    });
    key(Qt::Key_F12);
    EXPECT_EQ(shown, QStringList{no + QStringLiteral(" 43,200.00")}) << told();
    close();
    expectSound("after the petty-cash payment");
}

// Received in part at 36.00 and the rest at 35.00: the customer owes the
// dollars left, at the debt's own rate in the ledger, and each receipt books
// the difference of its own rate.
//   400.00 at 36.00: Dr 1110 14,400.00 = Cr 1130 14,200.00 + Cr 4400 200.00;
//     left 600.00 USD = 21,300.00 THB
//   600.00 at 35.00: Dr 1110 21,000.00 + Dr 5480 300.00 = Cr 1130 21,300.00
TEST_P(ForeignMoneyWindows, PartReceiptsKeepTheDollarsTheCustomerStillOwes)
{
    const QString debt = setUpDebt(33142, kCustomer, QStringLiteral("35.50"), QStringLiteral("1000"));
    ASSERT_FALSE(debt.isEmpty());
    const auto left = [&] { return column("ZQARInvBalance", "BillBalance", debt); };
    const auto ledgerLeft = [&] {
        return 35500 + number(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE AccountCode = '1130'"
                                             " AND IsCancel = 0"));
    };
    const QString first = receive(debt, QStringLiteral("36"), QStringLiteral("400"), QStringLiteral("400"));
    EXPECT_EQ(voucher(first), (QStringList{"1110 14400.00", "1130 -14200.00", "4400 -200.00"})) << told();
    expectBalanced(first);
    expectHomeAmounts("ZQReceipt1", "ZQReceiptSub1", first);
    EXPECT_EQ(left(), 600);
    EXPECT_EQ(customerOwes(), 21300) << "its 600.00 USD left at its rate";
    EXPECT_NEAR(ledgerLeft(), 21300, 0.005);
    EXPECT_NEAR(ledgerLeft(), ZQRound(left() * 35.5, 2), 0.005);
    expectSound("after the first part");

    QString proposed;
    const QString rest = receive(debt, QStringLiteral("35"), QString(), QStringLiteral("600"), &proposed);
    EXPECT_EQ(proposed, "600.00");
    EXPECT_EQ(voucher(rest), (QStringList{"1110 21000.00", "1130 -21300.00", "5480 300.00"})) << told();
    expectBalanced(rest);
    expectHomeAmounts("ZQReceipt1", "ZQReceiptSub1", rest);
    EXPECT_EQ(column("ZQReceipt1", "ExchangeProfit", rest), -300);
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(customerOwes(), 0);
    EXPECT_NEAR(ledgerLeft(), 0, 0.005);
    expectSound("after the rest");

    // The first receipt cancelled with Ctrl+F5: its 400.00 dollars are owed
    // again, at the debt's own rate in the ledger.
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        find(first);
        ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), first) << told();
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        f->GotoDlgCtrl(R::IDC_REMARK);
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM ZQReceipt1 WHERE DocNo = ?"), {first}), "1") << told();
        close();
    }
    EXPECT_TRUE(voucher(first).isEmpty()) << voucher(first).join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(left(), 400);
    EXPECT_EQ(customerOwes(), 14200);
    EXPECT_NEAR(ledgerLeft(), 14200, 0.005);
    expectSound("after the cancel");
}

// The dollars handed over through the bank: the bank books are kept in
// baht, so a transfer moves the book by its baht at the document's rate, as
// the voucher does; a cheque keeps its face in dollars with the rate, its
// baht the voucher's, and cleared moves its book by them; a removal gives
// the baht back; the recalculation of the books gives the same.
//   1,200.00 USD at 36.00: 600.00 by transfer = 21,600.00 out of the book,
//     a cheque of 600.00 USD = 21,600.00; the voucher credits 43,200.00.
//   1,000.00 USD received at 36.00 by transfer: 36,000.00 into the book.
TEST_P(ForeignMoneyWindows, DollarsThroughTheBankMoveTheBooksByTheirBahtAsTheVoucherDoes)
{
    using P = CAPFrmApPayment1View;
    const QString debt = setUpDebt(33088, kSupplier, QStringLiteral("35.50"), QStringLiteral("1200"));
    ASSERT_FALSE(debt.isEmpty());
    const double bookBefore = bookBalance(kBook), chequeBookBefore = bookBalance(kChequeBook);

    QString no;
    auto* f = dollarPayment(QStringLiteral("36"), debt, no);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed(), "1,200.00");
    const QString cheque = QStringLiteral("US-0001");
    answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, QDate::currentDate(), 600,
                 QString::fromLatin1(kBook), 600});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    ASSERT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    expectBalanced(no);
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no}), 43200, 0.005)
        << voucher(no).join(QStringLiteral(", ")).toStdString();
    EXPECT_NEAR(bookBalance(kBook), bookBefore - 21600, 0.005) << "the transfer's baht leave the book";
    EXPECT_NEAR(bookBalance(kChequeBook), chequeBookBefore, 0.005) << "a cheque not yet cleared leaves it alone";
    CQRowset chq(db());
    ASSERT_TRUE(chq.Open(QStringLiteral("SELECT Amount, ExchangeRate, CurrencyCode FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}));
    ASSERT_FALSE(chq.IsEOF()) << "the cheque is registered";
    EXPECT_EQ(chq.GetFieldValueDouble(1), 600) << "the cheque is written in dollars";
    EXPECT_EQ(chq.GetFieldValueDouble(2), 36);
    EXPECT_EQ(chq.GetFieldValue(3).trimmed(), "USD");
    EXPECT_NEAR(ZQRound(chq.GetFieldValueDouble(1) * chq.GetFieldValueDouble(2), 2), 21600, 0.005);
    expectBooksRebuilt("after the payment");
    expectSound("after the payment through the bank");

    // The cheque cleared: its baht leave the book it is drawn on.
    const QString passed = chequeStatus(33222, "ZQChqOutPass", cheque, QString::fromLatin1(kChequeBook));
    ASSERT_EQ(count(QStringLiteral("ZQChqOutPass"), QStringLiteral("DocNo = ?"), {passed}), 1) << told();
    close();
    EXPECT_NEAR(bookBalance(kChequeBook), chequeBookBefore - 21600, 0.005) << "the cheque's baht leave the book";
    expectBooksRebuilt("after the cheque cleared");

    // The customer's dollars by transfer.
    const QString owed = setUpDebt(33142, kCustomer, QStringLiteral("35.50"), QStringLiteral("1000"));
    ASSERT_FALSE(owed.isEmpty());
    using R = CARFrmZQReceipt1View;
    auto* r = open<R>(33148);
    ASSERT_NE(r, nullptr);
    const QString rec = drawNumber(r, R::IDC_DOCNO);
    typeInto(r, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
    dollarsAt(r, R::IDC_CURRENCY, R::IDC_EXCHANGERATE, QStringLiteral("36"));
    typeCell(grid(r, R::IDC_GRID), R::ColDocNo, 0, owed);
    answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")}, {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("1000.00")},
                    {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kBook)}});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", rec);
    close();
    expectBalanced(rec);
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE DocNo = ?"), {rec}), 36000, 0.005)
        << voucher(rec).join(QStringLiteral(", ")).toStdString();
    EXPECT_NEAR(bookBalance(kBook), bookBefore - 21600 + 36000, 0.005) << "the transfer's baht come into the book";
    expectBooksRebuilt("after the receipt");
    expectSound("after the receipt through the bank");

    // Removed: the book has its baht back.
    r = open<R>(33148);
    ASSERT_NE(r, nullptr);
    find(rec);
    ASSERT_EQ(r->GetDlgItemText(R::IDC_DOCNO).trimmed(), rec) << told();
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {rec}), 0) << told();
    close();
    EXPECT_NEAR(bookBalance(kBook), bookBefore - 21600, 0.005);
    expectBooksRebuilt("after the removal");
    expectSound("after the receipt removed");
}

// A dollar cheque received (or paid) is on the partner's cheques on hand
// until it clears, the register keeping its face in dollars and the card its
// baht at the document's rate, beside the partner's debt in baht (the card's
// total outstanding adds the two): the counter agrees with the register's
// cheques still open at their rates, before the clearing and after it.
//   a receipt of 1,000.00 USD at 36.00 by a cheque of 1,000.00 USD: on hand 36,000.00, cleared 0
//   a payment of 1,200.00 USD at 36.00 by a cheque of 1,200.00 USD: on hand 43,200.00, cleared 0
// (An earlier version counted the dollars, 1,000.00, beside a debt in baht.)
TEST_P(ForeignMoneyWindows, ADollarChequeIsOnHandAtItsBahtUntilItClears)
{
    struct Case {
        Settling side;
        quint32 debtCommand;
        const char* amount;
        Money money;
        quint32 clearing;
        const char* clearingTable;
        const char* partnerTable;
        const char* open; // the register's cheques still open of the partner
        const char* book; // the book it clears into (or out of)
    };
    const Case cases[] = {
        {receipt(), 33142, "1000", {QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("US-IN-1"), QDate::currentDate(), 1000, QString(), 0},
         33219, "ZQChqInPass", "ZQAR",
         "SELECT COALESCE(SUM(Amount), 0) FROM ZQChqIn WHERE ArCode = ? AND COALESCE(Status, 0) IN (0, 1)", kBook},
        {payment(), 33088, "1200", {QString::fromLatin1(kChequeBook), QString(), QStringLiteral("US-OUT-1"), QDate::currentDate(), 1200, QString(), 0},
         33222, "ZQChqOutPass", "ZQAP", "SELECT COALESCE(SUM(Amount), 0) FROM ZQChqOut WHERE ApCode = ? AND COALESCE(Status, 0) = 0",
         kChequeBook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side.table);
        const QString partner = QString::fromLatin1(c.side.partner);
        const auto onHand = [&] {
            return number(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) FROM %1 WHERE Code = ?").arg(QLatin1String(c.partnerTable)),
                          {partner});
        };
        const auto stillOpen = [&] { return number(QLatin1String(c.open), {partner}); };
        const QString debt = setUpDebt(c.debtCommand, c.side.partner, QStringLiteral("35.50"), QLatin1String(c.amount));
        ASSERT_FALSE(debt.isEmpty());
        auto* f = dynamic_cast<CBaseFormView*>(open(c.side.command));
        ASSERT_NE(f, nullptr);
        using P = CAPFrmApPayment1View;
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, c.side.partnerId, partner);
        dollarsAt(f, P::IDC_CURRENCY, P::IDC_EXCHANGERATE, QStringLiteral("36"));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, debt);
        answerMoney(c.money);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(c.side.table, no);
        close();
        EXPECT_EQ(stillOpen(), QString::fromLatin1(c.amount).toDouble()) << "the cheque is registered at its face";
        EXPECT_EQ(onHand(), stillOpen() * 36) << "on hand at its baht";
        expectSound("after the cheque came");

        const QString cleared = chequeStatus(c.clearing, c.clearingTable, c.money.cheque, QString::fromLatin1(c.book));
        ASSERT_EQ(count(QLatin1String(c.clearingTable), QStringLiteral("DocNo = ?"), {cleared}), 1) << told();
        close();
        EXPECT_EQ(stillOpen(), 0);
        EXPECT_EQ(onHand(), 0) << "cleared, no longer on hand";
        expectSound("after the cheque cleared");
    }
}

// The money dialog of a payment in dollars names the dollars: its caption
// and the amount to pay in its summary carry the payment's currency, so the
// clerk reads 1,200.00 as dollars, not baht; then the payment is made.
TEST_P(ForeignMoneyWindows, APaymentInDollarsNamesItsMoneyInTheMoneyDialog)
{
    const QString debt = setUpDebt(33088, kSupplier, QStringLiteral("35.50"), QStringLiteral("1200"));
    ASSERT_FALSE(debt.isEmpty());
    QString no;
    auto* f = dollarPayment(QStringLiteral("36"), debt, no);
    ASSERT_NE(f, nullptr);
    QString caption;
    QStringList summary;
    readMoneyDialog(caption, summary);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    EXPECT_EQ(caption, QStringLiteral("%1 (USD)").arg(ZQRes("PAY_MONEY"))) << caption.toStdString();
    EXPECT_EQ(summary.value(0), QStringLiteral("%1:1,200.00 USD").arg(ZQRes("AMOUNT_MONEY"))) << summary.join(QLatin1Char('|')).toStdString();
    answerCash(QStringLiteral("1200"));
    key(Qt::Key_F7);
    save("ZQPayment", no);
    close();
    EXPECT_EQ(voucher(no), (QStringList{"1110 -43200.00", "2110 42600.00", "5480 600.00"})) << told();
    expectSound("after the payment");
}

ZQ_INSTANTIATE_DB_TEST(ForeignMoneyWindows);

