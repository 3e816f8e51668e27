#pragma once
// Picks a held sales order or reservation to recall. The list shows the
// user's own held bills; F5 shows every user's, F9 the user's again, and a
// hold number typed in the search field shows the bills of any user held
// under exactly that number. Only the user's own bill can be recalled: OK on
// another's keeps the dialog open with a message. After IDOK the form loads
// m_DocNo under m_HoldBillNo.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class ZQ_SALES_EXPORT CBILLDlgSelectHoldBill : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32624 };
    enum { IDC_LIST = 1334, IDC_SEARCH = 1149, IDC_HINT = 1150, IDC_OK = 1020 };
    // List columns: the tick, hold number, document number, customer, name.
    enum { COL_HOLDNO = 1, COL_DOCNO, COL_ARCODE, COL_ARNAME };
    explicit CBILLDlgSelectHoldBill(QWidget* parent = nullptr);

    QString m_DocNo;      // out
    QString m_HoldBillNo; // out
    int m_ShowAll = 0;

    bool OnInitDialog() override;
    void OnOK() override;
    // Refills the list: the search text when one is typed, else all or the user's.
    void FillList();
    // A click (and a double click) on a row.
    void ChooseRow(QTreeWidgetItem* row, bool run);
    QTreeWidget* List() const { return m_list; }

private:
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
};
