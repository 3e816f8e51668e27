/*
 * Turns the stored money columns of a supplier's special advance, or of its return, into voucher
 * lines. Two routines are registered when the program loads; each builds its vouchers through an
 * adapter that answers a format line's condition with an amount and, for a transfer, the bank
 * account.
 */
#include "ZQSupplierAdvance.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQVoucherBuilder.h"

QString ZQPaidBankAccount(CQDataSource& db, const QString& moneyTable, int saveFrom, const QString& docNo)
{
    CQRowset rs(&db);
    // PaymentType 3 picks the transfer lines. The join passes over a line whose RefNo matches no
    // bank book, so the account comes from the lowest numbered line that has one.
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
    ZQRegisterAdvanceEffects();
    // The flag is captured by value, so each routine keeps its own side after the loop ends.
    for (const bool isReturn : {false, true})
        CGLTLSProcess::RegisterRoutine(isReturn ? kReturnSource : kAdvanceSource, [isReturn](CGLTLSProcess& p) {
            return p.RoutineResult(ZQBuildVouchers(p, ZQSpecialAdvanceVoucherAdapter(isReturn)));
        });
    return true;
}();

} // namespace

void ZQRegisterSpecialAdvances()
{
    (void)registered;
    ZQRegisterAdvanceEffects();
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
    // The table name and money source are copied into the function, which is called after this one
    // has returned.
    a.amount = [money, saveFrom](CQDataSource& db, CQRowset& doc, int condition, QString& account) {
        static const char* const columns[] = {nullptr, "NetAmount", "SumCashAmount", "SumChqAmount", "SumBankAmount",
                                              "PettyCashAmount"};
        // The condition is the index into the columns, whose entry 0 is null, so anything outside
        // 1 to 5 must stop here.
        if (condition < 1 || condition > 5)
            return 0.0;
        const double value = doc.GetFieldValueDouble(QLatin1String(columns[condition]));
        // A transfer of 600 goes to the bank book's account; if none is found the condition gives
        // 0, not 600 on an unnamed account.
        if (condition == 4 && value > 0) {
            account = ZQPaidBankAccount(db, money, saveFrom, doc.GetFieldValue("DocNo"));
            if (account.isEmpty())
                return 0.0;
        }
        return value;
    };
    return a;
}
