#pragma once
// The debit and credit amounts of the GL lines of an other-debt document. The
// form hands the lines in as four parallel texts (account code, account name,
// debit, credit) with its two totals; the accounts are fixed, the user types
// the amounts, and OK closes only when debit and credit are equal. The set of
// lines cannot change: no line can be added or removed, and amounts typed are
// kept whatever the grid reports.

#include "CBaseDialog.h"
#include "ZQGridDialogShared.h"

#include <QStringList>

#include "zq_dialogs_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_DIALOGS_EXPORT CLIBDlgGLDetailOtherDebt : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgGLDetailOtherDebt(QWidget* parent = nullptr);
    ~CLIBDlgGLDetailOtherDebt() override;

    QStringList m_AccountCodes;   // in and out, one per line
    QStringList m_AccountNames;
    QStringList m_DebitTexts;
    QStringList m_CreditTexts;
    double m_DebitTotal = 0.0;    // in and out
    double m_CreditTotal = 0.0;
    CBInputListWnd* m_Grid = nullptr;
    CBMergeEdit* m_DebitTotalEdit = nullptr;   // 1504
    CBMergeEdit* m_CreditTotalEdit = nullptr;  // 1501

    enum { ColAccount, ColName, ColDebit, ColCredit };

    bool OnInitDialog() override;
    void FillGLLines();
    void CalcDebitCredit();
    void CheckAndClose();
    void WarnAndCancel();
    void OnOK() override { CheckAndClose(); }
    void OnCancel() override { WarnAndCancel(); }

private:
    void keepHandedInLines();
    void readTotals(double& debit, double& credit) const;
    ZQGridDialogShared m_parts;
};
