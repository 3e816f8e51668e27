#pragma once
// What is known of buying an item (dialog 489): its nine latest receipts and
// purchases (of one supplier when one is given), the first nine lines of
// every supplier's orders still to be received, its stock by warehouse,
// shelf and unit with the item's stock limits, and a line of the item's
// short name, description and stock word. Read only.

#include "CBaseDialog.h"
#include "zq_purchasing_export.h"

class CBInputListWnd;

class ZQ_PURCHASING_EXPORT CPODlgHistoryPurchase : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 489 };
    enum { IDC_RECEIVED = 2528, IDC_ORDERED = 2529, IDC_STOCK = 2530, IDC_STOCKMIN = 2032, IDC_STOCKMAX = 2096, IDC_INFO = 1412, IDC_OK = 1020 };
    explicit CPODlgHistoryPurchase(QWidget* parent = nullptr);

    QString m_ApCode;   // in: empty for every supplier
    QString m_ItemCode; // in

    bool OnInitDialog() override;
    void Fill();
    CBInputListWnd* Received() const { return m_received; }
    CBInputListWnd* Ordered() const { return m_ordered; }
    CBInputListWnd* Stock() const { return m_stock; }

private:
    CBInputListWnd* m_received = nullptr;
    CBInputListWnd* m_ordered = nullptr;
    CBInputListWnd* m_stock = nullptr;
};
