#pragma once
// A picture control that shows an image file at its own size and lets the user
// scroll a picture larger than the control by dragging it with the left button.
// Subclasses draw over the picture (DrawImage) and add to the mouse handling;
// the scroll offsets say where the view lies in the picture.

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "zq_settings_export.h"

class ZQ_SETTINGS_EXPORT CBBitmapCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CBBitmapCtrl(QWidget* parent = nullptr);

    // Makes the control a visible child of parent covering rect.
    bool Create(QWidget* parent, const QRect& rect, int id = 0);
    int GetDlgCtrlID() const { return m_id; }

    // Loads an image file and shows its top-left corner. False (and no picture)
    // when the file cannot be read as an image.
    bool LoadFile(const QString& path);
    bool HasImage() const { return !m_image.isNull(); }
    const QImage& Image() const { return m_image; }
    QString FileName() const { return m_path; }

    // The view's offsets into the picture, kept within the picture.
    int HScroll() const { return m_hScroll; }
    int VScroll() const { return m_vScroll; }
    void SetScroll(int h, int v);

protected:
    // Draws the picture moved by the scroll offsets.
    virtual void DrawImage(QPainter& painter);

    // The library's own mouse handling: a press starts a drag, a move with the
    // left button held scrolls the picture, a release ends the drag.
    virtual void OnLButtonDown(const QPoint& pos);
    virtual void OnMouseMove(const QPoint& pos, bool leftHeld);
    virtual void OnLButtonUp(const QPoint& pos);
    virtual void OnRButtonUp(const QPoint& pos);

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int m_id = 0;
    QImage m_image;
    QString m_path;
    int m_hScroll = 0;
    int m_vScroll = 0;
    bool m_tracking = false;
    QPoint m_dragStart;
    QPoint m_scrollAtStart;
};
