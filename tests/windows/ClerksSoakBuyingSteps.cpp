// The clerks' soak (ClerksSoak.h): the steps of the suppliers' and the stock's side.

#include "ClerksSoak.h"

#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmReceiveEarnest.h"
#include "ZQDepositForm.h"
#include "ZQTestPicker.h"

namespace ZQClerksSoak {

QString ClerksSoakWindows::typePurchase(CBaseFormView*& f, const QString& item, const QString& qty, const QString& unit)
{
    using P = ZQBuyingFormView;
    f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
    EXPECT_NE(f, nullptr);
    if (!f)
        return QString();
    const QString no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    typeCell(grid(f, P::IDC_GRID), P::ColItem, 0, item);
    if (!unit.isEmpty())
        typeCell(grid(f, P::IDC_GRID), P::ColUnit, 0, unit);
    typeCell(grid(f, P::IDC_GRID), P::ColQty, 0, qty);
    return no;
}

void ClerksSoakWindows::purchase()
{
    const int qty = pick(2, 6);
    steps << QStringLiteral("purchase of %1").arg(qty);
    CBaseFormView* f = nullptr;
    const QString no = typePurchase(f, QString::fromLatin1(kItem), QString::number(qty));
    ASSERT_NE(f, nullptr);
    save("ZQAPInvoice", no);
    close();
}

// One unit of a purchase goes back to the supplier on the supplier's
// credit note, or one more is billed on the supplier's debit note.
void ClerksSoakWindows::supplierReturn(bool debit)
{
    QString bill;
    double left = 0;
    if (!returnableBill(true, QStringLiteral("COALESCE(h.GRIRBillStatus, 0) = 0 AND s.ItemCode = 'SOAK-1' AND h.ApCode = 'V0001'"), bill, left,
                        [this] { purchase(); }, debit ? QStringLiteral(">= 0") : QStringLiteral(">= 1")))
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

// A purchase of the lot-kept goods into a new lot expiring some months on,
// dated today or the days back given.
void ClerksSoakWindows::lotPurchase(int daysBack)
{
    using P = ZQBuyingFormView;
    const int qty = pick(5, 20);
    const QString lot = QStringLiteral("L%1-%2").arg(m_seed).arg(++made);
    const QString expiry = typedDate(QDate::currentDate().addDays(pick(60, 700)));
    const QDate date = QDate::currentDate().addDays(-daysBack);
    steps << QStringLiteral("purchase of %1 into lot %2").arg(qty).arg(lot)
                 + (daysBack > 0 ? QStringLiteral(" dated %1").arg(date.toString(Qt::ISODate)) : QString());
    auto* f = open<CBaseFormView>(CPOFrmPurchase::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, P::IDC_DOCNO);
    if (daysBack > 0)
        typeDate(f, P::IDC_DOCDATE, date);
    typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    CBInputListWnd* g = grid(f, P::IDC_GRID);
    typeCell(g, P::ColItem, 0, QString::fromLatin1(kLotItem));
    typeCell(g, P::ColQty, 0, QString::number(qty));
    ZQAnswerLotIn(ui(), lot, expiry);
    lotOfLine(f, g);
    save("ZQAPInvoice", no);
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(DocDate) FROM ZQLotMaster WHERE DocNo = ?"), {no}).left(10),
              date.toString(QStringLiteral("yyyy/MM/dd")))
        << "the lot came in on the purchase's day; " << told();
}

// Some of a lot moved from the first warehouse to the second (or, back,
// from the second to the first), keeping its number.
void ClerksSoakWindows::lotTransfer(bool back)
{
    QString lot;
    double left = 0;
    if (back ? !openDocument(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH02'"
                                            " GROUP BY LotNumber HAVING SUM(BalQty) >= 1 ORDER BY LotNumber"),
                             lot, left, [this] { lotTransfer(); })
             : !openLot(lot, left))
        return;
    using T = CICFrmStockTransfer;
    const QString from = QLatin1String(back ? "WH02" : "WH01"), to = QLatin1String(back ? "WH01" : "WH02");
    const int qty = std::min(pick(1, 5), int(left));
    steps << QStringLiteral("%1 of lot %2 moved to %3").arg(qty).arg(lot, to);
    const auto inSecond = [this, &lot, &to] {
        return number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = ?"
                                     " AND LotNumber = ?"),
                      {to, lot});
    };
    const double there = inSecond();
    auto* f = dynamic_cast<CBaseFormView*>(open(T::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, T::IDC_DOCNO);
    typeInto(f, T::IDC_WH_OUT, from);
    typeInto(f, T::IDC_SHELF_OUT, QStringLiteral("S01"));
    typeInto(f, T::IDC_WH_IN, to);
    typeInto(f, T::IDC_SHELF_IN, QStringLiteral("S01"));
    CBInputListWnd* g = grid(f, T::IDC_GRID);
    typeCell(g, T::ColItem, 0, QString::fromLatin1(kLotItem));
    typeCell(g, T::ColQty, 0, QString::number(qty));
    click(f, T::IDC_PROCESS); // the header's places into the lines
    ZQAnswerLotMoved(ui(), lot, lot);
    lotOfLine(f, g);
    save("ZQStkTransfer", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(LotQty), 0) FROM ZQLotOut WHERE DocNo = ? AND LotNumber = ?"), {no, lot}), qty,
                0.005)
        << "the lot leaves " << from.toStdString() << "; " << told();
    EXPECT_NEAR(inSecond(), there + qty, 0.005) << "what left the lot is in " << to.toStdString() << " under its number; " << told();
}

// A piece of a lot found broken and written off on an adjustment.
void ClerksSoakWindows::lotWrittenOff()
{
    QString lot;
    double left = 0;
    if (!openLot(lot, left))
        return;
    using A = CICFrmStockAdjust;
    steps << QStringLiteral("one of lot %1 written off").arg(lot);
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kLotItem));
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
void ClerksSoakWindows::inBags(bool purchase)
{
    const int bags = pick(1, 3);
    steps << QStringLiteral("%1 %2 bags of %3").arg(purchase ? "purchase of" : "sale of").arg(bags).arg(kKgItem);
    if (purchase) {
        using P = ZQBuyingFormView;
        CBaseFormView* f = nullptr;
        const QString no = typePurchase(f, QString::fromLatin1(kKgItem), QString::number(bags), QStringLiteral("BAG"));
        ASSERT_NE(f, nullptr);
        typeCell(grid(f, P::IDC_GRID), P::ColPrice, 0, QStringLiteral("1000"));
        save("ZQAPInvoice", no);
        steps.last() += QStringLiteral(" at %1").arg(scalar(QStringLiteral("SELECT Price FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}));
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(Qty * PackingRate1 / PackingRate2) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}),
                  bags * 25)
            << told();
    } else {
        using B = CBILLFrmBilling;
        const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kKgItem));
        B* f = nullptr;
        const QString no = typeSale(f, QString::fromLatin1(kKgItem), QString::number(bags), QStringLiteral("BAG"));
        ASSERT_NE(f, nullptr);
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

// A service bought for cash with VAT on the supplier's tax invoice,
// keyed on the other expenses voucher: the service and its input VAT
// against the cash, the tax invoice with F3, the cash with F7.
void ClerksSoakWindows::otherExpense()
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

// --- goods received before they are billed ---
// The supplier's goods come in on a goods receipt, with the tax invoice to follow on the bill.
void ClerksSoakWindows::goodsReceipt()
{
    using GR = CPOFrmGoodsReceive;
    const int qty = pick(2, 6);
    steps << QStringLiteral("goods receipt of %1").arg(qty);
    auto* f = open<GR>(GR::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, 1023);
    typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    typeCell(f->Grid(), GR::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(f->Grid(), GR::ColQty, 0, QString::number(qty));
    save("ZQAPInvoice", no);
    close();
}
// The supplier's bill of a goods receipt not billed yet, the receipt taken with Ctrl+F3.
void ClerksSoakWindows::goodsReceiptBilled()
{
    QString receipt;
    double amount = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, NetDebtAmount FROM ZQAPInvoice WHERE ApCode = 'V0001' AND GRIRBillStatus = 1"
                                     " AND COALESCE(IsCancel, 0) = 0 AND COALESCE(GRBillStatus, 0) = 0 ORDER BY DocNo"),
                      receipt, amount, [this] { goodsReceipt(); }))
        return;
    // Now and then the supplier bills another price than the receipt said.
    const QString price = pick(0, 2) == 0 ? QString::number(pick(55, 65) * 10) : QString();
    // And now and then takes an amount off the whole bill.
    const QString discount = pick(0, 2) == 0 ? QString::number(pick(1, 9) * 10) : QString();
    steps << QStringLiteral("bill of goods receipt %1").arg(receipt) + (price.isEmpty() ? QString() : QStringLiteral(" at %1").arg(price))
                 + (discount.isEmpty() ? QString() : QStringLiteral(" less %1").arg(discount));
    using IR = CPOFrmInvoiceReceive;
    auto* f = open<IR>(IR::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, 1023);
    typeInto(f, IR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    AnswerPicker(ui(), {receipt});
    key(Qt::Key_F3, Qt::ControlModifier);
    // Each line of the receipt (one for each warehouse it went into).
    const int lines = count(QStringLiteral("ZQAPInvoiceSub"), QStringLiteral("DocNo = ?"), {receipt});
    ASSERT_EQ(f->Grid()->GetRecordCount(), lines) << told();
    ui().Clear();
    for (int row = 0; !price.isEmpty() && row < lines; ++row)
        typeCell(f->Grid(), IR::ColPrice, row, price);
    if (!discount.isEmpty())
        typeOver(f, IR::IDC_DISCOUNT, discount);
    save("ZQAPInvoice", no);
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(GRBillStatus, 0) FROM ZQAPInvoice WHERE DocNo = ?"), {receipt}).toInt(), 1)
        << "the receipt is billed; " << told();
}

// --- goods issued for the company's own use ---
// Some of the day's goods issued from the warehouse.
void ClerksSoakWindows::stockIssue(QString* issued)
{
    using I = CICFrmStockIssue;
    const int qty = pick(1, 4);
    // The issue refuses what the warehouse does not hold: goods are bought first.
    for (int tries = 0; tries < 4; ++tries) {
        ZQConsumeStockQueue(db());
        if (onHand(QString::fromLatin1(kItem), QStringLiteral("WH01")) >= qty)
            break;
        purchase();
    }
    steps << QStringLiteral("issue of %1").arg(qty);
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kItem));
    auto* f = open<CBaseFormView>(33319);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, I::IDC_DOCNO);
    typeCell(grid(f, I::IDC_GRID), I::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f, I::IDC_GRID), I::ColQty, 0, QString::number(qty));
    save("ZQStkIssue", no);
    close();
    expectValuedAlike(no, "ZQStkIssueSub", QString::fromLatin1(kItem), before);
    if (issued)
        *issued = no;
}
// Some of what an issue gave out comes back, the issue picked with the form's
// button; all of the issue named whole.
void ClerksSoakWindows::issueReturned(const QString& whole)
{
    QString issue = whole;
    double left = 0;
    if (!whole.isEmpty())
        left = number(QStringLiteral("SELECT SUM(RetQty) FROM ZQStkIssueSub WHERE DocNo = ?"), {whole});
    else if (!openDocument(QStringLiteral("SELECT s.DocNo, SUM(s.RetQty) FROM ZQStkIssueSub s JOIN ZQStkIssue h ON h.DocNo = s.DocNo"
                                          " WHERE COALESCE(h.IsCancel, 0) = 0 AND s.ItemCode = '%1' GROUP BY s.DocNo HAVING SUM(s.RetQty) >= 1"
                                          " ORDER BY s.DocNo").arg(QLatin1String(kItem)),
                           issue, left, [this] { stockIssue(); }))
        return;
    using R = CICFrmStockIssueRet;
    const int qty = whole.isEmpty() ? pick(1, int(left)) : int(left);
    steps << QStringLiteral("%1 of issue %2 returned (%3 out)").arg(qty).arg(issue).arg(left);
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kItem));
    auto* f = open<CBaseFormView>(33320);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, R::IDC_DOCNO);
    AnswerPicker(ui(), {issue});
    click(f, R::IDC_PICK);
    ASSERT_GE(grid(f, R::IDC_GRID)->GetRecordCount(), 1) << told();
    typeCell(grid(f, R::IDC_GRID), R::ColQty, 0, QString::number(qty));
    save("ZQStkIssueRet", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RetQty) FROM ZQStkIssueSub WHERE DocNo = ?"), {issue}), left - qty, 0.005)
        << "the issue keeps what is still out; " << told();
    expectValuedAlike(no, "ZQStkIssRetSub", QString::fromLatin1(kItem), before, true);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(ReturnCost) FROM ZQStkIssRetSub WHERE DocNo = ?"), {no}),
                number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQStkIssRetSub WHERE DocNo = ?"), {no}), 0.005)
        << "the goods come back at the cost the line keeps";
}

// --- deposits paid to the supplier ---
// A deposit paid in cash to the supplier before the goods are invoiced, with
// the supplier's tax invoice or without one.
void ClerksSoakWindows::supplierDeposit(int asked)
{
    using D = ZQDepositForm;
    // In baht with the supplier's tax invoice or without, or in US dollars
    // to the dollar supplier (who issues none) at a rate about 35.
    const int kind = asked >= 0 ? asked : pick(0, 2);
    const bool taxed = kind == 1, dollars = kind == 2;
    const int value = dollars ? pick(2, 6) * 10 : pick(1, 20) * 100;
    const QString rate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
    auto* f = open<D>(CPOFrmReceiveEarnest::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, D::IDC_DOCNO);
    typeInto(f, CPOFrmReceiveEarnest::IDC_APCODE, QString::fromLatin1(dollars ? kDollarSupplier : kSupplier));
    if (dollars) {
        chooseCode(f, D::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, D::IDC_RATE, rate);
    }
    typeInto(f, D::IDC_TAXNO, taxed ? QStringLiteral("SD-") + no : QString());
    typeInto(f, D::IDC_BEFORETAX, QString::number(value));
    const double net = f->GetDlgItemText(D::IDC_NET).remove(QLatin1Char(',')).toDouble();
    steps << QStringLiteral("deposit of %1 %2 paid to the supplier%3 (net %4)")
                 .arg(value)
                 .arg(dollars ? QStringLiteral("USD at %1").arg(rate) : QStringLiteral("THB"))
                 .arg(taxed ? "" : " without a tax invoice")
                 .arg(net, 0, 'f', 2);
    answerCash(net);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQAPDeposit", no);
    close();
}
// A later cash purchase from the supplier uses a deposit paid to him, whole
// or in part (F8), the rest paid in cash (F7). On credit (the dollar
// supplier's deposits only), the rest is owed on the bill; its number into
// bill where asked.
void ClerksSoakWindows::cashPurchaseUsingDeposit(bool credit, QString* bill)
{
    QString deposit;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, BillBalance FROM ZQAPDeposit WHERE ApCode IN (%1)"
                                     " AND COALESCE(IsCancel, 0) = 0 AND BillBalance > 0.005 ORDER BY DocNo")
                          .arg(credit ? QStringLiteral("'US-SUP'") : QStringLiteral("'V0001', 'US-SUP'")),
                      deposit, left, [this] { supplierDeposit(); }))
        return;
    const bool taxed = !scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}).trimmed().isEmpty();
    const QString supplier = scalar(QStringLiteral("SELECT ApCode FROM ZQAPDeposit WHERE DocNo = ?"), {deposit}).trimmed();
    // A deposit in dollars is used on a purchase in dollars, at the rate of its own day.
    const bool dollars = supplier == QLatin1String(kDollarSupplier);
    const QString rate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
    const QString price = dollars ? QString::number(pick(15, 20)) : QString();
    using P = CPOFrmPurchase;
    const int qty = pick(1, 4);
    auto* f = open<P>(P::kCommand);
    ASSERT_NE(f, nullptr);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), credit ? 1 : 0);
    const QString no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_SUPPLIER, supplier);
    typeSupplierTaxInvoice(f);
    if (dollars) {
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, P::IDC_EXCHANGE, rate);
    }
    typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(f->Grid(), P::ColQty, 0, QString::number(qty));
    if (dollars)
        typeCell(f->Grid(), P::ColPrice, 0, price);
    const double net = f->GetDlgItemText(P::IDC_NET).remove(QLatin1Char(',')).toDouble();
    // A deposit kept with its tax invoice comes off the bill before its VAT.
    const double room = taxed ? ZQRound(net / 1.07, 2) : net;
    const double use = std::min({left, room, pick(0, 1) == 1 ? double(qFloor(left / 2)) : left});
    steps << QStringLiteral("%1 purchase of %2%3 (%4) using %5 of deposit %6 (%7 left)")
                 .arg(credit ? "credit" : "cash")
                 .arg(qty)
                 .arg(dollars ? QStringLiteral(" at %1 USD, rate %2").arg(price, rate) : QString())
                 .arg(net, 0, 'f', 2)
                 .arg(use, 0, 'f', 2)
                 .arg(deposit)
                 .arg(left, 0, 'f', 2);
    useDepositAndPayTheRest(f->Grid(), "ZQAPInvoice", "ZQAPDepositUse", "ZQAPDeposit", no, deposit, taxed, net, use, left, !credit);
    if (bill)
        *bill = no;
}

} // namespace ZQClerksSoak
