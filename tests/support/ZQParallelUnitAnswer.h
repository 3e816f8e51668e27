#pragma once
// The parallel-unit dialog of a document line answered as a clerk answers it:
// the second unit chosen and its quantity typed, then OK; or only looked at
// and cancelled, noting the second unit and quantity it showed.

#include "CBMergeEdit.h"
#include "CMyDlgUnitParallel.h"
#include "ZQUi.h"

#include <QApplication>

namespace ZQParallelUnitAnswer {

inline void Choose(ZQScriptedUi& ui, const QString& unit2, double qty2)
{
    ui.AnswerModal([unit2, qty2](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgUnitParallel*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        dlg->Unit2Field->SetComboData(unit2);
        dlg->Qty2Field->SetData(qty2);
        dlg->OnOK();
        return dlg->Result();
    });
}

// "unit2 qty2" as the dialog shows them when it opens.
inline void Look(ZQScriptedUi& ui, QString& shown)
{
    ui.AnswerModal([&shown](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgUnitParallel*>(d);
        if (!dlg)
            return int(IDCANCEL);
        shown = dlg->Unit2Field->GetComboData() + QLatin1Char(' ') + QString::number(dlg->Qty2Field->GetDouble());
        return int(IDCANCEL);
    });
}

} // namespace ZQParallelUnitAnswer
