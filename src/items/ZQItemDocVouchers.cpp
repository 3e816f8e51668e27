#include "ZQItemDocVouchers.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQVoucherBuilder.h"

namespace {

// The cost the stock engine gave a document's current lines.
double lineCost(CQDataSource& db, const QString& lineTable, const QString& docNo)
{
    CQRowset rs(db);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = ?"
                                  " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                       .arg(lineTable),
                   {docNo})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}

double finishGoodsAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    if (condition == 1)
        return doc.GetFieldValueDouble(QStringLiteral("SumOfAmount"));
    return condition == 2 ? lineCost(db, QStringLiteral("ZQFinishGoodsSub"), doc.GetFieldValue("DocNo")) : 0.0;
}

// The goods an issue took out of stock, at the cost the stock engine gave its lines.
double stockIssueAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    return condition == 1 ? lineCost(db, QStringLiteral("ZQStkIssueSub"), doc.GetFieldValue("DocNo")) : 0.0;
}

const bool registered = [] {
    CGLTLSProcess::RegisterRoutine(27, [](CGLTLSProcess& p) {
        return p.RoutineResult(ZQBuildVouchers(p, ZQFinishGoodsVoucherAdapter()));
    });
    return true;
}();

} // namespace

ZQVoucherAdapter ZQFinishGoodsVoucherAdapter()
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQFinishGoods");
    a.source = 23;
    a.partnerColumn = QStringLiteral("PersonCode");
    a.amount = finishGoodsAmount;
    return a;
}

ZQVoucherAdapter ZQStockIssueVoucherAdapter()
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQStkIssue");
    a.source = 21;
    a.partnerColumn = QStringLiteral("PersonCode");
    a.amount = stockIssueAmount;
    return a;
}

void ZQRegisterItemDocVouchers()
{
    (void)registered;
    // The stock issue's own form may bring a routine of its own; this one
    // serves the issues of set building and breaking until then.
    if (!CGLTLSProcess::HasRoutine(13))
        CGLTLSProcess::RegisterRoutine(13, [](CGLTLSProcess& p) {
            return p.RoutineResult(ZQBuildVouchers(p, ZQStockIssueVoucherAdapter()));
        });
}
