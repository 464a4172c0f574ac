#pragma once

#include <cstdint>

#include "platform/Ticks.h"

namespace platform {

// A counter that moves on by `perRead` at every read (so a loop waiting for ticks always ends)
// and when a test says so.
class FakeTicks : public TickCounter {
  public:
    explicit FakeTicks(int64_t start = 0, int64_t perRead = 1) : now_(start), perRead_(perRead) {}
    int64_t Ticks() override {
        const int64_t t = now_;
        now_ += perRead_;
        return t;
    }
    int64_t GetDblTime() override { return dblTime_; }
    void set(int64_t ticks) { now_ = ticks; }
    void advance(int64_t ticks) { now_ += ticks; }
    void setPerRead(int64_t n) { perRead_ = n; }
    void setDblTime(int64_t ticks) { dblTime_ = ticks; }
    int64_t peek() const { return now_; }

  private:
    int64_t now_;
    int64_t perRead_;
    int64_t dblTime_ = 30;
};

}  // namespace platform
