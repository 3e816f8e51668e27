#pragma once
// Users, their options and their rights per menu command, as the rights form,
// the user list and the approval prompts keep them in the local users database
// (ZQUSER, UserAuthorization). Every change runs in one unit of work.

#include <QList>
#include <QString>
#include <QStringList>

#include "zq_settings_export.h"

class CQDataSource;

// One line of the user options page: the ZQUSER column and the text key.
struct ZQ_SETTINGS_EXPORT ZQUserOptionLine {
    const char* column;
    const char* key;
};
// The 24 lines of the options page, in page order.
ZQ_SETTINGS_EXPORT const QList<ZQUserOptionLine>& ZQUserOptionLines();
// The columns a copy of security carries (ZQOption1..21 and the nine flags).
ZQ_SETTINGS_EXPORT QStringList ZQCopiedUserColumns();

// One item of the main menu as the rights page lists it.
struct ZQ_SETTINGS_EXPORT ZQMenuLine {
    QString key;        // text key of the item
    unsigned command = 0; // 0 for a submenu
    int level = 1;      // 1 to 3
};
// The top-level submenus of the main menu (their text keys, in menu order).
ZQ_SETTINGS_EXPORT QStringList ZQMainMenuTops();
// The items under a top-level submenu, walked depth first, three levels deep;
// submenus without items are left out.
ZQ_SETTINGS_EXPORT QList<ZQMenuLine> ZQMainMenuLines(const QString& topKey);

// True when the user is marked as administrator (ZQUSER.IsAdmin = 1).
ZQ_SETTINGS_EXPORT bool ZQIsUserAdmin(CQDataSource& users, const QString& userCode);
// True when the user has a ZQUSER row.
ZQ_SETTINGS_EXPORT bool ZQUserExists(CQDataSource& users, const QString& userCode);

// Approval codes are kept as salted hashes. A code stored in clear by an older
// installation is accepted once and then replaced by its hash; an empty code
// never passes.
ZQ_SETTINGS_EXPORT bool ZQCheckApprovalCode(CQDataSource& users, const QString& userCode, const QString& typed);
// The stored form of a new approval code (empty for none).
ZQ_SETTINGS_EXPORT QString ZQApprovalCodeToStore(const QString& code);
// True when the user has an approval code.
ZQ_SETTINGS_EXPORT bool ZQHasApprovalCode(CQDataSource& users, const QString& userCode);

// Why a copy of security was refused.
enum class ZQCopyResult { Copied, SameUser, UnknownSource, UnknownTarget, Failed };
// Copies the options and every rights row of one user onto another, in one
// unit of work; refuses a copy onto the source itself and unknown users.
ZQ_SETTINGS_EXPORT ZQCopyResult ZQCopyUserSecurity(CQDataSource& users, const QString& source, const QString& target);

// The base name of a file named by the database, so that it stays in its folder.
ZQ_SETTINGS_EXPORT QString ZQBaseFileName(const QString& name);
