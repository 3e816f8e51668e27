#pragma once
// Copying rows of a template database into the company database without
// doubling what the company has: a row whose key the company table holds
// already is left out.

#include <QSet>
#include <QStringList>
#include <memory>

#include "zq_ledger_export.h"

class CQDataSource;
class QWidget;

// The template database the user chooses; none when the choice was cancelled
// or the file did not open (which is said).
ZQ_LEDGER_EXPORT std::unique_ptr<CQDataSource> ZQChooseTemplateDatabase(QWidget* parent);

// Copies the rows of a template table into a company table (the named
// columns of both), leaving out those whose key (the key columns' texts) the
// company table holds and those whose key is in skip. With a unique key, a
// key that comes twice in the template is copied once. Runs inside the
// caller's unit of work; false when a statement failed.
ZQ_LEDGER_EXPORT bool ZQCopyNewTemplateRows(CQDataSource& from, const QString& fromTable, CQDataSource& to, const QString& toTable,
                           const QStringList& columns, const QStringList& keyColumns, const QSet<QString>& skip,
                           bool uniqueKey, long& count);
// The texts of the key columns of the company table's rows, as the copy compares them.
ZQ_LEDGER_EXPORT QSet<QString> ZQTemplateKeys(CQDataSource& ds, const QString& table, const QStringList& keyColumns, bool* ok = nullptr);
