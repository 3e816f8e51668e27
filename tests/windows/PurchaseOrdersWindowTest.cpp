// Buying as the clerks of the purchasing office work it, through the main
// window: requisitions, their approval, price inquiries and price tables,
// purchase orders (typed, approved in a batch or made automatically from an
// approval), the cancellation of open order lines and goods receipts. Each
// form is opened from the menu, typed into with keys, saved, found, printed,
// cancelled and removed through the record bar and the keys, its questions
// answered through the scripted gateway; then the rows are read back and the
// books checked against their rebuild.

#include "CBInputListWnd.h"
#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CLIBDlgDiscount.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgSysConfigGeneral.h"
#include "CMyFrmSysConfig.h"
#include "CPODlgSetDetailDocument.h"
#include "CPOFrmAdjGRStatus.h"
#include "CPOFrmApprovePurchase.h"
#include "CPOFrmApprovePurchaseOrder.h"
#include "CPOFrmCancelPoSoView.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInquirePrice.h"
#include "CPOFrmPOProcess.h"
#include "CPOFrmPriceCondition.h"
#include "CPOFrmPurchaseOrder.h"
#include "CPOFrmStkRequset.h"
#include "CZQSWinApp.h"
#include "ZQDocSettings.h"
#include "ZQFormDriver.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QCheckBox>
#include <QDate>
#include <QRegularExpression>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")); }

class PurchaseOrderWindows;

// A document form of the group as the table of the cycle drives it.
struct DocForm {
    const char* name;
    quint32 command;
    const char* header; // the document's table
    const char* lines;  // and its lines' table
    // Types a new document (the n-th of the test) into the form just begun,
    // as little as it needs to be stored; its number.
    std::function<QString(PurchaseOrderWindows&, CMyBaseDBFormView*, int n)> key;
    // Types a change of what a stored document keeps: the control and the text.
    int changeControl;
    const char* changedColumn; // the header's column it is stored in
    // The bar of a new document and of a stored one.
    std::string newBar, storedBar;
    bool cancels; // Ctrl+F5 cancels a stored document
};

class PurchaseOrderWindows : public ZQWindowTest {
public:
    // The clerk's hands, for the typing steps of the table.
    using ZQWindowTest::key;
    using ZQWindowTest::told;
    using ZQWindowTest::typeInto;
    using ZQWindowTest::ui;

    // --- the clerk's hands, for the buying forms ---
    // Draws the form's next number with the number button; with document
    // groups, the first group is chosen.
    // The document number field: its id names its edit, the number button sits beside it.
    static CBRunningEdit* numberField(CBaseFormView* f, int id = 1023)
    {
        QWidget* edit = f->GetDlgItem(id);
        auto* number = qobject_cast<CBRunningEdit*>(edit);
        return number || !edit ? number : qobject_cast<CBRunningEdit*>(edit->parentWidget());
    }
    QString drawNumber(CBaseFormView* f, int id = 1023)
    {
        CBRunningEdit* number = numberField(f, id);
        EXPECT_NE(number, nullptr);
        if (!number)
            return QString();
        if (!number->DocGroups().isEmpty())
            ui().AnswerModal([](QDialog* d) {
                auto* list = d->findChild<QListWidget*>(QStringLiteral("groups"));
                if (!list || list->count() == 0)
                    return int(IDCANCEL);
                list->setCurrentRow(0);
                return int(IDOK);
            });
        QTest::mouseClick(number->Button(), Qt::LeftButton);
        settle();
        return number->GetData().trimmed();
    }
    // Types into a grid cell as a clerk does: the first key opens the cell's
    // editor, the others go to the editor, Return commits the cell.
    void typeCell(CBInputListWnd* grid, int col, int row, const QString& text)
    {
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        grid->Select(col, row);
        settle();
        auto target = [grid] { return grid->ActiveEditor() ? grid->ActiveEditor() : static_cast<QWidget*>(grid); };
        for (QChar c : text)
            QTest::keyClicks(target(), QString(c));
        QTest::keyClick(target(), Qt::Key_Return);
        settle();
    }
    QString numberOf(CBaseFormView* f, int id = 1023) { return f->GetDlgItemText(id).trimmed(); }
    // Ticks a check cell with the space bar.
    void tick(CBInputListWnd* grid, int col, int row)
    {
        grid->setFocus();
        grid->Select(col, row);
        settle();
        key(Qt::Key_Space);
    }
    // The first line's supplier order of the automatic ordering form, opened
    // through the row's icon and accepted as its details dialog proposes it: its number.
    QString acceptFirstDetails(CPOFrmPOProcess* f)
    {
        QString orderNo;
        ui().AnswerModal([&orderNo](QDialog* d) {
            auto* dlg = qobject_cast<CPODlgSetDetailDocument*>(d);
            if (!dlg)
                return int(IDCANCEL);
            orderNo = dlg->NumberField()->GetData().trimmed();
            QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(CPODlgSetDetailDocument::IDC_OK), Qt::LeftButton);
            return dlg->result();
        });
        rowCommand(f->Grid(), 0);
        return orderNo;
    }
    // Finds a stored document through the find list (Ctrl+F).
    void find(const QString& no)
    {
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
    }
    QString stored(const char* table, const char* column, const QString& no)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(QLatin1String(column), QLatin1String(table)), {no})
            .trimmed();
    }
    // What the engine keeps on order equals a replay of the movements.
    void expectOnOrderSound(const std::string& when)
    {
        const QString sql = QStringLiteral("SELECT ItemCode || '|' || WHCode || '|' || COALESCE(RemainInQty, 0) || '|'"
                                           " || COALESCE(ReserveQty, 0) FROM ZQStkWarehouse ORDER BY ItemCode, WHCode, ShelfCode");
        auto rows = [&] {
            QStringList out;
            CQRowset rs(db());
            if (rs.Open(sql))
                for (; !rs.IsEOF(); rs.FetchRow())
                    out << rs.GetFieldValue(1);
            return out;
        };
        const QStringList before = rows();
        for (const char* item : {"PEN", "BOOK"})
            EXPECT_TRUE(ZQRecalcStockItem(db(), QString::fromLatin1(item))) << when;
        EXPECT_EQ(rows(), before) << when << ": the quantities on order against their replay";
    }
    void closeAll()
    {
        for (QMdiSubWindow* w : frame()->MdiArea()->subWindowList())
            if (auto* child = qobject_cast<CZQSChildFrame*>(w))
                if (auto* form = qobject_cast<CBaseFormView*>(child->GetActiveView()))
                    form->SetEdited(false);
        frame()->MdiArea()->closeAllSubWindows();
        settle();
    }

    // --- the company ---
    void PrepareCompany(CQDataSource& db) override
    {
        auto run = [&db](const char* sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(QString::fromUtf8(sql), params), 0) << sql << ": " << db.GetLastError().toStdString();
        };
        const QString d = today();
        run("UPDATE ZQConfigurations SET MultiCurrency = 0, DefaultTaxType = 0, BillDiscount = 1");
        run("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
        run("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1')");
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
        run("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Office')");
        run("INSERT INTO ZQSale (Code, Name) VALUES ('BOSS', 'The Boss')");
        for (const char* item : {"PEN", "BOOK"})
            run("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyUnitCode,"
                " DefSaleUnitCode, DefBuyWHCode, DefBuyShelf, ExceptTax, StockProcess, ActiveStatus, CanMakePO)"
                " VALUES (?, ?, ?, 0, 0, 0, 'PCS', 'PCS', 'PCS', 'WH1', 'S1', 0, 1, 1, 0)",
                {QString::fromLatin1(item), QString::fromLatin1(item).toLower(), QString::fromLatin1(item).toLower()});
        run("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, LeadTime, DefaultTaxRate, Discount, DetailDiscount)"
            " VALUES ('S1', 'Supplier One', 'Supplier One', 1, 30, '5', 7, '', ''),"
            " ('S2', 'Supplier Two', 'Supplier Two', 1, 15, '2', 7, '', '')");
        run("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus) VALUES ('C1', 'Customer One', 'Customer One', 1)");
        run("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, LastBuyUnitCode, PriorityIndex) VALUES"
            " ('PEN', 'S1', 'PCS', 6, 'PCS', 0), ('PEN', 'S2', 'PCS', 7, 'PCS', 1), ('BOOK', 'S1', 'PCS', 20, 'PCS', 0)");

        // Requests waiting for approval: PR-A of 10 pens and 4 books.
        run("INSERT INTO ZQStkRequest (DocNo, DocDate, BillStatus, IsConfirm, IsCancel, IsCompleteSave) VALUES"
            " ('PR-A', ?, 0, 0, 0, 1)",
            {d});
        run("INSERT INTO ZQStkRequestSub (DocNo, DocDate, LineNumber, ItemCode, ItemName, UnitCode, Qty, RemainQty,"
            " Priority, IsCancel, TransState) VALUES"
            " ('PR-A', ?, 0, 'PEN', 'pen', 'PCS', 10, 10, 0, 0, 0), ('PR-A', ?, 1, 'BOOK', 'book', 'PCS', 4, 4, 0, 0, 0)",
            {d, d});
        // Approvals not used yet: AQ-1 and AQ-2 for the price inquiries, AQ-3 for the automatic orders.
        for (const char* no : {"AQ-1", "AQ-2", "AQ-3"}) {
            run("INSERT INTO ZQReqConfirm (DocNo, DocDate, ConfirmName, BillStatus, IsCompleteSave) VALUES (?, ?, 'BOSS', 0, 1)",
                {QString::fromLatin1(no), d});
            run("INSERT INTO ZQReqConfirmSub (DocNo, DocDate, LineNumber, StkRequestNo, RefLineNumber, ItemCode, UnitCode,"
                " DepartCode, ConfirmQty, RemainQty, Qty, TransState) VALUES (?, ?, 0, 'PR-OLD', 0, 'PEN', 'PCS', 'D1', 10, 10,"
                " 10, 0), (?, ?, 1, 'PR-OLD', 1, 'BOOK', 'PCS', 'D1', 4, 4, 4, 0)",
                {QString::fromLatin1(no), d, QString::fromLatin1(no), d});
        }
        // Inquiries no price table took yet: pens asked from both suppliers.
        for (const char* no : {"EP-1", "EP-2"}) {
            run("INSERT INTO ZQEnquirePrice (DocNo, DocDate, ReqConfirmNo, BillStatus) VALUES (?, ?, 'AQ-OLD', 0)",
                {QString::fromLatin1(no), d});
            run("INSERT INTO ZQEnquirePriceSub (DocNo, DocDate, LineNumber, ItemCode, UnitCode, Qty, DepartCode, StkRequestNo,"
                " SupplierCode, TransState) VALUES (?, ?, 0, 'PEN', 'PCS', 10, 'D1', 'PR-OLD', 'S1', 0),"
                " (?, ?, 1, 'PEN', 'PCS', 10, 'D1', 'PR-OLD', 'S2', 0)",
                {QString::fromLatin1(no), d, QString::fromLatin1(no), d});
        }
        // Open orders whose lines are cancelled: a purchase order and a sales order of two lines each.
        run("INSERT INTO ZQPurchaseOrder (DocNo, DocDate, ApCode, TaxType, TaxRate, BillStatus, PoStatus, IsConfirm, IsCancel,"
            " IsCompleteSave, SumOfItemAmount, TotalAmount, NetAmount) VALUES ('PO-OPEN', ?, 'S1', 0, 7, 0, 0, 0, 0, 1, 140,"
            " 149.8, 149.8), ('PO-SECOND', ?, 'S2', 0, 7, 0, 0, 0, 0, 1, 70, 74.9, 74.9)",
            {d, d});
        run("INSERT INTO ZQPurchaseOrderSub (DocNo, DocDate, ApCode, LineNumber, ItemCode, UnitCode, WHCode, ShelfCode, Qty,"
            " RemainQty, Price, Amount, TransState, IsCancel) VALUES ('PO-OPEN', ?, 'S1', 0, 'PEN', 'PCS', 'WH1', 'S1', 10, 10,"
            " 6, 60, 0, 0), ('PO-OPEN', ?, 'S1', 1, 'BOOK', 'PCS', 'WH1', 'S1', 4, 4, 20, 80, 0, 0),"
            " ('PO-SECOND', ?, 'S2', 0, 'PEN', 'PCS', 'WH1', 'S1', 10, 10, 7, 70, 0, 0)",
            {d, d, d});
        run("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, TaxType, TaxRate, BillStatus, IsConfirm, IsCancel, IsCompleteSave)"
            " VALUES ('SO-OPEN', ?, 'C1', 0, 7, 0, 0, 0, 1)",
            {d});
        run("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ArCode, LineNumber, ItemCode, UnitCode, WHCode, ShelfCode, Qty,"
            " RemainQty, Price, Amount, TransState, IsCancel) VALUES ('SO-OPEN', ?, 'C1', 0, 'PEN', 'PCS', 'WH1', 'S1', 5, 5, 9,"
            " 45, 0, 0), ('SO-OPEN', ?, 'C1', 1, 'BOOK', 'PCS', 'WH1', 'S1', 2, 2, 25, 50, 0, 0)",
            {d, d});
    }
};

// --- the forms of the table ------------------------------------------------------------------------

using R = CPOFrmStkRequset;
using PO = CPOFrmPurchaseOrder;
using GR = CPOFrmGoodsReceive;
using EP = CPOFrmInquirePrice;
using BP = CPOFrmPriceCondition;
using CX = CPOFrmCancelPoSoView;

// The item of the n-th document of the cycle.
QString itemOf(int n) { return n == 0 ? QStringLiteral("PEN") : QStringLiteral("BOOK"); }

QString keyRequisition(PurchaseOrderWindows& t, CMyBaseDBFormView* f, int n)
{
    // With document groups the number is proposed at once in the first group.
    const QStringList groups = PurchaseOrderWindows::numberField(f)->DocGroups();
    EXPECT_FALSE(groups.isEmpty()) << "the company's requisitions have groups";
    EXPECT_TRUE(!groups.isEmpty() && t.numberOf(f).startsWith(groups.first())) << "proposed in its group: " << t.numberOf(f).toStdString();
    const QString no = t.drawNumber(f);
    auto* r = static_cast<R*>(f);
    t.typeCell(r->Grid(), R::ColItem, 0, itemOf(n));
    t.typeCell(r->Grid(), R::ColQty, 0, QStringLiteral("5"));
    return no;
}

// A document of a supplier's lines: its number proposed at once, the
// supplier typed, then the first line's cells in order.
QString keySupplierLines(PurchaseOrderWindows& t, CMyBaseDBFormView* f, int supplierId, CBInputListWnd* grid,
                         std::initializer_list<std::pair<int, QString>> cells)
{
    const QString no = t.numberOf(f);
    EXPECT_FALSE(no.isEmpty()) << "the document proposes its number at once";
    t.typeInto(f, supplierId, QStringLiteral("S1"));
    for (const auto& [col, text] : cells)
        t.typeCell(grid, col, 0, text);
    return no;
}

QString keyOrder(PurchaseOrderWindows& t, CMyBaseDBFormView* f, int n)
{
    // Both items are on order with S1 already (PO-OPEN): the quantity shows it.
    t.ui().Answer(IDOK);
    return keySupplierLines(t, f, PO::IDC_SUPPLIER, static_cast<PO*>(f)->Grid(),
                            {{PO::ColItem, itemOf(n)}, {PO::ColQty, QStringLiteral("10")}});
}

QString keyReceipt(PurchaseOrderWindows& t, CMyBaseDBFormView* f, int n)
{
    return keySupplierLines(t, f, GR::IDC_SUPPLIER, static_cast<GR*>(f)->Grid(),
                            {{GR::ColItem, itemOf(n)}, {GR::ColQty, QStringLiteral("3")}, {GR::ColPrice, QStringLiteral("6")}});
}

QString keyInquiry(PurchaseOrderWindows& t, CMyBaseDBFormView* f, int n)
{
    const QString no = t.numberOf(f);
    EXPECT_FALSE(no.isEmpty()) << "an inquiry proposes its number at once";
    auto* e = static_cast<EP*>(f);
    t.typeInto(f, EP::IDC_SOURCE, n == 0 ? QStringLiteral("AQ-1") : QStringLiteral("AQ-2"));
    EXPECT_EQ(e->Grid()->GetRecordCount(), 3) << "pens from two suppliers, books from one";
    t.tick(e->Grid(), EP::ColAsk, 0);
    return no;
}

QString keyPriceTable(PurchaseOrderWindows& t, CMyBaseDBFormView* f, int n)
{
    const QString no = t.numberOf(f);
    EXPECT_FALSE(no.isEmpty()) << "a price table proposes its number at once";
    auto* b = static_cast<BP*>(f);
    t.typeInto(f, BP::IDC_SOURCE, n == 0 ? QStringLiteral("EP-1") : QStringLiteral("EP-2"));
    EXPECT_EQ(b->Grid()->GetRecordCount(), 2) << "pens asked from two suppliers";
    t.typeCell(b->Grid(), BP::ColBuyQty, 0, QStringLiteral("6"));
    return no;
}

QString keyCancellation(PurchaseOrderWindows& t, CMyBaseDBFormView* f, int)
{
    // A cancellation whose numbering has groups proposes its number in the first; else its number button numbers it.
    const QStringList groups = PurchaseOrderWindows::numberField(f)->DocGroups();
    EXPECT_EQ(t.numberOf(f).isEmpty(), groups.isEmpty()) << t.numberOf(f).toStdString();
    const QString no = t.drawNumber(f);
    auto* c = static_cast<CX*>(f);
    t.key(Qt::Key_F5); // the open lines
    EXPECT_GE(c->Grid()->GetRecordCount(), 1) << t.told();
    t.tick(c->Grid(), CX::ColTick, 0);
    return no;
}

const DocForm kForms[] = {
    {"requisition", 20193, "ZQStkRequest", "ZQStkRequestSub", keyRequisition, R::IDC_REMARK, "MyDescription", "NSFPXC", "NSDFPXRC", true},
    {"purchase order", 20195, "ZQPurchaseOrder", "ZQPurchaseOrderSub", keyOrder, PO::IDC_CREDITDAY, "CreditDay", "NSFPXC", "NSDFPXRC", true},
    {"goods receipt", 33653, "ZQAPInvoice", "ZQAPInvoiceSub", keyReceipt, GR::IDC_DOCGROUP, "BillGroup", "NSFPXC", "NSDFPXRC", true},
    {"price inquiry", 33663, "ZQEnquirePrice", "ZQEnquirePriceSub", keyInquiry, EP::IDC_REMARK, "MyDescription", "NSFPXC", "NSDFPXRC", false},
    {"price table", 20075, "ZQBuyPriceCondit", "ZQByPriceCondSub", keyPriceTable, BP::IDC_REMARK, "MyDescription", "NSFPXC", "NSDFPXRC", true},
    {"purchase order cancellation", 33669, "ZQPOVoid", "ZQPOVoidSub", keyCancellation, CX::IDC_REMARK, "Remark", "NSFPXC", "NSDFPXRC",
     false},
    {"sales order cancellation", 20206, "ZQSOVoid", "ZQSOVoidSub", keyCancellation, CX::IDC_REMARK, "Remark", "NSFPXC", "NSDFPXRC", false},
};

} // namespace

TEST_P(PurchaseOrderWindows, EveryDocumentIsKeptFoundChangedPrintedCancelledAndRemovedThroughTheWindow)
{
    app().ZQOption[14] = 1; // the clerk may cancel documents
    for (const DocForm& form : kForms) {
        SCOPED_TRACE(form.name);
        ui().Clear();
        auto* f = qobject_cast<CMyBaseDBFormView*>(open(form.command));
        ASSERT_NE(f, nullptr) << form.name;
        EXPECT_EQ(barState(), form.newBar);
        const long before = count(QString::fromLatin1(form.header));

        // Typed and saved through the bar.
        const QString first = form.key(*this, f, 0);
        ASSERT_FALSE(first.isEmpty()) << told();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QString::fromLatin1(form.header), QStringLiteral("DocNo = ?"), {first}), 1) << told();
        EXPECT_EQ(count(QString::fromLatin1(form.lines), QStringLiteral("DocNo = ? AND TransState = 0"), {first}), 1) << told();
        EXPECT_EQ(numberOf(f) == first, false) << "a saved document makes room for the next";
        // And once through the key, after New.
        bar(ZQRecCmd::New);
        const QString second = form.key(*this, f, 1);
        ASSERT_FALSE(second.isEmpty()) << told();
        EXPECT_NE(second, first) << "the next number";
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(form.header)), before + 2) << told();
        EXPECT_TRUE(ui().Unexpected().isEmpty()) << told();

        // Found again: nothing changed, so closing asks nothing.
        find(first);
        EXPECT_EQ(numberOf(f), first) << told();
        EXPECT_EQ(barState(), form.storedBar);
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << "a document as it is stored closes without a question";
        EXPECT_TRUE(ui().Log().empty()) << told();

        // Changed and closed: Yes keeps the change.
        f = qobject_cast<CMyBaseDBFormView*>(open(form.command));
        find(first);
        typeInto(f, form.changeControl, QStringLiteral("45"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(ui().LastMessage(), ZQRes("SAVE_CHANGES_QUESTION")) << told();
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(stored(form.header, form.changedColumn, first), "45") << told();
        // Changed again and closed: No drops it.
        f = qobject_cast<CMyBaseDBFormView*>(open(form.command));
        find(first);
        typeInto(f, form.changeControl, QStringLiteral("60"));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(stored(form.header, form.changedColumn, first), "45") << told();

        // Printed to a PDF file.
        f = qobject_cast<CMyBaseDBFormView*>(open(form.command));
        find(first);
        const QString pdf = tempDir() + QStringLiteral("/%1.pdf").arg(form.command);
        ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
        key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(QFile::exists(pdf)) << told();
        EXPECT_EQ(stored(form.header, "PrintCount", first), "1") << told();

        // Cancelled with Ctrl+F5 where the form cancels; a cancelled document
        // is neither saved nor removed again.
        if (form.cancels) {
            ui().AnswerText(QStringLiteral("YES"));
            key(Qt::Key_F5, Qt::ControlModifier);
            EXPECT_EQ(stored(form.header, "IsCancel", first), "1") << told();
            find(first);
            EXPECT_EQ(barState(), "NFPXRC");
        }

        // The second removed through the bar.
        find(second);
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QString::fromLatin1(form.header), QStringLiteral("DocNo = ?"), {second}), 0) << told();
        EXPECT_EQ(barState(), form.newBar);
        EXPECT_TRUE(ui().Unexpected().isEmpty()) << told();
        closeAll();
        expectBooksSound(form.name);
        expectOnOrderSound(form.name);
    }
}

TEST_P(PurchaseOrderWindows, AnApprovalTakesRequestLinesAndGivesThemBackWhenRemoved)
{
    using A = CPOFrmApprovePurchase;
    auto* f = open<A>(A::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");

    // Ctrl+F3 lists the open requests; the clerk ticks PR-A.
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::TickListRows(d, {QStringLiteral("PR-A")}); });
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    EXPECT_EQ(barState(), "NSFPXC");

    // Lines taken in and not kept: closing asks; Cancel keeps the form open.
    ui().Answer(IDCANCEL);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(ui().LastMessage(), ZQRes("SAVE_CHANGES_QUESTION")) << told();
    EXPECT_EQ(windowCount(), 1);

    // Six of the ten pens approved with F11, the form's own save key.
    const QString no = drawNumber(f);
    ASSERT_FALSE(no.isEmpty()) << told();
    ui().Clear();
    tick(f->Grid(), A::ColTick, 0);
    typeCell(f->Grid(), A::ColApproved, 0, QStringLiteral("6"));
    // The approver picked from the list with the arrow key.
    f->GotoDlgCtrl(A::IDC_APPROVER);
    key(Qt::Key_Down);
    key(Qt::Key_F11);
    EXPECT_EQ(count(QStringLiteral("ZQReqConfirmSub"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT ConfirmQty FROM ZQReqConfirmSub WHERE DocNo = ?"), {no}), 6);
    EXPECT_EQ(stored("ZQReqConfirm", "ConfirmName", no), "BOSS");
    EXPECT_EQ(number(QStringLiteral("SELECT RemainQty FROM ZQStkRequestSub WHERE DocNo = 'PR-A' AND LineNumber = 0")), 4)
        << "the request keeps what is not approved";
    EXPECT_EQ(f->Grid()->GetRecordCount(), 0) << "a saved approval clears the form";

    // Found again, it is shown read-only: F11 says why, the bar has no save.
    find(no);
    EXPECT_EQ(numberOf(f), no) << told();
    EXPECT_EQ(barState(), "NDFPXC");
    ui().Clear();
    key(Qt::Key_F11);
    EXPECT_EQ(ui().LastMessage(), ZQRes("LIST_APPROVE")) << told();
    EXPECT_EQ(count(QStringLiteral("ZQReqConfirmSub"), QStringLiteral("DocNo = ?"), {no}), 1);
    // Nothing changed: closing and New ask nothing.
    ui().Clear();
    bar(ZQRecCmd::New);
    EXPECT_TRUE(ui().Log().empty()) << told();

    // Removed through the bar: the request has its pens back.
    find(no);
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQReqConfirmSub"), QStringLiteral("DocNo = ? AND TransState = 0"), {no}), 0) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT RemainQty FROM ZQStkRequestSub WHERE DocNo = 'PR-A' AND LineNumber = 0")), 10);
    EXPECT_TRUE(ui().Unexpected().isEmpty()) << told();
    expectBooksSound("approval");
}

TEST_P(PurchaseOrderWindows, TheBatchApprovalOfOrdersApprovesTheTickedOnesWithItsSaveKey)
{
    using A = CPOFrmApprovePurchaseOrder;
    app().ZQOption[8] = 1; // the clerk may confirm documents
    auto* f = open<A>(A::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "SC") << "the list approves; it keeps no record to find or remove";

    key(Qt::Key_F5);
    ASSERT_EQ(f->List()->rowCount(), 2) << told();
    EXPECT_EQ(f->List()->item(0, A::ColDocNo)->text(), "PO-OPEN");
    // PO-OPEN ticked with the space bar, approved with F11.
    f->List()->setFocus();
    f->List()->setCurrentCell(0, A::ColCheck);
    key(Qt::Key_Space);
    ui().Clear();
    key(Qt::Key_F11);
    EXPECT_EQ(ui().LastMessage(), ZQRes("APPROVE_ORDERPO_OK")) << told();
    EXPECT_EQ(stored("ZQPurchaseOrder", "IsConfirm", QStringLiteral("PO-OPEN")), "1");
    EXPECT_EQ(stored("ZQPurchaseOrder", "IsConfirm", QStringLiteral("PO-SECOND")), "0");
    EXPECT_EQ(f->List()->rowCount(), 0) << "an approval empties the list";

    // Nothing ticked: the bar's save says so and approves nothing.
    click(f, A::IDC_LOAD);
    ASSERT_EQ(f->List()->rowCount(), 1) << "an approved order is no longer listed";
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().LastMessage(), ZQRes("NOT_PARTICULAR")) << told();
    EXPECT_EQ(stored("ZQPurchaseOrder", "IsConfirm", QStringLiteral("PO-SECOND")), "0");
    // A list is no record: closing asks nothing.
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(ui().Log().empty()) << told();

    // A clerk who may not confirm documents sees no save.
    app().ZQOption[8] = 0;
    open<A>(A::kCommand);
    EXPECT_EQ(barState(), "C");
    expectBooksSound("order approval");
}

TEST_P(PurchaseOrderWindows, TheBillingStatusToolCountsTheTickedReceiptsAgain)
{
    using T = CPOFrmAdjGRStatus;
    // A receipt typed and saved, then billed in full by a debt set-up line
    // whose save did not set the receipt's status.
    auto* g = qobject_cast<CMyBaseDBFormView*>(open(33653));
    ASSERT_NE(g, nullptr);
    const QString receipt = keyReceipt(*this, g, 0);
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {receipt}), 1) << told();
    closeAll();
    exec(QStringLiteral("INSERT INTO ZQIRSub (DocNo, DocDate, LineNumber, ItemCode, UnitCode, Qty, GRRefNo, GRRefLinenum,"
                        " IsCancel, TransState) VALUES ('IR-1', ?, 0, 'PEN', 'PCS', 3, ?, 0, 0, 0)"),
         {today(), receipt});
    EXPECT_EQ(stored("ZQAPInvoice", "COALESCE(GRBillStatus, 0)", receipt), "0");

    auto* f = open<T>(T::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "C") << "a tool: only close";
    click(f, T::IDC_PROCESS);
    ASSERT_EQ(f->List()->rowCount(), 1) << told();
    EXPECT_EQ(f->List()->item(0, T::ColDocNo)->text(), receipt);
    // Nothing ticked: nothing adjusted.
    ui().Answer(IDYES);
    click(f, T::IDC_ADJUST);
    EXPECT_EQ(ui().LastMessage(), ZQRes("NOT_ADJUST")) << told();
    // Every row ticked by the radio button, then adjusted.
    click(f, T::IDC_SELECT_ALL);
    ui().Clear();
    ui().Answer(IDYES);
    click(f, T::IDC_ADJUST);
    EXPECT_EQ(ui().LastMessage(), QStringLiteral("%1 1 %2").arg(ZQRes("TOTAL_ADJUST"), ZQRes("LIST"))) << told();
    EXPECT_EQ(stored("ZQAPInvoice", "GRBillStatus", receipt), "1");
    EXPECT_EQ(f->List()->rowCount(), 0);
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_TRUE(ui().Log().empty()) << told();
    expectBooksSound("billing status");
}

TEST_P(PurchaseOrderWindows, AutomaticOrdersAreWrittenPerSupplierPrintedAndAskedAboutWhenDropped)
{
    using P = CPOFrmPOProcess;
    auto* f = open<P>(P::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSC") << "the form writes orders: nothing of its own to find, walk or remove";

    // Supplier S1's items of approval AQ-3.
    typeInto(f, P::IDC_SUPPLIER, QStringLiteral("S1"));
    typeInto(f, P::IDC_APPROVAL, QStringLiteral("AQ-3"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 3) << "the supplier's row and its two items: " << told();

    // Listed and not ordered: closing asks; No drops the lines.
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(ui().LastMessage(), ZQRes("SAVE_CHANGES_QUESTION")) << told();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("ApCode = 'S1'")), 1) << "only the open order";

    f = open<P>(P::kCommand);
    typeInto(f, P::IDC_SUPPLIER, QStringLiteral("S1"));
    typeInto(f, P::IDC_APPROVAL, QStringLiteral("AQ-3"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 3) << told();
    // The supplier's order numbered and dated in its details (the row's icon).
    const QString orderNo = acceptFirstDetails(f);
    ASSERT_FALSE(orderNo.isEmpty()) << told();
    EXPECT_EQ(barState(), "NSC") << "nothing written yet to print";
    // Written with the save key.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQPurchaseOrderSub"), QStringLiteral("DocNo = ?"), {orderNo}), 2) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT RemainQty FROM ZQReqConfirmSub WHERE DocNo = 'AQ-3' AND LineNumber = 0")), 0)
        << "the approval is used up";
    EXPECT_EQ(f->Grid()->GetRecordCount(), 0);
    // The orders just written print from the bar.
    EXPECT_EQ(barState(), "NSRC");
    const QString pdf = tempDir() + QStringLiteral("/auto.pdf");
    ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
    bar(ZQRecCmd::Print);
    EXPECT_TRUE(QFile::exists(pdf)) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_TRUE(ui().Log().empty()) << "nothing listed, nothing to ask: " << told();
    expectBooksSound("automatic orders");
    expectOnOrderSound("automatic orders");
}

// Each buyer changes only what his options allow: the number of a
// requisition, an order, an inquiry or a price table only with the right to
// type document numbers; the order's bill discount and "%" only with the
// right to edit the bill discount where the company gives bill discounts;
// its VAT rate and amount only with the right to edit tax.
TEST_P(PurchaseOrderWindows, EachBuyerChangesOnlyTheNumbersDiscountAndTaxHisOptionsAllow)
{
    struct Buyer {
        const char* name;
        bool number, billDiscount, tax;
        int companyBillDiscount;
    };
    const Buyer buyers[] = {{"no options", false, false, false, 1},
                            {"every option", true, true, true, 1},
                            {"bill discount where the company gives none", false, true, false, 0},
                            {"tax alone", false, false, true, 1}};
    const int kDocNo = 1023, kTaxRate = 1040, kTaxAmount = 1032;
    for (const Buyer& b : buyers) {
        SCOPED_TRACE(b.name);
        exec(QStringLiteral("UPDATE ZQConfigurations SET BillDiscount = ?"), {b.companyBillDiscount});
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption11 = ?, ZQOption4 = ?, IsUserEditTax = ?"
                                                               " WHERE Code = ?"),
                                                {int(b.number), int(b.billDiscount), int(b.tax), clerk()}),
                  1);
        app().ReadUserSettings();
        app().UserOption.IsUserEditTax = int(b.tax);
        app().FillDialogOptions();
        // The first two buyers keep a document of each kind, each from its own
        // source; the others only open the order.
        const int which = int(&b - buyers);
        for (const DocForm& form : kForms) {
            if (form.command != 20193 && form.command != PO::kCommand && form.command != 33663 && form.command != 20075
                && form.command != 33653)
                continue;
            if (which >= 2 && form.command != PO::kCommand)
                continue;
            SCOPED_TRACE(form.name);
            ui().Clear();
            auto* f = qobject_cast<CMyBaseDBFormView*>(open(form.command));
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->GetDlgItem(kDocNo)->isEnabled(), b.number);
            if (form.command == PO::kCommand) {
                const bool discount = b.billDiscount && b.companyBillDiscount == 1;
                EXPECT_EQ(f->GetDlgItem(PO::IDC_DISCOUNT)->isEnabled(), discount);
                EXPECT_EQ(f->GetDlgItem(PO::CMD_DISCOUNT)->isEnabled(), discount);
                EXPECT_EQ(f->GetDlgItem(kTaxRate)->isEnabled(), b.tax);
                EXPECT_EQ(f->GetDlgItem(kTaxAmount)->isEnabled(), b.tax);
            }
            QString no = form.key(*this, f, which % 2);
            ASSERT_FALSE(no.isEmpty()) << told();
            if (b.number) {
                no = QStringLiteral("OWN-%1").arg(form.command);
                typeInto(f, kDocNo, no);
            }
            key(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(count(QString::fromLatin1(form.header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
        }
    }
    expectBooksSound("documents of buyers with and without options");
}

// The same rights are weighed again at save: a number of a requisition, an
// order, an inquiry or a price table, or the order's bill discount, VAT rate
// or VAT amount, put into its locked field past the form (as code would set
// the control's text), is refused for a buyer without the right and nothing
// stored; a buyer with the right types it and it is stored.
TEST_P(PurchaseOrderWindows, AValueTheBuyerMayNotChangeIsRefusedAtSave)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET BillDiscount = 1"));
    const int kDocNo = 1023, kTaxRate = 1040, kTaxAmount = 1032;
    struct Case {
        const char* name;
        int field;
        const char* value;
        const char* option;  // the user's column that gives the right
        const char* refusal; // its message at save
        const char* stored;  // the order's column; none: the number
    };
    const Case cases[] = {
        {"a document number", kDocNo, "OWN-88", "ZQOption11", "NO_RIGHT_DOCNO_SAVE", nullptr},
        {"a bill discount", PO::IDC_DISCOUNT, "3", "ZQOption4", "NO_RIGHT_BILL_DISCOUNT_SAVE", "DiscountAmount"},
        {"a VAT rate", kTaxRate, "10", "IsUserEditTax", "NO_RIGHT_TAX_SAVE", "TaxRate"},
        {"a VAT amount", kTaxAmount, "9", "IsUserEditTax", "NO_RIGHT_TAX_SAVE", "TaxAmount"},
    };
    int n = 0;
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
            for (const DocForm& form : kForms) {
                if (form.command != 20193 && form.command != PO::kCommand && form.command != 33663 && form.command != 20075
                && form.command != 33653)
                    continue;
                if (c.stored && form.command != PO::kCommand)
                    continue;
                SCOPED_TRACE(std::string(c.name) + " on the " + form.name + (right ? ", with the right" : ", without it"));
                ui().Clear();
                auto* f = qobject_cast<CMyBaseDBFormView*>(open(form.command));
                ASSERT_NE(f, nullptr);
                const QString drawn = form.key(*this, f, n++ % 2);
                ASSERT_FALSE(drawn.isEmpty()) << told();
                QWidget* field = f->GetDlgItem(c.field);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->isEnabled(), right);
                const QString value = c.stored ? QString::fromLatin1(c.value) : QStringLiteral("OWN-%1").arg(form.command);
                if (right) {
                    typeInto(f, c.field, value); // with the right the field is his to type
                } else {
                    auto* edit = qobject_cast<QLineEdit*>(field);
                    if (auto* merge = qobject_cast<CBMergeEdit*>(field))
                        edit = merge->lineEdit();
                    ASSERT_NE(edit, nullptr);
                    edit->setText(value);
                }
                const QString no = c.stored ? drawn : value;
                key(Qt::Key_S, Qt::ControlModifier);
                const QString refusal = ZQRes(QString::fromLatin1(c.refusal));
                const QStringList shown = ui().Messages();
                const bool refused =
                    std::any_of(shown.begin(), shown.end(), [&refusal](const QString& m) { return m.startsWith(refusal); });
                EXPECT_EQ(refused, !right) << told();
                EXPECT_EQ(count(QString::fromLatin1(form.header), QStringLiteral("DocNo = ?"), {no}), right ? 1 : 0) << told();
                if (!c.stored) {
                    EXPECT_EQ(count(QString::fromLatin1(form.header), QStringLiteral("DocNo = ?"), {drawn}), 0) << told();
                }
                if (right && c.stored) {
                    EXPECT_EQ(number(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(c.stored, form.header), {no}),
                              value.toDouble());
                }
                if (!right)
                    ui().Answer(IDNO); // the refused document is dropped
                bar(ZQRecCmd::Close);
                EXPECT_EQ(windowCount(), 0) << told();
            }
        }
    }
    expectBooksSound("documents whose values took roads past their fields");
}

// Two switches of the general page of the company's settings reach the
// purchase order: the check of each line's amount against its quantity,
// price and discount when the order is kept, and printing the goods without
// their unit prices. Ten pens from S1 at 6 come to 60; the buyer types 55.
TEST_P(PurchaseOrderWindows, TheCompanySettingsCheckEachLinesAmountAndPrintTheGoodsWithoutUnitPrices)
{
    using S = CMyFrmSysConfig;
    using G = CMyDlgSysConfigGeneral;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "both switches on" : "both switches off");
        ui().Clear();
        auto* s = open<S>(S::kCommand);
        ASSERT_NE(s, nullptr);
        for (int id : {int(G::IDC_EXTENDED_CHECK), int(G::IDC_PRICE_PRINT)}) {
            auto* box = qobject_cast<QCheckBox*>(s->General()->GetDlgItem(id));
            ASSERT_NE(box, nullptr) << id;
            if (box->isChecked() != on)
                QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_EQ(box->isChecked(), on);
        }
        bar(ZQRecCmd::Save);
        EXPECT_EQ(ui().LastMessage(), "Complete") << told();
        EXPECT_EQ(number(QStringLiteral("SELECT ExtendedCheck FROM ZQConfigurations")), on ? 1 : 0);
        EXPECT_EQ(number(QStringLiteral("SELECT PricePrintMode FROM ZQConfigurations")), on ? 2 : 0);
        bar(ZQRecCmd::Close);
        ASSERT_EQ(windowCount(), 0) << told();

        ui().Clear();
        auto* f = qobject_cast<CMyBaseDBFormView*>(open(PO::kCommand));
        ASSERT_NE(f, nullptr);
        const QString no = keyOrder(*this, f, 0);
        typeCell(static_cast<PO*>(f)->Grid(), PO::ColPrice, 0, QStringLiteral("6"));
        typeCell(static_cast<PO*>(f)->Grid(), PO::ColAmount, 0, QStringLiteral("55"));
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        if (on) {
            EXPECT_EQ(count(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
            EXPECT_EQ(ui().LastMessage(), QStringLiteral("%1 1 %2").arg(ZQRes("LIST_AT"), ZQRes("CHECK_WRONG_AMOUNT"))) << told();
            typeCell(static_cast<PO*>(f)->Grid(), PO::ColAmount, 0, QStringLiteral("60"));
            key(Qt::Key_S, Qt::ControlModifier);
        }
        ASSERT_EQ(count(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT Amount FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {no}), on ? 60 : 55);

        // Printed: the line's amount, and its unit price unless the company prints without.
        find(no);
        const QString pdf = tempDir() + QStringLiteral("/po-%1.pdf").arg(int(on));
        ZQAnswerPrintToPdfFile(ui(), pdf, ZQChooseDocumentFormOnly);
        key(Qt::Key_P, Qt::ControlModifier);
        const QStringList pages = ZQPdfPages(pdf);
        ASSERT_EQ(pages.size(), 1) << told();
        const QString line = pages[0].split(QLatin1Char('\n')).filter(QStringLiteral("PEN")).value(0);
        EXPECT_TRUE(line.contains(on ? QStringLiteral("60.00") : QStringLiteral("55.00"))) << pages[0].toStdString();
        EXPECT_EQ(line.contains(QRegularExpression(QStringLiteral("(^|\\s)6\\.00(\\s|$)"))), !on) << line.toStdString();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
    }
    expectBooksSound("orders kept under both settings");
}

// The order's quantity cell as the buyer types it: an item already on order
// with the supplier shows its open order lines; a line taken from an
// approval holds to what the approval has left; a line left without a price
// is priced again from the supplier's buy price.
TEST_P(PurchaseOrderWindows, TheOrderLineWarnsOfOpenOrdersHoldsToTheApprovalAndIsPricedAgain)
{
    // AQ-3 has four pens left of the ten approved: an earlier order of S2 took
    // six. The other approvals have nothing left. S1 sells books at 18 this week.
    exec(QStringLiteral("UPDATE ZQReqConfirmSub SET RemainQty = 0 WHERE DocNo <> 'AQ-3' OR ItemCode <> 'PEN'"));
    exec(QStringLiteral("UPDATE ZQReqConfirmSub SET RemainQty = 4 WHERE DocNo = 'AQ-3' AND ItemCode = 'PEN'"));
    exec(QStringLiteral("INSERT INTO ZQPurchaseOrder (DocNo, DocDate, ApCode, TaxType, TaxRate, BillStatus, PoStatus, IsConfirm,"
                        " IsCancel, IsCompleteSave) VALUES ('PO-EARLIER', ?, 'S2', 0, 7, 0, 0, 0, 0, 1)"),
         {today()});
    exec(QStringLiteral("INSERT INTO ZQPurchaseOrderSub (DocNo, DocDate, ApCode, LineNumber, ItemCode, UnitCode, WHCode, ShelfCode,"
                        " Qty, RemainQty, Price, Amount, TransState, IsCancel, ConfirmNo, RefLineNumber)"
                        " VALUES ('PO-EARLIER', ?, 'S2', 0, 'PEN', 'PCS', 'WH1', 'S1', 6, 6, 7, 42, 0, 0, 'AQ-3', 0)"),
         {today()});
    exec(QStringLiteral("UPDATE ZQItemSupplier SET ProBuyPrice = 18, ProStartDate = ?, ProStopDate = ?"
                        " WHERE ItemCode = 'BOOK' AND ApCode = 'S1'"),
         {QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy/MM/dd")),
          QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy/MM/dd"))});
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("PEN")));
    auto* f = open<PO>(PO::kCommand);
    ASSERT_NE(f, nullptr);
    typeInto(f, PO::IDC_SUPPLIER, QStringLiteral("S1"));
    // A book typed: S1 has four on order in PO-OPEN.
    typeCell(f->Grid(), PO::ColItem, 0, QStringLiteral("BOOK"));
    ui().Clear();
    ui().Answer(IDOK);
    typeCell(f->Grid(), PO::ColQty, 0, QStringLiteral("3"));
    ASSERT_EQ(ui().Messages().size(), 1) << told();
    EXPECT_TRUE(ui().LastMessage().contains(ZQRes("ITEM_PURCHASE_ORDER")) && ui().LastMessage().contains(QStringLiteral("PO-OPEN")))
        << told();
    // Its price rubbed out, the next quantity prices it again.
    typeCell(f->Grid(), PO::ColPrice, 0, QStringLiteral("0"));
    ui().Answer(IDOK);
    typeCell(f->Grid(), PO::ColQty, 0, QStringLiteral("2"));
    EXPECT_EQ(MoneyValue(f->Grid()->GetData(PO::ColPrice, 0), 2), 18) << told();
    EXPECT_EQ(MoneyValue(f->Grid()->GetData(PO::ColAmount, 0), 2), 36) << told();

    // The approved pens (Ctrl+F3, AQ-3's line): seven typed, four taken.
    f->Grid()->DeleteContents();
    AnswerPicker(ui(), {QStringLiteral("PEN")});
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(f->Grid()->GetData(PO::ColItem, 0).trimmed(), "PEN") << told();
    ui().Clear();
    ui().Answer(IDOK);
    typeCell(f->Grid(), PO::ColQty, 0, QStringLiteral("7"));
    EXPECT_TRUE(ui().LastMessage().contains(ZQRes("REQUSET_MUCH_ORDER"))) << told();
    EXPECT_EQ(MoneyValue(f->Grid()->GetData(PO::ColQty, 0), 2), 4) << told();
    key(Qt::Key_S, Qt::ControlModifier);
    const QString no = scalar(QStringLiteral("SELECT DocNo FROM ZQPurchaseOrderSub WHERE ItemCode = 'PEN'"
                                             " AND DocNo NOT IN ('PO-OPEN', 'PO-SECOND', 'PO-EARLIER')"));
    ASSERT_FALSE(no.isEmpty()) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM ZQPurchaseOrderSub WHERE DocNo = ? AND ItemCode = 'PEN'"), {no}), 4);
    EXPECT_EQ(number(QStringLiteral("SELECT RemainQty FROM ZQReqConfirmSub WHERE DocNo = 'AQ-3' AND ItemCode = 'PEN'")), 0);
    bar(ZQRecCmd::Close);
    expectBooksSound("order lines held to their approval");
    expectOnOrderSound("order lines held to their approval");
}

// The details of the supplier's order as the buyer sets them: the supplier
// named, the bill worked out again as the rate and the discount change, each
// day count moving its date; and what was confirmed is what the order keeps,
// at every tax type.
TEST_P(PurchaseOrderWindows, AnAutomaticOrderKeepsTheTaxTypeDaysAndDiscountOfItsDetails)
{
    using P = CPOFrmPOProcess;
    using D = CPODlgSetDetailDocument;
    // Ten pens at 6 and four books at 20 (140), 10% off (126), VAT at 7%.
    const struct {
        int taxType;
        const char* tax;   // shown in the details and kept
        const char* net;
    } cases[] = {{0, "8.82", "134.82"}, {1, "8.24", "126.00"}, {2, "0.00", "126.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taxType);
        auto* f = open<P>(P::kCommand);
        ASSERT_NE(f, nullptr);
        typeInto(f, P::IDC_SUPPLIER, QStringLiteral("S1"));
        typeInto(f, P::IDC_APPROVAL, QString::fromLatin1(c.taxType == 0 ? "AQ-3" : c.taxType == 1 ? "AQ-2" : "AQ-1"));
        ASSERT_EQ(f->Grid()->GetRecordCount(), 3) << told();
        QString orderNo, caption, name, due, lead, tax, net;
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<D*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            settle();
            caption = dlg->windowTitle();
            name = dlg->GetDlgItemText(D::IDC_SUPPLIERNAME);
            orderNo = dlg->NumberField()->GetData().trimmed();
            ZQField(*dlg, D::IDC_TAXTYPE)->SetComboData(c.taxType);
            // The rate typed again works the bill out for the tax type chosen.
            typeInto(dlg, D::IDC_TAXRATE, QStringLiteral("7"));
            typeInto(dlg, D::IDC_CREDITDAY, QStringLiteral("20"));
            typeInto(dlg, D::IDC_LEADTIME, QStringLiteral("3"));
            const QDate day = ZQField(*dlg, D::IDC_DOCDATE)->GetDate();
            due = ZQDbDate(ZQField(*dlg, D::IDC_DUEDATE)->GetDate());
            lead = ZQDbDate(ZQField(*dlg, D::IDC_LEADDATE)->GetDate());
            EXPECT_EQ(due, ZQDbDate(day.addDays(20)));
            EXPECT_EQ(lead, ZQDbDate(day.addDays(3)));
            // "%": ten percent off the goods.
            ui().AnswerModal([](QDialog* x) {
                auto* discount = qobject_cast<CLIBDlgDiscount*>(x);
                if (!discount)
                    return int(IDCANCEL);
                discount->m_DiscountWord = QStringLiteral("10%");
                discount->m_DiscountAmount = 14;
                discount->m_NetAmount = 126;
                return int(IDOK);
            });
            QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(D::IDC_DISCOUNTBUTTON), Qt::LeftButton);
            settle();
            EXPECT_EQ(dlg->GetDlgItemText(D::IDC_DISCOUNT).trimmed(), "14.00");
            tax = dlg->GetDlgItemText(D::IDC_TAXAMOUNT).trimmed();
            net = dlg->GetDlgItemText(D::IDC_NET).trimmed();
            QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(D::IDC_OK), Qt::LeftButton);
            return dlg->result();
        });
        rowCommand(f->Grid(), 0);
        ASSERT_FALSE(orderNo.isEmpty()) << told();
        EXPECT_TRUE(caption.contains(QStringLiteral("S1(Supplier One)"))) << caption.toStdString();
        EXPECT_EQ(name, "Supplier One");
        EXPECT_EQ(tax, c.tax);
        EXPECT_EQ(net, c.net);
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(count(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo = ?"), {orderNo}), 1) << told();
        EXPECT_EQ(stored("ZQPurchaseOrder", "TaxType", orderNo), QString::number(c.taxType));
        EXPECT_EQ(number(QStringLiteral("SELECT CreditDay FROM ZQPurchaseOrder WHERE DocNo = ?"), {orderNo}), 20);
        EXPECT_EQ(number(QStringLiteral("SELECT LeadTime FROM ZQPurchaseOrder WHERE DocNo = ?"), {orderNo}), 3);
        EXPECT_EQ(stored("ZQPurchaseOrder", "DueDate", orderNo), due);
        EXPECT_EQ(stored("ZQPurchaseOrder", "LeadDate", orderNo), lead);
        EXPECT_EQ(stored("ZQPurchaseOrder", "DiscountWord", orderNo), "10%");
        EXPECT_EQ(MoneyType(number(QStringLiteral("SELECT TaxAmount FROM ZQPurchaseOrder WHERE DocNo = ?"), {orderNo}), 2), c.tax);
        EXPECT_EQ(MoneyType(number(QStringLiteral("SELECT NetAmount FROM ZQPurchaseOrder WHERE DocNo = ?"), {orderNo}), 2), c.net);
        EXPECT_EQ(count(QStringLiteral("ZQPurchaseOrderSub"), QStringLiteral("DocNo = ? AND TaxType = ?"), {orderNo, c.taxType}), 2);
        bar(ZQRecCmd::Close);
    }
    expectBooksSound("automatic orders of every tax type");
    expectOnOrderSound("automatic orders of every tax type");
}

// Records whether the program's unit of work was open when a message was shown.
class MessageWhileWorking : public ZQUiGateway {
public:
    MessageWhileWorking(ZQScriptedUi& ui, CQDataSource& db) : m_ui(ui), m_db(db) { ZQSetUi(this); }
    ~MessageWhileWorking() override { ZQSetUi(&m_ui); }
    int MessageBox(QWidget* p, const QString& text, const QString& caption, int type) override
    {
        shown << QPair<QString, bool>(text, m_db.InUnitOfWork());
        return m_ui.MessageBox(p, text, caption, type);
    }
    bool GetText(QWidget* p, const QString& c, const QString& l, QString& t, bool pw) override { return m_ui.GetText(p, c, l, t, pw); }
    QString GetOpenFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override { return m_ui.GetOpenFileName(p, c, d, f); }
    QString GetSaveFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override { return m_ui.GetSaveFileName(p, c, d, f); }
    QString GetExistingDirectory(QWidget* p, const QString& c, const QString& d) override { return m_ui.GetExistingDirectory(p, c, d); }
    int DoModal(QDialog* d) override { return m_ui.DoModal(d); }
    QList<QPair<QString, bool>> shown;

private:
    ZQScriptedUi& m_ui;
    CQDataSource& m_db;
};

// The number of an automatic order taken by another buyer meanwhile: the
// order is written under the next free number, and the buyer is told so once
// the orders are stored, not while their unit of work holds its locks.
TEST_P(PurchaseOrderWindows, AnAutomaticOrderWhoseNumberWasTakenIsRenumberedAndToldAfterItIsStored)
{
    using P = CPOFrmPOProcess;
    auto* f = open<P>(P::kCommand);
    ASSERT_NE(f, nullptr);
    typeInto(f, P::IDC_SUPPLIER, QStringLiteral("S1"));
    typeInto(f, P::IDC_APPROVAL, QStringLiteral("AQ-3"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 3) << told();
    const QString orderNo = acceptFirstDetails(f);
    ASSERT_FALSE(orderNo.isEmpty()) << told();
    // Another buyer's order takes the number before this one is written.
    exec(QStringLiteral("INSERT INTO ZQPurchaseOrder (DocNo, DocDate, ApCode, TaxType, BillStatus, PoStatus, IsCancel,"
                        " IsCompleteSave) VALUES (?, ?, 'S2', 0, 0, 0, 0, 1)"),
         {orderNo, today()});
    MessageWhileWorking watch(ui(), db());
    ui().Answer(IDOK);
    key(Qt::Key_S, Qt::ControlModifier);
    const QString given = scalar(QStringLiteral("SELECT DocNo FROM ZQPurchaseOrder WHERE ApCode = 'S1' AND DocNo <> 'PO-OPEN'"));
    ASSERT_FALSE(given.isEmpty()) << told();
    EXPECT_NE(given, orderNo);
    EXPECT_EQ(count(QStringLiteral("ZQPurchaseOrderSub"), QStringLiteral("DocNo = ?"), {given}), 2);
    ASSERT_EQ(watch.shown.size(), 1) << told();
    EXPECT_TRUE(watch.shown[0].first.contains(given) && watch.shown[0].first.contains(orderNo))
        << watch.shown[0].first.toStdString();
    EXPECT_FALSE(watch.shown[0].second) << "the question came while the orders' unit of work was open";
    expectBooksSound("a renumbered automatic order");
}

TEST_P(PurchaseOrderWindows, AClerkSeesOnlyTheCommandsHisRightsAllow)
{
    // Rights of the command that opens each form: no insert, no edit, no delete.
    struct Case {
        quint32 command;
        bool insert, edit, remove;
        std::string bar; // a new document
    };
    const Case cases[] = {
        {20193, false, false, false, "FPXC"},  {20193, true, false, false, "NSFPXC"},
        {20195, false, true, false, "FPXC"},   {33653, false, false, true, "FPXC"},
        {33663, false, false, false, "FPXC"},  {20075, true, false, false, "NSFPXC"},
        {33669, false, false, false, "FPXC"},  {20206, true, false, false, "NSFPXC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        setRights(c.command, true, c.insert, c.edit, c.remove);
        ASSERT_NE(open(c.command), nullptr);
        EXPECT_EQ(barState(), c.bar) << "insert " << c.insert << " edit " << c.edit << " delete " << c.remove;
        closeAll();
    }
}

TEST_P(PurchaseOrderWindows, AChangeThatCannotBeSavedKeepsTheOrderOpen)
{
    auto* f = open<PO>(20195);
    ASSERT_NE(f, nullptr);
    const QString no = keyOrder(*this, f, 0);
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo = ?"), {no}), 1) << told();
    find(no);
    ASSERT_EQ(numberOf(f), no) << told();

    // No quantity: Yes to the question tries the save, which is refused; the
    // order stays on screen as typed and nothing is stored.
    typeCell(f->Grid(), PO::ColQty, 0, QStringLiteral("0"));
    ui().Clear();
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    ASSERT_GE(ui().Messages().size(), 2) << told();
    EXPECT_EQ(ui().Messages().first(), ZQRes("SAVE_CHANGES_QUESTION")) << told();
    EXPECT_EQ(windowCount(), 1) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0"), {no}), 10);
    // Closing the program asks too; Cancel keeps it and the order.
    ui().Clear();
    ui().Answer(IDCANCEL);
    frame()->close();
    settle();
    EXPECT_EQ(ui().LastMessage(), ZQRes("SAVE_CHANGES_QUESTION")) << told();
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_EQ(windowCount(), 1);
    // No drops the change.
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0"), {no}), 10);
    EXPECT_TRUE(ui().Unexpected().isEmpty()) << told();
    expectBooksSound("refused save");
}

TEST_P(PurchaseOrderWindows, EachDocumentProposesItsNumberAsItsFormDoes)
{
    struct Case {
        quint32 command;
        const char* config;
        bool withoutGroups; // the configuration's document groups removed first
        bool atOnce;        // a number is shown as the form opens
    };
    const Case cases[] = {
        {20193, "POStkRequsetConfig", false, true}, // proposed in its first group
        {20193, "POStkRequsetConfig", true, true},
        {20195, "POConfig", false, true},
        {33653, "GoodsReceiveConfig", false, true},
        {33663, "POFrmInquirePriceConfig", false, true},
        {20194, "ApprovePurchaseConfig", true, false}, // numbered with the number button
        {33669, "CancelPoConfig", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.withoutGroups)
            exec(QStringLiteral("DELETE FROM ZQSysTRDocG WHERE TransKey = ?"), {QString::fromLatin1(c.config)});
        auto* f = qobject_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(!numberOf(f).isEmpty(), c.atOnce) << "shown: " << numberOf(f).toStdString();
        if (!c.atOnce)
            EXPECT_FALSE(drawNumber(f).isEmpty()) << told();
        closeAll();
    }
}

// A typed order number longer than the 20 characters a number holds is told
// with the number's own message and cut to 20.
TEST_P(PurchaseOrderWindows, ALongOrderNumberIsToldAndCut)
{
    ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption11 = 1 WHERE Code = ?"), {clerk()}), 1);
    app().ReadUserSettings();
    auto* f = qobject_cast<CBaseFormView*>(open(PO::kCommand));
    ASSERT_NE(f, nullptr);
    const int kDocNo = 1023;
    const QString typed = QStringLiteral("PO-123456789012345678901"); // 24 characters
    ui().Answer(IDOK);
    typeInto(f, kDocNo, typed);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("DOCNO_MORE_LENG")))) << told();
    EXPECT_EQ(numberOf(f), typed.left(20)) << told();
    ui().Answer(IDNO);
    closeAll();
}

TEST_P(PurchaseOrderWindows, TheFormsOwnMenusAnswerTheMainWindowsCommands)
{
    // The function-key menu (519) and the totals or route menu (517) of the
    // active form, sent by the main window: the form's pop-up with its entries.
    struct Case {
        quint32 form, command;
        int entries;
        const char* first; // the first entry's text key
    };
    const Case cases[] = {
        {20195, 519, 7, "F12_CHECK_DOCUMENT"}, {20195, 517, 2, "SHOW_ROUTE_DOC"},
        {20193, 519, 1, "F12_CHECK_DOCUMENT"}, {20194, 519, 4, "F11_ITEM_APPROVE"},
        {33663, 519, 1, "F12_CHECK_DOCUMENT"}, {33653, 519, 12, "F2GL"},
        {33653, 517, 2, "SHOW_ROUTE_DOC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " " << c.command);
        ASSERT_NE(open(c.form), nullptr);
        QStringList shown;
        ui().AnswerModal([&shown](QDialog* d) {
            auto* popup = qobject_cast<CBComboPopup*>(d);
            if (!popup)
                return int(IDCANCEL);
            for (int i = 0; i < popup->list()->topLevelItemCount(); ++i)
                shown << popup->list()->topLevelItem(i)->text(0);
            return int(IDCANCEL);
        });
        frame()->OnCommand(c.command);
        settle();
        ASSERT_EQ(shown.size(), c.entries) << told();
        EXPECT_EQ(shown.first(), ZQRes(c.first));
        EXPECT_TRUE(ui().AllAnswersUsed());
        closeAll();
    }

    // The approval's option menu: "select every line" ticks the lines taken in.
    using A = CPOFrmApprovePurchase;
    auto* f = open<A>(A::kCommand);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::TickListRows(d, {QStringLiteral("PR-A")}); });
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    ui().AnswerModal([](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        popup->Choose(2);
        return int(IDOK);
    });
    frame()->OnCommand(A::CMD_OPTION_MENU);
    settle();
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(f->Grid()->GetData(A::ColTick, row), "TRUE") << row;
    closeAll();
}

ZQ_INSTANTIATE_DB_TEST(PurchaseOrderWindows);
