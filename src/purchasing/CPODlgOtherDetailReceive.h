#pragma once
// The other details of one line of received goods (dialog 426): the buying
// line's codes, reference, remark and net amounts, and how the goods came
// (the receive status). Opened by the goods receipt, the debt set-up and
// the purchase for the current line.

#include "CBILLDlgLineOther.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailReceive : public CBILLDlgLineOther {
    Q_OBJECT
public:
    enum { IDD = 426, IDC_STATUS_RECEIVE = 1174 };
    explicit CPODlgOtherDetailReceive(QWidget* parent = nullptr);

    int m_StatusReceive = 0; // the entry of the receive-status list, 0 to 6

    bool OnInitDialog() override;
    void OnOK() override;
};
