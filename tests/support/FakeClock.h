#pragma once

#include "platform/Clock.h"
#include "platform/Date.h"

namespace platform {

// A clock that stands still until told to move, to the millisecond.
class FakeClock : public Clock {
  public:
    explicit FakeClock(const Date& start = Date(2006, 1, 1)) : now_(start) {}
    using Clock::now;
    Date now() const override { return now_; }
    Date now(int& millisecond) const override {
        millisecond = ms_;
        return now_;
    }
    // Whole seconds; the milliseconds into the second go back to 0.
    void set(const Date& d, int millisecond = 0) {
        now_ = d;
        ms_ = millisecond;
    }
    void advance(int seconds) { now_.setSecond(now_.second() + seconds); }
    void advanceMs(int64_t ms) {
        const int64_t total = ms_ + ms;
        now_.setSecond(now_.second() + static_cast<int>(total / 1000));
        ms_ = static_cast<int>(total % 1000);
    }
    int millisecond() const { return ms_; }

  private:
    Date now_;
    int ms_ = 0;
};

}  // namespace platform
