#pragma once
// A small company for the sales invoice: two goods (a pen kept in stock at a
// cost of 6, an exempt book at 20), a warehouse and shelf with a receipt of
// 100 of each, one customer with a credit line, the year's open periods, and
// the posting formats of a cash and a credit sale. The stock engine costs
// every saved invoice at once. Forms are driven as a clerk drives them:
// typed fields and grid cells, scripted answers.

#include "ZQBooksCheck.h"
#include "CBILLFrmBilling.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocumentRoad.h"
#include "ZQLedgerCheck.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQStockService.h"
#include "ZQTestDb.h"
#include "ZQTestTotals.h"
#include "ZQTexts.h"
#include "ZQTestRights.h"
#include "ZQUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>

class SalesFixture : public ZQDbTest {
protected:
    using F = CBILLFrmBilling;

    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        // Failed statements are collected, to be told with the failure.
        ZQSetDbErrorHandler([this](const QString& m) { dbErrors << m; });
        ZQTexts::Instance().LoadShipped();
        CZQSWinApp& app = ZQApp();
        app.SetRightsProvider(&rights);
        app.UserCode = QStringLiteral("CLERK");
        app.ZQOption[14] = 1; // may cancel
        app.ZQOption[2] = app.ZQOption[3] = app.ZQOption[4] = 1; // may change prices and discounts
        app.IsSerialMode = app.IsLotMode = app.IsMultiCurrency = 0;
        app.IsExceptTaxApart = 1;
        app.IsChristianYear = 0; // the dates keyed below are in the Buddhist era
        app.InventoryMethod = 0;
        app.TaxRate = 7;
        openYear();
        // The company gives line and bill discounts.
        exec("INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency, DefItemBillType, DefaultTaxType, BillDiscount,"
             " DetailDiscount) VALUES ('Test Co', 0, 0, 1, 0, 1, 1)");
        const char* const accounts[][2] = {{"1100", "Cash"},          {"1130", "Receivables"}, {"1150", "Stock"},
                                           {"2150", "Output VAT"},    {"4100", "Sales"},       {"4110", "Exempt sales"},
                                           {"5100", "Cost of sales"}, {"1120", "Cheques on hand"}};
        for (const auto& a : accounts)
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a[0], a[1]});
        // Cash (8) and credit (9) sales of goods: what is received or owed
        // against sales, VAT and exempt sales; the goods at their cost.
        for (const auto& [code, group, first] : {std::tuple{"CS01", 8, 4}, std::tuple{"CR01", 9, 1}}) {
            exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES (?, ?, ?, 'SV', 'Sales', 1)",
                 {code, code, group});
            const QString owed = first == 4 ? "1100" : "1130";
            exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
                 "(?, 1, ?, 0, ?), (?, 2, '1120', 0, 5), (?, 3, '4100', 1, 2), (?, 4, '2150', 1, 3), (?, 5, '4110', 1, 9),"
                 " (?, 6, '5100', 0, 11), (?, 7, '1150', 1, 11)",
                 {code, owed, first, code, code, code, code, code, code});
        }
        exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
        exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')");
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
        item("PEN", "Pen", 0, 10);
        item("BOOK", "Book", 1, 50);
        // What came in: 100 pens at 6 and 100 books at 20.
        exec("INSERT INTO ZQFinishGoods (DocNo, DocDate, SumOfAmount, IsCompleteSave) VALUES ('IN1', '2026/01/02', 2600, 1)");
        exec("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, LineNumber,"
             " TransState, PackingRate1, PackingRate2) VALUES"
             " ('IN1', '2026/01/02', 'PEN', 'WH1', 'S1', 'PCS', 100, 6, 600, 0, 0, 1, 1),"
             " ('IN1', '2026/01/02', 'BOOK', 'WH1', 'S1', 'PCS', 100, 20, 2000, 1, 0, 1, 1)");
        exec("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('PEN', 'WH1', 'S1'), ('BOOK', 'WH1', 'S1')");
        ASSERT_TRUE(ZQRecalcStockItem(db(), "PEN") && ZQRecalcStockItem(db(), "BOOK"));
        customer("C1", 1, 0);
        ZQDocumentRoad::SetStockCosting([](CQDataSource& ds, const QStringList& items, const QString&) {
            ZQConsumeStockQueue(ds, items);
        });
        // The invoices are dated back: their stock at that date is asked of the engine in-process.
        ZQSetStockInProcess(true);
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1; // the voucher is made at once after the save
    }
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        form.reset();
        ZQSetStockInProcess(false);
        ZQDocumentRoad::SetStockCosting({});
        CZQSWinApp& app = ZQApp();
        app.ZQOption[14] = 0;
        app.ZQOption[2] = app.ZQOption[3] = app.ZQOption[4] = 0;
        app.IsExceptTaxApart = 0;
        app.SetRightsProvider(nullptr);
        ZQSetDbErrorHandler(nullptr);
        ZQSetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }

    void item(const char* code, const char* name, int exceptTax, double price)
    {
        exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
             " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
             " VALUES (?, ?, ?, 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', ?, ?, 1, 1)",
             {code, name, name, price, exceptTax});
    }
    void customer(const char* code, int active, int makeTrans)
    {
        exec("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
             " GroupCode) VALUES (?, ?, ?, ?, ?, 30, 10000, 10000, 0, 'G1')",
             {code, code, code, active, makeTrans});
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    double num(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }

    static void send(QWidget* target, int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
    // Types into a header field and leaves it, as a clerk does.
    void typeField(int id, const QString& text) { typeFieldOn(*form, id, text); }
    void typeFieldOn(CMyEspeciallyFormView& on, int id, const QString& text)
    {
        // A field, or the edit of a running number.
        auto* field = on.GetDlgItemT<CBMergeEdit>(id);
        QLineEdit* edit = field ? field->lineEdit() : on.GetDlgItemT<QLineEdit>(id);
        ASSERT_TRUE(edit) << id;
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &in);
        edit->selectAll();
        send(edit, Qt::Key_Delete, QString());
        for (const QChar& c : text)
            send(edit, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    // Chooses an entry of a list field.
    void choose(int id, int index)
    {
        auto* field = form->GetDlgItemT<CBMergeEdit>(id);
        ASSERT_TRUE(field && field->comboBox()) << id;
        field->comboBox()->setCurrentIndex(index);
        emit field->comboBox()->activated(index);
    }
    // Types into a grid cell key by key and presses Enter.
    void typeCell(int col, int row, const QString& text) { typeCellOn(form->Grid(), col, row, text); }
    void typeCellOn(CBInputListWnd* g, int col, int row, const QString& text)
    {
        g->setFocus();
        g->Select(col, row);
        for (const QChar& c : text) {
            QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
            send(target, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
        }
        QWidget* target = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
        send(target, Qt::Key_Return, QStringLiteral("\r"));
    }

    // A new invoice's header as a clerk keys it: number (also the tax number),
    // a date in March, the customer.
    void keyHeader(const QString& no, const QString& customer = QStringLiteral("C1"))
    {
        form->SetDlgItemText(F::IDC_DOCNO, no);
        form->SetDlgItemText(F::IDC_TAXNO, no);
        form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QStringLiteral("16/03/2569"));
        form->GetDlgItemT<CBMergeEdit>(F::IDC_TAXDATE)->SetData(QStringLiteral("16/03/2569"));
        if (!customer.isEmpty())
            typeField(F::IDC_ARCODE, customer);
    }
    // Pays a cash sale in full, as the money dialog hands the lines back.
    void payInCash(double amount)
    {
        form->MoneyList.clear();
        form->MoneyList.append(_MONEYREC_LIST(ZQMoneyLine(0, QString(), QString(), QString(), amount, QString(), 0, 0,
                                                          QString(), QString(), QString(), QString(), QString(), 0,
                                                          QString(), -1)));
        form->SumCashAmount = amount;
    }

    // The voucher's lines as "account debit/credit" in line order.
    QStringList voucherLines(const QString& docNo)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = 6"
                                    " ORDER BY LineNumber"),
                     {docNo}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }
    double stock(const char* item) { return num("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}); }
    double debt(const char* customer = "C1") { return num("SELECT DebtAmount FROM ZQAR WHERE Code = ?", {customer}); }
    double creditLeft(const char* customer = "C1") { return num("SELECT DebtLimitBal FROM ZQAR WHERE Code = ?", {customer}); }
    void expectBooksSound(const std::string& when)
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
        const QStringList totals = ZQCheckDocumentTotals(db());
        EXPECT_TRUE(totals.isEmpty()) << when << ": " << totals.join("; ").toStdString();
        // The stock balance equals a replay of the movements.
        for (const char* item : {"PEN", "BOOK"}) {
            const double kept = stock(item);
            ASSERT_TRUE(ZQRecalcStockItem(db(), item));
            EXPECT_DOUBLE_EQ(stock(item), kept) << when << ": " << item;
        }
    }

    // Answers the totals menu: its second entry, the list of the bill's
    // totals, is chosen and its rows read into rows, then the list is closed.
    static void answerTotalsList(ZQScriptedUi& ui, QStringList& rows)
    {
        ui.AnswerModal([](QDialog* d) {
            static_cast<CBComboPopup*>(d)->Choose(1);
            return int(IDOK);
        });
        ui.AnswerModal([&rows](QDialog* d) {
            auto* list = static_cast<CBComboPopup*>(d)->list();
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                rows << list->topLevelItem(r)->text(0).simplified();
            return int(IDCANCEL);
        });
    }
    // A save the form must refuse: how the clerk keys it, and the message that says why.
    struct RefusedSave {
        const char* name;
        std::function<void()> key;
        const char* message;
    };
    // Each case keyed and saved: the form refuses it, and its last message says why.
    template <class Form>
    void expectSavesRefused(ZQScriptedUi& ui, Form& f, std::initializer_list<RefusedSave> cases)
    {
        for (const RefusedSave& c : cases) {
            SCOPED_TRACE(c.name);
            c.key();
            ui.Clear();
            EXPECT_EQ(f.RecSave(), 0);
            EXPECT_TRUE(ui.LastMessage().contains(ZQRes(QString::fromLatin1(c.message)))) << told(ui);
        }
    }

    ZQAllRights rights;
    QStringList dbErrors;
    // What the user was told last, and the statements that failed.
    std::string told(const ZQScriptedUi& ui) const { return (ui.LastMessage() + " " + dbErrors.join("; ")).toStdString(); }
    std::unique_ptr<F> form;
};

#include "ZQTestPrint.h"

// The rows a printed table was filled with, each as the values of the named columns joined by "|".
template <class Table>
QStringList PrintedRows(const Table& t, std::initializer_list<const char*> columns)
{
    QStringList rows;
    for (int r = 0; r < t.GetRowCount(); ++r) {
        QStringList cells;
        for (const char* v : columns)
            cells << t.GetData(r, v);
        rows << cells.join('|');
    }
    return rows;
}
