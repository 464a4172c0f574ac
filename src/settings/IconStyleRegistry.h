#pragma once

#include <memory>
#include <vector>

class ClockIcon;
class CalendarIcon;

// The clock and calendar icon styles, filled once by App at start-up and read by the
// settings views, which turn stored style numbers into style objects. Held here rather than
// in App so that the settings model needs no App and tests can fill it directly.
struct IconStyleRegistry {
    std::vector<std::shared_ptr<ClockIcon>> clockIcons;        // style number n at n - 1
    std::vector<std::shared_ptr<CalendarIcon>> calendarIcons;  // style number n at n - 1

    static IconStyleRegistry& instance();
};
