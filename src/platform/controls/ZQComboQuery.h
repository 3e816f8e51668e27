#pragma once
// The code lists of grid cells and field edits: a statement, an optional
// extra condition, and a column spec "caption,field,width^caption,field,width"
// naming the columns shown (a field "X" names none).

#include <QString>
#include <QStringList>
#include <vector>

#include "zq_controls_export.h"

class CQDataSource;

struct ZQ_CONTROLS_EXPORT ZQComboColumn {
    QString caption;
    QString field;
    int width = 80;
};
// Parses a column spec; an empty spec gives no columns.
ZQ_CONTROLS_EXPORT std::vector<ZQComboColumn> ZQParseComboSpec(const QString& spec);

struct ZQ_CONTROLS_EXPORT ZQComboEntry {
    QString code;        // the value the list stands for
    QString display;     // the shown columns joined
    QStringList columns; // the shown columns' values
};

// Adds a condition to a statement: after its WHERE with AND, or as a new
// WHERE, before any GROUP BY, ORDER BY or LIMIT. A leading "AND" or "WHERE"
// of the condition is dropped; an empty condition changes nothing.
ZQ_CONTROLS_EXPORT QString ZQAddCondition(const QString& sql, const QString& condition);

// Runs the statement (with the condition) and gives one entry per row. The
// code is the key field's column (its part after a '.'), else the column list's
// first field, else "Code"; without a column list the columns "Code" and "Name" are
// shown when the rows have them. At most maxRows rows are read.
ZQ_CONTROLS_EXPORT std::vector<ZQComboEntry> ZQLoadComboEntries(CQDataSource& ds, const QString& sql, const QString& condition,
                                             const QString& spec, const QString& keyField = QString(),
                                             int maxRows = 5000);
