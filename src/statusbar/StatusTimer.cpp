#include "statusbar/StatusTimer.h"

#include <algorithm>

#include "platform/Mouse.h"
#include "statusbar/StatusBar.h"

StatusTimer::StatusTimer() {
    QObject::connect(&timer, &QTimer::timeout, [this] { Event_Action(); });
}

StatusTimer::~StatusTimer() {
    listen(false);
}

void StatusTimer::run() {
    period = 25;
    setMode(2);
}

void StatusTimer::setMode(int m) {
    mode = m;
    if (mode == 0) {
        timer.stop();
        listen(false);
        return;
    }
    timer.setSingleShot(mode == 1);
    timer.start(period);
    listen(mode == 2);
}

void StatusTimer::listen(bool on) {
    platform::Mouse& mouse = platform::Mouse::current();
    if (on && !listening) {
        mouse.listen(true);
        listening = &mouse;
    } else if (!on && listening) {
        if (listening == &mouse) {
            mouse.onNextMotion(nullptr);
            mouse.listen(false);
        }
        listening = nullptr;
    }
}

void StatusTimer::Event_Action() {
    if (mode == 1) mode = 0;
    sinceTick.start();
    StatusBar::updateSelection(false);
    platform::Mouse& mouse = platform::Mouse::current();
    if (mode != 2 || listening != &mouse || !mouse.hearsMotion()) {
        // Polled at the 25 ms pace, whatever a wake asked of the countdown.
        if (mode == 2 && timer.interval() != period) timer.start(period);
        return;
    }
    // What lies under the pointer has been looked at; nothing changes it before it moves.
    rest();
}

void StatusTimer::rest() {
    timer.stop();
    std::weak_ptr<bool> guard = alive;
    platform::Mouse::current().onNextMotion([this, guard] {
        if (!guard.expired()) wake();
    });
}

void StatusTimer::wake() {
    if (mode != 2 || timer.isActive()) return;
    // The motion is followed at once when the last tick is 25 ms old, else when it will be;
    // either way the tick runs from the loop, since the callback may come from inside the
    // event source.
    const qint64 since = sinceTick.isValid() ? sinceTick.elapsed() : period;
    timer.start(static_cast<int>(std::max<qint64>(0, period - since)));
}
