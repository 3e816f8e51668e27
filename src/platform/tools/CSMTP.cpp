/*
 * Talks SMTP over one QTcpSocket in lock step: send() writes a command out and GetResponse() reads
 * its reply before the next one goes. Connect() opens the socket, takes the greeting and says
 * HELO; SendMessage() readies the message and hands it to Transmit(), which runs MAIL, RCPT, DATA
 * and the body. m_lastCode carries the last reply's code, with 0 for no usable reply, and by it
 * Transmit() tells a refused recipient from a lost connection.
 */
#include "CSMTP.h"

#include "CLIBMailMessage.h"
#include "ZQUi.h"

#include <QHostInfo>
#include <QTcpSocket>

namespace {
struct Expected {
    int code;
    const char* text;
};
// Indexed by GetResponse()'s step, so the order of the rows is fixed: step 2 takes the third row
// and expects 354.
const Expected kExpected[] = {
    {250, "SMTP server error"},
    {220, "SMTP server not available"},
    {354, "SMTP server not ready for data"},
    {221, "SMTP server didn't terminate session"},
};
// Limit in bytes on one whole reply, summed over its lines.
constexpr int kMaxReply = 64 * 1024;
} // namespace

CSMTP::CSMTP(const QString& serverHostName, int port) : m_port(port), m_server(serverHostName) {}

CSMTP::~CSMTP()
{
    if (m_connected)
        Disconnect();
    closeSocket();
}

void CSMTP::closeSocket()
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
}

void CSMTP::send(const QByteArray& data)
{
    if (!m_socket)
        return;
    m_socket->write(data);
    // write() only queues the bytes; waitForBytesWritten() pushes them out without an event loop.
    // A time-out is not reported here, so callers learn of trouble from the GetResponse() that
    // follows.
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(m_timeout))
            break;
}

bool CSMTP::GetResponse(int step)
{
    // A step outside 0..3 is judged like step 0 and expects 250.
    const Expected& e = kExpected[step >= 0 && step < 4 ? step : 0];
    // Cleared first, so that each early return below leaves 0 and not the code of an older reply.
    m_lastCode = 0;
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
        m_status = QStringLiteral("Socket Error");
        return false;
    }
    // A reply is one or more lines "ddd-text"; its last line is "ddd text".
    QByteArray last;
    int total = 0;
    for (;;) {
        while (!m_socket->canReadLine()) {
            // The line is looked for once more after a failed wait, as it may have come in just as
            // the server closed the connection.
            if (!m_socket->waitForReadyRead(m_timeout) && !m_socket->canReadLine()) {
                m_status = QStringLiteral("Socket Error");
                return false;
            }
        }
        const QByteArray line = m_socket->readLine(kMaxReply);
        total += int(line.size());
        if (total > kMaxReply) {
            m_status = QStringLiteral("Socket Error");
            return false;
        }
        // "250-SIZE" has its '-' at index 3 and the loop goes on; "250 OK" ends it, and so does a
        // line shorter than four bytes.
        if (line.size() < 4 || line.at(3) != '-') {
            last = line;
            break;
        }
    }
    bool ok = false;
    const int code = last.left(3).toInt(&ok);
    m_lastCode = ok ? code : 0;
    if (ok && code == e.code)
        return true;
    // Gives a text such as "550:SMTP server error".
    m_status = QStringLiteral("%1:%2").arg(m_lastCode).arg(QLatin1String(e.text));
    return false;
}

bool CSMTP::Connect()
{
    if (m_connected)
        return true;
    closeSocket();
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(m_server, quint16(m_port));
    if (!m_socket->waitForConnected(m_timeout)) {
        m_status = QStringLiteral("Unable to connect to server");
        closeSocket();
        return false;
    }
    if (!GetResponse(1)) {
        // Replaces the text that GetResponse() has just set.
        m_status = QStringLiteral("Server didn't respond.");
        closeSocket();
        return false;
    }
    QString host = QHostInfo::localHostName().left(80);
    // The name becomes part of a command line, so one with a space or one that IsSafeHeaderText()
    // turns down gives way to "localhost".
    if (host.isEmpty() || !CLIBMailMessage::IsSafeHeaderText(host) || host.contains(QLatin1Char(' ')))
        host = QStringLiteral("localhost");
    send("HELO " + host.toUtf8() + "\r\n");
    if (!GetResponse(0)) {
        closeSocket();
        return false;
    }
    // Set only once HELO is accepted. The failures above drop the socket, so a true m_connected
    // goes with an existing socket.
    m_connected = true;
    return true;
}

bool CSMTP::SendMessage(CLIBMailMessage& message)
{
    if (!m_connected) {
        m_status = QStringLiteral("Must be connected");
        return false;
    }
    if (!PrepareMessage(message))
        return false;
    return Transmit(message);
}

bool CSMTP::PrepareMessage(CLIBMailMessage& message)
{
    if (!message.PrepareHeader()) {
        // When the message gives no reason, m_status keeps its earlier text.
        if (!message.GetLastError().isEmpty())
            m_status = message.GetLastError();
        return false;
    }
    message.PrepareBody();
    return true;
}

bool CSMTP::Transmit(CLIBMailMessage& message)
{
    m_refused.clear();
    if (!m_connected) {
        m_status = QStringLiteral("Must be connected");
        return false;
    }
    // Nothing that could end a command line early goes to the server.
    bool safe = CLIBMailMessage::IsSafeHeaderText(message.m_From) && !message.m_Header.contains(QLatin1String("\r\n\r\n"));
    for (const auto& r : message.m_Recipients)
        safe = safe && CLIBMailMessage::IsSafeHeaderText(r.first);
    if (!safe) {
        m_status = QStringLiteral("A mail address holds a line break");
        return false;
    }
    send("MAIL From: <" + message.m_From.toUtf8() + ">\r\n");
    if (!GetResponse(0))
        return false;
    int accepted = 0;
    for (const auto& r : message.m_Recipients) {
        send("RCPT TO: <" + r.first.toUtf8() + ">\r\n");
        if (GetResponse(0)) {
            ++accepted;
            continue;
        }
        if (m_lastCode == 0)
            return false; // the connection failed
        // One refusal does not stop the rest: if the second of three addresses gets 550, it is
        // listed with "(550)" and the third is still offered.
        m_refused << QStringLiteral("%1 (%2)").arg(r.first).arg(m_lastCode);
    }
    const QString refused = QStringLiteral("Recipients refused: ") + m_refused.join(QStringLiteral(", "));
    if (accepted == 0) {
        // Nobody to deliver to: end the mail transaction and say who was refused.
        send("RSET\r\n");
        // The reply to RSET is read so that it is not taken for the next command's. Its outcome
        // does not matter, and m_status is set after it because GetResponse() may have written its
        // own text there.
        GetResponse(0);
        m_status = refused;
        return false;
    }
    send("DATA\r\n");
    if (!GetResponse(2))
        return false;
    QByteArray body = message.GetPreparedBody();
    if (!body.endsWith("\r\n"))
        body += "\r\n";
    // X-Mailer is appended straight to the header, which therefore has to end with a line break;
    // the empty line added after it closes the headers.
    QByteArray data = message.m_Header.toUtf8();
    const QString mailer = ZQUiCaption();
    if (!mailer.isEmpty() && CLIBMailMessage::IsSafeHeaderText(mailer))
        data += "X-Mailer: " + CLIBMailMessage::EncodeHeaderText(mailer) + "\r\n";
    data += "\r\n";
    data += body;
    data += "\r\n.\r\n";
    send(data);
    if (!GetResponse(0))
        return false;
    if (!m_refused.isEmpty()) {
        // The accepted recipients have been served by now, so sending the whole message again
        // after this false would give them a second copy.
        m_status = refused;
        return false;
    }
    return true;
}

bool CSMTP::Disconnect()
{
    if (!m_connected)
        return true;
    send("QUIT\r\n");
    const bool ok = GetResponse(3);
    // The socket goes and m_connected is cleared whatever the server said; the result only tells
    // whether 221 came.
    closeSocket();
    m_connected = false;
    return ok;
}
