// Approval notices against a real SMTP server on loopback (aiosmtpd): who
// receives a notice of each kind, what it says, refused and broken addresses.

#include "PickersFixture.h"
#include "ZQApproveMail.h"
#include "ZQTexts.h"

#include "ZQTestSmtpServer.h"

#include <QJsonDocument>

namespace {
// Gives the tests that start no server a port to aim at, where the connection is then expected to
// fail.
int freePort() { return ZQTestSmtpServer::FreePort(); }
} // namespace

// A test that needs delivery calls startServer first and passes m_port to SendApproveMail, because
// the port is not part of the settings row. Until the server has started, m_port is 0.
class PickersApproveMailTest : public PickersTest {
protected:
    // Starts the server; the addresses given are refused at RCPT.
    void startServer(const QStringList& reject = {})
    {
        // ASSERT_TRUE compiles only in a function returning void, so the port leaves through
        // m_port instead of a return value.
        QString why;
        ASSERT_TRUE(m_smtp.Start(reject, &why)) << why.toStdString();
        m_port = m_smtp.Port();
    }
    // Adds the row with the mail settings. A test that wants another sender deletes the old row
    // before calling this again.
    void settings(const QString& from = QStringLiteral("approve@zq.test"))
    {
        put("ZQConfigurations", {{"MailSMTP", "127.0.0.1"}, {"MailPOP3", "127.0.0.1"}, {"MailFrom", from}});
    }
    // Each flag is 1 when the person approves that kind of document. One person may carry several
    // flags, and the order of the calls is the order in which recipients are later expected.
    void approver(const QString& address, int po, int quo, int so)
    {
        put("ZQMailConfig", {{"UserName", "u"}, {"EmailAddress", address}, {"POApprove", po}, {"QuoApprove", quo},
                             {"SOApprove", so}});
    }
    // Holds what has arrived since the server started, not just the last notice, so the tests
    // compare sizes between sends.
    QList<QJsonObject> received() const { return m_smtp.Received(); }
    static QStringList strings(const QJsonValue& v) { return ZQTestSmtpServer::Strings(v); }

    ZQScriptedUi ui;
    ZQTestSmtpServer m_smtp;
    int m_port = 0;
};

// Sends one notice of each kind to the same three approvers. The third has a display name and two
// flags, so the purchase request and the sale order must both reach the bare address inside the
// angle brackets.
TEST_P(PickersApproveMailTest, EachKindGoesToItsFlaggedApproversInRowOrder)
{
    startServer();
    settings();
    approver(QStringLiteral("first@zq.test"), 1, 0, 0);
    approver(QStringLiteral("quote@zq.test"), 0, 1, 0);
    approver(QStringLiteral("ผู้อนุมัติ<boss@zq.test>"), 1, 0, 1);

    // The separator is part of the expected body because the sale order opens its bracket on the
    // same line, while the other two kinds break the line first.
    struct Case {
        int kind;
        QStringList recipients;
        QString subjectKey, bodyKey, separator;
    };
    const Case cases[] = {
        {ZQ_APPROVE_PURCHASE_REQUEST, {"first@zq.test", "boss@zq.test"}, "STKREQUESTNO", "STKREQUESTNO", " \n["},
        {ZQ_APPROVE_QUOTATION, {"quote@zq.test"}, "BILL_QUOTATION", "QUOTATION_NO", " \n["},
        {ZQ_APPROVE_SALE_ORDER, {"boss@zq.test"}, "PO_SALE", "DOCNO_SALE", " ["},
    };
    // Thai letters, a line break, a quote and a percent sign would each show a fault in encoding,
    // quoting or formatting on the way to the server.
    const QString text = QStringLiteral("PR0001 ขอซื้อกระดาษ\nPR0002 O'Brien 50%");
    int n = 0;
    for (const Case& c : cases) {
        SendApproveMail(db(), text, c.kind, m_port);
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Message Sent Successfully")) << c.kind;
        const QList<QJsonObject> got = received();
        // The list grows by one with each kind, to 1, 2 and 3. Asserting the size also keeps
        // last() off an empty list.
        ASSERT_EQ(got.size(), ++n) << c.kind;
        const QJsonObject& m = got.last();
        EXPECT_EQ(m[QLatin1String("from")].toString(), QStringLiteral("approve@zq.test"));
        EXPECT_EQ(strings(m[QLatin1String("rcpt")]), c.recipients) << c.kind;
        EXPECT_EQ(m[QLatin1String("subject")].toString(), ZQRes("LIST") + ZQRes(c.subjectKey));
        // The documents' lines stand unchanged inside the brackets.
        EXPECT_EQ(m[QLatin1String("body")].toString().trimmed(), ZQRes(c.bodyKey) + c.separator + text + "]");
    }

    // No approver of the kind, or a kind that does not exist: nothing sent, nothing shown.
    db().Execute(QStringLiteral("UPDATE ZQMailConfig SET SOApprove = 0"));
    // The log size is taken after the three successful sends, so a message from one of the next
    // three calls would show as growth.
    const size_t shown = ui.Log().size();
    for (int kind : {int(ZQ_APPROVE_SALE_ORDER), 3, -1})
        SendApproveMail(db(), text, kind, m_port);
    EXPECT_EQ(ui.Log().size(), shown);
    // Still 3, the notices from the loop above.
    EXPECT_EQ(received().size(), n);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(PickersApproveMailTest, RefusedOrEmptyAddressesAreNamedWhileTheOthersGetTheNotice)
{
    // Refusal happens at the server, so this address passes the sender's own checks, unlike the
    // empty one added below.
    startServer({QStringLiteral("gone@zq.test")});
    settings();
    approver(QStringLiteral("first@zq.test"), 1, 0, 0);
    approver(QString(), 1, 0, 0);
    approver(QStringLiteral("gone@zq.test"), 1, 0, 0);

    SendApproveMail(db(), QStringLiteral("PR0001"), ZQ_APPROVE_PURCHASE_REQUEST, m_port);
    const QList<QJsonObject> got = received();
    // One refused recipient must not stop the notice: it arrives once, with the accepted address
    // alone in its envelope.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(strings(got[0][QLatin1String("rcpt")]), QStringList{"first@zq.test"});
    const QString shown = ui.LastMessage();
    // The success text is only the beginning here, since the refused address follows it with the
    // server's reply code.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Message Sent Successfully"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("gone@zq.test (550)"))) << shown.toStdString();

    // Everybody refused: the transport's reason, and no claim of success.
    db().Execute(QStringLiteral("DELETE FROM ZQMailConfig WHERE EmailAddress = 'first@zq.test'"));
    SendApproveMail(db(), QStringLiteral("PR0002"), ZQ_APPROVE_PURCHASE_REQUEST, m_port);
    // The one message left is the first notice. After the delete, the remaining approvers are the
    // empty address and the refused one, so the second call must add nothing.
    ASSERT_EQ(received().size(), 1) << QJsonDocument(received().last()).toJson().toStdString();
    EXPECT_FALSE(ui.LastMessage().contains(QStringLiteral("Successfully"))) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("gone@zq.test"))) << ui.LastMessage().toStdString();
}

TEST_P(PickersApproveMailTest, LineBreaksInAddressesOrSenderSendNothing)
{
    // A listening server is needed although nothing should arrive: without it the empty list at
    // the end would prove nothing.
    startServer();
    struct Case {
        QString from, address, expected;
    };
    // The first three cases spoil the approver's address and keep a good sender; the last does the
    // reverse, and so expects a different message.
    const Case cases[] = {
        {"approve@zq.test", "first@zq.test\r\nBcc: spy@zq.test", ZQRes("APPROVE_MAIL_BAD_ADDRESS")},
        {"approve@zq.test", "Name\n<first@zq.test>", ZQRes("APPROVE_MAIL_BAD_ADDRESS")},
        {"approve@zq.test", "Boss<first@zq.test", ZQRes("APPROVE_MAIL_BAD_ADDRESS")}, // no closing bracket
        {"approve@zq.test\r\nRCPT TO:<spy@zq.test>", "first@zq.test", "The sender or the subject holds a line break"},
    };
    for (const Case& c : cases) {
        // Rows of the case before would otherwise remain, and a bad address from it could cause
        // the refusal expected of this one.
        db().Execute(QStringLiteral("DELETE FROM ZQConfigurations"));
        db().Execute(QStringLiteral("DELETE FROM ZQMailConfig"));
        settings(c.from);
        approver(c.address, 1, 0, 0);
        SendApproveMail(db(), QStringLiteral("PR0001"), ZQ_APPROVE_PURCHASE_REQUEST, m_port);
        EXPECT_EQ(ui.LastMessage(), c.expected) << c.address.toStdString();
    }
    // Checked once after the loop, which covers all four cases because the server keeps what it
    // receives.
    EXPECT_TRUE(received().isEmpty());
}

TEST_P(PickersApproveMailTest, NoServerOrNoSettingsRowSaysItCannotConnect)
{
    // There is an approver, so the call gets as far as connecting; without one it would end
    // silently, as the first test shows.
    approver(QStringLiteral("first@zq.test"), 1, 0, 0);
    // No settings row: an empty server name.
    SendApproveMail(db(), QStringLiteral("PR0001"), ZQ_APPROVE_PURCHASE_REQUEST, freePort());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Unable to connect to server"));
    // A server that is not listening.
    settings();
    SendApproveMail(db(), QStringLiteral("PR0001"), ZQ_APPROVE_PURCHASE_REQUEST, freePort());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Unable to connect to server"));
    // One message for each of the two failed calls.
    EXPECT_EQ(ui.Messages().size(), 2);
}

// Parameterised tests run only once they are instantiated, so this line has to stay for the tests
// above to count.
ZQ_INSTANTIATE_DB_TEST(PickersApproveMailTest);
