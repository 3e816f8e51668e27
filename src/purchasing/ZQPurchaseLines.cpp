/*
 * Fills and prices the item lines of a supplier document kept in an input grid, and works out the
 * bill's totals from them. What the user sees is in cells and the rest (net and home amounts, tax
 * class, marks) in shadow columns, both reached through the positions of a grid map. Entering an
 * item runs FillLineFromItem, which ends in RecalcLine; Totals then sums the amount cells and
 * BillTax adds discount, VAT and deposits. ShareBillDiscount comes after that, because it spreads
 * the bill's goods figure back over the net and home shadows. Document state and company rules are
 * passed in on each call, so the grid is the only state that lasts between calls.
 */
#include "ZQPurchaseLines.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <cmath>
#include <vector>

// Decimals and the two set-apart switches come from the application object, the two discount
// switches from the company settings read through ds. The result is a snapshot: a setting changed
// later does not reach rules already handed to a form.
ZQPurchaseRules ZQPurchaseRules::OfCompany(CQDataSource& ds)
{
    const CZQSWinApp& app = ZQApp();
    ZQPurchaseRules r;
    r.qtyPoint = app.QtyPoint;
    r.pricePoint = app.PricePoint;
    r.amountPoint = app.AmountPoint;
    r.exemptApart = app.IsExceptTaxApart == 1;
    r.zeroApart = app.IsZeroTaxApart == 1;
    r.perUnitDiscount = ZQItemDocCompanyInt(ds, "DISCOUNTMETHOD") == 1;
    r.lastDiscount = ZQItemDocCompanyInt(ds, "IsGetLastDiscount") == 1;
    return r;
}

// A blank code, a failed query and an unknown supplier all give the default terms with found left
// false, so a caller must test found before relying on the other fields.
ZQSupplierTerms ZQSupplierTerms::Read(CQDataSource& ds, const QString& code)
{
    ZQSupplierTerms t;
    if (code.trimmed().isEmpty())
        return t;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2, DefaultTaxRate, CreditDay, LeadTime, Discount, DetailDiscount,"
                                " DefContactCode, ItemDescGroup, CashDiscount FROM ZQAP WHERE Code = ?"),
                 {code.trimmed()})
        || rs.IsEOF())
        return t;
    t.found = true;
    t.name = ZQMasterName(ZQNameKind::Supplier, rs, 1, 2);
    // -1 marks a supplier with no rate of its own, which must stay distinct from a stored rate of
    // 0.
    t.taxRate = rs.GetFieldValueEx(3).isNull() ? -1 : rs.GetFieldValueDouble(3);
    // Day counts may be kept as text with thousands commas.
    auto days = [&](int i) { return int(MoneyValue(rs.GetFieldValue(i).remove(QLatin1Char(',')), 0)); };
    t.creditDays = days(4);
    t.leadDays = days(5);
    t.billDiscount = rs.GetFieldValue(6).trimmed();
    t.lineDiscount = rs.GetFieldValue(7).trimmed();
    t.contact = rs.GetFieldValue(8);
    t.descGroup = rs.GetFieldValue(9).toInt();
    t.cashDiscount = rs.GetFieldValue(10).trimmed();
    return t;
}

ZQPurchaseLines::ZQPurchaseLines(CQDataSource& ds, CBInputListWnd& grid, const ZQPurchaseGridMap& map)
    : m_ds(ds), m_grid(grid), m_map(map)
{
}

// A negative index means the form's grid has no such column: reading gives an empty string and
// writing does nothing. The same holds for cellText and setCell, which lets one set of routines
// serve grids with different columns.
QString ZQPurchaseLines::shadow(int index, int row) const
{
    return index < 0 ? QString() : m_grid.GetShadowData(index, row);
}

void ZQPurchaseLines::setShadow(int index, int row, const QString& value)
{
    if (index >= 0)
        m_grid.SetShadowData(value, index, row);
}

double ZQPurchaseLines::number(int col, int row, int digits) const { return MoneyValue(cellText(col, row), digits); }

QString ZQPurchaseLines::cellText(int col, int row) const { return col < 0 ? QString() : m_grid.GetData(col, row); }

void ZQPurchaseLines::setCell(const QString& value, int col, int row)
{
    if (col >= 0)
        m_grid.SetData(value, col, row);
}

namespace {

// The mark in the freeGoods shadow by which IsFreeGoods recognises a line added by
// AddSupplierFreeGoods.
const QString kFreeMark = QStringLiteral("999");

} // namespace

bool ZQPurchaseLines::IsFreeGoods(int row) const { return shadow(m_map.freeGoods, row).trimmed() == kFreeMark; }

// Returns how many promotion rows were handled, whether they added a line or only updated one. It
// is 0 when the item, supplier or date is missing, the grid has no free-goods shadow, no promotion
// applies, or the user declines.
int ZQPurchaseLines::AddSupplierFreeGoods(QWidget* asker, const QString& item, const ZQPurchaseDocState& doc, double qty,
                                          const ZQPurchaseRules& rules)
{
    if (item.isEmpty() || doc.supplier.isEmpty() || doc.docDate.isEmpty() || m_map.freeGoods < 0)
        return 0;
    CQRowset rs(m_ds);
    // Both end dates count as inside the promotion. The left join keeps a promotion whose free
    // item has no item record; its name, warehouse and shelf then come out empty.
    if (!rs.Open(QStringLiteral("SELECT p.ITEMPROMO AS ItemPromo, p.UnitCode, p.Qty, i.Name1, i.Name2, i.DefBuyWHCode, i.DefBuyShelf"
                                " FROM ZQSUPPLIERPROMO p LEFT JOIN ZQItem i ON i.Code = p.ITEMPROMO"
                                " WHERE p.ItemCode = ? AND p.ApCode = ? AND p.ProStartDate <= ? AND p.ProStopDate >= ?"
                                " ORDER BY p.LineNumber, p.RowOrder"),
                 {item, doc.supplier, doc.docDate, doc.docDate})
        || rs.IsEOF())
        return 0;
    if (ZQUi().MessageBox(asker, ZQRes(QStringLiteral("SUPPLIER_FREE_GOODS")).arg(item), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return 0;
    int lines = 0;
    for (; !rs.IsEOF(); rs.FetchRow(), ++lines) {
        const QString freeItem = rs.GetFieldValue("ItemPromo").trimmed();
        // The promotion's quantity is per unit bought: 0.5 free with 12 bought gives 6.
        const QString shown =
            MoneyType(ZQRound(rs.GetFieldValueDouble(QStringLiteral("Qty"), rules.qtyPoint) * qty, rules.qtyPoint),
                      rules.qtyPoint);
        // The free line of this item that came with the bought item, when there is one already.
        int found = -1;
        // Matching on both the free item and the item it came with makes a second call after a
        // quantity change update the line instead of adding another. The same free item earned by
        // two different bought items stays on two lines.
        for (int row = 0; row < m_grid.GetRecordCount() && found < 0; ++row)
            if (IsFreeGoods(row) && cellText(m_map.item, row).trimmed() == freeItem
                && shadow(m_map.freeGoodsOf, row).trimmed() == item)
                found = row;
        if (found >= 0) {
            setCell(shown, m_map.qty, found);
            continue;
        }
        const int row = m_grid.GetRecordCount();
        setCell(freeItem, m_map.item, row);
        setCell(ZQMasterName(ZQNameKind::Item, rs), m_map.name, row);
        setCell(rs.GetFieldValue("DefBuyWHCode"), m_map.wh, row);
        setCell(rs.GetFieldValue("DefBuyShelf"), m_map.shelf, row);
        setCell(rs.GetFieldValue("UnitCode"), m_map.unit, row);
        setCell(shown, m_map.qty, row);
        for (int c : {m_map.price, m_map.discount, m_map.amount})
            setCell(QString(), c, row);
        setShadow(m_map.freeGoodsOf, row, item);
        setShadow(m_map.freeGoods, row, kFreeMark);
        // With the old item equal to the item and a quantity present, FillLineFromItem returns
        // early for this line, so it does not look up a price for goods that are free.
        setShadow(m_map.oldItem, row, freeItem);
        m_grid.AppendRow();
    }
    return lines;
}

// Returns 1 when the line holds a usable item, 0 when it is blank, or when the item is unknown,
// inactive or barred from purchase orders. The order of steps matters: the unit is settled before
// the price lookup that depends on it, and the tax class is stored before the final recalculation
// reads it.
int ZQPurchaseLines::FillLineFromItem(int row, const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules)
{
    QString item = cellText(m_map.item, row).trimmed();
    const QString remark = shadow(m_map.description, row);
    const QString oldItem = shadow(m_map.oldItem, row).trimmed();
    if (item.isEmpty())
        return 0;
    const bool anyTyped = !cellText(m_map.qty, row).trimmed().isEmpty()
                          || !cellText(m_map.price, row).trimmed().isEmpty()
                          || !cellText(m_map.discount, row).trimmed().isEmpty();
    // The same item entered again leaves the line as it is once a quantity, price or discount is
    // present. With all three blank the defaults are filled in afresh.
    if (oldItem.compare(item, Qt::CaseInsensitive) == 0 && anyTyped)
        return 1;
    // "quantity*barcode": the barcode's item and unit, so many of them.
    QString typedQty, barUnit, barcode;
    const int star = item.indexOf(QLatin1Char('*'));
    // For "12*ABC" the quantity is 12 and ABC is looked up as a barcode. If that finds nothing,
    // ABC is taken as an item code where the grid map allows it; otherwise the item cell is
    // emptied and the method returns 0.
    if (star >= 0) {
        typedQty = item.left(star).trimmed();
        barcode = item.mid(star + 1).trimmed();
        QString code;
        if (FindBarcodeItem(m_ds, barcode, code, barUnit)) {
            item = code;
        } else if (m_map.starCodeMayBeItem) {
            item = barcode;
            barUnit.clear();
            barcode.clear();
        } else {
            item.clear();
            barUnit.clear();
            barcode.clear();
        }
        setCell(item, m_map.item, row);
        setShadow(m_map.barCode, row, barcode);
    }
    if (item.isEmpty())
        return 0;
    CQRowset rs(m_ds);
    // Most fields are read below by position (7 is StockType, 11 ExceptTax, 12 to 16 the five
    // group codes), so a new column belongs at the end of the list.
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2, DefBuyUnitCode, DefBuyWHCode, DefBuyShelf, MyDescription, StockType,"
                                " OppositeUnit2, UnitType, OppositeUnit, ExceptTax, CategoryCode, GroupCode, BrandCode,"
                                " TypeCode, FormatCode, MySize, ColorCode, MyClass FROM ZQItem"
                                " WHERE Code = ? AND ActiveStatus = 1 AND COALESCE(CanMakePO, 0) = 0"),
                 {item})
        || rs.IsEOF())
        return 0;
    setCell(ZQMasterName(ZQNameKind::Item, rs, 1, 2), m_map.name, row);
    setCell(doc.defaultWH.isEmpty() ? rs.GetFieldValue(4) : doc.defaultWH, m_map.wh, row);
    setCell(doc.defaultShelf.isEmpty() ? rs.GetFieldValue(5) : doc.defaultShelf, m_map.shelf, row);
    QString unit;
    // For unit type 2 the item's own OppositeUnit replaces whatever unit the line or the barcode
    // had. For other types a unit already on the line is kept as long as the item is unchanged.
    if (rs.GetFieldValueInt(9) == 2) {
        unit = rs.GetFieldValue(10);
        setCell(unit, m_map.unit, row);
    } else {
        unit = barUnit.isEmpty() ? rs.GetFieldValue(3) : barUnit;
        const QString shown = cellText(m_map.unit, row).trimmed();
        if (shown.isEmpty() || oldItem != item)
            setCell(unit, m_map.unit, row);
        else
            unit = shown;
    }
    if (number(m_map.qty, row, rules.qtyPoint) <= 0)
        setCell(typedQty.isEmpty() ? MoneyType(rules.defaultQty, rules.qtyPoint) : typedQty, m_map.qty, row);
    // A price above 0 survives only while the item stays the same; a changed item is always priced
    // again, in the unit chosen above.
    if (m_map.price >= 0 && (number(m_map.price, row, rules.pricePoint) <= 0 || oldItem.compare(item, Qt::CaseInsensitive) != 0))
        setCell(MoneyType(GetSupplierBuyPrice(m_ds, doc.supplier, item, unit, doc.docDate, ZQAppDocSettings()), rules.pricePoint),
                m_map.price, row);
    // Discounts are proposed on new documents only. Under the last-discount rule the cell is
    // overwritten even when no earlier discount is found, which blanks it; the supplier's standing
    // discount goes only into an empty cell.
    if (doc.isNew && m_map.discount >= 0) {
        if (rules.lastDiscount)
            setCell(GetLastDiscountWord(m_ds, item, doc.supplier), m_map.discount, row);
        else if (cellText(m_map.discount, row).trimmed().isEmpty())
            setCell(ZQSupplierTerms::Read(m_ds, doc.supplier).lineDiscount, m_map.discount, row);
    }
    // These shadows hold the item's own default warehouse and shelf, even when the cells show the
    // document's defaults instead.
    setShadow(m_map.whShadow, row, rs.GetFieldValue(4));
    setShadow(m_map.shelfShadow, row, rs.GetFieldValue(5));
    setShadow(m_map.itemType, row, QString::number(rs.GetFieldValueInt(7)));
    ZQFormFields::TellSetMovesNoGoods(&m_grid, item, rs.GetFieldValueInt(7));
    setShadow(m_map.description, row, remark.isEmpty() ? rs.GetFieldValue(6) : remark);
    setShadow(m_map.oppositeUnit, row, rs.GetFieldValue(8));
    setShadow(m_map.exceptTax, row, QString::number(rs.GetFieldValueInt(11)));
    // The five codes go into consecutive shadow columns starting at category, so the grid must
    // keep category, group, brand, type and format next to each other in that order.
    if (m_map.category >= 0)
        for (int i = 0; i < 5; ++i)
            setShadow(m_map.category + i, row, rs.GetFieldValue(12 + i));
    setShadow(m_map.oldItem, row, item);
    const struct {
        int shadow, column;
    } kept[] = {{m_map.color, 18}, {m_map.size, 17}, {m_map.style, 19}};
    for (const auto& k : kept)
        if (shadow(k.shadow, row).trimmed().isEmpty())
            setShadow(k.shadow, row, rs.GetFieldValue(k.column));
    // Passing the item column makes RecalcLine work the amount out from quantity, price and
    // discount rather than take the amount cell as typed.
    RecalcLine(row, m_map.item, doc, rules);
    return 1;
}

// A rate of exactly 1 never takes VAT out. A rate of 0.5 does so only with anyRateAboveZero; a
// rate of 7 does so either way, provided vatLeavesNet is set.
bool ZQPurchaseLines::takesVatOut(const ZQPurchaseDocState& doc)
{
    if (!doc.vatLeavesNet)
        return false;
    return doc.anyRateAboveZero ? doc.taxRate > 0 && doc.taxRate != 1 : doc.taxRate > 1;
}

// The column says which cell was changed. An edited amount stands as typed and only fills in a
// blank price; any other column recomputes the amount and the discount shadow. Both ways end by
// renewing the net and home amounts.
void ZQPurchaseLines::RecalcLine(int row, int column, const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules)
{
    if (row < 0 || row >= m_grid.GetRecordCount() || m_map.amount < 0)
        return;
    const int digits = rules.amountPoint;
    double amount = 0;
    if (column == m_map.amount) {
        amount = number(m_map.amount, row, digits);
        if (cellText(m_map.price, row).trimmed().isEmpty()) {
            // A zero quantity gives a price of 0 instead of a division by zero.
            const double qty = number(m_map.qty, row, rules.qtyPoint);
            const double price = qty == 0 ? 0 : ZQRound(amount / qty, rules.pricePoint);
            setCell(MoneyType(price, digits), m_map.price, row);
        }
    } else {
        const double qty = number(m_map.qty, row, rules.qtyPoint);
        double price = number(m_map.price, row, rules.pricePoint);
        const QString word = cellText(m_map.discount, row).trimmed();
        double discount = 0;
        // The two methods can differ through rounding. At 9.99 for 100 units with a tenth off and
        // two decimals, the per-unit way rounds the price to 8.99 and gives 899.00, while
        // discounting the whole line gives 899.10.
        if (rules.perUnitDiscount) {
            double perUnit = 0;
            XDiscount(price, perUnit, word);
            price = ZQRound(price, rules.pricePoint);
            amount = ZQRound(price * qty, digits);
            discount = ZQRound(perUnit * qty, digits);
        } else {
            amount = price * qty;
            XDiscount(amount, discount, word);
            amount = ZQRound(amount, digits);
        }
        setCell(MoneyType(amount, digits), m_map.amount, row);
        setShadow(m_map.discountAmount, row, MoneyType(discount, digits));
    }
    double net = amount;
    if (doc.taxType == 1 && shadow(m_map.exceptTax, row).toInt() != 1) {
        // The amount includes the VAT here: 107.00 at 7 percent leaves 100.00 net. Exempt lines
        // skip this block and keep their full amount as net.
        if (takesVatOut(doc))
            net = amount - amount * doc.taxRate / (doc.taxRate + 100);
        net = ZQRound(net, digits);
    }
    const double home = doc.exchangeRate > 0 ? net * doc.exchangeRate : net;
    setShadow(m_map.netAmount, row, MoneyType(net, digits));
    setShadow(m_map.homeAmount, row, MoneyType(home, digits));
}

// Starts again from the amount cells, so any share of the bill discount held in the net shadows is
// lost and ShareBillDiscount has to run afterwards. With keepExempt false, exempt lines have VAT
// taken out like the others.
void ZQPurchaseLines::RecalcNetAmounts(const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules, bool keepExempt)
{
    const int digits = rules.amountPoint;
    for (int row = 0; row < m_grid.GetRecordCount(); ++row) {
        double net = number(m_map.amount, row, digits);
        const bool exempt = keepExempt && shadow(m_map.exceptTax, row).toInt() == 1;
        if (doc.taxType == 1 && !exempt) {
            if (takesVatOut(doc))
                net -= net * doc.taxRate / (doc.taxRate + 100);
            net = ZQRound(net, digits);
        }
        const double home = doc.exchangeRate > 0 ? net * doc.exchangeRate : net;
        setShadow(m_map.netAmount, row, MoneyType(net, digits));
        setShadow(m_map.homeAmount, row, MoneyType(home, digits));
    }
}

// Works from the stored net amounts, so a bill discount already shared out stays in. Each line is
// rounded on its own, without the correction ShareBillDiscount puts on the largest line.
void ZQPurchaseLines::RecalcHomeAmounts(double exchangeRate, const ZQPurchaseRules& rules)
{
    const double rate = exchangeRate > 0 ? exchangeRate : 1.0;
    for (int row = 0; row < m_grid.GetRecordCount(); ++row)
        setShadow(m_map.homeAmount, row,
                  MoneyType(MoneyValue(shadow(m_map.netAmount, row), rules.amountPoint) * rate, rules.amountPoint));
}

// Where prices include VAT, the deposit figure from BillTax still contains it and is reduced
// first: 214.00 at 7 percent counts as 200.00. With 800.00 before tax and 50.00 exempt, the goods
// come to 1,050.00.
double ZQPurchaseTotals::GoodsBeforeVat(double billBeforeTax, int taxType, double taxRate, int digits) const
{
    const double deposits = taxType == BILLTAX_VAT_INCLUDED && taxRate > 0
                                ? ZQRound(depositBeforeVat * 100 / (100 + taxRate), digits)
                                : depositBeforeVat;
    return ZQRound(billBeforeTax + deposits + exempt + zeroRated, digits);
}

// Here goods is the whole bill's goods before VAT, set-apart lines included. The discount argument
// only decides whether there is anything to share; the sum shared is the gap between the lines'
// nets and goods, since the discount itself may include VAT.
void ZQPurchaseLines::ShareBillDiscount(double goods, double discount, const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules)
{
    // Each line's own net first, from its amount, whatever share it was left
    // with at the last save: the share is worked out from the lines as they
    // are before any, so that every save of the same lines gives the same.
    RecalcNetAmounts(doc, rules, true);
    const int d = rules.amountPoint;
    const double rate = doc.exchangeRate > 0 ? doc.exchangeRate : 1.0;
    // Half of the smallest unit, 0.005 at two decimals: anything below it would round to nothing
    // and is treated as zero.
    const double satang = 0.5 * std::pow(10.0, -d);
    const bool shared = std::fabs(discount) >= satang;
    // Without a discount to share, a bill in another money still brings its
    // goods in at their sum at the rate, one figure as the voucher books
    // them: each line's home amount rounded on its own could leave the stock
    // a satang from the stock account (three lines of 33.33 USD at 35.5555
    // are 1,185.06 each, 3,555.18, where the goods are 3,555.19).
    if (!shared && rate == 1.0)
        return;
    auto netOf = [&](int row) { return MoneyValue(shadow(m_map.netAmount, row), d); };
    std::vector<int> pool;
    double held = 0, apart = 0, apartHome = 0;
    int largest = -1;
    for (int row = 0; row < m_grid.GetRecordCount(); ++row) {
        const QString item = cellText(m_map.item, row).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        const double net = netOf(row);
        const int except = shadow(m_map.exceptTax, row).toInt();
        // These are the lines Totals keeps out of itemTotal, the figure the bill discount is taken
        // from, so they bear no share. The two tests must stay in step, or the discount would be
        // spread over the wrong lines.
        if ((except == 1 && rules.exemptApart) || (except == 2 && rules.zeroApart)) {
            apart += net;
            apartHome += MoneyValue(shadow(m_map.homeAmount, row), d);
            continue;
        }
        pool.push_back(row);
        held += net;
        if (largest < 0 || std::fabs(net) > std::fabs(netOf(largest)))
            largest = row;
    }
    // The shares are divided by held, so lines that cancel out to zero must stop here.
    if (pool.empty() || std::fabs(held) < satang)
        return;
    if (!shared) {
        spreadHomeRounding(pool, largest, ZQRound(ZQRound(held, d) * rate, d), rules);
        return;
    }
    const double target = ZQRound(goods - apart, d);
    const double share = ZQRound(held - target, d);
    if (std::fabs(share) < satang)
        return;
    const double homeTarget = ZQRound(ZQRound(goods * rate, d) - apartHome, d);
    double netSum = 0, homeSum = 0;
    for (int row : pool) {
        const double was = netOf(row);
        // Each line bears the share in proportion to its net. Three lines of 100.00 against goods
        // of 290.00 become 96.67 each, 290.01 together.
        const double net = ZQRound(was - share * was / held, d);
        const double home = ZQRound(net * rate, d);
        setShadow(m_map.netAmount, row, MoneyType(net, d));
        setShadow(m_map.homeAmount, row, MoneyType(home, d));
        netSum += net;
        homeSum += home;
    }
    // The largest line absorbs what rounding left, so the lines add up to the target exactly: in
    // that example the first line drops to 96.66. On a tie the first of the largest lines is used.
    setShadow(m_map.netAmount, largest, MoneyType(netOf(largest) + ZQRound(target - netSum, d), d));
    setShadow(m_map.homeAmount, largest,
              MoneyType(MoneyValue(shadow(m_map.homeAmount, largest), d) + ZQRound(homeTarget - homeSum, d), d));
}

// Leaves the net amounts alone and puts the whole difference on one line. With three lines at
// 1,185.06 and a target of 3,555.19, the largest becomes 1,185.07.
void ZQPurchaseLines::spreadHomeRounding(const std::vector<int>& pool, int largest, double homeTarget, const ZQPurchaseRules& rules)
{
    const int d = rules.amountPoint;
    double homeSum = 0;
    for (int row : pool)
        homeSum += MoneyValue(shadow(m_map.homeAmount, row), d);
    const double off = ZQRound(homeTarget - homeSum, d);
    if (off != 0.0 && largest >= 0)
        setShadow(m_map.homeAmount, largest, MoneyType(MoneyValue(shadow(m_map.homeAmount, largest), d) + off, d));
}

// The row itself stays in the grid. The shadows go too, so the old-item and free-goods marks
// cannot affect what is entered there next.
void ZQPurchaseLines::ClearLine(int row)
{
    if (row < 0 || row >= m_grid.GetRecordCount())
        return;
    for (int c = 0; c < m_grid.GetColumnCount(); ++c)
        m_grid.SetData(QString(), c, row);
    for (int s = 0; s < m_grid.GetShadowColumnCount(); ++s)
        m_grid.SetShadowData(QString(), s, row);
}

// Keeps the item and name cells and the description shadow. Dropping the other shadows removes the
// net and home amounts, so no value is left behind on a line that only carries text.
void ZQPurchaseLines::MakeTextLine(int row)
{
    for (int c : {m_map.wh, m_map.shelf, m_map.unit, m_map.qty, m_map.price, m_map.discount, m_map.amount})
        setCell(QString(), c, row);
    for (int s = 0; s < m_grid.GetShadowColumnCount(); ++s)
        if (s != m_map.description)
            m_grid.SetShadowData(QString(), s, row);
}

// Lines that came from a request keep the discount they brought. On the others the amount is
// worked out again from price and quantity, which replaces an amount typed by hand.
void ZQPurchaseLines::ApplyLineDiscount(const QString& word, const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules)
{
    for (int row = 0; row < m_grid.GetRecordCount(); ++row) {
        if (cellText(m_map.item, row).trimmed().isEmpty() || !shadow(m_map.requestNo, row).trimmed().isEmpty())
            continue;
        setCell(word, m_map.discount, row);
        RecalcLine(row, m_map.price, doc, rules);
    }
}

// Sums the amount cells, not the net shadows, so a bill discount already shared out is not counted
// twice. Exempt and zero-rated lines stay in itemTotal, and so take part in discount and VAT,
// unless the company sets them apart.
ZQPurchaseTotals ZQPurchaseLines::Totals(int taxType, double taxRate, const QString& discountWord,
                                         const ZQPurchaseRules& rules, bool vatClaimed, double taxedDeposit) const
{
    ZQPurchaseTotals t;
    for (int row = 0; row < m_grid.GetRecordCount(); ++row) {
        const double amount = number(m_map.amount, row, rules.amountPoint);
        const int except = shadow(m_map.exceptTax, row).toInt();
        if (except == 1 && rules.exemptApart)
            t.exempt += amount;
        else if (except == 2 && rules.zeroApart)
            t.zeroRated += amount;
        else
            t.itemTotal += amount;
    }
    const int d = rules.amountPoint;
    t.itemTotal = ZQRound(t.itemTotal, d);
    t.exempt = ZQRound(t.exempt, d);
    t.zeroRated = ZQRound(t.zeroRated, d);
    BillTax(t, taxType, taxRate, discountWord, d, vatClaimed, taxedDeposit);
    return t;
}

void ZQPurchaseLines::BillTax(ZQPurchaseTotals& t, int taxType, double taxRate, const QString& discountWord, int digits,
                              bool vatClaimed, double taxedDeposit)
{
    // VAT that cannot be claimed is part of the cost, so a price including it is taken whole, with
    // nothing split out.
    if (taxType == BILLTAX_VAT_INCLUDED && !vatClaimed)
        taxType = BILLTAX_NO_VAT;
    t.discount = t.afterDiscount = t.beforeTax = t.tax = t.total = t.depositBeforeVat = 0;
    // With no positive item total the fields reset above stay 0, and net is just the exempt and
    // zero-rated goods.
    if (t.itemTotal > 0) {
        _BILLTAX_DATA b;
        b.Clear();
        b.CalcMode = BILLTAX_FROM_WORD;
        b.TaxType = taxType;
        b.ItemAmount = t.itemTotal;
        b.TaxRate = taxType == BILLTAX_NO_VAT ? 0 : taxRate;
        b.DiscountWord = discountWord;
        b.DepositAmount = taxType == BILLTAX_NO_VAT ? 0 : taxedDeposit;
        BillTaxProcess(&b, digits);
        t.discount = b.DiscountAmount;
        t.afterDiscount = b.AfterDiscount;
        t.beforeTax = b.BeforeTaxAmount;
        t.tax = b.TaxAmount;
        t.total = b.TotalAmount;
        // The deposit is found as the drop from the discounted amount: 1,070.00 after discount and
        // a total of 856.00 give 214.00. With VAT included that still contains VAT, which
        // GoodsBeforeVat removes.
        if (taxType != BILLTAX_NO_VAT)
            t.depositBeforeVat = ZQRound(t.afterDiscount - (taxType == BILLTAX_VAT_INCLUDED ? t.total : t.beforeTax), digits);
    }
    t.net = ZQRound(t.exempt + t.zeroRated + t.total, digits);
}

// An empty result means no earlier purchase of the item from this supplier, a purchase without a
// discount, or a failed query; the caller cannot tell them apart.
QString ZQPurchaseLines::GetLastDiscountWord(CQDataSource& ds, const QString& itemCode, const QString& supplierCode)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DiscountWord FROM ZQAPInvoiceSub WHERE ItemCode = ? AND ApCode = ?"
                                " ORDER BY DocDate DESC LIMIT 1"),
                 {itemCode, supplierCode})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

// The last price paid in exactly this unit comes first, and a stored 0 counts as a price. Only a
// missing row or a blank value leads on to the agreed BuyPrice; no unit conversion is tried.
double ZQPurchaseLines::SupplierItemPrice(CQDataSource& ds, const QString& supplier, const QString& item, const QString& unit,
                                          int digits)
{
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT LastBuyPrice FROM ZQItemSupplier WHERE ItemCode = ? AND ApCode = ? AND LastBuyUnitCode = ?"),
                {item, supplier, unit})
        && !rs.IsEOF() && !rs.GetFieldValue(1).trimmed().isEmpty())
        return rs.GetFieldValueDouble(1, digits);
    rs.Close();
    if (rs.Open(QStringLiteral("SELECT BuyPrice FROM ZQItemSupplier WHERE ItemCode = ? AND ApCode = ? AND UnitCode = ?"),
                {item, supplier, unit})
        && !rs.IsEOF())
        return rs.GetFieldValueDouble(1, digits);
    return 0;
}

// The supplier item record is consulted only when the regular price lookup gives nothing above 0,
// and the date matters only to that first lookup.
double ZQPurchaseLines::CurrentSupplierPrice(CQDataSource& ds, const QString& supplier, const QString& item, const QString& unit,
                                             const QString& date, int digits)
{
    const double price = GetSupplierBuyPrice(ds, supplier, item, unit, date, ZQAppDocSettings());
    return price > 0 ? price : SupplierItemPrice(ds, supplier, item, unit, digits);
}

// An empty result covers a document that is missing, cancelled or no longer open, as well as a
// failed query. The table name cannot be bound as a parameter, so it must pass the identifier
// check before it is placed in the SQL.
QString ZQOpenSourceDate(CQDataSource& ds, const QString& table, const QString& docNo)
{
    CQRowset rs(ds);
    if (!ZQIsIdentifier(table)
        || !rs.Open(QStringLiteral("SELECT DocDate FROM %1 WHERE DocNo = ? AND COALESCE(BillStatus, 0) = 0"
                                   " AND COALESCE(IsCancel, 0) = 0").arg(table),
                    {docNo})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1);
}
