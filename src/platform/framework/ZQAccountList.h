#pragma once
// A GL line of a document as the user keys it by hand.

#include <QString>

#include "zq_framework_export.h"

struct ZQ_FRAMEWORK_EXPORT _ACCOUNT_LIST {
    QString AccountCode, ExtDescription, DepartCode, ProjectCode, AllocateCode;
    double Debit = 0, Credit = 0;
    int RowOrder = -1; // the stored line's RowOrder; -1 for a line not yet stored
    QString JobCode;

    _ACCOUNT_LIST() = default;
    _ACCOUNT_LIST(const QString& account, const QString& extDescription, const QString& depart, const QString& project,
                  const QString& allocate, double debit, double credit, int rowOrder, const QString& job)
        : AccountCode(account), ExtDescription(extDescription), DepartCode(depart), ProjectCode(project),
          AllocateCode(allocate), Debit(debit), Credit(credit), RowOrder(rowOrder), JobCode(job)
    {
    }
};
