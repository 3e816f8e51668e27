/*
 * Drains the caller's rowset into a print item, leaving the rowset at its end.
 */
#include "ZQPayablesPrint.h"

#include "CZQTableItem.h"
#include "ZQDataAccess.h"

void ZQFillRowsAsStored(CZQTableItem* item, CQRowset& rows)
{
    // Rows already at the end add nothing.
    for (; !rows.IsEOF(); rows.FetchRow()) {
        for (int c = 0; c < item->GetColSize(); ++c)
            item->InsertData(item->GetColVariable(c), rows.GetFieldValue(item->GetColVariable(c)));
        item->AddNewRow();
    }
}
