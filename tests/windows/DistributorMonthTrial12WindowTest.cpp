// A wholesale distributor of food and drinks, its month's bottled water
// through the main window: kept by the bottle and traded by the carton of
// 24, each delivery from the bottler its own lot with its expiry date. The
// customer's order is invoiced in two parts from two lots and its rest
// closed; goods come back into the older lot; the count at the month's end
// finds bottles short in one lot; the customer's credit line stops an
// invoice beyond it. After every step the lots of
// each warehouse add up to its stock, the stock account equals the stock's
// value, the order's rest equals what the warehouse expects to go out, the
// customer's open credit follows its debt, and the books check passes.
//
// By hand (prices before VAT 7 %):
//   LOT-W1 from S1: 10 cartons at 240.00 = 240 bottles at 10.00 = 2,400.00, expiring 31/03/2570
//   LOT-W2 from S1:  5 cartons at 264.00 = 120 bottles at 11.00 = 1,320.00, expiring 30/06/2570
//     360 bottles, 3,720.00; S1 is owed 3,980.40
//   order of C1: 8 cartons at 300.00 = 2,400.00 + 168.00; 192 bottles to go out
//   invoice 1 of the order: 3 cartons of LOT-W1 = 72 bottles, cost 720.00; 900.00 + 63.00 = 963.00
//     LOT-W1 168, 288 bottles, 3,000.00; the order keeps 5 cartons (120 bottles to go out)
//   invoice 2 of the order: 2 cartons of LOT-W2 = 48 bottles, cost 528.00; 600.00 + 42.00 = 642.00
//     LOT-W2 72, 240 bottles, 2,472.00; the order keeps 3 cartons (72 bottles)
//   5 more cartons on an invoice of their own: 1,605.00 beyond the credit left (3,000.00 - 1,605.00): refused
//   the order's rest closed: nothing to go out
//   6 bottles of invoice 1 given back, into LOT-W1 at its 10.00 = 60.00; credited 6 x 12.50 = 75.00 + 5.25
//     LOT-W1 174, 246 bottles, 2,532.00; C1 owes 963.00 + 642.00 - 80.25 = 1,524.75
//   the count: LOT-W2 holds 70 bottles of its 72: 2 written off at 11.00 = 22.00
//     LOT-W2 70, 244 bottles, 2,510.00

#include "CBILLFrmSaleOrder.h"
#include "LotsWindows.h"

using ZQLotsTest::Form;
using ZQLotsTest::LotsWindows;

namespace {

const QString kWater = QStringLiteral("WATER");

class DistributorMonthTrial12Windows : public LotsWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LotsWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 1) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // Water kept by lot in bottles, bought and sold by the carton of 24 too.
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BTL', 'Bottle'), ('CTN', 'Carton of 24')");
        AddStoredItem(db, kWater, QStringLiteral("น้ำดื่ม"), QStringLiteral("Drinking water"), 0, 1, QStringLiteral("BTL"),
                      QStringLiteral("BTL"), 12.5, {{QStringLiteral("BTL"), 1}, {QStringLiteral("CTN"), 24}});
        if (HasFatalFailure())
            return;
        // The grocer buys on a credit line of 3,000.00, checked at each invoice.
        run("UPDATE ZQAR SET DebtLimit1 = 3000, DebtLimitBal = 3000 WHERE Code = 'C1'");
        run("UPDATE ZQConfigurations SET CreditLimitFlag = 1, DebtOverWarning = 1");
    }

    // The first line of a grid typed cell by cell, each into its column.
    void typeLine(CBInputListWnd* g, std::initializer_list<std::pair<int, QString>> cells)
    {
        for (const auto& [col, text] : cells)
            typeCell(g, col, 0, text);
    }
    // The first line's goods taken out of a lot named in its dialog (Shift+F9).
    void takeFromLot(Form* f, CBInputListWnd* g, const QString& lot)
    {
        g->Select(0, 0);
        answerLotOut(lot);
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    }

    // Water bought from the mill's sister bottler S1 into a new lot, in cartons.
    QString buyCartons(const char* cartons, const char* price, const QString& lot, const QString& expiry)
    {
        using B = ZQBuyingFormView;
        auto* f = open<Form>(CPOFrmPurchase::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, 1023);
        typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
        typeSupplierTaxInvoice(f);
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        typeLine(g, {{B::ColItem, kWater}, {B::ColUnit, QStringLiteral("CTN")}, {B::ColQty, QString::fromLatin1(cartons)},
                     {B::ColPrice, QString::fromLatin1(price)}});
        g->Select(B::ColItem, 0);
        answerLotIn(lot, expiry);
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        saveAndClose(QStringLiteral("ZQAPInvoice"), no);
        return no;
    }

    // The grocer's order of cartons at 300.00; its number.
    QString orderCartons(const char* cartons)
    {
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        if (!f)
            return QString();
        const QString order = drawNumber(f, O::IDC_DOCNO);
        typeInto(f, O::IDC_ARCODE, QStringLiteral("C1"));
        typeCell(f->Grid(), O::ColItem, 0, kWater);
        typeCell(f->Grid(), O::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), O::ColQty, 0, QString::fromLatin1(cartons));
        typeCell(f->Grid(), O::ColPrice, 0, QStringLiteral("300"));
        saveAndClose(QStringLiteral("ZQSaleOrder"), order);
        return order;
    }
    // An invoice to the grocer taking the order (Ctrl+F3), its line's
    // cartons typed over and its lot named; the invoice's number, "" when
    // not saved.
    QString invoiceOrder(const QString& order, const char* cartons, const QString& lot)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO);
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
        AnswerPicker(ui(), {order});
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); }); // the output tax after the take, as proposed
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        if (g->GetRecordCount() != 1) {
            ADD_FAILURE() << "the order's line is taken; " << told();
            return QString();
        }
        EXPECT_EQ(s(g->GetData(B::ColUnit, 0).trimmed()), "CTN") << told();
        typeCell(g, B::ColQty, 0, QString::fromLatin1(cartons));
        takeFromLot(f, g, lot);
        saveAndClose(QStringLiteral("ZQArInvoice"), no);
        return no;
    }

    // A credit note to the grocer giving back bottles of an invoice, in
    // bottles, into the lot its dialog offers (Shift+F9), left open on screen
    // (nullptr when it did not open); its number into credit, the lot offered into offered.
    ZQNoteForm* bottlesBack(const QString& sale, const char* bottles, QString& credit, QString& offered)
    {
        using N = ZQNoteForm;
        N* n = nullptr;
        credit = creditNote(sale, kWater, QString::fromLatin1(bottles), &n);
        if (!n)
            return nullptr;
        typeLine(n->Grid(), {{N::ColUnit, QStringLiteral("BTL")}, {N::ColQty, QString::fromLatin1(bottles)}});
        n->Grid()->Select(N::ColItem, 0);
        ZQAnswerLotAsOffered(ui(), offered);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        return n;
    }

    // The month's figures: each lot's bottles, the stock's bottles and value,
    // the cartons left on the order and the bottles the warehouse expects to
    // go out, what the grocer owes.
    struct Figures {
        double w1, w2, bottles, value, orderLeft, toGo, owes;
    };
    void expectFigures(const QString& order, const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        ZQConsumeStockQueue(db());
        EXPECT_EQ(s(lotsAgainstStock(kWater)), "");
        EXPECT_EQ(lotBalance("LOT-W1", "WH1", kWater), w.w1);
        EXPECT_EQ(lotBalance("LOT-W2", "WH1", kWater), w.w2);
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {kWater}), w.bottles);
        EXPECT_NEAR(stockValue(kWater), w.value, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = '1140'"
                                          " AND IsCancel = 0")),
                    w.value, 0.005)
            << "the stock account against the stock";
        if (!order.isEmpty())
            EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}),
                      w.orderLeft);
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(RemainOutQty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {kWater}), w.toGo)
            << "bottles expected to go out";
        EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C1'")), w.owes, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT DebtLimitBal FROM ZQAR WHERE Code = 'C1'")), 3000 - w.owes, 0.005)
            << "the open credit follows the debt";
        expectSound(when);
    }
};

// The month of the water, step by step (figures by hand at the top).
TEST_P(DistributorMonthTrial12Windows, WaterInCartonsAndBottlesIsOrderedInvoicedInPartsFromTwoLotsGivenBackIntoTheOlderLotAndCounted)
{
    ASSERT_FALSE(buyCartons("10", "240", QStringLiteral("LOT-W1"), QStringLiteral("31/03/2570")).isEmpty()) << told();
    ASSERT_FALSE(buyCartons("5", "264", QStringLiteral("LOT-W2"), QStringLiteral("30/06/2570")).isEmpty()) << told();
    EXPECT_EQ(column(QStringLiteral("SELECT LotNumber || '|' || ExpireDate FROM ZQLotMaster WHERE ItemCode = ? ORDER BY RowOrder"), {kWater}),
              (QStringList{QStringLiteral("LOT-W1|2027/03/31"), QStringLiteral("LOT-W2|2027/06/30")}));
    expectFigures(QString(), {240, 120, 360, 3720, 0, 0, 0}, "the two lots bought");
    EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = 'S1'")), 3980.40, 0.005);

    // The grocer's order of 8 cartons.
    const QString order = orderCartons("8");
    ASSERT_FALSE(order.isEmpty()) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT NetAmount FROM ZQSaleOrder WHERE DocNo = ?"), {order}), 2568.00, 0.005) << told();
    expectFigures(order, {240, 120, 360, 3720, 8, 192, 0}, "the order");

    // Invoiced in two parts, each from its lot.
    const QString first = invoiceOrder(order, "3", QStringLiteral("LOT-W1"));
    ASSERT_FALSE(first.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(first), "LOT-W1:72");
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {first}), 720.00, 0.005);
    EXPECT_NEAR(-onAccount(first, "1140"), 720.00, 0.005) << voucher(first).join('\n').toStdString();
    expectFigures(order, {168, 120, 288, 3000, 5, 120, 963}, "the first invoice of the order");

    const QString second = invoiceOrder(order, "2", QStringLiteral("LOT-W2"));
    ASSERT_FALSE(second.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(second), "LOT-W2:48");
    EXPECT_NEAR(-onAccount(second, "1140"), 528.00, 0.005) << voucher(second).join('\n').toStdString();
    expectFigures(order, {168, 72, 240, 2472, 3, 72, 1605}, "the second invoice of the order");

    // Five more cartons asked for on an invoice of their own: 1,605.00 is
    // beyond the 1,395.00 of credit left, refused with the reason, the
    // invoice left on screen to be changed.
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO);
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        typeLine(g, {{B::ColItem, kWater}, {B::ColUnit, QStringLiteral("CTN")}, {B::ColQty, QStringLiteral("5")},
                     {B::ColPrice, QStringLiteral("300")}});
        takeFromLot(f, g, QStringLiteral("LOT-W1"));
        ui().Clear();
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("CREDIT_ARCODE_OVER")))) << told();
        EXPECT_EQ(windowCount(), 1) << "the invoice stays on screen to be changed";
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    expectFigures(order, {168, 72, 240, 2472, 3, 72, 1605}, "the invoice beyond the credit refused");

    // The rest of the order closed on the order cancellation form.
    cancelOrderRest(20206, QStringLiteral("ZQSOVoid"), order);
    expectFigures(order, {168, 72, 240, 2472, 0, 0, 1605}, "the order's rest closed");

    // Six bottles of the first invoice come back into the lot they left, at its cost.
    {
        QString credit, offered;
        ZQNoteForm* n = bottlesBack(first, "6", credit, offered);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(s(n->Grid()->GetData(ZQNoteForm::ColPrice, 0).trimmed()), "12.50") << "a carton's price in bottles; " << told();
        EXPECT_EQ(s(offered), "LOT-W1") << "the lot the invoice took; " << told();
        saveAndClose(QStringLiteral("ZQCreditNote"), credit);
        EXPECT_NEAR(number(QStringLiteral("SELECT NetDebtAmount FROM ZQCreditNote WHERE DocNo = ?"), {credit}), 80.25, 0.005) << told();
        EXPECT_NEAR(onAccount(credit, "1140"), 60.00, 0.005) << voucher(credit).join('\n').toStdString();
    }
    expectFigures(order, {174, 72, 246, 2532, 0, 0, 1524.75}, "the bottles given back");

    // The count: LOT-W2 is two bottles short, written off at its cost.
    {
        using A = CICFrmStockAdjust;
        auto* adj = open<A>(A::kCommand);
        ASSERT_NE(adj, nullptr);
        const QString adjust = drawNumber(adj, A::IDC_DOCNO);
        adj->ChooseAdjustType(A::TypeAdjust);
        typeLine(adj->Grid(), {{A::ColItem, kWater}, {A::ColUnit, QStringLiteral("BTL")}, {A::ColQty, QStringLiteral("2")},
                               {A::ColMark, QStringLiteral("-")}});
        takeFromLot(adj, adj->Grid(), QStringLiteral("LOT-W2"));
        saveAndClose(QStringLiteral("ZQStkAdjust"), adjust);
        EXPECT_NEAR(number(QStringLiteral("SELECT SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {adjust}), 22.00, 0.005) << told();
        EXPECT_NEAR(-onAccount(adjust, "1140"), 22.00, 0.005) << voucher(adjust).join('\n').toStdString();
    }
    expectFigures(order, {174, 70, 244, 2510, 0, 0, 1524.75}, "the count");
}

// The order's invoice changed and cancelled, then the order invoiced whole
// and a carton of it given back on a credit note that is then removed: the
// lot, the order's rest and the bottles to go out follow every change.
//   invoice of 3 cartons of LOT-W1 changed to 4 (96 bottles, 960.00: its lot entry taken again for the
//     24 more) and to 2 (48, 480.00), then cancelled
//   the order invoiced whole: 8 cartons of LOT-W1 = 192 bottles, 1,920.00; 2,400.00 + 168.00 owed
//   a carton of it back into LOT-W1 at 240.00, credited 300.00 + 21.00; the note removed
TEST_P(DistributorMonthTrial12Windows, AnOrdersInvoiceChangedCancelledAndItsReturnRemovedKeepTheLotTheOrderAndTheStockTogether)
{
    ASSERT_FALSE(buyCartons("10", "240", QStringLiteral("LOT-W1"), QStringLiteral("31/03/2570")).isEmpty()) << told();
    ASSERT_FALSE(buyCartons("5", "264", QStringLiteral("LOT-W2"), QStringLiteral("30/06/2570")).isEmpty()) << told();
    const QString order = orderCartons("8");
    ASSERT_FALSE(order.isEmpty()) << told();
    const QString first = invoiceOrder(order, "3", QStringLiteral("LOT-W1"));
    ASSERT_FALSE(first.isEmpty()) << told();
    expectFigures(order, {168, 120, 288, 3000, 5, 120, 963}, "the invoice of 3 cartons");

    // More cartons than the line's lot entry took (72 bottles) are refused
    // at the save, the window saying that the entry takes less than the line
    // and how to take it again; the entry taken again, the change is saved.
    // Fewer cartons take fewer bottles of the lot without a word.
    const struct {
        const char* cartons;
        bool refusedUntilLotTakenAgain;
        Figures figures;
    } changes[] = {{"4", true, {144, 120, 264, 2760, 4, 96, 1284}}, {"2", false, {192, 120, 312, 3240, 6, 144, 642}}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.cartons);
        using B = CBILLFrmBilling;
        auto* f = open<Form>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(first);
        ui().Clear();
        typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QString::fromLatin1(c.cartons));
        if (c.refusedUntilLotTakenAgain) {
            bar(ZQRecCmd::Save);
            EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(
                ZQRes(QStringLiteral("LOT_LINE_TAKES_LESS")).arg(QStringLiteral("LOT-W1"), QStringLiteral("72.00"), QStringLiteral("96.00"))))
                << told();
            EXPECT_EQ(lotsTaken(first), "LOT-W1:72") << "nothing saved; " << told();
            ui().Clear();
            takeFromLot(f, grid(f, B::IDC_GRID), QStringLiteral("LOT-W1"));
        }
        saveAndClose(QStringLiteral("ZQArInvoice"), first);
        EXPECT_EQ(lotsTaken(first), "LOT-W1:" + std::to_string(24 * std::atoi(c.cartons))) << told();
        expectFigures(order, c.figures, std::string("the invoice changed to ") + c.cartons + " cartons");
    }

    cancelThroughCommands(CBILLFrmBilling::kCommand, QStringLiteral("ZQArInvoice"), first);
    expectFigures(order, {240, 120, 360, 3720, 8, 192, 0}, "the invoice cancelled");

    const QString whole = invoiceOrder(order, "8", QStringLiteral("LOT-W1"));
    ASSERT_FALSE(whole.isEmpty()) << told();
    expectFigures(order, {48, 120, 168, 1800, 0, 0, 2568}, "the order invoiced whole");

    using N = ZQNoteForm;
    N* n = nullptr;
    const QString credit = creditNote(whole, kWater, QStringLiteral("1"), &n);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(s(n->Grid()->GetData(N::ColUnit, 0).trimmed()), "CTN") << "the invoice's unit; " << told();
    n->Grid()->Select(N::ColItem, 0);
    QString offered;
    ZQAnswerLotAsOffered(ui(), offered);
    formKey(n, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(s(offered), "LOT-W1") << told();
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    expectFigures(order, {72, 120, 192, 2040, 0, 0, 2247}, "a carton given back");

    removeThroughBar(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), credit);
    expectFigures(order, {48, 120, 168, 1800, 0, 0, 2568}, "the credit note removed");
}

// Water issued for the company's own use and written off on a count, a
// carton each, naming LOT-W1; each found again and saved as it stands keeps
// its 24 bottles of the lot at the lot's 10.00, and the stock its value.
TEST_P(DistributorMonthTrial12Windows, AnIssueAndAWriteOffInCartonsFoundAgainAndSavedKeepTheirBottlesOfTheLotAtItsCost)
{
    ASSERT_FALSE(buyCartons("10", "240", QStringLiteral("LOT-W1"), QStringLiteral("31/03/2570")).isEmpty()) << told();
    using I = CICFrmStockIssue;
    using A = CICFrmStockAdjust;
    QString issue, adjust;
    {
        auto* f = open<I>(I::kCommand);
        ASSERT_NE(f, nullptr);
        issue = drawNumber(f, I::IDC_DOCNO);
        typeLine(f->Grid(), {{I::ColItem, kWater}, {I::ColUnit, QStringLiteral("CTN")}, {I::ColQty, QStringLiteral("1")}});
        takeFromLot(f, f->Grid(), QStringLiteral("LOT-W1"));
        saveAndClose(QStringLiteral("ZQStkIssue"), issue);
    }
    {
        auto* f = open<A>(A::kCommand);
        ASSERT_NE(f, nullptr);
        adjust = drawNumber(f, A::IDC_DOCNO);
        f->ChooseAdjustType(A::TypeAdjust);
        typeLine(f->Grid(), {{A::ColItem, kWater}, {A::ColUnit, QStringLiteral("CTN")}, {A::ColQty, QStringLiteral("1")},
                             {A::ColMark, QStringLiteral("-")}});
        takeFromLot(f, f->Grid(), QStringLiteral("LOT-W1"));
        saveAndClose(QStringLiteral("ZQStkAdjust"), adjust);
    }
    const struct {
        quint32 command;
        const char* table;
        QString no;
    } docs[] = {{I::kCommand, "ZQStkIssue", issue}, {A::kCommand, "ZQStkAdjust", adjust}};
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& d : docs) {
            SCOPED_TRACE(std::string(d.table) + (pass ? " saved again" : " saved"));
            if (pass) {
                ASSERT_NE(open<Form>(d.command), nullptr);
                find(d.no);
                ui().Clear();
                saveAndClose(QString::fromLatin1(d.table), d.no);
            }
            EXPECT_EQ(lotsTaken(d.no), "LOT-W1:24") << told();
            EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(CostOfLot), 0) FROM ZQLotOut WHERE DocNo = ?"), {d.no}), 240.00, 0.005);
            EXPECT_EQ(lotBalance("LOT-W1", "WH1", kWater), 192);
            EXPECT_NEAR(stockValue(kWater), 1920.00, 0.005);
            EXPECT_EQ(s(lotsAgainstStock(kWater)), "");
        }
}

// The older lot sold out (all 240 bottles of LOT-W1 on one invoice), a
// dozen bottles come back: the credit note offers the lot they left, and
// they go back into it at its 10.00 though it held none.
//   invoice of 10 cartons of LOT-W1 at 240.00: 2,400.00 + 168.00; LOT-W1 empty, 120 bottles, 1,320.00
//   12 bottles back at 10.00 a bottle: credited 120.00 + 8.40; LOT-W1 12, 132 bottles, 1,440.00
TEST_P(DistributorMonthTrial12Windows, BottlesGivenBackFromALotSoldOutGoBackIntoItAtItsCost)
{
    ASSERT_FALSE(buyCartons("10", "240", QStringLiteral("LOT-W1"), QStringLiteral("31/03/2570")).isEmpty()) << told();
    ASSERT_FALSE(buyCartons("5", "264", QStringLiteral("LOT-W2"), QStringLiteral("30/06/2570")).isEmpty()) << told();
    QString sale;
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        sale = drawNumber(f, B::IDC_DOCNO);
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
        CBInputListWnd* g = grid(f, B::IDC_GRID);
        typeLine(g, {{B::ColItem, kWater}, {B::ColUnit, QStringLiteral("CTN")}, {B::ColQty, QStringLiteral("10")},
                     {B::ColPrice, QStringLiteral("240")}});
        takeFromLot(f, g, QStringLiteral("LOT-W1"));
        saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    }
    expectFigures(QString(), {0, 120, 120, 1320, 0, 0, 2568}, "the older lot sold out");

    QString credit, offered;
    ASSERT_NE(bottlesBack(sale, "12", credit, offered), nullptr);
    EXPECT_EQ(s(offered), "LOT-W1") << "the lot the invoice took; " << told();
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_NEAR(onAccount(credit, "1140"), 120.00, 0.005) << voucher(credit).join('\n').toStdString();
    expectFigures(QString(), {12, 120, 132, 1440, 0, 0, 2439.60}, "a dozen bottles back into the sold-out lot");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(DistributorMonthTrial12Windows);
