// Billing notes of the sales clerk's day received, whole or in part, after
// what their invoices owe changed: a receipt changed or deleted, a credit
// note taken off an invoice. The note asks no more than its invoices owe,
// and a receipt from it takes what they owe.

#include "SalesDayWindows.h"

namespace {

class SalesBillingNoteWindows : public SalesDayWindows {};

} // namespace

TEST_P(SalesBillingNoteWindows, AReceiptChangedToLessLeavesTheRestOnTheBillingNoteForItsOwnReceipt)
{
    HalfBilled h;
    halfReceivedThenBilled(h);
    ASSERT_FALSE(HasFatalFailure());
    const QString bill = h.bill, note = h.note;
    const auto noteLeft = [&] { return this->noteLeft(note); };
    const auto billLeft = [&] { return this->billLeft(bill); };
    using R = CARFrmZQReceipt1View;
    const QString first = receipt({bill}, 0, [this] { answerCash(QStringLiteral("1070")); });
    close();
    EXPECT_EQ(billLeft(), 0);
    EXPECT_EQ(noteLeft(), 0);
    {
        SCOPED_TRACE("the receipt changed to half");
        changeReceipt(first, QStringLiteral("535"));
        EXPECT_EQ(billLeft(), 535);
        EXPECT_EQ(noteLeft(), 535) << "the note has left what the invoice has";
        expectSound("the receipt changed");
    }
    {
        SCOPED_TRACE("the billing note received");
        QString no;
        auto* f = receiveBillingNote(QString::fromLatin1(kCustomer), note, no);
        ASSERT_NE(f, nullptr);
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        ASSERT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), bill) << told();
        EXPECT_EQ(g->GetData(R::ColPay, 0).trimmed(), QStringLiteral("535.00")) << told();
        keepReceiptInCash(no, QStringLiteral("535"));
        EXPECT_EQ(billLeft(), 0) << told();
        EXPECT_EQ(noteLeft(), 0) << "the note has nothing left";
        expectSound("the billing note received");
    }
}

// An invoice half received, billed for the other half, then received whole
// on that same receipt, which is then deleted: the invoice owes all of it
// again, half of it on the note and half on no note. A new receipt that
// names the invoice proposes all it owes, through the note, and takes it in
// one sum of money; the note and the invoice then have nothing left.
TEST_P(SalesBillingNoteWindows, AReceiptNamingAnInvoiceHalfOnABillingNoteReceivesAllItOwesAfterAnEarlierReceiptIsDeleted)
{
    HalfBilled h;
    halfReceivedThenBilled(h);
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    EXPECT_EQ(noteLeft(h.note), 1070);
    {
        SCOPED_TRACE("the first receipt changed to the whole invoice, then deleted");
        changeReceipt(h.receipt, QStringLiteral("2140"));
        EXPECT_EQ(billLeft(h.bill), 0);
        expectSound("the receipt changed");
        deleteReceipt(h.receipt);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(billLeft(h.bill), 2140);
        EXPECT_EQ(noteLeft(h.note), 1070) << "the note bills what it billed";
        expectSound("the receipt deleted");
    }
    {
        SCOPED_TRACE("the invoice received whole");
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        typeCell(g, R::ColDocNo, 0, h.bill);
        ASSERT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), h.bill) << told();
        EXPECT_EQ(MoneyValue(g->GetData(R::ColPay, 0), 2), 2140) << "all the invoice owes; " << told();
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(R::IDC_RECEIPT), 2), 2140) << told();
        keepReceiptInCash(no, QStringLiteral("2140"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT RefNo FROM ZQReceiptSub1 WHERE DocNo = ?"), {no}).trimmed(), h.note)
            << "received through the note";
        EXPECT_EQ(billLeft(h.bill), 0) << told();
        EXPECT_EQ(noteLeft(h.note), 0) << "the note has nothing left";
        expectSound("the invoice received whole");
    }
}

// An invoice half received, billed for the other half, then that receipt
// deleted: the invoice owes all of it again, half on the note and half on no
// note. The receipt taken from the note (F4) proposes the note's half and
// the window says what the invoice owes beyond it; the clerk raises the row,
// which takes what the invoice has on no note beside the note's half and no
// more (a larger amount is set back to that limit with the reason), and the
// receipt then leaves nothing on the invoice or the note.
TEST_P(SalesBillingNoteWindows, ARowTakenFromABillingNoteIsRaisedToWhatItsInvoiceOwesBeyondTheNoteAndNoFurther)
{
    HalfBilled h;
    halfReceivedThenBilled(h);
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    deleteReceipt(h.receipt);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(billLeft(h.bill), 2140);
    ASSERT_EQ(noteLeft(h.note), 1070);
    expectSound("the first receipt deleted");

    QString no;
    ui().Clear();
    auto* f = receiveBillingNote(QString::fromLatin1(kCustomer), h.note, no);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    ASSERT_EQ(g->GetRecordCount(), 1) << told();
    ASSERT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), h.bill) << told();
    EXPECT_EQ(g->GetData(R::ColPay, 0).trimmed(), QStringLiteral("1,070.00")) << "the note's half; " << told();
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("RECEIPT_BILL_OWES_BEYOND_NOTE")).arg(h.bill + QStringLiteral(" 1,070.00")))
        << told();

    // Raised past what the invoice owes: set back to it, the reason named.
    ui().Clear();
    typeCell(g, R::ColPay, 0, QStringLiteral("2200"));
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("DATA_INCORRECT_INSERT_NEWPAY")) + QLatin1Char(' ') + ZQRes(QStringLiteral("FROM_BILL"))
                                      + QLatin1Char('\n') + QStringLiteral("2,140.00"))
        << told();
    EXPECT_EQ(g->GetData(R::ColPay, 0).trimmed(), QStringLiteral("2,140.00")) << told();
    EXPECT_EQ(MoneyValue(f->GetDlgItemText(R::IDC_RECEIPT), 2), 2140) << told();
    keepReceiptInCash(no, QStringLiteral("2140"));
    EXPECT_EQ(billLeft(h.bill), 0) << told();
    EXPECT_EQ(noteLeft(h.note), 0) << "the note has nothing left";
    expectSound("the note's row raised and received");
}

// An invoice billed in two halves on two billing notes, received from the
// first note (F4): the window names the invoice, what it owes on the other
// note and that note; the clerk takes the second note on the same receipt
// (F4 again), which adds its half of the invoice, and the receipt takes the
// whole invoice in one sum of money, leaving nothing on the invoice or on
// either note.
TEST_P(SalesBillingNoteWindows, AnInvoiceBilledOnTwoNotesIsReceivedThroughBothOnOneReceipt)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    const QString bill = invoice(QStringLiteral("2"));
    save("ZQArInvoice", bill);
    close();
    QStringList notes;
    for (const char* part : {"1070", ""}) {
        notes << billingNote({bill}, QString::fromLatin1(part));
        ASSERT_FALSE(notes.last().isEmpty()) << told();
        EXPECT_EQ(noteLeft(notes.last()), 1070) << told();
    }
    expectSound("the invoice billed on two notes");

    QString no;
    ui().Clear();
    auto* f = receiveBillingNote(QString::fromLatin1(kCustomer), notes.first(), no);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, R::IDC_GRID);
    ASSERT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), bill) << told();
    EXPECT_EQ(g->GetData(R::ColPay, 0).trimmed(), QStringLiteral("1,070.00")) << told();
    EXPECT_EQ(frame()->StatusBarText(),
              ZQRes(QStringLiteral("RECEIPT_BILL_ON_OTHER_NOTE")).arg(QStringLiteral("%1 1,070.00 (%2)").arg(bill, notes.last())))
        << "the window names the other note; " << told();

    // The second note taken on the same receipt adds its half of the invoice.
    ui().Clear();
    g->setFocus();
    g->Select(R::ColDocNo, g->GetRecordCount() - 1);
    settle();
    answerPopup(4);
    AnswerPicker(ui(), {notes.last()});
    key(Qt::Key_F4);
    ASSERT_EQ(g->GetData(R::ColDocNo, 1).trimmed(), bill) << "the second note's line; " << told();
    EXPECT_EQ(g->GetData(R::ColPay, 1).trimmed(), QStringLiteral("1,070.00")) << told();
    EXPECT_EQ(MoneyValue(f->GetDlgItemText(R::IDC_RECEIPT), 2), 2140) << told();
    keepReceiptInCash(no, QStringLiteral("2140"));
    EXPECT_EQ(billLeft(bill), 0) << told();
    for (const QString& note : notes)
        EXPECT_EQ(noteLeft(note), 0) << note.toStdString() << " has nothing left";
    expectSound("the invoice received through both notes");
}

// An invoice half received before it was billed, its other half on a billing
// note, then received whole by a receipt that takes the invoice alone rather
// than the note's line: a new receipt of the invoice picked from the credit
// sales' list (which offers an invoice whose balance is all on no note), or,
// that receipt deleted, the earlier receipt changed to the whole invoice. The
// note may not ask for more than its invoice still owes: it is then received
// in full and no longer offered; the receipt deleted, it asks for its half
// again.
TEST_P(SalesBillingNoteWindows, ABillingNoteAsksNoMoreThanItsInvoiceOwesAfterTheInvoiceIsReceivedWithoutIt)
{
    HalfBilled h;
    halfReceivedThenBilled(h);
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    ASSERT_EQ(billLeft(h.bill), 1070);
    ASSERT_EQ(noteLeft(h.note), 1070);
    // Each road receives the whole invoice and names the receipt that did.
    struct Road {
        const char* name;
        std::function<QString()> receive;
        double owedAfterDelete;
    };
    const Road roads[] = {
        {"a new receipt of the invoice picked from the credit sales' list",
         [&] {
             auto* f = open<R>(33148);
             if (!f)
                 return QString();
             const QString no = drawNumber(f, R::IDC_DOCNO);
             typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
             CBInputListWnd* g = grid(f, R::IDC_GRID);
             g->setFocus();
             g->Select(R::ColDocNo, 0);
             settle();
             answerPopup(0); // credit sales
             AnswerPicker(ui(), {h.bill});
             key(Qt::Key_F4);
             EXPECT_EQ(g->GetData(R::ColDocNo, 0).trimmed(), h.bill) << told();
             EXPECT_EQ(MoneyValue(g->GetData(R::ColPay, 0), 2), 1070) << "all the invoice owes; " << told();
             answerCash(QStringLiteral("1070"));
             key(Qt::Key_F7);
             EXPECT_TRUE(ui().AllAnswersUsed()) << told();
             save("ZQReceipt1", no);
             close();
             return no;
         },
         1070},
        {"the earlier receipt changed to the whole invoice",
         [&] {
             changeReceipt(h.receipt, QStringLiteral("2140"));
             return h.receipt;
         },
         2140},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const QString no = road.receive();
        ASSERT_FALSE(no.isEmpty());
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(billLeft(h.bill), 0) << told();
        EXPECT_EQ(noteLeft(h.note), 0) << "the note asks no more than the invoice owes";
        EXPECT_EQ(noteStatus(h.note), 1) << "the note is received in full";
        expectSound("the invoice received without the note");
        // The bills' recalculation recounts the note by the same rule: it
        // mends a note left asking for what was received.
        ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQPaybillSub SET PayBalance = PayAmount WHERE DocNo = ?"), {h.note}), 1);
        ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQPaybill SET BillStatus = 0 WHERE DocNo = ?"), {h.note}), 1);
        EXPECT_TRUE(CMyDlgBillProcessNew::RecountReceivable(db(), 0, h.bill, 2));
        EXPECT_EQ(noteLeft(h.note), 0) << "recounted";
        EXPECT_EQ(noteStatus(h.note), 1) << "recounted";
        deleteReceipt(no);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(billLeft(h.bill), road.owedAfterDelete);
        EXPECT_EQ(noteLeft(h.note), 1070) << "the note asks again for what it billed";
        EXPECT_EQ(noteStatus(h.note), 0);
        expectSound("the receipt deleted");
    }
}

// A billing note asks no more than its invoice owes after a credit note
// taken off the invoice, whichever came first: an invoice of 2 (2,140.00), one unit credited
// (1,070.00) before the note, which then offers 1,070.00 and refuses more at
// the cell; and on an invoice already billed, the note then asks 1,070.00.
TEST_P(SalesBillingNoteWindows, ABillingNoteAsksNoMoreThanItsInvoiceOwesAfterACreditNote)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    using P = CARFrmZqpaybill1View;
    for (const bool creditFirst : {true, false}) {
        SCOPED_TRACE(creditFirst ? "the credit note before the note" : "the note before the credit note");
        const QString bill = invoice(QStringLiteral("2"));
        save("ZQArInvoice", bill);
        close();
        const auto creditOne = [&] {
            using N = ZQNoteForm;
            auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
            ASSERT_NE(f, nullptr);
            const QString credit = drawNumber(f, N::IDC_DOCNO);
            typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
            typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
            typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(f->Grid(), N::ColInvoice, 0, bill);
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
            click(f, N::IDC_REDUCETAX); // taken off the invoice itself
            ASSERT_TRUE(f->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
            save("ZQCreditNote", credit);
            close();
            EXPECT_EQ(billLeft(bill), 1070) << told();
        };
        if (creditFirst) {
            creditOne();
            ASSERT_FALSE(HasFatalFailure());
        }
        auto* f = open<P>(33144);
        ASSERT_NE(f, nullptr);
        const QString note = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        const double offered = creditFirst ? 1070 : 2140;
        EXPECT_EQ(MoneyValue(grid(f, P::IDC_GRID)->GetData(P::ColPay, 0), 2), offered) << told();
        if (creditFirst) {
            ui().Clear();
            typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QStringLiteral("2140"));
            EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("DATAINCORRECT_PLEASENEWBILL"))) << told();
            typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QStringLiteral("1070"));
        }
        save("ZQPaybill", note);
        close();
        EXPECT_EQ(noteLeft(note), offered);
        if (!creditFirst) {
            creditOne();
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(noteLeft(note), 1070) << "no more than the invoice owes after the credit note";
        }
        const double before = noteLeft(note);
        ASSERT_TRUE(CMyDlgBillProcessNew::RecountReceivable(db(), 0, bill, 2));
        EXPECT_EQ(noteLeft(note), before) << "as the recalculation counts it";
        expectSound("the note and the credit note");
    }
}

// A billing note of two invoices, one piece of the second given back on a
// credit note at a lower price after the note (taken off the invoice or
// left on its own), and the receipt taken from the note (F4) paid in one sum
// of money for all the two invoices owe. Where the first invoice owes more
// than the note asks (half of it was received before the note, the note's
// half received through it, then the first receipt deleted: that half is on
// no billing note), the note asks only its own part; the window names the
// invoice and what it owes beyond the note, the clerk types its number on
// the next line, and the receipt then takes all that is owed.
TEST_P(SalesBillingNoteWindows, AReceiptFromABillingNoteTakesWhatItsInvoicesOweAfterACreditNote)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    using N = ZQNoteForm;
    struct Case {
        const char* what;
        bool offTheInvoice, halfOffTheNote;
    };
    const Case cases[] = {
        {"the credit note taken off the invoice", true, false},
        {"the credit note on its own", false, false},
        {"half of the first invoice on no note", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList bills;
        for (const char* qty : {"2", "1"}) {
            bills << invoice(QString::fromLatin1(qty));
            save("ZQArInvoice", bills.last());
            close();
        }
        QString early;
        if (c.halfOffTheNote) {
            early = receipt({bills.first()}, 0, [this] {
                typeCell(grid(qobject_cast<CBaseFormView*>(activeView()), R::IDC_GRID), R::ColPay, 0, QStringLiteral("1070"));
                answerCash(QStringLiteral("1070"));
            });
            close();
        }
        const QString note = billingNote(bills);
        ASSERT_FALSE(note.isEmpty()) << told();
        EXPECT_EQ(noteLeft(note), c.halfOffTheNote ? 2140 : 3210);
        if (c.halfOffTheNote) {
            receipt({bills.first()}, 0, [this] { answerCash(QStringLiteral("1070")); });
            close();
            deleteReceipt(early);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(billLeft(bills.first()), 1070);
            EXPECT_EQ(noteLeft(note), 1070) << "the note's half of the first invoice is received";
        }
        {
            auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
            ASSERT_NE(f, nullptr);
            const QString credit = drawNumber(f, N::IDC_DOCNO);
            typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
            if (c.offTheInvoice)
                typeCell(f->InvoiceGrid(), N::InvNo, 0, bills.last());
            typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(f->Grid(), N::ColInvoice, 0, bills.last());
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
            typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("700"));
            if (c.offTheInvoice) {
                click(f, N::IDC_REDUCETAX);
                ASSERT_TRUE(f->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
            }
            save("ZQCreditNote", credit);
            close();
        }
        const double owed = ZQRound(billLeft(bills[0]) + billLeft(bills[1]), 2);
        QString no;
        ui().Clear();
        auto* f = receiveBillingNote(QString::fromLatin1(kCustomer), note, no);
        ASSERT_NE(f, nullptr);
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        if (c.halfOffTheNote) {
            ASSERT_EQ(g->GetRecordCount(), 1) << "the note asks nothing more of the first invoice; " << told();
            EXPECT_EQ(frame()->StatusBarText(),
                      ZQRes(QStringLiteral("RECEIPT_BILL_OWES_BEYOND_NOTE")).arg(bills.first() + QStringLiteral(" 1,070.00")))
                << "the window says which invoice owes more than the note asks; " << told();
            typeCell(g, R::ColDocNo, 1, bills.first());
        }
        ASSERT_EQ(g->GetRecordCount(), 2) << told();
        double proposed = 0;
        for (int row = 0; row < 2; ++row) {
            const QString bill = g->GetData(R::ColDocNo, row).trimmed();
            EXPECT_EQ(MoneyValue(g->GetData(R::ColPay, row), 2), billLeft(bill)) << bill.toStdString() << "; " << told();
            proposed += MoneyValue(g->GetData(R::ColPay, row), 2);
        }
        EXPECT_EQ(ZQRound(proposed, 2), owed) << told();
        ui().Clear();
        answerCash(QString::number(owed, 'f', 2));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_TRUE(ui().Messages().isEmpty()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(PayAmount) FROM ZQReceiptSub1 WHERE DocNo = ?"), {no}), owed) << told();
        for (const QString& bill : bills)
            EXPECT_EQ(billLeft(bill), 0) << bill.toStdString();
        EXPECT_EQ(noteLeft(note), 0) << "the note has nothing left to receive";
        expectSound("the billing note received after the credit note");
    }
}

ZQ_INSTANTIATE_DB_TEST(SalesBillingNoteWindows);
