// The item and stock forms as a clerk works them: opened from the main
// window's menu, numbered, typed with the keys, kept through the record bar
// and the keys, found again through the find list, changed and closed with
// the question answered, printed, cancelled and removed; then the database
// and every balance against its rebuild.

#include "CBInputListWnd.h"
#include "CICDlgAdjustSalePrice.h"
#include "CICDlgRecalcItem.h"
#include "CICDlgSelectItem.h"
#include "CICFrmGoodsRec.h"
#include "CICFrmItemMaster.h"
#include "CICFrmItemMasterEx.h"
#include "CICFrmItemSet.h"
#include "CICFrmItemSerialNumber.h"
#include "CICFrmItemWarehouse.h"
#include "CICFrmStockAdjust.h"
#include "CICFrmStockCount.h"
#include "CICFrmStockCountResult.h"
#include "CICFrmStockHandHeld.h"
#include "CICItemFieldPages.h"
#include "CICItemPages.h"
#include "CICStockDocForm.h"
#include "CMyBaseDBFormView.h"
#include "CMyDlgSelectForm.h"
#include "ZQFormDriver.h"
#include "ZQStockEngine.h"
#include "ZQStockService.h"
#include "ZQTestPdf.h"
#include "ZQTexts.h"
#include "ZQTypedNumber.h"
#include "ZQWindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QFileInfo>
#include <QTreeWidget>
#include <QComboBox>
#include <QListWidget>
#include <QHeaderView>
#include <QMdiArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// A stock document form: its menu command, its tables, its type's document
// group, where its number and lines are typed, and the commands it has.
struct StockDocCase {
    const char* name;
    quint32 command;
    const char* header;
    const char* lines;
    const char* group;
    int numberId;
    int gridId;
    int itemCol, qtyCol, costCol; // costCol -1: the form costs the line itself
    const char* qtyColumn;        // the line table's quantity
    std::vector<std::pair<int, const char*>> fields; // header fields typed first
    int placesButton;                                // copies the header's places into the lines (0: none)
    bool prints;   // a printed form is set: the bar offers Print on a stored document
    bool printsPdf; // the document itself prints (not a voucher slip alone)
    bool cancelKey; // Ctrl+F5 cancels the stored document
};

const StockDocCase kStockDocs[] = {
    {"opening balance", 33318, "ZQStkBalance", "ZQStkBalanceSub", "OB", 1023, 1236, 0, 5, 6, "Qty", {}, 0, true, true, false},
    {"issue", 33319, "ZQStkIssue", "ZQStkIssueSub", "IS", 1023, 1, 0, 5, -1, "Qty", {}, 0, true, true, true},
    {"issue return", 33320, "ZQStkIssueRet", "ZQStkIssRetSub", "SR", 1023, 1, 0, 5, 6, "Qty", {}, 0, true, true, false},
    {"issue request", 33611, "ZQStkIssue2", "ZQStkIssueSub2", "RQ", 1023, 1, 0, 5, -1, "Qty", {}, 0, true, true, true},
    {"transfer", 33322, "ZQStkTransfer", "ZQStkTransfSub", "TF", 1023, 1, 0, 7, -1, "Qty",
     {{1025, "WH1"}, {1026, "S1"}, {1027, "WH2"}, {1028, "S2"}}, 2013, true, true, false},
    {"transfer request", 33612, "ZQStkTransfer2", "ZQStkTransfSub2", "TQ", 1023, 1, 0, 7, -1, "Qty",
     {{1025, "WH1"}, {1026, "S1"}, {1027, "WH2"}, {1028, "S2"}}, 2013, true, true, false},
    {"finished goods", 33321, "ZQFinishGoods", "ZQFinishGoodsSub", "FG", 1023, 1, 0, 5, 6, "Qty", {}, 0, true, true, false},
    {"count", 33324, "ZQStkInspect", "ZQStkInspectSub", "SC", 1474, 1, 0, 5, -1, "StkQty", {}, 0, true, true, false},
    {"adjustment", 33325, "ZQStkAdjust", "ZQStkAdjustSub", "AJ", 1023, 1244, 0, 5, 6, "Qty", {}, 0, true, true, false},
};

class ItemsStockWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const char* rows[] = {
            "INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main'), ('WH2', 'Second'), ('WH3', 'Third')",
            "INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf 1', 'WH1'), ('S2', 'Shelf 2', 'WH2'),"
            " ('S3', 'Shelf 3', 'WH3')",
            "INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')",
            "INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, AverageCost, StandardCost,"
            " DefFGWHCode, DefFGShelf, DefRawWHCode, DefRawShelf, DefBuyWHCode, DefBuyShelf, DefBuyUnitCode, DefSaleWHCode,"
            " DefSaleShelf, DefSaleUnitCode, ActiveStatus) VALUES"
            " ('FG1', 'Chair', 'Chair', 0, 0, 0, 'PCS', 50, 0, 'WH1', 'S1', 'WH1', 'S1', 'WH1', 'S1', 'PCS', 'WH1', 'S1', 'PCS', 1)",
            "INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('FG1', 'WH1', 'S1'), ('FG1', 'WH2', 'S2')",
            "INSERT INTO ZQIssueType (Code, Name) VALUES ('USE', 'Own use')",
        };
        for (const char* sql : rows)
            ASSERT_GE(db.Execute(QString::fromLatin1(sql)), 0) << sql << ": " << db.GetLastError().toStdString();
    }
    static std::string s(const QString& t) { return t.toStdString(); }
    // A new document typed as a clerk types it: the number drawn from the
    // type's group through the number button, the header's fields, one line
    // of chairs; the document's number.
    QString keyStockDocument(const StockDocCase& c, CICStockDocForm* f, const char* qty);
    // A document typed, kept with Ctrl+S and found again with Ctrl+F; its number.
    QString keepAndFindStockDocument(const StockDocCase& c, CICStockDocForm* f, const char* qty)
    {
        const QString no = keyStockDocument(c, f, qty);
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(count(QString::fromLatin1(c.header), QStringLiteral("DocNo = ?"), {no}), 1) << told();
        ui().Clear();
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(f->GetDlgItemText(c.numberId).trimmed(), no) << told();
        return f->GetDlgItemText(c.numberId).trimmed() == no ? no : QString();
    }
    double storedQty(const StockDocCase& c, const QString& no)
    {
        return number(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE DocNo = ?")
                          .arg(QString::fromLatin1(c.qtyColumn), QString::fromLatin1(c.lines)),
                      {no});
    }
    // Types into a control of a page of the item card, as a clerk does: the
    // focus on it, what it held selected and typed over, then Tab.
    void typeOnPage(ZQControlHost& page, int id, const QString& text)
    {
        QWidget* c = page.GetDlgItem(id);
        ASSERT_NE(c, nullptr) << "no control " << id;
        ASSERT_TRUE(c->isVisible() && c->isEnabled()) << "control " << id << " cannot be reached";
        page.GotoDlgCtrl(id);
        settle();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == c || c->isAncestorOf(focus)) << "control " << id << " takes no focus";
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Delete);
        QTest::keyClicks(focus, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    // A code picked in a list field of a page with the arrow keys: the list's
    // first entry is no choice, the next ones the codes in their order.
    void chooseOnPage(ZQControlHost& page, int id, int entry)
    {
        QWidget* c = page.GetDlgItem(id);
        ASSERT_NE(c, nullptr) << "no control " << id;
        page.GotoDlgCtrl(id);
        settle();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == c || c->isAncestorOf(focus)) << "control " << id << " takes no focus";
        QTest::keyClick(focus, Qt::Key_Home);
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(focus, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    // The card on screen, short of a detail and of a sale price, saved
    // through the bar twice: asked about the sale price the first time only
    // (answered No), refused for the detail both times.
    void saveRefusedTwiceAskingOnceForASalePrice()
    {
        const QString question = ZQRes(QStringLiteral("WANT_SET_PRICE"));
        for (const int attempt : {1, 2}) {
            SCOPED_TRACE(attempt);
            ui().Clear();
            if (attempt == 1)
                ui().Answer(IDNO); // no sale price to set now
            bar(ZQRecCmd::Save);
            EXPECT_EQ(ui().Messages().count(question), attempt == 1 ? 1 : 0) << told();
            EXPECT_TRUE(ui().LastMessage().startsWith(ZQRes(QStringLiteral("CANNOT_SAVE_NEEDDETAIL")))) << told();
        }
    }
    // A page of the card's upper tabs chosen with the mouse on its tab.
    void showCardPage(CICFrmItemMaster* f, int index)
    {
        QTabBar* tabs = f->General()->Upper()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        settle();
        ASSERT_EQ(f->General()->Upper()->currentIndex(), index);
    }
    // An item keyed on the card: its code and name, its stock unit (the unit
    // list's entry: 0 leaves it unchosen), its default warehouse and shelf
    // (unless left out), and where it is kept.
    void keyItem(CICFrmItemMaster* f, const char* code, const char* name, int unitEntry = 1, bool defaultWarehouse = true)
    {
        using G = CICPageItemGeneral;
        using Cl = CICPageItemClass;
        using W = CICPageItemDefaultWH;
        typeOnPage(*f->General(), G::IDC_CODE, QString::fromLatin1(code));
        typeOnPage(*f->General(), G::IDC_NAME1, QString::fromLatin1(name));
        key(Qt::Key_2, Qt::ControlModifier); // the class page: the units
        ASSERT_EQ(f->General()->Upper()->currentIndex(), 1);
        chooseOnPage(*f->ClassPage(), Cl::IDC_STOCKUNIT, unitEntry); // 1: PCS
        if (defaultWarehouse) {
            key(Qt::Key_5, Qt::ControlModifier); // the default warehouses, from the unit's list
            ASSERT_EQ(f->General()->Upper()->currentIndex(), 4);
            chooseOnPage(*f->DefaultWHPage(), W::IDC_SALEWH, 1);    // WH1
            chooseOnPage(*f->DefaultWHPage(), W::IDC_SALESHELF, 1); // S1
        }
        showCardPage(f, 10); // where the item is kept: beyond the nine pages of Ctrl and a digit
        typeCell(f->WarehousePage()->Grid(), 0, 0, QStringLiteral("WH1"));
        typeCell(f->WarehousePage()->Grid(), 1, 0, QStringLiteral("S1"));
    }
};

} // namespace

// Answers the number button's question: the document group whose next number is drawn.
static int pickGroup(QDialog* d, const QString& group)
{
    auto* list = d->findChild<QListWidget*>(QStringLiteral("groups"));
    EXPECT_NE(list, nullptr) << "no group list";
    if (!list)
        return IDCANCEL;
    const auto found = list->findItems(group, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << "group " << group.toStdString();
    if (found.isEmpty())
        return IDCANCEL;
    list->setCurrentItem(found.first());
    return IDOK;
}

QString ItemsStockWindows::keyStockDocument(const StockDocCase& c, CICStockDocForm* f, const char* qty)
{
    ui().AnswerModal([&c](QDialog* d) { return pickGroup(d, QString::fromLatin1(c.group)); });
    click(f, 1013);
    const QString no = f->GetDlgItemText(c.numberId).trimmed();
    EXPECT_TRUE(no.startsWith(QString::fromLatin1(c.group))) << s(no) << told();
    for (const auto& [id, text] : c.fields)
        typeInto(f, id, QString::fromLatin1(text));
    CBInputListWnd* g = f->Grid();
    typeCell(g, c.itemCol, 0, QStringLiteral("FG1"));
    typeCell(g, c.qtyCol, 0, QString::fromLatin1(qty));
    if (c.costCol >= 0)
        typeCell(g, c.costCol, 0, QStringLiteral("50"));
    if (c.placesButton)
        click(f, c.placesButton);
    return no;
}

TEST_P(ItemsStockWindows, StockDocumentsAreNumberedKeptFoundChangedPrintedAndRemovedThroughTheWindow)
{
    for (const StockDocCase& c : kStockDocs) {
        SCOPED_TRACE(c.name);
        const QString header = QString::fromLatin1(c.header), lines = QString::fromLatin1(c.lines);
        auto* f = open<CICStockDocForm>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC") << "a new document: nothing to delete or print yet";
        // The type numbers by document group: the number is proposed in its first group.
        EXPECT_FALSE(f->GetDlgItemText(c.numberId).isEmpty());
        auto keyDocument = [&](const char* qty) { return keyStockDocument(c, f, qty); };
        auto storedQty = [&](const QString& no) {
            return number(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE DocNo = ?").arg(QString::fromLatin1(c.qtyColumn), lines), {no});
        };
        // Kept through the bar, then through the key.
        const QString first = keyDocument("2");
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(header, QStringLiteral("DocNo = ?"), {first}), 1) << told();
        EXPECT_EQ(storedQty(first), 2) << told();
        EXPECT_NE(f->GetDlgItemText(c.numberId), first) << "a saved document makes room for the next";
        ui().Clear();
        const QString second = keyDocument("4");
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(storedQty(second), 4) << told();
        EXPECT_NE(first, second);
        ui().Clear();

        // Found again through the find list, changed, closed: Yes keeps the change.
        ui().AnswerModal([first](QDialog* d) { return ZQFormDriver::PickListRow(d, first); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->GetDlgItemText(c.numberId).trimmed(), first) << told();
        EXPECT_EQ(barState(), c.prints ? "NSDFPXRC" : "NSDFPXC");
        typeCell(f->Grid(), c.qtyCol, 0, QStringLiteral("3"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        EXPECT_EQ(storedQty(first), 3) << told();
        ui().Clear();

        // A change answered No is dropped.
        f = open<CICStockDocForm>(c.command);
        ASSERT_NE(f, nullptr);
        ui().AnswerModal([first](QDialog* d) { return ZQFormDriver::PickListRow(d, first); });
        bar(ZQRecCmd::Find);
        typeCell(f->Grid(), c.qtyCol, 0, QStringLiteral("9"));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Prev);
        EXPECT_EQ(storedQty(first), 3) << told();
        ui().Clear();

        // Printed to a PDF.
        ui().AnswerModal([first](QDialog* d) { return ZQFormDriver::PickListRow(d, first); });
        bar(ZQRecCmd::Find);
        if (c.printsPdf) {
            const QString pdf = tempDir() + QStringLiteral("/%1.pdf").arg(first);
            answerPrintToPdf(pdf);
            bar(ZQRecCmd::Print);
            EXPECT_TRUE(QFileInfo(pdf).size() > 0) << told();
            ui().Clear();
        }

        // Cancelled with the form's key, or where it has none with the
        // window commands' Cancel, after the clerk's YES; a cancelled
        // document can be neither saved nor removed.
        QAction* cancelDocument = frame()->RecordAction(33572);
        ASSERT_NE(cancelDocument, nullptr);
        if (c.cancelKey || cancelDocument->isEnabled()) {
            app().ZQOption[14] = 1;
            ui().AnswerText(QStringLiteral("YES"));
            if (c.cancelKey) {
                key(Qt::Key_F5, Qt::ControlModifier);
            } else {
                cancelDocument->trigger();
                settle();
            }
            EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM %1 WHERE DocNo = ?").arg(header), {first}), "1") << told();
            ui().Clear();
            ui().AnswerModal([first](QDialog* d) { return ZQFormDriver::PickListRow(d, first); });
            key(Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(barState(), c.prints ? "NFPXRC" : "NFPXC") << told();
            ui().Clear();
        }

        // The second removed through the bar after the form's question.
        ui().AnswerModal([second](QDialog* d) { return ZQFormDriver::PickListRow(d, second); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->GetDlgItemText(c.numberId).trimmed(), second) << told();
        ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(header, QStringLiteral("DocNo = ?"), {second}), 0) << told();
        EXPECT_EQ(count(lines, QStringLiteral("DocNo = ?"), {second}), 0) << told();
        EXPECT_EQ(barState(), "NSFPXC");
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        expectBooksSound(c.name);
    }
}

// Confirmed through the window commands' Confirm after the clerk's YES: the
// form makes room for the next document, and the confirmed one found again
// offers neither a change nor a removal.
TEST_P(ItemsStockWindows, StockDocumentsAreConfirmedThroughTheWindowCommandsAndThenStayAsConfirmed)
{
    app().ZQOption[8] = 1;
    int confirmed = 0;
    for (const StockDocCase& c : kStockDocs) {
        SCOPED_TRACE(c.name);
        auto* f = open<CICStockDocForm>(c.command);
        ASSERT_NE(f, nullptr);
        QAction* confirm = frame()->RecordAction(33571);
        ASSERT_NE(confirm, nullptr);
        const QString no = keepAndFindStockDocument(c, f, "2");
        ASSERT_FALSE(no.isEmpty());
        ui().Clear();
        if (!confirm->isEnabled()) {
            bar(ZQRecCmd::Close);
            continue;
        }
        ++confirmed;
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        confirm->trigger();
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsConfirm FROM %1 WHERE DocNo = ?").arg(QString::fromLatin1(c.header)), {no}), "1")
            << told();
        EXPECT_NE(f->GetDlgItemText(c.numberId).trimmed(), no) << "the form is ready for the next document";
        EXPECT_EQ(barState(), "NSFPXC");
        ui().Clear();

        // Found again: the bar offers neither a change nor a removal, their
        // keys do nothing, and what is typed over it goes without a question.
        ui().AnswerModal([no](QDialog* d) { return ZQFormDriver::PickListRow(d, no); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->GetDlgItemText(c.numberId).trimmed(), no) << told();
        EXPECT_FALSE(enabled(ZQRecCmd::Save)) << barState();
        EXPECT_FALSE(enabled(ZQRecCmd::Delete)) << barState();
        ui().Clear();
        typeCell(f->Grid(), c.qtyCol, 0, QStringLiteral("7"));
        key(Qt::Key_S, Qt::ControlModifier);
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(ui().Log().empty()) << "a greyed command ran: " << told();
        EXPECT_EQ(storedQty(c, no), 2) << told();
        EXPECT_EQ(count(QString::fromLatin1(c.header), QStringLiteral("DocNo = ? AND IsConfirm = 1"), {no}), 1) << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        ui().Clear();
    }
    EXPECT_GT(confirmed, 0) << "no stock document answered the window commands' Confirm";
    expectBooksSound("after the confirmed stock documents");
}

// A clerk who may add documents but neither change nor remove them: a new
// one is kept; a stored one is shown with Save and Delete greyed, its keys
// do nothing, and what he types over it is dropped without a question.
TEST_P(ItemsStockWindows, AClerkWhoMayOnlyAddKeepsNewDocumentsAndChangesNoStoredOne)
{
    for (const StockDocCase& c : kStockDocs) {
        SCOPED_TRACE(c.name);
        setRights(c.command, true, true, false, false);
        auto* f = open<CICStockDocForm>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC");
        const QString no = keepAndFindStockDocument(c, f, "2");
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(barState(), c.prints ? "NFPXRC" : "NFPXC");
        typeCell(f->Grid(), c.qtyCol, 0, QStringLiteral("7"));
        key(Qt::Key_S, Qt::ControlModifier);
        key(Qt::Key_D, Qt::ControlModifier);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(number(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE DocNo = ?")
                             .arg(QString::fromLatin1(c.qtyColumn), QString::fromLatin1(c.lines)),
                         {no}),
                  2)
            << told();
        EXPECT_EQ(count(QString::fromLatin1(c.header), QStringLiteral("DocNo = ?"), {no}), 1);
        ui().Clear();
    }
    expectBooksSound("after the clerk who may only add");
}

// Every form of the items and stock menus: the class the menu opens, the
// record bar as it opens, and as it opens for a clerk who may only look.
TEST_P(ItemsStockWindows, EveryFormOpensFromTheMenuWithTheBarItsRightsAllow)
{
    const struct {
        quint32 command;
        const char* view;
        const char* bar;       // every right
        const char* lookOnly;  // the right to open alone
    } forms[] = {
        {20207, "CICFrmItemMaster", "NSFPXC", "FPXC"},
        {20153, "CICFrmItemWarehouse", "NSC", "NC"},
        {32930, "CICFrmItemWHTransDefault", "NSC", "NC"},
        {33326, "CICFrmItemSet", "NSFPXC", "FPXC"},
        {32940, "CICFrmItemSetType2", "NSFPXC", "FPXC"},
        {33656, "CICFrmItemSetBuild", "NFPXC", "FPXC"},
        {33668, "CICFrmItemSetPart", "NFPXC", "FPXC"},
        {33321, "CICFrmFinishGood", "NSFPXC", "FPXC"},
        {33534, "CICFrmItemSerialNumber", "NSFPXC", "FPXC"},
        {20090, "CICFrmAdjustSupplier", "NSFPXC", "FPXC"},
        {33646, "CICFrmGoodsRec", "NSFPXC", "FPXC"},
        {33318, "CICFrmStockBalance", "NSFPXC", "FPXC"},
        {33319, "CICFrmStockIssue", "NSFPXC", "FPXC"},
        {33320, "CICFrmStockIssueRet", "NSFPXC", "FPXC"},
        {33322, "CICFrmStockTransfer", "NSFPXC", "FPXC"},
        {33611, "CICFrmStkIssueRequst", "NSFPXC", "FPXC"},
        {33612, "CICFrmStkTransferRequest", "NSFPXC", "FPXC"},
        {33324, "CICFrmStockInspect", "NSFPXC", "FPXC"},
        {33325, "CICFrmStockAdjust", "NSFPXC", "FPXC"},
        {33126, "CICFrmStockHandHeld", "C", "C"},
        {33725, "CICFrmStockReProcess", "C", "C"},
        {33535, "CICFrmStockInspectResult", "NSC", "NC"},
    };
    for (bool all : {true, false})
        for (const auto& f : forms) {
            SCOPED_TRACE(std::to_string(f.command) + (all ? " every right" : " look only"));
            if (!all)
                setRights(f.command, true, false, false, false);
            QWidget* v = open(f.command);
            ASSERT_NE(v, nullptr);
            EXPECT_STREQ(v->metaObject()->className(), f.view);
            EXPECT_EQ(barState(), all ? f.bar : f.lookOnly);
            EXPECT_TRUE(v->isAncestorOf(QApplication::focusWidget())) << "the form takes the keys as it opens";
            // Opened and left untouched: closes without a question.
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0) << told();
            EXPECT_TRUE(ui().Log().empty()) << told();
            ui().Clear();
        }
}

// The hand-held count as a storekeeper reads it: the count file shown from
// the menu's view, and a double-click on a counted row opens the card of the
// row's item.
TEST_P(ItemsStockWindows, ADoubleClickOnACountedRowOpensItsItemsCard)
{
    exec(QStringLiteral("INSERT INTO ZQBarCodeMaster (ItemCode, BarCode, UnitCode, ActiveStatus) VALUES ('FG1', 'B-CHAIR', 'PCS', 1)"));
    const QString path = QDir(tempDir()).filePath(QStringLiteral("count.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Code\tQty\tWarehouse\nB-CHAIR\t3\tWH1\n");
    }
    auto* view = open<CICFrmStockHandHeld>(33126);
    ASSERT_NE(view, nullptr);
    typeInto(view, CICFrmStockHandHeld::IDC_FILE, path);
    click(view, CICFrmStockHandHeld::IDC_SHOW);
    QTreeWidget* list = view->List();
    ASSERT_EQ(list->topLevelItemCount(), 1) << told();
    const QRect at = list->visualRect(list->model()->index(0, CICFrmStockHandHeld::ColBarcode));
    // A double click as the mouse makes it: the first click, then the second.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    settle();
    auto* card = qobject_cast<CICFrmItemMaster*>(activeView());
    ASSERT_NE(card, nullptr) << (activeView() ? activeView()->metaObject()->className() : "nothing") << told();
    EXPECT_EQ(card->CurrentKey().trimmed(), "FG1");
    EXPECT_EQ(windowCount(), 2);
}

// The card's stock page lists the stock the documents hold, one line a place
// with its shelf's name in its warehouse (the town has a shelf S1 too);
// Ctrl+Delete on it takes no line off (its grid removes none) and the status
// line says why.
TEST_P(ItemsStockWindows, CtrlDeleteOnTheItemCardsStockPageKeepsItsLinesAndSaysWhy)
{
    exec(QStringLiteral("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Town shelf 1', 'WH2')"));
    exec(QStringLiteral("INSERT INTO ZQSTKLocation (ItemCode, WHCode, ShelfCode, UnitCode, Qty, DocDate) VALUES "
                        "('FG1', 'WH1', 'S1', 'PCS', 5, '2026/12/01'), ('FG1', 'WH2', 'S1', 'PCS', 3, '2026/12/02')"));
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("FG1")); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->Code(), "FG1") << told();
    QTabWidget* lower = f->General()->Lower();
    lower->setCurrentIndex(lower->indexOf(f->BalancePage()));
    settle();
    CBInputListWnd* g = f->BalancePage()->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2) << "one line a place; " << told();
    EXPECT_EQ(g->GetData(CICPageItemBalance::COL_SHELF, 0), "S1/Shelf 1");
    EXPECT_EQ(g->GetData(CICPageItemBalance::COL_SHELF, 1), "S1/Town shelf 1");
    ZQApp().SetStatusBarText(QString());
    g->setFocus();
    g->Select(CICPageItemBalance::COL_QTY, 0);
    settle();
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    settle();
    EXPECT_EQ(g->GetRecordCount(), 2) << told();
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("ITEM_STOCK_LINES_KEPT")))
        << "Ctrl+Delete did nothing and said nothing; " << told();
    EXPECT_EQ(count(QStringLiteral("ZQSTKLocation"), QStringLiteral("ItemCode = 'FG1'")), 2);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// F5 on the adjustment closes the counts whose lines are all adjusted, all of
// them or, when the database refuses one, none, and says which it was.
TEST_P(ItemsStockWindows, ClosingTheAdjustedCountsClosesAllOrNoneAndSaysWhich)
{
    for (const char* no : {"SC-1", "SC-2"}) {
        exec(QStringLiteral("INSERT INTO ZQStkInspect (DocNo, DocDate, IsConfirm) VALUES (?, '2026/12/01', 0)"), {QString::fromLatin1(no)});
        exec(QStringLiteral("INSERT INTO ZQStkInspectSub (DocNo, ItemCode, WHCode, ShelfCode, UnitCode, AdjustStatus, TransState)"
                            " VALUES (?, 'FG1', 'WH1', 'S1', 'PCS', 1, 0)"),
             {QString::fromLatin1(no)});
    }
    // The database refuses to close the second count.
    refuseWrites(QStringLiteral("refuse_sc2"), QStringLiteral("UPDATE"), QStringLiteral("ZQStkInspect"),
                 QStringLiteral("NEW.DocNo = 'SC-2'"));
    auto* f = open<CICStockDocForm>(33325);
    ASSERT_NE(f, nullptr);
    const QString closed = QStringLiteral("COALESCE(IsConfirm, 0) = 1");
    ui().Answer(IDYES);
    key(Qt::Key_F5);
    EXPECT_TRUE(ui().LastMessage().startsWith(ZQRes(QStringLiteral("CLOSE_COUNTS_FAILED")))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQStkInspect"), closed), 0) << "the first count is not closed alone";
    ui().Clear();

    dropRefusal(QStringLiteral("refuse_sc2"), QStringLiteral("ZQStkInspect"));
    ui().Answer(IDYES);
    key(Qt::Key_F5);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("COMPLETE_DONE"))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQStkInspect"), closed), 2);
    ui().Clear();
    bar(ZQRecCmd::Close);
}

// The item condition of the card (Ctrl+Q), filled as a clerk fills it: the
// group and brand from their lists, codes typed; the card then walks only the
// items that meet it. An empty condition, or a "to" alone, is sent back.
TEST_P(ItemsStockWindows, TheItemConditionNarrowsTheCardToTheItemsItNames)
{
    for (const char* sql : {"INSERT INTO ZQItemGroup (Code, Name) VALUES ('A', 'Chairs'), ('B', 'Tables'), ('C', 'Beds')",
                            "INSERT INTO ZQItemBrand (Code, Name) VALUES ('X', 'Oak'), ('Y', 'Pine')",
                            "INSERT INTO ZQItem (Code, Name1, GroupCode, BrandCode, DefStkUnitCode, ActiveStatus) VALUES"
                            " ('A-1', 'Chair oak', 'A', 'X', 'PCS', 1), ('B-1', 'Table pine', 'B', 'Y', 'PCS', 1),"
                            " ('C-1', 'Bed oak', 'C', 'X', 'PCS', 1), ('D-1', 'Lamp oak', 'D', 'X', 'PCS', 1)"})
        exec(QString::fromLatin1(sql));
    using D = CICDlgAdjustSalePrice;
    const struct {
        const char* name;
        std::vector<std::pair<int, const char*>> fields; // control id, value
        const char* items;                               // the items the card walks; null: the dialog stays
    } cases[] = {
        {"one code", {{D::kFromIds[0], "B-1"}}, "B-1"},
        {"a range of groups and one brand", {{D::kFromIds[1], "A"}, {D::kToIds[1], "C"}, {D::kFromIds[5], "X"}}, "A-1 C-1"},
        {"a range of codes", {{D::kFromIds[0], "B-1"}, {D::kToIds[0], "D-1"}}, "B-1 C-1 D-1"},
        {"a group's 'to' alone", {{D::kToIds[1], "A"}}, nullptr},
        {"nothing", {}, nullptr},
    };
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool stayed = false;
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<D*>(d);
            if (!dlg)
                return int(IDCANCEL);
            for (const auto& [id, value] : c.fields)
                dlg->SetFieldValue(id, QString::fromLatin1(value));
            dlg->GetDlgItemT<QPushButton>(1)->click();
            stayed = dlg->Result() != IDOK;
            return stayed ? int(IDCANCEL) : dlg->Result();
        });
        key(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(stayed, c.items == nullptr) << told();
        if (!c.items) {
            EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("PLEASE_CHECKDATA"))) << told();
            ui().Clear();
            continue;
        }
        // Walked from a new card: Next goes to the first of them, then on to the last.
        QStringList walked;
        bar(ZQRecCmd::New);
        for (int i = 0; i < 5; ++i) {
            bar(ZQRecCmd::Next);
            const QString code = f->CurrentKey().trimmed();
            if (!code.isEmpty() && !walked.contains(code))
                walked << code;
        }
        EXPECT_EQ(walked.join(QLatin1Char(' ')), QString::fromLatin1(c.items)) << told();
        ui().Clear();
    }
}

// The two warehouse tools: a line typed, its items picked through the item
// selection (a double click on the line's items), kept through the key and
// the bar's Save; a line typed and left asks before it is dropped.
TEST_P(ItemsStockWindows, TheWarehouseToolsKeepTheirLinesThroughTheKeysAndAskBeforeDroppingThem)
{
    const struct {
        quint32 command;
        int whCol, shelfCol, itemsCol;
        const char* stored; // how many rows of the place the save wrote
    } tools[] = {
        {20153, 0, 1, 2, "SELECT COUNT(*) FROM ZQItemWarehouse WHERE ItemCode = 'FG1' AND WHCode = 'WH3' AND ShelfCode = 'S3'"},
        {32930, 2, 3, 12, "SELECT COUNT(*) FROM ZQItem WHERE Code = 'FG1' AND DefSaleWHCode = 'WH3' AND DefSaleShelf = 'S3'"},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.command);
        for (bool byKey : {true, false}) {
            auto* f = open<CICItemPlaceTool>(t.command);
            ASSERT_NE(f, nullptr);
            CBInputListWnd* g = f->Grid();
            typeCell(g, t.whCol, 0, QStringLiteral("WH3"));
            typeCell(g, t.shelfCol, 0, QStringLiteral("S3"));
            ui().AnswerModal([](QDialog* d) {
                auto* pick = qobject_cast<CICDlgSelectItem*>(d);
                EXPECT_NE(pick, nullptr);
                if (!pick)
                    return int(IDCANCEL);
                pick->m_ItemList = {QStringLiteral("FG1")};
                pick->m_ListEdited = true;
                return int(IDOK);
            });
            const QRect cell = g->visualRect(g->model()->index(0, t.itemsCol));
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            settle();
            EXPECT_EQ(g->GetData(t.itemsCol, 0), "FG1") << told();
            if (byKey)
                key(Qt::Key_S, Qt::ControlModifier);
            else
                bar(ZQRecCmd::Save);
            EXPECT_EQ(scalar(QString::fromLatin1(t.stored)), "1") << told();
            EXPECT_TRUE(g->GetData(t.whCol, 0).isEmpty()) << "a save empties the lines";
            // Saved: closes without a word.
            ui().Clear();
            bar(ZQRecCmd::Close);
            EXPECT_EQ(windowCount(), 0);
            EXPECT_TRUE(ui().Log().empty()) << told();
            ui().Clear();
        }
        // A line typed and not saved: the question; Cancel stays, No drops it.
        auto* f = open<CICItemPlaceTool>(t.command);
        ASSERT_NE(f, nullptr);
        typeCell(f->Grid(), t.whCol, 0, QStringLiteral("WH1"));
        ui().Answer(IDCANCEL);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 1);
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(scalar(QString::fromLatin1(t.stored)), "1") << "the second save wrote no second row";
        ui().Clear();
    }
    expectBooksSound("after the warehouse tools");
}

// The item card: a new item typed page by page with the keys (Ctrl and the
// page's number shows a page), kept with F11 and the bar, found again with
// Ctrl+F, changed and closed with the question answered Yes and No, removed.
TEST_P(ItemsStockWindows, TheItemCardKeepsFindsChangesAndRemovesAnItemThroughTheKeysAndTheBar)
{
    using G = CICPageItemGeneral;
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    auto name = [&](const char* code) { return scalar(QStringLiteral("SELECT Name1 FROM ZQItem WHERE Code = ?"), {QString::fromLatin1(code)}); };
    EXPECT_EQ(barState(), "NSFPXC");
    keyItem(f, "NEW-1", "Table");
    ui().Answer(IDNO); // no sale price to set now
    key(Qt::Key_F11);
    EXPECT_EQ(name("NEW-1"), "Table") << told();
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0) << "the new item's stock work was left queued";
    EXPECT_EQ(scalar(QStringLiteral("SELECT DefStkUnitCode FROM ZQItem WHERE Code = 'NEW-1'")), "PCS") << told();
    ui().Clear();
    keyItem(f, "NEW-2", "Lamp");
    ui().Answer(IDNO);
    bar(ZQRecCmd::Save);
    EXPECT_EQ(name("NEW-2"), "Lamp") << told();
    ui().Clear();

    // Found with Ctrl+F, changed, closed: Yes keeps the change.
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("NEW-1")); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->Code(), "NEW-1") << told();
    EXPECT_EQ(barState(), "NSDFPXC");
    typeOnPage(*f->General(), G::IDC_NAME1, QStringLiteral("Round table"));
    ui().Answer(IDYES); // save the changes
    ui().Answer(IDNO);  // no sale price to set now
    ui().Answer(IDNO);  // no recount of its stock
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(name("NEW-1"), "Round table") << told();
    ui().Clear();

    // No drops a change; Page Down goes on to the next item.
    f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("NEW-1")); });
    bar(ZQRecCmd::Find);
    typeOnPage(*f->General(), G::IDC_NAME1, QStringLiteral("Typed over"));
    ui().Answer(IDNO);
    bar(ZQRecCmd::Next);
    EXPECT_EQ(f->Code(), "NEW-2") << told();
    EXPECT_EQ(name("NEW-1"), "Round table");
    ui().Clear();

    // Removed after the card's question; an item in use stays.
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'NEW-2'")), 0) << told();
    ui().Clear();
    exec(QStringLiteral("INSERT INTO ZQStkTransfSub2 (DocNo, ItemCode) VALUES ('TQ-1', 'NEW-1')"));
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("NEW-1")); });
    bar(ZQRecCmd::Find);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_USE"))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'NEW-1'")), 1);
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    expectBooksSound("after the item card");
}

// A new item keyed from its code on: Tab or Enter in the code goes on to the
// name and the names' fields in their order (not past them to the tabs
// below, where the typed name would land in the account group), Shift+Tab
// comes back; what was typed is kept where it was meant.
TEST_P(ItemsStockWindows, TheItemCardGoesOnFromTheCodeToTheNamesByTabOrEnter)
{
    using G = CICPageItemGeneral;
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    auto at = [&](int id) {
        QWidget* c = f->General()->GetDlgItem(id);
        QWidget* focus = QApplication::focusWidget();
        return c && focus && (focus == c || c->isAncestorOf(focus));
    };
    for (const int leave : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        f->General()->GotoDlgCtrl(G::IDC_CODE);
        settle();
        ASSERT_TRUE(at(G::IDC_CODE)) << "the cursor is not in the code";
        if (leave == Qt::Key_Tab)
            typeKeys(QStringLiteral("RESIN"));
        key(leave);
        EXPECT_TRUE(at(G::IDC_NAME1)) << (leave == Qt::Key_Tab ? "Tab" : "Enter") << " from the code went to "
                                      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    }
    typeKeys(QStringLiteral("PE resin"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(at(G::IDC_NAME2)) << "Tab from the name";
    typeKeys(QStringLiteral("Resin"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(at(G::IDC_KIND)) << "Tab from the English name";
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    EXPECT_TRUE(at(G::IDC_NAME1)) << "Shift+Tab back to the name";
    key(Qt::Key_Backtab);
    EXPECT_TRUE(at(G::IDC_CODE)) << "Shift+Tab back to the code";
    EXPECT_EQ(f->General()->GetDlgItemText(G::IDC_NAME1), "PE resin");
    EXPECT_EQ(f->General()->GetDlgItemText(G::IDC_NAME2), "Resin");
    EXPECT_EQ(f->OtherPage()->GetDlgItemText(CICPageItemOther::IDC_ACCGROUP).trimmed(), "") << "a name typed into the account group";
    ui().Answer(IDNO); // the new item is not kept
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'RESIN'")), 0);
}

// Every list of the item card filled from a table takes a pick by the mouse,
// as it takes one by the arrow keys: the list opened with a click on its
// field, an entry clicked. The formula lists read their table again as they
// take the focus, and the focus coming back from their own list put the
// entries back before the pick reached them: the field stayed empty.
TEST_P(ItemsStockWindows, EveryListOfTheItemCardTakesAPickByTheMouse)
{
    exec(QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('KG', 'Kilogram'), ('BAG', 'Bag of 25 kg')"));
    exec(QStringLiteral("INSERT INTO ZQFormula (Code, Name) VALUES ('F1', 'Mix one'), ('F2', 'Mix two')"));
    exec(QStringLiteral("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Grain'), ('G2', 'Flour')"));
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    // Several units, so that the sale and purchase units are open too.
    pickByMouse(ZQField(*f->General(), CICPageItemGeneral::IDC_UNITTYPE), 1);
    ASSERT_EQ(ZQField(*f->General(), CICPageItemGeneral::IDC_UNITTYPE)->GetComboIndex(), 1);
    int picked = 0;
    for (const int page : {0, 1, 3, 4}) {
        showCardPage(f, page);
        QWidget* shown = f->General()->Upper()->currentWidget();
        for (CBMergeEdit* field : shown->findChildren<CBMergeEdit*>()) {
            if (field->FieldKind() != CBMergeEdit::ComboTable || !field->isVisible() || !field->isEnabled()
                || field->GetComboCount() < 1)
                continue;
            SCOPED_TRACE(s(ZQFieldName(field)));
            // The list's first code (its first entry is no choice), then its
            // last where the list (a shelf's, narrowed to its warehouse)
            // offers more than one.
            for (const int entry : {1, -1}) {
                if (entry < 0 && field->GetComboCount() < 2)
                    break;
                QString code;
                pickByMouse(field, entry, &code);
                EXPECT_EQ(s(field->GetComboData()), s(code)) << "the pick of entry " << entry << " was not kept";
            }
            ++picked;
        }
    }
    EXPECT_GE(picked, 6) << "the card's lists were not all reached";
    ui().Answer(IDNO); // the new item is not kept
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

// A save short of a detail it needs, on the item card, the goods-receipt
// check and the item set: refused with the field, or the line and column,
// named, and the cursor put there; nothing is kept.
TEST_P(ItemsStockWindows, ASaveShortOfADetailNamesWhatIsMissingAndPutsTheCursorThere)
{
    // A set, a lamp bought with no default shelf, a supplier.
    exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
                        " ActiveStatus) VALUES ('SET1', 'Dining set', 'Dining set', 5, 0, 0, 'PCS', 'PCS', 1)"));
    exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefBuyWHCode,"
                        " DefBuyShelf, DefBuyUnitCode, ActiveStatus) VALUES ('LAMP', 'Lamp', 'Lamp', 0, 0, 0, 'PCS', 'WH1', '', 'PCS', 1)"));
    exec(QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus) VALUES ('V1', 'Siam Supply', 'Siam Supply', 1)"));
    const QString refusal = ZQRes(QStringLiteral("CANNOT_SAVE_NEEDDETAIL"));
    auto cursorIn = [](QWidget* w) {
        QWidget* focus = QApplication::focusWidget();
        return w && focus && (focus == w || w->isAncestorOf(focus));
    };
    // The item card: without its name, without its stock unit, without a
    // default warehouse (the page of the field named is shown, wherever the
    // clerk was).
    {
        using G = CICPageItemGeneral;
        using Cl = CICPageItemClass;
        using W = CICPageItemDefaultWH;
        enum Missing { Name, StockUnit, SaleWarehouse };
        struct Case {
            const char* name;
            const char* itemName;
            int unitEntry;
            Missing missing;
        };
        for (const Case& c : {Case{"no name", "", 1, Name}, Case{"no stock unit", "Desk", 0, StockUnit},
                              Case{"no default warehouse", "Desk", 1, SaleWarehouse}}) {
            SCOPED_TRACE(c.name);
            auto* f = open<CICFrmItemMaster>(20207);
            ASSERT_NE(f, nullptr);
            keyItem(f, "NEW-9", c.itemName, c.unitEntry, c.missing != SaleWarehouse);
            ui().Clear();
            ui().Answer(IDNO); // no sale price to set now
            bar(ZQRecCmd::Save);
            EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'NEW-9'")), 0) << told();
            QWidget* field = c.missing == StockUnit       ? f->ClassPage()->GetDlgItem(Cl::IDC_STOCKUNIT)
                             : c.missing == SaleWarehouse ? f->DefaultWHPage()->GetDlgItem(W::IDC_SALEWH)
                                                          : f->General()->GetDlgItem(G::IDC_NAME1);
            ASSERT_FALSE(ui().Messages().isEmpty());
            EXPECT_TRUE(ui().LastMessage().startsWith(refusal)) << told();
            EXPECT_TRUE(ui().LastMessage().contains(ZQFieldName(field)) && !ZQFieldName(field).isEmpty())
                << "the field is not named: " << told();
            EXPECT_TRUE(cursorIn(field)) << "the cursor is not on the missing field";
            EXPECT_TRUE(field->isVisible()) << "the missing field is on a page not shown";
            ui().Answer(IDNO);
            bar(ZQRecCmd::Close);
            ui().Clear();
        }
    }
    // The goods-receipt check: a line of lamps, which have no shelf to take.
    {
        using R = CICFrmGoodsRec;
        auto* g = open<R>(33646);
        ASSERT_NE(g, nullptr);
        typeInto(g, R::IDC_DOCNO, QStringLiteral("GI-09"));
        typeInto(g, R::IDC_SUPPLIER, QStringLiteral("V1"));
        typeCell(g->Grid(), R::ColItem, 0, QStringLiteral("LAMP"));
        typeCell(g->Grid(), R::ColQty, 0, QStringLiteral("3"));
        ASSERT_TRUE(g->Grid()->GetData(R::ColShelf, 0).trimmed().isEmpty()) << "the lamp took a shelf";
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQGoodsRecCheck"), QStringLiteral("DocNo = 'GI-09'")), 0) << told();
        EXPECT_TRUE(ui().LastMessage().startsWith(refusal)) << told();
        EXPECT_TRUE(ui().LastMessage().contains(g->Grid()->GetColumnCaption(R::ColShelf))) << told();
        EXPECT_EQ(g->Grid()->GetSelectCol(), int(R::ColShelf));
        EXPECT_EQ(g->Grid()->GetSelectRow(), 0);
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // The item set: a line of two chairs at no price.
    {
        using S = CICFrmItemSet;
        auto* f = open<S>(33326);
        ASSERT_NE(f, nullptr);
        typeInto(f, S::IDC_SETCODE, QStringLiteral("SET1"));
        typeCell(f->Grid(), S::ColItem, 0, QStringLiteral("FG1"));
        typeCell(f->Grid(), S::ColQty, 0, QStringLiteral("2"));
        typeCell(f->Grid(), S::ColPrice, 0, QStringLiteral("0"));
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQITEMComponents"), QStringLiteral("ParentCode = 'SET1'")), 0) << told();
        EXPECT_TRUE(ui().LastMessage().startsWith(refusal)) << told();
        EXPECT_TRUE(ui().LastMessage().contains(f->Grid()->GetColumnCaption(S::ColPrice))) << told();
        EXPECT_EQ(f->Grid()->GetSelectCol(), int(S::ColPrice));
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
    }
}

// The item card asks once about an item kept without a sale price: a clerk
// who answered No is not asked again at each save that a missing detail
// refuses afterwards, until the item is saved; the next item is asked anew.
TEST_P(ItemsStockWindows, TheItemCardAsksOnceForASalePriceNotAtEachRefusedSave)
{
    using W = CICPageItemDefaultWH;
    const QString question = ZQRes(QStringLiteral("WANT_SET_PRICE"));
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    keyItem(f, "NEW-7", "Lamp shade", 1, false); // no default warehouse
    saveRefusedTwiceAskingOnceForASalePrice();
    // Saved once more with the warehouse chosen.
    EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'NEW-7'")), 0) << told();
    key(Qt::Key_5, Qt::ControlModifier);
    chooseOnPage(*f->DefaultWHPage(), W::IDC_SALEWH, 1);
    chooseOnPage(*f->DefaultWHPage(), W::IDC_SALESHELF, 1);
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_FALSE(ui().Messages().contains(question)) << "asked again: " << told();
    EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'NEW-7' AND DefSaleWHCode = 'WH1'")), 1) << told();
    // The screen kept for the next item, of the same name: it is asked anew.
    typeOnPage(*f->General(), CICPageItemGeneral::IDC_CODE, QStringLiteral("NEW-8"));
    ui().Clear();
    ui().Answer(IDNO);  // no sale price
    ui().Answer(IDYES); // the same name as the item before
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().Messages().count(question), 1) << told();
    EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'NEW-8'")), 1) << told();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    expectBooksSound("after the two items");
}

// The compact card asks it once too: the chair, which has no sale price,
// saved with its name emptied is refused twice and asked once.
TEST_P(ItemsStockWindows, TheCompactCardAsksOnceForASalePriceNotAtEachRefusedSave)
{
    using X = CICFrmItemMasterEx;
    const QString question = ZQRes(QStringLiteral("WANT_SET_PRICE"));
    auto* card = open<CICFrmItemMaster>(20207);
    ASSERT_NE(card, nullptr);
    findRow(QStringLiteral("FG1"));
    ASSERT_EQ(card->Code(), "FG1") << told();
    answerPopup(11); // the compact card, from the card's command list
    rightClick(card);
    auto* f = qobject_cast<X*>(activeView());
    ASSERT_NE(f, nullptr) << told();
    typeOnPage(*f->Head(), X::IDC_NAME1, QString());
    saveRefusedTwiceAskingOnceForASalePrice();
    typeOnPage(*f->Head(), X::IDC_NAME1, QStringLiteral("Arm chair"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_FALSE(ui().Messages().contains(question)) << "asked again: " << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name1 FROM ZQItem WHERE Code = 'FG1'")), "Arm chair") << told();
    closeWindows();
}

// The count sheet and the count results at the clerk's 1366x768 screen: a
// line of an item with a long name and a large book figure reads whole, every
// column inside its grid without scrolling sideways (the columns share the
// grid's width), and each window inside the main window.
TEST_P(ItemsStockWindows, TheCountSheetAndItsResultsShowEveryColumnOfALongLine)
{
    exec(QStringLiteral("UPDATE ZQItem SET Name1 = ? WHERE Code = 'FG1'"),
         {QStringLiteral("ข้าวหอมมะลิ 100% ตราเรือใบทองคำ ถุงละ 25 กิโลกรัม คัดพิเศษ")});
    // Chairs made and stored: the goods in, the stock they give.
    exec(QStringLiteral("INSERT INTO ZQFinishGoods (DocNo, DocDate, SumOfAmount, IsCompleteSave) VALUES ('IN1', '2026/12/01', 1000, 1)"));
    exec(QStringLiteral("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount,"
                        " LineNumber, TransState, PackingRate1, PackingRate2) VALUES ('IN1', '2026/12/01', 'FG1', 'WH1', 'S1', 'PCS',"
                        " 20, 50, 1000, 0, 0, 1, 1)"));
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("FG1"))) << db().GetLastError().toStdString();
    auto windowOf = [](QWidget* view) {
        QWidget* sub = view->parentWidget();
        while (sub && !qobject_cast<QMdiSubWindow*>(sub))
            sub = sub->parentWidget();
        return qobject_cast<QMdiSubWindow*>(sub);
    };
    auto inside = [&](QWidget* view, CBInputListWnd* g, const char* what) {
        SCOPED_TRACE(what);
        settle();
        QMdiSubWindow* sub = windowOf(view);
        ASSERT_NE(sub, nullptr);
        const QRect area = sub->mdiArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(sub->geometry())) << "the window (" << sub->width() << " wide at " << sub->x()
                                                    << ") leaves the main window (" << area.width() << ")";
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << "the lines scroll sideways";
        for (int c = 0; c < g->GetColumnCount(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            const int left = g->columnViewportPosition(c), right = left + g->columnWidth(c);
            EXPECT_TRUE(left >= 0 && right <= g->viewport()->width())
                << "column " << s(g->GetColumnCaption(c)) << " at " << left << " to " << right << " of " << g->viewport()->width();
        }
    };
    using C = CICFrmStockInspect;
    auto* f = open<C>(C::kCommand);
    ASSERT_NE(f, nullptr);
    typeInto(f, C::IDC_DOCNO, QStringLiteral("SC-01"));
    // The window a little narrower than it opened (as it opens on a desktop
    // whose letters are narrower): the columns share the room, and still do
    // once the lines' numbers take their room beside them.
    ASSERT_NE(windowOf(f), nullptr);
    windowOf(f)->resize(windowOf(f)->width() - 24, windowOf(f)->height());
    settle();
    EXPECT_FALSE(f->Grid()->horizontalScrollBar()->isVisible()) << "the empty lines scroll sideways";
    fillCountSheet(f, QStringLiteral("WH1"), QStringLiteral("FG1"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    EXPECT_EQ(s(f->Grid()->GetData(C::ColQty, 0).trimmed()), "20.00");
    inside(f, f->Grid(), "the count sheet");
    bar(ZQRecCmd::Save);
    ASSERT_EQ(count(QStringLiteral("ZQStkInspectSub"), QStringLiteral("DocNo = 'SC-01'")), 1) << told();
    bar(ZQRecCmd::Close);
    using R = CICFrmStockInspectResult;
    auto* r = open<R>(33535);
    ASSERT_NE(r, nullptr);
    typeInto(r, R::IDC_DOCNO, QStringLiteral("SC-01"), false);
    QTest::keyClick(r->GetDlgItem(R::IDC_DOCNO), Qt::Key_Return);
    settle();
    ASSERT_EQ(r->Grid()->GetRecordCount(), 1) << told();
    typeCell(r->Grid(), R::ColCounted, 0, QStringLiteral("18.5"));
    EXPECT_EQ(s(r->Grid()->GetData(R::ColDiff, 0).trimmed()), "-1.50");
    inside(r, r->Grid(), "the count results");
}

// The serial register: a unit typed field by field, kept with Ctrl+S, found
// with Ctrl+F, changed and closed with Yes, changed and left with No, removed.
TEST_P(ItemsStockWindows, TheSerialRegisterKeepsFindsChangesAndRemovesAUnitThroughTheKeysAndTheBar)
{
    using R = CICFrmItemSerialNumber;
    auto* f = open<R>(33534);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "NSFPXC");
    typeInto(f, R::IDC_CTRLNO, QStringLiteral("C-100"));
    typeInto(f, R::IDC_ITEM, QStringLiteral("FG1"));
    typeInto(f, R::IDC_SERIALNO, QStringLiteral("SN-1"));
    key(Qt::Key_S, Qt::ControlModifier);
    auto serial = [&] { return scalar(QStringLiteral("SELECT SerialNo FROM ZQSerialMaster WHERE CtrlNo = 'C-100'")); };
    EXPECT_EQ(serial(), "SN-1") << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ItemCode FROM ZQSerialMaster WHERE CtrlNo = 'C-100'")), "FG1");
    ui().Clear();

    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("C-100")); });
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f->GetDlgItemText(R::IDC_CTRLNO).trimmed(), "C-100") << told();
    EXPECT_EQ(barState(), "NSDFPXC") << "no printed form is set for the register";
    typeInto(f, R::IDC_SERIALNO, QStringLiteral("SN-2"));
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(serial(), "SN-2") << told();
    ui().Clear();

    f = open<R>(33534);
    ASSERT_NE(f, nullptr);
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("C-100")); });
    bar(ZQRecCmd::Find);
    typeInto(f, R::IDC_SERIALNO, QStringLiteral("Typed over"));
    ui().Answer(IDNO);
    bar(ZQRecCmd::New);
    EXPECT_EQ(f->GetDlgItemText(R::IDC_CTRLNO).trimmed(), "");
    EXPECT_EQ(serial(), "SN-2");
    ui().Clear();
    ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("C-100")); });
    bar(ZQRecCmd::Find);
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQSerialMaster"), QStringLiteral("CtrlNo = 'C-100'")), 0) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
}

// Stock work the item card asks for is done at once when no processing
// service runs: nothing stays queued, and the item's figures are those of its
// documents. With a service running, the card leaves one row for it, and
// saving the card again adds none.
TEST_P(ItemsStockWindows, TheItemCardLeavesNoStockWorkBehindWithoutTheServiceAndOneRowForIt)
{
    using G = CICPageItemGeneral;
    exec(QStringLiteral("INSERT INTO ZQAPInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) VALUES ('B1', '2026/12/01', 1, 0)"));
    exec(QStringLiteral("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, HomeAmount, "
                        "PackingRate1, PackingRate2, TransState, IsCancel, LineNumber, MyType) "
                        "VALUES ('B1', '2026/12/01', 'FG1', 'WH1', 'S1', 'PCS', 10, 600, 1, 1, 0, 0, 0, 2)"));
    exec(QStringLiteral("UPDATE ZQItem SET StockQty = 99, Amount = 1 WHERE Code = 'FG1'"));
    auto* f = open<CICFrmItemMaster>(20207);
    ASSERT_NE(f, nullptr);
    auto rename = [&](const QString& name) {
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("FG1")); });
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(f->Code(), "FG1") << told();
        f->General()->GotoDlgCtrl(G::IDC_NAME1);
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), name);
        ui().Answer(IDNO);  // no sale price to set now
        ui().Answer(IDYES); // its stock recounted
        key(Qt::Key_F11);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Name1 FROM ZQItem WHERE Code = 'FG1'")), name) << told();
        ui().Clear();
    };
    rename(QStringLiteral("Armchair"));
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0) << "left queued without a service";
    EXPECT_EQ(number(QStringLiteral("SELECT StockQty FROM ZQItem WHERE Code = 'FG1'")), 10);
    EXPECT_EQ(number(QStringLiteral("SELECT Amount FROM ZQItem WHERE Code = 'FG1'")), 600);
    // Saved again: costed again at once.
    exec(QStringLiteral("UPDATE ZQItem SET StockQty = 99 WHERE Code = 'FG1'"));
    rename(QStringLiteral("Chair"));
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT StockQty FROM ZQItem WHERE Code = 'FG1'")), 10);

    // The service runs: the card's row waits for it, once however often the card is saved.
    CQDataSource service;
    ASSERT_TRUE(service.Connect(db().Params())) << service.GetLastError().toStdString();
    ZQProcessLock lock;
    ASSERT_TRUE(lock.Acquire(service));
    rename(QStringLiteral("Armchair"));
    rename(QStringLiteral("Chair"));
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = 'FG1'")), 1);
    EXPECT_EQ(ZQConsumeStockQueue(service), 1); // the service's pass
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0);
    lock.Release();
    bar(ZQRecCmd::Close);
    expectBooksSound("after the item card");
}

// The recalculation of every item from the menu: F5 asks whether every item
// is meant, then costs them with its progress shown and writes the figures of
// their documents; Stop, pressed during a run, keeps the items already done
// and leaves the others waiting, which the next F5 takes.
TEST_P(ItemsStockWindows, TheRecalculationOfEveryItemRunsFromTheMenuAndStopsWhenTold)
{
    for (int i = 1; i <= 4; ++i) {
        const QString item = QStringLiteral("RC%1").arg(i), no = QStringLiteral("RB%1").arg(i);
        exec(QStringLiteral("INSERT INTO ZQItem (Code, Name1, StockType, CostType, DefStkUnitCode, StockQty, Amount) "
                            "VALUES (?, 'Item', 0, 0, 'PCS', 77, 7)"),
             {item});
        exec(QStringLiteral("INSERT INTO ZQAPInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) VALUES (?, '2026/12/01', 1, 0)"), {no});
        exec(QStringLiteral("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, HomeAmount, "
                            "PackingRate1, PackingRate2, TransState, IsCancel, LineNumber, MyType) "
                            "VALUES (?, '2026/12/01', ?, 'WH1', 'S1', 'PCS', ?, ?, 1, 1, 0, 0, 0, 2)"),
             {no, item, 10 * i, 100 * i});
    }
    QAction* menu = frame()->MenuAction(33333);
    ASSERT_NE(menu, nullptr);
    // The dialog worked with the keys: F5, the questions answered, then Esc.
    QString status;
    auto run = [&](bool stop) {
        ui().Answer(IDYES); // every item
        ui().Answer(IDOK);  // the notice
        ui().AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CICDlgRecalcItem*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return IDCANCEL;
            dlg->show();
            settle();
            if (stop) // pressed while the first item is costed
                QTimer::singleShot(0, dlg, [dlg] {
                    QTest::mouseClick(dlg->GetDlgItemT<QPushButton>(CICDlgRecalcItem::IDC_STOP), Qt::LeftButton);
                });
            QTest::keyClick(dlg, Qt::Key_F5);
            status = dlg->GetDlgItemText(CICDlgRecalcItem::IDC_STATUS);
            QTest::keyClick(dlg, Qt::Key_Escape);
            return IDCANCEL;
        });
        menu->trigger();
        settle();
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
    };
    run(true);
    EXPECT_EQ(status, ZQRes(QStringLiteral("RECALC_STOPPED")).arg(count(QStringLiteral("ProcessStock")))) << told();
    EXPECT_GE(count(QStringLiteral("ProcessStock")), 1) << "nothing was left for the next run";
    EXPECT_EQ(number(QStringLiteral("SELECT StockQty FROM ZQItem WHERE Code = 'FG1'")), 0) << "the first item was not costed";
    EXPECT_EQ(number(QStringLiteral("SELECT StockQty FROM ZQItem WHERE Code = 'RC4'")), 77) << "costing went on after Stop";
    run(false);
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0) << told();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(number(QStringLiteral("SELECT StockQty FROM ZQItem WHERE Code = ?"), {QStringLiteral("RC%1").arg(i)}), 10 * i);
        EXPECT_EQ(number(QStringLiteral("SELECT Amount FROM ZQItem WHERE Code = ?"), {QStringLiteral("RC%1").arg(i)}), 100 * i);
    }
    expectBooksSound("after the recalculation");
}

// A kind of adjustment that moves stock one way only refuses a line marked
// the other way as it is typed, and the status line says which mark the kind
// takes and which kind takes both, so that the clerk is not left guessing.
TEST_P(ItemsStockWindows, AnAdjustmentKindRefusesTheOtherMarkAndTheStatusLineSaysWhy)
{
    using A = CICFrmStockAdjust;
    struct Case {
        const char* name;
        int type;
        const char* mark;
        const char* kind; // the kind's text key
        const char* takes;
    };
    for (const Case& c : {Case{"a surplus taking goods off", A::TypeOver, "-", "OVERSTK", "+"},
                          Case{"damaged stock adding goods", A::TypeDamage, "+", "BREAKSTK", "-"}}) {
        SCOPED_TRACE(c.name);
        auto* f = open<A>(A::kCommand);
        ASSERT_NE(f, nullptr);
        f->ChooseAdjustType(c.type);
        typeCell(f->Grid(), A::ColItem, 0, QStringLiteral("FG1"));
        typeCell(f->Grid(), A::ColQty, 0, QStringLiteral("2"));
        typeCell(f->Grid(), A::ColMark, 0, QString::fromLatin1(c.mark));
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("PLEASE_CHECKDATA")))) << told();
        EXPECT_EQ(s(f->Grid()->GetData(A::ColMark, 0).trimmed()), "") << "the refused mark is not kept";
        const QString status = app().StatusBarText();
        EXPECT_TRUE(status.contains(ZQRes(QString::fromLatin1(c.kind))) && status.contains(QString::fromLatin1(c.takes))
                    && status.contains(ZQRes(QStringLiteral("ADJUSTITEM"))))
            << s(status);
        ui().Clear();
        ui().Answer(IDNO); // the typed adjustment is dropped
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

// Another kind of adjustment starts its lines afresh: with lines typed the
// clerk is asked first; No keeps the kind and the lines, Yes empties them.
TEST_P(ItemsStockWindows, ChangingTheAdjustmentsKindAsksBeforeDroppingItsLines)
{
    using A = CICFrmStockAdjust;
    auto* f = open<A>(A::kCommand);
    ASSERT_NE(f, nullptr);
    const auto kind = [&] { return f->AdjustType(); };
    // No lines yet: nothing to ask.
    ui().Clear();
    f->ChooseAdjustType(A::TypeDamage);
    EXPECT_TRUE(ui().Messages().isEmpty()) << told();
    EXPECT_EQ(kind(), int(A::TypeDamage));
    typeCell(f->Grid(), A::ColItem, 0, QStringLiteral("FG1"));
    typeCell(f->Grid(), A::ColQty, 0, QStringLiteral("2"));
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1);
    const QString question = ZQRes(QStringLiteral("ADJUST_KIND_DROPS_LINES"));
    ui().Clear();
    ui().Answer(IDNO);
    f->ChooseAdjustType(A::TypeOver);
    EXPECT_EQ(ui().Messages(), QStringList{question}) << told();
    EXPECT_EQ(kind(), int(A::TypeDamage)) << "No keeps the kind";
    EXPECT_EQ(f->Grid()->GetRecordCount(), 1) << "No keeps the lines";
    EXPECT_EQ(s(f->Grid()->GetData(A::ColItem, 0).trimmed()), "FG1");
    ui().Clear();
    ui().Answer(IDYES);
    f->ChooseAdjustType(A::TypeOver);
    EXPECT_EQ(ui().Messages(), QStringList{question}) << told();
    EXPECT_EQ(kind(), int(A::TypeOver));
    EXPECT_EQ(f->Grid()->GetRecordCount(), 0) << "Yes starts the lines afresh";
    ui().Clear();
    ui().Answer(IDNO); // nothing to keep
    bar(ZQRecCmd::Close);
    ui().Clear();
}

// The item card's warehouses: a line short of its warehouse or shelf, or
// naming a warehouse or shelf not on file, is refused with a message that
// names the page, the line, the column and what to do, with the cursor on
// the cell; a card with no line says which page takes one. Nothing is kept.
TEST_P(ItemsStockWindows, TheItemCardsWarehouseMessageNamesTheLineTheColumnAndTheFix)
{
    using WP = CICPageItemWarehouse;
    struct Case {
        const char* name;
        const char* wh;
        const char* shelf;
        int col;            // the cell named, -1 none
        const char* wrong;  // what the message tells is wrong with it
    };
    const QString page = ZQRes(QStringLiteral("WHANDSHELF"));
    for (const Case& c : {Case{"no shelf", "WH1", "", WP::COL_SHELF, "NOT_SET_SHELFCODE"},
                          Case{"no warehouse", "", "S1", WP::COL_WH, "NOT_SET_WHCODE"},
                          Case{"a warehouse not on file", "WH9", "S1", WP::COL_WH, "ITEM_WH_NOT_ON_FILE"},
                          Case{"a shelf of another warehouse", "WH1", "S2", WP::COL_SHELF, "ITEM_SHELF_NOT_OF_WH"},
                          Case{"no line", nullptr, nullptr, -1, "NOT_SET_WHCODE_SHELF"}}) {
        SCOPED_TRACE(c.name);
        auto* f = open<CICFrmItemMaster>(20207);
        ASSERT_NE(f, nullptr);
        keyItem(f, "NEW-8", "Desk");
        CBInputListWnd* g = f->WarehousePage()->Grid();
        if (c.wh) {
            typeCell(g, WP::COL_WH, 0, QString::fromLatin1(c.wh));
            typeCell(g, WP::COL_SHELF, 0, QString::fromLatin1(c.shelf));
            if (!*c.wh)
                g->SetData(QString(), WP::COL_WH, 0);
            if (!*c.shelf)
                g->SetData(QString(), WP::COL_SHELF, 0);
        } else {
            g->DeleteContents();
        }
        g->Select(0, 0);
        ui().Clear();
        ui().Answer(IDNO); // no sale price to set now
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'NEW-8'")), 0) << told();
        EXPECT_EQ(count(QStringLiteral("ZQItemWarehouse"), QStringLiteral("ItemCode = 'NEW-8'")), 0) << told();
        ASSERT_FALSE(ui().Messages().isEmpty());
        const QString shown = ui().LastMessage();
        EXPECT_TRUE(shown.contains(page)) << "the page is not named: " << told();
        if (c.col >= 0) {
            const QString column = g->GetColumnCaption(c.col);
            QString wrong = ZQRes(QString::fromLatin1(c.wrong));
            if (c.col == WP::COL_WH && *c.wh)
                wrong = wrong.arg(QString::fromLatin1(c.wh));
            else if (c.col == WP::COL_SHELF && *c.shelf)
                wrong = wrong.arg(QString::fromLatin1(c.shelf), QString::fromLatin1(c.wh));
            EXPECT_TRUE(shown.contains(QStringLiteral("%1 1 %2").arg(ZQRes(QStringLiteral("LIST_AT")), wrong))) << s(shown);
            const QString fix = ZQRes(QString::fromLatin1(c.col == WP::COL_WH ? "ITEM_WH_FIX_WH" : "ITEM_WH_FIX_SHELF")).arg(column);
            EXPECT_TRUE(shown.endsWith(fix)) << "the column and the fix are not named: " << s(shown);
            EXPECT_EQ(g->GetSelectCol(), c.col) << "the cursor is not on the cell named";
            EXPECT_EQ(g->GetSelectRow(), 0);
        } else {
            EXPECT_TRUE(shown.contains(ZQRes(QString::fromLatin1(c.wrong)))) << s(shown);
            EXPECT_TRUE(shown.endsWith(ZQRes(QStringLiteral("ITEM_WH_ADD_LINE")).arg(page))) << s(shown);
        }
        EXPECT_EQ(f->General()->Upper()->currentIndex(), 10) << "the page of the warehouses is not shown";
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

ZQ_INSTANTIATE_DB_TEST(ItemsStockWindows);
