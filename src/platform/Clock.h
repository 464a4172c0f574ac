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

    // The moment a HeldMoment holds, or nullptr when none is held.
    static const Date* held();
};

// While it lives, Date::now() answers the moment it was given. The clock tick holds the moment
// it read while it redraws, so every text, icon, tool tip and calendar drawn by that tick shows
// the second the tick counted, never an earlier reading of the clock. Holds nest.
class HeldMoment {
  public:
    explicit HeldMoment(const Date& moment);
    ~HeldMoment();
    HeldMoment(const HeldMoment&) = delete;
    HeldMoment& operator=(const HeldMoment&) = delete;

  private:
    Date moment_;
    const Date* outer_;
};

// The precise system clock. std::time() is not used: on Linux it reads the coarse clock, which
// names the previous second for up to a kernel tick after the boundary.
class SystemClock : public Clock {
  public:
    Date now() const override;
    Date now(int& millisecond) const override;
};

}  // namespace platform
