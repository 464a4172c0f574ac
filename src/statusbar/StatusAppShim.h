#pragma once

// Temporary stand-in for the App facade until its status-display operations land in
// core/App.h. It lives in a namespace of its own so that it can never be mistaken for the
// real App at link time; every call is guarded by App::instance(), which is nullptr here.
#include <memory>

class CalendarWindow;
class StatusElement;

namespace statusbar_shim {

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

}  // namespace statusbar_shim

using statusbar_shim::App;
