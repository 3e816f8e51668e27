// The clerks' soak (ClerksSoak.h): money, cheques and dollars, and the record
// bar's removals and changes.

#include "ClerksSoak.h"

#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmArDeposit.h"
#include "CBILLFrmDeliveryOrder.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBILLFrmSaleOrder.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmRefund.h"
#include "ZQDepositForm.h"

namespace ZQClerksSoak {

// A customer's cheque on hand deposited into the bank and cleared, and
// now and then returned unpaid.
void ClerksSoakWindows::depositCheque()
{
    QString cheque;
    double amount = 0;
    if (!openDocument(QStringLiteral("SELECT ChqNumber, Amount FROM ZQChqIn WHERE Status = %1 ORDER BY ChqNumber").arg(ZQChqIn::OnHand),
                      cheque, amount, [this] { payBill<CARFrmZQReceipt1View>(true); }))
        return;
    steps << QStringLiteral("cheque %1 deposited and cleared").arg(cheque);
    chequeStatus(33218, "ZQChqInDeposit", cheque, QString::fromLatin1(kBook));
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::Deposited) << told();
    chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook));
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::Cleared) << told();
    if (pick(0, 3) > 0)
        return;
    // The bank gives it back unpaid.
    steps.last() += QStringLiteral(", then returned");
    chequeStatus(33489, "ZQChqInReturn", cheque, QString::fromLatin1(kBook));
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::Returned) << told();
}

// Cash taken to the bank.
void ClerksSoakWindows::deposit()
{
    using M = CCASHFrmBankMovement;
    const int amount = pick(1, 50) * 100;
    steps << QStringLiteral("cash deposit of %1").arg(amount);
    auto* f = open<M>(33285);
    ASSERT_NE(f, nullptr);
    typeInto(f, M::IDC_BOOK, QString::fromLatin1(kBook));
    typeInto(f, M::IDC_ACCOUNT, QStringLiteral("1110"));
    typeInto(f, M::IDC_AMOUNT, QString::number(amount));
    typeInto(f, M::IDC_DESCRIPTION, QStringLiteral("นำเงินสดฝากธนาคาร"));
    typeInto(f, f->GLBookId(), QStringLiteral("GL"));
    const QString no = drawNumber(f, f->NumberId());
    save("ZQCashBankIn", no);
    close();
}

// --- money in US dollars ---
// A purchase from the dollar supplier (a sale to the dollar customer) of
// the day's goods, priced in US dollars at a rate about 35.
void ClerksSoakWindows::dollarDebt(bool supplier)
{
    const QString rate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
    const int qty = pick(1, 4);
    const QString price = QString::number(supplier ? pick(15, 20) : pick(25, 32));
    steps << QStringLiteral("%1 %2 of %3 at %4 USD, rate %5").arg(supplier ? "dollar purchase" : "dollar sale").arg(qty).arg(kItem, price, rate);
    if (supplier) {
        using P = ZQBuyingFormView;
        auto* f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kDollarSupplier));
        typeSupplierTaxInvoice(f);
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, P::IDC_EXCHANGE, rate);
        typeCell(grid(f, P::IDC_GRID), P::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f, P::IDC_GRID), P::ColQty, 0, QString::number(qty));
        typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, price);
        save("ZQAPInvoice", no);
    } else {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kDollarCustomer));
        chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, B::IDC_EXCHANGE, rate);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, QString::number(qty));
        typeCell(grid(f), B::ColPrice, 0, price);
        save("ZQArInvoice", no);
        EXPECT_NEAR(amount("ZQArInvoice", "ExchangeRate", no), rate.toDouble(), 0.000001) << "the rate typed; " << told();
    }
    close();
}

// One open dollar debt paid (received), whole or in part, in dollars at
// another rate than it was set up at.
void ClerksSoakWindows::settleDollars(bool supplier)
{
    using P = CAPFrmApPayment1View;
    QString debt;
    double left = 0;
    if (!openDollarDebt(supplier, debt, left))
        return;
    const bool part = left > 1 && pick(0, 1) == 1 && left >= 2; // half of less than 2.00 is nothing
    const double dollars = part ? double(qFloor(left / 2)) : left;
    const QString rate = QString::number(34 + pick(0, 300) / 100.0, 'f', 2);
    steps << QStringLiteral("%1 of %2: %3 of %4 USD at %5")
                 .arg(supplier ? "dollar payment" : "dollar receipt", debt)
                 .arg(dollars, 0, 'f', 2)
                 .arg(left, 0, 'f', 2)
                 .arg(rate);
    QString no;
    CBaseFormView* f = newDollarSettlement(supplier, rate, no);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, debt);
    ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), debt) << told();
    if (part)
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QString::number(dollars, 'f', 2));
    answerCash(dollars);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save(supplier ? "ZQPayment" : "ZQReceipt1", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?")
                           .arg(supplier ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice")),
                       {debt}),
                left - dollars, 0.005)
        << "the dollars left; " << told();
}

CBaseFormView* ClerksSoakWindows::newSettlement(bool supplier, const char* partner, const QString& currency, const QString& rate, QString& no)
{
    using P = CAPFrmApPayment1View;
    auto* f = dynamic_cast<CBaseFormView*>(this->open(supplier ? 33092 : 33148));
    EXPECT_NE(f, nullptr);
    if (!f)
        return nullptr;
    no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, supplier ? int(P::IDC_APCODE) : int(CARFrmZQReceipt1View::IDC_ARCODE), QString::fromLatin1(partner));
    chooseCode(f, P::IDC_CURRENCY, currency);
    typeInto(f, P::IDC_EXCHANGERATE, rate);
    return f;
}

// A document of any partner, in either money, used later or not, is
// cancelled (Ctrl+F5) or deleted (the bar) as the questions are answered
// yes. Where the form refuses (something later uses it), it says why and
// nothing changes.
void ClerksSoakWindows::removeDocument(int kind, bool cancelOnly)
{
    static const Removable kinds[] = {
        {"invoice", CBILLFrmBilling::kCommand, "ZQArInvoice", 0},
        {"receipt", 33148, "ZQReceipt1", CARFrmZQReceipt1View::IDC_REMARK},
        {"payment", 33092, "ZQPayment", CAPFrmApPayment1View::IDC_REMARK},
        {"credit note", CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", 0},
        {"purchase", CPOFrmPurchase::kCommand, "ZQAPInvoice", 0, "COALESCE(GRIRBillStatus, 0) = 0"},
        {"transfer", CICFrmStockTransfer::kCommand, "ZQStkTransfer", -1},
        {"deposit", CBILLFrmReceiveEarnest::kCommand, "ZQARDeposit", 0},
        {"sales order", CBILLFrmSaleOrder::kCommand, "ZQSaleOrder", 0, "COALESCE(SOStatus, 0) = 0"}, // not the reservations' own
        {"billing note", 33144, "ZQPaybill", -2, "1 = 1", CARFrmZqpaybill1View::IDC_DOCNO},
        {"goods receipt", CPOFrmGoodsReceive::kCommand, "ZQAPInvoice", 0, "GRIRBillStatus = 1"},
        {"bill of goods receipts", CPOFrmInvoiceReceive::kCommand, "ZQAPInvoice", 0, "GRIRBillStatus = 2"},
        {"issue", 33319, "ZQStkIssue", 0},
        {"issue return", 33320, "ZQStkIssueRet", -1},
        {"supplier's deposit", CPOFrmReceiveEarnest::kCommand, "ZQAPDeposit", 0},
        {"supplier's return note", CPOFrmStkRefund::kCommand, "ZQStkRefund", 0, "COALESCE(BillType, 0) = 0"},
        {"debit note", CBILLFrmArDeposit::kCommand, "ZQDebitNote1", 0},
        {"supplier's debit note", CPOFrmInvCreditNote::kCommand, "ZQDebitNote2", 0},
        {"supplier's credit note", CPOFrmRefund::kCommand, "ZQStkRefund", 0, "BillType = 1"},
        {"finished-goods receipt", 33321, "ZQFinishGoods", -1},
        {"delivery", CBILLFrmDeliveryOrder::kCommand, "ZQDeliveryOrder", 0},
    };
    std::vector<const Removable*> drawn;
    for (const Removable& r : kinds)
        if (!cancelOnly || r.remarkId != -2)
            drawn.push_back(&r);
    const Removable& k = kind >= 0 ? kinds[kind] : *drawn.at(pick(0, int(drawn.size()) - 1));
    QString no;
    double unused = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, 0 FROM %1 WHERE COALESCE(IsCancel, 0) = 0 AND %2 ORDER BY DocNo")
                          .arg(QLatin1String(k.table), QLatin1String(k.kept)),
                      no, unused, [this] { invoice(); }))
        return;
    const bool cancel = k.remarkId != -2 && (cancelOnly || pick(0, 1) == 1);
    steps << QStringLiteral("%1 %2 %3").arg(QLatin1String(k.what), no, cancel ? "cancelled" : "deleted");
    const QStringList before = standing(k.table, no);
    auto* f = dynamic_cast<CBaseFormView*>(open(k.command));
    ASSERT_NE(f, nullptr);
    find(no);
    ASSERT_EQ(f->GetDlgItemText(k.numberId).trimmed(), no) << told();
    if (cancel) {
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        if (k.remarkId > 0)
            f->GotoDlgCtrl(k.remarkId);
        if (k.remarkId >= 0) {
            key(Qt::Key_F5, Qt::ControlModifier);
        } else {
            QAction* cancelDocument = frame()->RecordAction(33572);
            ASSERT_TRUE(cancelDocument && cancelDocument->isEnabled()) << told();
            cancelDocument->trigger();
            settle();
        }
    } else if (!enabled(ZQRecCmd::Delete)) {
        // A document that a later one took is shown with no delete on the bar.
        steps.last() += QStringLiteral(": the bar offers no delete");
        ui().Clear();
        closeWindows();
        EXPECT_EQ(standing(k.table, no), before) << told();
        return;
    } else {
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
    }
    const bool removed = cancel ? count(QString::fromLatin1(k.table), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}) == 1
                                : count(QString::fromLatin1(k.table), QStringLiteral("DocNo = ?"), {no}) == 0;
    if (!removed) {
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
        EXPECT_FALSE(ui().Messages().isEmpty()) << "a refusal says why; " << told();
        EXPECT_EQ(standing(k.table, no), before) << "a refused removal changes nothing; " << told();
    } else {
        EXPECT_TRUE(voucher(no).isEmpty()) << "a removed document keeps no voucher; " << told();
    }
    ui().Clear();
    closeWindows();
}

bool ClerksSoakWindows::cashPaidDocument(bool receipt, bool bahtOnly, QString& no, double& paid)
{
    const QString header = receipt ? QStringLiteral("ZQReceipt1") : QStringLiteral("ZQPayment");
    const QString lines = receipt ? QStringLiteral("ZQReceiptSub1") : QStringLiteral("ZQPaymentSub");
    const QString money = receipt ? QStringLiteral("ZQRecMoney") : QStringLiteral("ZQPayMoney");
    return openDocument(QStringLiteral("SELECT h.DocNo, MAX(l.PayAmount) FROM %1 h JOIN %2 l ON l.DocNo = h.DocNo"
                                       " WHERE h.IsCancel = 0 AND COALESCE(h.SumOfWTax, 0) = 0%4"
                                       " AND NOT EXISTS (SELECT 1 FROM %3 m WHERE m.DocNo = h.DocNo"
                                       " AND m.PaymentType <> 0) GROUP BY h.DocNo HAVING COUNT(*) = 1 ORDER BY h.DocNo")
                            .arg(header, lines, money,
                                 bahtOnly ? QStringLiteral(" AND COALESCE(h.CurrencyCode, '') IN ('', 'THB')") : QString()),
                        no, paid, [this, receipt] {
                            receipt ? payBill<CARFrmZQReceipt1View>(true) : payBill<CAPFrmApPayment1View>(false);
                        });
}

// A receipt (a payment) cancelled or deleted as removeDocument does, and the
// next one typed at once: it takes a number of its own (a cancelled one keeps
// its number), and the books stay reconciled.
void ClerksSoakWindows::removedThenPaid(bool receipt)
{
    const QString table = receipt ? QStringLiteral("ZQReceipt1") : QStringLiteral("ZQPayment");
    removeDocument(receipt ? 1 : 2);
    if (HasFatalFailure())
        return;
    const QStringList cancelled = rows(QStringLiteral("SELECT DocNo FROM %1 WHERE IsCancel = 1 ORDER BY DocNo").arg(table));
    receipt ? payBill<CARFrmZQReceipt1View>(true) : payBill<CAPFrmApPayment1View>(false);
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM %1 WHERE IsCancel = 1 ORDER BY DocNo").arg(table)), cancelled)
        << "the next one leaves the cancelled ones as they were; " << told();
}

// A receipt (a payment) of one bill in cash, in either money, nothing
// withheld, found again and its amount typed anew: a part paid becomes the
// whole, the whole a part. A line takes no more than its bill owed when the line was taken
// (what it shows as the balance), whatever the bill came to owe since (a
// debit note, another receipt cancelled): asked for more, the window says
// so and the document stays as it was.
void ClerksSoakWindows::editPaid(bool receipt)
{
    const QString header = receipt ? QStringLiteral("ZQReceipt1") : QStringLiteral("ZQPayment");
    const QString lines = receipt ? QStringLiteral("ZQReceiptSub1") : QStringLiteral("ZQPaymentSub");
    const QString bills = receipt ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQAPInvoice");
    QString no;
    double paid = 0;
    if (!cashPaidDocument(receipt, false, no, paid))
        return;
    const QString bill = scalar(QStringLiteral("SELECT InvoiceNo FROM %1 WHERE DocNo = ?").arg(lines), {no});
    const double left = number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {bill});
    const double amount = left > 0.005 ? paid + left : double(qFloor(paid / 2));
    if (amount < 1)
        return;
    double limit = number(QStringLiteral("SELECT InvBalance FROM %1 WHERE DocNo = ?").arg(lines), {no});
    // A receipt's line taken through a billing note, found again, takes no
    // more than it took and what its bill has not put on a note beside it:
    // the rest of the note is received on another receipt.
    if (receipt
        && scalar(QStringLiteral("SELECT CASE WHEN COALESCE(RefNo, '') <> '' THEN RefType ELSE -1 END FROM %1 WHERE DocNo = ?").arg(lines),
                  {no})
                   .toInt()
               == 0)
        limit = paid + number(QStringLiteral("SELECT PayBillAmount FROM %1 WHERE DocNo = ?").arg(bills), {bill});
    const bool tooMuch = amount > limit + 0.005;
    steps << QStringLiteral("%1 %2 of %3 changed from %4 to %5")
                 .arg(receipt ? "receipt" : "payment", no, bill)
                 .arg(paid, 0, 'f', 2)
                 .arg(amount, 0, 'f', 2);
    const QStringList before = standing(header.toLatin1().constData(), no);
    using R = CARFrmZQReceipt1View;
    auto* f = dynamic_cast<CBaseFormView*>(open(receipt ? 33148 : 33092));
    ASSERT_NE(f, nullptr);
    find(no);
    ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), no) << told();
    ASSERT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), bill) << told();
    typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QString::number(amount, 'f', 2));
    if (tooMuch) {
        steps.last() += QStringLiteral(": no more than %1").arg(limit, 0, 'f', 2);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n'))
                        .contains(ZQRes(QString::fromLatin1(receipt ? "DATA_INCORRECT_INSERT_NEWPAY" : "NOT_MORE"))))
            << told();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(standing(header.toLatin1().constData(), no), before) << told();
        return;
    }
    answerCash(amount);
    key(Qt::Key_F7);
    // A receipt of services declares their VAT under the tax invoice it
    // issues: what it pays changed, the clerk keys the tax invoice again
    // (F3) on what is now paid, VAT included; left as it was, the save says
    // the two disagree.
    const QString taxNo =
        receipt ? scalar(QStringLiteral("SELECT COALESCE(MAX(TaxNo), '') FROM ZQOutputTax WHERE DocNo = ?"), {no}).trimmed() : QString();
    if (!taxNo.isEmpty()) {
        steps.last() += QStringLiteral(" under its tax invoice keyed again");
        answerTaxInvoice(taxNo, QString::number(ZQRound(amount / 1.07, 2), 'f', 2));
        f->GotoDlgCtrl(R::IDC_ARCODE);
        key(Qt::Key_F3);
    }
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    bar(ZQRecCmd::Save);
    const std::string said = told();
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(PayAmount) FROM %1 WHERE DocNo = ?").arg(lines), {no}), amount, 0.005) << said;
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {bill}), left + paid - amount, 0.005)
        << "the bill owes what the change left; " << said;
}

// A deposit, a sales order, an issue or a goods receipt found again and
// changed: the deposit's amount typed anew and its money taken again, the
// quantity of the others' line. Where something later uses the document
// and the form refuses, it says why and nothing changes.
void ClerksSoakWindows::changeDocument()
{
    struct Changed {
        const char* what;
        quint32 command;
        const char* table;
        const char* kept;
        const char* lines; // the line table whose quantity is typed anew; none for the deposit
        int grid, qtyCol;
    };
    static const Changed kinds[] = {
        {"deposit", CBILLFrmReceiveEarnest::kCommand, "ZQARDeposit", "1 = 1", nullptr, 0, 0},
        // Orders and issues of the day's goods (the lamps' are typed in boxes
        // and packs, and five boxes would be more than the shelf holds).
        {"sales order", CBILLFrmSaleOrder::kCommand, "ZQSaleOrder",
         "COALESCE(SOStatus, 0) = 0 AND NOT EXISTS (SELECT 1 FROM ZQSaleOrderSub s WHERE s.DocNo = ZQSaleOrder.DocNo AND s.ItemCode <> 'SOAK-1')",
         "ZQSaleOrderSub", CBILLFrmSaleOrder::IDC_GRID, CBILLFrmSaleOrder::ColQty},
        {"issue", 33319, "ZQStkIssue", "NOT EXISTS (SELECT 1 FROM ZQStkIssueSub s WHERE s.DocNo = ZQStkIssue.DocNo AND s.ItemCode <> 'SOAK-1')",
         "ZQStkIssueSub", 1, 5},
        {"goods receipt", CPOFrmGoodsReceive::kCommand, "ZQAPInvoice", "GRIRBillStatus = 1", "ZQAPInvoiceSub", ZQBuyingFormView::IDC_GRID,
         CPOFrmGoodsReceive::ColQty},
    };
    const Changed& k = kinds[pick(0, int(std::size(kinds)) - 1)];
    QString no;
    double unused = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, 0 FROM %1 WHERE COALESCE(IsCancel, 0) = 0 AND %2 ORDER BY DocNo")
                          .arg(QLatin1String(k.table), QLatin1String(k.kept)),
                      no, unused, [this] { salesOrder(); }))
        return;
    const int value = k.lines ? pick(1, 5) : pick(1, 20) * 100;
    steps << QStringLiteral("%1 %2 changed to %3").arg(QLatin1String(k.what), no).arg(value);
    const QStringList before = standing(k.table, no);
    // A document that a later one took is shown with no save on the bar.
    auto* f = foundToChange(k.command, no, k.table, before);
    if (!f)
        return;
    // The first line's quantity typed anew; the document's other lines (a
    // goods receipt into two warehouses) stay as they are.
    double others = 0;
    if (k.lines) {
        others = number(QStringLiteral("SELECT SUM(Qty) FROM %1 WHERE DocNo = ?").arg(QLatin1String(k.lines)), {no})
            - grid(f, k.grid)->GetData(k.qtyCol, 0).remove(QLatin1Char(',')).toDouble();
        typeCell(grid(f, k.grid), k.qtyCol, 0, QString::number(value));
    } else {
        typeInto(f, ZQDepositForm::IDC_BEFORETAX, QString::number(value));
        // A deposit taken by card slip or by cheque keeps its slip (its
        // cheque, on hand or moved on) and takes the rest in cash; one come
        // down below them is not paid by them: the save says so and opens
        // the money again, which the clerk leaves.
        const double net = f->GetDlgItemText(ZQDepositForm::IDC_NET).remove(QLatin1Char(',')).toDouble();
        const double slip = number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQCreditCard WHERE DocNo = ?"), {no})
                            + number(QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQRecMoney WHERE DocNo = ? AND PaymentType = 2"), {no});
        answerCash(std::max(0.0, ZQRound(net - slip, 2)));
        key(Qt::Key_F7);
        if (slip > net + 0.005)
            ui().AnswerModal(IDCANCEL);
    }
    bar(ZQRecCmd::Save);
    const double stored = k.lines ? number(QStringLiteral("SELECT SUM(Qty) FROM %1 WHERE DocNo = ?").arg(QLatin1String(k.lines)), {no}) - others
                                  : amount("ZQARDeposit", "BeforeTaxAmount", no);
    if (std::abs(stored - value) > 0.005) {
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
        EXPECT_FALSE(ui().Messages().isEmpty()) << "a refusal says why; " << told();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(standing(k.table, no), before) << "a refused change changes nothing; " << told();
        return;
    }
    ui().Clear();
    closeWindows();
}

// The sale or purchase on screen, its net shown, takes some of a deposit in
// the deposit dialog (F8) and the rest of its net in cash (F7), and is kept;
// its deposit use then holds what it took, the deposit what is left.
void ClerksSoakWindows::useDepositAndPayTheRest(CBInputListWnd* lines, const char* header, const char* uses, const char* deposits,
                                                const QString& no, const QString& deposit, bool taxed, double net, double use,
                                                double left, bool payRest)
{
    answerDepositUse(deposit, taxed, use);
    lines->Select(0, 0);
    key(Qt::Key_F8);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    // What is left to pay: a deposit kept with its tax invoice comes off
    // before the VAT, and the VAT of what it took comes off with it.
    const double rest = ZQRound(taxed ? net - ZQRound(use * 1.07, 2) : net - use, 2);
    if (payRest && rest > 0.005) {
        answerCash(rest);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }
    save(header, no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE DocNo = ? AND DepositNo = ?").arg(QLatin1String(uses)),
                       {no, deposit}),
                use, 0.005)
        << "the bill uses the deposit; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(QLatin1String(deposits)), {deposit}), left - use, 0.005)
        << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(QLatin1String(header)), {no}), payRest ? 0 : rest, 0.005)
        << "the bill owes what the deposit left of it; " << told();
}

} // namespace ZQClerksSoak
