// The withholding tax of money paid with a bill, in both modes: the tax and its
// base summed over the lines that name a kind of income, every line handed
// back, the running number column hidden in mode 0 but its values kept.

#include "CBInputListWnd.h"
#include "CLIBDlgARWTaxCash.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"
#include "ZQDialogOptions.h"
#include "ZQTexts.h"

#include <QPushButton>
#include <QTest>

namespace {

class DialogsWTaxCash : public DialogsBDb {
protected:
    void SetUp() override
    {
        DialogsBDb::SetUp();
        ZQDlgOptions() = ZQDialogOptions();
        ZQDlgOptions().IsUserEditTax = 1; // the clerk may type rates
    }
    void TearDown() override
    {
        ZQDlgOptions() = ZQDialogOptions();
        DialogsBDb::TearDown();
    }
};

using Dlg = CLIBDlgARWTaxCash;

TEST_P(DialogsWTaxCash, TotalsOverLinesWithAKindAndEveryLineBack)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const QList<_WTAXCASH_LIST> list{_WTAXCASH_LIST("Services", 6000, 3, 180, "G1", 11, "2026/03/05", "BK-1"),
                                         _WTAXCASH_LIST("", 500, 3, 15, "", 12, "", "BK-2")};
        ZQScriptedUi ui;
        QString atOpen, afterEdit;
        bool autoEnabled = true;
        int bookWidth = -1;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<Dlg*>(d);
            ShowForTyping(dlg);
            CBInputListWnd* g = dlg->m_Grid;
            atOpen = dlg->GetDlgItemText(1238);
            autoEnabled = dlg->GetDlgItem(2039)->isEnabled();
            bookWidth = g->isColumnHidden(Dlg::ColBookNo) ? 0 : g->columnWidth(Dlg::ColBookNo);
            TypeCell(g, Dlg::ColDesc, 2, "Rent");                 // proposes the base left: 3,500 at 3%
            TypeCell(g, Dlg::ColRate, 0, "5");                   // 6,000 at 5%: 300
            afterEdit = dlg->GetDlgItemText(1238);
            g->setFocus();
            QTest::keyClick(g, Qt::Key_F11);
            return dlg->Result();
        });
        Dlg dlg;
        dlg.m_Mode = mode;
        dlg.m_BaseAmount = 10000.0;
        dlg.m_WTaxAmount = 1.0;
        dlg.m_WTaxBaseAmount = 2.0;
        dlg.m_PassAmount = 77.0;
        dlg.m_pWTaxCashList = &list;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(atOpen, ZQRes("SUM_OF_TAX").arg(QStringLiteral("180.00"))) << "a line without a kind counts in no total";
        EXPECT_FALSE(autoEnabled);
        // Shown at its width at least, and wider where its caption needs it.
        if (mode == 0)
            EXPECT_EQ(bookWidth, 0);
        else
            EXPECT_GE(bookWidth, 80);
        EXPECT_EQ(afterEdit, ZQRes("SUM_OF_TAX").arg(QStringLiteral("405.00")));
        EXPECT_DOUBLE_EQ(dlg.m_WTaxAmount, 405.0);
        EXPECT_DOUBLE_EQ(dlg.m_WTaxBaseAmount, 9500.0);
        EXPECT_DOUBLE_EQ(dlg.m_PassAmount, 77.0);
        const QList<_WTAXCASH_LIST> lines = dlg.WTaxCashLines();
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].ShortDesc, "Services");
        EXPECT_DOUBLE_EQ(lines[0].WTaxRate, 5.0);
        EXPECT_DOUBLE_EQ(lines[0].WTaxAmount, 300.0);
        EXPECT_EQ(lines[0].BookNo, "BK-1") << "kept in mode 0 too";
        EXPECT_EQ(lines[0].RowOrder, 11);
        EXPECT_EQ(lines[1].ShortDesc, QString());
        EXPECT_EQ(lines[1].BookNo, "BK-2");
        EXPECT_EQ(lines[1].RowOrder, 12);
        EXPECT_EQ(lines[2].ShortDesc, "Rent");
        EXPECT_DOUBLE_EQ(lines[2].BaseOfTax, 3500.0);
        EXPECT_DOUBLE_EQ(lines[2].WTaxAmount, 105.0);
        EXPECT_EQ(lines[2].RowOrder, -1);
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join('\n').toStdString();
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(DialogsWTaxCash);
