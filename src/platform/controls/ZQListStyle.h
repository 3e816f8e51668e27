#pragma once
// The program's widget style: the desktop's own, except that a drop-down
// list opens below its field (above it where the screen has no room below),
// as in the desktop's other programs, never over the field with the current
// entry where the field was: a click where the list stood last time would
// otherwise pick another entry.

#include "zq_controls_export.h"

// Puts the style on the running application once; later calls, and a program
// without widgets, change nothing.
ZQ_CONTROLS_EXPORT void ZQInstallListStyle();
