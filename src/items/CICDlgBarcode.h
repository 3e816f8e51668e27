#pragma once
// Finds an item by one of its barcodes: Enter in the barcode field looks the
// typed barcode up and ends the dialog; the item code found, or empty.

#include "CBaseDialog.h"
#include "zq_items_export.h"

class QLineEdit;

class ZQ_ITEMS_EXPORT CICDlgBarcode : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32129, IDC_BARCODE = 2078 };
    explicit CICDlgBarcode(QWidget* parent = nullptr);
    QLineEdit* BarcodeEdit() const { return m_edit; }
    // Looks up the barcode in the field and ends the dialog with OK.
    void OnOK() override;
    QString m_ItemCode;

private:
    QLineEdit* m_edit = nullptr;
};
