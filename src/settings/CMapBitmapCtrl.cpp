/*
 * Adds map points to the scrolling picture: one placement point in place mode, otherwise a list of
 * pins. Points are kept in picture coordinates, so the scroll offsets are added when a click is
 * stored and subtracted when a mark is drawn or hit-tested. IsDrag separates a click from a drag:
 * the press clears it, a move with the button held sets it, and the release acts only when it is
 * still clear.
 */
#include "CMapBitmapCtrl.h"

#include "CMyDlgInformation.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The pin drawn at a point: 32 x 32, its tip at the middle of the bottom edge.
const QPixmap& PinIcon()
{
    // Drawn once, on first use, and shared by all controls; a QPixmap needs the running GUI
    // application.
    static const QPixmap icon = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(16, 31);
        path.cubicTo(12, 22, 6, 18, 6, 11);
        path.arcTo(QRectF(6, 1, 20, 20), 180, -180);
        path.cubicTo(26, 18, 20, 22, 16, 31);
        p.setPen(QPen(QColor(90, 0, 0), 1));
        p.setBrush(QColor(220, 30, 30));
        p.drawPath(path);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(12, 7, 8, 8));
        return pm;
    }();
    return icon;
}

} // namespace

CMapBitmapCtrl::CMapBitmapCtrl(QWidget* parent) : CBBitmapCtrl(parent) { m_pins.reserve(10); }

CMapBitmapCtrl::~CMapBitmapCtrl() = default;

_MAP_ITEM* CMapBitmapCtrl::AddPin(const QString& name, int x, int y)
{
    auto pin = std::make_unique<_MAP_ITEM>();
    pin->Name = name;
    pin->X = x;
    pin->Y = y;
    m_pins.push_back(std::move(pin));
    update();
    // The pointer stays valid while more pins are added, since the vector moves only the owning
    // pointers; RemoveAllPins ends it.
    return m_pins.back().get();
}

void CMapBitmapCtrl::RemoveAllPins()
{
    m_pins.clear();
    update();
}

const _MAP_ITEM* CMapBitmapCtrl::PinAt(const QPoint& pos) const
{
    for (const auto& pin : m_pins) {
        if (pin->X == -1)
            continue;
        const int x = pin->X - HScroll();
        const int y = pin->Y - VScroll();
        // With a pin at X 100 and a scroll of 30, view positions 68 to 71 hit it; the icon above
        // the point does not count.
        if (pos.x() >= x - 2 && pos.x() <= x + 1 && pos.y() >= y - 2 && pos.y() <= y + 1)
            return pin.get();
    }
    return nullptr;
}

void CMapBitmapCtrl::ClearPoint()
{
    PointX = PointY = -1;
    update();
}

void CMapBitmapCtrl::DrawMark(QPainter& painter, int x, int y) const
{
    const int vx = x - HScroll();
    const int vy = y - VScroll();
    // Shifted by half the width and the full height of the icon, so that its tip meets the point.
    painter.drawPixmap(vx - 16, vy - 32, PinIcon());
    painter.fillRect(QRect(QPoint(vx - 2, vy - 2), QPoint(vx + 2, vy + 2)), QColor(255, 0, 0));
}

void CMapBitmapCtrl::DrawImage(QPainter& painter)
{
    CBBitmapCtrl::DrawImage(painter);
    if (PlaceMode) {
        if (PointX != -1 && PointY != -1)
            DrawMark(painter, PointX, PointY);
        return;
    }
    for (const auto& pin : m_pins)
        if (pin->X != -1)
            DrawMark(painter, pin->X, pin->Y);
}

void CMapBitmapCtrl::OnLButtonDown(const QPoint& pos)
{
    IsDrag = false;
    CBBitmapCtrl::OnLButtonDown(pos);
}

void CMapBitmapCtrl::OnMouseMove(const QPoint& pos, bool leftHeld)
{
    // A single move is enough, so even a tiny drag places no point and opens no popup.
    if (leftHeld)
        IsDrag = true;
    CBBitmapCtrl::OnMouseMove(pos, leftHeld);
}

void CMapBitmapCtrl::OnLButtonUp(const QPoint& pos)
{
    if (!IsDrag) {
        if (PlaceMode) {
            PointX = pos.x() + HScroll();
            PointY = pos.y() + VScroll();
            update();
        } else if (const _MAP_ITEM* pin = PinAt(pos)) {
            CMyDlgInformation info;
            info.CustomerCode = pin->Name;
            info.DoModal();
        }
    }
    CBBitmapCtrl::OnLButtonUp(pos);
}

void CMapBitmapCtrl::OnRButtonUp(const QPoint& pos)
{
    ClearPoint();
    CBBitmapCtrl::OnRButtonUp(pos);
}
