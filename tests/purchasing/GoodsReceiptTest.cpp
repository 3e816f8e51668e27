// The goods receipt as a storekeeper keys it: an order of pens, ink kept by
// lot and televisions kept by serial number, received in two parts into two
// warehouses, the second receipt edited and cancelled, the first deleted;
// after every step what the order still waits for, its status, the stock the
// engine keeps, the lots and serials registered and the voucher. Then the
// receipts that later documents took or that were approved, cancelled or
// posted, and what the storekeeper is told for each work.

#include "CExQList.h"
#include "CLIBDlgLotDescription.h"
#include "CLIBDlgSerialNumber.h"
#include "CPOFrmGoodsReceive.h"
#include "CSelectBillFormDlg.h"
#include "CZQTableItem.h"
#include "PurchaseFixture.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>

namespace {

using GR = CPOFrmGoodsReceive;

class GoodsReceiptTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CZQSWinApp& app = ZQApp();
        app.IsSerialMode = app.IsLotMode = 1;
        app.ZQOption[8] = 1;
        exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH2', 'Second')");
        exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S2', 'Shelf 2', 'WH2')");
        exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
             " DefBuyWHCode, DefBuyShelf, ExceptTax, StockProcess, ActiveStatus, CanMakePO) VALUES"
             " ('INK', 'Ink', 'Ink', 0, 1, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0),"
             " ('TV', 'Television', 'Television', 2, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0)");
        exec("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice, ProStartDate, ProStopDate) VALUES"
             " ('INK', 'S1', 'PCS', 10, 0, '2026/01/01', '2026/12/31'), ('TV', 'S1', 'PCS', 100, 0, '2026/01/01', '2026/12/31')");
        // The receipt's posting format: goods and VAT against what is owed.
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1140', 'Stock', 1), ('1190', 'Input VAT', 1),"
             " ('2110', 'Goods received', 2)");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
             " VALUES ('GR01', 'Goods receipt', 29, 'JV', 'Goods received', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
             " ('GR01', 1, '1140', 0, 1), ('GR01', 2, '2110', 1, 3), ('GR01', 3, '1190', 0, 2)");
        gr = std::make_unique<GR>();
        gr->InitialUpdate();
    }
    void TearDown() override
    {
        gr.reset();
        CZQSWinApp& app = ZQApp();
        app.IsSerialMode = app.IsLotMode = 0;
        app.ZQOption[8] = 0;
        PurchaseFixture::TearDown();
    }

    // The buyer's order PO1: 10 pens, 4 ink and 2 televisions.
    void orderPO1()
    {
        ZQScriptedUi ui;
        keyHeader("PO1");
        const char* const lines[][2] = {{"PEN", "10"}, {"INK", "4"}, {"TV", "2"}};
        for (int i = 0; i < 3; ++i) {
            typeCell(PO::ColItem, i, lines[i][0]);
            typeCell(PO::ColQty, i, lines[i][1]);
        }
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
    }
    void grCell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(gr->Grid(), col, row, text); }
    void grHeader(const QString& no)
    {
        gr->OnRecNew();
        gr->SetDlgItemText(GR::IDC_DOCNO, no);
        gr->GetDlgItemT<CBMergeEdit>(GR::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        ZQFormDriver::TypeField(gr->GetDlgItemT<CBMergeEdit>(GR::IDC_SUPPLIER), QStringLiteral("S1"));
    }
    // A line of the order PO1 taken into the receipt, as the order picker fills it.
    void takeLine(int row, int orderLine, const char* item, const char* qty, const char* wh, const char* shelf)
    {
        CBInputListWnd* g = gr->Grid();
        grCell(GR::ColItem, row, item);
        g->SetShadowData(QStringLiteral("PO1"), GR::ShPORefNo, row);
        g->SetShadowData(QString::number(orderLine), GR::ShSourceLine, row);
        g->SetData(QStringLiteral("PO1"), GR::ColRef, row);
        grCell(GR::ColWH, row, wh);
        grCell(GR::ColShelf, row, shelf);
        grCell(GR::ColQty, row, qty);
    }
    // The serial numbers of a line, typed into the serial dialog (Ctrl+F9).
    void keySerials(ZQScriptedUi& ui, int row, const QStringList& numbers)
    {
        ui.AnswerModal([numbers](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgSerialNumber*>(d);
            dlg->show();
            QApplication::setActiveWindow(dlg);
            QApplication::processEvents();
            for (int i = 0; i < numbers.size(); ++i)
                ZQFormDriver::TypeCell(dlg->m_SerialGrid, 0, i, numbers[i]);
            dlg->OnOK();
            return dlg->Result();
        });
        gr->Grid()->Select(GR::ColItem, row);
        ASSERT_TRUE(gr->OnCommand(GR::CMD_SERIALS));
    }
    // The lot of a line, typed into the lot dialog (Shift+F9).
    void keyLot(ZQScriptedUi& ui, int row, const char* lot)
    {
        ui.AnswerModal([lot, row](QDialog* d) {
            static_cast<CLIBDlgLotDescription*>(d)->m_LotText = QStringLiteral("%1\t\tfirst delivery\t%2").arg(lot).arg(row);
            return int(IDOK);
        });
        gr->Grid()->Select(GR::ColItem, row);
        ASSERT_TRUE(gr->OnCommand(GR::CMD_LOT));
    }

    // What each line of PO1 still waits for, and the order's BillStatus/PoStatus.
    QString orderLeft()
    {
        QStringList out;
        for (int line = 0; line < 3; ++line)
            out << QString::number(num("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = 'PO1' AND LineNumber = ?", {line}));
        return out.join(' ') + " / " + scalar("SELECT BillStatus || '/' || PoStatus FROM ZQPurchaseOrder WHERE DocNo = 'PO1'");
    }
    // Stock on hand of an item, "warehouse qty" per warehouse with any.
    QString stock(const char* item)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT WHCode, SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = ? GROUP BY WHCode"
                                    " HAVING SUM(Qty) <> 0 ORDER BY WHCode"),
                     {item}))
            return QStringLiteral("cannot read");
        for (; !rs.IsEOF(); rs.FetchRow())
            out << rs.GetFieldValue(1) + QLatin1Char(' ') + QString::number(rs.GetFieldValueDouble(2));
        return out.join(QStringLiteral(", "));
    }
    // The stock the engine keeps equals a replay of the movements, and the books hold.
    void expectSound(const std::string& when)
    {
        for (const char* item : {"PEN", "INK", "TV"}) {
            const QString kept = stock(item);
            const double onOrderKept = onOrder(item);
            ASSERT_TRUE(ZQRecalcStockItem(db(), item));
            EXPECT_EQ(stock(item), kept) << when << ": " << item;
            EXPECT_DOUBLE_EQ(onOrder(item), onOrderKept) << when << ": " << item;
        }
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }

    std::unique_ptr<GR> gr;
};

TEST_P(GoodsReceiptTest, OrderReceivedInTwoPartsIntoTwoWarehousesThenEditedCancelledAndDeleted)
{
    orderPO1();
    EXPECT_EQ(orderLeft(), "10 4 2 / 0/0");

    // First delivery: 6 pens and a television into the main warehouse, all the ink by lot into the second.
    ZQScriptedUi ui;
    grHeader("GR1");
    takeLine(0, 0, "PEN", "6", "WH1", "S1");
    takeLine(1, 1, "INK", "4", "WH2", "S2");
    takeLine(2, 2, "TV", "1", "WH1", "S1");
    keyLot(ui, 1, "L1");
    keySerials(ui, 2, {"SN1"});
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'GR1' AND GRIRBillStatus = 1 AND BillType = 1 AND GRBillStatus = 0"
                                   " AND IsCompleteSave = 1"),
              1);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'GR1' AND GRRemainQty = Qty AND CNQty = Qty AND PORefNo = 'PO1'"), 3);
    EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQAPInvoice WHERE DocNo = 'GR1'"), 188.32);
    EXPECT_EQ(orderLeft(), "4 0 1 / 0/3");
    EXPECT_EQ(stock("PEN"), "WH1 6");
    EXPECT_EQ(stock("INK"), "WH2 4");
    EXPECT_EQ(stock("TV"), "WH1 1");
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 4);
    EXPECT_EQ(scalar("SELECT LotNumber || '/' || WHCode FROM ZQLotMaster WHERE ItemCode = 'INK'"), "L1/WH2");
    EXPECT_EQ(scalar("SELECT WHCode FROM ZQSerialMaster WHERE CtrlNo = 'SN1'"), "WH1");
    EXPECT_EQ(voucher("GR1"), QStringList({"1140 176/0", "2110 0/188.32", "1190 12.32/0"}));
    EXPECT_EQ(count("processdoc", "DocNo = 'GR1' AND DocType = 2"), 1);
    EXPECT_EQ(count("doctrans", "docno = 'GR1' AND doctype = 18 AND docmode = 1"), 1);
    expectSound("first delivery");

    // Second delivery, the rest into the second warehouse: the order is received in full.
    grHeader("GR2");
    takeLine(0, 0, "PEN", "4", "WH2", "S2");
    takeLine(1, 2, "TV", "1", "WH2", "S2");
    keySerials(ui, 1, {"SN2"});
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_EQ(orderLeft(), "0 0 0 / 1/2");
    EXPECT_EQ(stock("PEN"), "WH1 6, WH2 4");
    EXPECT_EQ(stock("TV"), "WH1 1, WH2 1");
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 0);
    expectSound("second delivery");

    // One pen fewer came: the order waits for it again.
    ASSERT_EQ(gr->LoadRecord("GR2"), 1);
    ASSERT_EQ(gr->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(gr->Grid()->GetData(GR::ColRef, 0), "PO1");
    grCell(GR::ColQty, 0, "3");
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'GR2'"), 2) << "the lines replaced, not added";
    EXPECT_EQ(orderLeft(), "1 0 0 / 0/3");
    EXPECT_EQ(stock("PEN"), "WH1 6, WH2 3");
    EXPECT_EQ(count("ZQTrans", "DocNo = 'GR2' AND Source = 2"), 1) << "one voucher, replaced";
    EXPECT_EQ(count("doctrans", "docno = 'GR2' AND docmode = 2"), 1);
    expectSound("second delivery edited");

    // The second receipt cancelled: what it brought is out of stock and the order waits for it.
    ASSERT_EQ(gr->LoadRecord("GR2"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(gr->OnCommand(GR::CMD_CANCEL));
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'GR2' AND IsCancel = 1 AND BillBalance = 0"), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'GR2' AND IsCancel = 1"), 2);
    EXPECT_EQ(orderLeft(), "4 0 1 / 0/3");
    EXPECT_EQ(stock("PEN"), "WH1 6");
    EXPECT_EQ(stock("TV"), "WH1 1");
    EXPECT_EQ(count("ZQSerialMaster", "CtrlNo = 'SN2'"), 0);
    expectSound("second delivery cancelled");

    // The first receipt deleted: nothing was received.
    ASSERT_EQ(gr->LoadRecord("GR1"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(gr->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'GR1'"), 0);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'GR1'"), 0);
    EXPECT_EQ(orderLeft(), "10 4 2 / 0/0");
    EXPECT_EQ(stock("PEN") + stock("INK") + stock("TV"), "");
    EXPECT_EQ(count("ZQLotMaster", "ItemCode = 'INK'"), 0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'GR1'"), 0);
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 10);
    expectSound("first delivery deleted");
}

// What a stored receipt has become, and what the storekeeper is told for each work.
struct StateCase {
    const char* name;
    const char* change; // run on the stored receipt GR9
    const char* save;   // message of a save
    const char* del;
    const char* cancel;
};
const StateCase kStates[] = {
    {"taken by a debt set-up", "INSERT INTO ZQIRSub (DocNo, GRRefNo, GRRefLinenum, ItemCode, Qty) VALUES ('IR1', 'GR9', 0, 'PEN', 1)",
     "NOT_EDIT_BILLBALANCE", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL_USE"},
    {"all taken", "UPDATE ZQAPInvoice SET GRBillStatus = 1", "NOT_EDIT_BILLBALANCE", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL"},
    {"approved", "UPDATE ZQAPInvoice SET IsConfirm = 1", "NOT_SAVE_ISCONFIRM", "NOT_DELETE_ISCONFIRM", "CANNOT_CANCEL"},
    {"cancelled", "UPDATE ZQAPInvoice SET IsCancel = 1", "NOT_SAVE_ISCANCEL", "NOT_DELETE_ISCANCEL", "MSG_CANNOT_CANCEL"},
    {"returned in part", "INSERT INTO ZQStkRefundSub (DocNo, InvoiceNo, ItemCode, DiscQty) VALUES ('RT1', 'GR9', 'PEN', 1)",
     nullptr, nullptr, "CANNOT_CANCEL_USE"},
};

TEST_P(GoodsReceiptTest, TakenApprovedOrCancelledReceiptsStayAsTheyAre)
{
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        for (const char* t : {"ZQAPInvoice", "ZQAPInvoiceSub", "ZQIRSub", "ZQStkRefundSub"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        grHeader("GR9");
        grCell(GR::ColItem, 0, "PEN");
        grCell(GR::ColQty, 0, "5");
        ASSERT_EQ(gr->RecSave(), 1) << told(ui);
        exec(QString::fromLatin1(c.change));
        ASSERT_TRUE(ZQRecalcStockItem(db(), "PEN")); // what was changed behind the forms' back

        auto loaded = [&] {
            ui.Clear();
            return gr->LoadRecord("GR9");
        };
        ASSERT_EQ(loaded(), 1);
        grCell(GR::ColQty, 0, "6");
        // A receipt a bill took is told with the bill that took it.
        const bool billed = QLatin1String(c.change).contains(QLatin1String("ZQIRSub"));
        const QString byBill = billed ? QLatin1Char('\n') + ZQRes("GR_BILLED_ON").arg(QStringLiteral("IR1")) : QString();
        if (c.save) {
            EXPECT_EQ(gr->RecSave(), 0);
            EXPECT_EQ(ui.LastMessage(), ZQRes(c.save) + byBill);
            EXPECT_DOUBLE_EQ(num("SELECT Qty FROM ZQAPInvoiceSub WHERE DocNo = 'GR9'"), 5);
        }
        ASSERT_EQ(loaded(), 1);
        if (c.del) {
            ui.Answer(IDYES);
            EXPECT_EQ(gr->RecDelete(), 0);
            EXPECT_TRUE(ui.Messages().contains(ZQRes(c.del) + byBill)) << told(ui);
            EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'GR9'"), 1);
        }
        ASSERT_EQ(loaded(), 1);
        ui.AnswerText(QStringLiteral("YES"));
        gr->OnCommand(GR::CMD_CANCEL);
        EXPECT_TRUE(ui.Messages().contains(ZQRes(c.cancel))) << told(ui);
        if (QLatin1String(c.name) != QLatin1String("cancelled"))
            EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'GR9' AND COALESCE(IsCancel, 0) = 0"), 1);
        expectSound(c.name);
    }
}

// The receipt's totals from its lines: taxable goods apart from exempt goods
// and text lines, the VAT added, included or none.
struct TotalsCase {
    const char* name;
    int taxType;
    double beforeTax, vat, exempt, debt;
};
const TotalsCase kTotals[] = {
    {"VAT added", 0, 60, 4.20, 20, 84.20},
    {"VAT included", 1, 56.07, 3.93, 20, 80},
    {"zero-rated", 2, 60, 0, 20, 80},
};

TEST_P(GoodsReceiptTest, TotalsCountExemptGoodsApartFromTaxedOnes)
{
    for (const TotalsCase& c : kTotals) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        exec("DELETE FROM ZQAPInvoice");
        exec("DELETE FROM ZQAPInvoiceSub");
        grHeader("GR5");
        ZQFormDriver::Choose(gr->GetDlgItemT<CBMergeEdit>(GR::IDC_TAXTYPE), c.taxType);
        grCell(GR::ColItem, 0, "PEN");
        grCell(GR::ColQty, 0, "10");
        grCell(GR::ColItem, 1, "BOOK");
        grCell(GR::ColQty, 1, "1");
        grCell(GR::ColItem, 2, ".");
        ASSERT_EQ(gr->RecSave(), 1) << told(ui);
        EXPECT_DOUBLE_EQ(num("SELECT BeforeTaxAmount FROM ZQAPInvoice WHERE DocNo = 'GR5'"), c.beforeTax);
        EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQAPInvoice WHERE DocNo = 'GR5'"), c.vat);
        EXPECT_DOUBLE_EQ(num("SELECT ExceptTaxAmount FROM ZQAPInvoice WHERE DocNo = 'GR5'"), c.exempt);
        EXPECT_DOUBLE_EQ(num("SELECT NetDebtAmount FROM ZQAPInvoice WHERE DocNo = 'GR5'"), c.debt);
        EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'GR5'"), 3) << "the text line is kept";
    }
}

TEST_P(GoodsReceiptTest, NavigationShowsReceiptsOnly)
{
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, IsCompleteSave) VALUES"
         " ('PU1', '2026/03/01', 'S1', 0, 1), ('IR1', '2026/03/02', 'S1', 2, 1)");
    ZQScriptedUi ui;
    EXPECT_EQ(gr->LoadRecord("PU1"), 0);
    EXPECT_EQ(gr->LoadRecord("IR1"), 0);
    grHeader("GR7");
    grCell(GR::ColItem, 0, "PEN");
    grCell(GR::ColQty, 0, "1");
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_EQ(gr->LoadRecord("GR7"), 1);
}

// The receipt printed on its shipped form: the order it received, the first
// line's warehouse, the lots, the quantities; a text line prints its remark.
TEST_P(GoodsReceiptTest, PrintedReceiptShowsTheOrderWarehouseLotsAndLiveLines)
{
    ZQSetDataFolder(tempDir());
    orderPO1();
    ZQScriptedUi ui;
    grHeader("GR3");
    takeLine(0, 0, "PEN", "6", "WH1", "S1");
    takeLine(1, 1, "INK", "4", "WH2", "S2");
    keyLot(ui, 1, "A12/7");
    grCell(GR::ColItem, 2, ".");
    gr->Grid()->SetData(QStringLiteral("checked at the gate"), GR::ColName, 2);
    gr->Grid()->SetShadowData(QStringLiteral("checked at the gate"), GR::ShDesc, 2);
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    // A purchase numbered inside the range printed keeps its print count.
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, IsCompleteSave) VALUES ('GR30', '2026/03/01', 'S1', 0, 1)");

    ASSERT_EQ(gr->LoadRecord("GR3"), 1);
    const QString file = answerPrintToPdf(ui, QStringLiteral("receipt.pdf"));
    EXPECT_EQ(gr->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"GR3", "Supplier One", "PO1", "Main", "A12/7", "Ink", "checked at the gate", "10.00", "76.00"},
                     {"Second"});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQAPInvoice WHERE DocNo = 'GR3'"), 1);
    gr->UpdatePrintLog("GR3", "GR31");
    EXPECT_EQ(num("SELECT PrintCount FROM ZQAPInvoice WHERE DocNo = 'GR3'"), 2);
    EXPECT_EQ(num("SELECT COALESCE(PrintCount, 0) FROM ZQAPInvoice WHERE DocNo = 'GR30'"), 0);

    // The rows as the table shows them: the text line keeps no number and no code.
    ASSERT_GT(gr->OpenFormRowset("DocNo", "GR3", "GR3"), 0);
    ASSERT_EQ(gr->ReOpenMainTable(0), 1);
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY", "LOTNUMBER", "LOTNUMBER2"});
    ASSERT_EQ(gr->TableData(&t, "MAIN_DETAIL"), 1);
    QStringList rows;
    for (int r = 0; r < t.GetRowCount(); ++r)
        rows << QStringList{t.GetData(r, "NO"), t.GetData(r, "ITEMCODE"), t.GetData(r, "ITEMNAME"), t.GetData(r, "QTY"),
                            t.GetData(r, "LOTNUMBER2")}
                    .join('|');
    EXPECT_EQ(rows, QStringList({"1|PEN|Pen|6.00|", "2|INK|Ink|4.00|A12", "||checked at the gate|0.00|"}));
    QString sum = QStringLiteral("SUMQTY");
    gr->GetFormData(sum, 0);
    EXPECT_EQ(sum, "10.00");
}

// Whole orders taken in: only the supplier's open orders not yet on the
// receipt are offered; a partly received line comes with what it has left,
// priced again; the header follows the first order.
TEST_P(GoodsReceiptTest, WholeOrdersTakenWithWhatTheirLinesHaveLeft)
{
    orderPO1();
    ZQScriptedUi ui;
    // A first receipt of 6 pens leaves 4 on the order.
    grHeader("GR1");
    takeLine(0, 0, "PEN", "6", "WH1", "S1");
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);

    grHeader("GR2");
    QStringList offered;
    auto pick = [&](const QStringList& tick) { pickDocuments(ui, tick, offered); };
    pick({"PO1"});
    EXPECT_EQ(gr->TakePurchaseOrders(), 3) << told(ui);
    EXPECT_EQ(offered, QStringList({"PO1"}));
    CBInputListWnd* g = gr->Grid();
    ASSERT_EQ(g->GetRecordCount(), 3);
    EXPECT_EQ(g->GetData(GR::ColItem, 0), "PEN");
    EXPECT_EQ(g->GetData(GR::ColQty, 0), "4.00");
    EXPECT_EQ(g->GetData(GR::ColAmount, 0), "24.00") << "what is left, priced again";
    EXPECT_EQ(g->GetData(GR::ColRef, 0), "PO1");
    EXPECT_EQ(g->GetShadowData(GR::ShSourceLine, 2), "2");
    EXPECT_FALSE(gr->GetDlgItem(GR::IDC_SUPPLIER)->isEnabled()) << "the order's supplier stays";

    // The same order is not offered twice (an empty list, or none shown).
    offered.clear();
    EXPECT_EQ(gr->TakePurchaseOrders(), 0);
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(g->GetRecordCount(), 3);
    ui.Clear();

    // Received as taken, with the television's serial and the ink's lot: nothing is left on the order.
    keyLot(ui, 1, "L2");
    keySerials(ui, 2, {"SN9", "SN10"});
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_EQ(orderLeft(), "0 0 0 / 1/2");
    expectSound("order taken whole");
}

ZQ_INSTANTIATE_DB_TEST(GoodsReceiptTest);

} // namespace
