#pragma once
// The first page of the system configuration: the company's telephone, fax and
// tax number and the company-wide defaults (year era, posting method, tax, credit
// and stock warnings, costing, names shown, document types, decimals, printing
// without unit prices, the purchase order's check of line amounts).

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBMergeEdit;
class CMakeSQLScript;
class CQRowset;

class ZQ_SETTINGS_EXPORT CMyDlgSysConfigGeneral : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32114, IDC_PRICE_WARNING = 1001, IDC_BUY_WARNING = 1002, IDC_INVENTORY_METHOD = 1057,
           IDC_BEHIND_INDEX = 1314, IDC_SALE_PRICE_LEVEL = 1132, IDC_PRICE_PRINT = 1990, IDC_EXTENDED_CHECK = 1991,
           IDC_TAX_BRANCH = 1992 };
    explicit CMyDlgSysConfigGeneral(QWidget* parent = nullptr);

    // Fills every control from the current row of the configuration.
    void LoadGeneral(CQRowset& rs);
    // Adds the page's columns to the configuration row being saved.
    void SaveGeneral(CMakeSQLScript& script) const;

    // The field of a control id (nullptr for the two check boxes).
    CBMergeEdit* Field(int id) const;

private:
    void SetDefaults();
};
