/*
 * Reads single POP3 replies and closes a session with QUIT. Both work on m_socket, and
 * Disconnect() judges its result through CheckReply().
 */
#include "CPOP3Client.h"

#include <QTcpSocket>

CPOP3Client::CPOP3Client(const QString& serverHostName, int port, const QString& user, const QString& password)
    : m_port(port), m_server(serverHostName), m_user(user), m_password(password)
{
}

CPOP3Client::~CPOP3Client()
{
    if (m_connected)
        Disconnect();
    m_password.fill(QLatin1Char(' '));
}

bool CPOP3Client::CheckReply(int step)
{
    // canReadLine() is asked first, so a line already buffered is not waited for. On a socket
    // error m_reply keeps its earlier text.
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState
        || (!m_socket->canReadLine() && !m_socket->waitForReadyRead(m_timeout))) {
        m_status = QStringLiteral("Socket Error");
        return false;
    }
    m_reply = QString::fromUtf8(m_socket->readLine(1024));
    if (m_reply.startsWith(QLatin1String("-ERR"))) {
        // Step 6 is the reply to QUIT; the other steps share the general text.
        m_status = step == 6 ? QStringLiteral("Error while QUITting") : QStringLiteral("POP3 server error");
        return false;
    }
    return true;
}

bool CPOP3Client::Disconnect()
{
    if (!m_connected)
        return true;
    m_socket->write("QUIT\r\n");
    m_socket->waitForBytesWritten(m_timeout);
    const bool ok = CheckReply(6);
    m_socket->abort();
    m_socket.reset();
    m_connected = false;
    return ok;
}
