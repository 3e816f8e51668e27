/*
 * Works out how much of an earlier document's bill discount a later document bears when it takes
 * all or part of that document's goods. ZQFollowSourcesDiscount drives the work for a form: it
 * checks that the bill still carries the word last formed, sums the grid's lines by source, shares
 * out the discounts and writes the new word back. The figures for a source come from the database
 * through ZQReadSourceDiscount and are kept in ZQSourcesFollowed, so a source is read once while
 * the following lasts. ZQSourcesFollowed::Start must be called first, as the follow function does
 * nothing while the flag is off.
 */
#include "ZQSourceDiscount.h"

#include "CBInputListWnd.h"
#include "ZQBillDiscountShare.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QStringList>

#include <algorithm>

namespace {

// The line tables that take a source's goods: the table, the column naming
// the source, and what tells its lines of that source from others.
struct Taker {
    // Null in an unused slot of takers, which ZQReadSourceDiscount skips.
    const char* lines;
    const char* column;
    // Added to the WHERE clause as it stands, so it is either empty or begins with " AND".
    const char* condition;
};

struct SourceTables {
    const char* header;
    const char* lines;
    Taker takers[2];
};

// What took an order's goods, as the taker counts it: a delivery counts the
// other deliveries and the invoices of the order itself; an invoice counts
// what every invoice charged of it, itself or through a delivery, so that
// goods an open delivery holds and an invoice of the order took are counted
// once.
const SourceTables& tablesOf(ZQDiscountSourceKind kind, const char* takerLines)
{
    static const SourceTables orderInvoiced{"ZQSaleOrder", "ZQSaleOrderSub", {{"ZQArInvoiceSub", "SORefNo", " AND RefType IN (1, 4)"}, {}}};
    if (kind == ZQDiscountSourceKind::SaleOrder && takerLines
        && QLatin1String(takerLines).compare(QLatin1String("ZQArInvoiceSub"), Qt::CaseInsensitive) == 0)
        return orderInvoiced;
    static const SourceTables quotation{"ZQQuotation",
                                        "ZQQuotationSub",
                                        {{"ZQSaleOrderSub", "StkReserveNo", " AND COALESCE(RefType, 1) = 1"},
                                         {"ZQArInvoiceSub", "SORefNo", " AND RefType = 2"}}};
    // An order is taken along two paths that must not overlap: delivery lines naming it, and
    // invoice lines of RefType 1.
    static const SourceTables order{"ZQSaleOrder",
                                    "ZQSaleOrderSub",
                                    {{"ZQDeliveryOrderSub", "SORefNo", ""}, {"ZQArInvoiceSub", "SORefNo", " AND RefType = 1"}}};
    static const SourceTables delivery{"ZQDeliveryOrder", "ZQDeliveryOrderSub", {{"ZQArInvoiceSub", "DORefNo", ""}, {}}};
    // A purchase order's goods are taken by the receipts and the purchases
    // that name it.
    static const SourceTables purchaseOrder{"ZQPurchaseOrder", "ZQPurchaseOrderSub", {{"ZQAPInvoiceSub", "PORefNo", ""}, {}}};
    // A goods receipt's goods are billed by the debt set-up lines that name it.
    static const SourceTables goodsReceipt{"ZQAPInvoice", "ZQAPInvoiceSub", {{"ZQIRSub", "GRRefNo", ""}, {}}};
    switch (kind) {
    case ZQDiscountSourceKind::Quotation:
        return quotation;
    case ZQDiscountSourceKind::SaleOrder:
        return order;
    case ZQDiscountSourceKind::PurchaseOrder:
        return purchaseOrder;
    case ZQDiscountSourceKind::GoodsReceipt:
        return goodsReceipt;
    case ZQDiscountSourceKind::DeliveryOrder:
        break;
    }
    return delivery;
}

// Applied to the source's lines and to the takers' lines alike, so that goods and takenBefore are
// sums on the same footing. Null states count as 0, and lines whose item code is "." are left out,
// as ZQGoodsBySource leaves them out of the grid.
const char kLive[] = " AND COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(ItemCode, '') <> '.'";

bool isPercent(const QString& piece) { return piece.contains(QLatin1Char('%')); }

} // namespace

bool ZQSourceDiscount::IsShared() const
{
    // A word is a comma-separated list such as "5%,200": pieces with a percent sign are
    // percentages, and the rest are amounts, read by XDiscount on a base of 0. An amount of 0 does
    // not make the word shared.
    const QStringList pieces = word.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(pieces.begin(), pieces.end(), [](const QString& p) { return !isPercent(p) && XDiscount(0, p) != 0; });
}

bool ZQReadSourceDiscount(CQDataSource& ds, ZQDiscountSourceKind kind, const QString& docNo, const char* takerLines,
                          const QString& takerNo, ZQSourceDiscount& out)
{
    const SourceTables& t = tablesOf(kind, takerLines);
    // Reset first, so nothing of an earlier reading remains; after a false return out may be only
    // partly filled.
    out = ZQSourceDiscount();
    out.kind = kind;
    out.docNo = docNo;
    {
        CQRowset h(ds);
        if (!h.Open(QStringLiteral("SELECT DiscountWord, DiscountAmount FROM %1 WHERE DocNo = ?").arg(QLatin1String(t.header)), {docNo})
            || h.IsEOF())
            return false;
        out.word = h.GetFieldValue(1).trimmed();
        // A word of "0" counts as none, so that the stored amount can stand in for it below.
        if (out.word == QLatin1String("0"))
            out.word.clear();
        const double amount = h.GetFieldValueDouble(2);
        // The thousands commas must go because the comma separates the pieces of a word:
        // "1,500.00" would be read as the two amounts 1 and 500.00.
        if (out.word.isEmpty() && amount > 0)
            out.word = MoneyType(amount, 2).remove(QLatin1Char(','));
    }
    CQRowset g(ds);
    if (!g.Open(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE DocNo = ?%2").arg(QLatin1String(t.lines), QLatin1String(kLive)),
                {docNo}))
        return false;
    out.goods = g.IsEOF() ? 0 : g.GetFieldValueDouble(1);
    for (const Taker& k : t.takers) {
        if (!k.lines)
            continue;
        // In the taker's own table its stored lines are left out, because the goods it takes now
        // are passed separately as goodsNow; counting both would use up the source twice when a
        // saved document is edited. The extra placeholder and the extra bound value must come and
        // go together.
        const bool own = QLatin1String(k.lines).compare(QLatin1String(takerLines ? takerLines : ""), Qt::CaseInsensitive) == 0;
        CQRowset r(ds);
        if (!r.Open(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE %2 = ?%3%4%5")
                        .arg(QLatin1String(k.lines), QLatin1String(k.column), QLatin1String(k.condition), QLatin1String(kLive),
                             own ? QStringLiteral(" AND DocNo <> ?") : QString()),
                    own ? QVariantList{docNo, takerNo} : QVariantList{docNo}))
            return false;
        // Adds up over both takers, so an order's deliveries and its direct invoices together make
        // up what was taken before.
        out.takenBefore += r.IsEOF() ? 0 : r.GetFieldValueDouble(1);
    }
    return true;
}

ZQDiscountShare ZQShareSourceDiscount(const ZQSourceDiscount& source, double goodsNow, int digits)
{
    // Percentages are passed on unchanged, since they scale with the goods by themselves; only the
    // amounts, added together, have to be divided.
    ZQDiscountShare s;
    QStringList percents;
    double amount = 0;
    for (const QString& piece : source.word.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (isPercent(piece))
            percents << piece.trimmed();
        else
            amount += XDiscount(0, piece);
    // With no amount to divide, the source's word stands whole, and sourceAmount and share stay 0,
    // which ZQSourceDiscountShareText reads as nothing to report.
    if (amount == 0) {
        s.word = source.word;
        s.amount = XDiscount(goodsNow, s.word, digits);
        return s;
    }
    // The share of what every taker took so far, less the share of what the
    // others took before: the last part gets what rounding left.
    s.sourceAmount = amount;
    if (source.goods > 0) {
        // Both ends are held within the source's goods, so taking too much cannot give away more
        // than the discount. With goods of 10,000, a discount of 200, 9,000 taken before and 2,000
        // now, the upper end stops at 10,000 and the share is 200 - 180 = 20.00.
        const double before = std::clamp(source.takenBefore, 0.0, source.goods);
        const double upTo = std::clamp(source.takenBefore + goodsNow, 0.0, source.goods);
        // Rounding the running totals and not the parts keeps the sum exact. A discount of 100
        // over goods of 300 taken in three lots of 100 has running totals 33.33, 66.67 and 100.00,
        // so the shares are 33.33, 33.34 and 33.33. Negative goods give a share of 0, not a
        // negative one.
        s.share = std::max(0.0, ZQRound(amount * upTo / source.goods, digits) - ZQRound(amount * before / source.goods, digits));
    }
    if (s.share > 0)
        percents << MoneyType(s.share, digits).remove(QLatin1Char(','));
    s.word = percents.join(QLatin1Char(','));
    s.amount = XDiscount(goodsNow, s.word, digits);
    return s;
}

QString ZQSourceDiscountShareText(const ZQSourceDiscount& source, const ZQDiscountShare& share, double goodsNow, int digits)
{
    // The comparison is made after rounding to digits, so a floating-point remainder does not
    // bring up a message when the whole amount is borne.
    if (share.sourceAmount == 0 || ZQRound(share.share - share.sourceAmount, digits) == 0)
        return QString();
    return ZQRes(QStringLiteral("SOURCE_DISCOUNT_SHARED"))
        .arg(source.word, source.docNo, MoneyType(share.share, digits), MoneyType(share.sourceAmount, digits),
             MoneyType(goodsNow, digits), MoneyType(source.goods, digits), MoneyType(source.takenBefore, digits));
}

namespace {

QList<ZQSourceTaken> withGoods(const QList<ZQSourceTaken>& taken)
{
    QList<ZQSourceTaken> out;
    for (const ZQSourceTaken& t : taken)
        if (t.goods != 0)
            out << t;
    return out;
}

// True also when all the words are empty. Callers pass at least two parts, as an empty list would
// give true as well.
bool onePercentWord(const QList<ZQSourceTaken>& taken)
{
    for (const ZQSourceTaken& t : taken)
        if (t.source.word != taken.first().source.word || t.source.IsShared())
            return false;
    return true;
}

// What a source's goods taken here bear of its discount.
double partOff(const ZQSourceTaken& t, int digits)
{
    // The source's word is cut down to this document's share before it is applied, so the cut word
    // goes to ZQBillDiscountOfPart and not t.source.word.
    const ZQDiscountShare s = ZQShareSourceDiscount(t.source, t.goods, digits);
    return ZQBillDiscountOfPart(t.goods, t.goods, s.word, digits);
}

} // namespace

ZQDiscountShare ZQShareSourcesDiscount(const QList<ZQSourceTaken>& taken, int digits)
{
    const QList<ZQSourceTaken> parts = withGoods(taken);
    // A single source keeps its own form of word, percentages included, and is the one case here
    // where sourceAmount and share may be filled.
    if (parts.size() == 1)
        return ZQShareSourceDiscount(parts.first().source, parts.first().goods, digits);
    ZQDiscountShare s;
    if (parts.isEmpty())
        return s;
    double goods = 0, off = 0;
    for (const ZQSourceTaken& t : parts) {
        goods += t.goods;
        off += partOff(t, digits);
    }
    // The same percentage everywhere can stay a percentage: 5% on goods of 1,000 and 500 gives the
    // word "5%" and 75.00 off.
    if (onePercentWord(parts)) {
        s.word = parts.first().source.word;
        s.amount = XDiscount(ZQRound(goods, digits), s.word, digits);
        return s;
    }
    // Different words cannot be joined into one, as each belongs to its own goods. With 1,000 less
    // 10% and 500 less 50, both taken whole, the word becomes the sum, 150.00. A sum of 0 leaves
    // the word empty.
    s.amount = ZQRound(off, digits);
    if (s.amount != 0)
        s.word = MoneyType(s.amount, digits).remove(QLatin1Char(','));
    return s;
}

QString ZQSourcesDiscountText(const QList<ZQSourceTaken>& taken, const ZQDiscountShare& share, int digits)
{
    // Filters and branches as ZQShareSourcesDiscount does, so the text matches the way the share
    // was formed; both must be given the same list.
    const QList<ZQSourceTaken> parts = withGoods(taken);
    if (parts.size() == 1)
        return ZQSourceDiscountShareText(parts.first().source, share, parts.first().goods, digits);
    if (parts.size() < 2 || onePercentWord(parts))
        return QString();
    QStringList each;
    for (const ZQSourceTaken& t : parts)
        each << ZQRes(QStringLiteral("SOURCES_DISCOUNT_PART"))
                    .arg(t.source.docNo, t.source.word.isEmpty() ? QStringLiteral("-") : t.source.word, MoneyType(t.goods, digits),
                         MoneyType(partOff(t, digits), digits));
    return ZQRes(QStringLiteral("SOURCES_DISCOUNT_JOINED")).arg(MoneyType(share.amount, digits), each.join(QStringLiteral("; ")));
}

bool ZQGoodsBySource(CQDataSource& ds, const CBInputListWnd& grid, int colItem, int colAmount, int shRefType,
                     const QList<ZQSourceColumn>& columns, const char* takerLines, const QString& takerNo, int digits,
                     QList<ZQSourceDiscount>& known, QList<ZQSourceTaken>& out)
{
    out.clear();
    for (int row = 0; row < grid.GetRecordCount(); ++row) {
        const QString item = grid.GetData(colItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        const QString refType = shRefType >= 0 ? grid.GetShadowData(shRefType, row).trimmed() : QString();
        // The kind text must equal the column's refType exactly. With shRefType below 0 that text
        // is empty, so only a column with an empty refType matches.
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const ZQSourceColumn& c) { return c.refType == refType; });
        if (column == columns.end())
            continue;
        const QString docNo = (column->shown ? grid.GetData(column->shSource, row) : grid.GetShadowData(column->shSource, row)).trimmed();
        if (docNo.isEmpty())
            continue;
        // Kind and number together identify a source, so a quotation and an order with the same
        // number stay apart.
        auto same = [&](const ZQSourceDiscount& d) { return d.kind == column->kind && d.docNo == docNo; };
        auto taken = std::find_if(out.begin(), out.end(), [&](const ZQSourceTaken& t) { return same(t.source); });
        if (taken == out.end()) {
            ZQSourceTaken t;
            // A source found in known keeps the figures of its first reading, even if other
            // documents have taken from it since.
            const auto read = std::find_if(known.cbegin(), known.cend(), same);
            if (read != known.cend())
                t.source = *read;
            else if (!ZQReadSourceDiscount(ds, column->kind, docNo, takerLines, takerNo, t.source))
                return false;
            else
                known << t.source;
            out << t;
            taken = out.end() - 1;
        }
        taken->goods += MoneyValue(grid.GetData(colAmount, row), digits);
    }
    // Rounded once after summing, so lines that cancel out come to exactly 0 and withGoods can
    // drop the source.
    for (ZQSourceTaken& t : out)
        t.goods = ZQRound(t.goods, digits);
    return true;
}

void ZQSourcesFollowed::Start(const QString& billWord)
{
    on = true;
    read.clear();
    // Recorded as the last word formed, so the first follow call finds the bill unchanged and goes
    // on.
    shared = billWord;
}

void ZQSourcesFollowed::Stop()
{
    on = false;
    read.clear();
    shared.clear();
}

QString ZQFollowSourcesDiscount(CQDataSource& ds, const CBInputListWnd& grid, int colItem, int colAmount, int shRefType,
                                const QList<ZQSourceColumn>& columns, const char* takerLines, const QString& takerNo, int digits,
                                ZQSourcesFollowed& follow, QString& billWord)
{
    if (!follow.on)
        return QString();
    // A different word means the bill's discount was set elsewhere. Following then ends until the
    // next Start, and the given word is left alone.
    if (billWord != follow.shared) {
        follow.Stop();
        return QString();
    }
    QList<ZQSourceTaken> taken;
    // When a source cannot be read or no goods are left, the bill keeps its word and the following
    // stays on, so a later call can try again.
    if (!ZQGoodsBySource(ds, grid, colItem, colAmount, shRefType, columns, takerLines, takerNo, digits, follow.read, taken)
        || taken.isEmpty())
        return QString();
    const ZQDiscountShare share = ZQShareSourcesDiscount(taken, digits);
    // Both must change together: if only billWord did, the next call would take the new word for
    // one given by hand and stop.
    billWord = follow.shared = share.word;
    return ZQSourcesDiscountText(taken, share, digits);
}
