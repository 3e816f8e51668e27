#pragma once
// The balance effect of the bank documents that take or pay cheques through
// their money lines (other income, other expenses, advance requests): the
// cheques they brought are on their customer's (supplier's) cheques on hand
// until the cheque documents settle them, as a receipt's and a payment's are.

#include <QString>

#include "zq_bank_export.h"

// Registers the effect of the document table (its partner column, whether it
// receives, the SaveFrom of its money lines) once; the kind to declare.
ZQ_BANK_EXPORT QString ZQBankChequeEffect(const char* table, const char* partnerColumn, bool receive, int saveFrom);
