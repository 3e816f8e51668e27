#pragma once
// A caller's one-row read that takes the company's settings with it.

#include "ZQDataAccess.h"

// Opens the caller's read of one row and takes with it, in the same
// statement, the settings a ZQCompanySettingsRead would read first (those
// asked for while an earlier one lived, none known yet): they are kept as
// that read keeps them, and the caller's columns come first, numbered as in
// its statement. Outside a live settings read, or with none to take, the
// statement alone. Where the caller's read finds no row the settings are
// read when asked, as before. False when the statement failed.
ZQ_DATAACCESS_EXPORT bool ZQOpenWithCompanySettings(CQDataSource& ds, CQRowset& rs, const QString& sql, const QVariantList& params);
