// What a sale has left to give back, and what a credit note lowering a
// part-received bill leaves owed, through the main window on both engines;
// the books check after each step compares every sale line's quantity left
// with the notes that name it, the customer with its documents and the
// receivable account with the customer.
//
// By hand (VAT 7 % added on the whole bill): three filters at 33.33 are
// 99.99 + 7.00 = 106.99; 50.00 received leaves 56.99 owed. A price note of
// 10.00 off one filter is 10.00 + 0.70 = 10.70, leaving 46.29; one filter
// given back is 33.33 + 2.33 = 35.66, leaving 10.63.

#include "SalesDayWindows.h"

namespace {

class LeftToGiveBackWindows : public SalesDayWindows {
protected:
    using N = ZQNoteForm;
    using B = CBILLFrmBilling;
    using R = CARFrmZQReceipt1View;

    void PrepareCompany(CQDataSource& db) override
    {
        SalesDayWindows::PrepareCompany(db);
        if (!HasFatalFailure())
            AddDollarPartners(db);
    }
    // A credit invoice to the customer of the lines (quantity, price), in
    // dollars at the rate where one is given; saved and closed, its number.
    QString bill(const char* customer, const QString& rate, const std::vector<std::pair<const char*, const char*>>& lines)
    {
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(customer));
        if (!rate.isEmpty()) {
            chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(f, B::IDC_EXCHANGE, rate);
        }
        for (int row = 0; row < int(lines.size()); ++row) {
            typeCell(grid(f), B::ColItem, row, QString::fromLatin1(kItem));
            typeCell(grid(f), B::ColQty, row, QString::fromLatin1(lines[size_t(row)].first));
            typeCell(grid(f), B::ColPrice, row, QString::fromLatin1(lines[size_t(row)].second));
        }
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // A receipt of the amount of the bill in cash, in dollars at the rate where one is given; saved and closed.
    void receive(const char* customer, const QString& rate, const QString& invoice, const QString& amount)
    {
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(customer));
        if (!rate.isEmpty()) {
            chooseCode(f, R::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, R::IDC_EXCHANGERATE, rate);
        }
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, invoice);
        ASSERT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), invoice) << told();
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, amount);
        answerCash(amount);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
    }
    // A credit note of the customer on the bill, lowering it (the box ticked),
    // in dollars at the rate where one is given, one goods line of the item:
    // a price corrected (kind 1) of price off each unit, or goods given back
    // (kind 0) at the price the line proposes. Saved and closed; its number.
    QString note(const char* customer, const QString& rate, const QString& invoice, int kind, const QString& qty,
                 const QString& price = QString())
    {
        auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        if (!f)
            return QString();
        const QString no = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(customer));
        if (kind == 1) {
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
            settle();
        }
        typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        typeCell(f->Grid(), N::ColQty, 0, qty);
        if (!price.isEmpty())
            typeCell(f->Grid(), N::ColPrice, 0, price);
        click(f, N::IDC_REDUCETAX);
        EXPECT_TRUE(f->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
        if (!rate.isEmpty())
            typeNoteDollarRate(f, rate);
        save("ZQCreditNote", no);
        close();
        return no;
    }
    double card(const char* customer) { return number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(customer)}); }
    QStringList saleLinesLeft(const QString& invoice)
    {
        QStringList out;
        CQRowset rs(&db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT LineNumber, CNQty FROM ZQArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber"), {invoice}));
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1:%2").arg(rs.GetFieldValueInt(1)).arg(rs.GetFieldValueDouble(2), 0, 'f', 2);
        return out;
    }
    QStringList noteLines(const QString& note)
    {
        QStringList out;
        CQRowset rs(&db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT InvoiceNo, OldAmount, TrueAmount, DiffAmount, HomeAmount1, HomeAmount2 FROM ZQInvCreditNote"
                                           " WHERE CreditNoteNo = ?"),
                            {note}));
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(rs.GetFieldValue(1).trimmed())
                       .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(3), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(4), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(5), 0, 'f', 2)
                       .arg(rs.GetFieldValueDouble(6), 0, 'f', 2);
        return out;
    }
};

} // namespace

// A bill of odd satang part received, then a price note and a goods return
// lowering it, then the rest received: the bill owes, the customer owes and
// the receivable holds one figure after each, to the satang, and nothing once
// the rest is received. In dollars the card keeps what the bill's dollars
// left are at its rate, whatever rate they were received at: at 35.55,
// 106.99 = 3,803.49; 56.99 = 2,025.99; 46.29 = 1,645.61; 10.63 = 377.90; at
// 35.5555, 3,804.08; 2,026.31; 1,645.86; 377.95.
// Before, a note's home amount was counted from the bill as it was raised
// (106.99 less the earlier notes), not from what it owed: at 35.5555 the
// price note took 380.44 off the card where the bill's balance went down by
// 380.45 (2,026.31 to 1,645.86), and 0.01 stayed on the card once the bill
// was settled.
TEST_P(LeftToGiveBackWindows, NotesLoweringAPartReceivedBillOfOddSatangLeaveTheCardTheBillAndTheAccountOneFigure)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        const char* customer;
        const char* rate;     // of the bill and its notes
        const char* received; // the receipts' rate
        double card[4];       // billed, part received, price noted, goods back
    } cases[] = {{"in baht", kCustomer, "", "", {106.99, 56.99, 46.29, 10.63}},
                 {"in dollars at the bill's rate", "US-CUS", "35.55", "35.55", {3803.49, 2025.99, 1645.61, 377.90}},
                 {"in dollars received at another rate", "US-CUS", "35.5555", "36.10", {3804.08, 2026.31, 1645.86, 377.95}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rate = QString::fromLatin1(c.rate);
        const double before = card(c.customer);
        const QString invoice = bill(c.customer, rate, {{"1", "33.33"}, {"1", "33.33"}, {"1", "33.33"}});
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_NEAR(billLeft(invoice), 106.99, 0.001) << told();
        EXPECT_NEAR(card(c.customer) - before, c.card[0], 0.001) << told();
        const QString received = QString::fromLatin1(c.received);
        receive(c.customer, received, invoice, QStringLiteral("50"));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(billLeft(invoice), 56.99, 0.001);
        EXPECT_NEAR(card(c.customer) - before, c.card[1], 0.001) << told();
        expectSound("part received");
        const struct {
            const char* name;
            int kind;
            const char* price;
            double left;
            QStringList linesLeft; // what each sale line has left to give back
        } steps[] = {{"a price note of 10.00 off one filter", 1, "10", 46.29, {"0:1.00", "1:1.00", "2:1.00"}},
                     {"one filter given back", 0, "", 10.63, {"0:0.00", "1:1.00", "2:1.00"}}};
        for (int i = 0; i < 2; ++i) {
            const auto& st = steps[i];
            SCOPED_TRACE(st.name);
            const QString no = note(c.customer, rate, invoice, st.kind, QStringLiteral("1"), QString::fromLatin1(st.price));
            ASSERT_FALSE(no.isEmpty());
            SCOPED_TRACE(noteLines(no).join(QLatin1String("; ")).toStdString());
                EXPECT_EQ(saleLinesLeft(invoice), st.linesLeft) << "a price note gives no goods back";
            EXPECT_NEAR(billLeft(invoice), st.left, 0.001) << told();
            EXPECT_NEAR(card(c.customer) - before, c.card[2 + i], 0.001) << told();
            expectSound(st.name);
        }
        receive(c.customer, received, invoice, QStringLiteral("10.63"));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(billLeft(invoice), 0, 0.001);
        EXPECT_NEAR(card(c.customer), before, 0.001) << "nothing owed once the rest is received; " << told();
        expectSound("the rest received");
    }
}

ZQ_INSTANTIATE_DB_TEST(LeftToGiveBackWindows);
