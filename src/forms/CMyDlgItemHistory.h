#pragma once
// Read-only inquiry about one item: a summary of the item card, its stock per
// warehouse and shelf, its suppliers and its lots with their remaining
// quantity, unit cost and value. The user types or picks the item code; cost
// figures are shown only while ZQInquiryShowCost() is set.

#include "CBaseDialog.h"

#include <QString>

#include "zq_forms_export.h"

class CBInputListWnd;
class CBMergeEdit;
class QListWidget;

class ZQ_FORMS_EXPORT CMyDlgItemHistory : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 31020 };
    explicit CMyDlgItemHistory(QWidget* parent = nullptr);

    CBInputListWnd* LocationGrid = nullptr; // 1
    CBInputListWnd* LotGrid = nullptr;      // 2
    CBInputListWnd* SupplierGrid = nullptr; // 3
    CBMergeEdit* CodeField = nullptr;       // 1011
    QListWidget* SummaryList = nullptr;     // 1693

    bool OnInitDialog() override;

    // The four loaders, always run together in this order.
    void Reload(const QString& itemCode);
    void LoadItemInfo(const QString& itemCode);
    void LoadSuppliers(const QString& itemCode);
    void LoadStockLocations(const QString& itemCode);
    void LoadLots(const QString& itemCode);

    void OnKillFocusCode();
    void OnBrowseCode();
};
