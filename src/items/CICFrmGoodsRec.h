#pragma once
// The goods-receipt inspection: for one supplier, which goods arrived and how
// many of each were perfect, bad or broken, typed item by item or taken from
// the supplier's open purchase orders. A record of its own (ZQGoodsRecCheck,
// ZQGoodsRecChkSub): it moves no stock and posts nothing.

#include "ZQEntryFormView.h"
#include "zq_items_export.h"

class CBInputListWnd;
class CBRunningEdit;

class ZQ_ITEMS_EXPORT CICFrmGoodsRec : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32088, IDC_DOCNO = 1023, IDC_DOCDATE = 1022, IDC_SUPPLIER = 1114, IDC_REMARK = 1099,
        IDC_SERVICE = 1722, IDC_BILLGROUP = 1111, IDC_PICK_ORDERS = 1671, IDC_GRID = 1,
    };
    enum Col { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPerfect, ColBad, ColBroken };
    enum Shadow { ShRowOrder, ShOppQty, ShOppUnit, ShPORef, ShDesc, ShCategory };

    CICFrmGoodsRec();
    CBInputListWnd* Grid() const { return m_grid; }
    // Appends the open lines of the supplier's purchase order; the lines added.
    int AddOrderLines(const QString& orderNo);
    // The purchase-order picker over the supplier's open orders not yet in the grid.
    void OnPickOrders();
    void EnterItem(int row, const QString& text);
    // The further details of line r in their dialog (the order number shown only).
    void EditLineDetail(int row);
    // Line r's item from the item list.
    void PickItem(int row);

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    // The supplier's name and the dates as the clerk reads them; the rest
    // prints as stored.
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

protected:
    void OnInitialUpdate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onGridNotify(int code, int col, int row);
    void fillRowFromItem(const QString& item, int row, double qty, const QString& unit);
    QString lineCode(int col, int row) const;
    double qty(int col, int row) const;
    bool refuse(const char* key, int focusId = 0);
    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    bool m_rowFilled = false;
};
