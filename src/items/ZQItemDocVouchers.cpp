#include "ZQItemDocVouchers.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQVoucherBuilder.h"

#include <algorithm>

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

// The issue that built a receipt's sets; empty for goods made otherwise.
QString buildIssue(CQRowset& doc)
{
    return doc.FieldIndex(QStringLiteral("BuildIssueNo")) > 0 ? doc.GetFieldValue("BuildIssueNo").trimmed() : QString();
}

// What the stock engine put into stock for a receipt's current lines: the
// cost it gave each line (a set built from components comes in at the cost
// of the issue that built it, which the engine writes as the line's amount).
double receivedValue(CQDataSource& db, CQRowset& doc)
{
    const bool built = !buildIssue(doc).isEmpty();
    CQRowset rs(db);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQFinishGoodsSub WHERE DocNo = ?"
                                  " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                       .arg(built ? QStringLiteral("Amount") : QStringLiteral("SumOfCost")),
                   {doc.GetFieldValue("DocNo")})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}

double finishGoodsAmount(CQDataSource& db, CQRowset& doc, int condition, int digits)
{
    // Sets built of components were made of what their components cost; a
    // set of a standard cost comes in at its standard all the same.
    const QString issue = buildIssue(doc);
    const double made = ZQRound(issue.isEmpty() ? doc.GetFieldValueDouble(QStringLiteral("SumOfAmount"))
                                                : lineCost(db, QStringLiteral("ZQStkIssueSub"), issue),
                                digits);
    if (condition == 1)
        return made;
    if (condition < 2 || condition > 4)
        return 0.0;
    const double received = ZQRound(receivedValue(db, doc), digits);
    if (condition == 2)
        return received;
    // A standard-cost item comes in at its standard: what its making cost
    // beyond that (3) or short of it (4) is its variance.
    const double variance = ZQRound(made - received, digits);
    return condition == 3 ? std::max(variance, 0.0) : std::max(-variance, 0.0);
}

// The goods an issue took out of stock, at the cost the stock engine gave its lines.
double stockIssueAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    return condition == 1 ? lineCost(db, QStringLiteral("ZQStkIssueSub"), doc.GetFieldValue("DocNo")) : 0.0;
}

const bool registered = [] {
    CGLTLSProcess::RegisterRoutine(27, [](CGLTLSProcess& p) {
        return p.RoutineResult(ZQBuildVouchers(p, ZQFinishGoodsVoucherAdapter(p.m_AmountDecimals)));
    });
    return true;
}();

} // namespace

ZQVoucherAdapter ZQFinishGoodsVoucherAdapter(int digits)
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQFinishGoods");
    a.source = 23;
    a.partnerColumn = QStringLiteral("PersonCode");
    a.amount = [digits](CQDataSource& db, CQRowset& doc, int condition, QString&) {
        return finishGoodsAmount(db, doc, condition, digits);
    };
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
