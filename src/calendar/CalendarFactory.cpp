#include "calendar/CalendarFactory.h"

#include "calendar/CalendarWindow.h"

namespace CalendarFactory {

// No rendering is built yet; the drop-down simply has no window.
std::shared_ptr<CalendarWindow> make(bool, bool, bool) {
    return nullptr;
}

bool isLegacy(const CalendarWindow&) {
    return false;
}

}  // namespace CalendarFactory
