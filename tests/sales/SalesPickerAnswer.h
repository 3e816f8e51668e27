#pragma once
// Answers the next document picker as a clerk does: ticks the rows whose
// first column is named and presses OK (or closes it when none is named);
// the rows offered are kept when asked for.

#include "CExQList.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QTableWidget>

inline void AnswerPicker(ZQScriptedUi& ui, const QStringList& ticks, QStringList* shown = nullptr)
{
    ui.AnswerModal([ticks, shown](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        if (!dlg)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        for (int r = 0; r < t->rowCount(); ++r) {
            const QString no = t->item(r, 0) ? t->item(r, 0)->text() : QString();
            if (shown)
                *shown << no;
            if (ticks.contains(no))
                t->item(r, 0)->setCheckState(Qt::Checked);
        }
        if (ticks.isEmpty())
            return int(IDCANCEL);
        dlg->OkButton()->click();
        return int(IDOK);
    });
}
