#pragma once
// The choice of a printed-form layout from the caller's list, a range of
// document numbers and of cheque numbers, which kinds of form to print, and
// Print (result 5) or Preview (6); Cancel gives 7. The paid-cheque form prints
// the ZQCHQOUT rows of both ranges with the layout chosen (m_FormName).

#include "CBaseDialog.h"

#include <QStringList>

#include "zq_dialogs_export.h"

class CBMergeEdit;
class QCheckBox;
class QLineEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgSelectForm : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 3020 };
    enum { ResultPrint = 5, ResultPreview = 6, ResultCancel = 7 };
    explicit CLIBDlgSelectForm(QWidget* parent = nullptr);

    int m_AllowSerial = 0;                   // 1 lets the user tick "Print Serial Number"
    int m_FormIndex = 0;                     // the layout chosen at the start
    const QStringList* m_FormNames = nullptr; // the layouts, the caller's
    QString m_FormName;                      // out: the layout chosen
    QString m_FromChq, m_ToChq;              // cheque number range
    QString m_FromNo, m_ToNo;                // document number range
    int m_GLSlip = 0;                        // 8001; set by the caller: the kind is offered
    int m_DocForm = 1;                       // 8000
    int m_WTaxForm = 0;                      // 8002; set by the caller: the kind is offered
    int m_PrintSerial = 0;                   // 8003

    CBMergeEdit* m_FormEdit = nullptr;    // 1062
    CBMergeEdit* m_FromChqEdit = nullptr; // 1066
    CBMergeEdit* m_ToChqEdit = nullptr;   // 1067
    QLineEdit* m_FromNoEdit = nullptr;    // 1063
    QLineEdit* m_ToNoEdit = nullptr;      // 1064

    bool OnInitDialog() override;
    void OnCancel() override;
    void OnPrint();
    void OnPreview();
    // The enabled state of Print and Preview from the ticks.
    void UpdateButtons();
    // A click on "Print Serial Number".
    void OnPrintSerial();

private:
    void finish(int result);
    bool m_glSlipOffered = false;
    bool m_wtaxOffered = false;
};
