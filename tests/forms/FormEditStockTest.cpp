// The entry form's serial and lot editors driven as the clerk drives them: the
// serial dialog of one goods line replaces that line's records only, with the
// item code cut from the item key the form handed over; serials typed twice on
// two lines of a receipt are reported and the later line's dropped; the default
// warehouse and shelf are taken only when the dialog is confirmed; stored serials
// are printed only while the company keeps serial numbers.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CLIBDlgAutoWHShelf.h"
#include "CLIBDlgSerialNumber.h"
#include "CZQTableItem.h"
#include "FormEditorsFixture.h"
#include "ZQUi.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Builds a serial record. With a row order it stands for one already stored, and the control
// number is then passed a second time as the old one; with the default of -1 it is a new unit and
// the old number stays empty.
_SERIAL_NUMBER_LIST unit(const QString& item, const QString& ctrl, int line, int rowOrder = -1)
{
    return _SERIAL_NUMBER_LIST(item, ctrl, QString(), QString(), QString(), rowOrder < 0 ? QString() : ctrl,
                               QStringLiteral("WH1"), QStringLiteral("S1"), 0, 0, line, 0, rowOrder, 0, QString());
}

// A remark record for a goods line. It shares the list with the unit records, and IsSerialText
// tells the two apart.
_SERIAL_NUMBER_LIST textLine(const QString& item, const QString& text, int line)
{
    _SERIAL_NUMBER_LIST r;
    r.IsSerialText = 1;
    r.ItemCode = item;
    r.ItemRemark = text;
    r.ItemLineNumber = line;
    return r;
}

// "item/ctrl/line" of each unit record, in list order.
QStringList units(const ZQSerialList& list)
{
    // Remark records are left out, so comparisons with this result speak of units only. An emptied
    // control number leaves two slashes together, as in "A01//3 cleared".
    QStringList out;
    for (const _SERIAL_NUMBER_LIST& r : list)
        if (r.IsSerialText == 0)
            out << QStringLiteral("%1/%2/%3%4").arg(r.ItemCode, r.CtrlNo).arg(r.ItemLineNumber)
                       .arg(r.IsRemoved ? QStringLiteral(" cleared") : QString());
    return out;
}

class FormEditStock : public FormEditorsDb {
protected:
    void SetUp() override
    {
        FormEditorsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQItem (Code, Name1) VALUES ('PHONE', 'Phone'), ('A01', 'Radio')");
    }
};

} // namespace

TEST_P(FormEditStock, ReceiptSerialsRepeatedOnALaterLineAreReportedAndDropped)
{
    CMyEspeciallyFormView& f = *form;
    f.SerialList = {unit("PHONE", "A001", 0), unit("PHONE", "A002", 0)};
    struct Case {
        const char* name;
        QStringList typed;   // line 1, two units
        QStringList after;   // the list's units afterwards
        bool reported;
    };
    const Case cases[] = {
        {"repeats a serial of line 1", {"B001", "A002"}, {"PHONE/A001/0", "PHONE/A002/0"}, true},
        {"all new", {"B001", "B002"}, {"PHONE/A001/0", "PHONE/A002/0", "PHONE/B001/1", "PHONE/B002/1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // The message box needs an answer of its own, apart from the one for the dialog.
        if (c.reported)
            ui.Answer(IDOK);
        // Capturing by reference works because the dialog opens and closes within this round,
        // inside EditSerialNumbers.
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgSerialNumber*>(d);
            ShowForTyping(dlg);
            for (int r = 0; r < c.typed.size(); ++r)
                TypeCell(dlg->m_SerialGrid, 0, r, c.typed.at(r));
            dlg->GetDlgItemT<QPushButton>(1020)->click();
            return dlg->Result();
        });
        // The result is 1 even when the typed units are dropped: it tells that the dialog was
        // confirmed, not that its serials were kept.
        ASSERT_EQ(f.EditSerialNumbers(2, 2, "PHONE", 1, "GR-1"), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        EXPECT_EQ(units(f.SerialList), c.after);
        if (c.reported)
            EXPECT_EQ(ui.Messages(), QStringList{QString::fromUtf8(
                                         "มีการบันทึก Serial ซ้ำ โปรแกรมจะลบ Serial ที่ซ้ำทิ้ง\nกรุณาตรวจสอบการบันทึก Serial "
                                         "อีกครั้ง\n\nรหัสสินค้าเดิม : PHONE\nบรรทัดเดิม : 1\n\nรหัสสินค้าCheck : "
                                         "PHONE\nบรรทัดที่ซ้ำ : 2")});
        else
            EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join('\n').toStdString();
    }
    EXPECT_EQ(f.HasLineSerials("PHONE", 1), 1);
    EXPECT_EQ(f.IsLineSerialCountEqual("PHONE", 1, 2), 1);
    f.RemoveLineSerials(1);
    EXPECT_EQ(f.HasLineSerials("PHONE", 1), 0);
    EXPECT_EQ(f.HasLineSerials("PHONE", 0), 1);
}

TEST_P(FormEditStock, CreditNoteLineKeepsOtherRecordsAndTakesTheItemCodeFromTheKey)
{
    CMyEspeciallyFormView& f = *form;
    // Goods line 3 of a credit note: two units of A01 stored, a unit of another
    // item on the same line, and A01 on line 4.
    f.SerialList = {unit("A01", "S9", 3, 12), unit("A01", "S10", 3, 13), unit("B02", "T1", 3, 14),
                    unit("A01", "S11", 4, 15), textLine("A01", "kept for line 4", 4)};
    // The dialog should pick out S9 and S10 from these five records: T1 is another item, S11 is on
    // another line, and the last is a remark.
    ZQScriptedUi ui;
    QString caption;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = static_cast<CLIBDlgSerialNumber*>(d);
        ShowForTyping(dlg);
        // Read while the dialog is open and checked after the edit has returned.
        caption = dlg->windowTitle();
        CBInputListWnd* g = dlg->m_SerialGrid;
        EXPECT_EQ(g->GetRecordCount(), 2) << "the dialog shows the line's units of that item";
        // The customer keeps S10: its control number is emptied.
        g->SetData(QString(), 0, 1);
        dlg->GetDlgItemT<QPushButton>(1020)->click();
        return dlg->Result();
    });
    // The item arrives as a key with more parts behind commas; just "A01", the part before the
    // first comma, may end up in the records.
    ASSERT_EQ(f.EditSerialNumbers(5, 1, "A01,x,y,DOC1", 3, "CN-1"), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
    EXPECT_TRUE(caption.contains("A01")) << caption.toStdString();
    // Records of other items or lines keep their order and move to the front, and the edited
    // line's units are appended behind them. The emptied unit stays in the list, marked as
    // removed, instead of vanishing.
    EXPECT_EQ(units(f.SerialList), (QStringList{"B02/T1/3", "A01/S11/4", "A01/S9/3", "A01//3 cleared"}));
    // Searches by the old control number, because the current one of S10 is now empty. When
    // nothing matches, an empty record comes back and the checks below fail on its values.
    const auto unitOf = [&](const QString& old) {
        for (const _SERIAL_NUMBER_LIST& r : f.SerialList)
            if (r.IsSerialText == 0 && r.ItemCode == "A01" && r.ItemLineNumber == 3 && r.OldCtrlNo == old)
                return r;
        return _SERIAL_NUMBER_LIST();
    };
    const _SERIAL_NUMBER_LIST kept = unitOf("S9");
    // The dialog must hand back the row order and warehouse the unit came with, not only its
    // control number.
    EXPECT_EQ(kept.RowOrder, 12);
    EXPECT_EQ(kept.OldCtrlNo, "S9");
    EXPECT_EQ(kept.WHCode, "WH1");
    const _SERIAL_NUMBER_LIST cleared = unitOf("S10");
    EXPECT_EQ(cleared.IsRemoved, 1);
    EXPECT_EQ(cleared.RowOrder, 13);
    for (const _SERIAL_NUMBER_LIST& r : f.SerialList)
        if (r.IsSerialText == 1 && r.ItemLineNumber == 3)
            EXPECT_EQ(r.ItemCode, "A01");
    EXPECT_EQ(f.IsLineSerialCountEqual("A01", 3, 1), 1) << "the cleared unit is not counted";
    // One unit against 1.5 must not match, so the quantity may not be cut down to a whole number
    // before comparing.
    EXPECT_EQ(f.IsLineSerialCountEqual("A01", 3, 1.5), 0);

    // Cancel leaves the list as it was.
    const QStringList before = units(f.SerialList);
    // Compares with the list as the first edit left it, so the removed mark has to survive the
    // cancel too.
    ui.AnswerModal(int(IDCANCEL));
    EXPECT_EQ(f.EditSerialNumbers(5, 1, "A01,x,y,DOC1", 3, "CN-1"), 0);
    EXPECT_EQ(units(f.SerialList), before);
}

TEST_P(FormEditStock, DefaultWarehouseAndShelfTakenOnlyWhenConfirmed)
{
    exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main'), ('WH2', 'Branch')");
    exec("INSERT INTO ZQShelf (Code, Name) VALUES ('S1', 'Front'), ('S2', 'Back')");
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        ZQScriptedUi ui;
        ui.AnswerModal([answer](QDialog* d) {
            auto* dlg = static_cast<CLIBDlgAutoWHShelf*>(d);
            ShowForTyping(dlg);
            EXPECT_EQ(dlg->m_WHEdit->GetComboData(), "WH1") << "the codes handed in are shown";
            // Both rounds pick new codes, so a cancelled dialog has a choice to discard.
            dlg->m_WHEdit->SetComboData("WH2");
            dlg->m_ShelfEdit->SetComboData("S2");
            dlg->GetDlgItemT<QPushButton>(answer == IDOK ? 1008 : 2)->click();
            return dlg->Result();
        });
        // Set again in every round, because the call writes its result into these variables when
        // confirmed.
        QString wh = "WH1", shelf = "S1";
        EXPECT_EQ(CMyEspeciallyFormView::AskAutoWHShelf(wh, shelf), answer == IDOK ? 1 : 0);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        EXPECT_EQ(wh, answer == IDOK ? "WH2" : "WH1");
        EXPECT_EQ(shelf, answer == IDOK ? "S2" : "S1");
    }

    // A document group's own warehouse and shelf; a group without a row leaves them.
    exec("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, WHCode, ShelfCode) VALUES ('SaleConfig', 'G1', 'WH2', 'S2'), "
         "('BuyConfig', 'G2', 'WH1', 'S1')");
    // WH9 and S9 are in no table, so finding them afterwards means the call wrote nothing.
    QString wh = "WH9", shelf = "S9";
    // G2 does have a row, but under BuyConfig. The group code alone is not enough; the
    // configuration key must match as well.
    form->GetDocGroupLocation("G2", "SaleConfig", wh, shelf);
    EXPECT_EQ(wh, "WH9");
    EXPECT_EQ(shelf, "S9");
    form->GetDocGroupLocation("G1", "SaleConfig", wh, shelf);
    EXPECT_EQ(wh, "WH2");
    EXPECT_EQ(shelf, "S2");
}

TEST_P(FormEditStock, StoredSerialsPrintedThreeToARowOnlyWithTheSerialOption)
{
    exec("INSERT INTO ZQSerialTrans (DocNo, SaveFrom, CtrlNo, ItemCode, ItemLineNumber, LineNumber) VALUES "
         "('IV-1', 4, 'P1', 'PHONE', 0, 0), ('IV-1', 4, 'P2', 'PHONE', 0, 1), ('IV-1', 4, 'P3', 'PHONE', 0, 2), "
         "('IV-1', 4, 'P4', 'PHONE', 0, 3), ('IV-1', 8, 'P5', 'PHONE', 0, 0)");
    // The option belongs to the application object, so its value is kept here and put back after
    // the loop.
    const int serialMode = ZQApp().IsSerialMode;
    for (const int on : {1, 0}) {
        SCOPED_TRACE(on);
        ZQApp().IsSerialMode = on;
        // Three serials go on a print line, so P1 to P4 need two lines. P5 has the same document
        // and goods line but another SaveFrom, so it must not be counted.
        EXPECT_EQ(CMyEspeciallyFormView::CountSerialPrintLines(4, "IV-1", 0), on ? 2 : 0);
        // A new table for each round, so rows filled with the option on cannot be mistaken for
        // rows filled with it off.
        CZQTableItem item(QStringLiteral("LINES"), {QStringLiteral("ITEMCODE"), QStringLiteral("ITEMNAME"),
                                                     QStringLiteral("NO")});
        form->FillPrintSerialLines(&item, 4, "IV-1", QString(), 0, 0);
        ASSERT_EQ(item.GetRowCount(), on ? 2 : 0);
        if (on) {
            EXPECT_EQ(item.GetData(0, "ITEMNAME"), "P1, P2, P3");
            EXPECT_EQ(item.GetData(1, "ITEMNAME"), "P4");
            // NO counts the printed rows and not the serials: the row holding the fourth serial is
            // number 2.
            EXPECT_EQ(item.GetData(1, "NO"), "2");
        }
    }
    ZQApp().IsSerialMode = serialMode;
}

ZQ_INSTANTIATE_DB_TEST(FormEditStock);
