// A dollar bill lowered by notes at another rate than its own, on either side:
// a purchase of US-SUP sent back a piece at a time on return notes, a sale to
// US-CUS given back a piece at a time on credit notes, each note ticked to
// lower its bill. The bill falls by the note's dollars; the partner's card and
// its control account by the bill's share at the bill's own rate
// (HomeAmount1); the note's other lines are at its own rate (HomeAmount2), and
// the difference (ExchangeProfit) is the note's exchange gain or loss on its
// voucher. Before, such a note was refused, and a note kept open at another
// rate left its partner at a figure no bill owed.
//
// By hand, either side (VAT 7 % on top):
//   the bill: 3 pumps at 18.00 USD = 54.00 + 3.78 VAT = 57.78 USD at 35.17
//     = 2,032.12 (57.78 x 35.17 = 2,032.1226)
//   note 1, one pump at 35.17: 19.26 USD (18.00 + 1.26); off the bill's
//     balance at its rate 2,032.12 - 38.52 x 35.17 (1,354.7484 = 1,354.75)
//     = 677.37; at the note's rate 19.26 x 35.17 = 677.37 (677.3742); no
//     difference. Left 38.52 USD, 1,354.75 on the card
//   note 2, one pump at 35.17: 1,354.75 - 19.26 x 35.17 (677.37) = 677.38 off
//     the card, 677.37 at the rate: the satang is rounding (the format's
//     rounding line). Left 19.26 USD, 677.37 on the card
//   note 3, the last pump at 35.00: 19.26 x 35.00 = 674.10 (goods 18.00 x 35
//     = 630.00, VAT 1.26 x 35 = 44.10); off the card the bill's last
//     19.26 USD at 35.17 = 677.37; the difference 3.27. The supplier owes
//     less than the goods and VAT at 35.00 come to: a gain (Cr 4400 3.27);
//     the customer is owed more than them: a loss (Dr 5480 3.27). Left
//     0.00 USD, 0.00 on the card and its control account
//   note 3 edited to 35.50: 19.26 x 35.50 = 683.73 (goods 639.00, VAT 44.73);
//     off the card 677.37 all the same; the difference -6.36: the supplier's
//     a loss (Dr 5480 6.36), the customer's a gain (Cr 4400 6.36)
//   note 3 deleted: the bill owes 19.26 USD again, 677.37 on the card
//   note 3 typed again at 35.00 and cancelled: the same, and its voucher gone

#include "CBILLDlgExchangeAdjust.h"
#include "CBILLDlgNoteOther.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmStkRefund.h"
#include "ZQDayWindowTest.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"

#include <QCheckBox>

namespace {

class NotesAtAnotherRateWindows : public ZQForeignMoneyDayTest {
protected:
    static constexpr const char* kPump = "PUMP-FX";

    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kPump, "ปั๊มน้ำ", "Water pump", 800, 500);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
    }

    // One side of the road: the partner, its bills' and notes' tables, the
    // control account (its balance the way the partner's card counts it).
    struct Side {
        bool supplier;
        const char *partner, *bills, *notes, *lines, *noteColumn, *control;
    };
    static Side side(bool supplier)
    {
        return supplier ? Side{true, "US-SUP", "ZQAPInvoice", "ZQStkRefund", "ZQInvStkRefund", "StkRefundNo", "2110"}
                        : Side{false, "US-CUS", "ZQArInvoice", "ZQCreditNote", "ZQInvCreditNote", "CreditNoteNo", "1130"};
    }
    double card(const Side& s)
    {
        return sum(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(QLatin1String(s.supplier ? "ZQAP" : "ZQAR")),
                   {QString::fromLatin1(s.partner)});
    }
    double control(const Side& s) { return s.supplier ? -ledger(s.control) : ledger(s.control); }
    // The bill's dollars left, the card and the control account, and the
    // books sound (every balance against its rebuild, the month's state too).
    void expectLeft(const Side& s, const QString& bill, double dollars, double baht, const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(amount(s.bills, "BillBalance", bill), dollars) << "the bill, in its dollars; " << told();
        EXPECT_EQ(card(s), baht) << "the partner's card, in baht";
        EXPECT_EQ(control(s), baht) << "its control account " << s.control;
        expectSound(when);
    }

    // The dollar bill of three pumps at 18.00 USD with VAT, at 35.17: a
    // credit purchase under the supplier's tax invoice, or a credit sale.
    QString dollarBill(const Side& s)
    {
        if (s.supplier) {
            using P = CPOFrmPurchase;
            auto* p = open<P>(P::kCommand);
            if (!p)
                return QString();
            const QString no = drawNumber(p, P::IDC_DOCNO);
            ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
            typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(s.partner));
            typeSupplierTaxInvoice(p);
            chooseCode(p, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(p, P::IDC_EXCHANGE, QStringLiteral("35.17"));
            typeCell(p->Grid(), P::ColItem, 0, QString::fromLatin1(kPump));
            typeCell(p->Grid(), P::ColQty, 0, QStringLiteral("3"));
            typeCell(p->Grid(), P::ColPrice, 0, QStringLiteral("18"));
            save(s.bills, no);
            close();
            return no;
        }
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(s.partner));
        chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, B::IDC_EXCHANGE, QStringLiteral("35.17"));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kPump));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("3"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("18"));
        save(s.bills, no);
        close();
        return no;
    }
    // A note of one pump of the bill, opened from the menu: the bill on its
    // invoice grid and its goods line, the box that lowers the bill ticked (lower),
    // in dollars at the rate set in its other details (F5). Left on screen.
    ZQNoteForm* typeNote(const Side& s, const QString& bill, const char* rate, QString& no, bool lower = true)
    {
        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(s.supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
        if (!n)
            return nullptr;
        no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(s.partner));
        if (s.supplier)
            typeInto(n, N::IDC_TAXNO, QStringLiteral("CN-") + no);
        typeCell(n->InvoiceGrid(), N::InvNo, 0, bill);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kPump));
        typeCell(n->Grid(), N::ColInvoice, 0, bill);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        if (lower) {
            click(n, N::IDC_REDUCETAX);
            EXPECT_TRUE(n->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
        }
        typeNoteDollarRate(n, QLatin1String(rate));
        return n;
    }
    QString note(const Side& s, const QString& bill, const char* rate, bool lower = true)
    {
        QString no;
        if (!typeNote(s, bill, rate, no, lower))
            return QString();
        save(s.notes, no);
        close();
        return no;
    }
    // The note's bill line as stored: its two home amounts and its exchange result.
    QString homeLine(const Side& s, const QString& no)
    {
        QStringList out;
        for (const char* column : {"HomeAmount1", "HomeAmount2", "ExchangeProfit"})
            out << QString::number(sum(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = ?")
                                           .arg(QLatin1String(column), QLatin1String(s.lines), QLatin1String(s.noteColumn)),
                                       {no}),
                                   'f', 2);
        return out.join(QLatin1Char('|'));
    }
    // The voucher's lines on the control account, on the exchange accounts and
    // on the rounding accounts, each "account debit-credit".
    QStringList booked(const QString& no)
    {
        QStringList out;
        for (const QString& l : balancedVoucher(no))
            for (const char* a : {"1130 ", "2110 ", "4400 ", "5480 ", "4900 ", "5900 "})
                if (l.startsWith(QLatin1String(a)))
                    out << l;
        return out;
    }
};

// Seed 12487 of the clerks' soak on either side: a dollar bill sent back (given
// back) a piece at a time, twice at its rate and the last piece at 35.00, each
// note lowering it. The bill, the card, the control account and the notes
// agree to the satang after every step, and the last note books the exchange
// difference; edited to another rate, deleted, typed again and cancelled, it
// takes it all back.
TEST_P(NotesAtAnotherRateWindows, ADollarBillLoweredByNotesAtItsRateAndAtAnotherKeepsCardAccountAndBillTogether)
{
    openingStock(QString::fromLatin1(kPump), 20, 500);
    ASSERT_FALSE(HasFatalFailure());
    for (const bool supplier : {true, false}) {
        const Side s = side(supplier);
        SCOPED_TRACE(supplier ? "the supplier's return notes" : "the customer's credit notes");
        const double before = card(s);
        ASSERT_EQ(before, 0);
        const QString bill = dollarBill(s);
        ASSERT_FALSE(bill.isEmpty());
        expectLeft(s, bill, 57.78, 2032.12, "the bill");

        const QString first = note(s, bill, "35.17");
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(homeLine(s, first), "677.37|677.37|0.00") << told();
        expectLeft(s, bill, 38.52, 1354.75, "the first note at the bill's rate");
        const QString second = note(s, bill, "35.17");
        ASSERT_FALSE(second.isEmpty());
        expectLeft(s, bill, 19.26, 677.37, "the second note at the bill's rate");

        // The last piece at 35.00: the row's exchange dialog shows the bill's
        // share at its rate, the note at its own and the difference.
        QString last;
        auto* n = typeNote(s, bill, "35.00", last);
        ASSERT_NE(n, nullptr);
        QString shown;
        ui().AnswerModal([&shown](QDialog* d) {
            auto* e = qobject_cast<CBILLDlgExchangeAdjust*>(d);
            if (!e)
                return int(IDCANCEL);
            shown = QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(e->m_OldRate, 0, 'f', 2)
                        .arg(e->m_NewRate, 0, 'f', 2)
                        .arg(e->m_OldHomeAmount, 0, 'f', 2)
                        .arg(e->m_NewHomeAmount, 0, 'f', 2)
                        .arg(e->m_Profit, 0, 'f', 2);
            return int(IDCANCEL);
        });
        rowCommand(n->InvoiceGrid(), 0);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        EXPECT_EQ(shown, "35.17|35.00|677.37|674.10|3.27") << "the row's exchange dialog";
        save(s.notes, last);
        close();
        EXPECT_EQ(homeLine(s, last), "677.37|674.10|3.27") << told();
        EXPECT_EQ(amount(s.notes, "NetDebtAmount", last), 19.26);
        EXPECT_EQ(booked(last), supplier ? (QStringList{"2110 677.37", "4400 -3.27"}) : (QStringList{"1130 -677.37", "5480 3.27"}))
            << told();
        expectLeft(s, bill, 0, 0, "the last piece at 35.00");

        // Edited to 35.50: the card still loses the bill's 677.37.
        {
            auto* f = qobject_cast<ZQNoteForm*>(open(s.supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
            ASSERT_NE(f, nullptr);
            find(last);
            typeNoteDollarRate(f, QStringLiteral("35.50"));
            ui().Clear();
            bar(ZQRecCmd::Save);
            EXPECT_EQ(amount(s.notes, "ExchangeRate", last), 35.5) << told();
            close();
        }
        EXPECT_EQ(homeLine(s, last), "677.37|683.73|-6.36") << told();
        EXPECT_EQ(booked(last), supplier ? (QStringList{"2110 677.37", "5480 6.36"}) : (QStringList{"1130 -677.37", "4400 -6.36"}))
            << told();
        expectLeft(s, bill, 0, 0, "the last note at 35.50");

        deleteFound(s.supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand, last);
        EXPECT_EQ(count(QLatin1String(s.notes), QStringLiteral("DocNo = ?"), {last}), 0) << "deleted";
        EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ?"), {last}), 0) << "its voucher gone";
        expectLeft(s, bill, 19.26, 677.37, "the last note deleted");

        const QString again = note(s, bill, "35.00");
        ASSERT_FALSE(again.isEmpty());
        expectLeft(s, bill, 0, 0, "the last piece again at 35.00");
        cancelFound(s.supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand, again);
        EXPECT_EQ(amount(s.notes, "IsCancel", again), 1) << "cancelled";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode IN ('4400', '5480')"
                                     " AND IsCancel = 0"),
                      {again}),
                  0)
            << "no exchange result left";
        expectLeft(s, bill, 19.26, 677.37, "the last note cancelled");
    }
}

// The clerks' soak's own road of seed 12487: the same pieces on notes left
// open (the box that lowers the bill not ticked), after the debt
// recalculation wrote every partner's month at nothing. The bill still owes
// its 57.78 USD and the notes are 19.26 USD each to set against it: in
// dollars the partner is square, in baht its card keeps what the three
// rates leave, 2,032.12 - 677.37 - 677.37 - 674.10 = 3.28, until a payment
// (receipt) takes the notes with the bill. The month's state of nothing was
// written before any of it and is stale, not written in the wrong money:
// the books check took the dollars' nothing for the state's money.
TEST_P(NotesAtAnotherRateWindows, NotesLeftOpenAtTwoRatesKeepWhatTheRatesLeaveOnTheCardBesideAStaleMonth)
{
    openingStock(QString::fromLatin1(kPump), 20, 500);
    ASSERT_FALSE(HasFatalFailure());
    for (const bool supplier : {true, false}) {
        const Side s = side(supplier);
        SCOPED_TRACE(supplier ? "the supplier's return notes" : "the customer's credit notes");
        EXPECT_FALSE(recalculateDebts(supplier).isEmpty()) << "the debt recalculation run from the menu";
        closeWindows();
        const QString bill = dollarBill(s);
        ASSERT_FALSE(bill.isEmpty());
        QStringList notes;
        for (const char* rate : {"35.17", "35.17", "35.00"}) {
            notes << note(s, bill, rate, false);
            ASSERT_FALSE(notes.last().isEmpty());
        }
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(BillBalance) FROM %1 WHERE DocNo IN (?, ?, ?)").arg(QLatin1String(s.notes)), {notes[0], notes[1], notes[2]}),
                  57.78)
            << "the notes open in dollars";
        expectLeft(s, bill, 57.78, 3.28, "the three notes left open");
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(NotesAtAnotherRateWindows);
