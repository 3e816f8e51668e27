// Supplier payments of bills the supplier put on a billing note: the note's
// lines taken from the list of notes, ticked in the Select Document dialog or
// found by a typed number, each for what the note has left on it; the note
// follows what its payments took (what is left on each line, whether it is
// paid in part or in full) through save, cancel and delete; a line paid in
// full is offered no more. The payment's details dialog sums the bills by kind.

#include "CAPDlgDebtDetails.h"
#include "PayablesAnswers.h"
#include "CAPFrmApStatement1View.h"
#include "CBComboPopup.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgSelectDocument.h"
#include "PaymentFixture.h"

#include <QTreeWidget>
#include <iterator>

namespace {

using N = CAPFrmApStatement1View;

class PaymentThroughNoteTest : public PaymentFixture {
protected:
    // The supplier's billing note SB-1: PI-1 whole, 1,500.00 of PI-2.
    void billingNote()
    {
        ZQScriptedUi ui;
        N note;
        note.InitialUpdate();
        note.OnRecNew();
        note.SetDlgItemText(N::IDC_DOCNO, QStringLiteral("SB-1"));
        note.GetDlgItemT<CBMergeEdit>(N::IDC_DOCDATE)->SetData(QStringLiteral("10/03/2569"));
        ZQFormDriver::TypeField(note.GetDlgItemT<CBMergeEdit>(N::IDC_APCODE), "S1");
        ZQFormDriver::TypeCell(note.Grid(), N::ColDocNo, 0, "PI-1");
        ZQFormDriver::TypeCell(note.Grid(), N::ColDocNo, 1, "PI-2");
        ZQFormDriver::TypeCell(note.Grid(), N::ColPay, 1, "1500");
        ASSERT_EQ(note.RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    }
    // What each line of the note has left to pay, and the note's state.
    QStringList noteState()
    {
        QStringList out = rows("SELECT InvoiceNo, PayBalance FROM ZQStatementSub WHERE DocNo = 'SB-1' ORDER BY LineNumber");
        out << scalar("SELECT BillStatus FROM ZQStatement WHERE DocNo = 'SB-1'");
        return out;
    }
    // Ticks, in the Select Document dialog, the rows of the kind given.
    static void tickKind(ZQScriptedUi& ui, const char* kind)
    {
        ui.AnswerModal([kind](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgSelectDocument*>(d);
            if (!dlg)
                return int(IDCANCEL);
            for (int r = 0; r < dlg->List()->topLevelItemCount(); ++r)
                if (dlg->List()->topLevelItem(r)->text(5).trimmed() == QLatin1String(kind))
                    dlg->List()->topLevelItem(r)->setCheckState(0, Qt::Checked);
            dlg->OnOK();
            return dlg->Result();
        });
    }
};

TEST_P(PaymentThroughNoteTest, ABillingNoteIsPaidThroughItsLines)
{
    billingNote();
    ZQScriptedUi ui;
    newPayment("PM-1");
    AnswerPicker(ui, {"SB-1"});
    ASSERT_EQ(form->LoadBillingNoteLines(), 2);
    EXPECT_EQ(form->Grid()->GetData(F::ColDocNo, 1), "PI-2");
    // The note's own text, with the line's description.
    EXPECT_TRUE(form->Grid()->GetData(F::ColDesc, 1).startsWith(ZQRes(QStringLiteral("STATEMENT")) + " ["));
    EXPECT_EQ(form->Grid()->GetData(F::ColPay, 1), "1,500.00");
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidPayBillNo, 1), "SB-1");
    // A note already on the payment is not listed again.
    QStringList offered;
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(form->LoadBillingNoteLines(), 0);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(' ').toStdString();
    typeCell(F::ColPay, 1, "1000");
    // The details of the payment: the bills by kind and the money.
    payMoney(0, 2000);
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CAPDlgDebtDetails*>(d);
        if (!dlg)
            return int(IDCANCEL);
        const auto shown = [dlg](int id) { return dlg->GetDlgItemT<CBMergeEdit>(id)->GetData(); };
        EXPECT_EQ(shown(CAPDlgDebtDetails::IDC_INVOICES), "2,000.00");
        EXPECT_EQ(shown(CAPDlgDebtDetails::IDC_DECREASE), "0.00");
        EXPECT_EQ(shown(CAPDlgDebtDetails::IDC_TRANSFERS), "2,000.00");
        EXPECT_EQ(shown(CAPDlgDebtDetails::IDC_CHEQUES), "0.00");
        return int(IDOK);
    });
    EXPECT_TRUE(form->OnCommand(F::CMD_DEBT_DETAILS));
    EXPECT_TRUE(ui.AllAnswersUsed());
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQPaymentSub", "DocNo = 'PM-1' AND PayBillNo = 'SB-1' AND RefType = 0"), 2);
    EXPECT_EQ(noteState(), QStringList({"PI-1|0", "PI-2|500", "2"}));
    expectBalancesSound("paid through the note", {{"PI-1", 0}, {"PI-2", 1000}});

    // A note a payment took is kept as it is.
    {
        N note;
        note.InitialUpdate();
        ASSERT_EQ(note.LoadRecord(QStringLiteral("SB-1")), 1);
        ui.Answer(IDOK);
        EXPECT_EQ(note.RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_UPDATE_STATEMENT")));
    }

    // A second payment ticks the note in the list: only what the note has left comes in.
    newPayment("PM-2", "21/03/2569");
    tickKind(ui, "7");
    ASSERT_EQ(form->SelectOpenDocuments(), 1);
    EXPECT_EQ(form->Grid()->GetData(F::ColDocNo, 0), "PI-2");
    EXPECT_EQ(form->Grid()->GetData(F::ColPay, 0), "500.00");
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidRowOrder, 0), "7");
    // PI-1 is neither open on its own (billed in full) nor on the note (paid).
    ui.Answer(IDOK);
    typeCell(F::ColDocNo, 1, "PI-1");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NO_LIST")));
    payMoney(0, 500);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(noteState(), QStringList({"PI-1|0", "PI-2|0", "1"}));
    expectBalancesSound("the note paid in full", {{"PI-1", 0}, {"PI-2", 500}});

    // The note lists the payments of its lines, from F12 and from the route menu (command 517).
    {
        N note;
        note.InitialUpdate();
        ASSERT_EQ(note.LoadRecord(QStringLiteral("SB-1")), 1);
        QStringList listed;
        QString caption;
        const auto readList = [&](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
            if (!dlg)
                return int(IDCANCEL);
            caption = dlg->CaptionSuffix;
            listed.clear();
            for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* it = dlg->List()->topLevelItem(i);
                listed << QStringLiteral("%1 %2 %3 %4").arg(it->text(1), it->text(3), it->text(2), it->text(4));
            }
            return int(IDOK);
        };
        ui.AnswerModal(readList);
        EXPECT_TRUE(note.OnKey(Qt::Key_F12, Qt::NoModifier));
        EXPECT_EQ(caption, ZQRes("STATEMENT") + " SB-1");
        const QString paid = ZQRes("DEBT_PAYMENT");
        const QStringList expected = {"PM-1 PI-1 " + paid + " 1,000.00", "PM-1 PI-2 " + paid + " 1,000.00", "PM-2 PI-2 " + paid + " 500.00"};
        EXPECT_EQ(listed, expected);
        QStringList menu;
        AnswerPopup(ui, 0, &menu);
        ui.AnswerModal(readList);
        EXPECT_TRUE(note.OnCommand(N::CMD_ROUTE_MENU));
        EXPECT_EQ(menu, QStringList({ZQRes("SHOW_ROUTE_DOC")}));
        EXPECT_EQ(listed, expected);
        // Its function menu (519) picks documents in the Select Document dialog.
        AnswerPopup(ui, 0, &menu);
        ui.AnswerModal(IDCANCEL);
        EXPECT_TRUE(note.OnCommand(N::CMD_KEYS_MENU));
        EXPECT_EQ(menu, QStringList({ZQRes("F8_ALLPAYBILL")}));
        EXPECT_EQ(ui.Log().back().text, "CMyDlgSelectDocument");
        EXPECT_TRUE(ui.AllAnswersUsed());
    }

    // The first payment cancelled: what it took of the note is open again.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQPayment WHERE DocNo = 'PM-1'"), "1");
    EXPECT_EQ(noteState(), QStringList({"PI-1|1000", "PI-2|1000", "2"}));
    expectBalancesSound("first payment cancelled", {{"PI-1", 1000}, {"PI-2", 1500}});

    // A typed number billed in full is found through the note.
    newPayment("PM-3", "22/03/2569");
    typeCell(F::ColDocNo, 0, "PI-1");
    ASSERT_EQ(form->Grid()->GetData(F::ColDocNo, 0), "PI-1") << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidPayBillNo, 0), "SB-1");
    EXPECT_EQ(form->Grid()->GetData(F::ColPay, 0), "1,000.00");
    form->OnRecNew();

    // The second payment deleted: the note is as it was billed, free to change.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-2")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(noteState(), QStringList({"PI-1|1000", "PI-2|1500", "0"}));
    expectBalancesSound("second payment deleted", {{"PI-1", 1000}, {"PI-2", 2000}});
}

ZQ_INSTANTIATE_DB_TEST(PaymentThroughNoteTest);

} // namespace
