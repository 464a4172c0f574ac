#pragma once

#include "platform/Clock.h"
#include "platform/Date.h"

namespace platform {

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
