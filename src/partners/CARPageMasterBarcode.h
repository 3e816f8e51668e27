#pragma once
// The barcodes that name a customer (ZQArBarCodeMaster): barcode, name,
// active status and remark. A save writes the grid anew under the card's
// code; a new barcode is active unless set otherwise.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class CBInputListWnd;

class ZQ_PARTNERS_EXPORT CARPageMasterBarcode : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 175, IDC_GRID = 11, COL_BARCODE = 0, COL_NAME, COL_ACTIVE, COL_REMARK };
    explicit CARPageMasterBarcode(QWidget* parent = nullptr);
    void LoadRows(const QString& code);
    bool SaveRows(const QString& code, const QString& oldCode);
    void ClearPage() override;
    // A row with a barcode whose status is still empty is shown active.
    void MarkActive(int row);
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
};
