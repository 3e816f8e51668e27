#pragma once
// The items bought from a supplier (ZQItemSupplier): item, unit, shipping
// time, standard and promotional prices, priority and the supplier's own code
// and name of the item, with the price, date and unit of the latest purchase
// of the item from this supplier. A save writes the grid anew under the
// supplier's code; rows without an item are dropped.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class CBInputListWnd;

class ZQ_PARTNERS_EXPORT CAPPageMasterItem : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 32628, IDC_GRID = 1042, IDC_ITEMNAME = 1421 };
    enum { COL_ITEM = 0, COL_UNIT, COL_SHIPDAYS, COL_PRICE, COL_FIGHT, COL_PAYMENT, COL_PRIORITY, COL_PROSTART,
           COL_PROSTOP, COL_PROPRICE, COL_SUPPCODE, COL_SUPPNAME };
    enum { SH_ROWORDER = 0, SH_LASTPRICE, SH_LASTDATE, SH_LASTUNIT };
    enum { kMaxItemCode = 25 };

    explicit CAPPageMasterItem(QWidget* parent = nullptr);
    void LoadRows(const QString& code);
    bool SaveRows(const QString& code, const QString& oldCode);
    void ClearPage() override;
    // The latest purchase of the row's item from the supplier into the hidden columns.
    void FillLastBuy(int row, const QString& supplierCode);
    // The item name of a row into the name field.
    void ShowItemName(int row);
    // The item lookup of a row (with Shift held the item finder, several
    // items, each further one a new line): true when an item was picked.
    bool PickItem(int row);
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
    QString m_code;
};
