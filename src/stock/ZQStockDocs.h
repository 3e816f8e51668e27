#pragma once
// What the stock documents (issues, issue requests, returns, transfers)
// share: the recount of issue requests from the issues that take them, the
// unit cost a line goes out at before the stock engine costs it, the stock
// session of a form, and their vouchers.

#include <QString>

#include "zq_stock_export.h"

class CQDataSource;
struct ZQRemainRule;

// Issue requests (ZQStkIssue2 / ZQStkIssueSub2), taken by issue lines (RefNo,
// RefLineNumber). A line's RemainQty is its quantity less the current issue
// lines of uncancelled issues that name it; the request's BillStatus is 0
// while nothing is issued, 2 when part is, 1 when all is.
ZQ_STOCK_EXPORT const ZQRemainRule& ZQIssueRequestRule();

// Issues, taken back by issue-return lines (IssueRefNo, RefLineNumber). An
// issue line's RetQty is its quantity less the current lines of uncancelled
// returns that name it; the BillRetStatus is 0 while nothing came
// back, 1 when part did, 2 when all did.
ZQ_STOCK_EXPORT const ZQRemainRule& ZQIssueReturnRule();

// Transfer requests (ZQStkTransfer2 / ZQStkTransfSub2), taken by transfer
// lines (RefNo, RefLineNumber): BillStatus 0 nothing moved, 1 part, 2 all;
// IsConfirm 1 once anything moved.
ZQ_STOCK_EXPORT const ZQRemainRule& ZQTransferRequestRule();


// The unit cost of a line: the average of the item's balance in the
// warehouse, else the item's average, per unit of the line (a unit of several
// stock units costs as many times more).
ZQ_STOCK_EXPORT double ZQIssueUnitCost(CQDataSource& ds, const QString& itemCode, const QString& stockUnit, const QString& lineUnit,
                       const QString& whCode, int costPoint);

// The cost of a quantity of an item in a unit at the item card's cost
// (standard cost for standard-costed items, else average); items that keep
// no stock cost nothing.
ZQ_STOCK_EXPORT double ZQItemCardLineCost(CQDataSource& ds, const QString& itemCode, double qty, const QString& unitCode, int decimals);

// The quantity a newly looked-up line takes: the company's default, else 1.
ZQ_STOCK_EXPORT double ZQStockDefaultQty(CQDataSource& ds);

// Removes the balance requests and answers of a stock session.
ZQ_STOCK_EXPORT void ZQDropStockSession(CQDataSource& ds, const QString& session);

// Installs the voucher routines of the stock documents (issue 13, issue return 26).
ZQ_STOCK_EXPORT void ZQRegisterStockDocVouchers();
