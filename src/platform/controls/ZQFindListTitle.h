#pragma once
// The title a find list shows.

#include <QString>

// The find settings' title in the user's language (a "KEY$text" caption
// resolved), or the plain find-list title when the settings give none.
QString ZQFindListTitle(const QString& title);
