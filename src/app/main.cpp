#include "ZQDataAccess.h"
#include "ZQDemoCompany.h"
#include "ZQLocalDb.h"
#include "ZQTextsDb.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Murevo Soft"));
    QApplication::setApplicationName(QStringLiteral("ZQ5"));
    const QStringList args = QApplication::arguments();

    ZQSyncTextsDb(ZQTextsDbPath());
    CQDataSource local;
    QString err;
    if (!ZQOpenLocalDb(local, &err)) {
        fprintf(stderr, "Cannot open the local database: %s\n", qPrintable(err));
        return 1;
    }
    if (args.contains(QStringLiteral("--demo"))) {
        const ZQDemoResult demo = ZQEnsureDemoCompany(local, qEnvironmentVariable("ZQ_DEMO_PASSWORD"));
        if (!demo.error.isEmpty()) {
            fprintf(stderr, "Cannot create the demo company: %s\n", qPrintable(demo.error));
            return 1;
        }
        if (demo.created)
            printf("Demo company \"%s\" created.\nLog on as user %s with password %s\n", qPrintable(demo.companyName),
                   qPrintable(demo.userCode), qPrintable(demo.password));
        fflush(stdout);
    }
    if (args.contains(QStringLiteral("--setup-only")))
        return 0;

    QMainWindow w;
    w.setWindowTitle(QStringLiteral("ZQ5 Accounting"));
    w.showMaximized();
    return app.exec();
}
