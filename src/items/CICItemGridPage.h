#pragma once
// A grid page of the item card: one line grid under the card's tabs, with a
// hidden "RowOrder" column for rows that mirror stored rows, and the way the
// card writes such a grid back:
//
// SaveRowOrderLines writes the lines of one item: a stored line whose key
// cell was emptied, and a stored line removed from the grid, are deleted; an
// empty new line is skipped; every other line is updated by its RowOrder or
// inserted. Lines of a new item (or a copy) are all inserted.

#include "ZQMasterGrid.h"
#include "ZQMasterPage.h"

#include <functional>
#include <span>
#include <vector>

#include "zq_items_export.h"

class CBInputListWnd;

// One column of a side-table grid: its caption, width, grid kind and limit,
// the table column it shows and how that is read and written (ZQMasterGrid),
// and for a list column the statement of its list with the caption of its
// name column.
struct ZQ_ITEMS_EXPORT ZQItemGridDef {
    const char* caption;
    int width;
    int kind;
    int limit;
    const char* column;
    int value = GV_TEXT;
    const char* list = nullptr;
    const char* listName = nullptr;
};

// A side table kept by a grid page: the table, the column that names the
// item, a fixed condition and value that tell its rows apart from another
// page's rows of the same table, and the grid column whose empty cell means
// "no line".
struct ZQ_ITEMS_EXPORT ZQItemGridTable {
    const char* table;
    const char* itemColumn;
    const char* fixedColumn = nullptr;
    int fixedValue = 0;
    int keyCell = 0;
    const char* order = "RowOrder";
};

class ZQ_ITEMS_EXPORT CICItemGridPage : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDC_GRID = 1 };
    CICItemGridPage(int dialogId, QWidget* parent = nullptr, int gridId = IDC_GRID);
    // A page whose grid shows one side table, column for column.
    CICItemGridPage(int dialogId, const ZQItemGridTable& table, std::span<const ZQItemGridDef> defs,
                    QWidget* parent = nullptr, int gridId = IDC_GRID);
    CBInputListWnd* Grid() const { return m_grid; }
    void ClearPage() override;

    // The side table's rows of the item (pages made from a table).
    void LoadRows(const QString& code);
    // Writes the grid back by the row-order rule (pages made from a table).
    virtual bool SaveRows(const QString& code, const QString& oldCode, bool isNew);
    // Fills what a loaded row shows besides its columns (names of its codes);
    // runs for grid row r before it is appended.
    void SetRowLoaded(std::function<void(int r)> fn) { m_rowLoaded = std::move(fn); }
    // The table column is kept in the hidden cell instead of its visible one
    // (a figure the user may not see is still written back as it was).
    void KeepColumnHidden(const char* column, int shadowCell, const QString& shadowName);
    // A control of the page under its grid.
    void AddBelowGrid(QWidget* w);

    // See above. keyEmpty says whether line r has no key; addFields puts the
    // line's columns (besides the item code) into the page's field list.
    // The item column is ItemCode unless the page's table names another.
    bool SaveRowOrderLines(const QString& table, const QString& code, const QString& oldCode, bool isNew,
                           const std::function<bool(int r)>& keyEmpty, const std::function<void(int r)>& addFields);
    // Deletes every row of the item and inserts one per line that has a key.
    bool SaveReplaceAll(const QString& table, const QString& code, const QString& oldCode,
                        const std::function<bool(int r)>& keyEmpty, const std::function<void(int r)>& addFields);

private:
    QString itemColumn() const;
    QString fixedCondition() const;
    CBInputListWnd* m_grid = nullptr;
    ZQItemGridTable m_table{};
    std::vector<ZQGridColumn> m_columns;
    std::function<void(int r)> m_rowLoaded;
};

// Whether saving marks the rows for the data transfer.
ZQ_ITEMS_EXPORT bool ZQItemExportMark();
