#pragma once
// Deletes the user's held bills that are ticked, after a question. Each bill
// goes with its lines in one unit of work; a bill that could not be deleted
// is named in the message instead of a report of success.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class QTreeWidget;

class ZQ_SALES_EXPORT CBILLDlgCancelHoldBill : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32623 };
    enum { IDC_LIST = 1334, IDC_OK = 1020 };
    explicit CBILLDlgCancelHoldBill(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    QTreeWidget* List() const { return m_list; }

private:
    QTreeWidget* m_list = nullptr;
};
