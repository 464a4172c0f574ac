#include "statusbar/ClockTimer.h"

#include "statusbar/StatusBar.h"
#include "statusbar/StatusElement.h"
#include "statusbar/StatusHost.h"
#include "statusbar/Tooltip.h"

using platform::Date;

ClockTimer::ClockTimer() : lastUpdate(Date::now()) {
    // A day, an hour, a minute and a second back, so the first tick finds everything due.
    lastUpdate.setDay(lastUpdate.day() - 1);
    lastUpdate.setHour(lastUpdate.hour() - 1);
    lastUpdate.setMinute(lastUpdate.minute() - 1);
    lastUpdate.setSecond(lastUpdate.second() - 1);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [this] { Event_Action(); });
    setPeriod(1000);
}

void ClockTimer::setPeriod(int ms) {
    period = ms;
    // Setting the period starts the countdown again, as a tick that has just run expects.
    timer.start(period);
}

void ClockTimer::update() {
    const Date now = Date::now();
    const auto items = StatusBar::getItems();
    int p = Tooltip::getUpdatePeriod(now);
    if (now.day() != lastUpdate.day()) {
        if (StatusHost* app = StatusHost::instance()) app->updateCalendars();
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
    setPeriod(p * 1000);
    lastUpdate = now;
}
