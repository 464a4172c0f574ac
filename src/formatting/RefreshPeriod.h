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

}  // namespace Globals
