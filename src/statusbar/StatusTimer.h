#pragma once

#include <QTimer>
#include <cstdint>
#include <memory>

namespace platform {
class Mouse;
}

// The 25 ms hover timer: while it runs the selection is open and follows the mouse. Where the
// mouse can tell that the pointer stays still, the countdown rests after a few still ticks and
// starts again at the next motion, so an open selection under a still pointer costs nothing.
class StatusTimer {
  public:
    StatusTimer();
    ~StatusTimer();
    StatusTimer(const StatusTimer&) = delete;
    StatusTimer& operator=(const StatusTimer&) = delete;

    void run();
    int Mode() const { return mode; }
    // 0 stops the timer.
    void setMode(int m);
    int Period() const { return period; }

    void Event_Action();

    // Whether the countdown runs; a resting timer keeps its mode.
    bool isActive() const { return timer.isActive(); }
    // Ends a rest at once: something other than the pointer (a slot's new width) may have
    // moved what lies under it.
    void wake();
    // Ticks without motion before the countdown rests.
    static constexpr int kStillTicks = 4;

  private:
    void listen(bool on);
    void rest();

    QTimer timer;
    int mode = 0;
    int period = 25;
    // The mouse we listen to, compared only, never followed once replaced.
    platform::Mouse* listening = nullptr;
    uint64_t lastMotion = 0;
    int stillTicks = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
