// F4 in the tax-number cell of the tax lines dialog: the next tax invoice
// number of the document kind, continued from the greatest stored number, by
// the kind's number format (date parts, a group, a running part) or without
// one, and never a number another line of the grid already holds.

#include "CBComboPopup.h"
#include "CLIBDlgSetListTax.h"
#include "DialogsAFixture.h"
#include "CZQSWinApp.h"
#include "ZQDialogOptions.h"
#include "ZQUi.h"

#include <QDate>
#include <QTest>

namespace {

// Checks the number that F4 puts into the tax-number cell. For each case the tables are filled
// with a format, document groups and stored numbers, and CLIBDlgSetListTax is opened on two tax
// lines. A queued lambda presses F4 on the second line and reads back the number; a second answer
// serves the group list where one is expected. The work date and the era setting are global, so
// they are set before the dialog opens.
class DialogsTaxNumber : public DialogsADb {};

// The messages are matched by their beginning, and the unknown-group text is expected with the
// typed group in front of it.
const QString kNoFirst = QStringLiteral("การ Running ไม่สามารถทำได้ในเรคคอร์ดแรก กรุณาใส่เรคคอร์ดแรกก่อนแล้วค่อย Running ในเรคคอร์ด");
const QString kNotRunning = QStringLiteral("รายการสุดท้ายไม่อยู่ในรูปแบบที่จะ Running ได้");
const QString kUnknownGroup = QStringLiteral("กลุ่มนี้ไม่อยู่ในรูปแบบที่ท่านจะ Running ได้ดังนี้");
const QString kGroupLength = QStringLiteral("จะต้องกำหนดกลุ่มเอกสารให้ถูกต้องตามรูปแบบนี้");

TEST_P(DialogsTaxNumber, F4ContinuesTheKindsNumbers)
{
    // Today's date parts in the shown era, for the cases without a work date.
    const QDate today = QDate::currentDate();
    // Builds the YYMM part in the Buddhist era with two digits each: March 2026 gives 2569 % 100 =
    // 69 and month 03, hence "6903".
    const QString todayYYMM = QStringLiteral("%1%2").arg((today.year() + 543) % 100, 2, 10, QLatin1Char('0'))
                                  .arg(today.month(), 2, 10, QLatin1Char('0'));
    struct Case {
        const char* name;
        const char* format;     // the kind's TaxFormat; empty: none
        const char* workDate;   // shown era; empty: none
        QStringList stored;     // tax numbers already in the kind's table
        QString otherLine;      // line 0 of the grid; F4 runs on line 1
        QString typed;          // the group typed into the cell (left in the editor when it starts with '~')
        int popupChoice;        // the group chosen from the list (-1: no list expected)
        QString expected;
        QString message;        // the start of the message shown; empty: none
    };
    // With YYMM-@@##### and March 2567, group AB continues 6703-AB00041 with 6703-AB00042; the
    // higher numbers of group CD and of month 6702 do not count. A new month starts at 00001. The
    // running part may outgrow its width, as AB99 becomes AB100. The number of @ signs fixes the
    // length of the group, so "AB" fails against @@@. Without a format the digits at the end are
    // raised, and "CASH" has none.
    const Case cases[] = {
        {"no format, nothing stored", "", "", {}, "", "", -1, "", kNoFirst},
        {"no format", "", "", {"IV009", "IV010"}, "", "", -1, "IV011", ""},
        {"no format, the next is on the grid", "", "", {"IV010"}, "IV011", "", -1, "IV012", ""},
        {"no format, no number to raise", "", "", {"CASH"}, "", "", -1, "", kNotRunning},
        {"group typed", "YYMM-@@#####", "05/03/2567", {"6703-AB00041", "6703-CD00077", "6702-AB00090"}, "", "AB", -1,
         "6703-AB00042", ""},
        {"group left in the editor", "YYMM-@@#####", "05/03/2567", {"6703-AB00041"}, "", "~AB", -1, "6703-AB00042",
         ""},
        {"the next is on the grid", "YYMM-@@#####", "05/03/2567", {"6703-AB00041"}, "6703-AB00042", "AB", -1,
         "6703-AB00043", ""},
        {"first of the month", "YYMM-@@#####", "05/04/2567", {"6703-AB00041"}, "", "AB", -1, "6704-AB00001", ""},
        {"running part overflows", "YYMM-@@##", "05/03/2567", {"6703-AB99"}, "", "AB", -1, "6703-AB100", ""},
        {"group chosen from the list", "YYMM-@@#####", "05/03/2567", {"6703-CD00077"}, "", "", 1, "6703-CD00078", ""},
        {"unknown group", "YYMM-@@#####", "05/03/2567", {"6703-AB00041"}, "", "ZZ", -1, "", "ZZ " + kUnknownGroup},
        {"group of the wrong length", "YY@@@###", "05/03/2567", {}, "", "AB", -1, "", kGroupLength},
        {"no work date: today in the shown era", "YYMM####", "", {todayYYMM + "0007"}, "", "", -1,
         todayYYMM + "0008", ""},
        {"day part", "TX-DDMMYY-###", "09/11/2568", {"TX-091168-004", "TX-081168-009"}, "", "", -1, "TX-091168-005",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the database, so rows left by the case before would change the greatest
        // number or the format.
        exec("DELETE FROM ZQOutputTax");
        exec("DELETE FROM ZQSysTRFormat WHERE TransKey = 'ArOtherDebtConfig'");
        exec("DELETE FROM ZQSysTRDocG WHERE TransKey = 'ArOtherDebtConfig'");
        exec(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, TaxFormat) VALUES ('ArOtherDebtConfig', ?)"),
             {QString::fromLatin1(c.format)});
        // EF is not a tax group, so the list must offer AB and CD alone.
        exec("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, GoupDesc, IsTaxGoup) VALUES "
             "('ArOtherDebtConfig', 'AB', 'Cash sales', 1), ('ArOtherDebtConfig', 'CD', 'Credit sales', 1), "
             "('ArOtherDebtConfig', 'EF', 'not a tax group', 0)");
        // All rows get the same TaxDate, whatever the case's work date, so only the number text
        // can tell one month from another.
        for (const QString& n : c.stored)
            exec(QStringLiteral("INSERT INTO ZQOutputTax (DocNo, SaveFrom, TaxNo, TaxDate) VALUES ('D', 1, ?, '2026/01/01')"),
                 {n});
        ZQDlgOptions().WorkDate = QString::fromLatin1(c.workDate);
        // 0 keeps the shown years in the Buddhist era, which the work dates and expected numbers
        // use.
        ZQApp().IsChristianYear = 0;

        const ZQTaxList list{_MULTITAX_LIST(c.otherLine, "2026/03/01", "", "", 7.0, 100.0, 7.0, "", 0.0, 0.0, -1, 0),
                             _MULTITAX_LIST("", "", "", "", 7.0, 0.0, 0.0, "", 0.0, 0.0, -1, 0)};
        ZQScriptedUi ui;
        QString number;
        QStringList offered;
        ui.AnswerModal([&](QDialog* d) {
            auto* t = static_cast<CLIBDlgSetListTax*>(d);
            ShowForTyping(t);
            CBInputListWnd* g = t->m_Grid;
            // The group stays in the open editor. For "~AB" the A is typed on the grid, which
            // opens the editor, and the B and F4 go to that editor. The number is read from the
            // editor because it has not been entered into the cell yet; Esc then closes the
            // editor.
            if (c.typed.startsWith(QLatin1Char('~'))) {
                g->setFocus();
                g->Select(CLIBDlgSetListTax::ColTaxNo, 1);
                QTest::keyClicks(g, c.typed.mid(1, 1));
                QTest::keyClicks(g->ActiveEditor(), c.typed.mid(2));
                QTest::keyClick(g->ActiveEditor(), Qt::Key_F4);
                number = g->GetControlData();
                QTest::keyClick(g->ActiveEditor(), Qt::Key_Escape);
                return int(IDCANCEL);
            }
            if (!c.typed.isEmpty())
                TypeCell(g, CLIBDlgSetListTax::ColTaxNo, 1, c.typed);
            g->setFocus();
            g->Select(CLIBDlgSetListTax::ColTaxNo, 1);
            QTest::keyClick(g, Qt::Key_F4);
            number = g->GetData(CLIBDlgSetListTax::ColTaxNo, 1);
            return int(IDCANCEL);
        });
        // Queued second, because the list opens from within the dialog that the first answer is
        // serving. It is queued only where a list is expected.
        if (c.popupChoice >= 0)
            ui.AnswerModal([&](QDialog* d) {
                auto* popup = qobject_cast<CBComboPopup*>(d);
                if (!popup)
                    return int(IDCANCEL);
                // Moves through the entries to collect their texts. This changes the selection, so
                // the real choice has to be made after the loop.
                for (int i = 0; i < popup->GetCount(); ++i) {
                    popup->Choose(i);
                    offered << popup->GetSelText();
                }
                popup->Choose(c.popupChoice);
                return int(IDOK);
            });
        CLIBDlgSetListTax dlg;
        dlg.m_Mode = 0;
        dlg.m_TransKey = QStringLiteral("ArOtherDebtConfig");
        dlg.m_pTaxList = &list;
        dlg.DoModal();
        EXPECT_EQ(number, c.expected);
        const QStringList messages = ui.Messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        } else {
            // Fatal on a mismatch, because first() needs at least one message.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.first().startsWith(c.message)) << messages.first().toStdString();
        }
        if (c.popupChoice >= 0) {
            EXPECT_EQ(offered, (QStringList{"AB=Cash sales", "CD=Credit sales"}));
        }
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
    // Puts the global options back, so the last case's work date does not reach other tests.
    ZQDlgOptions() = ZQDialogOptions();
}

// F4 outside the number cell writes nothing.
TEST_P(DialogsTaxNumber, F4ElsewhereDoesNothing)
{
    // A stored number that could be continued is present, so an empty result is due to the column
    // and not to a lack of numbers.
    exec("INSERT INTO ZQOutputTax (DocNo, SaveFrom, TaxNo, TaxDate) VALUES ('D', 1, 'IV009', '2026/01/01')");
    const ZQTaxList list{_MULTITAX_LIST("", "", "", "", 7.0, 0.0, 0.0, "", 0.0, 0.0, -1, 0)};
    ZQScriptedUi ui;
    QStringList numbers;
    ui.AnswerModal([&](QDialog* d) {
        auto* t = static_cast<CLIBDlgSetListTax*>(d);
        ShowForTyping(t);
        CBInputListWnd* g = t->m_Grid;
        // Tries three other columns of the line, selecting the cell anew before each F4.
        for (int col : {int(CLIBDlgSetListTax::ColTaxDate), int(CLIBDlgSetListTax::ColDesc), int(CLIBDlgSetListTax::ColBase)}) {
            g->setFocus();
            g->Select(col, 0);
            QTest::keyClick(g, Qt::Key_F4);
            // Reads the number cell each time, not the column F4 was pressed in, since that is
            // where a number would turn up.
            numbers << g->GetData(CLIBDlgSetListTax::ColTaxNo, 0);
        }
        return int(IDCANCEL);
    });
    CLIBDlgSetListTax dlg;
    dlg.m_TransKey = QStringLiteral("ArOtherDebtConfig");
    dlg.m_pTaxList = &list;
    dlg.DoModal();
    EXPECT_EQ(numbers, (QStringList{"", "", ""}));
    EXPECT_TRUE(ui.Messages().isEmpty());
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

} // namespace

// Supplies the parameters without which the TEST_P bodies above would not run.
ZQ_INSTANTIATE_DB_TEST(DialogsTaxNumber);
