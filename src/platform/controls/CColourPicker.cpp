/*
 * An accepted choice goes through SetColour like a colour set by code, so the stored value and the
 * icon change together.
 */
#include "CColourPicker.h"

#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QColorDialog>
#include <QPixmap>

CColourPicker::CColourPicker(QWidget* parent) : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, [this] { ChooseColour(); });
    Paint();
}

void CColourPicker::SetColour(unsigned colorRef)
{
    m_colour = colorRef & 0xFFFFFF;
    Paint();
}

bool CColourPicker::ChooseColour()
{
    QColorDialog dlg(XColorFromRef(m_colour), this);
    if (ZQUi().DoModal(&dlg) != IDOK)
        return false;
    const QColor c = dlg.selectedColor().isValid() ? dlg.selectedColor() : dlg.currentColor();
    // Red goes in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
    SetColour(unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16));
    // Sent even when the same colour is chosen again, but not by SetColour alone.
    emit colourChanged(m_colour);
    return true;
}

void CColourPicker::Paint()
{
    QPixmap pm(16, 16);
    pm.fill(XColorFromRef(m_colour));
    setIcon(QIcon(pm));
}
