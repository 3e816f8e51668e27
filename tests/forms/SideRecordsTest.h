#pragma once
// Fixture of the side-record tests: a fresh company database on both engines,
// the context a form would hand to the services, and the few rows of other
// modules' tables the side records touch.

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSideCommon.h"
#include "ZQTestDb.h"

#include <functional>

class SideRecordsDb : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx.ds = &db();
        ctx.UserID = QStringLiteral("CLERK-WITH-A-LONG-CODE");
        ctx.SaleCode = QStringLiteral("S01");
        ensure(QStringLiteral("ZQBankBook"), {"BookNo TEXT", "Name TEXT", "Balance DOUBLE PRECISION DEFAULT 0"});
        ensure(QStringLiteral("ZQPettyCash"), {"Code TEXT", "Name TEXT", "Balance DOUBLE PRECISION DEFAULT 0"});
        ensure(QStringLiteral("ZQARDeposit"), {"DocNo TEXT", "refno TEXT", "BillBalance DOUBLE PRECISION DEFAULT 0"});
        ensure(QStringLiteral("ZQAPDeposit"), {"DocNo TEXT", "BillBalance DOUBLE PRECISION DEFAULT 0"});
        ensure(QStringLiteral("ZQAR"), {"Code TEXT", "ChqOnHand DOUBLE PRECISION DEFAULT 0"});
        ensure(QStringLiteral("ZQAP"), {"Code TEXT", "ChqOnHand DOUBLE PRECISION DEFAULT 0"});
    }

    // Creates a table of another module when the schema has none yet, or adds
    // the columns the test needs.
    void ensure(const QString& table, const QStringList& columns)
    {
        const ZQDialect& d = db().Dialect();
        if (!d.TableExists(db(), table)) {
            ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE %1 (RowOrder %2, %3)")
                                       .arg(table, d.IdentityColumn(), columns.join(QStringLiteral(", ")))),
                      0);
            return;
        }
        for (const QString& c : columns) {
            const QString name = c.section(QLatin1Char(' '), 0, 0);
            if (!d.ColumnExists(db(), table, name))
                ASSERT_GE(db().Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, c)), 0);
        }
    }

    // Runs the work as the save driver does: one unit of work, committed only
    // when the work reported success and nothing inside failed.
    bool inUnit(const std::function<bool()>& work)
    {
        CQUnitOfWork unit(db());
        if (!work()) {
            unit.Rollback();
            return false;
        }
        return unit.Commit();
    }

    double num(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }
    void exec(const QString& sql, const QVariantList& params = {}) { ASSERT_GE(db().Execute(sql, params), 0) << qPrintable(sql); }

    ZQSideContext ctx;
};
