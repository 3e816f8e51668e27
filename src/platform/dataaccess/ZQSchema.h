#pragma once
// Company database schema: each module's DDL, applied in module order.
//
// A module's schema.sql is portable DDL: unquoted names, TEXT, INTEGER and
// DOUBLE PRECISION columns, dates as text. Three placeholders stand for shared
// definitions:
//   @IDENTITY@     an integer key the database numbers itself
//   @DOC_STATUS@   the status columns every document table shares
//   @LINE_STATUS@  the status columns every document line table shares
// Applying is idempotent: tables that exist get only their missing columns,
// indexes are created when missing, and a module whose text has not changed
// since it was last applied is skipped.

#include <QString>
#include <QStringList>
#include <vector>

class CQDataSource;

struct ZQSchemaModule {
    QString name;   // the module folder, e.g. "forms"
    QString script; // its schema.sql
};

// The shared column definitions the placeholders stand for.
QString ZQDocStatusColumns();
QString ZQLineStatusColumns();
// The script with its placeholders replaced for the data source's engine.
QString ZQExpandSchema(const QString& script, const CQDataSource& ds);

// Applies the modules in the order given, in one unit of work. False (and
// nothing changed) when a statement fails; the message goes to error.
bool ZQApplySchema(CQDataSource& ds, const std::vector<ZQSchemaModule>& modules, QString* error = nullptr);

// Every module's schema of the program, in module order (linked from zq_schema).
const std::vector<ZQSchemaModule>& ZQCompanySchemaModules();
// Applies them all to a company database.
bool ZQApplyCompanySchema(CQDataSource& ds, QString* error = nullptr);
