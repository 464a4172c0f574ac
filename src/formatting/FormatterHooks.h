#pragma once

#include <cstdint>
#include <functional>

// The week settings that the date formatter reads at every substitution. App installs them at
// start-up; tests set them directly. A member left empty falls back to the English defaults.
struct FormatterHooks {
    std::function<bool()> weekBeginsOnMonday;
    std::function<int32_t()> calendarWeekRule;
    std::function<int32_t()> calendarWeekStartMonth;

    static FormatterHooks& instance();
    void reset();
};
