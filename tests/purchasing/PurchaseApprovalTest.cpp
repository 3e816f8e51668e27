// Approvals as a purchasing manager gives them: request lines picked and
// approved in part, the requests' remainders and flags recounted from every
// approval, an approval refused beyond what is open, shown read-only, kept
// while orders use it and deleted after; and orders approved in a batch by a
// user who may confirm documents, never by one who may not.

#include "CExQList.h"
#include "CPOFrmApprovePurchase.h"
#include "CPOFrmApprovePurchaseOrder.h"
#include "PurchaseFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Drives two approval screens against seeded rows and reads the outcome back from the database.
// For requests, keyApproval fills the header and answers the pick list, approve types quantities,
// RecSave stores the approval, and request sums up the remainders and flags left on the request.
// For orders, a second fixture fills a list by criteria, ticks rows and approves them together.
// Both fixtures own their form and release it before the base fixture is torn down. The long tests
// run as one sequence, where each approval starts from what the earlier ones left open.
class PurchaseApprovalTest : public PurchaseFixture {
protected:
    using AP = CPOFrmApprovePurchase;

    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Start from empty approval tables, because a later check counts ZQReqConfirm without a
        // filter and expects 0.
        exec("DELETE FROM ZQReqConfirm");
        exec("DELETE FROM ZQReqConfirmSub");
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('BOSS', 'The Boss')");
        // PR1: 10 pens (urgent), a text line, 4 books; PR2: 5 pens.
        exec("INSERT INTO ZQStkRequest (DocNo, DocDate, BillStatus, IsConfirm, IsCancel, IsCompleteSave) VALUES"
             " ('PR1', '2026/03/01', 0, 0, 0, 1), ('PR2', '2026/03/01', 0, 0, 0, 1)");
        // An item code of '.' marks a text line: it has no quantity and stays out of the
        // remainders. Priority 1 on the first pens appears as ** in the grid.
        exec("INSERT INTO ZQStkRequestSub (DocNo, DocDate, LineNumber, ItemCode, ItemName, UnitCode, Qty, RemainQty,"
             " Priority, IsCancel, TransState) VALUES"
             " ('PR1', '2026/03/01', 0, 'PEN', 'Pen', 'PCS', 10, 10, 1, 0, 0),"
             " ('PR1', '2026/03/01', 1, '.', 'blue ink only', '', 0, 0, 0, 0, 0),"
             " ('PR1', '2026/03/01', 2, 'BOOK', 'Book', 'PCS', 4, 4, 0, 0, 0),"
             " ('PR2', '2026/03/01', 0, 'PEN', 'Pen', 'PCS', 5, 5, 0, 0, 0)");
        approval = std::make_unique<AP>();
        approval->InitialUpdate();
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the form is destroyed by hand while what the
        // base fixture set up still exists. After a skipped SetUp the pointer is null and reset
        // does nothing.
        approval.reset();
        PurchaseFixture::TearDown();
    }

    // A new approval's header and the lines of the requests picked.
    void keyApproval(ZQScriptedUi& ui, const QString& no, const QStringList& requests)
    {
        approval->OnRecNew();
        approval->SetDlgItemText(AP::IDC_DOCNO, no);
        approval->GetDlgItemT<CBMergeEdit>(AP::IDC_DOCDATE)->SetData(QStringLiteral("02/03/2569"));
        approval->GetDlgItemT<CBMergeEdit>(AP::IDC_APPROVER)->SetComboData(QStringLiteral("BOSS"));
        // Must be queued before LoadRequestLines, which opens the pick list and waits for it to
        // close.
        ui.AnswerModal([this, requests](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            // ASSERT_NE cannot be used here, as it returns without a value and this lambda returns
            // an int. The check is therefore followed by an explicit cancel.
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(IDCANCEL);
            QTableWidget* t = list->Table();
            offered.clear();
            // Looks for the request number in every column, so the test does not depend on where
            // the list shows it; the check box is in column 0.
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (t->item(r, c) && requests.contains(t->item(r, c)->text().trimmed())) {
                        t->item(r, 0)->setCheckState(Qt::Checked);
                        offered << t->item(r, c)->text().trimmed();
                    }
            list->OkButton()->click();
            return int(IDOK);
        });
        approval->LoadRequestLines();
    }
    // Typing a quantity also ticks the row, so no separate tick is needed.
    void approve(int row, const char* qty) { ZQFormDriver::TypeCell(approval->Grid(), AP::ColApproved, row, qty); }
    // Gives each row as tick|item|request|approved|priority, for example FALSE|PEN|PR1|10.00|**
    // for an urgent line not yet ticked.
    QStringList gridRows() const
    {
        QStringList rows;
        CBInputListWnd* g = approval->Grid();
        for (int r = 0; r < g->GetRecordCount(); ++r)
            rows << QStringList{g->GetData(AP::ColTick, r), g->GetData(AP::ColItem, r), g->GetData(AP::ColRequest, r),
                                g->GetData(AP::ColApproved, r), g->GetData(AP::ColPriority, r)}
                        .join('|');
        return rows;
    }
    // Every line of a request as "item remain" and the request's IsConfirm|BillStatus.
    QString request(const char* no)
    {
        // Builds, for example, "PEN 4, BOOK 4 | 1/0": what is still open on each item line, then
        // IsConfirm/BillStatus. Text lines are left out.
        QStringList parts;
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open("SELECT ItemCode, RemainQty FROM ZQStkRequestSub WHERE DocNo = ? AND ItemCode <> '.'"
                            " ORDER BY LineNumber",
                            {no}));
        for (; !rs.IsEOF(); rs.FetchRow())
            parts << rs.GetFieldValue(1) + QLatin1Char(' ') + MoneyType(rs.GetFieldValueDouble(2), 0);
        return parts.join(", ") + QStringLiteral(" | ")
            + scalar("SELECT IsConfirm || '/' || BillStatus FROM ZQStkRequest WHERE DocNo = ?", {no});
    }

    std::unique_ptr<AP> approval;
    QStringList offered;
};

TEST_P(PurchaseApprovalTest, RequestsApprovedInPartsAndGivenBackOnDelete)
{
    ZQScriptedUi ui;
    keyApproval(ui, "AP0001", {"PR1", "PR2"});
    // The text line comes ticked, the items wait for the manager.
    EXPECT_EQ(gridRows(), QStringList({"FALSE|PEN|PR1|10.00|**", "TRUE|.|PR1||", "FALSE|BOOK|PR1|4.00|", "FALSE|PEN|PR2|5.00|"}));
    // Rows follow the requests' lines: 0 is PR1's pens, 1 its text line, 2 its books and 3 PR2's
    // pens.
    approve(0, "6");
    approve(2, "0"); // ticked with nothing approved: not kept
    EXPECT_EQ(approval->Grid()->GetData(AP::ColTick, 0), "TRUE");
    ASSERT_EQ(approval->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQReqConfirm", "DocNo = 'AP0001' AND ConfirmName = 'BOSS' AND BillStatus = 0 AND IsCompleteSave = 1"
                                    " AND CreatorCode = 'BUYER'"),
              1);
    QStringList lines;
    CQRowset rs(db());
    // The text line may hold NULL as its request number, and COALESCE turns that into an empty
    // string for the comparison.
    ASSERT_TRUE(rs.Open("SELECT LineNumber, ItemCode, Qty, ConfirmQty, RemainQty, COALESCE(StkRequestNo, ''), RefLineNumber"
                        " FROM ZQReqConfirmSub WHERE DocNo = 'AP0001' ORDER BY LineNumber"));
    for (; !rs.IsEOF(); rs.FetchRow())
        lines << QStringList{rs.GetFieldValue(1), rs.GetFieldValue(2), MoneyType(rs.GetFieldValueDouble(3), 0),
                             MoneyType(rs.GetFieldValueDouble(4), 0), MoneyType(rs.GetFieldValueDouble(5), 0),
                             rs.GetFieldValue(6), rs.GetFieldValue(7)}
                     .join('|');
    rs.Close();
    EXPECT_EQ(lines, QStringList({"0|PEN|10|6|6|PR1|0", "1|.|0|0|0||0"})) << "a text line names no request";
    // 10 - 6 = 4 pens stay open. Something has been approved, so IsConfirm is 1, but BillStatus
    // stays 0 while any item is open.
    EXPECT_EQ(request("PR1"), "PEN 4, BOOK 4 | 1/0");
    EXPECT_EQ(request("PR2"), "PEN 5 | 0/0") << "a request left unticked is untouched";
    EXPECT_EQ(approval->Grid()->GetRecordCount(), 0) << "the form is ready for the next approval";

    // A second approval of what is left closes PR1.
    keyApproval(ui, "AP0002", {"PR1"});
    // The pens are now offered with the 4 that remain, not the 10 first requested.
    EXPECT_EQ(gridRows(), QStringList({"FALSE|PEN|PR1|4.00|**", "TRUE|.|PR1||", "FALSE|BOOK|PR1|4.00|"}));
    // Ticks the rows with their proposed quantities, so the remaining 4 pens and 4 books are
    // approved in full.
    approval->SelectAllItems();
    ASSERT_EQ(approval->RecSave(), 1) << told(ui);
    EXPECT_EQ(request("PR1"), "PEN 0, BOOK 0 | 1/1");

    // Beyond what is open: refused, nothing kept.
    keyApproval(ui, "AP0003", {"PR2"});
    approve(0, "7");
    // Cleared after the typing, so that the message checked below can only come from the save.
    ui.Clear();
    EXPECT_EQ(approval->RecSave(), 0);
    EXPECT_TRUE(ui.LastMessage().contains("PR2")) << told(ui);
    // The header must be gone too, not only the line that was refused.
    EXPECT_EQ(count("ZQReqConfirm", "DocNo = 'AP0003'"), 0);
    EXPECT_EQ(request("PR2"), "PEN 5 | 0/0");

    // A saved approval is shown, never saved again.
    ASSERT_EQ(approval->LoadRecord("AP0001"), 1);
    // A reopened approval shows what was approved, 6.00, and no longer what is open. Its text line
    // has no request number because none was stored.
    EXPECT_EQ(gridRows(), QStringList({"TRUE|PEN|PR1|6.00|**", "TRUE|.|||"}));
    ui.Clear();
    EXPECT_EQ(approval->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("LIST_APPROVE"));

    // Kept while an order takes it up; deleted after, the requests open again.
    exec("INSERT INTO ZQPurchaseOrderSub (DocNo, LineNumber, ItemCode, Qty, ConfirmNo, RefLineNumber, IsCancel, TransState)"
         " VALUES ('PO9', 0, 'PEN', 4, 'AP0002', 0, 0, 0)");
    // The order line above names AP0002 in ConfirmNo, which is what blocks the deletion.
    ASSERT_EQ(approval->LoadRecord("AP0002"), 1);
    ui.Clear();
    // With a yes waiting, the refusal cannot be mistaken for a declined confirmation.
    ui.Answer(IDYES);
    EXPECT_EQ(approval->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE_APPROVE_USED"));
    EXPECT_EQ(request("PR1"), "PEN 0, BOOK 0 | 1/1");
    exec("DELETE FROM ZQPurchaseOrderSub WHERE DocNo = 'PO9'");
    ASSERT_EQ(approval->LoadRecord("AP0002"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(approval->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQReqConfirmSub", "DocNo = 'AP0002'"), 0);
    // Recounted from the approvals that are left: 10 - 6 by AP0001 = 4 pens, and all 4 books.
    // BillStatus reopens to 0 while IsConfirm stays 1.
    EXPECT_EQ(request("PR1"), "PEN 4, BOOK 4 | 1/0") << "what AP0001 approved stays approved";
    ASSERT_EQ(approval->LoadRecord("AP0001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(approval->RecDelete(), 1) << told(ui);
    // With no approval left, the full quantities return and IsConfirm drops to 0 as well.
    EXPECT_EQ(request("PR1"), "PEN 10, BOOK 4 | 0/0");
}

// Each case keys a complete approval and then takes one thing away, so the message can be put down
// to that one gap.
TEST_P(PurchaseApprovalTest, ApprovalChecksTellWhatIsMissing)
{
    ZQScriptedUi ui;
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* message;
    };
    // Row 1 is the text line, the only row ticked on loading, so clearing it leaves nothing
    // ticked. In the other two cases it stays ticked and the save gets as far as the missing
    // field.
    const Case cases[] = {
        {"nothing ticked", [&] { approval->Grid()->SetData("FALSE", AP::ColTick, 1); }, "CANNOT_APPROVE"},
        {"no number", [&] { approval->SetDlgItemText(AP::IDC_DOCNO, QString()); }, "CANNOT_APPROVE_NO"},
        {"no approver", [&] { approval->GetDlgItemT<CBMergeEdit>(AP::IDC_APPROVER)->SetComboData(-1); }, "CANNOT_APPROVE_NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyApproval(ui, "AP0101", {"PR1"});
        c.spoil();
        ui.Clear();
        EXPECT_EQ(approval->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(c.message));
        // Unfiltered, so a header stored without a number would be caught too.
        EXPECT_EQ(count("ZQReqConfirm"), 0);
    }
    // A number longer than the column is cut.
    approval->OnRecNew();
    auto* number = qobject_cast<QLineEdit*>(approval->GetDlgItem(AP::IDC_DOCNO));
    ASSERT_NE(number, nullptr);
    number->setText(QString(21, QLatin1Char('A')));
    // setText does not emit editingFinished, so it is emitted here as if the user had left the
    // field; 21 letters must come back as 20.
    emit number->editingFinished();
    EXPECT_EQ(approval->GetDlgItemText(AP::IDC_DOCNO), QString(20, QLatin1Char('A')));
}

// Runs the batch approval screen on five orders, of which PO1 to PO3 are open. PO4 is already
// confirmed and PO5 is cancelled, so neither may be listed whatever the criteria.
class PurchaseOrderBatchApprovalTest : public PurchaseFixture {
protected:
    using BA = CPOFrmApprovePurchaseOrder;

    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Stores'), ('D2', 'Office')");
        exec("INSERT INTO ZQPurchaseOrder (DocNo, DocDate, ApCode, DepartCode, TaxAmount, TotalAmount, IsConfirm, IsCancel,"
             " IsCompleteSave) VALUES ('PO1', '2026/03/01', 'S1', 'D1', 7, 107, 0, 0, 1),"
             " ('PO2', '2026/03/05', 'S1', 'D2', 14, 214, 0, 0, 1), ('PO3', '2026/03/10', 'S2', 'D1', 0, 50, 0, 0, 1),"
             " ('PO4', '2026/03/02', 'S1', 'D1', 0, 10, 1, 0, 1), ('PO5', '2026/03/03', 'S1', 'D1', 0, 10, 0, 1, 1)");
        view = std::make_unique<BA>();
        view->InitialUpdate();
    }
    void TearDown() override
    {
        view.reset();
        // The option belongs to the application object, not the fixture, so it is put back or a
        // test's right to confirm would carry over into later tests.
        ZQApp().ZQOption[8] = 0;
        PurchaseFixture::TearDown();
    }
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < view->List()->rowCount(); ++r)
            out << view->List()->item(r, BA::ColDocNo)->text();
        return out;
    }
    // Ticks by document number rather than by row, so it does not depend on the sort order. A
    // number that is not listed ticks nothing.
    void tick(const QString& no)
    {
        for (int r = 0; r < view->List()->rowCount(); ++r)
            if (view->List()->item(r, BA::ColDocNo)->text() == no)
                view->SetRowCheck(r, true);
    }
    std::unique_ptr<BA> view;
};

TEST_P(PurchaseOrderBatchApprovalTest, ConditionsListTheOpenOrders)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;
        QStringList orders;
    };
    // A lower bound alone means exactly that value, so PO2 does not bring in PO3, and an upper
    // bound alone is ignored. The range PO2 to PO5 gives two orders, as PO4 and PO5 are not open.
    // Dates are day first in the Buddhist era: 02/03/2569 to 09/03/2569 is 2 to 9 March 2026,
    // which holds only PO2. Quotes in a number are matched as text and find nothing.
    const Case cases[] = {
        {"no condition", {}, {"PO1", "PO2", "PO3"}},
        {"an upper bound alone", {{BA::IDC_TO_DOCNO, "PO1"}, {BA::IDC_TO_SUPPLIER, "S1"}}, {"PO1", "PO2", "PO3"}},
        {"one number", {{BA::IDC_FROM_DOCNO, "PO2"}}, {"PO2"}},
        {"numbers", {{BA::IDC_FROM_DOCNO, "PO2"}, {BA::IDC_TO_DOCNO, "PO5"}}, {"PO2", "PO3"}},
        {"dates", {{BA::IDC_FROM_DATE, "02/03/2569"}, {BA::IDC_TO_DATE, "09/03/2569"}}, {"PO2"}},
        {"a supplier", {{BA::IDC_FROM_SUPPLIER, "S2"}}, {"PO3"}},
        {"a quote in a number", {{BA::IDC_FROM_DOCNO, "PO1' OR '1'='1"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the bounds of one case would still narrow the next.
        view->ClearCriteria();
        for (const auto& [id, text] : c.typed)
            view->Field(id)->SetData(QString::fromUtf8(text));
        view->FillOrderList();
        EXPECT_EQ(listed(), c.orders);
    }
    view->ClearCriteria();
    view->Field(BA::IDC_FROM_DOCNO)->SetData(QStringLiteral("PO2"));
    view->FillOrderList();
    ASSERT_EQ(view->List()->rowCount(), 1);
    // The list shows names in place of the stored codes S1 and D2.
    EXPECT_EQ(view->List()->item(0, BA::ColSupplier)->text(), "Supplier One");
    EXPECT_EQ(view->List()->item(0, BA::ColDepart)->text(), "Office");
    EXPECT_EQ(view->List()->item(0, BA::ColTotal)->text(), "214.00");
}

TEST_P(PurchaseOrderBatchApprovalTest, OnlyAUserWhoMayConfirmApproves)
{
    ZQScriptedUi ui;
    view->FillOrderList();
    ui.Clear();
    // Nothing is ticked yet, so 0 orders are approved and the message says so.
    EXPECT_EQ(view->ApproveTickedOrders(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_PARTICULAR"));

    tick("PO1");
    tick("PO3");
    // Entry 8 of ZQOption decides whether the user may confirm: 0 refuses here, 1 lets the same
    // ticks through below.
    ZQApp().ZQOption[8] = 0;
    ui.Clear();
    EXPECT_EQ(view->ApproveTickedOrders(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_HAVE_RIGHT"));
    EXPECT_EQ(count("ZQPurchaseOrder", "IsConfirm = 1"), 1) << "only PO4, approved before";
    EXPECT_EQ(listed().size(), 3) << "the list and its ticks are kept";

    ZQApp().ZQOption[8] = 1;
    // PO3 is cancelled meanwhile: it stays unapproved.
    exec("UPDATE ZQPurchaseOrder SET IsCancel = 1 WHERE DocNo = 'PO3'");
    ui.Clear();
    // Goes through the button, so its connection is covered as well. PO1 and PO3 are still ticked
    // from before the refusal.
    static_cast<QPushButton*>(view->GetDlgItem(BA::IDC_APPROVE_FAX))->click();
    EXPECT_EQ(ui.LastMessage(), ZQRes("APPROVE_ORDERPO_OK"));
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQPurchaseOrder WHERE DocNo = 'PO1'").toInt(), 1);
    // The list was filled before PO3 was cancelled, so the approval has to check the order's
    // present state and not rely on the tick.
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQPurchaseOrder WHERE DocNo = 'PO3'").toInt(), 0);
    EXPECT_TRUE(listed().isEmpty());
    view->FillOrderList();
    // After a refill only PO2 is open: PO1 is confirmed and PO3 cancelled.
    EXPECT_EQ(listed(), QStringList({"PO2"}));

    // The order form keeps an approved order as it is.
    ASSERT_EQ(form->LoadRecord("PO1"), 1);
    ui.Clear();
    // A return of 0 means the order was not saved, so approval also locks it against edits in its
    // own form.
    EXPECT_EQ(form->RecSave(), 0);
}

// Each fixture is its own parameterized suite and needs its own instantiation for its tests to
// run.
ZQ_INSTANTIATE_DB_TEST(PurchaseApprovalTest);
ZQ_INSTANTIATE_DB_TEST(PurchaseOrderBatchApprovalTest);

} // namespace
