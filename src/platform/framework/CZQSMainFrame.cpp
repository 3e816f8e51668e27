#include "CZQSMainFrame.h"

#include "CMyBaseDBFormView.h"
#include "CZQSWinApp.h"
#include "ZQGridFit.h"
#include "ZQTextSwitch.h"

#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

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

// Forgets what the view's layouts measured before, while its controls were
// still being filled in (a control not yet shown does not tell its layout
// that it changed).
static void ZQRemeasure(QWidget* view)
{
    for (QLayout* l : view->findChildren<QLayout*>())
        l->invalidate();
    if (QLayout* l = view->layout())
        l->invalidate();
}

// The least size at which a view still shows every control: what its layout
// needs, or, for a view that places its controls itself, room for all of them.
static QSize ZQViewLeastSize(QWidget* view)
{
    QSize least = view->minimumSizeHint();
    if (!least.isValid())
        least = QSize(view->childrenRect().right() + 1, view->childrenRect().bottom() + 1);
    return least.expandedTo(view->minimumSize());
}

// The size a view asks for: every field at its natural width.
static QSize ZQViewWantedSize(QWidget* view)
{
    const QSize want = view->sizeHint();
    return want.isValid() ? want.expandedTo(ZQViewLeastSize(view)) : ZQViewLeastSize(view) + QSize(10, 10);
}

// What a child window adds around its view: its frame and title bar.
static QSize ZQChildFrameBorder(QMdiSubWindow* frame, QWidget* view)
{
    const QSize hint = view->sizeHint();
    return hint.isValid() ? frame->sizeHint() - hint : QSize(16, 40);
}

// Grows a child window, never past the work area, to what its view asks for
// (wanted: every field at its natural width; else: every control whole), its
// frame, title bar and scroll bars measured as they stand.
static void ZQFitFrameToView(QMdiSubWindow* frame, QWidget* view, bool wanted, bool remeasure = true)
{
    QMdiArea* mdi = frame->mdiArea();
    QWidget* inside = frame->widget();
    if (!mdi || !inside || frame->isMaximized() || frame->isMinimized())
        return;
    if (remeasure)
        ZQRemeasure(view);
    QSize chrome = frame->size() - inside->size();
    // A view that scrolls inside its window: room for the scroll bars shown.
    if (auto* scroll = qobject_cast<QScrollArea*>(inside); scroll && scroll->widget() == view) {
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        chrome += QSize(scroll->verticalScrollBar()->isVisible() ? bar : 0, scroll->horizontalScrollBar()->isVisible() ? bar : 0);
    } else if (inside != view) {
        return;
    }
    const QSize need = (wanted ? ZQViewWantedSize(view) : ZQViewLeastSize(view)) + chrome;
    const QSize fitted = frame->size().expandedTo(need).boundedTo(mdi->viewport()->size().expandedTo(frame->size()));
    if (fitted != frame->size())
        frame->resize(fitted);
    if (!mdi->viewport()->rect().contains(frame->geometry()))
        frame->move(0, 0);
}

namespace {
// A view whose controls ask for more room after its window opened (a status
// filled in, a caption changed) gets it: its window grows so that nothing in
// it is cut.
class ViewGrowth : public QObject {
public:
    ViewGrowth(QMdiSubWindow* frame, QWidget* view) : QObject(frame), m_frame(frame), m_view(view) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest && !m_pending) {
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] {
                m_pending = false;
                // The layout that asked has measured itself already; measuring
                // it again would ask again, and the window would be laid out
                // without end.
                if (m_frame && m_view && m_frame->isVisible())
                    ZQFitFrameToView(m_frame, m_view, false, false);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> m_frame;
    QPointer<QWidget> m_view;
    bool m_pending = false;
};
} // namespace

// --- main frame --------------------------------------------------------------------------

CZQSMainFrame::CZQSMainFrame(QWidget* parent) : QMainWindow(parent) {}

CZQSMainFrame::~CZQSMainFrame()
{
    ZQApp().SetJobsFinishedHandler({});
    if (ZQApp().MainFrame() == this)
        ZQApp().SetMainFrame(nullptr);
    // The child windows go after this frame's members: the one whose text the
    // status line shows finds no owner left to take it back from.
    m_statusOwner = nullptr;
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
    frame->setWidget(view);
    // The window opens at the size its view asks for, every field at its
    // natural width, and never larger than the work area. A view that does
    // not fit even at its least size scrolls inside its window, so that no
    // field or button lies out of reach on a small screen.
    const QSize area = m_mdi->viewport()->size();
    ZQRemeasure(view);
    const QSize least = ZQViewLeastSize(view);
    const QSize border = ZQChildFrameBorder(frame, view);
    QSize extra = border;
    const bool tooWide = least.width() + border.width() > area.width();
    const bool tooHigh = least.height() + border.height() > area.height();
    if (tooWide || tooHigh) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("ZQViewScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        frame->setWidget(scroll);
        scroll->setWidget(view);
        frame->installEventFilter(new ScrolledViewClose(frame, view));
        // Room for the scroll bar across the side that scrolls.
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        if (tooHigh)
            extra.rwidth() += bar;
        if (tooWide)
            extra.rheight() += bar;
    }
    if (!title.isEmpty())
        frame->GetDocument()->SetTitle(title);
    const QString caption = title.isEmpty() ? view->windowTitle() : title;
    frame->setWindowTitle(caption.isEmpty() ? viewClass : caption);
    frame->resize((ZQViewWantedSize(view) + extra).boundedTo(area));
    m_mdi->addSubWindow(frame);
    frame->show();
    // Filled when first shown (lists, captions of the user's settings), a
    // view may ask for more room than before.
    // Shown, the window's frame and title bar are measured as they stand.
    ZQRemeasure(view);
    const QSize chrome = frame->widget() ? frame->size() - frame->widget()->size() : border;
    const QSize filled = (ZQViewWantedSize(view) + extra - border + chrome).boundedTo(area);
    if (filled.width() > frame->width() || filled.height() > frame->height())
        frame->resize(frame->size().expandedTo(filled));
    if (!m_mdi->viewport()->rect().contains(frame->geometry()))
        frame->move(0, 0);
    // And later again (a status filled in, a caption changed).
    if (frame->widget() == view) {
        auto* growth = new ViewGrowth(frame, view);
        view->installEventFilter(growth);
        frame->installEventFilter(growth);
    }
    m_mdi->setActiveSubWindow(frame);
    return frame;
}

bool CZQSMainFrame::CloseAllWindows()
{
    if (!m_mdi)
        return true;
    m_mdi->closeAllSubWindows();
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (!w->isHidden())
            return false;
    return true;
}

void CZQSMainFrame::SetStatusBarText(const QString& text)
{
    QMdiSubWindow* owner = m_mdi ? m_mdi->activeSubWindow() : nullptr;
    if (!owner) {
        SetProgramStatusText(text);
        return;
    }
    // Two findings of one step (a free line not added and a bill promotion
    // not applied) are both the clerk's to read: the later joins the earlier.
    if (text.isEmpty() || !m_statusStep || m_statusOwner != owner)
        m_statusParts.clear();
    if (!text.isEmpty() && !m_statusParts.contains(text))
        m_statusParts.append(text);
    m_statusOwner = owner;
    if (!m_statusStep && !text.isEmpty()) {
        m_statusStep = true;
        QTimer::singleShot(0, this, [this] { m_statusStep = false; });
    }
    showStatusParts();
    // Once for each window: when it goes, so does the text it put up last.
    if (!owner->property("zqStatusWatched").toBool()) {
        owner->setProperty("zqStatusWatched", true);
        connect(owner, &QObject::destroyed, this, [this](QObject* gone) {
            if (gone != m_statusOwner)
                return;
            m_statusOwner = nullptr;
            m_statusParts.clear();
            if (m_status)
                m_status->setText(m_programText);
        });
    }
}

void CZQSMainFrame::showStatusParts()
{
    if (m_status)
        m_status->setText(m_statusParts.join(QStringLiteral("  |  ")));
}

void CZQSMainFrame::ForgetWindowStatusText()
{
    if (!m_statusOwner || !m_mdi || m_statusOwner != m_mdi->activeSubWindow())
        return;
    m_statusOwner = nullptr;
    m_statusParts.clear();
    if (m_status)
        m_status->setText(m_programText);
}

void CZQSMainFrame::SetProgramStatusText(const QString& text)
{
    m_programText = text;
    m_statusOwner = nullptr;
    m_statusParts.clear();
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
    // Captions of the other language take other widths: each window re-fits
    // its columns and its size to them as it did on opening.
    for (CZQSChildFrame* child : ChildFrames()) {
        texts.Apply(child);
        if (QWidget* view = child->GetActiveView()) {
            ZQKeepHeadersWhole(view);
            ZQFitFrameToView(child, view, true);
            // Again once the captions' own layouts (tabs, pages) took the new texts.
            QMetaObject::invokeMethod(child, [child, view = QPointer<QWidget>(view)] {
                if (view)
                    ZQFitFrameToView(child, view, true);
            }, Qt::QueuedConnection);
        }
    }
    // The status line says its last word in the language chosen; a word made
    // of parts no text holds as a whole is dropped rather than left in the
    // other language.
    if (m_statusOwner && !m_statusParts.isEmpty()) {
        QStringList now;
        for (const QString& part : std::as_const(m_statusParts)) {
            const QString mapped = texts.Map(part);
            if (mapped != part)
                now.append(mapped);
        }
        m_statusParts = now;
        showStatusParts();
    } else if (m_status && !m_status->text().isEmpty()) {
        const QString now = texts.Map(m_status->text());
        m_status->setText(now != m_status->text() ? now : QString());
    }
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
    // A window whose user chose to keep unsaved changes keeps the program open.
    if (!CloseAllWindows()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}
