#pragma once
// The texts of open windows put into the other language when the user switches
// it. A caption knows the key it came from: a key's text is one string held
// by the texts table, and a label, button, tab, group, column header, list
// entry, window title or action given that text holds that very string (Qt
// shares a string's characters between its copies), so it gets the same
// key's text in the language chosen, even where another key reads the same
// in the language left. A text that is no key's own string but reads as a
// key's text (a caption built by the program) is recognised by its words,
// unless it is a single letter (a mark, the same in both languages).
// Texts the program composed (a key's text with values filled in) and the
// data a window shows stay as they are. Switched back, a window reads again
// as it did before: each text place keeps the text it was given.

#include "ZQTexts.h"

#include <QHash>
#include <QString>

#include "zq_framework_export.h"

class QObject;
class QWidget;

class ZQ_FRAMEWORK_EXPORT ZQTextSwitch {
public:
    ZQTextSwitch(ZQTexts::Language from, ZQTexts::Language to);

    // The text in the language chosen, or the text unchanged when no key has
    // it: the key's whose own string it is, else the first key's, in key
    // order, that reads so.
    QString Map(const QString& text) const;
    // Every caption of the widget and of the widgets inside it.
    void Apply(QWidget* root) const;

private:
    void applyOne(QWidget* w) const;
    // The text a place of the holder shows after the switch.
    QString Next(QObject* holder, const QString& place, const QString& shown) const;
    ZQTexts::Language m_from, m_to;
    QHash<QString, QString> m_map;
    // Each key's string in the language left, by where its characters lie,
    // with its text in the language chosen.
    struct Own {
        qsizetype size;
        QString now;
    };
    QHash<const QChar*, Own> m_own;
};
