/*
 * Gives the bank and cash forms their common behaviour, from building fields to key handling and
 * load progress. Dates pass between these functions as yyyy/MM/dd text, with empty text for no
 * date. Numbering has an order: ZQBankInitNumber loads the form's transaction configuration,
 * ZQBankProposeNumber then relies on its format, and ZQBankNumberTaken deals with a clash
 * afterwards.
 */
#include "ZQBankFormShared.h"

#include <algorithm>

#include "ZQGridFit.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CBaseDBFormView.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQControlHost.h"
#include "ZQDialogOptions.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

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
    case ZQBankField::Edit: {
        // A code, a number or a date stays readable when the form is narrow.
        auto* e = new CBMergeEdit(parent, id);
        // The sample text has one digit more than a dd/mm/yyyy date, so a whole date fits with a
        // digit's width to spare.
        e->lineEdit()->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
        w = e;
        break;
    }
    }
    return host.RegisterControl(id, w);
}

QString ZQBankFieldCode(const ZQControlHost& host, int id)
{
    auto* e = host.GetDlgItemT<CBMergeEdit>(id);
    // Only the two list kinds keep a code apart from the text they show. Any other control,
    // including one that is no CBMergeEdit, gives its text.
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
    // A null field counts as a field without a date.
    const QDate date = field ? field->GetDate() : QDate();
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

void ZQBankInitNumber(CBaseDBFormView& form, CBRunningEdit& number, int button, const QString& table)
{
    // This must come first: the groups and the number format read below are taken from the
    // configuration it loads.
    form.LoadTransactionConfig(form.ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : form.TransConfig().docGroups)
        groups << g.code;
    number.OnInit(&form, button);
    // The pattern has to match the one ZQBankWorkDate writes, or the running date would be
    // invalid.
    number.SetRunningDate(QDate::fromString(ZQBankWorkDate(), QStringLiteral("yyyy/MM/dd")));
    number.SetOption(&form.DataSource(), table, form.TransConfig().docFormat, groups, QStringLiteral("DocNo"));
}

bool ZQBankOwnsCommand(quint32 id, std::initializer_list<int> own)
{
    return std::find(own.begin(), own.end(), int(id)) != own.end();
}

void ZQBankProposeNumber(const CBaseDBFormView& form, CBRunningEdit* number)
{
    if (number && !form.TransConfig().docFormat.isEmpty())
        number->RunningAgain(QString());
}

bool ZQBankNumberTaken(QWidget* form, CBRunningEdit& number, bool isNew, const QString& loadedKey)
{
    const QString no = number.GetData().trimmed();
    // A change of case alone is no renaming: a document loaded as "ab01" and typed as "AB01" is
    // not checked again.
    const bool renamed = !isNew && no.compare(loadedKey, Qt::CaseInsensitive) != 0;
    // A new document is checked by the field's own state, a renamed one by the number now typed. A
    // stored document that keeps its number passes without a check.
    if (!(isNew && number.IsDuplicate()) && !(renamed && number.IsDuplicate(no)))
        return false;
    if (ZQUi().MessageBox(form, ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY")), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        number.RunningAgain(number.GetDocGroup());
    else
        number.ClearData();
    // True after either answer, even when a fresh number was just drawn, because it reports on the
    // number that was refused.
    return true;
}

// The decimals are a setting outside this object, so the old value is saved before the new one is
// set. Nested objects restore correctly because scopes end in reverse order.
ZQBankAmountDecimals::ZQBankAmountDecimals() : m_previous(VxOleDb_GetDecimal()) { VxOleDb_SetDecimal(ZQApp().AmountPoint); }

ZQBankAmountDecimals::~ZQBankAmountDecimals() { VxOleDb_SetDecimal(m_previous); }

void ZQBankFitColumns(CBInputListWnd* grid, std::function<QList<int>(int gridWidth)> baseWidths)
{
    ZQFitGridColumns(grid, std::move(baseWidths), 52, 20);
}

namespace {

// Event filter owned by its memo as a child object, so Qt deletes it together with the memo and
// the callback is not called after that.
class MemoKeys : public QObject {
public:
    MemoKeys(QPlainTextEdit* memo, std::function<void(bool)> go) : QObject(memo), m_go(std::move(go)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter without Ctrl is passed on, so the memo still starts a new line. Returning true
        // keeps the memo from handling the key as well.
        if ((enter && (k->modifiers() & Qt::ControlModifier)) || k->key() == Qt::Key_PageDown) {
            m_go(true);
            return true;
        }
        if (k->key() == Qt::Key_PageUp) {
            m_go(false);
            return true;
        }
        return false;
    }

private:
    std::function<void(bool)> m_go;
};

} // namespace

void ZQBankMemoKeys(QPlainTextEdit* memo, std::function<void(bool down)> go)
{
    if (memo)
        memo->installEventFilter(new MemoKeys(memo, std::move(go)));
}

// At least one step, so an empty result still gives the bar a range above zero.
ZQBankLoadProgress::ZQBankLoadProgress(long rows) : bar(QStringLiteral("Load Res"), 40, int(std::max(1L, rows)))
{
    bar.SetText(QStringLiteral("%d%% Complete"));
}
