#pragma once

#include <QTimer>

#include "platform/Date.h"
#include "platform/TimerMode.h"

// The program's one clock tick. It works out its own next period at every tick: one second
// while the tool tip or an element in the bar shows seconds, otherwise at most five seconds,
// landing on every full minute. Each tick is aimed at the whole second the period ends on,
// counted from the moment the tick read, so ticks never drift behind the clock.
class ClockTimer {
  public:
    ClockTimer();

    // One tick; the timer calls it, tests call it directly.
    void update();
    // The next tick comes at the next pass of the event loop.
    void reset() { setPeriod(0); }

    // The period in milliseconds: a whole number of seconds, or 0 after reset().
    int Period() const { return period; }
    // Sets the period and starts the countdown from now.
    void setPeriod(int ms);
    platform::TimerMode Mode() const { return mode; }
    const platform::Date& getLastUpdate() const { return lastUpdate; }

    // Milliseconds from the moment the last tick read to the tick it asked for.
    int Interval() const { return interval; }
    // What is left of the running countdown, as the event loop sees it.
    int remainingTime() const { return timer.remainingTime(); }
    // From a moment `millisecond` into its second, the time to the whole second `periodMs` on,
    // plus kLateMs so the new second has surely begun when the tick reads the clock. Always
    // more than 0 for a period of at least a second.
    static int intervalFor(int periodMs, int millisecond);
    static constexpr int kLateMs = 2;

  protected:
    void Event_Action() { update(); }

  private:
    // Starts the countdown of `interval` ms counted from a reading `spentMs` ago.
    void aim(int spentMs);

    QTimer timer;
    platform::Date lastUpdate;
    int period = 1000;
    int interval = 1000;
    platform::TimerMode mode = platform::TimerMode::repeating;
};
