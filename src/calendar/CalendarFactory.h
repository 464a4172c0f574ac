#pragma once

#include <memory>

class CalendarWindow;

// Makes calendar windows of the two renderings, so that App needs no window classes.
namespace CalendarFactory {

// A new window, hidden and off screen; nullptr while no rendering is available.
std::shared_ptr<CalendarWindow> make(bool legacy, bool weekBeginsOnMonday, bool showCalendarWeeks);
// Whether the window is of the legacy rendering.
bool isLegacy(const CalendarWindow& window);

}  // namespace CalendarFactory
