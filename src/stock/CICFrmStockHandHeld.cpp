/*
 * Reads a count file from a hand-held device and lists each barcode with its counted quantity, the
 * book stock and the difference. LoadCountFile does the main work: it reads the file, adds
 * repeated counts together, finds the item behind each barcode and brings the book stock into the
 * barcode's unit. The list itself is the store: later steps read quantities and codes back from
 * its cell texts, some of them in hidden columns. The SQL here only reads.
 */
#include "CICFrmStockHandHeld.h"

#include "CBMergeEdit.h"
#include "CICFrmStockCount.h"
#include "CICItemHelper.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQCountFile.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

ZQ_REGISTER_VIEW(CICFrmStockHandHeld);

namespace {

using HandHeldForm = CICFrmStockHandHeld;

// The list's columns: caption key (a hidden column's caption is its name), width, alignment.
const struct {
    // The row's position is the list column number, so it must agree with the Col values used to
    // fill and read the cells.
    const char* key;
    // Zero marks a hidden column: its heading is then the key itself instead of a looked-up text.
    // The hidden columns hold the bare warehouse, shelf and unit codes.
    int width;
    Qt::Alignment align;
} kHandHeldColumns[] = {
    {"NO", 40, Qt::AlignCenter},           {"BAR_CODE", 100, Qt::AlignLeft},          {"ITEMCODE", 110, Qt::AlignLeft},
    {"ITEMNAME", 200, Qt::AlignLeft},      {"WAREHOUSE_ITEM", 80, Qt::AlignLeft},     {"SHELF", 80, Qt::AlignLeft},
    {"BALANCE_HANDHELD", 110, Qt::AlignRight}, {"BALANCE_MECHANISM", 110, Qt::AlignRight}, {"ADJUSTEDQTY", 100, Qt::AlignRight},
    {"WHCode", 0, Qt::AlignLeft},          {"ShelfCode", 0, Qt::AlignLeft},           {"UnitCode", 0, Qt::AlignLeft},
};

const struct {
    int id;
    const char* key;
} kHandHeldButtons[] = {{HandHeldForm::IDC_SHOW, "!F5_SHOWDATA"}, {HandHeldForm::IDC_CHECK, "!F11_SAVE"}, {HandHeldForm::IDC_CLEAR, "!CLEAN_DATA"}};

// Returns the first column of the first row. A failed query and one that finds nothing both give
// an empty string, so a missing name simply leaves its cell blank.
QString one(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    CQRowset rs(ds);
    return rs.Open(sql, params) && !rs.IsEOF() ? rs.GetFieldValue(1) : QString();
}

} // namespace

CICFrmStockHandHeld::CICFrmStockHandHeld() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("80022$Stock to count by Hand held"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(IDC_FILE + 20000, new QLabel(ZQRes("OPENFILE"), this)), 0, 0);
    lay->addWidget(RegisterControlT(IDC_FILE, new QLineEdit(this)), 0, 1);
    auto* browse = RegisterControlT(IDC_BROWSE, new QPushButton(QStringLiteral("..."), this));
    connect(browse, &QPushButton::clicked, this, [this] { BrowseFile(); });
    lay->addWidget(browse, 0, 2);
    lay->addWidget(RegisterControlT(IDC_DATE + 20000, new QLabel(ZQRes("CQ_CREATEDATE"), this)), 1, 0);
    auto* date = RegisterControlT(IDC_DATE, new CBMergeEdit(this, IDC_DATE));
    date->InitialDate();
    lay->addWidget(date, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (const auto& b : kHandHeldButtons) {
        auto* p = RegisterControlT(b.id, new QPushButton(ZQRes(b.key), this));
        const int id = b.id;
        connect(p, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        buttons->addWidget(p);
    }
    lay->addLayout(buttons, 2, 0, 1, 3);
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setStyleSheet(QStringLiteral("QTreeWidget { alternate-background-color: rgb(242, 242, 230); }"));
    m_list->setColumnCount(int(std::size(kHandHeldColumns)));
    QStringList headers;
    for (const auto& c : kHandHeldColumns)
        headers << (c.width == 0 ? QString::fromLatin1(c.key) : ZQRes(c.key));
    m_list->setHeaderLabels(headers);
    for (int c = 0; c < int(std::size(kHandHeldColumns)); ++c) {
        m_list->setColumnWidth(c, kHandHeldColumns[c].width);
        m_list->setColumnHidden(c, kHandHeldColumns[c].width == 0);
    }
    lay->addWidget(m_list, 3, 0, 1, 3);
    // The clicked item is turned into its row number, since OpenRow works by row;
    // indexOfTopLevelItem gives -1 for an item it does not find, which OpenRow accepts.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OpenRow(m_list->indexOfTopLevelItem(item)); });
    lay->setRowStretch(3, 1);
    lay->setColumnStretch(1, 1);
}

void CICFrmStockHandHeld::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    setWindowTitle(ZQRes("80022"));
    ClearView();
}

// Empties the inputs as well as the list. OnInitialUpdate ends with this, so the view opens with
// no file and no count date.
void CICFrmStockHandHeld::ClearView()
{
    SetDlgItemText(IDC_FILE, QString());
    SetDlgItemText(IDC_DATE, QString());
    m_list->clear();
    GotoDlgCtrl(IDC_FILE);
}

void CICFrmStockHandHeld::BrowseFile()
{
    // Only fills in the path; the file is read when the data is asked for. A cancelled dialog
    // returns an empty path and keeps the one already entered.
    const QString path = XGetOpenFileName(this, ZQRes("OPENFILE"), QStringLiteral("Media Files (*.txt)"), QStringLiteral("txt"));
    if (!path.isEmpty())
        SetDlgItemText(IDC_FILE, path);
}

// Turns the records of the file into list rows. It returns false when no path is given or the file
// cannot be used, and true otherwise, even if some barcodes belong to no item.
bool CICFrmStockHandHeld::LoadCountFile()
{
    const QString path = GetDlgItemText(IDC_FILE).trimmed();
    if (path.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("SELECT_FILE_FIRST"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_FILE);
        return false;
    }
    CZQSWinApp& app = ZQApp();
    // The file is read in full before the list is touched, so a file with errors adds no rows.
    const ZQCountFile file = ZQReadCountFile(path, app.QtyPoint);
    if (!file.ok()) {
        ZQUi().MessageBox(this, ZQCountFileMessage(file, path), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    CQDataSource& ds = DataSource();
    CICItemHelper items(&ds);
    // The day of the count, when typed: its rows are compared with the stock
    // at the end of that day (documents typed since, or dated after it, are
    // no part of what was counted); without one, with the stock of now.
    const QDate countDay = GetDlgItemT<CBMergeEdit>(IDC_DATE)->GetDate();
    const QString day = countDay.isValid() ? countDay.toString(QStringLiteral("yyyy/MM/dd")) : QString();
    // Balances by item code, so several barcodes or warehouses of one item share a single query
    // for the day.
    QHash<QString, std::vector<ZQStockBalance>> atDay;
    int inserted = 0;
    for (const ZQCountRecord& r : file.records) {
        // Counts of one barcode in one warehouse add up on its row.
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < m_list->topLevelItemCount() && !row; ++i) {
            QTreeWidgetItem* it = m_list->topLevelItem(i);
            if (it->text(ColBarcode).compare(r.code, Qt::CaseInsensitive) == 0
                && it->text(ColWH).compare(r.warehouse, Qt::CaseInsensitive) == 0)
                row = it;
        }
        if (row) {
            // Only the counted quantity and the difference change. The book quantity stands,
            // because the same barcode and warehouse lead to the same item, unit and shelf. With 5
            // counted against a book of 8 the difference is -3; another 4 makes it 9 counted and a
            // difference of 1.
            const double counted = MoneyValue(row->text(ColCounted), app.QtyPoint) + r.qty;
            row->setText(ColCounted, FormatMoneyText(counted, app.QtyPoint));
            row->setText(ColDiff, FormatMoneyText(counted - MoneyValue(row->text(ColBook), app.QtyPoint), app.QtyPoint));
            continue;
        }
        // Both stay empty for an unknown barcode. Its row is still listed, with the counted
        // quantity, so the user can see what was not recognised.
        QString item, unit;
        {
            CQRowset b(ds);
            if (b.Open(QStringLiteral("SELECT ItemCode, UnitCode FROM ZQBarcodeMaster WHERE BarCode = ?"), {r.code}) && !b.IsEOF()) {
                item = b.GetFieldValue(1);
                unit = b.GetFieldValue(2);
            }
        }
        // The shelf is not taken from the record but from the item's DefBuyShelf, so the book
        // quantity covers that one shelf of the counted warehouse.
        const QString shelf =
            item.isEmpty() ? QString() : one(ds, QStringLiteral("SELECT DefBuyShelf FROM ZQItem WHERE Code = ?"), {item});
        // The warehouse keeps its stock in the item's base unit; the count is in the barcode's unit.
        double book = 0.0;
        // Decides per item, so one load can mix rows compared with the stock of the day and rows
        // compared with the present stock.
        if (!item.isEmpty() && CICFrmStockInspect::CountsStockOfDay(ds, item, day)) {
            if (!atDay.contains(item))
                ZQStockAtDate(ds, item, day, atDay[item]);
            for (const ZQStockBalance& b : std::as_const(atDay[item]))
                if (b.wh.compare(r.warehouse, Qt::CaseInsensitive) == 0 && b.shelf.compare(shelf, Qt::CaseInsensitive) == 0)
                    book += b.qty;
        } else {
            // A SUM without grouping returns one row even when nothing matches, and COALESCE turns
            // its null into 0, so an item without stock has a book quantity of 0.
            CQRowset q(ds);
            book = q.Open(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ? AND"
                                         " WHCode = ? AND ShelfCode = ?"),
                          {item, r.warehouse, shelf})
                    && !q.IsEOF()
                ? q.GetFieldValueDouble(1)
                : 0.0;
        }
        // The conversion works on a copy, so the unit put in the row below is still the one read
        // with the barcode.
        QString u = unit;
        const double perUnit = item.isEmpty() ? 1.0 : ConvertToBaseUnitQty(ds, item, u, 1.0, 6);
        // 120 in base units and a barcode for a pack of 12 give a book quantity of 10, so 9
        // counted shows -1. A factor of zero or less leaves the quantity undivided.
        book = ZQRound(perUnit > 0 ? book / perUnit : book, app.QtyPoint);
        auto* it = new QTreeWidgetItem;
        it->setText(ColNo, QString::number(inserted + 1));
        it->setText(ColBarcode, r.code);
        it->setText(ColItem, item);
        it->setText(ColName, item.isEmpty() ? QString() : items.GetItemName(item));
        it->setText(ColWHName, one(ds, QStringLiteral("SELECT Name FROM ZQWarehouse WHERE Code = ?"), {r.warehouse}));
        it->setText(ColShelfName, one(ds, QStringLiteral("SELECT Name FROM ZQShelf WHERE Code = ?"), {shelf}));
        it->setText(ColCounted, FormatMoneyText(r.qty, app.QtyPoint));
        it->setText(ColBook, FormatMoneyText(book, app.QtyPoint));
        it->setText(ColDiff, FormatMoneyText(r.qty - book, app.QtyPoint));
        // The bare codes go into the hidden columns. The warehouse code is needed by the search at
        // the top of the loop, which could not match a record against the visible warehouse name.
        it->setText(ColWH, r.warehouse);
        it->setText(ColShelf, shelf);
        it->setText(ColUnit, unit);
        for (int c = 0; c < int(std::size(kHandHeldColumns)); ++c)
            it->setTextAlignment(c, kHandHeldColumns[c].align | Qt::AlignVCenter);
        // The counter serves as both position and row number, so the new rows of a load stand in
        // the order of the file.
        m_list->insertTopLevelItem(inserted++, it);
        SetStatusBarText(QStringLiteral("%1 %2").arg(ZQRes("LIST_AT")).arg(m_list->topLevelItemCount()));
    }
    return true;
}

void CICFrmStockHandHeld::CheckAdjust()
{
    if (m_list->topLevelItemCount() == 0) {
        ZQUi().MessageBox(this, ZQRes("NO_ITEMS_TO_SAVE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    int toAdjust = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = m_list->topLevelItem(i);
        if (MoneyValue(it->text(ColDiff), ZQApp().QtyPoint) > 0
            && (!it->text(ColBarcode).isEmpty() || !it->text(ColItem).isEmpty()))
            ++toAdjust;
    }
    if (toAdjust == 0)
        ZQUi().MessageBox(this, ZQRes("NO_ITEMS_TO_ADJUST"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

// Returns true for the ids handled here, whatever the outcome of the action: a load that fails has
// already told the user itself.
bool CICFrmStockHandHeld::OnCommand(int id)
{
    switch (id) {
    case IDC_SHOW: LoadCountFile(); return true;
    case IDC_CHECK: CheckAdjust(); return true;
    case IDC_CLEAR: ClearView(); return true;
    case IDC_BROWSE: BrowseFile(); return true;
    default: return false;
    }
}

// Accepts any row number: a negative one gives no item, and topLevelItem returns null for one past
// the end, so both end at the empty code.
void CICFrmStockHandHeld::OpenRow(int row)
{
    // A counted row is an item: its card opens on it (a barcode that names
    // no item has nothing to open).
    const QTreeWidgetItem* item = row >= 0 ? m_list->topLevelItem(row) : nullptr;
    const QString code = item ? item->text(ColItem).trimmed() : QString();
    if (code.isEmpty())
        return;
    // The item card reads its filter from the parameter string; the code is quoted.
    ZQApp().ParamString = QStringLiteral("CODE='%1'").arg(ZQEscape(code));
    // The filter must be in ParamString before these commands are sent, since the item card takes
    // it from there.
    ZQSendMainCommand(20207);
    ZQSendMainCommand(1353);
}

// F5 and F11 do the same as the show and check buttons. The keys handled here return without
// calling the base class.
void CICFrmStockHandHeld::keyPressEvent(QKeyEvent* e)
{
    // Swallows both keys: Qt delivers a key event as accepted, so returning without ignoring it
    // keeps it from the base class and from the parent widgets.
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_F7)
        return;
    if (e->key() == Qt::Key_F5) {
        LoadCountFile();
        return;
    }
    if (e->key() == Qt::Key_F11) {
        CheckAdjust();
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}
