#pragma once
// A company database for the shared document functions (ZQCompanyTest), with
// the few tables of other modules they read, when those modules have not
// created them.

#include "ZQCompanyTest.h"
#include "ZQDocSettings.h"
#include "ZQUi.h"

class DocFunctionsTest : public ZQCompanyTest {
protected:
    void SetUp() override
    {
        ZQCompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ensure(QStringLiteral("ZQPeriod"), QStringLiteral("CREATE TABLE ZQPeriod (PeriodNo INTEGER, StartDate TEXT, StopDate TEXT, Status INTEGER)"));
        ensure(QStringLiteral("ZQGLFormat"), QStringLiteral("CREATE TABLE ZQGLFormat (Code TEXT, GLBookCode TEXT, FormatGroup INTEGER, IsDefault INTEGER)"));
        ensure(QStringLiteral("ZQConfigurations"), QStringLiteral("CREATE TABLE ZQConfigurations (LastProcess TEXT)"));
        ensure(QStringLiteral("ZQItemUnit"), QStringLiteral("CREATE TABLE ZQItemUnit (Code TEXT, Name TEXT)"));
        ensure(QStringLiteral("ZQGLPostque"), QStringLiteral("CREATE TABLE ZQGLPostque (DocNo TEXT)"));
    }

    ZQDocSettings settings;
};
