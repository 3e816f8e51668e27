// A pharmacy and mini-mart's month through the main window: paracetamol kept
// by lot with its expiry date, bought by the box of 10 and sold by the piece
// and by the box; thermometers kept by serial number. After every step the
// lots of each warehouse add up to its stock, the serial register's units in
// stock to the stock, and the books check finds the books agreeing.
//
// By hand (paracetamol kept in pieces, at the cost of its lot):
//   LOT-P1 20 boxes at 150.00 (200 pieces at 15.00), expiring 31/03/2571 (2028/03/31)
//   LOT-P2 30 boxes at 160.00 (300 pieces at 16.00), expiring 30/09/2570 (2027/09/30): sold first
//   sale of 35 pieces naming no lot: LOT-P2 35, cost 560.00
//   sale of 28 boxes (280 pieces) naming no lot: LOT-P2 265 + LOT-P1 15, cost 4,240.00 + 225.00 = 4,465.00
//   2 boxes back on a credit note: into the lots the sale took, at their costs
//   1 box sent back to the supplier against LOT-P1's purchase: 150.00
//   50 pieces of LOT-P1 moved to the town, still LOT-P1 there
//   an issue and a count short taken from the lots expiring first
//   thermometers T-001..T-003 bought at 200.00; T-001 and T-002 sold; T-002 back

#include "PharmacyWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>


namespace {

class PharmacyTrial19Windows : public ZQPharmacyTest::PharmacyWindows {};


} // namespace

// Paracetamol bought by the box in two lots whose expiry is typed in the
// Buddhist year, sold by the piece and by the box from the lot expiring
// first and across both, given back into the lots it left, sent back to the
// supplier from its lot, moved to the town in its own lot, issued and counted
// short: every lot, cost and place after each step by hand.
TEST_P(PharmacyTrial19Windows, ParacetamolByTheBoxGoesOutOfTheLotExpiringFirstAndComesBackIntoTheLotsItLeft)
{
    const QString p1 = buy("20", "150", QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"), CPOFrmPurchase::kCommand, kPara);
    const QString p2 = buy("30", "160", QStringLiteral("LOT-P2"), QStringLiteral("30/09/2570"), CPOFrmPurchase::kCommand, kPara);
    ASSERT_FALSE(p1.isEmpty() || p2.isEmpty()) << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE LotNumber = 'LOT-P1'"))), "2028/03/31");
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE LotNumber = 'LOT-P2'"))), "2027/09/30");
    EXPECT_EQ(lotOf("LOT-P1"), 200) << "20 boxes of 10";
    EXPECT_EQ(lotOf("LOT-P2"), 300);
    EXPECT_NEAR(number(QStringLiteral("SELECT Cost FROM ZQLotMaster WHERE LotNumber = 'LOT-P1'")), 15.00, 0.005) << "a piece's cost";
    EXPECT_NEAR(stockValue(kPara), 7800.00, 0.005);
    expectPharmacySound("after the purchases");

    // 35 pieces sold naming no lot: the lot expiring first.
    using B = CBILLFrmBilling;
    QString pieceSale;
    Form* f = beginLine(kPara, "PCS", "35", "25", pieceSale);
    ASSERT_NE(f, nullptr);
    saveAndClose(QStringLiteral("ZQArInvoice"), pieceSale);
    EXPECT_EQ(lotsTaken(pieceSale), "LOT-P2:35") << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {pieceSale}), 560.00, 0.005);
    expectPharmacySound("after the sale by the piece");

    // 28 boxes naming no lot: the rest of LOT-P2 and 15 pieces of LOT-P1.
    QString boxSale;
    f = beginLine(kPara, "BOX", "28", "240", boxSale);
    ASSERT_NE(f, nullptr);
    saveAndClose(QStringLiteral("ZQArInvoice"), boxSale);
    EXPECT_EQ(lotsTaken(boxSale), "LOT-P2:265 LOT-P1:15") << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {boxSale}), 4465.00, 0.005)
        << "265 x 16.00 + 15 x 15.00";
    EXPECT_EQ(lotOf("LOT-P2"), 0);
    EXPECT_EQ(lotOf("LOT-P1"), 185);
    expectPharmacySound("after the sale across two lots");

    // Two boxes back on a credit note: into the lots the sale took, at their costs.
    using N = ZQNoteForm;
    N* n = nullptr;
    const QString credit = creditNote(boxSale, kPara, QStringLiteral("2"), &n);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BOX"));
    const double beforeCredit = stockValue(kPara);
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(lotOf("LOT-P1") + lotOf("LOT-P2"), 205) << told();
    const double back = number(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {credit});
    EXPECT_NEAR(back, 15 * lotOf("LOT-P1") + 16 * lotOf("LOT-P2") - 15 * 185, 0.005) << "each lot at its own cost";
    EXPECT_NEAR(stockValue(kPara) - beforeCredit, back, 0.005);
    EXPECT_NEAR(onAccount(credit, "1140"), back, 0.005) << voucher(credit).join('\n').toStdString();
    expectPharmacySound("after the credit note");

    // A box sent back to the supplier on a return note against LOT-P1's purchase.
    const double p1Before = lotOf("LOT-P1");
    const QString refund = returnNote(p1, "1", &n, kPara);
    ASSERT_NE(n, nullptr);
    saveAndClose(QStringLiteral("ZQStkRefund"), refund);
    EXPECT_EQ(lotsTaken(refund), "LOT-P1:10") << told();
    EXPECT_EQ(lotOf("LOT-P1"), p1Before - 10);
    expectPharmacySound("after the return to the supplier");

    // 50 pieces of LOT-P1 moved to the town keep their lot and its expiry there.
    ASSERT_FALSE(moveToTown("50", QStringLiteral("LOT-P1"), kPara).isEmpty()) << told();
    EXPECT_EQ(lotOf("LOT-P1", "WH2"), 50) << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT MAX(ExpireDate) FROM ZQLotMaster WHERE LotNumber = 'LOT-P1' AND WHCode = 'WH2'"))),
              "2028/03/31");
    EXPECT_EQ(pieces(kPara, "WH2"), 50);
    expectPharmacySound("after the transfer");

    // An issue naming no lot takes the lot expiring first at the shop.
    const double p2Before = lotOf("LOT-P2");
    ASSERT_GT(p2Before, 0) << "the credit note brought some of LOT-P2 back";
    const QString issued = issueNamingNoLot("10", {}, kPara);
    ASSERT_FALSE(issued.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(issued).rfind("LOT-P2:", 0), 0u) << lotsTaken(issued);
    expectPharmacySound("after the issue");

    // The shop counted: two pieces short. The count's adjustment takes them
    // from the lot expiring first at the shop, at its cost.
    const double shop = pieces(kPara);
    QString adjust;
    ASSERT_NE(adjustToCount(QStringLiteral("CT19"), kPara, QStringLiteral("PCS"), shop, shop - 2, -2, adjust), nullptr) << told();
    const double beforeCount = stockValue(kPara);
    const std::string firstLot = lotOf("LOT-P2") > 0 ? "LOT-P2" : "LOT-P1";
    saveAndClose(QStringLiteral("ZQStkAdjust"), adjust);
    EXPECT_EQ(lotsTaken(adjust), firstLot + ":2") << told();
    EXPECT_EQ(pieces(kPara), shop - 2);
    const double lost = number(QStringLiteral("SELECT Amount FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust});
    EXPECT_NEAR(lost, firstLot == "LOT-P2" ? 32.00 : 30.00, 0.005) << "two pieces at the lot's cost";
    EXPECT_NEAR(beforeCount - stockValue(kPara), lost, 0.005);
    EXPECT_NEAR(-onAccount(adjust, "1140"), lost, 0.005) << voucher(adjust).join('\n').toStdString();
    expectPharmacySound("after the count's adjustment");

    // A sale cancelled gives its lot back.
    const double p1Shop = lotOf("LOT-P1");
    const QString cancelled = sell("3", "25", QStringLiteral("LOT-P1"), kPara);
    ASSERT_FALSE(cancelled.isEmpty()) << told();
    EXPECT_EQ(lotOf("LOT-P1"), p1Shop - 3);
    cancelThroughCommands(B::kCommand, QStringLiteral("ZQArInvoice"), cancelled);
    EXPECT_EQ(lotOf("LOT-P1"), p1Shop) << told();
    expectPharmacySound("after the sale was cancelled");
}

// A sale of a named lot changed on its window to another lot and another
// quantity, then removed: the lot it left and the lot it took each follow,
// and its cost is the new lot's.
TEST_P(PharmacyTrial19Windows, ASaleMovedToAnotherLotAndQuantityOnItsWindowMovesBothLots)
{
    ASSERT_FALSE(buy("20", "150", QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    ASSERT_FALSE(buy("10", "155", QStringLiteral("LOT-P3"), QStringLiteral("31/12/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    const QString sale = sell("10", "25", QStringLiteral("LOT-P1"), kPara);
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(lotOf("LOT-P1"), 190);
    expectPharmacySound("after the sale");

    using B = CBILLFrmBilling;
    auto* f = open<Form>(B::kCommand);
    ASSERT_NE(f, nullptr);
    find(sale);
    typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("12"));
    grid(f, B::IDC_GRID)->Select(B::ColItem, 0);
    answerLotOut(QStringLiteral("LOT-P3"));
    formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(lotsTaken(sale), "LOT-P3:12") << told();
    EXPECT_EQ(lotOf("LOT-P1"), 200) << "the lot it left has its pieces again";
    EXPECT_EQ(lotOf("LOT-P3"), 88);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), 186.00, 0.005) << "12 x 15.50";
    expectPharmacySound("after the sale was moved to LOT-P3");

    removeThroughBar(B::kCommand, QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(lotOf("LOT-P3"), 100) << told();
    EXPECT_EQ(count(QStringLiteral("ZQLotOut")), 0);
    expectPharmacySound("after the sale was removed");
}

// A company whose lots were moved to the town without their expiry date
// (its date field left empty, as an earlier version stored it): its
// upgrade gives those rows, and the record of the lot's days, the expiry
// the lot came in with; a lot given its own expiry there keeps it.
TEST_P(PharmacyTrial19Windows, ACompanysUpgradeGivesLotsMovedWithoutTheirExpiryTheExpiryTheyCameWith)
{
    ASSERT_FALSE(buy("20", "150", QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    ASSERT_FALSE(buy("10", "155", QStringLiteral("LOT-P3"), QStringLiteral("31/12/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    ASSERT_FALSE(moveToTown("50", QStringLiteral("LOT-P1"), kPara).isEmpty()) << told();
    ASSERT_FALSE(moveToTown("30", QStringLiteral("LOT-P3"), kPara).isEmpty()) << told();
    const QString rows = QStringLiteral("SELECT LotNumber || '|' || WHCode || '|' || COALESCE(ExpireDate, '') FROM ZQLotMaster"
                                        " WHERE TransType = 10 ORDER BY LotNumber");
    ASSERT_EQ(column(rows), (QStringList{"LOT-P1|WH2|2028/03/31", "LOT-P3|WH2|2028/12/31"})) << told();
    // As an earlier version left them: LOT-P1 in the town with no expiry,
    // LOT-P3 given one of its own there.
    exec(QStringLiteral("UPDATE ZQLotMaster SET ExpireDate = NULL WHERE TransType = 10 AND LotNumber = 'LOT-P1'"));
    exec(QStringLiteral("UPDATE ZQLotMaster SET ExpireDate = '2028/06/30' WHERE TransType = 10 AND LotNumber = 'LOT-P3'"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Name = 'moved-lot-expiry'"));
    QString error;
    ASSERT_TRUE(ZQApplyCompanySchema(db(), &error)) << s(error);
    EXPECT_EQ(column(rows), (QStringList{"LOT-P1|WH2|2028/03/31", "LOT-P3|WH2|2028/06/30"}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT COALESCE(ExpireDate, '') FROM ZQLOTMASTERPERIOD WHERE LotNumber = 'LOT-P1'")),
              QStringList{"2028/03/31"});
    expectPharmacySound("after the upgrade");
}

// Thermometers: three bought with their serial numbers, two sold on one
// line, one given back; a serial sold is refused on a new sale with the
// reason, and so is one another clerk's sale took while this sale's window
// was open.
TEST_P(PharmacyTrial19Windows, SerialNumbersAreBoughtSoldAndGivenBackAndNoneIsSoldTwice)
{
    const QString bill = buyThermometers({QStringLiteral("T-001"), QStringLiteral("T-002"), QStringLiteral("T-003")});
    ASSERT_FALSE(bill.isEmpty()) << told();
    EXPECT_EQ(serial("T-001"), "0|WH1|");
    EXPECT_EQ(pieces(kTherm), 3);
    expectPharmacySound("after the thermometers were bought");

    using B = CBILLFrmBilling;
    QString sale;
    Form* f = beginLine(kTherm, "PCS", "2", "350", sale);
    ASSERT_NE(f, nullptr);
    lineSerials(f, grid(f, B::IDC_GRID), B::ColItem, {QStringLiteral("T-001"), QStringLiteral("T-002")});
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(serial("T-001"), "2|WH1|" + s(sale));
    EXPECT_EQ(serial("T-002"), "2|WH1|" + s(sale));
    EXPECT_EQ(pieces(kTherm), 1);
    expectPharmacySound("after two were sold");

    // T-002 given back on a credit note naming it.
    using N = ZQNoteForm;
    N* n = nullptr;
    const QString credit = creditNote(sale, kTherm, QStringLiteral("1"), &n);
    ASSERT_NE(n, nullptr);
    lineSerials(n, n->Grid(), N::ColItem, {QStringLiteral("T-002")});
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(serial("T-002").substr(0, 6), "0|WH1|") << told();
    EXPECT_EQ(pieces(kTherm), 2);
    expectPharmacySound("after one was given back");

    // T-001, sold, is refused on a new sale: the dialog says it is not in stock
    // and names the sale that took it, the save that it has no serial number;
    // nothing is kept.
    QString again;
    f = beginLine(kTherm, "PCS", "1", "350", again);
    ASSERT_NE(f, nullptr);
    lineSerials(f, grid(f, B::IDC_GRID), B::ColItem, {QStringLiteral("T-001")});
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOTHAS_SERIAL")) + QLatin1Char(' ')
                                         + ZQRes(QStringLiteral("SERIAL_HELD_BY")).arg(sale)))
        << told();
    ui().Clear();
    ui().AnswerModal(IDCANCEL); // the serial dialog the refused save opens
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {again}), 0) << told();
    EXPECT_TRUE(ui().Messages().join('\n').contains(ZQRes(QStringLiteral("NOT_SPECIFY_SERIAL")))) << told();
    EXPECT_EQ(serial("T-001"), "2|WH1|" + s(sale));
    dropRefusedAndClose();
    expectPharmacySound("after the serial sold was refused");

    // T-003 taken on this sale's line; meanwhile the storeroom issues T-003
    // to the shop's own use. This sale's save is refused naming T-003 and
    // the issue that holds it.
    QString first;
    f = beginLine(kTherm, "PCS", "1", "350", first);
    ASSERT_NE(f, nullptr);
    lineSerials(f, grid(f, B::IDC_GRID), B::ColItem, {QStringLiteral("T-003")});
    ASSERT_TRUE(ui().Messages().isEmpty()) << told();
    QMdiSubWindow* firstWindow = frame()->MdiArea()->currentSubWindow();
    const QString issued = issueUnit(QStringLiteral("T-003"));
    ASSERT_FALSE(issued.isEmpty()) << told();
    EXPECT_EQ(serial("T-003").substr(0, 2), "1|") << "issued; " << told();
    frame()->MdiArea()->setActiveSubWindow(firstWindow);
    settle();
    ui().AnswerModal(IDCANCEL); // a serial dialog the refusal may open
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {first}), 0) << "T-003 sold as well; " << told();
    EXPECT_TRUE(ui().Messages().join('\n').contains(ZQRes(QStringLiteral("SERIAL_TAKEN_MEANWHILE")).arg("T-003", kTherm, issued)))
        << told();
    EXPECT_EQ(serial("T-003").substr(0, 2), "1|") << "the issue keeps it";
    dropRefusedAndClose();
    expectPharmacySound("after the serial taken meanwhile was refused");
}

// Thermometers moved to the town go with their serial numbers and are sold
// there; the sale cancelled puts the unit back in the town. A serial number
// typed on a goods receipt that a purchase saved meanwhile is refused at the
// receipt's save: no number names two units.
TEST_P(PharmacyTrial19Windows, SerialNumbersMovedToTheTownAreSoldThereAndNoneIsReceivedTwice)
{
    ASSERT_FALSE(buyThermometers({QStringLiteral("T-001"), QStringLiteral("T-002")}).isEmpty()) << told();

    // T-002 to the town.
    QString transfer;
    ASSERT_NE(beginSerialTransfer({QStringLiteral("T-002")}, transfer), nullptr);
    saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
    EXPECT_EQ(serial("T-002"), "0|WH2|") << told();
    EXPECT_EQ(pieces(kTherm, "WH2"), 1);
    expectPharmacySound("after the transfer");

    // Sold in the town, then the sale cancelled: back in the town.
    using B = CBILLFrmBilling;
    QString sale;
    Form* f = beginLine(kTherm, "PCS", "1", "350", sale);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f, B::IDC_GRID), B::ColWH, 0, QStringLiteral("WH2"));
    typeCell(grid(f, B::IDC_GRID), B::ColShelf, 0, QStringLiteral("S2"));
    lineSerials(f, grid(f, B::IDC_GRID), B::ColItem, {QStringLiteral("T-002")});
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(serial("T-002"), "2|WH2|" + s(sale)) << told();
    expectPharmacySound("after the sale in the town");
    cancelThroughCommands(B::kCommand, QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(serial("T-002").substr(0, 6), "0|WH2|") << told();
    EXPECT_EQ(pieces(kTherm, "WH2"), 1);
    expectPharmacySound("after the sale was cancelled");

    // T-009 typed on a goods receipt; meanwhile a purchase brings T-009 in.
    using G = CPOFrmGoodsReceive;
    auto* g = open<Form>(G::kCommand);
    ASSERT_NE(g, nullptr);
    QMdiSubWindow* receiptWindow = frame()->MdiArea()->currentSubWindow();
    const QString receipt = drawNumber(g, G::IDC_DOCNO);
    typeInto(g, G::IDC_SUPPLIER, QStringLiteral("S1"));
    typeCell(grid(g, G::IDC_GRID), G::ColItem, 0, kTherm);
    typeCell(grid(g, G::IDC_GRID), G::ColQty, 0, QStringLiteral("1"));
    typeCell(grid(g, G::IDC_GRID), G::ColPrice, 0, QStringLiteral("200"));
    lineSerials(g, grid(g, G::IDC_GRID), G::ColItem, {QStringLiteral("T-009")});
    ASSERT_TRUE(ui().Messages().isEmpty()) << told();
    const QString bill = buyThermometers({QStringLiteral("T-009")});
    ASSERT_FALSE(bill.isEmpty()) << told();
    ASSERT_NE(frame()->MdiArea()->currentSubWindow(), nullptr);
    frame()->MdiArea()->setActiveSubWindow(receiptWindow);
    settle();
    ui().AnswerModal(IDCANCEL); // a serial dialog the refusal may open
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {receipt}), 0) << "T-009 received twice; " << told();
    EXPECT_EQ(count(QStringLiteral("ZQSerialMaster"), QStringLiteral("CtrlNo = 'T-009'")), 1);
    EXPECT_TRUE(ui().Messages().join('\n').contains(ZQRes(QStringLiteral("SERIAL_RECEIVED_MEANWHILE")).arg("T-009", kTherm, bill)))
        << told();
    dropRefusedAndClose();
    expectPharmacySound("after the serial received meanwhile was refused");
}

ZQ_INSTANTIATE_DB_TEST(PharmacyTrial19Windows);
