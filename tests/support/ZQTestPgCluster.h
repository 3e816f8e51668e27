/*
 * Makes and runs a throwaway database server whose whole life hangs on one object. The constructor
 * goes through a chain of steps (find the programs, fit the folder to the user, choose a port,
 * make the cluster, start it) and leaves at the first that fails, keeping the reason as text.
 * Every server program goes through one helper that waits for its exit and gathers its output. The
 * port is chosen once, so connection parameters taken earlier still hold after a stop and a start.
 */
#pragma once
// A PostgreSQL server of the test's own: a cluster made in a temporary folder
// by the installed initdb, run by pg_ctl on 127.0.0.1 and a free port, that
// the test stops, starts and restarts as it likes (a server lost and found
// again). Run as root, the server's programs run as the postgres user, which
// the server insists on. Available() is false, with why, when the programs
// are missing.

#include "ZQDataAccess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QStringList>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

class ZQTestPgCluster {
public:
    ZQTestPgCluster()
    {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Newest first, compared as numbers: as text "9" would come before "16". A name that is no
        // whole number counts as 0 and goes last.
        std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
        for (const QString& v : versions)
            if (QFileInfo::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(v))) {
                m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(v);
                break;
            }
        if (m_bin.isEmpty()) {
            m_why = QStringLiteral("no PostgreSQL server programs in /usr/lib/postgresql/*/bin");
            return;
        }
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        if (geteuid() == 0) {
            const passwd* pw = getpwnam("postgres");
            if (!pw) {
                m_why = QStringLiteral("run as root and no postgres user to run the server as");
                return;
            }
            // QTemporaryDir opens its folder to the owner alone, so the postgres user could not
            // enter root's folder without this.
            if (chown(QFile::encodeName(m_dir.path()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
                m_why = QStringLiteral("cannot give the folder to the postgres user");
                return;
            }
            // Must be set before the first run(), which reads it to choose the user.
            m_asPostgres = true;
        }
        m_port = freePort();
        QString out;
        // The superuser's name is the one Params() gives, and trust lets it in without a password,
        // which Params() leaves unset.
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("zq"),
                                            QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                            QStringLiteral("--no-sync"), QStringLiteral("--no-instructions")},
                 &out)) {
            m_why = QStringLiteral("initdb failed: ") + out;
            return;
        }
        if (!Start()) {
            m_why = QStringLiteral("the server did not start: ") + m_lastOutput;
            return;
        }
        m_ok = true;
    }
    // The body runs before the members are destroyed, so the server is down before m_dir removes
    // its files.
    ~ZQTestPgCluster()
    {
        if (m_running)
            Stop(true);
    }
    ZQTestPgCluster(const ZQTestPgCluster&) = delete;
    ZQTestPgCluster& operator=(const ZQTestPgCluster&) = delete;

    // Tells how construction ended; a later Stop() or failed Start() does not change it.
    bool Available() const { return m_ok; }
    QString WhyNot() const { return m_why; }

    // The connection to its database "postgres".
    ZQConnParams Params() const
    {
        ZQConnParams p;
        p.provider = ZQProvider::PostgreSQL;
        p.host = QStringLiteral("127.0.0.1");
        p.port = QString::number(m_port);
        p.database = QStringLiteral("postgres");
        p.user = QStringLiteral("zq");
        return p;
    }

    bool Start()
    {
        const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off")
                                    .arg(m_port)
                                    .arg(m_dir.path());
        // With -w, pg_ctl returns only once the server is up or 60 seconds have passed. The
        // server's log goes to a file, so m_lastOutput holds pg_ctl's own words.
        m_running = run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-o"), options, QStringLiteral("-l"),
                                                   m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                                                   QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                        &m_lastOutput);
        return m_running;
    }
    // immediate: as a crash does (the sessions cut, nothing written out).
    bool Stop(bool immediate = false)
    {
        const bool ok = run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"),
                                                       immediate ? QStringLiteral("immediate") : QStringLiteral("fast"),
                                                       QStringLiteral("-w"), QStringLiteral("stop")},
                            &m_lastOutput);
        // After a failed stop m_running stays true, so the destructor tries once more.
        if (ok)
            m_running = false;
        return ok;
    }
    // Needs a running server: pg_ctl fails to stop one that is down, and Start() is then not
    // tried.
    bool Restart() { return Stop(true) && Start(); }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    static int freePort()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose; getsockname reads the choice back, and 0 is returned when
        // a call fails.
        a.sin_port = 0;
        socklen_t len = sizeof a;
        int port = 0;
        if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
            && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        if (s >= 0)
            ::close(s);
        return port;
    }
    bool run(const QString& program, const QStringList& args, QString* output)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(m_dir.path());
        // The "--" ends runuser's own options, so that -D and the rest reach the server program.
        if (m_asPostgres)
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                                          m_bin + program}
                                                   + args);
        else
            p.start(m_bin + program, args);
        // Twice pg_ctl's 60 seconds, so its own timeout is reported first. A program that cannot
        // be started also gives false here.
        const bool finished = p.waitForFinished(120000);
        if (output)
            *output = QString::fromLocal8Bit(p.readAll());
        return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Under /tmp: a folder the postgres user can reach whatever TMPDIR names.
    QTemporaryDir m_dir{QStringLiteral("/tmp/zq-pgcluster-XXXXXX")};
    QString m_bin, m_why, m_lastOutput;
    int m_port = 0;
    bool m_asPostgres = false, m_ok = false, m_running = false;
};
