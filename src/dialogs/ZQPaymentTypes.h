#pragma once
// The names printed documents give the payment types of money lines
// (ZQRecMoney, ZQPayMoney: PaymentType).

#include <QString>

#include "zq_dialogs_export.h"

class CQDataSource;

// The name of a money line's payment type, in the user's language: cash (0),
// card (1, followed by a space), cheque (2), transfer (3), an over-payment
// deducted (6), other expenses (8); a payment type of the company's own (99)
// by its name in ZQPaymentType (code: the line's ConfirmNo), with the line's
// description after a "/" unless it is empty or says only "cash sale". Empty
// for every other type, and for a code the company does not keep.
ZQ_DIALOGS_EXPORT QString ZQPaymentTypeText(CQDataSource& ds, int paymentType, const QString& code,
                                           const QString& description);
