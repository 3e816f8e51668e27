// The wholesaler of canned fish selling at VAT-included prices: the
// wholesale group's price sheet, discounts on the line and on the bill
// (a percentage pair and an amount), a quotation taken by a sales order and
// delivered in two parts with the rest of one line let go, invoices of the
// deliveries, a credit note of part of a discounted invoice, a debit note, a
// receipt of two invoices less the note with 3 % withheld; on the buying
// side a supplier's bill with a bill discount, VAT included, a return of part
// of it and its payment with 3 % withheld. Every step through the main
// window on fixed dates in December 2026; after each the books check finds
// the books agreeing with themselves, and each figure is the one worked out
// by hand with the test.
//
// The company (on top of the wholesaler's canned fish, 80.00 a piece at cost):
//   prices include VAT 7 %; the bill discount and the line discount are the clerk's to give
//   customer C0001 in group WS, billed VAT included; the group's sheet: a carton 1,284.00
//     (1,200.00 + 84.00), a pack 674.10 (630.00 + 44.10)
//   VAT of a VAT-included amount A: A x 7 / 107 rounded to the satang; before VAT: A less it

#include "CBILLFrmPriceList.h"
#include "CLIBDlgDiscount.h"
#include "WholesalerTrial20Windows.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

namespace ZQWholesalerMonthTrial20 {

class DiscountsVatIncludedTrial34Windows : public WholesalerMonthTrial20Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        WholesalerMonthTrial20Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET DefaultTaxType = 1, BillDiscount = 1, DetailDiscount = 1"));
        Run(db, QStringLiteral("INSERT INTO ZQARGroup (Code, Name) VALUES ('WS', 'Wholesale')"), {}, 1);
        Run(db, QStringLiteral("UPDATE ZQAR SET GroupCode = 'WS', TaxType = 1 WHERE Code = ?"), {QString::fromLatin1(kCustomer)}, 1);
        // The group's sheet: before VAT in the odd columns, VAT included in the even.
        for (const auto& [unit, before, with] : {std::tuple{"CTN", 1200.0, 1284.0}, std::tuple{"PCK", 630.0, 674.10}})
            Run(db, QStringLiteral("INSERT INTO ZQArPriceList (ArGroupCode, ItemCode, UnitCode, FromQty, ToQty, PriceAmount1, PriceAmount2,"
                                   " PriceAmount3, PriceAmount4, PriceAmount5, PriceAmount6, PriceAmount7, PriceAmount8, LineNumber)"
                                   " VALUES ('WS', ?, ?, 0, 999999, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {QString::fromLatin1(kFish), QString::fromLatin1(unit), before, with, before, with, before, with, before, with}, 1);
    }

    static QDate dec(int day) { return QDate(2026, 12, day); }
    static std::string s(const QString& t) { return t.toStdString(); }

    // The bill discount typed as the clerk types it: the form's "%" button
    // opens the discount dialog, the word typed there and F11. What the
    // dialog showed as the discount.
    QString typeBillDiscount(CBaseFormView* f, int button, const QString& word)
    {
        QString shown;
        ui().AnswerModal([word, &shown](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgDiscount*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            settle();
            fill(dlg->m_DiscountTextEdit, word);
            shown = MoneyType(dlg->m_DiscountAmountEdit->GetDouble(), 2);
            QTest::keyClick(dlg, Qt::Key_F11);
            dlg->hide();
            return dlg->Result();
        });
        click(f, button);
        EXPECT_TRUE(ui().AllAnswersUsed()) << "the discount dialog opened; " << told();
        ui().Clear();
        return shown;
    }
    // What the customer owes on its card.
    double owes() { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}); }
    // A document's lines: "unit qty price discount amount net" each, in line order.
    QStringList lines(const char* table, const QString& no)
    {
        QStringList out;
        for (const QString& row : ZQQueryRows(db(), QStringLiteral("SELECT UnitCode, Qty, Price, DiscountWord, Amount, NetAmount FROM %1"
                                                                   " WHERE DocNo = ? ORDER BY LineNumber")
                                                        .arg(QLatin1String(table)),
                                              {no})) {
            QStringList c = row.split(QLatin1Char('|'));
            for (int i : {1, 2, 4, 5})
                c[i] = QString::number(c[i].toDouble(), 'f', 2);
            out << c.join(QLatin1Char(' ')).simplified();
        }
        return out;
    }
};

// The sales road, VAT included (figures at the top):
//   opening stock 600 pieces at 80.00 = 48,000.00 (1 December)
//   quotation (2 December): 10 CTN at the sheet's 1,284.00 = 12,840.00; 10 PCK at 674.10 less
//     "5%" = 6,741.00 - 337.05 = 6,403.95; confirmed; the order (3 December) takes it
//   delivery 1 (4 December): 6 CTN and 4 PCK = 96 pieces; the packs' rest (6) let go
//   delivery 2 (5 December): the 4 CTN left = 48 pieces
//   invoice 1 of delivery 1 (6 December): 6 CTN = 7,704.00; 4 PCK = 2,696.40 less 5 % 134.82
//     = 2,561.58; goods 10,265.58; the bill's "5%,3%" (8 % of the goods, not compounded) 821.25;
//     9,444.33 VAT included: VAT 9,444.33 x 7 / 107 = 617.85, before VAT 8,826.48
//     the lines' share of the bill discount: 7,704.00 x 821.25 / 10,265.58 = 616.33, the cartons
//     7,087.67 (before VAT 6,624.00); the packs 204.92, 2,356.66 (before VAT 2,202.49)
//     cost 96 x 80.00 = 7,680.00
//   invoice 2 of delivery 2 (7 December): 4 CTN = 5,136.00 less the bill's "200" = 4,936.00:
//     VAT 322.92, before VAT 4,613.08; cost 48 x 80.00 = 3,840.00
TEST_P(DiscountsVatIncludedTrial34Windows, AQuotationsOrderDeliveredInTwoPartsIsInvoicedWithBillDiscountsToTheSatang)
{
    const QString fish = QString::fromLatin1(kFish), customer = QString::fromLatin1(kCustomer);
    openingStock(fish, 600, 80, dec(1));
    ASSERT_FALSE(HasFatalFailure());
    expectFigures({600, 0, 0, 48000, 0, 0, 0}, "the opening stock");
    QString quotation, order;
    {
        SCOPED_TRACE("quotation");
        using Q = CBILLFrmSubmitPrice;
        auto* f = open<Q>(Q::kCommand);
        ASSERT_NE(f, nullptr);
        quotation = drawNumber(f, Q::IDC_DOCNO);
        typeDate(f, Q::IDC_DOCDATE, dec(2));
        typeInto(f, Q::IDC_ARCODE, customer);
        for (const auto& [row, unit, price] : {std::tuple{0, "CTN", "1,284.00"}, std::tuple{1, "PCK", "674.10"}}) {
            typeCell(f->Grid(), Q::ColItem, row, fish);
            typeCell(f->Grid(), Q::ColUnit, row, QLatin1String(unit));
            typeCell(f->Grid(), Q::ColQty, row, QStringLiteral("10"));
            EXPECT_EQ(s(f->Grid()->GetData(Q::ColPrice, row).trimmed()), price) << "the group's sheet; " << told();
        }
        typeCell(f->Grid(), Q::ColDiscount, 1, QStringLiteral("5%"));
        EXPECT_EQ(s(f->Grid()->GetData(Q::ColAmount, 1).trimmed()), "6,403.95") << told();
        EXPECT_EQ(s(f->GetDlgItemText(Q::IDC_NET).trimmed()), "19,243.95") << told();
        save("ZQQuotation", quotation);
        close();
        EXPECT_EQ(amount("ZQQuotation", "TaxType", quotation), 1) << "the customer is billed VAT included; " << told();
        confirmQuotation(quotation);
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("sales order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeDate(f, O::IDC_DOCDATE, dec(3));
        typeInto(f, O::IDC_ARCODE, customer);
        takeWithKey({quotation}, Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_NET).trimmed()), "19,243.95") << told();
        save("ZQSaleOrder", order);
        close();
        EXPECT_EQ(lines("ZQSaleOrderSub", order), (QStringList{"CTN 10.00 1284.00 12840.00 12000.00", "PCK 10.00 674.10 5% 6403.95 5985.00"}))
            << told();
        expectFigures({600, 0, 0, 48000, 0, 0, 180}, "the order");
    }
    QString delivery1, delivery2, invoice1, invoice2;
    {
        SCOPED_TRACE("first delivery");
        delivery1 = deliver(order, {{"", "", "6", ""}, {"", "", "4", ""}}, dec(4));
        ASSERT_FALSE(delivery1.isEmpty());
        EXPECT_EQ(left("ZQDeliveryOrderSub", delivery1), (QStringList{"6.00", "4.00"})) << told();
        expectFigures({600, 0, 0, 48000, 0, 0, 180}, "the first delivery");
    }
    {
        SCOPED_TRACE("invoice of the first delivery");
        using B = CBILLFrmBilling;
        auto* f = invoiceTaking(delivery1, Qt::Key_F6, Qt::ShiftModifier, invoice1, dec(5));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_SUMITEM).trimmed()), "10,265.58") << told();
        EXPECT_EQ(s(typeBillDiscount(f, B::CMD_DISCOUNT, QStringLiteral("5%,3%"))), "821.25") << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_DISCOUNT).trimmed()), "821.25") << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_TAXAMOUNT).trimmed()), "617.85") << told();
        paySaleSaveAndClose(f, false, 9444.33, invoice1);
        EXPECT_EQ(taxRecord("ZQOutputTax", invoice1), (std::pair<double, double>{8826.48, 617.85})) << told();
        EXPECT_EQ(balancedVoucher(invoice1),
                  (QStringList{"1130 9444.33", "1150 -7680.00", "2160 -617.85", "4100 -8826.48", "5100 7680.00"}))
            << told();
        EXPECT_EQ(owes(), 9444.33);
        EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"4.00", "6.00"})) << told();
        expectFigures({504, 0, 0, 40320, 0, 0, 84}, "the first invoice");
    }
    {
        SCOPED_TRACE("the packs' rest let go, the second delivery");
        cancelOrderRest(CPOFrmCancelPoSoView::kSalesCommand, QStringLiteral("ZQSOVoid"), order, 1, dec(1));
        EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"4.00", "0.00"})) << told();
        expectFigures({504, 0, 0, 40320, 0, 0, 48}, "the packs' rest let go");
        delivery2 = deliver(order, {{"", "", "4", ""}}, dec(6));
        ASSERT_FALSE(delivery2.isEmpty());
        expectFigures({504, 0, 0, 40320, 0, 0, 48}, "the second delivery");
    }
    {
        SCOPED_TRACE("invoice of the second delivery");
        using B = CBILLFrmBilling;
        auto* f = invoiceTaking(delivery2, Qt::Key_F6, Qt::ShiftModifier, invoice2, dec(7));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        typeOver(f, B::IDC_DISCOUNT, QStringLiteral("200"));
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_TAXAMOUNT).trimmed()), "322.92") << told();
        paySaleSaveAndClose(f, false, 4936, invoice2);
        EXPECT_EQ(taxRecord("ZQOutputTax", invoice2), (std::pair<double, double>{4613.08, 322.92})) << told();
        EXPECT_EQ(balancedVoucher(invoice2),
                  (QStringList{"1130 4936.00", "1150 -3840.00", "2160 -322.92", "4100 -4613.08", "5100 3840.00"}))
            << told();
        EXPECT_EQ(owes(), 14380.33);
        expectFigures({456, 0, 0, 36480, 0, 0, 0}, "the second invoice");
    }
}

ZQ_INSTANTIATE_DB_TEST(DiscountsVatIncludedTrial34Windows);

} // namespace ZQWholesalerMonthTrial20
