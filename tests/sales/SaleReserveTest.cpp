// The goods reservation as a clerk takes it: goods reserved for a customer,
// the stock engine keeping them as reserved; two sales orders taking the
// reservation in parts, each leaving the reservation what is still to take;
// the orders deleted and the reservation cancelled giving the goods back.

#include "CBILLDlgDepositReceipt.h"
#include "CMyDlgSelectForm.h"
#include "CBILLFrmSaleReserve.h"
#include "ZQItemDialogHelpers.h"
#include "SalesFixture.h"
#include "SalesPickerAnswer.h"
#include "ZQStockService.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>


namespace {

using SO = CBILLFrmSaleOrder;

class SaleReserveTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().SetResMode(1);
        ZQSetStockInProcess(true);
        ASSERT_TRUE(AddPickerSettings(db(), "SaleReserveConfig", "ZQSaleOrder", {"DocNo"}));
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('CLERK', 'Clerk')");
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, TaxType, SaleType, TransportType, StartDate, StopDate,"
             " SalePrice1) VALUES ('PEN', 'PCS', 0, 9999, 0, 1, 0, '2026/01/01', '2026/12/31', 10),"
             " ('BOOK', 'PCS', 0, 9999, 0, 1, 0, '2026/01/01', '2026/12/31', 50)");
        reserve = std::make_unique<CBILLFrmSaleReserve>();
        reserve->InitialUpdate();
        order = std::make_unique<SO>();
        order->InitialUpdate();
    }
    void TearDown() override
    {
        order.reset();
        reserve.reset();
        ZQSetStockInProcess(false);
        SalesFixture::TearDown();
    }

    void keyDocument(SO& on, const QString& no)
    {
        on.OnRecNew();
        on.SetDlgItemText(SO::IDC_DOCNO, no);
        on.GetDlgItemT<CBMergeEdit>(SO::IDC_DOCDATE)->SetData(QStringLiteral("16/03/2569"));
        on.GetDlgItemT<CBMergeEdit>(SO::IDC_ORDERKIND)->SetComboData(1);
        typeFieldOn(on, SO::IDC_ARCODE, QStringLiteral("C1"));
    }
    // A sales order of C1 taking pens of the reservation (the books untouched when books is empty).
    void takeReservation(ZQScriptedUi& ui, const QString& no, const QString& pens, const QString& books)
    {
        keyDocument(*order, no);
        AnswerPicker(ui, {"RS0001"});
        ASSERT_TRUE(order->OnCommand(SO::CMD_RESERVATIONS));
        ASSERT_EQ(order->Grid()->GetRecordCount(), books.isEmpty() ? 1 : 2) << told(ui);
        typeCellOn(order->Grid(), SO::ColQty, 0, pens);
        if (!books.isEmpty())
            typeCellOn(order->Grid(), SO::ColQty, 1, books);
        ASSERT_EQ(order->RecSave(), 1) << told(ui);
    }
    // What is left on the reservation's lines, and what the stock engine keeps reserved and still to go out.
    QString state()
    {
        const auto left = [&](const char* item) {
            return num("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQSaleOrderSub WHERE DocNo = 'RS0001' AND ItemCode = ?"
                       " AND IsCancel = 0 AND TransState = 0",
                       {item});
        };
        const auto kept = [&](const char* column, const char* item) {
            return num(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQStkWarehouse WHERE ItemCode = ?").arg(QLatin1String(column)),
                       {item});
        };
        return QStringLiteral("left %1/%2 reserved %3/%4 to go %5/%6 status %7")
            .arg(left("PEN"))
            .arg(left("BOOK"))
            .arg(kept("ReserveQty", "PEN"))
            .arg(kept("ReserveQty", "BOOK"))
            .arg(kept("RemainOutQty", "PEN"))
            .arg(kept("RemainOutQty", "BOOK"))
            .arg(scalar("SELECT BillStatus FROM ZQSaleOrder WHERE DocNo = 'RS0001'"));
    }

    std::unique_ptr<CBILLFrmSaleReserve> reserve;
    std::unique_ptr<SO> order;
};

TEST_P(SaleReserveTest, ReservationTakenByTwoOrdersHoldsWhatIsLeftAndGivesItBack)
{
    ZQScriptedUi ui;
    keyDocument(*reserve, "RS0001");
    typeCellOn(reserve->Grid(), SO::ColItem, 0, "PEN");
    typeCellOn(reserve->Grid(), SO::ColQty, 0, "10");
    typeCellOn(reserve->Grid(), SO::ColItem, 1, "BOOK");
    typeCellOn(reserve->Grid(), SO::ColQty, 1, "3");
    ASSERT_EQ(reserve->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT SOStatus || '|' || ArCode FROM ZQSaleOrder WHERE DocNo = 'RS0001'"), "1|C1");
    EXPECT_EQ(count("ZQSaleOrderSub", "DocNo = 'RS0001' AND SOStatus = 1"), 2);
    EXPECT_EQ(count("doctrans", "docno = 'RS0001' AND doctype = 9"), 1);
    EXPECT_EQ(state(), "left 10/3 reserved 10/3 to go 0/0 status 0") << "the goods are held, not yet to go out";
    EXPECT_DOUBLE_EQ(stock("PEN"), 100) << "a reservation moves no stock";
    // The sales order form does not show the reservation, and the other way round.
    EXPECT_EQ(order->LoadRecord("RS0001"), 0);

    // The first order takes 4 pens and every book; the second the other 6 pens.
    takeReservation(ui, "SO0001", "4", "3");
    EXPECT_EQ(state(), "left 6/0 reserved 6/0 to go 4/3 status 0");
    takeReservation(ui, "SO0002", "6", QString());
    EXPECT_EQ(state(), "left 0/0 reserved 0/0 to go 10/3 status 1") << "all taken";

    // Taken by an order, the reservation is neither changed nor cancelled.
    ASSERT_EQ(reserve->LoadRecord("RS0001"), 1);
    ui.Clear();
    EXPECT_EQ(reserve->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_BILLSTATUS_REF"));

    // Deleting the second order gives its pens back to the reservation.
    ASSERT_EQ(order->LoadRecord("SO0002"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(order->RecDelete(), 1) << told(ui);
    EXPECT_EQ(state(), "left 6/0 reserved 6/0 to go 4/3 status 0");

    // Cancelling the first order too, the reservation holds all its goods again.
    ASSERT_EQ(order->LoadRecord("SO0001"), 1);
    ui.AnswerText("YES");
    ASSERT_TRUE(order->OnCommand(SO::CMD_CANCEL));
    EXPECT_EQ(state(), "left 10/3 reserved 10/3 to go 0/0 status 0") << told(ui);

    // A second reservation holds its pens until it is cancelled.
    keyDocument(*reserve, "RS0002");
    typeCellOn(reserve->Grid(), SO::ColItem, 0, "PEN");
    typeCellOn(reserve->Grid(), SO::ColQty, 0, "5");
    ASSERT_EQ(reserve->RecSave(), 1) << told(ui);
    EXPECT_EQ(state(), "left 10/3 reserved 15/3 to go 0/0 status 0");
    ASSERT_EQ(reserve->LoadRecord("RS0002"), 1);
    ui.AnswerText("YES");
    ASSERT_TRUE(reserve->OnCommand(SO::CMD_CANCEL));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQSaleOrder WHERE DocNo = 'RS0002'"), "1") << told(ui);
    EXPECT_EQ(state(), "left 10/3 reserved 10/3 to go 0/0 status 0") << "a cancelled reservation holds nothing";
    expectBooksSound("after the reservation's cancel");
}

TEST_P(SaleReserveTest, FirstSaveWritesTheDepositItsItemsAsk)
{
    ZQScriptedUi ui;
    QList<quint32> sent;
    ZQSetMainCommandHandler([&sent](quint32 id) { sent << id; });
    // A deposit of 30% on pens; books ask none.
    exec("UPDATE ZQConfigurations SET IsDepositCheck = 1");
    exec("UPDATE ZQItem SET DepositCondit = '30%' WHERE Code = 'PEN'");
    const auto keyReservation = [&](const QString& no) {
        keyDocument(*reserve, no);
        typeCellOn(reserve->Grid(), SO::ColItem, 0, "PEN");
        typeCellOn(reserve->Grid(), SO::ColQty, 0, "10");
        typeCellOn(reserve->Grid(), SO::ColItem, 1, "BOOK");
        typeCellOn(reserve->Grid(), SO::ColQty, 1, "3");
    };
    // The receipt dialog answered with a number, a tax invoice number and the VAT in the deposit.
    const auto answerDeposit = [&](const QString& docNo, const QString& taxNo) {
        ui.Answer(IDOK); // the list of the deposits asked
        ui.AnswerModal([docNo, taxNo](QDialog* d) {
            auto* dlg = static_cast<CBILLDlgDepositReceipt*>(d);
            EXPECT_DOUBLE_EQ(dlg->m_TotalAmount, 30);
            dlg->m_DocNo = docNo;
            dlg->m_TaxNo = taxNo;
            dlg->m_TaxAmount = 1.96;
            return int(IDOK);
        });
    };

    // Shift+F7 before the first save: 30% of the pens' 100.
    keyReservation("RS0003");
    answerDeposit("DP1", "TX1");
    QKeyEvent shiftF7(QEvent::KeyPress, Qt::Key_F7, Qt::ShiftModifier);
    QApplication::sendEvent(reserve.get(), &shiftF7);
    EXPECT_TRUE(ui.Messages().join("\n").contains("PEN : " + ZQRes("ITEM_DEPOSIT") + " : 30.00")) << told(ui);
    EXPECT_EQ(reserve->ReservationDeposit.docNo, "DP1");
    // The save asks again, and writes the deposit with the reservation.
    answerDeposit("DP1", "TX1");
    ASSERT_EQ(reserve->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT RefNo || '|' || ArCode || '|' || TaxNo || '|' || IsConfirm FROM ZQARDeposit WHERE DocNo = 'DP1'"),
              "RS0003|C1|TX1|0");
    const auto amount = [&](const char* table, const char* column) {
        return num(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = 'DP1'").arg(QLatin1String(column), QLatin1String(table)));
    };
    EXPECT_DOUBLE_EQ(amount("ZQARDeposit", "TotalAmount"), 30);
    EXPECT_DOUBLE_EQ(amount("ZQARDeposit", "TaxAmount"), 1.96);
    EXPECT_DOUBLE_EQ(amount("ZQARDeposit", "BeforeTaxAmount"), 28.04);
    EXPECT_DOUBLE_EQ(amount("ZQARDeposit", "BillBalance"), 28.04) << "VAT added to prices: the balance is before VAT";
    EXPECT_EQ(scalar("SELECT TaxNo || '|' || SaveFrom || '|' || Source FROM ZQOutputTax WHERE DocNo = 'DP1'"), "TX1|0|5");
    EXPECT_DOUBLE_EQ(amount("ZQOutputTax", "BeforeTaxAmount"), 28.04);
    EXPECT_DOUBLE_EQ(amount("ZQOutputTax", "TaxAmount"), 1.96);
    EXPECT_EQ(sent, QList<quint32>{20202}) << "the deposit form opens on it";
    EXPECT_EQ(ZQApp().ParamString, "DocNo = 'DP1'");
    ZQApp().ParamString.clear();

    // Saved again, the reservation asks and writes no second deposit.
    ASSERT_EQ(reserve->LoadRecord("RS0003"), 1);
    typeCellOn(reserve->Grid(), SO::ColQty, 0, "12");
    ui.Clear();
    ASSERT_EQ(reserve->RecSave(), 1) << told(ui);
    EXPECT_TRUE(ui.Messages().isEmpty()) << told(ui);
    EXPECT_EQ(count("ZQARDeposit"), 1);
    EXPECT_DOUBLE_EQ(amount("ZQARDeposit", "TotalAmount"), 30);

    // A receipt without a tax invoice number writes no output-tax line; a dialog left without OK, no deposit.
    keyReservation("RS0004");
    answerDeposit("DP2", QString());
    ASSERT_EQ(reserve->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQARDeposit", "DocNo = 'DP2' AND RefNo = 'RS0004'"), 1);
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'DP2'"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQARDeposit WHERE DocNo = 'DP2'"), 0) << "without its tax invoice the deposit charges no VAT";
    keyReservation("RS0005");
    ui.Answer(IDOK);
    ui.AnswerModal(IDCANCEL);
    ASSERT_EQ(reserve->RecSave(), 1) << "the deposit refuses nothing: " << told(ui);
    EXPECT_EQ(count("ZQARDeposit", "RefNo = 'RS0005'"), 0);

    // A deposit number another receipt has refuses the save, and nothing of it stays.
    keyReservation("RS0006");
    answerDeposit("DP1", QString());
    EXPECT_EQ(reserve->RecSave(), 0);
    EXPECT_EQ(count("ZQSaleOrder", "DocNo = 'RS0006'"), 0);
    EXPECT_EQ(count("ZQARDeposit"), 2);

    // Without the option the items ask nothing.
    exec("UPDATE ZQConfigurations SET IsDepositCheck = 0");
    keyReservation("RS0007");
    ui.Clear();
    QApplication::sendEvent(reserve.get(), &shiftF7);
    ASSERT_EQ(reserve->RecSave(), 1) << told(ui);
    EXPECT_TRUE(ui.Messages().isEmpty()) << told(ui);
    EXPECT_EQ(count("ZQARDeposit", "RefNo = 'RS0007'"), 0);
    ZQSetMainCommandHandler({});
}

TEST_P(SaleReserveTest, PrintedOnItsOwnFormOnceForEachWarehouse)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH2', 'Back store')");
    keyDocument(*reserve, "RS0009");
    typeCellOn(reserve->Grid(), SO::ColItem, 0, "PEN");
    typeCellOn(reserve->Grid(), SO::ColQty, 0, "10");
    typeCellOn(reserve->Grid(), SO::ColItem, 1, "BOOK");
    typeCellOn(reserve->Grid(), SO::ColQty, 1, "3");
    ASSERT_EQ(reserve->RecSave(), 1) << told(ui);
    // The books are held in the back store; a deposit receipt names the reservation.
    exec("UPDATE ZQSaleOrderSub SET WHCode = 'WH2' WHERE DocNo = 'RS0009' AND ItemCode = 'BOOK'");
    exec("UPDATE ZQSaleOrderSub SET StkReserveNo = 'QT7' WHERE DocNo = 'RS0009' AND ItemCode = 'BOOK'");
    exec("INSERT INTO ZQARDeposit (DocNo, DocDate, ArCode, RefNo, TotalAmount) VALUES ('DP9', '2026/03/16', 'C1', 'RS0009', 50)");
    ASSERT_EQ(reserve->LoadRecord("RS0009"), 1);
    const QString file = QDir(tempDir()).filePath("reservation.pdf");
    ZQAnswerPrintToPdfFile<CMyDlgSelectForm>(ui, file, [](CMyDlgSelectForm& dlg) {
        EXPECT_EQ(*dlg.FormNames, QStringList{"reservation.wfm"});
        dlg.GetDlgItemT<QCheckBox>(1078)->click();
    });
    reserve->RecPrint();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 2) << told(ui);
    const QString main = pages[0].simplified(), back = pages[1].simplified();
    for (const QString& t : {QStringLiteral("RS0009"), QStringLiteral("1 PEN Pen 10.00 Piece 10.00 100.00"), QStringLiteral("Main"),
                             QStringLiteral("DP9"), QStringLiteral("QT7")})
        EXPECT_TRUE(main.contains(t)) << t.toStdString() << "\n" << main.toStdString();
    EXPECT_FALSE(main.contains("BOOK")) << "the back store's lines print on its own copy";
    EXPECT_TRUE(back.contains("1 BOOK Book 3.00 Piece 50.00 150.00")) << back.toStdString();
    EXPECT_TRUE(back.contains("Back store")) << back.toStdString();
    EXPECT_EQ(scalar("SELECT PrintCount FROM ZQSaleOrder WHERE DocNo = 'RS0009'"), "1") << "one document printed";
    EXPECT_EQ(reserve->GetDlgItemText(SO::IDC_PRINTCOUNT), "P[1]");
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'RS0009' AND ActionType = 4"), 1);

    // Waiting for the over-credit approval, it is not printed.
    reserve->HoldingStatus = 1;
    ui.Clear();
    reserve->RecPrint();
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SO_CANNOT_PRINT_HELD")));
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SaleReserveTest);
