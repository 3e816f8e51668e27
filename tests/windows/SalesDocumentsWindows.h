#pragma once
// The sales documents' windows tests share this: the five documents' forms and
// their commands, and the fixture that opens, types, saves and reads them back
// through the main window.

#include "CBComboPopup.h"
#include "CBILLDlgHoldBillNo.h"
#include "CBILLDlgSelectHoldBill.h"
#include "CBILLDlgUpdateDeliveryDate.h"
#include "CBILLFrmArDeposit.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmDeliveryOrder.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSaleReserve.h"
#include "CBILLFrmSubmitPrice.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBaseDialog.h"
#include "CExQList.h"
#include "CLIBDlgCheckPrice.h"
#include "CMyDlgSelectForm.h"
#include "CMyDlgSysConfigGeneral.h"
#include "CMyFrmSysConfig.h"
#include "CSelectBillFormDlg.h"
#include "CZQSMainFrame.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"
#include "ZQXHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QRegularExpression>
#include <QDate>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

namespace ZQSalesDocsTest {

using Form = CMyEspeciallyFormView;

// A sales document form as the tests drive it.
struct DocForm {
    const char* name;
    quint32 menu;         // the menu command that opens it
    quint32 rights;       // the command whose rights it takes
    const char* header;   // its tables
    const char* lines;
    const char* status;   // the condition that tells its rows from others in the same table
    const char* config;   // its document type
    const char* group;    // the document group the clerk picks for the number; none: numbered at once
    int qtyCol;           // the grid column of the quantity
    bool fromOrders;      // its lines come from sales orders only
    bool selectForm;      // printed through the print dialog that splits by warehouse
    const char* foreign;  // a document of another kind in the same tables, never shown by this form
};

const DocForm kForms[] = {
    {"sales invoice", CBILLFrmBilling::kCommand, CBILLFrmBilling::kCommand, "ZQArInvoice", "ZQArInvoiceSub", "1 = 1",
     "BillingTransConfig", "IV", CBILLFrmBilling::ColQty, false, false, nullptr},
    {"dispatch order", CBILLFrmDeliveryOrder::kCommand, CBILLFrmDeliveryOrder::kCommand, "ZQDeliveryOrder",
     "ZQDeliveryOrderSub", "1 = 1", "DeliveryOrderConfig", "DO", CBILLFrmDeliveryOrder::ColQty, true, false, nullptr},
    {"sales order", CBILLFrmSaleOrder::kCommand, CBILLFrmSaleOrder::kCommand, "ZQSaleOrder", "ZQSaleOrderSub",
     "SOStatus = 0", "SaleOrderConfig", "SO", CBILLFrmSaleOrder::ColQty, false, true, nullptr},
    {"goods reservation", CBILLFrmSaleReserve::kMenuCommand, CBILLFrmSaleOrder::kCommand, "ZQSaleOrder",
     "ZQSaleOrderSub", "SOStatus = 1", "SaleReserveConfig", nullptr, CBILLFrmSaleOrder::ColQty, false, true, "SO-900"},
    {"quotation", CBILLFrmSubmitPrice::kCommand, CBILLFrmSubmitPrice::kCommand, "ZQQuotation", "ZQQuotationSub",
     "1 = 1", "QuotationTransConfig", nullptr, CBILLFrmSubmitPrice::ColQty, false, false, nullptr},
};

const int kDocNo = 1023, kCustomer = 1027, kGrid = 1, kImportOrders = 1521;

class SalesDocumentsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // Sales on credit by default; the voucher of an invoice is made at once.
        run("UPDATE ZQConfigurations SET DefItemBillType = 1, DefaultTaxType = 0, BillDiscount = 1, MultiCurrency = 0");
        const char* const accounts[][2] = {{"1100", "Cash"},       {"1130", "Receivables"}, {"1150", "Stock"},
                                           {"2150", "Output VAT"}, {"4100", "Sales"},       {"5100", "Cost of sales"}};
        for (const auto& a : accounts)
            run("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES (?, ?, 1)", {a[0], a[1]});
        // A cash sale debits the cash it took (condition 4), a credit sale the
        // customer's debt (1); zero-rated and exempt goods are sold by condition 9.
        for (const auto& [code, group, owed, by] : {std::tuple{"CS01", 8, "1100", 4}, std::tuple{"CR01", 9, "1130", 1}}) {
            run("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
                " VALUES (?, ?, ?, 'SV', 'Sales', 1)",
                {code, code, group});
            run("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
                " (?, 1, ?, 0, ?), (?, 2, '4100', 1, 2), (?, 3, '2150', 1, 3), (?, 4, '5100', 0, 11), (?, 5, '1150', 1, 11),"
                " (?, 6, '4100', 1, 9)",
                {code, owed, by, code, code, code, code, code});
        }
        // The document types as the company ships them, numbered by month within
        // their document groups; the groups' default warehouse is ours.
        run("UPDATE ZQSysTRDocG SET WHCode = 'WH1', ShelfCode = 'S1'");
        // A hundred pens came in at 6 each.
        AddPensInStock(db, 100, lastMonth());
        if (HasFatalFailure())
            return;
        run("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount)"
            " VALUES ('C1', 'First customer', 'First customer', 1, 0, 30, 100000, 100000, 0)");
        // An open sales order of C1 for the dispatch order to take: 10 pens at 10.
        run("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, TaxType, BillType, TaxRate, HoldingStatus, BillStatus,"
            " DeliveryStatus, SOStatus, IsCancel, IsConfirm, IsCompleteSave, SumOfItemAmount, NetAmount)"
            " VALUES ('SO-900', ?, 'C1', 0, 1, 7, 0, 0, 0, 0, 0, 0, 1, 100, 107)",
            {lastMonth()});
        run("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, RemainQty,"
            " DeliveryQty, Price, Amount, NetAmount, HomeAmount, LineNumber, TransState, IsCancel, SOStatus)"
            " VALUES ('SO-900', ?, 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 10, 10, 10, 10, 100, 100, 100, 0, 0, 0, 0)",
            {lastMonth()});
        ASSERT_TRUE(ZQRecalcStockItem(db, QStringLiteral("PEN")));
    }
    void SetUp() override
    {
        ZQWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clerk may cancel documents.
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption14 = 1 WHERE Code = ?"), {clerk()}), 1);
        app().ReadUserSettings();
    }

    static QString lastMonth() { return QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy/MM/01")); }

    Form* openForm(const DocForm& d)
    {
        auto* f = qobject_cast<Form*>(open(d.menu));
        EXPECT_NE(f, nullptr) << d.name;
        return f;
    }
    static CBInputListWnd* grid(Form* f) { return f->GetDlgItemT<CBInputListWnd>(kGrid); }
    static QString shownNo(Form* f) { return f->GetDlgItemText(kDocNo).trimmed(); }

    // The number the format of the document type gives next for a group.
    // The next number of the group; without one named, of the type's first
    // document group (none when it has none), in which the form proposes it.
    QString nextNumber(const DocForm& d, const char* group)
    {
        const QString format = scalar(QStringLiteral("SELECT DocFormat FROM ZQSysTRFormat WHERE TransKey = ?"), {d.config}).trimmed();
        const QString first = scalar(QStringLiteral("SELECT GoupCode FROM ZQSysTRDocG WHERE TransKey = ? AND COALESCE(IsTaxGoup, 0) = 0"
                                                    " ORDER BY LineNumber"),
                                     {d.config})
                                  .trimmed();
        const ZQRunningPattern p = ZQExpandRunningFormat(format, QDate::currentDate(), group ? QString::fromLatin1(group) : first);
        const QString last = scalar(QStringLiteral("SELECT MAX(DocNo) FROM %1 WHERE DocNo LIKE ?").arg(d.header), {p.prefix + QLatin1Char('%')});
        const int n = last.isEmpty() ? 1 : last.mid(p.prefix.size(), p.digits).toInt() + 1;
        return p.prefix + QStringLiteral("%1").arg(n, p.digits, 10, QLatin1Char('0')) + p.suffix;
    }

    // New, numbered as the document type gives it: proposed at once in the
    // type's first group, which the clerk picks again with the number's button,
    // or drawn at once without one. The number.
    QString beginNew(const DocForm& d, Form* f)
    {
        if (d.group) {
            EXPECT_EQ(shownNo(f), nextNumber(d, d.group)) << d.name << ": with document groups the number is proposed in the first";
            const QString group = QString::fromLatin1(d.group);
            ui().AnswerModal([group](QDialog* dlg) {
                auto* list = dlg->findChild<QListWidget*>(QStringLiteral("groups"));
                if (!list)
                    return int(IDCANCEL);
                const QList<QListWidgetItem*> found = list->findItems(group, Qt::MatchExactly);
                if (found.isEmpty())
                    return int(IDCANCEL);
                list->setCurrentItem(found.first());
                return int(IDOK);
            });
            // The number's button beside the number field.
            QToolButton* button = nullptr;
            for (CBRunningEdit* r : f->findChildren<CBRunningEdit*>())
                if (r->Edit() == f->GetDlgItem(kDocNo))
                    button = r->Button();
            EXPECT_TRUE(button && button->isVisible()) << d.name;
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            settle();
        }
        const QString expected = nextNumber(d, d.group);
        EXPECT_EQ(shownNo(f), expected) << d.name << told();
        return shownNo(f);
    }

    // The least a document needs: the customer and a line of pens.
    void typeDocument(const DocForm& d, Form* f, const QString& qty)
    {
        typeInto(f, kCustomer, QStringLiteral("C1"));
        if (d.fromOrders) {
            AnswerPicker(ui(), {QStringLiteral("SO-900")});
            click(f, kImportOrders);
            ASSERT_GE(grid(f)->GetRecordCount(), 1) << told();
        } else {
            typeLine(grid(f), 0, 0, QStringLiteral("PEN"));
        }
        typeLine(grid(f), d.qtyCol, 0, qty);
    }

    // The form opened from the menu with a new document typed: the customer
    // and a line of qty pens. Its number.
    QString startDocument(const DocForm& d, Form*& f, const QString& qty)
    {
        f = openForm(d);
        if (!f)
            return QString();
        const QString no = beginNew(d, f);
        typeDocument(d, f, qty);
        return no;
    }

    // The same, kept with Ctrl+S: its number, empty when it was not stored.
    QString keepDocument(const DocForm& d, Form*& f, const QString& qty)
    {
        const QString no = startDocument(d, f, qty);
        if (!f)
            return QString();
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, no), 1) << told();
        ui().Clear();
        return stored(d, no) == 1 ? no : QString();
    }

    // Types into a grid cell as the clerk's keys arrive: the first key, pressed
    // on the grid, opens the cell's editor with it; the rest go to that editor,
    // which has the focus then; Enter ends the cell.
    void typeLine(CBInputListWnd* g, int col, int row, const QString& text)
    {
        ASSERT_NE(g, nullptr);
        g->setFocus();
        g->Select(col, row);
        settle();
        QTest::keyClicks(g, text.left(1));
        QWidget* editor = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g), Qt::Key_Return);
        settle();
    }

    long stored(const DocForm& d, const QString& no)
    {
        return count(QString::fromLatin1(d.header), QStringLiteral("DocNo = ? AND %1").arg(d.status), {no});
    }
    double storedQty(const DocForm& d, const QString& no)
    {
        return number(QStringLiteral("SELECT SUM(Qty) FROM %1 WHERE DocNo = ? AND TransState = 0").arg(d.lines), {no});
    }
    void find(const QString& no, QStringList* offered = nullptr)
    {
        ui().AnswerModal([no, offered](QDialog* dlg) { return ZQFormDriver::PickListRow(dlg, no, offered); });
        key(Qt::Key_F, Qt::ControlModifier);
    }
    // The print dialog answered to write a PDF of the document alone.
    void printToPdf(const DocForm& d, const QString& pdf)
    {
        if (d.selectForm) {
            ui().AnswerModal([](QDialog* dlg) {
                auto* s = qobject_cast<CMyDlgSelectForm*>(dlg);
                if (!s)
                    return int(IDCANCEL);
                s->OnPdf();
                return s->Result();
            });
            ui().AnswerFile(pdf);
        } else {
            ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
        }
        bar(ZQRecCmd::Print);
    }
    // The books after the stock service has costed what the documents queued.
    void expectSound(const std::string& when)
    {
        ZQConsumeStockQueue(db());
        expectBooksSound(when);
    }
};

} // namespace ZQSalesDocsTest
