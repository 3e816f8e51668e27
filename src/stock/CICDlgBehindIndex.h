#pragma once
// The order of one day's stock lines: lists the lines of a day, of one item or
// of every item, lets the user number them, by hand or by default, writes the
// numbers back to the line tables and queues each item so that its stock is
// costed again from that day. Writing is one unit of work.

#include "ZQStockTools.h"
#include "zq_stock_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CQDataSource;
class QRadioButton;

class ZQ_STOCK_EXPORT CICDlgBehindIndex : public CICStockToolDialog {
    Q_OBJECT
public:
    enum {
        IDD = 20763,
        IDC_BY_ITEM = 1377,
        IDC_BY_DATE = 1378,
        IDC_ITEM = 1467,
        IDC_ITEM_LABEL = 1468,
        IDC_ITEM_DESC = 1311,
        IDC_DAY = 1200,
        IDC_DAY_LABEL = 1202,
        IDC_GRID = 1042,
        IDC_SHOW = 2014,
        IDC_DEFAULT = 1312,
        IDC_SAVE = 2013,
        IDC_CLOSE = 22009,
    };
    explicit CICDlgBehindIndex(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    void SetMode(int mode); // 0 by item, 1 by date
    // F9 with the stored numbers, F3 with default numbers 1, 2, 3 ...
    void OnList(bool byDefault);
    void OnSave();
    // Empties the grid.
    void ClearGrid();
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CQDataSource* m_ds = nullptr;
    int m_mode = 0;
    bool m_listedByDefault = false;
    QString m_itemCode, m_day;
    CBMergeEdit* m_item = nullptr;
    CBMergeEdit* m_dayEdit = nullptr;
    CBInputListWnd* m_grid = nullptr;
};
