#pragma once
// Each stored document's totals against the sums of its stored lines, for
// every document with lines and stored totals that is not cancelled:
// - sales invoices and orders: the goods total of the header (with the exempt
//   goods, less the transport charge the lines carry) is the sum of the lines'
//   amounts; documents with zero-rated lines keep those in a total of their
//   own and are left out;
// - purchases and goods receipts, and the credit and debit notes of both
//   sides: the taxable, exempt and zero-rated goods totals together are the
//   sum of the goods lines' amounts;
// - receipts and payments of bills in the company's currency: the total is the sum
//   of what each line settles, credit notes and deposits taken off;
// - stock documents: the quantity and amount totals are the sums of their lines.

#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <QStringList>

inline QStringList ZQCheckDocumentTotals(CQDataSource& db)
{
    struct Kind {
        const char* name;
        const char* header;
        const char* lines;
        const char* total;     // over the header h
        const char* lineSum;   // over the lines s
        const char* condition; // on the header h, beside its lines existing
    };
    static const char* const kGoods = "COALESCE(h.SumOfItemAmount, 0) + COALESCE(h.ExceptTaxAmount, 0) - COALESCE(h.TotalTransport, 0)";
    static const char* const kNotGoods = "COALESCE(h.SumOfItemAmount, 0) + COALESCE(h.SumOfExceptTax, 0) + COALESCE(h.SumOfZeroTax, 0)";
    static const char* const kNoZeroRated = "COALESCE(h.IsCancel, 0) = 0 AND h.SumOfItemAmount IS NOT NULL"
                                            " AND NOT EXISTS (SELECT 1 FROM {lines} z WHERE z.DocNo = h.DocNo AND z.ExceptTax = 2)";
    static const char* const kSettled = "SUM(CASE WHEN s.BillType IN (2, 8) THEN -1 ELSE 1 END * COALESCE(s.PayAmount, 0))";
    static const char* const kPaid = "SUM(CASE WHEN s.BillType IN (2, 5, 8) THEN -1 ELSE 1 END * COALESCE(s.PayAmount, 0))";
    static const char* const kOneRate = "COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.ExchangeRate, 1) = 1"
                                        " AND NOT EXISTS (SELECT 1 FROM {lines} z WHERE z.DocNo = h.DocNo"
                                        " AND COALESCE(z.NewExchangeRate, 0) NOT IN (0, 1))";
    static const char* const kNotCancelled = "COALESCE(h.IsCancel, 0) = 0";
    static const Kind kinds[] = {
        {"sales invoice", "ZQArInvoice", "ZQArInvoiceSub", kGoods, "SUM(COALESCE(s.Amount, 0))", kNoZeroRated},
        {"sales order", "ZQSaleOrder", "ZQSaleOrderSub", kGoods, "SUM(COALESCE(s.Amount, 0))", kNoZeroRated},
        {"purchase or goods receipt", "ZQAPInvoice", "ZQAPInvoiceSub",
         "COALESCE(h.SumOfItemAmount, 0) + COALESCE(h.ExceptTaxAmount, 0) + COALESCE(h.ZeroTaxAmount, 0)", "SUM(COALESCE(s.Amount, 0))",
         "COALESCE(h.IsCancel, 0) = 0 AND h.SumOfItemAmount IS NOT NULL"},
        {"customer credit note", "ZQCreditNote", "ZQCreditNoteSub", kNotGoods, "SUM(COALESCE(s.Amount, 0))", kNotCancelled},
        {"customer debit note", "ZQDebitNote1", "ZQDebitNoteSub1", kNotGoods, "SUM(COALESCE(s.Amount, 0))", kNotCancelled},
        {"supplier return", "ZQStkRefund", "ZQStkRefundSub", kNotGoods, "SUM(COALESCE(s.Amount, 0))",
         "COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.BillType, 0) <> 2"},
        // A goods return to the supplier keeps its goods as the taxable, exempt and zero-rated sums.
        {"goods return", "ZQStkRefund", "ZQStkRefundSub",
         "COALESCE(h.SumOfBeforeTax, 0) + COALESCE(h.SumOfExceptTax, 0) + COALESCE(h.SumOfZeroTax, 0)", "SUM(COALESCE(s.Amount, 0))",
         "COALESCE(h.IsCancel, 0) = 0 AND h.BillType = 2"},
        {"supplier debit note", "ZQDebitNote2", "ZQDebitNoteSub2", kNotGoods, "SUM(COALESCE(s.Amount, 0))", kNotCancelled},
        {"receipt", "ZQReceipt1", "ZQReceiptSub1", "COALESCE(h.TotalAmount, 0)", kSettled, kOneRate},
        {"payment", "ZQPayment", "ZQPaymentSub", "COALESCE(h.TotalAmount, 0)", kPaid, kOneRate},
        {"opening stock", "ZQStkBalance", "ZQStkBalanceSub", "COALESCE(h.SumOfAmount, 0)", "SUM(COALESCE(s.Amount, 0))", "1 = 1"},
        {"finished goods", "ZQFinishGoods", "ZQFinishGoodsSub", "COALESCE(h.SumOfAmount, 0)", "SUM(COALESCE(s.Amount, 0))", kNotCancelled},
        {"stock issue", "ZQStkIssue", "ZQStkIssueSub", "COALESCE(h.SumOfAmount, 0)", "SUM(COALESCE(s.Amount, 0))", kNotCancelled},
        {"stock transfer", "ZQStkTransfer", "ZQStkTransfSub", "COALESCE(h.SumOfQty, 0)", "SUM(COALESCE(s.Qty, 0))", kNotCancelled},
    };
    QStringList broken;
    for (const Kind& k : kinds) {
        CQRowset rs(&db);
        const QString sql = QStringLiteral("SELECT h.DocNo, %3, (SELECT %4 FROM %2 s WHERE s.DocNo = h.DocNo) FROM %1 h WHERE (%5)"
                                           " AND EXISTS (SELECT 1 FROM %2 s WHERE s.DocNo = h.DocNo) ORDER BY h.DocNo")
                                .arg(QLatin1String(k.header), QLatin1String(k.lines), QLatin1String(k.total), QLatin1String(k.lineSum),
                                     QString::fromLatin1(k.condition).replace(QLatin1String("{lines}"), QLatin1String(k.lines)));
        if (!rs.Open(sql)) {
            broken << QStringLiteral("%1: cannot read: %2").arg(QLatin1String(k.name), db.GetLastError());
            continue;
        }
        for (; !rs.IsEOF(); rs.FetchRow())
            if (!ZQMoneyEqual(rs.GetFieldValueDouble(2), rs.GetFieldValueDouble(3)))
                broken << QStringLiteral("%1 %2: totals %3, lines %4")
                              .arg(QLatin1String(k.name), rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3));
    }
    return broken;
}
