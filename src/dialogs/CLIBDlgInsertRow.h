#pragma once
// Asks how to insert rows into a financial-statement sheet: a number of empty
// rows, or rows for a range of chart-of-account codes, at the current row or
// after the last. It only collects; the sheet inserts.
//
//   CLIBDlgInsertRow dlg(this);
//   dlg.m_DataSource = &ds; dlg.m_CurRowText = currentRowText; // empty: no current row
//   if (dlg.DoModal() == IDOK) read m_InsertAt, m_RowKind, m_RowCount, m_FromAccount,
//                              m_ToAccount, m_ShowCode

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;
class CQDataSource;
class QCheckBox;
class QRadioButton;
class QSpinBox;

class ZQ_DIALOGS_EXPORT CLIBDlgInsertRow : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 137 };
    enum { IdFromAccount = 1005, IdToAccount = 1006, IdRowCount = 1013, IdAtCurrent = 1025, IdAtEnd = 1026,
           IdEmptyRows = 1028, IdAccountRows = 1029, IdShowCode = 1080 };
    explicit CLIBDlgInsertRow(QWidget* parent = nullptr);

    QString m_CurRowText;                 // the current row's text; empty when there is none
    QString m_FromAccount, m_ToAccount;   // range of account codes
    int m_RowCount = 1;                   // number of empty rows
    int m_InsertAt = 0;                   // 0 at the current row, 1 after the last
    int m_RowKind = 0;                    // 0 empty rows, 1 rows from the chart of accounts
    int m_ShowCode = 0;                   // 1: the new rows show the account code too
    CQDataSource* m_DataSource = nullptr; // for the account look-ups; none: no look-up

    CBMergeEdit* m_FromEdit = nullptr;
    CBMergeEdit* m_ToEdit = nullptr;

    bool OnInitDialog() override;
    void OnOK() override;
    void SetRowKind(int kind); // the radios 1028 and 1029
    // The chart-of-accounts list for one of the two fields.
    void LookUpAccount(CBMergeEdit* field);

private:
    QSpinBox* m_count = nullptr;
    QRadioButton* m_atCurrent = nullptr;
    QRadioButton* m_atEnd = nullptr;
    QRadioButton* m_emptyRows = nullptr;
    QRadioButton* m_accountRows = nullptr;
    QCheckBox* m_showCode = nullptr;
};
