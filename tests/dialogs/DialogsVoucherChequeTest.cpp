// The cheque lines of a journal voucher as the clerk keys them: the bank (or
// the company's bank book) picked from its list, the total kept over the lines
// that have a cheque number, and only those lines handed back.

#include "CBInputListWnd.h"
#include "CLIBDlgSaveCheck.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"
#include "ZQTexts.h"

#include <QComboBox>
#include <QTest>

namespace {

// Drives the cheque dialog through its grid the way a clerk would, once for each mode. The fixture
// stores two banks and two bank books for the column-1 list to offer. The test queues a script
// that runs while DoModal is open, types into the grid and notes the total text after each step.
// The assertions come after DoModal has returned, so they compare those notes, the dialog's total
// and the lines it gives back.
class DialogsVoucherCheque : public DialogsBDb {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it may skip or fail the test. Either one only
        // returns from its own SetUp, so the check below keeps the inserts from running without a
        // database.
        DialogsBDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().AmountPoint = 2;
        exec(QStringLiteral("INSERT INTO ZQBank (Code, Name) VALUES ('BBL', 'Bangkok'), ('KTB', 'Krungthai')"));
        exec(QStringLiteral("INSERT INTO ZQBankBook (BookNo, Name, BankCode) VALUES ('B1', 'Current', 'BBL'), "
                            "('B2', 'Savings', 'KTB')"));
    }
};

using Dlg = CLIBDlgSaveCheck;

TEST_P(DialogsVoucherCheque, LinesWithANumberAreSummedAndHandedBack)
{
    // Mode 0 offers banks and fills BankCode, mode 1 offers bank books and fills BookNo. The field
    // not in use must come back empty.
    struct Case {
        int mode;
        QStringList listed; // the entries of the column-1 list
        int choice;
        QString code;
    } cases[] = {
        {0, {"BBL  Bangkok", "KTB  Krungthai"}, 1, "KTB"},
        {1, {"B1  Current", "B2  Savings"}, 0, "B1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The dialog is given only a pointer to this list, so it is declared before the dialog and
        // outlives it.
        const ZQGLChqList list{_GLCHQ_LIST(c.mode == 0 ? "BBL" : "", "CQ1", 1000, "2026/03/05", "rent",
                                           c.mode == 0 ? "" : "B2", 5),
                               _GLCHQ_LIST("", "", 50, "", "no number", "", 6)};
        ZQScriptedUi ui;
        QString atOpen, afterAmount, afterDate, afterNumberless;
        QStringList listed;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<Dlg*>(d);
            ShowForTyping(dlg);
            CBInputListWnd* g = dlg->m_Grid;
            atOpen = dlg->GetDlgItemText(1238);
            // Rows 0 and 1 hold the loaded lines, so typing in row 2 starts a new one. The
            // apostrophe must come back unchanged.
            TypeCell(g, Dlg::ColChqNo, 2, "CQ'2");
            g->setFocus();
            g->Select(Dlg::ColBank, 2);
            QTest::keyClick(g, Qt::Key_F4);
            if (auto* box = qobject_cast<QComboBox*>(g->ActiveEditor())) {
                box->hidePopup();
                for (int i = 0; i < box->count(); ++i)
                    listed << box->itemText(i);
                box->setCurrentIndex(c.choice);
                // An editable combo box has its own line edit, and the Return key must go to that
                // widget.
                QTest::keyClick(box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box, Qt::Key_Return);
            }
            TypeCell(g, Dlg::ColAmount, 2, "250");
            afterAmount = dlg->GetDlgItemText(1238);
            // The clerk types day, month and Buddhist year: 2569 - 543 = 2026, handed back as
            // 2026/03/10.
            TypeCell(g, Dlg::ColDueDate, 0, "10/03/2569");
            TypeCell(g, Dlg::ColRemark, 0, "rent, March");
            afterDate = dlg->GetDlgItemText(1238);
            // Row 1 has no cheque number, so raising it from 50 to 70 must leave the total at
            // 1,250.00.
            TypeCell(g, Dlg::ColAmount, 1, "70");
            afterNumberless = dlg->GetDlgItemText(1238);
            g->setFocus();
            QTest::keyClick(g, Qt::Key_F11);
            return dlg->Result();
        });
        Dlg dlg;
        dlg.m_Mode = c.mode;
        dlg.m_pChqList = &list;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(atOpen, ZQRes("SUM_EQUALS").arg(QStringLiteral("1,000.00"))) << "a line without a cheque number is not summed";
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(afterAmount, ZQRes("SUM_EQUALS").arg(QStringLiteral("1,250.00")));
        EXPECT_EQ(afterDate, ZQRes("SUM_EQUALS").arg(QStringLiteral("1,250.00")));
        EXPECT_EQ(afterNumberless, ZQRes("SUM_EQUALS").arg(QStringLiteral("1,250.00")));
        EXPECT_DOUBLE_EQ(dlg.m_ChqAmount, 1250.0);
        const ZQGLChqList lines = dlg.ChqLines();
        ASSERT_EQ(lines.size(), 2);
        const QString kept = c.mode == 0 ? "BBL" : "B2";
        EXPECT_EQ(lines[0].Chqno, "CQ1");
        EXPECT_EQ(c.mode == 0 ? lines[0].BankCode : lines[0].BookNo, kept);
        EXPECT_EQ(c.mode == 0 ? lines[0].BookNo : lines[0].BankCode, QString());
        EXPECT_EQ(lines[0].DueDate, "2026/03/10");
        EXPECT_EQ(lines[0].MyDescription, "rent, March");
        EXPECT_DOUBLE_EQ(lines[0].Amount, 1000.0);
        EXPECT_EQ(lines[0].RowOrder, 5);
        EXPECT_EQ(lines[1].Chqno, "CQ'2");
        EXPECT_EQ(c.mode == 0 ? lines[1].BankCode : lines[1].BookNo, c.code);
        EXPECT_EQ(c.mode == 0 ? lines[1].BookNo : lines[1].BankCode, QString());
        EXPECT_DOUBLE_EQ(lines[1].Amount, 250.0);
        // A typed line has no stored row yet and carries -1, while the loaded one keeps its 5.
        EXPECT_EQ(lines[1].RowOrder, -1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(DialogsVoucherCheque);
