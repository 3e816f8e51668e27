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

CQDataSource* CZQProcess::ds() const { return m_ds ? m_ds : ZQCompanyDataSource(); }

int CZQProcess::Fail(const QString& message)
{
    m_error = message;
    return kZQProcessFailed;
}

bool CZQProcess::AddToBalance(const QString& table, const QString& keyColumn, const QString& key,
                              const QString& balanceColumn, double delta)
{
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

    CQTransaction tr(db);
    if (!tr.StartTransaction())
        return Fail(db->GetLastError());

    ZQEffect old = ZQReadEffect(*db, useTable, key);
    QStringList targets;
    if (old.found)
        targets << old.target;
    if (sign < 0 && !depositNo.isEmpty())
        targets << depositNo;
    if (!ZQLockRows(*db, depositTable, QStringLiteral("DocNo"), targets))
        return Fail(db->GetLastError());
    // Read again under the lock: another user may have moved it meanwhile.
    old = ZQReadEffect(*db, useTable, key);

    bool ok = true;
    if (old.found) {
        ok = AddToBalance(depositTable, QStringLiteral("DocNo"), old.target, QStringLiteral("BillBalance"), old.amount)
            && ZQDeleteEffect(*db, useTable, key);
    }
    if (ok && sign < 0) {
        if (depositNo.isEmpty()) {
            m_error = QStringLiteral("deposit use without deposit number");
            ok = false;
        } else {
            ok = AddToBalance(depositTable, QStringLiteral("DocNo"), depositNo, QStringLiteral("BillBalance"), -amount)
                && ZQWriteEffect(*db, useTable, key, depositNo, amount, docNo);
        }
    }
    if (!ok) {
        const QString why = m_error.isEmpty() ? db->GetLastError() : m_error;
        tr.Abort();
        return Fail(why);
    }
    if (!tr.Commit())
        return Fail(db->GetLastError());
    return kZQProcessOk;
}

int CZQProcess::ProcessBankBook(const QString& bookNo, double amount, double rate, int sign)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect())
        return Fail(QStringLiteral("no database"));
    if (sign != 1 && sign != -1)
        return Fail(QStringLiteral("sign must be 1 or -1"));
    if (rate <= 0)
        rate = 1.0;
    CQTransaction tr(db);
    if (!tr.StartTransaction())
        return Fail(db->GetLastError());
    if (!ZQLockRows(*db, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), {bookNo})
        || !AddToBalance(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), bookNo, QStringLiteral("Balance"),
                         ZQRound(sign * amount * rate, m_digits))) {
        const QString why = m_error.isEmpty() ? db->GetLastError() : m_error;
        tr.Abort();
        return Fail(why);
    }
    if (!tr.Commit())
        return Fail(db->GetLastError());
    return kZQProcessOk;
}

int CZQProcess::ApplyBankBook(const QString& effectKey, const QString& bookNo, double amount, int sign)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect())
        return Fail(QStringLiteral("no database"));
    if (effectKey.isEmpty() || bookNo.isEmpty())
        return Fail(QStringLiteral("no key or book"));
    if (sign != 1 && sign != -1)
        return Fail(QStringLiteral("sign must be 1 or -1"));
    const double signedAmount = ZQRound(sign * amount, m_digits);

    CQTransaction tr(db);
    if (!tr.StartTransaction())
        return Fail(db->GetLastError());
    ZQEffect old = ZQReadEffect(*db, kBankBookEffect, effectKey);
    QStringList books{bookNo};
    if (old.found)
        books << old.target;
    bool ok = ZQLockRows(*db, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), books);
    if (ok) {
        old = ZQReadEffect(*db, kBankBookEffect, effectKey);
        if (old.found)
            ok = AddToBalance(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), old.target,
                              QStringLiteral("Balance"), -old.amount);
    }
    ok = ok
        && AddToBalance(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), bookNo, QStringLiteral("Balance"),
                        signedAmount)
        && ZQWriteEffect(*db, kBankBookEffect, effectKey, bookNo, signedAmount, QString());
    if (!ok) {
        const QString why = m_error.isEmpty() ? db->GetLastError() : m_error;
        tr.Abort();
        return Fail(why);
    }
    if (!tr.Commit())
        return Fail(db->GetLastError());
    return kZQProcessOk;
}

int CZQProcess::TakeBackBankBook(const QString& effectKey)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect())
        return Fail(QStringLiteral("no database"));
    CQTransaction tr(db);
    if (!tr.StartTransaction())
        return Fail(db->GetLastError());
    ZQEffect old = ZQReadEffect(*db, kBankBookEffect, effectKey);
    bool ok = true;
    if (old.found) {
        ok = ZQLockRows(*db, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), {old.target});
        old = ZQReadEffect(*db, kBankBookEffect, effectKey);
        if (ok && old.found)
            ok = AddToBalance(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), old.target,
                              QStringLiteral("Balance"), -old.amount)
                && ZQDeleteEffect(*db, kBankBookEffect, effectKey);
    }
    if (!ok) {
        const QString why = m_error.isEmpty() ? db->GetLastError() : m_error;
        tr.Abort();
        return Fail(why);
    }
    if (!tr.Commit())
        return Fail(db->GetLastError());
    return kZQProcessOk;
}

int CZQProcess::ProcessPettyCash(const QString& code, double amount, int sign)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect())
        return Fail(QStringLiteral("no database"));
    if (sign != 1 && sign != -1)
        return Fail(QStringLiteral("sign must be 1 or -1"));
    CQTransaction tr(db);
    if (!tr.StartTransaction())
        return Fail(db->GetLastError());
    if (!ZQLockRows(*db, QStringLiteral("ZQPettyCash"), QStringLiteral("Code"), {code})
        || !AddToBalance(QStringLiteral("ZQPettyCash"), QStringLiteral("Code"), code, QStringLiteral("Balance"),
                         ZQRound(sign * amount, m_digits))) {
        const QString why = m_error.isEmpty() ? db->GetLastError() : m_error;
        tr.Abort();
        return Fail(why);
    }
    if (!tr.Commit())
        return Fail(db->GetLastError());
    return kZQProcessOk;
}

int CZQProcess::arRecalculate(const QString&, const QString&, int, int)
{
    m_error = QStringLiteral("customer period balances are not available yet");
    return kZQProcessNotAvailable;
}

int CZQProcess::apRecalculate(const QString&, const QString&, int, int)
{
    m_error = QStringLiteral("supplier period balances are not available yet");
    return kZQProcessNotAvailable;
}
