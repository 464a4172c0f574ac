#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class ClockIcon;
class CalendarIcon;

// The clock and calendar icon styles, filled once at start-up (IconStyles::registerAll) and
// read by the clock and calendar items and the preferences window. The settings store a
// style by number, its position here plus one; this turns the numbers into styles and back.
struct IconStyleRegistry {
    std::vector<std::shared_ptr<ClockIcon>> clockIcons;        // style number n at n - 1
    std::vector<std::shared_ptr<CalendarIcon>> calendarIcons;  // style number n at n - 1

    // The style of a stored number; style 1 for a number the registry does not hold; nullptr
    // only while the registry is empty.
    std::shared_ptr<ClockIcon> clockIcon(int32_t number) const;
    std::shared_ptr<CalendarIcon> calendarIcon(int32_t number) const;
    // The number a style is stored as; 0 for one the registry does not hold.
    int32_t clockNumber(const std::shared_ptr<ClockIcon>& style) const;
    int32_t calendarNumber(const std::shared_ptr<CalendarIcon>& style) const;

    static IconStyleRegistry& instance();
};
