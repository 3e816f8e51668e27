// Where the program chooses lots (the company's automatic lot choice), a
// sale, a customer's debit note and a goods receipt whose line names no lot
// are saved as they stand: the goods going out leave the lots at their place
// that expire first, the goods coming in go into the lot there that expires
// last. Changed, the document's lots follow; cancelled or removed, they give
// back what they moved. Where the clerk keeps every lot, none of them is
// saved without one, and the window names the line.

#include "CBILLFrmArDeposit.h"
#include "LotsWindows.h"

using ZQLotsTest::Form;
using ZQLotsTest::LotsWindows;

TEST_P(LotsWindows, ASaleADebitNoteAndAGoodsReceiptNamingNoLotAreSavedWhereTheProgramChoosesLots)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    // The invoice a debit note charges more of: 10 kg of LOT-A.
    const QString sold = sell("10", "48", QStringLiteral("LOT-A"));
    ASSERT_FALSE(sold.isEmpty()) << told();
    expectSound("after the purchases and the sale");
    const QString noLot = QStringLiteral("%1 RICE %2 1 %3").arg(ZQRes("ITEMCODE"), ZQRes("LIST_AT"), ZQRes("NOT_SET_LOT"));

    enum Doc { Sale, DebitNote, Receipt };
    const struct {
        Doc doc;
        const char* name;
        quint32 command;
        const char* table;
        const char* qty;      // first saved
        const char* taken;    // the lots it then moved, "LOT:qty"
        double lotA, lotB;    // LOT-A and LOT-B at the port after it
        const char* changed;  // its quantity changed to
        const char* retaken;  // the lots it then moved
        double lotA2, lotB2;  // and the lots after it
        bool cancel;          // cancelled, else removed
    } cases[] = {
        // 200 kg: all of LOT-B, which expires first, and 25 kg of LOT-A; then LOT-B alone.
        {Sale, "sale", CBILLFrmBilling::kCommand, "ZQArInvoice", "200", "LOT-B:175 LOT-A:25", 590, 0, "100", "LOT-B:100", 615,
         75, true},
        {DebitNote, "debit note", CBILLFrmArDeposit::kCommand, "ZQDebitNote1", "20", "LOT-B:20", 615, 155, "5", "LOT-B:5", 615,
         170, true},
        // Into LOT-A, the lot at the port that expires last.
        {Receipt, "goods receipt", CPOFrmGoodsReceive::kCommand, "ZQAPInvoice", "50", "LOT-A:50", 665, 175, "30", "LOT-A:30",
         645, 175, false},
    };
    // The document opened from the menu with its line of rice naming no lot; its number.
    auto typeDocument = [&](const auto& c) {
        auto* f = open<Form>(c.command);
        if (!f)
            return QString();
        const QString no = drawNumber(f, c.doc == DebitNote ? int(ZQNoteForm::IDC_DOCNO) : 1023);
        if (c.doc == Receipt) {
            using B = ZQBuyingFormView;
            typeInto(f, B::IDC_SUPPLIER, QStringLiteral("S1"));
            typeCell(grid(f, B::IDC_GRID), B::ColItem, 0, QStringLiteral("RICE"));
            typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QString::fromLatin1(c.qty));
            typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("42.60"));
        } else if (c.doc == Sale) {
            using B = CBILLFrmBilling;
            typeInto(f, B::IDC_ARCODE, QStringLiteral("C1"));
            typeCell(grid(f, B::IDC_GRID), B::ColItem, 0, QStringLiteral("RICE"));
            typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QString::fromLatin1(c.qty));
            typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QStringLiteral("48"));
        } else {
            using N = ZQNoteForm;
            auto* n = static_cast<N*>(f);
            typeInto(n, N::IDC_ARCODE, QStringLiteral("C1"));
            typeCell(n->Grid(), N::ColItem, 0, QStringLiteral("RICE"));
            typeCell(n->Grid(), N::ColInvoice, 0, sold);
            typeCell(n->Grid(), N::ColQty, 0, QString::fromLatin1(c.qty));
            typeCell(n->Grid(), N::ColPrice, 0, QStringLiteral("48"));
        }
        return no;
    };
    auto qtyColumn = [](const auto& c) {
        return c.doc == Receipt ? int(ZQBuyingFormView::ColQty) : c.doc == Sale ? int(CBILLFrmBilling::ColQty) : int(ZQNoteForm::ColQty);
    };
    auto goodsGrid = [](const auto& c, Form* f) {
        return c.doc == Receipt ? grid(f, ZQBuyingFormView::IDC_GRID)
             : c.doc == Sale    ? grid(f, CBILLFrmBilling::IDC_GRID)
                                : static_cast<ZQNoteForm*>(f)->Grid();
    };

    for (const auto& c : cases) {
        const std::string when = std::string(c.name) + " ";
        const QString table = QString::fromLatin1(c.table);

        // Every lot the clerk's own: not saved, the window naming the line.
        exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1"));
        QString no = typeDocument(c);
        ASSERT_FALSE(no.isEmpty()) << when << told();
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); }); // the lot entry the refusal opens
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(table, QStringLiteral("DocNo = ?"), {no}), 0) << when << told();
        EXPECT_TRUE(ui().Messages().contains(noLot)) << when << told();
        ui().Clear();
        ui().Answer(IDNO); // the typed document is dropped
        bar(ZQRecCmd::Close);
        ui().Clear();
        expectSound(when + "refused");

        // The program's choice.
        exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 0"));
        no = typeDocument(c);
        ASSERT_FALSE(no.isEmpty()) << when << told();
        saveAndClose(table, no);
        EXPECT_EQ(lotsTaken(no, c.doc == Receipt), c.taken) << when << told();
        EXPECT_EQ(lotBalance("LOT-A", "WH1"), c.lotA) << when << told();
        EXPECT_EQ(lotBalance("LOT-B", "WH1"), c.lotB) << when << told();
        expectSound(when + "saved");

        auto* f = open<Form>(c.command);
        ASSERT_NE(f, nullptr) << when;
        find(no);
        typeCell(goodsGrid(c, f), qtyColumn(c), 0, QString::fromLatin1(c.changed));
        saveAndClose(table, no);
        EXPECT_EQ(lotsTaken(no, c.doc == Receipt), c.retaken) << when << told();
        EXPECT_EQ(lotBalance("LOT-A", "WH1"), c.lotA2) << when << told();
        EXPECT_EQ(lotBalance("LOT-B", "WH1"), c.lotB2) << when << told();
        expectSound(when + "changed");

        if (c.cancel)
            cancelThroughCommands(c.command, table, no);
        else
            removeThroughBar(c.command, table, no);
        EXPECT_EQ(lotBalance("LOT-A", "WH1"), 615) << when << told();
        EXPECT_EQ(lotBalance("LOT-B", "WH1"), 175) << when << told();
        expectSound(when + (c.cancel ? "cancelled" : "removed"));
    }
}
