#include "CZQProcess.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"

namespace {

const QString kBankBookEffect = QStringLiteral("ZQBankBook");

} // namespace

CZQProcess::CZQProcess(CQDataSource* ds) : m_ds(ds) {}

CZQProcess::Balance CZQProcess::BankBook()
{
    return {QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("Balance")};
}

CQDataSource* CZQProcess::ds() const { return m_ds ? m_ds : ZQCompanyDataSource(); }

int CZQProcess::Fail(const QString& message)
{
    m_error = message;
    return kZQProcessFailed;
}

bool CZQProcess::AddToBalance(const Balance& b, const QString& key, double delta)
{
    const QString& table = b.table;
    const QString& keyColumn = b.keyColumn;
    const QString& balanceColumn = b.column;
    CQDataSource& db = *ds();
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(balanceColumn, table, keyColumn), {key}))
        return false;
    const long rows = rs.GetRecordCount();
    if (rows <= 0) {
        m_error = QStringLiteral("%1 %2 not found").arg(table, key);
        return false;
    }
    if (rows == 1) {
        const double value = ZQRound(rs.GetFieldValueDouble(balanceColumn) + delta, m_digits);
        return db.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, balanceColumn, keyColumn),
                          {value, key})
            == 1;
    }
    // Several rows under one key: move each by the same amount.
    return db.Execute(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ? WHERE %3 = ?")
                          .arg(table, balanceColumn, keyColumn),
                      {ZQRound(delta, m_digits), key})
        == rows;
}

int CZQProcess::ProcessARDeposit(CQRowset* row, int sign)
{
    return ProcessDeposit(QStringLiteral("ZQARDepositUse"), QStringLiteral("ZQARDeposit"), row, sign);
}

int CZQProcess::ProcessAPDeposit(CQRowset* row, int sign)
{
    return ProcessDeposit(QStringLiteral("ZQAPDepositUse"), QStringLiteral("ZQAPDeposit"), row, sign);
}

int CZQProcess::Run(const std::function<bool(CQDataSource&)>& body)
{
    return ZQRunInTransaction(ds(), m_error, body) ? kZQProcessOk : kZQProcessFailed;
}

bool CZQProcess::ApplyEffect(CQDataSource& db, const Balance& b, const QString& kind, const QString& key,
                             const QString& target, double delta, const QString& docNo)
{
    ZQEffect old = ZQReadEffect(db, kind, key);
    QStringList targets{target};
    if (old.found)
        targets << old.target;
    if (!ZQLockRows(db, b.table, b.keyColumn, targets))
        return false;
    // Read again under the lock: another user may have moved it meanwhile.
    old = ZQReadEffect(db, kind, key);
    if (old.found && !AddToBalance(b, old.target, -old.amount))
        return false;
    return AddToBalance(b, target, delta) && ZQWriteEffect(db, kind, key, target, delta, docNo);
}

bool CZQProcess::TakeBackEffect(CQDataSource& db, const Balance& b, const QString& kind, const QString& key)
{
    ZQEffect old = ZQReadEffect(db, kind, key);
    if (!old.found)
        return true;
    if (!ZQLockRows(db, b.table, b.keyColumn, {old.target}))
        return false;
    old = ZQReadEffect(db, kind, key);
    return !old.found || (AddToBalance(b, old.target, -old.amount) && ZQDeleteEffect(db, kind, key));
}

int CZQProcess::ProcessDeposit(const QString& useTable, const QString& depositTable, CQRowset* row, int sign)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect())
        return Fail(QStringLiteral("no database"));
    if (!row || row->IsEOF())
        return Fail(QStringLiteral("no deposit use row"));
    if (sign != 1 && sign != -1)
        return Fail(QStringLiteral("sign must be 1 or -1"));
    if (!db->Dialect().TableExists(*db, depositTable)) {
        m_error = QStringLiteral("%1 is not available yet").arg(depositTable);
        return kZQProcessNotAvailable;
    }
    const QString docNo = row->GetFieldValue("DocNo");
    const QString depositNo = row->GetFieldValue("DepositNo").trimmed();
    const double amount = ZQRound(row->GetFieldValueDouble(QStringLiteral("Amount")), m_digits);
    QString key = row->FieldIndex(QStringLiteral("RowOrder")) > 0 ? row->GetFieldValue("RowOrder").trimmed() : QString();
    if (key.isEmpty())
        key = docNo + QLatin1Char('|') + depositNo + QLatin1Char('|') + row->GetFieldValue("LineNumber");
    if (sign < 0 && depositNo.isEmpty())
        return Fail(QStringLiteral("deposit use without deposit number"));

    const Balance b{depositTable, QStringLiteral("DocNo"), QStringLiteral("BillBalance")};
    return Run([&](CQDataSource& d) {
        // Applying a use lowers what is left of its deposit.
        return sign < 0 ? ApplyEffect(d, b, useTable, key, depositNo, -amount, docNo)
                        : TakeBackEffect(d, b, useTable, key);
    });
}

int CZQProcess::ProcessBankBook(const QString& bookNo, double amount, double rate, int sign)
{
    m_error.clear();
    if (sign != 1 && sign != -1)
        return Fail(QStringLiteral("sign must be 1 or -1"));
    if (rate <= 0)
        rate = 1.0;
    return Move(BankBook(), bookNo, ZQRound(sign * amount * rate, m_digits));
}

int CZQProcess::ProcessPettyCash(const QString& code, double amount, int sign)
{
    m_error.clear();
    if (sign != 1 && sign != -1)
        return Fail(QStringLiteral("sign must be 1 or -1"));
    return Move(Balance{QStringLiteral("ZQPettyCash"), QStringLiteral("Code"), QStringLiteral("Balance")}, code,
                ZQRound(sign * amount, m_digits));
}

int CZQProcess::Move(const Balance& b, const QString& key, double delta)
{
    return Run([&](CQDataSource& d) { return ZQLockRows(d, b.table, b.keyColumn, {key}) && AddToBalance(b, key, delta); });
}

int CZQProcess::ApplyBankBook(const QString& effectKey, const QString& bookNo, double amount, int sign)
{
    m_error.clear();
    if (effectKey.isEmpty() || bookNo.isEmpty())
        return Fail(QStringLiteral("no key or book"));
    if (sign != 1 && sign != -1)
        return Fail(QStringLiteral("sign must be 1 or -1"));
    const double delta = ZQRound(sign * amount, m_digits);
    return Run([&](CQDataSource& d) { return ApplyEffect(d, BankBook(), kBankBookEffect, effectKey, bookNo, delta, QString()); });
}

int CZQProcess::TakeBackBankBook(const QString& effectKey)
{
    m_error.clear();
    return Run([&](CQDataSource& d) { return TakeBackEffect(d, BankBook(), kBankBookEffect, effectKey); });
}
