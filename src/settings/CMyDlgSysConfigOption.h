#pragma once
// The second page of the system configuration: the check list of company-wide
// switches, the cash balance brought forward, the home currency and the display
// form of negative amounts. Loading the row also writes the list, ticked or not,
// to the option list file.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBMergeEdit;
class CMakeSQLScript;
class CQRowset;
class QTableWidget;

class ZQ_SETTINGS_EXPORT CMyDlgSysConfigOption : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32115, IDC_LIST = 1007, IDC_CASHBALANCE = 1018, IDC_HOMECODE = 1070, IDC_NEG1 = 1435, IDC_NEG4 = 1438 };
    explicit CMyDlgSysConfigOption(QWidget* parent = nullptr);

    void LoadOptions(CQRowset& rs);
    void SaveOptions(CMakeSQLScript& script) const;
    // Writes the option list file from the rows on show; false when it cannot be written.
    bool WriteOptionFile() const;

    // The option list file: "zqoption2.txt" in the user's data folder unless set.
    static QString OptionFilePath();
    static void SetOptionFilePath(const QString& path);

    // The switch columns of the list, in order (IsBoxDuplicate only on a file database).
    QStringList Columns() const;
    int RowOf(const QString& column) const; // -1 when not listed
    bool IsRowChecked(int row) const;
    void CheckRow(int row, bool checked);
    QString RowText(int row) const;
    QTableWidget* List() const { return m_list; }
    CBMergeEdit* CashBalance() const;
    CBMergeEdit* HomeCurrency() const;

private:
    QTableWidget* m_list = nullptr;
};
