// A goods line bought in two units: the parallel unit the buyer gives the line
// (Shift+F8) is kept as its unit code by the goods receipt, the purchase and
// the supplier's bill, and shown again when the document is reopened.

#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "PurchaseFixture.h"
#include "ZQParallelUnitAnswer.h"

namespace {

class ParallelUnitLineTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Pens come in pieces and, beside them, in boxes of twelve.
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box')");
        exec("UPDATE ZQItem SET UnitType = 2, OppositeUnit = 'PCS', OppositeRate = 12 WHERE Code = 'PEN'");
        ZQApp().ParallelUnitMode = 1;
    }
    void TearDown() override
    {
        ZQApp().ParallelUnitMode = 0;
        PurchaseFixture::TearDown();
    }

    // 24 pens keyed on the form's first line, given 2 boxes as their parallel
    // unit, saved and reopened: "unit qty / parallel unit parallel qty" of the
    // reopened line and what its dialog shows, and the stored line.
    template <class Form>
    void expectKeptAndShown(Form& f, const QString& no, const QString& table, int billTypeField = 0)
    {
        SCOPED_TRACE(table.toStdString() + " " + no.toStdString());
        ZQScriptedUi ui;
        f.InitialUpdate();
        f.OnRecNew();
        f.SetDlgItemText(Form::IDC_DOCNO, no);
        f.template GetDlgItemT<CBMergeEdit>(Form::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        if (billTypeField)
            ZQFormDriver::Choose(f.template GetDlgItemT<CBMergeEdit>(billTypeField), 1); // on credit
        ZQFormDriver::TypeField(f.template GetDlgItemT<CBMergeEdit>(Form::IDC_SUPPLIER), QStringLiteral("S1"));
        // A bill claims its VAT under the supplier's tax invoice (a receipt keeps none).
        if (auto* taxNo = f.template GetDlgItemT<CBMergeEdit>(1026); taxNo && taxNo->isEnabled())
            ZQFormDriver::TypeField(taxNo, QStringLiteral("TI-") + no);
        CBInputListWnd* g = f.Grid();
        ZQFormDriver::TypeCell(g, Form::ColItem, 0, QStringLiteral("PEN"));
        ZQFormDriver::TypeCell(g, Form::ColQty, 0, QStringLiteral("24"));
        ZQParallelUnitAnswer::Choose(ui, QStringLiteral("BOX"), 2);
        g->Select(Form::ColItem, 0);
        ASSERT_TRUE(f.OnCommand(Form::CMD_PARALLEL_UNIT));
        ASSERT_EQ(g->GetShadowData(Form::ShOppUnit, 0), "BOX") << told(ui);
        ASSERT_EQ(f.RecSave(), 1) << told(ui);
        EXPECT_TRUE(dbErrors.isEmpty()) << dbErrors.join("; ").toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT OppositeUnit FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(table), {no}),
                  "BOX");
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT OppositeQty FROM %1 WHERE DocNo = ?").arg(table), {no}), 2);

        f.OnRecNew();
        ASSERT_EQ(f.LoadRecord(no), 1) << told(ui);
        const auto line = [&] {
            return QStringLiteral("%1 %2 / %3 %4")
                .arg(g->GetData(Form::ColUnit, 0), g->GetData(Form::ColQty, 0), g->GetShadowData(Form::ShOppUnit, 0),
                     g->GetShadowData(Form::ShOppQty, 0));
        };
        EXPECT_EQ(line(), "PCS 24.00 / BOX 2.00");
        QString shown;
        ZQParallelUnitAnswer::Look(ui, shown);
        g->Select(Form::ColItem, 0);
        ASSERT_TRUE(f.OnCommand(Form::CMD_PARALLEL_UNIT));
        EXPECT_EQ(shown, "BOX 2");
        // Saved again unchanged: the code stays.
        ASSERT_EQ(f.RecSave(), 1) << told(ui);
        EXPECT_EQ(scalar(QStringLiteral("SELECT OppositeUnit FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(table), {no}),
                  "BOX");
        EXPECT_TRUE(dbErrors.isEmpty()) << dbErrors.join("; ").toStdString();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
    }
};

TEST_P(ParallelUnitLineTest, ReceiptPurchaseAndBillKeepTheParallelUnitCode)
{
    {
        CPOFrmGoodsReceive receipt;
        expectKeptAndShown(receipt, QStringLiteral("GR1"), QStringLiteral("ZQAPInvoiceSub"));
    }
    {
        CPOFrmPurchase purchase;
        expectKeptAndShown(purchase, QStringLiteral("PI1"), QStringLiteral("ZQAPInvoiceSub"), CPOFrmPurchase::IDC_BILLTYPE);
    }
    {
        CPOFrmInvoiceReceive bill;
        expectKeptAndShown(bill, QStringLiteral("IR1"), QStringLiteral("ZQIRSub"));
    }
}

ZQ_INSTANTIATE_DB_TEST(ParallelUnitLineTest);

} // namespace
