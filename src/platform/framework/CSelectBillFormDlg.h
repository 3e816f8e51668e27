#pragma once
// The framework's print dialog of a document form: the printed form, the range
// of document numbers, the kinds of form to print (the document form, the
// voucher slip, the withholding-tax certificate, the serial numbers) and where
// the run goes: Print (the printer dialog follows), Preview or PDF (a file
// name is asked). DoModal returns ResultPrint, ResultPreview, ResultPdf or
// ResultCancel; the caller then reads the members.

#include "CBaseDialog.h"

#include <QStringList>

#include "zq_framework_export.h"

class CBMergeEdit;

class ZQ_FRAMEWORK_EXPORT CSelectBillFormDlg : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 3021 };
    enum { ResultPrint = 5, ResultPreview = 6, ResultCancel = 7, ResultPdf = 8 };
    enum {
        IDC_FORM = 1062, IDC_FROMNO = 1063, IDC_TONO = 1064,
        IDC_DOCFORM = 8000, IDC_GLSLIP = 8001, IDC_WTAXFORM = 8002, IDC_SERIAL = 8003,
        IDC_PRINT = 1111, IDC_PREVIEW = 1077, IDC_PDF = 1080, IDC_CANCEL = 2,
    };
    explicit CSelectBillFormDlg(QWidget* parent = nullptr);

    // In: the names offered and the one preselected (an index outside the list
    // preselects the first). Out: the name chosen.
    QStringList m_FormNames;
    int m_FormIndex = 0;
    QString m_FormName;
    // In and out: the range of document numbers.
    QString m_FromNo, m_ToNo;
    // In: which kinds are offered (the slip and certificate only when the
    // document type has such a form; the serial numbers when the caller allows
    // them) and ticked at first. Out: the kinds ticked.
    int m_DocForm = 1, m_GLSlip = 0, m_WTaxForm = 0, m_PrintSerial = 0;
    int m_AllowSlip = 0, m_AllowWTax = 0, m_AllowSerial = 0;

    bool OnInitDialog() override;
    void OnPrint() { finish(ResultPrint); }
    void OnPreview() { finish(ResultPreview); }
    void OnPdf() { finish(ResultPdf); }
    void OnCancel() override { EndDialog(ResultCancel); }
    void OnOK() override { OnPrint(); }
    // Print needs one kind ticked; Preview and PDF exactly one run (the
    // serial numbers print within the document form, else on a run of their
    // own), since each shows or writes one run.
    void UpdateButtons();

private:
    void finish(int result);
    CBMergeEdit* m_form = nullptr;
};
