// Log-on passwords as users set them: an administrator gives a new user of
// User Codes a password, with which he logs on; every user changes his own,
// typing the old one first. On a file company the users database keeps only a
// salted hash; on a database server the login role's password changes, and the
// server is handed the standard verifier, never the password.
#include "CBInputListWnd.h"
#include "CMyDlgUserCode.h"
#include "CMyDlgUserPassword.h"
#include "SettingsBFixture.h"
#include "ZQPassword.h"
#include "ZQUi.h"
#include "ZQUserPassword.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

// The verifier answers the standard's worked exchange: its server key signs the
// exchange as the server did, and its stored key checks the client's proof.
TEST(UserPasswordVerifier, AnswersTheStandardWorkedExchange)
{
    const QString v = ZQScramVerifier(QStringLiteral("pencil"), QByteArray::fromBase64("W22ZaJ0SNY7soEsUEjb6gQ=="), 4096);
    const QStringList parts = v.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 3) << v.toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("SCRAM-SHA-256"));
    EXPECT_EQ(parts[1], QStringLiteral("4096:W22ZaJ0SNY7soEsUEjb6gQ=="));
    const QStringList keys = parts[2].split(QLatin1Char(':'));
    ASSERT_EQ(keys.size(), 2);
    const QByteArray storedKey = QByteArray::fromBase64(keys[0].toLatin1()), serverKey = QByteArray::fromBase64(keys[1].toLatin1());
    const QByteArray nonce = "rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0";
    const QByteArray auth = "n=user,r=rOprNGfwEbeRWgbNEkqO,r=" + nonce + ",s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096,c=biws,r=" + nonce;
    EXPECT_EQ(QMessageAuthenticationCode::hash(auth, serverKey, QCryptographicHash::Sha256).toBase64(),
              QByteArray("6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4="));
    QByteArray clientKey = QByteArray::fromBase64("dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ=");
    const QByteArray signature = QMessageAuthenticationCode::hash(auth, storedKey, QCryptographicHash::Sha256);
    for (int i = 0; i < clientKey.size(); ++i)
        clientKey[i] = char(clientKey[i] ^ signature[i]);
    EXPECT_EQ(QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256), storedKey);
    // A fresh salt each time: two verifiers of one password differ.
    EXPECT_NE(ZQScramVerifier(QStringLiteral("pencil")), ZQScramVerifier(QStringLiteral("pencil")));
}

class UserPassword : public SettingsBTest {
protected:
    QString hashOf(const char* code)
    {
        return scalar(QStringLiteral("SELECT COALESCE(PasswordHash, '') FROM ZQUSER WHERE Code = '%1'").arg(QString::fromLatin1(code)));
    }
    // Answers the next password dialog by typing into it and pressing OK.
    void typeIntoNext(ZQScriptedUi& ui, QString old, QString typed, QString again, bool* askedOld = nullptr)
    {
        ui.AnswerModal([=](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgUserPassword*>(d);
            if (!dlg)
                return int(IDCANCEL);
            if (askedOld)
                *askedOld = dlg->AsksOldPassword();
            dlg->SetDlgItemText(CMyDlgUserPassword::IDC_OLD, old);
            dlg->SetDlgItemText(CMyDlgUserPassword::IDC_NEW, typed);
            dlg->SetDlgItemText(CMyDlgUserPassword::IDC_CONFIRM, again);
            dlg->OnOK();
            return dlg->Result() == CMyBaseDialog::IDOK_CODE ? int(IDOK) : int(IDCANCEL);
        });
    }
};

TEST_P(UserPassword, ANewUserOfUserCodesLogsOnWithThePasswordTheAdministratorGave)
{
    ZQApp().SetCompanyDataSource(nullptr); // the users database keeps the log-on
    ZQScriptedUi ui;
    CMyDlgUserCode users;
    ASSERT_TRUE(users.OnInitDialog());
    CBInputListWnd* g = users.Grid();
    g->SetData(QStringLiteral("NEWBIE"), CMyDlgUserCode::COL_CODE, g->GetRecordCount());
    g->SetData(QStringLiteral("New clerk"), CMyDlgUserCode::COL_NAME, g->GetRecordCount());
    g->AppendRow();
    bool askedOld = true;
    const QString secret = QStringLiteral("ร้าน'ค้า-42");
    typeIntoNext(ui, QString(), secret, secret, &askedOld);
    users.OnOK();
    EXPECT_EQ(users.Result(), int(IDOK));
    EXPECT_FALSE(askedOld) << "the administrator sets another user's password without the old one";
    const QString stored = hashOf("NEWBIE");
    EXPECT_TRUE(ZQIsPasswordHash(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(secret));
    EXPECT_TRUE(ZQPasswordVerify(secret, stored));
    EXPECT_TRUE(ZQCheckLogonPassword(QStringLiteral("NEWBIE"), secret));
    EXPECT_FALSE(ZQCheckLogonPassword(QStringLiteral("NEWBIE"), QStringLiteral("guess")));
    for (const QString& m : ui.Messages())
        EXPECT_FALSE(m.contains(secret)) << m.toStdString();
    EXPECT_TRUE(ui.Unexpected().isEmpty());

    // Later, "Password..." on a saved user's row sets it again; a row not yet saved has none to set.
    CMyDlgUserCode again;
    ASSERT_TRUE(again.OnInitDialog());
    int row = -1;
    for (int r = 0; r < again.Grid()->GetRecordCount(); ++r)
        if (again.Grid()->GetData(CMyDlgUserCode::COL_CODE, r) == QLatin1String("NEWBIE"))
            row = r;
    ASSERT_GE(row, 0);
    again.Grid()->Select(0, row);
    typeIntoNext(ui, QString(), QStringLiteral("second"), QStringLiteral("second"));
    again.OnPassword();
    EXPECT_TRUE(ZQCheckLogonPassword(QStringLiteral("NEWBIE"), QStringLiteral("second")));
    EXPECT_FALSE(ZQCheckLogonPassword(QStringLiteral("NEWBIE"), secret));
    const int n = again.Grid()->GetRecordCount();
    again.Grid()->SetData(QStringLiteral("LATER"), CMyDlgUserCode::COL_CODE, n);
    again.Grid()->AppendRow();
    again.Grid()->Select(0, n);
    ui.Clear();
    again.OnPassword();
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("USERPW_SELECT_USER"))});
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(UserPassword, EveryUserChangesHisOwnTypingTheOldOne)
{
    ZQApp().SetCompanyDataSource(nullptr);
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQUSER SET PasswordHash = ? WHERE Code = 'CLERK'"),
                           {ZQPasswordHash(QStringLiteral("old-one"))}),
              1);
    logon("CLERK");
    const struct {
        const char *what, *old, *typed, *again, *message;
        bool changed;
    } cases[] = {
        {"a wrong old password", "old-two", "new-one", "new-one", "USERPW_OLD_WRONG", false},
        {"no new password", "old-one", "", "", "PASSWORD_EMPTY", false},
        {"two different new ones", "old-one", "new-one", "new-0ne", "PASSWORD_NOT_MATCH", false},
        {"all typed right", "old-one", "new-one", "new-one", "OWNER_PASSWORD_CHANGED", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = hashOf("CLERK");
        ZQScriptedUi ui;
        bool askedOld = false;
        typeIntoNext(ui, QString::fromLatin1(c.old), QString::fromLatin1(c.typed), QString::fromLatin1(c.again), &askedOld);
        EXPECT_EQ(ZQChangeOwnPassword(), c.changed);
        EXPECT_TRUE(askedOld);
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QString::fromLatin1(c.message))});
        EXPECT_EQ(hashOf("CLERK") != before, c.changed);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    EXPECT_TRUE(ZQCheckLogonPassword(QStringLiteral("CLERK"), QStringLiteral("new-one")));
    EXPECT_FALSE(ZQCheckLogonPassword(QStringLiteral("CLERK"), QStringLiteral("old-one")));

    // A clerk may not set another user's password.
    ZQScriptedUi ui;
    CMyDlgUserPassword dlg;
    dlg.m_UserCode = QStringLiteral("CASHIER");
    ui.AnswerModal([&](QDialog*) {
        dlg.SetDlgItemText(CMyDlgUserPassword::IDC_NEW, QStringLiteral("x"));
        dlg.SetDlgItemText(CMyDlgUserPassword::IDC_CONFIRM, QStringLiteral("x"));
        dlg.OnOK();
        return int(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(hashOf("CASHIER"), QString());
    EXPECT_TRUE(ui.Messages().contains(ZQRes(QStringLiteral("SECURITY_ADMIN_ONLY"))));
}

TEST_P(UserPassword, OnTheServerTheLoginRolesPasswordChanges)
{
    if (db().Provider() != ZQProvider::PostgreSQL)
        GTEST_SKIP() << "a database server's logins only";
    const QString role = db().GetUID(), old = db().Params().password;
    ASSERT_FALSE(role.isEmpty());
    addUser(role.toUtf8().constData(), 1, 7);
    logon(role.toUtf8().constData());
    ASSERT_TRUE(ZQLogonOnServer());
    EXPECT_TRUE(ZQCheckLogonPassword(role, old));
    EXPECT_FALSE(ZQCheckLogonPassword(role, old + QStringLiteral("x")));

    // The change runs inside a transaction that is rolled back: the shared test login keeps its password.
    const QString secret = QStringLiteral("pa'ss\"word");
    {
        ZQScriptedUi ui;
        CQTransaction tr(db());
        ASSERT_TRUE(tr.StartTransaction());
        typeIntoNext(ui, old, secret, secret);
        EXPECT_TRUE(ZQChangeOwnPassword());
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("OWNER_PASSWORD_CHANGED")));
        // Another user's role, named with quotes, is set by an administrator: the name stays a name.
        typeIntoNext(ui, QString(), secret, secret);
        CMyDlgUserPassword other;
        other.m_UserCode = QStringLiteral("zq\"no such'role");
        EXPECT_NE(other.DoModal(), int(IDOK));
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QStringLiteral("OWNER_PASSWORD_FAILED"))));
        for (const QString& m : ui.Messages())
            EXPECT_FALSE(m.contains(secret)) << m.toStdString();
        tr.Abort();
    }
    EXPECT_TRUE(ZQCheckLogonPassword(role, old)) << "the login still works with its old password";
    EXPECT_EQ(count(QStringLiteral("ZQUSER"), QStringLiteral("COALESCE(PasswordHash, '') <> ''")), 0);
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(UserPassword);
