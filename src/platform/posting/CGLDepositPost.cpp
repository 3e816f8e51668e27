#include "CGLDepositPost.h"

#include "ZQDataAccess.h"
#include "ZQPostingUtil.h"
#include "ZQVoucherBuilder.h"

namespace {

// The bank book of the amount paid into a bank: the book of the deposit's
// first received transfer, and that book's account.
QString bankAccount(CQDataSource& db, const QString& docNo)
{
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT b.AccountCode FROM ZQRecMoney m JOIN ZQBankBook b ON b.BookNo = m.RefNo "
                                "WHERE m.DocNo = ? AND m.SaveFrom = 0 AND m.PaymentType = 3 ORDER BY m.LineNumber"),
                 {docNo})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

double depositAmount(CQDataSource& db, CQRowset& doc, int condition, QString& account)
{
    static const char* const columns[] = {nullptr,           "BeforeTaxAmount", "TaxAmount",     "SumOfWTax",
                                          "SumCashAmount",   "SumCreditAmount", "SumChqAmount",  "SumBankAmount",
                                          "ChargeAmount",    "ExcessAmount",    nullptr,         nullptr,
                                          nullptr,           nullptr,           "OtherIncome",   "OtherExpense"};
    if (condition < 1 || condition > 15 || !columns[condition])
        return 0;
    const QString column = QLatin1String(columns[condition]);
    if (doc.FieldIndex(column) <= 0)
        return 0;
    const double value = doc.GetFieldValueDouble(column);
    if (condition == 7 && value > 0) {
        account = bankAccount(db, doc.GetFieldValue("DocNo"));
        if (account.isEmpty())
            return 0;
    }
    return value;
}

const bool registered = [] {
    CGLTLSProcess::RegisterRoutine(5, [](CGLTLSProcess& p) {
        return p.RoutineResult(ZQBuildVouchers(p, CGLDepositPost::Adapter(p.m_GLGroup, p.m_Source)));
    });
    return true;
}();

} // namespace

CGLDepositPost::CGLDepositPost(CQDataSource* ds) : CGLTLSProcess(ds) {}

void CGLDepositPost::RegisterRoutines() { (void)registered; }

ZQVoucherAdapter CGLDepositPost::Adapter(int glGroup, int source)
{
    ZQVoucherAdapter a;
    const bool special = glGroup == 40;
    a.table = special ? QStringLiteral("ZQARDepositSpecial") : QStringLiteral("ZQARDeposit");
    a.source = source > 0 ? source : (special ? 38 : 5);
    a.moneyTable = QStringLiteral("ZQRecMoney");
    a.moneySaveFrom = 0;
    a.amount = depositAmount;
    return a;
}

int CGLDepositPost::PostDeposits()
{
    (void)registered;
    int built = 0;
    QString error;
    if (!ZQRunInTransaction(DataSource(), error, [&](CQDataSource&) {
            built = ZQBuildVouchers(*this, Adapter(m_GLGroup, m_Source));
            return built >= 0;
        })) {
        SetLastError(error);
        return -1;
    }
    return built;
}
