// A distributor on the server with its processing service running: the
// company's saves leave their vouchers in the posting queue and their goods
// to be costed, and the service, on a connection of its own holding the
// company's lock, posts and costs them in its passes. Two clerks work at
// once, each in windows of their own: what one keys while the other's window
// is open either stands whole or is refused with the reason, never half
// kept and never written over the other's work; after every step, and after
// the service has drained its queues, the books agree with themselves.

#include "ImporterExporterTrial21Windows.h"
#include "CBILLFrmDeliveryOrder.h"
#include "CBILLFrmSaleOrder.h"
#include "CICFrmStockIssue.h"
#include "CZQSMainFrame.h"
#include "ZQBooksCheck.h"
#include "ZQLotAnswers.h"
#include "ZQBooksCheck.h"
#include "ZQProcessDaemon.h"
#include "ZQStockService.h"

#include <QMdiArea>
#include <QMutex>
#include <atomic>
#include <thread>
#include <algorithm>

namespace ZQImporterExporterTrial21 {
namespace {

const char kCustomerCode[] = "C0001";           // a customer of the sample, in baht
const char kBankBook[] = "101-1-11111-1";       // the sample's bank book
const char kSupplierCode[] = "V0001";           // a supplier of the sample, in baht
const char kLotPump[] = "PUMP-LOT";             // pumps kept by lot

class ServerTwoClerksTrial32Windows : public ImporterExporterTrial21Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ImporterExporterTrial21Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        // The saves queue their vouchers for the service to post.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 0"), {}, 1);
        AddDayItem(db, kLotPump, "ปั๊มน้ำแยกล็อต", "Water pump by lot", 5000, 1000);
        Run(db, QStringLiteral("UPDATE ZQItem SET CostType = 1 WHERE Code = ?"), {kLotPump}, 1);
    }
    void SetUp() override
    {
        ImporterExporterTrial21Windows::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openingStock(QString::fromLatin1(kPump), 20, 1000, QDate::currentDate().addDays(-1));
        opening = 20000;
        ASSERT_TRUE(m_service.Connect(db().Params())) << m_service.GetLastError().toStdString();
        ASSERT_TRUE(m_lock.Acquire(m_service)) << "the service holds the company";
        drain();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            app().IsLotMode = 0;
        if (!IsSkipped() && m_service.IsConnect()) {
            drain();
            m_lock.Release();
        }
        ImporterExporterTrial21Windows::TearDown();
    }

    // The service's passes, as zqprocessd makes them, until nothing it can
    // take is left waiting: the goods costed, the vouchers posted.
    void drain()
    {
        for (int pass = 0; pass < 5; ++pass) {
            const ZQProcessCycle c = RunProcessCycle(m_service);
            if (c.items == 0 && c.documents == 0 && count(QStringLiteral("ProcessStock")) == 0
                && count(QStringLiteral("ZQGLPostque")) == 0)
                return;
        }
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0) << "left in the posting queue";
        EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0) << "left to cost";
    }
    // The books after a step as it stands (but for the goods the service
    // has yet to cost), and again, whole, once the service has drained its
    // queues.
    void expectStep(const std::string& when)
    {
        QStringList broken = ZQCheckBooks(db());
        broken.erase(std::remove_if(broken.begin(), broken.end(),
                                    [](const QString& l) { return l.startsWith(QLatin1String("stock by warehouse and shelf")); }),
                     broken.end());
        EXPECT_TRUE(broken.isEmpty()) << when << ", before the service's pass:\n" << broken.join(QLatin1Char('\n')).toStdString();
        drain();
        expectBooksSound(when + ", after the service's pass");
    }

    // The active window closed through the bar, nothing of it kept where it
    // asks.
    void closeActive()
    {
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // A stored invoice found on a new window of the sales invoice.
    CBILLFrmBilling* openInvoice(const QString& no)
    {
        auto* f = open<CBILLFrmBilling>(CBILLFrmBilling::kCommand);
        if (!f)
            return nullptr;
        find(no);
        EXPECT_EQ(f->GetDlgItemText(CBILLFrmBilling::IDC_DOCNO).trimmed(), no) << told();
        ui().Clear();
        return f;
    }
    // A new dollar receipt from the buyer at the rate, begun and left open.
    CARFrmZQReceipt1View* beginDollarReceipt(const char* rate, QString& no)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        if (!f)
            return nullptr;
        no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kBuyer));
        chooseCode(f, R::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, R::IDC_EXCHANGERATE, QLatin1String(rate));
        return f;
    }

    CQDataSource m_service;
    ZQProcessLock m_lock;
};

// Clerk B begins a receipt from the buyer at 36.00 while clerk A keys the
// buyer's dollar invoice at 35.50 and saves it; B then takes the invoice on
// the receipt and saves. The invoice waits for its voucher in the queue, the
// receipt takes it whole at the new rate with the gain on exchange, and once
// the service has posted both the receivable holds nothing.
//   invoice: 2 at 1,000.00 USD + 7 % = 2,140.00 USD at 35.50 = 75,970.00
//   receipt at 36.00: 2,140.00 USD = 77,040.00; gain 1,070.00
TEST_P(ServerTwoClerksTrial32Windows, ADollarInvoiceSavedWhileTheOtherClerksReceiptIsOpenIsReceivedAtTheNewRate)
{
    QString receiptNo;
    auto* receipt = beginDollarReceipt("36.00", receiptNo);
    ASSERT_NE(receipt, nullptr);

    QString invoice;
    ASSERT_NE(typeBill(false, "USD", "35.50", "2", "1000", invoice), nullptr);
    save("ZQArInvoice", invoice);
    closeActive();
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {invoice}), 1) << "left for the service; " << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {invoice}), 0) << told();
    expectStep("the invoice saved, the receipt open");

    activate(receipt);
    using R = CARFrmZQReceipt1View;
    typeCell(grid(receipt, R::IDC_GRID), R::ColDocNo, 0, invoice);
    EXPECT_EQ(grid(receipt, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), invoice) << told();
    EXPECT_EQ(s(receipt->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "2,140.00") << told();
    EXPECT_EQ(s(receipt->GetDlgItemText(R::IDC_PROFIT).trimmed()), "1,070.00") << told();
    answerCash(QStringLiteral("2140.00"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", receiptNo);
    closeActive();
    expectStep("the receipt at the new rate");
    EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 75970.00", "1150 -2000.00", "2160 -4970.00", "4100 -71000.00", "5100 2000.00"}))
        << told();
    EXPECT_EQ(balancedVoucher(receiptNo), (QStringList{"1110 77040.00", "1130 -75970.00", "4400 -1070.00"})) << told();
    expectOwed(false, {0, 0, 0}, "received whole");
}

// Clerk B takes the buyer's invoice of 2 pumps (2,140.00 USD at 35.50) on a
// receipt at 36.00, which shows the 2,140.00 it owes; before B saves, clerk
// A raises the invoice's quantity to 3 (3,210.00 USD) and saves. B's receipt
// then takes the 2,140.00 it shows, at the invoice's stored rate, and the
// invoice is left owing the 1,070.00 USD of A's third pump: neither clerk's
// work is lost, and the receivable holds the 1,070.00 at 35.50 (37,985.00).
//   receipt: 2,140.00 USD = 77,040.00; the invoice's part 75,970.00; gain 1,070.00
TEST_P(ServerTwoClerksTrial32Windows, AReceiptOpenWhileTheOtherClerkRaisesItsInvoiceTakesWhatItShowedAndLeavesTheRest)
{
    const QString invoice = bill(false, "USD", "35.50", "2", "1000");
    ASSERT_FALSE(invoice.isEmpty()) << told();
    expectStep("the invoice");

    using R = CARFrmZQReceipt1View;
    QString receiptNo;
    auto* receipt = beginDollarReceipt("36.00", receiptNo);
    ASSERT_NE(receipt, nullptr);
    typeCell(grid(receipt, R::IDC_GRID), R::ColDocNo, 0, invoice);
    EXPECT_EQ(s(receipt->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "2,140.00") << told();

    // The new quantity is priced again from the price list, whose figure
    // stands in the bill's money as the status line says: A types the
    // dollar price back.
    using B = CBILLFrmBilling;
    B* a = openInvoice(invoice);
    ASSERT_NE(a, nullptr);
    typeCell(grid(a), B::ColQty, 0, QStringLiteral("3"));
    EXPECT_EQ(s(frame()->StatusBarText()), s(ZQRes(QStringLiteral("PRICE_TABLES_IN_BILL_MONEY")).arg(1).arg("5,000.00", "USD", "35.5000")))
        << told();
    typeCell(grid(a), B::ColPrice, 0, QStringLiteral("1000"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", invoice), 3210) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 3210) << told();
    ui().Clear();
    closeActive();
    expectStep("A's quantity saved while B's receipt is open");

    activate(receipt);
    answerCash(QStringLiteral("2140.00"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", receiptNo);
    closeActive();
    expectStep("B's receipt after A's change");
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1070) << told();
    EXPECT_EQ(balancedVoucher(receiptNo), (QStringList{"1110 77040.00", "1130 -75970.00", "4400 -1070.00"})) << told();
    expectOwed(false, {1070, 37985, 0}, "A's third pump still owed");
}

// Clerk A finds the buyer's invoice of 2 pumps (2,140.00 USD at 35.50) and
// raises its quantity to 3; before A saves, clerk B takes 1,000.00 USD of it
// on a receipt at 36.00 and saves. A's save is then refused with the reason
// (a document others refer to is not changed): B's receipt is never lost
// under A's invoice, and the invoice owes its 1,140.00 USD left (at 35.50,
// 40,470.00).
TEST_P(ServerTwoClerksTrial32Windows, AnInvoiceEditedWhileTheOtherClerkReceivesPartOfItKeepsTheReceipt)
{
    const QString invoice = bill(false, "USD", "35.50", "2", "1000");
    ASSERT_FALSE(invoice.isEmpty()) << told();
    expectStep("the invoice");

    using B = CBILLFrmBilling;
    B* a = openInvoice(invoice);
    ASSERT_NE(a, nullptr);
    typeCell(grid(a), B::ColQty, 0, QStringLiteral("3"));

    using R = CARFrmZQReceipt1View;
    QString receiptNo;
    auto* receipt = beginDollarReceipt("36.00", receiptNo);
    ASSERT_NE(receipt, nullptr);
    typeCell(grid(receipt, R::IDC_GRID), R::ColDocNo, 0, invoice);
    typeCell(grid(receipt, R::IDC_GRID), R::ColPay, 0, QStringLiteral("1000"));
    answerCash(QStringLiteral("1000.00"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", receiptNo);
    closeActive();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1140) << told();
    expectStep("B's receipt while A's edit is open");

    activate(a);
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("CANNOT_EDIT_REFERENCE")))) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {invoice}), 2) << "refused whole";
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1140);
    EXPECT_EQ(count(QStringLiteral("ZQReceiptSub1"), QStringLiteral("InvoiceNo = ?"), {invoice}), 1) << "B's receipt kept";
    ui().Clear();
    closeActive();
    expectStep("A's edit refused after B's receipt");
    expectOwed(false, {1140, 40470, 0}, "the invoice less B's receipt");
}

// Clerk A finds the customer's receipt, paid by cheque, to cancel it; before
// A presses Ctrl+F5, clerk B deposits the cheque into the bank. A's cancel is
// then refused with the reason: the cheque stays deposited, the invoice paid,
// and nothing of the receipt's effects is taken back.
//   invoice: 1 pump at 5,000.00 + 7 % = 5,350.00; receipt by cheque CHQ-32 of 5,350.00
TEST_P(ServerTwoClerksTrial32Windows, AReceiptWhoseChequeTheOtherClerkDepositedMeanwhileIsNotCancelled)
{
    const QString invoice = creditSale(kCustomerCode, 0, kPump, "1");
    ASSERT_FALSE(invoice.isEmpty()) << told();
    QString receiptNo;
    auto* r = receiveDocument(QString::fromLatin1(kCustomerCode), invoice, QString(), receiptNo);
    ASSERT_NE(r, nullptr);
    answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("CHQ-32"), QDate::currentDate(), -1, QString(), 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", receiptNo);
    close();
    expectStep("the receipt by cheque");
    const double owed = number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kCustomerCode});
    EXPECT_EQ(owed, 0);

    using R = CARFrmZQReceipt1View;
    auto* a = open<R>(33148);
    ASSERT_NE(a, nullptr);
    find(receiptNo);
    ASSERT_EQ(a->GetDlgItemText(R::IDC_DOCNO).trimmed(), receiptNo) << told();
    ui().Clear();

    const QString deposit = ZQDayWindowTest::chequeStatus(33218, "ZQChqInDeposit", QStringLiteral("CHQ-32"), QString::fromLatin1(kBankBook));
    ASSERT_FALSE(deposit.isEmpty()) << told();
    closeActive();
    const QString deposited = scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = 'CHQ-32'"));
    expectStep("B's deposit of the cheque");

    activate(a);
    ui().Clear();
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDOK);
    key(Qt::Key_F5, Qt::ControlModifier);
    const QString said = ui().Messages().join('\n') + '\n' + frame()->StatusBarText();
    EXPECT_EQ(amount("ZQReceipt1", "IsCancel", receiptNo), 0) << "cancelled under B's deposit: " << s(said);
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("NOT_CANCEL_CHQDEPOSIT")))) << s(said);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = 'CHQ-32'")), deposited) << s(said);
    EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kCustomerCode}), 0);
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0);
    ui().Clear();
    closeActive();
    expectStep("A's cancel after B's deposit");
}

// The month is closed while clerk B still has a sale typed and unsaved, and
// while clerk A's sale of the month still waits in the posting queue for the
// service. The close leaves what has no voucher yet out of the month, as its
// question says; the question names A's sale, so that the accountant knows
// which document it leaves out, and the sale keeps waiting (the queue posts
// nothing into a closed month). B's save is then refused with the reason
// and nothing of it is kept. Opened again, the month takes A's sale's
// voucher from the service's pass and the books agree.
TEST_P(ServerTwoClerksTrial32Windows, TheMonthClosedOverAQueuedSaleNamesItAndRefusesTheOtherClerksUnsavedSale)
{
    const QString queued = creditSale(kCustomerCode, 0, kPump, "1");
    ASSERT_FALSE(queued.isEmpty()) << told();
    ASSERT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {queued}), 1) << told();

    using B = CBILLFrmBilling;
    auto* b = open<B>(B::kCommand);
    ASSERT_NE(b, nullptr);
    const QString unsaved = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(b, B::IDC_ARCODE, QString::fromLatin1(kCustomerCode));
    typeCell(grid(b), B::ColItem, 0, QString::fromLatin1(kPump));
    typeCell(grid(b), B::ColQty, 0, QStringLiteral("2"));

    const int month = 12 + QDate::currentDate().month();
    closeMonthOnItsWindow(month);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = ?"), {month}), "0") << told();
    QStringList asked;
    for (const auto& shown : ui().Log())
        asked << shown.text;
    EXPECT_TRUE(asked.contains(ZQRes(QStringLiteral("MESS_WARN_SUMDETAIL_NOTPOSTGL")) + QLatin1Char('\n')
                               + ZQRes(QStringLiteral("CLOSE_POSTQUEUE_WAITING")).arg(queued)))
        << "the close names the sale it leaves out; " << told();
    ui().Clear();
    closeActive();

    activate(b);
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {unsaved}), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {unsaved}), 0);
    ui().Clear();
    closeActive();

    // The service's pass leaves A's sale waiting, out of the closed month.
    RunProcessCycle(m_service);
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {queued}), 1);
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {queued}), 0) << "posted into the closed month";

    exec(QStringLiteral("UPDATE ZQPeriod SET Status = 1 WHERE PeriodNo = ?"), {month});
    expectStep("the month opened again");
    EXPECT_EQ(balancedVoucher(queued), (QStringList{"1130 5350.00", "1150 -1000.00", "2160 -350.00", "4100 -5000.00", "5100 1000.00"}))
        << told();
}

// The supplier's bill of 10 pumps (10,700.00 with VAT) paid less 3 %
// withheld on its 10,000.00 (300.00; 10,400.00 in cash); clerk A then
// changes the payment's withholding, to 3 % of 5,000.00 and back, saving it
// each time while the service is posting its queue on its own connection.
// Every save stands whole, and once the service has drained its queue the
// payment's voucher holds the withholding the payment keeps: no change of
// A's is lost to a pass that posted the payment as it was before.
TEST_P(ServerTwoClerksTrial32Windows, APaymentEditedWhileTheServicePostsItsQueueEndsWithTheVoucherOfItsLastSave)
{
    const QString bill = purchaseLine(kSupplierCode, 0, kPump, nullptr, "10", "1000");
    ASSERT_FALSE(bill.isEmpty()) << told();
    expectStep("the supplier's bill");
    QString paymentNo;
    ASSERT_NE(payDocument(QString::fromLatin1(kSupplierCode), bill, QString(), paymentNo), nullptr);
    answerWithholding(10000);
    key(Qt::Key_F6);
    answerCash(QStringLiteral("10400.00"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", paymentNo);
    close();
    EXPECT_EQ(amount("ZQPayment", "SumOfWTax", paymentNo), 300) << told();
    expectStep("the payment less 3 % withheld");
    EXPECT_EQ(balancedVoucher(paymentNo), (QStringList{"1110 -10400.00", "2110 10700.00", "2170 -300.00"})) << told();

    // The service posts its queue, pass after pass, while A changes the payment.
    QMutex mutex;
    QStringList serviceErrors;
    ZQSetDbErrorHandler([&](const QString& m) {
        QMutexLocker lock(&mutex);
        serviceErrors << m;
    });
    std::atomic<bool> stop{false};
    std::thread service([&] {
        while (!stop.load())
            RunProcessCycle(m_service);
    });
    using P = CAPFrmApPayment1View;
    auto* a = open<P>(33092);
    ASSERT_NE(a, nullptr);
    double withheld = 300;
    for (int edit = 0; edit < 8; ++edit) {
        SCOPED_TRACE(edit);
        find(paymentNo);
        ASSERT_EQ(a->GetDlgItemText(P::IDC_DOCNO).trimmed(), paymentNo) << told();
        ui().Clear();
        const double base = edit % 2 == 0 ? 5000 : 10000;
        answerWithholding(base, false);
        key(Qt::Key_F6);
        answerCash(QString::number(10700 - base * 0.03, 'f', 2));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        bar(ZQRecCmd::Save);
        withheld = amount("ZQPayment", "SumOfWTax", paymentNo);
        EXPECT_EQ(withheld, ZQRound(base * 0.03, 2)) << "the change stands whole; " << told();
        ui().Clear();
    }
    stop = true;
    service.join();
    ZQSetDbErrorHandler(nullptr);
    EXPECT_TRUE(serviceErrors.isEmpty()) << "a statement failed meanwhile: " << s(serviceErrors.join(QStringLiteral(" | ")));
    closeActive();
    expectStep("the payment changed while the service posted");
    EXPECT_EQ(balancedVoucher(paymentNo),
              (QStringList{QStringLiteral("1110 -%1").arg(10700 - withheld, 0, 'f', 2), "2110 10700.00",
                           QStringLiteral("2170 -%1").arg(withheld, 0, 'f', 2)}))
        << "the voucher of the last save; " << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {paymentNo}), 1);
}

// The customer orders 10 pumps. Clerk A bills 6 of them on an invoice
// taking the order (Ctrl+F3) and has not saved when clerk B delivers 6 of the
// order on a delivery. A delivery bills nothing and an invoice of the order
// delivers nothing on the order's count of deliveries (each keeps its own
// count), so A's invoice stands: 4 left to bill, 4 to deliver. B's invoice of
// the 6 delivered (Shift+F6) would bill 12 of the 10 ordered: it is refused
// with the reason naming the order's 4 left, and nothing of it kept; B bills
// the 4, and the order is billed whole by the two clerks' invoices.
TEST_P(ServerTwoClerksTrial32Windows, AnOrderBilledByBothClerksAtOnceIsNeverBilledBeyondItsQuantity)
{
    using O = CBILLFrmSaleOrder;
    auto* o = open<O>(O::kCommand);
    ASSERT_NE(o, nullptr);
    const QString order = drawNumber(o, O::IDC_DOCNO, QStringLiteral("SO"));
    typeInto(o, O::IDC_ARCODE, QString::fromLatin1(kCustomerCode));
    typeCell(grid(o), O::ColItem, 0, QString::fromLatin1(kPump));
    typeCell(grid(o), O::ColQty, 0, QStringLiteral("10"));
    save("ZQSaleOrder", order);
    close();
    expectStep("the order");
    const auto left = [&](const char* column) {
        return number(QStringLiteral("SELECT %1 FROM ZQSaleOrderSub WHERE DocNo = ?").arg(QLatin1String(column)), {order});
    };

    using B = CBILLFrmBilling;
    auto* a = open<B>(B::kCommand);
    ASSERT_NE(a, nullptr);
    const QString invoice = drawNumber(a, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(a, B::IDC_ARCODE, QString::fromLatin1(kCustomerCode));
    takeWithKey({order}, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(grid(a)->GetRecordCount(), 1) << told();
    typeCell(grid(a), B::ColQty, 0, QStringLiteral("6"));
    ui().Clear();

    using D = CBILLFrmDeliveryOrder;
    auto* d = open<D>(D::kCommand);
    ASSERT_NE(d, nullptr);
    const QString delivery = drawNumber(d, D::IDC_DOCNO);
    typeInto(d, D::IDC_ARCODE, QString::fromLatin1(kCustomerCode));
    takeWithKey({order}, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(d->Grid()->GetRecordCount(), 1) << told();
    typeCell(d->Grid(), D::ColQty, 0, QStringLiteral("6"));
    save("ZQDeliveryOrder", delivery);
    closeActive();
    EXPECT_EQ(left("RemainQty"), 10);
    EXPECT_EQ(left("DeliveryQty"), 4);
    expectStep("B's delivery while A's invoice is open");

    activate(a);
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {invoice}), 1) << told();
    EXPECT_EQ(left("RemainQty"), 4);
    EXPECT_EQ(left("DeliveryQty"), 4);
    ui().Clear();
    closeActive();
    expectStep("A's invoice of 6");

    auto* second = open<B>(B::kCommand);
    ASSERT_NE(second, nullptr);
    const QString secondNo = drawNumber(second, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(second, B::IDC_ARCODE, QString::fromLatin1(kCustomerCode));
    takeWithKey({delivery}, Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_EQ(grid(second)->GetRecordCount(), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT")).arg(order, QStringLiteral("1"), QStringLiteral("4.00"),
                                                                                         QStringLiteral("6.00"))))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {secondNo}), 0) << "billed beyond the order";
    EXPECT_EQ(left("RemainQty"), 4);
    expectStep("B's invoice of the 6 delivered refused");
    ui().Clear();
    typeCell(grid(second), B::ColQty, 0, QStringLiteral("4"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {secondNo}), 1) << told();
    EXPECT_EQ(left("RemainQty"), 0);
    ui().Clear();
    closeActive();
    expectStep("B's invoice of 4");
    EXPECT_EQ(onHand(QString::fromLatin1(kPump)), 10) << "the 10 ordered went out once";
    EXPECT_EQ(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kCustomerCode}), 53500);
}

// Pumps kept by lot: 3 bought into LOT-A and 2 into LOT-B. Clerk A sells
// the 2 of LOT-B on an invoice and has not saved when clerk B issues the
// same 2 of LOT-B to the workshop. A's save then finds LOT-B empty: it is
// refused with the reason, nothing of it kept; A takes the 2 from LOT-A
// instead and the lots still add up to the stock.
TEST_P(ServerTwoClerksTrial32Windows, TheLastLotTakenByTheOtherClerkMeanwhileIsNotSoldTwice)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 1, IsLotDuplicate = 0"));
    app().IsLotMode = 1;
    const auto intoLot = [this](const char* lot) {
        return [this, lot](ZQBuyingFormView* f) {
            f->Grid()->Select(ZQBuyingFormView::ColItem, 0);
            ZQAnswerLotIn(ui(), QString::fromLatin1(lot));
            key(Qt::Key_F9, Qt::ShiftModifier);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        };
    };
    ASSERT_FALSE(purchaseLine(kSupplierCode, 0, kLotPump, nullptr, "3", "1000", 1, nullptr, intoLot("LOT-A")).isEmpty()) << told();
    ASSERT_FALSE(purchaseLine(kSupplierCode, 0, kLotPump, nullptr, "2", "1100", 1, nullptr, intoLot("LOT-B")).isEmpty()) << told();
    expectStep("the two lots bought");
    const auto lot = [this](const char* number) {
        return this->number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ?"),
                            {kLotPump, number});
    };
    EXPECT_EQ(lot("LOT-A"), 3);
    EXPECT_EQ(lot("LOT-B"), 2);

    using B = CBILLFrmBilling;
    auto* a = open<B>(B::kCommand);
    ASSERT_NE(a, nullptr);
    const QString sale = drawNumber(a, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(a, B::IDC_ARCODE, QString::fromLatin1(kCustomerCode));
    typeCell(grid(a), B::ColItem, 0, QString::fromLatin1(kLotPump));
    typeCell(grid(a), B::ColQty, 0, QStringLiteral("2"));
    grid(a)->Select(B::ColItem, 0);
    ZQAnswerLotOut(ui(), QStringLiteral("LOT-B"));
    key(Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();

    using I = CICFrmStockIssue;
    auto* issue = open<I>(I::kCommand);
    ASSERT_NE(issue, nullptr);
    const QString issued = drawNumber(issue, I::IDC_DOCNO);
    typeCell(issue->Grid(), I::ColItem, 0, QString::fromLatin1(kLotPump));
    typeCell(issue->Grid(), I::ColQty, 0, QStringLiteral("2"));
    issue->Grid()->Select(I::ColItem, 0);
    ZQAnswerLotOut(ui(), QStringLiteral("LOT-B"));
    key(Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    save("ZQStkIssue", issued);
    closeActive();
    EXPECT_EQ(lot("LOT-B"), 0) << told();
    expectStep("B's issue of LOT-B while A's sale is open");

    activate(a);
    ui().Clear();
    ui().AnswerModal(IDCANCEL); // a lot dialog the refusal may open
    bar(ZQRecCmd::Save);
    const QString said = ui().Messages().join('\n');
    EXPECT_TRUE(said.contains(QStringLiteral("[LOT-B] ") + ZQRes(QStringLiteral("CANNOT_SUBTRACT")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {sale}), 0) << "sold from the lot B emptied";
    EXPECT_EQ(count(QStringLiteral("ZQLotOut"), QStringLiteral("DocNo = ?"), {sale}), 0);
    EXPECT_EQ(lot("LOT-B"), 0);
    expectStep("A's sale refused");

    // A takes the two from LOT-A instead.
    ui().Clear();
    grid(a)->Select(B::ColItem, 0);
    ZQAnswerLotOut(ui(), QStringLiteral("LOT-A"));
    key(Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {sale}), 1) << told();
    ui().Clear();
    closeActive();
    expectStep("A's sale from LOT-A");
    EXPECT_EQ(lot("LOT-A"), 1);
    EXPECT_EQ(lot("LOT-B"), 0);
    EXPECT_EQ(onHand(QString::fromLatin1(kLotPump)), 1);
    app().IsLotMode = 0;
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ServerTwoClerksTrial32Windows);

} // namespace ZQImporterExporterTrial21
