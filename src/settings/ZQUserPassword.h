#pragma once
// A user's log-on password. On a file company the users database keeps a salted
// hash of it (ZQUSER.PasswordHash), which the log-on checks; on a database server
// the password is the login role's own, changed on the server. The password is
// never written in clear, logged or shown, not even in a failure.

#include <QString>

#include "zq_settings_export.h"

class CQDataSource;

// True when the company is reached through a database server, whose logins hold
// the passwords.
ZQ_SETTINGS_EXPORT bool ZQLogonOnServer();
// True when the password is the user's present log-on password.
ZQ_SETTINGS_EXPORT bool ZQCheckLogonPassword(const QString& userCode, const QString& password);
// Sets the user's log-on password; false with the reason in *error (never the
// password) when it could not be set.
ZQ_SETTINGS_EXPORT bool ZQSetLogonPassword(const QString& userCode, const QString& password, QString* error = nullptr);
