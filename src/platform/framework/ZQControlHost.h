#pragma once
// Controls of a form or dialog by id. The form creates its controls and registers
// each under its control id; then GetDlgItem, enabling, focus and the text of a
// control work by id. A caption "KEY$Thai" is shown as the key's text in the
// user's language (the Thai text after '$' when the key has none). Enter in a
// one-line field moves the focus to the next control.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "zq_framework_export.h"

class QObject;

// A caption "KEY$Thai" in the user's language.
ZQ_FRAMEWORK_EXPORT QString ZQCaption(const QString& caption);

// Moves the focus from a control to the next (or previous) control that takes
// it, going round the form that holds it (a widget with the property
// "zqFocusRoot" set), else round its window. False when there is none.
ZQ_FRAMEWORK_EXPORT bool ZQMoveFocusWithin(QWidget* from, bool forward);

// What the controls under root show, as one text: each field's text, each
// list's choice, each tick, each grid's cells. Two states taken of the same
// screen are equal exactly when no control shows anything else, so that a
// form or dialog can tell whether what is on screen still is what was stored
// (or handed to it) without knowing its controls.
ZQ_FRAMEWORK_EXPORT QString ZQScreenState(const QWidget* root);

class ZQ_FRAMEWORK_EXPORT ZQControlHost {
public:
    virtual ~ZQControlHost();

    // Registers a control (owned by its Qt parent) under an id; a caption text of a
    // label, button or group box is resolved. Returns the widget.
    QWidget* RegisterControl(int id, QWidget* control);
    template <class W> W* RegisterControlT(int id, W* control)
    {
        RegisterControl(id, control);
        return control;
    }
    QWidget* GetDlgItem(int id) const;
    template <class W> W* GetDlgItemT(int id) const { return qobject_cast<W*>(GetDlgItem(id)); }
    int GetDlgCtrlID(const QWidget* control) const; // 0 when not registered
    QList<int> ControlIds() const;

    void EnableControl(int id, bool enable = true);
    bool IsControlEnabled(int id) const;
    void ShowControl(int id, bool show = true);
    // Gives the control the keyboard focus; false when there is none with that id.
    bool GotoDlgCtrl(int id);

    // The text of a line edit, label, button, combo box or text edit.
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    void SetCaption(int id, const QString& caption); // "KEY$Thai"
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);

    // A field the user may change only with a right keeps the text the
    // program last gave it through SetDlgItemText (the form's own writes).
    // Text put into the control by any other road leaves the kept one as it
    // was, so the save can weigh what the field holds against it.
    void KeepGivenText(int id) { m_given.insert(id, GetDlgItemText(id)); }
    bool KeepsGivenText(int id) const { return m_given.contains(id); }
    QString GetGivenText(int id) const { return m_given.value(id); }

    // Moves the focus from w to the next control that takes it.
    static void MoveFocusOn(QWidget* w);

protected:
    // The widget whose controls these are (the form or dialog itself).
    virtual QWidget* HostWidget() = 0;

private:
    QHash<int, QPointer<QWidget>> m_controls;
    QHash<int, QString> m_given;
    QObject* m_enterFilter = nullptr;
};
