#pragma once

#include <memory>

#include "platform/Date.h"

namespace platform {

// Where "now" comes from. The program reads the system clock; tests install a FakeClock.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;

    static const Clock& current();
    // Installs a clock; nullptr restores the system clock.
    static void install(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
  public:
    Date now() const override;
};

}  // namespace platform
