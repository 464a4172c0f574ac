#include "statusbar/ClockTimer.h"

#include <QElapsedTimer>
#include <algorithm>

#include "platform/Clock.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusElement.h"
#include "statusbar/StatusHost.h"
#include "statusbar/Tooltip.h"

using platform::Date;

ClockTimer::ClockTimer() {
    int ms = 0;
    lastUpdate = platform::Clock::current().now(ms);
    // A day, an hour, a minute and a second back, so the first tick finds everything due.
    lastUpdate.setDay(lastUpdate.day() - 1);
    lastUpdate.setHour(lastUpdate.hour() - 1);
    lastUpdate.setMinute(lastUpdate.minute() - 1);
    lastUpdate.setSecond(lastUpdate.second() - 1);
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [this] { Event_Action(); });
    // The first tick comes at the next whole second.
    period = 1000;
    interval = intervalFor(period, ms);
    aim(0);
}

int ClockTimer::intervalFor(int periodMs, int millisecond) {
    return periodMs - std::clamp(millisecond, 0, 999) + kLateMs;
}

void ClockTimer::setPeriod(int ms) {
    period = ms;
    interval = ms;
    aim(0);
}

void ClockTimer::aim(int spentMs) {
    // A tick that took longer than what was left of its second asks for the next at once.
    timer.start(std::max(0, interval - spentMs));
}

void ClockTimer::update() {
    int ms = 0;
    const Date now = platform::Clock::current().now(ms);
    // Everything this tick redraws draws the moment it counted.
    const platform::HeldMoment held(now);
    QElapsedTimer spent;
    spent.start();
    const auto items = StatusBar::getItems();
    int p = Tooltip::getUpdatePeriod(now);
    if (now.day() != lastUpdate.day()) {
        if (StatusHost* host = StatusHost::instance()) host->updateCalendars();
    }
    const bool tooltipDue = Tooltip::isUpdateDue(now, lastUpdate);
    for (const auto& item : items) {
        if (!item->getProxy()) continue;
        if (tooltipDue) item->refreshTooltip();
        auto element = std::dynamic_pointer_cast<StatusElement>(item);
        if (!element) continue;
        if (element->isUpdateDue(now, lastUpdate)) element->refresh();
        if (p > 1) p = std::min(p, element->getUpdatePeriod(now));
    }
    period = p * 1000;
    interval = intervalFor(period, ms);
    aim(static_cast<int>(spent.elapsed()));
    lastUpdate = now;
}
