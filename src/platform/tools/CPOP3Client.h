#pragma once
// The company's POP3 server as the approval sender knows it: it keeps the
// server and the log-in, and never connects (nothing here opens a
// connection), so destroying it sends nothing.

#include <QString>
#include <memory>

#include "zq_tools_export.h"

class QTcpSocket;

class ZQ_TOOLS_EXPORT CPOP3Client {
public:
    CPOP3Client(const QString& serverHostName, int port = 110, const QString& user = QString(),
                const QString& password = QString());
    virtual ~CPOP3Client();
    CPOP3Client(const CPOP3Client&) = delete;
    CPOP3Client& operator=(const CPOP3Client&) = delete;

    QString GetLastError() const { return m_status; }
    QString GetLastReply() const { return m_reply; }
    QString GetServerHostName() const { return m_server; }
    int GetPort() const { return m_port; }
    QString GetUserName() const { return m_user; }
    bool IsConnected() const { return m_connected; }

    // Reads one reply; a reply beginning "-ERR" fails with the step's text.
    bool CheckReply(int step);
    // Sends QUIT on an open connection (there never is one).
    bool Disconnect();

private:
    QString m_status = QStringLiteral("OK");
    QString m_reply;
    bool m_connected = false;
    int m_port = 110;
    QString m_server, m_user, m_password;
    std::unique_ptr<QTcpSocket> m_socket;
    int m_timeout = 30000;
};
