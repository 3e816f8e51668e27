// Serial numbers and lots: the register's status through receipt, sale,
// return and undo; lot rows in the table of their kind.

#include "SideRecordsTest.h"
#include "ZQSideLots.h"
#include "ZQSideSerials.h"

// Follows serial-numbered units and lots through the documents that move them, checking the
// database after the steps. A test fills SerialList or LotList, saves it inside inUnit under a
// document kind and number, then reads the register, the movement rows or the printed lines back,
// and often undoes the save. The kind number decides which status a unit takes and which lot table
// a row goes to. The helpers work on the shared ctx, so option and posting changes made there
// affect later calls. One test needs no database and checks the list logic alone.
class SideRecordsStock : public SideRecordsDb {
protected:
    void SetUp() override
    {
        SideRecordsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ensure(QStringLiteral("ZQArInvoice"), {"DocNo TEXT", "ArCode TEXT", "SaleCode TEXT"});
        ensure(QStringLiteral("ZQARInvoiceSub"), {"DocNo TEXT", "ItemCode TEXT", "LineNumber INTEGER", "Price DOUBLE PRECISION",
                                                  "BehindIndex INTEGER"});
        ensure(QStringLiteral("ZQItem"), {"Code TEXT", "DefStkUnitCode TEXT", "UnitType INTEGER DEFAULT 0"});
    }
    // Builds one unit whose case and serial numbers are derived from its control number, so U1
    // gets CASE-U1 and SN-U1. An empty old number stands for a unit new to the register; passing
    // its own number stands for one already there.
    static _SERIAL_NUMBER_LIST unit(const QString& item, const QString& ctrl, int line, const QString& old = QString())
    {
        return _SERIAL_NUMBER_LIST(item, ctrl, "CASE-" + ctrl, "", "", old, "", "", 0, line, line, 0, -1, 0, "SN-" + ctrl);
    }
    QString status(const char* ctrl) { return scalar("SELECT StockStatus FROM ZQSerialMaster WHERE CtrlNo = ?", {QString::fromLatin1(ctrl)}); }
    const QStringList locations{QStringLiteral("TV\tWH1\tS1")};
};

TEST_P(SideRecordsStock, ReceiptSaleAndUndoMoveTheUnitStatus)
{
    ZQSideSerials rec(ctx);
    rec.SerialList = {unit("TV", "U1", 0), unit("TV", "U2", 0)};
    _SERIAL_NUMBER_LIST text;
    // A text entry is not a unit: it must end up in ZQSerialPrintForm and add nothing to the
    // register or the movements, which is why both counts below stay at 2 with three entries in
    // the list.
    text.IsSerialText = 1;
    text.ItemCode = "TV";
    text.ItemRemark = "two sets";
    rec.SerialList.append(text);
    ASSERT_TRUE(inUnit([&] { return rec.SaveSerialStatus(2, "", "GR1", "2026/05/01", "V01", &locations); }));
    EXPECT_EQ(count("ZQSerialMaster"), 2);
    EXPECT_EQ(status("U1"), "0");
    EXPECT_EQ(scalar("SELECT WHCode || '/' || ShelfCode FROM ZQSerialMaster WHERE CtrlNo = 'U1'"), "WH1/S1");
    EXPECT_EQ(scalar("SELECT ApCode FROM ZQSerialMaster WHERE CtrlNo = 'U2'"), "V01");
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 2 AND DocNo = 'GR1'"), 2);
    EXPECT_EQ(scalar("SELECT SerialNo FROM ZQSerialTrans WHERE SaveFrom = 2 AND CtrlNo = 'U2'"), "SN-U2") << "the unit's serial on its line";
    EXPECT_EQ(count("ZQSerialPrintForm", "DocNo = 'GR1'"), 1);

    // The sale save takes customer, salesman, price and BehindIndex from these rows, so they have
    // to exist before it runs.
    exec("INSERT INTO ZQArInvoice (DocNo, ArCode, SaleCode) VALUES ('IV1', 'C009', 'S07')");
    exec("INSERT INTO ZQARInvoiceSub (DocNo, ItemCode, LineNumber, Price, BehindIndex) VALUES ('IV1', 'TV', 0, 15900.5, 3)");
    ZQSideSerials sale(ctx);
    ASSERT_TRUE(sale.LoadSerialTrans(2, "GR1"));
    ASSERT_EQ(sale.SerialList.size(), 3);
    // A loaded unit is marked as stored by having its old number equal to its current one.
    EXPECT_EQ(sale.SerialList[0].OldCtrlNo, sale.SerialList[0].CtrlNo);
    sale.SerialList = {unit("TV", "U1", 0, "U1")};
    ASSERT_TRUE(inUnit([&] { return sale.SaveSerialStatus(4, "", "IV1", "2026/05/03", "", nullptr); }));
    EXPECT_EQ(status("U1"), "2");
    EXPECT_EQ(scalar("SELECT ArCode || '/' || SaleMan || '/' || SaleDocNo FROM ZQSerialMaster WHERE CtrlNo = 'U1'"), "C009/S07/IV1");
    EXPECT_EQ(num("SELECT Price FROM ZQSerialMaster WHERE CtrlNo = 'U1'"), 15900.5);
    EXPECT_EQ(scalar("SELECT BehindIndex FROM ZQSerialTrans WHERE SaveFrom = 4 AND DocNo = 'IV1'"), "3");
    EXPECT_EQ(scalar("SELECT SerialNo FROM ZQSerialTrans WHERE SaveFrom = 4 AND DocNo = 'IV1'"), "SN-U1");
    EXPECT_EQ(status("U2"), "0");

    // The receipt reloaded and re-saved: the sold unit keeps its row and status,
    // the one in stock is written again.
    rec.SerialList.clear();
    ASSERT_TRUE(rec.LoadSerialTrans(2, "GR1"));
    // Old and new number are the same, so this replaces the receipt in place. Rewriting U1 as
    // freshly received would put it back to 0 although IV1 has sold it.
    ASSERT_TRUE(inUnit([&] { return rec.SaveSerialStatus(2, "GR1", "GR1", "2026/05/01", "V01", &locations); }));
    EXPECT_EQ(count("ZQSerialMaster"), 2);
    EXPECT_EQ(status("U1"), "2");
    EXPECT_EQ(status("U2"), "0");

    // The sale deleted: the unit is back in stock.
    ASSERT_TRUE(inUnit([&] { return sale.UndoSerialTrans(4, "IV1"); }));
    EXPECT_EQ(status("U1"), "0");
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 4"), 0);
    // The receipt deleted: its units leave the register.
    ASSERT_TRUE(inUnit([&] { return rec.UndoSerialTrans(2, "GR1"); }));
    EXPECT_EQ(count("ZQSerialMaster"), 0);
    EXPECT_EQ(count("ZQSerialPrintForm"), 0);
}

TEST_P(SideRecordsStock, EachSoldUnitTakesItsOwnLinesIndexAndPrice)
{
    // The invoice's lines are read once for all its units: each unit must still
    // get the line of its own item and line number, not a neighbour's.
    exec("INSERT INTO ZQArInvoice (DocNo, ArCode, SaleCode) VALUES ('IV2', 'C1', 'S1')");
    exec("INSERT INTO ZQARInvoiceSub (DocNo, ItemCode, LineNumber, Price, BehindIndex) VALUES "
         "('IV2', 'TV', 0, 100.25, 5), ('IV2', 'TV', 1, 200, 6), ('IV2', 'RADIO', 0, 50, 7), "
         "('IV9', 'TV', 2, 999, 9)");
    struct Case {
        const char* ctrl;
        const char* item;
        int line;
        double price;
        const char* behind; // "" when the unit's line is not on the invoice
    };
    const Case cases[] = {{"S1", "TV", 0, 100.25, "5"},
                          {"S2", "TV", 1, 200, "6"},
                          {"S3", "RADIO", 0, 50, "7"},
                          {"S4", "TV", 0, 100.25, "5"},
                          {"S5", "TV", 2, 0, ""}}; // line 2 belongs to another invoice
    ZQSideSerials sale(ctx);
    for (const Case& c : cases) {
        // Registered as in stock and without a price, so a price found later was written by the
        // save.
        exec("INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, StockStatus) VALUES (?, ?, 0)",
             {QString::fromLatin1(c.ctrl), QString::fromLatin1(c.item)});
        sale.SerialList.append(unit(c.item, c.ctrl, c.line, c.ctrl));
    }
    ASSERT_TRUE(inUnit([&] { return sale.SaveSerialStatus(4, "", "IV2", "2026/05/03", "", nullptr); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ctrl);
        const QString ctrl = QString::fromLatin1(c.ctrl);
        EXPECT_EQ(num("SELECT Price FROM ZQSerialMaster WHERE CtrlNo = ?", {ctrl}), c.price);
        EXPECT_EQ(status(c.ctrl), "2");
        const QString behind = scalar("SELECT BehindIndex FROM ZQSerialTrans WHERE SaveFrom = 4 AND DocNo = 'IV2' AND CtrlNo = ?", {ctrl});
        // S5 has no invoice line, so its index may be stored either as empty or as 0.
        if (*c.behind)
            EXPECT_EQ(behind, c.behind);
        else
            EXPECT_TRUE(behind.isEmpty() || behind == "0") << qPrintable(behind);
    }
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 4 AND DocNo = 'IV2'"), 5);
}

TEST_P(SideRecordsStock, ReceiptRenameTouchesOnlyItsOwnKind)
{
    // A sales invoice that happens to carry the same number as the receipt.
    exec("INSERT INTO ZQSerialTrans (DocNo, SaveFrom, CtrlNo, ItemCode) VALUES ('N-1', 4, 'X9', 'TV')");
    ZQSideSerials rec(ctx);
    rec.SerialList = {unit("TV", "U5", 0)};
    ASSERT_TRUE(inUnit([&] { return rec.SaveSerialStatus(2, "", "N-1", "2026/05/01", "V01", &locations); }));
    // Passing N-1 as the old and N-2 as the new number renames the receipt. The rename has to
    // filter on SaveFrom as well as DocNo, or the invoice row with kind 4 would move to N-2 too.
    ASSERT_TRUE(inUnit([&] { return rec.SaveSerialStatus(2, "N-1", "N-2", "2026/05/01", "V01", &locations); }));
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 4 AND DocNo = 'N-1'"), 1);
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 2 AND DocNo = 'N-2'"), 1);
    EXPECT_EQ(count("ZQSerialTrans", "SaveFrom = 2 AND DocNo = 'N-1'"), 0);
    EXPECT_EQ(scalar("SELECT ReceiveDocNo FROM ZQSerialMaster WHERE CtrlNo = 'U5'"), "N-2");
}

TEST_P(SideRecordsStock, ReturnsFollowTheirStatusTable)
{
    struct Case {
        int kind;
        int before;
        int afterSave;
        int afterUndo;
    };
    // The columns are kind, status before, after the save and after the undo. Kind 5, for example,
    // takes a sold unit from 2 to 0 and its undo sets 2 again; kind 7 takes a unit in stock from 0
    // to 5 and back. In each row the undo restores the status before.
    const Case cases[] = {{5, 2, 0, 2}, {7, 0, 5, 0}, {9, 1, 0, 1}, {8, 0, 1, 0}, {6, 0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        exec("DELETE FROM ZQSerialMaster");
        exec("INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, StockStatus) VALUES ('R1', 'TV', ?)", {c.before});
        ZQSideSerials s(ctx);
        s.SerialList = {unit("TV", "R1", 0, "R1")};
        const QString doc = QStringLiteral("D%1").arg(c.kind);
        ASSERT_TRUE(inUnit([&] { return s.SaveSerialStatus(c.kind, "", doc, "2026/05/04", "", &locations); }));
        EXPECT_EQ(status("R1").toInt(), c.afterSave);
        ASSERT_TRUE(inUnit([&] { return s.UndoSerialTrans(c.kind, doc); }));
        EXPECT_EQ(status("R1").toInt(), c.afterUndo);
    }
}

TEST_P(SideRecordsStock, SerialOptionOffWritesNothing)
{
    // With the option off the save still returns true, so the surrounding unit of work goes
    // through, but no row may appear in the register.
    ctx.SerialOption = false;
    ZQSideSerials s(ctx);
    s.SerialList = {unit("TV", "Z1", 0)};
    ASSERT_TRUE(inUnit([&] { return s.SaveSerialStatus(2, "", "G", "2026/05/01", "", &locations); }));
    EXPECT_EQ(count("ZQSerialMaster"), 0);
    EXPECT_EQ(s.CountSerialPrintLines(2, "G", 0), 0);
}

TEST_P(SideRecordsStock, SerialPrintingGroupsNumbers)
{
    ZQSideSerials s(ctx);
    s.SerialList = {unit("TV", "A", 0), unit("TV", "B", 0), unit("TV", "C", 0), unit("TV", "D", 0)};
    ASSERT_TRUE(inUnit([&] { return s.SaveSerialStatus(2, "", "GP", "2026/05/01", "", &locations); }));
    EXPECT_EQ(s.CountSerialPrintLines(2, "GP", 0), 2); // three to a line
    EXPECT_EQ(s.CountSerialPrintLines(2, "GP", 1), 2); // two case numbers to a line
    // Four numbers at three to a row give A, B, C and a second row with D, and each row gets its
    // own running number.
    const ZQPrintRows rows = s.FillPrintSerialLines(2, "GP", "", 0, 0);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(ZQPrintValue(rows[0], "ITEMNAME"), "A, B, C");
    EXPECT_EQ(ZQPrintValue(rows[0], "NO"), "1");
    EXPECT_EQ(ZQPrintValue(rows[1], "ITEMNAME"), "D");
    const ZQPrintRows cases = s.FillPrintSerialLines(2, "GP", "TV", 0, 1);
    ASSERT_EQ(cases.size(), 2);
    // Case numbers are joined by a comma without a space, and the row may hold text before them,
    // so just the end is checked.
    EXPECT_TRUE(ZQPrintValue(cases[0], "ITEMNAME").endsWith("CASE-A,CASE-B"));
    EXPECT_EQ(ZQPrintValue(cases[1], "NO"), "2");
}

TEST_P(SideRecordsStock, SerialPrintLinesOfTwoLinesOfOneItemKeepToTheirLine)
{
    // One television on the first line, two on the second: each line prints its own numbers, and
    // the whole document prints as many rows as are counted for it.
    ZQSideSerials s(ctx);
    // Three numbers would fit one row, but a row may not mix lines: A stands alone and B, C
    // follow, giving two rows.
    s.SerialList = {unit("TV", "A", 0), unit("TV", "B", 1), unit("TV", "C", 1)};
    ASSERT_TRUE(inUnit([&] { return s.SaveSerialStatus(2, "", "G2", "2026/05/01", "", &locations); }));
    const auto names = [](const ZQPrintRows& rows) {
        QStringList out;
        for (const ZQPrintRow& r : rows)
            out << ZQPrintValue(r, "ITEMNAME");
        return out;
    };
    EXPECT_EQ(names(s.FillPrintSerialLines(2, "G2", "TV", 0, 0)), QStringList{"A"});
    EXPECT_EQ(names(s.FillPrintSerialLines(2, "G2", "TV", 1, 0)), QStringList{"B, C"});
    const ZQPrintRows whole = s.FillPrintSerialLines(2, "G2", "", -1, 0);
    EXPECT_EQ(names(whole), (QStringList{"A", "B, C"}));
    EXPECT_EQ(s.CountSerialPrintLines(2, "G2", 0), int(whole.size()));
}

TEST_P(SideRecordsStock, CaseAndSerialPrintLinesOfTheWholeDocumentOrOfOneLine)
{
    ZQSideSerials s(ctx);
    s.SerialList = {unit("TV", "A", 0), unit("TV", "B", 0), unit("RADIO", "R", 1)};
    ASSERT_TRUE(inUnit([&] { return s.SaveSerialStatus(2, "", "GW", "2026/05/01", "", &locations); }));
    // The movements print the serial numbers their save wrote.
    struct Case {
        const char* name;
        const char* item; // empty: the whole document
        int line;
        int mode;         // 1 case numbers, 2 serial numbers
        // A hidden value would show up if the mode or the line filter were ignored: SN- for the
        // wrong mode, CASE-R for the wrong line.
        QStringList shown, hidden;
    };
    const Case cases[] = {
        {"case numbers of the whole document", "", -1, 1, {"CASE-A", "CASE-B", "CASE-R"}, {"SN-"}},
        {"serial numbers of the whole document", "", -1, 2, {"SN-A", "SN-B", "SN-R"}, {"CASE-"}},
        {"case numbers of one line", "TV", 0, 1, {"CASE-A", "CASE-B"}, {"CASE-R"}},
        {"serial numbers of the other line", "RADIO", 1, 2, {"SN-R"}, {"SN-A", "SN-B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        for (const ZQPrintRow& row : s.FillPrintSerialLines(2, "GW", QString::fromLatin1(c.item), c.line, c.mode))
            texts << ZQPrintValue(row, "ITEMNAME");
        const QString all = texts.join(QLatin1Char('|'));
        for (const QString& v : c.shown)
            EXPECT_TRUE(all.contains(v)) << all.toStdString() << " lacks " << v.toStdString();
        for (const QString& v : c.hidden)
            EXPECT_FALSE(all.contains(v)) << all.toStdString() << " holds " << v.toStdString();
    }
}

// Works on the list in memory with a default context, so it is a plain TEST under its own suite
// name; GoogleTest does not allow a suite to mix it with the database fixture.
TEST(SideRecordsSerialList, LineChecksCountOnlyLiveUnits)
{
    ZQSideContext c;
    ZQSideSerials s(c);
    // The removed entry has no current number and just OldCtrlNo left, which is how the list
    // remembers a stored unit that the save still has to hear about.
    _SERIAL_NUMBER_LIST removed("TV", "", "", "", "", "OLD", "", "", 1, 0, 1, 0, 5, 0, "");
    _SERIAL_NUMBER_LIST sold("TV", "S2", "", "", "", "S2", "", "", 0, 0, 1, 2, 6, 0, "");
    s.SerialList = {_SERIAL_NUMBER_LIST("TV", "S1", "", "", "", "", "", "", 0, 0, 1, 0, -1, 0, ""), sold, removed};
    EXPECT_EQ(s.HasLineSerials("TV", 1), 1);
    EXPECT_EQ(s.HasLineSerials("tv", 1), 0);
    // S1 and S2 count, the removed entry does not, so the line matches 2.0 and not 2.5. A line
    // without entries matches 0.
    EXPECT_EQ(s.IsLineSerialCountEqual("TV", 1, 2.0), 1);
    EXPECT_EQ(s.IsLineSerialCountEqual("TV", 1, 2.5), 0);
    EXPECT_EQ(s.IsLineSerialCountEqual("TV", 3, 0.0), 1);
    // S2 has status 2, so the line is not clear.
    EXPECT_EQ(s.IsLineSerialStatusClear("TV", 1), 0);
    s.RemoveLineSerials(1);
    ASSERT_EQ(s.SerialList.size(), 1); // the removed unit stays for the save
    EXPECT_EQ(s.SerialList[0].OldCtrlNo, "OLD");
    QString wh = "x", shelf = "y";
    // TV1 stands first so that a prefix match on TV would wrongly return W9.
    const QStringList locs{"TV1\tW9\tS9", "TV\tW1\tS1"};
    ZQSideSerials::FindLineLocation(&locs, "TV", wh, shelf);
    EXPECT_EQ(wh, "W1");
    EXPECT_EQ(shelf, "S1");
    ZQSideSerials::FindLineLocation(nullptr, "TV", wh, shelf);
    EXPECT_TRUE(wh.isEmpty());
}

TEST_P(SideRecordsStock, LotKindsGoToTheirTables)
{
    struct Case {
        int kind;
        long in;
        long out;
    };
    // Kinds marked in must write just ZQLotMaster, kinds marked out just ZQLotOut. Kind 10 is not
    // in the table because it writes both, as the transfer test shows.
    const Case cases[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {5, 1, 0}, {9, 1, 0},
                          {4, 0, 1}, {6, 0, 1}, {7, 0, 1}, {8, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ZQSideLots lots(ctx);
        lots.LotList = {_LOTITEM_LIST("MED", "L-" + QString::number(c.kind), "2027/01/01", "", "WH1", "S1", 100, 4, 25, 0, -1)};
        const QString doc = QStringLiteral("K%1").arg(c.kind);
        ASSERT_TRUE(inUnit([&] { return lots.SaveLotLines(c.kind, "", doc, "2026/07/15"); }));
        EXPECT_EQ(count("ZQLotMaster", QStringLiteral("DocNo = '%1' AND TransType = %2").arg(doc).arg(c.kind)), c.in);
        EXPECT_EQ(count("ZQLotOut", QStringLiteral("DocNo = '%1' AND TransType = %2").arg(doc).arg(c.kind)), c.out);
    }
    // The July date puts the receipt in period 7, and the received quantity also lands in the
    // balance of period 13.
    EXPECT_EQ(num("SELECT BalQtyPeriod13 FROM ZQLotMaster WHERE DocNo = 'K2'"), 4.0);
    EXPECT_EQ(scalar("SELECT TransPeriod FROM ZQLotMaster WHERE DocNo = 'K2'"), "7");
}

TEST_P(SideRecordsStock, LotReceiptResaveMovesAndEmptiedLotIsRemoved)
{
    ZQSideLots lots(ctx);
    ASSERT_EQ(lots.AddLotLine("MED", "WH1", "S1", "L1\t2027/01/01\tfirst\t-1", 4, "BOX", 100, 0), 1);
    ASSERT_EQ(lots.AddLotLine("MED", "WH1", "S1", "L2\t2027/02/01\tsecond\t-1", 2, "BOX", 50, 1), 1);
    // Two refusals: a quantity of 0, and a text with two tab-separated parts where the accepted
    // ones have four.
    EXPECT_EQ(lots.AddLotLine("MED", "WH1", "S1", "L3\t\t\t-1", 0, "BOX", 50, 2), 0);
    EXPECT_EQ(lots.AddLotLine("MED", "WH1", "S1", "L3\tonly three", 1, "BOX", 50, 2), 0);
    EXPECT_EQ(lots.LotList[0].CostOfLot, 25.0);
    ASSERT_TRUE(inUnit([&] { return lots.SaveLotLines(2, "", "GR7", "2026/03/01"); }));
    ZQSideLots l(ctx);
    ASSERT_TRUE(l.LoadLotLines(2, "GR7"));
    ASSERT_EQ(l.LotList.size(), 2);
    EXPECT_EQ(l.LotList[0].LotQty, 4.0);
    EXPECT_EQ(l.GetLineLotNumber("GR7", "MED", 1, 2), "L2");
    // An emptied lot number marks the line for removal at the next save, so just L1 is carried
    // over to GR8 and nothing may stay behind under GR7.
    l.LotList[1].LotNumber.clear();
    ASSERT_TRUE(inUnit([&] { return l.SaveLotLines(2, "GR7", "GR8", "2026/03/01"); }));
    EXPECT_EQ(count("ZQLotMaster", "DocNo = 'GR7'"), 0);
    EXPECT_EQ(count("ZQLotMaster", "DocNo = 'GR8'"), 1);
    ASSERT_TRUE(inUnit([&] { return l.UndoLotLines(2, "GR8"); }));
    EXPECT_EQ(count("ZQLotMaster"), 0);
}

TEST_P(SideRecordsStock, TransferLotTakesTheSourceCost)
{
    exec("INSERT INTO ZQLotMaster (ItemCode, LotNumber, WHCode, ShelfCode, TransType, DocNo, Qty, Cost, Amount, BalAmount, "
         "BalQty, BalQtyPeriod1) VALUES ('MED', 'L1', 'WH1', 'S1', 2, 'GR1', 10, 12.5, 125, 125, 10, 10)");
    ZQSideLots lots(ctx);
    // The WH2 entry carries no amounts of its own; its cost has to come from lot L1 at 12.5, so 4
    // units are stored with an amount of 50.
    lots.LotList = {_LOTITEM_LIST("MED", "L1", "", "", "WH2", "S2", 0, 4, 0, 0, -1),
                    _LOTITEM_LIST("MED", "L1", "", "", "", "", 0, 4, 50, 0, -1)};
    int taken = 0;
    // Stands in for the stock posting and keeps a running total: the save adds 4, and the undo
    // must call it with the opposite sign and bring the total back to 0. It is assigned after lots
    // is built, so the hook has to be looked up in ctx at save time.
    ctx.Posting.UpdateLotOut = [&](CQDataSource&, int sign, const QString&, double qty, double, double, const QString&,
                                   const QString& lot) {
        taken += sign * int(qty);
        return lot == "L1";
    };
    ASSERT_TRUE(inUnit([&] { return lots.SaveLotLines(10, "", "TR1", "2026/03/05"); }));
    EXPECT_EQ(taken, 4);
    EXPECT_EQ(count("ZQLotOut", "DocNo = 'TR1' AND TransType = 10"), 1);
    EXPECT_EQ(num("SELECT Cost FROM ZQLotMaster WHERE DocNo = 'TR1'"), 12.5);
    EXPECT_EQ(num("SELECT Amount FROM ZQLotMaster WHERE DocNo = 'TR1'"), 50.0);
    ZQSideLots l(ctx);
    ASSERT_TRUE(l.LoadLotLines(10, "TR1"));
    ASSERT_EQ(l.LotList.size(), 2);
    EXPECT_EQ(l.LotList[0].WHCode, "WH2");
    ASSERT_TRUE(inUnit([&] { return l.UndoLotLines(10, "TR1"); }));
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(count("ZQLotMaster", "DocNo = 'TR1'"), 0);
    EXPECT_EQ(count("ZQLotOut"), 0);
}

// Goods given back against a sale line, naming no lot where the program
// chooses lots: into the lots the line took, the last taken first, each at
// what the sale took it at; what they cannot take back (the part of the line
// that took no lot) comes in as goods with no lot of origin, at what the sale
// took that part at. 40 kg sold at a cost of 460.00, 25 of them from L1 at
// 10.00 (250.00), so the 15 kg from no lot cost the sale 14.00 each:
//   30 kg back: L1 25 kg at 250.00, the rest 5 kg at 70.00
//   a line from no lot at all (40 kg at 11.50): 30 kg at 345.00
//   no sale named: at the item's latest cost (12.00): 30 kg at 360.00
TEST_P(SideRecordsStock, GoodsGivenBackBeyondTheLotsTheSaleTookComeInAtWhatTheSaleTookThemAt)
{
    // ZQItem and ZQARInvoiceSub exist since SetUp with fewer columns; ensure is called again to
    // have the missing ones added.
    ensure(QStringLiteral("ZQItem"), {"CostType INTEGER DEFAULT 0", "StockType INTEGER DEFAULT 0", "AverageCost DOUBLE PRECISION DEFAULT 0"});
    ensure(QStringLiteral("ZQARInvoiceSub"), {"Qty DOUBLE PRECISION", "PackingRate1 DOUBLE PRECISION", "PackingRate2 DOUBLE PRECISION",
                                              "SumOfCost DOUBLE PRECISION", "TransState INTEGER DEFAULT 0"});
    ensure(QStringLiteral("ZQCreditNoteSub"), {"DocNo TEXT", "LineNumber INTEGER", "ItemCode TEXT", "InvoiceNo TEXT",
                                               "RefLineNumber INTEGER", "TransState INTEGER DEFAULT 0"});
    exec("INSERT INTO ZQItem (Code, DefStkUnitCode, UnitType, CostType, StockType, AverageCost) VALUES ('RICE', 'KG', 0, 1, 0, 12)");
    // Both sales are 40 KG costing 460, but just IV1 has a lot row below. For IV2 the whole
    // quantity counts as taken from no lot, at 460 / 40 = 11.50.
    exec("INSERT INTO ZQARInvoiceSub (DocNo, ItemCode, LineNumber, Qty, PackingRate1, PackingRate2, SumOfCost, TransState)"
         " VALUES ('IV1', 'RICE', 0, 40, 1, 1, 460, 0), ('IV2', 'RICE', 0, 40, 1, 1, 460, 0)");
    exec("INSERT INTO ZQLotOut (ItemCode, LotNumber, WHCode, ShelfCode, TransType, DocNo, BillLineNumber, LotQty, CostOfLot)"
         " VALUES ('RICE', 'L1', 'WH1', 'S1', 4, 'IV1', 0, 25, 250)");
    const struct {
        const char* sale;
        // A part is written as lot, quantity and value, so a blank in front means that no lot is
        // named: " 5 70" is the 5 KG beyond the 25 of L1, at 14.00 each.
        QStringList back; // lot (empty: the program's choice), quantity, value
    } cases[] = {
        {"IV1", {"L1 25 250", " 5 70"}},
        {"IV2", {" 30 345"}},
        {"", {" 30 360"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sale);
        ZQSideLots lots(ctx);
        ASSERT_EQ(lots.AddReturnLotLines("RICE", "WH1", "S1", QString::fromLatin1(c.sale), 0, 30, "KG", 0, "CN1"), c.back.size());
        QStringList back;
        // The helper marks such lines with ChosenLot() instead of leaving the lot empty; the
        // marker is turned into an empty text to fit the table. QString::arg prints 250.0 as 250.
        for (const _LOTITEM_LIST& r : lots.LotList)
            back << QStringLiteral("%1 %2 %3").arg(r.LotNumber == ZQSideLots::ChosenLot() ? QString() : r.LotNumber).arg(r.LotQty).arg(r.Amount);
        EXPECT_EQ(back.join(QStringLiteral(" | ")).toStdString(), c.back.join(QStringLiteral(" | ")).toStdString());
    }
}

// Without this line the TEST_P bodies above are compiled but not run; the plain TEST does not
// depend on it.
ZQ_INSTANTIATE_DB_TEST(SideRecordsStock);
