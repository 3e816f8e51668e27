// The clerks' soak (ClerksSoak.h): the steps of the customers' side.

#include "ClerksSoak.h"

#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBILLFrmSaleOrder.h"
#include "ZQDepositForm.h"
#include "ZQTestPicker.h"


namespace ZQClerksSoak {

void ClerksSoakWindows::invoice()
{
    const int qty = pick(1, 4);
    steps << QStringLiteral("invoice of %1").arg(qty);
    CBILLFrmBilling* f = nullptr;
    const QString no = typeSale(f, QString::fromLatin1(kItem), QString::number(qty));
    ASSERT_NE(f, nullptr);
    save("ZQArInvoice", no);
    close();
}

// A credit sale opened from the menu, its number drawn and the customer typed.
QString ClerksSoakWindows::saleToCustomer(CBILLFrmBilling*& f)
{
    using B = CBILLFrmBilling;
    f = open<B>(B::kCommand);
    EXPECT_NE(f, nullptr);
    if (!f)
        return QString();
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    return no;
}

QString ClerksSoakWindows::typeSale(CBILLFrmBilling*& f, const QString& item, const QString& qty, const QString& unit)
{
    using B = CBILLFrmBilling;
    const QString no = saleToCustomer(f);
    if (!f)
        return no;
    typeCell(grid(f), B::ColItem, 0, item);
    if (!unit.isEmpty())
        typeCell(grid(f), B::ColUnit, 0, unit);
    typeCell(grid(f), B::ColQty, 0, qty);
    return no;
}

QString ClerksSoakWindows::saleTaking(CBILLFrmBilling*& f, const QStringList& sources, int k, Qt::KeyboardModifiers m)
{
    const QString no = saleToCustomer(f);
    if (!f)
        return no;
    AnswerPicker(ui(), sources);
    ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
    key(k, m);
    return no;
}

// One unit of an invoice comes back (CNQty: what is still returnable).
void ClerksSoakWindows::creditNote()
{
    QString bill;
    if (!returnablePiece(bill))
        return;
    using N = ZQNoteForm;
    // The clerk types the line in any order: the price (no more than it
    // was sold at) before or after the invoice it comes back from.
    const int order = pick(0, 2);
    const QString price = QString::number(pick(5, 10) * 100);
    steps << QStringLiteral("credit note of one of %1%2").arg(bill, order == 0 ? QString() : QStringLiteral(" at %1, typed %2 the invoice")
                                                                                          .arg(price, order == 1 ? "before" : "after"));
    auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
    if (order == 1) {
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        typeCell(f->Grid(), N::ColPrice, 0, price);
    }
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    if (order == 2)
        typeCell(f->Grid(), N::ColPrice, 0, price);
    save("ZQCreditNote", no);
    EXPECT_LE(number(QStringLiteral("SELECT SUM(Amount) FROM ZQCreditNoteSub WHERE DocNo = ?"), {no}),
              number(QStringLiteral("SELECT MAX(Price) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}) + 0.005)
        << "a note credits no more than was sold; " << told();
    close();
}

// One piece of an invoice given back on a credit note whose invoice the
// clerk names on the note's invoice line first, then types on the goods line
// before its quantity: the invoice line follows the goods, crediting what the
// goods line does, and the customer owes that less.
void ClerksSoakWindows::creditNoteOfItsInvoiceLine()
{
    QString bill;
    if (!returnablePiece(bill))
        return;
    using N = ZQNoteForm;
    steps << QStringLiteral("credit note of one of %1, its invoice line typed first").arg(bill);
    const QString debt = QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?");
    const double owed = number(debt, {QString::fromLatin1(kCustomer)});
    auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    const auto cell = [f](int col) { return f->InvoiceGrid()->GetData(col, 0).remove(QLatin1Char(',')).trimmed(); };
    EXPECT_EQ(cell(N::InvNo), bill) << told();
    const double issued = cell(N::InvOld).toDouble(), credited = cell(N::InvDiff).toDouble();
    EXPECT_NEAR(cell(N::InvTrue).toDouble(), ZQRound(issued - credited, 2), 0.005) << "the invoice line's correct amount; " << told();
    save("ZQCreditNote", no);
    close();
    const double net = amount("ZQCreditNote", "NetDebtAmount", no);
    steps.last() += QStringLiteral(": %1 on %2").arg(net, 0, 'f', 2).arg(no);
    EXPECT_NEAR(credited, net, 0.005) << "the invoice line credits what the goods line does; " << told();
    EXPECT_NEAR(number(debt, {QString::fromLatin1(kCustomer)}), ZQRound(owed - net, 2), 0.005) << "the debt moves by the note; " << told();
}

ZQNoteForm* ClerksSoakWindows::typeReturn(const char* item, const QString& bill, const QString& qty, QString& no, const char* unit)
{
    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    EXPECT_NE(f, nullptr);
    if (!f)
        return nullptr;
    no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(item));
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    if (unit)
        EXPECT_EQ(f->Grid()->GetData(N::ColUnit, 0).trimmed(), QLatin1String(unit)) << "the invoice line's unit; " << told();
    typeCell(f->Grid(), N::ColQty, 0, qty);
    return f;
}

bool ClerksSoakWindows::untouchedInvoice(QString& bill, bool noOrder)
{
    double left = 0;
    return openInvoice(QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQArInvoice h WHERE h.IsCancel = 0 AND h.ArCode = 'C0001'"
                                      " AND h.BillBalance = h.NetDebtAmount AND h.BillBalance > 0 AND COALESCE(h.PayBillStatus, 0) = 0"
                                      // of one line (not an invoice of two orders)
                                      " AND (SELECT COUNT(*) FROM ZQArInvoiceSub n WHERE n.DocNo = h.DocNo) = 1"
                                      // owed whole again, but named by a receipt whose cheque was cancelled since
                                      " AND NOT EXISTS (SELECT 1 FROM ZQReceiptSub1 r JOIN ZQReceipt1 rh ON rh.DocNo = r.DocNo"
                                      " WHERE r.InvoiceNo = h.DocNo AND rh.IsCancel = 0)"
                                      // nor corrected or charged again on a note's goods line
                                      " AND NOT EXISTS (SELECT 1 FROM ZQCreditNoteSub c WHERE c.InvoiceNo = h.DocNo"
                                      " AND COALESCE(c.TransState, 0) = 0 AND COALESCE(c.IsCancel, 0) = 0)"
                                      " AND NOT EXISTS (SELECT 1 FROM ZQDebitNoteSub1 d WHERE d.InvoiceNo = h.DocNo"
                                      " AND COALESCE(d.TransState, 0) = 0 AND COALESCE(d.IsCancel, 0) = 0)"
                                      " AND NOT EXISTS (SELECT 1 FROM ZQArInvoiceSub s WHERE s.DocNo = h.DocNo"
                                      " AND (COALESCE(s.CNQty, 0) <> s.Qty OR s.ItemCode <> 'SOAK-1'%1)) ORDER BY h.DocNo")
                           .arg(noOrder ? QStringLiteral(" OR COALESCE(s.SORefNo, '') <> ''") : QString()),
                       bill, left);
}

void ClerksSoakWindows::removeInvoiceOnScreen(const QString& bill, bool cancel)
{
    if (cancel) {
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {bill}), 1) << told();
    } else {
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {bill}), 0) << told();
    }
}

// An invoice nobody has paid, billed or returned yet is found again and
// changed (its quantity typed anew), cancelled or deleted. An invoice of a
// sales order takes no more than the order has left for it: asked for more,
// the window says so and keeps nothing of the change.
void ClerksSoakWindows::changeInvoice()
{
    QString bill;
    if (!untouchedInvoice(bill, false))
        return;
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    find(bill);
    ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), bill) << told();
    switch (pick(0, 2)) {
    case 0: {
        const int qty = pick(1, 4);
        steps << QStringLiteral("invoice %1 changed to %2").arg(bill).arg(qty);
        const QString order = scalar(QStringLiteral("SELECT MAX(SORefNo) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}).trimmed();
        const double orderLeft = order.isEmpty() ? 0 : number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order});
        const double had = number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill});
        typeCell(grid(f), B::ColQty, 0, QString::number(qty));
        bar(ZQRecCmd::Save);
        if (!order.isEmpty() && qty > orderLeft + had + 0.005) {
            steps.last() += QStringLiteral(": more than order %1 has left").arg(order);
            EXPECT_TRUE(ui().Messages().join(QLatin1Char('|')).contains(ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT")).section(QLatin1Char('%'), 0, 0)))
                << told();
            EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}), had) << told();
            ui().Clear();
            closeWindows();
            return;
        }
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}), qty) << told();
        break;
    }
    case 1:
        steps << QStringLiteral("invoice %1 cancelled").arg(bill);
        removeInvoiceOnScreen(bill, true);
        break;
    default:
        steps << QStringLiteral("invoice %1 deleted").arg(bill);
        removeInvoiceOnScreen(bill, false);
        break;
    }
    ui().Clear();
    close();
}

// A sale of some of what a lot holds in the first warehouse, from that lot.
void ClerksSoakWindows::lotSale()
{
    QString lot;
    double left = 0;
    if (!openLot(lot, left))
        return;
    const int qty = std::min(pick(1, 5), int(left));
    steps << QStringLiteral("sale of %1 of lot %2").arg(qty).arg(lot);
    EXPECT_FALSE(saleFromLot(kLotItem, QString::number(qty), QString(), lot).isEmpty()) << told();
}

// One piece of a lot sale given back into the lot it left, as the credit
// note's lot dialog offers it.
void ClerksSoakWindows::lotReturn()
{
    QString bill;
    double left = 0;
    if (!returnableBill(false, QStringLiteral("h.BillBalance > 0 AND s.ItemCode = 'SOAK-LOT'"), bill, left, [this] { lotSale(); }))
        return;
    steps << QStringLiteral("one of lot sale %1 given back").arg(bill);
    backIntoItsLot(kLotItem, bill, scalar(QStringLiteral("SELECT MIN(LotNumber) FROM ZQLotOut WHERE DocNo = ?"), {bill}));
}
QString ClerksSoakWindows::backIntoItsLot(const char* item, const QString& bill, const QString& sold, const char* unit)
{
    QString no;
    ZQNoteForm* f = typeReturn(item, bill, QStringLiteral("1"), no, unit);
    if (!f) {
        ADD_FAILURE() << "no credit note of " << bill.toStdString() << "; " << told();
        return QString();
    }
    QString offered;
    ZQAnswerLotAsOffered(ui(), offered);
    lotOfLine(f, f->Grid());
    EXPECT_EQ(offered.trimmed(), sold) << "the lot the sale took is offered; " << told();
    save("ZQCreditNote", no);
    close();
    return no;
}

// --- money ---
// A sale paid on the spot with the customer's cheque.
void ClerksSoakWindows::cashSaleByCheque()
{
    using B = CBILLFrmBilling;
    const int qty = pick(1, 3);
    const QString cheque = QStringLiteral("%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
    steps << QStringLiteral("cash sale of %1 paid by cheque %2").arg(qty).arg(cheque);
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 0);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), -1, QString(), 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQArInvoice", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), amount("ZQArInvoice", "TotalAmount", no),
                0.005)
        << "the cheque pays the sale; " << told();
}

// --- deposits ---
// A deposit the customer pays before the goods are billed: in baht with or
// without its tax invoice, or in US dollars from the dollar customer, in cash.
void ClerksSoakWindows::customerDeposit(QString* bySlip, int asked)
{
    using D = ZQDepositForm;
    // 0 baht with its tax invoice, 1 baht without, 2 dollars; by card slip
    // (bySlip, the slip's number into it) in baht only.
    const int drawn = asked >= 0 ? asked : pick(0, 2), kind = bySlip && drawn == 2 ? 0 : drawn;
    const bool dollars = kind == 2;
    const int value = dollars ? pick(2, 6) * 10 : pick(1, 20) * 100;
    const QString rate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
    steps << QStringLiteral("deposit of %1 %2%3").arg(value).arg(dollars ? QStringLiteral("USD at %1").arg(rate) : QStringLiteral("THB"),
                                                         kind == 1 ? " without a tax invoice" : "");
    auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, D::IDC_DOCNO);
    typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(dollars ? kDollarCustomer : kCustomer));
    if (dollars) {
        chooseCode(f, D::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, D::IDC_RATE, rate);
    }
    if (kind == 1)
        typeInto(f, D::IDC_TAXNO, QString());
    else if (f->GetDlgItemText(D::IDC_TAXNO).trimmed().isEmpty())
        typeInto(f, D::IDC_TAXNO, QStringLiteral("DT-") + no);
    typeInto(f, D::IDC_BEFORETAX, QString::number(value));
    const double net = f->GetDlgItemText(D::IDC_NET).remove(QLatin1Char(',')).toDouble();
    steps.last() += QStringLiteral(" (net %1, tax invoice '%2')").arg(net, 0, 'f', 2).arg(f->GetDlgItemText(D::IDC_TAXNO).trimmed());
    double paid = net;
    if (bySlip) {
        *bySlip = QStringLiteral("CS%1-%2").arg(m_seed).arg(++cheques);
        steps.last() += QStringLiteral(" by card slip %1").arg(*bySlip);
        answerCardSlip(*bySlip, paid);
    } else {
        answerCash(net);
    }
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_NEAR(paid, net, 0.005) << "the money pays the deposit; " << told();
    save("ZQARDeposit", no);
    close();
    EXPECT_GT(amount("ZQARDeposit", "BillBalance", no), 0) << "the deposit is open to use; " << told();
}
// One of the customers' deposits with something left on it, its customer,
// whether it has a tax invoice and its currency; where none is left the
// clerk takes a deposit instead.
bool ClerksSoakWindows::openDeposit(QString& no, double& left, QString& customer, bool& taxed, QString& currency, const QString& where,
                                    int kind)
{
    if (!openDocument(QStringLiteral("SELECT DocNo, BillBalance FROM ZQARDeposit WHERE COALESCE(IsCancel, 0) = 0 AND BillBalance > 0.005%1"
                                     " ORDER BY DocNo")
                          .arg(where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                      no, left, [this, kind] { customerDeposit(nullptr, kind); }))
        return false;
    customer = scalar(QStringLiteral("SELECT ArCode FROM ZQARDeposit WHERE DocNo = ?"), {no}).trimmed();
    taxed = !scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQARDeposit WHERE DocNo = ?"), {no}).trimmed().isEmpty();
    currency = scalar(QStringLiteral("SELECT COALESCE(CurrencyCode, '') FROM ZQARDeposit WHERE DocNo = ?"), {no}).trimmed();
    return true;
}
// A later cash sale to the deposit's customer uses it, whole or in part, in
// the deposit dialog (F8): the deposit ticked from its list (F4), the amount
// typed, OK; the rest of the sale paid in cash (F7). On credit, the rest is
// owed on the bill; its number into bill where asked.
void ClerksSoakWindows::invoiceUsingDeposit(bool credit, QString* bill, const QString& where, bool inPart, int kind)
{
    QString deposit, customer, currency;
    double left = 0;
    bool taxed = false;
    if (!openDeposit(deposit, left, customer, taxed, currency, where, kind))
        return;
    const bool dollars = currency == QLatin1String("USD");
    using B = CBILLFrmBilling;
    const int qty = pick(1, 3);
    const QString price = dollars ? QString::number(pick(25, 32)) : QString();
    const QString rate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), credit ? 1 : 0);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, customer);
    if (dollars) {
        chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, B::IDC_EXCHANGE, rate);
    }
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    if (dollars)
        typeCell(grid(f), B::ColPrice, 0, price);
    const double net = f->GetDlgItemText(B::IDC_NET).remove(QLatin1Char(',')).toDouble();
    // A deposit kept with its tax invoice comes off the bill before its VAT.
    const double room = taxed ? ZQRound(net / 1.07, 2) : net;
    const double half = inPart && left < 2 ? left : double(qFloor(left / 2));
    const double use = std::min({left, room, inPart || pick(0, 1) == 1 ? half : left});
    steps << QStringLiteral("%1 sale of %2%3 (%4) using %5 of deposit %6 (%7 left)")
                 .arg(credit ? "credit" : "cash")
                 .arg(qty)
                 .arg(dollars ? QStringLiteral(" at %1 USD, rate %2").arg(price, rate) : QString())
                 .arg(net, 0, 'f', 2)
                 .arg(use, 0, 'f', 2)
                 .arg(deposit)
                 .arg(left, 0, 'f', 2);
    useDepositAndPayTheRest(grid(f), "ZQArInvoice", "ZQARDepositUse", "ZQARDeposit", no, deposit, taxed, net, use, left, !credit);
    if (bill)
        *bill = no;
}
// --- orders and billing ---
// The customer orders some of the day's goods.
void ClerksSoakWindows::salesOrder()
{
    using O = CBILLFrmSaleOrder;
    const int qty = pick(2, 8);
    // One order in three comes with an amount off the whole bill, which the
    // invoices taking its goods share between them.
    const QString discount = pick(0, 2) == 0 ? QString::number(pick(1, 9) * 10) : QString();
    steps << QStringLiteral("sales order of %1").arg(qty) + (discount.isEmpty() ? QString() : QStringLiteral(" less %1").arg(discount));
    auto* f = open<O>(O::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
    typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), O::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), O::ColQty, 0, QString::number(qty));
    if (!discount.isEmpty())
        typeOver(f, O::IDC_DISCOUNT, discount);
    if (!orderSaved(no, qty))
        return;
    close();
}
// An open order taken by an invoice (Ctrl+F3), whole or in part; what is
// left of it stays open for a later invoice.
void ClerksSoakWindows::orderInvoiced()
{
    QString order;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT s.DocNo, SUM(s.RemainQty) FROM ZQSaleOrderSub s JOIN ZQSaleOrder h ON h.DocNo = s.DocNo"
                                     " WHERE COALESCE(h.IsCancel, 0) = 0 AND %1 GROUP BY s.DocNo HAVING SUM(s.RemainQty) >= 1 ORDER BY s.DocNo")
                          .arg(notClosed(false) + QStringLiteral(" AND ") + notDelivered()),
                      order, left, [this] { salesOrder(); }))
        return;
    const int qty = pick(0, 1) == 1 ? int(left) : pick(1, int(left));
    steps << QStringLiteral("invoice of %1 of order %2 (%3 open)").arg(qty).arg(order).arg(left);
    using B = CBILLFrmBilling;
    B* f = nullptr;
    const QString no = saleTaking(f, {order}, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    ui().Clear();
    save("ZQArInvoice", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), left - qty, 0.005)
        << "the order keeps what is not billed yet; " << told();
    // An invoice of part of a discounted order bears the share of its goods
    // in the order's goods; the one that takes the rest, what the others left.
    const double off = number(QStringLiteral("SELECT COALESCE(DiscountAmount, 0) FROM ZQSaleOrder WHERE DocNo = ?"), {order});
    const double ordered = number(QStringLiteral("SELECT SUM(Qty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order});
    if (off > 0.005 && qty < left)
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(DiscountAmount, 0) FROM ZQArInvoice WHERE DocNo = ?"), {no}),
                    ZQRound(off * qty / ordered, 2), 0.015)
            << "the invoice's share of the order's bill discount; " << told();
}
// One or two of the customer's open invoices billed on a billing note.
void ClerksSoakWindows::billingNote()
{
    const QStringList unbilled = rows(QStringLiteral("SELECT h.DocNo FROM ZQArInvoice h WHERE h.ArCode = 'C0001' AND h.IsCancel = 0"
                                                 " AND h.BillBalance > 0 AND h.BillType = 1 AND NOT EXISTS (SELECT 1 FROM ZQPaybillSub l"
                                                 " JOIN ZQPaybill p ON p.DocNo = l.DocNo WHERE l.InvoiceNo = h.DocNo AND COALESCE(p.IsCancel, 0) = 0)"
                                                 " ORDER BY h.DocNo"));
    if (unbilled.isEmpty())
        return invoice();
    QStringList billed{unbilled.at(pick(0, int(unbilled.size()) - 1))};
    if (unbilled.size() > 1 && pick(0, 1) == 1 && !billed.contains(unbilled.first()))
        billed << unbilled.first();
    steps << QStringLiteral("billing note of %1").arg(billed.join(QStringLiteral(", ")));
    using P = CARFrmZqpaybill1View;
    auto* f = open<P>(33144);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
    for (int row = 0; row < billed.size(); ++row)
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, row, billed[row]);
    save("ZQPaybill", no);
    close();
}
// A billing note with something unpaid received: its lines taken into the
// receipt from the source menu of the number cell (F4), paid in cash. A note
// received in full is not offered again, whatever its bills owe since.
void ClerksSoakWindows::billingNoteReceived()
{
    QString note;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT p.DocNo, SUM(h.BillBalance) FROM ZQPaybill p JOIN ZQPaybillSub l ON l.DocNo = p.DocNo"
                                     " JOIN ZQArInvoice h ON h.DocNo = l.InvoiceNo WHERE COALESCE(p.IsCancel, 0) = 0 AND COALESCE(p.BillStatus, 0) <> 1"
                                     " AND h.IsCancel = 0 AND p.ArCode = 'C0001'"
                                     " GROUP BY p.DocNo HAVING SUM(h.BillBalance) > 0.005 AND MIN(h.BillBalance) > 0.005 ORDER BY p.DocNo"),
                      note, left, [this] { billingNote(); }))
        return;
    steps << QStringLiteral("billing note %1 received (%2)").arg(note).arg(left, 0, 'f', 2);
    using R = CARFrmZQReceipt1View;
    QString no;
    auto* f = receiveBillingNote(QString::fromLatin1(kCustomer), note, no);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    ASSERT_GE(g->GetRecordCount(), 1) << told();
    // An invoice of the note that owes more than the note asks (the rest on
    // no note) is named on the status line; the clerk types it on a new row.
    // A bill on the grid that owes more than its note line asks (a receipt
    // of it cancelled since the billing) has its row raised to what it owes.
    QStringList taken;
    for (int row = 0; row < g->GetRecordCount(); ++row) {
        const QString bill = g->GetData(R::ColDocNo, row).trimmed();
        taken << bill;
        const double owes = amount("ZQArInvoice", "BillBalance", bill);
        if (owes > g->GetData(R::ColPay, row).remove(QLatin1Char(',')).toDouble() + 0.005)
            typeCell(g, R::ColPay, row, QString::number(owes, 'f', 2));
    }
    for (const QString& bill : rows(QStringLiteral("SELECT DISTINCT l.InvoiceNo FROM ZQPaybillSub l JOIN ZQArInvoice h ON h.DocNo = l.InvoiceNo"
                                                   " WHERE l.DocNo = ? AND h.BillBalance > 0.005 ORDER BY l.InvoiceNo"),
                                    {note}))
        if (!taken.contains(bill)) {
            EXPECT_TRUE(frame()->StatusBarText().contains(bill)) << "the window names " << bill.toStdString() << "; " << told();
            typeCell(g, R::ColDocNo, g->GetRecordCount(), bill);
        }
    answerCash(left);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(PayAmount) FROM ZQReceiptSub1 WHERE DocNo = ?"), {no}), left, 0.005) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM ZQPaybillSub WHERE DocNo = ?"), {note}), 0, 0.005)
        << "the billing note has nothing left to receive; " << told();
}

// --- the kinds of VAT ---
// A credit sale at the zero rate, of the item exempt from VAT, or at a
// price that includes the VAT.
void ClerksSoakWindows::taxKindSale()
{
    using B = CBILLFrmBilling;
    const int kind = pick(0, 2);
    const int qty = pick(1, 3);
    static const char* const kinds[] = {"zero-rated sale", "sale of the exempt item", "sale at a VAT-included price"};
    steps << QStringLiteral("%1 of %2").arg(QLatin1String(kinds[kind])).arg(qty);
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    if (kind == 0)
        typeInto(f, B::IDC_TAXTYPE, ZQRes(QStringLiteral("TAX_ZERO")));
    else if (kind == 2)
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), 1);
    if (f->GetDlgItemText(B::IDC_TAXNO).trimmed().isEmpty())
        typeInto(f, B::IDC_TAXNO, QStringLiteral("TX-") + no);
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kind == 1 ? kExemptItem : kItem));
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    save("ZQArInvoice", no);
    close();
    const double total = amount("ZQArInvoice", "TotalAmount", no), tax = amount("ZQArInvoice", "TaxAmount", no);
    steps.last() += QStringLiteral(": %1 with VAT %2").arg(total, 0, 'f', 2).arg(tax, 0, 'f', 2);
    if (kind == 2)
        EXPECT_NEAR(total, qty * 1000, 0.005) << "the price includes the VAT; " << told();
    else
        EXPECT_NEAR(tax, 0, 0.005) << told();
}

} // namespace ZQClerksSoak
