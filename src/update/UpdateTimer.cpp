#include "update/UpdateTimer.h"

#include "update/UpdateHost.h"
#include "update/UpdateSocket.h"

UpdateTimer::UpdateTimer(const MiscPrefs& prefs) {
    QObject::connect(&timer, &QTimer::timeout, [this] { fire(); });
    ignoredUpdate = prefs.ignoredUpdate();
    storedPeriod = prefs.updateCheckPeriod();
    setUpdatePeriod(storedPeriod);
    if (storedPeriod != Globals::never) {
        // The first check comes right after start-up, whatever the period.
        period = 0;
        mode = platform::TimerMode::single;
        apply();
    }
}

void UpdateTimer::setUpdatePeriod(int32_t value) {
    switch (value) {
        case Globals::everyDay:
            period = 86'400'000;
            mode = platform::TimerMode::repeating;
            break;
        case Globals::everyWeek:
            period = 604'800'000;
            mode = platform::TimerMode::repeating;
            break;
        case Globals::atStartOnly:
        case Globals::never:
            mode = platform::TimerMode::off;
            break;
        default:
            return;
    }
    apply();
}

void UpdateTimer::setPeriod(int ms) {
    period = ms;
    apply();
}

void UpdateTimer::setMode(platform::TimerMode m) {
    mode = m;
    apply();
}

void UpdateTimer::apply() {
    timer.stop();
    if (mode == platform::TimerMode::off) return;
    timer.setSingleShot(mode == platform::TimerMode::single);
    timer.setInterval(period);
    timer.start();
}

void UpdateTimer::fire() {
    const bool startUpCheck = mode == platform::TimerMode::single;
    if (mode == platform::TimerMode::single) mode = platform::TimerMode::off;
    // A repeat long after start-up honours a version the user has chosen to skip since.
    if (!startUpCheck)
        if (UpdateHost* app = UpdateHost::instance())
            ignoredUpdate = app->getPrefs().miscellaneous().ignoredUpdate();
    Event_Action();
    // After the start-up check a daily or weekly setting keeps checking at its period.
    if (startUpCheck && (storedPeriod == Globals::everyDay || storedPeriod == Globals::everyWeek))
        setUpdatePeriod(storedPeriod);
}

void UpdateTimer::Event_Action() {
    UpdateSocket::create(ignoredUpdate, false);
}
