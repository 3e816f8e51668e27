// The wholesaler's documents taken by others in another unit than their own:
// a quotation of cartons ordered and invoiced in pieces, transfer and issue
// requests of cartons moved and issued in pieces, a purchase order of cartons
// received in pieces. What each source line has left is counted in its own
// unit by the fish's packing (12 pieces a carton), the forms hold a taken
// line to what its source has left as the line's unit counts it, a receipt
// line put into pieces takes the order's price by the packing, and a
// delivery line's warehouse, which is its order line's, says why it takes
// nothing typed. An issue of cartons given back in pieces counts what comes
// back in the issue line's cartons, at what the pieces cost it. After every step the books check (the recount of every
// source line among it) finds the books agreeing with themselves.

#include "CICFrmStkIssueRequst.h"
#include "CICFrmStkTransferRequest.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "LotsWindows.h"
#include "CBILLFrmSubmitPrice.h"
#include "WholesalerTrial20Windows.h"
#include "ZQTexts.h"

namespace ZQUnitsRemainRoads {

using namespace ZQWholesalerMonthTrial20;

class UnitsRemainRoadsWindows : public WholesalerMonthTrial20Windows {
protected:
    // The text of a grid cell as shown.
    static QString shown(CBInputListWnd* g, int col, int row) { return g->GetData(col, row).trimmed(); }
    // A request of two cartons of fish from WH01 (to WH02 for a transfer),
    // typed on the request form of the command and saved; its number.
    QString requestCartons(quint32 command, const char* table)
    {
        auto* f = qobject_cast<CBaseFormView*>(open(command));
        if (!f)
            return QString();
        const QString no = drawNumber(f, CICFrmStkTransferRequest::IDC_DOCNO);
        CBInputListWnd* g = grid(f);
        const bool transfer = command == CICFrmStkTransferRequest::kCommand;
        if (transfer) {
            using T = CICFrmStkTransferRequest;
            typeInto(f, T::IDC_WH_OUT, QStringLiteral("WH01"));
            typeInto(f, T::IDC_SHELF_OUT, QStringLiteral("S01"));
            typeInto(f, T::IDC_WH_IN, QStringLiteral("WH02"));
            typeInto(f, T::IDC_SHELF_IN, QStringLiteral("S01"));
        }
        typeCell(g, 0, 0, QString::fromLatin1(kFish));
        if (!transfer) {
            typeCell(g, CICFrmStkIssueRequst::ColWH, 0, QStringLiteral("WH01"));
            typeCell(g, CICFrmStkIssueRequst::ColShelf, 0, QStringLiteral("S01"));
        }
        const int unitCol = transfer ? int(CICFrmStkTransferRequest::ColUnit) : int(CICFrmStkIssueRequst::ColUnit);
        typeCell(g, unitCol, 0, QStringLiteral("CTN"));
        typeCell(g, unitCol + 1, 0, QStringLiteral("2"));
        if (transfer)
            click(f, CICFrmStkTransferRequest::IDC_PROCESS);
        save(table, no);
        close();
        return no;
    }
    // A transfer or an issue taking the request with the form's button, its
    // line typed over in pieces; the quantity the line then holds, and the
    // form saved and closed.
    QString takeInPieces(quint32 command, int button, const QString& request, const char* typed, const char* table)
    {
        auto* f = qobject_cast<CBaseFormView*>(open(command));
        if (!f)
            return QString();
        const QString no = drawNumber(f, CICFrmStockIssue::IDC_DOCNO);
        const bool transfer = command == CICFrmStockTransfer::kCommand;
        if (transfer) {
            using T = CICFrmStockTransfer;
            typeInto(f, T::IDC_WH_OUT, QStringLiteral("WH01"));
            typeInto(f, T::IDC_SHELF_OUT, QStringLiteral("S01"));
            typeInto(f, T::IDC_WH_IN, QStringLiteral("WH02"));
            typeInto(f, T::IDC_SHELF_IN, QStringLiteral("S01"));
        }
        AnswerPicker(ui(), {request});
        click(f, button);
        ui().Clear();
        CBInputListWnd* g = grid(f, transfer ? int(CICFrmStockTransfer::IDC_GRID) : int(CICFrmStockIssue::IDC_GRID));
        EXPECT_EQ(g->GetRecordCount(), 1) << "the request's open line is taken; " << told();
        const int unitCol = transfer ? int(CICFrmStockTransfer::ColUnit) : int(CICFrmStockIssue::ColUnit);
        typeCell(g, unitCol, 0, QStringLiteral("PCS"));
        ui().Answer(IDOK); // a quantity beyond what is left is put back, with a word
        typeCell(g, unitCol + 1, 0, QString::fromLatin1(typed));
        ui().Clear();
        const QString held = shown(g, unitCol + 1, 0);
        save(table, no);
        close();
        return held;
    }
};

// A quotation of 2 cartons; a sales order takes it (Ctrl+F3) as 12 pieces,
// an invoice takes the rest (its button) as 6 pieces. By hand: 2 - 12/12 = 1
// carton left after the order, 1 - 6/12 = 0.5 after the invoice, the
// quotation still open; the invoice's recount keeps what the order took.
// With the company holding an order to its quotation, 30 pieces typed are
// held to the 24 the 2 cartons make (before, any quantity in pieces was cut
// to nothing: the quotation has no line in pieces). Before, the order left
// -10 and the invoice, counting only invoices, 0.
TEST_P(UnitsRemainRoadsWindows, AQuotationOfCartonsTakenInPiecesByAnOrderAndAnInvoiceKeepsWhatIsLeftInCartons)
{
    const QString fish = QString::fromLatin1(kFish);
    openingStock(fish, 240, 80);
    ASSERT_FALSE(HasFatalFailure());
    QString quotation;
    {
        SCOPED_TRACE("quotation");
        using Q = CBILLFrmSubmitPrice;
        auto* f = open<Q>(Q::kCommand);
        ASSERT_NE(f, nullptr);
        quotation = drawNumber(f, Q::IDC_DOCNO);
        typeInto(f, Q::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), Q::ColItem, 0, fish);
        typeCell(f->Grid(), Q::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), Q::ColQty, 0, QStringLiteral("2"));
        save("ZQQuotation", quotation);
        close();
        confirmQuotation(quotation);
        ASSERT_EQ(number(QStringLiteral("SELECT IsConfirm FROM ZQQuotation WHERE DocNo = ?"), {quotation}), 1) << told();
        EXPECT_EQ(left("ZQQuotationSub", quotation), QStringList{"2.00"}) << told();
        expectSound("the quotation");
    }
    {
        SCOPED_TRACE("sales order of 12 pieces");
        // The company holds an order's line to what its quotation has left.
        exec(QStringLiteral("UPDATE ZQConfigurations SET SONoEditQty = 1"));
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        const QString order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        takeWithKey({quotation}, Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        typeCell(f->Grid(), O::ColUnit, 0, QStringLiteral("PCS"));
        // 30 pieces are more than the 2 cartons left: held to 24, with the word.
        ui().Answer(IDOK);
        typeCell(f->Grid(), O::ColQty, 0, QStringLiteral("30"));
        EXPECT_TRUE(ui().LastMessage().contains(ZQRes(QStringLiteral("SALEORDER_MUCH_QUOTATION")))) << told();
        EXPECT_EQ(shown(f->Grid(), O::ColQty, 0), QStringLiteral("24.00")) << "the quotation's 2 cartons in pieces; " << told();
        ui().Clear();
        typeCell(f->Grid(), O::ColQty, 0, QStringLiteral("12"));
        EXPECT_EQ(shown(f->Grid(), O::ColQty, 0), QStringLiteral("12.00")) << "within what is left; " << told();
        save("ZQSaleOrder", order);
        close();
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT UnitCode, Qty FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}),
                  QStringList{"PCS|12"})
            << told();
        EXPECT_EQ(left("ZQQuotationSub", quotation), QStringList{"1.00"}) << "12 pieces are a carton; " << told();
        EXPECT_EQ(number(QStringLiteral("SELECT BillStatus FROM ZQQuotation WHERE DocNo = ?"), {quotation}), 0) << told();
        expectSound("the order of 12 pieces");
    }
    {
        SCOPED_TRACE("invoice of 6 pieces");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString invoice = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        AnswerPicker(ui(), {quotation});
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
        click(f, B::CMD_QUOTATION);
        ui().Clear();
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(shown(f->Grid(), B::ColQty, 0), QStringLiteral("1.00")) << "the carton left is offered; " << told();
        typeCell(f->Grid(), B::ColUnit, 0, QStringLiteral("PCS"));
        typeCell(f->Grid(), B::ColQty, 0, QStringLiteral("6"));
        save("ZQArInvoice", invoice);
        close();
        EXPECT_EQ(left("ZQQuotationSub", quotation), QStringList{"0.50"}) << "the order's carton stays taken; " << told();
        EXPECT_EQ(number(QStringLiteral("SELECT BillStatus FROM ZQQuotation WHERE DocNo = ?"), {quotation}), 0) << "still open; " << told();
        expectFigures({234, 0, 0, 18720, 0, 0, 12}, "the invoice of 6 pieces");
    }
}

// Requests of 2 cartons taken in pieces. A transfer request: a transfer of
// 12 pieces leaves 1 carton (before, the line was held to 2 pieces and the
// request closed with -10 left); a second transfer typed 13 pieces is held
// to the 12 left and closes the request. An issue request: 12 pieces issued
// leave 1 carton, the request partly issued.
TEST_P(UnitsRemainRoadsWindows, RequestsOfCartonsMovedAndIssuedInPiecesKeepWhatIsLeftInCartons)
{
    const QString fish = QString::fromLatin1(kFish);
    openingStock(fish, 240, 80);
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("transfer request");
        const QString request = requestCartons(CICFrmStkTransferRequest::kCommand, "ZQStkTransfer2");
        ASSERT_FALSE(request.isEmpty()) << told();
        EXPECT_EQ(left("ZQStkTransfSub2", request), QStringList{"2.00"}) << told();
        expectSound("the transfer request");
        const struct {
            const char *typed, *held, *left;
            int status;
            double wh01, wh02;
        } moves[] = {{"12", "12.00", "1.00", 1, 228, 12}, {"13", "12.00", "0.00", 2, 216, 24}};
        for (const auto& m : moves) {
            SCOPED_TRACE(m.typed);
            EXPECT_EQ(takeInPieces(CICFrmStockTransfer::kCommand, CICFrmStockTransfer::IDC_REQUESTS, request, m.typed, "ZQStkTransfer"), m.held)
                << "held to what the request has left in pieces; " << told();
            EXPECT_EQ(left("ZQStkTransfSub2", request), QStringList{m.left}) << told();
            EXPECT_EQ(number(QStringLiteral("SELECT BillStatus FROM ZQStkTransfer2 WHERE DocNo = ?"), {request}), m.status) << told();
            expectFigures({m.wh01, m.wh02, 0, 19200, 0, 0, 0}, std::string("moved ") + m.typed);
        }
    }
    {
        SCOPED_TRACE("issue request");
        const QString request = requestCartons(CICFrmStkIssueRequst::kCommand, "ZQStkIssue2");
        ASSERT_FALSE(request.isEmpty()) << told();
        EXPECT_EQ(left("ZQStkIssueSub2", request), QStringList{"2.00"}) << told();
        EXPECT_EQ(takeInPieces(CICFrmStockIssue::kCommand, CICFrmStockIssue::IDC_PREISSUE, request, "12", "ZQStkIssue"), QStringLiteral("12.00"))
            << told();
        EXPECT_EQ(left("ZQStkIssueSub2", request), QStringList{"1.00"}) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT BillStatus FROM ZQStkIssue2 WHERE DocNo = ?"), {request}), 2) << "partly issued; " << told();
        expectFigures({204, 24, 0, 18240, 0, 0, 0}, "12 pieces issued");
    }
}

// A purchase order of 10 cartons at 960.00 received as 24 pieces: the line
// put into pieces takes the order's price by the packing, 80.00 a piece
// (1,920.00), not the supplier's own price of a piece (85.00). A sales
// order's delivery: typing another warehouse on its line keeps the order
// line's and says why on the status line.
TEST_P(UnitsRemainRoadsWindows, AReceiptLineInPiecesTakesItsOrdersPriceAndADeliveryLineKeepsItsOrdersWarehouseSayingWhy)
{
    const QString fish = QString::fromLatin1(kFish);
    exec(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice) VALUES (?, ?, 'PCS', 85)"),
         {fish, QString::fromLatin1(kSupplier)});
    const QString po = orderFromSupplier({{"CTN", "10", "960"}});
    ASSERT_FALSE(po.isEmpty()) << told();
    {
        SCOPED_TRACE("receipt of 24 pieces");
        const QString no = receive(po, {{"", "PCS", "24", ""}});
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT UnitCode, Qty, Price, Amount FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}),
                  QStringList{"PCS|24|80|1920"})
            << "a twelfth of the order's carton; " << told();
        EXPECT_EQ(left("ZQPurchaseOrderSub", po), QStringList{"8.00"}) << told();
        expectFigures({24, 0, 0, 1920, 0, 96, 0}, "the receipt of 24 pieces");
    }
    {
        SCOPED_TRACE("a delivery's warehouse");
        using O = CBILLFrmSaleOrder;
        auto* o = open<O>(O::kCommand);
        ASSERT_NE(o, nullptr);
        const QString order = drawNumber(o, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(o, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(o->Grid(), O::ColItem, 0, fish);
        typeCell(o->Grid(), O::ColWH, 0, QStringLiteral("WH01"));
        typeCell(o->Grid(), O::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(o->Grid(), O::ColQty, 0, QStringLiteral("1"));
        save("ZQSaleOrder", order);
        close();
        using D = CBILLFrmDeliveryOrder;
        auto* f = open<D>(D::kCommand);
        ASSERT_NE(f, nullptr);
        drawNumber(f, D::IDC_DOCNO);
        typeInto(f, D::IDC_ARCODE, QString::fromLatin1(kCustomer));
        takeWithKey({order}, Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        frame()->SetStatusBarText(QString());
        typeCell(f->Grid(), D::ColWH, 0, QStringLiteral("WH03"));
        EXPECT_TRUE(shown(f->Grid(), D::ColWH, 0).startsWith(QLatin1String("WH01"))) << told();
        EXPECT_EQ(frame()->StatusBarText(),
                  ZQRes(QStringLiteral("DELIVERY_PLACE_OF_ORDER")).arg(1).arg(shown(f->Grid(), D::ColWH, 0), shown(f->Grid(), D::ColShelf, 0)))
            << "the clerk is told why the cell takes nothing";
        closeWindows();
        expectSound("the delivery left unsaved");
    }
}

// An issue of 2 cartons (24 pieces at 80.00) given back in pieces on issue
// returns taking it with the form's button. 6 pieces back leave the issue
// line 1.5 cartons to return, partly returned, the goods back at 480.00;
// a second return typed 19 pieces is held to the 18 left, with the word,
// and returns the issue whole. Before, the pieces were held to the 2 left
// in cartons and counted as 2 cartons: the issue closed with 2 pieces back.
TEST_P(UnitsRemainRoadsWindows, AnIssueOfCartonsReturnedInPiecesKeepsWhatIsLeftToReturnInCartons)
{
    const QString fish = QString::fromLatin1(kFish);
    openingStock(fish, 240, 80);
    ASSERT_FALSE(HasFatalFailure());
    QString issue;
    {
        SCOPED_TRACE("issue of 2 cartons");
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        ASSERT_NE(f, nullptr);
        issue = drawNumber(f, I::IDC_DOCNO);
        typeCell(f->Grid(), I::ColItem, 0, fish);
        typeCell(f->Grid(), I::ColWH, 0, QStringLiteral("WH01"));
        typeCell(f->Grid(), I::ColShelf, 0, QStringLiteral("S01"));
        typeCell(f->Grid(), I::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), I::ColQty, 0, QStringLiteral("2"));
        save("ZQStkIssue", issue);
        close();
        expectFigures({216, 0, 0, 17280, 0, 0, 0}, "24 pieces issued");
        EXPECT_EQ(left("ZQStkIssueSub", issue, "RetQty"), QStringList{"2.00"}) << told();
    }
    const struct {
        const char *typed, *held, *left;
        int status;
        double wh01, value, cost;
    } returns[] = {{"6", "6.00", "1.50", 1, 222, 17760, 480}, {"19", "18.00", "0.00", 2, 240, 19200, 1440}};
    for (const auto& r : returns) {
        SCOPED_TRACE(std::string("return of ") + r.typed + " pieces");
        using R = CICFrmStockIssueRet;
        auto* f = open<R>(R::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, R::IDC_DOCNO);
        AnswerPicker(ui(), {issue});
        click(f, R::IDC_PICK);
        ui().Clear();
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        ASSERT_EQ(g->GetRecordCount(), 1) << "the issue's open line is taken; " << told();
        typeCell(g, R::ColUnit, 0, QStringLiteral("PCS"));
        ui().Answer(IDOK); // a quantity beyond what is left is put back, with a word
        typeCell(g, R::ColQty, 0, QString::fromLatin1(r.typed));
        EXPECT_EQ(shown(g, R::ColQty, 0), QString::fromLatin1(r.held)) << "held to what the issue has left in pieces; " << told();
        EXPECT_EQ(ui().LastMessage().contains(ZQRes(QStringLiteral("NO_EDIT_OVER"))), QString::fromLatin1(r.typed) + ".00" != r.held)
            << "the word only where the quantity was put back; " << told();
        ui().Clear();
        save("ZQStkIssueRet", no);
        close();
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT UnitCode, Qty FROM ZQStkIssRetSub WHERE DocNo = ?"), {no}),
                  QStringList{QStringLiteral("PCS|%1").arg(QString::fromLatin1(r.held).chopped(3))})
            << told();
        EXPECT_EQ(left("ZQStkIssueSub", issue, "RetQty"), QStringList{r.left}) << "counted in the issue line's cartons; " << told();
        EXPECT_EQ(number(QStringLiteral("SELECT BillRetStatus FROM ZQStkIssue WHERE DocNo = ?"), {issue}), r.status) << told();
        expectFigures({r.wh01, 0, 0, r.value, 0, 0, 0}, std::string("returned ") + r.held);
        EXPECT_NEAR(number(QStringLiteral("SELECT ReturnCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {no}), r.cost, 0.005)
            << "the pieces at what the issue took them at; " << told();
    }
}

ZQ_INSTANTIATE_DB_TEST(UnitsRemainRoadsWindows);

// Rice issued by the kilogram naming no lot (200 kg: LOT-B 175, LOT-A 25)
// comes partly back in bags of 25 kg: 2 bags are the 50 kg that go back into
// the lots the issue took, the last taken first (25 into LOT-A at 42.60, 25
// into LOT-B at 43.20: 2,145.00), and leave the issue line 150 kg to return.
// Before, a line in another unit than its issue line's took no lot of the
// issue and counted 2 kg against it.
class UnitsLotsWindows : public ZQLotsTest::LotsWindows {};

TEST_P(UnitsLotsWindows, BagsGivenBackOnAnIssueByTheKilogramGoBackIntoItsLotsByTheStockTheyMake)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    const QString issued = issueNamingNoLot("200");
    ASSERT_FALSE(issued.isEmpty()) << told();
    ASSERT_EQ(lotsTaken(issued), "LOT-B:175 LOT-A:25") << told();
    using R = CICFrmStockIssueRet;
    auto* f = open<ZQLotsTest::Form>(R::kCommand);
    ASSERT_NE(f, nullptr);
    const QString back = drawNumber(f, R::IDC_DOCNO);
    AnswerPicker(ui(), {issued});
    click(f, R::IDC_PICK);
    ui().Clear();
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    ASSERT_EQ(g->GetRecordCount(), 1) << told();
    typeCell(g, R::ColUnit, 0, QStringLiteral("BAG"));
    typeCell(g, R::ColQty, 0, QStringLiteral("2"));
    EXPECT_EQ(s(g->GetData(R::ColAmount, 0)), "2,145.00") << "the window shows what the line saves; " << told();
    const double before = stockValue();
    saveAndClose(QStringLiteral("ZQStkIssueRet"), back);
    EXPECT_EQ(lotsTaken(back, true), "LOT-A:25 LOT-B:25") << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 625) << told();
    EXPECT_EQ(lotBalance("LOT-B", "WH1"), 25) << told();
    EXPECT_EQ(lotsAgainstStock(), "") << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT ReturnCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), 2145.00, 0.005);
    EXPECT_NEAR(stockValue() - before, 2145.00, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT RetQty FROM ZQStkIssueSub WHERE DocNo = ?"), {issued}), 150, 0.005)
        << "2 bags are 50 kg; " << told();
    expectSound("after 2 bags back");
}

ZQ_INSTANTIATE_DB_TEST(UnitsLotsWindows);

} // namespace ZQUnitsRemainRoads
