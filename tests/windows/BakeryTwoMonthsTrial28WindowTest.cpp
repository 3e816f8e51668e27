// A small bakery's two months on the sample company (stock kept perpetually),
// every step through the main window: flour bought by the 25 kg bag and
// sugar by the kilogram with VAT, both kept by the kilogram at their moving
// average; issued to production (the flour by the bag) and a bag brought
// back; the bread made received into stock on the finished-goods receipt at
// what went into it; sold on credit and for cash; the mill's note raising
// the flour's price after most of it was used; a count at each month's end
// (a shortage and a surplus); the first month posted and closed. After
// every step the books check passes and the stock account holds the value
// of the raw and the finished stock.
//
// By hand (VAT 7 % added), the first month:
//   day 2   10 bags of flour at 500.00 (20.00 a kg) = 5,000.00 + 350.00; flour 250 kg 5,000.00
//           100 kg of sugar at 25.00 = 2,500.00 + 175.00
//   day 5   issued: 6 bags of flour = 150 kg 3,000.00, 40 kg of sugar 1,000.00: Dr 5350 4,000.00
//   day 6   a bag of flour back at the issue's 20.00 = 500.00: flour 125 kg 2,500.00; 5350 3,500.00
//   day 7   200 loaves made at 17.50 = 3,500.00: Dr 1150 = Cr 5350; 5350 back to 0
//   day 10  80 loaves sold on credit at 40.00 = 3,200.00 + 224.00; cost 1,400.00
//   day 12  40 loaves sold for cash = 1,600.00 + 112.00; cost 700.00; bread 80 loaves 1,400.00
//   day 20  the mill's note: the flour 25.00 a bag dearer on the bill's 10 bags = 250.00 + 17.50;
//           the 125 kg used keep what they cost, the 125 kg on hand take it: 2,750.00 (22.00),
//           and the note's save says so
//   day 28  counted: flour 124 kg (1 kg short, 22.00), sugar 61 kg (1 kg over, 25.00)
//   the month posted and closed: 1150 = 2,728.00 + 1,525.00 + 1,400.00 = 5,653.00; a bag brought
//           back dated in it is refused with the reason, its issue neither changed nor deleted
// The second month:
//   day 3   4 bags of flour at 550.00 (22.00 a kg) = 2,200.00 + 154.00; flour 224 kg 4,928.00
//   day 5   issued: 100 kg of flour 2,200.00, 20 kg of sugar 500.00: Dr 5350 2,700.00
//   day 6   200 loaves made at 13.50 = 2,700.00; bread 280 loaves 4,100.00
//   day 10  140 loaves sold on credit = 5,600.00 + 392.00; cost half the bread, 2,050.00
//   day 25  counted: flour 126 kg (2 kg over at 22.00), sugar 40 kg (1 kg short at 25.00)
// At each month's end (its counts dated in it) the stock account holds
// 5,653.00 and 5,822.00 (2,772.00 + 1,000.00 + 2,050.00), the stock on hand then as counted.
#include "CBILLFrmBilling.h"
#include "CICFrmFinishGood.h"
#include "CPOFrmInvCreditNote.h"
#include "ZQBooksCheck.h"
#include "ZQProductionWindows.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"

#include <algorithm>

namespace {

const char kMill[] = "V0001";
const char kCustomer[] = "C0001";
const char kCashCustomer[] = "C0002";
const char kFlour[] = "FLOUR";
const char kSugar[] = "SUGAR";
const char kBread[] = "BREAD";

class BakeryTwoMonthsTrial28Windows : public ZQProductionWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        // The bread, made into WH01 at what went into it and sold at 40.00.
        PrepareDayCompany(db, kBread, "ขนมปังปอนด์", "Bread loaf", 40, 0);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET DefFGWHCode = 'WH01', DefFGShelf = 'S01' WHERE Code = ?"), {QString::fromLatin1(kBread)}, 1);
        // Flour and sugar kept by the kilogram at their average, bought into
        // and issued from WH01; the flour bought and issued by the 25 kg bag too.
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram'), ('BAG', 'Bag of 25 kg')"), {}, 1);
        AddRawGoods(db, kFlour, "แป้งสาลี", "Wheat flour", "KG", 1);
        AddRawGoods(db, kSugar, "น้ำตาลทราย", "Sugar", "KG", 0);
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'KG', 1, 1, 1), (?, 'BAG', 25, 1, 25)"),
            {QString::fromLatin1(kFlour), QString::fromLatin1(kFlour)}, 2);
    }

    // The day of the month k (0 the first of the two, 1 this one; from
    // January while this year has no month behind it).
    static QDate on(int month, int dayOfMonth)
    {
        const QDate today = QDate::currentDate();
        return QDate(today.year(), std::max(1, today.month() - 1) + month, dayOfMonth);
    }
    static std::string s(const QString& t) { return t.toStdString(); }
    // The books after a step: sound, reconciled, the stock account holding
    // the stock; the three items as given.
    void expectStock(const char* flour, const char* sugar, const char* bread, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        ZQExpectBooksReconciled(db(), when.c_str());
        expectStockAccountHoldsTheStock(when);
        EXPECT_EQ(stock(kFlour), flour);
        EXPECT_EQ(stock(kSugar), sugar);
        EXPECT_EQ(stock(kBread), bread);
    }
    // A purchase on credit from the mill with its tax invoice: one line in the unit given.
    QString buy(const QDate& date, const char* item, const char* unit, const char* qty, const char* price)
    {
        return purchaseLine(kMill, int(QDate::currentDate().daysTo(date)), item, unit, qty, price);
    }
    // Loaves made, received on a finished-goods receipt at the cost typed.
    QString bake(const QDate& date, const char* qty, const char* cost) { return receiveMade(date, kBread, qty, cost); }
    // Loaves sold on credit to the customer, or for cash (the money given) to the cash customer.
    QString sell(const QDate& date, const char* qty, const char* cash = nullptr)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(cash ? 0 : 1, cash ? kCashCustomer : kCustomer, 0, no);
        if (!f)
            return QString();
        typeDate(f, B::IDC_DOCDATE, date);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kBread));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "40.00") << told();
        if (cash) {
            answerCash(QString::fromLatin1(cash));
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        }
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // The mill's note of a price changed on a bill's line, its debit note
    // (raised) or its return note (lowered): the note's type (of a price)
    // chosen first, then the line, its quantity (in the bill line's unit,
    // which the line takes) and the price added to or taken off each; what
    // the status line said at the save.
    QString priceNote(bool raised, const QDate& date, const QString& bill, const char* item, const char* qty, const char* change, QString& said)
    {
        using N = ZQNoteForm;
        QString no;
        auto* f = beginSupplierNote(raised, QString::fromLatin1(kMill), no);
        if (!f)
            return QString();
        typeDate(f, N::IDC_DOCDATE, date);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
        settle();
        if (!raised)
            typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(item));
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        typeCell(f->Grid(), N::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), N::ColPrice, 0, QString::fromLatin1(change));
        save(raised ? "ZQDebitNote2" : "ZQStkRefund", no);
        said = frame()->StatusBarText();
        close();
        return no;
    }
    // The stock of the three items on hand at the end of a day, "flour
    // sugar bread", from the movements.
    std::string onHandAt(const QDate& date)
    {
        QStringList out;
        for (const char* item : {kFlour, kSugar, kBread}) {
            std::vector<ZQStockBalance> at;
            EXPECT_TRUE(ZQStockAtDate(db(), QString::fromLatin1(item), date.toString(QStringLiteral("yyyy/MM/dd")), at));
            double qty = 0;
            for (const ZQStockBalance& b : at)
                qty += b.qty;
            out << QString::number(qty, 'f', 2);
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // What the stock account held at the end of a day.
    double stockAccountAt(const QDate& date)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(s.Debit - s.Credit), 0) FROM ZQTransSub s JOIN ZQTrans t ON t.DocNo = s.DocNo"
                                  " AND t.Source = s.Source WHERE s.AccountCode = '1150' AND s.IsCancel = 0 AND t.DocDate <= ?"),
                   {date.toString(QStringLiteral("yyyy/MM/dd"))});
    }
    double adjusted(const QString& no) { return sum(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkAdjustSub WHERE DocNo = ?"), {no}); }
    // The first month: bought, issued, a bag back, baked, sold, the flour's
    // price raised, counted; the figures of the head of this file.
    void firstMonth()
    {
        const char none[] = "0.00 0.00";
        const QString flour = buy(on(0, 2), kFlour, "BAG", "10", "500");
        ASSERT_FALSE(flour.isEmpty());
        EXPECT_EQ(voucher(flour), (QStringList{"1150 5000.00", "1160 350.00", "2110 -5350.00"})) << told();
        const QString sugar = buy(on(0, 2), kSugar, "KG", "100", "25");
        ASSERT_FALSE(sugar.isEmpty());
        expectStock("250.00 5000.00", "100.00 2500.00", none, "flour and sugar bought");

        const QString issued = issue(on(0, 5), {{kFlour, "BAG", "6"}, {kSugar, "KG", "40"}});
        ASSERT_FALSE(issued.isEmpty());
        EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 4000) << told();
        EXPECT_EQ(voucher(issued), (QStringList{"1150 -4000.00", "5350 4000.00"})) << told();
        expectStock("100.00 2000.00", "60.00 1500.00", none, "issued to production");
        const QString back = bringBack(on(0, 6), issued, kFlour, "1");
        ASSERT_FALSE(back.isEmpty());
        EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 500) << told();
        EXPECT_EQ(voucher(back), (QStringList{"1150 500.00", "5350 -500.00"})) << told();
        expectStock("125.00 2500.00", "60.00 1500.00", none, "a bag of flour back");
        EXPECT_EQ(ledger("5350"), 3500) << "what production took";

        const QString baked = bake(on(0, 7), "200", "17.5");
        ASSERT_FALSE(baked.isEmpty());
        EXPECT_EQ(voucher(baked), (QStringList{"1150 3500.00", "5350 -3500.00"})) << told();
        EXPECT_EQ(ledger("5350"), 0) << "production keeps nothing";
        expectStock("125.00 2500.00", "60.00 1500.00", "200.00 3500.00", "the bread baked");

        const QString credit = sell(on(0, 10), "80");
        ASSERT_FALSE(credit.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", credit), 3424) << told();
        EXPECT_EQ(lineCost("ZQArInvoiceSub", credit), 1400);
        const QString cash = sell(on(0, 12), "40", "1712");
        ASSERT_FALSE(cash.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", cash), 1712) << told();
        EXPECT_EQ(lineCost("ZQArInvoiceSub", cash), 700);
        expectStock("125.00 2500.00", "60.00 1500.00", "80.00 1400.00", "sold on credit and for cash");
        EXPECT_EQ(ledger("5100"), 2100) << "the cost of the bread sold";

        // The mill raises the flour's price after half of it went into bread.
        QString said;
        const QString raised = priceNote(true, on(0, 20), flour, kFlour, "10", "25", said);
        ASSERT_FALSE(raised.isEmpty());
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("NOTE_PRICE_INTO_STOCK_LEFT"))
                                      .arg(QStringLiteral("250.00"), QString::fromLatin1(kFlour), QStringLiteral("125.00"), QStringLiteral("250.00"))))
            << "the 125 kg on hand take the whole raise; " << s(said);
        EXPECT_EQ(amount("ZQDebitNote2", "NetDebtAmount", raised), 267.5) << told();
        EXPECT_EQ(voucher(raised), (QStringList{"1150 250.00", "1160 17.50", "2110 -267.50"})) << told();
        EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 4000) << "what was used keeps its cost";
        expectStock("125.00 2750.00", "60.00 1500.00", "80.00 1400.00", "the flour's price raised");

        // The month's count: a kilogram of flour short, one of sugar over.
        const QString shortFlour = countItem(QStringLiteral("WH01"), QString::fromLatin1(kFlour), 125, 124, on(0, 28));
        ASSERT_FALSE(shortFlour.isEmpty()) << told();
        EXPECT_EQ(adjusted(shortFlour), 22) << "a kilogram at the flour's 22.00";
        expectStock("124.00 2728.00", "60.00 1500.00", "80.00 1400.00", "the flour counted");
        const QString overSugar = countItem(QStringLiteral("WH01"), QString::fromLatin1(kSugar), 60, 61, on(0, 28));
        ASSERT_FALSE(overSugar.isEmpty()) << told();
        EXPECT_EQ(adjusted(overSugar), 25) << "a kilogram at the sugar's 25.00";
        EXPECT_EQ(voucher(shortFlour), (QStringList{"1150 -22.00", "5460 22.00"})) << "the shortage a loss";
        EXPECT_EQ(voucher(overSugar), (QStringList{"1150 25.00", "4500 -25.00"})) << "the surplus an income";
        expectStock("124.00 2728.00", "61.00 1525.00", "80.00 1400.00", "the sugar counted");
        EXPECT_EQ(ledger("1150"), 2728 + 1525 + 1400);
        EXPECT_EQ(ledger("1160"), 350 + 175 + 17.5);
        EXPECT_EQ(ledger("2110"), -(5350 + 2675 + 267.5));

        // The month posted and closed.
        postAll(QStringLiteral("M-1"));
        closeMonth(12 + on(0, 1).month());
        expectStock("124.00 2728.00", "61.00 1525.00", "80.00 1400.00", "the first month closed");
        // A bag more brought back dated in the closed month is refused, and says why.
        ui().Clear();
        const QString late = typeBringBack(on(0, 28), issued, kFlour, "1");
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQStkIssueRet"), QStringLiteral("DocNo = ?"), {late}), 0) << told();
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")))) << told();
        ui().Clear();
        ui().Answer(IDNO); // its changes dropped
        close();
        expectStock("124.00 2728.00", "61.00 1525.00", "80.00 1400.00", "nothing brought back into the closed month");
        // The month's issue found again: its save and its delete greyed and,
        // asked for by their keys, the status line says why; a change typed
        // is dropped without a question, as nothing of it could be saved.
        {
            using I = CICFrmStockIssue;
            auto* f = open<I>(I::kCommand);
            ASSERT_NE(f, nullptr);
            find(issued);
            ui().Clear();
            typeCell(grid(f, I::IDC_GRID), I::ColQty, 1, QStringLiteral("30"));
            EXPECT_FALSE(enabled(ZQRecCmd::Save));
            key(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("DOC_IN_CLOSED_PERIOD"))) << told();
            EXPECT_FALSE(enabled(ZQRecCmd::Delete));
            key(Qt::Key_D, Qt::ControlModifier);
            EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("NOT_DELETE_POSTGL"))) << told();
            EXPECT_EQ(count(QStringLiteral("ZQStkIssue"), QStringLiteral("DocNo = ?"), {issued}), 1);
            EXPECT_TRUE(ui().Messages().isEmpty()) << told();
            close();
        }
        EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 4000) << told();
        expectStock("124.00 2728.00", "61.00 1525.00", "80.00 1400.00", "the closed month's issue unchanged");
    }
    // The second month: bought at a new price, issued, baked, sold, counted.
    void secondMonth()
    {
        const QString flour = buy(on(1, 3), kFlour, "BAG", "4", "550");
        ASSERT_FALSE(flour.isEmpty());
        expectStock("224.00 4928.00", "61.00 1525.00", "80.00 1400.00", "flour bought dearer");
        const QString issued = issue(on(1, 5), {{kFlour, "KG", "100"}, {kSugar, "KG", "20"}});
        ASSERT_FALSE(issued.isEmpty());
        EXPECT_EQ(voucher(issued), (QStringList{"1150 -2700.00", "5350 2700.00"})) << told();
        expectStock("124.00 2728.00", "41.00 1025.00", "80.00 1400.00", "the second issue");
        const QString baked = bake(on(1, 6), "200", "13.5");
        ASSERT_FALSE(baked.isEmpty());
        EXPECT_EQ(voucher(baked), (QStringList{"1150 2700.00", "5350 -2700.00"})) << told();
        expectStock("124.00 2728.00", "41.00 1025.00", "280.00 4100.00", "the second baking");
        const QString credit = sell(on(1, 10), "140");
        ASSERT_FALSE(credit.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", credit), 5992) << told();
        EXPECT_EQ(lineCost("ZQArInvoiceSub", credit), 2050) << "half the loaves at their average";
        expectStock("124.00 2728.00", "41.00 1025.00", "140.00 2050.00", "the second sale");
        const QString overFlour = countItem(QStringLiteral("WH01"), QString::fromLatin1(kFlour), 124, 126, on(1, 25));
        ASSERT_FALSE(overFlour.isEmpty()) << told();
        EXPECT_EQ(adjusted(overFlour), 44) << "two kilograms at the flour's 22.00";
        const QString shortSugar = countItem(QStringLiteral("WH01"), QString::fromLatin1(kSugar), 41, 40, on(1, 25));
        ASSERT_FALSE(shortSugar.isEmpty()) << told();
        EXPECT_EQ(adjusted(shortSugar), 25) << "a kilogram at the sugar's 25.00";
        expectStock("126.00 2772.00", "40.00 1000.00", "140.00 2050.00", "the second month counted");
        EXPECT_EQ(ledger("1150"), 2772 + 1000 + 2050);
        EXPECT_EQ(ledger("5350"), 0) << "production keeps nothing";
        EXPECT_EQ(ledger("5100"), 2050) << "the second month's cost of the bread sold (the first's closed into the result)";
        // Each month's end, its counts with it: the stock then, and what the stock account held.
        const QDate firstEnd = on(0, 1).addMonths(1).addDays(-1);
        EXPECT_EQ(onHandAt(firstEnd), "124.00 61.00 80.00");
        EXPECT_EQ(stockAccountAt(firstEnd), 2728 + 1525 + 1400);
        EXPECT_EQ(onHandAt(on(1, 25)), "126.00 40.00 140.00");
        EXPECT_EQ(stockAccountAt(on(1, 25)), 2772 + 1000 + 2050);
    }
};

} // namespace

TEST_P(BakeryTwoMonthsTrial28Windows, BreadBakedFromFlourByTheBagSoldTheFlourDearerAfterUseCountedAndTheMonthClosed)
{
    firstMonth();
    ASSERT_FALSE(HasFatalFailure());
    secondMonth();
}

// The mill's price changed on flour all of which went into bread, raised on
// its debit note or lowered on its return note: the change stays in the
// flour's stock with no flour on hand (the average of what comes next takes
// it), and the note's save says so with its figures.
//   2 bags at 500.00 = 50 kg 1,000.00, all issued: Dr 5350 1,000.00
//   the note: 25.00 a bag on the 2 bags = 50.00 + 3.50; flour 0 kg 50.00 (-50.00 lowered)
//   2 bags more at 500.00: 50 kg 1,050.00 (950.00 lowered)
//   the same note again once 50 kg are on hand: 50 kg 1,100.00 (900.00), nothing more said
TEST_P(BakeryTwoMonthsTrial28Windows, APriceChangedOnFlourAllUsedStaysInItsStockForTheNextBagsAndTheNoteSaysSo)
{
    struct Case {
        bool raised;
        QStringList voucher;
        const char *none, *next, *again;
        const char* said;
    };
    const Case raised{true, {"1150 50.00", "1160 3.50", "2110 -53.50"}, "0.00 50.00", "50.00 1050.00", "50.00 1100.00", "50.00"};
    const Case lowered{false, {"1150 -50.00", "1160 -3.50", "2110 53.50"}, "0.00 -50.00", "50.00 950.00", "50.00 900.00", "-50.00"};
    const char none[] = "0.00 0.00";
    const QString flour = buy(on(0, 2), kFlour, "BAG", "2", "500");
    ASSERT_FALSE(flour.isEmpty());
    const QString issued = issue(on(0, 5), {{kFlour, "BAG", "2"}});
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_EQ(voucher(issued), (QStringList{"1150 -1000.00", "5350 1000.00"})) << told();
    expectStock(none, none, none, "all the flour used");
    for (const Case& c : {raised, lowered}) {
        SCOPED_TRACE(c.raised ? "raised" : "lowered");
        if (!c.raised) {
            // The first case's flour used up again.
            ASSERT_FALSE(issue(on(0, 25), {{kFlour, "BAG", "2"}}).isEmpty());
            expectStock(none, none, none, "all the flour used again");
        }
        const int at = c.raised ? 10 : 26;
        QString said;
        const QString note = priceNote(c.raised, on(0, at), flour, kFlour, "2", "25", said);
        ASSERT_FALSE(note.isEmpty());
        EXPECT_EQ(voucher(note), c.voucher) << told();
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("NOTE_PRICE_INTO_STOCK_LEFT"))
                                      .arg(QLatin1String(c.said), QString::fromLatin1(kFlour), QStringLiteral("0.00"), QStringLiteral("50.00"))))
            << s(said);
        EXPECT_EQ(lineCost("ZQStkIssueSub", issued), 1000) << "what was used keeps its cost";
        expectStock(c.none, none, none, "the change with no flour on hand");
        ASSERT_FALSE(buy(on(0, at + 1), kFlour, "BAG", "2", "500").isEmpty());
        expectStock(c.next, none, none, "the next bags take the change");
        // A change on no more than is on hand says nothing more than the save.
        ASSERT_FALSE(priceNote(c.raised, on(0, at + 2), flour, kFlour, "2", "25", said).isEmpty());
        EXPECT_FALSE(said.contains(QString::fromLatin1(kFlour))) << s(said);
        expectStock(c.again, none, none, "a change on the flour on hand");
    }
}

ZQ_INSTANTIATE_DB_TEST(BakeryTwoMonthsTrial28Windows);
