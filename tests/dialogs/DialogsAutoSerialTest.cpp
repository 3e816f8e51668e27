// The start of an automatic serial run as the clerk fills it in: a start
// number of one character is refused on leaving the field, the start number is
// copied into the registration number when asked, and a count without a start
// number keeps the dialog open.

#include "CBMergeEdit.h"
#include "CLIBDlgAutoSerial.h"
#include "DialogsAFixture.h"
#include "DialogsBFixture.h"
#include "ZQItemDialogHelpers.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Fills in CLIBDlgAutoSerial field by field, leaving each one through the focus because the check
// of the start number and the copy into the registration number happen on leaving. A single table
// of cases sets the two switches and the typed texts, then compares messages, focus and returned
// values. OK may refuse to close, so the script records the result of that first click and then
// cancels, which lets DoModal return in every case.
class DialogsAutoSerial : public DialogsBDb {};

TEST_P(DialogsAutoSerial, StartNumbersAndCount)
{
    struct Case {
        const char* name;
        int copy, useCase;
        const char* start;
        const char* count;
        const char* reg;      // typed after the start number; nullptr: left alone
        bool closes;          // OK closes the dialog
        QStringList messages;
        const char* outRegister;
    };
    // Only a count above zero needs a start number: 5 without one gives START_RUN and stays open,
    // while 0 or a blank count closes. With copying on, SN100 also becomes the registration
    // number, unless R-9 is typed over it later.
    const Case cases[] = {
        {"nothing asked", 1, 0, "", "", nullptr, true, {}, ""},
        {"zero count without a start", 1, 0, "", "0", nullptr, true, {}, ""},
        {"count without a start", 1, 0, "", "5", nullptr, false, {ZQRes("START_RUN")}, ""},
        {"start copied into the registration", 1, 1, "SN100", "5", nullptr, true, {}, "SN100"},
        {"start not copied", 0, 1, "SN100", "5", nullptr, true, {}, ""},
        {"registration typed after the copy", 1, 1, "SN100", "3", "R-9", true, {}, "R-9"},
        {"one character refused", 1, 0, "S", "0", nullptr, true, {ZQRes("MASSAGE_CHAR")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        bool caseEnabled = false, focusBack = false;
        int firstOk = -1;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgAutoSerial*>(d);
            ShowForTyping(dlg);
            caseEnabled = dlg->m_StartCaseNoEdit->isEnabled();
            QWidget* next = dlg->m_CountEdit->lineEdit();
            typeAndLeave(dlg->m_StartCtrlNoEdit, QString::fromLatin1(c.start), next);
            // Looked at before the next field is typed, since that moves the focus again.
            focusBack = dlg->m_StartCtrlNoEdit->lineEdit()->hasFocus();
            typeAndLeave(dlg->m_CountEdit, QString::fromLatin1(c.count), dlg->m_StartCaseNoEdit->lineEdit());
            if (c.reg)
                typeAndLeave(dlg->m_StartRegisterNoEdit, QString::fromLatin1(c.reg), dlg->m_CountEdit->lineEdit());
            dlg->GetDlgItemT<QPushButton>(1020)->click();
            firstOk = dlg->Result();
            // A refused OK leaves the dialog running; without this cancel DoModal would have no
            // button press to end it.
            if (dlg->Result() != IDOK)
                dlg->GetDlgItemT<QPushButton>(2)->click();
            return dlg->Result();
        });
        CLIBDlgAutoSerial dlg;
        dlg.m_CopyCtrlNo = c.copy;
        dlg.m_UseCaseNo = c.useCase;
        const int result = dlg.DoModal();
        EXPECT_EQ(result, c.closes ? IDOK : IDCANCEL);
        EXPECT_EQ(firstOk == IDOK, c.closes);
        EXPECT_EQ(caseEnabled, c.useCase != 0);
        EXPECT_EQ(ui.Messages(), c.messages);
        // An empty start number is not refused, only one of exactly one character.
        EXPECT_EQ(focusBack, QString::fromLatin1(c.start).size() == 1) << "a refused start takes the focus back";
        if (c.closes) {
            EXPECT_EQ(dlg.m_StartCtrlNo, QString::fromLatin1(c.start));
            EXPECT_EQ(dlg.m_StartRegisterNo, QString::fromLatin1(c.outRegister));
            // Compared as numbers: a blank count converts to 0, so the format of the returned text
            // does not matter.
            EXPECT_EQ(ZQNumberText(dlg.m_Count), QString::fromLatin1(c.count).toDouble());
        }
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(DialogsAutoSerial);
