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

class CZQTableItem;

// The bill descriptions of printed goods lines: with the company's
// bill-description option on, item names not typed on the lines and no
// "ITEMNAME2" column in the table, an item line prints its item's
// descriptions of the customer's description group (ZQITEMBILLDESC) as its
// name, the first on the line's own row and each further one on a row of its
// own. off: the rule changes nothing.
struct ZQSaleBillDescriptions {
    bool on = false;
    int group = 0;
    // The rule and the rows after a line, wrapped around the form's own rule.
    ZQItemColumnRule Rule(CQDataSource& ds, const ZQItemColumnRule& own) const;
    ZQItemRowDone AfterRow(CQDataSource& ds) const;
};
// Whether the table prints with bill descriptions for the customer's group.
ZQSaleBillDescriptions ZQSaleBillDescriptionsFor(CQDataSource& ds, CZQTableItem* table, int descGroup);
// The printed rows of a document's lines with bill descriptions: a row for
// each description, one for a line without any; -1 when they are not used.
long ZQSaleBillDescriptionRows(CQDataSource& ds, const QString& lineTable, const QString& docNo, int descGroup);
