// Tax, withholding-tax and deposit-use lines: what a save stores, what a load
// gives back, and what cancel, delete and the printed form see.

#include "SideRecordsTest.h"
#include "ZQSideDeposits.h"
#include "ZQSideTaxLines.h"
#include "ZQSideWTaxLines.h"

// Saves tax, withholding-tax and deposit-use lines, loads them again and checks what is stored,
// printed, cancelled or deleted. A test fills a list and saves it inside inUnit with the old and
// the new document number, the old one being empty for a first save. Loaded lines carry the row
// order they have in the table, and a second save tells stored lines from new ones by it. Deposit
// saves also change the balance of the deposit that is used, so their steps build on one another.
// One test checks the single-line rules with no database.
class SideRecordsTax : public SideRecordsDb {};

TEST_P(SideRecordsTax, OutputTaxSaveLoadAndPrint)
{
    ZQSideTaxLines tax(ctx);
    tax.TaxBookCode = QStringLiteral("SALE");
    // TX2 has no date and is dropped; the count is 2 and TX3 moves up to LineNumber 1, since
    // numbering starts at 0 and skips dropped lines. TX3 comes in with 9.0 tax at rate 0 to show
    // that the rate wins.
    tax.TaxList = {_MULTITAX_LIST("TX1", "2026/03/01", "", "first", 7.0, 1000.0, 70.0, "", 0.0, 0.0, -1, 0),
                   _MULTITAX_LIST("TX2", "", "", "no date: not stored", 7.0, 5.0, 0.35, "", 0.0, 0.0, -1, 0),
                   _MULTITAX_LIST("TX3", "2026/03/01", "", "rate zero", 0.0, 1234.5, 9.0, "Z", 0.0, 1234.5, -1, 0)};
    ASSERT_TRUE(inUnit([&] { return tax.SaveOutputTaxLines(1, "", "INV1", "2026/03/01", "C001", 1, 6, "V7", 1); }));

    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'INV1'"), 2);
    EXPECT_EQ(scalar("SELECT TaxGroup FROM ZQOutputTax WHERE TaxNo = 'TX1'"), "V7"); // default group
    EXPECT_EQ(num("SELECT TaxAmount FROM ZQOutputTax WHERE TaxNo = 'TX3'"), 0.0);    // rate 0 stores no tax
    EXPECT_EQ(scalar("SELECT LineNumber FROM ZQOutputTax WHERE TaxNo = 'TX3'"), "1");
    EXPECT_EQ(scalar("SELECT CreatorCode FROM ZQOutputTax WHERE TaxNo = 'TX1'"), "CLERK-WITH");
    EXPECT_EQ(scalar("SELECT IsMultiCurrency FROM ZQOutputTax WHERE TaxNo = 'TX1'"), "0"); // option off
    EXPECT_EQ(scalar("SELECT ArCode FROM ZQOutputTax WHERE TaxNo = 'TX1'"), "C001");

    ZQSideTaxLines loaded(ctx);
    ASSERT_TRUE(loaded.LoadOutputTaxLines(1, "INV1", 6));
    ASSERT_EQ(loaded.TaxList.size(), 2);
    EXPECT_EQ(loaded.TaxLineCount, 2);
    EXPECT_EQ(loaded.TaxList[0].TaxNo, "TX1");
    EXPECT_EQ(loaded.TaxList[0].BeforeTaxAmount, 1000.0);
    // -1 stands for a line not stored yet; a loaded one must carry its real row order, or the
    // re-save below would treat it as new.
    EXPECT_NE(loaded.TaxList[0].RowOrder, -1);
    EXPECT_TRUE(loaded.TaxList[0].TaxDate2.isEmpty());

    const ZQPrintRows rows = loaded.FillPrintOutputTaxLines({"TAXNO", "BEFORETAXAMOUNT", "ZeroTaxAmount"}, 1, "INV1");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(ZQPrintValue(rows[0], "TAXNO"), "TX1");
    EXPECT_EQ(ZQPrintValue(rows[0], "BEFORETAXAMOUNT"), "1,000.00");
    EXPECT_EQ(ZQPrintValue(rows[1], "BEFORETAXAMOUNT"), "1,234.50");
    // A money variable not written in capitals gets the column as stored.
    EXPECT_NE(ZQPrintValue(rows[1], "ZeroTaxAmount"), "1,234.50");
    // Compared as a number because the text of an unformatted column may differ from one database
    // to another.
    EXPECT_EQ(ZQSide::Number(ZQPrintValue(rows[1], "ZeroTaxAmount")), 1234.5);

    // A re-save writes the editor stamp on lines that came from the table.
    ASSERT_TRUE(inUnit([&] { return loaded.SaveOutputTaxLines(1, "INV1", "INV1", "2026/03/01", "C001", 1, 6, "", 0); }));
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'INV1' AND LastEditorCode = 'CLERK-WITH'"), 2);
}

TEST_P(SideRecordsTax, InputTaxSecondDateAndReturnFlag)
{
    ZQSideTaxLines tax(ctx);
    tax.TaxBookCode = QStringLiteral("BUY");
    // P1 leaves the second date empty, and the save fills it with the tax date 2026/04/02. P2
    // shows that a second date that is given is kept.
    tax.TaxList = {_MULTITAX_LIST("P1", "2026/04/02", "", "", 7.0, 200.0, 14.0, "", 0.0, 0.0, -1, 1),
                   _MULTITAX_LIST("P2", "2026/04/02", "2026/05/01", "x", 7.0, 100.0, 7.0, "", 0.0, 0.0, -1, 0)};
    ASSERT_TRUE(inUnit([&] { return tax.SaveInputTaxLines(2, "", "PAY1", "2026/04/02", "V01", 1, 9, "", 0); }));
    EXPECT_EQ(scalar("SELECT TaxDate2 FROM ZQInputTax WHERE TaxNo = 'P1'"), "2026/04/02");
    EXPECT_EQ(scalar("SELECT TaxDate2 FROM ZQInputTax WHERE TaxNo = 'P2'"), "2026/05/01");
    EXPECT_EQ(scalar("SELECT ReturnTax FROM ZQInputTax WHERE TaxNo = 'P1'"), "1");
    EXPECT_EQ(scalar("SELECT ApCode FROM ZQInputTax WHERE TaxNo = 'P1'"), "V01");
    ZQSideTaxLines loaded(ctx);
    ASSERT_TRUE(loaded.LoadInputTaxLines(2, "PAY1", 9));
    ASSERT_EQ(loaded.TaxList.size(), 2);
    EXPECT_EQ(loaded.TaxList[0].ReturnTax, 1);
    EXPECT_EQ(loaded.TaxList[1].TaxDate2, "2026/05/01");
}

TEST_P(SideRecordsTax, CancelMarksOutputTaxCancelledAndDeleteRemoves)
{
    ZQSideTaxLines tax(ctx);
    tax.TaxBookCode = QStringLiteral("SALE");
    // All four amounts start above zero (100 + 7 + 1 + 2 = 110), so the sum of 0 after the cancel
    // shows that they were cleared.
    tax.TaxList = {_MULTITAX_LIST("TX1", "2026/03/01", "", "d", 7.0, 100.0, 7.0, "", 1.0, 2.0, -1, 0)};
    ASSERT_TRUE(inUnit([&] { return tax.SaveOutputTaxLines(1, "", "INV9", "2026/03/01", "C", 1, 6, "", 0); }));
    // Another document kind with the same number is not touched.
    ASSERT_TRUE(inUnit([&] { return tax.SaveOutputTaxLines(2, "", "INV9", "2026/03/01", "C", 1, 10, "", 0); }));

    // A cancel keeps the row and its tax number and just clears the amounts and sets the mark; the
    // delete further down removes the row.
    ASSERT_TRUE(inUnit([&] { return tax.CancelOutputTax(1, "INV9", 6); }));
    EXPECT_EQ(scalar("SELECT ShortTaxDesc FROM ZQOutputTax WHERE SaveFrom = 1"), QStringLiteral("ยกเลิก"));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQOutputTax WHERE SaveFrom = 1"), "1");
    EXPECT_EQ(num("SELECT BeforeTaxAmount + TaxAmount + ExceptTaxAmount + ZeroTaxAmount FROM ZQOutputTax WHERE SaveFrom = 1"), 0.0);
    EXPECT_EQ(scalar("SELECT TaxNo FROM ZQOutputTax WHERE SaveFrom = 1"), "TX1");
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQOutputTax WHERE SaveFrom = 2"), "0");

    ASSERT_TRUE(inUnit([&] { return tax.DeleteOutputTax(1, "INV9", 6); }));
    EXPECT_EQ(count("ZQOutputTax", "SaveFrom = 1"), 0);
    EXPECT_EQ(count("ZQOutputTax", "SaveFrom = 2"), 1);
}

TEST_P(SideRecordsTax, VoucherRowsAreKeptApartByBook)
{
    ZQSideTaxLines a(ctx), b(ctx);
    a.TaxList = {_MULTITAX_LIST("V1", "2026/01/01", "", "", 7.0, 10.0, 0.7, "", 0, 0, -1, 0)};
    b.TaxList = {_MULTITAX_LIST("V2", "2026/01/01", "", "", 7.0, 20.0, 1.4, "", 0, 0, -1, 0)};
    ASSERT_TRUE(inUnit([&] { return a.SaveVoucherOutputTaxLines("", "JV1", "x", "GL1", "2026/01/01", "", 1); }));
    ASSERT_TRUE(inUnit([&] { return b.SaveVoucherOutputTaxLines("", "JV1", "x", "GL2", "2026/01/01", "", 1); }));
    // Saving GL1 again replaces the rows of JV1 in that book. If the number alone were the key, V2
    // in GL2 would go too and the count would be 1.
    ASSERT_TRUE(inUnit([&] { return a.SaveVoucherOutputTaxLines("JV1", "JV1", "x", "GL1", "2026/01/01", "", 1); }));
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'JV1'"), 2);
    ZQSideTaxLines l(ctx);
    ASSERT_TRUE(l.LoadVoucherOutputTaxLines("GL2", "JV1", 0));
    ASSERT_EQ(l.TaxList.size(), 1);
    EXPECT_EQ(l.TaxList[0].TaxNo, "V2");
    ASSERT_TRUE(inUnit([&] { return l.DeleteTempOutputTax("GL1", "JV1"); }));
    EXPECT_EQ(scalar("SELECT TaxNo FROM ZQOutputTax WHERE DocNo = 'JV1'"), "V2");
}

TEST(SideRecordsTaxList, SingleLineFollowsHeaderOnlyForOneLine)
{
    ZQSideContext c;
    ZQSideTaxLines tax(c);
    // An empty tax number makes no line.
    tax.SetSingleTaxLine("", "2026/01/01", 7, 100, 0, 7, "d", "G", 0);
    EXPECT_TRUE(tax.TaxList.isEmpty());
    tax.SetSingleTaxLine("T1", "2026/01/01", 7, 100, 0, 7, "d", "G", 0);
    ASSERT_EQ(tax.TaxList.size(), 1);
    EXPECT_EQ(tax.TaxList[0].TaxDate2, "2026/01/01");
    // With exactly one line the number, date and amounts follow the header, but description d and
    // group G, once set, stay as they are.
    tax.SetSingleTaxLine("T2", "2026/01/02", 7, 200, 0, 14, "other", "", 0);
    EXPECT_EQ(tax.TaxList[0].TaxNo, "T2");
    EXPECT_EQ(tax.TaxList[0].ShortTaxDesc, "d");
    EXPECT_EQ(tax.TaxList[0].TaxGroup, "G");
    // A zero-rated part follows the header too: the tax record keeps its value.
    tax.SetSingleTaxLine("T3", "2026/01/03", 7, 300, 0, 21, "", "", 5);
    EXPECT_EQ(tax.TaxList[0].TaxNo, "T3");
    EXPECT_EQ(tax.TaxList[0].ZeroTaxAmount, 5.0);
    tax.TaxList.append(_MULTITAX_LIST());
    tax.SetSingleTaxLine("T4", "2026/01/04", 7, 400, 0, 28, "", "", 0); // two lines: left alone
    EXPECT_EQ(tax.TaxList[0].TaxNo, "T3");
    double before = -1, amount = -1;
    QString no, date;
    tax.GetFirstTaxLine(before, amount, no, date);
    EXPECT_EQ(before, 300.0);
    EXPECT_EQ(no, "T3");
    const ZQTaxList taken = tax.DetachTaxLines();
    EXPECT_EQ(taken.size(), 2);
    EXPECT_TRUE(tax.TaxList.isEmpty());
    _MULTITAX_LIST out;
    // 0 says there is no line to give, the list having just been detached.
    EXPECT_EQ(tax.GetFirstTaxLineRecord(out), 0);
}

TEST_P(SideRecordsTax, WithholdingTaxUpdatesStoredLinesByRowOrder)
{
    ZQSideWTaxLines w(ctx);
    // The lines rent and service are numbered 0 and 1, the one without description being skipped.
    w.WTaxList = {_WTAX_LIST("rent", 1000, 5, 50, "G5", -1, "2026/02/01", "B1"),
                  _WTAX_LIST("", 10, 3, 0.3, "", -1, "", ""), // no description: never stored
                  _WTAX_LIST("service", 2000, 3, 60, "G3", -1, "2026/02/01", "B1")};
    ASSERT_TRUE(inUnit([&] { return w.SaveAPWTaxList(2, "", "PV1", "2026/02/01", "V01"); }));
    EXPECT_EQ(count("ZQAPWTaxList", "DocNo = 'PV1'"), 2);
    EXPECT_EQ(scalar("SELECT LineNumber FROM ZQAPWTaxList WHERE ShortDesc = 'service'"), "1");
    // The AP and AR lists are kept apart, so the same kind and number count 2 in one and 0 in the
    // other.
    EXPECT_EQ(w.CountAPWTaxLines(2, "PV1"), 2);
    EXPECT_EQ(w.CountARWTaxLines(2, "PV1"), 0);

    ZQSideWTaxLines l(ctx);
    ASSERT_TRUE(l.LoadAPWTaxList(2, "PV1"));
    ASSERT_EQ(l.WTaxList.size(), 2);
    EXPECT_EQ(l.WTaxList[0].Paydate, "2026/02/01");
    EXPECT_EQ(l.WTaxList[0].WTaxAmount, 50.0);
    // The row order must survive the change of number from PV1 to PV2, which shows that the stored
    // row is updated and not deleted and written anew.
    const int keptRow = l.WTaxList[1].RowOrder;
    l.WTaxList[0].ShortDesc.clear(); // the user emptied it: deleted
    l.WTaxList[1].WTaxAmount = 66;
    ASSERT_TRUE(inUnit([&] { return l.SaveAPWTaxList(2, "PV1", "PV2", "2026/02/03", "V01"); }));
    EXPECT_EQ(count("ZQAPWTaxList", "DocNo = 'PV1'"), 0);
    EXPECT_EQ(count("ZQAPWTaxList", "DocNo = 'PV2'"), 1);
    EXPECT_EQ(scalar("SELECT RowOrder FROM ZQAPWTaxList WHERE DocNo = 'PV2'").toInt(), keptRow);
    EXPECT_EQ(num("SELECT WTaxAmount FROM ZQAPWTaxList WHERE DocNo = 'PV2'"), 66.0);

    const ZQPrintRows rows = l.FillPrintAPWTaxLines({"BASEOFTAX", "BaseOfTax", "SHORTDESC"}, 2, "PV2");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(ZQPrintValue(rows[0], "BASEOFTAX"), "2,000.00");
    EXPECT_EQ(ZQSide::Number(ZQPrintValue(rows[0], "BaseOfTax")), 2000.0);
    EXPECT_EQ(ZQPrintValue(rows[0], "SHORTDESC"), "service");

    ASSERT_TRUE(inUnit([&] { return l.DeleteAPWTaxList(2, "PV2"); }));
    EXPECT_EQ(count("ZQAPWTaxList"), 0);
}

TEST_P(SideRecordsTax, DepositUsesKeepDepositBalancesInStep)
{
    // The balances the uses are taken from: 1000 - 300 = 700 and 500 - 200 = 300 after the first
    // save.
    exec("INSERT INTO ZQARDeposit (DocNo, refno, BillBalance) VALUES ('DP1', 'R-1', 1000), ('DP2', 'R-2', 500)");
    ZQSideDeposits dep(ctx);
    dep.DepositList = {_DEPOSIT_LIST("DP1", "first", 1000, 300, 0, 300, 1, 1, 0, 0, 0, -1, ""),
                       _DEPOSIT_LIST("DP2", "second", 500, 200, 0, 200, 1, 1, 0, 0, 0, -1, "")};
    ASSERT_TRUE(inUnit([&] { return dep.SaveARDepositUse("", "IV1", "2026/03/01"); }));
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 700.0);
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP2'"), 300.0);

    ZQSideDeposits l(ctx);
    ASSERT_TRUE(l.LoadARDepositUse("IV1"));
    ASSERT_EQ(l.DepositList.size(), 2);
    EXPECT_EQ(l.DepositList[0].RefNo, "R-1");
    EXPECT_EQ(l.DepositList[1].Amount, 200.0);

    // Unchanged re-save: balances stay.
    ASSERT_TRUE(inUnit([&] { return l.SaveARDepositUse("IV1", "IV1", "2026/03/01"); }));
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 700.0);
    // The second use removed, the first raised, the number changed.
    l.DepositList[1].DepositNo.clear();
    // DP1 gets its earlier 300 back and gives 400: 700 + 300 - 400 = 600. DP2 gets its 200 back:
    // 300 + 200 = 500.
    l.DepositList[0].Amount = 400;
    ASSERT_TRUE(inUnit([&] { return l.SaveARDepositUse("IV1", "IV2", "2026/03/02"); }));
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 600.0);
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP2'"), 500.0);
    EXPECT_EQ(count("ZQARDepositUse", "DocNo = 'IV1'"), 0);
    EXPECT_EQ(count("ZQARDepositUse", "DocNo = 'IV2'"), 1);

    // The undo returns the 400 now in use, not the first 300: 600 + 400 = 1000.
    ASSERT_TRUE(inUnit([&] { return l.UndoARDepositUse("IV2"); }));
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 1000.0);
    EXPECT_EQ(count("ZQARDepositUse"), 0);
}

TEST_P(SideRecordsTax, DepositUndoWhoseGiveBackFailsDeletesNothing)
{
    exec("INSERT INTO ZQAPDeposit (DocNo, BillBalance) VALUES ('SD1', 800)");
    ZQSideDeposits dep(ctx);
    dep.DepositList = {_DEPOSIT_LIST("SD1", "", 800, 300, 0, 300, 1, 1, 0, 0, 0, -1, "")};
    ASSERT_TRUE(inUnit([&] { return dep.SaveAPDepositUse("", "PI1", "2026/03/01"); }));
    EXPECT_EQ(num("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = 'SD1'"), 500.0);

    // The first save needed a working posting, so the hook is replaced by a failing one just now.
    // The undo must then report false and leave both the use and the balance of 500 as they were;
    // deleting the use without giving back the 300 would lose the record of that amount.
    ctx.Posting.ProcessAPDeposit = [](CQDataSource&, CQRowset&, int) { return false; };
    TRACEERR_OFF;
    EXPECT_FALSE(inUnit([&] { return dep.UndoAPDepositUse("PI1"); }));
    TRACEERR_ON;
    EXPECT_EQ(count("ZQAPDepositUse", "DocNo = 'PI1'"), 1);
    EXPECT_EQ(num("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = 'SD1'"), 500.0);
}

TEST_P(SideRecordsTax, WritersRefuseWithoutUnitOfWork)
{
    ZQSideTaxLines tax(ctx);
    tax.TaxList = {_MULTITAX_LIST("TX1", "2026/03/01", "", "", 7, 1, 0.07, "", 0, 0, -1, 0)};
    TRACEERR_OFF;
    // Called directly, not through inUnit. With no unit of work open the writer has to return
    // false and store nothing, and the delete further down is refused in the same way.
    EXPECT_FALSE(tax.SaveOutputTaxLines(1, "", "N1", "2026/03/01", "C", 1, 6, "", 0));
    ZQSideWTaxLines w(ctx);
    EXPECT_FALSE(w.DeleteARWTaxList(1, "N1"));
    TRACEERR_ON;
    EXPECT_EQ(count("ZQOutputTax"), 0);
}

// The TEST_P cases need this line to run; SideRecordsTaxList does not.
ZQ_INSTANTIATE_DB_TEST(SideRecordsTax);
