// The wholesaler of canned fish selling at VAT-included prices: the
// wholesale group's price sheet, discounts on the line and on the bill
// (a percentage pair and an amount), a quotation taken by a sales order and
// delivered in two parts with the rest of one line let go, invoices of the
// deliveries, a credit note of part of a discounted invoice, a debit note, a
// receipt of two invoices less the note with 3 % withheld; on the buying
// side a supplier's bill with a bill discount, VAT included, a return of part
// of it and its payment with 3 % withheld. Every step through the main
// window on fixed dates in December 2026; after each the books check finds
// the books agreeing with themselves, and each figure is the one worked out
// by hand with the test.
//
// The company (on top of the wholesaler's canned fish, 80.00 a piece at cost):
//   prices include VAT 7 %; the bill discount and the line discount are the clerk's to give
//   customer C0001 in group WS, billed VAT included; the group's sheet: a carton 1,284.00
//     (1,200.00 + 84.00), a pack 674.10 (630.00 + 44.10)
//   VAT of a VAT-included amount A: A x 7 / 107 rounded to the satang; before VAT: A less it

#include "DiscountsVatIncludedTrial34Windows.h"

namespace ZQWholesalerMonthTrial20 {

// The sales road, VAT included (figures at the top):
//   opening stock 600 pieces at 80.00 = 48,000.00 (1 December)
//   quotation (2 December): 10 CTN at the sheet's 1,284.00 = 12,840.00; 10 PCK at 674.10 less
//     "5%" = 6,741.00 - 337.05 = 6,403.95; confirmed; the order (3 December) takes it
//   delivery 1 (4 December): 6 CTN and 4 PCK = 96 pieces; the packs' rest (6) let go
//   delivery 2 (5 December): the 4 CTN left = 48 pieces
//   invoice 1 of delivery 1 (6 December): 6 CTN = 7,704.00; 4 PCK = 2,696.40 less 5 % 134.82
//     = 2,561.58; goods 10,265.58; the bill's "5%,3%" (8 % of the goods, not compounded) 821.25;
//     9,444.33 VAT included: VAT 9,444.33 x 7 / 107 = 617.85, before VAT 8,826.48
//     the lines' share of the bill discount: 7,704.00 x 821.25 / 10,265.58 = 616.33, the cartons
//     7,087.67 (before VAT 6,624.00); the packs 204.92, 2,356.66 (before VAT 2,202.49)
//     cost 96 x 80.00 = 7,680.00
//   invoice 2 of delivery 2 (7 December): 4 CTN = 5,136.00 less the bill's "200" = 4,936.00:
//     VAT 322.92, before VAT 4,613.08; cost 48 x 80.00 = 3,840.00
TEST_P(DiscountsVatIncludedTrial34Windows, AQuotationsOrderDeliveredInTwoPartsIsInvoicedWithBillDiscountsToTheSatang)
{
    QString invoice1, invoice2;
    sellTheOrderInTwoDeliveries(invoice1, invoice2);
}

// The notes of the two invoices (the sales road of the first test before them):
//   credit note 1 (8 December), goods back: 2 PCK of invoice 1 at 674.10 less 5 % = 1,280.79,
//     less the invoice's "5%,3%" (8 %, 102.46) = 1,178.33 VAT included: VAT 77.09, before 1,101.24;
//     back 12 pieces at their cost 80.00 = 960.00
//   credit note 2 (9 December), the price: the 6 CTN of invoice 1 each 10.70 less = 64.20, less
//     8 % (5.14) = 59.06: VAT 3.86, before 55.20; a price above the invoice's 1,284.00 is refused
//     (INCORRECT_CREDIT_PRICE) and set back to it
//   debit note (10 December), the price: the 4 CTN of invoice 2 each 5.35 more = 21.40; the
//     invoice's discount (an amount, 200.00 on its 5,136.00) shares 0.83 of it: 20.57 VAT included:
//     VAT 1.35, before 19.22
//   the customer owes 14,380.33 - 1,178.33 - 59.06 + 20.57 = 13,163.51
TEST_P(DiscountsVatIncludedTrial34Windows, NotesOfDiscountedInvoicesCreditAndChargeTheirShareOfTheBillDiscount)
{
    QString invoice1, invoice2;
    sellTheOrderInTwoDeliveries(invoice1, invoice2);
    ASSERT_FALSE(HasFatalFailure());
    using N = ZQNoteForm;
    ASSERT_FALSE(twoPacksBack(invoice1).isEmpty());
    {
        SCOPED_TRACE("the price corrected");
        QString no;
        auto* n = beginNote(CBILLFrmInvCreditNote::kCommand, dec(9), 1, invoice1, no);
        ASSERT_NE(n, nullptr);
        noteLine(n, 0, invoice1, "CTN", "6", "1300");
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("INCORRECT_CREDIT_PRICE")))) << told();
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "1,284.00") << "set back to the invoice's; " << told();
        ui().Clear();
        typeCell(n->Grid(), N::ColPrice, 0, QStringLiteral("10.70"));
        EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), "59.06") << told();
        save("ZQCreditNote", no);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{55.20, 3.86})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 -59.06", "2160 3.86", "4100 55.20"})) << told();
        EXPECT_EQ(owes(), 13142.94);
        expectFigures({468, 0, 0, 37440, 0, 0, 0}, "the price corrected");
    }
    {
        SCOPED_TRACE("debit note");
        QString no;
        auto* n = beginNote(CBILLFrmArDeposit::kCommand, dec(10), 1, invoice2, no);
        ASSERT_NE(n, nullptr);
        noteLine(n, 0, invoice2, "CTN", "4", "5.35");
        EXPECT_EQ(s(n->Grid()->GetData(N::ColAmount, 0).trimmed()), "21.40") << told();
        EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), "20.57") << told();
        save("ZQDebitNote1", no);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{19.22, 1.35})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 20.57", "2160 -1.35", "4100 -19.22"})) << told();
        EXPECT_EQ(owes(), 13163.51);
        expectFigures({468, 0, 0, 37440, 0, 0, 0}, "the debit note");
    }
}

// The customer pays the two invoices less the credit note of the packs (the
// sales road and that note of the tests above before it), 3 % withheld:
//   before VAT 8,826.48 + 4,613.08 - 1,101.24 = 12,338.32; withheld 3 % = 370.15
//   received in cash 9,444.33 + 4,936.00 - 1,178.33 - 370.15 = 12,831.85
//   Dr 1110 12,831.85 + Dr 1180 (withheld from us) 370.15 = Cr 1130 13,202.00; the customer owes nothing
TEST_P(DiscountsVatIncludedTrial34Windows, TwoInvoicesLessTheCreditNoteAreReceivedWithThreePercentWithheld)
{
    QString invoice1, invoice2;
    sellTheOrderInTwoDeliveries(invoice1, invoice2);
    ASSERT_FALSE(HasFatalFailure());
    const QString back = twoPacksBack(invoice1);
    ASSERT_FALSE(back.isEmpty());
    using R = CARFrmZQReceipt1View;
    QString no;
    auto* f = receiveDocument(QString::fromLatin1(kCustomer), invoice1, QString(), no);
    ASSERT_NE(f, nullptr);
    typeDate(f, R::IDC_DOCDATE, dec(20));
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    typeCell(g, R::ColDocNo, 1, invoice2);
    typeCell(g, R::ColDocNo, 2, back);
    ASSERT_EQ(g->GetRecordCount(), 3) << told();
    EXPECT_EQ(s(g->GetData(R::ColPay, 2).trimmed()), "1,178.33") << told();
    EXPECT_EQ(s(f->GetDlgItemText(R::IDC_TOTAL).trimmed()), "13,202.00") << "the note comes off; " << told();
    answerWithholding(12338.32, false);
    key(Qt::Key_F6);
    answerCash(QStringLiteral("12831.85"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    EXPECT_EQ(amount("ZQReceipt1", "SumOfWTax", no), 370.15) << told();
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 12831.85", "1130 -13202.00", "1180 370.15"})) << told();
    EXPECT_EQ(owes(), 0) << told();
    for (const QString& doc : {invoice1, invoice2})
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", doc), 0) << s(doc) << " paid whole; " << told();
    expectFigures({468, 0, 0, 37440, 0, 0, 0}, "the receipt");
}

// What a receipt of part of an invoice leaves a clerk to do with it (the
// sales road of the first test before it):
//   receipt (20 December) of 2,000.00 in cash on invoice 2 (4,936.00): it owes 2,936.00, the
//     customer 12,380.33
//   invoice 2 changed (its bill discount 300.00 typed): refused, part paid (NOT_EDIT_BILLBALANCE);
//     cancelled: refused (CANNOT_CANCEL); it stays 4,936.00
//   invoice 1, nothing paid or credited, cancelled: its 96 pieces back at 7,680.00 (552 pieces,
//     44,160.00), its tax record cancelled, the customer owes 2,936.00; the order's lines it took
//     are open again (6 CTN and 4 PCK, 96 pieces to go out)
TEST_P(DiscountsVatIncludedTrial34Windows, AnInvoicePartPaidIsNeitherChangedNorCancelledAndAnUnpaidOneIsCancelledWhole)
{
    QString invoice1, invoice2;
    sellTheOrderInTwoDeliveries(invoice1, invoice2);
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    {
        SCOPED_TRACE("part received");
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* f = receiveDocument(QString::fromLatin1(kCustomer), invoice2, QStringLiteral("2000"), no);
        ASSERT_NE(f, nullptr);
        typeDate(f, R::IDC_DOCDATE, dec(20));
        answerCash(QStringLiteral("2000"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice2), 2936) << told();
        EXPECT_EQ(owes(), 12380.33);
        expectFigures({456, 0, 0, 36480, 0, 0, 0}, "the part received");
    }
    {
        SCOPED_TRACE("the part-paid invoice changed");
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(invoice2);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), invoice2) << told();
        ui().Clear();
        typeOver(f, B::IDC_DISCOUNT, QStringLiteral("300"));
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOT_EDIT_BILLBALANCE")))) << told();
        ui().Clear();
        ui().Answer(IDNO);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", invoice2), 4936) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice2), 2936) << told();
        EXPECT_TRUE(cancelFound(B::kCommand, invoice2).contains(ZQRes(QStringLiteral("CANNOT_CANCEL")))) << told();
        EXPECT_EQ(amount("ZQArInvoice", "IsCancel", invoice2), 0) << told();
        expectFigures({456, 0, 0, 36480, 0, 0, 0}, "the part-paid invoice left as it was");
    }
    {
        SCOPED_TRACE("the unpaid invoice cancelled");
        cancelFound(B::kCommand, invoice1);
        EXPECT_EQ(amount("ZQArInvoice", "IsCancel", invoice1), 1) << told();
        EXPECT_EQ(taxRecord("ZQOutputTax", invoice1), (std::pair<double, double>{0, 0})) << "its tax record cancelled; " << told();
        EXPECT_EQ(owes(), 2936);
        expectFigures({552, 0, 0, 44160, 0, 0, 96}, "the unpaid invoice cancelled");
    }
}

// The buying side, the supplier billing VAT included with a bill discount:
//   bill (11 December) of 20 CTN at 1,070.00 = 21,400.00 less the bill's "2%" 428.00 = 20,972.00:
//     VAT 20,972.00 x 7 / 107 = 1,372.00, before VAT 19,600.00; in 240 pieces at 19,600.00 (the
//     line's 20,000.00 before VAT less its share of the discount, 400.00)
//     Dr 1150 19,600.00 + Dr 1160 1,372.00 = Cr 2110 20,972.00; the same when changed and saved again
//   return note (12 December) of 5 CTN of the bill: 5,350.00 less the bill's 2 % (107.00) = 5,243.00:
//     VAT 343.00, before VAT 4,900.00; out 60 pieces at what they came in at, 4,900.00; left 180
//     pieces, 14,700.00
//     Dr 2110 5,243.00 = Cr 1150 4,900.00 + Cr 1160 343.00; the supplier is owed 15,729.00
//   payment (15 December), 3 % withheld of 19,600.00 - 4,900.00 = 14,700.00: 441.00; in cash 15,288.00
TEST_P(DiscountsVatIncludedTrial34Windows, ASuppliersDiscountedBillVatIncludedIsReturnedInPartAndPaidWithThreePercentWithheld)
{
    const QString fish = QString::fromLatin1(kFish), vendor = QString::fromLatin1(kSupplier);
    QString bill, back;
    {
        SCOPED_TRACE("bill");
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        ASSERT_NE(f, nullptr);
        bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, vendor);
        typeDate(f, P::IDC_DOCDATE, dec(11));
        typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_TAXTYPE), 1);
        typeCell(f->Grid(), P::ColItem, 0, fish);
        typeCell(f->Grid(), P::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("20"));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("1070"));
        EXPECT_EQ(s(typeBillDiscount(f, P::CMD_DISCOUNT_WORD, QStringLiteral("2%"))), "428.00") << told();
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_TAXAMOUNT).trimmed()), "1,372.00") << told();
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_NET).trimmed()), "20,972.00") << told();
        save("ZQAPInvoice", bill);
        close();
        EXPECT_EQ(amount("ZQAPInvoice", "TaxType", bill), 1) << "the supplier bills VAT included; " << told();
        EXPECT_EQ(taxRecord("ZQInputTax", bill), (std::pair<double, double>{19600, 1372})) << told();
        EXPECT_EQ(balancedVoucher(bill), (QStringList{"1150 19600.00", "1160 1372.00", "2110 -20972.00"})) << told();
        EXPECT_EQ(supplier(kSupplier), 20972.00);
        expectFigures({240, 0, 0, 19600, 0, 0, 0}, "the bill");
        // Found, its credit days changed and saved again, it shares its discount once.
        auto* again = open<P>(P::kCommand);
        ASSERT_NE(again, nullptr);
        find(bill);
        typeOver(again, P::IDC_CREDITDAY, QStringLiteral("45"));
        bar(ZQRecCmd::Save);
        EXPECT_EQ(amount("ZQAPInvoice", "CreditDay", bill), 45) << told();
        ui().Clear();
        close();
        EXPECT_EQ(balancedVoucher(bill), (QStringList{"1150 19600.00", "1160 1372.00", "2110 -20972.00"})) << told();
        expectFigures({240, 0, 0, 19600, 0, 0, 0}, "the bill saved again");
    }
    {
        SCOPED_TRACE("return note");
        using N = ZQNoteForm;
        auto* n = beginSupplierNote(false, vendor, back, bill);
        ASSERT_NE(n, nullptr);
        typeDate(n, N::IDC_DOCDATE, dec(12));
        typeCell(n->Grid(), N::ColItem, 0, fish);
        typeCell(n->Grid(), N::ColInvoice, 0, bill);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("5"));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "1,070.00") << told();
        EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), "5,243.00") << told();
        save("ZQStkRefund", back);
        close();
        EXPECT_EQ(taxRecord("ZQInputTax", back), (std::pair<double, double>{4900, 343})) << told();
        EXPECT_EQ(balancedVoucher(back), (QStringList{"1150 -4900.00", "1160 -343.00", "2110 5243.00"})) << told();
        EXPECT_EQ(supplier(kSupplier), 15729.00);
        expectFigures({180, 0, 0, 14700, 0, 0, 0}, "the return note");
    }
    {
        SCOPED_TRACE("payment");
        using P = CAPFrmApPayment1View;
        QString no;
        auto* f = payDocument(vendor, bill, QString(), no);
        ASSERT_NE(f, nullptr);
        typeDate(f, P::IDC_DOCDATE, dec(15));
        CBInputListWnd* g = grid(f, P::IDC_GRID);
        if (ZQRound(MoneyValue(g->GetData(P::ColPay, 0), 2), 2) != 15729)
            typeCell(g, P::ColDocNo, 1, back);
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_TOTAL).trimmed()), "15,729.00") << told();
        answerWithholding(14700, false);
        key(Qt::Key_F6);
        answerCash(QStringLiteral("15288.00"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", no), 441) << told();
        EXPECT_EQ(supplier(kSupplier), 0) << told();
        const QStringList lines = balancedVoucher(no);
        EXPECT_TRUE(lines.contains(QStringLiteral("1110 -15288.00")) && lines.contains(QStringLiteral("2110 15729.00")))
            << lines.join(QLatin1String(", ")).toStdString();
        expectFigures({180, 0, 0, 14700, 0, 0, 0}, "the payment");
    }
}

ZQ_INSTANTIATE_DB_TEST(DiscountsVatIncludedTrial34Windows);

} // namespace ZQWholesalerMonthTrial20
