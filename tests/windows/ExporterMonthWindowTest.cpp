// An exporter's month on the sample company, every step through the main
// window: canned tuna kept in pieces by lot with expiry, bought and sold in
// cartons of 12 and in pieces; a buyer abroad invoiced in US dollars and
// received in two parts at other rates (the second by cheque, deposited and
// cleared), a change of the invoice after its first receipt refused, a
// dollar credit note between; local sales with VAT, one cancelled and one
// deleted; the supplier paid in part; a count at the month's end; the month
// closed. After every step each figure is the one worked out by hand below
// and the books check finds the books agreeing with themselves.
//
// By hand: TUNA costs 20.00 a piece (240.00 a carton of 12).
//   purchase from V0001 with its tax invoice: 30 cartons into LOT-1 (expires
//     2027/03/31) and 20 into LOT-2 (2027/09/30) = 12,000.00 + VAT 840.00 = 12,840.00
//     Dr 1150 12,000.00 + Dr 1160 840.00 = Cr 2110 12,840.00; 600 pieces: LOT-1 360, LOT-2 240
//   dollar invoice to US-BUY at 35.50, no VAT (goods sent abroad), from LOT-1:
//     25 cartons at 40.00 = 1,000.00 + 10 pieces at 3.50 = 35.00 -> 1,035.00 USD = 36,742.50
//     Dr 1130 36,742.50 = Cr 4100 36,742.50; cost 310 x 20 = Dr 5100 6,200.00 = Cr 1150
//   receipt 1 at 36.00, 500.00 USD in cash = 18,000.00; settles 500 x 35.50 = 17,750.00
//     Dr 1110 18,000.00 = Cr 1130 17,750.00 + Cr 4400 250.00; left 535.00 USD = 18,992.50
//   the invoice changed to 12 pieces: refused, a receipt refers to it; nothing moves
//   dollar credit note: 2 cartons back into LOT-1 at 40.00 = 80.00 USD at 35.50 = 2,840.00,
//     their cost 24 x 20 = 480.00; open until a receipt takes it: owed 455.00 USD = 16,152.50
//   receipt 2 at 34.80 by cheque, the invoice less the note: 455.00 USD = 15,834.00;
//     loss 16,152.50 - 15,834.00 = 318.50
//     Dr 1140 15,834.00 + Dr 5480 318.50 = Cr 1130 16,152.50; the buyer owes nothing
//   the cheque (455.00 USD at 34.80) deposited and cleared: Dr 1120 15,834.00 = Cr 1140
//   local sale to C1 from LOT-2: 10 cartons at 300.00 = 3,000.00 + VAT 210.00 = 3,210.00, cost 2,400.00
//   a sale of 5 cartons cancelled and one of 1 carton deleted: nothing of either left
//   the supplier paid 8,000.00 in cash: left owed 4,840.00
//   count: 194 pieces in the books, 192 found: 2 pieces short of LOT-1 (expires first) = 40.00
// The ledger at the end (debit less credit):
//   1110 10,000.00  1120 15,834.00  1130 3,210.00  1140 0.00  1150 3,840.00  1160 840.00
//   2110 -4,840.00  2160 -210.00  4100 -36,902.50  4400 -250.00  5100 8,120.00  5460 40.00
//   5480 318.50; closed, the result -28,674.00 carried to 3300.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmSaleOrder.h"
#include "CICFrmFinishGood.h"
#include "CICFrmStkIssueRequst.h"
#include "CICFrmStkTransferRequest.h"
#include "CICFrmStockAdjust.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CICFrmStockTransfer.h"
#include "CLIBDlgSetListTax.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmPurchaseOrder.h"
#include "CPOFrmStkReturn.h"
#include "ZQBuyingFormView.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"

namespace {

const char kBuyer[] = "US-BUY";
const char kLocal[] = "C1";
const char kSupplier[] = "V0001";
const char kTuna[] = "TUNA";
const char kBook[] = "101-1-11111-1"; // the sample's bank book of transfers

struct LineForm;

class ExporterMonthWindows : public ZQLotsInDollarsDayTest {
protected:
    // A wrong item code and then a warehouse no warehouse has, each typed on
    // the first line of the form: refused with a word (the warehouse named),
    // the cursor kept on its cell, and the code typed again landing there.
    void expectWrongCodesRefusedOnTheLine(const LineForm& form, bool itemBringsItsWarehouse);
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // Several currencies; lots kept, a lot number used once, returns back at their cost.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1, IsLotTracking = 1, IsLotDuplicate = 0, IsReturnType = 0"));
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('CTN', 'Carton of 12')"));
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                           " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, DefRawWHCode, DefRawShelf,"
                           " SalePrice1, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
                           " VALUES (?, 'ปลาทูน่ากระป๋อง', 'Canned tuna', 0, 1, 1, 'PCS', 'CTN', 'CTN', 'WH01', 'S01', 'WH01', 'S01', 'WH01',"
                           " 'S01', 0, 0, 1, 1, 0)"),
            {kTuna});
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1),"
                           " (?, 'CTN', 12, 1, 12)"),
            {kTuna, kTuna});
        Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"), {kTuna});
        Run(db, QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES (?, ?, 'CTN', 240, 0)"),
            {kTuna, kSupplier});
        // The buyer abroad, billed in dollars without Thai VAT; the local shop with VAT added.
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                           " EarnestAmount, DefaultTaxRate, TaxType) VALUES (?, 'Pacific Foods LLC', 'Pacific Foods LLC', 1, 30,"
                           " 0, 0, 0, 0, 0, 0)"),
            {kBuyer});
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                           " EarnestAmount, DefaultTaxRate, TaxType) VALUES (?, 'Corner Shop', 'Corner Shop', 1, 30, 0, 0, 0, 0,"
                           " 7, 0)"),
            {kLocal});
    }
    double owes(const char* customer) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(customer)}); }
    double owed() { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {kSupplier}); }
    // The stock of tuna: "pieces value LOT=pieces ..." by lot.
    QString stock()
    {
        ZQConsumeStockQueue(db());
        QString out = QStringLiteral("%1 %2")
                          .arg(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {kTuna}), 0, 'f', 2)
                          .arg(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {kTuna}), 0, 'f',
                               2);
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = ? GROUP BY LotNumber ORDER BY LotNumber"),
                     {kTuna}))
            return QStringLiteral("cannot read the lots");
        for (; !rs.IsEOF(); rs.FetchRow())
            if (std::fabs(rs.GetFieldValueDouble(2)) > 0.005)
                out += QStringLiteral(" %1=%2").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2), 0, 'f', 2);
        return out;
    }
    // The figures of a step: the stock by lot, each partner's balance, the
    // buyer's dollars left on its invoices and their baht at the invoices'
    // rates, the VAT registers, the books check.
    struct Figures {
        const char* stock;
        double buyerUsd, buyerHome, local, supplier, outputVat, inputVat;
    };
    void expectFigures(const Figures& f, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(s(stock()), f.stock);
        EXPECT_EQ(owes(kBuyer), f.buyerHome) << "the buyer's card in baht at its documents' rates";
        // The buyer's open documents: its invoices' balances less its credit notes' still open.
        const auto [usd, home] = openReceivables(QString::fromLatin1(kBuyer));
        EXPECT_EQ(usd, f.buyerUsd) << "the buyer's open documents in dollars";
        EXPECT_EQ(home, f.buyerHome) << "the same at their rates";
        EXPECT_EQ(owes(kLocal), f.local);
        EXPECT_EQ(owed(), f.supplier);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")), f.outputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax")), f.inputVat);
        EXPECT_EQ(ledger("2160"), -f.outputVat);
        EXPECT_EQ(ledger("1160"), f.inputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0) << "the trial balance";
    }
    // A lot-out dialog's answer queued and the line's lots opened (Shift+F9).
    void lotOut(CBaseFormView* f, CBInputListWnd* g, int row, const char* lot)
    {
        g->Select(CBILLFrmBilling::ColItem, row);
        ZQAnswerLotOut(ui(), QString::fromLatin1(lot));
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    }
    // A local sale to the shop of cartons from a lot: its number.
    QString sellLocally(const char* cartons, const char* lot)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kLocal));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kTuna));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(cartons));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("300"));
        lotOut(f, grid(f), 0, lot);
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // The purchase: 50 cartons in two lots, with the supplier's tax invoice; its number.
    QString buyTuna()
    {
        SCOPED_TRACE("purchase");
        using P = CPOFrmPurchase;
        using B = ZQBuyingFormView;
        auto* f = open<P>(P::kCommand);
        if (!f)
            return QString();
        const QString bill = drawNumber(f, B::IDC_DOCNO);
        typeInto(f, B::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        const struct {
            const char* cartons;
            const char* lot;
            const char* expiry;
        } lines[] = {{"30", "LOT-1", "31/03/2570"}, {"20", "LOT-2", "30/09/2570"}};
        for (int row = 0; row < 2; ++row) {
            typeCell(f->Grid(), B::ColItem, row, QString::fromLatin1(kTuna));
            typeCell(f->Grid(), B::ColQty, row, QString::fromLatin1(lines[row].cartons));
            typeCell(f->Grid(), B::ColPrice, row, QStringLiteral("240"));
            EXPECT_EQ(s(f->Grid()->GetData(B::ColUnit, row).trimmed()), "CTN");
            f->Grid()->Select(B::ColItem, row);
            ZQAnswerLotIn(ui(), QString::fromLatin1(lines[row].lot), QString::fromLatin1(lines[row].expiry));
            formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        }
        save("ZQAPInvoice", bill);
        EXPECT_EQ(amount("ZQAPInvoice", "TotalAmount", bill), 12840) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "TaxAmount", bill), 840);
        close();
        EXPECT_EQ(voucher(bill), (QStringList{"1150 12000.00", "1160 840.00", "2110 -12840.00"})) << told();
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT ExpireDate FROM ZQLotMaster WHERE LotNumber = 'LOT-1'"))), "2027/03/31");
        expectFigures({"600.00 12000.00 LOT-1=360.00 LOT-2=240.00", 0, 0, 0, 12840, 0, 840}, "the purchase");
        return bill;
    }
    // The dollar invoice at 35.50: 25 cartons at 40.00 and 10 pieces at 3.50, from LOT-1; its number.
    QString invoiceBuyer()
    {
        SCOPED_TRACE("dollar invoice");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString invoice = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kBuyer));
        chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, B::IDC_EXCHANGE, QStringLiteral("35.50"));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kTuna));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("25"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("40"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColUnit, 0).trimmed()), "CTN");
        lotOut(f, grid(f), 0, "LOT-1");
        typeCell(grid(f), B::ColItem, 1, QString::fromLatin1(kTuna));
        typeCell(grid(f), B::ColUnit, 1, QStringLiteral("PCS"));
        typeCell(grid(f), B::ColQty, 1, QStringLiteral("10"));
        typeCell(grid(f), B::ColPrice, 1, QStringLiteral("3.50"));
        lotOut(f, grid(f), 1, "LOT-1");
        save("ZQArInvoice", invoice);
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", invoice), 1035) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 0);
        EXPECT_EQ(amount("ZQArInvoice", "ExchangeRate", invoice), 35.5);
        EXPECT_EQ(amount("ZQArInvoice", "HomeAmount", invoice), 36742.5);
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1035);
        close();
        EXPECT_EQ(voucher(invoice), (QStringList{"1130 36742.50", "1150 -6200.00", "4100 -36742.50", "5100 6200.00"})) << told();
        expectFigures({"290.00 5800.00 LOT-1=50.00 LOT-2=240.00", 1035, 36742.5, 0, 12840, 0, 840}, "the dollar invoice");
        return invoice;
    }
    // A receipt from the buyer in dollars at a rate, the invoice typed into
    // its first row (the dollars the form then proposes go to proposed); the
    // form is left open. Its number.
    QString receiveDollars(const QString& invoice, const QString& rate, QString& proposed)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        if (!f)
            return QString();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kBuyer));
        chooseCode(f, R::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, R::IDC_EXCHANGERATE, rate);
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, invoice);
        EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), invoice) << told();
        proposed = f->GetDlgItemText(R::IDC_RECEIPT).trimmed();
        return no;
    }
};

// The forms whose lines take goods, with their partner's field and their
// grid (the item in its first column, the warehouse in whCol).
struct LineForm {
    const char* name;
    quint32 command;
    int partyId, gridId;
    const char* party;
    int whCol;
};
const LineForm kLineForms[] = {{"sales invoice", CBILLFrmBilling::kCommand, CBILLFrmBilling::IDC_ARCODE, CBILLFrmBilling::IDC_GRID, kLocal,
              CBILLFrmBilling::ColWH},
             {"sales order", CBILLFrmSaleOrder::kCommand, CBILLFrmSaleOrder::IDC_ARCODE, CBILLFrmSaleOrder::IDC_GRID, kLocal,
              CBILLFrmSaleOrder::ColWH},
             {"credit note", CBILLFrmInvCreditNote::kCommand, ZQNoteForm::IDC_ARCODE, ZQNoteForm::IDC_GOODS, kLocal, ZQNoteForm::ColWH},
             {"purchase", CPOFrmPurchase::kCommand, ZQBuyingFormView::IDC_SUPPLIER, ZQBuyingFormView::IDC_GRID, kSupplier,
              ZQBuyingFormView::ColWH},
             {"purchase order", CPOFrmPurchaseOrder::kCommand, CPOFrmPurchaseOrder::IDC_SUPPLIER, CPOFrmPurchaseOrder::IDC_GRID,
              kSupplier, CPOFrmPurchaseOrder::ColWH}};
// The stock forms, no partner but the supplier's return; the transfers by each of their warehouses.
const LineForm kStockLineForms[] = {
    {"stock issue", CICFrmStockIssue::kCommand, 0, CICFrmStockIssue::IDC_GRID, "", CICFrmStockIssue::ColWH},
    {"issue return", CICFrmStockIssueRet::kCommand, 0, CICFrmStockIssueRet::IDC_GRID, "", CICFrmStockIssueRet::ColWH},
    {"transfer, from", CICFrmStockTransfer::kCommand, 0, CICFrmStockTransfer::IDC_GRID, "", CICFrmStockTransfer::ColOutWH},
    {"transfer, to", CICFrmStockTransfer::kCommand, 0, CICFrmStockTransfer::IDC_GRID, "", CICFrmStockTransfer::ColInWH},
    {"adjustment", CICFrmStockAdjust::kCommand, 0, CICFrmStockAdjust::IDC_GRID, "", CICFrmStockAdjust::ColWH},
    {"issue request", CICFrmStkIssueRequst::kCommand, 0, 1, "", CICFrmStkIssueRequst::ColWH},
    {"transfer request, from", CICFrmStkTransferRequest::kCommand, 0, 1, "", CICFrmStkTransferRequest::ColOutWH},
    {"transfer request, to", CICFrmStkTransferRequest::kCommand, 0, 1, "", CICFrmStkTransferRequest::ColInWH},
    {"finished goods", 33321, 0, CICFrmFinishGood::IDC_GRID, "", CICFrmFinishGood::ColWH},
    {"supplier return", CPOFrmStkReturn::kCommand, ZQStkRefundForm::IDC_APCODE, CPOFrmStkReturn::IDC_GOODS, kSupplier,
     CPOFrmStkReturn::ColWH}};

void ExporterMonthWindows::expectWrongCodesRefusedOnTheLine(const LineForm& form, bool itemBringsItsWarehouse)
{
    const struct {
        const char* name;
        int col;
        const char* wrong;
        const char* again;
    } cells[] = {{"item", 0, "P0001", kTuna}, {"warehouse", form.whCol, "XX9", "WH02"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(std::string(form.name) + ", " + c.name);
        auto* f = qobject_cast<CBaseFormView*>(open(form.command));
        ASSERT_NE(f, nullptr);
        if (form.partyId != 0)
            typeInto(f, form.partyId, QString::fromLatin1(form.party));
        CBInputListWnd* g = grid(f, form.gridId);
        ASSERT_NE(g, nullptr);
        if (c.col != 0)
            typeCell(g, 0, 0, QString::fromLatin1(kTuna));
        ui().Clear();
        typeCell(g, c.col, 0, QString::fromLatin1(c.wrong));
        EXPECT_FALSE(ui().Messages().isEmpty()) << "refused with a word";
        if (c.col != 0)
            EXPECT_TRUE(ui().Messages().join(QLatin1Char('|')).contains(QString::fromLatin1(c.wrong))) << "naming it; " << told();
        EXPECT_NE(s(g->GetData(c.col, 0).trimmed()), c.wrong) << "not kept";
        EXPECT_EQ(g->GetSelectCol(), c.col) << "the cursor stays on the cell";
        EXPECT_EQ(g->GetSelectRow(), 0);
        // The code typed again where the cursor is, as the clerk does.
        QWidget* at = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
        QTest::keyClicks(at, QString::fromLatin1(c.again));
        QTest::keyClick(g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g), Qt::Key_Return);
        settle();
        EXPECT_EQ(s(g->GetData(c.col, 0).trimmed()), c.again) << told();
        if (itemBringsItsWarehouse)
            EXPECT_EQ(s(g->GetData(form.whCol, 0).trimmed()), c.col == 0 ? "WH01" : c.again) << "the item's warehouse, or the one typed";
        ui().Answer(IDNO); // nothing kept
        closeWindows();
        settle();
    }
}

} // namespace

TEST_P(ExporterMonthWindows, TunaSoldAbroadInDollarsByLotReceivedInPartsChangedCreditedAndCountedToTheSatang)
{
    const QString bill = buyTuna();
    ASSERT_FALSE(bill.isEmpty());
    const QString invoice = invoiceBuyer();
    ASSERT_FALSE(invoice.isEmpty());

    // --- receipt 1: 500.00 USD at 36.00 in cash ---
    {
        SCOPED_TRACE("first receipt");
        QString proposed;
        using R = CARFrmZQReceipt1View;
        const QString no = receiveDollars(invoice, QStringLiteral("36"), proposed);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(s(proposed), "1,035.00") << "the invoice's own dollars";
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("500"));
        answerCash(QStringLiteral("500"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        EXPECT_EQ(amount("ZQReceipt1", "TotalAmount", no), 500) << told();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 250);
        close();
        EXPECT_EQ(voucher(no), (QStringList{"1110 18000.00", "1130 -17750.00", "4400 -250.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 535);
        expectFigures({"290.00 5800.00 LOT-1=50.00 LOT-2=240.00", 535, 18992.5, 0, 12840, 0, 840}, "the first receipt");
    }

    // --- the invoice changed after its first receipt: refused with the reason ---
    {
        SCOPED_TRACE("the invoice changed");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(invoice);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), invoice) << told();
        typeCell(grid(f), B::ColQty, 1, QStringLiteral("12"));
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('|')).contains(QStringLiteral("cannot be changed"))) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", invoice), 1035) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 535);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(LotQty) FROM ZQLotOut WHERE DocNo = ?"), {invoice}), 310);
        ui().Answer(IDNO); // the change is not kept
        close();
        EXPECT_EQ(voucher(invoice), (QStringList{"1130 36742.50", "1150 -6200.00", "4100 -36742.50", "5100 6200.00"})) << told();
        expectFigures({"290.00 5800.00 LOT-1=50.00 LOT-2=240.00", 535, 18992.5, 0, 12840, 0, 840}, "the invoice's change refused");
    }

    // --- the dollar credit note: 2 cartons back into LOT-1 ---
    QString note;
    {
        SCOPED_TRACE("dollar credit note");
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString no = note = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kBuyer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kTuna));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("2"));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColUnit, 0).trimmed()), "CTN") << told();
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "40.00") << told();
        n->Grid()->Select(N::ColItem, 0);
        QString offeredLot;
        ZQAnswerLotAsOffered(ui(), offeredLot);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(s(offeredLot), "LOT-1") << "the lot the invoice took; " << told();
        save("ZQCreditNote", no);
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", no), 80) << told();
        EXPECT_EQ(amount("ZQCreditNote", "ExchangeRate", no), 35.5);
        EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQCreditNoteSub WHERE DocNo = ?"), {no}), 480, 0.005);
        close();
        EXPECT_EQ(voucher(no), (QStringList{"1130 -2840.00", "1150 480.00", "4100 2840.00", "5100 -480.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 535) << "the note is open until a receipt takes it";
        EXPECT_EQ(amount("ZQCreditNote", "BillBalance", no), 80);
        expectFigures({"314.00 6280.00 LOT-1=74.00 LOT-2=240.00", 455, 16152.5, 0, 12840, 0, 840}, "the credit note");
    }

    // --- receipt 2: the rest, 455.00 USD at 34.80 by cheque ---
    const QString cheque = QStringLiteral("8800001");
    {
        SCOPED_TRACE("second receipt");
        QString proposed;
        using R = CARFrmZQReceipt1View;
        const QString no = receiveDollars(invoice, QStringLiteral("34.80"), proposed);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(s(proposed), "535.00") << "the invoice's dollars left";
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 1, note);
        ASSERT_EQ(s(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 1).trimmed()), s(note)) << told();
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "455.00") << "the invoice less the note";
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "-318.50");
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        EXPECT_EQ(amount("ZQReceipt1", "TotalAmount", no), 455) << told();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -318.5);
        close();
        EXPECT_EQ(voucher(no), (QStringList{"1130 -16152.50", "1140 15834.00", "5480 318.50"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0);
        EXPECT_EQ(amount("ZQCreditNote", "BillBalance", note), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), 455) << "the cheque's dollars";
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQChqIn WHERE ChqNumber = ?"), {cheque})), "USD");
        EXPECT_EQ(number(QStringLiteral("SELECT ExchangeRate FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), 34.8);
        expectFigures({"314.00 6280.00 LOT-1=74.00 LOT-2=240.00", 0, 0, 0, 12840, 0, 840}, "the second receipt");
    }

    // --- the cheque deposited and cleared: the bank gets its baht ---
    {
        SCOPED_TRACE("cheque deposited and cleared");
        const double book = bookBalance(QString::fromLatin1(kBook));
        const QString deposit = chequeStatus(33218, "ZQChqInDeposit", cheque, QString::fromLatin1(kBook));
        close();
        EXPECT_EQ(voucher(deposit), QStringList()) << told();
        const QString pass = chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook));
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqIn::Cleared)) << told();
        EXPECT_EQ(voucher(pass), (QStringList{"1120 15834.00", "1140 -15834.00"})) << told();
        EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), book + 15834) << "the bank book in baht";
        EXPECT_EQ(ledger("1140"), 0) << "no cheque left on hand";
        expectFigures({"314.00 6280.00 LOT-1=74.00 LOT-2=240.00", 0, 0, 0, 12840, 0, 840}, "the cheque cleared");
    }

    // --- the local sale from LOT-2, one cancelled, one deleted ---
    {
        SCOPED_TRACE("local sales");
        const QString sale = sellLocally("10", "LOT-2");
        ASSERT_FALSE(sale.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", sale), 3210) << told();
        EXPECT_EQ(voucher(sale), (QStringList{"1130 3210.00", "1150 -2400.00", "2160 -210.00", "4100 -3000.00", "5100 2400.00"})) << told();
        expectFigures({"194.00 3880.00 LOT-1=74.00 LOT-2=120.00", 0, 0, 3210, 12840, 210, 840}, "the local sale");

        using B = CBILLFrmBilling;
        const QString cancelled = sellLocally("5", "LOT-2");
        ASSERT_FALSE(cancelled.isEmpty());
        expectFigures({"134.00 2680.00 LOT-1=74.00 LOT-2=60.00", 0, 0, 4815, 12840, 315, 840}, "the sale to cancel");
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(cancelled);
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {cancelled}), 1) << told();
        close();
        expectFigures({"194.00 3880.00 LOT-1=74.00 LOT-2=120.00", 0, 0, 3210, 12840, 210, 840}, "the sale cancelled");

        const QString deleted = sellLocally("1", "LOT-1");
        ASSERT_FALSE(deleted.isEmpty());
        expectFigures({"182.00 3640.00 LOT-1=62.00 LOT-2=120.00", 0, 0, 3531, 12840, 231, 840}, "the sale to delete");
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(deleted);
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {deleted}), 0) << told();
        ui().Clear();
        close();
        EXPECT_EQ(voucher(deleted), QStringList());
        expectFigures({"194.00 3880.00 LOT-1=74.00 LOT-2=120.00", 0, 0, 3210, 12840, 210, 840}, "the sale deleted");
    }

    // --- the supplier paid 8,000.00 of 12,840.00 ---
    {
        SCOPED_TRACE("part payment");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QStringLiteral("8000"));
        answerCash(QStringLiteral("8000"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        EXPECT_EQ(amount("ZQPayment", "TotalAmount", no), 8000) << told();
        close();
        EXPECT_EQ(voucher(no), (QStringList{"1110 -8000.00", "2110 8000.00"})) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 4840);
        expectFigures({"194.00 3880.00 LOT-1=74.00 LOT-2=120.00", 0, 0, 3210, 4840, 210, 840}, "the part payment");
    }

    // --- the count at the month's end: 192 pieces found, 2 short ---
    {
        SCOPED_TRACE("count and adjustment");
        const QString adjustment = countItem(QStringLiteral("WH01"), QString::fromLatin1(kTuna), 194, 192);
        ASSERT_FALSE(adjustment.isEmpty()) << told();
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE DocNo = ?"), {adjustment})), "LOT-1")
            << "the lot that expires first";
        EXPECT_NEAR(number(QStringLiteral("SELECT SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {adjustment}), 40, 0.005);
        const QStringList lines = voucher(adjustment);
        ASSERT_EQ(lines.size(), 2) << lines.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(s(lines.at(0)), "1150 -40.00");
        EXPECT_EQ(s(lines.at(1)), "5460 40.00") << "goods lost";
        expectFigures({"192.00 3840.00 LOT-1=72.00 LOT-2=120.00", 0, 0, 3210, 4840, 210, 840}, "the count");
    }

    // --- the ledger of the month by hand, before its close ---
    const struct {
        const char* account;
        double balance;
    } trial[] = {{"1110", 10000}, {"1120", 15834}, {"1130", 3210}, {"1140", 0},      {"1150", 3840},  {"1160", 840}, {"2110", -4840},
                 {"2160", -210},  {"4100", -36902.5}, {"4400", -250}, {"5100", 8120}, {"5460", 40}, {"5480", 318.5}};
    double named = 0;
    for (const auto& a : trial) {
        EXPECT_EQ(ledger(a.account), a.balance) << a.account;
        named += a.balance;
    }
    EXPECT_NEAR(ZQRound(named, 2), 0, 0.005) << "the trial balance";

    // --- the month's vouchers posted, the month closed ---
    {
        SCOPED_TRACE("posting and close");
        postAll(QStringLiteral("B-MONTH"));
        closeThisMonth();
        // The month's result carried through 3200 to 3300: sales 36,902.50 and the
        // gain 250.00 less the cost 8,120.00, the loss 318.50 and the count's 40.00.
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQPeriodBalance WHERE AccountCode = '3300'")),
                  -28674);
        for (const char* account : {"3200", "4100", "4400", "5100", "5460", "5480"})
            EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQPeriodBalance WHERE AccountCode = ?"),
                          {QString::fromLatin1(account)}),
                      0)
                << account;
        expectFigures({"192.00 3840.00 LOT-1=72.00 LOT-2=120.00", 0, 0, 3210, 4840, 210, 840}, "the month closed");
    }

    EXPECT_EQ(owes(kBuyer), 0);
    EXPECT_EQ(owes(kLocal), 3210);
    EXPECT_EQ(owed(), 4840);
}


// The buyer's dollars on other roads, in another order: a part received,
// changed, a credit note of pieces, the receipt removed, the note removed,
// the invoice cancelled. Each step takes back exactly what the one before did.
//   receipt of 500.00 at 36.00, changed to 600.00: Dr 1110 21,600.00 = Cr 1130 21,300.00 + Cr 4400 300.00;
//     left 435.00 USD = 15,442.50
//   credit note of 4 pieces typed on the invoice's first line of tuna, its cartons at 40.00, a
//     piece shown at 3.33: 4 twelfths of a carton, 13.33 USD = 473.22, cost 80.00 back into LOT-1:
//     owed 421.67 USD = 14,969.28
//   the receipt removed: owed 1,021.67 USD = 36,269.28; the note removed: 1,035.00 = 36,742.50
//   the invoice cancelled: nothing owed, the 310 pieces back in LOT-1
TEST_P(ExporterMonthWindows, ADollarReceiptChangedAndRemovedANoteOfPiecesAndTheInvoiceCancelledTakeBackWhatEachDid)
{
    ASSERT_FALSE(buyTuna().isEmpty());
    const QString invoice = invoiceBuyer();
    ASSERT_FALSE(invoice.isEmpty());
    using R = CARFrmZQReceipt1View;

    QString receipt;
    {
        SCOPED_TRACE("receipt");
        QString proposed;
        receipt = receiveDollars(invoice, QStringLiteral("36"), proposed);
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("500"));
        answerCash(QStringLiteral("500"));
        key(Qt::Key_F7);
        save("ZQReceipt1", receipt);
        close();
        expectFigures({"290.00 5800.00 LOT-1=50.00 LOT-2=240.00", 535, 18992.5, 0, 12840, 0, 840}, "the receipt");
    }
    {
        SCOPED_TRACE("receipt changed");
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        find(receipt);
        ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), receipt) << told();
        EXPECT_EQ(s(grid(f, R::IDC_GRID)->GetData(R::ColBalance, 0).trimmed()), "1,035.00") << "what the invoice owed before it";
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("600"));
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "600.00");
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "300.00");
        answerCash(QStringLiteral("600"));
        key(Qt::Key_F7);
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(amount("ZQReceipt1", "TotalAmount", receipt), 600) << told();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", receipt), 300);
        close();
        EXPECT_EQ(voucher(receipt), (QStringList{"1110 21600.00", "1130 -21300.00", "4400 -300.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 435);
        expectFigures({"290.00 5800.00 LOT-1=50.00 LOT-2=240.00", 435, 15442.5, 0, 12840, 0, 840}, "the receipt changed");
    }
    QString note;
    {
        SCOPED_TRACE("credit note of pieces");
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        note = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kBuyer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kTuna));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        // The invoice's first line of tuna, its cartons, given back in pieces.
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("PCS"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("4"));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "3.33") << "a carton's 40.00 a piece; " << told();
        n->Grid()->Select(N::ColItem, 0);
        QString offeredLot;
        ZQAnswerLotAsOffered(ui(), offeredLot);
        formKey(n, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(s(offeredLot), "LOT-1") << told();
        save("ZQCreditNote", note);
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 13.33) << told();
        close();
        EXPECT_EQ(voucher(note), (QStringList{"1130 -473.22", "1150 80.00", "4100 473.22", "5100 -80.00"})) << told();
        expectFigures({"294.00 5880.00 LOT-1=54.00 LOT-2=240.00", 421.67, 14969.28, 0, 12840, 0, 840}, "the note of pieces");
    }
    {
        SCOPED_TRACE("receipt removed");
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        find(receipt);
        ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), receipt) << told();
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {receipt}), 0) << told();
        ui().Clear();
        close();
        EXPECT_EQ(voucher(receipt), QStringList());
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1035);
        expectFigures({"294.00 5880.00 LOT-1=54.00 LOT-2=240.00", 1021.67, 36269.28, 0, 12840, 0, 840}, "the receipt removed");
    }
    {
        SCOPED_TRACE("note removed");
        using N = ZQNoteForm;
        ASSERT_NE(open<N>(CBILLFrmInvCreditNote::kCommand), nullptr);
        find(note);
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {note}), 0) << told();
        ui().Clear();
        close();
        expectFigures({"290.00 5800.00 LOT-1=50.00 LOT-2=240.00", 1035, 36742.5, 0, 12840, 0, 840}, "the note removed");
    }
    {
        SCOPED_TRACE("invoice cancelled");
        using B = CBILLFrmBilling;
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(invoice);
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {invoice}), 1) << told();
        ui().Clear();
        close();
        expectFigures({"600.00 12000.00 LOT-1=360.00 LOT-2=240.00", 0, 0, 0, 12840, 0, 840}, "the invoice cancelled");
        EXPECT_EQ(ledger("1130"), 0);
        EXPECT_EQ(ledger("4400"), 0);
    }
}

// A code no item has, or no warehouse has, typed on a document's line is
// refused (a warehouse naming its code), and the cursor stays on its cell: the code typed
// again goes where it belongs (an item's code not into the warehouse next to
// it), and no goods are kept in a warehouse that is not there.
TEST_P(ExporterMonthWindows, ACodeNoItemOrWarehouseHasIsRefusedOnTheLineAndTheCodeTypedAgainLandsInItsCell)
{
    for (const auto& form : kLineForms)
        expectWrongCodesRefusedOnTheLine(form, true);
}

// The stock forms refuse the same way: a code no item has keeps the cursor
// on the item cell, a warehouse no warehouse has is refused naming it and
// the cursor stays on its cell, so the code typed again lands where it belongs.
TEST_P(ExporterMonthWindows, TheStockFormsRefuseACodeNoItemOrWarehouseHasOnTheLineAndTheCodeTypedAgainLandsInItsCell)
{
    for (const auto& form : kStockLineForms)
        expectWrongCodesRefusedOnTheLine(form, false);
    EXPECT_EQ(count(QStringLiteral("ZQStkWarehouse"), QStringLiteral("WHCode = 'XX9'")), 0);
}

// A line whose warehouse was there when typed but was deleted before the
// save (or one the program set) is refused at the save, naming the line and
// the code; nothing of the document is stored and the books stay as they were.
TEST_P(ExporterMonthWindows, ASaveWhoseLineNamesAWarehouseNoLongerThereIsRefusedNamingTheLineAndNothingIsStored)
{
    // Soap, kept by average cost in WH02 (no lots), and a spare warehouse to delete.
    exec(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH09', 'Shed')"));
    exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                        " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax,"
                        " StockProcess, ActiveStatus, CanMakePO) VALUES ('SOAP', 'สบู่', 'Soap', 0, 0, 1, 'PCS', 'PCS', 'PCS',"
                        " 'WH01', 'S01', 'WH01', 'S01', 10, 0, 0, 1, 0)"));
    exec(QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES ('SOAP', 'PCS', 1, 1, 1)"));
    const struct {
        const char* name;
        quint32 command;
        int partyId, gridId, noId;
        const char* party;
        const char* table;
        int whCol, shelfCol, qtyCol, costCol;
        const char* group = "";
    } forms[] = {
        {"sales invoice", CBILLFrmBilling::kCommand, CBILLFrmBilling::IDC_ARCODE, CBILLFrmBilling::IDC_GRID, CBILLFrmBilling::IDC_DOCNO,
         kLocal, "ZQArInvoice", CBILLFrmBilling::ColWH, CBILLFrmBilling::ColShelf, CBILLFrmBilling::ColQty, CBILLFrmBilling::ColPrice, "IV"},
        {"issue return", CICFrmStockIssueRet::kCommand, 0, CICFrmStockIssueRet::IDC_GRID, CICFrmStockIssueRet::IDC_DOCNO, "",
         "ZQStkIssueRet", CICFrmStockIssueRet::ColWH, CICFrmStockIssueRet::ColShelf, CICFrmStockIssueRet::ColQty, CICFrmStockIssueRet::ColCost},
        {"transfer request, to", CICFrmStkTransferRequest::kCommand, 0, 1, CICFrmStkTransferRequest::IDC_DOCNO, "", "ZQStkTransfer2",
         CICFrmStkTransferRequest::ColInWH, CICFrmStkTransferRequest::ColInShelf, CICFrmStkTransferRequest::ColQty, -1},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        exec(QStringLiteral("DELETE FROM ZQWarehouse WHERE Code = 'WH09'"));
        exec(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH09', 'Shed')"));
        auto* f = qobject_cast<CBaseFormView*>(open(form.command));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, form.noId, QString::fromLatin1(form.group));
        ASSERT_FALSE(no.isEmpty());
        if (form.partyId != 0)
            typeInto(f, form.partyId, QString::fromLatin1(form.party));
        CBInputListWnd* g = grid(f, form.gridId);
        ASSERT_NE(g, nullptr);
        for (int row = 0; row < 2; ++row) {
            typeCell(g, 0, row, QStringLiteral("SOAP"));
            typeCell(g, form.whCol, row, QLatin1String(row == 0 ? "WH01" : "WH09"));
            typeCell(g, form.shelfCol, row, QStringLiteral("S01"));
            typeCell(g, form.qtyCol, row, QString::number(row + 1));
            if (form.costCol >= 0)
                typeCell(g, form.costCol, row, QStringLiteral("10"));
        }
        ASSERT_EQ(s(g->GetData(form.whCol, 1).trimmed()), "WH09") << told();
        // Another user deletes the warehouse while the clerk types.
        exec(QStringLiteral("DELETE FROM ZQWarehouse WHERE Code = 'WH09'"));
        ui().Clear();
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Save);
        const QString told = ui().Messages().join(QLatin1Char('|'));
        EXPECT_TRUE(told.contains(QStringLiteral("WH09"))) << s(told);
        EXPECT_TRUE(told.contains(ZQRes("NOT_SEEWHCODE"))) << s(told);
        EXPECT_TRUE(told.contains(QStringLiteral("%1 2").arg(ZQRes("LIST_AT")))) << "the second line; " << s(told);
        EXPECT_EQ(count(QString::fromLatin1(form.table), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing stored";
        EXPECT_EQ(count(QStringLiteral("ZQStkWarehouse"), QStringLiteral("WHCode = 'WH09'")), 0);
        EXPECT_EQ(voucher(no), QStringList());
        ui().Clear();
        ui().Answer(IDNO);
        closeWindows();
        settle();
        expectSound(form.name);
    }
}

// An invoice the books keep from being cancelled is refused as before, and
// the status line says why: part of it received, or its voucher posted.
TEST_P(ExporterMonthWindows, AnInvoiceThatCannotBeCancelledSaysWhyOnTheStatusLine)
{
    ASSERT_FALSE(buyTuna().isEmpty());
    const QString invoice = invoiceBuyer();
    ASSERT_FALSE(invoice.isEmpty());
    {
        using R = CARFrmZQReceipt1View;
        QString proposed;
        const QString no = receiveDollars(invoice, QStringLiteral("36"), proposed);
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("500"));
        answerCash(QStringLiteral("500"));
        key(Qt::Key_F7);
        save("ZQReceipt1", no);
        close();
    }
    // Cancel (Ctrl+F5) refused: the message as before, the reason on the status line.
    const auto expectRefused = [this](const QString& no, const char* why) {
        using B = CBILLFrmBilling;
        ASSERT_NE(open<B>(B::kCommand), nullptr);
        find(no);
        ui().Clear();
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(ui().Messages(), QStringList{ZQRes("CANNOT_CANCEL")}) << told();
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(why)) << told();
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 0"), {no}), 1);
        ui().Clear();
        closeWindows();
    };
    {
        SCOPED_TRACE("part received");
        expectRefused(invoice, "CANCEL_SETTLED_WHY");
    }
    const QString sale = sellLocally("1", "LOT-2");
    ASSERT_FALSE(sale.isEmpty());
    postAll(QStringLiteral("B-1"));
    {
        SCOPED_TRACE("posted");
        expectRefused(sale, "CANCEL_POSTED_WHY");
    }
    expectSound("nothing cancelled");
}

ZQ_INSTANTIATE_DB_TEST(ExporterMonthWindows);
