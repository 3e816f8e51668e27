// The lot dialogs driven as the user does: the lot text they hand back, the
// unit cost of what a saved document took from a lot, the checks of typed lot
// numbers, and the lot texts stored by the lot services in the table of their kind.

#include "CLIBDlgLotDescription.h"
#include "CLIBDlgLotInOut.h"
#include "CLIBDlgLotOut.h"
#include "DialogsBFixture.h"
#include "ZQSideLots.h"

// The tests share one item, MED, with one lot, L1, that received 10 at cost 10 and has a balance
// of 5 in WH1 / S1; the expected quantities and costs start from these numbers. A lot text is tab
// separated: number, quantity, unit cost and row order for goods going out, or number, expiry
// date, description and row order for goods coming in.
class DialogsBLot : public DialogsBDb {
protected:
    void SetUp() override
    {
        DialogsBDb::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so without this
        // check the inserts would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, CostType, StockType, ActiveStatus) VALUES ('MED', 'Medicine', 1, 0, 1)"));
        exec(QStringLiteral("INSERT INTO ZQLotMaster (ItemCode, LotNumber, WHCode, ShelfCode, DocNo, DocDate, Qty, Cost, BalQty, "
                            "ExpireDate) VALUES ('MED', 'L1', 'WH1', 'S1', 'GR1', '2024/01/02', 10, 10, 5, '2025/01/01')"));
    }
};

TEST_P(DialogsBLot, SavedLineHandsBackTheLotCostOfWhatItTook)
{
    // What the document took from the lot: quantity and the cost of that quantity.
    struct Case {
        double lotQty, costOfLot, lineQty;
        QString expected; // quantity (balance + own take) and unit cost
    };
    // The unit cost is costOfLot / lotQty: 6 / 0.5 = 12, and 10 / 3 = 3.333... becomes 3.33
    // because the fixture sets CostPoint to 2, though the text still prints six decimals. The
    // quantity is the balance of 5 plus lotQty, so 5 + 0.5 = 5.5.
    const Case cases[] = {
        {0.5, 6.0, 0.5, QStringLiteral("L1\t5.500000\t12.000000\t7")}, // a fraction of a unit is divided too
        {2.0, 30.0, 2.0, QStringLiteral("L1\t7.000000\t15.000000\t7")},
        {1.0, 6.0, 1.0, QStringLiteral("L1\t6.000000\t6.000000\t7")},
        {3.0, 10.0, 3.0, QStringLiteral("L1\t8.000000\t3.330000\t7")}, // rounded to the cost decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Each round leaves one issue row, so the unit cost comes from this case alone and not
        // from a mix with earlier rounds.
        exec(QStringLiteral("DELETE FROM ZQLotOut"));
        exec(QStringLiteral("INSERT INTO ZQLotOut (DocNo, DocDate, ItemCode, LotNumber, TransType, LotQty, CostOfLot) "
                            "VALUES ('IV1', '2024/01/15', 'MED', 'L1', 4, ?, ?)"),
             {c.lotQty, c.costOfLot});
        ZQScriptedUi ui;
        QString stockShown;
        // The script runs inside DoModal, while the dialog is open, and writes to locals it
        // captures by reference, so these must outlive that call.
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgLotOut*>(d);
            stockShown = dlg->GetDlgItemText(1078);
            dlg->OnOK();
            return dlg->Result();
        });
        CLIBDlgLotOut dlg;
        dlg.m_ItemCode = "MED";
        dlg.m_WHCode = "WH1";
        dlg.m_ShelfCode = "S1";
        dlg.m_DocNo = "IV1";
        // 15/01/2567 is 2024/01/15 in the Buddhist era (2567 - 543 = 2024), the date of the issue
        // row stored above.
        dlg.m_DocDate = "15/01/2567";
        // The document counts as saved already, so what IV1 took is added back to the balance. The
        // incoming text holds 0 for quantity and cost, so the expected figures cannot have been
        // copied from it.
        dlg.m_IsNewDocument = 0;
        dlg.m_LineQty = c.lineQty;
        dlg.m_LotText = QStringLiteral("L1\t0\t0\t7");
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_LotText, c.expected);
        EXPECT_FALSE(stockShown.isEmpty());
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

TEST_P(DialogsBLot, TypedIssueLotMustHoldTheLineQuantity)
{
    struct Case {
        QString typed;
        double lineQty;
        bool accepted;
        QString message;
    };
    // The limit is inclusive: a line of 5 uses up the balance of 5 and passes, 6 is refused.
    const Case cases[] = {
        {QStringLiteral("l1"), 5.0, true, QString()},                 // made upper case, the balance is enough
        {QStringLiteral("L1"), 6.0, false, "SPECIFY_WRONG_LOT"},      // not enough stock
        {QStringLiteral("L9"), 1.0, false, "SPECIFY_WRONG_LOT"},      // no such lot
        {QString(51, QLatin1Char('A')), 1.0, false, "MORE_LOT_LENG"}, // cut to 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ZQScriptedUi ui;
        if (!c.accepted)
            ui.Answer(IDOK);
        int result = 0;
        QString left;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgLotOut*>(d);
            typeInto(dlg->m_LotNumberEdit, c.typed);
            dlg->OnOK();
            left = dlg->m_LotNumberEdit->GetData();
            // Kept before OnCancel, which closes a refused dialog so that DoModal can return; the
            // checks below need the verdict of OnOK, not that of the cancel.
            result = dlg->Result();
            if (result != IDOK)
                dlg->OnCancel();
            return dlg->Result();
        });
        CLIBDlgLotOut dlg;
        dlg.m_ItemCode = "MED";
        dlg.m_WHCode = "WH1";
        dlg.m_ShelfCode = "S1";
        dlg.m_DocDate = "2024/01/20";
        dlg.m_LineQty = c.lineQty;
        dlg.DoModal();
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            // Quantity and cost are those of the lot, 5 and 10, not of the line; with no lot text
            // given on opening, the row order comes back as -1.
            EXPECT_EQ(dlg.m_LotText, QStringLiteral("L1\t5.000000\t10.000000\t-1"));
            EXPECT_TRUE(ui.Messages().isEmpty());
        } else {
            EXPECT_NE(result, IDOK);
            ASSERT_FALSE(ui.Messages().isEmpty());
            EXPECT_EQ(ui.Messages().first(), ZQRes(c.message));
            EXPECT_LE(left.size(), 50);
        }
    }
}

TEST_P(DialogsBLot, NewLotNumberChecks)
{
    struct Case {
        QString typed;
        int duplicateAllowed;
        int required;
        QString message;   // empty: accepted
        QString lotText;
    };
    // Length is tested at its edge: 50 characters pass, 51 do not. L1 exists for MED, so it passes
    // only with duplicates allowed, and an empty number passes only when none is required. The
    // second field stays empty because no expiry date is typed; the number is made upper case, the
    // description is not.
    const Case cases[] = {
        {QStringLiteral("new1"), 0, 1, QString(), QStringLiteral("NEW1\t\tgood\t-1")},
        {QStringLiteral("L1"), 0, 0, "LOT_DUPLICATE", QString()},
        {QStringLiteral("L1"), 1, 0, QString(), QStringLiteral("L1\t\tgood\t-1")},
        {QString(50, QLatin1Char('B')), 0, 0, QString(), QString(50, QLatin1Char('B')) + "\t\tgood\t-1"},
        {QString(51, QLatin1Char('B')), 0, 0, "MORE_LOT_LENG", QString()},
        {QString(), 0, 1, "SET_LOTNO", QString()},
        {QString(), 0, 0, QString(), QStringLiteral("\t\tgood\t-1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ZQScriptedUi ui;
        if (!c.message.isEmpty())
            ui.Answer(IDOK);
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgLotDescription*>(d);
            typeInto(dlg->m_LotNumberEdit, c.typed);
            typeInto(dlg->m_DescriptionEdit, QStringLiteral("good"));
            dlg->OnOK();
            // A refused dialog stays open; cancelling it here ends DoModal, which is why the
            // refused cases expect IDCANCEL below.
            if (dlg->Result() != IDOK)
                dlg->OnCancel();
            return dlg->Result();
        });
        CLIBDlgLotDescription dlg;
        dlg.m_ItemCode = "MED";
        dlg.m_IsLotDuplicate = c.duplicateAllowed;
        dlg.m_IsLotNumberRequired = c.required;
        const int r = dlg.DoModal();
        if (c.message.isEmpty()) {
            EXPECT_EQ(r, IDOK);
            EXPECT_EQ(dlg.m_LotText, c.lotText);
            EXPECT_TRUE(ui.Messages().isEmpty());
        } else {
            EXPECT_EQ(r, IDCANCEL);
            EXPECT_EQ(ui.LastMessage(), ZQRes(c.message));
        }
    }
}

// OK is pressed with nothing changed, so the text must survive the trip into the fields and back,
// row order 12 included.
TEST_P(DialogsBLot, ReopenedReceiptLotKeepsItsNumberAndRowOrder)
{
    ZQScriptedUi ui;
    ui.AnswerModal([&](QDialog* d) {
        static_cast<CLIBDlgLotDescription*>(d)->OnOK();
        return static_cast<CLIBDlgLotDescription*>(d)->Result();
    });
    CLIBDlgLotDescription dlg;
    dlg.m_ItemCode = "MED";
    dlg.m_LotText = QStringLiteral("L1\t01/01/2568\tfirst\t12");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The lot is the item's own already, and is not refused as given twice.
    EXPECT_EQ(dlg.m_LotText, QStringLiteral("L1\t01/01/2568\tfirst\t12"));
    EXPECT_TRUE(ui.Messages().isEmpty());
}

// A transfer's goods moved into the lot T1, which transfer TR1 brought to the
// town: reopened on TR1 itself the clerk may mend T1's date (no other
// document has the lot); on another transfer the goods join T1 and take its
// date, and the dialog says so.
TEST_P(DialogsBLot, GoodsMovedIntoALotTakeItsDateUnlessOnlyTheTransferEditedBroughtIt)
{
    // T1 came with TR1 and expires on 2025/06/30, shown as 30/06/2568. Both cases type 31/12/2568
    // and differ in whether that date stands.
    exec(QStringLiteral("INSERT INTO ZQLotMaster (ItemCode, LotNumber, WHCode, ShelfCode, DocNo, DocDate, TransType, Qty, Cost, BalQty, "
                        "ExpireDate) VALUES ('MED', 'T1', 'WH2', 'S2', 'TR1', '2024/01/05', 10, 3, 10, 3, '2025/06/30')"));
    struct Case {
        const char* docNo;
        QString lotIn;     // the lot text the line brings in when the dialog opens
        QString expected;  // the lot text handed back
        bool told;         // LOT_KEEPS_EXPIRY shown
    };
    const Case cases[] = {
        {"TR1", QStringLiteral("T1\t30/06/2568\t\t0"), QStringLiteral("T1\t31/12/2568\t\t-1"), false},
        {"TR2", QString(), QStringLiteral("T1\t30/06/2568\t\t-1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docNo);
        ZQScriptedUi ui;
        // Queued for both cases, though only TR2 is expected to show the message; a leftover
        // answer is not checked here.
        ui.Answer(IDOK);
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgLotInOut*>(d);
            // On TR1 the lot comes from m_LotInText and only the date is typed. On TR2 the date is
            // typed after the lot, and the date of T1 still wins.
            if (c.lotIn.isEmpty())
                typeInto(dlg->m_LotInEdit, QStringLiteral("T1"));
            typeInto(dlg->m_LotInExpireEdit, QStringLiteral("31/12/2568"));
            dlg->OnOK();
            return dlg->Result();
        });
        CLIBDlgLotInOut dlg;
        dlg.m_IsLotDuplicate = 1;
        dlg.m_ItemCode = "MED";
        dlg.m_WHCode = "WH1";
        dlg.m_ShelfCode = "S1";
        dlg.m_DocNo = QString::fromLatin1(c.docNo);
        dlg.m_DocDate = "15/01/2567";
        dlg.m_IsNewDocument = c.lotIn.isEmpty() ? 1 : 0;
        dlg.m_LineQty = 3;
        dlg.m_LotOutText = QStringLiteral("L1\t3\t10\t%1").arg(c.lotIn.isEmpty() ? -1 : 0);
        dlg.m_LotInText = c.lotIn;
        ASSERT_EQ(dlg.DoModal(), IDOK) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(dlg.m_LotInText, c.expected);
        EXPECT_EQ(ui.Messages().contains(ZQRes("LOT_KEEPS_EXPIRY").arg(QStringLiteral("T1"), QStringLiteral("30/06/2568"))), c.told)
            << ui.Messages().join('\n').toStdString();
    }
}

TEST_P(DialogsBLot, LotTextsReachTheTableOfTheirKind)
{
    ZQSideContext ctx;
    ctx.ds = &db();
    struct Case {
        int kind;
        // 1 or 0: whether the kind brings goods in or takes them out. The same numbers choose the
        // dialog and are the row counts expected in ZQLotMaster and ZQLotOut at the end.
        long in, out;
    };
    // Kind 10 does both and has to come last: the four issues before it take 2 each from L1, so 10
    // - 4 * 2 = 2 remain, just enough for its own line. Another order changes the lot text
    // expected from it.
    const Case cases[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {5, 1, 0}, {9, 1, 0},
                          {4, 0, 1}, {6, 0, 1}, {7, 0, 1}, {8, 0, 1}, {10, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ZQSideLots lots(ctx);
        // A document number per kind lets the counts below see only this round's rows, as the
        // tables are not emptied in between.
        const QString doc = QStringLiteral("D%1").arg(c.kind);
        ZQScriptedUi ui;
        QString inText, outText;
        if (c.in && c.out) {
            ui.AnswerModal([&](QDialog* d) {
                auto* dlg = static_cast<CLIBDlgLotInOut*>(d);
                typeInto(dlg->m_LotOutEdit, QStringLiteral("L1"));
                typeInto(dlg->m_LotInEdit, QStringLiteral("T") + QString::number(c.kind));
                dlg->OnOK();
                return dlg->Result();
            });
            CLIBDlgLotInOut dlg;
            dlg.m_ItemCode = "MED";
            dlg.m_WHCode = "WH1";
            dlg.m_ShelfCode = "S1";
            dlg.m_DocDate = "2024/01/20";
            dlg.m_LineQty = 2;
            ASSERT_EQ(dlg.DoModal(), IDOK);
            inText = dlg.m_LotInText;
            outText = dlg.m_LotOutText;
            // Of the 10 the lot received, the four issues saved before took 2 each.
            EXPECT_EQ(outText, QStringLiteral("L1\t2.000000\t10.000000\t-1"));
        } else if (c.in) {
            ui.AnswerModal([&](QDialog* d) {
                auto* dlg = static_cast<CLIBDlgLotDescription*>(d);
                typeInto(dlg->m_LotNumberEdit, QStringLiteral("N") + QString::number(c.kind));
                dlg->OnOK();
                return dlg->Result();
            });
            CLIBDlgLotDescription dlg;
            dlg.m_ItemCode = "MED";
            ASSERT_EQ(dlg.DoModal(), IDOK);
            inText = dlg.m_LotText;
        } else {
            ui.AnswerModal([&](QDialog* d) {
                auto* dlg = static_cast<CLIBDlgLotOut*>(d);
                typeInto(dlg->m_LotNumberEdit, QStringLiteral("L1"));
                dlg->OnOK();
                return dlg->Result();
            });
            CLIBDlgLotOut dlg;
            dlg.m_ItemCode = "MED";
            dlg.m_WHCode = "WH1";
            dlg.m_ShelfCode = "S1";
            dlg.m_DocDate = "2024/01/20";
            dlg.m_LineQty = 2;
            ASSERT_EQ(dlg.DoModal(), IDOK);
            outText = dlg.m_LotText;
        }
        // The dialogs only hand back text; the lines are collected in lots here and written by
        // SaveLotLines below. Goods come into WH2 / S2 and leave from WH1 / S1, where L1 lies.
        if (!inText.isEmpty())
            EXPECT_EQ(lots.AddLotLine("MED", "WH2", "S2", inText, 2, QString(), 40, 1), 1);
        if (!outText.isEmpty())
            EXPECT_EQ(lots.AddLotLineAtLotCost("MED", "WH1", "S1", outText, 2, QString(), 1), 1);
        // The save runs inside a unit of work and the rows are counted after its commit; a failed
        // save ends the test before Commit is reached.
        CQUnitOfWork unit(db());
        ASSERT_TRUE(lots.SaveLotLines(c.kind, QString(), doc, QStringLiteral("2024/01/20")));
        ASSERT_TRUE(unit.Commit());
        EXPECT_EQ(count("ZQLotMaster", QStringLiteral("DocNo = '%1'").arg(doc)), c.in);
        EXPECT_EQ(count("ZQLotOut", QStringLiteral("DocNo = '%1'").arg(doc)), c.out);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

// TEST_P only defines test patterns; without this line googletest has no parameters for the suite
// and its tests do not run.
ZQ_INSTANTIATE_DB_TEST(DialogsBLot);
