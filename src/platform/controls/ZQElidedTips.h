#pragma once
// A value cut short in a list or grid cell ("24,72...") shows whole in a tip
// when the pointer rests on it, on every window: installed once for the
// application.

#include "zq_controls_export.h"

ZQ_CONTROLS_EXPORT void ZQInstallElidedTips();
