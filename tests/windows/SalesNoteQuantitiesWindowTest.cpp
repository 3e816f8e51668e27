// A customer's credit note of a price corrected lowers the price of every
// unit its invoice line still holds: a line typed with a part of it as goods
// given back and then made a price corrected counts the whole, and the
// status line says so. Through the main window on both engines, the books
// and every invoice's balance against their rebuild after each note.
//
// By hand (VAT 7 % added): ten pens sold at 6.00 = 60.00 + 4.20 = 64.20;
//   with 4 given back earlier (24.00 + 1.68 = 25.68), 6 are still held;
//   2.00 off each pen still held: 10 x 2.00 = 20.00 + 1.40 = 21.40, or 6 x 2.00 = 12.00 + 0.84 = 12.84

#include "NotesWindows.h"
#include "ZQMoney.h"

namespace ZQNotesTest {

class SalesNoteQuantitiesWindows : public NotesWindows {};

TEST_P(SalesNoteQuantitiesWindows, APriceCorrectedCountsEveryUnitItsInvoiceLineStillHoldsAndSaysSo)
{
    const struct {
        const char* name;
        const char* givenBack; // a goods-back note of the invoice before, its pens ("" none)
        const char* held;      // the pens the invoice line still holds
        double credited;       // the price note takes off the debt
    } cases[] = {{"the whole line", "", "10", 21.40}, {"what is left of it", "4", "6", 12.84}};
    const int qtyPoint = app().QtyPoint;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString invoice = sell({{"PEN", "", "10", "6"}}, false);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        N* f = nullptr;
        if (*c.givenBack) {
            const QString back = beginNote(kCustomerCredit, f);
            ASSERT_NE(f, nullptr);
            takeLine(f, 0, "PEN", invoice);
            typeCell(f->Grid(), N::ColQty, 0, QLatin1String(c.givenBack));
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {back}), 1) << told();
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
        const double before = debt(false);
        // Typed as goods given back, three of them; then the clerk sees it was the price.
        const QString no = beginNote(kCustomerCredit, f);
        ASSERT_NE(f, nullptr);
        takeLine(f, 0, "PEN", invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("3"));
        ASSERT_EQ(cellText(f, N::ColQty), MoneyType(3, qtyPoint)) << told();
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
        settle();
        const QString held = MoneyType(QString::fromLatin1(c.held).toDouble(), qtyPoint);
        EXPECT_EQ(cellText(f, N::ColQty), held) << "the pens still held; " << told();
        EXPECT_EQ(s(frame()->StatusBarText()),
                  s(ZQRes("NOTE_PRICE_QTY_OF_INVOICE").arg(1).arg(invoice, held, QStringLiteral("PCS"), MoneyType(3, qtyPoint))));
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("2"));
        EXPECT_EQ(cellText(f, N::ColAmount), MoneyType(2 * QString::fromLatin1(c.held).toDouble(), app().AmountPoint)) << told();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ? AND CauseType = 1"), {no}), 1) << told();
        EXPECT_EQ(money(QStringLiteral("SELECT TempQty FROM ZQCreditNoteSub WHERE DocNo = ?"), {no}), QString::fromLatin1(c.held) + ".00");
        EXPECT_NEAR(before - debt(false), c.credited, 0.005) << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
        expectRebuilt(c.name, {invoice}, {});
    }
}

ZQ_INSTANTIATE_DB_TEST(SalesNoteQuantitiesWindows);

} // namespace ZQNotesTest
