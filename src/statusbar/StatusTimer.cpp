#include "statusbar/StatusTimer.h"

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
        lastMotion = mouse.motionCount();
        stillTicks = 0;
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
    StatusBar::updateSelection(false);
    platform::Mouse& mouse = platform::Mouse::current();
    if (mode != 2 || listening != &mouse || !mouse.hearsMotion()) return;
    const uint64_t motions = mouse.motionCount();
    if (motions != lastMotion) {
        lastMotion = motions;
        stillTicks = 0;
    } else if (++stillTicks >= kStillTicks) {
        rest();
    }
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
    stillTicks = 0;
    timer.start(period);
    // The motion is followed at once, not a period later; the callback may come from inside
    // the event source, so the tick itself runs from the loop.
    std::weak_ptr<bool> guard = alive;
    QTimer::singleShot(0, &timer, [this, guard] {
        if (!guard.expired() && mode == 2) Event_Action();
    });
}
