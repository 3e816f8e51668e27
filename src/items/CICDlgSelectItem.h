#pragma once
// Choosing a set of items by criteria, for the forms that give many items a
// warehouse at once: CICDlgSelectItem lists the criteria (item code, group,
// brand, type) with the ranges of each and builds the condition they make;
// CICDlgSelectItemFrom edits the ranges of one criterion; CICDlgItemList
// shows the items of a condition or a list, from which single items can be
// taken out.
//
// A condition names only the fixed columns of the criteria and writes every
// value quoted, so it can stand in a statement as it is.

#include "CBaseDialog.h"

#include <QStringList>
#include <vector>

#include "zq_items_export.h"

class CBInputListWnd;
class QCheckBox;
class QTreeWidget;

// One range of a criterion: its column, the From value and the To value
// (empty: the From value alone).
struct ZQ_ITEMS_EXPORT CICSelectItemRecord {
    QString column, from, to;
};
using CICSelectItemObList = std::vector<CICSelectItemRecord>;

// The condition of ranges: each an equality or an inclusive BETWEEN, joined by " OR ".
ZQ_ITEMS_EXPORT QString ZQSelectItemCondition(const std::vector<CICSelectItemObList>& criteria);

class ZQ_ITEMS_EXPORT CICDlgSelectItem : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32662, IDC_GRID = 9999, IDC_VIEWLIST = 1012 };
    enum { COL_DESC = 0, COL_CONDITIONS };
    enum { SH_QUERY = 0, SH_FIELDTYPE, SH_FIELD, SH_TABLE };
    explicit CICDlgSelectItem(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    CBInputListWnd* Grid() const { return m_grid; }
    // The ranges of row r in their dialog; the row's text shows the new ones.
    void EditRanges(int row);
    // The items of the condition as it stands, a list to take items out of.
    void ViewItemList();

    // In: one slot of ranges per criterion (sized to the criteria when empty),
    // the row's items, warehouse and shelf. Out: the ranges, the condition,
    // and the item list with whether the user edited it.
    std::vector<CICSelectItemObList> m_Criteria;
    QStringList m_ItemList;
    bool m_ListEdited = false;
    QString m_WHCode, m_ShelfCode;
    QString m_Condition;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showConditions();
    CBInputListWnd* m_grid = nullptr;
};

class ZQ_ITEMS_EXPORT CICDlgSelectItemFrom : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32660, IDC_GRID = 9999, IDC_ONLYNEW = 1016 };
    explicit CICDlgSelectItemFrom(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    CBInputListWnd* Grid() const { return m_grid; }
    QCheckBox* OnlyNotDefined() const { return m_only; }
    // The lookup of a From or To cell: items not yet placed in the warehouse
    // (the box ticked), else every item of the item list.
    void PickItem(int col, int row);

    QString m_Description, m_FieldType, m_Column, m_Table;
    QString m_WHCode, m_ShelfCode;
    CICSelectItemObList m_Records;

private:
    CBInputListWnd* m_grid = nullptr;
    QCheckBox* m_only = nullptr;
};

class ZQ_ITEMS_EXPORT CICDlgItemList : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32661, IDC_LIST = 1013 };
    explicit CICDlgItemList(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    QTreeWidget* List() const { return m_list; }
    // Takes the selected rows out of the list.
    void RemoveSelected();

    // In: the items (their codes), else the condition whose items are listed.
    // Out: the items left, when some were taken out and some remain.
    QStringList m_List;
    QString m_Condition;
    bool m_Removed = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTreeWidget* m_list = nullptr;
};
