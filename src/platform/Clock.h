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

// A clock that stands still until told to move.
class FakeClock : public Clock {
  public:
    explicit FakeClock(const Date& start = Date(2006, 1, 1)) : now_(start) {}
    Date now() const override { return now_; }
    void set(const Date& d) { now_ = d; }
    void advance(int seconds) { now_.setSecond(now_.second() + seconds); }

  private:
    Date now_;
};

}  // namespace platform
