/*
 * Holds the one tick counter the process uses, made on first use and replaceable at run time, and
 * scales Qt's milliseconds to sixtieths of a second.
 */
#include "platform/Ticks.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace platform {

namespace {
std::shared_ptr<TickCounter>& installed() {
    static std::shared_ptr<TickCounter> ticks = std::make_shared<SystemTicks>();
    return ticks;
}
}  // namespace

TickCounter& TickCounter::current() {
    return *installed();
}

void TickCounter::install(std::shared_ptr<TickCounter> ticks) {
    installed() = ticks ? std::move(ticks) : std::make_shared<SystemTicks>();
}

int64_t SystemTicks::Ticks() {
    // Multiplying before dividing keeps short times: 50 ms gives 3, 16 ms gives 0.
    return timer_.elapsed() * 60 / 1000;
}

int64_t SystemTicks::GetDblTime() {
    const int ms = qGuiApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 400;
    return int64_t(ms) * 60 / 1000;
}

}  // namespace platform
