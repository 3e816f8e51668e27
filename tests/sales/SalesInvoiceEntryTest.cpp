// Bringing items onto the lines of a sales invoice as a clerk does besides
// typing codes: the lookup lists of the code cell, the item finder, a code
// left on a line by a scanner, the goods paired with an item, and the stock
// of a back-dated invoice asked when an item is entered; then the saved lines.

#include "SalesFixture.h"
#include "SalesPickerAnswer.h"
#include "ZQHeldRows.h"

#include "CICDlgStockMasterFiding.h"
#include "CMyDlgFindGoods2.h"
#include "CMyDlgShowBalance.h"

#include <QTreeWidget>

namespace {

class SalesInvoiceEntryTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        item("INK", "Ink", 0, 4);
        exec("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('INK', 'WH1', 'S1')");
        // A pen sells with ink and a book; the book is only sometimes wanted.
        exec("INSERT INTO ZQItemMatch (MasterCode, MatchCode, UnitCode, Qty, MatchStatus) VALUES"
             " ('PEN', 'INK', 'PCS', 2, 0), ('PEN', 'BOOK', 'PCS', 1, 0), ('PEN', 'GONE', 'PCS', 1, 1)");
        ASSERT_TRUE(AddPickerSettings(db(), "ItemTransConfig", "ZQItem", {"Code", "Name1"}));
    }
    QString cellText(int col, int row) { return form->Grid()->GetData(col, row); }
    QStringList items()
    {
        QStringList out;
        for (int r = 0; r < form->Grid()->GetRecordCount(); ++r)
            out << cellText(F::ColItem, r) + QLatin1Char(' ') + cellText(F::ColQty, r);
        return out;
    }
    QStringList stored(const QString& no)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT ItemCode, Qty, Amount FROM ZQArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber"), {no}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }
};

TEST_P(SalesInvoiceEntryTest, PairedGoodsAreOfferedAfterAnEntryAndComeBelowIt)
{
    ZQScriptedUi ui;
    keyHeader("PG1");
    typeCell(F::ColItem, 0, "BOOK");
    typeCell(F::ColItem, 1, "INK");
    // The first line becomes a pen: the book chosen of its pairings comes
    // below it and the ink line moves down.
    ui.Answer(IDYES);
    QStringList offered;
    AnswerPicker(ui, {"BOOK"}, &offered);
    typeCell(F::ColItem, 0, "PEN");
    EXPECT_EQ(ui.Messages().value(0), QStringLiteral("%1 [PEN] %2").arg(ZQRes("ITEMCODE"), ZQRes("HAS_PAIRED_GOODS")));
    EXPECT_EQ(offered, (QStringList{"INK", "BOOK"})) << "only the pairings in use";
    EXPECT_EQ(items(), (QStringList{"PEN 1.00", "BOOK 1.00", "INK 1.00"}));
    EXPECT_EQ(cellText(F::ColAmount, 1), "50.00") << "priced and computed";
    // Answered No, nothing is added (the notice of a second pen line first).
    ui.Answer(IDOK);
    ui.Answer(IDNO);
    typeCell(F::ColItem, 3, "PEN");
    EXPECT_EQ(form->Grid()->GetRecordCount(), 4);
    EXPECT_TRUE(ui.AllAnswersUsed());
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(stored("PG1"), (QStringList{"PEN 1 10", "BOOK 1 50", "INK 1 4", "PEN 1 10"}));
}

TEST_P(SalesInvoiceEntryTest, TheLookupsOfTheCodeCellFillTheLine)
{
    ZQScriptedUi ui;
    keyHeader("LK1");
    // The item list: the line takes the item chosen and its pairings are offered.
    ui.AnswerModal([](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (!list)
            return int(IDCANCEL);
        for (int r = 0; r < list->Table()->rowCount(); ++r)
            if (list->Table()->item(r, 0)->text() == QLatin1String("BOOK"))
                list->Table()->setCurrentCell(r, 0);
        return int(IDOK);
    });
    form->Grid()->Select(F::ColItem, 0);
    form->OnGridLookup(F::ColItem, 0, Qt::NoModifier);
    EXPECT_EQ(items(), QStringList{"BOOK 1.00"});
    EXPECT_EQ(cellText(F::ColPrice, 0), "50.00");
    // The item finder: each item ticked becomes a line at the end, at the
    // default quantity whatever quantity the finder sends.
    ui.AnswerModal([](QDialog* d) {
        auto* finder = qobject_cast<CICDlgStockMasterFiding*>(d);
        if (!finder || !finder->m_OnItemChosen)
            return int(IDCANCEL);
        finder->m_OnItemChosen(CICDlgStockMasterFiding::ResultText(QStringLiteral("INK"), 5));
        finder->m_OnItemChosen(CICDlgStockMasterFiding::ResultText(QStringLiteral("book"), 3));
        return int(IDOK);
    });
    form->OnGridLookup(F::ColItem, 1, Qt::ControlModifier);
    EXPECT_EQ(items(), (QStringList{"BOOK 1.00", "INK 1.00", "BOOK 1.00"}));
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(stored("LK1"), (QStringList{"BOOK 1 50", "INK 1 4", "BOOK 1 50"}));
}

TEST_P(SalesInvoiceEntryTest, ACodeLeftOnALineIsTakenInWhenTheCursorMovesOn)
{
    ZQScriptedUi ui;
    keyHeader("RL1");
    typeCell(F::ColItem, 0, "BOOK");
    // A scanner wrote a code into the next line without ending its edit.
    CBInputListWnd* g = form->Grid();
    g->SetData(QStringLiteral("ink"), F::ColItem, 1);
    g->AppendRow();
    g->setFocus();
    g->Select(F::ColItem, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(g, &down);
    EXPECT_EQ(items(), (QStringList{"BOOK 1.00", "INK 1.00"}));
    EXPECT_EQ(cellText(F::ColName, 1), "Ink");
    // An unknown code is refused and its line emptied.
    g->SetData(QStringLiteral("NOSUCH"), F::ColItem, 2);
    g->AppendRow();
    g->Select(F::ColItem, 2);
    QApplication::sendEvent(g, &down);
    EXPECT_TRUE(ui.LastMessage().contains(ZQRes("NOT_SEEITEMCODE"))) << told(ui);
    EXPECT_TRUE(cellText(F::ColItem, 2).isEmpty());
}

TEST_P(SalesInvoiceEntryTest, ABackDatedInvoiceIsCheckedAgainstTheStockOfItsDate)
{
    ZQScriptedUi ui;
    ZQApp().ItemWarehouseRestriction = 2;
    // Fifty more pens came in after the invoice's date: today's stock is 150,
    // the invoice's day had 100.
    exec("INSERT INTO ZQFinishGoods (DocNo, DocDate, SumOfAmount, IsCompleteSave) VALUES ('IN2', '2026/06/01', 300, 1)");
    exec("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, LineNumber,"
         " TransState, PackingRate1, PackingRate2) VALUES ('IN2', '2026/06/01', 'PEN', 'WH1', 'S1', 'PCS', 50, 6, 300, 0, 0, 1, 1)");
    ASSERT_TRUE(ZQRecalcStockItem(db(), "PEN"));
    ASSERT_DOUBLE_EQ(stock("PEN"), 150);
    // Another invoice's answer, whose number begins with this one's, is not this invoice's stock.
    exec("INSERT INTO FunctionStockResult (SessionId, ItemCode, WHCode, Location, UnitCode, StockQty) "
         "VALUES ('30007BD10|PEN', 'PEN', 'WH1', 'S1', 'PCS', 1000)");
    keyHeader("BD1");
    ui.Answer(IDNO); // no paired goods
    typeCell(F::ColItem, 0, "PEN");
    EXPECT_EQ(count("FunctionStock", "SessionId = '30007BD1|PEN' AND IsFinish = 1 AND FinalDate = '2026/03/16'"), 1)
        << "asked of the stock engine when the pen was entered";
    EXPECT_DOUBLE_EQ(num("SELECT SUM(StockQty) FROM FunctionStockResult WHERE SessionId = '30007BD1|PEN'"), 100);
    // 120 pens are more than that day had: the clerk is asked and the line emptied.
    ui.Answer(IDNO);
    typeCell(F::ColQty, 0, "120");
    EXPECT_EQ(ui.LastMessage(), ZQRes("STOCK_NOT_ENOUGH"));
    EXPECT_TRUE(cellText(F::ColQty, 0).isEmpty());
    typeCell(F::ColQty, 0, "90");
    EXPECT_EQ(cellText(F::ColQty, 0), "90.00");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(stored("BD1"), QStringList{"PEN 90 900"});
    // A new invoice leaves no request of the saved one behind.
    form->OnRecNew();
    EXPECT_EQ(count("FunctionStock", "SessionId LIKE '30007BD1%'"), 0);
    EXPECT_EQ(count("FunctionStockResult", "SessionId LIKE '30007BD1|%'"), 0) << "nor its answers";
    EXPECT_EQ(count("FunctionStockResult", "SessionId = '30007BD10|PEN'"), 1) << "another invoice's answer stays";
    ZQApp().ItemWarehouseRestriction = 0;
}

TEST_P(SalesInvoiceEntryTest, TheStockBalanceOfALineGivesTheLineThePlaceTicked)
{
    ZQScriptedUi ui;
    // Seven books were also received into a second warehouse.
    exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH2', 'Second')");
    exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S2', 'Shelf 2', 'WH2')");
    exec("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, LineNumber,"
         " TransState, PackingRate1, PackingRate2) VALUES ('IN1', '2026/01/02', 'BOOK', 'WH2', 'S2', 'PCS', 7, 20, 140, 2, 0, 1, 1)");
    ASSERT_TRUE(ZQRecalcStockItem(db(), "BOOK"));
    keyHeader("SB1");
    typeCell(F::ColItem, 0, "BOOK");
    typeCell(F::ColQty, 0, "3");
    // Ctrl+F2: the balance of the book; the clerk ticks the second warehouse.
    ui.AnswerModal([](QDialog* d) {
        auto* b = qobject_cast<CMyDlgShowBalance*>(d);
        if (!b || !b->OnInitDialog())
            return int(IDCANCEL);
        for (int r = 0; r < b->StockList->topLevelItemCount(); ++r)
            if (b->StockList->topLevelItem(r)->text(1).startsWith(QLatin1String("WH2")))
                b->SetChecked(b->StockList, r, true);
        b->OnOK();
        return b->Result();
    });
    QKeyEvent ctrlF2(QEvent::KeyPress, Qt::Key_F2, Qt::ControlModifier);
    form->Grid()->Select(F::ColItem, 0);
    QApplication::sendEvent(form.get(), &ctrlF2);
    EXPECT_TRUE(cellText(F::ColWH, 0).startsWith("WH2")) << told(ui);
    EXPECT_TRUE(cellText(F::ColShelf, 0).startsWith("S1")) << "a balance by warehouse leaves the shelf";
    EXPECT_TRUE(cellText(F::ColQty, 0).isEmpty()) << "the quantity is keyed again";
}

// The lines of one document ask for an item's row and its price once: a
// line of an item keyed before, at the same quantity, reads neither again;
// a price the item's card was given meanwhile is the next line's, and the
// next document reads them again.
TEST_P(SalesInvoiceEntryTest, TheLinesOfADocumentLookAnItemAndItsPriceUpOnceAndFollowItsCard)
{
    ZQScriptedUi ui;
    // The statements keying a line of ink sends that read the item's row as
    // the line takes it, or its price.
    auto itemReads = [&](int row) {
        ZQLogStatements(db(), true);
        typeCell(F::ColItem, row, "INK");
        typeCell(F::ColQty, row, "2");
        QStringList reads;
        for (const ZQLoggedStatement& s : ZQLoggedStatements(db()))
            for (const char* t : {"DefSaleUnitCode, DefSaleWHCode", "SalePrice1 FROM ZQItem", "FROM ZQPriceList",
                                  "FROM ZQArPriceList", "FROM ZQPromoPrice", "PriceLevel FROM ZQAR"})
                if (s.sql.contains(QLatin1String(t), Qt::CaseInsensitive))
                    reads << s.sql.simplified().left(60);
        ZQLogStatements(db(), false);
        return reads;
    };
    keyHeader("LK1");
    EXPECT_FALSE(itemReads(0).isEmpty()) << "the first line reads the item";
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(itemReads(row), QStringList()) << row;
    EXPECT_EQ(cellText(F::ColPrice, 3), cellText(F::ColPrice, 0));
    // The item's card priced anew (the card saved through the company's connection).
    exec("UPDATE ZQItem SET SalePrice1 = 12.5 WHERE Code = 'INK'");
    EXPECT_FALSE(itemReads(4).isEmpty());
    EXPECT_EQ(cellText(F::ColPrice, 4), "12.50");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(stored("LK1").mid(3), (QStringList{"INK 2 8", "INK 2 25"}));
    // The next document reads them again.
    form->OnRecNew();
    keyHeader("LK2");
    EXPECT_FALSE(itemReads(0).isEmpty());
}

// What the shared look-ups of a line ask of the item's card (its kinds, its
// stock unit and names), of its unit's name and of the customer's discount
// word is read once for the document: a repeated line asks none of it again;
// a discount word or a unit's name changed through this connection is the
// next line's.
TEST_P(SalesInvoiceEntryTest, ALinesSharedLookUpsReadTheCardsOnceAndFollowThem)
{
    ZQScriptedUi ui;
    auto reads = [&](int row) {
        ZQLogStatements(db(), true);
        typeCell(F::ColItem, row, "INK");
        typeCell(F::ColQty, row, "2");
        QStringList out;
        for (const ZQLoggedStatement& s : ZQLoggedStatements(db()))
            for (const char* t : {"StockProcess,StockType FROM ZQItem", "DefStkUnitCode,UnitType,StockType",
                                  "SELECT StockType FROM ZQItem", "FROM ZQItemUnit", "DetailDiscount FROM ZQAR",
                                  "PriceLevel FROM ZQAR", "FROM ZQConfigurations"})
                if (s.sql.contains(QLatin1String(t), Qt::CaseInsensitive))
                    out << s.sql.simplified().left(60);
        ZQLogStatements(db(), false);
        return out;
    };
    exec("UPDATE ZQAR SET DetailDiscount = '2%' WHERE Code = 'C1'");
    keyHeader("LK3");
    const QStringList first = reads(0);
    EXPECT_TRUE(first.contains("SELECT DetailDiscount FROM ZQAR WHERE Code = ?")) << first.join('\n').toStdString();
    EXPECT_EQ(cellText(F::ColDiscount, 0), "2%");
    const QStringList again = reads(1);
    QStringList cards = again.filter(QRegularExpression("ZQItem|ZQAR"));
    EXPECT_EQ(cards, QStringList()) << "a repeated line reads no card again";
    EXPECT_LE(again.filter("ZQConfigurations").size(), 4) << "the settings once a key: " << again.join('\n').toStdString();
    // The customer's card and the unit's name changed on this machine.
    exec("UPDATE ZQAR SET DetailDiscount = '5%' WHERE Code = 'C1'");
    exec("UPDATE ZQItemUnit SET Name = 'Bottle' WHERE Code = 'PCS'");
    EXPECT_FALSE(reads(2).filter("DetailDiscount").isEmpty());
    EXPECT_EQ(cellText(F::ColDiscount, 2), "5%");
    EXPECT_TRUE(form->GetDlgItemText(F::IDC_INFO).contains("Bottle")) << form->GetDlgItemText(F::IDC_INFO).toStdString();
    EXPECT_EQ(cellText(F::ColDiscount, 0), "2%") << "a line keyed before keeps its word";
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    CQRowset rs(&db());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT DiscountWord FROM ZQArInvoiceSub WHERE DocNo = 'LK3' ORDER BY LineNumber")));
    QStringList words;
    for (; !rs.IsEOF(); rs.FetchRow())
        words << rs.GetFieldValue(1).trimmed();
    EXPECT_EQ(words, (QStringList{"2%", "2%", "5%"}));
}

// The line's text under the grid tells the item's balance of today. It is
// read once for the document, not at every cell the clerk leaves: a repeated
// line reads no balance again, and a balance written through this connection
// (its costing writes it on the item's card) is the next line's.
TEST_P(SalesInvoiceEntryTest, TodaysBalanceOnTheLineTextIsReadOnceAndFollowsThisMachinesStock)
{
    ZQScriptedUi ui;
    exec("UPDATE ZQItem SET StockQty = 7 WHERE Code = 'INK'");
    keyHeader("SB1");
    // Today: an invoice of an earlier day asks the stock of its own date instead.
    const QDate today = QDate::currentDate();
    form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(today.toString(QStringLiteral("dd/MM/")) + QString::number(today.year() + 543));
    auto balanceReads = [&](int row) {
        ZQLogStatements(db(), true);
        typeCell(F::ColItem, row, "INK");
        typeCell(F::ColQty, row, "2");
        // The balance as the line text reads it (the line's own item row and
        // the paired goods name the item's stock among other columns).
        int reads = 0;
        for (const ZQLoggedStatement& st : ZQLoggedStatements(db()))
            reads += st.sql.simplified().contains(QLatin1String("StockQty FROM ZQItem WHERE Code"));
        ZQLogStatements(db(), false);
        return reads;
    };
    const auto shows = [&](double qty) {
        return form->GetDlgItemText(F::IDC_INFO).contains(ZQRes("BALANCE") + QLatin1Char(' ') + MoneyType(qty, ZQApp().QtyPoint));
    };
    EXPECT_GE(balanceReads(0), 1);
    EXPECT_TRUE(shows(7)) << form->GetDlgItemText(F::IDC_INFO).toStdString();
    EXPECT_EQ(balanceReads(1), 0) << "a repeated line read the balance again";
    EXPECT_TRUE(shows(7)) << form->GetDlgItemText(F::IDC_INFO).toStdString();
    exec("UPDATE ZQItem SET StockQty = 5 WHERE Code = 'INK'");
    EXPECT_GE(balanceReads(2), 1);
    EXPECT_TRUE(shows(5)) << form->GetDlgItemText(F::IDC_INFO).toStdString();
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(stored("SB1"), (QStringList{"INK 2 8", "INK 2 8", "INK 2 8"}));
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoiceEntryTest);

} // namespace
