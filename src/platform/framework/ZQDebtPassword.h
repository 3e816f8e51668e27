#pragma once
// The debt password of a user: the second secret that confirms destructive
// actions and approvals. It is kept as a salted hash; an older clear value is
// accepted once and replaced by its hash. An empty password never passes.

#include <QString>

#include "zq_framework_export.h"

class CQDataSource;

// True when the typed debt password matches the user's stored one (the users
// database given, the application's otherwise). A clear stored value that
// matches is replaced by its hash.
ZQ_FRAMEWORK_EXPORT bool ZQCheckDebtPassword(const QString& userCode, const QString& password, CQDataSource* users = nullptr);
