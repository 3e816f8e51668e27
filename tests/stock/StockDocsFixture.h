#pragma once
// A small company for the stock documents: chairs and cups in stock in one
// warehouse and shelf (received by finished-goods receipts), an issue type,
// posting formats of issues and issue returns, and no processing service, so
// that the program costs the items its saves queue. Helpers read the
// warehouse balance, replay it and check the ledger.

#include "../items/ItemDocsFixture.h"

#include "ZQEntryFormView.h"
#include "ZQStockEngine.h"

#include <vector>

class StockDocsFixture : public ItemDocsFixture {
protected:
    void SetUp() override
    {
        ItemDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
        // No processing service: the program costs the items its saves queue.
        ZQDocumentRoad::SetStockCosting([](CQDataSource& ds, const QStringList& items, const QString&) {
            ZQConsumeStockQueue(ds, items);
        });
        exec("UPDATE ZQItem SET DefSaleWHCode = 'WH1', DefSaleShelf = 'S1', DefSaleUnitCode = DefStkUnitCode");
        exec("INSERT INTO ZQIssueType (Code, Name) VALUES ('USE', 'Own use')");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('IS01', 'Issue', 24, 'JV', 'Goods issued', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('IS01', 1, '1160', 0, 1), ('IS01', 2, '1150', 1, 1)");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('RT01', 'Issue return', 25, 'JV', 'Goods returned', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('RT01', 1, '1150', 0, 1), ('RT01', 2, '1160', 1, 1)");
        // Stock on hand: 10 chairs received at 50 and 10 at 70 (average 60),
        // 24 cups at 10 a piece.
        receive("RC1", "2026/01/05", "FG1", 10, 500);
        receive("RC2", "2026/01/06", "FG1", 10, 700);
        receive("RC3", "2026/01/06", "FG2", 24, 240);
    }
    void TearDown() override
    {
        ZQDocumentRoad::SetStockCosting({});
        ZQApp().ItemWarehouseRestriction = 0;
        ItemDocsFixture::TearDown();
    }

    // The posting format of stock corrections: goods in against gains, goods out against losses.
    void correctionFormat()
    {
        for (const char* code : {"4900", "5900"})
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, 'Stock result', 1)", {code});
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
             " VALUES ('AJ46', 'Correction', 46, 'JV', 'Stock corrected', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
             " ('AJ46', 1, '1150', 0, 1), ('AJ46', 2, '4900', 1, 1), ('AJ46', 3, '5900', 0, 2), ('AJ46', 4, '1150', 1, 2)");
        exec("UPDATE ZQItem SET ExceptTax = 0");
    }
    // Texts as the failure messages show them.
    static std::string S(const QString& s) { return s.toStdString(); }
    static std::string S(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

    // Goods received into WH1/S1 by a finished-goods receipt.
    void receive(const char* no, const char* date, const char* item, double qty, double amount)
    {
        exec("INSERT INTO ZQFinishGoods (DocNo, DocDate, IsCompleteSave, SumOfAmount) VALUES (?, ?, 1, ?)", {no, date, amount});
        exec("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount,"
             " LineNumber, TransState, PackingRate1, PackingRate2, MyType) VALUES (?, ?, ?, 'WH1', 'S1', 'PCS', ?, ?, ?, 0, 0, 1, 1, 1)",
             {no, date, item, qty, amount / qty, amount});
        ASSERT_TRUE(ZQRecalcStockItem(db(), QString::fromLatin1(item)));
    }

    // What the warehouse holds of an item: "qty amount".
    QString stock(const char* item)
    {
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT Qty, Amount FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = 'WH1' AND ShelfCode = 'S1'"),
                     {QString::fromLatin1(item)})
            || rs.IsEOF())
            return QStringLiteral("none");
        return QStringLiteral("%1 %2").arg(rs.GetFieldValueDouble(1, 2)).arg(rs.GetFieldValueDouble(2, 2));
    }
    // The engine's balances equal a replay of the movements, and what came in
    // equals what the issues took out plus what is left.
    void expectStockSound(const char* item, const char* when)
    {
        SCOPED_TRACE(when);
        const QString before = stock(item);
        ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), 0);
        ASSERT_TRUE(ZQRecalcStockItem(db(), QString::fromLatin1(item)));
        EXPECT_EQ(stock(item), before) << "the balance is a replay of the movements";
        const double in = num("SELECT COALESCE(SUM(Amount), 0) FROM ZQFinishGoodsSub WHERE ItemCode = ?", {item});
        const double out = num("SELECT COALESCE(SUM(l.SumOfCost), 0) FROM ZQStkIssueSub l JOIN ZQStkIssue h ON h.DocNo = l.DocNo"
                               " WHERE l.ItemCode = ? AND h.IsCancel = 0 AND l.TransState = 0",
                               {item});
        const double back = num("SELECT COALESCE(SUM(l.SumOfCost), 0) FROM ZQStkIssRetSub l JOIN ZQStkIssueRet h ON h.DocNo = l.DocNo"
                                " WHERE l.ItemCode = ? AND h.IsCancel = 0 AND l.TransState = 0",
                                {item});
        EXPECT_NEAR(in - out + back, num("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), 0.005);
        expectLedgerSound(when);
    }
    // A request as its form stores it: one line per item and quantity.
    void request(const char* no, const std::vector<std::pair<const char*, double>>& items)
    {
        exec("INSERT INTO ZQStkIssue2 (DocNo, DocDate, IssueType, DepartCode, PersonCode, IsCompleteSave)"
             " VALUES (?, '2026/03/01', 'USE', 'D1', 'P1', 1)",
             {no});
        int line = 0;
        for (const auto& [item, qty] : items)
            exec("INSERT INTO ZQStkIssueSub2 (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, RemainQty, Price,"
                 " Amount, LineNumber, TransState) VALUES (?, '2026/03/01', ?, 'WH1', 'S1', 'PCS', ?, ?, 0, 0, ?, 0)",
                 {no, item, qty, qty, line++});
    }
    // What a request has open: its lines' RemainQty and its BillStatus.
    QString open(const char* no)
    {
        QStringList left;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT RemainQty FROM ZQStkIssueSub2 WHERE DocNo = ? ORDER BY LineNumber"), {no});
        for (; !rs.IsEOF(); rs.FetchRow())
            left << QString::number(rs.GetFieldValueDouble(1));
        return left.join(' ') + " status " + scalar("SELECT BillStatus FROM ZQStkIssue2 WHERE DocNo = ?", {no});
    }
};

