#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "platform/TimerMode.h"

namespace platform {
class Mouse;
}

// The 25 ms hover timer: while it runs the selection is open and follows the mouse. Where the
// mouse can tell when the pointer moves, a tick comes only after a motion, at once or when
// 25 ms have passed since the last tick, and the countdown rests in between: an open selection
// costs nothing under a still pointer and one tick a motion under a moving one, never more
// than the 25 ms pace.
class HoverTimer {
  public:
    HoverTimer();
    ~HoverTimer();
    HoverTimer(const HoverTimer&) = delete;
    HoverTimer& operator=(const HoverTimer&) = delete;

    void run();
    platform::TimerMode Mode() const { return mode; }
    // 0 stops the timer.
    void setMode(platform::TimerMode m);
    int Period() const { return period; }

    void Event_Action();

    // Whether the countdown runs; a resting timer keeps its mode.
    bool isActive() const { return timer.isActive(); }
    // The countdown last asked for, in milliseconds.
    int countdown() const { return timer.interval(); }
    // Ends a rest: the next tick comes at once, or 25 ms after the last one. The pointer moved,
    // or something else (a slot's new width) may have moved what lies under it.
    void wake();

  private:
    void listen(bool on);
    void rest();

    QTimer timer;
    platform::TimerMode mode = platform::TimerMode::off;
    int period = 25;
    // The mouse we listen to, compared only, never followed once replaced.
    platform::Mouse* listening = nullptr;
    // Since the last tick, for the 25 ms pace of ticks after a rest.
    QElapsedTimer sinceTick;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
