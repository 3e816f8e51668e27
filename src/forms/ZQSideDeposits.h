#pragma once
// Deposits used by a document: customer deposits in ZQARDepositUse (sales
// invoice), supplier deposits in ZQAPDepositUse (purchase invoice, debt from
// goods received, goods receipt). Uses are keyed by the using document's
// number alone. Saving gives the stored uses back to their deposits, rewrites
// the rows and takes the uses now stored again, so the deposits' balances
// always match the stored uses.

#include "ZQRowRecords.h"
#include "ZQSideCommon.h"
#include "zq_forms_export.h"

class ZQ_FORMS_EXPORT ZQSideDeposits {
public:
    explicit ZQSideDeposits(const ZQSideContext& ctx) : m_ctx(&ctx) {}

    ZQDepositList DepositList;
    double SumOfDeposit1 = 0.0;   // total amount used
    double SumOfDeposit2 = 0.0;   // total home amount of the uses
    double ExchangeProfit = 0.0;
    int DepositIncTax = 1;        // deposits offered: with (1) or without (0) a tax invoice

    bool LoadARDepositUse(const QString& docNo);
    bool LoadAPDepositUse(const QString& docNo);
    bool LoadDepositUse(const QString& table, const QString& docNo);
    bool SaveARDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate);
    bool SaveAPDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate);
    bool SaveDepositUse(int isSupplier, const QString& keyDocNo, const QString& docNo, const QString& docDate);
    // Gives every use of the document back to its deposit, then deletes the uses.
    bool UndoARDepositUse(const QString& docNo);
    bool UndoAPDepositUse(const QString& docNo);
    void ClearDepositLines();

private:
    bool applyStored(bool isSupplier, const QString& docNo, int sign);
    const ZQSideContext* m_ctx;
};
