#pragma once
// A small grid editor for a master table of codes and names (banks, bank
// branches): lists the rows, lets the user rename and add, F2 proposes the next
// free code, F11 writes every row back. Rows are never deleted. The rows are
// written in one unit of work: a save that failed leaves the table as it was,
// says so and keeps the dialog open with what was typed.
//
//   CLIBDlgCodeMaster dlg(this);
//   dlg.m_TableName = "ZQBank";
//   dlg.DoModal();   // IDOK after a save, IDCANCEL after Esc

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBInputListWnd;

class ZQ_DIALOGS_EXPORT CLIBDlgCodeMaster : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1763 };
    enum { ColCode, ColName };
    explicit CLIBDlgCodeMaster(QWidget* parent = nullptr);

    QString m_TableName;               // set by the caller (a constant of its code)
    CBInputListWnd* m_Grid = nullptr;  // 123

    bool OnInitDialog() override;
    void LoadRows();
    // The code after the table's highest one ("001" for an empty table).
    QString NextCode() const;
    // F2: the proposed code into the selected line (line 0 when none).
    void ProposeCode();
    // F11 and button 1020. False when nothing was written.
    bool SaveRows();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool tableUsable() const;
};
