#pragma once
// Printing helpers of the payables forms.

class CQRowset;
class CZQTableItem;

// One printed row per row of rows, from its current row on: every column of
// the item takes the row's column of the same name, as stored.
void ZQFillRowsAsStored(CZQTableItem* item, CQRowset& rows);
