#pragma once
// The bill discount of an earlier document that a later one takes part of:
// a delivery or an invoice of part of a sales order, an invoice of part of a
// delivery, an order or an invoice of part of a quotation, a goods receipt or
// a purchase of part of a purchase order, a supplier's bill of part of a goods
// receipt. A percentage comes
// off the goods taken as it came off the source's goods; an amount came off
// the source's goods whole, and each document that takes part of them bears
// its share by goods, counted over every document that took them so far, so
// that the parts add up to the source's discount (an order of 10,000.00 less
// 200 invoiced in two halves gives 100.00 off each, never 200.00 twice).

#include <QList>
#include <QString>
#include <QStringList>

#include "zq_sales_export.h"

class CBInputListWnd;
class CQDataSource;

enum class ZQDiscountSourceKind { Quotation, SaleOrder, DeliveryOrder, PurchaseOrder, GoodsReceipt };

struct ZQ_SALES_EXPORT ZQSourceDiscount {
    ZQDiscountSourceKind kind = ZQDiscountSourceKind::SaleOrder;
    QString docNo;
    // The source's bill discount word, its amount where it keeps no word.
    QString word;
    // The source's goods: the sum of its item lines' amounts.
    double goods = 0;
    // Of those, what the other documents that took the source hold.
    double takenBefore = 0;

    // True when the word holds an amount, which the takers share.
    bool IsShared() const;
};

// The bill discount of the source document, and what the documents other than
// takerNo of the table takerLines took of its goods. False when the source
// is not found or cannot be read.
ZQ_SALES_EXPORT bool ZQReadSourceDiscount(CQDataSource& ds, ZQDiscountSourceKind kind, const QString& docNo, const char* takerLines,
                          const QString& takerNo, ZQSourceDiscount& out);

struct ZQ_SALES_EXPORT ZQDiscountShare {
    // The word the taker carries: the source's percentages, and its share of
    // the source's amount written as an amount.
    QString word;
    // What the word takes off the goods taken.
    double amount = 0;
    // The source's amount that the word shares, and the share (0 and 0 for a
    // word of percentages only).
    double sourceAmount = 0, share = 0;
};

// The share of the source's bill discount borne by goods of the source taken
// now by the taker.
ZQ_SALES_EXPORT ZQDiscountShare ZQShareSourceDiscount(const ZQSourceDiscount& source, double goodsNow, int digits);

// The status line's text that says what share of the source's discount the
// taker bears, and why; empty when the taker bears it whole.
ZQ_SALES_EXPORT QString ZQSourceDiscountShareText(const ZQSourceDiscount& source, const ZQDiscountShare& share, double goodsNow, int digits);

// The goods a document takes from one of its sources.
struct ZQ_SALES_EXPORT ZQSourceTaken {
    ZQSourceDiscount source;
    double goods = 0;
};

// The bill discount of a document taking goods from several sources (an
// invoice or a delivery of two orders): the goods of each source bear that
// source's discount, its percentages off them and its share of an amount.
// One source's share as ZQShareSourceDiscount gives it; of several, the word
// is the sum written as an amount, unless every source gives the same
// percentage, which then stands as it is. Sources with no goods taken count
// for nothing.
ZQ_SALES_EXPORT ZQDiscountShare ZQShareSourcesDiscount(const QList<ZQSourceTaken>& taken, int digits);
// The status line's text that says how that discount was formed: of one
// source as ZQSourceDiscountShareText says it, of several each source's part
// named; empty where the word stands as the sources give it.
ZQ_SALES_EXPORT QString ZQSourcesDiscountText(const QList<ZQSourceTaken>& taken, const ZQDiscountShare& share, int digits);

// Where a grid's line names its source: the hidden kind cell's value (empty:
// any line), the hidden cell holding the source's number (or the shown one,
// where shown), and the kind.
struct ZQ_SALES_EXPORT ZQSourceColumn {
    QString refType;
    int shSource = 0;
    ZQDiscountSourceKind kind = ZQDiscountSourceKind::SaleOrder;
    bool shown = false;
};
// The goods of the grid's item lines by the source each was taken from, in
// the order the sources first come (shRefType below 0: no kind cell), each
// source read as ZQReadSourceDiscount reads it, from known (its sources read
// before; added to) where it is there. False when a source cannot be read.
ZQ_SALES_EXPORT bool ZQGoodsBySource(CQDataSource& ds, const CBInputListWnd& grid, int colItem, int colAmount, int shRefType,
                                     const QList<ZQSourceColumn>& columns, const char* takerLines, const QString& takerNo, int digits,
                                     QList<ZQSourceDiscount>& known, QList<ZQSourceTaken>& out);

// A form that takes lines from sources follows their discounts: what it read
// of each source (as first taken), and the word it last formed from them,
// for as long as the bill keeps that word.
struct ZQ_SALES_EXPORT ZQSourcesFollowed {
    bool on = false;
    QList<ZQSourceDiscount> read;
    QString shared;
    // Following starts from the word taken with the first source's header.
    void Start(const QString& billWord);
    void Stop();
};
// While the bill keeps the word last formed, the goods taken from each source
// (ZQGoodsBySource) bear that source's discount (ZQShareSourcesDiscount): the
// bill's word becomes it. A word given instead ends the following. What the
// status line is to say (ZQSourcesDiscountText; empty: nothing).
ZQ_SALES_EXPORT QString ZQFollowSourcesDiscount(CQDataSource& ds, const CBInputListWnd& grid, int colItem, int colAmount, int shRefType,
                                                const QList<ZQSourceColumn>& columns, const char* takerLines, const QString& takerNo,
                                                int digits, ZQSourcesFollowed& follow, QString& billWord);
