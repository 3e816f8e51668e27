// A noodle maker's month on the sample company, every step through the main
// window: flour bought from a local mill with VAT (the bill mended after it
// was saved), egg powder bought in US dollars and paid later in two parts at
// two other rates; both issued to production and part of the flour brought
// back; the noodles made received into stock by lot with their expiry, at
// the cost of what went into them; sold on credit by the box of 12 and by
// the pack, a few packs returned by the customer, a count that finds one box
// short; a sale cancelled and another deleted; everything posted. After
// every step each figure is the one worked out by hand below, and the books
// check (the stock account with it) finds the books agreeing with themselves.
//
// By hand: flour (FLOUR) and egg powder (EGG) are raw materials kept by the
// kilogram at their average cost; noodles (NOODLE) are kept by the pack, by
// lot, and sold by the pack (18.00) and by the box of 12 (200.00), VAT 7%
// added.
//   flour bought from V0001 with its tax invoice: 500 kg at 21.00 = 10,500.00 + VAT 735.00 = 11,235.00
//   egg powder bought from US-SUP: 50 kg at 8.00 USD = 400.00 USD at 35.00 = 14,000.00 (280.00 a kg), no VAT
//   issued to production: 300 kg of flour at 21.00 = 6,300.00 and 30 kg of egg powder at 280.00 = 8,400.00
//     Dr 5350 14,700.00 = Cr 1150 14,700.00; flour 200 kg = 4,200.00, egg powder 20 kg = 5,600.00
//   20 kg of flour brought back: Dr 1150 420.00 = Cr 5350 420.00; flour 220 kg = 4,620.00
//   the flour's bill mended to 20.00 a kg: 10,000.00 + VAT 700.00 = 10,700.00; the issue and the
//     return follow: 6,000.00 + 8,400.00 = 14,400.00 out, 400.00 back; flour 220 kg = 4,400.00
//   what production used: 280 kg of flour 5,600.00 + 30 kg of egg powder 8,400.00 = 14,000.00
//   noodles made: 600 packs into lot N-A (expires in 180 days) at 14.00 = 8,400.00 (the cost typed:
//     14,000.00 / 1,000 packs), then 400 packs into lot N-B (expires in 120 days) at the 14.00 the
//     receipt proposes (the noodles' average): 5,600.00; Dr 1150 = Cr 5350 each; 1,000 packs = 14,000.00,
//     5350 back to 0
//   invoice to C0001 from lot N-B: 5 boxes at 200.00 = 1,000.00 and 10 packs at 18.00 = 180.00,
//     1,180.00 + VAT 82.60 = 1,262.60; cost 70 packs = 980.00; 930 packs = 13,020.00 (N-A 600, N-B 330)
//   credit note: 4 packs back into N-B at their cost 56.00, credited 72.00 + VAT 5.04 = 77.04;
//     C0001 owes 1,185.56; 934 packs = 13,076.00 (N-B 334)
//   count: 922 packs found where the books say 934, one box short, taken from the lot that expires
//     first (N-B) at 14.00 = 168.00; 922 packs = 12,908.00 (N-A 600, N-B 322)
//   C0001 pays 600.00 in cash, then the other 585.56 (the invoice less the credit note)
//   the egg powder paid: 150.00 USD at 36.00 = 5,400.00 (5,250.00 of the debt, 150.00 exchange loss),
//     then the other 250.00 USD at 34.50 = 8,625.00 (8,750.00 of the debt, 125.00 exchange gain)
//   a sale of 2 boxes to C0002 (400.00 + 28.00) cancelled, a sale of 6 packs (108.00 + 7.56) deleted
//   the stock at the end: 4,400.00 + 5,600.00 + 12,908.00 = 22,908.00 = 1150
//   the ledger: 1110 -12,839.44 (1,185.56 in, 14,025.00 out), 1130 0.00, 1150 22,908.00, 1160 700.00, 2110 -10,700.00,
//     2160 -77.56, 4100 -1,108.00, 5100 924.00, 5350 0.00, 5480 150.00, 4400 -125.00, and the
//     count's loss 168.00 on the adjustment's own account

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CICFrmFinishGood.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmPurchase.h"
#include "ZQBuyingFormView.h"
#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

namespace {

const char kMill[] = "V0001";
const char kEggs[] = "US-SUP";
const char kCustomer[] = "C0001";
const char kOther[] = "C0002";
const char kFlour[] = "FLOUR";
const char kEgg[] = "EGG";
const char kNoodle[] = "NOODLE";

class ManufacturerMonthTrial5Windows : public ZQLotsInDollarsDayTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
        if (HasFatalFailure())
            return;
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // Lots tracked, a lot number used once, returns back at their cost;
        // the egg powder's supplier bills without Thai VAT.
        run(QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 1, IsLotDuplicate = 0, IsReturnType = 0"));
        run(QStringLiteral("UPDATE ZQAP SET DefaultTaxRate = 0 WHERE Code = ?"), {kEggs});
        run(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram')"));
        // The raw materials, by the kilogram at their average cost, bought into and issued from WH01.
        for (const auto& [code, thai, english] : {std::tuple{kFlour, "แป้งสาลี", "Wheat flour"}, std::tuple{kEgg, "ผงไข่", "Egg powder"}})
            run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                               " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                               " DefBuyShelf, DefRawWHCode, DefRawShelf, SalePrice1, StandardCost, LastBuyPrice)"
                               " VALUES (?, ?, ?, 0, 1, 0, 0, 0, 0, 1, 'KG', 'KG', 'KG', 'WH01', 'S01', 'WH01', 'S01', 'WH01', 'S01',"
                               " 0, 0, 0)"),
                {QString::fromLatin1(code), QString::fromUtf8(thai), QString::fromLatin1(english)});
        // The noodles, kept by the pack and by lot, made into WH01 and sold by the pack and the box of 12.
        run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                           " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                           " DefBuyShelf, DefFGWHCode, DefFGShelf, SalePrice1, StandardCost, LastBuyPrice)"
                           " VALUES (?, 'บะหมี่ไข่', 'Egg noodles', 0, 1, 0, 1, 1, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01',"
                           " 'S01', 'WH01', 'S01', 18, 0, 0)"),
            {kNoodle});
        run(QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1), (?, 'BOX', 12, 1, 12)"),
            {kNoodle, kNoodle});
        // A local supplier that charges no VAT, and one whose rate is not kept.
        run(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, DebtAmount, EarnestAmount)"
                           " VALUES ('V-NOVAT', 'Farm', 'Farm', 1, 30, 0, 0, 0), ('V-NORATE', 'Shop', 'Shop', 1, 30, NULL, 0, 0)"));
        for (const char* item : {kFlour, kEgg, kNoodle})
            run(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"), {QString::fromLatin1(item)});
    }

    static const char* none() { return "0.00 0.00"; }
    double customer(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(code)}); }
    // An item's stock: "quantity value" and, for the noodles, "LOT=packs" of each lot holding any.
    std::string stock(const char* item)
    {
        ZQConsumeStockQueue(db());
        const QString code = QString::fromLatin1(item);
        return QStringLiteral("%1 %2").arg(onHand(code), 0, 'f', 2).arg(stockValue(code), 0, 'f', 2).append(lotsHeld(code)).toStdString();
    }
    // The figures of a step: each item's stock (with the noodles' lots),
    // what C0001 and C0002 owe, what the mill is owed in baht and the egg
    // powder's supplier in dollars, the month's VAT records out and in; the
    // books check and the stock account against the stock.
    struct Figures {
        const char *flour, *egg, *noodles;
        double owes, otherOwes, mill, eggsUsd, outputVat, inputVat;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        expectStockAccountHoldsTheStock(when);
        EXPECT_EQ(stock(kFlour), w.flour);
        EXPECT_EQ(stock(kEgg), w.egg);
        EXPECT_EQ(stock(kNoodle), w.noodles);
        EXPECT_EQ(customer(kCustomer), w.owes);
        EXPECT_EQ(customer(kOther), w.otherOwes);
        EXPECT_EQ(supplier(kMill), w.mill);
        // The egg powder's supplier: its dollars left on its bills, and its
        // card in baht at the bills' rates.
        const auto [eggsUsd, eggsHome] = openDocuments(true, QString::fromLatin1(kEggs));
        EXPECT_EQ(eggsUsd, w.eggsUsd);
        EXPECT_EQ(supplier(kEggs), eggsHome);
        // A credit note's record (kept from 5) takes its VAT back.
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  w.outputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE COALESCE(IsCancel, 0) = 0")), w.inputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0)
            << "the trial balance";
    }
    // A purchase on credit of one raw material: from the mill with its tax
    // invoice, or from the egg powder's supplier in US dollars at the rate;
    // dated so many days from today.
    QString buy(const char* from, const char* item, const char* qty, const char* price, const QString& rate = QString(), int days = 0)
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(from));
        if (days != 0)
            typeDate(f, P::IDC_DOCDATE, QDate::currentDate().addDays(days));
        if (rate.isEmpty()) {
            typeSupplierTaxInvoice(f);
        } else {
            chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, P::IDC_EXCHANGE, rate);
        }
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(item));
        EXPECT_EQ(f->Grid()->GetData(P::ColUnit, 0).trimmed().toStdString(), "KG") << told();
        typeCell(f->Grid(), P::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // Noodles made, received on a finished-goods receipt into a new lot with
    // its expiry, at the cost typed (none: as the receipt proposes it, which
    // is expected to be proposed); the receipt's number.
    QString make(const char* qty, const QString& lot, int expiresInDays, const char* cost, const char* proposed)
    {
        using F = CICFrmFinishGood;
        auto* f = open<F>(33321);
        if (!f)
            return QString();
        const QString no = drawNumber(f, F::IDC_DOCNO);
        typeCell(f->Grid(), F::ColItem, 0, QString::fromLatin1(kNoodle));
        EXPECT_EQ(f->Grid()->GetData(F::ColWH, 0).section(QLatin1Char('/'), 0, 0).trimmed().toStdString(), "WH01") << told();
        EXPECT_EQ(f->Grid()->GetData(F::ColCost, 0).trimmed().toStdString(), proposed) << "the cost proposed; " << told();
        typeCell(f->Grid(), F::ColQty, 0, QString::fromLatin1(qty));
        if (cost)
            typeCell(f->Grid(), F::ColCost, 0, QString::fromLatin1(cost));
        f->Grid()->Select(F::ColItem, 0);
        ZQAnswerLotIn(ui(), lot, typedDate(QDate::currentDate().addDays(expiresInDays)));
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        save("ZQFinishGoods", no);
        close();
        return no;
    }
    // A sale on credit of noodles: each line (unit, quantity, price) taken
    // from the lot named; the invoice's number, the form left open.
    struct Line {
        const char* unit;
        const char* qty;
        const char* price;
    };
    QString sell(const char* to, const QList<Line>& lines, const QString& lot)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(to));
        int row = 0;
        for (const Line& l : lines) {
            typeCell(grid(f), B::ColItem, row, QString::fromLatin1(kNoodle));
            typeCell(grid(f), B::ColUnit, row, QString::fromLatin1(l.unit));
            typeCell(grid(f), B::ColQty, row, QString::fromLatin1(l.qty));
            typeCell(grid(f), B::ColPrice, row, QString::fromLatin1(l.price));
            grid(f)->Select(B::ColItem, row);
            ZQAnswerLotOut(ui(), lot);
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
            ++row;
        }
        save("ZQArInvoice", no);
        return no;
    }
    // The egg powder's bill paid in part, in dollars at the rate, in cash;
    // the payment's number.
    QString payDollars(const QString& bill, const char* usd, const char* rate, const char* profit)
    {
        QString shown;
        const QString no = payBillInDollars(kEggs, bill, usd, rate, QDate(), &shown);
        EXPECT_EQ(s(shown), profit) << told();
        return no;
    }
    // A part of what C0001 owes on the invoice received in cash; the receipt's number.
    QString receive(const QString& invoice, const char* part)
    {
        QString no;
        if (!receiveDocument(QString::fromLatin1(kCustomer), invoice, QString::fromLatin1(part), no))
            return QString();
        answerCash(QString::fromLatin1(part));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        return no;
    }
    // A purchase found and its first line's price typed over; saved.
    void reprice(const QString& bill, const char* price)
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        find(bill);
        ASSERT_EQ(f->GetDlgItemText(P::IDC_DOCNO).trimmed(), bill) << told();
        typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", bill);
        close();
    }
    // Raw materials issued to production, each line (item, quantity), dated
    // so many days from today; the issue's number.
    QString issueToProduction(const QList<std::pair<const char*, const char*>>& lines, int days = 0)
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, I::IDC_DOCNO);
        if (days != 0)
            typeDate(f, I::IDC_DOCDATE, QDate::currentDate().addDays(days));
        int row = 0;
        for (const auto& [item, qty] : lines) {
            typeCell(grid(f, I::IDC_GRID), I::ColItem, row, QString::fromLatin1(item));
            typeCell(grid(f, I::IDC_GRID), I::ColQty, row, QString::fromLatin1(qty));
            ++row;
        }
        save("ZQStkIssue", no);
        close();
        return no;
    }
    // Part of the flour an issue gave out brought back (its other lines, none);
    // the return's number.
    QString bringBack(const QString& issue, const char* qty)
    {
        return returnOfIssue(issue, [&](CBInputListWnd* g) {
            using R = CICFrmStockIssueRet;
            for (int row = 0; row < g->GetRecordCount(); ++row)
                typeCell(g, R::ColQty, row,
                         g->GetData(R::ColItem, row).trimmed() == QLatin1String(kFlour) ? QString::fromLatin1(qty) : QStringLiteral("0"));
        });
    }
    double lineCost(const char* table, const QString& no)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {no});
    }
    // What the window of a document, found again, shows of its first line in
    // the columns named, joined by spaces.
    template <class Form>
    std::string firstLineShown(const QString& no, std::initializer_list<int> columns)
    {
        auto* f = open<Form>(Form::kCommand);
        if (!f)
            return "no window";
        find(no);
        EXPECT_EQ(f->GetDlgItemText(Form::IDC_DOCNO).trimmed(), no) << told();
        CBInputListWnd* g = grid(f, Form::IDC_GRID);
        QStringList shown;
        for (int c : columns)
            shown << g->GetData(c, 0).trimmed();
        close();
        return shown.join(QLatin1Char(' ')).toStdString();
    }
    // The issue's unit cost and amount; the issue return's unit cost, return cost and amount.
    std::string issueShown(const QString& no) { return firstLineShown<CICFrmStockIssue>(no, {CICFrmStockIssue::ColCost, CICFrmStockIssue::ColAmount}); }
    std::string returnShown(const QString& no)
    {
        using R = CICFrmStockIssueRet;
        return firstLineShown<R>(no, {R::ColCost, R::ColTotal, R::ColAmount});
    }
    // A line's stored figures, as "column=value" for each column named.
    std::string stored(const char* table, const QString& no, const QStringList& columns)
    {
        QStringList out;
        for (const QString& c : columns)
            out << QStringLiteral("%1=%2").arg(c).arg(
                sum(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE DocNo = ?").arg(c, QLatin1String(table)), {no}), 0, 'f', 2);
        return out.join(QLatin1Char(' ')).toStdString();
    }
};

} // namespace

TEST_P(ManufacturerMonthTrial5Windows, NoodlesMadeOfFlourAndDollarEggPowderSoldByTheBoxAndThePackReturnedCountedAndPaidToTheSatang)
{
    const char none[] = "0.00 0.00";
    expectFigures({none, none, none, 0, 0, 0, 0, 0, 0}, "the start");

    // --- flour from the mill, with its tax invoice (at a price to be mended) ---
    const QString flourBill = buy(kMill, kFlour, "500", "21");
    ASSERT_FALSE(flourBill.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", flourBill), 11235) << told();
    EXPECT_EQ(voucher(flourBill), (QStringList{"1150 10500.00", "1160 735.00", "2110 -11235.00"}));
    expectFigures({"500.00 10500.00", none, none, 0, 0, 11235, 0, 0, 735}, "the flour bought");

    // --- egg powder in US dollars ---
    const QString eggBill = buy(kEggs, kEgg, "50", "8", QStringLiteral("35"));
    ASSERT_FALSE(eggBill.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "TotalAmount", eggBill), 400) << told();
    EXPECT_EQ(amount("ZQAPInvoice", "TaxAmount", eggBill), 0);
    EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", eggBill), 14000);
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", eggBill), 400);
    EXPECT_EQ(voucher(eggBill), (QStringList{"1150 14000.00", "2110 -14000.00"}));
    expectFigures({"500.00 10500.00", "50.00 14000.00", none, 0, 0, 11235, 400, 0, 735}, "the egg powder bought");

    // --- both issued to production ---
    const QString issue = issueToProduction({{kFlour, "300"}, {kEgg, "30"}});
    ASSERT_FALSE(issue.isEmpty());
    expectFigures({"200.00 4200.00", "20.00 5600.00", none, 0, 0, 11235, 400, 0, 735}, "the issue");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issue), 14700) << told();
    EXPECT_EQ(voucher(issue), (QStringList{"1150 -14700.00", "5350 14700.00"}));

    // --- 20 kg of flour brought back ---
    const QString back = bringBack(issue, "20");
    ASSERT_FALSE(back.isEmpty());
    expectFigures({"220.00 4620.00", "20.00 5600.00", none, 0, 0, 11235, 400, 0, 735}, "the issue return");
    EXPECT_EQ(voucher(back), (QStringList{"1150 420.00", "5350 -420.00"}));
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 420) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(RetQty) FROM ZQStkIssueSub WHERE DocNo = ? AND ItemCode = ?"), {issue, QString::fromLatin1(kFlour)}), 280)
        << "still out";

    // --- the flour's bill mended to 20.00 a kg: the issue and the return follow ---
    reprice(flourBill, "20");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", flourBill), 10700) << told();
    EXPECT_EQ(voucher(flourBill), (QStringList{"1150 10000.00", "1160 700.00", "2110 -10700.00"}));
    expectFigures({"220.00 4400.00", "20.00 5600.00", none, 0, 0, 10700, 400, 0, 700}, "the bill mended");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issue), 14400) << told();
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 400) << told();
    EXPECT_EQ(voucher(issue), (QStringList{"1150 -14400.00", "5350 14400.00"}));
    EXPECT_EQ(voucher(back), (QStringList{"1150 400.00", "5350 -400.00"}));

    // --- the noodles made, two lots ---
    const QString lotA = QStringLiteral("N-A"), lotB = QStringLiteral("N-B");
    {
        SCOPED_TRACE("made");
        const QString first = make("600", lotA, 180, "14", "-");
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(voucher(first), (QStringList{"1150 8400.00", "5350 -8400.00"})) << told();
        expectFigures({"220.00 4400.00", "20.00 5600.00", "600.00 8400.00 N-A=600.00", 0, 0, 10700, 400, 0, 700}, "the first lot made");
        const QString second = make("400", lotB, 120, nullptr, "14.00");
        ASSERT_FALSE(second.isEmpty());
        EXPECT_EQ(voucher(second), (QStringList{"1150 5600.00", "5350 -5600.00"})) << told();
        expectFigures({"220.00 4400.00", "20.00 5600.00", "1000.00 14000.00 N-A=600.00 N-B=400.00", 0, 0, 10700, 400, 0, 700},
                      "the second lot made");
        EXPECT_EQ(ledger("5350"), 0) << "production keeps nothing";
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ?"), {QString::fromLatin1(kNoodle), lotB})),
                  s(day(120)));
    }

    // --- sold by the box and by the pack, from the lot that expires first ---
    QString invoice;
    {
        SCOPED_TRACE("invoice");
        invoice = sell(kCustomer, {{"BOX", "5", "200"}, {"PCS", "10", "18"}}, lotB);
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", invoice), 1180) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 82.6);
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", invoice), 1262.6);
        close();
        expectFigures({"220.00 4400.00", "20.00 5600.00", "930.00 13020.00 N-A=600.00 N-B=330.00", 1262.6, 0, 10700, 400, 82.6, 700},
                      "the invoice");
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = ?"), {invoice}), 980);
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(LotQty) FROM ZQLotOut WHERE DocNo = ?"), {invoice}), 70) << "in packs";
        EXPECT_EQ(voucher(invoice), (QStringList{"1130 1262.60", "1150 -980.00", "2160 -82.60", "4100 -1180.00", "5100 980.00"}));
    }

    // --- four packs back on a credit note, into the lot they came from ---
    {
        SCOPED_TRACE("credit note");
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kNoodle));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("PCS"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("4"));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "18.00") << "the invoice's pack price; " << told();
        n->Grid()->Select(N::ColItem, 0);
        QString offered;
        ZQAnswerLotAsOffered(ui(), offered);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(s(offered), "N-B") << "the lot the invoice took; " << told();
        save("ZQCreditNote", no);
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", no), 77.04) << told();
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQCreditNoteSub WHERE DocNo = ?"), {no}), 56) << "back at their cost";
        EXPECT_EQ(voucher(no), (QStringList{"1130 -77.04", "1150 56.00", "2160 5.04", "4100 72.00", "5100 -56.00"}));
        expectFigures({"220.00 4400.00", "20.00 5600.00", "934.00 13076.00 N-A=600.00 N-B=334.00", 1185.56, 0, 10700, 400, 77.56, 700},
                      "the credit note");
    }

    // --- the count finds a box short ---
    {
        SCOPED_TRACE("count");
        const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kNoodle), 934, 922);
        ASSERT_FALSE(adjustment.isEmpty()) << told();
        expectFigures({"220.00 4400.00", "20.00 5600.00", "922.00 12908.00 N-A=600.00 N-B=322.00", 1185.56, 0, 10700, 400, 77.56, 700},
                      "the count");
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE DocNo = ?"), {adjustment})), "N-B") << "the lot that expires first";
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjustment}), 168);
        EXPECT_EQ(sum(QStringLiteral("SELECT SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {adjustment}), 168);
        const QStringList lines = voucher(adjustment);
        ASSERT_EQ(lines.size(), 2) << lines.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(s(lines.at(0)), "1150 -168.00");
        EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" 168.00"))) << lines.at(1).toStdString();
    }

    // --- C0001 pays in two parts ---
    {
        SCOPED_TRACE("receipts");
        const QString first = receive(invoice, "600");
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(voucher(first), (QStringList{"1110 600.00", "1130 -600.00"}));
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 662.6) << "the credit note took 77.04 of it";
        expectFigures({"220.00 4400.00", "20.00 5600.00", "922.00 12908.00 N-A=600.00 N-B=322.00", 585.56, 0, 10700, 400, 77.56, 700},
                      "the first part received");
        const QString second = receive(invoice, "585.56");
        ASSERT_FALSE(second.isEmpty());
        expectFigures({"220.00 4400.00", "20.00 5600.00", "922.00 12908.00 N-A=600.00 N-B=322.00", 0, 0, 10700, 400, 77.56, 700},
                      "the rest received");
    }

    // --- the egg powder paid in two parts at two other rates ---
    {
        SCOPED_TRACE("dollar payments");
        const QString first = payDollars(eggBill, "150", "36", "-150.00");
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(amount("ZQPayment", "ExchangeProfit", first), -150) << told();
        EXPECT_EQ(voucher(first), (QStringList{"1110 -5400.00", "2110 5250.00", "5480 150.00"}));
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", eggBill), 250);
        expectFigures({"220.00 4400.00", "20.00 5600.00", "922.00 12908.00 N-A=600.00 N-B=322.00", 0, 0, 10700, 250, 77.56, 700},
                      "the first part paid");
        const QString second = payDollars(eggBill, "250", "34.5", "125.00");
        ASSERT_FALSE(second.isEmpty());
        EXPECT_EQ(amount("ZQPayment", "ExchangeProfit", second), 125) << told();
        EXPECT_EQ(voucher(second), (QStringList{"1110 -8625.00", "2110 8750.00", "4400 -125.00"}));
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", eggBill), 0);
        expectFigures({"220.00 4400.00", "20.00 5600.00", "922.00 12908.00 N-A=600.00 N-B=322.00", 0, 0, 10700, 0, 77.56, 700},
                      "the second part paid");
    }

    // --- a sale of two boxes cancelled ---
    {
        SCOPED_TRACE("sale cancelled");
        const QString sale = sell(kOther, {{"BOX", "2", "200"}}, lotA);
        ASSERT_FALSE(sale.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", sale), 428) << told();
        close();
        expectFigures({"220.00 4400.00", "20.00 5600.00", "898.00 12572.00 N-A=576.00 N-B=322.00", 0, 428, 10700, 0, 105.56, 700},
                      "the sale to cancel");
        ASSERT_NE(open(CBILLFrmBilling::kCommand), nullptr);
        find(sale);
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {sale}), 1) << told();
        close();
        EXPECT_EQ(voucher(sale), QStringList());
        expectFigures({"220.00 4400.00", "20.00 5600.00", "922.00 12908.00 N-A=600.00 N-B=322.00", 0, 0, 10700, 0, 77.56, 700},
                      "the sale cancelled");
    }

    // --- a sale of six packs deleted ---
    {
        SCOPED_TRACE("sale deleted");
        const QString sale = sell(kOther, {{"PCS", "6", "18"}}, lotA);
        ASSERT_FALSE(sale.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", sale), 115.56) << told();
        close();
        expectFigures({"220.00 4400.00", "20.00 5600.00", "916.00 12824.00 N-A=594.00 N-B=322.00", 0, 115.56, 10700, 0, 85.12, 700},
                      "the sale to delete");
        ASSERT_NE(open(CBILLFrmBilling::kCommand), nullptr);
        find(sale);
        ui().Clear();
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        ui().Clear();
        closeWindows();
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {sale}), 0) << told();
        EXPECT_EQ(count(QStringLiteral("ZQLotOut"), QStringLiteral("DocNo = ?"), {sale}), 0);
        EXPECT_EQ(voucher(sale), QStringList());
        expectFigures({"220.00 4400.00", "20.00 5600.00", "922.00 12908.00 N-A=600.00 N-B=322.00", 0, 0, 10700, 0, 77.56, 700},
                      "the sale deleted");
    }

    // --- everything posted; the ledger against the hand figures ---
    {
        SCOPED_TRACE("posting");
        postAll(QStringLiteral("B-MONTH"));
        double named = 0;
        for (const auto& [account, balance] :
             {std::pair{"1110", -12839.44}, std::pair{"1130", 0.0}, std::pair{"1150", 22908.0}, std::pair{"1160", 700.0},
              std::pair{"2110", -10700.0}, std::pair{"2160", -77.56}, std::pair{"4100", -1108.0}, std::pair{"5100", 924.0},
              std::pair{"5350", 0.0}, std::pair{"5480", 150.0}, std::pair{"4400", -125.0}}) {
            EXPECT_EQ(ledger(account), balance) << account;
            named += balance;
        }
        EXPECT_EQ(ZQRound(-named, 2), 168) << "what is left is the count's loss";
        expectFigures({"220.00 4400.00", "20.00 5600.00", "922.00 12908.00 N-A=600.00 N-B=322.00", 0, 0, 10700, 0, 77.56, 700},
                      "posted");
    }
}

// Goods an issue gave out come back at the cost the issue took them at, not
// at the average of the day they come back, and follow the issue when a
// purchase before it is mended and costs it again.
// By hand: 100 kg of flour bought at 20.00 three days ago; 50 kg issued two
// days ago (1,000.00); 100 kg more bought at 26.00 yesterday (the average
// 3,600.00 / 150 = 24.00); 10 kg brought back today at the issue's 20.00 = 200.00 (not 240.00): 160 kg = 3,800.00. The
// first purchase mended to 22.00: the issue 1,100.00, the return follows at
// 22.00 = 220.00: 2,200.00 - 1,100.00 + 2,600.00 + 220.00 = 3,920.00.
TEST_P(ManufacturerMonthTrial5Windows, AnIssueReturnComesBackAtTheCostItsIssueTookAndFollowsTheIssueWhenItIsCostedAgain)
{
    const QString first = buy(kMill, kFlour, "100", "20", QString(), -3);
    ASSERT_FALSE(first.isEmpty());
    const QString issue = issueToProduction({{kFlour, "50"}}, -2);
    ASSERT_FALSE(issue.isEmpty());
    expectSound("the issue");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issue), 1000) << told();
    ASSERT_FALSE(buy(kMill, kFlour, "100", "26", QString(), -1).isEmpty());
    expectSound("the second purchase");
    EXPECT_EQ(stock(kFlour), "150.00 3600.00");

    const QString back = bringBack(issue, "10");
    ASSERT_FALSE(back.isEmpty());
    expectFigures({"160.00 3800.00", none(), none(), 0, 0, 4922, 0, 0, 322}, "brought back");
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 200) << "at the issue's 20.00, not the day's 24.00";
    EXPECT_EQ(voucher(back), (QStringList{"1150 200.00", "5350 -200.00"}));

    reprice(first, "22");
    ASSERT_FALSE(HasFatalFailure());
    expectFigures({"160.00 3920.00", none(), none(), 0, 0, 5136, 0, 0, 336}, "the first purchase mended");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issue), 1100) << told();
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 220) << "the issue's cost followed";
    EXPECT_EQ(voucher(issue), (QStringList{"1150 -1100.00", "5350 1100.00"}));
    EXPECT_EQ(voucher(back), (QStringList{"1150 220.00", "5350 -220.00"}));
    // The windows show the figures the books hold: the issue's line and the
    // return's cost as costed again, not as the clerk saved them.
    EXPECT_EQ(issueShown(issue), "22.0000 1,100.0000");
    EXPECT_EQ(stored("ZQStkIssueSub", issue, {QStringLiteral("Price"), QStringLiteral("Amount"), QStringLiteral("SumOfCost")}),
              "Price=22.00 Amount=1100.00 SumOfCost=1100.00");
    EXPECT_EQ(returnShown(back), "22.0000 220.00 220.00");
    EXPECT_EQ(stored("ZQStkIssRetSub", back,
                     {QStringLiteral("Price"), QStringLiteral("ReturnCost"), QStringLiteral("Amount"), QStringLiteral("HomeAmount"),
                      QStringLiteral("SumOfCost")}),
              "Price=22.00 ReturnCost=220.00 Amount=220.00 HomeAmount=220.00 SumOfCost=220.00");
    // Saved again as it is shown, the return keeps its figures.
    {
        using R = CICFrmStockIssueRet;
        auto* f = open<R>(R::kCommand);
        ASSERT_NE(f, nullptr);
        find(back);
        save("ZQStkIssueRet", back);
        close();
    }
    expectFigures({"160.00 3920.00", none(), none(), 0, 0, 5136, 0, 0, 336}, "the return saved again");
    EXPECT_EQ(returnShown(back), "22.0000 220.00 220.00");
}

// The VAT rate a purchase takes from its supplier: the supplier's own, 0 too
// (a supplier that charges no VAT), or the company's where the supplier keeps
// none; a goods receipt takes only a rate above 0 and keeps the company's.
TEST_P(ManufacturerMonthTrial5Windows, APurchaseTakesItsSuppliersOwnVatRateZeroTooAndAGoodsReceiptOnlyOneAboveZero)
{
    exec(QStringLiteral("UPDATE ZQAP SET DefaultTaxRate = 10 WHERE Code = ?"), {QString::fromLatin1(kMill)});
    const struct {
        quint32 command;
        const char* supplier;
        const char* rate;
    } cases[] = {
        {CPOFrmPurchase::kCommand, "V-NOVAT", "0.00"},      {CPOFrmPurchase::kCommand, "V-NORATE", "7.00"},
        {CPOFrmPurchase::kCommand, kEggs, "0.00"},          {CPOFrmPurchase::kCommand, kMill, "10.00"},
        {CPOFrmGoodsReceive::kCommand, "V-NOVAT", "7.00"},  {CPOFrmGoodsReceive::kCommand, "V-NORATE", "7.00"},
        {CPOFrmGoodsReceive::kCommand, kMill, "10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command == CPOFrmPurchase::kCommand ? "purchase from " : "goods receipt from ") + c.supplier);
        using P = ZQBuyingFormView;
        auto* f = open<P>(c.command);
        ASSERT_NE(f, nullptr);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(c.supplier));
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_TAXRATE).trimmed()), c.rate) << told();
        ui().Answer(IDNO); // not kept
        closeWindows();
        ui().Clear();
    }
}

// Noodles of a lot sold are the sale's: the receipt that made them may
// bring in no fewer than were sold (the window says why), nor be deleted;
// down to what was sold it may.
// By hand: 100 packs made into N-A at 14.00, 60 sold: 40 left (560.00). The
// receipt changed to 50 packs: refused, 40 packs still; to 60 packs: kept,
// none left (0.00).
TEST_P(ManufacturerMonthTrial5Windows, AReceiptWhoseLotWasSoldBringsInNoFewerThanWereSold)
{
    const QString made = make("100", QStringLiteral("N-A"), 180, "14", "-");
    ASSERT_FALSE(made.isEmpty());
    const QString sale = sell(kCustomer, {{"PCS", "60", "18"}}, QStringLiteral("N-A"));
    ASSERT_FALSE(sale.isEmpty());
    close();
    expectSound("sold");
    EXPECT_EQ(stock(kNoodle), "40.00 560.00 N-A=40.00");
    using F = CICFrmFinishGood;
    const struct {
        const char* qty;
        bool kept;
        const char* noodles;
    } edits[] = {{"50", false, "40.00 560.00 N-A=40.00"}, {"60", true, "0.00 0.00"}};
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string("made ") + e.qty);
        auto* f = open<F>(33321);
        ASSERT_NE(f, nullptr);
        find(made);
        ASSERT_EQ(f->GetDlgItemText(F::IDC_DOCNO).trimmed(), made) << told();
        typeCell(f->Grid(), F::ColQty, 0, QString::fromLatin1(e.qty));
        ui().Clear();
        bar(ZQRecCmd::Save);
        const bool refused = ui().Messages().join(QLatin1Char('|')).contains(ZQRes(QStringLiteral("LOT_TAKEN_NOT_LESS")).arg(QStringLiteral("N-A")));
        EXPECT_EQ(refused, !e.kept) << told();
        if (!e.kept)
            ui().Answer(IDNO);
        closeWindows();
        ui().Clear();
        expectSound(e.qty);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQFinishGoodsSub WHERE DocNo = ?"), {made}), e.kept ? atof(e.qty) : 100);
        EXPECT_EQ(stock(kNoodle), e.noodles);
    }
    ui().Clear();
    for (int i = 0; i < 3; ++i)
        ui().Answer(IDYES);
    ASSERT_NE(open(33321), nullptr);
    find(made);
    bar(ZQRecCmd::Delete);
    EXPECT_TRUE(ui().Messages().join(QLatin1Char('|')).contains(ZQRes(QStringLiteral("LOT_TAKEN_NOT_REMOVED")).arg(QStringLiteral("N-A")))) << told();
    ui().Clear();
    closeWindows();
    EXPECT_EQ(count(QStringLiteral("ZQFinishGoods"), QStringLiteral("DocNo = ?"), {made}), 1);
    expectSound("the delete refused");
}

ZQ_INSTANTIATE_DB_TEST(ManufacturerMonthTrial5Windows);
