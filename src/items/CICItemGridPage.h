#pragma once
// A grid page of the item card: one line grid under the card's tabs, with a
// hidden "RowOrder" column for rows that mirror stored rows, and the way the
// card writes such a grid back:
//
// SaveRowOrderLines writes the lines of one item: a stored line whose key
// cell was emptied, and a stored line removed from the grid, are deleted; an
// empty new line is skipped; every other line is updated by its RowOrder or
// inserted. Lines of a new item (or a copy) are all inserted.

#include "ZQMasterPage.h"

#include <functional>

class CBInputListWnd;

class CICItemGridPage : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDC_GRID = 1 };
    CICItemGridPage(int dialogId, QWidget* parent = nullptr, int gridId = IDC_GRID);
    CBInputListWnd* Grid() const { return m_grid; }
    void ClearPage() override;

    // See above. keyEmpty says whether line r has no key; addFields puts the
    // line's columns (besides the item code) into the page's field list.
    bool SaveRowOrderLines(const QString& table, const QString& code, const QString& oldCode, bool isNew,
                           const std::function<bool(int r)>& keyEmpty, const std::function<void(int r)>& addFields);
    // Deletes every row of the item and inserts one per line that has a key.
    bool SaveReplaceAll(const QString& table, const QString& code, const QString& oldCode,
                        const std::function<bool(int r)>& keyEmpty, const std::function<void(int r)>& addFields);

private:
    CBInputListWnd* m_grid = nullptr;
};

// Whether saving marks the rows for the data transfer.
bool ZQItemExportMark();
