#pragma once
// A real SMTP server on loopback for the tests of mail (aiosmtpd under
// python3): it stores each message it accepts as JSON (envelope sender and
// recipients, subject and body) and refuses, at RCPT, the addresses it is
// told to and the null recipient, as real servers do. Stopped when destroyed.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

class ZQTestSmtpServer {
public:
    ~ZQTestSmtpServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // Starts the server on a free port; false, with the reason, when it did not come up.
    bool Start(const QStringList& reject = {}, QString* error = nullptr)
    {
        auto fail = [&](const QString& why) {
            if (error)
                *error = why + QLatin1Char(' ') + QString::fromLocal8Bit(m_server.readAllStandardError());
            return false;
        };
        if (!m_dir.isValid())
            return fail(QStringLiteral("no folder for the messages"));
        m_port = FreePort();
        m_server.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{QStringLiteral("-c"), QString::fromUtf8(script()), m_dir.path(), QString::number(m_port)}
                           + reject);
        if (!m_server.waitForStarted(20000))
            return fail(QStringLiteral("python3 did not start"));
        while (!m_server.canReadLine())
            if (!m_server.waitForReadyRead(20000))
                return fail(QStringLiteral("the server did not come up"));
        return m_server.readLine().trimmed() == "READY" || fail(QStringLiteral("the server said something else"));
    }
    int Port() const { return m_port; }

    // The messages accepted so far, in order.
    QList<QJsonObject> Received() const
    {
        QList<QJsonObject> out;
        for (const QString& name : QDir(m_dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(m_dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                out << QJsonDocument::fromJson(f.readAll()).object();
        }
        return out;
    }
    static QStringList Strings(const QJsonValue& v)
    {
        QStringList out;
        for (const QJsonValue& x : v.toArray())
            out << x.toString();
        return out;
    }
    // A port nothing listens on.
    static int FreePort()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

private:
    static const char* script()
    {
        return R"py(
import email, json, os, sys
from email import policy
from aiosmtpd.controller import Controller
folder, port = sys.argv[1], int(sys.argv[2])
reject = set(sys.argv[3:])
class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in reject or address in ('', '<>'):  # a null recipient, as real servers refuse it
            return '550 5.1.1 mailbox unavailable'
        envelope.rcpt_tos.append(address)
        return '250 OK'
    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(folder) if f.endswith('.json')])
        msg = email.message_from_bytes(envelope.original_content, policy=policy.default)
        info = {'from': envelope.mail_from, 'rcpt': envelope.rcpt_tos, 'subject': str(msg['subject']),
                'body': msg.get_content().replace('\r\n', '\n')}
        base = os.path.join(folder, 'msg%d' % n)
        with open(base + '.tmp', 'w', encoding='utf-8') as f:
            json.dump(info, f, ensure_ascii=False)
        os.rename(base + '.tmp', base + '.json')
        return '250 Message accepted for delivery'
c = Controller(Handler(), hostname='127.0.0.1', port=port)
c.start()
print('READY', flush=True)
sys.stdin.read()
c.stop()
)py";
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
};
