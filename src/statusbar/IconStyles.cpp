/*
 * Fills the registry from two name tables, where a name's place in its table decides both the
 * number its constructor draws from and the index it is stored at, so reordering a table changes
 * what a saved number selects.
 */
#include "statusbar/IconStyles.h"

#include <iterator>

#include "settings/DatePrefs.h"
#include "settings/TimePrefs.h"
#include "statusbar/CalendarIcon.h"
#include "statusbar/ClockIcon.h"
#include "statusbar/IconStyleRegistry.h"

namespace IconStyles {

void registerAll(IconStyleRegistry& registry) {
    static const char* const kClocks[] = {
        "Classic",           "Narrow Border",         "Narrow with Dots",
        "Narrow with Ticks", "Borderless with Ticks", "Square with Ticks"};
    static const char* const kCalendars[] = {"Classic", "Inverted", "Tiny", "iCal"};
    // A table that gains or loses a name without its settings count stops the build.
    static_assert(std::size(kClocks) == TimePrefs::kIconStyles);
    static_assert(std::size(kCalendars) == DatePrefs::kIconStyles);
    // Filled once at start-up; starting afresh keeps style n at index n - 1 even if called
    // again.
    registry.clockIcons.clear();
    registry.calendarIcons.clear();
    int style = 1;
    for (const char* name : kClocks)
        registry.clockIcons.push_back(
            std::make_shared<ClockIcon>(QString::fromUtf8(name), style++));
    // Calendars count from 1 again; carrying on from the clocks would pass 7 to the first one,
    // which is no calendar style.
    style = 1;
    for (const char* name : kCalendars)
        registry.calendarIcons.push_back(
            std::make_shared<CalendarIcon>(QString::fromUtf8(name), style++));
}

}  // namespace IconStyles
