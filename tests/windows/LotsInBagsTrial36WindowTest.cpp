// A rice and flour importer's December through the main window, on fixed
// days: rice (RICE) costed and kept by lot, flour (FLOUR) at its moving
// average, both in kilograms and bought and sold in 25 kg bags and 50 kg
// sacks; the mill US-MILL bills in US dollars without
// VAT, the grocer C1 buys in baht with VAT 7 % added. After every step the
// books check finds the books agreeing (each lot-kept item's lots against
// its stock in each warehouse, the stock account 1150 against the stock,
// every voucher balanced, the supplier in baht at the bill's rate, the
// exchange difference booked), and each figure is the one worked out here
// (stock as "kg value LOT=kg ...", by warehouse).
//
// By hand (rice 1.20 USD a kilogram, 60.00 a sack; flour 0.80, 40.00 a sack; the dollar at 35.50):
//   1st   order: 20 sacks of rice (1,000 kg) and 10 sacks of flour (500 kg) = 1,600.00 USD; no stock, no debt
//   2nd   receipt 1: 12 sacks of rice into LOT-A (expires 2027/12/29) 600 kg x 42.60 = 25,560.00,
//         10 sacks of flour (no lots: only goods costed by lot are kept by lot) 500 kg x 28.40 = 14,200.00
//   3rd   receipt 2: 8 sacks of rice into LOT-B (2027/06/29, before LOT-A) 400 kg = 17,040.00
//         WH01 rice 1,000 kg 42,600.00 (LOT-A 600, LOT-B 400)
//   4th   sale 1: 4 bags of rice from LOT-A (the clerk's lot) at 1,200.00 = 4,800.00 + 336.00;
//         cost 100 x 42.60 = 4,260.00: LOT-A 500
//         sale 2: 150 kg of rice, no lot named: the program takes LOT-B (it expires first) at 48.00
//         = 7,200.00 + 504.00; cost 150 x 42.60 = 6,390.00: LOT-B 250
//         sale 3: 2 sacks of flour at 1,800.00 = 3,600.00 + 252.00; cost 100 x 28.40 = 2,840.00:
//         flour 400 kg 11,360.00
//         WH01 rice 750 kg 31,950.00 (LOT-A 500, LOT-B 250)
//   5th   transfer 1: 4 bags of LOT-A to WH02, still LOT-A there: 100 kg 4,260.00
//         transfer 2: 12 bags (300 kg), the program chooses: LOT-B's 250 kg, then 50 kg of LOT-A;
//         300 x 42.60 = 12,780.00
//         WH01 350 kg 14,910.00 (LOT-A 350); WH02 400 kg 17,040.00 (LOT-A 150, LOT-B 250)
//   6th   sale 4 from WH02: 8 bags (200 kg), no lot named: LOT-B there at 48.00 = 9,600.00 + 672.00;
//         cost 200 x 42.60 = 8,520.00; WH02 200 kg 8,520.00 (LOT-A 150, LOT-B 50)
//   then  receipt 2 mended (still unbilled: a billed receipt is refused with the reason) to 65.00 USD
//         a sack (1.30 a kilogram, 46.15 in baht): LOT-B 400 kg 18,460.00; every line that took
//         LOT-B follows: sale 2 150 x 46.15 = 6,922.50, transfer 2 LOT-B 250 x 46.15 = 11,537.50
//         (its line 13,667.50, the lot it brought into WH02 likewise), sale 4 200 x 46.15 = 9,230.00;
//         WH02 200 kg 8,697.50 (LOT-A 150 6,390.00, LOT-B 50 2,307.50)
//   8th   the mill's bill of both receipts at 35.50: 720.00 + 400.00 + 520.00 = 1,640.00 USD
//         = 58,220.00 owed (Dr 2115 = Cr 2110)
//   10th  1,000.00 USD of it paid at 36.00 = 36,000.00 out; the bill's part at its rate 35,500.00,
//         the exchange loss 500.00 (Dr 2110 35,500.00 + Dr 5480 500.00 = Cr 1110 36,000.00);
//         640.00 USD left = 22,720.00
//   16th  2 bags of sale 1 back on a credit note, into LOT-A they came from, at their cost
//         50 x 42.60 = 2,130.00 (credited 2,400.00 + 168.00): WH01 400 kg 17,040.00 (LOT-A 400)
//   17th  a bag of LOT-A sent back to the mill on a return note against the bill, in dollars at
//         its 35.50: 30.00 USD = 1,065.00; the mill is owed 610.00 USD = 21,655.00;
//         WH01 375 kg 15,975.00 (LOT-A 375)
//   20th  WH01 counted: 350 kg where the books say 375, a bag short, taken from LOT-A at 42.60
//         = 1,065.00: WH01 350 kg 14,910.00
//   21st  10 kg issued from WH01, no lot named: LOT-A at 42.60 = 426.00: WH01 340 kg 14,484.00
//   then  sale 2 cancelled: its 150 kg back into LOT-B at WH01 at 46.15: WH01 490 kg 21,406.50
//         sale 4 changed to 6 bags (150 kg): 50 kg back into LOT-B at WH02: WH02 250 kg 11,005.00

#include "CAPFrmApPayment1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLDlgNoteOther.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockTransfer.h"
#include "CPOFrmStkRefund.h"
#include "ZQNoteForm.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"
#include "ZQCompanyTest.h"
#include "ZQTestPicker.h"

namespace {

const char kMill[] = "US-MILL";
const char kGrocer[] = "C1";
const char kRice[] = "RICE";
const char kFlour[] = "FLOUR";

class LotsInBagsTrial36Windows : public ZQLotsInDollarsDayTest {
protected:
    using Form = CMyEspeciallyFormView;
    static QDate dec(int day) { return QDate(2026, 12, day); }

    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // Several currencies; lots tracked, a lot number used once, returns back at their cost.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1, IsLotTracking = 1, IsLotDuplicate = 0, IsReturnType = 0"));
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram'), ('BAG', 'Bag of 25 kg'),"
                               " ('SACK', 'Sack of 50 kg')"));
        // Rice costed by lot, flour at its moving average; both kept by lot.
        for (const auto& [item, thai, english, costType, price] :
             {std::tuple{kRice, "ข้าวหอมมะลิ", "Jasmine rice", 1, 48}, std::tuple{kFlour, "แป้งสาลี", "Wheat flour", 0, 36}}) {
            Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                                   " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, DefRawWHCode, DefRawShelf,"
                                   " SalePrice1, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
                                   " VALUES (?, ?, ?, 0, ?, 1, 'KG', 'SACK', 'BAG', 'WH01', 'S01', 'WH01', 'S01', 'WH01', 'S01', ?, 0, 1,"
                                   " 1, 0)"),
                {item, QString::fromUtf8(thai), english, costType, price});
            Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'KG', 1, 1, 1),"
                                   " (?, 'BAG', 25, 1, 25), (?, 'SACK', 50, 1, 50)"),
                {item, item, item});
            Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01'),"
                                   " (?, 'WH02', 'S01')"),
                {item, item});
        }
        AddDollarMillAndGrocer(db, kMill, kGrocer);
        Run(db, QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES (?, ?, 'SACK', 60, 0),"
                               " (?, ?, 'SACK', 40, 0)"),
            {kRice, kMill, kFlour, kMill});
    }

    // Both warehouses' rice (or the item given), as lotStock gives them.
    void expectStock(const char* wh1, const char* wh2, const std::string& when, const char* item = kRice)
    {
        EXPECT_EQ(s(lotStock(item, "WH01")), wh1) << when;
        EXPECT_EQ(s(lotStock(item, "WH02")), wh2) << when;
    }
    // The lots a transfer brought into its destination, "LOT:kg@amount" each.
    std::string lotsBrought(const QString& no) { return ZQLotsInDollarsDayTest::lotsBrought(no, 10); }
    double lineCost(const char* table, const QString& no)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {no});
    }

    // The order of the month, dated the 1st: rice and flour in sacks at
    // their dollar prices, the dollar at 35.50. Its number.
    QString order()
    {
        using PO = CPOFrmPurchaseOrder;
        auto* f = open<PO>(PO::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, PO::IDC_DOCNO);
        typeDate(f, PO::IDC_DOCDATE, dec(1));
        typeInto(f, PO::IDC_SUPPLIER, QString::fromLatin1(kMill));
        chooseCode(f, PO::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, PO::IDC_EXCHANGE, QStringLiteral("35.50"));
        const struct {
            const char* item;
            const char* qty;
            const char* price;
        } lines[] = {{kRice, "20", "60"}, {kFlour, "10", "40"}};
        for (int row = 0; row < 2; ++row) {
            typeCell(f->Grid(), PO::ColItem, row, QString::fromLatin1(lines[row].item));
            typeCell(f->Grid(), PO::ColUnit, row, QStringLiteral("SACK"));
            typeCell(f->Grid(), PO::ColQty, row, QString::fromLatin1(lines[row].qty));
            typeCell(f->Grid(), PO::ColPrice, row, QString::fromLatin1(lines[row].price));
        }
        save("ZQPurchaseOrder", no);
        close();
        return no;
    }
    // A receipt of the order on the day, each line of the order it takes
    // (Ctrl+F3) given its sacks and its lot with the expiry typed in the
    // Buddhist year the field shows (no lot: an averaged item). Its number.
    struct Received {
        const char* sacks;
        const char* lot;
        const char* expiry;
    };
    QString receive(const QString& order, int day, const std::vector<Received>& lines)
    {
        using GR = CPOFrmGoodsReceive;
        auto* f = open<GR>(GR::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, GR::IDC_DOCNO);
        typeDate(f, GR::IDC_DOCDATE, dec(day));
        typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kMill));
        AnswerPicker(ui(), {order});
        key(Qt::Key_F3, Qt::ControlModifier);
        EXPECT_EQ(f->Grid()->GetRecordCount(), int(lines.size())) << told();
        EXPECT_EQ(s(f->GetDlgItemText(GR::IDC_EXCHANGE).trimmed()), "35.500000000") << "the order's rate";
        for (int row = 0; row < int(lines.size()); ++row) {
            EXPECT_EQ(s(f->Grid()->GetData(GR::ColUnit, row).trimmed()), "SACK") << told();
            typeCell(f->Grid(), GR::ColQty, row, QString::fromLatin1(lines[size_t(row)].sacks));
            if (!lines[size_t(row)].lot)
                continue; // an averaged item keeps no lots
            f->Grid()->Select(GR::ColItem, row);
            ZQAnswerLotIn(ui(), QString::fromLatin1(lines[size_t(row)].lot), QString::fromLatin1(lines[size_t(row)].expiry));
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        }
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // A stored receipt found on its form, its first line's price typed over
    // (dollars a sack) and saved; its window closed.
    void reprice(const QString& receipt, const char* price)
    {
        using GR = CPOFrmGoodsReceive;
        auto* f = open<GR>(GR::kCommand);
        ASSERT_NE(f, nullptr);
        find(receipt);
        typeCell(f->Grid(), GR::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", receipt);
        close();
    }
    // A sale to the grocer on the day: one line of the item in the unit,
    // from the warehouse, at the price; from the lot the clerk picks from
    // its dialog's list (none: the program takes the lots), the lots the
    // list offered to offered. Its number.
    QString sell(int day, const char* item, const char* unit, const char* qty, const char* price, const QString& lot = QString(),
                 const char* wh = "WH01", QStringList* offered = nullptr)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = typeSaleLine(dec(day), kGrocer, item, wh, unit, qty, price, no);
        if (!f)
            return QString();
        if (!lot.isEmpty()) {
            grid(f)->Select(B::ColItem, 0);
            ZQAnswerLotPicked(ui(), lot, offered);
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        }
        save("ZQArInvoice", no);
        close();
        return no;
    }
};

} // namespace

TEST_P(LotsInBagsTrial36Windows, RiceAndFlourInBagsAndSacksByLotBoughtInDollarsMovedSoldReturnedCountedAndMended)
{
    const QString po = order();
    ASSERT_FALSE(po.isEmpty()) << told();
    EXPECT_EQ(amount("ZQPurchaseOrder", "TotalAmount", po), 1600) << told();
    expectSound("the order");
    expectStock("0.00 0.00", "0.00 0.00", "the order moves no stock");

    // --- two receipts, rice in two lots ---
    const QString receipt1 = receive(po, 2, {{"12", "LOT-A", "29/12/2570"}, {"10", nullptr, nullptr}});
    ASSERT_FALSE(receipt1.isEmpty()) << told();
    expectSound("receipt 1");
    EXPECT_EQ(voucher(receipt1), (QStringList{"1150 39760.00", "2115 -39760.00"}));
    expectStock("600.00 25560.00 LOT-A=600.00", "0.00 0.00", "receipt 1");
    expectStock("500.00 14200.00", "0.00 0.00", "receipt 1", kFlour);
    const QString receipt2 = receive(po, 3, {{"8", "LOT-B", "29/06/2570"}});
    ASSERT_FALSE(receipt2.isEmpty()) << told();
    expectSound("receipt 2");
    expectStock("1000.00 42600.00 LOT-A=600.00 LOT-B=400.00", "0.00 0.00", "receipt 2");
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT DISTINCT ExpireDate FROM ZQLotMaster WHERE LotNumber = 'LOT-B'")), QStringList{"2027/06/29"})
        << "the Buddhist year typed is kept as the year of the era";
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {po}), 0);

    // --- sales at the port: bags from the clerk's lot, kilograms and sacks from the program's ---
    QStringList offered;
    const QString sale1 = sell(4, kRice, "BAG", "4", "1200", QStringLiteral("LOT-A"), "WH01", &offered);
    ASSERT_FALSE(sale1.isEmpty()) << told();
    EXPECT_EQ(offered, (QStringList{"LOT-B", "LOT-A"})) << "the lot that expires first comes first";
    expectSound("sale 1");
    EXPECT_EQ(lotsTaken(sale1), "LOT-A:100@4260.00");
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale1), 4260);
    const QString sale2 = sell(4, kRice, "KG", "150", "48");
    ASSERT_FALSE(sale2.isEmpty()) << told();
    expectSound("sale 2");
    EXPECT_EQ(lotsTaken(sale2), "LOT-B:150@6390.00") << "the lot that expires first";
    const QString sale3 = sell(4, kFlour, "SACK", "2", "1800");
    ASSERT_FALSE(sale3.isEmpty()) << told();
    expectSound("sale 3");
    EXPECT_EQ(lotsTaken(sale3), "") << "flour keeps no lots";
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale3), 2840);
    expectStock("750.00 31950.00 LOT-A=500.00 LOT-B=250.00", "0.00 0.00", "the sales");
    expectStock("400.00 11360.00", "0.00 0.00", "the sales", kFlour);

    // --- to the town: LOT-A the clerk's, then the program's lots ---
    const QString transfer1 = moveToWH02(kRice, "BAG", "4", QStringLiteral("LOT-A"), dec(5));
    ASSERT_FALSE(transfer1.isEmpty()) << told();
    expectSound("transfer 1");
    EXPECT_EQ(lotsTaken(transfer1), "LOT-A:100@4260.00");
    EXPECT_EQ(lotsBrought(transfer1), "LOT-A:100@4260.00");
    const QString transfer2 = moveToWH02(kRice, "BAG", "12", QString(), dec(5));
    ASSERT_FALSE(transfer2.isEmpty()) << told();
    expectSound("transfer 2");
    EXPECT_EQ(lotsTaken(transfer2), "LOT-B:250@10650.00 LOT-A:50@2130.00") << "expiry order";
    EXPECT_EQ(lotsBrought(transfer2), "LOT-B:250@10650.00 LOT-A:50@2130.00");
    EXPECT_EQ(lineCost("ZQStkTransfSub", transfer2), 12780);
    expectStock("350.00 14910.00 LOT-A=350.00", "400.00 17040.00 LOT-A=150.00 LOT-B=250.00", "the transfers");

    // --- a sale in the town, the program's lots there ---
    const QString sale4 = sell(6, kRice, "BAG", "8", "1200", QString(), "WH02");
    ASSERT_FALSE(sale4.isEmpty()) << told();
    expectSound("sale 4");
    EXPECT_EQ(lotsTaken(sale4), "LOT-B:200@8520.00");
    expectStock("350.00 14910.00 LOT-A=350.00", "200.00 8520.00 LOT-A=150.00 LOT-B=50.00", "sale 4");

    // --- receipt 2's price mended: LOT-B and every line that took it follow ---
    reprice(receipt2, "65");
    ASSERT_FALSE(HasFatalFailure());
    expectSound("receipt 2 mended");
    EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", receipt2), 18460) << told();
    EXPECT_EQ(lotsTaken(sale2), "LOT-B:150@6922.50");
    EXPECT_EQ(lineCost("ZQArInvoiceSub", sale2), 6922.5);
    EXPECT_EQ(lotsTaken(transfer2), "LOT-B:250@11537.50 LOT-A:50@2130.00");
    EXPECT_EQ(lotsBrought(transfer2), "LOT-B:250@11537.50 LOT-A:50@2130.00") << "the lots it brought into the town follow";
    EXPECT_EQ(lineCost("ZQStkTransfSub", transfer2), 13667.5);
    EXPECT_EQ(lotsTaken(sale4), "LOT-B:200@9230.00");
    expectStock("350.00 14910.00 LOT-A=350.00", "200.00 8697.50 LOT-A=150.00 LOT-B=50.00", "receipt 2 mended");

    // --- the mill's bill of both receipts at 35.50 ---
    QString bill;
    {
        using IR = CPOFrmInvoiceReceive;
        auto* f = open<IR>(IR::kCommand);
        ASSERT_NE(f, nullptr);
        bill = drawNumber(f, IR::IDC_DOCNO);
        typeDate(f, IR::IDC_DOCDATE, dec(8));
        typeInto(f, IR::IDC_SUPPLIER, QString::fromLatin1(kMill));
        AnswerPicker(ui(), {receipt1, receipt2});
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 3) << told();
        save("ZQAPInvoice", bill);
        close();
    }
    expectSound("the bill");
    EXPECT_EQ(amount("ZQAPInvoice", "TotalAmount", bill), 1640);
    EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", bill), 58220);
    EXPECT_EQ(voucher(bill), (QStringList{"2110 -58220.00", "2115 58220.00"}));
    EXPECT_EQ(supplier(kMill), 58220) << "its 1,640.00 USD on its card in baht at the bill's rate";

    // --- 1,000.00 USD paid at 36.00 ---
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, dec(10));
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kMill));
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, P::IDC_EXCHANGERATE, QStringLiteral("36"));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QStringLiteral("1000"));
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed()), "1,000.00") << told();
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_PROFIT).trimmed()), "-500.00");
        answerCash(QStringLiteral("1000"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
        expectSound("the payment");
        EXPECT_EQ(voucher(no), (QStringList{"1110 -36000.00", "2110 35500.00", "5480 500.00"}));
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 640);
        EXPECT_EQ(supplier(kMill), 22720) << "its 640.00 USD at the bill's rate";
        EXPECT_NEAR(ledger("2110"), -22720, 0.005) << "640.00 USD at the bill's 35.50";
    }

    // --- two bags of sale 1 back, into the lot they came from ---
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, dec(16));
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kGrocer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kRice));
        typeCell(n->Grid(), N::ColInvoice, 0, sale1);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("2"));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColUnit, 0).trimmed()), "BAG") << told();
        n->Grid()->Select(N::ColItem, 0);
        QString offered;
        ZQAnswerLotAsOffered(ui(), offered);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(s(offered), "LOT-A") << "the lot the sale took; " << told();
        save("ZQCreditNote", no);
        close();
        expectSound("the credit note");
        EXPECT_EQ(amount("ZQCreditNote", "SumOfItemAmount", no), 2400) << told();
        EXPECT_EQ(lineCost("ZQCreditNoteSub", no), 2130) << "back at their cost";
        EXPECT_EQ(voucher(no), (QStringList{"1130 -2568.00", "1150 2130.00", "2160 168.00", "4100 2400.00", "5100 -2130.00"}));
        expectStock("400.00 17040.00 LOT-A=400.00", "200.00 8697.50 LOT-A=150.00 LOT-B=50.00", "the credit note");
    }

    // --- a bag of LOT-A back to the mill against its bill, in its dollars ---
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CPOFrmStkRefund::kCommand);
        ASSERT_NE(n, nullptr);
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, dec(17));
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kMill));
        typeInto(n, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeCell(n->InvoiceGrid(), N::InvNo, 0, bill);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kRice));
        typeCell(n->Grid(), N::ColInvoice, 0, bill);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BAG"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        n->Grid()->Select(N::ColItem, 0);
        ZQAnswerLotOut(ui(), QStringLiteral("LOT-A"));
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        typeOtherMoney<CBILLDlgNoteOther>(n, QStringLiteral("USD"), QStringLiteral("35.50"));
        save("ZQStkRefund", no);
        close();
        expectSound("the return to the mill");
        EXPECT_EQ(lotsTaken(no), "LOT-A:25@1065.00") << told();
        EXPECT_EQ(supplier(kMill), 21655) << "its 610.00 USD at the bill's rate";
        EXPECT_NEAR(ledger("2110"), -21655, 0.005) << "610.00 USD at the bill's 35.50";
        expectStock("375.00 15975.00 LOT-A=375.00", "200.00 8697.50 LOT-A=150.00 LOT-B=50.00", "the return to the mill");
    }

    // --- the port counted: a bag short ---
    {
        const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kRice), 375, 350, dec(20));
        ASSERT_FALSE(adjustment.isEmpty()) << told();
        expectSound("the count");
        EXPECT_EQ(lotsTaken(adjustment), "LOT-A:25@1065.00");
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjustment}), 1065);
        expectStock("350.00 14910.00 LOT-A=350.00", "200.00 8697.50 LOT-A=150.00 LOT-B=50.00", "the count");
    }

    // --- 10 kg issued, no lot named ---
    const QString issue = issueGoods(int(QDate::currentDate().daysTo(dec(21))), kRice, "10", "KG");
    ASSERT_FALSE(issue.isEmpty()) << told();
    expectSound("the issue");
    EXPECT_EQ(lotsTaken(issue), "LOT-A:10@426.00");
    expectStock("340.00 14484.00 LOT-A=340.00", "200.00 8697.50 LOT-A=150.00 LOT-B=50.00", "the issue");

    // --- sale 2 cancelled, sale 4 changed to fewer bags ---
    cancelThroughCommands(CBILLFrmBilling::kCommand, QStringLiteral("ZQArInvoice"), sale2);
    expectSound("sale 2 cancelled");
    expectStock("490.00 21406.50 LOT-A=340.00 LOT-B=150.00", "200.00 8697.50 LOT-A=150.00 LOT-B=50.00", "sale 2 cancelled");
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(sale4);
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("6"));
        save("ZQArInvoice", sale4);
        close();
    }
    expectSound("sale 4 changed");
    EXPECT_EQ(lotsTaken(sale4), "LOT-B:150@6922.50") << told();
    EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", sale4), 7704);
    expectStock("490.00 21406.50 LOT-A=340.00 LOT-B=150.00", "250.00 11005.00 LOT-A=150.00 LOT-B=100.00", "sale 4 changed");

    // --- the stock costed again from its first movement: every figure as it was ---
    recalculateStock();
    expectSound("the recalculation");
    expectStock("490.00 21406.50 LOT-A=340.00 LOT-B=150.00", "250.00 11005.00 LOT-A=150.00 LOT-B=100.00", "the recalculation");
    EXPECT_EQ(lotsBrought(transfer2), "LOT-B:250@11537.50 LOT-A:50@2130.00");
    EXPECT_EQ(lotsTaken(sale4), "LOT-B:150@6922.50");
    expectStock("400.00 11360.00", "0.00 0.00", "the recalculation", kFlour);
}

// The program's lots of a transfer sold on and given back in the town, then
// the transfer lowered and the purchase of its lots mended: the lots it
// brought in, and the lines that took from them there, follow each change.
//
// By hand: receipt 1 LOT-A 600 kg at 42.60, receipt 2 LOT-B 400 kg (expires first) at 42.60.
//   5th   20 bags (500 kg) to WH02, the program's lots: LOT-B 400 (17,040.00), LOT-A 100 (4,260.00)
//   6th   2 sacks (100 kg) sold in WH02: LOT-B there, 4,260.00; WH02 400 kg 17,040.00 (LOT-A 100, LOT-B 300)
//   7th   a bag of it back: into LOT-B at WH02 at 1,065.00; WH02 425 kg 18,105.00 (LOT-A 100, LOT-B 325)
//   then  the transfer lowered to 16 bags (400 kg): all of LOT-B, none of LOT-A now;
//         WH02 325 kg 13,845.00 (LOT-B 325), WH01 600 kg 25,560.00 (LOT-A 600)
//   then  receipt 2 mended to 65.00 USD a sack (46.15 a kilogram): the transfer 400 x 46.15 = 18,460.00,
//         the sale 100 x 46.15 = 4,615.00, the bag back at what the sale took it at, 25 x 46.15
//         = 1,153.75 (Dr 1150 = Cr 5100); WH02 325 kg 14,998.75, WH01 as it was
TEST_P(LotsInBagsTrial36Windows, AProgramChosenTransferSoldOnInTheTownThenLoweredAndItsPurchaseMendedKeepsEveryLotsCost)
{
    const QString po = order();
    ASSERT_FALSE(po.isEmpty()) << told();
    ASSERT_FALSE(receive(po, 2, {{"12", "LOT-A", "29/12/2570"}, {"10", nullptr, nullptr}}).isEmpty()) << told();
    const QString receipt2 = receive(po, 3, {{"8", "LOT-B", "29/06/2570"}});
    ASSERT_FALSE(receipt2.isEmpty()) << told();

    const QString transfer = moveToWH02(kRice, "BAG", "20", QString(), dec(5));
    ASSERT_FALSE(transfer.isEmpty()) << told();
    expectSound("the transfer");
    EXPECT_EQ(lotsBrought(transfer), "LOT-B:400@17040.00 LOT-A:100@4260.00");
    const QString sale = sell(6, kRice, "SACK", "2", "2400", QString(), "WH02");
    ASSERT_FALSE(sale.isEmpty()) << told();
    expectSound("the sale in the town");
    EXPECT_EQ(lotsTaken(sale), "LOT-B:100@4260.00");
    QString note;
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        note = drawNumber(n, N::IDC_DOCNO);
        const QString& no = note;
        typeDate(n, N::IDC_DOCDATE, dec(7));
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kGrocer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kRice));
        typeCell(n->Grid(), N::ColInvoice, 0, sale);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BAG"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        n->Grid()->Select(N::ColItem, 0);
        QString offered;
        ZQAnswerLotAsOffered(ui(), offered);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(s(offered), "LOT-B") << "the lot the sale took; " << told();
        save("ZQCreditNote", no);
        close();
    }
    expectSound("the bag back");
    expectStock("500.00 21300.00 LOT-A=500.00", "425.00 18105.00 LOT-A=100.00 LOT-B=325.00", "the bag back");

    {
        using T = CICFrmStockTransfer;
        auto* t = open<CMyEspeciallyFormView>(T::kCommand);
        ASSERT_NE(t, nullptr);
        find(transfer);
        typeCell(grid(t, T::IDC_GRID), T::ColQty, 0, QStringLiteral("16"));
        save("ZQStkTransfer", transfer);
        close();
    }
    expectSound("the transfer lowered");
    EXPECT_EQ(lotsBrought(transfer), "LOT-B:400@17040.00") << told();
    expectStock("600.00 25560.00 LOT-A=600.00", "325.00 13845.00 LOT-B=325.00", "the transfer lowered");

    reprice(receipt2, "65");
    ASSERT_FALSE(HasFatalFailure());
    expectSound("receipt 2 mended");
    EXPECT_EQ(lotsBrought(transfer), "LOT-B:400@18460.00") << told();
    EXPECT_EQ(lineCost("ZQStkTransfSub", transfer), 18460);
    EXPECT_EQ(lotsTaken(sale), "LOT-B:100@4615.00");
    EXPECT_EQ(lineCost("ZQCreditNoteSub", note), 1153.75) << "back at what the sale took it at";
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Amount) FROM ZQLotMaster WHERE DocNo = ? AND TransType = 5"), {note}), 1153.75);
    EXPECT_EQ(voucher(note), (QStringList{"1130 -1284.00", "1150 1153.75", "2160 84.00", "4100 1200.00", "5100 -1153.75"}));
    expectStock("600.00 25560.00 LOT-A=600.00", "325.00 14998.75 LOT-B=325.00", "receipt 2 mended");

    recalculateStock();
    expectSound("the recalculation");
    expectStock("600.00 25560.00 LOT-A=600.00", "325.00 14998.75 LOT-B=325.00", "the recalculation");
}

ZQ_INSTANTIATE_DB_TEST(LotsInBagsTrial36Windows);
