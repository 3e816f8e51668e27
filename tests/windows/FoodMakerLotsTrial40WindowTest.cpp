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
#include "CICFrmStockAdjust.h"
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

    // A sale to the shop on the day: one line of flour in the unit, from the
    // warehouse, at the price, from the lot picked from the list (none: the
    // program's lots). Its number.
    QString sellFlour(int day, const char* unit, const char* qty, const char* price, const QString& lot = QString(), const char* wh = "WH01")
    {
        QString no;
        auto* f = typeSaleLine(dec(day), kShop, kFlour, wh, unit, qty, price, no);
        if (!f)
            return QString();
        if (!lot.isEmpty())
            pickLot(f, grid(f), 0, lot);
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // Flour of a sale given back on a credit note on the day, in the unit,
    // into the lot its dialog offers (left as offered, to offered). Its number.
    QString creditNote(int day, const QString& sale, const char* unit, const char* qty, QString& offered)
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, dec(day));
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kShop));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(n->Grid(), N::ColInvoice, 0, sale);
        typeCell(n->Grid(), N::ColUnit, 0, QString::fromLatin1(unit));
        typeCell(n->Grid(), N::ColQty, 0, QString::fromLatin1(qty));
        n->Grid()->Select(N::ColItem, 0);
        ZQAnswerLotAsOffered(ui(), offered);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        save("ZQCreditNote", no);
        close();
        return no;
    }
    // A bag of flour of the lot given back to the mill on a return note
    // against the purchase, dated on the day. Its number.
    QString returnToMill(int day, const QString& bought, const QString& lot)
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CPOFrmStkRefund::kCommand);
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, dec(day));
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kMill));
        typeInto(n, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeCell(n->InvoiceGrid(), N::InvNo, 0, bought);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(n->Grid(), N::ColInvoice, 0, bought);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BAG"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        n->Grid()->Select(N::ColItem, 0);
        ZQAnswerLotOut(ui(), lot);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        save("ZQStkRefund", no);
        close();
        return no;
    }
    // Flour issued to production on the day, by the kilogram, from the lot
    // picked from the list (its rows to offered; none: the program's lots), with more lines where
    // given (item, kilograms). Its number.
    QString issueFlour(int day, const char* kg, const QString& lot, QStringList* offered = nullptr,
                       const std::vector<std::pair<const char*, const char*>>& more = {})
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, I::IDC_DOCNO);
        typeDate(f, I::IDC_DOCDATE, dec(day));
        CBInputListWnd* g = grid(f, I::IDC_GRID);
        typeCell(g, I::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(g, I::ColUnit, 0, QStringLiteral("KG"));
        typeCell(g, I::ColQty, 0, QString::fromLatin1(kg));
        if (!lot.isEmpty())
            pickLot(f, g, 0, lot, offered);
        int row = 1;
        for (const auto& [item, qty] : more) {
            typeCell(g, I::ColItem, row, QString::fromLatin1(item));
            typeCell(g, I::ColQty, row++, QString::fromLatin1(qty));
        }
        save("ZQStkIssue", no);
        close();
        return no;
    }
    // Kilograms of the flour an issue gave out brought back on the day (its
    // other lines none). Its number.
    QString bringBackFlour(int day, const QString& issue, const char* kg)
    {
        using R = CICFrmStockIssueRet;
        auto* f = open<R>(R::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeDate(f, R::IDC_DOCDATE, dec(day));
        AnswerPicker(ui(), {issue});
        click(f, R::IDC_PICK);
        ui().Clear();
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        EXPECT_GE(g->GetRecordCount(), 1) << told();
        for (int row = 0; row < g->GetRecordCount(); ++row)
            typeCell(g, R::ColQty, row, g->GetData(R::ColItem, row).trimmed() == QLatin1String(kFlour) ? QString::fromLatin1(kg) : QStringLiteral("0"));
        save("ZQStkIssueRet", no);
        close();
        return no;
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
    QStringList offered;
    const QString issue = issueFlour(2, "120", QStringLiteral("LOT-B"), &offered, {{kSalt, "20"}});
    ASSERT_FALSE(issue.isEmpty()) << told();
    EXPECT_EQ(offered, (QStringList{"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 500.00"}));
    EXPECT_EQ(lotsTaken(issue), "LOT-B:120@2640.00");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issue), 2840);
    expectStep("the issue", {"LOT-B 30/06/2570 180.00", "LOT-A 31/12/2570 500.00"});
    expectStock("680.00 13960.00 LOT-A=500.00 LOT-B=180.00", "0.00 0.00", "the issue");
    expectStock("80.00 800.00", "0.00 0.00", "the issue", kSalt);

    const QString back = bringBackFlour(2, issue, "20");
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
        // The line's lot dialog shows the lot it took and what that lot
        // holds with the line's own carton back in it: 100 + 100 kg.
        QString shown;
        ui().AnswerModal([&shown](QDialog* d) {
            if (auto* dlg = qobject_cast<CLIBDlgLotOut*>(d))
                shown = dlg->m_LotNumberEdit->GetData().trimmed() + QLatin1Char(' ') + dlg->GetDlgItemText(1078).trimmed();
            return int(IDCANCEL);
        });
        g->Select(B::ColItem, 0);
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(s(shown), "LOT-B 200.00") << told();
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
        QString offered;
        const QString no = creditNote(9, sale2, "BAG", "2", offered);
        ASSERT_FALSE(no.isEmpty()) << told();
        EXPECT_EQ(s(offered), "LOT-B") << "the lot the sale took; " << told();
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
        const QString no = returnToMill(10, bought, QStringLiteral("LOT-A"));
        ASSERT_FALSE(no.isEmpty()) << told();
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

// The roads that most try a lot: a sale line's unit changed without its
// lot dialog, a credit note of goods a sale took from two lots, and a
// transfer deleted after part of what it brought was sold on.
//
// By hand, after the purchase (WH01 LOT-A 500 kg at 20.00, LOT-B 300 kg at 22.00):
//   2nd   sale A: a carton from LOT-A (picked) at 3,000.00; cost 100 x 20.00 = 2,000.00;
//         WH01 700 kg 14,600.00 (LOT-A 400, LOT-B 300)
//   3rd   sale A edited: the line to 2 bags at 750.00, the lot dialog left alone: LOT-A 50 kg,
//         1,000.00; WH01 750 kg 15,600.00 (LOT-A 450, LOT-B 300)
//   4th   sale B: 4 cartons, no lot named: LOT-B 300 kg 6,600.00 (it expires first), then LOT-A
//         100 kg 2,000.00 = 8,600.00; WH01 350 kg 7,000.00 (LOT-A 350)
//   5th   a carton of sale B back, into the first lot the sale took, LOT-B, at its cost 100 x 22.00
//         = 2,200.00 (credited 3,000.00 + 210.00): WH01 450 kg 9,200.00 (LOT-A 350, LOT-B 100)
//   then  the credit note cancelled: WH01 350 kg 7,000.00 (LOT-A 350)
//   6th   2 bags of LOT-A to WH02 (50 kg, 1,000.00); sale C there: a bag of LOT-A 500.00;
//         WH02 25 kg 500.00 (LOT-A 25)
//   then  the transfer deleted: refused with the reason, for its lot has been sold from; all kept
TEST_P(FoodMakerLotsTrial40Windows, AUnitChangedWithoutTheLotDialogAReturnOfTwoLotsAndATransferDeletedAfterItsGoodsWereSold)
{
    const QString bought = purchase();
    ASSERT_FALSE(bought.isEmpty()) << told();

    // --- a sale line's unit changed, its lot left as picked ---
    const QString saleA = sellFlour(2, "CTN", "1", "3000", QStringLiteral("LOT-A"));
    ASSERT_FALSE(saleA.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(saleA), "LOT-A:100@2000.00");
    expectStep("sale A", {"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 400.00"});
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(saleA);
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("BAG"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("750"));
        save("ZQArInvoice", saleA);
        close();
    }
    EXPECT_EQ(lotsTaken(saleA), "LOT-A:50@1000.00") << "the lot follows the line; " << told();
    EXPECT_EQ(lineCost("ZQArInvoiceSub", saleA), 1000);
    expectStep("sale A edited", {"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 450.00"});
    expectStock("750.00 15600.00 LOT-A=450.00 LOT-B=300.00", "0.00 0.00", "sale A edited");

    // --- four cartons from the program's two lots, one of them given back ---
    const QString saleB = sellFlour(4, "CTN", "4", "3000");
    ASSERT_FALSE(saleB.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(saleB), "LOT-B:300@6600.00 LOT-A:100@2000.00");
    expectStep("sale B", {"LOT-A 31/12/2570 350.00"});
    QString offered;
    const QString note = creditNote(5, saleB, "CTN", "1", offered);
    ASSERT_FALSE(note.isEmpty()) << told();
    EXPECT_EQ(s(offered), "LOT-B") << "the first lot the sale took; " << told();
    EXPECT_EQ(lotsBrought(note), "LOT-B:100@2200.00") << "at the lot's cost";
    EXPECT_EQ(lineCost("ZQCreditNoteSub", note), 2200) << told();
    EXPECT_EQ(voucher(note), (QStringList{"1130 -3210.00", "1150 2200.00", "2160 210.00", "4100 3000.00", "5100 -2200.00"}));
    expectStep("the carton back", {"LOT-B 30/06/2570 100.00", "LOT-A 31/12/2570 350.00"});
    expectStock("450.00 9200.00 LOT-A=350.00 LOT-B=100.00", "0.00 0.00", "the carton back");
    cancelThroughCommands(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), note);
    expectStep("the credit note cancelled", {"LOT-A 31/12/2570 350.00"});
    expectStock("350.00 7000.00 LOT-A=350.00", "0.00 0.00", "the credit note cancelled");

    // --- a transfer whose goods were sold on, deleted ---
    const QString transfer = moveToWH02(kFlour, "BAG", "2", QStringLiteral("LOT-A"), dec(6));
    ASSERT_FALSE(transfer.isEmpty()) << told();
    const QString saleC = sellFlour(7, "BAG", "1", "750", QStringLiteral("LOT-A"), "WH02");
    ASSERT_FALSE(saleC.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(saleC), "LOT-A:25@500.00");
    expectStep("sale C at WH02", {"LOT-A 31/12/2570 300.00"});
    expectStock("300.00 6000.00 LOT-A=300.00", "25.00 500.00 LOT-A=25.00", "sale C at WH02");
    QString said;
    deleteFound(CICFrmStockTransfer::kCommand, transfer, &said);
    EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {transfer}), 1) << "kept";
    EXPECT_TRUE(said.contains(QStringLiteral("Later documents have taken goods of lot LOT-A that this document brought in"))) << s(said);
    expectStep("the transfer kept", {"LOT-A 31/12/2570 300.00"});
    expectStock("300.00 6000.00 LOT-A=300.00", "25.00 500.00 LOT-A=25.00", "the transfer kept");
}

// A lot line moved to the other warehouse, raised beyond its lot, and an
// issue moved to another lot on edit; a count that finds a bag more; a
// return to the mill and the issue cancelled.
//
// By hand, after the purchase (WH01 LOT-A 500 kg at 20.00, LOT-B 300 kg at 22.00):
//   2nd   4 bags of LOT-A to WH02: WH01 700 kg 14,600.00 (LOT-A 400, LOT-B 300), WH02 100 kg 2,000.00
//   3rd   sale D: a carton of LOT-A at WH01: WH01 600 kg 12,600.00 (LOT-A 300)
//   then  sale D moved to WH02: the save stops, the window asking for the lot again and opening the
//         lot dialog, whose list offers WH02's LOT-A 100 kg; picked and saved:
//         WH01 700 kg 14,600.00 (LOT-A 400, LOT-B 300), WH02 nothing
//   4th   sale E: a carton of LOT-B: WH01 600 kg 12,400.00 (LOT-A 400, LOT-B 200); raised to 4 cartons
//         (400 kg of a lot holding 300): refused with the reason, kept as it was
//   5th   50 kg issued from LOT-B (1,100.00): WH01 550 kg 11,300.00 (LOT-A 400, LOT-B 150);
//         the issue moved to LOT-A (the list offers the stored balances, LOT-B 150 and LOT-A 400):
//         1,000.00; WH01 550 kg 11,400.00 (LOT-A 350, LOT-B 200)
//   6th   WH01 counted: 575 kg where the books say 550, a bag more, into LOT-A at 20.00 = 500.00:
//         WH01 575 kg 11,900.00 (LOT-A 375, LOT-B 200)
//   7th   a bag of LOT-A back to the mill (500.00 + 35.00): WH01 550 kg 11,400.00 (LOT-A 350);
//         the return cancelled: WH01 575 kg 11,900.00 (LOT-A 375); the issue cancelled:
//         WH01 625 kg 12,900.00 (LOT-A 425, LOT-B 200)
TEST_P(FoodMakerLotsTrial40Windows, ALotLineMovedToTheOtherWarehouseRaisedBeyondItsLotAndAnIssueMovedToAnotherLot)
{
    const QString bought = purchase();
    ASSERT_FALSE(bought.isEmpty()) << told();
    const QString transfer = moveToWH02(kFlour, "BAG", "4", QStringLiteral("LOT-A"), dec(2));
    ASSERT_FALSE(transfer.isEmpty()) << told();
    expectStep("the transfer", {"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 400.00"});
    expectStock("700.00 14600.00 LOT-A=400.00 LOT-B=300.00", "100.00 2000.00 LOT-A=100.00", "the transfer");

    // --- a sale's lot line moved to WH02: its lot chosen again there ---
    using B = CBILLFrmBilling;
    const QString saleD = sellFlour(3, "CTN", "1", "3000", QStringLiteral("LOT-A"));
    ASSERT_FALSE(saleD.isEmpty()) << told();
    expectStep("sale D", {"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 300.00"});
    {
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(saleD);
        ui().Clear();
        typeCell(grid(f), B::ColWH, 0, QStringLiteral("WH02"));
        typeCell(grid(f), B::ColShelf, 0, QStringLiteral("S01"));
        QStringList offered;
        ZQAnswerLotListed(ui(), QStringLiteral("LOT-A"), &offered);
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(QStringLiteral("changed warehouse or shelf: please choose the lot again")))
            << told();
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(offered, QStringList{"LOT-A 31/12/2570 100.00"}) << "WH02's lots";
        EXPECT_EQ(s(lotStock(kFlour, "WH02")), "100.00 2000.00 LOT-A=100.00") << "nothing saved before the lot is chosen";
        save("ZQArInvoice", saleD);
        close();
    }
    EXPECT_EQ(lotsTaken(saleD), "LOT-A:100@2000.00");
    expectStep("sale D moved to WH02", {"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 400.00"});
    EXPECT_EQ(lotList(kFlour, "WH02"), QStringList{});
    expectStock("700.00 14600.00 LOT-A=400.00 LOT-B=300.00", "0.00 0.00", "sale D moved to WH02");

    // --- a lot line raised beyond its lot: refused ---
    const QString saleE = sellFlour(4, "CTN", "1", "3000", QStringLiteral("LOT-B"));
    ASSERT_FALSE(saleE.isEmpty()) << told();
    {
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(saleE);
        ui().Clear();
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("4"));
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(QStringLiteral("Lot No. [LOT-B] not enough in stock"))) << told();
        closeWindows();
    }
    EXPECT_EQ(lotsTaken(saleE), "LOT-B:100@2200.00") << "kept as it was";
    EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", saleE), 3000);
    expectStep("sale E raised and refused", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 400.00"});
    expectStock("600.00 12400.00 LOT-A=400.00 LOT-B=200.00", "0.00 0.00", "sale E raised and refused");

    // --- an issue moved to another lot ---
    using I = CICFrmStockIssue;
    const QString issue = issueFlour(5, "50", QStringLiteral("LOT-B"));
    ASSERT_FALSE(issue.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(issue), "LOT-B:50@1100.00");
    expectStep("the issue", {"LOT-B 30/06/2570 150.00", "LOT-A 31/12/2570 400.00"});
    {
        auto* f = open<I>(I::kCommand);
        ASSERT_NE(f, nullptr);
        find(issue);
        QStringList offered;
        pickLot(f, grid(f, I::IDC_GRID), 0, QStringLiteral("LOT-A"), &offered);
        EXPECT_EQ(offered, (QStringList{"LOT-B 30/06/2570 150.00", "LOT-A 31/12/2570 400.00"})) << "the stored balances";
        save("ZQStkIssue", issue);
        close();
    }
    EXPECT_EQ(lotsTaken(issue), "LOT-A:50@1000.00");
    EXPECT_EQ(lineCost("ZQStkIssueSub", issue), 1000);
    expectStep("the issue moved to LOT-A", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 350.00"});
    expectStock("550.00 11400.00 LOT-A=350.00 LOT-B=200.00", "0.00 0.00", "the issue moved to LOT-A");

    // --- a bag more counted ---
    const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kFlour), 550, 575, dec(6));
    ASSERT_FALSE(adjustment.isEmpty()) << told();
    EXPECT_EQ(lotsBrought(adjustment), "LOT-A:25@500.00");
    expectStep("the count", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 375.00"});
    expectStock("575.00 11900.00 LOT-A=375.00 LOT-B=200.00", "0.00 0.00", "the count");

    // --- a bag back to the mill, then cancelled; the issue cancelled ---
    const QString refund = returnToMill(7, bought, QStringLiteral("LOT-A"));
    ASSERT_FALSE(refund.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(refund), "LOT-A:25@500.00");
    EXPECT_EQ(supplier(kMill), 18297);
    expectStep("the return to the mill", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 350.00"});
    cancelThroughCommands(CPOFrmStkRefund::kCommand, QStringLiteral("ZQStkRefund"), refund);
    EXPECT_EQ(lotsTaken(refund), "");
    EXPECT_EQ(supplier(kMill), 18832);
    expectStep("the return cancelled", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 375.00"});
    cancelThroughCommands(I::kCommand, QStringLiteral("ZQStkIssue"), issue);
    expectStep("the issue cancelled", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 425.00"});
    expectStock("625.00 12900.00 LOT-A=425.00 LOT-B=200.00", "0.00 0.00", "the issue cancelled");
}

// Goods of two lots on one document, moved again by later ones: a sale
// grown by a line on edit, a credit note raised on edit, an issue of both
// lots partly given back, and the changes that would take from a lot more
// than it holds refused with the reason.
//
// By hand, after the purchase (WH01 LOT-A 500 kg at 20.00, LOT-B 300 kg at 22.00):
//   2nd   sale F: 1.5 cartons (150 kg), no lot named: LOT-B 150 kg 3,300.00; WH01 650 kg 13,300.00
//         (LOT-A 500, LOT-B 150); edited, a line of 8 bags (200 kg) added: the rest of LOT-B, 150 kg
//         3,300.00, and LOT-A 50 kg 1,000.00; the sale's cost 7,600.00; WH01 450 kg 9,000.00 (LOT-A 450)
//   3rd   2 bags of it back into LOT-B at 22.00 = 1,100.00: WH01 500 kg 10,100.00 (LOT-B 50);
//         the note raised to 3 bags: 1,650.00; WH01 525 kg 10,650.00 (LOT-A 450, LOT-B 75)
//   4th   200 kg issued, no lot named: LOT-B 75 kg 1,650.00 and LOT-A 125 kg 2,500.00;
//         WH01 325 kg 6,500.00 (LOT-A 325)
//   5th   150 kg of it back, the lot it took last first: LOT-A 125 kg 2,500.00 and LOT-B 25 kg
//         550.00; WH01 475 kg 9,550.00 (LOT-A 450, LOT-B 25)
//   then  the issue lowered to 100 kg, less than came back: refused; the return cancelled:
//         WH01 325 kg 6,500.00 (LOT-A 325); the purchase's LOT-B lowered to 2 bags, less than later
//         documents took of it: refused
//   6th   a bag short counted: LOT-A 25 kg 500.00, WH01 300 kg 6,000.00; the adjustment deleted:
//         WH01 325 kg 6,500.00; the credit note deleted: refused, the issue took its goods of LOT-B
TEST_P(FoodMakerLotsTrial40Windows, TwoLotsOnOneDocumentMovedAgainByLaterOnesAndChangesBeyondALotRefused)
{
    const QString bought = purchase();
    ASSERT_FALSE(bought.isEmpty()) << told();
    using B = CBILLFrmBilling;
    const QString sale = sellFlour(2, "CTN", "1.5", "3000");
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(sale), "LOT-B:150@3300.00");
    expectStep("sale F", {"LOT-B 30/06/2570 150.00", "LOT-A 31/12/2570 500.00"});
    {
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(sale);
        CBInputListWnd* g = grid(f);
        typeCell(g, B::ColItem, 1, QString::fromLatin1(kFlour));
        typeCell(g, B::ColUnit, 1, QStringLiteral("BAG"));
        typeCell(g, B::ColQty, 1, QStringLiteral("8"));
        typeCell(g, B::ColPrice, 1, QStringLiteral("750"));
        save("ZQArInvoice", sale);
        close();
    }
    EXPECT_EQ(lotsTaken(sale), "LOT-B:150@3300.00 LOT-B:150@3300.00 LOT-A:50@1000.00") << "each line its own lots, in line order";
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(LotQty) FROM ZQLotOut WHERE DocNo = ?"), {sale}), 350) << "no line's lots twice";
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale), 7600);
    expectStep("sale F grown", {"LOT-A 31/12/2570 450.00"});
    expectStock("450.00 9000.00 LOT-A=450.00", "0.00 0.00", "sale F grown");

    QString offered;
    const QString note = creditNote(3, sale, "BAG", "2", offered);
    ASSERT_FALSE(note.isEmpty()) << told();
    EXPECT_EQ(s(offered), "LOT-B");
    EXPECT_EQ(lotsBrought(note), "LOT-B:50@1100.00");
    expectStep("the note", {"LOT-B 30/06/2570 50.00", "LOT-A 31/12/2570 450.00"});
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        find(note);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("3"));
        save("ZQCreditNote", note);
        close();
    }
    EXPECT_EQ(lotsBrought(note), "LOT-B:75@1650.00") << told();
    EXPECT_EQ(lineCost("ZQCreditNoteSub", note), 1650);
    expectStep("the note raised", {"LOT-B 30/06/2570 75.00", "LOT-A 31/12/2570 450.00"});
    expectStock("525.00 10650.00 LOT-A=450.00 LOT-B=75.00", "0.00 0.00", "the note raised");

    // --- an issue of both lots, most of it back ---
    using I = CICFrmStockIssue;
    const QString issue = issueFlour(4, "200", QString());
    ASSERT_FALSE(issue.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(issue), "LOT-B:75@1650.00 LOT-A:125@2500.00");
    expectStep("the issue", {"LOT-A 31/12/2570 325.00"});
    const QString back = bringBackFlour(5, issue, "150");
    ASSERT_FALSE(back.isEmpty()) << told();
    EXPECT_EQ(lotsBrought(back), "LOT-A:125@2500.00 LOT-B:25@550.00");
    EXPECT_EQ(lineCost("ZQStkIssRetSub", back), 3050);
    expectStep("the issue's return", {"LOT-B 30/06/2570 25.00", "LOT-A 31/12/2570 450.00"});
    expectStock("475.00 9550.00 LOT-A=450.00 LOT-B=25.00", "0.00 0.00", "the issue's return");
    {
        auto* f = open<I>(I::kCommand);
        ASSERT_NE(f, nullptr);
        find(issue);
        ui().Clear();
        typeCell(grid(f, I::IDC_GRID), I::ColQty, 0, QStringLiteral("100"));
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(QStringLiteral("is used by documents; cannot save"))) << told();
        closeWindows();
    }
    EXPECT_EQ(lotsTaken(issue), "LOT-B:75@1650.00 LOT-A:125@2500.00") << "kept";
    expectStep("the issue lowered, refused", {"LOT-B 30/06/2570 25.00", "LOT-A 31/12/2570 450.00"});
    cancelThroughCommands(CICFrmStockIssueRet::kCommand, QStringLiteral("ZQStkIssueRet"), back);
    EXPECT_EQ(lotsBrought(back), "");
    expectStep("the return cancelled", {"LOT-A 31/12/2570 325.00"});
    expectStock("325.00 6500.00 LOT-A=325.00", "0.00 0.00", "the return cancelled");
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        find(bought);
        ui().Clear();
        typeCell(f->Grid(), P::ColQty, 1, QStringLiteral("2"));
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(
            QStringLiteral("Later documents have taken goods of lot LOT-B that this document brought in; it cannot bring in less than they took")))
            << told();
        closeWindows();
    }
    EXPECT_EQ(lotsBrought(bought), "LOT-A:500@10000.00 LOT-B:300@6600.00") << "kept";
    expectStep("the purchase lowered, refused", {"LOT-A 31/12/2570 325.00"});

    // --- a count's adjustment deleted; the credit note's delete refused ---
    const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kFlour), 325, 300, dec(6));
    ASSERT_FALSE(adjustment.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(adjustment), "LOT-A:25@500.00");
    expectStep("the count", {"LOT-A 31/12/2570 300.00"});
    deleteFound(CICFrmStockAdjust::kCommand, adjustment);
    EXPECT_EQ(lotsTaken(adjustment), "");
    expectStep("the adjustment deleted", {"LOT-A 31/12/2570 325.00"});
    expectStock("325.00 6500.00 LOT-A=325.00", "0.00 0.00", "the adjustment deleted");
    QString said;
    deleteFound(CBILLFrmInvCreditNote::kCommand, note, &said);
    EXPECT_TRUE(said.contains(QStringLiteral("Later documents have taken goods of lot LOT-B that this document brought in"))) << s(said);
    EXPECT_EQ(lotsBrought(note), "LOT-B:75@1650.00") << "kept";
    expectStep("the note's delete refused", {"LOT-A 31/12/2570 325.00"});
    expectStock("325.00 6500.00 LOT-A=325.00", "0.00 0.00", "the note's delete refused");
}

// One lot in both warehouses: a carton line picked from a lot too small
// refused; two transfers of LOT-A, one of them changed to LOT-B; a sale of
// LOT-A in WH02 and a bag of it back there; the sale's cancel refused.
//
// By hand, after the purchase (WH01 LOT-A 500 kg at 20.00, LOT-B 300 kg at 22.00):
//   2nd   4 cartons (400 kg) picked from LOT-B (300 kg): refused with the reason, nothing stored
//   3rd   4 bags and 2 bags of LOT-A to WH02: WH01 650 kg 13,600.00 (LOT-A 350, LOT-B 300),
//         WH02 150 kg 3,000.00, one row of LOT-A in its list; the first changed to LOT-B (100 kg at
//         22.00; the dialog shows LOT-B's own expiry once its number is typed, and says nothing of a
//         date typed, for none was): WH01 650 kg 13,400.00 (LOT-A 450, LOT-B 200), WH02 150 kg 3,200.00 (LOT-A 50,
//         LOT-B 100), its list LOT-B first (it expires first)
//   4th   2 bags of LOT-A sold in WH02 (1,000.00): WH02 100 kg 2,200.00 (LOT-B 100)
//   5th   a bag of it back, into LOT-A at WH02 at 500.00: WH02 125 kg 2,700.00 (LOT-A 25, LOT-B 100);
//         the sale's cancel refused, for the credit note refers to it
TEST_P(FoodMakerLotsTrial40Windows, OneLotInBothWarehousesTransferredTwiceChangedSoldAndGivenBackThere)
{
    const QString bought = purchase();
    ASSERT_FALSE(bought.isEmpty()) << told();
    using B = CBILLFrmBilling;
    {
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, dec(2));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kShop));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("4"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("3000"));
        pickLot(f, grid(f), 0, QStringLiteral("LOT-B"));
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(QStringLiteral("Lot No. [LOT-B] not enough in stock"))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        closeWindows();
    }
    expectStep("the carton sale refused", {"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 500.00"});
    expectStock("800.00 16600.00 LOT-A=500.00 LOT-B=300.00", "0.00 0.00", "the carton sale refused");

    // --- LOT-A to WH02 twice, the first then changed to LOT-B ---
    const QString first = moveToWH02(kFlour, "BAG", "4", QStringLiteral("LOT-A"), dec(3));
    ASSERT_FALSE(first.isEmpty()) << told();
    const QString second = moveToWH02(kFlour, "BAG", "2", QStringLiteral("LOT-A"), dec(3));
    ASSERT_FALSE(second.isEmpty()) << told();
    expectStep("the transfers", {"LOT-B 30/06/2570 300.00", "LOT-A 31/12/2570 350.00"});
    EXPECT_EQ(lotList(kFlour, "WH02"), QStringList{"LOT-A 31/12/2570 150.00"}) << "one row a lot";
    expectStock("650.00 13600.00 LOT-A=350.00 LOT-B=300.00", "150.00 3000.00 LOT-A=150.00", "the transfers");
    {
        using T = CICFrmStockTransfer;
        auto* f = open<CMyEspeciallyFormView>(T::kCommand);
        ASSERT_NE(f, nullptr);
        find(first);
        grid(f, T::IDC_GRID)->Select(T::ColItem, 0);
        ui().Clear();
        QString expiryShown;
        ui().AnswerModal([&expiryShown](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgLotInOut*>(d);
            if (!dlg)
                return int(IDCANCEL);
            ZQFormDriver::TypeField(dlg->m_LotOutEdit, QStringLiteral("LOT-B"));
            ZQFormDriver::TypeField(dlg->m_LotInEdit, QStringLiteral("LOT-B"));
            expiryShown = dlg->m_LotInExpireEdit->GetData().trimmed();
            dlg->OnOK();
            return dlg->Result();
        });
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        // The clerk typed no date: the lot's own shows as soon as its number is
        // typed, and nothing is said of a date typed.
        EXPECT_EQ(s(expiryShown), "30/06/2570") << told();
        EXPECT_FALSE(ui().Messages().join(QLatin1Char('\n')).contains(QStringLiteral("keeps the expiry date"))) << told();
        save("ZQStkTransfer", first);
        close();
    }
    EXPECT_EQ(lotsTaken(first), "LOT-B:100@2200.00");
    EXPECT_EQ(lotsBrought(first), "LOT-B:100@2200.00");
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT DISTINCT ExpireDate FROM ZQLotMaster WHERE DocNo = ?"), {first}), QStringList{"2027/06/30"})
        << "LOT-B's own expiry";
    expectStep("the first transfer changed to LOT-B", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 450.00"});
    EXPECT_EQ(lotList(kFlour, "WH02"), (QStringList{"LOT-B 30/06/2570 100.00", "LOT-A 31/12/2570 50.00"}));
    expectStock("650.00 13400.00 LOT-A=450.00 LOT-B=200.00", "150.00 3200.00 LOT-A=50.00 LOT-B=100.00", "the first transfer changed");

    // --- LOT-A sold in WH02, a bag of it back there ---
    const QString sale = sellFlour(4, "BAG", "2", "750", QStringLiteral("LOT-A"), "WH02");
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(sale), "LOT-A:50@1000.00");
    expectStep("the sale in WH02", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 450.00"});
    expectStock("650.00 13400.00 LOT-A=450.00 LOT-B=200.00", "100.00 2200.00 LOT-B=100.00", "the sale in WH02");
    QString offered;
    const QString note = creditNote(5, sale, "BAG", "1", offered);
    ASSERT_FALSE(note.isEmpty()) << told();
    EXPECT_EQ(s(offered), "LOT-A");
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT WHCode FROM ZQLotMaster WHERE DocNo = ?"), {note})), "WH02") << "back where it was sold";
    EXPECT_EQ(lotsBrought(note), "LOT-A:25@500.00");
    expectStep("the bag back in WH02", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 450.00"});
    expectStock("650.00 13400.00 LOT-A=450.00 LOT-B=200.00", "125.00 2700.00 LOT-A=25.00 LOT-B=100.00", "the bag back in WH02");
    {
        ASSERT_NE(open(B::kCommand), nullptr);
        find(sale);
        ui().Clear();
        removeOnScreen(true);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(QStringLiteral("Other documents refer to this bill; it cannot be cancelled")))
            << told();
        closeWindows();
    }
    EXPECT_EQ(amount("ZQArInvoice", "IsCancel", sale), 0);
    expectStep("the sale's cancel refused", {"LOT-B 30/06/2570 200.00", "LOT-A 31/12/2570 450.00"});
    expectStock("650.00 13400.00 LOT-A=450.00 LOT-B=200.00", "125.00 2700.00 LOT-A=25.00 LOT-B=100.00", "the sale's cancel refused");
}

// A saved line's lot dialog opened to look and closed with OK as it shows
// (F11): it shows the line's lot with what the lot holds counting the
// line's own goods back in it, and the save that follows keeps the line's
// lots as they were, on a sale, an issue, a transfer and a credit note.
//
// By hand, after the purchase (WH01 LOT-A 500 kg at 20.00, LOT-B 300 kg at 22.00) and the four
// documents (LOT-A 400 left at WH01, LOT-B 250), each opened again:
//   sale      a carton of LOT-B: shown LOT-B 350.00 (250 left + its 100); kept LOT-B 100 kg 2,200.00
//   issue     50 kg of LOT-A: shown LOT-A 450.00 (400 left + its 50); kept LOT-A 50 kg 1,000.00
//   transfer  2 bags of LOT-A to WH02: shown LOT-A into LOT-A; kept 50 kg 1,000.00 out and in
//   note      2 bags of the sale back: shown LOT-B; kept into LOT-B 50 kg 1,100.00
//   WH01 650 kg 13,500.00 (LOT-A 400, LOT-B 250), WH02 50 kg 1,000.00 (LOT-A 50)
TEST_P(FoodMakerLotsTrial40Windows, ASavedLinesLotDialogClosedAsShownKeepsItsLots)
{
    const QString bought = purchase();
    ASSERT_FALSE(bought.isEmpty()) << told();
    using B = CBILLFrmBilling;
    using I = CICFrmStockIssue;
    using T = CICFrmStockTransfer;
    using N = ZQNoteForm;
    const QString sale = sellFlour(2, "CTN", "1", "3000", QStringLiteral("LOT-B"));
    const QString issue = issueFlour(3, "50", QStringLiteral("LOT-A"));
    const QString transfer = moveToWH02(kFlour, "BAG", "2", QStringLiteral("LOT-A"), dec(4));
    QString offered;
    const QString note = creditNote(5, sale, "BAG", "2", offered);
    ASSERT_FALSE(sale.isEmpty() || issue.isEmpty() || transfer.isEmpty() || note.isEmpty()) << told();
    const struct {
        const char* name;
        quint32 command;
        const char* table;
        QString no;
        const char* shown;
        std::string kept;
    } cases[] = {
        {"the sale", B::kCommand, "ZQArInvoice", sale, "LOT-B 350.00", "LOT-B:100@2200.00"},
        {"the issue", I::kCommand, "ZQStkIssue", issue, "LOT-A 450.00", "LOT-A:50@1000.00"},
        {"the transfer", T::kCommand, "ZQStkTransfer", transfer, "LOT-A into LOT-A", "LOT-A:50@1000.00 in LOT-A:50@1000.00"},
        {"the credit note", CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", note, "LOT-B", " in LOT-B:50@1100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = qobject_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        find(c.no);
        QString shown;
        ui().AnswerModal([&shown](QDialog* d) {
            if (auto* dlg = qobject_cast<CLIBDlgLotOut*>(d))
                shown = dlg->m_LotNumberEdit->GetData().trimmed() + QLatin1Char(' ') + dlg->GetDlgItemText(1078).trimmed();
            else if (auto* dlg = qobject_cast<CLIBDlgLotInOut*>(d))
                shown = dlg->m_LotOutEdit->GetData().trimmed() + QStringLiteral(" into ") + dlg->m_LotInEdit->GetData().trimmed();
            else if (auto* dlg = qobject_cast<CLIBDlgLotDescription*>(d))
                shown = dlg->m_LotNumberEdit->GetData().trimmed();
            else
                return int(IDCANCEL);
            QTest::keyClick(d, Qt::Key_F11);
            return qobject_cast<CMyBaseDialog*>(d)->Result();
        });
        CBInputListWnd* g = c.command == CBILLFrmInvCreditNote::kCommand ? qobject_cast<N*>(f)->Grid() : f->findChild<CBInputListWnd*>();
        ASSERT_NE(g, nullptr);
        g->Select(0, 0);
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(s(shown), c.shown) << told();
        save(c.table, c.no);
        close();
        const std::string kept = c.command == T::kCommand ? lotsTaken(c.no) + " in " + lotsBrought(c.no)
                                 : c.command == CBILLFrmInvCreditNote::kCommand ? " in " + lotsBrought(c.no)
                                                                                : lotsTaken(c.no);
        EXPECT_EQ(kept, c.kept);
        expectSound(c.name);
    }
    expectStep("all saved again", {"LOT-B 30/06/2570 250.00", "LOT-A 31/12/2570 400.00"});
    expectStock("650.00 13500.00 LOT-A=400.00 LOT-B=250.00", "50.00 1000.00 LOT-A=50.00", "all saved again");
}

ZQ_INSTANTIATE_DB_TEST(FoodMakerLotsTrial40Windows);
