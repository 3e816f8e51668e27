// A note of a price corrected (kind 1) on a bill's line of flour, kept by the
// kilogram and bought or sold by the 25 kg bag too, where the clerk types the
// line's unit, quantity and price before the bill's number: the line keeps
// the unit its quantity and price were typed in, so that its unit, quantity,
// price and amount, and the stock's value it changes, are one figure.
// Through the main window on both engines, the books and the stock account
// against the stock after each note.
//
// By hand: 10 bags (250 kg) bought at 500.00 a bag (20.00 a kg) = 5,000.00,
// or sold at 600.00 a bag; 1.00 a kg on the 250 kg is 25.00 a bag on the 10
// bags: 250.00. The mill's price lowered: the flour on hand 4,750.00; raised:
// 5,250.00. Before, the line took the bill's unit under the quantity and
// price typed in the other: 250 bags at 1.00 (6,250 kg named), or 10 kg at
// 25.00.

#include "CBILLFrmInvCreditNote.h"
#include "CPOFrmInvCreditNote.h"
#include "ZQNoteForm.h"
#include "ZQProductionWindows.h"

namespace {

const char kMill[] = "V0001";
const char kCustomer[] = "C0001";
const char kFlour[] = "FLOUR";

class PriceNoteUnitsWindows : public ZQProductionWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, "BREAD", "ขนมปังปอนด์", "Bread loaf", 40, 0);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram'), ('BAG', 'Bag of 25 kg')"), {}, 1);
        AddRawGoods(db, kFlour, "แป้งสาลี", "Wheat flour", "KG", 1);
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'KG', 1, 1, 1), (?, 'BAG', 25, 1, 25)"),
            {QString::fromLatin1(kFlour), QString::fromLatin1(kFlour)}, 2);
    }
};

} // namespace

TEST_P(PriceNoteUnitsWindows, APriceNoteLineTypedInAnotherUnitThanItsBillsKeepsItsUnitQuantityAndPriceAsOne)
{
    using N = ZQNoteForm;
    const struct {
        const char* name;
        bool customer;                     // a customer's credit note, else the mill's note
        bool raised;                       // the mill's debit note, else a note lowering the price
        const char *billUnit, *billQty, *billPrice;
        // Typed on the note's line before the bill's number; a customer's
        // price corrected counts what its invoice line holds, not a quantity
        // typed: the 10 bags, 250 kg in the unit typed.
        const char *unit, *qty, *price;
        double moved;                      // what the note moves the flour's value by (a sale's leaves it)
    } cases[] = {
        {"the mill's note by the kilogram on a bill by the bag", false, false, "BAG", "10", "500", "KG", "250", "1", -250},
        {"the mill's note by the bag on a bill by the kilogram", false, false, "KG", "250", "20", "BAG", "10", "25", -250},
        {"the mill's price raised by the kilogram on a bill by the bag", false, true, "BAG", "10", "500", "KG", "250", "1", 250},
        {"a customer's note by the kilogram on a sale by the bag", true, false, "BAG", "10", "600", "KG", "250", "1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case buys its flour (the mill's bill, where the note is the mill's).
        const QString bought = purchaseLine(kMill, -2, kFlour, c.customer ? "BAG" : c.billUnit, c.customer ? "10" : c.billQty,
                                            c.customer ? "500" : c.billPrice);
        ASSERT_FALSE(bought.isEmpty()) << told();
        QString bill = bought;
        if (c.customer) {
            using B = CBILLFrmBilling;
            auto* s = beginSale(1, kCustomer, 0, bill);
            ASSERT_NE(s, nullptr);
            typeCell(s->Grid(), B::ColItem, 0, QString::fromLatin1(kFlour));
            typeCell(s->Grid(), B::ColUnit, 0, QString::fromLatin1(c.billUnit));
            typeCell(s->Grid(), B::ColQty, 0, QString::fromLatin1(c.billQty));
            typeCell(s->Grid(), B::ColPrice, 0, QString::fromLatin1(c.billPrice));
            save("ZQArInvoice", bill);
            close();
        }
        ZQConsumeStockQueue(db());
        const double before = stockValue(QString::fromLatin1(kFlour));
        QString no;
        N* f = nullptr;
        if (c.customer) {
            f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
            ASSERT_NE(f, nullptr);
            no = drawNumber(f, N::IDC_DOCNO);
            typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        } else {
            f = beginSupplierNote(c.raised, QString::fromLatin1(kMill), no, bill);
            ASSERT_NE(f, nullptr);
        }
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
        settle();
        if (c.customer)
            typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kFlour));
        typeCell(f->Grid(), N::ColUnit, 0, QString::fromLatin1(c.unit));
        typeCell(f->Grid(), N::ColQty, 0, QString::fromLatin1(c.qty));
        typeCell(f->Grid(), N::ColPrice, 0, QString::fromLatin1(c.price));
        typeCell(f->Grid(), N::ColInvoice, 0, bill);
        EXPECT_EQ(ZQFormFields::LineCode(*f->Grid(), N::ColUnit, 0), QLatin1String(c.unit)) << "the unit typed; " << told();
        EXPECT_EQ(f->Grid()->GetData(N::ColAmount, 0).trimmed(), QStringLiteral("250.00")) << told();
        const char* header = c.customer ? "ZQCreditNote" : c.raised ? "ZQDebitNote2" : "ZQStkRefund";
        save(header, no);
        close();
        expectSound(c.name);
        expectStockAccountHoldsTheStock(c.name);
        // The line names the 250 kg repriced, in the unit typed, at the price typed.
        const char* lines = c.customer ? "ZQCreditNoteSub" : c.raised ? "ZQDebitNoteSub2" : "ZQStkRefundSub";
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT UnitCode, TempQty, Price, Amount, TempQty * COALESCE(PackingRate1, 1) / COALESCE(PackingRate2, 1)"
                                           " FROM %1 WHERE DocNo = ?")
                                .arg(QLatin1String(lines)),
                            {no}));
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(QStringLiteral("%1 %2 at %3 = %4, %5 kg")
                      .arg(rs.GetFieldValue(1).trimmed())
                      .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                      .arg(rs.GetFieldValueDouble(3), 0, 'f', 2)
                      .arg(rs.GetFieldValueDouble(4), 0, 'f', 2)
                      .arg(rs.GetFieldValueDouble(5), 0, 'f', 2)
                      .toStdString(),
                  QStringLiteral("%1 %2.00 at %3.00 = 250.00, 250.00 kg").arg(QLatin1String(c.unit), QLatin1String(c.qty), QLatin1String(c.price)).toStdString())
            << told();
        rs.Close();
        EXPECT_NEAR(stockValue(QString::fromLatin1(kFlour)) - before, c.moved, 0.005) << "the stock's value moves by the note";
    }
}

ZQ_INSTANTIATE_DB_TEST(PriceNoteUnitsWindows);
