// zq5acc: the program. Options:
//   --demo            create the demo company when no company is registered yet
//                     (its administrator password from ZQ_DEMO_PASSWORD, else generated)
//   --setup-only      prepare the local databases (and the demo company) and stop
//   --startup-check   build the main window with every template and command, then stop
//   --sample-documents FILE
//                     save the sample documents into the sample database FILE through
//                     the forms, on no screen (the program runs itself so when it
//                     builds the sample database), then stop
#include "CMainApp.h"
#include "CMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQDemoCompany.h"
#include "ZQLocalDb.h"
#include "ZQSampleData.h"
#include "ZQSampleDocuments.h"
#include "ZQTexts.h"
#include "ZQTextsDb.h"
#include "ZQUi.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // The run that saves the sample documents shows no window.
    bool documentsRun = false;
    for (int i = 1; i < argc; ++i)
        documentsRun = documentsRun || qstrcmp(argv[i], "--sample-documents") == 0;
    if (documentsRun)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Murevo Soft"));
    QApplication::setApplicationName(QStringLiteral("ZQ5"));
    const QStringList args = QApplication::arguments();
    if (documentsRun)
        return ZQRunSampleDocuments(args.value(args.indexOf(QStringLiteral("--sample-documents")) + 1));
    // The first start's window while the demo company is made (seconds, most
    // of them the sample documents): what is being done and how far.
    std::unique_ptr<QWidget> making;
    QProgressBar* makingBar = nullptr;
    auto showMaking = [&](int percent) {
        if (!making) {
            making = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint);
            making->setWindowTitle(ZQRes(QStringLiteral("DEMO_MAKING_TITLE")));
            auto* lay = new QVBoxLayout(making.get());
            lay->addWidget(new QLabel(ZQRes(QStringLiteral("DEMO_MAKING")), making.get()));
            makingBar = new QProgressBar(making.get());
            makingBar->setMinimumWidth(360);
            lay->addWidget(makingBar);
            making->show();
        }
        if (percent < 0) {
            makingBar->setRange(0, 0); // the sample documents: their end is not known
        } else {
            makingBar->setRange(0, 100);
            makingBar->setValue(percent);
        }
        QCoreApplication::processEvents();
    };
    // The sample database holds documents the forms saved, by a run of the program of its own.
    ZQSetSampleDocumentsMaker(
        [&making](const QString& file, QString* error) {
            return ZQMakeSampleDocumentsInProgram(QCoreApplication::applicationFilePath(), file, error, [&making] {
                if (making)
                    QCoreApplication::processEvents();
            });
        },
        ZQSampleDocumentsVersion());

    ZQSyncTextsDb(ZQTextsDbPath());
    CMainApp app;
    QString err;
    if (!app.OpenLocalDatabase(ZQLocalDbPath(), &err)) {
        fprintf(stderr, "Cannot open the local database: %s\n", qPrintable(err));
        return 1;
    }
    if (args.contains(QStringLiteral("--demo"))) {
        const ZQDemoResult demo = ZQEnsureDemoCompany(app.UsersDatabase(), qEnvironmentVariable("ZQ_DEMO_PASSWORD"), showMaking);
        making.reset();
        if (!demo.error.isEmpty()) {
            fprintf(stderr, "Cannot create the demo company: %s\n", qPrintable(demo.error));
            return 1;
        }
        ZQRememberDemoLogon(demo);
        if (demo.created)
            printf("Demo company \"%s\" created.\nLog on as user %s with password %s\n", qPrintable(demo.companyName),
                   qPrintable(demo.userCode), qPrintable(demo.password));
        fflush(stdout);
    }
    if (args.contains(QStringLiteral("--setup-only")))
        return 0;

    if (args.contains(QStringLiteral("--startup-check"))) {
        // The window with its menu, bar, start page and templates, without a log-on.
        if (!app.CreateMainFrame())
            return 1;
        app.InitDocTemplates();
        app.MainFrame()->show();
        QApplication::processEvents();
        const bool ok = app.DocTemplateCount() > 0 && app.Frame() && app.Frame()->MenuActionCount() > 0;
        app.ExitInstance();
        return ok ? 0 : 1;
    }

    // The window, its templates, the handler that tells the user the
    // database's failures, and the first log-on; cancelling it ends the program.
    if (!app.InitInstance()) {
        fprintf(stderr, "Cannot create the main window\n");
        return 1;
    }
    if (!app.CompanyDataSource().IsConnect()) {
        app.ExitInstance();
        return 0;
    }
    const int rc = qtApp.exec();
    return app.ExitInstance() == 0 ? rc : 1;
}
