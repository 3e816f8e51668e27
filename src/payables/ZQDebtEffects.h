#pragma once
// The balance effects of the debts entered outside the buying and selling
// documents (brought-forward and other debts): a live document adds its net
// amount to what its partner owes or is owed. Registered with the posting
// process by table name, so that the document road applies and takes them
// back inside the save's unit of work.

#include <QString>

#include "zq_payables_export.h"

// One side of the debts: the supplier's or the customer's.
struct ZQ_PAYABLES_EXPORT ZQDebtParty {
    bool supplier;
    const char* master;     // ZQAP or ZQAR
    const char* codeColumn; // ApCode or ArCode
};
ZQ_PAYABLES_EXPORT const ZQDebtParty& ZQSupplierParty();
ZQ_PAYABLES_EXPORT const ZQDebtParty& ZQCustomerParty();

// Registers the effects of ZQAPInvBalance, ZQARInvBalance, ZQAPOtherDebt and
// ZQAROtherDebt (each once).
ZQ_PAYABLES_EXPORT void ZQRegisterDebtEffects();
