#pragma once
// The supplier documents that settle payable bills the way a receipt settles
// a customer's: the received billing note (ZQStatement, what is not billed
// yet) and the bad-debt write-off (ZQPayment2, what is left to pay). Both are
// stored by the settling work of the receivables (ZQReceiptWork) over the
// payable bill tables, and recounted by the rule of the bill recalculation.

#include "ZQReceiptWork.h"
#include "zq_payables_export.h"

// The kinds of payable bill (BillType of the lines) share the numbers of the
// receivable kinds: 0 purchase invoice, 1 brought forward, 2 purchase return,
// 3 supplier debit note, 4 other payable; supplier payments also 8, a supplier deposit.
ZQ_PAYABLES_EXPORT QString ZQPayableTable(int billType);

extern ZQ_PAYABLES_EXPORT const ZQSettlingKind kZQApStatement;
extern ZQ_PAYABLES_EXPORT const ZQSettlingKind kZQApWriteOff;
