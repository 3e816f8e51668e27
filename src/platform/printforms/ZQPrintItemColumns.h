#pragma once
// The column variables that every printed table of item lines knows alike,
// and a filler of such a table from the rows of a document's lines.
//
//   ZQITEM.<column>          a column of the line's item (ZQItem, by ItemCode)
//   ZQITEM.<column>*<table>  that column holds a code of the master table: its
//                            name there, unless the code is empty or begins with '<'
//   UNITNAME, OPPOSITEUNITNAME, WHNAME, SHELFNAME
//                            the names of the line's UnitCode, OppositeUnit,
//                            WHCode and ShelfCode (ZQItemUnit, ZQWarehouse, ZQShelf)
//   ITEMWEIGHT, ITEMSIZE     Weight and MySize of the line's item
//   DISCOUNTAMOUNT, AMOUNT   the line's column at the amount decimals
//   PRICE                    at the price decimals
//   QTY, OPPOSITEQTY         at the quantity decimals
//   #<name>                  the printing form's own variable of that name
//
// Names from a form file reach no statement: a column must be one of the item
// row's columns and a table a plain name.

#include <QString>
#include <functional>

#include "zq_printforms_export.h"

class CQRowset;
class CZQTableItem;

struct ZQ_PRINTFORMS_EXPORT ZQItemColumnContext {
    int qtyDecimals = 2, priceDecimals = 2, amountDecimals = 2;
    std::function<QString(const QString& name)> ownerVariable; // the '#' names
};

// The value of one of the variables above for a line (the rowset's current
// row) and its item row (null for a text line, whose item code is "."); false
// for any other name.
ZQ_PRINTFORMS_EXPORT bool ZQItemColumnValue(const QString& variable, const CQRowset& line, const CQRowset* item,
                       const ZQItemColumnContext& ctx, QString& value);

// The printed names of a line's classification codes (ITEMGROUPNAME, ITEMTYPENAME,
// ITEMBRANDNAME, ITEMFORMATNAME, ITEMCOLORNAME, ITEMSIZENAME, ITEMSTYLENAME: the
// names of GroupCode, TypeCode, BrandCode, FormatCode, ColorCode, SizeCode and
// StyleCode in their master tables; the item's code where the line has none) and the item's class and grade (ITEMMYCLASS,
// ITEMMYGRADE); false for any other variable.
ZQ_PRINTFORMS_EXPORT bool ZQItemClassColumnValue(const QString& variable, const CQRowset& line, const CQRowset* item, QString& value);

// A form's own column rule, tried before the ones above; true when it gave the value.
using ZQItemColumnRule =
    std::function<bool(const QString& variable, const CQRowset& line, const CQRowset* item, QString& value)>;

// Fills the table with one printed row per line of the rowset, from its
// current row on: each column variable by the form's rule, else by the rules
// above, else the line's column of that name; "NO" is the running number of
// the lines that have an item, empty on a text line. The number of rows.
// afterRow may add rows of its own after each line's row (the parts of a set).
using ZQItemRowDone = std::function<int(CZQTableItem* table, const CQRowset& line, const CQRowset* item)>;
ZQ_PRINTFORMS_EXPORT int ZQFillItemLineTable(CZQTableItem* table, CQRowset& lines, const ZQItemColumnContext& ctx,
                        const ZQItemColumnRule& own = {}, const ZQItemRowDone& afterRow = {});
