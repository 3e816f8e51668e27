#pragma once
// For a test of what the user is told of the database's failures: while it
// lives, English texts and the program's own handler of the data layer's
// reports (through the UI gateway); the texts and no handler again after.
// Header only: for the test programs that link the framework.

#include "ZQDbFaultText.h"
#include "ZQTexts.h"

class ZQTestDbReports {
public:
    ZQTestDbReports() : m_mode(ZQTexts::Instance().ResMode())
    {
        ZQTexts::Instance().SetResMode(1);
        ZQInstallDbErrorReport();
    }
    ~ZQTestDbReports()
    {
        ZQSetDbErrorHandler(nullptr);
        ZQTexts::Instance().SetResMode(m_mode);
    }
    ZQTestDbReports(const ZQTestDbReports&) = delete;
    ZQTestDbReports& operator=(const ZQTestDbReports&) = delete;

private:
    int m_mode;
};
