#pragma once
// The company tools of the settings run as a user runs them: the shipped
// texts, the test's database as the company's, and statements the test
// needs run (a failed one fails the test).

#include "CZQSWinApp.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"

class SettingsToolTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().LoadShipped();
        ZQApp().SetCompanyDataSource(&db());
    }
    void TearDown() override
    {
        ZQApp().SetCompanyDataSource(nullptr);
        ZQDbTest::TearDown();
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    double num(const QString& sql) { return scalar(sql).toDouble(); }
};
