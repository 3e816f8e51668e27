/*
 * Asks for a save path and completes its extension, shows local HTML pages whose clicked links are
 * only reported, and shows a window while long work runs. The page control uses ZQLinkFileName()
 * to pass on a link's last part beside the link. The progress window runs the event loop itself
 * after each change, because the work it reports on keeps the thread from doing so.
 */
#include "VxTool.h"

#include "ZQUi.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>

QString GetSaveFileNameEx(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExt,
                          const QString& dir)
{
    QString path = ZQUi().GetSaveFileName(parent, title, dir, filter);
    if (path.isEmpty())
        return path;
    QString ext = defaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext = ext.mid(1);
    // With defaultExt "csv", "report" becomes "report.csv", while "report.v2" stays, as "v2"
    // counts as its extension.
    if (!ext.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + ext;
    return path;
}

QString ZQLinkFileName(const QString& target)
{
    QString t = target;
    const int q = t.indexOf(QLatin1Char('?'));
    // The query is cut first because it may hold slashes: "a/b.htm?x=c/d" gives "b.htm".
    if (q >= 0)
        t = t.left(q);
    const int cut = std::max(t.lastIndexOf(QLatin1Char('/')), t.lastIndexOf(QLatin1Char('\\')));
    // Without a separator cut is -1, and mid(0) gives the whole text.
    return t.mid(cut + 1);
}

CZQHtmlCtrl::CZQHtmlCtrl(QWidget* parent) : QTextBrowser(parent)
{
    // Keeps the browser from loading a clicked link; anchorClicked still comes and leads to
    // onAnchor().
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CZQHtmlCtrl::onAnchor);
}

bool CZQHtmlCtrl::OpenPage(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) {
        clear();
        m_page.clear();
        return false;
    }
    // Relative links and pictures are found next to the page.
    setSearchPaths({QFileInfo(p).absolutePath()});
    // UTF-8 is tried first. Bytes that are not valid UTF-8 set hasError() during the conversion,
    // and the same data is then read in the system's 8-bit encoding.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QByteArray data = f.readAll();
    QString html = utf8(data);
    if (utf8.hasError())
        html = QString::fromLocal8Bit(data);
    document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath()));
    setHtml(html);
    m_page = p;
    return true;
}

void CZQHtmlCtrl::onAnchor(const QUrl& url)
{
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
    emit linkClicked(target, ZQLinkFileName(target));
}

CShowAction::CShowAction(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(ZQUiCaption());
    auto* lay = new QVBoxLayout(this);
    m_label = new QLabel(text, this);
    m_label->setMinimumWidth(320);
    m_label->setWordWrap(true);
    m_bar = new QProgressBar(this);
    // A range of 0..0 makes the bar show activity without a share done; Progress() recognises it
    // by the maximum of 0 and gives -1.
    m_bar->setRange(0, 0);
    lay->addWidget(m_label);
    lay->addWidget(m_bar);
    show();
    // Paints the window before the work begins. User input stays queued, so no click can start
    // something else in the middle of the work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CShowAction::~CShowAction() = default;

void CShowAction::SetText(const QString& text)
{
    m_label->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString CShowAction::Text() const { return m_label->text(); }

void CShowAction::SetProgress(int percent)
{
    if (percent < 0) {
        m_bar->setRange(0, 0);
    } else {
        // Sets the range again, as the bar may have been in the state of unknown length. A percent
        // of 150 is shown as 100.
        m_bar->setRange(0, 100);
        m_bar->setValue(std::min(percent, 100));
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int CShowAction::Progress() const { return m_bar->maximum() == 0 ? -1 : m_bar->value(); }

void CShowAction::Close() { close(); }
