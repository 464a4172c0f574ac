/*
 * Puts the date on the strip as a line of text in the stored format. The format is prepared once
 * when it is set, and each request for the text applies it to the current date.
 */
#include "statusbar/StatusDate.h"

#include "formatting/Formatter.h"
#include "platform/OutsideText.h"
#include "settings/DatePrefs.h"
#include "statusbar/StatusHost.h"

std::shared_ptr<StatusDate> StatusDate::create(const DatePrefs& prefs) {
    auto element = std::make_shared<StatusDate>();
    element->applySettings(prefs);
    return element;
}

// Font and format are in place before show, which may put the element on the strip at once.
void StatusDate::applySettings(const DatePrefs& d) {
    StatusText::applySettings(d.font());
    setFormat(d.format());
    show(d.showText(), d.textRight());
}

void StatusDate::setFormat(const QString& f) {
    // The bar draws one line: a line break or tab typed into the stored format is a space.
    format = Formatter::preprocessDateFormat(platform::OutsideText::onOneLine(f));
}

QString StatusDate::Event_getText() {
    return Formatter::formatDate(platform::Date::now(), format);
}

// The font is applied first, as the text is drawn with it from the left edge.
void StatusDate::Event_paint(platform::Graphics& g, bool highlighted) {
    applyFont(g, highlighted);
    int x = 0;
    drawPart(g, text, x);
}

void StatusDate::Event_removed() {
    untickInPrefsWindow(PreferencesAccess::Item::Date);
    if (StatusHost* app = StatusHost::instance()) app->saveDateStatusHidden(false, true);
}

void StatusDate::Event_moved() {
    saveMove();
}
