#pragma once
// A customer's credit position and the credit checks a sale runs against it.
// The sales forms' credit check and the over-credit approval dialog both read
// the position here, so they always agree on what "over the credit" means.
//
// The checks that apply come from the check method (ZQCreditLimit) of the
// customer's credit-limit group (ZQAR.GroupCreditCode -> ZQArCreditGroup.LimitCode);
// a customer without a group or method is checked on its credit amount alone.

#include <QString>

#include "zq_forms_export.h"

class CQDataSource;

// Why a sale is over the credit; several may hold at once.
enum ZQCreditFault : int {
    CREDIT_OK = 0,
    CREDIT_OVER_LIMIT = 1,  // the amount is more than the credit left (DebtLimitBal)
    CREDIT_CHQ_RETURN = 2,  // the customer has returned cheques
    CREDIT_OVER_DUE = 4,    // an open invoice is past its due date by more than the allowed days
    CREDIT_EXPIRED = 8,     // the credit group's line ended more than the allowed days ago
};

struct ZQ_FORMS_EXPORT ZQCreditMethod {
    QString code;            // empty: no method, the amount check alone
    bool creditCheck = true;
    bool chqReturnCheck = false;
    bool overDueCheck = false;
    int overDay = 0;
    bool expireCheck = false;
    int expireDay = 0;
};

struct ZQ_FORMS_EXPORT ZQCreditPosition {
    bool found = false;
    QString code, name, lastPayDate;
    double limit = 0;        // DebtLimit1, the credit line (0: no limit)
    double open = 0;         // DebtLimitBal, the credit left
    double debt = 0;         // DebtAmount
    double chqOnHand = 0, chqReturn = 0, creditOnHand = 0;
    QString groupCode, groupExpire;
    ZQCreditMethod method;
};

// Reads the customer's position (found false when there is no such customer).
ZQ_FORMS_EXPORT ZQCreditPosition ZQReadCreditPosition(CQDataSource& ds, const QString& customerCode);

// The faults of a sale of that amount on that date ("YYYY/MM/DD"; today when
// empty) for the customer; CREDIT_OK when the sale is within the credit. An
// unknown customer is never over the credit.
ZQ_FORMS_EXPORT int ZQCheckCredit(CQDataSource& ds, const QString& customerCode, double amount, const QString& date = QString(),
                  ZQCreditPosition* position = nullptr);

// What a sale of that amount in its own money takes of the credit, in home
// money at its rate: the credit line and the credit left (DebtLimitBal) are
// home money, as the debt is (CZQProcess::PartnerBalances), where the company
// keeps foreign money; elsewhere the amount as it is.
ZQ_FORMS_EXPORT double ZQCreditHome(CQDataSource& ds, double amount, double rate);
