// A gift shop's sales whose goods came back in part on credit notes, found
// again and changed, through the main window: a sale sells no fewer of a
// line than came back of it, a gift set's parts by the set's quantity too,
// and a note never takes a quantity below nothing. The books are checked
// after every step.
//
// By hand:
//   10 mugs bought at 60.00, 20 packs of tea at 30.00
//   3 gift sets sold (a mug at 150.00 and two packs at 50.00 a set): 3 mugs, 6 packs
//   a mug given back, then a set (its mug and two packs): 2 mugs and 2 packs back
//   the sale changed to 1 set would sell 1 mug of which 2 came back: refused,
//     the set sells at least 2; changed to 2 sets: 2 mugs (none left to give
//     back), 4 packs (2 left)
//   the price of the packs raised by 10.00 on a debit note: the 2 packs left,
//     20.00 and 1.40 VAT, 21.40 added to the debt

#include "CBILLFrmArDeposit.h"
#include "GiftSetsWindows.h"
#include "ZQCompanyTest.h"

namespace {

using ZQLotsTest::Form;
using B = CBILLFrmBilling;
using N = ZQNoteForm;

class SetSaleChangedBelowNotesWindows : public ZQLotsTest::ZQWithGiftSets<ZQLotsTest::LotsWindows> {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ZQWithGiftSets::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        // Stock kept perpetually at the moving average; the customer's debit
        // notes add the debt, the sales and the VAT, and send goods at their
        // cost; those of a price raised send none.
        ASSERT_GE(db.Execute(QStringLiteral("UPDATE ZQConfigurations SET InventoryMethod = 1")), 0) << db.GetLastError().toStdString();
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Debit notes"),
                            {{"DN13", 13, {{"1130", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}, {"5100", 0, 5}, {"1140", 1, 5}}},
                             // a price raised
                             {"DN49", 49, {{"1130", 0, 1}, {"4100", 1, 2}, {"2150", 1, 3}}}});
    }

    // A credit note of the grocer giving back mugs (and packs of tea) of a sale.
    void giveBack(const QString& sale, const char* mugs, const char* teas = nullptr)
    {
        N* n = nullptr;
        const QString note = creditNote(sale, kMug, QString::fromLatin1(mugs), &n);
        ASSERT_NE(n, nullptr);
        if (teas) {
            typeCell(n->Grid(), N::ColItem, 1, kTea);
            typeCell(n->Grid(), N::ColInvoice, 1, sale);
            typeCell(n->Grid(), N::ColQty, 1, QString::fromLatin1(teas));
        }
        saveAndClose(QStringLiteral("ZQCreditNote"), note);
    }
    // The sale found again and the quantity of its line typed anew, saved
    // through the bar; what the window said (the status line when typed, then
    // the messages) goes to typed and said. The window is closed.
    void change(const QString& sale, int line, const char* qty, QString* typed = nullptr, QStringList* said = nullptr)
    {
        auto* f = open<Form>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(sale);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), sale) << told();
        typeCell(grid(f, B::IDC_GRID), B::ColQty, line, QString::fromLatin1(qty));
        if (typed)
            *typed = frame()->StatusBarText();
        bar(ZQRecCmd::Save);
        ZQConsumeStockQueue(db());
        if (said)
            *said = ui().Messages();
        ui().Clear();
        closeWindows();
    }
    // A debit note of the grocer raising the price of an item of a sale (the
    // note's kind chosen first): the quantity it proposes from the sale's
    // line to proposed, or the quantity typed; saved; its number, "" when
    // refused (what the window said to said).
    QString raisePrice(const QString& sale, const QString& item, const char* price, const char* qty, QString* proposed,
                       QStringList* said = nullptr)
    {
        auto* n = open<N>(CBILLFrmArDeposit::kCommand);
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QStringLiteral("C1"));
        ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(n->Kind().noteTypeId), 1);
        settle();
        typeCell(n->Grid(), N::ColItem, 0, item);
        typeCell(n->Grid(), N::ColInvoice, 0, sale);
        if (proposed)
            *proposed = n->Grid()->GetData(N::ColQty, 0).trimmed();
        if (qty)
            typeCell(n->Grid(), N::ColQty, 0, QString::fromLatin1(qty));
        typeCell(n->Grid(), N::ColPrice, 0, QString::fromLatin1(price));
        bar(ZQRecCmd::Save);
        const bool saved = count(QStringLiteral("ZQDebitNote1"), QStringLiteral("DocNo = ?"), {no}) == 1;
        ZQConsumeStockQueue(db());
        if (said)
            *said = ui().Messages();
        ui().Clear();
        closeWindows();
        return saved ? no : QString();
    }
    // Each line of a sale, "item qty left|...", in line order.
    std::string lines(const QString& sale)
    {
        return s(ZQQueryRows(db(), QStringLiteral("SELECT ItemCode, Qty, CNQty FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"),
                      {sale})
                     .join(QLatin1Char(',')));
    }
    // What a refused change must leave as it was: the sale and its lines,
    // the debt, the stock and the sale's voucher.
    QStringList standing(const QString& sale)
    {
        return ZQQueryRows(db(), QStringLiteral("SELECT * FROM ZQArInvoice WHERE DocNo = ?"), {sale})
               + ZQQueryRows(db(), QStringLiteral("SELECT * FROM ZQArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber"), {sale})
               + ZQQueryRows(db(), QStringLiteral("SELECT Code, DebtAmount FROM ZQAR ORDER BY Code"))
               + ZQQueryRows(db(), QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, Qty, Amount FROM ZQStkWarehouse"
                                                  " ORDER BY ItemCode, WHCode, ShelfCode"))
               + voucher(sale);
    }
    double owed() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = 'C1'")); }
    // The opening of a text that names a line ("Line 2"), to find it among what was said.
    static QString opening(const char* key, int line) { return ZQRes(QLatin1String(key)).section(QLatin1Char(':'), 0, 0).arg(line); }
};

} // namespace

// Three gift sets sold, a mug and then a whole set given back: changed to one
// set the sale would sell one mug of the two that came back, and is refused
// on the mug's line with the fewest sets it may sell (the status line said so
// as the quantity was typed); changed to two sets it keeps nothing of the
// mugs and two packs of tea to give back, and a later note of a price raised
// takes those two packs. Before, the change went through without a word: the
// lines were written open to give back all they sold, a third mug came back
// on a line of one, and the note of a price raised on that line took its
// quantity as -2 and was stored at -149.80 with no voucher.
TEST_P(SetSaleChangedBelowNotesWindows, ASetSaleIsNotChangedBelowWhatItsNotesGaveBack)
{
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    const QString sale = sellSets("3");
    ASSERT_FALSE(sale.isEmpty()) << told();
    expectBooksSound("after three sets were sold");
    giveBack(sale, "1");
    expectBooksSound("after a mug came back");
    giveBack(sale, "1", "2");
    expectBooksSound("after a set came back");
    ASSERT_EQ(lines(sale), "GIFT|3|3,MUG|3|1,TEA|6|4") << told();
    const QStringList before = standing(sale);

    QString typed;
    QStringList said;
    change(sale, 0, "1", &typed, &said);
    const QString refusal = opening("SALE_LINE_BELOW_CAME_BACK", 2);
    EXPECT_TRUE(typed.startsWith(refusal)) << s(typed);
    EXPECT_TRUE(said.join(QLatin1Char('|')).contains(refusal)) << told();
    EXPECT_TRUE(said.join(QLatin1Char('|')).contains(ZQRes(QStringLiteral("SALE_SET_PART_BELOW_CAME_BACK")).arg(kGift).arg(1).arg(QStringLiteral("2.00"))))
        << told();
    EXPECT_EQ(standing(sale), before) << "a refused change changes nothing; " << told();
    EXPECT_EQ(lines(sale), "GIFT|3|3,MUG|3|1,TEA|6|4") << told();
    EXPECT_EQ(s(QStringLiteral("%1|%2").arg(onHand(kMug)).arg(onHand(kTea))), "9|16") << told();
    expectBooksSound("after the change to one set was refused");

    change(sale, 0, "2", nullptr, &said);
    EXPECT_EQ(lines(sale), "GIFT|2|2,MUG|2|0,TEA|4|2") << "what is left to give back after the two notes; " << s(said.join('|'));
    EXPECT_EQ(s(QStringLiteral("%1|%2").arg(onHand(kMug)).arg(onHand(kTea))), "10|18") << told();
    expectBooksSound("after the change to two sets");

    const double debt = owed();
    QString proposed;
    const QString raised = raisePrice(sale, kTea, "10", nullptr, &proposed, &said);
    ASSERT_FALSE(raised.isEmpty()) << s(said.join('|'));
    EXPECT_EQ(s(proposed), "2.00") << "the packs still open on the sale's line";
    EXPECT_NEAR(number(QStringLiteral("SELECT NetDebtAmount FROM ZQDebitNote1 WHERE DocNo = ?"), {raised}), 21.40, 0.005);
    EXPECT_NEAR(owed(), debt + 21.40, 0.005);
    EXPECT_NEAR(onAccount(raised, "1130"), 21.40, 0.005) << voucher(raised).join('\n').toStdString();
    expectBooksSound("after the price of the packs was raised");
}

// Three mugs sold on a line of their own and two given back: changed to one
// the sale is refused on its line; changed to two it keeps none to give
// back, so a third mug given back is refused. Before, the change to one went
// through, and after the change to two the line was open to give back both
// again: five mugs came back of a sale of two.
TEST_P(SetSaleChangedBelowNotesWindows, AnInvoiceLineIsNotChangedBelowWhatItsNotesGaveBack)
{
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    const QString sale = sell("3", "150", QString(), kMug);
    ASSERT_FALSE(sale.isEmpty()) << told();
    giveBack(sale, "2");
    expectBooksSound("after two mugs came back");

    QStringList said;
    change(sale, 0, "1", nullptr, &said);
    EXPECT_TRUE(said.join(QLatin1Char('|')).contains(opening("SALE_LINE_BELOW_CAME_BACK", 1))) << told();
    EXPECT_EQ(lines(sale), "MUG|3|1") << told();
    expectBooksSound("after the change to one was refused");

    change(sale, 0, "2", nullptr, &said);
    EXPECT_EQ(lines(sale), "MUG|2|0") << s(said.join('|'));
    EXPECT_EQ(onHand(kMug), 10) << told();
    expectBooksSound("after the change to two");

    N* n = nullptr;
    creditNote(sale, kMug, QStringLiteral("1"), &n);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NUM_ITEM_NOTMORE")))) << "nothing left to give back; " << told();
    EXPECT_EQ(n->Grid()->GetData(N::ColQty, 0).trimmed().remove(QLatin1Char('-')).toDouble(), 0) << told();
    ui().Clear();
    closeWindows();
    EXPECT_EQ(onHand(kMug), 10) << told();
    expectBooksSound("after a third mug was refused");
}

// A sale's line an earlier version left open to give back 2 packs below
// nothing (its packs came back beyond what it sold): a note of a price
// raised on it proposes no packs and stores nothing below nothing. Before, it
// took the line's quantity as -2 and was stored at -21.40, taking that off
// the debt with no voucher to book it.
TEST_P(SetSaleChangedBelowNotesWindows, ANoteOnALineLeftBelowNothingTakesNoQuantityBelowNothing)
{
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    const QString sale = sellSets("1");
    ASSERT_FALSE(sale.isEmpty()) << told();
    exec(QStringLiteral("UPDATE ZQArInvoiceSub SET CNQty = -2 WHERE DocNo = '%1' AND ItemCode = 'TEA'").arg(sale));
    const double debt = owed();
    QString proposed;
    QStringList said;
    const QString raised = raisePrice(sale, kTea, "10", nullptr, &proposed, &said);
    EXPECT_GE(proposed.remove(QLatin1Char(',')).toDouble(), 0) << s(proposed);
    EXPECT_GE(number(QStringLiteral("SELECT COALESCE(MIN(TempQty), 0) FROM ZQDebitNoteSub1")), 0) << s(said.join('|'));
    EXPECT_GE(owed(), debt - 0.005) << s(raised) << " " << s(said.join('|'));
    expectBooksSound("after the note on the line left below nothing");
}

ZQ_INSTANTIATE_DB_TEST(SetSaleChangedBelowNotesWindows);
