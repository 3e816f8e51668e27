// The clerks' soak (ClerksSoak.h): the lamps' units on roads where one
// document takes another in a unit of its own: a quotation of boxes taken by
// a sales order in packs, and an issue of boxes some of whose pieces come
// back on the issue's return. What each source line has left is counted in
// its own unit, by the packing (a box twelve pieces, a pack six). A note of
// a price typed by the kilogram on a bill of rice in bags.

#include "ClerksSoak.h"

#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSubmitPrice.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "ZQFormFields.h"

namespace ZQClerksSoak {

// A quotation of one to three boxes of lamps, confirmed; a sales order takes
// it (Ctrl+F3) in packs, some or all of it. The quotation keeps in boxes what
// the packs leave of it; the order stays open for an invoice to take.
void ClerksSoakWindows::quotationOrderedInPacks()
{
    const QString item = QString::fromLatin1(kPackItem);
    const int boxes = pick(1, 3), packs = pick(1, 2 * boxes);
    // The order is refused for goods not in stock: boxes are bought first
    // where what is kept and not yet promised falls short.
    const auto free = [&] {
        ZQConsumeStockQueue(db());
        return number(QStringLiteral("SELECT COALESCE(SUM(Qty - COALESCE(ReserveQty, 0)), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {item});
    };
    for (int i = 0; i < 4 && free() < 6 * packs && !HasFatalFailure(); ++i)
        inBoxesAndPacks(true);
    if (HasFatalFailure() || free() < 6 * packs)
        return;
    steps << QStringLiteral("quotation of %1 boxes of %2 ordered as %3 packs").arg(boxes).arg(item).arg(packs);
    QString quotation;
    {
        using Q = CBILLFrmSubmitPrice;
        auto* f = open<Q>(Q::kCommand);
        ASSERT_NE(f, nullptr);
        quotation = drawNumber(f, Q::IDC_DOCNO);
        typeInto(f, Q::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), Q::ColItem, 0, item);
        typeCell(f->Grid(), Q::ColUnit, 0, QStringLiteral("BOX"));
        typeCell(f->Grid(), Q::ColQty, 0, QString::number(boxes));
        save("ZQQuotation", quotation);
        close();
        confirmQuotation(quotation);
        if (HasFatalFailure())
            return;
    }
    using O = CBILLFrmSaleOrder;
    auto* f = open<O>(O::kCommand);
    ASSERT_NE(f, nullptr);
    const QString order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
    typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
    takeWithKey({quotation}, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << "the quotation's line is taken; " << told();
    typeCell(f->Grid(), O::ColUnit, 0, QStringLiteral("PACK"));
    typeCell(f->Grid(), O::ColQty, 0, QString::number(packs));
    save("ZQSaleOrder", order);
    close();
    steps.last() += QStringLiteral(" (%1, %2)").arg(quotation, order);
    EXPECT_EQ(rows(QStringLiteral("SELECT UnitCode, Qty FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}),
              QStringList{QStringLiteral("PACK|%1").arg(packs)})
        << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQQuotationSub WHERE DocNo = ?"), {quotation}), boxes - packs / 2.0, 0.005)
        << "two packs are a box; " << told();
}

// One or two boxes of lamps issued; some of their pieces come back on the
// issue's return, typed in pieces. The issue line keeps in boxes what is
// still out, and the pieces come back at what they cost when they left.
void ClerksSoakWindows::issueReturnedInPieces()
{
    const QString item = QString::fromLatin1(kPackItem);
    const int boxes = pick(1, 2), pieces = pick(1, 12 * boxes);
    if (onHand(item, QStringLiteral("WH01")) < 12 * boxes) {
        inBoxesAndPacks(true);
        if (HasFatalFailure() || onHand(item, QStringLiteral("WH01")) < 12 * boxes)
            return;
    }
    steps << QStringLiteral("issue of %1 boxes of %2, %3 pieces returned").arg(boxes).arg(item).arg(pieces);
    QString issue;
    {
        using I = CICFrmStockIssue;
        auto* f = open<CBaseFormView>(33319);
        ASSERT_NE(f, nullptr);
        issue = drawNumber(f, I::IDC_DOCNO);
        typeCell(grid(f, I::IDC_GRID), I::ColItem, 0, item);
        typeCell(grid(f, I::IDC_GRID), I::ColUnit, 0, QStringLiteral("BOX"));
        typeCell(grid(f, I::IDC_GRID), I::ColQty, 0, QString::number(boxes));
        save("ZQStkIssue", issue);
        close();
    }
    ZQConsumeStockQueue(db());
    const double cost = number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkIssueSub WHERE DocNo = ?"), {issue});
    const QString no = returnOfIssue(issue, [&](CBInputListWnd* g) {
        using R = CICFrmStockIssueRet;
        EXPECT_EQ(g->GetRecordCount(), 1) << "the issue's line is taken; " << told();
        typeCell(g, R::ColUnit, 0, QStringLiteral("PCS"));
        typeCell(g, R::ColQty, 0, QString::number(pieces));
    });
    ASSERT_FALSE(no.isEmpty()) << told();
    steps.last() += QStringLiteral(" (%1, %2)").arg(issue, no);
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RetQty) FROM ZQStkIssueSub WHERE DocNo = ?"), {issue}), boxes - pieces / 12.0, 0.005)
        << "twelve pieces are a box; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkIssRetSub WHERE DocNo = ?"), {no}),
                ZQRound(cost * pieces / (12.0 * boxes), 2), 0.015)
        << "the pieces come back at what they cost when they left; " << told();
}

// A price lowered on a bill of rice in bags, its note's line typed by the
// kilogram (unit, kilograms and the price of one) before the bill's number,
// the supplier's or the customer's: the line keeps the kilograms at the price
// typed, and the note is their amount with its VAT.
void ClerksSoakWindows::priceNoteInKilograms()
{
    const bool supplier = pick(0, 1) == 1;
    const QString bills = supplier ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice");
    const QString notes = supplier ? QStringLiteral("ZQStkRefund") : QStringLiteral("ZQCreditNote");
    QString bill;
    double bags = 0;
    // A bill of one line of rice in bags, charged VAT on top, that no note names yet.
    if (!openDocument(QStringLiteral("SELECT h.DocNo, MAX(s.Qty) FROM %1 h JOIN %1Sub s ON s.DocNo = h.DocNo WHERE h.IsCancel = 0"
                                     " AND h.%3 = '%4' AND h.TaxType = 0 AND h.TaxAmount > 0 AND h.BillBalance > 0"
                                     " AND COALESCE(h.%5, 0) = 0 AND s.ItemCode = '%6' AND s.UnitCode = 'BAG'"
                                     " AND NOT EXISTS (SELECT 1 FROM %2Sub n JOIN %2 nh ON nh.DocNo = n.DocNo WHERE n.InvoiceNo = h.DocNo"
                                     " AND COALESCE(nh.IsCancel, 0) = 0)"
                                     " GROUP BY h.DocNo HAVING COUNT(*) = 1 ORDER BY h.DocNo")
                          .arg(bills, notes, supplier ? QStringLiteral("ApCode") : QStringLiteral("ArCode"),
                               QLatin1String(supplier ? kSupplier : kCustomer),
                               supplier ? QStringLiteral("GRIRBillStatus") : QStringLiteral("PayBillStatus"), QLatin1String(kKgItem)),
                      bill, bags, [this, supplier] { inBags(supplier); }))
        return;
    const int kg = int(bags * 25), price = pick(1, 3);
    const double net = ZQRound(kg * price * 1.07, 2);
    if (amount(supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", bill) < net)
        return;
    steps << QStringLiteral("price of %1 kg of %2 lowered by %3 a kg%4").arg(kg).arg(bill).arg(price).arg(supplier ? " (supplier)" : "");
    const QString partner = QString::fromLatin1(supplier ? kSupplier : kCustomer);
    const QString debt = QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(supplier ? "ZQAP" : "ZQAR");
    const double owed = number(debt, {partner});
    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(open(supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, partner);
    if (supplier)
        typeInto(f, N::IDC_TAXNO, QStringLiteral("CP-") + no);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
    settle();
    typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kKgItem));
    typeCell(f->Grid(), N::ColUnit, 0, QStringLiteral("KG"));
    typeCell(f->Grid(), N::ColQty, 0, QString::number(kg));
    typeCell(f->Grid(), N::ColPrice, 0, QString::number(price));
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    EXPECT_EQ(ZQFormFields::LineCode(*f->Grid(), N::ColUnit, 0), QStringLiteral("KG")) << "the unit typed; " << told();
    save(supplier ? "ZQStkRefund" : "ZQCreditNote", no);
    close();
    EXPECT_EQ(rows(QStringLiteral("SELECT UnitCode, TempQty, Price, Amount FROM %1Sub WHERE DocNo = ?").arg(notes), {no}),
              QStringList{QStringLiteral("KG|%1|%2|%3").arg(kg).arg(price).arg(kg * price)})
        << "the kilograms at the price typed; " << told();
    EXPECT_NEAR(amount(supplier ? "ZQStkRefund" : "ZQCreditNote", "NetDebtAmount", no), net, 0.005) << told();
    EXPECT_NEAR(number(debt, {partner}), owed - net, 0.005) << "the debt moves by the note; " << told();
}

} // namespace ZQClerksSoak
