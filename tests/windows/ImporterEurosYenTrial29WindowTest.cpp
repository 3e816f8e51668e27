// An importer-distributor's month, every step through the main window on
// the sample company with several currencies on: pumps ordered from a maker
// in Europe in euros and billed from the order at its rate, a deposit paid
// in euros before and used on the bill, the bill paid in part at two other
// rates, lowered by the maker's credit note between; pumps bought from a
// maker in Japan in yen (whole yen: the company's two decimals show ".00"),
// billed directly or ordered, received in two deliveries and billed by a debt
// set-up, paid in part, goods sent back on a return note after the part, the
// part cancelled and the rest paid whole; a buyer in America invoiced in
// dollars and paying in two parts at new rates with a credit note between; a
// Thai customer's cheque in baht bounced and deposited again; the month
// closed. A bill paid in part is neither changed nor cancelled, and a note
// lowering it at once is kept at its rate; the clerk is told why. After every
// step the books check finds the books agreeing with themselves, and each
// partner's balance in its own money and at its documents' rates in baht
// equals its open documents and the control account, to the satang.

#include "ImporterExporterTrial21Windows.h"

#include "CBILLDlgExchangeAdjust.h"
#include "CDlgMultiCurrency.h"
#include "CMasterTableGridDlg.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchaseOrder.h"
#include "CPOFrmRefund.h"
#include "ZQBooksCheck.h"
#include "ZQDepositForm.h"
#include "ZQFormFields.h"
#include "ZQTestPicker.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>

namespace ZQImporterExporterTrial21 {
namespace {

const char kJapan[] = "JP-MAKER"; // the maker in Japan, billing in yen without Thai VAT

class ImporterEurosYenTrial29Windows : public ImporterExporterTrial21Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ImporterExporterTrial21Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, DebtAmount, EarnestAmount)"
                               " VALUES (?, 'Naniwa Pump K.K.', 'Naniwa Pump K.K.', 1, 30, 0, 0, 0)"),
            {kJapan}, 1);
    }

    // The yen kept on the currencies' window of the menu, as the new user
    // adds it: its code, name, wordings and its rate of the day (the window
    // keeps seven decimals of it); saved.
    void addYen()
    {
        QAction* menu = frame()->MenuAction(33487);
        ASSERT_NE(menu, nullptr);
        ui().AnswerModal([this](QDialog* d) {
            auto* dlg = qobject_cast<CMasterTableGridDlg*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            settle();
            CBInputListWnd* g = dlg->Grid();
            const int row = g->GetRecordCount();
            for (const auto& [column, text] : {std::pair{"Code", "JPY"}, std::pair{"Name", "เยน"}, std::pair{"DispWording", "Yen"},
                                               std::pair{"dispwording2", "Sen"}, std::pair{"fullstopword", "Only"},
                                               std::pair{"ExchangeRate", "0.2437"}})
                typeCell(g, dlg->GridColumnOf(QLatin1String(column)), row, QString::fromUtf8(text));
            QTest::mouseClick(dlg->GetDlgItem(CMasterTableGridDlg::IDC_SAVE), Qt::LeftButton);
            settle();
            dlg->hide();
            return dlg->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        menu->trigger();
        settle();
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        EXPECT_EQ(number(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency WHERE Code = 'JPY'")), 0.2437) << told();
    }
    // A deposit paid to the maker in euros at the rate, in cash, without a
    // tax invoice; saved and closed. Its number.
    QString euroDeposit(const char* rate, const char* euros)
    {
        using D = ZQDepositForm;
        QString no;
        auto* f = beginDeposit(true, kMaker, no);
        if (!f)
            return QString();
        chooseCode(f, D::IDC_CURRENCY, QStringLiteral("EUR"));
        typeOver(f, D::IDC_RATE, QLatin1String(rate));
        typeInto(f, D::IDC_TAXNO, QString());
        typeInto(f, D::IDC_BEFORETAX, QLatin1String(euros));
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(D::IDC_NET), 2), MoneyValue(QLatin1String(euros), 2)) << told();
        answerCash(QLatin1String(euros));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQAPDeposit", no);
        close();
        return no;
    }
    // The maker's order of pumps in euros at the rate; saved and closed. Its number.
    QString euroOrder(const char* rate, const char* qty, const char* price)
    {
        using PO = CPOFrmPurchaseOrder;
        auto* f = open<PO>(PO::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, PO::IDC_DOCNO);
        typeInto(f, PO::IDC_SUPPLIER, QString::fromLatin1(kMaker));
        chooseCode(f, PO::IDC_CURRENCY, QStringLiteral("EUR"));
        typeOver(f, PO::IDC_EXCHANGE, QLatin1String(rate));
        typeCell(f->Grid(), PO::ColItem, 0, QString::fromLatin1(kPump));
        typeCell(f->Grid(), PO::ColQty, 0, QLatin1String(qty));
        typeCell(f->Grid(), PO::ColPrice, 0, QLatin1String(price));
        save("ZQPurchaseOrder", no);
        close();
        return no;
    }
    // The maker's bill of the order taken whole (Ctrl+F3) under its tax
    // invoice, at the order's money and rate, the deposit used on it (F8);
    // saved and closed. Its number.
    QString billOfOrder(const QString& order, const QString& deposit, double use)
    {
        using P = CPOFrmPurchase;
        auto* p = open<P>(P::kCommand);
        if (!p)
            return QString();
        const QString no = drawNumber(p, P::IDC_DOCNO);
        ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
        typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kMaker));
        typeSupplierTaxInvoice(p);
        AnswerPicker(ui(), {order});
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        EXPECT_EQ(p->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(p->GetDlgItemText(P::IDC_CURRENCY).trimmed().left(3), "EUR") << told();
        answerDepositUse(deposit, false, use);
        p->Grid()->Select(0, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // A paid-in-part bill found on its window: its rate typed over and saved,
    // then cancelled (Ctrl+F5); each refused with its reason, the bill as it
    // was. What the clerk was told each time.
    QStringList changeAndCancelRefused(const QString& no, const char* rate)
    {
        using P = CPOFrmPurchase;
        QStringList said;
        auto* p = open<P>(P::kCommand);
        if (!p)
            return said;
        find(no);
        EXPECT_EQ(p->GetDlgItemText(P::IDC_DOCNO).trimmed(), no) << told();
        typeOver(p, P::IDC_EXCHANGE, QLatin1String(rate));
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        said << ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
        ui().Clear();
        ui().Answer(IDNO); // the change dropped
        bar(ZQRecCmd::Close);
        ui().Clear();
        closeWindows();
        // The cancel, its reason read off the status line before the window closes.
        if (!open<P>(P::kCommand))
            return said;
        find(no);
        ui().Clear();
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        key(Qt::Key_F5, Qt::ControlModifier);
        said << ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
        ui().Clear();
        closeWindows();
        return said;
    }
};

// The euro road: a deposit paid before, the order billed at its rate with
// the deposit used, a part paid at 40.15, the bill then refused a change and
// a cancel, the maker's credit note of a price, the rest paid at 39.55.
//   deposit: 1,000.00 EUR at 39.80 = 39,800.00 in cash
//   order: 20 pumps at 250.00 EUR = 5,000.00 + 350.00 VAT at 39.8742
//   bill of the order at 39.8742: 5,000.00 EUR = 199,371.00, VAT 350.00 EUR = 13,955.97,
//     the deposit's 1,000.00 EUR used: 39,800.00 at its rate, 39,874.20 at the
//     bill's, a gain of 74.20; owed 4,350.00 EUR = 173,452.77
//   part at 40.15: 1,500.00 EUR = 60,225.00; the 2,850.00 EUR left are
//     113,641.47 at the bill's rate, so the part takes 59,811.30; loss 413.70
//   credit note: 214.00 EUR (200.00 + 14.00 VAT) at the bill's rate = 8,533.08
//     (7,974.84 + 558.24); owed 2,636.00 EUR = 105,108.39
//   rest at 39.55: 2,636.00 EUR = 104,253.80; settles 105,108.39, gain 854.59
TEST_P(ImporterEurosYenTrial29Windows, AEuroOrderBilledWithItsDepositPaidInPartsAroundACreditNoteLeavesNothingOwed)
{
    const QString deposit = euroDeposit("39.80", "1000");
    ASSERT_FALSE(deposit.isEmpty());
    EXPECT_EQ(amount("ZQAPDeposit", "BillBalance", deposit), 1000) << told();
    EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1110 -39800.00", "1170 39800.00"})) << told();
    expectOwed(true, {0, 0, 1000}, "the deposit");

    const QString order = euroOrder("39.8742", "20", "250");
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(amount("ZQPurchaseOrder", "TotalAmount", order), 5350) << told();
    expectOwed(true, {0, 0, 1000}, "the order");

    const QString bill = billOfOrder(order, deposit, 1000);
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "ExchangeRate", bill), 39.8742) << "the order's rate";
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 4350) << told();
    EXPECT_EQ(balancedVoucher(bill), (QStringList{"1150 199371.00", "1160 13955.97", "1170 -39800.00", "2110 -173452.77", "4400 -74.20"}))
        << told();
    EXPECT_EQ(taxRecord("ZQInputTax", bill), (std::pair<double, double>{199371.00, 13955.97})) << "in baht at the bill's rate";
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 0) << "the order billed";
    expectOwed(true, {4350, 173452.77, 0}, "the bill of the order");

    const QString part = settleBills(true, "EUR", "40.15", {{bill, QStringLiteral("1500")}}, "1,500.00", "-413.70");
    ASSERT_FALSE(part.isEmpty());
    EXPECT_EQ(balancedVoucher(part), (QStringList{"1110 -60225.00", "2110 59811.30", "5480 413.70"})) << told();
    expectOwed(true, {2850, 113641.47, 0}, "the part paid");

    const QStringList said = changeAndCancelRefused(bill, "40.00");
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains(ZQRes(QStringLiteral("NOT_EDIT_BILLBALANCE")))) << "the change: " << s(said[0]);
    EXPECT_TRUE(said[1].contains(ZQRes(QStringLiteral("CANNOT_CANCEL"))) && said[1].contains(ZQRes(QStringLiteral("CANCEL_PAID_WHY"))))
        << "a part-paid bill is refused as a whole, the reason told; the cancel: " << s(said[1]);
    EXPECT_EQ(amount("ZQAPInvoice", "ExchangeRate", bill), 39.8742);
    EXPECT_EQ(amount("ZQAPInvoice", "IsCancel", bill), 0);
    expectOwed(true, {2850, 113641.47, 0}, "the change and the cancel refused");

    QString credit;
    {
        SCOPED_TRACE("the maker's credit note");
        using C = CPOFrmRefund;
        auto* f = open<C>(C::kCommand);
        ASSERT_NE(f, nullptr);
        credit = drawNumber(f, C::IDC_DOCNO);
        typeInto(f, C::IDC_APCODE, QString::fromLatin1(kMaker));
        typeInto(f, C::IDC_TAXNO, QStringLiteral("CN-") + credit);
        typeInto(f, C::IDC_SOURCE, bill);
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(C::IDC_RATE), 9), 39.8742) << "the bill's rate; " << told();
        typeInto(f, C::IDC_NET, QStringLiteral("214"));
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(C::IDC_BEFORETAX), 2), 200) << told();
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(C::IDC_TAXAMOUNT), 2), 14) << told();
        save("ZQStkRefund", credit);
        close();
    }
    EXPECT_EQ(balancedVoucher(credit), (QStringList{"1160 -558.24", "2110 8533.08", "5360 -7974.84"})) << told();
    EXPECT_EQ(taxRecord("ZQInputTax", credit), (std::pair<double, double>{7974.84, 558.24})) << "in baht at the bill's rate";
    expectOwed(true, {2636, 105108.39, 0}, "the credit note");

    const QString rest = settleBills(true, "EUR", "39.55", {{bill, QString()}, {credit, QString()}}, "2,636.00", "854.59");
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(balancedVoucher(rest), (QStringList{"1110 -104253.80", "2110 105108.39", "4400 -854.59"})) << told();
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 0);
    EXPECT_EQ(amount("ZQStkRefund", "BillBalance", credit), 0);
    expectOwed(true, {0, 0, 0}, "the rest paid");
    EXPECT_EQ(ledger("1160"), 13397.73) << "the bill's input tax less the note's";
}

// The yen road: whole yen at a rate of four decimals, a part paid, the bill
// refused a change and a cancel, four pumps sent back on a return note after
// the part, the part's payment cancelled (the bill owed again), the rest paid
// whole.
//   bill: 30 pumps at 16,500 JPY = 495,000 JPY at 0.2437 = 120,631.50, no VAT
//   part at 0.2461: 200,000 JPY = 49,220.00; the 295,000 JPY left are
//     71,891.50, so the part takes 48,740.00; loss 480.00
//   return note: 4 pumps = 66,000 JPY at the bill's rate = 16,084.20, their
//     cost (4,021.05 each) off the stock; owed 229,000 JPY = 55,807.30
//   the part cancelled: owed 429,000 JPY = 104,547.30
//   the rest at 0.2449: 429,000 JPY = 105,062.10; settles 104,547.30, loss 514.80
TEST_P(ImporterEurosYenTrial29Windows, AYenBillPaidInPartTakesAReturnNoteAndAfterThePartIsCancelledIsPaidWhole)
{
    addYen();
    ASSERT_FALSE(HasFatalFailure());
    const QString japan = QString::fromLatin1(kJapan);
    const QString bill = this->bill(true, "JPY", "0.2437", "30", "16500", QString(), 0, kJapan);
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "TotalAmount", bill), 495000) << told();
    EXPECT_EQ(balancedVoucher(bill), (QStringList{"1150 120631.50", "2110 -120631.50"})) << told();
    expectOwed(true, {495000, 120631.50, 0}, "the yen bill", kJapan);

    const QString part = settleBills(true, "JPY", "0.2461", {{bill, QStringLiteral("200000")}}, "200,000.00", "-480.00", kJapan);
    ASSERT_FALSE(part.isEmpty());
    EXPECT_EQ(balancedVoucher(part), (QStringList{"1110 -49220.00", "2110 48740.00", "5480 480.00"})) << told();
    expectOwed(true, {295000, 71891.50, 0}, "the part paid", kJapan);

    const QStringList said = changeAndCancelRefused(bill, "0.25");
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains(ZQRes(QStringLiteral("NOT_EDIT_BILLBALANCE")))) << "the change: " << s(said[0]);
    EXPECT_TRUE(said[1].contains(ZQRes(QStringLiteral("CANNOT_CANCEL"))) && said[1].contains(ZQRes(QStringLiteral("CANCEL_PAID_WHY"))))
        << "a part-paid bill is refused as a whole, the reason told; the cancel: " << s(said[1]);
    expectOwed(true, {295000, 71891.50, 0}, "the change and the cancel refused", kJapan);

    const QString back = priceNote(CPOFrmStkRefund::kCommand, "ZQStkRefund", japan, bill, "JPY", "0.2437", "66,000.00", "4");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(balancedVoucher(back), (QStringList{"1150 -16084.20", "2110 16084.20"})) << told();
    EXPECT_EQ(onHand(QString::fromLatin1(kPump)), 26);
    expectOwed(true, {229000, 55807.30, 0}, "the return note", kJapan);

    const QStringList cancelled = cancelFound(33092, part);
    EXPECT_EQ(amount("ZQPayment", "IsCancel", part), 1) << s(cancelled.join(QLatin1Char('\n')));
    expectOwed(true, {429000, 104547.30, 0}, "the part cancelled", kJapan);

    const QString rest = settleBills(true, "JPY", "0.2449", {{bill, QString()}, {back, QString()}}, "429,000.00", "-514.80", kJapan);
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(balancedVoucher(rest), (QStringList{"1110 -105062.10", "2110 104547.30", "5480 514.80"})) << told();
    expectOwed(true, {0, 0, 0}, "the rest paid whole", kJapan);
}

// The dollar sale: received in part at 35.95, a pump credited back at the
// note's own 35.60, the rest received at 34.86; the month closed after.
//   invoice: 8 pumps at 450.00 USD = 3,600.00 + 252.00 VAT = 3,852.00 USD at
//     35.4321 = 136,484.45 (127,555.56 + 8,928.89); cost 8,000.00
//   part at 35.95: 1,000.00 USD = 35,950.00; the 2,852.00 USD left are
//     101,052.35, so the part takes 35,432.10; gain 517.90
//   credit note: 1 pump back, 481.50 USD (450.00 + 31.50) at 35.60 = 17,141.40
//     (16,020.00 + 1,121.40); owed 2,370.50 USD = 83,910.95
//   rest at 34.86: 2,370.50 USD = 82,635.63; settles 83,910.95, loss 1,275.32
TEST_P(ImporterEurosYenTrial29Windows, ADollarSaleReceivedInTwoPartsAroundACreditNoteAndTheMonthClosed)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    const QString invoice = bill(false, "USD", "35.4321", "8", "450");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 136484.45", "1150 -8000.00", "2160 -8928.89", "4100 -127555.56", "5100 8000.00"}))
        << told();
    expectOwed(false, {3852, 136484.45, 0}, "the dollar invoice");

    const QString part = settleBills(false, "USD", "35.95", {{invoice, QStringLiteral("1000")}}, "1,000.00", "517.90");
    ASSERT_FALSE(part.isEmpty());
    EXPECT_EQ(balancedVoucher(part), (QStringList{"1110 35950.00", "1130 -35432.10", "4400 -517.90"})) << told();
    expectOwed(false, {2852, 101052.35, 0}, "the first part");

    const QString credit = priceNote(CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", QString::fromLatin1(kBuyer), invoice, "USD", "35.60",
                                     "481.50", "1");
    ASSERT_FALSE(credit.isEmpty());
    EXPECT_EQ(taxRecord("ZQOutputTax", credit), (std::pair<double, double>{16020, 1121.40})) << "in baht at the note's rate";
    expectOwed(false, {2370.50, 83910.95, 0}, "the credit note");

    const QString rest = settleBills(false, "USD", "34.86", {{invoice, QString()}, {credit, QString()}}, "2,370.50", "-1,275.32");
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(balancedVoucher(rest), (QStringList{"1110 82635.63", "1130 -83910.95", "5480 1275.32"})) << told();
    expectOwed(false, {0, 0, 0}, "the rest received");

    postAll(QStringLiteral("B1-T29"));
    closeThisMonth();
    expectOwed(false, {0, 0, 0}, "the month closed");
    for (const char* account : {"4100", "4400", "5100", "5480"})
        EXPECT_EQ(ledger(account), 0) << account << " closed to the profit account";
}

// A note at its own day's rate, ticked to lower at once the foreign bill
// that was paid in part: the bill's balance falls by the note in the bill's
// money, which the partner's account keeps at the bill's rate. The maker's
// credit note (its own window), the return note and the buyer's credit note
// on the note form are saved at 40.05: the account falls
// by the bill's share at the bill's rate, the note's lines are at its own
// rate and the difference is its exchange gain or loss. Either way the bill
// is lowered, and once the rest is paid nothing is left on the account.
// Before, the maker's credit note was saved at 40.05: the payable fell by
// 8,570.70 while the bill's balance at its rate fell by 8,533.08, and once
// the rest was paid the payable kept a debit of 37.62 with nothing owed.
//   the credit note or the return note at 40.05: 200.00 EUR x 40.05 = 8,010.00 (Cr 5360) + VAT
//     14.00 x 40.05 = 560.70 (Cr 1160) = 8,570.70; off the payable 8,533.08
//     (Dr 2110); the loss 37.62 (Dr 5480)
//   the buyer's credit note at 40.05: 450.00 USD x 40.05 = 18,022.50 (Dr
//     4100) + VAT 31.50 x 40.05 = 1,261.58 (1,261.575; Dr 2160) = 19,284.08;
//     off the receivable 17,060.60 (Cr 1130); the gain 2,223.48 (Cr 4400)
//   the maker's bill: 20 pumps at 250.00 EUR = 5,350.00 EUR (VAT 350.00) at
//     39.8742 = 213,326.97; 1,500.00 EUR paid at 40.15 (loss 413.70): 3,850.00
//     EUR left = 153,515.67
//   the maker's credit note (or its return note of a price): 214.00 EUR
//     (200.00 + 14.00 VAT) at the bill's 39.8742 = 7,974.84 + 558.24 = 8,533.08;
//     3,636.00 EUR left = 144,982.59
//   the rest at 39.55: 3,636.00 EUR = 143,803.80; settles 144,982.59, gain 1,178.79
//   the buyer's invoice: 8 pumps at 450.00 USD = 3,852.00 USD (VAT 252.00) at
//     35.4322 = 136,484.83; 1,000.00 USD received at 35.95 (gain 517.80):
//     2,852.00 USD left = 101,052.63
//   the buyer's credit note of a price: 481.50 USD (450.00 + 31.50) at the
//     invoice's rate = 15,944.49 + 1,116.11 = 17,060.60; 2,370.50 USD left = 83,992.03
//   the rest at 34.86: 2,370.50 USD = 82,635.63; settles 83,992.03, loss 1,356.40
TEST_P(ImporterEurosYenTrial29Windows, ANoteLoweringAPartPaidForeignBillIsKeptAtTheBillsRate)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    const QString maker = QString::fromLatin1(kMaker);
    // The maker's credit note typed on its own window at 40.05, the box that
    // lowers the bill ticked; saved at that rate.
    const auto creditNote = [&](const QString& bill, QString& said) {
        using C = CPOFrmRefund;
        auto* f = open<C>(C::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, C::IDC_DOCNO);
        typeInto(f, C::IDC_APCODE, maker);
        typeInto(f, C::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeInto(f, C::IDC_SOURCE, bill);
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(C::IDC_RATE), 9), 39.8742) << "the bill's rate proposed; " << told();
        typeOver(f, C::IDC_RATE, QStringLiteral("40.05"));
        // Its box spans two cells: the clerk clicks on the box itself.
        auto* box = f->GetDlgItemT<QCheckBox>(C::IDC_REDUCE);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        settle();
        EXPECT_TRUE(box->isChecked()) << told();
        typeInto(f, C::IDC_NET, QStringLiteral("214"));
        save("ZQStkRefund", no);
        said = ui().Messages().join(QLatin1Char('\n'));
        close();
        return no;
    };
    // A note on the note form, at its own rate in its other details (F5) and
    // ticked to lower the bill; saved at that rate.
    const auto onNoteForm = [&](quint32 command, const char* header, const QString& partner, const char* currency, const char* net,
                                const char* qty) {
        return [=, this](const QString& bill, QString& said) {
            const QString no = typeNote(command, partner, bill, currency, "40.05", net, qty, true);
            if (no.isEmpty())
                return no;
            save(header, no);
            said = ui().Messages().join(QLatin1Char('\n'));
            close();
            return no;
        };
    };
    const struct {
        const char* name;
        bool supplier;
        std::function<QString(const QString&, QString&)> note;
        const char* refusal;
        Owed before, after;
        QStringList noteLines;
        const char *rate, *shown, *profit;
        QStringList rest;
    } cases[] = {
        {"the maker's credit note", true, creditNote, nullptr, {3850, 153515.67, 0}, {3636, 144982.59, 0},
         {"1160 -560.70", "2110 8533.08", "5360 -8010.00", "5480 37.62"}, "39.55", "3,636.00", "1,178.79",
         {"1110 -143803.80", "2110 144982.59", "4400 -1178.79"}},
        {"the maker's return note of a price", true,
         onNoteForm(CPOFrmStkRefund::kCommand, "ZQStkRefund", maker, "EUR", "214.00", nullptr), nullptr,
         {3850, 153515.67, 0}, {3636, 144982.59, 0}, {"1160 -560.70", "2110 8533.08", "5360 -8010.00", "5480 37.62"}, "39.55", "3,636.00",
         "1,178.79", {"1110 -143803.80", "2110 144982.59", "4400 -1178.79"}},
        {"the buyer's credit note", false,
         onNoteForm(CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", QString::fromLatin1(kBuyer), "USD", "481.50", nullptr), nullptr,
         {2852, 101052.63, 0}, {2370.50, 83992.03, 0}, {"1130 -17060.60", "2160 1261.58", "4100 18022.50", "4400 -2223.48"}, "34.86",
         "2,370.50", "-1,356.40", {"1110 82635.63", "1130 -83992.03", "5480 1356.40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString billNo = partPaidBill(c.supplier);
        ASSERT_FALSE(billNo.isEmpty());
        expectOwed(c.supplier, c.before, "the part");
        QString said;
        const QString note = c.note(billNo, said);
        ASSERT_FALSE(note.isEmpty());
        if (c.refusal)
            EXPECT_TRUE(said.contains(ZQRes(QLatin1String(c.refusal)).arg(billNo, QLatin1String(c.supplier ? "39.8742" : "35.4322"))))
                << "the clerk is told why: " << s(said);
        else
            EXPECT_EQ(s(said), "") << "saved at its own rate";
        EXPECT_EQ(amount(c.supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", billNo), c.after.own) << "the bill lowered";
        EXPECT_EQ(balancedVoucher(note), c.noteLines) << told();
        expectOwed(c.supplier, c.after, "the note at the bill's rate");
        const QString rest = settleBills(c.supplier, c.supplier ? "EUR" : "USD", c.rate, {{billNo, QString()}}, c.shown, c.profit);
        ASSERT_FALSE(rest.isEmpty());
        EXPECT_EQ(balancedVoucher(rest), c.rest) << told();
        expectOwed(c.supplier, {0, 0, 0}, "the rest settled");
    }
}

// The yen road through the warehouse: the order received in two deliveries at
// its rate, billed by a debt set-up of both, paid in part, four pumps sent back
// against the debt set-up, the rest paid. The receipts hold the goods on the
// goods-received account until the debt set-up moves them to the payable.
//   order: 30 pumps at 16,500 JPY = 495,000 JPY at 0.2437
//   receipts: 20 pumps = 330,000 JPY = 80,421.00 and 10 = 165,000 JPY =
//     40,210.50 (Dr 1150 = Cr 2115); the debt set-up 120,631.50 (Dr 2115 = Cr 2110)
//   part at 0.2461: 200,000 JPY = 49,220.00, takes 48,740.00, loss 480.00
//   return note: 4 pumps = 66,000 JPY = 16,084.20 off the payable and the stock
//   rest at 0.2449: 229,000 JPY = 56,082.10; settles 55,807.30, loss 274.80
TEST_P(ImporterEurosYenTrial29Windows, AYenOrderReceivedInTwoDeliveriesBilledPaidInPartAndGoodsSentBack)
{
    addYen();
    ASSERT_FALSE(HasFatalFailure());
    const QString japan = QString::fromLatin1(kJapan);
    QString order;
    {
        using PO = CPOFrmPurchaseOrder;
        auto* f = open<PO>(PO::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, PO::IDC_DOCNO);
        typeInto(f, PO::IDC_SUPPLIER, japan);
        chooseCode(f, PO::IDC_CURRENCY, QStringLiteral("JPY"));
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(PO::IDC_EXCHANGE), 9), 0.2437) << "the yen's rate of the day; " << told();
        typeCell(f->Grid(), PO::ColItem, 0, QString::fromLatin1(kPump));
        typeCell(f->Grid(), PO::ColQty, 0, QStringLiteral("30"));
        typeCell(f->Grid(), PO::ColPrice, 0, QStringLiteral("16500"));
        save("ZQPurchaseOrder", order);
        close();
    }
    QStringList receipts;
    const struct {
        const char* qty;
        QStringList voucher;
    } deliveries[] = {{"20", {"1150 80421.00", "2115 -80421.00"}}, {"10", {"1150 40210.50", "2115 -40210.50"}}};
    for (const auto& d : deliveries) {
        SCOPED_TRACE(d.qty);
        using GR = CPOFrmGoodsReceive;
        auto* f = open<GR>(GR::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, GR::IDC_DOCNO);
        typeInto(f, GR::IDC_SUPPLIER, japan);
        AnswerPicker(ui(), {order});
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(GR::IDC_EXCHANGE), 9), 0.2437) << "the order's rate; " << told();
        typeCell(f->Grid(), GR::ColQty, 0, QLatin1String(d.qty));
        save("ZQAPInvoice", no);
        close();
        receipts << no;
        EXPECT_EQ(balancedVoucher(no), d.voucher) << told();
        expectOwed(true, {0, 0, 0}, "a delivery", kJapan);
    }
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 0) << "all came";

    QString bill;
    ASSERT_NE(billOfReceipts(kJapan, receipts, bill), nullptr);
    save("ZQAPInvoice", bill);
    close();
    EXPECT_EQ(balancedVoucher(bill), (QStringList{"2110 -120631.50", "2115 120631.50"})) << told();
    EXPECT_EQ(ledger("2115"), 0) << "the goods received all billed";
    expectOwed(true, {495000, 120631.50, 0}, "the debt set-up", kJapan);

    const QString part = settleBills(true, "JPY", "0.2461", {{bill, QStringLiteral("200000")}}, "200,000.00", "-480.00", kJapan);
    ASSERT_FALSE(part.isEmpty());
    expectOwed(true, {295000, 71891.50, 0}, "the part paid", kJapan);
    const QString back = priceNote(CPOFrmStkRefund::kCommand, "ZQStkRefund", japan, bill, "JPY", "0.2437", "66,000.00", "4");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(balancedVoucher(back), (QStringList{"1150 -16084.20", "2110 16084.20"})) << told();
    EXPECT_EQ(onHand(QString::fromLatin1(kPump)), 26);
    expectOwed(true, {229000, 55807.30, 0}, "the return note", kJapan);
    const QString rest = settleBills(true, "JPY", "0.2449", {{bill, QString()}, {back, QString()}}, "229,000.00", "-274.80", kJapan);
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(balancedVoucher(rest), (QStringList{"1110 -56082.10", "2110 55807.30", "5480 274.80"})) << told();
    expectOwed(true, {0, 0, 0}, "the rest paid", kJapan);
}

// A Thai customer's cheque in baht bounced: received, deposited, cleared,
// returned by the bank. The clerk who would take it out of use on the
// cancellation of received cheques is told that a returned cheque goes back to
// the bank on a re-deposit, and nothing is kept; re-deposited, the money is in
// the bank book again and the customer owes nothing.
//   sale: 2 pumps at 5,000.00 + 7 % = 10,700.00; cost 2,000.00
//   receipt by cheque TH-5001 (BBL 0001): Dr 1140 10,700.00 = Cr 1130
//   cleared into the savings book: Dr 1120 = Cr 1140; the book +10,700.00
//   returned: Dr 1130 = Cr 1120; the book back, the customer's returned cheques 10,700.00
//   re-deposited: Dr 1120 = Cr 1130; the book +10,700.00, no returned cheque
TEST_P(ImporterEurosYenTrial29Windows, ABahtChequeBouncedGoesBackToTheBankOnARedeposit)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    const QString customer = QStringLiteral("C0001"), savings = QStringLiteral("101-1-11111-1"), cheque = QStringLiteral("TH-5001");
    const double book = bookBalance(savings);
    const auto figures = [&](double onHand, double returned, double inBook, double receivable, const char* when) {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(sum(QStringLiteral("SELECT ChqOnHand FROM ZQAR WHERE Code = ?"), {customer}), onHand) << "cheques on hand";
        EXPECT_EQ(sum(QStringLiteral("SELECT ChqReturn FROM ZQAR WHERE Code = ?"), {customer}), returned) << "returned cheques";
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {customer}), 0) << "the invoice paid";
        EXPECT_EQ(ZQRound(bookBalance(savings) - book, 2), inBook) << "the savings book";
        EXPECT_EQ(ledger("1130"), receivable) << "the receivable account";
        EXPECT_EQ(ledger("1140"), onHand) << "the cheques-on-hand account";
    };
    const QString sale = creditSale("C0001", 0, kPump, "2");
    ASSERT_FALSE(sale.isEmpty());
    EXPECT_EQ(balancedVoucher(sale), (QStringList{"1130 10700.00", "1150 -2000.00", "2160 -700.00", "4100 -10000.00", "5100 2000.00"}))
        << told();
    QString receipt;
    ASSERT_NE(receiveDocument(customer, sale, QString(), receipt), nullptr);
    answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), -1, QString(), 0, 0});
    key(Qt::Key_F7);
    ui().Clear();
    save("ZQReceipt1", receipt);
    close();
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1130 -10700.00", "1140 10700.00"})) << told();
    figures(10700, 0, 0, 0, "received by cheque");

    chequeStatus(33218, "ZQChqInDeposit", cheque, savings);
    close();
    const QString cleared = chequeStatus(33219, "ZQChqInPass", cheque, savings);
    close();
    EXPECT_EQ(balancedVoucher(cleared), (QStringList{"1120 10700.00", "1140 -10700.00"})) << told();
    figures(0, 0, 10700, 0, "cleared");
    const QString returned = chequeStatus(33489, "ZQChqInReturn", cheque, savings);
    close();
    EXPECT_EQ(balancedVoucher(returned), (QStringList{"1120 -10700.00", "1130 10700.00"})) << told();
    figures(0, 10700, 0, 10700, "returned by the bank");

    {
        SCOPED_TRACE("taken out of use");
        using S = CCQFrmBaseTransStatus;
        auto* c = open<S>(33220);
        ASSERT_NE(c, nullptr);
        c->SetDlgItemText(S::IDC_DOCNO, QString());
        const QString no = drawNumber(c, S::IDC_DOCNO);
        ui().Clear();
        typeCell(c->Grid(), S::ColNumber, 0, cheque);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("CHQ_RETURNED_DEPOSIT_AGAIN")))) << told();
        EXPECT_TRUE(c->Grid()->GetData(S::ColNumber, 0).trimmed().isEmpty()) << "no line for it";
        ui().Clear();
        ui().Answer(IDNO);
        closeWindows();
        ui().Clear();
        EXPECT_EQ(count(QStringLiteral("ZQChqInCancel"), QStringLiteral("DocNo = ?"), {no}), 0);
        figures(0, 10700, 0, 10700, "not taken out of use");
    }
    const QString again = chequeStatus(33490, "ZQChqInDeposit2", cheque, savings);
    close();
    EXPECT_EQ(balancedVoucher(again), (QStringList{"1120 10700.00", "1130 -10700.00"})) << told();
    figures(0, 0, 10700, 0, "re-deposited");
}

ZQ_INSTANTIATE_DB_TEST(ImporterEurosYenTrial29Windows);

// A return note at its own day's rate, not at the yen bill's: the supplier's
// debt falls by the note in yen, the payable by the note at its own rate,
// the goods leave the stock at what they came in at (the bill's rate), and
// the note's rows keep no exchange result (their two home amounts are the
// note at its rate); what the rates leave between the payable and the stock
// goes on the format's line of goods sent back above what left the stock
// (5360), never on the payable, so that once the rest is paid nothing is left
// on it.
//   bill: 30 pumps at 16,500 JPY = 495,000 JPY at 0.2437 = 120,631.50
//   return note: 4 pumps = 66,000 JPY at 0.25 = 16,500.00 off the payable, their
//     cost 16,084.20 (4,021.05 each) off the stock, 415.80 on 5360; owed
//     429,000 JPY = 120,631.50 - 16,500.00 = 104,131.50
//   the rest at 0.2449: 429,000 JPY = 105,062.10; settles 104,131.50, loss 930.60
TEST_P(ImporterEurosYenTrial29Windows, AYenReturnNoteAtItsOwnRateLeavesNothingOnThePayableOncePaid)
{
    addYen();
    ASSERT_FALSE(HasFatalFailure());
    const QString japan = QString::fromLatin1(kJapan);
    const QString bill = this->bill(true, "JPY", "0.2437", "30", "16500", QString(), 0, kJapan);
    ASSERT_FALSE(bill.isEmpty());
    expectOwed(true, {495000, 120631.50, 0}, "the yen bill", kJapan);

    const QString back = priceNote(CPOFrmStkRefund::kCommand, "ZQStkRefund", japan, bill, "JPY", "0.25", "66,000.00", "4");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(balancedVoucher(back), (QStringList{"1150 -16084.20", "2110 16500.00", "5360 -415.80"})) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(ExchangeProfit) FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {back}), 0) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(HomeAmount2) FROM ZQInvStkRefund WHERE StkRefundNo = ?"), {back}), 16500) << told();
    expectOwed(true, {429000, 104131.50, 0}, "the return note", kJapan);

    const QString rest = settleBills(true, "JPY", "0.2449", {{bill, QString()}, {back, QString()}}, "429,000.00", "-930.60", kJapan);
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(balancedVoucher(rest), (QStringList{"1110 -105062.10", "2110 104131.50", "5480 930.60"})) << told();
    expectOwed(true, {0, 0, 0}, "the rest paid", kJapan);
}

// A part-settled foreign bill's rest written off: each row is written off at
// its bill's rate, whatever rate the write-off carries (kept though not
// shown, as one loaded from before keeps it), until the clerk gives the row
// the day's rate in its exchange dialog; then the debt leaves the control
// account at the bill's rate, the loss or gain of the write-off is booked at
// the day's rate, and the difference goes on the exchange accounts. Before,
// the row took the write-off's rate as it was taken.
//   the buyer's invoice: 2,852.00 USD left = 101,052.63 at 35.4322; written
//     off at 34.86 = 99,420.72 lost, 1,631.91 exchange loss
//   the maker's bill: 3,850.00 EUR left = 153,515.67 at 39.8742; written off
//     at 39.55 = 152,267.50 gained, 1,248.17 exchange gain
TEST_P(ImporterEurosYenTrial29Windows, AForeignBillsRestWrittenOffAtTheDaysRateLeavesNothingOnTheControlAccount)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    using R = CARFrmZQReceipt1View;
    const struct {
        const char* name;
        bool supplier;
        quint32 command;
        const char *currency, *billRate, *rate;
        double home;
        const char *shown, *profit;
        QStringList voucher;
    } cases[] = {
        {"the buyer's invoice", false, 33721, "USD", "35.432200000", "34.86", 101052.63, "2,852.00", "-1,631.91",
         {"1130 -101052.63", "5470 99420.72", "5480 1631.91"}},
        {"the maker's bill", true, 33720, "EUR", "39.874200000", "39.55", 153515.67, "3,850.00", "-1,248.17",
         {"2110 153515.67", "4200 -152267.50", "4400 -1248.17"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString billNo = partPaidBill(c.supplier);
        ASSERT_FALSE(billNo.isEmpty());
        auto* f = qobject_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(c.supplier ? kMaker : kBuyer));
        chooseCode(f, R::IDC_CURRENCY, QLatin1String(c.currency));
        typeInto(f, R::IDC_EXCHANGERATE, QLatin1String(c.rate));
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        typeCell(g, R::ColDocNo, 0, billNo);
        // Taken at the bill's rate: no exchange result yet.
        EXPECT_EQ(s(g->GetShadowData(R::HidNewRate, 0).trimmed()), c.billRate) << told();
        EXPECT_EQ(MoneyValue(g->GetShadowData(R::HidHome2, 0), 2), c.home) << told();
        EXPECT_EQ(MoneyValue(g->GetShadowData(R::HidProfit, 0), 2), 0.0) << told();
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(R::IDC_PROFIT), 2), 0.0) << told();
        // The row's button: the day's rate.
        ui().AnswerModal([this, &c](QDialog* d) {
            auto* dlg = qobject_cast<CDlgMultiCurrency*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            settle();
            fill(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_NEWRATE), QLatin1String(c.rate));
            if (auto* ok = dlg->GetDlgItemT<QPushButton>(CDlgMultiCurrency::IDC_OK))
                QTest::mouseClick(ok, Qt::LeftButton);
            settle();
            dlg->hide();
            return dlg->Result();
        });
        rowCommand(g, 0);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), c.shown) << told();
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), c.profit) << told();
        save(c.supplier ? "ZQPayment2" : "ZQReceipt3", no);
        close();
        EXPECT_EQ(balancedVoucher(no), c.voucher) << told();
        expectOwed(c.supplier, {0, 0, 0}, "written off");
    }
}

// The books check holds each foreign-money control account to what the open
// documents leave at their rates: a satang put on the control account of a
// part-paid foreign bill's voucher (its other side on the goods or the sale,
// so that the voucher still balances and the bill's own money is as it was)
// is told, for the payable and the receivable alike. Before, a company that
// keeps foreign money was never compared, and the euro bill's 37.62 left on
// 2110 with nothing owed passed.
//   the maker's bill: 5,350.00 EUR at 39.8742 = 213,326.97; 1,500.00 EUR paid
//     at 40.15: 3,850.00 EUR left = 153,515.67
//   the buyer's invoice: 3,852.00 USD at 35.4322 = 136,484.83; 1,000.00 USD
//     received at 35.95: 2,852.00 USD left = 101,052.63
TEST_P(ImporterEurosYenTrial29Windows, ASatangOffTheControlAccountOfAForeignBillIsTold)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    const struct {
        const char* name;
        bool supplier;
        const char *control, *other, *told;
    } cases[] = {
        {"the maker's bill", true, "2110", "1150",
         "the payable accounts 2110 hold 153515.68 over the vouchers, the suppliers are owed 153515.67"},
        {"the buyer's invoice", false, "1130", "4100",
         "the receivable accounts 1130 hold 101052.64 over the vouchers, the customers owe 101052.63"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString billNo = partPaidBill(c.supplier);
        ASSERT_FALSE(billNo.isEmpty());
        expectOwed(c.supplier, c.supplier ? Owed{3850, 153515.67, 0} : Owed{2852, 101052.63, 0}, "the part");
        // The bill's voucher moved by a satang on the control account and on its other side.
        const auto shift = [&](const char* by) {
            const char* const credit = c.supplier ? "Credit" : "Debit"; // the side the control account takes
            const char* const debit = c.supplier ? "Debit" : "Credit";
            for (const auto& [side, account] : {std::pair{credit, c.control}, std::pair{debit, c.other}})
                exec(QStringLiteral("UPDATE ZQTransSub SET %1 = %1 + %2 WHERE DocNo = ? AND AccountCode = ? AND %1 > 0")
                         .arg(QLatin1String(side), QLatin1String(by)),
                     {billNo, QLatin1String(account)});
        };
        shift("0.01");
        const QStringList broken = ZQCheckBooks(db());
        EXPECT_TRUE(broken.contains(QLatin1String(c.told))) << broken.join(QLatin1Char('\n')).toStdString();
        shift("-0.01"); // mended again for the next case
        expectOwed(c.supplier, c.supplier ? Owed{3850, 153515.67, 0} : Owed{2852, 101052.63, 0}, "mended");
    }
}

// A note's bill line whose exchange dialog (the row's button) was answered
// with another rate keeps the note's rate all the same: its two home amounts
// are the note at its rate and it keeps no exchange profit, so that the
// partner's balance in baht falls by the note at its rate. The save says so
// on the status line, naming the bill and the note's rate, rather than
// dropping what the clerk typed without a word.
//   buyer: 8 pumps at 450.00 USD at 35.4321 = 136,484.45; credit note of a
//     price, 481.50 USD at 35.60 = 17,141.40 (the dialog: 17,060.56 at the
//     bill's rate, 17,382.15 at 36.10 typed, profit -321.59, all dropped);
//     owed 3,370.50 USD = 119,343.05
//   maker: 30 pumps at 16,500 JPY at 0.2437 = 120,631.50; return note of a
//     price, 66,000 JPY at 0.25 = 16,500.00 (the dialog: 16,084.20 at the bill's
//     rate, 17,160.00 at 0.26 typed, profit -1,075.80, all dropped); owed
//     429,000 JPY = 104,131.50
TEST_P(ImporterEurosYenTrial29Windows, ANoteLinesTypedRateGivesWayToTheNotesRateAndTheSaveSaysSo)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    opening = 100000;
    addYen();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        bool supplier;
        const char *partner, *currency, *billRate, *qty, *price;
        quint32 command;
        const char *header, *lines, *noteColumn, *rate, *net, *returned, *typed;
        double noteRate, home, typedProfit;
        Owed after;
    } cases[] = {
        {"the buyer's dollar credit note", false, kBuyer, "USD", "35.4321", "8", "450", CBILLFrmInvCreditNote::kCommand, "ZQCreditNote",
         "ZQInvCreditNote", "CreditNoteNo", "35.60", "481.50", nullptr, "36.10", 35.60, 17141.40, -321.59, {3370.50, 119343.05, 0}},
        {"the maker's yen return note", true, kJapan, "JPY", "0.2437", "30", "16500", CPOFrmStkRefund::kCommand, "ZQStkRefund",
         "ZQInvStkRefund", "StkRefundNo", "0.25", "66,000.00", nullptr, "0.26", 0.25, 16500, -1075.80, {429000, 104131.50, 0}},
        {"another dollar credit note, its dialog cancelled", false, kBuyer, "USD", "35.4321", "8", "450", CBILLFrmInvCreditNote::kCommand,
         "ZQCreditNote", "ZQInvCreditNote", "CreditNoteNo", "35.60", "481.50", nullptr, nullptr, 35.60, 17141.40, 0, {6741, 238686.10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString partner = QString::fromLatin1(c.partner);
        const QString billNo = bill(c.supplier, c.currency, c.billRate, c.qty, c.price, QString(), 0, c.partner);
        ASSERT_FALSE(billNo.isEmpty());
        const QString no = typeNote(c.command, partner, billNo, c.currency, c.rate, c.net, c.returned, false);
        ASSERT_FALSE(no.isEmpty());
        auto* n = qobject_cast<ZQNoteForm*>(activeView());
        ASSERT_NE(n, nullptr);
        int line = 0;
        while (line < n->InvoiceGrid()->GetRecordCount() && n->InvoiceGrid()->GetData(ZQNoteForm::InvNo, line).trimmed() != billNo)
            ++line;
        ASSERT_LT(line, n->InvoiceGrid()->GetRecordCount()) << "the bill's line; " << told();
        // The bill line's button: another rate typed, its profit shown, OK
        // (or the dialog cancelled: nothing typed, nothing to say).
        double shownProfit = 0;
        ui().AnswerModal([&](QDialog* d) {
            using E = CBILLDlgExchangeAdjust;
            auto* e = qobject_cast<E*>(d);
            if (!e || !c.typed)
                return int(IDCANCEL);
            e->show();
            settle();
            fill(e->GetDlgItemT<CBMergeEdit>(E::IDC_NEWRATE), QLatin1String(c.typed));
            shownProfit = e->GetDlgItemT<CBMergeEdit>(E::IDC_PROFIT)->GetDouble();
            e->OnOK();
            e->hide();
            return e->Result();
        });
        rowCommand(n->InvoiceGrid(), line);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        EXPECT_EQ(shownProfit, c.typedProfit) << "the dialog's own figure";
        save(c.header, no);
        const QString said = frame()->StatusBarText();
        EXPECT_EQ(said.contains(ZQRes(QStringLiteral("NOTE_ROWS_AT_NOTE_RATE")).arg(billNo, ZQFormFields::RateText(c.noteRate))),
                  c.typed != nullptr)
            << said.toStdString() << "; " << told();
        close();
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(QLatin1String(c.lines), QLatin1String(c.noteColumn));
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(HomeAmount1)") + where, {no}), c.home) << "at the note's rate";
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(HomeAmount2)") + where, {no}), c.home) << "at the note's rate";
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(ExchangeProfit)") + where, {no}), 0) << "no exchange result kept";
        expectOwed(c.supplier, c.after, "the note at its own rate", c.partner);
        expectSound(c.name);
    }
}

} // namespace
} // namespace ZQImporterExporterTrial21

