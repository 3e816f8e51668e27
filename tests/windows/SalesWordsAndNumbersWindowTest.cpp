// What the sales windows tell the clerk where a promotion holds that the
// document does not apply, on the retail chain of the promotions' month
// (its company, prices and promotions typed on their windows), every step
// through the main window, the books checked after each.
//
// By hand (VAT 7 % included in every price):
//   PM-BILL: bills of 1,000.00 and more, 2 % off; PM-FREE: a glass with every 5 cartons
//   10 cartons of cola to WS-01 at the sheet's 224.70 = 2,247.00, 2 glasses free; PM-BILL takes
//     44.94: 2,202.06 = 2,058.00 + VAT 144.06; out 240 pieces = 1,920.00

#include "RetailPromotionsTrial22Windows.h"

namespace ZQRetailPromotionsTrial22 {

class SalesWordsAndNumbersWindows : public RetailPromotionsTrial22Windows {
protected:
    // The month opened and PM-BILL typed on its window.
    void openWithBillPromotion()
    {
        openTheMonth();
        ASSERT_FALSE(HasFatalFailure());
        typeBillPromotion();
        ASSERT_FALSE(HasFatalFailure());
    }
    static QString billWord(const char* key) { return ZQRes(QLatin1String(key)).arg("2,247.00", "PM-BILL", "2%", "44.94"); }
    static QString freeWord(const char* key)
    {
        return ZQRes(QLatin1String(key)).arg(1).arg(code(kCola), QStringLiteral("2.00"), code(kGlass), QStringLiteral("PCS"),
                                                     QStringLiteral("PM-FREE"));
    }
    static QString both(const QString& first, const QString& second) { return first + QStringLiteral("  |  ") + second; }
};

// Ten cartons typed on an invoice of its own earn the glasses and the bill
// discount, neither of which the invoice applies: the status line names both
// (the second does not hide the first), and a step after it says its own.
TEST_P(SalesWordsAndNumbersWindows, AnInvoiceTypedOnItsOwnNamesTheFreeGoodsAndTheBillPromotionItDoesNotApply)
{
    openWithBillPromotion();
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("UPDATE ZQConfigurations SET BillDiscount = 1"));
    using B = CBILLFrmBilling;
    QString no;
    auto* f = beginSale(1, "WS-01", 1, no);
    ASSERT_NE(f, nullptr);
    typeLines(f, {{kCola, "CTN", "10", "224.70"}});
    ASSERT_EQ(grid(f)->GetRecordCount(), 1) << "no free line added; " << told();
    EXPECT_EQ(s(frame()->StatusBarText()), s(both(billWord("PROMOTION_BILL_NOT_APPLIED"), freeWord("PROMOTION_FREE_NOT_ADDED"))));
    // The clerk types the discount the promotion gives: nothing more to say.
    typeOver(f, B::IDC_DISCOUNT, QStringLiteral("44.94"));
    EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "2,202.06") << told();
    EXPECT_EQ(paySaleSaveAndClose(f, false, 2202.06, no), no);
    EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{2058, 144.06})) << told();
    expectFigures({240, 40, 2520, 2202.06, 0, 144.06}, "the invoice");
}

// The same cartons quoted: the quotation names the bill promotion as well as
// the glasses, and the sales order taking the quotation applies both.
TEST_P(SalesWordsAndNumbersWindows, AQuotationNamesTheBillPromotionAndTheFreeGoodsTheOrderTakingItApplies)
{
    openWithBillPromotion();
    ASSERT_FALSE(HasFatalFailure());
    QString quotation, order;
    {
        SCOPED_TRACE("quotation");
        using Q = CBILLFrmSubmitPrice;
        auto* f = quoteTenCartons(quotation);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(s(f->GetDlgItemText(Q::IDC_NET).trimmed()), "2,247.00") << "no discount of its own; " << told();
        EXPECT_EQ(s(frame()->StatusBarText()), s(both(billWord("PROMOTION_BILL_NOT_QUOTED"), freeWord("PROMOTION_FREE_NOT_QUOTED"))));
        save("ZQQuotation", quotation);
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DiscountAmount FROM ZQQuotation WHERE DocNo = ?"), {quotation}).toDouble(), 0) << told();
        confirmQuotation(quotation);
        ASSERT_FALSE(HasFatalFailure());
        expectFigures({480, 40, 4440, 0, 0, 0}, "the quotation");
    }
    {
        SCOPED_TRACE("sales order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QStringLiteral("WS-01"));
        takeWithKey({quotation}, Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << "the free glasses; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_DISCOUNT).trimmed()), "44.94") << "the bill promotion; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_NET).trimmed()), "2,202.06") << told();
        save("ZQSaleOrder", order);
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT promotioncode FROM ZQSaleOrder WHERE DocNo = ?"), {order}).trimmed(), "PM-BILL") << told();
        expectFigures({480, 40, 4440, 0, 0, 0}, "the order");
    }
}

ZQ_INSTANTIATE_DB_TEST(SalesWordsAndNumbersWindows);

} // namespace ZQRetailPromotionsTrial22
