/*
 * Shows an image at its own size and pans it by dragging. A press records the pointer and the
 * scroll offsets, later moves turn the distance from that point into new offsets, and SetScroll
 * limits them and asks for a repaint. The Qt event handlers only translate events into the virtual
 * On... methods, where subclasses hook in.
 */
#include "CBBitmapCtrl.h"

#include <QMouseEvent>
#include <QPainter>

CBBitmapCtrl::CBBitmapCtrl(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so DrawImage has to fill the whole control before it
    // draws the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

bool CBBitmapCtrl::Create(QWidget* parent, const QRect& rect, int id)
{
    setParent(parent);
    setGeometry(rect);
    m_id = id;
    show();
    return true;
}

bool CBBitmapCtrl::LoadFile(const QString& path)
{
    // The path is kept even when loading fails, so FileName can name a file while HasImage is
    // false.
    m_path = path;
    const bool ok = m_image.load(path);
    if (!ok)
        m_image = QImage();
    m_hScroll = m_vScroll = 0;
    update();
    return ok;
}

void CBBitmapCtrl::SetScroll(int h, int v)
{
    // An 800 wide picture in a 300 wide control scrolls from 0 to 500; a picture smaller than the
    // control stays at 0.
    const int maxH = qMax(0, m_image.width() - width());
    const int maxV = qMax(0, m_image.height() - height());
    m_hScroll = qBound(0, h, maxH);
    m_vScroll = qBound(0, v, maxV);
    update();
}

void CBBitmapCtrl::DrawImage(QPainter& painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_image.isNull())
        painter.drawImage(QPoint(-m_hScroll, -m_vScroll), m_image);
}

void CBBitmapCtrl::OnLButtonDown(const QPoint& pos)
{
    m_tracking = true;
    m_dragStart = pos;
    m_scrollAtStart = QPoint(m_hScroll, m_vScroll);
}

void CBBitmapCtrl::OnMouseMove(const QPoint& pos, bool leftHeld)
{
    if (!leftHeld || !m_tracking)
        return;
    // Measured from the press, not from the last move: with scroll 100, a drag from x 200 to 170
    // gives 130.
    const QPoint moved = pos - m_dragStart;
    SetScroll(m_scrollAtStart.x() - moved.x(), m_scrollAtStart.y() - moved.y());
}

void CBBitmapCtrl::OnLButtonUp(const QPoint&) { m_tracking = false; }

void CBBitmapCtrl::OnRButtonUp(const QPoint&) {}

void CBBitmapCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawImage(painter);
}

void CBBitmapCtrl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(e->position().toPoint());
    e->accept();
}

void CBBitmapCtrl::mouseMoveEvent(QMouseEvent* e)
{
    // A move event has no button of its own, so the held buttons are asked.
    OnMouseMove(e->position().toPoint(), e->buttons().testFlag(Qt::LeftButton));
    e->accept();
}

void CBBitmapCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(e->position().toPoint());
    else if (e->button() == Qt::RightButton)
        OnRButtonUp(e->position().toPoint());
    e->accept();
}

void CBBitmapCtrl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    SetScroll(m_hScroll, m_vScroll); // a larger view may need less scrolling
}
