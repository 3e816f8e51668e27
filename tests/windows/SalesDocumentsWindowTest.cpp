// The sales documents as a clerk keeps them through the main window: the
// invoice, the dispatch order, the sales order, the goods reservation and the
// quotation. Each is opened from the menu, numbered from its document type's
// format, typed with keys, saved through the record bar and the keys, found
// again through the find list, changed and closed with the unsaved-changes
// question answered, printed to a PDF file, cancelled with its own key and
// deleted through the bar; the record bar follows the clerk's rights and the
// document's state; the form's own keys reach it from any field. After each
// step the rows are read back and the books are checked against a rebuild.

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

namespace {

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

} // namespace

TEST_P(SalesDocumentsWindows, EachDocumentIsKeptFoundChangedPrintedCancelledAndRemovedThroughTheWindow)
{
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC") << "a new document: nothing to delete or print yet";

        // The first document, saved through the record bar.
        const QString first = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("2"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(stored(d, first), 1) << told();
        EXPECT_EQ(storedQty(d, first), 2);
        EXPECT_EQ(shownNo(f), nextNumber(d, d.group)) << "a saved document makes room for the next";

        // The second one through the key.
        const QString second = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("1"));
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(d, second), 1) << told();

        // Found again; a stored document can be deleted and printed.
        QStringList offered;
        find(first, &offered);
        ASSERT_EQ(shownNo(f), first) << told();
        EXPECT_EQ(barState(), "NSDFPXRC");
        EXPECT_EQ(storedQty(d, first), 2);
        EXPECT_TRUE(offered.contains(second));
        // The bar walks the documents of this kind alone, in number order.
        bar(ZQRecCmd::Next);
        EXPECT_EQ(shownNo(f), second);
        bar(ZQRecCmd::Prev);
        EXPECT_EQ(shownNo(f), first);
        if (d.foreign) {
            EXPECT_FALSE(offered.contains(QString::fromLatin1(d.foreign))) << "the find list keeps to its own kind";
            bar(ZQRecCmd::Prev);
            EXPECT_NE(shownNo(f), d.foreign);
            find(first);
        }

        // Changed, then closed: Yes keeps the change.
        typeLine(grid(f), d.qtyCol, 0, QStringLiteral("3"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(storedQty(d, first), 3) << told();

        // Opened again and changed, then closed: No drops the change.
        f = openForm(d);
        find(first);
        typeLine(grid(f), d.qtyCol, 0, QStringLiteral("5"));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(storedQty(d, first), 3);

        // Printed to a PDF file.
        f = openForm(d);
        find(first);
        const QString pdf = tempDir() + QStringLiteral("/%1.pdf").arg(first);
        printToPdf(d, pdf);
        EXPECT_TRUE(QFileInfo(pdf).size() > 0) << told();

        // Cancelled with the form's own key: the cancelled document stays, with nothing to save or delete.
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(d.header), QStringLiteral("DocNo = ? AND IsCancel = 1"), {first}), 1) << told();
        find(first);
        EXPECT_EQ(barState(), "NFPXRC");

        // The second removed through the bar.
        find(second);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(stored(d, second), 0) << told();
        EXPECT_EQ(barState(), "NSFPXC");
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        expectSound(d.name);
    }
}

TEST_P(SalesDocumentsWindows, TheFindListOfManyInvoicesReadsOnAsTheClerkScrollsAndLoadsTheChosenOne)
{
    // More invoices than two pages of the list, one line of pens each.
    const int invoices = 2 * CExQList::kPageRows + 50;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(invoices);
    exec(series + "INSERT INTO ZQArInvoice (DocNo, DocDate, TaxNo, ArCode, BillType, TaxType, IsCompleteSave, IsCancel, "
                  "IsConfirm, TotalAmount) SELECT 'IP' || (10000 + i), ?, 'IP' || (10000 + i), 'C1', 1, 0, 1, 0, 0, i FROM n",
         {lastMonth()});
    exec(series + "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, Price, "
                  "Amount, NetAmount, HomeAmount, LineNumber, TransState, PackingRate1, PackingRate2) SELECT 'IP' || (10000 + i), ?, "
                  "'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 1, i, i, i, i, 0, 0, 1, 1 FROM n",
         {lastMonth()});
    Form* f = openForm(kForms[0]);
    ASSERT_NE(f, nullptr);
    const QString wanted = QStringLiteral("IP%1").arg(10000 + CExQList::kPageRows + 70);
    QList<int> listed;
    // The clerk goes to the end of what is shown, twice, and takes the wanted invoice.
    findOnScrolled(2, [&](const QStringList& cells) { return cells.value(0) == wanted; }, listed);
    const int page = CExQList::kPageRows;
    EXPECT_EQ(listed, (QList<int>{page, 2 * page, invoices})) << told();
    // The form shows the invoice of the later page, its line read with it.
    EXPECT_EQ(shownNo(f), wanted) << told();
    EXPECT_EQ(grid(f)->GetData(0, 0).trimmed(), QStringLiteral("PEN")) << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo LIKE 'IP%'")), invoices);
}

TEST_P(SalesDocumentsWindows, TheBarFollowsTheClerksRightsOnEachDocument)
{
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        // May open and look, nothing more: nothing to save on a new document.
        setRights(d.rights, true, false, false, false);
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "FPXC");
        // The key of a greyed command does nothing.
        typeInto(f, kCustomer, QStringLiteral("C1"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(d.header), QStringLiteral("DocNo <> 'SO-900' AND %1").arg(d.status)), 0);
        // Nothing the clerk cannot save is asked about.
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();

        // May add, not change or remove: a stored document is shown, not saved again.
        setRights(d.rights, true, true, false, false);
        f = openForm(d);
        EXPECT_EQ(barState(), "NSFPXC");
        const QString no = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("1"));
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(d, no), 1) << told();
        find(no);
        ASSERT_EQ(shownNo(f), no) << told();
        EXPECT_EQ(barState(), "NFPXRC");
        bar(ZQRecCmd::Close);

        // May change and remove, not add.
        setRights(d.rights, true, false, true, true);
        f = openForm(d);
        EXPECT_EQ(barState(), "FPXC");
        find(no);
        EXPECT_EQ(barState(), "SDFPXRC");
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(stored(d, no), 0) << told();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        setRights(d.rights, true, true, true, true);
    }
}

TEST_P(SalesDocumentsWindows, ClosingADocumentAsksBeforeDroppingWhatWasTyped)
{
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        // A new document untouched closes without a word, its number drawn or not.
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_TRUE(ui().Log().empty()) << told();

        // A customer typed and no line: Cancel keeps the window, Yes tries the
        // save, which is refused and keeps the window with what was typed; No drops it.
        f = openForm(d);
        const QString no = beginNew(d, f);
        typeInto(f, kCustomer, QStringLiteral("C1"));
        ui().Answer(IDCANCEL);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 1) << "Cancel keeps the window";
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 1) << "a save refused keeps the window" << told();
        EXPECT_EQ(f->GetDlgItemText(kCustomer).trimmed(), "C1");
        EXPECT_EQ(stored(d, no), 0);
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(stored(d, no), 0);

        // A document typed in full, then New: Yes saves it and begins the next.
        ui().Clear();
        f = openForm(d);
        const QString kept = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("4"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::New);
        EXPECT_EQ(stored(d, kept), 1) << told();
        EXPECT_EQ(storedQty(d, kept), 4);
        // Found and changed, then Find again answered No: the change is dropped.
        find(kept);
        typeLine(grid(f), d.qtyCol, 0, QStringLiteral("6"));
        ui().Answer(IDNO);
        find(kept);
        EXPECT_EQ(shownNo(f), kept);
        EXPECT_EQ(storedQty(d, kept), 4);
        EXPECT_EQ(grid(f)->GetData(d.qtyCol, 0).trimmed().toDouble(), 4) << "shown as stored";
        // Loaded and left alone: closes without a word.
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_TRUE(ui().Log().empty()) << told();
        expectSound(d.name);
    }
}

TEST_P(SalesDocumentsWindows, EachDocumentsOwnCommandsReachItFromTheMainWindowTheKeysAndTheMouse)
{
    // What each way opens: the document route, a popup list, or nothing.
    const char* const kRoute = "CMyDlgDocMovement";
    const char* const kPopup = "CBComboPopup";
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        Form* f = nullptr;
        const QString no = startDocument(d, f, QStringLiteral("1"));
        ASSERT_NE(f, nullptr);
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(d, no), 1) << told();
        find(no);
        ASSERT_EQ(shownNo(f), no);
        const bool dispatch = d.menu == CBILLFrmDeliveryOrder::kCommand;
        const struct {
            const char* way;
            std::function<void()> act;
            const char* opens;
        } ways[] = {
            {"the route command", [&] { frame()->OnCommand(33673); }, kRoute},
            {"the totals command", [&] { frame()->OnCommand(517); }, kPopup},
            {"the function-list command", [&] { frame()->OnCommand(519); }, dispatch ? nullptr : kPopup},
            {"F12 in the customer field", [&] { f->GotoDlgCtrl(kCustomer); key(Qt::Key_F12); }, kRoute},
            {"F12 in the grid", [&] { grid(f)->setFocus(); key(Qt::Key_F12); }, kRoute},
            {"a right click on the form",
             [&] {
                 QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), f->mapToGlobal(QPoint(20, 20)));
                 QCoreApplication::sendEvent(f, &e);
             },
             kPopup},
        };
        for (const auto& w : ways) {
            SCOPED_TRACE(w.way);
            QString shown;
            ui().AnswerModal([&shown](QDialog* dlg) {
                shown = QString::fromLatin1(dlg->metaObject()->className());
                return int(IDCANCEL);
            });
            w.act();
            settle();
            EXPECT_EQ(shown, w.opens ? QString::fromLatin1(w.opens) : QString()) << told();
            ui().Clear();
            EXPECT_EQ(activeView(), f) << "the form stays";
        }
        EXPECT_EQ(shownNo(f), no) << "nothing was begun or dropped";
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

TEST_P(SalesDocumentsWindows, TheNumberIsTypedOnlyByAClerkWithTheRightToTypeNumbers)
{
    const auto typesNumbers = [this](bool may) {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption11 = ? WHERE Code = ?"),
                                                {int(may), clerk()}),
                  1);
        app().ReadUserSettings();
    };
    for (const DocForm& d : kForms) {
        SCOPED_TRACE(d.name);
        ui().Clear();
        // Without the right the number is the format's, and the clerk starts on the customer.
        typesNumbers(false);
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->GetDlgItem(kDocNo)->isEnabled());
        EXPECT_TRUE(f->GetDlgItem(kCustomer)->isAncestorOf(QApplication::focusWidget())
                    || f->GetDlgItem(kCustomer) == QApplication::focusWidget());
        // The document is kept all the same, numbered by its group or at once.
        const QString drawn = beginNew(d, f);
        typeDocument(d, f, QStringLiteral("1"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, drawn), 1) << told();
        bar(ZQRecCmd::Close);

        // With it the clerk starts on the number and may type his own.
        typesNumbers(true);
        f = openForm(d);
        EXPECT_EQ(QApplication::focusWidget(), f->GetDlgItem(kDocNo));
        const QString own = QStringLiteral("OWN-%1").arg(int(d.menu));
        // The number drawn is rubbed out and typed over (Ctrl+A and Home are
        // keys of some of these forms, not a selection).
        key(Qt::Key_End);
        for (qsizetype i = f->GetDlgItemText(kDocNo).size(); i > 0; --i)
            key(Qt::Key_Backspace);
        typeKeys(own);
        key(Qt::Key_Tab);
        typeDocument(d, f, QStringLiteral("1"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, own), 1) << told();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
    expectSound("after documents with numbers of their own");
}

TEST_P(SalesDocumentsWindows, AnOrderIsParkedWithF8AndRecalledWithF9)
{
    for (const DocForm& d : kForms) {
        if (QString::fromLatin1(d.header) != QLatin1String("ZQSaleOrder"))
            continue;
        SCOPED_TRACE(d.name);
        ui().Clear();
        Form* f = nullptr;
        const QString no = startDocument(d, f, QStringLiteral("3"));
        ASSERT_NE(f, nullptr);

        // Parked under the hold number the form proposes.
        ui().AnswerModal([](QDialog* dlg) {
            auto* h = qobject_cast<CBILLDlgHoldBillNo*>(dlg);
            if (!h)
                return int(IDCANCEL);
            h->OnOK();
            return h->Result();
        });
        key(Qt::Key_F8);
        const QString hold = scalar(QStringLiteral("SELECT RecurName FROM ZQRecurTemp WHERE DocNo = ? AND MyType = 0"), {no});
        ASSERT_FALSE(hold.isEmpty()) << told();
        EXPECT_EQ(count(QStringLiteral("ZQRecurTempSub"), QStringLiteral("RecurName = ? AND ItemCode = 'PEN' AND Qty = 3"), {hold}), 1);
        EXPECT_EQ(stored(d, no), 0) << "a parked order is no order yet";
        EXPECT_EQ(f->GetDlgItemText(kCustomer).trimmed(), "") << "the form is free for the next customer";
        // Nothing is left unsaved: the form closes without a word.
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_TRUE(ui().Log().empty()) << told();

        // Recalled, it comes back as a new order; leaving it now would ask.
        f = openForm(d);
        ui().AnswerModal([hold](QDialog* dlg) {
            auto* pick = qobject_cast<CBILLDlgSelectHoldBill*>(dlg);
            if (!pick)
                return int(IDCANCEL);
            QTreeWidget* list = pick->List();
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                if (list->topLevelItem(r)->text(CBILLDlgSelectHoldBill::COL_HOLDNO) == hold)
                    pick->ChooseRow(list->topLevelItem(r), true);
            return pick->Result();
        });
        ui().Answer(IDOK); // which hold bill came back
        key(Qt::Key_F9);
        ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
        EXPECT_EQ(f->GetDlgItemText(kCustomer).trimmed(), "C1");
        EXPECT_TRUE(f->HasUnsavedChanges());
        const QString kept = d.group ? beginNew(d, f) : shownNo(f);
        ASSERT_FALSE(kept.isEmpty());
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, kept), 1) << told();
        EXPECT_EQ(storedQty(d, kept), 3);
        EXPECT_EQ(count(QStringLiteral("ZQRecurTemp"), QStringLiteral("RecurName = ? AND MyType = 1"), {hold}), 1) << "the hold bill is used";
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        expectSound(d.name);
    }
}

// Each clerk changes on the invoice, the sales order and the quotation only
// what his options allow: the price and the line's amount with the right to
// edit prices, the line's discount with the right to edit line discounts,
// the bill discount and its "%" with the right to edit the bill discount, the
// VAT rate and amount with the right to edit tax; a value he may not change
// is refused as typed and the price the document proposed is what it keeps.
TEST_P(SalesDocumentsWindows, EachClerkChangesOnlyThePricesDiscountsAndTaxHisOptionsAllow)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET DetailDiscount = 1, BillDiscount = 1"));
    struct Clerk {
        const char* name;
        bool price, lineDiscount, billDiscount, tax;
    };
    const Clerk clerks[] = {{"no options", false, false, false, false}, {"prices", true, false, false, false},
                            {"line discounts", false, true, false, false}, {"bill discount", false, false, true, false},
                            {"tax", false, false, false, true},          {"every option", true, true, true, true}};
    struct Fields {
        const DocForm& form;
        int price, discount, amount; // grid columns
        int billDiscount, percent;   // controls
    };
    const Fields forms[] = {
        {kForms[0], CBILLFrmBilling::ColPrice, CBILLFrmBilling::ColDiscount, CBILLFrmBilling::ColAmount, CBILLFrmBilling::IDC_DISCOUNT,
         CBILLFrmBilling::CMD_DISCOUNT},
        {kForms[2], CBILLFrmSaleOrder::ColPrice, CBILLFrmSaleOrder::ColDiscount, CBILLFrmSaleOrder::ColAmount,
         CBILLFrmSaleOrder::IDC_DISCOUNT, CBILLFrmSaleOrder::IDC_DISCOUNT_BUTTON},
        {kForms[4], CBILLFrmSubmitPrice::ColPrice, CBILLFrmSubmitPrice::ColDiscount, CBILLFrmSubmitPrice::ColAmount,
         CBILLFrmSubmitPrice::IDC_DISCOUNT, CBILLFrmSubmitPrice::CMD_DISCOUNT},
    };
    const int kTaxRate = 1040, kTaxAmount = 1032;
    for (const Clerk& c : clerks) {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption2 = ?, ZQOption3 = ?, ZQOption4 = ?,"
                                                               " IsUserEditTax = ? WHERE Code = ?"),
                                                {int(c.price), int(c.lineDiscount), int(c.billDiscount), int(c.tax), clerk()}),
                  1);
        app().ReadUserSettings();
        app().UserOption.IsUserEditTax = int(c.tax);
        app().FillDialogOptions();
        for (const Fields& x : forms) {
            SCOPED_TRACE(std::string(c.name) + " on the " + x.form.name);
            ui().Clear();
            Form* f = nullptr;
            const QString no = startDocument(x.form, f, QStringLiteral("2"));
            ASSERT_NE(f, nullptr);
            CBInputListWnd* g = grid(f);
            EXPECT_EQ(g->CanEditCell(x.price, 0), c.price);
            EXPECT_EQ(g->CanEditCell(x.amount, 0), c.price);
            EXPECT_EQ(g->CanEditCell(x.discount, 0), c.lineDiscount);
            EXPECT_EQ(f->GetDlgItem(x.billDiscount)->isEnabled(), c.billDiscount);
            EXPECT_EQ(f->GetDlgItem(x.percent)->isEnabled(), c.billDiscount);
            EXPECT_EQ(f->GetDlgItem(kTaxRate)->isEnabled(), c.tax);
            EXPECT_EQ(f->GetDlgItem(kTaxAmount)->isEnabled(), c.tax);
            // The clerk types a price of 8 and a discount of 5%.
            const double proposed = MoneyValue(g->GetData(x.price, 0), 2);
            typeLine(g, x.price, 0, QStringLiteral("8"));
            typeLine(g, x.discount, 0, QStringLiteral("5%"));
            const double price = c.price ? 8 : proposed;
            key(Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(stored(x.form, no), 1) << told();
            const QString line = QStringLiteral("SELECT %2 FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(x.form.lines);
            EXPECT_EQ(number(line.arg(QStringLiteral("Price")), {no}), price);
            EXPECT_EQ(scalar(line.arg(QStringLiteral("DiscountWord")), {no}).trimmed(), c.lineDiscount ? "5%" : "");
            EXPECT_EQ(number(line.arg(QStringLiteral("Amount")), {no}), ZQRound(2 * price * (c.lineDiscount ? 0.95 : 1), 2));
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
        }
    }
    expectSound("documents of clerks with and without options");
}

// The price check shows the stored prices to every clerk; a price picked
// there comes onto the line only for a clerk who may change prices. The
// others are told, and the line keeps and stores the price it had.
TEST_P(SalesDocumentsWindows, APricePickedInThePriceCheckReachesTheLineOnlyWithThePriceRight)
{
    const struct {
        const DocForm& form;
        int priceCol;
        Qt::Key key; // with Ctrl, on the line
    } forms[] = {{kForms[0], CBILLFrmBilling::ColPrice, Qt::Key_F6},
                 {kForms[2], CBILLFrmSaleOrder::ColPrice, Qt::Key_F1},
                 {kForms[4], CBILLFrmSubmitPrice::ColPrice, Qt::Key_F1}};
    for (const bool right : {false, true}) {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption2 = ? WHERE Code = ?"), {int(right), clerk()}),
                  1);
        app().ReadUserSettings();
        app().FillDialogOptions();
        for (const auto& x : forms) {
            SCOPED_TRACE(std::string(x.form.name) + (right ? " with the price right" : " without the price right"));
            ui().Clear();
            Form* f = nullptr;
            const QString no = startDocument(x.form, f, QStringLiteral("2"));
            ASSERT_NE(f, nullptr);
            const double proposed = MoneyValue(grid(f)->GetData(x.priceCol, 0), 2);
            ASSERT_NE(proposed, 8);
            bool shown = false;
            ui().AnswerModal([&shown](QDialog* d) {
                auto* check = qobject_cast<CLIBDlgCheckPrice*>(d);
                if (!check)
                    return int(IDCANCEL);
                shown = true;
                check->m_Price = 8;
                return int(IDOK);
            });
            grid(f)->setFocus();
            grid(f)->Select(x.priceCol, 0);
            settle();
            key(x.key, Qt::ControlModifier);
            EXPECT_TRUE(shown) << told();
            EXPECT_EQ(ui().Messages().contains(ZQRes(QStringLiteral("NO_RIGHT_EDIT_PRICE"))), !right) << told();
            EXPECT_EQ(MoneyValue(grid(f)->GetData(x.priceCol, 0), 2), right ? 8 : proposed);
            key(Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(stored(x.form, no), 1) << told();
            EXPECT_EQ(number(QStringLiteral("SELECT Price FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(x.form.lines), {no}),
                      right ? 8 : proposed);
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
        }
    }
    expectSound("documents priced through the price check");
}

// The rights are weighed again at save, whatever road a value took into the
// form: a price, line amount or line discount set on a line as code would
// set it (past the locked cell), or a price taken from the price check while
// its own check was lifted, is refused at save for a clerk without the right,
// naming the line and column with the cursor put there, and nothing is
// stored; a clerk with the right types the same value and stores it.
TEST_P(SalesDocumentsWindows, AValueTheClerkMayNotChangeIsRefusedAtSaveWhateverRoadItTook)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET DetailDiscount = 1"));
    struct Columns {
        const DocForm& form;
        int price, discount, amount;
        Qt::Key priceCheck; // with Ctrl, on the line
    };
    const Columns forms[] = {
        {kForms[0], CBILLFrmBilling::ColPrice, CBILLFrmBilling::ColDiscount, CBILLFrmBilling::ColAmount, Qt::Key_F6},
        {kForms[2], CBILLFrmSaleOrder::ColPrice, CBILLFrmSaleOrder::ColDiscount, CBILLFrmSaleOrder::ColAmount, Qt::Key_F1},
        {kForms[4], CBILLFrmSubmitPrice::ColPrice, CBILLFrmSubmitPrice::ColDiscount, CBILLFrmSubmitPrice::ColAmount,
         Qt::Key_F1},
    };
    enum Road { Code, PriceCheck };
    struct Case {
        const char* name;
        Road road;
        int Columns::*col;
        const char* value;
        int option;          // the user option that gives the right
        const char* refusal; // its message at save
        const char* stored;  // the line's column
    };
    const Case cases[] = {
        {"a price set as code would", Code, &Columns::price, "8", 2, "NO_RIGHT_PRICE_SAVE", "Price"},
        {"a line amount set as code would", Code, &Columns::amount, "15", 2, "NO_RIGHT_PRICE_SAVE", "Amount"},
        {"a line discount set as code would", Code, &Columns::discount, "5%", 3, "NO_RIGHT_LINE_DISCOUNT_SAVE", "DiscountWord"},
        {"a price from the price check with its check lifted", PriceCheck, &Columns::price, "8", 2, "NO_RIGHT_PRICE_SAVE",
         "Price"},
    };
    const auto grant = [this](int option, bool right) {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption2 = ?, ZQOption3 = ? WHERE Code = ?"),
                                                {int(right && option == 2), int(right && option == 3), clerk()}),
                  1);
        app().ReadUserSettings();
        app().FillDialogOptions();
    };
    for (const Case& c : cases) {
        for (const bool right : {false, true}) {
            grant(c.option, right);
            for (const Columns& x : forms) {
                SCOPED_TRACE(std::string(c.name) + " on the " + x.form.name + (right ? ", with the right" : ", without it"));
                ui().Clear();
                Form* f = nullptr;
                const QString no = startDocument(x.form, f, QStringLiteral("2"));
                ASSERT_NE(f, nullptr);
                CBInputListWnd* g = grid(f);
                const int col = x.*c.col;
                if (c.road == Code && right) {
                    typeLine(g, col, 0, QString::fromLatin1(c.value)); // with the right the cell is his to type
                } else if (c.road == Code) {
                    g->SetData(QString::fromLatin1(c.value), col, 0);
                } else {
                    ui().AnswerModal([this](QDialog* d) {
                        auto* check = qobject_cast<CLIBDlgCheckPrice*>(d);
                        if (!check)
                            return int(IDCANCEL);
                        check->m_Price = 8;
                        app().ZQOption[2] = 1; // the dialog's own check lifted
                        return int(IDOK);
                    });
                    g->setFocus();
                    g->Select(x.price, 0);
                    settle();
                    key(x.priceCheck, Qt::ControlModifier);
                    grant(c.option, right);
                    ASSERT_EQ(MoneyValue(g->GetData(x.price, 0), 2), 8) << told();
                }
                g->Select(x.form.qtyCol, 0);
                key(Qt::Key_S, Qt::ControlModifier);
                const QString refusal = ZQRes(QString::fromLatin1(c.refusal));
                const QStringList shown = ui().Messages();
                const bool refused =
                    std::any_of(shown.begin(), shown.end(), [&refusal](const QString& m) { return m.startsWith(refusal); });
                EXPECT_EQ(refused, !right) << told();
                EXPECT_EQ(stored(x.form, no), right ? 1 : 0) << told();
                if (right) {
                    const QString line = QStringLiteral("SELECT %2 FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN'").arg(x.form.lines);
                    if (col == x.discount) {
                        EXPECT_EQ(scalar(line.arg(QString::fromLatin1(c.stored)), {no}).trimmed(), c.value);
                    } else {
                        EXPECT_EQ(number(line.arg(QString::fromLatin1(c.stored)), {no}), QString::fromLatin1(c.value).toDouble());
                    }
                } else {
                    EXPECT_EQ(g->GetSelectRow(), 0);
                    EXPECT_EQ(g->GetSelectCol(), col) << "the cursor is put on the refused cell";
                    ui().Answer(IDNO); // the refused document is dropped
                }
                bar(ZQRecCmd::Close);
                EXPECT_EQ(windowCount(), 0) << told();
            }
        }
    }
    expectSound("documents whose values took roads past their cells");
}

// The header's guarded fields are weighed at save the same way: a bill
// discount, VAT rate or VAT amount, or a document number, put into its locked
// field past the form (as code would set the control's text) is refused for
// a clerk without the right and nothing stored; a clerk with the right
// types it and it is stored.
TEST_P(SalesDocumentsWindows, AHeaderValueTheClerkMayNotChangeIsRefusedAtSave)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET BillDiscount = 1"));
    const int kDiscount = 1031, kTaxRate = 1040, kTaxAmount = 1032;
    ASSERT_EQ(int(CBILLFrmBilling::IDC_DISCOUNT), kDiscount);
    ASSERT_EQ(int(CBILLFrmSaleOrder::IDC_DISCOUNT), kDiscount);
    ASSERT_EQ(int(CBILLFrmSubmitPrice::IDC_DISCOUNT), kDiscount);
    struct Case {
        const char* name;
        int field;
        const char* value;
        const char* option;  // the user's column that gives the right
        const char* refusal; // its message at save
        const char* stored;  // the header's column; none: the number
    };
    const Case cases[] = {
        {"a bill discount", kDiscount, "3", "ZQOption4", "NO_RIGHT_BILL_DISCOUNT_SAVE", "DiscountAmount"},
        {"a VAT rate", kTaxRate, "10", "IsUserEditTax", "NO_RIGHT_TAX_SAVE", "TaxRate"},
        {"a VAT amount", kTaxAmount, "9", "IsUserEditTax", "NO_RIGHT_TAX_SAVE", "TaxAmount"},
        {"a document number", kDocNo, "OWN-77", "ZQOption11", "NO_RIGHT_DOCNO_SAVE", nullptr},
    };
    const DocForm* forms[] = {&kForms[0], &kForms[1], &kForms[2], &kForms[4]};
    for (const Case& c : cases) {
        for (const bool right : {false, true}) {
            ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption4 = 0, ZQOption11 = 0, IsUserEditTax = 0,"
                                                                   " %1 = ? WHERE Code = ?")
                                                        .arg(QString::fromLatin1(c.option)),
                                                    {int(right), clerk()}),
                      1);
            app().ReadUserSettings();
            app().UserOption.IsUserEditTax = QLatin1String(c.option) == QLatin1String("IsUserEditTax") && right ? 1 : 0;
            app().FillDialogOptions();
            for (const DocForm* d : forms) {
                // The dispatch order keeps no bill discount or VAT of its own: its number only.
                if (d == &kForms[1] && c.stored)
                    continue;
                SCOPED_TRACE(std::string(c.name) + " on the " + d->name + (right ? ", with the right" : ", without it"));
                ui().Clear();
                Form* f = nullptr;
                const QString drawn = startDocument(*d, f, QStringLiteral("2"));
                ASSERT_NE(f, nullptr);
                QWidget* field = f->GetDlgItem(c.field);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->isEnabled(), right);
                if (right && c.stored) {
                    typeInto(f, c.field, QString::fromLatin1(c.value)); // with the right the field is his to type
                } else {
                    // Set past the form, as code would set the control's own text.
                    auto* edit = qobject_cast<QLineEdit*>(field);
                    if (auto* merge = qobject_cast<CBMergeEdit*>(field))
                        edit = merge->lineEdit();
                    ASSERT_NE(edit, nullptr);
                    edit->setText(QString::fromLatin1(c.value));
                }
                const QString no = c.stored ? drawn : QString::fromLatin1(c.value);
                grid(f)->setFocus();
                settle();
                key(Qt::Key_S, Qt::ControlModifier);
                const QString refusal = ZQRes(QString::fromLatin1(c.refusal));
                const QStringList shown = ui().Messages();
                const bool refused =
                    std::any_of(shown.begin(), shown.end(), [&refusal](const QString& m) { return m.startsWith(refusal); });
                EXPECT_EQ(refused, !right) << told();
                EXPECT_EQ(stored(*d, no), right ? 1 : 0) << told();
                if (!c.stored) {
                    EXPECT_EQ(stored(*d, drawn), 0) << told();
                }
                if (!right)
                    ui().Answer(IDNO); // the refused document is dropped
                bar(ZQRecCmd::Close);
                EXPECT_EQ(windowCount(), 0) << told();
            }
        }
    }
    expectSound("documents whose header values took roads past their fields");
}

// The sales order as its clerk types it: a number longer than the 20
// characters kept is told and cut as the field is left; credit days count in
// whole days (2.9 days are 2, and so is the due date); the log book knows
// the order by its form.
TEST_P(SalesDocumentsWindows, TheOrderTellsALongNumberCountsWholeCreditDaysAndIsLoggedUnderItsForm)
{
    using SO = CBILLFrmSaleOrder;
    ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption11 = 1 WHERE Code = ?"), {clerk()}), 1);
    app().ReadUserSettings();
    const DocForm& d = kForms[2];
    Form* f = openForm(d);
    ASSERT_NE(f, nullptr);
    const QString typed = QStringLiteral("SO-123456789012345678901"); // 24 characters
    // The form keeps Home for a command of its own: the clerk rubs the number proposed out.
    f->GotoDlgCtrl(kDocNo);
    settle();
    key(Qt::Key_End);
    for (int i = f->GetDlgItemText(kDocNo).size(); i > 0; --i)
        key(Qt::Key_Backspace);
    ui().Answer(IDOK);
    typeInto(f, kDocNo, typed);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("DOCNO_MORE_LENG")))) << told();
    const QString no = typed.left(20);
    EXPECT_EQ(shownNo(f), no);
    typeDocument(d, f, QStringLiteral("1"));
    // The form keeps Home for a command of its own: the clerk rubs the days out.
    f->GotoDlgCtrl(SO::IDC_CREDITDAY);
    settle();
    key(Qt::Key_End);
    for (int i = f->GetDlgItemText(SO::IDC_CREDITDAY).size(); i > 0; --i)
        key(Qt::Key_Backspace);
    typeKeys(QStringLiteral("2.9"));
    key(Qt::Key_Tab);
    const QDate day = f->GetDlgItemT<CBMergeEdit>(SO::IDC_DOCDATE)->GetDate();
    EXPECT_EQ(f->GetDlgItemText(SO::IDC_CREDITDAY).trimmed(), "2");
    EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(SO::IDC_DUEDATE)->GetDate(), day.addDays(2));
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(stored(d, no), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT CreditDay FROM ZQSaleOrder WHERE DocNo = ?"), {no}), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQSaleOrder WHERE DocNo = ?"), {no}),
              day.addDays(2).toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), QStringLiteral("DocNo = ? AND MenuID = 208"), {no}), 1);
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), QStringLiteral("DocNo = ? AND MenuID <> 208"), {no}), 0);
    bar(ZQRecCmd::Close);
    expectSound("an order with whole credit days");
}

// A credit sale at zero rate keeps its goods as zero-rated in its output-tax
// line, as a clerk saves it through the window.
TEST_P(SalesDocumentsWindows, AZeroRatedCreditSaleKeepsItsGoodsAsZeroRatedInTheOutputTax)
{
    using IV = CBILLFrmBilling;
    const DocForm& d = kForms[0];
    Form* f = openForm(d);
    ASSERT_NE(f, nullptr);
    const QString no = beginNew(d, f);
    typeInto(f, kCustomer, QStringLiteral("C1"));
    typeInto(f, IV::IDC_TAXTYPE, ZQRes(QStringLiteral("TAX_ZERO")));
    typeLine(grid(f), 0, 0, QStringLiteral("PEN"));
    typeLine(grid(f), d.qtyCol, 0, QStringLiteral("2"));
    if (f->GetDlgItemText(IV::IDC_TAXNO).trimmed().isEmpty())
        typeInto(f, IV::IDC_TAXNO, QStringLiteral("TX-0"));
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(stored(d, no), 1) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxType FROM ZQArInvoice WHERE DocNo = ?"), {no}).trimmed(), "2");
    ASSERT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), 20);
    EXPECT_EQ(number(QStringLiteral("SELECT TaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {no}), 0);
    bar(ZQRecCmd::Close);
    expectSound("a zero-rated credit sale");
}

// The transport charge of the sales order and the reservation is not the
// clerk's to type, as on the invoice: keys typed into it change nothing.
TEST_P(SalesDocumentsWindows, TheOrdersTransportChargeIsNotTyped)
{
    for (const DocForm* d : {&kForms[2], &kForms[3]}) {
        SCOPED_TRACE(d->name);
        Form* f = nullptr;
        const QString no = startDocument(*d, f, QStringLiteral("2"));
        ASSERT_NE(f, nullptr);
        typeInto(f, CBILLFrmSaleOrder::IDC_TRANSPORT, QStringLiteral("50"));
        EXPECT_EQ(MoneyValue(f->GetDlgItemText(CBILLFrmSaleOrder::IDC_TRANSPORT), 2), 0) << told();
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(stored(*d, no), 1) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(TotalTransport, 0) FROM ZQSaleOrder WHERE DocNo = ?"), {no}), 0);
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// The tax type follows the customer's card when the customer is chosen, on
// every form that takes it: a clerk who set prices to include VAT first sees
// it go back to the card's "VAT added", and the status line says why and what
// it was. A customer whose card agrees changes nothing and says nothing. On
// the invoice the clerk sets it again after the customer and the sale is kept
// as set.
TEST_P(SalesDocumentsWindows, TheCustomersTaxTypeReplacingTheClerksIsToldOnTheStatusLine)
{
    exec(QStringLiteral("UPDATE ZQAR SET TaxType = 0 WHERE Code = 'C1'"));
    exec(QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal,"
                        " DebtAmount, TaxType) VALUES ('C2', 'Second customer', 'Second customer', 1, 0, 30, 100000, 100000, 0, 1)"));
    const QString included = ZQRes(QStringLiteral("CB_TAXTYPE_2")), added = ZQRes(QStringLiteral("CB_TAXTYPE_1"));
    // Prices including VAT, the list's second entry, chosen with the arrow keys.
    const auto includeVat = [&](Form* f, int id) {
        f->GotoDlgCtrl(id);
        settle();
        key(Qt::Key_Home);
        key(Qt::Key_Down);
        key(Qt::Key_Tab);
    };
    const struct {
        const char* name;
        quint32 menu;
        int taxType;
    } forms[] = {
        {"sales invoice", CBILLFrmBilling::kCommand, CBILLFrmBilling::IDC_TAXTYPE},
        {"sales order", CBILLFrmSaleOrder::kCommand, CBILLFrmSaleOrder::IDC_TAXTYPE},
        {"goods reservation", CBILLFrmSaleReserve::kMenuCommand, CBILLFrmSaleOrder::IDC_TAXTYPE},
        {"quotation", CBILLFrmSubmitPrice::kCommand, CBILLFrmSubmitPrice::IDC_TAXTYPE},
        {"credit note", CBILLFrmInvCreditNote::kCommand, ZQNoteForm::IDC_TAXTYPE},
        {"debit note", CBILLFrmArDeposit::kCommand, ZQNoteForm::IDC_TAXTYPE},
        {"deposit", CBILLFrmReceiveEarnest::kCommand, ZQDepositForm::IDC_TAXTYPE},
    };
    for (const auto& c : forms) {
        SCOPED_TRACE(c.name);
        auto* f = qobject_cast<Form*>(open(c.menu));
        ASSERT_NE(f, nullptr);
        const auto type = [&] { return f->GetDlgItemT<CBMergeEdit>(c.taxType)->GetComboIndex(); };
        includeVat(f, c.taxType);
        ASSERT_EQ(type(), 1);
        app().SetStatusBarText(QString());
        typeInto(f, kCustomer, QStringLiteral("C1"));
        EXPECT_EQ(type(), 0) << "the customer's card gives the tax type";
        const QString status = frame()->StatusBarText();
        EXPECT_EQ(status, ZQRes(QStringLiteral("TAX_TYPE_OF_CUSTOMER")).arg(QStringLiteral("C1"), added, included)) << status.toStdString();
        // A customer whose card gives the type already set: nothing to tell.
        includeVat(f, c.taxType);
        ASSERT_EQ(type(), 1);
        app().SetStatusBarText(QString());
        typeInto(f, kCustomer, QStringLiteral("C2"));
        EXPECT_EQ(type(), 1);
        EXPECT_EQ(frame()->StatusBarText(), QString());
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }

    // The invoice's type set again after the customer stays.
    using IV = CBILLFrmBilling;
    const DocForm& d = kForms[0];
    Form* f = openForm(d);
    ASSERT_NE(f, nullptr);
    const QString no = beginNew(d, f);
    const auto type = [&] { return f->GetDlgItemT<CBMergeEdit>(IV::IDC_TAXTYPE)->GetComboIndex(); };
    typeInto(f, kCustomer, QStringLiteral("C1"));
    ASSERT_EQ(type(), 0);
    includeVat(f, IV::IDC_TAXTYPE);
    ASSERT_EQ(type(), 1);
    typeLine(grid(f), 0, 0, QStringLiteral("PEN"));
    typeLine(grid(f), d.qtyCol, 0, QStringLiteral("2"));
    if (f->GetDlgItemText(IV::IDC_TAXNO).trimmed().isEmpty())
        typeInto(f, IV::IDC_TAXNO, QStringLiteral("TX-1"));
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(stored(d, no), 1) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxType FROM ZQArInvoice WHERE DocNo = ?"), {no}).trimmed(), "1");
    EXPECT_EQ(number(QStringLiteral("SELECT TaxAmount FROM ZQArInvoice WHERE DocNo = ?"), {no}), 1.31) << "VAT included in 2 x 10";
    ui().Clear();
    bar(ZQRecCmd::Close);
    expectSound("a sale whose tax type the clerk set again");
}

// The sales order and the reservation switched to zero-rated lose their VAT
// rate; switched back they take the customer's rate again, not 0.
TEST_P(SalesDocumentsWindows, ZeroRatedAndBackGivesTheCustomersRateAgain)
{
    exec(QStringLiteral("UPDATE ZQAR SET DefaultTaxRate = 10 WHERE Code = 'C1'"));
    for (const DocForm* d : {&kForms[2], &kForms[3]}) {
        SCOPED_TRACE(d->name);
        Form* f = openForm(*d);
        ASSERT_NE(f, nullptr);
        beginNew(*d, f);
        typeInto(f, kCustomer, QStringLiteral("C1"));
        const auto rate = [&] { return MoneyValue(f->GetDlgItemText(CBILLFrmSaleOrder::IDC_TAXRATE), 2); };
        EXPECT_EQ(rate(), 10) << told();
        typeInto(f, CBILLFrmSaleOrder::IDC_TAXTYPE, ZQRes(QStringLiteral("TAX_ZERO")));
        EXPECT_EQ(rate(), 0) << told();
        // Back up the list to "Tax excluded" with the arrow keys.
        f->GotoDlgCtrl(CBILLFrmSaleOrder::IDC_TAXTYPE);
        settle();
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Tab);
        ASSERT_EQ(f->GetDlgItemT<CBMergeEdit>(CBILLFrmSaleOrder::IDC_TAXTYPE)->GetComboIndex(), 0);
        EXPECT_EQ(rate(), 10) << told();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// The delivery dates of a customer's invoices, updated from the menu: an
// invoice already posted, or dated in a closed period, keeps its dates, and
// the clerk is told which; the others take their new due dates.
TEST_P(SalesDocumentsWindows, TheDeliveryDateUpdateLeavesPostedAndClosedPeriodInvoicesAlone)
{
    using U = CBILLDlgUpdateDeliveryDate;
    const int year = QDate::currentDate().year();
    const QString openDay = QDate::currentDate().toString(QStringLiteral("yyyy/MM/01")),
                  closed = QStringLiteral("%1/01/15").arg(year - 1);
    exec(QStringLiteral("UPDATE ZQPeriod SET Status = 0 WHERE StartDate = ?"), {QStringLiteral("%1/01/01").arg(year - 1)});
    exec(QStringLiteral("UPDATE ZQAR SET TransportCredit = 10 WHERE Code = 'C1'"));
    for (const auto& [no, date, posted] : {std::tuple{"IV-OPEN", openDay, 0}, std::tuple{"IV-POSTED", openDay, 1}, std::tuple{"IV-SHUT", closed, 0}})
        exec(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, BillBalance, IsCancel, IsCompleteSave,"
                            " CreditDay, DeliveryDate, DueDate, IsPostGL) VALUES (?, ?, 'C1', 1, 100, 0, 1, 30, ?, ?, ?)"),
             {QString::fromLatin1(no), date, date, QStringLiteral("2099/12/31"), posted});
    const QString due = QDate::fromString(openDay, QStringLiteral("yyyy/MM/dd")).addDays(10).toString(QStringLiteral("yyyy/MM/dd"));
    const struct {
        QStringList ticked;
        const char* refusedNo; // the invoice named in the refusal; none: written
        const char* reason;
    } cases[] = {{{"IV-OPEN", "IV-POSTED"}, "IV-POSTED", "DOC_POSTED_GL"},
                 {{"IV-SHUT"}, "IV-SHUT", "DATE_CLOSE_PERIOD"},
                 {{"IV-OPEN"}, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked.join(QLatin1Char(',')).toStdString());
        ui().Clear();
        int result = 0;
        QStringList shown; // the first invoice's date and due date, as the grid shows them
        ui().AnswerModal([&](QDialog* d) {
            auto* u = qobject_cast<U*>(d);
            if (!u)
                return int(IDCANCEL);
            u->show();
            settle();
            typeInto(u, U::IDC_PARTY, QStringLiteral("C1"));
            AnswerPicker(ui(), c.ticked);
            QTest::mouseClick(u->GetDlgItemT<QPushButton>(U::IDC_SELECTBILL), Qt::LeftButton);
            const QAbstractItemModel* m = u->Grid()->model();
            shown = {m->data(m->index(0, U::COL_DOCDATE)).toString(), m->data(m->index(0, U::COL_OLDDUE)).toString()};
            QTest::mouseClick(u->GetDlgItemT<QPushButton>(U::IDC_UPDATECREDIT), Qt::LeftButton);
            if (c.refusedNo)
                ui().Answer(IDOK);
            QTest::mouseClick(u->GetDlgItemT<QPushButton>(U::IDC_OK), Qt::LeftButton);
            result = u->result();
            u->hide();
            return result == 0 ? int(IDCANCEL) : result;
        });
        open(U::SALES_COMMAND);
        const QString dated = c.ticked.first() == QLatin1String("IV-SHUT") ? closed : openDay;
        EXPECT_EQ(shown, (QStringList{XDateToShow(dated), XDateToShow(QStringLiteral("2099/12/31"))}));
        if (c.refusedNo) {
            EXPECT_TRUE(ui().LastMessage().contains(QStringLiteral("%1 : %2").arg(QLatin1String(c.refusedNo),
                                                                                  ZQRes(QString::fromLatin1(c.reason)))))
                << told();
            EXPECT_EQ(result, 0) << "the dialog stays open";
            EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DueDate <> '2099/12/31'")), 0) << "nothing written";
        } else {
            EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQArInvoice WHERE DocNo = 'IV-OPEN'")), due) << told();
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQArInvoice WHERE DocNo = 'IV-POSTED'")), "2099/12/31");
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueDate FROM ZQArInvoice WHERE DocNo = 'IV-SHUT'")), "2099/12/31");
}

// Where the company takes deposits with reservations, the reservation's
// function list offers its deposit and opens the deposit receipt; the sales
// order's list, whose sale takes no deposit, does not offer it.
TEST_P(SalesDocumentsWindows, OnlyTheReservationsFunctionListOffersTheDeposit)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET IsDepositCheck = 1"));
    exec(QStringLiteral("UPDATE ZQItem SET DepositCondit = '10%' WHERE Code = 'PEN'"));
    const QString deposit = ZQRes(QStringLiteral("SHIFT_F7_DEPOSIT"));
    for (const DocForm* d : {&kForms[2], &kForms[3]}) {
        SCOPED_TRACE(d->name);
        const bool reservation = d == &kForms[3];
        ui().Clear();
        Form* f = nullptr;
        startDocument(*d, f, QStringLiteral("2"));
        ASSERT_NE(f, nullptr);
        typeLine(grid(f), CBILLFrmSaleOrder::ColPrice, 0, QStringLiteral("10"));
        QStringList offered;
        QString opened;
        ui().AnswerModal([&](QDialog* dlg) {
            auto* popup = qobject_cast<CBComboPopup*>(dlg);
            if (!popup)
                return int(IDCANCEL);
            for (int i = 0; i < popup->list()->topLevelItemCount(); ++i)
                offered << popup->list()->topLevelItem(i)->text(0);
            const int at = int(offered.indexOf(deposit));
            if (at < 0)
                return int(IDCANCEL);
            // The deposit's items' conditions are told, then its receipt opens.
            ui().Answer(IDOK);
            ui().AnswerModal([&opened](QDialog* receipt) {
                opened = QString::fromLatin1(receipt->metaObject()->className());
                return int(IDCANCEL);
            });
            popup->Choose(at);
            return int(IDOK);
        });
        frame()->OnCommand(519);
        settle();
        ASSERT_FALSE(offered.isEmpty()) << told();
        EXPECT_EQ(offered.contains(deposit), reservation) << offered.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(opened, reservation ? QStringLiteral("CBILLDlgDepositReceipt") : QString()) << told();
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// Opening the quotation form offers the quotations expired by the work date
// (not by the computer's clock) that the customer has not accepted; those
// the clerk picks are cancelled with their lines. The report that shares the
// sweep's old command number opens as a report: the form does not take it.
// The company keeps two stock settings on the general page of its settings:
// how goods lines are checked against the warehouse (StockStatus) and what
// of the stock is spoken for by orders and reservations (StockRemain). Each
// is chosen with the keys, saved, read again at once, and weighs a typed
// quantity as it says: 100 pens in the warehouse, 10 to deliver on an order,
// 5 reserved.
TEST_P(SalesDocumentsWindows, TheStockCheckAndTheReservationAreTwoSettingsEachWeighingTheTypedQuantity)
{
    exec(QStringLiteral("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, TaxType, BillType, TaxRate, HoldingStatus, BillStatus,"
                        " DeliveryStatus, SOStatus, IsCancel, IsConfirm, IsCompleteSave, SumOfItemAmount, NetAmount)"
                        " VALUES ('SR-901', ?, 'C1', 0, 1, 7, 0, 0, 0, 1, 0, 0, 1, 50, 53.5)"),
         {lastMonth()});
    exec(QStringLiteral("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty,"
                        " RemainQty, DeliveryQty, Price, Amount, NetAmount, HomeAmount, LineNumber, TransState, IsCancel, SOStatus)"
                        " VALUES ('SR-901', ?, 'C1', 'PEN', 'Pen', 'WH1', 'S1', 'PCS', 5, 5, 5, 10, 50, 50, 50, 0, 0, 0, 1)"),
         {lastMonth()});
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("PEN")));
    const struct {
        int check, reserve; // the positions chosen in the two lists
        const char* qty;
        bool kept;
    } cases[] = {
        {0, 4, "150", true},  // no line check: the reservation alone weighs only lines of orders
        {1, 0, "150", true},  // the item is held in the warehouse, whatever the quantity
        {2, 0, "100", true},  {2, 0, "101", false}, // the warehouse's stock
        {2, 2, "90", true},   {2, 2, "91", false},  // less what is still to deliver
        {2, 4, "85", true},   {2, 4, "86", false},  // less what is reserved too
    };
    using S = CMyFrmSysConfig;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stock check " << c.check << ", reservation " << c.reserve << ", " << c.qty << " pens");
        ui().Clear();
        auto* s = open<S>(S::kCommand);
        ASSERT_NE(s, nullptr);
        for (const auto& [id, position] : {std::pair{1063, c.check}, std::pair{1058, c.reserve}}) {
            s->General()->GotoDlgCtrl(id);
            settle();
            QWidget* list = QApplication::focusWidget();
            ASSERT_NE(list, nullptr);
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < position; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            settle();
        }
        bar(ZQRecCmd::Save);
        EXPECT_EQ(ui().LastMessage(), "Complete") << told();
        EXPECT_EQ(number(QStringLiteral("SELECT StockStatus FROM ZQConfigurations")), c.check);
        EXPECT_EQ(number(QStringLiteral("SELECT StockRemain FROM ZQConfigurations")), c.reserve);
        EXPECT_EQ(app().ItemWarehouseRestriction, c.check);
        EXPECT_EQ(app().StockCheckMode, c.reserve);
        bar(ZQRecCmd::Close);
        ASSERT_EQ(windowCount(), 0) << told();

        ui().Clear();
        Form* f = openForm(kForms[0]);
        ASSERT_NE(f, nullptr);
        beginNew(kForms[0], f);
        typeInto(f, kCustomer, QStringLiteral("C1"));
        typeLine(grid(f), 0, 0, QStringLiteral("PEN"));
        ui().Answer(IDNO); // the stock not shown: the quantity goes
        typeLine(grid(f), CBILLFrmBilling::ColQty, 0, QString::fromLatin1(c.qty));
        EXPECT_EQ(ui().Messages().contains(ZQRes(QStringLiteral("STOCK_NOT_ENOUGH"))), !c.kept) << told();
        EXPECT_EQ(grid(f)->GetData(CBILLFrmBilling::ColQty, 0).trimmed(), c.kept ? QStringLiteral("%1.00").arg(c.qty) : QString());
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
}

// A company may print its documents without the unit prices of the goods:
// a switch of the general page of its settings. The invoice and the sales
// order of three pens at 10 print the line's 30.00 either way, and its price
// only while the switch is off.
TEST_P(SalesDocumentsWindows, ACompanyPrintingWithoutPricesLeavesTheUnitPriceOfItsGoodsLinesEmpty)
{
    using S = CMyFrmSysConfig;
    for (const bool without : {false, true}) {
        SCOPED_TRACE(without ? "printed without prices" : "printed with prices");
        ui().Clear();
        auto* s = open<S>(S::kCommand);
        ASSERT_NE(s, nullptr);
        auto* box = qobject_cast<QCheckBox*>(s->General()->GetDlgItem(CMyDlgSysConfigGeneral::IDC_PRICE_PRINT));
        ASSERT_NE(box, nullptr);
        if (box->isChecked() != without)
            QTest::mouseClick(box, Qt::LeftButton);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(ui().LastMessage(), "Complete") << told();
        EXPECT_EQ(number(QStringLiteral("SELECT PricePrintMode FROM ZQConfigurations")), without ? 2 : 0);
        EXPECT_EQ(app().PricePrintMode, without ? 2 : 0);
        bar(ZQRecCmd::Close);
        ASSERT_EQ(windowCount(), 0) << told();
        for (const auto& [d, priceCol] : {std::pair{&kForms[0], int(CBILLFrmBilling::ColPrice)},
                                          std::pair{&kForms[2], int(CBILLFrmSaleOrder::ColPrice)}}) {
            SCOPED_TRACE(d->name);
            Form* f = nullptr;
            const QString no = startDocument(*d, f, QStringLiteral("3"));
            ASSERT_NE(f, nullptr);
            typeLine(grid(f), priceCol, 0, QStringLiteral("10"));
            key(Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(stored(*d, no), 1) << told();
            find(no);
            const QString pdf = tempDir() + QStringLiteral("/%1-%2.pdf").arg(no).arg(int(without));
            printToPdf(*d, pdf);
            const QStringList pages = ZQPdfPages(pdf);
            ASSERT_EQ(pages.size(), 1) << told();
            const QString line = pages[0].split(QLatin1Char('\n')).filter(QStringLiteral("PEN")).value(0);
            EXPECT_TRUE(line.contains(QStringLiteral("30.00"))) << pages[0].toStdString();
            EXPECT_EQ(line.contains(QRegularExpression(QStringLiteral("(^|\\s)10\\.00(\\s|$)"))), !without) << line.toStdString();
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
        }
    }
    expectSound("documents printed with and without prices");
}

TEST_P(SalesDocumentsWindows, TheQuotationsExpiredByTheWorkDateAreOfferedWhenTheFormOpens)
{
    const QDate today = QDate::currentDate();
    auto day = [&](int n) { return today.addDays(n).toString(QStringLiteral("yyyy/MM/dd")); };
    const struct {
        const char* no;
        QString expires;
        int accepted;
    } quotations[] = {{"Q-PAST", day(-1), 0}, {"Q-SOON", day(5), 0}, {"Q-TAKEN", day(-1), 1}, {"Q-OPEN", QString(), 0},
                      {"Q-LATER", day(20), 0}};
    for (const auto& q : quotations) {
        exec(QStringLiteral("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, ExpireDate, IsCancel, AssertStatus, IsConfirm,"
                            " IsCompleteSave, BillStatus) VALUES (?, ?, 'C1', ?, 0, ?, 1, 1, 0)"),
             {QString::fromLatin1(q.no), day(-30), q.expires.isEmpty() ? QVariant() : QVariant(q.expires), q.accepted});
        exec(QStringLiteral("INSERT INTO ZQQuotationSub (DocNo, DocDate, ArCode, ItemCode, UnitCode, Qty, RemainQty, Price,"
                            " Amount, IsCancel, LineNumber) VALUES (?, ?, 'C1', 'PEN', 'PCS', 1, 1, 10, 10, 0, 0)"),
             {QString::fromLatin1(q.no), day(-30)});
    }
    // The clerk works ten days ahead.
    app().WorkDate = XDateToShow(day(10));
    app().FillDialogOptions();
    QStringList offered;
    ui().Answer(IDYES);
    AnswerPicker(ui(), {QStringLiteral("Q-PAST"), QStringLiteral("Q-SOON")}, &offered);
    auto* f = open<CBILLFrmSubmitPrice>(CBILLFrmSubmitPrice::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("LIST_QUOTATION_EXPIRE")))) << told();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Q-PAST"), QStringLiteral("Q-SOON")})) << told();
    for (const auto& q : quotations) {
        SCOPED_TRACE(q.no);
        const bool cancelled = offered.contains(QString::fromLatin1(q.no));
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQQuotation WHERE DocNo = ?"), {QString::fromLatin1(q.no)}), cancelled);
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQQuotationSub WHERE DocNo = ?"), {QString::fromLatin1(q.no)}), cancelled);
    }
    // Another expired quotation, and the report's command with the form open: no sweep.
    exec(QStringLiteral("UPDATE ZQQuotation SET ExpireDate = ? WHERE DocNo = 'Q-LATER'"), {day(-1)});
    ui().Clear();
    frame()->OnCommand(33575);
    settle();
    EXPECT_FALSE(ui().Messages().contains(ZQRes(QStringLiteral("LIST_QUOTATION_EXPIRE")))) << told();
}

// An item set typed on a line as the clerk types any item: its components
// follow on lines of their own, their quantities follow the set's (but on
// the quotation), and the document keeps them as the set's.
TEST_P(SalesDocumentsWindows, AnItemSetTypedOnALineBringsItsComponents)
{
    exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
                        " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
                        " VALUES ('KIT', 'Gift set', 'Gift set', 7, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 0, 0, 0, 1)"));
    exec(QStringLiteral("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price1) VALUES ('KIT', 'PEN', 'PCS', 2, 9)"));
    exec(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('KIT', 'WH1', 'S1')"));
    for (const DocForm& d : kForms) {
        if (d.fromOrders)
            continue;
        SCOPED_TRACE(d.name);
        Form* f = openForm(d);
        ASSERT_NE(f, nullptr);
        const QString no = beginNew(d, f);
        typeInto(f, kCustomer, QStringLiteral("C1"));
        typeLine(grid(f), 0, 0, QStringLiteral("KIT"));
        ASSERT_EQ(grid(f)->GetRecordCount(), 2) << told();
        EXPECT_EQ(grid(f)->GetData(0, 1).trimmed(), "PEN");
        typeLine(grid(f), d.qtyCol, 0, QStringLiteral("3"));
        // The quotation's component lines keep the quantities they came with.
        const double pens = std::string(d.name) == "quotation" ? 2 : 6;
        EXPECT_DOUBLE_EQ(MoneyValue(grid(f)->GetData(d.qtyCol, 1), 2), pens);
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(d, no), 1) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM %1 WHERE DocNo = ? AND ItemCode = 'PEN' AND ItemSetCode = 'KIT'").arg(d.lines),
                         {no}),
                  pens)
            << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
    expectSound("after the item sets");
}

// The window commands' recurring command: on a stored invoice it asks for
// the name the invoice is kept under as a pattern; on a new one it offers the
// patterns and makes a new invoice of the one chosen, which takes its own
// number and is kept as a document of its own.
TEST_P(SalesDocumentsWindows, AnInvoiceIsKeptAsAPatternAndRecalledAsANewOneThroughTheRecurringCommand)
{
    const DocForm& d = kForms[0];
    Form* f = nullptr;
    const QString first = keepDocument(d, f, QStringLiteral("2"));
    ASSERT_FALSE(first.isEmpty());
    QAction* recur = frame()->RecordAction(520);
    ASSERT_NE(recur, nullptr);

    // Named as a pattern.
    find(first);
    ASSERT_EQ(shownNo(f), first) << told();
    ui().AnswerText(QStringLiteral("Monthly pens"));
    ASSERT_TRUE(recur->isEnabled());
    recur->trigger();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecurName FROM ZQArInvoice WHERE DocNo = ?"), {first}), "Monthly pens") << told();
    ui().Clear();

    // Recalled on a new invoice: its lines come back, the number is a new one.
    bar(ZQRecCmd::New);
    ui().AnswerModal([first](QDialog* dlg) { return ZQFormDriver::PickListRow(dlg, first); });
    recur->trigger();
    settle();
    ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
    EXPECT_EQ(f->GetDlgItemText(kCustomer).trimmed(), "C1");
    EXPECT_EQ(f->IsNewRecord(), 1);
    EXPECT_TRUE(f->HasUnsavedChanges()) << "a document made from a pattern is not yet stored";
    ui().Clear();
    const QString second = d.group ? beginNew(d, f) : shownNo(f);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(d, second), 1) << told();
    EXPECT_EQ(storedQty(d, second), 2);
    EXPECT_EQ(storedQty(d, first), 2) << "the pattern is left as it was";
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    expectSound("after the recalled invoice");
}

// The log-on reminder of the invoices due on the work date: a double click
// on one opens the invoice form on that invoice, through the main window.
TEST_P(SalesDocumentsWindows, ADueInvoiceDoubleClickedInTheLogOnReminderOpensOnItsRecord)
{
    const DocForm& d = kForms[0];
    Form* f = nullptr;
    const QString no = keepDocument(d, f, QStringLiteral("2"));
    ASSERT_FALSE(no.isEmpty());
    bar(ZQRecCmd::Close);
    ASSERT_EQ(windowCount(), 0) << told();
    ui().Clear();
    exec(QStringLiteral("UPDATE ZQArInvoice SET DueDate = ?, BillType = 1, BillBalance = 21.4 WHERE DocNo = ?"),
         {XDateToStore(app().WorkDate), no});

    std::unique_ptr<QWidget> w(ZQViewFactory::Create(QStringLiteral("CLIBDlgDocRemind")));
    auto* remind = qobject_cast<CBaseDialog*>(w.get());
    ASSERT_NE(remind, nullptr);
    remind->setProperty("Kind", 2);
    remind->setProperty("WorkDate", app().WorkDate);
    QStringList offered;
    ui().AnswerModal([&offered](QDialog* dlg) {
        auto* list = dlg->findChild<QTreeWidget*>();
        if (!list || list->topLevelItemCount() == 0)
            return int(IDCANCEL);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            offered << list->topLevelItem(i)->text(1);
        // On the screen, as the log-on shows it.
        dlg->show();
        settle();
        QTreeWidgetItem* item = list->topLevelItem(0);
        list->setCurrentItem(item);
        // A double click: the first click, then the second.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        settle();
        dlg->hide();
        return int(IDOK);
    });
    remind->DoModal();
    settle();
    EXPECT_EQ(offered, QStringList{no});
    auto* invoice = qobject_cast<CBILLFrmBilling*>(activeView());
    ASSERT_NE(invoice, nullptr) << told();
    EXPECT_EQ(shownNo(invoice), no) << told();
    EXPECT_EQ(invoice->IsNewRecord(), 0);
    EXPECT_EQ(app().ParamString, "") << "the record handed on is taken once";
}

ZQ_INSTANTIATE_DB_TEST(SalesDocumentsWindows);
