#pragma once
// A colour button: shows its colour and lets the user choose another through
// the colour dialog (run by the UI gateway). Colours are Windows colour values
// (0x00BBGGRR), as the forms store them.

#include <QToolButton>

#include "zq_controls_export.h"

class ZQ_CONTROLS_EXPORT CColourPicker : public QToolButton {
    Q_OBJECT
public:
    explicit CColourPicker(QWidget* parent = nullptr);

    void SetColour(unsigned colorRef);
    unsigned GetColour() const { return m_colour; }
    // Opens the colour dialog; true when the user chose a colour.
    bool ChooseColour();

signals:
    void colourChanged(unsigned colorRef);

private:
    void Paint();
    unsigned m_colour = 0;
};
