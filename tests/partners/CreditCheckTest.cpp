// The credit checks of a sale: limits, balances, returned cheques, overdue
// bills and an expired credit line, under the check method of the customer's
// credit group; then the over-credit approval that the sales forms open.

#include "CARDlgApproveOverCredit.h"
#include "CZQSMainFrame.h"
#include "ZQCreditCheck.h"
#include "ZQEntryFormView.h"
#include "PartnersFixture.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Runs tables of cases through the credit check, the approval dialog and the entry form's check,
// on records written for each test. The check tests store a customer, its credit group and that
// group's method, then compare the returned CREDIT_ flags. The dialog tests set the mode, incoming
// flag and customer before OnInitDialog, then fill the controls and call OnOK. In the form tests
// the dialog opens inside CheckCreditLimit, so its answer has to be queued in ui beforehand.
// Settings held by ZQApp() are shared state that the tests write directly.
struct CreditCase {
    const char* name;
    // The amount is weighed against open, the credit left, not against limit: with open 10000 a
    // sale of 10000 passes and 10000.01 does not. A limit of 0 switches the amount check off, even
    // for 1e9.
    double limit, open, chqReturn, amount;
    const char* method; // "" none, else "credit chq overdue expire" switches as 0/1 digits
    // Days allowed after the date, the last one included. A bill due 2026/03/20 is 11 days late on
    // 2026/03/31, so overDay 10 reports it and 11 does not.
    int overDay, expireDay;
    const char* dueDate;    // of an open invoice ("" none)
    // Stored only when the case has a method. From 2026/03/25 to the sale is 6 days, so expireDay
    // 5 gives CREDIT_EXPIRED and 6 gives CREDIT_OK.
    const char* groupExpire;
    // The whole set of faults joined with OR. It is compared for equality, so a fault reported in
    // excess fails the case as surely as a missing one.
    int expected;
};

// Sales are made on 2026/03/31.
const CreditCase kCases[] = {
    {"within the credit", 50000, 10000, 0, 9999.99, "", 0, 0, "", "", CREDIT_OK},
    {"exactly the credit left", 50000, 10000, 0, 10000, "", 0, 0, "", "", CREDIT_OK},
    {"one satang over", 50000, 10000, 0, 10000.01, "", 0, 0, "", "", CREDIT_OVER_LIMIT},
    {"no credit line is no limit", 0, 0, 0, 1e9, "", 0, 0, "", "", CREDIT_OK},
    {"credit used up", 50000, -200, 0, 1, "", 0, 0, "", "", CREDIT_OVER_LIMIT},
    {"method without the amount check", 50000, 0, 0, 99999, "0000", 0, 0, "", "", CREDIT_OK},
    {"returned cheques checked", 50000, 50000, 1500, 10, "0100", 0, 0, "", "", CREDIT_CHQ_RETURN},
    {"returned cheques not checked", 50000, 50000, 1500, 10, "1000", 0, 0, "", "", CREDIT_OK},
    {"bill overdue past the allowed days", 50000, 50000, 0, 10, "0010", 10, 0, "2026/03/20", "", CREDIT_OVER_DUE},
    {"bill overdue within the allowed days", 50000, 50000, 0, 10, "0010", 11, 0, "2026/03/20", "", CREDIT_OK},
    {"credit expired", 50000, 50000, 0, 10, "0001", 0, 5, "", "2026/03/25", CREDIT_EXPIRED},
    {"credit within its days after expiry", 50000, 50000, 0, 10, "0001", 0, 6, "", "2026/03/25", CREDIT_OK},
    {"everything at once", 50000, 5, 1, 10, "1111", 0, 0, "2026/01/01", "2026/01/01",
     CREDIT_OVER_LIMIT | CREDIT_CHQ_RETURN | CREDIT_OVER_DUE | CREDIT_EXPIRED},
};

} // namespace

class CreditCheckTest : public PartnersTest {
protected:
    // Limit and open credit are stored as given, with no sum made between them, so a case can hold
    // a negative balance. An empty group leaves the customer without a method, and then the amount
    // check still applies.
    void customer(const QString& code, double limit, double open, double chqReturn, const QString& group = QString())
    {
        // The fixed debt and cheques deliberately disagree with the open credit: 50000 - 12000 -
        // 800 is 37200, while a case may store 10000. A check that worked out the credit itself
        // would let 10000.01 through.
        put(QStringLiteral("ZQAR"), {{"Code", code}, {"Name1", "Customer " + code}, {"DebtLimit1", limit},
                                     {"DebtLimitBal", open}, {"ChqReturn", chqReturn}, {"DebtAmount", 12000.0},
                                     {"ChqOnHand", 800.0}, {"LastPayDate", "2026/02/28"}, {"GroupCreditCode", group}});
    }
};

TEST_P(CreditCheckTest, FaultsFollowTheLimitsBalancesAndTheGroupsMethod)
{
    // The cases share one database and nothing is deleted between them, so the counter gives each
    // its own customer, group, method and bill codes.
    int n = 0;
    for (const CreditCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString code = QStringLiteral("C%1").arg(++n);
        QString group;
        // Without a method neither a group nor a method row is written, which tests the check's
        // default behaviour.
        if (*c.method) {
            group = QStringLiteral("G%1").arg(n);
            const QString m = QString::fromLatin1(c.method);
            // Each digit becomes one switch: "0010" sets only OverDueCheck. The method's code is
            // built from the customer's, so the sixth case has customer C6, group G6 and method
            // MC6.
            put(QStringLiteral("ZQCreditLimit"),
                {{"Code", "M" + code}, {"Name", "method"}, {"CreditCheck", m.mid(0, 1).toInt()},
                 {"ChqReturnCheck", m.mid(1, 1).toInt()}, {"OverDueCheck", m.mid(2, 1).toInt()}, {"OverDay", c.overDay},
                 {"CreditExpireCheck", m.mid(3, 1).toInt()}, {"ExpireDay", c.expireDay}});
            // The group is the link between the two: the customer names it in GroupCreditCode, and
            // LimitCode names the method. The expiry date lies on the group, the days allowed
            // after it on the method.
            put(QStringLiteral("ZQArCreditGroup"), {{"Code", group}, {"Name", "group"}, {"LimitCode", "M" + code},
                                                    {"Expire_Date", QString::fromLatin1(c.groupExpire)}});
        }
        customer(code, c.limit, c.open, c.chqReturn, group);
        // The bill needs a balance and must not be cancelled, or the overdue check would pass over
        // it.
        if (*c.dueDate)
            put(QStringLiteral("ZQArInvoice"), {{"DocNo", "IV" + code}, {"ArCode", code}, {"DocDate", "2026/01/01"},
                                                {"DueDate", QString::fromLatin1(c.dueDate)}, {"BillBalance", 500.0},
                                                {"IsCancel", 0}});
        // The sale date is passed in, so the day counts above hold whenever the test is run.
        EXPECT_EQ(ZQCheckCredit(db(), code, c.amount, QStringLiteral("2026/03/31")), c.expected);
    }
}

TEST_P(CreditCheckTest, PaidAndCancelledBillsAreNeverOverdue)
{
    put(QStringLiteral("ZQCreditLimit"), {{"Code", "DUE"}, {"Name", "due"}, {"OverDueCheck", 1}});
    put(QStringLiteral("ZQArCreditGroup"), {{"Code", "G"}, {"Name", "g"}, {"LimitCode", "DUE"}});
    customer(QStringLiteral("A"), 1000, 1000, 0, QStringLiteral("G"));
    // Each of these three bills is long past due but falls out for one reason: IV1 has no balance,
    // IV2 is cancelled, IV3 belongs to customer B.
    put(QStringLiteral("ZQArInvoice"), {{"DocNo", "IV1"}, {"ArCode", "A"}, {"DueDate", "2026/01/01"}, {"BillBalance", 0.0},
                                        {"IsCancel", 0}});
    put(QStringLiteral("ZQArInvoice"), {{"DocNo", "IV2"}, {"ArCode", "A"}, {"DueDate", "2026/01/01"}, {"BillBalance", 90.0},
                                        {"IsCancel", 1}});
    put(QStringLiteral("ZQArInvoice"), {{"DocNo", "IV3"}, {"ArCode", "B"}, {"DueDate", "2026/01/01"}, {"BillBalance", 90.0},
                                        {"IsCancel", 0}});
    EXPECT_EQ(ZQCheckCredit(db(), QStringLiteral("A"), 1, QStringLiteral("2026/03/31")), CREDIT_OK);
    // Bills in ZQARInvBalance count as well as those in ZQArInvoice; this one row turns the same
    // call from OK to overdue.
    put(QStringLiteral("ZQARInvBalance"), {{"DocNo", "BF1"}, {"ArCode", "A"}, {"DueDate", "2026/01/01"}, {"BillBalance", 5.0}});
    EXPECT_EQ(ZQCheckCredit(db(), QStringLiteral("A"), 1, QStringLiteral("2026/03/31")), CREDIT_OVER_DUE);
    // A code with no customer record gives no fault, whatever the amount.
    EXPECT_EQ(ZQCheckCredit(db(), QStringLiteral("nobody"), 1e9, QStringLiteral("2026/03/31")), CREDIT_OK);
}

// --- the approval ---------------------------------------------------------------------------------

namespace {

struct ApprovalCase {
    const char* name;
    // With 2 an approval needs the approver's password; with 1 the choice alone is enough and the
    // password box is disabled.
    int mode;        // the company's approval option
    int incoming;    // the caller's flag
    const char* decision;
    const char* approver;
    const char* password;
    int returnAnswer; // answer to "back to editing?" (0: not asked)
    int dialogResult; // IDOK, or 0 when the dialog must stay open
    // The value of m_approve after OnOK: -1 undecided, 0 refused, 1 approved, 2 held.
    int result;
};

const ApprovalCase kApprovals[] = {
    {"nothing chosen stays open", 2, -1, "", "", "", 0, 0, -1},
    {"refused after the question", 2, -1, "NO", "BOSS", "", IDNO, IDOK, 0},
    {"back to editing stays open", 2, -1, "NO", "", "", IDYES, 0, -1},
    {"held", 1, 1, "HOLD", "", "", 0, IDOK, 2},
    {"approved by choice alone", 1, -1, "YES", "", "", 0, IDOK, 1},
    {"approved with the right password", 2, -1, "YES", "BOSS", "s3'cret", 0, IDOK, 1},
    {"a wrong password stays open", 2, -1, "YES", "BOSS", "s3cret", 0, 0, -1},
    {"another user's password does not approve", 2, -1, "YES", "BOSS", "other", 0, 0, -1},
    {"an empty password never approves", 2, -1, "YES", "NOPASS", "", 0, 0, -1},
    {"an unknown approver never approves", 2, -1, "YES", "' OR '1'='1", "' OR '1'='1", 0, 0, -1},
};

} // namespace

TEST_P(CreditCheckTest, ApprovalDecisionsAndPasswords)
{
    // The quote in the password is there to pass through the lookup as plain text; the wrong
    // password of the cases, "s3cret", differs from it by that quote alone.
    addUser("BOSS", 0, 0, QStringLiteral("s3'cret"));
    addUser("OTHER", 0, 0, QStringLiteral("other"));
    // Added without a password, so that an empty entry would match if the dialog merely compared
    // the two.
    addUser("NOPASS", 0);
    customer(QStringLiteral("C1"), 50000, 1000, 300);
    // Four of the cases close with IDOK: one refusal, one hold and two approvals. They account for
    // the four log rows counted at the end; the attempts that stay open add none.
    for (const ApprovalCase& c : kApprovals) {
        SCOPED_TRACE(c.name);
        ui->Clear();
        CARDlgApproveOverCredit dlg;
        dlg.m_mode = c.mode;
        dlg.m_approve = c.incoming;
        dlg.m_amount = 2500;
        dlg.m_customer = QStringLiteral("C1");
        // Mode, flag, amount and customer must be set by now, because the texts and the enabled
        // state checked next are filled in by this call.
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_EQ(dlg.GetDlgItemText(CARDlgApproveOverCredit::IDC_NAME), QStringLiteral("Customer C1"));
        EXPECT_EQ(dlg.GetDlgItemText(CARDlgApproveOverCredit::IDC_OPEN), QStringLiteral("1,000.00"));
        EXPECT_EQ(dlg.GetDlgItemText(CARDlgApproveOverCredit::IDC_AMOUNT), QStringLiteral("2,500.00"));
        EXPECT_EQ(dlg.IsControlEnabled(CARDlgApproveOverCredit::IDC_PASSWORD), c.mode == 2);
        if (*c.decision)
            ASSERT_TRUE(dlg.ChooseDecision(QString::fromLatin1(c.decision)));
        dlg.SetDlgItemText(CARDlgApproveOverCredit::IDC_APPROVER, QString::fromLatin1(c.approver));
        dlg.SetDlgItemText(CARDlgApproveOverCredit::IDC_PASSWORD, QString::fromUtf8(c.password));
        // The question comes up inside OnOK, so it is answered in advance: IDYES returns to
        // editing, IDNO lets the refusal stand.
        if (c.returnAnswer)
            ui->Answer(c.returnAnswer);
        dlg.OnOK();
        // A dialog still open also reports IDCANCEL_CODE, so this line alone cannot tell open from
        // cancelled; m_approve staying -1 shows that no decision was taken.
        EXPECT_EQ(dlg.Result(), c.dialogResult ? c.dialogResult : int(CARDlgApproveOverCredit::IDCANCEL_CODE));
        EXPECT_EQ(dlg.m_approve, c.result);
        EXPECT_TRUE(ui->AllAnswersUsed());
        // The typed password is never kept in the dialog.
        EXPECT_TRUE(dlg.GetDlgItemText(CARDlgApproveOverCredit::IDC_PASSWORD).isEmpty());
    }
    // Each decision made is in the user log book.
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), QStringLiteral("DocNo = 'C1'")), 4);
}

TEST_P(CreditCheckTest, DecisionsOfferedFollowTheIncomingFlagAndTheOption)
{
    const struct {
        int mode, incoming;
        // HOLD is offered only when the incoming flag is 1, and in mode 1 it then takes the place
        // of YES.
        QStringList offered;
    } cases[] = {{2, 1, {"NO", "YES", "HOLD"}}, {1, 1, {"NO", "HOLD"}}, {2, -1, {"NO", "YES"}}, {1, 0, {"NO", "YES"}}};
    for (const auto& c : cases) {
        CARDlgApproveOverCredit dlg;
        dlg.m_mode = c.mode;
        dlg.m_approve = c.incoming;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.Decisions(), c.offered) << c.mode << " " << c.incoming;
    }
}

TEST_P(CreditCheckTest, TooManyWrongPasswordsEndTheDialogRefused)
{
    addUser("BOSS", 0, 0, QStringLiteral("right"));
    CARDlgApproveOverCredit dlg;
    dlg.m_mode = 2;
    dlg.m_customer = QStringLiteral("C1");
    dlg.OnInitDialog();
    dlg.ChooseDecision(QStringLiteral("YES"));
    // Makes one try fewer than the maximum; each must leave the decision open at -1.
    for (int i = 1; i < CARDlgApproveOverCredit::kMaxTries; ++i) {
        dlg.SetDlgItemText(CARDlgApproveOverCredit::IDC_APPROVER, QStringLiteral("BOSS"));
        dlg.SetDlgItemText(CARDlgApproveOverCredit::IDC_PASSWORD, QStringLiteral("wrong"));
        dlg.OnOK();
        EXPECT_EQ(dlg.m_approve, -1);
    }
    // Only the last try has an answer waiting, for the message that ends the dialog. After it the
    // approval is 0, refused, and no longer undecided.
    ui->Answer(IDOK);
    dlg.SetDlgItemText(CARDlgApproveOverCredit::IDC_PASSWORD, QStringLiteral("wrong"));
    dlg.OnOK();
    EXPECT_EQ(dlg.Result(), int(CARDlgApproveOverCredit::IDCANCEL_CODE));
    EXPECT_EQ(dlg.m_approve, 0);
}

// The sales forms' check opens the approval by name and takes its decision back.
TEST_P(CreditCheckTest, EntryFormCheckApprovesRefusesAndHolds)
{
    addUser("BOSS", 0, 0, QStringLiteral("pw"));
    customer(QStringLiteral("C1"), 50000, 1000, 0);
    CMyEspeciallyFormView form(0);
    ZQApp().CreditCheckMode = 2;
    const struct {
        double amount;
        const char* decision;
        const char* password;
        int ret, flag;
        const char* approver;
    } cases[] = {
        {900, nullptr, "", 1, -1, ""},        // within the credit: no dialog
        {1500, "YES", "pw", 1, 1, "BOSS"},    // approved
        {1500, "HOLD", "", 0, 1, ""},         // the dialog is cancelled: the sale is refused, the flag kept
    };
    for (const auto& c : cases) {
        // The flag goes in by reference and comes back as the decision; -1 means none has been
        // made yet.
        int flag = -1;
        // HOLD belongs to an incoming flag of 1, so this case starts from 1, which also lets the
        // test see that a cancelled dialog leaves it alone.
        if (c.decision && QByteArray(c.decision) == "HOLD")
            flag = 1;
        const int keep = flag;
        if (c.decision) {
            const QString decision = QString::fromLatin1(c.decision);
            const QString pw = QString::fromLatin1(c.password);
            const bool cancel = c.ret == 0;
            // The lambda runs later, when CheckCreditLimit opens the dialog, so it captures its
            // values by copy. What it returns stands for the dialog's result.
            ui->AnswerModal([decision, pw, cancel](QDialog* d) {
                auto* dlg = qobject_cast<CARDlgApproveOverCredit*>(d);
                // The cast gives null if some other dialog is opened; cancelling then fails the
                // case instead of using a null pointer.
                if (!dlg || cancel)
                    return int(IDCANCEL);
                dlg->ChooseDecision(decision);
                dlg->SetDlgItemText(CARDlgApproveOverCredit::IDC_APPROVER, QStringLiteral("BOSS"));
                dlg->SetDlgItemText(CARDlgApproveOverCredit::IDC_PASSWORD, pw);
                dlg->OnOK();
                return dlg->Result();
            });
        }
        QString approver;
        EXPECT_EQ(form.CheckCreditLimit(QStringLiteral("C1"), c.amount, flag, approver), c.ret) << c.amount;
        // A refusal must leave the caller's flag as it was, so the flag column of the table counts
        // only when the sale goes through.
        EXPECT_EQ(flag, c.ret ? c.flag : keep);
        EXPECT_EQ(approver, QString::fromLatin1(c.approver));
        EXPECT_TRUE(ui->AllAnswersUsed());
    }
}

TEST_P(CreditCheckTest, OnlyAnApproverMayOpenTheApproval)
{
    customer(QStringLiteral("C1"), 50000, 1000, 0);
    addUser("CLERK_PLAIN", 0);
    logon("CLERK_PLAIN");
    CMyEspeciallyFormView form(0);
    ZQApp().CreditCheckMode = 1;
    const struct {
        const char* name;
        int canApprove; // the user's approval right
        bool dialog;
    } cases[] = {{"without the right: refused with the message", 0, false}, {"with the right: the approval", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui->Clear();
        ZQApp().ZQOption[10] = c.canApprove;
        // The right decides what is queued: an answer for the dialog or one for a message box. As
        // both cases return 0 and leave the flag at -1, AllAnswersUsed is what shows that the
        // expected one appeared.
        if (c.dialog)
            ui->AnswerModal(IDCANCEL);
        else
            ui->Answer(IDOK);
        int flag = -1;
        QString approver;
        EXPECT_EQ(form.CheckCreditLimit(QStringLiteral("C1"), 1500, flag, approver), 0);
        EXPECT_EQ(flag, -1);
        EXPECT_TRUE(ui->AllAnswersUsed());
        if (!c.dialog) {
            EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CREDIT_ARCODE_OVER")));
        }
    }
    // The option and the user belong to the application, not to this test, so both are set back
    // for the tests that follow.
    ZQApp().ZQOption[10] = 0;
    logon("CLERK_OF_SALES");
}

ZQ_INSTANTIATE_DB_TEST(CreditCheckTest);
