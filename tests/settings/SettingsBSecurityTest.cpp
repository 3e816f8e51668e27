// Users and rights: the rights lookup, the rights form, the copy of rights,
// the user list and the approval codes.
#include "CMyDlgCopySecurity.h"
#include "CMyDlgUserCode.h"
#include "CMyDlgUserOption.h"
#include "CMyDlgUserRight.h"
#include "CMyFrmSecurity.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "SettingsBFixture.h"
#include "ZQPassword.h"
#include "ZQSecurityData.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QTableWidget>

namespace {

// Drives the security dialogs through their own handlers and then reads ZQUSER and the rights rows
// back, so a test passes on what was stored as well as on the message shown. A typical test seeds
// rows with grant, installs a ZQScriptedUi to take messages and answer prompts, opens a form with
// openOn, clicks marks and calls OnSave or OnOK. The logged-on user is shared state that logon
// switches, and the rights lookup and the forms answer for that user. Scripted answers have to be
// queued before the call that raises the prompt.
class SettingsBSecurity : public SettingsBTest {
protected:
    // Opens the rights form on the Files menu and picks a user.
    void openOn(CMyFrmSecurity& f, const QString& user)
    {
        f.InitialUpdate();
        auto* menu = f.RightPage()->GetDlgItemT<QComboBox>(CMyDlgUserRight::IDC_MENU);
        const int pos = menu->findData(QStringLiteral("10000"));
        // ASSERT_GE and FAIL return only from this helper, which is why it is void; the calling
        // test carries on afterwards. findData gives -1 when the menu has no such entry.
        ASSERT_GE(pos, 0);
        menu->setCurrentIndex(pos);
        // setCurrentIndex emits no change signal when the entry is already current, as on a second
        // openOn with the same form, so the list is loaded explicitly.
        f.RightPage()->LoadMenu(pos);
        for (int r = 0; r < f.Users()->rowCount(); ++r)
            if (f.Users()->item(r, 0)->text() == user) {
                f.PickUser(r);
                return;
            }
        FAIL() << "no user " << user.toStdString();
    }
    // Finds the list row of a command by its id text, or -1 when the loaded menu does not hold it.
    // The row number belongs to the menu loaded at the time of the call.
    static int rowOf(CMyDlgUserRight* page, unsigned command)
    {
        for (int r = 0; r < page->List()->rowCount(); ++r)
            if (page->Mark(r, CMyDlgUserRight::COL_ID) == QString::number(command))
                return r;
        return -1;
    }
};

TEST_P(SettingsBSecurity, RightsLookupReadsTheAdministratorFlagNotTheName)
{
    // The four numbers are see, edit, insert and delete: 1, 0, 1, 0 gives IsMake and IsInsert and
    // withholds IsEdit.
    grant("CLERK", 20077, 1, 0, 1, 0);
    // The last case uses a command on which CLERK does hold IsMake, so its 0 shows that a longer
    // string beginning with a right's name is not taken for that right.
    struct Case {
        const char* user;
        unsigned command;
        const char* right;
        int expected;
    } cases[] = {
        {"BOSS", 33462, "IsMake", 1},   // IsAdmin = 1: every right
        {"BOSS", 20077, "IsDelete", 1},
        {"SA", 20077, "IsMake", 0},     // the name grants nothing
        {"ADMIN", 33462, "IsMake", 0},
        {"CLERK", 20077, "IsMake", 1},  // its own row
        {"CLERK", 20077, "IsInsert", 1},
        {"CLERK", 20077, "IsEdit", 0},
        {"CLERK", 33462, "IsMake", 0},  // no row, no right
        {"NOBODY", 20077, "IsMake", 0},
        {"CLERK", 20077, "IsMake FROM ZQUSER --", 0},
    };
    for (const Case& c : cases) {
        logon(c.user);
        EXPECT_EQ(ZQApp().IsMenuEnable(c.command, QString::fromLatin1(c.right)), c.expected)
            << c.user << " " << c.command << " " << c.right;
    }
    // The form view asks the same lookup for its own command.
    logon("CLERK");
    // CLERK has a single row, for 20077, so a true IsMake here can only come from the form asking
    // for that command.
    CMyFrmSecurity f;
    EXPECT_TRUE(f.HasRight(QStringLiteral("IsMake")));
    EXPECT_FALSE(f.HasRight(QStringLiteral("IsEdit")));
}

TEST_P(SettingsBSecurity, FormAndUserListRefuseUsersWhoAreNoAdministrator)
{
    // A clerk who may open the command still cannot give rights.
    grant("CLERK", 20077);
    // With both commands granted, CLERK's refusal can only come from the missing administrator
    // flag. SA gets no rows and shows that the name does not help either.
    grant("CLERK", 20059);
    for (const char* user : {"CLERK", "SA"}) {
        logon(user);
        ZQScriptedUi ui;
        CMyFrmSecurity f;
        f.InitialUpdate();
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SECURITY_ADMIN_ONLY"))) << user;
        EXPECT_EQ(f.Users()->rowCount(), 0);
        EXPECT_FALSE(f.OnSave());
        CMyDlgUserCode dlg;
        EXPECT_FALSE(dlg.OnInitDialog());
        // The dialog is driven on after OnInitDialog returned false, so OnOK has to refuse by
        // itself. SetData takes text, column and row; the row equal to the record count is the
        // line after the last record, which AppendRow then takes in.
        dlg.Grid()->SetData(QStringLiteral("INTRUDER"), 0, dlg.Grid()->GetRecordCount());
        dlg.Grid()->AppendRow();
        dlg.OnOK();
        EXPECT_EQ(count(QStringLiteral("ZQUSER"), QStringLiteral("Code = 'INTRUDER'")), 0);
    }
    EXPECT_EQ(rights("CLERK"), (QStringList{"20059:1000", "20077:1000"}));
}

TEST_P(SettingsBSecurity, MarksAndOptionsMarkTheFormChangedAndSaveTogether)
{
    grant("CLERK", 20050, 1, 1, 1, 1);
    grant("CLERK", 33462, 1, 1, 0, 0); // another menu: left as it is
    ZQScriptedUi ui;
    CMyFrmSecurity f;
    openOn(f, QStringLiteral("CLERK"));
    CMyDlgUserRight* page = f.RightPage();
    const int rowFiles = rowOf(page, 20050), rowRights = rowOf(page, 20077);
    ASSERT_GE(rowFiles, 0);
    ASSERT_GE(rowRights, 0);
    EXPECT_EQ(page->Mark(rowFiles, CMyDlgUserRight::COL_M), QStringLiteral("Y"));
    // Loading a menu and picking a user must not count as a change, or each switch of user would
    // raise the question below.
    EXPECT_FALSE(f.IsChanged());

    // Ticking one option line counts as a change: picking another user asks.
    f.OptionPage()->ClickLine(0, true);
    EXPECT_TRUE(f.IsChanged());
    // PickUser asks while it runs, so the answer is queued first. No gives up the tick and still
    // moves on to row 2, which is SA.
    ui.Answer(IDNO);
    f.PickUser(2);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Do you to save any changed ?"));
    EXPECT_EQ(f.SelectedUser(), QStringLiteral("SA"));

    // Back on the clerk: clear 20050, give 20077 see and insert, tick option 2.
    openOn(f, QStringLiteral("CLERK"));
    // ClickBox acts on the rows chosen by the last ClickRows, so the two calls go in this order
    // for each command.
    page->ClickRows({rowFiles});
    // The row held all four rights. Clearing see alone takes the whole 20050 row away, as the
    // saved rights below show.
    page->ClickBox(CMyDlgUserRight::IDC_SEE, false);
    page->ClickRows({rowRights});
    page->ClickBox(CMyDlgUserRight::IDC_SEE, true);
    page->ClickBox(CMyDlgUserRight::IDC_INSERT, true);
    f.OptionPage()->ClickLine(1, true);
    EXPECT_TRUE(f.IsChanged());
    EXPECT_TRUE(f.OnSave());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Complete"));
    // Each entry is the command and its see, edit, insert and delete digits: see and insert give
    // 1010. The 33462 row keeps 1100 because saving one menu leaves the others alone.
    EXPECT_EQ(rights("CLERK"), (QStringList{"20077:1010", "33462:1100"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZQOption2 FROM ZQUSER WHERE Code = 'CLERK'")), QStringLiteral("1"));
    EXPECT_TRUE(f.SelectedUser().isEmpty());
    EXPECT_FALSE(f.OnSave()); // nothing chosen now
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(SettingsBSecurity, SaveRefusedWithoutApprovalCodeOrOnOwnRights)
{
    ZQScriptedUi ui;
    CMyFrmSecurity f;
    openOn(f, QStringLiteral("CLERK"));
    f.OptionPage()->ClickLine(9, true); // may approve credit, but no code given
    CMyDlgUserRight* clerkPage = f.RightPage();
    clerkPage->ClickRows({rowOf(clerkPage, 20050)});
    // A valid rights change waits beside the refused option, so the checks below show that neither
    // half is written alone.
    clerkPage->ClickBox(CMyDlgUserRight::IDC_SEE, true);
    EXPECT_FALSE(f.OnSave());
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("PLEASE_SETCODE_DEBTLIMIT")));
    EXPECT_TRUE(rights("CLERK").isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZQOption10 FROM ZQUSER WHERE Code = 'CLERK'")), QStringLiteral("0"));

    // An administrator does not set his own rights.
    CMyFrmSecurity own;
    openOn(own, QStringLiteral("BOSS"));
    CMyDlgUserRight* page = own.RightPage();
    page->ClickRows({rowOf(page, 20050)});
    page->ClickBox(CMyDlgUserRight::IDC_SEE, true);
    EXPECT_FALSE(own.OnSave());
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SECURITY_NOT_OWN")));
    EXPECT_TRUE(rights("BOSS").isEmpty());
}

TEST_P(SettingsBSecurity, ApprovalCodesAreHashedAndLegacyCodesReplacedOnce)
{
    ZQScriptedUi ui;
    CMyFrmSecurity f;
    openOn(f, QStringLiteral("CLERK"));
    f.OptionPage()->ClickLine(9, true);
    f.OptionPage()->SetDlgItemText(CMyDlgUserOption::IDC_CODE, QStringLiteral("s3cret"));
    ASSERT_TRUE(f.OnSave());
    const QString stored = scalar(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = 'CLERK'"));
    EXPECT_TRUE(ZQIsPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    CQDataSource& users = db();
    EXPECT_TRUE(ZQCheckApprovalCode(users, QStringLiteral("CLERK"), QStringLiteral("s3cret")));
    EXPECT_FALSE(ZQCheckApprovalCode(users, QStringLiteral("CLERK"), stored)); // the hash is no code
    EXPECT_FALSE(ZQCheckApprovalCode(users, QStringLiteral("CLERK"), QString()));

    // Reloading shows the mask; saving it again keeps the stored code.
    openOn(f, QStringLiteral("CLERK"));
    // The box shows the mask in place of the stored hash. The save has to recognise the mask as
    // unchanged, or the mask itself would become the new code.
    EXPECT_EQ(f.OptionPage()->GetDlgItemText(CMyDlgUserOption::IDC_CODE), CMyDlgUserOption::MaskText());
    ASSERT_TRUE(f.OnSave());
    EXPECT_EQ(scalar(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = 'CLERK'")), stored);

    // A code kept in clear: accepted once, then only its hash remains.
    db().Execute(QStringLiteral("UPDATE ZQUSER SET DEBTPASSWORD = 'old1' WHERE Code = 'SA'"));
    db().Execute(QStringLiteral("UPDATE ZQUSER SET DEBTPASSWORD = ' ' WHERE Code = 'ADMIN'"));
    // The wrong code goes first: it must neither pass nor replace the stored text, or old1 would
    // fail on the next line.
    EXPECT_FALSE(ZQCheckApprovalCode(users, QStringLiteral("SA"), QStringLiteral("old2")));
    EXPECT_TRUE(ZQCheckApprovalCode(users, QStringLiteral("SA"), QStringLiteral("old1")));
    EXPECT_TRUE(ZQIsPasswordHash(scalar(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = 'SA'"))));
    // The same code is now checked against the hash, so the user goes on typing what he typed
    // before.
    EXPECT_TRUE(ZQCheckApprovalCode(users, QStringLiteral("SA"), QStringLiteral("old1")));
    // The single space equals ADMIN's stored text exactly and is still refused, because a blank
    // column means that no code is set.
    for (const char* typed : {"", " "})
        EXPECT_FALSE(ZQCheckApprovalCode(users, QStringLiteral("ADMIN"), QString::fromLatin1(typed)));
    // The next save of a clear code's options stores it as a hash.
    db().Execute(QStringLiteral("UPDATE ZQUSER SET DEBTPASSWORD = 'old3' WHERE Code = 'CASHIER'"));
    openOn(f, QStringLiteral("CASHIER"));
    ASSERT_TRUE(f.OnSave());
    EXPECT_TRUE(ZQCheckApprovalCode(users, QStringLiteral("CASHIER"), QStringLiteral("old3")));
    EXPECT_TRUE(ZQIsPasswordHash(scalar(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = 'CASHIER'"))));
}

TEST_P(SettingsBSecurity, CopyOfRightsReplacesTheTargetsAndRefusesTheSameUser)
{
    grant("CLERK", 20050, 1, 1, 0, 0);
    grant("CLERK", 20077, 1, 0, 1, 1);
    grant("SA", 33462, 1, 1, 1, 1); // replaced, although the source has no row for it
    db().Execute(QStringLiteral("UPDATE ZQUSER SET ZQOption3 = 1, UseRobotSale = 1, IsUserEditTax = 1 WHERE Code = 'CLERK'"));
    ZQScriptedUi ui;
    CMyDlgCopySecurity dlg;
    dlg.m_SourceCode = QStringLiteral("CLERK");
    dlg.OnInitDialog();
    struct Case {
        const char* target;
        const char* message;
    } cases[] = {
        {"", "Please select user code."},
        {"CLERK / Name of CLERK", "SECURITY_COPY_SAME"},
        {"BOSS", "SECURITY_NOT_OWN"},
        {"GHOST", "SECURITY_NO_USER"},
    };
    for (const Case& c : cases) {
        // The target may be a bare code or a code with its name. "CLERK / Name of CLERK" is caught
        // as the source user, so the text is cut to its code before the comparison.
        dlg.Target()->SetData(QString::fromLatin1(c.target));
        dlg.OnOK();
        const QString want = QString::fromLatin1(c.message);
        // The message column holds either a text id or the literal text. For an id only the part
        // before the first '[' is compared, and as a prefix, so whatever follows it does not
        // matter.
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQTexts::Instance().Has(want) ? ZQRes(want).section(QLatin1Char('['), 0, 0) : want))
            << c.target << ": " << ui.LastMessage().toStdString();
    }
    EXPECT_EQ(rights("CLERK"), (QStringList{"20050:1100", "20077:1011"}));

    dlg.Target()->SetData(QStringLiteral("SA / Name of SA"));
    dlg.OnOK();
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Copy security complete."));
    // SA's own 33462 row is gone: the copy replaces the target's rights and does not merge them.
    EXPECT_EQ(rights("SA"), rights("CLERK"));
    // The source has all three flags at 1. ZQOption3 and UseRobotSale travel with the copy, while
    // IsUserEditTax stays 0 on the target.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZQOption3 || '/' || UseRobotSale || '/' || IsUserEditTax FROM ZQUSER WHERE Code = 'SA'")),
              QStringLiteral("1/1/0"));

    // Called without the dialog, the copy function makes the same-user check itself. Replacing a
    // user's rights with his own could otherwise remove the rows to be read.
    EXPECT_EQ(ZQCopyUserSecurity(db(), QStringLiteral("CLERK"), QStringLiteral("CLERK")), ZQCopyResult::SameUser);
    EXPECT_EQ(rights("CLERK"), (QStringList{"20050:1100", "20077:1011"}));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(SettingsBSecurity, UserListRenamesAndDeletesUsersWithTheirRights)
{
    grant("CLERK", 20050);
    grant("SA", 20077);
    grant("CASHIER", 20059);
    ZQScriptedUi ui;
    CMyDlgUserCode dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    CBInputListWnd* g = dlg.Grid();
    ASSERT_EQ(g->GetRecordCount(), 5);
    EXPECT_EQ(g->GetData(CMyDlgUserCode::COL_CODE, 1), QStringLiteral("CLERK"));
    g->SetData(QStringLiteral("CLERK2"), CMyDlgUserCode::COL_CODE, 1);       // renamed
    g->SetData(QString(), CMyDlgUserCode::COL_CODE, 2);                      // SA removed
    // Row 4 is still CASHIER, so emptying the code in row 2 shifts nothing before the save. The
    // path is cut to its file name and stored in capitals, as X.ICO.
    g->SetData(QStringLiteral("../../etc/x.ico"), CMyDlgUserCode::COL_PICTURE, 4);
    g->SetData(QStringLiteral("NEWBIE"), CMyDlgUserCode::COL_CODE, g->GetRecordCount());
    g->SetData(QStringLiteral("pic.png"), CMyDlgUserCode::COL_PICTURE, g->GetRecordCount());
    g->AppendRow();
    // The save asks for the new user's password. Cancelling that prompt does not cancel the save,
    // which still ends with IDOK.
    ui.AnswerModal(IDCANCEL); // the new user's password is left for later
    dlg.OnOK();
    EXPECT_EQ(dlg.Result(), int(IDOK));
    EXPECT_EQ(rights("CLERK2"), (QStringList{"20050:1000"}));
    EXPECT_TRUE(rights("CLERK").isEmpty());
    EXPECT_TRUE(rights("SA").isEmpty());
    EXPECT_EQ(count(QStringLiteral("ZQUSER"), QStringLiteral("Code = 'SA'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PicFileName FROM ZQUSER WHERE Code = 'CASHIER'")), QStringLiteral("X.ICO"));
    // The .png name is not kept and a space is stored. A NULL in any of the three columns would
    // make the joined text NULL, so this also shows that each one was filled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PicFileName || '|' || Comment || '|' || UserNo FROM ZQUSER WHERE Code = 'NEWBIE'")),
              QStringLiteral(" | |5"));
    // A user added later under the removed code starts without rights.
    addUser("SA", 0, 9);
    logon("SA");
    // The first SA held see on 20077. A row left behind at the delete would give this new user a
    // 1.
    EXPECT_EQ(ZQApp().IsMenuEnable(20077, QStringLiteral("IsMake")), 0);
    // The user list opens for administrators only, so BOSS has to be back before the next dialog.
    logon("BOSS");

    // A save that fails (a rename onto an existing code) writes nothing.
    CMyDlgUserCode again;
    ASSERT_TRUE(again.OnInitDialog());
    CBInputListWnd* g2 = again.Grid();
    int cashier = -1;
    for (int r = 0; r < g2->GetRecordCount(); ++r)
        if (g2->GetData(0, r) == QStringLiteral("CASHIER"))
            cashier = r;
    ASSERT_GE(cashier, 0);
    // This rename is valid by itself and stands in the first row. BOSS must still exist
    // afterwards, which shows that the clash on CASHIER's row undoes the whole save.
    g2->SetData(QStringLiteral("BOSS2"), 0, 0);
    g2->SetData(QStringLiteral("CLERK2"), 0, cashier);
    again.OnOK();
    EXPECT_NE(again.Result(), int(IDOK));
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    EXPECT_EQ(count(QStringLiteral("ZQUSER"), QStringLiteral("Code = 'BOSS'")), 1);
    EXPECT_EQ(rights("CASHIER"), (QStringList{"20059:1000"}));
    EXPECT_EQ(rights("CLERK2"), (QStringList{"20050:1000"}));
}

} // namespace

// GoogleTest runs no TEST_P until its suite is instantiated, so the name here must match the
// fixture class.
ZQ_INSTANTIATE_DB_TEST(SettingsBSecurity);
