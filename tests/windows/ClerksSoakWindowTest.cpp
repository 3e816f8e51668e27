// Many clerks at work on one company: seeded random sequences of documents
// typed through the main window (credit invoices, receipts of whole and part
// debts in cash or by cheque, the cheques deposited and cleared, purchases,
// payments of whole and part bills, credit notes of both sides, cash into the
// bank, invoices changed, cancelled and deleted), with the books reconciled after every step
// (ZQCheckBooks). A failure names the seed and the steps that led to it.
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
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "ZQChequeStatus.h"
#include "ZQBooksCheck.h"
#include "ZQBuyingFormView.h"
#include "ZQDayWindowTest.h"
#include "ZQNoteForm.h"

#include <QRandomGenerator>
#include <functional>
#include <iostream>

namespace {

const char kItem[] = "SOAK-1";
const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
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
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, LastBuyUnitCode,"
                                            " PriorityIndex) VALUES (?, ?, 'PCS', 600, 'PCS', 0)"),
                             {kItem, kSupplier}),
                  1)
            << db.GetLastError().toStdString();
    }

    QRandomGenerator rng;
    quint32 m_seed = 0;
    int cheques = 0;   // the customers' cheques taken so far in this sequence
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
                                         " ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND h.BillBalance > 0 GROUP BY s.DocNo"
                                         " HAVING SUM(COALESCE(s.CNQty, 0)) >= 1 ORDER BY s.DocNo"),
                          bill, left))
            return;
        steps << QStringLiteral("credit note of one of %1").arg(bill);
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        save("ZQCreditNote", no);
        close();
    }
    // A customer's cheque on hand deposited into the bank and cleared.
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
    }
    // One unit of a purchase goes back to the supplier on the supplier's credit note.
    void supplierReturn()
    {
        QString bill;
        double left = 0;
        if (!openDocument(QStringLiteral("SELECT s.DocNo, SUM(COALESCE(s.CNQty, 0)) FROM ZQAPInvoiceSub s JOIN ZQAPInvoice h"
                                         " ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND COALESCE(h.GRIRBillStatus, 0) = 0"
                                         " GROUP BY s.DocNo HAVING SUM(COALESCE(s.CNQty, 0)) >= 1 ORDER BY s.DocNo"),
                          bill, left, [this] { purchase(); }))
            return;
        steps << QStringLiteral("one of %1 sent back").arg(bill);
        using N = CPOFrmStkRefund;
        auto* f = open<N>(N::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kSupplier));
        typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        save("ZQStkRefund", no);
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
        if (!openInvoice(QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQArInvoice h WHERE h.IsCancel = 0"
                                        " AND h.BillBalance = h.NetDebtAmount AND h.BillBalance > 0 AND COALESCE(h.PayBillStatus, 0) = 0"
                                        " AND NOT EXISTS (SELECT 1 FROM ZQArInvoiceSub s WHERE s.DocNo = h.DocNo"
                                        " AND COALESCE(s.CNQty, 0) <> s.Qty) ORDER BY h.DocNo"),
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

    // One sequence: the documents of the seed, the books reconciled after each.
    void sequence(quint32 seed, int length)
    {
        rng.seed(seed);
        m_seed = seed;
        cheques = 0;
        steps.clear();
        for (int i = 0; i < length && !HasFailure(); ++i) {
            switch (pick(0, 11)) {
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
            default: supplierReturn(); break;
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
    ASSERT_FALSE(HasFailure());
    const int first = setting("ZQ_SOAK_FIRST_SEED", 1), seeds = setting("ZQ_SOAK_SEEDS", 3), length = setting("ZQ_SOAK_STEPS", 8);
    for (int s = first; s < first + seeds && !HasFailure(); ++s)
        sequence(quint32(s), length);
}

ZQ_INSTANTIATE_DB_TEST(ClerksSoakWindows);
