// The clerks' soak (ClerksSoak.h): documents that come later than their date
// or change what others were costed by: purchases and sales dated some days
// back, among the ones already kept; a purchase whose goods were sold since
// found again at another price; notes that correct a price on either side;
// a bag of a sale in bags given back; a piece of a lot sent back to the
// supplier it was bought from; a lot sale found again and its quantity
// changed; a lot moved to the second warehouse sold from there.

#include "ClerksSoak.h"

#include "CBILLFrmArDeposit.h"
#include "CPOFrmInvCreditNote.h"

namespace ZQClerksSoak {

// A purchase (a sale) of the day's goods dated some days back, after the
// opening stock but before what was kept since: the later lines are costed
// again around it. A sale so dated takes its goods out at the cost of its
// day, and its voucher moves the stock account by that cost.
void ClerksSoakWindows::backdated(bool purchase)
{
    const QDate date = QDate::currentDate().addDays(-pick(1, 9));
    const int qty = purchase ? pick(2, 6) : pick(1, 2);
    const QString price = QString::number(purchase ? pick(55, 65) * 10 : pick(9, 12) * 100);
    steps << QStringLiteral("%1 of %2 at %3 dated %4").arg(purchase ? "purchase" : "sale").arg(qty).arg(price, date.toString(Qt::ISODate));
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kItem));
    QString no;
    if (purchase) {
        using P = ZQBuyingFormView;
        auto* f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        no = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, date);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        typeCell(grid(f, P::IDC_GRID), P::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f, P::IDC_GRID), P::ColQty, 0, QString::number(qty));
        typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, price);
        save("ZQAPInvoice", no);
    } else {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, date);
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, QString::number(qty));
        typeCell(grid(f), B::ColPrice, 0, price);
        save("ZQArInvoice", no);
    }
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM %1 WHERE DocNo = ?").arg(purchase ? "ZQAPInvoice" : "ZQArInvoice"), {no}).left(10),
              date.toString(QStringLiteral("yyyy/MM/dd")))
        << "kept on the day typed; " << told();
    if (!purchase)
        expectValuedAlike(no, "ZQArInvoiceSub", QString::fromLatin1(kItem), before, false, true);
}

// A purchase of the day's goods, paid, returned or noted since or not,
// found again and its price typed anew: the stock's value and what the
// later lines were costed at follow, and their vouchers with them, and the
// bill owes what it owed by as much more (less) as it now comes to. Where
// the form refuses (something later uses it), it says why and nothing
// changes.
void ClerksSoakWindows::purchaseRepriced()
{
    QString bill;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQAPInvoice h WHERE h.IsCancel = 0 AND h.ApCode = 'V0001'"
                                     " AND COALESCE(h.GRIRBillStatus, 0) = 0 AND h.BillType = 1 AND NOT EXISTS (SELECT 1 FROM ZQAPInvoiceSub s"
                                     " WHERE s.DocNo = h.DocNo AND s.ItemCode <> 'SOAK-1') ORDER BY h.DocNo"),
                      bill, left, [this] { purchase(); }))
        return;
    const double net = amount("ZQAPInvoice", "NetDebtAmount", bill);
    using P = ZQBuyingFormView;
    const QString price = QString::number(pick(50, 70) * 10);
    steps << QStringLiteral("purchase %1 repriced at %2").arg(bill, price);
    const QStringList before = standing("ZQAPInvoice", bill);
    auto* f = foundToChange(CPOFrmPurchase::kCommand, bill, "ZQAPInvoice", before);
    if (!f)
        return;
    typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, price);
    bar(ZQRecCmd::Save);
    const double stored = number(QStringLiteral("SELECT MAX(Price) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {bill});
    if (std::abs(stored - price.toDouble()) > 0.005) {
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
        EXPECT_FALSE(ui().Messages().isEmpty()) << "a refusal says why; " << told();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(standing("ZQAPInvoice", bill), before) << "a refused change changes nothing; " << told();
        return;
    }
    ui().Clear();
    closeWindows();
    const double now = amount("ZQAPInvoice", "NetDebtAmount", bill);
    steps.last() += QStringLiteral(": %1 from %2").arg(now, 0, 'f', 2).arg(net, 0, 'f', 2);
    EXPECT_NEAR(amount("ZQAPInvoice", "BillBalance", bill), left + now - net, 0.005) << "the bill owes the change besides; " << told();
}

// A note that corrects the price of an invoice's line of the day's goods
// (of one piece of a purchase's): the customer's credit note and the
// supplier's return note of a wrong price, the debit notes of either side of
// a price raised, each of its price of a piece. The note's type is chosen
// first, then the line typed.
void ClerksSoakWindows::priceNote(bool supplier, bool debit)
{
    QString bill;
    double left = 0;
    const QString open =
        supplier ? QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQAPInvoice h WHERE h.IsCancel = 0 AND h.ApCode = 'V0001'"
                                  " AND COALESCE(h.GRIRBillStatus, 0) = 0 AND h.BillBalance > %1 AND EXISTS (SELECT 1 FROM ZQAPInvoiceSub s"
                                  " WHERE s.DocNo = h.DocNo AND s.ItemCode = 'SOAK-1') ORDER BY h.DocNo")
                 : QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQArInvoice h WHERE h.IsCancel = 0 AND h.ArCode = 'C0001'"
                                  " AND h.TaxType = 0 AND h.TaxAmount > 0 AND h.BillBalance > %1 AND EXISTS (SELECT 1 FROM ZQArInvoiceSub s"
                                  " WHERE s.DocNo = h.DocNo AND s.ItemCode = 'SOAK-1') ORDER BY h.DocNo");
    // A credit of a price takes no more off than the bill still owes; the
    // bill charged VAT on top of its price (not a zero-rated sale nor one at
    // a price with VAT in it).
    if (!openDocument(open.arg(debit ? -1 : 500), bill, left, [this, supplier] { supplier ? purchase() : invoice(); }))
        return;
    // A credit's price now and then typed before the invoice's number, and
    // now and then dearer than the piece was sold or bought at: the line
    // takes no more than the invoice line's price less what earlier notes of
    // a price took off it.
    const bool priceFirst = !debit && pick(0, 1) == 1;
    const bool dearer = !debit && pick(0, 3) == 0;
    const double sold = number(QStringLiteral("SELECT MAX(Price) FROM %1 WHERE DocNo = ? AND ItemCode = 'SOAK-1'")
                                   .arg(supplier ? QStringLiteral("ZQAPInvoiceSub") : QStringLiteral("ZQArInvoiceSub")),
                               {bill});
    const QString price = QString::number(dearer ? sold + pick(1, 5) * 100 : pick(1, 10) * 10);
    // What earlier notes of a price took off it is given back no more.
    const double earlier = number(QStringLiteral("SELECT COALESCE(SUM(s.Price), 0) FROM %1Sub s JOIN %1 h ON h.DocNo = s.DocNo"
                                                 " WHERE s.InvoiceNo = ? AND h.CauseType = 1 AND COALESCE(h.IsCancel, 0) = 0")
                                      .arg(supplier ? QStringLiteral("ZQStkRefund") : QStringLiteral("ZQCreditNote")),
                                  {bill});
    const double room = std::max(0.0, ZQRound(sold - earlier, 2));
    const double held = debit ? price.toDouble() : std::min(price.toDouble(), room);
    steps << QStringLiteral("%1 of %2 on %3").arg(debit ? "price raised" : "price corrected", price, bill)
                 + (supplier ? QStringLiteral(" (supplier)") : QString()) + (priceFirst ? QStringLiteral(", typed first") : QString());
    using N = ZQNoteForm;
    const quint32 command = supplier ? (debit ? CPOFrmInvCreditNote::kCommand : CPOFrmStkRefund::kCommand)
                                     : (debit ? CBILLFrmArDeposit::kCommand : CBILLFrmInvCreditNote::kCommand);
    const char* header = supplier ? (debit ? "ZQDebitNote2" : "ZQStkRefund") : (debit ? "ZQDebitNote1" : "ZQCreditNote");
    const QString partner = QString::fromLatin1(supplier ? kSupplier : kCustomer);
    const char* debts = supplier ? "ZQAP" : "ZQAR";
    const double owed = number(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(QLatin1String(debts)), {partner});
    const double onHandBefore = onHand(QString::fromLatin1(kItem));
    auto* f = qobject_cast<N*>(this->open(command));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, partner);
    if (supplier)
        typeInto(f, N::IDC_TAXNO, QLatin1String(debit ? "DP-" : "CP-") + no);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
    settle();
    if (supplier && !debit)
        typeCell(static_cast<CPOFrmStkRefund*>(f)->InvoiceGrid(), CPOFrmStkRefund::InvNo, 0, bill);
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
    if (priceFirst)
        typeCell(f->Grid(), N::ColPrice, 0, price);
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    // The customer's note of a price holds the invoice line's whole quantity;
    // the supplier's takes one piece.
    if (supplier)
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    const double qty = f->Grid()->GetData(N::ColQty, 0).remove(QLatin1Char(',')).toDouble();
    if (!priceFirst)
        typeCell(f->Grid(), N::ColPrice, 0, price);
    if (!debit && price.toDouble() > room + 0.005)
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('|')).contains(ZQRes(QStringLiteral("INCORRECT_CREDIT_PRICE")))) << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    if (count(QString::fromLatin1(header), QStringLiteral("DocNo = ?"), {no}) == 0) {
        // Refused (what it credits is more than the bill has left): it says why.
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
        EXPECT_FALSE(ui().Messages().isEmpty()) << "a refusal says why; " << told();
        ui().Clear();
        closeWindows();
        return;
    }
    close();
    const double net = amount(header, "NetDebtAmount", no);
    steps.last() += QStringLiteral(": %1 of %2").arg(net, 0, 'f', 2).arg(qty);
    // A bill less a discount on the whole bill: the supplier's note takes its
    // share of it (each piece's price comes off at what the bill's discount
    // left of it), the customer's the price whole; never more than the price.
    const char* billTable = supplier ? "ZQAPInvoice" : "ZQArInvoice";
    const double sum = amount(billTable, "SumOfItemAmount", bill);
    const double share = sum > 0 ? amount(billTable, "AfterDiscount", bill) / sum : 1.0;
    if (share > 1 - 1e-9) {
        EXPECT_NEAR(net, ZQRound(qty * held * 1.07, 2), 0.005) << "the price of each and its VAT; " << told();
    } else {
        EXPECT_LE(net, ZQRound(qty * held * 1.07, 2) + 0.005) << "no more than the price of each and its VAT; " << told();
        EXPECT_GE(net, ZQRound(qty * held * share * 1.07, 2) - 0.02) << "at least what the bill's discount left of it; " << told();
    }
    if (!debit) {
        EXPECT_GE(amount(supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", bill), -0.005)
            << "a bill is never credited below nothing; " << told();
        EXPECT_LE(number(QStringLiteral("SELECT SUM(s.Price) FROM %1Sub s JOIN %1 h ON h.DocNo = s.DocNo WHERE s.InvoiceNo = ?"
                                        " AND h.CauseType = 1 AND COALESCE(h.IsCancel, 0) = 0")
                             .arg(QLatin1String(header)),
                         {bill}),
                  sold + 0.005)
            << "the notes of a price give back no more than it was sold at between them; " << told();
    }
    EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(QLatin1String(debts)), {partner}),
                debit ? owed + net : owed - net, 0.005)
        << "the debt moves by the note; " << told();
    EXPECT_NEAR(onHand(QString::fromLatin1(kItem)), onHandBefore, 0.005) << "a price note moves no goods; " << told();
}

// A bag of a sale in bags given back on a credit note: the invoice line's
// unit comes with it, the 25 kilograms go back into the stock at what they
// left it at.
void ClerksSoakWindows::bagReturn()
{
    QString bill;
    double left = 0;
    if (!returnableBill(false, QStringLiteral("h.BillBalance > 1500 AND s.ItemCode = 'SOAK-KG' AND s.UnitCode = 'BAG'"), bill, left,
                        [this] { inBags(false); }))
        return;
    steps << QStringLiteral("a bag of %1 given back").arg(bill);
    const double kilos = onHand(QString::fromLatin1(kKgItem));
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kKgItem));
    QString no;
    ASSERT_NE(typeReturn(kKgItem, bill, QStringLiteral("1"), no, "BAG"), nullptr);
    save("ZQCreditNote", no);
    close();
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(onHand(QString::fromLatin1(kKgItem)), kilos + 25, 0.005) << "a bag is 25 kg; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Amount) FROM ZQCreditNoteSub WHERE DocNo = ?"), {no}),
                number(QStringLiteral("SELECT MAX(Price) FROM ZQArInvoiceSub WHERE DocNo = ? AND UnitCode = 'BAG'"), {bill}), 0.005)
        << "a bag at the bag's price; " << told();
    expectValuedAlike(no, "ZQCreditNoteSub", QString::fromLatin1(kKgItem), before, true);
}

// One piece of a lot bought from the supplier sent back on the supplier's
// return note, out of that lot (its dialog, Shift+F9): the lot and the
// warehouse hold one less, at the cost the note's lines and its voucher say.
void ClerksSoakWindows::lotSentBack()
{
    QString bill;
    double left = 0;
    if (!returnableBill(true,
                        QStringLiteral("COALESCE(h.GRIRBillStatus, 0) = 0 AND h.ApCode = 'V0001' AND s.ItemCode = 'SOAK-LOT'"
                                       " AND EXISTS (SELECT 1 FROM ZQLotMaster m WHERE m.DocNo = s.DocNo AND m.WHCode = 'WH01' AND m.BalQty >= 1)"),
                        bill, left, [this] { lotPurchase(); }))
        return;
    const QString lot = scalar(QStringLiteral("SELECT MIN(LotNumber) FROM ZQLotMaster WHERE DocNo = ? AND WHCode = 'WH01' AND BalQty >= 1"),
                               {bill})
                            .trimmed();
    steps << QStringLiteral("one of lot %1 of %2 sent back").arg(lot, bill);
    const auto inLot = [this, &lot] {
        return number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH01'"
                                     " AND LotNumber = ?"),
                      {lot});
    };
    const double held = inLot();
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kLotItem));
    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(open(CPOFrmStkRefund::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kSupplier));
    typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
    typeCell(static_cast<CPOFrmStkRefund*>(f)->InvoiceGrid(), CPOFrmStkRefund::InvNo, 0, bill);
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kLotItem));
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    ZQAnswerLotOut(ui(), lot);
    lotOfLine(f, f->Grid());
    save("ZQStkRefund", no);
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(LotNumber) FROM ZQLotOut WHERE DocNo = ?"), {no}).trimmed(), lot) << told();
    EXPECT_NEAR(inLot(), held - 1, 0.005) << "the lot holds one less; " << told();
    expectValuedAlike(no, "ZQStkRefundSub", QString::fromLatin1(kLotItem), before);
}

// The lots of the lot-kept goods in a warehouse, each with its balance.
QStringList ClerksSoakWindows::lotsHeld(const char* warehouse)
{
    return rows(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = ?"
                               " GROUP BY LotNumber HAVING SUM(BalQty) <> 0 ORDER BY LotNumber"),
                {QString::fromLatin1(warehouse)});
}

// A sale from a lot nobody has paid, billed or given back yet, found again
// and its quantity typed anew, the lot answered again in its dialog: the lot
// holds what it held before the sale less the new quantity. Where the form
// refuses, it says why and nothing changes.
void ClerksSoakWindows::lotSaleChanged()
{
    QString bill;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQArInvoice h WHERE h.IsCancel = 0 AND h.ArCode = 'C0001'"
                                     " AND h.BillBalance = h.NetDebtAmount AND h.BillBalance > 0 AND COALESCE(h.PayBillStatus, 0) = 0"
                                     " AND EXISTS (SELECT 1 FROM ZQArInvoiceSub s WHERE s.DocNo = h.DocNo AND s.ItemCode = 'SOAK-LOT')"
                                     " AND NOT EXISTS (SELECT 1 FROM ZQArInvoiceSub s WHERE s.DocNo = h.DocNo"
                                     " AND (COALESCE(s.CNQty, 0) <> s.Qty OR s.ItemCode <> 'SOAK-LOT')) ORDER BY h.DocNo"),
                      bill, left, [this] { lotSale(); }))
        return;
    const QString lot = scalar(QStringLiteral("SELECT MIN(LotNumber) FROM ZQLotOut WHERE DocNo = ?"), {bill}).trimmed();
    const double had = number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill});
    // Sold from the first warehouse or, of a lot moved there, the second.
    const QString place = scalar(QStringLiteral("SELECT MAX(WHCode) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}).trimmed();
    const auto inLot = [this, &lot, &place] {
        return number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = ?"
                                     " AND LotNumber = ?"),
                      {place, lot});
    };
    const double held = inLot() + had;
    if (lot.isEmpty() || held < 1)
        return lotSale();
    const int qty = std::min(pick(1, 5), int(held));
    steps << QStringLiteral("lot sale %1 of %2 from lot %3 changed to %4").arg(bill).arg(had).arg(lot).arg(qty);
    const QStringList before = standing("ZQArInvoice", bill);
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    find(bill);
    ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), bill) << told();
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    ZQAnswerLotOut(ui(), lot);
    lotOfLine(f, grid(f));
    bar(ZQRecCmd::Save);
    if (std::abs(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}) - qty) > 0.005) {
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
        EXPECT_FALSE(ui().Messages().isEmpty()) << "a refusal says why; " << told();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(standing("ZQArInvoice", bill), before) << "a refused change changes nothing; " << told();
        return;
    }
    ui().Clear();
    closeWindows();
    EXPECT_EQ(rows(QStringLiteral("SELECT LotNumber, LotQty FROM ZQLotOut WHERE DocNo = ?"), {bill}).join(QStringLiteral(", ")),
              QStringLiteral("%1|%2").arg(lot, scalar(QStringLiteral("SELECT LotQty FROM ZQLotOut WHERE DocNo = ?"), {bill})))
        << "one lot taken; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(LotQty) FROM ZQLotOut WHERE DocNo = ?"), {bill}), qty, 0.005) << told();
    EXPECT_NEAR(inLot(), held - qty, 0.005) << "the lot holds what the new quantity left; " << told();
}

// Some of a lot that was moved to the second warehouse sold from there,
// from that lot: the second warehouse's lot holds what is left, the first's
// is as it was.
void ClerksSoakWindows::lotSaleFromSecond()
{
    QString lot;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH02'"
                                     " GROUP BY LotNumber HAVING SUM(BalQty) >= 1 ORDER BY LotNumber"),
                      lot, left, [this] { lotTransfer(); }))
        return;
    const int qty = std::min(pick(1, 3), int(left));
    steps << QStringLiteral("sale of %1 of lot %2 from WH02").arg(qty).arg(lot);
    const QStringList first = lotsHeld("WH01");
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kLotItem));
    using B = CBILLFrmBilling;
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kLotItem));
    typeCell(grid(f), B::ColWH, 0, QStringLiteral("WH02"));
    typeCell(grid(f), B::ColShelf, 0, QStringLiteral("S01"));
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    ZQAnswerLotOut(ui(), lot);
    lotOfLine(f, grid(f));
    save("ZQArInvoice", no);
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WHCode FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}).trimmed(), QStringLiteral("WH02")) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH02'"
                                      " AND LotNumber = ?"),
                       {lot}),
                left - qty, 0.005)
        << "the second warehouse's lot holds what is left; " << told();
    EXPECT_EQ(lotsHeld("WH01"), first) << "the first warehouse's lots are as they were; " << told();
    expectValuedAlike(no, "ZQArInvoiceSub", QString::fromLatin1(kLotItem), before);
}

} // namespace ZQClerksSoak
