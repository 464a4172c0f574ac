#include "statusbar/HoverTimer.h"

#include <algorithm>

#include "platform/Mouse.h"
#include "statusbar/StatusBar.h"

HoverTimer::HoverTimer() {
    QObject::connect(&timer, &QTimer::timeout, [this] { Event_Action(); });
}

HoverTimer::~HoverTimer() {
    listen(false);
}

void HoverTimer::run() {
    period = 25;
    setMode(platform::TimerMode::repeating);
}

void HoverTimer::setMode(platform::TimerMode m) {
    mode = m;
    if (mode == platform::TimerMode::off) {
        timer.stop();
        listen(false);
        return;
    }
    timer.setSingleShot(mode == platform::TimerMode::single);
    timer.start(period);
    listen(mode == platform::TimerMode::repeating);
}

void HoverTimer::listen(bool on) {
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

void HoverTimer::Event_Action() {
    if (mode == platform::TimerMode::single) mode = platform::TimerMode::off;
    sinceTick.start();
    StatusBar::updateSelection(false);
    platform::Mouse& mouse = platform::Mouse::current();
    if (mode != platform::TimerMode::repeating || listening != &mouse || !mouse.hearsMotion()) {
        // Polled at the 25 ms pace, whatever a wake asked of the countdown.
        if (mode == platform::TimerMode::repeating && timer.interval() != period)
            timer.start(period);
        return;
    }
    // What lies under the pointer has been looked at; nothing changes it before it moves.
    rest();
}

void HoverTimer::rest() {
    timer.stop();
    std::weak_ptr<bool> guard = alive;
    platform::Mouse::current().onNextMotion([this, guard] {
        if (!guard.expired()) wake();
    });
}

void HoverTimer::wake() {
    if (mode != platform::TimerMode::repeating || timer.isActive()) return;
    // The motion is followed at once when the last tick is 25 ms old, else when it will be;
    // either way the tick runs from the loop, since the callback may come from inside the
    // event source.
    const qint64 since = sinceTick.isValid() ? sinceTick.elapsed() : period;
    timer.start(static_cast<int>(std::max<qint64>(0, period - since)));
}
