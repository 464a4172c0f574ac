#pragma once

#include <QTimer>

// The 25 ms hover timer: while it runs the selection is open and follows the mouse.
class StatusTimer {
  public:
    StatusTimer();

    void run();
    int Mode() const { return mode; }
    // 0 stops the timer.
    void setMode(int m);
    int Period() const { return period; }

    void Event_Action();

  private:
    QTimer timer;
    int mode = 0;
    int period = 25;
};
