/*
 * Answers questions about an item with short queries on one connection: the one given to the
 * helper, or the company's when none was given. Codes go in as bound parameters, and result
 * columns are mostly read by position, counted from 1, so the order of a SELECT list and the
 * numbers below it must change together. A failed query is treated like a missing row. Cost
 * look-ups build on the unit conversion, which works from the item's packing rates. Two routines
 * stand apart from this: one places dialog controls in rows, the other lets the user pick a code
 * from a list.
 */
#include "CICItemHelper.h"

#include "CExQList.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQControlHost.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"

#include <QWidget>

namespace {
CQDataSource& ds() { return ZQApp().CompanyDataSource(); }

// "code/name" when the code has a name in the master table.
QString withName(CQDataSource& source, const char* table, const QString& code)
{
    // Code "W1" with the name "Main" gives "W1/Main". A missing row, a failed query or a blank
    // name gives just "W1".
    if (code.isEmpty())
        return code;
    CQRowset rs(source);
    QString name;
    if (rs.Open(QStringLiteral("SELECT Name FROM %1 WHERE Code = ?").arg(QString::fromLatin1(table)), {code}) && !rs.IsEOF())
        name = rs.GetFieldValue(1).trimmed();
    return name.isEmpty() ? code : QStringLiteral("%1/%2").arg(code, name);
}
} // namespace

CQDataSource& CICItemHelper::source() const { return m_ds ? *m_ds : ds(); }

void CICItemHelper::FillGridEmptyCells(int row, int n, CBInputListWnd* grid, int m) const
{
    for (int c = 0; c < n; ++c)
        grid->SetData(QString(), c, row, 0);
    for (int c = 0; c < m; ++c)
        grid->SetShadowData(QString(), c, row);
}

bool CICItemHelper::ParseQtyTimesCode(QString& entry, double& qty, QString& unitCode) const
{
    qty = 0.0;
    unitCode.clear();
    if (entry.trimmed().isEmpty()) {
        entry.clear();
        return false;
    }
    // The split is at the first star and the rest is taken as it stands: "12*885" gives quantity
    // text "12" and barcode "885", while "2*3*X" looks up "3*X". Without a star the entry is left
    // untouched.
    const int star = int(entry.indexOf(QLatin1Char('*')));
    if (star < 0)
        return false;
    const QString qtyText = entry.left(star);
    const QString barcode = entry.mid(star + 1);
    QString item;
    if (FindBarcodeItem(source(), barcode, item, unitCode)) {
        entry = item;
        qty = MoneyValue(qtyText, ZQApp().QtyPoint);
    } else {
        // The result is still true, so the caller can tell an unknown barcode (true, empty entry)
        // from an entry that is no quantity at all (false). The unit is cleared again because the
        // look-up was handed it to fill.
        entry.clear();
        unitCode.clear();
    }
    return true;
}

void CICItemHelper::LayoutLabelEditRows(ZQControlHost& parent, const int* ids, int x, int y, bool noExtraField) const
{
    // The ids lie in one flat array read in steps of 3 or 4, so noExtraField has to match its
    // layout. The array must end with an id that has no control, because nothing else stops the
    // loop.
    const int perRow = noExtraField ? 3 : 4;
    auto child = [&parent](int id) { return parent.GetDlgItem(id); };
    for (const int* row = ids;; row += perRow) {
        QWidget* label = child(row[0]);
        if (!label)
            return;
        label->move(x, y + 3);
        QWidget* before = label;
        int height = label->height();
        for (int i = 1; i < perRow; ++i) {
            QWidget* w = child(row[i]);
            // A missing control leaves no hole: "before" stays where it was and the next control
            // closes up. After a label at x 10 that is 80 wide, the next one goes to 95.
            if (!w)
                continue;
            w->move(before->x() + before->width() + 5, y);
            // The first control after the label sets the row height, and the label does if that
            // control is missing. A height of 21 puts the next row 25 lower.
            if (i == 1)
                height = w->height();
            before = w;
        }
        y += height + 4;
    }
}

QString CICItemHelper::GetItemName(const QString& itemCode) const
{
    if (itemCode.isEmpty())
        return QString();
    CQRowset rs(source());
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2 FROM ZQItem WHERE Code = ?"), {itemCode}) || rs.IsEOF())
        return QString();
    return ZQMasterName(ZQNameKind::Item, rs, 1, 2);
}

bool CICItemHelper::IsItemCodeExist(const QString& itemCode) const
{
    if (itemCode.isEmpty())
        return false;
    // False also covers a query that failed, so it is no proof that the code is free.
    CQRowset rs(source());
    return rs.Open(QStringLiteral("SELECT Code FROM ZQItem WHERE Code = ?"), {itemCode}) && !rs.IsEOF()
           && !rs.GetFieldValue(1).trimmed().isEmpty();
}

QString CICItemHelper::GetItemDefaultUnits(const QString& itemCode, int use) const
{
    if (itemCode.isEmpty())
        return QString();
    CQRowset rs(source());
    if (!rs.Open(QStringLiteral("SELECT DefStkUnitCode, DefSaleUnitCode FROM ZQItem WHERE Code = ?"), {itemCode}) || rs.IsEOF())
        return QString();
    if (use == USE_SALE)
        return rs.GetFieldValue(2).trimmed();
    if (use == USE_STOCK)
        return rs.GetFieldValue(1).trimmed();
    return QString();
}

void CICItemHelper::GetItemDefaults(_ITEM_DEFAULTS& d, int use) const
{
    // On this and the other early return the record keeps its old contents, which is why it has to
    // be cleared beforehand.
    if (d.ItemCodeIn.isEmpty())
        return;
    // Raw material and finished goods name the stock unit as their unit. For them both unit codes
    // come out equal, and the conversion at the end returns the cost unchanged.
    struct Cols { int use; const char* wh; const char* shelf; const char* unit; };
    static const Cols uses[] = {{USE_SALE, "DefSaleWHCode", "DefSaleShelf", "DefSaleUnitCode"},
                                {USE_RAW, "DefRawWHCode", "DefRawShelf", "DefStkUnitCode"},
                                {USE_FG, "DefFGWHCode", "DefFGShelf", "DefStkUnitCode"},
                                {USE_BUY, "DefBuyWHCode", "DefBuyShelf", "DefBuyUnitCode"}};
    const Cols* u = nullptr;
    for (const Cols& c : uses)
        if (c.use == use)
            u = &c;
    // Columns 1 to 5 are there for any use. Columns 6 to 8 exist only when the use is in the
    // table, so they may be read only while u is set.
    QString sql = QStringLiteral("SELECT CostType, StandardCost, AverageCost, UnitType, DefStkUnitCode");
    if (u)
        sql += QStringLiteral(", %1, %2, %3").arg(QString::fromLatin1(u->wh), QString::fromLatin1(u->shelf),
                                                   QString::fromLatin1(u->unit));
    CQRowset rs(source());
    if (!rs.Open(sql + QStringLiteral(" FROM ZQItem WHERE Code = ?"), {d.ItemCodeIn}) || rs.IsEOF())
        return;
    const int pp = ZQApp().PricePoint;
    // CostType 2 takes StandardCost from column 2; any other value takes AverageCost from column
    // 3.
    d.UnitCost = MoneyValue(rs.GetFieldValue(rs.GetFieldValueInt(1) == 2 ? 2 : 3), pp);
    d.StkUnitCode = rs.GetFieldValue(5).trimmed();
    if (u) {
        d.WarehouseText = withName(source(), "ZQWarehouse", rs.GetFieldValue(6).trimmed());
        d.ShelfText = withName(source(), "ZQShelf", rs.GetFieldValue(7).trimmed());
        d.UseUnitCode = rs.GetFieldValue(8).trimmed();
        d.UnitText = withName(source(), "ZQItemUnit", d.UseUnitCode);
    }
    if (rs.GetFieldValueInt(4) == 1)
        d.UnitCost = ConvertPerUnitValue(source(), d.ItemCodeIn, d.StkUnitCode, d.UseUnitCode, d.UnitCost);
}

double ConvertPerUnitValue(const QString& itemCode, const QString& fromUnit, const QString& toUnit, double value)
{
    return ConvertPerUnitValue(ds(), itemCode, fromUnit, toUnit, value);
}

double ConvertPerUnitValue(CQDataSource& source, const QString& itemCode, const QString& fromUnit, const QString& toUnit,
                           double value)
{
    if (fromUnit == toUnit)
        return value;
    // Both rates come from one pass over the item's packing rows, and a repeated unit takes the
    // rate of the last row read. A to-unit that is not found keeps rate 0, which makes the result
    // 0.
    double fromRate = 0, toRate = 0;
    CQRowset rs(source);
    if (rs.Open(QStringLiteral("SELECT Rate, UnitCode FROM ZQStkPacking WHERE ItemCode = ?"), {itemCode}))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString unit = rs.GetFieldValue(2).trimmed();
            const double rate = MoneyValue(rs.GetFieldValue(1), ZQApp().QtyPoint);
            if (unit == fromUnit)
                fromRate = rate;
            else if (unit == toUnit)
                toRate = rate;
        }
    if (fromRate <= 0)
        return 0.0;
    // A cost of 10 per piece, with rate 1 for the piece and 12 for the box, becomes 10 / 1 * 12 =
    // 120 per box.
    return ZQRound(value / fromRate * toRate, ZQApp().AmountPoint);
}

QString ZQPickCode(QWidget* parent, CQDataSource& ds, const QString& configKey, const QString& exFilter, const QString& text)
{
    CExQList list(parent);
    list.SetDataFolder(ZQApp().GetDataFolder());
    if (!exFilter.isEmpty())
        list.SetExFilter(exFilter);
    CQRowset rs(&ds);
    if (!list.Browse2(rs, configKey, text) || rs.IsEOF())
        return QString();
    // The code is read by column name, so the list behind configKey has to deliver a column called
    // Code.
    return rs.GetFieldValue(QStringLiteral("Code")).trimmed();
}
