#pragma once

#include <cstdint>
#include <memory>

#include "platform/HostSlot.h"

class StatusElement;
class StatusWindow;

// What the menu-bar display asks of the application: the application object implements it
// and installs itself at start-up; a test installs a fake. Nothing installed, nothing happens.
class StatusHost : public platform::HostSlot<StatusHost> {
  public:
    virtual ~StatusHost() = default;

    virtual void bringToFront() = 0;
    virtual void resetClock() = 0;
    virtual void updateCalendars() = 0;
    virtual bool getPrefsWindowVisible() const = 0;
    virtual void saveTimeStatusHidden(bool iconHidden, bool textHidden) = 0;
    virtual void saveDateStatusHidden(bool iconHidden, bool textHidden) = 0;
    virtual void saveStatusOrder(const std::shared_ptr<StatusElement>& element) = 0;
    // The current calendar window set to the given month, to drop down under the selection.
    virtual std::shared_ptr<StatusWindow> getCalendarWindow(int32_t month, int32_t year) = 0;
};
