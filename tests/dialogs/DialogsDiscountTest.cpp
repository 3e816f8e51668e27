// The bill discount dialog as the clerk uses it: a discount text typed, the
// field left, the discount and the amount after it read off, F11 or Esc.

#include "CBMergeEdit.h"
#include "CLIBDlgDiscount.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Checks how a discount text turns into a discount and a net amount, both in the open dialog's
// fields and in its members after it closes. The caller sets m_Amount and m_DiscountWord before
// DoModal, and a queued lambda does the typing. F11 writes the text and both amounts back to the
// members, while Esc leaves them as the caller set them.
class DialogsDiscount : public DialogsBDb {};

// Types into the text field and leaves it, as a clerk does.
void typeAndLeave(CLIBDlgDiscount* dlg, const QString& text)
{
    ::typeAndLeave(dlg->m_DiscountTextEdit, text, dlg->m_AmountEdit->lineEdit());
}

TEST_P(DialogsDiscount, TheTextGivesTheDiscountOnTheAmountBeforeIt)
{
    // Each part is worked out on the full amount and the parts are added: "10%,50" on 1000 is 100
    // + 50 = 150, and "10%,10%" is 200, not 190. 33.333% of 100 is rounded to 33.33. Blank text,
    // "abc" and a percent sign before its number give 0, and the empty part after "5," adds
    // nothing.
    struct Case {
        double amount;
        const char* word;
        double discount;
    } cases[] = {
        {1000, "10%,50", 150},  {1000, "10%,10%", 200}, {1000, "", 0},     {1000, "  ", 0},
        {100, "33.333%", 33.33}, {1000, "5,", 5},        {1000, "%10", 0},  {1000, "7.5%,2.5", 77.5},
        {250.5, "100", 100},    {1000, "abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ZQScriptedUi ui;
        double shownDiscount = -1, shownNet = -1;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgDiscount*>(d);
            ShowForTyping(dlg);
            typeAndLeave(dlg, QString::fromUtf8(c.word));
            shownDiscount = dlg->m_DiscountAmountEdit->GetDouble();
            shownNet = dlg->m_NetAmountEdit->GetDouble();
            QTest::keyClick(dlg, Qt::Key_F11);
            return dlg->Result();
        });
        CLIBDlgDiscount dlg;
        dlg.m_Amount = c.amount;
        // Starts from another text, so the blank cases prove that clearing the field really
        // replaces it.
        dlg.m_DiscountWord = QStringLiteral("1%");
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_DOUBLE_EQ(shownDiscount, c.discount);
        EXPECT_DOUBLE_EQ(shownNet, c.amount - c.discount);
        // The text comes back exactly as typed, even where it is worth nothing, such as "abc" or
        // two spaces.
        EXPECT_EQ(dlg.m_DiscountWord, QString::fromUtf8(c.word));
        EXPECT_DOUBLE_EQ(dlg.m_DiscountAmount, c.discount);
        EXPECT_DOUBLE_EQ(dlg.m_NetAmount, c.amount - c.discount);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

// The amounts shown on opening come from the text, not from the stored members: 200 and 800 appear
// although 190 and 810 were passed in.
TEST_P(DialogsDiscount, OpeningWorksTheAmountsOutAgainAndEscKeepsTheCallers)
{
    ZQScriptedUi ui;
    double openedDiscount = -1, openedNet = -1;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgDiscount*>(d);
        ShowForTyping(dlg);
        // Read before anything is typed, so these are the amounts the dialog worked out by itself.
        openedDiscount = dlg->m_DiscountAmountEdit->GetDouble();
        openedNet = dlg->m_NetAmountEdit->GetDouble();
        typeAndLeave(dlg, QStringLiteral("50%"));
        QTest::keyClick(dlg, Qt::Key_Escape);
        return dlg->Result();
    });
    CLIBDlgDiscount dlg;
    dlg.m_Amount = 1000;
    dlg.m_DiscountWord = QStringLiteral("10%,10%");
    dlg.m_DiscountAmount = 190; // stored by an older evaluation
    dlg.m_NetAmount = 810;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(openedDiscount, 200);
    EXPECT_DOUBLE_EQ(openedNet, 800);
    EXPECT_EQ(dlg.m_DiscountWord, QStringLiteral("10%,10%"));
    EXPECT_DOUBLE_EQ(dlg.m_DiscountAmount, 190);
    EXPECT_DOUBLE_EQ(dlg.m_NetAmount, 810);

    // A text typed and confirmed at once, without leaving the field, counts.
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg2 = static_cast<CLIBDlgDiscount*>(d);
        ShowForTyping(dlg2);
        dlg2->m_DiscountTextEdit->lineEdit()->setFocus();
        // Uses typeInto, which does not move on to another field, so F11 arrives while the editor
        // still has the focus and must take up the text first. 25% of 80 is 20, leaving 60.
        typeInto(dlg2->m_DiscountTextEdit, QStringLiteral("25%"));
        QTest::keyClick(dlg2->m_DiscountTextEdit->lineEdit(), Qt::Key_F11);
        return dlg2->Result();
    });
    CLIBDlgDiscount again;
    again.m_Amount = 80;
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(again.m_DiscountWord, QStringLiteral("25%"));
    EXPECT_DOUBLE_EQ(again.m_DiscountAmount, 20);
    EXPECT_DOUBLE_EQ(again.m_NetAmount, 60);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

} // namespace

// Supplies the parameters without which the TEST_P bodies above would not run.
ZQ_INSTANTIATE_DB_TEST(DialogsDiscount);
