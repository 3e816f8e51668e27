#pragma once
// A maker's day on the sample company: what the trials of a company that
// turns raw goods into its own goods do through the main window beyond the
// day's fixture: raw goods issued to production, part of an issue brought
// back, and the stock and costs read after each step.

#include "CICFrmFinishGood.h"
#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "ZQDayWindowTest.h"
#include "ZQTestPicker.h"

class ZQProductionWindowTest : public ZQDayWindowTest {
protected:
    // Raw goods kept in the stock unit given at their moving average, bought
    // into, sold from and issued from shelf S01 of WH01 (unitType 1 where
    // they are bought or issued in a packing of several units too).
    static void AddRawGoods(CQDataSource& db, const char* code, const char* thai, const char* english, const char* unit, int unitType)
    {
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                               " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                               " DefBuyShelf, DefRawWHCode, DefRawShelf, SalePrice1, StandardCost, LastBuyPrice)"
                               " VALUES (?, ?, ?, 0, 1, 0, 0, ?, 0, 1, ?, ?, ?, 'WH01', 'S01', 'WH01', 'S01', 'WH01', 'S01', 0, 0, 0)"),
            {QString::fromLatin1(code), QString::fromUtf8(thai), QString::fromLatin1(english), unitType, QString::fromLatin1(unit),
             QString::fromLatin1(unit), QString::fromLatin1(unit)},
            1);
        Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"), {QString::fromLatin1(code)}, 1);
    }
    // An item's stock, "quantity value", in its stock unit, once the stock
    // service has costed what the documents queued.
    std::string stock(const char* item)
    {
        ZQConsumeStockQueue(db());
        return QStringLiteral("%1 %2").arg(onHand(QString::fromLatin1(item)), 0, 'f', 2).arg(stockValue(QString::fromLatin1(item)), 0, 'f', 2).toStdString();
    }
    struct Line {
        const char* item;
        const char* unit;
        const char* qty;
        const char* wh = nullptr; // shelf S01 of this warehouse, where given; else the item's own place
    };
    // Raw goods issued to production on the day given, each line in the unit given.
    QString issue(const QDate& date, const QList<Line>& lines)
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, I::IDC_DOCNO);
        typeDate(f, I::IDC_DOCDATE, date);
        int row = 0;
        for (const Line& l : lines) {
            typeCell(grid(f, I::IDC_GRID), I::ColItem, row, QString::fromLatin1(l.item));
            if (l.wh) {
                typeCell(grid(f, I::IDC_GRID), I::ColWH, row, QString::fromLatin1(l.wh));
                typeCell(grid(f, I::IDC_GRID), I::ColShelf, row, QStringLiteral("S01"));
            }
            typeCell(grid(f, I::IDC_GRID), I::ColUnit, row, QString::fromLatin1(l.unit));
            typeCell(grid(f, I::IDC_GRID), I::ColQty, row, QString::fromLatin1(l.qty));
            ++row;
        }
        save("ZQStkIssue", no);
        close();
        return no;
    }
    // Part of one item an issue gave out typed on an issue return (its other
    // lines none), in the unit of the issue's line; not saved yet. Its
    // number, empty where the form did not open.
    QString typeBringBack(const QDate& date, const QString& issued, const char* item, const char* qty)
    {
        using R = CICFrmStockIssueRet;
        auto* f = open<R>(R::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeDate(f, R::IDC_DOCDATE, date);
        AnswerPicker(ui(), {issued});
        click(f, R::IDC_PICK);
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        EXPECT_GE(g->GetRecordCount(), 1) << told();
        for (int row = 0; row < g->GetRecordCount(); ++row)
            typeCell(g, R::ColQty, row, g->GetData(R::ColItem, row).trimmed() == QLatin1String(item) ? QString::fromLatin1(qty) : QStringLiteral("0"));
        return no;
    }
    // The same brought back, saved through the record bar and closed.
    QString bringBack(const QDate& date, const QString& issued, const char* item, const char* qty)
    {
        const QString no = typeBringBack(date, issued, item, qty);
        if (no.isEmpty())
            return no;
        save("ZQStkIssueRet", no);
        close();
        return no;
    }
    // Goods made, received on a finished-goods receipt on the day given into
    // the item's own place, at the cost typed; the cost the receipt proposed
    // before it goes to proposed, where asked. Its number, empty where the
    // form did not open.
    QString receiveMade(const QDate& date, const char* item, const char* qty, const char* cost, std::string* proposed = nullptr)
    {
        using F = CICFrmFinishGood;
        auto* f = open<F>(33321);
        if (!f)
            return QString();
        const QString no = drawNumber(f, F::IDC_DOCNO);
        typeDate(f, F::IDC_DOCDATE, date);
        typeCell(f->Grid(), F::ColItem, 0, QString::fromLatin1(item));
        typeCell(f->Grid(), F::ColQty, 0, QString::fromLatin1(qty));
        if (proposed)
            *proposed = f->Grid()->GetData(F::ColCost, 0).trimmed().toStdString();
        typeCell(f->Grid(), F::ColCost, 0, QString::fromLatin1(cost));
        save("ZQFinishGoods", no);
        close();
        return no;
    }
    // The cost the stock service wrote on a document's lines.
    double lineCost(const char* table, const QString& no)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {no});
    }
};
