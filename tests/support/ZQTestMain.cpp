// The main of every test program: a QApplication on the offscreen platform,
// so that widget tests run without a display, and a UI gateway that never
// waits: a question nobody scripted an answer for fails the running test at
// once, with the question's text, and is answered with cancel.
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQRegistry.h"
#include "ZQTestDb.h"
#include "ZQTestModal.h"
#include "ZQUi.h"
#include "ZQUiUnanswered.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

void failUnanswered(const QString& what)
{
    ADD_FAILURE() << what.toStdString()
                  << "\n(queue the answer on a ZQScriptedUi before the code under test asks)";
}

// Installed for the whole run beneath every ZQScriptedUi: a test that set up
// no scripted answers gets none, not even for a plain notice.
class ZQUnscriptedUi : public ZQUiGateway {
public:
    int MessageBox(QWidget*, const QString& text, const QString&, int type) override
    {
        ZQReportUnanswered(QStringLiteral("message box with no scripted gateway: ") + text);
        switch (type & 0x0f) {
        case MB_OK: return IDOK;
        case MB_YESNO: return IDNO;
        default: return IDCANCEL;
        }
    }
    bool GetText(QWidget*, const QString&, const QString& label, QString&, bool) override
    {
        ZQReportUnanswered(QStringLiteral("text input with no scripted gateway: ") + label);
        return false;
    }
    QString GetOpenFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        ZQReportUnanswered(QStringLiteral("open dialog with no scripted gateway: ") + caption);
        return QString();
    }
    QString GetSaveFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        ZQReportUnanswered(QStringLiteral("save dialog with no scripted gateway: ") + caption);
        return QString();
    }
    QString GetExistingDirectory(QWidget*, const QString& caption, const QString&) override
    {
        ZQReportUnanswered(QStringLiteral("folder dialog with no scripted gateway: ") + caption);
        return QString();
    }
    int DoModal(QDialog* dialog) override
    {
        ZQReportUnanswered(QStringLiteral("dialog with no scripted gateway: %1 \"%2\"")
                               .arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle()));
        return IDCANCEL;
    }
};

QList<QByteArray>& drivenModals()
{
    static QList<QByteArray> classes;
    return classes;
}

// A dialog run with exec() past the gateway would wait for a click that never
// comes: fail the test and reject the dialog from inside its own event loop,
// unless the test drives dialogs of its class itself (ZQDrivenModal).
class ZQModalGuard : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && dialog->testAttribute(Qt::WA_ShowModal)
                && !ZQDrivenModal::Driven(dialog->metaObject()->className())) {
                ADD_FAILURE() << "modal dialog run past the UI gateway: "
                              << dialog->metaObject()->className() << " \"" << dialog->windowTitle().toStdString()
                              << "\"";
                QPointer<QDialog> d(dialog);
                QTimer::singleShot(0, dialog, [d] {
                    if (d)
                        d->reject();
                });
            }
        }
        return false;
    }
};

// A program that asks for a screen of its own (ZQ_TEST_SCREEN=1366x768, as the
// window tests do: the clerk's smallest screen) gets one screen of that size
// from the offscreen platform instead of its square default, so that dialogs
// are placed and judged on the screen the tests size the main window to.
void useTestScreen(const QTemporaryDir& dir)
{
    const QString size = qEnvironmentVariable("ZQ_TEST_SCREEN");
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (size.isEmpty() || platform != QLatin1String("offscreen") || !dir.isValid())
        return;
    const int width = size.section(QLatin1Char('x'), 0, 0).toInt();
    const int height = size.section(QLatin1Char('x'), 1, 1).toInt();
    if (width <= 0 || height <= 0)
        return;
    const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("test")},
                             {QStringLiteral("x"), 0},
                             {QStringLiteral("y"), 0},
                             {QStringLiteral("width"), width},
                             {QStringLiteral("height"), height},
                             {QStringLiteral("logicalDpi"), 96},
                             {QStringLiteral("logicalBaseDpi"), 96},
                             {QStringLiteral("dpr"), 1.0}};
    const QJsonObject config{{QStringLiteral("synchronousWindowSystemEvents"), false},
                             {QStringLiteral("windowFrameMargins"), true},
                             {QStringLiteral("screens"), QJsonArray{screen}}};
    QFile file(dir.filePath(QStringLiteral("screen.json")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(config).toJson());
    file.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName(QStringLiteral("offscreen:configfile=") + file.fileName()));
}

// Each test starts as in a program of its own: test programs run side by side
// and must not see one another's settings, nor the user's, and the cases a
// process runs one after another (a suite, as CTest runs it) must not see
// what those before them set. Each gets a settings folder of its own, and the
// data folder, registry file and connection settings file a test may have
// pointed elsewhere are the program's defaults again.
class ZQFreshSettings : public ::testing::EmptyTestEventListener {
public:
    ZQFreshSettings() { renew(); }
    void OnTestStart(const ::testing::TestInfo&) override { renew(); }

private:
    void renew()
    {
        ZQSetDataFolder(QString());
        ZQRegUseFile(QString());
        CQConnectionConfig::SetFile(QString());
        m_dir = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace

ZQDrivenModal::ZQDrivenModal(const char* className) : m_className(className) { drivenModals().append(m_className); }
ZQDrivenModal::~ZQDrivenModal() { drivenModals().removeOne(m_className); }
bool ZQDrivenModal::Driven(const char* className) { return drivenModals().contains(QByteArray(className)); }

int main(int argc, char** argv)
{
    ZQTestUseMemoryTempFolder();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir screenDir;
    useTestScreen(screenDir);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // (The listeners list owns it.)
    ::testing::UnitTest::GetInstance()->listeners().Append(new ZQFreshSettings);

    ZQUnscriptedUi unscripted;
    ZQSetUi(&unscripted);
    ZQSetUnansweredHandler(failUnanswered);
    ZQModalGuard guard;
    app.installEventFilter(&guard);

    const int rc = RUN_ALL_TESTS();
    ZQSetUnansweredHandler(nullptr);
    ZQSetUi(nullptr);
    return rc;
}
