#pragma once
// The print dialog of a document form: the printed-form file, the range of
// document numbers, printing split by warehouse (or to each warehouse's
// printer) and serial numbers. DoModal returns 1077 for Print, 3 for Preview,
// ID_PDF for a PDF file and 2 for Cancel; the caller then reads FormName,
// FirstDocNo, LastDocNo, SplitByWarehouse, PrintPerWarehouse and PrintSerial,
// and runs the print with TargetOf(result).

#include "CBaseDialog.h"
#include "CZQObForm.h"

#include <QStringList>

#include "zq_forms_export.h"

class CBMergeEdit;

class ZQ_FORMS_EXPORT CMyDlgSelectForm : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1712, ID_PRINT = 1077, ID_PREVIEW = 3, ID_PDF = 1081 };
    explicit CMyDlgSelectForm(QWidget* parent = nullptr);

    int PrintSerial = 0;
    int ShowSerialOption = 0;
    QString LastDocNo;
    QString FirstDocNo;
    QString FormName;
    const QStringList* FormNames = nullptr;
    CBMergeEdit* FormField = nullptr;
    int SplitByWarehouse = 0;
    int PrintPerWarehouse = 0;

    bool OnInitDialog() override;
    void OnPrint();
    void OnPreview();
    void OnPdf();
    // Where a run goes after the dialog ended with that result.
    static ZQPrintTarget TargetOf(int result);
    void OnSplitByWarehouse();
    void OnCancel() override;
    void OnOK() override { OnPrint(); }

private:
    void ReadData();
    void Finish(int code);
};
