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
        mode = 1;
        apply();
    }
}

void UpdateTimer::setUpdatePeriod(int32_t value) {
    switch (value) {
        case Globals::everyDay:
            period = 86'400'000;
            mode = 2;
            break;
        case Globals::everyWeek:
            period = 604'800'000;
            mode = 2;
            break;
        case Globals::atStartOnly:
        case Globals::never:
            mode = 0;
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

void UpdateTimer::setMode(int m) {
    mode = m;
    apply();
}

void UpdateTimer::apply() {
    timer.stop();
    if (mode == 0) return;
    timer.setSingleShot(mode == 1);
    timer.setInterval(period);
    timer.start();
}

void UpdateTimer::fire() {
    const bool startUpCheck = mode == 1;
    if (mode == 1) mode = 0;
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
