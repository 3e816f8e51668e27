#pragma once
// Gives many items the same group, type, category, brand or format in one step:
// the user lists item codes or ranges in the range grid, loads the matching active
// items, ticks the ones to change, picks the new code and saves. The ticked items
// are written in one unit of work: all of them or none.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBInputListWnd;
class CBMergeEdit;
class QTableWidget;

class ZQ_SETTINGS_EXPORT CMyDlgItemClassify : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 10102, IDC_GRID = 2547, IDC_LIST = 1334, IDC_CODE = 1326, IDC_SELECTALL = 1281, IDC_LOAD = 1020,
           IDC_SAVE = 1114, IDC_CLOSE = 2, IDC_GRIDPLACE = 1042, IDC_GROUP = 1323, IDC_TYPE = 1322, IDC_CATEGORY = 1321,
           IDC_BRAND = 1324, IDC_FORMAT = 1325 };
    // The kinds of classification, in the order of the radio buttons.
    enum Kind { KIND_GROUP = 0, KIND_TYPE, KIND_CATEGORY, KIND_BRAND, KIND_FORMAT };
    // Range grid and item list columns; 8 to 12 hold the bare codes.
    enum { COL_FROM = 0, COL_TO = 1 };
    enum { LIST_CHECK = 0, LIST_CODE, LIST_NAME, LIST_GROUP, LIST_BARE_GROUP = 8, LIST_COUNT = 13 };

    explicit CMyDlgItemClassify(QWidget* parent = nullptr);

    void SetKind(int kind);
    int Kind() const { return m_kind; }
    // Lists the active items the range grid names; false when no code is chosen.
    bool Load();
    // Writes the chosen code to the ticked items; true when written.
    bool Save();
    // Ticks or clears every listed item (the select-all box).
    void SelectAll(bool checked);
    void SetChecked(int row, bool checked);
    bool IsChecked(int row) const;
    // Opens the item master form on the first selected item.
    void OpenItemCard();

    CBInputListWnd* Grid() const { return m_grid; }
    QTableWidget* List() const { return m_list; }
    CBMergeEdit* CodeField() const { return m_code; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void PickItems(int col, int row);
    QString CodeFilter(QVariantList& params) const;

    CBInputListWnd* m_grid = nullptr;
    QTableWidget* m_list = nullptr;
    CBMergeEdit* m_code = nullptr;
    int m_kind = KIND_GROUP;
};
