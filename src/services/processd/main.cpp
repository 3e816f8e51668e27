// zqprocessd: the processing daemon of a company database. Each cycle stamps
// the heartbeat, answers stock-balance requests and consumes the stock and
// document queues that saved documents leave behind.
//
//   zqprocessd [--once] [--interval SECONDS] [--per-shelf] [--log FILE] [CONNECTION]
//
// One service runs per company database: a second one started on the same
// company says so and ends with status 3. A server that goes away (a restart)
// is waited for: the service connects again, takes its lock back and goes on.
// SIGTERM (or SIGINT) stops it between
// two units of work. Its log goes to standard error (the journal, under
// systemd) or, with --log, to the end of that file.
//
// The connection string comes from the argument, else from the environment
// variable ZQPROCESSD_CONNECTION, else from the setting "Connection" of the
// group "zqprocessd" (organisation "Murevo Soft"). It is never printed.

#include "ZQDataAccess.h"
#include "ZQProcessDaemon.h"
#include "ZQStockService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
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
    QFile logFile;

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
        } else if (a == QLatin1String("--log")) {
            if (i + 1 >= args.size()) {
                err << "zqprocessd: --log takes a file name\n";
                return 2;
            }
            logFile.setFileName(args[++i]);
            if (!logFile.open(QIODevice::Append | QIODevice::Text)) {
                err << "zqprocessd: cannot write the log file " << logFile.fileName() << "\n";
                return 2;
            }
            err.setDevice(&logFile);
        } else if (a == QLatin1String("--per-shelf")) {
            options.isItemRemainQty = 1;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            err << "usage: zqprocessd [--once] [--interval SECONDS] [--per-shelf] [--log FILE] [CONNECTION]\n";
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

    auto log = [&err](const QString& line) {
        err << QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) << " zqprocessd: " << line << "\n";
        err.flush();
    };
    ZQProcessLock lock;
    QString why;
    if (!lock.Acquire(ds, &why)) {
        log(why + QStringLiteral(" (") + params.ToDisplayString() + QStringLiteral(")"));
        return 3;
    }
    log(QStringLiteral("started on ") + params.ToDisplayString());

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    options.stopRequested = [] { return g_stop.load(); };
    int status = 0;
    bool away = false; // the company could not be reached on the last try
    auto pause = [interval] {
        for (int waited = 0; waited < interval * 10 && !g_stop.load(); ++waited)
            QThread::msleep(100);
    };
    while (!g_stop.load()) {
        // A server session that was lost took the lock with it: take it again,
        // end when another service took it meanwhile, and wait while the
        // server cannot be reached (it restarts), saying so once.
        TRACEERR_OFF; // a lost session's failures are said once, below
        const bool held = lock.Held(ds);
        const bool taken = held || lock.Acquire(ds, &why);
        TRACEERR_ON;
        if (!held) {
            if (!taken && lock.AnotherHolds()) {
                log(why);
                status = 3;
                break;
            }
            if (!taken) {
                if (!away)
                    log(QStringLiteral("the company database cannot be reached; trying again every %1 seconds").arg(interval));
                away = true;
                status = 1;
                if (once)
                    break;
                pause();
                continue;
            }
            log(QStringLiteral("connected again to ") + params.ToDisplayString());
            away = false;
        }
        const ZQProcessCycle c = RunProcessCycle(ds, options);
        if (c.requests || c.items || c.documents)
            log(QStringLiteral("%1 stock requests answered, %2 items costed, %3 documents done")
                    .arg(c.requests).arg(c.items).arg(c.documents));
        if (!c.stamped) {
            err << "zqprocessd: could not stamp LastProcess\n";
            status = 1;
        } else {
            status = 0;
        }
        if (once)
            break;
        pause();
    }
    // Stopped by the signal while waiting for the server: a stop asked for,
    // not a failure of the service.
    if (g_stop.load() && away)
        status = 0;
    log(QStringLiteral("stopped"));
    lock.Release();
    ds.Disconnect();
    return status;
}
