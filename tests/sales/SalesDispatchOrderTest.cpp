// The goods dispatch order as a clerk works it: the customer, the import of
// the customer's open sales orders, the quantities sent, the save; a second
// dispatch for the rest; the sales invoice taking a dispatch order; deletes
// and cancels that give the order its quantities back, and those refused
// once an invoice has taken the goods. What each order line still has to
// deliver is read from the database after every step.

#include "CBILLFrmDeliveryOrder.h"
#include "CBILLDlgLineOther.h"
#include "CSelectBillFormDlg.h"
#include "ZQDialogOptions.h"
#include "CZQTableItem.h"
#include "SalesFixture.h"
#include "SalesPickerAnswer.h"
#include "ZQFormDriver.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QDir>

namespace {

using D = CBILLFrmDeliveryOrder;

class SalesDispatchOrderTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().SetResMode(1);
        for (const auto& [key, table] : {std::pair{"SaleOrderConfig", "ZQSaleOrder"}, std::pair{"DeliveryOrderConfig", "ZQDeliveryOrder"}})
            ASSERT_TRUE(AddPickerSettings(db(), key, table, {"DocNo", "ArCode"})) << db().GetLastError().toStdString();
        exec("INSERT INTO ZQSale (Code, Name, UserGroup) VALUES ('CLERK', 'Clerk', 'UG1')");
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1;
        // An approved credit order of C1: 10 pens at 10, 4 books at 50 less 10%, a text line.
        exec("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, TaxType, BillType, TaxRate, SaleCode, HoldingStatus, BillStatus,"
             " DeliveryStatus, SOStatus, RefDocNo, DeliveryDate, OwnReceive, IsCancel, IsConfirm, IsCompleteSave)"
             " VALUES ('SO1', '2026/03/01', 'C1', 0, 1, 7, 'CLERK', 0, 0, 0, 0, 'PO-77', '2026/03/20', 'Mr Recv', 0, 1, 1),"
             " ('SO9', '2026/03/01', 'C1', 0, 1, 7, 'CLERK', 1, 0, 0, 0, '', '', '', 0, 0, 1)");
        exec("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, RemainQty,"
             " Price, DiscountWord, Amount, NetAmount, HomeAmount, DiscountAmount, MyDescription, LineNumber, TransState, IsCancel)"
             " VALUES ('SO1', '2026/03/01', 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 10, 10, 10, '', 100, 100, 100, 0, '', 0, 0, 0),"
             " ('SO1', '2026/03/01', 'C1', 'BOOK', 'Book', 'WH1', 'S1', 'PCS', 4, 4, 50, '10%', 180, 180, 180, 20, '', 1, 0, 0),"
             " ('SO1', '2026/03/01', 'C1', '.', '', '', '', '', 0, 0, 0, '', 0, 0, 0, 0, 'Deliver by noon', 2, 0, 0),"
             " ('SO9', '2026/03/01', 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 3, 3, 10, '', 30, 30, 30, 0, '', 0, 0, 0)");
        dispatch = std::make_unique<D>();
        dispatch->InitialUpdate();
    }
    void TearDown() override
    {
        dispatch.reset();
        SalesFixture::TearDown();
    }

    // A new dispatch order of C1 with the lines of the orders ticked.
    void newDispatch(ZQScriptedUi& ui, const QString& no, const QStringList& orders, QStringList* shown = nullptr)
    {
        dispatch->OnRecNew();
        dispatch->SetDlgItemText(D::IDC_DOCNO, no);
        dispatch->GetDlgItemT<CBMergeEdit>(D::IDC_DOCDATE)->SetData(QStringLiteral("10/03/2569"));
        ZQFormDriver::TypeField(dispatch->GetDlgItemT<CBMergeEdit>(D::IDC_ARCODE), QStringLiteral("C1"));
        AnswerPicker(ui, orders, shown);
        ASSERT_TRUE(dispatch->OnCommand(D::IDC_IMPORT));
    }
    QString row(int r)
    {
        CBInputListWnd* g = dispatch->Grid();
        return QStringLiteral("%1|%2|%3|%4|%5").arg(g->GetData(D::ColItem, r), g->GetData(D::ColName, r), g->GetData(D::ColQty, r),
                                                   g->GetData(D::ColPrice, r), g->GetData(D::ColAmount, r));
    }
    // What each line of SO1 still has to deliver, and its delivery status.
    QString toDeliver()
    {
        return QStringLiteral("%1 %2 / %3").arg(num("SELECT DeliveryQty FROM ZQSaleOrderSub WHERE DocNo = 'SO1' AND LineNumber = 0"))
            .arg(num("SELECT DeliveryQty FROM ZQSaleOrderSub WHERE DocNo = 'SO1' AND LineNumber = 1"))
            .arg(scalar("SELECT DeliveryStatus FROM ZQSaleOrder WHERE DocNo = 'SO1'"));
    }

    std::unique_ptr<D> dispatch;
};

TEST_P(SalesDispatchOrderTest, OrderDispatchedInTwoPartsThenInvoiced)
{
    ZQScriptedUi ui;
    // The first dispatch: only approved orders are offered; 6 of the 10 pens go.
    QStringList shown;
    newDispatch(ui, "DO0001", {"SO1"}, &shown);
    EXPECT_EQ(shown, QStringList{"SO1"}) << "an order held for approval is not offered";
    ASSERT_EQ(dispatch->Grid()->GetRecordCount(), 3) << told(ui);
    EXPECT_EQ(row(0), "PEN|Pen|10.00|10.00|100.00");
    EXPECT_EQ(row(1), "BOOK|Book|4.00|50.00|180.00");
    EXPECT_EQ(row(2), ".|Deliver by noon|-|-|-");
    EXPECT_EQ(dispatch->GetDlgItemText(D::IDC_POREF), "PO-77");
    EXPECT_EQ(dispatch->GetDlgItemText(D::IDC_RECEIVER), "Mr Recv");
    EXPECT_FALSE(dispatch->IsControlEnabled(D::IDC_ARCODE)) << "the customer stays the orders'";
    ZQFormDriver::TypeCell(dispatch->Grid(), D::ColQty, 0, "6");
    EXPECT_EQ(row(0), "PEN|Pen|6.00|10.00|60.00");
    ASSERT_EQ(dispatch->RecSave(), 1) << told(ui);
    EXPECT_EQ(toDeliver(), "4 0 / 0");
    EXPECT_EQ(count("ZQDeliveryOrderSub", "DocNo = 'DO0001' AND SORefNo = 'SO1' AND RefLineNumber = 0 AND Qty = 6 AND RemainQty = 6"), 1);
    EXPECT_EQ(scalar("SELECT UserGroup || '/' || SaleCode || '/' || IsCompleteSave FROM ZQDeliveryOrder WHERE DocNo = 'DO0001'"),
              "UG1/CLERK/1");

    // Saved again unchanged, nothing drifts.
    ASSERT_EQ(dispatch->LoadRecord("DO0001"), 1);
    ASSERT_EQ(dispatch->RecSave(), 1) << told(ui);
    EXPECT_EQ(toDeliver(), "4 0 / 0");

    // The second dispatch is offered the rest only: 4 pens, no books.
    newDispatch(ui, "DO0002", {"SO1"});
    ASSERT_EQ(dispatch->Grid()->GetRecordCount(), 2) << told(ui);
    EXPECT_EQ(row(0), "PEN|Pen|4.00|10.00|40.00");
    ASSERT_EQ(dispatch->RecSave(), 1) << told(ui);
    EXPECT_EQ(toDeliver(), "0 0 / 1");

    // More than is left to deliver is refused, and nothing changes.
    ASSERT_EQ(dispatch->LoadRecord("DO0002"), 1);
    ZQFormDriver::TypeCell(dispatch->Grid(), D::ColQty, 0, "5");
    EXPECT_EQ(dispatch->RecSave(), 0);
    EXPECT_EQ(num("SELECT Qty FROM ZQDeliveryOrderSub WHERE DocNo = 'DO0002' AND LineNumber = 0"), 4.0);
    EXPECT_EQ(toDeliver(), "0 0 / 1");

    // A fully dispatched order is offered no more.
    shown.clear();
    newDispatch(ui, "DO0003", {}, &shown);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(",").toStdString();

    // The invoice takes the first dispatch order (Shift+F6) whole.
    form->OnRecNew();
    keyHeader("IV0001");
    AnswerPicker(ui, {"DO0001"});
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier);
    QApplication::sendEvent(form.get(), &press);
    ASSERT_EQ(form->Grid()->GetRecordCount(), 3) << told(ui);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQDeliveryOrder WHERE DocNo = 'DO0001'"), "1");
    EXPECT_EQ(num("SELECT SUM(RemainQty) FROM ZQDeliveryOrderSub WHERE DocNo = 'DO0001'"), 0.0);

    // An invoiced dispatch order is neither changed, deleted nor cancelled.
    ASSERT_EQ(dispatch->LoadRecord("DO0001"), 1);
    EXPECT_EQ(dispatch->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_BILLSTATUS_REF"));
    EXPECT_EQ(dispatch->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE_BILLSTATUS_REF"));
    EXPECT_TRUE(dispatch->OnCommand(D::CMD_CANCEL));
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_CANCEL"));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQDeliveryOrder WHERE DocNo = 'DO0001'"), "0");
    EXPECT_EQ(toDeliver(), "0 0 / 1");
    expectBooksSound("after the invoice");
}

TEST_P(SalesDispatchOrderTest, DeletedOrCancelledDispatchGivesTheOrderItsQuantitiesBack)
{
    ZQScriptedUi ui;
    newDispatch(ui, "DO0001", {"SO1"});
    ZQFormDriver::TypeCell(dispatch->Grid(), D::ColQty, 0, "6");
    ASSERT_EQ(dispatch->RecSave(), 1) << told(ui);
    newDispatch(ui, "DO0002", {"SO1"});
    ASSERT_EQ(dispatch->RecSave(), 1) << told(ui);
    EXPECT_EQ(toDeliver(), "0 0 / 1");

    // Deleted: only its own 4 pens come back; the other dispatch keeps its 6 and the books.
    ASSERT_EQ(dispatch->LoadRecord("DO0002"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(dispatch->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQDeliveryOrder", "DocNo = 'DO0002'"), 0);
    EXPECT_EQ(count("ZQDeliveryOrderSub", "DocNo = 'DO0002'"), 0);
    EXPECT_EQ(toDeliver(), "4 0 / 0");

    // An invoice takes 2 of the 6 pens of the first: it can no longer be cancelled.
    exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, IsCancel, IsCompleteSave) VALUES ('IV9', '2026/03/11', 'C1', 0, 1)");
    exec("INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ItemCode, Qty, DORefNo, DOLineNumber, DeliveryStatus, LineNumber, TransState,"
         " IsCancel) VALUES ('IV9', '2026/03/11', 'PEN', 2, 'DO0001', 0, 1, 0, 0, 0)");
    UpdateRefDocRemainQty(db(), 1, kRemainDeliveryOrder, "DO0001");
    ASSERT_EQ(dispatch->LoadRecord("DO0001"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_TRUE(dispatch->OnCommand(D::CMD_CANCEL));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQDeliveryOrder WHERE DocNo = 'DO0001'"), "0") << "partly invoiced";
    EXPECT_EQ(toDeliver(), "4 0 / 0");

    // Once the invoice is gone, the cancel gives back all of it.
    exec("DELETE FROM ZQArInvoiceSub WHERE DocNo = 'IV9'");
    UpdateRefDocRemainQty(db(), 1, kRemainDeliveryOrder, "DO0001");
    ui.Clear();
    ASSERT_EQ(dispatch->LoadRecord("DO0001"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_TRUE(dispatch->OnCommand(D::CMD_CANCEL));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQDeliveryOrder WHERE DocNo = 'DO0001'"), "1") << told(ui);
    EXPECT_EQ(count("ZQDeliveryOrderSub", "DocNo = 'DO0001' AND IsCancel = 0"), 0);
    EXPECT_EQ(toDeliver(), "10 4 / 0");
}

TEST_P(SalesDispatchOrderTest, SaveChecksTellTheClerkWhatIsMissing)
{
    struct Case {
        const char* name;
        std::function<void(ZQScriptedUi&)> key;
        const char* message;
    };
    const Case cases[] = {
        {"no customer",
         [this](ZQScriptedUi&) {
             dispatch->OnRecNew();
             dispatch->SetDlgItemText(D::IDC_DOCNO, "DO0009");
         },
         "CANNOT_SAVE_NOTARCODE"},
        {"no lines",
         [this](ZQScriptedUi&) {
             dispatch->OnRecNew();
             dispatch->SetDlgItemText(D::IDC_DOCNO, "DO0009");
             ZQFormDriver::TypeField(dispatch->GetDlgItemT<CBMergeEdit>(D::IDC_ARCODE), QStringLiteral("C1"));
         },
         "CANNOT_SAVE_NOTITEM"},
        {"a quantity of nothing",
         [this](ZQScriptedUi& ui) {
             newDispatch(ui, "DO0009", {"SO1"});
             ZQFormDriver::TypeCell(dispatch->Grid(), D::ColQty, 1, "0");
         },
         "QTY_ZERO_LIST"},
        {"import without a customer",
         [this](ZQScriptedUi&) {
             dispatch->OnRecNew();
             dispatch->OnCommand(D::IDC_IMPORT);
         },
         "SALEORDER_ARCODE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        c.key(ui);
        if (QLatin1String(c.message) != QLatin1String("SALEORDER_ARCODE")) {
            EXPECT_EQ(dispatch->RecSave(), 0);
        }
        EXPECT_EQ(ui.LastMessage(), ZQRes(c.message));
    }
    EXPECT_EQ(count("ZQDeliveryOrder"), 0);
    EXPECT_EQ(toDeliver(), "0 0 / 0") << "nothing dispatched (the orders' own figures untouched)";
}

TEST_P(SalesDispatchOrderTest, PrintedDispatchOrderListsItsGoods)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    newDispatch(ui, "DO0001", {"SO1"});
    ZQFormDriver::TypeCell(dispatch->Grid(), D::ColQty, 0, "6");
    ASSERT_EQ(dispatch->RecSave(), 1) << told(ui);
    ASSERT_EQ(dispatch->LoadRecord("DO0001"), 1);
    const QString file = QDir(tempDir()).filePath(QStringLiteral("dispatch.pdf"));
    ZQAnswerPrintToPdfFile(ui, file);
    EXPECT_EQ(dispatch->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"DO0001", "PO-77", "Pen", "Book", "Deliver by noon", "6.00", "4.00", "10.00", "SO1"}, {"10.00 PCS"});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQDeliveryOrder WHERE DocNo = 'DO0001'"), 1.0);

    // The printed table: item lines numbered, the text line not.
    ASSERT_GT(dispatch->OpenFormRowset("DocNo", "DO0001", "DO0001"), 0);
    ASSERT_EQ(dispatch->ReOpenMainTable(0), 1);
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY", "PRICENOVAT", "TRANSPORTTYPE"});
    ASSERT_EQ(dispatch->TableData(&t, "MAIN_DETAIL"), 1);
    EXPECT_EQ(PrintedRows(t, {"NO", "ITEMCODE", "ITEMNAME", "QTY", "PRICENOVAT"}),
              (QStringList{"1|PEN|Pen|6.00|10.00", "2|BOOK|Book|4.00|50.00", "||Deliver by noon||"}));

    // With bill descriptions, an item prints the descriptions of the customer's group in place of its name.
    exec("UPDATE ZQConfigurations SET BillDetailDesc = 1");
    exec("INSERT INTO ZQITEMBILLDESC (ItemCode, DescGroup, BillDesc, LineNumber) VALUES ('BOOK', 0, 'Blue cover', 0),"
         " ('BOOK', 0, 'Hard bound', 1), ('BOOK', 2, 'Other group', 2)");
    CZQTableItem d("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY"});
    ASSERT_EQ(dispatch->TableData(&d, "MAIN_DETAIL"), 1);
    EXPECT_EQ(PrintedRows(d, {"NO", "ITEMCODE", "ITEMNAME", "QTY"}),
              (QStringList{"1|PEN|Pen|6.00", "2|BOOK|Blue cover|4.00", "2|BOOK|Hard bound|4.00", "||Deliver by noon|"}));
}

// A clerk allowed cash sales only dispatches cash sales; Shift+F2 opens
// a line's other details, and a comment line takes its comment as its name.
TEST_P(SalesDispatchOrderTest, LineDetailsAndTheClerksOwnSaleType)
{
    ZQScriptedUi ui;
    ZQDlgOptions().IsBillCash = 1;
    ZQDlgOptions().IsBillCredit = 0;
    dispatch->OnRecNew();
    EXPECT_EQ(dispatch->GetDlgItemT<CBMergeEdit>(D::IDC_SALETYPE)->GetComboIndex(), 1);
    EXPECT_FALSE(dispatch->IsControlEnabled(D::IDC_SALETYPE));
    ZQDlgOptions().IsBillCash = 0;

    newDispatch(ui, "DO0005", {"SO1"});
    ASSERT_EQ(dispatch->Grid()->GetRecordCount(), 3) << told(ui);
    dispatch->Grid()->Select(D::ColItem, 2);
    ui.AnswerModal([](QDialog* d) {
        auto* l = static_cast<CBILLDlgLineOther*>(d);
        EXPECT_EQ(l->m_Comment, "Deliver by noon");
        l->m_Comment = QStringLiteral("Deliver by ten");
        return int(IDOK);
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier);
    QApplication::sendEvent(dispatch.get(), &press);
    EXPECT_EQ(dispatch->Grid()->GetData(D::ColName, 2), "Deliver by ten");
    ASSERT_EQ(dispatch->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQDeliveryOrderSub WHERE DocNo = 'DO0005' AND ItemCode = '.'"), "Deliver by ten");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SalesDispatchOrderTest);
