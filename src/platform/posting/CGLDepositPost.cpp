#include "CGLDepositPost.h"

#include "ZQDataAccess.h"
#include "ZQPostingUtil.h"
#include "ZQVoucherBuilder.h"

namespace {

// The bank book of the amount paid into (or out of) a bank: the book of the
// deposit's first transfer in its money rows, and that book's account.
QString bankAccount(CQDataSource& db, const QString& moneyTable, int saveFrom, const QString& docNo)
{
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT b.AccountCode FROM %1 m JOIN ZQBankBook b ON b.BookNo = m.RefNo "
                                "WHERE m.DocNo = ? AND m.SaveFrom = ? AND m.PaymentType = 3 ORDER BY m.LineNumber")
                     .arg(moneyTable),
                 {docNo, saveFrom})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

// Conditions of a deposit's format lines: 1 before tax, 2 VAT, 3 withholding
// tax, 4 cash, 5 card, 6 cheques, 7 transfer (on the bank book's account),
// 8 card charge, 9 excess (the over-payment received with the deposit, kept in
// ExcessAmount1 as every money document keeps it), 10 petty cash, 14 other
// income, 15 other expense.
double depositAmount(CQDataSource& db, const QString& moneyTable, int saveFrom, CQRowset& doc, int condition,
                     QString& account)
{
    static const char* const columns[] = {nullptr,           "BeforeTaxAmount", "TaxAmount",     "SumOfWTax",
                                          "SumCashAmount",   "SumCreditAmount", "SumChqAmount",  "SumBankAmount",
                                          "ChargeAmount",    "ExcessAmount1",   "PettyCashAmount", nullptr,
                                          nullptr,           nullptr,           "OtherIncome",   "OtherExpense"};
    if (condition < 1 || condition > 15 || !columns[condition])
        return 0;
    const QString column = QLatin1String(columns[condition]);
    if (doc.FieldIndex(column) <= 0)
        return 0;
    const double value = doc.GetFieldValueDouble(column);
    if (condition == 7 && value > 0) {
        account = bankAccount(db, moneyTable, saveFrom, doc.GetFieldValue("DocNo"));
        if (account.isEmpty())
            return 0;
    }
    return value;
}

const bool registered = [] {
    CGLTLSProcess::RegisterRoutine(5, [](CGLTLSProcess& p) {
        return p.RoutineResult(ZQBuildVouchers(p, CGLDepositPost::Adapter(p.m_GLGroup, p.m_Source)));
    });
    // Routine 0 posts the money paid out against a deposit: the deposits paid
    // to suppliers (GL group 0) and the refunds of customers' advances (GL group 41).
    if (!CGLTLSProcess::HasRoutine(0))
        CGLTLSProcess::RegisterRoutine(0, [](CGLTLSProcess& p) {
            return p.RoutineResult(p.m_GLGroup == 0    ? ZQBuildVouchers(p, CGLDepositPost::SupplierAdapter())
                                   : p.m_GLGroup == 41 ? ZQBuildVouchers(p, CGLDepositPost::AdvanceRefundAdapter())
                                                       : 0);
        });
    return true;
}();

} // namespace

CGLDepositPost::CGLDepositPost(CQDataSource* ds) : CGLTLSProcess(ds) {}

void CGLDepositPost::RegisterRoutines() { (void)registered; }

namespace {

// A deposit table's adapter: its money rows, their kind, and the deposit's conditions over them.
ZQVoucherAdapter depositAdapter(const QString& table, int source, const QString& moneyTable, int saveFrom)
{
    ZQVoucherAdapter a;
    a.table = table;
    a.source = source;
    a.moneyTable = moneyTable;
    a.moneySaveFrom = saveFrom;
    a.amount = [moneyTable, saveFrom](CQDataSource& db, CQRowset& doc, int condition, QString& account) {
        return depositAmount(db, moneyTable, saveFrom, doc, condition, account);
    };
    return a;
}

} // namespace

ZQVoucherAdapter CGLDepositPost::Adapter(int glGroup, int source)
{
    const bool special = glGroup == 40;
    // The advance's money lines are its own kind of receipt lines.
    return depositAdapter(special ? QStringLiteral("ZQARDepositSpecial") : QStringLiteral("ZQARDeposit"),
                          source > 0 ? source : (special ? 38 : 5), QStringLiteral("ZQRecMoney"), special ? 8 : 0);
}

ZQVoucherAdapter CGLDepositPost::AdvanceRefundAdapter()
{
    return depositAdapter(QStringLiteral("ZQReturnDepSpecial"), 39, QStringLiteral("ZQPayMoney"), 9);
}

ZQVoucherAdapter CGLDepositPost::SupplierAdapter()
{
    ZQVoucherAdapter a = depositAdapter(QStringLiteral("ZQAPDeposit"), 1, QStringLiteral("ZQPayMoney"), 0);
    a.partnerColumn = QStringLiteral("ApCode");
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
