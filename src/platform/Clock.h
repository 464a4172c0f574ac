#pragma once

#include <memory>

#include "platform/Date.h"

namespace platform {

// Where "now" comes from. The program reads the system clock; tests install a FakeClock.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;
    // The current moment and how many milliseconds (0..999) of its second have gone, from one
    // reading, so the two always agree. A clock without a finer reading says 0.
    virtual Date now(int& millisecond) const {
        millisecond = 0;
        return now();
    }

    static const Clock& current();
    // Installs a clock; nullptr restores the system clock.
    static void install(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
  public:
    Date now() const override;
    Date now(int& millisecond) const override;
};

}  // namespace platform
