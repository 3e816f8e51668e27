#pragma once
// The stock count document: the items to count, each with its warehouse,
// shelf, unit and book quantity at the count date, filled from stock (the
// current balances for a count of today or later, the stock engine's balance
// at the end of the count date for an earlier one) and printed as the count
// sheet. One header (ZQStkInspect) and its lines (ZQStkInspectSub); a line
// keeps its RowOrder for life, since the count results and the stock
// adjustments refer to it, so a save updates the stored lines in place,
// inserts the new ones and removes the ones no longer shown. A count file
// of the hand-held counters narrows the fill to the items, warehouses, shelves
// and units it names.

#include "CICStockDocForm.h"
#include "zq_stock_export.h"

class ZQ_STOCK_EXPORT CICFrmStockInspect : public CICStockDocForm {
    Q_OBJECT
public:
    enum {
        IDD = 30936,
        IDC_DOCNO = 1474,
        IDC_DOCDATE = 1477,
        IDC_INSPECTBY = 1480,
        IDC_REMARK = 1483,
        IDC_RESULTDESC = 1485,
        IDC_FROM_WH = 1486,
        IDC_TO_WH = 1489,
        IDC_FROM_SHELF = 1492,
        IDC_TO_SHELF = 1493,
        IDC_FROM_ITEM = 1092,
        IDC_TO_ITEM = 1093,
        IDC_CONDITION = 1501,
        IDC_BY_UNIT = 1386,
        IDC_PROCESS = 1498,
        IDC_IMPORT = 1081,
    };
    enum { CMD_CONFIRM = 33571, CMD_KEYS_MENU = 519 };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty };
    enum Shadow { ShRowOrder, ShInspectQty, ShDiffQty, ShStockProcess };
    static constexpr int kCommand = 33324;
    // What the stock of the item at the end of the day (a past one) cannot
    // count, bills an earlier version's year end cleared without keeping
    // their days, said in the item's stock unit; empty when nothing.
    static QString UntracedNotice(CQDataSource& ds, const QString& item, const QString& unit, const QString& date);
    // Whether a count of the day ("YYYY/MM/DD") finds the item's stock
    // elsewhere than in what the stock tables hold now: the day is gone by,
    // or documents are dated after it (a count of today or a later day, with
    // a sale of the day after). Its stock is then the stock at the end of
    // the day (ZQStockAtDate).
    static bool CountsStockOfDay(CQDataSource& ds, const QString& item, const QString& date);

    CICFrmStockInspect();
    ~CICFrmStockInspect() override;

    bool OnCommand(int id);

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

    // Replaces the lines with the stock the header's ranges and the count
    // file's lists select; false (with "PLEASE_CHECKDATA") when nothing selects.
    bool FillFromStock();
    // Reads a count file into the selection: the items its barcodes name and
    // the warehouses it names; false when the file was not read.
    bool ImportCountFile(const QString& path);
    // The selection the last count file gave (shown in the condition field).
    struct Selection {
        QStringList items, warehouses, shelves, units;
        bool isEmpty() const { return items.isEmpty() && warehouses.isEmpty() && shelves.isEmpty() && units.isEmpty(); }
    };
    const Selection& FileSelection() const { return m_selection; }

    // The lookup of the item column: with Shift several items, each with a
    // line for every place that holds it; else the item list.
    void OnGridLookup(int row, Qt::KeyboardModifiers modifiers);

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void enterItem(int row, const QString& text);
    // The lines of one item, warehouse, shelf and unit with its book quantity:
    // broken down into the item's packings when asked, from the largest.
    void addStockLines(int& row, const QString& item, const QString& wh, const QString& shelf, const QString& unit,
                       double qty, bool byUnit);
    QString docDateStored() const { return CICStockDocForm::docDateStored(IDC_DOCDATE); }
    int countOrder() const;
    void showSelection();

    Selection m_selection;
};
