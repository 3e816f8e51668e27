#pragma once
// The texts of open windows put into the other language when the user switches
// it. A window keeps no record of the text keys it was built from, so a
// caption is recognised by its text: a label, button, tab, group, column
// header, list entry, window title or tip that reads as a text key's text in
// the language left gets that key's text in the language chosen. Texts the
// program composed (a key's text with values filled in) and the data a window
// shows stay as they are. Switched back, a window reads again as it did
// before: each text place keeps the text it was given.

#include "ZQTexts.h"

#include <QHash>
#include <QString>

#include "zq_framework_export.h"

class QObject;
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
    // The text a place of the holder shows after the switch.
    QString Next(QObject* holder, const QString& place, const QString& shown) const;
    ZQTexts::Language m_from, m_to;
    QHash<QString, QString> m_map;
};
