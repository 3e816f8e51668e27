#pragma once
// Small pieces the read-only inquiry dialogs (customer and item history)
// share: their grids, master names and the settings they read.

#include <QString>
#include <QStringList>
#include <functional>

#include "zq_forms_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CQDataSource;
class CQRowset;
class QGridLayout;
class QWidget;
class ZQControlHost;

// A read-only grid without the new-line row.
ZQ_FORMS_EXPORT CBInputListWnd* ZQMakeInquiryGrid(QWidget* parent, int id);
// Header colour (0 for none), line colour and columns of a grid: caption keys,
// widths and number flags (amount columns are locked numbers at the decimals given).
struct ZQ_FORMS_EXPORT ZQInquiryColumn {
    const char* key;
    int width;
    int decimals; // -1: a text column
};
ZQ_FORMS_EXPORT void ZQSetupInquiryGrid(CBInputListWnd* grid, unsigned headerColor, unsigned lineColor,
                        const ZQInquiryColumn* columns, int count);

// A titled grid of an inquiry. The bands stand beside the summary list (column
// 1 from row 1 down); the last one runs under the list as well.
struct ZQ_FORMS_EXPORT ZQInquiryBand {
    int titleId;
    const char* key;
    CBInputListWnd* grid;
};
ZQ_FORMS_EXPORT void ZQLayoutInquiryBands(ZQControlHost& host, QWidget* parent, QGridLayout* top, const ZQInquiryBand* bands, int count);
// The code field: a lookup-style field whose lookup and leaving call back.
ZQ_FORMS_EXPORT void ZQSetupInquiryCodeField(CBMergeEdit* field, std::function<void()> browse, std::function<void()> left);
// The lookup list of a configuration key; on a pick the field takes the code,
// the focus and a whole selection. Empty when nothing was picked.
ZQ_FORMS_EXPORT QString ZQInquiryPickCode(QWidget* parent, CQDataSource& ds, CBMergeEdit* field, const QString& configKey);
// A stored date of the row as shown (the stored text when it is no date).
ZQ_FORMS_EXPORT QString ZQInquiryDate(const CQRowset& rs, const char* field);
ZQ_FORMS_EXPORT void ZQInquiryAppendRow(CBInputListWnd* grid, const QStringList& cells);

// Name of a code in a code table (column Name); empty when there is none.
ZQ_FORMS_EXPORT QString ZQInquiryMasterName(CQDataSource& ds, const QString& table, const QString& code);
// "code/name" when both are there, else the code.
ZQ_FORMS_EXPORT QString ZQInquiryCodeName(CQDataSource& ds, const QString& table, const QString& code);
// The SQL of a shelf's name where a row names a warehouse and a shelf: the
// name the shelf has in that warehouse (one shelf code may be kept in
// several), else the first it was given.
ZQ_FORMS_EXPORT QString ZQShelfNameSql(const QString& warehouseColumn, const QString& shelfColumn);

// Whether the cost figures (costs, values, buy prices) are shown to the user;
// the program sets it from the user's rights, shown by default.
ZQ_FORMS_EXPORT int& ZQInquiryShowCost();
