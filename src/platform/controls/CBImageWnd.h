#pragma once
// A picture window: shows an image file of the picture folder, scaled to fit.
// The user sets a picture from its menu (open file through the UI gateway,
// copied into the picture folder) or removes it; the owner learns of it
// through the signal (1324 picture taken, 1325 picture removed).

#include <QImage>
#include <QWidget>

#include "zq_controls_export.h"

enum : int { IMG_PICTURE_TAKEN = 1324, IMG_PICTURE_REMOVED = 1325 };

class ZQ_CONTROLS_EXPORT CBImageWnd : public QWidget {
    Q_OBJECT
public:
    explicit CBImageWnd(QWidget* parent = nullptr, int id = 0);

    void SetDlgCtrlID(int id) { m_id = id; }
    int GetDlgCtrlID() const { return m_id; }
    void SetPicFolder(const QString& folder) { m_folder = folder; }
    QString GetPicFolder() const { return m_folder; }
    // A file name in the picture folder (or a full path); empty shows nothing.
    // False when a named file cannot be read as an image.
    bool SetFileName(const QString& name);
    QString GetFileName() const { return m_name; }
    bool HasImage() const { return !m_image.isNull(); }
    const QImage& Image() const { return m_image; }

    // The user's commands, also reachable from the context menu.
    bool ChoosePicture();
    void RemovePicture();

signals:
    void notify(int code);

protected:
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString FullPath(const QString& name) const;
    int m_id = 0;
    QString m_folder;
    QString m_name;
    QImage m_image;
};

// The picture of the older library: loads and draws an image file.
class ZQ_CONTROLS_EXPORT CImage {
public:
    bool Load(const QString& path) { return m_image.load(path); }
    bool IsNull() const { return m_image.isNull(); }
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    const QImage& Image() const { return m_image; }
    void Destroy() { m_image = QImage(); }

private:
    QImage m_image;
};
