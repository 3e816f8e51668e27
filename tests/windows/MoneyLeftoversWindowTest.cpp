// Money and the books check on roads the other suites leave: the cheque of
// a payment of a baht bill and part of a euro one cancelled; a service on a
// customer's note under a company's own format that takes the goods by what
// the note takes back or adds of them beside the services' sales; a company
// that opened its books with stock closed into a new year. Every step
// through the main window on both engines and the books check after each.

#include "GiftSetPurchaseWindows.h"
#include "ImporterExporterTrial21Windows.h"
#include "YearEndWindows.h"

namespace ZQYearEndTest {
namespace {

// A company opened on 1 December with 10 lamps at 300.00 (3,000.00) on its
// opening stock, which it brought onto the stock account with its own
// opening voucher (Dr 1150 / Cr 3100 3,000.00), or left off the ledger:
//   5 Dec  4 lamps sold to C0001 at 500.00: cost 1,200.00 (stock 6, 1,800.00)
//   the year ended into 1 January: the opening voucher OB-NEW restates
//     1150 at 1,800.00 (brought) or -1,200.00 (left off: the cost out
//     alone), December's vouchers go
//   8 Jan  10 lamps bought from V0002 at 320.00 (stock 16, 5,000.00; 1150
//     at 5,000.00, or 2,000.00)
// The stock account holds the stock (less the opening stock it never
// carried) on both sides of the year end. Before, the books check took the
// year end's opening voucher for no opening one once December's own was
// gone, and held a company that had brought its stock on to 3,000.00 less.
class MoneyLeftoversYearEnd : public YearEndTrial6Windows {
protected:
    void openedWithStockAcrossTheYearEnd(bool onTheLedger, const char* restated, const char* january)
    {
        openingStock(QString::fromLatin1(kLamp), 10, 300, dec(1));
        if (onTheLedger) {
            const QString no = keyJournal(dec(1), QStringLiteral("ยอดยกมาสินค้า"), "1150", "3100", "3000");
            ASSERT_FALSE(no.isEmpty());
            save("ZQTrans", no);
            close();
        }
        expectSound("opened");
        ASSERT_FALSE(sell("C0001", dec(5), "4").isEmpty());
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kLamp)), 2), 1800);
        expectSound("sold in December");
        postAll(QStringLiteral("B-DEC"));
        closeMonth(12);
        expectSound("December closed");

        endTheYear();
        const QString onStock = QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE COALESCE(IsCancel, 0) = 0"
                                               " AND AccountCode = '1150'%1 GROUP BY AccountCode");
        EXPECT_EQ(trial(onStock.arg(QStringLiteral(" AND DocNo = 'OB-NEW'"))), QStringList{QLatin1String(restated)}) << "restated";
        expectSound("the year ended");

        ASSERT_FALSE(buy("V0002", jan(8), "10", "320").isEmpty());
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kLamp)), 2), 5000);
        EXPECT_EQ(trial(onStock.arg(QString())), QStringList{QLatin1String(january)}) << "the ledger";
        expectSound("bought in January");
    }
};

TEST_P(MoneyLeftoversYearEnd, AYearEndOfACompanyThatBroughtItsOpeningStockOnKeepsTheStockAccountToTheStock)
{
    openedWithStockAcrossTheYearEnd(true, "1150 1800.00", "1150 5000.00");
}

TEST_P(MoneyLeftoversYearEnd, AYearEndOfACompanyThatLeftItsOpeningStockOffKeepsTheStockAccountToTheRest)
{
    openedWithStockAcrossTheYearEnd(false, "1150 -1200.00", "1150 2000.00");
}

ZQ_INSTANTIATE_DB_TEST(MoneyLeftoversYearEnd);

} // namespace
} // namespace ZQYearEndTest

namespace ZQGiftSetTest {
namespace {

class MoneyLeftoversNotes : public GiftSetPurchaseWindows {};

// The customer's notes of a glass and a delivery sold beside it on a goods
// invoice, each under the company's own format that puts the goods on the
// stock account by what the note takes back (credit note, condition 13) or
// adds (debit note, 7) of the goods beside what sales of services sold (12,
// 6), with no line of their cost (9, 5): the delivery is in that amount and
// would go onto (come off) 1150, which it never reaches. Each save is refused
// with the reason naming that condition, the cursor on the delivery's line,
// and nothing is kept (before, the check knew the goods' line of condition 2
// only and saved both without a word). A delivery sold on a sale of
// services is in what those sales sold, not in that amount: credited alone
// under the same format it is saved. The format given its own lines back,
// the notes are saved.
TEST_P(MoneyLeftoversNotes, AServiceOnACustomersNoteUnderAFormatOfTheRestOfTheGoodsOnTheStockAccountIsRefusedWithTheReason)
{
    QString bill, sale;
    buyAndSellGlassesAndDelivery(bill, sale);
    ASSERT_FALSE(HasFatalFailure());

    const struct {
        const char* what;
        quint32 command;
        int group;
        const char* table;
        const char* dropped; // the format's lines of the goods' cost and the sales
        int goods, services, stock;
        int side; // IsDebit of the goods' line
        const char* price;
    } cases[] = {{"a credit note", CBILLFrmInvCreditNote::kCommand, 12, "ZQCreditNote", "9, 12, 13", 13, 12, 9, 0, nullptr},
                 {"a debit note", CBILLFrmArDeposit::kCommand, 13, "ZQDebitNote1", "5, 6, 7", 7, 6, 5, 1, "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString format =
            scalar(QStringLiteral("SELECT Code FROM ZQGLFormat WHERE FormatGroup = ? AND IsDefault = 1"), {c.group}).trimmed();
        ASSERT_FALSE(format.isEmpty());
        const QString own = QStringLiteral("FROM ZQGLFormatSub WHERE Code = ? AND Condition IN (%1)").arg(QLatin1String(c.dropped));
        const QStringList kept = ZQQueryRows(db(), QStringLiteral("SELECT LineNumber, AccountCode, IsDebit, Condition ") + own, {format});
        ASSERT_FALSE(kept.isEmpty());
        exec(QStringLiteral("DELETE ") + own, {format});
        exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 97, '1150', ?, ?),"
                            " (?, 98, '4250', ?, ?)"),
             {format, c.side, c.goods, format, c.side, c.services});

        auto* n = qobject_cast<ZQNoteForm*>(open(c.command));
        ASSERT_NE(n, nullptr);
        QString no = drawNumber(n, ZQNoteForm::IDC_DOCNO);
        typeInto(n, ZQNoteForm::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeGlassAndDelivery(n, sale);
        if (c.price)
            for (int row : {0, 1})
                typeCell(n->Grid(), ZQNoteForm::ColPrice, row, QLatin1String(c.price));
        expectDeliveryRefused(n, c.table, no, "SERVICE_ON_STOCK_LINE_OF_CUSTOMER_NOTE_FORMAT", format, c.stock, c.goods);
        if (c.command == CBILLFrmInvCreditNote::kCommand) {
            // A delivery sold on a sale of services is in what those sales
            // sold (12), not on the stock account: credited alone under the
            // same format, it is saved, nothing on 1150.
            ui().Clear();
            ui().Answer(IDNO); // the refused note not kept
            bar(ZQRecCmd::Close);
            ui().Clear();
            QString services;
            auto* b = beginSale(3, kCustomer, 0, services);
            ASSERT_NE(b, nullptr);
            typeCell(grid(b), CBILLFrmBilling::ColItem, 0, QString::fromLatin1(kDelivery));
            typeCell(grid(b), CBILLFrmBilling::ColQty, 0, QStringLiteral("1"));
            save("ZQArInvoice", services);
            close();
            auto* alone = qobject_cast<ZQNoteForm*>(open(c.command));
            ASSERT_NE(alone, nullptr);
            const QString credited = drawNumber(alone, ZQNoteForm::IDC_DOCNO);
            typeInto(alone, ZQNoteForm::IDC_ARCODE, QString::fromLatin1(kCustomer));
            typeCell(alone->Grid(), ZQNoteForm::ColItem, 0, QString::fromLatin1(kDelivery));
            typeCell(alone->Grid(), ZQNoteForm::ColInvoice, 0, services);
            typeCell(alone->Grid(), ZQNoteForm::ColQty, 0, QStringLiteral("1"));
            save(c.table, credited);
            close();
            EXPECT_EQ(voucher(credited), (QStringList{"1130 -214.00", "2160 14.00", "4250 200.00"})) << told();
            expectSound("the services' delivery credited");
            n = qobject_cast<ZQNoteForm*>(open(c.command));
            ASSERT_NE(n, nullptr);
            no = drawNumber(n, ZQNoteForm::IDC_DOCNO);
            typeInto(n, ZQNoteForm::IDC_ARCODE, QString::fromLatin1(kCustomer));
            typeGlassAndDelivery(n, sale);
        }

        // The format's own lines back: the same note saved, the glass alone on 1150.
        exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ? AND LineNumber IN (97, 98)"), {format});
        for (const QString& row : kept) {
            const QStringList v = row.split(QLatin1Char('|'));
            exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, ?, ?, ?, ?)"),
                 {format, v.value(0).toInt(), v.value(1), v.value(2).toInt(), v.value(3).toInt()});
        }
        ui().Clear();
        save(c.table, no);
        close();
        ZQConsumeStockQueue(db());
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1150'"),
                         {no}),
                  c.side == 0 ? 100 : -100)
            << "the glass's cost back on the stock; " << told();
        expectSound("saved under the format mended");
    }
}

ZQ_INSTANTIATE_DB_TEST(MoneyLeftoversNotes);

} // namespace
} // namespace ZQGiftSetTest

namespace ZQImporterExporterTrial21 {
namespace {

class MoneyLeftoversCheques : public ImporterExporterTrial21Windows {};

// The maker's baht bill of 535.00 and the rest of its euro bill (3,850.00
// EUR = 153,515.67 at 39.8742) paid together at 39.55: 3,863.53 EUR, a
// cheque of 2,500.00 EUR (98,875.00) and 1,363.53 EUR in cash (53,927.61):
//   Dr 2110 154,050.67 / Cr 2120 98,875.00 / Cr 1110 53,927.61 / Cr 4400 1,248.06
// The cheque cancelled puts back the baht bill whole (535.00) and of the
// euro bill what the rest of its face paid: 98,340.00 of the 152,267.50 =
// 2,486.47 EUR, at the bill's rate 99,146.00 (the home amount the bill owes
// again, the rate's share of the euros: 2,486.47 x 39.8742), so the gain
// the payment booked on those euros goes back at 99,146.00 - 98,340.00 =
// 806.00 (a straight share of the 1,248.17, 806.10, would put 99,146.10 on
// the payable against a bill owing 99,146.00):
//   Dr 2120 98,875.00 / Dr 4400 806.00 / Cr 2110 99,681.00
// What stays is the cash payment of the other 1,363.53 EUR, at the bill's
// rate 153,515.67 - 99,146.00 = 54,369.67, paid with 53,927.61: the
// exchange account keeps its gain 442.06 to the satang, and the payable
// holds the bills' home balances.
TEST_P(MoneyLeftoversCheques, APartPaidForeignChequesCancellationTakesBackTheGainOfWhatItPaidAndLeavesTheRestsGain)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    opening = 100000;
    const QString book = QStringLiteral("102-3-22222-2");
    const QString baht = bill(true, "THB", "1", "2", "250");
    ASSERT_FALSE(baht.isEmpty());
    const QString euros = partPaidBill(true);
    ASSERT_FALSE(euros.isEmpty());
    const Money money{book, QString(), QStringLiteral("0000931"), QDate::currentDate(), 2500, QString(), 0, 1363.53};
    const QString paid = settleBills(true, "EUR", "39.55", {{baht, QString()}, {euros, QString()}}, "3,863.53", "1,248.17", nullptr, &money);
    ASSERT_FALSE(paid.isEmpty());
    const double gainBefore = ledger("4400");
    EXPECT_EQ(voucher(paid), (QStringList{"1110 -53927.61", "2110 154050.67", "2120 -98875.00", "4400 -1248.06"})) << told();
    expectOwed(true, {0, 0, 0}, "paid");

    const QString cancel = cancelPaidCheque(book, QStringLiteral("0000931"), false);
    ASSERT_FALSE(cancel.isEmpty()) << told();
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT InvoiceNo, Amount, HomeAmount, ChqHome FROM ZQChqOutCancelBill WHERE DocNo = ?"
                                               " ORDER BY LineNumber"),
                          {cancel}),
              (QStringList{baht + QStringLiteral("|535|535|535"), euros + QStringLiteral("|2486.47|99146|98340")}))
        << "each bill's part: its own money, at its rate, of the cheque's face";
    EXPECT_EQ(voucher(cancel), (QStringList{"2110 -99681.00", "2120 98875.00", "4400 806.00"})) << told();
    // The euros still paid, at the bill's rate, less the cash that paid them.
    const double stillPaid = ZQRound(3850 * 39.8742, 2) - 99146.00;
    EXPECT_EQ(ZQRound(stillPaid, 2), 54369.67);
    EXPECT_EQ(ZQRound(ledger("4400") - gainBefore, 2), 806.00);
    EXPECT_EQ(ZQRound(-ledger("4400"), 2), ZQRound(stillPaid - 53927.61, 2)) << "the gain of what stays paid";
    expectOwed(true, {3021.47, 99681.00, 0}, "the cheque cancelled");
}

ZQ_INSTANTIATE_DB_TEST(MoneyLeftoversCheques);

} // namespace
} // namespace ZQImporterExporterTrial21
