#pragma once
// When a stored debt may still be changed, deleted or cancelled: only while
// nothing has used it. Read from the stored row (so the same answer is given
// before the question to the user and again under the document's lock).

#include "ZQDebtMovement.h"

#include <QString>
#include <vector>

#include "zq_payables_export.h"

class CQDataSource;

enum class ZQDebtWork { Edit, Delete, Cancel };

// The text keys of the refusals of one form, for an edit, a delete and a
// cancel (in ZQDebtWork's order); nullptr skips that check for the work.
using ZQDebtKeys = const char* [3];
struct ZQ_PAYABLES_EXPORT ZQDebtRefusals {
    ZQDebtKeys confirmed, cancelled;
    ZQDebtKeys paid;     // BillBalance (or BillTemporary) below the net amount
    ZQDebtKeys billed;   // PayBillAmount below it, or the billed mark set
    ZQDebtKeys returned; // a current return or credit note against it
    ZQDebtKeys used;     // a current billing-note, payment or receipt line names it
};

struct ZQ_PAYABLES_EXPORT ZQDebtRules {
    const char* table;
    const char* billedColumn;   // StatementState or PayBillStatus
    bool temporary;             // BillTemporary is kept (customers)
    const char* returnsTable;   // returns or credit notes against the debt (InvoiceNo)
    int returnsBillType;        // the BillType under which they name it
    ZQDebtRefusals keys;
};

// The key of the refusal of the work on the stored debt, or empty when it may
// go on; failed is set when the rows could not be read.
ZQ_PAYABLES_EXPORT QString ZQDebtRefusal(CQDataSource& ds, const ZQDebtRules& rules, const std::vector<ZQDebtUse>& uses,
                      const QString& docNo, ZQDebtWork work, int amountDecimals, bool* failed);
