// A small food maker's December through the main window, on fixed days:
// flour (FLOUR) kept and costed by lot with its expiry, in kilograms, bought
// in 25 kg bags and sold in cartons of 4 bags (100 kg); biscuits (BISCUIT)
// made at their standard cost of 48.00 a box; salt (SALT) at its moving
// average. The mill V0001 bills with VAT 7 %, the shop C0001 buys with VAT
// 7 % added. After every step the books check finds the books agreeing (each
// lot-kept item's lots against its stock in each warehouse, every voucher
// balanced, the partners against their documents), the stock account 1150
// holds the stock's value, the lot list of a new line offers each lot with
// its balance, the one that expires first first, and each figure is the one
// worked out here (stock as "kg value LOT=kg ...", by warehouse).
//
// By hand (flour of LOT-A 20.00 a kilogram, 500.00 a bag; LOT-B 22.00, 550.00 a bag):
//   1st   purchase: 20 bags into LOT-A (expires 2027/12/31) 500 kg = 10,000.00, 12 bags into LOT-B
//         (2027/06/30, before LOT-A) 300 kg = 6,600.00, 100 kg of salt at 10.00 = 1,000.00;
//         17,600.00 + VAT 1,232.00 = 18,832.00 owed; WH01 flour 800 kg 16,600.00 (LOT-A 500, LOT-B 300)
//   2nd   issue to production: 120 kg of flour from LOT-B (the clerk's lot) 120 x 22.00 = 2,640.00,
//         20 kg of salt 200.00: WH01 flour 680 kg 13,960.00 (LOT-A 500, LOT-B 180), salt 80 kg 800.00
//         20 kg of the flour back, into LOT-B it left at 22.00 = 440.00: WH01 700 kg 14,400.00 (LOT-B 200)
//   3rd   50 boxes of biscuits made, at their standard cost 48.00 = 2,400.00
//   4th   transfer of 2 bags of LOT-A to WH02, still LOT-A there: 50 kg 1,000.00;
//         WH01 650 kg 13,400.00 (LOT-A 450, LOT-B 200)
//   5th   sale 1: a carton from LOT-B and 2 cartons from LOT-A, each picked from the list, at 3,000.00
//         a carton = 9,000.00 + 630.00; cost 100 x 22.00 + 200 x 20.00 = 6,200.00;
//         WH01 350 kg 7,200.00 (LOT-A 250, LOT-B 100)
//   6th   sale 1 edited: its first line 2 bags from LOT-A at 750.00 = 1,500.00; 7,500.00 + 525.00;
//         cost 50 x 20.00 + 200 x 20.00 = 5,000.00; WH01 400 kg 8,400.00 (LOT-A 200, LOT-B 200)
//   7th   sale 1 cancelled: everything back; WH01 650 kg 13,400.00 (LOT-A 450, LOT-B 200)
//   8th   sale 2: a carton, no lot named (the program takes LOT-B, it expires first) at 3,000.00 and
//         10 boxes of biscuits at 80.00 = 3,800.00 + 266.00 = 4,066.00; cost 2,200.00 + 480.00;
//         WH01 flour 550 kg 11,200.00 (LOT-A 450, LOT-B 100), biscuits 40 boxes 1,920.00
//   9th   2 bags of sale 2 back on a credit note, into LOT-B they came from, at their cost
//         50 x 22.00 = 1,100.00 (credited 1,500.00 + 105.00 = 1,605.00); C0001 owes 2,461.00;
//         WH01 600 kg 12,300.00 (LOT-A 450, LOT-B 150)
//   10th  a bag of LOT-A back to the mill on a return note against the purchase: 500.00 + 35.00;
//         the mill is owed 18,297.00; WH01 575 kg 11,800.00 (LOT-A 425, LOT-B 150)
//   11th  WH01 counted: 550 kg where the books say 575, a bag short, taken from LOT-B (it expires
//         first) at 22.00 = 550.00: WH01 550 kg 11,250.00 (LOT-A 425, LOT-B 125)
//   12th  the transfer deleted: its 50 kg of LOT-A back at WH01: WH01 600 kg 12,250.00
//         (LOT-A 475, LOT-B 125), WH02 nothing

#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CICFrmFinishGood.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CICFrmStockTransfer.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "ZQBuyingFormView.h"
#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"
#include "ZQNoteForm.h"
#include "ZQTestPicker.h"

namespace {

const char kMill[] = "V0001";
const char kShop[] = "C0001";
const char kFlour[] = "FLOUR";
const char kBiscuit[] = "BISCUIT";
const char kSalt[] = "SALT";

class FoodMakerLotsTrial40Windows : public ZQLotsInDollarsDayTest {
protected:
    static QDate dec(int day) { return QDate(2026, 12, day); }

    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // Lots tracked, a lot number used once, goods given back at the cost they left at.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET IsLotTracking = 1, IsLotDuplicate = 0, IsReturnType = 0"));
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram'), ('BAG', 'Bag of 25 kg'),"
                               " ('CTN', 'Carton of 4 bags')"));
        // Flour by lot, salt at its moving average, biscuits at their standard cost; all made in and
        // sold from shelf S01 of WH01.
        for (const auto& [item, thai, english, costType, unit, price, standard] :
             {std::tuple{kFlour, "แป้งสาลี", "Wheat flour", 1, "KG", 30, 0}, std::tuple{kSalt, "เกลือ", "Salt", 0, "KG", 15, 0},
              std::tuple{kBiscuit, "ขนมปังกรอบ", "Biscuits", 2, "BOX", 80, 48}}) {
            Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                                   " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, DefRawWHCode, DefRawShelf,"
                                   " DefFGWHCode, DefFGShelf, SalePrice1, StandardCost, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
                                   " VALUES (?, ?, ?, 0, ?, 1, ?, ?, ?, 'WH01', 'S01', 'WH01', 'S01', 'WH01', 'S01', 'WH01', 'S01', ?, ?,"
                                   " 0, 1, 1, 0)"),
                {item, QString::fromUtf8(thai), english, costType, unit, unit, unit, price, standard});
            Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01'),"
                                   " (?, 'WH02', 'S01')"),
                {item, item});
        }
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'KG', 1, 1, 1),"
                               " (?, 'BAG', 25, 1, 25), (?, 'CTN', 100, 1, 100), (?, 'KG', 1, 1, 1), (?, 'BOX', 1, 1, 1)"),
            {kFlour, kFlour, kFlour, kSalt, kBiscuit});
    }

    // An item's stock in both warehouses, as lotStock gives them.
    void expectStock(const char* wh1, const char* wh2, const std::string& when, const char* item = kFlour)
    {
        EXPECT_EQ(s(lotStock(item, "WH01")), wh1) << when;
        EXPECT_EQ(s(lotStock(item, "WH02")), wh2) << when;
    }
    // The books after a step: the books check, the stock account against
    // the stock, and the lot list a new sale's line of flour offers at WH01
    // ("LOT expiry balance" a row, in the list's order).
    void expectStep(const std::string& when, const QStringList& offeredAtWH01)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        expectStockAccountHoldsTheStock(when);
        EXPECT_EQ(lotList(kFlour, "WH01"), offeredAtWH01) << told();
    }
    // The lot list of a flour line at the warehouse: a new sale typed to
    // its line, the lot dialog (Shift+F9) and its list opened, read and
    // both left with Esc; the sale left unsaved.
    QStringList lotList(const char* item, const char* wh)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return {QStringLiteral("no window")};
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kShop));
        CBInputListWnd* g = grid(f);
        typeCell(g, B::ColItem, 0, QString::fromLatin1(item));
        typeCell(g, B::ColWH, 0, QString::fromLatin1(wh));
        typeCell(g, B::ColShelf, 0, QStringLiteral("S01"));
        typeCell(g, B::ColUnit, 0, QStringLiteral("KG"));
        typeCell(g, B::ColQty, 0, QStringLiteral("1"));
        g->Select(B::ColItem, 0);
        QStringList rows;
        ZQAnswerLotListed(ui(), QString(), &rows);
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        ui().Clear();
        closeWindows();
        return rows;
    }
    double lineCost(const char* table, const QString& no)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {no});
    }
    double customer(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(code)}); }

    // The lot a line picks from its dialog's list, the list's rows (as
    // ZQAnswerLotListed reads them) to offered.
    void pickLot(CBaseFormView* f, CBInputListWnd* g, int row, const QString& lot, QStringList* offered = nullptr)
    {
        g->Select(0, row);
        ZQAnswerLotListed(ui(), lot, offered);
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }

    // The month's purchase from the mill with its tax invoice: flour in bags
    // into two lots, salt by the kilogram. Its number.
    QString purchase()
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kMill));
        typeDate(f, P::IDC_DOCDATE, dec(1));
        typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        const struct {
            const char *item, *unit, *qty, *price, *lot, *expiry;
        } lines[] = {{kFlour, "BAG", "20", "500", "LOT-A", "31/12/2570"},
                     {kFlour, "BAG", "12", "550", "LOT-B", "30/06/2570"},
                     {kSalt, "KG", "100", "10", nullptr, nullptr}};
        for (int row = 0; row < 3; ++row) {
            typeCell(f->Grid(), P::ColItem, row, QString::fromLatin1(lines[row].item));
            typeCell(f->Grid(), P::ColUnit, row, QString::fromLatin1(lines[row].unit));
            typeCell(f->Grid(), P::ColQty, row, QString::fromLatin1(lines[row].qty));
            typeCell(f->Grid(), P::ColPrice, row, QString::fromLatin1(lines[row].price));
            if (!lines[row].lot)
                continue;
            f->Grid()->Select(P::ColItem, row);
            ZQAnswerLotIn(ui(), QString::fromLatin1(lines[row].lot), QString::fromLatin1(lines[row].expiry));
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        }
        save("ZQAPInvoice", no);
        close();
        return no;
    }
};

} // namespace

TEST_P(FoodMakerLotsTrial40Windows, FlourInBagsAndCartonsByLotIssuedMadeMovedSoldEditedCancelledReturnedCountedAndItsTransferDeleted)
{
    const QStringList none;
    // --- the purchase: flour in bags into two lots, salt by the kilogram ---
    const QString bought = purchase();
    ASSERT_FALSE(bought.isEmpty()) << told();
    EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", bought), 18832) << told();
    EXPECT_EQ(voucher(bought), (QStringList{"1150 17600.00", "1160 1232.00", "2110 -18832.00"}));
    EXPECT_EQ(lotsBrought(bought), "LOT-A:500@10000.00 LOT-B:300@6600.00");
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT LotNumber, ExpireDate FROM ZQLotMaster ORDER BY LotNumber")),
              (QStringList{"LOT-A|2027/12/31", "LOT-B|2027/06/30"}))
        << "the Buddhist year typed is kept as the year of the era, in one form";
    expectStep("the purchase", {"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 500.00"});
    expectStock("800.00 16600.00 LOT-A=500.00 LOT-B=300.00", "0.00 0.00", "the purchase");
    expectStock("100.00 1000.00", "0.00 0.00", "the purchase", kSalt);

    // --- issued to production in kilograms, the clerk's lot; part of it back ---
    QString issue;
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        ASSERT_NE(f, nullptr);
        issue = drawNumber(f, I::IDC_DOCNO);
        typeDate(f, I::IDC_DOCDATE, dec(2));
        typeCell(grid(f, I::IDC_GRID), I::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(grid(f, I::IDC_GRID), I::ColUnit, 0, QStringLiteral("KG"));
        typeCell(grid(f, I::IDC_GRID), I::ColQty, 0, QStringLiteral("120"));
        QStringList offered;
        pickLot(f, grid(f, I::IDC_GRID), 0, QStringLiteral("LOT-B"), &offered);
        EXPECT_EQ(offered, (QStringList{"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 500.00"}));
        typeCell(grid(f, I::IDC_GRID), I::ColItem, 1, QString::fromLatin1(kSalt));
        typeCell(grid(f, I::IDC_GRID), I::ColQty, 1, QStringLiteral("20"));
        save("ZQStkIssue", issue);
        close();
    }
    EXPECT_EQ(lotsTaken(issue), "LOT-B:120@2640.00");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issue), 2840);
    expectStep("the issue", {"LOT-B 30/06/2570 180.00", "LOT-A 31/12/2570 500.00"});
    expectStock("680.00 13960.00 LOT-A=500.00 LOT-B=180.00", "0.00 0.00", "the issue");
    expectStock("80.00 800.00", "0.00 0.00", "the issue", kSalt);

    QString back;
    {
        using R = CICFrmStockIssueRet;
        auto* f = open<R>(R::kCommand);
        ASSERT_NE(f, nullptr);
        back = drawNumber(f, R::IDC_DOCNO);
        typeDate(f, R::IDC_DOCDATE, dec(2));
        AnswerPicker(ui(), {issue});
        click(f, R::IDC_PICK);
        ui().Clear();
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        ASSERT_EQ(g->GetRecordCount(), 2) << told();
        for (int row = 0; row < 2; ++row)
            typeCell(g, R::ColQty, row, g->GetData(R::ColItem, row).trimmed() == QLatin1String(kFlour) ? QStringLiteral("20") : QStringLiteral("0"));
        save("ZQStkIssueRet", back);
        close();
    }
    ASSERT_FALSE(back.isEmpty()) << told();
    EXPECT_EQ(lotsBrought(back), "LOT-B:20@440.00") << "into the lot it left";
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 440);
    expectStep("the issue's return", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 500.00"});
    expectStock("700.00 14400.00 LOT-A=500.00 LOT-B=200.00", "0.00 0.00", "the issue's return");

    // --- biscuits made, at their standard cost ---
    {
        using F = CICFrmFinishGood;
        auto* f = open<F>(33321);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, F::IDC_DOCNO);
        typeDate(f, F::IDC_DOCDATE, dec(3));
        typeCell(f->Grid(), F::ColItem, 0, QString::fromLatin1(kBiscuit));
        typeCell(f->Grid(), F::ColQty, 0, QStringLiteral("50"));
        EXPECT_EQ(s(f->Grid()->GetData(F::ColCost, 0).trimmed()), "48.00") << "its standard cost proposed; " << told();
        save("ZQFinishGoods", no);
        close();
        EXPECT_EQ(voucher(no).value(0), "1150 2400.00") << told();
    }
    expectStep("the biscuits made", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 500.00"});
    expectStock("50.00 2400.00", "0.00 0.00", "the biscuits made", kBiscuit);

    // --- 2 bags of LOT-A to WH02, keeping its number ---
    const QString transfer = moveToWH02(kFlour, "BAG", "2", QStringLiteral("LOT-A"), dec(4));
    ASSERT_FALSE(transfer.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(transfer), "LOT-A:50@1000.00");
    EXPECT_EQ(lotsBrought(transfer), "LOT-A:50@1000.00");
    expectStep("the transfer", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 450.00"});
    EXPECT_EQ(lotList(kFlour, "WH02"), QStringList{"LOT-A 31/12/2570 50.00"}) << "its expiry with it";
    expectStock("650.00 13400.00 LOT-A=450.00 LOT-B=200.00", "50.00 1000.00 LOT-A=50.00", "the transfer");

    // --- sale 1 in cartons from two lots, each picked from the list ---
    using B = CBILLFrmBilling;
    QString sale1;
    {
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        sale1 = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, dec(5));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kShop));
        CBInputListWnd* g = grid(f);
        for (int row = 0; row < 2; ++row) {
            typeCell(g, B::ColItem, row, QString::fromLatin1(kFlour));
            typeCell(g, B::ColUnit, row, QStringLiteral("CTN"));
            typeCell(g, B::ColQty, row, row == 0 ? QStringLiteral("1") : QStringLiteral("2"));
            typeCell(g, B::ColPrice, row, QStringLiteral("3000"));
            QStringList offered;
            pickLot(f, g, row, row == 0 ? QStringLiteral("LOT-B") : QStringLiteral("LOT-A"), &offered);
            EXPECT_EQ(offered, (QStringList{"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 450.00"})) << row;
        }
        save("ZQArInvoice", sale1);
        close();
    }
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", sale1), 9630) << told();
    EXPECT_EQ(lotsTaken(sale1), "LOT-B:100@2200.00 LOT-A:200@4000.00");
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale1), 6200);
    expectStep("sale 1", {"LOT-B 30/06/2570 100.00", "LOT-A 31/12/2570 250.00"});
    expectStock("350.00 7200.00 LOT-A=250.00 LOT-B=100.00", "50.00 1000.00 LOT-A=50.00", "sale 1");

    // --- sale 1 edited: its first line to 2 bags of LOT-A ---
    {
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(sale1);
        CBInputListWnd* g = grid(f);
        typeCell(g, B::ColUnit, 0, QStringLiteral("BAG"));
        typeCell(g, B::ColQty, 0, QStringLiteral("2"));
        typeCell(g, B::ColPrice, 0, QStringLiteral("750"));
        QStringList offered;
        pickLot(f, g, 0, QStringLiteral("LOT-A"), &offered);
        EXPECT_EQ(offered, (QStringList{"LOT-B 30/06/2570 100.00", "LOT-A 31/12/2570 250.00"}));
        save("ZQArInvoice", sale1);
        close();
    }
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", sale1), 8025) << told();
    EXPECT_EQ(lotsTaken(sale1), "LOT-A:50@1000.00 LOT-A:200@4000.00");
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale1), 5000);
    expectStep("sale 1 edited", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 200.00"});
    expectStock("400.00 8400.00 LOT-A=200.00 LOT-B=200.00", "50.00 1000.00 LOT-A=50.00", "sale 1 edited");

    // --- sale 1 cancelled ---
    cancelThroughCommands(B::kCommand, QStringLiteral("ZQArInvoice"), sale1);
    expectStep("sale 1 cancelled", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 450.00"});
    expectStock("650.00 13400.00 LOT-A=450.00 LOT-B=200.00", "50.00 1000.00 LOT-A=50.00", "sale 1 cancelled");
    EXPECT_EQ(customer(kShop), 0);

    // --- sale 2: a carton, the program's lot, and biscuits ---
    QString sale2;
    {
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        sale2 = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, dec(8));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kShop));
        CBInputListWnd* g = grid(f);
        typeCell(g, B::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(g, B::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(g, B::ColQty, 0, QStringLiteral("1"));
        typeCell(g, B::ColPrice, 0, QStringLiteral("3000"));
        typeCell(g, B::ColItem, 1, QString::fromLatin1(kBiscuit));
        typeCell(g, B::ColQty, 1, QStringLiteral("10"));
        typeCell(g, B::ColPrice, 1, QStringLiteral("80"));
        save("ZQArInvoice", sale2);
        close();
    }
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", sale2), 4066) << told();
    EXPECT_EQ(lotsTaken(sale2), "LOT-B:100@2200.00") << "the lot that expires first";
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale2), 2680);
    expectStep("sale 2", {"LOT-B 30/06/2570 100.00", "LOT-A 31/12/2570 450.00"});
    expectStock("550.00 11200.00 LOT-A=450.00 LOT-B=100.00", "50.00 1000.00 LOT-A=50.00", "sale 2");
    expectStock("40.00 1920.00", "0.00 0.00", "sale 2", kBiscuit);

    // --- 2 bags of sale 2 back, into the lot they came from, at their cost ---
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, dec(9));
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kShop));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(n->Grid(), N::ColInvoice, 0, sale2);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BAG"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("2"));
        n->Grid()->Select(N::ColItem, 0);
        QString offered;
        ZQAnswerLotAsOffered(ui(), offered);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(s(offered), "LOT-B") << "the lot the sale took; " << told();
        save("ZQCreditNote", no);
        close();
        EXPECT_EQ(amount("ZQCreditNote", "SumOfItemAmount", no), 1500) << told();
        EXPECT_EQ(lineCost("ZQCreditNoteSub", no), 1100) << "back at their cost";
        EXPECT_EQ(lotsBrought(no), "LOT-B:50@1100.00");
        EXPECT_EQ(voucher(no), (QStringList{"1130 -1605.00", "1150 1100.00", "2160 105.00", "4100 1500.00", "5100 -1100.00"}));
    }
    EXPECT_EQ(customer(kShop), 2461);
    expectStep("the credit note", {"LOT-B 30/06/2570 150.00", "LOT-A 31/12/2570 450.00"});
    expectStock("600.00 12300.00 LOT-A=450.00 LOT-B=150.00", "50.00 1000.00 LOT-A=50.00", "the credit note");

    // --- a bag of LOT-A back to the mill against the purchase ---
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CPOFrmStkRefund::kCommand);
        ASSERT_NE(n, nullptr);
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, dec(10));
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kMill));
        typeInto(n, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeCell(n->InvoiceGrid(), N::InvNo, 0, bought);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(n->Grid(), N::ColInvoice, 0, bought);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BAG"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        n->Grid()->Select(N::ColItem, 0);
        ZQAnswerLotOut(ui(), QStringLiteral("LOT-A"));
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        save("ZQStkRefund", no);
        close();
        EXPECT_EQ(lotsTaken(no), "LOT-A:25@500.00") << told();
        EXPECT_EQ(voucher(no), (QStringList{"1150 -500.00", "1160 -35.00", "2110 535.00"}));
    }
    EXPECT_EQ(supplier(kMill), 18297);
    expectStep("the return to the mill", {"LOT-B 30/06/2570 150.00", "LOT-A 31/12/2570 425.00"});
    expectStock("575.00 11800.00 LOT-A=425.00 LOT-B=150.00", "50.00 1000.00 LOT-A=50.00", "the return to the mill");

    // --- WH01 counted: a bag short ---
    {
        const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kFlour), 575, 550, dec(11));
        ASSERT_FALSE(adjustment.isEmpty()) << told();
        EXPECT_EQ(lotsTaken(adjustment), "LOT-B:25@550.00") << "the lot that expires first";
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjustment}), 550);
    }
    expectStep("the count", {"LOT-B 30/06/2570 125.00", "LOT-A 31/12/2570 425.00"});
    expectStock("550.00 11250.00 LOT-A=425.00 LOT-B=125.00", "50.00 1000.00 LOT-A=50.00", "the count");

    // --- the transfer deleted: its bags of LOT-A back at WH01 ---
    deleteFound(CICFrmStockTransfer::kCommand, transfer);
    EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {transfer}), 0) << told();
    EXPECT_EQ(lotsBrought(transfer), "");
    EXPECT_EQ(lotsTaken(transfer), "");
    expectStep("the transfer deleted", {"LOT-B 30/06/2570 125.00", "LOT-A 31/12/2570 475.00"});
    EXPECT_EQ(lotList(kFlour, "WH02"), none);
    expectStock("600.00 12250.00 LOT-A=475.00 LOT-B=125.00", "0.00 0.00", "the transfer deleted");

    // --- the stock costed again from its first movement: every figure as it was ---
    recalculateStock();
    expectStep("the recalculation", {"LOT-B 30/06/2570 125.00", "LOT-A 31/12/2570 475.00"});
    expectStock("600.00 12250.00 LOT-A=475.00 LOT-B=125.00", "0.00 0.00", "the recalculation");
    expectStock("80.00 800.00", "0.00 0.00", "the recalculation", kSalt);
    expectStock("40.00 1920.00", "0.00 0.00", "the recalculation", kBiscuit);
}

ZQ_INSTANTIATE_DB_TEST(FoodMakerLotsTrial40Windows);
