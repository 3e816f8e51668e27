#include "CBaseFormView.h"

#include <QSet>

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQUi.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "ZQTexts.h"
#include "ZQTypedNumber.h"
#include "ZQGridFit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QMdiSubWindow>

namespace {

// Gives a form the first look at a key pressed in any of its controls, before
// the control, as a form's key table expects. A key the form does not take is
// delivered to the control as usual; on its way up it reaches the form once
// more, and then only the framework's record keys that come after the control.
class FormKeyRouter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (m_delivering == k) {
            // The key the form left, on its way up from the control.
            if (o != m_view)
                return false;
            if (m_view->RecordKey(k, true))
                k->accept();
            else
                k->ignore();
            return true;
        }
        auto* w = static_cast<QWidget*>(o);
        CBaseFormView* view = formAbove(w);
        if (!view) {
            // A record key pressed elsewhere in the main window (its bars)
            // goes to the form of the active child window; one pressed on a
            // page of a form built as a dialog (the company settings' general
            // page) to that form, as the record bar's buttons do.
            CBaseFormView* active = activeForm(w);
            if (!active)
                active = formOfPage(w);
            if (active && active != w && active->RecordKey(k, false)) {
                k->accept();
                return true;
            }
            return false;
        }
        if (view->OfferKey(k)) {
            k->accept();
            return true;
        }
        QKeyEvent* const outerKey = m_delivering;
        CBaseFormView* const outerView = m_view;
        m_delivering = k;
        m_view = view;
        QPointer<QObject> target(o);
        // Delivered afresh, as a new key starts: accepted. The form's look
        // left it ignored, and an ignored key that the control's own event
        // handling took (Tab moving the focus) would climb on to the
        // parents and be taken again by each.
        k->accept();
        if (target)
            QCoreApplication::sendEvent(target, k);
        m_delivering = outerKey;
        m_view = outerView;
        k->accept();
        return true;
    }

private:
    // The form that holds w (w itself excluded), unless a dialog lies
    // between them: a window of its own, or a page of the form built as a
    // dialog, whose keys reach it before they reach the form.
    static CBaseFormView* formAbove(QWidget* w)
    {
        if (w->isWindow() || qobject_cast<QDialog*>(w))
            return nullptr;
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
            if (auto* form = qobject_cast<CBaseFormView*>(up))
                return form;
            if (up->isWindow() || qobject_cast<QDialog*>(up))
                return nullptr;
        }
        return nullptr;
    }
    // The form a page built as a dialog stands on (no window between them).
    static CBaseFormView* formOfPage(QWidget* w)
    {
        for (QWidget* up = w; up && !up->isWindow(); up = up->parentWidget())
            if (auto* form = qobject_cast<CBaseFormView*>(up->parentWidget()))
                return form;
        return nullptr;
    }
    static CBaseFormView* activeForm(QWidget* w)
    {
        auto* frame = qobject_cast<CZQSMainFrame*>(w->window());
        CZQSChildFrame* child = frame ? frame->ActiveChildFrame() : nullptr;
        return child && !child->isAncestorOf(w) ? qobject_cast<CBaseFormView*>(child->GetActiveView()) : nullptr;
    }
    QKeyEvent* m_delivering = nullptr;
    CBaseFormView* m_view = nullptr;
};

// A list or a number box takes the mouse wheel only while it has the focus,
// as desktop programs do: a page scrolled with the wheel over its fields
// changes none of them on the way. Such a control no longer takes the focus
// from the wheel; a wheel it does not take goes on to what holds it.
class WheelNeedsFocus : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() != QEvent::Wheel && e->type() != QEvent::Polish) || !o->isWidgetType()
            || !(qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o)))
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Polish) {
            if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (w->hasFocus())
            return false;
        e->ignore();
        return true;
    }
};

void installKeyRouter()
{
    static QPointer<FormKeyRouter> router;
    if (router || !qApp)
        return;
    router = new FormKeyRouter;
    router->setParent(qApp);
    qApp->installEventFilter(router);
    auto* wheel = new WheelNeedsFocus;
    wheel->setParent(qApp);
    qApp->installEventFilter(wheel);
}

struct RecordKeyDef {
    int key;
    Qt::KeyboardModifiers modifiers;
    ZQRecCmd cmd;
    bool afterControl;
};
const RecordKeyDef kRecordKeys[] = {
    {Qt::Key_S, Qt::ControlModifier, ZQRecCmd::Save, false},
    {Qt::Key_N, Qt::ControlModifier, ZQRecCmd::New, false},
    {Qt::Key_F, Qt::ControlModifier, ZQRecCmd::Find, false},
    {Qt::Key_P, Qt::ControlModifier, ZQRecCmd::Print, false},
    {Qt::Key_D, Qt::ControlModifier, ZQRecCmd::Delete, false},
    {Qt::Key_PageUp, Qt::NoModifier, ZQRecCmd::Prev, true},
    {Qt::Key_PageDown, Qt::NoModifier, ZQRecCmd::Next, true},
};

} // namespace

CBaseFormView::CBaseFormView(int templateId, QWidget* parent) : QWidget(parent), m_templateId(templateId)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Tab, Shift+Tab and Enter go round the form's own controls.
    setProperty("zqFocusRoot", true);
    installKeyRouter();
    BindRecordCommand(ZQRecCmd::Close, [this] { CloseForm(); });
}

CBaseFormView::~CBaseFormView()
{
    // The widgets are hidden after this part of the form is gone: a code
    // field losing the focus then must not reach it.
    for (CBRunningEdit* code : findChildren<CBRunningEdit*>())
        disconnect(code, &CBRunningEdit::editingFinished, this, nullptr);
}

void CBaseFormView::InitialUpdate()
{
    if (m_initialUpdated)
        return;
    m_initialUpdated = true;
    OnInitialUpdate();
    OnControlsReady();
    // What the form put on screen while it opened is no edit of the user's.
    WatchUserEdits(this);
    SetEdited(false);
    NotifyRecordState();
}

// --- record commands -----------------------------------------------------------------------

void CBaseFormView::BindRecordCommand(ZQRecCmd cmd, std::function<void()> run, std::function<bool()> enabled)
{
    RecordBinding& b = m_record[size_t(cmd)];
    b.run = std::move(run);
    b.enabled = b.run ? std::move(enabled) : std::function<bool()>();
    NotifyRecordState();
}

bool CBaseFormView::HasRecordCommand(ZQRecCmd cmd) const { return bool(m_record[size_t(cmd)].run); }

bool CBaseFormView::IsRecordCommandEnabled(ZQRecCmd cmd) const
{
    const RecordBinding& b = m_record[size_t(cmd)];
    return b.run && (!b.enabled || b.enabled());
}

bool CBaseFormView::ExecuteRecordCommand(ZQRecCmd cmd)
{
    if (!HasRecordCommand(cmd))
        return false;
    if (!IsRecordCommandEnabled(cmd)) {
        QApplication::beep();
        const QString why = RecordCommandRefusal(cmd);
        if (!why.isEmpty())
            SetStatusBarText(why);
        return true;
    }
    if (cmd == ZQRecCmd::Save && RefuseUnfitText())
        return true;
    // Moving to another record drops what is on screen: ask first.
    if ((cmd == ZQRecCmd::New || cmd == ZQRecCmd::Find || cmd == ZQRecCmd::Prev || cmd == ZQRecCmd::Next)
        && !ConfirmDropChanges())
        return true;
    QPointer<CBaseFormView> self(this);
    // A copy: the operation may bind the commands anew.
    const std::function<void()> run = m_record[size_t(cmd)].run;
    run();
    if (self)
        NotifyRecordState();
    return true;
}

bool CBaseFormView::OfferKey(QKeyEvent* e)
{
    // As the event system does, the key starts accepted: a key table that
    // handles a key and returns keeps it; the framework's end of the chain
    // leaves what nobody took.
    e->accept();
    m_offering = true;
    QPointer<CBaseFormView> self(this);
    keyPressEvent(e);
    if (self)
        m_offering = false;
    return e->isAccepted();
}

bool CBaseFormView::RecordKey(QKeyEvent* e, bool afterControl)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (const RecordKeyDef& k : kRecordKeys) {
        if (k.key != e->key() || k.modifiers != mods || k.afterControl != afterControl)
            continue;
        if (!HasRecordCommand(k.cmd))
            return false;
        ExecuteRecordCommand(k.cmd);
        return true;
    }
    return false;
}

void CBaseFormView::keyPressEvent(QKeyEvent* e)
{
    // The end of the forms' key tables. While the form has the first look,
    // only the record keys that go before the controls; when the key reached
    // the form itself, every record key.
    if (RecordKey(e, false) || (!m_offering && RecordKey(e, true))) {
        e->accept();
        return;
    }
    if (m_offering) {
        e->ignore();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool CBaseFormView::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) {
        ZQMoveFocusWithin(focus, next);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void CBaseFormView::showEvent(QShowEvent* e)
{
    InitialUpdate();
    ZQKeepHeadersWhole(this);
    ZQShareListWidths(this);
    QWidget::showEvent(e);
}

void CBaseFormView::SetFormTitle(const QString& caption) { setWindowTitle(ZQCaption(caption)); }

int CBaseFormView::StartTransaction(int isolation)
{
    if (m_trans.IsActive())
        m_trans.Abort();
    m_trans.SetDataSource(&DataSource());
    return m_trans.StartTransaction(isolation);
}

long CBaseFormView::Transaction_Execute(const QString& sql)
{
    if (!m_trans.IsActive())
        return DataSource().Execute(sql);
    return m_trans.Execute(sql);
}

long CBaseFormView::Transaction_Execute(const QString& sql, const QVariantList& params)
{
    if (!m_trans.IsActive())
        return DataSource().Execute(sql, params);
    return m_trans.Execute(sql, params);
}

int CBaseFormView::Commit() { return m_trans.IsActive() ? m_trans.Commit() : 0; }

void CBaseFormView::Abort()
{
    if (m_trans.IsActive())
        m_trans.Abort();
}

bool CBaseFormView::HasRight(const QString& right) const
{
    return m_command != 0 && ZQApp().IsMenuEnable(m_command, right) != 0;
}

bool CBaseFormView::RequireRights(bool inserts, bool edits, bool deletes) const
{
    if ((inserts && !HasRight(QStringLiteral("IsInsert"))) || (edits && !HasRight(QStringLiteral("IsEdit")))
        || (deletes && !HasRight(QStringLiteral("IsDelete")))) {
        ShowNoRight();
        return false;
    }
    return true;
}

void CBaseFormView::ShowNoRight() const
{
    ZQUi().MessageBox(const_cast<CBaseFormView*>(this), ZQApp().GetMyRes(QStringLiteral("NOT_HAVE_RIGHT")),
                      ZQUiCaption(), MB_OK | MB_ICONSTOP);
}

void CBaseFormView::CloseForm()
{
    // The child window holds the view directly or through the scroll area of a
    // view larger than the work area: the window closes, not the view alone.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(up)) {
            frame->close();
            return;
        }
    close();
}

QString CBaseFormView::UnsavedChangesQuestion() const { return ZQApp().GetMyRes(QStringLiteral("SAVE_CHANGES_QUESTION")); }

bool CBaseFormView::HasUnsavedChanges() const { return IsEdited() && IsRecordCommandEnabled(ZQRecCmd::Save); }

bool CBaseFormView::IsEdited() const { return m_unshown || (m_edited && ZQScreenState(this) != m_stored); }

void CBaseFormView::SetEdited(bool edited)
{
    m_edited = edited;
    m_unshown = edited;
    if (!edited) {
        m_stored = ZQScreenState(this);
        m_storedCodes.clear();
        for (const CBRunningEdit* code : findChildren<CBRunningEdit*>())
            m_storedCodes.insert(code, code->Edit()->text());
    }
}

void CBaseFormView::KeepCodeAsBegun(CBRunningEdit* field)
{
    if (!field || m_unshown || !m_storedCodes.contains(field))
        return;
    QLineEdit* edit = field->Edit();
    const QString typed = edit->text();
    bool other;
    {
        const QSignalBlocker quiet(edit);
        edit->setText(m_storedCodes.value(field));
        other = ZQScreenState(this) != m_stored;
        edit->setText(typed);
    }
    if (other)
        return;
    m_stored = ZQScreenState(this);
    m_storedCodes.insert(field, typed);
}

bool CBaseFormView::SaveUnsavedChanges()
{
    if (!IsRecordCommandEnabled(ZQRecCmd::Save) || RefuseUnfitText())
        return false;
    const std::function<void()> run = m_record[size_t(ZQRecCmd::Save)].run;
    run();
    return !HasUnsavedChanges();
}

bool CBaseFormView::ConfirmDropChanges()
{
    if (!HasUnsavedChanges())
        return true;
    const int answer = ZQUi().MessageBox(this, UnsavedChangesQuestion(), ZQUiCaption(), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) {
        m_edited = m_unshown = false;
        return true;
    }
    return answer == IDYES && SaveUnsavedChanges();
}

void CBaseFormView::closeEvent(QCloseEvent* e)
{
    if (!ConfirmDropChanges()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void CBaseFormView::WatchUserEdits(QWidget* root)
{
    if (!root)
        return;
    const auto edited = [this] { m_edited = true; };
    // Each object once, whichever form watches it: the objects watched, each
    // until it is gone (a set rather than a mark on the object, whose look-up
    // by name searched the object's properties at every walk).
    // (Kept for the program's life: an object may go after its end's statics.)
    const auto first = [](QObject* o) {
        static auto* watched = new QSet<const QObject*>;
        if (watched->contains(o))
            return false;
        watched->insert(o);
        QObject::connect(o, &QObject::destroyed, [o] { watched->remove(o); });
        return true;
    };
    // One walk of the children (a form is walked again after each record it
    // loads, saves or begins): the kinds below are apart, each object is of
    // one at most.
    for (QObject* o : root->findChildren<QObject*>()) {
        if (!o->isWidgetType())
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(o)) {
            if (first(e))
                connect(e, &QLineEdit::textEdited, this, edited);
        } else if (auto* code = qobject_cast<CBRunningEdit*>(o)) {
            if (first(code))
                connect(code, &CBRunningEdit::editingFinished, this, [this, code] { OnCodeFieldLeft(code); });
        } else if (auto* c = qobject_cast<QComboBox*>(o)) {
            if (first(c))
                connect(c, QOverload<int>::of(&QComboBox::activated), this, edited);
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            if (b->isCheckable() && first(b))
                connect(b, &QAbstractButton::clicked, this, edited);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(o)) {
            if (!t->isReadOnly() && first(t))
                connect(t, &QPlainTextEdit::textChanged, this, edited);
        } else if (auto* t = qobject_cast<QTextEdit*>(o)) {
            if (!t->isReadOnly() && first(t))
                connect(t, &QTextEdit::textChanged, this, edited);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(o)) {
            // Lists and grids: what the user typed into a cell or removed,
            // never what the form itself filled in.
            if (!first(v))
                continue;
            if (auto* grid = qobject_cast<CBInputListWnd*>(v)) {
                connect(grid, &CBInputListWnd::notify, this, [this](int code, int, int) {
                    if (code == GN_CELL_CHANGED || code == GN_CELL_COMMITTED || code == GN_ROW_DELETED)
                        m_edited = true;
                    // A grid in deletion mode 2 removed nothing: the form says why.
                    if (code == GN_DELETE_ASKED)
                        if (const QString why = KeptLineReason(); !why.isEmpty())
                            SetStatusBarText(why);
                });
            } else if (v->itemDelegate() && v->editTriggers() != QAbstractItemView::NoEditTriggers) {
                connect(v->itemDelegate(), &QAbstractItemDelegate::commitData, this, edited);
            }
        }
    }
}

bool CBaseFormView::RefuseUnfitText()
{
    const auto tell = [this](QWidget* at, const QString& refusal) {
        ZQUi().MessageBox(this, refusal, ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        if (at && at->isEnabled() && at->isVisible())
            at->setFocus(Qt::OtherFocusReason);
        return true;
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        // Fields the clerk can mend; a field's own line edit is read with its field.
        QLineEdit* edit = nullptr;
        if (auto* f = qobject_cast<CBMergeEdit*>(w))
            edit = f->lineEdit();
        else if (auto* r = qobject_cast<CBRunningEdit*>(w))
            edit = r->Edit();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            QWidget* up = e->parentWidget();
            if (qobject_cast<CBMergeEdit*>(up) || qobject_cast<CBRunningEdit*>(up) || qobject_cast<QComboBox*>(up)
                || qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QAbstractItemView*>(up ? up->parentWidget() : nullptr))
                continue;
            edit = e;
        }
        if (edit) {
            if (edit->isReadOnly() || !w->isEnabled())
                continue;
            const QString refusal = ZQFieldTextRefusal(w);
            if (!refusal.isEmpty())
                return tell(w, refusal);
            continue;
        }
        auto* grid = qobject_cast<CBInputListWnd*>(w);
        if (!grid)
            continue;
        for (int col = 0; col < grid->GetColumnCount(); ++col) {
            const int kind = grid->GetColStyle(col) & 0x0F;
            if ((grid->GetColStyle(col) & GRID_NUMBER_FLAG) || (kind != GRID_TEXT && kind != GRID_PICK))
                continue;
            for (int row = 0; row < grid->GetRecordCount(); ++row) {
                const QString refusal = ZQControlCharRefusal(grid->GetData(col, row), grid->GetColumnCaption(col));
                if (refusal.isEmpty())
                    continue;
                tell(nullptr, QStringLiteral("%1 %2: %3").arg(ZQRes(QStringLiteral("LIST_AT"))).arg(row + 1).arg(refusal));
                PutCursorOnCell(*grid, col, row);
                return true;
            }
        }
    }
    return false;
}

void CBaseFormView::PutCursorOnCell(CBInputListWnd& grid, int col, int row)
{
    grid.Select(col, row);
    if (grid.isEnabled() && grid.isVisible())
        grid.setFocus(Qt::OtherFocusReason);
    // The focus coming in may move the current cell; the named one stays current.
    grid.Select(col, row);
}

bool CBaseFormView::RefuseAtCell(CBInputListWnd& grid, int col, int row, const QString& text)
{
    ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    PutCursorOnCell(grid, col, row);
    return false;
}
