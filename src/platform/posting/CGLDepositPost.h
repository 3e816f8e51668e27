#pragma once
// Vouchers of deposits: deposits received from customers (routine 5),
// special deposits received without tax (GL group 40), deposits paid to
// suppliers and the refunds of the special deposits (routine 0, GL groups 0 and 41), each from its own posting format, through the one
// voucher builder.

#include "CGLTLSProcess.h"
#include "zq_posting_export.h"

struct ZQVoucherAdapter;

class ZQ_POSTING_EXPORT CGLDepositPost : public CGLTLSProcess {
public:
    explicit CGLDepositPost(CQDataSource* ds = nullptr);
    ~CGLDepositPost() override = default;

    // Posts the deposits the settings select (the GL group chooses the table:
    // 40 special deposits, any other the ordinary ones). 1 when at least one
    // voucher header was written, 0 when none, -1 when a statement failed.
    int PostDeposits();

    // Makes sure the deposit routine is registered with the posting routines
    // (a program that posts only through the queue calls it once).
    static void RegisterRoutines();

    // The adapter of the deposit table of a GL group, with the given Source.
    static ZQVoucherAdapter Adapter(int glGroup, int source);
    // The adapter of the deposits paid to suppliers (ZQAPDeposit, source 1),
    // whose money rows are the paid ones; the conditions are the customer deposit's.
    static ZQVoucherAdapter SupplierAdapter();
    // The adapter of the refunds of customers' advances (ZQReturnDepSpecial,
    // source 39, GL group 41): money paid out, the conditions the deposit's.
    static ZQVoucherAdapter AdvanceRefundAdapter();
};
