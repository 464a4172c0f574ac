#pragma once

#include <cstdint>

#include "formatting/RefreshPeriod.h"

namespace Globals {

// Stored calendar-window level; kept in the settings, applied by no window.
enum WindowFloatLevel : int32_t {
    onDesktop = 0,
    aboveDesktop = 1,
    normal = 2,
    aboveWindows = 3,
    aboveAll = 4,
};

}  // namespace Globals
