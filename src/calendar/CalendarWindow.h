#pragma once

#include <cstdint>
#include <memory>

#include "statusbar/StatusWindow.h"

class QImage;

// The two calendar window renderings share this interface; App keeps its windows only
// under it, and the menu-bar elements hand the current one to the slots as a StatusWindow.
class CalendarWindow : public StatusWindow {
  public:
    // Hides this window, then takes the other's place, torn-off state and visibility.
    virtual void clone(CalendarWindow& other) = 0;
    virtual int32_t getLeft() = 0;
    virtual int32_t getTop() = 0;
    virtual bool isDetached() = 0;
    virtual void setShowCalendarWeeks(bool show) = 0;
    virtual void setWeekBeginsOnMonday(bool monday) = 0;
    virtual bool isVisible() = 0;
    virtual QImage getPreview() = 0;
    virtual void refresh() = 0;
    // Sets the year, then the month shown, and redraws at once.
    virtual void setDate(int32_t month, int32_t year) = 0;
    virtual void setCalendarWeekSettings(int32_t rule, int32_t startMonth) = 0;
    // The framework's Close: the window goes; a torn-off one leaves App's list.
    virtual void close() = 0;
};
