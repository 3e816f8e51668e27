#pragma once
// What the data layer keeps of one data source besides its engine: the rows
// held for its next statement, the statements it sent, what it learnt of its
// schema. Owned by the data source itself, made with it and gone with it, so
// that a data source that lives as long as the program (a static one) never
// outlives what it keeps. Internal to the data-access layer; read and written
// under the layer's locks.

#include "ZQHeldRows.h"
#include "zq_dataaccess_export.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

struct ZQ_DATAACCESS_EXPORT ZQHeldRowsOf {
    QString head; // "INSERT INTO t (a, b) VALUES "
    QString row;  // "(?, ?)"
    QString table; // t, lower case
    QList<QVariantList> rows; // each row's values, as the writer gave them
    qsizetype values = 0;
};

// The rows held for the next statement, the statements sent (and, while it
// logs, their texts and times), and whether the open unit of work created,
// altered or dropped something (what was learnt of the schema since goes
// when the unit rolls back).
struct ZQ_DATAACCESS_EXPORT ZQTraffic {
    ZQHeldRowsOf held;
    // On a server, the rows held of the statements before, each of another
    // table: sent in one statement with held.
    QList<ZQHeldRowsOf> heldBefore;
    long statements = 0;
    long roundTrips = 0; // of them, those waited on (ZQRoundTripCount)
    // Of the statements waiting for the next one, some besides held rows:
    // their failure is told, so they go alone before a statement whose
    // failure its caller handles itself (errors not reported).
    bool aheadTold = false;
    bool unitChangedSchema = false;
    // The temporary tables the connection made for itself (lower-case names).
    QSet<QString> ownTables;
    bool logging = false;
    QList<ZQLoggedStatement> log; // while logging
    // While a ZQCompanySettingsRead lives: the settings of the company read
    // (by lower-case column name; a column the table lacks holds no value),
    // until a statement writes them. The columns asked for while one lived
    // are remembered, to be read together in the next.
    int settingsReads = 0;
    // The statements that wrote each table (by lower-case name), and those
    // that changed the schema (ZQTableWrites).
    QHash<QString, quint64> tableWrites;
    quint64 schemaWrites = 0;
    // The connection the data source holds (ZQConnectionNumber); 0: none.
    quint64 connection = 0;
    bool settingsKnown = false, settingsWritten = false;
    QHash<QString, std::optional<int>> settings;
    QStringList settingsAsked;
};

// What the schema questions of ZQDialect learnt on the connection.
struct ZQ_DATAACCESS_EXPORT ZQSchemaAnswers {
    QHash<QString, bool> tables;          // by lower-case name
    QHash<QString, QStringList> columns;  // by lower-case name
    QHash<QString, QStringList> rowKeys;  // by lower-case name
    QHash<QString, QStringList> numbers;  // number columns, by lower-case name
    QHash<QString, QStringList> texts;    // columns of a text index, by lower-case name
    QHash<QString, bool> indexes;         // by lower-case name
    int textByCode = -1;                  // TextOrderByCode, -1 until asked
    qint64 version = -1;                  // the file database's schema counter when learnt
    quint64 unit = 0;                     // the unit of work the counter was last read in (0: none)
};

// The rows the open unit of work locked at its own level (ZQUnitLocks.h):
// "table|column|key", lower-case names; of the unit numbered unit.
struct ZQ_DATAACCESS_EXPORT ZQUnitLockRows {
    quint64 unit = 0;
    QSet<QString> rows;
};

struct ZQ_DATAACCESS_EXPORT ZQSourceState {
    ZQTraffic traffic;
    ZQSchemaAnswers answers;
    ZQUnitLockRows locks;
};
