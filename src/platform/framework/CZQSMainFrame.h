#pragma once
// The main window, its child windows and the document templates that make them.
//
// A view class registers itself by name in its .cpp:
//     ZQ_REGISTER_VIEW(CBILLFrmBilling)
// and the main frame opens it with
//     frame->CreateOrActivateFrame(ZQApp().FindDocTemplate("CBILLFrmBilling"), "CBILLFrmBilling");

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>
#include <functional>

#include "zq_framework_export.h"

class QMdiArea;
class QLabel;
class CZQSDoc;

// --- the view factory, keyed by class name -------------------------------------------
using ZQViewCreator = std::function<QWidget*()>;
class ZQ_FRAMEWORK_EXPORT ZQViewFactory {
public:
    // True when registered (a second registration of a name replaces the first).
    static bool Register(const QString& className, ZQViewCreator creator);
    static bool Has(const QString& className);
    static QWidget* Create(const QString& className); // nullptr when unknown
    // The creator registered under a name (empty when none), and its removal:
    // lets a caller put a stand-in in place for a while and restore the original.
    static ZQViewCreator Creator(const QString& className);
    static void Unregister(const QString& className);
    static QStringList Names();
};
#define ZQ_REGISTER_VIEW(ClassName)                                                              \
    static const bool zq_view_registered_##ClassName =                                           \
        ZQViewFactory::Register(QStringLiteral(#ClassName), []() -> QWidget* { return new ClassName; })

// --- templates ---------------------------------------------------------------------
// One template: the resource id, the document and child-frame classes and the view class.
class ZQ_FRAMEWORK_EXPORT CZQDocTemplate {
public:
    CZQDocTemplate(int resourceId, const QString& viewClass,
                   const QString& frameClass = QStringLiteral("CZQSChildFrame"))
        : m_resourceId(resourceId), m_viewClass(viewClass), m_frameClass(frameClass) {}
    int ResourceId() const { return m_resourceId; }
    QString ViewClass() const { return m_viewClass; }
    QString DocClass() const { return QStringLiteral("CZQSDoc"); }
    QString FrameClass() const { return m_frameClass; }

private:
    int m_resourceId;
    QString m_viewClass;
    QString m_frameClass;
};

// The document of a child window: the template it came from.
class ZQ_FRAMEWORK_EXPORT CZQSDoc {
public:
    explicit CZQSDoc(CZQDocTemplate* t) : m_template(t) {}
    CZQDocTemplate* GetDocTemplate() const { return m_template; }
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& t) { m_title = t; }

private:
    CZQDocTemplate* m_template;
    QString m_title;
};

// A child window: owns its document; its widget is the view, or a scroll area holding
// the view when the view is larger than the work area.
class ZQ_FRAMEWORK_EXPORT CZQSChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CZQSChildFrame(CZQDocTemplate* t, const QString& viewClass, QWidget* parent = nullptr);
    ~CZQSChildFrame() override;
    CZQSDoc* GetDocument() const { return m_doc; }
    QString ViewClass() const { return m_viewClass; }
    QWidget* GetActiveView() const { return m_view ? m_view : widget(); }
    void SetView(QWidget* view) { m_view = view; }

private:
    CZQSDoc* m_doc;
    QWidget* m_view = nullptr;
    QString m_viewClass;
};

// --- the main frame ------------------------------------------------------------------
// A view that serves several commands in one template sets this property to the
// command it was opened for; that command alone brings its window forward.
inline constexpr const char* kZQOpenedByCommand = "OpenedByCommand";

class ZQ_FRAMEWORK_EXPORT CZQSMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CZQSMainFrame(QWidget* parent = nullptr);
    ~CZQSMainFrame() override;

    // Builds the bars and the MDI area; false aborts the creation.
    virtual bool OnCreate();

    // Activates the open child window of this template and view class, else creates
    // document, child frame and view. nullptr when the view class is unknown.
    CZQSChildFrame* CreateOrActivateFrame(CZQDocTemplate* t, const QString& viewClass,
                                          const QString& title = QString());
    QMdiArea* MdiArea() const { return m_mdi; }
    QList<CZQSChildFrame*> ChildFrames() const;
    CZQSChildFrame* ActiveChildFrame() const;
    // Command 1353: the form of the active window shows the record that the
    // report library's current filter (REPComm_SetCurFilter), else the
    // parameter string, names; 1 when it did.
    int ShowCurFilterRecord();
    // Closes every child window, each asking about its unsaved changes; false
    // when one stays open because its user chose to keep them.
    bool CloseAllWindows();

    // A text put up while a child window is active is that window's: when
    // the window closes the status line shows the program's own text again
    // (the last one put up while no window was active, or by SetProgramStatusText).
    // The texts a window puts up in one step of its user's (one key, one cell
    // left, before the program waits again) stand side by side: a later one
    // does not hide an earlier; an empty text clears them.
    void SetStatusBarText(const QString& text);
    void SetProgramStatusText(const QString& text);
    // The active window's text taken off the status line (the program's own
    // shows again): the clerk moved on to another record.
    void ForgetWindowStatusText();
    QString StatusBarText() const;

    // The shortcut bar and the start page: the program fills them.
    QWidget* ShortcutBar() const { return m_shortcutBar; }
    void SetShortcutBar(QWidget* bar);
    QWidget* StartPage() const { return m_startPage; }
    void SetStartPage(QWidget* page);
    void SetHomePage(const QString& file) { m_homePage = file; }
    QString HomePage() const { return m_homePage; }
    virtual void ShowStartPage();
    // Puts the menu's texts in the current language; the program's frame knows its menu.
    virtual void RetranslateMenu() {}
    // The user switched the language (0 Thai, 1 English): the menu, and the
    // captions of every open child window and of the window itself, are put in
    // the new language at once. The program's frame adds its bars and pages.
    virtual void OnLanguageChanged(int from, int to);

    // A close waits while a job runs: the window stays until the last job ends.
    bool IsClosePending() const { return m_closePending; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QMdiArea* m_mdi = nullptr;
    QLabel* m_status = nullptr;
    // The window whose text the status line shows (only compared, never
    // used: it may be gone), and the program's own text.
    const QObject* m_statusOwner = nullptr;
    QString m_programText;
    // The texts the owner put up in the step now running, in order, and
    // whether a step is running (it ends when the program waits again).
    QStringList m_statusParts;
    bool m_statusStep = false;
    void showStatusParts();
    QWidget* m_shortcutBar = nullptr;
    QWidget* m_startPage = nullptr;
    QString m_homePage;
    bool m_closePending = false;
    bool m_created = false;
};
