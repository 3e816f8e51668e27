#pragma once
// A shop's sets of mugs and tea over a fixture of the lots windows tests
// (its supplier S1, its port WH1/S1 and town WH2/S2): mugs and packs of tea
// kept at their average cost; a gift set (GIFT, StockType 7) whose mug and
// two packs of tea are sold on the lines under it, so that it keeps no
// stock of its own; and a boxed set (BOXSET, StockType 5) of the same goods,
// kept in stock of its own, its components only printed. Mugs and tea are
// bought from the supplier.

#include "LotsWindows.h"

namespace ZQLotsTest {

template <class Base> class ZQWithGiftSets : public Base {
protected:
    static inline const QString kMug = QStringLiteral("MUG");
    static inline const QString kTea = QStringLiteral("TEA");
    static inline const QString kGift = QStringLiteral("GIFT");
    static inline const QString kBox = QStringLiteral("BOXSET");

    void PrepareCompany(CQDataSource& db) override
    {
        Base::PrepareCompany(db);
        if (this->HasFatalFailure())
            return;
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        run("INSERT INTO ZQItemUnit (Code, Name) SELECT 'PCS', 'Piece' WHERE NOT EXISTS (SELECT 1 FROM ZQItemUnit WHERE Code = 'PCS')");
        const QString pcs = QStringLiteral("PCS");
        Base::AddStoredItem(db, kMug, QStringLiteral("Mug"), QStringLiteral("Mug"), 0, 0, pcs, pcs, 150, {{pcs, 1}});
        Base::AddStoredItem(db, kTea, QStringLiteral("Tea"), QStringLiteral("Tea"), 0, 0, pcs, pcs, 50, {{pcs, 1}});
        Base::AddStoredItem(db, kGift, QStringLiteral("Gift set"), QStringLiteral("Gift set"), 7, 0, pcs, pcs, 0, {{pcs, 1}});
        Base::AddStoredItem(db, kBox, QStringLiteral("Boxed set"), QStringLiteral("Boxed set"), 5, 0, pcs, pcs, 300, {{pcs, 1}});
        if (this->HasFatalFailure())
            return;
        run("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price1, Amount1) VALUES"
            " ('GIFT', 'MUG', 'PCS', 1, 150, 150), ('GIFT', 'TEA', 'PCS', 2, 50, 100)");
        run("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price, Amount) VALUES"
            " ('BOXSET', 'MUG', 'PCS', 1, 150, 150), ('BOXSET', 'TEA', 'PCS', 2, 50, 100)");
        for (const char* item : {"MUG", "TEA"})
            run("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice) VALUES (?, 'S1', 'PCS', 0, 0)",
                {item});
    }

    // Ten mugs at 60.00 and twenty packs of tea at 30.00 bought from the supplier.
    void stockUp()
    {
        ASSERT_FALSE(this->buy("10", "60", QString(), QString(), CPOFrmPurchase::kCommand, kMug).isEmpty()) << this->told();
        ASSERT_FALSE(this->buy("20", "30", QString(), QString(), CPOFrmPurchase::kCommand, kTea).isEmpty()) << this->told();
    }
    // A sale to the grocer of gift sets: the set typed on the first line
    // brings its components under it, the quantity typed on the set's line.
    QString sellSets(const char* qty)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = this->beginSale(no);
        if (!f)
            return QString();
        CBInputListWnd* g = Base::grid(f, B::IDC_GRID);
        this->typeCell(g, B::ColItem, 0, kGift);
        EXPECT_EQ(g->GetRecordCount(), 3) << "the set and its two components; " << this->told();
        this->typeCell(g, B::ColQty, 0, QString::fromLatin1(qty));
        this->saveAndClose(QStringLiteral("ZQArInvoice"), no);
        return no;
    }

    // What the warehouses hold of an item, in its stock unit.
    double onHand(const QString& item)
    {
        return this->number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {item});
    }
};

} // namespace ZQLotsTest
