#pragma once
// Checks on cheques, card charges and transfer references made by the forms
// that take or pay money, before they save or cancel a document.

#include <QString>
#include <vector>

#include "zq_forms_export.h"

class CQDataSource;

// The reference and bank of the document's first money line of the payment
// type; pay flag 1 reads the money paid, any other value the money received.
// The outputs stay as they are when there is no such line.
ZQ_FORMS_EXPORT void GetMoneyLineRef(CQDataSource& ds, const QString& docNo, int saveFrom, int payFlag, QString& refNo, QString& bankCode,
                     int paymentType);
// The status of the card charge; 0 when there is none.
ZQ_FORMS_EXPORT int GetCreditCardStatus(CQDataSource& ds, const QString& cardNo, const QString& bankCode, const QString& docNo, int saveFrom);
// TRUE when the document's cheque line of state 0 is named by a money line of state 1.
ZQ_FORMS_EXPORT bool CheckChqUsed(CQDataSource& ds, const QString& docNo, int saveFrom, int payFlag);
// The status of a received cheque, or of a paid one when outFlag is 1; 0 when not registered.
ZQ_FORMS_EXPORT int GetChqStatus(CQDataSource& ds, const QString& chqNumber, const QString& bankCode, int outFlag);
// TRUE when a transfer line (payment type 3) with this reference exists, received or paid.
ZQ_FORMS_EXPORT bool IsMoneyRefUsed(CQDataSource& ds, const QString& refNo);
// TRUE when the cheque (kind 0 received, 1 paid) or card (kind 2) is registered
// in one of the states the selector names.
ZQ_FORMS_EXPORT bool CheckChqStatus(CQDataSource& ds, const QString& number, int kind, int selector);

// One row of a cheque grid: the cheque number (column 0) and its hidden bank and branch.
struct ZQ_FORMS_EXPORT ZQChqGridRow {
    QString number, bankCode, branchCode;
};
// Warns "Chq duplicate" when another row holds the same cheque (number, bank
// and branch, ignoring case). Returns the first such row, or -1; the caller
// puts the grid's cursor back on the tested row when it is not -1.
ZQ_FORMS_EXPORT int CheckChqRowDuplicate(const std::vector<ZQChqGridRow>& rows, int row);
// Warns "Chq duplicate" for every other row (the last row is not compared)
// holding the same cheque number; returns how many warnings were given.
ZQ_FORMS_EXPORT int CheckChqNumberDuplicate(const std::vector<ZQChqGridRow>& rows, int row);
