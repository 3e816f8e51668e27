#pragma once
// The other details of a sales order or reservation: receiver, car licence,
// remark, document group, delivery address (of the customer's addresses),
// time of transport, reference order number, project and allocation codes.
// The form copies its values into the members and, after IDOK, all but the
// customer code back.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLDlgSaleOrderOther : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32622 };
    enum {
        IDC_OK = 1020,
        IDC_RECEIVER = 1141,
        IDC_CARLICENSE = 1143,
        IDC_REMARK = 1144,
        IDC_BILLGROUP = 1111,
        IDC_DELIVERY = 1174,
        IDC_TIME = 1145,
        IDC_REFORDER = 1147,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
    };
    explicit CBILLDlgSaleOrderOther(QWidget* parent = nullptr);

    QString m_OwnReceive, m_CarLicense, m_Remark, m_BillGroup, m_DeliveryAddr, m_TimeTransport, m_RefDocNo,
        m_ProjectCode, m_AllocateCode;
    QString m_ArCode; // in

    bool OnInitDialog() override;
    void OnOK() override;
};
