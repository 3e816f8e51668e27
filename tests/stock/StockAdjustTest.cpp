// The stock adjustment as a storekeeper keys it: surplus found, goods
// damaged, goods lost and sold on with tax, and a general correction, each
// saved, edited, cancelled and deleted; after each step the warehouse
// balance, the cost the goods left at, the voucher from the kind's posting
// format, the output tax and the queues, with the stock and ledger
// invariants. Counts pulled in mark their lines taken and close when none
// waits; a deleted or cancelled adjustment gives them back.

#include "StockDocsFixture.h"

#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CICFrmStockAdjust.h"
#include "CLIBDlgLotDescription.h"
#include "CLIBDlgLotOut.h"
#include "CMyDlgShowBalance.h"
#include "ZQTestPicker.h"
#include "ZQTestPosting.h"

#include <QTreeWidget>

#include <QCheckBox>
#include <QComboBox>

#include <functional>
#include <memory>

namespace {

using A = CICFrmStockAdjust;

class StockAdjustTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        static const char* const accounts[][2] = {
            {"4900", "Stock gains"}, {"5900", "Stock losses"}, {"1180", "Due from staff"}, {"2150", "Output tax"}};
        for (const auto& a : accounts)
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a[0], a[1]});
        // One format per kind: goods in against gains, goods out against losses,
        // and the tax on lost goods charged to the staff who lost them.
        ZQAddPostingFormats(db(), QStringLiteral("JV"), QStringLiteral("Stock adjusted"), {
            {"AJ34", 34, {{"1150", 0, 1}, {"4900", 1, 1}}},
            {"AJ44", 44, {{"5900", 0, 2}, {"1150", 1, 2}}},
            {"AJ45", 45, {{"5900", 0, 2}, {"1150", 1, 2}, {"1180", 0, 3}, {"2150", 1, 3}}},
            {"AJ46", 46, {{"1150", 0, 1}, {"4900", 1, 1}, {"5900", 0, 2}, {"1150", 1, 2}}},
        }, QStringLiteral("Adjustment"));
        exec("UPDATE ZQItem SET ExceptTax = 0");
        form = std::make_unique<A>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1;
    }
    void TearDown() override
    {
        form.reset();
        StockDocsFixture::TearDown();
    }

    struct Line {
        const char* item;
        const char* qty;
        const char* mark;  // typed over the kind's default; nullptr keeps it
        const char* price; // sale price of lost goods; nullptr keeps it
    };
    // Chooses the kind from its list as the user does.
    void chooseType(int type)
    {
        auto* t = form->GetDlgItemT<CBMergeEdit>(A::IDC_TYPE);
        ASSERT_TRUE(t->comboBox());
        t->comboBox()->setCurrentIndex(type);
        emit t->comboBox()->activated(type);
        ASSERT_EQ(form->AdjustType(), type);
    }
    void keyLines(const std::vector<Line>& lines, int from = 0)
    {
        CBInputListWnd* g = form->Grid();
        int row = from;
        for (const Line& l : lines) {
            typeCell(g, A::ColItem, row, l.item);
            typeCell(g, A::ColQty, row, l.qty);
            if (l.mark)
                typeCell(g, A::ColMark, row, l.mark);
            if (l.price)
                typeCell(g, A::ColPrice, row, l.price);
            ++row;
        }
    }
    void keyAdjustment(const char* no, int type, const std::vector<Line>& lines)
    {
        form->OnClearData();
        form->SetNewRecord(1);
        form->SetDlgItemText(A::IDC_DOCNO, no);
        form->GetDlgItemT<CBMergeEdit>(A::IDC_DOCDATE)->SetData("12/03/2569");
        chooseType(type);
        keyLines(lines);
    }

    // Goods in from receipts and "+" lines equal what went out on "-" lines plus what is left.
    void expectAdjustSound(const char* item, const char* when)
    {
        SCOPED_TRACE(when);
        const QString before = stock(item);
        ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), 0);
        ASSERT_TRUE(ZQRecalcStockItem(db(), QString::fromLatin1(item)));
        EXPECT_EQ(stock(item), before) << "the balance is a replay of the movements";
        const char* live = " FROM ZQStkAdjustSub l JOIN ZQStkAdjust h ON h.DocNo = l.DocNo WHERE l.ItemCode = ?"
                           " AND h.IsCancel = 0 AND l.TransState = 0";
        const double in = num("SELECT COALESCE(SUM(Amount), 0) FROM ZQFinishGoodsSub WHERE ItemCode = ?", {item})
            + num(QStringLiteral("SELECT COALESCE(SUM(l.Amount), 0)") + live + " AND l.AdjMark = 0", {item});
        const double out = num(QStringLiteral("SELECT COALESCE(SUM(l.SumOfCost), 0)") + live + " AND l.AdjMark = 1", {item});
        EXPECT_NEAR(in - out, num("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), 0.005);
        expectLedgerSound(when);
    }

    std::unique_ptr<A> form;
};

// Stock on hand before each case: 20 chairs worth 1,200 (average 60), 24 cups worth 240.
TEST_P(StockAdjustTest, EachKindMovesStockAndPostsByItsFormat)
{
    struct Case {
        const char* name;
        int type;
        std::vector<Line> lines;
        bool taxed;
        const char* chairs;
        const char* cups;
        const char* sums;    // header: added cost, taken-off cost, tax, total with tax
        const char* voucher;
        const char* format;
    };
    const Case cases[] = {
        {"surplus of 5 chairs at the average", A::TypeOver, {{"FG1", "5", nullptr, nullptr}}, false, "25 1500", "24 240",
         "300 0 0 0", "1150 300/0 | 4900 0/300", "AJ34"},
        {"3 chairs damaged", A::TypeDamage, {{"FG1", "3", nullptr, nullptr}}, false, "17 1020", "24 240", "0 180 0 0",
         "5900 180/0 | 1150 0/180", "AJ44"},
        {"2 chairs lost, charged at 100 with tax", A::TypeLost, {{"FG1", "2", nullptr, "100"}}, true, "18 1080", "24 240",
         "0 120 14 214", "5900 120/0 | 1150 0/120 | 1180 14/0 | 2150 0/14", "AJ45"},
        {"correction: 2 chairs found, 4 cups gone", A::TypeAdjust,
         {{"FG1", "2", nullptr, nullptr}, {"FG2", "4", "-", nullptr}}, false, "22 1320", "20 200", "120 40 0 0",
         "1150 120/0 | 4900 0/120 | 5900 40/0 | 1150 0/40", "AJ46"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        const QString no = QStringLiteral("AJ%1").arg(++n, 4, 10, QLatin1Char('0'));
        keyAdjustment(no.toLatin1().constData(), c.type, c.lines);
        if (c.taxed) {
            auto* box = form->GetDlgItemT<QCheckBox>(A::IDC_TAXCASE);
            ASSERT_TRUE(box->isEnabled()) << "lost goods may carry tax";
            box->click();
        }
        ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(S(stock("FG1")), c.chairs);
        EXPECT_EQ(S(stock("FG2")), c.cups);
        EXPECT_EQ(S(scalar("SELECT GLFormat FROM ZQStkAdjust WHERE DocNo = ?", {no})), c.format);
        EXPECT_EQ(S(QStringLiteral("%1 %2 %3 %4")
                        .arg(num("SELECT SumAmount2 FROM ZQStkAdjust WHERE DocNo = ?", {no}))
                        .arg(num("SELECT SumOfCost FROM ZQStkAdjustSub WHERE DocNo = ? AND AdjMark = 1", {no}))
                        .arg(num("SELECT TaxAmount FROM ZQStkAdjust WHERE DocNo = ?", {no}))
                        .arg(num("SELECT TotalAmount FROM ZQStkAdjust WHERE DocNo = ?", {no}))),
                  c.sums);
        EXPECT_EQ(S(voucherLines(no, A::kSource)), c.voucher);
        EXPECT_EQ(count("ZQOutputTax", QStringLiteral("DocNo = '%1' AND SaveFrom = -9 AND TaxAmount = 14").arg(no)), c.taxed ? 1 : 0);
        EXPECT_EQ(count("processdoc", QStringLiteral("DocNo = '%1' AND DocType = 10").arg(no)), 1);
        EXPECT_EQ(count("doctrans", QStringLiteral("DocNo = '%1' AND doctype = 16 AND docmode = 1").arg(no)), 1);
        expectAdjustSound("FG1", c.name);
        expectAdjustSound("FG2", c.name);
        // Deleted: stock, voucher and tax line as before it.
        ASSERT_EQ(form->LoadRecord(no), 1);
        ui.Answer(IDYES);
        ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(S(stock("FG1")), "20 1200");
        EXPECT_EQ(S(stock("FG2")), "24 240");
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = '%1'").arg(no)), 0);
        EXPECT_EQ(count("ZQOutputTax", QStringLiteral("DocNo = '%1'").arg(no)), 0);
        EXPECT_EQ(count("doctrans", QStringLiteral("DocNo = '%1' AND doctype = 16 AND docmode = 3").arg(no)), 1);
        expectAdjustSound("FG1", "deleted");
    }
}

TEST_P(StockAdjustTest, MarksThatDoNotFitTheKindAreRefused)
{
    ZQScriptedUi ui;
    keyAdjustment("AJ0100", A::TypeOver, {{"FG1", "5", nullptr, nullptr}});
    CBInputListWnd* g = form->Grid();
    EXPECT_EQ(S(g->GetData(A::ColMark, 0)), "+") << "surplus lines bring goods in";
    typeCell(g, A::ColMark, 0, "-");
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("PLEASE_CHECKDATA")));
    EXPECT_EQ(S(g->GetData(A::ColMark, 0)), "") << "the mark that does not fit is emptied";
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("CANNOT_SAVE_NOSPECIFY_UPDATE")));
    EXPECT_EQ(count("ZQStkAdjust"), 0);
    // A line without a quantity needs no mark: it is kept and moves nothing.
    typeCell(g, A::ColQty, 0, "0");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(scalar("SELECT AdjMark || ' ' || MyType FROM ZQStkAdjustSub WHERE DocNo = 'AJ0100'")), "1 11");
    EXPECT_EQ(S(stock("FG1")), "20 1200");
    // Changing the kind empties the lines, once the user agreed to drop them.
    form->OnClearData();
    keyLines({{"FG1", "1", nullptr, nullptr}});
    ui.Answer(IDYES);
    chooseType(A::TypeDamage);
    EXPECT_EQ(g->GetRecordCount(), 0);
}

TEST_P(StockAdjustTest, EditAndCancelRestoreStockAndVoucher)
{
    ZQScriptedUi ui;
    keyAdjustment("AJ0200", A::TypeAdjust, {{"FG1", "2", nullptr, nullptr}, {"FG2", "4", "-", nullptr}});
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    CBInputListWnd* g = form->Grid();
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* chairs;
        const char* cups;
        const char* voucher;
    };
    const Step steps[] = {
        {"chairs raised to 6, cups lowered to 1",
         [&] {
             ASSERT_EQ(form->LoadRecord("AJ0200"), 1);
             ASSERT_EQ(g->GetRecordCount(), 2);
             EXPECT_EQ(S(g->GetData(A::ColMark, 1)), "-");
             typeCell(g, A::ColQty, 0, "6");
             typeCell(g, A::ColQty, 1, "1");
             ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
         },
         "26 1560", "23 230", "1150 360/0 | 4900 0/360 | 5900 10/0 | 1150 0/10"},
        {"cancelled",
         [&] {
             ASSERT_EQ(form->LoadRecord("AJ0200"), 1);
             ui.AnswerText(QStringLiteral("YES"));
             ASSERT_TRUE(form->OnCommand(A::CMD_CANCEL));
             EXPECT_EQ(scalar("SELECT IsCancel FROM ZQStkAdjust WHERE DocNo = 'AJ0200'"), "1");
         },
         "20 1200", "24 240", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.run();
        EXPECT_EQ(S(stock("FG1")), s.chairs);
        EXPECT_EQ(S(stock("FG2")), s.cups);
        EXPECT_EQ(S(voucherLines("AJ0200", A::kSource)), s.voucher);
        expectAdjustSound("FG1", s.name);
        expectAdjustSound("FG2", s.name);
    }
    // A cancelled adjustment is neither saved nor deleted again.
    ASSERT_EQ(form->LoadRecord("AJ0200"), 1);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("NOT_SAVE_ISCANCEL")));
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("NOT_DELETE_ISCANCEL")));
}

TEST_P(StockAdjustTest, CountLinesAreTakenOnceAndGivenBack)
{
    ZQScriptedUi ui;
    // A count of three lines: 3 chairs more than booked, 2 cups fewer, the other chairs' place as booked.
    exec("INSERT INTO ZQStkInspect (DocNo, DocDate, IsConfirm) VALUES ('CT01', '2026/03/11', 0)");
    exec("INSERT INTO ZQStkInspectSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, StkQty, InspectQty, DiffQty,"
         " AdjustStatus, LineNumber) VALUES"
         " ('CT01', '2026/03/11', 'FG1', 'WH1', 'S1', 'PCS', 20, 23, 3, 0, 0),"
         " ('CT01', '2026/03/11', 'FG2', 'WH1', 'S1', 'PCS', 24, 22, -2, 0, 1),"
         " ('CT01', '2026/03/11', 'FG1', 'WH2', 'S2', 'PCS', 0, 0, 0, 0, 2)");
    auto waiting = [&] {
        return QStringLiteral("%1 waiting, closed %2")
            .arg(count("ZQStkInspectSub", "DocNo = 'CT01' AND AdjustStatus = 0"))
            .arg(scalar("SELECT IsConfirm FROM ZQStkInspect WHERE DocNo = 'CT01'"));
    };
    struct Pull {
        int type;
        bool onlyDiff;
        const char* lines; // item and mark of each line pulled in
    };
    const Pull pulls[] = {
        {A::TypeOver, false, "FG1+ FG1"},
        {A::TypeDamage, true, "FG2-"},
        {A::TypeAdjust, false, "FG1+ FG2- FG1"},
    };
    for (const Pull& p : pulls) {
        SCOPED_TRACE(p.type);
        keyAdjustment("AJ0300", p.type, {});
        auto* only = form->GetDlgItemT<QCheckBox>(A::IDC_ONLY_DIFF);
        if (only->isChecked() != p.onlyDiff)
            only->click();
        ASSERT_TRUE(form->FillFromCount("CT01"));
        QStringList got;
        for (int r = 0; r < form->Grid()->GetRecordCount(); ++r)
            got << form->Grid()->GetData(A::ColItem, r) + form->Grid()->GetData(A::ColMark, r);
        EXPECT_EQ(S(got.join(' ')), p.lines);
    }
    CBInputListWnd* g = form->Grid();
    EXPECT_EQ(S(g->GetData(A::ColTotal, 0)), "180.00") << "3 chairs at the average of 60";
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(waiting()), "0 waiting, closed 1");
    EXPECT_EQ(S(stock("FG1")), "23 1380");
    EXPECT_EQ(S(stock("FG2")), "22 220");
    // The count no longer offers its lines to another adjustment.
    form->OnClearData();
    form->SetNewRecord(1);
    EXPECT_FALSE(form->FillFromCount("CT01")) << "a closed count is not offered";

    // Edited without the cups' line: that line waits again and the count reopens.
    ASSERT_EQ(form->LoadRecord("AJ0300"), 1);
    ASSERT_EQ(g->GetRecordCount(), 3);
    deleteLine(g, 1);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(waiting()), "1 waiting, closed 0");
    EXPECT_EQ(S(stock("FG2")), "24 240");
    // Pulled in again on the stored document, only the waiting line and its own come back, once each.
    ASSERT_EQ(form->LoadRecord("AJ0300"), 1);
    ASSERT_TRUE(form->FillFromCount("CT01"));
    EXPECT_EQ(g->GetRecordCount(), 3);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(waiting()), "0 waiting, closed 1");

    // Cancelled, every line waits again.
    ASSERT_EQ(form->LoadRecord("AJ0300"), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnCommand(A::CMD_CANCEL));
    EXPECT_EQ(S(waiting()), "3 waiting, closed 0");
    EXPECT_EQ(S(stock("FG1")), "20 1200");
    expectAdjustSound("FG1", "cancelled");
}

TEST_P(StockAdjustTest, CountsArePickedAndLotsAskedForAsTheLinesNeedThem)
{
    ZQScriptedUi ui;
    // The count's button lists the open counts; the one picked brings its waiting lines.
    exec("INSERT INTO ZQStkInspect (DocNo, DocDate, IsConfirm) VALUES ('CT02', '2026/03/11', 0), ('CT03', '2026/03/11', 1)");
    exec("INSERT INTO ZQStkInspectSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, StkQty, InspectQty, DiffQty,"
         " AdjustStatus, LineNumber) VALUES ('CT02', '2026/03/11', 'FG1', 'WH1', 'S1', 'PCS', 20, 18, -2, 0, 0)");
    ASSERT_TRUE(AddPickerSettings(db(), "ICStkInspectConfig", "ZQStkInspect", {"DocNo", "DocDate"}));
    keyAdjustment("AJ0400", A::TypeDamage, {});
    QStringList offered;
    AnswerListChoice(ui, "CT02", &offered);
    form->GetDlgItemT<CBMergeEdit>(A::IDC_INSPECTNO)->PressButton();
    EXPECT_EQ(S(offered), "CT02") << "a closed count is not offered";
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 1);
    EXPECT_EQ(S(g->GetData(A::ColItem, 0) + g->GetData(A::ColMark, 0) + g->GetData(A::ColQty, 0)), "FG1-2.00");
    EXPECT_EQ(S(form->GetDlgItemText(A::IDC_INSPECTNO)), "CT02");

    // With lots kept and checked, a chair line going out names the lot it takes.
    exec("UPDATE ZQItem SET CostType = 1 WHERE Code = 'FG1'");
    exec("UPDATE ZQConfigurations SET LotStatus = 1");
    ZQApp().IsLotMode = 1;
    struct Restore {
        ~Restore() { ZQApp().IsLotMode = 0; }
    } restore;
    QString opened;
    auto record = [&](QDialog* d) {
        opened = qobject_cast<CLIBDlgLotOut*>(d) ? "lot out" : qobject_cast<CLIBDlgLotDescription*>(d) ? "lot in" : "other";
        return int(IDCANCEL);
    };
    ui.AnswerModal(record);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_TRUE(ui.LastMessage().contains(ZQRes("NOT_SET_LOT"))) << S(ui.LastMessage());
    EXPECT_EQ(S(opened), "lot out") << "the line's lot dialog opens";
    EXPECT_EQ(count("ZQStkAdjust", "DocNo = 'AJ0400'"), 0);
    // A surplus line brings a lot in: Shift+F9 asks for its number.
    keyAdjustment("AJ0401", A::TypeOver, {{"FG1", "1", nullptr, nullptr}});
    ui.AnswerModal(record);
    g->Select(A::ColItem, 0);
    QKeyEvent shiftF9(QEvent::KeyPress, Qt::Key_F9, Qt::ShiftModifier);
    QApplication::sendEvent(form.get(), &shiftF9);
    EXPECT_EQ(S(opened), "lot in");
    // A cup keeps no lots.
    keyAdjustment("AJ0402", A::TypeOver, {{"FG2", "1", nullptr, nullptr}});
    QApplication::sendEvent(form.get(), &shiftF9);
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("CANNOT_SET_LOT")));
    ASSERT_EQ(form->RecSave(), 1) << S(ui.LastMessage());

    // The further commands; the stock balance of the line opens from them.
    QStringList entries;
    ui.AnswerModal([&](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        for (int i = 0; i < popup->list()->topLevelItemCount(); ++i)
            entries << popup->list()->topLevelItem(i)->text(0);
        popup->Choose(4);
        return int(IDOK);
    });
    bool balance = false;
    ui.AnswerModal([&](QDialog* d) {
        balance = qobject_cast<CMyDlgShowBalance*>(d) != nullptr;
        return int(IDCANCEL);
    });
    ASSERT_EQ(form->LoadRecord("AJ0402"), 1);
    g->Select(A::ColItem, 0);
    form->OnCommand(A::CMD_KEYS_MENU);
    EXPECT_EQ(entries, (QStringList{ZQRes("F3TAX"), ZQRes("F2GL"), ZQRes("F5_REVISE_COUNTS"), ZQRes("SHIFT_F9"),
                                    ZQRes("CTRL_F2_GETSTOCK")}));
    EXPECT_TRUE(balance);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

ZQ_INSTANTIATE_DB_TEST(StockAdjustTest);

} // namespace
