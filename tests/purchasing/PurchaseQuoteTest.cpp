// The price inquiry and the price table as a buyer makes them from the lists
// of their sources: the suppliers asked and what was last bought from them,
// what is bought from whom and the quantities and prices refused as typed;
// then printed to a PDF file: the inquiry as one request for each supplier
// asked, with that supplier's own buying prices, the price table with what
// is bought from whom. Each counts its prints.

#include "CPOFrmInquirePrice.h"
#include "CPOFrmPriceCondition.h"
#include "CZQTableItem.h"
#include "PurchaseFixture.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"

namespace {

// Holds one script of answers for the whole test, as the forms here ask and print in several
// places, and adds a second supplier so that the same item can be had from two.
class PurchaseQuotePrintTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        // On this early return ui stays null, which the reset in TearDown accepts.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetDataFolder(tempDir());
        // A second supplier sells pens at 5.50; its contact is Khun Mali.
        exec("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, LeadTime, DefaultTaxRate, DefContactCode, Telephone)"
             " VALUES ('S2', 'Supplier Two', 'Supplier Two', 1, 0, '0', 7, 'C1', '02-555-0101')");
        // The contact is tied to the supplier from both sides: the supplier names C1 as its
        // default, and C1 names S2 as its parent.
        exec("INSERT INTO ZQContactList (Code, Name, ParentCode, MyType) VALUES ('C1', 'Khun Mali', 'S2', 1)");
        exec("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice, ProStartDate, ProStopDate) VALUES"
             " ('PEN', 'S2', 'PCS', 5.5, 0, '2026/01/01', '2026/12/31')");
        ui = std::make_unique<ZQScriptedUi>();
    }
    void TearDown() override
    {
        // The script is dropped before the base fixture takes down what it set up.
        ui.reset();
        PurchaseFixture::TearDown();
    }
    // EQ1 asks every supplier of the approved pens and books.
    void keyInquiry(CPOFrmInquirePrice& inquiry)
    {
        inquiry.InitialUpdate();
        inquiry.OnRecNew();
        inquiry.SetDlgItemText(CPOFrmInquirePrice::IDC_DOCNO, "EQ1");
        // The year is typed in the Buddhist era: 2569 is 2026.
        inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_DOCDATE)->SetData(QStringLiteral("03/03/2569"));
        // The source fills the grid with a row for each supplier of each approved item, so it has
        // to be typed before the rows are counted and ticked.
        ZQFormDriver::TypeField(inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_SOURCE), "AP1");
        for (int r = 0; r < inquiry.Grid()->GetRecordCount(); ++r)
            ZQFormDriver::Tick(inquiry.Grid(), CPOFrmInquirePrice::ColAsk, r);
        // A failure here ends only this helper, so its callers check the number of lines or rows
        // themselves.
        ASSERT_EQ(inquiry.RecSave(), 1) << told(*ui);
    }
    // Prints the loaded document to a PDF file; its pages.
    QStringList printToPdf(CMyEspeciallyFormView& form, const QString& name)
    {
        // The answers for the print dialogs are queued before RecPrint asks for them.
        const QString file = answerPrintToPdf(*ui, name);
        EXPECT_EQ(form.RecPrint(), 1) << told(*ui);
        // A question that nobody scripted an answer for counts as a failure, even if the printing
        // went through.
        EXPECT_TRUE(ui->Unexpected().isEmpty()) << ui->Unexpected().join(QLatin1Char('\n')).toStdString();
        return ZQPdfPages(file);
    }

    std::unique_ptr<ZQScriptedUi> ui;
};

TEST_P(PurchaseQuotePrintTest, InquiryPrintsOneRequestForEachSupplierAsked)
{
    CPOFrmInquirePrice inquiry;
    keyInquiry(inquiry);
    // Pens from both suppliers and books from the first make three lines.
    ASSERT_EQ(count("ZQEnquirePriceSub", "DocNo = 'EQ1'"), 3);
    // The pens were last bought from the first supplier at 7: the request prints its stored price.
    ASSERT_EQ(inquiry.LoadRecord("EQ1"), 1);
    const QStringList pages = printToPdf(inquiry, QStringLiteral("inquiry.pdf"));
    ASSERT_EQ(pages.size(), 2) << "one request for each supplier";
    // The first list must be on the page and the second must not: a supplier may not see another
    // supplier's name or price.
    ZQExpectPdfTexts(pages[0], {"EQ1", "S1", "Supplier One", "Pen", "Book", "6.00", "20.00", "10.00", "4.00"},
                     {"Supplier Two", "5.50"});
    ZQExpectPdfTexts(pages[1], {"EQ1", "S2", "Supplier Two", "Khun Mali", "02-555-0101", "Pen", "5.50", "10.00"},
                     {"Supplier One", "Book", "20.00"});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQEnquirePrice WHERE DocNo = 'EQ1'"), 1) << "printed once, for both suppliers";
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'EQ1' AND ActionType = 4"), 1);

    // The documents of the run as the table fills them: the second supplier's pens only.
    ASSERT_EQ(inquiry.OpenFormRowset("ZQEnquirePrice.DocNo", "EQ1", "EQ1"), 2);
    // Documents count from 0, so 1 is the second supplier, whose table has one row and starts its
    // numbering at 1 again.
    ASSERT_EQ(inquiry.ReOpenMainTable(1), 1);
    EXPECT_EQ(inquiry.PrintSupplier(), "S2");
    EXPECT_EQ(inquiry.GetMaxDataFromMainTable(0, inquiry.PrintRowset()), 1);
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY", "PRICE", "APNAME"});
    ASSERT_EQ(inquiry.TableData(&t, "MAIN_DETAIL"), 1);
    ASSERT_EQ(t.GetRowCount(), 1);
    EXPECT_EQ(QStringList({t.GetData(0, "NO"), t.GetData(0, "ITEMCODE"), t.GetData(0, "QTY"), t.GetData(0, "PRICE"),
                           t.GetData(0, "APNAME")}),
              QStringList({"1", "PEN", "10.00", "5.50", "Supplier Two"}));
    // An empty DUEDATE still answers 1: the variable is known and just has nothing to print.
    for (const auto& [variable, value] : {std::pair{"APCODE", "S2"}, std::pair{"CONTACTNAME", "Khun Mali"},
                                          std::pair{"REQUESTNO", "PR1"}, std::pair{"DUEDATE", ""}}) {
        QString v = QString::fromLatin1(variable);
        EXPECT_EQ(inquiry.GetFormData(v, 1), 1) << variable;
        EXPECT_EQ(v, QString::fromLatin1(value)) << variable;
    }
}

TEST_P(PurchaseQuotePrintTest, PriceTablePrintsWhatIsBoughtFromWhom)
{
    CPOFrmInquirePrice inquiry;
    // The price table takes its lines from a stored inquiry, so EQ1 is saved first.
    keyInquiry(inquiry);
    CPOFrmPriceCondition table;
    table.InitialUpdate();
    table.OnRecNew();
    table.SetDlgItemText(CPOFrmPriceCondition::IDC_DOCNO, "PT1");
    table.GetDlgItemT<CBMergeEdit>(CPOFrmPriceCondition::IDC_DOCDATE)->SetData(QStringLiteral("04/03/2569"));
    ZQFormDriver::TypeField(table.GetDlgItemT<CBMergeEdit>(CPOFrmPriceCondition::IDC_SOURCE), "EQ1");
    CBInputListWnd* g = table.Grid();
    ASSERT_EQ(g->GetRecordCount(), 3);
    // Books from the first supplier, all the pens from the second at 5.25 less 2%.
    for (int r = 0; r < 3; ++r) {
        // The code is read from the shadow cell because the visible item cell is blank on the
        // second row of the same item.
        const QString item = g->GetShadowData(CPOFrmPriceCondition::ShItemCode, r), supplier = g->GetData(CPOFrmPriceCondition::ColSupplier, r);
        // The first supplier's pens fall to the last branch and get a typed 0, since a row with an
        // empty quantity would be refused by the save.
        if (item == QLatin1String("BOOK"))
            ZQFormDriver::TypeCell(g, CPOFrmPriceCondition::ColBuyQty, r, "4");
        else if (supplier == QLatin1String("S2")) {
            ZQFormDriver::TypeCell(g, CPOFrmPriceCondition::ColBuyQty, r, "10");
            ZQFormDriver::TypeCell(g, CPOFrmPriceCondition::ColPrice, r, "5.25");
            ZQFormDriver::TypeCell(g, CPOFrmPriceCondition::ColDiscount, r, "2%");
        } else
            ZQFormDriver::TypeCell(g, CPOFrmPriceCondition::ColBuyQty, r, "0");
    }
    ASSERT_EQ(table.RecSave(), 1) << told(*ui);
    ASSERT_EQ(table.LoadRecord("PT1"), 1);
    const QStringList pages = printToPdf(table, QStringLiteral("pricetable.pdf"));
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"PT1", "EQ1", "PR1", "Book", "Pen", "Supplier One", "Supplier Two", "5.25", "2%", "4.00", "10.00"}, {});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQBuyPriceCondit WHERE DocNo = 'PT1'"), 1);

    // The line table: PRICE is the supplier's stored price, BUYPRICE the one it quoted.
    ASSERT_GT(table.OpenFormRowset("ZQBuyPriceCondit.DocNo", "PT1", "PT1"), 0);
    ASSERT_EQ(table.ReOpenMainTable(0), 1);
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "APCODE", "BUYQTY", "PRICE", "BUYPRICE", "UNITNAME"});
    ASSERT_EQ(table.TableData(&t, "MAIN_DETAIL"), 1);
    QStringList rows;
    // The row with 0 to buy is not in the table, so two rows remain, numbered 1 and 2. BUYPRICE is
    // brought to two decimals before the comparison; it is the 5.25 as quoted, without the 2%
    // taken off.
    for (int r = 0; r < t.GetRowCount(); ++r)
        rows << QStringList({t.GetData(r, "NO"), t.GetData(r, "ITEMCODE"), t.GetData(r, "APCODE"), t.GetData(r, "BUYQTY"),
                             t.GetData(r, "PRICE"), MoneyType(MoneyValue(t.GetData(r, "BUYPRICE"), 2), 2), t.GetData(r, "UNITNAME")})
                    .join(QLatin1Char('|'));
    EXPECT_EQ(rows, QStringList({"1|BOOK|S1|4.00|20.00|20.00|Piece", "2|PEN|S2|10.00|5.50|5.25|Piece"}));
    // The name goes in and the value comes back in the same string.
    QString v = QStringLiteral("APNAME");
    EXPECT_EQ(table.GetFormData(v, 1), 1);
    EXPECT_EQ(v, "Supplier One") << "the first line's supplier";
}

TEST_P(PurchaseQuotePrintTest, SourcesFromTheirListsAndWhatTheBuyerTypesIsChecked)
{
    // The pick lists behind the source buttons read their settings from the database, so both are
    // set up before a form opens them.
    ASSERT_TRUE(AddPickerSettings(db(), "ApprovePurchaseConfig", "ZQReqConfirm", {"DocNo", "ConfirmName"}));
    ASSERT_TRUE(AddPickerSettings(db(), "POFrmInquirePriceConfig", "ZQEnquirePrice", {"DocNo", "DocDate"}));
    // A cap nobody sells is approved too; the pens were last bought from the first supplier at 6.25 a box.
    item("CAP", "Cap", 0);
    exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box')");
    // A third approved line, with no supplier price behind it, so its row in the inquiry has no
    // supplier.
    exec("INSERT INTO ZQReqConfirmSub (DocNo, DocDate, LineNumber, StkRequestNo, RefLineNumber, ItemCode, UnitCode,"
         " ConfirmQty, RemainQty, Price, TransState) VALUES ('AP1', '2026/03/01', 2, 'PR1', 2, 'CAP', 'PCS', 3, 3, 0, 0)");
    // Its BillStatus of 1 marks the approval as used, which has to keep it out of the list.
    exec("INSERT INTO ZQReqConfirm (DocNo, DocDate, ConfirmName, BillStatus, IsCompleteSave) VALUES ('AP8', '2026/02/01', 'BOSS', 1, 1)");
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus) VALUES ('RR1', '2026/02/10', 'S1', 1)");
    // Bought by the box, while the request is in pieces: the inquiry has to show the unit of the
    // last purchase beside its price, or the 6.25 would read as the price of a piece.
    exec("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, LineNumber, ApCode, ItemCode, UnitCode, Qty, Price, TransState, IsCancel)"
         " VALUES ('RR1', '2026/02/10', 0, 'S1', 'PEN', 'BOX', 2, 6.25, 0, 0)");
    CPOFrmInquirePrice inquiry;
    inquiry.InitialUpdate();
    inquiry.OnRecNew();
    inquiry.SetDlgItemText(CPOFrmInquirePrice::IDC_DOCNO, "EQ5");
    QStringList offered;
    // The choice is queued before the button is pressed; offered collects what the list showed.
    AnswerListChoice(*ui, QStringLiteral("AP1"), &offered);
    inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_SOURCE)->PressButton();
    EXPECT_EQ(offered, QStringList{"AP1"}) << "an approval used already is not offered";
    EXPECT_EQ(inquiry.GetDlgItemText(CPOFrmInquirePrice::IDC_SOURCENAME), "BOSS");
    CBInputListWnd* q = inquiry.Grid();
    QStringList rows;
    for (int r = 0; r < q->GetRecordCount(); ++r)
        rows << QStringList({q->GetData(CPOFrmInquirePrice::ColItem, r), q->GetData(CPOFrmInquirePrice::ColUnit, r),
                             q->GetData(CPOFrmInquirePrice::ColQty, r), q->GetData(CPOFrmInquirePrice::ColSupplier, r),
                             q->GetData(CPOFrmInquirePrice::ColLastDate, r), q->GetData(CPOFrmInquirePrice::ColPrice, r),
                             q->GetData(CPOFrmInquirePrice::ColLastUnit, r)})
                    .join(QLatin1Char('|'));
    EXPECT_EQ(rows, QStringList({"PEN|PCS/Piece|10.00|S1|2026/02/10|6.25|BOX/Box", "|||S2|||", "BOOK|PCS/Piece|4.00|S1|||",
                                 "CAP|PCS|3.00||||"}))
        << "one row for each supplier of an item; an item nobody sells, its codes bare";
    // The cap's row ticked has no supplier to ask.
    ZQFormDriver::Tick(q, CPOFrmInquirePrice::ColAsk, 3);
    ui->Clear();
    EXPECT_EQ(inquiry.RecSave(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes("SELECT_AP_BYITEM"));
    // A second tick takes the first one off again, so the cap's row is no longer asked for.
    ZQFormDriver::Tick(q, CPOFrmInquirePrice::ColAsk, 3);
    for (int r : {0, 1, 2})
        ZQFormDriver::Tick(q, CPOFrmInquirePrice::ColAsk, r);
    ASSERT_EQ(inquiry.RecSave(), 1) << told(*ui);
    EXPECT_EQ(count("ZQEnquirePriceSub", "DocNo = 'EQ5'"), 3);

    // The price table from the list of the inquiries not used yet.
    CPOFrmPriceCondition table;
    table.InitialUpdate();
    table.OnRecNew();
    table.SetDlgItemText(CPOFrmPriceCondition::IDC_DOCNO, "PT5");
    table.GetDlgItemT<CBMergeEdit>(CPOFrmPriceCondition::IDC_DOCDATE)->SetData(QStringLiteral("04/03/2569"));
    offered.clear();
    AnswerListChoice(*ui, QStringLiteral("EQ5"), &offered);
    table.GetDlgItemT<CBMergeEdit>(CPOFrmPriceCondition::IDC_SOURCE)->PressButton();
    EXPECT_EQ(offered, QStringList{"EQ5"});
    CBInputListWnd* g = table.Grid();
    // The list is used again from the inquiry's rows above; without this the new rows would be
    // added behind them.
    rows.clear();
    for (int r = 0; r < g->GetRecordCount(); ++r)
        rows << QStringList({g->GetData(CPOFrmPriceCondition::ColItem, r), g->GetData(CPOFrmPriceCondition::ColQty, r),
                             g->GetData(CPOFrmPriceCondition::ColSupplier, r), g->GetData(CPOFrmPriceCondition::ColPrice, r)})
                    .join(QLatin1Char('|'));
    EXPECT_EQ(rows, QStringList({"BOOK|4.00|S1|20.00", "PEN|10.00|S1|6.00", "||S2|5.50"}))
        << "the item and its quantity asked on its first row only";
    // One typed cell and what must come of it. The entries run in order on the same grid, so each
    // builds on what the earlier ones left.
    struct Typed {
        int col, row;
        const char* text;
        const char* refusal; // the message, and the cell emptied; nullptr: taken
    };
    // The message names the item, so it is put together here; the word "over" in the table stands
    // for it.
    const QString over = ZQRes("ITEMCODE") + "  PEN  " + ZQRes("SUM_ITEMQTY_MUCH");
    // Row 0 is the books, rows 1 and 2 the pens of the two suppliers. Of the 10 pens asked, 6 are
    // taken from the first; 5 more would make 11 and is refused, while 4 makes exactly 10 and is
    // accepted.
    const Typed typed[] = {
        {CPOFrmPriceCondition::ColBuyQty, 1, "-1", "PUT_NOT_QTY"},
        {CPOFrmPriceCondition::ColBuyQty, 1, "6", nullptr},
        {CPOFrmPriceCondition::ColBuyQty, 2, "5", "over"},
        {CPOFrmPriceCondition::ColBuyQty, 2, "4", nullptr},
        {CPOFrmPriceCondition::ColPrice, 2, "-3", "PUT_PRICE_MUCHZERO"},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        // Cleared before each entry, so an accepted one can be told by there being no message at
        // all.
        ui->Clear();
        ZQFormDriver::TypeCell(g, t.col, t.row, QString::fromLatin1(t.text));
        if (!t.refusal) {
            EXPECT_TRUE(ui->Messages().isEmpty()) << ui->LastMessage().toStdString();
            continue;
        }
        EXPECT_EQ(ui->LastMessage(), QLatin1String(t.refusal) == QLatin1String("over") ? over : ZQRes(t.refusal));
        // A refused value does not stay in the cell, so it cannot be saved or counted with the
        // other rows.
        EXPECT_EQ(g->GetData(t.col, t.row), "");
    }
    // The books' first row says nothing to buy: not saved until it says 0 or more.
    ui->Clear();
    EXPECT_EQ(table.RecSave(), 0);
    EXPECT_EQ(ui->LastMessage(), "Please Enter Qty...");
    // A typed 0 is an answer and an empty cell is not: with the 0 the table can be saved.
    ZQFormDriver::TypeCell(g, CPOFrmPriceCondition::ColBuyQty, 0, "0");
    ASSERT_EQ(table.RecSave(), 1) << told(*ui);
    EXPECT_DOUBLE_EQ(num("SELECT BuyQty FROM ZQByPriceCondSub WHERE DocNo = 'PT5' AND ItemCode = 'PEN' AND ApCode = 'S2'"), 4);
    // Only the two rows of pens are stored, with 6 and 4; a row with 0 is dropped.
    EXPECT_EQ(count("ZQByPriceCondSub", "DocNo = 'PT5'"), 2) << "the books are not bought";

    // Confirming needs the right to; a price table ordered from cannot be deleted.
    ASSERT_EQ(table.LoadRecord("PT5"), 1);
    ui->Clear();
    // The key counts as handled, so the answer is true, although the confirmation itself is
    // refused.
    EXPECT_TRUE(table.HandleKey(Qt::Key_F5, Qt::ShiftModifier));
    EXPECT_EQ(ui->LastMessage(), ZQRes("NOT_CONFIRM_NO"));
    // Covers the whole test, as the script has collected unanswered questions since SetUp.
    EXPECT_TRUE(ui->Unexpected().isEmpty()) << ui->Unexpected().join("; ").toStdString();
}

ZQ_INSTANTIATE_DB_TEST(PurchaseQuotePrintTest);

} // namespace
