#pragma once
// The title a find list shows.

#include <QString>

#if __has_include("zq_controls_export.h")
#include "zq_controls_export.h"
#else
#define ZQ_CONTROLS_EXPORT
#endif

// The find settings' title in the user's language (a "KEY$text" caption
// resolved), or the plain find-list title when the settings give none.
ZQ_CONTROLS_EXPORT QString ZQFindListTitle(const QString& title);
