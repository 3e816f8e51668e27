#pragma once
// Which serial value a printed document shows: the control numbers (0), the
// case numbers (1) or the serial numbers (2). The choice clicked last stands,
// also when the dialog is closed with Esc.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CQDataSource;

class ZQ_DIALOGS_EXPORT CLIBDlgSelectPrintSerial : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 3262 };
    enum { PrintCtrlNo = 0, PrintCaseNo = 1, PrintSerialNo = 2 };
    explicit CLIBDlgSelectPrintSerial(QWidget* parent = nullptr);

    int m_PrintSelect = 0; // the radio group that starts at 1420

    bool OnInitDialog() override;
    // A click on a radio button: the dialog's choice follows the buttons.
    void OnSelectPrint();

    // What the printing of a document asks: with the company switch
    // SelectPrintSerial on and at least one current line (TransState 0) of a
    // serial item (StockType 2) on the document, runs the dialog and returns its
    // choice; otherwise returns the choice given. lineTable is one of
    // ZQArInvoiceSub, ZQAPInvoiceSub and ZQStkTransfSub.
    static int AskForDocument(CQDataSource& ds, const QString& lineTable, const QString& docNo, int current = 0,
                              QWidget* parent = nullptr);
    // The current serial-item lines of the document (0 for a table not listed above).
    static int CountSerialLines(CQDataSource& ds, const QString& lineTable, const QString& docNo);
};
