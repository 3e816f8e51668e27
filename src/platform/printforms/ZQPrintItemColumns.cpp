/*
 * Fills a printed table from a document's item lines. ZQFillItemLineTable walks the rowset, looks
 * up the item of each line that has one, and offers every column variable but "NO" first to the
 * form's own rule, then to ZQItemColumnValue, and last to the line's column of that name. A rule's
 * result says whether it knows the name, not whether it found a value, so true with an empty value
 * ends the search. ZQItemClassColumnValue has the same shape and can be called from a form's own
 * rule.
 */
#include "ZQPrintItemColumns.h"

#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQSql.h"

namespace {

// A name the rowset does not have gives an empty text, so names from a form file can be passed in
// as they come.
QString column(const CQRowset& rs, const QString& name)
{
    return rs.FieldIndex(name) > 0 ? rs.GetFieldValue(name) : QString();
}

QString number(const CQRowset& rs, const QString& name, int digits)
{
    return MoneyType(MoneyValue(column(rs, name), digits), digits);
}

} // namespace

bool ZQItemColumnValue(const QString& v, const CQRowset& line, const CQRowset* item, const ZQItemColumnContext& ctx,
                       QString& value)
{
    static const QString kItem = QStringLiteral("ZQITEM.");
    if (v.startsWith(kItem)) {
        value.clear();
        // Without an item the cell stays blank, yet the name counts as known, so the line's own
        // columns are not tried.
        if (!item)
            return true;
        const QString rest = v.mid(kItem.size());
        // "ZQITEM.BrandCode*ZQItemBrand" splits into the column BrandCode and the table
        // ZQItemBrand; without a star the table is empty and the column's value is used as it is.
        const QString col = rest.section(QLatin1Char('*'), 0, 0);
        const QString table = rest.contains(QLatin1Char('*')) ? rest.section(QLatin1Char('*'), 1) : QString();
        value = column(*item, col);
        // If the table is no plain identifier, the lookup is skipped and the code itself is
        // printed.
        if (!table.isEmpty() && ZQIsIdentifier(table) && !value.isEmpty() && !value.startsWith(QLatin1Char('<')))
            value = OLEDBGetMasterName(table, value);
        return true;
    }
    struct Name {
        const char* variable;
        const char* table;
        const char* code;
    };
    static const Name names[] = {{"UNITNAME", "ZQItemUnit", "UnitCode"},
                                 {"OPPOSITEUNITNAME", "ZQItemUnit", "OppositeUnit"},
                                 {"WHNAME", "ZQWarehouse", "WHCode"},
                                 {"SHELFNAME", "ZQShelf", "ShelfCode"}};
    for (const Name& n : names)
        if (v == QLatin1String(n.variable)) {
            value = OLEDBGetMasterName(QString::fromLatin1(n.table), column(line, QString::fromLatin1(n.code)));
            return true;
        }
    if (v == QLatin1String("ITEMWEIGHT") || v == QLatin1String("ITEMSIZE")) {
        // Read through the line's ItemCode, not through the item row passed in.
        value = OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"),
                                  v == QLatin1String("ITEMWEIGHT") ? QStringLiteral("Weight") : QStringLiteral("MySize"),
                                  column(line, QStringLiteral("ItemCode")));
        return true;
    }
    if (v == QLatin1String("DISCOUNTAMOUNT") || v == QLatin1String("AMOUNT")) {
        // The variable is also the name of the line's column.
        value = number(line, v, ctx.amountDecimals);
        return true;
    }
    if (v == QLatin1String("PRICE")) {
        value = number(line, v, ctx.priceDecimals);
        return true;
    }
    if (v == QLatin1String("QTY") || v == QLatin1String("OPPOSITEQTY")) {
        value = number(line, v, ctx.qtyDecimals);
        return true;
    }
    if (v.startsWith(QLatin1Char('#'))) {
        value = ctx.ownerVariable ? ctx.ownerVariable(v) : QString();
        return true;
    }
    return false;
}

bool ZQItemClassColumnValue(const QString& v, const CQRowset& line, const CQRowset* item, QString& value)
{
    static const char* const names[][3] = {
        {"ITEMGROUPNAME", "GroupCode", "ZQItemGroup"}, {"ITEMTYPENAME", "TypeCode", "ZQItemType"},
        {"ITEMBRANDNAME", "BrandCode", "ZQItemBrand"}, {"ITEMFORMATNAME", "FormatCode", "ZQItemFormat"},
        {"ITEMCOLORNAME", "ColorCode", "ZQItemColor"}, {"ITEMSIZENAME", "SizeCode", "ZQItemSize"},
        {"ITEMSTYLENAME", "StyleCode", "ZQItemStyle"}};
    for (const auto& n : names)
        if (v == QLatin1String(n[0])) {
            // The line's own code, else (a line table without it, or a line
            // that left it empty) the item's.
            QString code = column(line, QString::fromLatin1(n[1]));
            if (code.trimmed().isEmpty() && item)
                code = column(*item, QString::fromLatin1(n[1]));
            // Blanks alone count as no code, so no lookup is made; otherwise the code is passed on
            // untrimmed.
            value = code.trimmed().isEmpty() ? QString() : OLEDBGetMasterName(QString::fromLatin1(n[2]), code);
            return true;
        }
    // Without an item these two names are reported as unknown, unlike the ZQITEM names, so the
    // caller goes on to its next rule.
    if (item && (v == QLatin1String("ITEMMYCLASS") || v == QLatin1String("ITEMMYGRADE"))) {
        value = item->GetFieldValue(v == QLatin1String("ITEMMYCLASS") ? "MyClass" : "MyGrade");
        return true;
    }
    return false;
}

int ZQFillItemLineTable(CZQTableItem* table, CQRowset& lines, const ZQItemColumnContext& ctx, const ZQItemColumnRule& own,
                        const ZQItemRowDone& afterRow)
{
    if (!table || !lines.DataSource())
        return 0;
    CQDataSource& ds = *lines.DataSource();
    // Asked once before the loop; without the item table the lines still print, with no item row.
    const bool haveItems = ds.Dialect().TableExists(ds, QStringLiteral("ZQItem"));
    int rows = 0, no = 0;
    // The current row is used before the first fetch, so the caller must have the rowset on its
    // first line. Afterwards the rowset is used up.
    for (bool row = !lines.IsEOF(); row; row = lines.FetchRow()) {
        const QString itemCode = column(lines, QStringLiteral("ItemCode"));
        const bool textLine = itemCode == QLatin1String(".");
        CQRowset item(&ds);
        const bool itemOpen = !textLine && haveItems
                              && item.Open(QStringLiteral("SELECT * FROM ZQItem WHERE Code = ?"), {itemCode})
                              && !item.IsEOF();
        // Points into a rowset that lives for this line only, so neither the form's rule nor
        // afterRow may keep it.
        const CQRowset* itemRow = itemOpen ? &item : nullptr;
        for (int c = 0; c < table->GetColSize(); ++c) {
            const QString v = table->GetColVariable(c);
            if (v == QLatin1String("NO"))
                continue;
            QString value;
            // What the form's rule left in value does not matter when it returns false, as a later
            // step overwrites it.
            if (!(own && own(v, lines, itemRow, value)) && !ZQItemColumnValue(v, lines, itemRow, ctx, value))
                value = column(lines, v);
            table->InsertData(v, value);
        }
        // Text lines do not advance the number: an item, a text line and another item print 1,
        // blank and 2.
        if (!textLine)
            ++no;
        // Set whether or not the table has a NO column, as CZQTableItem keeps a cell without a
        // column but never prints it.
        table->InsertData(QStringLiteral("NO"), textLine ? QString() : QString::number(no));
        table->AddNewRow();
        ++rows;
        // Runs after AddNewRow, so added rows follow the finished line. They count in the result
        // but not in the running number.
        if (afterRow)
            rows += afterRow(table, lines, itemRow);
    }
    return rows;
}
