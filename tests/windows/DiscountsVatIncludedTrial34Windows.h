#pragma once
// The wholesaler of canned fish selling at VAT-included prices (the company
// of its trial, described there): the bill discount typed through its
// dialog, a note begun as the clerk begins one, the fish's line on it, and
// the sales road of the trial's first test, for the trial's tests and the
// notes of discounted bills.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmArDeposit.h"
#include "CBMergeEdit.h"
#include "CLIBDlgDiscount.h"
#include "WholesalerTrial20Windows.h"
#include "ZQFormDriver.h"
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

    // A customer's note opened from the menu (a credit note, a debit note),
    // dated, of the kind given (0 goods, 1 the price corrected) chosen on
    // its list, the invoice it corrects named in its invoice grid; its number
    // into no. Null where it did not open.
    ZQNoteForm* beginNote(quint32 command, const QDate& date, int kind, const QString& invoice, QString& no)
    {
        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(command));
        if (!n)
            return nullptr;
        no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeDate(n, N::IDC_DOCDATE, date);
        if (kind != 0) {
            ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(n->Kind().noteTypeId), kind);
            settle();
        }
        typeCell(n->InvoiceGrid(), N::InvNo, 0, invoice);
        return n;
    }
    // A line of the fish on a note: its unit first (of the invoice's lines
    // of the fish, the invoice typed after takes the line of that unit), the
    // invoice it was sold on, its quantity, and the price where one is typed.
    void noteLine(ZQNoteForm* n, int row, const QString& invoice, const char* unit, const char* qty, const char* price = "")
    {
        using N = ZQNoteForm;
        typeCell(n->Grid(), N::ColItem, row, QString::fromLatin1(kFish));
        typeCell(n->Grid(), N::ColUnit, row, QLatin1String(unit));
        typeCell(n->Grid(), N::ColInvoice, row, invoice);
        typeCell(n->Grid(), N::ColQty, row, QLatin1String(qty));
        if (*price)
            typeCell(n->Grid(), N::ColPrice, row, QLatin1String(price));
    }
    // Credit note 1 of the notes' test (its figures there): two packs of the
    // first invoice given back, checked; its number.
    QString twoPacksBack(const QString& invoice1)
    {
        using N = ZQNoteForm;
        SCOPED_TRACE("goods back");
        // Typed in the grid's order, the invoice before the unit, the line
        // is of the invoice's first line of the fish, its cartons, priced in
        // packs (642.00); the status line names the packs' own line and how
        // to take it. The clerk leaves that note and takes it so.
        {
            QString left;
            auto* n = beginNote(CBILLFrmInvCreditNote::kCommand, dec(8), 0, invoice1, left);
            EXPECT_NE(n, nullptr);
            if (!n)
                return QString();
            typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kFish));
            typeCell(n->Grid(), N::ColInvoice, 0, invoice1);
            typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("PCK"));
            EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "642.00") << told();
            EXPECT_TRUE(frame()->StatusBarText().contains(ZQRes(QStringLiteral("NOTE_OTHER_LINE_OF_UNIT"))
                                                              .arg(1)
                                                              .arg(invoice1, QString::fromLatin1(kFish), QStringLiteral("PCK"))
                                                              .arg(2)
                                                              .arg(QStringLiteral("674.10 - 5%"))
                                                              .arg(1)
                                                              .arg(QStringLiteral("CTN"))))
                << s(frame()->StatusBarText());
            ui().Answer(IDNO);
            close();
        }
        QString no;
        auto* n = beginNote(CBILLFrmInvCreditNote::kCommand, dec(8), 0, invoice1, no);
        EXPECT_NE(n, nullptr);
        if (!n)
            return QString();
        noteLine(n, 0, invoice1, "PCK", "2");
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "674.10") << told();
        EXPECT_EQ(s(n->Grid()->GetData(N::ColAmount, 0).trimmed()), "1,280.79") << told();
        EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), "1,178.33") << told();
        save("ZQCreditNote", no);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{1101.24, 77.09})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 -1178.33", "1150 960.00", "2160 77.09", "4100 1101.24", "5100 -960.00"})) << told();
        EXPECT_EQ(owes(), 13202.00);
        expectFigures({468, 0, 0, 37440, 0, 0, 0}, "the packs back");
        return no;
    }
    // The sales road of the first test (its figures there), each step
    // checked; the invoices of the two deliveries into invoice1 and invoice2.
    void sellTheOrderInTwoDeliveries(QString& invoice1, QString& invoice2)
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
        QString delivery1, delivery2;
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
            // "5%+3%" is one part of the word and reads as its 5 % (513.28): the
        // status line says so and how the parts are written.
        EXPECT_EQ(s(typeBillDiscount(f, B::CMD_DISCOUNT, QStringLiteral("5%+3%"))), "513.28") << told();
        EXPECT_TRUE(frame()->StatusBarText().contains(ZQRes(QStringLiteral("DISCOUNT_PIECE_READ_AS")).arg(QStringLiteral("5%+3%"), QStringLiteral("5%"))))
            << s(frame()->StatusBarText());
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
};

} // namespace ZQWholesalerMonthTrial20
