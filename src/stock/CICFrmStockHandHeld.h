#pragma once
// The hand-held count view: a count text file read (ZQCountFile), every
// counted barcode looked up and listed with the counted quantity beside the
// book quantity of its warehouse and the item's buying shelf, and their
// difference. Counts of the same barcode in the same warehouse add up; a
// barcode counted in two warehouses makes two rows, each against its own
// book quantity. It writes nothing to the database.

#include "CBaseFormView.h"
#include "zq_stock_export.h"

class QTreeWidget;

class ZQ_STOCK_EXPORT CICFrmStockHandHeld : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 13,
        IDC_LIST = 1334,
        IDC_FILE = 1023,
        IDC_DATE = 1022,
        IDC_BROWSE = 1024,
        IDC_SHOW = 1331,
        IDC_CHECK = 1413,
        IDC_CLEAR = 1913,
    };
    enum Col {
        ColNo, ColBarcode, ColItem, ColName, ColWHName, ColShelfName, ColCounted, ColBook, ColDiff, ColWH, ColShelf, ColUnit,
    };
    CICFrmStockHandHeld();

    bool OnCommand(int id);
    // Reads the file named in the file field and adds its counts to the list;
    // false (and the list as it was) when the file was not read.
    bool LoadCountFile();
    // Tells whether the list holds anything to adjust; changes nothing.
    void CheckAdjust();
    void ClearView();
    void BrowseFile();
    // A double-click on a counted row: the purchase order form opens on the
    // number the row's barcode names, as the report libraries' drill-down does.
    void OpenRow(int row);
    QTreeWidget* List() const { return m_list; }

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTreeWidget* m_list = nullptr;
};
