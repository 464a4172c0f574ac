#include "statusbar/StatusTimer.h"

#include "statusbar/StatusBar.h"

StatusTimer::StatusTimer() {
    QObject::connect(&timer, &QTimer::timeout, [this] { Event_Action(); });
}

void StatusTimer::run() {
    period = 25;
    setMode(2);
}

void StatusTimer::setMode(int m) {
    mode = m;
    if (mode == 0) {
        timer.stop();
        return;
    }
    timer.setSingleShot(mode == 1);
    timer.start(period);
}

void StatusTimer::Event_Action() {
    if (mode == 1) mode = 0;
    StatusBar::updateSelection(false);
}
