/*
 * Works out line costs for stock documents and sets up how returned goods are counted and posted.
 * Both cost functions start from a stored cost and convert it by packing rates, one giving a unit
 * cost, the other the cost of a whole quantity. The issue-return voucher doesn't use them: its
 * amount is summed from the costs already stored on the return's lines.
 */
#include "ZQStockDocs.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQItemDocLookups.h"
#include "ZQItemDocVouchers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQRemainQty.h"
#include "ZQVoucherBuilder.h"

namespace {

// Issue lines, given back by issue-return lines in whatever unit: what comes
// back counts in the issue line's own unit (6 pieces of a carton line are half).
const ZQRemainRule kIssueReturnRule{
    "ZQStkIssue", "ZQStkIssueSub", "Qty", "RetQty", "COALESCE(IsCancel, 0) = 0 AND TransState = 0",
    {{"ZQStkIssRetSub", "IssueRefNo", "RefLineNumber", "Qty", "COALESCE(IsCancel, 0) = 0 AND TransState = 0", true, true}},
    nullptr, false, true, "COALESCE(@IsCancel, 0) = 0 AND @TransState = 0",
    "BillRetStatus = CASE WHEN %1 < 0.0001 THEN 2 WHEN %2 - %1 < 0.0001 THEN 0 ELSE 1 END"};

// The goods an issue return took back, at the cost the stock engine gave its lines.
double lineCost(CQDataSource& db, const QString& lineTable, const QString& docNo)
{
    // The table name goes into the SQL text because a placeholder can only stand for a value, so
    // it must be a name fixed in code.
    CQRowset rs(db);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = ?"
                                  " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                       .arg(lineTable),
                   {docNo})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}

double issueReturnAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    return condition == 1 ? lineCost(db, QStringLiteral("ZQStkIssRetSub"), doc.GetFieldValue("DocNo")) : 0.0;
}

ZQVoucherAdapter issueReturnAdapter()
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQStkIssueRet");
    // The source number 22 is not the routine number: the adapter is registered under 26 below.
    a.source = 22;
    a.partnerColumn = QStringLiteral("PersonCode");
    a.amount = issueReturnAmount;
    return a;
}

} // namespace

const ZQRemainRule& ZQIssueRequestRule() { return ZQRemainRuleOf(ZQOrderRemainKind::IssueRequest); }
// The status allows 0.0001 for rounding: with 10 issued and 4 returned, 6 remain and it is 1; with
// all 10 returned it is 2.
const ZQRemainRule& ZQIssueReturnRule() { return kIssueReturnRule; }
const ZQRemainRule& ZQTransferRequestRule() { return ZQRemainRuleOf(ZQOrderRemainKind::TransferRequest); }

double ZQIssueUnitCost(CQDataSource& ds, const QString& itemCode, const QString& stockUnit, const QString& lineUnit,
                       const QString& whCode, int costPoint)
{
    double cost = 0;
    {
        CQRowset rs(ds);
        // When several balance rows match, the one with the largest quantity sets the cost.
        if (rs.Open(QStringLiteral("SELECT AverageCost FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ? ORDER BY Qty DESC"),
                    {itemCode, whCode})
            && !rs.IsEOF())
            cost = rs.GetFieldValueDouble(1);
    }
    // Also reached when a balance exists but its average is zero or negative.
    if (cost <= 0) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT AverageCost FROM ZQItem WHERE Code = ?"), {itemCode}) && !rs.IsEOF())
            cost = rs.GetFieldValueDouble(1);
    }
    if (ZQItemDocInt(ds, itemCode, "UnitType") == 1 && !lineUnit.isEmpty()) {
        // Both rates in stock units per unit: a box of 12 costs 12 pieces.
        auto perUnit = [&](const QString& unit) {
            double r1 = 1, r2 = 1;
            GetPackingOrTaxRate(ds, itemCode, unit, 1, QString(), r1, r2);
            // A rate of zero or less makes the factor 1, so the divisions stay defined.
            return r1 > 0 && r2 > 0 ? r1 / r2 : 1.0;
        };
        // With pieces as stock unit at 5 and a line in boxes of 12, this gives 5 * 12 / 1 = 60. An
        // empty stock unit is taken as the line unit, so the factors cancel.
        cost = ZQRound(cost * perUnit(lineUnit) / perUnit(stockUnit.isEmpty() ? lineUnit : stockUnit), costPoint);
    }
    return ZQRound(cost, costPoint);
}

double ZQItemCardLineCost(CQDataSource& ds, const QString& itemCode, double qty, const QString& unitCode, int decimals)
{
    CQRowset rs(ds);
    // An unknown item, a failed query and an item of StockType 1 all end in 0.
    if (!rs.Open(QStringLiteral("SELECT UnitType, AverageCost, StandardCost, CostType, DefStkUnitCode FROM ZQItem"
                                " WHERE Code = ? AND COALESCE(StockType, 0) <> 1"),
                 {itemCode})
        || rs.IsEOF())
        return 0;
    const double unit = rs.GetFieldValueInt(QStringLiteral("CostType")) == 2 ? rs.GetFieldValueDouble(QStringLiteral("StandardCost"))
                                                                            : rs.GetFieldValueDouble(QStringLiteral("AverageCost"));
    double cost = unit * qty;
    if (rs.GetFieldValueInt(QStringLiteral("UnitType")) == 1) {
        auto perUnit = [&](const QString& u) {
            double r1 = 1, r2 = 1;
            GetPackingOrTaxRate(ds, itemCode, u, 1, QString(), r1, r2);
            return r1 > 0 && r2 > 0 ? r1 / r2 : 1.0;
        };
        // The card's cost is per default stock unit, so it is first brought down to one base unit:
        // 60 per box of 12, for 3 pieces, gives 60 / 12 * 1 * 3 = 15. Rounding waits for the end,
        // so a small unit cost loses no digits before it is multiplied.
        cost = unit / perUnit(rs.GetFieldValue("DefStkUnitCode")) * perUnit(unitCode) * qty;
    }
    return ZQRound(cost, decimals);
}

double ZQStockDefaultQty(CQDataSource& ds)
{
    const int q = ZQItemDocCompanyInt(ds, "DefaultQty");
    return q > 0 ? q : 1.0;
}

void ZQDropStockSession(CQDataSource& ds, const QString& session)
{
    // By the whole key, as the requests store it: another document's key may begin with this one.
    const QString key = session.toUpper();
    ds.Execute(QStringLiteral("DELETE FROM FunctionStock WHERE SessionId = ?"), {key});
    ds.Execute(QStringLiteral("DELETE FROM FunctionStockResult WHERE SessionId = ?"), {key});
}

void ZQRegisterStockDocVouchers()
{
    ZQRegisterItemDocVouchers();
    // An existing routine 26 is kept, so this part can run more than once.
    if (!CGLTLSProcess::HasRoutine(26))
        CGLTLSProcess::RegisterRoutine(26, [](CGLTLSProcess& p) { return p.RoutineResult(ZQBuildVouchers(p, issueReturnAdapter())); });
}
