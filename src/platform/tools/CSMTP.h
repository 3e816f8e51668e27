#pragma once
// The SMTP client that carries the approval notices: one connection, one
// command and one reply at a time, each wait bounded by a time-out. Failures
// give false and leave their text in GetLastError().
//
//   CSMTP smtp(server, 25);
//   if (!smtp.Connect() || !smtp.SendMessage(msg)) show smtp.GetLastError();
//   smtp.Disconnect();
//
// A message that some recipients refused still goes to the others, but
// SendMessage then returns false and names the refused ones.

#include <QString>
#include <QStringList>
#include <memory>

#include "zq_tools_export.h"

class CLIBMailMessage;
class QTcpSocket;

class ZQ_TOOLS_EXPORT CSMTP {
public:
    CSMTP(const QString& serverHostName, int port = 25);
    virtual ~CSMTP();
    CSMTP(const CSMTP&) = delete;
    CSMTP& operator=(const CSMTP&) = delete;

    QString GetLastError() const { return m_status; }
    QString GetServerHostName() const { return m_server; }
    bool IsConnected() const { return m_connected; }
    // How long one connect, send or reply may take (milliseconds; 30 s by default).
    void SetTimeout(int ms) { m_timeout = ms; }

    bool Connect();
    bool SendMessage(CLIBMailMessage& message);
    bool Disconnect();

    // Readies header and body; false when the message cannot be sent.
    virtual bool PrepareMessage(CLIBMailMessage& message);
    // Reads one whole reply and compares its code with the step's expected code
    // (0 HELO, MAIL, RCPT and end of data; 1 greeting; 2 DATA; 3 QUIT).
    bool GetResponse(int step);
    bool Transmit(CLIBMailMessage& message);

    // Recipients refused by the last Transmit, as "address (code)".
    const QStringList& GetRefusedRecipients() const { return m_refused; }
    int GetLastReplyCode() const { return m_lastCode; }

private:
    void send(const QByteArray& data);
    void closeSocket();

    QString m_status = QStringLiteral("OK");
    bool m_connected = false;
    int m_port = 25;
    QString m_server;
    std::unique_ptr<QTcpSocket> m_socket;
    int m_timeout = 30000;
    int m_lastCode = 0;
    QStringList m_refused;
};
