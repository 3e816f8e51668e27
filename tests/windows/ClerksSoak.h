#pragma once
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
// receipts and payments changed from part to whole and back; customers'
// deposits in baht with and without their tax invoice and in dollars, used
// on later cash sales and given back on deposit notes; deposits paid to the
// supplier used on later cash purchases; sales orders taken by
// invoices in part and then the rest; billing notes and their receipts;
// receipts and payments with 3% withheld, receipts part by cheque and part
// in cash; goods received before the supplier's bill takes them; goods
// issued and some brought back; sales at the zero rate, of exempt goods and
// at VAT-included prices; deposits, orders, billing notes, goods receipts
// and issues changed, cancelled and deleted; goods receipts billed now and
// then at another price; counts that find goods over or short, and their
// adjustments; goods moved to the second warehouse and sold from there;
// purchase orders received in part and whole; goods reserved and let go;
// bills paid by the company's cheques, cleared when due, and from petty
// cash; returned cheques deposited again; money between the bank books;
// journal vouchers; a closed month refusing what is dated into it; the
// rebuild tools run between two documents, changing nothing; debit notes to
// customers; withholding-tax certificates; notes on dollar bills at their
// rate or another; purchases and sales dated days back among those kept,
// a purchase repriced after its goods were sold, notes of a price corrected
// or raised on either side, a bag of a sale in bags given back, a piece of
// a lot sent back to its supplier, a lot sale's quantity changed, a lot
// moved to the second warehouse sold from there; goods kept in pieces bought
// by the box and sold by the pack, serial-numbered goods bought, sold, given
// back and sold again, goods moved to the second warehouse and back,
// transfers changed and cancelled, receipts and payments changed after their
// save (their cash now a cheque, a bill taken off), an invoice removed and
// the next one typed, notes on bills received in part, orders delivered in
// part and then closed; dollar bills received and paid two at a time at a
// rate of the day, one in part; a cash sale that used a deposit changed;
// receipts and cash sales by card slip and the slips cashed; lot goods in pieces sold by
// the box and a box given back into its lot; cheques returned by the bank
// after clearing or a second deposit; credit sales that took a deposit
// cancelled, dollar deposits used on credit purchases, cheques of either
// side cancelled before their date and their bills settled again, notes on
// services sold on credit before their receipt, deposits by card slip cashed,
// issues brought back whole, purchase orders received into both warehouses,
// purchase orders billed in part, prices raised on dollar bills of either
// side, a deposit's cheque cancelled, a dollar deposit used on a dollar
// credit sale, a lot sold from the second warehouse given back there, a
// quotation of boxes ordered in packs, an issue of boxes given back in pieces,
// deposits given back whole and in part on either side's notes, a deposit
// used in parts, goods of a sale that took a deposit given back, documents
// of every kind cancelled, gift sets sold, changed and given back, receipts with 3%
// withheld, dollar deposits used at a later rate, lot transfers changed or
// cancelled, ten or more sold at the price list's price for ten or more,
// credit sales in baht and in dollars less a discount on the line and on
// the bill, taxed goods and an exempt service on one bill, an invoice
// changed twice, dollar bills paid by the company's cheque and cleared, a
// customer in euros received in part at another rate and given a piece
// back, a billing note of dollar bills received in dollars, goods received
// in dollars billed at another rate, two orders on one invoice),
// with the books reconciled after every step
// (ZQCheckBooks). A failure names the seed and the steps that led to it.
//
// The run is set by the environment: ZQ_SOAK_SEEDS sequences (3 by default),
// ZQ_SOAK_STEPS documents each (8), the first seed ZQ_SOAK_FIRST_SEED (1);
// ZQ_SOAK_VERBOSE=1 prints each sequence's steps; ZQ_SOAK_ROADS (names of roads,
// comma-separated, as drawnRoads lists them) keeps only those roads.
// The sequences of one run follow each other on the same company; the longer
// run of scripts/soak-clerks starts one company per seed.
//
// The fixture and the steps a clerk takes are declared here; each side keeps
// its steps in a file of its own: ClerksSoakSalesSteps.cpp (the customers'
// documents), ClerksSoakBuyingSteps.cpp (the suppliers' and the stock's),
// ClerksSoakMoneySteps.cpp (money, cheques, dollars and the record bar's
// removals and changes), ClerksSoakStockSteps.cpp (the warehouse's counts,
// transfers, purchase orders and reservations), ClerksSoakBooksSteps.cpp
// (the cashier's and the accountant's), ClerksSoakRoundSteps.cpp (roads
// there and back: two units, serial numbers, transfers back, documents
// changed after their save, orders closed), ClerksSoakAfterSteps.cpp (a
// document and what comes to it after), ClerksSoakUndoneSteps.cpp (a
// document taken back after another used it), ClerksSoakFurtherSteps.cpp
// (orders billed, dollar notes and deposits, a deposit's cheque, lots in the
// second warehouse), ClerksSoakUnitsSteps.cpp (a quotation of boxes ordered in
// packs, an issue of boxes given back in pieces), ClerksSoakBackSteps.cpp
// (deposits given back and used in parts, gift sets, lot transfers changed,
// the price for ten or more), ClerksSoakDiscountSteps.cpp (discounts on the
// line and the bill), ClerksSoakRoadsSteps.cpp (taxed goods and an exempt
// service on one bill, an invoice changed twice, a dollar bill paid by the
// company's cheque, a customer in euros, a dollar billing note, dollar goods
// received billed at another rate, two orders on one invoice);
// ClerksSoakWindowTest.cpp draws the sequences.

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
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"
#include "ZQVoucherLineGrid.h"
#include "ZQXHelpers.h"

#include <QRandomGenerator>
#include <optional>
#include <functional>
#include <iostream>

class CMyFrmCancelPoSo;

namespace ZQClerksSoak {

const char kItem[] = "SOAK-1";
const char kLotItem[] = "SOAK-LOT"; // kept by lot
const char kKgItem[] = "SOAK-KG";   // kept in kilograms, bought and sold in 25 kg bags too
const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kDollarCustomer[] = "US-CUS";
const char kDollarSupplier[] = "US-SUP";
const char kEuroCustomer[] = "EU-CUS"; // buys in euros
const char kBook[] = "101-1-11111-1";
const char kExemptItem[] = "SOAK-EX"; // a service exempt from VAT
const char kPackItem[] = "SOAK-PK";   // kept in pieces, bought by the box of 12 and sold by the pack of 6
const char kSerialItem[] = "SOAK-SN"; // kept by serial number
const char kChequeBook[] = "102-3-22222-2"; // the book the company's cheques are drawn on
const char kLotBoxItem[] = "SOAK-LB"; // kept by lot in pieces, bought and sold by the box of 12 too
const char kServiceItem[] = "SOAK-SV";     // a service with VAT, its tax invoice issued when it is paid
const char kServiceCustomer[] = "C-SVC";   // buys the services on credit
const char kGiftSet[] = "SOAK-GIFT";       // a gift set: a piece of the day's goods and 5 kg of rice

inline int setting(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}


class ClerksSoakWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override;
    void SetUp() override;
    void TearDown() override;

    QRandomGenerator rng;
    quint32 m_seed = 0;
    int cheques = 0;   // the customers' cheques taken so far in this sequence
    int made = 0;      // the lots made so far in this sequence
    int serials = 0;   // the serial numbers given out so far in this sequence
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
    // One of the partner's bills (the supplier's with supplier) with some of
    // its goods still to come back (CNQty) and how much: its header h and
    // lines s meeting where, its lines together meeting having (at least one
    // piece by default); otherwise as openDocument.
    bool returnableBill(bool supplier, const QString& where, QString& no, double& returnable, const std::function<void()>& otherwise,
                        const QString& having = QStringLiteral(">= 1"))
    {
        return openDocument(QStringLiteral("SELECT s.DocNo, SUM(COALESCE(s.CNQty, 0)) FROM %1Sub s JOIN %1 h ON h.DocNo = s.DocNo"
                                           " WHERE h.IsCancel = 0 AND %2 GROUP BY s.DocNo HAVING SUM(COALESCE(s.CNQty, 0)) %3 ORDER BY s.DocNo")
                                .arg(supplier ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice"), where, having),
                            no, returnable, otherwise);
    }
    // One of the customer's bills still owing with a piece of the day's goods
    // still to come back; otherwise as returnableBill.
    bool returnablePiece(QString& bill)
    {
        double left = 0;
        return returnableBill(false, QStringLiteral("h.BillBalance > 0 AND s.ItemCode = '%1' AND h.ArCode = 'C0001'").arg(QLatin1String(kItem)),
                              bill, left, [this] { invoice(); });
    }
    bool openInvoice(const QString& sql, QString& no, double& left)
    {
        return openDocument(sql, no, left, [this] { invoice(); });
    }
    // One of the customer's open bills no billing note holds, and what it
    // owes; otherwise as openInvoice.
    bool openReceivable(QString& no, double& left)
    {
        return openInvoice(QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice WHERE ArCode = 'C0001' AND IsCancel = 0"
                                          " AND BillBalance > 0 AND COALESCE(PayBillStatus, 0) = 0 ORDER BY DocNo"),
                           no, left);
    }
    // The money dialog answered with cash only.
    void answerCash(double amount) { answerCashPage({{CLIBDlgReceiveCash::IdCash, QString::number(amount, 'f', 2)}}); }

    void invoice();
    void purchase();
    // A credit sale to the customer opened from the menu and its first line
    // typed: the item, its unit where not the item's own, the quantity; the
    // form on screen (f) and its number.
    QString typeSale(CBILLFrmBilling*& f, const QString& item, const QString& qty, const QString& unit = QString());
    // A credit sale to the customer opened from the menu taking the source
    // documents given by the key given (Ctrl+F3 orders, Shift+F6 deliveries),
    // the output tax it shows then left as proposed; the form on screen (f,
    // null where it did not open) and its number.
    QString saleTaking(CBILLFrmBilling*& f, const QStringList& sources, int k, Qt::KeyboardModifiers m);
    QString saleToCustomer(CBILLFrmBilling*& f);
    // A purchase from the supplier opened from the menu, the supplier's tax
    // invoice typed and its first line: the item, its unit where not the
    // item's own, the quantity; the form on screen (f) and its number.
    QString typePurchase(CBaseFormView*& f, const QString& item, const QString& qty, const QString& unit = QString());
    // One of the receipts (payments) of one bill, all in cash and nothing
    // withheld (in baht only, with bahtOnly), and what it paid; where there
    // is none, the clerk types one instead and false is given.
    bool cashPaidDocument(bool receipt, bool bahtOnly, QString& no, double& paid);
    // A receipt (a payment) of one open bill, whole or in part, in cash.
    // With withholding, the whole bill less 3% withheld.
    template <class R> void payBill(bool receipt, bool withholding = false)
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
        const bool part = !withholding && left > 1 && pick(0, 1) == 1 && left >= 2; // half of less than 2.00 is nothing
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
        // Paid in cash, by a cheque of the customer's bank due today, by such
        // a cheque and the rest in cash, or whole less 3% withheld on the
        // bill's value before VAT.
        const int how = withholding ? 3 : part ? pick(0, receipt ? 2 : 0) : pick(0, receipt ? 3 : 1) * (receipt ? 1 : 3);
        if (how == 3) {
            const double before = number(QStringLiteral("SELECT BeforeTaxAmount FROM %1 WHERE DocNo = ?")
                                             .arg(receipt ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQAPInvoice")),
                                         {bill});
            const double total = number(QStringLiteral("SELECT NetDebtAmount FROM %1 WHERE DocNo = ?")
                                            .arg(receipt ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQAPInvoice")),
                                        {bill});
            const double base = total > 0 ? ZQRound(amount * before / total, 2) : amount;
            const double withheld = ZQRound(base * 0.03, 2);
            steps.last() += QStringLiteral(", %1 withheld of %2").arg(withheld, 0, 'f', 2).arg(base, 0, 'f', 2);
            answerWithholding(base, false);
            key(Qt::Key_F6);
            answerCash(ZQRound(amount - withheld, 2));
        } else if (how == 1 || how == 2) {
            const QString cheque = QStringLiteral("%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
            const double cash = how == 2 ? double(qFloor(amount / 3)) : 0;
            steps.last() += QStringLiteral(" by cheque %1").arg(cheque) + (how == 2 ? QStringLiteral(" and %1 in cash").arg(cash) : QString());
            answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), ZQRound(amount - cash, 2), QString(), 0, cash});
        } else {
            answerCash(amount);
        }
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(receipt ? "ZQReceipt1" : "ZQPayment", no);
        close();
    }
    // One unit of an invoice comes back (CNQty: what is still returnable).
    void creditNote();
    // A credit note to the customer opened from the menu, its number drawn
    // into no, and its first line typed: the item, the invoice it comes back
    // from, the quantity. Where unit is given, the line takes the invoice
    // line's unit. The form on screen, null where none opened.
    // One piece given back on a credit note, its invoice line typed first.
    void creditNoteOfItsInvoiceLine();
    ZQNoteForm* typeReturn(const char* item, const QString& bill, const QString& qty, QString& no, const char* unit = nullptr);
    // Deposits: taken in baht with or without a tax invoice or in dollars,
    // used on a later cash sale (given back: ClerksSoakBackSteps.cpp).
    // The kind of deposit where asked (0 baht with its tax invoice, 1 baht
    // without, 2 dollars); by default one is drawn.
    void customerDeposit(QString* bySlip = nullptr, int asked = -1);
    // One of the open deposits (meeting where, where given); otherwise the
    // clerk takes a deposit of the kind asked.
    bool openDeposit(QString& no, double& left, QString& customer, bool& taxed, QString& currency, const QString& where = QString(),
                     int kind = -1);
    // Of the deposits meeting where (any by default), half of what is left
    // used with inPart, else whole or in part as drawn.
    void invoiceUsingDeposit(bool credit = false, QString* bill = nullptr, const QString& where = QString(), bool inPart = false,
                             int kind = -1);
    // A sales order, taken by invoices in part or whole.
    void salesOrder();
    void orderInvoiced();
    // A billing note of open invoices, and its receipt.
    void billingNote();
    void billingNoteReceived();
    // A sale at the zero rate, of the exempt item or at a VAT-included price.
    void taxKindSale();
    // Goods received and then billed; goods issued and some returned.
    void goodsReceipt();
    void goodsReceiptBilled();
    void stockIssue(QString* issued = nullptr);
    void issueReturned(const QString& whole = QString());
    // The bill on screen takes some of a deposit and the rest in cash (or,
    // without payRest, owes it), and is kept.
    void useDepositAndPayTheRest(CBInputListWnd* lines, const char* header, const char* uses, const char* deposits, const QString& no,
                                 const QString& deposit, bool taxed, double net, double use, double left, bool payRest = true);
    // A deposit paid to the supplier, used on a later cash purchase; of the
    // kind asked (0 baht without the supplier's tax invoice, 1 with, 2
    // dollars), by default drawn.
    void supplierDeposit(int asked = -1);
    void cashPurchaseUsingDeposit(bool credit = false, QString* bill = nullptr);
    // A deposit, a sales order, an issue or a goods receipt changed.
    void changeDocument();
    // A customer's cheque on hand deposited into the bank and cleared, and
    // now and then returned unpaid.
    void depositCheque();
    // One unit of a purchase goes back to the supplier on the supplier's
    // credit note, or one more is billed on the supplier's debit note.
    void supplierReturn(bool debit = false);
    // Cash taken to the bank.
    void deposit();
    // An invoice nobody has paid, billed or returned yet is found again and
    // changed (its quantity typed anew), cancelled or deleted.
    void changeInvoice();
    // One of the customer's invoices of the day's goods nobody has paid,
    // billed or returned yet (and, with noOrder, taken from no order); where
    // there is none the clerk types an invoice instead and false is given.
    bool untouchedInvoice(QString& bill, bool noOrder);
    // The invoice on screen cancelled (Ctrl+F5) or deleted (the bar), the questions answered yes.
    void removeInvoiceOnScreen(const QString& bill, bool cancel);

    // --- money in US dollars ---
    // A purchase from the dollar supplier (a sale to the dollar customer) of
    // the day's goods, priced in US dollars at a rate about 35.
    void dollarDebt(bool supplier);
    // One of the open dollar debts and what it owes in dollars (a bill, not
    // a goods receipt waiting for its bill); where there is none the clerk
    // types one instead and false is given.
    bool openDollarDebt(bool supplier, QString& no, double& left)
    {
        const QString open = supplier ? QStringLiteral("SELECT DocNo, BillBalance FROM ZQAPInvoice WHERE ApCode = 'US-SUP'"
                                                       " AND IsCancel = 0 AND BillBalance > 0 AND COALESCE(GRIRBillStatus, 0) <> 1"
                                                       " ORDER BY DocNo")
                                      : QStringLiteral("SELECT DocNo, BillBalance FROM ZQArInvoice WHERE ArCode = 'US-CUS'"
                                                       " AND IsCancel = 0 AND BillBalance > 0 ORDER BY DocNo");
        return openDocument(open, no, left, [this, supplier] { dollarDebt(supplier); });
    }
    // One open dollar debt paid (received), whole or in part, in dollars at
    // another rate than it was set up at.
    void settleDollars(bool supplier);
    // A payment to the dollar supplier (a receipt from the dollar customer)
    // opened from the menu, its number drawn into no, in dollars at the rate.
    CBaseFormView* newDollarSettlement(bool supplier, const QString& rate, QString& no)
    {
        return newSettlement(supplier, supplier ? kDollarSupplier : kDollarCustomer, QStringLiteral("USD"), rate, no);
    }
    // The same for the partner given in the money given.
    CBaseFormView* newSettlement(bool supplier, const char* partner, const QString& currency, const QString& rate, QString& no);

    // --- goods kept by lot ---
    // Shift+F9 on the first line opens its lot dialog, answered as queued.
    void lotOfLine(CBaseFormView* f, CBInputListWnd* g)
    {
        g->Select(0, 0);
        if (!f->isAncestorOf(QApplication::focusWidget()))
            f->setFocus();
        key(Qt::Key_F9, Qt::ShiftModifier);
    }
    // A credit sale to the customer of the item out of the lot, in the unit
    // given where not the item's own, the lot dialog answered; saved and
    // closed. Its number.
    QString saleFromLot(const char* item, const QString& qty, const QString& unit, const QString& lot)
    {
        CBILLFrmBilling* f = nullptr;
        const QString no = typeSale(f, QString::fromLatin1(item), qty, unit);
        if (!f)
            return QString();
        ZQAnswerLotOut(ui(), lot);
        lotOfLine(f, grid(f));
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // An order or reservation of qty of the day's goods on screen (its number
    // no) saved through the record bar (true). The first warehouse must hold
    // what it takes, less what the company's stock check counts as promised;
    // where it does not, the save says so, keeps nothing and the window is
    // let go (false).
    bool orderSaved(const QString& no, int qty)
    {
        bar(ZQRecCmd::Save);
        if (count(QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo = ?"), {no}) == 1) {
            saidAtSave = frame()->StatusBarText();
            return true;
        }
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
        EXPECT_TRUE(ui().LastMessage().endsWith(ZQRes(QStringLiteral("CANNOT_SUBTRACT")))) << "the refusal says why; " << told();
        EXPECT_LT(number(QStringLiteral("SELECT COALESCE(SUM(Qty - COALESCE(ReserveQty, 0) - COALESCE(RemainOutQty, 0)), 0) FROM ZQStkWarehouse"
                                        " WHERE ItemCode = ? AND WHCode = 'WH01'"),
                         {QString::fromLatin1(kItem)}),
                  qty - 0.005)
            << "only where the warehouse is short; " << told();
        ui().Clear();
        ui().Answer(IDNO);
        closeWindows();
        ui().Clear();
        return false;
    }
    // A purchase of the lot-kept goods into a new lot expiring some months
    // on, dated today or the days back given.
    void lotPurchase(int daysBack = 0);
    // Goods on hand before the company kept its books here typed on an opening
    // stock document into a new lot.
    void openingStockInLot();
    // Goods made received on a finished-goods receipt, one of them into a lot.
    void goodsMade();
    // One of the lots with something left in the first warehouse, and how
    // much; where there is none, the clerk buys a lot instead.
    bool openLot(QString& lot, double& left)
    {
        return openDocument(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH01'"
                                           " GROUP BY LotNumber HAVING SUM(BalQty) >= 1 ORDER BY LotNumber"),
                            lot, left, [this] { lotPurchase(); });
    }
    // A sale of some of what a lot holds in the first warehouse, from that lot.
    void lotSale();
    // One piece of a lot sale given back into the lot it left, as the credit
    // note's lot dialog offers it.
    void lotReturn();
    // The piece (the box, in unit) of a lot sale typed back on a credit
    // note, the lot dialog answered as it offers: it offers the lot the sale
    // took. Saved and closed; the note's number.
    QString backIntoItsLot(const char* item, const QString& bill, const QString& sold, const char* unit = nullptr);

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
    // The stored document found again (Ctrl+F) on the form of the command,
    // to be changed: the form. Null where it did not open or find it (a
    // failure) or where the bar offers no save (a later document took it):
    // the window is closed then and, with a table, the document and the
    // books stand as before.
    CBaseFormView* foundToChange(quint32 command, const QString& no, const char* table = nullptr, const QStringList& before = {})
    {
        auto* f = dynamic_cast<CBaseFormView*>(open(command));
        if (!f) {
            ADD_FAILURE() << "the form " << command << " did not open; " << told();
            return nullptr;
        }
        find(no);
        if (f->GetDlgItemText(1023).trimmed() != no) {
            ADD_FAILURE() << no.toStdString() << " was not found; " << told();
            return nullptr;
        }
        if (enabled(ZQRecCmd::Save))
            return f;
        steps.last() += QStringLiteral(": the bar offers no save");
        ui().Clear();
        closeWindows();
        if (table)
            EXPECT_EQ(standing(table, no), before) << told();
        return nullptr;
    }
    // The form on screen saved through the record bar and closed; what the window said at the save.
    std::string savedAndClosed()
    {
        bar(ZQRecCmd::Save);
        const std::string said = told();
        ui().Clear();
        close();
        return said;
    }
    // The documents the record bar removes: the form's command, its table
    // and which of its rows the form keeps, the field the clerk stands on
    // before Ctrl+F5 (0: where the find left him; -1: the form has no key,
    // the window commands' Cancel cancels; -2: it is never cancelled, only
    // deleted), and where its number shows.
    struct Removable {
        const char* what;
        quint32 command;
        const char* table;
        int remarkId;
        const char* kept = "1 = 1";
        int numberId = 1023;
    };
    // A document of any partner, in either money, used later or not, is
    // cancelled (Ctrl+F5) or deleted (the bar) as the questions are answered
    // yes. Where the form refuses (something later uses it), it says why and
    // nothing changes.
    // kind names which of the kinds (0 an invoice, 1 a receipt, 2 a payment);
    // by default one is drawn.
    // With cancelOnly, a document of a kind that has a cancel, cancelled.
    void removeDocument(int kind = -1, bool cancelOnly = false);
    // A receipt (payment) cancelled or deleted, and the next one typed at once.
    void removedThenPaid(bool receipt);
    // A receipt (a payment) of one bill in cash, in either money, found again
    // and its amount typed anew: a part paid becomes the whole, the whole a
    // part. A line takes no more than its bill owed when the line was taken
    // (what it shows as the balance), whatever the bill came to owe since (a
    // debit note, another receipt cancelled): asked for more, the window says
    // so and the document stays as it was.
    void editPaid(bool receipt);

    // --- goods in the warehouses ---
    // What a document moved on an account, debit less credit, from its voucher.
    double onAccount(const QString& no, const char* account)
    {
        for (const QString& line : voucher(no))
            if (line.startsWith(QLatin1String(account) + QLatin1Char(' ')))
                return line.section(QLatin1Char(' '), 1).toDouble();
        return 0;
    }
    // The stock's value of an item and the stock account, before a step.
    struct ValueAndAccount {
        double value = 0;
        double account = 0;
        QMap<QString, double> byDocument; // each voucher's move on the stock account
    };
    double stockAccount()
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE AccountCode = '1150' AND IsCancel = 0"),
                      {});
    }
    QMap<QString, double> stockAccountByDocument()
    {
        QMap<QString, double> moved;
        for (const QString& row : rows(QStringLiteral("SELECT DocNo, SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE AccountCode = '1150'"
                                                      " AND IsCancel = 0 GROUP BY DocNo")))
            moved.insert(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1).toDouble());
        return moved;
    }
    ValueAndAccount valueAndAccount(const QString& item)
    {
        ZQConsumeStockQueue(db());
        saidAtSave.clear();
        return {stockValue(item), stockAccount(), stockAccountByDocument()};
    }
    // Saved through the record bar, what the status line said kept.
    void save(const char* table, const QString& no)
    {
        ZQDayWindowTest::save(table, no);
        saidAtSave = frame()->StatusBarText();
    }
    QString saidAtSave; // what the status line said at the last save since the step's figures were taken
    // Documents of one day saved within ten seconds are costed by their kind:
    // a new one placed before documents of its stamp saved earlier whose costs
    // it changes says so at its save, naming the first of them. The document
    // it named, empty where it said nothing of the kind.
    QString stampNamed() const
    {
        const QString done = ZQRes(QStringLiteral("SAVE_COMPLETE")) + QStringLiteral("  ");
        if (!saidAtSave.startsWith(done))
            return QString();
        const QString named = saidAtSave.mid(done.size()).section(QLatin1Char(' '), 0, 0);
        for (const char* key : {"STOCK_STAMP_IN_BEFORE_OUT", "STOCK_STAMP_OUT_BEFORE_IN", "STOCK_STAMP_OUT_BEFORE_VALUE"})
            if (saidAtSave == done + ZQRes(QLatin1String(key)).arg(named, ZQRes(QStringLiteral("81099"))))
                return named;
        return QString();
    }
    // Of the vouchers moved (as stockAccountMoves lists them), those of
    // documents with a line of the item that the day's order does not place
    // after the new document's lines (in lineTable).
    QStringList movedNotAfter(const QString& no, const char* lineTable, const QString& item, const QString& moves)
    {
        std::vector<ZQStockListRow> lines;
        if (!ZQListStockLines(db(), QString(), QString(), item, true, lines))
            return {QStringLiteral("the stock lines could not be read")};
        const auto place = [](const ZQStockListRow& r) { return std::tuple(r.docDate, !r.markNull, r.mark, r.rowIndex); };
        std::optional<decltype(place(lines.front()))> own;
        for (const ZQStockListRow& r : lines)
            if (r.docNo.trimmed() == no && r.table.compare(QLatin1String(lineTable), Qt::CaseInsensitive) == 0 && (!own || place(r) > *own))
                own = place(r);
        QStringList out;
        for (const QString& move : moves.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QString doc = move.section(QLatin1Char(' '), 0, 0);
            bool after = own.has_value(), any = false;
            for (const ZQStockListRow& r : lines)
                if (r.docNo.trimmed() == doc) {
                    any = true;
                    after = after && place(r) > *own;
                }
            if (!any || !after)
                out << doc;
        }
        return out;
    }
    // The vouchers other than the document's own whose move on the stock
    // account changed since before, as "was -> is", and the most one moved by.
    QString stockAccountMoves(const ValueAndAccount& before, const QString& own, double& most)
    {
        const QMap<QString, double>& was = before.byDocument;
        const QMap<QString, double> now = stockAccountByDocument();
        QStringList moved;
        most = 0;
        for (auto it = now.begin(); it != now.end(); ++it) {
            const double by = std::fabs(it.value() - was.value(it.key()));
            if (it.key() == own || by < 0.005)
                continue;
            most = std::max(most, by);
            moved << QStringLiteral("%1 %2 -> %3").arg(it.key()).arg(was.value(it.key()), 0, 'f', 2).arg(it.value(), 0, 'f', 2);
        }
        return moved.join(QStringLiteral(", "));
    }
    // Once the stock is costed, the goods a document took out (or, with in,
    // brought back) are one figure on its lines and on the stock account of
    // its voucher, to the satang, and the stock's value moves as the stock
    // account does. Costed again around the new line, the day's later lines
    // follow what it changed and their vouchers with them: goods going out
    // leave the average as it was, so each of those vouchers moves by its
    // rounding and the average's drift only, a few satang (the drift of a
    // line placed before others of the day that came in at another price, as
    // one kept within the same ten seconds can be); goods brought back at
    // their own cost move the average the later lines take, and so do goods
    // taken out on a day before purchases at other prices (dated back:
    // earlier). Saved within the ten seconds of documents of a later kind
    // that bring goods in or change the value of the stock (a supplier's note
    // of a price), the new one is costed before them: what goes out after
    // them moves by more, and the window says so at the save.
    void expectValuedAlike(const QString& no, const char* lines, const QString& item, const ValueAndAccount& before, bool in = false,
                           bool earlier = false)
    {
        ZQConsumeStockQueue(db());
        const double cost = number(QStringLiteral("SELECT SUM(SumOfCost) FROM %1 WHERE DocNo = ?").arg(QLatin1String(lines)), {no});
        const double sign = in ? -1 : 1;
        const double own = onAccount(no, "1150");
        EXPECT_NEAR(-sign * own, cost, 0.005)
            << "the voucher moves the stock account by the lines' cost; " << voucher(no).join(QStringLiteral(", ")).toStdString();
        const double accountMoved = stockAccount() - before.account;
        EXPECT_NEAR(stockValue(item) - before.value, accountMoved, 0.005) << "the stock's value moves as the stock account; " << told();
        double most = 0;
        const QString moves = stockAccountMoves(before, no, most);
        if (in || earlier || most <= 0.10)
            return;
        // Beyond their rounding, only where the window said that the new
        // document's stamp placed it before documents saved earlier, and only
        // documents the day's order places after it.
        EXPECT_FALSE(stampNamed().isEmpty()) << "other documents' costs move by their rounding only, or the window says why; "
                                             << moves.toStdString() << "; the status line: " << saidAtSave.toStdString() << " " << told();
        EXPECT_EQ(movedNotAfter(no, lines, item, moves), QStringList())
            << "what it moved beyond rounding comes after it in the day's order; " << moves.toStdString() << " " << told();
    }

    // Some of a lot moved from the first warehouse to the second (back: from
    // the second to the first), keeping its number.
    void lotTransfer(bool back = false);
    // A piece of a lot found broken and written off on an adjustment.
    void lotWrittenOff();
    // The goods kept in kilograms sold or bought in 25 kg bags, at the bag's
    // price as the bill reads (the price lists know the kilogram only).
    void inBags(bool purchase);

    // --- money ---
    // A sale paid on the spot with the customer's cheque.
    void cashSaleByCheque();
    // A service bought for cash with VAT on the supplier's tax invoice,
    // keyed on the other expenses voucher: the service and its input VAT
    // against the cash, the tax invoice with F3, the cash with F7.
    void otherExpense();

    // --- the warehouse (ClerksSoakStockSteps.cpp) ---
    // An item of the first warehouse counted, a piece or two more or fewer
    // found, and the count's result applied as its adjustment.
    void stockCount();
    // Some of the day's goods moved to the second warehouse and sold from there.
    void transferAndSale();
    // A purchase order, and an open one received on a goods receipt in part or whole.
    void purchaseOrder();
    // One of the open purchase orders not closed with at least atLeast still
    // to come, and how much; where there is none the clerk types an order
    // instead and false is given.
    bool openPurchaseOrder(QString& order, double& left, int atLeast);
    void orderReceived();
    // The day's goods reserved for the customer, and now and then let go.
    void reservation();
    // What the books hold apart of the day's goods (reserved, on order, ordered), by warehouse and shelf.
    QStringList heldApart();

    // --- the cashier and the accountant (ClerksSoakBooksSteps.cpp) ---
    // An open bill of the supplier paid, its money answered by money; false
    // where none was open. The bill's number into bill where asked.
    bool paySupplierBill(const QString& how, const std::function<void(double)>& money, double& amount, QString* paid = nullptr);
    // A bill of the supplier paid by the company's cheque; an issued one cleared.
    void chequePayment();
    void paidChequeCleared();
    // A customer's cheque that came back unpaid deposited again.
    void chequeRedeposited();
    // Money moved between the bank books.
    void bankTransfer();
    // A journal voucher of rent paid in cash, typed (not saved) dated as given; its number.
    QString journalVoucher(const QDate& date, int amount);
    void journal();
    // January of last year closed, and documents dated into it refused.
    void closedPeriod();
    // The balances the rebuild tools write, and one of the tools run from the menu.
    QStringList booksKept();
    void rebuildTool();
    // One more piece of an invoice charged to the customer on a debit note.
    void customerDebitNote();
    // A payment's withholding-tax certificate printed.
    void withholdingCertificate();

    // A bill of the supplier paid from the petty-cash fund.
    void pettyCashPayment();
    // A piece of a dollar sale (purchase) given back on a note typed with the
    // bill's number: at the bill's rate, or at another set in its details.
    void dollarNote(bool supplier, bool atAnotherRate, bool lower = false);

    // --- documents later than their date, and corrections (ClerksSoakLaterSteps.cpp) ---
    // A purchase (a sale) of the day's goods dated some days back.
    void backdated(bool purchase);
    // A purchase whose goods may have been sold since, found again at another price.
    void purchaseRepriced();
    // A note of one piece's price corrected (credit) or raised (debit), on either side.
    void priceNote(bool supplier, bool debit);
    // One bag of a sale in bags given back.
    void bagReturn();
    // One piece of a lot sent back to the supplier out of its lot.
    void lotSentBack();
    // The lots of the lot-kept goods in a warehouse, each with its balance.
    QStringList lotsHeld(const char* warehouse);
    // A lot sale's quantity changed; a lot moved to the second warehouse sold from there.
    void lotSaleChanged();
    void lotSaleFromSecond();

    // --- there and back (ClerksSoakRoundSteps.cpp) ---
    // The goods kept in pieces bought by the box or sold by the pack.
    void inBoxesAndPacks(bool purchase);
    // Serial-numbered goods bought, sold, given back (and sold again).
    QString serialPlace(const QString& number);
    void serialsOfLine(CBaseFormView* f, CBInputListWnd* g, const QStringList& numbers);
    void serialPurchase();
    void serialSale();
    void serialReturn();
    // What each place holds of the day's goods: "warehouse|quantity|value".
    QStringList placesHeld();
    // The day's goods moved between the warehouses on a transfer; its number.
    QString transfer(const char* from, const char* to, int qty);
    // Goods moved to the second warehouse and some brought back.
    void transferBack();
    // A transfer changed or cancelled.
    void transferChanged();
    // One of the open transfers of one line of the item, what it moved, from
    // where and to where; otherwise as openDocument.
    bool openTransfer(const char* item, QString& no, double& qty, QString& from, QString& to, const std::function<void()>& otherwise);
    std::optional<bool> transferRedone(const QString& no, bool cancel, double now,
                                       const std::function<void(CBaseFormView*, CBInputListWnd*)>& change);
    // A receipt's (payment's) cash changed to a cheque after its save.
    void moneyChanged(bool receipt);
    // Two bills received (paid) on one document, then one taken off it.
    void billTakenOff(bool receipt);
    // An invoice cancelled or deleted, and the next typed.
    void removedThenNew();
    // A credit note on an invoice received in part.
    void noteOnPartlyPaid();
    // An order delivered in part, then closed on the order lines' cancellation.
    void orderClosed(bool purchase);
    CMyFrmCancelPoSo* openCancellation(bool purchase);
    // The condition on an order's line s that no cancellation closed the order:
    // what a cancellation took stays in the order's remaining quantity until
    // the recount, and the clerk takes nothing more of an order he closed.
    static QString notClosed(bool purchase)
    {
        return purchase ? QStringLiteral("NOT EXISTS (SELECT 1 FROM ZQPOVoidSub v WHERE v.PONo = s.DocNo)")
                        : QStringLiteral("NOT EXISTS (SELECT 1 FROM ZQSOVoidSub v WHERE v.SONo = s.DocNo)");
    }
    // A sales order goes out either by deliveries and their invoices or by
    // invoices of its own: a clerk who takes an order with goods on their way
    // is warned (the goods are still in what it has to bill), and an order
    // delivered whole is no longer offered to an invoice. The soak keeps the
    // two roads apart, each order on one of them.
    static QString notDelivered()
    {
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM ZQDeliveryOrderSub d WHERE d.SORefNo = s.DocNo AND d.IsCancel = 0)");
    }
    static QString notInvoicedItself()
    {
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM ZQArInvoiceSub i WHERE i.SORefNo = s.DocNo AND i.IsCancel = 0"
                              " AND COALESCE(i.DORefNo, '') = '')");
    }

    // --- a document and what comes to it after (ClerksSoakAfterSteps.cpp) ---
    // Two dollar bills received (paid) on one document at a rate of the day, one in part.
    void dollarsOfTwoBills(bool supplier);
    // A cash sale that used some of a deposit found again and its quantity changed.
    void depositSaleChanged();
    // A bill received by card slip, a sale paid by one; a slip cashed later.
    void cardReceipt();
    void cashSaleByCard();
    void cardSlipCashed();
    // The slip cashed into the bank on the card slips' pass: off the slips on
    // hand, its money less the card company's charge in the book.
    void cashSlip(const QString& slip, double slipAmount);
    // Lot goods in pieces bought and sold by the box, a box given back into its lot.
    void lotBoxPurchase();
    void lotBoxSale();
    void lotBoxReturn();
    // A cleared (or re-deposited) cheque returned by the bank; its receipt then stays.
    void chequeReturned();

    // --- a document taken back after another used it (ClerksSoakUndoneSteps.cpp) ---
    // A credit sale that took some of a deposit, then cancelled.
    void depositBillCancelled();
    // A dollar deposit paid to the supplier used on a credit purchase in dollars.
    void dollarAdvanceOnBill();
    // A bill received by a post-dated cheque, the cheque cancelled, the bill received again.
    void chequeCancelledReceivedAgain();
    // A bill paid by the company's post-dated cheque, the cheque cancelled, the bill paid again.
    void paidChequeCancelledPaidAgain();
    // A dollar debt settled by a post-dated cheque at a new rate, the cheque cancelled.
    void dollarChequeCancelled(bool supplier);
    // Now and then a cheque's cancellation (command, table) deleted after its
    // bill was settled again: kept where the cheque would pay the bill twice.
    void cancellationKept(quint32 command, const char* table, const QString& cancel, const char* bills, const QString& bill, double cheque);
    // A credit sale of services, a credit (debit) note on it before payment, then their receipt.
    void serviceNoteThenReceipt(bool debit);
    // What is left of a service sale received in part received.
    void serviceRestReceived();
    void receivedUnderTaxInvoice(CARFrmZQReceipt1View* r, const QString& no, double taxed, double paid);
    // A deposit taken by card slip, the slip cashed.
    void depositSlipCashed();
    // Goods issued and all of them brought back.
    void issuedAndReturned();
    void quotationOrderedInPacks();
    void issueReturnedInPieces();
    // A price lowered on a bill of rice in bags, the note's line typed by the kilogram first.
    void priceNoteInKilograms();
    // An open purchase order received into both warehouses on one goods receipt (Shift+F6).
    void orderReceivedByWarehouse();

    // --- roads further on (ClerksSoakFurtherSteps.cpp) ---
    // An open purchase order billed in part or whole on the supplier's bill.
    void orderBilledInPart();
    // A dollar bill's price raised on a debit note in its dollars, either side.
    void dollarPriceRaised(bool supplier);
    // A deposit received by a cheque dated ahead, the cheque cancelled.
    void depositChequeCancelled();
    // A dollar deposit used on a dollar credit sale at another rate, the rest received at a third.
    void dollarDepositOnCreditSale();
    // A piece of a lot sold from the second warehouse given back into its lot there.
    void lotReturnInSecond();
    // A returned cheque cancelled as such, a bill of its receipt received again.
    void returnedChequeCancelled();
    // One of the company's cleared cheques cancelled.
    void clearedPaidChequeCancelled();
    // A cheque's status document or cancellation dated before its status, refused.
    void chequeDatedBeforeItsStatus();

    // --- given back and cancelled (ClerksSoakBackSteps.cpp) ---
    // What is left of a deposit given back, whole or in part: the customer's
    // on a deposit credit note, the supplier's on a deposit return note or
    // (onCreditNote) on the supplier's credit note.
    // inPart: 0 whole, 1 half of what the note proposes, -1 drawn.
    void depositGivenBack(bool supplier, bool onCreditNote = false, int inPart = -1);
    // A deposit with its tax invoice used in parts on two cash sales.
    void depositUsedInParts();
    // A piece of a sale that took a deposit given back on a credit note.
    void returnOnDepositBill();
    // A gift set (its components on the lines under it) sold, and one given back.
    void giftSetSale();
    void giftSetReturn();
    // A sale of gift sets found again and its number of sets changed.
    void giftSetChanged();
    // A transfer of lot goods found again and its quantity changed, or cancelled.
    void lotTransferChanged();
    // Ten or more of the day's goods sold at the price list's price for ten or more.
    void priceBreakSale();

    // --- discounts (ClerksSoakDiscountSteps.cpp) ---
    // A credit sale (purchase) of the day's goods with a discount on the line
    // or none, and one on the bill, a sale in three in US dollars; its
    // figures checked against the words.
    void discounted(bool purchase);

    // --- an ordinary day's further roads (ClerksSoakRoadsSteps.cpp) ---
    // The day's goods and the exempt training on one credit invoice.
    void vatAndExemptSale();
    // An untouched invoice's quantity changed, saved, and changed again.
    void invoiceChangedTwice();
    // A dollar bill paid by the company's cheque due by today, the cheque cleared.
    void dollarChequePayment();
    // A credit sale in euros, received in part at another rate, a piece given back on a note.
    void euroCustomer();
    // A billing note of the dollar customer's bills received in dollars.
    void dollarBillingNoteReceived();
    // Goods received from the dollar supplier and billed at another rate.
    void dollarGoodsReceiptBilled();
    // Two open orders taken whole by one invoice.
    void invoiceOfTwoOrders();
    void goodsReceiptOfTwoOrders();
    // Part of an order delivered, and the delivery invoiced then or later.
    void deliveryInvoiced();
    // An open delivery invoiced (the one given, else one drawn).
    void deliveryBilled(QString delivery = QString());

    struct Road {
        const char* name;
        std::function<void()> take;
    };
    std::vector<Road> drawnRoads();
    // One sequence: the documents of the seed, the books reconciled after each.
    void sequence(quint32 seed, int length);
    void runSequences();
};

} // namespace ZQClerksSoak
