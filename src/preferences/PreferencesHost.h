#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/HostSlot.h"
#include "settings/VorlixPrefs.h"

class CalendarIcon;
class CalendarWindow;
class ClockIcon;
class StatusCalendar;
class StatusClock;
class StatusDate;
class StatusTime;

// What the preferences window asks of the application: the stored settings, the live
// elements and calendar windows its changes go to, the colours and icon styles it offers.
// The application object implements it and installs itself at start-up; a test installs a
// fake.
class PreferencesHost : public platform::HostSlot<PreferencesHost> {
  public:
    virtual ~PreferencesHost() = default;

    virtual VorlixPrefs getPrefs() = 0;
    virtual bool savePrefs(VorlixPrefs root) = 0;
    // Why the last savePrefs failed, as a sentence that names the file and the reason.
    virtual QString lastSaveError() = 0;
    virtual QString colourToString(uint32_t colour) = 0;
    virtual uint32_t parseColour(const QString& text) = 0;
    virtual QStringList getColours() = 0;
    virtual const std::vector<std::shared_ptr<ClockIcon>>& getClockIcons() = 0;
    virtual const std::vector<std::shared_ptr<CalendarIcon>>& getCalendarIcons() = 0;

    virtual std::shared_ptr<StatusTime> getStatusTime() = 0;
    virtual std::shared_ptr<StatusDate> getStatusDate() = 0;
    virtual std::shared_ptr<StatusClock> getStatusClock() = 0;
    virtual std::shared_ptr<StatusCalendar> getStatusCalendar() = 0;
    virtual void resetClock() = 0;
    virtual void restoreStatusOrder() = 0;
    // The elements in the bar as the stored order names them, right group first.
    virtual QStringList currentStatusOrder() = 0;
    virtual void setUseSubPixelAntialiasing(bool on) = 0;
    virtual void setPrefsWindowVisible(bool visible) = 0;

    virtual std::shared_ptr<CalendarWindow> getCalendar() = 0;
    virtual void setCalendarType(bool legacy) = 0;
    virtual void setShowCalendarWeeks(bool show) = 0;
    virtual void setWeekBeginsOnMonday(bool monday) = 0;
    virtual void setCalendarWeekRule(int32_t rule) = 0;
    virtual void setCalendarWeekStartMonth(int32_t month) = 0;

    virtual void setUpdateFrequency(int32_t period) = 0;
    virtual void checkForUpdates(bool notify) = 0;
};
