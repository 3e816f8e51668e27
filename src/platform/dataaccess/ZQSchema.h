#pragma once
// Company database schema: each module's DDL, applied in module order.
//
// A module's schema.sql is portable DDL: unquoted names, TEXT, INTEGER and
// DOUBLE PRECISION columns, dates as text. Three placeholders stand for shared
// definitions:
//   @IDENTITY@     an integer key the database numbers itself
//   @DOC_STATUS@   the status columns every document table shares
//   @LINE_STATUS@  the status columns every document line table shares
// Two statement forms are the applier's own:
//   CREATE TEXT INDEX ON t (c1, c2, ...)
// the index that serves the search for a text anywhere in those text columns
// (ZQDialect::TextIndexName), made for each engine; on the file database the
// table must have RowOrder as its integer primary key, on the server the
// company goes without it where the trigram extension cannot be made.
// and
//   CREATE LEAVING ROW TRIGGER name ON t (c1, c2, ...) WHEN condition DO statement
// the database's own record of rows that leave: after a row of t is deleted,
// or updated in one of the columns listed, where the condition over the row
// as it was holds (OLD.c), the one statement runs (ZQDialect::LeavingRowTriggerStatements).
// Applying is idempotent: tables that exist get only their missing columns,
// indexes are created when missing, and a module whose text has not changed
// since it was last applied is skipped.
//
// What adding columns cannot do (a unique key over rows already stored, a
// column of another type, rows moved between tables) a module does by numbered
// migrations: each runs once, after the module's schema, in number order and
// module order, and is recorded in ZQSchemaMigration of the company database.
// A migration is portable SQL; one statement form is the applier's own, since
// the file database cannot change a column's type in place:
//   ALTER TABLE t ALTER COLUMN c TYPE type [USING expression]
// (on the file database the table is rebuilt with its rows and indexes; the
// expression, when given, makes the new value from the row's columns). A
// second is
//   RECOUNT name
// the recount a module registered under that name (ZQRegisterSchemaRecount):
// a figure kept of rows that only the module's own rule counts, so that an
// upgrade counts it by the very rule the module's saves use. Where no module
// of the program registered it, the migration is left to a program that has:
// it is neither run nor recorded.

#include <QString>
#include <QStringList>
#include <vector>

#include "zq_dataaccess_export.h"

class CQDataSource;

struct ZQ_DATAACCESS_EXPORT ZQMigration {
    int number = 0; // from 1, in the order they run
    QString name;   // what it does, e.g. "unique-document-numbers"
    QString script;
};

struct ZQ_DATAACCESS_EXPORT ZQSchemaModule {
    QString name;   // the module folder, e.g. "forms"
    QString script; // its schema.sql
    // Recorded under the entry's name. The program gives each module's
    // migrations an entry of their own, without script, after the module's
    // schema files ("<module>_migrations").
    std::vector<ZQMigration> migrations = {};
};

// What "RECOUNT name" of a migration runs: false, with the reason in error,
// fails the migration.
using ZQSchemaRecount = bool (*)(CQDataSource& ds, QString* error);
ZQ_DATAACCESS_EXPORT void ZQRegisterSchemaRecount(const QString& name, ZQSchemaRecount recount);

// The shared column definitions the placeholders stand for.
ZQ_DATAACCESS_EXPORT QString ZQDocStatusColumns();
ZQ_DATAACCESS_EXPORT QString ZQLineStatusColumns();
// The script with its placeholders replaced for the data source's engine.
ZQ_DATAACCESS_EXPORT QString ZQExpandSchema(const QString& script, const CQDataSource& ds);

// Applies the modules in the order given, in one unit of work. False (and
// nothing changed) when a statement fails; the message goes to error.
ZQ_DATAACCESS_EXPORT bool ZQApplySchema(CQDataSource& ds, const std::vector<ZQSchemaModule>& modules, QString* error = nullptr);

// Whether the database holds the modules as given, and every migration of
// theirs: only read, so that it may be asked without the right to change the
// database. False when the database's record of its schema cannot be read.
ZQ_DATAACCESS_EXPORT bool ZQSchemaIsCurrent(CQDataSource& ds, const std::vector<ZQSchemaModule>& modules);

// Every module's schema of the program, in module order (linked from zq_schema).
ZQ_DATAACCESS_EXPORT const std::vector<ZQSchemaModule>& ZQCompanySchemaModules();
// Applies them all to a company database.
ZQ_DATAACCESS_EXPORT bool ZQApplyCompanySchema(CQDataSource& ds, QString* error = nullptr);

// Every text index of a file database merged whole (on a server, nothing to
// do). An index built from rows already stored, or fed many rows by one unit
// of work (a bulk import, the sample company), is left in large parts still
// being merged, and every row added after it carries on that merge (some
// 2.4 M instructions a row over 100,000 rows, where a merged index takes
// 0.25 M): bulk work ends with it. The migrations' "MERGE TEXT INDEXES".
ZQ_DATAACCESS_EXPORT bool ZQMergeTextIndexes(CQDataSource& ds, QString* error = nullptr);
