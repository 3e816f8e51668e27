#pragma once
// The read-only grid of the sales inquiry dialogs, over the whole dialog
// with a close button under it.

#include <QStringList>
#include <utility>
#include <vector>

class CBaseDialog;
class CBInputListWnd;

// Columns: caption key, width and grid kind.
struct ZQInquiryColumn {
    const char* key;
    int width;
    int kind;
};
CBInputListWnd* ZQSalesInquiryGrid(CBaseDialog* dlg, const std::vector<ZQInquiryColumn>& columns);
// Appends one line of cells.
void ZQSalesGridRow(CBInputListWnd* grid, const QStringList& cells);
