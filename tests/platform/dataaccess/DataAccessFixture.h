/*
 * Applies kLines as the module "test" on the base fixture's database before each test and only
 * then starts gathering reported messages in errors, which tests may read or clear; TearDown stops
 * the gathering before the base class's own teardown.
 */
#pragma once
// The data layer's tests' fixture: a database of one module of test tables,
// on each engine, with the failures the layer reports collected.

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQHeldRows.h"
#include "ZQMoney.h"
#include "ZQNumberBounds.h"
#include "ZQSchema.h"
#include "ZQSql.h"
#include "ZQTestDb.h"

#include <QFile>
#include <QMap>
#include <algorithm>
#include <atomic>
#include <QThread>
#include <cmath>
#include <functional>
#include <limits>


namespace zqdataaccesstest {

inline const char* const kLines =
    "CREATE TABLE ZQTestDoc (DocNo TEXT PRIMARY KEY, DocDate TEXT, ArCode TEXT, Amount DOUBLE PRECISION, "
    "Remark TEXT, @DOC_STATUS@);"
    "CREATE TABLE ZQTestDocSub (DocNo TEXT, ItemCode TEXT, Qty DOUBLE PRECISION, Price DOUBLE PRECISION, "
    "@LINE_STATUS@);"
    "CREATE INDEX ZQTestDocSub_DocNo ON ZQTestDocSub (DocNo)";

class DataAccess : public ZQDbTest {
protected:
    bool WithCompanySchema() const override { return false; }
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this keeps
        // the schema from being applied after it.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString err;
        ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("test"), QString::fromLatin1(kLines)}}, &err))
            << err.toStdString();
        errors.clear();
        ZQSetDbErrorHandler([this](const QString& m) { errors << m; });
    }
    void TearDown() override
    {
        // The handler holds this, so it must go before the fixture does; a later report would
        // write into a destroyed list.
        ZQSetDbErrorHandler(nullptr);
        ZQDbTest::TearDown();
    }
    QStringList errors;
};

} // namespace zqdataaccesstest
