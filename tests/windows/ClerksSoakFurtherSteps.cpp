// The clerks' soak (ClerksSoak.h): roads further on from the others: a
// purchase order billed in part on the supplier's bill; a note of a price
// raised on a dollar bill, either side, in the bill's dollars; a deposit
// received by a cheque dated ahead whose cheque is cancelled; a dollar
// deposit used on a credit sale in dollars at another rate, the rest
// received at a third; a piece of a lot sold from the second warehouse
// given back into its lot there; cheques cancelled after the bank returned
// or cleared them, and status documents dated before the cheque's status.

#include "ClerksSoak.h"

#include "CBILLFrmArDeposit.h"
#include "CBILLFrmReceiveEarnest.h"
#include "ZQDepositForm.h"
#include "ZQTestPicker.h"
#include "ZQXHelpers.h"

namespace ZQClerksSoak {

// An open purchase order taken (Ctrl+F3) on a credit bill under the
// supplier's tax invoice, some or all of what is still to come: the order
// keeps the rest, the goods come into stock and the supplier is owed the bill.
void ClerksSoakWindows::orderBilledInPart()
{
    QString order;
    double left = 0;
    if (!openPurchaseOrder(order, left, 1))
        return;
    const int qty = pick(0, 2) == 0 ? int(left) : pick(1, int(left));
    steps << QStringLiteral("bill of %1 of purchase order %2 (%3 open)").arg(qty).arg(order).arg(left);
    const double held = onHand(QString::fromLatin1(kItem));
    const double owed = number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(kSupplier)});
    using P = ZQBuyingFormView;
    auto* f = open<P>(CPOFrmPurchase::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
    AnswerPicker(ui(), {order});
    key(Qt::Key_F3, Qt::ControlModifier);
    ui().Clear();
    ASSERT_EQ(f->Grid()->GetData(P::ColItem, 0).trimmed(), QString::fromLatin1(kItem)) << "the order's line is taken; " << told();
    EXPECT_NEAR(f->Grid()->GetData(P::ColQty, 0).remove(QLatin1Char(',')).toDouble(), left, 0.005)
        << "the order's open quantity is proposed; " << told();
    typeCell(f->Grid(), P::ColQty, 0, QString::number(qty));
    save("ZQAPInvoice", no);
    close();
    steps.last() += QStringLiteral(" on %1").arg(no);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), left - qty, 0.005)
        << "the order keeps what is still to come; " << told();
    EXPECT_NEAR(onHand(QString::fromLatin1(kItem)), held + qty, 0.005) << "the goods are in stock; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(kSupplier)}),
                owed + amount("ZQAPInvoice", "NetDebtAmount", no), 0.005)
        << "the supplier is owed the bill; " << told();
}

// An open dollar bill's price raised on a debit note (the customer's, or
// the supplier's under its tax invoice): the difference in dollars, VAT in
// it, typed against the bill. The note is in the bill's dollars at the
// bill's rate; the partner owes its dollars more and its voucher moves the
// debt's account by them at that rate.
void ClerksSoakWindows::dollarPriceRaised(bool supplier)
{
    QString bill;
    double left = 0;
    if (!openDollarDebt(supplier, bill, left))
        return;
    const QString difference = QString::number(pick(1, 20) * 1.07, 'f', 2);
    const QString bills = supplier ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice");
    const double billRate = number(QStringLiteral("SELECT ExchangeRate FROM %1 WHERE DocNo = ?").arg(bills), {bill});
    steps << QStringLiteral("dollar %1 %2 raised by %3 USD").arg(supplier ? "purchase" : "sale", bill, difference);
    const char* partner = supplier ? kDollarSupplier : kDollarCustomer;
    const QString debts = supplier ? QStringLiteral("ZQAP") : QStringLiteral("ZQAR");
    const double owed = number(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(debts), {QString::fromLatin1(partner)});
    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(this->open(supplier ? CPOFrmInvCreditNote::kCommand : CBILLFrmArDeposit::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(partner));
    if (supplier)
        typeInto(f, N::IDC_TAXNO, QStringLiteral("DP-") + no);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1); // the price was wrong
    settle();
    typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
    typeCell(f->InvoiceGrid(), N::InvDiff, 0, difference);
    EXPECT_EQ(f->GetDlgItemText(N::IDC_NET).trimmed(), difference) << "the note's net in dollars; " << told();
    const char* table = supplier ? "ZQDebitNote2" : "ZQDebitNote1";
    save(table, no);
    close();
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(CurrencyCode, ''), ExchangeRate FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {no}),
              QStringList{QStringLiteral("USD|%1").arg(billRate)})
        << "the note is in the bill's dollars at its rate; " << told();
    const double net = amount(table, "NetDebtAmount", no);
    EXPECT_NEAR(net, difference.toDouble(), 0.005) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(debts), {QString::fromLatin1(partner)}),
                owed + ZQRound(net * billRate, 2), 0.005)
        << "the note's dollars at the bill's rate on the debt, kept in baht; " << told();
    EXPECT_NEAR(std::abs(onAccount(no, supplier ? "2110" : "1130")), ZQRound(net * billRate, 2), 0.005)
        << "the debt's account moves by the note's dollars at the bill's rate; " << voucher(no).join(QStringLiteral(", ")).toStdString();
}

// A deposit of the customer in baht under its tax invoice, received by a
// cheque dated weeks ahead; before its date the cheque is cancelled. The
// deposit stays as received, usable on bills, and the cancellation says so
// on the status line; the cheque's face is owed apart from any bill.
void ClerksSoakWindows::depositChequeCancelled()
{
    using D = ZQDepositForm;
    const int value = pick(1, 20) * 100;
    const QString cheque = QStringLiteral("%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
    const QDate due = QDate::currentDate().addDays(pick(10, 40));
    steps << QStringLiteral("deposit of %1 by cheque %2 due %3, the cheque cancelled").arg(value).arg(cheque, due.toString(QStringLiteral("yyyy/MM/dd")));
    auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, D::IDC_DOCNO);
    typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(kCustomer));
    if (f->GetDlgItemText(D::IDC_TAXNO).trimmed().isEmpty())
        typeInto(f, D::IDC_TAXNO, QStringLiteral("DT-") + no);
    typeInto(f, D::IDC_BEFORETAX, QString::number(value));
    const double net = f->GetDlgItemText(D::IDC_NET).remove(QLatin1Char(',')).toDouble();
    answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, due, net, QString(), 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQARDeposit", no);
    close();
    steps.last() += QStringLiteral(" (%1 on %2)").arg(net, 0, 'f', 2).arg(no);
    const double left = amount("ZQARDeposit", "BillBalance", no);
    EXPECT_GT(left, 0) << "the deposit is open to use; " << told();
    const QString cancel = chequeStatus(33220, "ZQChqInCancel", cheque, QString());
    const QString said = frame()->StatusBarText();
    close();
    steps.last() += QStringLiteral(", cancelled on %1").arg(cancel);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqIn::Cancelled)) << told();
    EXPECT_NEAR(amount("ZQARDeposit", "BillBalance", no), left, 0.005) << "the deposit stays as received; " << told();
    EXPECT_EQ(amount("ZQARDeposit", "IsCancel", no), 0) << told();
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("CHQ_CANCEL_DEPOSIT_STAYS")).arg(no))) << "the window says the deposit stays: " << said.toStdString();
}

// A deposit of the dollar customer in dollars at one rate used (F8) on a
// credit sale in dollars at another; the rest received in dollars at a
// third. The sale owes what the deposit left of it in dollars, the
// deposit keeps what the sale did not take.
void ClerksSoakWindows::dollarDepositOnCreditSale()
{
    const double dollars = pick(2, 6) * 10;
    const QString depositRate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
    const QString rate = QString::number(34.5 + pick(0, 200) / 100.0, 'f', 2);
    const int qty = pick(1, 3);
    steps << QStringLiteral("deposit of %1 USD at %2 used on a dollar credit sale of %3 at %4").arg(dollars).arg(depositRate).arg(qty).arg(rate);
    using D = ZQDepositForm;
    auto* d = open<D>(CBILLFrmReceiveEarnest::kCommand);
    ASSERT_NE(d, nullptr);
    const QString deposit = drawNumber(d, D::IDC_DOCNO);
    typeInto(d, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(kDollarCustomer));
    chooseCode(d, D::IDC_CURRENCY, QStringLiteral("USD"));
    typeInto(d, D::IDC_RATE, depositRate);
    typeInto(d, D::IDC_TAXNO, QString());
    typeInto(d, D::IDC_BEFORETAX, QString::number(dollars));
    answerCash(dollars);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQARDeposit", deposit);
    close();
    ASSERT_NEAR(amount("ZQARDeposit", "BillBalance", deposit), dollars, 0.005) << told();

    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kDollarCustomer));
    chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
    typeOver(f, B::IDC_EXCHANGE, rate);
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    typeCell(grid(f), B::ColPrice, 0, QStringLiteral("40"));
    const double total = f->GetDlgItemText(B::IDC_NET).remove(QLatin1Char(',')).toDouble();
    const double use = std::min(dollars, total);
    answerDepositUse(deposit, false, use);
    grid(f)->Select(B::ColItem, 0);
    key(Qt::Key_F8);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQArInvoice", no);
    close();
    steps.last() += QStringLiteral(" on %1 (%2 USD, %3 of the deposit)").arg(no).arg(total, 0, 'f', 2).arg(use, 0, 'f', 2);
    const double owes = ZQRound(total - use, 2);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", no), owes, 0.005) << "the sale owes what the deposit left of it; " << told();
    EXPECT_NEAR(amount("ZQARDeposit", "BillBalance", deposit), ZQRound(dollars - use, 2), 0.005) << "the deposit keeps the rest; " << told();
    if (owes < 0.005)
        return;
    const QString third = QString::number(34.5 + pick(0, 200) / 100.0, 'f', 2);
    steps.last() += QStringLiteral(", the rest received at %1").arg(third);
    QString receipt;
    auto* r = newDollarSettlement(false, third, receipt);
    ASSERT_NE(r, nullptr);
    using R = CARFrmZQReceipt1View;
    typeCell(grid(r, R::IDC_GRID), R::ColDocNo, 0, no);
    ASSERT_EQ(grid(r, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), no) << told();
    answerCash(owes);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", receipt);
    close();
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", no), 0, 0.005) << "the sale is received; " << told();
}

// A piece of a lot sold from the second warehouse given back on a credit
// note: it goes back into the lot it left, in that warehouse.
void ClerksSoakWindows::lotReturnInSecond()
{
    QString bill;
    double left = 0;
    if (!returnableBill(false, QStringLiteral("h.BillBalance > 0 AND s.ItemCode = 'SOAK-LOT' AND s.WHCode = 'WH02'"), bill, left,
                        [this] { lotSaleFromSecond(); }))
        return;
    const QString sold = scalar(QStringLiteral("SELECT MIN(LotNumber) FROM ZQLotOut WHERE DocNo = ?"), {bill}).trimmed();
    const auto inLot = [&] {
        return number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH02'"
                                     " AND LotNumber = ?"),
                      {sold});
    };
    const double had = inLot();
    steps << QStringLiteral("one of lot sale %1 from WH02 (lot %2) given back").arg(bill, sold);
    const QString no = backIntoItsLot(kLotItem, bill, sold);
    if (no.isEmpty())
        return;
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(WHCode) FROM ZQCreditNoteSub WHERE DocNo = ?"), {no}).trimmed(), QStringLiteral("WH02"))
        << "back into the warehouse it left; " << told();
    EXPECT_NEAR(inLot(), had + 1, 0.005) << "the lot there has the piece back; " << told();
}

// A customer's cheque the bank returned cancelled as a returned cheque
// (cancel type 4): it leaves the customer's returned cheques, the bills its
// receipt settled owe its face again and the bank book, which the return
// emptied, does not move. A bill of the receipt is then received again by a
// new cheque or in cash.
void ClerksSoakWindows::returnedChequeCancelled()
{
    QString cheque;
    double face = 0;
    if (!openDocument(QStringLiteral("SELECT c.ChqNumber, c.Amount FROM ZQChqIn c JOIN ZQReceipt1 r ON r.DocNo = c.DocNo"
                                     " WHERE c.Status = %1 AND r.IsCancel = 0 ORDER BY c.ChqNumber")
                          .arg(int(ZQChqIn::Returned)),
                      cheque, face, [this] { chequeReturned(); }))
        return;
    const QString receipt = scalar(QStringLiteral("SELECT DocNo FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).trimmed();
    const QString customer = scalar(QStringLiteral("SELECT ArCode FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).trimmed();
    const QString owedSql = QStringLiteral("SELECT COALESCE(SUM(i.BillBalance), 0) FROM ZQArInvoice i WHERE i.DocNo IN"
                                           " (SELECT s.InvoiceNo FROM ZQReceiptSub1 s WHERE s.DocNo = ?)");
    const QString returnedSql = QStringLiteral("SELECT COALESCE(ChqReturn, 0) FROM ZQAR WHERE Code = ?");
    const double owed = number(owedSql, {receipt}), returned = number(returnedSql, {customer});
    const double book = bookBalance(QString::fromLatin1(kBook));
    steps << QStringLiteral("returned cheque %1 of %2 (receipt %3) cancelled").arg(cheque).arg(face, 0, 'f', 2).arg(receipt);
    const QString cancel = chequeStatus(33220, "ZQChqInCancel", cheque, QString(), QDate::currentDate(), true, 4);
    close();
    steps.last() += QStringLiteral(" on %1").arg(cancel);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqIn::Cancelled)) << told();
    // The customer's returned cheques stand beside its debt in baht: a cheque
    // in another money its face at its rate.
    const double rate = number(QStringLiteral("SELECT COALESCE(NULLIF(ExchangeRate, 0), 1) FROM ZQChqIn WHERE ChqNumber = ?"), {cheque});
    EXPECT_NEAR(number(returnedSql, {customer}), returned - ZQRound(face * rate, 2), 0.005) << "off the customer's returned cheques; "
                                                                                              << told();
    EXPECT_NEAR(number(owedSql, {receipt}), owed + face, 0.005) << "the receipt's bills owe the cheque's face again; " << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kBook)), book, 0.005) << "the return emptied the book already; " << told();
    QString bill;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice WHERE BillBalance > 0 AND IsCancel = 0"
                                     " AND COALESCE(PayBillStatus, 0) = 0 AND DocNo IN (SELECT InvoiceNo FROM ZQReceiptSub1 WHERE DocNo = '%1')"
                                     " ORDER BY DocNo")
                          .arg(receipt),
                      bill, left, [] {}))
        return;
    const bool byCheque = pick(0, 1) == 1;
    const QString again = QStringLiteral("%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
    QString no;
    auto* f = receiveDocument(customer, bill, QString(), no);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(grid(f, CARFrmZQReceipt1View::IDC_GRID)->GetData(CARFrmZQReceipt1View::ColPay, 0).remove(QLatin1Char(',')).toDouble(), left,
                0.005)
        << told();
    if (customer == QLatin1String(kServiceCustomer)) {
        // Services' VAT falls due on payment: the receipt issues their tax
        // invoice (F3) before it is saved, as any receipt of them does.
        receivedUnderTaxInvoice(f, no, ZQRound(left / 1.07, 2), left);
        steps.last() += QStringLiteral(", %1 (%2) received again on %3 in cash under its tax invoice").arg(bill).arg(left, 0, 'f', 2).arg(no);
        EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), 0, 0.005) << told();
        return;
    }
    if (byCheque)
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), again, QDate::currentDate(), left, QString(), 0});
    else
        answerCash(left);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    steps.last() += QStringLiteral(", %1 (%2) received again on %3 %4").arg(bill).arg(left, 0, 'f', 2).arg(no, byCheque ? "by cheque " + again : "in cash");
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), 0, 0.005) << told();
}

// One of the company's cheques the bank cleared, then cancelled (the box
// "already cleared" ticked): its money is back in the book, the bill it paid
// owes it again and it stands on the supplier's cancelled cheques.
void ClerksSoakWindows::clearedPaidChequeCancelled()
{
    QString cheque;
    double face = 0;
    if (!openDocument(QStringLiteral("SELECT c.ChqNumber, c.Amount FROM ZQChqOut c JOIN ZQPayment p ON p.DocNo = c.DocNo"
                                     " WHERE c.Status = %1 AND p.IsCancel = 0 ORDER BY c.ChqNumber")
                          .arg(int(ZQChqOut::Cleared)),
                      cheque, face, [this] { paidChequeCleared(); }))
        return;
    const QString supplier = scalar(QStringLiteral("SELECT ApCode FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).trimmed();
    const QString cancelledSql = QStringLiteral("SELECT COALESCE(ChqReturn, 0) FROM ZQAP WHERE Code = ?");
    const QString owedSql = QStringLiteral("SELECT COALESCE(DebtAmount, 0) FROM ZQAP WHERE Code = ?");
    const double cancelled = number(cancelledSql, {supplier}), owed = number(owedSql, {supplier});
    const double book = bookBalance(QString::fromLatin1(kChequeBook));
    const QString cancel = cancelPaidCheque(QString::fromLatin1(kChequeBook), cheque, true);
    steps << QStringLiteral("the company's cleared cheque %1 of %2 cancelled on %3").arg(cheque).arg(face, 0, 'f', 2).arg(cancel);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqOut::Cancelled)) << told();
    // A cheque in dollars is their baht at the payment's rate in the book and
    // on the supplier's cancelled cheques, beside its debt in baht; the bills
    // it paid are owed again at their own rates.
    const double rate = number(QStringLiteral("SELECT COALESCE(ExchangeRate, 1) FROM ZQChqOut WHERE ChqNumber = ?"), {cheque});
    EXPECT_NEAR(number(cancelledSql, {supplier}), cancelled + ZQRound(face * rate, 2), 0.005) << "on the supplier's cancelled cheques; "
                                                                                                << told();
    const double owedAgain = rate == 1 ? face
                                       : number(QStringLiteral("SELECT SUM(s.PayAmount * i.ExchangeRate) FROM ZQPaymentSub s"
                                                               " JOIN ZQAPInvoice i ON i.DocNo = s.InvoiceNo"
                                                               " JOIN ZQChqOut c ON c.DocNo = s.DocNo WHERE c.ChqNumber = ?"),
                                                {cheque});
    EXPECT_NEAR(number(owedSql, {supplier}), owed + ZQRound(owedAgain, 2), 0.015) << "the supplier is owed the cheque again; " << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kChequeBook)), book + ZQRound(face * rate, 2), 0.005) << "its money is back in the book; "
                                                                                                    << told();
}

// A status document or a cancellation of a cheque dated before the day the
// cheque took its present status: refused at its save (a cancellation with
// the cheque, that day and the document named), nothing kept, the cheque as
// it was.
void ClerksSoakWindows::chequeDatedBeforeItsStatus()
{
    struct Move {
        const char* what;
        quint32 command;
        const char* table;
        const char* registerTable;
        int status;
        const char* book;
        int cancelType;
    };
    static const Move moves[] = {
        {"returned", 33489, "ZQChqInReturn", "ZQChqIn", ZQChqIn::Cleared, kBook, -1},
        {"cancelled", 33220, "ZQChqInCancel", "ZQChqIn", ZQChqIn::Cleared, kBook, 1},
        {"cancelled as returned", 33220, "ZQChqInCancel", "ZQChqIn", ZQChqIn::Returned, kBook, 4},
        {"cancelled (the company's)", 33223, "ZQChqOutCancel", "ZQChqOut", ZQChqOut::Cleared, kChequeBook, 1},
    };
    const Move& m = moves[pick(0, 3)];
    QString cheque;
    double face = 0;
    if (!openDocument(QStringLiteral("SELECT ChqNumber, Amount FROM %1 WHERE Status = %2 AND COALESCE(StatusDate, '') <> '' ORDER BY ChqNumber")
                          .arg(QLatin1String(m.registerTable))
                          .arg(m.status),
                      cheque, face, [this, &m] { m.status == ZQChqIn::Returned ? chequeReturned() : m.command == 33223 ? paidChequeCleared() : depositCheque(); }))
        return;
    const QString since = scalar(QStringLiteral("SELECT StatusDate FROM %1 WHERE ChqNumber = ?").arg(QLatin1String(m.registerTable)), {cheque})
                              .trimmed()
                              .left(10);
    const QString by = scalar(QStringLiteral("SELECT StatusDocNo FROM %1 WHERE ChqNumber = ?").arg(QLatin1String(m.registerTable)), {cheque})
                           .trimmed();
    const QDate sinceDay = QDate::fromString(since, QStringLiteral("yyyy/MM/dd"));
    ASSERT_TRUE(sinceDay.isValid()) << since.toStdString();
    const QDate wrong = sinceDay.addDays(-pick(1, 3));
    steps << QStringLiteral("cheque %1 %2 dated %3, before its status of %4 (%5), refused")
                 .arg(cheque, QLatin1String(m.what), wrong.toString(QStringLiteral("yyyy/MM/dd")), since, by);
    const QStringList register_ = rows(QStringLiteral("SELECT * FROM %1 WHERE ChqNumber = '%2'").arg(QLatin1String(m.registerTable), cheque));
    const QString no = chequeStatus(m.command, m.table, cheque, QString::fromLatin1(m.book), wrong, false, m.cancelType);
    ui().Clear();
    bar(ZQRecCmd::Save);
    const QString said = ui().Messages().join(QLatin1Char('|'));
    EXPECT_EQ(count(QString::fromLatin1(m.table), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing kept; " << told();
    const QString expected = ZQRes(QStringLiteral("CHQ_DATE_BEFORE_STATUS"))
                                 .replace(QStringLiteral("%1"), cheque)
                                 .replace(QStringLiteral("%2"), XDateToShow(since))
                                 .replace(QStringLiteral("%3"), by)
                                 .replace(QStringLiteral("%4"), XDateToShow(wrong.toString(QStringLiteral("yyyy/MM/dd"))));
    EXPECT_TRUE(said.contains(expected))
        << "the clerk is told why: " << said.toStdString() << "\nnot: " << expected.toStdString();
    ui().Clear();
    closeWindows();
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM %1 WHERE ChqNumber = '%2'").arg(QLatin1String(m.registerTable), cheque)), register_)
        << "the cheque as it was; " << told();
}

} // namespace ZQClerksSoak
