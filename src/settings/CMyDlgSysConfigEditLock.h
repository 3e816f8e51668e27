#pragma once
// The third page of the system configuration: the switches that stop a document
// from adding lines, raising quantities or changing prices and discounts of the
// lines it takes over from its source document (sales orders from quotations,
// sales bills from sales orders, purchase bills and goods receipts from purchase
// orders). They are company-wide settings, read by those forms after log-on.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CMakeSQLScript;
class CQRowset;

class ZQ_SETTINGS_EXPORT CMyDlgSysConfigEditLock : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32116, IDC_FIRST = 2055, IDC_LAST = 2069 };
    explicit CMyDlgSysConfigEditLock(QWidget* parent = nullptr);

    // The column of each box, from IDC_FIRST on.
    static const QStringList& Columns();
    void LoadLocks(CQRowset& rs);
    void SaveLocks(CMakeSQLScript& script) const;
};
