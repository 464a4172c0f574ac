#include "calendar/CalendarFactory.h"

#include "calendar/CurrentCalendar.h"
#include "calendar/LegacyCalendar.h"

namespace CalendarFactory {

namespace {

// A window may let go of itself from inside one of its own handlers (a torn-off window that
// closes leaves App's list); it is then deleted once the handler has returned.
void release(CalendarWindowBase* window) {
    if (window->isBusy())
        window->deleteLater();
    else
        delete window;
}

}  // namespace

std::shared_ptr<CalendarWindow> make(bool legacy, bool weekBeginsOnMonday, bool showCalendarWeeks) {
    CalendarWindowBase* window = nullptr;
    if (legacy)
        window = new LegacyCalendar(weekBeginsOnMonday, showCalendarWeeks);
    else
        window = new CurrentCalendar(weekBeginsOnMonday, showCalendarWeeks);
    return std::shared_ptr<CalendarWindowBase>(window, release);
}

bool isLegacy(const CalendarWindow& window) {
    return dynamic_cast<const LegacyCalendar*>(&window) != nullptr;
}

}  // namespace CalendarFactory
