// A transport firm's vehicles after their terms changed, every step through
// the main window: two vans' useful lives cut from five years to four after
// January and February were in the ledger, by the sum of the years' digits
// and by the declining charge; the cards' schedules shown before and after
// the run; a month's transfer voucher picked and saved again after a run
// changed its periods; a van written off in the middle of a month after
// its life changed, and one moved to another department with it; the
// supplier's deposit on an asset's bill. After every step the books agree
// (their assetsDepreciation step among them) and the held vehicles' cost
// less their depreciation in the ledger is what 1220 and 1229 hold.
//
// By hand (Y this year; each van bought 1 January Y for 120,000.00, nothing
// left at the end, by months):
//   sum of the years' digits over 5 years: the first year 120,000.00 x 5 / 15 =
//     40,000.00, 3,333.33 a month (February 3,333.34 by the satang);
//     January and February in the ledger: 6,666.67, book value 113,333.33.
//     Cut to 4 years: the life's own years from 1 January Y, the first with
//     10 of its 12 months left: digits 4 x 10/12 + 3 + 2 + 1 = 9 1/3; the rest
//     of Y 113,333.33 x (10/3) / (28/3) = 40,476.19, March 4,047.62 (the old
//     cut of the 46 months left into four equal parts gave 3,942.03);
//     Y+1 36,428.57, Y+2 24,285.71, Y+3 12,142.86.
//   declining charge at 20 % (100 / 5): the first year 24,000.00, 2,000.00 a
//     month; January and February in the ledger: 4,000.00, book value
//     116,000.00. Cut to 4 years the rate is 25 %: the rest of Y 116,000.00
//     x 25 % x 10/12 = 24,166.67, March 2,416.67 (the four equal parts gave
//     2,521.74); Y+1 91,833.33 x 25 % = 22,958.33, Y+2 17,218.75, the last
//     year the rest, 51,656.25.
//   Either way the whole 120,000.00 is depreciated by 31 December Y+3.

#include "TransportAssetsWindows.h"

#include "ZQTestPicker.h"

#include <QAbstractButton>

namespace {

class AssetsLifeRoadsWindows : public TransportAssetsWindows {
protected:
    static QDate mar(int d) { return QDate(thisYear(), 3, d); }
    // The card's schedule (F6) as the clerk sees it.
    QString scheduleShown(const char* code)
    {
        auto* f = open<CFAFrmAssetsMaster>(33402);
        if (!f)
            return QString();
        find(QString::fromLatin1(code));
        ui().Clear();
        key(Qt::Key_F6);
        const QString shown = ui().Messages().join(QLatin1Char('\n'));
        ui().Clear();
        close();
        return shown;
    }
    // A period's amount as the schedule prints it with its days, "4047.62(31)".
    static QString shownPeriod(double amount, int days) { return QString::asprintf("%6.02lf(%02d)", amount, days); }
    double yearOf(const char* code, int year)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(AssetsAmount), 0) FROM ZQAssetsOfYear WHERE AssetsCode = ? AND"
                                  " SUBSTR(StartCalcDate, 1, 4) = ?"),
                   {QString::fromLatin1(code), QString::number(year)});
    }
};

} // namespace

// Two vans' lives cut to four years after January and February were
// posted, one by the sum of the years' digits and one by the declining
// charge: the cards' schedules and the run keep the two months as charged
// and spread the rest by each method's own years of the new life; the first
// van written off in the middle of April on that schedule.
TEST_P(AssetsLifeRoadsWindows, ALifeCutAfterTwoPostedMonthsChargesTheRestByTheMethodsOwnYears)
{
    const struct {
        const char* code;
        int calcType;
        double january, february; // charged at five years
        double march;             // the rest of the year's months at four
        double years[4];          // Y to Y+3 at four
    } vans[] = {
        {"VAN-S", 1, 3333.33, 3333.34, 4047.62, {6666.67 + 40476.19, 36428.57, 24285.71, 12142.86}},
        {"VAN-D", 2, 2000, 2000, 2416.67, {4000 + 24166.67, 22958.33, 17218.75, 51656.25}},
    };
    ASSERT_FALSE(dayJournal(jan(1), QStringLiteral("รถตู้ที่เจ้าของนำมาลงทุน"), "1220", "3100", "240000").isEmpty());
    for (const auto& v : vans) {
        keepAssetCard({v.code, "รถตู้", "TR", "D1", "120000", v.calcType, "5", nullptr, "0"}, jan(1));
        ASSERT_FALSE(HasFatalFailure());
    }
    runDepreciation();
    for (const auto& v : vans) {
        EXPECT_EQ(periodOf(v.code, thisYear(), 1), v.january) << v.code;
        EXPECT_EQ(periodOf(v.code, thisYear(), 2), v.february) << v.code;
    }
    ASSERT_TRUE(transferDepreciation({thisYear(), 1, 2, feb(28), QStringLiteral("DP-FEB"), "TR", "TR"})) << told();
    postAll(QStringLiteral("B-FEB"));
    expectVehiclesHoldTheLedger({{thisYear(), 1}, {thisYear(), 2}}, "January and February posted");

    for (const auto& v : vans) {
        SCOPED_TRACE(v.code);
        changeAssetCard(v.code, [this](CFAFrmAssetsMaster* f) {
            typeInto(f, CFAFrmAssetsMaster::IDC_AGE, QStringLiteral("4"));
            f->GotoDlgCtrl(CFAFrmAssetsMaster::IDC_REMAIN);
            settle();
        });
        EXPECT_EQ(number(QStringLiteral("SELECT AssetsRate FROM ZQAssetsMaster WHERE Code = ?"), {QString::fromLatin1(v.code)}), 25)
            << told();
        // Before the run the card shows what the run will store.
        const QString shown = scheduleShown(v.code);
        for (const QString& p : {shownPeriod(v.january, 31), shownPeriod(v.february, 28), shownPeriod(v.march, 31)})
            EXPECT_TRUE(shown.contains(p)) << p.toStdString() << " in\n" << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::asprintf("<<<%6.02lf\t", v.years[0]))) << shown.toStdString();
        expectVehiclesHoldTheLedger({{thisYear(), 1}, {thisYear(), 2}}, "the life cut");
    }
    runDepreciation();
    double march = 0;
    for (const auto& v : vans) {
        SCOPED_TRACE(v.code);
        EXPECT_EQ(periodOf(v.code, thisYear(), 1), v.january) << "the ledger's months as charged";
        EXPECT_EQ(periodOf(v.code, thisYear(), 2), v.february);
        EXPECT_EQ(periodOf(v.code, thisYear(), 3), v.march) << "the rest by the method's own years";
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(yearOf(v.code, thisYear() + y), ZQRound(v.years[y], 2)) << "year " << thisYear() + y;
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(AssetsAmount), 0) FROM ZQAssetsOfYear WHERE AssetsCode = ?"),
                      {QString::fromLatin1(v.code)}),
                  120000)
            << "the whole cost by the new stop date";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(EndBalance), -1) FROM ZQAssetsOfYear WHERE AssetsCode = ? AND StopCalcDate = ?"),
                      {QString::fromLatin1(v.code), stored(QDate(thisYear() + 3, 12, 31))}),
                  0);
        EXPECT_TRUE(scheduleShown(v.code).contains(shownPeriod(v.march, 31))) << "the card shows what the run stored";
        march += v.march;
    }
    expectVehiclesHoldTheLedger({{thisYear(), 1}, {thisYear(), 2}}, "run at the new lives");
    ASSERT_TRUE(transferDepreciation({thisYear(), 3, 3, mar(31), QStringLiteral("DP-MAR"), "TR", "TR"})) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-MAR")), (QStringList{QStringLiteral("1229 -%1").arg(march, 0, 'f', 2),
                                                               QStringLiteral("5450 %1").arg(march, 0, 'f', 2)}));
    expectVehiclesHoldTheLedger({{thisYear(), 1}, {thisYear(), 2}, {thisYear(), 3}}, "March transferred");

    // VAN-S written off on 15 April: half of April's 4,047.62 by months,
    // 2,023.81; its book value then 120,000.00 - 6,666.67 - 4,047.62 -
    // 2,023.81 = 107,261.90, lost (5600) with its depreciation taken off
    // (1229 12,738.10) against its cost.
    sellAssetOnCard("VAN-S", QDate(thisYear(), 4, 15), QStringLiteral("0"), QStringLiteral("WO-VAN-S"));
    EXPECT_EQ(sum(QStringLiteral("SELECT SaleAssetsBal FROM ZQAssetsMaster WHERE Code = 'VAN-S'")), 107261.90)
        << "the card's book value at the write-off; " << told();
    runDepreciation();
    EXPECT_EQ(periodOf("VAN-S", thisYear(), 3), 4047.62) << "March as transferred";
    EXPECT_EQ(periodOf("VAN-S", thisYear(), 4), 2023.81) << "to the write-off";
    EXPECT_EQ(periodOf("VAN-S", thisYear(), 5), 0);
    EXPECT_EQ(sum(QStringLiteral("SELECT SaleAssetsBal FROM ZQAssetsMaster WHERE Code = 'VAN-S'")), 107261.90) << "as the run keeps it";
    const QString off = journal(QStringLiteral("ตัดจำหน่ายรถตู้ VAN-S"), {{"1229", "12738.10", nullptr}, {"5600", "107261.90", nullptr},
                                                                  {"1220", nullptr, "120000"}},
                                QDate(thisYear(), 4, 15));
    ASSERT_FALSE(off.isEmpty());
    expectSound("VAN-S written off");
    ASSERT_TRUE(transferDepreciation({thisYear(), 4, 4, QDate(thisYear(), 4, 30), QStringLiteral("DP-APR"), "TR", "TR"})) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-APR")), (QStringList{"1229 -4440.47", "5450 4440.47"}))
        << "VAN-S to the write-off, VAN-D's April 2,416.66 by the satang";
    EXPECT_EQ(ledger("1229"), -8833.33) << "VAN-D's four months; VAN-S's went with it";
    expectVehiclesHoldTheLedger({{thisYear(), 1}, {thisYear(), 2}, {thisYear(), 3}, {thisYear(), 4}}, "April transferred");
}

// January transferred from a run by days, the run done again by months:
// it names the voucher to transfer again, and the clerk picks it from its
// list and saves it. Its lines still hold the run by days (6,111.72) while
// the register now says 6,000.00: written again it would keep in the ledger
// what the register no longer holds, so the pick says so and the save is
// refused; transferred again under its number it takes 6,000.00.
TEST_P(AssetsLifeRoadsWindows, APickedVoucherThatARunChangedIsNotSavedAgainWithItsOldAmounts)
{
    ASSERT_FALSE(dayJournal(jan(1), QStringLiteral("รถบรรทุกที่เจ้าของนำมาลงทุน"), "1220", "3100", "375000").isEmpty());
    keepAssetCard({"TRUCK", "รถบรรทุก", "TR", "D1", "375000", 0, "5", nullptr, "15000"}, jan(1));
    ASSERT_FALSE(HasFatalFailure());
    runDepreciation(QString(), true);
    ASSERT_TRUE(transferDepreciation({thisYear(), 1, 1, jan(31), QStringLiteral("DP-JAN"), "TR", "TR"})) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-JAN")), (QStringList{"1229 -6111.72", "5450 6111.72"}));
    expectVehiclesHoldTheLedger({{thisYear(), 1}}, "January transferred by days");
    runDepreciation();
    ASSERT_EQ(periodOf("TRUCK", thisYear(), 1), 6000);

    bool saved = true;
    QStringList said;
    ui().Clear();
    inTransferDialog([&](CFADlgTransferGL* dlg) {
        AnswerListChoice(ui(), QStringLiteral("DP-JAN"));
        qobject_cast<QAbstractButton*>(dlg->GetDlgItem(CFADlgTransferGL::IDC_PICK))->click();
        settle();
        EXPECT_EQ(dlg->NumberField()->GetData().trimmed(), QStringLiteral("DP-JAN")) << told();
        EXPECT_EQ(dlg->Grid()->GetData(2, 0).trimmed(), QStringLiteral("6,111.72")) << "the voucher's lines as written";
        ui().Answer(IDYES); // the voucher of its number replaced
        saved = dlg->OnSave();
        said = ui().Messages();
        return int(IDOK);
    });
    ui().Clear();
    const QString outOfStep = ZQRes(QStringLiteral("ASSETS_PICKED_OUT_OF_STEP")).arg(QStringLiteral("DP-JAN (GL)"));
    EXPECT_FALSE(saved) << "saved again with the run's old amounts";
    EXPECT_GE(said.count(outOfStep), 2) << "told at the pick and at the save: " << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(voucher(QStringLiteral("DP-JAN")), (QStringList{"1229 -6111.72", "5450 6111.72"})) << "the voucher as it was";

    DepreciationTransfer again{thisYear(), 1, 1, jan(31), QStringLiteral("DP-JAN"), "TR", "TR"};
    again.replace = true;
    ASSERT_TRUE(transferDepreciation(again)) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-JAN")), (QStringList{"1229 -6000.00", "5450 6000.00"})) << told();
    expectVehiclesHoldTheLedger({{thisYear(), 1}}, "transferred again under its number");
}

// January transferred (6,111.72 by days) and posted by the accountant in
// batch B-JAN, in a company that confirms nothing as it is written; the clerk
// then transfers January again under the voucher's number, answering Yes to
// replace it. The voucher is written anew in its batch, confirmed, header and
// lines: the period balances still hold it, the batch's header still counts
// its vouchers, and nothing waits to be posted. Undoing the batch then takes
// the voucher out whole.
TEST_P(AssetsLifeRoadsWindows, ATransferWrittenAgainOverAVoucherPostedInABatchStaysInItsBatch)
{
    ASSERT_EQ(ZQCompanySetting(db(), QStringLiteral("AutoPostGL")), 0) << "vouchers wait for a batch";
    ASSERT_FALSE(dayJournal(jan(1), QStringLiteral("รถบรรทุกที่เจ้าของนำมาลงทุน"), "1220", "3100", "375000").isEmpty());
    keepAssetCard({"TRUCK", "รถบรรทุก", "TR", "D1", "375000", 0, "5", nullptr, "15000"}, jan(1));
    ASSERT_FALSE(HasFatalFailure());
    runDepreciation(QString(), true);
    ASSERT_TRUE(transferDepreciation({thisYear(), 1, 1, jan(31), QStringLiteral("DP-JAN"), "TR", "TR"})) << told();
    postAll(QStringLiteral("B-JAN"));
    const QString header = QStringLiteral("SELECT TransCount, TaxCount, ChqCount, BatchStatus FROM ZQPostTrans WHERE BatchNo = 'B-JAN'");
    const QStringList counted = ZQQueryRows(db(), header);
    ASSERT_EQ(counted.size(), 1);
    // The voucher's state: its header's confirmation and batch, its lines confirmed in the batch of all its lines.
    const auto state = [this] {
        return QStringLiteral("%1 %2 %3/%4")
            .arg(scalar(QStringLiteral("SELECT IsConfirm FROM ZQTrans WHERE DocNo = 'DP-JAN' AND Source = -2")).trimmed(),
                 scalar(QStringLiteral("SELECT TRIM(BatchNo) FROM ZQTrans WHERE DocNo = 'DP-JAN' AND Source = -2")))
            .arg(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = 'DP-JAN' AND Source = -2 AND IsConfirm = 1 AND BatchNo = 'B-JAN'")))
            .arg(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = 'DP-JAN' AND Source = -2")));
    };
    const auto periods = [this](const char* account) {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQPeriodBalance WHERE AccountCode = ?"),
                   {QString::fromLatin1(account)});
    };
    ASSERT_EQ(state(), QStringLiteral("1 B-JAN 2/2"));
    ASSERT_EQ(periods("1229"), -6111.72);
    const auto inBatch = [this] { return count(QStringLiteral("ZQTrans"), QStringLiteral("BatchNo = 'B-JAN' AND IsConfirm = 1")); };
    ASSERT_EQ(counted.value(0).section(u'|', 0, 0).toLong(), inBatch()) << counted.join(u',').toStdString();

    DepreciationTransfer again{thisYear(), 1, 1, jan(31), QStringLiteral("DP-JAN"), "TR", "TR"};
    again.replace = true;
    ASSERT_TRUE(transferDepreciation(again)) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-JAN")), (QStringList{"1229 -6111.72", "5450 6111.72"})) << told();
    EXPECT_EQ(state(), QStringLiteral("1 B-JAN 2/2")) << "written anew in its batch";
    for (const auto& [account, held] : {std::pair{"1229", -6111.72}, std::pair{"5450", 6111.72}})
        EXPECT_EQ(periods(account), held) << account << ": the period balances hold it";
    EXPECT_EQ(ZQQueryRows(db(), header), counted) << "the batch's header";
    EXPECT_EQ(inBatch(), counted.value(0).section(u'|', 0, 0).toLong());
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("IsConfirm = 0 AND IsCancel = 0")), 0) << "nothing waits to be posted";
    expectVehiclesHoldTheLedger({{thisYear(), 1}}, "transferred again over the posted voucher");

    // The batch undone from its window: the voucher unconfirmed whole, nothing of it in the period balances.
    EXPECT_GE(undoBatch(QStringLiteral("B-JAN")), 1) << told();
    EXPECT_EQ(state(), QStringLiteral("0 B-JAN 0/2")) << told();
    for (const char* account : {"1229", "5450"})
        EXPECT_EQ(periods(account), 0) << account;
    expectSound("the batch undone");
}

// The truck's supplier was paid a deposit of 1,000.00 USD at 35.00 before
// its bill. The bill is an other payable, which takes no deposit: typing the
// supplier on it, the status line names the deposit and where it is used up,
// and the bill is kept whole (350,000.00) with the deposit still open.
TEST_P(AssetsLifeRoadsWindows, AnAssetsBillTellsTheClerkWhereTheSuppliersDepositIsCleared)
{
    const QString deposit = dollarDeposit(true, QStringLiteral("35"), QStringLiteral("1000"));
    ASSERT_FALSE(deposit.isEmpty());
    expectSound("the deposit paid");
    QString said;
    const QString bill = truckBill(&said);
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(said, ZQRes(QStringLiteral("OTHER_DEBT_DEPOSITS_OPEN")).arg(QStringLiteral("US-SUP"), deposit + QStringLiteral(" 1,000.00")));
    EXPECT_EQ(voucher(bill), (QStringList{"1220 350000.00", "2110 -350000.00"})) << told();
    EXPECT_EQ(amount("ZQAPDeposit", "BillBalance", deposit), 1000) << "the deposit waits for the supplier's purchase invoice";
    expectSound("the truck's bill kept");
}

// A van by the declining charge, its January and February transferred by
// department under D1 and posted, then moved to D2 and its life cut to four
// years in one change of its card: the run keeps the two months under D1 as
// charged (2,000.00 each) and charges the rest under D2 by the new life
// (March 2,416.67, as above); March goes to the ledger under D2.
TEST_P(AssetsLifeRoadsWindows, AVanMovedWithItsLifeCutKeepsItsChargedMonthsUnderTheirDepartment)
{
    exec(QStringLiteral("INSERT INTO ZQDepartment (Code, Name) VALUES ('D2', 'Depot')"));
    exec(QStringLiteral("UPDATE ZQChartOfAccount SET DepartSeparate = 1 WHERE Code = '5450'"));
    ASSERT_FALSE(dayJournal(jan(1), QStringLiteral("รถตู้ที่เจ้าของนำมาลงทุน"), "1220", "3100", "120000").isEmpty());
    keepAssetCard({"VAN-D", "รถตู้", "TR", "D1", "120000", 2, "5", nullptr, "0"}, jan(1));
    ASSERT_FALSE(HasFatalFailure());
    runDepreciation();
    DepreciationTransfer two{thisYear(), 1, 2, feb(28), QStringLiteral("DP-FEB"), "TR", "TR", "D1", "D2"};
    ASSERT_TRUE(transferDepreciation(two)) << told();
    postAll(QStringLiteral("B-FEB"));
    expectVehiclesHoldTheLedger({{thisYear(), 1}, {thisYear(), 2}}, "January and February posted under D1");

    changeAssetCard("VAN-D", [this](CFAFrmAssetsMaster* f) {
        typeInto(f, CFAFrmAssetsMaster::IDC_DEPART, QStringLiteral("D2"));
        typeInto(f, CFAFrmAssetsMaster::IDC_AGE, QStringLiteral("4"));
        f->GotoDlgCtrl(CFAFrmAssetsMaster::IDC_REMAIN);
        settle();
    });
    runDepreciation();
    const auto under = [this](const char* depart, int period) {
        return sum(QStringLiteral("SELECT COALESCE(SUM(AssetsPeriod%1), 0) FROM ZQAssetsOfPeriod WHERE AssetsCode = 'VAN-D' AND"
                                  " DepartCode = ? AND SUBSTR(StartCalcDate, 1, 4) = ?")
                       .arg(period),
                   {QString::fromLatin1(depart), QString::number(thisYear())});
    };
    EXPECT_EQ(under("D1", 1), 2000) << "where it was charged";
    EXPECT_EQ(under("D1", 2), 2000);
    EXPECT_EQ(under("D2", 1) + under("D2", 2), 0);
    EXPECT_EQ(under("D2", 3), 2416.67) << "the rest under its new department by the new life";
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(AssetsAmount), 0) FROM ZQAssetsOfPeriod WHERE AssetsCode = 'VAN-D'")), 120000)
        << "each month counted once";
    expectVehiclesHoldTheLedger({{thisYear(), 1}, {thisYear(), 2}}, "moved and its life cut");
    DepreciationTransfer march{thisYear(), 3, 3, mar(31), QStringLiteral("DP-MAR"), "TR", "TR", "D1", "D2"};
    ASSERT_TRUE(transferDepreciation(march)) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-MAR")), (QStringList{"1229 -2416.67", "5450 2416.67"})) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE DocNo = 'DP-MAR' AND AccountCode = '5450'"
                                 " AND DepartCode = 'D2'")),
              2416.67)
        << "charged to the van's new department";
    expectVehiclesHoldTheLedger({{thisYear(), 1}, {thisYear(), 2}, {thisYear(), 3}}, "March transferred under D2");
}

ZQ_INSTANTIATE_DB_TEST(AssetsLifeRoadsWindows);
