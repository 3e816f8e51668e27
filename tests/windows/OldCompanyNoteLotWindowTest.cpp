// Companies an earlier version kept: price-only notes of a lot-kept item whose
// line still names the lot the clerk gave it, though the note moved no goods.

#include "NotesWindows.h"
#include "ZQLotAnswers.h"
#include "ZQStockEngine.h"

#include <QDir>
#include <QFile>

namespace ZQNotesTest {

namespace {

class OldCompanyNoteLotWindows : public NotesWindows {};

} // namespace

// Ten pieces of ink bought into L1, four sold from it; a price-only note of
// each kind on them, its line naming L1 as an earlier version wrote it
// though the note moved no goods, so that printed (once, as the company
// allows) it said it came with lot L1. The log-on that brings the company up to this version clears the lot
// of those lines as a save now does; the lots still hold the stock (7 with a piece given back) at
// their cost, when the ink is costed again and when a note is saved again. A line of a note that moved goods keeps its lot.
TEST_P(OldCompanyNoteLotWindows, APriceOnlyNoteWhoseLineNamesALotNamesNoneAfterTheLogOnThatUpgrades)
{
    app().IsLotMode = 1;
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1"));
    const QString purchase = buy({{"INK", "", "10", "20"}}, false, {}, QStringLiteral("L1"));
    const QString invoice = sell({{"INK", "", "4", "40"}}, false, {}, QStringLiteral("L1"));
    ASSERT_EQ(lotsMoved(invoice, Sale), QStringList{"out|L1|4"}) << told();
    const struct {
        const NoteForm* note;
        Kind kind;
        const char* form; // the company's own form printing the line's lot, where the note prints it
    } cases[] = {
        {&kCustomerCredit, CustomerCredit, "creditnote.wfm"},
        {&kCustomerDebit, CustomerDebit, "debitnote.wfm"},
        {&kSupplierReturn, SupplierReturn, nullptr},
        {&kSupplierDebit, SupplierDebit, "supplierdebitnote.wfm"},
    };
    const auto lotsHold = [&](const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'INK'")), 7, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = 'INK'")), 7, 0.005);
        EXPECT_EQ(rows(QStringLiteral("SELECT LotNumber, SUM(BalQty), MIN(Cost), MAX(Cost) FROM ZQLotMaster WHERE ItemCode = 'INK' "
                                     "AND BalQty <> 0 GROUP BY LotNumber")),
                  QStringList{QStringLiteral("L1|7|20|20")});
        expectRebuilt(when, {invoice}, {purchase});
    };
    const auto linesNamingALot = [&](const NoteForm& n, const QString& no) {
        return count(QLatin1String(n.lines), QStringLiteral("DocNo = ? AND COALESCE(LotNumber, '') <> ''"), {no});
    };
    const auto printed = [&](const char* form, const NoteForm& n, const QString& no) {
        N* f = open<N>(n.command);
        EXPECT_NE(f, nullptr);
        QFile::remove(QDir(tempDir()).filePath(QString::fromLatin1(form) + QStringLiteral(".pdf"))); // no page of an earlier print
        const QString page = f ? printLines(form, no, {"ITEMCODE", "LOTNUMBER"}) : QString();
        ui().Clear();
        bar(ZQRecCmd::Close);
        return page;
    };
    QStringList notes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note->name);
        N* f = nullptr;
        const QString no = beginPriceNote(*c.note, f, "INK", c.note->supplier ? purchase : invoice);
        ASSERT_NE(f, nullptr);
        ui().Clear();
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QLatin1String(c.note->header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        bar(ZQRecCmd::Close);
        exec(QStringLiteral("UPDATE %1 SET LotNumber = 'L1' WHERE DocNo = ?").arg(QLatin1String(c.note->lines)), {no});
        ASSERT_EQ(linesNamingALot(*c.note, no), 1);
        notes << no;
    }
    // A return of one piece into its lot: goods moved, its lot stays.
    N* back = nullptr;
    const QString returned = beginNote(kCustomerCredit, back);
    ASSERT_NE(back, nullptr);
    takeLine(back, 0, "INK", invoice);
    typeCell(back->Grid(), N::ColQty, 0, QStringLiteral("1"));
    ui().Clear();
    ZQAnswerLotIn(ui(), QStringLiteral("L1")); // the save asks for the lot it comes back into
    bar(ZQRecCmd::Save);
    ui().Clear();
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {returned}), 1) << told();
    bar(ZQRecCmd::Close);
    ASSERT_EQ(lotsMoved(returned, CustomerCredit), QStringList{"in|L1|1"}) << told();
    exec(QStringLiteral("UPDATE ZQCreditNoteSub SET LotNumber = 'L1' WHERE DocNo = ?"), {returned});

    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module IN ('sales_migrations', 'purchasing_migrations') AND Number = 143"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    app().IsLotMode = 1;
    EXPECT_EQ(count(QStringLiteral("ZQCreditNoteSub"), QStringLiteral("DocNo = ? AND LotNumber = 'L1'"), {returned}), 1)
        << "the line that moved goods keeps its lot";
    exec(QStringLiteral("UPDATE ZQCreditNoteSub SET LotNumber = NULL WHERE DocNo = ?"), {returned}); // as it was saved
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].note->name);
        EXPECT_EQ(linesNamingALot(*cases[i].note, notes[int(i)]), 0) << "the upgrade left the line its lot";
        if (cases[i].form) {
            const QString page = printed(cases[i].form, *cases[i].note, notes[int(i)]);
            EXPECT_TRUE(page.contains(QStringLiteral("INK")) && !page.contains(QStringLiteral("L1"))) << s(page) << told();
        }
    }
    lotsHold("after the log-on");
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("INK")));
    lotsHold("the ink costed again");

    // Saved again, a note asks for no lot and writes none.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.note->name);
        N* f = open<N>(c.note->command);
        ASSERT_NE(f, nullptr);
        find(notes[int(i)]);
        ASSERT_EQ(shownNo(f), notes[int(i)]) << told();
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("6"));
        ui().Clear();
        ui().AnswerModal(IDCANCEL); // a lot dialog the save should not open
        bar(ZQRecCmd::Save);
        EXPECT_FALSE(ui().AllAnswersUsed()) << "the save asked for a lot; " << told();
        EXPECT_EQ(linesNamingALot(*c.note, notes[int(i)]), 0);
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(lotsMoved(notes[int(i)], c.kind), QStringList{}) << told();
        lotsHold("saved again");
    }
}

ZQ_INSTANTIATE_DB_TEST(OldCompanyNoteLotWindows);

} // namespace ZQNotesTest
