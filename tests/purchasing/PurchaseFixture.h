#pragma once
// A small company for the buying forms: two goods (a pen kept in stock, an
// exempt book), a warehouse and shelf, one supplier with 30 days' credit and
// 5 days' lead time, the year's open periods, and an approved purchase request
// of 10 pens and 4 books. The stock engine costs every saved document at once,
// so the quantity on order is kept as soon as an order is saved. Forms are
// driven as a buyer drives them: typed fields and grid cells, scripted answers.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmPurchaseOrder.h"
#include "CSelectBillFormDlg.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocumentRoad.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTestDb.h"
#include "ZQTestPdf.h"
#include "ZQTestPosting.h"
#include "ZQTexts.h"
#include "ZQTestRights.h"
#include "ZQUi.h"

#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <tuple>
#include <vector>

class PurchaseFixture : public ZQDbTest {
protected:
    using PO = CPOFrmPurchaseOrder;

    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQSetCompanyDataSource(&db());
        ZQSetDbErrorHandler([this](const QString& m) { dbErrors << m; });
        ZQTexts::Instance().LoadShipped();
        CZQSWinApp& app = ZQApp();
        app.SetRightsProvider(&rights);
        app.UserCode = QStringLiteral("BUYER");
        app.ZQOption[14] = 1; // may cancel
        app.ZQOption[2] = app.ZQOption[3] = app.ZQOption[4] = 1; // may change prices and discounts
        app.IsSerialMode = app.IsLotMode = app.IsMultiCurrency = 0;
        app.IsExceptTaxApart = 1;
        app.InventoryMethod = 0;
        app.TaxRate = 7;
        openYear();
        exec("INSERT INTO ZQConfigurations (CompanyName, MultiCurrency, DefaultTaxType, IsGetLastDiscount, BillDiscount)"
             " VALUES ('Test Co', 0, 0, 0, 1)");
        exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
        exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')");
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
        item("PEN", "Pen", 0);
        item("BOOK", "Book", 1);
        exec("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, LeadTime, DefaultTaxRate, Discount,"
             " DetailDiscount, CashDiscount) VALUES ('S1', 'Supplier One', 'Supplier One', 1, 30, '5', 7, '', '', '2%')");
        // The supplier's prices: pens at 6, books at 20.
        exec("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice, ProStartDate, ProStopDate) VALUES"
             " ('PEN', 'S1', 'PCS', 6, 0, '2026/01/01', '2026/12/31'), ('BOOK', 'S1', 'PCS', 20, 0, '2026/01/01', '2026/12/31')");
        // An approved request: 10 pens and 4 books.
        exec("INSERT INTO ZQReqConfirm (DocNo, DocDate, ConfirmName, BillStatus, IsCompleteSave) VALUES"
             " ('AP1', '2026/03/01', 'BOSS', 0, 1)");
        exec("INSERT INTO ZQReqConfirmSub (DocNo, DocDate, LineNumber, StkRequestNo, RefLineNumber, ItemCode, UnitCode,"
             " ConfirmQty, RemainQty, Price, TransState) VALUES"
             " ('AP1', '2026/03/01', 0, 'PR1', 0, 'PEN', 'PCS', 10, 10, 6, 0),"
             " ('AP1', '2026/03/01', 1, 'PR1', 1, 'BOOK', 'PCS', 4, 4, 20, 0)");
        ZQDocumentRoad::SetStockCosting([](CQDataSource& ds, const QStringList& items, const QString&) {
            ZQConsumeStockQueue(ds, items);
        });
        form = std::make_unique<PO>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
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

    void item(const char* code, const char* name, int exceptTax)
    {
        exec("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
             " DefBuyWHCode, DefBuyShelf, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
             " VALUES (?, ?, ?, 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', ?, 1, 1, 0)",
             {code, name, name, exceptTax});
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    double num(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }
    // A purchase on credit from S1 dated 5 March, keyed as a buyer keys it: (item, quantity) lines at the supplier's prices.
    void buyOnCredit(const QString& no, const std::vector<std::pair<const char*, const char*>>& lines)
    {
        using PI = CPOFrmPurchase;
        ZQScriptedUi ui;
        PI pi;
        pi.InitialUpdate();
        pi.OnRecNew();
        pi.SetDlgItemText(PI::IDC_DOCNO, no);
        pi.GetDlgItemT<CBMergeEdit>(PI::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        ZQFormDriver::Choose(pi.GetDlgItemT<CBMergeEdit>(PI::IDC_BILLTYPE), 1);
        ZQFormDriver::TypeField(pi.GetDlgItemT<CBMergeEdit>(PI::IDC_SUPPLIER), QStringLiteral("S1"));
        // The supplier's VAT is claimed under its tax invoice.
        ZQFormDriver::TypeField(pi.GetDlgItemT<CBMergeEdit>(PI::IDC_TAXNO), QStringLiteral("TI-") + no);
        int row = 0;
        for (const auto& [item, qty] : lines) {
            ZQFormDriver::TypeCell(pi.Grid(), PI::ColItem, row, item);
            ZQFormDriver::TypeCell(pi.Grid(), PI::ColQty, row++, qty);
        }
        ASSERT_EQ(pi.RecSave(), 1) << told(ui);
    }
    // Goods received from S1 on 5 March on a receipt (its bill still to come), keyed as a storekeeper keys it.
    void receiveGoods(const QString& no, const char* item, const char* qty)
    {
        using GR = CPOFrmGoodsReceive;
        ZQScriptedUi ui;
        GR gr;
        gr.InitialUpdate();
        gr.OnRecNew();
        gr.SetDlgItemText(GR::IDC_DOCNO, no);
        gr.GetDlgItemT<CBMergeEdit>(GR::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        ZQFormDriver::TypeField(gr.GetDlgItemT<CBMergeEdit>(GR::IDC_SUPPLIER), QStringLiteral("S1"));
        ZQFormDriver::TypeCell(gr.Grid(), GR::ColItem, 0, item);
        ZQFormDriver::TypeCell(gr.Grid(), GR::ColQty, 0, qty);
        ASSERT_EQ(gr.RecSave(), 1) << told(ui);
    }
    // The default posting format of a format kind, in journal JV: its lines' account, credit side (1) and condition.
    void postingFormat(const char* code, int group, const std::vector<std::tuple<const char*, int, int>>& lines)
    {
        postingFormats({{code, group, lines}});
    }
    void postingFormats(const std::vector<ZQTestPostingFormat>& formats)
    {
        ZQAddPostingFormats(db(), QStringLiteral("JV"), QStringLiteral("Note"), formats);
    }

    void typeField(int id, const QString& text) { ZQFormDriver::TypeField(form->GetDlgItemT<CBMergeEdit>(id), text); }
    void choose(int id, int index) { ZQFormDriver::Choose(form->GetDlgItemT<CBMergeEdit>(id), index); }
    void typeCell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(form->Grid(), col, row, text); }
    // A new order's header as a buyer keys it: number, 1 March, the supplier.
    void keyHeader(const QString& no, const QString& supplier = QStringLiteral("S1"))
    {
        form->OnRecNew();
        form->SetDlgItemText(PO::IDC_DOCNO, no);
        form->GetDlgItemT<CBMergeEdit>(PO::IDC_DOCDATE)->SetData(QStringLiteral("01/03/2569"));
        if (!supplier.isEmpty())
            typeField(PO::IDC_SUPPLIER, supplier);
    }
    // A line taken from the approval AP1's line, as the import of approved requests fills it.
    void takeApproved(int row, int approvalLine, const char* qty)
    {
        CBInputListWnd* g = form->Grid();
        typeCell(PO::ColItem, row, approvalLine == 0 ? "PEN" : "BOOK");
        g->SetShadowData(QStringLiteral("AP1"), PO::ShConfirmNo, row);
        g->SetShadowData(QStringLiteral("PR1"), PO::ShRefDocNo, row);
        g->SetShadowData(QString::number(approvalLine), PO::ShRefLineNumber, row);
        typeCell(PO::ColQty, row, qty);
    }

    double onOrder(const char* item)
    {
        return num("SELECT COALESCE(SUM(RemainInQty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?", {item});
    }
    double approvedLeft(int line)
    {
        return num("SELECT RemainQty FROM ZQReqConfirmSub WHERE DocNo = 'AP1' AND LineNumber = ?", {line});
    }
    int approvalStatus() { return scalar("SELECT BillStatus FROM ZQReqConfirm WHERE DocNo = 'AP1'").toInt(); }
    // The on-order quantity the engine keeps equals a replay of the order lines.
    void expectStockSound(const std::string& when)
    {
        for (const char* item : {"PEN", "BOOK"}) {
            const double kept = onOrder(item);
            ASSERT_TRUE(ZQRecalcStockItem(db(), item));
            EXPECT_DOUBLE_EQ(onOrder(item), kept) << when << ": " << item;
        }
    }

    // Answers the next document picker: it must be one; the documents it
    // offers are noted in offered, those named in tick ticked, and OK pressed
    // (also when none is ticked).
    static void pickDocuments(ZQScriptedUi& ui, const QStringList& tick, QStringList& offered)
    {
        ui.AnswerModal([&offered, tick](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(IDCANCEL);
            QTableWidget* t = list->Table();
            offered.clear();
            for (int r = 0; r < t->rowCount(); ++r) {
                offered << t->item(r, 0)->text();
                if (tick.contains(t->item(r, 0)->text()))
                    t->item(r, 0)->setCheckState(Qt::Checked);
            }
            // Choosing none, the clerk cancels: OK would take the row he stands on.
            if (tick.isEmpty())
                return int(IDCANCEL);
            list->OkButton()->click();
            return int(IDOK);
        });
    }
    // Answers a print command: the first printed form (with the serial
    // numbers' form where serials), saved as a PDF file in the test's folder;
    // the file's path.
    QString answerPrintToPdf(ZQScriptedUi& ui, const QString& name, bool serials = false)
    {
        const QString file = QDir(tempDir()).filePath(name);
        ZQAnswerPrintToPdfFile(ui, file, [serials](CSelectBillFormDlg& dlg) {
            if (serials)
                dlg.CheckDlgButton(CSelectBillFormDlg::IDC_SERIAL, true);
        });
        return file;
    }
    // The rows a form prints in a table of the document on its print rowset, the columns of each joined by "|".
    static QStringList printedRows(CMyBaseDBFormView& f, const QString& table, const QStringList& columns)
    {
        CZQTableItem t(table, columns);
        EXPECT_EQ(f.TableData(&t, table), 1);
        QStringList rows;
        for (int r = 0; r < t.GetRowCount(); ++r) {
            QStringList cells;
            for (const QString& c : columns)
                cells << t.GetData(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The voucher lines of a document, "account debit/credit" in line order.
    QStringList voucher(const QString& docNo, int source = 2)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = ? AND Source = ?"
                                    " ORDER BY LineNumber"),
                     {docNo, source}))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2, 2)).arg(rs.GetFieldValueDouble(3, 2));
        return out;
    }

    ZQAllRights rights;
    QStringList dbErrors;
    std::string told(const ZQScriptedUi& ui) const { return (ui.LastMessage() + " " + dbErrors.join("; ")).toStdString(); }
    std::unique_ptr<PO> form;
};

#include "ZQTestPrint.h"
