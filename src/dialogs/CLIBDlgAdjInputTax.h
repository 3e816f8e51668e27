#pragma once
// Revision of the purchase-tax rows already saved: the rows of ZQInputTax of a
// document-date, tax-date and supplier range are listed; the user types each
// row's tax group and filing date (TaxDate2) and Update writes them back, all
// lines in one unit of work. A second button sets the filing date of every row
// of the table to its tax date.
//
// Opened by the main window (command 20055); nothing is read back.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgAdjInputTax : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32151 };
    explicit CLIBDlgAdjInputTax(QWidget* parent = nullptr);
    ~CLIBDlgAdjInputTax() override;

    CBInputListWnd* m_Grid = nullptr; // 12345
    CBMergeEdit* m_DocDateFrom = nullptr; // 1398
    CBMergeEdit* m_DocDateTo = nullptr;   // 1399
    CBMergeEdit* m_TaxDateFrom = nullptr; // 1400
    CBMergeEdit* m_TaxDateTo = nullptr;   // 1402
    CBMergeEdit* m_ApCodeFrom = nullptr;  // 1010
    CBMergeEdit* m_ApCodeTo = nullptr;    // 1011

    // Grid columns; the shadow column 0 holds the row's RowOrder.
    enum { ColTaxNo, ColTaxDate, ColDesc, ColRate, ColBase, ColTax, ColGroup, ColTaxDate2 };
    enum { ShadowRowOrder };

    bool OnInitDialog() override;
    // Process (1388): lists the rows of the ranges given.
    void LoadInputTaxRows();
    // Update (1987): writes the typed groups and filing dates; true when every
    // line with a tax number was saved (nothing is saved otherwise).
    bool SaveInputTaxRows();
    // 1390: every row's filing date becomes its tax date, after a question.
    void ResetAllFilingDates();
    void PickSupplierFrom();
    void PickSupplierTo();

private:
    void pickSupplier(CBMergeEdit* field, CBMergeEdit* next);
};
