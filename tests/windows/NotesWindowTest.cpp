// The notes that correct invoices, as a clerk keys them through the main
// window: the customer's credit and debit notes against a sales invoice, the
// supplier's return and debit notes against a purchase, each invoice keyed
// through its own window first, at home and in dollars, with goods sold in
// boxes, goods with serial numbers and goods kept in lots. Every step is
// checked against a rebuild: the customer's and the supplier's debts, what
// each invoice has left to pay and to return, the stock, the serial register
// and the lots.

#include "CGLAutoProcess.h"
#include "NotesWindows.h"
#include "ZQHeldRows.h"
#include "ZQTestPicker.h"

namespace ZQNotesTest {

// --- a line held to its invoice line ---------------------------------------------------------------

// A note line taken from an invoice line may give back no more than the line
// sold or bought, counted in whatever unit the clerk keys, and at no more than
// its price: the cell refuses it at once and puts back what it held; 24
// pieces of 2 boxes are all of them and save.
TEST_P(NotesWindows, ALineTakenFromAnInvoiceIsHeldToItsQuantityAndPriceInAnyUnit)
{
    for (const NoteForm* n : {&kCustomerCredit, &kSupplierReturn})
        for (const bool foreign : {false, true}) {
            SCOPED_TRACE(std::string(n->name) + (foreign ? " in dollars" : " at home"));
            // Two boxes of twelve pens at 120 a box: 10 a pen.
            const QString invoice = n->supplier ? buy({{"BOXPEN", "BOX", "2", "120"}}, foreign)
                                                : sell({{"BOXPEN", "BOX", "2", "120"}}, foreign);
            ASSERT_FALSE(invoice.isEmpty()) << told();
            const double debtBefore = debt(n->supplier);
            N* f = nullptr;
            const QString no = beginNote(*n, f);
            ASSERT_NE(f, nullptr);
            takeLine(f, 0, "BOXPEN", invoice);
            EXPECT_EQ(cellText(f, N::ColUnit), "BOX") << told();
            if (foreign)
                noteInDollars(f);
            // In pieces: the price follows the unit.
            typeCell(f->Grid(), N::ColUnit, 0, QStringLiteral("PCS"));
            EXPECT_EQ(cellText(f, N::ColPrice), "10.00") << told();
            // A twenty-fifth piece is more than the two boxes.
            int at = mark();
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("25"));
            EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("NUM_ITEM_NOTMORE"))) << told();
            // The line is set back to the invoice line's.
            EXPECT_EQ(cellText(f, N::ColUnit), "BOX");
            EXPECT_EQ(cellText(f, N::ColQty), "2.00");
            EXPECT_EQ(cellText(f, N::ColPrice), "120.00");
            // Dearer than it was bought or sold.
            typeCell(f->Grid(), N::ColUnit, 0, QStringLiteral("PCS"));
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("24"));
            at = mark();
            typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("11"));
            EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("INCORRECT_CREDIT_PRICE"))) << told();
            EXPECT_EQ(cellText(f, N::ColPrice), "10.00");
            // All 24 pieces at 10: the whole line, saved.
            EXPECT_EQ(cellText(f, N::ColQty), "24.00");
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(money(QStringLiteral("SELECT CNQty FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->invoiceLines)), {invoice}),
                      "0.00")
                << "nothing is left to give back";
            // 240 and its VAT off the debt, kept in baht at the note's rate as the voucher is.
            EXPECT_NEAR(debtBefore - debt(n->supplier), foreign ? 7704.00 : 256.80, 0.005) << told();
            EXPECT_EQ(money(QStringLiteral("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = ?"), {no}), foreign ? "7704.00" : "256.80");
            EXPECT_EQ(money(QStringLiteral("SELECT SUM(HomeAmount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->lines)), {no}),
                      foreign ? "7200.00" : "240.00");
            expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{invoice}, n->supplier ? QStringList{invoice} : QStringList{});
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
}

// A note of a price corrected gives back at most the price sold or bought at,
// whether the clerk types the price before or after the invoice's number, and
// the save holds it too; goods given back whole are credited at what the whole
// invoice line came to, its discount of an amount included.
TEST_P(NotesWindows, ANoteCreditsNoMoreThanTheInvoiceLineWhateverTheOrderItIsTypedIn)
{
    for (const NoteForm* n : {&kCustomerCredit, &kSupplierReturn}) {
        SCOPED_TRACE(n->name);
        // Ten pens at 6: 60 and 4.20 VAT.
        const QString invoice = n->supplier ? buy({{"PEN", "", "10", "6"}}, false) : sell({{"PEN", "", "10", "6"}}, false);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        double before = debt(n->supplier);
        N* f = nullptr;
        QString no = beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
        settle();
        // The price first, then the invoice: the invoice line's price holds.
        typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("PEN"));
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("100"));
        int at = mark();
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("INCORRECT_CREDIT_PRICE"))) << told();
        EXPECT_EQ(cellText(f, N::ColPrice), "6.00") << told();
        // A price that came past the cells is refused at the save, put back, and nothing is stored.
        f->Grid()->SetData(QStringLiteral("100.00"), N::ColPrice, 0);
        at = mark();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("INCORRECT_CREDIT_PRICE"))) << told();
        EXPECT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_EQ(cellText(f, N::ColPrice), "6.00") << told();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_NEAR(before - debt(n->supplier), 64.20, 0.005) << told();
        EXPECT_GE(debt(n->supplier), 0.0);
        expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{invoice}, n->supplier ? QStringList{invoice} : QStringList{});
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();

        // Ten pens at 6 less 5: 55 and 3.85 VAT, all of it given back.
        exec(QStringLiteral("UPDATE ZQConfigurations SET DetailDiscount = 1"));
        const QString discounted = n->supplier ? buy({{"PEN", "", "10", "6", "5"}}, false) : sell({{"PEN", "", "10", "6", "5"}}, false);
        ASSERT_FALSE(discounted.isEmpty()) << told();
        ASSERT_EQ(money(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->invoiceLines)), {discounted}),
                  "55.00");
        before = debt(n->supplier);
        no = beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        takeLine(f, 0, "PEN", discounted);
        EXPECT_EQ(cellText(f, N::ColQty), "10.00") << told();
        EXPECT_EQ(cellText(f, N::ColAmount), "55.00") << told();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(money(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->lines)), {no}), "55.00");
        EXPECT_NEAR(before - debt(n->supplier), 58.85, 0.005) << told();
        expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{discounted},
                      n->supplier ? QStringList{discounted} : QStringList{});
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();

        // The same line given back in parts, 4 and then the 6 left: each part
        // takes its share of the 5 off, so that together they credit the 55.
        const QString inParts = n->supplier ? buy({{"PEN", "", "10", "6", "5"}}, false) : sell({{"PEN", "", "10", "6", "5"}}, false);
        ASSERT_FALSE(inParts.isEmpty()) << told();
        const struct {
            const char* qty;   // typed, or none: what is left
            const char* amount;
        } parts[] = {{"4", "22.00"}, {nullptr, "33.00"}};
        for (const auto& part : parts) {
            SCOPED_TRACE(part.qty ? part.qty : "the rest");
            before = debt(n->supplier);
            no = beginNote(*n, f);
            ASSERT_NE(f, nullptr);
            takeLine(f, 0, "PEN", inParts);
            if (part.qty)
                typeCell(f->Grid(), N::ColQty, 0, QString::fromLatin1(part.qty));
            EXPECT_EQ(cellText(f, N::ColAmount), part.amount) << told();
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(money(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->lines)), {no}), part.amount);
            EXPECT_NEAR(before - debt(n->supplier), QString::fromLatin1(part.amount).toDouble() * 1.07, 0.005) << told();
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
        expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{inParts}, n->supplier ? QStringList{inParts} : QStringList{});
    }
}

// Notes of a price corrected, one after another on the same invoice line,
// give back no more than it was sold or bought at between them: a later
// note offers what the earlier ones left of the price, and a price above it
// is set back to it. Two notes credited 3,210.00 and then 96.30 more on a
// sale of 3,210.00 (the clerks' soak, seed 2), the customer owing less than
// nothing for it.
TEST_P(NotesWindows, PriceNotesOneAfterAnotherCreditNoMoreThanTheInvoiceLineBetweenThem)
{
    for (const NoteForm* n : {&kCustomerCredit, &kSupplierReturn}) {
        SCOPED_TRACE(n->name);
        // Ten pens at 6: 60 and 4.20 VAT.
        const QString invoice = n->supplier ? buy({{"PEN", "", "10", "6"}}, false) : sell({{"PEN", "", "10", "6"}}, false);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        const double sold = debt(n->supplier);
        const struct {
            const char* typed;   // the price typed after the invoice
            const char* offered; // the price the line offers once the invoice is typed
            const char* kept;    // the price the note keeps
            bool refused;        // the price typed is above what is left
        } notes[] = {{"4", "6.00", "4.00", false}, {"5", "2.00", "2.00", true}};
        for (const auto& note : notes) {
            SCOPED_TRACE(std::string("typed ") + note.typed);
            const double before = debt(n->supplier);
            N* f = nullptr;
            const QString no = beginNote(*n, f);
            ASSERT_NE(f, nullptr);
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
            settle();
            takeLine(f, 0, "PEN", invoice);
            EXPECT_EQ(cellText(f, N::ColPrice), note.offered) << told();
            const int at = mark();
            typeCell(f->Grid(), N::ColPrice, 0, QString::fromLatin1(note.typed));
            EXPECT_EQ(shownSince(at).join('|').contains(ZQRes("INCORRECT_CREDIT_PRICE")), note.refused) << told();
            EXPECT_EQ(cellText(f, N::ColPrice), note.kept) << told();
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_NEAR(before - debt(n->supplier), 10 * QString::fromLatin1(note.kept).toDouble() * 1.07, 0.005) << told();
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
        // Between them the notes gave back the whole sale, and no more.
        EXPECT_NEAR(sold - debt(n->supplier), 64.20, 0.005) << told();
        expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{invoice}, n->supplier ? QStringList{invoice} : QStringList{});
    }
}

// A note of a price corrected on an invoice line with nothing left to credit,
// its goods all given back or its whole price taken off by an earlier note,
// would credit 0.00 (the clerks' soak, seed 2): the save refuses it, says
// why, puts the cursor on that line, and keeps nothing. The line of another
// invoice before it still has its 6.00 a pen to credit.
TEST_P(NotesWindows, APriceNoteOnALineWithNothingLeftToCreditIsRefusedAtTheSave)
{
    const struct {
        const char* name;
        int earlierType; // the earlier note: 0 goods given back, 1 a price corrected
        int column;      // where the cursor is put
    } cases[] = {{"goods all given back", 0, N::ColQty}, {"whole price credited", 1, N::ColPrice}};
    for (const NoteForm* n : {&kCustomerCredit, &kSupplierReturn})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(n->name) + ", " + c.name);
            auto invoice = [&] { return n->supplier ? buy({{"PEN", "", "10", "6"}}, false) : sell({{"PEN", "", "10", "6"}}, false); };
            const QString spent = invoice(), fresh = invoice();
            ASSERT_FALSE(spent.isEmpty() || fresh.isEmpty()) << told();
            N* f = nullptr;
            QString no = beginNote(*n, f);
            ASSERT_NE(f, nullptr);
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), c.earlierType);
            settle();
            takeLine(f, 0, "PEN", spent);
            EXPECT_EQ(cellText(f, N::ColAmount), "60.00") << told();
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
            const double before = debt(n->supplier);

            no = beginNote(*n, f);
            ASSERT_NE(f, nullptr);
            ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(f->Kind().noteTypeId), 1);
            settle();
            takeLine(f, 0, "PEN", fresh);
            takeLine(f, 1, "PEN", spent);
            EXPECT_EQ(cellText(f, N::ColAmount, 0), "60.00") << told();
            EXPECT_EQ(cellText(f, N::ColAmount, 1), "0.00") << told();
            const int at = mark();
            bar(ZQRecCmd::Save);
            EXPECT_TRUE(shownSince(at).join('|').contains(ZQRes("NOTE_LINE_NOTHING_LEFT_TO_CREDIT"))) << told();
            EXPECT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing is kept; " << told();
            EXPECT_EQ(f->Grid()->GetSelectRow(), 1) << "the cursor on the line with nothing left";
            EXPECT_EQ(f->Grid()->GetSelectCol(), c.column);
            EXPECT_NEAR(debt(n->supplier), before, 0.005);
            ui().Clear();
            ui().Answer(IDNO); // the note is dropped
            bar(ZQRecCmd::Close);
            ui().Clear();
            EXPECT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 0) << told();
            expectRebuilt(c.name, n->supplier ? QStringList{} : QStringList{spent, fresh},
                          n->supplier ? QStringList{spent, fresh} : QStringList{});
        }
}

// A zero-rated sale keeps its value in its tax record, whether its tax
// number was typed before or after its lines.
TEST_P(NotesWindows, AZeroRatedSaleKeepsItsValueInItsTaxRecord)
{
    using B = CBILLFrmBilling;
    auto* f = open<Form>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = newNumber(f);
    typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), 2);
    settle();
    const QString taxNo = f->GetDlgItemText(B::IDC_TAXNO).trimmed();
    ASSERT_FALSE(taxNo.isEmpty()) << "a sale proposes its tax number";
    keyLines(f, grid(f, B::IDC_GRID), B::ColItem, B::ColUnit, B::ColQty, B::ColPrice, B::ColDiscount, {{"PEN", "", "10", "6"}}, {}, {},
             false);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    ASSERT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ? AND TaxNo = ?"), {no, taxNo}), 1) << told();
    EXPECT_EQ(money(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), "60.00");
    EXPECT_EQ(money(QStringLiteral("SELECT BeforeTaxAmount + TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), "0.00");
    ZQConsumeStockQueue(db());
    expectBooksSound("the zero-rated sale");
}

// A document that charges or gives back VAT keeps it in its tax record: the
// bills and the notes of both sides without their tax number are refused with
// the reason and nothing is kept; a tax number another document carries is
// refused (a supplier's only for that supplier, whose tax invoice is claimed
// once); a supplier's bill whose prices include VAT and that has no tax
// invoice keeps the VAT in its goods and claims none.
TEST_P(NotesWindows, EveryDocumentThatChargesVatKeepsItsTaxRecordOrSaysWhy)
{
    exec(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
                        " VALUES ('S2', 'Supplier Two', 'Supplier Two', 1, 30, 7, '', '')"));
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    const QString takenIn = scalar(QStringLiteral("SELECT TaxNo FROM ZQInputTax WHERE DocNo = ?"), {purchase}).trimmed();
    const QString sale = sell({{"PEN", "", "2", "10"}}, false, {}, {}, QStringLiteral("OUT-1"));
    ASSERT_FALSE(takenIn.isEmpty());
    ASSERT_FALSE(HasFailure()) << told();
    const struct {
        const char* name;
        quint32 command;
        const NoteForm* note; // a note of the invoice of its side; else a bill of one pen at 100
        const char* party;
        const char* taxNo;    // "": rubbed out; "IN": the purchase's; "OUT": the sale's
        const char* refusal;  // the text key shown, or nothing when it is kept
    } cases[] = {
        {"purchase without its tax invoice", CPOFrmPurchase::kCommand, nullptr, "S1", "", "INPUT_VAT_WITHOUT_TAXNO"},
        {"debt set-up without its tax invoice", CPOFrmInvoiceReceive::kCommand, nullptr, "S1", "", "INPUT_VAT_WITHOUT_TAXNO"},
        {"sale without its tax number", CBILLFrmBilling::kCommand, nullptr, "C1", "", "VAT_WITHOUT_TAXNO"},
        {"purchase under a tax invoice claimed", CPOFrmPurchase::kCommand, nullptr, "S1", "IN", "DUPLICATE_TAXNO"},
        {"debt set-up under a tax invoice claimed", CPOFrmInvoiceReceive::kCommand, nullptr, "S1", "IN", "DUPLICATE_TAXNO"},
        // A new sale asks whether to draw the next number (No: none, refused).
        {"sale under a tax number used", CBILLFrmBilling::kCommand, nullptr, "C1", "OUT", "TAXNO_DUPLICATED_TRY"},
        {"another supplier's tax invoice of that number", CPOFrmPurchase::kCommand, nullptr, "S2", "IN", nullptr},
        {"supplier's return note without its number", kSupplierReturn.command, &kSupplierReturn, "S1", "", "NOTE_VAT_WITHOUT_TAXNO"},
        {"supplier's debit note without its number", kSupplierDebit.command, &kSupplierDebit, "S1", "", "NOTE_VAT_WITHOUT_TAXNO"},
        {"supplier's return note under a tax invoice claimed", kSupplierReturn.command, &kSupplierReturn, "S1", "IN", "DUPLICATE_TAXNO"},
        {"customer's credit note without its number", kCustomerCredit.command, &kCustomerCredit, "C1", "", "NOTE_VAT_WITHOUT_TAXNO"},
        {"customer's debit note under a tax number used", kCustomerDebit.command, &kCustomerDebit, "C1", "OUT", "DUPLICATE_TAXNO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = open<Form>(c.command);
        ASSERT_NE(f, nullptr);
        const QString no = newNumber(f);
        keyOnePen(f, c.command, c.note, c.party, purchase, sale);
        // What the clerk leaves in the tax number: nothing, or a number taken.
        const QString taxNo = qstrcmp(c.taxNo, "IN") == 0 ? takenIn : qstrcmp(c.taxNo, "OUT") == 0 ? QStringLiteral("OUT-1") : QString();
        retypeTaxNumber(f, taxNo);
        EXPECT_EQ(f->GetDlgItemText(1026).trimmed(), taxNo);
        const QString header = c.note ? QString::fromLatin1(c.note->header) : c.command == CBILLFrmBilling::kCommand
                                                                                  ? QStringLiteral("ZQArInvoice")
                                                                                  : QStringLiteral("ZQAPInvoice");
        const int shown = mark();
        if (c.refusal && qstrcmp(c.refusal, "TAXNO_DUPLICATED_TRY") == 0)
            ui().Answer(IDNO);
        bar(ZQRecCmd::Save);
        if (c.refusal) {
            EXPECT_TRUE(shownSince(shown).contains(ZQRes(c.refusal))) << told();
            EXPECT_EQ(count(header, QStringLiteral("DocNo = ?"), {no}), 0) << "nothing kept";
        } else {
            EXPECT_EQ(count(header, QStringLiteral("DocNo = ?"), {no}), 1) << told();
            EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ? AND TaxNo = ? AND ApCode = ?"), {no, taxNo, c.party}), 1);
        }
        ui().Clear();
        ui().Answer(IDNO); // the typed document is dropped, not kept
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // VAT-inclusive prices without a tax invoice: the pen costs what was paid, no VAT claimed.
    {
        using B = ZQBuyingFormView;
        auto* f = open<Form>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = newNumber(f);
        typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_TAXTYPE), 1);
        typeCell(grid(f, B::IDC_GRID), B::ColItem, 0, QStringLiteral("PEN"));
        typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("1"));
        typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("107"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(money(QStringLiteral("SELECT TaxAmount FROM ZQAPInvoice WHERE DocNo = ?"), {no}), "0.00");
        EXPECT_EQ(money(QStringLiteral("SELECT BeforeTaxAmount FROM ZQAPInvoice WHERE DocNo = ?"), {no}), "107.00");
        EXPECT_EQ(money(QStringLiteral("SELECT NetAmount FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}), "107.00");
        EXPECT_EQ(voucher(no), (QStringList{"1140 107.00", "2100 -107.00"}));
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    ZQConsumeStockQueue(db());
    expectBooksSound("after the documents refused and kept");
}

// A tax number is checked once, by the save inside its unit of work under
// the number's own lock: one another clerk gives meanwhile (a tax record
// written after the clerk typed it) is refused there with the form's message
// and the cursor back in the tax-number field, nothing kept; a supplier's is
// taken only for that supplier.
TEST_P(NotesWindows, ATaxNumberGivenElsewhereMeanwhileIsRefusedInsideTheSaveWithTheCursorInItsField)
{
    exec(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, Discount, DetailDiscount)"
                        " VALUES ('S2', 'Supplier Two', 'Supplier Two', 1, 30, 7, '', '')"));
    const QString purchase = buy({{"PEN", "", "10", "6"}}, false);
    const QString sale = sell({{"PEN", "", "2", "10"}}, false);
    ASSERT_FALSE(HasFailure()) << told();
    const struct {
        const char* name;
        quint32 command;
        const NoteForm* note; // a note of the invoice of its side; else a bill of one pen at 100
        const char* party;
        const char* holder;   // the supplier whose tax record takes the number meanwhile; "" a customer's document
        bool refused;
    } cases[] = {
        {"sale", CBILLFrmBilling::kCommand, nullptr, "C1", "", true},
        {"customer's debit note", kCustomerDebit.command, &kCustomerDebit, "C1", "", true},
        {"purchase", CPOFrmPurchase::kCommand, nullptr, "S1", "S1", true},
        {"supplier's return note", kSupplierReturn.command, &kSupplierReturn, "S1", "S1", true},
        {"purchase of a number another supplier gave", CPOFrmPurchase::kCommand, nullptr, "S1", "S2", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString taxNo = QStringLiteral("LATE-%1").arg(++n);
        auto* f = open<Form>(c.command);
        ASSERT_NE(f, nullptr);
        const QString no = newNumber(f);
        const bool bill = c.command == CBILLFrmBilling::kCommand;
        keyOnePen(f, c.command, c.note, c.party, purchase, sale);
        retypeTaxNumber(f, taxNo);
        // Another clerk's document takes the number after it was typed.
        if (*c.holder)
            exec(QStringLiteral("INSERT INTO ZQInputTax (DocNo, SaveFrom, TaxNo, ApCode, IsCancel) VALUES ('ELSEWHERE', 1, ?, ?, 0)"),
                 {taxNo, QString::fromLatin1(c.holder)});
        else
            exec(QStringLiteral("INSERT INTO ZQOutputTax (DocNo, SaveFrom, TaxNo, ArCode) VALUES ('ELSEWHERE', 9, ?, 'C2')"), {taxNo});
        f->GotoDlgCtrl(c.note ? int(N::IDC_ARCODE) : bill ? int(CBILLFrmBilling::IDC_ARCODE) : int(ZQBuyingFormView::IDC_SUPPLIER));
        settle();
        const QString header = c.note ? QString::fromLatin1(c.note->header) : bill ? QStringLiteral("ZQArInvoice") : QStringLiteral("ZQAPInvoice");
        const int shown = mark();
        ZQLogStatements(db(), true);
        bar(ZQRecCmd::Save);
        // Where the save read the number: once, after its unit began.
        int reads = 0, readOutside = 0;
        bool inUnit = false;
        for (const ZQLoggedStatement& st : ZQLoggedStatements(db())) {
            const QString sql = st.sql.simplified();
            if (sql.startsWith(QLatin1String("BEGIN")))
                inUnit = true;
            else if (sql.startsWith(QLatin1String("COMMIT")) || sql.startsWith(QLatin1String("ROLLBACK")))
                inUnit = sql.startsWith(QLatin1String("ROLLBACK TO"));
            else if (sql.startsWith(QLatin1String("SELECT")) && sql.contains(QLatin1String("TaxNo = ?"))
                     && (sql.contains(QLatin1String("FROM ZQOutputTax")) || sql.contains(QLatin1String("FROM ZQInputTax")))) {
                ++reads;
                readOutside += inUnit ? 0 : 1;
            }
        }
        ZQLogStatements(db(), false);
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(readOutside, 0) << "the form read the tax number before the save";
        if (c.refused) {
            EXPECT_TRUE(shownSince(shown).contains(ZQRes("DUPLICATE_TAXNO"))) << told();
            EXPECT_EQ(count(header, QStringLiteral("DocNo = ?"), {no}), 0) << "nothing kept";
            QWidget* field = f->GetDlgItem(1026);
            EXPECT_TRUE(field && (field == QApplication::focusWidget() || field->isAncestorOf(QApplication::focusWidget())))
                << "the cursor is not in the tax number";
        } else {
            EXPECT_EQ(count(header, QStringLiteral("DocNo = ?"), {no}), 1) << told();
        }
        ui().Clear();
        ui().Answer(IDNO); // the typed document is dropped, not kept
        bar(ZQRecCmd::Close);
        ui().Clear();
        exec(QStringLiteral("DELETE FROM ZQInputTax WHERE DocNo = 'ELSEWHERE'"));
        exec(QStringLiteral("DELETE FROM ZQOutputTax WHERE DocNo = 'ELSEWHERE'"));
    }
    ZQConsumeStockQueue(db());
    expectBooksSound("after the documents refused and kept");
}

// --- serial numbers and lots -----------------------------------------------------------------------

// Goods with serial numbers and lots come back on a credit note only with
// their numbers, as many as the line gives back, and with the lot they come
// back into; the dialog that is missing opens at the line. Goods sent out
// again on a debit note take numbers and lots in stock; a credit note whose
// numbers have moved on since is not deleted.
TEST_P(NotesWindows, SerialNumbersAndLotsGoWithTheCustomersNotesLineByLine)
{
    app().IsSerialMode = app().IsLotMode = 1;
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1")); // the clerk names every lot
    const QString purchase =
        buy({{"PHONE", "", "3", "600"}, {"INK", "", "10", "20"}}, false, {"P1", "P2", "P3"}, QStringLiteral("L1"));
    ASSERT_EQ(serial("P1"), "0|WH1|S1") << told();
    ASSERT_EQ(lotsMoved(purchase, Purchase), QStringList{"in|L1|10"}) << told();
    const QString invoice = sell({{"PHONE", "", "2", "1000"}, {"INK", "", "4", "40"}}, false, {"P1", "P2"}, QStringLiteral("L1"));
    ASSERT_EQ(serial("P1"), "2|WH1|S1") << "sold; " << told();
    ASSERT_EQ(lotsMoved(invoice, Sale), QStringList{"out|L1|4"}) << told();
    expectRebuilt("after the sale", {invoice}, {purchase});

    // One phone and two bottles of ink back.
    N* f = nullptr;
    const QString credit = beginNote(kCustomerCredit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PHONE", invoice);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    takeLine(f, 1, "INK", invoice);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("2"));
    // No serial number: the line is named, nothing is kept, and the serial dialog opens: the clerk gives the number.
    const auto saveRefused = [&](const QString& message, const std::function<void()>& answer) {
        ui().Clear();
        answer();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(message)) << told();
        EXPECT_TRUE(ui().AllAnswersUsed()) << "the line's dialog opened; " << told();
        EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {credit}), 0);
    };
    const QString phoneLine = QStringLiteral("%1 %2 1 ").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"));
    saveRefused(phoneLine + ZQRes("NOT_SPECIFY_SERIAL"), [&] { answerSerials({"P1"}); });
    // Two phones back with one number.
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
    saveRefused(phoneLine + ZQRes("SPECIFY_NOTEQUAL_SERIAL"), [&] { ui().AnswerModal(IDCANCEL); });
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    // The ink names no lot to come back into.
    saveRefused(QStringLiteral("%1 INK %2 2 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SET_LOT")),
                [&] { answerLotIn(QStringLiteral("L2")); });
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {credit}), 1) << told();
    EXPECT_EQ(serial("P1"), "0|WH1|S1") << "back in stock";
    EXPECT_EQ(serial("P2"), "2|WH1|S1");
    EXPECT_EQ(lotsMoved(credit, CustomerCredit), QStringList{"in|L2|2"});
    expectRebuilt("after the credit note", {invoice}, {purchase});
    {
        const QString page = printLines("creditnote.wfm", credit, {"ITEMCODE", "LOTNUMBER", "LOTNUMBER2"});
        EXPECT_TRUE(page.contains(QStringLiteral("INKL2L2"))) << s(page);
    }
    ui().Clear();
    bar(ZQRecCmd::Close);

    // The phone that came back goes out again on a debit note, with ink of the lot it came back into.
    const QString debitNo = beginNote(kCustomerDebit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PHONE", invoice);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    takeLine(f, 1, "INK", invoice);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("1"));
    answerSerials({"P1"});
    f->Grid()->Select(N::ColItem, 0);
    formKey(f, Qt::Key_F9, Qt::ControlModifier);
    // A bottle from the lot of two that came back, then three wanted of it.
    answerLotOut(QStringLiteral("L2"));
    f->Grid()->Select(N::ColItem, 1);
    formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("3"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("Lot No. [L2] %1").arg(ZQRes("STOCK_NOT_ENOUGHLIST")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQDebitNote1"), QStringLiteral("DocNo = ?"), {debitNo}), 0);
    ui().Clear();
    answerLotOut(QStringLiteral("L1"));
    f->Grid()->Select(N::ColItem, 1);
    formKey(f, Qt::Key_F9, Qt::ShiftModifier);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQDebitNote1"), QStringLiteral("DocNo = ?"), {debitNo}), 1) << told();
    EXPECT_EQ(serial("P1"), "2|WH1|S1") << "sold again";
    EXPECT_EQ(lotsMoved(debitNo, CustomerDebit), QStringList{"out|L1|3"});
    expectRebuilt("after the debit note", {invoice}, {purchase});
    ui().Clear();
    bar(ZQRecCmd::Close);

    // The credit note's phone has moved on: the note stays.
    f = open<N>(kCustomerCredit.command);
    ASSERT_NE(f, nullptr);
    find(credit);
    ASSERT_EQ(shownNo(f), credit) << told();
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {credit}), 1) << told();
    EXPECT_TRUE(ui().Messages().join('|').contains(ZQRes("CANNOT_DELETE_SERIALSTATUS"))) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectRebuilt("after the refused delete", {invoice}, {purchase});
}

// A note that only changes the price of goods on an invoice ("the price was
// wrong") moves no goods, so it moves no lot on either side, even where the
// clerk names every lot: the window asks for none, says why when the clerk
// asks for the lot dialog, and the note writes no lot row; the ink's lots
// still add up to its stock (10 bought into L1, 4 sold from it: 6).
TEST_P(NotesWindows, APriceOnlyNoteOfALotItemMovesNoLotOnEitherSide)
{
    app().IsLotMode = 1;
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1")); // the clerk names every lot
    const QString purchase = buy({{"INK", "", "10", "20"}}, false, {}, QStringLiteral("L1"));
    ASSERT_EQ(lotsMoved(purchase, Purchase), QStringList{"in|L1|10"}) << told();
    const QString invoice = sell({{"INK", "", "4", "40"}}, false, {}, QStringLiteral("L1"));
    ASSERT_EQ(lotsMoved(invoice, Sale), QStringList{"out|L1|4"}) << told();
    const struct {
        const NoteForm* note;
        Kind kind;
    } cases[] = {
        {&kCustomerCredit, CustomerCredit},
        {&kCustomerDebit, CustomerDebit},
        {&kSupplierReturn, SupplierReturn},
        {&kSupplierDebit, SupplierDebit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        N* f = nullptr;
        const QString no = beginPriceNote(*c.note, f, "INK", c.note->supplier ? purchase : invoice);
        ASSERT_NE(f, nullptr);
        ui().Clear();
        f->Grid()->Select(N::ColItem, 0);
        formKey(f, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_TRUE(ui().Messages().contains(ZQRes("NOTE_LINE_NO_LOT"))) << told();
        ui().Clear();
        ui().AnswerModal(IDCANCEL); // a lot dialog the save should not open
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QLatin1String(c.note->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_FALSE(ui().AllAnswersUsed()) << "the save asked for a lot; " << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(lotsMoved(no, c.kind), QStringList{}) << told();
        EXPECT_EQ(count(QLatin1String(c.note->lines), QStringLiteral("DocNo = ? AND COALESCE(LotNumber, '') <> ''"), {no}), 0)
            << "the note's line names a lot";
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'INK'")), 6, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = 'INK'")), 6, 0.005)
            << "the lots do not add up to the stock";
    }
    expectRebuilt("after the price notes", {invoice}, {purchase});
}

// The supplier's notes: a goods receipt waiting for its invoice is no invoice
// to name; each note keeps its own header, line and exchange details, in the
// supplier's money; goods sent back go with the numbers and the lot they
// were bought with, goods added bring new ones; a debit note tells every
// missing field of its head at once. The clerk chooses every lot (where
// the program chooses, a line naming none is saved: LotsWindows).
TEST_P(NotesWindows, TheSuppliersNotesKeepTheirOwnDetailsSerialsAndLotsAndNameNoGoodsReceipt)
{
    app().IsSerialMode = app().IsLotMode = 1;
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1"));
    const QString receipt = buy({{"PEN", "", "5", "6"}}, false, {}, {}, CPOFrmGoodsReceive::kCommand);
    const QString purchase = buy({{"PHONE", "", "3", "20"}, {"INK", "", "10", "1"}}, true, {"P1", "P2", "P3"}, QStringLiteral("L1"));
    ASSERT_FALSE(receipt.isEmpty());
    ASSERT_FALSE(purchase.isEmpty());

    // The receipt is refused on an invoice line and on a goods line.
    ASSERT_NE(receipt, purchase);
    N* f = nullptr;
    beginNote(kSupplierReturn, f);
    ASSERT_NE(f, nullptr);
    ui().Clear();
    typeCell(f->InvoiceGrid(), N::InvNo, 0, receipt);
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_FOUND_INVOICENO_AP")}) << told();
    EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvNo, 0).trimmed(), "") << told();
    ui().Clear();
    takeLine(f, 0, "PEN", receipt);
    EXPECT_EQ(cellText(f, N::ColInvoice), "") << told();
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("NOT_FOUND_INVOICENO_AP")}) << told();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ASSERT_EQ(windowCount(), 0) << told();

    const QString back = beginNote(kSupplierReturn, f);
    ASSERT_NE(f, nullptr);
    typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("PHONE"));
    typeCell(f->Grid(), N::ColInvoice, 0, purchase);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    takeLine(f, 1, "INK", purchase);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("4"));
    noteInDollars(f);
    // The goods line's details (547) and the invoice line's exchange (262) open from their rows.
    ui().Clear();
    ui().AnswerModal(IDCANCEL);
    rowCommand(f->Grid(), 0);
    ui().AnswerModal(IDCANCEL);
    rowCommand(f->InvoiceGrid(), 0);
    EXPECT_EQ(modalsShown(), (QStringList{"CPODlgOtherDetailStkRefund", "CBILLDlgExchangeAdjust"})) << told();
    // Sent back without its number, then without its lot: each line is named and its dialog opens.
    ui().Clear();
    answerSerials({"P2"});
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("%1 %2 1 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SPECIFY_SERIAL"))))
        << told();
    ui().Clear();
    answerLotOut(QStringLiteral("L1"));
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("%1 INK %2 2 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SET_LOT"))))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {back}), 0);
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {back}), 1) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQStkRefund WHERE DocNo = ?"), {back}), "USD");
    EXPECT_NE(serial("P2"), "0|WH1|S1") << "sent back";
    EXPECT_EQ(serial("P1"), "0|WH1|S1");
    EXPECT_EQ(lotsMoved(back, SupplierReturn), QStringList{"out|L1|4"});
    // One phone and four bottles at 20 and 1 dollar, with VAT, off the debt; in baht at 30 in the books.
    EXPECT_EQ(money(QStringLiteral("SELECT NetDebtAmount FROM ZQStkRefund WHERE DocNo = ?"), {back}), "25.68");
    EXPECT_EQ(money(QStringLiteral("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = ?"), {back}), "770.40");
    expectRebuilt("after the return note", {}, {purchase});
    ui().Clear();
    bar(ZQRecCmd::Close);

    // A debit note with its number and supplier emptied: both are told before the refusal.
    const QString added = beginNote(kSupplierDebit, f);
    ASSERT_NE(f, nullptr);
    typeInto(f, N::IDC_DOCNO, QString());
    typeInto(f, N::IDC_ARCODE, QString());
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().Messages(), (QStringList{ZQRes("CANNOT_SAVE_NOTDOCNO"), ZQRes("CANNOT_SAVE_NOTAPCODE")})) << told();
    typeInto(f, N::IDC_DOCNO, added);
    typeInto(f, N::IDC_ARCODE, QStringLiteral("S1"));
    typeInto(f, N::IDC_TAXNO, QStringLiteral("T-") + added);
    // Two more phones and a bottle: new numbers, a new lot.
    takeLine(f, 0, "PHONE", purchase);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
    takeLine(f, 1, "INK", purchase);
    typeCell(f->Grid(), N::ColQty, 1, QStringLiteral("1"));
    noteInDollars(f);
    ui().Clear();
    ui().AnswerModal(IDCANCEL);
    rowCommand(f->Grid(), 0);
    EXPECT_EQ(modalsShown(), QStringList{"CPODlgOtherDetailCN"}) << told();
    ui().Clear();
    answerSerials({"P8", "P9"});
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("%1 %2 1 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SPECIFY_SERIAL"))))
        << told();
    ui().Clear();
    answerLotIn(QStringLiteral("L3"));
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(QStringLiteral("%1 INK %2 2 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SET_LOT"))))
        << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQDebitNote2"), QStringLiteral("DocNo = ?"), {added}), 1) << told();
    EXPECT_EQ(serial("P9"), "0|WH1|S1") << "in stock";
    EXPECT_EQ(lotsMoved(added, SupplierDebit), QStringList{"in|L3|1"});
    EXPECT_EQ(money(QStringLiteral("SELECT SUM(Credit) FROM ZQTransSub WHERE DocNo = ?"), {added}), "1316.10");
    expectRebuilt("after the debit note", {}, {purchase});
    // Its print names the lot of its line.
    {
        const QString page = printLines("supplierdebitnote.wfm", added, {"ITEMCODE", "LOTNUMBER", "LOTNUMBER2"});
        EXPECT_TRUE(page.contains(QStringLiteral("INKL3L3"))) << s(page);
    }
    ui().Clear();
    bar(ZQRecCmd::Close);
}

// The supplier's notes answer their own keys wherever the focus is: F2
// the voucher lines, F3 the input tax, F5 each note's header details; Ctrl+F2
// is the goods line's stock on the return note, whose goods leave, and the
// voucher lines on the debit note, whose goods come in.
TEST_P(NotesWindows, TheSuppliersNotesKeysOpenTheirOwnDialogs)
{
    const QString purchase = buy({{"PEN", "", "5", "6"}}, false);
    ASSERT_FALSE(purchase.isEmpty()) << told();
    const struct {
        const NoteForm* note;
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* opens;
    } cases[] = {
        {&kSupplierReturn, "F2 the voucher lines", Qt::Key_F2, Qt::NoModifier, "CLIBDlgAccount"},
        {&kSupplierReturn, "Ctrl+F2 the line's stock", Qt::Key_F2, Qt::ControlModifier, "CMyDlgShowBalance"},
        {&kSupplierReturn, "F3 the input tax", Qt::Key_F3, Qt::NoModifier, "CLIBDlgSetListTax"},
        {&kSupplierReturn, "F5 the header details", Qt::Key_F5, Qt::NoModifier, "CPODlgDetailOtherStkRefund"},
        {&kSupplierDebit, "Ctrl+F2 the voucher lines", Qt::Key_F2, Qt::ControlModifier, "CLIBDlgAccount"},
        {&kSupplierDebit, "F3 the input tax", Qt::Key_F3, Qt::NoModifier, "CLIBDlgSetListTax"},
        {&kSupplierDebit, "F5 the header details", Qt::Key_F5, Qt::NoModifier, "CPODlgDetailOtherCN"},
    };
    for (const NoteForm* n : {&kSupplierReturn, &kSupplierDebit}) {
        SCOPED_TRACE(n->name);
        N* f = nullptr;
        beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        takeLine(f, 0, "PEN", purchase);
        for (const auto& c : cases) {
            if (c.note != n)
                continue;
            SCOPED_TRACE(c.name);
            f->Grid()->Select(N::ColItem, 0);
            ui().Clear();
            ui().AnswerModal(IDCANCEL);
            formKey(f, c.key, c.modifiers);
            EXPECT_EQ(modalsShown(), QStringList{QString::fromLatin1(c.opens)}) << told();
        }
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// --- the stock a debit note sends out, the totals tool ------------------------------------------------

// A debit note's quantity that the stock does not cover asks at once, when
// the company refuses a shortage: No keeps the quantity, Yes opens the stock
// of the item by place and, with nothing picked there, empties it. Saving
// prints no warning of a text left without its value.
TEST_P(NotesWindows, ADebitNoteAsksAtTheCellWhenTheStockDoesNotCoverItsQuantity)
{
    app().ItemWarehouseRestriction = 2;
    const QString purchase = buy({{"PEN", "", "5", "6"}}, false);
    const QString invoice = sell({{"PEN", "", "3", "10"}}, false);
    N* f = nullptr;
    const QString no = beginNote(kCustomerDebit, f);
    ASSERT_NE(f, nullptr);
    takeLine(f, 0, "PEN", invoice);
    // Two pens are left in stock.
    ui().Clear();
    ui().Answer(IDNO);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("4"));
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("STOCK_NOT_ENOUGH")}) << told();
    EXPECT_EQ(cellText(f, N::ColQty), "4.00");
    ui().Clear();
    ui().Answer(IDYES);
    ui().AnswerModal(IDCANCEL);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("5"));
    EXPECT_EQ(ui().Messages(), QStringList{ZQRes("STOCK_NOT_ENOUGH")}) << told();
    EXPECT_EQ(modalsShown(), QStringList{"CMyDlgShowBalance"}) << told();
    EXPECT_EQ(cellText(f, N::ColQty), "");
    ui().Clear();
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    // The save, watched for the toolkit's warnings.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg)
            warnings << text;
    });
    bar(ZQRecCmd::Save);
    qInstallMessageHandler(previous);
    ASSERT_EQ(count(QStringLiteral("ZQDebitNote1"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_TRUE(warnings.filter(QStringLiteral("QString::arg")).isEmpty()) << s(warnings.join('\n'));
    expectRebuilt("after the debit note", {invoice}, {purchase});
    ui().Clear();
    bar(ZQRecCmd::Close);
}

// A debit note that names a bill and adds to it before any goods are keyed
// shows the bill at what it comes to with the addition, and keeps that when
// saved so: the bill as it was, the amount added, and the two together.
TEST_P(NotesWindows, ADebitNoteNamingABillStandsAtWhatTheBillComesToBeforeItsGoods)
{
    for (const NoteForm* n : {&kCustomerDebit, &kSupplierDebit}) {
        SCOPED_TRACE(n->name);
        const QString invoice = n->supplier ? buy({{"PEN", "", "10", "10"}}, false) : sell({{"PEN", "", "10", "10"}}, false);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        N* f = nullptr;
        beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
        const auto shown = [f](int col) { return s(f->InvoiceGrid()->GetData(col, 0).trimmed()); };
        EXPECT_EQ(shown(N::InvOld), "107.00") << told();
        EXPECT_EQ(shown(N::InvDiff), "107.00");
        EXPECT_EQ(shown(N::InvTrue), "214.00") << "the bill with what the note adds";
        typeCell(f->InvoiceGrid(), N::InvDiff, 0, QStringLiteral("53.50"));
        EXPECT_EQ(shown(N::InvTrue), "160.50");
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

// A customer's note lists only the invoices it takes, by the one rule its
// line keeps: an invoice of the point of sale is neither offered by the
// note's invoice list nor taken when its number is typed; the clerk's own
// invoice is both.
TEST_P(NotesWindows, AnInvoiceOfThePointOfSaleIsNeitherListedNorTakenByACustomersNote)
{
    const QString own = sell({{"PEN", "", "2", "10"}}, false);
    const QString shop = sell({{"PEN", "", "3", "10"}}, false);
    ASSERT_FALSE(shop.isEmpty()) << told();
    // As the point of sale keeps its invoices, posted under its own source:
    // settled at the till, so no debt of the customer, its money in cash.
    exec(QStringLiteral("UPDATE ZQAR SET DebtAmount = DebtAmount - (SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = ?),"
                        " DebtLimitBal = DebtLimitBal + (SELECT NetDebtAmount FROM ZQArInvoice WHERE DocNo = ?) WHERE Code = 'C1'"),
         {shop, shop});
    exec(QStringLiteral("UPDATE ZQArInvoice SET PosStatus = 1 WHERE DocNo = ?"), {shop});
    exec(QStringLiteral("UPDATE ZQTrans SET Source = -1 WHERE DocNo = ? AND Source = 6"), {shop});
    exec(QStringLiteral("UPDATE ZQTransSub SET Source = -1, AccountCode = CASE WHEN AccountCode = '1130' THEN '1100' ELSE AccountCode END"
                        " WHERE DocNo = ? AND Source = 6"),
         {shop});
    {
        CGLAutoProcess balances(&db());
        balances.SetAmountDecimals(2);
        ASSERT_EQ(balances.RebuildAll(), 1) << balances.GetLastError().toStdString();
    }
    for (const NoteForm* n : {&kCustomerCredit, &kCustomerDebit}) {
        SCOPED_TRACE(n->name);
        N* f = nullptr;
        beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        ui().Clear();
        QStringList shown;
        CBInputListWnd* g = f->InvoiceGrid();
        g->setFocus();
        g->Select(N::InvNo, 0);
        settle();
        if (n->credit)
            answerPopup(0); // the invoices
        AnswerPicker(ui(), {}, &shown);
        key(Qt::Key_F4);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_TRUE(shown.contains(own)) << shown.join(' ').toStdString();
        EXPECT_FALSE(shown.contains(shop)) << "the form does not take it; " << shown.join(' ').toStdString();
        ui().Clear();
        typeCell(g, N::InvNo, 0, shop);
        EXPECT_EQ(g->GetData(N::InvNo, 0).trimmed(), "") << told();
        typeCell(g, N::InvNo, 0, own);
        EXPECT_EQ(g->GetData(N::InvNo, 0).trimmed(), own) << told();
        ui().Clear();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    expectRebuilt("the notes closed", {own, shop}, {});
}

// On an invoice that sold (or bought) the item in boxes on one line and in
// pieces on another, a goods line in pieces takes the pieces line: 4 pieces
// at 11.00 (44.00), not the box line's 10.00 a piece (40.00); a line in
// boxes takes the box line. Saved, each invoice line has that much less left
// to give back, and the debt falls by the note.
TEST_P(NotesWindows, AGoodsLineTakesTheInvoiceLineOfTheUnitTheClerkChose)
{
    for (const NoteForm* n : {&kCustomerCredit, &kSupplierReturn}) {
        SCOPED_TRACE(n->name);
        const std::vector<Line> lines{{"BOXPEN", "BOX", "2", "120"}, {"BOXPEN", "PCS", "6", "11"}};
        const QString invoice = n->supplier ? buy(lines, false) : sell(lines, false);
        ASSERT_FALSE(invoice.isEmpty()) << told();
        const double debtBefore = debt(n->supplier);
        N* f = nullptr;
        const QString no = beginNote(*n, f);
        ASSERT_NE(f, nullptr);
        const struct {
            const char* unit;
            const char* qty;
            const char* price;
            const char* amount;
        } keyed[] = {{"PCS", "4", "11.00", "44.00"}, {"BOX", "1", "120.00", "120.00"}};
        for (int row = 0; row < 2; ++row) {
            typeCell(f->Grid(), N::ColItem, row, QStringLiteral("BOXPEN"));
            typeCell(f->Grid(), N::ColUnit, row, QString::fromLatin1(keyed[row].unit));
            typeCell(f->Grid(), N::ColQty, row, QString::fromLatin1(keyed[row].qty));
            typeCell(f->Grid(), N::ColInvoice, row, invoice);
            EXPECT_EQ(s(cellText(f, N::ColUnit, row)), keyed[row].unit) << told();
            EXPECT_EQ(s(cellText(f, N::ColPrice, row)), keyed[row].price) << told();
            EXPECT_EQ(s(cellText(f, N::ColAmount, row)), keyed[row].amount) << told();
        }
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(rows(QStringLiteral("SELECT UnitCode, CNQty FROM %1 WHERE DocNo = ? ORDER BY LineNumber").arg(QLatin1String(n->invoiceLines)),
                       {invoice}),
                  (QStringList{"BOX|1", "PCS|2"}))
            << "what each invoice line has left to give back";
        EXPECT_NEAR(debtBefore - debt(n->supplier), 164 * 1.07, 0.005) << told();
        expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{invoice}, n->supplier ? QStringList{invoice} : QStringList{});
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

// The invoice lines of a note follow its goods whatever order the clerk
// types a goods line in. Ten pens sold (bought) at 6 (64.20 with VAT), two
// given back (12.84): on a line of no invoice (".") the amount as issued is
// what the goods come to and nothing is left as correct; on the invoice's own
// line the invoice stays at 64.20 and 51.36 is correct. A larger amount as
// issued the clerk types on the line of no invoice stays as the goods change.
// Before, the invoice typed on the goods line before its quantity took the
// line whole (64.20) and the line of no invoice kept that as issued: it showed
// 12.84 as issued and credited beside 51.36 correct, and stored them so, while
// the note's totals said nothing was correct.
TEST_P(NotesWindows, ANotesInvoiceLinesFollowItsGoodsWhateverOrderTheyAreTypedIn)
{
    enum Order { InvoiceThenQty, QtyThenInvoice, InvoiceLineFirst, IssuedTyped };
    const struct {
        const char* name;
        Order order;
        QStringList row; // number, as issued, credited, correct
    } cases[] = {
        {"the invoice typed before the quantity", InvoiceThenQty, {".", "12.84", "12.84", "0.00"}},
        {"the quantity typed before the invoice", QtyThenInvoice, {".", "12.84", "12.84", "0.00"}},
        {"the invoice named on its own line first", InvoiceLineFirst, {"", "64.20", "12.84", "51.36"}},
        {"an amount as issued typed, then the quantity", IssuedTyped, {".", "100.00", "19.26", "80.74"}},
    };
    for (const NoteForm* n : {&kCustomerCredit, &kSupplierReturn}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(n->name) + ", " + c.name);
            const QString invoice = n->supplier ? buy({{"PEN", "", "10", "6"}}, false) : sell({{"PEN", "", "10", "6"}}, false);
            ASSERT_FALSE(invoice.isEmpty()) << told();
            N* f = nullptr;
            const QString no = beginNote(*n, f);
            ASSERT_NE(f, nullptr);
            if (c.order == InvoiceLineFirst)
                typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
            typeCell(f->Grid(), N::ColItem, 0, QStringLiteral("PEN"));
            if (c.order == QtyThenInvoice)
                typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
            typeCell(f->Grid(), N::ColInvoice, 0, invoice);
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("2"));
            if (c.order == IssuedTyped) {
                typeCell(f->InvoiceGrid(), N::InvOld, 0, QStringLiteral("100"));
                typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("3"));
            }
            QStringList row;
            for (int col : {int(N::InvNo), int(N::InvOld), int(N::InvDiff), int(N::InvTrue)})
                row << f->InvoiceGrid()->GetData(col, 0).trimmed();
            QStringList shown = c.row;
            if (shown.front().isEmpty())
                shown.front() = invoice;
            EXPECT_EQ(row, shown) << told();
            bar(ZQRecCmd::Save);
            ASSERT_EQ(count(QString::fromLatin1(n->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            QStringList stored;
            for (const char* column : {"OldAmount", "DiffAmount", "TrueAmount"})
                stored << money(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(QLatin1String(column), QLatin1String(f->Kind().invoices), QLatin1String(f->Kind().noteColumn)),
                                {no});
            EXPECT_EQ(stored, shown.mid(1)) << "the invoice line as stored";
            EXPECT_EQ(money(QStringLiteral("SELECT SumTrueAmount FROM %1 WHERE DocNo = ?").arg(QLatin1String(n->header)), {no}), shown.at(3))
                << "the note's correct amount, as its line's";
            expectRebuilt(n->name, n->supplier ? QStringList{} : QStringList{invoice}, n->supplier ? QStringList{invoice} : QStringList{});
            ui().Clear();
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
    }
}

ZQ_INSTANTIATE_DB_TEST(NotesWindows);

} // namespace ZQNotesTest
