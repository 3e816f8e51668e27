#pragma once
// One mail message: sender, recipients, subject and body, and the header and
// body text as they go over SMTP. The body is plain text in any language:
// Thai text goes out as UTF-8 (quoted-printable), a Thai subject or name as an
// encoded word. Line breaks inside the sender, the subject, a name or an
// address are refused, so that no one can add header lines or SMTP commands.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "zq_tools_export.h"

class ZQ_TOOLS_EXPORT CLIBMailMessage {
public:
    CLIBMailMessage() = default;
    virtual ~CLIBMailMessage() = default;

    QString m_From;     // sender address, without angle brackets
    QString m_Subject;
    QString m_Header;   // built by PrepareHeader
    qint64 m_Date = 0;  // when the header was built (seconds since 1970)
    QString m_Body;     // the text as written; never changed by the preparation
    std::vector<std::pair<QString, QString>> m_Recipients; // address, name

    // Appends one recipient; false (nothing added) when either text holds a line break.
    bool AddRecipient(const QString& address, const QString& name = QString());
    // "a@x;Name<b@y>;..." in order. An entry with "<" but no ">" after it, or
    // with a line break, ends the call with false; earlier entries stay added.
    bool AddRecipientList(const QString& list);
    int GetRecipientCount() const { return int(m_Recipients.size()); }
    // False, outputs untouched, when the index is outside the list.
    bool GetRecipient(QString& address, QString& name, int index) const;

    // Builds m_Header (Date, From, To, Subject and the MIME lines); false when
    // there is no recipient or a field holds a line break (see GetLastError).
    bool PrepareHeader();
    // Builds the body as sent (GetPreparedBody): lines end in CR LF, UTF-8 text
    // is quoted-printable, every line beginning with "." gets one more ".",
    // and the last line ends in CR LF.
    void PrepareBody();
    const QByteArray& GetPreparedBody() const { return m_Wire; }
    QString GetLastError() const { return m_Error; }

    // True when the text can go into a header field or an SMTP command as it is.
    static bool IsSafeHeaderText(const QString& text);
    // A header text in RFC 2047 words when it is not plain ASCII.
    static QByteArray EncodeHeaderText(const QString& text);

private:
    bool bodyIsAscii() const;
    QByteArray m_Wire;
    QString m_Error;
};
