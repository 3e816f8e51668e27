#pragma once
// The year end's run (F11 on the closing form) answered as the accountant
// answers it, queued on the scripted gateway before the key is pressed.

#include "CGLDlgCloseYearBatch.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <QPushButton>

// Yes to the run; the batch dialog given the closing code and the approver
// "Manager", OK pressed; the completion acknowledged.
inline void ZQAnswerYearEndRun(ZQScriptedUi& ui, const QString& closeCode)
{
    ui.Answer(IDYES);
    ui.AnswerModal([closeCode](QDialog* d) {
        auto* dlg = qobject_cast<CGLDlgCloseYearBatch*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QLineEdit>(CGLDlgCloseYearBatch::IDC_CLOSECODE)->setText(closeCode);
        dlg->GetDlgItemT<QLineEdit>(CGLDlgCloseYearBatch::IDC_APPROVE)->setText(QStringLiteral("Manager"));
        dlg->GetDlgItemT<QPushButton>(CGLDlgCloseYearBatch::IDC_OK)->click();
        return dlg->Result();
    });
    ui.Answer(IDOK);
}
