#pragma once
// Asks how to insert a column into a financial-statement sheet: empty or a copy
// of a column, at the current column or after the last, with its width, name
// and code. It only collects and checks; the sheet inserts.
//
//   CLIBDlgInsertColumn dlg(this);
//   dlg.m_CurColumn = current; dlg.m_ColumnNames = &names; dlg.m_ColumnCodes = codes;
//   if (dlg.DoModal() == IDOK) read m_InsertAt, m_ColumnKind, m_CopyFrom, m_CopyPeriod,
//                              m_Width, m_ColumnName, m_ColumnCode

#include "CBaseDialog.h"

#include <QStringList>

#include "zq_dialogs_export.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class ZQ_DIALOGS_EXPORT CLIBDlgInsertColumn : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1719 };
    enum { IdCopyFrom = 1034, IdCopyPeriod = 1033, IdEmpty = 1031, IdCopy = 1029, IdAtCurrent = 1025, IdAtEnd = 1026,
           IdWidth = 1013, IdName = 1014, IdCode = 1876 };
    explicit CLIBDlgInsertColumn(QWidget* parent = nullptr);

    QStringList m_ColumnCodes;                   // codes of the sheet's columns
    int m_CurColumn = 0;                         // the current column
    const QStringList* m_ColumnNames = nullptr;  // names of the sheet's columns, in order
    int m_CopyPeriod = 0;                        // period choice of a copied column (-1 when none)
    int m_ColumnKind = 0;                        // 0 empty, 1 copy of a column
    int m_InsertAt = 0;                          // 0 at the current column, 1 after the last
    QString m_Width = QStringLiteral("10%");
    QString m_ColumnName;
    QString m_ColumnCode;
    int m_CopyFrom = -1;                         // the column to copy (-1 when none)

    bool OnInitDialog() override;
    void OnOK() override;
    void SetColumnKind(int kind); // the radios 1031 and 1029

private:
    QComboBox* m_copyFrom = nullptr;
    QComboBox* m_period = nullptr;
    QRadioButton* m_empty = nullptr;
    QRadioButton* m_copy = nullptr;
    QRadioButton* m_atCurrent = nullptr;
    QRadioButton* m_atEnd = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_code = nullptr;
};
