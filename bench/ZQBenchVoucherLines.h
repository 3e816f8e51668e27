#pragma once
// Posted voucher lines for the ledger benchmarks (SQLite or PostgreSQL): vouchers of two
// lines through 2026, the debit on one of 200 accounts from 1000, the credit
// on the account the given SQL expression of i names.

#include "ZQDataAccess.h"
#include "ZQDialect.h"

#include <QString>

// The day of voucher i (of a series named n(i)): through 2026, as text "YYYY/MM/DD".
inline QString ZQBenchVoucherDay(bool pg)
{
    return pg ? QStringLiteral("to_char(DATE '2026-01-01' + (i % 365), 'YYYY/MM/DD')")
              : QStringLiteral("strftime('%Y/%m/%d', '2026-01-01', '+' || (i % 365) || ' days')");
}

inline void ZQBenchVoucherLines(CQDataSource& ds, int vouchers, const QString& creditAccount)
{
    // The numbers 0 .. vouchers - 1 and the day of number i, on either engine.
    const bool pg = ds.Dialect().IsPostgreSQL();
    const QString numbers = pg ? QStringLiteral("generate_series(0, %1) AS n(i)").arg(vouchers - 1)
                               : QStringLiteral("n");
    const QString with = pg ? QString()
                            : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                  .arg(vouchers - 1);
    const QString insert = with
        + QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber) "
                         "SELECT 'JV' || i, 'GL', 0, %1, %3, %4, %5, 1, %6 FROM %2")
              .arg(ZQBenchVoucherDay(pg), numbers);
    for (const QString& sql : {insert.arg(QStringLiteral("CAST(1000 + (i % 200) AS TEXT)"), QStringLiteral("100 + (i % 50)"),
                                          QStringLiteral("0"), QStringLiteral("0")),
                               insert.arg(creditAccount, QStringLiteral("0"), QStringLiteral("100 + (i % 50)"), QStringLiteral("1"))})
        if (ds.Execute(sql) < 0)
            qFatal("%s: %s", qPrintable(sql), qPrintable(ds.GetLastError()));
}
