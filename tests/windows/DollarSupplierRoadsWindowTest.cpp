// The dollar supplier's roads through the main window on the
// importer-exporter's company, on both engines: return notes lowering a bill
// already paid in part at another rate, and the company's dollar cheque
// cleared and cancelled. After each step the supplier's card, what its open
// documents owe at their rates and the payable account (2110) are one figure
// in baht, to the satang.
//
// The notes by hand (VAT 7 % added on the whole bill), at the bill's rate 35.5555:
//   three pumps at 33.33 USD: 99.99 + 7.00 = 106.99 USD = 3,804.08 THB
//   50.00 USD paid at 36.10: 56.99 USD left = 2,026.31 (the card loses
//     1,777.77; 1,805.00 goes out, 27.23 between the rates)
//   a price note of 10.00 + 0.70 = 10.70 USD: 46.29 left = 1,645.86
//   one pump given back, 33.33 + 2.33 = 35.66 USD: 10.63 left = 377.95
//   the rest, 10.63 USD at 36.10 = 383.74 out, 5.79 between: 0 left

#include "ImporterExporterTrial21Windows.h"

namespace ZQImporterExporterTrial21 {
namespace {

const char kDollarSupplier[] = "US-SUP"; // the day fixture's supplier in dollars

class DollarSupplierRoadsWindows : public ImporterExporterTrial21Windows {};

TEST_P(DollarSupplierRoadsWindows, ReturnNotesLoweringAPartPaidBillAtAnotherRateLeaveTheCardTheBillAndTheAccountOneFigure)
{
    using P = CPOFrmPurchase;
    const QString supplier = QString::fromLatin1(kDollarSupplier);
    QString bill;
    {
        auto* f = typeBill(true, "USD", "35.5555", "1", "33.33", bill, QString(), 0, kDollarSupplier);
        ASSERT_NE(f, nullptr);
        for (int row = 1; row < 3; ++row) {
            typeCell(static_cast<P*>(f)->Grid(), P::ColItem, row, QString::fromLatin1(kPump));
            typeCell(static_cast<P*>(f)->Grid(), P::ColQty, row, QStringLiteral("1"));
            typeCell(static_cast<P*>(f)->Grid(), P::ColPrice, row, QStringLiteral("33.33"));
        }
        save("ZQAPInvoice", bill);
        close();
    }
    EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", bill), 106.99);
    expectOwed(true, {106.99, 3804.08, 0}, "billed", kDollarSupplier);

    ASSERT_FALSE(settleBills(true, "USD", "36.10", {{bill, QStringLiteral("50")}}, "50.00", "-27.23", kDollarSupplier).isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 56.99);
    expectOwed(true, {56.99, 2026.31, 0}, "part paid at 36.10", kDollarSupplier);

    const QString price = priceNote(CPOFrmStkRefund::kCommand, "ZQStkRefund", supplier, bill, "USD", "35.5555", "10.70", nullptr, true);
    ASSERT_FALSE(price.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 46.29);
    expectOwed(true, {46.29, 1645.86, 0}, "a price note lowering the bill", kDollarSupplier);

    const QString back = priceNote(CPOFrmStkRefund::kCommand, "ZQStkRefund", supplier, bill, "USD", "35.5555", "35.66", "1", true);
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 10.63);
    expectOwed(true, {10.63, 377.95, 0}, "one pump given back", kDollarSupplier);

    ASSERT_FALSE(settleBills(true, "USD", "36.10", {{bill, QString()}}, "10.63", "-5.79", kDollarSupplier).isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 0);
    expectOwed(true, {0, 0, 0}, "the rest paid", kDollarSupplier);
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(ExchangeProfit), 0) FROM ZQPayment WHERE ApCode = ?"), {supplier}), -33.02)
        << "the loss between the rates, 27.23 + 5.79";
}

// The company's cheque of the whole dollar bill cleared by the bank, then
// cancelled (the box "already cleared" ticked): the supplier's cheque
// figures stand beside its debt on its card, in baht, the cheque's dollars at
// the payment's rate, as the bank book takes them.
//   two pumps at 500.00 USD + 7 % = 1,070.00 USD at 35.50 = 37,985.00 owed
//   paid whole at 36.0125 by cheque: 1,070.00 x 36.0125 = 38,533.375, to
//     the half satang 38,533.38 out of the book when cleared; issued (on
//     hand) 38,533.38 until then
//   cancelled after clearing: 38,533.38 back in the book, 38,533.38 on the
//     supplier's cancelled cheques, the bill owed again at its rate, 37,985.00
// Before, the card's figures took the cheque's face as it is written,
// 1,070.00, beside a debt of 37,985.00 baht.
TEST_P(DollarSupplierRoadsWindows, ADollarChequeClearedAndCancelledStandsOnTheSuppliersCardInBaht)
{
    const QString supplier = QString::fromLatin1(kDollarSupplier);
    const QString book = QString::fromLatin1(kCompanyChequeBook);
    const auto figure = [&](const char* column) {
        return sum(QStringLiteral("SELECT COALESCE(%1, 0) FROM ZQAP WHERE Code = ?").arg(QLatin1String(column)), {supplier});
    };
    const QString bill = this->bill(true, "USD", "35.50", "2", "500", QString(), 0, kDollarSupplier);
    ASSERT_FALSE(bill.isEmpty());
    expectOwed(true, {1070, 37985, 0}, "billed", kDollarSupplier);
    const double inBook = bookBalance(book);

    const Money cheque{book, QString(), QStringLiteral("0000901"), QDate::currentDate(), -1, QString(), 0, 0};
    ASSERT_FALSE(settleBills(true, "USD", "36.0125", {{bill, QString()}}, "1,070.00", "-548.38", kDollarSupplier, &cheque).isEmpty());
    expectOwed(true, {0, 0, 0}, "paid by cheque", kDollarSupplier);
    EXPECT_EQ(figure("ChqOnHand"), 38533.38) << "the cheque issued, in baht";

    ASSERT_FALSE(chequeStatus(33222, "ZQChqOutPass", QStringLiteral("0000901"), book).isEmpty()) << told();
    close();
    EXPECT_EQ(bookBalance(book), ZQRound(inBook - 38533.38, 2)) << "cleared out of the book";
    EXPECT_EQ(figure("ChqOnHand"), 0) << "no longer issued";
    expectOwed(true, {0, 0, 0}, "the cheque cleared", kDollarSupplier);

    ASSERT_FALSE(cancelPaidCheque(book, QStringLiteral("0000901"), true).isEmpty()) << told();
    EXPECT_EQ(bookBalance(book), inBook) << "back in the book";
    EXPECT_EQ(figure("ChqReturn"), 38533.38) << "on the supplier's cancelled cheques, in baht";
    EXPECT_EQ(figure("ChqOnHand"), 0);
    expectOwed(true, {1070, 37985, 0}, "the cleared cheque cancelled", kDollarSupplier);
}

ZQ_INSTANTIATE_DB_TEST(DollarSupplierRoadsWindows);

} // namespace
} // namespace ZQImporterExporterTrial21
