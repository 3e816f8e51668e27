/*
 * Finds the prices, promotions, free goods and costs a document's lines are checked against or
 * filled with. ResolveSalePrice tries its sources from the most particular to the most general,
 * the customer's sheet first and the price list late, and a source that gives no price hands over
 * to the next. ZQDocLookups stands in front of it and keeps answers and single rows until one of
 * the tables it follows is written or the data source changes. ResolveSalePrice reads the customer
 * through those same kept rows when the settings carry a ZQDocLookups.
 */
#include "ZQPriceLookup.h"

#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQHeldRows.h"
#include "ZQMoney.h"
#include "ZQPromotion.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <algorithm>
#include <QStringList>

// Each of the three choices adds its own power of two to 1, so the eight combinations give the
// columns 1 to 8 without overlap. Tax type 1, bill type 3 and transport type 0 give 1 + 1 + 0 + 4
// = 6. Bill types 1 and 3 share one sale type.
int ZQPriceSheetColumn(int taxType, int billType, int transportType)
{
    const int saleType = (billType == 1 || billType == 3) ? 1 : 0;
    return 1 + (taxType != 0 ? 1 : 0) + (transportType != 0 ? 2 : 0) + (saleType == 1 ? 4 : 0);
}

namespace {

double sheetPrice(CQRowset& rs, int column, int digits)
{
    return rs.GetFieldValueDouble(QStringLiteral("PriceAmount%1").arg(column), digits);
}

// Each code of a sheet row's group list must equal the customer's group for
// the row to apply; the list may hold several codes separated by commas.
bool groupListHas(const QString& list, const QString& group)
{
    const QStringList parts = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // One equal code is enough. Whole codes are compared after trimming, so "A1, B" holds B but
    // not A.
    for (const QString& p : parts)
        if (p.trimmed() == group)
            return true;
    return false;
}

// A statement that fails to run counts as no row.
bool anyRow(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    CQRowset rs(ds);
    return rs.Open(sql, params) && !rs.IsEOF();
}

} // namespace

// discountWord works both ways. A price from a customer or group sheet, or from the parallel unit,
// returns with the caller's word untouched; the later sources clear it and may set their own. A
// result of 0 means that no source gave a price.
double ResolveSalePrice(CQDataSource& ds, const QString& itemCode, const QString& unitCode, const QString& docDate,
                        double qty, const QString& customerCode, QString& discountWord, int taxType, int billType,
                        int transportType, const ZQDocSettings& s)
{
    double price = 0.0;
    QString group;
    int level = 1;
    {
        // The customer's, once for the document where its look-ups are kept.
        ZQKeptRow customer;
        // The fields are numbered from 1 in the order of the SELECT. An unknown customer, or a
        // failed read, leaves the group empty and the level at 1, so the search goes on without
        // the group sheet.
        if (ZQDocLookups::Row(s.lookups, ds, QStringLiteral("SELECT GroupCode,PriceLevel FROM ZQAR WHERE Code = ?"),
                              customerCode, customer)) {
            group = customer.Text(1);
            level = customer.Int(2);
        }
        // The level becomes part of a column name below, SalePrice1 to SalePrice8, so a value
        // outside that range must not get through.
        if (level < 1 || level > 8)
            level = 1;
    }
    const int column = ZQPriceSheetColumn(taxType, billType, transportType);

    // The customer's own sheet, then the sheet of its group.
    bool sheetRow = false;
    {
        CQRowset rs(ds);
        // Both ends of the quantity range belong to it. Where ranges overlap, the lowest
        // LineNumber and then RowOrder decides, as only the first row is read.
        if (rs.Open(QStringLiteral("SELECT * FROM ZQArPriceList WHERE ItemCode = ? AND ArCode = ? AND UnitCode = ? "
                                   "AND ? >= FromQty AND ? <= ToQty ORDER BY LineNumber, RowOrder"),
                    QVariantList{itemCode, customerCode, unitCode, qty, qty})
            && !rs.IsEOF()) {
            sheetRow = true;
            price = sheetPrice(rs, column, s.pricePoint);
        }
    }
    // sheetRow, not the price, decides here: a customer row priced at 0 still keeps the group's
    // sheet out of the search.
    if (!sheetRow && !group.isEmpty()) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT * FROM ZQArPriceList WHERE ItemCode = ? AND ArGroupCode IS NOT NULL AND UnitCode = ? "
                                   "AND ? BETWEEN FromQty AND ToQty ORDER BY LineNumber, RowOrder"),
                    QVariantList{itemCode, unitCode, qty})) {
            // ArGroupCode may hold several codes, so the rows are matched one by one here and not
            // in the statement. The first match ends the loop, whatever its price.
            for (; !rs.IsEOF(); rs.FetchRow()) {
                if (!groupListHas(rs.GetFieldValue(QStringLiteral("ArGroupCode")), group))
                    continue;
                sheetRow = true;
                price = sheetPrice(rs, column, s.pricePoint);
                break;
            }
        }
    }
    // A sheet row at 0 does not sell the line at nothing; the search goes on to the general
    // sources.
    if (sheetRow && price > 0.0)
        return price;

    // An item of UnitType 2 ends the search here with its Opposite1Price, even when that is 0. The
    // unit, quantity and date of the line play no part in it.
    if (s.parallelUnit == 1) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Opposite1Price FROM ZQItem WHERE Code = ? AND UnitType = 2"), QVariantList{itemCode})
            && !rs.IsEOF())
            return rs.GetFieldValueDouble(QStringLiteral("Opposite1Price"), s.pricePoint);
    }

    const QString date = ZQDocDateToDb(docDate, s.christianYear);
    // From here on the word must belong to the source that prices the line, so the caller's word
    // is dropped.
    discountWord.clear();

    if (s.promotionMode == 0) {
        CQRowset rs(ds);
        bool ok;
        // With a group, a row applies when its group range holds that group or when either end of
        // the range is blank. Without one, both ends must be blank, so a row meant for certain
        // groups is not given to a customer who has none.
        if (!group.isEmpty())
            ok = rs.Open(QStringLiteral("SELECT DiscountWord,SalePrice FROM ZQPromoPrice WHERE ItemCode = ? AND UnitCode = ? "
                                        "AND ? BETWEEN FromQty AND ToQty AND ? BETWEEN FromDate AND ToDate AND TaxType = ? "
                                        "AND ((? BETWEEN FromARGroup AND ToARGroup) OR "
                                        "(COALESCE(FromARGroup, '') = '' OR COALESCE(ToARGroup, '') = '')) "
                                        "ORDER BY RowOrder"),
                         QVariantList{itemCode, unitCode, qty, date, taxType, group});
        else
            ok = rs.Open(QStringLiteral("SELECT DiscountWord,SalePrice FROM ZQPromoPrice WHERE ItemCode = ? AND UnitCode = ? "
                                        "AND ? BETWEEN FromQty AND ToQty AND ? BETWEEN FromDate AND ToDate AND TaxType = ? "
                                        "AND COALESCE(FromARGroup, '') = '' AND COALESCE(ToARGroup, '') = '' ORDER BY RowOrder"),
                         QVariantList{itemCode, unitCode, qty, date, taxType});
        if (ok && !rs.IsEOF()) {
            price = rs.GetFieldValueDouble(QStringLiteral("SalePrice"), s.pricePoint);
            // The word is kept even when the row's price is 0. The price list below then supplies
            // the price: a row of 0 with a word, over a list price of 100, returns 100 together
            // with that word.
            discountWord = rs.GetFieldValue(QStringLiteral("DiscountWord"));
            if (price > 0.0)
                return price;
        }
    }

    {
        const int saleType = (billType == 1 || billType == 3) ? 1 : 0;
        CQRowset rs(ds);
        // The first try asks for the exact sale type and transport type.
        bool found = rs.Open(QStringLiteral("SELECT * FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ? "
                                            "AND FromQty <= ? AND ToQty >= ? AND TaxType = ? AND SaleType = ? "
                                            "AND TransportType = ? AND ? >= StartDate AND ? <= StopDate ORDER BY RowOrder"),
                             QVariantList{itemCode, unitCode, qty, qty, taxType, saleType, transportType, date, date})
            && !rs.IsEOF();
        // The second try drops the sale type and transport type but still holds to the item, unit,
        // quantity, tax type and dates. The rowset is closed first because it is opened again with
        // another statement.
        if (!found) {
            rs.Close();
            found = rs.Open(QStringLiteral("SELECT * FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ? "
                                           "AND FromQty <= ? AND ToQty >= ? AND TaxType = ? "
                                           "AND ? >= StartDate AND ? <= StopDate ORDER BY RowOrder"),
                            QVariantList{itemCode, unitCode, qty, qty, taxType, date, date})
                && !rs.IsEOF();
        }
        // The customer's level picks the price column. With no row in either try, the price stays
        // as the sources above left it.
        if (found)
            price = MoneyValue(rs.GetFieldValue(QStringLiteral("SalePrice%1").arg(level)), s.pricePoint);
    }

    // This comes after the price list because a promotion may only discount the price found there,
    // so it needs that price first.
    if (s.promotionMode == 1) {
        CZQPromotionList list(ds);
        const std::unique_ptr<CZQPromotionObj> promo =
            list.getProductPromotion(customerCode, itemCode, QStringLiteral("###") + unitCode, qty, date);
        if (!promo) {
            discountWord.clear();
        } else {
            // Type 2 may set both price and word, type 4 only the word, and the others change
            // nothing here. Types 0 and 1 are dealt with in ZQFreeGoodsOfLine and type 3 in
            // ZQBillPromotionOf.
            const int type = promo->getAttributeInt(QStringLiteral("promotiontype"));
            if (type == 2) {
                // A promotion of a discount only (no unit price of its own)
                // discounts the price found so far, as a promotion price row
                // of 0 does: it does not sell the line at nothing.
                const double own = promo->getAttributeDouble(QStringLiteral("priceperunit"), s.pricePoint);
                if (own > 0.0)
                    price = own;
                discountWord = promo->getAttribute(QStringLiteral("DiscountWord"));
            } else if (type == 4) {
                discountWord = promo->getAttribute(QStringLiteral("DiscountWord"));
            }
        }
    }
    return price;
}

bool ZQFreeGoodsOfLine(CQDataSource& ds, const QString& customerCode, const QString& itemCode, const QString& unitCode, double qty,
                       const QString& docDate, const ZQDocSettings& s, ZQFreeGoods& out)
{
    // Cleared before the first test, so each false result leaves out empty and no goods of an
    // earlier line remain in it.
    out = ZQFreeGoods();
    if (s.promotionMode != 1 || itemCode.isEmpty() || qty <= 0)
        return false;
    CZQPromotionList list(ds);
    const std::unique_ptr<CZQPromotionObj> promo =
        list.getProductPromotion(customerCode, itemCode, unitCode, qty, ZQDocDateToDb(docDate, s.christianYear));
    if (!promo || (promo->promotionType() != 0 && promo->promotionType() != 1))
        return false;
    out.promotion = promo->getAttribute(QStringLiteral("code"));
    out.item = promo->getAttribute(QStringLiteral("focitemcode")).trimmed();
    out.unit = promo->getAttribute(QStringLiteral("focunitcode")).trimmed();
    // The two types keep their free quantity under different names: type 0 in focqty, type 1 in
    // MultiFocQty.
    out.qty = promo->getAttributeDouble(promo->promotionType() == 0 ? QStringLiteral("focqty") : QStringLiteral("MultiFocQty"),
                                        s.qtyPoint);
    // A promotion without a free item or with no positive quantity counts as none, and the fields
    // already filled are cleared again.
    if (out.item.isEmpty() || out.qty <= 0) {
        out = ZQFreeGoods();
        return false;
    }
    return true;
}

// Tests each source by itself and does not stop at the first hit, so several lines can come back
// for one item. Only the presence of a row counts for the sheets, not its price: a customer row at
// 0 is named although ResolveSalePrice passes over it.
QStringList ZQPriceSourcesNotListed(CQDataSource& ds, const QString& customerCode, const QString& itemCode, const QString& unitCode,
                                    double qty, const QString& docDate, const ZQDocSettings& s)
{
    QStringList out;
    if (itemCode.isEmpty())
        return out;
    ZQKeptRow customer;
    const QString groupCode =
        ZQDocLookups::Row(s.lookups, ds, QStringLiteral("SELECT GroupCode,PriceLevel FROM ZQAR WHERE Code = ?"), customerCode, customer)
            ? customer.Text(1).trimmed()
            : QString();
    if (!customerCode.isEmpty()
        && anyRow(ds, QStringLiteral("SELECT 1 FROM ZQArPriceList WHERE ItemCode = ? AND ArCode = ? AND UnitCode = ? "
                                     "AND ? BETWEEN FromQty AND ToQty"),
                  {itemCode, customerCode, unitCode, qty}))
        out << ZQRes(QStringLiteral("PRICE_SOURCE_CUSTOMER")).arg(customerCode);
    if (!groupCode.isEmpty()) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT ArGroupCode FROM ZQArPriceList WHERE ItemCode = ? AND ArGroupCode IS NOT NULL AND UnitCode = ? "
                                   "AND ? BETWEEN FromQty AND ToQty"),
                    QVariantList{itemCode, unitCode, qty})) {
            // The loop ends at the first match, so the group is named once however many of its
            // rows fit.
            for (; !rs.IsEOF(); rs.FetchRow())
                if (groupListHas(rs.GetFieldValue(QStringLiteral("ArGroupCode")), groupCode)) {
                    out << ZQRes(QStringLiteral("PRICE_SOURCE_GROUP")).arg(groupCode);
                    break;
                }
        }
    }
    if (s.promotionMode == 1) {
        CZQPromotionList list(ds);
        const std::unique_ptr<CZQPromotionObj> promo = list.getProductPromotion(
            customerCode, itemCode, QStringLiteral("###") + unitCode, qty, ZQDocDateToDb(docDate, s.christianYear));
        // Only the types that ResolveSalePrice acts on are named.
        if (promo && (promo->promotionType() == 2 || promo->promotionType() == 4))
            out << ZQRes(QStringLiteral("PRICE_SOURCE_PROMOTION")).arg(promo->getAttribute(QStringLiteral("code")));
    }
    // This line says that something is missing, unlike those above. Quantity, tax type and dates
    // are not tested: a single row for the item and unit keeps it out.
    if (!anyRow(ds, QStringLiteral("SELECT 1 FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ?"), {itemCode, unitCode}))
        out << ZQRes(QStringLiteral("PRICE_SOURCE_CARD"));
    return out;
}

bool ZQBillPromotionOf(CQDataSource& ds, const QString& customerCode, int billType, double amount, const QString& docDate,
                       const ZQDocSettings& s, ZQBillPromotion& out)
{
    out = ZQBillPromotion();
    if (s.promotionMode != 1 || customerCode.isEmpty() || amount <= 0)
        return false;
    CZQPromotionList list(ds);
    const std::unique_ptr<CZQPromotionObj> promo =
        list.getBillPromotion(customerCode, billType, amount, ZQDocDateToDb(docDate, s.christianYear));
    if (!promo || promo->promotionType() != 3)
        return false;
    out.promotion = promo->getAttribute(QStringLiteral("code"));
    out.word = promo->getAttribute(QStringLiteral("DiscountWord")).trimmed();
    // XDiscount is handed a copy as its running amount; only the discount it works out is kept.
    double rest = amount;
    XDiscount(rest, out.discount, out.word, s.amountPoint);
    // The promotion counts only with both a word and a discount above 0; otherwise out is emptied,
    // as on the earlier false returns.
    if (out.word.isEmpty() || out.discount <= 0) {
        out = ZQBillPromotion();
        return false;
    }
    return true;
}

// Must run before anything kept is used. It adds up the write counts of the tables and drops all
// kept answers when the sum or the data source differs from the last call. A table newly read
// through these look-ups has to join the list, or a write to it would leave old answers in use.
void ZQDocLookups::follow(CQDataSource& ds)
{
    // The tables the prices and the item rows are read from.
    static const QString read[] = {QStringLiteral("ZQItem"),      QStringLiteral("ZQAR"),         QStringLiteral("ZQArPriceList"),
                                   QStringLiteral("ZQPromoPrice"), QStringLiteral("ZQPriceList"), QStringLiteral("ZQItemUnit")};
    quint64 writes = 0;
    for (const QString& t : read)
        writes += ZQTableWrites(ds, t);
    if (&ds != m_ds || writes != m_writes)
        Forget();
    m_ds = &ds;
    m_writes = writes;
}

// Both go together, since a kept price may rest on a kept customer row.
void ZQDocLookups::Forget()
{
    m_prices.clear();
    m_rows.clear();
}

double ZQDocLookups::SalePrice(CQDataSource& ds, const QString& itemCode, const QString& unitCode, const QString& docDate,
                               double qty, const QString& customerCode, QString& discountWord, int taxType, int billType,
                               int transportType, const ZQDocSettings& s)
{
    // In this mode the price is worked out on each call and is neither taken from m_prices nor put
    // there.
    if (s.promotionMode == 1)
        return ResolveSalePrice(ds, itemCode, unitCode, docDate, qty, customerCode, discountWord, taxType, billType,
                                transportType, s);
    follow(ds);
    // The key holds each argument and each setting that can change the answer; a new one read by
    // ResolveSalePrice must be added here. The incoming discount word belongs to it because some
    // sources return it unchanged. With 17 digits two different quantities do not share a key, and
    // the separator keeps "A1" and "2" apart from "A" and "12".
    const QString key = QStringList{itemCode,
                                    unitCode,
                                    docDate,
                                    QString::number(qty, 'g', 17),
                                    customerCode,
                                    discountWord,
                                    QString::number(taxType),
                                    QString::number(billType),
                                    QString::number(transportType),
                                    QString::number(s.pricePoint),
                                    QString::number(s.parallelUnit),
                                    QString::number(int(s.christianYear)),
                                    QString::number(s.promotionMode)}
                            .join(QChar(0x1f));
    const auto it = m_prices.constFind(key);
    if (it != m_prices.cend()) {
        // The word has to be restored with the price, as ResolveSalePrice would have set both.
        discountWord = it->word;
        return it->price;
    }
    const double price = ResolveSalePrice(ds, itemCode, unitCode, docDate, qty, customerCode, discountWord, taxType,
                                          billType, transportType, s);
    // In a failed unit the reads may have failed too, and the price may come from a source too far
    // down. It is returned but not kept.
    if (!ds.UnitFailed())
        m_prices.insert(key, Price{price, discountWord});
    return price;
}

namespace {
// The first row of the statement (its one value the code); false when it could not be read.
bool readRow(CQDataSource& ds, const QString& sql, const QString& code, ZQKeptRow& row)
{
    row = ZQKeptRow();
    CQRowset rs(ds);
    if (!rs.Open(sql, {code}))
        return false;
    // Finding no row is still a successful read: row stays empty and the result is true. ItemRow
    // relies on this to tell an unknown code from a failed read.
    if (!rs.IsEOF())
        for (int c = 1; c < rs.GetColumnCount(); ++c) {
            row.texts << rs.GetFieldValue(c);
            row.values << rs.GetFieldValueEx(c);
        }
    return true;
}
} // namespace

bool ZQDocLookups::ItemRow(CQDataSource& ds, const QString& sql, const QString& code, ZQKeptRow& row)
{
    follow(ds);
    // The statement is part of the key because the same code is looked up in different tables and
    // columns.
    const QString key = sql + QChar(0x1f) + code;
    const auto it = m_rows.constFind(key);
    if (it != m_rows.cend()) {
        row = it.value();
        return !row.IsEmpty();
    }
    // A failed read is not kept, so the next call tries again.
    if (!readRow(ds, sql, code, row))
        return false;
    // An empty row is kept as well, which spares a second read for a code that does not exist.
    m_rows.insert(key, row);
    return !row.IsEmpty();
}

// Gives the same answer with or without kept look-ups: true only when the row exists. A null
// lookups reads the database each time.
bool ZQDocLookups::Row(ZQDocLookups* lookups, CQDataSource& ds, const QString& sql, const QString& code, ZQKeptRow& row)
{
    if (lookups)
        return lookups->ItemRow(ds, sql, code, row);
    return readRow(ds, sql, code, row) && !row.IsEmpty();
}

double GetSupplierBuyPrice(CQDataSource& ds, const QString& supplierCode, const QString& itemCode,
                           const QString& unitCode, const QString& date, const ZQDocSettings& s)
{
    // The supplier's own rows of the item in the unit, in the order they were given.
    struct Offer {
        double promotion, standard;
        QString from, to; // the promotion's period, both set or it has none
    };
    QList<Offer> offers;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT ProBuyPrice, BuyPrice, ProStartDate, ProStopDate FROM ZQItemSupplier"
                                   " WHERE ApCode = ? AND ItemCode = ? AND UnitCode = ? ORDER BY RowOrder"),
                    QVariantList{supplierCode, itemCode, unitCode})
            && !rs.IsEOF())
            do {
                // The dates are cut to their first 10 characters, the length of "YYYY/MM/DD", so
                // that they compare as plain text with the stored form of the document's date.
                offers.append({rs.GetFieldValueDouble(QStringLiteral("ProBuyPrice"), s.pricePoint),
                               rs.GetFieldValueDouble(QStringLiteral("BuyPrice"), s.pricePoint),
                               rs.GetFieldValue(QStringLiteral("ProStartDate")).trimmed().left(10),
                               rs.GetFieldValue(QStringLiteral("ProStopDate")).trimmed().left(10)});
            } while (rs.FetchRow());
    }
    const auto dated = [](const Offer& o) { return !o.from.isEmpty() && !o.to.isEmpty(); };
    // The supplier's standard price, where nothing else prices the line: a
    // promotion that is over, or an item the supplier never billed.
    double standard = 0.0;
    // The first row with a standard price above 0 gives the fallback, whichever row that is.
    for (const Offer& o : offers)
        if (o.standard > 0.0) {
            standard = o.standard;
            break;
        }
    // One row with a full period is enough to take this branch, and what the supplier last billed
    // is then not looked at.
    if (std::any_of(offers.cbegin(), offers.cend(), dated)) {
        // A supplier that runs promotions: the one holding the date (any row
        // when no date is given) at its promotion price, else its standard one.
        const QString day = date.trimmed().isEmpty() ? QString() : ZQDocDateToDb(date, s.christianYear);
        // Both ends of the period count as inside. A row with promotion price 90 and standard
        // price 100 gives 90 within its period; after it, when no other row holds the date, the
        // fallback applies. Without a date the first row answers, dated or not.
        for (const Offer& o : offers)
            if (day.isEmpty() || (dated(o) && o.from <= day && day <= o.to))
                return o.promotion > 0.0 ? o.promotion : o.standard;
        return standard;
    }
    // Otherwise what the supplier last billed the item at in that unit.
    CQRowset rs(ds);
    // Newest bill first. Lines at 0 are left out, so that goods given free do not hide the last
    // price really paid.
    if (rs.Open(QStringLiteral("SELECT Price FROM ZQAPInvoiceSub WHERE ApCode = ? AND ItemCode = ? AND UnitCode = ?"
                               " AND TransState = 0 AND IsCancel = 0 AND Price > 0.0 ORDER BY DocDate DESC, RowOrder DESC"),
                QVariantList{supplierCode, itemCode, unitCode})
        && !rs.IsEOF())
        return rs.GetFieldValueDouble(QStringLiteral("Price"), s.pricePoint);
    return standard;
}

// Answers a question and does not hand out a price: true when the list price is below buyPrice. A
// list price of 90 against 100 is true; an equal price, a price of 0 or no row at all is false.
bool GetPriceListPrice(CQDataSource& ds, const QString& itemCode, const QString& unitCode, double buyPrice, int taxType,
                       const QString& date, const ZQDocSettings& s)
{
    const QString d = ZQDocDateToDb(date, s.christianYear);
    CQRowset rs(ds);
    // The lowest SalePrice1 comes first, so the comparison is with the cheapest row valid on the
    // date.
    bool found = rs.Open(QStringLiteral("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ? AND TaxType = ? "
                                        "AND ? >= StartDate AND ? <= StopDate ORDER BY SalePrice1"),
                         QVariantList{itemCode, unitCode, taxType, d, d})
        && !rs.IsEOF();
    // With no row for the tax type, a row of another tax type is accepted.
    if (!found) {
        rs.Close();
        found = rs.Open(QStringLiteral("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ? "
                                       "AND ? >= StartDate AND ? <= StopDate ORDER BY SalePrice1"),
                        QVariantList{itemCode, unitCode, d, d})
            && !rs.IsEOF();
    }
    if (!found)
        return false;
    const double listPrice = MoneyValue(rs.GetFieldValue(QStringLiteral("SalePrice1")), s.pricePoint);
    return listPrice > 0.0 && listPrice < buyPrice;
}

// True when the sale price does not exceed the cost, equality included. With no cost row found the
// cost starts at 0.
bool GetItemUnitCost(CQDataSource& ds, const QString& itemCode, const QString& unitCode, double salePrice,
                     const QString& whCode, const ZQDocSettings& s)
{
    double cost = 0.0;
    int unitType = 0;
    {
        CQRowset rs(ds);
        bool found;
        // The item's overall average cost serves when costType is 1 or no warehouse is given;
        // otherwise it is the average of that warehouse alone.
        if (s.costType == 1 || whCode.isEmpty())
            found = rs.Open(QStringLiteral("SELECT UnitType,AverageCost FROM ZQItem WHERE Code = ?"), QVariantList{itemCode});
        else
            found = rs.Open(QStringLiteral("SELECT ZQItem.UnitType, ZQStkWarehouse.AverageCost FROM ZQStkWarehouse "
                                           "JOIN ZQItem ON ZQStkWarehouse.ItemCode = ZQItem.Code "
                                           "WHERE ZQStkWarehouse.ItemCode = ? AND ZQStkWarehouse.WHCode = ? "
                                           "ORDER BY ZQStkWarehouse.WHCode DESC"),
                            QVariantList{itemCode, whCode});
        if (found && !rs.IsEOF()) {
            unitType = rs.GetFieldValueInt(QStringLiteral("UnitType"));
            cost = rs.GetFieldValueDouble(QStringLiteral("AverageCost"), s.costPoint);
        }
    }
    // Only items of unit type 1 have their cost converted to the line's unit. Rates 12 and 1 turn
    // a cost of 5 into 12 / 1 * 5 = 60; without a packing row the cost stays as read.
    if (unitType == 1) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Rate1,Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = ?"),
                    QVariantList{itemCode, unitCode})
            && !rs.IsEOF()) {
            const double r1 = rs.GetFieldValueDouble(QStringLiteral("Rate1"), s.amountPoint);
            const double r2 = rs.GetFieldValueDouble(QStringLiteral("Rate2"), s.amountPoint);
            // A second rate of practically 0 is skipped, as it would divide by zero.
            if (r2 < -0.0001 || r2 > 0.0001)
                cost = r1 / r2 * cost;
        }
        cost = ZQRound(cost, s.costPoint);
    }
    // The cost margin is a discount word taken off the cost.
    if (!s.costMargin.trimmed().isEmpty())
        cost -= XDiscount(cost, s.costMargin, s.costPoint);
    // A margin that comes to 10 on a cost of 100 leaves 90, so a sale price of 90 gives true and
    // 91 false.
    return salePrice <= cost;
}

double GetComponentPrice(CQDataSource& ds, const QString& componentCode, const QString& setCode, int priceLevel)
{
    // Level 0 is read as level 1. The range is checked before the column name is built, so only
    // Price1 to Price8 can enter the statement; other levels return 0, as does a component that is
    // not in the set.
    const int level = priceLevel == 0 ? 1 : priceLevel;
    if (level < 1 || level > 8)
        return 0.0;
    CQRowset rs(ds);
    const QString column = QStringLiteral("Price%1").arg(level);
    if (rs.Open(QStringLiteral("SELECT %1 FROM ZQITEMComponents WHERE ItemCode = ? AND ParentCode = ?").arg(column),
                QVariantList{componentCode, setCode})
        && !rs.IsEOF())
        return MoneyValue(rs.GetFieldValue(column), 6);
    return 0.0;
}
