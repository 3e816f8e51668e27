// The small dialogs around printing and remarks, clicked as a user clicks
// them: the serial value to print, the printed-form choice with its ranges
// and kinds, and the remark of a document.
#include "DialogsAFixture.h"

#include "CBMergeEdit.h"
#include "CLIBDlgDescription.h"
#include "CLIBDlgSelectForm.h"
#include "CLIBDlgSelectPrintSerial.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// Clicks through three dialogs: the choice of serial value to print, the choice of printed form,
// and the document remark. The fixture adds nothing to DialogsADb and only gives the suite its
// name. Each test queues its script before the dialog opens, reads button states while it is open,
// and afterwards compares the result code with the members handed back. Those two are separate
// matters: the serial choice keeps its value after Esc, while the remark does not.
class DialogsAPrintChoice : public DialogsADb {};

TEST_P(DialogsAPrintChoice, SerialValueToPrintIsTheLastClickedAlsoAfterEsc)
{
    struct Case {
        const char* name;
        std::vector<int> clicks;
        bool esc;
        int expected;
    };
    // Button 25176 gives 1, 25177 gives 2 and 1420 gives 0, which is also the value when nothing
    // is clicked. In the third case 2 is replaced by 0, so the last click counts.
    const Case cases[] = {
        {"none clicked, Esc", {}, true, 0},
        {"case numbers, OK", {25176}, false, 1},
        {"serial then control numbers, Esc", {25177, 1420}, true, 0},
        {"serial numbers, Esc", {25177}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        ui.AnswerModal([&](QDialog* dlg) {
            auto* d = static_cast<CLIBDlgSelectPrintSerial*>(dlg);
            ShowForTyping(d);
            for (int id : c.clicks)
                d->GetDlgItemT<QRadioButton>(id)->click();
            if (c.esc)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->GetDlgItemT<QPushButton>(1020)->click();
            return IDCANCEL;
        });
        CLIBDlgSelectPrintSerial dlg;
        EXPECT_EQ(dlg.DoModal(), c.esc ? IDCANCEL : IDOK);
        EXPECT_EQ(dlg.m_PrintSelect, c.expected);
    }
}

TEST_P(DialogsAPrintChoice, PrintingAsksOnlyWithTheSwitchOnAndASerialLine)
{
    exec("INSERT INTO ZQItem (Code, Name1, StockType) VALUES ('SER', 'Phone', 2), ('PLAIN', 'Cable', 0)");
    // IV1 mixes a serial and a plain item, IV2 has only a plain one, and IV3 has a serial item on
    // a line with TransState 1, which does not count. Only IV1 can lead to the question.
    exec("INSERT INTO ZQArInvoiceSub (DocNo, ItemCode, TransState) VALUES "
         "('IV1', 'SER', 0), ('IV1', 'PLAIN', 0), ('IV2', 'PLAIN', 0), ('IV3', 'SER', 1)");
    struct Case {
        int option;
        const char* docNo;
        bool asks;
    };
    const Case cases[] = {{1, "IV1", true}, {0, "IV1", false}, {1, "IV2", false}, {1, "IV3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.docNo) + " option " + std::to_string(c.option));
        ZQDlgOptions().SelectPrintSerial = c.option;
        ZQScriptedUi ui;
        // An answer is queued only where the dialog should appear. A dialog in the other cases
        // finds no answer waiting, and one that fails to appear leaves its answer unused; the two
        // checks at the end tell these apart.
        if (c.asks)
            ui.AnswerModal([](QDialog* dlg) {
                auto* d = static_cast<CLIBDlgSelectPrintSerial*>(dlg);
                d->GetDlgItemT<QRadioButton>(25176)->click();
                d->GetDlgItemT<QPushButton>(1020)->click();
                return IDCANCEL;
            });
        // The last argument is what comes back when nothing is asked. It is 2 here because the
        // scripted click gives 1, so the two outcomes cannot be confused.
        const int choice = CLIBDlgSelectPrintSerial::AskForDocument(db(), "ZQArInvoiceSub", c.docNo, 2);
        EXPECT_EQ(choice, c.asks ? 1 : 2);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    // A table name cannot be a bound parameter in SQL, so its text matters. IV1 does have a serial
    // line that counts, which means the 0 comes from the name.
    EXPECT_EQ(CLIBDlgSelectPrintSerial::CountSerialLines(db(), "ZQArInvoiceSub; DROP TABLE ZQItem", "IV1"), 0);
}

TEST_P(DialogsAPrintChoice, FormChoiceButtonsFollowTheTicks)
{
    struct Case {
        const char* name;
        bool doc, gl, wtax, serial;
        bool print, preview;
    };
    // Print needs at least one tick. Preview is refused for two forms together, document and GL,
    // but serial numbers added to the document form do not take it away.
    const Case cases[] = {
        {"document only", true, false, false, false, true, true},
        {"serial only", false, false, false, true, true, true},
        {"two kinds", true, true, false, false, true, false},
        {"document and serial", true, false, false, true, true, true},
        {"nothing", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog gets only a pointer to this list, so the list has to outlive it.
        const QStringList forms{"cheque-a.wfm", "cheque-b.wfm"};
        ZQScriptedUi ui;
        bool print = false, preview = false;
        ui.AnswerModal([&](QDialog* dlg) {
            auto* d = static_cast<CLIBDlgSelectForm*>(dlg);
            ShowForTyping(d);
            const std::pair<int, bool> wanted[] = {{8000, c.doc}, {8001, c.gl}, {8002, c.wtax}, {8003, c.serial}};
            // click() toggles, so only boxes in the wrong state are clicked. Serial goes last:
            // ticked without the document form it disables 8001, and a disabled box ignores
            // click().
            for (const auto& [id, on] : wanted)
                if (d->IsDlgButtonChecked(id) != on)
                    d->GetDlgItemT<QCheckBox>(id)->click();
            print = d->IsControlEnabled(1111);
            preview = d->IsControlEnabled(1077);
            QTest::keyClick(d, Qt::Key_Escape);
            return IDCANCEL;
        });
        CLIBDlgSelectForm dlg;
        dlg.m_FormNames = &forms;
        dlg.m_AllowSerial = 1;
        dlg.m_GLSlip = 1;   // offered
        dlg.m_WTaxForm = 1; // offered
        // This dialog answers with result codes of its own, not with IDOK and IDCANCEL.
        EXPECT_EQ(dlg.DoModal(), CLIBDlgSelectForm::ResultCancel);
        EXPECT_EQ(print, c.print);
        EXPECT_EQ(preview, c.preview);
    }
}

TEST_P(DialogsAPrintChoice, FormChoiceNeedsBothRangesAndHandsBackTheLayout)
{
    const QStringList forms{"cheque-a.wfm", "cheque-b.wfm"};
    ZQScriptedUi ui;
    bool serialEnabled = true, glAfterSerial = true;
    QString firstShown;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* d = static_cast<CLIBDlgSelectForm*>(dlg);
        ShowForTyping(d);
        // Read before anything is changed, to see which layout the index 5 was turned into in a
        // list of two.
        firstShown = d->m_FormEdit->GetData();
        serialEnabled = d->IsControlEnabled(8003);
        d->m_FromNoEdit->clear();
        d->GetDlgItemT<QPushButton>(1111)->click(); // no document range: stays open
        // With the document range complete again, the cheque range is the only thing missing, so
        // the second message can come only from it.
        d->m_FromNoEdit->setText("PC001");
        d->m_ToChqEdit->SetData("");
        d->GetDlgItemT<QPushButton>(1077)->click(); // no cheque range: stays open
        d->m_ToChqEdit->SetData("C100");
        // Both ranges are filled now, so this third attempt is the one that closes the dialog.
        d->GetDlgItemT<QPushButton>(1077)->click();
        return IDCANCEL;
    });
    CLIBDlgSelectForm dlg;
    dlg.m_FormNames = &forms;
    dlg.m_FormIndex = 5; // beyond the list: the first layout
    dlg.m_FromNo = dlg.m_ToNo = "PC009";
    dlg.m_FromChq = dlg.m_ToChq = "C100";
    EXPECT_EQ(dlg.DoModal(), CLIBDlgSelectForm::ResultPreview);
    EXPECT_EQ(ui.Messages(), (QStringList{ZQRes(QStringLiteral("SELECTFORM_NO_RANGE")),
                                         ZQRes(QStringLiteral("SELECTFORM_NO_CHQ_RANGE"))}));
    EXPECT_EQ(firstShown, "cheque-a.wfm");
    EXPECT_FALSE(serialEnabled) << "serial numbers are not offered unless the caller allows them";
    EXPECT_EQ(dlg.m_FormName, "cheque-a.wfm");
    // The typed start comes back while the untouched end keeps the caller's PC009.
    EXPECT_EQ(dlg.m_FromNo, "PC001");
    EXPECT_EQ(dlg.m_ToNo, "PC009");
    EXPECT_EQ(dlg.m_ToChq, "C100");

    // Serial numbers alone, without the document form, leave the other kinds out.
    ui.AnswerModal([&](QDialog* d2) {
        auto* d = static_cast<CLIBDlgSelectForm*>(d2);
        ShowForTyping(d);
        // The document form is on when the dialog opens, so it is unticked first; serial numbers
        // disable the other kinds only without it.
        d->GetDlgItemT<QCheckBox>(8000)->click();
        d->GetDlgItemT<QCheckBox>(8003)->click();
        glAfterSerial = d->IsControlEnabled(8001);
        d->GetDlgItemT<QPushButton>(1111)->click();
        return IDCANCEL;
    });
    CLIBDlgSelectForm second;
    second.m_FormNames = &forms;
    // Index 1 is within the list and selects the second layout, the counterpart to the index 5
    // above.
    second.m_FormIndex = 1;
    second.m_AllowSerial = 1;
    second.m_GLSlip = 1;
    second.m_FromNo = second.m_ToNo = "PC009";
    second.m_FromChq = second.m_ToChq = "C100";
    EXPECT_EQ(second.DoModal(), CLIBDlgSelectForm::ResultPrint);
    EXPECT_FALSE(glAfterSerial);
    EXPECT_EQ(second.m_FormName, "cheque-b.wfm");
    EXPECT_EQ(second.m_PrintSerial, 1);
    // The ticks come back in the members: the document form off and serial numbers on.
    EXPECT_EQ(second.m_DocForm, 0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAPrintChoice, RemarkComesBackOnlyAfterOK)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ZQScriptedUi ui;
        ui.AnswerModal([&](QDialog* dlg) {
            auto* d = static_cast<CLIBDlgDescription*>(dlg);
            ShowForTyping(d);
            // The new text must follow the existing remark wherever the cursor stands at the
            // start, so Ctrl+End comes first.
            QTest::keyClick(d->m_RemarkEdit, Qt::Key_End, Qt::ControlModifier);
            // Return has to make a new line in the remark and not press a default button; the
            // expected text holds the line break.
            QTest::keyClick(d->m_RemarkEdit, Qt::Key_Return);
            QTest::keyClicks(d->m_RemarkEdit, "deliver by Friday");
            d->GetDlgItemT<QPushButton>(ok ? 1020 : 2)->click();
            return IDCANCEL;
        });
        CLIBDlgDescription dlg;
        dlg.m_Remark = "fragile";
        EXPECT_EQ(dlg.DoModal(), ok ? IDOK : IDCANCEL);
        // After Cancel the member still holds what the caller put in.
        EXPECT_EQ(dlg.m_Remark, ok ? QString("fragile\ndeliver by Friday") : QString("fragile"));
    }
}

ZQ_INSTANTIATE_DB_TEST(DialogsAPrintChoice);
