// The year end with "Is Clear old transaction" on a goods company: a bill of
// lamps paid whole in November goes with its receipt, and the lamps are
// brought into the new year with their opening state, from which the stock is
// replayed from then on; the stock, its costs and the stock account stay as
// they were, in the new year's sales and returns, in a recalculation from the
// new year, from the closed year and of everything. Every step through the
// main window, the books check after each.
//
// A fan kept at its standard cost stays with its bill: its stock is built
// from its lines, and the question says so; so does a bill of bulbs sold
// before any were bought, whose cost waits for the goods that will cover it.
//
// By hand (LAMP kept at its average cost, sold at 500.00 + VAT 7 %; FAN at its
// standard cost 400.00, sold at 800.00):
//   2 Nov  V0001: 5 fans at 400.00 (2,000.00)
//   6 Nov  C0001: a fan, 856.00, cost 400.00 (4 at 1,600.00); received in cash 21 Nov -> stays
//   7 Nov  C0001: 2 bulbs, never bought, 214.00, cost nothing yet (-2 at 0.00); received 22 Nov -> stays
//   1 Nov  V0001: 10 at 300.00 (stock 10, 3,000.00)
//   5 Nov  C0001: 4, 2,140.00, cost 1,200.00 (stock 6, 1,800.00); received in cash 20 Nov -> goes
//   8 Nov  C0002: 2, 1,070.00, cost 600.00 (stock 4, 1,200.00), owed                     -> stays
//   1 Dec  V0001: 10 at 320.00 (stock 14, 4,400.00; average 314.285714)
//  10 Dec  C0002: 3, 1,605.00, cost 942.86 (stock 11, 3,457.14), owed                    -> stays
//   the year ended: LAMP opens 1 Jan with 11 at 3,457.14 (1150 3,457.14)
//  10 Jan  C0001: 2, cost 2 x 3,457.14 / 11 = 628.57 (stock 9, 2,828.57)
//  12 Jan  C0002 gives back a lamp of 8 Nov at that sale's cost 300.00 (stock 10, 3,128.57)

#include "YearEndWindows.h"

#include "CICFrmStockBalance.h"
#include "CICFrmStockCount.h"
#include "CICFrmStockCountResult.h"
#include "ZQStockEngine.h"

#include <QApplication>
#include <QCheckBox>

namespace {

class YearEndStockWindows : public ZQYearEndTest::YearEndTrial6Windows {
protected:
    static constexpr char kFan[] = "FAN";
    static constexpr char kBulb[] = "BULB";
    void PrepareCompany(CQDataSource& db) override
    {
        YearEndTrial6Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kFan, "พัดลม", "Fan", 800, 400);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET CostType = 2 WHERE Code = ?"), {QString::fromLatin1(kFan)}, 1);
        AddDayItem(db, kBulb, "หลอดไฟ", "Bulb", 100, 50);
    }
    // The stock account's balance over every voucher line kept.
    double stockAccount()
    {
        return ZQRound(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE AccountCode = '1150' "
                                          "AND COALESCE(IsCancel, 0) = 0")),
                       2);
    }
    // The lamps on hand and their value, the four fans' 1,600.00, the stock
    // account beside them, and the stock against a replay from where the
    // engine starts; the books check.
    void expectLamps(double qty, double value, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        const QString lamp = QString::fromLatin1(kLamp), fan = QString::fromLatin1(kFan);
        EXPECT_EQ(onHand(lamp), qty);
        EXPECT_EQ(ZQRound(stockValue(lamp), 2), value);
        EXPECT_EQ(onHand(fan), 4);
        EXPECT_EQ(ZQRound(stockValue(fan), 2), 1600);
        EXPECT_EQ(stockAccount(), ZQRound(value + 1600, 2)) << "the stock account";
        EXPECT_EQ(onHand(QString::fromLatin1(kBulb)), -2);
        EXPECT_EQ(stockValue(QString::fromLatin1(kBulb)), 0);
        for (const QString& item : {lamp, fan, QString::fromLatin1(kBulb)})
            EXPECT_EQ(ZQStockDifferencesFromReplay(db(), item), QStringList()) << item.toStdString();
    }
    // The stock recalculated from the menu, from the day given when there is one.
    void recalculateStock(const QDate& from)
    {
        ui().Clear();
        ui().Answer(IDYES); // every item
        ui().Answer(IDOK);  // the notice
        bool ran = false;
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CICDlgRecalcItem*>(d);
            if (!dlg)
                return int(IDCANCEL);
            ran = true;
            dlg->show();
            settle();
            if (from.isValid()) {
                QTest::mouseClick(dlg->GetDlgItemT<QCheckBox>(CICDlgRecalcItem::IDC_CAL_DATE), Qt::LeftButton);
                dlg->GetDlgItemT<CBMergeEdit>(CICDlgRecalcItem::IDC_FROM_DATE)->setFocus();
                settle();
                QWidget* date = QApplication::focusWidget();
                EXPECT_NE(date, nullptr) << "the date takes no focus";
                if (!date)
                    return int(IDCANCEL);
                QTest::keyClick(date, Qt::Key_End);
                QTest::keyClick(date, Qt::Key_Home, Qt::ShiftModifier);
                QTest::keyClick(date, Qt::Key_Delete);
                QTest::keyClicks(date, typedDate(from));
                QTest::keyClick(date, Qt::Key_Tab);
                EXPECT_EQ(dlg->GetDlgItemT<CBMergeEdit>(CICDlgRecalcItem::IDC_FROM_DATE)->GetData().trimmed(), typedDate(from));
            }
            QTest::keyClick(dlg, Qt::Key_F5);
            QTest::keyClick(dlg, Qt::Key_Escape);
            return int(IDCANCEL);
        });
        open(33333);
        settle();
        closeWindows();
        EXPECT_TRUE(ran) << told();
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0) << told();
        ui().Clear();
    }
    // The lamps a stock count dated on the day finds in the books: the count
    // window opened from the menu, dated, its item range typed and processed
    // (a past day: the stock at its end), closed without saving.
    // said: the notices the processing gave after the first, when given.
    double countedAt(const QDate& day, QStringList* said = nullptr)
    {
        using C = CICFrmStockInspect;
        auto* f = open<C>(C::kCommand);
        if (!f)
            return -1;
        drawNumber(f, C::IDC_DOCNO);
        typeDate(f, C::IDC_DOCDATE, day);
        typeInto(f, C::IDC_FROM_ITEM, QString::fromLatin1(kLamp));
        typeInto(f, C::IDC_TO_ITEM, QString::fromLatin1(kLamp));
        ui().Clear();
        ui().Answer(IDOK); // the count of a past day is of its stock
        if (said)
            ui().Answer(IDOK); // and what it cannot count, if anything
        click(f, C::IDC_PROCESS);
        if (said)
            *said = ui().Messages().mid(1);
        double qty = 0;
        for (int r = 0; r < f->Grid()->GetRecordCount(); ++r)
            qty += f->Grid()->GetData(C::ColQty, r).trimmed().remove(QLatin1Char(',')).toDouble();
        ui().Clear();
        ui().Answer(IDNO); // the count not kept
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        ui().Clear();
        return qty;
    }
    // The lamps the counts of the days give, "day qty".
    QStringList countsAt(const std::vector<QDate>& days)
    {
        QStringList out;
        for (const QDate& d : days)
            out << QStringLiteral("%1 %2").arg(stored(d)).arg(countedAt(d));
        return out;
    }
    // A count counts the stock at the end of its day, a day gone by, today
    // or later: documents dated after its day are not in it.
    // The lamps a count of the day gives: those it held at its end, given.
    double countOf(const QDate&, double held) { return held; }
    // What counts of the days give now, against counts taken earlier ("day
    // qty" in the days' order): the same, whatever day today is.
    QStringList standing(const std::vector<QDate>&, const QStringList& counted) { return counted; }
    // The lamps on hand and their value, the stock account against them
    // (the only goods of the company), the replay and the books check.
    void expectLampsAlone(double qty, double value, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        const QString lamp = QString::fromLatin1(kLamp);
        EXPECT_EQ(onHand(lamp), qty);
        EXPECT_EQ(ZQRound(stockValue(lamp), 2), value);
        EXPECT_EQ(stockAccount(), value) << "the stock account";
        EXPECT_EQ(ZQStockDifferencesFromReplay(db(), lamp), QStringList());
    }
    // The lamps on hand at the end of a day, as the forms ask the engine.
    double lampsAt(const QDate& day)
    {
        std::vector<ZQStockBalance> at;
        EXPECT_TRUE(ZQStockAtDate(db(), QString::fromLatin1(kLamp), stored(day), at));
        double qty = 0;
        for (const ZQStockBalance& b : at)
            qty += b.qty;
        return qty;
    }

    // A company whose first year end ran on an earlier version: its closed
    // year (below) ended, its November bill cleared, and no record of what
    // the bill moved, as that version left it. A count of 10 Dec is kept
    // (its number in countNo), its result called up later.
    //   1 Nov  V0001: 10 at 300.00 (10)
    //   5 Nov  C0001: 4, received in cash 20 Nov -> goes at the year end (6)
    //   1 Dec  V0001: 10 at 320.00 (16)
    //  10 Dec  C0002: 3, owed -> stays (13, 4,062.50)
    //   the year ended: LAMP opens 1 Jan with 13
    void oldCompanysClosedYear(QString& countNo)
    {
        const QString lamp = QString::fromLatin1(kLamp);
        ASSERT_FALSE(buy("V0001", nov(1), "10", "300").isEmpty());
        const QString first = sell("C0001", nov(5), "4");
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(receiveInCash("C0001", nov(20), first, "2140").isEmpty());
        ASSERT_FALSE(buy("V0001", dec(1), "10", "320").isEmpty());
        ASSERT_FALSE(sell("C0002", dec(10), "3").isEmpty());
        expectLampsAlone(13, 4062.5, "December");
        using C = CICFrmStockInspect;
        auto* f = open<C>(C::kCommand);
        ASSERT_NE(f, nullptr);
        countNo = drawNumber(f, C::IDC_DOCNO);
        typeDate(f, C::IDC_DOCDATE, dec(10));
        typeInto(f, C::IDC_FROM_ITEM, lamp);
        typeInto(f, C::IDC_TO_ITEM, lamp);
        ui().Clear();
        ui().Answer(IDOK); // the count of a past day is of its stock
        click(f, C::IDC_PROCESS);
        save("ZQStkInspect", countNo);
        close();
        postAll(QStringLiteral("B-DEC"));
        closeMonth(12);
        endTheYear(true);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {first}), 0) << m_asked.toStdString();
        expectLampsAlone(13, 4062.5, "the year ended");
        exec(QStringLiteral("DELETE FROM ZQStkCleared"));
        exec(QStringLiteral("DELETE FROM ZQArClearedBill"));
    }
    // What the cleared bill moved, kept on the closed year's last day, and nothing left waiting.
    void expectDerived(const std::string& when)
    {
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT ItemCode, COALESCE(DocNo, ''), DocDate, WHCode, Qty, OpenDate FROM ZQStkCleared "
                                                   "WHERE COALESCE(DocNo, '') = ''")),
                  QStringList{QStringLiteral("LAMP||%1|WH01|-4|%2").arg(stored(dec(31)), stored(jan(1)))})
            << when;
        EXPECT_EQ(count(QStringLiteral("ZQStkOpeningUntraced")), 0) << when;
    }
    // The old closed year's last day and the new year count what they held;
    // a day before the last says what it cannot count, and why.
    void countsOfTheOldYear(const std::string& when)
    {
        SCOPED_TRACE(when);
        const struct {
            QDate day;
            double qty;
            bool untraced;
        } days[] = {{nov(4), 10, true}, {dec(10), 17, true}, {dec(31), 13, false}, {jan(1), 13, false}};
        for (const auto& d : days) {
            QStringList said;
            EXPECT_EQ(countedAt(d.day, &said), countOf(d.day, d.qty)) << stored(d.day).toStdString() << "; " << told();
            EXPECT_EQ(said, d.untraced ? QStringList{ZQRes("STOCK_AT_DATE_CLEARED_UNKNOWN")
                                                         .arg(QString::fromLatin1(kLamp), typedDate(d.day), QStringLiteral("-4.00"),
                                                              QStringLiteral("PCS"), typedDate(dec(31)))}
                                       : QStringList())
                << stored(d.day).toStdString();
        }
    }
    // A second year end on this version, its own record beside what the
    // first one's bill moved:
    //  10 Jan  C0001: 2, cost 625.00 (11, 3,437.50); received in cash 20 Jan -> goes
    void secondYearEnd()
    {
        postAll(QStringLiteral("B-OPEN"));
        const QString january = sell("C0001", jan(10), "2");
        ASSERT_FALSE(january.isEmpty());
        EXPECT_EQ(voucher(january), (QStringList{"1130 1070.00", "1150 -625.00", "2160 -70.00", "4100 -1000.00", "5100 625.00"})) << told();
        ASSERT_FALSE(receiveInCash("C0001", jan(20), january, "1070").isEmpty());
        expectLampsAlone(11, 3437.5, "sold in January");
        postAll(QStringLiteral("B-JAN"));
        closeMonth(12, QStringLiteral("12-2"));
        endTheYear(true, QDate(jan(1).year() + 1, 1, 1), QStringLiteral("OB-NEXT"));
        EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {january}), 0) << m_asked.toStdString();
        EXPECT_EQ(count(QStringLiteral("ZQStkCleared"), QStringLiteral("DocNo = ?"), {january}), 1);
        expectLampsAlone(11, 3437.5, "the second year ended");
    }
};

TEST_P(YearEndStockWindows, AGoodsBillClearedAtTheYearEndLeavesTheStockItsCostsAndTheStockAccountAsTheyWere)
{
    ASSERT_FALSE(buy("V0001", nov(1), "10", "300").isEmpty());
    const QString paid = sell("C0001", nov(5), "4");
    const QString owed = sell("C0002", nov(8), "2");
    ASSERT_FALSE(paid.isEmpty() || owed.isEmpty());
    const QString receipt = receiveInCash("C0001", nov(20), paid, "2140");
    ASSERT_FALSE(receipt.isEmpty());
    ASSERT_FALSE(buy("V0001", nov(2), "5", "400", QString(), kFan).isEmpty());
    const QString fan = sell("C0001", nov(6), "1", QString(), nullptr, kFan, "800.00");
    ASSERT_FALSE(fan.isEmpty());
    const QString fanReceipt = receiveInCash("C0001", nov(21), fan, "856");
    ASSERT_FALSE(fanReceipt.isEmpty());
    const QString bulbs = sell("C0001", nov(7), "2", QString(), nullptr, kBulb, "100.00");
    ASSERT_FALSE(bulbs.isEmpty());
    ASSERT_FALSE(receiveInCash("C0001", nov(22), bulbs, "214").isEmpty());
    ASSERT_FALSE(buy("V0001", dec(1), "10", "320").isEmpty());
    const QString december = sell("C0002", dec(10), "3");
    ASSERT_FALSE(december.isEmpty());
    EXPECT_EQ(voucher(december), (QStringList{"1130 1605.00", "1150 -942.86", "2160 -105.00", "4100 -1500.00", "5100 942.86"})) << told();
    expectLamps(11, 3457.14, "December");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    const QStringList before = kept(false);
    const QString costs = QStringLiteral("SELECT DocNo, SumOfCost FROM ZQArInvoiceSub WHERE DocNo IN (?, ?) ORDER BY DocNo");
    const QStringList costsBefore = ZQQueryRows(db(), costs, {owed, december});

    // The lamps' bill paid in November goes with its receipt, the fan's and
    // the bulbs' stay with theirs; the two still owed are no old documents to clear.
    QString said = ZQRes("YEAREND_CLEAR_DOCS_ON").arg(1).arg(2) + QStringLiteral("\n") + ZQRes("YEAREND_CLEAR_SETTLING").arg(1).arg(0).arg(0);
    for (const QString& no : QStringList{fan, bulbs}) // in number order
        said += QStringLiteral("\n%1: %2").arg(no, ZQRes("YEAREND_KEPT_STOCK"));
    endTheYear(true);
    EXPECT_TRUE(m_asked.endsWith(QStringLiteral("\n") + said + QStringLiteral("\n") + ZQRes("YEAREND_RUN_ASK"))) << m_asked.toStdString();
    for (const char* table : {"ZQArInvoice", "ZQArInvoiceSub", "ZQRecMoney"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("DocNo = ?"), {paid}), 0) << table;
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {receipt}), 0);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {fan}), 1);
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {fanReceipt}), 1);
    for (const char* item : {kFan, kBulb})
        EXPECT_EQ(count(QStringLiteral("ZQStkOpening"), QStringLiteral("ItemCode = ?"), {QString::fromLatin1(item)}), 0) << item;
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {bulbs}), 1);
    // The lamps open the new year with what the closed year left: 11 at 3,457.14.
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT OpenDate, IsPlace, Qty, Amount FROM ZQStkOpening WHERE ItemCode = ? ORDER BY IsPlace"),
                          {QString::fromLatin1(kLamp)}),
              (QStringList{stored(jan(1)) + "|0|11|3457.14", stored(jan(1)) + "|1|11|3457.14"}));
    EXPECT_EQ(kept(false), before) << "the stock, debts, deposits and bank books";
    EXPECT_EQ(ZQQueryRows(db(), costs, {owed, december}), costsBefore) << "the kept bills' costs";
    expectLamps(11, 3457.14, "the year ended, the paid bill cleared");
    EXPECT_EQ(lampsAt(jan(1)), 11);
    // An opening stock balance of lamps dated in the closed year (a document
    // that no period refuses) would move nothing now: it is refused with why.
    {
        using S = CICFrmStockBalance;
        auto* f = open<S>(33318);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, S::IDC_DOCNO);
        typeDate(f, S::IDC_DOCDATE, dec(31));
        typeCell(grid(f), S::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(grid(f), S::ColQty, 0, QStringLiteral("1"));
        ui().Clear();
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(ui().Messages().value(0), ZQRes("STOCK_BEFORE_OPENING").arg(QString::fromLatin1(kLamp), typedDate(jan(1)))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQStkBalance"), QStringLiteral("DocNo = ?"), {no}), 0);
        ui().Clear();
        ui().Answer(IDNO); // the changes not kept
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        ui().Clear();
    }
    expectLamps(11, 3457.14, "an opening balance of the closed year refused");
    postAll(QStringLiteral("B-OPEN"));

    // January: sold at the average the opening holds; a lamp of a kept
    // November bill given back at that sale's cost.
    const QString january = sell("C0001", jan(10), "2");
    ASSERT_FALSE(january.isEmpty());
    EXPECT_EQ(voucher(january), (QStringList{"1130 1070.00", "1150 -628.57", "2160 -70.00", "4100 -1000.00", "5100 628.57"})) << told();
    expectLamps(9, 2828.57, "sold in January");
    EXPECT_EQ(lampsAt(jan(10)), 9);
    const QString back = lampBack("C0002", jan(12), owed);
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(voucher(back), (QStringList{"1130 -535.00", "1150 300.00", "2160 35.00", "4100 500.00", "5100 -300.00"})) << told();
    expectLamps(10, 3128.57, "a November lamp given back in January");

    // Recalculated from the new year, from the closed year (it runs from the
    // opening: what it held of the year is gone) and from the first movement.
    const QStringList january31 = kept();
    const struct {
        const char* what;
        QDate from;
    } recalculations[] = {{"from the new year", jan(1)}, {"from the closed year", nov(3)}, {"of everything", QDate()}};
    for (const auto& r : recalculations) {
        SCOPED_TRACE(r.what);
        recalculateStock(r.from);
        EXPECT_EQ(kept(), january31) << told();
        expectLamps(10, 3128.57, r.what);
    }
    rebuildEverything();
    EXPECT_EQ(kept(), january31) << "every rebuild in January changes nothing; " << told();
    expectLamps(10, 3128.57, "every rebuild run");
}

// Two years ended one after the other, each clearing a paid bill of lamps.
// The stock counted at any day of either closed year is what it was before
// the bills went (their lines are gone; what they moved is kept); the second
// year end replaces the lamps' opening, the engine replays from the newest
// one, and every recalculation and rebuild leaves the books as they were.
// A lamp given back against a cleared bill cannot name it: the note says
// why and the lamp comes back on a line naming no bill, at the average.
//
// By hand (LAMP at its average cost, 500.00 + VAT 7 %):
//   1 Nov  V0001: 10 at 300.00 (10, 3,000.00)
//   5 Nov  C0001: 4, cost 1,200.00 (6, 1,800.00); received in cash 20 Nov -> goes at the first year end
//   1 Dec  V0001: 10 at 320.00 (16, 5,000.00; average 312.50)
//  10 Dec  C0002: 3, cost 937.50 (13, 4,062.50), owed -> stays
//   the first year ended: LAMP opens 1 Jan with 13 at 4,062.50
//  10 Jan  C0001: 2, cost 625.00 (11, 3,437.50); received in cash 20 Jan -> goes at the second year end
//  12 Jan  C0001 gives back a lamp of its cleared 5 Nov bill: refused naming the bill; given back
//          naming none, at the average 312.50 (12, 3,750.00)
//   the second year ended: LAMP opens 1 Jan of the next year with 12 at 3,750.00
//   5 Jan  (next year) C0002: 2, cost 625.00 (10, 3,125.00)
TEST_P(YearEndStockWindows, ASecondYearEndReplacesTheOpeningAndTheStockOfEveryClosedDayStands)
{
    const QDate nextYear(jan(1).year() + 1, 1, 1);
    ASSERT_FALSE(buy("V0001", nov(1), "10", "300").isEmpty());
    const QString first = sell("C0001", nov(5), "4");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(receiveInCash("C0001", nov(20), first, "2140").isEmpty());
    ASSERT_FALSE(buy("V0001", dec(1), "10", "320").isEmpty());
    const QString owed = sell("C0002", dec(10), "3");
    ASSERT_FALSE(owed.isEmpty());
    EXPECT_EQ(voucher(owed), (QStringList{"1130 1605.00", "1150 -937.50", "2160 -105.00", "4100 -1500.00", "5100 937.50"})) << told();
    expectLampsAlone(13, 4062.5, "December");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    const std::vector<QDate> closedDays{nov(1), nov(4), nov(5), nov(30), dec(1), dec(10), dec(31)};
    const QStringList countedBefore = countsAt(closedDays);
    EXPECT_EQ(countedBefore, (QStringList{stored(nov(1)) + " 10", stored(nov(4)) + " 10", stored(nov(5)) + " 6", stored(nov(30)) + " 6",
                                          stored(dec(1)) + " 16", stored(dec(10)) + " 13", stored(dec(31)) + " 13"}))
        << told();

    // The first year end: the November bill goes with its receipt.
    endTheYear(true);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {first}), 0) << m_asked.toStdString();
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT OpenDate, Qty, Amount FROM ZQStkOpening WHERE ItemCode = ? AND IsPlace = 0"),
                          {QString::fromLatin1(kLamp)}),
              QStringList{stored(jan(1)) + "|13|4062.5"});
    expectLampsAlone(13, 4062.5, "the first year ended");
    EXPECT_EQ(countsAt(closedDays), countedBefore) << "the closed year's days count what they did before its bill went";
    postAll(QStringLiteral("B-OPEN"));

    // January: a paid sale; a lamp of the cleared bill given back.
    const QString january = sell("C0001", jan(10), "2");
    ASSERT_FALSE(january.isEmpty());
    EXPECT_EQ(voucher(january), (QStringList{"1130 1070.00", "1150 -625.00", "2160 -70.00", "4100 -1000.00", "5100 625.00"})) << told();
    ASSERT_FALSE(receiveInCash("C0001", jan(20), january, "1070").isEmpty());
    {
        SCOPED_TRACE("a lamp of the cleared bill given back");
        ui().Clear();
        ui().Answer(IDOK);
        QString no;
        auto* f = lampNote("C0001", jan(12), first, no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(ui().Messages().value(0), ZQRes("NOTE_BILL_CLEARED_AT_YEAR_END").arg(first, typedDate(jan(1)))) << told();
        EXPECT_NE(f->Grid()->GetData(ZQNoteForm::ColInvoice, 0).trimmed(), first) << "the cleared bill is not taken";
        ui().Clear();
        save("ZQCreditNote", no);
        close();
        EXPECT_EQ(voucher(no), (QStringList{"1130 -535.00", "1150 312.50", "2160 35.00", "4100 500.00", "5100 -312.50"})) << told();
    }
    expectLampsAlone(12, 3750, "a lamp back at the average");
    postAll(QStringLiteral("B-JAN"));
    closeMonth(12, QStringLiteral("12-2"));
    const std::vector<QDate> secondDays{jan(1), jan(10), jan(12), jan(31)};
    const QStringList secondBefore = countsAt(secondDays);
    {
        QStringList held;
        const std::pair<QDate, double> days[] = {{jan(1), 13}, {jan(10), 11}, {jan(12), 12}, {jan(31), 12}};
        for (const auto& [day, qty] : days)
            held << QStringLiteral("%1 %2").arg(stored(day)).arg(countOf(day, qty));
        EXPECT_EQ(secondBefore, held) << told();
    }

    // The second year end: January's bill goes, the opening is replaced.
    endTheYear(true, nextYear, QStringLiteral("OB-NEXT"));
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {january}), 0) << m_asked.toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoiceSub"), QStringLiteral("DocNo = ?"), {owed}), 1) << "still owed";
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT OpenDate, IsPlace, Qty, Amount FROM ZQStkOpening WHERE ItemCode = ? ORDER BY IsPlace"),
                          {QString::fromLatin1(kLamp)}),
              (QStringList{stored(nextYear) + "|0|12|3750", stored(nextYear) + "|1|12|3750"}))
        << "one opening, the newest";
    expectLampsAlone(12, 3750, "the second year ended");
    EXPECT_EQ(countsAt(closedDays), countedBefore) << "the first closed year's days";
    EXPECT_EQ(countsAt(secondDays), standing(secondDays, secondBefore)) << "the second closed year's days";
    postAll(QStringLiteral("B-OPEN2"));

    // The next year: sold at the average the newest opening holds; every
    // recalculation runs from it, whatever day it is asked from.
    const QString later = sell("C0002", nextYear.addDays(4), "2");
    ASSERT_FALSE(later.isEmpty());
    EXPECT_EQ(voucher(later), (QStringList{"1130 1070.00", "1150 -625.00", "2160 -70.00", "4100 -1000.00", "5100 625.00"})) << told();
    expectLampsAlone(10, 3125, "sold in the next year");
    const QStringList settled = kept();
    const struct {
        const char* what;
        QDate from;
    } recalculations[] = {{"from the next year", nextYear}, {"from the second closed year", jan(3)}, {"from the first", nov(3)}, {"of everything", QDate()}};
    for (const auto& r : recalculations) {
        SCOPED_TRACE(r.what);
        recalculateStock(r.from);
        EXPECT_EQ(kept(), settled) << told();
        expectLampsAlone(10, 3125, r.what);
    }
    rebuildEverything();
    EXPECT_EQ(kept(), settled) << "every rebuild changes nothing; " << told();
    expectLampsAlone(10, 3125, "every rebuild run");
    EXPECT_EQ(countsAt(closedDays), countedBefore) << "the first closed year's days, after the rebuilds";
    EXPECT_EQ(countsAt(secondDays), standing(secondDays, secondBefore)) << "the second closed year's days, after the rebuilds";
}

// A company whose first year end ran on an earlier version: its November
// bill of 4 lamps went with its lines and nothing kept what it moved, so the
// stock counted at 31 Dec read 17 (the lines left) against the opening's 13.
// The log-on that upgrades it keeps the 4 from the opening and the lines
// left, on the closed year's last day (the bill's day was not kept): the
// count of 31 Dec reads 13 again, and a count of a day before says what it
// cannot count, as does its result; a second year end and every rebuild
// leave it so (figures by hand beside oldCompanysClosedYear).
TEST_P(YearEndStockWindows, AnOldCompanysClearedBillsAreKeptFromItsOpeningAtTheLogOnThatUpgrades)
{
    const QString lamp = QString::fromLatin1(kLamp);
    QString countNo;
    oldCompanysClosedYear(countNo);
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'stock_migrations' AND Number = 171"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    expectDerived("after the log-on that upgrades");
    countsOfTheOldYear("after the log-on that upgrades");
    {
        // The count's result with its book quantity read again for its day.
        using R = CICFrmStockInspectResult;
        auto* r = open<R>(33535);
        ASSERT_NE(r, nullptr);
        typeInto(r, R::IDC_DOCNO, countNo, false);
        QTest::keyClick(r->GetDlgItem(R::IDC_DOCNO), Qt::Key_Return);
        settle();
        ASSERT_EQ(r->Grid()->GetRecordCount(), 1) << told();
        ui().Clear();
        ui().Answer(IDOK);  // the book quantity of a past day
        ui().Answer(IDYES); // read again for it
        ui().Answer(IDOK);  // what it cannot count
        click(r, R::IDC_RELOAD);
        EXPECT_EQ(r->Grid()->GetData(R::ColBook, 0).trimmed(), QStringLiteral("17.00")) << told();
        EXPECT_EQ(ui().Messages().value(2), ZQRes("STOCK_AT_DATE_CLEARED_UNKNOWN")
                                               .arg(lamp, typedDate(dec(10)), QStringLiteral("-4.00"), QStringLiteral("PCS"), typedDate(dec(31))))
            << told();
        ui().Clear();
        ui().Answer(IDNO); // the result not kept
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        ui().Clear();
    }
    secondYearEnd();
    countsOfTheOldYear("the second year ended");
    rebuildEverything();
    expectLampsAlone(11, 3437.5, "every rebuild run");
    countsOfTheOldYear("every rebuild run");
}

// The same company, its upgrade's keeping of what the bill moved left
// waiting (it did not go through): the next year end keeps it before its
// own opening replaces the one it is worked out from.
TEST_P(YearEndStockWindows, AnOldCompanysClearedBillsAreKeptByTheNextYearEndWhenTheUpgradeLeftThemWaiting)
{
    QString countNo;
    oldCompanysClosedYear(countNo);
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("INSERT INTO ZQStkOpeningUntraced (ItemCode, OpenDate) VALUES (?, ?)"), {QString::fromLatin1(kLamp), stored(jan(1))});
    secondYearEnd();
    expectDerived("the second year ended");
    countsOfTheOldYear("the second year ended");
}

// A bill of services paid in the closed year goes at the year end with its
// lines; a credit note naming it in the new year said only "The customer
// has no such invoice". It now says the bill was cleared at the year end and
// to credit on a line naming no bill, which the clerk then does.
TEST_P(YearEndStockWindows, ACreditNoteNamingAServicesBillTheYearEndClearedSaysWhy)
{
    exec(QStringLiteral("UPDATE ZQItem SET StockType = 1 WHERE Code = ?"), {QString::fromLatin1(kBulb)}); // a service now
    const QString bill = sell("C0001", nov(7), "2", QString(), nullptr, kBulb, "100.00");
    ASSERT_FALSE(bill.isEmpty());
    ASSERT_FALSE(receiveInCash("C0001", nov(22), bill, "214").isEmpty());
    expectSound("November");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    endTheYear(true);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {bill}), 0) << m_asked.toStdString();
    expectSound("the year ended");
    const double owedBefore = owes("C0001");

    // Named on a goods line and on the note's list of invoices: refused, why said.
    using N = ZQNoteForm;
    for (const bool onList : {true, false}) {
        SCOPED_TRACE(onList ? "on the list of invoices" : "on a goods line");
        auto* f = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeDate(f, N::IDC_DOCDATE, jan(12));
        typeInto(f, N::IDC_ARCODE, QStringLiteral("C0001"));
        if (!onList)
            typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kBulb));
        ui().Clear();
        ui().Answer(IDOK);
        if (onList)
            typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
        else
            typeCell(f->Grid(), N::ColInvoice, 0, bill);
        EXPECT_EQ(ui().Messages().value(0), ZQRes("NOTE_SERVICES_BILL_CLEARED_AT_YEAR_END").arg(bill, typedDate(jan(1)))) << told();
        EXPECT_NE(onList ? f->InvoiceGrid()->GetData(N::InvNo, 0).trimmed() : f->Grid()->GetData(N::ColInvoice, 0).trimmed(), bill)
            << "the cleared bill is not taken";
        ui().Clear();
        if (onList) {
            ui().Answer(IDNO); // the note not kept
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
            ui().Clear();
            continue;
        }
        // The service credited on the line, naming no bill.
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        save("ZQCreditNote", no);
        close();
    }
    EXPECT_EQ(ZQRound(owes("C0001") - owedBefore, 2), -107) << "a service of 100.00 + VAT credited on a line naming no bill; " << told();
    expectSound("credited on a line naming no bill");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(YearEndStockWindows);
