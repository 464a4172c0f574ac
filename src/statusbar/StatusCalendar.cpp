/*
 * Turns the date settings into a calendar icon on the strip and paints it for the current date.
 * Settings are applied before the element is shown, and a removal or move by the user goes back to
 * the host to be saved.
 */
#include "statusbar/StatusCalendar.h"

#include "platform/Graphics.h"
#include "settings/DatePrefs.h"
#include "statusbar/CalendarIcon.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/StatusHost.h"

// The settings cannot be applied in a constructor: show calls shared_from_this, which needs a
// shared_ptr that already owns the element.
std::shared_ptr<StatusCalendar> StatusCalendar::create(const DatePrefs& prefs) {
    auto element = std::make_shared<StatusCalendar>();
    element->applySettings(prefs);
    return element;
}

void StatusCalendar::applySettings(const DatePrefs& prefs) {
    setDrawMenuBackground(false);
    setColour(prefs.iconColour());
    setIconStyle(IconStyleRegistry::instance().calendarIcon(prefs.iconStyle()));
    const QString shows = prefs.iconShows();
    showDay(shows.contains(QStringLiteral("day"), Qt::CaseInsensitive));
    showMonth(shows.contains(QStringLiteral("month"), Qt::CaseInsensitive));
    show(prefs.showIcon(), prefs.iconRight());
}

int32_t StatusCalendar::Event_getImageWidth() {
    return icon ? icon->getWidth() : 0;
}

void StatusCalendar::Event_paint(platform::Graphics& g, bool highlighted) {
    if (!icon) return;
    auto picture =
        icon->getImage(platform::Date::now(), month, day, colour, highlighted, g.scale());
    if (!picture) return;
    // Centred in height: an icon 18 high in a strip of 24 starts at 3.
    const int top = (getHeight() - icon->getHeight()) / 2;
    g.drawPicture(*picture, 0, top);
}

void StatusCalendar::Event_removed() {
    untickInPrefsWindow(PreferencesAccess::Item::Calendar);
    // The first flag stands for the icon and the second for the date text, which StatusDate
    // reports.
    if (StatusHost* app = StatusHost::instance()) app->saveDateStatusHidden(true, false);
}

void StatusCalendar::Event_moved() {
    saveMove();
}
