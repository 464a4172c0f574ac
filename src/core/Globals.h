#pragma once

#include <cstdint>

namespace Globals {

// Refresh units of the status elements and the tool tip (0..5), and the stored update
// frequencies (5..8) that share the numbering.
enum RefreshPeriod : int32_t {
    everySecond = 0,
    everyMinute = 1,
    everyFiveMinutes = 2,
    everyHour = 3,
    everyHalfDay = 4,
    everyDay = 5,
    everyWeek = 6,
    atStartOnly = 7,
    never = 8,
};

// Stored calendar-window level; kept in the settings, applied by no window.
enum WindowFloatLevel : int32_t {
    onDesktop = 0,
    aboveDesktop = 1,
    normal = 2,
    aboveWindows = 3,
    aboveAll = 4,
};

}  // namespace Globals
