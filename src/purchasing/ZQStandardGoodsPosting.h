#pragma once
// The stock account's side of a document that buys goods, sends them back or
// is charged more for them, where its goods include standard-cost items
// (ZQItem.CostType 2). The stock engine brings such an item in, and takes it
// out, at its standard, whatever it was bought or sent back at; what it was
// bought at beyond its standard, or short of it, is its variance, which the
// posting formats book on the standard-cost variances. Any other item comes
// in at what it cost: its variance is 0 and its document posts as before;
// but the price a supplier's debit note adds to a lot item without moving
// goods is beyond what the stock took, for the lot keeps its cost.
//
// For a document whose goods come to `goods` (the amount its posting format
// puts on the stock account, in the document's money), in home money:
//   kStandardGoodsStock    what the stock account takes: the goods less the
//                          variance, which is what the engine gave the lines
//   kStandardGoodsBeyond   what the standard-cost lines were bought (sent
//                          back) at beyond what the engine gave them
//   kStandardGoodsShort    what they were bought (sent back) at short of it
//   kStandardGoodsServices with servicesApart (a purchase, a goods receipt,
//                          a supplier's note):
//                          what the document's services and item sets
//                          (ZQItem.StockType 1 and 7, kept in no stock) came
//                          to, their HomeAmount, which
//                          kStandardGoodsStock then leaves out: a service
//                          bought goes where the format puts it, not on the
//                          stock account; without it 0, and the goods' part
//                          takes them as before
// The variance is worked out from the document's current lines (TransState
// 0, not cancelled): their HomeAmount less the SumOfCost the engine wrote on
// them, so the voucher is built once the lines are costed.

#include <QString>

#include "zq_purchasing_export.h"

class CQDataSource;
class CQRowset;

enum ZQStandardGoodsPart { kStandardGoodsStock, kStandardGoodsBeyond, kStandardGoodsShort, kStandardGoodsServices };

//
// Goods sent back to the supplier (outgoing) leave the stock at what the
// engine takes them out at, the running cost of an averaged or lot item and
// a standard-cost item's standard: what any stock item was sent back at
// beyond or short of that is the variance, so that the stock account loses
// what the stock lost (a service keeps no stock and is left as it is).
//
// `part` a ZQStandardGoodsPart (a document's condition less that of its
// stock side); 0 for any other number.
// goodsInHome: `goods` is in home money already.
ZQ_PURCHASING_EXPORT double ZQStandardGoodsAmount(CQDataSource& db, CQRowset& doc, const QString& lineTable, double goods, int part,
                                                  bool goodsInHome = false, bool outgoing = false, bool servicesApart = false);
