/*
 * Keeps one shared set of tool tip settings and turns it into the text that the menu-bar elements
 * show. The setters write to that state, and those for the time also work out the refresh unit
 * anew, which getUpdatePeriod and isUpdateDue then pass to StatusElement's timing rules. getText
 * builds the text from the settings and the current moment on each call.
 */
#include "statusbar/Tooltip.h"

#include "formatting/Formatter.h"
#include "platform/OutsideText.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusElement.h"
#include "statusbar/StatusHost.h"

namespace Tooltip {

State& state() {
    static State s;
    return s;
}

void reset() {
    // The period goes back to every second with the rest, and the host's clock is not reset here.
    state() = State();
}

void setTimeFormat(const QString& format) {
    // A tool tip of the time is one line, as the bar's text is.
    state().tooltipTimeFormat =
        Formatter::preprocessTimeFormat(platform::OutsideText::onOneLine(format));
    updateRefreshPeriod();
}

void enableTime(bool enabled) {
    state().tooltipTimeEnabled = enabled;
    updateRefreshPeriod();
}

void setDateFormat(const QString& format) {
    state().tooltipDateFormat =
        Formatter::preprocessDateFormat(platform::OutsideText::onOneLine(format));
}

void enableDate(bool enabled) {
    state().tooltipDateEnabled = enabled;
}

void setTimeFirst(bool timeFirst) {
    state().tooltipTimeFirst = timeFirst;
}

void updateRefreshPeriod() {
    State& s = state();
    // A date alone changes once a day, so this unit stands while the time is off.
    s.period = Globals::everyDay;
    if (s.tooltipTimeEnabled) s.period = Formatter::getRefreshPeriod(s.tooltipTimeFormat);
    if (StatusHost* app = StatusHost::instance()) app->resetClock();
}

QString getText() {
    const State& s = state();
    const platform::Date now = platform::Date::now();
    // An enabled part with an empty format counts as not shown, so no stray space is left beside
    // the other.
    const bool timeShown = s.tooltipTimeEnabled && !s.tooltipTimeFormat.isEmpty();
    const bool dateShown = s.tooltipDateEnabled && !s.tooltipDateFormat.isEmpty();
    const QString time = timeShown ? Formatter::formatTime(now, s.tooltipTimeFormat) : QString();
    const QString date = dateShown ? Formatter::formatDate(now, s.tooltipDateFormat) : QString();
    if (timeShown && dateShown)
        return s.tooltipTimeFirst ? time + QLatin1Char(' ') + date : date + QLatin1Char(' ') + time;
    if (timeShown) return time;
    if (dateShown) return date;
    return QString();
}

int32_t getUpdatePeriod(const platform::Date& now) {
    return StatusElement::updatePeriodFor(state().period, now);
}

bool isUpdateDue(const platform::Date& now, const platform::Date& last) {
    return StatusElement::isDueFor(state().period, now, last);
}

void refresh() {
    for (const auto& item : StatusBar::getItems()) item->refreshTooltip();
}

}  // namespace Tooltip
