#pragma once
// Renames an account everywhere it is used: the chart, voucher lines, period
// and year balances, budgets, posting formats, dimension rows, partners, bank
// books, money documents, asset types and item account groups. A new code
// already in the chart is refused; the change is one unit of work.

#include "CBaseDialog.h"

#include <utility>
#include <vector>

class CGLDlgChangeAccountCode : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1568, IDC_OLD = 2011, IDC_NEW = 2012, IDC_PROCESS = 2013, IDC_CANCEL = 2 };
    explicit CGLDlgChangeAccountCode(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    // Button 2013: the change; true when done (the dialog then ends with OK).
    bool Process();
    // The tables and columns that hold account codes; those the database lacks are passed over.
    static const std::vector<std::pair<const char*, const char*>>& AccountColumns();

    QString m_OldCode;
    QString m_NewCode; // after a change that succeeded
};
