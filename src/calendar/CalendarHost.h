#pragma once

#include <QVariantList>
#include <cstdint>

#include "platform/HostSlot.h"

class CalendarWindow;

// What the calendar windows ask of the application: the registry of torn-off windows, the
// cached week settings and the commands of the options menu. The application object
// implements it and installs itself at start-up; a test installs a fake.
class CalendarHost : public platform::HostSlot<CalendarHost> {
  public:
    virtual ~CalendarHost() = default;

    // The current window was torn off: it joins the list and a new one is made.
    virtual void splitCalendar() = 0;
    virtual void removeCalendar(CalendarWindow* window) = 0;
    virtual int32_t getCalendarWeekRule() const = 0;
    virtual int32_t getCalendarWeekStartMonth() const = 0;

    virtual void bringToFront() = 0;
    virtual bool showAbout() = 0;
    virtual bool showPreferences() = 0;
    virtual bool quit() = 0;
    virtual void reportBug(bool isBug) = 0;
    virtual void datetime(const QVariantList& values = {}) = 0;
};
