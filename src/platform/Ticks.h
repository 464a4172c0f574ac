#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <memory>

namespace platform {

// The running counter of 1/60 second and the double-click interval in the same unit.
class TickCounter {
  public:
    virtual ~TickCounter() = default;
    virtual int64_t Ticks() = 0;
    virtual int64_t GetDblTime() = 0;

    static TickCounter& current();
    // nullptr restores the system counter.
    static void install(std::shared_ptr<TickCounter> ticks);
};

// Ticks since the counter was made, from a monotonic clock; the desktop's double-click interval.
class SystemTicks : public TickCounter {
  public:
    SystemTicks() { timer_.start(); }
    int64_t Ticks() override;
    int64_t GetDblTime() override;

  private:
    QElapsedTimer timer_;
};

}  // namespace platform
