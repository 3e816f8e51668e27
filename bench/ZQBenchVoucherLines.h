#pragma once
// Posted voucher lines for the ledger benchmarks on SQLite: vouchers of two
// lines through 2026, the debit on one of 200 accounts from 1000, the credit
// on the account the given SQL expression of i names.

#include "ZQDataAccess.h"

#include <QString>

inline void ZQBenchVoucherLines(CQDataSource& ds, int vouchers, const QString& creditAccount)
{
    const QString insert = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber) "
        "SELECT 'JV' || i, 'GL', 0, strftime('%Y/%m/%d', '2026-01-01', '+' || (i % 365) || ' days'), %2, %3, %4, 1, %5 FROM n");
    for (const QString& sql : {insert.arg(vouchers - 1).arg(QStringLiteral("CAST(1000 + (i % 200) AS TEXT)"),
                                                            QStringLiteral("100 + (i % 50)"), QStringLiteral("0"), QStringLiteral("0")),
                               insert.arg(vouchers - 1).arg(creditAccount, QStringLiteral("0"), QStringLiteral("100 + (i % 50)"),
                                                            QStringLiteral("1"))})
        if (ds.Execute(sql) < 0)
            qFatal("%s: %s", qPrintable(sql), qPrintable(ds.GetLastError()));
}
