#pragma once
// The user's words for a failure of the database: what happened and what to
// do, in the user's language, followed by what the database itself said.

#include <QString>

#include "ZQDataAccess.h"
#include "zq_framework_export.h"

// report: the data layer's report (the engine's text, then after an empty
// line the statement, which is left out).
ZQ_FRAMEWORK_EXPORT QString ZQDbFaultMessage(ZQDbFault fault, const QString& report);

// Installs the handler that tells the user every reported failure of the
// database through the UI gateway (the program does at its start).
ZQ_FRAMEWORK_EXPORT void ZQInstallDbErrorReport();
