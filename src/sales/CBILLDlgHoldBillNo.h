#pragma once
// Asks for the number a sales order or reservation is held under. Without a
// number from an earlier recall it proposes "<user>-<document number>". OK
// refuses a number already used for the same document and stays open; an
// empty number closes with IDOK unchecked.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLDlgHoldBillNo : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 2051 };
    enum { IDC_HOLDNO = 1023, IDC_OK = 1 };
    explicit CBILLDlgHoldBillNo(QWidget* parent = nullptr);

    QString m_HoldBillNo; // in and out
    QString m_DocNo;      // in

    bool OnInitDialog() override;
    void OnOK() override;
};
