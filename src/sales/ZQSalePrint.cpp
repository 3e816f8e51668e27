/*
 * Works out what the print variables of a sales document stand for, for its header and for its
 * lines, and fills the printed line table row by row. The table filler walks the line rowset once
 * and asks for each column's value in a fixed order: its own set, tax and unit cases first, then
 * the line rule built by ZQSaleLineColumns, then the general item rule, and last the raw field of
 * that name. The first one that answers wins, so a case placed earlier hides a later one for the
 * same variable. Line table names are checked as identifiers before they go into SQL text, while
 * codes and document numbers are bound as parameters.
 */
#include "ZQSalePrint.h"
#include "ZQDepositCommon.h"

#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQEntryFormView.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSaleLines.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

// The line variables that carry the document's currency.
bool isCurrencyAmount(const QString& v)
{
    // Names are compared whole, so PRICENOVAT or TRANSPORT does not match here and prints without
    // the currency. The caller strips a leading @ first.
    static const char* const names[] = {"DISCOUNTAMOUNT", "TAXAMOUNT", "AMOUNT2", "AMOUNT", "NETPRICE", "PRICE"};
    for (const char* n : names)
        if (v == QLatin1String(n))
            return true;
    return false;
}

} // namespace

// The variable goes in as a name and comes out as its printed text. On false it is left as it was,
// so the caller can still try the name elsewhere.
bool ZQSaleHeaderVariable(CQDataSource& ds, const CQRowset& rs, const QString& lineTable, QString& variable)
{
    // A table name cannot be bound as a parameter and is spliced into the query below, so anything
    // but an identifier ends here.
    if (!ZQIsIdentifier(lineTable))
        return false;
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    // The shared tail of the line queries: it starts with a space because it is appended straight
    // after a SELECT list, and its one parameter is the document number.
    const QString live = QStringLiteral(" FROM %1 WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0").arg(lineTable);
    // Each name here is also the name of the header field it prints; the tax rate is formatted at
    // the amount decimals like the rest.
    static const char* const amounts[] = {"TAXRATE",   "AFTERDISCOUNT", "SUMOFITEMAMOUNT", "DISCOUNTAMOUNT", "BEFORETAXAMOUNT",
                                          "TAXAMOUNT", "TOTALAMOUNT",   "EXCEPTTAXAMOUNT", "ZEROTAXAMOUNT",  "NETAMOUNT"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            // The field is read under the name before the assignment overwrites it, and the return
            // keeps the loop from comparing the printed text with further names.
            variable = MoneyType(rs.GetFieldValueDouble(variable), app.AmountPoint);
            return true;
        }
    if (variable == QLatin1String("_SALENAME")) {
        variable = OLEDBGetMasterName(QStringLiteral("ZQSale"), rs.GetFieldValue("SaleCode"));
    } else if (variable == QLatin1String("SUMDISCOUNT") || variable == QLatin1String("SUMQTY")) {
        const bool qty = variable == QLatin1String("SUMQTY");
        // SUM over no live lines gives NULL, which COALESCE turns into 0, so a document without
        // lines prints a zero.
        const double sum = ZQFirstValue(ds, QStringLiteral("SELECT COALESCE(SUM(%1), 0)").arg(qty ? "Qty" : "DiscountAmount") + live, {no})
                               .toDouble();
        variable = FormatMoneyText(sum, qty ? app.QtyPoint : app.AmountPoint);
    } else if (variable == QLatin1String("TOTALTRANSPORT")) {
        variable = FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("TotalTransport")), app.AmountPoint);
    } else if (variable == QLatin1String("WHNAME")) {
        // Lines may come from several warehouses; the header shows that of the live line with the
        // lowest LineNumber.
        const QString code = ZQFirstValue(ds, QStringLiteral("SELECT WHCode") + live + QStringLiteral(" ORDER BY LineNumber"), {no});
        // With no code the name is blank, yet the variable still counts as resolved and true is
        // returned.
        variable = code.isEmpty() ? QString() : OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), code);
    } else if (variable == QLatin1String("ARNAME")) {
        variable = GetArName(rs.GetFieldValue("ArCode"));
    } else if (rs.FieldIndex(variable) > 0) {
        // Field positions start at 1, so above 0 means the field exists. This raw copy must stay
        // last, or it would take names that need formatting or a lookup.
        variable = rs.GetFieldValue(variable);
    } else {
        return false;
    }
    return true;
}

// Tests TransState but not IsCancel, so cancelled lines are counted too. A failed query also gives
// 0, the same as a document without lines.
long ZQSaleLiveLineCount(CQDataSource& ds, const QString& lineTable, const QString& docNo)
{
    if (!ZQIsIdentifier(lineTable))
        return 0;
    CQRowset count(ds);
    if (!count.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 0").arg(lineTable), {docNo})
        || count.IsEOF())
        return 0;
    return count.GetFieldValueInt(1);
}

// Returns a rule to be called later for each line: it keeps a reference to ds, which must outlive
// it, and its own copy of the rate. The rule returns true when it has set value and false when the
// variable is left to the caller's next source.
ZQItemColumnRule ZQSaleLineColumns(CQDataSource& ds, double rate)
{
    return [&ds, rate](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        const CZQSWinApp& app = ZQApp();
        const bool text = line.GetFieldValue("ItemCode") == QLatin1String(".");
        const double price = line.GetFieldValueDouble(QStringLiteral("Price"));
        const int lineTax = line.GetFieldValueInt(QStringLiteral("TaxType"));
        if (v == QLatin1String("ITEMNAME") || v == QLatin1String("ITEMNAME2")) {
            const QString remark = line.GetFieldValue("MyDescription");
            QString name = line.GetFieldValue("ItemName");
            // itemRow is null for a text line or an item not found, so the master name is used
            // only when the line has no name and the item row was read.
            if (name.isEmpty() && itemRow)
                name = ZQMasterName(ZQNameKind::Item, *itemRow);
            // A text line prints its remark under both variables. Otherwise ITEMNAME gives the
            // name, and ITEMNAME2 gives the remark, or the name when the remark is empty.
            value = text ? remark : v == QLatin1String("ITEMNAME") ? name : (remark.isEmpty() ? name : remark);
            return true;
        }
        if (v == QLatin1String("ITEMCODE")) {
            value = text ? QString() : line.GetFieldValue("ItemCode");
            return true;
        }
        // A text line has no figures, so its other variables are answered as blank. NO is let
        // through and ends in the false below, as the line number is known only to the caller.
        if (text && v != QLatin1String("NO"))
            return value.clear(), true;
        if (v == QLatin1String("AMOUNT2")) {
            // Quantity times price before any discount: 3 at 50 with a discount word still gives
            // 150.
            value = FormatMoneyText(line.GetFieldValueDouble(QStringLiteral("Qty")) * price, app.PricePoint);
        } else if (v == QLatin1String("NETPRICE")) {
            double p = price;
            if (ZQItemDocCompanyInt(ds, "DISCOUNTMETHOD") == 1) {
                double d = 0;
                // XDiscount works on p itself, so p is the price after the discount word when it
                // is printed below.
                XDiscount(p, d, line.GetFieldValue("DiscountWord"));
            }
            value = FormatMoneyText(p, app.PricePoint);
        } else if (v == QLatin1String("PRICENOVAT")) {
            // Tax type 0 means the price has no VAT in it and stands. Otherwise VAT is taken out:
            // at a rate of 7, 107 * 100 / 107 gives 100.
            value = FormatMoneyText(lineTax == 0 ? price : price * 100.0 / (100.0 + rate), app.PricePoint);
        } else if (v == QLatin1String("PRICEINVAT")) {
            // The reverse: a price of tax type 1 already includes VAT and stands, otherwise VAT is
            // added, so 100 at a rate of 7 gives 107.
            value = FormatMoneyText(lineTax == 1 ? price : price * (100.0 + rate) * 0.01, app.PricePoint);
        } else if (v == QLatin1String("TRANSPORTTYPE")) {
            value = ZQRes(line.GetFieldValueInt(QStringLiteral("IsConditionSend")) == 0 ? QStringLiteral("OWN_RECEIVE")
                                                                                       : QStringLiteral("SEND_TO"));
        } else if (v == QLatin1String("TRANSPORT")) {
            value = FormatMoneyText(line.GetFieldValueDouble(QStringLiteral("TransportAmount")), app.QtyPoint);
        } else {
            return false;
        }
        return true;
    };
}

// Reads lines from its current row to the end, so the rowset is used up afterwards. Returns the
// table rows added, which can be more than the document lines, or 0 when the table, data source or
// table name is missing or unusable.
int ZQFillSaleLineTable(CMyEspeciallyFormView& form, CZQTableItem* table, CQRowset& lines, const CQRowset& header,
                        const ZQSaleLinePrint& how)
{
    if (!table || !lines.DataSource() || !ZQIsIdentifier(how.lineTable))
        return 0;
    CQDataSource& ds = *lines.DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString no = header.GetFieldValue("DocNo");
    const QString customer = header.GetFieldValue("ArCode");
    const bool showSetDetail = ZQItemDocCompanyInt(ds, "IsShowSetDetail") == 1, showSetPrice = ZQItemDocCompanyInt(ds, "IsShowSetPrice") != 0;
    const bool setParts = how.orderColumns && ZQItemDocCompanyInt(ds, "SOItemSetDetail") == 1, editName = ZQItemDocCompanyInt(ds, "IsEditItemName") == 1;
    const bool billDesc = ZQItemDocCompanyInt(ds, "BillDetailDesc") == 1;
    const bool multi = app.IsMultiCurrency == 1;
    const int descGroup = form.GetItemDescGroup(customer, 1);
    const double companyRate = app.TaxRate;
    bool hasName2 = false;
    // A column may carry an @ before its variable, so it is stripped before comparing. A table
    // with an ITEMNAME2 column gets no bill description rows.
    for (int c = 0; c < table->GetColSize(); ++c)
        hasName2 = hasName2 || table->GetColVariable(c).remove(QLatin1Char('@')) == QLatin1String("ITEMNAME2");
    // Only an empty header rate falls back to the company's; a rate of 0 is a real rate and is
    // kept.
    const double rate = header.GetFieldValue("TaxRate").isEmpty() ? app.TaxRate : header.GetFieldValueDouble(QStringLiteral("TaxRate"));
    const ZQItemColumnRule saleColumns = ZQSaleLineColumns(ds, rate);
    // ctx refers to the form by reference and passes on variables that belong to the document's
    // owner form rather than to the line.
    const ZQItemColumnContext ctx{app.QtyPoint, app.PricePoint, app.AmountPoint, [&form](const QString& name) {
                                      QString value;
                                      form.GetOwnerVariableData(name, value);
                                      return value;
                                  }};
    // The sum of a column over the parts of a set on the document.
    auto setSum = [&](const char* column, const QString& set) {
        // Parts are matched by document and set code, not by the line of the set. A failed query
        // counts as 0.
        CQRowset rs(ds);
        return rs.Open(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE DocNo = ? AND ItemSetCode = ? AND TransState = 0")
                           .arg(QLatin1String(column), how.lineTable),
                       {no, set})
                       && !rs.IsEOF()
                   ? rs.GetFieldValueDouble(1)
                   : 0.0;
    };
    // count is the printed item number and rows the table rows: an item with three description
    // rows adds 1 to count and 3 to rows.
    int count = 0, rows = 0;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        const QString code = lines.GetFieldValue("ItemCode");
        const bool text = code.compare(QLatin1String("."), Qt::CaseInsensitive) == 0;
        const QString setCode = lines.GetFieldValue("ItemSetCode").trimmed();
        const bool component = !setCode.isEmpty();
        // The parts of a set print only where the set shows its parts' prices.
        if (!showSetPrice && component)
            continue;
        // This comes after the skip above, so hidden parts use no number and the printed numbering
        // has no gaps; text lines take none either.
        if (!text)
            ++count;
        // itemRow points into this rowset, so it holds only for the current line.
        CQRowset itemRs(ds);
        const bool itemFound = !text && itemRs.Open(QStringLiteral("SELECT * FROM ZQItem WHERE Code = ?"), {code}) && !itemRs.IsEOF();
        const CQRowset* itemRow = itemFound ? &itemRs : nullptr;
        const int stockType = itemFound ? itemRs.GetFieldValueInt(QStringLiteral("StockType")) : 0;
        // The line of a set (stock type 7) prints the sums of its parts when the parts print
        // without amounts or do not print at all. Parts of 100 and 50 then show as 150 on the
        // set's line.
        const bool setSums = stockType == 7 && (showSetDetail || !showSetPrice);
        const QString itemName = itemFound ? ZQMasterName(ZQNameKind::Item, itemRs) : QString();
        const double qty = lines.GetFieldValueDouble(QStringLiteral("Qty"));
        // One variable of the line.
        auto value = [&](const QString& v) -> QString {
            // Where the set's line carries the sums, its parts leave price, amount and discount
            // blank, so the same money is not printed twice.
            const bool blankPart = component && showSetDetail;
            // A remark line prints its text only.
            if (text && v != QLatin1String("ITEMNAME") && v != QLatin1String("ITEMNAME2") && !v.startsWith(QLatin1Char('#')))
                return QString();
            if (v == QLatin1String("ORDER") || v == QLatin1String("NO"))
                return text ? QString() : QString::number(count);
            if (v == QLatin1String("DISCOUNTAMOUNT")) {
                if (blankPart)
                    return QString();
                if (setSums)
                    return FormatMoneyText(setSum("DiscountAmount", code), app.PricePoint);
                return MoneyType(lines.GetFieldValueDouble(QStringLiteral("DiscountAmount")), app.AmountPoint);
            }
            if (v == QLatin1String("DISCOUNTWORD"))
                return blankPart ? QString() : lines.GetFieldValue("DiscountWord");
            if (v == QLatin1String("AMOUNT") || v == QLatin1String("PRICE")) {
                const bool amount = v == QLatin1String("AMOUNT");
                if (blankPart)
                    return QString();
                if (setSums) {
                    // Example for the division below: part prices summing to 300 on a line of 3
                    // sets print as 100. A quantity of 0 leaves the sum undivided.
                    double sum = setSum(amount ? "Amount" : "Price", code);
                    // A dispatched set prints the price of one set.
                    if (!amount && how.setPriceByQty && qty != 0)
                        sum /= qty;
                    return FormatMoneyText(sum, app.PricePoint);
                }
                return MoneyType(lines.GetFieldValueDouble(amount ? QStringLiteral("Amount") : QStringLiteral("Price")),
                                 amount ? app.AmountPoint : app.PricePoint);
            }
            if (v == QLatin1String("TAXAMOUNT") && how.orderColumns) {
                const double amount = lines.GetFieldValueDouble(QStringLiteral("Amount"));
                // Tax type 0 adds VAT on top, so an amount of 1000 at a rate of 7 gives 70.
                // Otherwise the tax is what separates the amount from its net: 1070 less 1000
                // gives 70, and a line whose net equals its amount gives 0.
                const double tax = lines.GetFieldValueInt(QStringLiteral("TaxType")) == 0
                                       ? ZQRound(amount * companyRate * 0.01, app.AmountPoint)
                                       : ZQRound(amount - lines.GetFieldValueDouble(QStringLiteral("NetAmount")), app.AmountPoint);
                return FormatMoneyText(tax, app.PricePoint);
            }
            // Taken before the line rule's own NETPRICE, which is then reached only under another
            // discount method, where it prints the plain price.
            if (v == QLatin1String("NETPRICE") && ZQItemDocCompanyInt(ds, "DISCOUNTMETHOD") == 1) {
                const double price = lines.GetFieldValueDouble(QStringLiteral("Price"));
                const double net = price - XDiscount(price, lines.GetFieldValue("DiscountWord"), app.PricePoint);
                return XMoneyFormat(net, QString(), QString(), app.PricePoint);
            }
            if (v == QLatin1String("ITEMNAMEUNIT2") || v == QLatin1String("UNITNAME2") || v == QLatin1String("QTYUNIT2")
                || v == QLatin1String("PRICEUNIT2")) {
                // other starts as the line's quantity and line as the item's name;
                // FormatOtherUnitQty turns them into those of the second unit and names it in
                // unit2. An empty unit2 means there is none, so quantity and price print blank.
                double other = qty;
                QString line = itemName, unit2;
                FormatOtherUnitQty(ds, code, lines.GetFieldValue("UnitCode"), other, line, unit2, ZQAppDocSettings());
                if (v == QLatin1String("ITEMNAMEUNIT2"))
                    return line;
                if (v == QLatin1String("UNITNAME2"))
                    return GetUnitName(ds, unit2);
                if (v == QLatin1String("QTYUNIT2"))
                    return unit2.isEmpty() ? QString() : MoneyType(other, app.QtyPoint);
                if (unit2.isEmpty())
                    return QString();
                QString word = lines.GetFieldValue("DiscountWord");
                // The price in the second unit is looked up anew for that unit and quantity, on
                // the line's date and for this customer; it is not converted from the line's
                // price.
                return MoneyType(ResolveSalePrice(ds, code, unit2, XDateToShow(lines.GetFieldValue("DocDate")), other, customer,
                                                  word, lines.GetFieldValueInt(QStringLiteral("TaxType")),
                                                  header.GetFieldValueInt(QStringLiteral("BillType")),
                                                  lines.GetFieldValueInt(QStringLiteral("IsConditionSend")), ZQAppDocSettings()),
                                 app.PricePoint);
            }
            if (v == QLatin1String("ITEMCODE_SUPPLIER") || v == QLatin1String("ITEMNAME_SUPPLIER"))
                return ZQFirstValue(ds,
                                  QStringLiteral("SELECT %1 FROM ZQItemSupplier WHERE ItemCode = ? AND ApCode = ?")
                                      .arg(v == QLatin1String("ITEMCODE_SUPPLIER") ? "ItemCodeSupplier" : "ItemNameSupplier"),
                                  {code, lines.GetFieldValue("ArCode")});
            // Maps a variable to its master table and to the line field holding the code; a
            // further master name needs only an entry here.
            static const QHash<QString, QPair<const char*, const char*>> masters{
                {"ITEMGROUPNAME", {"ZQItemGroup", "GroupCode"}},   {"ITEMTYPENAME", {"ZQItemType", "TypeCode"}},
                {"ITEMBRANDNAME", {"ZQItemBrand", "BrandCode"}},   {"ITEMFORMATNAME", {"ZQItemFormat", "FormatCode"}},
                {"ITEMCOLORNAME", {"zqitemcolor", "ColorCode"}},   {"ITEMSIZENAME", {"zqitemsize", "SizeCode"}},
                {"ITEMSTYLENAME", {"zqitemstyle", "StyleCode"}}};
            if (masters.contains(v)) {
                const auto& m = masters.value(v);
                return OLEDBGetMasterName(QLatin1String(m.first), lines.GetFieldValue(m.second));
            }
            if (v == QLatin1String("ITEMMYCLASS") || v == QLatin1String("ITEMMYGRADE"))
                return itemRow ? itemRow->GetFieldValue(v == QLatin1String("ITEMMYCLASS") ? "MyClass" : "MyGrade") : QString();
            QString out;
            // The sales rule goes first so that its meaning of a shared variable wins over the
            // general item rule.
            if (saleColumns(v, lines, itemRow, out) || ZQItemColumnValue(v, lines, itemRow, ctx, out))
                return out;
            out = lines.FieldIndex(v) > 0 ? lines.GetFieldValue(v) : QString();
            // Only raw fields are indented for a part of a set, as values from the rules have
            // already returned. An empty field stays empty rather than becoming two spaces.
            return component && !out.isEmpty() ? QStringLiteral("  ") + out : out;
        };
        // Every column of the row; a currency amount carries the order's currency.
        auto fillRow = [&] {
            for (int c = 0; c < table->GetColSize(); ++c) {
                const QString v = table->GetColVariable(c);
                // With several currencies, @AMOUNT is looked up as AMOUNT but written back to the
                // column @AMOUNT, since the table finds its cells by the full name.
                const QString name = multi ? QString(v).remove(QLatin1Char('@')) : v;
                // This string hides the outer text flag within the loop; the value lambda still
                // sees the flag.
                QString text = value(name);
                if (multi && isCurrencyAmount(name))
                    form.AppendCurrencySymbol(text);
                table->InsertData(multi && v.contains(QLatin1Char('@')) ? QLatin1Char('@') + name : v, text);
            }
        };
        // Fills the pending row; the inserts below overwrite single cells of it before AddNewRow
        // closes it.
        fillRow();
        // Where item names may be edited, this branch takes text lines as well and prints no bill
        // descriptions: the name typed on the line wins over the item's.
        if (editName) {
            table->InsertData(QStringLiteral("NO"), text ? QString() : QString::number(count));
            if (text)
                table->InsertData(QStringLiteral("ITEMCODE"), QString());
            const QString typed = lines.GetFieldValue("ItemName");
            table->InsertData(QStringLiteral("ITEMNAME"), typed.isEmpty() ? GetItemName(code) : typed);
            table->AddNewRow();
            ++rows;
        } else if (text) {
            table->InsertData(QStringLiteral("ITEMCODE"), QString());
            table->InsertData(QStringLiteral("NO"), QString());
            table->InsertData(QStringLiteral("ITEMNAME"), lines.GetFieldValue("MyDescription"));
            table->InsertData(QStringLiteral("ITEMNAME2"), lines.GetFieldValue("MyDescription"));
            table->AddNewRow();
            ++rows;
        } else {
            QStringList descs;
            // If the query fails, the list stays empty and the item prints as one ordinary row.
            if (billDesc && !hasName2) {
                CQRowset d(ds);
                if (d.Open(QStringLiteral("SELECT BillDesc FROM ZQITEMBILLDESC WHERE ItemCode = ? AND DescGroup = ? ORDER BY LineNumber"),
                           {code, descGroup}))
                    for (; !d.IsEOF(); d.FetchRow())
                        descs << d.GetFieldValue(1);
            }
            if (!descs.isEmpty()) {
                for (int i = 0; i < descs.size(); ++i) {
                    // AddNewRow has closed the filled row, so each further description needs the
                    // line's values again. Two descriptions of item 5 give two full rows, both
                    // numbered 5.
                    if (i > 0)
                        fillRow();
                    table->InsertData(QStringLiteral("NO"), QString::number(count));
                    table->InsertData(QStringLiteral("ITEMNAME"), descs.at(i));
                    table->AddNewRow();
                    ++rows;
                }
            } else {
                const QString remark = lines.GetFieldValue("MyDescription");
                table->InsertData(QStringLiteral("NO"), QString::number(count));
                table->InsertData(QStringLiteral("ITEMNAME"), itemName);
                table->InsertData(QStringLiteral("ITEMNAME2"), remark.isEmpty() ? itemName : remark);
                // A company that prints without unit prices.
                if (app.PricePrintMode == 2)
                    table->InsertData(QStringLiteral("PRICE"), QString());
                table->AddNewRow();
                ++rows;
            }
        }
        // The parts of a made-up item, under its line.
        if (stockType == 5 && setParts) {
            for (const ZQSetComponent& part : ZQSaleSetComponents(ds, code)) {
                // Blanks each column first, so a part's row shows only the code, name, unit and
                // quantity set below and has no number of its own.
                for (int c = 0; c < table->GetColSize(); ++c)
                    table->InsertData(table->GetColVariable(c), QString());
                table->InsertData(QStringLiteral("ITEMCODE"), QStringLiteral("   ") + part.item);
                table->InsertData(QStringLiteral("ITEMNAME"), GetItemName(part.item));
                table->InsertData(QStringLiteral("UNITNAME"), GetUnitName(ds, part.unit));
                // The part's quantity is for one set: a line of 3 with 2 of the part in each
                // prints 6.
                table->InsertData(QStringLiteral("QTY"), XMoneyFormat(qty * part.qty, QStringLiteral("-"), QString(), app.QtyPoint));
                table->AddNewRow();
                ++rows;
            }
        }
    }
    return rows;
}
