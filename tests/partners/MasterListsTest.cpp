// The lists a clerk picks from on the cards: the customer find list with its
// stamp line, picture and Ctrl+F11, the card's popup of commands, the item
// pickers of the supplier's items and of the price sheet (Shift for several),
// the customer and group pickers of an item's price sheet, the bank books of
// the supplier's accounts, and the browse buttons of the cards' fields. Each
// list is answered as the clerk answers it, and what it listed is checked.

#include "CAPFrmApMasterView.h"
#include "CAPPageMasterBank.h"
#include "CAPPageMasterCredit.h"
#include "CAPPageMasterDetail.h"
#include "CAPPageMasterItem.h"
#include "CARDlgItemPriceList.h"
#include "CARFindList.h"
#include "CARFrmZqArView.h"
#include "CARPageMasterCredit.h"
#include "CBComboPopup.h"
#include "CBImageWnd.h"
#include "CExQList.h"
#include "CMyDlgFindGoods2.h"
#include "PartnersFixture.h"
#include "ZQTestPicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

// Each test stores its own rows, registers with the fixture how the coming dialogs are to be
// answered, and then presses the key, button or command that opens them. The answer has to be
// registered first, because the dialog opens and closes inside that call. The checks on a list's
// contents sit in the answer itself, while the checks after the call look at what the pick left in
// the grid, field, card or table. The answer helpers cover the common look-up list and item
// finder, and tests that need the stamp line, a column caption or an amount write their own
// answer. Several stored codes and names hold an apostrophe, a percent sign or SQL text, so a
// look-up that mixed values into its query would list or fill something else.
class MasterListsTest : public PartnersTest {
protected:
    void SetUp() override
    {
        PartnersTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skip or fatal failure there
        // has to be looked for before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        findSettings("ArTransConfig", "ZQAR", {"ZQAR.Code", "ZQAR.Name1"});
        findSettings("ItemTransConfig", "ZQItem", {"Code", "Name1"});
        for (const char* u : {"PCS", "BOX"})
            put(QStringLiteral("ZQItemUnit"), {{"Code", u}, {"Name", u}});
        // I-3 alone has stock type 1, which the customer price sheet leaves out and the supplier's
        // item list keeps. The differing units show whether a picker filled in the picked item's
        // own unit: PCS for I-1, BOX for I-2.
        const struct {
            const char* code, * name;
            int stockType;
            const char* unit;
        } items[] = {{"I-1", "Bolt", 0, "PCS"}, {"I-2", "Nut's pack", 0, "BOX"}, {"I-3", "Service", 1, "PCS"}};
        for (const auto& i : items)
            put(QStringLiteral("ZQItem"), {{"Code", i.code}, {"Name1", i.name}, {"StockType", i.stockType},
                                           {"ActiveStatus", 1}, {"DefStkUnitCode", i.unit}, {"UnitType", 0}});
    }

    // Find settings of a key over a table with the given columns, replacing any.
    void findSettings(const char* key, const char* table, std::initializer_list<const char*> columns)
    {
        const QString k = QString::fromLatin1(key);
        // Old rows go first, so a test can call this again for a key SetUp has already set and get
        // just its own columns. ASSERT needs a function returning void, and on failure it leaves
        // this helper, not its caller.
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = ?"), {k}), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQSysTRFind WHERE TransKey = ?"), {k}), 0);
        // The sort column is qualified by the table name, for example ZQAR.Code for the table
        // ZQAR.
        put(QStringLiteral("ZQSysTRFormat"), {{"TransKey", k}, {"MainTable", table}, {"JoinTable", table},
                                              {"SortBy", QStringLiteral("%1.Code").arg(QString::fromLatin1(table))}});
        int n = 0;
        // LineNumber counts from 1 in the order the columns are given, which is the order the
        // tests expect the cells in.
        for (const char* c : columns)
            put(QStringLiteral("ZQSysTRFind"), {{"TransKey", k}, {"FieldName", c}, {"ColText", c}, {"ColWidth", 90},
                                                {"ColAlign", 0}, {"LineNumber", ++n}});
    }

    // The rows a list dialog shows, each as its cells joined by "|".
    static QStringList listed(QTableWidget* t)
    {
        QStringList out;
        for (const QStringList& cells : ZQShownRows(t))
            out << cells.join(QLatin1Char('|'));
        return out;
    }
    // The same, in code order of the bytes (the engines order punctuation apart).
    static QStringList sorted(QStringList rows)
    {
        // Takes its own copy of the list, so the caller's rows keep their order. Where it is
        // applied to both sides of a comparison, the check covers which rows are listed but not
        // their order.
        rows.sort();
        return rows;
    }
    // Answers the next look-up list (one row) or multiple choice (rows ticked):
    // checks what it lists, from its code column (the one captioned "Code",
    // else the first) on, as many cells as the expected rows name, then picks
    // the rows whose code is one of those given.
    void answerList(const QStringList& expected, const QStringList& pick, bool several = false)
    {
        ui->AnswerModal([expected, pick, several](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            // The answer returns an int, so ASSERT cannot be used in it. EXPECT records the wrong
            // dialog type, and the cancel below ends the dialog without touching a null pointer.
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(IDCANCEL);
            QTableWidget* t = dlg->Table();
            // Column 0 stands when no caption reads "Code". In a multiple choice the ticks go on
            // column 0 while the code may stand further right, so the two columns are kept apart.
            int code = 0;
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->horizontalHeaderItem(c)
                    && t->horizontalHeaderItem(c)->text().compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0)
                    code = c;
            // The first expected row sets the width for all: "I-1|Bolt" has one bar, so two cells
            // are compared, and "U1" has none, so just the code is. Expected rows must therefore
            // all name the same number of cells.
            const int cells = expected.isEmpty() ? 1 : int(expected.first().count(QLatin1Char('|'))) + 1;
            QStringList shown;
            for (const QString& row : listed(t))
                shown << row.split(QLatin1Char('|')).mid(code, cells).join(QLatin1Char('|'));
            EXPECT_EQ(sorted(shown), sorted(expected));
            for (int r = 0; r < t->rowCount(); ++r) {
                // Codes are matched whole and with case, so picking "1130" would not choose
                // "1130-01". A missing cell is passed over.
                if (!t->item(r, code) || !pick.contains(t->item(r, code)->text()))
                    continue;
                if (several)
                    t->item(r, 0)->setCheckState(Qt::Checked);
                else
                    t->setCurrentCell(r, 0);
            }
            dlg->accept();
            return int(IDOK);
        });
    }
    // Answers the next item finder: ticks the items and presses OK.
    void answerFinder(const QStringList& tick)
    {
        ui->AnswerModal([tick](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgFindGoods2*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(IDCANCEL);
            // Fills the list before anything is ticked. The check below then fails on an empty
            // list, which would otherwise pass through the loop with no tick set.
            dlg->FillItemList();
            QTreeWidget* list = dlg->List();
            EXPECT_GT(list->topLevelItemCount(), 0);
            // An item is ticked when the text of any of its columns equals a wanted code, so the
            // helper does not depend on where the finder puts the code column.
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                for (int c = 0; c < list->columnCount(); ++c)
                    if (tick.contains(list->topLevelItem(r)->text(c)))
                        list->topLevelItem(r)->setCheckState(0, Qt::Checked);
            // The dialog's own button is clicked instead of calling accept(), so the finder's
            // handler gathers the ticked items, and the result handed back is the one the dialog
            // set.
            dlg->GetDlgItemT<QAbstractButton>(1878)->click();
            return dlg->Result();
        });
    }
    // The pick key on a grid cell, as the clerk presses it (F4, or Shift+F4).
    static void pickKey(CBInputListWnd* g, int col, int row, bool shift)
    {
        // The cell is selected before the key is sent, since the grid opens the picker for its
        // current cell. An answer must already be waiting, as the list opens within keyClick.
        g->Select(col, row);
        QTest::keyClick(g, Qt::Key_F4, shift ? Qt::ShiftModifier : Qt::NoModifier);
        // The next key the clerk presses no longer holds Shift.
        QTest::keyRelease(g, Qt::Key_Shift);
    }
    static QStringList column(CBInputListWnd* g, int col)
    {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            out << g->GetData(col, r);
        return out;
    }
};

// The find list is opened by the card's own find command, and everything up to the pick is checked
// inside one answer. A-1 has every stamp field and a picture; A-2 has neither and carries the
// hostile text as its name.
TEST_P(MasterListsTest, CustomerFindListShowsTheStampLinePictureAndSecondColumn)
{
    put(QStringLiteral("ZQAR"), {{"Code", "A-1"}, {"Name1", "ร้าน เอ"}, {"ActiveStatus", 1}, {"CreatorCode", "U1"},
                                 {"CreateDateTime", "2026/01/02 10:00:00:00"}, {"LastEditorCode", "U2"},
                                 {"LastEditDateT", "2026/01/03 11:00:00:00"}, {"ConfirmCode", "U3"},
                                 {"ConfirmDateTime", "2026/01/04 12:00:00:00"}, {"PicFileName", "a1.png"},
                                 {"BillAddress", "x"}});
    put(QStringLiteral("ZQAR"), {{"Code", "A-2"}, {"Name1", kHostile}, {"ActiveStatus", 1}, {"BillAddress", "y"}});
    CARFrmZqArView form;
    form.InitialUpdate();
    const QString stamp = ZQRes(QStringLiteral("FINDLIST_STAMP"));
    // The seven values go in as name, creator and time, last editor and time, confirmer and time.
    // This form of arg() fills all markers in one pass, so a percent sign inside a name is not
    // taken for a marker.
    const QString stampA1 = stamp.arg(QStringLiteral("ร้าน เอ"), QStringLiteral("U1"), QStringLiteral("2026/01/02 10:00:00:00"),
                                      QStringLiteral("U2"), QStringLiteral("2026/01/03 11:00:00:00"), QStringLiteral("U3"),
                                      QStringLiteral("2026/01/04 12:00:00:00"));
    const QString stampA2 = stamp.arg(kHostile, QString(), QString(), QString(), QString(), QString(), QString());
    // Guards the expected text itself: if the resource had no markers, both sides of the later
    // comparisons could match without showing any stamp.
    EXPECT_TRUE(stampA1.contains(QStringLiteral("U1 2026/01/02 10:00:00:00")));
    // Capturing by reference holds because the answer runs inside OnRecFind below, while these
    // locals still exist.
    ui->AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(IDCANCEL);
        auto* stamp = dlg->findChild<QLabel*>(QStringLiteral("stamp"));
        auto* picture = dlg->findChild<CBImageWnd*>(QStringLiteral("picture"));
        EXPECT_NE(stamp, nullptr);
        EXPECT_NE(picture, nullptr);
        if (!stamp || !picture)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        EXPECT_EQ(listed(t), (QStringList{"A-1|ร้าน เอ", "A-2|" + kHostile}));
        // The label and picture are read straight after the current cell changes, so they have to
        // be updated within that call.
        t->setCurrentCell(0, 0);
        EXPECT_EQ(stamp->text(), stampA1);
        EXPECT_EQ(picture->GetFileName(), QStringLiteral("a1.png"));
        // A row without a picture leaves the picture as it was.
        t->setCurrentCell(1, 1);
        EXPECT_EQ(stamp->text(), stampA2);
        EXPECT_EQ(picture->GetFileName(), QStringLiteral("a1.png"));
        // Ctrl+F11: the second column of the chosen row in full.
        ui->Answer(IDOK);
        QTest::keyClick(t, Qt::Key_F11, Qt::ControlModifier);
        EXPECT_EQ(ui->LastMessage(), kHostile);
        // Searched again: the rows listed and the stamp line still agree.
        dlg->SearchEdit()->setText(QStringLiteral("DROP TABLE"));
        EXPECT_EQ(listed(t), QStringList{"A-2|" + kHostile});
        // Row 0 was A-1 before the search and is A-2 now. A stamp line still looked up by the old
        // row numbers would show A-1's text here.
        t->setCurrentCell(0, 0);
        EXPECT_EQ(stamp->text(), stampA2);
        dlg->accept();
        return int(IDOK);
    });
    form.OnRecFind();
    EXPECT_TRUE(ui->AllAnswersUsed());
    EXPECT_EQ(form.CurrentKey(), QStringLiteral("A-2"));
    EXPECT_EQ(form.GetDlgItemText(CARFrmZqArView::IDC_NAME1), kHostile);
    // SetUp stored three items. The count shows that the SQL text in A-2's name, and in the
    // search, was handled as data.
    EXPECT_EQ(count(QStringLiteral("ZQItem")), 3);
}

// Each case names the dialogs expected in order, and that one list serves twice: to register the
// answers and to compare with the log. An unexpected dialog, a missing one or a changed order
// therefore fails the case.
TEST_P(MasterListsTest, CardCommandsOfTheFrameworkOpenHistoryAndThePriceSheet)
{
    put(QStringLiteral("ZQAR"), {{"Code", "C-1"}, {"Name1", "one"}, {"ActiveStatus", 1}, {"BillAddress", "x"}});
    const struct {
        const char* name;
        quint32 command;      // 0: the right mouse button on the card
        const char* code;     // the card on the form ("" a new card)
        bool choose;          // the popup's entry chosen
        QStringList dialogs;  // the modal dialogs shown, in order
    } cases[] = {
        {"popup, entry chosen: the price sheet", CARFrmZqArView::ID_POPUP, "C-1", true, {"CBComboPopup", "CARDlgItemPriceList"}},
        {"right mouse button: the popup and the price sheet", 0, "C-1", true, {"CBComboPopup", "CARDlgItemPriceList"}},
        {"popup dismissed", CARFrmZqArView::ID_POPUP, "C-1", false, {"CBComboPopup"}},
        {"popup on a new card whose code was cleared: no price sheet", CARFrmZqArView::ID_POPUP, "", true, {"CBComboPopup"}},
        {"history", CARFrmZqArView::ID_HISTORY, "C-1", false, {"CMyDlgArHistory"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so no card or dialog state carries over from the one before.
        CARFrmZqArView form;
        form.InitialUpdate();
        if (*c.code) {
            ASSERT_EQ(form.LoadRecord(QString::fromLatin1(c.code)), 1);
        } else {
            // A new card proposes the next code; without one there is no sheet.
            form.SetCode(QString());
        }
        // Clears what opening and loading the form may have logged, so the log holds the command's
        // own dialogs. It has to come before the answers are registered.
        ui->Clear();
        for (const QString& d : c.dialogs) {
            if (d == QLatin1String("CBComboPopup")) {
                const bool choose = c.choose;
                ui->AnswerModal([choose](QDialog* dlg) {
                    auto* popup = qobject_cast<CBComboPopup*>(dlg);
                    EXPECT_NE(popup, nullptr);
                    if (!popup)
                        return int(IDCANCEL);
                    EXPECT_EQ(popup->GetCount(), 1);
                    EXPECT_EQ(popup->list()->topLevelItem(0)->text(0), ZQRes(QStringLiteral("CTRL_PAGEDOWN_PRICELIST")));
                    if (!choose)
                        return int(IDCANCEL);
                    // Choosing the entry is what leads to the price sheet. On the card without a
                    // code the same choice is made, yet the expected list ends with the popup.
                    popup->Choose(0);
                    return int(IDOK);
                });
            } else if (d == QLatin1String("CARDlgItemPriceList")) {
                ui->AnswerModal([](QDialog* dlg) {
                    auto* sheet = qobject_cast<CARDlgItemPriceList*>(dlg);
                    EXPECT_NE(sheet, nullptr);
                    if (sheet) {
                        // Checks that the sheet was opened for the card on the form; cancelling
                        // then leaves its prices alone.
                        EXPECT_EQ(sheet->m_masterCode, QStringLiteral("C-1"));
                    }
                    return int(IDCANCEL);
                });
            } else {
                // The type is not checked here, but a wrong dialog still fails when the logged
                // names are compared below.
                ui->AnswerModal(IDCANCEL);
            }
        }
        if (c.command) {
            EXPECT_TRUE(form.OnCommand(c.command));
        } else {
            // The event carries the point both in the form's coordinates and on the screen.
            // sendEvent delivers it at once, so the event may live on the stack and the popup has
            // closed when the call returns.
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), form.mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(&form, &click);
        }
        QStringList shown;
        for (const auto& s : ui->Log())
            if (s.kind == QLatin1String("modal"))
                shown << s.text;
        EXPECT_EQ(shown, c.dialogs);
        EXPECT_TRUE(ui->AllAnswersUsed());
    }
    CARFrmZqArView form;
    // A command number the card does not handle must come back as false, not be reported as done.
    EXPECT_FALSE(form.OnCommand(520));
}

TEST_P(MasterListsTest, SuppliersItemsTakeOnePickedItemOrSeveralWithShift)
{
    // I-2 is the one item with a purchase from this supplier, 40.0 per BOX. I-3 has none, so its
    // last purchase stays empty and the two picked lines can be told apart.
    put(QStringLiteral("ZQApInvoiceSub"), {{"DocNo", "PI1"}, {"ApCode", "S-1"}, {"ItemCode", "I-2"}, {"Price", 40.0},
                                          {"UnitCode", "BOX"}, {"DocDate", "2026/01/05"}, {"TransState", 0},
                                          {"IsCancel", 0}});
    // A stored supplier: the last purchase is this supplier's own.
    put(QStringLiteral("ZQAP"), {{"Code", "S-1"}, {"Name1", "Supplier"}, {"ActiveStatus", 1}});
    CAPFrmApMasterView form;
    form.InitialUpdate();
    ASSERT_EQ(form.LoadRecord(QStringLiteral("S-1")), 1);
    CAPPageMasterItem& page = *form.ItemPage();
    CBInputListWnd* g = page.Grid();
    using P = CAPPageMasterItem;

    // Without Shift: the look-up list, one item into the cell.
    answerList({"I-1|Bolt", "I-2|Nut's pack", "I-3|Service"}, {"I-1"});
    pickKey(g, P::COL_ITEM, 0, false);
    EXPECT_EQ(column(g, P::COL_ITEM), QStringList{"I-1"});
    EXPECT_EQ(page.GetDlgItemText(P::IDC_ITEMNAME), QStringLiteral("Bolt"));

    // With Shift: the item finder; the first item chosen replaces the cell,
    // the others become new lines at the end, each with its last purchase.
    answerFinder({"I-2", "I-3"});
    pickKey(g, P::COL_ITEM, 0, true);
    QStringList codes = column(g, P::COL_ITEM);
    // Two lines, not three: I-1 gave up its cell to the first item chosen and the other was added.
    // The codes are sorted because the finder's order is not part of the check, and the row of I-2
    // is looked up below for the same reason.
    ASSERT_EQ(codes.size(), 2);
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"I-2", "I-3"}));
    const int nut = g->GetData(P::COL_ITEM, 0) == QLatin1String("I-2") ? 0 : 1;
    EXPECT_EQ(g->GetShadowData(P::SH_LASTUNIT, nut), QStringLiteral("BOX"));
    EXPECT_EQ(g->GetShadowData(P::SH_LASTPRICE, nut), QStringLiteral("40.00"));
    EXPECT_TRUE(ui->AllAnswersUsed());

    // Saved as picked.
    ASSERT_EQ(form.RecSave(), 1) << ui->LastMessage().toStdString();
    // I-1 must be gone from the saved rows. "I-3|" ends in an empty cell because that item has no
    // last purchase unit.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, LastBuyUnitCode FROM ZQItemSupplier WHERE ApCode = 'S-1' ORDER BY ItemCode")),
              (QStringList{"I-2|BOX", "I-3|"}));
}

TEST_P(MasterListsTest, PriceSheetPickersOfBothModes)
{
    put(QStringLiteral("ZQAR"), {{"Code", "C-1"}, {"Name1", "First"}, {"ActiveStatus", 1}});
    put(QStringLiteral("ZQAR"), {{"Code", "C'2"}, {"Name1", "Second"}, {"ActiveStatus", 1}});
    put(QStringLiteral("ZQARGroup"), {{"Code", "G1"}, {"Name", "Retail"}});
    put(QStringLiteral("ZQARGroup"), {{"Code", "G2"}, {"Name", "Whole'sale"}});
    put(QStringLiteral("ZQARGroup"), {{"Code", "G3"}, {"Name", "Other"}});
    using D = CARDlgItemPriceList;

    // Customer mode: items, never those of stock type 1; with Shift several.
    ZQArPriceRows sheet;
    D customer(&sheet);
    // The master code, and for the second sheet the mode, is set before OnInitDialog, which is
    // called directly here in place of running the dialog modally.
    customer.m_masterCode = QStringLiteral("C-1");
    ASSERT_TRUE(customer.OnInitDialog());
    CBInputListWnd* g = customer.Grid();
    answerList({"I-1|Bolt", "I-2|Nut's pack"}, {"I-2"});
    pickKey(g, D::COL_CODE, 0, false);
    EXPECT_EQ(g->GetData(D::COL_CODE, 0), QStringLiteral("I-2"));
    EXPECT_EQ(g->GetData(D::COL_NAME, 0), QStringLiteral("Nut's pack"));
    EXPECT_EQ(g->GetComboData(D::COL_UNIT, 0), QStringLiteral("BOX"));
    answerFinder({"I-1", "I-2"});
    pickKey(g, D::COL_CODE, 1, true);
    // Row 0 keeps I-2 from the first pick and the finder's two items take rows 1 and 2. I-2 then
    // stands twice, so the picker does not drop an item already on the sheet.
    ASSERT_EQ(g->GetRecordCount(), 3);
    QStringList names{g->GetData(D::COL_NAME, 1), g->GetData(D::COL_NAME, 2)};
    names.sort();
    EXPECT_EQ(names, (QStringList{"Bolt", "Nut's pack"}));
    // The finder may return the items in either order, so each row's expected unit is worked out
    // from the code it holds.
    for (int r = 1; r < 3; ++r)
        EXPECT_EQ(g->GetComboData(D::COL_UNIT, r), g->GetData(D::COL_CODE, r) == QLatin1String("I-1") ? "PCS" : "BOX");

    // Item mode: a customer for the code, and groups for the group column.
    ZQArPriceRows itemSheet;
    D item(&itemSheet);
    item.m_mode = D::MODE_ITEM;
    item.m_masterCode = QStringLiteral("I-1");
    ASSERT_TRUE(item.OnInitDialog());
    g = item.Grid();
    answerList({"C'2|Second", "C-1|First"}, {"C'2"});
    pickKey(g, D::COL_CODE, 0, false);
    EXPECT_EQ(g->GetData(D::COL_CODE, 0), QStringLiteral("C'2"));
    EXPECT_EQ(g->GetData(D::COL_NAME, 0), QStringLiteral("Second"));
    // In item mode the row's code is a customer, so the unit comes from the sheet's own item: I-1
    // gives PCS.
    EXPECT_EQ(g->GetComboData(D::COL_UNIT, 0), QStringLiteral("PCS"));
    answerList({"G1|Retail", "G2|Whole'sale", "G3|Other"}, {"G1", "G2"}, true);
    pickKey(g, D::COL_GROUP, 0, false);
    // The ticked codes go into the one cell joined by a comma; G3 was listed but not ticked and
    // stays out.
    EXPECT_EQ(g->GetData(D::COL_GROUP, 0), QStringLiteral("G1,G2"));
    // A choice dismissed leaves the groups as they were.
    ui->AnswerModal(IDCANCEL);
    pickKey(g, D::COL_GROUP, 0, false);
    EXPECT_EQ(g->GetData(D::COL_GROUP, 0), QStringLiteral("G1,G2"));
    EXPECT_TRUE(ui->AllAnswersUsed());
}

TEST_P(MasterListsTest, SuppliersAccountsArePickedFromTheBankBooksOrTyped)
{
    put(QStringLiteral("ZQBankBook"), {{"BookNo", "111-1"}, {"Name", "Current"}, {"BankCode", "KB"}, {"Balance", 1500.0}});
    put(QStringLiteral("ZQBankBook"), {{"BookNo", "222'2"}, {"Name", "Savings"}, {"BankCode", "SCB"}, {"Balance", 0.0}});
    CAPFrmApMasterView form;
    form.InitialUpdate();
    form.SetCode(QStringLiteral("S-1"));
    type(form, CAPFrmApMasterView::IDC_NAME1, QStringLiteral("Supplier"));
    CBInputListWnd* g = form.BankPage()->Grid();
    using P = CAPPageMasterBank;
    // Answered here and not by answerList, because the column count and the caption of the balance
    // column are checked too.
    ui->AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        EXPECT_EQ(t->columnCount(), 4);
        EXPECT_EQ(t->horizontalHeaderItem(3)->text(), ZQRes(QStringLiteral("BALANCE")));
        EXPECT_EQ(listed(t).size(), 2);
        // value(1) gives an empty string when the row is missing, so a short list fails the check
        // without stopping the run. The balance after the last bar is left open.
        EXPECT_TRUE(listed(t).value(1).startsWith(QStringLiteral("222'2|Savings|SCB|")));
        t->setCurrentCell(1, 0);
        dlg->accept();
        return int(IDOK);
    });
    pickKey(g, P::COL_BOOKNO, 0, false);
    EXPECT_EQ(g->GetData(P::COL_BOOKNO, 0), QStringLiteral("222'2"));
    // An account the company does not keep is typed as it stands.
    gridRow(g, {"999-9-99999-9", "Their account"});
    ASSERT_EQ(form.RecSave(), 1) << ui->LastMessage().toStdString();
    // Both the picked and the typed account are stored, though just the first exists among the
    // bank books.
    EXPECT_EQ(rows(QStringLiteral("SELECT BookNo FROM ZQApBankBook WHERE ApCode = 'S-1' ORDER BY BookNo")),
              (QStringList{"222'2", "999-9-99999-9"}));
}

TEST_P(MasterListsTest, BrowseButtonsOfTheCardsFieldsListAndFill)
{
    put(QStringLiteral("ZQChartOfAccount"), {{"Code", "1130-01"}, {"Name1", "Receivables"}});
    // A code that itself ends in the SQL wildcard. Typed as "1130%" it must list this one account;
    // if the sign worked as a wildcard, 1130-01 would be listed as well.
    put(QStringLiteral("ZQChartOfAccount"), {{"Code", "1130%"}, {"Name1", "Odd"}});
    put(QStringLiteral("ZQChartOfAccount"), {{"Code", "2100-01"}, {"Name1", "Payables"}});
    put(QStringLiteral("ZQConditPay"), {{"Code", "CP'1"}, {"Name", "Net 30"}});
    // The list shows dates as day/month/year in the Buddhist era, 543 years ahead: 2026/12/31
    // appears as 31/12/2569.
    put(QStringLiteral("ZQArCreditGroup"),
        {{"Code", "CG1"}, {"Name", "Group"}, {"StartDate", "2026/01/01"}, {"Expire_Date", "2026/12/31"}, {"Amount", 150000.0}});
    put(QStringLiteral("ZQUserGroup"), {{"Code", "U1"}, {"Name", "Buyers"}});
    put(QStringLiteral("ZQUserGroup"), {{"Code", "U2"}, {"Name", "Sellers"}});
    put(QStringLiteral("ZQAR"), {{"Code", "P'1"}, {"Name1", "Parent's"}, {"ActiveStatus", 1}});
    // Both cards outlive the whole table of cases, which holds pointers to them and to their
    // pages.
    CARFrmZqArView customer;
    customer.InitialUpdate();
    CAPFrmApMasterView supplier;
    supplier.InitialUpdate();
    using C = CARPageMasterCredit;
    const struct {
        const char* name;
        ZQControlHost* host;
        int id;
        const char* typed;      // the field's text before the button
        bool several;           // a multiple choice
        QStringList firstCells; // the first cell of each row listed
        QStringList pick;
        const char* result;
    } cases[] = {
        {"account, typed prefix with a wildcard taken as text", customer.CreditPage(), C::IDC_ACCOUNT, "1130%", false,
         {"1130%"}, {"1130%"}, "1130%"},
        {"account, prefix", customer.CreditPage(), C::IDC_ACCOUNT, "1130", false, {"1130%", "1130-01"}, {"1130-01"},
         "1130-01"},
        {"account of the supplier, all", supplier.CreditPage(), CAPPageMasterCredit::IDC_ACCOUNT, "", false,
         {"1130%", "1130-01", "2100-01"}, {"2100-01"}, "2100-01"},
        {"payment condition", customer.CreditPage(), C::IDC_CONDPAY, "", false, {"CP'1|Net 30"}, {"CP'1"}, "CP'1"},
        {"credit group", customer.CreditPage(), C::IDC_CREDITGROUP, "", false, {"CG1|Group|01/01/2569|31/12/2569"}, {"CG1"},
         "CG1"},
        {"employee groups of the supplier", supplier.DetailPage(), CAPPageMasterDetail::IDC_USERGROUP, "", true,
         {"U1", "U2"}, {"U1", "U2"}, "U1,U2"},
        {"parent customer", &customer, CARFrmZqArView::IDC_PARENT, "", false, {"P'1"}, {"P'1"}, "P'1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBMergeEdit* f = ZQField(*c.host, c.id);
        ASSERT_NE(f, nullptr);
        // The text is set anew for each case, as it narrows the list and the two customer account
        // cases share one field. "1130" leaves out 2100-01, and an empty text lists all three
        // accounts.
        f->SetData(QString::fromLatin1(c.typed));
        answerList(c.firstCells, c.pick, c.several);
        f->PressButton();
        EXPECT_EQ(f->GetData(), QString::fromLatin1(c.result));
        EXPECT_TRUE(ui->AllAnswersUsed());
    }
    // The parent was picked in the last case; its name must have been filled in beside the code.
    EXPECT_EQ(customer.GetDlgItemText(CARFrmZqArView::IDC_PARENTNAME), QStringLiteral("Parent's"));
    EXPECT_EQ(count(QStringLiteral("ZQChartOfAccount")), 3);
}

TEST_P(MasterListsTest, FindListShowsAmountsWithTheCompanysDecimals)
{
    // Replaces the columns from SetUp, so the second column is an amount and no longer the name.
    findSettings("ArTransConfig", "ZQAR", {"ZQAR.Code", "ZQAR.DebtLimit1"});
    put(QStringLiteral("ZQAR"), {{"Code", "A-1"}, {"Name1", "one"}, {"ActiveStatus", 1}, {"DebtLimit1", 50000.5}});
    // Kept to show that the find list, which formats with the company's three decimals, leaves the
    // database layer's own setting as it found it.
    const int before = VxOleDb_GetDecimal();
    ZQApp().AmountPoint = 3;
    ui->AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(IDCANCEL);
        // With three decimals 50000.5 is shown as 50,000.500, thousands separator included.
        EXPECT_EQ(listed(dlg->Table()), QStringList{"A-1|50,000.500"});
        dlg->Table()->setCurrentCell(0, 0);
        dlg->accept();
        return int(IDOK);
    });
    CARFrmZqArView form;
    form.InitialUpdate();
    form.OnRecFind();
    EXPECT_TRUE(ui->AllAnswersUsed());
    EXPECT_EQ(form.CurrentKey(), QStringLiteral("A-1"));
    EXPECT_EQ(VxOleDb_GetDecimal(), before);
    // The application object outlives this test, so the setting must not stay at 3. The checks
    // since it was changed are EXPECTs, so this line is reached even when one fails.
    ZQApp().AmountPoint = 2;
}

// TEST_P bodies run only for the parameters they are instantiated with, so without this line none
// of the tests above would run.
ZQ_INSTANTIATE_DB_TEST(MasterListsTest);
