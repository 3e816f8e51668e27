#include "ZQSupplierAdvance.h"

#include "CGLTLSProcess.h"
#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQVoucherBuilder.h"

namespace {

const char* const kAdvanceKind = "APDepositSpecial";
const char* const kReturnKind = "APReturnDepSpecial";

// One stored row's columns, empty when it is not there.
bool storedRow(CQDataSource& ds, const QString& table, const QString& docNo, const QString& columns, CQRowset& rs)
{
    return rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0").arg(columns, table),
                   {docNo});
}

bool advanceMoves(CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    CQRowset rs(ds);
    if (!storedRow(ds, QStringLiteral("ZQAPDepositSpecial"), docNo, QStringLiteral("ApCode, NetAmount, SumChqAmount"), rs))
        return false;
    if (rs.IsEOF())
        return true;
    const QString supplier = rs.GetFieldValue(1).trimmed();
    moves << ZQBalanceMove{QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("EarnestAmount"), supplier,
                           rs.GetFieldValueDouble(2), false};
    if (rs.GetFieldValueDouble(3) > 0)
        moves << ZQBalanceMove{QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("ChqOnHand"), supplier,
                               rs.GetFieldValueDouble(3), false};
    return true;
}

bool returnMoves(CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    CQRowset rs(ds);
    if (!storedRow(ds, QStringLiteral("ZQAPReturnDepSpecial"), docNo,
                   QStringLiteral("ApCode, EarnestNo, NetAmount, SumChqAmount"), rs))
        return false;
    if (rs.IsEOF())
        return true;
    const QString supplier = rs.GetFieldValue(1).trimmed();
    const double amount = rs.GetFieldValueDouble(3);
    // What is returned comes off the advance's open balance, never below nothing.
    moves << ZQBalanceMove{QStringLiteral("ZQAPDepositSpecial"), QStringLiteral("DocNo"), QStringLiteral("BillBalance"),
                           rs.GetFieldValue(2).trimmed(), -amount, true};
    moves << ZQBalanceMove{QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("EarnestAmount"), supplier,
                           -amount, false};
    if (rs.GetFieldValueDouble(4) > 0)
        moves << ZQBalanceMove{QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("ChqOnHand"), supplier,
                               rs.GetFieldValueDouble(4), false};
    return true;
}

} // namespace

QString ZQPaidBankAccount(CQDataSource& db, const QString& moneyTable, int saveFrom, const QString& docNo)
{
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT b.AccountCode FROM %1 m JOIN ZQBankBook b ON b.BookNo = m.RefNo"
                                " WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType = 3 ORDER BY m.LineNumber")
                     .arg(moneyTable),
                 {docNo, saveFrom})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

namespace {

const bool registered = [] {
    CZQProcess::RegisterDocumentEffect(QLatin1String(kAdvanceKind), ZQDocumentEffect{advanceMoves, {}});
    CZQProcess::RegisterDocumentEffect(QLatin1String(kReturnKind), ZQDocumentEffect{returnMoves, {}});
    for (const bool isReturn : {false, true})
        CGLTLSProcess::RegisterRoutine(isReturn ? kReturnSource : kAdvanceSource, [isReturn](CGLTLSProcess& p) {
            return p.RoutineResult(ZQBuildVouchers(p, ZQSpecialAdvanceVoucherAdapter(isReturn)));
        });
    return true;
}();

} // namespace

QString ZQAdvanceEffectKind() { return QLatin1String(kAdvanceKind); }
QString ZQAdvanceReturnEffectKind() { return QLatin1String(kReturnKind); }

void ZQRegisterSpecialAdvances()
{
    (void)registered;
    if (!CZQProcess::HasDocumentEffect(QLatin1String(kAdvanceKind)))
        CZQProcess::RegisterDocumentEffect(QLatin1String(kAdvanceKind), ZQDocumentEffect{advanceMoves, {}});
    if (!CZQProcess::HasDocumentEffect(QLatin1String(kReturnKind)))
        CZQProcess::RegisterDocumentEffect(QLatin1String(kReturnKind), ZQDocumentEffect{returnMoves, {}});
}

ZQVoucherAdapter ZQSpecialAdvanceVoucherAdapter(bool isReturn)
{
    ZQVoucherAdapter a;
    a.table = isReturn ? QStringLiteral("ZQAPReturnDepSpecial") : QStringLiteral("ZQAPDepositSpecial");
    a.source = isReturn ? kReturnSource : kAdvanceSource;
    a.partnerColumn = QStringLiteral("ApCode");
    a.moneyTable = isReturn ? QStringLiteral("ZQRecMoney") : QStringLiteral("ZQPayMoney");
    a.moneySaveFrom = isReturn ? kReturnSaveFrom : kAdvanceSaveFrom;
    const QString money = a.moneyTable;
    const int saveFrom = a.moneySaveFrom;
    a.amount = [money, saveFrom](CQDataSource& db, CQRowset& doc, int condition, QString& account) {
        static const char* const columns[] = {nullptr, "NetAmount", "SumCashAmount", "SumChqAmount", "SumBankAmount",
                                              "PettyCashAmount"};
        if (condition < 1 || condition > 5)
            return 0.0;
        const double value = doc.GetFieldValueDouble(QLatin1String(columns[condition]));
        if (condition == 4 && value > 0) {
            account = ZQPaidBankAccount(db, money, saveFrom, doc.GetFieldValue("DocNo"));
            if (account.isEmpty())
                return 0.0;
        }
        return value;
    };
    return a;
}

bool ZQMarkAdvanceUse(CQDataSource& ds, const QString& advanceNo)
{
    return advanceNo.isEmpty()
        || ds.Execute(QStringLiteral("UPDATE ZQAPDepositSpecial SET IsConfirm = CASE WHEN ROUND(CAST(BillBalance AS NUMERIC), 2)"
                                     " <> ROUND(CAST(NetAmount AS NUMERIC), 2) THEN 1 ELSE 0 END WHERE DocNo = ?"),
                      {advanceNo})
               >= 0;
}
