// The two dialogs of a statement sheet that ask how to insert a column or
// rows, filled in as the user does.

#include "CBMergeEdit.h"
#include "CLIBDlgInsertColumn.h"
#include "CLIBDlgInsertRow.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Fills in the column and row dialogs of a sheet and checks the choices they hand back in their
// members. The caller sets the current position before DoModal, together with the column names and
// codes for a column or the row text for a row. A queued lambda picks the options, notes which
// controls are enabled on the way and confirms. The members are checked after DoModal returns, for
// the column dialog only where it closed with OK.
class DialogsSheetInsert : public DialogsBDb {};

// OK is refused for a code the sheet already has and for a copy with no column picked. Only the
// first of these shows a message; the second just keeps the dialog open.
TEST_P(DialogsSheetInsert, ColumnCodeMustBeNewAndACopyNeedsItsColumn)
{
    // Codes are compared with case: "c3" is accepted beside the existing "C3".
    struct Case {
        const char* name;
        bool copy;
        int copyFrom;       // picked in the list; -1 none
        const char* code;
        bool closes;
        QStringList messages;
    } cases[] = {
        {"new empty column", false, -1, "C9", true, {}},
        {"a code the sheet has", false, -1, "C3", false, {ZQRes("COL_CODE_RECURE")}},
        {"the same code in other letters", false, -1, "c3", true, {}},
        {"copy without its column", true, -1, "C9", false, {}},
        {"copy of the second column", true, 1, "C9", true, {}},
    };
    const QStringList names{"Actual", "Budget", "Variance"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        QString atCurrentText;
        // Both flags start at the opposite of what is expected, so a lambda that does not run
        // cannot pass.
        bool listEnabledAtStart = true, listEnabledAfterCopy = false;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgInsertColumn*>(d);
            ShowForTyping(dlg);
            auto* list = dlg->GetDlgItemT<QComboBox>(CLIBDlgInsertColumn::IdCopyFrom);
            atCurrentText = dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertColumn::IdAtCurrent)->text();
            listEnabledAtStart = list->isEnabled();
            // The list of columns is enabled only by choosing a copy, so that choice is clicked
            // before an index is set. Index -1 leaves the list without a selection.
            if (c.copy) {
                dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertColumn::IdCopy)->click();
                listEnabledAfterCopy = list->isEnabled();
                list->setCurrentIndex(c.copyFrom);
            }
            dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertColumn::IdAtEnd)->click();
            dlg->GetDlgItemT<QLineEdit>(CLIBDlgInsertColumn::IdName)->setText("Forecast");
            dlg->GetDlgItemT<QLineEdit>(CLIBDlgInsertColumn::IdCode)->setText(QString::fromLatin1(c.code));
            dlg->GetDlgItemT<QPushButton>(1)->click();
            // A refused OK leaves the dialog open, so it is cancelled here and DoModal then
            // reports IDCANCEL.
            if (dlg->Result() != IDOK)
                dlg->GetDlgItemT<QPushButton>(2)->click();
            return dlg->Result();
        });
        CLIBDlgInsertColumn dlg;
        // Zero-based, so 1 is "Budget", the name expected in the label of the insert-here option.
        dlg.m_CurColumn = 1;
        dlg.m_ColumnNames = &names;
        dlg.m_ColumnCodes = {"C1", "C3", "C5"};
        EXPECT_EQ(dlg.DoModal(), c.closes ? IDOK : IDCANCEL);
        EXPECT_EQ(ui.Messages(), c.messages);
        EXPECT_EQ(atCurrentText, QStringLiteral("แทรกระหว่าง Budget"));
        EXPECT_FALSE(listEnabledAtStart) << "an empty column is the default";
        if (c.copy) {
            EXPECT_TRUE(listEnabledAfterCopy);
        }
        if (c.closes) {
            EXPECT_EQ(dlg.m_ColumnKind, c.copy ? 1 : 0);
            // For an empty column this stays -1, the same value the case table uses for no column
            // picked.
            EXPECT_EQ(dlg.m_CopyFrom, c.copyFrom);
            EXPECT_EQ(dlg.m_CopyPeriod, -1);
            // 1 stands for the end, which the lambda clicked.
            EXPECT_EQ(dlg.m_InsertAt, 1);
            // The lambda does not touch the width, so this is the value the dialog supplies by
            // itself.
            EXPECT_EQ(dlg.m_Width, "10%");
            EXPECT_EQ(dlg.m_ColumnName, "Forecast");
            EXPECT_EQ(dlg.m_ColumnCode, QString::fromLatin1(c.code));
        }
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

// The first case keeps the default position and the second clicks the end. The third clicks
// neither: without a current row the dialog must switch off that option and settle on the end by
// itself.
TEST_P(DialogsSheetInsert, RowsEmptyOrFromTheChartAtTheCurrentRowOrTheEnd)
{
    struct Case {
        const char* name;
        const char* currentRow;
        bool accounts;
        int insertAt;
        bool atCurrentEnabled;
    } cases[] = {
        {"empty rows at the current row", "Cash at bank", false, 0, true},
        {"accounts at the end", "Cash at bank", true, 1, true},
        {"no current row: only at the end", "", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // fromEnabled starts true because the account fields are expected to be disabled on
        // opening.
        bool atCurrentEnabled = false, countEnabled = false, fromEnabled = true;
        QString atCurrentText;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgInsertRow*>(d);
            ShowForTyping(dlg);
            atCurrentEnabled = dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertRow::IdAtCurrent)->isEnabled();
            atCurrentText = dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertRow::IdAtCurrent)->text();
            fromEnabled = dlg->m_FromEdit->isEnabled();
            if (c.accounts) {
                dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertRow::IdAccountRows)->click();
                // Choosing account rows must switch the row count off, since the range then
                // decides which rows come in.
                countEnabled = dlg->GetDlgItemT<QSpinBox>(CLIBDlgInsertRow::IdRowCount)->isEnabled();
                // The spaces around the account are typed on purpose; the member is expected to
                // come back as "1100".
                typeInto(dlg->m_FromEdit, " 1100 ");
                typeInto(dlg->m_ToEdit, "1199");
                dlg->GetDlgItemT<QRadioButton>(CLIBDlgInsertRow::IdAtEnd)->click();
            } else {
                countEnabled = dlg->GetDlgItemT<QSpinBox>(CLIBDlgInsertRow::IdRowCount)->isEnabled();
                dlg->GetDlgItemT<QSpinBox>(CLIBDlgInsertRow::IdRowCount)->setValue(3);
            }
            // A look-up without the sheet's data source does nothing.
            dlg->LookUpAccount(dlg->m_FromEdit);
            // Confirms through the handler itself instead of a button click.
            dlg->OnOK();
            return dlg->Result();
        });
        CLIBDlgInsertRow dlg;
        dlg.m_CurRowText = QString::fromUtf8(c.currentRow);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(atCurrentEnabled, c.atCurrentEnabled);
        // The label is compared only where there is a current row whose text it can carry.
        if (c.atCurrentEnabled) {
            EXPECT_EQ(atCurrentText, QStringLiteral("แทรกตรงที่ : ") + QString::fromUtf8(c.currentRow));
        }
        EXPECT_FALSE(fromEnabled) << "empty rows are the default";
        EXPECT_EQ(countEnabled, !c.accounts);
        // 0 is the current row and 1 the end.
        EXPECT_EQ(dlg.m_InsertAt, c.insertAt);
        EXPECT_EQ(dlg.m_RowKind, c.accounts ? 1 : 0);
        // Only the members that belong to the chosen kind of row are checked.
        if (c.accounts) {
            EXPECT_EQ(dlg.m_FromAccount, "1100");
            EXPECT_EQ(dlg.m_ToAccount, "1199");
        } else {
            EXPECT_EQ(dlg.m_RowCount, 3);
        }
        // The log's single entry also shows that the look-up above opened no window of its own.
        EXPECT_TRUE(ui.Log().size() == 1) << "no window but the dialog itself";
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

} // namespace

// Supplies the parameters without which the TEST_P bodies above would not run.
ZQ_INSTANTIATE_DB_TEST(DialogsSheetInsert);
