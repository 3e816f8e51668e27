/*
 * Shows local pages in a text browser and turns web addresses into links for an outside browser.
 * Typed addresses, commands and clicks on local links all go through Navigate2, which checks the
 * address, records it in the history and displays it. Back and forward only move the position
 * within that history and display the entry again.
 */
#include "CBHtmlView.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

std::function<bool(const QUrl&)>& externalOpener()
{
    // One opener is shared by all views in the process, so replacing it affects views that are
    // already open.
    static std::function<bool(const QUrl&)> f = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return f;
}

bool isWeb(const QUrl& u)
{
    return u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https");
}

} // namespace

QUrl ZQBrowserAddress(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Files are tried first because fromUserInput could read a bare name such as "report.html" as
    // a web host.
    if (QFileInfo(t).isFile())
        return QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
    const QUrl u = QUrl::fromUserInput(t);
    if (!u.isValid())
        return {};
    if (isWeb(u) && !u.host().isEmpty())
        return u;
    if (u.isLocalFile() && QFileInfo(u.toLocalFile()).isFile())
        return u;
    return {};
}

CBHtmlView::CBHtmlView(QWidget* parent) : CMyBaseFormView(0, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("BROWSER_TITLE")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = RegisterControlT(IDC_BROWSER, new QTextBrowser(this));
    // The browser must not follow links itself, or its page would change without an entry in
    // m_history.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A relative link is resolved against the current entry: "c.html" on /a/b.html becomes
        // /a/c.html.
        const QUrl u = url.isRelative() && m_pos >= 0 ? m_history.at(m_pos).resolved(url) : url;
        if (isWeb(u))
            externalOpener()(u);
        else
            Navigate2(u.toString());
    });
    layout->addWidget(m_browser);
}

void CBHtmlView::SetExternalOpener(std::function<bool(const QUrl&)> opener)
{
    // An empty function restores the desktop's own opener.
    externalOpener() = opener ? std::move(opener)
                              : [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

bool CBHtmlView::OnCommand(quint32 id)
{
    switch (id) {
    case ID_NAVIGATE:
        Navigate2(ZQApp().ParamString);
        return true;
    case ID_GOBACK:
        GoBack();
        return true;
    case ID_GOFORWARD:
        GoForward();
        return true;
    default:
        return false;
    }
}

bool CBHtmlView::Navigate2(const QString& address)
{
    const QUrl u = ZQBrowserAddress(address);
    if (!u.isValid()) {
        AfxMessageBox(ZQRes(QStringLiteral("BROWSER_BAD_ADDRESS")).arg(address), MB_ICONEXCLAMATION);
        return false;
    }
    // Going somewhere new drops the forward entries. With three entries and m_pos at 0, two are
    // removed, the new one is appended and m_pos becomes 1.
    while (m_history.size() > m_pos + 1)
        m_history.removeLast();
    m_history.append(u);
    m_pos = int(m_history.size()) - 1;
    showUrl(u);
    return true;
}

void CBHtmlView::GoBack()
{
    // The position moves before the page is shown; at the oldest entry nothing happens.
    if (m_pos > 0)
        showUrl(m_history.at(--m_pos));
}

void CBHtmlView::GoForward()
{
    if (m_pos + 1 < m_history.size())
        showUrl(m_history.at(++m_pos));
}

QString CBHtmlView::LocationURL() const { return m_pos >= 0 ? m_history.at(m_pos).toString() : QString(); }

void CBHtmlView::showUrl(const QUrl& url)
{
    if (url.isLocalFile()) {
        m_browser->setSource(url);
        return;
    }
    // The view does not fetch from the network: it offers the address as a link.
    const QString shown = url.toString().toHtmlEscaped();
    const QString href = QString::fromLatin1(url.toEncoded()).toHtmlEscaped();
    // The three texts go into one arg() call because encoded addresses contain percent signs: in
    // chained calls a "%2F" could be taken for a placeholder.
    m_browser->setHtml(QStringLiteral("<p>%1</p><p><a href=\"%2\">%3</a></p>")
                           .arg(ZQRes(QStringLiteral("BROWSER_OPEN_OUTSIDE")).toHtmlEscaped(), href, shown));
}

ZQ_REGISTER_VIEW(CBHtmlView);
