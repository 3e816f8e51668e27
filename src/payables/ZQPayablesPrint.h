#pragma once
// Printing helpers of the payables forms.

#include "zq_payables_export.h"

class CQRowset;
class CZQTableItem;

// One printed row per row of rows, from its current row on: every column of
// the item takes the row's column of the same name, as stored.
ZQ_PAYABLES_EXPORT void ZQFillRowsAsStored(CZQTableItem* item, CQRowset& rows);
