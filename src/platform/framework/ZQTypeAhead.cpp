#include "ZQTypeAhead.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

ZQTypeAhead* ZQTypeAhead::s_current = nullptr;

ZQTypeAhead::ZQTypeAhead(QWidget* window) : m_window(window)
{
    s_current = this;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ZQTypeAhead::~ZQTypeAhead()
{
    if (s_current == this)
        s_current = nullptr;
}

void ZQTypeAhead::GiveTo(QWidget* dialog)
{
    ZQTypeAhead* self = s_current;
    if (!self || self->m_given || !dialog)
        return;
    // The keys the window system has sent so far reach the main window now,
    // before the dialog's showing blocks it from them.
    QCoreApplication::processEvents();
    if (s_current != self || self->m_given)
        return;
    self->m_given = true;
    self->m_dialog = dialog;
    // After the show, inside the dialog's own loop: an Enter among the keys
    // then works the dialog as typed.
    QMetaObject::invokeMethod(self, &ZQTypeAhead::handOn, Qt::QueuedConnection);
}

bool ZQTypeAhead::aimedAtWindow(QObject* watched) const
{
    if (!m_window || !watched)
        return false;
    if (auto* w = qobject_cast<QWidget*>(watched))
        return w->window() == m_window;
    return watched == m_window->windowHandle();
}

bool ZQTypeAhead::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // Once the dialog that took the keys is gone, the keys are the next window's.
    if (m_given && (!m_dialog || !m_dialog->isVisible()))
        return false;
    if (!e->spontaneous() || !aimedAtWindow(watched))
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    switch (type) {
    case QEvent::ShortcutOverride:
        // Asked before the press: the key is taken here, its press left out.
        keep(*k);
        m_pressToCome = k->key();
        k->accept();
        return true;
    case QEvent::KeyPress:
        if (m_pressToCome != 0 && m_pressToCome == k->key()) {
            m_pressToCome = 0;
            return true;
        }
        keep(*k);
        return true;
    default:
        return true; // the release of a key taken
    }
}

void ZQTypeAhead::keep(const QKeyEvent& k)
{
    m_kept.push_back({k.key(), int(k.modifiers()), k.text()});
    if (m_given)
        QMetaObject::invokeMethod(this, &ZQTypeAhead::handOn, Qt::QueuedConnection);
}

void ZQTypeAhead::handOn()
{
    std::vector<Key> keys;
    keys.swap(m_kept);
    for (const Key& key : keys) {
        if (!m_dialog || !m_dialog->isVisible())
            return;
        QWidget* target = m_dialog->focusWidget() ? m_dialog->focusWidget() : m_dialog.data();
        QKeyEvent press(QEvent::KeyPress, key.key, Qt::KeyboardModifiers(key.modifiers), key.text);
        QCoreApplication::sendEvent(target, &press);
        if (!m_dialog || !m_dialog->isVisible())
            return;
        QKeyEvent release(QEvent::KeyRelease, key.key, Qt::KeyboardModifiers(key.modifiers), key.text);
        QCoreApplication::sendEvent(m_dialog->focusWidget() ? m_dialog->focusWidget() : m_dialog.data(), &release);
    }
}
