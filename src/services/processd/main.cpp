// zqprocessd: the processing daemon of a company database. Each cycle stamps
// the heartbeat, answers stock-balance requests and consumes the stock and
// document queues that saved documents leave behind.
//
//   zqprocessd [--once] [--interval SECONDS] [--per-shelf] [CONNECTION]
//
// The connection string comes from the argument, else from the environment
// variable ZQPROCESSD_CONNECTION, else from the setting "Connection" of the
// group "zqprocessd" (organisation "Murevo Soft"). It is never printed.

#include "ZQDataAccess.h"
#include "ZQProcessDaemon.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <csignal>

namespace {
std::atomic<bool> g_stop{false};
extern "C" void onSignal(int) { g_stop.store(true); }
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Murevo Soft"));
    QCoreApplication::setApplicationName(QStringLiteral("zqprocessd"));
    QTextStream err(stderr);

    bool once = false;
    int interval = 5;
    ZQProcessOptions options;
    QString connection;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--once")) {
            once = true;
        } else if (a == QLatin1String("--interval")) {
            bool ok = false;
            const int seconds = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || seconds < 1) {
                err << "zqprocessd: --interval takes a whole number of seconds, 1 or more\n";
                return 2;
            }
            interval = seconds;
        } else if (a == QLatin1String("--per-shelf")) {
            options.isItemRemainQty = 1;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            err << "usage: zqprocessd [--once] [--interval SECONDS] [--per-shelf] [CONNECTION]\n";
            return 0;
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "zqprocessd: unknown option " << a << "\n";
            return 2;
        } else {
            connection = a;
        }
    }
    if (connection.isEmpty())
        connection = qEnvironmentVariable("ZQPROCESSD_CONNECTION");
    if (connection.isEmpty())
        connection = QSettings().value(QStringLiteral("zqprocessd/Connection")).toString();
    if (connection.isEmpty()) {
        err << "zqprocessd: no connection string given\n";
        return 2;
    }

    QString parseError;
    const ZQConnParams params = ZQConnParams::Parse(connection, &parseError);
    CQDataSource ds;
    ZQSetDbErrorHandler([&err](const QString& message) { err << "zqprocessd: " << message << "\n"; err.flush(); });
    if (!parseError.isEmpty() || params.provider == ZQProvider::None) {
        // The reason only: the string itself may hold a password.
        err << "zqprocessd: the connection string cannot be used: "
            << (parseError.isEmpty() ? QStringLiteral("it names no provider.") : parseError) << "\n";
        return 2;
    }
    if (!ds.Connect(params)) {
        err << "zqprocessd: cannot connect to " << params.ToDisplayString() << "\n";
        return 1;
    }

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    int status = 0;
    while (!g_stop.load()) {
        const ZQProcessCycle c = RunProcessCycle(ds, options);
        if (!c.stamped) {
            err << "zqprocessd: could not stamp LastProcess\n";
            status = 1;
        } else {
            status = 0;
        }
        if (once)
            break;
        for (int waited = 0; waited < interval * 10 && !g_stop.load(); ++waited)
            QThread::msleep(100);
    }
    ds.Disconnect();
    return status;
}
