// What a supplier delivered and how much of it was perfect, bad or broken:
// lines typed and taken from a purchase order, the counts kept within the
// quantity received, saved, a line rubbed out, renumbered onto another
// record's number (refused), deleted. Stock and the ledger stay untouched.

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CICDlgLineDetail.h"
#include "CICFrmGoodsRec.h"
#include "ItemDocsFixture.h"
#include "ZQFormDriver.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

using G = CICFrmGoodsRec;

// Keys goods checks on the form, some by typing, some from a purchase order or the item list, and
// compares the stored header and lines after each step. The class adds nothing to ItemDocsFixture;
// each test makes its own form, since these tests need no shared form state. Refusals are checked
// twice where it matters, by the message shown and by the rows left in the tables. Edits,
// renumbering and deletion each start with LoadRecord, so that the form works on a stored record.
class GoodsQualityCheckTest : public ItemDocsFixture {};

TEST_P(GoodsQualityCheckTest, CheckedGoodsSavedWithOrderLinesEditedAndDeleted)
{
    ZQScriptedUi ui;
    exec("INSERT INTO ZQPurchaseOrder (DocNo, ApCode, BillStatus, IsCancel) VALUES ('PO1', 'V1', 0, 0)");
    // One open line of 5 boxes and one cancelled line of 9 pieces, so that taking the order over
    // must give exactly one line.
    exec("INSERT INTO ZQPurchaseOrderSub (DocNo, LineNumber, ItemCode, WHCode, ShelfCode, UnitCode, Qty, TransState, IsCancel)"
         " VALUES ('PO1', 0, 'FG2', 'WH1', 'S1', 'BOX', 5, 0, 0), ('PO1', 1, 'FG1', 'WH1', 'S1', 'PCS', 9, 0, 1)");
    // Another supplier's record, there for the renumbering further down: if its number were
    // overwritten, V2 would be lost.
    exec("INSERT INTO ZQGoodsRecCheck (DocNo, ApCode) VALUES ('GR0009', 'V2')");
    G f;
    f.InitialUpdate();
    f.SetDlgItemText(G::IDC_DOCNO, "GR0001");
    f.GetDlgItemT<CBMergeEdit>(G::IDC_SUPPLIER)->SetData("V1");
    CBInputListWnd* g = f.Grid();
    typeCell(g, G::ColItem, 0, "fg1");
    EXPECT_EQ(g->GetData(G::ColName, 0), "Chair");
    typeCell(g, G::ColQty, 0, "10");
    typeCell(g, G::ColPerfect, 0, "6");
    typeCell(g, G::ColBad, 0, "4");
    // 6 + 4 already uses up the 10 received and is accepted, so the limit itself is allowed. One
    // more makes 11, and the cell typed last is the one emptied.
    typeCell(g, G::ColBroken, 0, "1");
    EXPECT_EQ(ui.LastMessage(), ZQRes("QTY_OVER"));
    EXPECT_TRUE(g->GetData(G::ColBroken, 0).isEmpty()) << "6 + 4 + 1 is more than the 10 received";
    // The result is the number of lines added.
    EXPECT_EQ(f.AddOrderLines("PO1"), 1) << "the cancelled order line stays out";
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQGoodsRecChkSub", "DocNo = 'GR0001' AND ItemCode = 'FG1' AND Qty = 10 AND PerfectQty = 6 AND BadQty = 4"), 1);
    EXPECT_EQ(count("ZQGoodsRecChkSub", "DocNo = 'GR0001' AND ItemCode = 'FG2' AND PORefNo = 'PO1' AND Qty = 5"), 1);
    // Counts cannot be negative, so a sum of zero means that each of the three tables is empty.
    EXPECT_EQ(count("ProcessStock") + count("ZQTrans") + count("doctrans"), 0) << "checking goods moves nothing";

    // The chairs' line rubbed out and saved again: that line goes, the other stays.
    ASSERT_EQ(f.LoadRecord("GR0001"), 1);
    // A blank typed over the item code marks the line as rubbed out; the save then leaves it out
    // and removes its stored row.
    typeCell(g, G::ColItem, 0, " ");
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQGoodsRecChkSub", "DocNo = 'GR0001'"), 1);
    // Renumbered onto another record's number: refused, nothing overwritten.
    ASSERT_EQ(f.LoadRecord("GR0001"), 1);
    f.SetDlgItemText(G::IDC_DOCNO, "GR0009");
    // Refused before anything is written: the supplier checked below is still V2.
    EXPECT_EQ(f.RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("DOCNO_DUPLICATE"));
    EXPECT_EQ(count("ZQGoodsRecCheck", "DocNo = 'GR0009' AND ApCode = 'V2'"), 1);

    ASSERT_EQ(f.LoadRecord("GR0001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(f.RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQGoodsRecCheck", "DocNo = 'GR0001'"), 0);
    // Counted without a document number, as GR0009 was inserted without lines; no line of any
    // record may remain.
    EXPECT_EQ(count("ZQGoodsRecChkSub"), 0);
}

// Each case leaves out one thing the save needs. The same form is used throughout, so both fields
// are set in every round, and the unknown item is tried last without a save.
TEST_P(GoodsQualityCheckTest, NoSupplierNoNumberOrUnknownItemIsRefused)
{
    ZQScriptedUi ui;
    G f;
    f.InitialUpdate();
    struct Case {
        const char* name;
        const char* supplier;
        const char* no;
        const char* message;
    };
    for (const Case c : {Case{"no supplier", "", "GR1", "PLEASE_INSERT_AP"}, Case{"no number", "V1", "", "CANNOT_SAVE_NO_DOCNO"}}) {
        SCOPED_TRACE(c.name);
        f.SetDlgItemText(G::IDC_DOCNO, c.no);
        f.GetDlgItemT<CBMergeEdit>(G::IDC_SUPPLIER)->SetData(c.supplier);
        EXPECT_EQ(f.RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
    }
    f.SetDlgItemText(G::IDC_DOCNO, "GR1");
    typeCell(f.Grid(), G::ColItem, 0, "NOSUCH");
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SEEITEMCODE"));
    // Holds for the whole test: neither refused save left a header behind.
    EXPECT_EQ(count("ZQGoodsRecCheck"), 0);
}

// The line's further details in their dialog (the order number shown, not
// taken back), an item picked from the list, and capitals for typed codes.
TEST_P(GoodsQualityCheckTest, LineDetailsAndPickedItemsAreTheLines)
{
    exec("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Chairs')");
    // The list the item is picked from is described by rows: this one gives its table and sort
    // order, the next its one column, the item code.
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy) VALUES ('ItemTransConfig', 'ZQItem', 'ZQItem', 'ZQItem.Code')");
    exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES ('ItemTransConfig', 'ZQItem.Code', 'Code', 100, 0)");
    ZQScriptedUi ui;
    G f;
    f.InitialUpdate();
    f.SetDlgItemText(G::IDC_DOCNO, "GR0002");
    f.GetDlgItemT<CBMergeEdit>(G::IDC_SUPPLIER)->SetData("V1");
    CBInputListWnd* g = f.Grid();
    // The item picked from the list fills the line.
    ui.AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("FG1")); });
    // The list opens inside this call and the answer queued above picks FG1, which must fill the
    // name as typing the code does.
    f.PickItem(0);
    ASSERT_EQ(g->GetRecordCount(), 1);
    EXPECT_EQ(g->GetData(G::ColName, 0), QStringLiteral("Chair"));
    typeCell(g, G::ColQty, 0, "3");
    // Set directly on the row, as if the line had come from an order, so that the dialog has a
    // number to show.
    g->SetShadowData(QStringLiteral("PO7"), G::ShPORef, 0);
    QString shownOrder;
    ui.AnswerModal([&shownOrder](QDialog* d) {
        auto* dlg = qobject_cast<CICDlgReceiveLineDetail*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(IDCANCEL);
        // The order number is read by its control id, before OnOK closes the dialog's work.
        shownOrder = dlg->GetDlgItemText(1140);
        dlg->FieldOf(CICDlgLineDetailBase::GROUP)->SetComboData(QStringLiteral("G1"));
        dlg->FieldOf(CICDlgLineDetailBase::REMARK)->SetData(QStringLiteral("dented box"));
        dlg->OnOK();
        return int(IDOK);
    });
    f.EditLineDetail(0);
    EXPECT_EQ(shownOrder, QStringLiteral("PO7"));
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    // PO7 must still be there beside the two edited values, which shows that the dialog's OK did
    // not clear the order number.
    EXPECT_EQ(scalar("SELECT GroupCode || '|' || MyDescription || '|' || PORefNo FROM ZQGoodsRecChkSub WHERE DocNo = 'GR0002'"),
              QStringLiteral("G1|dented box|PO7"));
}

ZQ_INSTANTIATE_DB_TEST(GoodsQualityCheckTest);

} // namespace
