// Notes of part of a bill less a bill discount, on the customer's and the
// supplier's side: a note's part of the bill carries that part's share of the
// bill's discount, whichever note form, whichever kind (goods given back or a
// price corrected or raised) and whether the bill is named in the note's grid
// of bills or only on its goods line. An amount word is shared in proportion
// to the part's goods over the bill's; a percentage comes off as it stands.
// Every step through the main window on fixed days in December 2026; after
// each the books check finds the books agreeing with themselves.
//
// The company is the canned-fish wholesaler of its trials (the fish kept by
// the piece, a carton of 12 pieces), here billing and billed with VAT 7 %
// added to the price: VAT of an amount A is A x 7 % rounded to the satang.

#include "DiscountsVatIncludedTrial34Windows.h"

namespace ZQWholesalerMonthTrial20 {

class NotesOfDiscountedBillsWindows : public DiscountsVatIncludedTrial34Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        DiscountsVatIncludedTrial34Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET DefaultTaxType = 0"));
        Run(db, QStringLiteral("UPDATE ZQAR SET TaxType = 0 WHERE Code = ?"), {QString::fromLatin1(kCustomer)}, 1);
    }

    // A sales invoice on credit to the customer, dated the day given: cartons
    // of the fish at the price, less the bill's discount word typed in its
    // dialog; what it comes to, checked with its VAT. Its number.
    QString invoiceLessWord(int day, const char* cartons, const char* price, const char* word, const char* vat, double net)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = open<B>(B::kCommand);
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, dec(day));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), B::ColItem, 0, QString::fromLatin1(kFish));
        typeCell(f->Grid(), B::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), B::ColQty, 0, QLatin1String(cartons));
        typeCell(f->Grid(), B::ColPrice, 0, QLatin1String(price));
        typeBillDiscount(f, B::CMD_DISCOUNT, QLatin1String(word));
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_TAXAMOUNT).trimmed()), vat) << told();
        paySaleSaveAndClose(f, false, net, no);
        return no;
    }
    // The supplier's bill on credit under his tax invoice, dated the day
    // given, VAT added: cartons of the fish at the price, less the bill's
    // discount word typed in its dialog; its VAT checked. Its number.
    QString billLessWord(int day, const char* cartons, const char* price, const char* word, const char* vat)
    {
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeDate(f, P::IDC_DOCDATE, dec(day));
        typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_TAXTYPE), 0);
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kFish));
        typeCell(f->Grid(), P::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), P::ColQty, 0, QLatin1String(cartons));
        typeCell(f->Grid(), P::ColPrice, 0, QLatin1String(price));
        typeBillDiscount(f, P::CMD_DISCOUNT_WORD, QLatin1String(word));
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_TAXAMOUNT).trimmed()), vat) << told();
        save("ZQAPInvoice", no);
        close();
        return no;
    }

    // One note of the fish of a bill, as a clerk keys it.
    struct NoteCase {
        const char* what;
        bool supplier, debit;
        int kind;         // 0 goods given back (added), 1 the price corrected (raised)
        int bill;         // which of the test's bills
        bool inGrid;      // the bill named in the note's grid of bills too, not on its line only
        const char* qty;  // cartons
        const char* price; // typed where not empty (a price note's correction)
        const char* net;  // what the note comes to, VAT added
        QStringList voucher;
        double owed;      // what the partner's card shows after it
        Figures figures;
    };
    static const char* table(const NoteCase& c)
    {
        return c.supplier ? (c.debit ? "ZQDebitNote2" : "ZQStkRefund") : (c.debit ? "ZQDebitNote1" : "ZQCreditNote");
    }
    // The note opened from the menu, dated, of its kind, its bill named where
    // the case names it; its number into no.
    ZQNoteForm* beginCase(const NoteCase& c, const QString& bill, int day, QString& no)
    {
        using N = ZQNoteForm;
        const quint32 command = c.supplier ? (c.debit ? CPOFrmInvCreditNote::kCommand : CPOFrmStkRefund::kCommand)
                                           : (c.debit ? CBILLFrmArDeposit::kCommand : CBILLFrmInvCreditNote::kCommand);
        auto* n = qobject_cast<N*>(open(command));
        if (!n)
            return nullptr;
        no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(c.supplier ? kSupplier : kCustomer));
        typeDate(n, N::IDC_DOCDATE, dec(day));
        if (c.supplier)
            typeInto(n, N::IDC_TAXNO, QLatin1String(c.debit ? "DN-" : "CN-") + no);
        if (c.kind != 0) {
            ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(n->Kind().noteTypeId), c.kind);
            settle();
        }
        if (c.inGrid)
            typeCell(n->InvoiceGrid(), N::InvNo, 0, bill);
        return n;
    }
    // Each case keyed on its note, saved and closed, and checked.
    void keyNotes(const std::vector<NoteCase>& cases, const QStringList& bills, int firstDay)
    {
        using N = ZQNoteForm;
        int day = firstDay;
        for (const NoteCase& c : cases) {
            SCOPED_TRACE(c.what);
            QString no;
            auto* n = beginCase(c, bills[c.bill], day++, no);
            ASSERT_NE(n, nullptr);
            noteLine(n, 0, bills[c.bill], "CTN", c.qty, c.price);
            EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), c.net) << told();
            save(table(c), no);
            close();
            EXPECT_EQ(balancedVoucher(no), c.voucher) << told();
            EXPECT_EQ(c.supplier ? supplier(kSupplier) : owes(), c.owed) << told();
            expectFigures(c.figures, c.what);
            if (HasFatalFailure())
                return;
        }
    }
};

// The customer's side:
//   opening stock 600 pieces at 80.00 = 48,000.00 (1 December)
//   invoice A (2 December): 3 CTN at 1,200.00 = 3,600.00 less "36" = 3,564.00, VAT 249.48,
//     3,813.48; out 36 pieces at 2,880.00
//   invoice B (3 December): 2 CTN at 1,200.00 = 2,400.00 less "8%" 192.00 = 2,208.00, VAT
//     154.56, 2,362.56; out 24 pieces at 1,920.00; the customer owes 6,176.04
//   the notes (from 10 December), each of the fish in cartons:
//     A's price corrected by 60.00 on each of its 3: 180.00 less its share of the 36.00,
//       180 / 3,600 x 36 = 1.80: 178.20, VAT 12.47, 190.67 (the correction whole would be
//       192.60); A named in the grid of bills, then on the line only: the same
//     one of B's cartons back: 1,200.00 less 8 % = 1,104.00, VAT 77.28, 1,181.28 (with no bill
//       discount 1,284.00); 12 pieces back at their cost 960.00; named on the line only, then in
//       the grid: the same
//     A's price raised by 10.00 on each of its 3 (a debit note, on the line only): 30.00 less
//       30 / 3,600 x 36 = 0.30: 29.70, VAT 2.08, 31.78; the customer owes 3,463.92
//     A's price corrected with 1,300.00 typed before the invoice on the line: refused when the
//       invoice is typed (INCORRECT_CREDIT_PRICE) and set back to what is left of the 1,200.00,
//       1,080.00: 3,240.00 less 3,240 / 3,600 x 36 = 32.40: 3,207.60, VAT 224.53, 3,432.13;
//       the customer owes 3,813.48 - 2 x 190.67 + 31.78 - 3,432.13 = 31.79 (its VAT 249.48 given
//       back as 12.47 + 12.47 + 224.53 = 249.47, each note rounded on its own)
TEST_P(NotesOfDiscountedBillsWindows, ACustomersNotesOfPartOfADiscountedInvoiceTakeTheirShareOfItsDiscountOnEveryRoad)
{
    openingStock(QString::fromLatin1(kFish), 600, 80, dec(1));
    ASSERT_FALSE(HasFatalFailure());
    const QString a = invoiceLessWord(2, "3", "1200", "36", "249.48", 3813.48);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(balancedVoucher(a), (QStringList{"1130 3813.48", "1150 -2880.00", "2160 -249.48", "4100 -3564.00", "5100 2880.00"})) << told();
    expectFigures({564, 0, 0, 45120, 0, 0, 0}, "invoice A");
    const QString b = invoiceLessWord(3, "2", "1200", "8%", "154.56", 2362.56);
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(owes(), 6176.04);
    expectFigures({540, 0, 0, 43200, 0, 0, 0}, "invoice B");
    ASSERT_FALSE(HasFatalFailure());
    const QStringList priceCorrected{"1130 -190.67", "2160 12.47", "4100 178.20"};
    const QStringList cartonBack{"1130 -1181.28", "1150 960.00", "2160 77.28", "4100 1104.00", "5100 -960.00"};
    keyNotes({{"A's price corrected, A in the grid", false, false, 1, 0, true, "3", "60", "190.67", priceCorrected, 5985.37,
               {540, 0, 0, 43200, 0, 0, 0}},
              {"A's price corrected, on the line only", false, false, 1, 0, false, "3", "60", "190.67", priceCorrected, 5794.70,
               {540, 0, 0, 43200, 0, 0, 0}},
              {"a carton of B back, on the line only", false, false, 0, 1, false, "1", "", "1,181.28", cartonBack, 4613.42,
               {552, 0, 0, 44160, 0, 0, 0}},
              {"a carton of B back, B in the grid", false, false, 0, 1, true, "1", "", "1,181.28", cartonBack, 3432.14,
               {564, 0, 0, 45120, 0, 0, 0}},
              {"A's price raised, on the line only", false, true, 1, 0, false, "3", "10", "31.78",
               {"1130 31.78", "2160 -2.08", "4100 -29.70"}, 3463.92, {564, 0, 0, 45120, 0, 0, 0}}},
             {a, b}, 10);
    ASSERT_FALSE(HasFatalFailure());
    // A's price corrected once more, the price typed before the invoice on
    // the line: 1,300.00 is more than what is left of the carton's 1,200.00
    // after the two notes' 60.00 each; the invoice typed after refuses it and
    // sets it back to 1,080.00, and the note credits no more than that.
    SCOPED_TRACE("a price above the invoice's typed first");
    using N = ZQNoteForm;
    const NoteCase rest{"the rest of A's price", false, false, 1, 0, false, "3", "", "3,432.13",
                        {"1130 -3432.13", "2160 224.53", "4100 3207.60"}, 31.79, {564, 0, 0, 45120, 0, 0, 0}};
    QString no;
    auto* n = beginCase(rest, a, 20, no);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kFish));
    typeCell(n->Grid(), N::ColPrice, 0, QStringLiteral("1300"));
    ui().Clear();
    typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("CTN"));
    typeCell(n->Grid(), N::ColInvoice, 0, a);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("INCORRECT_CREDIT_PRICE")))) << told();
    typeCell(n->Grid(), N::ColQty, 0, QLatin1String(rest.qty));
    EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "1,080.00") << told();
    EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), rest.net) << told();
    ui().Clear();
    save(table(rest), no);
    close();
    EXPECT_EQ(balancedVoucher(no), rest.voucher) << told();
    EXPECT_EQ(owes(), rest.owed) << told();
    expectFigures(rest.figures, rest.what);
}

// The supplier's side:
//   bill 1 (4 December): 5 CTN at 600.00 = 3,000.00 less "50" = 2,950.00, VAT 206.50, 3,156.50;
//     in 60 pieces at 2,950.00 (49.1667 a piece)
//   its notes (from 5 December), each of one carton sent back: 600.00 less its share of the
//     50.00, 600 / 3,000 x 50 = 10.00: 590.00, VAT 41.30, 631.30 (the whole 50.00 off would be
//     550.00); out 12 pieces at what they came in at, 590.00; named in the grid of bills, then
//     on the line only: the same; left 36 pieces, 1,770.00, owed 1,893.90
//   bill 2 (8 December): 3 CTN at 1,000.00 = 3,000.00 less "36" = 2,964.00, VAT 207.48,
//     3,171.48; in 36 pieces: 72 pieces, 4,734.00; owed 5,065.38
//   its notes (from 9 December) of one carton's price: corrected by 70.00 less its share of the
//     36.00, 70 / 3,000 x 36 = 0.84: 69.16, VAT 4.84, 74.00 (the whole 36.00 off: 36.38); the
//     stock's value down by 69.16; in the grid, then on the line only; raised by 50.00 (a debit
//     note, on the line only) less 50 / 3,000 x 36 = 0.60: 49.40, VAT 3.46, 52.86
TEST_P(NotesOfDiscountedBillsWindows, ASuppliersNotesOfPartOfADiscountedBillTakeTheirShareOfItsDiscountOnEveryRoad)
{
    const QString bill1 = billLessWord(4, "5", "600", "50", "206.50");
    ASSERT_FALSE(bill1.isEmpty());
    EXPECT_EQ(balancedVoucher(bill1), (QStringList{"1150 2950.00", "1160 206.50", "2110 -3156.50"})) << told();
    EXPECT_EQ(supplier(kSupplier), 3156.50);
    expectFigures({60, 0, 0, 2950, 0, 0, 0}, "bill 1");
    ASSERT_FALSE(HasFatalFailure());
    const QStringList cartonBack{"1150 -590.00", "1160 -41.30", "2110 631.30"};
    keyNotes({{"a carton of bill 1 back, in the grid", true, false, 0, 0, true, "1", "", "631.30", cartonBack, 2525.20,
               {48, 0, 0, 2360, 0, 0, 0}},
              {"a carton of bill 1 back, on the line only", true, false, 0, 0, false, "1", "", "631.30", cartonBack, 1893.90,
               {36, 0, 0, 1770, 0, 0, 0}}},
             {bill1}, 5);
    ASSERT_FALSE(HasFatalFailure());
    const QString bill2 = billLessWord(8, "3", "1000", "36", "207.48");
    ASSERT_FALSE(bill2.isEmpty());
    EXPECT_EQ(supplier(kSupplier), 5065.38);
    expectFigures({72, 0, 0, 4734, 0, 0, 0}, "bill 2");
    ASSERT_FALSE(HasFatalFailure());
    const QStringList priceCorrected{"1150 -69.16", "1160 -4.84", "2110 74.00"};
    keyNotes({{"a carton's price of bill 2 corrected, in the grid", true, false, 1, 1, true, "1", "70", "74.00", priceCorrected, 4991.38,
               {72, 0, 0, 4664.84, 0, 0, 0}},
              {"a carton's price of bill 2 corrected, on the line only", true, false, 1, 1, false, "1", "70", "74.00", priceCorrected,
               4917.38, {72, 0, 0, 4595.68, 0, 0, 0}},
              {"a carton's price of bill 2 raised, on the line only", true, true, 1, 1, false, "1", "50", "52.86",
               {"1150 49.40", "1160 3.46", "2110 -52.86"}, 4970.24, {72, 0, 0, 4645.08, 0, 0, 0}}},
             {QString(), bill2}, 9);
}

ZQ_INSTANTIATE_DB_TEST(NotesOfDiscountedBillsWindows);

} // namespace ZQWholesalerMonthTrial20
