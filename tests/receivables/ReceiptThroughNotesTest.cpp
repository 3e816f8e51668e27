// Receipts and write-offs taking what billing notes billed: the note's lines
// through the pop-up, a typed number and the Select Document dialog; what
// each note line has left, the note's state and what the bills have left,
// after each save, delete and cancel.

#include "CARFrmZQReciptZeroView.h"
#include "CARFrmZqpaybill1View.h"
#include "CMyDlgSelectDocument.h"
#include "ReceiptFixture.h"
#include "ZQPickerList.h"

#include <QTreeWidget>

namespace {

using N = CARFrmZqpaybill1View;
using W = CARFrmZQReciptZeroView;

class ReceiptThroughNotesTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        note = std::make_unique<N>();
        note->InitialUpdate();
        // BN-1 bills all of IV-1 and 1,500 of IV-2.
        ZQScriptedUi ui;
        header(*note, "BN-1", "05/03/2569");
        ZQFormDriver::TypeCell(note->Grid(), N::ColDocNo, 0, "IV-1");
        ZQFormDriver::TypeCell(note->Grid(), N::ColDocNo, 1, "IV-2");
        ZQFormDriver::TypeCell(note->Grid(), N::ColPay, 1, "1500");
        ASSERT_EQ(note->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    }
    void TearDown() override
    {
        note.reset();
        ReceiptFixture::TearDown();
    }
    // The note's state and what each of its lines has left to receive.
    QStringList noteLeft()
    {
        return rows("SELECT h.BillStatus, l.InvoiceNo, l.PayBalance FROM ZQPaybill h JOIN ZQPaybillSub l ON l.DocNo = h.DocNo"
                    " WHERE h.DocNo = 'BN-1' ORDER BY l.LineNumber");
    }
    std::unique_ptr<N> note;
};

TEST_P(ReceiptThroughNotesTest, ABillingNoteReceivedInTwoReceiptsThroughItsLines)
{
    ZQScriptedUi ui;
    header(*form, "RC-1");
    // Billed on the note, the invoices are no longer received directly.
    QStringList offered;
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(form->LoadOpenDocuments(0), 0);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(" ").toStdString();
    AnswerPicker(ui, {QStringLiteral("BN-1")}, &offered);
    ASSERT_EQ(form->LoadOpenDocuments(4), 2);
    EXPECT_EQ(offered, QStringList({"BN-1"}));
    EXPECT_EQ(gridRows(form->Grid()), QStringList({"IV-1 0 1,000.00 BN-1 0", "IV-2 0 1,500.00 BN-1 0"}));
    // Through the note IV-2 may take what the note billed and what it has not billed elsewhere.
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidBillBalance, 1), "2,000.00");
    typeCell(F::ColPay, 1, "1000");
    takeMoney(2000, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(noteLeft(), QStringList({"2|IV-1|0", "2|IV-2|500"}));
    expectBalancesSound("the note received in part", 0, 1000);
    // A note received in part is neither changed nor deleted.
    ASSERT_EQ(note->LoadRecord(QStringLiteral("BN-1")), 1);
    EXPECT_EQ(note->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_UPDATE_PAY")));
    EXPECT_EQ(note->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_PAY")));
    // The receipt reloaded keeps its lines' limits.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    EXPECT_EQ(gridRows(form->Grid()), QStringList({"IV-1 0 1,000.00 BN-1 0", "IV-2 0 1,000.00 BN-1 0"}));
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidBillBalance, 1), "1,500.00");

    // The rest of the note, typed by the bill's number, on a second receipt.
    header(*form, "RC-2", "21/03/2569");
    ui.Answer(IDOK);
    typeCell(F::ColDocNo, 0, "IV-1");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NO_LIST")));
    AnswerPicker(ui, {QStringLiteral("BN-1")});
    ASSERT_EQ(form->LoadOpenDocuments(4), 1);
    // The row of the refused number stays empty; the note's line follows it.
    EXPECT_EQ(gridRows(form->Grid()), QStringList({"", "IV-2 0 500.00 BN-1 0"}));
    takeMoney(500, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(noteLeft(), QStringList({"1|IV-1|0", "1|IV-2|0"}));
    expectBalancesSound("the note received", 0, 500);
    // Received in full, the note is offered no more.
    header(*form, "RC-3", "22/03/2569");
    QStringList notes;
    AnswerPicker(ui, {}, &notes);
    EXPECT_EQ(form->LoadOpenDocuments(4), 0);
    EXPECT_TRUE(notes.isEmpty());

    // The first receipt deleted, the note is open again for what it received.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(noteLeft(), QStringList({"2|IV-1|1000", "2|IV-2|1000"}));
    expectBalancesSound("first receipt deleted", 1000, 1500);
    // The second cancelled, nothing of the note is received.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-2")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(noteLeft(), QStringList({"0|IV-1|1000", "0|IV-2|1500"}));
    expectBalancesSound("second receipt cancelled", 1000, 2000);
}

// F8: the customer's open documents of every kind in the Select Document
// dialog; a billing note ticked brings its open lines, a document ticked
// itself; what the receipt holds is not offered again.
TEST_P(ReceiptThroughNotesTest, DocumentsTickedInTheSelectDocumentDialog)
{
    exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, PosStatus, NetDebtAmount, TotalAmount, BillBalance,"
         " PayBillAmount, BillTemporary, ExchangeRate, IsCancel, IsCompleteSave)"
         " VALUES ('IV-3', '2026/03/04', 'C1', 1, 0, 300, 300, 300, 300, 300, 1, 0, 1)");
    exec("UPDATE ZQAR SET DebtAmount = DebtAmount + 300, DebtLimitBal = DebtLimitBal - 300 WHERE Code = 'C1'");
    ZQScriptedUi ui;
    header(*form, "RC-1");
    QStringList listed, given;
    const auto tickAll = [&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgSelectDocument*>(d);
        if (!dlg)
            return int(IDCANCEL);
        given = dlg->DocumentList;
        listed.clear();
        for (int r = 0; r < dlg->List()->topLevelItemCount(); ++r) {
            listed << dlg->List()->topLevelItem(r)->text(1) + QLatin1Char(',') + dlg->List()->topLevelItem(r)->text(5);
            ZQSetRowChecked(dlg->List()->topLevelItem(r), true);
        }
        dlg->OnOK();
        return dlg->Result();
    };
    ui.AnswerModal(tickAll);
    ASSERT_EQ(form->ReceiveSelectedDocuments(), 3) << ui.Unexpected().join(" | ").toStdString();
    // Newest first; IV-2 ticked beside the note that bills it is taken once, through the note.
    EXPECT_EQ(listed, QStringList({"BN-1,7", "IV-3,0", "IV-2,0"}));
    EXPECT_EQ(gridRows(form->Grid()), QStringList({"IV-1 0 1,000.00 BN-1 0", "IV-2 0 1,500.00 BN-1 0", "IV-3 0 300.00 -1"}));
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidRowOrder, 0), "7");
    // The documents on the grid are handed to the dialog, which leaves them out.
    ui.AnswerModal(tickAll);
    EXPECT_EQ(form->ReceiveSelectedDocuments(), 0);
    EXPECT_EQ(given, QStringList({"BN-1,7", "IV-3,0"}));
    EXPECT_EQ(listed, QStringList({"IV-2,0"}));
    EXPECT_EQ(form->Grid()->GetRecordCount(), 3) << "IV-2 is on the grid through the note";
    takeMoney(2800, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(noteLeft(), QStringList({"1|IV-1|0", "1|IV-2|0"}));
    EXPECT_DOUBLE_EQ(left("IV-2"), 500);
    EXPECT_DOUBLE_EQ(number("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'IV-3'"), 0);
}

// A write-off takes what a billing note left: once a line's number is on its
// grid no kind offers it again.
TEST_P(ReceiptThroughNotesTest, AWriteOffTakesWhatTheNoteLeft)
{
    ZQScriptedUi ui;
    auto writeOff = std::make_unique<W>();
    writeOff->InitialUpdate();
    writeOff->CreateGLTransOption = 1;
    header(*writeOff, "WO-1", "31/03/2569");
    AnswerPicker(ui, {QStringLiteral("BN-1")});
    ASSERT_EQ(writeOff->LoadOpenDocuments(W::LoadBillingNotes), 2);
    EXPECT_EQ(writeOff->Grid()->GetData(W::ColDesc, 0), ZQRes(QStringLiteral("PAYBILL")));
    QStringList offered;
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(writeOff->LoadOpenDocuments(W::LoadInvoices), 0);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(" ").toStdString();
    writeOff->Grid()->DeleteRow(0);
    ASSERT_EQ(writeOff->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT InvoiceNo, RefNo, RefType, PayAmount FROM ZQReceiptSub3"), QStringList({"IV-2|BN-1|0|1500"}));
    EXPECT_EQ(noteLeft(), QStringList({"2|IV-1|1000", "2|IV-2|0"}));
    expectBalancesSound("written off through the note", 1000, 500);
    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WO-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(writeOff->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(noteLeft(), QStringList({"0|IV-1|1000", "0|IV-2|1500"}));
    expectBalancesSound("write-off deleted", 1000, 2000);
}

ZQ_INSTANTIATE_DB_TEST(ReceiptThroughNotesTest);

} // namespace
