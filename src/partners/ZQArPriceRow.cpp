/*
 * Reads a customer's price rows from ZQArPriceList and writes them back as a whole. Saving does
 * not match rows one by one: it deletes what is stored and inserts the list anew, so a row missing
 * from the list is gone afterwards. The statements run one after another with no transaction of
 * their own, so a caller that wants all or nothing has to provide one.
 */
#include "ZQArPriceRow.h"

#include "CMakeSQLScript.h"
#include "ZQDataAccess.h"

// The columns count from 1 and the arrays from 0: PriceAmount1 lands in PriceAmount[0] and
// PriceFormula8 in PriceFormula[7].
ZQArPriceRow ZQArPriceRow::FromRowset(const CQRowset& rs)
{
    ZQArPriceRow r;
    r.ItemCode = rs.GetFieldValue(QStringLiteral("ItemCode"));
    r.ArCode = rs.GetFieldValue(QStringLiteral("ArCode"));
    r.ArGroupCode = rs.GetFieldValue(QStringLiteral("ArGroupCode"));
    r.UnitCode = rs.GetFieldValue(QStringLiteral("UnitCode"));
    r.Remark = rs.GetFieldValue(QStringLiteral("Remark"));
    r.FromQty = rs.GetFieldValueDouble(QStringLiteral("FromQty"));
    r.ToQty = rs.GetFieldValueDouble(QStringLiteral("ToQty"));
    for (int i = 0; i < 8; ++i) {
        r.PriceAmount[size_t(i)] = rs.GetFieldValueDouble(QStringLiteral("PriceAmount%1").arg(i + 1));
        r.PriceFormula[size_t(i)] = rs.GetFieldValue(QStringLiteral("PriceFormula%1").arg(i + 1));
    }
    return r;
}

// An unknown customer gives an empty list, and so does a query that fails to open; the caller
// cannot tell them apart.
ZQArPriceRows ZQLoadCustomerPrices(CQDataSource& ds, const QString& customerCode)
{
    ZQArPriceRows out;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT * FROM ZQArPriceList WHERE ArCode = ? ORDER BY ItemCode, UnitCode, FromQty, RowOrder"),
                {customerCode}))
        for (; !rs.IsEOF(); rs.FetchRow())
            out.push_back(ZQArPriceRow::FromRowset(rs));
    return out;
}

bool ZQSaveCustomerPrices(CQDataSource& ds, const QString& customerCode, const QString& oldCode, const ZQArPriceRows& rows)
{
    // Every row the sheet was loaded from carries the customer's code, group
    // rows included: they are all written again from the list.
    if (!oldCode.isEmpty() && ds.Execute(QStringLiteral("DELETE FROM ZQArPriceList WHERE ArCode = ?"), {oldCode}) < 0)
        return false;
    // The current code is cleared as well as the old one. When C1 becomes C2, the first delete
    // removes the rows of C1 and this one any already under C2, which would otherwise mix with the
    // new ones. Deleting no rows is no failure; a negative result is.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQArPriceList WHERE ArCode = ?"), {customerCode}) < 0)
        return false;
    int line = 0;
    for (const ZQArPriceRow& r : rows) {
        CMakeSQLScript f;
        f.AddFieldForSave(QStringLiteral("ItemCode"), r.ItemCode);
        // The row's own ArCode is ignored in favour of customerCode, which is how rows loaded
        // under an old code move to the new one.
        f.AddFieldForSave(QStringLiteral("ArCode"), customerCode);
        f.AddFieldForSave(QStringLiteral("ArGroupCode"), r.ArGroupCode);
        f.AddFieldForSave(QStringLiteral("UnitCode"), r.UnitCode);
        f.AddFieldForSave(QStringLiteral("Remark"), r.Remark);
        f.AddFieldForSave(QStringLiteral("FromQty"), r.FromQty, 6);
        f.AddFieldForSave(QStringLiteral("ToQty"), r.ToQty, 6);
        for (int i = 0; i < 8; ++i) {
            f.AddFieldForSave(QStringLiteral("PriceAmount%1").arg(i + 1), r.PriceAmount[size_t(i)], 6);
            f.AddFieldForSave(QStringLiteral("PriceFormula%1").arg(i + 1), r.PriceFormula[size_t(i)]);
        }
        f.AddFieldForSave(QStringLiteral("LineNumber"), line++);
        if (f.InsertDB(ds, QStringLiteral("ZQArPriceList")) != 1)
            return false;
    }
    return true;
}
