// The clerks' soak (ClerksSoak.h): a document taken back after another used
// it: a credit sale that took a deposit cancelled; a dollar deposit paid to
// the supplier used on a credit purchase; a customer's post-dated cheque
// cancelled and its bill received again; the company's post-dated cheque
// cancelled and its bill paid again; a note on services sold on credit
// before their receipt; a deposit by card slip cashed; goods issued and all
// brought back; a purchase order received into both warehouses.

#include "ClerksSoak.h"

#include "CBILLFrmArDeposit.h"
#include "CPODlgGRByWarehouse.h"
#include "CPOFrmGoodsReceive.h"
#include "ZQTestPicker.h"

namespace ZQClerksSoak {

// A credit sale that took some of a deposit cancelled with Ctrl+F5: the
// deposit has back what the sale took of it.
void ClerksSoakWindows::depositBillCancelled()
{
    QString bill;
    invoiceUsingDeposit(true, &bill);
    if (bill.isEmpty() || HasFatalFailure())
        return;
    const QString deposit = scalar(QStringLiteral("SELECT DepositNo FROM ZQARDepositUse WHERE DocNo = ?"), {bill}).trimmed();
    const double used = number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQARDepositUse WHERE DocNo = ?"), {bill});
    const double left = amount("ZQARDeposit", "BillBalance", deposit);
    steps << QStringLiteral("credit sale %1 using %2 of deposit %3 cancelled").arg(bill).arg(used, 0, 'f', 2).arg(deposit);
    const QStringList said = cancelFound(CBILLFrmBilling::kCommand, bill);
    if (amount("ZQArInvoice", "IsCancel", bill) != 1) {
        steps.last() += QStringLiteral(": refused (%1)").arg(said.join(QLatin1Char(' ')));
        EXPECT_FALSE(said.isEmpty()) << "a refusal says why; " << told();
        return;
    }
    EXPECT_NEAR(amount("ZQARDeposit", "BillBalance", deposit), left + used, 0.005) << "the deposit has back what the sale took; " << told();
}

// A deposit paid to the dollar supplier used on a credit purchase in
// dollars: the bill owes what the deposit left of it, in dollars.
void ClerksSoakWindows::dollarAdvanceOnBill() { cashPurchaseUsingDeposit(true); }

// An open bill of the customer received whole by a cheque dated weeks ahead;
// before its date the customer gives the cheque up and it is cancelled: the
// bill owes again what the cheque paid, and a new receipt takes it in cash.
void ClerksSoakWindows::chequeCancelledReceivedAgain()
{
    QString bill;
    double left = 0;
    if (!openReceivable(bill, left))
        return;
    const QString cheque = QStringLiteral("%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
    const QDate due = QDate::currentDate().addDays(pick(10, 40));
    steps << QStringLiteral("receipt of %1 (%2) by cheque %3 due %4, the cheque cancelled")
                 .arg(bill)
                 .arg(left, 0, 'f', 2)
                 .arg(cheque, due.toString(QStringLiteral("yyyy/MM/dd")));
    using R = CARFrmZQReceipt1View;
    QString no;
    ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no), nullptr);
    answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, due, left, QString(), 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), 0, 0.005) << told();
    const QString cancel = chequeStatus(33220, "ZQChqInCancel", cheque, QString());
    close();
    steps.last() += QStringLiteral(" on %1").arg(cancel);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqIn::Cancelled)) << told();
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), left, 0.005) << "the bill owes what the cheque paid; " << told();
    QString again;
    auto* f = receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), again);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(grid(f, R::IDC_GRID)->GetData(R::ColPay, 0).remove(QLatin1Char(',')).toDouble(), left, 0.005) << told();
    answerCash(left);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", again);
    close();
    steps.last() += QStringLiteral(", received again on %1").arg(again);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), 0, 0.005) << told();
    cancellationKept(33220, "ZQChqInCancel", cancel, "ZQArInvoice", bill, left);
}

// Now and then the cheque's cancellation deleted once its bill was settled
// again: where the bill owes less than the cheque paid it, the cheque would
// pay it twice, and the cancellation is kept with the bill as it is; where
// it still owes that much (settled again in part), the cancellation goes
// and the cheque pays its part again.
void ClerksSoakWindows::cancellationKept(quint32 command, const char* table, const QString& cancel, const char* bills, const QString& bill,
                                         double cheque)
{
    if (pick(0, 1) == 0)
        return;
    const double owes = amount(bills, "BillBalance", bill);
    const bool kept = owes < cheque - 0.005;
    steps.last() += QStringLiteral("; the cancellation %1 deleted (%2)").arg(cancel, kept ? "kept" : "gone");
    deleteFound(command, cancel);
    EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("DocNo = ?"), {cancel}), kept ? 1 : 0) << told();
    EXPECT_NEAR(amount(bills, "BillBalance", bill), kept ? owes : owes - cheque, 0.005) << told();
}

// An open bill of the supplier paid by the company's cheque dated weeks
// ahead; before its date the cheque is cancelled (not cleared): the bill
// owes again what the cheque paid, and it is paid again in cash.
void ClerksSoakWindows::paidChequeCancelledPaidAgain()
{
    const QString cheque = QStringLiteral("8%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
    const QDate due = QDate::currentDate().addDays(pick(10, 40));
    double paid = 0;
    QString bill;
    if (!paySupplierBill(QStringLiteral("by the company's cheque %1 dated ahead").arg(cheque),
                         [&](double amount) { answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, due, amount, QString(), 0}); },
                         paid, &bill))
        return;
    const double owes = amount("ZQAPInvoice", "BillBalance", bill);
    const QString cancel = cancelPaidCheque(QString::fromLatin1(kChequeBook), cheque, false);
    steps << QStringLiteral("the company's cheque %1 cancelled on %2, %3 paid again in cash").arg(cheque, cancel, bill);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqOut::Cancelled)) << told();
    EXPECT_NEAR(amount("ZQAPInvoice", "BillBalance", bill), owes + paid, 0.005) << "the bill owes what the cheque paid; " << told();
    QString no;
    ASSERT_NE(payDocument(QString::fromLatin1(kSupplier), bill, QString::number(paid, 'f', 2), no), nullptr);
    answerCash(paid);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    EXPECT_NEAR(amount("ZQAPInvoice", "BillBalance", bill), owes, 0.005) << told();
    cancellationKept(33223, "ZQChqOutCancel", cancel, "ZQAPInvoice", bill, paid);
}

// An open dollar debt settled whole by a cheque dated weeks ahead, at
// another rate than it was set up at; before its date the cheque is
// cancelled (the customer's given up, the company's own not cleared): the
// bill owes again in dollars what the cheque paid, and the control account
// holds it at the bill's own rate (the books check after the step).
void ClerksSoakWindows::dollarChequeCancelled(bool supplier)
{
    using P = CAPFrmApPayment1View;
    QString debt;
    double left = 0;
    if (!openDollarDebt(supplier, debt, left))
        return;
    const QString rate = QString::number(34 + pick(0, 300) / 100.0, 'f', 2);
    const QString cheque = QStringLiteral("%1%2%3")
                               .arg(supplier ? "7" : "6")
                               .arg(m_seed % 1000, 3, 10, QLatin1Char('0'))
                               .arg(++cheques, 4, 10, QLatin1Char('0'));
    const QDate due = QDate::currentDate().addDays(pick(10, 40));
    steps << QStringLiteral("%1 of %2 (%3 USD) at %4 by cheque %5 due %6, the cheque cancelled")
                 .arg(supplier ? "dollar payment" : "dollar receipt", debt)
                 .arg(left, 0, 'f', 2)
                 .arg(rate, cheque, due.toString(QStringLiteral("yyyy/MM/dd")));
    QString no;
    CBaseFormView* f = newDollarSettlement(supplier, rate, no);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, debt);
    ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), debt) << told();
    if (supplier)
        answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, due, left, QString(), 0});
    else
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, due, left, QString(), 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save(supplier ? "ZQPayment" : "ZQReceipt1", no);
    close();
    const char* bills = supplier ? "ZQAPInvoice" : "ZQArInvoice";
    EXPECT_NEAR(amount(bills, "BillBalance", debt), 0, 0.005) << told();
    QString cancel;
    if (supplier) {
        cancel = cancelPaidCheque(QString::fromLatin1(kChequeBook), cheque, false);
    } else {
        cancel = chequeStatus(33220, "ZQChqInCancel", cheque, QString());
        close();
    }
    steps.last() += QStringLiteral(" on %1").arg(cancel);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM %1 WHERE ChqNumber = ?").arg(supplier ? "ZQChqOut" : "ZQChqIn"), {cheque}).toInt(),
              supplier ? int(ZQChqOut::Cancelled) : int(ZQChqIn::Cancelled))
        << told();
    EXPECT_NEAR(amount(bills, "BillBalance", debt), left, 0.005) << "the bill owes again in dollars what the cheque paid; " << told();
}

// The service receipt on screen (its number no) kept under the tax invoice
// of what is paid (F3: its base taxed), the money in cash (F7): the receipt
// declares the VAT of what is paid.
void ClerksSoakWindows::receivedUnderTaxInvoice(CARFrmZQReceipt1View* r, const QString& no, double taxed, double paid)
{
    answerTaxInvoice(QStringLiteral("ST-") + no, QString::number(taxed, 'f', 2));
    r->GotoDlgCtrl(CARFrmZQReceipt1View::IDC_ARCODE);
    key(Qt::Key_F3);
    answerCash(paid);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {no}), ZQRound(paid - taxed, 2),
                0.005)
        << "the receipt declares the VAT of what is paid; " << told();
}

// Services sold on credit wait for their tax invoice until paid; a note
// before payment lowers (a credit note) or raises (a debit note) the price
// of what no tax invoice has named yet. The receipt of the sale and the
// note then declares the VAT of what is paid, under the tax invoice it
// issues (F3), and the customer owes nothing.
void ClerksSoakWindows::serviceNoteThenReceipt(bool debit)
{
    using B = CBILLFrmBilling;
    const int qty = pick(1, 3), price = pick(1, 9) * 100;
    QString sale;
    auto* b = beginSale(3, kServiceCustomer, 0, sale);
    ASSERT_NE(b, nullptr);
    typeCell(grid(b), B::ColItem, 0, QString::fromLatin1(kServiceItem));
    typeCell(grid(b), B::ColQty, 0, QString::number(qty));
    save("ZQArInvoice", sale);
    close();
    const double sold = amount("ZQArInvoice", "BeforeTaxAmount", sale);
    const double base = debit ? sold + price : sold - price;
    steps << QStringLiteral("credit sale %1 of %2 services (%3 before VAT), a %4 note of %5 on it, then their receipt")
                 .arg(sale)
                 .arg(qty)
                 .arg(sold, 0, 'f', 2)
                 .arg(debit ? "debit" : "credit")
                 .arg(price);
    using N = ZQNoteForm;
    const char* header = debit ? "ZQDebitNote1" : "ZQCreditNote";
    auto* n = qobject_cast<N*>(open(debit ? CBILLFrmArDeposit::kCommand : CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(n, nullptr);
    const QString note = drawNumber(n, N::IDC_DOCNO);
    typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kServiceCustomer));
    typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kServiceItem));
    typeCell(n->Grid(), N::ColInvoice, 0, sale);
    typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
    typeCell(n->Grid(), N::ColPrice, 0, QString::number(price));
    save(header, note);
    close();
    EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {note}), 0) << "no tax record of the note before payment; " << told();
    // The sale received whole, or half of it (the note whole beside it):
    // the tax invoice then takes what is paid, VAT included.
    const double owed = amount("ZQArInvoice", "BillBalance", sale), noted = amount(header, "BillBalance", note);
    const bool part = pick(0, 1) == 1;
    const double onSale = part ? double(qFloor(owed / 2)) : owed;
    const double total = part ? ZQRound(debit ? onSale + noted : onSale - noted, 2) : ZQRound(base * 1.07, 2);
    const double taxed = part ? ZQRound(total / 1.07, 2) : base;
    steps.last() += part ? QStringLiteral(" of %1 of %2 (%3 paid)").arg(onSale, 0, 'f', 2).arg(owed, 0, 'f', 2).arg(total, 0, 'f', 2)
                         : QStringLiteral(" (%1 paid)").arg(total, 0, 'f', 2);
    using R = CARFrmZQReceipt1View;
    QString no;
    auto* r = newReceipt(QString::fromLatin1(kServiceCustomer), no);
    ASSERT_NE(r, nullptr);
    typeCell(grid(r, R::IDC_GRID), R::ColDocNo, 0, sale);
    if (part)
        typeCell(grid(r, R::IDC_GRID), R::ColPay, 0, QString::number(onSale, 'f', 2));
    typeCell(grid(r, R::IDC_GRID), R::ColDocNo, 1, note);
    ASSERT_EQ(grid(r, R::IDC_GRID)->GetData(R::ColDocNo, 1).trimmed(), note) << told();
    receivedUnderTaxInvoice(r, no, taxed, total);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", sale), owed - onSale, 0.005) << told();
    EXPECT_NEAR(amount(header, "BillBalance", note), 0, 0.005) << told();
}

// What is left of a service sale received in part received whole, under
// the tax invoice of what is paid: the VAT still waiting on it is declared.
void ClerksSoakWindows::serviceRestReceived()
{
    QString sale;
    double rest = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice WHERE ArCode = '%1' AND IsCancel = 0 AND BillBalance > 0"
                                     " ORDER BY DocNo")
                          .arg(QLatin1String(kServiceCustomer)),
                      sale, rest, [this] { serviceNoteThenReceipt(pick(0, 1) == 1); }))
        return;
    const double taxed = ZQRound(rest / 1.07, 2);
    steps << QStringLiteral("the rest of service sale %1 received (%2)").arg(sale).arg(rest, 0, 'f', 2);
    QString no;
    auto* r = receiveDocument(QString::fromLatin1(kServiceCustomer), sale, QString(), no);
    ASSERT_NE(r, nullptr);
    receivedUnderTaxInvoice(r, no, taxed, rest);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", sale), 0, 0.005) << told();
}

// A deposit taken by card slip, the slip cashed: the deposit stays open to
// use, the slip is off the customer's slips on hand.
void ClerksSoakWindows::depositSlipCashed()
{
    QString slip;
    customerDeposit(&slip);
    if (HasFatalFailure())
        return;
    const double slipAmount = number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQCreditCard WHERE CreditCardNo = ?"), {slip});
    ASSERT_GT(slipAmount, 0) << "the register holds the deposit's slip; " << told();
    const QString deposit = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQARDeposit")).trimmed();
    const double left = amount("ZQARDeposit", "BillBalance", deposit);
    steps << QStringLiteral("card slip %1 of %2 cashed").arg(slip).arg(slipAmount, 0, 'f', 2);
    cashSlip(slip, slipAmount);
    EXPECT_NEAR(amount("ZQARDeposit", "BillBalance", deposit), left, 0.005) << "the deposit stays open to use; " << told();
}

// Goods issued and all of them brought back on the issue's return: the
// stock has them back at the cost they left with.
void ClerksSoakWindows::issuedAndReturned()
{
    QString issue;
    stockIssue(&issue);
    if (issue.isEmpty() || HasFatalFailure())
        return;
    const double cost = number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkIssueSub WHERE DocNo = ?"), {issue});
    issueReturned(issue);
    const QString back = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkIssRetSub WHERE IssueRefNo = ?"), {issue}).trimmed();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), cost, 0.005)
        << "the goods come back at the cost they left with; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RetQty) FROM ZQStkIssueSub WHERE DocNo = ?"), {issue}), 0, 0.005) << told();
}

// An open purchase order received on a goods receipt under the supplier's
// tax invoice, its line divided between the two warehouses in the receipt
// by warehouse (Shift+F6): the order's line taken in two rows, the first
// into the first warehouse, the second into the other. The receipt's lines
// and voucher carry the goods before VAT, the stock has them in each
// warehouse, and the order keeps what is still to come.
void ClerksSoakWindows::orderReceivedByWarehouse()
{
    QString order;
    double left = 0;
    if (!openPurchaseOrder(order, left, 2))
        return;
    const int first = pick(1, int(left) - 1), second = pick(1, int(left) - first);
    steps << QStringLiteral("goods receipt of purchase order %1 (%2 open) by warehouse: %3 into WH01, %4 into WH02")
                 .arg(order)
                 .arg(left)
                 .arg(first)
                 .arg(second);
    const QString item = QString::fromLatin1(kItem);
    const double inFirst = onHand(item, QStringLiteral("WH01")), inSecond = onHand(item, QStringLiteral("WH02"));
    using GR = CPOFrmGoodsReceive;
    using W = CPODlgGRByWarehouse;
    auto* f = open<GR>(GR::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, 1023);
    typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    double price = 0;
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<W*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        settle();
        AnswerListChoice(ui(), order);
        QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(W::IDC_LOOKUP), Qt::LeftButton);
        settle();
        CBInputListWnd* o = dlg->OrderLines();
        EXPECT_EQ(dlg->m_OrderNo, order) << told();
        if (o->GetRecordCount() < 1)
            return int(IDCANCEL);
        o->setFocus();
        o->Select(W::OTick, 0);
        settle();
        QTest::keyClick(o, Qt::Key_Space);
        settle();
        EXPECT_EQ(o->GetData(W::OTick, 0), QStringLiteral("TRUE")) << "the order's line ticked; " << told();
        typeCell(o, W::OCount, 0, QStringLiteral("2"));
        QTest::keyClick(o, Qt::Key_F5);
        settle();
        CBInputListWnd* r = dlg->Receipt();
        EXPECT_EQ(r->GetRecordCount(), 2) << "the line in two rows; " << told();
        if (r->GetRecordCount() < 2)
            return int(IDCANCEL);
        price = r->GetData(W::RPrice, 0).remove(QLatin1Char(',')).toDouble();
        typeCell(r, W::RQty, 0, QString::number(first));
        typeCell(r, W::RWH, 1, QStringLiteral("WH02"));
        typeCell(r, W::RShelf, 1, QStringLiteral("S01"));
        typeCell(r, W::RQty, 1, QString::number(second));
        QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(W::IDC_OK), Qt::LeftButton);
        settle();
        dlg->hide();
        return dlg->Result();
    });
    key(Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    ui().Clear();
    save("ZQAPInvoice", no);
    close();
    const double goods = ZQRound(price * (first + second), 2);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), left - first - second, 0.005)
        << "the order keeps what is still to come; " << told();
    EXPECT_NEAR(onHand(item, QStringLiteral("WH01")) - inFirst, first, 0.005) << told();
    EXPECT_NEAR(onHand(item, QStringLiteral("WH02")) - inSecond, second, 0.005) << told();
    EXPECT_NEAR(amount("ZQAPInvoice", "BeforeTaxAmount", no), goods, 0.005) << "the goods before VAT; " << told();
    EXPECT_NEAR(amount("ZQAPInvoice", "TaxAmount", no), ZQRound(goods * 0.07, 2), 0.005) << "the VAT of the tax invoice; " << told();
    EXPECT_NEAR(onAccount(no, "1150"), goods, 0.005) << "the stock account takes the goods before VAT; "
                                                     << voucher(no).join(QStringLiteral(", ")).toStdString();
}

} // namespace ZQClerksSoak
