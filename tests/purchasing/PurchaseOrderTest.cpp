// The purchase order as a buyer keys it: a table of orders (VAT added and
// included, a line discount, exempt goods), each saved, reopened, edited, then
// cancelled or deleted; after every step the stored totals, the lines and the
// quantity on order the stock engine keeps. Then the approved request taken
// into two orders, the states that keep an order from being changed, and the
// rules of the line engine and the supplier's terms.

#include "CZQTableItem.h"
#include "PurchaseFixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Adds nothing of its own: the form, keyHeader, typeCell, takeApproved and the database readers
// are inherited, and the empty class gives the TEST_P cases below a suite name.
class PurchaseOrderTest : public PurchaseFixture {};

// One order line as text, typed cell by cell, so the form's own parsing of quantities and of a
// discount such as "10%" is part of what is tested.
struct Line {
    const char* item;
    const char* qty;
    const char* discount; // typed line discount, or empty
};
// What is keyed and what must be stored. With taxType 0 the net is itemTotal + vat + exempt; with
// taxType 1 the VAT already lies inside itemTotal and is not added again.
struct OrderCase {
    const char* name;
    int taxType;
    std::vector<Line> lines;
    // itemTotal leaves exempt goods out: two pens and a book give 12 here and 20 under exempt, and
    // VAT is worked out on the 12 alone.
    double itemTotal, vat, exempt, net;
    // The edit step adds one to the first line and expects pens + 1, so the first line of a case
    // has to be the pens.
    double pens; // on order once saved
    // The word "cancel" cancels the order; any other word takes the delete branch.
    const char* undo;
};

// A pen costs 6.00 and VAT is 7%. Ten pens make 60 and 4.20 is added: 64.20. Less 10% they make
// 54, and the VAT inside it is 54 * 7 / 107 = 3.53, so the net stays 54. Two pens and a book: 12 +
// 0.84 + 20 = 32.84.
const OrderCase kOrders[] = {
    {"VAT added", 0, {{"PEN", "10", ""}}, 60, 4.20, 0, 64.20, 10, "cancel"},
    {"VAT included with a line discount", 1, {{"PEN", "10", "10%"}}, 54, 3.53, 0, 54, 10, "delete"},
    {"pens and an exempt book", 0, {{"PEN", "2", ""}, {"BOOK", "1", ""}}, 12, 0.84, 20, 32.84, 2, "cancel"},
};

TEST_P(PurchaseOrderTest, OrdersSavedEditedAndUndoneKeepTheQuantityOnOrder)
{
    // Each case takes a new number (PO0001, PO0002, PO0003), since a cancelled order keeps its row
    // and its number.
    int n = 0;
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("PO%1").arg(++n, 4, 10, QLatin1Char('0'));
        keyHeader(no);
        EXPECT_EQ(form->GetDlgItemText(PO::IDC_SUPPLIERNAME), "Supplier One");
        choose(PO::IDC_TAXTYPE, c.taxType);
        // The item is typed first because it brings the supplier's price, line discount and
        // warehouse into the row; a discount of the case's own is typed after that.
        for (size_t i = 0; i < c.lines.size(); ++i) {
            typeCell(PO::ColItem, int(i), c.lines[i].item);
            typeCell(PO::ColQty, int(i), c.lines[i].qty);
            // An empty discount is not typed at all, so the cell keeps whatever the item brought.
            if (*c.lines[i].discount)
                typeCell(PO::ColDiscount, int(i), c.lines[i].discount);
        }
        ASSERT_EQ(form->Grid()->GetRecordCount(), int(c.lines.size()));
        // The totals on the form are compared as formatted text before anything is saved; the
        // stored ones further down are compared as numbers.
        EXPECT_EQ(form->GetDlgItemText(PO::IDC_SUMITEM), MoneyType(c.itemTotal, 2));
        EXPECT_EQ(form->GetDlgItemText(PO::IDC_NET), MoneyType(c.net, 2));
        // RecSave answers 1 when the order was written and 0 when it was refused. A failed ASSERT
        // leaves the whole test, so the remaining cases are not run either.
        ASSERT_EQ(form->RecSave(), 1) << told(ui);

        // A condition that the counts below extend with AND, for the header and the line table
        // alike.
        const QString key = QStringLiteral("DocNo = '%1'").arg(no);
        // A new order is completely saved and has both states at 0; a cancel moves PoStatus to 4.
        EXPECT_EQ(count("ZQPurchaseOrder", key + " AND IsCompleteSave = 1 AND BillStatus = 0 AND PoStatus = 0"), 1);
        EXPECT_DOUBLE_EQ(num("SELECT SumOfItemAmount FROM ZQPurchaseOrder WHERE DocNo = ?", {no}), c.itemTotal);
        EXPECT_DOUBLE_EQ(num("SELECT TaxAmount FROM ZQPurchaseOrder WHERE DocNo = ?", {no}), c.vat);
        EXPECT_DOUBLE_EQ(num("SELECT ExceptTaxAmount FROM ZQPurchaseOrder WHERE DocNo = ?", {no}), c.exempt);
        EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQPurchaseOrder WHERE DocNo = ?", {no}), c.net);
        EXPECT_DOUBLE_EQ(num("SELECT ExChangeRate FROM ZQPurchaseOrder WHERE DocNo = ?", {no}), 1) << "no rate keyed";
        // Nothing has been received yet, so the remaining quantity of each line must equal the
        // ordered one; a single line that differs makes the count fall short.
        EXPECT_EQ(count("ZQPurchaseOrderSub", key + " AND RemainQty = Qty AND PackingRate1 = 1"), long(c.lines.size()));
        // 2026/04/05 is 30 days after the lead date 2026/03/06 checked next, the same number as
        // the supplier's 30 credit days.
        EXPECT_EQ(scalar("SELECT DueDate FROM ZQPurchaseOrder WHERE DocNo = ?", {no}), "2026/04/05");
        EXPECT_EQ(scalar("SELECT LeadDate FROM ZQPurchaseOrder WHERE DocNo = ?", {no}), "2026/03/06");
        EXPECT_DOUBLE_EQ(onOrder("PEN"), c.pens);
        // The transaction log tells the work by docmode: 1 for a new order, 2 for an edit, 3 for a
        // cancel or a delete. One row is expected for each.
        EXPECT_EQ(count("doctrans", QStringLiteral("docno = '%1' AND doctype = 3 AND docmode = 1").arg(no)), 1);
        EXPECT_EQ(count("ProcessStock"), 0) << "costed at once";
        expectStockSound(std::string(c.name) + ", saved");

        // Reopened as stored, then one pen more.
        ASSERT_EQ(form->LoadRecord(no), 1);
        EXPECT_EQ(form->GetDlgItemText(PO::IDC_NET), MoneyType(c.net, 2));
        EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(PO::IDC_TAXTYPE)->GetComboIndex(), c.taxType);
        ASSERT_EQ(form->Grid()->GetRecordCount(), int(c.lines.size()));
        // The discount must come back as the word that was typed, "10%", and not as the amount it
        // made.
        EXPECT_EQ(form->Grid()->GetData(PO::ColDiscount, 0), c.lines[0].discount);
        // The new quantity is made from the text of the case, so quantities in the table have to
        // be whole numbers: toInt would turn "2.5" into 0.
        typeCell(PO::ColQty, 0, QString::number(QString::fromLatin1(c.lines[0].qty).toInt() + 1));
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        // The old quantity must be given back before the new one counts: an order of 10 edited to
        // 11 leaves 11 on order, where adding without the take-back would leave 21.
        EXPECT_DOUBLE_EQ(onOrder("PEN"), c.pens + 1);
        EXPECT_EQ(count("ZQPurchaseOrderSub", key), long(c.lines.size())) << "the lines replaced, not added";
        EXPECT_EQ(count("doctrans", QStringLiteral("docno = '%1' AND docmode = 2").arg(no)), 1);
        expectStockSound(std::string(c.name) + ", edited");

        // Undone: nothing is on order any more.
        ASSERT_EQ(form->LoadRecord(no), 1);
        // The two ways ask differently: a cancel wants the word YES typed, a delete a Yes button.
        // The answer is queued before the command, which asks while it runs.
        if (QLatin1String(c.undo) == QLatin1String("cancel")) {
            ui.AnswerText(QStringLiteral("YES"));
            ASSERT_TRUE(form->OnCommand(PO::CMD_CANCEL));
            // A cancel keeps the header and its lines and only marks them, while a delete leaves
            // no row in either table.
            EXPECT_EQ(count("ZQPurchaseOrder", key + " AND IsCancel = 1 AND PoStatus = 4"), 1) << told(ui);
            EXPECT_EQ(count("ZQPurchaseOrderSub", key + " AND IsCancel = 1 AND IsProcess = 0"), long(c.lines.size()));
        } else {
            ui.Answer(IDYES);
            ASSERT_EQ(form->RecDelete(), 1) << told(ui);
            EXPECT_EQ(count("ZQPurchaseOrder", key), 0);
            EXPECT_EQ(count("ZQPurchaseOrderSub", key), 0);
        }
        // The pens expected of the next case are a total and not a difference, so each case has to
        // end with nothing on order.
        EXPECT_DOUBLE_EQ(onOrder("PEN"), 0);
        EXPECT_DOUBLE_EQ(onOrder("BOOK"), 0);
        EXPECT_EQ(count("doctrans", QStringLiteral("docno = '%1' AND docmode = 3").arg(no)), 1);
        expectStockSound(std::string(c.name) + ", " + c.undo);
    }
}

TEST_P(PurchaseOrderTest, ApprovedRequestTakenInTwoOrdersIsRecountedFromTheOrders)
{
    ZQScriptedUi ui;
    keyHeader("PO0101");
    takeApproved(0, 0, "6");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(approvedLeft(0), 4);
    EXPECT_DOUBLE_EQ(approvedLeft(1), 4);
    // The approval stays open at 0 while any of its lines has something left, and turns to 1 only
    // when both the pens and the books are used up.
    EXPECT_EQ(approvalStatus(), 0);
    // The three references are read as one text, so a wrong or missing one fails the comparison.
    // Together they lead from the order line back to the approval, the request and the request's
    // line.
    EXPECT_EQ(scalar("SELECT ConfirmNo || '/' || StkReqNo || '/' || RefLineNumber FROM ZQPurchaseOrderSub WHERE DocNo = 'PO0101'"),
              "AP1/PR1/0");

    // The rest of the pens and all the books: nothing of the approval is left.
    keyHeader("PO0102");
    takeApproved(0, 0, "4");
    takeApproved(1, 1, "4");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(approvedLeft(0), 0);
    EXPECT_DOUBLE_EQ(approvedLeft(1), 0);
    EXPECT_EQ(approvalStatus(), 1);
    // Both orders count: 6 pens from PO0101 and 4 from PO0102.
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 10);

    // Saving the second order again takes nothing twice.
    ASSERT_EQ(form->LoadRecord("PO0102"), 1);
    // The reference sits in a shadow cell, so loading has to restore it for the save that follows
    // to know which approval the line draws on.
    EXPECT_EQ(form->Grid()->GetShadowData(PO::ShConfirmNo, 1), "AP1");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    // Subtracting the 4 pens a second time would show -4; recounting from the stored orders gives
    // 0 again.
    EXPECT_DOUBLE_EQ(approvedLeft(0), 0);
    EXPECT_EQ(approvalStatus(), 1);

    // A third order may not take what is no longer there.
    keyHeader("PO0103");
    takeApproved(0, 0, "1");
    // One pen against 0 left is refused, and the refusal must come before any header is written.
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'PO0103'"), 0);
    EXPECT_DOUBLE_EQ(approvedLeft(0), 0);

    // Cancelling the first order frees its pens; deleting the second frees the rest.
    ASSERT_EQ(form->LoadRecord("PO0101"), 1);
    // The typed YES is queued first, as in the order table above.
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnCommand(PO::CMD_CANCEL));
    // Only the 4 pens of PO0102 still count, so 10 - 4 = 6 are free, and the approval is open
    // again.
    EXPECT_DOUBLE_EQ(approvedLeft(0), 6) << told(ui);
    EXPECT_EQ(approvalStatus(), 0);
    ASSERT_EQ(form->LoadRecord("PO0102"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    // With both orders gone the approval has its full 10 pens and 4 books back.
    EXPECT_DOUBLE_EQ(approvedLeft(0), 10);
    EXPECT_DOUBLE_EQ(approvedLeft(1), 4);
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 0);
    expectStockSound("approval given back");
}

// What a stored order has become, and what the buyer is told for each work.
struct StateCase {
    const char* name;
    const char* change; // run on the stored order PO0201
    const char* save;   // message of a save (nullptr: the save goes through)
    // Delete and cancel have no nullptr case: each state in the table refuses both, with a message
    // of its own.
    const char* del;
    const char* cancel;
};
// The first two states exist only as rows of other documents, with the order itself unchanged, so
// the form has to look there. The others are marks on the order's header. "partly received" is the
// one state in which a save may still go through.
const StateCase kStates[] = {
    {"voided line against it", "INSERT INTO ZQPOVoidSub (DocNo, PONo, ItemCode, VoidQty) VALUES ('VD1', 'PO0201', 'PEN', 1)",
     "NOT_EDIT_BILLBALANCE", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL"},
    {"received against", "INSERT INTO ZQAPInvoiceSub (DocNo, PORefNo, ItemCode, Qty) VALUES ('GR1', 'PO0201', 'PEN', 1)",
     "NOT_EDIT_BILLBALANCE", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL"},
    {"partly received", "UPDATE ZQPurchaseOrder SET PoStatus = 3", nullptr, "NOT_DELETE_PO", "CANNOT_CANCEL"},
    {"received in full", "UPDATE ZQPurchaseOrder SET PoStatus = 2, BillStatus = 1", "NOT_EDIT_BILLBALANCE", "NOT_DELETE_PO",
     "CANNOT_CANCEL"},
    {"approved", "UPDATE ZQPurchaseOrder SET IsConfirm = 1", "NOT_SAVE_ISCONFIRM", "NOT_DELETE_ISCONFIRM", "CANNOT_CANCEL"},
    {"cancelled", "UPDATE ZQPurchaseOrder SET IsCancel = 1, PoStatus = 4", "NOT_SAVE_ISCANCEL", "NOT_DELETE_ISCANCEL",
     "MSG_CANNOT_CANCEL"},
};

TEST_P(PurchaseOrderTest, UsedReceivedApprovedOrCancelledOrdersStayAsTheyAre)
{
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // Each case reuses PO0201, and most changes are UPDATEs without a WHERE, so the tables
        // must hold this one order only. A void or receipt row left over would also block the next
        // case. The rows go by plain SQL, past the form, and this test checks no quantity on
        // order.
        exec("DELETE FROM ZQPOVoidSub");
        exec("DELETE FROM ZQAPInvoiceSub");
        exec("DELETE FROM ZQPurchaseOrder");
        exec("DELETE FROM ZQPurchaseOrderSub");
        keyHeader("PO0201");
        typeCell(PO::ColItem, 0, "PEN");
        typeCell(PO::ColQty, 0, "5");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        // The change comes after the save and before the load, as if another document had used the
        // order in the meantime.
        exec(QString::fromLatin1(c.change));

        ASSERT_EQ(form->LoadRecord("PO0201"), 1);
        typeCell(PO::ColQty, 0, "6");
        // Drops what loading and typing may have said, so that the last message belongs to the
        // save.
        ui.Clear();
        if (c.save) {
            EXPECT_EQ(form->RecSave(), 0);
            EXPECT_EQ(ui.LastMessage(), ZQRes(c.save));
            // The typed 6 must not have reached the table: the stored quantity is still 5.
            EXPECT_DOUBLE_EQ(num("SELECT Qty FROM ZQPurchaseOrderSub WHERE DocNo = 'PO0201'"), 5);
        } else {
            // Only more may be ordered on a partly received order, never less.
            EXPECT_EQ(form->RecSave(), 1) << told(ui);
            EXPECT_DOUBLE_EQ(num("SELECT Qty FROM ZQPurchaseOrderSub WHERE DocNo = 'PO0201'"), 6);
            // Its places and unit, shown as "code/name", are stored as their codes.
            EXPECT_EQ(scalar("SELECT WHCode FROM ZQPurchaseOrderSub WHERE DocNo = 'PO0201'").trimmed(), "WH1");
            EXPECT_EQ(scalar("SELECT UnitCode FROM ZQPurchaseOrderSub WHERE DocNo = 'PO0201'").trimmed(),
                      scalar("SELECT DefBuyUnitCode FROM ZQItem WHERE Code = 'PEN'").trimmed());
            // Loaded again so that the stored 6 is what the next edit is measured against; going
            // down to 4 is then refused.
            ASSERT_EQ(form->LoadRecord("PO0201"), 1);
            typeCell(PO::ColQty, 0, "4");
            ui.Clear();
            EXPECT_EQ(form->RecSave(), 0);
            // The refusal is two texts joined by a line break, so both have to match.
            EXPECT_EQ(ui.LastMessage(), ZQRes("EDIT_POREFNO") + "\n" + ZQRes("EDIT_NEWQTY"));
        }

        // A fresh load throws away the refused edit, so delete and cancel are tried on the order
        // as it is stored.
        ASSERT_EQ(form->LoadRecord("PO0201"), 1);
        ui.Clear();
        EXPECT_EQ(form->RecDelete(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(c.del));
        ui.Clear();
        // OnCommand answers true because the command was recognised, even though the cancel is
        // refused; the refusal shows only in the message.
        ASSERT_TRUE(form->OnCommand(PO::CMD_CANCEL));
        EXPECT_EQ(ui.LastMessage(), ZQRes(c.cancel));
        EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'PO0201'"), 1);
        // Holds for the "cancelled" state too: its change marks the header alone, so an unmarked
        // line shows that the refused command did not touch the lines.
        EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO0201' AND IsCancel = 0"), 1);
    }
}

// The opposite of the delete in the order table: the question is asked, No is answered, RecDelete
// returns 0, and neither the line nor the 3 pens on order change.
TEST_P(PurchaseOrderTest, AnsweringNoToTheDeleteQuestionKeepsTheOrder)
{
    ZQScriptedUi ui;
    keyHeader("PO0301");
    typeCell(PO::ColItem, 0, "PEN");
    typeCell(PO::ColQty, 0, "3");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("PO0301"), 1);
    ui.Answer(IDNO);
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CONFIRM_DELETEDATA"));
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO0301'"), 1);
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 3);
}

TEST_P(PurchaseOrderTest, HeaderChecksRefuseAnIncompleteOrder)
{
    // Each case leaves out just one thing, so the message can only come from that check: a line
    // without a supplier, then a supplier without a line.
    const struct {
        const char* name;
        const char* supplier;
        bool line;
        const char* told;
    } cases[] = {
        {"no supplier", "", true, "CANNOT_SAVE_NOTAPCODE"},
        {"no lines", "S1", false, "CANNOT_SAVE_NOTITEM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        keyHeader("PO0401", QString::fromLatin1(c.supplier));
        if (c.line) {
            typeCell(PO::ColItem, 0, "PEN");
            typeCell(PO::ColQty, 0, "1");
        }
        // Keying an empty supplier may bring messages of its own; they are cleared so that the
        // first one left is the save's.
        ui.Clear();
        EXPECT_EQ(form->RecSave(), 0);
        // The first message is the one wanted here. value(0) gives an empty text when there was
        // none, so the check fails instead of reading past the end of the list.
        EXPECT_EQ(ui.Messages().value(0), ZQRes(c.told));
        EXPECT_EQ(count("ZQPurchaseOrder"), 0);
    }
    // A supplier that is not on file is refused as it is typed.
    ZQScriptedUi ui;
    keyHeader("PO0402", "NOSUCH");
    EXPECT_EQ(ui.LastMessage(), ZQRes("SET_APCODE_WRONG"));
    // The refused code is also taken out of the field, so it cannot be saved later by mistake.
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_SUPPLIER), "");
}

// The line engine's amounts: quantity, price, discount word, tax type and the
// per-unit discount rule.
struct LineCase {
    const char* name;
    bool perUnit;
    // exceptTax 1 marks the item as exempt, and its amount then holds no VAT even on an order with
    // VAT included.
    int taxType, exceptTax;
    double rate;
    const char* qty;
    const char* price;
    const char* word;
    const char* typedAmount; // typed into the amount cell (the price left empty), or empty
    // amount is what remains after the discount, discount is what was taken off, and net is the
    // amount without any VAT inside it.
    double amount, discount, net;
    double price2; // the price afterwards
};
// 3 * 100 less 10% is 270, and 3 * (100 - 10) is 270 as well. With VAT included 107 * 100 / 107
// gives a net of 100, but an exempt item or a rate of 1 leaves the net at 107. A typed amount of
// 50 over 4 gives a price of 12.50, and over a quantity of 0 a price of 0, with no division.
const LineCase kLines[] = {
    {"discount off the line", false, 0, 0, 7, "3", "100", "10%", "", 270, 30, 270, 100},
    {"discount off each unit", true, 0, 0, 7, "3", "100", "10%", "", 270, 30, 270, 100},
    {"VAT included", false, 1, 0, 7, "1", "107", "", "", 107, 0, 100, 107},
    {"VAT included, exempt item", false, 1, 1, 7, "1", "107", "", "", 107, 0, 107, 107},
    {"VAT included at a rate of 1", false, 1, 0, 1, "1", "107", "", "", 107, 0, 107, 107},
    {"amount typed, price derived", false, 0, 0, 7, "4", "", "", "50", 50, 0, 50, 12.5},
    {"amount typed without a quantity", false, 0, 0, 7, "0", "", "", "50", 50, 0, 50, 0},
};

TEST_P(PurchaseOrderTest, LineEngineWorksOutAmountsDiscountsAndNet)
{
    CBInputListWnd* g = form->Grid();
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        // The grid is shared by all cases; a new row keeps the cells and shadow values of the
        // previous case out of this one.
        g->DeleteContents();
        g->AppendRow();
        // The cells are set directly and not typed, and RecalcLine is then called by hand with the
        // rules and the document state of the case.
        g->SetData("PEN", PO::ColItem, 0);
        g->SetData(c.qty, PO::ColQty, 0);
        g->SetData(c.price, PO::ColPrice, 0);
        g->SetData(c.word, PO::ColDiscount, 0);
        g->SetShadowData(QString::number(c.exceptTax), PO::ShExceptTax, 0);
        ZQPurchaseRules rules;
        rules.perUnitDiscount = c.perUnit;
        ZQPurchaseDocState doc;
        doc.taxType = c.taxType;
        doc.taxRate = c.rate;
        // A rate other than 1 keeps the home amount apart from the net: a net of 100 must become
        // 200.
        doc.exchangeRate = 2;
        // The column tells the engine which cell was changed: from the quantity it works out the
        // amount, from the amount it works back to the price.
        int column = PO::ColQty;
        if (*c.typedAmount) {
            g->SetData(c.typedAmount, PO::ColAmount, 0);
            column = PO::ColAmount;
        }
        form->Lines().RecalcLine(0, column, doc, rules);
        EXPECT_DOUBLE_EQ(MoneyValue(g->GetData(PO::ColAmount, 0), 2), c.amount);
        // The discount amount is compared only where the engine worked the amount out itself.
        if (!*c.typedAmount)
            EXPECT_EQ(g->GetShadowData(PO::ShDiscountAmount, 0), MoneyType(c.discount, 2));
        EXPECT_EQ(g->GetShadowData(PO::ShNetAmount, 0), MoneyType(c.net, 2));
        EXPECT_EQ(g->GetShadowData(PO::ShHomeAmount, 0), MoneyType(c.net * 2, 2));
        EXPECT_DOUBLE_EQ(MoneyValue(g->GetData(PO::ColPrice, 0), 2), c.price2);
    }
}

TEST_P(PurchaseOrderTest, SupplierTermsFillTheOrder)
{
    // The two suppliers differ in what their tax rate means: -1 stands for no rate of their own
    // and falls back to 7.00, while 0 is a real rate and must stay 0.00. S2 also brings a 5% line
    // discount.
    exec("INSERT INTO ZQAP (Code, Name1, ActiveStatus, CreditDay, LeadTime, DefaultTaxRate, DetailDiscount) VALUES"
         " ('S2', 'No rate', 1, 0, '0', -1, '5%'), ('S3', 'Zero rate', 1, 0, '0', 0, '')");
    const struct {
        const char* supplier;
        const char* rate;
        const char* lineDiscount;
    } cases[] = {{"S1", "7.00", ""}, {"S2", "7.00", "5%"}, {"S3", "0.00", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supplier);
        ZQScriptedUi ui;
        // The same number serves all three suppliers because none of these orders is saved.
        keyHeader("PO0501", c.supplier);
        EXPECT_EQ(form->GetDlgItemText(PO::IDC_TAXRATE), c.rate);
        typeCell(PO::ColItem, 0, "PEN");
        EXPECT_EQ(form->Grid()->GetData(PO::ColDiscount, 0), c.lineDiscount);
        // Neither S2 nor S3 has a price of its own for pens, so the cell shows 0.00 and does not
        // borrow the 6.00 of S1.
        EXPECT_EQ(form->Grid()->GetData(PO::ColPrice, 0), QLatin1String(c.supplier) == QLatin1String("S1") ? "6.00" : "0.00")
            << "the supplier's own price";
        EXPECT_EQ(form->Grid()->GetData(PO::ColWH, 0), "WH1");
    }
    // Paying sooner than the supplier's 30 days earns its cash discount.
    ZQScriptedUi ui;
    keyHeader("PO0502");
    typeCell(PO::ColItem, 0, "PEN");
    typeCell(PO::ColQty, 0, "100");
    // Typed after the lines, so the discount has a total to work on: 100 pens make 600, 2% of that
    // is 12.00, and VAT is added to the remaining 588, giving 629.16.
    typeField(PO::IDC_CREDITDAY, "10");
    EXPECT_EQ(form->DiscountWord, "2%");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_DISCOUNT), "12.00");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_NET), MoneyType(588 * 1.07, 2));
}

// Walks the print interface by hand in the order it needs: the key of the loaded document, the
// rowset of documents, one document of it, then the header variables and the line table.
TEST_P(PurchaseOrderTest, PrintedOrderFillsItsHeaderVariablesAndLines)
{
    ZQScriptedUi ui;
    keyHeader("PO0701");
    typeCell(PO::ColItem, 0, "PEN");
    typeCell(PO::ColQty, 0, "10.4");
    // A dot as the item makes a line of text only, without a code or a quantity.
    typeCell(PO::ColItem, 1, ".");
    // The text goes into the visible cell and into the shadow description; it must survive the
    // save and the load to be printed.
    form->Grid()->SetData(QStringLiteral("deliver before noon"), PO::ColName, 1);
    form->Grid()->SetShadowData(QStringLiteral("deliver before noon"), PO::ShDesc, 1);
    typeCell(PO::ColItem, 2, "BOOK");
    typeCell(PO::ColQty, 2, "2");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("PO0701"), 1);
    QString key, value;
    ASSERT_EQ(form->GetPrepareFormData(key, value), 1);
    EXPECT_EQ(key + " " + value, "ZQPurchaseOrder.DocNo PO0701");
    ASSERT_GT(form->OpenFormRowset("DocNo", "PO0701", "PO0701"), 0);
    ASSERT_EQ(form->ReOpenMainTable(0), 1);
    // The text line counts as a row here, though it gets no line number in print.
    EXPECT_EQ(form->GetMaxDataFromMainTable(0, form->PrintRowset()), 3);
    struct Var {
        const char* name;
        const char* value;
    };
    // 10.4 pens make 62.40 with 4.37 VAT, and two exempt books make 40: 106.77. The quantity 12.4
    // is expected as "12", without decimals. Names are accepted in capitals and in mixed case.
    for (const Var v : {Var{"SUMQTY", "12"}, Var{"NETAMOUNT", "106.77"}, Var{"APNAME", "Supplier One"},
                        Var{"ISCONDITIONSEND", "0"}, Var{"WHNAME", "Main"}, Var{"ApCode", "S1"}}) {
        // GetFormData takes the name and returns the value in the same string, so each variable
        // needs a new copy.
        QString s = QString::fromLatin1(v.name);
        EXPECT_EQ(form->GetFormData(s, 1), 1) << v.name;
        EXPECT_EQ(s, v.value) << v.name;
    }
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY", "PRICE", "AMOUNT", "UNITNAME"});
    ASSERT_EQ(form->TableData(&t, "MAIN_DETAIL"), 1);
    ASSERT_EQ(t.GetRowCount(), 3);
    const QStringList printed = {t.GetData(0, "NO") + "|" + t.GetData(0, "ITEMCODE") + "|" + t.GetData(0, "ITEMNAME") + "|" + t.GetData(0, "QTY"),
                                 t.GetData(1, "NO") + "|" + t.GetData(1, "ITEMCODE") + "|" + t.GetData(1, "ITEMNAME"),
                                 t.GetData(2, "NO") + "|" + t.GetData(2, "ITEMCODE") + "|" + t.GetData(2, "UNITNAME")};
    // The line number skips the text line and goes on after it, so the book is 2 although it
    // stands in the third row.
    EXPECT_EQ(printed, QStringList({"1|PEN|Pen|10.40", "||deliver before noon", "2|BOOK|Piece"}));
    form->UpdatePrintLog("PO0701", "PO0701");
    EXPECT_EQ(scalar("SELECT PrintCount FROM ZQPurchaseOrder WHERE DocNo = 'PO0701'"), "1");
}

TEST_P(PurchaseOrderTest, FunctionKeysRunTheOrdersCommands)
{
    exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH2', 'Second')");
    ZQScriptedUi ui;
    // sendEvent delivers the key straight to the form and returns when it has been handled, so the
    // event can live on the stack and no window needs the focus.
    auto press = [&](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(form.get(), &e);
    };
    keyHeader("PO0801");
    typeCell(PO::ColItem, 0, "PEN");
    typeCell(PO::ColItem, 1, "BOOK");
    // The second line gets another warehouse first; otherwise the function key would have nothing
    // to change.
    form->Grid()->SetData(QStringLiteral("WH2"), PO::ColWH, 1);
    ui.Answer(IDYES);
    press(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(ui.LastMessage(), ZQRes("DEFAULT_WH"));
    EXPECT_EQ(form->Grid()->GetData(PO::ColWH, 1), "WH1") << "one warehouse for all lines";
    // The cancel works on a stored order, so the order is saved and loaded before the key is
    // pressed.
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("PO0801"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    press(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'PO0801' AND IsCancel = 1 AND PoStatus = 4"), 1) << told(ui);
}

// TEST_P only describes the tests; without this line none of them would run.
ZQ_INSTANTIATE_DB_TEST(PurchaseOrderTest);

} // namespace
