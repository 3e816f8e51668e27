#pragma once
// The wholesaler of canned fish and its three warehouses: the fish is kept by
// the piece and bought and sold by the carton of 12 and the pack of 6 too,
// each unit at its own price. The company, the figures its months compare
// and the documents its clerks type, for the month's tests and for the
// roads of units taken from other documents.

#include "CBILLFrmBilling.h"
#include "CBILLFrmDeliveryOrder.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSaleReserve.h"
#include "CICFrmStockTransfer.h"
#include "CLIBDlgDiscount.h"
#include "CPOFrmCancelPoSoView.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"
#include "ZQNoteForm.h"
#include "ZQStockEngine.h"
#include "ZQTestPicker.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <tuple>

namespace ZQWholesalerMonthTrial20 {

const char kFish[] = "FISH";
const char kSupplier[] = "V0001";
const char kCustomer[] = "C0001";

class WholesalerMonthTrial20Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // The third warehouse, out of town.
        Run(db, QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH03', 'คลังสินค้าบางนา')"));
        Run(db, QStringLiteral("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S01', 'ชั้นวางที่ 1', 'WH03')"));
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCK', 'Pack of 6'), ('CTN', 'Carton of 12')"), {}, 1);
        // Canned fish kept by the piece, bought by the carton, averaged.
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                               " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                               " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                               " VALUES (?, 'ปลากระป๋อง', 'Canned fish', 0, 1, 0, 0, 1, 0, 1, 'PCS', 'CTN', 'CTN', 'WH01', 'S01', 'WH01', 'S01',"
                               " 110, 80, 80)"),
            {QString::fromLatin1(kFish)});
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PCS', 1, 1, 1),"
                               " (?, 'PCK', 6, 1, 6), (?, 'CTN', 12, 1, 12)"),
            {QString::fromLatin1(kFish), QString::fromLatin1(kFish), QString::fromLatin1(kFish)}, 1);
        for (const char* wh : {"WH01", "WH02", "WH03"})
            Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, ?, 'S01')"),
                {QString::fromLatin1(kFish), QString::fromLatin1(wh)});
        // Each unit its price, on credit and in cash: a carton 1,200.00 (100.00 a piece), a pack 630.00, a piece 110.00.
        for (int saleType : {0, 1})
            for (const auto& [unit, price] : {std::pair{"CTN", 1200}, std::pair{"PCK", 630}, std::pair{"PCS", 110}})
                Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                       " TransportType, TaxType, SalePrice1) VALUES (?, ?, 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                    {QString::fromLatin1(kFish), QString::fromLatin1(unit), saleType, price});
    }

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
    // What each line of a document has left, in its own unit, in line order.
    QStringList left(const char* lines, const QString& no, const char* column = "RemainQty")
    {
        QStringList out;
        for (const QString& v : ZQQueryRows(db(), QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0 AND TransState = 0"
                                                       " ORDER BY LineNumber")
                                            .arg(QLatin1String(column), QLatin1String(lines)),
                                        {no}))
            out << QString::number(v.toDouble(), 'f', 2);
        return out;
    }

    // The fish's figures: pieces on hand in each warehouse, the stock's value,
    // the pieces reserved, to come in and to go out.
    struct Figures {
        double wh01, wh02, wh03, value, reserved, toCome, toGo;
    };
    void expectFigures(const Figures& want, const std::string& when)
    {
        SCOPED_TRACE(when);
        ZQConsumeStockQueue(db());
        const QString fish = QString::fromLatin1(kFish);
        EXPECT_EQ(onHand(fish, QStringLiteral("WH01")), want.wh01);
        EXPECT_EQ(onHand(fish, QStringLiteral("WH02")), want.wh02);
        EXPECT_EQ(onHand(fish, QStringLiteral("WH03")), want.wh03);
        EXPECT_NEAR(stockValue(fish), want.value, 0.005);
        auto whSum = [&](const char* col) {
            return number(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQStkWarehouse WHERE ItemCode = ?").arg(QLatin1String(col)), {fish});
        };
        EXPECT_EQ(whSum("ReserveQty"), want.reserved) << "pieces reserved";
        EXPECT_EQ(whSum("RemainInQty"), want.toCome) << "pieces to come in";
        EXPECT_EQ(whSum("RemainOutQty"), want.toGo) << "pieces to go out";
        expectSound(when);
    }

    // A purchase order to the supplier for the fish, each line's unit,
    // quantity and price typed, its bill discount as the clerk types it (an
    // amount into the discount field, a percentage in the "%" dialog; none
    // where empty); saved and closed. Its number.
    struct OrderLine {
        const char *unit, *qty, *price;
    };
    QString orderFromSupplier(const std::vector<OrderLine>& lines, const QString& discount = QString())
    {
        using PO = CPOFrmPurchaseOrder;
        auto* f = open<PO>(PO::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, PO::IDC_DOCNO);
        typeInto(f, PO::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        for (int row = 0; row < int(lines.size()); ++row) {
            typeCell(f->Grid(), PO::ColItem, row, QString::fromLatin1(kFish));
            typeCell(f->Grid(), PO::ColUnit, row, QString::fromLatin1(lines[row].unit));
            typeCell(f->Grid(), PO::ColQty, row, QString::fromLatin1(lines[row].qty));
            typeCell(f->Grid(), PO::ColPrice, row, QString::fromLatin1(lines[row].price));
        }
        if (discount.contains(QLatin1Char('%')))
            typeBillDiscount(f, PO::CMD_DISCOUNT, discount);
        else if (!discount.isEmpty())
            typeOver(f, PO::IDC_DISCOUNT, discount);
        save("ZQPurchaseOrder", no);
        close();
        return no;
    }
    // A goods receipt from the supplier taking the order (Ctrl+F3), each of
    // its lines as given (warehouse, unit, quantity, price; an empty text
    // keeps what the take proposed); saved and closed. Its number.
    struct TypedLine {
        const char *wh, *unit, *qty, *price;
    };
    QString receive(const QString& order, const std::vector<TypedLine>& lines) { return receive(QStringList{order}, lines); }
    // The same, the orders given taken together.
    QString receive(const QStringList& orders, const std::vector<TypedLine>& lines)
    {
        using GR = CPOFrmGoodsReceive;
        auto* f = open<GR>(GR::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, 1023);
        typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        takeWithKey(orders, Qt::Key_F3, Qt::ControlModifier, false);
        EXPECT_EQ(f->Grid()->GetRecordCount(), int(lines.size())) << "the order's open lines are taken; " << told();
        typeLines(f->Grid(), lines, GR::ColWH, GR::ColUnit, GR::ColQty, GR::ColPrice);
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // Types the lines given over a grid's first rows.
    void typeLines(CBInputListWnd* g, const std::vector<TypedLine>& lines, int colWH, int colUnit, int colQty, int colPrice)
    {
        for (int row = 0; row < int(lines.size()) && row < g->GetRecordCount(); ++row) {
            const TypedLine& l = lines[row];
            if (*l.wh)
                typeCell(g, colWH, row, QString::fromLatin1(l.wh));
            if (*l.unit)
                typeCell(g, colUnit, row, QString::fromLatin1(l.unit));
            if (*l.qty)
                typeCell(g, colQty, row, QString::fromLatin1(l.qty));
            if (*l.price)
                typeCell(g, colPrice, row, QString::fromLatin1(l.price));
        }
    }
    // Cartons moved from WH01 to the warehouse given (shelf S01 both sides)
    // on a transfer, the header's places taken into the line; its number.
    QString moveCartons(const char* to, const char* cartons)
    {
        using T = CICFrmStockTransfer;
        auto* t = dynamic_cast<CBaseFormView*>(open(T::kCommand));
        if (!t)
            return QString();
        const QString no = drawNumber(t, T::IDC_DOCNO);
        typeInto(t, T::IDC_WH_OUT, QStringLiteral("WH01"));
        typeInto(t, T::IDC_SHELF_OUT, QStringLiteral("S01"));
        typeInto(t, T::IDC_WH_IN, QString::fromLatin1(to));
        typeInto(t, T::IDC_SHELF_IN, QStringLiteral("S01"));
        CBInputListWnd* g = grid(t, T::IDC_GRID);
        typeCell(g, T::ColItem, 0, QString::fromLatin1(kFish));
        typeCell(g, T::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(g, T::ColQty, 0, QString::fromLatin1(cartons));
        click(t, T::IDC_PROCESS);
        save("ZQStkTransfer", no);
        close();
        return no;
    }
    // A delivery to the customer taking the order (Ctrl+F3), its lines as
    // given, dated the day given (where one is), what the window shows before
    // the save checked (where a check is given); saved and closed. Its number.
    QString deliver(const QString& order, const std::vector<TypedLine>& lines, const QDate& date = QDate(),
                    const std::function<void()>& beforeSave = {})
    {
        return deliver(QStringList{order}, lines, date, beforeSave);
    }
    // The same, the orders given taken together.
    QString deliver(const QStringList& orders, const std::vector<TypedLine>& lines, const QDate& date = QDate(),
                    const std::function<void()>& beforeSave = {})
    {
        using D = CBILLFrmDeliveryOrder;
        auto* f = open<D>(D::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, D::IDC_DOCNO);
        if (date.isValid())
            typeDate(f, D::IDC_DOCDATE, date);
        typeInto(f, D::IDC_ARCODE, QString::fromLatin1(kCustomer));
        takeWithKey(orders, Qt::Key_F3, Qt::ControlModifier);
        EXPECT_EQ(f->Grid()->GetRecordCount(), int(lines.size())) << "the order's open lines are taken; " << told();
        typeLines(f->Grid(), lines, D::ColWH, D::ColUnit, D::ColQty, D::ColPrice);
        if (beforeSave)
            beforeSave();
        save("ZQDeliveryOrder", no);
        close();
        return no;
    }
    // A sales invoice to the customer taking a source document with the key
    // given (Ctrl+F3 an order or reservation, Shift+F6 a delivery), dated the
    // day given (where one is), left open on its lines; null when the form
    // did not open, the number drawn in no.
    CBILLFrmBilling* invoiceTaking(const QString& source, int k, Qt::KeyboardModifiers m, QString& no, const QDate& date = QDate())
    {
        return invoiceTaking(QStringList{source}, k, m, no, date);
    }
    // The same, the sources given taken together.
    CBILLFrmBilling* invoiceTaking(const QStringList& sources, int k, Qt::KeyboardModifiers m, QString& no, const QDate& date = QDate())
    {
        using B = CBILLFrmBilling;
        auto* b = open<B>(B::kCommand);
        if (!b)
            return nullptr;
        no = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
        if (date.isValid())
            typeDate(b, B::IDC_DOCDATE, date);
        typeInto(b, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        takeWithKey(sources, k, m);
        return b;
    }
};

} // namespace ZQWholesalerMonthTrial20
