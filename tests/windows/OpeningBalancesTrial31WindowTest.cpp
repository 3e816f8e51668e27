// A small trading company moving onto the system on 1 January 2027 from the
// program it kept before, as its new clerk does it through the main window:
// what stood open on 31 December 2026 typed on the brought-forward windows
// (customers' bills, one in US dollars at its own rate; a supplier's bill),
// the cheques on hand received before the start and a post-dated cheque the
// company paid, typed into the cheque registers; the stock on hand (pumps at
// their average cost, glue by lot with its expiry) on the opening stock
// document; a truck bought three years ago on the asset register with its
// depreciation to date; and the ledger's opening trial balance on one
// journal. Then January's work on them. After every step the books check
// finds the books agreeing with themselves, and the figures a clerk reads
// (each partner's balance, the stock's value, the trial balance) equal the
// opening figures moved by January's documents.

#include "ImporterExporterTrial21Windows.h"

#include "CCASHFrmBankMovement.h"
#include "CCQFrmChqRegister.h"
#include "CFAFrmAssetsMaster.h"
#include "CGLFrmJournal.h"
#include "ZQBroughtForwardForm.h"
#include "ZQLotAnswers.h"
#include "ZQStockEngine.h"
#include "ZQTestPicker.h"

#include <QCheckBox>

namespace ZQImporterExporterTrial21 {
namespace {

const char kThai[] = "C0001";     // a Thai customer of the sample, in baht
const char kSupplier[] = "V0001"; // a Thai supplier of the sample, in baht
const char kGlue[] = "GLUE";      // kept by lot with its expiry
const char kTruck[] = "FA-TRUCK";
const QDate kStart(2027, 1, 1);   // the first day on the system

class OpeningBalancesTrial31Windows : public ImporterExporterTrial21Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ImporterExporterTrial21Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kGlue, "กาวยาง", "Rubber glue", 80, 50);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET CostType = 1 WHERE Code = ?"), {kGlue}, 1);
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 1, IsLotDuplicate = 0"), {}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('VH', 'Vehicles', '5450', '1219')"),
            {}, 1);
    }
    void SetUp() override
    {
        ImporterExporterTrial21Windows::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app().IsLotMode = 1;
    }
    void TearDown() override
    {
        if (!IsSkipped())
            app().IsLotMode = 0;
        ImporterExporterTrial21Windows::TearDown();
    }

    static QString q(const char* t) { return QString::fromLatin1(t); }

    // A bill brought forward on its window (the customers' 33142, the
    // suppliers' 33088): the partner, its dates, credit days and amount, in
    // the currency at the rate where given; saved through the bar and closed.
    // Its number.
    QString broughtForward(bool supplier, const char* partner, const QDate& date, const char* days, const char* amount,
                           const char* currency = nullptr, const char* rate = nullptr)
    {
        using F = ZQBroughtForwardForm;
        auto* f = open<F>(supplier ? 33088 : 33142);
        if (!f)
            return QString();
        const QString no = drawNumber(f, F::IDC_DOCNO);
        typeDate(f, F::IDC_DOCDATE, date);
        typeOver(f, F::IDC_PARTY, q(partner));
        typeOver(f, F::IDC_CREDITDAY, q(days));
        if (currency) {
            chooseCode(f, F::IDC_CURRENCY, q(currency));
            typeOver(f, F::IDC_RATE, q(rate));
        }
        typeOver(f, F::IDC_AMOUNT, q(amount));
        save(supplier ? "ZQAPInvBalance" : "ZQARInvBalance", no);
        close();
        return no;
    }
    // A cheque received (paid) before the start typed into its register
    // (33215, 33216): the partner, the cheque's bank and branch (received)
    // or the company's book it is drawn on (paid), its due date and face.
    void chequeBroughtForward(bool paid, const char* partner, const char* cheque, const QDate& due, const char* face)
    {
        using R = ZQChqRegisterForm;
        auto* reg = open<R>(paid ? 33216 : 33215);
        ASSERT_NE(reg, nullptr);
        typeInto(reg, R::IDC_PARTNER, q(partner));
        typeInto(reg, R::IDC_DUEDATE, typedDate(due));
        typeInto(reg, R::IDC_NUMBER, q(cheque));
        std::vector<std::pair<int, const char*>> codes;
        if (paid)
            codes = {{int(R::IDC_BOOK), "102-3-22222-2"}};
        else
            codes = {{int(R::IDC_BANK), "BBL"}, {int(R::IDC_BRANCH), "0001"}};
        for (const auto& [id, code] : codes) {
            reg->GotoDlgCtrl(id);
            settle();
            typeKeys(q(code));
            key(Qt::Key_Tab);
        }
        typeInto(reg, R::IDC_AMOUNT, q(face));
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(count(QLatin1String(paid ? "ZQChqOut" : "ZQChqIn"), QStringLiteral("ChqNumber = ? AND SaveFrom = 4"), {q(cheque)}), 1)
            << told();
    }
    // The current account's balance at the start (200,000.00) typed on the
    // cash deposit form, ticked as the book's opening balance: no voucher,
    // the opening journal carries it.
    void bankBroughtForward()
    {
        using M = CCASHFrmBankMovement;
        auto* f = open<M>(33285);
        ASSERT_NE(f, nullptr);
        const QString no = f->GetDlgItemText(f->NumberId()).trimmed();
        typeDate(f, f->DateId(), kStart);
        typeInto(f, M::IDC_BOOK, QStringLiteral("102-3-22222-2"));
        click(f, M::IDC_BANK_BALANCE);
        typeInto(f, M::IDC_ACCOUNT, QStringLiteral("1115"));
        typeInto(f, f->AmountId(), QStringLiteral("200000"));
        save("ZQCashBankIn", no);
        close();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = '102-3-22222-2'")), 200000) << told();
    }
    // The stock on hand typed on one opening stock document dated the first
    // day: the pumps at their average cost, the glue into its lot with the
    // expiry typed as the clerk types it (the Buddhist year). Its number.
    QString openingStockOnHand()
    {
        auto* f = qobject_cast<CBaseFormView*>(open(33318));
        if (!f)
            return QString();
        const QString no = drawNumber(f, 1023);
        typeDate(f, 1022, kStart);
        CBInputListWnd* g = f->findChild<CBInputListWnd*>();
        typeCell(g, 0, 0, q(kPump));
        typeCell(g, 5, 0, QStringLiteral("10"));
        typeCell(g, 6, 0, QStringLiteral("1000"));
        typeCell(g, 0, 1, q(kGlue));
        typeCell(g, 5, 1, QStringLiteral("100"));
        typeCell(g, 6, 1, QStringLiteral("50"));
        ZQAnswerLotIn(ui(), QStringLiteral("L2611"), QStringLiteral("30/06/2570"));
        g->Select(0, 1);
        key(Qt::Key_F9, Qt::ShiftModifier);
        save("ZQStkBalance", no);
        close();
        return no;
    }
    // The truck on the asset register: bought on 1 January 2024 for
    // 600,000.00 over five years by the straight line, its depreciation to
    // 31 December 2026 (360,000.00) and its book value then (240,000.00)
    // brought forward, depreciated on the system from the first day (or from
    // the start given). What the status line said of the save, where asked.
    void truckBroughtForward(const QDate& start = kStart, QString* said = nullptr)
    {
        using A = CFAFrmAssetsMaster;
        auto* f = open<A>(33402);
        ASSERT_NE(f, nullptr);
        const QDate bought(2024, 1, 1);
        typeInto(f, A::IDC_CODE, q(kTruck));
        typeInto(f, A::IDC_NAME, QString::fromUtf8("รถบรรทุกส่งของ"));
        typeInto(f, A::IDC_TYPE, QStringLiteral("VH"));
        typeInto(f, A::IDC_BUYDATE, typedDate(bought));
        typeInto(f, A::IDC_BUYPRICE, QStringLiteral("600000"));
        typeInto(f, A::IDC_BUYDOCDATE, typedDate(bought));
        typeInto(f, A::IDC_AMOUNTCALC, QStringLiteral("600000"));
        typeInto(f, A::IDC_AGE, QStringLiteral("5"));
        EXPECT_EQ(f->Field(A::IDC_STOPCALC)->GetDate(), QDate(2028, 12, 31)) << "five years from the purchase";
        // Depreciated here from the first day on the system, of what is left.
        typeInto(f, A::IDC_STARTCALC, typedDate(start));
        typeInto(f, A::IDC_REMAIN, QStringLiteral("0")); // the old books kept no salvage value
        typeInto(f, A::IDC_BALANCE, QStringLiteral("240000"));
        typeInto(f, A::IDC_SUMBAL, QStringLiteral("360000"));
        bar(ZQRecCmd::Save);
        if (said)
            *said = frame()->StatusBarText();
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT AssetsBalance FROM ZQAssetsMaster WHERE Code = ?"), {q(kTruck)}), 240000) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT SumOfAssetsBal FROM ZQAssetsMaster WHERE Code = ?"), {q(kTruck)}), 360000) << told();
    }

    // The clerk's day: logged on again, the work date typed at the log-on.
    void workOn(const QDate& day) { logOnAgain(day); }
    // A credit note to C0001 of a price corrected on one of its bills (the
    // amount with its VAT), lowering the bill at once; saved and closed. Its number.
    QString priceCredited(const QString& bill, const char* amount)
    {
        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, q(kThai));
        ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(n->Kind().noteTypeId), 1); // the price was wrong
        // A bill brought forward carries its VAT in it: the note's VAT is included.
        ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(N::IDC_TAXTYPE), 1);
        settle();
        // The bill's number typed names an invoice: the window says how a
        // bill brought forward is taken, and keeps nothing of the number.
        typeCell(n->InvoiceGrid(), N::InvNo, 0, bill);
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("NOTE_PICK_BROUGHT_FORWARD")).arg(bill)) << told();
        EXPECT_EQ(n->InvoiceGrid()->GetData(N::InvNo, 0).trimmed(), QString()) << told();
        ui().Clear();
        // Picked from the list of the bills brought forward (F4 on the bill's
        // cell, the second kind of bill).
        n->InvoiceGrid()->setFocus();
        n->InvoiceGrid()->Select(N::InvNo, 0);
        answerPopup(1);
        AnswerPicker(ui(), {bill});
        key(Qt::Key_F4);
        EXPECT_TRUE(ui().AllAnswersUsed()) << "the bill brought forward offered; " << told();
        ui().Clear();
        EXPECT_EQ(n->InvoiceGrid()->GetData(N::InvNo, 0).trimmed(), bill) << told();
        typeCell(n->InvoiceGrid(), N::InvDiff, 0, q(amount));
        click(n, N::IDC_REDUCETAX);
        EXPECT_TRUE(n->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
        save("ZQCreditNote", no);
        close();
        return no;
    }
    // A receipt of C0001 taking the bill, the part given (else the whole
    // balance), in cash; saved and closed. Its number.
    QString receivedInCash(const QString& bill, const char* part, const char* cash)
    {
        QString no;
        if (!receiveDocument(q(kThai), bill, q(part), no))
            return QString();
        answerCash(q(cash));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        return no;
    }
    // The sale of goods from the opening stock on credit to C0001, VAT
    // added: the glue taken from its lot, and pumps; saved and closed. Its number.
    QString saleFromTheOpeningStock(const char* glue, const char* pumps)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, q(kThai));
        typeCell(grid(f), B::ColItem, 0, q(kGlue));
        typeCell(grid(f), B::ColQty, 0, q(glue));
        grid(f)->Select(B::ColItem, 0);
        ZQAnswerLotOut(ui(), QStringLiteral("L2611"));
        key(Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_TRUE(ui().AllAnswersUsed()) << "the lot of the line asked for; " << told();
        ui().Clear();
        typeCell(grid(f), B::ColItem, 1, q(kPump));
        typeCell(grid(f), B::ColQty, 1, q(pumps));
        save("ZQArInvoice", no);
        close();
        return no;
    }

    // What the company brought: the figures of 31 December 2026.
    //   customers: C0001 53,500.00; US-CUS 2,000.00 USD at 34.50 = 69,000.00
    //   supplier V0001 10,700.00 (a carrier's services with their VAT)
    //   cheques on hand from C0001: 20,000.00 due 5 January, 15,000.00 due
    //     10 January (1140); the company's cheque to V0001 of 25,000.00 due
    //     15 January (2120)
    //   stock: 10 pumps at 1,000.00 and 100 glue of lot L2611 at 50.00 = 15,000.00
    //   the truck 600,000.00 less 360,000.00 depreciated
    //   cash 50,000.00; the current account 200,000.00; capital 300,000.00;
    //   retained earnings the rest, 326,800.00
    struct Opened {
        QString thaiBill, dollarBill, payable, stock, journal;
    };
    Opened openTheBooks()
    {
        Opened o;
        o.thaiBill = broughtForward(false, kThai, QDate(2026, 12, 10), "30", "53500");
        o.dollarBill = broughtForward(false, kBuyer, QDate(2026, 12, 15), "30", "2000", "USD", "34.50");
        o.payable = broughtForward(true, kSupplier, QDate(2026, 12, 20), "30", "10700");
        chequeBroughtForward(false, kThai, "1111111", QDate(2027, 1, 5), "20000");
        chequeBroughtForward(false, kThai, "2222222", QDate(2027, 1, 10), "15000");
        chequeBroughtForward(true, kSupplier, "9000001", QDate(2027, 1, 15), "25000");
        bankBroughtForward();
        o.stock = openingStockOnHand();
        truckBroughtForward();
        o.journal = journal(QString::fromUtf8("ยอดยกมาต้นงวด"),
                            {{"1110", "50000", nullptr},
                             {"1115", "200000", nullptr},
                             {"1130", "122500", nullptr},
                             {"1140", "35000", nullptr},
                             {"1150", "15000", nullptr},
                             {"1210", "600000", nullptr},
                             {"1219", nullptr, "360000"},
                             {"2110", nullptr, "10700"},
                             {"2120", nullptr, "25000"},
                             {"3100", nullptr, "300000"},
                             {"3300", nullptr, "326800"}},
                            kStart);
        return o;
    }

    // The figures a clerk reads after a step: each partner's balance on its
    // card, its open documents in its money and at their rates in baht, the
    // control accounts against them, the stock's value on its account, the
    // trial balance even; and the books check.
    struct Figures {
        double thai, dollars, dollarsHome, supplier; // owed
        double stock;                                // the stock's value
        double returned = 0;                         // C0001's cheques the bank returned
    };
    void expectFigures(const Figures& f, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        const auto card = [this](const char* table, const char* code) {
            return sum(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(q(table)), {q(code)});
        };
        EXPECT_EQ(card("ZQAR", kThai), f.thai) << "C0001's card";
        EXPECT_EQ(card("ZQAR", kBuyer), f.dollarsHome) << "US-CUS's card, in baht at its documents' rates";
        EXPECT_EQ(card("ZQAP", kSupplier), f.supplier) << "V0001's card";
        EXPECT_EQ(openDocuments(false, q(kThai)), std::make_pair(f.thai, f.thai)) << "C0001's open documents";
        EXPECT_EQ(openDocuments(false, q(kBuyer)), std::make_pair(f.dollars, f.dollarsHome)) << "US-CUS's open documents";
        EXPECT_EQ(openDocuments(true, q(kSupplier)), std::make_pair(f.supplier, f.supplier)) << "V0001's open documents";
        EXPECT_EQ(rebuiltByMoney(false, q(kThai)), f.thai);
        EXPECT_EQ(rebuiltByMoney(false, q(kBuyer)), f.dollars);
        EXPECT_EQ(rebuiltByMoney(true, q(kSupplier)), f.supplier);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(ChqReturn, 0) FROM ZQAR WHERE Code = ?"), {q(kThai)}), f.returned)
            << "C0001's returned cheques";
        EXPECT_EQ(ledger("1130"), f.thai + f.dollarsHome + f.returned) << "the receivables' account: the bills and the returned cheques";
        EXPECT_EQ(-ledger("2110"), f.supplier) << "the payables' account";
        ZQConsumeStockQueue(db());
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse")), f.stock) << "the stock's value";
        EXPECT_EQ(ledger("1150"), f.stock) << "the stock account";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0) << "the trial balance";
    }
};

// The opening balances typed on their windows: every document keeps what
// was typed, the lot its expiry, the asset its book value; the opening trial
// balance agrees with the documents brought forward.
TEST_P(OpeningBalancesTrial31Windows, TheOpeningBalancesTypedOnTheirWindowsAgreeWithTheOpeningTrialBalance)
{
    const Opened o = openTheBooks();
    ASSERT_FALSE(o.thaiBill.isEmpty() || o.dollarBill.isEmpty() || o.payable.isEmpty() || o.stock.isEmpty() || o.journal.isEmpty());
    EXPECT_EQ(amount("ZQARInvBalance", "BillBalance", o.dollarBill), 2000);
    EXPECT_EQ(amount("ZQARInvBalance", "ExchangeRate", o.dollarBill), 34.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQARInvBalance WHERE DocNo = ?"), {o.thaiBill}), "2027/01/09");
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo IN (?, ?, ?)"), {o.thaiBill, o.dollarBill, o.payable}), 0)
        << "a bill brought forward makes no voucher: the opening journal carries it";
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqIn WHERE ArCode = ? AND Status = 0"), {q(kThai)}), 35000);
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) FROM ZQAR WHERE Code = ?"), {q(kThai)}), 35000) << "C0001's cheques on hand";
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(ChqOnHand, 0) FROM ZQAP WHERE Code = ?"), {q(kSupplier)}), 25000) << "V0001's cheque to clear";
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = 'L2611'"), {q(kGlue)}), "2027/06/30")
        << told();
    EXPECT_EQ(onHand(q(kGlue)), 100);
    expectFigures({53500, 2000, 69000, 10700, 15000}, "the books opened");
}

// January's receipts of the customers' opening bills: C0001's bill in part,
// lowered by a credit note of a price and then received in full; the
// dollar bill in two parts at new rates, each part's exchange result booked.
//   C0001: 53,500.00 less 20,000.00 received, less 5,350.00 credited
//     (5,000.00 and 350.00 VAT), the rest 28,150.00 received
//   US-CUS: 2,000.00 USD at 34.50; 800.00 USD at 35.00 = 28,000.00 for
//     27,600.00, a gain of 400.00; 1,200.00 USD at 34.00 = 40,800.00 for
//     41,400.00, a loss of 600.00
TEST_P(OpeningBalancesTrial31Windows, TheCustomersOpeningBillsAreReceivedInPartAndInFullTheDollarsAtNewRates)
{
    const Opened o = openTheBooks();
    ASSERT_FALSE(o.thaiBill.isEmpty() || o.dollarBill.isEmpty() || o.journal.isEmpty());

    workOn(QDate(2027, 1, 10));
    const QString part = receivedInCash(o.thaiBill, "20000", "20000");
    ASSERT_FALSE(part.isEmpty());
    EXPECT_EQ(balancedVoucher(part), (QStringList{"1110 20000.00", "1130 -20000.00"})) << told();
    expectFigures({33500, 2000, 69000, 10700, 15000}, "C0001's bill received in part");

    const QString dollars1 = settleBills(false, "USD", "35.00", {{o.dollarBill, QStringLiteral("800")}}, "800.00", "400.00");
    ASSERT_FALSE(dollars1.isEmpty());
    EXPECT_EQ(balancedVoucher(dollars1), (QStringList{"1110 28000.00", "1130 -27600.00", "4400 -400.00"})) << told();
    expectFigures({33500, 1200, 41400, 10700, 15000}, "the dollar bill received in part");

    workOn(QDate(2027, 1, 20));
    const QString note = priceCredited(o.thaiBill, "5350");
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(balancedVoucher(note), (QStringList{"1130 -5350.00", "2160 350.00", "4100 5000.00"})) << told();
    expectFigures({28150, 1200, 41400, 10700, 15000}, "C0001's bill lowered by the credit note");

    const QString dollars2 = settleBills(false, "USD", "34.00", {{o.dollarBill, QString()}}, "1,200.00", "-600.00");
    ASSERT_FALSE(dollars2.isEmpty());
    EXPECT_EQ(balancedVoucher(dollars2), (QStringList{"1110 40800.00", "1130 -41400.00", "5480 600.00"})) << told();
    const QString rest = receivedInCash(o.thaiBill, "", "28150");
    ASSERT_FALSE(rest.isEmpty());
    expectFigures({0, 0, 0, 10700, 15000}, "both bills received in full");
    EXPECT_EQ(amount("ZQARInvBalance", "BillBalance", o.thaiBill), 0);
    EXPECT_EQ(amount("ZQARInvBalance", "BillBalance", o.dollarBill), 0);
}

// The supplier's opening bill paid in January less 3 % withheld on the
// carriage (10,000.00 before VAT): 10,400.00 in cash, 300.00 withheld; and
// the company's post-dated cheque of before the start cleared by the bank.
TEST_P(OpeningBalancesTrial31Windows, TheOpeningPayableIsPaidLessTaxWithheldAndThePostDatedChequeClears)
{
    const Opened o = openTheBooks();
    ASSERT_FALSE(o.payable.isEmpty() || o.journal.isEmpty());

    workOn(QDate(2027, 1, 15));
    const QString cleared = chequeStatus(33222, "ZQChqOutPass", QStringLiteral("9000001"), QStringLiteral("102-3-22222-2"), QDate(2027, 1, 15));
    ASSERT_FALSE(cleared.isEmpty());
    close();
    EXPECT_EQ(balancedVoucher(cleared), (QStringList{"1115 -25000.00", "2120 25000.00"})) << told();
    EXPECT_EQ(ledger("2120"), 0) << "no cheque of the company is left to clear";
    EXPECT_EQ(sum(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = '102-3-22222-2'")), 175000) << "the current account";
    EXPECT_EQ(ledger("1115"), 175000) << "the current account in the ledger";
    expectFigures({53500, 2000, 69000, 10700, 15000}, "the post-dated cheque cleared");

    QString no;
    ASSERT_NE(payDocument(q(kSupplier), o.payable, QString(), no), nullptr);
    answerWithholding(10000, false, QString::fromUtf8("ค่าขนส่ง"));
    key(Qt::Key_F6);
    answerCash(QStringLiteral("10400"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 -10400.00", "2110 10700.00", "2170 -300.00"})) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQAPWTaxList WHERE DocNo = ?"), {no}), 300) << told();
    expectFigures({53500, 2000, 69000, 0, 15000}, "the opening payable paid");
}

// The cheques on hand of before the start: the first deposited and cleared,
// the second deposited and returned by the bank.
TEST_P(OpeningBalancesTrial31Windows, TheOpeningChequesAreDepositedClearedAndOneReturned)
{
    const Opened o = openTheBooks();
    ASSERT_FALSE(o.journal.isEmpty());
    const QString savings = QStringLiteral("101-1-11111-1");

    workOn(QDate(2027, 1, 6));
    for (const auto& [command, table, cheque, day] :
         {std::tuple{33218u, "ZQChqInDeposit", "1111111", 5}, std::tuple{33219u, "ZQChqInPass", "1111111", 6},
          std::tuple{33218u, "ZQChqInDeposit", "2222222", 10}, std::tuple{33219u, "ZQChqInPass", "2222222", 11},
          std::tuple{33489u, "ZQChqInReturn", "2222222", 12}}) {
        SCOPED_TRACE(table);
        const QString no = chequeStatus(command, table, q(cheque), savings, QDate(2027, 1, day));
        ASSERT_FALSE(no.isEmpty());
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no}), 0) << told();
        const bool returned = command == 33489u;
        expectFigures({53500, 2000, 69000, 10700, 15000, returned ? 15000.0 : 0.0}, std::string(table) + " " + cheque);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = '1111111'")), "2") << "cleared";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = '2222222'")), "3") << "returned";
    EXPECT_EQ(ledger("1120"), 20000) << "the cleared cheque in the savings account";
    EXPECT_EQ(ledger("1140"), 0) << "no cheque is left on hand";
}

// Goods sold from the opening stock: 30 glue of lot L2611 (at its cost of
// 50.00) and 2 pumps (at their average of 1,000.00) on credit to C0001 at
// 80.00 and 5,000.00, VAT added: 2,400.00 + 10,000.00 = 12,400.00, VAT
// 868.00, 13,268.00 owed; cost 3,500.00; 70 glue left in the lot.
TEST_P(OpeningBalancesTrial31Windows, GoodsSoldFromTheOpeningStockLeaveTheirLotAtItsCost)
{
    const Opened o = openTheBooks();
    ASSERT_FALSE(o.stock.isEmpty() || o.journal.isEmpty());

    workOn(QDate(2027, 1, 12));
    const QString sale = saleFromTheOpeningStock("30", "2");
    ASSERT_FALSE(sale.isEmpty());
    ZQConsumeStockQueue(db());
    EXPECT_EQ(balancedVoucher(sale), (QStringList{"1130 13268.00", "1150 -3500.00", "2160 -868.00", "4100 -12400.00", "5100 3500.00"}))
        << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = 'L2611'"), {q(kGlue)}),
              70)
        << "the lot keeps what was not sold";
    EXPECT_EQ(onHand(q(kGlue)), 70);
    expectFigures({53500 + 13268, 2000, 69000, 10700, 11500}, "goods sold from the opening stock");

    // The opening stock found again and saved as it stands: its lot is the
    // one lot still, less what the sale took.
    ASSERT_NE(open(33318), nullptr);
    find(o.stock);
    save("ZQStkBalance", o.stock);
    close();
    EXPECT_EQ(count(QStringLiteral("ZQLotMaster"), QStringLiteral("ItemCode = ? AND LotNumber = 'L2611'"), {q(kGlue)}), 1) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = 'L2611'"), {q(kGlue)}),
              70)
        << told();
    expectFigures({53500 + 13268, 2000, 69000, 10700, 11500}, "the opening stock saved again");
}

// The month's end: January's VAT (the sale's 868.00 less the credit note's
// 350.00 on the opening bill) on its tax records as in the ledger; the
// truck's depreciation of January (the 240,000.00 left over the two years
// left of its life: 10,000.00 a month) transferred to the ledger; January
// closed.
TEST_P(OpeningBalancesTrial31Windows, JanuarysVatAndDepreciationFollowTheOpeningBalancesAndTheMonthCloses)
{
    const Opened o = openTheBooks();
    ASSERT_FALSE(o.thaiBill.isEmpty() || o.journal.isEmpty());

    workOn(QDate(2027, 1, 12));
    const QString sale = saleFromTheOpeningStock("30", "2");
    ASSERT_FALSE(sale.isEmpty());
    workOn(QDate(2027, 1, 20));
    const QString note = priceCredited(o.thaiBill, "5350");
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(taxRecord("ZQOutputTax", sale), std::make_pair(12400.0, 868.0)) << told();
    EXPECT_EQ(taxRecord("ZQOutputTax", note), std::make_pair(5000.0, 350.0)) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                 " WHERE TaxDate BETWEEN '2027/01/01' AND '2027/01/31' AND COALESCE(IsCancel, 0) = 0")),
              518)
        << "January's output VAT";
    EXPECT_EQ(ledger("2160"), -518) << "January's output VAT in the ledger";
    const double owed = 53500 + 13268 - 5350;
    expectFigures({owed, 2000, 69000, 10700, 11500}, "January's sale and credit note");

    workOn(QDate(2027, 1, 31));
    runDepreciation(q(kTruck));
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(AssetsPeriod1), 0) FROM ZQAssetsOfPeriod WHERE AssetsCode = ?"
                                 " AND StartCalcDate LIKE '2027/%'"),
                  {q(kTruck)}),
              10000)
        << told();
    DepreciationTransfer t{2027, 1, 1, QDate(2027, 1, 31), QStringLiteral("DP2701"), "VH", "VH"};
    ASSERT_TRUE(transferDepreciation(t));
    EXPECT_EQ(balancedVoucher(t.no), (QStringList{"1219 -10000.00", "5450 10000.00"})) << told();
    EXPECT_EQ(ledger("1219"), -370000) << "depreciated to date";
    expectFigures({owed, 2000, 69000, 10700, 11500}, "January's depreciation");

    const int january = 12 * (2027 - (QDate::currentDate().year() - 1)) + 1;
    closeMonth(january);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE StartDate = '2027/01/01'")), "0");
    expectFigures({owed, 2000, 69000, 10700, 11500}, "January closed");
}

// The truck brought forward with its depreciation start left at its
// purchase date (1 January 2024): the calculator depreciates the book value
// brought forward from the start to the stop date, so the 240,000.00 is
// spread over the whole five years, the three already past among them, and
// January 2027 takes 4,000.00 (240,000.00 / 60 months) where the clerk means
// 10,000.00 (over the 24 months left). The save says so on the status line;
// the start typed as the first day on the system, the save says nothing
// more and the run gives 10,000.00.
TEST_P(OpeningBalancesTrial31Windows, ATruckBroughtForwardWhoseStartIsLeftAtItsPurchaseIsSpreadOverItsWholeLifeAndTheSaveSaysSo)
{
    QString said;
    truckBroughtForward(QDate(2024, 1, 1), &said);
    ASSERT_FALSE(HasFatalFailure());
    const QString notice = ZQRes(QStringLiteral("ASSETS_BROUGHT_FORWARD_FROM_PURCHASE")).section(u'%', 0, 0);
    EXPECT_TRUE(said.contains(notice)) << said.toStdString();
    EXPECT_TRUE(said.contains(typedDate(QDate(2024, 1, 1)))) << "the start named; " << said.toStdString();
    const auto january = [this] {
        return sum(QStringLiteral("SELECT COALESCE(SUM(AssetsPeriod1), 0) FROM ZQAssetsOfPeriod WHERE AssetsCode = ?"
                                  " AND StartCalcDate LIKE '2027/%'"),
                   {q(kTruck)});
    };
    workOn(QDate(2027, 1, 31));
    runDepreciation(q(kTruck));
    EXPECT_EQ(january(), 4000) << "as the card says: the book value over the whole life; " << told();

    auto* f = open<CFAFrmAssetsMaster>(33402);
    ASSERT_NE(f, nullptr);
    find(q(kTruck));
    typeInto(f, CFAFrmAssetsMaster::IDC_STARTCALC, typedDate(kStart));
    bar(ZQRecCmd::Save);
    said = frame()->StatusBarText();
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT StartCalcDate FROM ZQAssetsMaster WHERE Code = ?"), {q(kTruck)}), "2027/01/01") << told();
    EXPECT_FALSE(said.contains(notice)) << said.toStdString();
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("SAVE_COMPLETE")))) << said.toStdString();
    runDepreciation(q(kTruck));
    EXPECT_EQ(january(), 10000) << "the book value over the 24 months left; " << told();
}

// A van bought on 15 February 2027 for 36,500.00 over five years, nothing
// left at the end, depreciated by day: the life is the 1,826 days from 15
// February 2027 to 14 February 2032 (29 February 2028 among them), 19.989047
// a day, and each stretch takes its days of it, rounded on the accumulation:
// February 2027 its 14 days 279.85, March 619.66, February 2028 its 29 days
// 579.68; 2027 (320 days) 6,396.50, the leap year 7,315.99, a common year
// 7,296.00 (not a fifth of the cost, 7,300.00), the last 45 days 899.51, and
// the whole 36,500.00 by the stop date.
TEST_P(OpeningBalancesTrial31Windows, AVanBoughtInMidFebruaryIsDepreciatedByItsDaysOverTheDaysOfItsLife)
{
    workOn(QDate(2027, 2, 15));
    keepAssetCard({"FA-VAN", "รถตู้ส่งของ", "VH", "", "36500", 0, "5", nullptr, "0"}, QDate(2027, 2, 15));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(scalar(QStringLiteral("SELECT StopCalcDate FROM ZQAssetsMaster WHERE Code = 'FA-VAN'")), "2032/02/14");
    runDepreciation(QStringLiteral("FA-VAN"), true);
    const auto period = [this](int year, int p) {
        return sum(QStringLiteral("SELECT COALESCE(SUM(AssetsPeriod%1), 0) FROM ZQAssetsOfPeriod WHERE AssetsCode = 'FA-VAN'"
                                  " AND StartCalcDate LIKE ?")
                       .arg(p),
                   {QStringLiteral("%1/%").arg(year)});
    };
    const auto year = [this](int y) {
        return sum(QStringLiteral("SELECT COALESCE(SUM(AssetsAmount), 0) FROM ZQAssetsOfYear WHERE AssetsCode = 'FA-VAN'"
                                  " AND StartCalcDate LIKE ?"),
                   {QStringLiteral("%1/%").arg(y)});
    };
    const struct {
        int year, period;
        double amount;
    } months[] = {{2027, 1, 0}, {2027, 2, 279.85}, {2027, 3, 619.66}, {2028, 2, 579.68}, {2028, 3, 619.66}};
    for (const auto& m : months)
        EXPECT_EQ(period(m.year, m.period), m.amount) << m.year << " period " << m.period << "; " << told();
    const struct {
        int year;
        double amount;
    } years[] = {{2027, 6396.50}, {2028, 7315.99}, {2029, 7296}, {2030, 7296}, {2031, 7296}, {2032, 899.51}};
    for (const auto& y : years)
        EXPECT_EQ(year(y.year), y.amount) << y.year;
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(AssetsAmount), 0) FROM ZQAssetsOfYear WHERE AssetsCode = 'FA-VAN'")), 36500);

    // The card's schedule names the calculator's two results.
    auto* f = open<CFAFrmAssetsMaster>(33402);
    ASSERT_NE(f, nullptr);
    find(QStringLiteral("FA-VAN"));
    ui().Clear();
    key(Qt::Key_F6);
    const QString shown = ui().Messages().join(QLatin1Char('\n'));
    ui().Clear();
    close();
    EXPECT_TRUE(shown.contains(QLatin1String("life(days)=1826\tDeprec per day=19.989047"))) << shown.toStdString();
}

} // namespace
ZQ_INSTANTIATE_DB_TEST(OpeningBalancesTrial31Windows);
} // namespace ZQImporterExporterTrial21
