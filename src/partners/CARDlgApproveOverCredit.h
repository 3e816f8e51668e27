#pragma once
// The approval of a sale over a customer's credit: shows the customer's credit
// position and the amount, and lets an approver approve, refuse or hold it.
// With the password mode of the company's approval option an approval needs
// the approver's user code and debt password (checked against its salted
// hash); a few wrong tries end the dialog as refused. Every decision goes to
// the user log book.

#include "CBaseDialog.h"
#include "zq_partners_export.h"

class QComboBox;

class ZQ_PARTNERS_EXPORT CARDlgApproveOverCredit : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(int ApproveFlag MEMBER m_approve)
    Q_PROPERTY(double Amount MEMBER m_amount)
    Q_PROPERTY(QString CustomerCode MEMBER m_customer)
    Q_PROPERTY(QString Approver MEMBER m_approver)
public:
    enum { IDD = 526, IDC_DECISION = 1976, IDC_APPROVER = 1983, IDC_PASSWORD = 1982, IDC_AMOUNT = 1139,
           IDC_CODE = 1003, IDC_NAME = 1417, IDC_LIMIT = 1975, IDC_DEBT = 1977, IDC_CHQ = 1978,
           IDC_CHQ_RETURN = 1192, IDC_OPEN = 1980, IDC_LAST_PAY = 1981, IDC_OK = 1008, IDC_CANCEL = 2 };
    // Results: nothing decided, refused, approved, held.
    enum { RESULT_NONE = -1, RESULT_REFUSED = 0, RESULT_APPROVED = 1, RESULT_HELD = 2 };
    // Wrong approver codes or passwords allowed before the dialog gives up.
    static constexpr int kMaxTries = 3;

    explicit CARDlgApproveOverCredit(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    int m_approve = RESULT_NONE; // in: the caller's current flag; out: the decision
    double m_amount = 0;
    QString m_customer;
    QString m_approver;
    // The approval option the dialog works under (the company's unless set).
    int m_mode = -1;

    // The codes of the decisions offered, in list order ("NO", "YES", "HOLD").
    QStringList Decisions() const;
    // Chooses a decision by its code; false when it is not offered.
    bool ChooseDecision(const QString& code);

private:
    void logDecision();
    QComboBox* m_decision = nullptr;
    int m_tries = 0;
};
