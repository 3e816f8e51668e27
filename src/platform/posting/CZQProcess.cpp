#include "CZQProcess.h"
#include "ZQTexts.h"

#include "ZQUnitLocks.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"

#include <QMap>
#include <QMutex>
#include <algorithm>

namespace {

const QString kBankBookEffect = QStringLiteral("ZQBankBook");

struct EffectRegistry {
    QMutex mutex;
    QMap<QString, ZQDocumentEffect> effects; // by upper-cased kind
};

EffectRegistry& effects()
{
    static EffectRegistry r;
    return r;
}

ZQDocumentEffect effectOf(const QString& kind)
{
    EffectRegistry& r = effects();
    QMutexLocker lock(&r.mutex);
    return r.effects.value(kind.toUpper());
}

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
    return AddToBalances(b.table, b.keyColumn, {{b.column, delta}}, key);
}

QString CZQProcess::KnownKey(const QString& table, const QString& keyColumn, const QString& key)
{
    return table.toLower() + QLatin1Char('|') + keyColumn.toLower() + QLatin1Char('|') + key.trimmed();
}

bool CZQProcess::AddToBalances(const QString& table, const QString& keyColumn, const QList<QPair<QString, double>>& moves,
                               const QString& key)
{
    // The columns once each, in the order first moved.
    QStringList columns;
    for (const auto& m : moves)
        if (!columns.contains(m.first))
            columns << m.first;
    CQDataSource& db = *ds();
    // What this work read or wrote of the row already, under its lock.
    const QString knownKey = KnownKey(table, keyColumn, key);
    long rows = 0;
    QList<double> values;
    const auto known = m_known.constFind(knownKey);
    bool read = known != m_known.constEnd() && known->rows > 1;
    if (read) {
        rows = known->rows;
    } else if (known != m_known.constEnd() && known->rows == 1) {
        read = true;
        rows = 1;
        for (const QString& c : std::as_const(columns)) {
            const qsizetype at = known->columns.indexOf(c);
            if (at < 0) {
                read = false;
                break;
            }
            values << known->values.at(at);
        }
    }
    if (!read) {
        values.clear();
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(QStringLiteral(", ")), table, keyColumn), {key}))
            return false;
        rows = rs.GetRecordCount();
        if (rows == 1)
            for (int c = 0; c < columns.size(); ++c)
                values << rs.GetFieldValueDouble(c + 1);
    }
    if (rows <= 0) {
        m_error = ZQRes(QStringLiteral("ENGINE_ROW_NOT_FOUND")).arg(table, key);
        return false;
    }
    QStringList sets;
    QVariantList params;
    if (rows == 1) {
        // Each move rounded as it is added, one after the other.
        for (const auto& m : moves) {
            double& v = values[columns.indexOf(m.first)];
            v = ZQRound(v + m.second, m_digits);
        }
        for (int c = 0; c < columns.size(); ++c) {
            sets << columns.at(c) + QStringLiteral(" = ?");
            params << values.at(c);
        }
        params << key;
        const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), keyColumn);
        // A row the unit took on the server (its one row read under this
        // work's lock, or locked by the unit before) is written by a
        // statement nobody waits for: it goes with the unit's next one. Any
        // other is written and counted now.
        const bool taken = (known != m_known.constEnd() && known->rows == 1) || ZQUnitHoldsLocks(db, table, keyColumn, {key});
        if (db.Dialect().IsPostgreSQL() && db.InUnitOfWork() && key == key.trimmed() && taken) {
            if (!db.ExecuteWithNext(update, params))
                return false;
        } else if (db.Execute(update, params) != 1) {
            return false;
        }
        // The row as written: its other columns known before are unchanged.
        Known& k = m_known[knownKey];
        k.rows = 1;
        for (int c = 0; c < columns.size(); ++c) {
            const qsizetype at = k.columns.indexOf(columns.at(c));
            if (at < 0) {
                k.columns << columns.at(c);
                k.values << values.at(c);
            } else {
                k.values[at] = values.at(c);
            }
        }
        return true;
    }
    // Several rows under one key: move each by the same amounts.
    for (const QString& c : std::as_const(columns)) {
        double delta = 0.0;
        for (const auto& m : moves)
            if (m.first == c)
                delta += ZQRound(m.second, m_digits);
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(c);
        params << ZQRound(delta, m_digits);
    }
    params << key;
    return db.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), keyColumn), params)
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
    // What a body learnt of the rows it locked holds for that body only (a
    // body run again after a rollback reads them again).
    return ZQRunInTransaction(ds(), m_error,
                              [&](CQDataSource& d) {
                                  m_known.clear();
                                  const bool ok = body(d);
                                  m_known.clear();
                                  return ok;
                              })
        ? kZQProcessOk
        : kZQProcessFailed;
}

bool CZQProcess::ApplyEffect(CQDataSource& db, const Balance& b, const QString& kind, const QString& key,
                             const QString& target, double delta, const QString& docNo, bool floor)
{
    ZQEffect old;
    // The figure the floor is checked against, where it is not known yet
    // and the unit holds its row already, is read with the earlier effect,
    // in one statement.
    const QString knownKey = KnownKey(b.table, b.keyColumn, target);
    const auto known = m_known.constFind(knownKey);
    const bool figureKnown = known != m_known.constEnd() && known->rows == 1 && known->columns.contains(b.column);
    if (floor && delta < 0.0 && !figureKnown && (!db.Dialect().IsPostgreSQL() || ZQUnitHoldsLocks(db, b.table, b.keyColumn, {target}))) {
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT CASE WHEN e.EffectKey IS NULL THEN 0 ELSE 1 END, e.TargetKey, e.Amount, f.n, f.held FROM "
                                    "(SELECT COUNT(*) AS n, SUM(COALESCE(%1, 0)) AS held FROM %2 WHERE %3 = ?) f "
                                    "LEFT JOIN ZQProcessEffect e ON e.EffectKind = ? AND e.EffectKey = ?")
                         .arg(b.column, b.table, b.keyColumn),
                     {target, kind, key}))
            return false;
        if (!rs.IsEOF()) {
            if (rs.GetFieldValueInt(1) == 1) {
                old.found = true;
                old.target = rs.GetFieldValue(2);
                old.amount = rs.GetFieldValueDouble(3);
            }
            // As the cover check keeps what it reads (a missing row it leaves to fail when moved).
            if (const int n = rs.GetFieldValueInt(4); n > 0) {
                Known& kept = m_known[knownKey];
                kept.rows = n;
                kept.columns = {b.column};
                kept.values = {rs.GetFieldValueDouble(5)};
            }
        }
    } else {
        old = ZQReadEffect(db, kind, key);
    }
    QStringList targets{target};
    if (old.found)
        targets << old.target;
    // Rows the unit locked before are read under their locks already; on
    // SQLite the unit holds the file's write lock, nothing is read twice.
    if (db.Dialect().IsPostgreSQL() && !ZQUnitHoldsLocks(db, b.table, b.keyColumn, targets)) {
        if (!ZQLockRows(db, b.table, b.keyColumn, targets))
            return false;
        // Read again under the lock: another user may have moved it meanwhile.
        old = ZQReadEffect(db, kind, key);
    }
    // What is left once this row's earlier use is given back.
    if (floor && !Covers(db, b, target, old.found && old.target == target ? old.amount : 0.0, delta))
        return false;
    if (old.found && !AddToBalance(b, old.target, -old.amount))
        return false;
    // Read under the locks: where no earlier effect was found, none is stored to take out.
    return AddToBalance(b, target, delta) && ZQWriteEffect(db, kind, key, target, delta, docNo, old.found);
}

bool CZQProcess::Covers(CQDataSource& db, const Balance& b, const QString& key, double already, double delta)
{
    if (delta >= 0.0)
        return true;
    const QString knownKey = KnownKey(b.table, b.keyColumn, key);
    double held = 0.0;
    if (const auto k = m_known.constFind(knownKey); k != m_known.constEnd() && k->rows == 1 && k->columns.contains(b.column)) {
        held = k->values.at(k->columns.indexOf(b.column));
    } else {
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*), SUM(COALESCE(%1, 0)) FROM %2 WHERE %3 = ?")
                         .arg(b.column, b.table, b.keyColumn),
                     {key}))
            return false;
        if (rs.IsEOF() || rs.GetFieldValueInt(1) == 0)
            return true; // a missing row fails when it is moved, as ever
        held = rs.GetFieldValueDouble(2);
        // The row's figure, read under the unit's lock: the move reads it no more.
        Known& kept = m_known[knownKey];
        kept.rows = rs.GetFieldValueInt(1);
        kept.columns = {b.column};
        kept.values = {held};
    }
    const double left = held - already;
    if (ZQRound(left + delta, 2) >= 0.0)
        return true;
    m_short = true;
    m_shortKey = key;
    m_shortBalance = ZQRound(left, m_digits);
    m_shortAmount = ZQRound(-delta, m_digits);
    m_error = ZQRes(QStringLiteral("ENGINE_BALANCE_SHORT")).arg(b.table, key).arg(left).arg(-delta);
    return false;
}

bool CZQProcess::TakeBackEffect(CQDataSource& db, const Balance& b, const QString& kind, const QString& key)
{
    ZQEffect old = ZQReadEffect(db, kind, key);
    if (!old.found)
        return true;
    if (db.Dialect().IsPostgreSQL() && !ZQUnitHoldsLocks(db, b.table, b.keyColumn, {old.target})) {
        if (!ZQLockRows(db, b.table, b.keyColumn, {old.target}))
            return false;
        old = ZQReadEffect(db, kind, key);
    }
    return !old.found || (AddToBalance(b, old.target, -old.amount) && ZQDeleteEffect(db, kind, key));
}

int CZQProcess::ProcessDeposit(const QString& useTable, const QString& depositTable, CQRowset* row, int sign)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect())
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_DATABASE")));
    if (!row || row->IsEOF())
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_DEPOSIT_USE")));
    if (sign != 1 && sign != -1)
        return Fail(ZQRes(QStringLiteral("ENGINE_BAD_SIGN")));
    if (!db->Dialect().TableExists(*db, depositTable)) {
        m_error = ZQRes(QStringLiteral("ENGINE_TABLE_NOT_AVAILABLE")).arg(depositTable);
        return kZQProcessNotAvailable;
    }
    const QString docNo = row->GetFieldValue("DocNo");
    const QString depositNo = row->GetFieldValue("DepositNo").trimmed();
    const double amount = ZQRound(row->GetFieldValueDouble(QStringLiteral("Amount")), m_digits);
    QString key = row->FieldIndex(QStringLiteral("RowOrder")) > 0 ? row->GetFieldValue("RowOrder").trimmed() : QString();
    if (key.isEmpty())
        key = docNo + QLatin1Char('|') + depositNo + QLatin1Char('|') + row->GetFieldValue("LineNumber");
    if (sign < 0 && depositNo.isEmpty())
        return Fail(ZQRes(QStringLiteral("ENGINE_DEPOSIT_USE_NO_NUMBER")));

    const Balance b{depositTable, QStringLiteral("DocNo"), QStringLiteral("BillBalance")};
    m_short = false;
    const int rc = Run([&](CQDataSource& d) {
        // Applying a use lowers what is left of its deposit, never below nothing.
        return sign < 0 ? ApplyEffect(d, b, useTable, key, depositNo, -amount, docNo, true)
                        : TakeBackEffect(d, b, useTable, key);
    });
    return rc != kZQProcessOk && m_short ? kZQProcessShort : rc;
}

int CZQProcess::ProcessBankBook(const QString& bookNo, double amount, double rate, int sign)
{
    m_error.clear();
    m_short = false;
    if (sign != 1 && sign != -1)
        return Fail(ZQRes(QStringLiteral("ENGINE_BAD_SIGN")));
    if (rate <= 0)
        rate = 1.0;
    return Move(BankBook(), bookNo, ZQRound(sign * amount * rate, m_digits));
}

int CZQProcess::ProcessPettyCash(const QString& code, double amount, int sign)
{
    m_error.clear();
    if (sign != 1 && sign != -1)
        return Fail(ZQRes(QStringLiteral("ENGINE_BAD_SIGN")));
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
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_KEY_OR_BOOK")));
    if (sign != 1 && sign != -1)
        return Fail(ZQRes(QStringLiteral("ENGINE_BAD_SIGN")));
    const double delta = ZQRound(sign * amount, m_digits);
    return Run([&](CQDataSource& d) { return ApplyEffect(d, BankBook(), kBankBookEffect, effectKey, bookNo, delta, QString()); });
}

int CZQProcess::TakeBackBankBook(const QString& effectKey)
{
    m_error.clear();
    return Run([&](CQDataSource& d) { return TakeBackEffect(d, BankBook(), kBankBookEffect, effectKey); });
}

// --- effects of whole documents ----------------------------------------------------------------

void CZQProcess::RegisterDocumentEffect(const QString& kind, ZQDocumentEffect effect)
{
    EffectRegistry& r = effects();
    QMutexLocker lock(&r.mutex);
    if (effect.moves)
        r.effects.insert(kind.toUpper(), std::move(effect));
    else
        r.effects.remove(kind.toUpper());
}

bool CZQProcess::HasDocumentEffect(const QString& kind) { return bool(effectOf(kind).moves); }

bool CZQProcess::DocumentMoves(const QString& kind, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    moves.clear();
    const ZQDocumentEffect e = effectOf(kind);
    CQDataSource* db = ds();
    if (!e.moves || !db)
        return false;
    if (!e.moves(*db, docNo, moves))
        return false;
    for (const ZQBalanceMove& m : std::as_const(moves))
        if (!ZQIsIdentifier(m.table) || !ZQIsIdentifier(m.keyColumn) || !ZQIsIdentifier(m.column))
            return false;
    return true;
}

int CZQProcess::ProcessDocument(const QString& kind, const QString& docNo, int sign)
{
    m_error.clear();
    m_short = false;
    if (sign != 1 && sign != -1 && sign != -2)
        return Fail(ZQRes(QStringLiteral("ENGINE_BAD_SIGN_UNDO")));
    const ZQDocumentEffect e = effectOf(kind);
    if (!e.moves) {
        m_error = ZQRes(QStringLiteral("ENGINE_NO_EFFECT")).arg(kind);
        return kZQProcessNotAvailable;
    }
    const int rc = Run([&](CQDataSource& d) {
        QList<ZQBalanceMove> moves;
        if (!DocumentMoves(kind, docNo, moves)) {
            m_error = ZQRes(QStringLiteral("ENGINE_EFFECT_UNREADABLE")).arg(kind, docNo);
            return false;
        }
        // One order for every caller (the document road's too); the figures
        // the moves change come with the locking read.
        QList<ZQRowLock> rows;
        QHash<QString, QStringList> moved; // by table and key column: the columns moved
        for (const ZQBalanceMove& m : std::as_const(moves)) {
            rows.append({m.table, m.keyColumn, m.key});
            QStringList& c = moved[m.table.toLower() + QLatin1Char('|') + m.keyColumn.toLower()];
            if (!c.contains(m.column))
                c << m.column;
        }
        const auto columns = [&](const QString& table, const QString& keyColumn) {
            return moved.value(table.toLower() + QLatin1Char('|') + keyColumn.toLower());
        };
        const auto read = [&](const QString& table, const QString& keyColumn, CQRowset& row) {
            const QStringList c = columns(table, keyColumn);
            Known& k = m_known[KnownKey(table, keyColumn, row.GetFieldValue(1))];
            if (++k.rows == 1) {
                k.columns = c;
                for (int i = 0; i < c.size(); ++i)
                    k.values << row.GetFieldValueDouble(i + 2);
            }
        };
        if (!ZQLockRowSetReading(d, rows, columns, read))
            return false;
        const double direction = sign > 0 ? 1.0 : -1.0;
        // Moves of one row that follow each other (a customer's debt and the
        // credit it uses up) are read and written together; a take alone.
        for (qsizetype i = 0; i < moves.size();) {
            const ZQBalanceMove& m = moves.at(i);
            const Balance b{m.table, m.keyColumn, m.column};
            const double delta = direction * m.amount;
            if (m.floor) {
                // A take is read under the lock above, after this document's earlier moves.
                if ((sign > 0 && !Covers(d, b, m.key, 0.0, delta)) || !AddToBalance(b, m.key, delta))
                    return false;
                ++i;
                continue;
            }
            QList<QPair<QString, double>> row{{m.column, delta}};
            qsizetype next = i + 1;
            for (; next < moves.size(); ++next) {
                const ZQBalanceMove& n = moves.at(next);
                if (n.floor || n.table != m.table || n.keyColumn != m.keyColumn || n.key != m.key)
                    break;
                row.append({n.column, direction * n.amount});
            }
            if (!AddToBalances(m.table, m.keyColumn, row, m.key))
                return false;
            i = next;
        }
        if (sign == -2 && e.clearResidual && !e.clearResidual(d, docNo))
            return false;
        return true;
    });
    return rc != kZQProcessOk && m_short ? kZQProcessShort : rc;
}
