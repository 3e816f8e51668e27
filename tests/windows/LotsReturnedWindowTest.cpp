// Goods that come back where the program chooses lots, and where the company
// keeps none: a purchase and a customer's credit note naming no lot, and an
// issue return of rice kept without lots.

#include "LotsWindows.h"

using ZQLotsTest::Form;
using ZQLotsTest::LotsWindows;

// Where the program chooses lots, a purchase invoice naming no lot brings
// its goods into the lot at its place that expires last, or, at a place
// holding none, into a lot numbered as the invoice; a customer's credit
// note naming no lot takes the goods back into the lots its invoice took,
// the last taken first, each at the cost the sale took it at: the note's
// line, its lots, the stock and the voucher one figure (50 kg: 25 of LOT-A
// at 42.60 and 25 of LOT-B at 43.20, 2,145.00); a second note takes back
// what the first left in each lot. Changed and removed, the lots follow.
TEST_P(LotsWindows, APurchaseAndACreditNoteNamingNoLotAreSavedWhereTheProgramChoosesLots)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 0"));

    const QString purchase = buy("40", "42.60", QString(), QString());
    ASSERT_FALSE(purchase.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(purchase, true), "LOT-A:40") << told();
    expectSound("after the purchase at the port");
    // Into the town, which holds no lot.
    using B = ZQBuyingFormView;
    auto* f = open<Form>(CPOFrmPurchase::kCommand);
    ASSERT_NE(f, nullptr);
    const QString town = drawNumber(f, 1023);
    typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
    typeSupplierTaxInvoice(f);
    typeCell(grid(f, B::IDC_GRID), B::ColItem, 0, QStringLiteral("RICE"));
    typeCell(grid(f, B::IDC_GRID), B::ColWH, 0, QStringLiteral("WH2"));
    typeCell(grid(f, B::IDC_GRID), B::ColShelf, 0, QStringLiteral("S2"));
    typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("20"));
    typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("42.60"));
    saveAndClose(QStringLiteral("ZQAPInvoice"), town);
    EXPECT_EQ(lotsTaken(town, true), s(town) + ":20") << told();
    EXPECT_EQ(lotBalance(town.toLatin1().constData(), "WH2"), 20) << told();
    expectSound("after the purchase into the town");

    const QString sale = sell("200", "48", QString());
    ASSERT_FALSE(sale.isEmpty()) << told();
    ASSERT_EQ(lotsTaken(sale), "LOT-B:175 LOT-A:25") << told();

    const QString credit = creditNote(sale, QStringLiteral("RICE"), QStringLiteral("50"));
    ASSERT_FALSE(credit.isEmpty()) << told();
    double before = stockValue();
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(lotsTaken(credit, true), "LOT-A:25 LOT-B:25") << told();
    const auto expectOneValue = [&](double value, double moved) {
        EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {credit}), value, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQLotMaster WHERE DocNo = ?"), {credit}), value, 0.005);
        EXPECT_NEAR(stockValue() - before, moved, 0.005);
        EXPECT_NEAR(onAccount(credit, "1140"), value, 0.005) << voucher(credit).join('\n').toStdString();
    };
    {
        SCOPED_TRACE("50 kg back");
        expectOneValue(2145.00, 2145.00);
    }
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 665) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 25) << told();
    expectSound("after the credit note");

    // 10 kg in place of 50: LOT-A alone has them back.
    before = stockValue();
    changeNoteQty(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), credit, QStringLiteral("10"));
    EXPECT_EQ(lotsTaken(credit, true), "LOT-A:10") << told();
    {
        SCOPED_TRACE("10 kg back");
        expectOneValue(426.00, 426.00 - 2145.00);
    }
    expectSound("after the credit note was changed");

    // A second note of 30 kg: LOT-A takes back the 15 kg of its 25 the first has not, LOT-B the rest.
    const QString second = creditNote(sale, QStringLiteral("RICE"), QStringLiteral("30"));
    ASSERT_FALSE(second.isEmpty()) << told();
    saveAndClose(QStringLiteral("ZQCreditNote"), second);
    EXPECT_EQ(lotsTaken(second, true), "LOT-A:15 LOT-B:15") << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 665) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 15) << told();
    expectSound("after the second credit note");

    removeThroughBar(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), credit);
    removeThroughBar(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), second);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 640) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 0) << told();
    expectSound("after the credit note was removed");
}

// Where the company keeps no lots, rice, costed by lot, is kept at its
// average like any item; goods issued come back on an issue return at the
// cost the issue took them at, as goods of an averaged item do: 20 kg of an
// issue that took them at 40.00 come back at 800.00, not at the day's
// average of 44.00 (880.00), on the window, the line, the stock and the
// voucher alike.
TEST_P(LotsWindows, WithoutLotsALotItemIssuedComesBackAtTheCostTheIssueTookItAt)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 0"));
    app().IsLotMode = 0;
    const QDate today = QDate::currentDate();
    ASSERT_FALSE(buy("100", "40", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("RICE"), today.addDays(-2)).isEmpty())
        << told();
    const QString issued = issueNamingNoLot("50", today.addDays(-1));
    ASSERT_FALSE(issued.isEmpty()) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssueSub WHERE DocNo = ?"), {issued}), 2000.00, 0.005);
    ASSERT_FALSE(buy("100", "46", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("RICE"), today).isEmpty()) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT AverageCost FROM ZQItem WHERE Code = 'RICE'")), 44.00, 0.005);

    using R = CICFrmStockIssueRet;
    QString back;
    auto* f = issueReturnFrom(issued, QStringLiteral("20"), back);
    ASSERT_NE(f, nullptr) << told();
    EXPECT_EQ(s(grid(f, R::IDC_GRID)->GetData(R::ColAmount, 0)), "800.00") << "the window shows what the line saves";
    const double before = stockValue();
    saveAndClose(QStringLiteral("ZQStkIssueRet"), back);
    EXPECT_NEAR(number(QStringLiteral("SELECT ReturnCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), 800.00, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), 800.00, 0.005)
        << "the stock took it at another value";
    EXPECT_NEAR(stockValue() - before, 800.00, 0.005);
    EXPECT_NEAR(onAccount(back, "1140"), 800.00, 0.005) << voucher(back).join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQLotMaster"), QStringLiteral("DocNo = ?"), {back}), 0) << "no lot where lots are not kept";
    expectBooksSound("after the issue return");
}

// A sale made before the company kept lots took none: where the program
// chooses lots, the goods the customer gives back on a credit note naming
// no lot have no lot of origin and come in as goods with no lot do, into the
// lot at the place that expires last, at the cost the sale took them at
// (100 kg sold at a cost of 40.00: 20 kg back into LOT-A at 800.00), not at
// the item's average of the lots bought since (42.73: 854.63); the note's
// line, its lot, the stock and the voucher one figure. Changed to 30 kg and
// removed, the lot follows.
TEST_P(LotsWindows, ACreditNoteNamingNoLotForASaleThatTookNoLotsBringsTheGoodsInAtTheCostTheSaleTookThemAt)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 0"));
    app().IsLotMode = 0;
    const QDate today = QDate::currentDate();
    ASSERT_FALSE(buy("100", "40", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("RICE"), today.addDays(-3)).isEmpty())
        << told();
    const QString sale = sell("100", "48", QString(), QStringLiteral("RICE"), today.addDays(-2));
    ASSERT_FALSE(sale.isEmpty()) << told();
    ASSERT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), 4000.00, 0.005);
    EXPECT_EQ(lotsTaken(sale), "") << "no lots were kept";
    expectSound("the rice sold before lots were kept");

    // The company keeps lots from now on, the program choosing them.
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 1, LotStatus = 0"));
    app().IsLotMode = 1;
    ASSERT_FALSE(receiveTwoLots().isEmpty()) << told();
    expectSound("the two lots bought");
    ASSERT_GT(std::fabs(number(QStringLiteral("SELECT AverageCost FROM ZQItem WHERE Code = 'RICE'")) - 40.0), 0.5)
        << "the average is not the sale's cost";

    const QString credit = creditNote(sale, QStringLiteral("RICE"), QStringLiteral("20"));
    ASSERT_FALSE(credit.isEmpty()) << told();
    double before = stockValue();
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    const auto expectOneValue = [&](const char* lots, double value) {
        EXPECT_EQ(lotsTaken(credit, true), lots) << told();
        EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {credit}), value, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQLotMaster WHERE DocNo = ?"), {credit}), value, 0.005);
        EXPECT_NEAR(stockValue() - before, value, 0.005);
        EXPECT_NEAR(onAccount(credit, "1140"), value, 0.005) << voucher(credit).join('\n').toStdString();
    };
    {
        SCOPED_TRACE("20 kg back");
        expectOneValue("LOT-A:20", 800.00);
    }
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 645) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 175) << told();
    expectSound("after the credit note");

    before = stockValue() - 800.00;
    changeNoteQty(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), credit, QStringLiteral("30"));
    {
        SCOPED_TRACE("30 kg back");
        expectOneValue("LOT-A:30", 1200.00);
    }
    expectSound("after the credit note was changed");

    removeThroughBar(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625) << told();
    expectSound("after the credit note was removed");
}

// A sale dated before the purchase that brought its lot in takes the lot at
// the lot's own cost, its purchase's (the lot holds none of it yet on the
// sale's day). Goods given back into that lot later, at the item's latest
// cost (the company's "returns at the last cost"), are a row of the lot at
// another cost: the sale keeps what it cost, and so does its voucher.
TEST_P(LotsWindows, AGoodsReturnIntoALotLeavesTheCostOfASaleDatedBeforeTheLotCameInAsItWas)
{
    const QDate today = QDate::currentDate();
    ASSERT_FALSE(buy("100", "40", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570"), CPOFrmPurchase::kCommand, QStringLiteral("RICE"),
                     today.addDays(-3))
                     .isEmpty())
        << told();
    ASSERT_FALSE(buy("100", "60", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570"), CPOFrmPurchase::kCommand, QStringLiteral("RICE"),
                     today.addDays(-3))
                     .isEmpty())
        << told();
    const QString sale = sell("10", "70", QStringLiteral("LOT-A"), QStringLiteral("RICE"), today.addDays(-5));
    ASSERT_FALSE(sale.isEmpty()) << told();
    ASSERT_EQ(lotsTaken(sale), "LOT-A:10") << told();
    const auto saleCost = [&] { return number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}); };
    ASSERT_NEAR(saleCost(), 400.00, 0.005) << "the lot's own cost";
    expectSound("after the sale dated before the lot came in");

    exec(QStringLiteral("UPDATE ZQConfigurations SET IsReturnType = 1"));
    const QString credit = creditNote(sale, QStringLiteral("RICE"), QStringLiteral("10"));
    ASSERT_FALSE(credit.isEmpty()) << told();
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(lotsTaken(credit, true), "LOT-A:10") << told();
    ASSERT_GT(std::fabs(number(QStringLiteral("SELECT Cost FROM ZQLotMaster WHERE DocNo = ?"), {credit}) - 40.0), 0.5)
        << "the goods came back at the latest cost, not the lot's";
    EXPECT_NEAR(saleCost(), 400.00, 0.005) << "the sale keeps its cost";
    EXPECT_NEAR(onAccount(sale, "5100"), 400.00, 0.005) << voucher(sale).join('\n').toStdString();
    expectSound("after the goods came back");
}
