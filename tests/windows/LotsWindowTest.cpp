// An importer's rice kept by lot, as its clerks move it through the main
// window: kept in kilograms and sold in 25 kg bags too, held in two
// warehouses, bought in two lots, sold, the sale changed and removed, moved
// to the other warehouse in its own lot, given back by the customer into the
// lot it left, and counted one bag short. After every step the lots of each
// warehouse add up to its stock, and each document's value is the value its
// stock moved and its voucher carries.

#include "CICFrmStockCount.h"
#include "LotsWindows.h"

using ZQLotsTest::Form;
using ZQLotsTest::LotsWindows;

// Two lots bought, typed with the Buddhist year the date field shows; the
// lots are stored in one form and listed earliest expiry first. A sale takes
// 300 kg of LOT-A; changed to 280 kg and removed, the lot follows each time.
TEST_P(LotsWindows, ASaleTakesItsLotAndEveryChangeOfItKeepsTheLotsEqualToTheStock)
{
    const QString a = buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570"));
    const QString b = buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570"));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty()) << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE LotNumber = 'LOT-A'"))), "2027/12/29");
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE LotNumber = 'LOT-B'"))), "2027/06/29");
    expectSound("after the purchases");

    using B = CBILLFrmBilling;
    QString sale;
    Form* f = nullptr;
    CBInputListWnd* g = beginRiceSale(f, sale, "300", "48");
    ASSERT_NE(g, nullptr);
    g->Select(B::ColItem, 0);
    QStringList offered;
    answerLotPicked(QStringLiteral("LOT-A"), &offered);
    formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(offered, (QStringList{"LOT-B", "LOT-A"})) << "the lot that expires first comes first; " << told();
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(number(QStringLiteral("SELECT LotQty FROM ZQLotOut WHERE DocNo = ?"), {sale}), 300);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 325) << told();
    expectSound("after the sale");

    // The sale changed to 280 kg: the lot gives back 20.
    f = open<Form>(B::kCommand);
    ASSERT_NE(f, nullptr);
    find(sale);
    typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("280"));
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(LotQty) FROM ZQLotOut WHERE DocNo = ?"), {sale}), 280) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 345) << told();
    expectSound("after the sale was changed");

    // Saved again as it stands: nothing moves.
    f = open<Form>(B::kCommand);
    ASSERT_NE(f, nullptr);
    find(sale);
    typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("47"));
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 345) << told();
    expectSound("after the sale was saved again");

    // Removed: the lot has all of its rice again.
    removeThroughBar(B::kCommand, QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625) << told();
    EXPECT_EQ(count(QStringLiteral("ZQLotOut")), 0);
    expectSound("after the sale was removed");
}

// The lot a sale takes shows its expiry as every date of the window shows
// it (day, month and the Buddhist year), whether the lot is picked from the
// list or its number typed; the stored form stays as kept.
TEST_P(LotsWindows, TheLotDialogOfASaleShowsTheLotsExpiryAsTheWindowsDatesShowIt)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    using B = CBILLFrmBilling;
    QString sale;
    Form* f = nullptr;
    CBInputListWnd* g = beginRiceSale(f, sale, "300", "48");
    ASSERT_NE(g, nullptr);
    QStringList shown;
    for (const bool picked : {true, false}) {
        ui().AnswerModal([picked, &shown](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgLotOut*>(d);
            if (!dlg)
                return int(IDCANCEL);
            if (picked)
                dlg->PickLot();
            else
                ZQFormDriver::TypeField(dlg->m_LotNumberEdit, QStringLiteral("LOT-A"));
            shown << dlg->GetDlgItemText(1003);
            dlg->OnOK();
            return dlg->Result();
        });
        if (picked)
            ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("LOT-A")); });
        g->Select(B::ColItem, 0);
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    }
    EXPECT_EQ(shown, (QStringList{"29/12/2570", "29/12/2570"})) << "picked, then typed; " << told();
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE LotNumber = 'LOT-A'"))), "2027/12/29");
    expectSound("after the sale");
}

// A purchase whose lot later documents took from (a sale, a move to the
// town) is neither deleted nor cancelled through the bar: the window names the
// lot, and the stock and the lots stay as they were. Once those documents are
// gone, the purchase goes too.
TEST_P(LotsWindows, APurchaseWhoseLotLaterDocumentsTookIsNeitherDeletedNorCancelled)
{
    const QString a = buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570"));
    const QString b = buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570"));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty()) << told();
    const QString sale = sell("300", "48", QStringLiteral("LOT-A"));
    const QString transfer = moveToTown("100", QStringLiteral("LOT-B"));
    ASSERT_FALSE(sale.isEmpty() || transfer.isEmpty()) << told();
    expectSound("after the sale and the move");
    app().ZQOption[14] = 1; // the clerk may cancel documents
    const struct {
        const char* taken;
        const QString& purchase;
        const char* lot;
        quint32 command;
        const QString& later;
        const char* laterTable;
    } cases[] = {{"sold", a, "LOT-A", CBILLFrmBilling::kCommand, sale, "ZQArInvoice"},
                 {"moved", b, "LOT-B", CICFrmStockTransfer::kCommand, transfer, "ZQStkTransfer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        const double port = lotBalance(c.lot, "WH1"), town = lotBalance(c.lot, "WH2");
        for (bool cancel : {false, true}) {
            ASSERT_NE(open<Form>(CPOFrmPurchase::kCommand), nullptr);
            find(c.purchase);
            if (cancel) {
                ui().AnswerText(QStringLiteral("YES"));
                ui().Answer(IDOK);
                key(Qt::Key_F5, Qt::ControlModifier);
            } else {
                ui().Answer(IDYES);
                bar(ZQRecCmd::Delete);
            }
            EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 0"), {c.purchase}), 1) << told();
            EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("LOT_TAKEN_NOT_REMOVED")).arg(QLatin1String(c.lot)))) << told();
            closeWindows();
            EXPECT_EQ(lotBalance(c.lot, "WH1"), port) << told();
            EXPECT_EQ(lotBalance(c.lot, "WH2"), town) << told();
            expectSound(cancel ? "after the refused cancel" : "after the refused delete");
        }
        // The later document removed, the purchase goes with its lot.
        removeThroughBar(c.command, QString::fromLatin1(c.laterTable), c.later);
        removeThroughBar(CPOFrmPurchase::kCommand, QStringLiteral("ZQAPInvoice"), c.purchase);
        EXPECT_EQ(count(QStringLiteral("ZQLotMaster"), QStringLiteral("LotNumber = ?"), {QString::fromLatin1(c.lot)}), 0) << told();
        expectSound("after both were removed");
    }
}

// Rice moved to the town warehouse keeps its lot number; two bags the
// grocer gives back go into the lot they left, offered by the credit note's
// lot dialog, at the cost they left at (42.60, not the 48.00 they were sold
// for); a count one bag short takes it from the lot that expires first. The
// stock's value, each document's value and its voucher agree throughout.
TEST_P(LotsWindows, LotsKeepTheirNumberThroughATransferAReturnAndACountAndEachIsValuedAtItsLotsCost)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();

    // 100 kg of LOT-A to the town, still LOT-A there.
    ASSERT_FALSE(moveToTown("100", QStringLiteral("LOT-A")).isEmpty()) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 525) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH2"), 100) << told();
    expectSound("after the transfer");

    const QString sale = sell("300", "48", QStringLiteral("LOT-A"));
    ASSERT_FALSE(sale.isEmpty());
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 225) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH2"), 100) << "the town's LOT-A is not touched";
    const double soldAt = number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale});
    EXPECT_NEAR(soldAt, 12780.00, 0.005) << "300 kg of LOT-A at 42.60";
    expectSound("after the sale");

    // Two bags back against the sale's line, into LOT-A.
    using N = ZQNoteForm;
    N* n = nullptr;
    // Two of the sale's kilograms, then in bags: two bags.
    const QString credit = creditNote(sale, QStringLiteral("RICE"), QStringLiteral("2"), &n);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BAG"));
    EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), "1,200.00") << told();
    n->Grid()->Select(N::ColItem, 0);
    QString offeredLot;
    ZQAnswerLotAsOffered(ui(), offeredLot);
    formKey(n, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(s(offeredLot), "LOT-A") << "the lot the sale took; " << told();
    const double before = stockValue();
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_FALSE(ui().Messages().contains(ZQRes(QStringLiteral("LOT_DUPLICATE")))) << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber || '|' || ExpireDate FROM ZQLotMaster WHERE DocNo = ? AND TransType = 5"),
                       {credit})),
              "LOT-A|2027/12/29")
        << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM ZQLotMaster WHERE DocNo = ? AND TransType = 5"), {credit}), 50);
    EXPECT_NEAR(number(QStringLiteral("SELECT Cost FROM ZQLotMaster WHERE DocNo = ? AND TransType = 5"), {credit}), 42.60, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {credit}), 2130.00, 0.005)
        << "the goods come back at their cost, not at the 2,400.00 credited";
    EXPECT_NEAR(stockValue() - before, 2130.00, 0.005);
    EXPECT_NEAR(onAccount(credit, "1140"), 2130.00, 0.005) << voucher(credit).join('\n').toStdString();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 275) << told();
    expectSound("after the credit note");

    // A count finds the port one bag short; the adjustment takes it from the
    // lot that expires first, LOT-B, at its cost.
    using A = CICFrmStockAdjust;
    QString adjust;
    auto* adj = adjustToCount(QStringLiteral("CT01"), QStringLiteral("RICE"), QStringLiteral("BAG"), 17, 18, -1, adjust);
    ASSERT_NE(adj, nullptr) << told();
    EXPECT_EQ(s(adj->Grid()->GetData(A::ColUnit, 0).trimmed() + adj->Grid()->GetData(A::ColMark, 0).trimmed()
                + adj->Grid()->GetData(A::ColQty, 0).trimmed()),
              "KG-25.00")
        << told();
    const double beforeCount = stockValue();
    saveAndClose(QStringLiteral("ZQStkAdjust"), adjust);
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE DocNo = ?"), {adjust})), "LOT-B") << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 150) << told();
    const double amount = number(QStringLiteral("SELECT Amount FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust});
    EXPECT_NEAR(amount, 1080.00, 0.005) << "25 kg of LOT-B at 43.20";
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust}), amount, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {adjust}), amount, 0.005);
    EXPECT_NEAR(beforeCount - stockValue(), amount, 0.005);
    EXPECT_NEAR(-onAccount(adjust, "1140"), amount, 0.005) << voucher(adjust).join('\n').toStdString();
    expectSound("after the count's adjustment");

    // The adjustment removed: LOT-B has its bag again.
    removeThroughBar(A::kCommand, QStringLiteral("ZQStkAdjust"), adjust);
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 175) << told();
    expectSound("after the adjustment was removed");
}

// Goods sent back to the mill against a goods receipt take their lot; the
// return found again shows that lot on its line, so that changed and saved
// again it moves the lot it took by the change, and removed gives it back.
// A bag lost by hand on an adjustment, its lot picked in the dialog, is
// valued at that lot's cost; a bag issued is too, and cancelled goes back.
TEST_P(LotsWindows, AGoodsReturnAnAdjustmentAndAnIssueTakeTheirLotsAtTheirCostAndGiveThemBack)
{
    const QString receipt = receiveTwoLots();
    ASSERT_FALSE(receipt.isEmpty()) << told();
    using G = CPOFrmStkReturn;
    Form* f = nullptr;
    const QString back = returnAgainst(receipt, QStringLiteral("25"), &f);
    ASSERT_FALSE(back.isEmpty()) << told();
    grid(f, G::IDC_GOODS)->Select(G::ColItem, 0);
    answerLotOut(QStringLiteral("LOT-A"));
    formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    saveAndClose(QStringLiteral("ZQStkRefund"), back);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 600) << told();
    expectSound("after the goods return");

    // Found again: its line shows the lot it took; 20 kg in place of 25.
    f = open<Form>(G::kCommand);
    ASSERT_NE(f, nullptr);
    find(back);
    EXPECT_TRUE(grid(f, G::IDC_GOODS)->GetShadowData(G::ShLotScript, 0).startsWith(QStringLiteral("LOT-A\t"))) << told();
    typeCell(grid(f, G::IDC_GOODS), G::ColQty, 0, QStringLiteral("20"));
    saveAndClose(QStringLiteral("ZQStkRefund"), back);
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(LotQty) FROM ZQLotOut WHERE DocNo = ?"), {back}), 20) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 605) << told();
    expectSound("after the goods return was changed");
    removeThroughBar(G::kCommand, QStringLiteral("ZQStkRefund"), back);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625) << told();
    expectSound("after the goods return was removed");

    // A bag lost, typed by hand: LOT-A picked for it gives the line its cost.
    using A = CICFrmStockAdjust;
    auto* adj = open<A>(A::kCommand);
    ASSERT_NE(adj, nullptr);
    const QString adjust = drawNumber(adj, A::IDC_DOCNO);
    adj->ChooseAdjustType(A::TypeAdjust);
    CBInputListWnd* ag = adj->Grid();
    typeCell(ag, A::ColItem, 0, QStringLiteral("RICE"));
    typeCell(ag, A::ColUnit, 0, QStringLiteral("BAG"));
    typeCell(ag, A::ColQty, 0, QStringLiteral("1"));
    typeCell(ag, A::ColMark, 0, QStringLiteral("-"));
    ag->Select(A::ColItem, 0);
    answerLotOut(QStringLiteral("LOT-A"));
    formKey(adj, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_NEAR(ag->GetData(A::ColCost, 0).remove(QLatin1Char(',')).toDouble(), 1065.00, 0.005)
        << "a bag of LOT-A at 42.60 a kilogram; " << told();
    const double before = stockValue();
    saveAndClose(QStringLiteral("ZQStkAdjust"), adjust);
    const double amount = number(QStringLiteral("SELECT Amount FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust});
    EXPECT_NEAR(amount, 1065.00, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust}), amount, 0.005);
    EXPECT_NEAR(before - stockValue(), amount, 0.005);
    EXPECT_NEAR(-onAccount(adjust, "1140"), amount, 0.005) << voucher(adjust).join('\n').toStdString();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 600) << told();
    expectSound("after the hand adjustment");

    // A bag of LOT-B issued for the company's own use at its lot's cost,
    // then cancelled with the form's key: the lot has it again.
    using I = CICFrmStockIssue;
    auto* issue = open<I>(I::kCommand);
    ASSERT_NE(issue, nullptr);
    const QString issued = drawNumber(issue, I::IDC_DOCNO);
    CBInputListWnd* ig = issue->Grid();
    typeCell(ig, 0, 0, QStringLiteral("RICE"));
    typeCell(ig, 5, 0, QStringLiteral("25"));
    ig->Select(0, 0);
    answerLotOut(QStringLiteral("LOT-B"));
    formKey(issue, Qt::Key_F9, Qt::ShiftModifier);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQStkIssue"), QStringLiteral("DocNo = ?"), {issued}), 1) << told();
    ZQConsumeStockQueue(db());
    ui().Clear();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 150) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssueSub WHERE DocNo = ?"), {issued}), 1080.00, 0.005);
    expectSound("after the issue");
    find(issued);
    app().ZQOption[14] = 1;
    ui().AnswerText(QStringLiteral("YES"));
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT IsCancel FROM ZQStkIssue WHERE DocNo = ?"), {issued})), "1") << told();
    ZQConsumeStockQueue(db());
    ui().Clear();
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 175) << told();
    expectSound("after the issue was cancelled");
}

// With the company's automatic lot choice (the default) a clerk may leave a
// lot item's line without a lot: the program takes the lots at the line's
// place, the earliest expiry first and as many as the quantity needs, so
// that the lots keep adding up to the stock through an issue, its change and
// removal, a count's hand adjustment and a transfer; each is valued at the
// cost of the lots it took; more than the lots hold is refused, saying so.
TEST_P(LotsWindows, LinesNamingNoLotTakeTheLotsThatExpireFirstAndKeepThemEqualToTheStock)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();

    // 200 kg issued: all of LOT-B, which expires first, and 25 kg of LOT-A.
    const QString issued = issueNamingNoLot("200");
    ASSERT_FALSE(issued.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(issued), "LOT-B:175 LOT-A:25") << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 0);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 600);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssueSub WHERE DocNo = ?"), {issued}), 8625.00, 0.005)
        << "175 kg at 43.20 and 25 kg at 42.60";
    expectSound("after the issue");
    // Changed to 100 kg: LOT-B alone, the rest given back.
    auto* issue = open<CICFrmStockIssue>(CICFrmStockIssue::kCommand);
    ASSERT_NE(issue, nullptr);
    find(issued);
    typeCell(issue->Grid(), 5, 0, QStringLiteral("100"));
    saveAndClose(QStringLiteral("ZQStkIssue"), issued);
    EXPECT_EQ(lotsTaken(issued), "LOT-B:100") << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 75);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625);
    expectSound("after the issue was changed");

    // More than the port's lots hold is refused, naming the line and what they
    // hold, also where the item's stock may go below zero.
    exec(QStringLiteral("UPDATE ZQItem SET StockProcess = 0 WHERE Code = 'RICE'"));
    EXPECT_TRUE(issueNamingNoLot("1000").isEmpty());
    exec(QStringLiteral("UPDATE ZQItem SET StockProcess = 1 WHERE Code = 'RICE'"));
    EXPECT_TRUE(ui().Messages().join('\n').contains(QStringLiteral("700"))) << told();
    ui().Clear();
    ui().Answer(IDNO); // the typed issue is dropped
    bar(ZQRecCmd::Close);
    ui().Clear();
    expectSound("after the refused issue");

    // A bag lost, typed by hand without a lot: it leaves LOT-B at 43.20 a
    // kilogram, and the line, the stock and the voucher say 1,080.00.
    using A = CICFrmStockAdjust;
    auto* adj = open<A>(A::kCommand);
    ASSERT_NE(adj, nullptr);
    const QString adjust = drawNumber(adj, A::IDC_DOCNO);
    adj->ChooseAdjustType(A::TypeAdjust);
    typeCell(adj->Grid(), A::ColItem, 0, QStringLiteral("RICE"));
    typeCell(adj->Grid(), A::ColUnit, 0, QStringLiteral("BAG"));
    typeCell(adj->Grid(), A::ColQty, 0, QStringLiteral("1"));
    typeCell(adj->Grid(), A::ColMark, 0, QStringLiteral("-"));
    const double before = stockValue();
    saveAndClose(QStringLiteral("ZQStkAdjust"), adjust);
    EXPECT_EQ(lotsTaken(adjust), "LOT-B:25") << told();
    const double amount = number(QStringLiteral("SELECT Amount FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust});
    EXPECT_NEAR(amount, 1080.00, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust}), amount, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {adjust}), amount, 0.005);
    EXPECT_NEAR(before - stockValue(), amount, 0.005);
    EXPECT_NEAR(-onAccount(adjust, "1140"), amount, 0.005) << voucher(adjust).join('\n').toStdString();
    expectSound("after the hand adjustment");

    // A bag found, typed by hand without a lot: it goes into the lot that
    // expires last at the port, LOT-A.
    adj = open<A>(A::kCommand);
    ASSERT_NE(adj, nullptr);
    const QString found = drawNumber(adj, A::IDC_DOCNO);
    adj->ChooseAdjustType(A::TypeAdjust);
    typeCell(adj->Grid(), A::ColItem, 0, QStringLiteral("RICE"));
    typeCell(adj->Grid(), A::ColUnit, 0, QStringLiteral("BAG"));
    typeCell(adj->Grid(), A::ColQty, 0, QStringLiteral("1"));
    typeCell(adj->Grid(), A::ColMark, 0, QStringLiteral("+"));
    saveAndClose(QStringLiteral("ZQStkAdjust"), found);
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotMaster WHERE DocNo = ?"), {found})), "LOT-A") << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM ZQLotMaster WHERE DocNo = ?"), {found}), 25);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 650);
    expectSound("after the bag found");
    removeThroughBar(A::kCommand, QStringLiteral("ZQStkAdjust"), found);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625);
    expectSound("after the bag found was removed");

    // 100 kg to the town naming no lot: the last 50 of LOT-B and 50 of LOT-A,
    // each keeping its number there.
    using T = CICFrmStockTransfer;
    QString transfer;
    auto* t = transferToTown(transfer);
    ASSERT_NE(t, nullptr);
    typeCell(grid(t, T::IDC_GRID), T::ColItem, 0, QStringLiteral("RICE"));
    typeCell(grid(t, T::IDC_GRID), T::ColQty, 0, QStringLiteral("100"));
    click(t, 2013);
    saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 0) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH2"), 50) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH2"), 50) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 575) << told();
    expectSound("after the transfer");

    removeThroughBar(CICFrmStockIssue::kCommand, QStringLiteral("ZQStkIssue"), issued);
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 100) << told();
    expectSound("after the issue was removed");
}

// Goods sent back to the mill against their goods receipt, naming no lot,
// with the program choosing: they leave the lot that receipt brought, though
// another lot at the place expires first, at that lot's cost; changed, the
// return moves that lot by the change. Where the receipt's lot holds less
// than goes back (most of it sold), the rest leaves the lot that expires
// first. Removed, each return gives its lots back.
TEST_P(LotsWindows, AGoodsReturnNamingNoLotTakesTheLotItsReceiptBroughtFirst)
{
    const QString receipt = receiveTwoLots();
    ASSERT_FALSE(receipt.isEmpty()) << told();
    using G = CPOFrmStkReturn;
    const struct {
        bool fresh;      // a new return, else the last one found again
        const char* sold; // LOT-A sold before it, kilograms ("" none)
        const char* qty;
        const char* taken;
        double lotA, lotB; // their balances after
        double left;       // the stock's value that left
        double cost;       // the return's SumOfCost
    } steps[] = {{true, "", "25", "LOT-A:25", 600, 175, 1065.00, 1065.00},
                 {false, "", "20", "LOT-A:20", 605, 175, -213.00, 852.00},
                 // LOT-A keeps 15 kg: those and 10 kg of LOT-B.
                 {true, "590", "25", "LOT-A:15 LOT-B:10", 0, 165, 1071.00, 1071.00},
                 // Found again and saved as it stands: the same two lots.
                 {false, "", "25", "LOT-A:15 LOT-B:10", 0, 165, 0.00, 1071.00}};
    QStringList returns;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.qty);
        if (*step.sold)
            ASSERT_FALSE(sell(step.sold, "48", QStringLiteral("LOT-A")).isEmpty()) << told();
        if (step.fresh) {
            returns << returnAgainst(receipt, QString::fromLatin1(step.qty));
            ASSERT_FALSE(returns.last().isEmpty()) << told();
        } else {
            auto* f = open<Form>(G::kCommand);
            ASSERT_NE(f, nullptr);
            find(returns.last());
            typeCell(grid(f, G::IDC_GOODS), G::ColQty, 0, QString::fromLatin1(step.qty));
        }
        const double before = stockValue();
        saveAndClose(QStringLiteral("ZQStkRefund"), returns.last());
        EXPECT_EQ(lotsTaken(returns.last()), step.taken) << told();
        EXPECT_EQ(lotBalance("LOT-A", "WH1"), step.lotA) << told();
        EXPECT_EQ(lotBalance("LOT-B", "WH1"), step.lotB) << told();
        EXPECT_NEAR(before - stockValue(), step.left, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkRefundSub WHERE DocNo = ?"), {returns.last()}),
                    step.cost, 0.005);
        expectSound("after the goods return");
    }
    for (const QString& back : returns)
        removeThroughBar(G::kCommand, QStringLiteral("ZQStkRefund"), back);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 35) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 175) << told();
    expectSound("after the goods returns were removed");
}

// With the program choosing the lots, a line that names its lot still takes
// no more than that lot holds: a goods return found again names the lot it
// took, and raised past what that lot holds (most of it sold since) is
// refused in the lot check's words, as is an issue raised past its named lot
// after the lot was picked; nothing moves and the lots stay equal to the stock.
TEST_P(LotsWindows, ALineNamingItsLotTakesNoMoreThanTheLotHolds)
{
    const QString receipt = receiveTwoLots();
    ASSERT_FALSE(receipt.isEmpty()) << told();
    using G = CPOFrmStkReturn;
    const QString back = returnAgainst(receipt, QStringLiteral("25"));
    ASSERT_FALSE(back.isEmpty()) << told();
    saveAndClose(QStringLiteral("ZQStkRefund"), back);
    ASSERT_EQ(lotsTaken(back), "LOT-A:25") << told();
    ASSERT_FALSE(sell("590", "48", QStringLiteral("LOT-A")).isEmpty()) << told();
    ASSERT_EQ(lotBalance("LOT-A", "WH1"), 10);

    const QString refused = ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(QStringLiteral("LOT-A"), ZQRes("STOCK_NOT_ENOUGHLIST"));
    auto* f = open<Form>(G::kCommand);
    ASSERT_NE(f, nullptr);
    find(back);
    typeCell(grid(f, G::IDC_GOODS), G::ColQty, 0, QStringLiteral("40")); // LOT-A holds 10, and the 25 it gave
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(refused)) << told();
    EXPECT_EQ(lotsTaken(back), "LOT-A:25");
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 10);
    expectSound("after the refused return");

    using I = CICFrmStockIssue;
    auto* issue = open<I>(I::kCommand);
    ASSERT_NE(issue, nullptr);
    const QString issued = drawNumber(issue, I::IDC_DOCNO);
    typeCell(issue->Grid(), 0, 0, QStringLiteral("RICE"));
    typeCell(issue->Grid(), 5, 0, QStringLiteral("100"));
    issue->Grid()->Select(0, 0);
    answerLotOut(QStringLiteral("LOT-B"));
    formKey(issue, Qt::Key_F9, Qt::ShiftModifier);
    typeCell(issue->Grid(), 5, 0, QStringLiteral("180")); // the port holds 185, LOT-B 175
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(QStringLiteral("LOT-B"), ZQRes("STOCK_NOT_ENOUGHLIST"))))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQStkIssue"), QStringLiteral("DocNo = ?"), {issued}), 0);
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 175);
    expectSound("after the refused issue");
}

// A transfer naming no lot, split by the program over the two lots at the
// port, found again holds each lot entering the town beside the lot it left;
// saved again, changed and as it stands, it keeps the lots equal to the stock.
TEST_P(LotsWindows, ATransferSplitOverTwoLotsFoundAgainKeepsEachLotWithItsPair)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    using T = CICFrmStockTransfer;
    const struct {
        const char* qty; // "" the transfer saved again as it stands
        double lotA1, lotB2, lotA2; // LOT-A at the port, LOT-B and LOT-A in the town
        const char* pairs;          // the lots found again, entering>leaving:qty
    } steps[] = {{"200", 600, 175, 25, "LOT-B>LOT-B:175 LOT-A>LOT-A:25"},
                 {"190", 610, 175, 15, "LOT-B>LOT-B:175 LOT-A>LOT-A:15"},
                 {"", 610, 175, 15, "LOT-B>LOT-B:175 LOT-A>LOT-A:15"}};
    QString transfer;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.qty);
        auto* t = open<Form>(T::kCommand);
        ASSERT_NE(t, nullptr);
        if (transfer.isEmpty()) {
            transfer = drawNumber(t, T::IDC_DOCNO);
            typeInto(t, T::IDC_WH_OUT, QStringLiteral("WH1"));
            typeInto(t, T::IDC_SHELF_OUT, QStringLiteral("S1"));
            typeInto(t, T::IDC_WH_IN, QStringLiteral("WH2"));
            typeInto(t, T::IDC_SHELF_IN, QStringLiteral("S2"));
            typeCell(grid(t, T::IDC_GRID), T::ColItem, 0, QStringLiteral("RICE"));
            typeCell(grid(t, T::IDC_GRID), T::ColQty, 0, QString::fromLatin1(step.qty));
            click(t, 2013);
        } else {
            find(transfer);
            if (*step.qty)
                typeCell(grid(t, T::IDC_GRID), T::ColQty, 0, QString::fromLatin1(step.qty));
            else
                typeInto(t, T::IDC_REMARK, QStringLiteral("again"));
        }
        saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
        EXPECT_EQ(lotBalance("LOT-A", "WH1"), step.lotA1) << told();
        EXPECT_EQ(lotBalance("LOT-B", "WH1"), 0) << told();
        EXPECT_EQ(lotBalance("LOT-B", "WH2"), step.lotB2) << told();
        EXPECT_EQ(lotBalance("LOT-A", "WH2"), step.lotA2) << told();
        expectSound("after the transfer was saved");

        t = open<Form>(T::kCommand);
        ASSERT_NE(t, nullptr);
        find(transfer);
        QStringList pairs;
        for (int i = 0; i + 1 < t->LotList.size(); i += 2)
            pairs << t->LotList.at(i).LotNumber + QLatin1Char('>') + t->LotList.at(i + 1).LotNumber + QLatin1Char(':')
                         + QString::number(t->LotList.at(i).LotQty) + (t->LotList.at(i).LotQty == t->LotList.at(i + 1).LotQty
                                                                           ? QString()
                                                                           : QStringLiteral("/%1").arg(t->LotList.at(i + 1).LotQty));
        EXPECT_EQ(s(pairs.join(QLatin1Char(' '))), step.pairs) << "each entering lot with the lot it left";
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

// Each lot keeps a record of every day it moved, with its description and
// expiry date, made again whenever its rows change: the lot-out dialog of a
// document of such a day shows them for the lot typed.
TEST_P(LotsWindows, ALotKeepsARecordOfEachDayItMovedWhichTheLotDialogShows)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT DocDate || '|' || ExpireDate FROM ZQLOTMASTERPERIOD WHERE ItemCode = 'RICE'"
                                      " AND LotNumber = 'LOT-A'"))),
              s(today + QStringLiteral("|2027/12/29")));
    using B = CBILLFrmBilling;
    QString sale;
    EXPECT_EQ(s(lotExpiryOnASale(QStringLiteral("LOT-A"), true, &sale)), "29/12/2570") << "the expiry as the window shows dates; " << told();
    saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZQLOTMASTERPERIOD WHERE LotNumber = 'LOT-A'")), 1)
        << "one record a day, however many documents moved the lot";
    removeThroughBar(B::kCommand, QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZQLOTMASTERPERIOD WHERE LotNumber = 'LOT-A'")), 1);
    expectSound("after the sale was removed");
}

// A company whose lots moved before their days were recorded: its upgrade
// records them, as the lots' recount does, and the lot-out dialog of a
// sale of such a day shows the lot's expiry date.
TEST_P(LotsWindows, ACompanysUpgradeRecordsTheDaysItsLotsMovedBefore)
{
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570"), CPOFrmPurchase::kCommand,
                     QStringLiteral("RICE"), QDate::currentDate().addDays(-1))
                     .isEmpty())
        << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    ASSERT_FALSE(sell("300", "48", QStringLiteral("LOT-A")).isEmpty()) << told();
    const QString rows = QStringLiteral("SELECT ItemCode || '|' || LotNumber || '|' || DocDate || '|' || COALESCE(ExpireDate, '')"
                                        " FROM ZQLOTMASTERPERIOD ORDER BY LotNumber, DocDate");
    const QStringList recounted = column(rows);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    ASSERT_EQ(recounted, (QStringList{"RICE|LOT-A|" + yesterday + "|2027/12/29", "RICE|LOT-A|" + today + "|2027/12/29",
                                      "RICE|LOT-B|" + today + "|2027/06/29"}));
    // As the company was before: no record of those days, the upgrade not made.
    exec(QStringLiteral("DELETE FROM ZQLOTMASTERPERIOD"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Name = 'lot-days'"));
    QString error;
    ASSERT_TRUE(ZQApplyCompanySchema(db(), &error)) << s(error);
    EXPECT_EQ(column(rows), recounted);

    EXPECT_EQ(s(lotExpiryOnASale(QStringLiteral("LOT-B"), false)), "29/06/2570") << "the expiry as the window shows dates; " << told();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    expectSound("after the upgrade");
}

// One line of a purchase order received in two lots on one goods receipt.
// A line receives one lot, and its lot dialog says how the goods of an order
// line come in several: divided into two rows by "receive by warehouse"
// (Shift+F6), or taken whole (Ctrl+F3) and picked again (Shift+F7), where
// the pick list, which leaves out an item already on the receipt, says so
// and offers it after "Clear data". Each row takes its own lot; the lots add
// up to the stock and the order line is received whole.
TEST_P(LotsWindows, OneOrderLineIsReceivedInTwoLotsOnOneGoodsReceipt)
{
    using GR = CPOFrmGoodsReceive;
    using W = CPODlgGRByWarehouse;
    using P = CPODlgSelectPOItem;
    const struct {
        bool byWarehouse;
        const char* lots[2];
    } roads[] = {{true, {"A1", "B1"}}, {false, {"A2", "B2"}}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.byWarehouse ? "by warehouse" : "picked again");
        using PO = CPOFrmPurchaseOrder;
        auto* po = open<PO>(PO::kCommand);
        ASSERT_NE(po, nullptr);
        const QString order = drawNumber(po, PO::IDC_DOCNO);
        typeInto(po, PO::IDC_SUPPLIER, QStringLiteral("S1"));
        typeCell(po->Grid(), PO::ColItem, 0, QStringLiteral("RICE"));
        typeCell(po->Grid(), PO::ColQty, 0, QStringLiteral("800"));
        typeCell(po->Grid(), PO::ColPrice, 0, QStringLiteral("42.60"));
        saveAndClose(QStringLiteral("ZQPurchaseOrder"), order);

        auto* f = open<GR>(GR::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, 1023);
        typeInto(f, GR::IDC_SUPPLIER, QStringLiteral("S1"));
        if (road.byWarehouse) {
            // The order's line into two rows at the port: 625 and 175 kg.
            ui().AnswerModal([this, order](QDialog* d) {
                auto* dlg = qobject_cast<W*>(d);
                if (!dlg)
                    return int(IDCANCEL);
                AnswerListChoice(ui(), order);
                dlg->OnOrderNoLookup();
                dlg->OrderLines()->SetData(QStringLiteral("TRUE"), W::OTick, 0);
                typeCell(dlg->OrderLines(), W::OCount, 0, QStringLiteral("2"));
                QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
                QApplication::sendEvent(dlg, &f5);
                CBInputListWnd* r = dlg->Receipt();
                r->SetData(QStringLiteral("WH1"), W::RWH, 1);
                r->SetData(QStringLiteral("S1"), W::RShelf, 1);
                typeCell(r, W::RQty, 0, QStringLiteral("625"));
                typeCell(r, W::RQty, 1, QStringLiteral("175"));
                dlg->OnOK();
                return dlg->Result();
            });
            key(Qt::Key_F6, Qt::ShiftModifier);
        } else {
            AnswerPicker(ui(), {order});
            key(Qt::Key_F3, Qt::ControlModifier);
            typeCell(f->Grid(), GR::ColQty, 0, QStringLiteral("625"));
            int offered = -1, typedOffered = -1;
            QString said, typedSaid;
            ui().AnswerModal([this, &offered, &said, &typedOffered, &typedSaid](QDialog* d) {
                auto* dlg = qobject_cast<P*>(d);
                if (!dlg)
                    return int(IDCANCEL);
                dlg->ChooseItem(QStringLiteral("RICE"));
                offered = dlg->List()->GetRecordCount();
                said = app().StatusBarText();
                dlg->ClearData();
                // The code typed and Enter list nothing: the status line says the lookup chooses.
                dlg->show();
                QApplication::setActiveWindow(dlg);
                QWidget* item = dlg->GetDlgItem(P::IDC_ITEM);
                item->setFocus();
                EXPECT_EQ(QApplication::focusWidget(), item) << "the item field takes no focus";
                QTest::keyClicks(item, QStringLiteral("RICE"));
                QTest::keyClick(item, Qt::Key_Return);
                typedOffered = dlg->List()->GetRecordCount();
                typedSaid = app().StatusBarText();
                dlg->ChooseItem(QStringLiteral("RICE"));
                dlg->SelectAll(true);
                dlg->OnOK();
                return dlg->Result();
            });
            key(Qt::Key_F7, Qt::ShiftModifier);
            EXPECT_EQ(offered, 0) << "the rice is on the receipt already";
            EXPECT_EQ(s(said), s(ZQRes(QStringLiteral("PO_ITEM_ON_DOCUMENT")).arg(QStringLiteral("RICE"), ZQRes(QStringLiteral("CLEAR_DATA")))));
            EXPECT_EQ(typedOffered, 0);
            EXPECT_TRUE(typedSaid.endsWith(ZQRes(QStringLiteral("PO_ITEM_CHOOSE_TO_LIST")).arg(QStringLiteral("RICE"))))
                << "a typed code left without a word: " << s(typedSaid);
            typeCell(f->Grid(), GR::ColQty, 1, QStringLiteral("175"));
        }
        ASSERT_GE(f->Grid()->GetRecordCount(), 2) << told();
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(s(f->Grid()->GetData(GR::ColRef, row).trimmed()), s(order)) << row;
            f->Grid()->Select(GR::ColItem, row);
            ZQAnswerLotIn(ui(), QString::fromLatin1(road.lots[row]), QStringLiteral("29/12/2570"));
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
            EXPECT_EQ(s(app().StatusBarText()), s(ZQRes(QStringLiteral("LOT_ONE_PER_LINE"))));
        }
        saveAndClose(QStringLiteral("ZQAPInvoice"), no);
        EXPECT_EQ(s(column(QStringLiteral("SELECT LotNumber FROM ZQLotMaster WHERE DocNo = ? ORDER BY BillLineNumber"), {no}).join(' ')),
                  road.lots[0] + std::string(" ") + road.lots[1])
            << told();
        EXPECT_EQ(lotBalance(road.lots[0], "WH1"), 625);
        EXPECT_EQ(lotBalance(road.lots[1], "WH1"), 175);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 0) << told();
        expectSound("after the receipt in two lots");
    }
}

// Goods kept without lots that a customer gives back come back at the cost
// at which the sale took them, not at the price credited nor at the average
// of the day, unless the company returns goods at the latest cost; the
// credit note's line, the stock's value and the voucher carry that figure.
TEST_P(LotsWindows, GoodsKeptWithoutLotsComeBackAtTheCostTheyLeftAtOrAtTheLatestCost)
{
    const struct {
        int returnType;    // IsReturnType
        const char* value; // of the two kilograms back; "" the item's latest cost
    } cases[] = {{0, "80.00"}, {1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.returnType);
        exec(QStringLiteral("UPDATE ZQConfigurations SET IsReturnType = ?"), {c.returnType});
        // Yesterday 100 kg at 40 and 10 sold at 50 (their cost 400), today 100 kg at 60.
        const QDate yesterday = QDate::currentDate().addDays(-1);
        ASSERT_FALSE(buy("100", "40", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("BEAN"), yesterday).isEmpty())
            << told();
        const QString sale = sell("10", "50", QString(), QStringLiteral("BEAN"), yesterday);
        ASSERT_FALSE(sale.isEmpty()) << told();
        ASSERT_FALSE(buy("100", "60", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("BEAN")).isEmpty()) << told();
        const double latest = number(QStringLiteral("SELECT AverageCost FROM ZQItem WHERE Code = 'BEAN'"));
        const double expected = *c.value ? QString::fromLatin1(c.value).toDouble() : std::round(2 * latest * 100) / 100;

        const QString credit = creditNote(sale, QStringLiteral("BEAN"), QStringLiteral("2"));
        ASSERT_FALSE(credit.isEmpty()) << told();
        const double before = number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = 'BEAN'"));
        saveAndClose(QStringLiteral("ZQCreditNote"), credit);
        EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {credit}), expected, 0.005)
            << "credited at 100.00; " << told();
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = 'BEAN'")) - before,
                    expected, 0.005);
        EXPECT_NEAR(onAccount(credit, "1140"), expected, 0.005) << voucher(credit).join('\n').toStdString();
        expectSound("after the credit note");
    }
}


// Rice issued to production naming no lot comes partly back on an issue
// return taken from the issue with the form's button: the goods go back into
// the lots the issue took, the last taken first, so that the lots keep adding
// up to the stock, each at the cost at which the issue took that lot; the
// line, its lots, the stock and the voucher take that one value (50 kg: 25 of
// LOT-A at 42.60 and 25 of LOT-B at 43.20, 2,145.00; not the average of what
// the issue left, 2,130.00, nor the issue's average, 2,156.25). Changed and
// removed, the lots and the value follow.
TEST_P(LotsWindows, GoodsIssuedComeBackIntoTheLotsTheIssueTookAtTheIssuesCost)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    const QString issued = issueNamingNoLot("200");
    ASSERT_FALSE(issued.isEmpty()) << told();
    ASSERT_EQ(lotsTaken(issued), "LOT-B:175 LOT-A:25") << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssueSub WHERE DocNo = ?"), {issued}), 8625.00, 0.005);

    using R = CICFrmStockIssueRet;
    QString back;
    auto* f = issueReturnFrom(issued, QStringLiteral("50"), back);
    ASSERT_NE(f, nullptr) << told();
    EXPECT_EQ(s(grid(f, R::IDC_GRID)->GetData(R::ColAmount, 0)), "2,145.00") << "the window shows what the line saves";
    // What came back is one figure on the line, in its lots, in the stock and on the voucher.
    const auto expectOneValue = [&](double value, double stockMoved, double moveExpected) {
        EXPECT_NEAR(number(QStringLiteral("SELECT ReturnCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), value, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), value, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), value, 0.005)
            << "the stock took it at another value";
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQLotMaster WHERE DocNo = ?"), {back}), value, 0.005);
        EXPECT_NEAR(stockMoved, moveExpected, 0.005);
        EXPECT_NEAR(onAccount(back, "1140"), value, 0.005) << voucher(back).join('\n').toStdString();
    };
    double before = stockValue();
    saveAndClose(QStringLiteral("ZQStkIssueRet"), back);
    {
        SCOPED_TRACE("50 kg back");
        expectOneValue(2145.00, stockValue() - before, 2145.00);
    }
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 25) << told();
    expectSound("after the issue return");

    // 10 kg in place of 50: LOT-A alone has them back, at 42.60.
    f = open<Form>(R::kCommand);
    ASSERT_NE(f, nullptr);
    find(back);
    typeCell(grid(f, R::IDC_GRID), R::ColQty, 0, QStringLiteral("10"));
    before = stockValue();
    saveAndClose(QStringLiteral("ZQStkIssueRet"), back);
    {
        SCOPED_TRACE("10 kg back");
        expectOneValue(426.00, stockValue() - before, 426.00 - 2145.00);
    }
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 610) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 0) << told();
    expectSound("after the issue return was changed");

    before = stockValue();
    removeThroughBar(R::kCommand, QStringLiteral("ZQStkIssueRet"), back);
    EXPECT_NEAR(before - stockValue(), 426.00, 0.005);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 600) << told();
    expectSound("after the issue return was removed");

    // 30 kg back again, then cancelled: the lots and the stock go back as they were.
    QString again;
    ASSERT_NE(issueReturnFrom(issued, QStringLiteral("30"), again), nullptr) << told();
    before = stockValue();
    saveAndClose(QStringLiteral("ZQStkIssueRet"), again);
    EXPECT_NEAR(stockValue() - before, 25 * 42.60 + 5 * 43.20, 0.005);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 5) << told();
    cancelThroughCommands(R::kCommand, QStringLiteral("ZQStkIssueRet"), again);
    EXPECT_NEAR(stockValue(), before, 0.005);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 600) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 0) << told();
    expectSound("after the issue return was cancelled");
}

// Where the program chooses the lots (LotStatus 0, "Auto"), a finished-goods
// receipt and a return note to the mill naming no lot are saved: the goods
// made go into the lot at the port that expires last, and those sent back
// leave the lot their invoice brought, though another expires first. Where
// the clerk chooses every lot (1), both still ask for it, naming the line.
// Changed, cancelled and removed, the lots keep adding up to the stock.
TEST_P(LotsWindows, FinishedGoodsAndAReturnNoteNamingNoLotAreSavedWhereTheProgramChoosesLots)
{
    const QString bought = buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570"));
    ASSERT_FALSE(bought.isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    const QString noLot = QStringLiteral("%1 RICE %2 1 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SET_LOT"));

    // Every lot the clerk's own: neither is saved without one.
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1"));
    QStringList said;
    EXPECT_TRUE(makeGoods("50", "40", QString(), QString(), &said).isEmpty()) << told();
    EXPECT_TRUE(said.contains(noLot)) << said.join('\n').toStdString();
    ZQNoteForm* n = nullptr;
    QString note = returnNote(bought, "25", &n);
    ASSERT_NE(n, nullptr);
    ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {note}), 0) << told();
    EXPECT_TRUE(ui().Messages().contains(noLot)) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    expectSound("after both were refused");

    // The program's choice.
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 0"));
    const QString made = makeGoods("50", "40");
    ASSERT_FALSE(made.isEmpty()) << told();
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotMaster WHERE DocNo = ?"), {made})), "LOT-A") << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 675) << told();
    expectSound("after the finished goods");

    note = returnNote(bought, "25", &n);
    ASSERT_NE(n, nullptr);
    saveAndClose(QStringLiteral("ZQStkRefund"), note);
    EXPECT_EQ(lotsTaken(note), "LOT-A:25") << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 650) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 175) << told();
    expectSound("after the return note");
    // 20 kg in place of 25.
    changeNoteQty(CPOFrmStkRefund::kCommand, QStringLiteral("ZQStkRefund"), note, QStringLiteral("20"));
    EXPECT_EQ(lotsTaken(note), "LOT-A:20") << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 655) << told();
    expectSound("after the return note was changed");

    cancelThroughCommands(CPOFrmStkRefund::kCommand, QStringLiteral("ZQStkRefund"), note);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 675) << told();
    expectSound("after the return note was cancelled");
    cancelThroughCommands(kFinishGoods, QStringLiteral("ZQFinishGoods"), made);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625) << told();
    expectSound("after the finished goods were cancelled");

    const QString again = makeGoods("30", "40");
    ASSERT_FALSE(again.isEmpty()) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 655) << told();
    removeThroughBar(kFinishGoods, QStringLiteral("ZQFinishGoods"), again);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625) << told();
    expectSound("after the finished goods were removed");
}

// Goods going back to the mill, on a return note or a goods return, are
// picked from a lot list of the lots bought from the mill alone, the
// earliest expiry first: not a lot made in the factory nor one bought from
// another mill, though both expire sooner. Any lot with stock at the place
// may still be typed and goes back as typed; the status line says when the
// mill never sold it.
TEST_P(LotsWindows, AReturnToTheSupplierOffersOnlyTheLotsBoughtFromIt)
{
    const QString receipt = lotsFromTwoMillsAndTheFactory(); // LOT-A on a goods receipt, LOT-B on a purchase
    ASSERT_FALSE(receipt.isEmpty()) << told();
    const QString bought = scalar(QStringLiteral("SELECT DocNo FROM ZQLotMaster WHERE LotNumber = 'LOT-B'"));
    const QStringList fromTheMill{QStringLiteral("LOT-B"), QStringLiteral("LOT-A")};

    ZQNoteForm* n = nullptr;
    const QString note = returnNote(bought, "25", &n);
    ASSERT_NE(n, nullptr);
    n->Grid()->Select(ZQNoteForm::ColItem, 0);
    QStringList offered;
    answerLotPicked(QStringLiteral("LOT-B"), &offered);
    formKey(n, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(offered, fromTheMill) << told();
    const auto notBought = [](const char* lot) {
        return ZQRes(QStringLiteral("LOT_NOT_BOUGHT_FROM_SUPPLIER")).arg(QLatin1String(lot), QStringLiteral("S1"));
    };
    // The other mill's lot typed in its place.
    app().SetStatusBarText(QString());
    answerLotOut(QStringLiteral("LOT-C"));
    formKey(n, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(app().StatusBarText(), notBought("LOT-C")) << told();
    saveAndClose(QStringLiteral("ZQStkRefund"), note);
    EXPECT_EQ(lotsTaken(note), "LOT-C:25") << told();
    expectSound("after the return note");

    Form* g = nullptr;
    const QString back = returnAgainst(receipt, "10", &g);
    ASSERT_NE(g, nullptr);
    grid(g, CPOFrmStkReturn::IDC_GOODS)->Select(CPOFrmStkReturn::ColItem, 0);
    offered.clear();
    answerLotPicked(QStringLiteral("LOT-A"), &offered);
    formKey(g, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(offered, fromTheMill) << told();
    // The factory's lot typed, then the mill's own again: told once.
    app().SetStatusBarText(QString());
    answerLotOut(QStringLiteral("LOT-F"));
    formKey(g, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(app().StatusBarText(), notBought("LOT-F")) << told();
    app().SetStatusBarText(QString());
    answerLotOut(QStringLiteral("LOT-A"));
    formKey(g, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(app().StatusBarText(), QString()) << told();
    saveAndClose(QStringLiteral("ZQStkRefund"), back);
    EXPECT_EQ(lotsTaken(back), "LOT-A:10") << told();
    expectSound("after the goods return");
}

// A transfer of two lines, each naming its own lot bought at its own cost:
// each lot comes into the town at the cost it left the port with, and the
// stock is worth what it was (it made 60.00 from nothing when both came in at
// the cost of the last line out).
TEST_P(LotsWindows, ATransferOfTwoLotsBringsEachInAtTheCostItLeftWith)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    ZQConsumeStockQueue(db());
    const double value = stockValue();
    using T = CICFrmStockTransfer;
    QString transfer;
    auto* t = transferToTown(transfer);
    ASSERT_NE(t, nullptr);
    CBInputListWnd* g = grid(t, T::IDC_GRID);
    const struct {
        const char* lot;
        const char* qty;
    } lines[] = {{"LOT-A", "100"}, {"LOT-B", "50"}};
    for (int row = 0; row < 2; ++row) {
        typeCell(g, T::ColItem, row, QStringLiteral("RICE"));
        typeCell(g, T::ColQty, row, QString::fromLatin1(lines[row].qty));
    }
    click(t, 2013); // the header's places into the lines
    for (int row = 0; row < 2; ++row) {
        g->Select(T::ColItem, row);
        ZQAnswerLotMoved(ui(), QString::fromLatin1(lines[row].lot), QString::fromLatin1(lines[row].lot));
        formKey(t, Qt::Key_F9, Qt::ShiftModifier);
    }
    saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
    ZQConsumeStockQueue(db());
    EXPECT_EQ(lotBalance("LOT-A", "WH2"), 100) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH2"), 50) << told();
    for (int row = 0; row < 2; ++row) {
        const auto cost = [&](int type) {
            return number(QStringLiteral("SELECT SumOfCost FROM ZQStkTransfSub3 WHERE DocNo = ? AND LineNumber = ? AND MyType = ?"),
                          {transfer, row, type});
        };
        EXPECT_EQ(cost(12), cost(13)) << lines[row].lot << " in at the cost it left with";
    }
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkTransfSub3 WHERE DocNo = ? AND MyType = 13"), {transfer}),
                100 * 42.60 + 50 * 43.20, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = 'RICE' AND WHCode = 'WH2'")),
                100 * 42.60 + 50 * 43.20, 0.005);
    EXPECT_NEAR(stockValue(), value, 0.005) << "a transfer makes no value";
    expectSound("after the transfer of two lots");
}

ZQ_INSTANTIATE_DB_TEST(LotsWindows);

// The count sheet lists an item kept by lot by warehouse and shelf, as every
// item (its lines have no lot), and the status line says so and where the
// lot of its difference is chosen; the sheet saved keeps the one line.
TEST_P(LotsWindows, TheCountSheetSaysItCountsALotKeptItemByPlaceNotByLot)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    using C = CICFrmStockInspect;
    auto* f = open<C>(C::kCommand);
    ASSERT_NE(f, nullptr);
    typeInto(f, C::IDC_DOCNO, QStringLiteral("CT09"));
    fillCountSheet(f, QStringLiteral("WH1"), QStringLiteral("RICE"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    EXPECT_EQ(s(f->Grid()->GetData(C::ColShelf, 0).trimmed() + " " + f->Grid()->GetData(C::ColQty, 0).trimmed()), "S1 800.00");
    EXPECT_EQ(s(frame()->StatusBarText()), s(ZQRes(QStringLiteral("COUNT_BY_PLACE_NOT_LOT")).arg(QStringLiteral("RICE"))));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQStkInspectSub"), QStringLiteral("DocNo = 'CT09' AND ItemCode = 'RICE' AND StkQty = 800")), 1)
        << told();
    expectSound("after the count sheet");
}
