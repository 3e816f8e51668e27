#pragma once
// The GL-detail window of an other debt: the lines handed to it (account,
// name, home debit, home credit) in a grid where the home amounts may be
// corrected, for instance the rounding of converted amounts. OK closes it
// only when the debit total equals the credit total; the lists then hold the
// corrected amounts, in the order given, and the two amounts the totals.

#include "CBaseDialog.h"

#include <QStringList>

class CBInputListWnd;
class QLabel;

class CLIBDlgGLDetailOtherDebt : public CBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 30159, IDC_GRID = 1000, IDC_DEBIT = 1001, IDC_CREDIT = 1002 };
    explicit CLIBDlgGLDetailOtherDebt(QWidget* parent = nullptr);
    ~CLIBDlgGLDetailOtherDebt() override;

    QStringList AccountCodes, AccountNames, Debits, Credits;
    double DebitTotal = 0.0, CreditTotal = 0.0;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    CBInputListWnd* Grid() const { return m_grid; }
    void ComputeTotals();

private:
    bool balanced();
    CBInputListWnd* m_grid = nullptr;
    QLabel* m_debit = nullptr;
    QLabel* m_credit = nullptr;
};
