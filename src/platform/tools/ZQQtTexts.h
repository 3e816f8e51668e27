#pragma once
// Qt's own words in the user's language: the file dialog's labels, buttons,
// tips and column headers, and the standard buttons of Qt's dialogs, read
// from the program's texts. Installed once for the run (ZQInstallQtTexts);
// a text of Qt's that has no key here stays as Qt wrote it.

#include <QStringList>
#include <QTranslator>

#include "zq_tools_export.h"

class ZQ_TOOLS_EXPORT ZQQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
    // The key of one of Qt's texts; empty when it has none.
    static QString KeyOf(const char* context, const char* sourceText);
    // Every key the translator answers with.
    static QStringList Keys();
};

// Installs the translator on the application (once; nothing without one).
ZQ_TOOLS_EXPORT void ZQInstallQtTexts();
