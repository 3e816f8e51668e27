/*
 * Shows one picture file, scaled inside a bordered box, and lets the user replace or remove it by
 * menu or double-click. The name and the decoded image are replaced together, and painting uses
 * the decoded image without going back to the disk. The user's commands emit notify; SetFileName
 * called alone is silent, so an owner can load a stored name without hearing of it.
 */
#include "CBImageWnd.h"

#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

CBImageWnd::CBImageWnd(QWidget* parent, int id) : QWidget(parent), m_id(id)
{
    setMinimumSize(40, 40);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QString CBImageWnd::FullPath(const QString& name) const
{
    // Without a folder a relative name is returned as it is.
    if (name.isEmpty() || QFileInfo(name).isAbsolute() || m_folder.isEmpty())
        return name;
    return QDir(m_folder).filePath(name);
}

bool CBImageWnd::SetFileName(const QString& name)
{
    // The name is kept even when loading fails: GetFileName still gives it while HasImage is
    // false.
    m_name = name.trimmed();
    m_image = QImage();
    bool ok = true;
    if (!m_name.isEmpty())
        ok = m_image.load(FullPath(m_name));
    update();
    return ok;
}

bool CBImageWnd::ChoosePicture()
{
    const QString path = XGetOpenFileName(this, ZQRes(QStringLiteral("CTL_CHOOSE_PICTURE")),
                                          QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (path.isEmpty())
        return false;
    // Decoded before anything is copied, so a file that is no image leaves the folder and the
    // shown picture as they were.
    QImage probe;
    if (!probe.load(path)) {
        AfxMessageBox(ZQRes(QStringLiteral("CTL_NOT_A_PICTURE")), MB_ICONEXCLAMATION);
        return false;
    }
    QString name = QFileInfo(path).fileName();
    if (!m_folder.isEmpty()) {
        // Pictures live in the picture folder; a file of the same name there is kept.
        QDir().mkpath(m_folder);
        const QString target = QDir(m_folder).filePath(name);
        if (QFileInfo(path).absoluteFilePath() != QFileInfo(target).absoluteFilePath() && !QFile::exists(target))
            QFile::copy(path, target);
        // If the copy failed, the full path is kept instead; FullPath passes absolute names
        // through.
        if (!QFile::exists(target))
            name = path;
    } else {
        name = path;
    }
    SetFileName(name);
    emit notify(IMG_PICTURE_TAKEN);
    return true;
}

void CBImageWnd::RemovePicture()
{
    m_name.clear();
    m_image = QImage();
    update();
    emit notify(IMG_PICTURE_REMOVED);
}

void CBImageWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_image.isNull())
        return;
    // In a 100x60 window a 200x100 image becomes 96x48, drawn at (2, 6).
    const QImage scaled = m_image.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

void CBImageWnd::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* choose = menu.addAction(ZQRes(QStringLiteral("CTL_CHOOSE_PICTURE")));
    QAction* remove = menu.addAction(ZQRes(QStringLiteral("CTL_REMOVE_PICTURE")));
    remove->setEnabled(!m_name.isEmpty());
    QAction* chosen = menu.exec(e->globalPos());
    if (chosen == choose)
        ChoosePicture();
    else if (chosen == remove)
        RemovePicture();
}

void CBImageWnd::mouseDoubleClickEvent(QMouseEvent*) { ChoosePicture(); }
