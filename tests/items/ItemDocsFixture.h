#pragma once
// A small company for the item documents: two finished goods (one kept in
// pieces, one in boxes of 12 with a barcode), a warehouse and shelf, the
// year's open periods, and a posting format of finished goods (stock of
// finished goods against work in progress, both at the receipt's amount).
// Forms are driven as a clerk drives them: typed grid cells, scripted answers.

#include "ZQBooksCheck.h"
#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLedgerCheck.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQTestRights.h"
#include "ZQTestTotals.h"
#include "ZQUi.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <array>

class ItemDocsFixture : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        ZQTexts::Instance().LoadShipped();
        CZQSWinApp& app = ZQApp();
        app.SetRightsProvider(&rights);
        app.UserCode = QStringLiteral("CLERK");
        app.ZQOption[8] = 1;  // may confirm
        app.ZQOption[14] = 1; // may cancel
        app.IsSerialMode = 0;
        app.IsLotMode = 0;
        app.InventoryMethod = 0;
        openYear();
        exec("INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency) VALUES ('Test Co', 0, 0)");
        // The pairs live as long as the loop: pointers into temporary arrays
        // made in the loop's range would not.
        static const char* const accounts[][2] = {
            {"1150", "Finished goods"}, {"1160", "Work in progress"}, {"1170", "Raw materials"}};
        for (const auto& a : accounts)
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a[0], a[1]});
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('FG01', 'Finished goods', 26, 'JV', 'Finished goods received', 1)");
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('FG01', 1, '1150', 0, 1), ('FG01', 2, '1160', 1, 1)");
        exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main'), ('WH2', 'Second')");
        exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1'), ('S2', 'Shelf 2', 'WH2')");
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece'), ('BOX', 'Box')");
        item("FG1", "Chair", 0, "PCS", 50);
        item("FG2", "Cup", 1, "PCS", 10);
        exec("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2) VALUES ('FG2', 'PCS', 1, 1), ('FG2', 'BOX', 12, 1)");
        exec("INSERT INTO ZQBarCodeMaster (ItemCode, BarCode, UnitCode, ActiveStatus) VALUES ('FG2', 'B-BOX', 'BOX', 1)");
    }
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        ZQApp().ZQOption[8] = ZQApp().ZQOption[14] = 0;
        ZQApp().SetRightsProvider(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }

    ZQAllRights rights;

    void item(const char* code, const char* name, int unitType, const char* unit, double cost, int stockType = 0)
    {
        exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, AverageCost,"
             " StandardCost, DefFGWHCode, DefFGShelf, DefRawWHCode, DefRawShelf, DefBuyWHCode, DefBuyShelf,"
             " DefBuyUnitCode, ActiveStatus)"
             " VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0, 'WH1', 'S1', 'WH1', 'S1', 'WH1', 'S1', ?, 1)",
             {code, name, name, stockType, unitType, unit, cost, unit});
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    double num(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }

    // Types into a grid cell key by key and presses Enter, as a clerk does.
    static void typeCell(CBInputListWnd* g, int col, int row, const QString& text)
    {
        g->setFocus();
        g->Select(col, row);
        auto send = [g](int key, const QString& t, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
            QKeyEvent press(QEvent::KeyPress, key, m, t);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, m, t);
            QApplication::sendEvent(target, &release);
        };
        for (const QChar& c : text)
            send(c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
        send(Qt::Key_Return, QStringLiteral("\r"));
    }
    // Removes a line with Ctrl+Delete, as a clerk does.
    static void deleteLine(CBInputListWnd* g, int row)
    {
        g->setFocus();
        g->Select(0, row);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::sendEvent(g, &press);
    }

    // The voucher's lines as "account debit/credit" in line order.
    QStringList voucherLines(const QString& docNo, int source)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = ?"
                                    " ORDER BY LineNumber"),
                     {docNo, source}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2)).arg(
                rs.GetFieldValueDouble(3, 2));
        return out;
    }
    // The stock queue rows of a kind as "item case" texts, in item order.
    QStringList queued(int kind)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT ItemCode, ProcessCase FROM ProcessStock WHERE ProcessType = ?"
                                    " ORDER BY ItemCode, ProcessCase"),
                     QVariantList{kind}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueInt(2));
        return out;
    }
    void expectLedgerSound(const char* when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
        const QStringList totals = ZQCheckDocumentTotals(db());
        EXPECT_TRUE(totals.isEmpty()) << when << ": " << totals.join("; ").toStdString();
    }
};

// Texts in failure messages as texts.
#include "ZQTestPrint.h"
