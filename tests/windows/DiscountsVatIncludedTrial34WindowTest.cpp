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

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmArDeposit.h"
#include "CBMergeEdit.h"
#include "CLIBDlgDiscount.h"
#include "WholesalerTrial20Windows.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

namespace ZQWholesalerMonthTrial20 {

class DiscountsVatIncludedTrial34Windows : public WholesalerMonthTrial20Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        WholesalerMonthTrial20Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET DefaultTaxType = 1, BillDiscount = 1, DetailDiscount = 1"));
        Run(db, QStringLiteral("INSERT INTO ZQARGroup (Code, Name) VALUES ('WS', 'Wholesale')"), {}, 1);
        Run(db, QStringLiteral("UPDATE ZQAR SET GroupCode = 'WS', TaxType = 1 WHERE Code = ?"), {QString::fromLatin1(kCustomer)}, 1);
        // The group's sheet: before VAT in the odd columns, VAT included in the even.
        for (const auto& [unit, before, with] : {std::tuple{"CTN", 1200.0, 1284.0}, std::tuple{"PCK", 630.0, 674.10}})
            Run(db, QStringLiteral("INSERT INTO ZQArPriceList (ArGroupCode, ItemCode, UnitCode, FromQty, ToQty, PriceAmount1, PriceAmount2,"
                                   " PriceAmount3, PriceAmount4, PriceAmount5, PriceAmount6, PriceAmount7, PriceAmount8, LineNumber)"
                                   " VALUES ('WS', ?, ?, 0, 999999, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {QString::fromLatin1(kFish), QString::fromLatin1(unit), before, with, before, with, before, with, before, with}, 1);
    }

    static QDate dec(int day) { return QDate(2026, 12, day); }
    static std::string s(const QString& t) { return t.toStdString(); }

    // What the customer owes on its card.
    double owes() { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}); }
    // A document's lines: "unit qty price discount amount net" each, in line order.
    QStringList lines(const char* table, const QString& no)
    {
        QStringList out;
        for (const QString& row : ZQQueryRows(db(), QStringLiteral("SELECT UnitCode, Qty, Price, DiscountWord, Amount, NetAmount FROM %1"
                                                                   " WHERE DocNo = ? ORDER BY LineNumber")
                                                        .arg(QLatin1String(table)),
                                              {no})) {
            QStringList c = row.split(QLatin1Char('|'));
            for (int i : {1, 2, 4, 5})
                c[i] = QString::number(c[i].toDouble(), 'f', 2);
            out << c.join(QLatin1Char(' ')).simplified();
        }
        return out;
    }

    // A customer's note opened from the menu (a credit note, a debit note),
    // dated, of the kind given (0 goods, 1 the price corrected) chosen on
    // its list, the invoice it corrects named in its invoice grid; its number
    // into no. Null where it did not open.
    ZQNoteForm* beginNote(quint32 command, const QDate& date, int kind, const QString& invoice, QString& no)
    {
        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(command));
        if (!n)
            return nullptr;
        no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeDate(n, N::IDC_DOCDATE, date);
        if (kind != 0) {
            ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(n->Kind().noteTypeId), kind);
            settle();
        }
        typeCell(n->InvoiceGrid(), N::InvNo, 0, invoice);
        return n;
    }
    // A line of the fish on a note: its unit first (of the invoice's lines
    // of the fish, the invoice typed after takes the line of that unit), the
    // invoice it was sold on, its quantity, and the price where one is typed.
    void noteLine(ZQNoteForm* n, int row, const QString& invoice, const char* unit, const char* qty, const char* price = "")
    {
        using N = ZQNoteForm;
        typeCell(n->Grid(), N::ColItem, row, QString::fromLatin1(kFish));
        typeCell(n->Grid(), N::ColUnit, row, QLatin1String(unit));
        typeCell(n->Grid(), N::ColInvoice, row, invoice);
        typeCell(n->Grid(), N::ColQty, row, QLatin1String(qty));
        if (*price)
            typeCell(n->Grid(), N::ColPrice, row, QLatin1String(price));
    }
    // Credit note 1 of the notes' test (its figures there): two packs of the
    // first invoice given back, checked; its number.
    QString twoPacksBack(const QString& invoice1)
    {
        using N = ZQNoteForm;
        SCOPED_TRACE("goods back");
        // Typed in the grid's order, the invoice before the unit, the line
        // is of the invoice's first line of the fish, its cartons, priced in
        // packs (642.00); the status line names the packs' own line and how
        // to take it. The clerk leaves that note and takes it so.
        {
            QString left;
            auto* n = beginNote(CBILLFrmInvCreditNote::kCommand, dec(8), 0, invoice1, left);
            EXPECT_NE(n, nullptr);
            if (!n)
                return QString();
            typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kFish));
            typeCell(n->Grid(), N::ColInvoice, 0, invoice1);
            typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("PCK"));
            EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "642.00") << told();
            EXPECT_TRUE(frame()->StatusBarText().contains(ZQRes(QStringLiteral("NOTE_OTHER_LINE_OF_UNIT"))
                                                              .arg(1)
                                                              .arg(invoice1, QString::fromLatin1(kFish), QStringLiteral("PCK"))
                                                              .arg(2)
                                                              .arg(QStringLiteral("674.10 - 5%"))
                                                              .arg(1)
                                                              .arg(QStringLiteral("CTN"))))
                << s(frame()->StatusBarText());
            ui().Answer(IDNO);
            close();
        }
        QString no;
        auto* n = beginNote(CBILLFrmInvCreditNote::kCommand, dec(8), 0, invoice1, no);
        EXPECT_NE(n, nullptr);
        if (!n)
            return QString();
        noteLine(n, 0, invoice1, "PCK", "2");
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "674.10") << told();
        EXPECT_EQ(s(n->Grid()->GetData(N::ColAmount, 0).trimmed()), "1,280.79") << told();
        EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), "1,178.33") << told();
        save("ZQCreditNote", no);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{1101.24, 77.09})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 -1178.33", "1150 960.00", "2160 77.09", "4100 1101.24", "5100 -960.00"})) << told();
        EXPECT_EQ(owes(), 13202.00);
        expectFigures({468, 0, 0, 37440, 0, 0, 0}, "the packs back");
        return no;
    }
    // The sales road of the first test (its figures there), each step
    // checked; the invoices of the two deliveries into invoice1 and invoice2.
    void sellTheOrderInTwoDeliveries(QString& invoice1, QString& invoice2)
    {
        const QString fish = QString::fromLatin1(kFish), customer = QString::fromLatin1(kCustomer);
        openingStock(fish, 600, 80, dec(1));
        ASSERT_FALSE(HasFatalFailure());
        expectFigures({600, 0, 0, 48000, 0, 0, 0}, "the opening stock");
        QString quotation, order;
        {
            SCOPED_TRACE("quotation");
            using Q = CBILLFrmSubmitPrice;
            auto* f = open<Q>(Q::kCommand);
            ASSERT_NE(f, nullptr);
            quotation = drawNumber(f, Q::IDC_DOCNO);
            typeDate(f, Q::IDC_DOCDATE, dec(2));
            typeInto(f, Q::IDC_ARCODE, customer);
            for (const auto& [row, unit, price] : {std::tuple{0, "CTN", "1,284.00"}, std::tuple{1, "PCK", "674.10"}}) {
                typeCell(f->Grid(), Q::ColItem, row, fish);
                typeCell(f->Grid(), Q::ColUnit, row, QLatin1String(unit));
                typeCell(f->Grid(), Q::ColQty, row, QStringLiteral("10"));
                EXPECT_EQ(s(f->Grid()->GetData(Q::ColPrice, row).trimmed()), price) << "the group's sheet; " << told();
            }
            typeCell(f->Grid(), Q::ColDiscount, 1, QStringLiteral("5%"));
            EXPECT_EQ(s(f->Grid()->GetData(Q::ColAmount, 1).trimmed()), "6,403.95") << told();
            EXPECT_EQ(s(f->GetDlgItemText(Q::IDC_NET).trimmed()), "19,243.95") << told();
            save("ZQQuotation", quotation);
            close();
            EXPECT_EQ(amount("ZQQuotation", "TaxType", quotation), 1) << "the customer is billed VAT included; " << told();
            confirmQuotation(quotation);
            ASSERT_FALSE(HasFatalFailure());
        }
        {
            SCOPED_TRACE("sales order");
            using O = CBILLFrmSaleOrder;
            auto* f = open<O>(O::kCommand);
            ASSERT_NE(f, nullptr);
            order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
            typeDate(f, O::IDC_DOCDATE, dec(3));
            typeInto(f, O::IDC_ARCODE, customer);
            takeWithKey({quotation}, Qt::Key_F3, Qt::ControlModifier);
            ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
            EXPECT_EQ(s(f->GetDlgItemText(O::IDC_NET).trimmed()), "19,243.95") << told();
            save("ZQSaleOrder", order);
            close();
            EXPECT_EQ(lines("ZQSaleOrderSub", order), (QStringList{"CTN 10.00 1284.00 12840.00 12000.00", "PCK 10.00 674.10 5% 6403.95 5985.00"}))
                << told();
            expectFigures({600, 0, 0, 48000, 0, 0, 180}, "the order");
        }
        QString delivery1, delivery2;
        {
            SCOPED_TRACE("first delivery");
            delivery1 = deliver(order, {{"", "", "6", ""}, {"", "", "4", ""}}, dec(4));
            ASSERT_FALSE(delivery1.isEmpty());
            EXPECT_EQ(left("ZQDeliveryOrderSub", delivery1), (QStringList{"6.00", "4.00"})) << told();
            expectFigures({600, 0, 0, 48000, 0, 0, 180}, "the first delivery");
        }
        {
            SCOPED_TRACE("invoice of the first delivery");
            using B = CBILLFrmBilling;
            auto* f = invoiceTaking(delivery1, Qt::Key_F6, Qt::ShiftModifier, invoice1, dec(5));
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
            EXPECT_EQ(s(f->GetDlgItemText(B::IDC_SUMITEM).trimmed()), "10,265.58") << told();
            // "5%+3%" is one part of the word and reads as its 5 % (513.28): the
        // status line says so and how the parts are written.
        EXPECT_EQ(s(typeBillDiscount(f, B::CMD_DISCOUNT, QStringLiteral("5%+3%"))), "513.28") << told();
        EXPECT_TRUE(frame()->StatusBarText().contains(ZQRes(QStringLiteral("DISCOUNT_PIECE_READ_AS")).arg(QStringLiteral("5%+3%"), QStringLiteral("5%"))))
            << s(frame()->StatusBarText());
        EXPECT_EQ(s(typeBillDiscount(f, B::CMD_DISCOUNT, QStringLiteral("5%,3%"))), "821.25") << told();
            EXPECT_EQ(s(f->GetDlgItemText(B::IDC_DISCOUNT).trimmed()), "821.25") << told();
            EXPECT_EQ(s(f->GetDlgItemText(B::IDC_TAXAMOUNT).trimmed()), "617.85") << told();
            paySaleSaveAndClose(f, false, 9444.33, invoice1);
            EXPECT_EQ(taxRecord("ZQOutputTax", invoice1), (std::pair<double, double>{8826.48, 617.85})) << told();
            EXPECT_EQ(balancedVoucher(invoice1),
                      (QStringList{"1130 9444.33", "1150 -7680.00", "2160 -617.85", "4100 -8826.48", "5100 7680.00"}))
                << told();
            EXPECT_EQ(owes(), 9444.33);
            EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"4.00", "6.00"})) << told();
            expectFigures({504, 0, 0, 40320, 0, 0, 84}, "the first invoice");
        }
        {
            SCOPED_TRACE("the packs' rest let go, the second delivery");
            cancelOrderRest(CPOFrmCancelPoSoView::kSalesCommand, QStringLiteral("ZQSOVoid"), order, 1, dec(1));
            EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"4.00", "0.00"})) << told();
            expectFigures({504, 0, 0, 40320, 0, 0, 48}, "the packs' rest let go");
            delivery2 = deliver(order, {{"", "", "4", ""}}, dec(6));
            ASSERT_FALSE(delivery2.isEmpty());
            expectFigures({504, 0, 0, 40320, 0, 0, 48}, "the second delivery");
        }
        {
            SCOPED_TRACE("invoice of the second delivery");
            using B = CBILLFrmBilling;
            auto* f = invoiceTaking(delivery2, Qt::Key_F6, Qt::ShiftModifier, invoice2, dec(7));
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
            typeOver(f, B::IDC_DISCOUNT, QStringLiteral("200"));
            EXPECT_EQ(s(f->GetDlgItemText(B::IDC_TAXAMOUNT).trimmed()), "322.92") << told();
            paySaleSaveAndClose(f, false, 4936, invoice2);
            EXPECT_EQ(taxRecord("ZQOutputTax", invoice2), (std::pair<double, double>{4613.08, 322.92})) << told();
            EXPECT_EQ(balancedVoucher(invoice2),
                      (QStringList{"1130 4936.00", "1150 -3840.00", "2160 -322.92", "4100 -4613.08", "5100 3840.00"}))
                << told();
            EXPECT_EQ(owes(), 14380.33);
            expectFigures({456, 0, 0, 36480, 0, 0, 0}, "the second invoice");
        }
    }

};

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
