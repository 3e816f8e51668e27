// What the shell hands the shared dialogs: the options of each log-on, and a
// way for a dialog's command to reach the main window's command handler.

#include "ShellFixtureTest.h"
#include "ZQDialogOptions.h"
#include "ZQItemDialogHelpers.h"

namespace {

class ShellDialogWiring : public ::testing::Test {
protected:
    void SetUp() override { m_saved = ZQDlgOptions(); }
    void TearDown() override
    {
        ZQDlgOptions() = m_saved;
        ZQSetMainCommandHandler({});
    }
    ZQDialogOptions m_saved;
};

TEST_F(ShellDialogWiring, EveryLogOnHandsItsOptionsToTheDialogs)
{
    ShellWorld w;
    w.AddSqliteCompany(QStringLiteral("Alpha"),
                       QStringLiteral("IsSetWorkDate = 1, IsSmallChange = 1, ExcessStatus = 1, OtherIncome = 1, "
                                      "IsLotDuplicate = 1, SelectPrintSerial = 1, BeginQty = 2.5"));
    w.AddSqliteCompany(QStringLiteral("Beta"));
    w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw"), 0, QStringLiteral("IsUserEditTax = 1"));
    w.AddUser(QStringLiteral("OTHER"), QStringLiteral("pw2"));
    w.Start();

    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("pw"));
    ASSERT_EQ(w.app->IsConnect(), 1);
    const ZQDialogOptions& o = ZQDlgOptions();
    EXPECT_EQ(o.IsSmallChange, 1);
    EXPECT_EQ(o.IsMoneyOver, 1);
    EXPECT_EQ(o.IsIncomePayOther, 1);
    EXPECT_EQ(o.IsLotDuplicate, 1);
    EXPECT_EQ(o.SelectPrintSerial, 1);
    EXPECT_DOUBLE_EQ(o.DefaultLineQty, 2.5);
    EXPECT_EQ(o.IsUserEditTax, 1);
    EXPECT_FALSE(o.WorkDate.isEmpty());
    EXPECT_EQ(o.WorkDate, w.app->WorkDate);

    // The next log-on replaces every option; nothing of the last company stays.
    w.app->OnDisconect();
    w.QueueLogon(QStringLiteral("Beta"), QStringLiteral("OTHER"), QStringLiteral("pw2"));
    ASSERT_EQ(w.app->IsConnect(), 1);
    EXPECT_EQ(o.IsSmallChange, 0);
    EXPECT_EQ(o.IsMoneyOver, 0);
    EXPECT_EQ(o.IsIncomePayOther, 0);
    EXPECT_EQ(o.IsLotDuplicate, 0);
    EXPECT_EQ(o.SelectPrintSerial, 0);
    EXPECT_DOUBLE_EQ(o.DefaultLineQty, 0.0);
    EXPECT_EQ(o.IsUserEditTax, 0);
}

TEST_F(ShellDialogWiring, DialogCommandsReachTheMainWindowWhileItLives)
{
    auto w = std::make_unique<ShellWorld>();
    w->Start();
    CMainFrame* frame = w->app->Frame();
    ASSERT_NE(frame, nullptr);
    frame->StartPageCtrl()->clear();
    // The start page command, sent as a dialog sends it.
    ZQSendMainCommand(32956);
    EXPECT_TRUE(frame->CurrentPage().endsWith(QStringLiteral("/default.html")));

    // With the window gone a command is dropped, not sent to a dead window.
    w.reset();
    ZQSendMainCommand(32956);
}

} // namespace
