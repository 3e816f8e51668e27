// A goods line sold in two units: the parallel unit the clerk gives the line
// (Shift+F8) is kept as its unit code by the sales order and the quotation,
// and shown again when the document is reopened.

#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSubmitPrice.h"
#include "SalesFixture.h"
#include "ZQParallelUnitAnswer.h"
#include "ZQMoney.h"
#include "ZQStockService.h"

namespace {

class SaleParallelUnitTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().SetResMode(1);
        ZQSetStockInProcess(true);
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('CLERK', 'Clerk')");
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, TaxType, SaleType, TransportType, StartDate, StopDate,"
             " SalePrice1) VALUES ('PEN', 'PCS', 0, 9999, 0, 1, 0, '2026/01/01', '2026/12/31', 10)");
        // Pens are sold in pieces and, beside them, in boxes of twelve.
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box')");
        exec("UPDATE ZQItem SET UnitType = 2, OppositeUnit = 'PCS', OppositeRate = 12 WHERE Code = 'PEN'");
        ZQApp().ParallelUnitMode = 1;
    }
    void TearDown() override
    {
        ZQApp().ParallelUnitMode = 0;
        ZQSetStockInProcess(false);
        SalesFixture::TearDown();
    }

    // 24 pens keyed on the form's first line, given 2 boxes as their parallel
    // unit, saved and reopened: the reopened line, what its dialog shows and
    // the stored line.
    template <class Form>
    void expectKeptAndShown(Form& f, const QString& no, const QString& table, int kindField)
    {
        SCOPED_TRACE(table.toStdString());
        ZQScriptedUi ui;
        f.InitialUpdate();
        f.OnRecNew();
        f.SetDlgItemText(Form::IDC_DOCNO, no);
        f.template GetDlgItemT<CBMergeEdit>(Form::IDC_DOCDATE)->SetData(QStringLiteral("16/03/2569"));
        f.template GetDlgItemT<CBMergeEdit>(kindField)->SetComboData(1); // on credit
        typeFieldOn(f, Form::IDC_ARCODE, QStringLiteral("C1"));
        CBInputListWnd* g = f.Grid();
        typeCellOn(g, Form::ColItem, 0, QStringLiteral("PEN"));
        typeCellOn(g, Form::ColQty, 0, QStringLiteral("24"));
        ZQParallelUnitAnswer::Choose(ui, QStringLiteral("BOX"), 2);
        g->Select(Form::ColItem, 0);
        ASSERT_TRUE(f.HandleKey(Qt::Key_F8, Qt::ShiftModifier));
        ASSERT_EQ(g->GetShadowData(Form::ShOppUnit, 0), "BOX") << told(ui);
        ASSERT_EQ(f.RecSave(), 1) << told(ui);
        const QString stored = QStringLiteral("SELECT OppositeUnit FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(table);
        EXPECT_EQ(scalar(stored, {no}), "BOX") << told(ui);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT OppositeQty FROM %1 WHERE DocNo = ?").arg(table), {no}), 2);

        f.OnRecNew();
        ASSERT_EQ(f.LoadRecord(no), 1) << told(ui);
        EXPECT_EQ(QStringLiteral("%1 %2 / %3 %4")
                      .arg(g->GetData(Form::ColUnit, 0), g->GetData(Form::ColQty, 0), g->GetShadowData(Form::ShOppUnit, 0))
                      .arg(MoneyValue(g->GetShadowData(Form::ShOppQty, 0), 2)),
                  "PCS 24.00 / BOX 2");
        QString shown;
        ZQParallelUnitAnswer::Look(ui, shown);
        g->Select(Form::ColItem, 0);
        ASSERT_TRUE(f.HandleKey(Qt::Key_F8, Qt::ShiftModifier));
        EXPECT_EQ(shown, "BOX 2");
        // Saved again unchanged: the code stays.
        ASSERT_EQ(f.RecSave(), 1) << told(ui);
        EXPECT_EQ(scalar(stored, {no}), "BOX") << told(ui);
        EXPECT_TRUE(dbErrors.isEmpty()) << dbErrors.join("; ").toStdString();
    }
};

TEST_P(SaleParallelUnitTest, OrderAndQuotationKeepTheParallelUnitCode)
{
    {
        CBILLFrmSaleOrder order;
        expectKeptAndShown(order, QStringLiteral("SO0001"), QStringLiteral("ZQSaleOrderSub"), CBILLFrmSaleOrder::IDC_ORDERKIND);
    }
    {
        CBILLFrmSubmitPrice quote;
        expectKeptAndShown(quote, QStringLiteral("QT0001"), QStringLiteral("ZQQuotationSub"), CBILLFrmSubmitPrice::IDC_QUOTYPE);
    }
}

// A line keyed for an item whose sale unit and second unit differ takes the
// sale unit as its unit and the second unit as its parallel unit, and the
// parallel-unit dialog opens on that second unit; the order as the quotation.
TEST_P(SaleParallelUnitTest, KeyedLineTakesTheItemsSecondUnitAsParallelUnit)
{
    exec("UPDATE ZQItem SET OppositeUnit2 = 'BOX' WHERE Code = 'PEN'");
    auto keyed = [this](auto& f, int kindField) {
        using Form = std::remove_reference_t<decltype(f)>;
        ZQScriptedUi ui;
        f.InitialUpdate();
        f.OnRecNew();
        f.template GetDlgItemT<CBMergeEdit>(Form::IDC_DOCDATE)->SetData(QStringLiteral("16/03/2569"));
        f.template GetDlgItemT<CBMergeEdit>(kindField)->SetComboData(1);
        typeFieldOn(f, Form::IDC_ARCODE, QStringLiteral("C1"));
        CBInputListWnd* g = f.Grid();
        typeCellOn(g, Form::ColItem, 0, QStringLiteral("PEN"));
        QString shown;
        ZQParallelUnitAnswer::Look(ui, shown);
        g->Select(Form::ColItem, 0);
        EXPECT_TRUE(f.HandleKey(Qt::Key_F8, Qt::ShiftModifier));
        return QStringLiteral("%1 / %2 / dialog %3")
            .arg(g->GetData(Form::ColUnit, 0), g->GetShadowData(Form::ShOppUnit, 0), shown.section(QLatin1Char(' '), 0, 0));
    };
    {
        CBILLFrmSaleOrder order;
        EXPECT_EQ(keyed(order, CBILLFrmSaleOrder::IDC_ORDERKIND), "PCS / BOX / dialog BOX") << "sales order";
    }
    {
        CBILLFrmSubmitPrice quote;
        EXPECT_EQ(keyed(quote, CBILLFrmSubmitPrice::IDC_QUOTYPE), "PCS / BOX / dialog BOX") << "quotation";
    }
}

ZQ_INSTANTIATE_DB_TEST(SaleParallelUnitTest);

} // namespace
