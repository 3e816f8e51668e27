/*
 * Answers questions about items, units, barcodes, packing rates and item sets with small
 * parameterised queries on the data source it is given, and adds a few text and time helpers. Unit
 * questions start from the item's UnitType: with 1 the units and rates come from ZQStkPacking,
 * otherwise the item has just its default unit. A rate pair means that one unit equals Rate1 /
 * Rate2 base units, and the base unit is the one with both rates 1. Lookups that find nothing
 * return an empty, zero or unchanged value rather than an error.
 */
#include "ZQItemLookups.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The defaults describe an item that was not found: unitType 0 makes callers treat it like a
// single-unit item, with an empty default unit.
struct ItemUnitInfo {
    bool found = false;
    QString defUnit;
    int unitType = 0;
    QString name1, name2;
};

ItemUnitInfo readItem(CQDataSource& ds, const QString& itemCode)
{
    ItemUnitInfo info;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT DefStkUnitCode,UnitType,Name1,Name2 FROM ZQItem WHERE Code = ?"),
                QVariantList{itemCode})
        && !rs.IsEOF()) {
        info.found = true;
        info.defUnit = rs.GetFieldValue(QStringLiteral("DefStkUnitCode"));
        info.unitType = rs.GetFieldValueInt(QStringLiteral("UnitType"));
        info.name1 = rs.GetFieldValue(QStringLiteral("Name1"));
        info.name2 = rs.GetFieldValue(QStringLiteral("Name2"));
    }
    return info;
}

// If several units have both rates 1, the lowest RowOrder wins; without one the result is empty
// and callers keep the unit they had.
QString baseUnitOf(CQDataSource& ds, const QString& itemCode)
{
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = ? AND Rate1 = 1 AND Rate2 = 1 "
                               "ORDER BY RowOrder"),
                QVariantList{itemCode})
        && !rs.IsEOF())
        return rs.GetFieldValue(QStringLiteral("UnitCode"));
    return QString();
}

double sumOf(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    CQRowset rs(ds);
    if (!rs.Open(sql, params) || rs.IsEOF())
        return 0.0;
    return MoneyValue(rs.GetFieldValue(1), 6);
}

// Table names reach the SQL of the item-set sums only from this fixed list; an unknown kind gives
// null, which the callers turn into a sum of 0.
const char* setLineTable(int kind)
{
    switch (kind) {
    case 0: return "ZQArInvoiceSub";
    case 1: return "ZQSaleOrderSub";
    case 2: return "ZQQuotationSub";
    default: return nullptr;
    }
}

} // namespace

QString GetUnitName(CQDataSource& ds, const QString& unitCode)
{
    if (unitCode.isEmpty())
        return QString();
    TRACEERR_OFF;
    CQRowset rs(ds);
    QString name;
    if (rs.Open(QStringLiteral("SELECT Name FROM ZQItemUnit WHERE Code = ?"), QVariantList{unitCode}) && !rs.IsEOF())
        name = rs.GetFieldValue(QStringLiteral("Name"));
    TRACEERR_ON;
    return name;
}

QString FormatMoneyText(double value, int decimals)
{
    // Rounding comes before the test, so 0.004 at two decimals shows as a dash and not as a zero
    // amount.
    if (ZQRound(value, decimals) == 0.0)
        return QStringLiteral("-");
    return MoneyType(value, decimals);
}

// False covers two cases: the item is missing, with unitCode left empty, or it has a single unit,
// with unitCode set. True means that it is sold in several packing units.
bool GetItemStockUnit(CQDataSource& ds, const QString& itemCode, QString& unitCode)
{
    unitCode.clear();
    const ItemUnitInfo info = readItem(ds, itemCode);
    if (!info.found)
        return false;
    unitCode = info.defUnit;
    return info.unitType == 1;
}

QString ItemUnitListFilter(CQDataSource& ds, const QString& itemCode)
{
    QString stockUnit;
    // The filter is handed on as text without parameters, so the codes have to be quoted into it.
    if (GetItemStockUnit(ds, itemCode, stockUnit))
        return QStringLiteral(" Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1)").arg(ZQQuote(itemCode));
    return QStringLiteral(" Code = %1").arg(ZQQuote(stockUnit));
}

bool FindBarcodeItem(CQDataSource& ds, const QString& barcode, QString& itemCode, QString& unitCode)
{
    itemCode.clear();
    unitCode.clear();
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT ItemCode,UnitCode,ActiveStatus FROM ZQBarCodeMaster WHERE BarCode = ?"),
                QVariantList{barcode})
        && !rs.IsEOF()) {
        itemCode = rs.GetFieldValue(QStringLiteral("ItemCode"));
        unitCode = rs.GetFieldValue(QStringLiteral("UnitCode"));
        return true;
    }
    return false;
}

// The output is cleared first, so a barcode that is unknown or not active leaves an empty code and
// not the previous customer.
bool FindBarcodeCustomer(CQDataSource& ds, const QString& barcode, QString& customerCode)
{
    customerCode.clear();
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT ArCode FROM ZQArBarCodeMaster WHERE Barcode = ? AND ActiveStatus = 1"),
                QVariantList{barcode})
        && !rs.IsEOF()) {
        customerCode = rs.GetFieldValue(QStringLiteral("ArCode"));
        return true;
    }
    return false;
}

QString GetBaseUnitCode(CQDataSource& ds, const QString& itemCode, const QString& unitCode)
{
    if (readItem(ds, itemCode).unitType != 1)
        return unitCode;
    const QString base = baseUnitOf(ds, itemCode);
    return base.isEmpty() ? unitCode : base;
}

// Changes unitCode to the base unit and returns the quantity in it: 2 boxes with Rate1 12 and
// Rate2 1 give 12 / 1 * 2 = 24. For an item whose UnitType is not 1, quantity and unit come back
// as they were, without rounding.
double ConvertToBaseUnitQty(CQDataSource& ds, const QString& itemCode, QString& unitCode, double qty, int qtyPoint)
{
    if (readItem(ds, itemCode).unitType != 1)
        return qty;
    CQRowset rs(ds);
    // The rates must be read while unitCode still names the line's unit, as it is overwritten
    // further down.
    if (rs.Open(QStringLiteral("SELECT Rate1,Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"),
                QVariantList{itemCode, unitCode})
        && !rs.IsEOF()) {
        const double r1 = rs.GetFieldValueDouble(QStringLiteral("Rate1"));
        const double r2 = rs.GetFieldValueDouble(QStringLiteral("Rate2"));
        if (r2 != 0.0)
            qty = r1 / r2 * qty;
    }
    qty = ZQRound(qty, qtyPoint);
    const QString base = baseUnitOf(ds, itemCode);
    if (!base.isEmpty())
        unitCode = base;
    return qty;
}

bool IsItemUnitValid(CQDataSource& ds, const QString& itemCode, const QString& unitCode)
{
    const ItemUnitInfo info = readItem(ds, itemCode);
    if (info.unitType == 1) {
        CQRowset rs(ds);
        return rs.Open(QStringLiteral("SELECT ItemCode FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"),
                       QVariantList{itemCode, unitCode})
            && !rs.IsEOF();
    }
    // A single-unit item accepts its default unit in upper or lower case. For a missing item the
    // default is empty, so only an empty unit passes.
    return info.defUnit.compare(unitCode, Qt::CaseInsensitive) == 0;
}

// Replaces qty by the same amount in another unit used on forms and adds it to the line text in
// brackets. The other unit is the first by Rate1 and Rate2 that differs from the line's unit.
void FormatOtherUnitQty(CQDataSource& ds, const QString& itemCode, const QString& unitCode, double& qty,
                        QString& lineText, QString& otherUnitCode, const ZQDocSettings& s)
{
    otherUnitCode.clear();
    if (lineText.isEmpty()) {
        const ItemUnitInfo info = readItem(ds, itemCode);
        lineText = ZQMasterName(ZQNameKind::Item, info.name1, info.name2);
    }
    double lr1 = 0, lr2 = 0, or1 = 0, or2 = 0;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT UnitCode,Rate1,Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ? "
                               "AND UseFlag = 1 AND UseForm = 1 ORDER BY Rate1,Rate2"),
                QVariantList{itemCode, unitCode})
        && !rs.IsEOF()) {
        lr1 = rs.GetFieldValueDouble(QStringLiteral("Rate1"), s.amountPoint);
        lr2 = rs.GetFieldValueDouble(QStringLiteral("Rate2"), s.amountPoint);
    }
    // The same rowset serves the second query, so the first result is closed before it is opened
    // again.
    rs.Close();
    if (!rs.Open(QStringLiteral("SELECT UnitCode,Rate1,Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode <> ? "
                                "AND UseFlag = 1 AND UseForm = 1 ORDER BY Rate1,Rate2 LIMIT 1"),
                 QVariantList{itemCode, unitCode})
        || rs.IsEOF())
        return; // no other unit used on forms: text and quantity stay as they are
    otherUnitCode = rs.GetFieldValue(QStringLiteral("UnitCode"));
    or1 = rs.GetFieldValueDouble(QStringLiteral("Rate1"), s.amountPoint);
    or2 = rs.GetFieldValueDouble(QStringLiteral("Rate2"), s.amountPoint);
    // Rate1 of the other unit is the divisor below, so zero has to stop here.
    if (or1 == 0.0)
        return;
    double other;
    // Equal line rates mean that the line is already in base units: 24 pieces to a box of 12 / 1
    // give 24 * 1 / 12 = 2. Otherwise the line goes through the base unit: 2 boxes of 12 / 1 to
    // pieces of 1 / 1 give 2 * 12 * 1 = 24. A line unit without a row has both rates 0 and takes
    // the first way.
    if (or2 == 0.0 || lr1 == lr2)
        other = qty * or2 / or1;
    else
        other = lr2 == 0.0 ? 0.0 : qty * (lr1 / lr2) * (or2 / or1);
    qty = ZQRound(other, s.qtyPoint);
    lineText = QStringLiteral("%1 [%2 %3]").arg(lineText, MoneyType(qty, s.qtyPoint),
                                                GetUnitName(ds, otherUnitCode));
}

// The meaning of the outputs depends on kind: 1 and 2 give the packing rates, 3 and 4 give a
// document's tax rate in first and leave second at 1. Other kinds give 1 and 1.
void GetPackingOrTaxRate(CQDataSource& ds, const QString& itemCode, const QString& unitCode, int kind,
                         const QString& docNo, double& first, double& second)
{
    first = 1.0;
    second = 1.0;
    CQRowset rs(ds);
    if (kind == 1 || kind == 2) {
        if (rs.Open(QStringLiteral("SELECT Rate1,Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ? LIMIT 1"),
                    QVariantList{itemCode, unitCode})
            && !rs.IsEOF()) {
            first = rs.GetFieldValueDouble(QStringLiteral("Rate1"), 2);
            second = rs.GetFieldValueDouble(QStringLiteral("Rate2"), 2);
        }
    } else if (kind == 3 || kind == 4) {
        // This rate stands when the order is not found; a stored rate replaces it.
        first = 7.0;
        const QString sql = kind == 3 ? QStringLiteral("SELECT TaxRate FROM ZQPurchaseOrder WHERE DocNo = ?")
                                      : QStringLiteral("SELECT TaxRate FROM ZQSaleOrder WHERE DocNo = ?");
        if (rs.Open(sql, QVariantList{docNo}) && !rs.IsEOF())
            first = rs.GetFieldValueDouble(QStringLiteral("TaxRate"));
    }
}

bool HasItemWarehouseShelf(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode)
{
    CQRowset rs(ds);
    return rs.Open(QStringLiteral("SELECT ItemCode FROM ZQItemWarehouse WHERE ItemCode = ? AND WHCode = ? AND ShelfCode = ?"),
                   QVariantList{itemCode, whCode, shelfCode})
        && !rs.IsEOF();
}

double GetItemSetLineSum(CQDataSource& ds, const QString& docNo, const QString& itemSetCode, int kind, int amountFlag)
{
    const char* table = setLineTable(kind);
    if (!table)
        return 0.0;
    // A column name cannot be bound, so it is picked from two fixed words; any flag other than 1
    // sums the prices.
    const QString column = amountFlag == 1 ? QStringLiteral("amount") : QStringLiteral("price");
    return sumOf(ds, QStringLiteral("SELECT SUM(%1) AS sumofamount FROM %2 WHERE docno = ? AND itemsetcode = ?")
                         .arg(column, QLatin1String(table)),
                 QVariantList{docNo, itemSetCode});
}

double GetItemSetDiscountSum(CQDataSource& ds, const QString& docNo, const QString& itemSetCode, int kind)
{
    const char* table = setLineTable(kind);
    if (!table)
        return 0.0;
    return sumOf(ds, QStringLiteral("SELECT SUM(discountamount) AS sumofamount FROM %1 WHERE docno = ? AND itemsetcode = ?")
                         .arg(QLatin1String(table)),
                 QVariantList{docNo, itemSetCode});
}

// Without a slash the result is empty, not the whole text: "W1/Main" gives "W1", but "W1" gives an
// empty string.
QString GetTextBeforeSlash(const QString& text)
{
    const int i = text.indexOf(QLatin1Char('/'));
    return i < 0 ? QString() : text.left(i);
}

// 0 stands for a failed query, but it is also the true value during the first ten seconds after
// midnight.
int GetServerTime(CQDataSource& ds)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT %1 AS T_now").arg(ds.Dialect().NowText()), QVariantList{}) || rs.IsEOF())
        return 0;
    return ZQServerTimeOf(rs.GetFieldValue(1));
}

int ZQServerTimeOf(const QString& t)
{
    // "YYYY/MM/DD HH:MM:SS"
    const int sp = t.indexOf(QLatin1Char(' '));
    if (sp < 0)
        return 0;
    const QStringList hms = t.mid(sp + 1).split(QLatin1Char(':'));
    if (hms.size() < 3)
        return 0;
    // Only the first two characters of the seconds are read, so a fraction after them does no
    // harm.
    const int h = hms[0].toInt(), m = hms[1].toInt(), sec = hms[2].left(2).toInt();
    // The digits are hour, two-digit minute and tens of seconds: 14:05:37 gives 14053 and 09:05:37
    // gives 9053. The fixed width after the hour keeps the numbers of one day in time order.
    return QString::asprintf("%d%02d%d", h, m, sec / 10).toInt();
}

// The caller owns the returned source. On failure the user has already seen the message and gets a
// null pointer, which must be tested before use.
std::unique_ptr<CQDataSource> OpenSampleDataSource(const QString& path, const QString& dataFolder)
{
    const QString file = path.isEmpty() ? QDir(dataFolder).filePath(QStringLiteral("ExampleData.db")) : path;
    auto ds = std::make_unique<CQDataSource>();
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = file;
    // The file is checked first because opening a missing SQLite database normally creates an
    // empty one, and the connection would then seem to succeed.
    if (!QFileInfo::exists(file) || !ds->Connect(p)) {
        AfxMessageBox(ZQRes(QStringLiteral("CANNOT_OPEN_TEMPLATE_FILE")).arg(file), MB_OK);
        return nullptr;
    }
    return ds;
}
