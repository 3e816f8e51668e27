#pragma once
// The lot dialogs answered as a clerk types them: a lot coming in (its
// number and, where given, its expiry as the date field takes it) and the
// lot a line of goods going out takes. For ZQScriptedUi::AnswerModal.

#include "CLIBDlgLotDescription.h"
#include "CLIBDlgLotOut.h"
#include "ZQFormDriver.h"

#include <QDialog>
#include <functional>

inline std::function<int(QDialog*)> ZQLotInTyped(const QString& lot, const QString& expiry = QString())
{
    return [lot, expiry](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotDescription*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::TypeField(dlg->m_LotNumberEdit, lot);
        if (!expiry.isEmpty())
            ZQFormDriver::TypeField(dlg->m_ExpireDateEdit, expiry);
        dlg->OnOK();
        return dlg->Result();
    };
}

inline std::function<int(QDialog*)> ZQLotOutTyped(const QString& lot)
{
    return [lot](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgLotOut*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::TypeField(dlg->m_LotNumberEdit, lot);
        dlg->OnOK();
        return dlg->Result();
    };
}
