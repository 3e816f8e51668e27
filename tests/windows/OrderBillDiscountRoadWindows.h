#pragma once
// The wholesaler's sales orders with a bill discount, and the invoices and
// deliveries that take them: the orders typed as the clerk types them, each
// invoice finished and held to its tax record and voucher, and the status
// line's word on the share of a discount a part bears.

#include "WholesalerTrial20Windows.h"

#include "ZQMoney.h"
#include "ZQTexts.h"

namespace ZQWholesalerMonthTrial20 {

class OrderBillDiscountRoadWindows : public WholesalerMonthTrial20Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        WholesalerMonthTrial20Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET DefaultTaxType = 0, BillDiscount = 1"));
        Run(db, QStringLiteral("UPDATE ZQAR SET TaxType = 0 WHERE Code = ?"), {QString::fromLatin1(kCustomer)}, 1);
    }

    static QDate dec(int day) { return QDate(2026, 12, day); }
    static std::string s(const QString& t) { return t.toStdString(); }

    double owes() { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}); }
    // A header's bill discount: "word amount".
    std::string discountOf(const char* table, const QString& no)
    {
        const QStringList row = ZQQueryRows(db(), QStringLiteral("SELECT COALESCE(DiscountWord, ''), COALESCE(DiscountAmount, 0) FROM %1"
                                                                 " WHERE DocNo = ?")
                                                      .arg(QLatin1String(table)),
                                            {no})
                                    .value(0)
                                    .split(QLatin1Char('|'));
        return s(row.value(0) + QLatin1Char(' ') + QString::number(row.value(1).toDouble(), 'f', 2));
    }

    // A sales order of the cartons given at the price sheet's 1,200.00, its
    // bill discount typed as the clerk types it: an amount into the discount
    // field, a percentage in the "%" dialog (none where empty). Saved and closed; its number.
    QString orderCartons(const char* cartons, const QString& discount, const QDate& date)
    {
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeDate(f, O::IDC_DOCDATE, date);
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), O::ColItem, 0, QString::fromLatin1(kFish));
        typeCell(f->Grid(), O::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), O::ColQty, 0, QLatin1String(cartons));
        EXPECT_EQ(s(f->Grid()->GetData(O::ColPrice, 0).trimmed()), "1,200.00") << "the price sheet's; " << told();
        if (discount.contains(QLatin1Char('%')))
            typeBillDiscount(f, O::IDC_DISCOUNT_BUTTON, discount);
        else if (!discount.isEmpty())
            typeOver(f, O::IDC_DISCOUNT, discount);
        save("ZQSaleOrder", no);
        close();
        return no;
    }
    // A quotation to the customer of the cartons given, its bill discount
    // typed as on the order above, its net on screen checked where one is
    // given; saved, closed and confirmed. Its number.
    QString quotationCartons(const char* cartons, const QString& discount, const QDate& date, const char* net = nullptr)
    {
        using Q = CBILLFrmSubmitPrice;
        auto* f = open<Q>(Q::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, Q::IDC_DOCNO);
        typeDate(f, Q::IDC_DOCDATE, date);
        typeInto(f, Q::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), Q::ColItem, 0, QString::fromLatin1(kFish));
        typeCell(f->Grid(), Q::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), Q::ColQty, 0, QLatin1String(cartons));
        if (discount.contains(QLatin1Char('%')))
            typeBillDiscount(f, Q::CMD_DISCOUNT, discount);
        else if (!discount.isEmpty())
            typeOver(f, Q::IDC_DISCOUNT, discount);
        if (net)
            EXPECT_EQ(s(f->GetDlgItemText(Q::IDC_NET).trimmed()), net) << told();
        save("ZQQuotation", no);
        close();
        confirmQuotation(no);
        return no;
    }
    // A sales order to the customer taking the quotations given (Ctrl+F3),
    // dated the day given, left open on its lines; null when the form did not
    // open, the number drawn in no.
    CBILLFrmSaleOrder* orderTaking(const QStringList& quotations, QString& no, const QDate& date)
    {
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeDate(f, O::IDC_DOCDATE, date);
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        takeWithKey(quotations, Qt::Key_F3, Qt::ControlModifier);
        return f;
    }
    // The order open on its lines finished: its discount and net on screen
    // checked, saved and closed; its stored discount, then the fish's
    // figures with the pieces to go out given.
    void finishOrder(CBILLFrmSaleOrder* f, const QString& no, const char* discount, const char* net, double toGo)
    {
        using O = CBILLFrmSaleOrder;
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_DISCOUNT).trimmed()), discount) << told();
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_NET).trimmed()), net) << told();
        save("ZQSaleOrder", no);
        close();
        EXPECT_EQ(discountOf("ZQSaleOrder", no), std::string(discount) + " " + discount) << told();
        expectFigures({600, 0, 0, 48000, 0, 0, toGo}, "the order");
    }
    // The invoice open on its lines finished: its discount and VAT on screen
    // checked, saved on credit; then its tax record and voucher, VAT on the
    // discounted goods and the tax record equal to the 2160 line.
    struct Billed {
        const char *discount, *vat;
        double total, net, cost;
        double owes; // what the customer owes after it
    };
    void finishInvoice(CBILLFrmBilling* f, const QString& no, const Billed& want)
    {
        using B = CBILLFrmBilling;
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_DISCOUNT).trimmed()), want.discount) << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_TAXAMOUNT).trimmed()), want.vat) << told();
        paySaleSaveAndClose(f, false, want.total, no);
        const double vat = MoneyValue(QString::fromLatin1(want.vat), 2);
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{want.net, vat})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{QStringLiteral("1130 %1").arg(want.total, 0, 'f', 2),
                                                    QStringLiteral("1150 -%1").arg(want.cost, 0, 'f', 2),
                                                    QStringLiteral("2160 -%1").arg(vat, 0, 'f', 2),
                                                    QStringLiteral("4100 -%1").arg(want.net, 0, 'f', 2),
                                                    QStringLiteral("5100 %1").arg(want.cost, 0, 'f', 2)}))
            << told();
        EXPECT_EQ(owes(), want.owes);
    }
    // An invoice taking the whole of a delivery (Shift+F6) or of what an
    // order has left (Ctrl+F3), dated the day given, finished as above. Its number.
    QString invoiceWhole(const QString& source, bool delivery, int day, const Billed& want)
    {
        QString no;
        auto* f = invoiceTaking(source, delivery ? Qt::Key_F6 : Qt::Key_F3, delivery ? Qt::ShiftModifier : Qt::ControlModifier, no,
                                dec(day));
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        EXPECT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        finishInvoice(f, no, want);
        return no;
    }
    // Invoices each taking what a delivery (Shift+F6) or an order (Ctrl+F3)
    // has left, the quantity typed lower where one is given; each checked as
    // above, then the fish's figures (pieces on hand, to go out).
    struct Part {
        int day;
        const char* proposed; // the share of all the source has left, as taken
        const char* cartons;  // typed over what the source has left (empty: all of it)
        const char *share, *vat;
        double total, net, cost, owes, onHand, toGo;
    };
    void invoiceInParts(const QString& source, bool delivery, const QString& word, const std::vector<Part>& parts)
    {
        using B = CBILLFrmBilling;
        for (const Part& p : parts) {
            SCOPED_TRACE("the invoice of " + std::to_string(p.day) + " December");
            QString no;
            auto* f = invoiceTaking(source, delivery ? Qt::Key_F6 : Qt::Key_F3, delivery ? Qt::ShiftModifier : Qt::ControlModifier, no,
                                    dec(p.day));
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
            EXPECT_EQ(s(f->GetDlgItemText(B::IDC_DISCOUNT).trimmed()), p.proposed) << "the share of what the source has left; " << told();
            if (*p.cartons) {
                typeCell(f->Grid(), B::ColQty, 0, QLatin1String(p.cartons));
                expectShareTold(word, source, p.share, s(word).c_str());
            }
            finishInvoice(f, no, {p.share, p.vat, p.total, p.net, p.cost, p.owes});
            expectFigures({p.onHand, 0, 0, p.onHand * 80, 0, 0, p.toGo}, "the invoice");
        }
    }
    // The status line names the order's discount and the share the part bears.
    void expectShareTold(const QString& word, const QString& source, const char* share, const char* whole)
    {
        const QString said = frame()->StatusBarText();
        EXPECT_TRUE(said.contains(QStringLiteral("\"%1\"").arg(word)) && said.contains(source) && said.contains(QLatin1String(share))
                    && said.contains(QLatin1String(whole)))
            << "said: " << s(said);
    }
};

} // namespace ZQWholesalerMonthTrial20
