#pragma once
// The pickers are answered by the shared test helpers.
#include "ZQTestPicker.h"
