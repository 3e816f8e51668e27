/*
 * Ties a document table to the cheques its money lines carry: the registered callback reads the
 * partner of one stored document and leaves the moves themselves to ZQSideMoneyLines. The table
 * name serves both as the kind and as the table queried.
 */
#include "ZQBankChequeEffects.h"

#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQSideMoneyLines.h"

QString ZQBankChequeEffect(const char* table, const char* partnerColumn, bool receive, int saveFrom)
{
    const QString kind = QLatin1String(table);
    if (CZQProcess::HasDocumentEffect(kind))
        return kind;
    // The callback runs after this call has returned, so it captures QString copies instead of the
    // caller's char pointers.
    const QString partner = QLatin1String(partnerColumn);
    CZQProcess::RegisterDocumentEffect(
        kind, ZQDocumentEffect{[kind, partner, receive, saveFrom](CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves) {
                                   // A cancelled document holds no cheque.
                                   CQRowset rs(ds);
                                   if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0")
                                                    .arg(partner, kind),
                                                {docNo}))
                                       return false;
                                   // A missing or cancelled document is a success that adds no
                                   // moves; false is left for a failed statement.
                                   if (rs.IsEOF())
                                       return true;
                                   const QString who = rs.GetFieldValue(1).trimmed();
                                   rs.Close();
                                   return ZQSideMoneyLines::ChequesOnHandMove(ds, receive, saveFrom, docNo, who, moves);
                               },
                               {}});
    return kind;
}
