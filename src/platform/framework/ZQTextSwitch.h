#pragma once
// The texts of open windows put into the other language when the user switches
// it. A window keeps no record of the text keys it was built from, so a
// caption is recognised by its text: a label, button, tab, group, column
// header, list entry, window title or tip that reads as a text key's text in
// the language left gets that key's text in the language chosen. Texts the
// program composed (a key's text with values filled in) and the data a window
// shows stay as they are.

#include "ZQTexts.h"

#include <QHash>
#include <QString>

#include "zq_framework_export.h"

class QWidget;

class ZQ_FRAMEWORK_EXPORT ZQTextSwitch {
public:
    ZQTextSwitch(ZQTexts::Language from, ZQTexts::Language to);

    // The text in the language chosen, or the text unchanged when no key has it.
    QString Map(const QString& text) const;
    // Every caption of the widget and of the widgets inside it.
    void Apply(QWidget* root) const;

private:
    void applyOne(QWidget* w) const;
    QHash<QString, QString> m_map;
};
