#pragma once
// Keys a clerk types as soon as the program starts (the password, then
// Enter), before the log-on dialog has the keyboard: the window system gives
// them to the main window, shown first, which has no field for them. While a
// keeper is alive the keys aimed at the main window are kept instead, and
// the dialog that takes them (the log-on) gets them in its focus field, in
// the order typed, as soon as it shows; keys that still reach the main window
// while the dialog is up follow them (a modal dialog blocks the main window
// from the window system's keys, so the dialog also asks for the keyboard).
// Once that dialog is gone, nothing more is kept: later keys are the next
// window's.

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "zq_framework_export.h"

class QKeyEvent;
class QWidget;

class ZQ_FRAMEWORK_EXPORT ZQTypeAhead : public QObject {
    Q_OBJECT
public:
    // Keeps the keys aimed at the window from now on, until it is destroyed.
    explicit ZQTypeAhead(QWidget* window);
    ~ZQTypeAhead() override;

    // The dialog showing (from its show event, before the main window is
    // blocked) takes the keys kept and those that follow; nothing when no
    // keeper is alive.
    static void GiveTo(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Key {
        int key;
        int modifiers;
        QString text;
    };
    bool aimedAtWindow(QObject* watched) const;
    void keep(const QKeyEvent& k);
    void handOn();

    QPointer<QWidget> m_window, m_dialog;
    bool m_given = false;
    std::vector<Key> m_kept;
    // The key whose press is still to come after its shortcut check.
    int m_pressToCome = 0;
    static ZQTypeAhead* s_current;
};
