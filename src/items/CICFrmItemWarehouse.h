#pragma once
// Two tools that give one warehouse set-up to many items at once. Each grid
// line names a place and a set of items, chosen by criteria or as a list
// (CICDlgSelectItem, CICDlgItemList); saving writes the place for every item
// of every line, in one unit of work, and empties the grid.
//
// CICFrmItemWarehouse: a warehouse and a shelf where the items may be kept
// (ZQItemWarehouse; no shelf: every shelf of the warehouse).
// CICFrmItemWHTransDefault: the default warehouse and shelf of each use
// (purchase, sale, finished goods, raw material, damaged goods, repair)
// written into the items' rows; an empty cell leaves its column as it was.
//
// A line keeps what it needs in hidden cells, so that they follow the line:
// the condition that chose its items ("SQLWhere", empty for a list), whether
// the items are a list ("DataChanged" 1) or a condition's (0), the items
// themselves and the criteria they were chosen by.

#include "CBaseFormView.h"

#include <vector>

#include "zq_items_export.h"

class CBInputListWnd;
class QProgressBar;
struct CICSelectItemRecord;

class ZQ_ITEMS_EXPORT CICItemPlaceTool : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 3, IDC_GRID = 9999, IDC_SAVE = 1005, IDC_ROWS = 1088, IDC_ITEMS = 1073 };
    enum { SH_WHERE = 0, SH_CHANGED, SH_ITEMS, SH_CRITERIA };
    CBInputListWnd* Grid() const { return m_grid; }
    // The items of line r, as the save takes them.
    QStringList RowItems(int row) const;
    // Line r's items by criteria (row command of the line): nothing while the
    // line names no place.
    void SelectRowItems(int row);
    // F6: the items of the selected line, some of which may be taken out.
    void ShowSelectedRowItems();
    // F7: the condition of the selected line.
    void ShowSelectedRowCondition();
    // Writes every line and empties the grid; false, told, when nothing was
    // written because a statement failed.
    bool Save();
    void ClearGrid();

protected:
    CICItemPlaceTool(unsigned command, const char* titleKey, QWidget* parent);
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    // The item column, and whether line r names a place at all.
    virtual int ItemColumn() const = 0;
    virtual bool RowHasPlace(int row) const = 0;
    // The warehouse and shelf the selection may leave out items already placed in.
    virtual QString RowWarehouse(int row) const { return QString(); }
    virtual QString RowShelf(int row) const { return QString(); }
    // The shelf list of a cell about to open follows the warehouse of its line.
    virtual void FilterShelfLookup(int col, int row) = 0;
    // Writes line r for one item inside the unit of work; false when a statement failed.
    virtual bool SaveRowItem(int row, const QString& item) = 0;
    void addPlaceColumn(int col, const QString& caption, int width, const QString& spec, const QString& statement);

private:
    void showList(int row, const QStringList& items);
    void fillFromCondition(int row, const QString& condition);
    CBInputListWnd* m_grid = nullptr;
    QProgressBar* m_rows = nullptr;
    QProgressBar* m_items = nullptr;
    QString m_lastCondition;
};

class ZQ_ITEMS_EXPORT CICFrmItemWarehouse : public CICItemPlaceTool {
    Q_OBJECT
public:
    enum { COL_WH = 0, COL_SHELF, COL_ITEMS };
    explicit CICFrmItemWarehouse(QWidget* parent = nullptr);

protected:
    int ItemColumn() const override { return COL_ITEMS; }
    bool RowHasPlace(int row) const override;
    QString RowWarehouse(int row) const override;
    QString RowShelf(int row) const override;
    void FilterShelfLookup(int col, int row) override;
    bool SaveRowItem(int row, const QString& item) override;
};

class ZQ_ITEMS_EXPORT CICFrmItemWHTransDefault : public CICItemPlaceTool {
    Q_OBJECT
public:
    enum { COL_ITEMS = 12 };
    explicit CICFrmItemWHTransDefault(QWidget* parent = nullptr);
    // The ZQItem column of each of the twelve place cells.
    static const char* const kColumns[12];

protected:
    int ItemColumn() const override { return COL_ITEMS; }
    bool RowHasPlace(int row) const override;
    void FilterShelfLookup(int col, int row) override;
    bool SaveRowItem(int row, const QString& item) override;
};
