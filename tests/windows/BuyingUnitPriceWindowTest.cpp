// A supplier's buy price is kept for one unit of an item: the buying forms
// look it up for the line's own unit only (the supplier's price of that unit,
// else what the supplier last billed in it). A line put into another unit,
// one the supplier has no price for, is named on the status line with what
// its price now is: 0.00 where the form reads the price again for the new
// unit (goods receipt, purchase), the earlier price kept where the form reads
// it only for an empty price (order, debt set-up); never left so unseen.

#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"

namespace {

using P = ZQBuyingFormView;

const char kSupplier[] = "V0001";
const char kRice[] = "RICE-KG"; // kept and priced by the kilogram, bought in 25 kg bags too

class BuyingUnitPriceWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        AddRiceInBags(db, kRice);
        if (HasFatalFailure())
            return;
        // The supplier's price of the kilogram only.
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, LastBuyUnitCode,"
                                            " PriorityIndex) VALUES (?, ?, 'KG', 42.60, 'KG', 0)"),
                             {kRice, kSupplier}),
                  1)
            << db.GetLastError().toStdString();
    }
};

TEST_P(BuyingUnitPriceWindows, ALineInAUnitTheSupplierHasNoPriceForIsNamedWithItsPrice)
{
    const QString rice = QString::fromLatin1(kRice), supplier = QString::fromLatin1(kSupplier);
    struct Case {
        const char* name;
        quint32 command;
        int gridId;
        bool readAgain; // the form reads the price again for a new unit
    };
    const Case cases[] = {
        {"goods receipt", CPOFrmGoodsReceive::kCommand, P::IDC_GRID, true},
        {"purchase", CPOFrmPurchase::kCommand, P::IDC_GRID, true},
        {"purchase order", CPOFrmPurchaseOrder::kCommand, CPOFrmPurchaseOrder::IDC_GRID, false},
        {"debt set-up", CPOFrmInvoiceReceive::kCommand, P::IDC_GRID, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = open<CBaseFormView>(c.command);
        ASSERT_NE(f, nullptr);
        typeInto(f, P::IDC_SUPPLIER, supplier);
        CBInputListWnd* g = grid(f, c.gridId);
        ASSERT_NE(g, nullptr);
        typeCell(g, P::ColItem, 0, rice);
        ASSERT_DOUBLE_EQ(MoneyValue(g->GetData(P::ColPrice, 0), 2), 42.60) << "the kilogram's price; " << told();
        typeCell(g, P::ColUnit, 0, QStringLiteral("BAG"));
        ASSERT_EQ(g->GetComboData(P::ColUnit, 0).trimmed(), QStringLiteral("BAG")) << told();
        const QString none = ZQRes(QStringLiteral("SUPPLIER_PRICE_NONE")).arg(1).arg(supplier, rice, QStringLiteral("BAG"));
        const QString kept = ZQRes(QStringLiteral("SUPPLIER_PRICE_KEPT")).arg(1).arg(supplier, rice, QStringLiteral("BAG"), MoneyType(42.60, 2));
        if (c.readAgain) {
            EXPECT_DOUBLE_EQ(MoneyValue(g->GetData(P::ColPrice, 0), 2), 0.0) << told();
            EXPECT_EQ(frame()->StatusBarText(), none) << told();
        } else {
            EXPECT_DOUBLE_EQ(MoneyValue(g->GetData(P::ColPrice, 0), 2), 42.60) << told();
            EXPECT_EQ(frame()->StatusBarText(), kept) << told();
        }
        // Back in the unit the supplier prices: its price again.
        if (c.readAgain) {
            typeCell(g, P::ColUnit, 0, QStringLiteral("KG"));
            EXPECT_DOUBLE_EQ(MoneyValue(g->GetData(P::ColPrice, 0), 2), 42.60) << told();
        }
        closeWindows();
    }
    // A supplier who keeps no price of the item in any unit: the line is named as the item comes in.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", another supplier");
        auto* f = open<CBaseFormView>(c.command);
        ASSERT_NE(f, nullptr);
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("V0002"));
        CBInputListWnd* g = grid(f, c.gridId);
        ASSERT_NE(g, nullptr);
        typeCell(g, P::ColItem, 0, rice);
        EXPECT_DOUBLE_EQ(MoneyValue(g->GetData(P::ColPrice, 0), 2), 0.0) << told();
        const QString none = ZQRes(QStringLiteral("SUPPLIER_PRICE_NONE")).arg(1).arg(QStringLiteral("V0002"), rice, QStringLiteral("KG"));
        EXPECT_EQ(frame()->StatusBarText(), none) << told();
        // The clerk types the price: the line has one, and the text goes.
        typeCell(g, P::ColPrice, 0, QStringLiteral("41.00"));
        EXPECT_DOUBLE_EQ(MoneyValue(g->GetData(P::ColPrice, 0), 2), 41.0) << told();
        EXPECT_FALSE(frame()->StatusBarText().contains(none)) << "said still of a line priced: " << frame()->StatusBarText().toStdString();
        closeWindows();
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(BuyingUnitPriceWindows);
