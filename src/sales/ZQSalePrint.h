#pragma once
// What the printed sales documents that list goods (the quotation, the
// dispatch order, the sales order) answer alike: the header's amounts and
// sums over the live lines, the customer's name, and the column values of a
// goods line beyond the common item columns.

#include "ZQPrintItemColumns.h"

#include <QString>

#include "zq_sales_export.h"

class CQDataSource;
class CQRowset;

// A header variable of the printed document (its stored row in header):
// the amounts at the amount decimals, "_SALENAME", "SUMDISCOUNT", "SUMQTY",
// "TOTALTRANSPORT" and "WHNAME" (of the first live line) over the live lines
// of lineTable, "ARNAME" (the customer's name) and any column of the
// stored row. False for any other name.
ZQ_SALES_EXPORT bool ZQSaleHeaderVariable(CQDataSource& ds, const CQRowset& header, const QString& lineTable, QString& variable);

// How many live lines (TransState 0) of the document lineTable holds: the
// rows its printed goods lines take.
ZQ_SALES_EXPORT long ZQSaleLiveLineCount(CQDataSource& ds, const QString& lineTable, const QString& docNo);

// The column rule of a printed goods line: item names and text lines,
// "AMOUNT2", "NETPRICE", "PRICENOVAT" and "PRICEINVAT" at the document's VAT
// rate, "TRANSPORTTYPE" and "TRANSPORT".
ZQ_SALES_EXPORT ZQItemColumnRule ZQSaleLineColumns(CQDataSource& ds, double taxRate);

// How a document's printed goods lines ("MAIN_DETAIL") are made.
struct ZQ_SALES_EXPORT ZQSaleLinePrint {
    QString lineTable;          // the document's line table, for the sums of a set's parts
    bool setPriceByQty = false; // a set line's summed price is that of one set
    bool orderColumns = false;  // the order's own columns: the line's VAT, the parts of a made-up item
};
class CMyEspeciallyFormView;
class CZQTableItem;
// Fills the table with the printed rows of the lines (the rowset's rows from
// its current one): each item line numbered, a remark line with its text
// only, the parts of a set left out or blanked as the company shows sets, a
// set line summing its parts, the item's bill descriptions of the customer's
// group in place of its name, and the document's currency on its amounts
// (columns written with a leading "@"); no unit price where the company
// prints without (PricePrintMode 2). The number of rows.
ZQ_SALES_EXPORT int ZQFillSaleLineTable(CMyEspeciallyFormView& form, CZQTableItem* table, CQRowset& lines, const CQRowset& header,
                        const ZQSaleLinePrint& how);
