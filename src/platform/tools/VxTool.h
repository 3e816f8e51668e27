#pragma once
// Small tool-library helpers: the save-file dialog with a default extension,
// the HTML control of the start page and a progress window for long work.

#include <QString>
#include <QTextBrowser>
#include <QWidget>

#include "zq_tools_export.h"

class QLabel;
class QProgressBar;

// Asks for a file to write through the UI gateway; a name typed without an
// extension gets defaultExt. Empty when cancelled. (The real gateway's dialog
// asks before an existing file is overwritten.)
ZQ_TOOLS_EXPORT QString GetSaveFileNameEx(QWidget* parent, const QString& title, const QString& filter,
                          const QString& defaultExt = QString(), const QString& dir = QString());

// The file name part of a link target: the text after its last '/' or '\'.
ZQ_TOOLS_EXPORT QString ZQLinkFileName(const QString& target);

// A local HTML page that does not follow its links itself: a clicked link is
// reported by linkClicked, and the owner decides what to show or run.
class ZQ_TOOLS_EXPORT CZQHtmlCtrl : public QTextBrowser {
    Q_OBJECT
public:
    explicit CZQHtmlCtrl(QWidget* parent = nullptr);
    // Shows a local HTML file (a path written with backslashes is taken with
    // slashes); false, and an empty page, when it cannot be read.
    bool OpenPage(const QString& path);
    QString CurrentPage() const { return m_page; }

signals:
    // target: the link as written; fileName: its last part (ZQLinkFileName).
    void linkClicked(const QString& target, const QString& fileName);

private:
    void onAnchor(const QUrl& url);
    QString m_page;
};

// A small window that tells the user what long work is doing. It shows when
// made and closes with Close() or when destroyed.
class ZQ_TOOLS_EXPORT CShowAction : public QWidget {
    Q_OBJECT
public:
    explicit CShowAction(const QString& text, QWidget* parent = nullptr);
    ~CShowAction() override;
    void SetText(const QString& text);
    QString Text() const;
    // 0..100 shows the share done; a negative value shows work of unknown length.
    void SetProgress(int percent);
    int Progress() const;
    void Close();

private:
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
};
