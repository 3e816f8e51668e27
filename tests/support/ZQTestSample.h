#pragma once
// The shipped sample database in a test's folder, as ZQEnsureExampleData
// makes it there, but copied from the one this test program made for the
// build: making it applies the whole company schema, seconds a test. (A test
// of the making itself calls ZQEnsureExampleData on its own folder.)

#include "ZQSampleData.h"
#include "ZQTestMadeOnce.h"

inline QString ZQTestExampleData(const QString& folder, QString* error = nullptr)
{
    if (!ZQTestCopyMadeOnce(QStringLiteral("example"), ZQEnsureExampleData, ZQExampleDataPath(folder), error))
        return QString();
    return ZQEnsureExampleData(folder, error);
}
