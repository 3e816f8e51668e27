/*
 * Copies rows from a template database into the company database, leaving out those the target
 * already has. Both sides are reduced to one joined text per row by the same key function, and the
 * copy inserts only rows whose text is not in the set. The functions commit nothing themselves, so
 * rows inserted before a failure stay until the caller rolls back.
 */
#include "ZQLedgerTemplates.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {
QString rowKey(CQRowset& rs, const QStringList& keyColumns)
{
    QStringList parts;
    for (const QString& c : keyColumns)
        parts << rs.GetFieldValue(c).trimmed();
    // The separator keeps neighbouring values apart: "A" with "BC" must not give the same key as
    // "AB" with "C".
    return parts.join(QChar(0x1f));
}
} // namespace

QSet<QString> ZQTemplateKeys(CQDataSource& ds, const QString& table, const QStringList& keyColumns, bool* ok)
{
    QSet<QString> keys;
    CQRowset rs(ds);
    const bool open = rs.Open(QStringLiteral("SELECT %1 FROM %2").arg(keyColumns.join(QStringLiteral(", ")), table));
    if (ok)
        *ok = open;
    for (; open && !rs.IsEOF(); rs.FetchRow())
        keys.insert(rowKey(rs, keyColumns));
    return keys;
}

bool ZQCopyNewTemplateRows(CQDataSource& from, const QString& fromTable, CQDataSource& to, const QString& toTable,
                           const QStringList& columns, const QStringList& keyColumns, const QSet<QString>& skip,
                           bool uniqueKey, long& count)
{
    bool ok = false;
    // An unreadable target stops the copy, because an empty set would let every template row
    // through as new.
    QSet<QString> have = ZQTemplateKeys(to, toTable, keyColumns, &ok) + skip;
    if (!ok)
        return false;
    const QString list = columns.join(QStringLiteral(", "));
    CQRowset rs(from);
    TRACEERR_OFF;
    const bool open = rs.Open(QStringLiteral("SELECT %1 FROM %2").arg(list, fromTable));
    TRACEERR_ON;
    if (!open)
        return false;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(toTable, list, marks.join(QStringLiteral(", ")));
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString key = rowKey(rs, keyColumns);
        if (have.contains(key))
            continue;
        QVariantList values;
        for (int i = 1; i <= columns.size(); ++i)
            values << rs.GetFieldValueEx(i);
        if (to.Execute(insert, values) != 1)
            return false;
        // Without a unique key the set does not grow, so two template rows with key A are both
        // copied when the company has no A.
        if (uniqueKey)
            have.insert(key);
        // The count is added to, never reset, so one counter can run over several tables; the
        // caller sets its start.
        ++count;
    }
    return true;
}

std::unique_ptr<CQDataSource> ZQChooseTemplateDatabase(QWidget* parent)
{
    const QString path = XGetOpenFileName(parent, ZQRes(QStringLiteral("SELECT_FILE_SAMPLE")),
                                          QStringLiteral("Sample database (*.db)"), QString(), 0);
    if (path.isEmpty())
        return nullptr;
    return OpenSampleDataSource(path, ZQApp().GetDataFolder());
}
