#pragma once
// The lot dialogs of a document's line (Shift+F9) answered as a clerk
// answers them, queued on the scripted gateway before the key is pressed.

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CLIBDlgLotDescription.h"
#include "CLIBDlgLotInOut.h"
#include "CLIBDlgLotOut.h"
#include "ZQFormDriver.h"
#include "ZQUi.h"

#include <QTest>

// A lot coming in: its number and, where given, its expiry typed as the
// clerk types them (the Buddhist year the date field shows).
inline void ZQAnswerLotIn(ZQScriptedUi& ui, const QString& lot, const QString& expiry = QString())
{
    ui.AnswerModal([lot, expiry](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotDescription*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::TypeField(dlg->m_LotNumberEdit, lot);
        if (!expiry.isEmpty())
            ZQFormDriver::TypeField(dlg->m_ExpireDateEdit, expiry);
        dlg->OnOK();
        return dlg->Result();
    });
}

// Goods coming back into a lot the dialog offers, left as offered: the
// number it offered goes to offered.
inline void ZQAnswerLotAsOffered(ZQScriptedUi& ui, QString& offered)
{
    ui.AnswerModal([&offered](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotDescription*>(d);
        if (!dlg)
            return int(IDCANCEL);
        offered = dlg->m_LotNumberEdit->GetData();
        // The clerk leaves the field as offered: no new number is asked for.
        dlg->m_LotNumberEdit->setFocus();
        QTest::keyClick(dlg->m_LotNumberEdit, Qt::Key_Tab);
        dlg->OnOK();
        return dlg->Result();
    });
}

// The lot a line of goods going out takes, typed into its dialog.
inline void ZQAnswerLotOut(ZQScriptedUi& ui, const QString& lot)
{
    ui.AnswerModal([lot](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotOut*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::TypeField(dlg->m_LotNumberEdit, lot);
        dlg->OnOK();
        return dlg->Result();
    });
}

// A lot going out, picked from the dialog's list of lots; the lots the
// list offered, in its order, go to offered.
inline void ZQAnswerLotPicked(ZQScriptedUi& ui, const QString& lot, QStringList* offered)
{
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotOut*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->PickLot();
        dlg->OnOK();
        return dlg->Result();
    });
    ui.AnswerModal([lot, offered](QDialog* d) { return ZQFormDriver::PickListRow(d, lot, offered); });
}

// A lot going out, picked from the list of its dialog's lookup, the
// list's rows ("LOT expiry balance", in its order) to rows; with no lot
// given, the list and the dialog are both left with Esc.
inline void ZQAnswerLotListed(ZQScriptedUi& ui, const QString& lot, QStringList* rows)
{
    ui.AnswerModal([lot](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotOut*>(d);
        if (!dlg)
            return int(IDCANCEL);
        if (!dlg->PickLot() || lot.isEmpty())
            return int(IDCANCEL);
        dlg->OnOK();
        return dlg->Result();
    });
    ui.AnswerModal([lot, rows](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (list && rows)
            for (int r = 0; r < list->Table()->rowCount(); ++r)
                *rows << QStringLiteral("%1 %2 %3")
                             .arg(list->Table()->item(r, 0)->text().trimmed(), list->Table()->item(r, 2)->text().trimmed(),
                                  list->Table()->item(r, 4)->text().trimmed());
        return lot.isEmpty() ? int(IDCANCEL) : ZQFormDriver::PickListRow(d, lot);
    });
}

// Goods moved between places: the lot they leave and the lot they go into,
// with the expiry typed for it where given.
inline void ZQAnswerLotMoved(ZQScriptedUi& ui, const QString& out, const QString& in, const QString& expiry = QString())
{
    ui.AnswerModal([out, in, expiry](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotInOut*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::TypeField(dlg->m_LotOutEdit, out);
        ZQFormDriver::TypeField(dlg->m_LotInEdit, in);
        if (!expiry.isEmpty())
            ZQFormDriver::TypeField(dlg->m_LotInExpireEdit, expiry);
        dlg->OnOK();
        return dlg->Result();
    });
}
