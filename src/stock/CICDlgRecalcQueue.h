#pragma once
// The item codes of a text file, each marked found or not in the item
// master; the found ones go back to the caller as "A+B+C".

#include "CBaseDialog.h"
#include "zq_stock_export.h"

class QTreeWidget;

class ZQ_STOCK_EXPORT CICDlgRecalcQueue : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1561, IDC_LIST = 1056, IDC_COUNT = 1057, IDC_PATH = 1058, IDC_CLOSE = 2 };
    explicit CICDlgRecalcQueue(QWidget* parent = nullptr);

    QString m_Path;   // set by the caller
    QString m_Result; // read by the caller
    int m_Lines = 0;

    bool OnInitDialog() override;
    // Close: the found codes, in list order, joined by "+".
    void OnCancel() override;
    QTreeWidget* List() const { return m_list; }

private:
    void ListFile();
    QTreeWidget* m_list = nullptr;
};
