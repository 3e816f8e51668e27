// The goods return to a supplier as a storekeeper keys it, against a goods
// receipt of ten pens at 6 whose bill has not come yet: part of the goods sent
// back, edited, then all that was left sent back by a second return, deleted,
// and the first cancelled; a price lowered without goods moving. After every
// step what the receipt still has open and returnable, whether it is marked
// returned, the stock and its replay, the supplier's debt (untouched) and the
// voucher, with the ledger invariants holding. Then the refusals.

#include "CBILLDlgLineOther.h"
#include "CLIBDlgLotOut.h"
#include "CMyDlgItemList.h"
#include "CPODlgOtherDetailStkReturn.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmStkReturn.h"
#include "CZQProcess.h"
#include "PurchaseFixture.h"
#include "ZQLedgerCheck.h"
#include "ZQLocalDb.h"
#include "ZQStockService.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using GR = CPOFrmGoodsReceive;
using RT = CPOFrmStkReturn;

class GoodsReturnTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1140', 'Stock', 1), ('1190', 'Input VAT', 1),"
             " ('2110', 'Goods received', 2)");
        postingFormat("GR01", 29, {{"1140", 0, 1}, {"2110", 1, 3}, {"1190", 0, 2}});
        // Goods sent back: what was owed for them taken off, the goods out of stock. The
        // receipt had no tax invoice, so its return gives back no input VAT (line 3 stays off).
        postingFormat("GT01", 31, {{"2110", 0, 1}, {"1140", 1, 2}, {"1190", 1, 3}});
        receiveGoods(QStringLiteral("GR1"), "PEN", "10");
        if (HasFatalFailure())
            return;
        receiptOpen = balance();
        ASSERT_GT(receiptOpen, 0);
        form2 = std::make_unique<RT>();
        form2->InitialUpdate();
        form2->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        form2.reset();
        PurchaseFixture::TearDown();
    }

    CBMergeEdit* field(int id) { return form2->GetDlgItemT<CBMergeEdit>(id); }
    // A return's header as the storekeeper keys it: number, 20 March, the supplier, the kind, the receipt.
    void keyReturn(const QString& no, int type = 0, const char* receipt = "GR1")
    {
        form2->OnRecNew();
        form2->SetDlgItemText(RT::IDC_DOCNO, no);
        field(RT::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
        ZQFormDriver::TypeField(field(RT::IDC_APCODE), QStringLiteral("S1"));
        ZQFormDriver::Choose(field(RT::IDC_RETURNTYPE), type);
        if (*receipt)
            ZQFormDriver::TypeField(field(RT::IDC_RECEIPT), QString::fromLatin1(receipt));
    }
    void typeCell(int col, int row, const char* text) { ZQFormDriver::TypeCell(form2->Grid(), col, row, text); }
    double balance() { return num("SELECT BillBalance FROM ZQAPInvoice WHERE DocNo = 'GR1'"); }
    double returnable() { return num("SELECT CNQty FROM ZQAPInvoiceSub WHERE DocNo = 'GR1' AND ItemCode = 'PEN'"); }
    QString marks() { return scalar("SELECT IsCreditNote || '/' || IsConfirm FROM ZQAPInvoice WHERE DocNo = 'GR1'"); }
    double stock() { return num("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = 'PEN'"); }
    double debt() { return num("SELECT COALESCE(DebtAmount, 0) FROM ZQAP WHERE Code = 'S1'"); }
    void expectSound(const std::string& when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
        const double kept = stock();
        ASSERT_TRUE(ZQRecalcStockItem(db(), "PEN"));
        EXPECT_DOUBLE_EQ(stock(), kept) << when;
        EXPECT_DOUBLE_EQ(debt(), 0) << when << ": a goods return owes nothing";
        CZQProcess p(&db());
        ASSERT_EQ(p.apRecalculate("S1", "", 3, 0), kZQProcessOk) << when;
        EXPECT_DOUBLE_EQ(num("SELECT COALESCE(EndAmount, 0) FROM ZQAPPeriodState WHERE ApCode = 'S1' AND PeriodNo = 3"), 0) << when;
    }

    double receiptOpen = 0;
    std::unique_ptr<RT> form2;
};

TEST_P(GoodsReturnTest, GoodsSentBackEditedReturnedInFullDeletedAndCancelled)
{
    ZQScriptedUi ui;
    keyReturn(QStringLiteral("GT1"));
    // The receipt's returnable line comes in whole.
    ASSERT_EQ(form2->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(form2->Grid()->GetData(RT::ColItem, 0), QStringLiteral("PEN"));
    EXPECT_EQ(form2->Grid()->GetData(RT::ColReceipt, 0), QStringLiteral("GR1"));
    EXPECT_EQ(form2->Grid()->GetData(RT::ColQty, 0), MoneyType(10, 2));
    EXPECT_EQ(form2->GetDlgItemText(RT::IDC_TAXABLE), MoneyType(60, 2));
    typeCell(RT::ColQty, 0, "3");
    EXPECT_EQ(form2->Grid()->GetData(RT::ColAmount, 0), MoneyType(18, 2));
    EXPECT_EQ(form2->GetDlgItemText(RT::IDC_NET), MoneyType(18, 2));
    ASSERT_EQ(form2->RecSave(), 1) << told(ui);

    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'GT1' AND BillType = 2 AND CauseType = 0 AND BillBalance = 0 AND ReturnMoney = 0"
                                   " AND GLStartPosting = 0 AND IsCompleteSave = 1 AND SumOfBeforeTax = 18"),
              1);
    EXPECT_EQ(count("ZQInvStkRefund", "StkRefundNo = 'GT1' AND InvoiceNo = 'GR1' AND BillType = 0 AND ReturnStatus = 0"), 1);
    EXPECT_EQ(count("ZQStkRefundSub", "DocNo = 'GT1' AND InvoiceNo = 'GR1' AND DiscQty = 3 AND TempQty = 3"), 1);
    EXPECT_DOUBLE_EQ(balance(), receiptOpen - 18);
    EXPECT_DOUBLE_EQ(returnable(), 7);
    EXPECT_EQ(marks(), QStringLiteral("0/1")) << "a part came back";
    EXPECT_DOUBLE_EQ(stock(), 7);
    EXPECT_DOUBLE_EQ(num("SELECT SumOfCost FROM ZQStkRefundSub WHERE DocNo = 'GT1'"), 18) << "sent back at the running cost";
    EXPECT_EQ(count("processdoc", "DocNo = 'GT1' AND DocType = 7"), 1);
    EXPECT_EQ(voucher("GT1", 3), (QStringList{"2110 18/0", "1140 0/18"}));
    EXPECT_EQ(num("SELECT SumOfTaxAmount FROM ZQStkRefund WHERE DocNo = 'GT1'"), 1.26) << "the tax is worked out all the same";
    expectSound("saved");

    // Reopened and edited: the receipt gives back what the stored version took, never twice.
    ASSERT_EQ(form2->LoadRecord(QStringLiteral("GT1")), 1);
    EXPECT_EQ(form2->GetDlgItemText(RT::IDC_RECEIPT), QStringLiteral("GR1"));
    ASSERT_EQ(form2->Grid()->GetRecordCount(), 1);
    typeCell(RT::ColQty, 0, "5");
    ASSERT_EQ(form2->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(balance(), receiptOpen - 30);
    EXPECT_DOUBLE_EQ(returnable(), 5);
    EXPECT_DOUBLE_EQ(stock(), 5);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'GT1'"), 1) << "one voucher, replaced";
    EXPECT_EQ(count("ZQInvStkRefund", "StkRefundNo = 'GT1'"), 1);
    expectSound("edited");

    // More than the receipt has left is cut back on the grid, and refused when it reaches the save.
    keyReturn(QStringLiteral("GT2"));
    ASSERT_EQ(form2->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(form2->Grid()->GetData(RT::ColQty, 0), MoneyType(5, 2));
    typeCell(RT::ColQty, 0, "6");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("QTY_RETURN_MUCH_RECEIVE")));
    EXPECT_EQ(form2->Grid()->GetData(RT::ColQty, 0), MoneyType(5, 2));
    form2->Grid()->SetData(MoneyType(6, 2), RT::ColQty, 0);
    EXPECT_EQ(form2->RecSave(), 0);
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'GT2'"), 0);
    EXPECT_DOUBLE_EQ(returnable(), 5);
    // All that is left goes back: the receipt is returned in full and offered no more.
    form2->Grid()->SetData(MoneyType(5, 2), RT::ColQty, 0);
    form2->RecalcLineAmount(0, RT::ColQty);
    ASSERT_EQ(form2->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(returnable(), 0);
    EXPECT_EQ(marks(), QStringLiteral("1/1"));
    EXPECT_DOUBLE_EQ(stock(), 0);
    EXPECT_DOUBLE_EQ(balance(), receiptOpen - 60);
    keyReturn(QStringLiteral("GT3"));
    EXPECT_EQ(form2->Grid()->GetRecordCount(), 0);
    EXPECT_TRUE(form2->GetDlgItemText(RT::IDC_RECEIPT).isEmpty()) << "a receipt returned in full is not offered";
    expectSound("returned in full");

    // The second deleted, the first cancelled: everything comes back.
    ASSERT_EQ(form2->LoadRecord(QStringLiteral("GT2")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form2->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQStkRefundSub", "DocNo = 'GT2'"), 0);
    EXPECT_EQ(count("ZQInvStkRefund", "StkRefundNo = 'GT2'"), 0);
    EXPECT_DOUBLE_EQ(returnable(), 5);
    EXPECT_EQ(marks(), QStringLiteral("0/1"));
    EXPECT_DOUBLE_EQ(balance(), receiptOpen - 30);
    expectSound("deleted");
    ASSERT_EQ(form2->LoadRecord(QStringLiteral("GT1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form2->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'GT1' AND IsCancel = 1"), 1) << told(ui);
    EXPECT_EQ(count("ZQStkRefundSub", "DocNo = 'GT1' AND IsCancel = 1"), 1);
    EXPECT_DOUBLE_EQ(returnable(), 10);
    EXPECT_EQ(marks(), QStringLiteral("0/0"));
    EXPECT_DOUBLE_EQ(balance(), receiptOpen);
    EXPECT_DOUBLE_EQ(stock(), 10);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'GT1' AND Source = 3 AND Debit > 0"), 0);
    expectSound("cancelled");
    // A cancelled return is changed no more.
    ASSERT_EQ(form2->LoadRecord(QStringLiteral("GT1")), 1);
    EXPECT_EQ(form2->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_SAVE_ISCANCEL")));
}

TEST_P(GoodsReturnTest, APriceLoweredMovesNoGoodsAndTheKindStaysAsSaved)
{
    ZQScriptedUi ui;
    keyReturn(QStringLiteral("GT1"), 1);
    ASSERT_EQ(form2->Grid()->GetRecordCount(), 1);
    typeCell(RT::ColPrice, 0, "1");
    EXPECT_EQ(form2->Grid()->GetData(RT::ColAmount, 0), MoneyType(10, 2));
    ASSERT_EQ(form2->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQStkRefundSub", "DocNo = 'GT1' AND DiscQty = 0 AND TempQty = 10 AND CauseType = 1"), 1);
    EXPECT_DOUBLE_EQ(stock(), 10);
    EXPECT_DOUBLE_EQ(returnable(), 10);
    EXPECT_DOUBLE_EQ(balance(), receiptOpen - 10);
    expectSound("price lowered");
    // The saved kind cannot be changed.
    ASSERT_EQ(form2->LoadRecord(QStringLiteral("GT1")), 1);
    ZQFormDriver::Choose(field(RT::IDC_RETURNTYPE), 0);
    EXPECT_EQ(form2->ReturnType(), 1);
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QStringLiteral("NOTEDIT_REFUND")))) << told(ui);
}

TEST_P(GoodsReturnTest, RefusalsAndWhatTheFormOffers)
{
    ZQScriptedUi ui;
    // Without a supplier no receipt is listed.
    form2->OnRecNew();
    EXPECT_EQ(form2->PickReceipt(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("BEFORE_ARCODE_GR")));
    // A receipt of another supplier is not taken.
    exec("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus) VALUES ('S2', 'Supplier Two', 'Supplier Two', 1)");
    form2->OnRecNew();
    ZQFormDriver::TypeField(field(RT::IDC_APCODE), QStringLiteral("S2"));
    ZQFormDriver::TypeField(field(RT::IDC_RECEIPT), QStringLiteral("GR1"));
    EXPECT_TRUE(form2->GetDlgItemText(RT::IDC_RECEIPT).isEmpty());
    EXPECT_EQ(form2->Grid()->GetRecordCount(), 0);
    // No lines, no save.
    form2->SetDlgItemText(RT::IDC_DOCNO, QStringLiteral("GT1"));
    EXPECT_EQ(form2->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_SAVE_NOTITEM")));
    // A line without its warehouse.
    keyReturn(QStringLiteral("GT1"));
    form2->Grid()->SetData(QString(), RT::ColWH, 0);
    EXPECT_EQ(form2->RecSave(), 0);
    EXPECT_TRUE(ui.LastMessage().endsWith(ZQRes(QStringLiteral("NOT_SET_WHCODE")))) << told(ui);
    // More than is in stock on the return's date (stock refused when short, the past asked of the engine).
    ZQApp().ItemWarehouseRestriction = 2;
    ZQApp().StockLocationMode = 1;
    ZQSetStockInProcess(true);
    struct Restore {
        ~Restore()
        {
            ZQApp().ItemWarehouseRestriction = ZQApp().StockLocationMode = 0;
            ZQSetStockInProcess(false);
        }
    } restore;
    keyReturn(QStringLiteral("GT1"));
    field(RT::IDC_DOCDATE)->SetData(QStringLiteral("04/03/2569"));
    EXPECT_EQ(form2->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().join("|").contains(ZQRes(QStringLiteral("STOCK_NOT_ENOUGHLIST")))) << told(ui);
    EXPECT_EQ(count("ZQStkRefund", "DocNo = 'GT1'"), 0);
    field(RT::IDC_DOCDATE)->SetData(QStringLiteral("21/03/2569"));
    ASSERT_EQ(form2->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(stock(), 0);
    // The form sees goods returns only, not the return notes that share its table.
    exec("INSERT INTO ZQStkRefund (DocNo, DocDate, ApCode, BillType, IsCompleteSave) VALUES ('RT1', '2026/03/21', 'S1', 0, 1)");
    EXPECT_EQ(form2->LoadRecord(QStringLiteral("RT1")), 0);
}

TEST_P(GoodsReturnTest, APrintedReturnShowsTheSupplierTheReceiptAndTheGoods)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    keyReturn(QStringLiteral("GT1"));
    typeCell(RT::ColQty, 0, "3");
    ASSERT_EQ(form2->RecSave(), 1) << told(ui);
    ASSERT_EQ(form2->LoadRecord(QStringLiteral("GT1")), 1);
    const QString file = answerPrintToPdf(ui, QStringLiteral("GT1.pdf"));
    EXPECT_EQ(form2->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"GT1", "GR1", "Supplier One", "Pen", "3.00", "6.00", "18.00"}, {});
    // The kind of return, in Thai (compared by its letters: the PDF text moves tone marks).
    EXPECT_TRUE(ZQThaiComparable(pages[0]).contains(ZQThaiComparable(ZQRes(QStringLiteral("DEBT_TYPE4")))));
    EXPECT_EQ(num("SELECT PrintCount FROM ZQStkRefund WHERE DocNo = 'GT1'"), 1.0);
}

// The printed goods table of a return with three lines: pens from the receipt,
// which the supplier's description group describes in two rows (and group 0
// in another), a television sent back with its two serial numbers, and a text
// line. Each print setting decides the rows; the rows counted for the pages
// are the rows printed.
class GoodsReturnPrintTest : public GoodsReturnTest {
protected:
    void SetUp() override
    {
        GoodsReturnTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().IsSerialMode = 1;
        exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
             " DefBuyWHCode, DefBuyShelf, ExceptTax, StockProcess, ActiveStatus, CanMakePO) VALUES"
             " ('TV', 'Television', 'Television', 2, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0)");
        exec("UPDATE ZQAP SET ItemDescGroup = 2 WHERE Code = 'S1'");
        exec("INSERT INTO ZQITEMBILLDESC (ItemCode, DescGroup, BillDesc, LineNumber) VALUES"
             " ('PEN', 2, 'Blue ink', 0), ('PEN', 2, 'Fine tip', 1), ('PEN', 0, 'Pen, any', 0)");
        ZQScriptedUi ui;
        keyReturn(QStringLiteral("GT1"));
        typeCell(RT::ColQty, 0, "3");
        typeCell(RT::ColItem, 1, "TV");
        typeCell(RT::ColQty, 1, "2");
        const auto unit = [](const char* ctrl) {
            return _SERIAL_NUMBER_LIST("TV", QString::fromLatin1(ctrl), QString(), QString(), QString(), QString(), "WH1", "S1", 0,
                                       0, 1, 0, -1, 0, QString());
        };
        form2->SerialList = {unit("TV-1"), unit("TV-2")};
        typeCell(RT::ColItem, 2, ".");
        form2->Grid()->SetData(QStringLiteral("return by Friday"), RT::ColName, 2);
        form2->Grid()->SetShadowData(QStringLiteral("return by Friday"), RT::ShDesc, 2);
        ASSERT_EQ(form2->RecSave(), 1) << told(ui);
        ASSERT_EQ(count("ZQStkRefundSub", "DocNo = 'GT1' AND TransState = 0"), 3);
        ASSERT_EQ(count("ZQSerialTrans", "SaveFrom = 7 AND DocNo = 'GT1'"), 2);
        openPrint();
    }
    void TearDown() override
    {
        if (form2)
            form2->SetPrintSerial(false);
        ZQApp().IsSerialMode = 0;
        GoodsReturnTest::TearDown();
    }
    // The stored return as the print run reads it.
    void openPrint()
    {
        ASSERT_EQ(form2->LoadRecord(QStringLiteral("GT1")), 1);
        ASSERT_GT(form2->OpenFormRowset(QStringLiteral("DocNo"), QStringLiteral("GT1"), QStringLiteral("GT1")), 0);
        ASSERT_EQ(form2->ReOpenMainTable(0), 1);
    }
    QStringList printed(const QStringList& columns) { return printedRows(*form2, QStringLiteral("MAIN_DETAIL"), columns); }
    QString formData(const char* name)
    {
        QString v = QString::fromLatin1(name);
        EXPECT_EQ(form2->GetFormData(v, 0), 1) << name;
        return v;
    }
};

TEST_P(GoodsReturnPrintTest, EachPrintSettingDecidesTheRowsAndThePagesCountThem)
{
    const QString text = QStringLiteral("||return by Friday|0.00");
    const QString serials = QStringLiteral("||TV-1, TV-2|");
    struct Case {
        const char* name;
        int descriptions, editName;
        bool serials;
        QStringList rows; // NO|ITEMCODE|ITEMNAME|TEMPQTY
    };
    const Case cases[] = {
        {"as returned", 0, 0, false, {"1|PEN|Pen|3.00", "2|TV|Television|2.00", text}},
        {"serial numbers after their line", 0, 0, true, {"1|PEN|Pen|3.00", "2|TV|Television|2.00", serials, text}},
        {"bill descriptions of the supplier's group", 1, 0, false,
         {"1|PEN|Blue ink|3.00", "||Fine tip|", "2|TV|Television|2.00", text}},
        {"descriptions and serial numbers", 1, 0, true,
         {"1|PEN|Blue ink|3.00", "||Fine tip|", "2|TV|Television|2.00", serials, text}},
        {"names as typed, no descriptions", 1, 1, true,
         {"1|PEN|Blue pen|3.00", "2|TV|Television|2.00", serials, "||return by Friday|0.00"}},
    };
    exec("UPDATE ZQStkRefundSub SET ItemName = 'Blue pen' WHERE DocNo = 'GT1' AND ItemCode = 'PEN'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE ZQConfigurations SET BillDetailDesc = ?, IsEditItemName = ?", {c.descriptions, c.editName});
        form2->SetPrintSerial(c.serials);
        EXPECT_EQ(printed({"NO", "ITEMCODE", "ITEMNAME", "TEMPQTY"}), c.rows);
        EXPECT_EQ(form2->GetMaxDataFromMainTable(0, form2->PrintRowset()), c.rows.size());
    }
    // The serial numbers on a form of their own: their rows and their count.
    CZQTableItem t(QStringLiteral("SERIAL_TABLE"), {"NO", "ITEMNAME"});
    EXPECT_EQ(form2->TableData(&t, QStringLiteral("SERIAL_TABLE")), 1);
    ASSERT_EQ(t.GetRowCount(), 1);
    EXPECT_EQ(t.GetData(0, QStringLiteral("ITEMNAME")), QStringLiteral("TV-1, TV-2"));
    EXPECT_EQ(form2->GetMaxDataFromMainTable(3, form2->PrintRowset()), 1);
}

TEST_P(GoodsReturnPrintTest, LineColumnsPrintTheItemsSupplierLotAndClassNames)
{
    exec("UPDATE ZQItemSupplier SET ItemCodeSupplier = 'P-77', ItemNameSupplier = 'Ballpoint' WHERE ItemCode = 'PEN' AND ApCode = 'S1'");
    exec("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Writing')");
    exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box')");
    exec("UPDATE ZQItem SET GroupCode = 'G1', Weight = 2.5, MyClass = 'A' WHERE Code = 'PEN'");
    exec("UPDATE ZQItem SET GroupCode = '<none>' WHERE Code = 'TV'");
    exec("UPDATE ZQStkRefundSub SET GroupCode = 'G1', OppositeUnit = 'BOX', LotNumber = 'LINE-LOT' WHERE DocNo = 'GT1' AND ItemCode = 'PEN'");
    // The lot the pens were taken from, kept under the return's own kind.
    exec("INSERT INTO ZQLotOut (DocNo, ItemCode, BillLineNumber, LotNumber, TransType) VALUES ('GT1', 'PEN', 0, 'L5/2026', 7)");
    const QStringList columns = {"ITEMCODE_SUPPLIER", "ITEMNAME_SUPPLIER", "ZQITEM.GroupCode*ZQItemGroup", "ITEMGROUPNAME",
                                 "OPPOSITEUNITNAME", "ITEMWEIGHT", "ITEMMYCLASS", "UNITNAME", "QTY", "LOTNUMBER", "LOTNUMBER2"};
    struct Case {
        int lotMode;
        QStringList rows;
    };
    const Case cases[] = {
        {0, {"P-77|Ballpoint|Writing|Writing|Box|2.5|A|Piece|3.00|L5/2026|L5", "||<none>|||||Piece|2.00||", "||||||||0.00||"}},
        {1, {"P-77|Ballpoint|Writing|Writing|Box|2.5|A|Piece|3.00|LINE-LOT|LINE-LOT", "||<none>|||||Piece|2.00||",
             "||||||||0.00||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lotMode);
        ZQApp().IsLotMode = c.lotMode;
        EXPECT_EQ(printed(columns), c.rows);
    }
    ZQApp().IsLotMode = 0;
}

TEST_P(GoodsReturnPrintTest, TheHeaderNamesTheKindOfReturnAndTheReceipt)
{
    EXPECT_EQ(formData("INVOICENO"), QStringLiteral("GR1"));
    EXPECT_EQ(formData("WHNAME"), QStringLiteral("Main"));
    const std::pair<int, QString> kinds[] = {{0, ZQRes(QStringLiteral("DEBT_TYPE4"))}, {1, ZQRes(QStringLiteral("DEBT_TYPE2"))}, {3, QString()}};
    for (const auto& [type, shown] : kinds) {
        SCOPED_TRACE(type);
        exec("UPDATE ZQStkRefund SET CauseType = ? WHERE DocNo = 'GT1'", {type});
        ASSERT_EQ(form2->ReOpenMainTable(0), 1);
        EXPECT_EQ(formData("TYPECAUSE"), shown);
    }
}

// Printed to a PDF with the serial numbers ticked: the descriptions of the
// supplier's group, not of group 0, and the serial numbers under their line.
TEST_P(GoodsReturnPrintTest, APrintedReturnCarriesTheDescriptionsAndSerialNumbers)
{
    ZQSetDataFolder(tempDir());
    exec("UPDATE ZQConfigurations SET BillDetailDesc = 1, IsEditItemName = 0");
    ZQScriptedUi ui;
    const QString file = answerPrintToPdf(ui, QStringLiteral("GT1.pdf"), true);
    EXPECT_EQ(form2->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"GT1", "GR1", "Blue ink", "Fine tip", "Television", "TV-1, TV-2", "return by Friday"}, {"Pen, any"});
    const QString& page = pages[0];
    EXPECT_LT(page.indexOf("Television"), page.indexOf("TV-1, TV-2"));
    EXPECT_LT(page.indexOf("TV-1, TV-2"), page.indexOf("return by Friday"));
}

TEST_P(GoodsReturnTest, LineKeysOpenTheDetailsTheStockAndTheHistory)
{
    ZQScriptedUi ui;
    keyReturn(QStringLiteral("GT1"));
    typeCell(RT::ColQty, 0, "2");
    QStringList opened;
    // Shift+F2: the line's details; the remark entered is kept with the line.
    ui.AnswerModal([&opened](QDialog* d) {
        opened << QString::fromLatin1(d->metaObject()->className());
        auto* dlg = dynamic_cast<CPODlgOtherDetailStkReturn*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->SetDlgItemText(CBILLDlgLineOther::IDC_NOTE_COMMENT, QStringLiteral("scratched"));
        dlg->OnOK();
        return dlg->Result();
    });
    // Ctrl+F2 the stock of the item, Ctrl+F12 its purchase history: both looked at and closed.
    for (int i = 0; i < 2; ++i)
        ui.AnswerModal([&opened](QDialog* d) {
            opened << QString::fromLatin1(d->metaObject()->className());
            return int(IDCANCEL);
        });
    form2->Grid()->Select(RT::ColItem, 0);
    for (const auto& [key, mods] : {std::pair{Qt::Key_F2, Qt::ShiftModifier}, std::pair{Qt::Key_F2, Qt::ControlModifier},
                                    std::pair{Qt::Key_F12, Qt::ControlModifier}}) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(form2.get(), &e);
    }
    EXPECT_EQ(opened, QStringList({"CPODlgOtherDetailStkReturn", "CMyDlgShowBalance", "CPODlgHistoryPurchase"}));
    ASSERT_EQ(form2->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQStkRefundSub WHERE DocNo = 'GT1'"), QStringLiteral("scratched"));
    EXPECT_DOUBLE_EQ(stock(), 8);
    EXPECT_EQ(RT::FunctionMenuTexts().size(), 3);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(GoodsReturnTest, ABarcodeTypedWithAQuantityFillsItsItemAndAnUnknownOneIsRefused)
{
    exec("INSERT INTO ZQBarCodeMaster (BarCode, ItemCode, UnitCode, ActiveStatus) VALUES ('885001', 'PEN', 'PCS', 1)");
    ZQScriptedUi ui;
    keyReturn(QStringLiteral("GT1"), 0, "");
    typeCell(RT::ColItem, 0, "2*885001");
    ASSERT_EQ(form2->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(form2->Grid()->GetData(RT::ColItem, 0), QStringLiteral("PEN"));
    EXPECT_EQ(form2->Grid()->GetData(RT::ColQty, 0), MoneyType(2, 2));
    EXPECT_EQ(form2->Grid()->GetData(RT::ColUnit, 0), QStringLiteral("PCS"));
    EXPECT_EQ(form2->Grid()->GetData(RT::ColAmount, 0), MoneyType(12, 2)) << "at the supplier's price";
    typeCell(RT::ColItem, 1, "3*999999");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_SEEITEMCODE")));
    EXPECT_TRUE(form2->Grid()->GetData(RT::ColItem, 1).isEmpty());
}

TEST_P(GoodsReturnTest, TheReceiptListOffersTheSuppliersOpenReceiptsOnly)
{
    ASSERT_TRUE(AddPickerSettings(db(), QStringLiteral("GoodsReceiveConfig"), QStringLiteral("ZQAPInvoice"), {"DocNo", "DocDate"}));
    // A purchase is a bill, not a receipt waiting for one.
    buyOnCredit(QStringLiteral("PI1"), {{"PEN", "1"}});
    ZQScriptedUi ui;
    keyReturn(QStringLiteral("GT1"), 0, "");
    QStringList offered;
    AnswerListChoice(ui, QStringLiteral("GR1"), &offered);
    EXPECT_EQ(form2->PickReceipt(), 1);
    EXPECT_EQ(offered, QStringList{"GR1"});
    EXPECT_EQ(form2->GetDlgItemText(RT::IDC_RECEIPT), QStringLiteral("GR1"));
    ASSERT_EQ(form2->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(form2->Grid()->GetData(RT::ColQty, 0), MoneyType(10, 2));
}

TEST_P(GoodsReturnTest, TheItemListFillsALineFromTheItemCell)
{
    ASSERT_TRUE(AddPickerSettings(db(), "ItemTransConfig", "ZQItem", {"Code", "Name1"}, false));
    ZQScriptedUi ui;
    keyReturn(QStringLiteral("GT1"), 0, "");
    AnswerListChoice(ui, QStringLiteral("PEN"));
    form2->FindLineItems(0, Qt::NoModifier);
    ASSERT_EQ(form2->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(form2->Grid()->GetData(RT::ColItem, 0), QStringLiteral("PEN"));
    EXPECT_EQ(form2->Grid()->GetData(RT::ColWH, 0), QStringLiteral("WH1"));
    EXPECT_EQ(form2->Grid()->GetData(RT::ColAmount, 0), MoneyType(6, 2)) << "one at the supplier's price";
    EXPECT_TRUE(ui.AllAnswersUsed());
}

// Ctrl+Page Up: the item list writes its lines into the grid; each is then worked out with its amount and the totals.
TEST_P(GoodsReturnTest, TheItemListOfCtrlPageUpFillsLinesThatAreWorkedOut)
{
    ZQScriptedUi ui;
    keyReturn(QStringLiteral("GT1"), 0, "");
    bool listed = false;
    ui.AnswerModal([&listed](QDialog* d) {
        auto* list = dynamic_cast<CMyDlgItemList*>(d);
        if (!list || !list->LineGrid || list->IsBuySide != 1)
            return int(IDCANCEL);
        listed = true;
        // As the list leaves a chosen item: code, name, place, unit, quantity and price, no amount yet.
        CBInputListWnd* g = list->LineGrid;
        if (g->GetRecordCount() == 0)
            g->AppendRow();
        const std::pair<int, const char*> cells[] = {{RT::ColItem, "PEN"}, {RT::ColName, "Pen"}, {RT::ColWH, "WH1"}, {RT::ColShelf, "S1"},
                                                     {RT::ColUnit, "PCS"}, {RT::ColQty, "4"},    {RT::ColPrice, "6"}};
        for (const auto& [col, text] : cells)
            g->SetData(QString::fromLatin1(text), col, 0);
        return int(IDOK);
    });
    QKeyEvent key(QEvent::KeyPress, Qt::Key_PageUp, Qt::ControlModifier);
    QApplication::sendEvent(form2.get(), &key);
    ASSERT_TRUE(listed) << told(ui);
    EXPECT_EQ(form2->Grid()->GetData(RT::ColAmount, 0), MoneyType(24, 2));
    EXPECT_EQ(form2->GetDlgItemText(RT::IDC_NET), MoneyType(24, 2));
}

// Lines of serial and lot items: each names its serial numbers (Ctrl+F9) or its lot (Shift+F9) before it saves.
TEST_P(GoodsReturnTest, SerialAndLotLinesNameTheirUnitsAndLotBeforeTheySave)
{
    CZQSWinApp& app = ZQApp();
    app.IsSerialMode = app.IsLotMode = 1;
    exec("UPDATE ZQConfigurations SET LotStatus = 1");
    exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
         " DefBuyWHCode, DefBuyShelf, ExceptTax, StockProcess, ActiveStatus, CanMakePO) VALUES"
         " ('INK', 'Ink', 'Ink', 0, 1, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0),"
         " ('TV', 'Television', 'Television', 2, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0)");
    const auto unit = [](const char* ctrl) {
        return _SERIAL_NUMBER_LIST("TV", QString::fromLatin1(ctrl), QString(), QString(), QString(), QString(), "WH1", "S1", 0, 0, 0,
                                   0, -1, 0, QString());
    };
    // The lot dialog answered as a clerk picks a lot: its text (lot, quantity, cost, ...) and where it lies.
    const auto lotChosen = [](const char* text, const char* wh = "WH1") {
        return [text, wh](QDialog* d) {
            auto* x = qobject_cast<CLIBDlgLotOut*>(d);
            if (!x)
                return int(IDCANCEL);
            x->m_LotText = QString::fromLatin1(text);
            x->m_WHCode = QString::fromLatin1(wh);
            x->m_ShelfCode = QStringLiteral("S1");
            return int(IDOK);
        };
    };
    const auto press = [&](Qt::KeyboardModifiers m) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F9, m);
        QApplication::sendEvent(form2.get(), &key);
    };
    struct Case {
        const char* name;
        const char* item;
        std::function<void(ZQScriptedUi&)> key; // what the clerk does on the line before the save
        QString message;                        // empty: it saves
        bool opensEntry;                        // the refusal opens the line's serial or lot entry
    };
    const Case cases[] = {
        {"a serial line without its units", "TV", [](ZQScriptedUi&) {}, ZQRes("NOT_SPECIFY_SERIAL"), true},
        {"a serial line with fewer units than it sends back", "TV", [&](ZQScriptedUi&) { form2->SerialList = {unit("TV-1")}; },
         ZQRes("SPECIFY_NOTEQUAL_SERIAL"), true},
        {"a lot line without its lot", "INK", [](ZQScriptedUi&) {}, ZQRes("NOT_SET_LOT"), true},
        {"a lot taken from another place", "INK",
         [&](ZQScriptedUi& ui) {
             ui.AnswerModal(lotChosen("LOT-A\t5\t10\t0", "WH2"));
             press(Qt::ShiftModifier);
         },
         ZQRes("CHANG_WH_SHELF"), true},
        {"a lot with less than the line", "INK",
         [&](ZQScriptedUi& ui) {
             ui.AnswerModal(lotChosen("LOT-A\t1\t10\t0"));
             press(Qt::ShiftModifier);
         },
         ZQRes(QStringLiteral("LOT_NO_NOT_ENOUGH")).arg(QStringLiteral("LOT-A"), ZQRes("STOCK_NOT_ENOUGHLIST")), false},
        {"a lot with enough", "INK",
         [&](ZQScriptedUi& ui) {
             ui.AnswerModal(lotChosen("LOT-A\t5\t10\t0"));
             press(Qt::ShiftModifier);
         },
         QString(), false},
        {"a serial line with all its units", "TV", [&](ZQScriptedUi&) { form2->SerialList = {unit("TV-1"), unit("TV-2")}; }, QString(),
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("GS%1").arg(++n);
        keyReturn(no, 0, "");
        typeCell(RT::ColItem, 0, c.item);
        typeCell(RT::ColQty, 0, "2");
        form2->Grid()->Select(RT::ColItem, 0);
        c.key(ui);
        ui.Clear();
        if (c.message.isEmpty()) {
            ASSERT_EQ(form2->RecSave(), 1) << told(ui);
            continue;
        }
        ui.AnswerModal(IDCANCEL);
        EXPECT_EQ(form2->RecSave(), 0);
        EXPECT_TRUE(ui.Messages().join("|").contains(c.message)) << told(ui);
        EXPECT_EQ(!ui.Log().empty() && ui.Log().back().kind == "modal", c.opensEntry) << told(ui);
        EXPECT_EQ(count("ZQStkRefund", QStringLiteral("DocNo = '%1'").arg(no)), 0);
    }
    // Saved, the lot line keeps its lot and the serial line its units.
    EXPECT_EQ(count("ZQStkRefundSub", "DocNo = 'GS6' AND ItemCode = 'INK' AND LotNumber = 'LOT-A'"), 1);
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 7 AND DocNo = 'GS7'"), 2);
}

ZQ_INSTANTIATE_DB_TEST(GoodsReturnTest);
ZQ_INSTANTIATE_DB_TEST(GoodsReturnPrintTest);

} // namespace
