#pragma once
// The map picture control of the Map Control dialog. In place mode the user
// marks one point on the map with a left click (a drag only scrolls the map;
// a right click takes the point away). Out of place mode it shows a list of
// pins, and a click on a pin opens the customer information popup for the
// pin's name, which is the customer code.

#include "CBBitmapCtrl.h"

#include <QString>
#include <memory>
#include <vector>

#include "zq_settings_export.h"

// One pin on a map: a name and a point in picture coordinates (-1, -1: not placed).
class ZQ_SETTINGS_EXPORT _MAP_ITEM {
public:
    QString Name;
    int X = -1;
    int Y = -1;
};

class ZQ_SETTINGS_EXPORT CMapBitmapCtrl : public CBBitmapCtrl {
    Q_OBJECT
public:
    explicit CMapBitmapCtrl(QWidget* parent = nullptr);
    ~CMapBitmapCtrl() override;

    // The pins, owned by the control.
    _MAP_ITEM* AddPin(const QString& name, int x, int y);
    void RemoveAllPins();
    int GetPinCount() const { return int(m_pins.size()); }
    const _MAP_ITEM* GetPin(int i) const { return m_pins.at(size_t(i)).get(); }
    // The first pin whose mark holds the view position pos, or nullptr.
    const _MAP_ITEM* PinAt(const QPoint& pos) const;

    int PlaceMode = 0;
    // The placement point in picture coordinates; -1, -1 when there is none.
    int PointX = -1;
    int PointY = -1;
    // Set while the mouse moves with the left button held; cleared when it goes down.
    bool IsDrag = false;

    void ClearPoint();

protected:
    void DrawImage(QPainter& painter) override;
    void OnLButtonDown(const QPoint& pos) override;
    void OnMouseMove(const QPoint& pos, bool leftHeld) override;
    void OnLButtonUp(const QPoint& pos) override;
    void OnRButtonUp(const QPoint& pos) override;

private:
    void DrawMark(QPainter& painter, int x, int y) const;
    std::vector<std::unique_ptr<_MAP_ITEM>> m_pins;
};
