/*
 * Shows the time as a clock icon and ties its refresh period to the hands that are drawn. Changing
 * a hand chooses the period anew and resets the host's clock, so the setters do more than store a
 * flag.
 */
#include "statusbar/StatusClock.h"

#include "platform/Graphics.h"
#include "settings/TimePrefs.h"
#include "statusbar/ClockIcon.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/StatusHost.h"

std::shared_ptr<StatusClock> StatusClock::create(const TimePrefs& prefs) {
    auto element = std::make_shared<StatusClock>();
    element->applySettings(prefs);
    return element;
}

void StatusClock::applySettings(const TimePrefs& prefs) {
    setDrawMenuBackground(false);
    setColour(prefs.iconColour());
    setIconStyle(IconStyleRegistry::instance().clockIcon(prefs.iconStyle()));
    // The stored text is searched for words in any case, so "Minutes and Seconds" turns on both
    // hands. show comes last, when style, colour and hands are set.
    const QString shows = prefs.iconShows();
    showMinuteHand(shows.contains(QStringLiteral("minutes"), Qt::CaseInsensitive));
    showSecondHand(shows.contains(QStringLiteral("seconds"), Qt::CaseInsensitive));
    show(prefs.showIcon(), prefs.iconRight());
}

void StatusClock::showSecondHand(bool value) {
    showSeconds = value;
    updateRefreshPeriod();
}

void StatusClock::showMinuteHand(bool value) {
    showMinutes = value;
    updateRefreshPeriod();
}

// The second hand wins over the minute hand: with both on the period is a second, with minutes
// alone a minute, with neither an hour.
void StatusClock::updateRefreshPeriod() {
    period = showSeconds   ? Globals::everySecond
             : showMinutes ? Globals::everyMinute
                           : Globals::everyHour;
    resetClock();
}

int32_t StatusClock::Event_getImageWidth() {
    return icon ? icon->getWidth() : 0;
}

void StatusClock::Event_paint(platform::Graphics& g, bool highlighted) {
    if (!icon) return;
    // Made for the scale of the image drawn into, so the face and hands are as sharp as text.
    auto picture = icon->getImage(platform::Date::now(), showSeconds, showMinutes, colour,
                                  highlighted, g.scale());
    if (!picture) return;
    const int top = (getHeight() - icon->getHeight()) / 2;
    // The whole picture is fitted to the icon's own size, so one of 36 by 36 pixels made for a
    // doubled scale still covers 18 by 18.
    g.drawPicture(*picture, 0, top, icon->getWidth(), icon->getHeight(), 0, 0, picture->width(),
                  picture->height());
}

void StatusClock::Event_removed() {
    untickInPrefsWindow(PreferencesAccess::Item::Clock);
    if (StatusHost* app = StatusHost::instance()) app->saveTimeStatusHidden(true, false);
}

void StatusClock::Event_moved() {
    saveMove();
}
