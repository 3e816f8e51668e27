// Lines taken into the sales invoice from earlier documents, as a clerk takes
// them: the import command, the ticked documents in the picker, the lines in
// the grid, the save. The sources' open quantities are recounted by every
// save and cancel from the invoice lines that take them, so that an order
// taken by two invoices, then one of them cancelled, has its quantity back.

#include "CExQList.h"
#include "SalesFixture.h"
#include "SalesPickerAnswer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>
#include <QTableWidget>

namespace {

class SalesInvoiceImportTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().SetResMode(1);
        // The pickers list the documents by number and customer.
        for (const auto& [key, table] : {std::pair{"SaleOrderConfig", "ZQSaleOrder"}, std::pair{"DeliveryOrderConfig", "ZQDeliveryOrder"},
                                         std::pair{"QuotationTransConfig", "ZQQuotation"}})
            ASSERT_TRUE(AddPickerSettings(db(), key, table, {"DocNo", "ArCode"})) << db().GetLastError().toStdString();
        // The clerk is a salesperson too; the form lists the salespeople it was opened with.
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('CLERK', 'Clerk')");
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1;
        // A credit order of C1: 10 pens at 10 and 4 books at 50, and a text line.
        exec("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, TaxType, BillType, TaxRate, SaleCode, HoldingStatus, BillStatus,"
             " DeliveryStatus, SOStatus, RefDocNo, MyDescription, IsCancel, IsConfirm, IsCompleteSave)"
             " VALUES ('SO1', '2026/03/01', 'C1', 0, 1, 7, 'CLERK', 0, 0, 0, 0, 'PO-77', 'Urgent', 0, 1, 1)");
        exec("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, RemainQty,"
             " Price, DiscountWord, Amount, NetAmount, HomeAmount, DiscountAmount, MyDescription, LineNumber, TransState, IsCancel)"
             " VALUES ('SO1', '2026/03/01', 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 10, 10, 10, '', 100, 100, 100, 0, '', 0, 0, 0),"
             " ('SO1', '2026/03/01', 'C1', 'BOOK', 'Book', 'WH1', 'S1', 'PCS', 4, 4, 50, '10%', 180, 180, 180, 20, '', 1, 0, 0),"
             " ('SO1', '2026/03/01', 'C1', '.', '', '', '', '', 0, 0, 0, '', 0, 0, 0, 0, 'Deliver by noon', 2, 0, 0)");
    }

    void pick(ZQScriptedUi& ui, QStringList ticks, QStringList* shown = nullptr) { AnswerPicker(ui, ticks, shown); }
    double remain(const char* order, int line)
    {
        return num("SELECT RemainQty FROM ZQSaleOrderSub WHERE DocNo = ? AND LineNumber = ?", {order, line});
    }
    QString gridRow(int row)
    {
        CBInputListWnd* g = form->Grid();
        return QStringLiteral("%1|%2|%3|%4|%5").arg(g->GetData(F::ColItem, row), g->GetData(F::ColName, row),
                                                   g->GetData(F::ColQty, row), g->GetData(F::ColPrice, row),
                                                   g->GetData(F::ColAmount, row));
    }
};

TEST_P(SalesInvoiceImportTest, OrderTakenByTwoInvoicesThenOneCancelledGivesItsQuantityBack)
{
    ZQScriptedUi ui;
    // The first invoice takes the order and keeps 6 of the 10 pens.
    form->OnRecNew();
    keyHeader("IV0001");
    pick(ui, {"SO1"});
    ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
    ASSERT_EQ(form->Grid()->GetRecordCount(), 3) << told(ui);
    EXPECT_EQ(gridRow(0), "PEN|Pen|10.00|10.00|100.00");
    EXPECT_EQ(gridRow(1), "BOOK|Book|4.00|50.00|180.00");
    EXPECT_EQ(gridRow(2), ".|Deliver by noon|-|-|-") << "a text line, with its remark as its name";
    EXPECT_EQ(form->Grid()->GetShadowData(F::ShDiscountAmount, 1), "20.00");
    EXPECT_EQ(form->HeaderOther.RefDocNo, "PO-77");
    EXPECT_EQ(form->HeaderOther.MyDescription, "Urgent");
    EXPECT_FALSE(form->IsControlEnabled(F::IDC_ARCODE)) << "the customer stays the order's";
    typeCell(F::ColQty, 0, "6");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(remain("SO1", 0), 4);
    EXPECT_DOUBLE_EQ(remain("SO1", 1), 0);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQSaleOrder WHERE DocNo = 'SO1'"), "0");
    EXPECT_EQ(count("ZQArInvoiceSub", "DocNo = 'IV0001' AND SORefNo = 'SO1' AND RefType = 1 AND RefLineNumber = 0"), 1);

    // The second invoice is offered the order again, with the 4 pens left,
    // priced from what is left.
    form->OnRecNew();
    keyHeader("IV0002");
    QStringList shown;
    pick(ui, {"SO1"}, &shown);
    ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
    EXPECT_EQ(shown, QStringList{"SO1"});
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2) << "the books are all taken";
    EXPECT_EQ(gridRow(0), "PEN|Pen|4.00|10.00|40.00");
    EXPECT_EQ(form->Grid()->GetShadowData(F::ShNetAmount, 0), "40.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(remain("SO1", 0), 0);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQSaleOrder WHERE DocNo = 'SO1'"), "1");

    // Saved again unchanged, nothing drifts; a fully billed order is offered no more.
    ASSERT_EQ(form->LoadRecord("IV0002"), 1);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(remain("SO1", 0), 0);
    form->OnRecNew();
    keyHeader("IV0003");
    shown.clear();
    pick(ui, {}, &shown);
    ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(",").toStdString();
    EXPECT_EQ(form->Grid()->GetRecordCount(), 0);

    // The first invoice cancelled: its 6 pens and 4 books are open again.
    ASSERT_EQ(form->LoadRecord("IV0001"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
    ASSERT_EQ(scalar("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = 'IV0001'"), "1") << told(ui);
    EXPECT_DOUBLE_EQ(remain("SO1", 0), 6);
    EXPECT_DOUBLE_EQ(remain("SO1", 1), 4);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQSaleOrder WHERE DocNo = 'SO1'"), "0");
    expectBooksSound("after the cancel");
}

TEST_P(SalesInvoiceImportTest, ImportsNeedACustomerOrASalesperson)
{
    ZQScriptedUi ui;
    form->OnRecNew();
    keyHeader("IV0001", QString());
    // Without a customer the salesperson's orders are offered; the customer is the first order's.
    pick(ui, {"SO1"});
    ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
    EXPECT_EQ(form->GetDlgItemText(F::IDC_ARCODE), "C1");
    EXPECT_EQ(form->Grid()->GetRecordCount(), 3);
    // Without either, the clerk is told and nothing is offered.
    form->OnRecNew();
    keyHeader("IV0002", QString());
    form->GetDlgItemT<CBMergeEdit>(F::IDC_SALECODE)->SetData(QString());
    for (int command : {int(F::CMD_SALEORDER), int(F::CMD_QUOTATION)}) {
        ui.Clear();
        ASSERT_TRUE(form->OnCommand(command));
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes("SALEORDER_ARCODE")}) << command;
        EXPECT_EQ(form->Grid()->GetRecordCount(), 0);
    }
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("\n").toStdString();
}

TEST_P(SalesInvoiceImportTest, DispatchOrdersAndQuotationsAreTakenAndGivenBackByTheSaveRoad)
{
    // A dispatch order of 5 pens (from an order), a confirmed and approved
    // quotation of 3 books, and a quotation not yet confirmed.
    exec("INSERT INTO ZQDeliveryOrder (DocNo, DocDate, ArCode, SaleCode, TaxType, BillType, BillStatus, PORefNo, IsCancel,"
         " IsCompleteSave) VALUES ('DO1', '2026/03/05', 'C1', 'CLERK', 0, 1, 0, 'PO-9', 0, 1)");
    exec("INSERT INTO ZQDeliveryOrderSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, RemainQty,"
         " Price, Amount, NetAmount, SORefNo, RefLineNumber, LineNumber, TransState, IsCancel)"
         " VALUES ('DO1', '2026/03/05', 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 5, 5, 10, 50, 50, 'SO1', 0, 0, 0, 0)");
    exec("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, SaleCode, TaxType, BillStatus, AssertStatus, IsCancel, IsConfirm,"
         " MyDescription1, IsCompleteSave) VALUES ('QT1', '2026/03/02', 'C1', 'CLERK', 0, 0, 1, 0, 1, 'As quoted', 1),"
         " ('QT2', '2026/03/03', 'C1', 'CLERK', 0, 0, 1, 0, 0, '', 1)");
    exec("INSERT INTO ZQQuotationSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, RemainQty, Price,"
         " Amount, NetAmount, IsConditionSend, LineNumber, TransState, IsCancel) VALUES"
         " ('QT1', '2026/03/02', 'C1', 'BOOK', 'Book', 'WH1', 'S1', 'PCS', 3, 3, 50, 150, 150, 1, 0, 0, 0),"
         " ('QT2', '2026/03/03', 'C1', 'BOOK', 'Book', 'WH1', 'S1', 'PCS', 1, 1, 50, 50, 50, 0, 0, 0, 0)");
    struct Case {
        const char* name;
        const char* doc;
        std::function<void()> import;
        const char* row;                // the grid line taken
        const char* lineTable;          // where its open quantity is kept
        const char* headerTable;
        double open;                    // before, and again after the invoice is deleted
        QString _HEADEROTHER_DATA::*detail; // a header detail the document gives the invoice
        const char* detailValue;
    };
    const Case cases[] = {
        {"dispatch order", "DO1",
         [this] { // Shift+F6, as the clerk takes a dispatch order
             QKeyEvent press(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier);
             QApplication::sendEvent(form.get(), &press);
         }, "PEN|Pen|5.00|10.00|50.00", "ZQDeliveryOrderSub",
         "ZQDeliveryOrder", 5, &_HEADEROTHER_DATA::RefDocNo, "PO-9"},
        {"quotation", "QT1", [this] { form->OnCommand(F::CMD_QUOTATION); }, "BOOK|Book|3.00|50.00|150.00", "ZQQuotationSub",
         "ZQQuotation", 3, &_HEADEROTHER_DATA::MyDescription, "As quoted"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("IV%1").arg(++n, 4, 10, QLatin1Char('0'));
        form->OnRecNew();
        keyHeader(no);
        QStringList shown;
        pick(ui, {c.doc}, &shown);
        c.import();
        EXPECT_EQ(shown, QStringList{c.doc}) << "only the open documents the invoice may take";
        ASSERT_EQ(form->Grid()->GetRecordCount(), 1) << told(ui);
        EXPECT_EQ(gridRow(0), c.row);
        EXPECT_EQ(form->HeaderOther.*c.detail, c.detailValue);
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        const QString openSql = QStringLiteral("SELECT RemainQty FROM %1 WHERE DocNo = ? AND LineNumber = 0").arg(c.lineTable);
        const QString statusSql = QStringLiteral("SELECT BillStatus FROM %1 WHERE DocNo = ?").arg(c.headerTable);
        EXPECT_DOUBLE_EQ(num(openSql, {c.doc}), 0);
        EXPECT_EQ(scalar(statusSql, {c.doc}), "1");
        // Offered no more once fully taken.
        form->OnRecNew();
        keyHeader(no + "B");
        shown.clear();
        pick(ui, {}, &shown);
        c.import();
        EXPECT_FALSE(shown.contains(c.doc));
        // The invoice deleted: the source is open again.
        ASSERT_EQ(form->LoadRecord(no), 1);
        ui.Answer(IDYES);
        ASSERT_EQ(form->RecDelete(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(num(openSql, {c.doc}), c.open);
        EXPECT_EQ(scalar(statusSql, {c.doc}), "0");
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("\n").toStdString();
    }
}

// Goods taken from a quotation are not held for an order: with the stock
// checked, a quotation of more books than the warehouse has is refused, while
// the goods of an open sales order are held for it and pass.
TEST_P(SalesInvoiceImportTest, QuotedGoodsAreCheckedAgainstTheStockAndOrderedGoodsAreHeld)
{
    exec("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, SaleCode, TaxType, BillStatus, AssertStatus, IsCancel, IsConfirm,"
         " IsCompleteSave) VALUES ('QT1', '2026/03/02', 'C1', 'CLERK', 0, 0, 1, 0, 1, 1)");
    exec("INSERT INTO ZQQuotationSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, RemainQty, Price,"
         " Amount, NetAmount, LineNumber, TransState, IsCancel) VALUES"
         " ('QT1', '2026/03/02', 'C1', 'BOOK', 'Book', 'WH1', 'S1', 'PCS', 150, 150, 50, 7500, 7500, 0, 0, 0)");
    exec("UPDATE ZQSaleOrderSub SET Qty = 150, RemainQty = 150, Amount = 1500, NetAmount = 1500 WHERE DocNo = 'SO1' AND LineNumber = 0");
    ZQApp().ItemWarehouseRestriction = 1;
    struct Case {
        const char* name;
        const char* doc;
        std::function<void()> import;
        bool refused;
    };
    const Case cases[] = {
        {"quotation", "QT1", [this] { form->OnCommand(F::CMD_QUOTATION); }, true},
        {"open sales order", "SO1", [this] { form->OnCommand(F::CMD_SALEORDER); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("IV%1").arg(++n, 4, 10, QLatin1Char('0'));
        form->OnRecNew();
        keyHeader(no);
        pick(ui, {c.doc});
        c.import();
        ASSERT_GE(form->Grid()->GetRecordCount(), 1) << told(ui);
        ui.Clear();
        EXPECT_EQ(form->RecSave(), c.refused ? 0 : 1) << told(ui);
        EXPECT_EQ(ui.Messages().join("|").contains(ZQRes("CANNOT_SUBTRACT")), c.refused) << told(ui);
        EXPECT_EQ(count("ZQArInvoice", QStringLiteral("DocNo = '%1'").arg(no)), c.refused ? 0 : 1);
    }
    ZQApp().ItemWarehouseRestriction = 0;
}

TEST_P(SalesInvoiceImportTest, GoodsReceivedForACustomerAreBilledToThatCustomer)
{
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES ('GoodsReceiveConfig',"
         " 'ZQAPInvoice', 'ZQAPInvoice', 'ZQAPInvoice.DocNo', 'Receipts')");
    exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES ('GoodsReceiveConfig',"
         " 'ZQAPInvoice.DocNo', 'DocNo', 100, 0)");
    // GR1 received 6 pens for C1, 2 of them still to bill; GR2 is not a receipt for a customer.
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, OwnerTransport, MyDescription, IsCancel, IsCompleteSave)"
         " VALUES ('GR1', '2026/03/03', 'S1', 1, 'C1', 'Kept for the customer', 0, 1),"
         " ('GR2', '2026/03/03', 'S1', 0, 'C1', '', 0, 1)");
    exec("INSERT INTO ZQAPInvoiceSub (DocNo, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, GRRemainQty, Price, Amount,"
         " NetAmount, StatusReceive, LineNumber, TransState, IsCancel) VALUES"
         " ('GR1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 6, 2, 10, 60, 60, 4, 0, 0, 0),"
         " ('GR1', 'BOOK', 'Book', 'WH1', 'S1', 'PCS', 1, 0, 50, 50, 50, 4, 1, 0, 0),"
         " ('GR2', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 1, 1, 10, 10, 10, 4, 0, 0, 0)");
    ZQScriptedUi ui;
    form->OnRecNew();
    keyHeader("IV0001", QString());
    QStringList shown;
    pick(ui, {"GR1"}, &shown);
    ASSERT_TRUE(form->OnCommand(F::CMD_GOODSRECEIPT));
    EXPECT_EQ(shown, QStringList{"GR1"});
    EXPECT_EQ(form->GetDlgItemText(F::IDC_ARCODE), "C1");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_ARNAME), "C1");
    EXPECT_EQ(form->HeaderOther.MyDescription, "Kept for the customer");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 1) << "only what is still to bill";
    EXPECT_EQ(gridRow(0), "PEN|Pen|2.00|10.00|20.00");
    EXPECT_EQ(form->Grid()->GetShadowData(F::ShSORefNo, 0), "GR1");
    EXPECT_EQ(form->Grid()->GetShadowData(F::ShRefType, 0), "") << "a receipt is no source the save recounts";
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT GRRemainQty FROM ZQAPInvoiceSub WHERE DocNo = 'GR1' AND LineNumber = 0"), 2);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("\n").toStdString();
}

// Reserved goods (an order of status 1) are checked against the stock when
// they are taken: the clerk takes what the stock holds, or leaves the line to be keyed.
TEST_P(SalesInvoiceImportTest, ReservedGoodsShortOfStockAskHowManyToTake)
{
    ZQApp().ItemWarehouseRestriction = 2;
    exec("UPDATE ZQSaleOrder SET SOStatus = 1");
    exec("UPDATE ZQSaleOrderSub SET Qty = 120, RemainQty = 120, Amount = 1200, NetAmount = 1200 WHERE LineNumber = 0");
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "what the stock holds" : "nothing");
        ZQScriptedUi ui;
        form->OnRecNew();
        keyHeader(take ? "RS1" : "RS2");
        pick(ui, {"SO1"});
        ui.Answer(take ? IDYES : IDNO);
        ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
        EXPECT_TRUE(ui.Messages().value(0).contains(ZQRes("QTY_SALEORDER_RESERVED"))) << told(ui);
        EXPECT_TRUE(ui.Messages().value(0).contains("120.00")) << told(ui);
        EXPECT_TRUE(ui.Messages().value(0).contains("100.00")) << "the stock of the day: " << told(ui);
        EXPECT_EQ(gridRow(0), take ? "PEN|Pen|100.00|10.00|1,000.00" : "PEN|Pen||10.00|");
        EXPECT_EQ(gridRow(1), "BOOK|Book|4.00|50.00|180.00") << "covered: as ordered";
    }
    ZQApp().ItemWarehouseRestriction = 0;
}

// A line of an order takes no more than the order line has left: a refusing
// stock mode sets the quantity back, the others only tell.
TEST_P(SalesInvoiceImportTest, ALineOfAnOrderTakesNoMoreThanTheOrderHasLeft)
{
    exec("UPDATE ZQSaleOrder SET SOStatus = 1");
    const struct {
        int mode;
        const char* qty;
        bool told;
    } cases[] = {{2, "10.00", true}, {1, "12.00", true}, {0, "12.00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stock mode " << c.mode);
        ZQApp().StockCheckMode = c.mode;
        ZQScriptedUi ui;
        form->OnRecNew();
        keyHeader("RQ1");
        pick(ui, {"SO1"});
        ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
        ui.Clear();
        typeCell(F::ColQty, 0, "12");
        EXPECT_EQ(form->Grid()->GetData(F::ColQty, 0), c.qty);
        EXPECT_EQ(ui.Messages().join("|").contains(ZQRes("SALE_MUCH_SALEORDER")), c.told) << told(ui);
    }
    ZQApp().StockCheckMode = 0;
}

// What the company does not let a clerk change on lines taken from an order,
// the goods paired with what was taken, and the lines locked again when the
// invoice is reopened.
TEST_P(SalesInvoiceImportTest, LinesOfAnOrderAreLockedAsTheCompanySaysAndPairedGoodsAreAdded)
{
    exec("UPDATE ZQConfigurations SET BILLNoEditPrice = 1, BILLNoEditDiscount = 1");
    item("INK", "Ink", 0, 4);
    exec("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('INK', 'WH1', 'S1')");
    exec("INSERT INTO ZQItemMatch (MasterCode, MatchCode, UnitCode, Qty, MatchStatus) VALUES ('PEN', 'INK', 'PCS', 2, 0),"
         " ('PEN', 'BOOK', 'PCS', 1, 0)");
    ZQScriptedUi ui;
    form->OnRecNew();
    keyHeader("LC1");
    pick(ui, {"SO1"});
    ui.Answer(IDOK);  // the notice of the back-dated stock check
    ui.Answer(IDYES); // the pen's pairings: the book is on the invoice already
    QStringList offered;
    pick(ui, {"INK"}, &offered);
    ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
    EXPECT_EQ(offered, QStringList{"INK"});
    ASSERT_EQ(form->Grid()->GetRecordCount(), 4) << told(ui);
    EXPECT_EQ(gridRow(3), "INK|Ink|2.00|4.00|8.00");
    CBInputListWnd* g = form->Grid();
    EXPECT_EQ(g->GetColStyle(F::ColPrice), int(GRID_NUMBER_LOCKED));
    EXPECT_EQ(g->GetColStyle(F::ColAmount), int(GRID_NUMBER_LOCKED));
    EXPECT_EQ(g->GetColStyle(F::ColDiscount), int(GRID_TEXT_LOCKED));
    EXPECT_EQ(g->GetColStyle(F::ColItem), int(GRID_PICK)) << "new lines may still be added";
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQArInvoiceSub", "DocNo = 'LC1'"), 4);
    // A new invoice is free again; the saved one, reopened, is locked again.
    form->OnRecNew();
    EXPECT_EQ(g->GetColStyle(F::ColPrice), int(GRID_NUMBER));
    ASSERT_EQ(form->LoadRecord("LC1"), 1);
    EXPECT_EQ(g->GetColStyle(F::ColPrice), int(GRID_NUMBER_LOCKED));
    EXPECT_FALSE(form->IsControlEnabled(F::IDC_ARCODE));
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoiceImportTest);

} // namespace
