#pragma once
// Small pieces the read-only inquiry dialogs (customer and item history)
// share: their grids, master names and the settings they read.

#include <QString>

class CBInputListWnd;
class CQDataSource;
class QWidget;

// A read-only grid without the new-line row.
CBInputListWnd* ZQMakeInquiryGrid(QWidget* parent, int id);
// Header colour (0 for none), line colour and columns of a grid: caption keys,
// widths and number flags (amount columns are locked numbers at the decimals given).
struct ZQInquiryColumn {
    const char* key;
    int width;
    int decimals; // -1: a text column
};
void ZQSetupInquiryGrid(CBInputListWnd* grid, unsigned headerColor, unsigned lineColor,
                        const ZQInquiryColumn* columns, int count);

// Name of a code in a code table (column Name); empty when there is none.
QString ZQInquiryMasterName(CQDataSource& ds, const QString& table, const QString& code);
// "code/name" when both are there, else the code.
QString ZQInquiryCodeName(CQDataSource& ds, const QString& table, const QString& code);

// Whether the cost figures (costs, values, buy prices) are shown to the user;
// the program sets it from the user's rights, shown by default.
int& ZQInquiryShowCost();
