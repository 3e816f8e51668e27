#include "ZQControlHost.h"

#include "ZQTexts.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTextEdit>

QString ZQCaption(const QString& caption) { return ZQTexts::Instance().Caption(caption); }

namespace {
// Enter in a one-line field moves the focus on; buttons, multi-line texts and
// lists keep it (a line grid moves to its next cell by itself).
class EnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || qobject_cast<QAbstractButton*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
            || qobject_cast<QAbstractItemView*>(w))
            return false;
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->view() && c->view()->isVisible())
            return false;
        // A field marked "zqEnterPressesDefault" takes Enter as a press of the default button.
        if (w->property("zqEnterPressesDefault").toBool()) {
            for (QPushButton* b : w->window()->findChildren<QPushButton*>())
                if (b->isDefault() && b->isEnabled()) {
                    b->click();
                    return true;
                }
        }
        // The field registered may hold the line that has the focus (a merge
        // edit's own line): the focus moves on from that line, else it would
        // come back to it.
        QWidget* from = QApplication::focusWidget();
        ZQControlHost::MoveFocusOn(from && w->isAncestorOf(from) ? from : w);
        return true;
    }
};
} // namespace

ZQControlHost::~ZQControlHost() = default;

QWidget* ZQControlHost::RegisterControl(int id, QWidget* control)
{
    if (!control)
        return nullptr;
    m_controls.insert(id, control);
    // A caption is "KEY$fallback" or a bare text key; any other text stays as given.
    auto isCaption = [](const QString& t) { return t.contains(QLatin1Char('$')) || ZQTexts::Instance().Has(t); };
    if (auto* l = qobject_cast<QLabel*>(control); l && isCaption(l->text()))
        l->setText(ZQCaption(l->text()));
    else if (auto* b = qobject_cast<QAbstractButton*>(control); b && isCaption(b->text()))
        b->setText(ZQCaption(b->text()));
    else if (auto* g = qobject_cast<QGroupBox*>(control); g && isCaption(g->title()))
        g->setTitle(ZQCaption(g->title()));
    // A field is named by its label (registered under the field's id + 20000):
    // the label's buddy, read when a refusal of what was typed is told, so that
    // the name follows the language.
    constexpr int labelOffset = 20000;
    const int fieldId = id >= labelOffset ? id - labelOffset : id;
    if (auto* label = qobject_cast<QLabel*>(m_controls.value(fieldId + labelOffset).data())) {
        QWidget* field = m_controls.value(fieldId).data();
        if (field && field != label)
            label->setBuddy(field);
    }
    if (!m_enterFilter)
        m_enterFilter = new EnterFilter(HostWidget());
    control->installEventFilter(m_enterFilter);
    return control;
}

QWidget* ZQControlHost::GetDlgItem(int id) const { return m_controls.value(id).data(); }

int ZQControlHost::GetDlgCtrlID(const QWidget* control) const
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        if (it.value() == control)
            return it.key();
    return 0;
}

QList<int> ZQControlHost::ControlIds() const
{
    QList<int> ids;
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        if (it.value())
            ids << it.key();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void ZQControlHost::EnableControl(int id, bool enable)
{
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

bool ZQControlHost::IsControlEnabled(int id) const
{
    QWidget* w = GetDlgItem(id);
    return w && w->isEnabled();
}

void ZQControlHost::ShowControl(int id, bool show)
{
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
}

bool ZQControlHost::GotoDlgCtrl(int id)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return false;
    w->setFocus(Qt::OtherFocusReason);
    return true;
}

QString ZQControlHost::GetDlgItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    // A field editor's text (its "text" property) without the search of the property by name.
    if (auto* m = qobject_cast<CBMergeEdit*>(w)) return m->text();
    const QVariant v = w->property("text");
    return v.isValid() ? v.toString() : QString();
}

void ZQControlHost::SetDlgItemText(int id, const QString& text)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->findText(text);
        if (i >= 0) c->setCurrentIndex(i);
        else if (c->isEditable()) c->setEditText(text);
    }
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
    else if (auto* m = qobject_cast<CBMergeEdit*>(w)) m->setText(text);
    else w->setProperty("text", text);
    if (m_given.contains(id))
        m_given[id] = GetDlgItemText(id);
}

void ZQControlHost::SetCaption(int id, const QString& caption) { SetDlgItemText(id, ZQCaption(caption)); }

bool ZQControlHost::IsDlgButtonChecked(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (b)
        return b->isChecked();
    auto* g = qobject_cast<QGroupBox*>(GetDlgItem(id));
    return g && g->isChecked();
}

void ZQControlHost::CheckDlgButton(int id, bool checked)
{
    if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
        b->setChecked(checked);
    else if (auto* g = qobject_cast<QGroupBox*>(GetDlgItem(id)))
        g->setChecked(checked);
}

void ZQControlHost::MoveFocusOn(QWidget* w) { ZQMoveFocusWithin(w, true); }

bool ZQMoveFocusWithin(QWidget* from, bool forward)
{
    if (!from)
        return false;
    // The focus goes round the form that holds the control (a child window's
    // form is marked as the root of its focus), else round its window.
    QWidget* root = from->window();
    for (QWidget* up = from; up; up = up->parentWidget()) {
        if (up->property("zqFocusRoot").toBool()) {
            root = up;
            break;
        }
        if (up->isWindow())
            break;
    }
    QWidget* w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return false;
        if (w != root && !root->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled()
            && w->isVisibleTo(root)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QString ZQScreenState(const QWidget* root)
{
    QString state;
    if (!root)
        return state;
    const auto add = [&state](const QString& value) {
        state += value;
        state += QChar(0x1e); // between values: no typed text holds it
    };
    for (const QWidget* w : root->findChildren<const QWidget*>()) {
        // A list's own line edit is read with the list, an open cell editor
        // with its grid (the cell is what is kept).
        const QWidget* up = w->parentWidget();
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up)
            || qobject_cast<const QAbstractItemView*>(up ? up->parentWidget() : nullptr))
            continue;
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            add(e->text());
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            add(QString::number(c->currentIndex()) + QLatin1Char(' ') + c->currentText());
        } else if (const auto* sb = qobject_cast<const QAbstractSpinBox*>(w)) {
            add(sb->text());
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->isCheckable())
                add(b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
            add(t->toPlainText());
        } else if (const auto* t = qobject_cast<const QTextEdit*>(w)) {
            add(t->toPlainText());
        } else if (const auto* g = qobject_cast<const CBInputListWnd*>(w)) {
            add(QString::number(g->GetRecordCount()));
            for (int row = 0; row < g->GetRecordCount(); ++row)
                for (int col = 0; col < g->GetColumnCount(); ++col)
                    add(g->GetData(col, row));
        } else if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
            // Lists a clerk edits or ticks in; a list only shown is no state.
            const QAbstractItemModel* m = v->model();
            if (!m || (v->editTriggers() == QAbstractItemView::NoEditTriggers && !(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable)))
                continue;
            add(QString::number(m->rowCount()));
            for (int row = 0; row < m->rowCount(); ++row)
                for (int col = 0; col < m->columnCount(); ++col) {
                    const QModelIndex i = m->index(row, col);
                    add(m->data(i).toString() + QLatin1Char(' ') + m->data(i, Qt::CheckStateRole).toString());
                }
        }
    }
    return state;
}
