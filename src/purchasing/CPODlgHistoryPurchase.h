#pragma once
// What is known of buying an item (dialog 489): its past receipts and
// purchases, newest first (of one supplier when one is given), the lines of
// every supplier's orders still to be received, and its stock by warehouse,
// shelf and unit with the item's stock limits. Read only.

#include "CBaseDialog.h"

class CBInputListWnd;

class CPODlgHistoryPurchase : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 489 };
    enum { IDC_RECEIVED = 1, IDC_ORDERED = 3, IDC_STOCK = 4, IDC_STOCKMIN = 1041, IDC_STOCKMAX = 1042 };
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
