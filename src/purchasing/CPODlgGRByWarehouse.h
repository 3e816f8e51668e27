#pragma once
// Lines of one open purchase order received into several warehouses (dialog
// 3562): the buyer chooses the order, ticks its lines, types into how many
// rows each is to be divided, presses F5, then completes warehouse, shelf,
// unit and quantity of the new rows. The caller appends the rows of the
// receipt grid to its document; nothing is written here.

#include "CBaseDialog.h"

#include <memory>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class ZQPurchaseLines;

class ZQ_PURCHASING_EXPORT CPODlgGRByWarehouse : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 3562 };
    enum { IDC_RECEIPT = 1, IDC_ORDERLINES = 12, IDC_ORDERNO = 1430, IDC_LOOKUP = 1431, IDC_INSERT = 1432, IDC_OK = 1020 };
    // The order grid's columns.
    enum { OTick, OItem, OName, OWH, OShelf, OUnit, ORemain, OCount };
    // The receipt grid's columns.
    enum { RItem, RName, RWH, RShelf, RUnit, RQty, RPrice, RDiscount, RAmount };
    // The hidden columns, the same in both grids.
    enum {
        HRowOrder, HItemType, HDesc, HProject, HAllocate, HOppQty, HOppUnit, HExceptTax, HBarCode, HCategory, HGroup,
        HBrand, HTypeCode, HFormat, HOrderNo, HWHCode, HShelfCode, HUnitCode, HPrice, HDiscountWord, HDiscountAmount,
        HAmount, HNetAmount, HHomeAmount, HDepart, HCurrency, HExchange, HLineNumber, HColor, HSize, HStyle,
    };
    explicit CPODlgGRByWarehouse(QWidget* parent = nullptr);
    ~CPODlgGRByWarehouse() override;

    QString m_ApCode;    // in
    QString m_DocDate;   // in: the document's date as stored
    QString m_TaxNo;     // in: the purchase's tax invoice number, empty for a receipt
    int m_TaxType = 0;   // in
    double m_TaxRate = 7; // in
    QString m_OrderNo;   // out: the order whose lines are shown

    bool OnInitDialog() override;
    // The order chosen (as from its lookup): both grids emptied and its lines listed.
    void ChooseOrder(const QString& docNo);
    // The supplier's orders not fully received, not cancelled and not expired at the document's date, in a list.
    void OnOrderNoLookup();
    void LoadOrderLines(const QString& docNo);
    // Every ticked order line divided into the number of rows typed beside it.
    void InsertWarehouseRows();
    void RecalcReceiptRow(int row);
    CBInputListWnd* OrderLines() const { return m_orders; }
    CBInputListWnd* Receipt() const { return m_receipt; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onReceiptNotify(int code, int col, int row);
    CBInputListWnd* m_orders = nullptr;
    CBInputListWnd* m_receipt = nullptr;
    std::unique_ptr<ZQPurchaseLines> m_lines;
};
