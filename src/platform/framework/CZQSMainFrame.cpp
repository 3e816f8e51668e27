#include "CZQSMainFrame.h"

#include "CMyBaseDBFormView.h"
#include "CZQSWinApp.h"
#include "ZQTextSwitch.h"

#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QStatusBar>

// --- view factory ------------------------------------------------------------------------

static QHash<QString, ZQViewCreator>& viewCreators()
{
    static QHash<QString, ZQViewCreator> creators;
    return creators;
}

bool ZQViewFactory::Register(const QString& className, ZQViewCreator creator)
{
    if (className.isEmpty() || !creator)
        return false;
    viewCreators().insert(className, std::move(creator));
    return true;
}

bool ZQViewFactory::Has(const QString& className) { return viewCreators().contains(className); }

QWidget* ZQViewFactory::Create(const QString& className)
{
    const auto it = viewCreators().constFind(className);
    return it == viewCreators().constEnd() ? nullptr : (*it)();
}

ZQViewCreator ZQViewFactory::Creator(const QString& className) { return viewCreators().value(className); }

void ZQViewFactory::Unregister(const QString& className) { viewCreators().remove(className); }

QStringList ZQViewFactory::Names()
{
    QStringList n = viewCreators().keys();
    n.sort();
    return n;
}

// --- child frame -------------------------------------------------------------------------

CZQSChildFrame::CZQSChildFrame(CZQDocTemplate* t, const QString& viewClass, QWidget* parent)
    : QMdiSubWindow(parent), m_doc(new CZQSDoc(t)), m_viewClass(viewClass)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CZQSChildFrame::~CZQSChildFrame() { delete m_doc; }

namespace {
// The child window passes its close on to its widget only; a view inside a
// scroll area is asked here, so that it can still keep unsaved changes.
class ScrolledViewClose : public QObject {
public:
    ScrolledViewClose(QMdiSubWindow* frame, QWidget* view) : QObject(frame), m_view(view) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Close || !m_view || m_view->close())
            return false;
        e->ignore();
        return true;
    }

private:
    QPointer<QWidget> m_view;
};
} // namespace

// --- main frame --------------------------------------------------------------------------

CZQSMainFrame::CZQSMainFrame(QWidget* parent) : QMainWindow(parent) {}

CZQSMainFrame::~CZQSMainFrame()
{
    ZQApp().SetJobsFinishedHandler({});
    if (ZQApp().MainFrame() == this)
        ZQApp().SetMainFrame(nullptr);
}

bool CZQSMainFrame::OnCreate()
{
    if (m_created)
        return true;
    m_mdi = new QMdiArea(this);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    m_status = new QLabel(this);
    statusBar()->addWidget(m_status, 1);
    setWindowTitle(ZQApp().AppTitle);
    ZQApp().SetJobsFinishedHandler([this]() {
        if (m_closePending) {
            m_closePending = false;
            close();
        }
    });
    m_created = true;
    return true;
}

QList<CZQSChildFrame*> CZQSMainFrame::ChildFrames() const
{
    QList<CZQSChildFrame*> out;
    if (!m_mdi)
        return out;
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (auto* f = qobject_cast<CZQSChildFrame*>(w))
            out << f;
    return out;
}

CZQSChildFrame* CZQSMainFrame::ActiveChildFrame() const
{
    return m_mdi ? qobject_cast<CZQSChildFrame*>(m_mdi->activeSubWindow()) : nullptr;
}

int CZQSMainFrame::ShowCurFilterRecord()
{
    CZQSChildFrame* f = ActiveChildFrame();
    if (!f && m_mdi && !m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder).isEmpty())
        f = qobject_cast<CZQSChildFrame*>(m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder).last());
    auto* form = f ? qobject_cast<CMyBaseDBFormView*>(f->GetActiveView()) : nullptr;
    // The views that hand a document on put the same text into the parameter
    // string; it stands in when no current filter was handed.
    const QString filter = REPComm_CurFilter().isEmpty() ? ZQApp().ParamString : REPComm_CurFilter();
    return form ? form->ShowRecordOf(filter) : 0;
}

CZQSChildFrame* CZQSMainFrame::CreateOrActivateFrame(CZQDocTemplate* t, const QString& viewClass, const QString& title)
{
    if (!m_mdi)
        OnCreate();
    // Two templates may share a view class (one form opened in two modes); each
    // command reaches the window of its own template.
    for (CZQSChildFrame* f : ChildFrames()) {
        if (f->ViewClass() == viewClass && f->GetDocument()->GetDocTemplate() == t) {
            const QVariant bound = f->GetActiveView() ? f->GetActiveView()->property(kZQOpenedByCommand) : QVariant();
            if (bound.isValid() && bound.toInt() != ZQApp().CurrentCommandId)
                continue;
            if (f->isMinimized())
                f->showNormal();
            m_mdi->setActiveSubWindow(f);
            return f;
        }
    }
    QWidget* view = ZQViewFactory::Create(viewClass);
    if (!view)
        return nullptr;
    // A view with a start-up choice (Q_INVOKABLE bool OnCreateView()) is not
    // opened when the user cancels it.
    bool opened = true;
    if (view->metaObject()->indexOfMethod("OnCreateView()") >= 0)
        QMetaObject::invokeMethod(view, "OnCreateView", Qt::DirectConnection, Q_RETURN_ARG(bool, opened));
    if (!opened) {
        delete view;
        return nullptr;
    }
    auto* frame = new CZQSChildFrame(t, viewClass);
    frame->SetView(view);
    // A view larger than the window's work area scrolls inside its child window,
    // so that no field or button lies out of reach on a small screen.
    const QSize area = m_mdi->viewport()->size();
    const QSize border(16, 40); // the child window's frame and title bar
    const QSize need = view->minimumSizeHint().expandedTo(view->minimumSize());
    if (need.width() > area.width() - border.width() || need.height() > area.height() - border.height()) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("ZQViewScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(view);
        frame->setWidget(scroll);
        frame->installEventFilter(new ScrolledViewClose(frame, view));
    } else {
        frame->setWidget(view);
    }
    if (!title.isEmpty())
        frame->GetDocument()->SetTitle(title);
    const QString caption = title.isEmpty() ? view->windowTitle() : title;
    frame->setWindowTitle(caption.isEmpty() ? viewClass : caption);
    m_mdi->addSubWindow(frame);
    frame->show();
    // Never larger than the work area.
    const QSize fit = frame->size().boundedTo(area);
    if (fit != frame->size())
        frame->resize(fit);
    if (!m_mdi->viewport()->rect().contains(frame->geometry()))
        frame->move(0, 0);
    m_mdi->setActiveSubWindow(frame);
    return frame;
}

void CZQSMainFrame::CloseAllWindows()
{
    if (m_mdi)
        m_mdi->closeAllSubWindows();
}

void CZQSMainFrame::SetStatusBarText(const QString& text)
{
    if (m_status)
        m_status->setText(text);
}

QString CZQSMainFrame::StatusBarText() const { return m_status ? m_status->text() : QString(); }

void CZQSMainFrame::SetShortcutBar(QWidget* bar) { m_shortcutBar = bar; }

void CZQSMainFrame::SetStartPage(QWidget* page) { m_startPage = page; }

void CZQSMainFrame::OnLanguageChanged(int from, int to)
{
    RetranslateMenu();
    const ZQTextSwitch texts(from ? ZQTexts::English : ZQTexts::Thai, to ? ZQTexts::English : ZQTexts::Thai);
    for (CZQSChildFrame* child : ChildFrames())
        texts.Apply(child);
}

void CZQSMainFrame::ShowStartPage()
{
    if (m_startPage)
        m_startPage->show();
}

void CZQSMainFrame::closeEvent(QCloseEvent* e)
{
    ZQApp().SetStatusBarText(ZQApp().GetMyRes(QStringLiteral("JOB_RUNNING_WAIT")));
    if (ZQApp().JobRunning() > 0) {
        // Closed again, by the application, when the last job ends.
        m_closePending = true;
        e->ignore();
        return;
    }
    m_closePending = false;
    CloseAllWindows();
    // A window whose user chose to keep unsaved changes keeps the program open.
    if (m_mdi)
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            if (!w->isHidden()) {
                e->ignore();
                return;
            }
    QMainWindow::closeEvent(e);
}
