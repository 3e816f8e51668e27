// An importer's month on the sample company, every step through the main
// window: rice bought from a mill in US dollars, kept by lot in kilograms
// and sold in 25 kg bags too, held in two warehouses. After every step each
// figure is the one worked out by hand below and the books check finds the
// books agreeing with themselves.
//
// By hand: the mill US-MILL bills in US dollars without VAT; the grocer C1
// buys in baht with VAT 7% added. Rice (RICE) is costed by lot.
//   order        1,000 kg at 1.20 USD = 1,200.00 USD at 35.50        (no stock, no debt)
//   receipt 1      625 kg into LOT-A (expires 2027/12/29) at 42.60 = 26,625.00 THB
//   receipt 2      375 kg into LOT-B (expires 2027/06/29) at 42.60 = 15,975.00 THB
//                WH01 1,000 kg = 42,600.00: LOT-A 625, LOT-B 375
//   the mill's bill of both receipts at 35.50: 1,200.00 USD = 42,600.00 THB owed
//                Dr 2115 (goods received, not billed) 42,600.00 = Cr 2110 42,600.00
//   payment at 36.00: 1,200.00 USD = 43,200.00 THB out, exchange loss 600.00
//                Dr 2110 42,600.00 + Dr 5480 600.00 = Cr 1110 43,200.00; the mill is owed nothing
//   transfer     100 kg of LOT-A from WH01 to WH02, still LOT-A there, at 42.60 = 4,260.00
//                WH01 900 kg = 38,340.00 (LOT-A 525, LOT-B 375); WH02 100 kg = 4,260.00 (LOT-A 100)
//   sales order  300 kg at 48.00 = 14,400.00 + VAT 1,008.00 = 15,408.00 (no stock moves)
//   invoice of the order, 300 kg of LOT-A from WH01: 15,408.00 owed; cost 300 x 42.60 = 12,780.00
//                Dr 1130 15,408.00 = Cr 4100 14,400.00 + Cr 2160 1,008.00; Dr 5100 12,780.00 = Cr 1150 12,780.00
//                WH01 600 kg = 25,560.00 (LOT-A 225, LOT-B 375)
//   credit note  2 bags (50 kg) back into LOT-A at their cost 42.60 = 2,130.00,
//                credited at 48.00: 2,400.00 + VAT 168.00 = 2,568.00; the grocer owes 12,840.00
//                Dr 4100 2,400.00 + Dr 2160 168.00 = Cr 1130 2,568.00; Dr 1150 2,130.00 = Cr 5100 2,130.00
//                WH01 650 kg = 27,690.00 (LOT-A 275, LOT-B 375)
//   count        WH01 holds 25 bags where the books say 26: one bag (25 kg) short,
//                taken from the lot that expires first, LOT-B, at 42.60 = 1,065.00
//                WH01 625 kg = 26,625.00 (LOT-A 275, LOT-B 350); WH02 100 kg = 4,260.00
// The trial balance at the end (debit less credit):
//   1110 -43,200.00   1130 12,840.00   1150 30,885.00 (42,600.00 - 12,780.00 + 2,130.00 - 1,065.00)
//   2110 0.00   2115 0.00   2160 -840.00   4100 -12,000.00   5100 10,650.00   5480 600.00
//   and the count's loss 1,065.00 on the adjustment's account.

#include "CAPFrmApPayment1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmSaleOrder.h"
#include "CICFrmStockAdjust.h"
#include "CICFrmStockTransfer.h"
#include "CLIBDlgSetListTax.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQBuyingFormView.h"
#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"
#include "ZQNoteForm.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

namespace {

const char kMill[] = "US-MILL";
const char kGrocer[] = "C1";
const char kRice[] = "RICE";

class ImporterMonthWindows : public ZQLotsInDollarsDayTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // Several currencies; lots tracked, a lot number used once, returns
        // back at their cost.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1, IsLotTracking = 1, IsLotDuplicate = 0, IsReturnType = 0"));
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram'), ('BAG', 'Bag of 25 kg')"));
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                           " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, DefRawWHCode, DefRawShelf,"
                           " SalePrice1, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
                           " VALUES (?, 'ข้าวหอมมะลิ', 'Jasmine rice', 0, 1, 1, 'KG', 'KG', 'KG', 'WH01', 'S01', 'WH01', 'S01', 'WH01',"
                           " 'S01', 48, 0, 1, 1, 0)"),
            {kRice});
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'KG', 1, 1, 1),"
                           " (?, 'BAG', 25, 1, 25)"),
            {kRice, kRice});
        Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01'), (?, 'WH02', 'S01')"),
            {kRice, kRice});
        AddDollarMillAndGrocer(db, kMill, kGrocer);
        Run(db, QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES (?, ?, 'KG', 1.2, 0)"),
            {kRice, kMill});
    }
    // --- what the test reads ---
    double millOwesUsd() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {kMill}); }
    double grocerOwes() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kGrocer}); }
    // What the ledger's vouchers leave on an account, debit less credit.
    double ledger(const char* account)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = ? AND IsCancel = 0"),
                      {QString::fromLatin1(account)});
    }
    void expectStock(const char* wh1, const char* wh2, const std::string& when)
    {
        EXPECT_EQ(s(lotStock(kRice, "WH01")), wh1) << when;
        EXPECT_EQ(s(lotStock(kRice, "WH02")), wh2) << when;
    }
};

} // namespace

TEST_P(ImporterMonthWindows, RiceBoughtInDollarsByLotIsReceivedBilledPaidMovedSoldReturnedAndCountedToTheSatang)
{
    // --- the order: 1,000 kg at 1.20 USD, the dollar at 35.50 ---
    QString order;
    {
        SCOPED_TRACE("purchase order");
        using PO = CPOFrmPurchaseOrder;
        auto* f = open<PO>(PO::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, PO::IDC_DOCNO);
        typeInto(f, PO::IDC_SUPPLIER, QString::fromLatin1(kMill));
        chooseCode(f, PO::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, PO::IDC_EXCHANGE, QStringLiteral("35.50"));
        typeCell(f->Grid(), PO::ColItem, 0, QString::fromLatin1(kRice));
        typeCell(f->Grid(), PO::ColQty, 0, QStringLiteral("1000"));
        typeCell(f->Grid(), PO::ColPrice, 0, QStringLiteral("1.20"));
        save("ZQPurchaseOrder", order);
        EXPECT_EQ(amount("ZQPurchaseOrder", "TotalAmount", order), 1200) << told();
        EXPECT_EQ(amount("ZQPurchaseOrder", "ExchangeRate", order), 35.5);
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQPurchaseOrder WHERE DocNo = ?"), {order})), "USD");
        close();
        expectSound("the purchase order");
        expectStock("0.00 0.00", "0.00 0.00", "the order moves no stock");
        EXPECT_EQ(millOwesUsd(), 0);
    }

    // --- the order comes in two receipts, one lot each ---
    const struct {
        const char* qty;
        const char* lot;
        const char* expiry;
        const char* wh1;
        QStringList voucher;
    } receipts[] = {{"625", "LOT-A", "29/12/2570", "625.00 26625.00 LOT-A=625.00", {"1150 26625.00", "2115 -26625.00"}},
                    {"375", "LOT-B", "29/06/2570", "1000.00 42600.00 LOT-A=625.00 LOT-B=375.00",
                     {"1150 15975.00", "2115 -15975.00"}}};
    QStringList received;
    for (const auto& r : receipts) {
        SCOPED_TRACE(r.lot);
        using GR = CPOFrmGoodsReceive;
        auto* f = open<GR>(GR::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, 1023);
        typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kMill));
        AnswerPicker(ui(), {order});
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(s(f->GetDlgItemText(GR::IDC_EXCHANGE).trimmed()), "35.500000000") << "the order's rate";
        typeCell(f->Grid(), GR::ColQty, 0, QString::fromLatin1(r.qty));
        f->Grid()->Select(GR::ColItem, 0);
        ZQAnswerLotIn(ui(), QString::fromLatin1(r.lot), QString::fromLatin1(r.expiry));
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        save("ZQAPInvoice", no);
        close();
        received << no;
        expectSound("the goods receipt");
        EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", no), r.voucher.at(0).section(QLatin1Char(' '), 1).toDouble()) << told();
        EXPECT_EQ(voucher(no), r.voucher);
        expectStock(r.wh1, "0.00 0.00", "after the receipt");
        EXPECT_EQ(millOwesUsd(), 0) << "a goods receipt is no debt";
    }
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 0);
    EXPECT_NEAR(ledger("1150"), 42600, 0.005);
    EXPECT_NEAR(ledger("2115"), -42600, 0.005);

    // --- the mill's bill of both receipts at 35.50 ---
    QString bill;
    {
        SCOPED_TRACE("the mill's bill");
        using IR = CPOFrmInvoiceReceive;
        auto* f = open<IR>(IR::kCommand);
        ASSERT_NE(f, nullptr);
        bill = drawNumber(f, 1023);
        typeInto(f, IR::IDC_SUPPLIER, QString::fromLatin1(kMill));
        AnswerPicker(ui(), received);
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
        save("ZQAPInvoice", bill);
        EXPECT_EQ(amount("ZQAPInvoice", "TotalAmount", bill), 1200) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "TaxAmount", bill), 0);
        EXPECT_EQ(amount("ZQAPInvoice", "ExchangeRate", bill), 35.5);
        EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", bill), 42600);
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 1200);
        close();
        expectSound("the mill's bill");
        EXPECT_EQ(voucher(bill), (QStringList{"2110 -42600.00", "2115 42600.00"}));
        EXPECT_EQ(millOwesUsd(), 1200);
        EXPECT_NEAR(ledger("2110"), -42600, 0.005) << "the mill is owed 42,600.00 THB";
        expectStock("1000.00 42600.00 LOT-A=625.00 LOT-B=375.00", "0.00 0.00", "the bill moves no stock");
    }

    // --- paid at 36.00 ---
    {
        SCOPED_TRACE("payment");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kMill));
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, P::IDC_EXCHANGERATE, QStringLiteral("36"));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed()), "1,200.00") << "the bill's own dollars";
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_PROFIT).trimmed()), "-600.00");
        answerCash(QStringLiteral("1200"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        EXPECT_EQ(amount("ZQPayment", "TotalAmount", no), 1200);
        EXPECT_EQ(amount("ZQPayment", "SumHomeAmount2", no), 43200);
        EXPECT_EQ(amount("ZQPayment", "ExchangeProfit", no), -600);
        close();
        expectSound("the payment");
        EXPECT_EQ(voucher(no), (QStringList{"1110 -43200.00", "2110 42600.00", "5480 600.00"}));
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 0);
        EXPECT_EQ(millOwesUsd(), 0);
        EXPECT_NEAR(ledger("2110"), 0, 0.005) << "nothing owed in baht either";
        expectStock("1000.00 42600.00 LOT-A=625.00 LOT-B=375.00", "0.00 0.00", "the payment moves no stock");
    }

    // --- 100 kg of LOT-A to the other warehouse, still LOT-A there ---
    {
        SCOPED_TRACE("transfer");
        const QString no = moveToWH02(kRice, nullptr, "100", QStringLiteral("LOT-A"));
        ASSERT_FALSE(no.isEmpty()) << told();
        expectSound("the transfer");
        EXPECT_EQ(voucher(no), QStringList()) << "the stock stays on its account at its cost";
        expectStock("900.00 38340.00 LOT-A=525.00 LOT-B=375.00", "100.00 4260.00 LOT-A=100.00", "after the transfer");
    }

    // --- the grocer's order of 300 kg at 48.00 ---
    QString saleOrder;
    {
        SCOPED_TRACE("sales order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        saleOrder = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kGrocer));
        typeCell(grid(f), O::ColItem, 0, QString::fromLatin1(kRice));
        typeCell(grid(f), O::ColQty, 0, QStringLiteral("300"));
        typeCell(grid(f), O::ColPrice, 0, QStringLiteral("48"));
        save("ZQSaleOrder", saleOrder);
        EXPECT_EQ(amount("ZQSaleOrder", "TotalAmount", saleOrder), 15408) << told();
        close();
        expectSound("the sales order");
        expectStock("900.00 38340.00 LOT-A=525.00 LOT-B=375.00", "100.00 4260.00 LOT-A=100.00", "the order moves no stock");
        EXPECT_EQ(grocerOwes(), 0);
    }

    // --- the invoice of the order, from LOT-A of WH01 ---
    QString invoice;
    {
        SCOPED_TRACE("invoice");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        invoice = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kGrocer));
        AnswerPicker(ui(), {saleOrder});
        // Ctrl+F3 takes the order and then shows the output tax: left as proposed.
        ui().AnswerModal([](QDialog* d) { return qobject_cast<CLIBDlgSetListTax*>(d) ? int(IDCANCEL) : int(IDCANCEL); });
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
        EXPECT_EQ(grid(f)->GetData(B::ColQty, 0).trimmed().remove(QLatin1Char(',')).toDouble(), 300);
        EXPECT_EQ(s(grid(f)->GetData(B::ColWH, 0).trimmed()), "WH01");
        grid(f)->Select(B::ColItem, 0);
        ZQAnswerLotOut(ui(), QStringLiteral("LOT-A"));
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        save("ZQArInvoice", invoice);
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", invoice), 14400) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 1008);
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", invoice), 15408);
        close();
        expectSound("the invoice");
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {saleOrder}), 0);
        EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {invoice}), 12780, 0.005);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(LotQty) FROM ZQLotOut WHERE DocNo = ?"), {invoice}), 300);
        EXPECT_EQ(voucher(invoice), (QStringList{"1130 15408.00", "1150 -12780.00", "2160 -1008.00", "4100 -14400.00", "5100 12780.00"}));
        EXPECT_EQ(grocerOwes(), 15408);
        expectStock("600.00 25560.00 LOT-A=225.00 LOT-B=375.00", "100.00 4260.00 LOT-A=100.00", "after the invoice");
    }

    // --- two bags back on a credit note, into LOT-A at their cost ---
    {
        SCOPED_TRACE("credit note");
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kGrocer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kRice));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("2"));
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BAG"));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "1,200.00") << "a bag at the invoice's 48.00 a kilogram; " << told();
        n->Grid()->Select(N::ColItem, 0);
        QString offeredLot;
        ZQAnswerLotAsOffered(ui(), offeredLot);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(s(offeredLot), "LOT-A") << "the lot the invoice took; " << told();
        save("ZQCreditNote", no);
        EXPECT_EQ(amount("ZQCreditNote", "SumOfItemAmount", no), 2400) << told();
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", no), 2568);
        EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {no}), 2130, 0.005)
            << "back at their cost, not at the 2,400.00 credited";
        close();
        expectSound("the credit note");
        EXPECT_EQ(voucher(no), (QStringList{"1130 -2568.00", "1150 2130.00", "2160 168.00", "4100 2400.00", "5100 -2130.00"}));
        EXPECT_EQ(grocerOwes(), 12840);
        expectStock("650.00 27690.00 LOT-A=275.00 LOT-B=375.00", "100.00 4260.00 LOT-A=100.00", "after the credit note");
    }

    // --- WH01 counted in bags: 25 where the books say 26; one bag short ---
    QString adjustment;
    {
        SCOPED_TRACE("count and adjustment");
        adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kRice), 650, 625);
        ASSERT_FALSE(adjustment.isEmpty()) << told();
        expectSound("the count's adjustment");
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE DocNo = ?"), {adjustment})), "LOT-B")
            << "the lot that expires first";
        const double value = number(QStringLiteral("SELECT SUM(Amount) FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjustment});
        EXPECT_NEAR(value, 1065, 0.005) << "a bag at 42.60 a kilogram";
        EXPECT_NEAR(number(QStringLiteral("SELECT SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {adjustment}), 1065, 0.005);
        const QStringList lines = voucher(adjustment);
        ASSERT_EQ(lines.size(), 2) << lines.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(s(lines.at(0)), "1150 -1065.00");
        EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" 1065.00"))) << lines.at(1).toStdString();
        expectStock("625.00 26625.00 LOT-A=275.00 LOT-B=350.00", "100.00 4260.00 LOT-A=100.00", "after the count");
    }

    // --- the trial balance of the month ---
    const struct {
        const char* account;
        double balance;
    } trial[] = {{"1110", -43200}, {"1130", 12840}, {"1150", 30885}, {"2110", 0},   {"2115", 0},
                 {"2160", -840},   {"4100", -12000}, {"5100", 10650}, {"5480", 600}};
    double named = 0;
    for (const auto& t : trial) {
        EXPECT_NEAR(ledger(t.account), t.balance, 0.005) << t.account;
        named += t.balance;
    }
    // What is left is the count's loss, on the adjustment's own account, and the ledger balances.
    const double total = number(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsCancel = 0"));
    EXPECT_NEAR(total, 0, 0.005) << "the trial balance balances";
    EXPECT_NEAR(total - named, 1065, 0.005) << "the count's loss";
    EXPECT_EQ(millOwesUsd(), 0);
    EXPECT_EQ(grocerOwes(), 12840);
}

ZQ_INSTANTIATE_DB_TEST(ImporterMonthWindows);
