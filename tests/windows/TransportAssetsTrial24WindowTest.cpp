// A transport firm's vehicles across a year end, every step through the main
// window: a truck bought from abroad in US dollars on the supplier's bill at
// one rate and paid in two parts at two others, its import duty and freight
// added to its cost; two vans put in by the owner; December depreciated and
// transferred, the month closed and the year ended into the new year's
// opening voucher; in January one van sold for more than its book value and
// one for less, with output VAT and its tax record; the truck's useful life
// shortened after its months were put to the ledger. After every step the
// books agree and the vehicles' book values equal what the ledger holds.
//
// By hand (Y is last year, its December period 12; January is this year's
// period 1). Vehicles on 1220, their depreciation 5450 against 1229, by months:
//   1 Dec  the truck from US-SUP: 10,000.00 USD at 35.00 = 350,000.00 (Dr 1220 = Cr 2110)
//   1 Dec  its import duty 20,000.00 and freight 5,000.00 paid in cash (Dr 1220 = Cr 1110)
//   1 Dec  the vans put in by the owner: VAN-A 120,000.00, VAN-B 60,000.00 (Dr 1220 = Cr 3100)
//          the truck 375,000.00 straight over 5 years to 15,000.00: 6,000.00 a month;
//          VAN-A 2,000.00 a month, VAN-B 1,000.00 (5 years, nothing left)
//  15 Dec  6,000.00 USD paid at 36.00: 216,000.00 for 210,000.00 of the bill, 6,000.00 lost (5480)
//  31 Dec  December: 9,000.00 (Dr 5450 = Cr 1229)
//  10 Jan  4,000.00 USD paid at 34.50: 138,000.00 for 140,000.00 of the bill, 2,000.00 gained (4400)
//  15 Jan  VAN-A sold for 125,000.00 + VAT 8,750.00 (Dr 1110 = Cr 1220 + Cr 2160): its January
//          2,000.00 x 15 / 31 = 967.74, book value 117,032.26, gain 7,967.74; a journal takes
//          the rest off: Dr 1229 2,967.74 + Dr 1220 5,000.00 = Cr 4600 7,967.74
//  20 Jan  VAN-B sold for 50,000.00 + VAT 3,500.00: its January 645.16, book value 58,354.84,
//          loss 8,354.84: Dr 1229 1,645.16 + Dr 5600 8,354.84 = Cr 1220 10,000.00
//  31 Jan  January: 6,000.00 + 967.74 + 645.16 = 7,612.90, posted
//          the truck's life cut to 4 years: what the ledger holds stays; the rest of its cost
//          above the salvage, 375,000.00 - 12,000.00 - 15,000.00 = 348,000.00, over the 46
//          months left: 7,565.22 in February

#include "TransportAssetsWindows.h"

namespace {

class TransportAssetsTrial24Windows : public TransportAssetsWindows {};

} // namespace

TEST_P(TransportAssetsTrial24Windows, ATruckBoughtInDollarsAndTwoVansSoldKeepTheirBookValuesInTheLedgerAcrossTheYearEnd)
{
    // ================================ December ================================
    const QString bill = buyTheFleet();
    ASSERT_FALSE(HasFatalFailure());
    expectVehiclesHoldTheLedger({}, "the fleet bought");
    {
        SCOPED_TRACE("the first part paid at 36.00");
        const QString no = payPart(dec(15), bill, "6000", "36");
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(amount("ZQPayment", "ExchangeProfit", no), -6000) << told();
        EXPECT_EQ(voucher(no), (QStringList{"1110 -216000.00", "2110 210000.00", "5480 6000.00"})) << told();
        EXPECT_EQ(amount("ZQAPOtherDebt", "BillBalance", bill), 4000);
        EXPECT_EQ(ledger("1220"), 555000) << "the exchange result is no part of the truck's cost";
        expectVehiclesHoldTheLedger({}, "the first part paid");
    }
    runDepreciation();
    for (const auto& [code, amount] : {std::pair{"TRUCK", 6000.0}, std::pair{"VAN-A", 2000.0}, std::pair{"VAN-B", 1000.0}})
        EXPECT_EQ(periodOf(code, lastYear(), 12), amount) << code;
    ASSERT_TRUE(transferDepreciation(month(lastYear(), 12, dec(31), "DP-DEC"))) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-DEC")), (QStringList{"1229 -9000.00", "5450 9000.00"})) << told();
    expectVehiclesHoldTheLedger({{lastYear(), 12}}, "December transferred");

    // ======================= December closed, the year ended =======================
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    {
        SCOPED_TRACE("December's depreciation again, in the closed month");
        QString said;
        EXPECT_FALSE(transferDepreciation(month(lastYear(), 12, dec(31), "DP-DEC-2"), &said)) << said.toStdString();
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")))) << said.toStdString();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'DP-DEC-2'")), 0);
        expectVehiclesHoldTheLedger({{lastYear(), 12}}, "refused in the closed month");
    }
    {
        SCOPED_TRACE("the year end");
        const QStringList shown = endTheYear();
        EXPECT_TRUE(shown.contains(QStringLiteral("1220 555,000.00/0.00"))) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("1229 0.00/9,000.00"))) << "the accumulated depreciation carried";
        const QStringList opening = voucher(QStringLiteral("OB-NEW"));
        EXPECT_TRUE(opening.contains(QStringLiteral("1220 555000.00"))) << opening.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(opening.contains(QStringLiteral("1229 -9000.00"))) << opening.join(QLatin1Char('\n')).toStdString();
        expectVehiclesHoldTheLedger({{lastYear(), 12}}, "the year ended");
    }
    {
        // The ended year's vouchers gave way to the opening voucher, which
        // holds December's depreciation: transferred again in January it
        // would be charged twice.
        SCOPED_TRACE("December's depreciation again after the year end, dated in January");
        QString said;
        EXPECT_FALSE(transferDepreciation(month(lastYear(), 12, jan(31), "DP-DEC-3"), &said)) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("(DP-DEC)"))) << "the voucher that put it to the ledger named: " << said.toStdString();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = 'DP-DEC-3'")), 0);
        expectVehiclesHoldTheLedger({{lastYear(), 12}}, "refused after the year end");
    }

    // ================================ January ================================
    {
        SCOPED_TRACE("the rest paid at 34.50");
        const QString no = payPart(jan(10), bill, "4000", "34.5");
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(amount("ZQPayment", "ExchangeProfit", no), 2000) << told();
        EXPECT_EQ(voucher(no), (QStringList{"1110 -138000.00", "2110 140000.00", "4400 -2000.00"})) << told();
        EXPECT_EQ(amount("ZQAPOtherDebt", "BillBalance", bill), 0);
        EXPECT_EQ(ledger("2110"), 0) << "nothing owed in baht either";
        EXPECT_EQ(ledger("1220"), 555000) << "the truck's cost stays the bill's home value";
        expectVehiclesHoldTheLedger({{lastYear(), 12}}, "the bill paid");
    }
    // The vans sold, each by an other income voucher under its tax invoice
    // whose price goes against the van's cost, and a journal that takes off
    // the rest of the van, its depreciation and the gain or loss; its card
    // names the sale.
    const struct {
        const char* code;
        QDate day;
        const char* price;
        const char* vat;
        const char* gross;
        std::vector<std::tuple<const char*, const char*, const char*>> off;
        QStringList offLines;
        double bookValue;
    } sales[] = {
        {"VAN-A", jan(15), "125000", "8750", "133750", {{"1229", "2967.74", nullptr}, {"1220", "5000", nullptr}, {"4600", nullptr, "7967.74"}},
         {"1220 5000.00", "1229 2967.74", "4600 -7967.74"}, 117032.26},
        {"VAN-B", jan(20), "50000", "3500", "53500", {{"1229", "1645.16", nullptr}, {"5600", "8354.84", nullptr}, {"1220", nullptr, "10000"}},
         {"1220 -10000.00", "1229 1645.16", "5600 8354.84"}, 58354.84},
    };
    for (const auto& s : sales) {
        SCOPED_TRACE(s.code);
        const QString no = otherIncome("C0001", {{"1110", true, s.gross}, {"1220", false, s.price}, {"2160", false, s.vat}},
                                       [&] { answerCash(QString::fromLatin1(s.gross)); }, QStringLiteral("TX-") + QString::fromLatin1(s.code),
                                       QString::fromLatin1(s.price), s.day);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{QStringLiteral("1110 %1.00").arg(QLatin1String(s.gross)),
                                            QStringLiteral("1220 -%1.00").arg(QLatin1String(s.price)),
                                            QStringLiteral("2160 -%1.00").arg(QLatin1String(s.vat))}))
            << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQOtherIncome WHERE DocNo = ?"), {no}), stored(s.day));
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {no}),
                  QString::fromLatin1(s.vat).toDouble())
            << "its tax record";
        sellAssetOnCard(s.code, s.day, QString::fromLatin1(s.price), no);
        EXPECT_EQ(sum(QStringLiteral("SELECT SaleAssetsBal FROM ZQAssetsMaster WHERE Code = ?"), {QString::fromLatin1(s.code)}), s.bookValue)
            << "the book value at the sale; " << told();
        const QString off = journal(QStringLiteral("ตัดจำหน่ายรถตู้ที่ขาย ") + QString::fromLatin1(s.code), s.off, s.day);
        ASSERT_FALSE(off.isEmpty());
        EXPECT_EQ(voucher(off), s.offLines) << told();
    }
    EXPECT_EQ(ledger("4600"), -7967.74) << "VAN-A's gain";
    EXPECT_EQ(ledger("5600"), 8354.84) << "VAN-B's loss";
    runDepreciation();
    for (const auto& [code, amount] : {std::pair{"TRUCK", 6000.0}, std::pair{"VAN-A", 967.74}, std::pair{"VAN-B", 645.16}})
        EXPECT_EQ(periodOf(code, thisYear(), 1), amount) << code;
    EXPECT_EQ(periodOf("VAN-A", thisYear(), 2), 0) << "nothing after the sale";
    ASSERT_TRUE(transferDepreciation(month(thisYear(), 1, jan(31), "DP-JAN"))) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-JAN")), (QStringList{"1229 -7612.90", "5450 7612.90"})) << told();
    EXPECT_EQ(ledger("1229"), -12000) << "the truck's two months; the vans' depreciation went with them";
    expectVehiclesHoldTheLedger({{lastYear(), 12}, {thisYear(), 1}}, "January transferred");

    postAll(QStringLiteral("B-JAN"));

    // ===================== the truck's life cut to four years =====================
    changeAssetCard("TRUCK", [this](CFAFrmAssetsMaster* f) {
        typeInto(f, CFAFrmAssetsMaster::IDC_AGE, QStringLiteral("4"));
        f->GotoDlgCtrl(CFAFrmAssetsMaster::IDC_REMAIN);
        settle();
    });
    EXPECT_EQ(number(QStringLiteral("SELECT AssetsAge FROM ZQAssetsMaster WHERE Code = 'TRUCK'")), 4) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT StopCalcDate FROM ZQAssetsMaster WHERE Code = 'TRUCK'")),
              stored(dec(1).addYears(4).addDays(-1)));
    runDepreciation();
    EXPECT_EQ(periodOf("TRUCK", lastYear(), 12), 6000) << "December is in the ledger as it was charged";
    EXPECT_EQ(periodOf("TRUCK", thisYear(), 1), 6000) << "so is January, posted";
    EXPECT_EQ(periodOf("TRUCK", thisYear(), 2), 7565.22) << "the rest over the months left";
    expectVehiclesHoldTheLedger({{lastYear(), 12}, {thisYear(), 1}}, "the life cut");
    ASSERT_TRUE(transferDepreciation(month(thisYear(), 2, feb(28), "DP-FEB"))) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-FEB")), (QStringList{"1229 -7565.22", "5450 7565.22"})) << told();
    expectVehiclesHoldTheLedger({{lastYear(), 12}, {thisYear(), 1}, {thisYear(), 2}}, "February transferred");
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(AssetsAmount), 0) FROM ZQAssetsOfYear WHERE AssetsCode = 'TRUCK'")), 360000)
        << "the whole cost above the salvage depreciated by the new stop date";
}

// January's depreciation run by days by mistake and transferred; the run
// done again by months, and the voucher, not yet posted, transferred again
// under its number in place of the first. The run names the voucher whose
// periods it changed, and until it is transferred again the voucher holds
// what the register no longer says. By hand: the truck bought on 1 January,
// 360,000.00 above its salvage over 5 years (1,826 days): by days January
// 360,000.00 x 31 / 1,826 = 6,111.72; by months 6,000.00.
TEST_P(TransportAssetsTrial24Windows, ADepreciationRunByDaysByMistakeIsRunAgainByMonthsAndTransferredAgainInPlaceOfTheFirst)
{
    ASSERT_FALSE(dayJournal(jan(1), QStringLiteral("รถบรรทุกที่เจ้าของนำมาลงทุน"), "1220", "3100", "375000").isEmpty());
    keepAssetCard({"TRUCK", "รถบรรทุก", "TR", "D1", "375000", 0, "5", nullptr, "15000"}, jan(1));
    ASSERT_FALSE(HasFatalFailure());
    runDepreciation(QString(), true);
    EXPECT_EQ(periodOf("TRUCK", thisYear(), 1), 6111.72) << "by days";
    ASSERT_TRUE(transferDepreciation(month(thisYear(), 1, jan(31), "DP-JAN"))) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-JAN")), (QStringList{"1229 -6111.72", "5450 6111.72"})) << told();
    expectVehiclesHoldTheLedger({{thisYear(), 1}}, "transferred by days");

    QStringList said;
    runDepreciation(QString(), false, &said);
    EXPECT_EQ(periodOf("TRUCK", thisYear(), 1), 6000) << "by months: the voucher is not posted, the run is the clerk's to correct";
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("ASSETS_TRANSFER_AGAIN")).arg(QStringLiteral("DP-JAN (GL)"))))
        << said.join(QLatin1Char('\n')).toStdString();

    DepreciationTransfer again = month(thisYear(), 1, jan(31), "DP-JAN");
    again.replace = true;
    ASSERT_TRUE(transferDepreciation(again)) << told();
    EXPECT_EQ(voucher(QStringLiteral("DP-JAN")), (QStringList{"1229 -6000.00", "5450 6000.00"})) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("Source = -2")), 1) << "one voucher, in place of the first";
    expectVehiclesHoldTheLedger({{thisYear(), 1}}, "transferred again by months");

    // Posted, the month is the ledger's: a run by days again keeps it and says nothing to transfer again.
    postAll(QStringLiteral("B-JAN"));
    said.clear();
    runDepreciation(QString(), true, &said);
    EXPECT_EQ(periodOf("TRUCK", thisYear(), 1), 6000) << "the posted month kept";
    EXPECT_FALSE(said.join(QLatin1Char('\n')).contains(QStringLiteral("DP-JAN"))) << said.join(QLatin1Char('\n')).toStdString();
    expectVehiclesHoldTheLedger({{thisYear(), 1}}, "run by days after the posting");
}

ZQ_INSTANTIATE_DB_TEST(TransportAssetsTrial24Windows);
