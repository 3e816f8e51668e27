// A small soap maker's month on the sample company (stock kept perpetually),
// every step through the main window: lye bought by the box of 12 packs and
// oil by the litre, both kept at their moving average; both issued to
// production (the lye by the box) and a box of lye brought back; the soap
// made received into stock at its standard cost, what production cost
// beside it on the standard-cost variances (5360); sold on credit and for
// cash, some bars returned by the customer; the standard raised mid-month on
// the item card; a count. After every step the books check passes and the
// stock account holds the stock's value.
//
// By hand (VAT 7 % added):
//   day -20  10 boxes of lye at 240.00 (20.00 a pack) = 2,400.00 + 168.00 on credit
//   day -19  10 boxes of lye at 264.00 (22.00 a pack) = 2,640.00 + 184.80; lye 240 packs 5,040.00 (21.00)
//            100 l of oil at 30.00 = 3,000.00 + 210.00
//   day -15  issued: 10 boxes of lye = 120 packs 2,520.00, 60 l of oil 1,800.00: Dr 5350 4,320.00
//   day -14  a box of lye back at the issue's 21.00 = 252.00: lye 132 packs 2,772.00
//   day -13  300 bars of soap made (production 4,068.00, 13.56 a bar) at the standard 12.00 = 3,600.00:
//            Dr 1150 3,600.00 + Dr 5360 468.00 = Cr 5350 4,068.00; 5350 back to 0
//   day -10  100 bars sold on credit at 25.00 = 2,500.00 + 175.00; cost 1,200.00; soap 200 bars 2,400.00
//   day  -9  40 bars sold for cash = 1,000.00 + 70.00; cost 480.00; soap 160 bars 1,920.00
//   day  -8  10 bars of the credit sale returned: 250.00 + 17.50 credited, back at 12.00 = 120.00;
//            soap 170 bars 2,040.00
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CICFrmFinishGood.h"
#include "CICFrmItemMaster.h"
#include "CICItemFieldPages.h"
#include "CICFrmStockIssue.h"
#include "CPOFrmPurchase.h"
#include "ZQBooksCheck.h"
#include "ZQBuyingFormView.h"
#include "ZQProductionWindows.h"
#include "ZQNoteForm.h"
#include "ZQTestPicker.h"
#include "ZQXHelpers.h"

#include <algorithm>

namespace {

const char kSupplier[] = "V0001";
const char kCustomer[] = "C0001";
const char kCashCustomer[] = "C0002";
const char kLye[] = "LYE";
const char kOil[] = "OIL";
const char kSoap[] = "SOAP";

class SoapMakerMonthTrial15Windows : public ZQProductionWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        // The soap, made into WH01 and kept at its standard cost of 12.00 a
        // bar; sold at 25.00 from the price list.
        PrepareDayCompany(db, kSoap, "สบู่ก้อน", "Bar soap", 25, 12);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET CostType = 2, StandardCost = 12, DefFGWHCode = 'WH01', DefFGShelf = 'S01' WHERE Code = ?"),
            {QString::fromLatin1(kSoap)}, 1);
        // The raw materials at their average, bought into and issued from WH01:
        // the lye kept by the pack and bought by the box of 12, the oil by the litre.
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('L', 'Litre')"), {}, 1);
        for (const auto& [code, thai, english, unit, unitType] :
             {std::tuple{kLye, "โซดาไฟ", "Lye", "PCS", 1}, std::tuple{kOil, "น้ำมันปาล์ม", "Palm oil", "L", 0}})
            AddRawGoods(db, code, thai, english, unit, unitType);
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1), (?, 'BOX', 12, 1, 12)"),
            {QString::fromLatin1(kLye), QString::fromLatin1(kLye)}, 2);
    }

    static QDate day(int days) { return QDate::currentDate().addDays(days); }
    static std::string s(const QString& t) { return t.toStdString(); }
    static const char* none() { return "0.00 0.00"; }
    // The books after a step: sound, reconciled, the stock account holding
    // the stock; the three items as given.
    void expectStock(const char* lye, const char* oil, const char* soap, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        ZQExpectBooksReconciled(db(), when.c_str());
        expectStockAccountHoldsTheStock(when);
        EXPECT_EQ(stock(kLye), lye);
        EXPECT_EQ(stock(kOil), oil);
        EXPECT_EQ(stock(kSoap), soap);
    }
    // A purchase on credit from the supplier with its tax invoice: one line
    // of the item in the unit given, dated so many days from today.
    QString buy(int days, const char* item, const char* unit, const char* qty, const char* price)
    {
        return purchaseLine(kSupplier, days, item, unit, qty, price);
    }
    // Soap made, received on a finished-goods receipt at the cost typed;
    // the cost the receipt proposed for it in proposed.
    QString make(int days, const char* qty, const char* cost, std::string& proposed) { return receiveMade(day(days), kSoap, qty, cost, &proposed); }
    // Soap sold on credit to the customer, or for cash (the money given) to the cash customer.
    QString sell(int days, const char* qty, const char* cash = nullptr)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(cash ? 0 : 1, cash ? kCashCustomer : kCustomer, 0, no);
        if (!f)
            return QString();
        typeDate(f, B::IDC_DOCDATE, day(days));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kSoap));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "25.00") << told();
        if (cash) {
            answerCash(QString::fromLatin1(cash));
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        }
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // Bars of a credit sale returned on the customer's credit note.
    QString takeBack(int days, const QString& invoice, const char* qty)
    {
        using N = ZQNoteForm;
        QString no;
        auto* n = beginCreditNote(kCustomer, day(days), kSoap, invoice, nullptr, no);
        if (!n)
            return QString();
        typeCell(n->Grid(), N::ColQty, 0, QString::fromLatin1(qty));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "25.00") << "the invoice's price; " << told();
        save("ZQCreditNote", no);
        close();
        return no;
    }
    // What the issue, found again, shows of its first line: the unit cost and the amount.
    std::string issueShown(const QString& no)
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        if (!f)
            return "no window";
        find(no);
        EXPECT_EQ(f->GetDlgItemText(I::IDC_DOCNO).trimmed(), no) << told();
        const std::string shown = s(grid(f, I::IDC_GRID)->GetData(I::ColCost, 0).trimmed() + QLatin1Char(' ')
                                    + grid(f, I::IDC_GRID)->GetData(I::ColAmount, 0).trimmed());
        close();
        return shown;
    }
    // Whether a message shown names each of the figures given.
    bool toldOf(const QStringList& figures)
    {
        for (const QString& m : ui().Messages())
            if (std::all_of(figures.begin(), figures.end(), [&m](const QString& f) { return m.contains(f); }))
                return true;
        return false;
    }
};

} // namespace

TEST_P(SoapMakerMonthTrial15Windows, SoapMadeAtItsStandardFromMaterialsBoughtByTheBoxSoldReturnedRevaluedAndCounted)
{
    const char none[] = "0.00 0.00";
    // --- the materials bought ---
    const QString lye1 = buy(-20, kLye, "BOX", "10", "240");
    ASSERT_FALSE(lye1.isEmpty());
    EXPECT_EQ(voucher(lye1), (QStringList{"1150 2400.00", "1160 168.00", "2110 -2568.00"})) << told();
    expectStock("120.00 2400.00", none, none, "the first lye");
    const QString lye2 = buy(-19, kLye, "BOX", "10", "264");
    ASSERT_FALSE(lye2.isEmpty());
    const QString oil = buy(-19, kOil, "L", "100", "30");
    ASSERT_FALSE(oil.isEmpty());
    expectStock("240.00 5040.00", "100.00 3000.00", none, "the second lye and the oil");

    // --- issued to production, the lye by the box; a box back ---
    const QString issued = issue(day(-15), {{kLye, "BOX", "10"}, {kOil, "L", "60"}});
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 4320) << told();
    EXPECT_EQ(voucher(issued), (QStringList{"1150 -4320.00", "5350 4320.00"})) << told();
    expectStock("120.00 2520.00", "40.00 1200.00", none, "the issue");
    const QString back = bringBack(day(-14), issued, kLye, "1");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 252) << told();
    EXPECT_EQ(voucher(back), (QStringList{"1150 252.00", "5350 -252.00"})) << told();
    expectStock("132.00 2772.00", "40.00 1200.00", none, "a box of lye back");

    // --- the soap made at its standard ---
    std::string proposed;
    const QString made = make(-13, "300", "13.56", proposed);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(proposed, "12.00") << "the standard proposed";
    EXPECT_EQ(voucher(made), (QStringList{"1150 3600.00", "5350 -4068.00", "5360 468.00"})) << told();
    EXPECT_EQ(ledger("5350"), 0) << "production keeps nothing";
    expectStock("132.00 2772.00", "40.00 1200.00", "300.00 3600.00", "the soap made");

    // --- sold on credit and for cash; some back ---
    const QString credit = sell(-10, "100");
    ASSERT_FALSE(credit.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", credit), 2675) << told();
    EXPECT_EQ(lineCost("ZQArInvoiceSub", credit), 1200);
    expectStock("132.00 2772.00", "40.00 1200.00", "200.00 2400.00", "the credit sale");
    const QString cash = sell(-9, "40", "1070");
    ASSERT_FALSE(cash.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", cash), 1070) << told();
    EXPECT_EQ(lineCost("ZQArInvoiceSub", cash), 480);
    expectStock("132.00 2772.00", "40.00 1200.00", "160.00 1920.00", "the cash sale");
    const QString returned = takeBack(-8, credit, "10");
    ASSERT_FALSE(returned.isEmpty());
    EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", returned), 267.5) << told();
    EXPECT_EQ(lineCost("ZQCreditNoteSub", returned), 120);
    expectStock("132.00 2772.00", "40.00 1200.00", "170.00 2040.00", "ten bars back");

    // --- the standard raised to 13.00 from day -5 ---
    typeNewStandard(QString::fromLatin1(kSoap), day(-5), QStringLiteral("13"));
    ASSERT_FALSE(HasFatalFailure());
    // No document revalues the 170 bars on hand: the card says so.
    EXPECT_TRUE(toldOf({QStringLiteral("13.00"), XDateShow(day(-5)), QStringLiteral("170.00")})) << told();
    ui().Clear();
    close();
    expectStock("132.00 2772.00", "40.00 1200.00", "170.00 2040.00", "the new standard");

    // --- after it: a sale, bars of the first sale back, soap made, a count ---
    const QString later = sell(-4, "50");
    ASSERT_FALSE(later.isEmpty());
    EXPECT_EQ(lineCost("ZQArInvoiceSub", later), 650);
    expectStock("132.00 2772.00", "40.00 1200.00", "120.00 1390.00", "the sale at the new standard");
    const QString lateReturn = takeBack(-3, credit, "5");
    ASSERT_FALSE(lateReturn.isEmpty());
    EXPECT_EQ(lineCost("ZQCreditNoteSub", lateReturn), 65) << "back at the standard of its day";
    expectStock("132.00 2772.00", "40.00 1200.00", "125.00 1455.00", "five bars back");
    const QString second = issue(day(-2), {{kLye, "BOX", "2"}, {kOil, "L", "20"}});
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(voucher(second), (QStringList{"1150 -1104.00", "5350 1104.00"})) << told();
    expectStock("108.00 2268.00", "20.00 600.00", "125.00 1455.00", "the second issue");
    const QString madeLater = make(-2, "80", "13.8", proposed);
    ASSERT_FALSE(madeLater.isEmpty());
    EXPECT_EQ(proposed, "13.00") << "the standard of its day proposed";
    EXPECT_EQ(voucher(madeLater), (QStringList{"1150 1040.00", "5350 -1104.00", "5360 64.00"})) << told();
    expectStock("108.00 2268.00", "20.00 600.00", "205.00 2495.00", "more soap made");
    // Five bars given away as samples.
    const QString samples = issue(day(-1), {{kSoap, "PCS", "5"}});
    ASSERT_FALSE(samples.isEmpty());
    EXPECT_EQ(lineCost("ZQStkIssueSub", samples), 65) << told();
    EXPECT_EQ(voucher(samples), (QStringList{"1150 -65.00", "5350 65.00"})) << told();
    EXPECT_EQ(issueShown(samples), "13.0000 65.0000") << "the issue found again";
    expectStock("108.00 2268.00", "20.00 600.00", "200.00 2430.00", "the samples");
    const QString counted = countItem(QStringLiteral("WH01"), QString::fromLatin1(kSoap), 200, 198);
    ASSERT_FALSE(counted.isEmpty()) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {counted}), 26) << "two bars at 13.00";
    const QStringList lines = voucher(counted);
    ASSERT_EQ(lines.size(), 2) << lines.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(s(lines.at(0)), "1150 -26.00");
    expectStock("108.00 2268.00", "20.00 600.00", "198.00 2404.00", "the count");
    const QString lyeCount = countItem(QStringLiteral("WH01"), QString::fromLatin1(kLye), 108, 106);
    ASSERT_FALSE(lyeCount.isEmpty()) << told();
    expectStock("106.00 2226.00", "20.00 600.00", "198.00 2404.00", "the lye counted");
    EXPECT_EQ(ledger("1150"), 2226 + 600 + 2404);
    EXPECT_EQ(ledger("5350"), 65) << "the samples";
    EXPECT_EQ(ledger("5360"), 532);
}

// A standard typed into the card's standard-cost field of an item with a
// history counts only for goods moved before the history's first day: the
// history decides the cost from then on. The card keeps it so and says
// which standard the stock takes, and from when.
//   10 bars made on day -10 at the standard of 12.00: 120.00
//   a history line of 13.00 from day -5 (the 10 bars on hand keep 120.00)
//   14.00 typed into the field: the bars made before day -5 now cost 14.00, 140.00;
//     bars made today still come in at 13.00
TEST_P(SoapMakerMonthTrial15Windows, AStandardTypedOnTheCardOfAnItemWithAHistoryIsToldToCountOnlyBeforeItsFirstDay)
{
    const QString item = QString::fromLatin1(kSoap);
    std::string proposed;
    ASSERT_FALSE(make(-10, "10", "12", proposed).isEmpty());
    expectStock(none(), none(), "10.00 120.00", "made");
    typeNewStandard(item, day(-5), QStringLiteral("13"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(toldOf({QStringLiteral("13.00"), XDateShow(day(-5)), QStringLiteral("10.00")})) << "the bars on hand not revalued; " << told();
    EXPECT_FALSE(toldOf({QStringLiteral("12.00")})) << "the field untouched; " << told();
    ui().Clear();
    close();
    expectStock(none(), none(), "10.00 120.00", "a history from day -5");

    auto* card = open<CICFrmItemMaster>(20207);
    ASSERT_NE(card, nullptr);
    ui().AnswerModal([item](QDialog* d) { return ZQFormDriver::PickListRow(d, item); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(card->Code(), item) << told();
    typeInto(card->General(), CICPageItemGeneral::IDC_STDCOST, QStringLiteral("14"));
    ui().Answer(IDYES); // its stock recalculated
    key(Qt::Key_F11);
    EXPECT_EQ(number(QStringLiteral("SELECT StandardCost FROM ZQItem WHERE Code = ?"), {item}), 14) << told();
    EXPECT_TRUE(toldOf({QStringLiteral("13.00"), XDateShow(day(-5)), QStringLiteral("14.00")})) << "the history decides; " << told();
    ui().Clear();
    close();
    expectStock(none(), none(), "10.00 140.00", "14.00 before the history");
    ASSERT_FALSE(make(0, "5", "13", proposed).isEmpty());
    EXPECT_EQ(proposed, "13.00") << "the history's standard of today";
    expectStock(none(), none(), "15.00 205.00", "made at the history's 13.00");
}

ZQ_INSTANTIATE_DB_TEST(SoapMakerMonthTrial15Windows);
