// A cheque of a payment or receipt in foreign money taken out of use on its
// cancellation, every step through the main window on the importer's
// company: the bill it paid is owed again in its own money, and at its own
// rate on the control account; what that leaves against the cheque's face
// is the exchange result the payment or receipt booked, taken back on the
// exchange accounts as its voucher put it. Before, the cancellation put the
// bill's foreign amount on the control account as baht and the rest of the
// cheque's face on the cheques owed on no bill.
//
//   the maker's bill: 5,350.00 EUR at 39.8742, 1,500.00 EUR paid at 40.15 in
//     cash; the rest, 3,850.00 EUR = 153,515.67 at the bill's rate, paid at
//     39.55 by a cheque of 152,267.50: gain 1,248.17
//       payment: Dr 2110 153,515.67 / Cr 2120 152,267.50 / Cr 4400 1,248.17
//       the cheque cancelled: Dr 2120 152,267.50 / Dr 4400 1,248.17 /
//         Cr 2110 153,515.67; owed 3,850.00 EUR = 153,515.67
//   the buyer's invoice: 3,852.00 USD at 35.4322, 1,000.00 USD received at
//     35.95 in cash; the rest, 2,852.00 USD = 101,052.63 at the invoice's
//     rate, received at 34.86 by a cheque of 99,420.72: loss 1,631.91
//       receipt: Dr 1140 99,420.72 / Dr 5480 1,631.91 / Cr 1130 101,052.63
//       the cheque cancelled: Dr 1130 101,052.63 / Cr 1140 99,420.72 /
//         Cr 5480 1,631.91; owes 2,852.00 USD = 101,052.63
//   the cancellation deleted: nothing owed, the cheque back as it was

#include "ImporterExporterTrial21Windows.h"

#include "CCQFrmBaseTransStatus.h"
#include "ZQChequeStatus.h"
#include "ZQCompanyTest.h"

namespace ZQImporterExporterTrial21 {
namespace {

class ForeignChequeCancelWindows : public ImporterExporterTrial21Windows {
protected:
    // The pumps in stock at the start, which the books check counts.
    void stockPumps()
    {
        openingStock(QString::fromLatin1(kPump), 100, 1000);
        opening = 100000;
    }
};

TEST_P(ForeignChequeCancelWindows, AForeignBillsChequeCancelledOwesTheBillAgainAtItsRateAndTakesTheExchangeResultBack)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        bool supplier;
        const char *currency, *rate, *shown, *profit, *cheque;
        Money money;
        double face;
        Owed owed;
        QStringList settled, cancelled;
    } cases[] = {
        {"the maker's bill paid by the company's cheque",
         true,
         "EUR",
         "39.55",
         "3,850.00",
         "1,248.17",
         "0000901",
         {QString::fromLatin1(kCompanyChequeBook), QString(), QStringLiteral("0000901"), QDate::currentDate(), -1, QString(), 0, 0},
         152267.50,
         {3850, 153515.67, 0},
         {"2110 153515.67", "2120 -152267.50", "4400 -1248.17"},
         {"2110 -153515.67", "2120 152267.50", "4400 1248.17"}},
        {"the buyer's invoice received by the buyer's cheque",
         false,
         "USD",
         "34.86",
         "2,852.00",
         "-1,631.91",
         "US-7001",
         {QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("US-7001"), QDate::currentDate(), -1, QString(), 0, 0},
         99420.72,
         {2852, 101052.63, 0},
         {"1130 -101052.63", "1140 99420.72", "5480 1631.91"},
         {"1130 101052.63", "1140 -99420.72", "5480 -1631.91"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString billNo = partPaidBill(c.supplier);
        ASSERT_FALSE(billNo.isEmpty());
        expectOwed(c.supplier, c.owed, "the part");
        const QString settled = settleBills(c.supplier, c.currency, c.rate, {{billNo, QString()}}, c.shown, c.profit, nullptr, &c.money);
        ASSERT_FALSE(settled.isEmpty());
        const QString reg = QLatin1String(c.supplier ? "ZQChqOut" : "ZQChqIn");
        EXPECT_EQ(sum(QStringLiteral("SELECT SUM(Amount * CASE WHEN COALESCE(ExchangeRate, 0) > 0 THEN ExchangeRate ELSE 1 END)"
                                     " FROM %1 WHERE ChqNumber = ?")
                          .arg(reg),
                      {QLatin1String(c.cheque)}),
                  c.face)
            << "the cheque's face in baht";
        EXPECT_EQ(balancedVoucher(settled), c.settled) << told();
        expectOwed(c.supplier, {0, 0, 0}, "the rest paid by the cheque");

        const QString cancel = cancelCheque(c.supplier, QLatin1String(c.cheque));
        ASSERT_FALSE(cancel.isEmpty()) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM %1 WHERE ChqNumber = ?").arg(reg), {QLatin1String(c.cheque)}),
                  c.supplier ? int(ZQChqOut::Cancelled) : int(ZQChqIn::Cancelled));
        EXPECT_EQ(balancedVoucher(cancel), c.cancelled) << told();
        expectOwed(c.supplier, c.owed, "the cheque cancelled");

        deleteFound(c.supplier ? 33223 : 33220, cancel);
        EXPECT_EQ(count(QLatin1String(c.supplier ? "ZQChqOutCancel" : "ZQChqInCancel"), QStringLiteral("DocNo = ?"), {cancel}), 0)
            << told();
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM %1 WHERE ChqNumber = ?").arg(reg), {QLatin1String(c.cheque)}),
                  c.supplier ? int(ZQChqOut::Issued) : int(ZQChqIn::OnHand));
        expectOwed(c.supplier, {0, 0, 0}, "the cancellation deleted");
    }
}

// A cheque that paid bills in home money only, or part of a payment of two
// bills of which one is foreign, puts back what it paid of each in the
// order the payment lists them: a bill in baht its baht, with nothing on the
// exchange accounts; the foreign bill the same part of what the payment
// paid of it, owed at its own rate, and the part of the exchange gain that
// goes with it. The cheque's own baht bill stays exactly as before.
//   the maker's baht bill: 2 pumps at 250.00 = 500.00 + 35.00 VAT = 535.00
//   paid alone in baht by a cheque of 535.00: Dr 2110 535.00 / Cr 2120 535.00;
//     cancelled: Dr 2120 535.00 / Cr 2110 535.00, owed 535.00 again
//   paid with the euro bill's rest (3,850.00 EUR = 153,515.67) at 39.55:
//     3,850.00 + 535.00 / 39.55 = 3,863.53 EUR, gain 1,248.17; a cheque of
//     2,500.00 EUR (98,875.00) and 1,363.53 EUR in cash (53,927.61):
//     Dr 2110 154,050.67 / Cr 1110 53,927.61 / Cr 2120 98,875.00 /
//     Cr 4400 1,248.06 (the money's rounding: 0.11 less gained)
//   that cheque cancelled: the baht bill, first, owes its 535.00 again; the
//     euro bill the rest of the face, 98,340.00 of the 152,267.50 the payment
//     paid of it: 3,850.00 x 98,340.00 / 152,267.50 = 2,486.47 EUR, at its
//     rate 99,146.00, so 806.00 of the gain back:
//     Dr 2120 98,875.00 / Dr 4400 806.00 / Cr 2110 99,681.00;
//     owed 535.00 + 2,486.47 = 3,021.47 in the bills' money, 99,681.00 in baht
TEST_P(ForeignChequeCancelWindows, AChequeOfBahtBillsOrOfPartOfAForeignOneTakesBackOnlyWhatItPaid)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    const QString book = QString::fromLatin1(kCompanyChequeBook);
    const struct {
        const char* name;
        bool withEuros;
        const char *currency, *rate, *shown, *profit, *cheque;
        Money money;
        Owed owed;
        QStringList settled, cancelled;
    } cases[] = {
        {"a baht cheque of a baht bill",
         false,
         "THB",
         "1",
         "535.00",
         "0.00",
         "0000911",
         {book, QString(), QStringLiteral("0000911"), QDate::currentDate(), -1, QString(), 0, 0},
         {535, 535, 0},
         {"2110 535.00", "2120 -535.00"},
         {"2110 -535.00", "2120 535.00"}},
        {"a euro cheque of part of a baht bill and a euro bill",
         true,
         "EUR",
         "39.55",
         "3,863.53",
         "1,248.17",
         "0000912",
         {book, QString(), QStringLiteral("0000912"), QDate::currentDate(), 2500, QString(), 0, 1363.53},
         {3021.47, 99681.00, 0},
         {"1110 -53927.61", "2110 154050.67", "2120 -98875.00", "4400 -1248.06"},
         {"2110 -99681.00", "2120 98875.00", "4400 806.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<QString, QString>> rows;
        rows.emplace_back(bill(true, "THB", "1", "2", "250"), QString());
        if (c.withEuros)
            rows.emplace_back(partPaidBill(true), QString());
        for (const auto& row : rows)
            ASSERT_FALSE(row.first.isEmpty());
        const QString settled = settleBills(true, c.currency, c.rate, rows, c.shown, c.profit, nullptr, &c.money);
        ASSERT_FALSE(settled.isEmpty());
        EXPECT_EQ(balancedVoucher(settled), c.settled) << told();
        expectOwed(true, {0, 0, 0}, "paid");

        const QString cancel = cancelCheque(true, QLatin1String(c.cheque));
        ASSERT_FALSE(cancel.isEmpty()) << told();
        EXPECT_EQ(balancedVoucher(cancel), c.cancelled) << told();
        expectOwed(true, c.owed, "the cheque cancelled");

        deleteFound(33223, cancel);
        EXPECT_EQ(count(QStringLiteral("ZQChqOutCancel"), QStringLiteral("DocNo = ?"), {cancel}), 0) << told();
        expectOwed(true, {0, 0, 0}, "the cancellation deleted");
    }
}

// A company made by an earlier version: its shipped cancellation formats
// without the exchange lines, and what its cancellations put back on bills
// kept without their home amounts. The log-on that upgrades it gives both
// formats their lines and the rows their amount as home money (so that such
// a cancellation still stands, and is taken back, as it was made), and
// leaves a format the company changed as it is.
//   the maker's baht bill of 535.00 paid by a cheque of 535.00, cancelled:
//     owed 535.00 again; the cancellation deleted: nothing owed
TEST_P(ForeignChequeCancelWindows, TheLogOnOfAnEarlierCompanyGivesTheShippedCancellationFormatsTheirExchangeLines)
{
    stockPumps();
    ASSERT_FALSE(HasFatalFailure());
    const QString billNo = bill(true, "THB", "1", "2", "250");
    ASSERT_FALSE(billNo.isEmpty());
    const QString cheque = QStringLiteral("0000921");
    const Money money{QString::fromLatin1(kCompanyChequeBook), QString(), cheque, QDate::currentDate(), -1, QString(), 0, 0};
    ASSERT_FALSE(settleBills(true, "THB", "1", {{billNo, QString()}}, "535.00", "0.00", nullptr, &money).isEmpty());
    const QString cancel = cancelCheque(true, cheque);
    ASSERT_FALSE(cancel.isEmpty()) << told();
    const std::string received = formatRows("CQC01"), paid = formatRows("CQX01");
    EXPECT_EQ(received, "1 1130 0 4, 2 1138 0 5, 3 1138 0 6, 4 1140 1 7, 5 1120 1 8, 6 5500 1 3, 7 1130 1 9, 8 4400 0 10,"
                        " 9 5480 1 11");
    EXPECT_EQ(paid, "1 2120 0 7, 2 1115 0 8, 3 2110 1 4, 4 2118 1 5, 5 2118 1 6, 6 5500 1 3, 7 4400 0 10, 8 5480 1 11");
    const auto putBack = [this] {
        return ZQQueryRows(db(), QStringLiteral("SELECT Amount, HomeAmount, ChqHome FROM ZQChqOutCancelBill"));
    };
    const QStringList rows = putBack();
    EXPECT_EQ(rows, QStringList{QStringLiteral("535|535|535")});
    expectOwed(true, {535, 535, 0}, "cancelled");

    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code IN ('CQC01', 'CQX01') AND Condition IN (10, 11)"));
    exec(QStringLiteral("UPDATE ZQChqOutCancelBill SET HomeAmount = 0, ChqHome = 0"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'cheques_migrations' AND Number = 230"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(formatRows("CQC01"), received) << "the exchange lines added";
    EXPECT_EQ(formatRows("CQX01"), paid) << "the exchange lines added";
    EXPECT_EQ(putBack(), rows) << "its home amounts are its amount";
    expectOwed(true, {535, 535, 0}, "logged on again");
    deleteFound(33223, cancel);
    EXPECT_EQ(count(QStringLiteral("ZQChqOutCancel"), QStringLiteral("DocNo = ?"), {cancel}), 0) << told();
    expectOwed(true, {0, 0, 0}, "the cancellation deleted");

    // A format the company changed (its own line for the gain alone) stays as it is.
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = 'CQX01' AND Condition = 11"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'cheques_migrations' AND Number = 230"));
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(formatRows("CQX01"), "1 2120 0 7, 2 1115 0 8, 3 2110 1 4, 4 2118 1 5, 5 2118 1 6, 6 5500 1 3, 7 4400 0 10");
}

ZQ_INSTANTIATE_DB_TEST(ForeignChequeCancelWindows);

} // namespace
} // namespace ZQImporterExporterTrial21
