#pragma once
// A small browser view: shows the address handed to it in the application's
// parameter text (command 101), with back (514) and forward (515). Local pages
// are shown in the view; a web address is shown as a link that opens in the
// user's own web browser. Only http, https and local files are followed.

#include <QStringList>
#include <functional>
#include <QUrl>

#include "CBaseFormView.h"
#include "zq_reports_export.h"

class QTextBrowser;

class ZQ_REPORTS_EXPORT CBHtmlView : public CMyBaseFormView {
    Q_OBJECT
public:
    explicit CBHtmlView(QWidget* parent = nullptr);

    enum { ID_NAVIGATE = 101, ID_GOBACK = 514, ID_GOFORWARD = 515, IDC_BROWSER = 1000 };

    // The commands the view answers; false for any other id.
    bool OnCommand(quint32 id);

    // Shows an address; false (and the page unchanged) when it is not one the
    // view follows.
    bool Navigate2(const QString& address);
    void GoBack();
    void GoForward();

    // The address shown, empty before the first navigation.
    QString LocationURL() const;
    QTextBrowser* Browser() const { return m_browser; }
    // Opens a web address outside the program; tests replace it.
    static void SetExternalOpener(std::function<bool(const QUrl&)> opener);

private:
    void showUrl(const QUrl& url);
    QTextBrowser* m_browser = nullptr;
    QList<QUrl> m_history;
    int m_pos = -1;
};

// The address an entered text stands for ("www.x.com" is http://www.x.com);
// an invalid URL when it is neither http(s) nor an existing local file.
ZQ_REPORTS_EXPORT QUrl ZQBrowserAddress(const QString& text);
