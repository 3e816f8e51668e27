#pragma once
// A company database for the shared document functions, with helpers to put
// rows in and the few tables of other modules they read, when those modules
// have not created them.

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDocSettings.h"
#include "ZQTestDb.h"
#include "ZQUi.h"

#include <QVariantMap>

// Text that breaks statements built by pasting: quotes, a statement end, a
// comment and LIKE wildcards.
inline const QString kHostile = QStringLiteral("O'Bri\"en'; DROP TABLE ZQItem; --%_");

class DocFunctionsTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ensure(QStringLiteral("ZQPeriod"), QStringLiteral("CREATE TABLE ZQPeriod (PeriodNo INTEGER, StartDate TEXT, StopDate TEXT, Status INTEGER)"));
        ensure(QStringLiteral("ZQGLFormat"), QStringLiteral("CREATE TABLE ZQGLFormat (Code TEXT, GLBookCode TEXT, FormatGroup INTEGER, IsDefault INTEGER)"));
        ensure(QStringLiteral("ZQConfigurations"), QStringLiteral("CREATE TABLE ZQConfigurations (LastProcess TEXT)"));
        ensure(QStringLiteral("ZQItemUnit"), QStringLiteral("CREATE TABLE ZQItemUnit (Code TEXT, Name TEXT)"));
        ensure(QStringLiteral("ZQGLPostque"), QStringLiteral("CREATE TABLE ZQGLPostque (DocNo TEXT)"));
    }

    void ensure(const QString& table, const QString& ddl)
    {
        if (!db().Dialect().TableExists(db(), table))
            ASSERT_GE(db().Execute(ddl), 0) << ddl.toStdString();
    }

    // Inserts one row; the columns are the map's keys.
    void put(const QString& table, const QVariantMap& values)
    {
        QStringList cols, marks;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(','));
        ASSERT_EQ(db().Execute(sql, params), 1) << sql.toStdString() << " " << db().GetLastError().toStdString();
    }

    double number(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }

    ZQDocSettings settings;
};
