/*
 * Works out where an item's note file lies and hands note and media files to a program on the
 * user's machine. The openers are function objects returned by reference, so assigning to one
 * replaces it for the whole process. Neither opener looks at the file first; the path goes on as
 * given.
 */
#include "ZQItemFiles.h"

#include "CZQSWinApp.h"
#include "ZQRegistry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString ZQItemNoteFilePath(const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return QString();
    QString name;
    // Dots and separators are replaced too: "A/B.1" gives "A_B_1.txt". Letters of any script are
    // kept.
    for (const QChar ch : c)
        name += ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_') ? ch : QLatin1Char('_');
    QString install = ZQRegGetValue(QStringLiteral("ZQ5InstallFolder")).toString().trimmed();
    if (install.isEmpty())
        install = ZQApp().GetDataFolder();
    const QString folder = QDir::cleanPath(install + QStringLiteral("/Text"));
    return folder + QLatin1Char('/') + name + QStringLiteral(".txt");
}

ZQTextFileOpener& ZQItemTextOpener()
{
    static ZQTextFileOpener f = [](const QString& path) {
        const QString editor = ZQRegGetValue(QStringLiteral("TextEditor")).toString().trimmed();
        // The whole value is the program's path, spaces included; arguments written into it would
        // not be split off.
        if (!editor.isEmpty())
            return QProcess::startDetached(editor, {path});
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return f;
}

bool ZQIsMediaFile(const QString& path)
{
    static const QStringList kinds = {QStringLiteral("avi"), QStringLiteral("mpg"), QStringLiteral("mpeg"),
                                      QStringLiteral("mp4"), QStringLiteral("wmv"), QStringLiteral("mov"),
                                      QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("mp3"),
                                      QStringLiteral("wav"), QStringLiteral("wma"), QStringLiteral("ogg")};
    // Only the part after the last dot counts, in any case: "clip.old.MP4" gives "mp4".
    return kinds.contains(QFileInfo(path.trimmed()).suffix().toLower());
}

ZQTextFileOpener& ZQItemMediaOpener()
{
    static ZQTextFileOpener f = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return f;
}
