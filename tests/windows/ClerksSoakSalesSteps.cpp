// The clerks' soak (ClerksSoak.h): the steps of the customers' side.

#include "ClerksSoak.h"

namespace ZQClerksSoak {

void ClerksSoakWindows::invoice()
{
    using B = CBILLFrmBilling;
    const int qty = pick(1, 4);
    steps << QStringLiteral("invoice of %1").arg(qty);
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    save("ZQArInvoice", no);
    close();
}

// One unit of an invoice comes back (CNQty: what is still returnable).
void ClerksSoakWindows::creditNote()
{
    QString bill;
    double left = 0;
    if (!openInvoice(QStringLiteral("SELECT s.DocNo, SUM(COALESCE(s.CNQty, 0)) FROM ZQArInvoiceSub s JOIN ZQArInvoice h"
                                     " ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND h.BillBalance > 0 AND s.ItemCode = '%1' AND h.ArCode = 'C0001'"
                                     " GROUP BY s.DocNo HAVING SUM(COALESCE(s.CNQty, 0)) >= 1 ORDER BY s.DocNo")
                         .arg(QLatin1String(kItem)),
                      bill, left))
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

// An invoice nobody has paid, billed or returned yet is found again and
// changed (its quantity typed anew), cancelled or deleted.
void ClerksSoakWindows::changeInvoice()
{
    QString bill;
    double left = 0;
    if (!openInvoice(QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQArInvoice h WHERE h.IsCancel = 0 AND h.ArCode = 'C0001'"
                                    " AND h.BillBalance = h.NetDebtAmount AND h.BillBalance > 0 AND COALESCE(h.PayBillStatus, 0) = 0"
                                    " AND NOT EXISTS (SELECT 1 FROM ZQArInvoiceSub s WHERE s.DocNo = h.DocNo"
                                    " AND (COALESCE(s.CNQty, 0) <> s.Qty OR s.ItemCode <> 'SOAK-1')) ORDER BY h.DocNo"),
                     bill, left))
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
        typeCell(grid(f), B::ColQty, 0, QString::number(qty));
        bar(ZQRecCmd::Save);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}), qty) << told();
        break;
    }
    case 1:
        steps << QStringLiteral("invoice %1 cancelled").arg(bill);
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {bill}), 1) << told();
        break;
    default:
        steps << QStringLiteral("invoice %1 deleted").arg(bill);
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {bill}), 0) << told();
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
    using B = CBILLFrmBilling;
    const int qty = std::min(pick(1, 5), int(left));
    steps << QStringLiteral("sale of %1 of lot %2").arg(qty).arg(lot);
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kLotItem));
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    ZQAnswerLotOut(ui(), lot);
    lotOfLine(f, grid(f));
    save("ZQArInvoice", no);
    close();
}

// One piece of a lot sale given back into the lot it left, as the credit
// note's lot dialog offers it.
void ClerksSoakWindows::lotReturn()
{
    QString bill;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT s.DocNo, SUM(COALESCE(s.CNQty, 0)) FROM ZQArInvoiceSub s JOIN ZQArInvoice h"
                                     " ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND h.BillBalance > 0 AND s.ItemCode = 'SOAK-LOT'"
                                     " GROUP BY s.DocNo HAVING SUM(COALESCE(s.CNQty, 0)) >= 1 ORDER BY s.DocNo"),
                      bill, left, [this] { lotSale(); }))
        return;
    using N = ZQNoteForm;
    steps << QStringLiteral("one of lot sale %1 given back").arg(bill);
    auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kLotItem));
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    QString offered;
    ZQAnswerLotAsOffered(ui(), offered);
    lotOfLine(f, f->Grid());
    const QString sold = scalar(QStringLiteral("SELECT MIN(LotNumber) FROM ZQLotOut WHERE DocNo = ?"), {bill});
    EXPECT_EQ(offered.trimmed(), sold) << "the lot the sale took is offered; " << told();
    save("ZQCreditNote", no);
    close();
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

} // namespace ZQClerksSoak
