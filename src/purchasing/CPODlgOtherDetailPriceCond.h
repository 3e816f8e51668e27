#pragma once
// The terms a supplier quoted on a line of a price table (dialog 485): a
// remark, the discount and transport conditions, the credit days and the days
// to deliver. The form fills the members and reads them back after IDOK.

#include "CBaseDialog.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailPriceCond : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 485 };
    enum { IDC_OK = 1020, IDC_REMARK = 1099, IDC_DISCOUNTCOND = 1917, IDC_TRANSPORTCOND = 1274, IDC_CREDITDAY = 1041,
           IDC_TRANSPORTDAY = 1914 };
    explicit CPODlgOtherDetailPriceCond(QWidget* parent = nullptr);

    QString m_Remark, m_DiscountCondit, m_TransportCondit;
    int m_CreditDay = 0, m_TransportDay = 0;

    bool OnInitDialog() override;
    void OnOK() override;
};
