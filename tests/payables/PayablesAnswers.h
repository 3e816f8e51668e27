#pragma once
// Answers the clerk gives the payables forms in tests: a document printed to
// a PDF, an entry chosen in a pop-up list.

#include "CBComboPopup.h"
#include "CSelectBillFormDlg.h"
#include "ZQUi.h"

#include <QTreeWidget>

// The next pop-up list: its entry chosen; the entries' texts kept when asked for.
inline void AnswerPopup(ZQScriptedUi& ui, int entry, QStringList* texts = nullptr)
{
    ui.AnswerModal([entry, texts](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        if (texts) {
            texts->clear();
            for (int i = 0; i < popup->GetCount(); ++i)
                *texts << popup->list()->topLevelItem(i)->text(0);
        }
        popup->Choose(entry);
        return int(IDOK);
    });
}
