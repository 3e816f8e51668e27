#include "ZQBankFormShared.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBaseDBFormView.h"
#include "ZQControlHost.h"
#include "ZQDialogOptions.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

QWidget* ZQBankMakeField(QWidget* parent, ZQControlHost& host, int id, ZQBankField kind)
{
    QWidget* w = nullptr;
    switch (kind) {
    case ZQBankField::Show: {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        w = e;
        break;
    }
    case ZQBankField::Text: w = new QLineEdit(parent); break;
    case ZQBankField::Memo: {
        auto* t = new QPlainTextEdit(parent);
        t->setMaximumHeight(60);
        w = t;
        break;
    }
    case ZQBankField::Edit: w = new CBMergeEdit(parent, id); break;
    }
    return host.RegisterControl(id, w);
}

QString ZQBankFieldCode(const ZQControlHost& host, int id)
{
    auto* e = host.GetDlgItemT<CBMergeEdit>(id);
    if (e && (e->FieldKind() == CBMergeEdit::ComboTable || e->FieldKind() == CBMergeEdit::Combo))
        return e->GetComboData().trimmed();
    return host.GetDlgItemText(id).trimmed();
}

QString ZQBankWorkDate()
{
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    return work.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) : work;
}

QString ZQBankStoredDate(const CBMergeEdit* field)
{
    const QDate date = field ? field->GetDate() : QDate();
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

void ZQBankInitNumber(CBaseDBFormView& form, CBRunningEdit& number, int button, const QString& table)
{
    form.LoadTransactionConfig(form.ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : form.TransConfig().docGroups)
        groups << g.code;
    number.OnInit(&form, button);
    number.SetRunningDate(QDate::fromString(ZQBankWorkDate(), QStringLiteral("yyyy/MM/dd")));
    number.SetOption(&form.DataSource(), table, form.TransConfig().docFormat, groups, QStringLiteral("DocNo"));
}

bool ZQBankNumberTaken(QWidget* form, CBRunningEdit& number, bool isNew, const QString& loadedKey)
{
    const QString no = number.GetData().trimmed();
    const bool renamed = !isNew && no.compare(loadedKey, Qt::CaseInsensitive) != 0;
    if (!(isNew && number.IsDuplicate()) && !(renamed && number.IsDuplicate(no)))
        return false;
    if (ZQUi().MessageBox(form, QStringLiteral("Document No is duplicated\nDo you want to try again?"), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        number.RunningAgain(number.GetDocGroup());
    else
        number.ClearData();
    return true;
}
