#pragma once
// The texts database "ZQResData.db": filled from the shipped texts on first
// start and refreshed whenever the shipped texts change; the program reads its
// texts from it.

#include <QString>

#include "zq_tools_export.h"

// Opens (creating when missing) the texts database at path, refreshes it from
// the shipped texts when they changed, and loads it into ZQTexts. False with
// the reason in error; the shipped texts stay in use then.
ZQ_TOOLS_EXPORT bool ZQSyncTextsDb(const QString& path, QString* error = nullptr);
