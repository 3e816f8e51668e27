#include "ZQNotePosting.h"

#include "CGLTLSProcess.h"
#include "CZQProcess.h"
#include "ZQDataAccess.h"

void ZQRegisterNotePosting(const ZQNotePosting& p)
{
    for (bool credit : {true, false}) {
        const QString kind = QLatin1String(credit ? p.creditKind : p.debitKind);
        if (!CZQProcess::HasDocumentEffect(kind))
            CZQProcess::RegisterDocumentEffect(
                kind, ZQDocumentEffect{[moves = p.moves, credit](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& m) {
                                           return moves(credit, ds, no, m);
                                       },
                                       {}});
        CGLTLSProcess::RegisterRoutine(credit ? p.creditRoutine : p.debitRoutine, [adapter = p.adapter, credit](CGLTLSProcess& g) {
            return g.RoutineResult(ZQBuildVouchers(g, adapter(credit)));
        });
    }
}

double ZQDocAmount(CQRowset& doc, const char* column)
{
    const QString c = QLatin1String(column);
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

double ZQDocLinesCost(CQDataSource& db, const QString& linesTable, const QString& docNo)
{
    CQRowset rs(db);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = ?"
                                  " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                       .arg(linesTable),
                   {docNo})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}
