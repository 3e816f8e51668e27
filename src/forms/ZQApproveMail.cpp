#include "ZQApproveMail.h"

#include "CLIBMailMessage.h"
#include "CPOP3Client.h"
#include "CSMTP.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QStringList>
#include <iterator>

namespace {

struct NoticeKind {
    const char* flag;       // ZQMailConfig column of the approvers
    const char* subjectKey; // after the text of "LIST"
    const char* bodyKey;
    bool bodyOnNewLine;     // "%s \n[%s]" rather than "%s [%s]"
};

const NoticeKind* noticeKind(int kind)
{
    static const NoticeKind kinds[] = {
        {"POApprove", "STKREQUESTNO", "STKREQUESTNO", true},
        {"QuoApprove", "BILL_QUOTATION", "QUOTATION_NO", true},
        {"SOApprove", "PO_SALE", "DOCNO_SALE", false},
    };
    return kind >= 0 && kind < int(std::size(kinds)) ? &kinds[kind] : nullptr;
}

} // namespace

void SendApproveMail(const QString& text, int kind)
{
    if (CQDataSource* ds = ZQCompanyDataSource())
        SendApproveMail(*ds, text, kind);
}

void SendApproveMail(CQDataSource& ds, const QString& text, int kind, int smtpPort)
{
    const NoticeKind* k = noticeKind(kind);
    if (!k)
        return;

    QString server, pop3, from;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT MailSMTP, MailPOP3, MailFrom FROM ZQConfigurations")) && !rs.IsEOF()) {
            server = rs.GetFieldValue(QStringLiteral("MailSMTP")).trimmed();
            pop3 = rs.GetFieldValue(QStringLiteral("MailPOP3")).trimmed();
            from = rs.GetFieldValue(QStringLiteral("MailFrom")).trimmed();
        }
    }
    const QString subject = ZQRes(QStringLiteral("LIST")) + ZQRes(QString::fromLatin1(k->subjectKey));
    const QString body = ZQRes(QString::fromLatin1(k->bodyKey)) + (k->bodyOnNewLine ? QStringLiteral(" \n[") : QStringLiteral(" ["))
                         + text + QLatin1Char(']');

    // Every flagged row in turn, ";" between two of them (a row without an
    // address still counts, so that the server names the gap).
    QStringList addresses;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT EmailAddress FROM ZQMailConfig WHERE %1 = 1 ORDER BY RowOrder")
                        .arg(QString::fromLatin1(k->flag)))
            && !rs.IsEOF()) {
            do
                addresses << rs.GetFieldValue(QStringLiteral("EmailAddress")).trimmed();
            while (rs.FetchRow());
        }
    }
    if (addresses.isEmpty())
        return;

    CLIBMailMessage message;
    message.m_From = from;
    message.m_Subject = subject;
    message.m_Body = body;
    if (!message.AddRecipientList(addresses.join(QLatin1Char(';')))) {
        // A broken address would be cut off or carry extra header lines: send to nobody.
        AfxMessageBox(ZQRes(QStringLiteral("APPROVE_MAIL_BAD_ADDRESS")), MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    CSMTP smtp(server, smtpPort);
    // Kept with the server settings; it opens no connection.
    CPOP3Client popClient(pop3, 110, QString(), QString());
    if (!smtp.Connect()) {
        AfxMessageBox(smtp.GetLastError(), MB_OK);
        return;
    }
    const bool sent = smtp.SendMessage(message);
    // The server took the message for the others but refused some recipients:
    // it went out, and the user learns who did not get it.
    const bool partly = !sent && !smtp.GetRefusedRecipients().isEmpty()
                        && smtp.GetRefusedRecipients().size() < message.GetRecipientCount()
                        && smtp.GetLastReplyCode() / 100 == 2;
    if (!sent && !partly) {
        AfxMessageBox(smtp.GetLastError(), MB_OK);
        return;
    }
    const QString refused = partly ? smtp.GetLastError() : QString();
    if (!smtp.Disconnect() && !partly) {
        AfxMessageBox(smtp.GetLastError(), MB_OK);
        return;
    }
    QString shown = QStringLiteral("Message Sent Successfully");
    if (partly)
        shown += QLatin1Char('\n') + refused;
    AfxMessageBox(shown, MB_OK);
}
