// The sales order as a clerk takes it: the header keyed, the lines typed and
// priced from the price list, the save; then reopened, edited, cancelled,
// deleted, and invoiced in two parts. After each step the order's rows, its
// open quantities and the stock still to go out are read from the database.

#include "CARDlgApproveOverCredit.h"
#include "CBComboPopup.h"
#include "CBILLApproveList.h"
#include "CBILLDlgHoldBillNo.h"
#include "CBILLDlgLineOther.h"
#include "CBILLDlgSaleOrderOther.h"
#include "CBILLDlgSelectHoldBill.h"
#include "CBILLFrmDeliveryOrder.h"
#include "CBILLFrmSaleOrder.h"
#include "CMyDlgSelectForm.h"
#include "CMyDlgUnitParallel.h"
#include "CZQTableItem.h"
#include "CExQList.h"
#include "SalesFixture.h"
#include "SalesPickerAnswer.h"
#include "ZQStockService.h"
#include "ZQFormDriver.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

using SO = CBILLFrmSaleOrder;

class SaleOrderTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().SetResMode(1);
        // Stock at a past date is answered by the program itself.
        ZQSetStockInProcess(true);
        // The invoice's picker lists the orders by number and customer.
        exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES"
             " ('SaleOrderConfig', 'ZQSaleOrder', 'ZQSaleOrder', 'ZQSaleOrder.DocNo', 'SaleOrderConfig')");
        exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES"
             " ('SaleOrderConfig', 'ZQSaleOrder.DocNo', 'DocNo', 100, 0), ('SaleOrderConfig', 'ZQSaleOrder.ArCode', 'ArCode', 100, 1)");
        exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES"
             " ('QuotationTransConfig', 'ZQQuotation', 'ZQQuotation', 'ZQQuotation.DocNo', 'QuotationTransConfig')");
        exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES"
             " ('QuotationTransConfig', 'ZQQuotation.DocNo', 'DocNo', 100, 0)");
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('CLERK', 'Clerk')");
        // Pens cost 10 each, 9 from ten up; books 50.
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, TaxType, SaleType, TransportType, StartDate, StopDate,"
             " SalePrice1) VALUES ('PEN', 'PCS', 0, 9.99, 0, 1, 0, '2026/01/01', '2026/12/31', 10),"
             " ('PEN', 'PCS', 10, 9999, 0, 1, 0, '2026/01/01', '2026/12/31', 9),"
             " ('BOOK', 'PCS', 0, 9999, 0, 1, 0, '2026/01/01', '2026/12/31', 50)");
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1;
        order = std::make_unique<SO>();
        order->InitialUpdate();
    }
    void TearDown() override
    {
        order.reset();
        ZQApp().CreditCheckMode = 0;
        ZQApp().ZQOption[10] = 0;
        ZQApp().ItemWarehouseRestriction = 0;
        ZQSetStockInProcess(false);
        SalesFixture::TearDown();
    }

    // A new order on credit as the clerk keys it: number, a date in March, the customer.
    void keyOrder(const QString& no)
    {
        order->OnRecNew();
        order->SetDlgItemText(SO::IDC_DOCNO, no);
        order->GetDlgItemT<CBMergeEdit>(SO::IDC_DOCDATE)->SetData(QStringLiteral("16/03/2569"));
        order->GetDlgItemT<CBMergeEdit>(SO::IDC_ORDERKIND)->SetComboData(1);
        typeFieldOn(*order, SO::IDC_ARCODE, QStringLiteral("C1"));
    }
    void typeLine(int row, const QString& item, const QString& qty)
    {
        typeCellOn(order->Grid(), SO::ColItem, row, item);
        typeCellOn(order->Grid(), SO::ColQty, row, qty);
    }
    QString gridRow(int row)
    {
        CBInputListWnd* g = order->Grid();
        return QStringLiteral("%1|%2|%3|%4|%5|%6").arg(g->GetData(SO::ColItem, row), g->GetData(SO::ColWH, row),
                                                      g->GetData(SO::ColQty, row), g->GetData(SO::ColPrice, row),
                                                      g->GetData(SO::ColDiscount, row), g->GetData(SO::ColAmount, row));
    }
    // The order's live lines as stored: "item qty open price amount".
    QStringList storedLines(const QString& no)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT ItemCode, Qty, RemainQty, Price, Amount FROM ZQSaleOrderSub WHERE DocNo = ?"
                                    " AND TransState = 0 AND IsCancel = 0 ORDER BY LineNumber"),
                     {no}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs.GetFieldValue(1))
                       .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(3), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(4), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(5), 0, 'f', 2);
        return out;
    }
    // The rows of a query, each as its values joined by "|" (numbers without trailing zeros).
    QStringList rows(const QString& sql)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(sql))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList values;
            for (int c = 1; c < rs.GetColumnCount(); ++c) {
                const QVariant v = rs.GetFieldValueEx(c);
                values << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    // What the stock engine keeps as still to go out of the warehouse.
    double pendingOut(const char* item)
    {
        return num("SELECT COALESCE(SUM(RemainOutQty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?", {item});
    }
    // The next picker of the invoice: tick the orders named, then OK.
    void pick(ZQScriptedUi& ui, QStringList ticks)
    {
        ui.AnswerModal([ticks](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            if (!dlg)
                return int(IDCANCEL);
            QTableWidget* t = dlg->Table();
            for (int r = 0; r < t->rowCount(); ++r)
                if (t->item(r, 0) && ticks.contains(t->item(r, 0)->text()))
                    t->item(r, 0)->setCheckState(Qt::Checked);
            dlg->OkButton()->click();
            return int(IDOK);
        });
    }
    // A saved order of 12 pens and 4 books, as the clerk keys it.
    void takeOrder(ZQScriptedUi& ui, const QString& no)
    {
        keyOrder(no);
        typeLine(0, "PEN", "12");
        typeLine(1, "BOOK", "4");
        ASSERT_EQ(order->RecSave(), 1) << told(ui);
    }

    // The recall of a parked order answered: the hold bill of that number chosen.
    void answerRecall(ZQScriptedUi& ui, const QString& holdNo)
    {
        ui.AnswerModal([holdNo](QDialog* d) {
            auto* s = static_cast<CBILLDlgSelectHoldBill*>(d);
            QTreeWidget* list = s->List();
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                if (list->topLevelItem(r)->text(CBILLDlgSelectHoldBill::COL_HOLDNO) == holdNo)
                    s->ChooseRow(list->topLevelItem(r), true);
            return s->Result();
        });
        ui.Answer(IDOK); // which hold bill came back
    }
    // The supervisor approves every order waiting; how many were approved.
    int approveAll()
    {
        CBILLFrmApproveSalesOrder approvals;
        approvals.InitialUpdate();
        approvals.RunFilter();
        for (int r = 0; r < approvals.List()->rowCount(); ++r)
            approvals.List()->item(r, 0)->setCheckState(Qt::Checked);
        return approvals.ApproveChecked();
    }

    std::unique_ptr<SO> order;
};

TEST_P(SaleOrderTest, OrderSavedReopenedEditedCancelledAndDeleted)
{
    ZQScriptedUi ui;
    keyOrder("SO0001");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_ARNAME), "C1");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_CREDITDAY), "30") << "the customer's credit days";
    typeLine(0, "PEN", "5");
    EXPECT_EQ(gridRow(0), "PEN|WH1|5.00|10.00||50.00") << "priced from the price list";
    typeCellOn(order->Grid(), SO::ColQty, 0, "12");
    EXPECT_EQ(gridRow(0), "PEN|WH1|12.00|9.00||108.00") << "twelve fall in the next quantity break";
    typeLine(1, "BOOK", "4");
    typeCellOn(order->Grid(), SO::ColDiscount, 1, "10%");
    EXPECT_EQ(gridRow(1), "BOOK|WH1|4.00|50.00|10%|180.00");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_SUMITEM), "108.00") << "the book is exempt and counted apart";
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_EXEMPT), "180.00");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_TAXAMOUNT), "7.56");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_NET), "295.56");
    ASSERT_EQ(order->RecSave(), 1) << told(ui);

    EXPECT_EQ(storedLines("SO0001"), (QStringList{"PEN 12.00 12.00 9.00 108.00", "BOOK 4.00 4.00 50.00 180.00"}));
    EXPECT_EQ(scalar("SELECT ArCode || '|' || BillType || '|' || SOStatus || '|' || IsCompleteSave FROM ZQSaleOrder"
                     " WHERE DocNo = 'SO0001'"),
              "C1|1|0|1");
    EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQSaleOrder WHERE DocNo = 'SO0001'"), 295.56);
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 12) << "what the order will take out";
    EXPECT_DOUBLE_EQ(pendingOut("BOOK"), 4);
    EXPECT_DOUBLE_EQ(stock("PEN"), 100) << "an order moves no stock";
    EXPECT_EQ(count("doctrans", "docno = 'SO0001' AND doctype = 8 AND docmode = 1"), 1);

    // Reopened, it shows what was saved; edited, the open quantities follow.
    ASSERT_EQ(order->LoadRecord("SO0001"), 1);
    EXPECT_EQ(gridRow(0), "PEN|WH1|12.00|9.00||108.00");
    EXPECT_EQ(gridRow(1), "BOOK|WH1|4.00|50.00|10%|180.00");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_NET), "295.56");
    typeCellOn(order->Grid(), SO::ColQty, 0, "8");
    EXPECT_EQ(gridRow(0), "PEN|WH1|8.00|10.00||80.00") << "back below the break";
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    EXPECT_EQ(storedLines("SO0001"), (QStringList{"PEN 8.00 8.00 10.00 80.00", "BOOK 4.00 4.00 50.00 180.00"}));
    EXPECT_EQ(count("ZQSaleOrder", "DocNo = 'SO0001'"), 1);
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 8);

    // Cancelled: kept, marked, and nothing is still to go out.
    ASSERT_EQ(order->LoadRecord("SO0001"), 1);
    ui.AnswerText("YES");
    ASSERT_TRUE(order->OnCommand(SO::CMD_CANCEL));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQSaleOrder WHERE DocNo = 'SO0001'"), "1") << told(ui);
    EXPECT_EQ(count("ZQSaleOrderSub", "DocNo = 'SO0001' AND IsCancel = 1"), 2);
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 0);
    EXPECT_DOUBLE_EQ(pendingOut("BOOK"), 0);
    ASSERT_EQ(order->LoadRecord("SO0001"), 1);
    ui.Clear();
    EXPECT_EQ(order->RecSave(), 0) << "a cancelled order is not saved again";
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_ISCANCEL"));

    // A second order deleted: its rows go, and with them what it held.
    takeOrder(ui, "SO0002");
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 12);
    ASSERT_EQ(order->LoadRecord("SO0002"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(order->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQSaleOrder", "DocNo = 'SO0002'"), 0);
    EXPECT_EQ(count("ZQSaleOrderSub", "DocNo = 'SO0002'"), 0);
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 0);
    EXPECT_EQ(count("doctrans", "docno = 'SO0002' AND docmode = 3"), 1);
}

// The amount a parallel unit gives a line is shown at the amount decimals,
// the price following from it, as on the invoice.
TEST_P(SaleOrderTest, AParallelUnitsAmountIsShownAtTheAmountDecimals)
{
    struct Restore {
        int price = ZQApp().PricePoint, mode = ZQApp().ParallelUnitMode;
        ~Restore()
        {
            ZQApp().PricePoint = price;
            ZQApp().ParallelUnitMode = mode;
        }
    } restore;
    ZQApp().PricePoint = 4;
    ZQApp().ParallelUnitMode = 1;
    exec("UPDATE ZQItem SET UnitType = 2 WHERE Code = 'PEN'");
    ZQScriptedUi ui;
    keyOrder("PU1");
    typeLine(0, "PEN", "10");
    order->Grid()->Select(SO::ColItem, 0);
    // Three boxes at 33.3333 each.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = static_cast<CMyDlgUnitParallel*>(d);
        dlg->Unit1 = QStringLiteral("PCS");
        dlg->Qty1 = 10;
        dlg->Unit2 = QStringLiteral("BOX");
        dlg->Qty2 = 3;
        dlg->Price2 = 33.3333;
        return int(IDOK);
    });
    order->RunFunction(SO::Function::ParallelUnit);
    EXPECT_EQ(order->Grid()->GetData(SO::ColAmount, 0), "100.00") << told(ui);
    EXPECT_EQ(order->Grid()->GetData(SO::ColPrice, 0), "10.00");
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    EXPECT_EQ(storedLines("PU1"), QStringList{"PEN 10.00 10.00 10.00 100.00"});
}

TEST_P(SaleOrderTest, ConfirmRefusesWhatCannotBeSaved)
{
    ZQScriptedUi ui;
    expectSavesRefused(ui, *order, {
        {"no customer", [&] { keyOrder("SO0010"); order->SetDlgItemText(SO::IDC_ARCODE, QString()); typeLine(0, "PEN", "1"); },
         "CANNOT_SAVE_NOTARCODE"},
        {"no lines", [&] { keyOrder("SO0011"); }, "CANNOT_SAVE_NOTITEM"},
        {"a priced line without an amount",
         [&] {
             keyOrder("SO0012");
             typeLine(0, "PEN", "1");
             order->Grid()->SetData(QStringLiteral("0"), SO::ColAmount, 0);
         },
         "CHECK_AMOUNT_ZERO"},
        {"more pens than the warehouse holds", [&] { keyOrder("SO0013"); typeLine(0, "PEN", "101"); }, "CANNOT_SUBTRACT"},
    });
    EXPECT_EQ(count("ZQSaleOrder"), 0);
}

TEST_P(SaleOrderTest, InvoicedInTwoPartsTheOpenQuantitiesAreRecounted)
{
    ZQScriptedUi ui;
    takeOrder(ui, "SO0001");

    // The first invoice takes the order and keeps 7 of the 12 pens.
    form->OnRecNew();
    keyHeader("IV0001");
    pick(ui, {"SO0001"});
    ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2) << told(ui);
    typeCell(F::ColQty, 0, "7");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(storedLines("SO0001"), (QStringList{"PEN 12.00 5.00 9.00 108.00", "BOOK 4.00 0.00 50.00 200.00"}));
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQSaleOrder WHERE DocNo = 'SO0001'"), "0");
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 5) << "what is still open on the order";
    EXPECT_DOUBLE_EQ(pendingOut("BOOK"), 0);
    EXPECT_DOUBLE_EQ(stock("PEN"), 93);

    // Taken by an invoice, the order is neither changed nor deleted.
    ASSERT_EQ(order->LoadRecord("SO0001"), 1);
    ui.Clear();
    EXPECT_EQ(order->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_BILLSTATUS_REF"));
    ui.Clear();
    EXPECT_EQ(order->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_DELETE_ISCONFIRM")) << "a partly invoiced order is confirmed";

    // The second invoice takes what is left; the order is then used up.
    form->OnRecNew();
    keyHeader("IV0002");
    pick(ui, {"SO0001"});
    ASSERT_TRUE(form->OnCommand(F::CMD_SALEORDER));
    ASSERT_EQ(form->Grid()->GetRecordCount(), 1) << "the books are all taken";
    EXPECT_EQ(form->Grid()->GetData(F::ColQty, 0), "5.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(storedLines("SO0001"), (QStringList{"PEN 12.00 0.00 9.00 108.00", "BOOK 4.00 0.00 50.00 200.00"}));
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQSaleOrder WHERE DocNo = 'SO0001'"), "1");
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 0);
    EXPECT_DOUBLE_EQ(stock("PEN"), 88);
    expectBooksSound("after the second invoice");
}

TEST_P(SaleOrderTest, HeldRecalledAndSavedTheHoldBillIsUsed)
{
    ZQScriptedUi ui;
    keyOrder("SO0003");
    typeLine(0, "PEN", "3");
    typeLine(1, "BOOK", "2");
    QString proposed;
    ui.AnswerModal([&](QDialog* d) {
        auto* h = static_cast<CBILLDlgHoldBillNo*>(d);
        proposed = h->GetDlgItemText(CBILLDlgHoldBillNo::IDC_HOLDNO);
        h->OnOK();
        return h->Result();
    });
    order->HoldBill();
    EXPECT_EQ(proposed, "CLERK-SO0003");
    EXPECT_EQ(scalar("SELECT ArCode || '|' || MyType || '|' || CreatorCode || '|' || BillType FROM ZQRecurTemp"
                     " WHERE DocNo = 'SO0003' AND RecurName = 'CLERK-SO0003'"),
              "C1|0|CLERK|1")
        << told(ui);
    EXPECT_EQ(rows("SELECT ItemCode, LineNumber, Qty, StockType FROM ZQRecurTempSub WHERE RecurName = 'CLERK-SO0003'"
                   " ORDER BY LineNumber"),
              (QStringList{"PEN|0|3|0", "BOOK|1|2|0"}));
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_ARCODE), "") << "the form is free for the next customer";
    EXPECT_EQ(count("ZQSaleOrder"), 0);

    // Recalled, the order comes back as a new one and is saved under its own number.
    answerRecall(ui, "CLERK-SO0003");
    order->RecallHoldBill();
    ASSERT_EQ(order->Grid()->GetRecordCount(), 2) << told(ui);
    EXPECT_EQ(gridRow(0), "PEN|WH1|3.00|10.00||30.00");
    EXPECT_EQ(gridRow(1), "BOOK|WH1|2.00|50.00||100.00");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_ARCODE), "C1");
    order->SetDlgItemText(SO::IDC_DOCNO, "SO0004");
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    EXPECT_EQ(storedLines("SO0004"), (QStringList{"PEN 3.00 3.00 10.00 30.00", "BOOK 2.00 2.00 50.00 100.00"}));
    EXPECT_EQ(count("ZQRecurTemp", "RecurName = 'CLERK-SO0003' AND MyType = 1"), 1) << "the hold bill is used";
    EXPECT_EQ(count("ZQRecurTempSub", "RecurName = 'CLERK-SO0003' AND MyType = 1"), 2);

    // A saved order is not parked.
    ASSERT_EQ(order->LoadRecord("SO0004"), 1);
    ui.Clear();
    order->HoldBill();
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_HOLDBILL"));
    EXPECT_EQ(count("ZQRecurTemp"), 1);
}

TEST_P(SaleOrderTest, QuotationTakenByTheOrderHasItsQuantityBackWhenTheOrderIsCancelled)
{
    ZQScriptedUi ui;
    // An approved quotation of C1: 10 pens at 8 and a text line.
    exec("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, SaleCode, TaxType, BillStatus, AssertStatus, IsConfirm, IsCancel,"
         " CreditDay, IsCompleteSave) VALUES ('QT1', '2026/03/01', 'C1', 'CLERK', 0, 0, 1, 1, 0, 15, 1)");
    exec("INSERT INTO ZQQuotationSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, RemainQty,"
         " Price, Amount, NetAmount, HomeAmount, ItemType, LineNumber, TransState, IsCancel) VALUES"
         " ('QT1', '2026/03/01', 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 10, 10, 8, 80, 80, 80, 0, 0, 0, 0),"
         " ('QT1', '2026/03/01', 'C1', '.', 'As agreed', '', '', '', 0, 0, 0, 0, 0, 0, 0, 1, 0, 0)");
    keyOrder("SO0005");
    pick(ui, {"QT1"});
    order->ImportQuotations();
    ASSERT_EQ(order->Grid()->GetRecordCount(), 2) << told(ui);
    EXPECT_EQ(gridRow(0), "PEN|WH1|10.00|8.00||80.00") << "the quotation's price";
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_CREDITDAY), "15") << "the quotation's terms";
    EXPECT_FALSE(order->IsControlEnabled(SO::IDC_ARCODE));
    typeCellOn(order->Grid(), SO::ColQty, 0, "6");
    EXPECT_EQ(gridRow(0), "PEN|WH1|6.00|8.00||48.00") << "a quotation's line keeps its price";
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    const QString left = "SELECT RemainQty FROM ZQQuotationSub WHERE DocNo = 'QT1' AND LineNumber = 0";
    EXPECT_DOUBLE_EQ(num(left), 4);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQQuotation WHERE DocNo = 'QT1'"), "0");

    // The order offers the quotation no more; cancelled, it gives the pens back.
    ASSERT_EQ(order->LoadRecord("SO0005"), 1);
    ui.AnswerText("YES");
    ASSERT_TRUE(order->OnCommand(SO::CMD_CANCEL));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQSaleOrder WHERE DocNo = 'SO0005'"), "1") << told(ui);
    EXPECT_DOUBLE_EQ(num(left), 10);
}

// Free goods and a bill discount from the promotions, the order parked and
// recalled, held for credit and approved, dispatched in two parts and
// invoiced: what the order has open and the stock still to go out after each step.
TEST_P(SaleOrderTest, PromotedOrderHeldApprovedDispatchedInTwoPartsAndInvoiced)
{
    ZQScriptedUi ui;
    exec("UPDATE ZQConfigurations SET Promotionmode = 1, CreditLimitFlag = 1");
    ZQApp().CreditCheckMode = 1;
    ZQApp().ZQOption[10] = 1; // the clerk may approve a sale over credit
    // Ten pens or more bring a book free; every bill takes 5% off.
    exec("INSERT INTO zqpromotionSub (Code, promotiontype, LineNumber, iscancel, StartDate, StopDate, ItemCode, UnitCode, FromQty,"
         " ToQty, FOCItemCode, FOCUnitCode, FOCQty) VALUES ('FOC1', 0, 0, 0, '2026/01/01', '2026/12/31', 'PEN', 'PCS', 10, 99999,"
         " 'BOOK', 'PCS', 1)");
    exec("INSERT INTO zqpromotionSub (Code, promotiontype, LineNumber, iscancel, StartDate, StopDate, Billtype, FromAmt, ToAmt,"
         " Discountword) VALUES ('BILL5', 3, 0, 0, '2026/01/01', '2026/12/31', 0, 1, 99999, '5%')");
    // The customer's credit is nearly used up.
    exec("UPDATE ZQAR SET DebtLimitBal = 50 WHERE Code = 'C1'");

    keyOrder("SO0010");
    typeLine(0, "PEN", "12");
    ASSERT_EQ(order->Grid()->GetRecordCount(), 2) << "the free book follows the pens";
    EXPECT_EQ(gridRow(1), "BOOK|WH1|1.00|||-");
    EXPECT_EQ(order->Grid()->GetData(SO::ColMark, 1), "Y");
    EXPECT_EQ(order->Grid()->GetShadowData(SO::ShMasterLine, 1), "0");
    EXPECT_EQ(order->Grid()->GetShadowData(SO::ShPromotion, 0), "FOC1");
    EXPECT_EQ(order->Grid()->GetShadowData(SO::ShPromotion, 1), "FOC1");
    // More pens rewrite the free line rather than add another.
    typeCellOn(order->Grid(), SO::ColQty, 0, "15");
    EXPECT_EQ(order->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_SUMITEM), "135.00");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_DISCOUNT), "6.75") << "the bill promotion's 5%";
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_TAXAMOUNT), "8.98");
    EXPECT_EQ(order->PromotionCode, "BILL5");

    // Parked and recalled, then saved: over the credit limit it waits for approval.
    ui.AnswerModal([](QDialog* d) {
        auto* h = static_cast<CBILLDlgHoldBillNo*>(d);
        h->OnOK();
        return h->Result();
    });
    ASSERT_TRUE(order->HandleKey(Qt::Key_F8, Qt::NoModifier));
    EXPECT_EQ(order->Grid()->GetRecordCount(), 0) << told(ui);
    answerRecall(ui, "CLERK-SO0010");
    ASSERT_TRUE(order->HandleKey(Qt::Key_F9, Qt::NoModifier));
    ASSERT_EQ(order->Grid()->GetRecordCount(), 2) << told(ui);
    EXPECT_EQ(gridRow(1), "BOOK|WH1|1.00|-||-") << "the free book comes back without a price";
    order->SetDlgItemText(SO::IDC_DOCNO, "SO0011");
    ui.AnswerModal([](QDialog* d) {
        auto* a = static_cast<CARDlgApproveOverCredit*>(d);
        EXPECT_TRUE(a->ChooseDecision("HOLD"));
        a->OnOK();
        return a->Result();
    });
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    EXPECT_EQ(storedLines("SO0011"), (QStringList{"PEN 15.00 15.00 9.00 135.00", "BOOK 1.00 1.00 0.00 0.00"}));
    EXPECT_EQ(scalar("SELECT HoldingStatus || '/' || promotioncode || '/' || DiscountWord FROM ZQSaleOrder WHERE DocNo = 'SO0011'"),
              "1/BILL5/5%");
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 15) << "an open order holds its goods";
    EXPECT_DOUBLE_EQ(pendingOut("BOOK"), 1);

    // The supervisor approves it; the dispatch orders take it in two parts.
    ASSERT_EQ(approveAll(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT HoldingStatus || '/' || IsConfirm FROM ZQSaleOrder WHERE DocNo = 'SO0011'"), "0/1");

    ASSERT_TRUE(AddPickerSettings(db(), "DeliveryOrderConfig", "ZQDeliveryOrder", {"DocNo", "ArCode"}));
    CBILLFrmDeliveryOrder dispatch;
    dispatch.InitialUpdate();
    auto dispatchPart = [&](const QString& no, const QString& pens) {
        dispatch.OnRecNew();
        dispatch.SetDlgItemText(CBILLFrmDeliveryOrder::IDC_DOCNO, no);
        dispatch.GetDlgItemT<CBMergeEdit>(CBILLFrmDeliveryOrder::IDC_DOCDATE)->SetData(QStringLiteral("17/03/2569"));
        typeFieldOn(dispatch, CBILLFrmDeliveryOrder::IDC_ARCODE, QStringLiteral("C1"));
        AnswerPicker(ui, {"SO0011"});
        ASSERT_TRUE(dispatch.OnCommand(CBILLFrmDeliveryOrder::IDC_IMPORT));
        typeCellOn(dispatch.Grid(), CBILLFrmDeliveryOrder::ColQty, 0, pens);
        ASSERT_EQ(dispatch.RecSave(), 1) << told(ui);
    };
    const QString toDeliver = "SELECT ItemCode, DeliveryQty, RemainQty FROM ZQSaleOrderSub WHERE DocNo = 'SO0011' ORDER BY LineNumber";
    dispatchPart("DO0011", "9");
    EXPECT_EQ(rows(toDeliver), (QStringList{"PEN|6|15", "BOOK|0|1"})) << "left to deliver, left to invoice";
    dispatchPart("DO0012", "6");
    EXPECT_EQ(rows(toDeliver), (QStringList{"PEN|0|15", "BOOK|0|1"}));
    EXPECT_EQ(scalar("SELECT DeliveryStatus FROM ZQSaleOrder WHERE DocNo = 'SO0011'"), "1");
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 15) << "dispatched goods are still the order's until invoiced";

    // The invoice takes both dispatch orders: the order is used up.
    form->OnRecNew();
    keyHeader("IV0011");
    AnswerPicker(ui, {"DO0011", "DO0012"});
    ASSERT_TRUE(form->HandleKey(Qt::Key_F6, Qt::ShiftModifier));
    ASSERT_EQ(form->Grid()->GetRecordCount(), 3) << told(ui);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(rows(toDeliver), (QStringList{"PEN|0|0", "BOOK|0|0"}));
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQSaleOrder WHERE DocNo = 'SO0011'"), "1");
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 0);
    EXPECT_DOUBLE_EQ(pendingOut("BOOK"), 0);
    EXPECT_DOUBLE_EQ(stock("PEN"), 85);
    EXPECT_DOUBLE_EQ(stock("BOOK"), 99) << "the free book went out with the pens";
    expectBooksSound("after the invoice");
}

// An order over the customer's credit: refused by the approver it is not
// saved and stays to be changed; held, it waits until the supervisor
// approves it, and only then is it offered to a dispatch order.
TEST_P(SaleOrderTest, OrderOverCreditRefusedThenHeldAndApproved)
{
    ZQScriptedUi ui;
    exec("UPDATE ZQConfigurations SET CreditLimitFlag = 1");
    exec("UPDATE ZQAR SET DebtLimitBal = 100 WHERE Code = 'C1'");
    ZQApp().CreditCheckMode = 1;
    ZQApp().ZQOption[10] = 1; // the clerk may approve a sale over credit
    keyOrder("SO0020");
    typeLine(0, "PEN", "20");
    auto decide = [&](const char* decision) {
        ui.AnswerModal([decision](QDialog* d) {
            auto* a = static_cast<CARDlgApproveOverCredit*>(d);
            EXPECT_TRUE(a->ChooseDecision(decision)) << decision << ": " << a->Decisions().join(",").toStdString();
            a->OnOK();
            return a->Result();
        });
    };
    decide("NO");
    ui.Answer(IDNO); // not back to change it: the sale is refused
    EXPECT_EQ(order->RecSave(), 0);
    EXPECT_EQ(count("ZQSaleOrder"), 0);
    EXPECT_EQ(order->Grid()->GetRecordCount(), 1) << "the order stays on screen";
    EXPECT_DOUBLE_EQ(pendingOut("PEN"), 0);

    decide("HOLD");
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT IsConfirm || '/' || HoldingStatus FROM ZQSaleOrder WHERE DocNo = 'SO0020'"), "0/1");
    EXPECT_EQ(count("ZQSaleOrderSub", "DocNo = 'SO0020' AND HoldingStatus = 1"), 1);

    ASSERT_TRUE(AddPickerSettings(db(), "DeliveryOrderConfig", "ZQDeliveryOrder", {"DocNo", "ArCode"}));
    CBILLFrmDeliveryOrder dispatch;
    dispatch.InitialUpdate();
    auto offered = [&] {
        QStringList shown;
        dispatch.OnRecNew();
        dispatch.SetDlgItemText(CBILLFrmDeliveryOrder::IDC_DOCNO, QStringLiteral("DO0020"));
        typeFieldOn(dispatch, CBILLFrmDeliveryOrder::IDC_ARCODE, QStringLiteral("C1"));
        AnswerPicker(ui, {}, &shown);
        dispatch.OnCommand(CBILLFrmDeliveryOrder::IDC_IMPORT);
        return shown;
    };
    EXPECT_TRUE(offered().isEmpty()) << "an order waiting for approval is not dispatched";

    ASSERT_EQ(approveAll(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT IsConfirm || '/' || HoldingStatus FROM ZQSaleOrder WHERE DocNo = 'SO0020'"), "1/0");
    EXPECT_EQ(offered(), QStringList{"SO0020"});

    // Within the limit again, no approval is asked.
    exec("UPDATE ZQAR SET DebtLimitBal = 10000 WHERE Code = 'C1'");
    keyOrder("SO0021");
    typeLine(0, "PEN", "2");
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT IsConfirm || '/' || HoldingStatus FROM ZQSaleOrder WHERE DocNo = 'SO0021'"), "0/0");
}

// An item set typed on the last line brings a line for each of its parts,
// which follow the set's quantity; with the stock checked by warehouse a
// line the warehouse cannot cover is emptied unless the clerk takes it from
// the stock dialog.
TEST_P(SaleOrderTest, ItemSetsAreTakenApartAndShortLinesEmptied)
{
    ZQScriptedUi ui;
    exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode, DefSaleWHCode,"
         " DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus) VALUES"
         " ('KIT', 'Desk kit', 'Desk kit', 7, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 0, 0, 1)");
    exec("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, RowOrder, Price1) VALUES ('KIT', 'PEN', 'PCS', 2, 1, 8),"
         " ('KIT', 'BOOK', 'PCS', 1, 2, 45)");
    keyOrder("SO0030");
    typeCellOn(order->Grid(), SO::ColItem, 0, "KIT");
    ASSERT_EQ(order->Grid()->GetRecordCount(), 3) << told(ui);
    EXPECT_EQ(gridRow(0), "KIT|WH1|1.00|||-") << "a set has no price of its own";
    EXPECT_EQ(gridRow(1), "PEN|WH1|2.00|8.00||16.00") << "a part at the set's price of it";
    EXPECT_EQ(gridRow(2), "BOOK|WH1|1.00|45.00||45.00");
    EXPECT_EQ(order->Grid()->GetShadowData(SO::ShItemSet, 2), "KIT");
    typeCellOn(order->Grid(), SO::ColQty, 0, "3");
    EXPECT_EQ(gridRow(1).section('|', 0, 2), "PEN|WH1|6.00") << "the parts follow the set";
    EXPECT_EQ(gridRow(2).section('|', 0, 2), "BOOK|WH1|3.00");

    // With the stock checked by warehouse, 500 pens are more than the warehouse holds.
    ZQApp().ItemWarehouseRestriction = 2;
    ui.Answer(IDOK); // the notice of the pens on two lines
    typeCellOn(order->Grid(), SO::ColItem, 3, "PEN");
    ui.Answer(IDNO); // the stock is not shown
    typeCellOn(order->Grid(), SO::ColQty, 3, "500");
    EXPECT_EQ(ui.LastMessage(), ZQRes("STOCK_NOT_ENOUGH")) << told(ui);
    EXPECT_EQ(order->Grid()->GetData(SO::ColQty, 3), "") << "answered No, the line is emptied";
    ui.Answer(IDNO);
    typeCellOn(order->Grid(), SO::ColQty, 3, "95");
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("%1 %2 %3 %4 \n%5")
                                    .arg(ZQRes("ITEM_DUPLICATE"), ZQRes("LIST_AT"), "2, 4", ZQRes("ITEM_NOT_ENOUGH"),
                                         ZQRes("STOCK_NOT_MOVEMENT")))
        << "together with the set's pens the warehouse is short";
    EXPECT_EQ(order->Grid()->GetData(SO::ColQty, 3), "");
}

// The printed order: its lines on the shipped form, a set summed on its
// own line, the order by warehouse as one document for each; an order
// waiting for approval does not print; each print counts once.
TEST_P(SaleOrderTest, PrintedOrderListsItsLinesAndPrintsByWarehouse)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    exec("UPDATE ZQSysTRFormat SET PrintLimit = 0 WHERE TransKey = 'SaleOrderConfig'");
    order->LoadTransactionConfig(QStringLiteral("SaleOrderConfig"));
    exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH2', 'Back store')");
    keyOrder("SO0040");
    typeLine(0, "PEN", "12");
    typeLine(1, "BOOK", "4");
    typeCellOn(order->Grid(), SO::ColItem, 2, ".");
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    exec("UPDATE ZQSaleOrderSub SET WHCode = 'WH2' WHERE DocNo = 'SO0040' AND ItemCode = 'BOOK'");
    exec("UPDATE ZQSaleOrderSub SET MyDescription = 'Wrap each' WHERE DocNo = 'SO0040' AND ItemCode = '.'");
    ASSERT_EQ(order->LoadRecord("SO0040"), 1);
    const QString whole = QDir(tempDir()).filePath(QStringLiteral("order.pdf"));
    ZQAnswerPrintToPdfFile<CMyDlgSelectForm>(ui, whole);
    order->RecPrint();
    QStringList pages = ZQPdfPages(whole);
    ASSERT_EQ(pages.size(), 1) << told(ui);
    ZQExpectPdfTexts(pages[0], {"SO0040", "Pen", "Book", "Wrap each", "12.00", "108.00", "16.00"}, {});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQSaleOrder WHERE DocNo = 'SO0040'"), 1.0);
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_PRINTCOUNT), "P[1]");

    const QString split = QDir(tempDir()).filePath(QStringLiteral("bywh.pdf"));
    ZQAnswerPrintToPdfFile<CMyDlgSelectForm>(ui, split, [](CMyDlgSelectForm& dlg) { dlg.GetDlgItemT<QCheckBox>(1078)->click(); });
    order->RecPrint();
    pages = ZQPdfPages(split);
    // One document for each warehouse of the lines; the remark line has none.
    ASSERT_EQ(pages.size(), 3) << told(ui);
    ZQExpectPdfTexts(pages[0], {"SO0040", "Wrap each"}, {"Pen", "Book"});
    ZQExpectPdfTexts(pages[1], {"SO0040", "Pen", "Main"}, {"Book", "Wrap each"});
    ZQExpectPdfTexts(pages[2], {"SO0040", "Book", "Back store"}, {"Pen"});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQSaleOrder WHERE DocNo = 'SO0040'"), 2.0) << "printed by warehouse, counted once";

    // The printed lines: numbered items, the remark line unnumbered, a set summed from its parts.
    exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus) VALUES ('KIT', 'Desk kit', 'Desk kit', 7, 1)");
    exec("UPDATE ZQConfigurations SET IsShowSetPrice = 0");
    exec("INSERT INTO ZQSaleOrderSub (DocNo, ItemCode, ItemName, WHCode, UnitCode, Qty, Price, Amount, DiscountAmount, LineNumber,"
         " TransState, IsCancel, ItemSetCode) VALUES ('SO0040', 'KIT', 'Desk kit', 'WH1', 'PCS', 1, 0, 0, 0, 3, 0, 0, ''),"
         " ('SO0040', 'PEN', 'Pen', 'WH1', 'PCS', 2, 10, 20, 0, 4, 0, 0, 'KIT'), ('SO0040', 'BOOK', 'Book', 'WH1', 'PCS', 1,"
         " 50, 45, 5, 5, 0, 0, 'KIT')");
    ASSERT_GT(order->OpenFormRowset("DocNo", "SO0040", "SO0040"), 0);
    ASSERT_EQ(order->ReOpenMainTable(0), 1);
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY", "AMOUNT", "DISCOUNTAMOUNT"});
    ASSERT_EQ(order->TableData(&t, "MAIN_DETAIL"), 1);
    EXPECT_EQ(PrintedRows(t, {"NO", "ITEMCODE", "ITEMNAME", "QTY", "AMOUNT", "DISCOUNTAMOUNT"}),
              (QStringList{"1|PEN|Pen|12.00|108.00|0.00", "2|BOOK|Book|4.00|200.00|0.00", "||Wrap each|||",
                           "3|KIT|Desk kit|1.00|65.00|5.00"}))
        << "a set's parts sum on its own line";

    // Waiting for approval, the order does not print.
    exec("UPDATE ZQSaleOrder SET HoldingStatus = 1 WHERE DocNo = 'SO0040'");
    ASSERT_EQ(order->LoadRecord("SO0040"), 1);
    ui.Clear();
    order->RecPrint();
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SO_CANNOT_PRINT_HELD")));
    EXPECT_EQ(num("SELECT PrintCount FROM ZQSaleOrder WHERE DocNo = 'SO0040'"), 2.0);
}

// The function-key menu and the keys as a clerk uses them.
TEST_P(SaleOrderTest, KeysAndTheFunctionMenuOpenWhatTheySay)
{
    ZQScriptedUi ui;
    EXPECT_EQ(order->FunctionMenu().size(), 19) << "no deposit entry while orders take no deposit";
    exec("UPDATE ZQConfigurations SET IsDepositCheck = 1");
    EXPECT_EQ(order->FunctionMenu().size(), 19) << "a sale takes no deposit: only a reservation's menu offers it";
    EXPECT_FALSE(order->FunctionMenuTexts().contains(ZQRes("SHIFT_F7_DEPOSIT")));
    // The mouse opens the same menu.
    bool menu = false;
    ui.AnswerModal([&](QDialog* d) {
        menu = qobject_cast<CBComboPopup*>(d) != nullptr;
        return int(IDCANCEL);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), QPoint(400, 400));
    QApplication::sendEvent(order.get(), &click);
    EXPECT_TRUE(menu);

    keyOrder("SO0050");
    typeLine(0, "PEN", "2");
    typeCellOn(order->Grid(), SO::ColItem, 1, ".");
    // Ctrl+F5 on a new order opens its other details; the menu's cancel refuses.
    QString opened;
    ui.AnswerModal([&](QDialog* d) {
        opened = QString::fromLatin1(d->metaObject()->className());
        if (auto* o = qobject_cast<CBILLDlgSaleOrderOther*>(d)) {
            o->SetDlgItemText(CBILLDlgSaleOrderOther::IDC_REMARK, QStringLiteral("Call first"));
            o->OnOK();
            return o->Result();
        }
        return int(IDCANCEL);
    });
    EXPECT_TRUE(order->HandleKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(opened, "CBILLDlgSaleOrderOther");
    EXPECT_EQ(order->MyDescription, "Call first");
    order->RunFunction(SO::Function::CancelByMenu);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_CANCEL"));
    // The line details of a remark line rename it.
    order->Grid()->Select(SO::ColItem, 1);
    ui.AnswerModal([](QDialog* d) {
        auto* l = static_cast<CBILLDlgSaleOrderLineOther*>(d);
        l->m_Comment = QStringLiteral("Gift wrap");
        return int(IDOK);
    });
    EXPECT_TRUE(order->HandleKey(Qt::Key_F2, Qt::ShiftModifier));
    EXPECT_EQ(order->Grid()->GetData(SO::ColName, 1), "Gift wrap");
    // The item cell's finder fills a new line with the item picked.
    ASSERT_TRUE(AddPickerSettings(db(), "ItemTransConfig", "ZQItem", {"Code", "Name1"}));
    ui.AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, "BOOK"); });
    order->Grid()->setFocus();
    order->Grid()->Select(SO::ColItem, 2);
    ZQFormDriver::Send(order->Grid(), Qt::Key_F4, QString());
    ASSERT_EQ(order->Grid()->GetRecordCount(), 3) << told(ui);
    EXPECT_EQ(gridRow(2), "BOOK|WH1|1.00|50.00||50.00");
    // Ctrl+A: no more credit warnings for this order; Home is the form's own.
    EXPECT_TRUE(order->HandleKey(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(order->CreditWarning, 0);
    EXPECT_TRUE(order->HandleKey(Qt::Key_Home, Qt::NoModifier));
    EXPECT_FALSE(order->HandleKey(Qt::Key_A, Qt::NoModifier));
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQSaleOrder WHERE DocNo = 'SO0050'"), "Call first");
    EXPECT_EQ(count("ZQSaleOrderSub", "DocNo = 'SO0050' AND ItemCode = 'BOOK'"), 1);
}

// With no customer keyed, the salesperson's open quotations are offered
// whatever their customer or expiry; the first one chosen gives the order
// its customer, and the company's locks keep the quotation's prices and lines.
TEST_P(SaleOrderTest, QuotationsTakenBySalespersonKeepTheirPricesAsTheCompanySays)
{
    ZQScriptedUi ui;
    customer("C2", 1, 0);
    exec("UPDATE ZQConfigurations SET SONoEditPrice = 1, SONoAddnew = 1, SONoEditQty = 1");
    exec("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, SaleCode, TaxType, BillStatus, AssertStatus, IsConfirm, IsCancel,"
         " CreditDay, ExpireDate, IsCompleteSave) VALUES ('QT1', '2026/03/01', 'C1', 'CLERK', 1, 0, 1, 1, 0, 15, '2026/03/02', 1),"
         " ('QT2', '2026/03/01', 'C2', 'CLERK', 0, 0, 1, 1, 0, 0, '', 1), ('QT3', '2026/03/01', 'C1', 'OTHER', 0, 0, 1, 1, 0, 0, '', 1)");
    exec("INSERT INTO ZQQuotationSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, RemainQty,"
         " Price, Amount, NetAmount, HomeAmount, ItemType, LineNumber, RowOrder, TransState, IsCancel) VALUES"
         " ('QT1', '2026/03/01', 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 10, 10, 8, 80, 80, 80, 0, 0, 1, 0, 0),"
         " ('QT2', '2026/03/01', 'C2', 'BOOK', 'Book', 'WH1', 'S1', 'PCS', 1, 1, 40, 40, 40, 40, 0, 0, 2, 0, 0)");
    order->OnRecNew();
    order->SetDlgItemText(SO::IDC_DOCNO, QStringLiteral("SO0070"));
    order->GetDlgItemT<CBMergeEdit>(SO::IDC_DOCDATE)->SetData(QStringLiteral("16/03/2569"));
    typeCellOn(order->Grid(), SO::ColItem, 0, "PEN");
    QStringList shown;
    AnswerPicker(ui, {"QT1", "QT2"}, &shown);
    order->ImportQuotations();
    EXPECT_EQ(shown, (QStringList{"QT1", "QT2"})) << "the salesperson's, expired and of another tax type too";
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_ARCODE), "C1");
    EXPECT_FALSE(order->IsControlEnabled(SO::IDC_ARCODE));
    ASSERT_EQ(order->Grid()->GetRecordCount(), 1) << "the typed line is gone, the other customer's quotation gives none";
    EXPECT_EQ(gridRow(0), "PEN|WH1|10.00|8.00||80.00");
    EXPECT_EQ(order->GetDlgItemText(SO::IDC_CREDITDAY), "15");
    EXPECT_FALSE(order->Grid()->CanEditCell(SO::ColPrice, 0)) << "the quotation's price stays";
    EXPECT_FALSE(order->Grid()->CanEditCell(SO::ColItem, 0));
    EXPECT_TRUE(order->Grid()->GetStyle() & GRID_NO_APPEND) << "no lines of its own";
    ui.Clear();
    typeCellOn(order->Grid(), SO::ColQty, 0, "12");
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("SALEORDER_MUCH_QUOTATION"))) << told(ui);
    EXPECT_EQ(gridRow(0), "PEN|WH1|10.00|8.00||80.00") << "no more than the quotation has left";
    ASSERT_EQ(order->RecSave(), 1) << told(ui);
    EXPECT_TRUE(order->Grid()->CanEditCell(SO::ColPrice, 0)) << "a new order is typed freely";
    EXPECT_FALSE(order->Grid()->GetStyle() & GRID_NO_APPEND);
    ASSERT_EQ(order->LoadRecord("SO0070"), 1);
    EXPECT_FALSE(order->Grid()->CanEditCell(SO::ColPrice, 0)) << "opened again, the quotation's price stays";
}

ZQ_INSTANTIATE_DB_TEST(SaleOrderTest);

} // namespace
