#pragma once
// The statement window's first question, answered as a clerk who starts on
// an empty sheet: "empty" checked, the first choice, OK.

#include "CFinanceDlgNewSheet.h"
#include "ZQUi.h"

inline void ZQAnswerEmptySheet(ZQScriptedUi& ui)
{
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CFinanceDlgNewSheet*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->CheckDlgButton(CFinanceDlgNewSheet::IDC_EMPTY, true);
        dlg->OnChoice(0);
        dlg->OnOK();
        return dlg->Result() == IDOK ? int(IDOK) : int(IDCANCEL);
    });
}
