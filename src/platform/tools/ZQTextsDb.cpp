/*
 * Brings the SQLite texts table in line with the shipped texts and then loads it into ZQTexts. A
 * checksum kept in ZQResInfo decides whether the table has to be rewritten. Rows and checksum are
 * written in one unit of work, so that they are committed together.
 */
#include "ZQTextsDb.h"
#include "ZQDataAccess.h"
#include "ZQSchema.h"
#include "ZQTexts.h"

bool ZQSyncTextsDb(const QString& path, QString* error)
{
    CQDataSource ds;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = path;
    p.create = true;
    if (!ds.Connect(p)) {
        if (error)
            *error = ds.GetLastError();
        return false;
    }
    if (!ZQApplySchema(ds,
                       {{QStringLiteral("texts"),
                         QStringLiteral("CREATE TABLE ZQRes (ResKey TEXT PRIMARY KEY, Thai TEXT, English TEXT);"
                                        "CREATE TABLE ZQResInfo (Name TEXT PRIMARY KEY, Value TEXT)")}},
                       error))
        return false;
    ZQTexts& texts = ZQTexts::Instance();
    CQRowset rs(ds);
    // A new database has no such row, so current is false and the table gets filled. Columns are
    // counted from 1.
    const bool current = rs.Open(QStringLiteral("SELECT Value FROM ZQResInfo WHERE Name = 'ShippedChecksum'"))
        && rs.GetRecordCount() > 0 && rs.GetFieldValue(1) == texts.ShippedChecksum();
    if (!current) {
        CQUnitOfWork uow(ds);
        // Emptied first, so that keys no longer shipped disappear and the inserts meet no existing
        // ResKey.
        ds.Execute(QStringLiteral("DELETE FROM ZQRes"));
        const auto& all = texts.All();
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            ds.Execute(QStringLiteral("INSERT INTO ZQRes (ResKey, Thai, English) VALUES (?, ?, ?)"),
                       {it.key(), it.value().first, it.value().second});
        ds.Execute(QStringLiteral("DELETE FROM ZQResInfo WHERE Name = 'ShippedChecksum'"));
        ds.Execute(QStringLiteral("INSERT INTO ZQResInfo (Name, Value) VALUES ('ShippedChecksum', ?)"),
                   {texts.ShippedChecksum()});
        if (!uow.Commit()) {
            if (error)
                *error = ds.GetLastError();
            return false;
        }
    }
    if (!rs.Open(QStringLiteral("SELECT ResKey, Thai, English FROM ZQRes")))
        return false;
    // The first row is read before FetchRow() moves on, so an empty result has to be kept out of
    // the loop.
    if (rs.GetRecordCount() > 0)
        do
            texts.Set(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3));
        while (rs.FetchRow());
    return true;
}
