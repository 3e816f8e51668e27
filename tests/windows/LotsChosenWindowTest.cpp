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

// Where the program chooses lots, goods going back to the mill naming no lot
// leave only lots the mill sold: those its receipt or invoice brought first,
// then its other lots by expiry; not a lot made in the factory nor one bought
// from another mill, though both expire sooner. Where the mill's lots hold
// too little the line is refused, the window naming the line, the mill, the
// place, what its lots hold and what the line takes, and nothing is kept.
TEST_P(LotsWindows, AReturnToTheSupplierNamingNoLotTakesOnlyTheLotsBoughtFromIt)
{
    const QString receipt = lotsFromTwoMillsAndTheFactory(); // LOT-A on a goods receipt, LOT-B on a purchase
    ASSERT_FALSE(receipt.isEmpty()) << told();
    ASSERT_FALSE(sell("600", "48", QStringLiteral("LOT-A")).isEmpty()) << told(); // LOT-A keeps 25 kg
    const QString bought = scalar(QStringLiteral("SELECT DocNo FROM ZQLotMaster WHERE LotNumber = 'LOT-B'"));
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 0"));
    expectSound("after the purchases, the goods made and the sale");

    const int qd = app().QtyPoint;
    const auto short_ = [qd](double held, double taken) {
        return ZQRes(QStringLiteral("LOTS_OF_SUPPLIER_HOLD_LESS"))
            .arg(QStringLiteral("RICE"))
            .arg(1)
            .arg(QStringLiteral("S1"), QStringLiteral("WH1/S1"), QString::number(held, 'f', qd), QString::number(taken, 'f', qd));
    };
    const struct {
        bool note;         // a return note against the purchase, else a goods return against the receipt
        const char* qty;
        const char* taken; // the lots it took, "" refused
        double held;       // refused: what the mill's lots held for it
        double lotA, lotB; // after it
    } cases[] = {
        // LOT-A's 25 kg, then the mill's LOT-B: not LOT-F nor LOT-C, which expire first.
        {false, "50", "LOT-A:25 LOT-B:25", 0, 0, 150},
        // The mill's lots hold 150 kg.
        {true, "160", "", 150, 0, 150},
        {true, "150", "LOT-B:150", 0, 0, 0},
        {false, "10", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string when = std::string(c.note ? "return note of " : "goods return of ") + c.qty + " kg ";
        Form* f = nullptr;
        ZQNoteForm* n = nullptr;
        const QString no = c.note ? returnNote(bought, c.qty, &n) : returnAgainst(receipt, QString::fromLatin1(c.qty), &f);
        ASSERT_FALSE(no.isEmpty()) << when << told();
        if (*c.taken) {
            saveAndClose(QStringLiteral("ZQStkRefund"), no);
            EXPECT_EQ(lotsTaken(no), c.taken) << when << told();
        } else {
            bar(ZQRecCmd::Save);
            EXPECT_EQ(count(QStringLiteral("ZQStkRefund"), QStringLiteral("DocNo = ?"), {no}), 0) << when << told();
            EXPECT_TRUE(ui().Messages().contains(short_(c.held, QString::fromLatin1(c.qty).toDouble()))) << when << told();
            EXPECT_EQ(count(QStringLiteral("ZQLotOut"), QStringLiteral("DocNo = ?"), {no}), 0) << when << told();
            ui().Clear();
            ui().Answer(IDNO); // the typed document is dropped
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
        EXPECT_EQ(lotBalance("LOT-A", "WH1"), c.lotA) << when << told();
        EXPECT_EQ(lotBalance("LOT-B", "WH1"), c.lotB) << when << told();
        EXPECT_EQ(lotBalance("LOT-C", "WH1"), 100) << when << told();
        EXPECT_EQ(lotBalance("LOT-F", "WH1"), 40) << when << told();
        expectSound(when);
    }
}

// Where the program chose a line's lots at the first save, a change of the
// document keeps them as long as they hold it: a sale stays in LOT-B and a
// goods receipt in LOT-A though a lot that expires sooner, and one that
// expires later, came in between; a sale raised past what its lot holds
// keeps all of it and takes the rest as the choice does.
TEST_P(LotsWindows, AChangedDocumentKeepsTheLotsTheProgramChoseAtItsFirstSave)
{
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570")).isEmpty()) << told();
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 0"));
    const QString sale = sell("10", "48", QString());
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(sale), "LOT-B:10") << told();
    const QString receipt = buy("50", "42.60", QString(), QString(), CPOFrmGoodsReceive::kCommand);
    ASSERT_FALSE(receipt.isEmpty()) << told();
    EXPECT_EQ(lotsTaken(receipt, true), "LOT-A:50") << told();
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 1"));
    ASSERT_FALSE(buy("50", "44", QStringLiteral("LOT-E"), QStringLiteral("29/03/2570")).isEmpty()) << told();
    ASSERT_FALSE(buy("50", "44", QStringLiteral("LOT-G"), QStringLiteral("29/12/2571")).isEmpty()) << told();
    exec(QStringLiteral("UPDATE ZQConfigurations SET LotStatus = 0"));
    expectSound("after the first saves");

    const struct {
        bool receipt;
        const char* qty;
        const char* taken;
    } changes[] = {{false, "12", "LOT-B:12"}, {true, "30", "LOT-A:30"}, {false, "180", "LOT-B:175 LOT-E:5"}};
    for (const auto& c : changes) {
        const std::string when = std::string(c.receipt ? "receipt" : "sale") + " changed to " + c.qty + " kg";
        const quint32 command = c.receipt ? CPOFrmGoodsReceive::kCommand : CBILLFrmBilling::kCommand;
        auto* f = open<Form>(command);
        ASSERT_NE(f, nullptr) << when;
        find(c.receipt ? receipt : sale);
        if (c.receipt)
            typeCell(grid(f, ZQBuyingFormView::IDC_GRID), ZQBuyingFormView::ColQty, 0, QString::fromLatin1(c.qty));
        else
            typeCell(grid(f, CBILLFrmBilling::IDC_GRID), CBILLFrmBilling::ColQty, 0, QString::fromLatin1(c.qty));
        saveAndClose(c.receipt ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice"), c.receipt ? receipt : sale);
        EXPECT_EQ(lotsTaken(c.receipt ? receipt : sale, c.receipt), c.taken) << when << told();
        expectSound(when);
    }
}
