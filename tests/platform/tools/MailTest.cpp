// Mail transport against real peers on loopback: an aiosmtpd server that
// stores what it received (and decodes it with Python's own mail parser), and
// a scripted server that answers each command with the next canned reply.

#include "CLIBMailMessage.h"
#include "CPOP3Client.h"
#include "CSMTP.h"
#include "ZQUi.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Arguments are the folder, the port and the addresses to refuse. Files are written before the 250
// reply, so once a send succeeds the test can read them. The JSON is written as .tmp and renamed,
// which keeps half-written files out of the .json count; that count also numbers the next message.
// The controller serves in its own thread while the main thread blocks on stdin, so closing stdin
// is what stops the server.
const char* kSmtpServer = R"py(
import email, json, os, sys
from email import policy
from aiosmtpd.controller import Controller

folder, port = sys.argv[1], int(sys.argv[2])
reject = set(sys.argv[3:])

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in reject:
            return '550 5.1.1 mailbox unavailable'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(folder) if f.endswith('.json')])
        base = os.path.join(folder, 'msg%d' % n)
        raw = envelope.original_content
        with open(base + '.eml', 'wb') as f:
            f.write(raw)
        msg = email.message_from_bytes(raw, policy=policy.default)
        info = {
            'mail_from': envelope.mail_from,
            'rcpt_tos': envelope.rcpt_tos,
            'subject': str(msg['subject']),
            'from': str(msg['from']),
            'to': str(msg['to']),
            'date_ok': msg['date'] is not None and msg['date'].datetime is not None,
            'content_type': msg.get_content_type(),
            'charset': msg.get_content_charset(),
            'body': msg.get_content(),
            'defects': [type(d).__name__ for d in msg.defects],
        }
        with open(base + '.tmp', 'w', encoding='utf-8') as f:
            json.dump(info, f, ensure_ascii=False)
        os.rename(base + '.tmp', base + '.json')
        return '250 Message accepted for delivery'

controller = Controller(Handler(), hostname='127.0.0.1', port=port)
controller.start()
print('READY', flush=True)
sys.stdin.read()
controller.stop()
)py";

// Arguments are the port, the log file and the replies. It takes one connection, sends the first
// reply as the greeting and then one for each line received. After a 354 it swallows lines up to
// the lone dot and answers once for the whole text. SILENT uses up a turn without sending
// anything, and when the replies run out it just keeps logging. It ends when the client closes the
// connection.
const char* kCannedServer = R"py(
import socket, sys
port, log = int(sys.argv[1]), sys.argv[2]
replies = list(sys.argv[3:])
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(('127.0.0.1', port))
s.listen(1)
print('READY', flush=True)
c, _ = s.accept()
out = open(log, 'wb')
f = c.makefile('rb')
def answer():
    if not replies:
        return None
    r = replies.pop(0)
    if r != 'SILENT':
        c.sendall(r.encode() + b'\r\n')
    return r
answer()
for line in f:
    out.write(line); out.flush()
    r = answer()
    if r is not None and r.startswith('354'):
        for data in f:
            out.write(data); out.flush()
            if data == b'.\r\n':
                break
        answer()
out.close()
)py";

// Port 0 lets the system choose an unused port. The listener closes on return, which frees the
// port for the script that is started next.
int freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A peer process, stopped when the test ends.
class Peer {
public:
    // Returns true only once the script has printed READY, which both scripts do after they are
    // listening, so a client may connect straight away. With -c, the extra arguments reach the
    // script from sys.argv[1] on.
    bool start(const QString& script, const QStringList& args)
    {
        // Keeps Python's error output out of the line that is compared with READY, and leaves it
        // readable through errors().
        m_proc.setProcessChannelMode(QProcess::SeparateChannels);
        m_proc.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
        if (!m_proc.waitForStarted(20000))
            return false;
        // Output may arrive in pieces, so the loop waits for a whole line rather than for the
        // first bytes.
        while (!m_proc.canReadLine())
            if (!m_proc.waitForReadyRead(20000))
                return false;
        return m_proc.readLine().trimmed() == "READY";
    }
    // Waits for a peer that ends by itself (the scripted server ends with its connection).
    void finish() { m_proc.waitForFinished(20000); }
    QString errors() { return QString::fromUtf8(m_proc.readAllStandardError()); }
    ~Peer()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            // End of input is the storing server's signal to stop. The scripted server does not
            // read its input; it ends with its connection or is killed below.
            m_proc.closeWriteChannel();
            if (!m_proc.waitForFinished(5000)) {
                m_proc.kill();
                m_proc.waitForFinished(5000);
            }
        }
    }

private:
    QProcess m_proc;
};

class MailTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Starts the storing server; addresses in reject are refused at RCPT.
    void startServer(const QStringList& reject = {})
    {
        m_port = freePort();
        ASSERT_TRUE(m_server.start(QString::fromUtf8(kSmtpServer),
                                   QStringList{m_dir.path(), QString::number(m_port)} + reject))
            << m_server.errors().toStdString();
    }
    // Counts finished messages only, since the .eml and .tmp files do not match the filter.
    QStringList received() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    }
    // Messages are numbered from 0 in order of arrival. A file that cannot be opened fails the
    // test and yields an empty object; ASSERT is not usable in a function that returns a value.
    QJsonObject message(int i) const
    {
        QFile f(m_dir.filePath(QStringLiteral("msg%1.json").arg(i)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // The bytes as the server received them, for checks on line ends and headers that the parsed
    // form no longer shows.
    QByteArray raw(int i) const
    {
        QFile f(m_dir.filePath(QStringLiteral("msg%1.eml").arg(i)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static CLIBMailMessage makeMessage(const QString& recipients)
    {
        CLIBMailMessage m;
        m.m_From = QStringLiteral("approve@zq.test");
        m.m_Subject = QStringLiteral("อนุมัติใบสั่งซื้อ PO-0001 approval");
        // The lines starting with a dot are the ones SMTP requires to be doubled on the wire; a
        // lone "." sent as it is would end the message early.
        m.m_Body = QStringLiteral("เรียนผู้อนุมัติ\n.\n.hidden line\n..two dots\nlast line");
        EXPECT_TRUE(m.AddRecipientList(recipients));
        return m;
    }

    // Declared before the server so that it is destroyed after it: the process has stopped before
    // its folder is removed.
    QTemporaryDir m_dir;
    Peer m_server;
    int m_port = 0;
};

// A value that is not an array gives an empty list, so a missing field shows up as a failed
// comparison.
QStringList strings(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& x : v.toArray())
        out << x.toString();
    return out;
}

} // namespace

TEST_F(MailTest, ThaiMessageArrivesWholeWithDotsEncodedSubjectAndCrlfLines)
{
    startServer();
    CSMTP smtp(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(smtp.Connect()) << smtp.GetLastError().toStdString();
    // Entries are split at semicolons; the first has a display name before its address, the second
    // is an address alone.
    CLIBMailMessage m = makeMessage(QStringLiteral("ผู้อนุมัติ<boss@zq.test>;clerk@zq.test"));
    ASSERT_TRUE(smtp.SendMessage(m)) << smtp.GetLastError().toStdString();
    EXPECT_TRUE(smtp.Disconnect());

    ASSERT_EQ(received().size(), 1);
    const QJsonObject got = message(0);
    EXPECT_EQ(got[QLatin1String("mail_from")].toString(), QStringLiteral("approve@zq.test"));
    EXPECT_EQ(strings(got[QLatin1String("rcpt_tos")]), (QStringList{QStringLiteral("boss@zq.test"), QStringLiteral("clerk@zq.test")}));
    // The server reports the subject already decoded, so equality shows that the Thai text
    // survived the encoding.
    EXPECT_EQ(got[QLatin1String("subject")].toString(), m.m_Subject);
    // This spacing is that of Python's mail parser, not of the header as sent.
    EXPECT_EQ(got[QLatin1String("to")].toString(), QStringLiteral("ผู้อนุมัติ <boss@zq.test>, clerk@zq.test"));
    EXPECT_TRUE(got[QLatin1String("date_ok")].toBool());
    EXPECT_EQ(got[QLatin1String("charset")].toString(), QStringLiteral("utf-8"));
    EXPECT_TRUE(got[QLatin1String("defects")].toArray().isEmpty());
    QString body = got[QLatin1String("body")].toString();
    // Line ends are brought to a plain line feed because the text was written that way; the bytes
    // on the wire are checked separately below.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The sent text gains a line end after "last line", which the original lacks; the trimmed
    // comparison next shows that nothing else was added.
    EXPECT_TRUE(body.startsWith(m.m_Body + QLatin1Char('\n'))) << body.toStdString();
    EXPECT_EQ(body.trimmed(), m.m_Body.trimmed());

    const QByteArray bytes = raw(0);
    // Each line feed must follow a carriage return; testing i > 0 first keeps the look-back inside
    // the array.
    for (int i = 0; i < bytes.size(); ++i)
        if (bytes.at(i) == '\n')
            ASSERT_TRUE(i > 0 && bytes.at(i - 1) == '\r') << "bare line feed at byte " << i;
    // Marks a header encoded as Base64 of UTF-8, as a subject outside ASCII needs.
    EXPECT_TRUE(bytes.contains("Subject: =?UTF-8?B?"));
    EXPECT_EQ(m.m_Body, QStringLiteral("เรียนผู้อนุมัติ\n.\n.hidden line\n..two dots\nlast line"))
        << "preparing leaves the text as written";
}

TEST_F(MailTest, PlainBodyLinesGoAsTheyAreAndAMessageCanBeSentAgain)
{
    startServer();
    CSMTP smtp(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(smtp.Connect());
    CLIBMailMessage m;
    m.m_From = QStringLiteral("a@zq.test");
    m.m_Subject = QStringLiteral("Plain");
    // Mixes CRLF, a lone CR and lone LFs, with an empty line and dots at the start of the first,
    // third and last lines. Each kind of break must count as one line end, giving the five lines
    // expected below.
    m.m_Body = QStringLiteral(".\r\nline\r.start\n\n.");
    ASSERT_TRUE(m.AddRecipient(QStringLiteral("b@zq.test")));
    ASSERT_TRUE(smtp.SendMessage(m));
    ASSERT_TRUE(smtp.SendMessage(m)) << "a second send does not double the dots again";
    ASSERT_EQ(received().size(), 2);
    // Both copies are compared with the same text, so dots doubled twice would show in the second.
    for (int i = 0; i < 2; ++i) {
        QString body = message(i)[QLatin1String("body")].toString();
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_TRUE(body.startsWith(QStringLiteral(".\nline\n.start\n\n.\n"))) << body.toStdString();
    }
    // The body is plain ASCII, so it is declared as 7bit.
    EXPECT_TRUE(raw(0).contains("Content-Transfer-Encoding: 7bit"));
    // The line ends on both sides show that the header stands on a line of its own.
    EXPECT_TRUE(raw(0).contains("\r\nX-Mailer: " + ZQUiCaption().toUtf8() + "\r\n"));
}

TEST_F(MailTest, RefusedRecipientsAreReportedNeverSentSuccessfully)
{
    // These two addresses get a 550 at RCPT; other recipients are accepted.
    startServer({QStringLiteral("nobody@zq.test"), QStringLiteral("gone@zq.test")});
    CSMTP smtp(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(smtp.Connect());

    CLIBMailMessage some = makeMessage(QStringLiteral("clerk@zq.test;nobody@zq.test"));
    // False here does not mean nothing was sent: one refusal is enough to fail the call, yet the
    // message still goes to the recipients that were accepted. A caller that simply sends again
    // would deliver it twice to them.
    EXPECT_FALSE(smtp.SendMessage(some));
    EXPECT_TRUE(smtp.GetLastError().contains(QLatin1String("nobody@zq.test (550)"))) << smtp.GetLastError().toStdString();
    // Each entry holds the address and the reply code, and only refused addresses are listed.
    EXPECT_EQ(smtp.GetRefusedRecipients(), QStringList{QStringLiteral("nobody@zq.test (550)")});
    ASSERT_EQ(received().size(), 1) << "the accepted recipient still gets it";
    EXPECT_EQ(strings(message(0)[QLatin1String("rcpt_tos")]), QStringList{QStringLiteral("clerk@zq.test")});

    CLIBMailMessage none = makeMessage(QStringLiteral("nobody@zq.test;gone@zq.test"));
    EXPECT_FALSE(smtp.SendMessage(none));
    EXPECT_TRUE(smtp.GetLastError().contains(QLatin1String("gone@zq.test (550)")));
    EXPECT_EQ(received().size(), 1) << "nothing is sent when nobody accepted it";

    // A message with no accepted recipient must leave the session ready for the next one, and the
    // refused list must start afresh with each send.
    CLIBMailMessage ok = makeMessage(QStringLiteral("clerk@zq.test"));
    EXPECT_TRUE(smtp.SendMessage(ok)) << "the connection is still usable: " << smtp.GetLastError().toStdString();
    EXPECT_TRUE(smtp.GetRefusedRecipients().isEmpty());
    EXPECT_EQ(received().size(), 2);
}

TEST_F(MailTest, LineBreaksInHeaderFieldsAndAddressesAreRefused)
{
    startServer();
    CSMTP smtp(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(smtp.Connect());
    struct Case {
        const char* what;
        QString from, subject, recipient;
    };
    const QString from = QStringLiteral("a@zq.test"), rcpt = QStringLiteral("b@zq.test");
    // Each case puts a break in one field, and between them they use CRLF, a lone LF and a lone
    // CR. Let through, the text after the break would be read as a further header or command.
    const Case cases[] = {
        {"subject", from, QStringLiteral("Hi\r\nBcc: victim@zq.test"), rcpt},
        {"subject with a bare LF", from, QStringLiteral("Hi\nBcc: victim@zq.test"), rcpt},
        {"sender", QStringLiteral("a@zq.test>\r\nRCPT TO: <victim@zq.test"), QStringLiteral("Hi"), rcpt},
        {"recipient", from, QStringLiteral("Hi"), QStringLiteral("b@zq.test>\rRCPT TO:<victim@zq.test")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLIBMailMessage m;
        m.m_From = c.from;
        m.m_Subject = c.subject;
        m.m_Body = QStringLiteral("body");
        m.m_Recipients.emplace_back(c.recipient, QString()); // set directly, past AddRecipient's check
        // The same connection is used for each case, so a refusal must not leave it unusable or
        // half way through a message.
        EXPECT_FALSE(smtp.SendMessage(m));
        EXPECT_TRUE(smtp.GetLastError().contains(QLatin1String("line break"))) << smtp.GetLastError().toStdString();
    }
    // Nothing was stored, not even for the valid recipient in the first three cases.
    EXPECT_TRUE(received().isEmpty());

    CLIBMailMessage m;
    EXPECT_FALSE(m.AddRecipient(QStringLiteral("x@zq.test\r\nDATA")));
    EXPECT_FALSE(m.AddRecipient(QStringLiteral("x@zq.test"), QStringLiteral("Name\nBcc: y")));
    EXPECT_FALSE(m.AddRecipientList(QStringLiteral("ok@zq.test;Bad\r\n<x@zq.test>;later@zq.test")));
    EXPECT_EQ(m.GetRecipientCount(), 1) << "entries before the bad one stay";
}

TEST(MailMessageTest, RecipientListsParseAsWritten)
{
    struct Case {
        const char* list;
        bool ok;
        QList<QPair<QString, QString>> recipients; // address, name
    };
    // A trailing semicolon adds an empty recipient instead of being ignored. An unclosed "<", or a
    // ">" before the "<", fails the list but keeps the entries read before it.
    const Case cases[] = {
        {"Boss<boss@x.th>;clerk@x.th", true, {{"boss@x.th", "Boss"}, {"clerk@x.th", ""}}},
        {"a@x.th;", true, {{"a@x.th", ""}, {"", ""}}},
        {"a@x.th;Name<b@x.th", false, {{"a@x.th", ""}}},
        {"a@x.th;Name>b@x.th<", false, {{"a@x.th", ""}}},
        {"ผู้จัดการ<m@x.th>", true, {{"m@x.th", "ผู้จัดการ"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        CLIBMailMessage m;
        EXPECT_EQ(m.AddRecipientList(QString::fromUtf8(c.list)), c.ok);
        // Has to be fatal, because the loop indexes the expected list by this count.
        ASSERT_EQ(m.GetRecipientCount(), c.recipients.size());
        for (int i = 0; i < c.recipients.size(); ++i) {
            QString a, n;
            ASSERT_TRUE(m.GetRecipient(a, n, i));
            EXPECT_EQ(a, c.recipients[i].first);
            EXPECT_EQ(n, c.recipients[i].second);
        }
        // An index one past the end and a negative one must both return false and leave the
        // caller's strings as they were.
        QString a = QStringLiteral("untouched"), n = a;
        EXPECT_FALSE(m.GetRecipient(a, n, m.GetRecipientCount()));
        EXPECT_FALSE(m.GetRecipient(a, n, -1));
        EXPECT_EQ(a, QStringLiteral("untouched"));
    }

    CLIBMailMessage m;
    m.m_From = QStringLiteral("a@x.th");
    m.m_Subject = QStringLiteral("S");
    // Sender and subject are already set, so the missing recipient is the reason for the refusal.
    EXPECT_FALSE(m.PrepareHeader()) << "no recipient";
    ASSERT_TRUE(m.AddRecipientList(QStringLiteral("Boss<boss@x.th>;clerk@x.th")));
    ASSERT_TRUE(m.PrepareHeader());
    // Recipients are joined with a comma and no space, and an address without a name still gets
    // its angle brackets.
    EXPECT_TRUE(m.m_Header.contains(QStringLiteral("\r\nTo: Boss<boss@x.th>,<clerk@x.th>\r\n")));
    EXPECT_TRUE(m.m_Header.startsWith(QStringLiteral("Date: ")));
    EXPECT_NE(m.m_Date, 0);
}

TEST_F(MailTest, ServerRepliesDecideEachStep)
{
    struct Case {
        const char* what;
        QStringList replies;  // greeting first, then one per command
        bool connects;
        bool sends;
        const char* status;   // after the failing step ("" when all went well)
        QStringList commands; // what the server received, in order
    };
    // Replies are used up strictly in turn: in the multi-line case they answer the connection,
    // HELO, MAIL, RCPT, DATA, the end of the text and QUIT. That greeting is one reply of two
    // lines; a client that took "220 ready" as the answer to HELO would be one reply behind from
    // then on.
    const Case cases[] = {
        {"greeting refused", {"554 go away"}, false, false, "Server didn't respond.", {}},
        {"HELO refused", {"220 hi", "501 who are you"}, false, false, "501:SMTP server error", {"HELO"}},
        {"multi-line greeting", {"220-welcome\r\n220 ready", "250 hello", "250 ok", "250 ok", "354 go", "250 queued", "221 bye"},
         true, true, "", {"HELO", "MAIL From: <approve@zq.test>", "RCPT TO: <clerk@zq.test>", "DATA", "QUIT"}},
        {"DATA refused", {"220 hi", "250 hello", "250 ok", "250 ok", "451 try later", "221 bye"}, true, false,
         "451:SMTP server not ready for data", {"HELO", "MAIL", "RCPT", "DATA", "QUIT"}},
        {"silent server", {"SILENT"}, false, false, "Server didn't respond.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString log = m_dir.filePath(QStringLiteral("canned.log"));
        // The log name is the same for each case, so an old log must not be read as the result of
        // a peer that wrote none.
        QFile::remove(log);
        const int port = freePort();
        Peer peer;
        ASSERT_TRUE(peer.start(QString::fromUtf8(kCannedServer), QStringList{QString::number(port), log} + c.replies));
        {
            CSMTP smtp(QStringLiteral("127.0.0.1"), port);
            // Short, because the silent case has to wait this out before Connect gives up.
            smtp.SetTimeout(2000);
            EXPECT_EQ(smtp.Connect(), c.connects) << smtp.GetLastError().toStdString();
            if (c.connects) {
                // An extra HELO here would use up the reply meant for MAIL and shift the ones
                // after it.
                EXPECT_TRUE(smtp.Connect()) << "a second Connect sends nothing";
                CLIBMailMessage m = makeMessage(QStringLiteral("clerk@zq.test"));
                EXPECT_EQ(smtp.SendMessage(m), c.sends);
                // A refused DATA fails the message, not the connection.
                EXPECT_TRUE(smtp.IsConnected());
            }
            // A failed step must leave its own status; after a complete send the text is "OK".
            EXPECT_EQ(smtp.GetLastError(), c.sends ? QStringLiteral("OK") : QString::fromUtf8(c.status));
        } // the destructor ends an open connection with QUIT
        // Must come after the client is gone: the script ends only when the connection closes, and
        // by then the log also holds the QUIT.
        peer.finish();
        QFile f(log);
        QStringList got;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& l : f.readAll().split('\n'))
                if (!l.isEmpty())
                    got << QString::fromUtf8(l).trimmed();
        // Looks for the expected commands as prefixes, in order, skipping the lines between them,
        // such as the message text that is logged after DATA.
        int at = 0;
        for (const QString& cmd : c.commands) {
            while (at < got.size() && !got[at].startsWith(cmd))
                ++at;
            EXPECT_LT(at, got.size()) << "missing or out of order: " << cmd.toStdString();
            ++at;
        }
        if (c.commands.isEmpty())
            EXPECT_TRUE(got.isEmpty() || !got.first().startsWith(QLatin1String("MAIL")));
        // A case with one reply fails at the greeting, so no HELO may follow. The others send
        // exactly one, even where Connect was called twice.
        EXPECT_EQ(got.filter(QStringLiteral("HELO")).size(), c.replies.size() > 1 ? 1 : 0);
    }
}

TEST_F(MailTest, SendingNeedsAConnectionAndRecipients)
{
    // The port has just been released and no server is started on it, so connecting to it has to
    // fail.
    CSMTP smtp(QStringLiteral("127.0.0.1"), freePort());
    smtp.SetTimeout(2000);
    EXPECT_EQ(smtp.GetLastError(), QStringLiteral("OK"));
    CLIBMailMessage m = makeMessage(QStringLiteral("a@zq.test"));
    // Without a connection the send is refused and the status says why, replacing the initial
    // "OK".
    EXPECT_FALSE(smtp.SendMessage(m));
    EXPECT_EQ(smtp.GetLastError(), QStringLiteral("Must be connected"));
    EXPECT_FALSE(smtp.Connect()) << "nothing listens there";
    EXPECT_EQ(smtp.GetLastError(), QStringLiteral("Unable to connect to server"));
    // Disconnecting without a connection counts as success.
    EXPECT_TRUE(smtp.Disconnect());

    startServer();
    CSMTP live(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(live.Connect());
    CLIBMailMessage empty;
    empty.m_From = QStringLiteral("a@zq.test");
    EXPECT_FALSE(live.SendMessage(empty));
    // Here only the return value tells the caller that nothing was sent; GetLastError still reads
    // "OK".
    EXPECT_EQ(live.GetLastError(), QStringLiteral("OK")) << "a message without recipients changes no status";
    EXPECT_TRUE(received().isEmpty());
}

TEST(Pop3ClientTest, KeepsItsSettingsAndNeverConnects)
{
    // A real listener, so that a connection attempt by the client would be noticed at the end.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    {
        CPOP3Client pop(QStringLiteral("127.0.0.1"), server.serverPort(), QStringLiteral("clerk"), QStringLiteral("secret"));
        EXPECT_EQ(pop.GetServerHostName(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(pop.GetUserName(), QStringLiteral("clerk"));
        EXPECT_EQ(pop.GetLastError(), QStringLiteral("OK"));
        EXPECT_FALSE(pop.IsConnected());
        EXPECT_TRUE(pop.Disconnect());
        // With no connection there is no reply to read, so the check fails and replaces the "OK"
        // status with "Socket Error".
        EXPECT_FALSE(pop.CheckReply(6));
        EXPECT_EQ(pop.GetLastError(), QStringLiteral("Socket Error"));
    }
    // Runs after the client's scope has closed, so it covers the destructor too; a short wait with
    // no incoming connection is the expected outcome.
    EXPECT_FALSE(server.waitForNewConnection(200)) << "destroying the client sends nothing";
}
