/*
 * Asks for a decision on a sale over the credit limit and returns it in m_approve. The caller sets
 * the flag, amount, customer and, if wanted, the mode before running the dialog, because
 * OnInitDialog derives the offered decisions and the enabled fields from them. OnOK turns the
 * chosen code into a result, in mode 2 after checking the approver's password, and writes the log
 * before the dialog ends. Until a decision holds, the dialog stays open.
 */
#include "CARDlgApproveOverCredit.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQCreditCheck.h"
#include "ZQDebtPassword.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CARDlgApproveOverCredit);

namespace {
using D = CARDlgApproveOverCredit;
const ZQCtlDef kApproveOverCreditFields[] = {
    {D::IDC_AMOUNT, CTL_SHOW, "TOTAL_MONEY", 0, 0, 1},
    {D::IDC_APPROVER, CTL_TEXT, "INSERT_CODE", 1, 0, 1},
    {D::IDC_PASSWORD, CTL_PASSWORD, "PSSW_INSERT", 2, 0, 1},
    {0, CTL_GROUP, "HISTORY_AR", 3, 0, 3},
    {D::IDC_CODE, CTL_SHOW, "ARCODE", 4, 0, 1},
    {D::IDC_NAME, CTL_SHOW, "AR_NAME", 4, 2, 1},
    {D::IDC_LIMIT, CTL_SHOW, "TOTAL_BALANCE", 5, 0, 1},
    {D::IDC_DEBT, CTL_SHOW, "DEBT_AMOUNT_AP", 5, 2, 1},
    {D::IDC_CHQ, CTL_SHOW, "CHQ_REMAIN_ITEM", 6, 0, 1},
    {D::IDC_CHQ_RETURN, CTL_SHOW, "CHQ_RETURN", 6, 2, 1},
    {D::IDC_OPEN, CTL_SHOW, "BILL_BALANCE", 7, 0, 1},
    {D::IDC_LAST_PAY, CTL_SHOW, "PAY_LAST", 7, 2, 1},
};
} // namespace

CARDlgApproveOverCredit::CARDlgApproveOverCredit(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("CONF_APPROVE")), this), 0, 2);
    m_decision = RegisterControlT(IDC_DECISION, new QComboBox(this));
    grid->addWidget(m_decision, 0, 3);
    ZQBuildFields(*this, this, grid, kApproveOverCreditFields, nullptr);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL), 8, 0, 1, 4);
}

bool CARDlgApproveOverCredit::OnInitDialog()
{
    setWindowTitle(ZQRes(QStringLiteral("CREDIT_LIMIT_WARN_2")));
    // A negative mode stands for the company's option. It is settled first, since the list of
    // decisions and the password fields below depend on it.
    if (m_mode < 0)
        m_mode = ZQApp().CreditCheckMode;
    // The choice depends on the flag the caller passed in. A sale not yet approved offers NO and
    // YES; one already approved offers NO and HOLD, with YES added in mode 2 only.
    QStringList codes{QStringLiteral("NO"), QStringLiteral("YES")};
    if (m_approve == RESULT_APPROVED)
        codes = m_mode == 2 ? QStringList{QStringLiteral("NO"), QStringLiteral("YES"), QStringLiteral("HOLD")}
                            : QStringList{QStringLiteral("NO"), QStringLiteral("HOLD")};
    m_decision->clear();
    // The translated text is for display and the plain code goes along as item data, so the checks
    // in OnOK don't depend on the language.
    for (const QString& c : codes)
        m_decision->addItem(ZQRes(QStringLiteral("DECIDE_") + c), c);
    // Nothing is preselected: pressing OK without choosing gives an empty code, which decides
    // nothing.
    m_decision->setCurrentIndex(-1);

    const int dec = ZQApp().AmountPoint;
    SetDlgItemText(IDC_AMOUNT, MoneyType(m_amount, dec));
    const ZQCreditPosition p = ZQReadCreditPosition(DataSource(), m_customer);
    // For an unknown customer the position fields aren't filled, while the amount and the
    // decisions remain available.
    if (p.found) {
        SetDlgItemText(IDC_CODE, p.code);
        SetDlgItemText(IDC_LAST_PAY, p.lastPayDate);
        SetDlgItemText(IDC_NAME, p.name);
        SetDlgItemText(IDC_LIMIT, MoneyType(p.limit, dec));
        SetDlgItemText(IDC_DEBT, MoneyType(p.debt, dec));
        SetDlgItemText(IDC_CHQ, MoneyType(p.chqOnHand, dec));
        SetDlgItemText(IDC_CHQ_RETURN, MoneyType(p.chqReturn, dec));
        SetDlgItemText(IDC_OPEN, MoneyType(p.open, dec));
    }
    const bool password = m_mode == 2;
    EnableControl(IDC_APPROVER, password);
    EnableControl(IDC_PASSWORD, password);
    return true;
}

QStringList CARDlgApproveOverCredit::Decisions() const
{
    QStringList out;
    for (int i = 0; i < m_decision->count(); ++i)
        out << m_decision->itemData(i).toString();
    return out;
}

bool CARDlgApproveOverCredit::ChooseDecision(const QString& code)
{
    // The stored codes are upper case, so "yes" finds YES. A decision that isn't offered leaves
    // the present selection alone.
    const int i = m_decision->findData(code.toUpper());
    if (i < 0)
        return false;
    m_decision->setCurrentIndex(i);
    return true;
}

void CARDlgApproveOverCredit::OnOK()
{
    const QString decision = m_decision->currentData().toString().toUpper();
    m_approver = GetDlgItemText(IDC_APPROVER).trimmed();
    auto* pw = GetDlgItemT<QLineEdit>(IDC_PASSWORD);
    const QString password = pw->text();
    // The typed password is not kept beyond this check.
    pw->clear();
    // Drops the flag the caller passed in, so an old approval can't pass for a decision made now.
    m_approve = RESULT_NONE;
    if (decision == QLatin1String("NO")) {
        // The question is whether to go back to editing: Yes keeps the dialog open with nothing
        // decided, any other answer makes the refusal final.
        if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("TO_RETUEN_EDIT")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            == IDYES)
            return;
        m_approve = RESULT_REFUSED;
    } else if (decision == QLatin1String("HOLD")) {
        m_approve = RESULT_HELD;
    } else if (decision == QLatin1String("YES")) {
        // Outside mode 2 the choice alone approves, without a code or password.
        if (m_mode != 2) {
            m_approve = RESULT_APPROVED;
        } else if (ZQCheckDebtPassword(m_approver, password)) {
            m_approve = RESULT_APPROVED;
        } else if (++m_tries >= kMaxTries) {
            // Too many wrong tries: the sale stays refused.
            m_approve = RESULT_REFUSED;
            // Logged here because this path returns before the common call at the end. The dialog
            // closes as cancelled, yet m_approve holds the refusal for the caller.
            logDecision();
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("APPROVE_TOO_MANY_TRIES")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            EndDialog(IDCANCEL_CODE);
            return;
        }
    }
    // Reached with no choice made or after a wrong password with tries left; nothing is logged and
    // the user can try again.
    if (m_approve == RESULT_NONE)
        return;
    logDecision();
    EndDialog(IDOK_CODE);
}

void CARDlgApproveOverCredit::logDecision()
{
    // Indexed by the result, so the order has to follow RESULT_REFUSED 0, RESULT_APPROVED 1 and
    // RESULT_HELD 2. The check below keeps RESULT_NONE, which is -1, from reading before the
    // array.
    static const char* const keys[] = {"APPROVE_LOG_REFUSED", "APPROVE_LOG_APPROVED", "APPROVE_LOG_HELD"};
    if (m_approve < 0 || m_approve > 2)
        return;
    // Without an approver's code the entry names the user who is signed in.
    const QString who = m_approver.isEmpty() ? ZQApp().UserCode : m_approver;
    // All four values go into one arg() call, which replaces them in a single pass, so a percent
    // sign in a customer code isn't taken for a placeholder.
    AddUserLogBook(DataSource(),
                   QStringLiteral("%1 %2 %3 (%4)").arg(ZQRes(QString::fromLatin1(keys[m_approve])), m_customer,
                                                       MoneyType(m_amount, ZQApp().AmountPoint), who),
                   0, LOGBOOK_EDIT, IDD, QString(), m_customer, 0);
}
