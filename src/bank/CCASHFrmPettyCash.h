#pragma once
// The petty-cash funds, all in one grid: code, name, set amount, opening
// amount and balance. A fund's balance is its opening amount plus the money
// lines received into it less those paid from it (payment kind 4 with the
// fund's code); the money-line writers move it as documents are saved, and
// F5 recounts it. A save writes the grid in one unit of work: funds edited,
// added and removed (removing needs the delete right), and every balance
// recounted, so that a balance moved by a document meanwhile is not lost.

#include "CMyBaseDBFormView.h"
#include "zq_bank_export.h"

class CBInputListWnd;

// The balance of a fund by the rule, at the amount decimals.
ZQ_BANK_EXPORT bool ZQPettyCashBalance(CQDataSource& ds, const QString& code, int digits, double& balance);

class ZQ_BANK_EXPORT CCASHFrmPettyCash : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum { IDD = 31003, IDC_GRID = 7, CMD_KEYS_MENU = 519 };
    enum Col { ColCode, ColName, ColAmount, ColBegin, ColBalance };
    enum Shadow { ShRowOrder, ShOldBalance, ShOldBegin };
    CCASHFrmPettyCash();

    CBInputListWnd* Grid() const { return m_grid; }
    // The list of every fund, its balance recounted from its money lines.
    void LoadList();
    // F5: the fund of the selected row recounted and stored; false when there is no such fund.
    bool ProcessBalance();
    // F12: the money lines of the fund of the selected row.
    void ShowMovements();
    bool OnKey(int key);
    bool OnCommand(int id);
    // The main window's commands the form answers (see OnCommand).
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    int ConfirmSaveData() override;
    bool OnSaveData() override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onGrid(int code, int col, int row);
    QString selectedCode() const;
    CBInputListWnd* m_grid = nullptr;
};
