#pragma once
// The order cancellation document: open lines of purchase orders (or, in the
// sales mode, of sales orders) and the quantity of each that will no longer be
// delivered, with one reason for the whole document (ZQPOVoid / ZQSOVoid and
// their lines). The clerk lists the open lines by order number, date, partner
// and salesperson, ticks them and may lower the quantity proposed.
//
// A save, edit or delete is one unit of work on the document road: the orders
// the lines name are locked, a line may not cancel more than its order line
// has left (counting what this document cancelled before), and the orders'
// quantities left and bill status are recounted from every invoice and
// cancellation line before the unit ends. The lines are written as the batch
// cancellation tool writes them (ZQOrderCancelLines).

#include "ZQEntryFormView.h"

#include <QStringList>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;

class ZQ_PURCHASING_EXPORT CPOFrmCancelPoSoView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 229,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_REASON = 1004,
        IDC_REMARK = 1196,
        IDC_TOTAL = 1622,
        IDC_FROM_DOCNO = 1721,
        IDC_TO_DOCNO = 1722,
        IDC_FROM_DATE = 1723,
        IDC_TO_DATE = 1724,
        IDC_FROM_CODE = 2011,
        IDC_TO_CODE = 1027,
        IDC_FROM_SALE = 2037,
        IDC_TO_SALE = 2033,
        IDC_PROCESS = 2013,
        IDC_SELECT_ALL = 1344,
        IDC_GRID = 1,
    };
    enum { kPurchaseCommand = 33669, kSalesCommand = 20206 };
    // Process types of the stock queue and the document log.
    enum { kStockPurchase = 4, kStockSales = 10 };
    enum Col { ColTick, ColOrder, ColOrderDate, ColDueDate, ColItem, ColName, ColUnit, ColAmount, ColQty, ColVoidQty, ColAll };
    enum Shadow {
        ShRowOrder, ShPartner, ShDepart, ShAllocate, ShProject, ShCategory, ShGroup, ShBrand, ShType, ShFormat, ShPrice,
        ShWHCode, ShShelfCode, ShRefLine, ShUnitCode, ShBehind, ShBalance, ShVoidAmount,
    };

    // The sales mode for the sales command (20206), else the purchase mode.
    explicit CPOFrmCancelPoSoView(int command = -1);
    ~CPOFrmCancelPoSoView() override;

    bool IsPurchase() const { return m_purchase; }
    CBInputListWnd* Grid() const { return m_grid; }
    CBMergeEdit* Field(int id) const;

    // Lists the open order lines that meet the criteria, each proposed in full.
    void OnProcessCondition();
    // Ticks (or clears) both check columns of every line.
    void OnSelectAll(bool checked);
    // Shows the value of the ticked lines' cancelled quantities; false when none is ticked.
    bool SumCheckedLines();

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;

    // --- printing (what is stored) ---
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void onGridNotify(int code, int col, int row);
    void lookup(int id);
    void setPeriodRange();
    bool isTicked(int row) const;
    QString orderTable() const;
    QString orderLineTable() const;
    QString orderColumn(const char* purchase, const char* sales) const;
    bool refuseKey(const char* key, int focusId = 0);

    bool m_purchase = true;
    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    QStringList m_loadedItems;
};
