#pragma once
// The other details of one line of the automatic purchase orders (dialog
// 541): its project, allocation, buying warehouse and shelf, each from its
// master list, its comment, and its net amount in the order's currency and in
// the home currency. The form fills the members, opens the dialog and on
// IDOK reads them back; on Cancel they keep what the form put in.

#include "CBaseDialog.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailPOProcess : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 541 };
    enum {
        IDC_OK = 1020,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_WAREHOUSE = 1190,
        IDC_SHELF = 1191,
        IDC_COMMENT = 1273,
        IDC_NETAMOUNT = 1017,
        IDC_HOMEAMOUNT = 1195,
    };
    explicit CPODlgOtherDetailPOProcess(QWidget* parent = nullptr);

    QString m_ProjectCode, m_AllocateCode, m_WHCode, m_ShelfCode, m_Comment;
    double m_NetAmount = 0, m_HomeAmount = 0;

    bool OnInitDialog() override;
    void OnOK() override;
};
