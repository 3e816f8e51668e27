#pragma once
// The shelves of the warehouses (ZQShelf) in one grid: a save replaces the
// table by the grid's rows that have a code, in one unit of work, so that a
// failure leaves the shelves as they were.

#include "CBaseFormView.h"
#include "zq_settings_export.h"

class CBInputListWnd;

class ZQ_SETTINGS_EXPORT CMyFrmWarehouseMaster : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 20001, kCommand = 20147, IDC_GRID = 1, IDC_CAPTION = 1171 };
    enum { COL_CODE = 0, COL_NAME = 1, COL_WH = 2 };
    CMyFrmWarehouseMaster();

    void Load();
    // Checks and writes the grid; true when the table was replaced.
    bool Save();
    // F5: the warehouse of the row above into the selected row's empty warehouse cell.
    void CopyWarehouse();
    CBInputListWnd* Grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool HasUnsavedChanges() const override;
    bool SaveUnsavedChanges() override { return Save(); }

private:
    // What a save of the grid would do to the stored shelves.
    void Changes(bool& inserts, bool& edits, bool& deletes) const;
    CBInputListWnd* m_grid = nullptr;
};
