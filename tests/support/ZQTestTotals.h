#pragma once
// Each stored document's totals against the sums of its stored lines: the
// goods total of the header (with the exempt goods, less the transport
// charge the lines carry) equals the sum of the lines' amounts, for every
// document with lines and stored totals that is not cancelled. Documents with
// zero-rated lines keep those in a total of their own and are left out.

#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <QStringList>

inline QStringList ZQCheckDocumentTotals(CQDataSource& db)
{
    struct Kind {
        const char* name;
        const char* header;
        const char* lines;
    };
    static const Kind kinds[] = {
        {"sales invoice", "ZQArInvoice", "ZQArInvoiceSub"},
        {"sales order", "ZQSaleOrder", "ZQSaleOrderSub"},
    };
    QStringList broken;
    for (const Kind& k : kinds) {
        CQRowset rs(&db);
        const QString sql = QStringLiteral(
                                "SELECT h.DocNo, COALESCE(h.SumOfItemAmount, 0) + COALESCE(h.ExceptTaxAmount, 0)"
                                " - COALESCE(h.TotalTransport, 0), (SELECT SUM(COALESCE(s.Amount, 0)) FROM %2 s WHERE s.DocNo = h.DocNo)"
                                " FROM %1 h WHERE COALESCE(h.IsCancel, 0) = 0 AND h.SumOfItemAmount IS NOT NULL"
                                " AND EXISTS (SELECT 1 FROM %2 s WHERE s.DocNo = h.DocNo)"
                                " AND NOT EXISTS (SELECT 1 FROM %2 z WHERE z.DocNo = h.DocNo AND z.ExceptTax = 2)"
                                " ORDER BY h.DocNo")
                                .arg(QLatin1String(k.header), QLatin1String(k.lines));
        if (!rs.Open(sql)) {
            broken << QStringLiteral("%1: cannot read").arg(QLatin1String(k.name));
            continue;
        }
        for (; !rs.IsEOF(); rs.FetchRow())
            if (!ZQMoneyEqual(rs.GetFieldValueDouble(2), rs.GetFieldValueDouble(3)))
                broken << QStringLiteral("%1 %2: totals %3, lines %4")
                              .arg(QLatin1String(k.name), rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3));
    }
    return broken;
}
