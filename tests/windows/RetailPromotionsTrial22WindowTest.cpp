// A retail chain's month under price lists and promotions, every step through
// the main window on the sample company, the promotion engine pricing the
// sales: cola kept by the piece and sold by the piece and by the carton of
// 24, every price VAT included; glasses given free with cartons. After every
// step each figure is the one worked out by hand below, the VAT register
// equals account 2160 and the books check finds the books agreeing with
// themselves.
//
// By hand (VAT 7 % included in every price):
//   COLA costs 8.00 a piece: opening 480 pieces = 3,840.00; GLASS 15.00: 40 = 600.00
//   price list (its window): COLA 10.70 a piece, 235.40 a carton; GLASS 32.10
//   the wholesale group's sheet: a carton 224.70 (210.00 before VAT)
//   promotions (their window):
//     PM-DOZEN   12 pieces or more at 9.63 (9.00 + 0.63)
//     PM-MEMBER  members (group MEM) 10 % off up to 11 pieces and off any cartons; no price of its own
//     PM-WEEK    a carton at 214.00 (200.00 + 14.00) for the seven days before today
//     PM-FREE    every 5 cartons a glass free
//
// The prices as the clerk types them:
//   cash sale to WALKIN today: 6 pieces at 10.70 = 64.20, 12 at 9.63 = 115.56, 2 cartons at
//     235.40 = 470.80 (PM-WEEK ended yesterday): 650.56 = 608.00 + VAT 42.56; cost 66 x 8.00 = 528.00
//   cash sale to WALKIN dated yesterday: a carton at PM-WEEK's 214.00 = 200.00 + 14.00; cost 192.00
//   credit sale to WS-01 (group WS): 5 cartons at the sheet's 224.70 = 1,123.50 = 1,050.00 + 73.50;
//     cost 960.00
//   credit sale to MEM-01: 10 pieces at 10.70 less 10 % = 96.30 = 90.00 + 6.30, and 2 cartons at the
//     list's 235.40 less 10 % = 423.72 = 396.00 + 27.72 (not the card's piece price by the carton,
//     256.80): 520.02 = 486.00 + 34.02; cost 58 x 8.00 = 464.00
//   stock: 480 - 66 - 24 - 120 - 58 = 212 pieces = 1,696.00 and 40 glasses = 600.00;
//     VAT 42.56 + 14.00 + 73.50 + 34.02 = 164.08

#include "RetailPromotionsTrial22Windows.h"

namespace ZQRetailPromotionsTrial22 {

// The prices of the month's first sales, each as the price lists and the
// promotions give it (figures at the top).
TEST_P(RetailPromotionsTrial22Windows, PriceListsByGroupAndUnitAndPromotionsByQuantityDateAndMembershipPriceEachLineTyped)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("cash sale today");
        const QString no = sell(0, "WALKIN", 0,
                                {{kCola, nullptr, "6", "10.70"}, {kCola, nullptr, "12", "9.63"}, {kCola, "CTN", "2", "235.40"}}, 650.56);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{608, 42.56})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 650.56", "1150 -528.00", "2160 -42.56", "4100 -608.00", "5100 528.00"})) << told();
        expectFigures({414, 40, 3912, 0, 0, 42.56}, "the cash sale today");
    }
    {
        SCOPED_TRACE("cash sale yesterday");
        const QString no = sell(0, "WALKIN", -1, {{kCola, "CTN", "1", "214.00"}}, 214);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{200, 14})) << told();
        expectFigures({390, 40, 3720, 0, 0, 56.56}, "the cash sale yesterday");
    }
    {
        SCOPED_TRACE("wholesale on credit");
        // Five cartons earn a glass, which the invoice does not add itself:
        // the status line names it and where the clerk gets it.
        const QString no = sell(1, "WS-01", 0, {{kCola, "CTN", "5", "224.70"}}, 1123.5,
                                ZQRes("PROMOTION_FREE_NOT_ADDED").arg(1).arg(code(kCola), QStringLiteral("1.00"), code(kGlass),
                                                                          QStringLiteral("PCS"), QStringLiteral("PM-FREE")));
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{1050, 73.5})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 1123.50", "1150 -960.00", "2160 -73.50", "4100 -1050.00", "5100 960.00"})) << told();
        expectFigures({270, 40, 2760, 1123.5, 0, 130.06}, "the wholesale sale");
    }
    {
        SCOPED_TRACE("member on credit");
        const QString no = sell(1, "MEM-01", 0, {{kCola, nullptr, "10", "10.70", "10%"}, {kCola, "CTN", "2", "235.40", "10%"}}, 520.02);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{486, 34.02})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 520.02", "1150 -464.00", "2160 -34.02", "4100 -486.00", "5100 464.00"})) << told();
        expectFigures({212, 40, 2296, 1123.5, 520.02, 164.08}, "the member's sale");
    }
}

// A wholesale shop's order road: a quotation at a price agreed with the
// clerk, taken by a sales order where the free-goods promotion adds its
// glasses, the order taken by the invoice at the quotation's price with the
// glasses free; then half the cartons and one glass given back.
//   quotation to WS-01: 10 cartons at 219.35 (205.00 + 14.35) = 2,193.50, confirmed
//   sales order taking it: 10 cartons at 219.35 and (PM-FREE, every 5) 2 glasses free
//   invoice taking the order: 2,193.50 = 2,050.00 + VAT 143.50; out 240 pieces (1,920.00) and
//     2 glasses (30.00): Dr 1130 2,193.50 + Dr 5100 1,950.00 = Cr 4100 2,050.00 + Cr 2160 143.50
//     + Cr 1150 1,950.00
//   credit note: 5 cartons at 219.35 = 1,096.75 = 1,025.00 + VAT 71.75 and a glass at nothing;
//     back 120 pieces at 8.00 and a glass at 15.00: Dr 4100 1,025.00 + Dr 2160 71.75 = Cr 1130 1,096.75;
//     Dr 1150 975.00 = Cr 5100 975.00
//   WS-01 owes 1,096.75; stock 360 pieces and 39 glasses = 2,880.00 + 585.00 = 3,465.00
TEST_P(RetailPromotionsTrial22Windows, AQuotationsPriceRunsThroughTheOrderAndTheInvoiceWithItsFreeGlassesAndComesBackOnACreditNote)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    const QString ws = QStringLiteral("WS-01");
    QString quotation, order, invoice;
    {
        SCOPED_TRACE("quotation");
        using Q = CBILLFrmSubmitPrice;
        auto* f = quoteTenCartons(quotation);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->Grid()->GetData(Q::ColPrice, 0).trimmed()), "224.70") << "the group's sheet; " << told();
        typeCell(f->Grid(), Q::ColPrice, 0, QStringLiteral("219.35"));
        EXPECT_EQ(s(f->GetDlgItemText(Q::IDC_NET).trimmed()), "2,193.50") << told();
        save("ZQQuotation", quotation);
        close();
        confirmQuotation(quotation);
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("sales order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, ws);
        takeWithKey({quotation}, Qt::Key_F3, Qt::ControlModifier);
        CBInputListWnd* g = f->Grid();
        ASSERT_GE(g->GetRecordCount(), 1) << told();
        EXPECT_EQ(s(g->GetData(O::ColPrice, 0).trimmed()), "219.35") << "the quotation's price; " << told();
        // The line taken earns its free glasses as a typed line does.
        ASSERT_EQ(g->GetRecordCount(), 2) << "the free glasses; " << told();
        EXPECT_EQ(s(g->GetData(O::ColItem, 1).trimmed()), kGlass);
        EXPECT_EQ(g->GetData(O::ColQty, 1).trimmed().toDouble(), 2) << told();
        EXPECT_EQ(s(g->GetData(O::ColPrice, 1).trimmed()), "") << "given, not sold";
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_NET).trimmed()), "2,193.50") << told();
        save("ZQSaleOrder", order);
        close();
        EXPECT_EQ(column(QStringLiteral("SELECT ItemCode || '|' || UnitCode || '|' || CAST(Qty AS INTEGER) || '|' || CAST(Amount * 100 AS INTEGER)"
                                        " || '|' || COALESCE(promotioncode, '') FROM ZQSaleOrderSub WHERE DocNo = ? ORDER BY LineNumber"),
                         {order}),
                  (QStringList{"COLA|CTN|10|219350|PM-FREE", "GLASS|PCS|2|0|PM-FREE"}))
            << told();
        expectFigures({480, 40, 4440, 0, 0, 0}, "the order");
    }
    {
        SCOPED_TRACE("invoice of the order");
        using B = CBILLFrmBilling;
        auto* f = invoiceOrder(order, invoice);
        ASSERT_NE(f, nullptr);
        CBInputListWnd* g = grid(f);
        EXPECT_EQ(s(g->GetData(B::ColPrice, 0).trimmed()), "219.35") << "the order's price; " << told();
        EXPECT_EQ(s(g->GetData(B::ColItem, 1).trimmed()), kGlass);
        EXPECT_EQ(s(g->GetData(B::ColPrice, 1).trimmed()), "-") << "the glasses free; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "2,193.50") << told();
        save("ZQArInvoice", invoice);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", invoice), (std::pair<double, double>{2050, 143.5})) << told();
        EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 2193.50", "1150 -1950.00", "2160 -143.50", "4100 -2050.00", "5100 1950.00"}))
            << told();
        expectFigures({240, 38, 2490, 2193.5, 0, 143.5}, "the invoice");
    }
    {
        SCOPED_TRACE("credit note");
        QString note;
        ASSERT_NE(beginCreditNote("WS-01", invoice, {{kCola, "CTN", "5", "219.35"}, {kGlass, nullptr, "1", "0.00"}}, note), nullptr);
        save("ZQCreditNote", note);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", note), (std::pair<double, double>{1025, 71.75})) << told();
        expectFigures({360, 39, 3465, 1096.75, 0, 71.75}, "the credit note");
    }
}

// A sale the clerk changes so that its promotion no longer holds, and one
// cancelled: the changed line is priced as the lists price it now, the
// cancelled one gives everything back.
//   WS-01 on credit: 12 pieces at PM-DOZEN's 9.63 = 115.56 = 108.00 + 7.56; cost 96.00
//   the quantity changed to 6: 10.70 each = 64.20 = 60.00 + 4.20; cost 48.00; owed 64.20
//   MEM-01 on credit: 10 pieces less 10 % = 96.30, cancelled: owes nothing, the pieces back
TEST_P(RetailPromotionsTrial22Windows, ASaleChangedBelowItsPromotionIsPricedAgainAndOneCancelledGivesAllBack)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    QString no;
    {
        SCOPED_TRACE("a dozen on credit");
        no = sell(1, "WS-01", 0, {{kCola, nullptr, "12", "9.63"}}, 115.56);
        ASSERT_FALSE(no.isEmpty());
        expectFigures({468, 40, 4344, 115.56, 0, 7.56}, "a dozen sold");
    }
    {
        SCOPED_TRACE("changed to six");
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(no);
        auto* f = qobject_cast<B*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("6"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "10.70") << "PM-DOZEN no longer holds; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "64.20") << told();
        ui().Answer(IDYES);
        bar(ZQRecCmd::Save);
        ui().Clear();
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{60, 4.2})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 64.20", "1150 -48.00", "2160 -4.20", "4100 -60.00", "5100 48.00"})) << told();
        expectFigures({474, 40, 4392, 64.2, 0, 4.2}, "changed to six");
    }
    {
        SCOPED_TRACE("a member's sale cancelled");
        const QString member = sell(1, "MEM-01", 0, {{kCola, nullptr, "10", "10.70", "10%"}}, 96.3);
        ASSERT_FALSE(member.isEmpty());
        expectFigures({464, 40, 4312, 64.2, 96.3, 10.5}, "the member's sale");
        cancelFound(B::kCommand, member);
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = ?"), {member}).toInt(), 1) << told();
        expectFigures({474, 40, 4392, 64.2, 0, 4.2}, "the member's sale cancelled");
    }
}

// A wholesale shop's order typed line by line: its free glasses follow the
// cartons, stay where the cartons fall below the promotion (the window says
// so, for the clerk to mend), and a bill promotion takes its discount off the
// order and the invoice that takes it.
//   PM-BILL: bills of 1,000.00 to 99,999.00, any sale type, 2 % off
//   order of WS-01: 10 cartons at the sheet's 224.70 = 2,247.00 and 2 glasses free;
//     lowered to 4 cartons the glasses stay 2 and the status line says so; back to 10
//   bill discount 2 % = 44.94: 2,202.06 = 2,058.00 + VAT 144.06
//   invoice taking the order: the same 2,202.06; out 240 pieces and 2 glasses = 1,950.00
TEST_P(RetailPromotionsTrial22Windows, AnOrdersFreeGlassesFollowItsCartonsAndItsBillPromotionCarriesOntoTheInvoice)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    typeBillPromotion();
    ASSERT_FALSE(HasFatalFailure());
    QString order;
    {
        SCOPED_TRACE("order");
        using O = CBILLFrmSaleOrder;
        auto* f = orderTenCartons(order);
        ASSERT_NE(f, nullptr);
        CBInputListWnd* g = f->Grid();
        // Four cartons earn nothing: the glasses stay, as the clerk is told.
        typeCell(g, O::ColQty, 0, QStringLiteral("4"));
        EXPECT_EQ(g->GetData(O::ColQty, 1).trimmed().toDouble(), 2) << told();
        EXPECT_EQ(s(frame()->StatusBarText()), s(ZQRes("PROMOTION_FREE_LINE_KEPT").arg(2).arg(code(kGlass)).arg(1).arg(code(kCola))));
        typeCell(g, O::ColQty, 0, QStringLiteral("10"));
        ASSERT_EQ(g->GetRecordCount(), 2) << told();
        EXPECT_EQ(g->GetData(O::ColQty, 1).trimmed().toDouble(), 2) << told();
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_DISCOUNT).trimmed()), "44.94") << "the bill promotion; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_NET).trimmed()), "2,202.06") << told();
        save("ZQSaleOrder", order);
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT promotioncode FROM ZQSaleOrder WHERE DocNo = ?"), {order}).trimmed(), "PM-BILL") << told();
        expectFigures({480, 40, 4440, 0, 0, 0}, "the order");
    }
    {
        SCOPED_TRACE("invoice of the order");
        using B = CBILLFrmBilling;
        QString no;
        auto* f = invoiceOrder(order, no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "2,202.06") << told();
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{2058, 144.06})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1130'"), {no}),
                  2202.06)
            << s(balancedVoucher(no).join(QStringLiteral(", ")));
        expectFigures({240, 38, 2490, 2202.06, 0, 144.06}, "the invoice");
    }
}

// Pieces a member bought at the members' discount come back on a credit
// note at what the member paid for them, not at the list's price.
//   MEM-01 on credit: 10 pieces at 10.70 less 10 % = 96.30 = 90.00 + 6.30; cost 80.00
//   credit note of 4 of them: 4 x 10.70 less 10 % = 38.52 = 36.00 + 2.52; back 4 at 8.00
//   MEM-01 owes 57.78; VAT 3.78; 474 pieces
TEST_P(RetailPromotionsTrial22Windows, AMembersDiscountedPiecesComeBackOnACreditNoteAtWhatTheMemberPaid)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    const QString sale = sell(1, "MEM-01", 0, {{kCola, nullptr, "10", "10.70", "10%"}}, 96.3);
    ASSERT_FALSE(sale.isEmpty());
    expectFigures({470, 40, 4360, 0, 96.3, 6.3}, "the member's sale");
    QString note;
    ASSERT_NE(beginCreditNote("MEM-01", sale, {{kCola, nullptr, "4", "", "38.52"}}, note), nullptr);
    save("ZQCreditNote", note);
    close();
    EXPECT_EQ(taxRecord("ZQOutputTax", note), (std::pair<double, double>{36, 2.52})) << told();
    expectFigures({474, 40, 4392, 0, 57.78, 3.78}, "the member's pieces back");
}

// A bill that adds VAT, of a carton the list prices only VAT included: the
// line takes the card's price before VAT by the carton, not the card's price
// with VAT as if it were before VAT.
//   the list also prices a piece before VAT, 10.00: the card keeps 10.70 with VAT and 10.00 before
//   cash sale to WALKIN, VAT added: 3 pieces at 10.00 = 30.00 and a carton at 24 x 10.00 = 240.00
//     (not 256.80): 270.00 + VAT 18.90 = 288.90; cost 27 x 8.00 = 216.00
TEST_P(RetailPromotionsTrial22Windows, ABillAddingVatPricesACartonTheListPricesOnlyWithVatAtTheCardsPriceBeforeVat)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    typePriceList(kCola, {{"PCS", "10.70"}, {"CTN", "235.40"}, {"PCS", "10"}}, 2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sum(QStringLiteral("SELECT PriceVatOut1 FROM ZQItem WHERE Code = ?"), {code(kCola)}), 10) << "the card's price before VAT";
    const QString no = sell(0, "WALKIN", 0, {{kCola, nullptr, "3", "10.00"}, {kCola, "CTN", "1", "240.00"}}, 288.9, QString(), 0);
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{270, 18.9})) << told();
    expectFigures({453, 40, 4224, 0, 0, 18.9}, "the sale adding VAT");
}

// Where a promotion holds and the document the clerk types applies none of
// its own, the window says which promotion and what the clerk may do:
//   PM-BILL: bills of 1,000.00 and more, 2 % off
//   invoice to WS-01 typed on its own: 120 pieces at PM-DOZEN's 9.63 = 1,155.60, no
//     discount; the status line names PM-BILL and its 23.11; the clerk types the 23.11:
//     1,132.49 = 1,058.40 + VAT 74.09; out 120 pieces = 960.00
//   quotation to WS-01: 10 cartons at 224.70, no glasses; the status line names PM-BILL's 44.94
//     and PM-FREE's 2
TEST_P(RetailPromotionsTrial22Windows, ABillTypedOnAnInvoiceOrAQuotationIsToldOfThePromotionItEarnsButDoesNotApply)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    typeBillPromotion();
    ASSERT_FALSE(HasFatalFailure());
    // The shop's clerks may give a bill discount.
    exec(QStringLiteral("UPDATE ZQConfigurations SET BillDiscount = 1"));
    {
        SCOPED_TRACE("invoice typed on its own");
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(1, "WS-01", 1, no);
        ASSERT_NE(f, nullptr);
        typeLines(f, {{kCola, nullptr, "120", "9.63"}});
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "1,155.60") << "no bill promotion of its own; " << told();
        EXPECT_EQ(s(frame()->StatusBarText()), s(ZQRes("PROMOTION_BILL_NOT_APPLIED").arg("1,155.60", "PM-BILL", "2%", "23.11")));
        typeOver(f, B::IDC_DISCOUNT, QStringLiteral("23.11"));
        EXPECT_EQ(paySaleSaveAndClose(f, false, 1132.49, no), no);
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{1058.4, 74.09})) << told();
        expectFigures({360, 40, 3480, 1132.49, 0, 74.09}, "the invoice with the discount typed");
    }
    {
        SCOPED_TRACE("quotation");
        using Q = CBILLFrmSubmitPrice;
        QString quotation;
        auto* f = quoteTenCartons(quotation);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Grid()->GetRecordCount(), 1) << "a quotation adds no free line; " << told();
        EXPECT_EQ(s(frame()->StatusBarText()),
                  s(ZQRes("PROMOTION_BILL_NOT_QUOTED").arg("2,247.00", "PM-BILL", "2%", "44.94") + QStringLiteral("  |  ")
                    + ZQRes("PROMOTION_FREE_NOT_QUOTED").arg(1).arg(code(kCola), QStringLiteral("2.00"), code(kGlass), QStringLiteral("PCS"),
                                                                    QStringLiteral("PM-FREE"))));
        save("ZQQuotation", quotation);
        close();
        expectFigures({360, 40, 3480, 1132.49, 0, 74.09}, "the quotation");
    }
}

// The price-list window proposes the shop's own tax type (VAT included) for
// every new row of the prices and of the promotion prices.
TEST_P(RetailPromotionsTrial22Windows, ThePriceListWindowProposesTheShopsTaxTypeForEveryNewRow)
{
    using P = CBILLFrmPriceList;
    typePriceList(kCola, {{"PCS", "10.70"}});
    ASSERT_FALSE(HasFatalFailure());
    auto* f = open<P>(P::kCommand);
    ASSERT_NE(f, nullptr);
    f->GotoDlgCtrl(P::IDC_ITEM);
    settle();
    typeKeys(code(kCola));
    key(Qt::Key_Return);
    ASSERT_EQ(f->LoadedItem(), code(kCola)) << told();
    CBInputListWnd* g = f->GridOf(P::QtyPrices);
    ASSERT_EQ(g->GetRecordCount(), 1) << told();
    typeCell(g, 0, 1, QStringLiteral("CTN"));
    EXPECT_EQ(s(g->GetData(15, 1).trimmed()), "1") << "a new row after a loaded one; " << told();
    typeCell(g, 7, 1, QStringLiteral("235.40"));
    CBInputListWnd* promo = f->GridOf(P::PromoPrices);
    typeCell(promo, 0, 0, QStringLiteral("PCS"));
    EXPECT_EQ(s(promo->GetData(9, 0).trimmed()), "1") << "a promotion price; " << told();
    typeCell(promo, 0, 0, QString());
    bar(ZQRecCmd::Save);
    EXPECT_EQ(column(QStringLiteral("SELECT UnitCode || '|' || CAST(TaxType AS INTEGER) FROM ZQPriceList WHERE ItemCode = ? ORDER BY UnitCode"),
                     {code(kCola)}),
              (QStringList{"CTN|1", "PCS|1"}))
        << told();
    // The window cleared by the save: the first rows of the promotion prices
    // and of the price structure propose it too, and the next item's rows.
    EXPECT_EQ(s(promo->GetData(9, 0).trimmed()), "1") << "the promotion prices' first row; " << told();
    EXPECT_EQ(s(f->GridOf(P::Structure)->GetData(15, 0).trimmed()), "1") << "the price structure's first row; " << told();
    f->GotoDlgCtrl(P::IDC_ITEM);
    settle();
    typeKeys(code(kGlass));
    key(Qt::Key_Return);
    typeCell(g, 0, 0, QStringLiteral("PCS"));
    EXPECT_EQ(s(g->GetData(15, 0).trimmed()), "1") << "the next item's row; " << told();
    ui().Answer(IDNO);
    close();
}

// An order's free glasses on an invoice taken after the promotion ended,
// the invoice cancelled: the glasses come back to stock and their cost
// leaves the ledger.
//   order of WS-01: 10 cartons at 224.70 = 2,247.00 and 2 glasses free (PM-FREE)
//   PM-FREE ended yesterday (its window)
//   invoice taking the order: the order's 10 cartons and 2 glasses, 2,247.00 = 2,100.00 + VAT
//     147.00; out 240 pieces 1,920.00 and 2 glasses 30.00
//   cancelled: all back, 480 pieces and 40 glasses, 4,440.00, nothing owed, no VAT
TEST_P(RetailPromotionsTrial22Windows, AnOrdersFreeGlassesInvoicedAfterThePromotionEndedComeBackWhenTheInvoiceIsCancelled)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    QString order;
    {
        SCOPED_TRACE("order");
        ASSERT_NE(orderTenCartons(order), nullptr);
        save("ZQSaleOrder", order);
        close();
    }
    {
        SCOPED_TRACE("the promotion ended");
        using M = CBillFrmPromotion;
        auto* f = open<M>(M::kCommand);
        ASSERT_NE(f, nullptr);
        find(QStringLiteral("PM-FREE"));
        ASSERT_EQ(s(f->GetDlgItemText(M::IDC_CODE).trimmed()), "PM-FREE") << told();
        typeDate(f, M::IDC_STARTDATE, QDate::currentDate().addDays(-30));
        typeDate(f, M::IDC_STOPDATE, QDate::currentDate().addDays(-1));
        savePromotion("PM-FREE", 1);
    }
    QString invoice;
    {
        SCOPED_TRACE("invoice of the order");
        using B = CBILLFrmBilling;
        auto* f = invoiceOrder(order, invoice);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(grid(f)->GetData(B::ColItem, 1).trimmed()), kGlass);
        EXPECT_EQ(grid(f)->GetData(B::ColQty, 1).trimmed().toDouble(), 2) << "the order's glasses; " << told();
        save("ZQArInvoice", invoice);
        close();
        EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 2247.00", "1150 -1950.00", "2160 -147.00", "4100 -2100.00", "5100 1950.00"}))
            << told();
        expectFigures({240, 38, 2490, 2247, 0, 147}, "the invoice");
    }
    {
        SCOPED_TRACE("cancelled");
        cancelFound(CBILLFrmBilling::kCommand, invoice);
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = ?"), {invoice}).toInt(), 1) << told();
        expectFigures({480, 40, 4440, 0, 0, 0}, "the invoice cancelled");
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = '5100'")), 0)
            << "the glasses' cost out of the ledger";
    }
}

// The item price check (Ctrl+F6 on a line) lists the price list's levels
// and the promotion price table; where the line takes its price from a
// source those lists do not show, the dialog names it under them.
//   WALKIN 6 pieces: the list's 10.70, nothing else to name
//   WALKIN 12 pieces: PM-DOZEN's 9.63, the promotion named
//   WS-01 5 cartons: the wholesale group's 224.70, its sheet named; the list still shows 235.40
//   MEM-01 10 pieces: the members' 10 % off, PM-MEMBER named
TEST_P(RetailPromotionsTrial22Windows, ThePriceCheckNamesWhereTheLineTakesAPriceItsListsDoNotShow)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    const auto source = [](const char* key, const char* code) {
        return ZQRes("PRICE_CHECK_NOT_LISTED").arg(ZQRes(QLatin1String(key)).arg(QLatin1String(code)));
    };
    const struct {
        const char* customer;
        const char* unit;
        const char* qty;
        const char* price;
        const char* listed; // level 1 VAT included, as the list shows it
        QString note;
    } cases[] = {
        {"WALKIN", nullptr, "6", "10.70", "10.70", QString()},
        {"WALKIN", nullptr, "12", "9.63", "10.70", source("PRICE_SOURCE_PROMOTION", "PM-DOZEN")},
        {"WS-01", "CTN", "5", "224.70", "235.40", source("PRICE_SOURCE_GROUP", "WS")},
        {"MEM-01", nullptr, "10", "10.70", "10.70", source("PRICE_SOURCE_PROMOTION", "PM-MEMBER")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + " " + c.qty);
        QString no;
        auto* f = beginSale(1, c.customer, 1, no);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, code(kCola));
        if (c.unit)
            typeCell(grid(f), B::ColUnit, 0, QLatin1String(c.unit));
        typeCell(grid(f), B::ColQty, 0, QLatin1String(c.qty));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), c.price) << told();
        QString listed, note;
        bool noteShown = false;
        ui().AnswerModal([&](QDialog* d) {
            auto* check = qobject_cast<CLIBDlgCheckPrice*>(d);
            if (!check)
                return int(IDCANCEL);
            for (int i = 0; i < check->m_PriceList->topLevelItemCount(); ++i) {
                QTreeWidgetItem* it = check->m_PriceList->topLevelItem(i);
                if (it->text(CLIBDlgCheckPrice::PColLevel) == QLatin1String("1"))
                    listed = it->text(CLIBDlgCheckPrice::PColIncluded);
            }
            note = check->GetDlgItemText(CLIBDlgCheckPrice::IDC_NOTE);
            noteShown = check->GetDlgItem(CLIBDlgCheckPrice::IDC_NOTE)->isVisibleTo(check);
            return int(IDCANCEL);
        });
        grid(f)->setFocus();
        grid(f)->Select(B::ColPrice, 0);
        settle();
        key(Qt::Key_F6, Qt::ControlModifier);
        ui().Clear();
        EXPECT_EQ(s(listed), c.listed) << "the list's level 1; " << told();
        EXPECT_EQ(s(note), s(c.note)) << told();
        EXPECT_EQ(noteShown, !c.note.isEmpty());
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), c.price) << "the line as it was; " << told();
        ui().Answer(IDNO);
        close();
    }
    expectFigures({480, 40, 4440, 0, 0, 0}, "nothing sold");
}

// A member's discounted sale part paid: the invoice can no longer be changed
// (the window says why, and nothing moves), and its discounted pieces come
// back on a credit note at what the member paid, off what is still owed.
//   MEM-01 on credit: 10 pieces less 10 % = 96.30 = 90.00 + 6.30; cost 80.00
//   receipt of 50.00 in cash: owes 46.30
//   the invoice changed to 20 pieces: refused (NOT_EDIT_BILLBALANCE); still 96.30, 470 pieces
//   credit note of 4: 38.52 = 36.00 + 2.52 back; owes 7.78; 474 pieces; VAT 3.78
TEST_P(RetailPromotionsTrial22Windows, AMembersSalePartPaidIsNotChangedAndItsDiscountedPiecesComeBackOffWhatIsOwed)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    const QString sale = sell(1, "MEM-01", 0, {{kCola, nullptr, "10", "10.70", "10%"}}, 96.3);
    ASSERT_FALSE(sale.isEmpty());
    {
        SCOPED_TRACE("part paid");
        QString receipt;
        ASSERT_NE(receiveDocument(QStringLiteral("MEM-01"), sale, QStringLiteral("50"), receipt), nullptr);
        answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, 50});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", receipt);
        close();
        expectFigures({470, 40, 4360, 0, 46.3, 6.3}, "part paid");
    }
    {
        SCOPED_TRACE("changed after the receipt");
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(sale);
        auto* f = qobject_cast<B*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("20"));
        ui().Clear();
        ui().Answer(IDYES);
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes("NOT_EDIT_BILLBALANCE"))) << told();
        ui().Clear();
        ui().Answer(IDNO);
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT TotalAmount FROM ZQArInvoice WHERE DocNo = ?"), {sale}), 96.3) << told();
        expectFigures({470, 40, 4360, 0, 46.3, 6.3}, "the change refused");
    }
    {
        SCOPED_TRACE("credit note");
        QString note;
        ASSERT_NE(beginCreditNote("MEM-01", sale, {{kCola, nullptr, "4", "", "38.52"}}, note), nullptr);
        save("ZQCreditNote", note);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", note), (std::pair<double, double>{36, 2.52})) << told();
        expectFigures({474, 40, 4392, 0, 7.78, 3.78}, "the pieces back");
    }
}

// A promotion's price changed between an order and its invoice: the order's
// line keeps the price agreed on it; a sale typed after takes the new one.
//   order of WS-01: 12 pieces at PM-DOZEN's 9.63 = 115.56
//   PM-DOZEN changed to 9.10 (its window)
//   invoice taking the order: 12 at 9.63 = 115.56 = 108.00 + 7.56; cost 96.00
//   invoice typed: 12 at 9.10 = 109.20 = 102.06 + 7.14; cost 96.00
//   WS-01 owes 224.76; 456 pieces = 3,648.00 + 600.00; VAT 14.70
TEST_P(RetailPromotionsTrial22Windows, AnOrderKeepsItsPromotionPriceWhenThePromotionChangesBeforeItsInvoice)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    QString order;
    {
        SCOPED_TRACE("order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QStringLiteral("WS-01"));
        typeCell(f->Grid(), O::ColItem, 0, code(kCola));
        typeCell(f->Grid(), O::ColQty, 0, QStringLiteral("12"));
        EXPECT_EQ(s(f->Grid()->GetData(O::ColPrice, 0).trimmed()), "9.63") << told();
        save("ZQSaleOrder", order);
        close();
    }
    {
        SCOPED_TRACE("the promotion's price changed");
        using M = CBillFrmPromotion;
        auto* f = open<M>(M::kCommand);
        ASSERT_NE(f, nullptr);
        find(QStringLiteral("PM-DOZEN"));
        ASSERT_EQ(s(f->GetDlgItemText(M::IDC_CODE).trimmed()), "PM-DOZEN") << told();
        typeCell(f->Grid(2), 5, 0, QStringLiteral("9.10"));
        savePromotion("PM-DOZEN", 1);
    }
    {
        SCOPED_TRACE("invoice of the order");
        QString no;
        auto* f = beginSale(1, "WS-01", 1, no);
        ASSERT_NE(f, nullptr);
        takeWithKey({order}, Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "9.63") << "the order's price; " << told();
        EXPECT_EQ(paySaleSaveAndClose(f, false, 115.56, no), no);
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{108, 7.56})) << told();
        expectFigures({468, 40, 4344, 115.56, 0, 7.56}, "the order invoiced");
    }
    {
        SCOPED_TRACE("a sale typed after");
        const QString no = sell(1, "WS-01", 0, {{kCola, nullptr, "12", "9.10"}}, 109.2);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{102.06, 7.14})) << told();
        expectFigures({456, 40, 4248, 224.76, 0, 14.7}, "the sale at the new price");
    }
}

// A free glass given back on its own: a credit note of nothing owed that
// takes the glass back into stock at its cost.
//   order of WS-01: 10 cartons at 224.70 and 2 glasses free; invoiced: 2,247.00 = 2,100.00 + 147.00
//   credit note of 1 glass from the invoice at 0.00: owes 2,247.00 still; back 1 glass at 15.00
//   stock 240 pieces and 39 glasses = 1,920.00 + 585.00; VAT 147.00
TEST_P(RetailPromotionsTrial22Windows, AFreeGlassGivenBackOnItsOwnComesBackToStockAtItsCostAndLowersNoDebt)
{
    openTheMonth();
    ASSERT_FALSE(HasFatalFailure());
    QString order, invoice;
    ASSERT_NE(orderTenCartons(order), nullptr);
    save("ZQSaleOrder", order);
    close();
    ASSERT_NE(invoiceOrder(order, invoice), nullptr);
    save("ZQArInvoice", invoice);
    close();
    expectFigures({240, 38, 2490, 2247, 0, 147}, "the invoice");
    QString note;
    ASSERT_NE(beginCreditNote("WS-01", invoice, {{kGlass, nullptr, "1", "0.00"}}, note), nullptr);
    ui().Clear();
    bar(ZQRecCmd::Save);
    const QStringList said = ui().Messages();
    close();
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {note}), 1) << s(said.join(QLatin1Char('\n')));
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1150'"), {note}), 15)
        << s(balancedVoucher(note).join(QStringLiteral(", ")));
    expectFigures({240, 39, 2505, 2247, 0, 147}, "the glass back");
}

ZQ_INSTANTIATE_DB_TEST(RetailPromotionsTrial22Windows);

} // namespace ZQRetailPromotionsTrial22
