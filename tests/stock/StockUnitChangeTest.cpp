// The unit conversion as a storekeeper keys it: a box of cups opened and its
// pieces stored on another shelf; the saved correction's pair of lines, the
// stock of both places with the value kept, the voucher; and the entries the
// dialog refuses.

#include "StockDocsFixture.h"

#include "CICDlgChangeUnit.h"
#include "CICDlgPacking.h"

#include <QComboBox>

#include <functional>
#include <memory>

namespace {

using D = CICDlgChangeUnit;

// Drives two dialogs through their own handlers against a real test database and reads the result
// back with SQL. The fixture builds a conversion dialog for each test once the stock fixture is
// up, and its helpers fill a grid row cell by cell, telling the dialog after each one. A scripted
// UI collects the messages, so a refusal can be checked by its text and by the cell it empties.
// Saves are judged by the document number returned, the correction's lines and the stock left in
// each warehouse. The packing test makes its own dialog and shares only the stock and the query
// helpers.
class StockUnitChangeTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        // A skip or fatal failure ends only the function it occurs in, so control comes back here
        // and must be stopped before the dialog is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        correctionFormat();
        dlg = std::make_unique<D>();
        ASSERT_TRUE(dlg->OnInitDialog());
    }
    void TearDown() override
    {
        // The dialog goes before the fixture it was built on. After a skipped setup the pointer is
        // null and the reset does nothing.
        dlg.reset();
        StockDocsFixture::TearDown();
    }
    // A list cell chosen, as the list puts its code.
    void choose(int col, int row, const char* code)
    {
        // The code must be in the cell before the handler runs, since the handler is given only
        // the position.
        dlg->Grid()->SetData(QString::fromLatin1(code), col, row);
        dlg->OnCellEdited(col, row);
    }
    // A row keyed: the cups, from a place and unit to a place and unit.
    void keyRow(int row, const char* item, const char* oldUnit, const char* newUnit, const char* qty)
    {
        typeCell(dlg->Grid(), D::ColItem, row, item);
        choose(D::ColOldWH, row, "WH1");
        choose(D::ColOldShelf, row, "S1");
        choose(D::ColOldUnit, row, oldUnit);
        choose(D::ColNewWH, row, "WH2");
        choose(D::ColNewShelf, row, "S2");
        choose(D::ColNewUnit, row, newUnit);
        // The quantity is keyed last, when both places and both units are already in the row.
        typeCell(dlg->Grid(), D::ColOldQty, row, qty);
    }
    QString place(const char* item, const char* wh)
    {
        // The shelf is not part of the query and only the first row is read, so this suits an item
        // kept on one shelf per warehouse. A failed query and a missing row both give "none".
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT Qty, Amount FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"), {item, wh})
            || rs.IsEOF())
            return QStringLiteral("none");
        return QStringLiteral("%1 %2").arg(rs.GetFieldValueDouble(1, 2)).arg(rs.GetFieldValueDouble(2, 2));
    }

    std::unique_ptr<D> dlg;
};

TEST_P(StockUnitChangeTest, BoxOpenedIntoPiecesKeepsTheValue)
{
    ZQScriptedUi ui;
    // 24 cups worth 240 in WH1/S1: 2 boxes of 12.
    keyRow(0, "FG2", "BOX", "PCS", "1");
    CBInputListWnd* g = dlg->Grid();
    EXPECT_EQ(S(g->GetData(D::ColNewQty, 0)), "12.00");
    EXPECT_EQ(S(g->GetData(D::ColRatio, 0)), "12:1");
    const QString no = dlg->OnSave();
    ASSERT_FALSE(no.isEmpty()) << S(ui.Messages()) << S(ui.Unexpected());
    QStringList lines;
    CQRowset rs(&db());
    rs.Open(QStringLiteral("SELECT WHCode, UnitCode, AdjMark, Qty, PackingStatus, AdjCost, Amount FROM ZQStkAdjustSub WHERE DocNo = ?"
                           " ORDER BY LineNumber"),
            {no});
    for (; !rs.IsEOF(); rs.FetchRow())
        lines << QStringLiteral("%1 %2 %3 %4 p%5 cost %6 amount %7")
                     .arg(rs.GetFieldValue(1), rs.GetFieldValue(2))
                     .arg(rs.GetFieldValueInt(3))
                     .arg(rs.GetFieldValueDouble(4))
                     .arg(rs.GetFieldValueInt(5))
                     .arg(rs.GetFieldValueDouble(6, 2))
                     .arg(rs.GetFieldValueDouble(7, 2));
    // The box goes out at the cost of the twelve pieces it holds; the pieces
    // come in at the box's amount shared among them.
    EXPECT_EQ(S(lines), "WH1 BOX 1 1 p1 cost 120 amount 120 | WH2 PCS 0 12 p1 cost 10 amount 120")
        << "a pair: out of the old place, into the new";
    // 240 / 24 is 10 a cup, so the box takes 12 cups and 120 with it: 24 - 12 = 12 and 240 - 120 =
    // 120 stay behind.
    EXPECT_EQ(S(place("FG2", "WH1")), "12 120");
    EXPECT_EQ(S(place("FG2", "WH2")), "12 120") << "the pieces come in at the value the box went out at";
    EXPECT_EQ(count("ZQTrans", "DocNo = '" + no + "'"), 1);
    expectLedgerSound("converted");
    // The balances are a replay of the movements.
    ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse WHERE ItemCode = 'FG2'"), 0);
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("FG2")));
    EXPECT_EQ(S(place("FG2", "WH1")), "12 120");
    EXPECT_EQ(S(place("FG2", "WH2")), "12 120");
}

TEST_P(StockUnitChangeTest, EntriesThatCannotBeConvertedAreRefused)
{
    ZQScriptedUi ui;
    struct Case {
        const char* name;
        std::function<void()> key;
        const char* message;
        int emptied; // the column the refusal empties
    };
    // The last case asks for 3 boxes, 36 cups, where 24 are in stock.
    const Case cases[] = {
        {"an item of one unit", [&] { typeCell(dlg->Grid(), D::ColItem, 0, "FG1"); }, "NOT_SEEITEMCODE", D::ColItem},
        {"the same unit twice", [&] { keyRow(0, "FG2", "BOX", "BOX", "1"); }, "VERIFY_ITEM_UNIT", D::ColNewUnit},
        {"more boxes than are there", [&] { keyRow(0, "FG2", "BOX", "PCS", "3"); }, "OVER_PACKING", D::ColOldQty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg->Grid()->DeleteContents();
        c.key();
        ASSERT_FALSE(ui.Messages().isEmpty());
        // The messages are searched together because keyRow goes on keying after a refusal, so the
        // expected one need not be the last.
        EXPECT_TRUE(ui.Messages().join('|').contains(ZQRes(QString::fromLatin1(c.message)))) << S(ui.Messages());
        EXPECT_TRUE(dlg->Grid()->GetData(c.emptied, 0).isEmpty());
        // Left in place, these messages would let the next case pass the check for a message
        // without being refused.
        ui.Clear();
    }
    EXPECT_TRUE(dlg->OnSave().isEmpty());
    // The condition matches every row, so a correction saved by any of the cases would show here.
    EXPECT_EQ(count("ZQStkAdjust", "1 = 1"), 0);
}

TEST_P(StockUnitChangeTest, PackingChangeOfTheItemCardKeepsStockAndValue)
{
    ZQScriptedUi ui;
    CICDlgPacking p;
    ASSERT_TRUE(p.OnInitDialog());
    p.SetItem("FG2");
    auto pick = [&](int id, const char* unit) {
        auto* c = p.GetDlgItemT<QComboBox>(id);
        // A unit missing from the list gives index -1, which clears the choice instead of failing
        // here.
        c->setCurrentIndex(c->findData(QString::fromLatin1(unit)));
        p.OnUnitChosen();
    };
    pick(CICDlgPacking::IDC_OLDUNIT, "BOX");
    pick(CICDlgPacking::IDC_NEWUNIT, "PCS");
    EXPECT_EQ(S(p.GetDlgItemText(CICDlgPacking::IDC_RATIO)), "12:1");
    // 2.5 boxes would be 30 cups; the 24 in stock make 24 / 12 = 2.00, the figure the message
    // carries.
    p.SetDlgItemText(CICDlgPacking::IDC_OLDQTY, "2.5");
    p.OnOldQtyLeft();
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("OVER_PACKING") + "  2.00")) << "two boxes are there";
    EXPECT_TRUE(p.GetDlgItemText(CICDlgPacking::IDC_NEWQTY).isEmpty());
    p.SetDlgItemText(CICDlgPacking::IDC_OLDQTY, "2");
    p.OnOldQtyLeft();
    EXPECT_EQ(S(p.GetDlgItemText(CICDlgPacking::IDC_NEWQTY)), "24.00");
    const QString no = p.OnSave();
    ASSERT_FALSE(no.isEmpty()) << S(ui.Messages());
    EXPECT_EQ(count("ZQStkAdjustSub", "DocNo = '" + no + "' AND PackingStatus = 1"), 2);
    // 24 cups go out as 2 boxes and come back as 24 pieces in the same warehouse, so its balance
    // ends where it began.
    EXPECT_EQ(S(place("FG2", "WH1")), "24 240") << "the same goods and value, in another packing";
    expectLedgerSound("repacked");
}

ZQ_INSTANTIATE_DB_TEST(StockUnitChangeTest);

} // namespace
