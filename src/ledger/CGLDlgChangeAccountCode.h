#pragma once
// Renames an account everywhere it is used: every column of the company
// database that holds account codes (the chart's own code, and each column
// named AccountCode or ending in AccountCode or Account), found from the
// database itself so that a table added later is not missed, and the code
// lists of the account groups. A new code already in the chart is refused;
// the change is one unit of work: done everywhere or nowhere.

#include "CBaseDialog.h"

#include <utility>
#include <vector>

#include "zq_ledger_export.h"

class CQDataSource;
class QTreeWidget;

class ZQ_LEDGER_EXPORT CGLDlgChangeAccountCode : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1568, IDC_OLD = 1000, IDC_NEW = 1003, IDC_LIST = 1004, IDC_PROCESS = 2013, IDC_CANCEL = 2 };
    explicit CGLDlgChangeAccountCode(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    // Button 2013: the change; true when done (the dialog then ends with OK).
    bool Process();
    // The tables and columns of this database that hold account codes, in table order.
    static std::vector<std::pair<QString, QString>> AccountColumns(CQDataSource& ds);
    // Whether a column of that name holds account codes.
    static bool IsAccountColumn(const QString& table, const QString& column);
    // Every account code of the company changed from one code to another, in the
    // caller's unit of work; false when a statement failed.
    static bool ChangeEverywhere(CQDataSource& ds, const QString& from, const QString& to);

    QString m_OldCode;
    QString m_NewCode; // after a change that succeeded

private:
    QTreeWidget* m_list = nullptr;
};
