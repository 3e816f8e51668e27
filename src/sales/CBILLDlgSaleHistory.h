#pragma once
// What a customer bought before, newest first: every current invoice line
// of the customer, or only those of one item. At most 101 lines are shown.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class CBInputListWnd;

class ZQ_SALES_EXPORT CBILLDlgSaleHistory : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1 };
    enum { COL_DATE, COL_ITEM, COL_NAME, COL_UNIT, COL_QTY, COL_PRICE, COL_DISCOUNT };
    static constexpr int kMaxLines = 101;
    explicit CBILLDlgSaleHistory(QWidget* parent = nullptr);

    QString m_ItemCode; // in: empty for every item
    QString m_DocDate;  // in
    QString m_ArCode;   // in

    bool OnInitDialog() override;
    void Fill();
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
};
