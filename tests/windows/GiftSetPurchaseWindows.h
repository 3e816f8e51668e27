#pragma once
// The company of the gift-set suites: glasses kept in stock, a gift set
// (an item set kept in no stock of its own) and a delivery service, on the
// sample company's perpetual formats, and what its clerks type through the
// main window: the glasses and deliveries bought and sold, notes of them,
// the company's own formats that put all the goods on the stock account.

#include "CBILLFrmArDeposit.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CPOFrmStkReturn.h"
#include "ZQDayWindowTest.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"

namespace ZQGiftSetTest {

const char kSupplier[] = "V0001";
const char kCustomer[] = "C0001";
const char kGlass[] = "GLS-1";
const char kGiftSet[] = "GSET-1";
const char kDelivery[] = "SVC-DLV";

class GiftSetPurchaseWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kGlass, "แก้วน้ำ", "Glass", 150, 0);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kGiftSet, "ชุดของขวัญ", "Gift set", 400, 0);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET StockType = 7 WHERE Code = ?"), {QString::fromLatin1(kGiftSet)}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price1, Amount1)"
                               " VALUES (?, ?, 'PCS', 2, 150, 300)"),
            {QString::fromLatin1(kGiftSet), QString::fromLatin1(kGlass)}, 1);
        AddDayItem(db, kDelivery, "ค่าขนส่ง", "Delivery", 200, 0);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET StockType = 1 WHERE Code = ?"), {QString::fromLatin1(kDelivery)}, 1);
    }
    // The company's own format of the kind given, made of the default one:
    // all the goods on the stock account by the goods' condition (its stock
    // line's moved there), no line for what comes into no stock. Its code.
    QString ownFormatOfAllGoods(int kind, int goodsCondition, int stockCondition)
    {
        const QString format =
            scalar(QStringLiteral("SELECT s.Code FROM ZQGLFormatSub s JOIN ZQGLFormat f ON f.Code = s.Code WHERE f.FormatGroup = ?"
                                  " AND f.IsDefault = 1 AND s.AccountCode = '1150' AND s.Condition = ?"),
                   {kind, stockCondition})
                .trimmed();
        EXPECT_FALSE(format.isEmpty()) << "kind " << kind;
        exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = ? WHERE Code = ? AND Condition = ?"), {goodsCondition, format, stockCondition});
        exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ? AND Condition = 17"), {format});
        return format;
    }
    // The save through the record bar refused with the text given, and
    // nothing of the document kept, nor a voucher.
    void expectSaveRefused(const char* table, const QString& no, const QString& said)
    {
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(said)) << told();
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing of it is kept";
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0);
        expectSound("refused");
    }
    // 10 glasses at 100.00 and two deliveries at 200.00 bought on credit under
    // the supplier's tax invoice; the bill's number.
    QString buyGlassesAndDelivery()
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        for (const auto& [row, item, qty, price] : {std::tuple{0, kGlass, "10", "100"}, std::tuple{1, kDelivery, "2", "200"}}) {
            typeCell(f->Grid(), P::ColItem, row, QString::fromLatin1(item));
            typeCell(f->Grid(), P::ColQty, row, QString::fromLatin1(qty));
            typeCell(f->Grid(), P::ColPrice, row, QString::fromLatin1(price));
        }
        save("ZQAPInvoice", no);
        close();
        ZQConsumeStockQueue(db());
        return no;
    }
    // 5 glasses and two deliveries sold on credit to the customer; the invoice's number.
    QString sellGlassesAndDelivery()
    {
        using B = CBILLFrmBilling;
        QString sale;
        auto* f = beginSale(1, kCustomer, 0, sale);
        if (!f)
            return QString();
        for (const auto& [row, item, qty] : {std::tuple{0, kGlass, "5"}, std::tuple{1, kDelivery, "2"}}) {
            typeCell(grid(f), B::ColItem, row, QString::fromLatin1(item));
            typeCell(grid(f), B::ColQty, row, QString::fromLatin1(qty));
        }
        save("ZQArInvoice", sale);
        close();
        ZQConsumeStockQueue(db());
        return sale;
    }
    // The glasses and deliveries bought, then sold (the bill's and the
    // invoice's numbers), the books sound.
    void buyAndSellGlassesAndDelivery(QString& bill, QString& sale)
    {
        bill = buyGlassesAndDelivery();
        ASSERT_FALSE(bill.isEmpty());
        sale = sellGlassesAndDelivery();
        ASSERT_FALSE(sale.isEmpty());
        expectSound("bought and sold");
    }
    // The note's goods: one glass and a delivery, each from the invoice given.
    void typeGlassAndDelivery(ZQNoteForm* n, const QString& invoice)
    {
        for (const auto& [row, item] : {std::pair{0, kGlass}, std::pair{1, kDelivery}}) {
            typeCell(n->Grid(), ZQNoteForm::ColItem, row, QString::fromLatin1(item));
            typeCell(n->Grid(), ZQNoteForm::ColInvoice, row, invoice);
            typeCell(n->Grid(), ZQNoteForm::ColQty, row, QStringLiteral("1"));
        }
    }
    // The note's save refused by the text of key, naming the format, 1150 by
    // the goods' condition (2 unless given), the delivery on the note's
    // second line and the stock line's condition; the cursor put on that line.
    void expectDeliveryRefused(ZQNoteForm* n, const char* table, const QString& no, const char* key, const QString& format, int stock,
                               int goods = 2)
    {
        expectSaveRefused(table, no,
                          ZQRes(QLatin1String(key)).arg(format, QStringLiteral("1150"), QString::fromLatin1(kDelivery)).arg(2).arg(goods).arg(stock));
        EXPECT_EQ(n->Grid()->GetSelectRow(), 1) << "the cursor on the delivery's line";
    }
    // A credit purchase from the supplier under its tax invoice opened from
    // the menu, its number drawn into no, its first line 10 glasses at 100.00.
    ZQBuyingFormView* beginGlassesPurchase(QString& no)
    {
        using P = ZQBuyingFormView;
        auto* f = newCreditPurchase(kSupplier, no);
        if (!f)
            return nullptr;
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kGlass));
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("10"));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("100"));
        return f;
    }
};

} // namespace ZQGiftSetTest
