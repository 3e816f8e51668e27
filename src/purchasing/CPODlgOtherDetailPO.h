#pragma once
// The other details of a purchase order (dialog 32625): its remark, its
// document group and the code the goods are ordered for. A code typed and left
// must be a supplier's; its name is shown beside it. The form fills the
// members, opens the dialog and on IDOK reads the three back.

#include "CBaseDialog.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailPO : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32625 };
    enum { IDC_OK = 1020, IDC_REMARK = 1099, IDC_BILLGROUP = 1111, IDC_ORDERTO = 1114, IDC_ORDERTONAME = 1137 };
    explicit CPODlgOtherDetailPO(QWidget* parent = nullptr);

    QString m_Remark, m_BillGroup, m_OrderToCode;

    bool OnInitDialog() override;
    void OnOK() override;
    // The order-to field was left: its name, or the refusal of an unknown code.
    void OnKillFocusOrderTo();
};
