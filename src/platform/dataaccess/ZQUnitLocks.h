#pragma once
// The rows a unit of work has locked for itself at its own level (not inside
// an inner level, a step whose own failure is told apart from the unit's):
// they stay locked until the unit ends, so that a step of the unit that
// would lock them again and read what it read before under the lock once
// more need do neither.

#include <QString>
#include <QStringList>

#include "zq_dataaccess_export.h"

class CQDataSource;

// The rows of the table whose key column holds the keys were locked (SELECT
// ... FOR UPDATE) by the open unit of work: remembered while it lasts, where
// they were locked at its own level.
ZQ_DATAACCESS_EXPORT void ZQNoteUnitLocks(CQDataSource& ds, const QString& table, const QString& keyColumn,
                                          const QStringList& keys);
// True when the open unit of work holds the locks of all those rows.
ZQ_DATAACCESS_EXPORT bool ZQUnitHoldsLocks(const CQDataSource& ds, const QString& table, const QString& keyColumn,
                                           const QStringList& keys);
