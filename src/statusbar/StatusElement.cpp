/*
 * Holds what the strip's elements share: when a refresh is due, how they enter and leave the bar,
 * and how a removal or move reaches the preferences window and the host. Without a host, the calls
 * that need one do nothing or return null or false.
 */
#include "statusbar/StatusElement.h"

#include "statusbar/PreferencesAccess.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusHost.h"
#include "statusbar/Tooltip.h"

using platform::Date;

StatusElement::StatusElement() = default;

// Below the one-second unit the wait is at most 5 but never passes the next full minute: at second
// 12 it is 5, at second 58 it is 2.
int32_t StatusElement::updatePeriodFor(int32_t unit, const Date& now) {
    if (unit == Globals::everySecond) return 1;
    return std::min(60 - now.second(), 5);
}

bool StatusElement::isDueFor(int32_t unit, const Date& now, const Date& last) {
    // A changed day makes any unit due, even if the hour and minute read the same. Likewise 10:15
    // to 11:15 is due by the minute, because the hour differs.
    const bool days = now.day() != last.day();
    const bool hours = now.hour() != last.hour();
    switch (unit) {
        case Globals::everySecond:
            return true;
        case Globals::everyMinute:
            return now.minute() != last.minute() || hours || days;
        case Globals::everyFiveMinutes:
            return last.minute() % 5 < now.minute() % 5 || hours || days;
        case Globals::everyHour:
            return last.hour() < now.hour() || days;
        case Globals::everyHalfDay:
            return (last.hour() < 12 && now.hour() >= 12) || days;
        default:
            return days;
    }
}

int32_t StatusElement::getUpdatePeriod(const Date& now) const {
    return updatePeriodFor(period, now);
}

bool StatusElement::isUpdateDue(const Date& now, const Date& last) const {
    return isDueFor(period, now, last);
}

std::shared_ptr<StatusWindow> StatusElement::Event_getWindow(bool /*flag*/) {
    StatusHost* app = StatusHost::instance();
    if (!app) return nullptr;
    const Date now = Date::now();
    return app->getCalendarWindow(now.month(), now.year());
}

QString StatusElement::makeTooltipText() {
    return Tooltip::getText();
}

// Acts only on a change: an element that already has a proxy is not moved, even if the side asked
// for differs.
void StatusElement::show(bool visible, bool right) {
    if (visible && !getProxy()) {
        StatusBar::addItem(shared_from_this(), right);
        resetClock();
    } else if (!visible && getProxy()) {
        StatusBar::removeItem(shared_from_this());
    }
}

void StatusElement::resetClock() {
    if (StatusHost* app = StatusHost::instance()) app->resetClock();
}

bool StatusElement::prefsWindowVisible() {
    StatusHost* app = StatusHost::instance();
    return app && app->getPrefsWindowVisible();
}

void StatusElement::untickInPrefsWindow(PreferencesAccess::Item item) {
    if (!prefsWindowVisible()) return;
    PreferencesAccess& prefs = PreferencesAccess::instance();
    // Each hook is tested, because calling an empty std::function throws.
    if (prefs.setCheckBox) prefs.setCheckBox(item, false);
    if (prefs.updateAlignment) prefs.updateAlignment();
}

void StatusElement::saveMove() {
    if (prefsWindowVisible()) {
        PreferencesAccess& prefs = PreferencesAccess::instance();
        if (prefs.updateAlignment) prefs.updateAlignment();
    }
    // The order is saved whether or not the preferences window is open.
    if (StatusHost* app = StatusHost::instance()) app->saveStatusOrder(shared_from_this());
}
