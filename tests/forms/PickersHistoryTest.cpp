// The customer and item inquiries: what each part shows for a small set of
// documents, the running balance of the movement, the period arrows, and the
// cost figures kept from users who may not see them.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMyDlgArHistory.h"
#include "CMyDlgItemHistory.h"
#include "PickersFixture.h"
#include "ZQDialogOptions.h"
#include "ZQInquiryHelpers.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QListWidget>

namespace {

// GetData takes the column first and the row second, the reverse of this function's name and of
// its use in the checks below.
QStringList gridRow(CBInputListWnd* grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid->GetColumnCount(); ++c)
        out << grid->GetData(c, row);
    return out;
}

QStringList gridColumn(CBInputListWnd* grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->GetRecordCount(); ++r)
        out << grid->GetData(col, r);
    return out;
}

QStringList listTexts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// The tests insert documents, drive a dialog inside its modal handler through run(), and read the
// grids after it has closed. Work date and cost permission are shared settings outside the
// fixture, so they are set before and put back after each test.
class PickersHistoryTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // This date lies in the second of the two periods that customerDocuments creates, which
        // makes that period the one a dialog starts with.
        ZQDlgOptions().WorkDate = QStringLiteral("2026/02/15");
        ZQInquiryShowCost() = 1;
    }
    void TearDown() override
    {
        // These settings outlive the test object. Left as they are, a work date or a hidden cost
        // would carry over into the next test.
        ZQDlgOptions().WorkDate.clear();
        ZQInquiryShowCost() = 1;
        PickersTest::TearDown();
    }
    // Runs a dialog; the handler drives it while it is open.
    template <class D> void run(D& dlg, std::function<void(D&)> drive)
    {
        // The data source has to be set before DoModal, since a dialog with a preset customer
        // loads as it opens.
        dlg.SetDataSource(&db());
        // The handler holds dlg and drive by reference, which works because it runs inside the
        // DoModal call below, before run() returns.
        ui.AnswerModal([&](QDialog*) {
            drive(dlg);
            return 1;
        });
        dlg.DoModal();
    }
    // One customer with a document for each rule of the inquiry. The expected rows in the tests
    // depend on these dates and amounts, so a change here has to be carried through to them.
    void customerDocuments(const QString& ar)
    {
        // Name1 is empty so that the summary has to fall back to Name2.
        put("ZQAR", {{"Code", ar}, {"Name1", ""}, {"Name2", "Second name"}, {"DebtLimit1", 1000.0}, {"GroupCode", "G1"}});
        put("ZQPeriod", {{"PeriodNo", 1}, {"StartDate", "2026/01/01"}, {"StopDate", "2026/01/31"}});
        put("ZQPeriod", {{"PeriodNo", 2}, {"StartDate", "2026/02/01"}, {"StopDate", "2026/02/28"}});
        // The closing amount of period 1 is what period 2 starts from, the 500.00 in the first
        // expected row.
        put("ZQARPeriodState", {{"ArCode", ar}, {"PeriodNo", 1}, {"EndAmount", 500.0}});
        auto invoice = [&](const char* no, const char* date, int billType, double amount, double balance) {
            put("ZQArInvoice", {{"DocNo", no}, {"DocDate", date}, {"DueDate", "2026/03/31"}, {"ArCode", ar},
                                {"BillType", billType}, {"NetDebtAmount", amount}, {"BillBalance", balance},
                                {"IsCancel", 0}, {"IsCompleteSave", 1}});
        };
        // Paid in full and dated in January: it is absent from the open documents and shows in the
        // movement of period 1 only.
        invoice("IV0", "2026/01/20", 1, 70.0, 0.0);     // last period
        invoice("IV1", "2026/02/03", 1, 1000.0, 1000.0);
        invoice("IV2", "2026/02/04", 4, 50.0, 0.0);     // a kind the movement does not count
        put("ZQInvCreditNote", {{"CreditNoteNo", "CN1"}, {"DocDate", "2026/02/05"}, {"ArCode", ar}, {"InvoiceNo", "IV1"},
                                {"ReturnMoney", 0}, {"ReturnStatus", 1}, {"DiffAmount", 100.0}});
        // The same as CN1 except that it is cancelled. Its amount of 999 would throw the balance
        // far off if it were counted.
        put("ZQInvCreditNote", {{"CreditNoteNo", "CN9"}, {"DocDate", "2026/02/05"}, {"ArCode", ar}, {"InvoiceNo", "IV1"},
                                {"ReturnMoney", 0}, {"ReturnStatus", 1}, {"DiffAmount", 999.0}, {"IsCancel", 1}});
        put("ZQInvDebitNote1", {{"DebitNoteNo", "DN1"}, {"DocDate", "2026/02/06"}, {"ArCode", ar}, {"InvoiceNo", "IV1"},
                                {"DiffAmount", 30.0}});
        // An ordinary payment on the invoice: it lowers the balance by 400.
        put("ZQReceiptSub1", {{"DocNo", "RE1"}, {"DocDate", "2026/02/07"}, {"ArCode", ar}, {"InvoiceNo", "IV1"},
                              {"BillType", 0}, {"PayAmount", 400.0}});
        // BillType is 2 and InvoiceNo names the credit note CNH, so this line uses up a note
        // instead of paying an invoice, and raises the balance by 80.
        put("ZQReceiptSub1", {{"DocNo", "RE2"}, {"DocDate", "2026/02/08"}, {"ArCode", ar}, {"InvoiceNo", "CNH"},
                              {"BillType", 2}, {"PayAmount", 80.0}});
        put("ZQCreditNote", {{"DocNo", "CNH"}, {"DocDate", "2026/02/09"}, {"ArCode", ar}, {"ReturnMoney", 0},
                             {"NetDebtAmount", 80.0}, {"BillBalance", 80.0}, {"IsCompleteSave", 1}});
        // ReturnMoney is 1, which must keep this note out of both the movement and the open
        // documents.
        put("ZQCreditNote", {{"DocNo", "CNR"}, {"DocDate", "2026/02/09"}, {"ArCode", ar}, {"ReturnMoney", 1},
                             {"NetDebtAmount", 20.0}, {"BillBalance", 20.0}}); // refunded in money
        // Expected among the open documents but not in the movement, whose last row is CNH one day
        // earlier.
        put("ZQDebitNote1", {{"DocNo", "DNH"}, {"DocDate", "2026/02/10"}, {"ArCode", ar}, {"NetDebtAmount", 30.0},
                             {"BillBalance", 30.0}});
        // The two cheques differ in status, 0 and 1, and both are expected in the cheques grid.
        put("ZQChqIn", {{"DocNo", "CQ1"}, {"ChqNumber", "111"}, {"ArCode", ar}, {"Status", 0}, {"Amount", 250.0}});
        put("ZQChqIn", {{"DocNo", "CQ2"}, {"ChqNumber", "222"}, {"ArCode", ar}, {"Status", 1}, {"Amount", 250.0}});
        put("ZQItem", {{"Code", "I1"}, {"Name1", "Pencil"}});
        // Twelve lines, S01 to S12, against a grid that shows ten: S01 and S02 must fall off. The
        // padding to two digits also makes the dates valid.
        for (int i = 1; i <= 12; ++i)
            put("ZQArInvoiceSub", {{"DocNo", QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'))},
                                   {"DocDate", QStringLiteral("2026/02/%1").arg(i, 2, 10, QLatin1Char('0'))},
                                   {"ArCode", ar}, {"ItemCode", "I1"}, {"Qty", 2.0}, {"Price", 1.5}, {"Amount", 3.0}});
    }
    ZQScriptedUi ui;
};

TEST_P(PickersHistoryTest, CustomerMovementRunsFromTheBalanceBroughtForward)
{
    // The hostile text is the customer code itself, so the lookups behind the inquiry have to cope
    // with it.
    const QString ar = kHostile;
    customerDocuments(ar);
    CMyDlgArHistory dlg;
    QString period;
    run<CMyDlgArHistory>(dlg, [&](CMyDlgArHistory& d) {
        // Read while the dialog is open and before a code is given, so it shows the period the
        // dialog chose by itself.
        period = d.PeriodField->GetData();
        EXPECT_EQ(d.MovementGrid->GetRecordCount(), 0) << "nothing loads before a code is given";
        // The code is set from the program and no real focus change happens, so the handler for
        // leaving the field is called by hand.
        d.CodeField->SetData(ar); // typed, then the field is left
        d.OnKillFocusCode();
    });
    EXPECT_EQ(period, QStringLiteral("2")) << "the period of the work date";

    const QString sale = ZQRes("SALL_ITEM");
    // The balance in column 7 runs 500 + 1,000 = 1,500, stays there for IV2, then goes -100 =
    // 1,400, +30 = 1,430, -400 = 1,030, +80 = 1,110 and -80 = 1,030. An amount in column 5 adds
    // and one in column 6 takes off; IV2 is listed with both empty.
    const QStringList expected[] = {
        {"", "", "", "", ZQRes("SUM_FROM_COMPUTE"), "500.00", "", "500.00", ""},
        {XDateToShow("2026/02/03"), XDateToShow("2026/03/31"), "IV1", "", sale, "1,000.00", "", "1,500.00", "0"},
        {XDateToShow("2026/02/04"), XDateToShow("2026/03/31"), "IV2", "", "", "", "", "1,500.00", "0"},
        {XDateToShow("2026/02/05"), "", "CN1", "IV1", ZQRes("CREDITNOTE"), "", "100.00", "1,400.00", "0"},
        {XDateToShow("2026/02/06"), "", "DN1", "IV1", ZQRes("DEBITNOTE"), "30.00", "", "1,430.00", "0"},
        {XDateToShow("2026/02/07"), "", "RE1", "IV1", ZQRes("RECEIPT_PAY"), "", "400.00", "1,030.00", "0"},
        // A receipt's line using a credit note that stands open on its own
        // gives back what the note took off; the note takes it off on its date.
        {XDateToShow("2026/02/08"), "", "RE2", "CNH", ZQRes("AR_HISTORY_CREDIT_NOTE_USED"), "80.00", "", "1,110.00", "0"},
        {XDateToShow("2026/02/09"), "", "CNH", "", ZQRes("CREDITNOTE"), "", "80.00", "1,030.00", "0"},
    };
    // An assertion, so that the loop below never asks the grid for a row it does not have.
    ASSERT_EQ(dlg.MovementGrid->GetRecordCount(), int(std::size(expected)));
    for (int r = 0; r < int(std::size(expected)); ++r)
        EXPECT_EQ(gridRow(dlg.MovementGrid, r), expected[r]) << r;

    // Open documents, oldest first; the invoice carries its notes.
    EXPECT_EQ(gridColumn(dlg.OpenDocsGrid, 2), (QStringList{"IV1", "CNH", "DNH"}));
    // IV0 and IV2 have a balance of 0 and CNR was refunded in money, which leaves one invoice, one
    // credit note and one debit note.
    EXPECT_EQ(gridColumn(dlg.OpenDocsGrid, 4), (QStringList{ZQRes("SALE_ITEM"), ZQRes("CREDITNOTE"), ZQRes("DEBITNOTE")}));
    // Columns 6 and 7 are the invoice's notes: 30.00 from DN1 and 100.00 from CN1 alone, since CN9
    // is cancelled.
    EXPECT_EQ(gridRow(dlg.OpenDocsGrid, 0).mid(5), (QStringList{"1,000.00", "30.00", "100.00", "0.00", "1,000.00", "0"}));
    // A note carries no notes of its own, so these two cells are empty and not 0.00.
    EXPECT_EQ(gridRow(dlg.OpenDocsGrid, 1).mid(6, 2), (QStringList{"", ""}));

    // The cheques the summary counts on hand: in hand, and deposited until cleared.
    EXPECT_EQ(gridColumn(dlg.ChequesGrid, 2), (QStringList{"111", "222"}));
    // Newest first and cut off after ten, so S12 leads and S03 ends the list.
    EXPECT_EQ(gridColumn(dlg.LastSalesGrid, 1), (QStringList{"S12", "S11", "S10", "S09", "S08", "S07", "S06", "S05", "S04", "S03"}));
    EXPECT_EQ(gridRow(dlg.LastSalesGrid, 0).mid(2), (QStringList{"I1", "Pencil", "2.00", "1.50", "0.00", "3.00"}));
    const QStringList summary = listTexts(dlg.SummaryList);
    // Asserted because the checks below index up to 9.
    ASSERT_EQ(summary.size(), 10);
    EXPECT_EQ(summary[0], QStringLiteral("Second name"));
    EXPECT_EQ(summary[4], ZQRes("CREDIT") + " 1,000.00");
    EXPECT_EQ(summary[9], ZQRes("AR_GROUP_CODE") + " G1");
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Each open invoice shows the sums of its own debit and credit notes: not
// another invoice's, not another customer's under the same invoice number,
// not a cancelled note's; an invoice without notes shows 0.00.
TEST_P(PickersHistoryTest, EachOpenInvoiceCarriesTheSumsOfItsOwnNotes)
{
    const QString ar = QStringLiteral("C-NOTES");
    put("ZQAR", {{"Code", ar}, {"Name1", "Notes"}});
    // The three invoices are alike but for number and date, so differences in the note columns can
    // come only from the notes.
    auto invoice = [&](const char* no, const char* date) {
        put("ZQArInvoice", {{"DocNo", no}, {"DocDate", date}, {"DueDate", "2026/03/31"}, {"ArCode", ar}, {"BillType", 1},
                            {"NetDebtAmount", 500.0}, {"BillBalance", 500.0}, {"IsCancel", 0}, {"IsCompleteSave", 1}});
    };
    invoice("IVA", "2026/02/01");
    invoice("IVB", "2026/02/02");
    invoice("IVC", "2026/02/03");
    // The two note tables name their number column differently, so each entry carries the column
    // along with the table.
    struct Note {
        const char* table;
        const char* numberColumn;
        const char* no;
        const char* customer;
        const char* invoice;
        double amount;
        int cancelled;
    };
    // IVA adds up 10.00 + 5.25 = 15.25 in debit notes, and its credit stays 0.00 because CX1
    // belongs to another customer. IVB has 7.00 and 40.00, the 400.00 being cancelled. IVC has
    // just another customer's DX1, so both its sums are 0.00.
    const Note notes[] = {
        {"ZQInvDebitNote1", "DebitNoteNo", "DA1", "C-NOTES", "IVA", 10.0, 0},
        {"ZQInvDebitNote1", "DebitNoteNo", "DA2", "C-NOTES", "IVA", 5.25, 0},
        {"ZQInvDebitNote1", "DebitNoteNo", "DB1", "C-NOTES", "IVB", 7.0, 0},
        {"ZQInvDebitNote1", "DebitNoteNo", "DX1", "C-OTHER", "IVC", 90.0, 0},
        {"ZQInvCreditNote", "CreditNoteNo", "CB1", "C-NOTES", "IVB", 40.0, 0},
        {"ZQInvCreditNote", "CreditNoteNo", "CB2", "C-NOTES", "IVB", 400.0, 1},
        {"ZQInvCreditNote", "CreditNoteNo", "CX1", "C-OTHER", "IVA", 60.0, 0},
    };
    for (const Note& n : notes)
        put(n.table, {{n.numberColumn, n.no}, {"DocDate", "2026/02/05"}, {"ArCode", n.customer}, {"InvoiceNo", n.invoice},
                      {"ReturnStatus", 1}, {"DiffAmount", n.amount}, {"IsCancel", n.cancelled}});
    CMyDlgArHistory dlg;
    run<CMyDlgArHistory>(dlg, [&](CMyDlgArHistory& d) {
        d.CodeField->SetData(ar);
        d.OnKillFocusCode();
    });
    // The order is asserted because the loop below pairs row r with entry r of the expected sums.
    ASSERT_EQ(gridColumn(dlg.OpenDocsGrid, 2), (QStringList{"IVA", "IVB", "IVC"}));
    const QStringList debit{"15.25", "7.00", "0.00"}, credit{"0.00", "40.00", "0.00"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(gridRow(dlg.OpenDocsGrid, r).mid(6, 2), (QStringList{debit[r], credit[r]})) << r;
        const QString no = gridRow(dlg.OpenDocsGrid, r).at(2);
        // The sums asked for one invoice at a time must agree with the grid, in value and in
        // number format.
        EXPECT_EQ(dlg.GetDebitNoteSum(ar, no), debit[r]) << "the sum one invoice is asked for, the same";
        EXPECT_EQ(dlg.GetCreditNoteSum(ar, no), credit[r]);
    }
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(PickersHistoryTest, PresetCustomerLoadsAtOnceAndPeriodArrowsStayInsideThePeriods)
{
    customerDocuments(QStringLiteral("C1"));
    CMyDlgArHistory dlg;
    // Set before the dialog opens, which must then load without OnKillFocusCode being called.
    dlg.CustomerCode = QStringLiteral("C1");
    struct Case {
        QString before;
        int delta;
        QString after;
    };
    // A delta of -1 moves to the later period and 1 to the earlier one, so "1" with -1 gives "2".
    // At either end the number stays put. An empty field becomes "1" with -1 and stays empty with
    // 1.
    const Case cases[] = {
        {"", -1, "1"}, {"1", -1, "2"}, {"2", -1, "2"}, {"2", 1, "1"}, {"1", 1, "1"}, {"", 1, ""},
    };
    run<CMyDlgArHistory>(dlg, [&](CMyDlgArHistory& d) {
        // The brought-forward row and the seven documents of period 2, as in the movement test.
        EXPECT_EQ(d.MovementGrid->GetRecordCount(), 8) << "loaded at once for the preset customer";
        for (const Case& c : cases) {
            d.PeriodField->SetData(c.before);
            d.OnDeltaPosPeriod(c.delta);
            EXPECT_EQ(d.PeriodField->GetData(), c.after) << c.before.toStdString() << " " << c.delta;
        }
        // The arrows change the number only; SHOW loads the period: period 1 has the brought-forward row only.
        d.PeriodField->SetData(QStringLiteral("1"));
        // Called in place of the button, since setting the number alone loads nothing.
        d.LoadMovement();
        // The row without a number is the balance brought forward; IV0 follows because its date
        // falls in January.
        EXPECT_EQ(gridColumn(d.MovementGrid, 2), (QStringList{"", "IV0"}));
        // A period beyond the last is refused and kept.
        d.PeriodField->SetData(QStringLiteral("7"));
        // The check reports the number but must not correct it, so the user can still see what was
        // typed.
        d.CheckPeriod();
        EXPECT_EQ(d.PeriodField->GetData(), QStringLiteral("7"));
        // Without a customer the parts are left as they were.
        d.CodeField->SetData(QString());
        // With the code emptied the load ends in a message, and the three documents of C1 stay in
        // the grid.
        d.LoadOpenDocuments();
        EXPECT_EQ(d.OpenDocsGrid->GetRecordCount(), 3);
    });
    // The complete list in order: the bad period, then the missing customer. The arrows held at
    // the first and last period add no message.
    EXPECT_EQ(ui.Messages(), (QStringList{ZQRes("PERIOD_LESSORMORE_INSERTNEW"), ZQRes("PLEASE_INSERT_AR")}));
}

TEST_P(PickersHistoryTest, ItemSummaryStockSuppliersAndLots)
{
    // The quote in the code tests the lookups, and the empty Name1 makes the summary use Name2.
    // The sale unit XX gets no unit record below, so it must appear as the bare code, while PCS
    // appears with its name.
    put("ZQItem", {{"Code", "I'1"}, {"Name1", ""}, {"Name2", "Widget"}, {"CostType", 2}, {"StandardCost", 12.5},
                   {"UnitType", 2}, {"OppositeUnit", "BOX"}, {"StockQty", 0.0}, {"AverageCost", 3.0},
                   {"DefStkUnitCode", "PCS"}, {"DefSaleUnitCode", "XX"}, {"ExceptTax", 0}, {"BasePrice", 2.25}});
    put("ZQItemUnit", {{"Code", "BOX"}, {"Name", "Box"}});
    put("ZQItemUnit", {{"Code", "PCS"}, {"Name", "Piece"}});
    put("ZQWarehouse", {{"Code", "W1"}, {"Name", "Main"}});
    put("ZQShelf", {{"Code", "S1"}, {"Name", "Front"}, {"WHCode", "W1"}});
    // A shelf code kept in a third warehouse too, by another name: each row's
    // shelf is named as its own warehouse names it.
    put("ZQShelf", {{"Code", "S1"}, {"Name", "Yard"}, {"WHCode", "W3"}});
    // The locations go in as W2, W3, W1 and are expected sorted by warehouse. W2 and W3 have no
    // warehouse record, so their codes stand without a name.
    put("ZQSTKLocation", {{"ItemCode", "I'1"}, {"WHCode", "W2"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 0.0}});
    put("ZQSTKLocation", {{"ItemCode", "I'1"}, {"WHCode", "W3"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 2.0}});
    put("ZQSTKLocation", {{"ItemCode", "I'1"}, {"WHCode", "W1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 1234.5}});
    put("ZQItemSupplier", {{"ItemCode", "I'1"}, {"ApCode", "V1"}, {"BuyPrice", 9.75}, {"UnitCode", "BOX"}});
    // The average cost expected for L2 is 10.00 / 4.00 = 2.50. L1 has no quantity to divide by and
    // must show "-". They are inserted in reverse of the expected order.
    put("ZQLotMaster", {{"ItemCode", "I'1"}, {"LotNumber", "L2"}, {"WHCode", "W1"}, {"BalQty", 4.0}, {"BalAmount", 10.0}});
    put("ZQLotMaster", {{"ItemCode", "I'1"}, {"LotNumber", "L1"}, {"WHCode", "W1"}, {"BalQty", 0.0}, {"BalAmount", 0.0}});

    // The same item is read twice, with costs shown and then hidden. The setting changes before
    // each new dialog is built, so neither pass relies on a refresh.
    for (int showCost : {1, 0}) {
        ZQInquiryShowCost() = showCost;
        CMyDlgItemHistory dlg;
        run<CMyDlgItemHistory>(dlg, [](CMyDlgItemHistory& d) {
            d.CodeField->SetData(QStringLiteral("I'1"));
            d.OnKillFocusCode();
        });
        const QStringList lines = listTexts(dlg.SummaryList);
        auto line = [](const char* key, const QString& v) { return ZQRes(key) + "  " + v; };
        // A lower bound, because the number of summary lines may differ between the two passes;
        // indexes 0 to 7 are read below.
        ASSERT_GE(lines.size(), 8);
        EXPECT_EQ(lines.mid(0, 7),
                  (QStringList{line("ITEMCODE", "I'1"), line("ITEMNAME2", "Widget"), line("StockType", ZQRes("GOODS")),
                               line("COSTTYPE", ZQRes("STANDARDCOST")), line("STANDARDCOST", "12.50"),
                               line("UNITCODE", ZQRes("OPPOSITEUNIT")), line("OPPOSITEUNIT", "Box")}));
        EXPECT_EQ(lines[7], ZQRes("TAXCASE"));
        // A quantity of zero reads "-" and not "0.00".
        EXPECT_TRUE(lines.contains(line("QTY", "-")));
        EXPECT_TRUE(lines.contains(line("STOCKUNIT", "PCS/Piece")));
        EXPECT_TRUE(lines.contains(line("SALEUNIT", "XX")));
        EXPECT_TRUE(lines.contains(line("BASEPRICE", "2.25")));
        // Compares presence with the setting, so the line must be there in the first pass and
        // missing in the second.
        EXPECT_EQ(lines.contains(line("AVENGECOST", "3.00")), showCost == 1);

        EXPECT_EQ(gridRow(dlg.LocationGrid, 0), (QStringList{"W1/Main", "S1/Front", "PCS/Piece", "1,234.50"}));
        // W2 has no shelf record of its own, so the name Front comes from another warehouse's S1.
        // W3 below has its own and shows Yard.
        EXPECT_EQ(gridRow(dlg.LocationGrid, 1), (QStringList{"W2", "S1/Front", "PCS/Piece", "-"}));
        EXPECT_EQ(gridRow(dlg.LocationGrid, 2), (QStringList{"W3", "S1/Yard", "PCS/Piece", "2.00"}));
        // Hiding costs blanks the cell and keeps the column, so the column numbers are the same in
        // both passes.
        EXPECT_EQ(gridColumn(dlg.SupplierGrid, 2), QStringList{showCost ? "9.75" : ""});
        EXPECT_EQ(gridColumn(dlg.LotGrid, 0), (QStringList{"L1", "L2"}));
        // With costs hidden even the "-" of the empty lot goes, leaving both cells blank.
        EXPECT_EQ(gridColumn(dlg.LotGrid, 8), (showCost ? QStringList{"-", "2.50"} : QStringList{"", ""}));
        EXPECT_EQ(gridColumn(dlg.LotGrid, 9), (showCost ? QStringList{"-", "10.00"} : QStringList{"", ""}));
    }

    // An unknown item empties everything.
    CMyDlgItemHistory none;
    run<CMyDlgItemHistory>(none, [](CMyDlgItemHistory& d) {
        // A known item is loaded first, so the empty lists afterwards show that the old content
        // was removed and not merely never loaded.
        d.Reload(QStringLiteral("I'1"));
        d.Reload(QStringLiteral("NOPE"));
    });
    EXPECT_EQ(none.SummaryList->count(), 0);
    // The three counts are added because their sum is 0 only when each grid is empty.
    EXPECT_EQ(none.LotGrid->GetRecordCount() + none.LocationGrid->GetRecordCount() + none.SupplierGrid->GetRecordCount(), 0);
    // Neither the known items nor the unknown one may raise a message.
    EXPECT_TRUE(ui.Messages().isEmpty());
}

ZQ_INSTANTIATE_DB_TEST(PickersHistoryTest);
