/*
 * Keeps the current calendar window, the torn-off ones and the calendar settings in step. A setter
 * stores the new value first, for windows made later, and then passes it to the open ones. New
 * windows come from preloadCalendar, which reads the stored fields, so load has to run before the
 * first window is made.
 */
#include "app/CalendarRegistry.h"

#include <algorithm>

#include "calendar/CalendarFactory.h"
#include "calendar/CalendarWindow.h"
#include "settings/CalendarPrefs.h"
#include "statusbar/StatusBar.h"

CalendarRegistry::CalendarRegistry() = default;

CalendarRegistry::~CalendarRegistry() = default;

void CalendarRegistry::load(const CalendarPrefs& settings) {
    useLegacyCalendar = settings.useLegacyCalendar();
    showCalendarWeeks = settings.calendarWeeks();
    calendarWeekRule = settings.calendarWeekRule();
    calendarWeekStartMonth = settings.calendarWeekStartMonth();
    weekBeginsOnMonday = settings.weekBeginsOnMonday();
}

// Afterwards getCalendar gives nullptr until preloadCurrent, splitCalendar or a new window of
// another type fills the place again.
void CalendarRegistry::closeAll() {
    // A copy: a closing window may take itself off the list.
    const auto torn = calendars;
    for (const auto& w : torn) w->close();
    calendars.clear();
    if (calendar) calendar->close();
    calendar.reset();
}

// The caller gets the window without it being recorded here; the callers in this class store it
// themselves.
std::shared_ptr<CalendarWindow> CalendarRegistry::preloadCalendar() const {
    return CalendarFactory::make(useLegacyCalendar, weekBeginsOnMonday, showCalendarWeeks);
}

void CalendarRegistry::preloadCurrent() {
    if (!calendar) calendar = preloadCalendar();
}

// The torn-off window stays the same object and only changes its place. Without a current window
// nothing joins the list.
void CalendarRegistry::splitCalendar() {
    if (calendar) calendars.push_back(calendar);
    calendar = preloadCalendar();
}

// The pointer is only compared, not followed. Erasing drops this class's share of the window and
// does not close it.
void CalendarRegistry::removeCalendar(CalendarWindow* window) {
    const auto it = std::find_if(calendars.begin(), calendars.end(),
                                 [window](const auto& w) { return w.get() == window; });
    if (it != calendars.end()) calendars.erase(it);
}

void CalendarRegistry::setShowCalendarWeeks(bool show) {
    showCalendarWeeks = show;
    if (calendar) calendar->setShowCalendarWeeks(show);
    for (const auto& w : calendars) w->setShowCalendarWeeks(show);
}

void CalendarRegistry::setWeekBeginsOnMonday(bool monday) {
    weekBeginsOnMonday = monday;
    if (calendar) calendar->setWeekBeginsOnMonday(monday);
    for (const auto& w : calendars) w->setWeekBeginsOnMonday(monday);
}

// The window must not be null, since it is dereferenced.
bool CalendarRegistry::checkCalendarType(const std::shared_ptr<CalendarWindow>& window,
                                         bool legacy) {
    return CalendarFactory::isLegacy(*window) == legacy;
}

void CalendarRegistry::setCalendarType(bool legacy) {
    // This must be set before preloadCalendar runs, or the replacements would be of the old type.
    useLegacyCalendar = legacy;
    StatusBar::setSelected(false, nullptr);
    if (calendar && !checkCalendarType(calendar, legacy)) {
        // This copy keeps the old window alive until the new one has cloned it and it has been
        // closed.
        const auto old = calendar;
        calendar = preloadCalendar();
        if (calendar) calendar->clone(*old);
        old->close();
    }
    for (auto& slot : calendars) {
        if (!slot || checkCalendarType(slot, legacy)) continue;
        const auto old = slot;
        auto replacement = preloadCalendar();
        if (!replacement) continue;  // keep a window rather than leave a hole in the list
        // The slot is refilled before the old window closes. If closing makes that window ask for
        // its removal, it is no longer in the list, so the vector does not change during the loop.
        slot = replacement;
        slot->clone(*old);
        old->close();
    }
}

void CalendarRegistry::updateCalendars() {
    // A copy: a redraw may close a window, which then leaves the list.
    const auto torn = calendars;
    for (const auto& w : torn) w->refresh();
    if (calendar) calendar->refresh();
}

// Rule and start month travel together, so a change of one sends the other again as it stands.
// With week numbers off, the new value is only stored.
void CalendarRegistry::refreshWeekSettings() {
    if (showCalendarWeeks) {
        const auto torn = calendars;
        for (const auto& w : torn)
            w->setCalendarWeekSettings(calendarWeekRule, calendarWeekStartMonth);
        if (calendar) calendar->setCalendarWeekSettings(calendarWeekRule, calendarWeekStartMonth);
    }
}

void CalendarRegistry::setCalendarWeekRule(int32_t rule) {
    calendarWeekRule = rule;
    refreshWeekSettings();
}

void CalendarRegistry::setCalendarWeekStartMonth(int32_t month) {
    calendarWeekStartMonth = month;
    refreshWeekSettings();
}
