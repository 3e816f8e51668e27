// The clerks' soak (ClerksSoak.h): roads that go there and back: goods kept
// in pieces bought by the box and sold by the pack, serial-numbered goods
// bought, sold, given back and sold again, goods moved between the
// warehouses and back, transfers changed and cancelled, receipts and
// payments changed after their save (their money, a bill taken off), a
// document removed and the next one typed, a note on a bill paid in part,
// and orders delivered in part and then closed.

#include "ClerksSoak.h"

#include "CBILLFrmSaleOrder.h"
#include "CPOFrmGoodsReceive.h"
#include "ZQTestPicker.h"
#include "CMyDlgBillProcessNew.h"
#include "CMyFrmCancelPoSo.h"
#include "ZQCommandDispatch.h"

#include <QTableWidget>

namespace ZQClerksSoak {

// --- goods in two units of their own sizes ---
// Bought by the box of 12, sold by the pack of 6: the stock is kept in
// pieces, each line moves its quantity times its unit's size, and the
// sale's cost is six pieces' average a pack.
void ClerksSoakWindows::inBoxesAndPacks(bool purchase)
{
    const QString item = QString::fromLatin1(kPackItem);
    const double before = onHand(item, QStringLiteral("WH01"));
    const int qty = pick(1, 3);
    if (!purchase && before < 6 * qty) {
        inBoxesAndPacks(true);
        return;
    }
    steps << QStringLiteral("%1 %2 %3 of %4").arg(purchase ? "purchase of" : "sale of").arg(qty).arg(purchase ? "boxes" : "packs", item);
    if (purchase) {
        using P = ZQBuyingFormView;
        CBaseFormView* f = nullptr;
        const QString no = typePurchase(f, item, QString::number(qty), QStringLiteral("BOX"));
        ASSERT_NE(f, nullptr);
        typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, QString::number(pick(110, 130)));
        save("ZQAPInvoice", no);
        steps.last() += QStringLiteral(" on %1 at %2").arg(no, scalar(QStringLiteral("SELECT Price FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}));
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Qty * PackingRate1 / PackingRate2) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}), qty * 12,
                    0.005)
            << told();
        ZQConsumeStockQueue(db());
        EXPECT_NEAR(onHand(item, QStringLiteral("WH01")), before + qty * 12, 0.005) << "a box brings twelve pieces; " << told();
        return;
    }
    using B = CBILLFrmBilling;
    const ValueAndAccount was = valueAndAccount(item);
    B* f = nullptr;
    const QString no = typeSale(f, item, QString::number(qty), QStringLiteral("PACK"));
    ASSERT_NE(f, nullptr);
    typeCell(grid(f), B::ColPrice, 0, QStringLiteral("90"));
    save("ZQArInvoice", no);
    steps.last() += QStringLiteral(" on %1").arg(no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Qty * PackingRate1 / PackingRate2) FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}), qty * 6, 0.005)
        << told();
    expectValuedAlike(no, "ZQArInvoiceSub", item, was);
    EXPECT_NEAR(onHand(item, QStringLiteral("WH01")), before - qty * 6, 0.005) << "a pack takes six pieces; " << told();
}

// --- serial-numbered goods ---
// Where a serial number stands: "status|warehouse" (0 in stock, 2 sold).
QString ClerksSoakWindows::serialPlace(const QString& number)
{
    return scalar(QStringLiteral("SELECT StockStatus FROM ZQSerialMaster WHERE CtrlNo = ?"), {number}).trimmed() + QLatin1Char('|')
           + scalar(QStringLiteral("SELECT WHCode FROM ZQSerialMaster WHERE CtrlNo = ?"), {number}).trimmed();
}

// The serial dialog of the first line opened with Ctrl+F9 and answered.
void ClerksSoakWindows::serialsOfLine(CBaseFormView* f, CBInputListWnd* g, const QStringList& numbers)
{
    answerSerials(numbers);
    g->Select(0, 0);
    if (!f->isAncestorOf(QApplication::focusWidget()))
        f->setFocus();
    key(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(ui().AllAnswersUsed()) << "the serial dialog opened; " << told();
    ui().Clear();
}

// One to three pieces bought, each under a serial number of its own.
void ClerksSoakWindows::serialPurchase()
{
    const int qty = pick(1, 3);
    QStringList numbers;
    for (int i = 0; i < qty; ++i)
        numbers << QStringLiteral("SN%1-%2").arg(m_seed).arg(++serials, 3, 10, QLatin1Char('0'));
    steps << QStringLiteral("purchase of %1 serial pieces %2").arg(qty).arg(numbers.join(QLatin1Char(',')));
    using P = ZQBuyingFormView;
    CBaseFormView* f = nullptr;
    const QString no = typePurchase(f, QString::fromLatin1(kSerialItem), QString::number(qty));
    ASSERT_NE(f, nullptr);
    typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, QString::number(pick(38, 42) * 100));
    serialsOfLine(f, grid(f, P::IDC_GRID), numbers);
    save("ZQAPInvoice", no);
    close();
    for (const QString& n : numbers)
        EXPECT_EQ(serialPlace(n), QStringLiteral("0|WH01")) << n.toStdString() << " in stock; " << told();
}

// A piece in stock (one given back before, now and then) sold under its number.
void ClerksSoakWindows::serialSale()
{
    QString number;
    double unused = 0;
    if (!openDocument(QStringLiteral("SELECT CtrlNo, 0 FROM ZQSerialMaster WHERE ItemCode = '%1' AND StockStatus = 0 AND WHCode = 'WH01'"
                                     " ORDER BY CtrlNo")
                          .arg(QLatin1String(kSerialItem)),
                      number, unused, [this] { serialPurchase(); }))
        return;
    steps << QStringLiteral("sale of serial piece %1").arg(number);
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kSerialItem));
    CBILLFrmBilling* f = nullptr;
    const QString no = typeSale(f, QString::fromLatin1(kSerialItem), QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    serialsOfLine(f, grid(f), {number});
    save("ZQArInvoice", no);
    steps.last() += QStringLiteral(" on %1").arg(no);
    close();
    EXPECT_EQ(serialPlace(number), QStringLiteral("2|WH01")) << "sold; " << told();
    expectValuedAlike(no, "ZQArInvoiceSub", QString::fromLatin1(kSerialItem), before);
}

// A sold piece given back on a credit note taking its invoice and its
// number: it is in stock again, to be sold once more.
void ClerksSoakWindows::serialReturn()
{
    QString number;
    double unused = 0;
    if (!openDocument(QStringLiteral("SELECT m.CtrlNo, 0 FROM ZQSerialMaster m WHERE m.ItemCode = '%1' AND m.StockStatus = 2"
                                     " AND EXISTS (SELECT 1 FROM ZQSerialTrans t JOIN ZQArInvoice h ON h.DocNo = t.DocNo"
                                     " JOIN ZQArInvoiceSub s ON s.DocNo = h.DocNo WHERE t.CtrlNo = m.CtrlNo AND h.IsCancel = 0"
                                     " AND h.ArCode = 'C0001' AND s.ItemCode = m.ItemCode AND COALESCE(s.CNQty, 0) >= 1)"
                                     " ORDER BY m.CtrlNo")
                          .arg(QLatin1String(kSerialItem)),
                      number, unused, [this] { serialSale(); }))
        return;
    // The last invoice that sold it.
    const QString bill = scalar(QStringLiteral("SELECT MAX(t.DocNo) FROM ZQSerialTrans t JOIN ZQArInvoice h ON h.DocNo = t.DocNo"
                                               " WHERE t.CtrlNo = ? AND h.IsCancel = 0"),
                                {number})
                             .trimmed();
    ASSERT_FALSE(bill.isEmpty()) << told();
    steps << QStringLiteral("serial piece %1 of %2 given back").arg(number, bill);
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kSerialItem));
    QString no;
    ZQNoteForm* f = typeReturn(kSerialItem, bill, QStringLiteral("1"), no);
    ASSERT_NE(f, nullptr);
    serialsOfLine(f, f->Grid(), {number});
    save("ZQCreditNote", no);
    steps.last() += QStringLiteral(" on %1").arg(no);
    close();
    EXPECT_EQ(serialPlace(number), QStringLiteral("0|WH01")) << "back in stock; " << told();
    expectValuedAlike(no, "ZQCreditNoteSub", QString::fromLatin1(kSerialItem), before, true);
}

// --- goods between the warehouses ---
// What each place holds of the day's goods: "warehouse|quantity|value".
QStringList ClerksSoakWindows::placesHeld()
{
    return rows(QStringLiteral("SELECT WHCode, Qty, Amount FROM ZQStkWarehouse WHERE ItemCode = ? ORDER BY WHCode, ShelfCode"),
                {QString::fromLatin1(kItem)});
}

// Some of the day's goods moved from one warehouse to the other on a
// transfer of its own; its number.
QString ClerksSoakWindows::transfer(const char* from, const char* to, int qty)
{
    using T = CICFrmStockTransfer;
    const double value = stockValue(QString::fromLatin1(kItem));
    const QStringList held = placesHeld();
    auto* t = dynamic_cast<CBaseFormView*>(open(T::kCommand));
    EXPECT_NE(t, nullptr);
    if (!t)
        return QString();
    const QString no = drawNumber(t, T::IDC_DOCNO);
    typeInto(t, T::IDC_WH_OUT, QString::fromLatin1(from));
    typeInto(t, T::IDC_SHELF_OUT, QStringLiteral("S01"));
    typeInto(t, T::IDC_WH_IN, QString::fromLatin1(to));
    typeInto(t, T::IDC_SHELF_IN, QStringLiteral("S01"));
    CBInputListWnd* g = grid(t, T::IDC_GRID);
    typeCell(g, T::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(g, T::ColQty, 0, QString::number(qty));
    click(t, T::IDC_PROCESS); // the header's places into the lines
    save("ZQStkTransfer", no);
    close();
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), value, 0.005)
        << "a transfer keeps the stock's value; the places held " << held.join(QStringLiteral(", ")).toStdString() << " -> "
        << placesHeld().join(QStringLiteral(", ")).toStdString() << "; its lines "
        << rows(QStringLiteral("SELECT MyType, WHCode, Qty, SumOfCost FROM ZQStkTransfSub3 WHERE DocNo = ? ORDER BY RowOrder"), {no})
               .join(QStringLiteral(", "))
               .toStdString()
        << "; " << told();
    return no;
}

// Goods sent to the second warehouse, and some of what it holds brought back.
void ClerksSoakWindows::transferBack()
{
    const QString item = QString::fromLatin1(kItem);
    const double second = onHand(item, QStringLiteral("WH02")), first = onHand(item, QStringLiteral("WH01"));
    if (second < 1) {
        if (first < 1) {
            purchase();
            return;
        }
        const int qty = std::min(pick(1, 3), int(first));
        steps << QStringLiteral("%1 of %2 moved to WH02").arg(qty).arg(item);
        const QString no = transfer("WH01", "WH02", qty);
        steps.last() += QStringLiteral(" on %1").arg(no);
        EXPECT_NEAR(onHand(item, QStringLiteral("WH02")), second + qty, 0.005) << told();
        return;
    }
    const int qty = std::min(pick(1, 3), int(second));
    steps << QStringLiteral("%1 of %2 moved back to WH01").arg(qty).arg(item);
    const QString no = transfer("WH02", "WH01", qty);
    steps.last() += QStringLiteral(" on %1").arg(no);
    EXPECT_NEAR(onHand(item, QStringLiteral("WH02")), second - qty, 0.005) << told();
    EXPECT_NEAR(onHand(item, QStringLiteral("WH01")), first + qty, 0.005) << told();
}

bool ClerksSoakWindows::openTransfer(const char* item, QString& no, double& qty, QString& from, QString& to, const std::function<void()>& otherwise)
{
    if (!openDocument(QStringLiteral("SELECT h.DocNo, SUM(s.Qty) FROM ZQStkTransfer h JOIN ZQStkTransfSub s ON s.DocNo = h.DocNo"
                                     " WHERE COALESCE(h.IsCancel, 0) = 0 AND s.ItemCode = '%1' GROUP BY h.DocNo HAVING COUNT(*) = 1"
                                     " ORDER BY h.DocNo")
                          .arg(QLatin1String(item)),
                      no, qty, otherwise))
        return false;
    from = scalar(QStringLiteral("SELECT FromWH FROM ZQStkTransfSub WHERE DocNo = ?"), {no}).trimmed();
    to = scalar(QStringLiteral("SELECT ToWH FROM ZQStkTransfSub WHERE DocNo = ?"), {no}).trimmed();
    return true;
}

// The transfer found again and cancelled through the window commands, or
// changed (change types into its lines) and saved to move now; whether it
// was. A refusal says why and changes nothing; none where the bar offers
// no save.
std::optional<bool> ClerksSoakWindows::transferRedone(const QString& no, bool cancel, double now,
                                                      const std::function<void(CBaseFormView*, CBInputListWnd*)>& change)
{
    const QStringList before = standing("ZQStkTransfer", no);
    using T = CICFrmStockTransfer;
    auto* f = dynamic_cast<CBaseFormView*>(open(T::kCommand));
    EXPECT_NE(f, nullptr);
    if (!f)
        return std::nullopt;
    find(no);
    EXPECT_EQ(f->GetDlgItemText(T::IDC_DOCNO).trimmed(), no) << told();
    if (cancel) {
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        QAction* cancelDocument = frame()->RecordAction(33572);
        EXPECT_TRUE(cancelDocument && cancelDocument->isEnabled()) << told();
        if (cancelDocument)
            cancelDocument->trigger();
        settle();
    } else {
        if (!enabled(ZQRecCmd::Save)) {
            steps.last() += QStringLiteral(": the bar offers no save");
            ui().Clear();
            closeWindows();
            EXPECT_EQ(standing("ZQStkTransfer", no), before) << told();
            return std::nullopt;
        }
        change(f, grid(f, T::IDC_GRID));
        bar(ZQRecCmd::Save);
    }
    ZQConsumeStockQueue(db());
    const bool done = cancel ? count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}) == 1
                             : std::abs(number(QStringLiteral("SELECT SUM(Qty) FROM ZQStkTransfSub WHERE DocNo = ?"), {no}) - now) < 0.005;
    if (!done) {
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
        EXPECT_FALSE(ui().Messages().isEmpty()) << "a refusal says why; " << told();
        EXPECT_EQ(standing("ZQStkTransfer", no), before) << "a refused change changes nothing; " << told();
    }
    ui().Clear();
    closeWindows();
    return done;
}

// A transfer of the day's goods found again and its quantity typed anew,
// or cancelled. Where the goods it brought are gone from the warehouse it
// brought them to, the form refuses, says why, and nothing changes.
void ClerksSoakWindows::transferChanged()
{
    QString no, from, to;
    double qty = 0;
    if (!openTransfer(kItem, no, qty, from, to, [this] { transferBack(); }))
        return;
    const QString item = QString::fromLatin1(kItem);
    const bool cancel = pick(0, 2) == 0;
    const int now = pick(1, 4);
    steps << QStringLiteral("transfer %1 of %2 from %3 to %4 %5").arg(no).arg(qty).arg(from, to, cancel ? QStringLiteral("cancelled")
                                                                                                          : QStringLiteral("changed to %1").arg(now));
    const double inFrom = onHand(item, from), inTo = onHand(item, to), value = stockValue(item);
    const std::optional<bool> done = transferRedone(no, cancel, now, [this, now](CBaseFormView*, CBInputListWnd* g) {
        typeCell(g, CICFrmStockTransfer::ColQty, 0, QString::number(now));
    });
    if (!done)
        return;
    const double moved = *done ? (cancel ? 0 : now) : qty;
    EXPECT_NEAR(onHand(item, from), inFrom + qty - moved, 0.005) << "the warehouse it leaves; " << told();
    EXPECT_NEAR(onHand(item, to), inTo - qty + moved, 0.005) << "the warehouse it reaches; " << told();
    EXPECT_NEAR(stockValue(item), value, 0.005) << "a transfer changed keeps the stock's value; " << told();
}

// --- receipts and payments changed after their save ---
// A receipt (a payment) of one bill found again and its money taken anew:
// the cash now a cheque of the customer's bank (the company's cheque on its
// book, for a payment) of the same amount. The money rows follow and the
// register holds the cheque; the bill owes as it did.
void ClerksSoakWindows::moneyChanged(bool receipt)
{
    const QString lines = receipt ? QStringLiteral("ZQReceiptSub1") : QStringLiteral("ZQPaymentSub");
    const QString money = receipt ? QStringLiteral("ZQRecMoney") : QStringLiteral("ZQPayMoney");
    QString no;
    double paid = 0;
    if (!cashPaidDocument(receipt, true, no, paid))
        return;
    const QString bills = receipt ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQAPInvoice");
    const QString bill = scalar(QStringLiteral("SELECT InvoiceNo FROM %1 WHERE DocNo = ?").arg(lines), {no});
    const double owed = number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {bill});
    const QString cheque = QStringLiteral("%1%2%3").arg(receipt ? "" : "9").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
    steps << QStringLiteral("%1 %2 of %3 (%4) now paid by cheque %5").arg(receipt ? "receipt" : "payment", no, bill).arg(paid, 0, 'f', 2).arg(cheque);
    if (!foundToChange(receipt ? 33148 : 33092, no))
        return;
    if (receipt)
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), paid, QString(), 0, 0});
    else
        answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, QDate::currentDate(), paid, QString(), 0, 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    const std::string said = savedAndClosed();
    EXPECT_EQ(count(money, QStringLiteral("DocNo = ? AND PaymentType = 0"), {no}), 0) << "no cash is left on it; " << said;
    EXPECT_EQ(count(receipt ? QStringLiteral("ZQChqIn") : QStringLiteral("ZQChqOut"), QStringLiteral("ChqNumber = ?"), {cheque}), 1)
        << "the register holds the cheque; " << said;
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {bill}), owed, 0.005)
        << "the bill owes as it did; " << said;
}

// Two open bills received (paid) on one document in cash, which is found
// again and the second bill taken off its lines (its number cleared): the bill
// taken off owes again what it was paid, the other stays paid.
void ClerksSoakWindows::billTakenOff(bool receipt)
{
    const QString bills = receipt ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQAPInvoice");
    const QStringList open = rows(receipt ? QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice WHERE ArCode = 'C0001' AND IsCancel = 0"
                                                           " AND BillBalance > 0 AND COALESCE(PayBillStatus, 0) = 0 ORDER BY DocNo")
                                          : QStringLiteral("SELECT DocNo, BillBalance FROM ZQAPInvoice WHERE ApCode = 'V0001' AND IsCancel = 0"
                                                           " AND BillBalance > 0 AND COALESCE(GRIRBillStatus, 0) <> 1 ORDER BY DocNo"));
    if (open.size() < 2) {
        receipt ? invoice() : purchase();
        return;
    }
    const int first = pick(0, int(open.size()) - 2);
    const QString one = open.at(first).section(QLatin1Char('|'), 0, 0), two = open.at(first + 1).section(QLatin1Char('|'), 0, 0);
    const double oneOwes = open.at(first).section(QLatin1Char('|'), 1).toDouble(), twoOwes = open.at(first + 1).section(QLatin1Char('|'), 1).toDouble();
    steps << QStringLiteral("%1 of %2 and %3 (%4, %5), then %3 taken off")
                 .arg(receipt ? "receipt" : "payment", one, two)
                 .arg(oneOwes, 0, 'f', 2)
                 .arg(twoOwes, 0, 'f', 2);
    using R = CARFrmZQReceipt1View;
    auto* f = dynamic_cast<CBaseFormView*>(this->open(receipt ? 33148 : 33092));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, R::IDC_DOCNO);
    typeInto(f, receipt ? int(R::IDC_ARCODE) : int(CAPFrmApPayment1View::IDC_APCODE), QString::fromLatin1(receipt ? kCustomer : kSupplier));
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    typeCell(g, R::ColDocNo, 0, one);
    typeCell(g, R::ColDocNo, 1, two);
    ASSERT_EQ(g->GetData(R::ColDocNo, 1).trimmed(), two) << told();
    answerCash(ZQRound(oneOwes + twoOwes, 2));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save(receipt ? "ZQReceipt1" : "ZQPayment", no);
    close();
    steps.last() += QStringLiteral(" on %1").arg(no);
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {two}), 0, 0.005) << told();

    auto* again = dynamic_cast<CBaseFormView*>(this->open(receipt ? 33148 : 33092));
    ASSERT_NE(again, nullptr);
    find(no);
    ASSERT_EQ(again->GetDlgItemText(R::IDC_DOCNO).trimmed(), no) << told();
    g = grid(again, R::IDC_GRID);
    ASSERT_EQ(g->GetData(R::ColDocNo, 1).trimmed(), two) << told();
    // The receipt keeps every Ctrl key to itself: Ctrl+Delete takes no line
    // off, and the status line says to clear the bill's number instead. The
    // payment's Ctrl+Delete takes the line off; the clerk clears the number
    // on either.
    g->setFocus();
    g->Select(R::ColDocNo, 1);
    settle();
    if (receipt) {
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        settle();
        EXPECT_EQ(g->GetData(R::ColDocNo, 1).trimmed(), two) << told();
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("RECEIPT_LINE_OFF_BY_NUMBER"))) << "the window says how; " << told();
    }
    // A key typed on the cell opens its editor afresh with that key alone.
    QTest::keyClicks(g, QStringLiteral("x"));
    settle();
    QWidget* editor = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    ASSERT_TRUE(g->GetData(R::ColDocNo, 1).trimmed().isEmpty()) << "the second bill is off the lines; " << told();
    EXPECT_NEAR(again->GetDlgItemText(R::IDC_RECEIPT).remove(QLatin1Char(',')).toDouble(), oneOwes, 0.005)
        << "what is to be paid is the bill left on it; " << told();
    ui().Clear();
    answerCash(oneOwes);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    const std::string said = savedAndClosed();
    EXPECT_EQ(count(receipt ? QStringLiteral("ZQReceiptSub1") : QStringLiteral("ZQPaymentSub"), QStringLiteral("DocNo = ?"), {no}), 1) << said;
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {two}), twoOwes, 0.005)
        << "the bill taken off owes again; " << said;
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {one}), 0, 0.005)
        << "the other stays paid; " << said;
}

// --- removed, then the next one ---
// An invoice nobody has paid or taken yet cancelled or deleted, and the
// next invoice typed at once: it takes a number of its own and a cancelled
// one keeps its number; the books stay reconciled.
void ClerksSoakWindows::removedThenNew()
{
    QString bill;
    if (!untouchedInvoice(bill, true))
        return;
    using B = CBILLFrmBilling;
    const bool cancel = pick(0, 1) == 1;
    steps << QStringLiteral("invoice %1 %2, then a new one").arg(bill, cancel ? "cancelled" : "deleted");
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    find(bill);
    ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), bill) << told();
    removeInvoiceOnScreen(bill, cancel);
    ui().Clear();
    if (HasFailure())
        return;
    close();
    // The next one, on the form opened afresh.
    const int qty = pick(1, 4);
    B* n = nullptr;
    const QString no = typeSale(n, QString::fromLatin1(kItem), QString::number(qty));
    ASSERT_NE(n, nullptr);
    save("ZQArInvoice", no);
    close();
    steps.last() += QStringLiteral(" %1 of %2").arg(no).arg(qty);
    if (cancel)
        EXPECT_NE(no, bill) << "a cancelled invoice keeps its number; " << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 0"), {no}), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ? AND COALESCE(IsCancel, 0) = 0"), {no}), 1)
        << "the new invoice keeps its tax record; " << told();
}

// --- notes on bills paid in part ---
// An invoice received in part: what it still has to give back comes back
// on one credit note, whether or not the note is above what the bill still
// owes. The bill owes no less than nothing; what the note gives beyond it
// is the customer's to take.
void ClerksSoakWindows::noteOnPartlyPaid()
{
    QString bill;
    double returnable = 0;
    if (!returnableBill(false,
                        QStringLiteral("h.BillBalance > 0 AND h.BillBalance < h.NetDebtAmount AND s.ItemCode = '%1' AND h.ArCode = 'C0001'")
                            .arg(QLatin1String(kItem)),
                        bill, returnable, [this] { payBill<CARFrmZQReceipt1View>(true); }, QStringLiteral(">= 1 AND COUNT(*) = 1")))
        return;
    const int qty = pick(1, int(returnable));
    const double owes = number(QStringLiteral("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = ?"), {bill});
    steps << QStringLiteral("credit note of %1 of %2 (owes %3)").arg(qty).arg(bill).arg(owes, 0, 'f', 2);
    QString no;
    ASSERT_NE(typeReturn(kItem, bill, QString::number(qty), no), nullptr);
    bar(ZQRecCmd::Save);
    const bool kept = count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {no}) == 1;
    const std::string said = told();
    if (!kept)
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
    else
        steps.last() += QStringLiteral(" on %1 of %2").arg(no).arg(amount("ZQCreditNote", "NetDebtAmount", no), 0, 'f', 2);
    EXPECT_TRUE(kept || !ui().Messages().isEmpty()) << "a refusal says why; " << said;
    ui().Clear();
    closeWindows();
    EXPECT_GE(number(QStringLiteral("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = ?"), {bill}), -0.005)
        << "a bill owes no less than nothing; " << said;
}

// --- orders delivered in part, then closed ---
// The order lines' cancellation form is in none of the menus the main window
// loads: the clerk runs its command as the shortcut bar does.
CMyFrmCancelPoSo* ClerksSoakWindows::openCancellation(bool purchase)
{
    using F = CMyFrmCancelPoSo;
    EXPECT_EQ(ZQRunCommand(purchase ? F::kPurchaseCommand : F::kSalesCommand), ZQCommandResult::Opened) << told();
    settle();
    return qobject_cast<F*>(activeView());
}

// An order received (invoiced) in part has what is left on it cancelled on
// the order lines' cancellation form, and the order bills' recalculation
// run: nothing of it is open afterwards, the goods on order (reserved) are
// what the open orders give, and no document takes it again.
void ClerksSoakWindows::orderClosed(bool purchase)
{
    QString order;
    double left = 0;
    const QString sql = purchase ? QStringLiteral("SELECT s.DocNo, SUM(s.RemainQty) FROM ZQPurchaseOrderSub s JOIN ZQPurchaseOrder h"
                                                  " ON h.DocNo = s.DocNo WHERE COALESCE(h.IsCancel, 0) = 0 AND %1 GROUP BY s.DocNo"
                                                  " HAVING SUM(s.RemainQty) >= 1 ORDER BY s.DocNo")
                                       .arg(notClosed(true))
                                 : QStringLiteral("SELECT s.DocNo, SUM(s.RemainQty) FROM ZQSaleOrderSub s JOIN ZQSaleOrder h"
                                                  " ON h.DocNo = s.DocNo WHERE COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.SOStatus, 0) = 0"
                                                  " AND %1 GROUP BY s.DocNo HAVING SUM(s.RemainQty) >= 1 ORDER BY s.DocNo")
                                       .arg(notClosed(false) + QStringLiteral(" AND ") + notDelivered());
    if (!openDocument(sql, order, left, [this, purchase] { purchase ? orderReceived() : orderInvoiced(); }))
        return;
    const QString lines = purchase ? QStringLiteral("ZQPurchaseOrderSub") : QStringLiteral("ZQSaleOrderSub");
    const double ordered = number(QStringLiteral("SELECT SUM(Qty) FROM %1 WHERE DocNo = ?").arg(lines), {order});
    steps << QStringLiteral("%1 %2 closed with %3 of %4 open").arg(purchase ? "purchase order" : "sales order", order).arg(left).arg(ordered);
    using F = CMyFrmCancelPoSo;
    auto* f = openCancellation(purchase);
    ASSERT_NE(f, nullptr);
    typeInto(f, F::IDC_FROM_DOCNO, order);
    typeInto(f, F::IDC_TO_DOCNO, order);
    click(f, F::IDC_LOAD);
    ASSERT_EQ(f->List()->rowCount(), 1) << "the order's open line is listed; " << told();
    EXPECT_NEAR(f->List()->item(0, F::COL_REMAIN)->text().remove(QLatin1Char(',')).toDouble(), left, 0.005) << told();
    click(f, F::IDC_SELECT_ALL);
    ui().Answer(IDYES);
    click(f, F::IDC_CANCEL_LINES);
    const QString closing = f->LastDocNo();
    ASSERT_FALSE(closing.isEmpty()) << "the cancellation is written; " << told();
    steps.last() += QStringLiteral(" on %1").arg(closing);
    ui().Clear();
    close();
    ZQConsumeStockQueue(db());
    // The cancellation leaves the order's quantities to the recount, and the
    // documents taking orders offer it until then: the clerk runs the order
    // bills' recalculation from the menu, and nothing of the order is open.
    const double stillOpen = number(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM %1 WHERE DocNo = ?").arg(lines), {order});
    EXPECT_NEAR(stillOpen, left, 0.005) << "the order itself waits for the recount; " << told();
    ui().AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgBillProcessNew*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QPushButton>(CMyDlgBillProcessNew::IDC_START)->click();
        settle();
        return int(IDCANCEL);
    });
    open(purchase ? 32997 : 32996);
    EXPECT_TRUE(ui().AllAnswersUsed()) << "the recalculation ran; " << told();
    ui().Clear();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM %1 WHERE DocNo = ?").arg(lines), {order}), 0, 0.005)
        << "nothing of the order is open once recounted; " << told();
    // The order is not offered to the next goods receipt (invoice) of the partner.
    QStringList offered;
    if (purchase) {
        using GR = CPOFrmGoodsReceive;
        auto* r = open<GR>(GR::kCommand);
        ASSERT_NE(r, nullptr);
        typeInto(r, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        AnswerPicker(ui(), {}, &offered);
        key(Qt::Key_F3, Qt::ControlModifier);
    } else {
        using B = CBILLFrmBilling;
        auto* b = open<B>(B::kCommand);
        ASSERT_NE(b, nullptr);
        typeInto(b, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        AnswerPicker(ui(), {}, &offered);
        // Ctrl+F3 then shows the output tax: left as it is.
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
        key(Qt::Key_F3, Qt::ControlModifier);
    }
    EXPECT_FALSE(offered.contains(order)) << "a closed order is offered again: " << offered.join(QLatin1Char(',')).toStdString() << "; "
                                          << told();
    ui().Clear();
    closeWindows();
    const QStringList kept = heldApart();
    ZQRecalcStockItem(db(), QString::fromLatin1(kItem));
    EXPECT_EQ(heldApart(), kept) << "what is held apart is what the open orders give; " << told();
    // Listed again, the order is not there.
    auto* again = openCancellation(purchase);
    ASSERT_NE(again, nullptr);
    typeInto(again, F::IDC_FROM_DOCNO, order);
    typeInto(again, F::IDC_TO_DOCNO, order);
    click(again, F::IDC_LOAD);
    EXPECT_EQ(again->List()->rowCount(), 0) << "a closed order has nothing left to cancel; " << told();
    ui().Clear();
    close();
}

} // namespace ZQClerksSoak
