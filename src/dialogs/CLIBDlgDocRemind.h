#pragma once
// The cheques received or paid, or the customer or supplier invoices, that fall
// due on the work date. A double click on an invoice opens its form. A reminder
// with nothing due is never shown.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class QTreeWidget;

class ZQ_DIALOGS_EXPORT CLIBDlgDocRemind : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32150 };
    explicit CLIBDlgDocRemind(QWidget* parent = nullptr);

    int m_Mode = 0;            // 0 cheques received, 1 cheques paid, 2 customer invoices, 3 supplier invoices
    QString m_WorkDate;        // the work date as shown; today when empty
    QTreeWidget* m_List = nullptr; // 1020

    // Reads the due rows, then shows the list when there is one (IDOK at once otherwise).
    // The shell may hand the mode and the work date as the properties "Kind" and "WorkDate".
    int DoModal() override;
    void SetupColumns();
    // The rows due; the number read.
    int LoadDocuments();
    void OpenDocument();
};
