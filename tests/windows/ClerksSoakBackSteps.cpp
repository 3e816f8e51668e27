// The clerks' soak (ClerksSoak.h): what is given back and taken back:
// deposits given back whole and in part on either side, a deposit used in
// parts, goods of a bill that took a deposit given back, gift sets sold and
// given back, and lot transfers changed or cancelled.

#include "ClerksSoak.h"

#include "CPOFrmRefund.h"
#include "ZQDepositForm.h"

#include <QCheckBox>
#include <QTest>

namespace ZQClerksSoak {

namespace {

// What a part given back with its VAT (charged: the deposit charged VAT)
// takes off the deposit: the part before that VAT.
double offTheDeposit(double given, bool charged) { return charged ? ZQRound(given - ZQRound(given * 7 / 107, 2), 2) : given; }

} // namespace

// What is left of a deposit given back, whole or in half: the customer's on
// a deposit credit note, the supplier's on a deposit return note (its
// deposit lines) or on the supplier's credit note naming the deposit. A
// deposit kept with its tax invoice comes back with its VAT under the note's
// tax number, one kept without on a note without one; a dollar deposit in
// its dollars.
void ClerksSoakWindows::depositGivenBack(bool supplier, bool onCreditNote, int part)
{
    const char* table = supplier ? "ZQAPDeposit" : "ZQARDeposit";
    QString deposit;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, BillBalance FROM %1 WHERE COALESCE(IsCancel, 0) = 0 AND BillBalance > 0.005 ORDER BY DocNo")
                          .arg(QLatin1String(table)),
                      deposit, left, [this, supplier] { supplier ? supplierDeposit() : customerDeposit(); }))
        return;
    const QString partner =
        scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(supplier ? "ApCode" : "ArCode", QLatin1String(table)), {deposit}).trimmed();
    const bool taxed = !scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {deposit})
                            .trimmed()
                            .isEmpty();
    const bool charged = taxed && number(QStringLiteral("SELECT COALESCE(TaxAmount, 0) FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {deposit}) > 0.005;
    const QString currency =
        scalar(QStringLiteral("SELECT COALESCE(CurrencyCode, '') FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {deposit}).trimmed();
    const bool inPart = left >= 2 && (part >= 0 ? part == 1 : pick(0, 1) == 1);
    steps << QStringLiteral("%1 deposit %2 given back %3 on %4 (%5%6 left%7)")
                 .arg(supplier ? "supplier's" : "customer's", deposit, inPart ? "in part" : "whole",
                      onCreditNote ? "the supplier's credit note" : supplier ? "a deposit return note" : "a deposit credit note")
                 .arg(left, 0, 'f', 2)
                 .arg(currency.isEmpty() ? QString() : QLatin1Char(' ') + currency, taxed ? ", with its tax invoice" : "");
    const char* notes = supplier ? "ZQStkRefund" : "ZQCreditNote";
    QString no;
    double given = 0;
    if (onCreditNote) {
        using C = CPOFrmRefund;
        auto* f = open<C>(C::kCommand);
        ASSERT_NE(f, nullptr);
        no = drawNumber(f, C::IDC_DOCNO);
        // Its box spans two cells: the clerk clicks on the box itself.
        auto* mode = f->GetDlgItemT<QCheckBox>(C::IDC_DEPOSITMODE);
        QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
        settle();
        ASSERT_TRUE(mode->isChecked()) << told();
        typeInto(f, C::IDC_APCODE, partner);
        typeInto(f, C::IDC_TAXNO, taxed ? QStringLiteral("CN-") + no : QString());
        typeInto(f, C::IDC_SOURCE, deposit);
        given = MoneyValue(f->GetDlgItemText(C::IDC_NET), 2);
        if (inPart) {
            given = double(qFloor(given / 2));
            typeInto(f, C::IDC_NET, QString::number(given, 'f', 2));
        }
    } else {
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, partner);
        if (!taxed)
            typeInto(f, N::IDC_TAXNO, QString());
        else if (f->GetDlgItemText(N::IDC_TAXNO).trimmed().isEmpty())
            typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        click(f, N::IDC_DEPOSITNOTE);
        ASSERT_TRUE(f->CreditsDeposits()) << told();
        typeCell(f->InvoiceGrid(), N::InvNo, 0, deposit);
        // A customer's deposit a note gave back (in part) is marked given
        // back: the next note is refused it, the window saying so, and the
        // clerk drops the note.
        if (!supplier && number(QStringLiteral("SELECT COALESCE(IsReturnMoney, 0) FROM ZQARDeposit WHERE DocNo = ?"), {deposit}) == 1) {
            steps.last() += QStringLiteral(": given back before, refused (%1)").arg(ui().LastMessage());
            EXPECT_TRUE(f->InvoiceGrid()->GetData(N::InvNo, 0).trimmed().isEmpty()) << told();
            const QString before = scalar(QStringLiteral("SELECT MAX(i.CreditNoteNo) FROM ZQInvCreditNote i JOIN ZQCreditNote c ON c.DocNo = i.CreditNoteNo"
                                                         " WHERE i.InvoiceNo = ? AND c.IsCNDeposit = 1"),
                                          {deposit})
                                       .trimmed();
            EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOTE_DEPOSIT_GIVEN_BACK_BEFORE")).arg(deposit, before)))
                << "the refusal names the note that gave it back; " << told();
            ui().Clear();
            ui().Answer(IDNO); // the note's changes dropped
            close();
            EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), left, 0.005) << told();
            return;
        }
        given = MoneyValue(f->InvoiceGrid()->GetData(N::InvDiff, 0), 2);
        if (inPart) {
            given = double(qFloor(given / 2));
            typeCell(f->InvoiceGrid(), N::InvDiff, 0, QString::number(given, 'f', 2));
        }
        // A deposit whose cheque was cancelled is given back only when the
        // clerk answers that it should be: the customer still owes the
        // cheque's face.
        const bool chequeCancelled
            = !supplier
              && scalar(QStringLiteral("SELECT COUNT(*) FROM ZQRecMoney m JOIN ZQChqIn c ON c.ChqNumber = m.RefNo"
                                       " WHERE m.DocNo = ? AND m.PaymentType = 2 AND c.Status = ?"),
                        {deposit, int(ZQChqIn::Cancelled)})
                         .toInt()
                     > 0;
        if (chequeCancelled && pick(0, 1) == 0) {
            steps.last() += QStringLiteral(", its cheque cancelled: not given back");
            ui().Answer(IDNO);
            bar(ZQRecCmd::Save);
            EXPECT_EQ(count(QLatin1String(notes), QStringLiteral("DocNo = ?"), {no}), 0) << told();
            ui().Clear();
            ui().Answer(IDNO); // the note's unsaved changes dropped
            close();
            EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = ?"), {deposit}), left, 0.005)
                << "the deposit stays as it was; " << told();
            return;
        }
        if (chequeCancelled) {
            steps.last() += QStringLiteral(", its cheque cancelled: given back all the same");
            ui().Answer(IDYES);
        }
    }
    steps.last() += QStringLiteral(": %1").arg(given, 0, 'f', 2);
    save(notes, no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {deposit}),
                inPart ? left - offTheDeposit(given, charged) : 0, 0.015)
        << "the deposit falls by what came back before its VAT; " << told();
}

// A deposit kept with its tax invoice used in parts on two cash sales: half
// of what is left on each, the deposit open for the rest.
void ClerksSoakWindows::depositUsedInParts()
{
    QString deposit, customer, currency;
    double left = 0;
    bool taxed = false;
    const QString taxedInBaht = QStringLiteral("COALESCE(TaxNo, '') <> '' AND COALESCE(CurrencyCode, '') IN ('', 'THB')");
    if (!openDeposit(deposit, left, customer, taxed, currency, taxedInBaht, 0))
        return;
    steps << QStringLiteral("deposit %1 used in parts (%2 left)").arg(deposit).arg(left, 0, 'f', 2);
    for (int i = 0; i < 2 && !HasFatalFailure(); ++i)
        invoiceUsingDeposit(false, nullptr, QStringLiteral("DocNo = '%1'").arg(deposit), true);
}

// A piece of a sale that took a deposit given back on a credit note naming
// the sale: the deposit stays used, the customer is credited the piece.
void ClerksSoakWindows::returnOnDepositBill()
{
    QString bill;
    double returnable = 0;
    if (!returnableBill(false,
                        QStringLiteral("s.ItemCode = 'SOAK-1' AND h.ArCode = 'C0001' AND EXISTS (SELECT 1 FROM ZQARDepositUse u WHERE u.DocNo = h.DocNo)"),
                        bill, returnable, [this] { invoiceUsingDeposit(); }))
        return;
    const QString uses = QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQARDepositUse WHERE DocNo = ?");
    const double used = number(uses, {bill});
    steps << QStringLiteral("one of %1 that took %2 of a deposit given back").arg(bill).arg(used, 0, 'f', 2);
    QString no;
    ASSERT_NE(typeReturn(kItem, bill, QStringLiteral("1"), no), nullptr);
    save("ZQCreditNote", no);
    close();
    EXPECT_NEAR(number(uses, {bill}), used, 0.005) << "the sale keeps the deposit it took; " << told();
}

// A gift set of the day's goods and five kilograms of rice sold on credit:
// the set typed on the first line brings its components under it, the
// quantity typed on the set's line.
void ClerksSoakWindows::giftSetSale()
{
    const int sets = pick(1, 3);
    steps << QStringLiteral("%1 gift sets sold").arg(sets);
    const QString item = QString::fromLatin1(kItem);
    const double before = onHand(item), rice = onHand(QString::fromLatin1(kKgItem));
    CBILLFrmBilling* f = nullptr;
    const QString no = typeSale(f, QString::fromLatin1(kGiftSet), QString::number(sets));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(grid(f)->GetData(CBILLFrmBilling::ColItem, 2).trimmed(), QLatin1String(kKgItem)) << "the set's components under it; " << told();
    save("ZQArInvoice", no);
    close();
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(onHand(item), before - sets, 0.005) << told();
    EXPECT_NEAR(onHand(QString::fromLatin1(kKgItem)), rice - 5 * sets, 0.005) << told();
}

// One gift set of a sale given back on a credit note: its piece and, where
// so much is still to come back, its five kilograms of rice.
void ClerksSoakWindows::giftSetReturn()
{
    QString bill;
    double returnable = 0;
    if (!returnableBill(false, QStringLiteral("s.ItemSetCode = '%1' AND s.ItemCode = 'SOAK-1'").arg(QLatin1String(kGiftSet)), bill, returnable,
                        [this] { giftSetSale(); }))
        return;
    const bool rice = number(QStringLiteral("SELECT COALESCE(SUM(CNQty), 0) FROM ZQArInvoiceSub WHERE DocNo = ? AND ItemCode = ? AND ItemSetCode = ?"),
                             {bill, QString::fromLatin1(kKgItem), QString::fromLatin1(kGiftSet)})
                      >= 5;
    steps << QStringLiteral("a gift set of %1 given back%2").arg(bill, rice ? "" : " (its piece only)");
    const double before = onHand(QString::fromLatin1(kItem));
    QString no;
    ZQNoteForm* f = typeReturn(kItem, bill, QStringLiteral("1"), no);
    ASSERT_NE(f, nullptr);
    if (rice) {
        using N = ZQNoteForm;
        typeCell(f->Grid(), N::ColItem, 1, QString::fromLatin1(kKgItem));
        typeCell(f->Grid(), N::ColInvoice, 1, bill);
        typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("5"));
    }
    save("ZQCreditNote", no);
    close();
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(onHand(QString::fromLatin1(kItem)), before + 1, 0.005) << told();
}

// A sale of gift sets found again and its number of sets typed anew on the
// set's line: its components follow, and the stock with them. Where later
// documents took the sale (a receipt, a note), the form refuses, says why
// and nothing changes.
void ClerksSoakWindows::giftSetChanged()
{
    QString no;
    double sets = 0;
    if (!openDocument(QStringLiteral("SELECT h.DocNo, SUM(s.Qty) FROM ZQArInvoice h JOIN ZQArInvoiceSub s ON s.DocNo = h.DocNo"
                                     " WHERE h.IsCancel = 0 AND s.ItemSetCode = '%1' AND s.ItemCode = 'SOAK-1' AND COALESCE(s.TransState, 0) = 0"
                                     " GROUP BY h.DocNo ORDER BY h.DocNo")
                          .arg(QLatin1String(kGiftSet)),
                      no, sets, [this] { giftSetSale(); }))
        return;
    const int now = int(sets) % 3 + 1; // another number of sets, one to three
    steps << QStringLiteral("gift set sale %1 changed from %2 to %3 sets").arg(no).arg(sets).arg(now);
    const QString item = QString::fromLatin1(kItem), rice = QString::fromLatin1(kKgItem);
    const double pieces = onHand(item), kilograms = onHand(rice);
    const QStringList before = standing("ZQArInvoice", no);
    CBaseFormView* f = foundToChange(CBILLFrmBilling::kCommand, no, "ZQArInvoice", before);
    if (!f)
        return;
    ASSERT_EQ(grid(f)->GetData(CBILLFrmBilling::ColItem, 0).trimmed(), QLatin1String(kGiftSet)) << told();
    typeCell(grid(f), CBILLFrmBilling::ColQty, 0, QString::number(now));
    bar(ZQRecCmd::Save);
    ZQConsumeStockQueue(db());
    const double kept = number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ? AND ItemSetCode = ? AND ItemCode = 'SOAK-1'"
                                              " AND COALESCE(TransState, 0) = 0"),
                               {no, QString::fromLatin1(kGiftSet)});
    if (std::abs(kept - now) > 0.005) {
        steps.last() += QStringLiteral(": refused (%1)").arg(ui().LastMessage());
        EXPECT_FALSE(ui().Messages().isEmpty()) << "a refusal says why; " << told();
        EXPECT_EQ(standing("ZQArInvoice", no), before) << "a refused change changes nothing; " << told();
    } else {
        EXPECT_NEAR(onHand(item), pieces + sets - now, 0.005) << "a piece a set; " << told();
        EXPECT_NEAR(onHand(rice), kilograms + 5 * (sets - now), 0.005) << "5 kg a set; " << told();
    }
    ui().Clear();
    closeWindows();
}

// A transfer of lot goods found again and its quantity typed anew, the lot
// dialog answered again for it (the same lot out and in), or cancelled
// through the window commands. Where what it brought is gone from the lot it
// brought it to, the form refuses, says why and nothing changes.
void ClerksSoakWindows::lotTransferChanged()
{
    QString no, from, to;
    double qty = 0;
    if (!openTransfer(kLotItem, no, qty, from, to, [this] { lotTransfer(); }))
        return;
    const QString lot = scalar(QStringLiteral("SELECT MAX(LotNumber) FROM ZQLotOut WHERE DocNo = ?"), {no}).trimmed();
    const double inLot = number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = ?"
                                               " AND LotNumber = ?"),
                                {from, lot});
    const bool cancel = pick(0, 2) == 0;
    // No more than the lot holds where it leaves, with what the transfer took of it.
    const int now = std::max(1, std::min(pick(1, 5), int(inLot + qty)));
    steps << QStringLiteral("lot transfer %1 of %2 of lot %3 from %4 to %5 %6")
                 .arg(no)
                 .arg(qty)
                 .arg(lot, from, to, cancel ? QStringLiteral("cancelled") : QStringLiteral("changed to %1").arg(now));
    const std::optional<bool> done = transferRedone(no, cancel, now, [this, now, &lot](CBaseFormView* f, CBInputListWnd* g) {
        typeCell(g, CICFrmStockTransfer::ColQty, 0, QString::number(now));
        ZQAnswerLotMoved(ui(), lot, lot);
        lotOfLine(f, g);
    });
    if (done && *done && !cancel)
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(LotQty), 0) FROM ZQLotOut WHERE DocNo = ? AND LotNumber = ?"), {no, lot}), now,
                    0.005)
            << "the lot leaves " << from.toStdString() << " by what the transfer moves; " << told();
}

// Ten to twelve of the day's goods sold on credit: the price list gives 900.00
// a piece for ten or more (1,000.00 below), and the line takes it once its
// quantity is typed.
void ClerksSoakWindows::priceBreakSale()
{
    const int qty = pick(10, 12);
    steps << QStringLiteral("invoice of %1 at the price for ten or more").arg(qty);
    CBILLFrmBilling* f = nullptr;
    const QString no = typeSale(f, QString::fromLatin1(kItem), QString::number(qty));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(grid(f)->GetData(CBILLFrmBilling::ColPrice, 0).trimmed(), QStringLiteral("900.00")) << told();
    save("ZQArInvoice", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Amount) FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}), qty * 900.0, 0.005) << told();
}

} // namespace ZQClerksSoak
