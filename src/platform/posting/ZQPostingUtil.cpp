#include "ZQPostingUtil.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSql.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

QString ZQPostingDate(const QString& text)
{
    static const QRegularExpression ymd(QStringLiteral("^\\s*(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})"));
    static const QRegularExpression dmy(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})"));
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch mt = ymd.match(text);
    if (mt.hasMatch()) {
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
    } else {
        mt = dmy.match(text);
        if (!mt.hasMatch())
            return QString();
        d = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
    }
    if (y > 2400)
        y -= 543;
    const QDate date(y, m, d);
    if (!date.isValid())
        return QString();
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString ZQPostingStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral(":00");
}

bool ZQLockRows(CQDataSource& ds, const QString& table, const QString& keyColumn, QStringList keys,
                const QString& extraWhere, const QVariantList& extraParams)
{
    if (!ds.Dialect().IsPostgreSQL() || keys.isEmpty())
        return true;
    if (!ZQIsIdentifier(table) || !ZQIsIdentifier(keyColumn))
        return false;
    keys.sort();
    keys.removeDuplicates();
    QStringList marks;
    QVariantList params;
    for (const QString& k : std::as_const(keys)) {
        marks << QStringLiteral("?");
        params << k;
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)").arg(keyColumn, table, marks.join(QLatin1Char(',')));
    if (!extraWhere.isEmpty())
        sql += QStringLiteral(" AND ") + extraWhere;
    sql += QStringLiteral(" ORDER BY %1 FOR UPDATE").arg(keyColumn);
    params << extraParams;
    CQRowset rs(&ds);
    return rs.Open(sql, params) != 0;
}

ZQEffect ZQReadEffect(CQDataSource& ds, const QString& kind, const QString& key)
{
    ZQEffect e;
    CQRowset rs(&ds);
    if (rs.Open(QStringLiteral("SELECT TargetKey, Amount FROM ZQProcessEffect WHERE EffectKind = ? AND EffectKey = ?"),
                {kind, key})
        && !rs.IsEOF()) {
        e.found = true;
        e.target = rs.GetFieldValue("TargetKey");
        e.amount = rs.GetFieldValueDouble(QStringLiteral("Amount"));
    }
    return e;
}

bool ZQWriteEffect(CQDataSource& ds, const QString& kind, const QString& key, const QString& target, double amount,
                   const QString& docNo)
{
    if (!ZQDeleteEffect(ds, kind, key))
        return false;
    return ds.Execute(QStringLiteral("INSERT INTO ZQProcessEffect (EffectKind, EffectKey, TargetKey, Amount, DocNo, "
                                     "CreateDateTime) VALUES (?, ?, ?, ?, ?, ?)"),
                      {kind, key, target, amount, docNo, ZQPostingStamp()})
        == 1;
}

bool ZQDeleteEffect(CQDataSource& ds, const QString& kind, const QString& key)
{
    return ds.Execute(QStringLiteral("DELETE FROM ZQProcessEffect WHERE EffectKind = ? AND EffectKey = ?"), {kind, key})
        >= 0;
}

bool ZQRunInTransaction(CQDataSource* db, QString& error, const std::function<bool(CQDataSource&)>& body)
{
    error.clear();
    if (!db || !db->IsConnect()) {
        error = QStringLiteral("no database");
        return false;
    }
    CQTransaction tr(db);
    if (!tr.StartTransaction()) {
        error = db->GetLastError();
        return false;
    }
    if (!body(*db)) {
        if (error.isEmpty())
            error = db->GetLastError();
        tr.Abort();
        return false;
    }
    if (!tr.Commit()) {
        error = db->GetLastError();
        return false;
    }
    return true;
}
