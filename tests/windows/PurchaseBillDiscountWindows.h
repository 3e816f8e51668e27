#pragma once
// The buying company whose bills take a discount of their own beside their
// lines' (ZQConfigurations.BillDiscount): a desk and a chair bought from
// V0001, stock kept perpetually. Shared by the bill-discount window tests.

#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "ZQTestPicker.h"
#include "ZQDayWindowTest.h"
#include "ZQFormDriver.h"

#include <vector>

class PurchaseBillDiscountWindows : public ZQDayWindowTest {
protected:
    static constexpr const char* kSupplier = "V0001";
    static constexpr const char* kDesk = "DESK-D";
    static constexpr const char* kChair = "CHAIR-D";

    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kDesk, "โต๊ะ", "Desk", 900, 600);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kChair, "เก้าอี้", "Chair", 90, 30);
        if (HasFatalFailure())
            return;
        // The bills take a discount of their own beside their lines'.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET BillDiscount = 1, DetailDiscount = 1"), {}, 1);
    }

    // A debt set-up typed from the menu: so many desks at 600.00 less 10 on
    // the line, the bill discount given; saved and closed. Its number.
    QString typedDebtSetup(const char* qty, const char* billDiscount)
    {
        using IR = CPOFrmInvoiceReceive;
        auto* f = open<IR>(IR::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, IR::IDC_DOCNO);
        typeInto(f, IR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        typeCell(f->Grid(), IR::ColItem, 0, QString::fromLatin1(kDesk));
        typeCell(f->Grid(), IR::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), IR::ColPrice, 0, QStringLiteral("600"));
        typeCell(f->Grid(), IR::ColDiscount, 0, QStringLiteral("10"));
        typeOver(f, IR::IDC_DISCOUNT, QString::fromLatin1(billDiscount));
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // A goods receipt of the supplier taking what the debt set-up still has
    // to receive (Shift+F3); saved and closed. Its number.
    QString receiptOfSetup(const QString& setup)
    {
        using G = CPOFrmGoodsReceive;
        auto* g = open<G>(G::kCommand);
        if (!g)
            return QString();
        const QString no = drawNumber(g, G::IDC_DOCNO);
        typeInto(g, G::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        AnswerPicker(ui(), {setup});
        key(Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(g->Grid()->GetData(G::ColItem, 0).trimmed(), QString::fromLatin1(kDesk)) << told();
        ui().Clear();
        save("ZQAPInvoice", no);
        close();
        return no;
    }

    double lines(const char* column, const QString& no)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQAPInvoiceSub WHERE DocNo = ?").arg(QLatin1String(column)), {no});
    }
};
