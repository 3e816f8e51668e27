// Many clerks at work on one company: seeded random sequences of documents
// typed through the main window (credit invoices, receipts of whole and part
// debts in cash or by cheque, the cheques deposited and cleared, purchases,
// payments of whole and part bills, credit notes of both sides typed in any
// order, cash into the bank, invoices changed, cancelled and deleted; debts in
// US dollars paid and received, whole or in part, at another rate than they
// were set up at; goods kept by lot bought in lots, sold from them and given
// back into the lot they left, moved to the other warehouse and written off;
// goods kept in kilograms bought and sold in 25 kg bags; a cash sale paid by
// cheque, cheques returned unpaid, suppliers' debit notes; invoices,
// receipts, payments and credit notes of either money cancelled or deleted
// through the record bar whether or not something later uses them, and
// receipts and payments changed from part to whole and back), with the books
// reconciled after every step (ZQCheckBooks). A failure names the seed and
// the steps that led to it.
//
// The run is set by the environment: ZQ_SOAK_SEEDS sequences (3 by default),
// ZQ_SOAK_STEPS documents each (8), the first seed ZQ_SOAK_FIRST_SEED (1);
// ZQ_SOAK_VERBOSE=1 prints each sequence's steps.
// The sequences of one run follow each other on the same company; the longer
// run of scripts/soak-clerks starts one company per seed.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CCASHFrmBankMovement.h"
#include "CCASHFrmOtherVouchers.h"
#include "CICFrmStockAdjust.h"
#include "CICFrmStockTransfer.h"
#include "CLIBDlgSetListTax.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "ZQChequeStatus.h"
#include "ZQBooksCheck.h"
#include "ZQCompanyTest.h"
#include "ZQBuyingFormView.h"
#include "ZQDayWindowTest.h"
#include "ZQLotAnswers.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"
#include "ZQVoucherLineGrid.h"
#include "ZQXHelpers.h"

#include <QRandomGenerator>
#include <functional>
#include <iostream>

namespace {

const char kItem[] = "SOAK-1";
const char kLotItem[] = "SOAK-LOT"; // kept by lot
const char kKgItem[] = "SOAK-KG";   // kept in kilograms, bought and sold in 25 kg bags too
const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kDollarCustomer[] = "US-CUS";
const char kDollarSupplier[] = "US-SUP";
const char kBook[] = "101-1-11111-1";

int setting(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

class ClerksSoakWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, "น้ำดื่มบรรจุขวด", "Bottled water", 1000, 600);
        if (HasFatalFailure())
            return;
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 1) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // The goods kept by lot, bought and sold in pieces like the day's own;
        // a lot number is used once.
        run(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                           " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                           " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                           " VALUES (?, 'ยาหยอดตา', 'Eye drops', 0, 1, 0, 1, 0, 0, 1, 'PCS', 'PCS', 'PCS', 'WH01', 'S01', 'WH01', 'S01',"
                           " 300, 120, 120)"),
            {kLotItem});
        run(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01'), (?, 'WH02', 'S01')"),
            {kLotItem, kLotItem});
        // Rice in kilograms and in its 25 kg bag.
        AddRiceInBags(db, kKgItem);
        if (HasFatalFailure())
            return;
        for (int saleType : {0, 1})
            run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                               " TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 300)"),
                {kLotItem, saleType});
        for (int saleType : {0, 1})
            run(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType,"
                               " TaxType, SalePrice1) VALUES (?, 'KG', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 48)"),
                {kKgItem, saleType});
        const auto unitOf = [](const char* item) { return QString::fromLatin1(item == kKgItem ? "KG" : "PCS"); };
        for (const auto& [item, supplier, cost] :
             {std::tuple{kItem, kSupplier, 600}, std::tuple{kLotItem, kSupplier, 120}, std::tuple{kItem, kDollarSupplier, 17},
              std::tuple{kKgItem, kSupplier, 40}})
            run(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, LastBuyUnitCode, PriorityIndex)"
                               " VALUES (?, ?, ?, ?, ?, 0)"),
                {item, supplier, unitOf(item), cost, unitOf(item)});
        run(QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1, IsLotTracking = 1, IsLotDuplicate = 0"));
        // A supplier and a customer who deal in US dollars.
        run(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DebtAmount, EarnestAmount)"
                           " VALUES (?, 'Ohio Parts Inc.', 'Ohio Parts Inc.', 1, 30, 0, 0)"),
            {kDollarSupplier});
        run(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                           " EarnestAmount) VALUES (?, 'Boston Foods Inc.', 'Boston Foods Inc.', 1, 30, 0, 0, 0, 0)"),
            {kDollarCustomer});
    }
    void SetUp() override
    {
        ZQDayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app().IsLotMode = 1;
    }
    void TearDown() override
    {
        if (!IsSkipped())
            app().IsLotMode = 0;
        ZQDayWindowTest::TearDown();
    }

    QRandomGenerator rng;
    quint32 m_seed = 0;
    int cheques = 0;   // the customers' cheques taken so far in this sequence
    int made = 0;      // the lots made so far in this sequence
    QStringList steps; // what was done so far, for the failure's message

    int pick(int from, int to) { return int(rng.bounded(from, to + 1)); }
    // One of the open documents the query gives (DocNo, amount left). When
    // there is none the clerk types the document that comes first instead
    // (otherwise) and false is given.
    bool openDocument(const QString& sql, QString& no, double& left, const std::function<void()>& otherwise)
    {
        QStringList found;
        QList<double> amounts;
        CQRowset rs(db());
        if (!rs.Open(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << db().GetLastError().toStdString();
            return false;
        }
        for (; !rs.IsEOF(); rs.FetchRow()) {
            found << rs.GetFieldValue(1);
            amounts << rs.GetFieldValueDouble(2);
        }
        if (found.isEmpty()) {
            otherwise();
            return false;
        }
        const int i = pick(0, int(found.size()) - 1);
        no = found.at(i);
        left = amounts.at(i);
        return true;
    }
    bool openInvoice(const QString& sql, QString& no, double& left)
    {
        return openDocument(sql, no, left, [this] { invoice(); });
    }
    // The money dialog answered with cash only.
    void answerCash(double amount)
    {
        ui().AnswerModal([amount](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgReceiveMoney*>(d);
            if (!dlg || !dlg->CashPage)
                return int(IDCANCEL);
            dlg->show();
            settle();
            fill(dlg->CashPage->Field(CLIBDlgReceiveCash::IdCash), QString::number(amount, 'f', 2));
            if (auto* ok = dlg->GetDlgItemT<QPushButton>(1008))
                QTest::mouseClick(ok, Qt::LeftButton);
            settle();
            dlg->hide();
            return dlg->Result();
        });
    }

    void invoice()
    {
        using B = CBILLFrmBilling;
        const int qty = pick(1, 4);
        steps << QStringLiteral("invoice of %1").arg(qty);
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, QString::number(qty));
        save("ZQArInvoice", no);
        close();
    }
    void purchase()
    {
        using P = ZQBuyingFormView;
        const int qty = pick(2, 6);
        steps << QStringLiteral("purchase of %1").arg(qty);
        auto* f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        typeCell(grid(f, P::IDC_GRID), P::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f, P::IDC_GRID), P::ColQty, 0, QString::number(qty));
        save("ZQAPInvoice", no);
        close();
    }
    // A receipt (a payment) of one open bill, whole or in part, in cash.
    template <class R> void payBill(bool receipt)
    {
        QString bill;
        double left = 0;
        const QString bills =
            receipt ? QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice WHERE ArCode = 'C0001' AND IsCancel = 0"
                                     " AND BillBalance > 0 ORDER BY DocNo")
                    : QStringLiteral("SELECT DocNo, BillBalance FROM ZQAPInvoice WHERE ApCode = 'V0001' AND IsCancel = 0"
                                     " AND BillBalance > 0 AND COALESCE(GRIRBillStatus, 0) <> 1 ORDER BY DocNo");
        if (!openDocument(bills, bill, left, [this, receipt] { receipt ? invoice() : purchase(); }))
            return;
        const bool part = left > 1 && pick(0, 1) == 1;
        const double amount = part ? double(qFloor(left / 2)) : left;
        steps << QStringLiteral("%1 of %2: %3 of %4").arg(receipt ? "receipt" : "payment", bill).arg(amount, 0, 'f', 2).arg(left, 0, 'f', 2);
        auto* f = open<R>(receipt ? 33148 : 33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, receipt ? int(CARFrmZQReceipt1View::IDC_ARCODE) : int(CAPFrmApPayment1View::IDC_APCODE),
                 QString::fromLatin1(receipt ? kCustomer : kSupplier));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, bill);
        ASSERT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), bill) << told();
        if (part)
            typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QString::number(amount, 'f', 2));
        if (receipt && pick(0, 1) == 1) {
            // A cheque of the customer's bank, due today.
            const QString cheque = QStringLiteral("%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
            steps.last() += QStringLiteral(" by cheque %1").arg(cheque);
            answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), amount, QString(), 0});
        } else {
            answerCash(amount);
        }
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(receipt ? "ZQReceipt1" : "ZQPayment", no);
        close();
    }
    // One unit of an invoice comes back (CNQty: what is still returnable).
    void creditNote()
    {
        QString bill;
        double left = 0;
        if (!openInvoice(QStringLiteral("SELECT s.DocNo, SUM(COALESCE(s.CNQty, 0)) FROM ZQArInvoiceSub s JOIN ZQArInvoice h"
                                         " ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND h.BillBalance > 0 AND s.ItemCode = '%1' AND h.ArCode = 'C0001'"
                                         " GROUP BY s.DocNo HAVING SUM(COALESCE(s.CNQty, 0)) >= 1 ORDER BY s.DocNo")
                             .arg(QLatin1String(kItem)),
                          bill, left))
            return;
        using N = ZQNoteForm;
        // The clerk types the line in any order: the price (no more than it
        // was sold at) before or after the invoice it comes back from.
        const int order = pick(0, 2);
        const QString price = QString::number(pick(5, 10) * 100);
        steps << QStringLiteral("credit note of one of %1%2").arg(bill, order == 0 ? QString() : QStringLiteral(" at %1, typed %2 the invoice")
                                                                                              .arg(price, order == 1 ? "before" : "after"));
        auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        if (order == 1) {
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
            typeCell(f->Grid(), N::ColPrice, 0, price);
        }
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        if (order == 2)
            typeCell(f->Grid(), N::ColPrice, 0, price);
        save("ZQCreditNote", no);
        EXPECT_LE(number(QStringLiteral("SELECT SUM(Amount) FROM ZQCreditNoteSub WHERE DocNo = ?"), {no}),
                  number(QStringLiteral("SELECT MAX(Price) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}) + 0.005)
            << "a note credits no more than was sold; " << told();
        close();
    }
    // A customer's cheque on hand deposited into the bank and cleared, and
    // now and then returned unpaid.
    void depositCheque()
    {
        QString cheque;
        double amount = 0;
        if (!openDocument(QStringLiteral("SELECT ChqNumber, Amount FROM ZQChqIn WHERE Status = %1 ORDER BY ChqNumber").arg(ZQChqIn::OnHand),
                          cheque, amount, [this] { payBill<CARFrmZQReceipt1View>(true); }))
            return;
        steps << QStringLiteral("cheque %1 deposited and cleared").arg(cheque);
        chequeStatus(33218, "ZQChqInDeposit", cheque, QString::fromLatin1(kBook));
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::Deposited) << told();
        chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook));
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::Cleared) << told();
        if (pick(0, 3) > 0)
            return;
        // The bank gives it back unpaid.
        steps.last() += QStringLiteral(", then returned");
        chequeStatus(33489, "ZQChqInReturn", cheque, QString::fromLatin1(kBook));
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), ZQChqIn::Returned) << told();
    }
    // One unit of a purchase goes back to the supplier on the supplier's
    // credit note, or one more is billed on the supplier's debit note.
    void supplierReturn(bool debit = false)
    {
        QString bill;
        double left = 0;
        if (!openDocument(QStringLiteral("SELECT s.DocNo, SUM(COALESCE(s.CNQty, 0)) FROM ZQAPInvoiceSub s JOIN ZQAPInvoice h"
                                         " ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND COALESCE(h.GRIRBillStatus, 0) = 0"
                                         " AND s.ItemCode = 'SOAK-1' AND h.ApCode = 'V0001' GROUP BY s.DocNo HAVING SUM(COALESCE(s.CNQty, 0)) >= %1"
                                         " ORDER BY s.DocNo")
                              .arg(debit ? 0 : 1),
                          bill, left, [this] { purchase(); }))
            return;
        steps << QString::fromLatin1(debit ? "debit note of one more of %1" : "one of %1 sent back").arg(bill);
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(debit ? CPOFrmInvCreditNote::kCommand : CPOFrmStkRefund::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kSupplier));
        typeInto(f, N::IDC_TAXNO, QLatin1String(debit ? "DN-" : "CN-") + no);
        if (!debit)
            typeCell(static_cast<CPOFrmStkRefund*>(f)->InvoiceGrid(), CPOFrmStkRefund::InvNo, 0, bill);
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        save(debit ? "ZQDebitNote2" : "ZQStkRefund", no);
        close();
    }
    // Cash taken to the bank.
    void deposit()
    {
        using M = CCASHFrmBankMovement;
        const int amount = pick(1, 50) * 100;
        steps << QStringLiteral("cash deposit of %1").arg(amount);
        auto* f = open<M>(33285);
        ASSERT_NE(f, nullptr);
        typeInto(f, M::IDC_BOOK, QString::fromLatin1(kBook));
        typeInto(f, M::IDC_ACCOUNT, QStringLiteral("1110"));
        typeInto(f, M::IDC_AMOUNT, QString::number(amount));
        typeInto(f, M::IDC_DESCRIPTION, QStringLiteral("นำเงินสดฝากธนาคาร"));
        typeInto(f, f->GLBookId(), QStringLiteral("GL"));
        const QString no = drawNumber(f, f->NumberId());
        save("ZQCashBankIn", no);
        close();
    }
    // An invoice nobody has paid, billed or returned yet is found again and
    // changed (its quantity typed anew), cancelled or deleted.
    void changeInvoice()
    {
        QString bill;
        double left = 0;
        if (!openInvoice(QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQArInvoice h WHERE h.IsCancel = 0 AND h.ArCode = 'C0001'"
                                        " AND h.BillBalance = h.NetDebtAmount AND h.BillBalance > 0 AND COALESCE(h.PayBillStatus, 0) = 0"
                                        " AND NOT EXISTS (SELECT 1 FROM ZQArInvoiceSub s WHERE s.DocNo = h.DocNo"
                                        " AND (COALESCE(s.CNQty, 0) <> s.Qty OR s.ItemCode <> 'SOAK-1')) ORDER BY h.DocNo"),
                         bill, left))
            return;
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(bill);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), bill) << told();
        switch (pick(0, 2)) {
        case 0: {
            const int qty = pick(1, 4);
            steps << QStringLiteral("invoice %1 changed to %2").arg(bill).arg(qty);
            typeCell(grid(f), B::ColQty, 0, QString::number(qty));
            bar(ZQRecCmd::Save);
            EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {bill}), qty) << told();
            break;
        }
        case 1:
            steps << QStringLiteral("invoice %1 cancelled").arg(bill);
            ui().AnswerText(QStringLiteral("YES"));
            key(Qt::Key_F5, Qt::ControlModifier);
            EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {bill}), 1) << told();
            break;
        default:
            steps << QStringLiteral("invoice %1 deleted").arg(bill);
            for (int i = 0; i < 3; ++i)
                ui().Answer(IDYES);
            bar(ZQRecCmd::Delete);
            EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {bill}), 0) << told();
            break;
        }
        ui().Clear();
        close();
    }

    // --- money in US dollars ---
    // A purchase from the dollar supplier (a sale to the dollar customer) of
    // the day's goods, priced in US dollars at a rate about 35.
    void dollarDebt(bool supplier)
    {
        const QString rate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
        const int qty = pick(1, 4);
        const QString price = QString::number(supplier ? pick(15, 20) : pick(25, 32));
        steps << QStringLiteral("%1 %2 of %3 at %4 USD, rate %5").arg(supplier ? "dollar purchase" : "dollar sale").arg(qty).arg(kItem, price, rate);
        if (supplier) {
            using P = ZQBuyingFormView;
            auto* f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
            ASSERT_NE(f, nullptr);
            const QString no = drawNumber(f, P::IDC_DOCNO);
            typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kDollarSupplier));
            typeSupplierTaxInvoice(f);
            chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, P::IDC_EXCHANGE, rate);
            typeCell(grid(f, P::IDC_GRID), P::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(grid(f, P::IDC_GRID), P::ColQty, 0, QString::number(qty));
            typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, price);
            save("ZQAPInvoice", no);
        } else {
            using B = CBILLFrmBilling;
            auto* f = open<B>(B::kCommand);
            ASSERT_NE(f, nullptr);
            const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
            typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kDollarCustomer));
            chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, B::IDC_EXCHANGE, rate);
            typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(grid(f), B::ColQty, 0, QString::number(qty));
            typeCell(grid(f), B::ColPrice, 0, price);
            save("ZQArInvoice", no);
        }
        close();
    }
    // One open dollar debt paid (received), whole or in part, in dollars at
    // another rate than it was set up at.
    void settleDollars(bool supplier)
    {
        using P = CAPFrmApPayment1View;
        QString debt;
        double left = 0;
        const QString open = supplier ? QStringLiteral("SELECT DocNo, BillBalance FROM ZQAPInvoice WHERE ApCode = 'US-SUP'"
                                                       " AND IsCancel = 0 AND BillBalance > 0 ORDER BY DocNo")
                                      : QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice WHERE ArCode = 'US-CUS'"
                                                       " AND IsCancel = 0 AND BillBalance > 0 ORDER BY DocNo");
        if (!openDocument(open, debt, left, [this, supplier] { dollarDebt(supplier); }))
            return;
        const bool part = left > 1 && pick(0, 1) == 1;
        const double dollars = part ? double(qFloor(left / 2)) : left;
        const QString rate = QString::number(34 + pick(0, 300) / 100.0, 'f', 2);
        steps << QStringLiteral("%1 of %2: %3 of %4 USD at %5")
                     .arg(supplier ? "dollar payment" : "dollar receipt", debt)
                     .arg(dollars, 0, 'f', 2)
                     .arg(left, 0, 'f', 2)
                     .arg(rate);
        auto* f = dynamic_cast<CBaseFormView*>(this->open(supplier ? 33092 : 33148));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, supplier ? int(P::IDC_APCODE) : int(CARFrmZQReceipt1View::IDC_ARCODE),
                 QString::fromLatin1(supplier ? kDollarSupplier : kDollarCustomer));
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, P::IDC_EXCHANGERATE, rate);
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, debt);
        ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), debt) << told();
        if (part)
            typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QString::number(dollars, 'f', 2));
        answerCash(dollars);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(supplier ? "ZQPayment" : "ZQReceipt1", no);
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?")
                               .arg(supplier ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice")),
                           {debt}),
                    left - dollars, 0.005)
            << "the dollars left; " << told();
    }

    // --- goods kept by lot ---
    // Shift+F9 on the first line opens its lot dialog, answered as queued.
    void lotOfLine(CBaseFormView* f, CBInputListWnd* g)
    {
        g->Select(0, 0);
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(Qt::Key_F9, Qt::ShiftModifier);
    }
    // A purchase of the lot-kept goods into a new lot expiring some months on.
    void lotPurchase()
    {
        using P = ZQBuyingFormView;
        const int qty = pick(5, 20);
        const QString lot = QStringLiteral("L%1-%2").arg(m_seed).arg(++made);
        const QString expiry = typedDate(QDate::currentDate().addDays(pick(60, 700)));
        steps << QStringLiteral("purchase of %1 into lot %2").arg(qty).arg(lot);
        auto* f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        CBInputListWnd* g = grid(f, P::IDC_GRID);
        typeCell(g, P::ColItem, 0, QString::fromLatin1(kLotItem));
        typeCell(g, P::ColQty, 0, QString::number(qty));
        ZQAnswerLotIn(ui(), lot, expiry);
        lotOfLine(f, g);
        save("ZQAPInvoice", no);
        close();
    }
    // One of the lots with something left in the first warehouse, and how
    // much; where there is none, the clerk buys a lot instead.
    bool openLot(QString& lot, double& left)
    {
        return openDocument(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH01'"
                                           " GROUP BY LotNumber HAVING SUM(BalQty) >= 1 ORDER BY LotNumber"),
                            lot, left, [this] { lotPurchase(); });
    }
    // A sale of some of what a lot holds in the first warehouse, from that lot.
    void lotSale()
    {
        QString lot;
        double left = 0;
        if (!openLot(lot, left))
            return;
        using B = CBILLFrmBilling;
        const int qty = std::min(pick(1, 5), int(left));
        steps << QStringLiteral("sale of %1 of lot %2").arg(qty).arg(lot);
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kLotItem));
        typeCell(grid(f), B::ColQty, 0, QString::number(qty));
        ZQAnswerLotOut(ui(), lot);
        lotOfLine(f, grid(f));
        save("ZQArInvoice", no);
        close();
    }
    // One piece of a lot sale given back into the lot it left, as the credit
    // note's lot dialog offers it.
    void lotReturn()
    {
        QString bill;
        double left = 0;
        if (!openDocument(QStringLiteral("SELECT s.DocNo, SUM(COALESCE(s.CNQty, 0)) FROM ZQArInvoiceSub s JOIN ZQArInvoice h"
                                         " ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND h.BillBalance > 0 AND s.ItemCode = 'SOAK-LOT'"
                                         " GROUP BY s.DocNo HAVING SUM(COALESCE(s.CNQty, 0)) >= 1 ORDER BY s.DocNo"),
                          bill, left, [this] { lotSale(); }))
            return;
        using N = ZQNoteForm;
        steps << QStringLiteral("one of lot sale %1 given back").arg(bill);
        auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kLotItem));
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        QString offered;
        ZQAnswerLotAsOffered(ui(), offered);
        lotOfLine(f, f->Grid());
        const QString sold = scalar(QStringLiteral("SELECT MIN(LotNumber) FROM ZQLotOut WHERE DocNo = ?"), {bill});
        EXPECT_EQ(offered.trimmed(), sold) << "the lot the sale took is offered; " << told();
        save("ZQCreditNote", no);
        close();
    }

    // --- the record bar's removals and changes ---
    QStringList rows(const QString& sql, const QVariantList& params = {}) { return ZQQueryRows(db(), sql, params); }
    // What a refused removal must leave as it was: the document, the debts
    // of every bill and partner, the stock and the lots, and its voucher.
    QStringList standing(const char* table, const QString& no)
    {
        return rows(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {no})
               + rows(QStringLiteral("SELECT DocNo, BillBalance, IsCancel FROM ZQArInvoice ORDER BY DocNo"))
               + rows(QStringLiteral("SELECT DocNo, BillBalance, IsCancel FROM ZQAPInvoice ORDER BY DocNo"))
               + rows(QStringLiteral("SELECT Code, DebtAmount FROM ZQAR ORDER BY Code"))
               + rows(QStringLiteral("SELECT Code, DebtAmount FROM ZQAP ORDER BY Code"))
               + rows(QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, Qty, Amount FROM ZQStkWarehouse ORDER BY ItemCode, WHCode, ShelfCode"))
               + rows(QStringLiteral("SELECT ItemCode, WHCode, LotNumber, SUM(BalQty) FROM ZQLotMaster GROUP BY ItemCode, WHCode, LotNumber"
                                     " ORDER BY ItemCode, WHCode, LotNumber"))
               + voucher(no);
    }
    // The documents the record bar removes: the form's command, its table,
    // and the field the clerk stands on before Ctrl+F5 (0: where the find left
    // him; -1: the form has no key, the window commands' Cancel cancels).
    struct Removable {
        const char* what;
        quint32 command;
        const char* table;
        int remarkId;
    };
    // A document of any partner, in either money, used later or not, is
    // cancelled (Ctrl+F5) or deleted (the bar) as the questions are answered
    // yes. Where the form refuses (something later uses it), it says why and
    // nothing changes.
    void removeDocument()
    {
        static const Removable kinds[] = {
            {"invoice", CBILLFrmBilling::kCommand, "ZQArInvoice", 0},
            {"receipt", 33148, "ZQReceipt1", CARFrmZQReceipt1View::IDC_REMARK},
            {"payment", 33092, "ZQPayment", CAPFrmApPayment1View::IDC_REMARK},
            {"credit note", CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", 0},
            {"purchase", CPOFrmPurchase::kCommand, "ZQAPInvoice", 0},
            {"transfer", CICFrmStockTransfer::kCommand, "ZQStkTransfer", -1},
        };
        const Removable& k = kinds[pick(0, 5)];
        QString no;
        double unused = 0;
        if (!openDocument(QStringLiteral("SELECT DocNo, 0 FROM %1 WHERE IsCancel = 0 ORDER BY DocNo").arg(QLatin1String(k.table)), no, unused,
                          [this] { invoice(); }))
            return;
        const bool cancel = pick(0, 1) == 1;
        steps << QStringLiteral("%1 %2 %3").arg(QLatin1String(k.what), no, cancel ? "cancelled" : "deleted");
        const QStringList before = standing(k.table, no);
        auto* f = dynamic_cast<CBaseFormView*>(open(k.command));
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(1023).trimmed(), no) << told();
        if (cancel) {
            ui().AnswerText(QStringLiteral("YES"));
            ui().Answer(IDOK);
            if (k.remarkId > 0)
                f->GotoDlgCtrl(k.remarkId);
            if (k.remarkId >= 0) {
                key(Qt::Key_F5, Qt::ControlModifier);
            } else {
                QAction* cancelDocument = frame()->RecordAction(33572);
                ASSERT_TRUE(cancelDocument && cancelDocument->isEnabled()) << told();
                cancelDocument->trigger();
                settle();
            }
        } else {
            for (int i = 0; i < 3; ++i)
                ui().Answer(IDYES);
            bar(ZQRecCmd::Delete);
        }
        const bool removed = cancel ? count(QString::fromLatin1(k.table), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}) == 1
                                    : count(QString::fromLatin1(k.table), QStringLiteral("DocNo = ?"), {no}) == 0;
        if (!removed) {
            steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
            EXPECT_FALSE(ui().Messages().isEmpty()) << "a refusal says why; " << told();
            EXPECT_EQ(standing(k.table, no), before) << "a refused removal changes nothing; " << told();
        } else {
            EXPECT_TRUE(voucher(no).isEmpty()) << "a removed document keeps no voucher; " << told();
        }
        ui().Clear();
        closeWindows();
    }
    // A receipt (a payment) of one bill in cash, in either money, found again
    // and its amount typed anew: a part paid becomes the whole, the whole a
    // part. A line takes no more than its bill owed when the line was taken
    // (what it shows as the balance), whatever the bill came to owe since (a
    // debit note, another receipt cancelled): asked for more, the window says
    // so and the document stays as it was.
    void editPaid(bool receipt)
    {
        const QString header = receipt ? QStringLiteral("ZQReceipt1") : QStringLiteral("ZQPayment");
        const QString lines = receipt ? QStringLiteral("ZQReceiptSub1") : QStringLiteral("ZQPaymentSub");
        const QString bills = receipt ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQAPInvoice");
        const QString money = receipt ? QStringLiteral("ZQRecMoney") : QStringLiteral("ZQPayMoney");
        QString no;
        double paid = 0;
        if (!openDocument(QStringLiteral("SELECT h.DocNo, MAX(l.PayAmount) FROM %1 h JOIN %2 l ON l.DocNo = h.DocNo"
                                         " WHERE h.IsCancel = 0 AND NOT EXISTS (SELECT 1 FROM %3 m WHERE m.DocNo = h.DocNo"
                                         " AND m.PaymentType <> 0) GROUP BY h.DocNo HAVING COUNT(*) = 1 ORDER BY h.DocNo")
                              .arg(header, lines, money),
                          no, paid, [this, receipt] {
                              receipt ? payBill<CARFrmZQReceipt1View>(true) : payBill<CAPFrmApPayment1View>(false);
                          }))
            return;
        const QString bill = scalar(QStringLiteral("SELECT InvoiceNo FROM %1 WHERE DocNo = ?").arg(lines), {no});
        const double left = number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {bill});
        const double amount = left > 0.005 ? paid + left : double(qFloor(paid / 2));
        if (amount < 1)
            return;
        const double limit = number(QStringLiteral("SELECT InvBalance FROM %1 WHERE DocNo = ?").arg(lines), {no});
        const bool tooMuch = amount > limit + 0.005;
        steps << QStringLiteral("%1 %2 of %3 changed from %4 to %5")
                     .arg(receipt ? "receipt" : "payment", no, bill)
                     .arg(paid, 0, 'f', 2)
                     .arg(amount, 0, 'f', 2);
        const QStringList before = standing(header.toLatin1().constData(), no);
        using R = CARFrmZQReceipt1View;
        auto* f = dynamic_cast<CBaseFormView*>(open(receipt ? 33148 : 33092));
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), no) << told();
        ASSERT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), bill) << told();
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QString::number(amount, 'f', 2));
        if (tooMuch) {
            steps.last() += QStringLiteral(": no more than %1").arg(limit, 0, 'f', 2);
            EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n'))
                            .contains(ZQRes(QString::fromLatin1(receipt ? "DATA_INCORRECT_INSERT_NEWPAY" : "NOT_MORE"))))
                << told();
            ui().Clear();
            closeWindows();
            EXPECT_EQ(standing(header.toLatin1().constData(), no), before) << told();
            return;
        }
        answerCash(amount);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        bar(ZQRecCmd::Save);
        const std::string said = told();
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(PayAmount) FROM %1 WHERE DocNo = ?").arg(lines), {no}), amount, 0.005) << said;
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {bill}), left + paid - amount, 0.005)
            << "the bill owes what the change left; " << said;
    }

    // --- goods in the warehouses ---
    // What a document moved on an account, debit less credit, from its voucher.
    double onAccount(const QString& no, const char* account)
    {
        for (const QString& line : voucher(no))
            if (line.startsWith(QLatin1String(account) + QLatin1Char(' ')))
                return line.section(QLatin1Char(' '), 1).toDouble();
        return 0;
    }
    // Once the stock is costed, the goods a document took out are one figure
    // on its lines, in the stock's value and on the stock account of its voucher.
    void expectValuedAlike(const QString& no, const char* lines, const QString& item, double valueBefore)
    {
        ZQConsumeStockQueue(db());
        const double cost = number(QStringLiteral("SELECT SUM(SumOfCost) FROM %1 WHERE DocNo = ?").arg(QLatin1String(lines)), {no});
        EXPECT_NEAR(valueBefore - stockValue(item), cost, 0.005) << "the stock's value moves by the lines' cost; " << told();
        EXPECT_NEAR(-onAccount(no, "1150"), cost, 0.005)
            << "the voucher moves the stock account by as much; " << voucher(no).join(QStringLiteral(", ")).toStdString();
    }

    // Some of a lot moved from the first warehouse to the second, keeping its number.
    void lotTransfer()
    {
        QString lot;
        double left = 0;
        if (!openLot(lot, left))
            return;
        using T = CICFrmStockTransfer;
        const int qty = std::min(pick(1, 5), int(left));
        steps << QStringLiteral("%1 of lot %2 moved to WH02").arg(qty).arg(lot);
        auto* f = dynamic_cast<CBaseFormView*>(open(T::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, T::IDC_DOCNO);
        typeInto(f, T::IDC_WH_OUT, QStringLiteral("WH01"));
        typeInto(f, T::IDC_SHELF_OUT, QStringLiteral("S01"));
        typeInto(f, T::IDC_WH_IN, QStringLiteral("WH02"));
        typeInto(f, T::IDC_SHELF_IN, QStringLiteral("S01"));
        CBInputListWnd* g = grid(f, T::IDC_GRID);
        typeCell(g, T::ColItem, 0, QString::fromLatin1(kLotItem));
        typeCell(g, T::ColQty, 0, QString::number(qty));
        click(f, T::IDC_PROCESS); // the header's places into the lines
        ZQAnswerLotMoved(ui(), lot, lot);
        lotOfLine(f, g);
        save("ZQStkTransfer", no);
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH02'"
                                        " AND LotNumber = ?"),
                         {lot}),
                  number(QStringLiteral("SELECT COALESCE(SUM(LotQty), 0) FROM ZQLotOut WHERE LotNumber = ? AND DocNo IN"
                                        " (SELECT DocNo FROM ZQStkTransfer WHERE IsCancel = 0)"),
                         {lot}))
            << "what left WH01 of the lot is in WH02 under its number; " << told();
    }
    // A piece of a lot found broken and written off on an adjustment.
    void lotWrittenOff()
    {
        QString lot;
        double left = 0;
        if (!openLot(lot, left))
            return;
        using A = CICFrmStockAdjust;
        steps << QStringLiteral("one of lot %1 written off").arg(lot);
        const double before = stockValue(QString::fromLatin1(kLotItem));
        auto* f = dynamic_cast<CBaseFormView*>(open(A::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, A::IDC_DOCNO);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(A::IDC_TYPE), A::TypeDamage);
        CBInputListWnd* g = grid(f, A::IDC_GRID);
        typeCell(g, A::ColItem, 0, QString::fromLatin1(kLotItem));
        typeCell(g, A::ColQty, 0, QStringLiteral("1"));
        ZQAnswerLotOut(ui(), lot);
        lotOfLine(f, g);
        save("ZQStkAdjust", no);
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT LotNumber FROM ZQLotOut WHERE DocNo = ?"), {no}).trimmed(), lot) << told();
        expectValuedAlike(no, "ZQStkAdjustSub", QString::fromLatin1(kLotItem), before);
        EXPECT_NEAR(number(QStringLiteral("SELECT SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {no}),
                    number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkAdjustSub WHERE DocNo = ?"), {no}), 0.005)
            << "the adjustment says what it wrote off; " << told();
    }
    // The goods kept in kilograms sold or bought in 25 kg bags, at the bag's
    // price as the bill reads (the price lists know the kilogram only).
    void inBags(bool purchase)
    {
        const int bags = pick(1, 3);
        steps << QStringLiteral("%1 %2 bags of %3").arg(purchase ? "purchase of" : "sale of").arg(bags).arg(kKgItem);
        if (purchase) {
            using P = ZQBuyingFormView;
            auto* f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
            ASSERT_NE(f, nullptr);
            const QString no = drawNumber(f, P::IDC_DOCNO);
            typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
            typeSupplierTaxInvoice(f);
            typeCell(grid(f, P::IDC_GRID), P::ColItem, 0, QString::fromLatin1(kKgItem));
            typeCell(grid(f, P::IDC_GRID), P::ColUnit, 0, QStringLiteral("BAG"));
            typeCell(grid(f, P::IDC_GRID), P::ColQty, 0, QString::number(bags));
            typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, QStringLiteral("1000"));
            save("ZQAPInvoice", no);
            steps.last() += QStringLiteral(" at %1").arg(scalar(QStringLiteral("SELECT Price FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}));
            EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty * PackingRate1 / PackingRate2) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}),
                      bags * 25)
                << told();
        } else {
            using B = CBILLFrmBilling;
            const double before = stockValue(QString::fromLatin1(kKgItem));
            auto* f = open<B>(B::kCommand);
            ASSERT_NE(f, nullptr);
            const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
            typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
            typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kKgItem));
            typeCell(grid(f), B::ColUnit, 0, QStringLiteral("BAG"));
            typeCell(grid(f), B::ColQty, 0, QString::number(bags));
            typeCell(grid(f), B::ColPrice, 0, QStringLiteral("1200"));
            save("ZQArInvoice", no);
            steps.last() += QStringLiteral(" at %1").arg(scalar(QStringLiteral("SELECT Price FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}));
            EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty * PackingRate1 / PackingRate2) FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}),
                      bags * 25)
                << told();
            expectValuedAlike(no, "ZQArInvoiceSub", QString::fromLatin1(kKgItem), before);
        }
        close();
    }

    // --- money ---
    // A sale paid on the spot with the customer's cheque.
    void cashSaleByCheque()
    {
        using B = CBILLFrmBilling;
        const int qty = pick(1, 3);
        const QString cheque = QStringLiteral("%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
        steps << QStringLiteral("cash sale of %1 paid by cheque %2").arg(qty).arg(cheque);
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 0);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, QString::number(qty));
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQArInvoice", no);
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), amount("ZQArInvoice", "TotalAmount", no),
                    0.005)
            << "the cheque pays the sale; " << told();
    }
    // A service bought for cash with VAT on the supplier's tax invoice,
    // keyed on the other expenses voucher: the service and its input VAT
    // against the cash, the tax invoice with F3, the cash with F7.
    void otherExpense()
    {
        using E = CCASHFrmOtherExpense;
        using L = ZQVoucherLineGrid;
        const int base = pick(1, 20) * 100;
        const double vat = base * 0.07, total = base + vat;
        steps << QStringLiteral("other expense of %1 with VAT %2").arg(base).arg(vat, 0, 'f', 2);
        auto* f = dynamic_cast<CCASHFrmOtherVoucher*>(open(33292));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, E::IDC_DOCNO);
        typeInto(f, E::IDC_GLBOOK, QStringLiteral("PV"));
        typeInto(f, E::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeInto(f, E::IDC_DESCRIPTION, QStringLiteral("ค่าบริการ"));
        const struct {
            const char* account;
            int col;
            double amount;
        } lines[] = {{"5250", L::ColDebit, double(base)}, {"1160", L::ColDebit, vat}, {"1110", L::ColCredit, total}};
        for (int row = 0; row < 3; ++row) {
            typeCell(f->Grid(), L::ColAccount, row, QString::fromLatin1(lines[row].account));
            typeCell(f->Grid(), lines[row].col, row, QString::number(lines[row].amount, 'f', 2));
        }
        const QString taxNo = QStringLiteral("TX-") + no;
        ui().AnswerModal([taxNo, base](QDialog* d) {
            auto* t = qobject_cast<CLIBDlgSetListTax*>(d);
            if (!t)
                return int(IDCANCEL);
            ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColTaxNo, 0, taxNo);
            ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColTaxDate, 0, XTodayShown());
            ZQFormDriver::TypeCell(t->m_Grid, CLIBDlgSetListTax::ColBase, 0, QString::number(base));
            t->GetDlgItemT<QPushButton>(1020)->click();
            return t->Result();
        });
        f->GotoDlgCtrl(E::IDC_DESCRIPTION);
        key(Qt::Key_F3);
        answerCash(total);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQOtherExpense", no);
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(TaxAmount) FROM ZQInputTax WHERE DocNo = ? AND TaxNo = ?"), {no, taxNo}), vat, 0.005)
            << "the input VAT is in the register; " << told();
    }

    // One sequence: the documents of the seed, the books reconciled after each.
    void sequence(quint32 seed, int length)
    {
        rng.seed(seed);
        m_seed = seed;
        cheques = 0;
        made = 0;
        steps.clear();
        for (int i = 0; i < length && !HasFailure(); ++i) {
            switch (pick(0, 30)) {
            case 0:
            case 1: invoice(); break;
            case 2:
            case 3: payBill<CARFrmZQReceipt1View>(true); break;
            case 4: purchase(); break;
            case 5:
            case 6: payBill<CAPFrmApPayment1View>(false); break;
            case 7: creditNote(); break;
            case 8: deposit(); break;
            case 9: changeInvoice(); break;
            case 10: depositCheque(); break;
            case 11: supplierReturn(); break;
            case 12: settleDollars(true); break;
            case 13: settleDollars(false); break;
            case 14: lotPurchase(); break;
            case 15:
            case 16: lotSale(); break;
            case 17: lotReturn(); break;
            case 18:
            case 19: removeDocument(); break;
            case 20: editPaid(true); break;
            case 21: editPaid(false); break;
            case 22: lotTransfer(); break;
            case 23: lotWrittenOff(); break;
            case 24: inBags(false); break;
            case 25: inBags(true); break;
            case 26: cashSaleByCheque(); break;
            case 27: supplierReturn(true); break;
            case 28: otherExpense(); break;
            default: depositCheque(); break;
            }
            if (HasFatalFailure())
                closeWindows();
            ZQConsumeStockQueue(db());
            const QStringList broken = ZQCheckBooks(db());
            EXPECT_TRUE(broken.isEmpty()) << "seed " << seed << ", after: " << steps.join(QStringLiteral("; ")).toStdString()
                                          << "\n" << broken.join(QLatin1Char('\n')).toStdString();
        }
        if (qEnvironmentVariableIntValue("ZQ_SOAK_VERBOSE") == 1)
            std::cout << "seed " << seed << ": " << steps.join(QStringLiteral("; ")).toStdString() << std::endl;
        if (HasFailure())
            ADD_FAILURE() << "the sequence of seed " << seed << " (" << length << " steps): "
                          << steps.join(QStringLiteral("; ")).toStdString();
    }
};

} // namespace

TEST_P(ClerksSoakWindows, SeededSequencesOfDocumentsKeepTheBooksReconciledAfterEveryStep)
{
    openingStock(QString::fromLatin1(kItem), 100, 600);
    openingStock(QString::fromLatin1(kKgItem), 500, 40);
    ASSERT_FALSE(HasFailure());
    const int first = setting("ZQ_SOAK_FIRST_SEED", 1), seeds = setting("ZQ_SOAK_SEEDS", 3), length = setting("ZQ_SOAK_STEPS", 8);
    for (int s = first; s < first + seeds && !HasFailure(); ++s)
        sequence(quint32(s), length);
}

ZQ_INSTANTIATE_DB_TEST(ClerksSoakWindows);

