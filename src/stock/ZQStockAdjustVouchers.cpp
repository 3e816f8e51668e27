/*
 * Supplies the voucher builder with the figures of a stock adjustment. Registration ties routine
 * 34 to a call that makes the adapter and runs the builder with it. The adapter hands over
 * adjustAmount, which answers a condition number with an amount from the document row or a sum
 * over its lines.
 */
#include "ZQStockAdjustVouchers.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQVoucherBuilder.h"

namespace {

// What the current lines of a live adjustment moved in one direction: the
// amount they brought in, or the cost the engine gave what they took out.
double movedCost(CQDataSource& db, const QString& docNo, bool in)
{
    // Goods in are summed from Amount, goods out from SumOfCost; AdjMark tells them apart (0 in, 1
    // out). No matching lines, or a failed query, give 0.
    CQRowset rs(db);
    return rs.Open(in ? QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQStkAdjustSub WHERE DocNo = ? AND AdjMark = 0"
                                       " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                      : QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM ZQStkAdjustSub WHERE DocNo = ? AND AdjMark = 1"
                                       " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"),
                   {docNo})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}

double adjustAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    const QString no = doc.GetFieldValue("DocNo");
    switch (condition) {
    case 1: return movedCost(db, no, true);
    case 2: return movedCost(db, no, false);
    case 3: return doc.GetFieldValueDouble(QStringLiteral("TaxAmount"));
    // TotalAmount includes the tax here: 1070 with 70 tax gives 1000.
    case 4: return doc.GetFieldValueDouble(QStringLiteral("TotalAmount")) - doc.GetFieldValueDouble(QStringLiteral("TaxAmount"));
    case 5: return doc.GetFieldValueDouble(QStringLiteral("SumOfExceptTax"));
    default: return 0.0;
    }
}

ZQVoucherAdapter stockAdjustAdapter()
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQStkAdjust");
    a.source = 34;
    a.partnerColumn = QString();
    a.departColumn = a.projectColumn = a.allocateColumn = QString();
    a.amount = adjustAmount;
    return a;
}

} // namespace

void ZQRegisterStockAdjustVouchers()
{
    // A routine 34 already present stays in place, so a second call changes nothing.
    if (!CGLTLSProcess::HasRoutine(34))
        CGLTLSProcess::RegisterRoutine(34, [](CGLTLSProcess& p) { return p.RoutineResult(ZQBuildVouchers(p, stockAdjustAdapter())); });
}
