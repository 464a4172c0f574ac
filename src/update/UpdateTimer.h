#pragma once

#include <QString>
#include <QTimer>
#include <cstdint>

#include "platform/TimerMode.h"
#include "settings/MiscPrefs.h"

// The automatic update check. Made once at start-up from the stored settings: unless the
// stored period is never, it fires once as soon as the event loop runs; with every day or
// every week it then goes on firing at that period while the program runs.
class UpdateTimer {
  public:
    explicit UpdateTimer(const MiscPrefs& prefs);
    virtual ~UpdateTimer() = default;
    UpdateTimer(const UpdateTimer&) = delete;
    UpdateTimer& operator=(const UpdateTimer&) = delete;

    // Period and mode for an update period: every day and every week repeat at one day and
    // one week, at start only and never switch the timer off, other values change nothing.
    void setUpdatePeriod(int32_t period);

    // A period of 0 fires at the loop's next turn.
    int Period() const { return period; }
    platform::TimerMode Mode() const { return mode; }
    void setPeriod(int ms);
    void setMode(platform::TimerMode m);

    QString ignoredUpdate;

  protected:
    // One firing: an automatic, silent request.
    virtual void Event_Action();

  private:
    void fire();
    void apply();

    QTimer timer;
    int period = 1000;
    platform::TimerMode mode = platform::TimerMode::off;
    int32_t storedPeriod = 0;
};
