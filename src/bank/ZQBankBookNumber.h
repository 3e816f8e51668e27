#pragma once
// A bank book's number, changed everywhere it is held.

#include <QString>

#include "zq_bank_export.h"

class CQDataSource;

// Gives the book oldNo the number newNo in the book master and in every table
// that names a book by it: the bank and cash documents, the cheque and card
// registers, the status documents with their lines (also the book a line
// restores when it is taken back), the transfer money lines of documents and
// of prepared payments (PaymentType 3 only: a cheque, card or fund reference
// equal to the number is another thing) and the book of paid cheques and of
// the cheque lines of vouchers. One unit of work: any failure changes nothing.
// False with the reason in error.
ZQ_BANK_EXPORT bool ZQChangeBankBookNo(CQDataSource& ds, const QString& oldNo, const QString& newNo, QString* error = nullptr);

// The number of rows of documents and money lines that name the book.
ZQ_BANK_EXPORT long ZQBankBookUses(CQDataSource& ds, const QString& bookNo);
