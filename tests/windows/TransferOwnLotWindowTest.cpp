// A transfer found again and its lot entry typed again as it was: the lot
// the transfer itself brought into the town is its own, not another lot of
// that number. Through the main window, on both engines, the lots of each
// warehouse adding up to its stock after every step.
//
// By hand:
//   LOT-A 100 kg bought at the port
//   30 kg moved to the town into the new lot LOT-T: port LOT-A 70, town LOT-T 30
//   the transfer found, its lots typed again (LOT-A out, LOT-T in) and 20 kg
//   moved: port LOT-A 80, town LOT-T 20
//   LOT-B bought at the port; typed as the transfer's incoming lot: refused
//   (another document's lot of that number)

#include "LotsWindows.h"

namespace {

class TransferOwnLotWindows : public ZQLotsTest::LotsWindows {};

} // namespace

TEST_P(TransferOwnLotWindows, ATransferFoundAgainTakesItsOwnIncomingLotTypedAgain)
{
    ASSERT_FALSE(buy("100", "42.6", QStringLiteral("LOT-A"), QStringLiteral("31/12/2570")).isEmpty()) << told();
    const QString transfer = moveToTown("30", QStringLiteral("LOT-A"), QStringLiteral("RICE"), QStringLiteral("LOT-T"),
                                        QStringLiteral("31/12/2570"));
    ASSERT_FALSE(transfer.isEmpty()) << told();
    EXPECT_EQ(lotBalance("LOT-T", "WH2"), 30);
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 70);
    expectSound("after the move into LOT-T");

    using T = CICFrmStockTransfer;
    // The transfer's own lot typed again on its edit is taken (before, it
    // was refused: "This lot number already exists for the item").
    auto* t = open<ZQLotsTest::Form>(T::kCommand);
    ASSERT_NE(t, nullptr);
    find(transfer);
    CBInputListWnd* g = grid(t, T::IDC_GRID);
    typeCell(g, T::ColQty, 0, QStringLiteral("20"));
    g->Select(T::ColItem, 0);
    ui().Clear();
    ZQAnswerLotMoved(ui(), QStringLiteral("LOT-A"), QStringLiteral("LOT-T"));
    formKey(t, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_FALSE(ui().Messages().contains(ZQRes(QStringLiteral("LOT_DUPLICATE")))) << told();
    EXPECT_TRUE(g->GetShadowData(T::ShLotIn, 0).startsWith(QStringLiteral("LOT-T"))) << "the line keeps its lot; " << told();
    saveAndClose(QStringLiteral("ZQStkTransfer"), transfer);
    EXPECT_EQ(lotBalance("LOT-T", "WH2"), 20) << told();
    EXPECT_EQ(lotBalance("LOT-A", "WH1"), 80);
    expectSound("after the transfer was changed in its own lot");

    // Another document's lot of that number is still no lot to bring goods into.
    ASSERT_FALSE(buy("10", "42.6", QStringLiteral("LOT-B"), QStringLiteral("31/12/2570")).isEmpty()) << told();
    t = open<ZQLotsTest::Form>(T::kCommand);
    ASSERT_NE(t, nullptr);
    find(transfer);
    grid(t, T::IDC_GRID)->Select(T::ColItem, 0);
    ui().Clear();
    ZQAnswerLotMoved(ui(), QStringLiteral("LOT-A"), QStringLiteral("LOT-B"));
    formKey(t, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("LOT_DUPLICATE")))) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(lotBalance("LOT-T", "WH2"), 20);
    expectSound("after the other lot was refused");
}

ZQ_INSTANTIATE_DB_TEST(TransferOwnLotWindows);
