#pragma once
// A small company for the documents around the sales order (dispatch orders,
// promotions, approval lists, price lists): a pen and a book in stock, a unit,
// a warehouse and shelf, two customers of different groups, the year's open
// periods and the picker settings of the documents. Forms are made by the
// tests and driven as a clerk drives them.

#include "ZQBooksCheck.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocumentRoad.h"
#include "SalesPickerAnswer.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDate>

// Every right, or none at all.
struct OrderDocsRights : ZQRightsProvider {
    bool granted = true;
    int HasRight(const QString&, unsigned, const QString&) override { return granted ? 1 : 0; }
};

class SalesOrderDocsFixture : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        ZQSetDbErrorHandler([this](const QString& m) { dbErrors << m; });
        ZQTexts::Instance().LoadShipped();
        ZQTexts::Instance().SetResMode(1);
        CZQSWinApp& app = ZQApp();
        app.SetRightsProvider(&rights);
        app.UserCode = QStringLiteral("CLERK");
        app.ZQOption[14] = 1; // may cancel
        app.ZQOption[2] = app.ZQOption[3] = app.ZQOption[4] = 1; // may change prices and discounts
        app.IsSerialMode = app.IsLotMode = app.IsMultiCurrency = 0;
        app.TaxRate = 7;
        openYear();
        exec("INSERT INTO ZQConfigurations (CompanyName, DefItemBillType, DefaultTaxType, DetailDiscount) VALUES ('Test Co', 1, 0, 1)");
        exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
        exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')");
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
        exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
             " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus, GroupCode, TypeCode)"
             " VALUES ('PEN', 'Pen', 'Pen', 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 10, 0, 1, 1, 'GR1', 'TY1'),"
             " ('BOOK', 'Book', 'Book', 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 50, 0, 1, 1, 'GR2', 'TY1'),"
             " ('OLD', 'Old', 'Old', 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 5, 0, 1, 0, 'GR1', 'TY1')");
        exec("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, GroupCode, TypeCode, BillCredit, DebtLimit1, DebtLimitBal,"
             " DebtAmount) VALUES ('C1', 'First', 'First', 1, 'G1', 'RET', 30, 10000, 10000, 0),"
             " ('C2', 'Second', 'Second', 1, 'G2', 'WHO', 30, 10000, 10000, 0)");
        // The pickers list the documents by number and customer.
        for (const auto& [key, table, code] : {std::tuple{"SaleOrderConfig", "ZQSaleOrder", "DocNo"},
                                               std::tuple{"QuotationTransConfig", "ZQQuotation", "DocNo"},
                                               std::tuple{"DeliveryOrderConfig", "ZQDeliveryOrder", "DocNo"},
                                               std::tuple{"PromotionConfig2", "ZQPromotion", "Code"},
                                               std::tuple{"ItemTransConfig", "ZQItem", "Code"}})
            ASSERT_TRUE(AddPickerSettings(db(), key, table, {code})) << db().GetLastError().toStdString();
        ZQDocumentRoad::SetStockCosting([](CQDataSource& ds, const QStringList& items, const QString&) {
            ZQConsumeStockQueue(ds, items);
        });
    }
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        ZQDocumentRoad::SetStockCosting({});
        CZQSWinApp& app = ZQApp();
        app.ZQOption[14] = 0;
        app.ZQOption[2] = app.ZQOption[3] = app.ZQOption[4] = 0;
        app.SetRightsProvider(nullptr);
        ZQSetDbErrorHandler(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    double num(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }

    // A saved, approved sales order of C1 (no tax, credit sale): its lines as
    // (item, quantity, price); a text line "." has no quantity.
    void saleOrder(const QString& no, const QList<std::tuple<const char*, double, double>>& lines, int holding = 0)
    {
        exec("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, TaxType, BillType, TaxRate, SaleCode, HoldingStatus, BillStatus,"
             " DeliveryStatus, SOStatus, RefDocNo, DeliveryDate, OwnReceive, NetAmount, IsCancel, IsConfirm, IsCompleteSave)"
             " VALUES (?, '2026/03/01', 'C1', 0, 1, 7, 'CLERK', ?, 0, 0, 0, 'PO-77', '2026/03/20', 'Mr Recv', 500, 0, ?, 1)",
             {no, holding, holding ? 0 : 1});
        int line = 0;
        for (const auto& [item, qty, price] : lines) {
            const bool text = QLatin1String(item) == QLatin1String(".");
            exec("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty,"
                 " RemainQty, DeliveryQty, Price, DiscountWord, Amount, NetAmount, HomeAmount, DiscountAmount, MyDescription,"
                 " HoldingStatus, LineNumber, TransState, IsCancel)"
                 " VALUES (?, '2026/03/01', 'C1', ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, 0, ?, ?, ?, 0, 0)",
                 {no, item, text ? QString() : QString::fromLatin1(item).toLower(), text ? "" : "WH1", text ? "" : "S1",
                  text ? "" : "PCS", qty, qty, qty, price, qty * price, qty * price, qty * price,
                  text ? "Handle with care" : "", holding, line++});
        }
    }

    OrderDocsRights rights;
    QStringList dbErrors;
    std::string told(const ZQScriptedUi& ui) const { return (ui.LastMessage() + " " + dbErrors.join("; ")).toStdString(); }
};

#include "ZQTestPrint.h"
