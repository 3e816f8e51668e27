// The posting batches against the vouchers they posted (ZQBooksCheck.h).
#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"

namespace ZQBooksCheckDetail {

// Each open batch's header counts what its posted vouchers hold: as many
// vouchers as carry its number posted, their tax lines and their cheque lines;
// and a posted voucher that carries a batch number names an open batch. A
// year end takes the posted vouchers of the year it closes out of the ledger
// (the opening voucher stands for them), so a batch of such vouchers counts
// no more than it holds after one.
void batches(CQDataSource& db, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQPostTrans"), {QStringLiteral("TransCount"), QStringLiteral("TaxCount"), QStringLiteral("ChqCount")})
        || !hasColumns(db, QStringLiteral("ZQTrans"), {QStringLiteral("BatchNo"), QStringLiteral("TaxCount"), QStringLiteral("CheqCount")}))
        return;
    const bool yearEnded = !yearEndedOn(db).isEmpty();
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT b.BatchNo, COALESCE(b.TransCount, 0), COALESCE(b.TaxCount, 0), COALESCE(b.ChqCount, 0),"
                              " (SELECT COUNT(*) FROM ZQTrans t WHERE TRIM(t.BatchNo) = TRIM(b.BatchNo) AND t.IsConfirm = 1),"
                              " (SELECT COALESCE(SUM(COALESCE(t.TaxCount, 0)), 0) FROM ZQTrans t WHERE TRIM(t.BatchNo) = TRIM(b.BatchNo)"
                              "  AND t.IsConfirm = 1),"
                              " (SELECT COALESCE(SUM(COALESCE(t.CheqCount, 0)), 0) FROM ZQTrans t WHERE TRIM(t.BatchNo) = TRIM(b.BatchNo)"
                              "  AND t.IsConfirm = 1)"
                              " FROM ZQPostTrans b WHERE COALESCE(b.BatchStatus, 1) = 1 ORDER BY b.BatchNo"),
               QString(), rows)) {
        cannot(db, QStringLiteral("the posting batches"), broken);
        return;
    }
    for (const QStringList& r : std::as_const(rows)) {
        const int count = r.at(1).toInt(), held = r.at(4).toInt();
        if (yearEnded ? held > count : held != count)
            broken << QStringLiteral("posting batch %1 counts %2 vouchers, %3 posted carry its number").arg(r.at(0).trimmed(), r.at(1), r.at(4));
        // The lines of vouchers a year end took out are no longer counted.
        if (yearEnded && held != count)
            continue;
        if (r.at(2).toInt() != r.at(5).toInt())
            broken << QStringLiteral("posting batch %1 counts %2 tax lines, its vouchers %3").arg(r.at(0).trimmed(), r.at(2), r.at(5));
        if (r.at(3).toInt() != r.at(6).toInt())
            broken << QStringLiteral("posting batch %1 counts %2 cheque lines, its vouchers %3").arg(r.at(0).trimmed(), r.at(3), r.at(6));
    }
    rows.clear();
    if (!query(db,
               QStringLiteral("SELECT t.DocNo, t.BookCode, t.Source, TRIM(t.BatchNo) FROM ZQTrans t WHERE t.IsConfirm = 1"
                              " AND COALESCE(TRIM(t.BatchNo), '') NOT IN ('', 'GLNULL') AND NOT EXISTS (SELECT 1 FROM ZQPostTrans b"
                              " WHERE TRIM(b.BatchNo) = TRIM(t.BatchNo) AND COALESCE(b.BatchStatus, 1) = 1) ORDER BY t.DocNo"),
               QString(), rows)) {
        cannot(db, QStringLiteral("the posted vouchers' batches"), broken);
        return;
    }
    for (const QStringList& r : std::as_const(rows))
        broken << QStringLiteral("posted voucher %1 / %2 / %3 carries batch %4, which is not an open posting batch")
                      .arg(r.at(0).trimmed(), r.at(1).trimmed(), r.at(2), r.at(3));
}

} // namespace ZQBooksCheckDetail
