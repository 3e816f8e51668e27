#pragma once
// The read-only grid of the sales inquiry dialogs, over the whole dialog
// with a close button under it.

#include <QStringList>
#include <utility>
#include <vector>

#include "zq_sales_export.h"

class CBaseDialog;
class CBInputListWnd;

// Columns: caption key, width and grid kind.
struct ZQ_SALES_EXPORT ZQInquiryColumn {
    const char* key;
    int width;
    int kind;
};
ZQ_SALES_EXPORT CBInputListWnd* ZQSalesInquiryGrid(CBaseDialog* dlg, const std::vector<ZQInquiryColumn>& columns);
// Appends one line of cells.
ZQ_SALES_EXPORT void ZQSalesGridRow(CBInputListWnd* grid, const QStringList& cells);
