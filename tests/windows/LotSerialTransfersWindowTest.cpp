// The pharmacy's transfers between its two shops and its counts through the
// main window: paracetamol moved by lot, thermometers by serial number, the
// transfers changed, cancelled and removed, and what a count of either finds.
// After every step the lots of each warehouse add up to its stock, the serial
// register's units to the stock, and the books agree.
//
// By hand:
//   LOT-P1 20 boxes (200 pieces) at 150.00 a box, expiring 31/03/2571 (2028/03/31)
//   LOT-P3 10 boxes (100 pieces) at 155.00 a box, expiring 31/12/2571 (2028/12/31)
//   a transfer of 50 pieces of LOT-P1 and T-001, T-002 to the town:
//     port LOT-P1 150, town LOT-P1 50; T-001, T-002 in the town
//   changed to 30 pieces of LOT-P3 and T-001 alone:
//     port LOT-P1 200, LOT-P3 70, town LOT-P3 30; T-002 back at the port
//   cancelled: everything back at the port

#include "PharmacyWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>


namespace {

class LotSerialTransfersWindows : public ZQPharmacyTest::PharmacyWindows {
protected:
    // The expiry dates a lot's rows and its record of days hold, each once.
    QStringList expiries(const char* lot)
    {
        return column(QStringLiteral("SELECT DISTINCT COALESCE(ExpireDate, '') FROM ZQLotMaster WHERE LotNumber = ?"
                                     " UNION SELECT DISTINCT COALESCE(ExpireDate, '') FROM ZQLOTMASTERPERIOD WHERE LotNumber = ?"),
                      {QString::fromLatin1(lot), QString::fromLatin1(lot)});
    }
    // The active window brought back to the front after another one.
    void backTo(QMdiSubWindow* w)
    {
        frame()->MdiArea()->setActiveSubWindow(w);
        settle();
    }
    // A unit's place: "status|warehouse".
    std::string place(const char* ctrlNo) { return serial(ctrlNo).substr(0, 6); }
};

} // namespace

// A lot moved to the town under its own number is the same goods: an expiry
// typed for it there is put back to the date the lot came with, and the
// dialog says so; the lot keeps one date in all its rows and in its record
// of days. Goods moved into a lot of a new number keep the date typed.
TEST_P(LotSerialTransfersWindows, ALotMovedUnderItsOwnNumberKeepsTheExpiryItCameWithAndTheDialogSaysSo)
{
    ASSERT_FALSE(buy("20", "150", QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    expectPharmacySound("after the purchase");

    QStringList said;
    ASSERT_FALSE(moveToTown("50", QStringLiteral("LOT-P1"), kPara, QStringLiteral("LOT-P1"), QStringLiteral("30/06/2571"), &said)
                     .isEmpty())
        << told();
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("LOT_KEEPS_EXPIRY")).arg(QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"))))
        << s(said.join('\n'));
    EXPECT_EQ(expiries("LOT-P1"), QStringList{"2028/03/31"}) << "one lot number, one expiry date";
    EXPECT_EQ(lotOf("LOT-P1", "WH2"), 50);
    EXPECT_EQ(lotOf("LOT-P1"), 150);
    expectPharmacySound("after the lot moved under its own number");

    // A new number in the town: the date typed is the new lot's.
    const QString transfer =
        moveToTown("30", QStringLiteral("LOT-P1"), kPara, QStringLiteral("LOT-T1"), QStringLiteral("31/12/2570"), &said);
    ASSERT_FALSE(transfer.isEmpty()) << told();
    EXPECT_FALSE(said.join('\n').contains(QStringLiteral("LOT-T1"))) << s(said.join('\n'));
    EXPECT_EQ(expiries("LOT-T1"), QStringList{"2027/12/31"});
    EXPECT_EQ(expiries("LOT-P1"), QStringList{"2028/03/31"});
    EXPECT_EQ(lotOf("LOT-T1", "WH2"), 30);
    EXPECT_EQ(lotOf("LOT-P1"), 120);
    expectPharmacySound("after the lot moved into a new number");

    // The transfer opened again and its lot entry left with no number for the
    // goods coming in (the clerk emptied it): the goods keep the number of
    // the lot they leave, and the port's and the town's lots still add up
    // to their stock.
    using T = CICFrmStockTransfer;
    auto* t = open<Form>(T::kCommand);
    ASSERT_NE(t, nullptr);
    find(transfer);
    grid(t, T::IDC_GRID)->Select(T::ColItem, 0);
    ZQAnswerLotMoved(ui(), QStringLiteral("LOT-P1"), QString());
    formKey(t, Qt::Key_F9, Qt::ShiftModifier);
    saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
    EXPECT_EQ(lotOf("LOT-T1", "WH2"), 0) << told();
    EXPECT_EQ(lotOf("LOT-P1", "WH2"), 80);
    EXPECT_EQ(lotOf("LOT-P1"), 120);
    EXPECT_EQ(expiries("LOT-P1"), QStringList{"2028/03/31"});
    expectPharmacySound("after the lot coming in was left with no number");
}

// Where lot numbers may be used again, goods of LOT-P1 moved into the lot
// LOT-P3 the item already has join that lot: the expiry typed for them is
// put back to LOT-P3's own and the dialog says so; LOT-P3 keeps one date,
// LOT-P1 its own.
TEST_P(LotSerialTransfersWindows, GoodsMovedIntoAnotherLotTheItemHasTakeThatLotsExpiry)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsLotDuplicate = 1"));
    ASSERT_FALSE(buy("20", "150", QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    ASSERT_FALSE(buy("10", "155", QStringLiteral("LOT-P3"), QStringLiteral("31/12/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    QStringList said;
    ASSERT_FALSE(moveToTown("30", QStringLiteral("LOT-P1"), kPara, QStringLiteral("LOT-P3"), QStringLiteral("31/03/2571"), &said)
                     .isEmpty())
        << told();
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("LOT_KEEPS_EXPIRY")).arg(QStringLiteral("LOT-P3"), QStringLiteral("31/12/2571"))))
        << s(said.join('\n'));
    EXPECT_EQ(expiries("LOT-P3"), QStringList{"2028/12/31"}) << "one lot number, one expiry date";
    EXPECT_EQ(expiries("LOT-P1"), QStringList{"2028/03/31"});
    EXPECT_EQ(lotOf("LOT-P3", "WH2"), 30);
    EXPECT_EQ(lotOf("LOT-P3"), 100);
    EXPECT_EQ(lotOf("LOT-P1"), 170);
    expectPharmacySound("after the goods moved into another lot");
}

// Goods given back on a credit note into the lot the sale took are the same
// goods too: an expiry typed for them is put back to the lot's own, and the
// dialog says so.
TEST_P(LotSerialTransfersWindows, GoodsGivenBackIntoTheLotTheyLeftKeepItsExpiry)
{
    ASSERT_FALSE(buy("20", "150", QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    const QString sale = sell("10", "25", QStringLiteral("LOT-P1"), kPara);
    ASSERT_FALSE(sale.isEmpty()) << told();
    using N = ZQNoteForm;
    N* n = nullptr;
    const QString credit = creditNote(sale, kPara, QStringLiteral("5"), &n);
    ASSERT_NE(n, nullptr);
    n->Grid()->Select(N::ColItem, 0);
    answerLotIn(QStringLiteral("LOT-P1"), QStringLiteral("30/06/2571"));
    formKey(n, Qt::Key_F9, Qt::ShiftModifier);
    const QStringList said = ui().Messages();
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("LOT_KEEPS_EXPIRY")).arg(QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"))))
        << s(said.join('\n'));
    EXPECT_EQ(expiries("LOT-P1"), QStringList{"2028/03/31"}) << "one lot number, one expiry date";
    EXPECT_EQ(lotOf("LOT-P1"), 195);
    expectPharmacySound("after the goods came back");
}

// A thermometer picked on a transfer's line while it was at the port, then
// sold or issued there from another window before the transfer is saved:
// the save is refused naming the unit and the document that took it, and
// nothing of the transfer is kept.
TEST_P(LotSerialTransfersWindows, ASerialNumberSoldOrIssuedMeanwhileIsRefusedAtTheTransfersSave)
{
    ASSERT_FALSE(buyThermometers({QStringLiteral("T-001"), QStringLiteral("T-002")}).isEmpty()) << told();
    struct Case {
        const char* unit;
        bool sold;          // else issued
        const char* after;  // its place after the refusal: "status|warehouse"
    };
    for (const Case& c : {Case{"T-001", true, "2|WH1|"}, Case{"T-002", false, "1|WH1|"}}) {
        SCOPED_TRACE(c.unit);
        const QString unit = QString::fromLatin1(c.unit);
        QString transfer;
        ASSERT_NE(beginSerialTransfer({unit}, transfer), nullptr);
        ASSERT_TRUE(ui().Messages().isEmpty()) << told();
        QMdiSubWindow* first = frame()->MdiArea()->currentSubWindow();

        QString other;
        if (c.sold) {
            using B = CBILLFrmBilling;
            Form* f = beginLine(kTherm, "PCS", "1", "350", other);
            ASSERT_NE(f, nullptr);
            lineSerials(f, grid(f, B::IDC_GRID), B::ColItem, {unit});
            saveAndClose(QStringLiteral("ZQArInvoice"), other);
        } else {
            other = issueUnit(unit);
            ASSERT_FALSE(other.isEmpty());
        }
        ASSERT_EQ(serial(c.unit).substr(0, 6), std::string(c.after)) << told();

        backTo(first);
        ui().AnswerModal(IDCANCEL); // a serial dialog the refusal may open
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {transfer}), 0)
            << c.unit << " moved as well; " << told();
        EXPECT_TRUE(ui().Messages().join('\n').contains(ZQRes(QStringLiteral("SERIAL_TAKEN_MEANWHILE")).arg(unit, kTherm, other)))
            << told();
        EXPECT_EQ(serial(c.unit).substr(0, 6), std::string(c.after)) << "the other document keeps it";
        EXPECT_EQ(count(QStringLiteral("ZQSerialTrans"), QStringLiteral("DocNo = ? AND SaveFrom = 10"), {transfer}), 0);
        dropRefusedAndClose();
        expectPharmacySound("after the transfer was refused");
    }
}

// A thermometer picked at the port on a transfer's line whose places are
// then turned round (from the town to the port): the unit is not where the
// line takes it from, and the save is refused rather than moving a unit the
// town never had.
TEST_P(LotSerialTransfersWindows, AUnitPickedAtThePortOnALineThenSentFromTheTownIsRefused)
{
    ASSERT_FALSE(buyThermometers({QStringLiteral("T-001"), QStringLiteral("T-002")}).isEmpty()) << told();
    using T = CICFrmStockTransfer;
    QString transfer;
    Form* t = beginSerialTransfer({QStringLiteral("T-002")}, transfer);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(ui().Messages().isEmpty()) << told();
    CBInputListWnd* g = grid(t, T::IDC_GRID);
    typeCell(g, T::ColOutWH, 0, QStringLiteral("WH2"));
    typeCell(g, T::ColOutShelf, 0, QStringLiteral("S2"));
    typeCell(g, T::ColInWH, 0, QStringLiteral("WH1"));
    typeCell(g, T::ColInShelf, 0, QStringLiteral("S1"));
    ui().Clear();
    ui().AnswerModal(IDCANCEL); // a serial dialog the refusal may open
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQStkTransfer"), QStringLiteral("DocNo = ?"), {transfer}), 0) << told();
    EXPECT_TRUE(ui().Messages().join('\n').contains(ZQRes(QStringLiteral("NOTHAS_SERIAL")))) << told();
    EXPECT_EQ(place("T-002"), "0|WH1|");
    EXPECT_EQ(pieces(kTherm), 2);
    dropRefusedAndClose();
    expectPharmacySound("after the turned-round transfer was refused");
}

// A transfer of a lot and of two thermometers, changed to another lot and a
// smaller quantity and to one thermometer, then cancelled; another removed:
// each time the lots of both shops and the places of the units follow.
TEST_P(LotSerialTransfersWindows, ATransferChangedToAnotherLotAndLessThenCancelledOrRemovedPutsLotsAndUnitsBack)
{
    ASSERT_FALSE(buy("20", "150", QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    ASSERT_FALSE(buy("10", "155", QStringLiteral("LOT-P3"), QStringLiteral("31/12/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    ASSERT_FALSE(buyThermometers({QStringLiteral("T-001"), QStringLiteral("T-002"), QStringLiteral("T-003")}).isEmpty()) << told();

    using T = CICFrmStockTransfer;
    // Two lines: 50 pieces of LOT-P1 and T-001, T-002.
    const auto typeTransfer = [&](const char* qty, const QString& lot, const QStringList& units, QString& no) {
        Form* t = transferToTown(no);
        if (!t)
            return;
        CBInputListWnd* g = grid(t, T::IDC_GRID);
        typeCell(g, T::ColItem, 0, kPara);
        typeCell(g, T::ColQty, 0, QString::fromLatin1(qty));
        typeCell(g, T::ColItem, 1, kTherm);
        typeCell(g, T::ColQty, 1, QString::number(units.size()));
        click(t, 2013); // the header's places into the lines
        g->Select(T::ColItem, 0);
        ZQAnswerLotMoved(ui(), lot, lot);
        formKey(t, Qt::Key_F9, Qt::ShiftModifier);
        lineSerials(t, g, T::ColItem, units, 1);
        saveAndClose(QStringLiteral("ZQStkTransfer"), no);
    };
    QString transfer;
    typeTransfer("50", QStringLiteral("LOT-P1"), {QStringLiteral("T-001"), QStringLiteral("T-002")}, transfer);
    ASSERT_FALSE(transfer.isEmpty());
    EXPECT_EQ(lotOf("LOT-P1"), 150) << told();
    EXPECT_EQ(lotOf("LOT-P1", "WH2"), 50);
    EXPECT_EQ(place("T-001"), "0|WH2|");
    EXPECT_EQ(place("T-002"), "0|WH2|");
    EXPECT_EQ(pieces(kTherm, "WH2"), 2);
    expectPharmacySound("after the transfer");

    // Changed: 30 pieces of LOT-P3, and T-002 taken off its line.
    auto* t = open<Form>(T::kCommand);
    ASSERT_NE(t, nullptr);
    find(transfer);
    CBInputListWnd* g = grid(t, T::IDC_GRID);
    typeCell(g, T::ColQty, 0, QStringLiteral("30"));
    g->Select(T::ColItem, 0);
    ZQAnswerLotMoved(ui(), QStringLiteral("LOT-P3"), QStringLiteral("LOT-P3"));
    formKey(t, Qt::Key_F9, Qt::ShiftModifier);
    typeCell(g, T::ColQty, 1, QStringLiteral("1"));
    lineSerials(t, g, T::ColItem, {QStringLiteral("T-001"), QString()}, 1);
    saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
    EXPECT_EQ(lotOf("LOT-P1"), 200) << "the lot it left has its pieces again; " << told();
    EXPECT_EQ(lotOf("LOT-P1", "WH2"), 0);
    EXPECT_EQ(lotOf("LOT-P3"), 70);
    EXPECT_EQ(lotOf("LOT-P3", "WH2"), 30);
    EXPECT_EQ(place("T-001"), "0|WH2|");
    EXPECT_EQ(place("T-002"), "0|WH1|") << "taken off the transfer, back at the port";
    EXPECT_EQ(pieces(kTherm, "WH2"), 1);
    expectPharmacySound("after the transfer was changed");

    cancelThroughCommands(T::kCommand, QStringLiteral("ZQStkTransfer"), transfer);
    EXPECT_EQ(lotOf("LOT-P3"), 100) << told();
    EXPECT_EQ(lotOf("LOT-P3", "WH2"), 0);
    EXPECT_EQ(place("T-001"), "0|WH1|");
    EXPECT_EQ(pieces(kTherm, "WH2"), 0);
    expectPharmacySound("after the transfer was cancelled");

    // Another transfer, removed through the bar.
    QString removed;
    typeTransfer("40", QStringLiteral("LOT-P1"), {QStringLiteral("T-003")}, removed);
    ASSERT_FALSE(removed.isEmpty());
    EXPECT_EQ(lotOf("LOT-P1", "WH2"), 40) << told();
    EXPECT_EQ(place("T-003"), "0|WH2|");
    expectPharmacySound("after the second transfer");
    removeThroughBar(T::kCommand, QStringLiteral("ZQStkTransfer"), removed);
    EXPECT_EQ(lotOf("LOT-P1"), 200) << told();
    EXPECT_EQ(lotOf("LOT-P1", "WH2"), 0);
    EXPECT_EQ(place("T-003"), "0|WH1|");
    EXPECT_EQ(count(QStringLiteral("ZQSerialTrans"), QStringLiteral("SaveFrom = 10")), 0);
    expectPharmacySound("after the second transfer was removed");
}

// A count of the thermometers finds a unit missing, another count one extra:
// an adjustment names no unit, so it is refused with the way to record each
// (nothing kept), and the missing unit goes out on an issue naming it. A
// count of paracetamol in boxes finds a box extra: the adjustment brings ten
// pieces into a lot at the port.
TEST_P(LotSerialTransfersWindows, ACountOfSerialUnitsIsRecordedByNumberAndALotItemsCountInBoxesMovesItsLot)
{
    ASSERT_FALSE(buyThermometers({QStringLiteral("T-001"), QStringLiteral("T-002"), QStringLiteral("T-003")}).isEmpty()) << told();
    ASSERT_FALSE(buy("20", "150", QStringLiteral("LOT-P1"), QStringLiteral("31/03/2571"), CPOFrmPurchase::kCommand, kPara).isEmpty());
    expectPharmacySound("after the purchases");

    struct Case {
        const char* count;
        double found, diff;
    };
    for (const Case& c : {Case{"CT-MISS", 2, -1}, Case{"CT-EXTRA", 4, 1}}) {
        SCOPED_TRACE(c.count);
        QString adjust;
        auto* adj = adjustToCount(QString::fromLatin1(c.count), kTherm, QStringLiteral("PCS"), 3, c.found, c.diff, adjust);
        ASSERT_NE(adj, nullptr) << told();
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQStkAdjust"), QStringLiteral("DocNo = ?"), {adjust}), 0) << told();
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("ADJUST_NAMES_NO_SERIAL")).arg(kTherm))) << told();
        EXPECT_EQ(pieces(kTherm), 3);
        dropRefusedAndClose();
        expectPharmacySound("after the count's adjustment was refused");
    }
    // The missing unit issued by its number.
    ASSERT_FALSE(issueUnit(QStringLiteral("T-003")).isEmpty());
    EXPECT_EQ(place("T-003"), "1|WH1|") << told();
    EXPECT_EQ(pieces(kTherm), 2);
    expectPharmacySound("after the missing unit was issued");

    // Paracetamol counted in boxes: 21 where the stock says 20.
    QString adjust;
    auto* adj = adjustToCount(QStringLiteral("CT-BOX"), kPara, QStringLiteral("BOX"), 20, 21, 1, adjust);
    ASSERT_NE(adj, nullptr) << told();
    const double before = stockValue(kPara);
    saveAndClose(QStringLiteral("ZQStkAdjust"), adjust);
    EXPECT_EQ(pieces(kPara), 210) << "a box is ten pieces; " << told();
    EXPECT_EQ(lotsTaken(adjust, true), "LOT-P1:10") << "into the lot at the port";
    EXPECT_EQ(lotOf("LOT-P1"), 210);
    EXPECT_NEAR(stockValue(kPara) - before, number(QStringLiteral("SELECT Amount FROM ZQStkAdjustSub WHERE DocNo = ?"), {adjust}), 0.005);
    expectPharmacySound("after the count in boxes");
}

ZQ_INSTANTIATE_DB_TEST(LotSerialTransfersWindows);
