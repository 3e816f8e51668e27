// A buyer's day on the sample company, every step through the main window:
// a requisition is approved and ordered from the supplier; part of the order
// comes in, is billed, paid by company cheque less withholding tax and
// partly sent back. After every step the figures are those worked out by
// hand below and every balance the engines keep agrees with its rebuild;
// each document is printed once and its Thai text read back.
//
// By hand: the supplier V0001, item DAY-2 bought at 400.
//   requisition 50, approved 50, ordered 50
//   goods receipt 30 (order remainder 20)        stock 30, 12,000.00
//   invoice of the receipt 30 x 400             12,000.00 + VAT 840.00 = 12,840.00
//   payment: withholding tax 3% of 12,000.00 = 360.00; cheque 12,480.00;
//            its withholding-tax certificate printed
//   return of 2 on the supplier's credit note      800.00 + VAT  56.00 =    856.00

#include "CAPFrmApPayment1View.h"
#include "CAPFrmApStatement1View.h"
#include "CMyDlgBillProcessNew.h"
#include "CLIBDlgAccount.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmPurchaseOrder.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmStkRefund.h"
#include "CPOFrmStkRequset.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQFormDriver.h"
#include "ZQHeldRows.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTestPicker.h"

#include <QApplication>

namespace {

const char kSupplier[] = "V0001";
const char kItem[] = "DAY-2";
const char kItemName[] = "ถังน้ำดื่ม 20 ลิตร";
// The clerk works in English: the screen and the paper name the supplier and
// the item by their English names.
const char kSupplierNameEn[] = "Thai Drinking Water Co., Ltd.";
const char kItemNameEn[] = "Water tank 20 l";
const char kChequeBook[] = "102-3-22222-2";

class PurchaseDayWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, kItemName, kItemNameEn, 550, 400);
        if (HasFatalFailure())
            return;
        // The payment is printed twice, its voucher and then its withholding-tax
        // certificate, where the sample company allows one print of a payment.
        ASSERT_GE(db.Execute(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0 WHERE TransKey = 'ApPaymentConfig'")), 0);
        // The supplier's price of the item.
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, LastBuyUnitCode, PriorityIndex)"
                                            " VALUES (?, ?, 'PCS', 400, 'PCS', 0)"),
                             {kItem, kSupplier}),
                  1)
            << db.GetLastError().toStdString();
    }

    double onHand() { return ZQDayWindowTest::onHand(QString::fromLatin1(kItem)); }
    double owed() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {kSupplier}); }
    void expectPrinted(const QString& no, const QStringList& texts = {})
    {
        ZQDayWindowTest::expectPrinted(no, QStringList{QString::fromLatin1(kItemNameEn)} + texts);
    }
    // A document of the supplier's: the number it proposes (or draws), the supplier typed.
    template <class F> F* begin(QString& no)
    {
        auto* f = open<F>(F::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, 1023);
        typeInto(f, F::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f); // a bill's or a note's, where the form keeps one
        return f;
    }
    // A deposit of 1,000.00 before VAT paid to the supplier by company cheque,
    // under the supplier's tax invoice (VAT of 70.00 on top) or without one; its number.
    QString payDeposit(bool taxInvoice, const QString& cheque)
    {
        using D = ZQDepositForm;
        auto* f = open<D>(CPOFrmReceiveEarnest::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CPOFrmReceiveEarnest::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeInto(f, D::IDC_TAXNO, taxInvoice ? QStringLiteral("DP-") + no : QString());
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        const double net = f->GetDlgItemText(D::IDC_NET).remove(QLatin1Char(',')).toDouble();
        answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, QDate::currentDate(), net, QString(), 0});
        key(Qt::Key_F7);
        save("ZQAPDeposit", no);
        close();
        return no;
    }
    // The day's item bought on credit, the quantity typed; its number.
    QString creditPurchase(const QString& qty)
    {
        using P = CPOFrmPurchase;
        QString bill;
        auto* f = begin<P>(bill);
        if (!f)
            return QString();
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1); // goods on credit
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), P::ColQty, 0, qty);
        save("ZQAPInvoice", bill);
        close();
        return bill;
    }
    // The statements sent since the log began, each with whether it came
    // inside a unit of work; the log stopped.
    QList<std::pair<QString, bool>> sentStatements()
    {
        QList<std::pair<QString, bool>> out;
        bool inUnit = false;
        for (const ZQLoggedStatement& st : ZQLoggedStatements(db())) {
            const QString sql = st.sql.simplified();
            if (sql.startsWith(QLatin1String("BEGIN")))
                inUnit = true;
            else if (sql.startsWith(QLatin1String("COMMIT")) || (sql.startsWith(QLatin1String("ROLLBACK")) && !sql.contains(QLatin1String(" TO "))))
                inUnit = false;
            else
                out.append({sql, inUnit});
        }
        ZQLogStatements(db(), false);
        return out;
    }
    // The supplier's credit note of a bill, its goods line of the day's item taken from it.
    CPOFrmStkRefund* beginReturn(const QString& bill, QString& no)
    {
        using N = CPOFrmStkRefund;
        auto* f = open<N>(N::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kSupplier));
        typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        return f;
    }
};

} // namespace

TEST_P(PurchaseDayWindows, ARequisitionIsApprovedOrderedReceivedInPartBilledPaidByChequeAndPartlyReturned)
{
    // --- the requisition of 50 ---
    QString request;
    {
        SCOPED_TRACE("requisition");
        using R = CPOFrmStkRequset;
        auto* f = open<R>(R::kCommand);
        ASSERT_NE(f, nullptr);
        request = drawNumber(f, R::IDC_DOCNO);
        typeCell(f->Grid(), R::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), R::ColQty, 0, QStringLiteral("50"));
        save("ZQStkRequest", request);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQStkRequestSub WHERE DocNo = ?"), {request}), 50);
        ZQDayWindowTest::expectPrinted(request, {QString::fromLatin1(kItemNameEn)});
        close();
        expectSound("the requisition");
    }

    // --- its approval: all 50 ---
    QString approval;
    {
        SCOPED_TRACE("approval");
        int offered = 0;
        approval = approveRequest(request, {{QString::fromLatin1(kItem), QStringLiteral("50")}}, &offered);
        ASSERT_FALSE(approval.isEmpty());
        EXPECT_EQ(offered, 1) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(ConfirmQty) FROM ZQReqConfirmSub WHERE DocNo = ?"), {approval}), 50) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQStkRequestSub WHERE DocNo = ?"), {request}), 0);
        expectSound("the approval");
    }

    // --- the purchase order of the approved 50 at 400 ---
    QString order;
    {
        SCOPED_TRACE("purchase order");
        using PO = CPOFrmPurchaseOrder;
        auto* f = begin<PO>(order);
        ASSERT_NE(f, nullptr);
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::TickListRows(d, {QString::fromLatin1(kItem)}); });
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(f->Grid()->GetData(PO::ColQty, 0).trimmed().toDouble(), 50);
        EXPECT_EQ(f->Grid()->GetData(PO::ColPrice, 0).trimmed().remove(QLatin1Char(',')).toDouble(), 400) << "the supplier's price";
        save("ZQPurchaseOrder", order);
        EXPECT_EQ(amount("ZQPurchaseOrder", "TotalAmount", order), 21400);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQReqConfirmSub WHERE DocNo = ?"), {approval}), 0);
        expectPrinted(order, {QString::fromLatin1(kSupplierNameEn), QStringLiteral("21,400.00")});
        close();
        expectSound("the purchase order");
        EXPECT_EQ(onHand(), 0);
    }

    // --- 30 of the 50 come in ---
    QString receipt;
    {
        SCOPED_TRACE("goods receipt");
        using GR = CPOFrmGoodsReceive;
        auto* f = begin<GR>(receipt);
        ASSERT_NE(f, nullptr);
        AnswerPicker(ui(), {order});
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        typeCell(f->Grid(), GR::ColQty, 0, QStringLiteral("30"));
        save("ZQAPInvoice", receipt);
        expectPrinted(receipt, {QString::fromLatin1(kSupplierNameEn)});
        close();
        expectSound("the goods receipt");
        EXPECT_EQ(onHand(), 30);
        EXPECT_EQ(stockValue(QString::fromLatin1(kItem)), 12000);
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 20) << "the order's remainder";
        EXPECT_EQ(owed(), 0) << "a goods receipt is no debt";
        EXPECT_EQ(voucher(receipt), (QStringList{"1150 12000.00", "2115 -12000.00"}));
    }

    // --- the supplier's invoice of the receipt ---
    QString invoice;
    {
        SCOPED_TRACE("invoice of the receipt");
        using IR = CPOFrmInvoiceReceive;
        auto* f = begin<IR>(invoice);
        ASSERT_NE(f, nullptr);
        AnswerPicker(ui(), {receipt});
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        save("ZQAPInvoice", invoice);
        EXPECT_EQ(amount("ZQAPInvoice", "SumOfItemAmount", invoice), 12000);
        EXPECT_EQ(amount("ZQAPInvoice", "TaxAmount", invoice), 840);
        EXPECT_EQ(amount("ZQAPInvoice", "TotalAmount", invoice), 12840);
        expectPrinted(invoice, {QStringLiteral("12,840.00")});
        close();
        expectSound("the invoice of the receipt");
        EXPECT_EQ(owed(), 12840);
        EXPECT_EQ(onHand(), 30) << "the goods were in stock already";
        EXPECT_EQ(voucher(invoice), (QStringList{"1160 840.00", "2110 -12840.00", "2115 12000.00"}));
    }

    // --- paid by company cheque less 3% withholding tax ---
    const QString cheque = QStringLiteral("0000201");
    {
        SCOPED_TRACE("payment");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeCell(grid(f, P::IDC_GRID), 0, 0, invoice);
        ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(0, 0).trimmed(), invoice) << told();
        answerWithholding(12000);
        key(Qt::Key_F6);
        answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, QDate::currentDate().addDays(15), 12480, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", no), 360) << told();
        EXPECT_EQ(count(QStringLiteral("ZQChqOut"), QStringLiteral("ChqNumber = ? AND BookNo = ? AND Amount = 12480"), {cheque, kChequeBook}), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqOut::Issued));
        ZQDayWindowTest::expectPrinted(no, {QString::fromLatin1(kSupplierNameEn), invoice});
        // Its withholding-tax certificate: the tax on the 12,000.00 paid, in figures and in words.
        const QString certificate = printedText(no, true);
        for (const QString& text : {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"), QString::fromLatin1(kSupplierNameEn),
                                    QStringLiteral("12,000.00"), QStringLiteral("360.00"), QStringLiteral("สามร้อยหกสิบบาทถ้วน")})
            EXPECT_TRUE(certificate.contains(ZQThaiComparable(text))) << text.toStdString() << " not in:\n" << certificate.toStdString();
        close();
        expectSound("the payment");
        EXPECT_EQ(owed(), 0);
        EXPECT_EQ(voucher(no), (QStringList{"2110 12840.00", "2120 -12480.00", "2170 -360.00"}));
    }

    // --- two units sent back on the supplier's credit note of the invoice ---
    {
        SCOPED_TRACE("return");
        using N = CPOFrmStkRefund;
        QString no;
        auto* f = beginReturn(invoice, no);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->InvoiceGrid()->GetData(N::InvNo, 0).trimmed(), invoice) << told();
        ASSERT_EQ(f->Grid()->GetData(N::ColInvoice, 0).trimmed(), invoice) << told();
        // No more goes back than the debt set-up billed and the receipt brought in.
        EXPECT_EQ(f->Grid()->GetData(N::ColQty, 0).trimmed().toDouble(), 30) << told();
        ui().Clear();
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("31"));
        EXPECT_EQ(ui().Messages(), QStringList{ZQRes(QStringLiteral("NUM_ITEM_NOTMORE"))}) << told();
        EXPECT_EQ(f->Grid()->GetData(N::ColQty, 0).trimmed().toDouble(), 30);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
        save("ZQStkRefund", no);
        EXPECT_EQ(amount("ZQStkRefund", "SumOfBeforeTax", no), 800) << told();
        EXPECT_EQ(amount("ZQStkRefund", "SumOfTaxAmount", no), 56);
        EXPECT_EQ(amount("ZQStkRefund", "NetDebtAmount", no), 856);
        expectPrinted(no, {QString::fromLatin1(kSupplierNameEn), QStringLiteral("856.00")});
        close();
        expectSound("the return");
        EXPECT_EQ(onHand(), 28);
        EXPECT_EQ(stockValue(QString::fromLatin1(kItem)), 11200);
        EXPECT_EQ(owed(), -856) << "the supplier owes the returned goods";
        EXPECT_EQ(voucher(no), (QStringList{"1150 -800.00", "1160 -56.00", "2110 856.00"}));
    }
}

// Posted at once, a goods receipt whose format lost its credit to the goods
// received not billed debits the stock only: the save is refused with the
// reason, and nothing of it is kept (no receipt, no voucher, nothing on hand).
// With the line back the same receipt, still on screen, saves with its
// balanced voucher.
TEST_P(PurchaseDayWindows, AGoodsReceiptWhoseVoucherDoesNotBalanceIsRefusedAndNothingOfItIsKept)
{
    using GR = CPOFrmGoodsReceive;
    expectRefusedUntilMended(
        {"a goods receipt", "ZQAPInvoice", QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'GRN01' AND LineNumber = 2"),
         QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('GRN01', 2, '2115', 1, 1)"),
         [this] {
             QString no;
             auto* f = begin<GR>(no);
             if (!f)
                 return QString();
             typeCell(f->Grid(), GR::ColItem, 0, QString::fromLatin1(kItem));
             typeCell(f->Grid(), GR::ColQty, 0, QStringLiteral("5"));
             typeCell(f->Grid(), GR::ColPrice, 0, QStringLiteral("400"));
             return no;
         },
         {"1150 2000.00", "2115 -2000.00"}},
        [this] {
            return [this] {
                EXPECT_EQ(count(QStringLiteral("ZQAPInvoiceSub")), 0);
                EXPECT_EQ(onHand(), 0);
            };
        });
    EXPECT_EQ(onHand(), 5);
}

// The payables account moves with the supplier's debt: a purchase of 4 on
// credit (1,712.00), half of it paid by company cheque, then one unit sent
// back on the supplier's credit note (428.00), each posted at once with its
// save. A note ticked as one that leaves the supplier's debt alone (the
// supplier pays the money back) keeps no money of its own to debit in place
// of the payable: the tick is refused at once with the reason, unless the
// clerk keyed the note's ledger lines by hand.
// Taken off the debt, it takes the same off the payables account 2110, which
// then holds what the supplier is owed.
TEST_P(PurchaseDayWindows, ThePayablesAccountMovesWithTheSuppliersDebtOnEveryDocument)
{
    const auto payables = [this] {
        return number(QStringLiteral("SELECT COALESCE(SUM(Credit), 0) - COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE AccountCode = '2110'"));
    };
    QString bill;
    {
        SCOPED_TRACE("purchase");
        bill = creditPurchase(QStringLiteral("4"));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(owed(), 1712) << told();
        EXPECT_EQ(payables(), 1712);
    }
    {
        SCOPED_TRACE("half paid");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeCell(grid(f, P::IDC_GRID), 0, 0, bill);
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QStringLiteral("856"));
        answerMoney({QString::fromLatin1(kChequeBook), QString(), QStringLiteral("0000202"), QDate::currentDate(), 856, QString(), 0});
        key(Qt::Key_F7);
        save("ZQPayment", no);
        close();
        EXPECT_EQ(owed(), 856) << told();
        expectSound("half paid");
    }

    using N = CPOFrmStkRefund;
    QString no;
    auto* f = beginReturn(bill, no);
    ASSERT_NE(f, nullptr);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    {
        SCOPED_TRACE("the debt left alone, the money paid back by the supplier");
        ui().Clear();
        click(f, N::IDC_NOREFRETURN);
        EXPECT_FALSE(f->GetDlgItemT<QCheckBox>(N::IDC_NOREFRETURN)->isChecked());
        EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes(QStringLiteral("NOTE_DEBT_LEFT_NOTHING_IN_ITS_PLACE")))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_EQ(owed(), 856);
        EXPECT_EQ(payables(), 856);
        ui().Clear();
    }
    {
        SCOPED_TRACE("taken off the debt");
        save("ZQStkRefund", no);
        close();
        EXPECT_EQ(owed(), 428) << told();
        EXPECT_EQ(payables(), 428);
        EXPECT_EQ(voucher(no), (QStringList{"1150 -400.00", "1160 -28.00", "2110 428.00"}));
        expectSound("the note");
    }
    {
        // Its ledger lines keyed by hand first (F2), the note may leave the
        // debt alone: the money the supplier paid back is the clerk's own line.
        SCOPED_TRACE("the money paid back, the ledger lines keyed by hand");
        QString again;
        auto* g = beginReturn(bill, again);
        ASSERT_NE(g, nullptr);
        typeCell(g->Grid(), N::ColQty, 0, QStringLiteral("1"));
        ui().AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->GetDlgItemT<QCheckBox>(CLIBDlgAccount::IdManualKey)->setChecked(true);
            dlg->AddLine(_ACCOUNT_LIST(QStringLiteral("1110"), QString(), QString(), QString(), QString(), 428, 0, -1, QString()));
            dlg->AddLine(_ACCOUNT_LIST(QStringLiteral("1150"), QString(), QString(), QString(), QString(), 0, 400, -1, QString()));
            dlg->AddLine(_ACCOUNT_LIST(QStringLiteral("1160"), QString(), QString(), QString(), QString(), 0, 28, -1, QString()));
            dlg->OnOK();
            return dlg->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        key(Qt::Key_F2);
        ASSERT_TRUE(ui().AllAnswersUsed()) << told();
        click(g, N::IDC_NOREFRETURN);
        ASSERT_TRUE(g->GetDlgItemT<QCheckBox>(N::IDC_NOREFRETURN)->isChecked()) << told();
        // The lines left to the posting format again, the save says why it cannot go on.
        const auto keyedByHand = [this](bool manual) {
            ui().AnswerModal([manual](QDialog* d) {
                auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
                if (!dlg)
                    return int(IDCANCEL);
                dlg->GetDlgItemT<QCheckBox>(CLIBDlgAccount::IdManualKey)->setChecked(manual);
                dlg->OnOK();
                return dlg->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
            });
            key(Qt::Key_F2);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        };
        keyedByHand(false);
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes(QStringLiteral("NOTE_DEBT_LEFT_NOTHING_IN_ITS_PLACE")))) << told();
        EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {again}), 0);
        ui().Clear();
        keyedByHand(true);
        save("ZQStkRefund", again);
        close();
        EXPECT_EQ(owed(), 428) << told();
        EXPECT_EQ(payables(), 428);
        EXPECT_EQ(voucher(again), (QStringList{"1110 428.00", "1150 -400.00", "1160 -28.00"}));
        expectSound("the note paid back");
    }
}

// A deposit of 1,000.00 before VAT paid to the supplier, 500.00 of it used (F8)
// on a purchase of two units at 400: paid under the supplier's tax invoice, its
// VAT was claimed then, and the purchase claims VAT on what is left after it;
// paid without one, the purchase claims VAT on the whole goods and the deposit
// comes off after VAT. Either way the company owes (or pays in money) the goods
// with their VAT less the deposit, the voucher takes the deposit off the
// deposits-paid account, the tax record holds the VAT claimed, and the deposit
// has 500.00 left. The same for a debt set up from goods received. The bill
// deleted gives the deposit back whole.
//   with its tax invoice: 800 - 500 = 300 + VAT 21 = 321
//   without one:          800 + VAT 56 = 856 - 500 = 356
TEST_P(PurchaseDayWindows, ADepositUsedOnAPurchaseComesOffWhatIsOwedAndItsVatOnlyOnce)
{
    using P = CPOFrmPurchase;
    const struct {
        const char* name;
        int billType; // -1: the debt set up from a goods receipt
        bool taxed;
        double net, taxBase, vat;
    } cases[] = {
        {"credit, deposit with its tax invoice", 1, true, 321, 300, 21},
        {"credit, deposit without a tax invoice", 1, false, 356, 800, 56},
        {"cash, deposit with its tax invoice", 0, true, 321, 300, 21},
        {"goods received, deposit with its tax invoice", -1, true, 321, 300, 21},
    };
    int cheque = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool received = c.billType < 0, credit = c.billType != 0;
        const QString deposit = payDeposit(c.taxed, QStringLiteral("0000%1").arg(++cheque));
        ASSERT_FALSE(deposit.isEmpty());
        QString receipt;
        if (received) {
            using GR = CPOFrmGoodsReceive;
            auto* r = begin<GR>(receipt);
            ASSERT_NE(r, nullptr);
            typeCell(r->Grid(), GR::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(r->Grid(), GR::ColQty, 0, QStringLiteral("2"));
            save("ZQAPInvoice", receipt);
            close();
        }
        const double owedBefore = owed();
        QString bill;
        if (received) {
            using IR = CPOFrmInvoiceReceive;
            auto* r = begin<IR>(bill);
            ASSERT_NE(r, nullptr);
            AnswerPicker(ui(), {receipt});
            key(Qt::Key_F3, Qt::ControlModifier);
            ASSERT_EQ(r->Grid()->GetRecordCount(), 1) << told();
            answerDepositUse(deposit, c.taxed, 500);
            r->Grid()->Select(IR::ColItem, 0);
            key(Qt::Key_F8);
            EXPECT_EQ(r->GetDlgItemText(IR::IDC_NET).trimmed(), MoneyType(c.net, 2)) << "what is left to pay, on screen; " << told();
        } else {
            auto* f = begin<P>(bill);
            ASSERT_NE(f, nullptr);
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), c.billType);
            typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("2"));
            answerDepositUse(deposit, c.taxed, 500);
            f->Grid()->Select(P::ColItem, 0);
            key(Qt::Key_F8);
            EXPECT_EQ(f->GetDlgItemText(P::IDC_NET).trimmed(), MoneyType(c.net, 2)) << "what is left to pay, on screen; " << told();
        }
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        if (!credit) {
            answerMoney({QString::fromLatin1(kChequeBook), QString(), QStringLiteral("0000%1").arg(++cheque), QDate::currentDate(), c.net,
                         QString(), 0});
            key(Qt::Key_F7);
        }
        save("ZQAPInvoice", bill);
        close();

        EXPECT_NEAR(amount("ZQAPInvoice", "NetDebtAmount", bill), c.net, 0.005) << told();
        EXPECT_NEAR(amount("ZQAPInvoice", "BillBalance", bill), credit ? c.net : 0, 0.005);
        EXPECT_NEAR(owed() - owedBefore, credit ? c.net : 0, 0.005) << "the supplier is owed the rest only";
        EXPECT_NEAR(amount("ZQAPInvoice", "TaxAmount", bill), c.vat, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(BeforeTaxAmount) FROM ZQInputTax WHERE DocNo = ?"), {bill}), c.taxBase, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(TaxAmount) FROM ZQInputTax WHERE DocNo = ?"), {bill}), c.vat, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}), 500, 0.005);
        QStringList lines;
        for (const QString& l : voucher(bill))
            for (const char* account : {"1150 ", "1160 ", "1170 ", "2110 ", "2115 "})
                if (l.startsWith(QLatin1String(account)))
                    lines << l;
        // The goods on stock (a purchase) or off the goods received not billed (a debt set up from them).
        QStringList expected;
        if (!received)
            expected << QStringLiteral("1150 800.00");
        expected << QStringLiteral("1160 %1").arg(c.vat, 0, 'f', 2) << QStringLiteral("1170 -500.00");
        if (credit)
            expected << QStringLiteral("2110 %1").arg(-c.net, 0, 'f', 2);
        if (received)
            expected << QStringLiteral("2115 800.00");
        EXPECT_EQ(lines, expected) << told();
        expectSound("the deposit used");

        // Deleted, the bill gives the deposit back whole.
        if (received)
            open<CPOFrmInvoiceReceive>(CPOFrmInvoiceReceive::kCommand);
        else
            open<P>(P::kCommand);
        find(bill);
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {bill}), 0) << told();
        ui().Clear();
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}), 1000, 0.005) << told();
        EXPECT_NEAR(owed(), owedBefore, 0.005);
        expectSound("the purchase deleted");
    }
}

// A purchase, a goods receipt, a debt set up from it and a deposit paid, each
// taken by another clerk's document while the clerk answers the delete or
// cancel question: the work finds the taker inside its unit, in the one read
// that counts every kind of later document the form declares, and is refused
// with the form's message; the document stays as it was.
TEST_P(PurchaseDayWindows, ADocumentTakenWhileItsDeleteOrCancelIsAskedIsRefusedInsideTheWork)
{
    using GR = CPOFrmGoodsReceive;
    using IR = CPOFrmInvoiceReceive;
    const auto receive = [&] {
        QString receipt;
        auto* r = begin<GR>(receipt);
        if (!r)
            return QString();
        typeCell(r->Grid(), GR::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(r->Grid(), GR::ColQty, 0, QStringLiteral("2"));
        save("ZQAPInvoice", receipt);
        close();
        return receipt;
    };
    const QString bill = creditPurchase(QStringLiteral("2"));
    const QString receipt = receive();
    QString debt;
    {
        const QString received = receive();
        auto* r = begin<IR>(debt);
        ASSERT_NE(r, nullptr);
        AnswerPicker(ui(), {received});
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(r->Grid()->GetRecordCount(), 1) << told();
        ui().Clear();
        save("ZQAPInvoice", debt);
        close();
    }
    const QString deposit = payDeposit(false, QStringLiteral("0000901"));
    ASSERT_FALSE(bill.isEmpty() || receipt.isEmpty() || debt.isEmpty() || deposit.isEmpty()) << told();
    const struct {
        const char* name;
        quint32 command;
        QString no;
        const char* table;    // the document's header
        const char* taker;    // the later document's row, its number bound
        const char* read;     // the taker's table, as the road reads it
        const char* another;  // another taker of the same declaration, read in the same statement
        const char* deleted;  // the refusals of a delete and of a cancel
        const char* cancelled;
    } cases[] = {
        {"purchase paid meanwhile", CPOFrmPurchase::kCommand, bill, "ZQAPInvoice",
         "INSERT INTO ZQPaymentSub (DocNo, InvoiceNo, BillType, IsCancel, TransState) VALUES ('PAY-ELSE', ?, 0, 0, 0)",
         "FROM ZQPaymentSub WHERE InvoiceNo", "FROM ZQInvDebitNote2 WHERE InvoiceNo", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL_USE"},
        {"goods receipt billed meanwhile", GR::kCommand, receipt, "ZQAPInvoice",
         "INSERT INTO ZQIRSub (DocNo, GRRefNo, TransState, IsCancel) VALUES ('IR-ELSE', ?, 0, 0)", "FROM ZQIRSub WHERE GRRefNo",
         "FROM ZQAPInvoiceSub WHERE DocNo", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL"},
        {"debt set-up paid meanwhile", IR::kCommand, debt, "ZQAPInvoice",
         "INSERT INTO ZQPaymentSub (DocNo, InvoiceNo, BillType, IsCancel, TransState) VALUES ('PAY-ELSE', ?, 0, 0, 0)",
         "FROM ZQPaymentSub WHERE InvoiceNo", "FROM ZQStatementSub WHERE InvoiceNo", "CANNOT_DELETE_BILLSTATUS_REF", "CANNOT_CANCEL_USE"},
        {"deposit used meanwhile", CPOFrmReceiveEarnest::kCommand, deposit, "ZQAPDeposit",
         "INSERT INTO ZQAPDepositUse (DocNo, DepositNo, Amount, LineNumber) VALUES ('BILL-ELSE', ?, 0, 0)",
         "FROM ZQAPDepositUse WHERE DepositNo", "FROM ZQInvStkRefund WHERE InvoiceNo", "NOT_DELETE_BILLBALANCE", "CANNOT_CANCEL"},
    };
    for (const auto& c : cases)
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cancel ? ", cancelled" : ", deleted"));
            const double owedBefore = owed();
            open(c.command);
            find(c.no);
            ASSERT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ? AND COALESCE(IsCancel, 0) = 0"), {c.no}), 1) << told();
            ui().Clear();
            // The other clerk's document is stored while the question is on screen.
            bool taken = false;
            ui().Watch([&](const ZQScriptedUi::Shown&, QDialog*) {
                if (!taken)
                    exec(QString::fromLatin1(c.taker), {c.no});
                taken = true;
            });
            for (int i = 0; i < 3; ++i)
                ui().Answer(IDYES);
            ui().AnswerText(QStringLiteral("YES"));
            ZQLogStatements(db(), true);
            if (cancel)
                key(Qt::Key_F5, Qt::ControlModifier);
            else
                bar(ZQRecCmd::Delete);
            int inside = 0, together = 0;
            for (const auto& [sql, inUnit] : sentStatements())
                if (inUnit && sql.contains(QLatin1String(c.read))) {
                    ++inside;
                    together += sql.contains(QLatin1String(c.another)) ? 1 : 0;
                }
            ui().Watch({});
            EXPECT_TRUE(taken) << "no question was asked; " << told();
            EXPECT_TRUE(ui().Messages().contains(ZQRes(QString::fromLatin1(cancel ? c.cancelled : c.deleted)))) << told();
            EXPECT_EQ(inside, 1) << "the takers read once inside the work";
            EXPECT_EQ(together, 1) << "every kind of taker counted in that one read";
            EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ? AND COALESCE(IsCancel, 0) = 0"), {c.no}), 1) << told();
            EXPECT_NEAR(owed(), owedBefore, 0.005) << "what the supplier is owed untouched";
            exec(QStringLiteral("DELETE FROM ZQPaymentSub WHERE DocNo = 'PAY-ELSE'"));
            exec(QStringLiteral("DELETE FROM ZQIRSub WHERE DocNo = 'IR-ELSE'"));
            exec(QStringLiteral("DELETE FROM ZQAPDepositUse WHERE DocNo = 'BILL-ELSE'"));
            ui().Clear();
            close();
            expectSound(c.name);
        }
}

// A deposit paid under a supplier's tax invoice whose number another
// document of the supplier took after it was typed: the save finds it once,
// inside its unit under the number's lock, refuses it with the cursor in the
// tax number, and keeps nothing; another supplier's number of the same text
// is no obstacle.
TEST_P(PurchaseDayWindows, ADepositsTaxNumberTakenMeanwhileIsRefusedInsideTheSave)
{
    using D = ZQDepositForm;
    const struct {
        const char* name;
        const char* holder; // the supplier of the tax record that takes the number
        bool refused;
    } cases[] = {{"the same supplier's", kSupplier, true}, {"another supplier's", "V-OTHER", false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString taxNo = QStringLiteral("DPLATE-%1").arg(++n);
        auto* f = open<D>(CPOFrmReceiveEarnest::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CPOFrmReceiveEarnest::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeInto(f, D::IDC_TAXNO, taxNo);
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        const double net = f->GetDlgItemText(D::IDC_NET).remove(QLatin1Char(',')).toDouble();
        answerMoney({QString::fromLatin1(kChequeBook), QString(), QStringLiteral("000095%1").arg(n), QDate::currentDate(), net, QString(), 0});
        key(Qt::Key_F7);
        exec(QStringLiteral("INSERT INTO ZQInputTax (DocNo, SaveFrom, TaxNo, ApCode, IsCancel) VALUES ('ELSEWHERE', 1, ?, ?, 0)"),
             {taxNo, QString::fromLatin1(c.holder)});
        ui().Clear();
        ZQLogStatements(db(), true);
        bar(ZQRecCmd::Save);
        int reads = 0, outside = 0;
        for (const auto& [sql, inUnit] : sentStatements())
            if (sql.startsWith(QLatin1String("SELECT")) && sql.contains(QLatin1String("FROM ZQInputTax WHERE TaxNo"))) {
                ++reads;
                outside += inUnit ? 0 : 1;
            }
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(outside, 0) << "the form read the tax number before the save";
        if (c.refused) {
            EXPECT_TRUE(ui().Messages().contains(ZQRes("DUPLICATE_TAXNO"))) << told();
            EXPECT_EQ(count(QStringLiteral("ZQAPDeposit"), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing kept";
            QWidget* field = f->GetDlgItem(D::IDC_TAXNO);
            EXPECT_TRUE(field && (field == QApplication::focusWidget() || field->isAncestorOf(QApplication::focusWidget())))
                << "the cursor is not in the tax number";
        } else {
            EXPECT_EQ(count(QStringLiteral("ZQAPDeposit"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ? AND TaxNo = ?"), {no, taxNo}), 1);
        }
        exec(QStringLiteral("DELETE FROM ZQInputTax WHERE DocNo = 'ELSEWHERE'"));
        ui().Clear();
        if (c.refused)
            ui().Answer(IDNO); // the typed deposit is dropped, not kept
        close();
        expectSound(c.name);
    }
}

// A deposit paid to the supplier and given back on a return note in deposit
// mode is set against the supplier: the deposit is used up, the note takes
// its amount off the debt, and its voucher moves the payables account by as much.
TEST_P(PurchaseDayWindows, ADepositReturnNoteSetsTheDepositAgainstTheSuppliersDebtAndThePayablesAccount)
{
    const auto payables = [this] {
        return number(QStringLiteral("SELECT COALESCE(SUM(Credit), 0) - COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE AccountCode = '2110'"));
    };
    QString deposit;
    {
        SCOPED_TRACE("the deposit paid");
        deposit = payDeposit(true, QStringLiteral("0000303"));
        EXPECT_EQ(owed(), 0) << "a deposit is no debt";
        EXPECT_EQ(payables(), 0);
        expectSound("the deposit");
    }
    using N = CPOFrmStkRefund;
    auto* f = open<N>(N::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kSupplier));
    typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
    click(f, N::IDC_DEPOSITNOTE);
    ASSERT_TRUE(f->CreditsDeposits());
    typeCell(f->InvoiceGrid(), N::InvNo, 0, deposit);
    const double given = f->InvoiceGrid()->GetData(N::InvDiff, 0).remove(QLatin1Char(',')).toDouble();
    ASSERT_GT(given, 0) << told();
    save("ZQStkRefund", no);
    close();
    EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}), 0);
    EXPECT_EQ(owed(), -given) << told();
    EXPECT_EQ(payables(), -given);
    EXPECT_TRUE(voucher(no).contains(QStringLiteral("2110 %1").arg(given, 0, 'f', 2))) << voucher(no).join(QLatin1Char('|')).toStdString();
    expectSound("the deposit return note");
}

// A supplier's deposit given back on a deposit return note takes back only
// the VAT the deposit charged: paid without the supplier's tax invoice it
// charged none and comes back whole before VAT on a note without one; paid
// with VAT on top under a tax invoice its balance before VAT comes back with
// that VAT on the note's tax invoice.
TEST_P(PurchaseDayWindows, ADepositReturnNoteTakesBackOnlyTheVatItsDepositCharged)
{
    struct Case {
        const char* name;
        bool taxInvoice;
        const char* cheque;
        const char* given;
        double vat;
        QStringList voucher;
    };
    const Case cases[] = {
        {"no tax invoice", false, "0000404", "1,000.00", 0, {"1170 -1000.00", "2110 1000.00"}},
        {"VAT on top under a tax invoice", true, "0000405", "1,070.00", 70, {"1160 -70.00", "1170 -1000.00", "2110 1070.00"}},
    };
    double owes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString deposit = payDeposit(c.taxInvoice, QString::fromLatin1(c.cheque));
        expectSound(std::string(c.name) + ", the deposit");
        using N = CPOFrmStkRefund;
        auto* f = open<N>(N::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kSupplier));
        if (c.taxInvoice)
            typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        click(f, N::IDC_DEPOSITNOTE);
        ASSERT_TRUE(f->CreditsDeposits());
        typeCell(f->InvoiceGrid(), N::InvNo, 0, deposit);
        EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvDiff, 0).trimmed(), QString::fromLatin1(c.given)) << told();
        save("ZQStkRefund", no);
        close();
        owes -= MoneyValue(QString::fromLatin1(c.given), 2);
        EXPECT_EQ(number(QStringLiteral("SELECT BillBalance FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT SumOfTaxAmount FROM ZQStkRefund WHERE DocNo = ?"), {no}), c.vat);
        EXPECT_EQ(owed(), owes) << told();
        EXPECT_EQ(voucher(no), c.voucher);
        expectSound(std::string(c.name) + ", the note");
    }
}

// A supplier statement asks no more than its bill owes after the supplier's
// credit note taken off the bill, whichever came first: 4 bought on credit
// (1,712.00), 1 sent back (428.00) before the statement, which then offers 1,284.00 and refuses
// more at the cell; and on a bill already on a statement, which then asks
// 1,284.00.
TEST_P(PurchaseDayWindows, AStatementAsksNoMoreThanItsBillOwesAfterTheSuppliersCreditNote)
{
    using S = CAPFrmApStatement1View;
    const auto asks = [this](const QString& statement) {
        return number(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM ZQStatementSub WHERE DocNo = ?"), {statement});
    };
    for (const bool creditFirst : {true, false}) {
        SCOPED_TRACE(creditFirst ? "the credit note before the statement" : "the statement before the credit note");
        const QString bill = creditPurchase(QStringLiteral("4"));
        ASSERT_FALSE(HasFatalFailure());
        const auto sendBackOne = [&] {
            QString no;
            auto* f = beginReturn(bill, no);
            ASSERT_NE(f, nullptr);
            typeCell(f->Grid(), CPOFrmStkRefund::ColQty, 0, QStringLiteral("1"));
            click(f, CPOFrmStkRefund::IDC_REDUCETAX); // taken off the bill itself
            ASSERT_TRUE(f->GetDlgItemT<QCheckBox>(CPOFrmStkRefund::IDC_REDUCETAX)->isChecked()) << told();
            save("ZQStkRefund", no);
            close();
            EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 1284) << told();
        };
        if (creditFirst) {
            sendBackOne();
            ASSERT_FALSE(HasFatalFailure());
        }
        auto* f = open<S>(33090);
        ASSERT_NE(f, nullptr);
        const QString statement = drawNumber(f, S::IDC_DOCNO);
        typeInto(f, S::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeCell(grid(f, S::IDC_GRID), S::ColDocNo, 0, bill);
        const double offered = creditFirst ? 1284 : 1712;
        EXPECT_EQ(MoneyValue(grid(f, S::IDC_GRID)->GetData(S::ColPay, 0), 2), offered) << told();
        if (creditFirst) {
            ui().Clear();
            typeCell(grid(f, S::IDC_GRID), S::ColPay, 0, QStringLiteral("1712"));
            EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("DATAINCORRECT_PLEASENEWBILL"))) << told();
            typeCell(grid(f, S::IDC_GRID), S::ColPay, 0, QStringLiteral("1284"));
        }
        save("ZQStatement", statement);
        close();
        EXPECT_EQ(asks(statement), offered);
        if (!creditFirst) {
            sendBackOne();
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(asks(statement), 1284) << "no more than the bill owes after the credit note";
        }
        const double before = asks(statement);
        ASSERT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 0, bill, 2));
        EXPECT_EQ(asks(statement), before) << "as the recalculation counts it";
        expectSound("the statement and the credit note");
    }
}

ZQ_INSTANTIATE_DB_TEST(PurchaseDayWindows);
