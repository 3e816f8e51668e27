// A clerk's edits after a document's effects have spread, every step through
// the main window on the sample company, both engines, the books check after
// each: a credit invoice found again after part of it was received, a bill
// of goods changed after some of them were sold, a document of a closed month
// found again, a transfer lowered after its goods were sold, a dollar bill paid in part given a new rate, a receipt whose
// cheque went to the bank deleted, a goods receipt changed after it was billed and a receipt changed after its cheque cleared. What may not change is refused with the
// reason and left as it stood; what may change carries its effects to the
// documents after it.
//
// By hand: fans (FAN) and water heaters (HEATER) sell at 1,000.00, VAT 7 %
// on top.
//   credit invoice to C0001: 10 fans and 2 heaters = 12,000.00 + 840.00 = 12,840.00
//   receipt of 4,000.00 in cash: 8,840.00 left on the invoice and on 1130
//   bill from V0001: 10 fans at 600.00 = 6,000.00 (+ 420.00 VAT), 4 sold
//     the bill's price changed to 700.00: the sale's cost 2,800.00, 1150
//     6 x 700.00 = 4,200.00; the same of water heaters on a goods receipt
//   dollar bill from US-SUP: 10 fans at 20.00 USD + 7 % = 214.00 USD at 35.00
//     = 7,490.00; 100.00 USD paid at 36.00: 114.00 USD = 3,990.00 left

#include "CARFrmZQReceipt1View.h"
#include "CAPFrmApPayment1View.h"
#include "CBILLFrmBilling.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmPurchase.h"
#include "ZQDayWindowTest.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"

#include <algorithm>
#include <functional>

namespace ZQEditsAfterEffectsTrial17 {

const char kFan[] = "FAN";
const char kHeater[] = "HEATER";
const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kBook[] = "101-1-11111-1"; // the sample's bank book of transfers

class EditsAfterEffectsTrial17Windows : public ZQForeignMoneyDayTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kFan, "พัดลม", "Fan", 1000, 600, {QStringLiteral("WH01"), QStringLiteral("WH02")});
        if (HasFatalFailure())
            return;
        AddDayItem(db, kHeater, "เครื่องทำน้ำอุ่น", "Water heater", 1000, 600);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
    }

    // Goods bought on credit from V0001 under its tax invoice at the price
    // typed, on the buying form F (a bill of goods or a goods receipt),
    // dated days from today; the document's number.
    template <class F> QString buy(const char* item, const char* qty, const char* price, int days = 0)
    {
        auto* f = open<F>(F::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, CPOFrmPurchase::IDC_DOCNO);
        if (days != 0)
            typeDate(f, CPOFrmPurchase::IDC_DOCDATE, QDate::currentDate().addDays(days));
        typeInto(f, F::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        if (days != 0)
            typeDate(f, CPOFrmPurchase::IDC_TAXDATE, QDate::currentDate().addDays(days));
        typeCell(f->Grid(), F::ColItem, 0, QString::fromLatin1(item));
        typeCell(f->Grid(), F::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), F::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    QString buyFans(const char* qty, const char* price, int days = 0) { return buy<CPOFrmPurchase>(kFan, qty, price, days); }
    // The stored buying document found on its form F and its first line's
    // price typed over, saved with Ctrl+S and closed.
    template <class F> void reprice(const QString& no, const char* price)
    {
        auto* f = open<F>(F::kCommand);
        ASSERT_NE(f, nullptr);
        find(no);
        typeCell(f->Grid(), F::ColPrice, 0, QString::fromLatin1(price));
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        close();
    }
    // Part of the invoice received in cash; the receipt's number.
    QString receiveInCash(const QString& invoice, const QString& part)
    {
        QString no;
        if (!receiveDocument(QString::fromLatin1(kCustomer), invoice, part, no))
            return QString();
        answerCash(part);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        return no;
    }
    // The whole invoice received by the customer's cheque of the number
    // given, the status document of the command then moving the cheque into
    // the bank book (a deposit, a clearing); the receipt's number into
    // receipt, the status document's returned (empty where it failed).
    QString receivedByChequeMoved(const QString& invoice, const QString& cheque, quint32 command, const char* table, QString& receipt)
    {
        if (!receiveDocument(QString::fromLatin1(kCustomer), invoice, QString(), receipt))
            return QString();
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", receipt);
        close();
        const QString moved = chequeStatus(command, table, cheque, QString::fromLatin1(kBook));
        close();
        return moved;
    }
    // What the clerk is told (messages and status line) at Ctrl+S on the form on screen.
    QString saidAtSave()
    {
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        return ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
    }
    // What an invoice holds: its lines (item quantity price) and balance.
    QStringList invoiceRows(const QString& no)
    {
        QStringList out;
        CQRowset rs(db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT ItemCode, Qty, Price FROM ZQArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber"), {no}));
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs.GetFieldValue(1).trimmed())
                       .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(3), 0, 'f', 2);
        return out << QStringLiteral("balance %1").arg(amount("ZQArInvoice", "BillBalance", no), 0, 'f', 2);
    }
    // The stored invoice found on its form, its first line's quantity and
    // price typed over, its second line (where it has one) taken off and a
    // line added, saved with Ctrl+S; what the form said. The form is left on
    // screen.
    QString changeInvoice(const QString& no)
    {
        using B = CBILLFrmBilling;
        if (!open<B>(B::kCommand))
            return QString();
        find(no);
        auto* f = qobject_cast<B*>(activeView());
        if (!f)
            return QString();
        CBInputListWnd* g = grid(f);
        typeCell(g, B::ColQty, 0, QStringLiteral("8"));
        typeCell(g, B::ColPrice, 0, QStringLiteral("900"));
        // The second line, where there is one, taken off with Ctrl+Delete.
        if (g->GetRecordCount() > 1 && !g->GetData(B::ColItem, 1).trimmed().isEmpty()) {
            ui().Answer(IDYES);
            g->setFocus();
            g->Select(B::ColItem, 1);
            settle();
            QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
            settle();
            EXPECT_TRUE(g->GetData(B::ColItem, 1).trimmed().isEmpty()) << "the second line is off the screen; " << told();
        }
        int next = 0;
        while (next < g->GetRecordCount() && !g->GetData(B::ColItem, next).trimmed().isEmpty())
            ++next;
        typeCell(g, B::ColItem, next, QString::fromLatin1(kFan));
        typeCell(g, B::ColQty, next, QStringLiteral("1"));
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        return ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
    }
    // The stored transfer found on its form and its first line's quantity
    // typed over, saved with Ctrl+S; or (qty none) deleted through the bar,
    // Yes to its questions. What the status line said; the form closed.
    QString changeTransfer(const QString& transfer, const char* qty)
    {
        using T = CICFrmStockTransfer;
        auto* t = dynamic_cast<CBaseFormView*>(open(T::kCommand));
        EXPECT_NE(t, nullptr);
        if (!t)
            return QString();
        find(transfer);
        ui().Clear();
        if (qty) {
            typeCell(grid(t, T::IDC_GRID), T::ColQty, 0, QString::fromLatin1(qty));
            key(Qt::Key_S, Qt::ControlModifier);
        } else {
            for (int i = 0; i < 3; ++i)
                ui().Answer(IDYES);
            bar(ZQRecCmd::Delete);
        }
        const QString said = frame()->StatusBarText();
        close();
        return said;
    }
    // Leaves the form on screen without keeping what was typed.
    void dropChanges()
    {
        ui().Answer(IDNO);
        close();
        ui().Clear();
    }
};

// An invoice received in part keeps what was received: the clerk who changes
// its quantity and price and adds a line is told the invoice is referred to
// and cannot change; nothing of it, of the receipt or of the books moves.
TEST_P(EditsAfterEffectsTrial17Windows, ACreditInvoiceReceivedInPartRefusesItsChangesWithTheReason)
{
    buyFans("20", "600");
    buy<CPOFrmPurchase>(kHeater, "5", "600");
    QString invoice;
    {
        using B = CBILLFrmBilling;
        auto* f = beginSale(1, kCustomer, 0, invoice);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kFan));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("10"));
        typeCell(grid(f), B::ColItem, 1, QString::fromLatin1(kHeater));
        typeCell(grid(f), B::ColQty, 1, QStringLiteral("2"));
        save("ZQArInvoice", invoice);
        close();
    }
    ASSERT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 12840.00) << told();
    const QString receipt = receiveInCash(invoice, QStringLiteral("4000"));
    ASSERT_FALSE(receipt.isEmpty());
    expectSound("received in part");
    const QStringList before = invoiceRows(invoice);
    EXPECT_EQ(before, (QStringList{"FAN 10.00 1000.00", "HEATER 2.00 1000.00", "balance 8840.00"})) << told();

    const QString said = changeInvoice(invoice);
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("CANNOT_EDIT_REFERENCE"))) || said.contains(ZQRes(QStringLiteral("NOT_EDIT_BILLBALANCE"))))
        << "the clerk is told why: " << s(said);
    EXPECT_EQ(windowCount(), 1) << "the invoice stays on screen";
    dropChanges();

    EXPECT_EQ(invoiceRows(invoice), before) << "nothing of the invoice changed";
    EXPECT_EQ(ledger("1130"), 8840.00) << "the receivable account";
    EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), 8840.00);
    EXPECT_EQ(ledger("4100"), -12000.00);
    EXPECT_EQ(ledger("2160"), -840.00);
    EXPECT_EQ(onHand(QString::fromLatin1(kFan)), 10) << "20 bought, 10 sold";
    EXPECT_EQ(onHand(QString::fromLatin1(kHeater)), 3) << "5 bought, 2 sold";
    EXPECT_EQ(amount("ZQReceipt1", "SumOfInvoice", receipt), 4000.00) << told();
    expectSound("the refused change");
}

// Goods bought on a bill or on a goods receipt, some of them sold, then the
// buying document's price changed: the new price costs the goods again, the
// sale's cost and the stock account follow (an item each, side by side).
TEST_P(EditsAfterEffectsTrial17Windows, ABuyingDocumentChangedAfterItsGoodsWereSoldCostsTheSaleAgain)
{
    const struct {
        const char* name;
        const char* item;
        std::function<QString()> buy;
        std::function<void(const QString&)> reprice;
    } cases[] = {
        {"a bill of goods", kFan, [this] { return buy<CPOFrmPurchase>(kFan, "10", "600"); },
         [this](const QString& no) { reprice<CPOFrmPurchase>(no, "700"); }},
        {"a goods receipt", kHeater, [this] { return buy<CPOFrmGoodsReceive>(kHeater, "10", "600"); },
         [this](const QString& no) { reprice<CPOFrmGoodsReceive>(no, "700"); }},
    };
    double held = 0; // the stock account: what every case leaves on hand
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bought = c.buy();
        ASSERT_FALSE(bought.isEmpty());
        const QString sale = creditSale(kCustomer, 0, c.item, "4");
        ASSERT_FALSE(sale.isEmpty());
        expectSound("sold");
        const auto saleCost = [&] { return sum(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}); };
        EXPECT_EQ(saleCost(), 2400.00);
        EXPECT_EQ(ledger("1150"), held + 3600.00);

        c.reprice(bought);
        EXPECT_EQ(amount("ZQAPInvoice", "SumOfItemAmount", bought), 7000.00) << told();
        expectSound("the price changed");
        held += 4200.00;
        EXPECT_EQ(saleCost(), 2800.00) << "the sale's four at the new price";
        EXPECT_EQ(stockValue(QString::fromLatin1(c.item)), 4200.00) << "six at 700.00";
        EXPECT_EQ(ledger("1150"), held);
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1150'"), {bought}), 7000.00)
            << "its voucher carries the new price";
    }
}

// Documents of a month closed in the ledger are found again and changed:
// each save is refused with the reason and nothing of it moves. Posted or
// not, an invoice of the closed month shows its Save greyed, and asked for
// by its key the bar says the month is closed.
TEST_P(EditsAfterEffectsTrial17Windows, InvoicesOfAClosedMonthRefuseTheirChangesWithTheReason)
{
    const QDate today = QDate::currentDate();
    const int lastMonth = -today.day(); // the last day of last month
    const QDate day = today.addDays(lastMonth);
    buyFans("30", "600", lastMonth);
    const QString posted = creditSale(kCustomer, lastMonth, kFan, "10");
    ASSERT_FALSE(posted.isEmpty());
    postAll(QStringLiteral("B-T17"));
    const QString unposted = creditSale(kCustomer, lastMonth, kFan, "10");
    ASSERT_FALSE(unposted.isEmpty());
    closeMonth(day.month() + (day.year() < today.year() ? 0 : 12));
    expectSound("last month closed");

    const struct {
        const char* name;
        QString invoice;
        QStringList reasons; // any of these texts is the reason
    } cases[] = {
        {"posted, then the month closed", posted, {ZQRes(QStringLiteral("DOC_IN_CLOSED_PERIOD"))}},
        {"the month closed unposted", unposted, {ZQRes(QStringLiteral("DOC_IN_CLOSED_PERIOD"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = invoiceRows(c.invoice);
        const QString said = changeInvoice(c.invoice);
        EXPECT_FALSE(enabled(ZQRecCmd::Save)) << barState();
        EXPECT_TRUE(std::any_of(c.reasons.begin(), c.reasons.end(), [&](const QString& r) { return said.contains(r); }))
            << "the clerk is told why: " << s(said);
        dropChanges();
        EXPECT_EQ(invoiceRows(c.invoice), before) << "nothing of the invoice changed";
        EXPECT_EQ(ledger("1130"), 21400.00);
        EXPECT_EQ(onHand(QString::fromLatin1(kFan)), 10);
        expectSound("the refused change");
    }
}

// A dollar bill paid in part is found again and its rate changed: the bill
// is referred to by the payment and may not change; the clerk is told why
// and the supplier's dollars and baht stay as the payment left them.
TEST_P(EditsAfterEffectsTrial17Windows, ADollarBillPaidInPartRefusesANewRateWithTheReason)
{
    using P = CPOFrmPurchase;
    QString bill;
    {
        auto* f = open<P>(P::kCommand);
        ASSERT_NE(f, nullptr);
        bill = drawNumber(f, P::IDC_DOCNO);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("US-SUP"));
        typeSupplierTaxInvoice(f);
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, P::IDC_EXCHANGE, QStringLiteral("35"));
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kFan));
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("10"));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("20"));
        save("ZQAPInvoice", bill);
        close();
    }
    // 200.00 + 14.00 VAT = 214.00 USD at 35.00 = 7,490.00.
    EXPECT_EQ(ledger("2110"), -7490.00) << told();
    {
        using A = CAPFrmApPayment1View;
        auto* f = open<A>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, A::IDC_DOCNO);
        typeInto(f, A::IDC_APCODE, QStringLiteral("US-SUP"));
        chooseCode(f, A::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, A::IDC_EXCHANGERATE, QStringLiteral("36"));
        typeCell(grid(f, A::IDC_GRID), A::ColDocNo, 0, bill);
        typeCell(grid(f, A::IDC_GRID), A::ColPay, 0, QStringLiteral("100"));
        answerCash(QStringLiteral("100"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
    }
    // 100.00 USD of the bill settle 3,500.00; 114.00 USD = 3,990.00 left.
    expectSound("paid in part");
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 114.00);
    EXPECT_EQ(ledger("2110"), -3990.00);

    auto* f = open<P>(P::kCommand);
    ASSERT_NE(f, nullptr);
    find(bill);
    typeOver(f, P::IDC_EXCHANGE, QStringLiteral("36.50"));
    ui().Clear();
    key(Qt::Key_S, Qt::ControlModifier);
    const QString said = ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("NOT_EDIT_BILLBALANCE")))) << "the clerk is told why: " << s(said);
    dropChanges();
    EXPECT_EQ(amount("ZQAPInvoice", "ExchangeRate", bill), 35.00) << "the bill keeps its rate";
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 114.00);
    EXPECT_EQ(ledger("2110"), -3990.00);
    EXPECT_EQ(ledger("1150"), 7000.00);
    EXPECT_EQ(supplier("US-SUP"), 3990.00) << "the supplier's card in baht, its 114.00 USD at the bill's rate";
    expectSound("the refused rate");
}

// Goods moved to the second warehouse and sold from there; the transfer is
// then found again and its quantity lowered below what was sold there, and
// at last deleted. The change is kept (only the source's stock is checked),
// the books stay sound, and the status line tells the clerk the second
// warehouse is left below nothing, with the goods and how far.
TEST_P(EditsAfterEffectsTrial17Windows, ATransferLoweredBelowWhatItsWarehouseSoldSaysTheWarehouseIsLeftShort)
{
    buyFans("20", "600");
    const QString transfer = moveGoods(0, QString::fromLatin1(kFan), QStringLiteral("10"));
    ASSERT_FALSE(transfer.isEmpty());
    QString sale;
    {
        using B = CBILLFrmBilling;
        auto* f = beginSale(1, kCustomer, 0, sale);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kFan));
        typeCell(grid(f), B::ColWH, 0, QStringLiteral("WH02"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("6"));
        save("ZQArInvoice", sale);
        close();
    }
    expectSound("sold from WH02");
    EXPECT_EQ(onHand(QString::fromLatin1(kFan), QStringLiteral("WH02")), 4);

    const struct {
        const char* name;
        const char* qty; // none: the transfer deleted
        double left;     // in WH02 after the change
        bool told;       // the status line names WH02 short
    } cases[] = {
        {"lowered to what is left after the sale", "6", 0, false},
        {"lowered below what was sold", "4", -2, true},
        {"deleted", nullptr, -6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString said = changeTransfer(transfer, c.qty);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {transfer}), c.qty ? 1 : 0) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Qty) FROM ZQStkTransfSub WHERE DocNo = ?"), {transfer}),
                  c.qty ? QString::fromLatin1(c.qty).toDouble() : 0)
            << "the change is kept; " << s(said);
        EXPECT_EQ(onHand(QString::fromLatin1(kFan), QStringLiteral("WH02")), c.left);
        const QString shortText = ZQRes(QStringLiteral("STOCK_EDIT_BELOW_ZERO"))
                                      .arg(QString::fromLatin1(kFan), QStringLiteral("WH02"), MoneyType(c.left, app().QtyPoint));
        EXPECT_EQ(said.contains(shortText), c.told) << s(said);
        EXPECT_EQ(onHand(QString::fromLatin1(kFan)), 14) << "20 bought, 6 sold";
        EXPECT_EQ(ledger("1150"), 8400.00) << "14 fans at 600.00";
        expectSound("the transfer changed");
    }
}

// The status line names only the warehouses the change put below nothing,
// or left further below than they stood: one already short that the change
// raised (or did not touch) is not the change's. 20 fans bought into WH01,
// 10 moved to WH02 and 6 sold from there, 20 sold from WH01 (WH01 -10, WH02
// 4); then the transfer changed step by step and at last deleted.
TEST_P(EditsAfterEffectsTrial17Windows, AChangedTransferNamesOnlyTheWarehousesItLeftShorterThanTheyStood)
{
    buyFans("20", "600");
    const QString transfer = moveGoods(0, QString::fromLatin1(kFan), QStringLiteral("10"));
    ASSERT_FALSE(transfer.isEmpty());
    for (const auto& [warehouse, qty] : {std::pair{"WH02", "6"}, std::pair{"WH01", "20"}}) {
        using B = CBILLFrmBilling;
        QString sale;
        auto* f = beginSale(1, kCustomer, 0, sale);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kFan));
        typeCell(grid(f), B::ColWH, 0, QString::fromLatin1(warehouse));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        save("ZQArInvoice", sale);
        close();
    }
    expectSound("sold from both warehouses");
    ASSERT_EQ(onHand(QString::fromLatin1(kFan), QStringLiteral("WH01")), -10) << told();
    ASSERT_EQ(onHand(QString::fromLatin1(kFan), QStringLiteral("WH02")), 4) << told();

    const struct {
        const char* name;
        const char* qty;         // none: the transfer deleted
        double wh01, wh02;       // left after the change
        bool tellsWh01, tellsWh02; // the status line names the warehouse short
    } cases[] = {
        {"lowered to 4: WH02 put below, WH01 raised though short", "4", -4, -2, false, true},
        {"lowered to 2: WH02 further below, WH01 raised", "2", -2, -4, false, true},
        {"raised to 12: WH01 further below, WH02 back above", "12", -12, 6, true, false},
        {"raised to 13: WH01 further below again", "13", -13, 7, true, false},
        {"deleted: WH02 put below, WH01 back to nothing", nullptr, 0, -6, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString said = changeTransfer(transfer, c.qty);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {transfer}), c.qty ? 1 : 0) << told();
        EXPECT_EQ(onHand(QString::fromLatin1(kFan), QStringLiteral("WH01")), c.wh01) << s(said);
        EXPECT_EQ(onHand(QString::fromLatin1(kFan), QStringLiteral("WH02")), c.wh02) << s(said);
        for (const auto& [warehouse, left, tells] : {std::tuple{"WH01", c.wh01, c.tellsWh01}, std::tuple{"WH02", c.wh02, c.tellsWh02}}) {
            const QString shortText = ZQRes(QStringLiteral("STOCK_EDIT_BELOW_ZERO"))
                                          .arg(QString::fromLatin1(kFan), QString::fromLatin1(warehouse), MoneyType(left, app().QtyPoint));
            EXPECT_EQ(said.contains(shortText), tells) << warehouse << ": " << s(said);
            EXPECT_EQ(said.contains(QString::fromLatin1(warehouse)), tells) << warehouse << ": " << s(said);
        }
        EXPECT_EQ(onHand(QString::fromLatin1(kFan)), -6) << "20 bought, 26 sold";
        expectSound("the transfer changed");
    }
}

// A receipt paid by a cheque that went to the bank is deleted by the clerk:
// the delete is refused with the reason (the cheque has moved on), the
// receipt, its cheque and the invoice it settled stay as they were.
TEST_P(EditsAfterEffectsTrial17Windows, AReceiptWhoseChequeWasDepositedRefusesItsDeleteWithTheReason)
{
    buyFans("20", "600");
    const QString invoice = creditSale(kCustomer, 0, kFan, "10");
    ASSERT_FALSE(invoice.isEmpty());
    const QString cheque = QStringLiteral("CQ-1701");
    QString receipt;
    const QString deposit = receivedByChequeMoved(invoice, cheque, 33218, "ZQChqInDeposit", receipt);
    ASSERT_FALSE(deposit.isEmpty());
    expectSound("the cheque deposited");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), "1") << "deposited";

    QString said;
    deleteFound(33148, receipt, &said);
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("CANCEL_UPDATE_CHQ")))) << "the clerk is told why: " << s(said);

    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {receipt}), 1) << "the receipt stays";
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0.00) << "the invoice stays settled";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), "1");
    EXPECT_EQ(ledger("1130"), 0.00);
    expectSound("the refused delete");
}

// A goods receipt of 10 heaters at 600.00 billed on a bill of goods
// received, then found again, its price typed over and saved, and deleted;
// a receipt of a whole invoice by cheque the bank cleared, then found again
// and its remark changed. Each is refused with the reason and the document that holds
// it, so that the clerk knows what to change first, and nothing moves.
TEST_P(EditsAfterEffectsTrial17Windows, ABilledGoodsReceiptAndAReceiptWhoseChequeClearedRefuseTheirChangesNamingWhatHoldsThem)
{
    const QString received = buy<CPOFrmGoodsReceive>(kHeater, "10", "600");
    ASSERT_FALSE(received.isEmpty());
    QString bill;
    ASSERT_NE(billOfReceipts(kSupplier, {received}, bill), nullptr);
    save("ZQAPInvoice", bill);
    close();
    expectSound("the receipt billed");
    const double stock = ledger("1150");
    const QString billed = ZQRes(QStringLiteral("GR_BILLED_ON")).arg(bill);
    {
        SCOPED_TRACE("the receipt's price changed");
        using G = CPOFrmGoodsReceive;
        auto* f = open<G>(G::kCommand);
        ASSERT_NE(f, nullptr);
        find(received);
        typeCell(f->Grid(), G::ColPrice, 0, QStringLiteral("700"));
        const QString said = saidAtSave();
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("NOT_EDIT_BILLBALANCE")) + QLatin1Char('\n') + billed)) << s(said);
        dropChanges();
    }
    {
        SCOPED_TRACE("the receipt deleted");
        QString said;
        deleteFound(CPOFrmGoodsReceive::kCommand, received, &said);
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("NOT_DELETE_BILLBALANCE")) + QLatin1Char('\n') + billed)) << s(said);
    }
    EXPECT_EQ(amount("ZQAPInvoice", "SumOfItemAmount", received), 6000.00) << "the receipt stays as it was";
    EXPECT_EQ(ledger("1150"), stock);
    expectSound("the billed receipt's changes refused");

    const QString invoice = creditSale(kCustomer, 0, kHeater, "2");
    ASSERT_FALSE(invoice.isEmpty());
    const QString cheque = QStringLiteral("CQ-1702");
    QString receipt;
    const QString pass = receivedByChequeMoved(invoice, cheque, 33219, "ZQChqInPass", receipt);
    ASSERT_FALSE(pass.isEmpty());
    expectSound("the cheque cleared");
    {
        SCOPED_TRACE("the receipt changed");
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        find(receipt);
        typeInto(f, R::IDC_REMARK, QStringLiteral("the cheque's bank named"));
        const QString said = saidAtSave();
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("CANCEL_UPDATE_CHQ")) + QLatin1Char('\n')
                                  + ZQRes(QStringLiteral("CHQ_MOVED_BY")).arg(cheque, pass)))
            << s(said);
        dropChanges();
    }
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0.00) << "the invoice stays settled";
    EXPECT_EQ(ledger("1130"), 0.00);
    expectSound("the cleared receipt's change refused");
}

ZQ_INSTANTIATE_DB_TEST(EditsAfterEffectsTrial17Windows);

} // namespace ZQEditsAfterEffectsTrial17
