#pragma once
// What the printed sales documents that list goods (the quotation, the
// dispatch order) answer alike: the header's amounts and sums over the live
// lines, and the column values of a goods line beyond the common item columns.

#include "ZQPrintItemColumns.h"

#include <QString>

class CQDataSource;
class CQRowset;

// A header variable of the printed document (its stored row in header):
// the amounts at the amount decimals, "_SALENAME", "SUMDISCOUNT", "SUMQTY",
// "TOTALTRANSPORT" and "WHNAME" (of the first live line) over the live lines
// of lineTable, "ARNAME" (the customer's name) and any column of the
// stored row. False for any other name.
bool ZQSaleHeaderVariable(CQDataSource& ds, const CQRowset& header, const QString& lineTable, QString& variable);

// The column rule of a printed goods line: item names and text lines,
// "AMOUNT2", "NETPRICE", "PRICENOVAT" and "PRICEINVAT" at the document's VAT
// rate, "TRANSPORTTYPE" and "TRANSPORT".
ZQItemColumnRule ZQSaleLineColumns(CQDataSource& ds, double taxRate);
