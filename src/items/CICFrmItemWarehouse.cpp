/*
 * Gives places to many items through a grid whose lines pair place cells with a set of item codes.
 * A line's row command opens the selection dialog, and its answer goes into the line's hidden
 * cells, either as an edited list or as the codes a condition finds in ZQItem at that moment.
 * Saving reads those hidden codes, not the shortened text of the item cell, and hands them one by
 * one to SaveRowItem. The two derived tools implement that step: one replaces rows of
 * ZQItemWarehouse, the other updates columns of ZQItem.
 */
#include "CICFrmItemWarehouse.h"

#include "CBInputListWnd.h"
#include "CICDlgSelectItem.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICFrmItemWarehouse);
ZQ_REGISTER_VIEW(CICFrmItemWHTransDefault);

namespace {

const QString kShelves = QStringLiteral("SELECT DISTINCT ZQShelf.Code, ZQShelf.Name FROM ZQShelf LIMIT 50");
// Two list columns parted by "^", each as caption, field and width; both carry the same caption
// because arg() fills every %1.
QString shelfSpec() { return QStringLiteral("%1,Code,70^%1,Name,150").arg(ZQRes("SHELF")); }

// The criteria of a line as its hidden cell keeps them: "slot<TAB>column<TAB>from<TAB>to" a line.
QString packCriteria(const std::vector<CICSelectItemObList>& criteria)
{
    // Slots without criteria write no line. The slot number is what lets unpackCriteria put each
    // record back in its place, so the two functions must keep the same four fields in the same
    // order.
    QStringList lines;
    for (size_t i = 0; i < criteria.size(); ++i)
        for (const CICSelectItemRecord& r : criteria[i])
            lines << QStringLiteral("%1\t%2\t%3\t%4").arg(i).arg(r.column, r.from, r.to);
    return lines.join(QLatin1Char('\n'));
}

// Reverses packCriteria. An empty cell gives an empty vector, which opens the dialog without
// earlier criteria.
std::vector<CICSelectItemObList> unpackCriteria(const QString& text)
{
    std::vector<CICSelectItemObList> criteria;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char('\t'));
        const int slot = p.value(0).toInt();
        // Lines with fewer than four fields or a slot outside 0..16 are passed over, which also
        // bounds the resize below.
        if (p.size() < 4 || slot < 0 || slot > 16)
            continue;
        // Grows the vector only as far as the slot needs: a single line for slot 3 gives four
        // lists, of which 0 to 2 are empty.
        if (criteria.size() <= size_t(slot))
            criteria.resize(size_t(slot) + 1);
        criteria[size_t(slot)].push_back({p[1], p[2], p[3]});
    }
    return criteria;
}
} // namespace

CICItemPlaceTool::CICItemPlaceTool(unsigned command, const char* titleKey, QWidget* parent) : CMyBaseFormView(IDD, parent)
{
    setWindowTitle(ZQApp().GetMenuRes(QString::fromLatin1(titleKey)));
    SetUserAuthorization(command);
    auto* top = new QVBoxLayout(this);
    for (const char* help : {"ITEMWH_HELP1", "ITEMWH_HELP2", "ITEMWH_HELP3", "ITEMWH_HELP4"})
        top->addWidget(new QLabel(ZQRes(help), this));
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetDataSource(&DataSource());
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
    top->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    top->addLayout(bottom);
    m_rows = RegisterControlT(IDC_ROWS, new QProgressBar(this));
    m_items = RegisterControlT(IDC_ITEMS, new QProgressBar(this));
    bottom->addWidget(m_rows, 1);
    bottom->addWidget(m_items, 1);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(ZQRes("SAVE"), this));
    bottom->addWidget(save);
    // The button goes through the record command, so it runs the same handler as Save given any
    // other way, including the reset of the edited flag.
    connect(save, &QPushButton::clicked, this, [this] { ExecuteRecordCommand(ZQRecCmd::Save); });
    // New empties the grid; Save writes every line, for a clerk who may
    // change or add what the items hold.
    BindRecordCommand(ZQRecCmd::New, [this] {
        ClearGrid();
        SetEdited(false);
    });
    BindRecordCommand(
        ZQRecCmd::Save,
        [this] {
            if (Save())
                SetEdited(false);
        },
        [this] { return HasRight(QStringLiteral("IsEdit")) || HasRight(QStringLiteral("IsInsert")); });
    // The handler calls virtual methods of the derived tool. That works because it runs on a grid
    // notification, after construction, and not inside this constructor.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_LIST_OPENING)
            FilterShelfLookup(col, row);
        else if (code == GN_ROW_COMMAND)
            SelectRowItems(row);
    });
}

void CICItemPlaceTool::addPlaceColumn(int col, const QString& caption, int width, const QString& spec,
                                      const QString& statement)
{
    m_grid->InsertColumn(col, caption, width, GRID_LIST);
    m_grid->AddComboData(col, spec);
    m_grid->AddComboData(col, statement);
    m_grid->AddComboData(col, QStringLiteral("Code"));
}

// The item column is added here and not in the constructor, since ItemColumn() is pure virtual
// until the derived object exists. By now the derived constructor has added its place columns, so
// the item column lands behind them.
void CICItemPlaceTool::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    m_grid->InsertColumn(ItemColumn(), ZQRes("ITEM_LIST"), ItemColumn() == 2 ? 340 : 150, GRID_TEXT_LOCKED);
    // The hidden columns are appended in the order of the SH_ enum, which later serves as their
    // index; a new one must be added at the same position in both.
    for (const char* h : {"SQLWhere", "DataChanged", "Items", "Criteria"})
        m_grid->InsertShadowColumn(m_grid->GetShadowColumnCount(), QString::fromLatin1(h));
}

// Skipping empty parts matters: an empty hidden cell yields no items, not one item with an empty
// code, so Save writes nothing for such a line.
QStringList CICItemPlaceTool::RowItems(int row) const
{
    return m_grid->GetShadowData(SH_ITEMS, row).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void CICItemPlaceTool::showList(int row, const QStringList& items)
{
    // The visible cell shows at most the first 31 codes; the hidden cell below keeps them all, and
    // that is what gets saved.
    m_grid->SetData(items.mid(0, 31).join(QLatin1Char(',')), ItemColumn(), row);
    m_grid->SetShadowData(items.join(QLatin1Char('\n')), SH_ITEMS, row);
    // A hand-edited list no longer matches the condition it came from, so the condition is dropped
    // and F7 has none to show for this line.
    m_grid->SetShadowData(QString(), SH_WHERE, row);
    m_grid->SetShadowData(QStringLiteral("1"), SH_CHANGED, row);
}

// Resolves the condition to codes once, now. Items that come to match it later are not picked up
// by Save, which works from the stored codes.
void CICItemPlaceTool::fillFromCondition(int row, const QString& condition)
{
    m_grid->SetData(QString(), ItemColumn(), row);
    if (condition.trimmed().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList items;
    CQRowset rs(DataSource());
    // The condition is the selection dialog's own: fixed columns, quoted values.
    if (rs.Open(QStringLiteral("SELECT Code FROM ZQItem WHERE %1 ORDER BY Code").arg(condition)))
        for (; !rs.IsEOF(); rs.FetchRow())
            items << rs.GetFieldValue(1).trimmed();
    QApplication::restoreOverrideCursor();
    // The visible text is cut at 199 characters, possibly in the middle of a code; the full list
    // goes into the hidden cell.
    m_grid->SetData(items.join(QLatin1Char(',')).left(199), ItemColumn(), row);
    m_grid->SetShadowData(items.join(QLatin1Char('\n')), SH_ITEMS, row);
    m_grid->SetShadowData(condition, SH_WHERE, row);
    m_grid->SetShadowData(QStringLiteral("0"), SH_CHANGED, row);
}

// Reopens the dialog with the criteria and items the line already holds, so a choice can be
// refined. Cancelling leaves the line untouched.
void CICItemPlaceTool::SelectRowItems(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount() || !RowHasPlace(row))
        return;
    CICDlgSelectItem dlg(this);
    dlg.m_Criteria = unpackCriteria(m_grid->GetShadowData(SH_CRITERIA, row));
    dlg.m_ItemList = RowItems(row);
    dlg.m_WHCode = RowWarehouse(row);
    dlg.m_ShelfCode = RowShelf(row);
    if (dlg.DoModal() != IDOK)
        return;
    // The criteria are kept for both outcomes, so the next opening shows them even if the list was
    // then edited by hand.
    m_grid->SetShadowData(packCriteria(dlg.m_Criteria), SH_CRITERIA, row);
    m_lastCondition = dlg.m_Condition;
    // An edited list is taken as it stands; running the condition again would bring back codes the
    // user removed.
    if (dlg.m_ListEdited)
        showList(row, dlg.m_ItemList);
    else
        fillFromCondition(row, m_lastCondition);
}

void CICItemPlaceTool::ShowSelectedRowItems()
{
    const int row = m_grid->GetSelectRow();
    if (row < 0 || row >= m_grid->GetRecordCount() || !RowHasPlace(row))
        return;
    CICDlgItemList dlg(this);
    dlg.m_List = RowItems(row);
    dlg.m_Condition = m_grid->GetShadowData(SH_WHERE, row);
    // OK without a removal must not reach showList, which would turn a line chosen by condition
    // into a plain list and erase its condition.
    if (dlg.DoModal() == IDOK && dlg.m_Removed)
        showList(row, dlg.m_List);
}

void CICItemPlaceTool::ShowSelectedRowCondition()
{
    const int row = m_grid->GetSelectRow();
    ZQUi().MessageBox(this, row < 0 ? QString() : m_grid->GetShadowData(SH_WHERE, row), QString(), MB_OK);
}

void CICItemPlaceTool::keyPressEvent(QKeyEvent* e)
{
    // F6 and F7 are accepted here so that they do not travel on to the parent; other keys go to
    // the base class.
    if (e->key() == Qt::Key_F6) {
        ShowSelectedRowItems();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_F7) {
        ShowSelectedRowCondition();
        e->accept();
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}

// One failing item makes the lambda return false, which fails the unit of work for all lines, not
// just the current one.
bool CICItemPlaceTool::Save()
{
    const int rows = m_grid->GetRecordCount();
    // The maximum is at least 1 because a QProgressBar with range 0..0 shows a busy animation
    // instead of progress; the same holds for the item bar.
    m_rows->setRange(0, qMax(1, rows));
    m_rows->setValue(0);
    m_grid->Select(0, 0);
    const bool ok = ZQRunUnitOfWorkOrTell(this, DataSource(), [&] {
        for (int r = 0; r < rows; ++r) {
            const QStringList items = RowItems(r);
            m_items->setRange(0, qMax(1, int(items.size())));
            m_items->setValue(0);
            for (const QString& item : items) {
                if (!SaveRowItem(r, item))
                    return false;
                m_items->setValue(m_items->value() + 1);
            }
            m_rows->setValue(r + 1);
        }
        return true;
    });
    // After a failure the lines stay in the grid, so the user can correct them and save again
    // without choosing the items anew.
    if (ok)
        ClearGrid();
    return ok;
}

void CICItemPlaceTool::ClearGrid()
{
    m_grid->DeleteContents();
    m_grid->Redraw();
}

// --- items by warehouse ---------------------------------------------------------------------------

CICFrmItemWarehouse::CICFrmItemWarehouse(QWidget* parent) : CICItemPlaceTool(20153, "110036", parent)
{
    addPlaceColumn(COL_WH, ZQRes("WAREHOUSE_ITEM"), 130, QStringLiteral("WH Code,Code,70^WH Name,Name,150"),
                   QStringLiteral("SELECT DISTINCT ZQWarehouse.Code, ZQWarehouse.Name FROM ZQWarehouse "
                                  "WHERE ZQWarehouse.Code IS NOT NULL LIMIT 50"));
    addPlaceColumn(COL_SHELF, ZQRes("SHELF"), 130, shelfSpec(), kShelves);
}

// The warehouse alone decides: a shelf without a warehouse is no place here.
bool CICFrmItemWarehouse::RowHasPlace(int row) const { return !RowWarehouse(row).isEmpty(); }
QString CICFrmItemWarehouse::RowWarehouse(int row) const { return Grid()->GetComboData(COL_WH, row).trimmed(); }
QString CICFrmItemWarehouse::RowShelf(int row) const { return Grid()->GetComboData(COL_SHELF, row).trimmed(); }

void CICFrmItemWarehouse::FilterShelfLookup(int col, int row)
{
    if (col != COL_SHELF)
        return;
    const QString wh = RowWarehouse(row);
    if (!wh.isEmpty())
        Grid()->SetComboFilter(QStringLiteral("ZQShelf.WHCode = %1").arg(ZQQuote(wh)));
}

// With a shelf named, one placement is written. Without one, the shelves of the warehouse are read
// and each gets its own: shelves A and B give two rows for the item.
bool CICFrmItemWarehouse::SaveRowItem(int row, const QString& item)
{
    CQDataSource& ds = DataSource();
    const QString wh = RowWarehouse(row), shelf = RowShelf(row);
    QStringList shelves;
    if (shelf.isEmpty()) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT Code FROM ZQShelf WHERE WHCode = ? ORDER BY Code"), {wh}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            shelves << rs.GetFieldValue(1).trimmed();
    }
    // Covers two cases: a named shelf, which is added here, and a warehouse that has no shelves,
    // which gets one placement with an empty shelf code.
    if (shelves.isEmpty())
        shelves << shelf;
    // A placement of the item on the shelf replaces the one it may have; its
    // places in other warehouses stay.
    for (const QString& s : std::as_const(shelves)) {
        // COALESCE lets an empty shelf code also match rows whose ShelfCode is null. Deleting no
        // row is normal for a new placement; only a negative result is a failure.
        if (ds.Execute(QStringLiteral("DELETE FROM ZQItemWarehouse WHERE ItemCode = ? AND WHCode = ? AND COALESCE(ShelfCode, '') = ?"),
                       {item, wh, s})
            < 0)
            return false;
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("WHCode"), wh);
        AddFieldForSave(QStringLiteral("ItemCode"), item);
        AddFieldForSave(QStringLiteral("ShelfCode"), s);
        if (InsertDB(QStringLiteral("ZQItemWarehouse")) != 1)
            return false;
    }
    return true;
}

// --- default places by use ------------------------------------------------------------------------

const char* const CICFrmItemWHTransDefault::kColumns[12] = {
    "DefBuyWHCode", "DefBuyShelf", "DefSaleWHCode", "DefSaleShelf", "DefFGWHCode",     "DefFGShelf",
    "DefRawWHCode", "DefRawShelf", "DefBadWHCode",  "DefBadShelf",  "DefRepairWHCode", "DefRepairShelf"};

CICFrmItemWHTransDefault::CICFrmItemWHTransDefault(QWidget* parent) : CICItemPlaceTool(32930, "110037", parent)
{
    // Same order as kColumns, since the cell index alone links caption, cell and database column.
    // Even indexes are warehouses, odd ones the shelf belonging to the warehouse just before.
    const char* const captions[12] = {"BUYWAREHOUSE_ID", "BUYSHELF_ID", "SALEWAREHOUSE_ID", "SALESHELF_ID",
                                      "FGWAREHOUSE_ID",  "FGSHELF_ID",  "RAWWAREHOUSE_ID",  "RAWSHELF_ID",
                                      "BADWAREHOUSE_ID", "BADSHELF_ID", "REPAIRWAREHOUSE_ID", "REPAIRSHELF_ID"};
    // Warehouses already given to some item are offered.
    const QString warehouses = QStringLiteral("SELECT DISTINCT ZQItemWarehouse.WHCode, ZQWarehouse.Name FROM ZQItemWarehouse "
                                              "JOIN ZQWarehouse ON ZQItemWarehouse.WHCode = ZQWarehouse.Code LIMIT 50");
    for (int c = 0; c < 12; ++c) {
        if (c % 2 == 0)
            addPlaceColumn(c, ZQRes(captions[c]), 74, QStringLiteral("%1,WHCode,70^%1,Name,150").arg(ZQRes("WAREHOUSE_ITEM")),
                           warehouses);
        else
            addPlaceColumn(c, ZQRes(captions[c]), 74, shelfSpec(), kShelves);
    }
}

// A single filled cell is enough, even a shelf without its warehouse, because each cell is written
// to its own column.
bool CICFrmItemWHTransDefault::RowHasPlace(int row) const
{
    for (int c = 0; c < 12; ++c)
        if (!Grid()->GetComboData(c, row).trimmed().isEmpty())
            return true;
    return false;
}

void CICFrmItemWHTransDefault::FilterShelfLookup(int col, int row)
{
    // Only odd columns below 12 are shelves, and the warehouse stands one cell to the left: column
    // 3, DefSaleShelf, is filtered by column 2, DefSaleWHCode.
    if (col < 0 || col >= 12 || col % 2 == 0)
        return;
    const QString wh = Grid()->GetComboData(col - 1, row).trimmed();
    if (!wh.isEmpty())
        Grid()->SetComboFilter(QStringLiteral("ZQShelf.WHCode = %1").arg(ZQQuote(wh)));
}

// Builds the SET list from the filled cells only. With W1 in cell 0 and S1 in cell 1 it reads
// "DefBuyWHCode = ?, DefBuyShelf = ?".
bool CICFrmItemWHTransDefault::SaveRowItem(int row, const QString& item)
{
    QStringList sets;
    QVariantList values;
    for (int c = 0; c < 12; ++c) {
        const QString code = Grid()->GetComboData(c, row).trimmed();
        if (code.isEmpty())
            continue;
        sets << QStringLiteral("%1 = ?").arg(QString::fromLatin1(kColumns[c]));
        values << code;
    }
    // With no cell filled the UPDATE would have an empty SET list and fail the whole save, so the
    // item counts as done.
    if (sets.isEmpty())
        return true;
    // The item code must be bound last, as its placeholder in the WHERE clause follows those of
    // the SET list.
    values << item;
    return DataSource().Execute(QStringLiteral("UPDATE ZQItem SET %1 WHERE Code = ?").arg(sets.join(QStringLiteral(", "))),
                                values)
           >= 0;
}
