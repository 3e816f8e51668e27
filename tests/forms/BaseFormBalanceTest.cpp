// The stock-balance dialog of an item line: the balances listed and ticked as
// the form takes them, the balance at a past date from the worker's results,
// and the split of packs into the line's unit written as one stock adjustment.

#include "CMyDlgShowBalance.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDate>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Opens the stock-balance dialog on a seeded item and checks what it lists, what it hands back and
// what a split writes to the database. SetUp stores the same three BEER balances in two stock
// tables and makes the test database the company data source, through which the dialog finds its
// data. Each test fills the dialog's public fields with openOn, queues a script for the modal
// loop, and then calls DoModal. The data source and the stock posting are shared beyond one
// dialog, so TearDown resets both before the base fixture closes down.
class BaseFormBalance : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        // The table may already be in the schema, and creating it twice would fail, so it is made
        // only when absent.
        if (!db().Dialect().TableExists(db(), QStringLiteral("ZQITEMSUBSTITUTE")))
            ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ZQITEMSUBSTITUTE (ItemCode TEXT, SUBSTITUTECode TEXT)")), 0);
        // One BEER location is stored as wh1/s1 in lower case, to test matching that ignores case.
        // ALE, the substitute, lies in WH9, which has no row in ZQWarehouse and therefore no name.
        for (const char* sql : {
                 "INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main store'), ('WH2', 'Annex')",
                 "INSERT INTO ZQShelf (Code, Name) VALUES ('S1', 'Front'), ('S2', 'Back')",
                 "INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'piece'), ('BOX', 'box')",
                 "INSERT INTO ZQItem (Code, Name1, DefStkUnitCode, AverageCost, ExceptTax) VALUES"
                 " ('BEER', 'Beer', 'PCS', 5, 0), ('ALE', 'Ale', 'PCS', 4, 0)",
                 "INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate) VALUES ('BEER', 'PCS', 1), ('BEER', 'BOX', 12)",
                 "INSERT INTO ZQSTKLocation (ItemCode, WHCode, ShelfCode, UnitCode, Qty) VALUES"
                 " ('BEER', 'wh1', 's1', 'PCS', 6), ('BEER', 'WH1', 'S2', 'BOX', 3), ('BEER', 'WH2', 'S1', 'BOX', 1)",
                 "INSERT INTO ZQStkWarehouse (ItemCode, WHCode, ShelfCode, UnitCode, Qty) VALUES"
                 " ('BEER', 'WH1', 'S1', 'PCS', 6), ('BEER', 'WH1', 'S2', 'BOX', 3), ('BEER', 'WH2', 'S1', 'BOX', 1),"
                 " ('ALE', 'WH9', 'S1', 'PCS', 40)",
                 "INSERT INTO ZQITEMSUBSTITUTE (ItemCode, SUBSTITUTECode) VALUES ('BEER', 'ALE')",
             })
            ASSERT_GE(db().Execute(QString::fromUtf8(sql)), 0) << sql << db().GetLastError().toStdString();
        ZQApp().QtyPoint = 2;
        ZQApp().ItemWarehouseRestriction = 0;
        // The code is longer than what the adjustment keeps: the split test expects its first ten
        // characters, CLERK-WITH.
        ZQApp().UserCode = QStringLiteral("CLERK-WITH-A-LONG-CODE");
    }
    void TearDown() override
    {
        // An empty function brings back the dialog's own posting. Without this, the failing one
        // set by the last test would carry over into later tests.
        CMyDlgShowBalance::SetStockPosting({});
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }
    // The dialog as the form opens it on a line of 30 pieces at WH1 / S1.
    void openOn(CMyDlgShowBalance& d, const QString& need = QStringLiteral("30"))
    {
        d.ItemCode = QStringLiteral("BEER");
        d.WHCode = QStringLiteral("WH1");
        d.ShelfCode = QStringLiteral("S1");
        d.UnitCode = QStringLiteral("PCS");
        d.NeedQty = need;
    }
    // Column 0 is left out, so index 0 of the result is column 1 of the tree. The column passed to
    // split counts from the tree instead: 1 is the warehouse and 2 the shelf.
    static QStringList row(QTreeWidget* list, int r)
    {
        QStringList out;
        for (int c = 1; c < list->columnCount(); ++c)
            out << list->topLevelItem(r)->text(c);
        return out;
    }
    // The clerk ticks stock rows and presses the split button.
    // The row is the one whose cell in that column starts with the text.
    int split(CMyDlgShowBalance& d, ZQScriptedUi& ui, int column, const QString& starts)
    {
        ui.AnswerModal([&d, column, starts](QDialog*) {
            for (int r = 0; r < d.StockList->topLevelItemCount(); ++r)
                if (d.StockList->topLevelItem(r)->text(column).startsWith(starts))
                    d.SetChecked(d.StockList, r, true);
            qobject_cast<QPushButton*>(d.GetDlgItem(CMyDlgShowBalance::IDC_SPLIT))->click();
            if (d.Result() == 0)
                d.OnCancel(); // the dialog stayed open: the clerk closes it
            return d.Result();
        });
        // The first queued answer drives the dialog, and this one closes the message that the
        // split shows. Both must be queued before DoModal, which does not return until the dialog
        // is closed.
        ui.Answer(IDOK);
        return d.DoModal();
    }
    QString prefix() const
    {
        const QDate t = QDate::currentDate();
        // The number carries the last two digits of the Buddhist year and the month. In March 2026
        // the year is 2569, which gives BSP6903-.
        return QStringLiteral("BSP%1%2-").arg((t.year() + 543) % 100, 2, 10, QLatin1Char('0')).arg(t.month(), 2, 10, QLatin1Char('0'));
    }
};

} // namespace

TEST_P(BaseFormBalance, CurrentBalanceListsLocationsAndSubstitutesAndHandsBackTheTickedRows)
{
    ZQScriptedUi ui;
    CMyDlgShowBalance d;
    openOn(d);
    QList<QStringList> stock, substitutes;
    QList<QColor> colours;
    ui.AnswerModal([&](QDialog*) {
        for (int r = 0; r < d.StockList->topLevelItemCount(); ++r) {
            stock << row(d.StockList, r);
            colours << d.StockList->topLevelItem(r)->background(1).color();
        }
        for (int r = 0; r < d.SubstituteList->topLevelItemCount(); ++r)
            substitutes << row(d.SubstituteList, r);
        // Row 1 is ticked whatever it holds, since the sort order may differ between engines. The
        // expected codes are later read from that same row.
        d.SetChecked(d.StockList, 1, true);
        d.SetChecked(d.SubstituteList, 0, true);
        d.OnOK();
        return d.Result();
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // Rows in code order; upper-case codes sort before lower-case ones on both engines' binary order is not
    // assumed: the row at the caller's place is found by its codes.
    ASSERT_EQ(stock.size(), 3);
    int here = -1;
    for (int r = 0; r < stock.size(); ++r)
        if (stock[r][0].startsWith(QStringLiteral("wh1")))
            here = r;
    ASSERT_GE(here, 0);
    EXPECT_EQ(stock[here], (QStringList{"wh1/", "s1/", "PCS/piece", "6.00"})) << "codes kept as stored, names by code";
    EXPECT_EQ(colours[here], QColor(0xFA, 0xCD, 0xC7)) << "the caller's warehouse and shelf, whatever their case";
    for (int r = 0; r < stock.size(); ++r)
        if (r != here)
            EXPECT_EQ(colours[r], QColor(Qt::white));
    // The two lists show a missing name differently: the stock list keeps the slash, as in wh1/,
    // while this one gives the bare code WH9.
    EXPECT_EQ(substitutes, (QList<QStringList>{{"ALE", "Ale", "WH9", "S1/Front", "PCS/piece", "40.00"}}));
    // Ticked stock rows come before ticked substitutes.
    ASSERT_EQ(d.PickList.size(), 2);
    const _SELSTOCK_ITEM& first = d.PickList[0];
    EXPECT_EQ(first.ItemCode, QStringLiteral("BEER"));
    // Cells show code and name together, so everything from the slash on is cut: S2/Back becomes
    // S2.
    EXPECT_EQ(QStringList({first.WHCode, first.ShelfCode, first.UnitCode}),
              QStringList(stock[1].mid(0, 3)).replaceInStrings(QRegularExpression(QStringLiteral("/.*")), QString()));
    const _SELSTOCK_ITEM& sub = d.PickList[1];
    EXPECT_EQ(QStringList({sub.ItemCode, sub.WHCode, sub.ShelfCode, sub.UnitCode}),
              (QStringList{"ALE", "WH9", "S1", "PCS"})) << "a warehouse without a name gives its code";
    EXPECT_EQ(d.IsSplitDone, 0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());

    // Cancel: 0, and the earlier picks stay.
    ui.AnswerModal([&](QDialog*) {
        d.OnCancel();
        return d.Result();
    });
    EXPECT_EQ(d.DoModal(), 0);
    EXPECT_EQ(d.PickList.size(), 2);
}

// A set DisplayDate makes the dialog read FunctionStockResult instead of the current stock. Rows
// are summed per warehouse and unit, which leaves the shelf cell empty: 4 on S1 and 5 on S2 make
// 9.00 for WH1.
TEST_P(BaseFormBalance, PastDateShowsTheWorkersResultsOfTheRequestAndNoSubstitutes)
{
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO FunctionStockResult (SessionId, ItemCode, WHCode, Location, UnitCode,"
                                          " StockQty) VALUES ('80010IV-1', 'BEER', 'WH1', 'S1', 'PCS', 4),"
                                          " ('80010IV-1', 'BEER', 'WH1', 'S2', 'PCS', 5),"
                                          " ('80010IV-10', 'BEER', 'WH2', 'S1', 'PCS', 7), ('OTHER', 'BEER', 'WH2', 'S1', 'PCS', 99)")),
              0);
    ZQScriptedUi ui;
    CMyDlgShowBalance d;
    openOn(d);
    d.DisplayDate = QStringLiteral("01/01/2560");
    // The key is matched as a beginning and without regard to case. It takes in 80010IV-1 and also
    // 80010IV-10, whose 7 pieces appear under WH2, but not OTHER with its 99.
    d.RequestKey = QStringLiteral("80010iv-1");
    QList<QStringList> stock;
    int substitutes = -1;
    QString caption;
    ui.AnswerModal([&](QDialog*) {
        for (int r = 0; r < d.StockList->topLevelItemCount(); ++r)
            stock << row(d.StockList, r);
        substitutes = d.SubstituteList->topLevelItemCount();
        caption = d.windowTitle();
        return int(IDCANCEL);
    });
    d.DoModal();
    EXPECT_EQ(stock, (QList<QStringList>{{"WH1/Main store", "", "PCS/piece", "9.00"}, {"WH2/Annex", "", "PCS/piece", "7.00"}}));
    // ALE is still stored as a substitute with 40 pieces, but a past date must not list it.
    EXPECT_EQ(substitutes, 0);
    EXPECT_TRUE(caption.contains(QStringLiteral("01/01/2560"))) << caption.toStdString();
}

TEST_P(BaseFormBalance, PastDateWithoutARequestShowsNoDocumentsResults)
{
    // The worker's answers of two documents; a form that asked nothing opens the dialog.
    ASSERT_GE(db().Execute(QStringLiteral("INSERT INTO FunctionStockResult (SessionId, ItemCode, WHCode, Location, UnitCode,"
                                          " StockQty) VALUES ('80010IV-1|', 'BEER', 'WH1', 'S1', 'PCS', 4),"
                                          " ('30005SO1|', 'BEER', 'WH2', 'S1', 'PCS', 7)")),
              0);
    ZQScriptedUi ui;
    CMyDlgShowBalance d;
    openOn(d);
    d.DisplayDate = QStringLiteral("01/01/2560");
    // Every session id begins with the empty text, so matching on an empty key would show the 4
    // and the 7 of both documents. The dialog has to treat it as no request at all.
    d.RequestKey.clear();
    int rows = -1;
    ui.AnswerModal([&](QDialog*) {
        rows = d.StockList->topLevelItemCount();
        return int(IDCANCEL);
    });
    d.DoModal();
    EXPECT_EQ(rows, 0);
}

TEST_P(BaseFormBalance, SplitBreaksBoxesIntoPiecesAsOneAdjustment)
{
    ZQScriptedUi ui;
    CMyDlgShowBalance d;
    openOn(d);
    ASSERT_EQ(split(d, ui, 2, QStringLiteral("S2")), IDOK);
    EXPECT_EQ(d.IsSplitDone, 1);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("COMPLETE_SAVE")));
    const QString no = prefix() + QStringLiteral("0001");
    EXPECT_EQ(d.SplitDocNo(), no);
    // Both sums are 120 because a split only changes the unit: a box costs 12 x 5 = 60, two boxes
    // make 120, and so do 24 pieces at 5.
    EXPECT_EQ(count("ZQStkAdjust", "DocNo = '" + no + "' AND IsCompleteSave = 1 AND AdjustType = 3 AND SumAmount = 120"
                                   " AND SumAmount2 = 120 AND CreatorCode = 'CLERK-WITH'"),
              1);
    // 30 wanted, 6 here: two boxes of 12 become 24 pieces; lines 1 and 3, the target last.
    EXPECT_EQ(count("ZQStkAdjustSub", "DocNo = '" + no + "' AND LineNumber = 1 AND UnitCode = 'BOX' AND WHCode = 'WH1'"
                                      " AND ShelfCode = 'S2' AND AdjMark = 1 AND MyType = 11 AND Qty = 2 AND AdjCost = 60"
                                      " AND Amount = 120"),
              1);
    // The receiving line has AdjMark 0 and MyType 10, the issuing line above has 1 and 11.
    EXPECT_EQ(count("ZQStkAdjustSub", "DocNo = '" + no + "' AND LineNumber = 3 AND UnitCode = 'PCS' AND WHCode = 'WH1'"
                                      " AND ShelfCode = 'S1' AND AdjMark = 0 AND MyType = 10 AND Qty = 24 AND AdjCost = 5"
                                      " AND Amount = 120"),
              1);
    EXPECT_EQ(count("ZQStkAdjustSub", "DocNo = '" + no + "'"), 2);
    EXPECT_EQ(count("processdoc", "DocNo = '" + no + "' AND DocType = 10"), 1);
    // The stock moved at once.
    EXPECT_DOUBLE_EQ(scalar("SELECT Qty FROM ZQStkWarehouse WHERE ItemCode = 'BEER' AND WHCode = 'WH1' AND ShelfCode = 'S2'"
                            " AND UnitCode = 'BOX'").toDouble(),
                     1);
    // The 6 pieces already there plus the 24 from the boxes give exactly the 30 wanted.
    EXPECT_DOUBLE_EQ(scalar("SELECT Qty FROM ZQStkWarehouse WHERE ItemCode = 'BEER' AND WHCode = 'WH1' AND ShelfCode = 'S1'"
                            " AND UnitCode = 'PCS'").toDouble(),
                     30);

    // The next split of the month takes the next number.
    CMyDlgShowBalance again;
    // The place now holds 30, so 40 leaves 10 missing. The one box left on S2 gives 12, which
    // covers them.
    openOn(again, QStringLiteral("40"));
    ASSERT_EQ(split(again, ui, 2, QStringLiteral("S2")), IDOK);
    EXPECT_EQ(again.SplitDocNo(), prefix() + QStringLiteral("0002"));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Each case ticks the WH2 row, a single box of 12 pieces. A need of 30 lacks 24, more than the box
// holds, and a need of 5 is met by the 6 already there. A need of 10 lacks 4, so the split gets as
// far as writing and fails only there. The case that drops the header table must stay last,
// because the table is not created again.
TEST_P(BaseFormBalance, SplitThatCannotBeCoveredOrStoredWritesNothing)
{
    struct Case {
        const char* name;
        const char* need;
        bool failPosting;
        bool dropHeader;
        QString message;
    } cases[] = {
        {"one box does not cover 24 pieces", "30", false, false, ZQRes(QStringLiteral("BALANCE_NOT_ENOUGH_SPLIT"))},
        {"the place already holds the line", "5", false, false, ZQRes(QStringLiteral("SPLIT_NOT_NEEDED"))},
        {"the stock posting fails", "10", true, false, ZQRes(QStringLiteral("SAVEDETAIL_NOTCOMPLETE"))},
        {"the header cannot be written", "10", false, true, ZQRes(QStringLiteral("SAVEDETAIL_NOTCOMPLETE"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in every round, so the failing posting of one case does not reach the next.
        CMyDlgShowBalance::SetStockPosting(
            c.failPosting ? CMyDlgShowBalance::StockPosting([](CQDataSource&, const QString&, int) { return false; })
                          : CMyDlgShowBalance::StockPosting());
        if (c.dropHeader)
            ASSERT_GE(db().Execute(QStringLiteral("DROP TABLE ZQStkAdjust")), 0);
        ZQScriptedUi ui;
        CMyDlgShowBalance d;
        openOn(d, QString::fromLatin1(c.need));
        // The 0 comes from the helper, which cancels a dialog that the split did not close.
        EXPECT_EQ(split(d, ui, 1, QStringLiteral("WH2")), 0) << "the dialog stays open";
        EXPECT_EQ(d.IsSplitDone, 0);
        EXPECT_EQ(ui.LastMessage(), c.message);
        // After a refused or failed split the OK button must be usable, so that the clerk can go
        // on in the same dialog.
        EXPECT_TRUE(d.IsControlEnabled(CMyDlgShowBalance::IDC_OK));
        if (!c.dropHeader)
            EXPECT_EQ(count("ZQStkAdjust"), 0);
        // When the posting fails, the header and lines of the adjustment must be gone as well, not
        // just the stock change.
        EXPECT_EQ(count("ZQStkAdjustSub"), 0);
        EXPECT_EQ(count("processdoc"), 0);
        // The sum mixes units on purpose: 6 + 3 + 1 = 10. One box broken into pieces would make it
        // 10 - 1 + 12 = 21, so even half a posting would show.
        EXPECT_DOUBLE_EQ(scalar("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = 'BEER'").toDouble(), 10);
    }
}

// TEST_P bodies run only through an instantiation, which gives the fixture its database parameter.
ZQ_INSTANTIATE_DB_TEST(BaseFormBalance);
