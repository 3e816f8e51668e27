#pragma once
// Answers a document print as the clerk prints it to a PDF: the printed-form
// dialog's PDF button, then the file name asked for.

#include "CSelectBillFormDlg.h"
#include "ZQUi.h"

inline void AnswerPrintToPdf(ZQScriptedUi& ui, const QString& file)
{
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CSelectBillFormDlg*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->OnPdf();
        return dlg->Result();
    });
    ui.AnswerFile(file);
}
