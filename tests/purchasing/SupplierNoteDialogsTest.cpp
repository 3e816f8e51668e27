// The details dialogs of the supplier notes as a clerk fills them: the
// header's amounts recomputed as they are typed (a debit note adds to the
// earlier invoice, a return takes off it, with its discount button), and the
// goods line's effect on stock offered and read back by kind of note.

#include "CLIBDlgDiscount.h"
#include "CPODlgDetailOtherCN.h"
#include "CPODlgOtherDetailStkReturn.h"
#include "PurchaseFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

using N = CBILLDlgNoteOther;

// Runs the real dialogs without a user. Each test queues a handler with AnswerModal, builds the
// dialog and calls DoModal; the handler then types, reads what is shown and closes with OnOK.
// Values seen inside the handler are kept in locals and checked after DoModal returns, next to
// what the dialog wrote back.
class SupplierNoteDialogsTest : public PurchaseFixture {
protected:
    static CBMergeEdit* field(ZQControlHost& host, int id) { return host.GetDlgItemT<CBMergeEdit>(id); }
    // Goes through TypeField so that the amounts depending on the field are recomputed, which the
    // tests then read.
    static void typeAndLeave(ZQControlHost& host, int id, const QString& text) { ZQFormDriver::TypeField(field(host, id), text); }
    // An earlier invoice of 500 and VAT of 7% added on top, so 100 of goods makes 107: 607 when
    // added, 393 when taken off.
    static _NOTEOTHER_DATA note()
    {
        _NOTEOTHER_DATA d;
        d.TaxType = 0;
        d.TaxRate = 7;
        d.OldAmount = 500;
        d.Remark = QStringLiteral("short delivery");
        return d;
    }
};

TEST_P(SupplierNoteDialogsTest, HeaderAmountsAddToOrTakeOffTheEarlierInvoice)
{
    ZQScriptedUi ui;
    struct Case {
        const char* name;
        bool reduces;
        const char* correct; // after 100 of goods at 7% VAT
    };
    const Case cases[] = {{"debit note: the debt added", false, "607.00"}, {"return: the debt reduced", true, "393.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh data for each case, because the dialog writes its results back through the pointer
        // it is given.
        _NOTEOTHER_DATA d = note();
        QStringList shown;
        // Starts as true, so the check below also fails if the handler never ran.
        bool salespersonShown = true;
        ui.AnswerModal([&](QDialog* dlg) {
            auto* n = static_cast<N*>(dlg);
            // Has to be read while the dialog is open, as a Qt widget doesn't count as visible
            // once its window is closed.
            salespersonShown = n->GetDlgItem(N::IDC_SALE)->isVisible();
            typeAndLeave(*n, N::IDC_ITEMAMOUNT, QStringLiteral("100"));
            for (int id : {N::IDC_TAX, N::IDC_ADDED, N::IDC_CORRECT})
                shown << field(*n, id)->GetData();
            n->OnOK();
            return n->Result();
        });
        std::unique_ptr<N> dlg;
        if (c.reduces)
            dlg = std::make_unique<CPODlgDetailOtherStkRefund>(&d);
        else
            dlg = std::make_unique<CPODlgDetailOtherCN>(&d);
        EXPECT_EQ(dlg->DoModal(), IDOK);
        EXPECT_FALSE(salespersonShown) << "a supplier note has no salesperson";
        EXPECT_EQ(shown, (QStringList{"7.00", "107.00", QString::fromLatin1(c.correct)}));
        EXPECT_EQ(MoneyType(d.CorrectAmount, 2), QString::fromLatin1(c.correct));
        // The remark wasn't touched in the dialog and must survive the round trip.
        EXPECT_EQ(d.Remark, QStringLiteral("short delivery"));
    }
}

// With 10% off 100 the bill is 90, the VAT 6.30 and the reduction 96.30, which leaves 403.70 of
// the 500.
TEST_P(SupplierNoteDialogsTest, ReturnsDiscountButtonTakesTheDiscountOffTheBill)
{
    ZQScriptedUi ui;
    _NOTEOTHER_DATA d = note();
    QStringList shown;
    ui.AnswerModal([&](QDialog* dlg) {
        auto* n = static_cast<CPODlgDetailOtherStkRefund*>(dlg);
        // No goods yet: no discount dialog.
        n->OnDiscountButton();
        typeAndLeave(*n, N::IDC_ITEMAMOUNT, QStringLiteral("100"));
        n->OnDiscountButton();
        for (int id : {N::IDC_DISCOUNT, N::IDC_BEFORETAX, N::IDC_TAX, N::IDC_CORRECT})
            shown << field(*n, id)->GetData();
        n->OnOK();
        return n->Result();
    });
    ui.AnswerModal([](QDialog* dlg) {
        auto* disc = dynamic_cast<CLIBDlgDiscount*>(dlg);
        if (!disc)
            return int(IDCANCEL);
        // The results are set straight on the dialog and its own calculation isn't run, so word,
        // amount and net must agree with the 100 typed before.
        disc->m_DiscountWord = QStringLiteral("10%");
        disc->m_DiscountAmount = 10;
        disc->m_NetAmount = 90;
        return int(IDOK);
    });
    CPODlgDetailOtherStkRefund dlg(&d);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, (QStringList{"10.00", "90.00", "6.30", "403.70"}));
    EXPECT_EQ(d.DiscountWord, QStringLiteral("10%"));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

// The effect is stored as 0 for quantity and cost, 1 for cost alone and 2 for nothing. With three
// choices the row equals the value. With CostOnly the first choice is gone, so rows 0 and 1 read
// back as 1 and 2; a stored 0 then shows row 0 and returns as 1.
TEST_P(SupplierNoteDialogsTest, GoodsLineEffectOnStockByKindOfNote)
{
    ZQScriptedUi ui;
    struct Case {
        const char* name;
        int kind; // 550, 547 or 548
        bool costOnly;
        int stored, shownRow, pickRow; // pickRow -1: left as shown
        int returned;
    };
    const Case cases[] = {
        {"return of goods that cannot move, stored nothing", 550, true, 2, 1, -1, 2},
        {"return of goods that cannot move, stored quantity and cost", 550, true, 0, 0, -1, 1},
        {"debt reduction, goods moving", 547, false, 0, 0, 1, 1},
        {"debit note always offers all three", 548, false, 1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row or count is ever -1 in the table's expectations, so a handler that didn't run is
        // noticed.
        int shownRow = -1, offered = -1;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CBILLDlgLineOther*>(d);
            if (!dlg)
                return int(IDCANCEL);
            CBMergeEdit* effect = field(*dlg, CBILLDlgLineOther::IDC_RESULTSTOCK);
            // Taken before a row is picked, since it must show what the stored value led to.
            shownRow = effect->GetComboIndex();
            offered = effect->GetComboCount();
            if (c.pickRow >= 0)
                effect->SetComboData(c.pickRow);
            dlg->SetDlgItemText(CBILLDlgLineOther::IDC_NOTE_COMMENT, QStringLiteral("dented"));
            dlg->OnOK();
            return dlg->Result();
        });
        std::unique_ptr<CBILLDlgLineOther> dlg;
        if (c.kind == 548) {
            dlg = std::make_unique<CPODlgOtherDetailCN>();
        } else {
            // The plain pointer is needed to set CostOnly before dlg takes ownership, as dlg is
            // typed as the common base of the line dialogs.
            auto* r = c.kind == 550 ? new CPODlgOtherDetailStkReturn : new CPODlgOtherDetailStkRefund;
            r->CostOnly = c.costOnly;
            dlg.reset(r);
        }
        dlg->m_ItemCode = QStringLiteral("PEN");
        // Set before DoModal, because the row shown on opening is derived from it; afterwards the
        // same member holds the clerk's choice.
        dlg->m_ResultStock = c.stored;
        EXPECT_EQ(dlg->DoModal(), IDOK);
        EXPECT_EQ(shownRow, c.shownRow);
        EXPECT_EQ(offered, c.costOnly ? 2 : 3);
        EXPECT_EQ(dlg->m_ResultStock, c.returned);
        EXPECT_EQ(dlg->m_Comment, QStringLiteral("dented"));
    }
}

ZQ_INSTANTIATE_DB_TEST(SupplierNoteDialogsTest);

} // namespace
