#pragma once
// Name-and-address labels of active customers: the clerk narrows the
// customers by ranges of code, group, type, salesperson and sale area, shows
// them in the grid, chooses a label form file and prints. The grid becomes one
// printed document whose pages each carry labels-across x labels-down slots;
// a field of the form whose name ends in two digits NN names slot NN of the
// page, and prints that slot's customer: its code, names and addresses
// ("CUST_CODE_NN", "NAME1_NN", "NAME2_NN", "BILL_ADDRESS_NN",
// "WORK_ADDRESS_NN"), or the customer's column named before the first "_"
// ("TELEPHONE_NN"). Slots past the last customer print empty.

#include "CBaseFormView.h"
#include "CZQObForm.h"

#include <memory>

#include "zq_receivables_export.h"

class CBInputListWnd;

class ZQ_RECEIVABLES_EXPORT CARFrmPrintLabel : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 21005,
        IDC_FROM_AR = 20742, IDC_TO_AR = 20808, IDC_FROM_GROUP = 20743, IDC_TO_GROUP = 20809,
        IDC_FROM_TYPE = 20744, IDC_TO_TYPE = 20810, IDC_FROM_SALE = 20745, IDC_TO_SALE = 20811,
        IDC_FROM_AREA = 20746, IDC_TO_AREA = 20812, IDC_ACROSS = 20770, IDC_DOWN = 20771,
        IDC_FORM_PATH = 20295, IDC_SHOW = 20294, IDC_CHOOSE = 20293, IDC_PRINT = 20290, IDC_GRID = 2709,
    };
    enum { ColCode, ColName1, ColName2, ColBillAddress, ColWorkAddress };

    CARFrmPrintLabel();
    ~CARFrmPrintLabel() override;
    void OnInitialUpdate() override;

    // 98017: the active customers of the ranges into the grid, in code order; the number shown.
    int OnShowLabelData();
    // LABEL_FORM: the label form chosen with the open-file dialog; false when none was.
    bool OnChooseLabelForm();
    // PRN_LABEL: the grid's customers on the label form to the target; the
    // pages printed, 0 when refused (told) or cancelled, -1 when the form did not load.
    int OnPrintLabels(ZQPrintTarget target = ZQPrintTarget::Printer);
    // The text of a slot variable on a page of the run.
    QString ResolveLabelVariable(const QString& name, int pageIndex) const;
    int LabelsPerPage() const;

    CBInputListWnd* Grid() const { return m_grid; }
    QString LabelFormPath() const;

private:
    CBInputListWnd* m_grid = nullptr;
    std::unique_ptr<CZQObForm> m_form;
    int m_totalPages = 0;
};
