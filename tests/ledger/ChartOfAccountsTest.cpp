// The chart of accounts driven as a clerk drives it: an account typed and
// saved, its dimensions ticked and their codes chosen in the dimension
// dialog, the account found again, deleted where nothing uses it; then the
// chart and the separation rows read back.

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CGLDlgChangeAccountCode.h"
#include "CGLFrmChartOfAccountFormView.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQTestPicker.h"
#include "ZQUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

// Works the account form through its controls and commands, then reads the tables to see what was
// kept. SetUp switches departments and jobs on before it creates the form, and the tests rely on
// these being the only dimensions in use. The usual path is typeAccount, which starts a new
// record, then saveShowing, which saves and returns the messages shown, then rows, value or count
// to read the result. Where a question or a dialog is expected, the test queues the answers in its
// own ZQScriptedUi before it calls the form.
class ChartOfAccountsTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Departments and jobs are in use in this company.
        exec("UPDATE ZQConfigurations SET DepartSeparate = 1, JobSeparate = 1");
        exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Sales dept'), ('D2', 'Office')");
        // The form comes from the factory by class name, and InitialUpdate has to run before its
        // controls are used.
        form.reset(static_cast<CGLFrmChartOfAccountFormView*>(ZQViewFactory::Create("CGLFrmChartOfAccountFormView")));
        ASSERT_TRUE(form);
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // As a member the form would otherwise live until the fixture's destructor, which runs
        // after the base TearDown.
        form.reset();
        LedgerFormFixture::TearDown();
    }
    // The group is given as the position in the list, not as the stored number: entry 4 is stored
    // as AccountGroup 5.
    void typeAccount(const QString& code, const QString& name, int groupEntry)
    {
        form->OnRecNew();
        form->GetDlgItemT<CBRunningEdit>(CGLFrmChartOfAccountFormView::IDC_CODE)->SetData(code);
        form->SetDlgItemText(CGLFrmChartOfAccountFormView::IDC_NAME1, name);
        form->GetDlgItemT<QComboBox>(CGLFrmChartOfAccountFormView::IDC_GROUP)->setCurrentIndex(groupEntry);
    }
    // No answers are queued, so this serves saves that show at most a plain message; a question
    // with no answer is expected to turn up in Unexpected(). An empty list means the save went
    // through silently.
    QStringList saveShowing()
    {
        ZQScriptedUi ui;
        form->RecSave();
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        return ui.Messages();
    }
    // Gives the dimension rows as type:codes in order of type, for example "0:_ALL 6:_ALL", and an
    // empty string when the account has none. A failed query returns words that match no expected
    // value, so it cannot pass for an account without rows.
    std::string rows(const QString& account)
    {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT SeparateType, SeparateCode FROM ZQAccSeparate WHERE AccountCode = ? ORDER BY SeparateType"),
                     {account}))
            return "cannot read";
        for (; !rs.IsEOF(); rs.FetchRow())
            out << rs.GetFieldValue(1) + QLatin1Char(':') + rs.GetFieldValue(2);
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // Returns the first column of the first row, trimmed. A failed query and an empty result both
    // give "none".
    std::string value(const QString& sql)
    {
        CQRowset rs(&db());
        if (!rs.Open(sql) || rs.IsEOF())
            return "none";
        return rs.GetFieldValue(1).trimmed().toStdString();
    }
    std::unique_ptr<CGLFrmChartOfAccountFormView> form;
};

TEST_P(ChartOfAccountsTest, AccountSavedInUpperCaseWithItsDimensionRows)
{
    typeAccount("6100a", "Travel", 4);
    EXPECT_TRUE(form->IsDlgButtonChecked(CGLFrmChartOfAccountFormView::IDC_GLACCESS)) << "a new account may take vouchers";
    // Ticks the department only; the job stays unticked although the company uses it.
    form->SeparatePage()->GetDlgItemT<QCheckBox>(CGLDlgAccountSeparate::CheckId(0))->setChecked(true);
    EXPECT_EQ(saveShowing(), QStringList());
    // Joined into one string so that a single comparison covers the row: code in upper case, group
    // 5 from entry 4, vouchers allowed, department on, job off.
    EXPECT_EQ(value("SELECT Code || ' ' || AccountGroup || ' ' || IsGLAccess || ' ' || DepartSeparate || ' ' || JobSeparate "
                    "FROM ZQChartOfAccount WHERE Name1 = 'Travel'"),
              "6100A 5 1 1 0");
    // The job is stored as SeparateType 6 but is index 3 in the dialog, so the two numberings must
    // not be mixed. The department is 0 in both.
    EXPECT_EQ(rows("6100A"), "0:_ALL 6:_ALL") << "an account without rows allows every code of the dimensions in use";

    // Found again, the department narrowed to two codes in the dimension dialog.
    ASSERT_TRUE(form->LoadRecord("6100A"));
    // The code of a stored account is locked here; it is changed through ChangeAccountCode
    // instead.
    EXPECT_FALSE(form->GetDlgItemT<CBRunningEdit>(CGLFrmChartOfAccountFormView::IDC_CODE)->isEnabled());
    EXPECT_EQ(form->GetDlgItemT<QComboBox>(CGLFrmChartOfAccountFormView::IDC_GROUP)->currentIndex(), 4);
    {
        ZQScriptedUi ui;
        ui.AnswerModal([](QDialog* d) {
            auto* dlg = static_cast<CGLDlgSelectDimension*>(d);
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgSelectDimension::CodesId(0)), ZQRes("SELECT_ALL"));
            EXPECT_FALSE(dlg->IsControlEnabled(CGLDlgSelectDimension::AllId(3))) << "job is not ticked on the account";
            // The box for every code is cleared before codes are entered, since a ticked box
            // stands for all departments.
            dlg->GetDlgItemT<QCheckBox>(CGLDlgSelectDimension::AllId(0))->setChecked(false);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgSelectDimension::CodesId(0))->setText("D1,D2");
            dlg->GetDlgItemT<QPushButton>(CGLDlgSelectDimension::IDC_OK)->click();
            return dlg->Result();
        });
        // The click does not return until the dialog has ended, so the callback above has to be
        // queued already.
        form->SeparatePage()->GetDlgItemT<QPushButton>(CGLDlgAccountSeparate::IDC_SELECT)->click();
    }
    EXPECT_EQ(saveShowing(), QStringList());
    EXPECT_EQ(rows("6100A"), "0:D1,D2") << "the unticked job keeps no row";

    // Rows written by hand in another case load as every code.
    exec("UPDATE ZQAccSeparate SET SeparateCode = '_all ' WHERE AccountCode = '6100A'");
    ASSERT_TRUE(form->LoadRecord("6100A"));
    // The form holds the wording shown on screen, not the stored _ALL.
    EXPECT_EQ(form->SeparatePage()->Choice().all[0], 1);
    EXPECT_EQ(form->SeparatePage()->Choice().codes[0], ZQRes("SELECT_ALL"));
}

// Saves are refused for a blank code, a code of 21 characters and a code already in the chart; 20
// characters are accepted. Deletion is then tried on an account in use and on one that is not.
TEST_P(ChartOfAccountsTest, SaveAndDeleteRefusals)
{
    struct Case {
        QString code;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"", {ZQRes("PLEASE_ENTER_ACCOUNTCODE")}},
        {"123456789012345678901", {ZQRes("MESS_ERROR_ACCCODE_LANGOVER20")}},
        {"1110", {ZQRes("MSG_DATA_REPEATED")}},
        {"12345678901234567890", {}},
    };
    for (const Case& c : cases) {
        typeAccount(c.code, "Some account", 0);
        EXPECT_EQ(saveShowing(), c.messages) << c.code.toStdString();
    }
    EXPECT_EQ(count("ZQChartOfAccount", "Code = '12345678901234567890'"), 1);
    // Three refused saves used the same name, so one row shows that none of them was written and
    // that 1110 was not overwritten.
    EXPECT_EQ(count("ZQChartOfAccount", "Name1 = 'Some account'"), 1);

    // An account on a voucher line stays; one named only in a posting format goes.
    exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, AccountCode, Debit) VALUES ('JV1', 'GL', 0, '1110', 5)");
    ASSERT_TRUE(form->LoadRecord("1110"));
    {
        ZQScriptedUi ui;
        EXPECT_EQ(form->RecDelete(), 0);
        // Only the refusal is shown: the question whether to delete is not reached for an account
        // in use.
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("NOT_DELETE_ACC")}));
    }
    exec("INSERT INTO ZQAccSeparate (SeparateType, AccountCode, SeparateCode) VALUES (0, '2160', '_ALL')");
    ASSERT_TRUE(form->LoadRecord("2160"));
    {
        ZQScriptedUi ui;
        // After No the record is still loaded, so the second call deletes the same account without
        // loading it again. The message list covers both calls, hence the question twice.
        ui.Answer(IDNO);
        EXPECT_EQ(form->RecDelete(), 0);
        ui.Answer(IDYES);
        EXPECT_EQ(form->RecDelete(), 1);
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("DELETE_MSG"), ZQRes("DELETE_MSG")}));
    }
    // The one account left is 1110.
    EXPECT_EQ(count("ZQChartOfAccount", "Code IN ('1110', '2160')"), 1);
    EXPECT_EQ(rows("2160"), "0:_ALL") << "the dimension rows of a deleted account stay";
}

// The statements sum their lines by account group: a new posting account no
// group takes is kept only when the clerk says so.
TEST_P(ChartOfAccountsTest, ANewAccountOutsideEveryAccountGroupIsKeptOnlyOnYes)
{
    // A group lists ranges with a colon and single codes after commas. 1115 lies within 1110:1120
    // and 1190 is named alone, while 1125 falls in the gap between 1120 and 1130.
    exec("INSERT INTO ZQAccGroup (Code, Name, AccGroup) VALUES ('CASH', 'Cash and bank', '1110:1120'), "
         "('AR', 'Receivables', '1130:1140,1190')");
    const QString told = ZQRes("MSG_ACCOUNT_OUTSIDE_GROUPS");
    // The order matters for 1125: the save answered No must leave nothing behind, or the one
    // answered Yes would meet a repeated code. 1100 is outside the groups too, but as a header
    // account it raises no question.
    const struct {
        const char* code;
        bool header;
        int answer; // 0: nothing is asked
        bool kept;
    } cases[] = {
        {"1125", false, IDNO, false}, {"1125", false, IDYES, true}, {"1115", false, 0, true},
        {"1190", false, 0, true},     {"1100", true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.answer == IDNO ? " answered No" : ""));
        typeAccount(c.code, "Bank savings", 0);
        // Set after typeAccount, because that starts a new record.
        form->CheckDlgButton(CGLFrmChartOfAccountFormView::IDC_HEADER, c.header);
        ZQScriptedUi ui;
        if (c.answer)
            ui.Answer(c.answer);
        // Saved directly and not through saveShowing, which has no way to queue an answer.
        form->RecSave();
        EXPECT_EQ(ui.Messages(), c.answer ? QStringList{told} : QStringList());
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        EXPECT_EQ(count("ZQChartOfAccount", QStringLiteral("Code = '%1'").arg(c.code)), c.kept ? 1 : 0);
    }
    // An account changed later is not asked about again; without groups nothing is asked.
    ASSERT_TRUE(form->LoadRecord("1125"));
    form->SetDlgItemText(CGLFrmChartOfAccountFormView::IDC_NAME1, "Savings");
    EXPECT_EQ(saveShowing(), QStringList());
    // 1126 lies in the same gap as 1125, so only the missing groups explain why it is saved
    // without a question.
    exec("DELETE FROM ZQAccGroup");
    typeAccount("1126", "Deposit account", 0);
    EXPECT_EQ(saveShowing(), QStringList());
    EXPECT_EQ(count("ZQChartOfAccount", "Code IN ('1125', '1126') AND Name1 IN ('Savings', 'Deposit account')"), 2);
}

// Both company-wide commands ask first and then rewrite the whole chart, so the checks count over
// all accounts and not over one record.
TEST_P(ChartOfAccountsTest, CompanyWideCommandsAndWhereAnAccountIsUsed)
{
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader, IsGLAccess) VALUES ('1000', 'Assets', 1, 0)");
    {
        ZQScriptedUi ui;
        ui.Answer(IDYES);
        EXPECT_TRUE(form->AllowAllAccounts());
    }
    EXPECT_EQ(count("ZQChartOfAccount", "IsGLAccess <> 1"), 0) << "header accounts included";

    // A project row in a company that does not use projects; SelectAll has to remove it as well as
    // add its own rows.
    exec("INSERT INTO ZQAccSeparate (SeparateType, AccountCode, SeparateCode) VALUES (1, '4100', 'P1')");
    {
        ZQScriptedUi ui;
        ui.Answer(IDYES);
        EXPECT_TRUE(form->SeparatePage()->SelectAll());
    }
    // Counted at run time, with account 1000 included, so the checks do not depend on the size of
    // the fixture's chart.
    const long accounts = count("ZQChartOfAccount", "");
    EXPECT_EQ(count("ZQAccSeparate", "SeparateType = 0 AND SeparateCode = '_ALL'"), accounts);
    EXPECT_EQ(count("ZQAccSeparate", "SeparateType = 6 AND SeparateCode = '_ALL'"), accounts);
    // One department row and one job row for each account. The total matching twice the accounts
    // shows that no other type is left.
    EXPECT_EQ(count("ZQAccSeparate", ""), 2 * accounts) << "the project row goes: projects are not in use";
    EXPECT_EQ(count("ZQChartOfAccount", "DepartSeparate = 1 AND JobSeparate = 1 AND ProjectSeparate = 0"), accounts);

    // Where the deposit account is used: its posting format.
    ASSERT_TRUE(form->LoadRecord("2150"));
    // Ticking the box fills the usage grid for the loaded account.
    form->SeparatePage()->GetDlgItemT<QCheckBox>(CGLDlgAccountSeparate::IDC_SHOW)->setChecked(true);
    CBInputListWnd* g = form->SeparatePage()->UsageGrid();
    ASSERT_EQ(g->GetRecordCount(), 1);
    // GetData takes the column first and the record second.
    EXPECT_EQ(g->GetData(0, 0), "DEP01");
    EXPECT_EQ(g->GetData(1, 0), "Deposit");
    EXPECT_EQ(g->GetData(2, 0), ZQRes("GL_TRANSFER_FORMAT"));
}

// Puts 5100 once into each table that refers to accounts, so after a change each table must hold
// exactly one row under the new code.
TEST_P(ChartOfAccountsTest, AccountCodeChangedEverywhereItIsUsed)
{
    // The voucher is already confirmed in a batch; its line has to follow the new code all the
    // same.
    exec("INSERT INTO ZQTrans (DocNo, BookCode, DocDate, Source, IsConfirm, BatchNo) VALUES ('JV1', 'GL', '2026/02/01', 0, 1, 'B1')");
    exec("INSERT INTO ZQTransSub (DocNo, BookCode, DocDate, Source, AccountCode, Debit, IsConfirm, BatchNo) "
         "VALUES ('JV1', 'GL', '2026/02/01', 0, '5100', 10, 1, 'B1')");
    exec("INSERT INTO ZQGLBudget (Code, AccountCode, Amount) VALUES ('B1', '5100', 100)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode) VALUES ('DEP01', 9, '5100')");
    exec("INSERT INTO ZQAccSeparate (SeparateType, AccountCode, SeparateCode) VALUES (0, '5100', 'D1')");
    const char* const uses[] = {"ZQTransSub", "ZQGLBudget", "ZQGLFormatSub", "ZQAccSeparate"};
    ASSERT_TRUE(form->LoadRecord("5100"));
    EXPECT_TRUE(form->GetDlgItem(CGLFrmChartOfAccountFormView::IDC_CHANGE_CODE)->isEnabled());

    // The rows work on the same loaded account in turn. The successful change must come last,
    // since each dialog is expected to open with 5100 as the old code.
    const struct {
        const char* typed;
        int answer; // to the question asked, 0 when none is asked
        QStringList shown;
        const char* now; // the account's code afterwards
    } cases[] = {
        // A code of another account is asked about; either answer changes nothing.
        {"4100", IDYES, {ZQRes("MSG_DATA_REPEATED")}, "5100"},
        {"4100", IDNO, {ZQRes("MSG_DATA_REPEATED")}, "5100"},
        {"5150a", 0, {ZQRes("CHANGE_COMPLETE")}, "5150A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ZQScriptedUi ui;
        if (c.answer)
            ui.Answer(c.answer);
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = static_cast<CGLDlgChangeAccountCode*>(d);
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgChangeAccountCode::IDC_OLD), QStringLiteral("5100"));
            dlg->SetDlgItemText(CGLDlgChangeAccountCode::IDC_NEW, QString::fromLatin1(c.typed));
            // Process() tells whether the code was changed, and that decides how the dialog ends.
            return dlg->Process() ? IDOK : IDCANCEL;
        });
        form->ChangeAccountCode();
        EXPECT_EQ(ui.Messages(), c.shown);
        EXPECT_EQ(count("ZQChartOfAccount", QStringLiteral("Code = '%1'").arg(c.now)), 1);
        for (const char* table : uses)
            EXPECT_EQ(count(table, QStringLiteral("AccountCode = '%1'").arg(c.now)), 1) << table;
    }
    EXPECT_EQ(count("ZQChartOfAccount", "Code = '5100'"), 0);
    // The form shows the new code without being loaded again.
    EXPECT_EQ(form->GetDlgItemT<CBRunningEdit>(CGLFrmChartOfAccountFormView::IDC_CODE)->GetData(), QStringLiteral("5150A"));
    form->OnRecNew();
    EXPECT_FALSE(form->GetDlgItem(CGLFrmChartOfAccountFormView::IDC_CHANGE_CODE)->isEnabled()) << "a new account";
}

// The question is answered Yes, then the dialog that follows is given a wrong entry; loading must
// stop there with the chart untouched.
TEST_P(ChartOfAccountsTest, ChartTemplateNeedsAnAdministrator)
{
    const long before = count("ZQChartOfAccount", "");
    ZQScriptedUi ui;
    ui.Answer(IDYES);
    ui.AnswerModal([](QDialog* d) {
        d->findChild<QLineEdit*>()->setText(QStringLiteral("guess"));
        static_cast<CBaseDialog*>(d)->OnOK();
        return static_cast<CBaseDialog*>(d)->Result();
    });
    EXPECT_FALSE(form->LoadChartTemplate());
    EXPECT_EQ(count("ZQChartOfAccount", ""), before);
    // Both the question and the dialog must have appeared; otherwise an earlier refusal would also
    // satisfy the checks above.
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(ChartOfAccountsTest, DimensionCodesComeFromTheEveryCodeBoxOrThePicker)
{
    exec("INSERT INTO ZQProject (Code, Name) VALUES ('P1', 'North'), ('P2', 'South'), ('P3', 'East')");
    using D = CGLDlgSelectDimension;
    // Positions in the choice arrays and control ids, where the job is 3, not the stored
    // SeparateType.
    enum { Depart = 0, Project = 1, Job = 3 };
    D dlg;
    // The choice has to be filled before OnInitDialog, which carries it into the controls.
    // Department and project are in use; the job is not, yet it holds a code.
    dlg.m_Choice.enable = {1, 1, 0, 0, 0, 0, 0};
    dlg.m_Choice.all = {1, 0, 0, 0, 0, 0, 0};
    dlg.m_Choice.codes[Job] = QStringLiteral("J1");
    // Called directly, so the dialog is tested without a modal loop and its controls can be
    // checked between steps.
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(D::CodesId(Depart)), ZQRes("SELECT_ALL"));
    EXPECT_FALSE(dlg.IsControlEnabled(D::PickId(Depart)));
    EXPECT_EQ(dlg.GetDlgItemText(D::CodesId(Job)), "J1") << "a dimension not used shows its codes";
    EXPECT_FALSE(dlg.IsControlEnabled(D::AllId(Job)));
    EXPECT_FALSE(dlg.IsControlEnabled(D::PickId(Job)));
    EXPECT_TRUE(dlg.GetDlgItemT<QLineEdit>(D::CodesId(Project))->isReadOnly());

    // The box cleared and ticked again, as the user clicks it.
    auto* all = dlg.GetDlgItemT<QCheckBox>(D::AllId(Depart));
    // click() acts as the user does; setChecked() would change the box without emitting Qt's
    // clicked signal.
    all->click();
    EXPECT_EQ(dlg.GetDlgItemText(D::CodesId(Depart)), QString());
    EXPECT_TRUE(dlg.IsControlEnabled(D::PickId(Depart)));
    all->click();
    EXPECT_EQ(dlg.GetDlgItemText(D::CodesId(Depart)), ZQRes("SELECT_ALL"));

    // Two projects picked come back in the picker's order.
    {
        ZQScriptedUi ui;
        // Picked as P3 then P1, but expected back as P1,P3.
        AnswerPicker(ui, {QStringLiteral("P3"), QStringLiteral("P1")});
        dlg.GetDlgItemT<QPushButton>(D::PickId(Project))->click();
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    EXPECT_EQ(dlg.GetDlgItemText(D::CodesId(Project)), "P1,P3");
    EXPECT_FALSE(dlg.IsDlgButtonChecked(D::AllId(Project)));
    // Carries the controls back into m_Choice, which is what the caller reads.
    dlg.OnOK();
    EXPECT_EQ(dlg.m_Choice.codes[Project], "P1,P3");
    EXPECT_EQ(dlg.m_Choice.all[Project], 0);
    EXPECT_EQ(dlg.m_Choice.all[Depart], 1);
    EXPECT_EQ(dlg.m_Choice.enable[Job], 0) << "the used switches come back as they went in";

    // Cancel ends with 0.
    D other;
    other.OnInitDialog();
    other.GetDlgItemT<QPushButton>(D::IDC_CANCEL)->click();
    EXPECT_EQ(other.Result(), 0);
}

// Without this line the TEST_P bodies of this suite would not run.
ZQ_INSTANTIATE_DB_TEST(ChartOfAccountsTest);
