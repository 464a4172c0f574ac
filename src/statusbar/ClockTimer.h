#pragma once

#include <QTimer>

#include "platform/Date.h"

// The program's one clock tick. It works out its own next period at every tick: one second
// while the tool tip or an element in the bar shows seconds, otherwise at most five seconds,
// landing on every full minute.
class ClockTimer {
  public:
    ClockTimer();

    // One tick; the timer calls it, tests call it directly.
    void update();
    // The next tick comes at the next pass of the event loop.
    void reset() { setPeriod(0); }

    int Period() const { return period; }
    void setPeriod(int ms);
    int Mode() const { return mode; }
    const platform::Date& getLastUpdate() const { return lastUpdate; }

  protected:
    void Event_Action() { update(); }

  private:
    QTimer timer;
    platform::Date lastUpdate;
    int period = 1000;
    int mode = 2;
};
