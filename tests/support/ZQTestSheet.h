#pragma once
// The statement window's first question, answered as a clerk does: the
// choice's button checked, the choice, OK. ZQAnswerEmptySheet starts on an
// empty sheet.

#include "CFinanceDlgNewSheet.h"
#include "CFinanceDlgSheetDesign.h"
#include "ZQUi.h"

// choice: 0 empty, 1 statement wizard, 2 balance-sheet wizard, 3 standard statements.
inline void ZQAnswerNewSheet(ZQScriptedUi& ui, int choice)
{
    ui.AnswerModal([choice](QDialog* d) {
        auto* dlg = qobject_cast<CFinanceDlgNewSheet*>(d);
        if (!dlg)
            return int(IDCANCEL);
        const int ids[] = {CFinanceDlgNewSheet::IDC_EMPTY, CFinanceDlgNewSheet::IDC_WIZARD, CFinanceDlgNewSheet::IDC_BALANCE,
                           CFinanceDlgNewSheet::IDC_CASH_FLOW};
        dlg->CheckDlgButton(ids[choice], true);
        dlg->OnChoice(choice);
        dlg->OnOK();
        return dlg->Result() == IDOK ? int(IDOK) : int(IDCANCEL);
    });
}

inline void ZQAnswerEmptySheet(ZQScriptedUi& ui) { ZQAnswerNewSheet(ui, 0); }

// The statement's print dialog answered with dates of the clerk's own, as
// the screen shows them, and Print.
inline void ZQAnswerSheetPrintOverDates(ZQScriptedUi& ui, const QString& from, const QString& to)
{
    ui.AnswerModal([from, to](QDialog* d) {
        auto* dlg = qobject_cast<CFinanceDlgPrint*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->CheckDlgButton(CFinanceDlgPrint::IDC_OWN_DATES, true);
        dlg->OnOwnDates();
        dlg->SetDlgItemText(CFinanceDlgPrint::IDC_FROM_DATE, from);
        dlg->SetDlgItemText(CFinanceDlgPrint::IDC_TO_DATE, to);
        dlg->OnPrint();
        return int(IDOK);
    });
}
