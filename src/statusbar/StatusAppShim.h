#pragma once

// Temporary stand-in for the App facade until core/App.h lands; every call is guarded by
// App::instance(), which is nullptr here.
#include <memory>

class CalendarWindow;
class StatusElement;

class App {
  public:
    static App* instance() { return nullptr; }
    void resetClock() {}
    std::shared_ptr<CalendarWindow> getCalendar() { return nullptr; }
    void updateCalendars() {}
    void saveTimeStatusHidden(bool, bool) {}
    void saveDateStatusHidden(bool, bool) {}
    void saveStatusOrder(const std::shared_ptr<StatusElement>&) {}
    bool getPrefsWindowVisible() const { return false; }
};
