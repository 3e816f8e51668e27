#pragma once
// Change of the database owner's password: asks the new password twice
// through the UI gateway and sets it for the login of the data source. Only a
// database server has logins; on the file database the user is told so.

#include <QString>

#include "zq_tools_export.h"

class CQDataSource;

namespace VxAdmintool {
// uid: the login (the data source's own when empty); newPassword: set without
// asking when not empty. Nonzero when the password was changed. The password
// is never logged or shown, not even in a failure message.
ZQ_TOOLS_EXPORT int ChangeOwnerPassword(const QString& uid, CQDataSource& ds, const QString& newPassword = QString());
// The statement that sets a login's password, every part quoted.
ZQ_TOOLS_EXPORT QString OwnerPasswordStatement(const QString& role, const QString& password);
} // namespace VxAdmintool
