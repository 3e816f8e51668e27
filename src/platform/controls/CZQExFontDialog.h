#pragma once
// The font dialog of the program's font settings; run it with the UI
// gateway's DoModal and read GetFont() after IDOK.

#include <QFontDialog>

#include "zq_controls_export.h"

class ZQ_CONTROLS_EXPORT CZQExFontDialog : public QFontDialog {
    Q_OBJECT
public:
    explicit CZQExFontDialog(const QFont& font, int flags = 1, QWidget* parent = nullptr)
        : QFontDialog(font, parent), m_flags(flags)
    {
        setOption(QFontDialog::DontUseNativeDialog, true);
    }
    QFont GetFont() const { return currentFont(); }
    int Flags() const { return m_flags; }

private:
    int m_flags = 1;
};
